#pragma once
// WorkNC cutter lists (".ftt"): drilling and milling cutters, one per line,
// as a WorkNC type number and option pairs in the manner of a command line.
//
//   <C> 20 -d 10 -l 80 -mp 40 -to 5 -fc 80 -s 2500 // Pilot 10
//   //<C> 40 -d 12 -l 75 -hld BT40\ER32        (a cutter commented out)
//
// Windows-1252 text. A line whose first token is "<C>" is a cutter; one whose
// first token is "//<C>" is a commented cutter, read only with the setting
// ImportOutilComment; every other line is ignored. Tokens are taken in pairs:
// the first pair is the marker and the type number, every later one an option
// and its value (the number at the start of the value token). An option
// beginning "//" names the cutter with the rest of the line and ends it.

#include "model/cutter.h"

#include <QString>

namespace LECTURE_WORKNC_FTT {

// Reads every cutter line of the list into a new cutter of the library. A
// cutter that names a holder file (-hld) gets an assembly of its own whose
// holder the WorkNC holder look-up finds below the setting Chemin_HolderWnc
// (a holder library with the setting LectureHLX); the others are listed as
// stand-alone cutters. Unknown options and type numbers are logged and
// skipped. 0 read; 1 empty path or missing file; 4 a line that cannot be
// read (a value missing, a number out of range): the line and the cause are
// logged, the cutters of the lines before it stay, nothing of that line does.
int Lecture_FTT(const QString& chemin);

// Reads one cutter line into `outil` (given one empty cutting set, named,
// completed by type and its set completed by the cutting-data calculator).
// Returns the holder file that -hld names (the value with ".hld" added), or
// an empty text. Throws vb::RuntimeError for a line that cannot be read.
QString Lire_Ligne_FTT(Cutter& outil, const QString& ligne);

// The library's type code (NumType) of a WorkNC type number; -1 for a number
// the lists do not use.
int Type_Depuis_WNC(int numero);

} // namespace LECTURE_WORKNC_FTT

#pragma once
// NCSIMUL exchange files (".nxf"): Windows-1252 text in blocks, each opened
// by a "BEGIN_..." line and closed by "END", data lines split at "|":
//
//   BEGIN_PARAMETERS
//   |SOFTWARE|NCSIMUL|
//   END
//   BEGIN_TOOL
//   |TOOL|1|Mill 10||12|
//   |PARAMETER|10|60|0|75|25|10|
//   BEGIN_PROFILE
//   |LINE|CUT|0|0|5|0|
//   |LINE|NOCUT|5|25|5|60|
//   END
//   BEGIN_TOOLHOLDERS
//   |TOOLHOLDERS|HSK63|
//   |VECTOR|0|0|35|
//   BEGIN_PROFILE
//   |LINE||0|0|20|0|
//   END
//   END
//   END
//
// Each tool block becomes an assembly of its cutter (dimensions, or a
// cutting and a body profile) and its holders (profile and position); the
// NCSIMUL completion (lecture_ncsimul_finalise.h) then dissolves the
// assemblies that hold a cutter alone or one holder alone and fills in the
// lengths. Machine and model blocks are skipped. Lines whose keyword starts
// with "#" are comments; unknown keywords are reported on the status line
// and skipped. Lengths are millimetres.

#include <QString>
#include <array>

namespace LECTURE_NCSIMUL {

// The fields of a data line: 0 the keyword, 1 .. 10 the values.
using ChampsNXF = std::array<QString, 11>;

// Reads the exchange file into the loaded library. `clear` non-zero empties
// it first; `inch` has no effect. Returns 1 for an empty path or a missing
// file and 5 after a reading. A reading stopped by a run-time error (a
// number too large for its field) is logged with its line, everything it
// added and the header it set are taken back, and 4 is returned.
int Lecture_NXF(const QString& chemin, int clear, int inch);

// Splits a line into fields (every field emptied first): a line without "|"
// is its trimmed text as keyword; otherwise the text between the first and
// the last "|" is split at "|", each field trimmed. A field holding ","
// spreads its comma pieces over its position and the following ones (a
// later field overwrites a position again). Fields past the eleventh are
// ignored. Returns the keyword.
QString Decoupe_Ligne_NXF(const QString& ligne, ChampsNXF& champs);

// The first word of the trimmed line (up to its first blank).
QString Premier_Mot(const QString& ligne);

// The tool type code of an NCSIMUL tool type number: 0 ball, 1 end mill, 2
// spot drill, 3 tap, 4 thread mill, 5 cone; the numbers that are codes of
// their own (8, 10, 11, 14, 17 to 21) stay; any other is a special cutter.
int Type_Outil_NXF(int numero);

} // namespace LECTURE_NCSIMUL

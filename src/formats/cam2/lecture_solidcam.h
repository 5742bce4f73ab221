#pragma once
// SolidCAM tool tables exported as comma-separated text (Windows-1252):
//
//   Tool,<50 or more column titles>              first line: field 0 "Tool", 51 fields at least
//   12,,END MILL,,mm,10,,5,4,T12,...,BT40 ER32,...   one row per tool (57 fields)
//   Shapes                                        optional section, then its column titles
//   12,text,text,points=6                         a contour header: tool number, count after "="
//   L:x=0,y=0                                     count rows of points (kind letter, Y, X)
//   Holders                                       optional section, then its column titles
//   BT40 ER32 ... (header whose field 1 names the holder), then its points
//
// Each tool row becomes a cutter; a row naming a holder (field 32) also
// gives a component of that name and an assembly joining the two, the cutter
// then private to it. Lengths are kept as the file writes them: the unit
// columns (4, 12, 21) are read and not applied. The reader appends to the
// loaded library; it creates no folder and completes no cutting data.

#include "model/holder.h"

#include <QString>

namespace LECTURE_SOLIDCAM {

// 0 read; 1 empty path or no such file; -1 the first line is not the title
// line of a tool table; 4 a fault ended the reading (a contour running past
// the end of the file, a number out of range): what was read stays and the
// fault is noted as a line left out.
int Lecture_SolidCAM_CSV(const QString& chemin);

// One row of the tool section: the cutter, and the holder and assembly when
// field 32 names one, appended to the library. A row shorter than the table's
// reads its missing fields as empty. Returns 0.
int Lire_Ligne_Outil(const QString& ligne);

// The tool type keyword of a type text (compared exactly): the three mill
// names and SolidCAM's type numbers; anything else is a SPECIALCUTTER, logged
// unless it is 711.
QString Type_Outil_SolidCam_CSV(const QString& texte);

// A contour header: field 0 as a whole number, fields 1 and 2, and the point
// count (the number after the last "=" of field 3; 0 without one, or with
// fewer than four fields). A number out of range raises vb::RuntimeError.
int Entete_Forme_Outil(const QString& ligne, int& numero, QString& texte1, QString& texte2);
int Entete_Forme_Holder(const QString& ligne, int& numero, QString& texte1, QString& texte2);

// One point row: with two fields "L:..=Y" and "..=X" (kind "C" for "L"), with
// five fields the same with kind "C" for "C"; any other row is (0, 0).
ProfilPoint Lire_Point_Forme(const QString& ligne);

} // namespace LECTURE_SOLIDCAM

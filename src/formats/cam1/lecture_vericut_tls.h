#pragma once
// VERICUT tool libraries (.tls) in their older text form, one keyword per
// line, blocks closed by "}":
//
//   CGTECH Tool Library File
//   Version - 5.2
//   (one more line, skipped)
//   TOOLID "T1" {
//     UNITS MILLIMETER
//     TOOLTYPE MILLING
//     DESCRIPTION "Fraise D10"
//     CUTTER {
//       STANDARD (10, 5, 0, 5, 0, 0, 50)      D R E F A B H
//       SpindleDirection CW
//     }
//     HOLDER {
//       SOR {
//         PTS { (0, 0) (8, 0) (8, 30) (0, 30) }
//       }
//       Origin
//       Z 50
//       /Origin
//     }
//     GAGEPOINT_OFFSET (0, 0, 120)
//   }
//
// Windows-1252 text. Each tool becomes an assembly with its cutter and the
// components of its holder; a holder that is only a shank goes into the
// cutter's body profile, a tool without holder becomes a stand-alone cutter.
// Cutters and components may name elements already in the library ("ToolID"),
// resolved once the file is read. Every length read is in the tool's unit
// (inch values multiplied by 25.4). Unknown lines are logged and skipped.
//
// This form is met through the XML reader (lecture_vericut_xml.h), which
// answers -4 for it; the callers then run this reader.

#include "model/cutter.h"

#include <QString>

namespace LECTURE_VERICUT_TLS {

// Reads the file into the loaded library. Returns the number of "TOOLID"
// lines (tools dropped for their type included); 1 empty path or missing
// file; 0 a version below 4 (message 6016 shown, library unchanged); -99 the
// reading failed (logged with the file, the line and the cause; the library
// is then as it was before the call).
int Lecture_Vericut_TLS(const QString& chemin);

// The line's first word: the text before the first blank of the left-trimmed
// line (the whole of it without blank).
QString Premier_Mot(const QString& ligne);
// The numbers between the first "(" and the last ")" of a line, split at
// ","; missing ones are 0.
Point3D Lire_Point3D(const QString& ligne);
void Lire_Point2D(const QString& ligne, float& x, float& y);
// The seven APT values D, R, E, F, A, B, H of a "STANDARD" line into the
// cutter, lengths times u; a cutter without type is typed from them. In a
// read, a value whose length (or doubled angle) no Single holds is 0 and
// named in the read's report.
void Lire_APT(const QString& texte, Cutter& outil, double u);
// The points "(x, y)" of a text, separated by blanks, appended as points of
// kind "C" (x × u the radius, y × u the height) to the profile of the last
// component of the library, or to the body profile of the last cutter. In a
// read, a point with a number that is not wholly one, or that no Single
// holds once times u, is left out and named with its text in the report.
void Points_Profil_Composant(const QString& texte, double u);
void Points_Profil_Outil(const QString& texte, double u);
// Names the unnamed cutter of an assembly "Tool_" + its Ident and its
// unnamed component at stack position i "Comp_" + i + "_" + its Ident.
void Noms_Par_Defaut(int assemblage);

} // namespace LECTURE_VERICUT_TLS

#pragma once
// Mastercam tool libraries exported as text (numbered lines, one record per
// tool: a cutter with one cutting set, a cylindrical holder, the assembly of
// the two), and Mastercam holder-profile texts (a name line, then one line
// per cylindrical or conical step).

#include <QString>

struct Cutter;

namespace LECTURE_Mastercam {

// The number of tool records read ("TOOL" lines), 0 none, 1 also for an
// empty path or a missing file. A fault keeps the count and is noted with
// its line.
int Lecture_Mastercam(const QString& chemin);
// Holders read; 0 empty path or missing file. A step line that is not
// three numbers leaves its holder out, named in the read's box with the
// line, and the holders after it are read; a line of text where a step is
// due is the next holder's name (the empty line before it forgotten). A file
// cut in its last line is told (CompteRendu) and the holder it stops in left
// out. `listes`: the components are listed library elements, else private
// ones.
int Lecture_Porte_Outils_Mastercam(const QString& chemin, bool listes, float diametreMini);

// The field number of a line (text before its first "-") and its value.
QString Decoupe_Ligne_Mastercam(const QString& ligne, int& numero);
// The tool type keyword of a Mastercam type number; "" (after a box) for an
// unknown one.
QString Type_Outil_Mastercam(int numero);
// Completes the cutter's first cutting set (feeds, ratios, coolant).
void Completer_Parametres_Mastercam(Cutter& c, float diametre, int dents, int arrosage);
// Corrections before a cutter is stored.
void Corriger_Outil_Mastercam(Cutter& c);
// The last library cutter with the same name, 0 when none.
int Index_Outil_Par_Nom(const Cutter& c);

} // namespace LECTURE_Mastercam

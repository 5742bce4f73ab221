#pragma once
// NCSIMUL tool libraries (".lib") and profile files (".ncp"): Windows-1252
// text, one entry per line, in sections:
//
//   [[Librairie Outil]]
//   [element general]
//   RefTool = T12
//   longueur sous broche = 0 0 120
//
//
//   [element outil FRAISE_STANDARD]
//   reference = D10
//   rayon = 5
//   longueur totale = 75
//
//
//   [element attachement ATTACHEMENT_CYLINDRIQUE]
//   rayon1 = 20 ...
//
// A section ends at two blank lines in a row (a recognised key starts the
// count again, an unknown one does not). Milling tools become cutters; the
// attachment and extension sections after a tool become components stacked
// with it in an assembly; the general element names the next tool, holder
// and assembly. Turning tools, turning attachments, accessories and the
// general settings are recognised and skipped. Unknown keys and sections are
// reported one line each ("Mot clé inconnu lecture fichier LIB NCSimul
// Niveau n :" and the key) and skipped. Lengths are millimetres.

#include "core/point3d.h"

#include <QString>

namespace LECTURE_NCSIMUL_LIB {

// Reads the library into the loaded library. `clear` non-zero empties it
// first; `inch` has no effect (values are millimetres). Returns 1 for an
// empty path or a missing file, 4 when line 1 is not "[[Librairie Outil]]"
// (nothing changed) and 5 after a reading, which ends with the NCSIMUL
// completion of the assemblies it made (lecture_ncsimul_finalise.h).
// A reading stopped by a run-time error is logged (file, line and cause),
// everything it added is taken back, and 4 is returned.
// Attachment and STL model files and profile files are looked for in
// model::DossierImport(), their names matched whatever their case.
int Lecture_NCSimul_Lib(const QString& chemin, int clear, int inch);

// Reads a profile file into cutter `outil` (index in Cutters): its points
// become the cutting profile (ProfilFF), those after the last cutting point
// the body (Profil); the cutting length and, when still 0, the diameter and
// shank diameter follow. FichierEnCours becomes `chemin`. A missing file, a
// wrong first line ("[[Profil Outil]]") or a file without point changes
// nothing in the cutter.
void Lecture_Profil_NCP(int outil, const QString& chemin);

// The name of a section line: the text after the first "[" of the text
// before the last "]"; "" when the line has no "]".
QString Nom_Section(const QString& ligne);
// An entry "key = value": returns the key (text before the first "="), and
// the value (text after it), both trimmed of blanks. A line without "="
// gives its trimmed text as both; a blank line an empty key.
QString Cle_Valeur(const QString& ligne, QString& valeur);
// Two or three numbers separated by single blanks; all zero unless the text
// holds exactly that many parts. In a read, each number is read whole: a
// point with one that is not wholly a number or that no Single holds, or
// that is not that many numbers, is all zero and named in the read's report.
Point3D Lire_Point2D(const QString& texte);
Point3D Lire_Point3D(const QString& texte);

// The cutter type keyword of a tool type word ("FRAISE_FORET" ->
// "TWISTCUTTER"; an unknown word "FREEFORMCUTTER").
QString Type_Outil_NCSimul(const QString& motType);

// Closes component `composant` (index in Holders) with the outline
// dimensions: Length = long1 + long2, the six-point outline of a collet
// holder (radius rayon2 over long2, rayon1 above it), the spindle coupling
// for rayon2 and the "GENERIC" collet coupling for rayon1.
void Profil_Attachement(int composant, float rayon1, float rayon2, float long1, float long2);

// The level a section name opens: 0 "Version", 1 milling tool, 2
// attachment, 3 extension, 4 general element, 800 turning tool, 801 turning
// extension, 802 turning attachment, 999 a section skipped; -1 unknown.
int Niveau_Section(const QString& nom);
// Whether the key is one that the level takes without keeping its value.
bool Cle_Sans_Effet(int niveau, const QString& cle);

} // namespace LECTURE_NCSIMUL_LIB

#pragma once
// The workpiece materials of a WorkNC tool library: "material.ini" in the
// tool-library folder (setting Chemin_ToolLibWnc). Every material section a
// written tool file names must be there; a material that is not yet is added
// with a colour of its own.
//
//   [STEEL]
//   Name=STEEL
//   DESCRIPTION=
//   Uuid=...
//   Color=10 20 30        red, green, blue
//
// UTF-8, read line by line in memory (the file is never rewritten to be
// read); keys are compared with their letter case.

#include "model/vbarray.h"

#include <QString>

namespace LECTURE_WORKNC {

struct MatiereWNC {
    QString Section;     // the section name, which is the material name
    QString Name;        // key Name (the section name until the key says otherwise)
    QString Description; // key DESCRIPTION
    QString Uuid;        // key Uuid
    float ColorR = 0;    // the three numbers of key Color
    float ColorG = 0;
    float ColorB = 0;
    bool operator==(const MatiereWNC&) const = default;
};

// The process-wide list, 1-based, replaced whole by each reading.
VBArray<MatiereWNC>& MatieresWNC();

// The file the materials are added to: <Chemin_ToolLibWnc>/material.ini
// (empty when the setting is empty: there is no tool-library folder).
QString Chemin_Material_Ini();

// Reads the file into MatieresWNC. A line whose first or second character
// is "[" opens an entry; the others are key lines for the entry opened
// last: Color, DESCRIPTION, Uuid and Name (any other key is logged
// "Erreur lecture Material WNC INI : " with the line). "¿" is dropped from
// every line. 0 read; otherwise the run-time error's number (4 when it has
// none): a known key before the first section, a Color of fewer than
// three parts, a file that cannot be read. The entries read so far stay.
// A Color whose three numbers are not each wholly a number a Single holds
// ("1 2mm 3", "1  2 3", "NaN 0 0", "1e39 0 0") is not taken: the entry
// keeps its colour (0 0 0 for a new one), and the colour is named with the
// file, its line and its text on the status line and in error.log, and,
// unless told not to (the export, which takes no colour from the file), in
// one box when the read ends.
int Lire_Material_Ini(const QString& chemin, bool montrer = true);

// -1 when some entry's Section is exactly the name, else 0.
int Matiere_Connue(const QString& nom);

// Appends the material to MatieresWNC and writes its section into
// Chemin_Material_Ini(): Color (blue 255; red the new entry's position and
// green 0, or from the 255th entry on red 255 and green the position / 10
// rounded half to even) and an empty DESCRIPTION. Without a tool-library
// folder only the list changes; a failed write leaves the file as it was.
// Returns 0.
int Ajouter_Matiere_Ini(const QString& nom);

// The text between the first "[" and the last "]" of the line ("" when
// either is missing or they are not in that order).
QString Nom_Section(const QString& ligne);

// The key before the first "=" and, in `valeur`, the text after it, both
// trimmed (a line without "=" is all key, its value empty).
QString Cle_Valeur_Ini(const QString& ligne, QString& valeur);

} // namespace LECTURE_WORKNC

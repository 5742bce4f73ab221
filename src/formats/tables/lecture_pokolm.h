#pragma once
// Pokolm catalogue exports: a text of nested objects ("object NAME" opens,
// a line whose first word is "exit" closes, "entry KEY = VALUE" gives a
// value). Tool combinations become assemblies, tools cutters and holders
// components, with their contours and cutting sets; the pockets the file
// numbers go to the library's own magazine.

#include <QString>

struct Coupling;

namespace LECTURE_Pokolm {

// The number of tools, combinations and holders read (0 none); 1 also for an
// empty path or a missing file. A fault keeps the count of what was read and
// is noted with its line.
int Lecture_Pokolm(const QString& chemin);

// The object name of an "object" line (text after its last space), "" for
// any other line.
QString Nom_Objet(const QString& ligne);
// The key of an "entry" line and its value in `valeur` ("&#xHH;" decoded as
// Windows-1252 characters); both "" for any other line.
QString Lire_Entree(const QString& ligne, QString& valeur);
// The key and the value of a "key = value" line; "" when "=" is missing or
// first.
QString Cle_Egal(const QString& ligne);
QString Valeur_Egal(const QString& ligne);
// A coupling value "'NAME',KIND[,DIAM[,MIN,MAX]]"; another number of fields
// shows a box and keeps the name and the kind.
Coupling Lire_Coupling(const QString& texte);
// The tool type keyword of a "Tooltype" value; an unknown one shows a box
// and gives "ENDCUTTER".
QString Type_Outil_Pokolm(const QString& texte);
// The coolant code of a "cooling" value, -1 unknown.
int Code_Arrosage_Pokolm(const QString& texte);

} // namespace LECTURE_Pokolm

#pragma once
// New globally unique identifiers as text.

#include <QString>

namespace CalculUUID {

// A new random identifier in its registry form, lower case, with double
// quotes in place of the braces: "\"xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx\""
// (38 characters).
QString Nouveau_UUID();

// Asks "Données modifiées voulez-vous sauvegarder les données ?" (title
// "Sauvegarde du fichier ? " and the path, warning icon, Yes and No); on Yes
// returns the MD5 digest of the file (MD5Hash::HashFile), on No "".
QString Demande_Sauvegarde(const QString& chemin);

} // namespace CalculUUID

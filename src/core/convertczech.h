#pragma once
// Accent removal for names, remarks and folders (the rename dialog's Czech
// translation).

#include <QString>

namespace ConvertCzech {

// Replaces the accented letters of Czech (á č ď é ě í ň ó ř š ť ú ů ý ž and
// their capitals) by their plain letters; every other character passes
// unchanged.
QString Supprime_Accents(const QString& texte);

} // namespace ConvertCzech

#pragma once
// One raw UTF-8 line of a file, decoded and cleaned as Nettoie_Ligne (flag 0)
// cleans it, for the readers that take every line of a large file.

#include "model/aa_module_conversion_upkeep.h"

#include <QByteArrayView>
#include <QString>

namespace AA_Module_Conversion {

// The blanks, tabs and line ends the cleaning cuts at both ends are one byte
// each in UTF-8: they are cut before decoding, so that the indentation is
// never decoded. A tab or a line end left inside takes the whole cleaning.
inline void Nettoie_Ligne_Octets_UTF8(QByteArrayView raw, QString& line)
{
    const QByteArrayView reste = Bornes_Ligne_Cp1252(raw);
    line = QString::fromUtf8(reste);
    for (const char c : reste)
        if (c == '\t' || c == '\r' || c == '\n') {
            Nettoie_Ligne(line, 0);
            return;
        }
}

} // namespace AA_Module_Conversion

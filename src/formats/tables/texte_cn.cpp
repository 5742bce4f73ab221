#include "formats/tables/texte_cn.h"

namespace TexteCN {

QString Nettoie_Texte_CN(const QString& texte, bool* change)
{
    QString r;
    r.reserve(texte.size());
    for (const QChar c : texte)
        if (c != QLatin1Char('"') && c.category() != QChar::Other_Control)
            r += c;
    if (change)
        *change = r.size() != texte.size();
    return r;
}

} // namespace TexteCN

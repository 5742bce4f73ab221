#include "formats/tables/texte_cn.h"

namespace TexteCN {

QString Nettoie_Texte_CN(const QString& s, bool* change)
{
    QString r;
    r.reserve(s.size());
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u == u'"' || u < 0x20 || (u >= 0x7F && u <= 0x9F))
            continue;
        r += c;
    }
    if (change)
        *change = r.size() != s.size();
    return r;
}

} // namespace TexteCN

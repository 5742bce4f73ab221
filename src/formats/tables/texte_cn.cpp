#include "formats/tables/texte_cn.h"

#include "core/settings.h"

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

bool Poche_A_Mesurer(const QString& propriete)
{
    const Settings& s = settings();
    if (propriete == QLatin1String("F"))
        return false;
    if (propriete == QLatin1String("S"))
        return s.CnMeasStandard == 0;
    if (propriete == QLatin1String("M"))
        return s.CnMeasManual == 0;
    if (propriete == QLatin1String("SM") || propriete == QLatin1String("MS"))
        return s.CnMeasStandard == 0 && s.CnMeasManual == 0;
    return true;
}

} // namespace TexteCN

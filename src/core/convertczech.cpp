#include "core/convertczech.h"

namespace ConvertCzech {

QString Supprime_Accents(const QString& texte)
{
    // Position by position: the accented letter and its plain letter.
    static const QString accents = QStringLiteral("áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ");
    static const QString simples = QStringLiteral("acdeeinorstuuyzACDEEINORSTUUYZ");
    QString out = texte;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const qsizetype p = accents.indexOf(out.at(i));
        if (p >= 0)
            out[i] = simples.at(p);
    }
    return out;
}

} // namespace ConvertCzech

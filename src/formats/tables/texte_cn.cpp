#include "formats/tables/texte_cn.h"

#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"

namespace TexteCN {

namespace {
// The pockets a measuring program left out for want of a tool number.
constexpr int TextePochesSansNumero = 22355;
constexpr int TextePocheSansNumero = 22356;
} // namespace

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

QStringList& Poches_Sans_Numero()
{
    static QStringList l;
    return l;
}

void Noter_Poche_Sans_Numero(int index, const QString& nom)
{
    const QString poche = Ressource::MyLoadResString(TextePocheSansNumero).arg(index).arg(nom);
    ModuleGeneral::Message_Statut(Ressource::MyLoadResString(TextePochesSansNumero).arg(1) + QLatin1Char(' ') + poche);
    Poches_Sans_Numero() << poche;
}

QString Texte_Poches_Sans_Numero()
{
    const QStringList& l = Poches_Sans_Numero();
    if (l.isEmpty())
        return {};
    return QStringLiteral("\r\n\r\n") + Ressource::MyLoadResString(TextePochesSansNumero).arg(l.size()) +
           QStringLiteral("\r\n    ") + l.join(QStringLiteral("\r\n    "));
}

} // namespace TexteCN

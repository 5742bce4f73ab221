#include "core/saisie_nombre.h"

#include <QLocale>
#include <cmath>

#include "core/ressource.h"
#include "core/settings.h"

namespace SaisieNombre {

namespace {

bool virguleDecimale()
{
    return settings().MYLangId == 1036;
}

} // namespace

bool Lire(const QString& texte, double& valeur)
{
    QString t = texte.trimmed();
    if (t.isEmpty()) {
        valeur = 0;
        return true;
    }
    // One comma and no point: the decimal comma of the French interface.
    if (virguleDecimale() && t.count(QLatin1Char(',')) == 1 && !t.contains(QLatin1Char('.')))
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    valeur = v;
    return true;
}

QString Message_Refus(const QString& texte)
{
    return Ressource::MyLoadResString(20025) + texte + QLatin1Char('\n') + Ressource::MyLoadResString(20026);
}

} // namespace SaisieNombre

#include "core/ecriture_xml.h"

#include "core/cp1252.h"
#include "core/vb.h"

#include <QList>

#include <algorithm>

namespace ECRITURE_XML {

namespace {

QString ligne(const QString& balise, const QString& valeur, int indent)
{
    // Built in place: every writer's lines pass here.
    const qsizetype blancs = qMax(indent, 0);
    QString l;
    l.reserve(blancs + 2 * balise.size() + valeur.size() + 5);
    l.fill(QLatin1Char(' '), blancs);
    l.append(QLatin1Char('<')).append(balise).append(QLatin1Char('>')).append(valeur);
    l.append(QLatin1String("</")).append(balise).append(QLatin1Char('>'));
    return l;
}

QString entite(uint code)
{
    return QLatin1String("&#x") + QString::number(code, 16).toUpper() + QLatin1Char(';');
}

} // namespace

QString Encode_Texte(const QString& texte)
{
    // Most names are plain ASCII without markup: they are written as they are.
    const bool tel = std::all_of(texte.cbegin(), texte.cend(), [](QChar q) {
        const char16_t c = q.unicode();
        return c < 0x80 && c != u'&' && c != u'<' && c != u'>';
    });
    if (tel)
        return texte;
    QString r;
    r.reserve(texte.size() + 16);
    for (char32_t c : texte.toUcs4()) {
        if (c == U'&') {
            r += QLatin1String("&amp;");
        } else if (c == U'<' || c == U'>') {
            r += entite(c);
        } else if (c < 0x80) {
            r += QChar(char16_t(c));
        } else {
            const int code = c <= 0xFFFF ? Cp1252::fromUnicode(char16_t(c)) : -1;
            if (code >= 0x80)
                r += entite(uint(code));
            else if (c > 0xFF)
                r += entite(c); // outside the code page: its Unicode code point
            else
                r += QChar(char16_t(c)); // a C1 control the code page lacks: as it is
        }
    }
    return r;
}

QString Balise_Texte(const QString& balise, const QString& texte, int indent)
{
    return ligne(balise, texte, indent);
}

QString Balise_Texte_Encode(const QString& balise, const QString& texte, int indent)
{
    return ligne(balise, Encode_Texte(texte), indent);
}

QString Balise_Long(const QString& balise, std::int32_t valeur, int indent)
{
    return ligne(balise, QString::number(valeur), indent);
}

QString Balise_Integer(const QString& balise, std::int16_t valeur, int indent)
{
    return ligne(balise, QString::number(valeur), indent);
}

QString Balise_Single(const QString& balise, float valeur, int indent)
{
    return ligne(balise, vb::CStr(valeur), indent);
}

} // namespace ECRITURE_XML

// Barcode texts: the characters that print as a barcode in the usual barcode
// fonts (Code 128 subsets B and C, Code 39, EAN-8, EAN-13 and the EAN add-ons).

#include "libfiles/ecriture_xml_librairie.h"

namespace ECRITURE_XML {

namespace {

constexpr ushort StartB = 204;
constexpr ushort StartC = 205;
constexpr ushort VersC = 199;
constexpr ushort VersB = 200;
constexpr ushort Stop = 206;

QChar symbole(int v) { return QChar(ushort(v < 95 ? v + 32 : v + 100)); }

int valeur(QChar c)
{
    const int code = c.unicode();
    return code < 127 ? code - 32 : code - 100;
}

bool chiffres(const QString& t, qsizetype debut, qsizetype n)
{
    if (debut + n > t.size())
        return false;
    for (qsizetype k = debut; k < debut + n; ++k)
        if (t.at(k) < QLatin1Char('0') || t.at(k) > QLatin1Char('9'))
            return false;
    return true;
}

bool queDesChiffres(const QString& t) { return !t.isEmpty() && chiffres(t, 0, t.size()); }

// The GS1 check digit of the digits (weights 3 and 1 from the right).
int cleGS1(const QString& t)
{
    int somme = 0;
    int poids = 3;
    for (qsizetype k = t.size() - 1; k >= 0; --k) {
        somme += (t.at(k).unicode() - '0') * poids;
        poids = poids == 3 ? 1 : 3;
    }
    return (10 - somme % 10) % 10;
}

QChar jeu(QChar base, QChar chiffre) { return QChar(ushort(base.unicode() + (chiffre.unicode() - '0'))); }

} // namespace

QString Code128(const QString& texte)
{
    if (texte.isEmpty())
        return QString();
    for (QChar c : texte) {
        const int code = c.unicode();
        if ((code < 32 || code > 126) && code != 198)
            return QString();
    }
    QString r;
    const qsizetype len = texte.size();
    bool sousEnsembleC = false;
    qsizetype i = 1; // position from 1
    while (i <= len) {
        if (!sousEnsembleC) {
            const qsizetype n = (i == 1 || i + 3 == len) ? 4 : 6;
            if (chiffres(texte, i - 1, n)) {
                sousEnsembleC = true;
                r += QChar(i == 1 ? StartC : VersC);
            } else if (i == 1) {
                r += QChar(StartB);
            }
        }
        if (sousEnsembleC) {
            if (chiffres(texte, i - 1, 2)) {
                r += symbole((texte.at(i - 1).unicode() - '0') * 10 + (texte.at(i).unicode() - '0'));
                i += 2;
                continue;
            }
            r += QChar(VersB);
            sousEnsembleC = false;
        }
        r += texte.at(i - 1);
        i += 1;
    }
    int cle = valeur(r.at(0));
    for (qsizetype k = 1; k < r.size(); ++k)
        cle = (cle + valeur(r.at(k)) * int(k)) % 103;
    r += symbole(cle);
    r += QChar(Stop);
    return r;
}

QString Code39(const QString& texte)
{
    if (texte.isEmpty())
        return QString();
    static const QString autres = QStringLiteral(" -.$/+%");
    for (QChar c : texte) {
        const bool ok = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                        (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || autres.contains(c);
        if (!ok)
            return QString();
    }
    return QLatin1Char('*') + texte + QLatin1Char('*');
}

QString EAN8(QString& chiffresEAN)
{
    if (chiffresEAN.size() != 7 || !queDesChiffres(chiffresEAN))
        return QString();
    chiffresEAN += QChar(ushort('0' + cleGS1(chiffresEAN)));
    QString r = QStringLiteral(":");
    for (int k = 0; k < 4; ++k)
        r += jeu(QLatin1Char('A'), chiffresEAN.at(k));
    r += QLatin1Char('*');
    for (int k = 4; k < 8; ++k)
        r += jeu(QLatin1Char('a'), chiffresEAN.at(k));
    r += QLatin1Char('+');
    return r;
}

QString EAN13(QString& chiffresEAN)
{
    if (chiffresEAN.size() != 12 || !queDesChiffres(chiffresEAN))
        return QString();
    chiffresEAN += QChar(ushort('0' + cleGS1(chiffresEAN)));
    // Parity of digits 2 to 7 by the first digit (L = set A, G = set B).
    static const char* const parite[10] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                           "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
    const char* p = parite[chiffresEAN.at(0).unicode() - '0'];
    QString r = chiffresEAN.at(0);
    for (int k = 1; k <= 6; ++k)
        r += jeu(p[k - 1] == 'L' ? QLatin1Char('A') : QLatin1Char('K'), chiffresEAN.at(k));
    r += QLatin1Char('*');
    for (int k = 7; k <= 12; ++k)
        r += jeu(QLatin1Char('a'), chiffresEAN.at(k));
    r += QLatin1Char('+');
    return r;
}

QString EAN_Supplement(const QString& chiffresEAN)
{
    if ((chiffresEAN.size() != 2 && chiffresEAN.size() != 5) || !queDesChiffres(chiffresEAN))
        return QString();
    auto d = [&](int k) { return chiffresEAN.at(k).unicode() - '0'; };
    const char* p = nullptr;
    if (chiffresEAN.size() == 2) {
        static const char* const deux[4] = {"LL", "LG", "GL", "GG"};
        p = deux[(d(0) * 10 + d(1)) % 4];
    } else {
        static const char* const cinq[10] = {"GGLLL", "GLGLL", "GLLGL", "GLLLG", "LGGLL",
                                             "LLGGL", "LLLGG", "LGLGL", "LGLLG", "LLGLG"};
        p = cinq[(3 * (d(0) + d(2) + d(4)) + 9 * (d(1) + d(3))) % 10];
    }
    QString r = QStringLiteral("[");
    for (qsizetype k = 0; k < chiffresEAN.size(); ++k) {
        if (k > 0)
            r += QLatin1Char('\\');
        r += jeu(p[k] == 'L' ? QLatin1Char('A') : QLatin1Char('K'), chiffresEAN.at(k));
    }
    return r;
}

} // namespace ECRITURE_XML

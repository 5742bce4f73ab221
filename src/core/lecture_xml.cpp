#include "core/lecture_xml.h"

#include "core/commun_xml.h"

#include <algorithm>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace Commun_XML;

namespace LECTURE_XML {

namespace {

const QChar Blanc = QLatin1Char(' ');
const QChar Guillemet = QLatin1Char('"');

// A value that starts at its opening quote (or at its first character when
// it has none) and runs to the next double quote found from its second
// character on; quotes removed. reste gives what follows the closing quote.
QString valeurGuillemets(const QString& texte, QString& reste)
{
    const qsizetype fin = texte.indexOf(Guillemet, 1);
    QString v;
    if (fin < 0) {
        v = texte;
        reste.clear();
    } else {
        v = texte.left(fin + 1);
        reste = texte.mid(fin + 1);
    }
    v.remove(Guillemet);
    return v;
}

// One "name = "value"" from the start of texte; reste gives what follows.
void attributSuivant(const QString& texte, QString& nom, QString& valeur, QString& reste)
{
    nom.clear();
    valeur.clear();
    reste.clear();
    const QString t = LTrimBlancs(texte);
    if (t.isEmpty())
        return;
    const qsizetype e = t.indexOf(QLatin1Char('='));
    if (e < 0)
        return; // no attribute left (a closing "/" or nothing)
    nom = RTrimBlancs(t.left(e));
    valeur = valeurGuillemets(t.mid(e + 1), reste);
}

} // namespace

namespace {

// Copies the view into the string, using its memory again when it can.
void copierDans(QString& cible, QStringView v)
{
    cible.resize(v.size());
    std::copy(v.begin(), v.end(), cible.data());
}

// The first c from `depuis` on, or -1: lines are short, a plain loop is
// cheaper than the general search.
qsizetype chercher(QStringView t, char16_t c, qsizetype depuis = 0)
{
    const QChar* d = t.data();
    for (qsizetype i = depuis; i < t.size(); ++i)
        if (d[i].unicode() == c)
            return i;
    return -1;
}

QStringView sansBlancsAutour(QStringView t)
{
    qsizetype debut = 0;
    qsizetype fin = t.size();
    while (debut < fin && t[debut] == Blanc)
        ++debut;
    while (fin > debut && t[fin - 1] == Blanc)
        --fin;
    return t.mid(debut, fin - debut);
}

} // namespace

void Lire_Balise_Valeur(QStringView ligne, QString& balise, QString& texte)
{
    // The inner text and the text part are found on the line itself; only
    // what is kept is copied.
    const qsizetype ouvrant = chercher(ligne, u'<');
    if (ouvrant < 0) {
        balise.clear();
        texte.clear();
        return;
    }
    const qsizetype fermant = chercher(ligne, u'>', ouvrant + 1);
    copierDans(balise, fermant < 0 ? ligne.mid(ouvrant + 1) : ligne.mid(ouvrant + 1, fermant - ouvrant - 1));

    const qsizetype debut = fermant >= 0 && chercher(ligne.left(ouvrant), u'>') < 0 ? fermant : chercher(ligne, u'>');
    if (debut < 0) {
        texte.clear();
        return;
    }
    const qsizetype fin = chercher(ligne, u'<', debut + 1);
    const QStringView partie =
        sansBlancsAutour(fin < 0 ? ligne.mid(debut + 1) : ligne.mid(debut + 1, fin - debut - 1));
    if (chercher(partie, u'&') >= 0 && partie.contains(QLatin1String("&#x")))
        texte = Decode_Hex(partie.toString());
    else
        copierDans(texte, partie);
}

void Lire_Balise_Valeur(QByteArrayView ligne, QByteArrayView& balise, QByteArrayView& texte)
{
    // The steps of the version above, on the bytes: "<", ">" and the blank
    // are one byte each in Windows-1252.
    const char* d = ligne.data();
    const qsizetype n = ligne.size();
    // What is sought stands a few bytes on: sixteen bytes compared at once,
    // then a plain loop, beat a library call.
    const auto chercherOctet = [d](char c, qsizetype depuis, qsizetype fin) -> qsizetype {
        qsizetype i = depuis;
#if defined(__SSE2__)
        const __m128i cherche = _mm_set1_epi8(c);
        for (; i + 16 <= fin; i += 16) {
            const __m128i bloc = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
            if (const int trouves = _mm_movemask_epi8(_mm_cmpeq_epi8(bloc, cherche)))
                return i + std::countr_zero(unsigned(trouves));
        }
#endif
        for (; i < fin; ++i)
            if (d[i] == c)
                return i;
        return -1;
    };
    const qsizetype ouvrant = chercherOctet('<', 0, n);
    if (ouvrant < 0) {
        balise = {};
        texte = {};
        return;
    }
    const qsizetype fermant = chercherOctet('>', ouvrant + 1, n);
    balise = fermant < 0 ? ligne.sliced(ouvrant + 1) : ligne.sliced(ouvrant + 1, fermant - ouvrant - 1);
    const qsizetype debut = fermant >= 0 && chercherOctet('>', 0, ouvrant) < 0 ? fermant : chercherOctet('>', 0, n);
    if (debut < 0) {
        texte = {};
        return;
    }
    const qsizetype fin = chercherOctet('<', debut + 1, n);
    qsizetype a = debut + 1;
    qsizetype b = fin < 0 ? n : fin;
    while (a < b && (d[a] == ' ' || d[a] == '\t'))
        ++a;
    while (b > a && (d[b - 1] == ' ' || d[b - 1] == '\t'))
        --b;
    texte = ligne.sliced(a, b - a);
}

QString Lire_Balise_Valeur(const QString& ligne, QString& texte)
{
    QString balise;
    Lire_Balise_Valeur(QStringView(ligne), balise, texte);
    return balise;
}

QString Lire_Balise_Attributs(const QString& ligne, QString& attributs)
{
    attributs.clear();
    if (!ligne.contains(QLatin1Char('<'))) {
        const qsizetype f = ligne.indexOf(QLatin1Char('>'));
        return f < 0 ? QString() : ligne.left(f);
    }
    const QString interieur = Texte_Interieur(ligne);
    const qsizetype premier = interieur.indexOf(Blanc);
    const qsizetype dernier = interieur.lastIndexOf(Blanc);
    QString balise;
    QString texteAttributs;
    if (premier >= 0 && interieur.mid(premier + 1) == QLatin1String("/")) {
        balise = interieur;
        texteAttributs = QStringLiteral("/");
    } else if (dernier >= 0 && interieur.mid(dernier + 1) == QLatin1String("/")) {
        balise = QLatin1Char('/') + Mot_Tete(interieur);
        texteAttributs = interieur.mid(premier + 1, dernier - premier - 1);
    } else {
        balise = Mot_Tete(interieur);
        texteAttributs = Texte_Attributs(interieur);
    }
    attributs = Decode_Hex(RTrimBlancs(texteAttributs));
    return balise;
}

QString Lire_Trois_Attributs(const QString& ligne, QString& valeur1, QString& nom2, QString& valeur2,
                             QString& nom3, QString& valeur3)
{
    valeur1.clear();
    nom2.clear();
    valeur2.clear();
    nom3.clear();
    valeur3.clear();
    if (!ligne.contains(QLatin1Char('<')))
        return {};
    const QString interieur = Texte_Interieur(ligne);
    const qsizetype e = interieur.indexOf(QLatin1Char('='));
    if (e < 0)
        return interieur;
    QString reste;
    valeur1 = valeurGuillemets(RTrimBlancs(interieur.mid(e + 1)), reste);
    QString reste2;
    attributSuivant(reste, nom2, valeur2, reste2);
    QString reste3;
    attributSuivant(reste2, nom3, valeur3, reste3);
    return interieur.left(e);
}

QString Lire_Balise_Propriete(const QString& ligne, QString& texte, QString& nom, QString& valeur)
{
    texte.clear();
    nom.clear();
    valeur.clear();
    if (!ligne.contains(QLatin1Char('<')))
        return {};
    const QString interieur = Texte_Interieur(ligne);
    texte = Partie_Texte(ligne);
    texte.remove(Guillemet);
    const qsizetype b = interieur.indexOf(Blanc);
    const qsizetype e = interieur.indexOf(QLatin1Char('='));
    if (b >= 0 && e > b) {
        nom = RTrimBlancs(interieur.mid(b + 1, e - b - 1));
        QString reste;
        valeur = valeurGuillemets(interieur.mid(e + 1), reste);
    }
    return Mot_Tete(interieur);
}

} // namespace LECTURE_XML

#include "core/lecture_xml.h"

#include "core/commun_xml.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>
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

namespace LECTURE_XML {

namespace {

// The pieces of an XML text, in their order.
enum class Piece { Texte, Debut, Fin, Vide, Cdata, Autre };

bool Blanc_Xml(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool Commence_Par(std::string_view o, size_t p, std::string_view debut)
{
    return o.compare(p, debut.size(), debut) == 0;
}

// The end (one past its last byte) of the markup that starts at o[p] == '<',
// and its kind. An unfinished markup runs to the end of the text.
size_t Fin_Balise(std::string_view o, size_t p, Piece& sorte)
{
    const size_t n = o.size();
    const auto jusqua = [&](std::string_view marque, size_t depuis) {
        const size_t e = o.find(marque, depuis);
        return e == std::string_view::npos ? n : e + marque.size();
    };
    if (Commence_Par(o, p, "<!--")) {
        sorte = Piece::Autre;
        return jusqua("-->", p + 4);
    }
    if (Commence_Par(o, p, "<![CDATA[")) {
        sorte = Piece::Cdata;
        return jusqua("]]>", p + 9);
    }
    if (Commence_Par(o, p, "<?")) {
        sorte = Piece::Autre;
        return jusqua("?>", p + 2);
    }
    // A tag, or a declaration (<!DOCTYPE ...> with its [ ] subset). A quote
    // opens a value only after "="; a "<" outside a value ends an unfinished tag.
    const bool declaration = Commence_Par(o, p, "<!");
    int crochets = 0;
    char guillemet = 0;
    char avant = 0; // the last byte that is not a blank
    size_t i = p + 1;
    for (; i < n; ++i) {
        const char c = o[i];
        if (guillemet) {
            if (c == guillemet)
                guillemet = 0;
            continue;
        }
        if ((c == '"' || c == '\'') && (avant == '=' || declaration)) {
            guillemet = c;
            continue;
        }
        if (declaration && c == '[')
            ++crochets;
        else if (declaration && c == ']')
            --crochets;
        else if (c == '>' && crochets <= 0)
            break;
        else if (c == '<' && !declaration)
            break;
        if (!Blanc_Xml(c))
            avant = c;
    }
    if (declaration)
        sorte = Piece::Autre;
    else if (p + 1 < n && o[p + 1] == '/')
        sorte = Piece::Fin;
    else if (i < n && o[i] == '>' && avant == '/')
        sorte = Piece::Vide;
    else
        sorte = Piece::Debut;
    if (i < n && o[i] == '>')
        return i + 1;
    return i;
}

struct Decoupe {
    std::string_view o;
    size_t p = 0;
    // The next piece from p: its kind, start and end.
    bool suivante(Piece& sorte, size_t& debut, size_t& fin)
    {
        if (p >= o.size())
            return false;
        debut = p;
        if (o[p] == '<') {
            fin = Fin_Balise(o, p, sorte);
        } else {
            sorte = Piece::Texte;
            const size_t e = o.find('<', p);
            fin = e == std::string_view::npos ? o.size() : e;
        }
        p = fin;
        return true;
    }
};

bool Tout_Blanc(std::string_view t)
{
    return std::all_of(t.begin(), t.end(), Blanc_Xml);
}

bool Saut_De_Ligne(std::string_view t) { return t.find_first_of("\r\n") != std::string_view::npos; }

// Whether every line, split at LF, plainly holds one element: no "<", one,
// or a start tag with its text and its end tag ("<a>1</a>") and nothing
// after. A line of any other form (a comment or a CDATA holding "<", two
// elements) is left to the exact reading, which follows the marks over the
// whole file. Seeks with memchr: far cheaper than the line readers.
bool Une_Balise_Par_Ligne_Evidente(std::string_view o)
{
    const char* d = o.data();
    const char* const fin = d + o.size();
    const auto cherche = [](const char* de, const char* a, char c) {
        return de < a ? static_cast<const char*>(std::memchr(de, c, size_t(a - de))) : nullptr;
    };
    while (d < fin) {
        const char* finLigne = cherche(d, fin, '\n');
        if (!finLigne)
            finLigne = fin;
        const char* p = cherche(d, finLigne, '<');
        const char* q = p ? cherche(p + 1, finLigne, '<') : nullptr;
        if (q) {
            // Only "<tag ...>text</tag>" then blanks.
            if (p + 1 >= finLigne || p[1] == '/' || p[1] == '!' || p[1] == '?')
                return false;
            if (q + 1 >= finLigne || q[1] != '/' || cherche(q + 1, finLigne, '<'))
                return false;
            const char* r = cherche(q, finLigne, '>');
            if (!r)
                return false;
            for (++r; r < finLigne; ++r)
                if (!Blanc_Xml(*r))
                    return false;
        }
        d = finLigne + 1;
    }
    return true;
}

} // namespace

QByteArray Une_Balise_Par_Ligne(const QByteArray& octets, std::vector<int>* lignes)
{
    if (lignes)
        lignes->clear();
    const std::string_view o(octets.constData(), size_t(octets.size()));
    // Text in UTF-16 is not cut here: its bytes are not those of its marks.
    if (Commence_Par(o, 0, "\xFF\xFE") || Commence_Par(o, 0, "\xFE\xFF") ||
        (o.size() >= 2 && (o[0] == '\0' || o[1] == '\0')))
        return octets;
    if (Une_Balise_Par_Ligne_Evidente(o))
        return octets;
    Decoupe d{o, 0};
    if (Commence_Par(o, 0, "\xEF\xBB\xBF"))
        d.p = 3;

    // One unit per line: an element with its text and end tag, or any
    // other piece on its own. A unit that starts on the line where the unit
    // before it ends makes the file need the new layout.
    QByteArray sortie;
    bool reecrit = false;
    bool precedente = false;  // a unit was met
    size_t debutPrecedente = 0, finPrecedente = 0;
    bool saut = false;        // a line break since the previous unit
    // The file's line at a byte, counted as the line reader counts (CR LF,
    // LF and a lone CR each end a line), from where the last count stopped.
    size_t curseur = 0;
    int ligneCurseur = 1;
    const auto fins = [&o](size_t debut, size_t fin) {
        int n = 0;
        for (size_t i = debut; i < fin; ++i)
            if (o[i] == '\n' || (o[i] == '\r' && (i + 1 >= o.size() || o[i + 1] != '\n')))
                ++n;
        return n;
    };
    const auto ligneA = [&](size_t p) {
        ligneCurseur += fins(curseur, p);
        curseur = p;
        return ligneCurseur;
    };
    const auto ecrire = [&](size_t debut, size_t fin) {
        std::string_view u = o.substr(debut, fin - debut);
        while (!u.empty() && Blanc_Xml(u.front()))
            u.remove_prefix(1);
        while (!u.empty() && Blanc_Xml(u.back()))
            u.remove_suffix(1);
        if (lignes) {
            // A unit over several lines (a comment, a text) keeps its breaks.
            const size_t a = size_t(u.data() - o.data());
            const int premiere = ligneA(a);
            const int n = fins(a, a + u.size());
            for (int k = 0; k <= n; ++k)
                lignes->push_back(premiere + k);
        }
        sortie.append(u.data(), qsizetype(u.size()));
        sortie.append("\r\n", 2);
    };
    // A unit; `coupe`: where an element without text ends its start tag (0:
    // not one), written then as a start and an end line: an empty container
    // (<Profile></Profile>) is read as one that its end closes, and an empty
    // value reads empty either way.
    size_t coupePrecedente = 0;
    const auto ecrireUnite = [&](size_t debut, size_t fin, size_t coupe) {
        if (coupe) {
            ecrire(debut, coupe);
            ecrire(coupe, fin);
        } else {
            ecrire(debut, fin);
        }
    };
    const auto unite = [&](size_t debut, size_t fin, size_t coupe = 0) {
        if (!reecrit && precedente && !saut) {
            reecrit = true;
            sortie.reserve(octets.size() + octets.size() / 4);
            sortie.append(octets.constData(), qsizetype(debutPrecedente));
            if (lignes) {
                // The lines before stay as they were; the last of them, cut
                // where the unit starts, joins the unit's line.
                const int avant = fins(0, debutPrecedente);
                for (int k = 1; k <= avant; ++k)
                    lignes->push_back(k);
            }
            ecrireUnite(debutPrecedente, finPrecedente, coupePrecedente);
        }
        if (reecrit)
            ecrireUnite(debut, fin, coupe);
        precedente = true;
        debutPrecedente = debut;
        finPrecedente = fin;
        coupePrecedente = coupe;
        saut = false;
    };

    Piece sorte;
    size_t debut = 0, fin = 0;
    bool encore = d.suivante(sorte, debut, fin);
    while (encore) {
        if (sorte == Piece::Texte && Tout_Blanc(o.substr(debut, fin - debut))) {
            saut = saut || Saut_De_Ligne(o.substr(debut, fin - debut));
            encore = d.suivante(sorte, debut, fin);
            continue;
        }
        if (sorte != Piece::Debut) {
            unite(debut, fin);
            encore = d.suivante(sorte, debut, fin);
            continue;
        }
        // A start tag: with its text (CDATA included) and its end tag it is
        // one unit; followed by anything else it stands alone.
        const size_t debutElement = debut, finDebut = fin;
        Piece s2;
        size_t d2 = 0, f2 = 0;
        bool vide = true; // no text but blanks
        bool e2 = d.suivante(s2, d2, f2);
        while (e2 && (s2 == Piece::Texte || s2 == Piece::Cdata)) {
            vide = vide && s2 == Piece::Texte && Tout_Blanc(o.substr(d2, f2 - d2));
            e2 = d.suivante(s2, d2, f2);
        }
        if (e2 && s2 == Piece::Fin) {
            unite(debutElement, f2, vide ? finDebut : 0);
            encore = d.suivante(sorte, debut, fin);
            continue;
        }
        // Not a value: the start tag alone, then what followed it again.
        unite(debutElement, finDebut);
        d.p = finDebut;
        encore = d.suivante(sorte, debut, fin);
    }
    if (!reecrit) {
        if (lignes)
            lignes->clear();
        return octets;
    }
    // What follows the last unit (blanks) is dropped; the last line keeps its end.
    return sortie;
}

textlines::LineReader Lecteur_Une_Balise_Par_Ligne(const QByteArray& octets)
{
    std::vector<int> lignes;
    textlines::LineReader r(Une_Balise_Par_Ligne(octets, &lignes));
    r.setLineOrigins(std::move(lignes));
    return r;
}

} // namespace LECTURE_XML

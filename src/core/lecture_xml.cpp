#include "core/lecture_xml.h"

#include "core/commun_xml.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"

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
    // One walk over the line finds the tag, the end of its inner text and
    // the text part (the readers give trimmed lines: "<D>12</D>" is most of
    // them); only what is kept is copied.
    const char16_t* d = ligne.utf16();
    const qsizetype n = ligne.size();
    qsizetype ouvrant = 0;
    bool fermantAvant = false; // a ">" before the "<"
    for (; ouvrant < n && d[ouvrant] != '<'; ++ouvrant)
        fermantAvant = fermantAvant || d[ouvrant] == '>';
    if (ouvrant >= n) {
        balise.clear();
        texte.clear();
        return;
    }
    // The tag's first ">"; a tag with a quote before it (a value holding
    // ">" is part of the tag) takes the general walk.
    qsizetype fermant = ouvrant + 1;
    while (fermant < n && d[fermant] != '>' && d[fermant] != '"' && d[fermant] != '\'')
        ++fermant;
    if (fermant >= n)
        fermant = -1;
    else if (d[fermant] != '>')
        fermant = Fin_Interieur(ligne, ouvrant);
    copierDans(balise, fermant < 0 ? ligne.sliced(ouvrant + 1) : ligne.sliced(ouvrant + 1, fermant - ouvrant - 1));

    // The text part runs from the tag's end (or the line's first ">",
    // wherever it stands) to the next "<".
    const qsizetype debut = fermant >= 0 && !fermantAvant ? fermant : chercher(ligne, u'>');
    if (debut < 0) {
        texte.clear();
        return;
    }
    qsizetype fin = debut + 1;
    bool esperluette = false;
    for (; fin < n && d[fin] != '<'; ++fin)
        esperluette = esperluette || d[fin] == '&';
    const QStringView partie = sansBlancsAutour(ligne.sliced(debut + 1, fin - debut - 1));
    if (esperluette && partie.contains(QLatin1String("&#x")))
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

// "%1, line %2: a control character replaced by a blank".
constexpr int TexteControle = 21780;

// The pieces of an XML text, in their order.
enum class Piece { Texte, Debut, Fin, Vide, Cdata, Commentaire, Autre };

inline bool Blanc_Xml(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Past the "-->" of the comment opened at k, when it closes before
// finLigne with only blanks after it; npos otherwise.
size_t Fin_Commentaire_Seul(std::string_view o, size_t k, size_t finLigne)
{
    const size_t e = o.substr(0, finLigne).find("-->", k + 4);
    if (e == std::string_view::npos)
        return e;
    for (size_t j = e + 3; j < finLigne; ++j)
        if (!Blanc_Xml(o[j]))
            return std::string_view::npos;
    return e + 3;
}

bool Commence_Par(std::string_view o, size_t p, std::string_view debut)
{
    return o.compare(p, debut.size(), debut) == 0;
}

// A byte that no XML text may hold: below the blank but the tab and the
// line ends, and DEL. A NUL read into a name would cut it in every file it
// is written to.
bool Controle(unsigned char c) { return (c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F; }

#if defined(__SSE2__)
inline __m128i Charger(const char* d) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(d)); }
inline __m128i Egaux(__m128i bloc, char c) { return _mm_cmpeq_epi8(bloc, _mm_set1_epi8(c)); }
// The bytes of the block below the blank but those `permis` lets through,
// and DEL.
inline __m128i Bas_Sauf(__m128i bloc, __m128i permis)
{
    const __m128i bas = _mm_cmpeq_epi8(_mm_and_si128(bloc, _mm_set1_epi8(char(0xE0))), _mm_setzero_si128());
    return _mm_or_si128(_mm_andnot_si128(permis, bas), Egaux(bloc, char(0x7F)));
}
// The bytes of the block that are control bytes.
inline __m128i Controles(__m128i bloc)
{
    return Bas_Sauf(bloc, _mm_or_si128(_mm_or_si128(Egaux(bloc, '\t'), Egaux(bloc, '\r')), Egaux(bloc, '\n')));
}
// The bytes of the block that are "<", line feeds or control bytes, in one
// test: the line feed is a byte below the blank not let through.
inline __m128i Evenements(__m128i bloc)
{
    return _mm_or_si128(Bas_Sauf(bloc, _mm_or_si128(Egaux(bloc, '\t'), Egaux(bloc, '\r'))), Egaux(bloc, '<'));
}
#endif

// The first of the bytes a, b, c, e from `i` on, or n: sixteen bytes
// compared at once, the cost of a memchr for four bytes.
#if defined(__GNUC__)
[[gnu::always_inline]]
#endif
inline size_t Premier_De(const char* d, size_t i, size_t n, char a, char b, char c, char e)
{
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
        const __m128i bloc = Charger(d + i);
        const __m128i m = _mm_or_si128(_mm_or_si128(Egaux(bloc, a), Egaux(bloc, b)),
                                       _mm_or_si128(Egaux(bloc, c), Egaux(bloc, e)));
        if (const int t = _mm_movemask_epi8(m))
            return i + size_t(std::countr_zero(unsigned(t)));
    }
#endif
    for (; i < n; ++i) {
        const char x = d[i];
        if (x == a || x == b || x == c || x == e)
            return i;
    }
    return n;
}

// The line ends in [debut, fin), counted as the line reader counts them (CR
// LF, LF and a lone CR each end a line); the byte after `fin` decides a CR
// at its end.
int Compte_Fins(std::string_view o, size_t debut, size_t fin)
{
    const char* d = o.data();
    int n = 0;
    size_t i = debut;
    const auto une = [&](size_t k) {
        if (d[k] == '\n' || (d[k] == '\r' && (k + 1 >= o.size() || d[k + 1] != '\n')))
            ++n;
    };
#if defined(__SSE2__)
    for (; i + 16 <= fin; i += 16) {
        const __m128i bloc = Charger(d + i);
        unsigned t = unsigned(_mm_movemask_epi8(_mm_or_si128(Egaux(bloc, '\n'), Egaux(bloc, '\r'))));
        for (; t; t &= t - 1)
            une(i + size_t(std::countr_zero(t)));
    }
#endif
    for (; i < fin; ++i)
        une(i);
    return n;
}

// The end (one past its last byte) of the markup "<?" or "<!" that starts
// at p, and its kind: rare, kept out of the path of the tags.
#if defined(__GNUC__)
[[gnu::noinline]]
#endif
size_t Fin_Marque(std::string_view o, size_t p, Piece& sorte)
{
    const size_t n = o.size();
    const char* d = o.data();
    const auto jusqua = [&](std::string_view marque, size_t depuis) {
        const size_t e = o.find(marque, depuis);
        return e == std::string_view::npos ? n : e + marque.size();
    };
    if (d[p + 1] == '?') {
        sorte = Piece::Autre;
        return jusqua("?>", p + 2);
    }
    if (Commence_Par(o, p, "<!--")) {
        sorte = Piece::Commentaire;
        return jusqua("-->", p + 4);
    }
    if (Commence_Par(o, p, "<![CDATA[")) {
        sorte = Piece::Cdata;
        return jusqua("]]>", p + 9);
    }
    // A declaration (<!DOCTYPE ...> with its [ ] subset), a byte at a time.
    sorte = Piece::Autre;
    int crochets = 0;
    char guillemet = 0;
    for (size_t i = p + 2; i < n; ++i) {
        const char c = d[i];
        if (guillemet) {
            if (c == guillemet)
                guillemet = 0;
        } else if (c == '"' || c == '\'') {
            guillemet = c;
        } else if (c == '[') {
            ++crochets;
        } else if (c == ']') {
            --crochets;
        } else if (c == '>' && crochets <= 0) {
            return i + 1;
        }
    }
    return n;
}

// The end (one past its last byte) of the markup that starts at o[p] == '<',
// and its kind. An unfinished markup runs to the end of the text.
inline size_t Fin_Balise(std::string_view o, size_t p, Piece& sorte)
{
    const size_t n = o.size();
    const char* d = o.data();
    if (p + 1 < n && (d[p + 1] == '?' || d[p + 1] == '!')) [[unlikely]]
        return Fin_Marque(o, p, sorte);
    // A tag. A quote opens a value only after "=" (blanks between); a "<"
    // outside a value ends an unfinished tag.
    size_t i = p + 1;
    for (;;) {
        i = Premier_De(d, i, n, '>', '<', '"', '\'');
        if (i >= n || d[i] == '>' || d[i] == '<')
            break;
        size_t k = i;
        while (k > p + 1 && Blanc_Xml(d[k - 1]))
            --k;
        if (k > p + 1 && d[k - 1] == '=') {
            const void* e = std::memchr(d + i + 1, d[i], n - i - 1);
            if (!e) {
                i = n;
                break;
            }
            i = size_t(static_cast<const char*>(e) - d) + 1;
        } else {
            ++i;
        }
    }
    const bool ferme = i < n && d[i] == '>';
    if (p + 1 < n && d[p + 1] == '/') {
        sorte = Piece::Fin;
    } else {
        size_t k = i;
        while (k > p + 1 && Blanc_Xml(d[k - 1]))
            --k;
        sorte = ferme && k > p + 1 && d[k - 1] == '/' ? Piece::Vide : Piece::Debut;
    }
    return ferme ? i + 1 : i;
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
    for (const char c : t)
        if (!Blanc_Xml(c))
            return false;
    return true;
}

bool Saut_De_Ligne(std::string_view t) { return t.find_first_of("\r\n") != std::string_view::npos; }

// What a look over the bytes found.
enum class Examen { Evidente, Exacte, Controle };

// Whether every line, split at LF, plainly holds one element: no "<", one,
// or a start tag with its text and its end tag ("<a>1</a>") and nothing
// after; a comment only before the first other markup and alone on its
// line. A line of any other form (a comment elsewhere, a CDATA holding "<",
// two elements) is left to the exact reading, which follows the marks over
// the whole file (`arret`: where this look stopped). A control byte stops
// the look at once. One pass: the "<", the line feeds and the control bytes
// are sought together, sixteen bytes at a time. The look may start at a
// line's start `depuis`, `marqueVue` telling whether markup other than a
// comment stands before it.
Examen Examiner(std::string_view o, size_t& arret, size_t depuis = 0, bool marqueVue = false)
{
    const char* d = o.data();
    const size_t n = o.size();
    int nombre = 0;     // the "<" of the line
    size_t p = 0, q = 0; // where the first two stand
    bool marque = marqueVue; // a markup other than a comment was met
    size_t sauterJusqua = 0; // the end of a leading comment
    // Where the line starts, and whether its first "<" was met (with only
    // blanks before it): a line that holds no "<" but blanks, or that does
    // not end with ">", is part of an element over several lines (its
    // attributes, or its text, on lines of their own), which the exact
    // reading joins.
    size_t debutLigne = depuis == 0 && Commence_Par(o, 0, "\xEF\xBB\xBF") ? 3 : depuis;
    bool ligneMarquee = false;
    // One past the last byte of the line before k that is not a blank (a
    // blank, a tab or a line end); debutLigne when there is none. Sought
    // only at a line's end when it does not end with ">" (over its trailing
    // blanks): each byte is looked at once at most.
    const auto finNonBlanc = [&](size_t k) {
        while (k > debutLigne && Blanc_Xml(d[k - 1]))
            --k;
        return k;
    };
    // Whether the line before its first "<" at k holds blanks only: its
    // indentation, looked at once per line (sixteen bytes at a time), so
    // that a file already one element a line pays for nothing else. No
    // control byte stands there (each one stops the look), so that a blank
    // is any byte up to the blank's code.
    const auto blancsSeuls = [&](size_t k)
#if defined(__GNUC__)
        __attribute__((always_inline))
#endif
    {
        size_t j = debutLigne;
#if defined(__SSE2__)
        const __m128i blanc = _mm_set1_epi8(' ');
        // The usual indentation: sixteen bytes or fewer, one test.
        if (k - j <= 16 && j + 16 <= n) {
            const unsigned bas = (1u << (k - j)) - 1u;
            return (unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(Charger(d + j), blanc), blanc))) & bas) ==
                   bas;
        }
        for (; j < k && j + 16 <= n; j += 16) {
            const __m128i b = Charger(d + j);
            unsigned non = ~unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(b, blanc), blanc))) & 0xFFFFu;
            if (k - j < 16)
                non &= (1u << (k - j)) - 1u;
            if (non)
                return false;
        }
#endif
        for (; j < k; ++j)
            if (!Blanc_Xml(d[j]))
                return false;
        return true;
    };
    const auto ligneEntiere = [&](size_t k)
#if defined(__GNUC__)
        __attribute__((always_inline))
#endif
    {
        // The usual end: ">", then a carriage return or not.
        const size_t e = k > debutLigne && d[k - 1] == '\r' ? k - 1 : k;
        if (ligneMarquee && e > debutLigne && d[e - 1] == '>')
            return true;
        const size_t f = finNonBlanc(k);
        return f <= debutLigne || (ligneMarquee && d[f - 1] == '>');
    };

    // The line [debutLigne, finLigne) holding two "<" is "<tag ...>text</tag>" then blanks.
    const auto ligneValeur = [&](size_t finLigne) {
        if (p + 1 >= finLigne || d[p + 1] == '/' || d[p + 1] == '!' || d[p + 1] == '?')
            return false;
        if (q + 1 >= finLigne || d[q + 1] != '/')
            return false;
        // The end tag's ">": sixteen bytes looked at once when the text
        // holds them (a ">" found past the line's end is none of it).
        size_t k = q + 2;
#if defined(__SSE2__)
        if (k + 16 <= n) {
            if (const int t = _mm_movemask_epi8(Egaux(Charger(d + k), '>')))
                k += size_t(std::countr_zero(unsigned(t)));
            else
                k += 16;
        }
#endif
        while (k < finLigne && d[k] != '>')
            ++k;
        if (k >= finLigne)
            return false;
        for (++k; k < finLigne; ++k)
            if (!Blanc_Xml(d[k]))
                return false;
        return true;
    };
    // One event: a "<", a line feed or a control byte at k; in the loop's
    // body, which it is called from for every line.
    const auto evenement = [&](size_t k)
#if defined(__GNUC__)
        __attribute__((always_inline))
#endif
    {
        const char c = d[k];
        if (c == '\n') {
            if (nombre == 2 && !ligneValeur(k))
                return false;
            if (!ligneEntiere(k))
                return false;
            nombre = 0;
            debutLigne = k + 1;
            ligneMarquee = false;
            return true;
        }
        if (c != '<') {
            // A control byte: the caller blanks it.
            return false;
        }
        if (k < sauterJusqua)
            return true;
        if (!ligneMarquee) {
            if (k > debutLigne && !blancsSeuls(k))
                return false; // a text before the line's first markup
            ligneMarquee = true;
        }
        if (k + 3 < n && d[k + 1] == '!' && d[k + 2] == '-' && d[k + 3] == '-') [[unlikely]] {
            // A comment before any other markup, alone on its line, stays
            // (a peer's mark of its export); any other is dropped by the
            // exact reading.
            if (marque || nombre != 0)
                return false;
            const char* finLigne = static_cast<const char*>(std::memchr(d + k, '\n', n - k));
            const size_t e = Fin_Commentaire_Seul(o, k, finLigne ? size_t(finLigne - d) : n);
            if (e == std::string_view::npos)
                return false;
            sauterJusqua = e;
            return true;
        }
        marque = true;
        if (nombre == 0)
            p = k;
        else if (nombre == 1)
            q = k;
        else
            return false;
        ++nombre;
        return true;
    };

    size_t i = depuis;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
        const __m128i bloc = Charger(d + i);
        unsigned t = unsigned(_mm_movemask_epi8(Evenements(bloc)));
        for (; t; t &= t - 1) {
            const size_t k = i + size_t(std::countr_zero(t));
            if (!evenement(k)) {
                arret = k;
                return Controle(static_cast<unsigned char>(d[k])) ? Examen::Controle : Examen::Exacte;
            }
        }
    }
#endif
    for (; i < n; ++i) {
        const char c = d[i];
        if ((c == '<' || c == '\n' || Controle(static_cast<unsigned char>(c))) && !evenement(i)) {
            arret = i;
            return Controle(static_cast<unsigned char>(c)) ? Examen::Controle : Examen::Exacte;
        }
    }
    arret = n;
    if ((nombre == 2 && !ligneValeur(n)) || !ligneEntiere(n))
        return Examen::Exacte;
    return Examen::Evidente;
}

// The line of the comment whose "<" stands at k, when the comment stands
// alone on it (blanks around it, its "-->" on the same line): [debut, fin)
// is the line with its line feed.
bool Ligne_De_Commentaire(std::string_view o, size_t k, size_t& debut, size_t& fin)
{
    if (!Commence_Par(o, k, "<!--"))
        return false;
    debut = k;
    for (; debut > 0 && o[debut - 1] != '\n'; --debut)
        if (!Blanc_Xml(o[debut - 1]))
            return false;
    const size_t finLigne = std::min(o.find('\n', k), o.size());
    if (Fin_Commentaire_Seul(o, k, finLigne) == std::string_view::npos)
        return false;
    fin = std::min(finLigne + 1, o.size());
    return true;
}

// A file whose only lines the look stops at are comments alone on their
// lines (a peer's note between two elements) needs no new layout: those
// lines are left out and the others kept as they are. `lignes` receives the
// file's line of each kept line up to the first one after the last comment
// left out; the lines after it follow it one by one. Empty when the file
// needs more (`e` then says what the look found, `arret` where). A comment
// inside a CDATA section is its text: from the first CDATA on, comments are
// left to the exact reading.
QByteArray Sans_Lignes_De_Commentaire(const QByteArray& octets, Examen& e, size_t& arret, std::vector<int>* lignes)
{
    const std::string_view o(octets.constData(), size_t(octets.size()));
    std::vector<std::pair<size_t, size_t>> retirees;
    size_t debut = 0, fin = 0, cherche = 0;
    while (e == Examen::Exacte && Ligne_De_Commentaire(o, arret, debut, fin)) {
        // No CDATA before the comment (looked for once over each stretch).
        if (o.substr(0, arret).find("<![CDATA[", cherche) != std::string_view::npos)
            return QByteArray();
        cherche = arret > 8 ? arret - 8 : 0;
        retirees.emplace_back(debut, fin);
        e = Examiner(o, arret, fin, true);
    }
    if (e != Examen::Evidente || retirees.empty())
        return QByteArray();
    QByteArray sortie;
    sortie.reserve(octets.size());
    size_t p = 0;
    int ligne = 1;
    for (const auto& [d, f] : retirees) {
        // The kept lines before the comment, each with its file line.
        const int n = Compte_Fins(o, p, d);
        if (lignes)
            for (int k = 0; k < n; ++k)
                lignes->push_back(ligne + k);
        ligne += n + Compte_Fins(o, d, f);
        sortie.append(o.data() + p, qsizetype(d - p));
        p = f;
    }
    if (lignes && p < o.size())
        lignes->push_back(ligne);
    sortie.append(o.data() + p, qsizetype(o.size() - p));
    return sortie;
}

// Whether a control byte stands from `depuis` on.
bool Controle_Depuis(std::string_view o, size_t depuis)
{
    const char* d = o.data();
    size_t i = depuis;
#if defined(__SSE2__)
    for (; i + 16 <= o.size(); i += 16)
        if (_mm_movemask_epi8(Controles(Charger(d + i))))
            return true;
#endif
    for (; i < o.size(); ++i)
        if (Controle(static_cast<unsigned char>(d[i])))
            return true;
    return false;
}

// The bytes with each control byte made a blank; `controles` (when given)
// receives the file's line of each line that held one.
QByteArray Blanchir(const QByteArray& octets, std::vector<int>* controles)
{
    QByteArray propre = octets;
    char* d = propre.data();
    const std::string_view o(octets.constData(), size_t(octets.size()));
    int ligne = 1;
    size_t compte = 0;
    for (size_t i = 0; i < o.size(); ++i) {
        if (!Controle(static_cast<unsigned char>(d[i])))
            continue;
        ligne += Compte_Fins(o, compte, i);
        compte = i;
        d[i] = ' ';
        if (controles && (controles->empty() || controles->back() != ligne))
            controles->push_back(ligne);
    }
    return propre;
}

// Whether the markup at p names something: a tag, an end tag, a
// declaration. A "<" before a blank or a digit is no markup (a stray "<" in
// a text), whose line breaks stay.
bool Balise_Nommee(std::string_view o, size_t p)
{
    if (p + 1 >= o.size())
        return false;
    const unsigned char c = static_cast<unsigned char>(o[p + 1]);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c == '/' || c == '?' ||
           c == '!' || c >= 0x80;
}

// The markup written at d[a, b) made one line, as a peer that writes it on
// one line writes it: each run of blanks that holds a line break becomes
// one blank, but in a tag before its ">" or around an "=", and in a text
// next to the tags that hold it, where it goes. A break inside a quoted
// value or a CDATA section is one blank of the value. Returns the new end.
size_t Joindre_Lignes(char* d, size_t a, size_t b)
{
    enum class Dans { Texte, Balise, Valeur, Cdata };
    Dans etat = Dans::Texte;
    char guillemet = 0;
    size_t w = a;
    // The last byte written that is not a blank.
    const auto precedent = [&]() {
        size_t k = w;
        while (k > a && (d[k - 1] == ' ' || d[k - 1] == '\t'))
            --k;
        return k > a ? d[k - 1] : char(0);
    };
    size_t i = a;
    while (i < b) {
        const char c = d[i];
        if (Blanc_Xml(c)) {
            size_t j = i;
            bool saut = false;
            for (; j < b && Blanc_Xml(d[j]); ++j)
                saut = saut || d[j] == '\r' || d[j] == '\n';
            if (!saut) {
                std::memmove(d + w, d + i, j - i);
                w += j - i;
            } else {
                const char avant = w > a ? d[w - 1] : char(0);
                const char apres = j < b ? d[j] : char(0);
                bool rien = false;
                if (etat == Dans::Balise)
                    rien = apres == '>' || apres == '=' || avant == '=';
                else if (etat == Dans::Texte)
                    rien = avant == '>' || apres == '<' || w == a;
                if (!rien)
                    d[w++] = ' ';
            }
            i = j;
            continue;
        }
        switch (etat) {
        case Dans::Texte:
            if (c == '<') {
                if (b - i >= 9 && std::memcmp(d + i, "<![CDATA[", 9) == 0) {
                    std::memmove(d + w, d + i, 9);
                    w += 9;
                    i += 9;
                    etat = Dans::Cdata;
                    continue;
                }
                etat = Dans::Balise;
            }
            break;
        case Dans::Balise:
            if (c == '>') {
                etat = Dans::Texte;
            } else if ((c == '"' || c == '\'') && precedent() == '=') {
                etat = Dans::Valeur;
                guillemet = c;
            }
            break;
        case Dans::Valeur:
            if (c == guillemet)
                etat = Dans::Balise;
            break;
        case Dans::Cdata:
            if (c == ']' && b - i >= 3 && d[i + 1] == ']' && d[i + 2] == '>') {
                std::memmove(d + w, d + i, 3);
                w += 3;
                i += 3;
                etat = Dans::Texte;
                continue;
            }
            break;
        }
        d[w++] = c;
        ++i;
    }
    return w;
}

// The exact reading: the file laid out again from the first line that
// needs it.
QByteArray Disposer(const QByteArray& octets, std::vector<int>* lignes)
{
    const std::string_view o(octets.constData(), size_t(octets.size()));
    Decoupe d{o, 0};
    if (Commence_Par(o, 0, "\xEF\xBB\xBF"))
        d.p = 3;
    const char* const source = o.data();

    // One unit per line: an element with its text and end tag, or any
    // other piece on its own. A unit that starts on the line where the unit
    // before it ends makes the file need the new layout, and so does a
    // comment that is dropped.
    QByteArray sortie;
    char* ecrit = nullptr;  // sortie's bytes, written through
    size_t taille = 0;      // the bytes in use
    size_t capacite = 0;
    const auto agrandir = [&](size_t besoin) {
        sortie.resize(qsizetype(std::max(besoin, capacite * 2)));
        ecrit = sortie.data();
        capacite = size_t(sortie.size());
    };
    const auto ajouter = [&](const char* a, size_t lg) {
        if (taille + lg > capacite)
            agrandir(taille + lg);
        std::memcpy(ecrit + taille, a, lg);
        taille += lg;
    };
    bool reecrit = false;
    bool precedente = false; // a unit was met
    bool marque = false;     // a piece other than a comment was met
    size_t debutPrecedente = 0, finPrecedente = 0;
    bool saut = false; // a line break since the previous unit
    // The file's line at a byte, counted as the line reader counts (CR LF,
    // LF and a lone CR each end a line): the positions asked for only grow,
    // and the next line break is sought once, so that a file on one line
    // costs one look for its breaks.
    const size_t n = o.size();
    const auto sautDepuis = [&](size_t k) { return Premier_De(source, k, n, '\n', '\r', '\n', '\r'); };
    size_t prochainSaut = lignes ? sautDepuis(0) : n;
    int ligneCurseur = 1;
    // Passes the break at prochainSaut; whether it ends a line (a CR
    // before a LF does not).
    const auto passerSaut = [&]() {
        const size_t k = prochainSaut;
        prochainSaut = sautDepuis(k + 1);
        return source[k] == '\n' || k + 1 >= n || source[k + 1] != '\n';
    };
    const auto ligneA = [&](size_t p) {
        while (prochainSaut < p)
            ligneCurseur += passerSaut() ? 1 : 0;
        return ligneCurseur;
    };
    // Writes [debut, fin); a piece that runs over several lines keeps its
    // breaks, each output line mapped to the file's line it starts on.
    const auto ecrirePlage = [&](size_t debut, size_t fin) {
        if (lignes) {
            ligneA(debut);
            while (prochainSaut < fin)
                if (passerSaut())
                    lignes->push_back(++ligneCurseur);
        }
        ajouter(source + debut, fin - debut);
    };
    // A unit written `joindre` is made one line: the file's line where it
    // starts names it.
    const auto ecrire = [&](size_t debut, size_t fin, const std::vector<std::pair<size_t, size_t>>* trous,
                            bool joindre) {
        while (debut < fin && Blanc_Xml(source[debut]))
            ++debut;
        while (fin > debut && Blanc_Xml(source[fin - 1]))
            --fin;
        if (lignes)
            lignes->push_back(ligneA(debut));
        const size_t debutEcrit = taille;
        size_t a = debut;
        if (trous)
            for (const auto& t : *trous) {
                if (joindre)
                    ajouter(source + a, t.first - a);
                else
                    ecrirePlage(a, t.first);
                a = t.second;
            }
        if (joindre) {
            ajouter(source + a, fin - a);
            taille = Joindre_Lignes(ecrit, debutEcrit, taille);
        } else {
            ecrirePlage(a, fin);
        }
        if (taille + 2 > capacite)
            agrandir(taille + 2);
        ecrit[taille] = '\r';
        ecrit[taille + 1] = '\n';
        taille += 2;
    };
    // A unit; `coupe` and `finTexte`: where an element without text ends
    // its start tag and starts its end tag (0: not one), written then as a
    // start and an end line: an empty container (<Profile></Profile>) is
    // read as one that its end closes, and an empty value reads empty
    // either way. `trous`: the comments inside an element's text.
    size_t coupePrecedente = 0, finTextePrecedent = 0;
    bool joindrePrecedente = false;
    std::vector<std::pair<size_t, size_t>> trous, trousPrecedents;
    const auto ecrireUnite = [&](size_t debut, size_t fin, size_t coupe, size_t finTexte,
                                 const std::vector<std::pair<size_t, size_t>>& t, bool joindre) {
        if (coupe) {
            ecrire(debut, coupe, nullptr, joindre);
            ecrire(finTexte, fin, nullptr, joindre);
        } else {
            ecrire(debut, fin, t.empty() ? nullptr : &t, joindre);
        }
    };
    // The first line break from the start of the latest unit on (n + 1:
    // not sought yet); the units come in the file's order, so that it is
    // sought again only once a unit has passed it, and a file on one line
    // costs one look for its breaks.
    size_t sautUnite = n + 1;
    const auto sautEntre = [&](size_t a, size_t b) {
        if (sautUnite == n + 1 || sautUnite < a)
            sautUnite = sautDepuis(a);
        return sautUnite < b;
    };
    // From here on the file is written again: the lines before the
    // previous unit stay as they were, and the last of them, cut where the
    // unit starts, joins the unit's line.
    const auto reecrire = [&](size_t ici) {
        reecrit = true;
        agrandir(size_t(octets.size() + octets.size() / 4 + 64));
        const size_t avant = precedente ? debutPrecedente : ici;
        ajouter(source, avant);
        if (lignes) {
            lignes->reserve(size_t(octets.size() / 16));
            // The kept start of the unit's line (indentation, a mark) is
            // the unit's own line.
            const int avantUnite = ligneA(avant);
            for (int k = 1; k < avantUnite; ++k)
                lignes->push_back(k);
        }
        if (precedente)
            ecrireUnite(debutPrecedente, finPrecedente, coupePrecedente, finTextePrecedent, trousPrecedents,
                        joindrePrecedente);
    };
    // A unit; `joignable`: a tag or an element, whose lines (its
    // attributes, its text over several lines) are joined, where a text
    // outside any element keeps its own.
    const auto unite = [&](size_t debut, size_t fin, size_t coupe = 0, size_t finTexte = 0, bool joignable = true)
#if defined(__GNUC__)
        __attribute__((always_inline))
#endif
    {
        // A break the unit holds is sought only where one may stand.
        bool joindre = false;
        if (joignable && (sautUnite == n + 1 || sautUnite < fin)) [[unlikely]]
            joindre = Balise_Nommee(o, debut) &&
                      (coupe ? sautEntre(debut, coupe) || sautEntre(finTexte, fin) : sautEntre(debut, fin));
        if (!reecrit && ((precedente && !saut) || joindre))
            reecrire(debut);
        if (reecrit)
            ecrireUnite(debut, fin, coupe, finTexte, trous, joindre);
        precedente = true;
        marque = true;
        debutPrecedente = debut;
        finPrecedente = fin;
        coupePrecedente = coupe;
        finTextePrecedent = finTexte;
        joindrePrecedente = joindre;
        trousPrecedents.swap(trous);
        trous.clear();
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
        if (sorte == Piece::Commentaire) {
            const std::string_view c = o.substr(debut, fin - debut);
            if (!marque && !Saut_De_Ligne(c)) {
                // A comment before any other markup on one line stays as
                // it is: a peer marks its export so.
                unite(debut, fin, 0, 0, false);
                marque = false;
            } else if (!marque) {
                // Over several lines: it stays, joined on its first line.
                if (!reecrit)
                    reecrire(debut);
                if (lignes)
                    lignes->push_back(ligneA(debut));
                const size_t debutEcrit = taille;
                ajouter(source + debut, fin - debut);
                for (size_t k = debutEcrit; k < taille; ++k)
                    if (ecrit[k] == '\r' || ecrit[k] == '\n')
                        ecrit[k] = ' ';
                ajouter("\r\n", 2);
                saut = true;
            } else {
                // Never an element, whatever it holds: dropped.
                if (!reecrit)
                    reecrire(debut);
                saut = true;
            }
            encore = d.suivante(sorte, debut, fin);
            continue;
        }
        if (sorte != Piece::Debut) {
            unite(debut, fin, 0, 0, sorte != Piece::Texte && sorte != Piece::Cdata);
            encore = d.suivante(sorte, debut, fin);
            continue;
        }
        // A start tag: with its text (CDATA included, comments left out)
        // and its end tag it is one unit; followed by anything else it
        // stands alone.
        const size_t debutElement = debut, finDebut = fin;
        Piece s2;
        size_t d2 = 0, f2 = 0;
        bool vide = true;     // no text but blanks
        bool relire = false;  // a text, CDATA or comment to read again
        trous.clear();
        bool e2 = d.suivante(s2, d2, f2);
        while (e2 && (s2 == Piece::Texte || s2 == Piece::Cdata || s2 == Piece::Commentaire)) {
            if (s2 == Piece::Commentaire)
                trous.emplace_back(d2, f2);
            else
                vide = vide && s2 == Piece::Texte && Tout_Blanc(o.substr(d2, f2 - d2));
            relire = relire || !(s2 == Piece::Texte && Tout_Blanc(o.substr(d2, f2 - d2)));
            e2 = d.suivante(s2, d2, f2);
        }
        if (e2 && s2 == Piece::Fin) {
            if (!trous.empty() && !reecrit)
                reecrire(debutElement);
            unite(debutElement, f2, vide ? finDebut : 0, vide ? d2 : 0);
            encore = d.suivante(sorte, debut, fin);
            continue;
        }
        // Not a value: the start tag alone, then what followed it.
        trous.clear();
        const bool sautApres = Saut_De_Ligne(o.substr(finDebut, (e2 ? d2 : o.size()) - finDebut));
        unite(debutElement, finDebut);
        if (relire || !e2) {
            d.p = finDebut;
            encore = d.suivante(sorte, debut, fin);
        } else {
            // Only blanks stood between: the piece after them is the next.
            saut = sautApres;
            sorte = s2;
            debut = d2;
            fin = f2;
            encore = true;
        }
    }
    if (!reecrit) {
        if (lignes)
            lignes->clear();
        return octets;
    }
    // What follows the last unit (blanks) is dropped; the last line keeps its end.
    sortie.truncate(qsizetype(taille));
    return sortie;
}

} // namespace

QByteArray Une_Balise_Par_Ligne(const QByteArray& octets, std::vector<int>* lignes, std::vector<int>* controles)
{
    if (lignes)
        lignes->clear();
    if (controles)
        controles->clear();
    const std::string_view o(octets.constData(), size_t(octets.size()));
    // Text in UTF-16 is not cut here: its bytes are not those of its marks.
    // It is told as the decoding tells it (a byte-order mark, or "<?" with
    // its NULs), not by any NUL among the first bytes: a blank and a NUL
    // open an 8-bit file whose NUL is a control byte to blank.
    using namespace std::string_view_literals;
    if (Commence_Par(o, 0, "\xFF\xFE") || Commence_Par(o, 0, "\xFE\xFF") || Commence_Par(o, 0, "<\0?\0"sv) ||
        Commence_Par(o, 0, "\0<\0?"sv))
        return octets;
    size_t arret = 0;
    Examen e = Examiner(o, arret);
    if (e == Examen::Evidente)
        return octets;
    if (e == Examen::Exacte) {
        Examen suite = e;
        size_t fin = arret;
        if (QByteArray sans = Sans_Lignes_De_Commentaire(octets, suite, fin, lignes); !sans.isNull())
            return sans;
        if (lignes)
            lignes->clear();
        if (!Controle_Depuis(o, arret))
            return Disposer(octets, lignes);
    }
    // A control byte is made a blank, where the file's lines stay the same.
    const QByteArray propre = Blanchir(octets, controles);
    e = Examiner(std::string_view(propre.constData(), size_t(propre.size())), arret);
    if (e == Examen::Evidente)
        return propre;
    if (e == Examen::Exacte)
        if (QByteArray sans = Sans_Lignes_De_Commentaire(propre, e, arret, lignes); !sans.isNull())
            return sans;
    if (lignes)
        lignes->clear();
    return Disposer(propre, lignes);
}

textlines::LineReader Lecteur_Une_Balise_Par_Ligne(const QByteArray& octets, std::vector<int>* controles)
{
    std::vector<int> lignes;
    textlines::LineReader r(Une_Balise_Par_Ligne(octets, &lignes, controles));
    r.setLineOrigins(std::move(lignes));
    return r;
}

int Profondeur_Ligne(QStringView ligne)
{
    const QStringView l = ligne.trimmed();
    if (l.size() < 2 || l[0] != QLatin1Char('<'))
        return 0;
    const QChar c = l[1];
    if (c == QLatin1Char('/'))
        return -1;
    if (c == QLatin1Char('?') || c == QLatin1Char('!'))
        return 0;
    // Whole on its line: empty ("/>") or closed ("</" after its start tag).
    if (l.endsWith(QLatin1String("/>")) || l.indexOf(QLatin1String("</"), 1) > 0)
        return 0;
    return 1;
}

int Ligne_Coupee(QByteArrayView octets, bool* racineFermee, qsizetype depuis)
{
    if (racineFermee)
        *racineFermee = false;
    const std::string_view o(octets.data(), size_t(octets.size()));
    Decoupe d{o, size_t(std::clamp<qsizetype>(depuis, 0, octets.size()))};
    Piece sorte = Piece::Texte;
    size_t debut = 0, fin = 0;
    int ouverts = 0;
    bool element = false;
    bool inacheve = false;
    while (d.suivante(sorte, debut, fin)) {
        if (sorte == Piece::Texte)
            continue;
        // A markup that runs to the end of the bytes without its ">" stops
        // in the middle.
        if (fin >= o.size() && o[o.size() - 1] != '>') {
            inacheve = true;
            break;
        }
        if (sorte == Piece::Debut) {
            ++ouverts;
            element = true;
        } else if (sorte == Piece::Fin) {
            ouverts = std::max(0, ouverts - 1);
        } else if (sorte == Piece::Vide) {
            element = true;
        }
        if (racineFermee && element && ouverts == 0)
            *racineFermee = true;
    }
    // A text without any element is no list cut short: nothing of a format
    // the reader is left to say. Read from the end of a list the reader saw
    // close, a markup begun there and never finished stops the file too.
    if ((!element && !(depuis > 0 && inacheve)) || (ouverts == 0 && !inacheve))
        return 0;
    // Where it stops: its last line, as the line reader counts them.
    const int fins = Compte_Fins(o, 0, o.size());
    const bool finLigne = !o.empty() && (o.back() == '\n' || o.back() == '\r');
    return std::max(1, fins + (o.empty() || finLigne ? 0 : 1));
}

void Nommer_Controles(const std::vector<int>& lignes, const QString& fichier, ModuleGeneral::LignesIgnorees* ignorees)
{
    for (const int l : lignes) {
        const QString m = Ressource::MyLoadResString(TexteControle).arg(fichier, QString::number(l));
        if (!ignorees) {
            // Told and always logged, as a line left out is.
            ModuleGeneral::Message_Statut(m);
            if (!settings().CreateLogFile)
                ModuleGeneral::Ajouter_Journal(m);
            continue;
        }
        // The line is read, its control made a blank: named, not counted
        // among the lines left out.
        ignorees->noterBlanchie(l, m);
    }
}

} // namespace LECTURE_XML

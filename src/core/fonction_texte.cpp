#include "core/fonction_texte.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

#include "core/ressource.h"
#include "core/vb.h"

namespace Fonction {

namespace {

// The separator's one character, or no character when it is not exactly one.
bool unCaractere(const QString& separateur, QChar& c)
{
    if (separateur.size() != 1)
        return false;
    c = separateur.at(0);
    return true;
}

bool estSeparateurChemin(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

} // namespace

QString Texte_Avant_Premier(const QString& texte, const QString& separateur)
{
    QChar c;
    if (!unCaractere(separateur, c))
        return texte;
    const qsizetype p = texte.indexOf(c);
    return p < 0 ? texte : texte.left(p);
}

QString Texte_Apres_Premier(const QString& texte, const QString& separateur)
{
    QChar c;
    if (!unCaractere(separateur, c))
        return texte;
    const qsizetype p = texte.indexOf(c);
    return p < 0 ? texte : texte.mid(p + 1);
}

QString Texte_Avant_Dernier(const QString& texte, const QString& separateur)
{
    QChar c;
    if (!unCaractere(separateur, c))
        return QString();
    const qsizetype p = texte.lastIndexOf(c);
    return p < 0 ? QString() : texte.left(p);
}

QString Texte_Apres_Dernier(const QString& texte, const QString& separateur)
{
    QChar c;
    if (!unCaractere(separateur, c))
        return QString();
    const qsizetype p = texte.lastIndexOf(c);
    return p < 0 ? QString() : texte.mid(p + 1);
}

QString Decompose_Chemin(const QString& chemin, qint16 mode)
{
    if (mode < 0 || mode > 4)
        throw vb::RuntimeError(1, vb::ErrorDescription(1));

    QString lecteur;
    QString reste = chemin;
    if (chemin.size() >= 2 && chemin.at(1) == QLatin1Char(':')) {
        lecteur = chemin.left(2);
        reste = chemin.mid(2);
    }

    // Scan from the end: dots that end what is left are cut off, the first
    // dot followed by something starts the extension, and the first
    // separator followed by something ends the file name.
    QString extension, nom, dossier;
    bool extensionTrouvee = false;
    bool nomTrouve = false;
    for (qsizetype i = reste.size() - 1; i >= 0; --i) {
        const QChar c = reste.at(i);
        const bool dernier = i == reste.size() - 1;
        if (c == QLatin1Char('.')) {
            if (dernier) {
                reste.chop(1);
            } else if (!extensionTrouvee) {
                extension = reste.mid(i);
                reste.truncate(i);
                extensionTrouvee = true;
            }
        } else if (estSeparateurChemin(c) && !dernier) {
            nom = reste.mid(i + 1);
            dossier = reste.left(i + 1);
            nomTrouve = true;
            break;
        }
    }
    if (!nomTrouve)
        nom = reste;

    switch (mode) {
    case 0: return lecteur;
    case 1: return dossier;
    case 2: return nom;
    case 3: return extension;
    default: return nom + extension;
    }
}

bool Fichier_Existe(const QString& chemin)
{
    if (chemin.isEmpty())
        return false;
    const QFileInfo fi(chemin);
    return fi.exists() && !fi.isDir();
}

bool Repertoire_Existe(const QString& chemin)
{
    if (chemin.isEmpty())
        return false;
    return QFileInfo(chemin).isDir();
}

bool Repertoire_Vide(const QString& repertoire)
{
    if (repertoire.isEmpty())
        return true;
    const QDir d(repertoire);
    if (!d.exists())
        return true;
    return d.entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty();
}

namespace {

// The characters no file name may hold on the systems a library travels
// to: those of the list and the control characters (Unicode has none beyond
// Latin-1), each written as "_".
constexpr std::array<bool, 0x100> Hors_Nom = [] {
    std::array<bool, 0x100> t {};
    for (int c = 0; c < 0x100; ++c)
        t[size_t(c)] = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    for (const char c : {'"', '*', '/', ':', '<', '>', '?', '\\', '|'})
        t[size_t(c)] = true;
    return t;
}();

} // namespace

namespace {

// Windows drops the dots and blanks that end a name, and "." and ".." name
// folders: the file of an element so named would land beside its folder, or
// take another element's name. They go as the characters above.
void finPortable(QString& r)
{
    for (qsizetype i = r.size(); i-- > 0 && (r[i] == QLatin1Char('.') || r[i] == QLatin1Char(' '));)
        r[i] = QLatin1Char('_');
}

// How many characters of `nom` fit `octets` bytes of UTF-8 (a lone
// surrogate is written as the 3 bytes of a replacement character).
qsizetype caracteresTenant(QStringView nom, qsizetype octets)
{
    const qsizetype n = nom.size();
    // A UTF-16 unit never takes more than 3 bytes: most names are not looked at.
    if (n * 3 <= octets)
        return n;
    qsizetype pris = 0;
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = nom[i].unicode();
        qsizetype taille = 1;
        qsizetype unites = 1;
        if (c >= 0x800) {
            taille = 3;
            if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(nom[i + 1].unicode())) {
                taille = 4;
                unites = 2;
            }
        } else if (c >= 0x80) {
            taille = 2;
        }
        if (pris + taille > octets)
            break;
        pris += taille;
        i += unites;
    }
    return i;
}

} // namespace

bool Nom_Fichier_Tient(QStringView nom, qsizetype reserve)
{
    return caracteresTenant(nom, std::max<qsizetype>(0, NomFichierMax - reserve)) == nom.size();
}

QString Nom_Fichier_Coupe(const QString& nom, qsizetype reserve)
{
    const qsizetype n = caracteresTenant(nom, std::max<qsizetype>(0, NomFichierMax - reserve));
    if (n == nom.size())
        return nom;
    QString r = nom.left(n);
    finPortable(r);
    return r;
}

QString Nom_Fichier_Portable(const QString& nom, qsizetype reserve)
{
    QString r = nom;
    for (QChar& c : r)
        if (c.unicode() < 0x100 && Hors_Nom[c.unicode()])
            c = QLatin1Char('_');
    // Cut before the end is tidied: a cut may leave a dot or a blank last.
    r = Nom_Fichier_Coupe(r, reserve);
    finPortable(r);
    return r;
}

Noms_Fichiers::Dossier& Noms_Fichiers::leDossier(const QString& nom)
{
    if (const auto it = parBloc_.constFind(nom.constData()); it != parBloc_.constEnd()) {
        Dossier& d = dossiers_[size_t(it.value())];
        if (d.texte.size() == nom.size())
            return d;
    }
    qsizetype i = indices_.value(nom, -1);
    if (i < 0) {
        i = qsizetype(dossiers_.size());
        dossiers_.push_back(Dossier {nom, {}, {}});
        indices_.insert(nom, i);
        // A block of its own (not a literal's or raw data): held by the
        // folder's text, it holds no other text while its address is known.
        if (nom.data_ptr().isMutable())
            parBloc_.insert(nom.constData(), i);
    }
    return dossiers_[size_t(i)];
}

bool Noms_Fichiers::Nom_Inchange(const QString& nom, qsizetype reserve)
{
    if (!Nom_Fichier_Tient(nom, reserve))
        return false;
    const char16_t* d = reinterpret_cast<const char16_t*>(nom.constData());
    const qsizetype n = nom.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (d[i] < 0x100 && Hors_Nom[d[i]])
            return false;
    }
    return n == 0 || (d[n - 1] != u'.' && d[n - 1] != u' ');
}

// The file name in lower case, as QString::toLower makes it. Most names are
// Latin-1: their capitals (A to Z, 0xC0 to 0xDE but the multiplication
// sign, each with its small letter 0x20 further) are lowered from a table,
// and a name with no capital is shared as it is, with no copy.
QString Noms_Fichiers::minuscules(const QString& fichier)
{
    static constexpr std::array<char16_t, 0x100> Bas = [] {
        std::array<char16_t, 0x100> t {};
        for (int c = 0; c < 0x100; ++c)
            t[size_t(c)] = char16_t((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? c + 0x20 : c);
        return t;
    }();
    const char16_t* d = reinterpret_cast<const char16_t*>(fichier.constData());
    const qsizetype n = fichier.size();
    qsizetype i = 0;
    for (; i < n; ++i) {
        if (d[i] >= 0x100)
            return fichier.toLower();
        if (Bas[d[i]] != d[i])
            break;
    }
    if (i == n)
        return fichier;
    QString r(n, Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(r.data());
    std::copy(d, d + i, o);
    for (; i < n; ++i) {
        if (d[i] >= 0x100)
            return fichier.toLower();
        o[i] = Bas[d[i]];
    }
    return r;
}

void Noms_Fichiers::reserver_(const QString& dossier, const QString& element, const QString& voulu)
{
    if (voulu == element)
        reserver_element(dossier, element, voulu);
}

void Noms_Fichiers::reserver_element(const QString& dossier, const QString& element, const QString& voulu)
{
    // One look in the table: the element goes in only when the slot is new.
    QHash<QString, QString>& pris = leDossier(dossier).pris;
    const qsizetype avant = pris.size();
    QString& tenu = pris[minuscules(voulu)];
    if (pris.size() != avant)
        tenu = element;
}

QString Noms_Fichiers::nom_(const QString& dossier, const QString& element, const QString& voulu)
{
    Dossier& d = leDossier(dossier);
    if (const auto it = d.donnes.constFind(element); it != d.donnes.constEnd())
        return it.value();
    // One look in the table per name tried: a new slot is taken at once.
    // A name with its number still fits: the name is cut for both.
    QString fichier = Nom_Fichier_Coupe(voulu, extension_);
    for (int n = 2;; ++n) {
        const qsizetype avant = d.pris.size();
        QString& tenu = d.pris[minuscules(fichier)];
        if (d.pris.size() != avant)
            tenu = element;
        if (tenu == element)
            break;
        const QString suite = QLatin1Char('_') + QString::number(n);
        fichier = Nom_Fichier_Coupe(voulu, extension_ + suite.size()) + suite;
    }
    d.donnes.insert(element, fichier);
    return fichier;
}

QString Normalise_Chemin_Element(const QString& chemin)
{
    QString s = chemin;
    s.replace(QLatin1Char('/'), QLatin1Char('\\'));
    s.replace(QLatin1Char('|'), QLatin1Char('-'));
    // One left-to-right pass: three backslashes in a row become two.
    s.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    while (s.contains(QStringLiteral("  ")))
        s.replace(QStringLiteral("  "), QStringLiteral(" "));
    if (s.startsWith(QLatin1Char('\\')))
        s.remove(0, 1);
    return s;
}

QString Aligne_Entier_Droite(qint16 nombre, int largeur)
{
    const QString t = vb::Str(static_cast<int>(nombre));
    if (t.size() >= largeur)
        return t;
    return QString(largeur - t.size(), QLatin1Char(' ')) + t;
}

double Arrondi_Decimales(float valeur, qint16 decimales)
{
    const double facteur = std::pow(10.0, static_cast<double>(decimales));
    return std::floor(static_cast<double>(valeur) * facteur + 0.5) / facteur;
}

Couleur Couleur_OLE_Vers_RGB(qint32 couleur)
{
    const double c = static_cast<double>(couleur);
    const double b = std::floor(c / 65536.0);
    const double g = std::floor((c - 65536.0 * b) / 256.0);
    const double r = c - 65536.0 * b - 256.0 * g;
    Couleur out;
    out.R = static_cast<float>(r / 255.0);
    out.G = static_cast<float>(g / 255.0);
    out.B = static_cast<float>(b / 255.0);
    return out;
}

double Val_Virgule(const QString& texte)
{
    if (texte.count(QLatin1Char(',')) != 1 || texte.contains(QLatin1Char('.')))
        return vb::Val(texte);
    QString t = texte;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return vb::Val(t);
}

namespace {

// A blank around a number: what QStringView::trimmed takes away. A digit,
// a sign or a point (the first and last character of nearly every number)
// is told apart in two comparisons.
inline bool estBlanc(char16_t c)
{
    if (c > u' ') [[likely]]
        return c >= 0x80 && QChar(c).isSpace();
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// A group of thousands closed by a point or by the decimal comma: the first
// holds 1 to 3 digits, every later one exactly 3.
inline bool groupeMilliers(qsizetype chiffres, bool premier)
{
    return chiffres > 0 && chiffres <= 3 && (premier || chiffres == 3);
}

// Numbers of this length or less are converted from a buffer on the stack.
constexpr qsizetype LongueurPile = 64;
// Room after the digits: "e", the exponent's sign and its digits.
constexpr qsizetype PlaceExposant = 24;
// The powers of ten a Double holds exactly.
constexpr double Puissances[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Every number field of every peer file comes here, so the form is checked,
// the digits gathered and the value made in one walk over the text: no copy
// on the heap, no second parse. A mantissa of at most 2^53 with a power of
// ten up to 22 is converted exactly (one rounding of two exact Doubles); any
// other number is converted once from the digits gathered in `tampon`, the
// decimal mark moved into the exponent ("1.234,5" as "12345e-1"), which
// gives the same correctly rounded value.
Nombre_Lu lireNombre(const char16_t* d, qsizetype i, qsizetype fin, bool simple, char* tampon)
{
    Nombre_Lu r;
    r.etat = Nombre_Lu::Pas_Nombre;
    char* p = tampon;

    bool negatif = false;
    if (d[i] == u'+' || d[i] == u'-')
        negatif = d[i++] == u'-';
    // The mantissa runs up to the exponent mark; the decimal mark is the
    // point, or the single comma when there is one, and then points before it
    // group the thousands.
    std::uint64_t mantisse = 0;
    bool mantisseLongue = false; // beyond 19 digits: not held by `mantisse`
    int points = 0;
    bool virgule = false;
    bool pointApresVirgule = false;
    bool groupes = true;   // the points before the comma group thousands
    qsizetype groupe = 0;  // digits since the last point
    qsizetype marque = -1; // digits before the decimal mark
    qsizetype marquePoint = -1;
    for (; i < fin; ++i) {
        const char16_t c = d[i];
        const unsigned chiffre = unsigned(c) - u'0';
        if (chiffre < 10) {
            *p++ = char(c);
            ++groupe;
            if (mantisse < 1000000000000000000ULL)
                mantisse = mantisse * 10 + chiffre;
            else
                mantisseLongue = true;
        } else if (c == u'.') {
            if (virgule) {
                pointApresVirgule = true;
            } else {
                groupes = groupes && groupeMilliers(groupe, points == 0);
                if (points == 0)
                    marquePoint = p - tampon;
                groupe = 0;
            }
            ++points;
        } else if (c == u',') {
            if (virgule)
                return r;
            virgule = true;
            groupes = groupes && groupeMilliers(groupe, points == 0);
            marque = p - tampon;
        } else if (c == u'e' || c == u'E') {
            break;
        } else {
            return r;
        }
    }
    const qsizetype chiffres = p - tampon;
    if (chiffres == 0)
        return r;
    if (virgule) {
        if (points > 0 && (pointApresVirgule || !groupes))
            return r;
    } else if (points > 1) {
        return r;
    } else {
        marque = points == 1 ? marquePoint : chiffres;
    }

    // The exponent: a sign, then digits only. Beyond 10^9 no digit changes
    // what the value is (infinite or 0), whatever the mantissa.
    long long exposant = 0;
    if (i < fin) {
        ++i;
        bool exposantNegatif = false;
        if (i < fin && (d[i] == u'+' || d[i] == u'-'))
            exposantNegatif = d[i++] == u'-';
        if (i == fin)
            return r;
        for (; i < fin; ++i) {
            const unsigned chiffre = unsigned(d[i]) - u'0';
            if (chiffre >= 10)
                return r;
            if (exposant < 1000000000LL)
                exposant = exposant * 10 + chiffre;
        }
        if (exposantNegatif)
            exposant = -exposant;
    }
    exposant -= chiffres - marque;

    double v = 0;
    if (!mantisseLongue && mantisse <= (std::uint64_t(1) << 53) && exposant >= -22 && exposant <= 22) {
        const double m = double(mantisse);
        v = exposant >= 0 ? m * Puissances[exposant] : m / Puissances[-exposant];
    } else {
        if (exposant != 0) {
            *p++ = 'e';
            p = std::to_chars(p, p + PlaceExposant - 1, exposant).ptr;
        }
        const std::from_chars_result lu = std::from_chars(tampon, p, v, std::chars_format::general);
        // Out of range is infinite, or 0 from digits that are not all 0:
        // either way the file's value is not the one the field would get.
        if (lu.ec == std::errc::result_out_of_range) {
            r.etat = Nombre_Lu::Hors_Limites;
            return r;
        }
        if (lu.ec != std::errc() || lu.ptr != p)
            return r;
    }
    if (simple) {
        const float f = float(v);
        if (!std::isfinite(f) || (f == 0 && v != 0)) {
            r.etat = Nombre_Lu::Hors_Limites;
            return r;
        }
    }
    r.etat = Nombre_Lu::Nombre;
    // "-0" is 0: the sign of a zero tells nothing, and no writer should
    // print it back.
    r.valeur = v == 0 ? 0.0 : (negatif ? -v : v);
    return r;
}

// A text that is not a plain number (a comma, an exponent, blanks inside,
// more than 19 digits): the whole rule, its digits gathered on the stack, or
// on the heap for a text longer than the stack buffer (a number padded with
// hundreds of zeros).
[[gnu::noinline]] Nombre_Lu lireNombreGeneral(const char16_t* d, qsizetype i, qsizetype fin, bool simple)
{
    if (fin - i > LongueurPile) {
        std::string tas(std::size_t(fin - i + PlaceExposant), '\0');
        return lireNombre(d, i, fin, simple, tas.data());
    }
    char pile[LongueurPile + PlaceExposant];
    return lireNombre(d, i, fin, simple, pile);
}

// The plain number most fields hold ("12", "-0.5", "6.35"): a sign, then at
// most 19 digits with at most one point. Nearly every number of every peer
// file is one, so it is read here in one short loop, without the buffer and
// the checks of the whole rule. Its value is a mantissa of at most 2^53 over
// a power of ten up to 10^19, both exact Doubles: one division, correctly
// rounded, which is the value the whole rule gives. False, without a value,
// for any other text: the whole rule reads it.
inline bool lireNombreSimple(const char16_t* d, qsizetype i, qsizetype fin, double& valeur)
{
    const bool negatif = d[i] == u'-';
    if (negatif || d[i] == u'+')
        ++i;
    const qsizetype debut = i;
    qsizetype point = -1;
    std::uint64_t mantisse = 0;
    for (; i < fin; ++i) {
        const unsigned chiffre = unsigned(d[i]) - u'0';
        if (chiffre < 10)
            mantisse = mantisse * 10 + chiffre; // wraps past 19 digits: refused below
        else if (d[i] == u'.' && point < 0)
            point = i;
        else
            return false;
    }
    const qsizetype chiffres = fin - debut - (point < 0 ? 0 : 1);
    if (chiffres == 0 || chiffres > 19 || mantisse > (std::uint64_t(1) << 53))
        return false;
    const double v = point < 0 ? double(mantisse) : double(mantisse) / Puissances[fin - point - 1];
    // "-0" is 0, as in the whole rule.
    valeur = v == 0 ? 0.0 : (negatif ? -v : v);
    return true;
}

// A Single holds every plain number (at most 2^53, at least 10^-19 when not
// 0) as a finite value that is not 0: `simple` changes nothing there.
[[gnu::always_inline]] inline Nombre_Lu lireNombre(QStringView texte, bool simple)
{
    const char16_t* const d = texte.utf16();
    qsizetype i = 0;
    qsizetype fin = texte.size();
    while (i < fin && estBlanc(d[i]))
        ++i;
    while (fin > i && estBlanc(d[fin - 1]))
        --fin;
    if (i == fin)
        return {};
    Nombre_Lu r;
    if (lireNombreSimple(d, i, fin, r.valeur)) [[likely]] {
        r.etat = Nombre_Lu::Nombre;
        return r;
    }
    return lireNombreGeneral(d, i, fin, simple);
}

} // namespace

Nombre_Lu Lire_Nombre_Entier(QStringView texte) { return lireNombre(texte, false); }

Nombre_Lu Lire_Nombre_Simple(QStringView texte) { return lireNombre(texte, true); }

QString Extrait_Cite(QStringView texte)
{
    if (texte.size() <= ExtraitCiteMax)
        return texte.toString();
    // The start is cut between two characters, never inside a pair of
    // surrogates.
    qsizetype n = ExtraitCiteMax / 2;
    if (texte[n - 1].isHighSurrogate())
        --n;
    return Ressource::MyLoadResString(22750).arg(texte.left(n).toString(), QString::number(texte.size()));
}

QString Chemin_Cite(QStringView chemin)
{
    // Usual paths (no level longer than a quote) are given back whole.
    QString r;
    qsizetype debut = 0;
    for (;;) {
        const qsizetype barre = chemin.indexOf(QLatin1Char('/'), debut);
        const QStringView niveau = chemin.sliced(debut, (barre < 0 ? chemin.size() : barre) - debut);
        r += Extrait_Cite(niveau);
        if (barre < 0)
            break;
        r += QLatin1Char('/');
        debut = barre + 1;
    }
    return r;
}

QString Message_Nombre_Refuse(const Nombre_Lu& lu, const QString& fichier, int ligne, const QString& champ,
                              const QString& texte)
{
    const bool grand = lu.etat == Nombre_Lu::Hors_Limites;
    const QString t = Extrait_Cite(QStringView(texte).trimmed());
    // A database or a JSON member has no line to name: the field does.
    if (ligne <= 0)
        return Ressource::MyLoadResString(grand ? 21663 : 21662).arg(fichier, champ, t);
    return Ressource::MyLoadResString(grand ? 21651 : 21650).arg(fichier, QString::number(ligne), champ, t);
}

QString Message_Nombre_Arrondi(const QString& fichier, int ligne, const QString& champ, QStringView texte,
                               qint64 pris)
{
    const QString t = Extrait_Cite(texte.trimmed());
    const QString valeur = QString::number(pris);
    if (ligne <= 0)
        return Ressource::MyLoadResString(21850).arg(fichier, champ, t, valeur);
    return Ressource::MyLoadResString(21849).arg(fichier, QString::number(ligne), champ, t, valeur);
}

} // namespace Fonction

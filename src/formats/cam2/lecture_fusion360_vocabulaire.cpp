#include "formats/cam2/lecture_fusion360_vocabulaire.h"

#include "core/commun_xml.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "formats/cam2/conversion_pouce.h"
#include "formats/cam2/ligne_ascii.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/library.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace LECTURE_FUSION360 {

namespace {

struct TypeAutodesk {
    const char* nom;   // lower case
    int code;
    const char* motCle;
};

constexpr std::array<TypeAutodesk, 24> TypesAutodesk{{
    {"face mill", 22, "FACEMILL"},
    {"ball end mill", 1, "SPHERECUTTER"},
    {"flat end mill", 2, "ENDCUTTER"},
    {"bull nose end mill", 2, "ENDCUTTER"},
    {"drill", 7, "TWISTCUTTER"},
    {"spot drill", 6, "SPOTCUTTER"},
    {"center drill", 5, "CENTERCUTTER"},
    {"radius mill", 21, "COUNTERBORECUTTER"},
    {"counter sink", 21, "COUNTERBORECUTTER"},
    {"counter bore", 21, "COUNTERBORECUTTER"},
    {"chamfer mill", 8, "BURRCUTTER"},
    {"tap right hand", 9, "TAPCUTTER"},
    // A left-hand tap is a tap; its hand comes with its direction of turn.
    {"tap left hand", 9, "TAPCUTTER"},
    {"plasma cutter", 37, "LASERBEAM"},
    {"laser cutter", 37, "LASERBEAM"},
    {"waterjet", 37, "LASERBEAM"},
    {"probe", 16, "TOUCHPROBE"},
    {"form mill", 19, "FREEFORMCUTTER"},
    {"slot mill", 27, "TSLOTCUTTER"},
    {"dovetail mill", 29, "DOVETAILCUTTER"},
    {"tapered mill", 3, "CONECUTTER"},
    {"lollipop mill", 14, "SIDECUTTER"},
    {"thread mill", 4, "THREADCUTTER"},
    {"reamer", 10, "REAMERCUTTER"},
}};

// Codes 0 .. 9; "Spécial 1" .. "Spécial 10" follow as 10 .. 19.
const std::array<QString, 10> Arrosages{
    QStringLiteral("disabled"), QStringLiteral("tap"), QStringLiteral("thru"),
    QStringLiteral("Intérieur MicroLub"), QStringLiteral("air"), QStringLiteral("standard"),
    QStringLiteral("mist"), QStringLiteral("both"), QStringLiteral("flood"),
    QStringLiteral("Int+Ext MicroLub"),
};

const QChar Diametre(0x00D8);  // "Ø"

// A segment on top of a contour of points 1 .. nb (nb kept equal to the array).
void Ajoute_Segment(VBArray<ProfilPoint>& profil, int& nb, float hauteur, float rayonBas, float rayonHaut)
{
    auto ajouter = [&profil, &nb](float x, float y) {
        ProfilPoint p;
        p.X = x;
        p.Y = y;
        p.Kind = QStringLiteral("C");
        nb = profil.append(p);
    };
    if (profil.count() == 0) {
        ajouter(0, 0);
        ajouter(rayonBas, 0);
        ajouter(rayonHaut, hauteur);
        return;
    }
    if (profil[profil.count()].X != rayonBas)
        ajouter(rayonBas, profil[profil.count()].Y);
    ajouter(rayonHaut, profil[profil.count()].Y + hauteur);
}

} // namespace

namespace {

QStringView Sans_Blancs_Gauche(QStringView t)
{
    qsizetype i = 0;
    while (i < t.size() && t[i] == QLatin1Char(' '))
        ++i;
    return t.sliced(i);
}

QStringView Sans_Blancs_Droite(QStringView t)
{
    qsizetype n = t.size();
    while (n > 0 && t[n - 1] == QLatin1Char(' '))
        --n;
    return t.first(n);
}

// `texte` becomes `t` (a view of another text), into its own buffer when
// it is the only one holding it and large enough: the value of every line
// reuses it.
void Copier_Dans(QStringView t, QString& texte)
{
    if (!texte.isDetached() || texte.capacity() < t.size()) {
        texte = t.toString();
        return;
    }
    texte.resize(t.size());
    if (!t.isEmpty())
        std::memcpy(texte.data(), t.data(), size_t(t.size()) * sizeof(QChar));
}

// The key in upper case (double quotes removed unless `guillemets`), into
// its own buffer as above. Keys are ASCII but for a few names: those take
// Qt's upper case.
void Cle_Majuscules(QStringView t, QString& cle, bool guillemets = false)
{
    if (!cle.isDetached() || cle.capacity() < t.size()) {
        QString neuf;
        neuf.reserve(std::max<qsizetype>(t.size(), 32));
        cle = std::move(neuf);
    }
    cle.resize(t.size());
    char16_t* d = reinterpret_cast<char16_t*>(cle.data());
    qsizetype k = 0;
    bool autre = false;
    for (const QChar q : t) {
        char16_t c = q.unicode();
        if (c == u'"' && !guillemets)
            continue;
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - (u'a' - u'A'));
        else if (c >= 0x80)
            autre = true;
        d[k++] = c;
    }
    cle.truncate(k);
    if (autre)
        cle = cle.toUpper();
}

} // namespace

void Lire_Cle_Valeur(QStringView ligne, QString& cle, QString& valeur)
{
    const QStringView gauche = Sans_Blancs_Gauche(ligne);
    if (gauche.size() <= 2) {
        Cle_Majuscules(gauche, cle, true);
        return;
    }
    const qsizetype deuxPoints = gauche.indexOf(QLatin1Char(':'));
    Cle_Majuscules(deuxPoints < 0 ? gauche : gauche.first(deuxPoints), cle);
    QStringView v = Sans_Blancs_Droite(deuxPoints < 0 ? gauche : gauche.sliced(deuxPoints + 1));
    // The line's last character other than a blank is the value's.
    if (v.endsWith(QLatin1Char(',')))
        v.chop(1);
    Copier_Dans(Sans_Blancs_Gauche(v), valeur);
}

QString Lire_Cle_Valeur(const QString& ligne, QString& valeur)
{
    QString cle;
    Lire_Cle_Valeur(QStringView(ligne), cle, valeur);
    return cle;
}

namespace {

QStringView Sans_Delimiteurs(QStringView v)
{
    if (v.size() > 1 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
        v = v.sliced(1, v.size() - 2);
    if (v.size() > 1 && v.startsWith(QLatin1Char('{')) && v.endsWith(QLatin1Char('}')))
        v = v.sliced(1, v.size() - 2);
    return v;
}

} // namespace

QString Enleve_Delimiteurs(const QString& valeur)
{
    const QStringView v = Sans_Delimiteurs(valeur);
    return v.size() == valeur.size() ? valeur : v.toString();
}

void Enleve_Delimiteurs(QStringView valeur, QString& v)
{
    Copier_Dans(Sans_Delimiteurs(valeur), v);
}

QString Remplace_Guillemets(const QString& texte)
{
    QString t = texte;
    t.replace(QLatin1Char('\''), QLatin1Char('`'));
    t.replace(QLatin1Char('"'), QLatin1Char('`'));
    return t;
}

QString Unite_Fusion(const QString& unite)
{
    if (unite == QLatin1String("millimeters"))
        return QStringLiteral("MM");
    if (unite == QLatin1String("inches"))
        return QStringLiteral("IN");
    ModuleGeneral::Message_Statut(QStringLiteral("Erreur unité Fusion360 inconnue =") + unite);
    return QStringLiteral("MM");
}

void Type_Outil_Autodesk(const QString& type, int& code, QString& motCle)
{
    const QString t = type.toLower();
    for (const TypeAutodesk& a : TypesAutodesk) {
        if (t == QLatin1String(a.nom)) {
            code = a.code;
            motCle = QLatin1String(a.motCle);
            return;
        }
    }
    ModuleGeneral::Message_Statut(QStringLiteral("Type Outil inconnu lecture fichier Autodesk :") + type);
}

int Code_Arrosage(const QString& arrosage)
{
    for (int i = 0; i < int(Arrosages.size()); ++i)
        if (arrosage == Arrosages[i])
            return i;
    for (int n = 1; n <= 10; ++n)
        if (arrosage == QStringLiteral("Spécial ") + QString::number(n))
            return 9 + n;
    return 0;
}

QString Diametre_En_Pouces(float diametre)
{
    const double pouces = double(diametre) / PouceMm;
    // The diameter in 64ths of an inch, when it is one (to far less than
    // the single precision the length is held in).
    const double soixanteQuatriemes = pouces * 64;
    const double entier = std::round(soixanteQuatriemes);
    if (pouces > 0 && std::abs(soixanteQuatriemes - entier) < 1e-3) {
        long long n = std::llround(entier);
        long long d = 64;
        while (n % 2 == 0 && d > 1) {
            n /= 2;
            d /= 2;
        }
        const long long entiers = n / d;
        const long long reste = n % d;
        if (reste == 0)
            return QString::number(entiers);
        const QString fraction = QString::number(reste) + QLatin1Char('/') + QString::number(d);
        return entiers == 0 ? fraction : QString::number(entiers) + QLatin1Char('-') + fraction;
    }
    // Any other diameter in decimal inches, to the ten-thousandth a shop
    // reads them to.
    return vb::CStr(float(std::round(pouces * 10000) / 10000));
}

QString Nom_Par_Defaut(const QString& nom, const QString& motCle, float diametre, const QString& unite)
{
    if (!nom.isEmpty())
        return nom;
    // The diameter the tool has, in the unit the element is shown in.
    const QString d = unite == QLatin1String("IN") ? Diametre_En_Pouces(diametre) : vb::CStr(diametre);
    return QString(Diametre) + d + QLatin1Char(' ') + motCle.toLower();
}

void Nomme_Elements_Assemblage(int assemblage)
{
    ToolListe& lib = Librairie();
    if (!lib.Tools.valid(assemblage))
        return;
    const Tool& t = lib.Tools[assemblage];
    if (lib.Cutters.valid(t.CutterIndex) && lib.Cutters[t.CutterIndex].Ident.isEmpty())
        lib.Cutters[t.CutterIndex].Ident = QStringLiteral("Tool_") + t.Ident;
    for (int k = 1; k <= t.HolderList.count(); ++k) {
        const int h = t.HolderList[k];
        if (lib.Holders.valid(h) && lib.Holders[h].Ident.isEmpty())
            lib.Holders[h].Ident = QStringLiteral("Comp_") + QString::number(k) + QLatin1Char('_') + t.Ident;
    }
}

bool Point_Profil_Segment(const QString& texte, ProfilPoint& p, Fonction::Nombre_Lu& lu, QString& refuse)
{
    p = ProfilPoint();
    QString genre;
    if (texte.contains(QLatin1String("end")))
        genre = QStringLiteral("C");
    else if (texte.contains(QLatin1String("center")))
        genre = QStringLiteral("M");
    else
        return true;
    // The coordinates: the numbers before and after the list's first comma,
    // up to its end or its next comma. Each read whole; an empty one is 0.
    QString liste = Fonction::Texte_Apres_Premier(texte, QStringLiteral("["));
    const qsizetype fin = liste.indexOf(QLatin1Char(']'));
    if (fin >= 0)
        liste.truncate(fin);
    const qsizetype virgule = liste.indexOf(QLatin1Char(','));
    const QString x = (virgule < 0 ? liste : liste.left(virgule)).trimmed();
    QString y;
    if (virgule >= 0) {
        y = liste.mid(virgule + 1);
        const qsizetype suite = y.indexOf(QLatin1Char(','));
        if (suite >= 0)
            y.truncate(suite);
        y = y.trimmed();
    }
    float valeurs[2] = {0, 0};
    const QString* textes[2] = {&x, &y};
    for (int i = 0; i < 2; ++i) {
        const Fonction::Nombre_Lu n = Fonction::Lire_Nombre_Simple(*textes[i]);
        if (n.ok()) {
            valeurs[i] = float(n.valeur);
        } else if (n.etat != Fonction::Nombre_Lu::Vide) {
            lu = n;
            refuse = *textes[i];
            return false;
        }
    }
    p.X = valeurs[0];
    p.Y = valeurs[1];
    p.Kind = genre;
    return true;
}

ProfilPoint Point_Profil_Segment(const QString& texte)
{
    ProfilPoint p;
    Fonction::Nombre_Lu lu;
    QString refuse;
    Point_Profil_Segment(texte, p, lu, refuse);
    return p;
}

void Ajoute_Segment_Outil(float hauteur, float rayonBas, float rayonHaut)
{
    ToolListe& lib = Librairie();
    if (lib.Cutters.count() == 0)
        return;
    Cutter& c = lib.Cutters[lib.Cutters.count()];
    Ajoute_Segment(c.Profil, c.NbProfil, hauteur, rayonBas, rayonHaut);
}

void Ajoute_Segment_Composant(float hauteur, float rayonBas, float rayonHaut)
{
    ToolListe& lib = Librairie();
    if (lib.Holders.count() == 0)
        return;
    Holder& h = lib.Holders[lib.Holders.count()];
    Ajoute_Segment(h.Profil, h.NbProfil, hauteur, rayonBas, rayonHaut);
}

Point3D Lire_Point3D(const QString& texte)
{
    QString t = texte;
    const qsizetype fin = t.lastIndexOf(QLatin1Char(')'));
    if (fin >= 0)
        t.truncate(fin);
    const qsizetype debut = t.indexOf(QLatin1Char('('));
    if (debut >= 0)
        t = t.mid(debut + 1);
    const QStringList parts = t.split(QLatin1Char(','));
    Point3D p;
    p.X = parts.size() > 0 ? vb::Val(parts[0]) : 0.0;
    p.Y = parts.size() > 1 ? vb::Val(parts[1]) : 0.0;
    p.Z = parts.size() > 2 ? vb::Val(parts[2]) : 0.0;
    return p;
}

} // namespace LECTURE_FUSION360

namespace LECTURE_FUSION360 {

namespace {

bool Controle(char16_t u) { return u < 0x20 || char16_t(u - 0x7F) <= 0x9F - 0x7F; }

bool Controle(QChar c) { return Controle(c.unicode()); }

} // namespace

QString Sans_Controle(const QString& texte)
{
    // Most texts hold none: one look, without a copy.
    const auto* d = reinterpret_cast<const char16_t*>(texte.constData());
    const qsizetype n = texte.size();
    qsizetype i = 0;
    while (i < n && !Controle(d[i]))
        ++i;
    if (i == n)
        return texte;
    QString r = texte;
    for (QChar& c : r)
        if (Controle(c))
            c = QLatin1Char(' ');
    return r;
}

void Ligne_JSON(QByteArrayView brute, QString& ligne)
{
    // Blanks and tabs lead, blanks, tabs and line ends trail: each becomes a
    // blank, and blanks at both ends go, so they are cut before anything is
    // decoded. A line of printable ASCII between them is then the line.
    if (Ligne_Ascii::Lire(AA_Module_Conversion::Bornes_Ligne_Cp1252(brute), ligne))
        return;
    ligne = Sans_Controle(QString::fromUtf8(brute));
    AA_Module_Conversion::Nettoie_Ligne(ligne, 0);
}

QString Decode_Chaine_JSON(const QString& texte)
{
    if (!texte.contains(QLatin1Char('\\')))
        return Sans_Controle(texte);
    QString r;
    r.reserve(texte.size());
    const qsizetype n = texte.size();
    const auto hexa = [&](qsizetype i, char16_t& code) {
        if (i + 4 > n)
            return false;
        bool ok = false;
        code = char16_t(texte.mid(i, 4).toUShort(&ok, 16));
        return ok;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texte[i];
        if (c != QLatin1Char('\\') || i + 1 >= n) {
            r += c;
            continue;
        }
        const QChar e = texte[++i];
        switch (e.unicode()) {
        case u'"':
        case u'\\':
        case u'/':
            r += e;
            break;
        case u'n':
        case u'r':
        case u't':
        case u'b':
        case u'f':
            r += QLatin1Char(' ');
            break;
        case u'u': {
            char16_t code = 0;
            if (!hexa(i + 1, code)) {
                r += QLatin1Char('\\');
                r += e;
                break;
            }
            i += 4;
            // "\u0000" and the other controls: no library line may hold one.
            r += Controle(QChar(code)) ? QChar(QLatin1Char(' ')) : QChar(code);
            break;
        }
        default:
            // Not an escape of JSON: kept as written.
            r += QLatin1Char('\\');
            r += e;
        }
    }
    // A lone half of a surrogate pair cannot be written: replaced.
    for (qsizetype i = 0; i < r.size(); ++i) {
        if (r[i].isHighSurrogate() && i + 1 < r.size() && r[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (r[i].isSurrogate())
            r[i] = QChar(QChar::ReplacementCharacter);
    }
    return Sans_Controle(r);
}

namespace {

bool Blanc_Json(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

} // namespace

namespace {

// The walk over every byte that tells the layout exactly, from byte `i`,
// which starts a line outside any string.
bool Disposition_Exacte(const QByteArray& json, qsizetype i)
{
    const qsizetype n = json.size();
    bool chaine = false, echappe = false;
    bool finDeLigne = false; // after "{", "[" or ",": only a line break may follow
    bool debutDeLigne = true;
    char avant = 0;
    for (; i < n; ++i) {
        const char c = json[i];
        if (chaine) {
            if (echappe)
                echappe = false;
            else if (c == '\\')
                echappe = true;
            else if (c == '"')
                chaine = false;
            continue;
        }
        if (c == '\r' || c == '\n') {
            finDeLigne = false;
            debutDeLigne = true;
            continue;
        }
        if (Blanc_Json(c))
            continue;
        const bool fermeTout = (c == '}' && avant == '{') || (c == ']' && avant == '[');
        // An empty object or list closed on a later line is one value the
        // line reader must see whole ("[]"): the text is laid out first.
        if (fermeTout && debutDeLigne)
            return false;
        if (finDeLigne && !fermeTout)
            return false;
        if ((c == '}' || c == ']') && !debutDeLigne && !fermeTout)
            return false;
        finDeLigne = c == '{' || c == '[' || c == ',';
        if (fermeTout)
            finDeLigne = false;
        if (c == '"')
            chaine = true;
        debutDeLigne = false;
        avant = c;
    }
    return true;
}

const char* Cherche(const char* de, const char* a, char c)
{
    return de < a ? static_cast<const char*>(std::memchr(de, c, size_t(a - de))) : nullptr;
}

// The marks of the JSON syntax that a value without quotes never holds.
constexpr std::array<bool, 256> MarquesJson = [] {
    std::array<bool, 256> t{};
    for (const unsigned char c : {'"', '{', '}', '[', ']', ',', ':'})
        t[c] = true;
    return t;
}();

// A value without quotes (a number, true, null, or a text that is no JSON)
// holding no mark of the JSON syntax.
bool Valeur_Nue(const char* d, const char* f)
{
    for (; d < f; ++d)
        if (MarquesJson[static_cast<unsigned char>(*d)])
            return false;
    return true;
}

// "{" "[" "{}" "[]" with an optional "," after the pair: a member or a value
// that opens its object or list, or holds an empty one.
bool Ouvre(const char* d, const char* f)
{
    const auto n = f - d;
    if (n == 1)
        return *d == '{' || *d == '[';
    const bool paire = n >= 2 && ((d[0] == '{' && d[1] == '}') || (d[0] == '[' && d[1] == ']'));
    return paire && (n == 2 || (n == 3 && d[2] == ','));
}

// "}" "]" "}," "],": the end of an object or a list.
bool Ferme(const char* d, const char* f)
{
    const auto n = f - d;
    return (n == 1 || (n == 2 && d[1] == ',')) && (*d == '}' || *d == ']');
}

// A string from `d` (its opening quote) to `f` (just after its closing
// quote) with no quote inside it and a closing quote that no backslash
// escapes: no member can hide in it.
bool Chaine_Simple(const char* d, const char* f)
{
    return f - d >= 2 && f[-1] == '"' && f[-2] != '\\' && !Cherche(d + 1, f - 1, '"');
}

// Whether a line, blanks around it cut, plainly stands one member or one
// value as the line reader takes it: "{", "},", "key": value, "key": {, a
// value of a list. Strings are skipped with memchr. A line of any other form
// (an escaped quote, two members) is left to the exact walk.
bool Ligne_Evidente(const char* d, const char* f)
{
    if (d == f)
        return true;
    switch (*d) {
    case '{':
    case '[':
        return Ouvre(d, f);
    case '}':
    case ']':
        return Ferme(d, f);
    case '"':
        break;
    default:
        return Valeur_Nue(d, f[-1] == ',' ? f - 1 : f);
    }
    // The key (or a string of a list): its closing quote, not escaped.
    const char* q = Cherche(d + 1, f, '"');
    if (!q || q[-1] == '\\')
        return false;
    const char* p = q + 1;
    if (p < f && *p == ':')
        ++p;
    else if (p == f || (p + 1 == f && *p == ','))
        return true;  // a string of a list
    else {
        while (p < f && Blanc_Json(*p))
            ++p;
        if (p == f || *p != ':')
            return false;
        ++p;
    }
    while (p < f && Blanc_Json(*p))
        ++p;
    if (p == f)
        return false;
    const char* g = f[-1] == ',' ? f - 1 : f;
    if (*p == '{' || *p == '[')
        return f - p == 1 || Ouvre(p, f);
    if (p == g)
        return false;
    if (*p == '"')
        return Chaine_Simple(p, g);
    return Valeur_Nue(p, g);
}

bool Blanc_En_Tete(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The bounds of the line that starts at `d`: its end `finLigne` (its "\n",
// or the text's end) and `a`, its first byte other than a blank, a tab or a
// CR (`finLigne` for a blank line). Sixteen bytes at a time, reading nothing
// past `fin`; the plain loops take the tail, and builds without SSE2.
void Bornes_Ligne(const char* d, const char* fin, const char*& a, const char*& finLigne)
{
    const char* p = d;
    a = nullptr;
#if defined(__SSE2__)
    const __m128i nl = _mm_set1_epi8('\n');
    const __m128i blanc = _mm_set1_epi8(' ');
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; p + 16 <= fin; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (!a) {
            // The line end counts among the other bytes: a blank line's
            // content starts at its end.
            const __m128i blancs = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, blanc), _mm_cmpeq_epi8(v, tab)),
                                                _mm_cmpeq_epi8(v, cr));
            const unsigned autres = ~unsigned(_mm_movemask_epi8(blancs)) & 0xFFFFu;
            if (autres)
                a = p + std::countr_zero(autres);
        }
        const unsigned fins = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, nl)));
        if (fins) {
            finLigne = p + std::countr_zero(fins);
            return;
        }
    }
#endif
    if (!a) {
        while (p < fin && Blanc_En_Tete(*p))
            ++p;
        a = p;
    }
    finLigne = Cherche(p, fin, '\n');
    if (!finLigne)
        finLigne = fin;
}

} // namespace

bool Disposition_Une_Valeur_Par_Ligne(const QByteArray& json)
{
    qsizetype i = 0;
    const qsizetype n = json.size();
    if (json.startsWith("\xEF\xBB\xBF"))
        i = 3;
    // The opening line of the 2016 to 2018 exports.
    for (const char* entete : {"{ \"data\": [", "{ \"data\":["}) {
        const QByteArrayView e(entete);
        if (QByteArrayView(json).sliced(i).startsWith(e)) {
            qsizetype j = i + e.size();
            while (j < n && (json[j] == ' ' || json[j] == '\t'))
                ++j;
            if (j >= n || json[j] == '\r' || json[j] == '\n')
                i = j;
            break;
        }
    }
    // Line by line, each line's bounds found sixteen bytes at a time; the
    // first line of another form sends the rest of the file to the exact walk.
    const char* const debut = json.constData();
    const char* const fin = debut + n;
    const char* d = debut + i;
    bool ouvre = false; // the line before ends opening an object or a list
    while (d < fin) {
        const char* a = nullptr;
        const char* finLigne = nullptr;
        Bornes_Ligne(d, fin, a, finLigne);
        const char* b = finLigne;
        while (b > a && Blanc_Json(b[-1]))
            --b;
        if (!Ligne_Evidente(a, b))
            return Disposition_Exacte(json, d - debut);
        // An empty object or list over two lines or more ("profile": [
        // then "],", as Fusion writes it): laid out as "[]".
        if (a < b) {
            if (ouvre && (*a == '}' || *a == ']'))
                return false;
            ouvre = b[-1] == '{' || b[-1] == '[';
        }
        d = finLigne + 1;
    }
    return true;
}

namespace {

// The bytes a string's walk stops at: its end, an escape, a line end.
constexpr std::array<bool, 256> ArretsChaine = [] {
    std::array<bool, 256> t{};
    for (const unsigned char c : {'"', '\\', '\r', '\n'})
        t[c] = true;
    return t;
}();

} // namespace

QByteArray Une_Valeur_Par_Ligne(const QByteArray& json, std::vector<int>* lignes, bool* tropProfond)
{
    if (tropProfond)
        *tropProfond = false;
    // Written byte by byte into a buffer whose appends are inline.
    std::string r;
    r.reserve(size_t(json.size()) * 2);
    int profondeur = 0;
    // Whether each open container is an object (else a list).
    std::vector<bool> objets;
    // The file's line being walked, and where each line of the layout starts.
    int ligneSource = 1;
    if (lignes) {
        lignes->clear();
        lignes->push_back(0);
    }
    const auto marquer = [&] {
        if (lignes && lignes->back() == 0)
            lignes->back() = ligneSource;
    };
    const auto ligne = [&] {
        r += '\n';
        if (profondeur > 0)
            r.append(2 * size_t(profondeur), ' ');
        if (lignes)
            lignes->push_back(0);
    };
    const qsizetype n = json.size();
    const char* const d = json.constData();
    const auto compter = [&](qsizetype j) {
        if (d[j] == '\n' || (d[j] == '\r' && (j + 1 >= n || d[j + 1] != '\n')))
            ++ligneSource;
    };
    qsizetype i = json.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const auto prochain = [&](qsizetype j) {
        while (j < n && Blanc_Json(d[j])) {
            compter(j);
            ++j;
        }
        return j;
    };
    for (; i < n; ++i) {
        const char c = d[i];
        if (Blanc_Json(c)) {
            compter(i);
            continue;
        }
        marquer();
        if (c == '"') {
            const qsizetype debut = i;
            // An escaped character is passed over (and not counted).
            for (++i; i < n; ++i) {
                const char e = d[i];
                if (!ArretsChaine[static_cast<unsigned char>(e)])
                    continue;
                if (e == '"')
                    break;
                compter(i);
                if (e == '\\')
                    ++i;
            }
            r.append(d + debut, size_t(std::min(i + 1, n) - debut));
            continue;
        }
        if (c == '{' || c == '[') {
            const qsizetype j = prochain(i + 1);
            r += c;
            if (j < n && (d[j] == '}' || d[j] == ']')) {
                r += d[j];
                i = j;
                continue;
            }
            if (++profondeur > ProfondeurMax) {
                if (tropProfond)
                    *tropProfond = true;
                if (lignes)
                    lignes->clear();
                return {};
            }
            objets.push_back(c == '{');
            ligne();
            i = j - 1;
            continue;
        }
        if (c == '}' || c == ']') {
            --profondeur;
            if (!objets.empty())
                objets.pop_back();
            ligne();
            marquer();
            r += c;
            continue;
        }
        if (c == ',') {
            r += c;
            // In an object a comma leads to the next member's name or to
            // the object's end: one followed by anything else belongs to the
            // value before it (a decimal comma typed by hand, "12,5"), which
            // stays whole on its line to be named there.
            qsizetype j = i + 1;
            while (j < n && Blanc_Json(d[j]))
                ++j;
            if (!objets.empty() && objets.back() && j < n && d[j] != '"' && d[j] != '}')
                continue;
            ligne();
            continue;
        }
        if (c == ':') {
            r += ": ";
            continue;
        }
        r += c;
    }
    r += '\n';
    if (lignes) {
        int avant = 1;
        for (int& l : *lignes) {
            if (l == 0)
                l = avant;
            avant = l;
        }
    }
    return QByteArray(r.data(), qsizetype(r.size()));
}

bool Forme_Conique(Cutter& c, const QString& forme, bool rayonDonne)
{
    constexpr double Pi = 3.14159265358979323846;
    const auto demiAngle = [&c] { return std::tan(double(c.PointAng) / 2 * Pi / 180); };
    if (forme == QLatin1String("tapered_ball")) {
        // The tip radius the file gives tells apart products of one diameter.
        if (!rayonDonne)
            c.CornerRad = c.Diameter / 2;
        if (c.PointAng > 0) {
            c.NumType = 26;
            c.Type = QStringLiteral("CONICBULLNOSECUTTER");
            c.Diameter = float(2 * demiAngle() * (c.CutEdgeLen - c.CornerRad) + 2 * c.CornerRad);
        } else {
            c.NumType = 1;
            c.Type = QStringLiteral("SPHERECUTTER");
        }
        return true;
    }
    if (forme == QLatin1String("tapered_bull_nose")) {
        // Without a radius, the corners are what the tip diameter leaves of
        // the cutting diameter; a file that gives no tip diameter either
        // gives no radius (0), not half the diameter.
        if (!rayonDonne)
            c.CornerRad = c.PointDiam > 0 ? (c.Diameter - c.PointDiam) / 2 : 0.0f;
        if (c.PointAng > 0) {
            c.NumType = 26;
            c.Type = QStringLiteral("CONICBULLNOSECUTTER");
            c.PointDiam = c.Diameter;
            c.Diameter = float(2 * demiAngle() * (c.CutEdgeLen - c.CornerRad) + c.PointDiam);
        } else {
            c.NumType = 2;
            c.Type = QStringLiteral("ENDCUTTER");
        }
        return true;
    }
    return false;
}

void Angle_Cone_Autodesk(Cutter& outil, float angle)
{
    // Drill 7, centre drill 5, spot drill 6, and the countersink among the
    // counterbore cutters (21): the only one of them with an angle.
    const int t = outil.NumType;
    const bool entier = t == 5 || t == 6 || t == 7 || t == 21 || angle >= 90.0f;
    if (entier) {
        if (outil.PointAng == 0)
            outil.PointAng = angle;
        // A centre drill's taper is its countersink; its tip angle, when
        // given, its pilot's point.
        if (t == 5)
            outil.ChamferAng = angle;
        return;
    }
    outil.ChamferAng = angle;
    if (outil.PointAng == 0)
        outil.PointAng = 2 * angle;
}

void Termine_Entree(int assemblage)
{
    ToolListe& lib = Librairie();
    if (!lib.Tools.valid(assemblage))
        return;
    const auto retirer = [&lib, assemblage] {
        lib.Tools.removeAt(assemblage);
        lib.syncCounts();
    };
    Tool* t = &lib.Tools[assemblage];
    Cutter* c = lib.Cutters.valid(t->CutterIndex) ? &lib.Cutters[t->CutterIndex] : nullptr;
    const Cutter& lu = c ? *c : lib.Cutters.get(0);
    t->Ident = Nom_Par_Defaut(t->Ident, lu.Type, lu.Diameter, lu.Unit);
    t->NumType = lu.NumType;
    if (c) {
        if (c->Ident.isEmpty())
            c->Ident = t->Ident;
        if (c->UseableLen == 0)
            c->UseableLen = c->CutEdgeLen;
    }
    const float longueurPorteOutil = t->NbHolder > 0 && t->HolderList.count() > 0
                                         ? lib.Holders.get(t->HolderList[1]).Length
                                         : 0.0f;
    if (t->Length == 0)
        t->Length = lu.Length + longueurPorteOutil;
    // The length the cutter can work to: its shoulder where the file gives
    // one, else its cutting edge.
    if (t->UseableLen == 0)
        t->UseableLen = lu.UseableLen != 0 ? lu.UseableLen : lu.CutEdgeLen;
    if (t->LengthToolHolder == 0)
        t->LengthToolHolder = longueurPorteOutil;
    if (t->LengthOutPut == 0)
        t->LengthOutPut = lu.Length;
    if (c && t->NumType == 21) {
        c->Pilote = 1;
        c->DrillDiam = c->PointDiam + 2 * c->CornerRad;
        if (c->Diameter < c->ShankDiam)
            c->Diameter = c->ShankDiam;
        c->CutEdgeLen -= c->CornerRad;
    } else if (c && t->NumType == 29) {
        c->Diameter += 2 * c->CornerRad;
    }

    const bool aComposant = t->NbHolder > 0;
    if (c && !aComposant) {
        // A cutter without holder: a stand-alone cutter with the presets and
        // the number the post-processor gives it.
        if (t->Length > 0)
            c->SettingLen = c->Length = t->Length;
        if (t->NbCutPara > 0) {
            c->Param = t->Param;
            c->NbCutPara = t->NbCutPara;
        }
        c->AssemblyOnly = 0;
        c->Ident = t->Ident;
        c->Remark = t->Remark;
        c->UID = t->UID;
        c->Number = t->Number;
        const int index = t->CutterIndex;
        lib.Tool_Ind.append(index);
        lib.syncCounts();
        retirer();
        lib.Sel_Tool = index;
        lib.Sel_Assm = lib.Sel_Comp = 0;
    } else if (c) {
        if (t->SettingLen == 0)
            t->SettingLen = t->Length;
        lib.Sel_Assm = assemblage;
    } else if (aComposant) {
        if (lib.Comp_Ind.count() > 0)
            lib.Sel_Comp = lib.Comp_Ind.last();
    } else {
        retirer();
    }
}

void Signale_Types_Inconnus(const QString& chemin, int nombre, const QStringList& types)
{
    if (nombre <= 0)
        return;
    const QString m =
        Ressource::MyLoadResString(21601).arg(chemin, QString::number(nombre), types.join(QStringLiteral(", ")));
    ModuleGeneral::Message_Statut(m);
    ui::msgBox(m, ui::Buttons::Ok, ui::Icon::Exclamation);
}

} // namespace LECTURE_FUSION360

#include "libfiles/lecture_xml_librairie.h"

#include "core/commun_xml.h"
#include "core/cp1252.h"
#include "core/fonction_texte.h"
#include "core/lecture_xml.h"
#include "core/modulegeneral.h"
#include "core/parallele.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "core/vb_octets.h"
#include "cutting/gestion_conditions_usinage.h"
#include "libfiles/lecture_xml_librairie_interne.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"
#include "model/modulefolder.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>
#include <QVarLengthArray>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <cstring>
#include <new>

namespace LECTURE_XML {

using namespace detail;

// ---- Services ------------------------------------------------------------------------

namespace {

Services_Lecture servicesParDefaut()
{
    Services_Lecture s;
    // The turning meshes are built by the tool geometry, which installs its
    // builder; without it a turning cutter is read without meshes.
    // The library's own values are kept as stored: only what a set lacks
    // is worked out (a library opened and saved again keeps its feeds).
    s.Completer_Conditions_Coupe = [](ToolListe& lib) {
        Gestion_Conditions_usinage::Completer_Conditions_Librairie(lib, true);
    };
    return s;
}

} // namespace

Services_Lecture& Services()
{
    static Services_Lecture s = servicesParDefaut();
    return s;
}

void Services_Par_Defaut() { Services() = servicesParDefaut(); }

Lecture_En_Parties& En_Parties()
{
    static Lecture_En_Parties reglage;
    return reglage;
}

// ---- Value readers ---------------------------------------------------------------------

namespace {

[[noreturn]] void partieManquante() { vb::Raise(vb::SubscriptOutOfRange); }

double nombreDe(QStringView partie) { return vb::Val(partie); }
double nombreDe(QByteArrayView partie) { return vb::Val_Octets(partie); }

float simpleDe(double v) { return vb::CSng(v); }

QString sansBlancs(QStringView t) { return t.trimmed().toString(); }
// Decoded as the line's text is (tabs as blanks), then trimmed as text:
// Windows-1252 has blanks beyond ASCII (0xA0).
QString texteDe(QByteArrayView t)
{
    QString s;
    AA_Module_Conversion::Decode_Ligne_Cp1252(t, s);
    return s;
}
QString sansBlancs(QByteArrayView t) { return texteDe(t).trimmed(); }

// The kind or mark token of a point: "NC" and "NM" are taken from the
// program's own texts (no copy of the line's), anything else from the line.
QString jeton(QStringView t)
{
    t = t.trimmed();
    if (t == u"NC")
        return QStringLiteral("NC");
    if (t == u"NM")
        return QStringLiteral("NM");
    return t.toString();
}

QString jeton(QByteArrayView t)
{
    // ASCII blanks are blanks in the decoded text too; any other token is
    // decoded and trimmed as text.
    const QByteArrayView b = t.trimmed();
    if (b == "NC")
        return QStringLiteral("NC");
    if (b == "NM")
        return QStringLiteral("NM");
    return jeton(QStringView(texteDe(t)));
}

// The comma-separated parts of a value, as views of it (no copies, and no
// allocation up to 24 parts). Vue is a view of the decoded text, or of a
// Windows-1252 line's bytes when it holds no entity (one byte a character,
// the separators and digits the same).
template <class Vue>
QVarLengthArray<Vue, 24> parties(Vue texte)
{
    QVarLengthArray<Vue, 24> p;
    const auto* d = texte.data();
    qsizetype debut = 0;
    for (qsizetype i = 0; i < texte.size(); ++i)
        if (d[i] == ',') {
            p.append(Vue(d + debut, i - debut));
            debut = i + 1;
        }
    p.append(Vue(d + debut, texte.size() - debut));
    return p;
}

template <class Vue>
VBArray<float> listeReels(Vue texte)
{
    VBArray<float> liste;
    if (texte.isEmpty())
        return liste;
    const auto p = parties(texte);
    liste.resize(int(p.size()));
    for (int i = 0; i < p.size(); ++i)
        liste[i + 1] = simpleDe(nombreDe(p[i]));
    return liste;
}

template <class Vue>
ProfilPoint pointLigne(Vue texte, double facteur)
{
    const auto p = parties(texte);
    if (p.size() < 2)
        partieManquante();
    ProfilPoint pt;
    pt.X = simpleDe(nombreDe(p[0]) * facteur);
    pt.Y = simpleDe(nombreDe(p[1]) * facteur);
    pt.Kind = QStringLiteral("C");
    if (p.size() >= 3) {
        const QString t = jeton(p[2]);
        if (t == QLatin1String("NC"))
            pt.Kind = t;
        else
            pt.Mark = t;
    }
    return pt;
}

template <class Vue>
ProfilPoint pointArc(Vue texte, double facteur, ProfilPoint& centre)
{
    const auto p = parties(texte);
    if (p.size() < 4)
        partieManquante();
    ProfilPoint fin;
    fin.X = simpleDe(nombreDe(p[0]) * facteur);
    fin.Y = simpleDe(nombreDe(p[1]) * facteur);
    fin.Kind = QStringLiteral("C");
    ProfilPoint c;
    c.X = simpleDe(nombreDe(p[2]) * facteur);
    c.Y = simpleDe(nombreDe(p[3]) * facteur);
    c.Kind = QStringLiteral("M");
    if (p.size() >= 5) {
        const QString t = jeton(p[4]);
        if (t == QLatin1String("NM")) {
            c.Kind = t;
            fin.Kind = QStringLiteral("NC");
        } else {
            // The token is the centre's mark. The end point keeps its kind
            // "C": giving it the mark as kind would turn it into an arc centre.
            c.Mark = t;
        }
    }
    if (p.size() == 6)
        c.ArcDir = sansBlancs(p[5]);
    centre = c;
    return fin;
}

} // namespace

void Lire_Deux_Reels(const QString& texte, double facteur, double& a, double& b)
{
    const auto p = parties(QStringView(texte));
    if (p.size() < 2)
        partieManquante();
    const double x = nombreDe(p[0]) * facteur;
    const double y = nombreDe(p[1]) * facteur;
    a = x;
    b = y;
}

VBArray<float> Lire_Liste_Reels(const QString& texte) { return listeReels(QStringView(texte)); }
VBArray<float> Lire_Liste_Reels(QByteArrayView octets) { return listeReels(octets); }

Point3D Lire_Point3D(const QString& texte, double facteur)
{
    const auto p = parties(QStringView(texte));
    if (p.size() < 3)
        partieManquante();
    return Point3D{nombreDe(p[0]) * facteur, nombreDe(p[1]) * facteur, nombreDe(p[2]) * facteur};
}

namespace {

template <class Vue>
void cutRef(Vue ligne, std::array<float, 21>& cutRef)
{
    const qsizetype debut = ligne.indexOf('>');
    Vue brut;
    if (debut >= 0) {
        const qsizetype fin = ligne.indexOf('<', debut + 1);
        brut = fin < 0 ? ligne.sliced(debut + 1) : ligne.sliced(debut + 1, fin - debut - 1);
    }
    const auto p = parties(brut);
    if (p.size() > int(cutRef.size()) - 1)
        vb::Raise(vb::SubscriptOutOfRange);
    std::array<float, 21> valeurs = cutRef;
    for (int i = 0; i < p.size(); ++i)
        valeurs[size_t(i) + 1] = simpleDe(nombreDe(p[i]));
    cutRef = valeurs;
}

} // namespace

void Lire_CutRef(const QString& ligne, std::array<float, 21>& valeurs) { cutRef(QStringView(ligne), valeurs); }
void Lire_CutRef(QByteArrayView ligne, std::array<float, 21>& valeurs) { cutRef(ligne, valeurs); }

ProfilPoint Lire_Point_Ligne(const QString& texte, double facteur) { return pointLigne(QStringView(texte), facteur); }
ProfilPoint Lire_Point_Ligne(QByteArrayView octets, double facteur) { return pointLigne(octets, facteur); }

ProfilPoint Lire_Point_Arc(const QString& texte, double facteur, ProfilPoint& centre)
{
    return pointArc(QStringView(texte), facteur, centre);
}
ProfilPoint Lire_Point_Arc(QByteArrayView octets, double facteur, ProfilPoint& centre)
{
    return pointArc(octets, facteur, centre);
}

ProfilPoint Lire_Point_Contour(const QString& texte, double facteur)
{
    const auto p = parties(QStringView(texte));
    if (p.size() < 3)
        partieManquante();
    ProfilPoint pt;
    pt.Kind = sansBlancs(p[0]);
    pt.X = simpleDe(nombreDe(p[1]) * facteur);
    pt.Y = simpleDe(nombreDe(p[2]) * facteur);
    if (p.size() >= 4) {
        const QString t = jeton(p[3]);
        if (t == QLatin1String("NC"))
            pt.Kind = t;
        else
            pt.Mark = t;
    }
    if (p.size() == 5)
        pt.ArcDir = sansBlancs(p[4]);
    return pt;
}

namespace {

// Up to `max` (at least `min`) ASCII digits from i; their value, or -1.
int chiffresAscii(QStringView t, qsizetype& i, int min, int max)
{
    int v = 0;
    int n = 0;
    while (i < t.size() && n < max && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9')) {
        v = v * 10 + (t[i].unicode() - '0');
        ++i;
        ++n;
    }
    return n >= min ? v : -1;
}

// One of the three forms of a date or time word: digit groups of the given
// lengths separated by `sep`, the last group optional when `dernierOptionnel`.
// An ASCII word is read here; another goes to the pattern, whose digits
// include those of every script. The pattern's "$" also allows one final line
// feed. Returns false when the word is not of the form.
bool forme(QStringView mot, const QRegularExpression& motif, QChar sep, const int (&longueurs)[3][2],
           bool dernierOptionnel, int (&valeurs)[3])
{
    bool ascii = true;
    for (QChar c : mot)
        ascii = ascii && c.unicode() < 0x80;
    if (!ascii) {
        const auto m = motif.match(mot.toString());
        if (!m.hasMatch())
            return false;
        for (int k = 0; k < 3; ++k)
            valeurs[k] = m.captured(k + 1).isEmpty() ? 0 : m.captured(k + 1).toInt();
        return true;
    }
    if (mot.endsWith(QLatin1Char('\n')))
        mot.chop(1);
    qsizetype i = 0;
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            if (k == 2 && dernierOptionnel && i == mot.size()) {
                valeurs[2] = 0;
                return true;
            }
            if (i >= mot.size() || mot[i] != sep)
                return false;
            ++i;
        }
        valeurs[k] = chiffresAscii(mot, i, longueurs[k][0], longueurs[k][1]);
        if (valeurs[k] < 0)
            return false;
    }
    return i == mot.size();
}

} // namespace

double Lire_Date(const QString& texte)
{
    // One set of patterns a thread: a big library is read by several.
    static thread_local const QRegularExpression dateJMA(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    static thread_local const QRegularExpression dateISO(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    static thread_local const QRegularExpression heure(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    static const int longueursJMA[3][2] = {{1, 2}, {1, 2}, {4, 4}};
    static const int longueursISO[3][2] = {{4, 4}, {1, 2}, {1, 2}};
    static const int longueursHeure[3][2] = {{1, 2}, {2, 2}, {2, 2}};
    const QList<QStringView> mots = QStringView(texte).trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (mots.isEmpty() || mots.size() > 2)
        vb::Raise(vb::TypeMismatch);
    double jours = 0;
    int suivant = 0;
    bool aDate = false;
    int v[3] = {0, 0, 0};
    if (forme(mots[0], dateJMA, QLatin1Char('/'), longueursJMA, false, v)) {
        int j = v[0], mo = v[1];
        const int a = v[2];
        if (mo > 12 && j <= 12)
            std::swap(j, mo); // MM/dd/yyyy
        const QDate d(a, mo, j);
        if (!d.isValid())
            vb::Raise(vb::TypeMismatch);
        jours = double(QDate(1899, 12, 30).daysTo(d));
        aDate = true;
        suivant = 1;
    } else if (forme(mots[0], dateISO, QLatin1Char('-'), longueursISO, false, v)) {
        const QDate d(v[0], v[1], v[2]);
        if (!d.isValid())
            vb::Raise(vb::TypeMismatch);
        jours = double(QDate(1899, 12, 30).daysTo(d));
        aDate = true;
        suivant = 1;
    }
    if (suivant < mots.size()) {
        if (!forme(mots[suivant], heure, QLatin1Char(':'), longueursHeure, true, v))
            vb::Raise(vb::TypeMismatch);
        const QTime t(v[0], v[1], v[2]);
        if (!t.isValid())
            vb::Raise(vb::TypeMismatch);
        const double fraction = t.msecsSinceStartOfDay() / 86400000.0;
        jours = jours < 0 ? jours - fraction : jours + fraction;
        ++suivant;
    } else if (!aDate) {
        vb::Raise(vb::TypeMismatch);
    }
    if (suivant != mots.size())
        vb::Raise(vb::TypeMismatch);
    return jours;
}

// ---- The working state ---------------------------------------------------------------------

namespace detail {

namespace {

template <typename T>
T& dernier(VBArray<T>& liste)
{
    // The element being read is the last of its list; an empty list (a
    // damaged file) is a failure of the line, never a write into slot 0.
    if (liste.count() < 1)
        vb::Raise(vb::SubscriptOutOfRange);
    return liste[liste.count()];
}

// A body profile of three points gets a fourth: the third brought onto the axis.
void fermerProfilSurAxe(VBArray<ProfilPoint>& profil, int& nbProfil)
{
    if (nbProfil != 3 || profil.count() < 3)
        return;
    ProfilPoint p = profil[3];
    p.X = 0;
    profil.resize(4);
    profil[4] = p;
    nbProfil = 4;
}

} // namespace

Tool& Lecteur::assemblage() { return dernier(lib.Tools); }
Cutter& Lecteur::outil() { return dernier(lib.Cutters); }
Holder& Lecteur::composant() { return dernier(lib.Holders); }

::Solid& Lecteur::solide()
{
    switch (proprietaire) {
    case Genre::Assemblage: return assemblage().Solid;
    case Genre::Outil: return outil().Solid;
    case Genre::Composant: return composant().Solid;
    case Genre::Aucun: break;
    }
    vb::Raise(vb::InvalidCall);
}

int& Lecteur::nbJeux()
{
    if (proprietaire == Genre::Assemblage)
        return assemblage().NbCutPara;
    if (proprietaire == Genre::Outil)
        return outil().NbCutPara;
    vb::Raise(vb::InvalidCall);
}

VBArray<CutParam>& Lecteur::jeux()
{
    if (proprietaire == Genre::Assemblage)
        return assemblage().Param;
    if (proprietaire == Genre::Outil)
        return outil().Param;
    vb::Raise(vb::InvalidCall);
}

int Lecteur::niveauProprietaire() const
{
    switch (proprietaire) {
    case Genre::Assemblage: return 1;
    case Genre::Outil: return 2;
    case Genre::Composant: return 3;
    case Genre::Aucun: break;
    }
    return -1;
}

void Lecteur::nouvelleLigne(QByteArrayView ligneNette)
{
    octetsLigne = ligneNette;
    LECTURE_XML::Lire_Balise_Valeur(ligneNette, octetsBalise, octetsTexte);
    ligneLue = baliseLue = texteLu = false;
    connuCourant_ = nullptr;
}

const QString& Lecteur::ligne() const
{
    if (!ligneLue) {
        AA_Module_Conversion::Decode_Ligne_Cp1252(octetsLigne, ligne_);
        ligneLue = true;
    }
    return ligne_;
}

const QString& Lecteur::balise() const
{
    if (!baliseLue) {
        AA_Module_Conversion::Decode_Ligne_Cp1252(octetsBalise, balise_);
        baliseLue = true;
    }
    return balise_;
}

namespace {

// The slot of a short text: its length and its first and last eight bytes.
size_t caseTexte(QByteArrayView t, size_t masque)
{
    const qsizetype n = t.size();
    quint64 a = 0;
    quint64 b = 0;
    std::memcpy(&a, t.data(), size_t(std::min<qsizetype>(n, 8)));
    if (n > 8)
        std::memcpy(&b, t.data() + n - std::min<qsizetype>(n - 8, 8), size_t(std::min<qsizetype>(n - 8, 8)));
    quint64 h = a ^ (b * 0x9E3779B97F4A7C15ULL) ^ quint64(n);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    return size_t(h) & masque;
}

// The slot of a short text's bytes in a direct-mapped table of `taille`
// slots (made on first use), or null for an empty or long text; `trouve`
// tells whether the slot holds these bytes already.
template <class Case>
Case* caseConnue(std::vector<Case>& table, size_t taille, QByteArrayView octets, qsizetype longueurMax, bool& trouve)
{
    trouve = false;
    if (octets.isEmpty() || octets.size() > longueurMax)
        return nullptr;
    if (table.empty())
        table.resize(taille);
    Case* c = &table[caseTexte(octets, table.size() - 1)];
    trouve = c->octets.data() && c->octets == octets;
    return c;
}

} // namespace

const QString& Lecteur::texte() const
{
    if (texteLu)
        return texte_;
    texteLu = true;
    // The text is a function of its bytes alone: one met before is taken as
    // it was decoded then.
    bool trouve = false;
    TexteConnu* connu = caseConnue(connus_, 4096, octetsTexte, LongueurConnue, trouve);
    if (trouve) {
        texte_ = connu->texte;
        connuCourant_ = connu;
        return texte_;
    }
    AA_Module_Conversion::Decode_Ligne_Cp1252(octetsTexte, texte_);
    if (texteAvecEt() && texte_.contains(QLatin1String("&#x")))
        texte_ = Commun_XML::Decode_Hex(texte_);
    if (connu) {
        connu->octets = octetsTexte;
        connu->texte = texte_;
        connu->simple.clear();
        connu->simpleFait = false;
        connuCourant_ = connu;
    }
    return texte_;
}

namespace {

// Whether a text's bytes are its characters with no control character (a
// tab included: the caller looks again at the text for the others) and no
// entity that could make one. Eight bytes at a time: most texts are such,
// and the walk is the cost of every text read. A byte below 0x20 is found as
// one that borrows when 0x20 is taken from it; a "&" as a zero byte once
// the word is XORed with "&&&&&&&&"; the short end is padded with blanks,
// which are neither.
bool octetsSansControle(QByteArrayView t)
{
    constexpr quint64 Un = 0x0101010101010101ull;
    constexpr quint64 Haut = 0x8080808080808080ull;
    const auto propre = [](quint64 x) {
        const quint64 bas = (x - 0x20 * Un) & ~x;
        const quint64 e = x ^ (quint64('&') * Un);
        const quint64 et = (e - Un) & ~e;
        return ((bas | et) & Haut) == 0;
    };
    const char* d = t.data();
    qsizetype n = t.size();
    bool ok = true;
    for (; n >= 8; d += 8, n -= 8) {
        quint64 x;
        std::memcpy(&x, d, 8);
        ok &= propre(x);
    }
    quint64 x = 0x20 * Un;
    if (n > 0)
        std::memcpy(&x, d, size_t(n));
    return ok && propre(x);
}

} // namespace

QString Lecteur::sansControles(const QString& texte) const
{
    // A control character (other than a tab or a line break) has no place in a text file:
    // the library's own save would refuse the whole library for it. It
    // becomes a blank here, and the line and field are named, so that what
    // was read is always saved. (A name drops them itself.)
    // Tabs and line breaks (entities in the file) are text: the save writes them.
    const auto controle = [](QChar c) {
        return c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\r') && c != QLatin1Char('\n');
    };
    // A text taken from the line's bytes has its control characters there.
    if (octetsSansControle(octetsTexte)) [[likely]]
        return texte;
    // Looked for through const access: the text is shared with the table
    // of texts met, and a write access would copy every text of the file.
    const QChar* const d = texte.constData();
    const qsizetype n = texte.size();
    qsizetype premier = 0;
    while (premier < n && !controle(d[premier]))
        ++premier;
    if (premier == n) [[likely]]
        return texte;
    if (morceau) {
        // Named from the main thread: the part is read again there.
        morceau->abandon = true;
        return texte;
    }
    QString t = texte;
    const QString code = QStringLiteral("U+%1").arg(uint(t[premier].unicode()), 4, 16, QLatin1Char('0')).toUpper();
    for (qsizetype i = premier; i < t.size(); ++i)
        if (controle(t[i]))
            t[i] = QLatin1Char(' ');
    const QString m = Ressource::MyLoadResString(22031).arg(
        nomFichier.isEmpty() ? QStringLiteral("xml") : nomFichier, QString::number(numeroLigne), balise(), code);
    // Always logged, as a line left out is: the box sends the user there.
    ModuleGeneral::Message_Statut(m);
    if (!settings().CreateLogFile)
        ModuleGeneral::Ajouter_Journal(ModuleGeneral::LigneJournal(m));
    ++blancs;
    if (premiersBlancs.size() < ModuleGeneral::LignesIgnorees::PremieresMax)
        premiersBlancs << m;
    return t;
}

bool Lecteur::texteAvecEt() const
{
    return !octetsTexte.isEmpty() && std::memchr(octetsTexte.data(), '&', size_t(octetsTexte.size()));
}

QString Lecteur::texteSimple() const
{
    if (!texteAvecEt())
        return texte();
    QString t = texte();
    // The same short text with an entity comes back in many elements (a
    // maker's name): its simple form is made once.
    if (connuCourant_ && connuCourant_->simpleFait)
        return connuCourant_->simple;
    t.replace(QLatin1String("&amp;"), QLatin1String("&"));
    if (connuCourant_) {
        connuCourant_->simple = t;
        connuCourant_->simpleFait = true;
    }
    return t;
}

namespace {

// The powers of ten a Double holds exactly.
constexpr double Puissances[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The value of a plain number (a sign, digits, at most one point, at least
// one digit), which nearly every number of a library is: the exact division
// Val makes of such a text, so the same value, read in the same walk that
// checks the form. False for any other text, and for one too long for that
// division (Val then reads it).
bool nombreSimple(QByteArrayView t, double& valeur)
{
    const char* d = t.data();
    const qsizetype n = t.size();
    qsizetype i = 0;
    const bool negatif = n > 0 && d[0] == '-';
    if (n > 0 && (d[0] == '-' || d[0] == '+'))
        i = 1;
    quint64 entier = 0;
    int significatifs = 0;
    int decimales = 0;
    bool chiffre = false;
    bool point = false;
    for (; i < n; ++i) {
        const unsigned c = unsigned(static_cast<unsigned char>(d[i])) - unsigned('0');
        if (c < 10u) {
            chiffre = true;
            decimales += point;
            if (entier != 0 || c != 0) {
                if (++significatifs > 19)
                    return false;
                entier = entier * 10 + c;
            }
        } else if (d[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (!chiffre || entier > (quint64(1) << 53) || decimales > 22)
        return false;
    const double v = double(entier) / Puissances[decimales];
    valeur = negatif ? -v : v;
    return true;
}


// The text as a message shows it: a control character as its code.
QString texteVisible(const QString& t)
{
    QString r;
    for (QChar c : t)
        if (c.unicode() < 0x20)
            r += QStringLiteral("<U+%1>").arg(uint(c.unicode()), 4, 16, QLatin1Char('0')).toUpper();
        else
            r += c;
    return r;
}

} // namespace

// Without an entity the text's bytes are the number's characters. The value
// is the one Val gives; it is taken only when the whole text is a number
// (blanks around, a sign, an exponent, "&H" and "&O" as the run-time reads
// them): "1<SOH>0", "12mm" or "1 2" would otherwise be read as their leading
// number, and the next save would write that in place of the file's value.
double Lecteur::nombre() const
{
    if (octetsTexte.isEmpty())
        return 0;
    // A text with an entity is never a plain number's bytes.
    double valeur = 0;
    if (nombreSimple(octetsTexte, valeur)) [[likely]]
        return valeur;
    // Files written before the writer refused them hold the run-time's
    // spelling of a value that is not finite ("1.#INF", "-1.#IND"), whose
    // leading number is 1: the value is refused at its line, not read as 1.
    if (std::memchr(octetsTexte.data(), '#', size_t(octetsTexte.size())) &&
        octetsTexte.indexOf(QByteArrayView("1.#")) >= 0)
        throw vb::RuntimeError(vb::Overflow,
                               Ressource::MyLoadResString(21661).arg(Fonction::Extrait_Cite(texte().trimmed())));
    const QString& t = texte();
    try {
        vb::CDbl(t);
    } catch (const vb::RuntimeError& e) {
        throw NombreRefuse{e.number() == vb::Overflow};
    }
    return texteAvecEt() ? vb::Val(t) : vb::Val_Octets(octetsTexte);
}

void Lecteur::refuserNombre(const NombreRefuse& refus)
{
    Fonction::Nombre_Lu lu;
    lu.etat = refus.horsLimites ? Fonction::Nombre_Lu::Hors_Limites : Fonction::Nombre_Lu::Pas_Nombre;
    const QString m = Fonction::Message_Nombre_Refuse(lu, nomFichier.isEmpty() ? QStringLiteral("xml") : nomFichier,
                                                      numeroLigne, balise(), texteVisible(texte()));
    ignorees.noter(numeroLigne, m);
    if (premiersRefus.size() < ModuleGeneral::LignesIgnorees::PremieresMax)
        premiersRefus << m;
}

void Lecteur::affecter(QString& champ, Conv c) const
{
    switch (c) {
    case Conv::Nom:
        champ = AA_Module_Conversion::Nettoie_Nom(texte(), AA_Module_Conversion::GarderNom::BarreEtDiese);
        return;
    case Conv::Remarque: {
        // Bytes without a control character or an entity are the text itself.
        QString t = octetsSansControle(octetsTexte) ? texte() : sansControles(texteSimple());
        // Looked for in the decoded text: an entity can give the backslash.
        if (t.contains(QLatin1Char('\\')))
            t.replace(QLatin1String("\\n"), QLatin1String("\r\n"));
        champ = t;
        return;
    }
    default:
        // Most texts: their bytes hold no control character and no entity,
        // and the text read is the field's, without a copy passed along.
        if (octetsSansControle(octetsTexte)) [[likely]]
            champ = texte();
        else
            champ = sansControles(texteSimple());
        return;
    }
}

void Lecteur::affecter(float& champ, Conv c) const
{
    champ = vb::CSng(c == Conv::Echelle ? nombre() * facteur : nombre());
}

void Lecteur::affecter(int& champ, Conv c) const
{
    switch (c) {
    case Conv::Long: champ = vb::CLng(nombre()); return;
    case Conv::EchelleLong: champ = vb::CLng(nombre() * facteur); return;
    case Conv::Strict: champ = vb::CInt(texte()); return;
    case Conv::Booleen: champ = vb::CBool(texte()) ? -1 : 0; return;
    default: champ = vb::CInt(nombre()); return;
    }
}

void Lecteur::affecter(double& champ, Conv c) const
{
    switch (c) {
    case Conv::Date: {
        // The date is a function of the text's bytes alone.
        bool trouve = false;
        DateConnue* connue = caseConnue(dates_, 512, octetsTexte, LongueurConnue, trouve);
        if (trouve) {
            champ = connue->valeur;
            return;
        }
        const double valeur = Lire_Date(texte());
        if (connue) {
            connue->octets = octetsTexte;
            connue->valeur = valeur;
        }
        champ = valeur;
        return;
    }
    case Conv::Echelle: champ = nombre() * facteur; return;
    default: champ = nombre(); return;
    }
}

void Lecteur::affecter(Point3D& champ, Conv c) const
{
    champ = Lire_Point3D(texte(), c == Conv::PointBrut ? 1.0 : facteur);
}

void Lecteur::consommer(qint64 n)
{
    if (n <= 0)
        return;
    // Every line before this one ended with at least one line end: below
    // that many entries the bound holds without counting.
    if (consommes + n <= qint64(numeroLigne) - 1 + 1024) {
        consommes += n;
        return;
    }
    if (budget < 0) {
        const textlines::LineEnds fins = textlines::countLineEnds(fichier);
        budget = fins.lf + fins.cr + 1024;
    }
    if (consommes + n > budget)
        vb::Raise(vb::Overflow);
    consommes += n;
}

// ---- Opening and closing elements --------------------------------------------------------

void Lecteur::debutElement()
{
    facteur = 1;
    proprietaire = Genre::Aucun;
    profil = ProfilOuvert::Aucun;
    indexJeuAssemblage = 0;
    indexJeuOutil = 0;
    indexFacette = 0;
    outilReference = false;
    composantReference = false;
    jeu = CutParam{};
    plaquette = ::Insert{};
    porteOutil = ::LatheHolder{};
    normale = p1 = p2 = p3 = Point3D{};
}

void Lecteur::ouvrirAssemblage()
{
    ++nbAssemblages;
    racine = Genre::Assemblage;
    lib.addTool(Tool{});
    indexJeuAssemblage = 0;
    niveau = 1;
}

void Lecteur::ouvrirOutil()
{
    ++nbOutils;
    Cutter c;
    c.OriginalFile = source;
    indexJeuOutil = 0;
    profil = ProfilOuvert::Aucun;
    outilReference = false;
    if (niveau == 1) {
        c.AssemblyOnly = 1;
        c.PlungeAng = 90;
        const int i = lib.addCutter(std::move(c));
        assemblage().CutterIndex = i;
    } else {
        racine = Genre::Outil;
        c.AssemblyOnly = 0;
        c.OrigineFolder = chemin;
        lib.addListedCutter(std::move(c));
    }
    niveau = 2;
}

void Lecteur::ouvrirComposant()
{
    ++nbComposants;
    Holder h;
    h.OriginalFile = source;
    composantReference = false;
    if (niveau == 1) {
        h.AssemblyOnly = 1;
        const int i = lib.addHolder(std::move(h));
        Tool& t = assemblage();
        t.NbHolder = std::max(t.NbHolder, t.HolderList.count()) + 1;
        t.HolderList.resize(t.NbHolder);
        t.HolderList[t.NbHolder] = i;
    } else {
        racine = Genre::Composant;
        h.AssemblyOnly = 0;
        h.OrigineFolder = chemin;
        lib.addListedHolder(std::move(h));
    }
    niveau = 3;
}

void Lecteur::fermerAssemblage()
{
    facteur = 1;
    Tool& t = assemblage();
    if (t.SettingLen == 0)
        t.SettingLen = t.Length;
    lib.Sel_Assm = lib.Tools.count();
    lib.Sel_Comp = 0;
    lib.Sel_Tool = 0;
    niveau = -1;
}

void Lecteur::fermerOutil()
{
    facteur = 1;
    profil = ProfilOuvert::Aucun;
    const int retour = racine == Genre::Assemblage ? 1 : -1;
    if (outilReference) {
        // The block named a cutter of the library: the one it opened is gone,
        // and the cutter now last in the list is not this block's to change.
        outilReference = false;
        niveau = retour;
        return;
    }
    Cutter& c = outil();
    if (c.SettingLen == 0)
        c.SettingLen = c.Length;
    if (c.TypeTool == 2) {
        // The mesh builder may tell the status line: a part read on a
        // thread of its own leaves it to the main thread.
        if (morceau)
            morceau->effets.push_back({QString(), lib.Cutters.count()});
        else if (Services().Creer_Maillage_Outil_Tournage)
            Services().Creer_Maillage_Outil_Tournage(c);
    }
    fermerProfilSurAxe(c.Profil, c.NbProfil);
    lib.Sel_Tool = lib.Cutters.count();
    lib.Sel_Comp = 0;
    lib.Sel_Assm = 0;
    niveau = retour;
}

void Lecteur::fermerComposant()
{
    facteur = 1;
    const int retour = racine == Genre::Assemblage ? 1 : -1;
    if (composantReference) {
        composantReference = false;
        niveau = retour;
        return;
    }
    Holder& h = composant();
    fermerProfilSurAxe(h.Profil, h.NbProfil);
    lib.Sel_Comp = lib.Holders.count();
    lib.Sel_Tool = 0;
    lib.Sel_Assm = 0;
    niveau = retour;
}

void Lecteur::referenceOutil()
{
    facteur = 1;
    if (racine != Genre::Assemblage || outilReference)
        return;
    // The cutter named may be in another part of the file.
    if (morceau) {
        morceau->abandon = true;
        return;
    }
    const QString idn = texteSimple();
    Tool& t = assemblage();
    t.Cutter_Ref = idn;
    // The cutter this block opened is the last one and has no IDN yet, so
    // the look-up cannot find it.
    t.CutterIndex = AA_Module_Conversion::Index_Outil_Par_IDN(idn);
    if (lib.Cutters.count() >= 1) {
        lib.Cutters.resize(lib.Cutters.count() - 1);
        lib.NB_Tool = lib.Cutters.count();
    }
    if (t.CutterIndex > lib.Cutters.count())
        t.CutterIndex = 0;
    outilReference = true;
}

void Lecteur::referenceComposant()
{
    facteur = 1;
    if (racine != Genre::Assemblage || composantReference)
        return;
    if (morceau) {
        morceau->abandon = true;
        return;
    }
    // A component reference carries the component's IDN, as the writer
    // writes it (the same key as a cutter reference).
    const int i = AA_Module_Conversion::Index_Composant_Par_IDN(texteSimple());
    const int retire = lib.Holders.count();
    if (lib.Holders.count() >= 1) {
        lib.Holders.resize(lib.Holders.count() - 1);
        lib.NB_Comp = lib.Holders.count();
    }
    Tool& t = assemblage();
    if (t.HolderList.valid(t.NbHolder) && t.HolderList[t.NbHolder] == retire)
        t.HolderList[t.NbHolder] = (i >= 1 && i < retire) ? i : 0;
    composantReference = true;
}

// ---- Magazine ---------------------------------------------------------------------------------

void Lecteur::tailleMagasin()
{
    int n = 0;
    affecter(n, Conv::Entier);
    if (n < 0)
        vb::Raise(vb::SubscriptOutOfRange);
    consommer(qint64(n) - lib.Tsets.count());
    lib.Tsets.resize(n);
    lib.NB_Tset = n;
}

void Lecteur::noterEntieres()
{
    if (morceau)
        return;
    entieres.comptes = model::Noter_Comptes();
    entieres.nbComposants = nbComposants;
    entieres.nbOutils = nbOutils;
    entieres.nbAssemblages = nbAssemblages;
}

void Lecteur::noterPoche()
{
    entieres.tsets = lib.Tsets.count();
    entieres.nbTset = lib.NB_Tset;
    entieres.poche = lib.Tsets.valid(indexPoche + 1) ? lib.Tsets[indexPoche + 1] : Tset{};
}

void Lecteur::retirerCoupe()
{
    if (niveau == 7) {
        if (lib.Tsets.count() > entieres.tsets) {
            lib.Tsets.resize(entieres.tsets);
            lib.NB_Tset = entieres.nbTset;
        }
        if (lib.Tsets.valid(indexPoche))
            lib.Tsets[indexPoche] = entieres.poche;
        --indexPoche;
    } else if (niveau >= 1) {
        model::Revenir_Aux_Comptes(entieres.comptes);
        nbComposants = entieres.nbComposants;
        nbOutils = entieres.nbOutils;
        nbAssemblages = entieres.nbAssemblages;
    }
}

void Lecteur::ouvrirPoche()
{
    ++indexPoche;
    if (indexPoche > lib.Tsets.count()) {
        // More pockets than NB_Tset announced: the list grows to hold them.
        consommer(qint64(indexPoche) - lib.Tsets.count());
        lib.Tsets.resize(indexPoche);
        lib.NB_Tset = indexPoche;
    }
    niveau = 7;
}

Tset& Lecteur::poche()
{
    if (!lib.Tsets.valid(indexPoche))
        vb::Raise(vb::SubscriptOutOfRange);
    return lib.Tsets[indexPoche];
}

// ---- Cutting-parameter sets --------------------------------------------------------------------

int& Lecteur::indexJeu() { return proprietaire == Genre::Assemblage ? indexJeuAssemblage : indexJeuOutil; }

void Lecteur::lireNbJeux(Genre owner)
{
    proprietaire = owner;
    int n = 0;
    affecter(n, Conv::Entier);
    if (n < 0)
        vb::Raise(vb::SubscriptOutOfRange);
    int& nb = nbJeux();
    VBArray<CutParam>& liste = jeux();
    consommer(n);
    liste.clear();
    liste.resize(n);
    nb = n;
    indexJeu() = 0;
}

void Lecteur::ouvrirJeu(Genre owner, int typeOfUse)
{
    proprietaire = owner;
    ++indexJeu();
    jeu = CutParam{};
    jeu.TypeOfUse = typeOfUse;
    niveau = 6;
}

void Lecteur::fermerJeu()
{
    int& nb = nbJeux();
    VBArray<CutParam>& liste = jeux();
    const int i = indexJeu();
    if (i < 1)
        vb::Raise(vb::SubscriptOutOfRange);
    if (nb < i || liste.count() < i) {
        consommer(qint64(i) - liste.count());
        liste.resize(std::max(i, liste.count()));
        nb = std::max(nb, i);
    }
    liste[i] = jeu;
    niveau = niveauProprietaire();
}

// ---- Meshes -----------------------------------------------------------------------------------

void Lecteur::ouvrirSolide(Genre owner)
{
    proprietaire = owner;
    niveau = 4;
}

void Lecteur::fermerSolide() { niveau = niveauProprietaire(); }

void Lecteur::lireNbTriangle()
{
    int n = 0;
    affecter(n, Conv::Long);
    if (n < -1 || n == std::numeric_limits<int>::max())
        vb::Raise(vb::Overflow);
    const int facettes = n + 1;
    ::Solid& s = solide();
    consommer(qint64(facettes) - qint64(s.Normal.size()));
    s.NbFacet = facettes;
    s.NbVertex = 3 * facettes;
    s.Normal.assign(size_t(facettes), Point3D{});
    s.Vertex.assign(size_t(s.NbVertex), Point3D{});
    indexFacette = 0;
}

void Lecteur::fermerFacette()
{
    ::Solid& s = solide();
    const qsizetype i = indexFacette;
    if (i >= qsizetype(s.Normal.size()) || 3 * i + 2 >= qsizetype(s.Vertex.size())) {
        // More facets than NbTriangle announced: the mesh grows to hold them.
        consommer(i + 1 - qsizetype(s.Normal.size()));
        s.Normal.resize(size_t(i) + 1);
        s.Vertex.resize(size_t(3 * i + 3));
        s.NbFacet = int(i) + 1;
        s.NbVertex = 3 * s.NbFacet;
    }
    s.Normal[size_t(i)] = normale;
    s.Vertex[size_t(3 * i)] = p1;
    s.Vertex[size_t(3 * i + 1)] = p2;
    s.Vertex[size_t(3 * i + 2)] = p3;
    ++indexFacette;
    niveau = 4;
}

// ---- Profiles, folders, units, steps ------------------------------------------------------------

void Lecteur::ajouterPoint(bool coupe, ProfilPoint p)
{
    // Points come from lines of the file (at most two per line), never from
    // an announced count: they take nothing from the budget, which counts
    // line ends and would run short on an arc profile with LF line ends.
    int* nb = nullptr;
    VBArray<ProfilPoint>* liste = nullptr;
    if (niveau == 3) {
        Holder& h = composant();
        nb = &h.NbProfil;
        liste = &h.Profil;
    } else {
        Cutter& c = outil();
        if (coupe) {
            nb = &c.NbProfilFF;
            liste = &c.ProfilFF;
        } else {
            nb = &c.NbProfil;
            liste = &c.Profil;
        }
    }
    const int n = std::max(*nb, 0) + 1;
    if (liste->count() == n - 1) {
        // Room for a usual profile at once, not four growths of the list.
        if (n == 1)
            liste->reserve(8);
        liste->append(std::move(p));
    } else {
        liste->resize(n);
        (*liste)[n] = std::move(p);
    }
    *nb = n;
}

void Lecteur::dossierGeneral()
{
    const QString t = texteSimple();
    chemin = chemin.isEmpty() ? t : chemin + QLatin1Char('/') + t;
    ModuleFolder::Ajouter_Folder(chemin);
}

void Lecteur::dossierOrigine(QString& champ)
{
    affecter(champ, Conv::Texte);
    // Folders are only added while a file is read: a path already created by
    // this read is there still.
    if (dossiersCrees.contains(champ))
        return;
    dossiersCrees.insert(champ);
    if (morceau) {
        morceau->effets.push_back({champ, 0});
        return;
    }
    // A folder stored in its key form ("LIB/a/b") is the same folder as "a/b".
    ModuleFolder::Creer_Chemin_Folder(ModuleFolder::relatif(champ));
}

void Lecteur::unite(QString& champ)
{
    affecter(champ, Conv::Texte);
    facteur = champ == QLatin1String("IN") ? 25.4 : 1.0;
}

void Lecteur::stepNR()
{
    int n = 0;
    affecter(n, Conv::Entier);
    if (n < 0)
        vb::Raise(vb::SubscriptOutOfRange);
    Cutter& c = outil();
    consommer(qint64(n) - c.StepDescr.count());
    c.StepDescr.resize(n);
    c.StepNR = n;
}

void Lecteur::stepDescr()
{
    const auto p = parties(texte());
    if (p.size() < 5)
        vb::Raise(vb::SubscriptOutOfRange);
    const int index = vb::CInt(vb::Val(p[0]));
    if (index < 1)
        vb::Raise(vb::SubscriptOutOfRange);
    StepDescr s;
    s.StepDiam = vb::CSng(vb::Val(p[1]));
    s.StepLen = vb::CSng(vb::Val(p[2]));
    s.StepAng = vb::CSng(vb::Val(p[3]));
    s.StepRad = vb::CSng(vb::Val(p[4]));
    Cutter& c = outil();
    if (index > c.StepNR || index > c.StepDescr.count()) {
        consommer(qint64(index) - c.StepDescr.count());
        c.StepDescr.resize(std::max(index, c.StepDescr.count()));
        c.StepNR = std::max(c.StepNR, index);
    }
    c.StepDescr[index] = s;
}

void Lecteur::ouvrirInsert()
{
    Cutter& c = outil();
    if (c.EdgeType == 0)
        c.EdgeType = 1;
    consommer(1);
    c.NbInsert = std::max(c.NbInsert, c.Insert.count()) + 1;
    c.Insert.resize(c.NbInsert);
    plaquette = ::Insert{};
    niveau = 8;
}

void Lecteur::fermerInsert()
{
    Cutter& c = outil();
    if (!c.Insert.valid(c.NbInsert))
        vb::Raise(vb::SubscriptOutOfRange);
    c.Insert[c.NbInsert] = plaquette;
    niveau = 2;
}

void Lecteur::ouvrirLatheHolder()
{
    Cutter& c = outil();
    if (c.TypeTool == 0)
        c.TypeTool = 2;
    porteOutil = ::LatheHolder{};
    niveau = 9;
}

void Lecteur::fermerLatheHolder()
{
    outil().LatheHolder = porteOutil;
    niveau = 2;
}

} // namespace detail

// ---- The reader ------------------------------------------------------------------------------------

namespace {

// Both are plain ASCII, so line 1 is compared with them on its bytes: a first
// line that is the whole file (a file of NUL bytes left by a power cut) is
// refused without being decoded.
constexpr QByteArrayView LigneFeuilleStyle = "<?xml-stylesheet type=\"text/xsl\"?>";
constexpr QByteArrayView MarqueOpenMind = "<!-- OPEN MIND Tool Database Export -->";

// Whether the line is one the top level of a list takes.
bool ligneDeListe(const Lecteur& L)
{
    for (const char* b : {"ToolListe", "ToolSet", "General", "Tool", "Cutter", "Holder", "NB_Tset", "Nb_Tset",
                          "Tset_AddressMode", "Tset_Name", "Tset"})
        if (L.baliseEst(b))
            return true;
    return false;
}

// Levels -2 and -1, which the tables do not cover.
void niveauRacine(Lecteur& L)
{
    if (L.niveau == -2) {
        if (L.finListe == 0) {
            // Before the list: its start.
            if (L.baliseEst("ToolListe") || L.baliseEst("ToolSet"))
                L.niveau = -1;
            return;
        }
        // After an end of the list (one end tag too many, two lists one
        // after the other): elements that follow are read, and the user is
        // told where the list ended; anything else there is not read, and
        // the library read is not the whole file.
        if (!ligneDeListe(L)) {
            if (L.apresFin == 0)
                L.apresFin = L.numeroLigne;
            return;
        }
        // The magazine follows the library's list in every file saved.
        if (L.baliseEst("ToolSet") && L.finListeOutils) {
            L.niveau = -1;
            return;
        }
        if (L.finsDepassees.isEmpty() || L.finsDepassees.last() != L.finListe) {
            L.finsDepassees << L.finListe;
            ModuleGeneral::Message_Statut(Ressource::MyLoadResString(22040).arg(
                L.nomFichier.isEmpty() ? QStringLiteral("xml") : L.nomFichier, QString::number(L.finListe)));
        }
        L.niveau = -1;
        if (L.baliseEst("ToolListe") || L.baliseEst("ToolSet"))
            return;
    }
    if (L.baliseEst("General")) {
        L.niveau = 0;
    } else if (L.baliseEst("Tool")) {
        L.noterEntieres();
        L.debutElement();
        L.ouvrirAssemblage();
    } else if (L.baliseEst("Cutter")) {
        L.noterEntieres();
        L.debutElement();
        L.ouvrirOutil();
    } else if (L.baliseEst("Holder")) {
        L.noterEntieres();
        L.debutElement();
        L.ouvrirComposant();
    } else if (L.baliseEst("NB_Tset") || L.baliseEst("Nb_Tset")) {
        L.tailleMagasin();
    } else if (L.baliseEst("Tset_AddressMode")) {
        L.affecter(L.lib.Tset_AddressMode, Conv::Entier);
    } else if (L.baliseEst("Tset_Name")) {
        L.affecter(L.lib.Tset_Name, Conv::Texte);
    } else if (L.baliseEst("Tset")) {
        L.noterPoche();
        L.ouvrirPoche();
    } else if (L.baliseEst("/ToolListe")) {
        L.niveau = -2;
        L.finListe = L.numeroLigne;
        L.finListeOutils = true;
    } else if (L.baliseEst("/ToolSet")) {
        L.niveau = -2;
        L.finListe = L.numeroLigne;
        L.finListeOutils = false;
        if (L.nbComposants + L.nbOutils + L.nbAssemblages == 0)
            L.magasinSeul = true;
    }
}

// A comment or a declaration: "!" is the line's first "!", second character.
bool estCommentaire(QByteArrayView nette) { return nette.size() > 1 && nette[1] == '!' && nette[0] != '!'; }

bool ouvreElement(const Lecteur& L) { return L.baliseEst("Tool") || L.baliseEst("Cutter") || L.baliseEst("Holder"); }

// ---- Reading by parts ----------------------------------------------------------------------------

// The cleaned line that holds byte i of the file.
QByteArrayView ligneDe(QByteArrayView f, qsizetype i)
{
    qsizetype debut = i;
    qsizetype fin = i;
    while (debut > 0 && f[debut - 1] != '\n' && f[debut - 1] != '\r')
        --debut;
    while (fin < f.size() && f[fin] != '\n' && f[fin] != '\r')
        ++fin;
    return AA_Module_Conversion::Bornes_Ligne_Cp1252(f.sliced(debut, fin - debut));
}

// The first (or the last) line "<Tool>" (1) or "</Tool>" (2) in bytes
// [de, a) of the file; 0 none.
int ligneAssemblage(QByteArrayView f, qsizetype de, qsizetype a, bool derniere)
{
    int trouvee = 0;
    // "Tool>" found from its "T", which few bytes of a library are: a byte
    // search goes much faster than a search for the whole word.
    const char* const d = f.data();
    const char* p = d + de;
    const char* const fin = d + a;
    while (p + 5 <= fin) {
        p = static_cast<const char*>(std::memchr(p, 'T', size_t(fin - p) - 4));
        if (!p)
            break;
        if (std::memcmp(p + 1, "ool>", 4) != 0) {
            ++p;
            continue;
        }
        const QByteArrayView l = ligneDe(f, p - d);
        p += 5;
        const int genre = l == "<Tool>" ? 1 : l == "</Tool>" ? 2 : 0;
        if (genre == 0)
            continue;
        trouvee = genre;
        if (!derniere)
            break;
    }
    return trouvee;
}

// Whether the cutter or component line [debut, fin) is in an assembly, as
// far as the assembly lines near it tell; where none is near, it is taken
// as of the top level (a wrong guess only makes the parts' read fail and
// the read go on in one thread).
bool dansAssemblage(QByteArrayView f, qsizetype debut, qsizetype fin)
{
    constexpr qsizetype Fenetre = 256 * 1024;
    if (const int avant = ligneAssemblage(f, std::max<qsizetype>(0, debut - Fenetre), debut, true))
        return avant == 1;
    return ligneAssemblage(f, fin, std::min(f.size(), fin + Fenetre), false) == 2;
}

// The start of the first line in bytes [de, a) that opens an element of the
// top level; -1 none.
qsizetype frontiere(const QByteArray& octets, qsizetype de, qsizetype a)
{
    const QByteArrayView f(octets);
    while (de > 0 && de < f.size() && f[de - 1] != '\n' && !(f[de - 1] == '\r' && f[de] != '\n'))
        ++de;
    textlines::LineReader lignes(octets);
    lignes.seek(de, 0);
    QByteArrayView vue;
    while (lignes.position() < a) {
        const qsizetype debut = lignes.position();
        if (!lignes.next(vue))
            break;
        const QByteArrayView nette = AA_Module_Conversion::Bornes_Ligne_Cp1252(vue);
        if (nette == "<Tool>")
            return debut;
        if ((nette == "<Cutter>" || nette == "<Holder>") && !dansAssemblage(f, debut, debut + vue.size()))
            return debut;
    }
    return -1;
}

// One part of the file: bytes [debut, fin), each line starting an element of
// the top level, read into a library of its own.
struct Partie {
    qsizetype debut = 0;
    qsizetype fin = 0;
    bool derniere = false;
    ToolListe lib;
    Morceau morceau;
    int nbComposants = 0, nbOutils = 0, nbAssemblages = 0;
    qint64 consommes = 0;
    int niveau = -1; // at the part's end
    int lignes = 0;  // lines read (the line the last part stopped at not counted)
    // The last part stops at the first line of the top level that opens no
    // element (the magazine, the end of the list): where that line starts.
    qsizetype arret = -1;
    bool lue = false; // read to its end without a line it cannot read alone
};

struct Suivi {
    std::atomic<bool> abandon{false};
    std::atomic<qint64> lus{0}; // bytes the parts have read
    std::mutex verrou;
    std::condition_variable fini;
    int finies = 0;
};

void lirePartie(const QByteArray& octets, const Lecteur& modele, Partie& p, Suivi& suivi)
{
    Lecteur L(p.lib);
    L.viderAvant = modele.viderAvant;
    L.source = modele.source;
    L.nomFichier = modele.nomFichier;
    L.fichier = modele.fichier;
    L.budget = modele.budget;
    L.chemin = modele.chemin;
    L.dossiersCrees = modele.dossiersCrees;
    L.niveau = -1;
    L.morceau = &p.morceau;
    auto echec = [&] {
        p.morceau.abandon = true;
        suivi.abandon = true;
    };
    textlines::LineReader lignes(octets);
    lignes.seek(p.debut, 0);
    qsizetype compte = p.debut;
    const Table* table = nullptr;
    int niveauTable = -100;
    QByteArrayView vue;
    try {
        while (lignes.position() < p.fin) {
            const qsizetype debut = lignes.position();
            if (!lignes.next(vue))
                break;
            if ((lignes.lineNumber() & 0xFFF) == 0) {
                if (suivi.abandon)
                    return;
                suivi.lus += debut - compte;
                compte = debut;
            }
            L.numeroLigne = lignes.lineNumber();
            const QByteArrayView nette = AA_Module_Conversion::Bornes_Ligne_Cp1252(vue);
            if (nette.isEmpty() || estCommentaire(nette))
                continue;
            L.nouvelleLigne(nette);
            if (L.niveau < 0) {
                if (L.niveau == -1 && ouvreElement(L)) {
                    niveauRacine(L);
                    continue;
                }
                if (!p.derniere)
                    return echec();
                p.arret = debut;
                p.lignes = lignes.lineNumber() - 1;
                break;
            }
            if ((L.niveau == 2 && L.outilReference) || (L.niveau == 3 && L.composantReference))
                return echec();
            if (L.niveau != niveauTable) {
                table = &tableNiveau(L.niveau);
                niveauTable = L.niveau;
            }
            const Action* action = table->trouver(L.octetsBalise);
            if (!action)
                return echec();
            (*action)(L);
            if (p.morceau.abandon)
                return echec();
        }
    } catch (...) {
        return echec();
    }
    suivi.lus += lignes.position() - compte;
    if (p.arret < 0)
        p.lignes = lignes.lineNumber();
    p.niveau = L.niveau;
    p.nbComposants = L.nbComposants;
    p.nbOutils = L.nbOutils;
    p.nbAssemblages = L.nbAssemblages;
    p.consommes = L.consommes;
    p.lue = true;
}

// The parts' libraries joined to L's (with room made for them), in the
// file's order: indexes moved by the elements before them, and the folders
// and meshes they left done.
void joindre(Lecteur& L, std::vector<Partie>& parties)
{
    ToolListe& lib = L.lib;
    // Where each part's elements go in the joined lists.
    std::vector<int> baseOutils, baseComposants, baseAssemblages;
    int outils = lib.Cutters.count(), composants = lib.Holders.count(), assemblages = lib.Tools.count();
    for (const Partie& p : parties) {
        baseOutils.push_back(outils);
        baseComposants.push_back(composants);
        baseAssemblages.push_back(assemblages);
        outils += p.lib.Cutters.count();
        composants += p.lib.Holders.count();
        assemblages += p.lib.Tools.count();
    }
    // The three lists are moved side by side: each record moved lands on
    // memory the process touches for the first time, which costs more than
    // the move itself.
    parallele::executer({
        [&] {
            for (Partie& p : parties) {
                for (Cutter& c : p.lib.Cutters)
                    lib.Cutters.append(std::move(c));
                p.lib.Cutters.clear();
            }
        },
        [&] {
            for (Partie& p : parties) {
                for (Holder& h : p.lib.Holders)
                    lib.Holders.append(std::move(h));
                p.lib.Holders.clear();
            }
        },
        [&] {
            for (size_t i = 0; i < parties.size(); ++i) {
                Partie& p = parties[i];
                for (Tool& t : p.lib.Tools) {
                    if (t.CutterIndex > 0)
                        t.CutterIndex += baseOutils[i];
                    for (int& h : t.HolderList)
                        if (h > 0)
                            h += baseComposants[i];
                    lib.Tools.append(std::move(t));
                }
                p.lib.Tools.clear();
            }
        },
    });
    for (size_t i = 0; i < parties.size(); ++i) {
        const Partie& p = parties[i];
        for (const int k : p.lib.Tool_Ind)
            lib.Tool_Ind.append(k + baseOutils[i]);
        for (const int k : p.lib.Comp_Ind)
            lib.Comp_Ind.append(k + baseComposants[i]);
        // Each part ends on a closed element, which made itself the selection.
        lib.Sel_Tool = p.lib.Sel_Tool > 0 ? p.lib.Sel_Tool + baseOutils[i] : 0;
        lib.Sel_Comp = p.lib.Sel_Comp > 0 ? p.lib.Sel_Comp + baseComposants[i] : 0;
        lib.Sel_Assm = p.lib.Sel_Assm > 0 ? p.lib.Sel_Assm + baseAssemblages[i] : 0;
        L.nbComposants += p.nbComposants;
        L.nbOutils += p.nbOutils;
        L.nbAssemblages += p.nbAssemblages;
        L.consommes += p.consommes;
        for (const Morceau::Effet& e : p.morceau.effets) {
            if (e.outil > 0) {
                if (Services().Creer_Maillage_Outil_Tournage)
                    Services().Creer_Maillage_Outil_Tournage(lib.Cutters[e.outil + baseOutils[i]]);
            } else if (!L.dossiersCrees.contains(e.dossier)) {
                L.dossiersCrees.insert(e.dossier);
                ModuleFolder::Creer_Chemin_Folder(ModuleFolder::relatif(e.dossier));
            }
        }
    }
    lib.NB_Tool = lib.Cutters.count();
    lib.NB_Comp = lib.Holders.count();
    lib.NB_Assm = lib.Tools.count();
    lib.NB_Tool_Ind = lib.Tool_Ind.count();
    lib.NB_Comp_Ind = lib.Comp_Ind.count();
}

// The parts read and checked; false when the read must go on in one thread.
bool lireParties(const QByteArray& octets, qsizetype debut, int ligne, const Lecteur& L, std::vector<Partie>& parties)
{
    const Lecture_En_Parties& reglage = En_Parties();
    const qint64 reste = octets.size() - debut;
    // A few parts a thread, each thread taking the next part left when done
    // with one: parts of the same bytes do not cost the same (an assembly
    // costs more than a component of the same size).
    const int threads = reglage.Parties_Max > 0 ? std::min(reglage.Parties_Max, parallele::threadsUtiles())
                                                : parallele::threadsUtiles();
    int nombre = reglage.Parties_Max > 0 ? reglage.Parties_Max : 3 * threads;
    nombre = int(std::min<qint64>(nombre, reste / std::max<qint64>(1, reglage.Taille_Min)));
    if (nombre < 2)
        return false;
    std::vector<qsizetype> bornes{debut};
    for (int k = 1; k < nombre; ++k) {
        const qsizetype cible = debut + qsizetype(reste * k / nombre);
        const qsizetype limite = debut + qsizetype(reste * (k + 1) / nombre);
        if (cible <= bornes.back())
            continue;
        const qsizetype b = frontiere(octets, cible, limite);
        if (b > bornes.back())
            bornes.push_back(b);
    }
    if (bornes.size() < 2)
        return false;
    parties.resize(bornes.size());
    for (size_t i = 0; i < bornes.size(); ++i) {
        parties[i].debut = bornes[i];
        parties[i].fin = i + 1 < bornes.size() ? bornes[i + 1] : octets.size();
        parties[i].derniere = i + 1 == bornes.size();
    }

    Suivi suivi;
    std::atomic<size_t> suivante{0};
    std::vector<std::thread> fils;
    fils.reserve(size_t(threads));
    try {
        for (int t = 0; t < std::max(1, threads); ++t)
            fils.emplace_back([&octets, &L, &parties, &suivante, &suivi] {
                for (size_t k; !suivi.abandon && (k = suivante++) < parties.size();) {
                    Partie& p = parties[k];
                    try {
                        lirePartie(octets, L, p, suivi);
                    } catch (...) {
                        p.morceau.abandon = true;
                        suivi.abandon = true;
                    }
                }
                const std::lock_guard<std::mutex> garde(suivi.verrou);
                ++suivi.finies;
                suivi.fini.notify_one();
            });
    } catch (const std::exception&) {
        // No thread (or no memory) for another part: the read goes on in one.
        suivi.abandon = true;
    }
    {
        // The main thread tells how far the parts are while they read.
        const auto& progression = Services().Progression;
        std::unique_lock<std::mutex> verrou(suivi.verrou);
        while (suivi.finies < int(fils.size())) {
            suivi.fini.wait_for(verrou, std::chrono::milliseconds(20));
            if (progression) {
                verrou.unlock();
                progression(int(std::min<qint64>(100, 100 * (debut + suivi.lus) / std::max<qint64>(1, octets.size()))));
                verrou.lock();
            }
        }
    }
    for (std::thread& f : fils)
        f.join();
    if (suivi.abandon)
        return false;
    for (const Partie& p : parties)
        if (!p.lue)
            return false;

    // Each part began where the one before it ended, at the top level, and
    // the last one stopped on a line of the top level: the joined read is the
    // read in one thread.
    for (const Partie& p : parties)
        if ((!p.derniere && p.niveau != -1) || (p.derniere && p.arret < 0))
            return false;
    qint64 consommes = L.consommes;
    int lignesLues = 0;
    for (const Partie& p : parties) {
        consommes += p.consommes;
        lignesLues += p.lignes;
    }
    if (consommes > qint64(ligne - 1 + lignesLues) + 1024) {
        qint64 budget = L.budget;
        if (budget < 0) {
            const textlines::LineEnds fins = textlines::countLineEnds(L.fichier);
            budget = fins.lf + fins.cr + 1024;
        }
        if (consommes > budget)
            return false;
    }
    return true;
}

// Reads the elements from byte `debut` on (the start of line `ligne`, which
// opens an element of the top level) in parts on threads of their own, and
// joins them to L's library. True: `lignes` is placed on the line the last
// part stopped at. False: nothing was changed, and the read goes on from
// line `ligne` in one thread.
bool lireEnParties(const QByteArray& octets, qsizetype debut, int ligne, Lecteur& L, textlines::LineReader& lignes)
{
    std::vector<Partie> parties;
    try {
        if (!lireParties(octets, debut, ligne, L, parties))
            return false;
        // Room for the joined library before anything is moved into it.
        ToolListe& lib = L.lib;
        int outils = lib.Cutters.count(), composants = lib.Holders.count(), assemblages = lib.Tools.count();
        for (const Partie& p : parties) {
            outils += p.lib.Cutters.count();
            composants += p.lib.Holders.count();
            assemblages += p.lib.Tools.count();
        }
        lib.Cutters.reserve(outils);
        lib.Holders.reserve(composants);
        lib.Tools.reserve(assemblages);
        lib.Tool_Ind.reserve(outils);
        lib.Comp_Ind.reserve(composants);
    } catch (const std::exception&) {
        return false;
    }
    int lignesLues = 0;
    for (const Partie& p : parties)
        lignesLues += p.lignes;
    joindre(L, parties);
    lignes.seek(parties.back().arret, ligne - 1 + lignesLues);
    En_Parties().Parties_Derniere_Lecture = int(parties.size());
    return true;
}

QString nomPourMessage(const QString& nomFichier)
{
    return nomFichier.isEmpty() ? QStringLiteral("xml") : nomFichier;
}

// Where the list of a file starts, as far as the lines after line 1 tell.
struct Debut_Liste {
    enum Etat {
        Trouve,  // a line <ToolListe> or <ToolSet>
        Ailleurs, // an element before any start of a list
        Aucun,   // no element at all
    };
    Etat etat = Aucun;
    qsizetype position = 0; // where the line of the start (or of the element) begins
    int ligne = 0;          // its number
    QString texte;          // the element's line, for the refusal
    int lignes = 1;         // lines looked at, line 1 included
    bool autresLignes = false; // lines other than blank lines, comments and declarations
};

// Looks through the lines after line 1 up to the first one that holds an
// element. Before the list a file holds its header: the stylesheet
// declaration, comments, blank lines; a line of text without a tag is
// passed over as the header lines always were. The reader is left where
// the look ended.
Debut_Liste placerListe(textlines::LineReader& lignes)
{
    Debut_Liste d;
    QByteArrayView vue;
    for (qsizetype position = lignes.position(); lignes.next(vue); position = lignes.position()) {
        ++d.lignes;
        const QByteArrayView nette = AA_Module_Conversion::Bornes_Ligne_Cp1252(vue);
        if (nette.isEmpty() || estCommentaire(nette))
            continue;
        QByteArrayView balise, texte;
        LECTURE_XML::Lire_Balise_Valeur(nette, balise, texte);
        if (balise.isEmpty() || balise.startsWith('?') || balise.startsWith('!')) {
            // A declaration, or text outside any tag.
            d.autresLignes = d.autresLignes || !nette.startsWith("<?");
            continue;
        }
        d.position = position;
        d.ligne = lignes.lineNumber();
        if (balise == "ToolListe" || balise == "ToolSet") {
            d.etat = Debut_Liste::Trouve;
        } else {
            d.etat = Debut_Liste::Ailleurs;
            QString t;
            AA_Module_Conversion::Decode_Ligne_Cp1252(nette.first(std::min<qsizetype>(nette.size(), 80)), t);
            d.texte = t;
        }
        return d;
    }
    return d;
}

} // namespace

namespace {

QString& refusFichier()
{
    static QString m;
    return m;
}

QString& finAnticipee()
{
    static QString m;
    return m;
}

int& valeursLaissees()
{
    static int n = 0;
    return n;
}

// Whether the refusals are noted (a read) or only answered (a look ahead).
bool noterRefus = true;

int refuser(const QString& message)
{
    if (!noterRefus)
        return -1;
    refusFichier() = message;
    ModuleGeneral::Message_Statut(message);
    return -1;
}

// Bytes looked at before a file is read whole, at its start and at its end.
constexpr qint64 Apercu = 64 * 1024;

// What the first and last bytes of a file tell before it is read whole: 0
// read it; -1 or -2 the result without reading it (a refusal noted). A file
// that is not a regular one is never opened (a pipe would wait for a
// writer, a device never ends); a power cut during a save can leave a good
// first line followed by NUL bytes, where a library only holds text.
int apercu(const QString& path)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        return 0; // the whole read says it
    if (!fi.isFile())
        return refuser(Ressource::MyLoadResString(21657).arg(path));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray debut = f.read(Apercu);
    QByteArray fin;
    if (f.size() > 2 * Apercu && f.seek(f.size() - Apercu))
        fin = f.read(Apercu);
    else if (f.size() > Apercu)
        fin = f.readAll();
    textlines::LineReader lignes(debut);
    QByteArrayView premiere;
    lignes.next(premiere);
    if (premiere.contains(MarqueOpenMind))
        return 0;
    // A first line that is not the library's is refused as the whole read
    // would (text 20043), without reading a file that may be huge.
    if (premiere != LigneFeuilleStyle)
        return -1;
    if (debut.contains('\0') || fin.contains('\0'))
        return refuser(Ressource::MyLoadResString(21658).arg(path, Ressource::MyLoadResString(21659)));
    return 0;
}

} // namespace

QString Refus_Fichier() { return refusFichier(); }

QString Fin_Anticipee() { return finAnticipee(); }

int Valeurs_Laissees() { return valeursLaissees(); }

bool Apercu_Librairie(const QString& path)
{
    noterRefus = false;
    const int r = apercu(path);
    noterRefus = true;
    return r == 0 && QFileInfo(path).isFile();
}

int Lecture_Librairie_XML(const QString& path, int viderAvant, const QString& source)
{
    refusFichier().clear();
    finAnticipee().clear();
    valeursLaissees() = 0;
    if (const int r = apercu(path))
        return r;
    QByteArray octets;
    QString erreur;
    if (!textlines::readFile(path, octets, &erreur)) {
        ModuleGeneral::Message_Statut(QStringLiteral("Lecture XML impossible : ") + erreur);
        return 1;
    }
    textlines::LineReader lignes(octets);
    QByteArrayView premiere;
    if (lignes.next(premiere) && premiere == LigneFeuilleStyle) {
        // NUL bytes anywhere (the first and last bytes were looked at before
        // the read): a library only holds text, and a line of them would be
        // passed over as a line of no element.
        if (octets.contains('\0'))
            return refuser(Ressource::MyLoadResString(21658).arg(path, Ressource::MyLoadResString(21659)));
        // A file with the library's first line and no list after it, however
        // few its lines, is one whose body was lost: it would open as an
        // empty library.
        if (placerListe(lignes).etat == Debut_Liste::Aucun)
            return refuser(Ressource::MyLoadResString(21658).arg(path, Ressource::MyLoadResString(21660)));
    }
    return Lecture_Librairie_XML_Octets(octets, viderAvant, source, path);
}

int Lecture_Librairie_XML_Octets(const QByteArray& octets, int viderAvant, const QString& source,
                                 const QString& nomFichier)
{
    finAnticipee().clear();
    valeursLaissees() = 0;
    textlines::LineReader lignes(octets);
    QByteArrayView premiere;
    if (!lignes.next(premiere))
        return -1;
    if (premiere.contains(MarqueOpenMind))
        return -2;
    if (premiere != LigneFeuilleStyle)
        return -1;
    // The list starts where the file has it: after the stylesheet lines
    // this program writes, or straight after line 1 in a file written by
    // hand or by another program. A file whose list cannot be placed is
    // refused before anything is read: reading on would open it empty, and
    // a save would then write the empty library over it.
    const Debut_Liste debut = placerListe(lignes);
    if (debut.etat == Debut_Liste::Ailleurs)
        return refuser(Ressource::MyLoadResString(21658).arg(
            nomPourMessage(nomFichier),
            Ressource::MyLoadResString(22400).arg(QString::number(debut.ligne), Fonction::Extrait_Cite(debut.texte))));
    if (debut.etat == Debut_Liste::Aucun) {
        // A file with no list after its header is not a library cut short at
        // its end, but one whose body was lost: it would open as an empty
        // library. One that ends before the three lines this program writes
        // holds nothing: the library is left as it is.
        if (debut.autresLignes || debut.lignes >= 3)
            return refuser(Ressource::MyLoadResString(21658).arg(nomPourMessage(nomFichier),
                                                                Ressource::MyLoadResString(21660)));
        if (Services().Completer_Conditions_Coupe)
            Services().Completer_Conditions_Coupe(Librairie());
        return 0;
    }
    lignes.seek(debut.position, debut.ligne - 1);

    if (viderAvant != 0)
        AA_Module_Conversion::Vider_Librairie();

    Lecteur L(Librairie());
    L.noterEntieres();
    L.viderAvant = viderAvant;
    L.source = source;
    L.nomFichier = nomFichier;
    L.fichier = octets;
    const auto& progression = Services().Progression;
    const int limite = settings().LimiteErreur;
    int erreurs = 0;
    bool tropDErreurs = false;

    En_Parties().Parties_Derniere_Lecture = 0;
    // A big file's elements are read in parts, from its first element on.
    bool enParties = true;

    // Each line is handled on the file's bytes; only the texts kept are decoded.
    QByteArrayView vue;
    // The table of the level being read, looked up again only when the level changes.
    const Table* table = nullptr;
    int niveauTable = -100;
    qsizetype debutLigne = lignes.position();
    while (lignes.next(vue)) {
        L.numeroLigne = lignes.lineNumber();
        if (progression && (L.numeroLigne & 0xFFF) == 0)
            progression(int(std::min<qint64>(100, 100 * qint64(vue.data() - octets.constData()) / std::max<qint64>(1, octets.size()))));
        const qsizetype debut = std::exchange(debutLigne, lignes.position());
        const QByteArrayView nette = AA_Module_Conversion::Bornes_Ligne_Cp1252(vue);
        if (nette.isEmpty() || estCommentaire(nette))
            continue;
        L.nouvelleLigne(nette);
        if (enParties && L.niveau == -1 && ouvreElement(L)) {
            enParties = false;
            if (lireEnParties(octets, debut, L.numeroLigne, L, lignes)) {
                debutLigne = lignes.position();
                continue;
            }
        }
        try {
            if (L.niveau < 0) {
                niveauRacine(L);
                continue;
            }
            if ((L.niveau == 2 && L.outilReference && !L.baliseEst("/Cutter")) ||
                (L.niveau == 3 && L.composantReference && !L.baliseEst("/Holder"))) {
                // A reference stands for the whole element: nothing else in
                // the block may change the element it names.
                L.ignorees.noter(L.numeroLigne, QStringLiteral("Élément ignoré après une référence : ") + L.balise());
                continue;
            }
            if (L.niveau != niveauTable) {
                table = &tableNiveau(L.niveau);
                niveauTable = L.niveau;
            }
            if (const Action* action = table->trouver(L.octetsBalise))
                (*action)(L);
            else
                L.ignorees.noter(L.numeroLigne, texteInconnu(L.niveau) + L.balise());
        } catch (const vb::RuntimeError& e) {
            // The value is left out; what was read stays, and reading goes on.
            L.ignorees.noter(L.numeroLigne, QStringLiteral("Erreur lecture fichier ") + nomPourMessage(L.nomFichier) +
                                                QStringLiteral(" ligne ") + QString::number(L.numeroLigne) +
                                                QStringLiteral(" (") + L.balise() + QStringLiteral(") : ") +
                                                e.description());
            ++erreurs;
        } catch (const NombreRefuse& r) {
            // Left out and named; the field keeps what it had.
            L.refuserNombre(r);
            ++erreurs;
        } catch (const std::bad_alloc&) {
            L.ignorees.noter(L.numeroLigne, QStringLiteral("Erreur lecture fichier ") + nomPourMessage(L.nomFichier) +
                                                QStringLiteral(" ligne ") + QString::number(L.numeroLigne) +
                                                QStringLiteral(" (") + L.balise() + QStringLiteral(") : ") +
                                                vb::ErrorDescription(7));
            ++erreurs;
        }
        if (limite >= 1 && erreurs > limite) {
            ui::msgBox(Ressource::MyLoadResString(1430));
            tropDErreurs = true;
            break;
        }
    }

    // Text 1430 has already told that the read stopped on its errors. The
    // texts read with a blank in place of a control character are told in
    // the same box.
    L.ignorees.conclure(nomPourMessage(L.nomFichier), false);
    if (!tropDErreurs) {
        QString texte = L.ignorees.nombre() > 0 || L.ignorees.arrondis() > 0
                            ? L.ignorees.message(nomPourMessage(L.nomFichier), L.premiersRefus)
                            : QString();
        if (L.blancs > 0) {
            QStringList lignes = L.premiersBlancs;
            if (L.blancs > lignes.size())
                lignes << QStringLiteral("...");
            texte += (texte.isEmpty() ? QString() : QStringLiteral("\r\n\r\n")) +
                     Ressource::MyLoadResString(22032).arg(nomPourMessage(L.nomFichier), QString::number(L.blancs)) +
                     QStringLiteral("\r\n\r\n") + lignes.join(QStringLiteral("\r\n"));
        }
        if (!texte.isEmpty())
            ui::msgBox(texte, ui::Buttons::Ok, ui::Icon::Exclamation);
    }
    // A file cut in the middle would otherwise read as a smaller library that
    // a save then writes over the whole one: say where it ends.
    // Read into the open library (an import), the caller tells it with what
    // was kept: the file read is not the one a save writes.
    // Lines after the end of the list that are not elements (a paste that
    // kept an end tag and a fragment) are not read either.
    QString fin;
    const QString nom = nomPourMessage(L.nomFichier);
    if (!tropDErreurs && L.niveau != -2) {
        // The element or pocket it stops in goes whole.
        L.retirerCoupe();
        if (viderAvant == 0)
            CompteRendu::Couper(L.nomFichier, L.numeroLigne);
        else
            fin = Ressource::MyLoadResString(L.niveau >= 0 ? 20041 : 20042).arg(nom, QString::number(L.numeroLigne));
    } else if (!tropDErreurs && L.apresFin > 0) {
        if (viderAvant == 0)
            CompteRendu::Couper(L.nomFichier, L.apresFin);
        else
            fin = Ressource::MyLoadResString(22041).arg(nom, QString::number(L.finListe), QString::number(L.apresFin));
    }
    finAnticipee() = fin;
    valeursLaissees() = erreurs;
    QStringList dits;
    for (int ligne : std::as_const(L.finsDepassees))
        dits << Ressource::MyLoadResString(22040).arg(nom, QString::number(ligne));
    if (!fin.isEmpty()) {
        ModuleGeneral::Message_Statut(fin);
        if (Services().Dire_Fin_Anticipee)
            Services().Dire_Fin_Anticipee(L.nomFichier, dits.join(QStringLiteral("\r\n")), fin);
        else
            ui::msgBox((dits.isEmpty() ? QString() : dits.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n")) + fin,
                       ui::Buttons::Ok, ui::Icon::Exclamation);
    } else if (!dits.isEmpty()) {
        ui::msgBox(dits.join(QStringLiteral("\r\n")), ui::Buttons::Ok, ui::Icon::Exclamation);
    }
    const bool rienQueMagasin = L.magasinSeul && L.nbComposants + L.nbOutils + L.nbAssemblages == 0;
    const int resultat = rienQueMagasin ? -3 : L.nbComposants + L.nbOutils + L.nbAssemblages;
    if (Services().Completer_Conditions_Coupe)
        Services().Completer_Conditions_Coupe(Librairie());
    return resultat;
}

} // namespace LECTURE_XML

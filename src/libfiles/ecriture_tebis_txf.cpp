#include "libfiles/ecriture_tebis_txf.h"

#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/vb.h"
#include "geometry/aa_module_conversion_profils.h"
#include "cutting/gestion_conditions_usinage.h"
#include "libfiles/aa_module_conversion_txf.h"
#include "libfiles/lecture_tebis.h"
#include "model/mesures_poche.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/library.h"
#include "model/contour_composant.h"
#include "model/library_dump.h"
#include "model/longueur_sortie.h"
#include "model/fabricant_fraise.h"
#include "model/forme_proche.h"
#include "model/modulefolder.h"

#include <QDate>
#include <QSet>
#include <QDateTime>
#include <QFile>

#include <QHash>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>

using namespace AA_Module_Conversion;

namespace ECRITURE_TEBIS_TXF {

namespace {

constexpr int W = Largeur;

// ---- Module state -------------------------------------------------------------------

VBArray<CutParam>& fusion()
{
    static VBArray<CutParam> liste = [] {
        VBArray<CutParam> l;
        l.resize(1);
        return l;
    }();
    return liste;
}

void Reinitialiser_Fusion()
{
    fusion().clear();
    fusion().resize(1);
}

std::function<Horodatage()>& horloge()
{
    static std::function<Horodatage()> h;
    return h;
}

// ---- What the dialect could not carry -------------------------------------------------

Pertes& pertes()
{
    static Pertes p;
    return p;
}

// One thing left out of the file: counted and logged.
void perdu(int Pertes::*champ, const QString& detail)
{
    ++(pertes().*champ);
    ModuleGeneral::Noter_Perte(detail);
}

// The values few formats have a place for: counted for the box, and named
// in the error log when it is on (never on the status line: a message per
// element would slow a large export down).
model::PertesDetails& autres() { return pertes().autres; }
void autre(int& compteur, int texte, const QString& ident) { ModuleGeneral::Compter_Perte(compteur, QString(), texte, ident); }

// Clamping limits are written from 2.3, and then only when they are to be
// considered.
void compterSerrage(int considerer, float mini, float maxi, const QString& ident)
{
    const bool ecrit = Version() >= 2.3f && considerer > 0;
    if (!ecrit && (considerer != 0 || mini != 0 || maxi != 0))
        autre(autres().serrages, 21566, ident);
}

// A cut factor is written from 2.0.
QString ligneFacteurCoupe(const std::array<double, 2>& f)
{
    return Ligne_TXF_Texte(QStringLiteral("CutFactor"),
                           QString::number(f[0], 'g', 15) + QLatin1Char(',') + QString::number(f[1], 'g', 15), 0,
                           Largeur);
}
bool facteurCoupe(const std::array<double, 2>& f) { return f[0] != 0 || f[1] != 0; }

// Said with every loss: made once per dialect, not once per loss.
QString dialecte()
{
    thread_local float version = 0;
    thread_local QString texte;
    const float v = Version();
    if (texte.isEmpty() || std::bit_cast<quint32>(v) != std::bit_cast<quint32>(version)) {
        version = v;
        texte = QStringLiteral(" (TXF ") + QString::number(double(v)) + QStringLiteral(") : ");
    }
    return texte;
}

void couplagePerdu(const Coupling& c, const QString& ident)
{
    if (c.Type == QLatin1String("ENUM") && c.NbDiam > 0)
        perdu(&Pertes::enums, QStringLiteral("Liste de diamètres ENUM écrite en CLAMP") + dialecte() + ident +
                                  QStringLiteral(" / ") + c.Name);
}

// ---- Dialect thresholds (inclusive) ---------------------------------------------------

bool des(float seuil) { return Version() >= seuil; }

// ---- Small line helpers --------------------------------------------------------------

QString tirets(QChar c, int n) { return QString(n, c); }

// The keys of the cutter block being written, while its type lines are
// written: what the block holds an angle under.
QSet<QString>* clesBloc = nullptr;
QString lF3(const char* k, float v)
{
    if (clesBloc)
        clesBloc->insert(QString::fromLatin1(k));
    return Ligne_TXF_Valeur(QString::fromLatin1(k), v, QStringLiteral("####0.000"), W);
}
QString lI(const char* k, int v) { return Ligne_TXF_Texte(QString::fromLatin1(k), QString::number(v), 0, W); }
QString lP(const char* k, float v) { return Ligne_TXF_Texte(QString::fromLatin1(k), TXF_P(v), 0, W); }
QString lPi(const char* k, int v) { return Ligne_TXF_Texte(QString::fromLatin1(k), QString::number(v), 0, W); }
QString lT(const char* k, const QString& v) { return Ligne_TXF_Texte(QString::fromLatin1(k), v, 0, W); }
QString lQ(const char* k, const QString& v) { return Ligne_TXF_Texte(QString::fromLatin1(k), v, 1, W); }

// The value rounded to a whole number is not 0.
bool entierNonNul(float v) { return vb::Round(double(v), 0) != 0; }

// The closing line of a folder, component or assembly.
QString finBloc(const QString& nom)
{
    if (des(2.3f))
        return QStringLiteral("End : '") + nom + QLatin1Char('\'');
    return QStringLiteral("End '") + nom + QLatin1Char('\'');
}

// The closing line of a cutter.
QString finOutil(const QString& nom)
{
    if (des(2.0f))
        return Ligne_TXF_Fin(nom, W);
    return QStringLiteral("End '") + nom + QLatin1Char('\'');
}

QString finNumero(int n) { return Ligne_TXF_Texte(QStringLiteral("End"), QString::number(n), 0, W); }

bool setUtile(const CutParam& p) { return !p.WorkMat.isEmpty() || !p.ToolMat.isEmpty(); }

void standard(QString& t)
{
    if (t.isEmpty())
        t = QStringLiteral("STANDARD");
}
void standardiser(CutParam& p)
{
    standard(p.ToolMat);
    standard(p.WorkGroup);
    standard(p.TypeOfApplication);
}

QString textes(std::initializer_list<const QString*> t)
{
    QString s;
    for (const QString* x : t) {
        if (!s.isEmpty())
            s += QLatin1Char(',');
        s += QLatin1Char('\'') + *x + QLatin1Char('\'');
    }
    return s;
}

void ajouterF6(QString& s, float v) { s += QLatin1Char(',') + TXF_F6(v); }
void ajouterI(QString& s, int v) { s += QLatin1Char(',') + QString::number(v); }
// A secondary feed's ratio of F1 on a milling line: readers of the format take
// a value above 2 for a percentage, so a ratio above 2 (a plunge feed four
// times F1) is written as one (400) and reads back as itself.
void ajouterRapportAvance(QString& s, float v) { ajouterF6(s, v > 2 ? v * 100 : v); }

// The line a set is written as.
enum class LigneSet { CutPara, Mill, Drill, Deep };

// A ratio written with six decimals that reads back as another value.
bool arrondi(float v) { return TXF_F6(v).toFloat() != v; }

// What the set's line has no place for: counted and logged with the element.
void compterSet(const CutParam& p, LigneSet ligne, const QString& ident, float diametre)
{
    if (model::detailsJeu(p, diametre))
        autre(autres().jeux, 21565, ident);
    if (!p.Comment.trimmed().isEmpty() || !p.CutMaterial.trimmed().isEmpty())
        perdu(&Pertes::commentaires, Ressource::MyLoadResString(21511) + dialecte() + ident);
    const bool profondeurs = p.AP != 0 || p.AE != 0 || p.AE_Max != 0 || p.AP_P != 0 || p.AE_P != 0 || p.AE_Max_P != 0;
    bool passes = false;
    switch (ligne) {
    case LigneSet::CutPara:
        passes = profondeurs || !p.WorkGroup.trimmed().isEmpty() || !p.TypeOfApplication.trimmed().isEmpty();
        break;
    case LigneSet::Mill:
        // The largest width has its place from 2.3 only.
        passes = !des(2.3f) && (p.AE_Max != 0 || p.AE_Max_P != 0);
        break;
    case LigneSet::Drill:
    case LigneSet::Deep:
        passes = profondeurs;
        break;
    }
    if (passes)
        perdu(&Pertes::passes, Ressource::MyLoadResString(21512) + dialecte() + ident);
    else if (ligne == LigneSet::Mill && (arrondi(p.AP_P) || arrondi(p.AE_P) || (des(2.3f) && arrondi(p.AE_Max_P))))
        perdu(&Pertes::arrondis, Ressource::MyLoadResString(21513) + dialecte() + ident);
}

bool typeTXF(const QString& type);
QString motCleOutil(const Cutter& c);

// The version the header's Version line gives the reader.
float versionEcrite() { return QString::number(double(Version()), 'f', 1).toFloat(); }

// The head a cutter's sets are read back under: the keyword of its block as
// written, and what the reader's cutter of that keyword makes of a set (its
// technology, its Fz per tooth or not). Worked out once for all the sets of
// a cutter, and once per keyword for the reader's cutter.
class TeteRelue {
public:
    explicit TeteRelue(const Cutter& c) : outil_(c) {}
    int technologie() const
    {
        charger();
        return technologie_;
    }
    int fzParDent() const
    {
        charger();
        return fzParDent_;
    }

private:
    void charger() const
    {
        if (lue_)
            return;
        lue_ = true;
        // A cutter of a type the dialect knows is written as it is: its
        // nearest shape is itself, without the copy that would make it.
        const QString mot = !outil_.Type.isEmpty() && typeTXF(outil_.Type)
                                ? motCleOutil(outil_)
                                : motCleOutil(model::Forme_Proche(outil_, typeTXF).outil);
        thread_local QHash<QString, std::pair<int, int>> connues;
        auto it = connues.constFind(mot);
        if (it == connues.cend()) {
            const Cutter k = LECTURE_TEBIS::Outil_De_Tete(mot);
            it = connues.insert(mot, {k.TypeTool, k.FzPerTooth});
        }
        technologie_ = it->first;
        fzParDent_ = it->second;
    }
    const Cutter& outil_;
    mutable bool lue_ = false;
    mutable int technologie_ = 0;
    mutable int fzParDent_ = 0;
};

// What a set line gives back once read and completed: the same line under
// the same head, cutter dimensions, dialect and calculator setting gives
// the same values, so a library's many equal lines are read back once.
struct CleRelecture {
    QString ligne;
    int genre = 0;
    int technologie = 0;
    int fzParDent = 0;
    quint32 diametre = 0; // the bits of the cutter's diameter
    int dents = 0;
    quint32 version = 0;
    bool correction = false;
    bool operator==(const CleRelecture& o) const
    {
        return genre == o.genre && technologie == o.technologie && fzParDent == o.fzParDent &&
               diametre == o.diametre && dents == o.dents && version == o.version && correction == o.correction &&
               ligne == o.ligne;
    }
};
size_t qHash(const CleRelecture& k, size_t seed = 0)
{
    return qHashMulti(seed, k.ligne, k.genre, k.technologie, k.fzParDent, k.diametre, k.dents, k.version,
                      k.correction);
}
struct ValeursRelues {
    bool lues = false; // false: the reader refuses the line
    float Vc = 0;
    float Fz = 0;
    int S = 0;
    std::array<int, 6> F{};
};

ValeursRelues relire(const CleRelecture& cle, LigneSet genre, float diametre)
{
    ValeursRelues v;
    CutParam q;
    try {
        q = genre == LigneSet::Drill  ? LECTURE_TEBIS::Lecture_DrillCutPara(cle.ligne)
            : genre == LigneSet::Deep ? LECTURE_TEBIS::Lecture_DeepCutPara(cle.ligne)
                                      : LECTURE_TEBIS::Lecture_MillCutPara(cle.ligne, versionEcrite());
    } catch (const vb::RuntimeError&) {
        return v;
    }
    // The reader's cutter: the head's, with the diameter as written and the
    // teeth; the set completed as the reader's closing work completes each
    // set of its library (Completer_Conditions_Librairie: both flags, the
    // head's Fz per tooth multiplied first).
    Cutter k;
    k.TypeTool = cle.technologie;
    k.FzPerTooth = cle.fzParDent;
    k.Diameter = TXF_F3(diametre).toFloat();
    k.EdgeNr = cle.dents;
    Gestion_Conditions_usinage::Calcul_Conditions_Coupe(k, q, -1, -1);
    v.lues = true;
    v.Vc = q.Vc;
    v.Fz = q.Fz;
    v.S = q.S;
    for (int n = 1; n <= 6; ++n)
        v.F[std::size_t(n - 1)] = q.Fn(n);
    return v;
}

// The file carries Fz, Vc and the feed ratios of a set; the program that
// reads it works the spindle speed and the feeds out again, and rounds Vc.
// The set line is read back here by the reader's own routine and completed
// as its closing work completes it, with the cutter its head keyword and
// the line give it: each value that comes back otherwise than the set
// holds it (beyond the six decimals written) is named with both values,
// under the element, for the box.
void verifierRelecture(const QString& ligne, LigneSet genre, const Cutter& c, const TeteRelue& tete,
                       const CutParam& stocke, const QString& element)
{
    CleRelecture cle;
    cle.ligne = ligne;
    cle.genre = int(genre);
    cle.technologie = genre == LigneSet::Drill ? 1 : genre == LigneSet::Deep ? -1 : tete.technologie();
    cle.fzParDent = tete.fzParDent();
    cle.diametre = std::bit_cast<quint32>(c.Diameter);
    cle.dents = c.EdgeNr;
    cle.version = std::bit_cast<quint32>(Version());
    cle.correction = settings().CorrectionVcFz;
    thread_local QHash<CleRelecture, ValeursRelues> relues;
    auto it = relues.constFind(cle);
    if (it == relues.cend()) {
        // A bound on what a long session keeps.
        if (relues.size() >= 100000)
            relues.clear();
        it = relues.insert(cle, relire(cle, genre, c.Diameter));
    }
    const ValeursRelues& r = *it;
    if (!r.lues) {
        pertes().relectures << element + QStringLiteral(" : ?");
        return;
    }
    // "element : S 3001 -> 7703, F1 401 -> 485, ...", built in place: most
    // sets of a library come back otherwise.
    QString t;
    t.reserve(element.size() + 160);
    t += element;
    t += QLatin1StringView(" : ");
    const qsizetype debut = t.size();
    const auto nom = [&t, debut](QLatin1StringView n) {
        if (t.size() > debut)
            t += QLatin1StringView(", ");
        t += n;
        t += QLatin1Char(' ');
    };
    const auto reel = [&](QLatin1StringView n, float a, float b) {
        if (a != 0 && std::fabs(double(a) - double(b)) > std::max(1e-6, 1e-6 * std::fabs(double(a)))) {
            nom(n);
            t += QString::number(double(a), 'g', 7);
            t += QLatin1StringView(" -> ");
            t += QString::number(double(b), 'g', 7);
        }
    };
    const auto nombre = [&t](int x) {
        char chiffres[16];
        const auto fin = std::to_chars(chiffres, chiffres + sizeof chiffres, x).ptr;
        t += QLatin1StringView(chiffres, fin);
    };
    const auto entier = [&](QLatin1StringView n, int a, int b) {
        if (a != 0 && a != b) {
            nom(n);
            nombre(a);
            t += QLatin1StringView(" -> ");
            nombre(b);
        }
    };
    reel(QLatin1StringView("Vc"), stocke.Vc, r.Vc);
    reel(QLatin1StringView("fz"), stocke.Fz, r.Fz);
    entier(QLatin1StringView("S"), stocke.S, r.S);
    static constexpr const char* avances[] = {"F1", "F2", "F3", "F4", "F5", "F6"};
    for (int n = 1; n <= 6; ++n)
        entier(QLatin1StringView(avances[n - 1]), stocke.Fn(n), r.F[std::size_t(n - 1)]);
    if (t.size() > debut)
        pertes().relectures << std::move(t);
}

// A value of an element that comes back otherwise, for the box: "element :
// value written -> value read back".
void valeurChangee(const QString& element, const QString& quoi, float avant, float apres)
{
    pertes().valeurs << element + QStringLiteral(" : ") + quoi + QLatin1Char(' ') +
                            QString::number(double(avant), 'g', 7) + QStringLiteral(" -> ") +
                            QString::number(double(apres), 'g', 7);
}

// A set the file has no line for (neither tool nor workpiece material): the
// values it held do not come back.
void setNonEcrit(const CutParam& p, const QString& element)
{
    QStringList d;
    const auto valeur = [&d](const QString& nom, double a) {
        if (a != 0)
            d << nom + QLatin1Char(' ') + QString::number(a, 'g', 7) + QStringLiteral(" -> 0");
    };
    valeur(QStringLiteral("Vc"), double(p.Vc));
    valeur(QStringLiteral("fz"), double(p.Fz));
    valeur(QStringLiteral("S"), p.S);
    for (int n = 1; n <= 6; ++n)
        valeur(QStringLiteral("F%1").arg(n), p.Fn(n));
    if (!d.isEmpty())
        pertes().relectures << element + QStringLiteral(" : ") + d.join(QStringLiteral(", "));
}

// A set written from 2.0 as DrillCutPara, DeepCutPara or MillCutPara, by the
// cutter's technology. The set is completed in place; its losses are logged
// under `element` (the cutter's name when empty).
void ecrireSetTechnologie(Sortie& f, const Cutter& c, const TeteRelue& tete, CutParam& p,
                          const QString& element = QString())
{
    Complete_Rapports_Coupe(p, c.Diameter);
    const LigneSet ligne = c.TypeTool == 1                 ? LigneSet::Drill
                           : c.TypeTool == -1 && des(2.3f) ? LigneSet::Deep
                                                           : LigneSet::Mill;
    const QString nom = element.isEmpty() ? c.Ident : element;
    compterSet(p, ligne, nom, c.Diameter);
    const CutParam stocke = p;
    QString l;
    if (c.TypeTool == 1)
        l = Ligne_DrillCutPara(QStringLiteral("DrillCutPara"), p, W);
    else if (c.TypeTool == -1 && des(2.3f))
        l = Ligne_DeepCutPara(QStringLiteral("DeepCutPara"), p, W);
    else
        l = Ligne_MillCutPara(QStringLiteral("MillCutPara"), p, W);
    f.ligne(l);
    verifierRelecture(l, ligne, c, tete, stocke, nom);
}

// A set written as CutPara (below 2.0), from a copy whose Fz gives back the
// cutter's feed: the program counts a drill's Fz per revolution, a mill's
// per tooth; the reader counts it by the head it reads (per tooth for a
// drill's head of this dialect, whose Fz it multiplies by the teeth, and for
// a mill's). So a drill's Fz is divided by its teeth, also under the mill's
// head a type without its own head is written with (a counterbore as an end
// mill), and that of a cutter the program counts per tooth is not.
void ecrireCutPara(Sortie& f, const Cutter& c, int technologie, const TeteRelue& tete, const CutParam& p,
                   const QString& element)
{
    CutParam copie = p;
    if (c.EdgeNr > 0) {
        const double stocke = technologie != 0 ? 1 : c.EdgeNr;
        const double relu = (tete.technologie() != 0 ? 1 : c.EdgeNr) * (tete.fzParDent() != 0 ? c.EdgeNr : 1);
        copie.Fz = float(double(copie.Fz) * stocke / relu);
    }
    compterSet(copie, LigneSet::CutPara, element, c.Diameter);
    const QString l = Ligne_MillCutPara(QStringLiteral("CutPara"), copie, W);
    f.ligne(l);
    verifierRelecture(l, LigneSet::CutPara, c, tete, p, element);
}

// A cutter set written by the cutter's technology (from 2.0) or as CutPara
// (below; `technologie`: the technology its feed is counted by as stored).
// The set is completed in place.
void ecrireSetOutil(Sortie& f, const Cutter& c, int technologie, const TeteRelue& tete, CutParam& p,
                    const QString& element)
{
    if (!des(2.0f)) {
        ecrireCutPara(f, c, technologie, tete, p, element);
        return;
    }
    ecrireSetTechnologie(f, c, tete, p, element);
}

// ---- Cutter head keyword --------------------------------------------------------------

// The head keyword of a cutter; empty for a laser cutter below 2.3 (no head).
QString motCleOutil(const Cutter& c)
{
    const QString t = c.Type.toUpper();
    const bool v2 = des(2.0f);
    struct Paire {
        const char* type;
        const char* ancien;
        const char* nouveau;
    };
    static const Paire simples[] = {
        {"SPOTCUTTER", "SpotCutter", "SpotDrill"},        {"CENTERCUTTER", "CenterCutter", "CenterDrill"},
        {"TWISTCUTTER", "TwistCutter", "TwistDrill"},     {"BURRCUTTER", "BurrCutter", "SinkDrill"},
        {"TAPCUTTER", "TapCutter", "TapDrill"},           {"REAMERCUTTER", "ReamerCutter", "ReamerDrill"},
        {"BORINGCUTTER", "BoringCutter", "BoringDrill"},  {"ENDCUTTER", "EndCutter", "TorusMill"},
        {"SPHERECUTTER", "SphereCutter", "SphereMill"},   {"CONECUTTER", "ConeCutter", "ConeMill"},
        {"THREADCUTTER", "ThreadCutter", "ThreadMill"},   {"SIDECUTTER", "SideCutter", "SideMill"},
        {"STEPCUTTER", "StepCutter", "StepDrill"},        {"FACEMILL", "EndCutter", "FaceMill"},
        {"FLATMILL", "EndCutter", "EndMill"},             {"INSERTDRILL", "TwistCutter", "InsertDrill"},
        {"CONICBULLNOSECUTTER", "ConeCutter", "ConeMill"}, {"TSLOTCUTTER", "EndCutter", "SideMill"},
        {"3DCUTTER", "EndCutter", "EndCutter"},           {"7PARAMETERCUTTER", "EndCutter", "EndCutter"},
        {"10PARAMETERCUTTER", "EndCutter", "EndCutter"},  {"DOVETAILCUTTER", "EndCutter", "EndCutter"},
    };
    for (const Paire& p : simples)
        if (t == QLatin1String(p.type))
            return QString::fromLatin1(v2 ? p.nouveau : p.ancien);
    if (t.isEmpty())
        return QStringLiteral("SphereCutter");
    if (t == QLatin1String("SPECIALCUTTER"))
        return des(2.3f) ? QStringLiteral("SpecialCutter") : QStringLiteral("EndCutter");
    if (t == QLatin1String("HIGHSPEEDCUTTER") || t == QLatin1String("FREEFORMCUTTER"))
        return des(2.2f) ? QStringLiteral("ContourMill") : QStringLiteral("EndCutter");
    if (t == QLatin1String("COUNTERBORECUTTER")) {
        if (!v2)
            return QStringLiteral("EndCutter");
        return c.CornerRad != 0 ? QStringLiteral("RadiusMill") : QStringLiteral("FacingDrill");
    }
    if (t == QLatin1String("GUNDRILL")) {
        if (!v2)
            return QStringLiteral("TwistCutter");
        return des(2.3f) && c.TypeTool == -1 ? QStringLiteral("DeepDrill") : QStringLiteral("GunDrill");
    }
    if (t == QLatin1String("REVDRILLCUTTER")) {
        if (!v2)
            return QStringLiteral("EndCutter");
        if (c.Usage == 0 || c.Usage == 2 || c.Usage == -2)
            return QStringLiteral("RevTwistDrill");
        if (c.Usage == 3 || c.Usage == -3)
            return QStringLiteral("RevBoringDrill");
        return QStringLiteral("RevSinkDrill");
    }
    if (t == QLatin1String("TOUCHPROBE")) {
        if (!v2)
            return QStringLiteral("SphereCutter");
        return des(2.2f) ? QStringLiteral("BallProbe") : QStringLiteral("SideMill");
    }
    if (t == QLatin1String("BARRELCUTTER")) {
        if (!des(2.2f))
            return QStringLiteral("EndCutter");
        return des(4.1f) ? QStringLiteral("BarrelMill") : QStringLiteral("ContourMill");
    }
    if (t == QLatin1String("LASERBEAM"))
        return des(2.3f) ? QStringLiteral("LaserBeam") : QString();
    if (t == QLatin1String("LASERBEAM3D"))
        return des(2.3f) ? QStringLiteral("LaserBeam3D") : QString();
    return c.Type;
}

// ---- Cutter type lines ----------------------------------------------------------------

void lignesFraise(Sortie& f, const Cutter& c)
{
    f.ligne(lF3("CornerRad", c.CornerRad));
    f.ligne(lF3("CoreDiam", c.CoreDiam));
    f.ligne(lF3("CoreDepth", c.CoreDepth));
    if (c.PlungeAng > 0)
        f.ligne(lF3("PlungeAng", c.PlungeAng));
}

void lignesNoyau(Sortie& f, const Cutter& c)
{
    f.ligne(lF3("CoreDiam", c.CoreDiam));
    f.ligne(lF3("CoreDepth", c.CoreDepth));
    if (c.PlungeAng > 0)
        f.ligne(lF3("PlungeAng", c.PlungeAng));
}

void pointsCoupe(Sortie& f, Cutter& c, bool positifsSeuls)
{
    for (int i = 1; i <= c.NbProfilFF && i <= c.ProfilFF.count(); ++i) {
        if (positifsSeuls && c.ProfilFF[i].Y < 0)
            continue;
        f.ligne(Ligne_TXF_Point(QStringLiteral("CutterContour"), c.ProfilFF[i], W));
    }
}

QString pointC(float x, float y)
{
    ProfilPoint p;
    p.X = x;
    p.Y = y;
    p.Kind = QStringLiteral("C");
    return Ligne_TXF_Point(QStringLiteral("Contour"), p, W);
}

int usageTebis(int usage, bool special)
{
    switch (usage) {
    case 0:
    case 2: return 0;
    case 1: return 4;
    case 3: return 1;
    case 4: return 2;
    case 5: return 3;
    default: break;
    }
    if (special) {
        if (usage == -3) return 6;
        if (usage == -2) return 5;
        if (usage == -1) return 7;
    }
    return -1;
}

// The edge sub-block of the dovetail, 3D, 7- and 10-parameter and special cutters.
void blocArete(Sortie& f, Cutter& c, const QString& t)
{
    const bool queueAronde = t == QLatin1String("DOVETAILCUTTER");
    const bool special = t == QLatin1String("SPECIALCUTTER");
    const float S = c.ShankDiam / 2;
    if (c.NbProfil == 0) {
        if (queueAronde) {
            f.ligne(pointC(0, 0));
            f.ligne(pointC(S, 0));
            f.ligne(pointC(S, c.TotalLen));
            f.ligne(pointC(0, c.TotalLen));
        } else {
            f.ligne(pointC(0, 0));
            f.ligne(pointC(0, 0));
            f.ligne(pointC(0, c.CutEdgeLen));
            f.ligne(pointC(S, c.CutEdgeLen));
            f.ligne(pointC(S, c.TotalLen));
            f.ligne(pointC(0, c.TotalLen));
        }
    }
    if (!special)
        f.ligne(lT("CutterNr", QStringLiteral("1")));
    f.ligne(lQ("Edge", QStringLiteral("1")));
    f.ligne(lT("RotDir", c.RotDir));
    QString mat = c.CutMat;
    if (mat.isEmpty()) {
        if (c.NbCutPara > 0 && c.Param.valid(1))
            mat = c.Param[1].ToolMat;
        else if (fusion().count() > 1)
            mat = fusion()[1].ToolMat;
    }
    f.ligne(lQ("CutMat", mat));
    // The cutter's sets are written in its own block already: the reader
    // gives the cutter every set of its edge too, so that repeating them
    // here would double them at each round.
    const float D = c.Diameter;
    const float L = c.CutEdgeLen;
    if (queueAronde) {
        const double a = double(c.ChamferAng) * M_PI / 180.0;
        f.ligne(pointC(0, 0));
        f.ligne(pointC(D / 2, 0));
        f.ligne(pointC(float(double(D) / 2 - double(L) * std::tan(a)), L));
        f.ligne(pointC(0, L));
    } else if (special) {
        for (int i = 1; i <= c.NbProfilFF && i <= c.ProfilFF.count(); ++i)
            f.ligne(Ligne_TXF_Point(QStringLiteral("Contour"), c.ProfilFF[i], W));
    } else {
        const float R = c.CornerRad;
        f.ligne(pointC(0, 0));
        if (R != 0) {
            f.ligne(pointC(D / 2 - R, 0));
            ProfilPoint m;
            m.X = D / 2 - R;
            m.Y = R;
            m.Kind = QStringLiteral("M");
            f.ligne(Ligne_TXF_Point(QStringLiteral("Contour"), m, W));
        }
        f.ligne(pointC(D / 2, R != 0 ? R : 0));
        f.ligne(pointC(D / 2, L));
        f.ligne(pointC(0, L));
    }
    if (!special)
        f.ligne(lP("EdgeNr", float(c.EdgeNr)));
    const int u = queueAronde ? 4 : usageTebis(c.Usage, special);
    if (u >= 0)
        f.ligne(lI("Useage", u));
    if (special) {
        if (!c.ReamerTol.isEmpty())
            f.ligne(lQ("ReamerTol", c.ReamerTol));
        if (!c.ThreadType.isEmpty())
            f.ligne(lQ("ThreadType", Type_Pas_Tebis(c.ThreadType, Version())));
        if (c.Pitch != 0)
            f.ligne(lF3("Pitch", c.Pitch));
        f.ligne(lI("TeethNr", c.PitchNr == 0 ? 1 : c.PitchNr));
        if (c.ChamferLen != 0)
            f.ligne(lF3("ChamferLen", c.ChamferLen));
        if (c.EdgeNr != 0)
            f.ligne(lI("EdgeNr", c.EdgeNr));
    }
    f.ligne(finNumero(1));
}

void blocEtape(Sortie& f, int n, float diam, float longueur, float angle)
{
    f.ligne(lQ("Step", QString::number(n)));
    f.ligne(lF3("StepDiam", diam));
    f.ligne(lF3("StepLen", longueur));
    f.ligne(lF3("StepAng", angle));
    f.ligne(finNumero(n));
}

void lignesType(Sortie& f, Cutter& c)
{
    const QString t = c.Type.toUpper();
    const bool v2 = des(2.0f);
    auto est = [&t](const char* k) { return t == QLatin1String(k); };
    const QString pas = Type_Pas_Tebis(c.ThreadType, Version());

    if (est("SPOTCUTTER") || est("TWISTCUTTER")) {
        f.ligne(lF3("PointAng", c.PointAng));
    } else if (est("CENTERCUTTER")) {
        f.ligne(lF3("DrillDiam", c.DrillDiam));
        f.ligne(lF3("DrillLen", c.DrillLen));
        f.ligne(lF3("PointAng", c.PointAng));
        f.ligne(lF3("ChamferAng", c.ChamferAng));
    } else if (est("BURRCUTTER")) {
        f.ligne(lF3("PointDiam", c.PointDiam));
        f.ligne(lF3("PointAng", c.PointAng));
    } else if (est("TAPCUTTER")) {
        f.ligne(lQ("ThreadType", pas));
        f.ligne(lF3("Pitch", c.Pitch));
        f.ligne(lF3("ChamferLen", c.ChamferLen));
        if (v2 && entierNonNul(c.PointDiam))
            f.ligne(lF3("PointDiam", c.PointDiam));
        if (des(2.1f) && entierNonNul(c.PointAng))
            f.ligne(lF3("CutAng", c.PointAng));
    } else if (est("REAMERCUTTER")) {
        f.ligne(lQ("ReamerTol", c.ReamerTol));
        f.ligne(lF3("ChamferLen", c.ChamferLen));
        f.ligne(lF3("PointDiam", c.PointDiam));
    } else if (est("BORINGCUTTER")) {
        if (v2) {
            const float D = c.Diameter;
            if (c.DiamH > 0 && c.ExcentDiam == 0 && c.ExcentWidth == 0) {
                const float d = c.DiamH - c.DiamL;
                c.ExcentDiam = D - d;
                c.ExcentWidth = D - d;
                c.ExcentOffs = d / 2;
                c.ExcentDir = d / 2;
            }
            if (c.ExcentDiam > 0 && c.ExcentWidth == 0)
                c.ExcentWidth = c.ExcentDiam;
            if (c.PointLen == 0)
                c.PointLen = 2 * c.CutEdgeLen;
            if (c.MandrelLen == 0)
                c.MandrelLen = c.Length - c.PointLen;
        }
        f.ligne(lF3("DiamL", c.DiamL));
        f.ligne(lF3("DiamH", c.DiamH));
        if (v2) {
            f.ligne(lI("DiamMode", 1));
            f.ligne(lF3("MandrelLen", c.MandrelLen));
            f.ligne(lF3("PointLen", c.PointLen));
            f.ligne(lI("ExcentMode", c.ExcentMode));
            f.ligne(lF3("ExcentDiam", c.ExcentDiam));
            f.ligne(lF3("ExcentWidth", c.ExcentWidth));
            f.ligne(lF3("ExcentOffs", c.ExcentOffs));
            f.ligne(lF3("ExcentDir", c.ExcentDir));
        }
    } else if (est("ENDCUTTER")) {
        lignesFraise(f, c);
    } else if (est("HIGHSPEEDCUTTER")) {
        lignesFraise(f, c);
        pointsCoupe(f, c, false);
    } else if (est("SPHERECUTTER")) {
        if (c.PlungeAng > 0)
            f.ligne(lF3("PlungeAng", c.PlungeAng));
    } else if (est("CONECUTTER") || est("CONICBULLNOSECUTTER")) {
        // A tapered ball mill is a cone whose tip is its corner radius: the
        // same lines carry its taper and tip (the reader takes a cone
        // without point diameter line for one).
        if (est("CONECUTTER"))
            f.ligne(lF3("PointDiam", c.PointDiam));
        f.ligne(lF3("PointAng", c.PointAng));
        lignesFraise(f, c);
        if (v2 && entierNonNul(c.APT_R2))
            f.ligne(lF3("SideRad", c.APT_R2));
    } else if (est("THREADCUTTER")) {
        f.ligne(lQ("ThreadType", pas));
        f.ligne(lF3("Pitch", c.Pitch));
        f.ligne(lF3("ChamferLen", c.ChamferLen));
        if (des(2.1f) && entierNonNul(c.PointAng))
            f.ligne(lF3("CutAng", c.PointAng));
        if (v2 && entierNonNul(c.PointDiam))
            f.ligne(lF3("PointDiam", c.PointDiam));
        if (v2) {
            if (c.PitchNr == 0 && c.Pitch > 0)
                c.PitchNr = int(vb::Round(double(c.CutEdgeLen - c.ChamferLen) / double(c.Pitch), 0));
            f.ligne(lI("TeethNr", c.PitchNr));
        }
    } else if (est("SIDECUTTER")) {
        lignesFraise(f, c);
        if (v2) {
            f.ligne(lF3("UpperRad", c.UpperRad));
            f.ligne(lF3("PinDiam", c.DrillDiam));
            f.ligne(lF3("PinLen", c.DrillLen));
        }
    } else if (est("STEPCUTTER")) {
        if (!v2) {
            if (c.LargeDiam == 0 && c.StepLen == 0 && c.StepAng == 0 && c.PointAng == 0 && c.StepNR > 1 &&
                c.StepDescr.count() >= 2) {
                const StepDescr& s1 = c.StepDescr[1];
                const StepDescr& s2 = c.StepDescr[2];
                f.ligne(lF3("Diameter", s1.StepDiam));
                f.ligne(lF3("LargeDiam", s2.StepDiam));
                f.ligne(lF3("StepLen", c.CutEdgeLen - s2.StepLen));
                f.ligne(lF3("StepAng", s2.StepAng));
                f.ligne(lF3("PointAng", s1.StepAng));
            } else {
                f.ligne(lF3("LargeDiam", c.LargeDiam));
                f.ligne(lF3("StepLen", c.StepLen));
                f.ligne(lF3("StepAng", c.StepAng));
                f.ligne(lF3("PointAng", c.PointAng));
            }
        } else if (c.StepNR == 0 && c.LargeDiam + c.StepLen + c.StepAng + c.PointAng > 0) {
            f.ligne(lF3("Diameter", c.LargeDiam));
            f.ligne(lI("StepNr", 2));
            blocEtape(f, 1, c.Diameter, c.StepLen, c.PointAng);
            blocEtape(f, 2, c.LargeDiam, c.CutEdgeLen - c.StepLen, c.StepAng);
        } else {
            f.ligne(lI("StepNr", c.StepNR));
            f.ligne(lF3("PointDiam", c.PointDiam));
            f.ligne(lI("TheorPoint", c.TheorPoint));
            for (int n = 1; n <= c.StepNR && n <= c.StepDescr.count(); ++n) {
                const StepDescr& s = c.StepDescr[n];
                blocEtape(f, n, s.StepDiam, s.StepLen, s.StepAng);
            }
        }
    } else if (est("COUNTERBORECUTTER")) {
        if (v2) {
            if (c.CornerRad != 0) {
                f.ligne(lF3("CutRad", c.CornerRad));
                f.ligne(lF3("PinLen", c.DrillLen - c.CornerRad));
            } else {
                f.ligne(lF3("PinDiam", c.DrillDiam));
                f.ligne(lF3("PinLen", c.DrillLen));
                f.ligne(lF3("PointDiam", c.PointDiam));
                f.ligne(lF3("PointAng", c.PointAng));
            }
        }
    } else if (est("FACEMILL")) {
        if (v2) {
            f.ligne(lF3("PointDiam", c.PointDiam));
            f.ligne(lF3("PointAng", c.PointAng));
            f.ligne(lF3("CornerRad", c.CornerRad));
            f.ligne(lF3("SideRad", c.APT_R2));
            lignesNoyau(f, c);
        }
    } else if (est("FLATMILL")) {
        if (v2)
            lignesFraise(f, c);
        else if (c.CornerRad != 0)
            perdu(&Pertes::rayons, QStringLiteral("Rayon de coin non écrit") + dialecte() + c.Ident);
    } else if (est("INSERTDRILL")) {
        f.ligne(lF3("PointAng", c.PointAng));
        if (v2) {
            f.ligne(lI("DiamMode", c.DiamMode));
            f.ligne(lF3("DiamL", c.DiamL));
            f.ligne(lF3("DiamH", c.DiamH));
            f.ligne(lF3("PointDiam", c.PointDiam));
            f.ligne(lF3("CoreDiam", c.CoreDiam));
            f.ligne(lF3("CoreDepth", c.CoreDepth));
        }
    } else if (est("GUNDRILL")) {
        f.ligne(lF3("PointAng", c.PointAng));
        if (v2) {
            f.ligne(lF3("PointDiam", c.PointDiam));
            f.ligne(lI("TheorPoint", c.TheorPoint));
        }
    } else if (est("REVDRILLCUTTER")) {
        if (v2) {
            if (c.MandrelLen != 0) f.ligne(lF3("MandrelLen", c.MandrelLen));
            if (c.MandrelDiam != 0) f.ligne(lF3("MandrelDiam", c.MandrelDiam));
            if (c.PointLen != 0) f.ligne(lF3("PointLen", c.PointLen));
            if (c.ExcentMode != 0) f.ligne(lI("ExcentMode", c.ExcentMode));
            if (c.ExcentDiam != 0) f.ligne(lF3("ExcentDiam", c.ExcentDiam));
            if (c.ExcentWidth != 0) f.ligne(lF3("ExcentWidth", c.ExcentWidth));
            f.ligne(lF3("ExcentOffs", c.ExcentOffs != 0 ? c.ExcentOffs : (c.Diameter - c.ExcentDiam) / 2));
            if (c.ExcentDir != 0) f.ligne(lF3("ExcentDir", c.ExcentDir));
            if (c.PointAng != 0) f.ligne(lF3("CutAng", c.PointAng));
            if (des(2.3f)) {
                if (entierNonNul(c.DiamL) || entierNonNul(c.DiamH))
                    f.ligne(lI("DiamMode", 1));
                if (c.DiamL != 0) f.ligne(lF3("DiamL", c.DiamL));
                if (c.DiamH != 0) f.ligne(lF3("DiamH", c.DiamH));
            }
        }
    } else if (est("DOVETAILCUTTER") || est("3DCUTTER") || est("7PARAMETERCUTTER") || est("10PARAMETERCUTTER")) {
        blocArete(f, c, t);
    } else if (est("TOUCHPROBE")) {
        f.ligne(lF3("CornerRad", c.Diameter / 2));
        f.ligne(lF3("UpperRad", c.Diameter / 2));
        f.ligne(lT("PinDiam", QStringLiteral("0.000")));
        f.ligne(lT("PinLen", QStringLiteral("0.000")));
    } else if (est("FREEFORMCUTTER")) {
        pointsCoupe(f, c, true);
        lignesNoyau(f, c);
    } else if (est("BARRELCUTTER")) {
        pointsCoupe(f, c, false);
        lignesNoyau(f, c);
        if (des(4.1f)) {
            f.ligne(lI("BarrelType", c.SubType));
            f.ligne(lF3("BarrelProfileRadius", c.APT_R2));
            f.ligne(lF3("BarrelRadiusHeight", c.APT_F2));
            f.ligne(lF3("CornerRad", c.CornerRad));
            f.ligne(lF3("BarrelOvalAngle", c.APT_B));
            f.ligne(lF3("BarrelTopTiltAng", float(c.UsageBarrelAngle.Z)));
            f.ligne(lF3("BarrelFixTiltAng", float(c.UsageBarrelAngle.Y)));
            f.ligne(lF3("BarrelBottomTiltAng", float(c.UsageBarrelAngle.X)));
        }
    } else if (est("SPECIALCUTTER")) {
        if (v2)
            blocArete(f, c, t);
    }
}

// ---- Turning tools ----------------------------------------------------------------------

// The cutting direction as a number: 0 left, 1 right, 2 neutral.
int sensCoupe(const QString& sens)
{
    if (sens == QLatin1String("L"))
        return 0;
    if (sens == QLatin1String("R"))
        return 1;
    return 2;
}

// The corner radius line of a turning tool: the insert's, else the cutter's.
float rayonTournage(const Cutter& c, const Insert& p) { return p.CornerRadius != 0 ? p.CornerRadius : c.CornerRad; }

// The insert lines a turning tool's block carries (its inscribed circle is
// the Diameter line, its edge length the CutEdgeLen line).
void lignesPlaquette(Sortie& f, const Cutter& c, const Insert& p)
{
    if (p.Thickness != 0)
        f.ligne(lF3("Thickness", p.Thickness));
    const float rayon = rayonTournage(c, p);
    if (rayon != 0)
        f.ligne(lF3("CornerRad", rayon));
    if (p.SideAngle != 0)
        f.ligne(lF3("ClearAng", p.SideAngle));
    if (p.ChamferAngle != 0)
        f.ligne(lF3("Chamfer", p.ChamferAngle));
    if (!p.SectionType.isEmpty())
        f.ligne(lQ("Shape", p.SectionType));
    if (!p.EdgeType.isEmpty())
        f.ligne(lQ("CutType", p.EdgeType));
    if (!p.Tolerance.isEmpty())
        f.ligne(lQ("Tolerance", p.Tolerance));
    if (!p.CuttingDirection.isEmpty())
        f.ligne(lI("CutDir", sensCoupe(p.CuttingDirection)));
}

// What a turning tool's block cannot carry: the insert's name, shape, angle
// and the values without a line, further inserts, and the lathe holder but
// its shank diameter. Worked out by comparing the records with those the
// reader makes of the block.
void compterTournage(const Cutter& outil, const Insert& p, float diametre)
{
    Insert relue;
    relue.ICDiameter = diametre;
    relue.EdgeLength = outil.CutEdgeLen;
    relue.Thickness = p.Thickness;
    const float rayon = rayonTournage(outil, p);
    relue.CornerRadius = rayon;
    relue.SideAngle = p.SideAngle;
    relue.ChamferAngle = p.ChamferAngle;
    relue.SectionType = p.SectionType;
    relue.EdgeType = p.EdgeType;
    relue.Tolerance = p.Tolerance;
    if (!p.CuttingDirection.isEmpty())
        relue.CuttingDirection = QString::fromLatin1("LRN").mid(sensCoupe(p.CuttingDirection), 1);
    Cutter avant, apres;
    avant.Insert.append(p);
    apres.Insert.append(relue);
    // The cutter's own diameter and corner radius give way to the insert's.
    // The mark of a tool with inserts has its line from 2.3.
    const int marque = Version() >= 2.3f && outil.EdgeType == 1 ? 1 : 0;
    if (model::dumpCutter(avant) != model::dumpCutter(apres) || outil.Insert.count() > 1 ||
        outil.Diameter != diametre || outil.CornerRad != rayon || outil.EdgeType != marque)
        autre(autres().plaquettes, 21560, outil.Ident);
    LatheHolder porte;
    porte.ShankDiameter = outil.ShankDiam;
    avant = Cutter();
    apres = Cutter();
    avant.LatheHolder = outil.LatheHolder;
    apres.LatheHolder = porte;
    if (model::dumpCutter(avant) != model::dumpCutter(apres))
        autre(autres().portesTournage, 21561, outil.Ident);
}

// The types whose cutting profile the block carries.
bool profilCoupeEcrit(const QString& t)
{
    return t == QLatin1String("HIGHSPEEDCUTTER") || t == QLatin1String("FREEFORMCUTTER") ||
           t == QLatin1String("BARRELCUTTER") || (t == QLatin1String("SPECIALCUTTER") && Version() >= 2.0f);
}

// ---- Whole files ------------------------------------------------------------------------

// Writes the whole file through the checked save: 0 written, the error's
// number (4 when it has none) after a failure; the previous file stays whole.
template <typename Corps>
int ecrireFichier(const QString& path, Corps corps)
{
    return ECRITURE_XML::Ecrire_Fichier(path, corps);
}

QString texteDateHeure(double jours)
{
    double entiers = std::floor(jours);
    qint64 secondes = qint64(std::llround((jours - entiers) * 86400.0));
    if (secondes >= 86400) {
        entiers += 1;
        secondes -= 86400;
    }
    const QDate d = QDate(1899, 12, 30).addDays(qint64(entiers));
    return d.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
           QTime(0, 0).addSecs(int(secondes)).toString(QStringLiteral("HH:mm:ss"));
}

void ouvrirDossier(Sortie& f, const QString& nom) { f.ligne(QStringLiteral("Folder : '") + nom + QLatin1Char('\'')); }

} // namespace

// ---- Dialect ---------------------------------------------------------------------------------

float Version() { return settings().Version_Tebis; }

VersionForcee::VersionForcee(float version) : previous_(settings().Version_Tebis) { settings().Version_Tebis = version; }
VersionForcee::~VersionForcee() { settings().Version_Tebis = previous_; }

Horodatage Horodatage_Courant()
{
    if (horloge())
        return horloge()();
    const QDateTime now = QDateTime::currentDateTime();
    return {now.date().toString(QStringLiteral("dd/MM/yyyy")), now.time().toString(QStringLiteral("HH:mm:ss"))};
}

HorodatageFixe::HorodatageFixe(Horodatage h) : previous_(horloge()) { horloge() = [h] { return h; }; }
HorodatageFixe::~HorodatageFixe() { horloge() = previous_; }

EditeurProfil& editeurProfil()
{
    static EditeurProfil e;
    return e;
}

const VBArray<CutParam>& ListeCoupeFusion() { return fusion(); }

QString Cle_Noeud(const QString& cle)
{
    if (cle == QLatin1String("LIB_CMP"))
        return QStringLiteral("LIB/") + Ressource::MyLoadResString(2011);
    if (cle == QLatin1String("LIB_TOOL"))
        return QStringLiteral("LIB/") + Ressource::MyLoadResString(2012);
    if (cle == QLatin1String("LIB_ASSEMBLY_TOOL"))
        return QStringLiteral("LIB/") + Ressource::MyLoadResString(2013);
    return cle;
}

// ---- Line formatters ---------------------------------------------------------------------

// A coupling diameter in one decimal when that is the value itself, else
// whole (an inch size such as 44.45 must not come back as 44.5): the reader
// takes any number of decimals.
namespace {
QString diametreCouplage(float d)
{
    const QString f1 = TXF_F1(d);
    return f1.toFloat() == d ? f1 : TXF_P(d);
}
} // namespace

QString Ligne_Couplage_TXF(const QString& motCle, const Coupling& c, int largeur)
{
    const QString type = c.Type == QLatin1String("ENUM") ? QStringLiteral("CLAMP") : c.Type;
    QString v = QLatin1Char('\'') + c.Name + QStringLiteral("',") + type + QLatin1Char(',') + diametreCouplage(c.Diam);
    if (c.Type == QLatin1String("CLAMP") || c.Type == QLatin1String("ENUM"))
        v += QLatin1Char(',') + diametreCouplage(c.MinDiam) + QLatin1Char(',') + diametreCouplage(c.MaxDiam);
    return Ligne_TXF_Texte(motCle, v, 0, largeur);
}

QString Ligne_Liste_TXF(const QString& motCle, const float* valeurs, int borneHaute, int largeur)
{
    const int n = des(2.0f) ? borneHaute : std::min(8, borneHaute);
    QString v;
    for (int i = 1; i <= n; ++i) {
        if (i > 1)
            v += QLatin1Char(',');
        v += TXF_F2(valeurs[i]);
    }
    return Ligne_TXF_Texte(motCle, v, 0, largeur);
}

QString Ligne_MillCutPara(const QString& motCle, CutParam& p, int largeur)
{
    QString v;
    if (!des(2.0f)) {
        v = textes({&p.ToolMat, &p.WorkMat});
        ajouterF6(v, p.Fz);
        ajouterF6(v, p.Vc);
        for (float x : {p.Pc_F2, p.Pc_F3, p.Pc_F4})
            ajouterRapportAvance(v, x);
        ajouterI(v, p.Lub);
        return Ligne_TXF_Texte(motCle, v, 0, largeur);
    }
    standardiser(p);
    v = textes({&p.ToolMat, &p.WorkGroup, &p.TypeOfApplication, &p.WorkMat});
    ajouterF6(v, p.Fz);
    ajouterF6(v, p.Vc);
    for (float x : {p.Pc_F2, p.Pc_F3, p.Pc_F4, p.Pc_F5, p.Pc_F6})
        ajouterRapportAvance(v, x);
    ajouterF6(v, p.AE_P);
    if (des(2.3f))
        ajouterF6(v, p.AE_Max_P);
    ajouterF6(v, p.AP_P);
    ajouterI(v, p.Lub);
    return Ligne_TXF_Texte(motCle, v, 0, largeur);
}

QString Ligne_DrillCutPara(const QString& motCle, CutParam& p, int largeur)
{
    standardiser(p);
    QString v = textes({&p.ToolMat, &p.WorkGroup, &p.TypeOfApplication, &p.WorkMat});
    for (float x : {p.Fz, p.Vc, p.Pc_F2, p.Pc_F3, p.Pc_F4})
        ajouterF6(v, x);
    ajouterI(v, p.Lub);
    return Ligne_TXF_Texte(motCle, v, 0, largeur);
}

QString Ligne_DeepCutPara(const QString& motCle, CutParam& p, int largeur)
{
    standardiser(p);
    QString v = textes({&p.ToolMat, &p.WorkGroup, &p.TypeOfApplication, &p.WorkMat});
    ajouterF6(v, p.Fz);
    ajouterF6(v, p.Vc);
    ajouterI(v, p.Lub);
    for (int n = 2; n <= 9; ++n)
        ajouterF6(v, p.Pc_Sn(n));
    for (int n = 2; n <= 9; ++n)
        ajouterF6(v, p.Pc_Fn(n));
    for (int n = 2; n <= 9; ++n)
        ajouterI(v, p.Lubn(n));
    for (int n = 1; n <= 5; ++n)
        ajouterF6(v, p.Pc_Dn(n));
    return Ligne_TXF_Texte(motCle, v, 0, largeur);
}

QString Ligne_Contour_TXF(const QString& motCle, const ContourPoint& p, int largeur)
{
    return Ligne_TXF_Texte(motCle, p.Kind + QLatin1Char(',') + TXF_F3(p.X) + QLatin1Char(',') + TXF_F3(p.Y), 0,
                           largeur);
}

void Complete_Rapports_Coupe(CutParam& p, float diametre)
{
    if (!(diametre > 0))
        return;
    if (p.AE > 0 && p.AE_P == 0)
        p.AE_P = p.AE / diametre;
    if (p.AE_Max > 0 && p.AE_Max_P == 0)
        p.AE_Max_P = p.AE_Max / diametre;
    if (p.AP > 0 && p.AP_P == 0)
        p.AP_P = p.AP / diametre;
}

// ---- Headers -----------------------------------------------------------------------------

namespace {

QString notice(float v)
{
    const QString debut = QLatin1String(NoticeTXF);
    if (v < 2.0f)
        return debut + QStringLiteral(", dialect 1.x. The format belongs to its owner.");
    if (v < 2.3f)
        return debut + QStringLiteral(", dialects 2.0 to 2.2. The format belongs to its owner.");
    if (v < 4.1f)
        return debut + QStringLiteral(", dialect 2.3. The format belongs to its owner.");
    return debut + QStringLiteral(", dialect 4.1. The format belongs to its owner.");
}

} // namespace

void Entete_TXF(Sortie& f, const QString& path)
{
    const float v = Version();
    const ToolListe& lib = Librairie();
    f.ligne(QLatin1Char('*') + tirets(QLatin1Char('-'), 79));
    f.ligne(QStringLiteral("* Tebis Tool Exchange Format"));
    f.ligne(QStringLiteral("*"));
    f.ligne(notice(v));
    f.ligne(QLatin1Char('*') + tirets(QLatin1Char('-'), 79));
    f.ligne(QString());
    f.ligne(QLatin1Char('*') + tirets(QLatin1Char('='), 61));
    f.ligne(QStringLiteral("* Fichier de définition des outils"));
    f.ligne(QLatin1Char('*') + tirets(QLatin1Char('='), 61));
    f.ligne(QLatin1Char('*') + tirets(QLatin1Char('-'), 51));
    f.ligne(QStringLiteral("Version : ") + vb::Format(v, QStringLiteral("0.0")));
    f.ligne(QStringLiteral("Date    : ") + lib.Date);
    f.ligne(QStringLiteral("Time    : ") + lib.Time);
    f.ligne(QLatin1Char('*') + tirets(QLatin1Char('-'), 51));
    if (v >= 2.3f && settings().TebisExportFileName) {
        // The path up to its extension's dot (the whole path when the name has none).
        const qsizetype point = path.lastIndexOf(QLatin1Char('.'));
        const qsizetype barre = path.lastIndexOf(QLatin1Char('/'));
        const QString outil = (point > barre ? path.left(point) : path) + QStringLiteral(".tool");
        QFile::remove(outil);
        QFile::copy(places::cnfPath(QStringLiteral("dummy.tool")), outil);
        f.ligne(QStringLiteral("ExportFileName : '") + outil + QLatin1Char('\''));
        f.ligne(QLatin1Char('*') + tirets(QLatin1Char('-'), 51));
    }
    f.ligne(QString());
}

void Entete_TXF_21(Sortie& f)
{
    const Horodatage h = Horodatage_Courant();
    f.ligne(QLatin1Char('*') + tirets(QLatin1Char('-'), 79));
    f.ligne(QStringLiteral("* Tebis Tool Exchange Format"));
    f.ligne(QStringLiteral("*"));
    f.ligne(notice(1.1f));
    static const char* const usage[] = {
        "* This file describes one holder or one mill drawn in a profile editor.",
        "* It carries the element's outline and main dimensions only.",
        "* Values are millimetres; the outline is a half section, X the radius",
        "* and Y the height above the reference plane.",
        "* Check every dimension against the real tool before machining:",
        "* an outline taken from a drawing is only as exact as the drawing.",
        "* The file may be read by any program that accepts this layout.",
        "* It is written anew at each export; edit the drawing, not this file.",
        "* No warranty is given for the use of the data it holds.",
        "* Keep it with the drawing it was made from.",
    };
    for (const char* l : usage)
        f.ligne(QString::fromLatin1(l));
    f.ligne(QLatin1Char('*') + tirets(QLatin1Char('-'), 79));
    f.ligne(QString());
    f.ligne(QLatin1Char('*') + tirets(QLatin1Char('-'), 79));
    f.ligne(QStringLiteral("Version : 2.1"));
    f.ligne(QStringLiteral("Date    : ") + h.Date);
    f.ligne(QStringLiteral("Time    : ") + h.Time);
}

// ---- Element writers ---------------------------------------------------------------------

void Ecriture_Composant_TXF(const Holder& composant, Sortie& f)
{
    if (composant.NumTyp == 6) {
        perdu(&Pertes::broches, QStringLiteral("Type SPINDLE non géré dans Tebis :") + composant.Ident);
        return;
    }
    // Read back, the overall length is 0 (the profile editor's handover
    // works it out from the outline then).
    if (!des(2.0f) && composant.TotalLen != 0)
        perdu(&Pertes::longueurs, Ressource::MyLoadResString(21510) + dialecte() + composant.Ident);
    if (!des(2.0f) && !composant.IDN.isEmpty())
        perdu(&Pertes::idn, QStringLiteral("Code (IDN) de composant non écrit") + dialecte() + composant.Ident +
                                QStringLiteral(" / ") + composant.IDN);
    couplagePerdu(composant.CpUp, composant.Ident);
    couplagePerdu(composant.CpDn, composant.Ident);
    if (model::detailsComposant(composant, des(2.0f)))
        autre(autres().composants, 21562, composant.Ident);
    compterSerrage(composant.ConsiderClampUp, composant.MinClampUp, composant.MaxClampUp, composant.Ident);
    compterSerrage(composant.ConsiderClampDown, composant.MinClampDown, composant.MaxClampDown, composant.Ident);
    Holder h = composant;
    const QString t = h.Type.toUpper();
    QString tete = h.Type;
    if (t == QLatin1String("BASICHOLDER"))
        tete = QStringLiteral("BasicHolder");
    else if (t == QLatin1String("INTERHOLDER"))
        tete = QStringLiteral("InterHolder");
    else if (t == QLatin1String("TOOLHOLDER"))
        tete = QStringLiteral("ToolHolder");
    f.ligne(QStringLiteral("*-Holder") + tirets(QLatin1Char('-'), 57 - 8));
    f.ligne(Ligne_TXF_Deux_Textes(tete, h.Ident, h.Remark, W));
    if (des(2.0f))
        f.ligne(lT("Code", h.IDN));
    f.ligne(lF3("Length", h.Length));
    if (des(2.0f)) {
        f.ligne(lI("Cooling", h.Cooling));
        if (h.TotalLen < h.Length || h.TotalLen == 0)
            h.TotalLen = h.Length;
        f.ligne(lF3("TotalLen", h.TotalLen));
    }
    f.ligne(lT("Unit", h.Unit));
    if (des(2.3f) && h.ConsiderClampUp > 0) {
        f.ligne(lPi("ConsiderClampUp", h.ConsiderClampUp));
        f.ligne(lP("MaxClampUp", h.MaxClampUp));
        f.ligne(lP("MinClampUp", h.MinClampUp));
    }
    if (des(2.3f) && h.ConsiderClampDown > 0) {
        f.ligne(lPi("ConsiderClampDown", h.ConsiderClampDown));
        f.ligne(lP("MaxClampDown", h.MaxClampDown));
        f.ligne(lP("MinClampDown", h.MinClampDown));
    }
    if (des(2.0f) && facteurCoupe(h.CutFactor))
        f.ligne(ligneFacteurCoupe(h.CutFactor));
    // The shape every stack writer gives a component: its outline closed on
    // the axis (an outline that is the holder's edge alone, as a WorkNC
    // holder file gives it, would read as a shape open at both ends), else
    // the cone of its length and couplings, without which the peer has no
    // holder to check for collisions.
    VBArray<ProfilPoint> forme = model::Forme_Composant(h);
    if (forme.count() == 0)
        perdu(&Pertes::sansForme, Ressource::MyLoadResString(22600) + QStringLiteral(" : ") + h.Ident);
    for (int i = 1; i <= forme.count(); ++i)
        f.ligne(Ligne_TXF_Point(QStringLiteral("Contour"), forme[i], W));
    f.ligne(Ligne_Couplage_TXF(QStringLiteral("CouplingUp"), h.CpUp, W));
    f.ligne(Ligne_Couplage_TXF(QStringLiteral("CouplingDn"), h.CpDn, W));
    f.ligne(finBloc(h.Ident));
}

namespace {
// Whether the dialect written has a head and the dimension lines of a type:
// a cutter nothing typed has none, and below 2.0 a counterbore or a facing
// bit would be a bare end mill, its corner radius and point left out.
bool typeTXF(const QString& type)
{
    const QString t = type.toUpper();
    if (t.isEmpty() || t == QLatin1String("PLUNGECUTTER"))
        return false;
    if (!des(2.0f) && (t == QLatin1String("COUNTERBORECUTTER") || t == QLatin1String("FACEMILL")))
        return false;
    if (!des(2.3f) && (t == QLatin1String("LASERBEAM") || t == QLatin1String("LASERBEAM3D")))
        return false;
    // Below 2.0 a special cutter has no block of its own: it would read back
    // as a flat mill.
    if (!des(2.0f) && t == QLatin1String("SPECIALCUTTER"))
        return false;
    return true;
}
} // namespace

void Ecriture_Outil_TXF(const Cutter& outil, Sortie& f, const Coupling& remplacement, const QString& assemblage)
{
    const Cutter perte = model::fraiseNommee(outil, assemblage);
    // A type the dialect has no head for is written as its nearest shape
    // (an untyped drill as a drill of its diameter and point), or left out:
    // a Ø0.1 ball mill named "Null" would be another tool.
    const model::FormeEcrite forme = model::Forme_Proche(outil, typeTXF);
    pertes().formes.noter(perte, forme);
    if (forme.ecriture == model::Ecriture::Omis) {
        const QString t = outil.Type.toUpper();
        if (t == QLatin1String("LASERBEAM") || t == QLatin1String("LASERBEAM3D"))
            // Without a head its lines would belong to no element.
            ModuleGeneral::Message_Statut(QStringLiteral("Type LASER non géré dans Tebis avant la version 2.3 :") +
                                          perte.Ident);
        else
            ModuleGeneral::Message_Statut(QStringLiteral("TXF : ") + Ressource::MyLoadResString(4200) + outil.Type +
                                          QStringLiteral(" : ") + perte.Ident);
        return;
    }
    Cutter c = forme.outil;
    const QString t = c.Type.toUpper();
    const bool v2 = des(2.0f);
    // The edge block of a 7- or 10-parameter cutter draws its end as a
    // corner radius only: the file gives it back as a 3D cutter. Below 2.0
    // some kinds share the head of another whose block the reader cannot
    // tell theirs from: a T-slot or reverse drilling cutter is an EndCutter
    // with no lines of its own (a flat mill), an insert or gun drill a
    // TwistCutter, a high-speed cutter without cutting profile an EndCutter.
    const bool autreTete =
        !v2 && (t == QLatin1String("TSLOTCUTTER") || t == QLatin1String("REVDRILLCUTTER") ||
                t == QLatin1String("INSERTDRILL") || t == QLatin1String("GUNDRILL") ||
                (t == QLatin1String("HIGHSPEEDCUTTER") && c.NbProfilFF == 0));
    if (t == QLatin1String("7PARAMETERCUTTER") || t == QLatin1String("10PARAMETERCUTTER") || autreTete) {
        perdu(&Pertes::relus, Ressource::MyLoadResString(21573) + dialecte() + perte.Ident);
        pertes().nomsRelus << perte.Ident;
    }
    // A high-speed or barrel cutter without a cutting profile gets one for the file.
    if (des(2.2f) && (t == QLatin1String("HIGHSPEEDCUTTER") || t == QLatin1String("BARRELCUTTER")) &&
        c.NbProfilFF == 0)
        Creer_Profil_Outil(c, 0);

    // A turning tool: the reader takes its Diameter line as the insert's
    // inscribed circle, and further lines of its block for the insert.
    const bool tournage = Calcul_TypeTool(Code_Type_Outil(t)) == 2;
    const Insert plaquette = tournage && c.Insert.valid(1) ? c.Insert[1] : Insert();
    // Without an inscribed circle, the cutter's diameter (it becomes one).
    const float diametre = tournage && plaquette.ICDiameter != 0 ? plaquette.ICDiameter : c.Diameter;
    if (tournage)
        compterTournage(perte, plaquette, diametre);
    compterSerrage(outil.ConsiderClampUp, outil.MinClampUp, outil.MaxClampUp, perte.Ident);
    compterSerrage(outil.ConsiderClampDown, outil.MinClampDown, outil.MaxClampDown, perte.Ident);
    // A coupling's diameters are written with one decimal.
    // The coupling line carries its diameters whole.
    if (model::detailsFraise(outil, profilCoupeEcrit(t), true))
        autre(autres().fraises, 21564, perte.Ident);
    // No dialect has a place for a cutter's catalogue data.
    if (model::fabricantFraise(outil))
        autre(pertes().fabricants, 21790, perte.Ident);
    // A setting length equal to the length is what readers make of none.
    if (outil.SettingLen != 0 && outil.SettingLen != outil.Length)
        perdu(&Pertes::reglages, Ressource::MyLoadResString(21006) + dialecte() + perte.Ident);
    if (outil.Number != 0) {
        perdu(&Pertes::numerosFraises, Ressource::MyLoadResString(21104) + dialecte() + perte.Ident);
        valeurChangee(perte.Ident, Ressource::MyLoadResString(22863), float(outil.Number), 0);
    }
    f.ligne(QStringLiteral("*-Cutter") + tirets(QLatin1Char('-'), 57 - 8));
    f.ligne(Ligne_TXF_Deux_Textes(motCleOutil(c), c.Ident, c.Remark, W));
    if (!c.IDN.isEmpty())
        f.ligne(lQ("Code", c.IDN));
    if (v2)
        f.ligne(lI("Cooling", c.Cooling));
    // A cutter without out length stands out its overall length.
    const float sortie = model::Longueur_Fraise(c);
    if (!(sortie > 0))
        pertes().formes.noterSansLongueur(c.Ident);
    f.ligne(lF3("Length", sortie));
    f.ligne(lT("Unit", c.Unit));
    f.ligne(lF3("Diameter", diametre));
    f.ligne(lF3("ShankDiam", c.ShankDiam));
    f.ligne(lF3("CutEdgeLen", c.CutEdgeLen));
    if (c.UseableLen > 0)
        f.ligne(lF3("UseableLen", c.UseableLen));
    if (c.TotalLen < c.Length) {
        // The file's total length is never shorter than its length.
        if (c.TotalLen != 0)
            valeurChangee(perte.Ident, Ressource::MyLoadResString(22864), c.TotalLen, c.Length);
        c.TotalLen = c.Length;
    }
    f.ligne(lF3("TotalLen", c.TotalLen));
    f.ligne(lPi("EdgeNr", c.EdgeNr));
    if (v2 && c.NumType == 4)
        f.ligne(lPi("TeethNr", c.PitchNr));
    if (des(2.3f)) {
        if (c.EdgeType == 1)
            f.ligne(lT("InsertAble", QStringLiteral("1")));
        if (c.ConsiderClampUp > 0) {
            f.ligne(lPi("ConsiderClampUp", c.ConsiderClampUp));
            f.ligne(lP("MaxClampUp", c.MaxClampUp));
            f.ligne(lP("MinClampUp", c.MinClampUp));
        }
        if (c.ConsiderClampDown > 0) {
            f.ligne(lPi("ConsiderClampDown", c.ConsiderClampDown));
            f.ligne(lP("MaxClampDown", c.MaxClampDown));
            f.ligne(lP("MinClampDown", c.MinClampDown));
        }
        if (c.ToolLife > 0)
            f.ligne(lPi("ToolLife", c.ToolLife));
        if (c.NoticeLife > 0)
            f.ligne(lPi("NoticeLife", c.NoticeLife));
    }
    f.ligne(Ligne_Liste_TXF(QStringLiteral("CutRef"), c.CutRef.data(), 20, W));
    f.ligne(lT("RotDir", c.RotDir));
    QString mat = c.CutMat;
    if (v2 && mat.isEmpty()) {
        if (fusion().count() > 1)
            mat = fusion()[1].ToolMat;
        else if (c.NbCutPara > 0 && c.Param.valid(1))
            mat = c.Param[1].ToolMat;
    }
    f.ligne(lQ("CutMat", mat));
    // The sets are those of the cutter as written; below 2.0 their feed is
    // that of the cutter as stored (its technology counts its Fz). Its head
    // keyword is the same either way: below 2.0 no keyword depends on the
    // technology.
    const int technologie = des(2.0f) ? c.TypeTool : outil.TypeTool;
    const TeteRelue tete(c);
    for (int i = 1; i <= c.NbCutPara && i <= c.Param.count(); ++i)
        if (setUtile(c.Param[i]))
            ecrireSetOutil(f, c, technologie, tete, c.Param[i], perte.Ident);
        else
            setNonEcrit(c.Param[i], perte.Ident);
    if (settings().MergeCuttingCondition) {
        for (int i = 1; i <= fusion().count(); ++i)
            if (setUtile(fusion()[i]))
                ecrireSetOutil(f, c, technologie, tete, fusion()[i], perte.Ident);
    }
    if (!remplacement.Type.isEmpty() && settings().ForceAppairageTebis)
        f.ligne(Ligne_Couplage_TXF(QStringLiteral("CouplingUp"), remplacement, W));
    else if (!c.CpUp.Name.isEmpty()) {
        couplagePerdu(c.CpUp, c.Ident);
        f.ligne(Ligne_Couplage_TXF(QStringLiteral("CouplingUp"), c.CpUp, W));
    }
    // Under its own head a special cutter's body contour is read back lowered
    // by its cutting edge length: it is written raised by as much.
    const float hausse = des(2.3f) && t == QLatin1String("SPECIALCUTTER") ? c.CutEdgeLen : 0.0f;
    for (int i = 1; i <= c.NbProfil && i <= c.Profil.count(); ++i) {
        ProfilPoint p = c.Profil[i];
        p.Y += hausse;
        f.ligne(Ligne_TXF_Point(QStringLiteral("Contour"), p, W));
        c.Profil[i].Kind = p.Kind;
    }
    if (tournage) {
        lignesPlaquette(f, c, plaquette);
    } else {
        // Each type's block has its own keys: an angle its type lines have
        // no key for does not come back (a thread mill has no plunge angle, a
        // 3D cutter's edge no point angle).
        QSet<QString> cles;
        {
            // Left again however the lines end (a refused value throws).
            struct Garde {
                explicit Garde(QSet<QString>* c) { clesBloc = c; }
                ~Garde() { clesBloc = nullptr; }
                Garde(const Garde&) = delete;
                Garde& operator=(const Garde&) = delete;
            } garde(&cles);
            lignesType(f, c);
        }
        if (c.PointAng != 0 && !cles.contains(QStringLiteral("PointAng")) && !cles.contains(QStringLiteral("CutAng")))
            valeurChangee(perte.Ident, Ressource::MyLoadResString(23200), c.PointAng, 0);
        if (c.PlungeAng != 0 && c.PlungeAng != 90 && !cles.contains(QStringLiteral("PlungeAng")))
            valeurChangee(perte.Ident, Ressource::MyLoadResString(23201), c.PlungeAng, 90);
    }
    f.ligne(finOutil(c.Ident));
}

namespace {
// The height of the components an assembly block writes (a spindle is left
// out, a length below 0 adds nothing).
float pileEcrite(const ToolListe& lib, const Tool& a)
{
    double pile = 0;
    for (int i = 1; i <= a.NbHolder && i <= a.HolderList.count(); ++i) {
        const Holder& h = lib.Holders.get(a.HolderList[i]);
        if (h.NumTyp != 6 && h.Length > 0)
            pile += h.Length;
    }
    return float(pile);
}
} // namespace

void Ecriture_Assemblage_TXF(const Tool& assemblage, Sortie& f)
{
    Tool a = assemblage;
    const ToolListe& lib = Librairie();
    const Cutter& outil = lib.Cutters.get(a.CutterIndex);
    const bool v2 = des(2.0f);
    const bool fusionner = settings().MergeCuttingCondition;
    const TeteRelue tete(outil);
    // The format has no place for these: each is said.
    if (a.SettingLen != 0 && float(a.SettingLen) != a.Length)
        perdu(&Pertes::reglages, Ressource::MyLoadResString(21006) + dialecte() + a.Ident);
    if (a.Number != 0) {
        perdu(&Pertes::numeros, Ressource::MyLoadResString(21007) + dialecte() + a.Ident);
        valeurChangee(a.Ident, Ressource::MyLoadResString(22863), float(a.Number), 0);
    }
    if (a.NumType != 0)
        perdu(&Pertes::types, Ressource::MyLoadResString(21008) + dialecte() + a.Ident);
    f.ligne(QStringLiteral("*-Tool") + tirets(QLatin1Char('-'), 56 - 6));
    f.ligne(Ligne_TXF_Deux_Textes(QStringLiteral("Tool"), a.Ident, a.Remark, W));
    // The reader stands the cutter out of the stack by this length less the
    // components written below: the gauge length of the one out-length rule,
    // over the stack this block writes (spindles are not written).
    f.ligne(lF3("Length", model::Longueur_Jauge(lib, a, pileEcrite(lib, a))));
    if (a.UseableLen > 0)
        f.ligne(lF3("UseableLen", a.UseableLen));
    if (a.Cooling > 0)
        f.ligne(lI("Cooling", a.Cooling));
    if (!a.IDN.isEmpty())
        f.ligne(lQ("Code", a.IDN));
    if (v2 && a.MTime > 0)
        f.ligne(lQ("MTime", texteDateHeure(a.MTime)));
    if (!a.CutMat.isEmpty())
        f.ligne(lQ("CutMat", a.CutMat));
    // From 2.0 the block carries the origin's X and Z and the cut factor.
    if (model::detailsAssemblage(a, v2, v2))
        autre(autres().assemblages, 21563, a.Ident);
    if (v2) {
        if (a.Origin.X != 0)
            f.ligne(lT("XLen", QString::number(a.Origin.X, 'g', 15)));
        if (a.Origin.Z != 0)
            f.ligne(lT("ZLen", QString::number(a.Origin.Z, 'g', 15)));
        if (facteurCoupe(a.CutFactor))
            f.ligne(ligneFacteurCoupe(a.CutFactor));
    }
    if (fusionner) {
        fusion().clear();
        for (int i = 1; i <= a.NbCutPara && i <= a.Param.count(); ++i)
            fusion().append(a.Param[i]);
    }
    if (!v2 && fusionner && outil.NbCutPara > 0) {
        if (a.CutMat.isEmpty() && !outil.CutMat.isEmpty())
            f.ligne(lQ("CutMat", outil.CutMat));
        else if (!a.CutMat.isEmpty())
            f.ligne(lQ("CutMat", a.CutMat));
        for (int i = 1; i <= outil.NbCutPara && i <= outil.Param.count(); ++i)
            ecrireCutPara(f, outil, outil.TypeTool, tete, outil.Param[i], a.Ident);
    }
    for (int i = 1; i <= a.NbCutPara && i <= a.Param.count(); ++i) {
        CutParam& p = a.Param[i];
        if (!setUtile(p)) {
            setNonEcrit(p, a.Ident);
            continue;
        }
        if (!v2) {
            // The reader completes the assembly's sets with its cutter: a
            // drill's feed is per tooth in this dialect, as the cutter's.
            ecrireCutPara(f, outil, outil.TypeTool, tete, p, a.Ident);
            continue;
        }
        if (fusionner)
            continue;
        ecrireSetTechnologie(f, outil, tete, p, a.Ident);
    }
    Coupling remplacement;
    if (a.NbHolder > 0 && a.HolderList.valid(1)) {
        const Holder& premier = lib.Holders.get(a.HolderList[1]);
        if (premier.CpDn.Type == QLatin1String("FORM") && premier.CpDn.Name != outil.CpUp.Name)
            remplacement = premier.CpDn;
    }
    // An assembly without a cutter has no cutter block (the empty record
    // would come back as a cutter named "Null").
    if (a.CutterIndex > 0 && lib.Cutters.valid(a.CutterIndex))
        Ecriture_Outil_TXF(outil, f, remplacement, a.Ident);
    // The sets of this assembly belong to its cutter only: a cutter written
    // alone afterwards does not carry them.
    Reinitialiser_Fusion();
    for (int i = 1; i <= a.NbHolder && i <= a.HolderList.count(); ++i)
        Ecriture_Composant_TXF(lib.Holders.get(a.HolderList[i]), f);
    f.ligne(finBloc(a.Ident));
}

// ---- Entry points -------------------------------------------------------------------------

Pertes& Pertes_Ecriture() { return pertes(); }

namespace {
// The flat file puts every element under the three folders of its kind: the
// library's own folders of the elements written are not carried.
void dossierPerdu(const QString& dossier)
{
    perdu(&Pertes::dossiers, Ressource::MyLoadResString(21005) + dialecte() + dossier);
}

void dossiersPerdus()
{
    const ToolListe& lib = Librairie();
    QStringList dossiers;
    const auto noter = [&dossiers](const QString& origine) {
        const QString d = ModuleFolder::relatif(origine);
        if (!d.isEmpty() && !dossiers.contains(d))
            dossiers << d;
    };
    for (int i = 1; i <= lib.NB_Comp_Ind; ++i)
        noter(lib.Holders.get(lib.Comp_Ind.get(i)).OrigineFolder);
    for (int i = 1; i <= lib.NB_Tool_Ind; ++i)
        noter(lib.Cutters.get(lib.Tool_Ind.get(i)).OrigineFolder);
    for (int i = 1; i <= lib.NB_Assm; ++i)
        noter(lib.Tools.get(i).OrigineFolder);
    for (const QString& d : dossiers)
        dossierPerdu(d);
}

// A tool file has no place for the magazine: its occupied pockets are named
// (the magazine's own export writes them as a TSet file).
void pochesPerdues()
{
    const ToolListe& lib = Librairie();
    for (int i = 1; i <= lib.NB_Tset && i <= lib.Tsets.count(); ++i) {
        const Tset& t = lib.Tsets[i];
        if (!t.Name.isEmpty())
            perdu(&Pertes::poches, Ressource::MyLoadResString(21572) + dialecte() + QStringLiteral("T") +
                                       QString::number(t.Number ? t.Number : i) + QLatin1Char(' ') + t.Name);
    }
}
} // namespace

int Ecriture_Librairie_TXF(const QString& path)
{
    Reinitialiser_Fusion();
    pertes() = Pertes();
    const ToolListe& lib = Librairie();
    if (lib.NB_Comp <= 0 && lib.NB_Tool <= 0)
        return 1;
    dossiersPerdus();
    pochesPerdues();
    return ecrireFichier(path, [&](Sortie& f) {
        Entete_TXF(f, path);
        const int total = std::max(0, lib.NB_Comp_Ind) + std::max(0, lib.NB_Tool_Ind) + std::max(0, lib.NB_Assm);
        int fait = 0;
        if (lib.NB_Comp_Ind > 0) {
            const QString nom = Ressource::MyLoadResString(2011);
            ouvrirDossier(f, nom);
            for (int i = 1; i <= lib.NB_Comp_Ind; ++i) {
                ModuleGeneral::Avancement(++fait, total);
                Ecriture_Composant_TXF(lib.Holders[lib.Comp_Ind[i]], f);
            }
            f.ligne(finBloc(nom));
        }
        if (lib.NB_Tool_Ind > 0) {
            const QString nom = Ressource::MyLoadResString(2012);
            ouvrirDossier(f, nom);
            for (int i = 1; i <= lib.NB_Tool_Ind; ++i) {
                ModuleGeneral::Avancement(++fait, total);
                Ecriture_Outil_TXF(lib.Cutters[lib.Tool_Ind[i]], f, Coupling());
            }
            f.ligne(finBloc(nom));
        }
        if (lib.NB_Assm > 0) {
            const QString nom = Ressource::MyLoadResString(2013);
            ouvrirDossier(f, nom);
            for (int i = 1; i <= lib.NB_Assm; ++i) {
                ModuleGeneral::Avancement(++fait, total);
                Ecriture_Assemblage_TXF(lib.Tools[i], f);
            }
            f.ligne(finBloc(nom));
        }
    });
}

int Ecriture_Librairie_TXF_Repertoires(const QString& path, const QList<NoeudArbre>& noeuds)
{
    Reinitialiser_Fusion();
    pertes() = Pertes();
    const ToolListe& lib = Librairie();
    if (lib.NB_Comp <= 0 && lib.NB_Tool <= 0)
        return 1;
    int ecrits = 0;
    pochesPerdues();
    const int code = ecrireFichier(path, [&](Sortie& f) {
        Entete_TXF(f, path);
        struct Ouvert {
            QString nom;
            int niveau;
        };
        QList<Ouvert> pile;
        auto fermerJusqua = [&](int niveau) {
            while (!pile.isEmpty() && pile.last().niveau >= niveau)
                f.ligne(finBloc(pile.takeLast().nom));
        };
        for (qsizetype i = 1; i < noeuds.size(); ++i) {
            ModuleGeneral::Avancement(int(i), int(noeuds.size()) - 1);
            const NoeudArbre& n = noeuds[i];
            const QString genre = Fonction::Texte_Avant_Premier(n.Cle, QStringLiteral("_"));
            const bool element = n.Cle.contains(QLatin1Char('_')) &&
                                 (genre == QLatin1String("Comp") || genre == QLatin1String("Outil") ||
                                  genre == QLatin1String("Assm"));
            if (element) {
                fermerJusqua(n.Niveau);
                const int k = int(vb::Val(Fonction::Texte_Apres_Premier(n.Cle, QStringLiteral("_"))));
                if (genre == QLatin1String("Comp")) {
                    const int idx = lib.holderAtPosition(k);
                    if (idx > 0)
                        Ecriture_Composant_TXF(lib.Holders[idx], f);
                } else if (genre == QLatin1String("Outil")) {
                    const int idx = lib.cutterAtPosition(k);
                    if (idx > 0)
                        Ecriture_Outil_TXF(lib.Cutters[idx], f, Coupling());
                } else if (lib.Tools.valid(k)) {
                    Ecriture_Assemblage_TXF(lib.Tools[k], f);
                }
                ++ecrits;
                continue;
            }
            const QString nom = Fonction::Texte_Apres_Dernier(n.Cle, QStringLiteral("/"));
            if (!nom.isEmpty()) {
                fermerJusqua(n.Niveau);
                ouvrirDossier(f, nom);
                pile.append({nom, n.Niveau});
            } else {
                fermerJusqua(-1);
            }
        }
        fermerJusqua(-1);
    });
    if (code != 0)
        return code;
    return ecrits > 0 ? 0 : 1;
}

int Ecriture_Element_TXF(const QString& path, int index, int kind, int entete)
{
    Reinitialiser_Fusion();
    pertes() = Pertes();
    if (index <= 0)
        return 1;
    const ToolListe& lib = Librairie();
    // The element's library folder, as the whole library's export counts
    // it (the viewer's text, without heading, is no export).
    if (entete != -1) {
        const QString origine = kind == 1   ? lib.Holders.get(index).OrigineFolder
                                : kind == 2 ? lib.Cutters.get(index).OrigineFolder
                                            : lib.Tools.get(index).OrigineFolder;
        const QString d = ModuleFolder::relatif(origine);
        if (!d.isEmpty())
            dossierPerdu(d);
    }
    return ecrireFichier(path, [&](Sortie& f) {
        if (entete != -1)
            Entete_TXF(f, path);
        if (kind == 1)
            Ecriture_Composant_TXF(lib.Holders[index], f);
        else if (kind == 2)
            Ecriture_Outil_TXF(lib.Cutters[index], f, Coupling());
        else if (kind == 3)
            Ecriture_Assemblage_TXF(lib.Tools[index], f);
    });
}

int Ecriture_Element_TXF_Tempo(int index, int kind, QString* path)
{
    const QString chemin = places::programPath(QStringLiteral("tallemo_tempo.txf"));
    if (path)
        *path = chemin;
    return Ecriture_Element_TXF(chemin, index, kind, -1);
}

int Ecriture_Contour_TXF(int nbPoints, VBArray<ContourPoint>& points, int nbCoupe, const VBArray<ContourPoint>& coupe,
                         const QString& path, const QString& nom, int kind)
{
    if (points.count() == 0)
        return 1;
    const int np = std::min(nbPoints, points.count());
    const int nc = std::min(nbCoupe, coupe.count());
    const EditeurProfil& ed = editeurProfil();
    static const char* const mots[][2] = {
        {"Basic", "Holder"}, {"Inter", "Holder"}, {"Tool", "Holder"}, {"Sphere", "Mill"}, {"Torus", "Mill"}};
    const int k = kind < 0 || kind > 4 ? 0 : kind;
    const QString mot1 = QString::fromLatin1(mots[k][0]);
    const QString mot2 = QString::fromLatin1(mots[k][1]);
    const bool fraise = k >= 3;
    const bool analyse = settings().Action_Analyse_Cut;
    const QString fmt = QStringLiteral("0.00");
    auto l2 = [&fmt](const char* kw, double v) {
        return Ligne_TXF_Texte(QString::fromLatin1(kw), vb::Format(v, fmt), 0, W);
    };
    return ecrireFichier(path, [&](Sortie& f) {
        Entete_TXF_21(f);
        f.ligne(QStringLiteral("*-") + mot2 + tirets(QLatin1Char('-'), 72));
        f.ligne(mot1 + mot2 + QStringLiteral("     : '") + nom + QStringLiteral("', '") + ed.FichierDXF +
                QLatin1Char('\''));
        double hauteur = vb::Val(ed.Hauteur);
        // A mill measured from its contour is written as the library keeps
        // it: its own dimensions, one Length, and its body above the cutting
        // length; the caller's points are left as they are.
        const MesuresFraise m = fraise && ed.Mesures_Fraise ? ed.Mesures_Fraise(points, coupe) : MesuresFraise();
        const bool mesuree = m.Diametre > 0;
        // A holder is measured from its nose, its lowest point, wherever
        // the drawing's origin lay; the height box moves with it.
        float nez = 0, sommet = 0;
        if (!fraise) {
            bool vu = false;
            for (int i = 1; i <= np; ++i) {
                if (points[i].Kind == QLatin1String("M") || points[i].Kind == QLatin1String("NM"))
                    continue; // an arc's centre is no point of the outline
                nez = vu ? std::min(nez, points[i].Y) : points[i].Y;
                sommet = vu ? std::max(sommet, points[i].Y) : points[i].Y;
                vu = true;
            }
            hauteur -= double(nez);
        }
        if (!mesuree)
            f.ligne(l2("Length", hauteur));
        // A holder's overall length is its outline's, from its nose to its
        // top: the file read back gives the holder its length.
        if (!fraise)
            f.ligne(l2("TotalLen", double(sommet) - double(nez)));
        f.ligne(QStringLiteral(" Unit             : MM"));
        if (fraise) {
            double cut = m.LongueurCoupe, utile = m.LongueurCoupe, longueur = m.Longueur;
            double diametre = m.Diametre, queue = m.DiametreQueue, rayonCoin = m.RayonCoin;
            if (!mesuree) {
                cut = nc > 0 ? double(coupe[nc].Y) : 0.0;
                if (cut == 0 && points[1].Y != 0)
                    cut = double(points[1].Y);
                for (int i = 1; i <= np; ++i)
                    points[i].Y = float(double(points[i].Y) - cut);
                diametre = np >= 2 ? 2.0 * double(points[2].X) : 0.0;
                utile = hauteur;
                rayonCoin = 0;
                if (nc > 0 && analyse) {
                    const AnalyseCoupe a = ed.Analyse_Coupe ? ed.Analyse_Coupe() : AnalyseCoupe();
                    cut = double(a.HauteurMax);
                    diametre = 2.0 * double(a.RayonMax);
                    rayonCoin = double(a.RayonArcMax);
                    utile = double(a.HauteurMax);
                }
                longueur = double(points[np].Y) + cut;
                queue = diametre;
            }
            f.ligne(l2("CutEdgeLen", cut));
            f.ligne(l2("UseableLen", utile));
            f.ligne(l2("Length", longueur));
            f.ligne(l2("Diameter", diametre));
            f.ligne(l2("ShankDiam", queue));
            f.ligne(l2("TotalLen", longueur));
            if (rayonCoin > 0)
                f.ligne(l2("CornerRad", rayonCoin));
            f.ligne(QStringLiteral(" EdgeNr           : 2"));
            f.ligne(QStringLiteral(" RotDir           : R"));
            f.ligne(QStringLiteral(" PlungeAng        : 90.000"));
        }
        if (mesuree) {
            for (int i = 1; i <= m.Corps.count(); ++i)
                f.ligne(Ligne_Contour_TXF(QStringLiteral("Contour"), m.Corps[i], W));
        } else {
            for (int i = 1; i <= np; ++i) {
                ContourPoint p = points[i];
                p.Y -= nez;
                f.ligne(Ligne_Contour_TXF(QStringLiteral("Contour"), p, W));
            }
        }
        const bool areteMesuree = nc == 0 && m.Arete.count() > 0;
        if ((nc > 0 && !analyse) || areteMesuree) {
            const VBArray<ContourPoint>& arete = areteMesuree ? m.Arete : coupe;
            f.ligne(QStringLiteral("Edge              : '1'"));
            for (int i = 1; i <= (areteMesuree ? arete.count() : nc); ++i)
                f.ligne(Ligne_Contour_TXF(QStringLiteral("Contour"), arete[i], W));
            f.ligne(QStringLiteral("Useage            : 0"));
            f.ligne(QStringLiteral("End               : 1"));
        }
        if (fraise) {
            f.ligne(QStringLiteral(" CouplingUp       : '',     ,0.0"));
        } else {
            auto rayon = [&](int i, int j) {
                const float x = i >= 1 && i <= np ? points[i].X : 0.0f;
                if (x != 0)
                    return double(x);
                return j >= 1 && j <= np ? double(points[j].X) : 0.0;
            };
            f.ligne(QStringLiteral(" CouplingUp       : 'FORMDXF',FORM,") + vb::Format(2.0 * rayon(np - 1, np - 2), fmt));
            const double r2 = rayon(2, 3);
            f.ligne(QStringLiteral(" CouplingDn       : 'DXF-Recup',CLAMP,") + vb::Format(2.0 * r2, fmt) +
                    QStringLiteral(",0.00,") + vb::Format(1.8 * double(np >= 2 ? points[2].X : 0.0f), fmt));
        }
        f.ligne(QStringLiteral("End '") + nom + QLatin1Char('\''));
    });
}

} // namespace ECRITURE_TEBIS_TXF

#include "formats/cam1/lecture_vericut_tls.h"

#include "core/commun_xml.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/nombres_lecture.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "cutting/gestion_conditions_usinage.h"
#include "formats/cam1/lecture_vericut_reconstruction.h"
#include "formats/cam1/lecture_vericut_vocabulaire.h"
#include "formats/cam1/lecture_vericut_xml.h"
#include "libfiles/lecture_tebis.h"
#include "model/aa_module_conversion.h"
#include "model/assemblage.h"
#include "model/comptes_librairie.h"
#include "model/compte_rendu_lecture.h"
#include "model/lecture_pluglist_v33.h"
#include "model/library.h"
#include "model/modulefolder.h"

#include <QFileInfo>
#include <algorithm>
#include <bit>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace LECTURE_VERICUT_TLS {

namespace {

using ModuleGeneral::Message_Statut;

const QString DN = QStringLiteral("VericutDN");
const QString UP = QStringLiteral("VericutUP");

ToolListe& lib() { return Librairie(); }

[[noreturn]] void horsBornes()
{
    throw vb::RuntimeError(vb::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

// The numbers between the first "(" and the last ")", split at ",".
QStringList nombres(const QString& ligne)
{
    const int a = ligne.indexOf(QLatin1Char('('));
    const int b = ligne.lastIndexOf(QLatin1Char(')'));
    if (a < 0 || b <= a)
        return {};
    return ligne.mid(a + 1, b - a - 1).split(QLatin1Char(','));
}

// The number report of the read under way: its line and the line's keyword
// name a number refused.
struct Rapport {
    ModuleGeneral::NombresLecture* nombres = nullptr;
    int ligne = 0;
    QString champ;
};
Rapport& rapport()
{
    static Rapport r;
    return r;
}
// Stands for the read: its report while it runs, none after.
struct RapportLecture {
    explicit RapportLecture(ModuleGeneral::NombresLecture& n) { rapport() = Rapport{&n, 0, {}}; }
    ~RapportLecture() { rapport() = Rapport{}; }
    RapportLecture(const RapportLecture&) = delete;
    RapportLecture& operator=(const RapportLecture&) = delete;
};

// A number of the file read whole: 0 when empty, and when it is not wholly a
// number or no Single holds it (noted with the line and its keyword).
// Outside a read (a caller of the point routines), as vb::Val reads it.
double nombreLu(QStringView texte)
{
    const Rapport& r = rapport();
    if (!r.nombres)
        return vb::Val(texte);
    float v = 0;
    r.nombres->simple(texte, v, r.ligne, r.champ);
    return v;
}

// A 16-bit whole number the same way (vb::CInt of it).
int entierLu(QStringView texte)
{
    const Rapport& r = rapport();
    if (!r.nombres)
        return vb::CInt(vb::Val(texte));
    double v = 0;
    r.nombres->entier16(texte, v, r.ligne, r.champ);
    return vb::CInt(v);
}

// A length read whole, in millimetres: one that no Single holds once
// converted from inches is left out too (0).
float longueurLue(QStringView texte, double unite)
{
    const double v = nombreLu(texte) * unite;
    if (std::isfinite(float(v)))
        return float(v);
    if (const Rapport& r = rapport(); r.nombres)
        r.nombres->refuser(Fonction::Nombre_Lu{Fonction::Nombre_Lu::Hors_Limites, 0}, r.ligne, r.champ,
                           texte.toString());
    return 0;
}

double nieme(const QStringList& l, int i) { return i < l.size() ? nombreLu(l[i].trimmed()) : 0.0; }

// A value the reader multiplies (inches into millimetres, a half angle into
// a whole one): a product that no Single holds is left out (0) and named as
// a value its field cannot hold.
void refuserProduit(const QString& texte)
{
    if (const Rapport& r = rapport(); r.nombres)
        r.nombres->refuser(Fonction::Nombre_Lu{Fonction::Nombre_Lu::Hors_Limites, 0}, r.ligne, r.champ, texte);
}

double niemeFois(const QStringList& l, int i, double facteur)
{
    const double x = nieme(l, i) * facteur;
    if (std::isfinite(float(x)))
        return x;
    refuserProduit(l[i].trimmed());
    return 0;
}

// The two numbers of a "(x, y)" in millimetres; `false`, and the point
// named once with its text, when either is not wholly a number, or no
// Single holds it once converted: the point is then left out, never put at
// a made-up 0. An empty or missing number is 0. Outside a read, as
// vb::Val reads them.
bool pointLu(const QString& texte, double u, float& x, float& y)
{
    const QStringList l = nombres(texte);
    const Rapport& r = rapport();
    double v[2] = {0, 0};
    for (int k = 0; k < 2 && k < l.size(); ++k) {
        Fonction::Nombre_Lu lu{Fonction::Nombre_Lu::Nombre, 0};
        if (r.nombres)
            lu = Fonction::Lire_Nombre_Simple(l[k]);
        else
            lu.valeur = vb::Val(l[k]);
        // The number as a Single first, then converted, as it always was.
        const double mm = double(float(lu.valeur)) * u;
        if (lu.ok() && !std::isfinite(float(mm)))
            lu.etat = Fonction::Nombre_Lu::Hors_Limites;
        if (lu.ok()) {
            v[k] = float(mm);
        } else if (lu.etat != Fonction::Nombre_Lu::Vide) {
            if (r.nombres)
                r.nombres->refuser(lu, r.ligne, r.champ, texte);
            return false;
        }
    }
    x = float(v[0]);
    y = float(v[1]);
    return true;
}

// Every "(x, y)" of a text, in order, but those left out.
template <typename F>
void pourChaquePoint(const QString& texte, double u, F&& f)
{
    int i = 0;
    while ((i = texte.indexOf(QLatin1Char('('), i)) >= 0) {
        const int j = texte.indexOf(QLatin1Char(')'), i);
        if (j < 0)
            break;
        float x = 0, y = 0;
        if (pointLu(texte.mid(i, j - i + 1), u, x, y))
            f(ProfilPoint{x, y, QStringLiteral("C"), {}, {}});
        i = j + 1;
    }
}

int nbPoints(const Holder& h) { return std::min(h.NbProfil, h.Profil.count()); }

bool nul(const Point3D& p) { return p.X == 0 && p.Y == 0 && p.Z == 0; }

void classer(Holder& h, const char* type)
{
    h.Type = QLatin1String(type);
    h.NumTyp = AA_Module_Conversion::Code_Type_Composant(h.Type);
}

// The reading levels.
enum Niveau {
    Hors_Outil = 0, Outil = 1, Fraise = 2, Porte = 3, Points = 4,
    Contour_Composant = 7, Cylindre = 8, Cone = 9, Contour_Queue = 10
};

// The block a point block was entered from: its points go to that block.
enum class Entree { Jauge, Fraise, Porte };

class Lecteur {
public:
    explicit Lecteur(const model::ComptesLibrairie& avant) : avant_(avant) {}

    void traiter(const QString& ligne);
    void apresFichier();
    int nbOutils = 0;

private:
    using Action = void (Lecteur::*)();
    struct Mot {
        const char* mot;
        Action action;
    };
    // Looks the line up in a level's table: by its two leading words first
    // ("Apt ID"), then by its first word. True when it was found.
    template <size_t N>
    bool chercher(const Mot (&table)[N]);

    // Level 0.
    void nouvelOutil();
    // Level 1.
    void unite();
    void typeOutil();
    void description();
    void numType();
    void dents();
    void rien() {}
    void nouvelleFraise();
    void pointJauge();
    void porte() { niveau_ = Porte; }
    void queue() { ouvrirPoints(Entree::Jauge); }
    void pointPilote();
    void accolade();
    void assemblageImbrique() { imbrique_ = true; }
    void finOutil();
    // Level 2.
    void typeFraise();
    void standard() { Lire_APT(ligne_, f(), u_); }
    void longueurCoupe() { f().CutEdgeLen = longueur(); }
    void diametreQueue() { f().ShankDiam = longueur(); }
    void hauteur() { f().Length = longueur(); }
    void r2() { f().APT_R2 = longueur(); }
    void e2() { f().APT_E2 = longueur(); }
    void f2() { f().APT_F2 = longueur(); }
    void sens() { f().RotDir = valeur() == QLatin1String("CCW") ? QStringLiteral("L") : QStringLiteral("R"); }
    void couleur();
    void referenceFraise() { t().Cutter_Ref = identifiant(); }
    void pointsFraise() { ouvrirPoints(Entree::Fraise); }
    void aptId();
    void sorId() { f().Ident = AA_Module_Conversion::Nettoie_Nom(guillemets()); }
    void referenceId();
    void finContourFraise();
    void accoladeFraise();
    void finFraise();
    // Level 3.
    void sor() { nouveauComposant(QString()); }
    void sorNomme() { nouveauComposant(guillemets()); }
    void cone() { formeSimple(Cone, 1634); }
    void cylindre() { formeSimple(Cylindre, 1633); }
    void rayonHaut() { rayonHaut_ = longueur(); }
    void rayonBas() { rayonBas_ = longueur(); }
    void rayon() { rayon_ = longueur(); }
    void hauteurForme() { hauteur_ = longueur(); }
    void typeComposant();
    void longueurComposant() { h().Length = longueur(); }
    void referenceComposant();
    void pointsPorte() { ouvrirPoints(Entree::Porte); }
    void accoladePorte();
    void finPorte();
    // Levels 7 to 10.
    void ptsComposant();
    void finContourComposant();
    void finForme();
    void ptsQueue();
    void finContourQueue();
    // Level 4.
    void coordonnee();
    void rayonArc() { arcRayon_ = longueur(); }
    void directionArc() { arcDirection_ = valeur(); }
    void contourQueue() { niveau_ = Contour_Queue; }
    void finArc();
    void finPoint();
    void finOrigine();
    void finPointPilote();
    void accoladePoints();

    // Helpers.
    void nouveauComposant(const QString& nom);
    void formeSimple(Niveau n, int message);
    void ouvrirPoints(Entree e)
    {
        entree_ = e;
        niveau_ = Points;
    }
    void retourEntree()
    {
        niveau_ = entree_ == Entree::Fraise ? Fraise : entree_ == Entree::Porte ? Porte : Outil;
    }
    VBArray<ProfilPoint>* profilPoints();
    void effacerPoint()
    {
        x_ = y_ = z_ = 0;
    }
    void queueDeFraise(int position);
    void porteSeul(int position, bool longueurSiProfilUP);
    void inconnu(const char* message)
    {
        Message_Statut(QString::fromUtf8(message) + mot_);
    }

    QString valeur() const
    {
        const int i = ligne_.lastIndexOf(QLatin1Char(' '));
        return i < 0 ? ligne_ : ligne_.mid(i + 1);
    }
    QString guillemets() const { return Commun_XML::Premiere_Valeur_Guillemets(ligne_); }
    // A name given by identifier: the quoted value, or the value without quotes.
    QString identifiant() const { return ligne_.contains(QLatin1Char('"')) ? guillemets() : valeur(); }
    float longueur() const { return longueurLue(valeur(), u_); }

    Tool& t()
    {
        if (!lib().Tools.valid(outil_))
            horsBornes();
        return lib().Tools[outil_];
    }
    bool aFraise() { return lib().Cutters.valid(t().CutterIndex); }
    Cutter& f()
    {
        if (!aFraise())
            horsBornes();
        return lib().Cutters[t().CutterIndex];
    }
    // The component at the top of the tool's stack: the one being read.
    bool aComposant() { return t().HolderList.count() > 0; }
    Holder& h()
    {
        Tool& a = t();
        if (a.HolderList.count() == 0 || !lib().Holders.valid(a.HolderList.last()))
            horsBornes();
        return lib().Holders[a.HolderList.last()];
    }

    const model::ComptesLibrairie avant_;
    QString ligne_, mot_, deuxMots_;
    int niveau_ = Hors_Outil;
    Entree entree_ = Entree::Jauge;
    int outil_ = 0;
    double u_ = 1;
    int dents_ = 0;           // kept from tool to tool, as the files rely on
    bool imbrique_ = false;
    bool coneLu_ = false, cylindreLu_ = false;
    double x_ = 0, y_ = 0, z_ = 0;
    double arcRayon_ = 0;
    QString arcDirection_;
    bool arcAttente_ = false;
    float rayonHaut_ = 0, rayonBas_ = 0, rayon_ = 0, hauteur_ = 0;
    int pointPilote_ = 0;
};


} // namespace

// ---------------------------------------------------------------------------

QString Premier_Mot(const QString& ligne)
{
    qsizetype i = 0;
    while (i < ligne.size() && ligne[i] == QLatin1Char(' '))
        ++i;
    const qsizetype j = ligne.indexOf(QLatin1Char(' '), i);
    return j < 0 ? ligne.mid(i) : ligne.mid(i, j - i);
}

Point3D Lire_Point3D(const QString& ligne)
{
    const QStringList l = nombres(ligne);
    return Point3D{nieme(l, 0), nieme(l, 1), nieme(l, 2)};
}

void Lire_Point2D(const QString& ligne, float& x, float& y)
{
    const QStringList l = nombres(ligne);
    x = float(nieme(l, 0));
    y = float(nieme(l, 1));
}

void Lire_APT(const QString& texte, Cutter& outil, double u)
{
    const QStringList l = nombres(texte);
    // Lengths in millimetres, the half angles doubled: each must still be a
    // Single.
    double a = nieme(l, 4);
    if (!std::isfinite(float(2 * (90 - a)))) {
        refuserProduit(l[4].trimmed());
        a = 0;
    }
    outil.Diameter = float(niemeFois(l, 0, u));
    outil.CornerRad = float(niemeFois(l, 1, u));
    outil.APT_E = float(niemeFois(l, 2, u));
    outil.APT_F = float(niemeFois(l, 3, u));
    if (a != 0)
        outil.PointAng = float(2 * (90 - a));
    if (outil.NumType == 0) {
        outil.NumType = outil.PointAng != 0 ? 7 : (2 * outil.CornerRad != outil.Diameter ? 2 : 1);
        outil.Type = AA_Module_Conversion::Nom_Type_Outil(outil.NumType);
    }
    outil.APT_B = float(niemeFois(l, 5, 2));
    outil.Length = float(niemeFois(l, 6, u));
    if (outil.CutEdgeLen == 0)
        outil.CutEdgeLen = outil.Length;
}

void Points_Profil_Composant(const QString& texte, double u)
{
    if (lib().Holders.count() == 0)
        horsBornes();
    Holder& h = lib().Holders.last();
    pourChaquePoint(texte, u, [&h](const ProfilPoint& p) { h.Profil.append(p); });
    h.NbProfil = h.Profil.count();
}

void Points_Profil_Outil(const QString& texte, double u)
{
    if (lib().Cutters.count() == 0)
        horsBornes();
    Cutter& c = lib().Cutters.last();
    pourChaquePoint(texte, u, [&c](const ProfilPoint& p) { c.Profil.append(p); });
    c.NbProfil = c.Profil.count();
}

void Noms_Par_Defaut(int assemblage)
{
    ToolListe& l = lib();
    if (!l.Tools.valid(assemblage))
        return;
    const Tool& t = l.Tools[assemblage];
    if (l.Cutters.valid(t.CutterIndex) && l.Cutters[t.CutterIndex].Ident.isEmpty())
        l.Cutters[t.CutterIndex].Ident = QStringLiteral("Tool_") + t.Ident;
    for (int i = 1; i <= t.HolderList.count(); ++i) {
        if (!l.Holders.valid(t.HolderList[i]))
            continue;
        Holder& h = l.Holders[t.HolderList[i]];
        if (h.Ident.isEmpty())
            h.Ident = QStringLiteral("Comp_") + QString::number(i) + QLatin1Char('_') + t.Ident;
    }
}

// ---------------------------------------------------------------------------

namespace {

template <size_t N>
bool Lecteur::chercher(const Mot (&table)[N])
{
    for (const Mot& m : table)
        if (deuxMots_ == QLatin1String(m.mot)) {
            (this->*m.action)();
            return true;
        }
    for (const Mot& m : table)
        if (mot_ == QLatin1String(m.mot)) {
            (this->*m.action)();
            return true;
        }
    return false;
}

void Lecteur::traiter(const QString& ligne)
{
    ligne_ = ligne;
    mot_ = Premier_Mot(ligne);
    rapport().champ = mot_;
    {
        const QString reste = ligne.mid(ligne.indexOf(mot_) + mot_.size());
        deuxMots_ = mot_ + QLatin1Char(' ') + Premier_Mot(reste);
    }

    static const Mot outil[] = {
        {"UNITS", &Lecteur::unite}, {"TOOLTYPE", &Lecteur::typeOutil}, {"DESCRIPTION", &Lecteur::description},
        {"NumType", &Lecteur::numType}, {"OPTIPATH_TEETH", &Lecteur::dents}, {"Teeth", &Lecteur::dents},
        {"STACK", &Lecteur::rien}, {"SpinAxis", &Lecteur::rien}, {"CUTTER", &Lecteur::nouvelleFraise},
        {"GAGEPOINT_OFFSET", &Lecteur::pointJauge}, {"HOLDER", &Lecteur::porte}, {"SHANK", &Lecteur::queue},
        {"DrivenPoint ID", &Lecteur::pointPilote}, {"CutterCompensation ID", &Lecteur::rien},
        {"ASSEMBLY", &Lecteur::assemblageImbrique}, {"}", &Lecteur::accolade},
    };
    static const Mot fraise[] = {
        {"CUTTER_TYPE", &Lecteur::typeFraise}, {"STANDARD", &Lecteur::standard},
        {"FLUTE_LENGTH", &Lecteur::longueurCoupe}, {"SHANK_DIAMETER", &Lecteur::diametreQueue},
        {"H", &Lecteur::hauteur}, {"R2", &Lecteur::r2}, {"E2", &Lecteur::e2}, {"F2", &Lecteur::f2},
        {"SpindleDirection", &Lecteur::sens}, {"COLOR", &Lecteur::couleur}, {"ToolID", &Lecteur::referenceFraise},
        {"Pt", &Lecteur::pointsFraise}, {"Arc", &Lecteur::pointsFraise}, {"ASSEMBLY", &Lecteur::assemblageImbrique},
        {"NoSpin", &Lecteur::rien}, {"/Apt", &Lecteur::rien}, {"/SOR", &Lecteur::finContourFraise},
        {"Apt ID", &Lecteur::aptId}, {"SOR ID", &Lecteur::sorId}, {"REFERENCE ID", &Lecteur::referenceId},
        {"}", &Lecteur::accoladeFraise},
    };
    static const Mot porte[] = {
        {"SOR ID", &Lecteur::sorNomme}, {"Reference ID", &Lecteur::sorNomme}, {"SOR", &Lecteur::sor},
        {"CONE", &Lecteur::cone}, {"CYLINDER", &Lecteur::cylindre}, {"TopRadius", &Lecteur::rayonHaut},
        {"BottomRadius", &Lecteur::rayonBas}, {"ButtomRadius", &Lecteur::rayonBas}, {"Radius", &Lecteur::rayon},
        {"Height", &Lecteur::hauteurForme}, {"Type", &Lecteur::typeComposant},
        {"Length", &Lecteur::longueurComposant}, {"ToolID", &Lecteur::referenceComposant},
        {"Origin", &Lecteur::pointsPorte}, {"Pt", &Lecteur::pointsPorte}, {"Arc", &Lecteur::pointsPorte},
        {"ASSEMBLY", &Lecteur::assemblageImbrique}, {"NoSpin", &Lecteur::rien},
        {"SpindleDirection", &Lecteur::rien}, {"/Reference", &Lecteur::rien}, {"}", &Lecteur::accoladePorte},
    };
    static const Mot points[] = {
        {"X", &Lecteur::coordonnee}, {"Y", &Lecteur::coordonnee}, {"Z", &Lecteur::coordonnee},
        {"Radius", &Lecteur::rayonArc}, {"Direction", &Lecteur::directionArc}, {"SOR", &Lecteur::contourQueue},
        {"/Arc", &Lecteur::finArc}, {"/Pt", &Lecteur::finPoint}, {"/Origin", &Lecteur::finOrigine},
        {"/DrivenPoint", &Lecteur::finPointPilote}, {"ASSEMBLY", &Lecteur::assemblageImbrique},
        {"}", &Lecteur::accoladePoints},
    };
    static const Mot contourComposant[] = {{"PTS", &Lecteur::ptsComposant}, {"}", &Lecteur::finContourComposant}};
    // The shape's values may stand before its block or inside it.
    static const Mot forme[] = {
        {"TopRadius", &Lecteur::rayonHaut}, {"BottomRadius", &Lecteur::rayonBas},
        {"ButtomRadius", &Lecteur::rayonBas}, {"Radius", &Lecteur::rayon}, {"Height", &Lecteur::hauteurForme},
        {"}", &Lecteur::finForme},
    };
    static const Mot contourQueue[] = {{"PTS", &Lecteur::ptsQueue}, {"}", &Lecteur::finContourQueue}};

    switch (niveau_) {
    case Hors_Outil:
        if (mot_ == QLatin1String("TOOLID"))
            nouvelOutil();
        else
            Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier TLS  Niveau 0 :") +
                           LECTURE_TEBIS::Mot_Cle_Ligne(ligne_));
        break;
    case Outil:
        if (!chercher(outil))
            inconnu("Mot clé inconnu lecture fichier pour assemblé tls VERICUT ");
        break;
    case Fraise:
        if (!chercher(fraise))
            inconnu("Mot clé inconnu lecture fichier TLS pour outil ");
        break;
    case Porte:
        if (!chercher(porte))
            inconnu("Mot clé inconnu lecture fichier TLS pour porte outil ");
        break;
    case Points:
        if (!chercher(points))
            inconnu("Mot clé inconnu lecture fichier TLS pour Contour Vericut niveau 4:");
        break;
    case Contour_Composant:
        if (!chercher(contourComposant))
            inconnu("Mot clé inconnu lecture fichier TLS pour cut param  niveau 7: ");
        break;
    case Cylindre:
    case Cone:
        if (!chercher(forme))
            inconnu(niveau_ == Cylindre ? "Mot clé inconnu lecture fichier TLS pour cut param  niveau 8: "
                                        : "Mot clé inconnu lecture fichier TLS pour cut param  niveau 9: ");
        break;
    case Contour_Queue:
        if (!chercher(contourQueue))
            inconnu("Mot clé inconnu lecture fichier TLS pour cut param  niveau 10: ");
        break;
    default:
        break;
    }
}

// --- Level 0 and the tool block ---------------------------------------------

void Lecteur::nouvelOutil()
{
    Tool a;
    a.IDN = guillemets();
    a.Ident = AA_Module_Conversion::Nettoie_Nom(a.IDN);
    a.OrigineFolder = Ressource::MyLoadResString(6010);
    // Each tool gives its own unit; without one it is in millimetres.
    a.Unit = QStringLiteral("MM");
    u_ = 1;
    outil_ = lib().addTool(a);
    ++nbOutils;
    imbrique_ = false;
    coneLu_ = cylindreLu_ = false;
    niveau_ = Outil;
}

void Lecteur::unite()
{
    t().Unit = LECTURE_VERICUT::Unite_Vericut(valeur());
    u_ = t().Unit == QLatin1String("IN") ? 25.4 : 1.0;
}

void Lecteur::typeOutil()
{
    if (valeur() == QLatin1String("MILLING"))
        return;
    // Another technology: the tool and all that was read of it go.
    Assemblage::Supprime_Assemblage(outil_);
    outil_ = 0;
    niveau_ = Hors_Outil;
}

void Lecteur::description() { t().Ident = AA_Module_Conversion::Nettoie_Nom(guillemets()); }

void Lecteur::numType() { t().NumType = entierLu(valeur()); }

void Lecteur::dents() { dents_ = entierLu(valeur()); }

void Lecteur::nouvelleFraise()
{
    Cutter c;
    c.AssemblyOnly = 1;
    c.Unit = t().Unit;
    c.OrigineFolder = Ressource::MyLoadResString(6010);
    if (dents_ != 0)
        c.EdgeNr = dents_;
    t().CutterIndex = lib().addCutter(c);
    niveau_ = Fraise;
}

void Lecteur::pointJauge()
{
    // Its height in millimetres; one no Single holds is named, the length
    // left as it was.
    const double z = Lire_Point3D(ligne_).Z * u_;
    if (std::isfinite(float(z)))
        t().Length = float(z);
    else
        refuserProduit(nombres(ligne_)[2].trimmed());
    entree_ = Entree::Jauge;
}

void Lecteur::pointPilote()
{
    pointPilote_ = entierLu(guillemets());
    ouvrirPoints(Entree::Jauge);
}

void Lecteur::accolade()
{
    if (imbrique_)
        imbrique_ = false;
    else
        finOutil();
}

void Lecteur::finOutil()
{
    ToolListe& l = lib();
    niveau_ = Hors_Outil;
    Tool& a = t();
    const bool composants = a.HolderList.count() > 0;
    if (aFraise() && !composants) {
        // A cutter without holder: a library cutter of its own.
        const int i = a.CutterIndex;
        Cutter& c = l.Cutters[i];
        if (a.Length > 0)
            c.Length = c.SettingLen = a.Length;
        c.AssemblyOnly = 0;
        c.Ident = a.Ident;
        c.Remark = a.Remark;
        c.IDN = a.IDN;
        l.Tool_Ind.append(i);
        l.syncCounts();
        Assemblage::Supprime_Assemblage(outil_);
        outil_ = 0;
        l.Sel_Tool = i;
        l.Sel_Assm = l.Sel_Comp = 0;
    } else if (aFraise()) {
        u_ = 1;
        if (a.SettingLen == 0)
            a.SettingLen = a.Length;
        l.Sel_Assm = outil_;
        l.Sel_Tool = l.Sel_Comp = 0;
    } else if (composants) {
        if (l.Comp_Ind.count() > 0) {
            l.Sel_Comp = l.Comp_Ind.last();
            l.Sel_Tool = l.Sel_Assm = 0;
        }
    } else {
        Assemblage::Supprime_Assemblage(outil_);
        outil_ = 0;
    }
}

// --- Cutter block -----------------------------------------------------------

void Lecteur::typeFraise()
{
    Cutter& c = f();
    c.Type = LECTURE_VERICUT::Type_Outil_Vericut(guillemets());
    c.NumType = AA_Module_Conversion::Code_Type_Outil(c.Type);
}

void Lecteur::couleur()
{
    const double n = nombreLu(valeur());
    if (n >= -0.5 && n < 15.5)
        f().Color = LECTURE_VERICUT::Couleur_Standard(vb::CInt(n), f().Color);
}

void Lecteur::aptId()
{
    Cutter& c = f();
    c.Ident = AA_Module_Conversion::Nettoie_Nom(guillemets());
    const QString type = Fonction::Texte_Apres_Dernier(ligne_, QStringLiteral("\"")).trimmed();
    if (!type.isEmpty()) {
        c.Type = LECTURE_VERICUT::Type_Outil_Vericut(type);
        c.NumType = AA_Module_Conversion::Code_Type_Outil(c.Type);
    }
}

void Lecteur::referenceId()
{
    nouvelleFraise();
    f().Ident = AA_Module_Conversion::Nettoie_Nom(guillemets());
}

void Lecteur::finContourFraise()
{
    Cutter& c = f();
    const int n = std::min(c.NbProfilFF, c.ProfilFF.count());
    if (n == 0)
        return;
    if (c.ProfilFF[n].Y != 0) {
        c.Length = c.ProfilFF[n].Y;
    } else {
        c.Length = std::abs(c.ProfilFF[1].Y);
        for (int i = 1; i <= n; ++i)
            c.ProfilFF[i].Y += c.Length;
    }
    c.UseableLen = c.Length;
    c.CutEdgeLen = c.UseableLen;
    c.Diameter = 2 * c.ProfilFF[std::max(1, n - 1)].X;
}

void Lecteur::accoladeFraise()
{
    if (imbrique_)
        imbrique_ = false;
    else
        finFraise();
}

void Lecteur::finFraise()
{
    Cutter& c = f();
    for (float* v : {&c.SettingLen, &c.CutEdgeLen, &c.UseableLen, &c.TotalLen})
        if (*v == 0)
            *v = c.Length;
    if (c.PlungeAng == 0)
        c.PlungeAng = 90;
    if (c.ShankDiam == 0)
        c.ShankDiam = c.Diameter;
    if (settings().TransformationTypeVericut) {
        if (c.Type == QLatin1String("FREEFORMCUTTER"))
            LECTURE_VERICUT::Type_Depuis_Profil(c);
        else if (c.Type == QLatin1String("7PARAMETERCUTTER"))
            LECTURE_VERICUT::Type_Depuis_APT(c);
    }
    niveau_ = Outil;
}

// --- Holder block -----------------------------------------------------------

void Lecteur::nouveauComposant(const QString& nom)
{
    Holder p;
    p.Ident = AA_Module_Conversion::Nettoie_Nom(nom);
    p.Unit = t().Unit;
    p.OrigineFolder = Ressource::MyLoadResString(6010);
    p.AssemblyOnly = 1;
    const int i = lib().addHolder(p);
    Tool& a = t();
    a.HolderList.append(i);
    a.HolderNames.resize(a.HolderList.count() - 1);
    a.HolderNames.append(QString());
    a.NbHolder = a.HolderList.count();
    niveau_ = Contour_Composant;
}

void Lecteur::formeSimple(Niveau n, int message)
{
    niveau_ = n;
    if (aComposant())
        ui::msgBox(Ressource::MyLoadResString(message));
    else
        (n == Cone ? coneLu_ : cylindreLu_) = true;
}

void Lecteur::typeComposant()
{
    Holder& p = h();
    p.Type = valeur().toUpper();
    p.NumTyp = AA_Module_Conversion::Code_Type_Composant(p.Type);
}

void Lecteur::referenceComposant()
{
    Tool& a = t();
    const int n = a.HolderList.count();
    if (n == 0)
        horsBornes();
    a.HolderNames.resize(n);
    a.HolderNames[n] = identifiant();
}

void Lecteur::accoladePorte()
{
    if (imbrique_)
        imbrique_ = false;
    else
        finPorte();
}

// The component at a stack position as a holder: its class, the couplings
// its profile gives, the gauge length from the profile and the shift.
void Lecteur::porteSeul(int position, bool longueurSiProfilUP)
{
    Tool& a = t();
    Holder& c = lib().Holders[a.HolderList[position]];
    classer(c, "BASICHOLDER");
    const int n = nbPoints(c);
    if (n > 0) {
        if (n > 2)
            LECTURE_VERICUT::Coupler(c.CpDn, "CLAMP", 2 * c.Profil[2].X, DN, true);
        if (n > 4)
            LECTURE_VERICUT::Coupler(c.CpUp, "FORM", 2 * c.Profil[n - 1].X, UP);
        const bool longueur = !longueurSiProfilUP || c.CpUp.Name == UP;
        const float y1 = c.Profil[1].Y;
        if (y1 < 0) {
            const float d = std::abs(y1);
            for (int i = 1; i <= n; ++i)
                c.Profil[i].Y += d;
            if (longueur)
                c.Length = d;
        } else if (!nul(c.Origin) && longueur) {
            c.Length = std::abs(c.Profil[n].Y);
        }
    }
    if (!nul(c.Origin))
        a.Length = float(std::abs(c.Origin.Z));
}

// The component at a stack position is the cutter's shank: its profile
// becomes the cutter's body; the position and the record go.
void Lecteur::queueDeFraise(int position)
{
    ToolListe& l = lib();
    Tool& a = t();
    const int index = a.HolderList[position];
    const Holder c = l.Holders[index];
    Cutter& fr = f();
    if (!nul(c.Origin))
        fr.CutEdgeLen = float(std::abs(c.Origin.Z));
    float yMax = 0, xMax = 0;
    for (int i = 1; i <= nbPoints(c); ++i) {
        yMax = std::max(yMax, c.Profil[i].Y);
        xMax = std::max(xMax, c.Profil[i].X);
    }
    fr.ColorShank = c.Color;
    fr.TotalLen = fr.Length + yMax;
    if (xMax > 0)
        fr.ShankDiam = 2 * xMax;
    fr.Profil = c.Profil;
    fr.NbProfil = fr.Profil.count();
    LECTURE_VERICUT::Retirer_Position(a, position);
    // Only the tool being read names components made after this one.
    LECTURE_VERICUT::Retirer_Composant(index, outil_);
}

void Lecteur::finPorte()
{
    niveau_ = Outil;
    Tool& a = t();
    const int n = a.HolderList.count();
    const bool forme = coneLu_ || cylindreLu_;
    coneLu_ = cylindreLu_ = false;
    if (n == 0)
        return;
    if (n > 2) {
        Message_Statut(QStringLiteral("Format vericut avec 3 Holders Combinaison inconnue"));
        return;
    }
    // Without cutter there is no shank to make: the parts stay components.
    if (!aFraise()) {
        for (int i = 1; i <= n; ++i)
            porteSeul(i, false);
        return;
    }
    if (n == 1) {
        const int m = nbPoints(h());
        if (m > 4 || m == 0 || forme)
            porteSeul(1, false);
        else
            queueDeFraise(1);
        return;
    }
    queueDeFraise(1);
    porteSeul(1, true);
}

// --- Outlines and simple shapes ---------------------------------------------

void Lecteur::ptsComposant()
{
    h(); // the component being read must be this tool's
    const int a = ligne_.indexOf(QLatin1Char('{'));
    const int b = ligne_.lastIndexOf(QLatin1Char('}'));
    if (a >= 0 && b > a)
        Points_Profil_Composant(ligne_.mid(a + 1, b - a - 1), u_);
}

void Lecteur::finContourComposant()
{
    niveau_ = Porte;
    Tool& a = t();
    Holder& c = h();
    const int n = nbPoints(c);
    if (c.Length == 0 && n > 0 && a.Length > 0 && aFraise() && f().Length > 0) {
        if (a.HolderList.count() == 1) {
            c.Length = a.Length - f().Length;
            a.LengthOutPut = f().Length;
            a.LengthToolHolder = a.Length - a.LengthOutPut;
        } else {
            c.Length = std::abs(c.Profil[n].Y);
        }
    }
    if (n > 5) {
        const float d = std::abs(c.Profil[n].Y - c.Profil[n - 4].Y);
        const QString plug = LECTURE_PLUGLIST_V33::Plug_Valide_Composant(d);
        if (!plug.isEmpty()) {
            if (c.Length != 0)
                c.Length = std::abs(c.Profil[n].Y) - d;
            c.CpUp.Type = QStringLiteral("FORM");
            c.CpUp.Name = plug;
            c.CpUp.Diam = 2 * c.Profil[n - 2].X;
        }
    }
}

void Lecteur::finForme()
{
    const bool cone = niveau_ == Cone;
    niveau_ = Porte;
    const float rb = cone ? rayonBas_ : rayon_;
    const float rt = cone ? rayonHaut_ : rayon_;
    const float hauteur = hauteur_;
    if (aFraise() && !aComposant()) {
        // The top of the cutter's body.
        Cutter& c = f();
        const float base = c.TotalLen != 0 ? c.TotalLen : c.Length;
        c.TotalLen = base + hauteur;
        c.ShankDiam = 2 * rt;
        const int n = std::min(c.NbProfil, c.Profil.count());
        if (n > 0) {
            c.Profil.resize(n);
            c.Profil[n].X = rb;
            for (const float x : {rt, 0.f})
                c.Profil.append(ProfilPoint{x, base + hauteur, QStringLiteral("C"), {}, {}});
        } else {
            LECTURE_VERICUT::Profil_Quatre_Points(c.Profil, rb, rt, 0, hauteur);
        }
        c.NbProfil = c.Profil.count();
        return;
    }
    // No cutter to carry it, or a holder already read: a component of its own.
    nouveauComposant(QString());
    niveau_ = Porte;
    Holder& p = h();
    LECTURE_VERICUT::Profil_Quatre_Points(p.Profil, rb, rt, 0, hauteur);
    p.NbProfil = p.Profil.count();
    p.Length = hauteur;
}

void Lecteur::ptsQueue()
{
    const int a = ligne_.indexOf(QLatin1Char('{'));
    const int b = ligne_.lastIndexOf(QLatin1Char('}'));
    if (a < 0 || b <= a)
        return;
    const QString points = ligne_.mid(a + 1, b - a - 1);
    if (aFraise()) {
        f(); // the cutter being read is the library's last
        Points_Profil_Outil(points, u_);
    } else {
        // No cutter: the shank's outline stays a component.
        if (!aComposant() || nbPoints(h()) > 0) {
            nouveauComposant(QString());
            niveau_ = Contour_Queue;
        }
        Points_Profil_Composant(points, u_);
    }
}

void Lecteur::finContourQueue()
{
    niveau_ = Points;
    if (!aFraise())
        return;
    Cutter& c = f();
    const int n = std::min(c.NbProfil, c.Profil.count());
    if (n > 0) {
        c.TotalLen = std::abs(c.Profil[n].Y) + c.Length;
        c.Length = c.TotalLen;
    }
}

// --- Point blocks -----------------------------------------------------------

void Lecteur::coordonnee()
{
    const double v = u_ * nombreLu(valeur());
    (mot_ == QLatin1String("X") ? x_ : mot_ == QLatin1String("Y") ? y_ : z_) = v;
}

VBArray<ProfilPoint>* Lecteur::profilPoints()
{
    if (entree_ == Entree::Fraise && aFraise())
        return &f().ProfilFF;
    if (entree_ == Entree::Porte && aComposant())
        return &h().Profil;
    return nullptr;
}

void Lecteur::finArc()
{
    if (VBArray<ProfilPoint>* p = profilPoints()) {
        const bool horaire = arcDirection_.compare(QLatin1String("CW"), Qt::CaseInsensitive) == 0;
        p->append(ProfilPoint{float(x_), float(z_), QStringLiteral("M"), {}, horaire ? QStringLiteral("CW") : QString()});
        if (entree_ == Entree::Fraise)
            f().NbProfilFF = p->count();
        else
            h().NbProfil = p->count();
    }
    retourEntree();
    effacerPoint();
    arcAttente_ = true;
}

void Lecteur::finPoint()
{
    if (VBArray<ProfilPoint>* p = profilPoints()) {
        p->append(ProfilPoint{float(x_), float(z_), QStringLiteral("C"), {}, {}});
        if (entree_ == Entree::Fraise) {
            f().CutEdgeLen = float(z_);
            if (arcAttente_)
                LECTURE_VERICUT::Couper_Arc(*p, arcDirection_, arcRayon_);
            f().NbProfilFF = p->count();
        } else {
            h().NbProfil = p->count();
        }
    }
    arcAttente_ = false;
    arcRayon_ = 0;
    arcDirection_.clear();
    effacerPoint();
    retourEntree();
}

void Lecteur::finOrigine()
{
    if (entree_ == Entree::Porte && aComposant())
        h().Origin = Point3D{x_, y_, z_};
    effacerPoint();
    retourEntree();
}

void Lecteur::finPointPilote()
{
    niveau_ = Outil;
    if (pointPilote_ >= 1 && pointPilote_ < 9 && aFraise())
        f().CutRef[size_t(pointPilote_)] = 0;
}

void Lecteur::accoladePoints()
{
    if (imbrique_)
        imbrique_ = false;
    else
        niveau_ = Outil;
}

// --- After the file ---------------------------------------------------------

void Lecteur::apresFichier()
{
    ToolListe& l = lib();
    for (int i = avant_.Tools + 1; i <= l.Tools.count(); ++i) {
        Tool& a = l.Tools[i];
        // A cutter named by identifier: that library cutter, with the body
        // and the lengths of the cutter read.
        if (!a.Cutter_Ref.isEmpty()) {
            const int k = AA_Module_Conversion::Index_Outil_Par_IDN(a.Cutter_Ref);
            if (k > 0 && k != a.CutterIndex) {
                LECTURE_VERICUT::Prendre_Fraise_Lue(l.Cutters[k], l.Cutters.get(a.CutterIndex));
                a.CutterIndex = k;
                a.LengthOutPut = a.Length - a.LengthToolHolder;
                a.Cutter_Ref.clear();
            }
        }
        // Components named by identifier take the place of the part read.
        for (int j = 1; j <= a.HolderList.count(); ++j) {
            const QString nom = a.HolderNames.get(j);
            if (nom.isEmpty())
                continue;
            const int k = AA_Module_Conversion::Index_Composant_Par_IDN(nom);
            if (k <= 0 || k == a.HolderList[j])
                continue;
            const Holder lu = l.Holders.get(a.HolderList[j]);
            const Holder& K = l.Holders[k];
            if (!nul(lu.Origin)) {
                if (a.Length == 0)
                    a.Length = float(std::abs(lu.Origin.Z));
                a.LengthOutPut = a.Length - K.Length;
                a.LengthToolHolder = K.Length;
                if (l.Cutters.valid(a.CutterIndex)) {
                    Cutter& c = l.Cutters[a.CutterIndex];
                    c.Length = c.SettingLen = a.LengthOutPut;
                }
            }
            a.HolderList[j] = k;
            a.HolderNames[j].clear();
        }
        if (a.LengthOutPut == 0 && a.HolderList.count() > 0 && l.Holders.valid(a.HolderList[1])) {
            a.LengthToolHolder = l.Holders[a.HolderList[1]].Length;
            a.LengthOutPut = a.Length - a.LengthToolHolder;
            // Without gauge length there is no projection to give the
            // cutter: it keeps the length it was read with.
            if (a.LengthOutPut > 0 && l.Cutters.valid(a.CutterIndex)) {
                Cutter& c = l.Cutters[a.CutterIndex];
                c.Length = c.SettingLen = a.LengthOutPut;
            }
        }
        a.NbHolder = a.HolderList.count();
        Noms_Par_Defaut(i);
    }
    // The cutting sets of the elements this read added, and of those only.
    // The calculator reads only the cutter's dimensions, never its sets:
    // the cutter is passed as it is, not copied.
    for (int i = avant_.Tools + 1; i <= l.Tools.count(); ++i) {
        Tool& a = l.Tools[i];
        const Cutter& c = l.Cutters.get(a.CutterIndex);
        for (int j = 1; j <= a.Param.count(); ++j)
            Gestion_Conditions_usinage::Calcul_Conditions_Coupe(c, a.Param[j], -1, -1);
    }
    for (int i = avant_.Cutters + 1; i <= l.Cutters.count(); ++i) {
        Cutter& c = l.Cutters[i];
        for (int j = 1; j <= c.Param.count(); ++j)
            Gestion_Conditions_usinage::Calcul_Conditions_Coupe(c, c.Param[j], -1, -1);
    }
}

// The braces a line opens less those it closes, outside quoted texts. Most
// characters of a line are neither a brace nor a quote: eight at a time are
// passed over, and only those three are looked at one by one.
int Accolades(const QString& ligne)
{
    const auto* s = reinterpret_cast<const char16_t*>(ligne.constData());
    const qsizetype n = ligne.size();
    int total = 0;
    bool guillemets = false;
    const auto signe = [&total, &guillemets](char16_t c) {
        if (c == u'"')
            guillemets = !guillemets;
        else if (!guillemets)
            total += c == u'{' ? 1 : -1;
    };
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i guillemet = _mm_set1_epi16(u'"');
    const __m128i ouvrante = _mm_set1_epi16(u'{');
    const __m128i fermante = _mm_set1_epi16(u'}');
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        // Two bits of the mask a character.
        auto m = unsigned(_mm_movemask_epi8(_mm_or_si128(
            _mm_cmpeq_epi16(v, guillemet), _mm_or_si128(_mm_cmpeq_epi16(v, ouvrante), _mm_cmpeq_epi16(v, fermante)))));
        while (m != 0) {
            signe(s[i + std::countr_zero(m) / 2]);
            m &= m - 1;
            m &= m - 1;
        }
    }
#endif
    for (; i < n; ++i)
        if (s[i] == u'"' || s[i] == u'{' || s[i] == u'}')
            signe(s[i]);
    return total;
}

} // namespace

int Lecture_Vericut_TLS(const QString& chemin)
{
    QByteArray octets;
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile() || !textlines::readFile(chemin, octets))
        return 1;

    textlines::LineReader lignes(octets);
    QString ligne;
    LECTURE_VERICUT::Ligne_Suivante(lignes, ligne);
    if (ligne == QLatin1String("CGTECH Tool Library File")) {
        LECTURE_VERICUT::Ligne_Suivante(lignes, ligne);
        if (ligne.contains(QLatin1String("Version"))) {
            const double version =
                ligne.contains(QLatin1Char('-')) ? vb::Val(Fonction::Texte_Apres_Premier(ligne, QStringLiteral("-"))) : 0;
            if (version < 4) {
                ui::msgBox(Ressource::MyLoadResString(6016) + QStringLiteral("\r\n") + chemin);
                CompteRendu::Signaler(chemin, Ressource::MyLoadResString(6016), true);
                return 0;
            }
        }
    }
    LECTURE_VERICUT::Ligne_Suivante(lignes, ligne);

    ToolListe& lib = Librairie();
    const CompteRendu::Avant debut = CompteRendu::Noter();
    const model::ComptesLibrairie avant = model::Noter_Comptes();
    const LECTURE_VERICUT::Entete_Librairie entete;

    Lecteur l(avant);
    ModuleGeneral::NombresLecture nombres(chemin);
    const RapportLecture rapportNombres(nombres);
    try {
        // Named as the other imports are, not after the file's whole path.
        if (lib.Ident.isEmpty())
            lib.Ident = Ressource::MyLoadResString(4085);
        AA_Module_Conversion::Horodate_Librairie();
        ModuleFolder::Ajouter_Folder(Ressource::MyLoadResString(6010));
        // The braces give the file's structure: at depth 0 the read stands
        // between two tools, whatever the tool read was.
        int profondeur = 0;
        model::ComptesLibrairie entiers = avant;
        int outilsEntiers = 0;
        while (LECTURE_VERICUT::Ligne_Suivante(lignes, ligne)) {
            if (ligne.isEmpty() || ligne.indexOf(QLatin1Char('!')) == 1)
                continue;
            rapport().ligne = lignes.lineNumber();
            l.traiter(ligne);
            profondeur = std::max(0, profondeur + Accolades(ligne));
            if (profondeur == 0) {
                entiers = model::Noter_Comptes();
                outilsEntiers = l.nbOutils;
            }
        }
        // A file that ends inside a tool's braces is cut: the tool it stops
        // in goes whole, the caller says so.
        if (profondeur > 0) {
            CompteRendu::Couper(chemin, lignes.lineNumber(), entiers);
            l.nbOutils = outilsEntiers;
        }
        l.apresFichier();
        model::Signaler_Outils_Sans_Type(avant);
    } catch (const std::bad_alloc&) {
        // Out of memory: whoever started the read tells it and puts the library back.
        throw;
    } catch (const std::exception& e) {
        // Half-read tools do not stay: the library is as before.
        nombres.conclure(false);
        return LECTURE_VERICUT::Echec_Lecture(QStringLiteral("TLS VERICUT"), chemin, lignes.lineNumber(), e, avant,
                                              entete);
    }
    // One box for the values left out.
    nombres.conclure();
    CompteRendu::Conclure(debut, chemin);
    return l.nbOutils;
}

} // namespace LECTURE_VERICUT_TLS

// SolidCAM tool libraries (.tlv), read by a machine of states whose
// transitions are the table below: each line's element name (in any case)
// and the current state give the action and the next state. Tools and
// holder parts are added to the library as soon as their element opens and
// completed when it closes.

#include "formats/cam2/lecture_tlv_solidcam.h"

#include "core/commun_xml.h"
#include "core/fonction_geometrie.h"
#include "core/fonction_texte.h"
#include "core/lecture_xml.h"
#include "core/modulegeneral.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "cutting/gestion_conditions_usinage.h"
#include "formats/cam2/lecture_solidcam_generique.h"
#include "model/aa_module_conversion_threads.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"
#include "model/modulefolder.h"

#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace LECTURE_TLV_SOLIDCAM {

namespace {

namespace G = LECTURE_SOLIDCAM_GENERIQUE;

void Journal(const QString& message) { ModuleGeneral::Message_Statut(message); }

// The number fields of the read in progress and the line being read: the
// tag decoders, called from the state machine, name what they refuse.
ModuleGeneral::NombresFichier* nombresLecture = nullptr;
int ligneLecture = 0;

// The values of a tool's parameter elements, kept until the tool ends.
struct Parametres {
    float d = 0, r = 0, a = 0, td = 0, chl = 0, tl = 0, cl = 0, ad = 0, sd = 0, sl = 0, sa = 0, csl = 0, ssl = 0,
          ohl = 0, conel = 0;
};

// Next states that are not a number.
constexpr int Proprietaire = 100; // back to the element that opened the shared block
constexpr int Decide = 101;       // the action sets the state itself

// Elements that open a block; written as an empty element ("<cc .../>") they
// also close it at once, so that the states stay in step with the file.
const QStringList& Ouvrants()
{
    static const QStringList l = {"comptool",        "shape",           "cuttingconditionslist", "cutpoints",
                                  "profile",         "joints",          "mounting",              "params",
                                  "lenparams",       "millingfeedspin", "turningfeedspin",       "cc",
                                  "gears",           "plugin"};
    return l;
}

class Lecteur;
using Action = void (Lecteur::*)();

struct Transition {
    int etat;
    const char* element;
    Action action;
    int suivant;
};

// How the message of an element that a state does not know is made.
enum class Forme { Nom, PremierMot, Interieur, NomEtLigne };
struct Inconnu {
    int etat;
    const char* message;
    Forme forme;
};

class Lecteur {
public:
    Lecteur(const QString& chemin, const QString& origine, ModuleGeneral::LignesIgnorees& ignorees)
        : lib(Librairie()), origine(origine), dossierFichier(QFileInfo(chemin).absolutePath()), ignorees(ignorees)
    {
    }

    void traiter(const QString& texte, int numeroLigne);

    int resultat = -1; // >= 0: the reading stops with this result
    int numero = 0;
    // Whether the read stands between two elements (before the list, in
    // it or in a folder of it), not inside a tool or a component.
    bool entreEntrees() const { return etat <= 0; }

    // Actions of the table.
    void rien() {}
    void racine();
    void comptool();
    void finDossier();
    void shapeOutil();
    void listeConditions() { nbCC = 0; proprio = 2; }
    void materiau();
    void profilOutil() { proprio = 2; etatProfil = 2; }
    void profilForme() { etatProfil = 4; }
    void joints() { couplage = Coupling(); proprio = etat; }
    void montage();
    void finOutil();
    void shapeComposant();
    void finComposant();
    void params();
    void paramsVides();
    void elementProfil();
    void finProfil();
    void blocListe();
    void cc();
    void blocFraisage();
    void blocTournageCC();
    void arrosageTourelle() { arrosage(jeuTournage, "TurretCoolant"); }
    void arrosageMachine() { arrosage(jeuFraisage, "MachineCoolant"); }
    void avances();
    void broches();
    void finFraisage();
    void finTournage();
    void parametre();
    void finParams() { facteur = 1; }
    void cutpoint();
    void positionMontage();
    void joint();
    void axe();
    void filtre();
    void engrenage();

private:
    Cutter& outil() { return lib.Cutters[lib.NB_Tool]; }
    Holder& composant() { return lib.Holders[lib.NB_Comp]; }
    CutParam& jeuCourant() { return blocTournage ? jeuTournage : jeuFraisage; }
    QString nomAttribut(int i) const { return attributs[i].Nom.toLower(); }
    // Logs every attribute whose name is not in the list.
    void verifier(const QStringList& acceptes, const QString& message) const;
    void arrosage(CutParam& jeu, const char* nomBalise);
    void stocker(CutParam jeu);
    void appliquer(const QString& nomBalise);
    void inconnu();
    QString cheminDossier() const;

    ToolListe& lib;
    QString origine;
    QString dossierFichier;
    ModuleGeneral::LignesIgnorees& ignorees;

    int etat = -2;
    int proprio = 0;
    // A profile goes back to the element that holds it: the shape, or the
    // tool itself.
    int etatProfil = 4;
    // Folder levels of the open comptool elements that are no tool or holder
    // part; an element of unknown type holds an empty (null) level.
    QStringList niveaux;
    double facteur = 1;
    int nbCC = 0;
    CutParam jeuFraisage, jeuTournage;
    bool blocTournage = false;
    QString sens;
    int unitesAvances = 0;
    VBArray<ProfilPoint> points;
    float hautMax = 0, hautMin = 99999;
    Parametres p;
    bool sucette = false;
    float hauteurMontage = 0;
    Coupling couplage;
    bool sautParams = false;
    QString valeurParam;

    // The line being read.
    QString ligne;
    QString balise; // as written
    QString nom;    // lower case
    int nombre = 0;
    QList<NomValeur> attributs;
    bool fermee = false;
};

// The state machine.
const Transition Table[] = {
    {-2, "toolsitemsmanager", &Lecteur::racine, -1},
    {-2, "/toolsitemsmanager", &Lecteur::rien, -2},
    {-1, "components", &Lecteur::rien, 0},
    {-1, "/container", &Lecteur::rien, -1},
    {-1, "/components", &Lecteur::rien, -2},
    {0, "components", &Lecteur::rien, 0},
    {0, "/components", &Lecteur::rien, 0},
    {0, "comptool", &Lecteur::comptool, Decide},
    {0, "/comptool", &Lecteur::finDossier, 0},
    {0, "/toolsitemsmanager", &Lecteur::rien, -2},
    {2, "shape", &Lecteur::shapeOutil, 4},
    {2, "cuttingconditionslist", &Lecteur::listeConditions, 6},
    {2, "material", &Lecteur::materiau, 2},
    {2, "cutpoints", &Lecteur::rien, 14},
    {2, "profile", &Lecteur::profilOutil, 5},
    {2, "joints", &Lecteur::joints, 16},
    {2, "mounting", &Lecteur::montage, 15},
    {2, "/comptool", &Lecteur::finOutil, 0},
    {3, "shape", &Lecteur::shapeComposant, 4},
    {3, "mounting", &Lecteur::montage, 15},
    {3, "joints", &Lecteur::joints, 16},
    {3, "/comptool", &Lecteur::finComposant, 0},
    {4, "profile", &Lecteur::profilForme, 5},
    {4, "masscenter", &Lecteur::rien, 4},
    {4, "box3db", &Lecteur::rien, 4},
    {4, "box3dt", &Lecteur::rien, 4},
    {4, "params", &Lecteur::params, Decide},
    {4, "lenparams", &Lecteur::params, Decide},
    {4, "params/", &Lecteur::paramsVides, 4},
    {4, "lenparams/", &Lecteur::paramsVides, 4},
    {4, "/shape", &Lecteur::rien, Proprietaire},
    {5, "line", &Lecteur::elementProfil, 5},
    {5, "path", &Lecteur::elementProfil, 5},
    {5, "arc", &Lecteur::elementProfil, 5},
    {5, "/profile", &Lecteur::finProfil, Decide},
    {6, "millingfeedspin", &Lecteur::blocListe, 9},
    {6, "turningfeedspin", &Lecteur::blocListe, 9},
    {6, "cc", &Lecteur::cc, 8},
    {6, "/cuttingconditionslist", &Lecteur::rien, 2},
    {8, "millingfeedspin", &Lecteur::blocFraisage, 9},
    {8, "turningfeedspin", &Lecteur::blocTournageCC, 9},
    {8, "turretcoolant", &Lecteur::arrosageTourelle, 8},
    {8, "machinecoolant", &Lecteur::arrosageMachine, 8},
    {8, "/cc", &Lecteur::rien, 6},
    {9, "feeds", &Lecteur::avances, 9},
    {9, "spins", &Lecteur::broches, 9},
    {9, "/millingfeedspin", &Lecteur::finFraisage, 8},
    {9, "/turningfeedspin", &Lecteur::finTournage, 8},
    {10, "/params", &Lecteur::finParams, 4},
    {10, "/lenparams", &Lecteur::finParams, 4},
    {14, "cutpoint", &Lecteur::cutpoint, 14},
    {14, "/cutpoints", &Lecteur::rien, 2},
    {15, "mountingx", &Lecteur::rien, 15},
    {15, "mountingy", &Lecteur::rien, 15},
    {15, "mountingz", &Lecteur::rien, 15},
    {15, "mountingpos/", &Lecteur::rien, 15},
    {15, "mountingangles", &Lecteur::rien, 15},
    {15, "mountingangles/", &Lecteur::rien, 15},
    {15, "mountingpos", &Lecteur::positionMontage, 15},
    {15, "/mounting", &Lecteur::rien, Proprietaire},
    {16, "joint", &Lecteur::joint, 16},
    {16, "axis", &Lecteur::axe, 16},
    {16, "/joint", &Lecteur::rien, 16},
    {16, "gears", &Lecteur::rien, 18},
    {16, "plugin", &Lecteur::rien, 17},
    {16, "filter", &Lecteur::filtre, 16},
    {16, "/joints", &Lecteur::rien, Proprietaire},
    {17, "pluginx", &Lecteur::rien, 17},
    {17, "pluginy", &Lecteur::rien, 17},
    {17, "pluginz", &Lecteur::rien, 17},
    {17, "pluginpos", &Lecteur::rien, 17},
    {17, "pluginpos/", &Lecteur::rien, 17},
    {17, "pluginangles", &Lecteur::rien, 17},
    {17, "pluginangles/", &Lecteur::rien, 17},
    {17, "/plugin", &Lecteur::rien, 16},
    {18, "gear", &Lecteur::engrenage, 18},
    {18, "/gears", &Lecteur::rien, 16},
};

// The parameter elements of a tool (state 10): whether the value is scaled
// by the unit factor, and what it sets.
struct Parametre {
    const char* element;
    bool echelle;
    void (*effet)(Parametres& p, Cutter& c, float v);
};
const Parametre TableParametres[] = {
    {"d", true, [](Parametres& p, Cutter& c, float v) { p.d = v; c.Diameter = v; }},
    {"r", true, [](Parametres& p, Cutter& c, float v) { p.r = v; c.CornerRad = v; }},
    {"ad", true, [](Parametres& p, Cutter& c, float v) { p.ad = v; c.ShankDiam = v; }},
    {"sd", true,
     [](Parametres& p, Cutter& c, float v) {
         p.sd = v;
         if (c.ShankDiam == 0)
             c.ShankDiam = v;
     }},
    {"cl", true, [](Parametres& p, Cutter& c, float v) { p.cl = v; c.CutEdgeLen = v; }},
    {"tl", true, [](Parametres& p, Cutter& c, float v) { p.tl = v; c.TotalLen = v; }},
    {"sl", true, [](Parametres& p, Cutter&, float v) { p.sl = v; }},
    // An angle keeps its value whatever the length unit.
    {"sa", false, [](Parametres& p, Cutter&, float v) { p.sa = v; }},
    {"csl", true, [](Parametres& p, Cutter&, float v) { p.csl = v; }},
    {"ssl", true, [](Parametres& p, Cutter&, float v) { p.ssl = v; }},
    {"td", true, [](Parametres& p, Cutter& c, float v) { p.td = v; c.PointDiam = v; }},
    {"a", false, [](Parametres& p, Cutter& c, float v) { p.a = v; c.PointAng = v; }},
    {"ch.l", true, [](Parametres& p, Cutter& c, float v) { p.chl = v; c.ChamferLen = v; }},
    {"pitch", true, [](Parametres&, Cutter& c, float v) { c.Pitch = v; }},
    {"helicalangle", false, [](Parametres&, Cutter& c, float v) { c.HelixAngle = v; }},
    {"majordiameter", false,
     [](Parametres&, Cutter& c, float v) {
         if (v > 0)
             c.DiamH = v;
     }},
    {"minordiameter", false,
     [](Parametres&, Cutter& c, float v) {
         if (v > 0)
             c.DiamL = v;
     }},
    {"ohl", true, [](Parametres& p, Cutter&, float v) { p.ohl = v; }},
    {"conel", true, [](Parametres& p, Cutter&, float v) { p.conel = v; }},
    {"cylinderpreparation", false, [](Parametres&, Cutter&, float) {}},
    {"drillpreparation", false, [](Parametres&, Cutter&, float) {}},
    {"threadangle", false, [](Parametres&, Cutter&, float) {}},
    {"threaddepth", false, [](Parametres&, Cutter&, float) {}},
    {"threadext", false, [](Parametres&, Cutter&, float) {}},
    {"threadint", false, [](Parametres&, Cutter&, float) {}},
};

// Wordings of the elements a state does not know.
const Inconnu TableInconnus[] = {
    {-2, "Lecture fichier SolidCAM TLV Niveau -2 :", Forme::PremierMot},
    {-1, "Mot clé inconnu lecture fichier SolidCAM TLS  Niveau -1 :", Forme::Interieur},
    {0, "Mot clé inconnu lecture fichier SolidCAM TLS niveau 0 : ", Forme::NomEtLigne},
    {2, "Mot clé inconnu lecture fichier SolidCAM TLV pour outil :", Forme::Nom},
    {3, "Mot clé inconnu lecture fichier SolidCAM TLV pour porte-outil :", Forme::Nom},
    {4, "Mot clé inconnu lecture fichier SolidCAM TLV pour informations shape outil et holder: ", Forme::Nom},
    {5, "Mot clé inconnu lecture fichier SolidCAM TLV pour informations Profiles : ", Forme::Nom},
    {6, "Mot clé inconnu lecture fichier SolidCAM TLV pour CuttingConditionsList : ", Forme::Nom},
    {8, "Mot clé inconnu lecture fichier SolidCAM TLV pour CC : ", Forme::Nom},
    {9, "Mot clé inconnu lecture fichier SolidCAM TLV pour CuttingConditionsList : ", Forme::Nom},
    {10, "Mot clé inconnu lecture fichier SolidCAM TLV pour informations param outil : ", Forme::Nom},
    {14, "Mot clé inconnu lecture fichier SolidCAM TLV pour CutPoints : ", Forme::Nom},
    {15, "Mot clé inconnu lecture fichier SolidCAM TLV pour mounting  :", Forme::Nom},
    {16, "Mot clé inconnu lecture fichier SolidCAM TLV pour joints  :", Forme::Nom},
    {17, "Mot clé inconnu lecture fichier SolidCAM TLV pour PlugIn  :", Forme::Nom},
    {18, "Mot clé inconnu lecture fichier SolidCAM TLV pour informations gears : ", Forme::Nom},
};

const Transition* Trouver_Transition(int etat, const QString& nom)
{
    static const QHash<QString, const Transition*> index = [] {
        QHash<QString, const Transition*> h;
        for (const Transition& t : Table)
            h.insert(QString::number(t.etat) + QLatin1Char(' ') + QLatin1String(t.element), &t);
        return h;
    }();
    return index.value(QString::number(etat) + QLatin1Char(' ') + nom, nullptr);
}

const Parametre* Trouver_Parametre(const QString& nom)
{
    for (const Parametre& p : TableParametres)
        if (nom == QLatin1String(p.element))
            return &p;
    return nullptr;
}

QString Message(const char* texte) { return QString::fromUtf8(texte); }

void Lecteur::traiter(const QString& texte, int numeroLigne)
{
    numero = numeroLigne;
    ligne = texte;
    balise = Commun_XML::Decompose_Balise(ligne, nombre, attributs, fermee);
    nom = balise.toLower();
    if (sautParams) {
        // A holder part's parameters are not read, up to their end.
        if (nom == QLatin1String("/params") || nom == QLatin1String("/lenparams"))
            sautParams = false;
        return;
    }
    if (etat == 10 && nom != QLatin1String("/params") && nom != QLatin1String("/lenparams")) {
        parametre();
        return;
    }
    const Transition* t = Trouver_Transition(etat, nom);
    if (!t && nom.endsWith(QLatin1Char('/'))) {
        // "<cc/>": the element without attributes, opened and closed.
        const QString sansBarre = nom.chopped(1);
        if (Trouver_Transition(etat, sansBarre)) {
            nom = sansBarre;
            fermee = true;
            t = Trouver_Transition(etat, nom);
        }
    }
    if (!t) {
        inconnu();
        return;
    }
    appliquer(nom);
    if (fermee && resultat < 0 && !sautParams && Ouvrants().contains(nom)) {
        const QString fin = QLatin1Char('/') + nom;
        if (Trouver_Transition(etat, fin)) {
            nombre = 0;
            attributs = QList<NomValeur>(1);
            fermee = false;
            appliquer(fin);
        }
    }
}

void Lecteur::appliquer(const QString& element)
{
    const Transition* t = Trouver_Transition(etat, element);
    if (!t)
        return;
    (this->*(t->action))();
    if (t->suivant == Proprietaire)
        etat = proprio;
    else if (t->suivant != Decide)
        etat = t->suivant;
}

void Lecteur::inconnu()
{
    for (const Inconnu& i : TableInconnus) {
        if (i.etat != etat)
            continue;
        QString suite;
        switch (i.forme) {
        case Forme::Nom:
            suite = balise;
            break;
        case Forme::PremierMot: {
            QString a;
            suite = Commun_XML::Lire_Balise_Texte_Attributs(ligne, a);
            break;
        }
        case Forme::Interieur:
            suite = Commun_XML::Texte_Interieur(ligne);
            break;
        case Forme::NomEtLigne:
            suite = balise + ligne;
            break;
        }
        Journal(Message(i.message) + suite);
        return;
    }
}

void Lecteur::verifier(const QStringList& acceptes, const QString& message) const
{
    for (int i = 1; i <= nombre; ++i)
        if (!acceptes.contains(nomAttribut(i)))
            Journal(message + attributs[i].Nom);
}

QString Lecteur::cheminDossier() const
{
    QStringList l;
    for (const QString& n : niveaux)
        if (!n.isNull())
            l << n;
    return l.join(QLatin1Char('/'));
}

void Lecteur::racine()
{
    for (int i = 1; i <= nombre; ++i)
        if (nomAttribut(i) == QLatin1String("istoolkit") && Nombre_Champ(attributs[i].Valeur, attributs[i].Nom) != 1)
            resultat = 2;
}

void Lecteur::comptool()
{
    points.clear();
    hautMax = 0;
    hautMin = 99999;
    QString type, nomType;
    for (int i = 1; i <= nombre; ++i) {
        if (nomAttribut(i) == QLatin1String("type")) {
            type = attributs[i].Valeur;
            nomType = attributs[i].Nom;
            break;
        }
    }
    const double v = Nombre_Champ(type, nomType);
    if (v == 6) {
        QString nomDossier;
        for (int i = 1; i <= nombre; ++i)
            if (nomAttribut(i) == QLatin1String("name"))
                nomDossier = attributs[i].Valeur;
        niveaux << (nomDossier.isNull() ? QStringLiteral("") : nomDossier);
        ModuleFolder::Ajouter_Folder(cheminDossier());
        etat = 0;
    } else if (v == 1) {
        Cutter c = Decode_Tool_SolidCam(ligne);
        c.TypeTool = AA_Module_Conversion::Calcul_TypeTool_Etendu(c.NumType);
        c.AssemblyOnly = 0;
        c.OrigineFolder = cheminDossier();
        c.OriginalFile = origine;
        sucette = c.NumType == 1 && c.SubType == 1;
        lib.addListedCutter(c);
        etat = 2;
    } else if (v == 2) {
        Holder h = Decode_Comp_SolidCam(ligne);
        h.AssemblyOnly = 0;
        h.OrigineFolder = cheminDossier();
        h.OriginalFile = origine;
        lib.addListedHolder(h);
        etat = 3;
    } else {
        Journal(QStringLiteral("Type inconnu Lecture fichier SolidCAM TLV pour comptool :") + type);
        // Its end closes no folder level.
        niveaux << QString();
        etat = 0;
    }
}

void Lecteur::finDossier()
{
    if (!niveaux.isEmpty())
        niveaux.removeLast();
    facteur = 1;
}

void Lecteur::shapeOutil()
{
    Decode_shape_Tool_SolidCam(ligne, outil(), dossierFichier);
    proprio = 2;
}

void Lecteur::shapeComposant()
{
    Decode_shape_comp_SolidCam(ligne, composant(), dossierFichier);
    proprio = 3;
}

void Lecteur::materiau()
{
    verifier({"ver", "material", "percentmaterial", "checkpercent"},
             QStringLiteral("Mot clé inconnu lecture fichier SolidCAM TLV pour material :"));
}

void Lecteur::montage()
{
    hauteurMontage = 0;
    proprio = etat;
    static const QStringList genres = {"connecttojoint", "adaptator", "collet", "shrinkfit", "shank"};
    const QString premier = nombre >= 1 ? nomAttribut(1) : QString();
    if (!genres.contains(premier))
        Journal((etat == 2 ? QStringLiteral("Mot clé inconnu lecture fichier SolidCAM TLV pour param Mounting Tool :")
                           : QStringLiteral("Mot clé inconnu lecture fichier SolidCAM TLV pour param Mounting comp :")) +
                (nombre >= 1 ? attributs[1].Nom : QString()));
}

void Lecteur::params()
{
    if (proprio == 2) {
        etat = 10;
        return;
    }
    Journal(QStringLiteral("Erreur Param pour composant SolidCAM TLV : ") + composant().Ident);
    sautParams = !fermee;
    etat = 4;
}

void Lecteur::paramsVides()
{
    if (proprio == 2)
        Journal(QStringLiteral("Erreur Param pour outil SolidCAM TLV : ") + QString::number(proprio));
}

void Lecteur::elementProfil()
{
    const int avant = points.count();
    if (nom == QLatin1String("line")) {
        if (nombre == 2) {
            points.append(Lire_Point_Ligne(ligne));
        } else if (nombre == 4) {
            ProfilPoint a, b;
            Lire_Segment_Ligne(ligne, a, b);
            points.append(a);
            points.append(b);
        }
    } else {
        ProfilPoint a, c, b;
        float rayon = 0;
        if (nom == QLatin1String("arc")) {
            Lire_Arc_Centre(ligne, a, c, b, rayon);
        } else if (!Lire_Arc_Path(ligne, a, c, b, rayon)) {
            ignorees.noter(numero, QStringLiteral("Elément path SolidCAM TLV qui n'est pas un arc, ignoré : ") + ligne);
            return;
        }
        points.append(a);
        points.append(c);
        points.append(b);
    }
    if (points.count() > avant) {
        const float y = points.last().Y;
        hautMax = std::max(hautMax, y);
        hautMin = std::min(hautMin, y);
    }
}

void Lecteur::finProfil()
{
    etat = etatProfil;
    if (proprio == 2) {
        Decoupe_Profil_Outil(outil(), points, true);
        return;
    }
    Holder& h = composant();
    h.Profil = points;
    h.NbProfil = points.count();
    // Without a point there is no height to measure.
    if (points.count() > 0)
        h.TotalLen = hautMax - hautMin;
}

void Lecteur::blocListe()
{
    blocTournage = nom == QLatin1String("turningfeedspin");
    verifier({"ver", "inchmode", "risklevel"},
             blocTournage
                 ? QStringLiteral("Mot clé inconnu lecture fichier SolidCAM TLV pour cut param Turning spin/feed : ")
                 : QStringLiteral("Mot clé inconnu lecture fichier SolidCAM TLV pour cut param Milling spin/feed : "));
}

void Lecteur::cc()
{
    ++nbCC;
    jeuFraisage = CutParam();
    jeuTournage = CutParam();
    jeuFraisage.TypeOfUse = -1;
    for (int i = 1; i <= nombre; ++i) {
        const QString n = nomAttribut(i);
        const QString& v = attributs[i].Valeur;
        if (n == QLatin1String("ver") || n == QLatin1String("id") || n == QLatin1String("precision")) {
        } else if (n == QLatin1String("inchmode")) {
            facteur = Nombre_Champ(v, attributs[i].Nom) == 1 ? 25.4 : 1;
        } else if (n == QLatin1String("operationtype")) {
            jeuFraisage.TypeOfUse = jeuTournage.TypeOfUse = vb::CInt(Nombre_Champ(v, attributs[i].Nom));
        } else if (n == QLatin1String("name")) {
            jeuFraisage.WorkGroup = jeuTournage.WorkGroup = G::Decode_Entites(v);
        } else if (n == QLatin1String("workmaterial")) {
            jeuFraisage.WorkMat = jeuTournage.WorkMat = G::Decode_Entites(v);
        } else if (n == QLatin1String("comment")) {
            jeuFraisage.Comment = jeuTournage.Comment = G::Decode_Entites(v);
        } else {
            Journal(QStringLiteral("Mot clé inconnu lecture fichier SolidCAM TLV pour cut param spin/feed : ") +
                    attributs[i].Nom);
        }
    }
}

void Lecteur::blocFraisage()
{
    blocTournage = false;
    for (int i = 1; i <= nombre; ++i) {
        const QString n = nomAttribut(i);
        if (n == QLatin1String("inchmode"))
            facteur = Nombre_Champ(attributs[i].Valeur, attributs[i].Nom) == 1 ? 25.4 : 1;
        else if (n != QLatin1String("ver") && n != QLatin1String("risklevel"))
            Journal(QStringLiteral("Mot clé inconnu lecture fichier SolidCAM TLV pour MillingFeedSpin : ") +
                    attributs[i].Nom);
    }
}

void Lecteur::blocTournageCC()
{
    blocTournage = true;
    verifier({"ver", "inchmode", "risklevel"},
             QStringLiteral("Mot clé inconnu lecture fichier SolidCAM TLV pour TurningFeedSpin : "));
}

void Lecteur::arrosage(CutParam& jeu, const char* nomBalise)
{
    const QString n = QLatin1String(nomBalise);
    if (!fermee) {
        Journal(n + QStringLiteral(" SolidCAM TLV  sans  TagSlash : ") + ligne);
        return;
    }
    for (int i = 1; i <= nombre; ++i) {
        const QString a = nomAttribut(i);
        const QString& v = attributs[i].Valeur;
        if (a == QLatin1String("minquantlubrval")) {
            if (Nombre_Champ(v, attributs[i].Nom) == 1)
                jeu.Lub = 6;
        } else if (a == QLatin1String("flood")) {
            if (Nombre_Champ(v, attributs[i].Nom) == 1)
                jeu.Lub = 8;
        } else if (a != QLatin1String("ver") && a != QLatin1String("device") && a != QLatin1String("throughtool")) {
            Journal(QStringLiteral("Mot clé inconnu lecture fichier SolidCAM TLV pour ") + n + QStringLiteral(" : ") +
                    attributs[i].Nom);
        }
    }
}

void Lecteur::avances()
{
    CutParam& jeu = jeuCourant();
    for (int i = 1; i <= nombre; ++i) {
        const QString n = nomAttribut(i);
        const QString& v = attributs[i].Valeur;
        if (n == QLatin1String("ver") || n == QLatin1String("zonlypenetration") || n == QLatin1String("checkfinish")) {
        } else if (n == QLatin1String("inchmode")) {
            facteur = Nombre_Champ(v, attributs[i].Nom) == 1 ? 25.4 : 1;
        } else if (n == QLatin1String("units")) {
            unitesAvances = vb::CInt(v);
        } else if (n == QLatin1String("normal") || n == QLatin1String("finish")) {
            jeu.F1 = vb::CLng(Nombre_Champ(v, attributs[i].Nom) * facteur);
        } else if (n == QLatin1String("z")) {
            jeu.F2 = vb::CLng(Nombre_Champ(v, attributs[i].Nom) * facteur);
        } else if (n == QLatin1String("link")) {
            jeu.Pc_Rapide = float(Nombre_Champ(v, attributs[i].Nom) / 100);
        } else if (n == QLatin1String("leadin")) {
            jeu.Pc_F2 = float(Nombre_Champ(v, attributs[i].Nom) / 100);
        } else if (n == QLatin1String("leadout")) {
            jeu.Pc_F7 = float(Nombre_Champ(v, attributs[i].Nom) / 100);
        } else {
            Journal(QStringLiteral("Mot clé inconnu lecture fichier SolidCAM TLV pour cut param Feeds : ") +
                    attributs[i].Nom);
        }
    }
}

void Lecteur::broches()
{
    CutParam& jeu = jeuCourant();
    static const QStringList acceptes = {"ver", "units", "finish", "normal", "limit", "checkfinish"};
    for (int i = 1; i <= nombre; ++i) {
        const QString n = nomAttribut(i);
        const QString& v = attributs[i].Valeur;
        if (acceptes.contains(n)) {
        } else if (n == QLatin1String("inchmode")) {
            facteur = Nombre_Champ(v, attributs[i].Nom) == 1 ? 25.4 : 1;
        } else if (n == QLatin1String("rate")) {
            // A spindle speed does not depend on the length unit.
            jeu.S = vb::CLng(Nombre_Champ(v, attributs[i].Nom));
        } else if (n == QLatin1String("dir")) {
            sens = Nombre_Champ(v, attributs[i].Nom) != 0 ? QStringLiteral("L") : QStringLiteral("R");
        } else {
            Journal(QStringLiteral("Mot clé inconnu lecture fichier SolidCAM TLV pour cut param Feeds : ") +
                    attributs[i].Nom);
        }
    }
}

void Lecteur::stocker(CutParam jeu)
{
    const int k = nbCC;
    // Sets are numbered by their cc element; one outside any cc has no slot.
    if (k < 1)
        return;
    Cutter& c = outil();
    G::Completer_Parametres_Coupe(jeu, c.Diameter, c.EdgeNr);
    c.Param.resize(k);
    c.Param[k] = jeu;
    c.NbCutPara = k;
}

void Lecteur::finFraisage()
{
    Cutter& c = outil();
    c.RotDir = sens;
    sens.clear();
    if (c.TypeTool < 2)
        stocker(jeuFraisage);
    blocTournage = false;
}

void Lecteur::finTournage()
{
    Cutter& c = outil();
    if (c.TypeTool > 1) {
        if (!sens.isEmpty())
            c.RotDir = sens;
        stocker(jeuTournage);
    }
    sens.clear();
    blocTournage = false;
}

void Lecteur::parametre()
{
    if (nombre >= 2) {
        if (nomAttribut(2) == QLatin1String("val"))
            valeurParam = attributs[2].Valeur;
        if (nomAttribut(1) == QLatin1String("units"))
            facteur = vb::CDbl(attributs[1].Valeur) != 0 ? 25.4 : 1;
    }
    const Parametre* par = Trouver_Parametre(nom);
    if (!par) {
        Journal(QStringLiteral("Mot clé inconnu lecture fichier SolidCAM TLV pour informations param outil : ") +
                balise);
        return;
    }
    double v = Nombre_Champ(valeurParam, balise) * (par->echelle ? facteur : 1.0);
    // A length in inches that no Single holds in millimetres is named as such.
    if (!std::isfinite(float(v)))
        v = Nombre_Champ(QString::number(v), balise);
    Cutter& c = outil();
    par->effet(p, c, float(v));
    if (nom == QLatin1String("cl") && points.count() > 0)
        Decoupe_Profil_Outil(c, points, false);
}

void Lecteur::cutpoint()
{
    static const QStringList acceptes = {
        "ver",          "inchmode",         "units",           "name",           "id",
        "operationtype", "radindx",         "description",     "hyperlink",      "color",
        "forcut",       "linktodiamcutter", "lockh",           "cuttingcondition", "offsetnum",
        "offsetindex",  "radius",           "originnum",       "autooriginnum",  "measureorien",
        "flip",         "dtaxisval",        "nosepointx",      "nosepointy",     "nosepointz",
        "checktoolbreakage", "checktoollength", "checktoolradius", "radiustolerance", "usedinhr",
        "usedinpart",   "lengthtolerance",  "vx",              "vy",             "vz"};
    verifier(acceptes, QStringLiteral("Mot clé inconnu lecture fichier SolidCAM TLV pour cutpoint : "));
}

void Lecteur::positionMontage()
{
    for (int i = 1; i <= nombre; ++i) {
        if (nomAttribut(i) != QLatin1String("z"))
            continue;
        const float v = float(Nombre_Champ(attributs[i].Valeur, attributs[i].Nom));
        if (proprio == 2) {
            Cutter& c = outil();
            hauteurMontage = v;
            if (v > 0)
                c.Length = v;
            else if (c.TotalLen > 0)
                c.Length = c.TotalLen - v;
        } else {
            Holder& h = composant();
            if (hauteurMontage > 0) {
                h.Length = hauteurMontage;
            } else {
                hauteurMontage = v;
                if (h.TotalLen > 0)
                    h.Length = h.TotalLen - v;
            }
        }
    }
}

void Lecteur::joint()
{
    static const QStringList acceptes = {"ver", "inchmode", "id", "forpartmounting", "duname", "ratiol", "ratior"};
    for (int i = 1; i <= nombre; ++i) {
        const QString n = nomAttribut(i);
        const QString& v = attributs[i].Valeur;
        if (acceptes.contains(n)) {
        } else if (n == QLatin1String("name")) {
            couplage.Name = v;
        } else if (n == QLatin1String("driveunittype")) {
            const bool outilProprio = proprio == 2;
            if (v == QLatin1String("0") || v == QLatin1String("3"))
                couplage.Type = QStringLiteral("COMBI");
            else if (v == QLatin1String("1") || v == QLatin1String("2"))
                couplage.Type = outilProprio ? QStringLiteral("COMBI") : QStringLiteral("FORM");
            else
                Journal(QStringLiteral("DriveUnitType lecture fichier SolidCAM TLV : ") + v);
        } else {
            Journal(QStringLiteral("Mot clé inconnu lecture fichier SolidCAM TLV pour cut param joint : ") +
                    attributs[i].Nom);
        }
    }
}

void Lecteur::axe()
{
    static const QStringList acceptes = {
        "ver", "inchmode", "name", "id", "type", "vecx", "vecy", "vecz", "homeref", "minlim", "maxlim",
        "interpolationstep", "rapid", "minspeed", "maxspeed", "rapidrotationunits", "minfeedrotationunits",
        "maxfeedrotationunits", "acceleration", "deceleration", "maxvelocityfordirchange"};
    verifier(acceptes, QStringLiteral("Mot clé inconnu lecture fichier SolidCAM TLV pour cut param joint axis : "));
}

void Lecteur::filtre()
{
    verifier({"ver"}, QStringLiteral("Mot clé inconnu lecture fichier SolidCAM TLV pour param filter : "));
}

void Lecteur::engrenage()
{
    if (fermee)
        verifier({"ver", "minspin", "maxspin", "power"},
                 QStringLiteral("Mot clé inconnu lecture fichier SolidCAM TLV pour gear : "));
}

void Lecteur::finOutil()
{
    Cutter& c = outil();
    // The body from the shank parameters when the file draws none.
    if (p.sa > 0 || p.sd != p.ad) {
        if (c.NbProfil == 0) {
            float offset = 0;
            if (sucette && p.d > 0) {
                // The neck of a lollipop cutter starts where the cutting
                // length leaves the ball; above the ball it has no width.
                const double rapport = std::clamp((double(p.cl) - p.d / 2.0) / (p.d / 2.0), -1.0, 1.0);
                p.sd = float(p.d * std::cos(Fonction::Arc_Sinus(rapport)));
                offset = p.cl - p.d;
            }
            Profil_Corps_Parametres(c, p.sa, p.d, p.sd, p.ad, p.cl, p.csl, p.ssl, p.sl, p.tl, offset);
        }
        if (p.ad > p.sd && p.tl > p.sl)
            c.TaperedShank = 1;
    }
    if (c.ShankDiam == 0)
        c.ShankDiam = c.Diameter;
    if (c.Length == 0 && c.TotalLen > 0)
        c.Length = c.TotalLen;
    if (c.Length == 0 && c.CutEdgeLen > 0)
        c.Length = c.CutEdgeLen;
    if (c.Diameter == 0 && c.ShankDiam > 0)
        c.Diameter = c.ShankDiam;
    if (c.TotalLen == 0)
        c.TotalLen = c.Length;
    if (c.SettingLen == 0)
        c.SettingLen = c.Length;

    const auto angleDouble = [this] { return p.a == 90 ? 0.0f : 2 * p.a; };
    switch (c.NumType) {
    case 1:
        c.CutRef[2] = p.d / 2;
        if (c.SubType == 1)
            c.CornerRad = c.UpperRad = p.d / 2;
        break;
    case 3:
        c.CutRef[2] = p.r;
        break;
    case 5:
        c.DrillDiam = p.td;
        c.ChamferAng = p.sa;
        break;
    case 8:
    case 21:
        c.PointAng = 2 * p.a;
        break;
    case 9:
        if (c.ThreadType.isEmpty()) {
            float percage = 0, angle = 0;
            c.ThreadType = AA_Module_Conversion::Designation_Filetage(c.Diameter, c.Pitch, percage, angle);
        }
        break;
    case 11:
        if (c.DiamH == 0)
            c.DiamH = 1.2f * c.Diameter;
        if (c.DiamL == 0)
            c.DiamL = 1.05f * c.ShankDiam;
        break;
    case 22:
        if (p.td >= p.d)
            c.PointDiam = 0;
        c.PointAng = angleDouble();
        c.CutRef[2] = p.r;
        break;
    case 23:
        c.PointAng = angleDouble();
        c.CutRef[2] = p.r;
        break;
    case 26:
        if (p.a == 90)
            c.PointAng = 0;
        c.CutRef[2] = p.r;
        break;
    default:
        break;
    }

    // How deep the cutter reaches is its shoulder length; the length out of
    // the holder only stands in when the file gives none.
    if (c.UseableLen == 0 && p.sl > 0)
        c.UseableLen = p.sl;
    if (c.UseableLen == 0)
        c.UseableLen = c.Length;
    if (c.PlungeAng == 0)
        c.PlungeAng = 90;
    if (c.EdgeNr == 0)
        c.EdgeNr = 1;
    c.TypeTool = AA_Module_Conversion::Calcul_TypeTool(c.NumType);

    lib.Sel_Tool = lib.NB_Tool;
    lib.Sel_Comp = 0;
    lib.Sel_Assm = 0;
    facteur = 1;
    p = Parametres();
}

void Lecteur::finComposant()
{
    Holder& h = composant();
    if (h.NumTyp == 0) {
        h.NumTyp = 1;
        h.Type = AA_Module_Conversion::Nom_Type_Composant(1);
    }
    if (h.Length == 0 && hautMax > 0)
        h.Length = hautMax;
    if (h.Length == hautMax - hautMin && h.Length > 0 && h.NumTyp == 6) {
        h.NumTyp = 3;
        h.Type = AA_Module_Conversion::Nom_Type_Composant(3);
    }
    if (h.NbProfil > 2 && h.Profil.count() >= h.NbProfil) {
        const float bas = 2 * h.Profil[2].X;
        h.CpDn.Type = QStringLiteral("CLAMP");
        h.CpDn.Diam = bas;
        h.CpDn.MaxDiam = bas;
        h.CpDn.Name = QStringLiteral("D0_") + vb::CStr(Fonction::Arrondi_Decimales(bas, 0));
        const float haut = 2 * h.Profil[h.NbProfil - 1].X;
        const QString V = vb::CStr(Fonction::Arrondi_Decimales(haut, 0));
        if (h.NumTyp == 1) {
            h.CpUp.Type = QStringLiteral("FORM");
            h.CpUp.Diam = haut;
            h.CpUp.Name = QStringLiteral("SC D") + V;
        } else if (h.NumTyp == 3) {
            h.CpUp.Type = QStringLiteral("COMBI");
            h.CpUp.Diam = haut;
            h.CpUp.Name = QStringLiteral("Ø") + V;
        }
    }
    lib.Sel_Comp = lib.NB_Comp;
    lib.Sel_Tool = 0;
    lib.Sel_Assm = 0;
    facteur = 1;
}

QString Ligne_Propre(const QByteArray& brute)
{
    QString l = Commun_XML::UTF8_Vers_Unicode(brute);
    AA_Module_Conversion::Nettoie_Ligne(l, 0);
    return l;
}

bool Ligne_Ignoree(const QString& l) { return l.isEmpty() || l.indexOf(QLatin1Char('!')) == 1; }

// Whether the first root element accepts the file as a tool library (an
// istoolkit attribute of 1, or none); looked at before the library changes.
bool Bibliotheque_Acceptee(const QByteArray& texte)
{
    textlines::LineReader lignes(texte);
    QByteArray brute;
    lignes.next(brute);
    while (lignes.next(brute)) {
        const QString l = Ligne_Propre(brute);
        if (Ligne_Ignoree(l))
            continue;
        int nombre = 0;
        QList<NomValeur> attributs;
        bool fermee = false;
        if (Commun_XML::Decompose_Balise(l, nombre, attributs, fermee).toLower() != QLatin1String("toolsitemsmanager"))
            continue;
        for (int i = 1; i <= nombre; ++i)
            if (attributs[i].Nom.toLower() == QLatin1String("istoolkit") && vb::Val(attributs[i].Valeur) != 1)
                return false;
        return true;
    }
    return true;
}

void Completer_Jeux_Librairie()
{
    ToolListe& lib = Librairie();
    const Cutter vide;
    for (int a = 1; a <= lib.Tools.count(); ++a) {
        Tool& t = lib.Tools[a];
        const Cutter& c = lib.Cutters.valid(t.CutterIndex) ? lib.Cutters[t.CutterIndex] : vide;
        for (int j = 1; j <= t.Param.count(); ++j)
            Gestion_Conditions_usinage::Calcul_Conditions_Coupe(c, t.Param[j], -1, -1);
    }
    for (int i = 1; i <= lib.Cutters.count(); ++i) {
        Cutter& c = lib.Cutters[i];
        for (int j = 1; j <= c.Param.count(); ++j)
            Gestion_Conditions_usinage::Calcul_Conditions_Coupe(c, c.Param[j], -1, -1);
    }
}

} // namespace

int Code_Type_Outil_TLV(const QString& texte)
{
    static const QHash<QString, int> table = [] {
        QHash<QString, int> h = {{"0", 7},  {"1", 2},   {"2", 23},   {"7", 27},   {"8", 1},   {"9", 8},
                                 {"10", 12}, {"12", 9},  {"13", 4},   {"15", 1},   {"16", 10}, {"17", 11},
                                 {"20", 22}, {"21", 6},  {"-3", 3},   {"-5", 5},   {"-13", 13}, {"-15", 15},
                                 {"-16", 15}, {"-37", 37}, {"-38", 38}};
        for (int n : {17, 18, 19, 20, 21, 24, 25, 26, 28, 29, 30, 31, 32, 33, 34, 35})
            h.insert(QString::number(-n), n);
        return h;
    }();
    const auto it = table.constFind(texte);
    if (it != table.constEnd())
        return it.value();
    Journal(QStringLiteral("Type Tool inconnu fichier SolidCAM TLV  : ") + texte);
    return -1;
}

int Code_Type_Holder_TLV(const QString& texte)
{
    if (texte == QLatin1String("1") || texte == QLatin1String("2") || texte == QLatin1String("3") ||
        texte == QLatin1String("4"))
        return texte.toInt();
    Journal(QStringLiteral("Type Holder inconnu fichier SolidCAM TLV  : ") + texte);
    return 1;
}

namespace {

// The attributes of a tag, each handed to lu (its name in lower case, its
// value) unless it is one of sansEffet; one that lu does not know is told
// with the decoder's name.
template <class F>
void Lire_Attributs(const QString& ligne, const QStringList& sansEffet, const char* decodeur, F&& lu)
{
    int nombre = 0;
    QList<NomValeur> attributs;
    bool fermee = false;
    Commun_XML::Decompose_Balise(ligne, nombre, attributs, fermee);
    for (int i = 1; i <= nombre; ++i) {
        const QString n = attributs[i].Nom.toLower();
        if (!sansEffet.contains(n) && !lu(n, attributs[i].Valeur))
            Journal(QStringLiteral("Mot clé inconnu ") + QLatin1String(decodeur) + QStringLiteral(" SolidCAM : ") +
                    attributs[i].Nom);
    }
}

} // namespace

Cutter Decode_Tool_SolidCam(const QString& ligne)
{
    static const QStringList sansEffet = {"ver", "extrid", "quantity", "hascoolanthole", "catalognum", "hyperlink",
                                          "ismilling"};
    Cutter c;
    Lire_Attributs(ligne, sansEffet, "Decode_Tool_SolidCam", [&c](const QString& n, const QString& v) {
        if (n == QLatin1String("id")) {
            c.IDN = v;
        } else if (n == QLatin1String("name")) {
            c.Ident = v;
        } else if (n == QLatin1String("description")) {
            c.Remark = v;
        } else if (n == QLatin1String("mass")) {
            c.Weight = float(Nombre_Champ(v, n));
        } else if (n == QLatin1String("type")) {
            if (Nombre_Champ(v, n) != 1)
                Journal(QStringLiteral("Erreur Type Comp non valide pour Decode_Tool_SolidCam SolidCAM : ") + c.Ident +
                        QStringLiteral(" | ") + v);
        } else if (n == QLatin1String("shapetype")) {
            const double s = Nombre_Champ(v, n);
            if (s != 0 && s != 1 && s != 2)
                Journal(QStringLiteral("ShapeType inconnue Decode_Tool_SolidCam SolidCAM : ") + c.Ident +
                        QStringLiteral(" | ") + v);
        } else if (n == QLatin1String("tooltype")) {
            // Written back as a number, so that "15.0" and "15" agree.
            const double t = Nombre_Champ(v, n);
            c.NumType = Code_Type_Outil_TLV(vb::CStr(t));
            c.Type = AA_Module_Conversion::Nom_Type_Outil(c.NumType);
            if (t == 8)
                c.SubType = 1;
        } else if (n == QLatin1String("insertonly")) {
            c.EdgeType = Nombre_Champ(v, n) == -1 ? 0 : 1;
        } else {
            return false;
        }
        return true;
    });
    return c;
}

Holder Decode_Comp_SolidCam(const QString& ligne)
{
    static const QStringList sansEffet = {"ver", "quantity", "basegeometry", "ismilling", "hascoolanthole",
                                          "insertonly"};
    Holder h;
    const auto classe = [&h](int n) {
        h.NumTyp = n;
        h.Type = AA_Module_Conversion::Nom_Type_Composant(n);
    };
    Lire_Attributs(ligne, sansEffet, "Decode_Comp_SolidCam", [&h, &classe](const QString& n, const QString& v) {
        if (n == QLatin1String("id")) {
            h.IDN = v;
        } else if (n == QLatin1String("extrid")) {
            h.UID = v;
        } else if (n == QLatin1String("name")) {
            h.Ident = v;
        } else if (n == QLatin1String("description")) {
            h.Remark = v;
        } else if (n == QLatin1String("type")) {
            if (Nombre_Champ(v, n) == 2)
                classe(1);
            else
                Journal(QStringLiteral("Erreur Type Comp non valide pour Decode_Comp_SolidCam SolidCAM : ") + h.Ident +
                        QStringLiteral(" | ") + v);
        } else if (n == QLatin1String("shapetype")) {
            if (Nombre_Champ(v, n) == 3)
                classe(4);
        } else if (n == QLatin1String("reltoadaptor")) {
            classe(Nombre_Champ(v, n) == 2 ? 6 : 1);
        } else if (n == QLatin1String("color")) {
            h.Color = vb::CLng(Nombre_Champ(v, n));
        } else if (n == QLatin1String("catalognum")) {
            h.REF_Fabricant = v;
        } else if (n == QLatin1String("tooltype")) {
            classe(Code_Type_Holder_TLV(vb::CStr(Nombre_Champ(v, n))));
        } else {
            return false;
        }
        return true;
    });
    return h;
}

int Lecture_SolidCAM_TLS(const QString&) { return 5; }

double Nombre_Champ(const QString& texte, const QString& champ)
{
    if (nombresLecture)
        return nombresLecture->simple(texte, ligneLecture, champ);
    const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Simple(texte);
    return lu.ok() ? lu.valeur : 0;
}

namespace {
// Where the file's last end tag of its list starts, when that tag is whole
// ("</ToolsItemsManager>", blanks allowed before its ">"); -1 otherwise.
qsizetype finBibliotheque(const QByteArray& octets)
{
    static constexpr QByteArrayView fin("</ToolsItemsManager");
    const qsizetype debut = octets.lastIndexOf(fin);
    if (debut < 0)
        return -1;
    for (qsizetype i = debut + fin.size(); i < octets.size(); ++i) {
        const char c = octets[i];
        if (c == '>')
            return debut;
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return -1;
    }
    return -1;
}
} // namespace

int Lecture_SolidCAM_TLV(const QString& chemin, bool nouvelle, const QString& origine)
{
    QByteArray octets;
    if (chemin.isEmpty() || !textlines::isRegularFile(chemin) || !textlines::readFile(chemin, octets))
        return 1;
    // One tag per line, in memory: the user's file is left as it is.
    const QByteArray texte = G::Formatage_Balises_XML(octets);
    textlines::LineReader lignes(texte);
    QByteArray brute;
    lignes.next(brute);
    if (!Commun_XML::UTF8_Vers_Unicode(brute).contains(QLatin1String("xml version=\"1.0\"")))
        return -1;
    if (!Bibliotheque_Acceptee(texte))
        return 2;
    // A file cut inside its list never replaces the library: it is told,
    // and nothing of it is taken in place of what the library holds.
    // A file whose list ends whole is looked at only after that end (an
    // element opened there and cut); one without it is looked at whole.
    const qsizetype finListe = finBibliotheque(octets);
    bool racineFermee = finListe >= 0;
    const int coupe = racineFermee ? LECTURE_XML::Ligne_Coupee(octets, nullptr, finListe)
                                   : LECTURE_XML::Ligne_Coupee(octets, &racineFermee);
    if (nouvelle) {
        if (coupe && !racineFermee) {
            CompteRendu::Couper(chemin, coupe);
            return 0;
        }
        AA_Module_Conversion::Vider_Librairie();
        Librairie().Ident = Fonction::Decompose_Chemin(chemin, 2);
    }
    ModuleGeneral::LignesIgnorees ignorees;
    ModuleGeneral::NombresFichier nombres(ignorees, chemin);
    // The decoders name their refused values through the read's own count.
    struct Portee {
        explicit Portee(ModuleGeneral::NombresFichier& n) { nombresLecture = &n; }
        ~Portee() { nombresLecture = nullptr; }
    } portee(nombres);
    Lecteur l(chemin, origine, ignorees);
    bool faute = false;
    // The library when the last whole element ended: what a cut file keeps.
    model::ComptesLibrairie entiers = model::Noter_Comptes();
    try {
        while (lignes.next(brute)) {
            const QString ligne = Ligne_Propre(brute);
            if (Ligne_Ignoree(ligne))
                continue;
            ligneLecture = lignes.lineNumber();
            l.traiter(ligne, lignes.lineNumber());
            if (l.resultat >= 0)
                break;
            if (l.entreEntrees())
                entiers = model::Noter_Comptes();
        }
        // A file that stops before its elements close keeps its whole
        // elements only; the caller says it is cut.
        if (coupe && l.resultat < 0)
            CompteRendu::Couper(chemin, coupe, entiers);
    } catch (const std::bad_alloc&) {
        // Out of memory: whoever started the read tells it and puts the library back.
        throw;
    } catch (const std::exception& ex) {
        // What was read stays; the rest of the file is not read.
        const auto* erreur = dynamic_cast<const vb::RuntimeError*>(&ex);
        ignorees.noter(l.numero, QStringLiteral("Erreur lecture fichier SolidCAM TLV ") + chemin +
                                     QStringLiteral(" ligne ") + QString::number(l.numero) + QStringLiteral(" : ") +
                                     (erreur ? erreur->description() : QString::fromLocal8Bit(ex.what())) +
                                     QStringLiteral(", lecture arrêtée"));
        faute = true;
    }
    if (l.resultat >= 0) {
        ignorees.conclure(chemin, nombres.refus());
        return l.resultat;
    }
    Completer_Jeux_Librairie();
    const int resultat = faute ? 4 : 0;
    // A fault is also told by the caller's message of the result.
    ignorees.conclure(chemin, nombres.refus(), resultat == 0);
    return resultat;
}

} // namespace LECTURE_TLV_SOLIDCAM

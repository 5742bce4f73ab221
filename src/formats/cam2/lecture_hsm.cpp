#include "formats/cam2/lecture_hsm.h"

#include "core/commun_xml.h"
#include "core/fonction_texte.h"
#include "core/lecture_xml.h"
#include "core/modulegeneral.h"
#include "core/nomvaleur.h"
#include "core/ressource.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "cutting/gestion_conditions_usinage.h"
#include "formats/cam2/conversion_pouce.h"
#include "formats/cam2/lecture_fusion360_vocabulaire.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"

#include <QFileInfo>
#include <cmath>
#include <vector>

namespace LECTURE_HSM {

namespace {

// Why nothing was read: a library without a "tool" element.
constexpr int TexteSansOutil = 21623;

// What an attribute does with its value.
enum class Effet {
    Ignore,
    Longueur,    // a cutter length: number x unit factor
    Angle,       // a cutter angle: number as it is
    Aretes,      // EdgeNr
    Dents,       // EdgeNr and PitchNr
    Vitesse,     // spindle speed of the working set
    Numero,      // the tool number
    SectionY,    // height of the section point: number x factor
    SectionX,    // radius of the section point: diameter x factor / 2
};

struct Attribut {
    const char* nom;
    Effet effet;
    float Cutter::* champ = nullptr;  // for Longueur and Angle
};

// An element read attribute by attribute, and how it logs a name it does not know.
struct Element {
    std::vector<Attribut> attributs;
    const char* inconnu;
};

const Element Body{{
    {"diameter", Effet::Longueur, &Cutter::Diameter},
    {"corner-radius", Effet::Longueur, &Cutter::CornerRad},
    {"flute-length", Effet::Longueur, &Cutter::CutEdgeLen},
    {"overall-length", Effet::Longueur, &Cutter::TotalLen},
    {"shaft-diameter", Effet::Longueur, &Cutter::ShankDiam},
    {"tip-diameter", Effet::Longueur, &Cutter::PointDiam},
    {"shoulder-length", Effet::Longueur, &Cutter::Length},
    {"thread-pitch", Effet::Longueur, &Cutter::Pitch},
    {"tip-angle", Effet::Angle, &Cutter::PointAng},
    {"taper-angle", Effet::Angle, &Cutter::PointAng},
    {"number-of-flutes", Effet::Aretes},
    {"number-of-teeth", Effet::Dents},
    {"body-length", Effet::Ignore},
    {"thread-profile-angle", Effet::Ignore},
    {"tapered-type", Effet::Ignore},
    {"tip-length", Effet::Ignore},
    {"taper-angle2", Effet::Ignore},
}, "Mot clé inconnu lecture fichier HSMLIB tool body Niveau 2 :"};

const Element Motion{{
    {"spindle-rpm", Effet::Vitesse},
    {"ramp-spindle-rpm", Effet::Ignore},
    {"clockwise", Effet::Ignore},
    {"feed-mode", Effet::Ignore},
    {"cutting-feedrate", Effet::Ignore},
    {"entry-feedrate", Effet::Ignore},
    {"exit-feedrate", Effet::Ignore},
    {"ramp-feedrate", Effet::Ignore},
    {"retract-feedrate", Effet::Ignore},
    {"plunge-feedrate", Effet::Ignore},
}, "Mot clé inconnu lecture fichier HSMLIB motion tool Niveau 2 :"};

const Element Nc{{
    {"number", Effet::Numero},
    {"diameter-offset", Effet::Ignore},
    {"length-offset", Effet::Ignore},
    {"turret", Effet::Ignore},
    {"manual-tool-change", Effet::Ignore},
    {"break-control", Effet::Ignore},
}, "Mot clé inconnu lecture fichier HSMLIB tool NC Niveau 2 :"};

const Element Section{{
    {"length", Effet::SectionY},
    {"diameter", Effet::SectionX},
}, "Mot clé inconnu lecture fichier HSMLIB section Niveau 4 :"};

// What an element inside a tool does.
enum class Action { Ignore, Description, Fabricant, Reference, Arrosage, Matiere, Attributs, Tige, FinOutil };

struct ElementOutil {
    const char* balise;
    Action action;
    const Element* element = nullptr;  // for Attributs
};

const std::vector<ElementOutil> ElementsOutil{
    {"description", Action::Description},
    {"manufacturer", Action::Fabricant},
    {"product-id", Action::Reference},
    {"comment", Action::Ignore},
    {"thread-profile-angle", Action::Ignore},
    {"thread-pitch", Action::Ignore},
    {"description/", Action::Ignore},
    {"coolant/", Action::Ignore},
    {"material/", Action::Ignore},
    {"coolant", Action::Arrosage},
    {"material", Action::Matiere},
    {"motion", Action::Attributs, &Motion},
    {"nc", Action::Attributs, &Nc},
    {"body", Action::Attributs, &Body},
    {"shaft", Action::Tige},
    {"/tool", Action::FinOutil},
};

// Line 1 must hold one of these texts.
const char* const Declaration[] = {"version=\"1.0\"", "encoding=\"UTF-8\"", "encoding=\"utf-8\"", "standalone=\"yes\""};

class Lecteur {
public:
    int niveau = 0;
    int numeroLigne = 0;
    ModuleGeneral::LignesIgnorees ignorees;
    // The tool types of the file that have no entry in the type table, each
    // once, and how many tools came in without a type.
    QStringList typesInconnus;
    int outilsSansType = 0;

    void ligne(const QString& l);
    void finirOutil();
    bool fini() const { return fin_; }

private:
    Cutter& outil() { return Librairie().Cutters[outil_]; }
    void nouvelOutil(const QString& ligne);
    void elementOutil(const QString& ligne);
    void elementTige(const QString& ligne);
    void attributs(const QString& ligne, const Element& e);
    // The value as a number; an empty or non-numeric one (or one out of the
    // field's range) reads 0 and is noted with its line.
    double nombre(const NomValeur& a, double maximum);

    int outil_ = 0;             // index in Cutters of the tool being read
    float facteur_ = 1;         // 25.4 for a tool in inches
    ProfilPoint section_;       // kept from one section to the next
    CutParam jeu_;
    bool jeuDonne_ = false;
    bool fin_ = false;
};

double Lecteur::nombre(const NomValeur& a, double maximum)
{
    if (vb::IsNumeric(a.Valeur)) {
        try {
            const double v = vb::CDbl(a.Valeur);
            if (std::isfinite(v) && std::fabs(v) <= maximum)
                return v;
        } catch (const vb::RuntimeError&) {
        }
    }
    ignorees.noter(numeroLigne, Ressource::MyLoadResString(20540).arg(a.Nom, a.Valeur));
    return 0;
}

void Lecteur::ligne(const QString& l)
{
    if (niveau == 2) {
        elementOutil(l);
        return;
    }
    if (niveau == 4) {
        elementTige(l);
        return;
    }
    QString attributsTexte;
    const QString nom = Commun_XML::Lire_Balise_Texte_Attributs(l, attributsTexte);
    if (nom == QLatin1String("tool")) {
        nouvelOutil(l);
        niveau = 2;
    } else if (nom == QLatin1String("/tool-library")) {
        fin_ = true;
    } else if (nom != QLatin1String("tool-library") && nom != QLatin1String("!--Use") &&
               nom != QLatin1String("?xml-stylesheet")) {
        ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier HSMLIB  Niveau 0 :") + nom);
    }
}

void Lecteur::nouvelOutil(const QString& ligne)
{
    outil_ = Librairie().addListedCutter(Cutter());
    jeu_ = CutParam();
    jeuDonne_ = false;
    int n = 0;
    QList<NomValeur> liste;
    bool fermee = false;
    Commun_XML::Decompose_Balise(ligne, n, liste, fermee);
    for (int i = 1; i <= n && i < liste.size(); ++i) {
        const NomValeur& a = liste[i];
        Cutter& c = outil();
        if (a.Nom == QLatin1String("type")) {
            LECTURE_FUSION360::Type_Outil_Autodesk(a.Valeur, c.NumType, c.Type);
            if (c.NumType == 0 && c.Type.isEmpty() && !typesInconnus.contains(a.Valeur))
                typesInconnus << a.Valeur;
        } else if (a.Nom == QLatin1String("unit")) {
            const bool pouce = a.Valeur == QLatin1String("inches");
            c.Unit = pouce ? QStringLiteral("IN") : QStringLiteral("MM");
            facteur_ = pouce ? LECTURE_FUSION360::PouceMm : 1.0f;
        } else if (a.Nom == QLatin1String("guid")) {
            c.UID = a.Valeur;
        } else if (a.Nom != QLatin1String("version")) {
            ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier HSMLIB tool Niveau 0 :") + a.Nom);
        }
    }
}

void Lecteur::elementOutil(const QString& ligne)
{
    QString texte;
    // The value comes with its named entities decoded too.
    const QString nom = Commun_XML::Lire_Balise_Sans_Guillemets(ligne, texte);
    const ElementOutil* e = nullptr;
    for (const ElementOutil& x : ElementsOutil)
        if (nom == QLatin1String(x.balise))
            e = &x;
    if (!e) {
        QString a;
        ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier HSMLIB pour outil : ") +
                                      Commun_XML::Lire_Balise_Texte_Attributs(ligne, a));
        return;
    }
    Cutter& c = outil();
    switch (e->action) {
    case Action::Ignore: break;
    case Action::Description: c.Ident = texte; break;
    case Action::Fabricant: c.Fabricant = texte; break;
    case Action::Reference: c.REF_Fabricant = texte; break;
    case Action::Arrosage:
        jeu_.Lub = LECTURE_FUSION360::Code_Arrosage(Fonction::Texte_Apres_Dernier(texte, QStringLiteral("=")));
        jeuDonne_ = true;
        break;
    case Action::Matiere:
        jeu_.ToolMat = Fonction::Texte_Apres_Dernier(texte, QStringLiteral("="));
        jeuDonne_ = true;
        break;
    case Action::Attributs: attributs(ligne, *e->element); break;
    case Action::Tige: niveau = 4; break;
    case Action::FinOutil:
        finirOutil();
        niveau = 0;
        break;
    }
}

void Lecteur::elementTige(const QString& ligne)
{
    QString texte;
    const QString nom = Commun_XML::Lire_Balise_Sans_Guillemets(ligne, texte);
    if (nom == QLatin1String("section")) {
        attributs(ligne, Section);
        section_.Kind = QStringLiteral("C");
        Cutter& c = outil();
        c.NbProfil = c.Profil.append(section_);
    } else if (nom == QLatin1String("/shaft")) {
        niveau = 2;
    } else {
        ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier HSMLIB pour schaft niveau 4 : ") + nom);
    }
}

void Lecteur::attributs(const QString& ligne, const Element& e)
{
    int n = 0;
    QList<NomValeur> liste;
    bool fermee = false;
    Commun_XML::Decompose_Balise(ligne, n, liste, fermee);
    constexpr double MaxSingle = 3.4e38;
    constexpr double MaxLong = 2147483647.0;
    constexpr double MaxInteger = 32767.0;
    for (int i = 1; i <= n && i < liste.size(); ++i) {
        const NomValeur& a = liste[i];
        const Attribut* connu = nullptr;
        for (const Attribut& x : e.attributs)
            if (a.Nom == QLatin1String(x.nom))
                connu = &x;
        if (!connu) {
            ModuleGeneral::Message_Statut(QString::fromUtf8(e.inconnu) + a.Nom);
            continue;
        }
        Cutter& c = outil();
        switch (connu->effet) {
        case Effet::Ignore: break;
        case Effet::Longueur: c.*(connu->champ) = float(nombre(a, MaxSingle / 25.4) * facteur_); break;
        case Effet::Angle: c.*(connu->champ) = float(nombre(a, MaxSingle)); break;
        case Effet::Aretes: c.EdgeNr = vb::CInt(nombre(a, MaxInteger)); break;
        case Effet::Dents: c.EdgeNr = c.PitchNr = vb::CInt(nombre(a, MaxInteger)); break;
        case Effet::Vitesse:
            jeu_.S = vb::CLng(nombre(a, MaxLong));
            jeuDonne_ = true;
            break;
        case Effet::Numero: c.Number = vb::CLng(nombre(a, MaxLong)); break;
        case Effet::SectionY: section_.Y = float(nombre(a, MaxSingle / 25.4) * facteur_); break;
        case Effet::SectionX: section_.X = float(nombre(a, MaxSingle / 25.4) * facteur_ / 2); break;
        }
    }
}

void Lecteur::finirOutil()
{
    Cutter& c = outil();
    if (c.NumType == 0 && c.Type.isEmpty())
        ++outilsSansType;
    c.Ident = LECTURE_FUSION360::Nom_Par_Defaut(c.Ident, c.Type, c.Diameter, c.Unit);
    if (jeuDonne_) {
        // The tool's own coolant, material and speed as its cutting data,
        // completed from its diameter and teeth as any imported set is.
        CutParam jeu = jeu_;
        Gestion_Conditions_usinage::Calcul_Conditions_Coupe(c, jeu, -1, -1);
        c.NbCutPara = c.Param.append(jeu);
        jeuDonne_ = false;
    }
}

} // namespace

int Lecture_HSMLIB(const QString& chemin)
{
    QByteArray octets;
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile() || !textlines::readFile(chemin, octets))
        return 1;
    // Inventor CAM and Fusion 360 write their libraries in UTF-16.
    std::vector<int> controles;
    textlines::LineReader lignes =
        LECTURE_XML::Lecteur_Une_Balise_Par_Ligne(Commun_XML::Octets_En_UTF8(octets), &controles);
    QByteArray brute;
    lignes.next(brute);
    const QString premiere = Commun_XML::UTF8_Vers_Unicode(brute);
    bool declaration = false;
    for (const char* d : Declaration)
        declaration = declaration || premiere.contains(QLatin1String(d));
    if (!declaration)
        return 4;
    const CompteRendu::Avant avant = CompteRendu::Noter();
    ToolListe& lib = Librairie();
    if (lib.Ident.isEmpty())
        lib.Ident = chemin;
    AA_Module_Conversion::Horodate_Librairie();

    Lecteur l;
    LECTURE_XML::Nommer_Controles(controles, chemin, &l.ignorees);
    while (!l.fini() && lignes.next(brute)) {
        l.numeroLigne = lignes.lineNumber();
        QString ligne = Commun_XML::UTF8_Vers_Unicode(brute);
        AA_Module_Conversion::Nettoie_Ligne(ligne, 0);
        l.ligne(ligne);
    }
    // A tool the file leaves open still gets its name and its set.
    if (l.niveau != 0)
        l.finirOutil();
    l.ignorees.conclure(chemin);
    // A library without a tool is no success: the caller says so.
    if (CompteRendu::Conclure(avant, chemin, Ressource::MyLoadResString(TexteSansOutil)))
        return 0;
    LECTURE_FUSION360::Signale_Types_Inconnus(chemin, l.outilsSansType, l.typesInconnus);
    return 0;
}

} // namespace LECTURE_HSM

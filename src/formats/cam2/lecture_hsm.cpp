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
#include "model/aa_module_conversion_vocabulary.h"
#include "model/compte_rendu_lecture.h"
#include "model/comptes_librairie.h"
#include "model/library.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace LECTURE_HSM {

namespace {

// Why nothing was read: a library without a "tool" element.
constexpr int TexteSansOutil = 21623;

// A holder the reader could not take: its tool's name (text 21710).
constexpr int TextePorteOutilIlLisible = 21710;

// What an attribute does with its value.
enum class Effet {
    Ignore,
    Longueur,    // a cutter length in the tool's unit
    Angle,       // a cutter angle
    AnglePointe, // the point angle: 180 is a flat end, no point
    AngleCone,   // the taper angle, whole or from the axis as the type writes it
    AngleCone2,  // the second taper angle: a centre drill's countersink
    Rayon,       // the corner radius
    Epaule,      // the shoulder: the usable length
    Corps,       // the length out of the holder
    Pointe,      // the tip diameter
    LongueurPointe,
    Forme,       // the tapered form
    Arrosage,    // coolant through the spindle: yes or no
    Sens,        // turning clockwise (right hand): yes or no
    Aretes,      // EdgeNr
    Dents,       // PitchNr, and EdgeNr when the flutes are not given
    Vitesse,     // spindle speed of the working set
    Numero,      // the tool number
    SectionY,    // length of a section
    SectionX,    // diameter of a section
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

// The body's dimensions land where the Fusion 360 reader puts the same
// dimensions of the same library's JSON export (diameter DC, flute-length
// LCF, body-length LB, shoulder-length, taper-angle TA...).
const Element Body{{
    {"diameter", Effet::Longueur, &Cutter::Diameter},
    {"corner-radius", Effet::Rayon},
    {"flute-length", Effet::Longueur, &Cutter::CutEdgeLen},
    {"overall-length", Effet::Longueur, &Cutter::TotalLen},
    {"shaft-diameter", Effet::Longueur, &Cutter::ShankDiam},
    {"tip-diameter", Effet::Pointe},
    {"tip-length", Effet::LongueurPointe},
    {"shoulder-length", Effet::Epaule},
    {"body-length", Effet::Corps},
    {"thread-pitch", Effet::Longueur, &Cutter::Pitch},
    {"tip-angle", Effet::AnglePointe},
    {"taper-angle", Effet::AngleCone},
    {"number-of-flutes", Effet::Aretes},
    {"number-of-teeth", Effet::Dents},
    {"tapered-type", Effet::Forme},
    {"coolant-support", Effet::Arrosage},
    {"thread-profile-angle", Effet::Ignore},
    {"taper-angle2", Effet::AngleCone2},
}, "Mot clé inconnu lecture fichier HSMLIB tool body Niveau 2 :"};

const Element Motion{{
    {"spindle-rpm", Effet::Vitesse},
    {"ramp-spindle-rpm", Effet::Ignore},
    {"clockwise", Effet::Sens},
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
// The actions from Description to Matiere take the element's text.
enum class Action { Ignore, Description, Fabricant, Reference, Lien, Arrosage, Matiere, Attributs, Tige, PorteOutil, FinOutil };

struct ElementOutil {
    const char* balise;
    Action action;
    const Element* element = nullptr;  // for Attributs
};

const std::vector<ElementOutil> ElementsOutil{
    {"description", Action::Description},
    {"manufacturer", Action::Fabricant},
    {"product-id", Action::Reference},
    {"product-link", Action::Lien},
    {"product-link/", Action::Ignore},
    {"comment", Action::Ignore},
    {"thread-profile-angle", Action::Ignore},
    {"thread-pitch", Action::Ignore},
    {"description/", Action::Ignore},
    {"coolant/", Action::Ignore},
    {"material/", Action::Ignore},
    // Empty elements that Fusion writes for every tool of the user's.
    {"product-id/", Action::Ignore},
    {"manufacturer/", Action::Ignore},
    {"comment/", Action::Ignore},
    {"coolant", Action::Arrosage},
    {"material", Action::Matiere},
    {"motion", Action::Attributs, &Motion},
    {"nc", Action::Attributs, &Nc},
    {"body", Action::Attributs, &Body},
    {"shaft", Action::Tige},
    {"holder", Action::PorteOutil},
    {"/tool", Action::FinOutil},
};

// Line 1 must hold one of these texts.
const char* const Declaration[] = {"version=\"1.0\"", "encoding=\"UTF-8\"", "encoding=\"utf-8\"", "standalone=\"yes\""};

bool Donne(const QString& texte) { return !texte.trimmed().isEmpty(); }

// An element's name ("section", "product-id/", "/tool"), as the readers of
// its value give it, without decoding the value: the text after "<" up to
// the first blank or ">". A quote met first (a name no writer gives) leaves
// it to the whole rule of the tag's end.
QString Nom_Element(const QString& ligne)
{
    const qsizetype ouvrant = ligne.indexOf(QLatin1Char('<'));
    if (ouvrant < 0)
        return {};
    const auto* d = reinterpret_cast<const char16_t*>(ligne.constData());
    const qsizetype n = ligne.size();
    qsizetype i = ouvrant + 1;
    while (i < n && d[i] != ' ' && d[i] != '>' && d[i] != '"' && d[i] != '\'')
        ++i;
    if (i < n && (d[i] == '"' || d[i] == '\''))
        return Commun_XML::Mot_Tete(Commun_XML::Texte_Interieur(ligne));
    return ligne.sliced(ouvrant + 1, i - ouvrant - 1);
}

class Lecteur {
public:
    int niveau = 0;  // 0 the library, 2 a tool, 3 its holder, 4 its shaft
    int numeroLigne = 0;
    ModuleGeneral::LignesIgnorees ignorees;
    ModuleGeneral::NombresFichier* nombres = nullptr;
    // The tool types of the file that have no entry in the type table, each
    // once, and how many tools came in without a type.
    QStringList typesInconnus;
    int outilsSansType = 0;
    // The holders left out, as the read's box names them.
    QStringList porteOutilsNommes;

    void ligne(const QString& l);
    void finirOutil();
    bool fini() const { return fin_; }
    // The file ended before "</tool-library>" (cut short): a tool it was in
    // the middle of goes whole, since its elements after the cut (its unit,
    // its holder) would change what was read of it.
    void retirerOutilCoupe()
    {
        if (niveau == 0)
            return;
        model::Revenir_Aux_Comptes(avantOutil_);
        assemblage_ = composant_ = 0;
        niveau = 0;
    }

private:
    ToolListe& lib() { return Librairie(); }
    Tool& assemblage() { return lib().Tools[assemblage_]; }
    Cutter& outil() { return lib().Cutters[assemblage().CutterIndex]; }
    Holder* composant() { return composant_ != 0 && lib().Holders.valid(composant_) ? &lib().Holders[composant_] : nullptr; }
    void nouvelOutil(const QString& ligne);
    void elementOutil(const QString& ligne);
    void elementTige(const QString& ligne);
    void attributs(const QString& ligne, const Element& e);
    void finirCorps();
    // The holder: its attributes on its own line, its elements after it.
    void nouveauPorteOutil(const QString& ligne);
    void elementPorteOutil(const QString& ligne);
    void textePorteOutil(const QString& nom, const QString& texte);
    void sectionPorteOutil(const QString& ligne);
    void finirPorteOutil();
    // A number attribute of the line; false (nothing taken) when it is
    // empty, or not wholly a number the field can hold (then named).
    bool simple(const NomValeur& a, float& v);
    bool entier(const NomValeur& a, double& v, double min, double max);

    model::ComptesLibrairie avantOutil_;  // the library before the tool being read
    int assemblage_ = 0;        // the tool's assembly, removed at its end when it has no holder
    int composant_ = 0;         // the holder being read
    bool pouce_ = false;        // the tool's lengths are inches
    ProfilPoint section_;       // kept from one section to the next
    CutParam jeu_;
    bool jeuDonne_ = false;
    QString nomDescription_, reference_;
    // The body's values applied once the whole line is read, as the JSON
    // reader applies them in its order.
    bool rayonLu_ = false, coneLu_ = false, aretesLues_ = false;
    float cone_ = 0;
    std::optional<float> cone2_;
    QString forme_;
    // The holder being read: its unit, the diameter where its contour
    // stands, whether it gave a name or a section, its line.
    bool porteOutilPouce_ = false;
    float diametreSection_ = 0;
    bool sectionLue_ = false, porteOutilDonne_ = false;
    int lignePorteOutil_ = 0;
    bool fin_ = false;
};

bool Lecteur::simple(const NomValeur& a, float& v)
{
    return nombres->simple(a.Valeur, v, numeroLigne, a.Nom);
}

bool Lecteur::entier(const NomValeur& a, double& v, double min, double max)
{
    return nombres->entier(a.Valeur, v, numeroLigne, a.Nom, min, max);
}

void Lecteur::ligne(const QString& l)
{
    switch (niveau) {
    case 2: elementOutil(l); return;
    case 3: elementPorteOutil(l); return;
    case 4: elementTige(l); return;
    default: break;
    }
    QString attributsTexte;
    const QString nom = Commun_XML::Lire_Balise_Texte_Attributs(l, attributsTexte);
    if (nom == QLatin1String("tool")) {
        nouvelOutil(l);
        niveau = 2;
    } else if (nom == QLatin1String("/tool-library")) {
        fin_ = true;
    } else if (nom == QLatin1String("tool-library") &&
               (l.contains(QLatin1String("</tool-library>")) || l.trimmed().endsWith(QLatin1String("/>")))) {
        // A library without a tool, opened and closed on its line.
        fin_ = true;
    } else if (nom != QLatin1String("tool-library") && nom != QLatin1String("!--Use") &&
               nom != QLatin1String("?xml-stylesheet")) {
        ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier HSMLIB  Niveau 0 :") + nom);
    }
}

void Lecteur::nouvelOutil(const QString& ligne)
{
    // Each tool is read as the JSON reader reads an entry: an assembly of
    // the cutter and its holder, which stays only when the tool has one.
    avantOutil_ = model::Noter_Comptes();
    Cutter c;
    c.RotDir = QStringLiteral("R");
    c.PlungeAng = 90;
    c.AssemblyOnly = 1;
    c.Unit = QStringLiteral("MM");
    Tool t;
    t.CutterIndex = lib().addCutter(c);
    assemblage_ = lib().addTool(t);
    composant_ = 0;
    jeu_ = CutParam();
    jeuDonne_ = false;
    nomDescription_.clear();
    reference_.clear();
    rayonLu_ = coneLu_ = aretesLues_ = false;
    cone2_.reset();
    cone_ = 0;
    forme_.clear();
    int n = 0;
    QList<NomValeur> liste;
    bool fermee = false;
    Commun_XML::Decompose_Balise(ligne, n, liste, fermee);
    for (int i = 1; i <= n && i < liste.size(); ++i) {
        const NomValeur& a = liste[i];
        Cutter& o = outil();
        if (a.Nom == QLatin1String("type")) {
            LECTURE_FUSION360::Type_Outil_Autodesk(a.Valeur, o.NumType, o.Type);
            if (o.NumType == 0 && o.Type.isEmpty() && !typesInconnus.contains(a.Valeur))
                typesInconnus << a.Valeur;
        } else if (a.Nom == QLatin1String("unit")) {
            pouce_ = a.Valeur == QLatin1String("inches");
        } else if (a.Nom == QLatin1String("guid")) {
            assemblage().UID = LECTURE_FUSION360::Sans_Controle(a.Valeur);
        } else if (a.Nom != QLatin1String("version")) {
            ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier HSMLIB tool Niveau 0 :") + a.Nom);
        }
    }
    // A tool without its unit keeps the unit of the tool before it.
    assemblage().Unit = pouce_ ? QStringLiteral("IN") : QStringLiteral("MM");
}

void Lecteur::elementOutil(const QString& ligne)
{
    // The element's name first: most elements of a tool (motion, nc, body)
    // are read from their attributes, and their line is not decoded as a
    // text.
    const QString nom = Nom_Element(ligne);
    const ElementOutil* e = nullptr;
    for (const ElementOutil& x : ElementsOutil)
        if (nom == QLatin1String(x.balise))
            e = &x;
    // The value of a text element comes with its named entities decoded, a
    // control character an entity gave made a blank (the layout blanked the
    // file's own).
    QString texte;
    if (e && e->action >= Action::Description && e->action <= Action::Matiere) {
        QString brut;
        Commun_XML::Lire_Balise_Sans_Guillemets(ligne, brut);
        texte = LECTURE_FUSION360::Sans_Controle(brut);
    }
    if (!e) {
        QString a;
        ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier HSMLIB pour outil : ") +
                                      Commun_XML::Lire_Balise_Texte_Attributs(ligne, a));
        return;
    }
    Cutter& c = outil();
    switch (e->action) {
    case Action::Ignore: break;
    case Action::Description:
        assemblage().Remark = texte;
        if (Donne(texte))
            nomDescription_ = LECTURE_FUSION360::Remplace_Guillemets(texte);
        break;
    case Action::Fabricant: c.Fabricant = texte; break;
    case Action::Reference:
        c.REF_Fabricant = texte;
        reference_ = texte;
        break;
    case Action::Lien:
        c.OriginalFile = assemblage().OriginalFile = texte;
        break;
    case Action::Arrosage:
        jeu_.Lub = LECTURE_FUSION360::Code_Arrosage(Fonction::Texte_Apres_Dernier(texte, QStringLiteral("=")));
        jeuDonne_ = true;
        break;
    case Action::Matiere:
        jeu_.ToolMat = Fonction::Texte_Apres_Dernier(texte, QStringLiteral("="));
        jeuDonne_ = true;
        break;
    case Action::Attributs:
        attributs(ligne, *e->element);
        if (e->element == &Body)
            finirCorps();
        break;
    case Action::Tige: niveau = 4; break;
    case Action::PorteOutil: nouveauPorteOutil(ligne); break;
    case Action::FinOutil:
        finirOutil();
        niveau = 0;
        break;
    }
}

void Lecteur::elementTige(const QString& ligne)
{
    const QString nom = Nom_Element(ligne);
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
        float f = 0;
        double d = 0;
        switch (connu->effet) {
        case Effet::Ignore: break;
        case Effet::Longueur:
        case Effet::Angle:
            if (simple(a, f))
                c.*(connu->champ) = f;
            break;
        case Effet::AnglePointe:
            if (simple(a, f))
                c.PointAng = f == 180.0f ? 0.0f : f;
            break;
        case Effet::AngleCone:
            if (simple(a, f)) {
                cone_ = f;
                coneLu_ = true;
            }
            break;
        case Effet::AngleCone2:
            if (simple(a, f) && f > 0)
                cone2_ = f;
            break;
        case Effet::Rayon:
            if (simple(a, f)) {
                c.CornerRad = f;
                rayonLu_ = f > 0;
            }
            break;
        case Effet::Epaule:
            if (simple(a, f) && f > 0)
                c.UseableLen = f;
            break;
        case Effet::Corps:
            if (simple(a, f)) {
                c.Length = f;
                assemblage().LengthOutPut = f;
            }
            break;
        case Effet::Pointe:
            if (simple(a, f))
                c.DrillDiam = c.PointDiam = f;
            break;
        case Effet::LongueurPointe:
            if (simple(a, f))
                c.DrillLen = c.PointLen = f;
            break;
        case Effet::Forme: forme_ = a.Valeur; break;
        case Effet::Arrosage:
        case Effet::Sens: {
            // As the JSON's CSP and HAND: a false coolant leaves the code.
            const bool oui = a.Valeur == QLatin1String("yes") || a.Valeur == QLatin1String("true");
            const bool non = a.Valeur == QLatin1String("no") || a.Valeur == QLatin1String("false");
            if (!oui && !non)
                ModuleGeneral::Message_Statut(QString::fromUtf8(e.inconnu) + a.Nom + QLatin1Char('=') + a.Valeur);
            else if (connu->effet == Effet::Sens)
                c.RotDir = oui ? QStringLiteral("R") : QStringLiteral("L");
            else if (oui)
                c.Cooling = 1;
            break;
        }
        case Effet::Aretes:
            if (entier(a, d, -32768.0, 32767.0)) {
                c.EdgeNr = vb::CInt(d);
                aretesLues_ = c.EdgeNr > 0;
            }
            break;
        case Effet::Dents:
            // A thread mill's teeth are the rows of its thread: its cutting
            // edges (what a feed per tooth counts) are its flutes, in
            // whichever order the two come.
            if (entier(a, d, -32768.0, 32767.0)) {
                c.PitchNr = vb::CInt(d);
                if (!aretesLues_)
                    c.EdgeNr = c.PitchNr;
            }
            break;
        case Effet::Vitesse:
            // A spindle speed: rounded without a word.
            if (LECTURE_FUSION360::Lire_Mesure(*nombres, a.Valeur, d, numeroLigne, a.Nom))
                jeu_.S = vb::CLng(d);
            jeuDonne_ = true;
            break;
        case Effet::Numero:
            if (entier(a, d, -2147483648.0, 2147483647.0))
                assemblage().Number = vb::CLng(d);
            break;
        case Effet::SectionY:
            if (simple(a, f))
                section_.Y = f;
            break;
        case Effet::SectionX:
            if (simple(a, f))
                section_.X = f / 2;
            break;
        }
    }
}

void Lecteur::finirCorps()
{
    Cutter& c = outil();
    // The tool's type came with the tool element: it says how the taper
    // angle is written.
    // A centre drill writes its countersink as its second taper angle (the
    // JSON export's taper angle); its first is then its pilot's point (the
    // JSON's point angle), unless its tip angle gave one.
    if (c.NumType == 5 && cone2_) {
        if (coneLu_ && c.PointAng == 0)
            c.PointAng = cone_;
        LECTURE_FUSION360::Angle_Cone_Autodesk(c, *cone2_);
    } else if (coneLu_) {
        LECTURE_FUSION360::Angle_Cone_Autodesk(c, cone_);
    }
    if (!forme_.isEmpty())
        LECTURE_FUSION360::Forme_Conique(c, forme_, rayonLu_);
}

// ---- The holder ---------------------------------------------------------------

void Lecteur::nouveauPorteOutil(const QString& ligne)
{
    // One holder a tool: a second one replaces the first.
    if (composant_ != 0)
        finirPorteOutil();
    Holder h;
    h.AssemblyOnly = 1;
    h.Type = QStringLiteral("BASICHOLDER");
    h.NumTyp = 1;
    composant_ = lib().addHolder(h);
    Tool& t = assemblage();
    t.HolderList.clear();
    t.NbHolder = t.HolderList.append(composant_);
    porteOutilPouce_ = pouce_;
    diametreSection_ = 0;
    sectionLue_ = porteOutilDonne_ = false;
    lignePorteOutil_ = numeroLigne;
    int n = 0;
    QList<NomValeur> liste;
    bool fermee = false;
    Commun_XML::Decompose_Balise(ligne, n, liste, fermee);
    for (int i = 1; i <= n && i < liste.size(); ++i) {
        const NomValeur& a = liste[i];
        if (a.Nom == QLatin1String("unit"))
            porteOutilPouce_ = a.Valeur == QLatin1String("inches");
        else if (a.Nom != QLatin1String("version") && a.Nom != QLatin1String("type"))
            textePorteOutil(a.Nom, a.Valeur);
    }
    if (fermee)
        finirPorteOutil();
    else
        niveau = 3;
}

void Lecteur::textePorteOutil(const QString& nom, const QString& valeur)
{
    Holder* h = composant();
    if (!h)
        return;
    const QString texte = LECTURE_FUSION360::Sans_Controle(valeur);
    // The product id names the holder, as in the JSON export; an empty one
    // leaves the description.
    if (nom == QLatin1String("description")) {
        h->Remark = texte;
        if (Donne(texte)) {
            if (!Donne(h->REF_Fabricant))
                h->Ident = LECTURE_FUSION360::Remplace_Guillemets(texte);
            porteOutilDonne_ = true;
        }
    } else if (nom == QLatin1String("product-id")) {
        h->REF_Fabricant = texte;
        if (Donne(texte)) {
            h->Ident = texte;
            porteOutilDonne_ = true;
        }
    } else if (nom == QLatin1String("guid")) {
        h->UID = texte;
    } else if (nom == QLatin1String("vendor") || nom == QLatin1String("manufacturer")) {
        h->Fabricant = texte;
    } else if (nom == QLatin1String("product-link")) {
        if (!texte.isEmpty())
            h->OriginalFile = texte;
    } else if (nom != QLatin1String("comment") && nom != QLatin1String("last_modified")) {
        ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier HSMLIB holder Niveau 3 :") + nom);
    }
}

void Lecteur::elementPorteOutil(const QString& ligne)
{
    // A section is read from its attributes: only a text element is decoded.
    const QString nom = Nom_Element(ligne);
    if (nom == QLatin1String("section")) {
        sectionPorteOutil(ligne);
    } else if (nom == QLatin1String("/holder")) {
        finirPorteOutil();
        niveau = 2;
    } else if (nom == QLatin1String("/tool")) {
        // The holder left open: the tool's end closes it.
        finirPorteOutil();
        niveau = 2;
        elementOutil(ligne);
    } else if (nom.endsWith(QLatin1Char('/'))) {
        // An empty element ("<product-id/>").
    } else {
        QString texte;
        Commun_XML::Lire_Balise_Sans_Guillemets(ligne, texte);
        textePorteOutil(nom, texte);
    }
}

void Lecteur::sectionPorteOutil(const QString& ligne)
{
    // Each section gives the diameter the contour reaches over its length,
    // from the cutter's side up; a section of length 0 is a step. As
    // segments they are those of the holder of the JSON export.
    int n = 0;
    QList<NomValeur> liste;
    bool fermee = false;
    Commun_XML::Decompose_Balise(ligne, n, liste, fermee);
    float diametre = diametreSection_, longueur = 0;
    bool diametreLu = false;
    for (int i = 1; i <= n && i < liste.size(); ++i) {
        const NomValeur& a = liste[i];
        float f = 0;
        if (a.Nom == QLatin1String("diameter")) {
            if (simple(a, f)) {
                diametre = f;
                diametreLu = true;
            }
        } else if (a.Nom == QLatin1String("length")) {
            if (simple(a, f))
                longueur = f;
        } else if (a.Nom != QLatin1String("type")) {
            ModuleGeneral::Message_Statut(QString::fromUtf8(Section.inconnu) + a.Nom);
        }
    }
    if (!diametreLu && !sectionLue_)
        return;
    const float depart = sectionLue_ ? diametreSection_ : diametre;
    if (longueur > 0 && composant_ == lib().Holders.count())
        LECTURE_FUSION360::Ajoute_Segment_Composant(longueur, depart / 2, diametre / 2);
    diametreSection_ = diametre;
    sectionLue_ = true;
}

void Lecteur::finirPorteOutil()
{
    Holder* h = composant();
    Tool& t = assemblage();
    if (!h) {
        composant_ = 0;
        return;
    }
    if (h->Profil.count() == 0 && !porteOutilDonne_) {
        // Neither a section nor a name: a layout this reader does not know.
        // The holder is not made up; the box names it.
        const Cutter& c = outil();
        const QString outilNom =
            Donne(reference_)        ? reference_
            : Donne(nomDescription_) ? nomDescription_
                                     : LECTURE_FUSION360::Nom_Par_Defaut(QString(), c.Type,
                                                                         pouce_ ? c.Diameter * LECTURE_FUSION360::PouceMm
                                                                                : c.Diameter,
                                                                         pouce_ ? QStringLiteral("IN") : QStringLiteral("MM"));
        const QString m = Ressource::MyLoadResString(TextePorteOutilIlLisible).arg(outilNom);
        ignorees.noter(lignePorteOutil_, m);
        if (porteOutilsNommes.size() < ModuleGeneral::LignesIgnorees::PremieresMax)
            porteOutilsNommes << m;
        if (composant_ == lib().Holders.count()) {
            lib().Holders.removeAt(composant_);
            lib().syncCounts();
        }
        t.HolderList.clear();
        t.NbHolder = 0;
        composant_ = 0;
        return;
    }
    if (h->Profil.count() > 0) {
        ProfilPoint axe;
        axe.Y = h->Profil[h->Profil.count()].Y;
        axe.Kind = QStringLiteral("C");
        h->NbProfil = h->Profil.append(axe);
        h->Length = axe.Y;
    }
    h->Unit = porteOutilPouce_ ? QStringLiteral("IN") : QStringLiteral("MM");
    if (porteOutilPouce_)
        *h = LECTURE_FUSION360::Conversion_Pouce_Composant(*h, LECTURE_FUSION360::Refus_Pouce_Rapport(nombres, numeroLigne));
    if (h->Profil.count() > 0)
        t.LengthToolHolder = h->Length;
    composant_ = 0;
}

void Lecteur::finirOutil()
{
    if (niveau == 3)
        finirPorteOutil();
    if (!lib().Tools.valid(assemblage_))
        return;
    Tool& t = assemblage();
    Cutter& c = outil();
    if (c.NumType == 0 && c.Type.isEmpty())
        ++outilsSansType;
    // The product id names the tool, as in the JSON export; an empty one
    // leaves the description.
    t.Ident = Donne(reference_) ? reference_ : nomDescription_;
    if (pouce_) {
        const auto refus = LECTURE_FUSION360::Refus_Pouce_Rapport(nombres, numeroLigne);
        c = LECTURE_FUSION360::Conversion_Pouce_Outil(c, refus);
        t = LECTURE_FUSION360::Conversion_Pouce_Assemblage(t, refus);
    }
    // The technology of its type, as the library file gives it back when it
    // is opened again (and as the Fusion 360 reader gives the same tool).
    c.TypeTool = AA_Module_Conversion::Calcul_TypeTool(c.NumType);
    if (jeuDonne_) {
        // The tool's own coolant, material and speed as its cutting data,
        // completed from its diameter and teeth as any imported set is.
        CutParam jeu = jeu_;
        Gestion_Conditions_usinage::Calcul_Conditions_Coupe(c, jeu, -1, -1);
        t.NbCutPara = t.Param.append(jeu);
        jeuDonne_ = false;
    }
    LECTURE_FUSION360::Termine_Entree(assemblage_);
    assemblage_ = 0;
}

} // namespace

int Lecture_HSMLIB(const QString& chemin)
{
    QByteArray octets;
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile() || !textlines::readFile(chemin, octets))
        return 1;
    // Inventor CAM and Fusion 360 write their libraries in UTF-16.
    std::vector<int> controles;
    const QByteArray utf8 = Commun_XML::Octets_En_UTF8(octets);
    textlines::LineReader lignes = LECTURE_XML::Lecteur_Une_Balise_Par_Ligne(utf8, &controles);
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

    const int nbAssemblagesAvant = lib.Tools.count();
    Lecteur l;
    LECTURE_XML::Nommer_Controles(controles, chemin, &l.ignorees);
    ModuleGeneral::NombresFichier nombres(l.ignorees, chemin);
    l.nombres = &nombres;
    while (!l.fini() && lignes.next(brute)) {
        l.numeroLigne = lignes.lineNumber();
        QString ligne = Commun_XML::UTF8_Vers_Unicode(brute);
        AA_Module_Conversion::Nettoie_Ligne(ligne, 0);
        // A blank line between two elements is no word of the file.
        if (std::all_of(ligne.cbegin(), ligne.cend(), [](QChar c) { return c.isSpace(); }))
            continue;
        l.ligne(ligne);
    }
    // A file that ends before the library closes is cut: the tools read
    // whole stay, the caller says so.
    if (!l.fini()) {
        l.retirerOutilCoupe();
        CompteRendu::Couper(chemin, lignes.lineNumber());
    } else if (const int fin = LECTURE_XML::Ligne_Coupee(utf8, nullptr,
                                                         std::max<qsizetype>(0, utf8.lastIndexOf("</tool-library")))) {
        // An element opened after the library's end: the file goes on past
        // it and stops before that element closes. Only what follows the
        // library's end is looked at: the reader has seen everything before
        // it close.
        CompteRendu::Couper(chemin, fin);
    }
    for (int i = nbAssemblagesAvant + 1; i <= lib.Tools.count(); ++i)
        LECTURE_FUSION360::Nomme_Elements_Assemblage(i);
    l.ignorees.conclure(chemin, nombres.refus() + l.porteOutilsNommes);
    // A library without a tool is no success: the caller says so.
    if (CompteRendu::Conclure(avant, chemin, Ressource::MyLoadResString(TexteSansOutil)))
        return 0;
    LECTURE_FUSION360::Signale_Types_Inconnus(chemin, l.outilsSansType, l.typesInconnus);
    return 0;
}

} // namespace LECTURE_HSM

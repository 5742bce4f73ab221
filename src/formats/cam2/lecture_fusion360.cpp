#include "formats/cam2/lecture_fusion360.h"

#include "core/commun_xml.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "cutting/gestion_conditions_usinage.h"
#include "formats/cam2/conversion_pouce.h"
#include "formats/cam2/lecture_fusion360_vocabulaire.h"
#include "libfiles/lecture_tebis.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/compte_rendu_lecture.h"
#include "model/comptes_librairie.h"
#include "model/library.h"

#include <QFileInfo>
#include <QStringList>
#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace LECTURE_FUSION360 {

namespace {

// Why nothing was read: a library whose "data" list holds no tool.
constexpr int TexteSansOutil = 21624;

constexpr int NbNiveaux = 13;

// Note of a value the reader could not take as it stands (text 20600: key,
// what it was read as, the value).
constexpr int TexteValeurLueComme = 20600;

// The presets whose fz was brought to a feed per revolution (file, count,
// Fusion types).
constexpr int TexteFzParTour = 21602;

// The largest whole number taken from a file: a feed that large still fits
// once brought from inches to millimetres.
constexpr double EntierMax = 2147483647.0 / 25.4;

// How a preset's value is brought from an entry in inches: not at all (an
// angle), as a length (times 25.4), as a cutting speed (feet to metres a
// minute).
enum class Mesure { Aucune, Longueur, Vitesse };

// Keys a level does not know are logged with the level's message followed by
// the key (level 0: the line's keyword).
const std::array<const char*, NbNiveaux> MessagesInconnus{
    "Mot clé inconnu lecture fichier JSON  Niveau 0 :",
    "Mot clé inconnu lecture fichier pour assemblé JSON Fusion 360 ",
    "Mot clé inconnu lecture fichier JSON pour outil : ",
    "Mot clé inconnu lecture fichier JSON pour porte outil ",
    "Mot clé inconnu lecture fichier JSON pour Contour QUEUE niveau 4:",
    "Mot clé inconnu lecture fichier JSON pour cut param  niveau 5 : ",
    "Mot clé inconnu lecture fichier JSON pour presets niveau 6 : ",
    "Mot clé inconnu lecture fichier JSON pour post-process niveau 7 : ",
    nullptr,
    "Mot clé inconnu lecture fichier JSON pour Def Holder niveau 9: ",
    "Mot clé inconnu lecture fichier JSON pour def Shank niveau 10: ",
    nullptr,  // the cutting profile takes every line
    "Mot clé inconnu lecture fichier JSON pour profil niveau 12: ",
};

const QChar Accolade(QLatin1Char('{'));

class Lecteur;
using Action = void (*)(Lecteur&);

struct Regle {
    const char* cle;
    Action action;
};

void Rien(Lecteur&) {}

class Lecteur {
public:
    // One prepared line: its text, its key and value, whether its "{" was
    // split off to the next line, its number in the file. The text is taken
    // and the one of the line before given back in its place, so that each
    // line is prepared into a buffer used again.
    void ligne(QString& texte, bool ouvre, int numero);
    bool fini() const { return fin_; }
    // The key and value of `texte`, at line `numero`.
    void preparer(int numero);
    // The action of the current level for the prepared line.
    void executer(bool ouvre);
    // The file ended before its list closed (a file cut short): an entry
    // it was in the middle of goes whole, cutter, holder and data, since
    // its members after the cut (its unit, its type) would change what was
    // read of it. True when one went.
    bool retirerEntreeCoupee();

    ModuleGeneral::LignesIgnorees ignorees;
    // The number members of the file, for the time of the read.
    ModuleGeneral::NombresFichier* nombres = nullptr;

    // ---- What the table's actions use --------------------------------------

    ToolListe& lib = Librairie();
    int niveau = 0;
    int marque = 0;          // 1 entry, 2 geometry, 3 holder of a tool entry, 4 shaft, 0 between entries
    int retour = 9;          // level after one segment: 9 holder, 10 shaft
    CutParam jeu;            // working set of the entry's presets
    bool etoile = false;     // presets given as one object under "*"
    float hauteur = 0, rayonBas = 0, rayonHaut = 0;  // the segment being read
    QString genre, sens, element;  // cutting-profile element: point kind, arc direction, text
    QList<std::pair<int, QString>> lignesElement;  // the element's text line by line, with each line's number
    int centreAjoute = 0;          // the centre the element added to the profile (0: none)
    bool elementRefuse = false;    // a number of the element was refused: the element is left out
    bool finProfil = false;
    bool fin_ = false;

    QString texte, cle, valeur;
    // The value without its enclosing quotes or braces (Enleve_Delimiteurs),
    // made at its first use on the line: numbers and marks never need it.
    const QString& v()
    {
        if (!vFait_) {
            Enleve_Delimiteurs(valeur, v_);
            vFait_ = true;
        }
        return v_;
    }
    int numero = 0;
    // The entry's Fusion type, and the cutters kept without a type of this
    // program (turning, boring, grooving, circle segment...) with those names.
    QString typeFusion;
    bool typeAvantGeometrie = false; // met before the cutter was made: taken at the entry's end
    int outilsSansType = 0;
    QStringList typesInconnus;
    // The preset gave fz (per tooth in Fusion); the presets whose fz became a
    // feed per revolution, and the Fusion types of their tools.
    bool fzDonne = false;
    int fzParTour = 0;
    QStringList typesParTour;

    // The entry's assembly (the last assembly of the library), its cutter
    // (none before its geometry opened) and its component.
    Tool* assemblage() { return lib.Tools.valid(assemblage_) ? &lib.Tools[assemblage_] : nullptr; }
    Cutter* outil()
    {
        Tool* t = assemblage();
        return t && lib.Cutters.valid(t->CutterIndex) ? &lib.Cutters[t->CutterIndex] : nullptr;
    }
    Holder* composant() { return lib.Holders.valid(composant_) ? &lib.Holders[composant_] : nullptr; }
    // The shaft and the cutting profile build on the library's last cutter:
    // only while it is the entry's own.
    Cutter* dernierOutil()
    {
        Tool* t = assemblage();
        return t && t->CutterIndex == lib.Cutters.count() ? outil() : nullptr;
    }

    // The value as a text: a JSON string's escapes decoded.
    QString d() { return valeur.startsWith(QLatin1Char('"')) ? Decode_Chaine_JSON(v()) : v(); }
    // The value as a number, read whole once per line: a text that is not
    // wholly a number ("12mm", "1.#INF"), or that its field cannot hold,
    // reads 0 and is named with its line and key; JSON's null reads 0 as an
    // empty value does.
    double val() { return lire(false); }
    float reel() { return float(lire(true)); }
    // Val to the nearest whole number, halves to even; one beyond what a
    // field holds is noted and reads 0. A fraction in a count or a number
    // (edges, tool number) is named with the whole number it becomes; a
    // speed or a feed, which the machine cannot follow to a fraction of a
    // unit, is rounded without a word. facteur brings the value to
    // millimetres before it is rounded.
    int entier(bool nommer = true, double facteur = 1);
    // A true/false value (or a number, 0 false); anything else is noted and
    // reads false.
    bool booleen();
    void noter(const QString& commeLu);
    bool listeVide() const { return valeur == QLatin1String("[]"); }
    // Whether the text gives a name: an empty or blank one never replaces
    // the one the file gave in another member.
    bool nomDonne() { return !d().trimmed().isEmpty(); }
    // Given by the cutter's geometry: its corner radius (RE above 0), its
    // shoulder length.
    bool rayonLu = false;
    bool epauleLue = false;
    std::optional<float> angleCone; // the geometry's taper angle (TA), once read
    // The entry's (and the holder's) name came from its product id, which a
    // description before or after it does not replace.
    bool nomParReference = false, nomPorteParReference = false;
    // The holder's flag: an entry that is itself a holder shares its entry's.
    bool& nomComposantParReference() { return marque == 1 ? nomParReference : nomPorteParReference; }

    void nouvelleEntree();
    void nouvelOutil();

    // The presets' values are read once, as they come, and given their
    // sets once the whole entry is, so that its unit, its materials and its
    // cutter apply whatever the order of its members: each value is kept in
    // the file's order with what it goes to, and the sets are made from them
    // at the entry's end. The list keeps its room from entry to entry.
    struct Affectation {
        enum Quoi : unsigned char { Texte, Entier, Reel, Avance, Fin } quoi = Fin;
        Mesure mesure = Mesure::Aucune; // how a Reel is brought from inches
        int k = 0;                      // an Avance's feed (1 the main one); Fin: 1 when the set is finalised
        QString CutParam::* texte = nullptr;
        int CutParam::* entier = nullptr;
        float CutParam::* reel = nullptr;
        double nombre = 0;
        QString chaine;           // a Texte; an Avance's text when it may not fit a field
        int ligne = 0;
        const QString* cle = nullptr; // the member's key, for what is named
    };
    std::vector<Affectation> affectations;
    const QString* clePersistante = nullptr; // the table's own text of the current key
    Affectation& affecter(Affectation::Quoi quoi)
    {
        Affectation& a = affectations.emplace_back();
        a.quoi = quoi;
        a.ligne = numero;
        a.cle = clePersistante;
        return a;
    }
    int avance(const Affectation& a, bool pouces);
    // What an entry gives its cutter before the cutter is made, kept for it.
    struct PourOutil {
        QString reference, lien, guid, fabricant, conique;
        bool referenceDonnee = false, lienDonne = false, guidDonne = false, fabricantDonne = false;
    } pourOutil;
    bool queueTerminee = false; // the shaft said its type: its contour is completed at the entry's end
    // The holder's gauge length (gaugeLength), in the holder's unit: where
    // the spindle's gauge plane stands above its tool end. What its segments
    // draw above it is the spindle side (a BT or HSK taper).
    std::optional<float> jaugePorte;
    int ligneJauge = 0;
    int ligneUnite = 0;         // the line of the entry's unit, where a value it leaves out is named
    std::array<QString, 2> matieres; // the entry's tool material (BMC) and workpiece material (GRADE)
    std::array<bool, 2> matieresDonnees{};
    void faireJeux();

private:
    double lire(bool simple);
    QString v_;
    bool vFait_ = false;
    // The value of the line as read (a Double, a Single), once each.
    bool luDouble_ = false, luSimple_ = false;
    bool arrondiNomme_ = false;
    double double_ = 0, simple_ = 0;

public:
    void nouveauComposant();
    void formeConique();
    void unitePouce();
    void stockerJeu(bool finaliser);
    void ajouterJeu(bool finaliser);
    void finPorteOutil();
    void finEntree();
    void ajouterSegment();
    void fermerSegments();
    void completerQueue();
    void pointProfil();
    void retirerAssemblage();
    void appliquerPourOutil(Cutter& c);

private:
    void profil();
    void inconnu();
    // Lines of an object or a list opened by an unknown key, passed over.
    void sauter();
    static int ouvertures(const QString& texte, const QString& cle, const QString& valeur);
    static int fermetures(const QString& texte);

    int assemblage_ = 0;
    // The library before the entry being read was added.
    model::ComptesLibrairie avantEntree;
    int composant_ = 0;
    int profondeurSaut_ = 0;
    bool enSaut_ = false;
};

// ---- The tables -------------------------------------------------------------

using Table = QHash<QString, Action>;

void Ajouter(Table& t, std::initializer_list<Regle> regles)
{
    for (const Regle& r : regles)
        t.insert(QString::fromUtf8(r.cle), r.action);
}

void Ignorer(Table& t, std::initializer_list<const char*> cles)
{
    for (const char* c : cles)
        t.insert(QString::fromUtf8(c), Rien);
}

// A length or an angle of the entry's cutter.
template <float Cutter::* Champ>
void ReelOutil(Lecteur& l)
{
    if (Cutter* c = l.outil())
        c->*Champ = l.reel();
}

template <float CutParam::* Champ, Mesure M>
void ReelJeu(Lecteur& l)
{
    Lecteur::Affectation& a = l.affecter(Lecteur::Affectation::Reel);
    a.reel = Champ;
    a.mesure = M;
    a.nombre = l.reel();
}

// The spindle speed: a whole number of turns a minute in every unit.
template <int CutParam::* Champ>
void EntierJeu(Lecteur& l)
{
    const int v = l.entier(false);
    Lecteur::Affectation& a = l.affecter(Lecteur::Affectation::Entier);
    a.entier = Champ;
    a.nombre = v;
}

template <QString CutParam::* Champ>
void TexteJeu(Lecteur& l, const QString& v)
{
    Lecteur::Affectation& a = l.affecter(Lecteur::Affectation::Texte);
    a.texte = Champ;
    a.chaine = v;
}

// A feed, brought to millimetres a minute before it is rounded once the
// entry's unit is known. A secondary feed the preset gives itself drops the
// ratio an earlier preset of the entry left, so that the completion keeps
// this feed.
template <int K>
void AvanceJeu(Lecteur& l)
{
    const double v = l.val();
    Lecteur::Affectation& a = l.affecter(Lecteur::Affectation::Avance);
    a.k = K;
    a.nombre = v;
    // Only a feed that may not fit its field is named with its text.
    if (!std::isfinite(v) || std::fabs(v) >= EntierMax - 1)
        a.chaine = l.valeur;
}

// A product link is a web address: "\/" is JSON's escaped "/".
QString Lien(const QString& v)
{
    QString lien = v;
    lien.replace(QLatin1String("\\/"), QLatin1String("/"));
    return lien;
}

void Niveau(Lecteur& l, int niveau, int marque)
{
    l.niveau = niveau;
    l.marque = marque;
}

const std::array<Table, NbNiveaux>& Tables()
{
    static const std::array<Table, NbNiveaux> tables = [] {
        std::array<Table, NbNiveaux> t;

        // 0: between the entries of the data list.
        Ajouter(t[0], {
            {"{", [](Lecteur& l) { l.nouvelleEntree(); }},
            {"VERSION", [](Lecteur& l) {
                 float version = 0;
                 if (vb::IsNumeric(l.v())) {
                     try {
                         version = vb::CSng(l.v());
                     } catch (const vb::RuntimeError&) {
                         l.noter(QStringLiteral("0"));
                     }
                 } else {
                     l.noter(QStringLiteral("0"));
                 }
                 l.lib.Version = version;
             }},
            {"]", [](Lecteur& l) { l.fin_ = true; }},
            {"}", [](Lecteur& l) { l.fin_ = true; }},
        });
        Ignorer(t[0], {"],"});

        // 1: inside an entry.
        Ajouter(t[1], {
            // The presets' tool and workpiece materials, wherever they stand.
            {"BMC", [](Lecteur& l) {
                 l.matieres[0] = l.d();
                 l.matieresDonnees[0] = true;
             }},
            {"GRADE", [](Lecteur& l) {
                 l.matieres[1] = l.d();
                 l.matieresDonnees[1] = true;
             }},
            {"DESCRIPTION", [](Lecteur& l) {
                 Tool& t = *l.assemblage();
                 // The entry's text: Fusion writes it before the geometry, so
                 // an assembly's cutter never takes it, whatever the order.
                 t.Remark = l.d();
                 if (l.nomDonne() && !l.nomParReference)
                     t.Ident = Remplace_Guillemets(l.d());
             }},
            {"GEOMETRY", [](Lecteur& l) {
                 if (l.valeur != QLatin1String("null"))
                     Niveau(l, 2, 2);
             }},
            {"GUID", [](Lecteur& l) { l.assemblage()->UID = l.v(); }},
            {"HOLDER", [](Lecteur& l) {
                 if (l.valeur != QLatin1String("null"))
                     Niveau(l, 3, 3);
             }},
            {"SHAFT", [](Lecteur& l) {
                 if (l.texte.contains(QLatin1String("null")))
                     return;
                 // A shaft before the geometry builds on the entry's cutter,
                 // which the geometry then fills.
                 if (!l.outil())
                     l.nouvelOutil();
                 Niveau(l, 4, 4);
             }},
            {"START-VALUES", [](Lecteur& l) {
                 if (!l.texte.contains(QLatin1String("null")))
                     Niveau(l, 5, 1);
             }},
            {"POST-PROCESS", [](Lecteur& l) {
                 if (l.valeur != QLatin1String("null"))
                     l.niveau = 7;
             }},
            {"PRODUCT-ID", [](Lecteur& l) {
                 l.pourOutil.reference = l.d();
                 l.pourOutil.referenceDonnee = true;
                 if (Cutter* c = l.outil())
                     c->REF_Fabricant = l.d();
                 // Fusion writes an empty one for every tool of the user's:
                 // the description stays the name.
                 if (l.nomDonne()) {
                     l.assemblage()->Ident = l.d();
                     l.nomParReference = true;
                 }
             }},
            {"PRODUCT-LINK", [](Lecteur& l) {
                 const QString lien = Lien(l.v());
                 l.pourOutil.lien = lien;
                 l.pourOutil.lienDonne = true;
                 if (Cutter* c = l.outil())
                     c->OriginalFile = lien;
                 l.assemblage()->OriginalFile = lien;
             }},
            {"REFERENCE_GUID", [](Lecteur& l) {
                 l.pourOutil.guid = l.v();
                 l.pourOutil.guidDonne = true;
                 if (Cutter* c = l.outil())
                     c->UID = l.v();
             }},
            {"VENDOR", [](Lecteur& l) {
                 l.pourOutil.fabricant = l.d();
                 l.pourOutil.fabricantDonne = true;
                 if (Cutter* c = l.outil())
                     c->Fabricant = l.d();
             }},
            {"TYPE", [](Lecteur& l) {
                 l.typeFusion = l.d();
                 // A tapered form met before keeps its type.
                 Cutter* c = l.outil();
                 l.typeAvantGeometrie = !c;
                 if (c && c->NumType == 0)
                     Type_Outil_Autodesk(l.v(), c->NumType, c->Type);
             }},
            {"TAPERED-TYPE", [](Lecteur& l) { l.formeConique(); }},
            // The unit is applied to the whole entry when it ends.
            {"UNIT", [](Lecteur& l) {
                 l.assemblage()->Unit = Unite_Fusion(l.v());
                 l.ligneUnite = l.numero;
             }},
            {"GAUGELENGTH", [](Lecteur& l) {
                 l.jaugePorte = l.reel();
                 l.ligneJauge = l.numero;
             }},
            {"SEGMENTS", [](Lecteur& l) {
                 // The entry is itself a holder.
                 l.nouveauComposant();
                 Holder& h = *l.composant();
                 h.Ident = l.assemblage()->Ident;
                 h.Type = QStringLiteral("BASICHOLDER");
                 h.NumTyp = 1;
                 Niveau(l, l.listeVide() ? 3 : 9, 1);
             }},
            {"},", [](Lecteur& l) { l.finEntree(); }},
            {"}],", [](Lecteur& l) { l.finEntree(); }},
            {"}", [](Lecteur& l) { l.finEntree(); }},
        });
        Ignorer(t[1], {"LAST_MODIFIED"});
        // An object that is the last member of its entry closes with "}":
        // the entry's members go on after it.
        const auto finObjet = [](Lecteur& l) { Niveau(l, 1, 1); };

        // 2: the geometry; every value goes to the entry's cutter.
        Ajouter(t[2], {
            {"{", [](Lecteur& l) { l.nouvelOutil(); }},
            {"CSP", [](Lecteur& l) {
                 // Through-spindle coolant; a false value leaves the code as it is.
                 const bool oui = l.booleen();
                 if (Cutter* c = l.outil(); c && oui)
                     c->Cooling = 1;
             }},
            {"DC", ReelOutil<&Cutter::Diameter>},
            {"HAND", [](Lecteur& l) {
                 const bool droite = l.booleen();
                 if (Cutter* c = l.outil())
                     c->RotDir = droite ? QStringLiteral("R") : QStringLiteral("L");
             }},
            {"LB", [](Lecteur& l) {
                 if (Cutter* c = l.outil()) {
                     c->Length = l.reel();
                     l.assemblage()->LengthOutPut = c->Length;
                 }
             }},
            {"LCF", [](Lecteur& l) {
                 // The cutting edge; the usable length too, unless the
                 // shoulder gives it.
                 if (Cutter* c = l.outil()) {
                     c->CutEdgeLen = l.reel();
                     if (!l.epauleLue)
                         c->UseableLen = c->CutEdgeLen;
                 }
             }},
            {"NOF", [](Lecteur& l) {
                 const int n = l.entier();
                 if (Cutter* c = l.outil())
                     c->EdgeNr = n;
             }},
            {"NT", [](Lecteur& l) {
                 Cutter* c = l.outil();
                 if (c && l.val() > 0 && c->EdgeNr == 0)
                     c->EdgeNr = l.entier();
             }},
            {"OAL", ReelOutil<&Cutter::TotalLen>},
            {"RE", [](Lecteur& l) {
                 if (Cutter* c = l.outil()) {
                     c->CornerRad = l.reel();
                     l.rayonLu = c->CornerRad > 0;
                 }
             }},
            {"SFDM", ReelOutil<&Cutter::ShankDiam>},
            {"SIG", [](Lecteur& l) {
                 // A flat point (180) is no point: the taper angle, before
                 // or after it, then gives the full angle.
                 if (Cutter* c = l.outil()) {
                     c->PointAng = l.reel() == 180.0f ? 0.0f : l.reel();
                     if (c->PointAng == 0 && l.angleCone)
                         c->PointAng = 2 * *l.angleCone;
                 }
             }},
            {"TA", [](Lecteur& l) {
                 if (Cutter* c = l.outil()) {
                     if (c->PointAng == 0)
                         c->PointAng = 2 * l.reel();
                     c->ChamferAng = l.reel();
                     l.angleCone = l.reel();
                 }
             }},
            {"TP", ReelOutil<&Cutter::Pitch>},
            {"SHOULDER-LENGTH", [](Lecteur& l) {
                 // How deep the cutter reaches, never its cutting edge (an
                 // engraver's edge of 0.1 mm on a shoulder of 38).
                 Cutter* c = l.outil();
                 if (c && l.reel() > 0) {
                     c->UseableLen = l.reel();
                     l.epauleLue = true;
                 }
             }},
            {"TIP-DIAMETER", [](Lecteur& l) {
                 if (Cutter* c = l.outil())
                     c->DrillDiam = c->PointDiam = l.reel();
             }},
            {"TIP-LENGTH", [](Lecteur& l) {
                 if (Cutter* c = l.outil())
                     c->DrillLen = c->PointLen = l.reel();
             }},
            {"JET_NOZZLE_DIAMETER", ReelOutil<&Cutter::Diameter>},
            {"PROFILE", [](Lecteur& l) {
                 if (l.listeVide())
                     return;
                 l.finProfil = false;
                 Niveau(l, 11, 1);
             }},
            {"},", [](Lecteur& l) { Niveau(l, 1, 1); }},
            {"}", finObjet},
        });
        Ignorer(t[2], {"THREAD-PROFILE-ANGLE", "TIP-OFFSET", "SHOULDER-DIAMETER", "CW", "JET_HEAD_CLEARANCE", "DRVA",
                       "INSD", "RA", "S", "SC", "SCTY", "TC", "TOOL_INTERNALTHREAD", "DESCRIPTION"});

        // 3: the holder (or the rest of an entry that is a holder); every
        // value goes to the entry's component.
        Ajouter(t[3], {
            {"{", [](Lecteur& l) {
                 l.nouveauComposant();
                 l.jaugePorte.reset();
             }},
            {"GAUGELENGTH", [](Lecteur& l) {
                 l.jaugePorte = l.reel();
                 l.ligneJauge = l.numero;
             }},
            {"DESCRIPTION", [](Lecteur& l) {
                 if (Holder* h = l.composant()) {
                     h->Remark = l.d();
                     if (l.nomDonne() && !l.nomComposantParReference())
                         h->Ident = Remplace_Guillemets(l.d());
                     h->Type = QStringLiteral("BASICHOLDER");
                     h->NumTyp = 1;
                 }
             }},
            {"GUID", [](Lecteur& l) {
                 if (Holder* h = l.composant())
                     h->UID = l.v();
             }},
            {"TYPE", [](Lecteur& l) {
                 if (l.v() != QLatin1String("holder")) {
                     ModuleGeneral::Message_Statut(QStringLiteral("Holder inconnu lecture fichier JSON  Niveau 3 :") +
                                                   l.valeur);
                 } else if (Holder* h = l.composant()) {
                     h->Type = QStringLiteral("BASICHOLDER");
                     h->NumTyp = 1;
                 }
             }},
            // Applied to the holder when it ends, whatever comes after.
            {"UNIT", [](Lecteur& l) {
                 const QString unite = Unite_Fusion(l.v());
                 if (Holder* h = l.composant())
                     h->Unit = unite;
             }},
            {"VENDOR", [](Lecteur& l) {
                 if (Holder* h = l.composant())
                     h->Fabricant = l.d();
             }},
            {"PRODUCT-ID", [](Lecteur& l) {
                 if (Holder* h = l.composant()) {
                     h->REF_Fabricant = l.d();
                     if (l.nomDonne()) {
                         h->Ident = l.d();
                         l.nomComposantParReference() = true;
                     }
                 }
             }},
            {"PRODUCT-LINK", [](Lecteur& l) {
                 Holder* h = l.composant();
                 if (h && !l.v().isEmpty())
                     h->OriginalFile = Lien(l.v());
             }},
            {"SEGMENTS", [](Lecteur& l) {
                 if (!l.listeVide())
                     l.niveau = 9;
             }},
            {"},", [](Lecteur& l) { l.finPorteOutil(); }},
            {"}],", [](Lecteur& l) { l.finPorteOutil(); }},
            // An entry that is a holder, last of the list, closes with "}",
            // and so does a holder that is the last member of its entry.
            {"}", [](Lecteur& l) { l.finPorteOutil(); }},
        });
        Ignorer(t[3], {"LAST_MODIFIED", "CW", "H", "HAND", "LH", "MTP", "OAL", "THSC", "W", "TOOL_ROUNDSHANK",
                       "TOOL_SIDEANGLE"});

        // 4: the shaft.
        Ajouter(t[4], {
            {"SEGMENTS", [](Lecteur& l) {
                 if (!l.listeVide())
                     Niveau(l, 10, 4);
             }},
            {"TYPE", [](Lecteur& l) {
                 // The contour is completed with the cutter's lengths when
                 // the entry ends: the geometry may come after the shaft.
                 if (l.v() == QLatin1String("shaft"))
                     l.queueTerminee = true;
                 else
                     ModuleGeneral::Message_Statut(
                         QStringLiteral("Mot clé inconnu lecture fichier JSON pour TYPE SHAFT niveau 4:") + l.cle);
             }},
            {"UNIT", [](Lecteur& l) {
                 const QString unite = Unite_Fusion(l.v());
                 if (Cutter* c = l.dernierOutil())
                     c->Unit = unite;
             }},
            {"},", [](Lecteur& l) { Niveau(l, 1, 1); }},
            {"}", finObjet},
        });
        Ignorer(t[4], {"{", "GUID"});

        // 5: the cutting data.
        Ajouter(t[5], {
            {"PRESETS", [](Lecteur& l) {
                 l.etoile = false;
                 if (!l.listeVide())
                     l.niveau = 6;
             }},
            {"*", [](Lecteur& l) {
                 l.etoile = true;
                 l.niveau = 6;
             }},
            {"},", [](Lecteur& l) { l.niveau = 1; }},
            {"]", [](Lecteur& l) { l.niveau = 1; }},
            {"}", [](Lecteur& l) { l.niveau = 1; }},
        });
        Ignorer(t[5], {"{"});

        // 6: one preset; every value goes to the working set.
        Ajouter(t[6], {
            {"F_N", [](Lecteur& l) { TexteJeu<&CutParam::Description>(l, l.valeur); }},
            {"F_Z", ReelJeu<&CutParam::Fz, Mesure::Longueur>},
            {"N", EntierJeu<&CutParam::S>},
            {"V_C", ReelJeu<&CutParam::Vc, Mesure::Vitesse>},
            {"V_F", AvanceJeu<1>},
            {"V_F_PLUNGE", AvanceJeu<2>},
            {"V_F_LEADIN", AvanceJeu<3>},
            {"V_F_RAMP", AvanceJeu<4>},
            {"V_F_LEADOUT", AvanceJeu<7>},
            {"V_F_RETRACT", AvanceJeu<9>},
            {"NAME", [](Lecteur& l) { TexteJeu<&CutParam::WorkGroup>(l, l.v()); }},
            {"TOOL-COOLANT", [](Lecteur& l) {
                 Lecteur::Affectation& a = l.affecter(Lecteur::Affectation::Entier);
                 a.entier = &CutParam::Lub;
                 a.nombre = Code_Arrosage(l.v());
             }},
            {"STEPDOWN", ReelJeu<&CutParam::AP, Mesure::Longueur>},
            {"STEPOVER", ReelJeu<&CutParam::AE, Mesure::Longueur>},
            {"RAMP-ANGLE", ReelJeu<&CutParam::PlungeAngle, Mesure::Aucune>},
            {"RAMP-TYPE", [](Lecteur& l) { TexteJeu<&CutParam::PlungeType>(l, l.v()); }},
            {"},", [](Lecteur& l) { l.stockerJeu(false); }},
            {"]", [](Lecteur& l) {
                 l.stockerJeu(false);
                 l.niveau = 5;
             }},
            {"}", [](Lecteur& l) {
                 // In a list the "]" that follows stores the last preset.
                 if (l.etoile) {
                     l.stockerJeu(true);
                     l.niveau = 5;
                 }
             }},
        });
        Ignorer(t[6], {"{", "N_RAMP", "DESCRIPTION", "GUID", "", "USE-STEPDOWN", "USE-STEPOVER", "STEPDOWN-FINISHING",
                       "STEPOVER-FINISHING"});

        // 7: the post-processor data.
        Ajouter(t[7], {
            {"NUMBER", [](Lecteur& l) { l.assemblage()->Number = l.entier(); }},
            {"},", [](Lecteur& l) { l.niveau = 1; }},
            {"}", [](Lecteur& l) { l.niveau = 1; }},
        });
        Ignorer(t[7], {"{", "BREAK-CONTROL", "COMMENT", "DIAMETER-OFFSET", "LENGTH-OFFSET", "LIVE",
                       "MANUAL-TOOL-CHANGE", "TURRET", "COMPENSATION-OFFSET", "TOOL-COOLANT"});

        // 9 and 10: the segment list of a holder and of a shaft.
        Ajouter(t[9], {
            {"{", [](Lecteur& l) {
                 l.retour = 9;
                 l.niveau = 12;
             }},
            {"},", [](Lecteur& l) { l.niveau = 1; }},
        });
        Ajouter(t[10], {
            {"{", [](Lecteur& l) {
                 l.retour = 10;
                 l.niveau = 12;
             }},
            {"},", [](Lecteur& l) { l.niveau = 4; }},
            {"],", [](Lecteur& l) { l.niveau = 4; }},
        });

        // 12: one segment.
        Ajouter(t[12], {
            {"HEIGHT", [](Lecteur& l) { l.hauteur = l.reel(); }},
            {"LOWER-DIAMETER", [](Lecteur& l) { l.rayonBas = l.reel() / 2; }},
            {"UPPER-DIAMETER", [](Lecteur& l) { l.rayonHaut = l.reel() / 2; }},
            {"},", [](Lecteur& l) {
                 l.ajouterSegment();
                 l.niveau = l.retour;
             }},
            {"}],", [](Lecteur& l) { l.fermerSegments(); }},
            {"],", [](Lecteur& l) { l.fermerSegments(); }},
            // A segment list that is the last member of its object.
            {"]", [](Lecteur& l) { l.fermerSegments(); }},
        });
        Ignorer(t[12], {"{", "}"});
        return t;
    }();
    return tables;
}

// ---- Lines ------------------------------------------------------------------

void Lecteur::preparer(int numeroLigne)
{
    numero = numeroLigne;
    luDouble_ = luSimple_ = arrondiNomme_ = vFait_ = false;
    valeur.truncate(0);  // its buffer kept for the next value
    Lire_Cle_Valeur(texte, cle, valeur);
}

void Lecteur::ligne(QString& ligneTexte, bool ouvre, int numeroLigne)
{
    texte.swap(ligneTexte);
    preparer(numeroLigne);
    if (enSaut_) {
        sauter();
        return;
    }
    // Every level but 0 belongs to an entry, whose assembly the actions write to.
    if (niveau != 0 && !assemblage())
        Niveau(*this, 0, 0);
    if (niveau == 11) {
        profil();
        return;
    }
    executer(ouvre);
}

void Lecteur::executer(bool ouvre)
{
    const Table& table = Tables()[size_t(niveau)];
    const auto it = table.constFind(cle);
    if (it == table.constEnd()) {
        inconnu();
        if (ouvre || ouvertures(texte, cle, valeur) > 0) {
            enSaut_ = true;
            profondeurSaut_ = ouvertures(texte, cle, valeur);
        }
        return;
    }
    clePersistante = &it.key();
    (*it)(*this);
}

void Lecteur::inconnu()
{
    const char* message = niveau >= 0 && niveau < NbNiveaux ? MessagesInconnus[size_t(niveau)] : nullptr;
    if (!message)
        return;
    const QString suite = niveau == 0 ? LECTURE_TEBIS::Mot_Cle_Ligne(texte) : cle;
    ModuleGeneral::Message_Statut(QString::fromUtf8(message) + suite);
}

int Lecteur::ouvertures(const QString& texte, const QString& /*cle*/, const QString& valeur)
{
    if (texte == QLatin1String("{") || texte == QLatin1String("["))
        return 1;
    return texte.size() > 2 && valeur == QLatin1String("[") ? 1 : 0;
}

int Lecteur::fermetures(const QString& texte)
{
    int n = 0;
    for (const QChar c : texte) {
        if (c != QLatin1Char('}') && c != QLatin1Char(']'))
            break;
        ++n;
    }
    return n;
}

void Lecteur::sauter()
{
    profondeurSaut_ += ouvertures(texte, cle, valeur) - fermetures(texte);
    if (profondeurSaut_ <= 0)
        enSaut_ = false;
}

void Lecteur::noter(const QString& commeLu)
{
    // A value of a megabyte is quoted by its start and length, not laid out whole in the box.
    ignorees.noter(numero,
                   Ressource::MyLoadResString(TexteValeurLueComme).arg(cle, commeLu, Fonction::Extrait_Cite(valeur)));
}

double Lecteur::lire(bool simple)
{
    bool& lu = simple ? luSimple_ : luDouble_;
    double& nombre = simple ? simple_ : double_;
    if (lu)
        return nombre;
    lu = true;
    nombre = 0;
    if (valeur == QLatin1String("null"))
        return nombre;
    // A number written as a JSON string ("0.4", as Fusion wrote some in
    // 2015) is that number; a string that is not wholly one is named as it
    // stands.
    QStringView texteNombre = valeur;
    if (valeur.size() > 2 && valeur.startsWith(QLatin1Char('"')) && valeur.endsWith(QLatin1Char('"'))) {
        const QStringView dedans = QStringView(valeur).sliced(1, valeur.size() - 2);
        if (Fonction::Lire_Nombre_Entier(dedans).ok())
            texteNombre = dedans;
    }
    // JSON writes no decimal comma: "12,5" typed by hand is no number of
    // the file (neither 12 nor 12.5) and is named with its line. (A number
    // is a few characters: looked at in place, not through a text search.)
    if (std::find(texteNombre.begin(), texteNombre.end(), QLatin1Char(',')) != texteNombre.end()) {
        if (nombres) {
            Fonction::Nombre_Lu refuse;
            refuse.etat = Fonction::Nombre_Lu::Pas_Nombre;
            nombres->refuser(refuse, numero, cle, texteNombre.toString());
        }
        return nombre;
    }
    if (nombres) {
        if (simple) {
            float f = 0;
            if (nombres->simple(texteNombre, f, numero, cle))
                nombre = f;
        } else {
            nombres->double_(texteNombre, nombre, numero, cle);
        }
        return nombre;
    }
    const Fonction::Nombre_Lu l =
        simple ? Fonction::Lire_Nombre_Simple(texteNombre) : Fonction::Lire_Nombre_Entier(texteNombre);
    nombre = l.ok() ? l.valeur : 0;
    return nombre;
}

int Lecteur::entier(bool nommer, double facteur)
{
    const double lu = val() * facteur;
    const double d = vb::Round(lu);
    if (!std::isfinite(d) || std::fabs(d) > (facteur == 1 ? EntierMax : 2147483647.0)) {
        noter(QStringLiteral("0"));
        return 0;
    }
    if (nommer && d != lu && nombres && !arrondiNomme_) {
        // Named once per member, however many fields take it.
        arrondiNomme_ = true;
        const bool chaine = valeur.size() > 2 && valeur.startsWith(QLatin1Char('"'));
        nombres->arrondir(chaine ? QStringView(valeur).sliced(1, valeur.size() - 2) : QStringView(valeur), d,
                          numero, cle);
    }
    return int(d);
}

bool Lecteur::booleen()
{
    try {
        return vb::CBool(v());
    } catch (const vb::RuntimeError&) {
        noter(vb::CStr(false));
        return false;
    }
}

// ---- Entries, cutters, components -------------------------------------------

void Lecteur::nouvelleEntree()
{
    avantEntree = model::Noter_Comptes();
    assemblage_ = lib.addTool(Tool());
    composant_ = 0;
    jeu = CutParam();
    etoile = false;
    typeFusion.clear();
    typeAvantGeometrie = false;
    affectations.clear();
    pourOutil = PourOutil();
    nomParReference = false;
    queueTerminee = false;
    ligneUnite = 0;
    jaugePorte.reset();
    ligneJauge = 0;
    matieres = {};
    matieresDonnees = {};
    Niveau(*this, 1, 1);
}

void Lecteur::nouvelOutil()
{
    Tool* t = assemblage();
    if (!t)
        return;
    // A shaft met before the geometry already made the entry's cutter.
    if (outil() && t->CutterIndex == lib.Cutters.count())
        return;
    Cutter c;
    c.RotDir = QStringLiteral("R");
    c.PlungeAng = 90;
    c.Unit = QStringLiteral("MM");
    c.AssemblyOnly = 1;
    appliquerPourOutil(c);
    t->CutterIndex = lib.addCutter(c);
    rayonLu = epauleLue = false;
    angleCone.reset();
}

// What the entry gave its cutter before the cutter was made.
void Lecteur::appliquerPourOutil(Cutter& c)
{
    const PourOutil& p = pourOutil;
    if (p.referenceDonnee)
        c.REF_Fabricant = p.reference;
    if (p.lienDonne)
        c.OriginalFile = p.lien;
    if (p.guidDonne)
        c.UID = p.guid;
    if (p.fabricantDonne)
        c.Fabricant = p.fabricant;
}

void Lecteur::nouveauComposant()
{
    Tool* t = assemblage();
    if (!t)
        return;
    Holder h;
    h.AssemblyOnly = 1;
    composant_ = lib.addHolder(h);
    nomPorteParReference = false;
    t->HolderList.clear();
    t->NbHolder = t->HolderList.append(composant_);
}

void Lecteur::formeConique()
{
    Cutter* c = outil();
    const QString& forme = v();
    if (forme != QLatin1String("tapered_ball") && forme != QLatin1String("tapered_bull_nose")) {
        ModuleGeneral::Message_Statut(QStringLiteral("Type tapered inconnu lecture fichier JSON  Niveau 1 :") + valeur);
        return;
    }
    if (c)
        Forme_Conique(*c, forme, rayonLu);
    else
        pourOutil.conique = forme;  // given its dimensions at the entry's end
}

void Lecteur::unitePouce()
{
    Tool& t = *assemblage();
    // A value that no Single holds in millimetres is named and left out.
    const Refus_Pouce refus = Refus_Pouce_Rapport(nombres, ligneUnite > 0 ? ligneUnite : numero);
    for (int k = 1; k <= t.Param.count(); ++k)
        t.Param[k] = Conversion_Pouce_Parametres(t.Param[k], refus);
    if (Cutter* c = outil())
        *c = Conversion_Pouce_Outil(*c, refus);
    t = Conversion_Pouce_Assemblage(t, refus);
}

// The end of a preset: its set is made at the entry's end.
void Lecteur::stockerJeu(bool finaliser)
{
    if (!assemblage())
        return;
    affecter(Affectation::Fin).k = finaliser ? 1 : 0;
}

void Lecteur::ajouterJeu(bool finaliser)
{
    Tool* t = assemblage();
    if (!t)
        return;
    // The completion takes the secondary feeds from their ratios; the
    // lead-out and retract feeds get none from it, so one the preset gives
    // would be lost: it is kept, with its ratio for the presets after it.
    const int donnees[] = {jeu.F7, jeu.F9};
    // Fusion's fz is a feed per tooth on every tool (its feed is fz x flutes x
    // n); the program counts the feed of a drill, a counterbore, a chamfer
    // mill... per revolution. Such a tool's fz becomes fz x flutes, so that
    // the program's rule gives Fusion's feed, now and once the library is
    // saved and opened again. An fz a preset inherits is converted already.
    const Cutter& outil = lib.Cutters.get(t->CutterIndex);
    if (fzDonne && jeu.Fz != 0 && outil.TypeTool != 0 && outil.EdgeNr > 1) {
        jeu.Fz = float(double(jeu.Fz) * outil.EdgeNr);
        ++fzParTour;
        const QString nom = typeFusion.isEmpty() ? outil.Type : typeFusion;
        if (!typesParTour.contains(nom))
            typesParTour << nom;
    }
    fzDonne = false;
    Gestion_Conditions_usinage::Calcul_Conditions_Coupe(outil, jeu, -1, finaliser ? -1 : 0);
    for (int i = 0; i < 2; ++i) {
        const int k = i == 0 ? 7 : 9;
        if (donnees[i] != 0 && jeu.Fn(k) == 0 && jeu.Pc_Fn(k) == 0) {
            jeu.Fn(k) = donnees[i];
            if (jeu.F1 != 0)
                jeu.Pc_Fn(k) = float(double(donnees[i]) / jeu.F1);
        }
    }
    t->NbCutPara = t->Param.append(jeu);
}

void Lecteur::retirerAssemblage()
{
    if (lib.Tools.valid(assemblage_)) {
        lib.Tools.removeAt(assemblage_);
        lib.syncCounts();
    }
    assemblage_ = 0;
}

void Lecteur::finPorteOutil()
{
    Holder* h = composant();
    Tool* t = assemblage();
    // The holder's unit, or that of an entry that is itself a holder, once
    // its contour is whole.
    if (h && marque == 1 && t && h->Unit.isEmpty())
        h->Unit = t->Unit;
    if (h && h->Unit == QLatin1String("IN"))
        *h = Conversion_Pouce_Composant(*h, Refus_Pouce_Rapport(nombres, numero));
    if (h && h->Profil.count() > 0) {
        h->Length = h->Profil[h->Profil.count()].Y;
        if (t)
            t->LengthToolHolder = h->Length;
    }
    // The gauge length the holder gives is its length in the assembly; its
    // segments may be drawn past it, up the spindle's taper: their height
    // is then its overall length.
    if (h && jaugePorte && *jaugePorte > 0) {
        float jauge = *jaugePorte;
        if (h->Unit != QLatin1String("IN") ||
            Pouce_Mm(jauge, QStringLiteral("gaugeLength"), Refus_Pouce_Rapport(nombres, ligneJauge))) {
            if (h->Profil.count() > 0 && h->TotalLen == 0)
                h->TotalLen = h->Length;
            h->Length = jauge;
            if (t)
                t->LengthToolHolder = h->Length;
        }
    }
    jaugePorte.reset();
    if (marque != 1) {
        Niveau(*this, 1, 1);
        return;
    }
    // The entry was itself a holder: it becomes a stand-alone component,
    // with what the entry's members said of it before its segments (Fusion
    // writes them there) or after them.
    if (h) {
        if (t) {
            if (h->Ident.isEmpty())
                h->Ident = t->Ident;
            if (h->UID.isEmpty())
                h->UID = t->UID;
            if (h->OriginalFile.isEmpty())
                h->OriginalFile = t->OriginalFile;
        }
        const PourOutil& p = pourOutil;
        if (h->Fabricant.isEmpty() && p.fabricantDonne)
            h->Fabricant = p.fabricant;
        if (h->REF_Fabricant.isEmpty() && p.referenceDonnee)
            h->REF_Fabricant = p.reference;
        lib.Comp_Ind.append(composant_);
        lib.syncCounts();
        h->AssemblyOnly = 0;
        lib.Sel_Comp = composant_;
        lib.Sel_Tool = lib.Sel_Assm = 0;
        if (t && !t->Remark.isEmpty())
            h->Remark = t->Remark;
    }
    retirerAssemblage();
    Niveau(*this, 0, 0);
}

void Lecteur::finEntree()
{
    Niveau(*this, 0, 0);
    Tool* t = assemblage();
    if (!t)
        return;
    Cutter* c = outil();
    // Members come in any order: a tapered form or a type written before the
    // geometry still gives the cutter its form and type.
    if (c && !pourOutil.conique.isEmpty())
        Forme_Conique(*c, pourOutil.conique, rayonLu);
    if (c && c->NumType == 0 && typeAvantGeometrie)
        Type_Outil_Autodesk(typeFusion, c->NumType, c->Type);
    // The technology of its type, as the library file gives it back when it
    // is opened again: the cutting data are completed by the rule they will
    // be read by (a drill's feed per revolution).
    if (c)
        c->TypeTool = AA_Module_Conversion::Calcul_TypeTool(c->NumType);
    // The taper angle, taken from the axis while the type was not known,
    // is the whole point angle for the types Autodesk writes it so.
    if (c && angleCone && c->PointAng == 2 * *angleCone) {
        c->PointAng = 0;
        Angle_Cone_Autodesk(*c, *angleCone);
    }
    // The unit applies to the whole entry: its cutter, its shaft and its
    // lengths, then its presets, whose sets are made now that the cutter
    // they are completed for is whole and in millimetres.
    if (t->Unit == QLatin1String("IN"))
        unitePouce();
    if (queueTerminee)
        completerQueue();
    faireJeux();
    if (c && c->NumType == 0 && c->Type.isEmpty()) {
        ++outilsSansType;
        const QString nom = typeFusion.isEmpty() ? QStringLiteral("?") : typeFusion;
        if (!typesInconnus.contains(nom))
            typesInconnus << nom;
    }
    Termine_Entree(assemblage_);
    assemblage_ = 0;
    composant_ = 0;
}

// The presets' sets, from their values in the file's order: each set goes
// on from the one before it, and is completed for the entry's cutter.
void Lecteur::faireJeux()
{
    if (affectations.empty())
        return;
    const bool pouces = assemblage()->Unit == QLatin1String("IN");
    jeu = CutParam();
    fzDonne = false;
    if (matieresDonnees[0])
        jeu.ToolMat = matieres[0];
    if (matieresDonnees[1])
        jeu.WorkMat = matieres[1];
    for (const Affectation& a : affectations) {
        switch (a.quoi) {
        case Affectation::Texte:
            jeu.*a.texte = a.chaine;
            break;
        case Affectation::Entier:
            jeu.*a.entier = int(a.nombre);
            break;
        case Affectation::Reel: {
            if (a.reel == &CutParam::Fz)
                fzDonne = true;
            float v = float(a.nombre);
            if (pouces && a.mesure == Mesure::Longueur)
                Pouce_Mm(v, a.cle ? *a.cle : QString(), Refus_Pouce_Rapport(nombres, a.ligne));
            else if (pouces && a.mesure == Mesure::Vitesse)
                v = float(double(v) / 3.28084);
            jeu.*a.reel = v;
            break;
        }
        case Affectation::Avance:
            jeu.Fn(a.k) = avance(a, pouces);
            if (a.k != 1)
                jeu.Pc_Fn(a.k) = 0;
            break;
        case Affectation::Fin:
            ajouterJeu(a.k == 1);
            break;
        }
    }
    affectations.clear();
    Niveau(*this, 0, 0);
}

// A feed in millimetres a minute, rounded; one beyond what a field holds is
// named with its line and reads 0.
int Lecteur::avance(const Affectation& a, bool pouces)
{
    const double facteur = pouces ? 25.4 : 1.0;
    const double lu = a.nombre * facteur;
    const double d = vb::Round(lu);
    if (!std::isfinite(d) || std::fabs(d) > (pouces ? 2147483647.0 : EntierMax)) {
        ignorees.noter(a.ligne, Ressource::MyLoadResString(TexteValeurLueComme)
                                    .arg(a.cle ? *a.cle : QString(), QStringLiteral("0"), Fonction::Extrait_Cite(a.chaine)));
        return 0;
    }
    return int(d);
}

bool Lecteur::retirerEntreeCoupee()
{
    if (!assemblage())
        return false;
    model::Revenir_Aux_Comptes(avantEntree);
    assemblage_ = 0;
    composant_ = 0;
    return true;
}

// ---- Segments and contours -----------------------------------------------------

void Lecteur::ajouterSegment()
{
    if (marque == 4) {
        if (dernierOutil())
            Ajoute_Segment_Outil(hauteur, rayonBas, rayonHaut);
    } else if (composant_ != 0 && composant_ == lib.Holders.count()) {
        Ajoute_Segment_Composant(hauteur, rayonBas, rayonHaut);
    }
}

void Lecteur::fermerSegments()
{
    ajouterSegment();
    VBArray<ProfilPoint>* contour = nullptr;
    int* nb = nullptr;
    if (marque == 4) {
        if (Cutter* c = dernierOutil()) {
            contour = &c->Profil;
            nb = &c->NbProfil;
        }
    } else if (composant_ != 0 && composant_ == lib.Holders.count()) {
        contour = &composant()->Profil;
        nb = &composant()->NbProfil;
    }
    if (contour && contour->count() > 0) {
        ProfilPoint p;
        p.Y = (*contour)[contour->count()].Y;
        p.Kind = QStringLiteral("C");
        *nb = contour->append(p);
    }
    niveau = marque == 4 ? 4 : 3;
}

void Lecteur::completerQueue()
{
    // The body contour starts at the top of the cutting part: its last radius
    // is carried up to where the cutter's overall length ends.
    Cutter* c = dernierOutil();
    if (!c || c->Profil.count() < 2)
        return;
    const int n = c->Profil.count();
    if (c->TotalLen <= c->Profil[n].Y + c->CutEdgeLen)
        return;
    const float h = c->TotalLen - c->CutEdgeLen;
    ProfilPoint& dernier = c->Profil[n];
    dernier.X = c->Profil[n - 1].X;
    dernier.Y = h;
    ProfilPoint axe;
    axe.Y = h;
    axe.Kind = dernier.Kind;
    c->NbProfil = c->Profil.append(axe);
}

// ---- Cutting profile ----------------------------------------------------------------

void Lecteur::pointProfil()
{
    ProfilPoint p;
    Fonction::Nombre_Lu lu;
    QString refuse;
    if (!Point_Profil_Segment(element, p, lu, refuse)) {
        // The element's point is left out, and an arc whole: its centre
        // without its end (or its end without its centre) would draw
        // another contour.
        int ligne = numero;
        for (const auto& [l, t] : lignesElement)
            if (t.contains(refuse))
                ligne = l;
        if (nombres)
            nombres->refuser(lu, ligne, genre == QLatin1String("M") ? QStringLiteral("center") : QStringLiteral("end"),
                             refuse);
        if (Cutter* c = dernierOutil(); c && centreAjoute > 0 && centreAjoute == c->ProfilFF.count()) {
            c->ProfilFF.removeAt(centreAjoute);
            c->NbProfilFF = c->ProfilFF.count();
        }
        centreAjoute = 0;
        elementRefuse = true;
        return;
    }
    p.Kind = genre;
    if (genre == QLatin1String("M"))
        p.ArcDir = sens;
    // The end of an arc whose centre was refused goes with it.
    if (elementRefuse)
        return;
    if (Cutter* c = dernierOutil()) {
        c->NbProfilFF = c->ProfilFF.append(p);
        centreAjoute = genre == QLatin1String("M") ? c->NbProfilFF : 0;
    }
}

void Lecteur::profil()
{
    if (cle == QLatin1String("{")) {
        element.clear();
        lignesElement.clear();
        centreAjoute = 0;
        elementRefuse = false;
    } else if (cle == QLatin1String("ARC")) {
        if (valeur == QLatin1String("true"))
            genre = QStringLiteral("M");
    } else if (cle == QLatin1String("CCW")) {
        sens = valeur == QLatin1String("false") ? QStringLiteral("CW") : QStringLiteral("CCW");
    } else if (cle == QLatin1String("END")) {
        genre = QStringLiteral("C");
        sens.clear();
        element += texte;
        lignesElement.append({numero, texte});
    } else if (cle == QLatin1String("},")) {
        pointProfil();
    } else if (cle == QLatin1String("}")) {
        pointProfil();
        finProfil = true;
    } else if (cle == QLatin1String("],") || (finProfil && cle == QLatin1String("]"))) {
        // After the last element the list itself ends (with "]" when it is
        // the geometry's last member); before, a coordinate list ends.
        if (finProfil) {
            Niveau(*this, 2, 1);
        } else {
            pointProfil();
            element.clear();
            lignesElement.clear();
        }
    } else {
        element += texte;
        lignesElement.append({numero, texte});
    }
}

} // namespace

int Lecture_Fusion360_JSON(const QString& chemin)
{
    QByteArray octets;
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile() || !textlines::readFile(chemin, octets))
        return 1;
    // Fusion's ".tools" export is a zip archive holding the library as
    // "tools.json": told apart from a file that is no library at all.
    if (octets.startsWith("PK\x03\x04"))
        return ArchiveZip;
    // The reader takes one member per line. A library in another layout (on
    // one line, members side by side) is laid out so first, in memory, also
    // when a value is not JSON ("NaN", "12mm"): that value is then named as
    // in the indented file, and every line keeps the number it has in the
    // file.
    std::vector<int> lignesFichier;
    if (!Disposition_Une_Valeur_Par_Ligne(octets)) {
        bool tropProfond = false;
        octets = Une_Valeur_Par_Ligne(octets, &lignesFichier, &tropProfond);
        if (tropProfond)
            return TropProfond;
    }
    const auto ligneFichier = [&lignesFichier](int l) {
        return l >= 1 && size_t(l) <= lignesFichier.size() ? lignesFichier[size_t(l) - 1] : l;
    };
    textlines::LineReader lignes(octets);
    QByteArray brute;
    QByteArrayView vue;

    // Line 1 opens the object (a byte-order mark or another character may
    // stand before the brace), and line 1 or 2 opens its data list. Exports
    // of 2016 to 2018 write no blank before the bracket.
    lignes.next(brute);
    QString premiere = Commun_XML::UTF8_Vers_Unicode(brute);
    const bool accolade = premiere.startsWith(Accolade) || (premiere.size() >= 2 && premiere[1] == Accolade);
    if (!accolade)
        return 4;
    if (premiere.startsWith(QChar(0xFEFF)))
        premiere.remove(0, 1);
    if (premiere != QLatin1String("{ \"data\": [") && premiere != QLatin1String("{ \"data\":[")) {
        if (!lignes.next(brute))
            return 4;
        // Indented with blanks or with tabs.
        const QString deuxieme = Commun_XML::UTF8_Vers_Unicode(brute).trimmed();
        // An empty list may close on the same line.
        static const char* const ouvertures[] = {"\"data\": [", "\"data\":[", "\"data\": [],", "\"data\":[],",
                                                 "\"data\": []", "\"data\":[]"};
        if (std::none_of(std::begin(ouvertures), std::end(ouvertures),
                         [&](const char* o) { return deuxieme == QLatin1String(o); }))
            return 4;
    }

    const CompteRendu::Avant avant = CompteRendu::Noter();
    ToolListe& lib = Librairie();
    if (lib.Ident.isEmpty())
        lib.Ident = chemin;
    AA_Module_Conversion::Horodate_Librairie();
    const int nbAssemblagesAvant = lib.Tools.count();

    Lecteur l;
    ModuleGeneral::NombresFichier nombres(l.ignorees, chemin);
    l.nombres = &nombres;
    bool enAttente = false;  // a "{" split off the line before
    QString ligne;
    while (!l.fini()) {
        bool ouvre = false;
        if (enAttente) {
            ligne.resize(1);
            ligne[0] = Accolade;
            enAttente = false;
        } else {
            if (!lignes.next(vue))
                break;
            // A control character (a NUL of a damaged file) never reaches a field.
            Ligne_JSON(vue, ligne);
            if (ligne.size() > 1 && ligne.endsWith(Accolade)) {
                qsizetype n = ligne.lastIndexOf(Accolade);
                while (n > 0 && ligne[n - 1] == QLatin1Char(' '))
                    --n;
                ligne.truncate(n);
                enAttente = ouvre = true;
            }
        }
        l.ligne(ligne, ouvre, ligneFichier(lignes.lineNumber()));
    }
    // A file that ends before its list closes is cut: the entries read
    // whole stay, the caller says so.
    if (!l.fini()) {
        l.retirerEntreeCoupee();
        CompteRendu::Couper(chemin, ligneFichier(lignes.lineNumber()));
    }

    for (int i = nbAssemblagesAvant + 1; i <= lib.Tools.count(); ++i)
        Nomme_Elements_Assemblage(i);
    l.ignorees.conclure(chemin, nombres.refus());
    // A library without a tool is no success: the caller says so.
    if (CompteRendu::Conclure(avant, chemin, Ressource::MyLoadResString(TexteSansOutil)))
        return 0;
    Signale_Types_Inconnus(chemin, l.outilsSansType, l.typesInconnus);
    if (l.fzParTour > 0) {
        const QString m = Ressource::MyLoadResString(TexteFzParTour)
                              .arg(chemin, QString::number(l.fzParTour), l.typesParTour.join(QStringLiteral(", ")));
        ModuleGeneral::Message_Statut(m);
        ui::msgBox(m, ui::Buttons::Ok, ui::Icon::Information);
    }
    return 0;
}

} // namespace LECTURE_FUSION360

/*
 * Reads a Pokolm text export into the shared tool library, line by line. The main loop cleans a
 * line, cuts it into object, exit or entry, and hands it to the handler of the current state
 * through a table indexed by that state. The handlers share one Lecture, fill the element opened
 * last and choose the next state, so nesting is followed by states and flags, without a stack.
 * Order matters: a unit line has to come before the lengths it scales. Closing an element fills
 * its missing values, and the end of the read reports refused numbers and cut files.
 */
#include "formats/tables/lecture_pokolm.h"

#include "core/commun_texte.h"
#include "core/cp1252.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "cutting/gestion_conditions_usinage.h"
#include "formats/tables/nombres_en_cours.h"
#include "model/compte_rendu_lecture.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/library.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <functional>

namespace LECTURE_Pokolm {

namespace {

// "Pokolm: a tool's length out of the holder taken as its usable length
// (UsableLength)"
constexpr int TexteSortieEstimee = 22256;

// The values serve as indices into Traitements, so a state added or moved here needs the same
// change, at the same position, in that table.
enum class Etat { AvantExport, Export, Combinaison, Outil, PorteOutil, Contour, PointContour, DonneesCoupe, JeuCoupe };

// What the reading keeps from line to line.
struct Lecture {
    // Only references are kept, so the library and the list of ignored lines must outlive the
    // reading.
    Lecture(ToolListe& l, ModuleGeneral::LignesIgnorees& i) : lib(l), ignorees(i) {}
    ToolListe& lib;
    ModuleGeneral::LignesIgnorees& ignorees;
    int numeroLigne = 0;
    Etat etat = Etat::AvantExport;
    // Decides where a closed tool or holder leads: with 1 it goes back to the open combination,
    // otherwise out of the element level.
    int niveauHaut = 0; // last object read at the export level: 1 combination, 2 tool, 3 holder
    // Chooses whether a contour point goes to the cutter or to the holder, and which state follows
    // a contour or the cutting data.
    int courant = 0;    // element opened last: 1 combination, 2 tool, 3 holder
    // Millimetres per unit of the file. It is 1 until a unit line says otherwise and goes back to
    // 1 when an element closes, so one element's inches never scale the next.
    double facteur = 1;
    int nbOutils = 0;
    int nbAssemblages = 0;
    int nbComposants = 0;
    // Number of the current cutting set within the tool, counted from 1; 0 means that no set has
    // been opened yet.
    int numeroJeu = 0;
    // True while the "Holders" list is open: the exit that closes the list must not be taken for
    // the end of the combination.
    bool dansHolders = false;
    // True while the "cutter" object is open, for the same reason: its exit must not close the
    // tool.
    bool dansCutter = false;
    // Set once the exit of "CutParams" has been seen, so that the next exit is known to close the
    // object around it.
    bool apresCutParams = false;
    // Filled by both the cutting data and the set handlers. It is copied into the tool at the end
    // of a set but not emptied, so what a set does not give is carried over from the one before.
    CutParam jeu;
    ProfilPoint point;
    // The tool's dimensions as written, for its body profile.
    double d1 = 0, d2 = 0, d3 = 0, l1 = 0, l3 = 0;
    // Positions in the library's lists, 0 until an element of that kind is opened. The element is
    // looked up again on use instead of being held by pointer while elements are being added.
    int assemblage = 0;
    int outil = 0;
    int composant = 0;

    // These three need their element to have been opened: the states that call them are entered
    // only after the matching index is set.
    Tool& a() { return lib.Tools[assemblage]; }
    Cutter& c() { return lib.Cutters[outil]; }
    Holder& h() { return lib.Holders[composant]; }
};

// One line as the states see it.
struct Ligne {
    QString texte;
    QString objet;      // name of an "object" line
    bool estObjet = false;
    bool sortie = false; // "exit" closes the innermost object
    bool entree = false; // an "entry" line
    // Stays empty on a line that is no entry, which the handlers rely on when they compare keys.
    QString cle;        // its key
    QString valeur;
};

QString premierMot(const QString& ligne) { return Fonction::Texte_Avant_Premier(ligne, QStringLiteral(" ")); }

// Number fields, read whole and named under the line's key when refused.
double nombre(const QString& v) { return NombresEnCours::Simple(v); }
// The bounds are close to those of a double, so they put no practical limit on the number before
// it is converted to an int.
int entier(const QString& v) { return vb::CLng(NombresEnCours::Entier(v, -1e308, 1e308)); }
// Uses the factor in force at the call: 2 read after the unit "IN" gives 50.8, read before it 2.
float longueur(const Lecture& L, const QString& v) { return vb::CSng(nombre(v) * L.facteur); }

// Only the exact text "IN" gives 25.4; any other unit, an empty one included, counts as
// millimetres. The element keeps the unit's text as written.
void uniteDe(Lecture& L, QString& unite, const QString& v)
{
    unite = v;
    L.facteur = v == QLatin1String("IN") ? 25.4 : 1.0;
}

// Contours and cutting data are entered only from a tool or a holder, so whatever is not a holder
// is a tool here.
void etatElement(Lecture& L) { L.etat = L.courant == 3 ? Etat::PorteOutil : Etat::Outil; }

// A pocket of the library's own magazine numbered by the file.
void poche(Lecture& L, int numero, const QString& ident, int correspondance, int numType, int adresse)
{
    // 0 stands for an element without a pocket and is passed over silently.
    if (numero == 0)
        return;
    // The list grows up to the number given, so the range keeps a stray value from inflating it:
    // 12000 is noted as a line left out and no pocket is made.
    if (numero < 1 || numero > 9999) {
        L.ignorees.noter(L.numeroLigne, Ressource::Lire_Texte(20681).arg(numero));
        return;
    }
    ToolListe& lib = L.lib;
    // Pockets are counted from 1. Number 12 in a list of 5 extends it to 12, and 6 to 11 exist
    // without having been filled by this call.
    if (lib.Tsets.count() < numero)
        lib.Tsets.resize(numero);
    if (lib.NB_Tset < numero)
        lib.NB_Tset = numero;
    Tset& p = lib.Tsets[numero];
    // Overwrites what the pocket held, so of two elements with the same number the later one
    // stays. Name and type are those known when the number is read.
    p.Ident = ident;
    p.Correspondance = correspondance;
    // Callers pass 2 for a combination and 1 for a single tool; adresse is then a position in
    // Tools or in Cutters.
    p.TypeAssembly = correspondance == 2 ? 1 : 0;
    p.Number = numero;
    p.NumTyp = numType;
    p.Adresse = adresse;
}

// Must run before any line of the tool is handled, since the handlers reach the tool through the
// index set here. It leaves niveauHaut alone: the caller sets it for a tool read by itself.
void nouvelOutil(Lecture& L, bool dansCombinaison)
{
    Cutter c;
    c.AssemblyOnly = dansCombinaison ? 1 : 0;
    // A tool inside a combination is marked AssemblyOnly and added by another call than one that
    // stands by itself.
    L.outil = dansCombinaison ? L.lib.addCutter(c) : L.lib.addListedCutter(c);
    ++L.nbOutils;
    // Dimensions and cutting values left from another tool must not fill
    // the gaps of this one.
    L.d1 = L.d2 = L.d3 = L.l1 = L.l3 = 0;
    L.jeu = CutParam();
    L.dansCutter = false;
    L.apresCutParams = false;
    L.numeroJeu = 0;
    L.courant = 2;
    L.etat = Etat::Outil;
}

// Counterpart of nouvelOutil for holders, with the same split between those of a combination and
// those listed by themselves. Linking the holder to its combination is left to the caller.
void nouveauComposant(Lecture& L, bool dansCombinaison)
{
    Holder h;
    h.AssemblyOnly = dansCombinaison ? 1 : 0;
    L.composant = dansCombinaison ? L.lib.addHolder(h) : L.lib.addListedHolder(h);
    ++L.nbComposants;
    L.courant = 3;
    L.etat = Etat::PorteOutil;
}

// --- Before export and export level ------------------------------------------

void avantExport(Lecture& L, const Ligne& l)
{
    // Entries and exits found before the export mean nothing yet and are dropped without a
    // message.
    if (!l.estObjet)
        return;
    if (l.objet == QLatin1String("export"))
        L.etat = Etat::Export;
    else
        ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu niveau -1 XML Pokolm :") + l.texte);
}

// Accepts the root followed by exactly one digit from 1 to 9: "Holder3" matches "Holder", while
// "Holder", "Holders", "Holder0" and "Holder12" do not.
bool objetNumerote(const QString& nom, const QString& racine)
{
    return nom.size() == racine.size() + 1 && nom.startsWith(racine) && nom.back() >= QLatin1Char('1') &&
           nom.back() <= QLatin1Char('9');
}

void niveauExport(Lecture& L, const Ligne& l)
{
    if (l.estObjet) {
        if (l.objet == QLatin1String("ToolCombis") || objetNumerote(l.objet, QStringLiteral("ToolCombi"))) {
            L.assemblage = L.lib.addTool(Tool());
            ++L.nbAssemblages;
            // Level 1 makes the tools and holders that follow parts of this combination until
            // another element is opened at the export level.
            L.niveauHaut = L.courant = 1;
            L.dansHolders = false;
            L.etat = Etat::Combinaison;
        } else if (l.objet == QLatin1String("Tool")) {
            nouvelOutil(L, false);
            L.niveauHaut = 2;
        } else if (l.objet == QLatin1String("Holder")) {
            nouveauComposant(L, false);
            L.niveauHaut = 3;
        } else {
            ModuleGeneral::Message_Statut(QStringLiteral("Mot Clé Object Pokolm inconnu ") + l.objet);
        }
        return;
    }
    if (l.sortie) {
        // The export object's own end: what follows needs another "export".
        L.etat = Etat::AvantExport;
        return;
    }
    // The export's name replaces the file path that Lecture_Pokolm puts in an empty library name
    // before reading.
    if (l.cle == QLatin1String("ExportName"))
        L.lib.Ident = l.valeur;
    else if (l.cle == QLatin1String("DataVersion"))
        L.lib.Version = float(nombre(l.valeur));
    else if (l.cle == QLatin1String("ExportDate"))
        L.lib.Date = l.valeur;
    else if (l.cle != QLatin1String("Language") && l.cle != QLatin1String("DataSource") &&
             l.cle != QLatin1String("Time"))
        ModuleGeneral::Message_Statut(QStringLiteral("Mot Clé Pokolm inconnu ") + l.cle);
}

// --- Tool combination ---------------------------------------------------------

void finCombinaison(Lecture& L)
{
    // The gaps are filled in a fixed order, each step using the one before: holder length first,
    // then the length out of the holder, then the check against the tool.
    Tool& t = L.a();
    // Null when the combination has no valid tool; name and tool length then have nothing to be
    // taken from.
    const Cutter* c = L.lib.Cutters.valid(t.CutterIndex) ? &L.lib.Cutters[t.CutterIndex] : nullptr;
    if (t.SettingLen == 0)
        t.SettingLen = t.Length;
    if (t.Ident.isEmpty() && c)
        t.Ident = c->Ident;
    if (t.LengthToolHolder == 0) {
        float somme = 0;
        // Bounded by the stored count and by the list itself, and positions that point to no
        // holder add nothing.
        for (int k = 1; k <= t.NbHolder && k <= t.HolderList.count(); ++k)
            if (L.lib.Holders.valid(t.HolderList[k]))
                somme += L.lib.Holders[t.HolderList[k]].Length;
        t.LengthToolHolder = somme;
    }
    if (t.LengthOutPut == 0)
        t.LengthOutPut = t.Length - t.LengthToolHolder;
    const float lameOutil = c ? c->Length : 0.0f;
    // The tool may not stand out less than its own length. With a total of 120 and holders of 80
    // the rest is 40; for a tool of length 50 it becomes 50 and the total 130. A negative rest
    // without a tool becomes 0.
    if (t.LengthOutPut < 0 || t.LengthOutPut < lameOutil) {
        t.LengthOutPut = lameOutil;
        t.Length = t.LengthOutPut + t.LengthToolHolder;
    }
    // The combination closed last ends up selected, which replaces the selection its own tool made
    // when it closed.
    L.lib.Sel_Assm = L.assemblage;
    L.lib.Sel_Comp = 0;
    L.lib.Sel_Tool = 0;
    L.facteur = 1;
    // A second combination of the same export object is read as well.
    L.etat = Etat::Export;
}

void combinaison(Lecture& L, const Ligne& l)
{
    if (l.estObjet) {
        if (l.objet == QLatin1String("Tool")) {
            nouvelOutil(L, true);
            L.a().CutterIndex = L.outil;
        } else if (l.objet == QLatin1String("Holders")) {
            L.dansHolders = true;
        } else if (objetNumerote(l.objet, QStringLiteral("Holder"))) {
            nouveauComposant(L, true);
            Tool& t = L.a();
            // The last holder read ends nearest the tool.
            t.HolderList.insert(1, L.composant);
            // Inserting at 1 pushes the earlier holders up: Holder1 then Holder2 gives the list
            // Holder2, Holder1. The count is kept equal to the list because later loops are
            // bounded by both.
            t.NbHolder = t.HolderList.count();
        } else {
            ModuleGeneral::Message_Statut(QStringLiteral("Mot Clé Object Pokolm inconnu pour def assemblé = ") +
                                          l.objet);
        }
        return;
    }
    if (l.sortie) {
        // The holders and the tool consume their own exits in their own states, so an exit seen
        // here closes either the "Holders" list or the combination.
        if (L.dansHolders)
            L.dansHolders = false;
        else
            finCombinaison(L);
        return;
    }
    Tool& t = L.a();
    const QString& k = l.cle;
    const QString& v = l.valeur;
    if (k == QLatin1String("Ident")) {
        t.Ident = AA_Module_Conversion::Nettoie_Nom(v);
    } else if (k == QLatin1String("NumType")) {
        t.NumType = entier(v);
    } else if (k == QLatin1String("Unit")) {
        uniteDe(L, t.Unit, v);
    } else if (k == QLatin1String("Remark")) {
        t.Remark = v;
    } else if (k == QLatin1String("Number")) {
        t.Number = entier(v);
        poche(L, t.Number, t.Ident, 2, t.NumType, L.assemblage);
    } else if (k == QLatin1String("SettingLen")) {
        t.SettingLen = nombre(v) * L.facteur;
    } else if (k == QLatin1String("TotalLength")) {
        t.Length = longueur(L, v);
    } else if (k == QLatin1String("LengthToolHolder")) {
        t.LengthToolHolder = longueur(L, v);
    } else if (k == QLatin1String("LengthOutPut")) {
        t.LengthOutPut = longueur(L, v);
    } else if (k == QLatin1String("UsableLength")) {
        t.UseableLen = longueur(L, v);
    } else {
        ModuleGeneral::Message_Statut(QStringLiteral("Mot Clé Pokolm inconnu ") + k);
    }
}

// --- Tool ---------------------------------------------------------------------

// Lengths read times the unit factor, angles as they are.
struct ChampOutil {
    const char* cle;
    float Cutter::*champ;
    bool facteur;
};

// Looked up before the other keys of a tool, so a key listed here never reaches them. Several keys
// share a field, such as UsableLength and l4 for Length, and the last one in the file wins. The
// array size must equal the number of rows: a spare row would hold a null key and a null field.
const std::array<ChampOutil, 24> ChampsOutil = {{
    {"SettingLen", &Cutter::SettingLen, true},   {"Pitch", &Cutter::Pitch, true},
    {"UsableLength", &Cutter::Length, true},     {"l4", &Cutter::Length, true},
    {"UseableEdgeLen", &Cutter::UseableLen, true}, {"CutEdgeLen", &Cutter::CutEdgeLen, true},
    {"TotalLength", &Cutter::TotalLen, true},    {"r", &Cutter::CornerRad, true},
    {"RadiusType", &Cutter::CornerRad, true},    {"PointDiam", &Cutter::PointDiam, true},
    {"CoreDiam", &Cutter::CoreDiam, true},       {"DrillDiam", &Cutter::DrillDiam, true},
    {"DrillLen", &Cutter::DrillLen, true},       {"ChamferLen", &Cutter::ChamferLen, true},
    {"DiamL", &Cutter::DiamL, true},             {"DiamH", &Cutter::DiamH, true},
    {"StepLen", &Cutter::StepLen, true},         {"LargeDiam", &Cutter::LargeDiam, true},
    {"CoreDepth", &Cutter::CoreDepth, true},     {"ChamferAng", &Cutter::ChamferAng, false},
    {"StepAng", &Cutter::StepAng, false},        {"PlungeAng", &Cutter::PlungeAng, false},
    {"ToolDiam", &Cutter::Diameter, true},       {"Diameter", &Cutter::Diameter, true},
}};

// Keys the reading knows and leaves aside.
const QStringList IgnoresOutil = {"ArticleID", "ShankDiam", "ShankLength", "d",        "h",
                                  "l2",        "Toolradius", "Shankradius", "Rotation", "RotationId",
                                  "DVersatz",  "LVersatz",   "thdAngle"};

void entreeOutil(Lecture& L, const QString& k, const QString& v)
{
    Cutter& c = L.c();
    for (const ChampOutil& f : ChampsOutil) {
        if (k == QLatin1String(f.cle)) {
            // Read once: a refused value is named once.
            const double n = nombre(v);
            // With the unit "IN", a Pitch of 0.5 is stored as 12.7, while a StepAng of 45 stays
            // 45.
            c.*f.champ = vb::CSng(f.facteur ? n * L.facteur : n);
            // Kept in the file's unit, as d2 is, because finOutil compares the two before any
            // scaling.
            if (k == QLatin1String("ToolDiam") || k == QLatin1String("Diameter"))
                L.d1 = n;
            // The combination's usable length is its reach; a tool's is
            // taken as its length out of the holder, which the box says is
            // an estimate.
            if (k == QLatin1String("UsableLength"))
                L.ignorees.noterEstimation(Ressource::Lire_Texte(TexteSortieEstimee));
            return;
        }
    }
    if (k == QLatin1String("Tooltype")) {
        c.Type = Type_Outil_Pokolm(v);
        c.NumType = AA_Module_Conversion::Code_Type_Outil(c.Type);
        // The combination takes over the type of its tool, replacing a type number it read
        // earlier.
        if (L.niveauHaut == 1)
            L.a().NumType = c.NumType;
    } else if (k == QLatin1String("Article")) {
        c.Ident = AA_Module_Conversion::Nettoie_Nom(v);
    } else if (k == QLatin1String("Description")) {
        c.Remark = v;
    } else if (k == QLatin1String("Unit")) {
        uniteDe(L, c.Unit, v);
    } else if (k == QLatin1String("Toolid")) {
        c.Number = entier(v);
        poche(L, c.Number, c.Ident, 1, c.NumType, L.outil);
    } else if (k == QLatin1String("RotDir")) {
        c.RotDir = v;
    } else if (k == QLatin1String("ThreadType")) {
        c.ThreadType = v;
    } else if (k == QLatin1String("CutMat")) {
        c.CutMat = v;
    } else if (k == QLatin1String("d1")) {
        L.d1 = nombre(v);
        c.Diameter = vb::CSng(L.d1 * L.facteur);
    } else if (k == QLatin1String("d2")) {
        L.d2 = nombre(v);
        c.ShankDiam = vb::CSng(L.d2 * L.facteur);
    } else if (k == QLatin1String("d3")) {
        // d3, l1 and l3 have no field of their own on the tool; they wait here for the profile
        // built when it closes.
        L.d3 = nombre(v);
    } else if (k == QLatin1String("l1")) {
        L.l1 = nombre(v);
    } else if (k == QLatin1String("l3") || k == QLatin1String("CylindricalLength")) {
        L.l3 = nombre(v);
    } else if (k == QLatin1String("EdgeNr")) {
        c.EdgeNr = vb::CInt(nombre(v));
    } else if (k == QLatin1String("CouplingUp")) {
        c.CpUp = Lire_Coupling(v);
    } else if (k == QLatin1String("ConicAngle")) {
        // A negative angle is brought up to 0.
        c.PointAng = std::max(0.0f, vb::CSng(nombre(v)));
    } else if (k == QLatin1String("ReamerTol")) {
        // The tolerance is kept as text; Str puts a space in front of a positive number, hence the
        // trim.
        c.ReamerTol = vb::Str(nombre(v) * L.facteur).trimmed();
    } else if (!IgnoresOutil.contains(k)) {
        ModuleGeneral::Message_Statut(QStringLiteral("Mot Clé Pokolm inconnu pour outil = ") + k);
    }
}

void finOutil(Lecture& L)
{
    Cutter& c = L.c();
    // An unset setting length falls back on the tool's length, and an unset plunge angle on 90
    // degrees.
    if (c.SettingLen == 0)
        c.SettingLen = c.Length;
    if (c.PlungeAng == 0)
        c.PlungeAng = 90;
    // A contour of two points or more read from the file is kept. Otherwise a body is built, but
    // only when the cutting and shank diameters differ.
    if (c.NbProfil <= 1 && L.d1 != L.d2) {
        // The body from the catalogue's dimensions, in the library's millimetres.
        const double f = L.facteur;
        const double d2 = L.d2 * f, d3 = L.d3 * f, l1 = L.l1 * f, l3 = L.l3 * f;
        // Already scaled when it was read, so unlike the four dimensions above it must not be
        // multiplied again.
        const double ce = c.CutEdgeLen;
        // Points are radius and height, with heights lowered by the cutting edge length. For d2
        // 10, d3 8, l1 60, l3 30 and an edge of 5 they are (0,0), (4,0), (4,25), (5,26), (5,55),
        // (0,55). The step from d3 to d2 rises as much as it widens, a 45 degree cone.
        const double points[6][2] = {{0, 0},
                                     {d3 / 2, 0},
                                     {d3 / 2, l3 - ce},
                                     {d2 / 2, l3 + (d2 - d3) / 2 - ce},
                                     {d2 / 2, l1 - ce},
                                     {0, l1 - ce}};
        // Removes the single point that a profile may still hold at this stage.
        c.Profil.clear();
        for (const auto& p : points) {
            ProfilPoint pp;
            pp.X = float(p[0]);
            pp.Y = float(p[1]);
            pp.Kind = QStringLiteral("C");
            c.Profil.append(pp);
        }
        c.NbProfil = c.Profil.count();
    }
    L.etat = L.niveauHaut == 1 ? Etat::Combinaison : Etat::AvantExport;
    // A three-point contour is closed on the axis at the height of its last point: (0,0), (5,0),
    // (5,40) gains (0,40). The point is copied before the append, so nothing refers into the list
    // while it grows.
    if (c.NbProfil == 3 && c.Profil.count() >= 3) {
        ProfilPoint axe = c.Profil[3];
        axe.X = 0;
        c.Profil.append(axe);
        c.NbProfil = c.Profil.count();
    }
    L.lib.Sel_Tool = L.outil;
    L.lib.Sel_Comp = 0;
    L.lib.Sel_Assm = 0;
    L.facteur = 1;
    // The combination becomes the current element again, as its remaining lines follow.
    if (L.niveauHaut == 1)
        L.courant = 1;
}

void outil(Lecture& L, const Ligne& l)
{
    if (l.entree) {
        entreeOutil(L, l.cle, l.valeur);
        return;
    }
    if (l.estObjet) {
        if (l.objet == QLatin1String("cutter")) {
            L.numeroJeu = 0;
            L.dansCutter = true;
            L.etat = Etat::DonneesCoupe;
        } else if (L.dansCutter) {
            // A further object inside "cutter" resumes the cutting data without resetting the set
            // number, so its sets are numbered after those already stored.
            L.etat = Etat::DonneesCoupe;
        } else if (l.objet == QLatin1String("Contour")) {
            // Goes straight to the point state, which ignores object lines: the line that opens
            // the first point passes through, and that point's exit leads to the contour state,
            // which opens the following ones.
            L.etat = Etat::PointContour;
        }
        return;
    }
    if (l.sortie) {
        if (L.dansCutter)
            L.dansCutter = false;
        else
            finOutil(L);
    }
}

// --- Holder -------------------------------------------------------------------

void finComposant(Lecture& L)
{
    // Down the stack of the last assembly: a FORM coupling below a component
    // is what the component under it couples to.
    if (L.lib.Tools.valid(L.lib.NB_Assm)) {
        Tool& t = L.lib.Tools[L.lib.NB_Assm];
        // Position 1 is nearest the tool, so k is the component above k - 1. The pass runs after
        // every holder, and joints already matched are left alone because the names then agree.
        for (int k = std::min(t.NbHolder, t.HolderList.count()); k >= 2; --k) {
            if (!L.lib.Holders.valid(t.HolderList[k]) || !L.lib.Holders.valid(t.HolderList[k - 1]))
                continue;
            const Holder& haut = L.lib.Holders[t.HolderList[k]];
            Holder& bas = L.lib.Holders[t.HolderList[k - 1]];
            if (haut.CpDn.Type == QLatin1String("FORM") && bas.CpUp.Name != haut.CpDn.Name)
                bas.CpUp = haut.CpDn;
        }
    }
    L.facteur = 1;
    // A holder read by itself returns to the export level, where another element can follow.
    L.etat = L.niveauHaut == 1 ? Etat::Combinaison : Etat::Export;
    if (L.niveauHaut == 1)
        L.courant = 1;
}

void porteOutil(Lecture& L, const Ligne& l)
{
    Holder& h = L.h();
    if (l.entree) {
        const QString& k = l.cle;
        const QString& v = l.valeur;
        if (k == QLatin1String("Contour")) {
            L.etat = Etat::Contour;
        } else if (k == QLatin1String("type")) {
            // Put in upper case before the lookup, so the code does not depend on how the file
            // writes the type.
            h.Type = v.toUpper();
            h.NumTyp = AA_Module_Conversion::Code_Type_Composant(h.Type);
        } else if (k == QLatin1String("NumTyp")) {
            h.NumTyp = entier(v);
        } else if (k == QLatin1String("Article")) {
            h.Ident = AA_Module_Conversion::Nettoie_Nom(v);
        } else if (k == QLatin1String("Remark")) {
            h.Remark = v;
        } else if (k == QLatin1String("Length")) {
            h.Length = longueur(L, v);
        } else if (k == QLatin1String("CouplingUp")) {
            h.CpUp = Lire_Coupling(v);
        } else if (k == QLatin1String("CouplingDn")) {
            h.CpDn = Lire_Coupling(v);
        } else if (k != QLatin1String("ArticleID")) {
            ModuleGeneral::Message_Statut(QStringLiteral("Mot Clé Pokolm inconnu ") + k);
        }
        return;
    }
    if (l.estObjet) {
        if (l.objet == QLatin1String("Contour"))
            L.etat = Etat::PointContour;
        return;
    }
    if (l.sortie) {
        finComposant(L);
        return;
    }
    // What remains is neither object, exit nor entry: bare "key=value" lines. A line without a key
    // before the "=" is dropped silently.
    const QString k = Cle_Egal(l.texte);
    if (k.isEmpty())
        return;
    static const QStringList ignores = {"A", "d1min", "d1max", "d2", "d3", "d4", "l1", "l2", "l3"};
    if (k == QLatin1String("Unit"))
        uniteDe(L, h.Unit, Valeur_Egal(l.texte));
    else if (k == QLatin1String("Length"))
        h.Length = vb::CSng(nombre(Valeur_Egal(l.texte)));
    else if (!ignores.contains(k))
        ModuleGeneral::Message_Statut(QStringLiteral("Mot Clé Pokolm inconnu ") + k);
}

// --- Contours -----------------------------------------------------------------

void contour(Lecture& L, const Ligne& l)
{
    if (l.estObjet) {
        bool ok = false;
        // Only an object named by a positive number is a point; any other name leaves the state
        // unchanged.
        if (l.objet.toDouble(&ok) > 0 && ok)
            L.etat = Etat::PointContour;
    } else if (l.sortie) {
        etatElement(L);
    }
}

void pointContour(Lecture& L, const Ligne& l)
{
    if (l.cle == QLatin1String("1"))
        L.point.Kind = l.valeur;
    else if (l.cle == QLatin1String("2"))
        L.point.X = vb::CSng(nombre(l.valeur));
    else if (l.cle == QLatin1String("3"))
        L.point.Y = vb::CSng(nombre(l.valeur));
    // The point is stored at its exit, so its three entries may come in any order and a missing
    // one keeps the default.
    if (!l.sortie)
        return;
    if (L.courant == 3) {
        Holder& h = L.h();
        h.Profil.append(L.point);
        h.NbProfil = h.Profil.count();
    } else if (L.courant == 2) {
        Cutter& c = L.c();
        c.Profil.append(L.point);
        c.NbProfil = c.Profil.count();
    }
    // Starts the next point afresh, so it cannot inherit a coordinate from this one.
    L.point = ProfilPoint();
    L.etat = Etat::Contour;
}

// --- Cutting data -------------------------------------------------------------

void donneesCoupe(Lecture& L, const Ligne& l)
{
    if (l.estObjet) {
        // Must be tested before "CutPara", which is contained in "CutParams": the other way round,
        // the list itself would count as a set.
        if (l.texte.contains(QLatin1String("CutParams"))) {
            L.apresCutParams = false;
        } else if (l.texte.contains(QLatin1String("CutPara"))) {
            ++L.numeroJeu;
            L.etat = Etat::JeuCoupe;
        } else {
            L.jeu.ToolMat = l.objet;
        }
        return;
    }
    if (l.sortie) {
        // Once a set has been read, the first exit closes "CutParams" and the second returns to
        // the element. Without a set, the first exit already returns.
        if (L.numeroJeu == 0 || L.apresCutParams)
            etatElement(L);
        else
            L.apresCutParams = true;
        return;
    }
    // Quality replaces the tool material and Coating is added to it, so Quality has to come first:
    // "HM" then "TiN" gives "HM TiN".
    if (l.cle == QLatin1String("cooling"))
        L.jeu.Lub = Code_Arrosage_Pokolm(l.valeur);
    else if (l.cle == QLatin1String("Quality"))
        L.jeu.ToolMat = l.valeur;
    else if (l.cle == QLatin1String("Coating"))
        L.jeu.ToolMat += QStringLiteral(" ") + l.valeur;
}

// Joins the work material from its parts: material A, sub-material B and application C give
// "A-B-C". The set is then copied to its number in the tool.
void finJeu(Lecture& L)
{
    CutParam& p = L.jeu;
    if (!p.CutMaterial.isEmpty())
        p.WorkMat = p.CutMaterial;
    if (!p.CutSubMaterial.isEmpty())
        p.WorkMat += QStringLiteral("-") + p.CutSubMaterial;
    if (!p.TypeOfApplication.isEmpty())
        p.WorkMat += QStringLiteral("-") + p.TypeOfApplication;
    Cutter& c = L.c();
    const int n = L.numeroJeu;
    // Sets are counted from 1, so the list needs n entries before entry n can be written.
    if (c.NbCutPara < n) {
        c.NbCutPara = n;
        c.Param.resize(n);
    }
    c.Param[n] = p;
    L.etat = Etat::DonneesCoupe;
}

void jeuCoupe(Lecture& L, const Ligne& l)
{
    if (l.sortie) {
        finJeu(L);
        return;
    }
    if (!l.entree)
        return;
    CutParam& p = L.jeu;
    const QString& k = l.cle;
    const QString& v = l.valeur;
    // The finishing depths (Schlichten) are the ones stored in AP and AE below; the roughing ones
    // (Schruppen) are known but left aside without a message.
    static const QStringList ignores = {"SchruppenXY", "SchruppenZ", "RVorschub", "ZVorschub", "ProzMatFproZahn",
                                        "ProzMatSchnittgeschw"};
    if (k == QLatin1String("CutSubMaterial")) {
        p.CutSubMaterial = v;
        p.WorkMat = v;
    } else if (k == QLatin1String("CutMaterial")) {
        p.CutMaterial = v;
    } else if (k == QLatin1String("TypeOfApplication")) {
        p.TypeOfApplication = v;
    } else if (k == QLatin1String("Vc")) {
        p.Vc = longueur(L, v);
    } else if (k == QLatin1String("Fz")) {
        p.Fz = longueur(L, v);
    } else if (k == QLatin1String("Vf")) {
        // The single feed is made a whole number and given to all four feeds of the set, with
        // Pc_Fn 2 to 9 put at 1.
        const int f = vb::CLng(nombre(v) * L.facteur);
        p.F1 = p.F2 = p.F3 = p.F4 = f;
        for (int i = 2; i <= 9; ++i)
            p.Pc_Fn(i) = 1;
    } else if (k == QLatin1String("n")) {
        p.S = entier(v);
    } else if (k == QLatin1String("Lubrif")) {
        p.Lub = entier(v);
    } else if (k == QLatin1String("SchlichtenZ")) {
        p.AP = vb::CSng(nombre(v));
    } else if (k == QLatin1String("SchlichtenXY")) {
        p.AE = vb::CSng(nombre(v));
    } else if (!ignores.contains(k)) {
        ModuleGeneral::Message_Statut(QStringLiteral("Mot Clé Pokolm inconnu ") + k);
    }
}

// Each state's handling of a line, in the order of Etat.
using Traitement = void (*)(Lecture&, const Ligne&);
const std::array<Traitement, 9> Traitements = {avantExport, niveauExport, combinaison,  outil,   porteOutil,
                                               contour,     pointContour, donneesCoupe, jeuCoupe};

// Sorts a line into at most one of object, exit and entry. A line that is none of them leaves with
// only its text, which the holder state still reads as "key=value".
Ligne decouper(const QString& texte)
{
    Ligne l;
    l.texte = texte;
    const QString premier = premierMot(texte);
    // Looks at the first word alone, so "object" inside a value does not open anything.
    l.estObjet = premier.contains(QLatin1String("object"));
    if (l.estObjet) {
        l.objet = Nom_Objet(texte);
        return l;
    }
    // Only "exit" as a word closes: a value holding "exit" is a value.
    l.sortie = premier == QLatin1String("exit");
    l.entree = !l.sortie && texte.contains(QLatin1String("entry"));
    if (l.entree)
        l.cle = Lire_Entree(texte, l.valeur);
    return l;
}

// Replaces hexadecimal character references by their characters and copies everything else. Text
// without any is returned at once.
QString decoderEntites(const QString& v)
{
    if (!v.contains(QLatin1String("&#x")))
        return v;
    QString r;
    r.reserve(v.size());
    qsizetype i = 0;
    while (i < v.size()) {
        const qsizetype debut = v.indexOf(QLatin1String("&#x"), i);
        if (debut < 0) {
            r += QStringView(v).mid(i);
            break;
        }
        r += QStringView(v).mid(i, debut - i);
        const qsizetype fin = v.indexOf(QLatin1Char(';'), debut + 3);
        bool ok = false;
        // Requires at least one character between the prefix and the semicolon; the same test
        // covers a missing semicolon, where fin is -1.
        const uint code = fin > debut + 3 ? QStringView(v).mid(debut + 3, fin - debut - 3).toUInt(&ok, 16) : 0;
        // A code above FFFF would not fit in one QChar.
        if (!ok || code > 0xFFFF) {
            // Not an entity: kept as it is.
            r += QLatin1String("&#x");
            // Moves past the prefix only, so the text after it is copied as usual and a later
            // reference is still decoded.
            i = debut + 3;
            continue;
        }
        // Codes below 256 are read as Windows-1252 bytes: "&#x80;" gives the euro sign, where
        // Unicode has a control character.
        r += code < 256 ? QChar(Cp1252::toUnicode(uchar(code))) : QChar(char16_t(code));
        i = fin + 1;
    }
    return r;
}

} // namespace

QString Nom_Objet(const QString& ligne)
{
    if (!premierMot(ligne).contains(QLatin1String("object")))
        return QString();
    return Fonction::Texte_Apres_Dernier(ligne, QStringLiteral(" "));
}

// Cuts at the first space and the first "=": "entry CutMat = HM" gives the key "CutMat" and the
// value "HM", and a further "=" stays in the value. Without "=" the rest of the line is the key
// and the value is empty, as for the "Contour" entry of a holder.
QString Lire_Entree(const QString& ligne, QString& valeur)
{
    valeur.clear();
    if (!ligne.contains(QLatin1String("entry")))
        return QString();
    const qsizetype espace = ligne.indexOf(QLatin1Char(' '));
    const qsizetype egal = ligne.indexOf(QLatin1Char('='));
    if (espace < 0)
        return QString();
    QString cle;
    if (egal < 0) {
        cle = ligne.mid(espace + 1).trimmed();
    } else {
        // An "=" before the first space leaves no room for a key, which is then empty, though the
        // value is still read.
        cle = egal > espace ? ligne.mid(espace + 1, egal - espace - 1).trimmed() : QString();
        valeur = decoderEntites(ligne.mid(egal + 1).trimmed());
    }
    return cle;
}

QString Cle_Egal(const QString& ligne)
{
    // Below 1 covers both a missing "=" and one in first position, which has no key in front of
    // it.
    if (ligne.indexOf(QLatin1Char('=')) < 1)
        return QString();
    return Commun::Extraire_Champ(ligne, 1, QStringLiteral("=")).trimmed();
}

// Everything after the first "=" is the value, further "=" included. Unlike in Lire_Entree,
// character references are left as written.
QString Valeur_Egal(const QString& ligne)
{
    const qsizetype egal = ligne.indexOf(QLatin1Char('='));
    if (egal < 1)
        return QString();
    return ligne.mid(egal + 1).trimmed();
}

// Expects name, type and either one diameter or three, separated by commas: 'X',FORM,63 gives the
// name X, the type FORM and the diameter 63. Any other number of fields shows a message, and the
// name and type found are still returned.
Coupling Lire_Coupling(const QString& texte)
{
    Coupling c;
    const QStringList champs = texte.split(QLatin1Char(','));
    const QString& premier = champs[0];
    const qsizetype q1 = premier.indexOf(QLatin1Char('\''));
    const qsizetype q2 = q1 < 0 ? -1 : premier.indexOf(QLatin1Char('\''), q1 + 1);
    // Takes the text between the quotes, up to the end of the field when the closing one is
    // missing, or the whole field when there is none. The split always yields at least one field,
    // so the first can be read even from an empty text.
    c.Name = q1 < 0 ? premier : premier.mid(q1 + 1, q2 < 0 ? -1 : q2 - q1 - 1);
    if (champs.size() > 1)
        c.Type = champs[1];
    if (champs.size() == 3) {
        c.Diam = vb::CSng(NombresEnCours::Simple(champs[2]));
    } else if (champs.size() == 5) {
        c.Diam = vb::CSng(NombresEnCours::Simple(champs[2]));
        c.MinDiam = vb::CSng(NombresEnCours::Simple(champs[3]));
        c.MaxDiam = vb::CSng(NombresEnCours::Simple(champs[4]));
    } else {
        ui::msgBox(Ressource::Lire_Texte(21310) + QString::number(champs.size() - 1) + QStringLiteral("\r\n") +
                   ModuleGeneral::FichierEnCours());
    }
    return c;
}

// Compares in upper case and maps the German and variant names to the library's types. An unknown
// name is shown to the user and becomes an ENDCUTTER, so the caller always gets a usable type.
QString Type_Outil_Pokolm(const QString& texte)
{
    const QString t = texte.toUpper();
    if (t == QStringLiteral("KUGELFRÄSER") || t == QLatin1String("SPHERECUTTER"))
        return QStringLiteral("SPHERECUTTER");
    if (t == QLatin1String("ENDCUTTER") || t == QStringLiteral("RADIENFRÄSER"))
        return QStringLiteral("ENDCUTTER");
    if (t == QLatin1String("BURRCUTTER") || t == QLatin1String("BURCUTTER"))
        return QStringLiteral("BURCUTTER");
    static const QStringList memes = {"CONECUTTER",   "THREADCUTTER", "CENTERCUTTER", "SPOTCUTTER",
                                      "TWISTCUTTER",  "TAPCUTTER",    "REAMERCUTTER", "BORINGCUTTER",
                                      "SPECIALCUTTER", "STEPCUTTER",  "SIDECUTTER"};
    if (memes.contains(t))
        return t;
    ui::msgBox(Ressource::Lire_Texte(21311) + texte + QStringLiteral("\r\n") + ModuleGeneral::FichierEnCours());
    return QStringLiteral("ENDCUTTER");
}

// The position in the list is the code, so its order must not change: "outer cooling with water"
// gives 5. "special coolant no.3" gives 12, within the range 10 to 19, and an unknown text -1.
// Texts are compared exactly, so respelling one changes what is recognised.
int Code_Arrosage_Pokolm(const QString& texte)
{
    static const std::array<const char*, 10> codes = {"none",
                                                      "inner cooling with air",
                                                      "inner cooling with water",
                                                      "inner cooling with miminal lubrication coolant",
                                                      "outer cooling with air",
                                                      "outer cooling with water",
                                                      "outer cooling with minimal lubrication coolant",
                                                      "inner and outer cooling with air",
                                                      "inner and outer cooling with water",
                                                      "inner and outer cooling with minimal lubrication coolant"};
    if (texte == QLatin1String("dry required"))
        return 0;
    for (size_t i = 0; i < codes.size(); ++i)
        if (texte == QLatin1String(codes[i]))
            return int(i);
    for (int n = 1; n <= 10; ++n)
        if (texte == QStringLiteral("special coolant no.%1").arg(n))
            return 9 + n;
    return -1;
}

// Returns 1 when the path is no readable file, 0 when the read added nothing, and otherwise the
// number of tools, combinations and holders opened.
int Lecture_Pokolm(const QString& chemin)
{
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile())
        return 1;
    QByteArray donnees;
    QString erreur;
    if (!textlines::readFile(chemin, donnees, &erreur)) {
        ModuleGeneral::Message_Statut(erreur);
        return 1;
    }
    ToolListe& lib = model::library();
    // Taken before anything is added, because the end of the read compares the library with it.
    const CompteRendu::Avant debut = CompteRendu::Noter();
    // The file the messages of this read name.
    ModuleGeneral::FichierEnCours() = chemin;
    if (lib.Ident.isEmpty())
        lib.Ident = chemin;
    AA_Module_Conversion::Horodate_Librairie();
    ModuleGeneral::LignesIgnorees ignorees;
    // The order of these objects matters: portee is built on nombres, which is built on ignorees,
    // and they are destroyed in reverse.
    ModuleGeneral::NombresFichier nombres(ignorees, chemin);
    const NombresEnCours::Portee portee(nombres);
    Lecture L(lib, ignorees);
    textlines::LineReader lecteur(donnees);
    QByteArrayView brute;
    QString texte;
    // The objects open: 1 inside the export, between two of its elements;
    // the library then is what a cut file keeps.
    int ouverts = 0;
    model::ComptesLibrairie entiers = model::Noter_Comptes();
    try {
        while (lecteur.next(brute)) {
            L.numeroLigne = lecteur.lineNumber();
            AA_Module_Conversion::Nettoie_Ligne_Cp1252(brute, texte);
            if (texte.isEmpty() || texte.startsWith(QLatin1Char('*')))
                continue;
            const Ligne l = decouper(texte);
            // The line number and the key are announced before the handler runs, so a number it
            // refuses can be reported under them.
            NombresEnCours::Ligne(L.numeroLigne);
            NombresEnCours::Champ(l.cle);
            Traitements[size_t(L.etat)](L, l);
            // Held at 0 so that a surplus exit cannot hide an object opened later.
            ouverts = std::max(0, ouverts + (l.estObjet ? 1 : 0) - (l.sortie ? 1 : 0));
            // With export open the count is 1, a tool inside makes it 2, and its exit brings it
            // back to 1: only then do the counts take in the finished tool.
            if (ouverts <= 1)
                entiers = model::Noter_Comptes();
        }
        // A file that ends before its objects are closed ("exit") is cut:
        // the element it stops in goes whole, the caller says so.
        if (ouverts > 0)
            CompteRendu::Couper(chemin, lecteur.lineNumber(), entiers);
    } catch (const vb::RuntimeError& e) {
        // A runtime error ends the read at this line. It is noted with its number, the elements
        // read before it stay, and the check for a cut file is skipped.
        ignorees.noter(L.numeroLigne, Ressource::Lire_Texte(20680).arg(L.numeroLigne).arg(e.description()));
    }
    // A file without one element of the format gave nothing.
    const bool rien = CompteRendu::Rien_Ajoute(debut);
    ignorees.conclure(chemin, nombres.refus(), !rien);
    if (rien) {
        CompteRendu::Conclure(debut, chemin);
        return 0;
    }
    // Every set of the library, not only those just read, completed.
    Gestion_Conditions_usinage::Completer_Conditions_Librairie(lib);
    return L.nbOutils + L.nbAssemblages + L.nbComposants;
}

} // namespace LECTURE_Pokolm

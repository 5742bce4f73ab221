/*
 * Imports cutters and holders from two FeatureCAM exports into the shared library: a tab-separated
 * text file and an XML tool crib. The text reader walks line by line from a group title to a
 * header to rows, and hands the rows to the generic CSV code. The XML reader cuts the text at each
 * ">" and drives a level-based state machine whose state lives in one Lecture. It adds an entry
 * when an object opens, fills it member by member, and converts units only when the object closes.
 * Both readers return 0 or 4 and report the lines they could not use.
 */
#include "formats/tables/lecture_featurecam.h"

#include "core/commun_xml.h"
#include "core/cp1252.h"
#include "core/fonction_geometrie.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "formats/tables/nombres_en_cours.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"

#include <QFileInfo>

#include <cmath>

using LECTURE_CSV_GENERIQUE::DefinitionCSV;

namespace LECTURE_FEATURECAM {

namespace {

// A group title moves the reader to Entete, the next line to one of the two row states, and an
// empty line back to EntreTables.
enum class Etat { EntreTables, Entete, LignesOutils, LignesPorteOutils };

// Rebuilds the map so that entry k describes the k-th tab-separated cell of the rows that follow.
// A header without a tab returns before the clear, so the columns of the previous table stay in
// force.
void colonnes(const QString& entete, QList<DefinitionCSV>& map, DefinitionCSV (*definition)(const QString&))
{
    if (!entete.contains(QLatin1Char('\t')))
        return;
    map.clear();
    for (const QString& t : entete.split(QLatin1Char('\t')))
        map.append(definition(t.trimmed()));
}

} // namespace

QString Fichier_Definition_FeatureCAM()
{
    // A setting that is empty or only blanks falls back to the default file; otherwise the path is
    // returned as typed, not trimmed.
    const QString s = settings().Fichier_Config_FeatureCAM;
    return s.trimmed().isEmpty() ? places::cnfPath(QStringLiteral("Import_FeatureCAM.ini")) : s;
}

void Colonnes_Outil(const QString& entete, QList<DefinitionCSV>& map)
{
    colonnes(entete, map, LECTURE_CSV_GENERIQUE::Definition_Outil);
}

void Colonnes_Porte_Outil(const QString& entete, QList<DefinitionCSV>& map)
{
    colonnes(entete, map, LECTURE_CSV_GENERIQUE::Definition_Holder);
}

// Returns 4 when the file cannot be read or a runtime error stops it, otherwise 0. A file that
// added nothing still returns 0 and is reported through CompteRendu instead.
int Lecture_FeatureCAM_TDB(const QString& chemin)
{
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile())
        return 4;
    QByteArray donnees;
    QString erreur;
    if (!textlines::readFile(chemin, donnees, &erreur)) {
        ModuleGeneral::Message_Statut(erreur);
        return 4;
    }
    // Taken before any row is added: Rien_Ajoute compares against it at the end to tell whether
    // the file brought anything.
    const CompteRendu::Avant debut = CompteRendu::Noter();
    ModuleGeneral::LignesIgnorees ignorees;
    ModuleGeneral::NombresFichier nombres(ignorees, chemin);
    const NombresEnCours::Portee portee(nombres);
    textlines::LineReader lecteur(donnees);
    QByteArray brute;
    Etat etat = Etat::EntreTables;
    QString table;
    QList<DefinitionCSV> map;
    bool definition = false;
    int resultat = 0;
    try {
        while (lecteur.next(brute)) {
            // All trailing line-end characters go, because the row states detect the end of a
            // table with isEmpty(): a "\r" left behind would keep the table open.
            while (brute.endsWith('\r') || brute.endsWith('\n'))
                brute.chop(1);
            // The text export is decoded as Windows-1252, whereas the XML reader below takes its
            // bytes as UTF-8.
            const QString ligne = Cp1252::decode(brute);
            // Skipped before the state is looked at, so a "#" line inside a table neither ends it
            // nor passes for its header or for a row.
            if (ligne.startsWith(QLatin1Char('#')))
                continue;
            // Set before the switch, because the rows are converted inside it and their numbers
            // belong to this line.
            NombresEnCours::Ligne(lecteur.lineNumber());
            switch (etat) {
            case Etat::EntreTables: {
                // The title may start anywhere in the line. The words take 10 characters and one
                // separator follows, hence 11: "Tool group:Tool holders" has i = 0 and gives "Tool
                // holders". A title with nothing after it gives an empty name.
                const qsizetype i = ligne.indexOf(QLatin1String("Tool group"));
                if (i < 0)
                    break;
                // The one character after "Tool group" (":" or a blank) is dropped.
                table = ligne.mid(i + 11);
                // The column definitions are loaded at the first title found and once per file, so
                // a file without a tool group never needs them. They must be there before the
                // header line is turned into columns.
                if (!definition) {
                    LECTURE_CSV_GENERIQUE::Assurer_Definition_CSV(Fichier_Definition_FeatureCAM());
                    definition = true;
                }
                etat = Etat::Entete;
                break;
            }
            case Etat::Entete:
                // The comparison is exact, with case and blanks counting. Any other name makes the
                // table one of tools, and that name goes along with each row. The line after the
                // title is consumed as the header whatever it holds.
                if (table == QLatin1String("Tool holders")) {
                    Colonnes_Porte_Outil(ligne, map);
                    etat = Etat::LignesPorteOutils;
                } else {
                    Colonnes_Outil(ligne, map);
                    etat = Etat::LignesOutils;
                }
                break;
            case Etat::LignesOutils:
                if (ligne.isEmpty()) {
                    etat = Etat::EntreTables;
                } else {
                    const int i = LECTURE_CSV_GENERIQUE::Ligne_Vers_Outil(map, ligne.split(QLatin1Char('\t')), table);
                    // With a factor of 1 the lengths keep their values; the call is made for its
                    // second half, which fills in a missing total length and shank diameter.
                    double un = 1;
                    LECTURE_FEATURECAM_XML::Echelle_Outil(model::library().Cutters[i], un);
                }
                break;
            case Etat::LignesPorteOutils:
                if (ligne.isEmpty())
                    etat = Etat::EntreTables;
                else
                    LECTURE_CSV_GENERIQUE::Ligne_Vers_Composant(map, ligne.split(QLatin1Char('\t')), QString());
                break;
            }
        }
    } catch (const vb::RuntimeError& e) {
        // The catch stands outside the loop, so one such error ends the whole read. Rows already
        // added stay in the library, and the result 4 tells the caller.
        ignorees.noter(lecteur.lineNumber(),
                       Ressource::Lire_Texte(20760).arg(lecteur.lineNumber()).arg(e.description()));
        resultat = 4;
    }
    // A file without one tool group of the format gave nothing.
    const bool rien = resultat == 0 && CompteRendu::Rien_Ajoute(debut);
    // The last argument is true only when the read ended without error and something was added.
    ignorees.conclure(chemin, nombres.refus(), resultat == 0 && !rien);
    if (rien)
        CompteRendu::Conclure(debut, chemin);
    return resultat;
}

} // namespace LECTURE_FEATURECAM

namespace LECTURE_FEATURECAM_XML {

namespace {

using Champ = float Cutter::*;

// Tool objects: the type keyword comes from Type_Outil_FeatureCAM; TypeTool
// 1 for the drilling kinds, 2 for turning.
struct ObjetOutil {
    const char* type;
    int technologie;
};

// Being in this list is what makes an XML object a tool; niveau1 treats other types as a holder, a
// tool list or an unknown object. A type added here also needs its entry in TypesOutil, or the
// cutter is created with an empty Type.
const ObjetOutil ObjetsOutil[] = {
    {"end_mill_tool_obj", 0},      {"chamfer_mill_tool_obj", 0}, {"rounding_mill_tool_obj", 0},
    {"face_mill_tool_obj", 0},     {"counter_sink_tool_obj", 0}, {"thread_tool_obj", 0},
    {"counter_bore_tool_obj", 0},  {"side_mill_tool_obj", 0},    {"thread_mill_tool_obj", 0},
    {"plunge_rough_tool_obj", 0},  {"probe_tool_obj", 0},        {"tap_tool_obj", 1},
    {"spot_drill_tool_obj", 1},    {"twist_drill_tool_obj", 1},  {"ream_tool_obj", 1},
    {"boring_bar_tool_obj", 1},    {"back_bore_tool_obj", 1},    {"lathe_tool_obj", 2},
};

struct TypeOutil {
    const char* type;
    const char* mot;
};

// Several types may share one keyword, as the end mill and rounding mill do, so the original type
// cannot be found again from Cutter::Type.
const TypeOutil TypesOutil[] = {
    {"end_mill_tool_obj", "ENDCUTTER"},         {"rounding_mill_tool_obj", "ENDCUTTER"},
    {"chamfer_mill_tool_obj", "BURRCUTTER"},    {"face_mill_tool_obj", "FACEMILL"},
    {"tap_tool_obj", "TAPCUTTER"},              {"spot_drill_tool_obj", "SPOTCUTTER"},
    {"twist_drill_tool_obj", "TWISTCUTTER"},    {"counter_bore_tool_obj", "COUNTERBORECUTTER"},
    {"counter_sink_tool_obj", "COUNTERBORECUTTER"}, {"side_mill_tool_obj", "SIDECUTTER"},
    {"ream_tool_obj", "REAMERCUTTER"},          {"thread_tool_obj", "THREADCUTTER"},
    {"thread_mill_tool_obj", "THREADCUTTER"},   {"lathe_tool_obj", "ISOTURNING"},
    {"plunge_rough_tool_obj", "PLUNGECUTTER"},  {"probe_tool_obj", "TOUCHPROBE"},
    {"boring_bar_tool_obj", "BORINGCUTTER"},    {"back_bore_tool_obj", "REVDRILLCUTTER"},
};

// Tool members that set a length or an angle: the field, and whether a
// value reading 0 leaves the field as it was.
struct MembreOutil {
    const char* nom;
    Champ champ;
    bool saufZero;
};

// Several names feed the same field, and the last one in the file wins. With saufZero a zero is
// ignored: "diameter" 10 then "dia" 0 keeps 10. Without it a zero is written: "cutter_dia" 0 after
// them sets Diameter to 0. Lengths are stored here in the file's unit and scaled when the object
// closes.
const MembreOutil MembresOutil[] = {
    {"exposed_len", &Cutter::Length, true},        {"diameter", &Cutter::Diameter, true},
    {"drill_dia", &Cutter::Diameter, true},        {"dia", &Cutter::Diameter, true},
    {"cutter_dia", &Cutter::Diameter, false},      {"ball_dia", &Cutter::Diameter, false},
    {"sh_dia", &Cutter::ShankDiam, true},          {"shank_diameter", &Cutter::ShankDiam, true},
    {"pm_shank_diameter", &Cutter::ShankDiam, true}, {"cutter_length", &Cutter::CutEdgeLen, true},
    {"height", &Cutter::CutEdgeLen, true},         {"len", &Cutter::CutEdgeLen, true},
    {"cutter_len", &Cutter::CutEdgeLen, false},    {"ov_length", &Cutter::TotalLen, true},
    {"overall_length", &Cutter::TotalLen, true},   {"ov_len", &Cutter::TotalLen, true},
    {"end_radius", &Cutter::CornerRad, true},      {"tip_radius", &Cutter::CornerRad, true},
    {"corner_radius", &Cutter::CornerRad, true},   {"dia_at_bot", &Cutter::PointDiam, true},
    {"flat_dia", &Cutter::PointDiam, true},        {"angle", &Cutter::PointAng, true},
    {"ramp_angle", &Cutter::PlungeAng, false},
};

// Members of a tool object the library has no field for.
const QStringList MembresOutilSansEffet = {
    "speed_over", "feed_over", "pm_max_doc", "taper", "pm_full_cutter_length", "pm_end_radius_offset_x",
    "pm_end_radius_offset_y", "pm_shank_lower_diameter", "pm_shank_lower_height", "pm_shank_taper_height",
    "dbms_id", "finish", "tool_end", "cutting", "fl_ang", "tool_slot", "def_tool_slot", "def_tool_slot_turret2",
    "def_tool_slot_turret3", "def_tool_slot_turret4", "def_dia_comp", "def_dia_comp_turret2",
    "def_dia_comp_turret3", "def_dia_comp_turret4", "def_len_comp", "def_len_comp_turret2",
    "def_len_comp_turret3", "def_len_comp_turret4", "modified", "coolant", "optype", "mill_tool_hand",
    "first_peck", "second_peck", "minimum_peck", "inner_diameter", "outer_diameter", "radius", "tip_extension",
    "shoulder_touch_off", "effective_diameter", "corner_is_chamfer", "tpi", "limit", "fl_num", "style", "point",
    "tap_type", "body_dia", "size_no", "is_center", "drill_cycle", "pm_shank_lower_dia", "insert",
    "no_spot_drill", "pm_fl_num", "pt_hole", "pt_len", "bd_dia", "max_pitch", "min_pitch", "front_angle",
    "back_angle", "tip_angle", "inscribe_circle", "length", "head_length", "width", "depth", "bottom_clear",
    "front_clear", "tool_radius", "max_tool_radius", "touch_x_offset", "touch_z_offset", "gauge_x_preset",
    "gauge_z_preset", "hand", "int_ext", "insert_type", "is_side_type", "dir", "holder", "place", "tct", "coat",
    "chip", "max_depth_of_cut", "baxis_angle", "prop_grade", "is_cutgrip_groove_tool", "tool_dia", "teeth",
    "cut_width", "neck_dia", "arbor_tip", "pm_upper_radius_specified", "pm_upper_tip_radius", "pm_taper", "is_saw",
    "body_len", "head_len", "ins_dia", "num_ins", "stem_dia", "sh_upper_dia", "sh_lower_dia", "taper_len",
    "sh_len", "ew_len", "override", "def_tool_id", "def_tool_id_turret2"};

// As with the tool list above, a name here only keeps the member from being logged as unknown; its
// value is dropped.
const QStringList MembresPorteOutilSansEffet = {"tool_angle", "dbms_id", "tool_groups", "modified",
                                                "right_angled_head", "rah_fixed_azimuth_angle"};

// Member names accepted without a log line at levels 3 and 5, inside attribute lists.
const QStringList MembresListe = {"name", "instance_name", "override", "obj"};

// What the walk keeps from piece to piece.
struct Lecture {
    // Only a reference is kept, so the LignesIgnorees object must outlive the Lecture.
    explicit Lecture(ModuleGeneral::LignesIgnorees& i) : ignorees(i) {}
    ModuleGeneral::LignesIgnorees& ignorees;
    // Where the walk stands: -1 before the root, 0 outside a crib, 1 in the crib, 2 in a tool, 4
    // in a holder, 3 and 5 in attribute lists, 6 and 7 in a single attribute, 8 in an object of
    // unknown type. piece() chooses its handler by this value alone.
    int niveau = -1;
    // Name of the crib member now open. It becomes OrigineFolder of each tool and holder created
    // inside it, and is cleared by the closing member tag.
    QString membreCrib;
    // Name and value of the last member read. They are not reset between tags, so a tag that lacks
    // one of them keeps the earlier one.
    QString nom;
    QString valeur;
    // Millimetres per file unit for the open object, 1 or 25.4. The "measure" member may come
    // after the dimensions, so it is applied only at the closing tag and then set back to 1, lest
    // it reach the next object.
    double facteur = 1;
    // Raw holder dimensions, collected until the closing tag because the profile needs them all at
    // once.
    ValeursPorteOutil porte;
    // Positions in the library lists rather than references, so they hold good from one piece to
    // the next even when the lists grow.
    int outil = 0;
    int composant = 0;
    // Count of the pieces cut at ">", not a line number. It is what the notes on non-numeric texts
    // and runtime errors give as their position.
    int piece = 0;
    int ligne = 0;  // the file's line where the piece begins
    ModuleGeneral::NombresFichier* nombres = nullptr;
    // An object of a type the reader does not know, passed over whole to
    // its closing tag (its members are its own, not the crib's folder) and
    // named in the box: its type, its line, the name it gives, how deep the
    // read is inside it.
    struct {
        QString type;
        QString nom;
        int ligne = 0;
        int profondeur = 0;
    } inconnu;
    QStringList laisses; // the first objects left out, as the box names them
};

// A member's value that the format gives as a number, read once and whole:
// a text that is not wholly a number, or that a Single cannot hold, reads 0
// and is named with its line and member.
class Valeur {
public:
    // Keeps references to the name and the text, so it must not outlive them; the callers build it
    // as a local for one member only.
    Valeur(Lecture& L, const QString& membre, const QString& texte) : L_(L), membre_(membre), texte_(texte) {}
    double operator()()
    {
        // Nothing is parsed until the first call, so a text member such as "name" is never tried
        // as a number. The flag also keeps a bad text from being reported twice when a branch
        // calls n() several times. An empty text reads 0 without a report.
        if (!lu_) {
            lu_ = true;
            const Fonction::Nombre_Lu n = Fonction::Lire_Nombre_Simple(texte_);
            if (n.ok())
                valeur_ = n.valeur;
            else if (n.etat != Fonction::Nombre_Lu::Vide && L_.nombres)
                L_.nombres->simple(texte_, L_.ligne, membre_);
        }
        return valeur_;
    }

private:
    Lecture& L_;
    const QString& membre_;
    const QString& texte_;
    bool lu_ = false;
    double valeur_ = 0;
};

void journal(const char* texte, const QString& nom)
{
    ModuleGeneral::Message_Statut(QString::fromUtf8(texte) + nom);
}

// A value that must be a number: a text that is none reads 0, noted.
double nombreStrict(Lecture& L, const QString& membre, const QString& v)
{
    if (vb::IsNumeric(v))
        return vb::CDbl(v);
    L.ignorees.noter(L.piece, Ressource::Lire_Texte(20761).arg(membre, Fonction::Extrait_Cite(v)));
    return 0;
}

// Accepts true and false in any case and with blanks around them, or a number, where anything but
// 0 is true. Other text is noted and counts as false.
bool booleen(Lecture& L, const QString& membre, const QString& v)
{
    const QString t = v.trimmed().toLower();
    if (t == QLatin1String("true"))
        return true;
    if (t == QLatin1String("false"))
        return false;
    if (vb::IsNumeric(v))
        return vb::CDbl(v) != 0;
    L.ignorees.noter(L.piece, Ressource::Lire_Texte(20761).arg(membre, Fonction::Extrait_Cite(v)));
    return false;
}

// Any non-zero number means millimetres and 0 means inches. The value comes through Valeur, so an
// empty or unreadable "measure" also reads 0 and selects inches. An object with no such member
// keeps a factor of 1.
void unite(Lecture& L, QString& u, double n)
{
    if (n != 0) {
        L.facteur = 1;
        u = QStringLiteral("MM");
    } else {
        L.facteur = 25.4;
        u = QStringLiteral("IN");
    }
}

void membreOutil(Lecture& L)
{
    // Bound again for each member from the stored index, and written straight into the library:
    // the cutter was added when its tag opened.
    Cutter& c = model::library().Cutters[L.outil];
    const QString& m = L.nom;
    const QString& v = L.valeur;
    Valeur n(L, m, v);
    // The table is searched before the special names below, so a name present in it never reaches
    // those branches.
    for (const MembreOutil& e : MembresOutil) {
        if (m == QLatin1String(e.nom)) {
            if (!e.saufZero || n() != 0)
                c.*e.champ = vb::CSng(n());
            return;
        }
    }
    if (m == QLatin1String("name")) {
        c.Ident = v;
    } else if (m == QLatin1String("ang")) {
        // A value under π/2 is taken as a half angle in radians, then doubled and turned into
        // degrees: 1.03 gives about 118. From π/2 up it is stored as it stands, so 118 stays 118.
        // Zero leaves the field alone.
        if (n() != 0)
            c.PointAng = vb::CSng(n() < Fonction::Pi / 2 ? 2 * n() * Fonction::RadToDeg : n());
    } else if (m == QLatin1String("flutes") || m == QLatin1String("num_inserts")) {
        // A zero count here keeps the number already read, whereas "num_teeth" below writes its
        // value even when it is 0.
        if (n() != 0)
            c.EdgeNr = vb::CInt(n());
    } else if (m == QLatin1String("num_teeth")) {
        c.EdgeNr = vb::CInt(n());
    } else if (m == QLatin1String("max_stepover")) {
        c.Param[1].AE_Max = vb::CSng(nombreStrict(L, m, v));
    } else if (m == QLatin1String("material")) {
        c.Param[1].WorkMat = v;
    } else if (m == QLatin1String("measure")) {
        unite(L, c.Unit, n());
    } else if (m == QLatin1String("attribute_list")) {
        // The tags that follow belong to the list and not to the tool, until listeAttributs comes
        // back to level 2.
        L.niveau = 3;
    } else if (!MembresOutilSansEffet.contains(m)) {
        journal("Mot clé inconnu def outil fichier xml FeatureCAM :", m);
    }
}

void membrePorteOutil(Lecture& L)
{
    Holder& h = model::library().Holders[L.composant];
    const QString& m = L.nom;
    const QString& v = L.valeur;
    Valeur n(L, m, v);
    ValeursPorteOutil& p = L.porte;
    if (m == QLatin1String("name")) {
        h.Ident = v;
    } else if (m == QLatin1String("length")) {
        // Kept twice: Holder::Length is the stored dimension and longueurCorps is the body height
        // used to draw the profile. Profil_Porte_Outil scales both.
        h.Length = vb::CSng(n());
        p.longueurCorps = n();
    } else if (m == QLatin1String("shank_min") || m == QLatin1String("shank_max")) {
        (m == QLatin1String("shank_min") ? h.CpDn.MinDiam : h.CpDn.MaxDiam) = vb::CSng(n());
        // One non-zero limit is enough to make the lower coupling a clamp; two zeros leave its
        // type as it was.
        if (n() != 0)
            h.CpDn.Type = QStringLiteral("CLAMP");
    } else if (m == QLatin1String("tip_dia")) {
        p.diametrePointe = n();
    } else if (m == QLatin1String("tip_length") || m == QLatin1String("taper_len")) {
        p.longueurPointe = n();
    } else if (m == QLatin1String("step_dia") || m == QLatin1String("spindle_gage_dia")) {
        p.diametreEtage = n();
    } else if (m == QLatin1String("ridge_dia")) {
        p.diametreCollet = n();
    } else if (m == QLatin1String("ridge_length")) {
        p.longueurCollet = n();
    } else if (m == QLatin1String("spindle_offset_x")) {
        h.Origin.X = n();
    } else if (m == QLatin1String("spindle_offset_y")) {
        h.Origin.Y = n();
    } else if (m == QLatin1String("type")) {
        // Selects the outline drawn at the closing tag: 1 and 2 have one, other values leave the
        // profile as it is.
        p.forme = vb::CInt(n());
    } else if (m == QLatin1String("measure")) {
        unite(L, h.Unit, n());
    } else if (m == QLatin1String("taper_from_tip")) {
        p.coneDepuisPointe = booleen(L, m, v);
    } else if (m == QLatin1String("tip_has_chamf")) {
        // The result is dropped on purpose of the check alone: the call notes a text that is not a
        // boolean.
        booleen(L, m, v);
    } else if (!MembresPorteOutilSansEffet.contains(m)) {
        journal("Mot clé inconnu def Comp niveau 4 fichier xml FeatureCAM :", m);
    }
}

// Name and value of a member tag (each kept when the tag lacks it); other
// attributes logged with `message`.
void lireMembre(Lecture& L, const QList<NomValeur>& attributs, int nombre, const char* message)
{
    // Attributes are counted from 1 up to and including nombre, so entry 0 is never read here. The
    // second test guards against a count larger than the list.
    for (int i = 1; i <= nombre && i < attributs.size(); ++i) {
        const NomValeur& a = attributs[i];
        if (a.Nom == QLatin1String("name"))
            L.nom = a.Valeur;
        else if (a.Nom == QLatin1String("value"))
            L.valeur = a.Valeur;
        else
            journal(message, a.Nom);
    }
}

// Adds the cutter as soon as its tag opens and keeps only its index. From then on level 2 routes
// each member to membreOutil, which fills the stored entry.
void nouvelOutil(Lecture& L, const QString& type, int technologie)
{
    Cutter c;
    c.Type = Type_Outil_FeatureCAM(type);
    c.NumType = AA_Module_Conversion::Code_Type_Outil(c.Type);
    c.OrigineFolder = L.membreCrib;
    c.TypeTool = technologie;
    c.AssemblyOnly = 0;
    c.Param.resize(1);
    c.NbCutPara = 1;
    L.outil = model::library().addListedCutter(c);
    L.niveau = 2;
}

void nouveauComposant(Lecture& L)
{
    Holder h;
    h.AssemblyOnly = 0;
    h.Type = QStringLiteral("BASICHOLDER");
    h.NumTyp = 1;
    h.OrigineFolder = L.membreCrib;
    L.composant = model::library().addListedHolder(h);
    // A holder's dimensions are its own: none come from the holder before.
    L.porte = ValeursPorteOutil();
    // Level 4 sends the members to membrePorteOutil until the closing object tag builds the
    // profile.
    L.niveau = 4;
}

// The level of an object of an unknown type, passed over to its end.
constexpr int NiveauObjetInconnu = 8;
constexpr int TexteObjetNomme = 22933;
constexpr int TexteObjet = 22934;

// The unknown object ends: it is named among the lines left out, and the
// crib goes on in the folder it was in.
void objetLaisse(Lecture& L)
{
    const QString& n = L.inconnu.nom;
    const QString m = n.isEmpty() ? Ressource::MyLoadResString(TexteObjet)
                                        .arg(L.inconnu.ligne)
                                        .arg(Fonction::Extrait_Cite(L.inconnu.type))
                                  : Ressource::MyLoadResString(TexteObjetNomme)
                                        .arg(L.inconnu.ligne)
                                        .arg(Fonction::Extrait_Cite(n), Fonction::Extrait_Cite(L.inconnu.type));
    L.ignorees.noter(L.inconnu.ligne, m);
    // Each object left out is noted above, but only the first PremieresMax texts are kept for the
    // final message.
    if (L.laisses.size() < ModuleGeneral::LignesIgnorees::PremieresMax)
        L.laisses << m;
    // Back to the crib level without touching membreCrib, so the tools that follow still get their
    // folder.
    L.inconnu.profondeur = 0;
    L.niveau = 1;
}

// Finds the end of the object by counting nested ones. niveau1 starts the depth at 1; an inner
// object raises it to 2, its closing tag brings it back to 1, and the next one reaches 0 and ends
// the skip. A self-closed object has no closing tag and is not counted. Only members at depth 1
// can give the name.
void objetInconnu(Lecture& L, const QString& balise, const QList<NomValeur>& a, int nombre, bool fermee)
{
    if (balise == QLatin1String("object")) {
        if (!fermee)
            ++L.inconnu.profondeur;
    } else if (balise == QLatin1String("/object")) {
        if (--L.inconnu.profondeur == 0)
            objetLaisse(L);
    } else if (balise == QLatin1String("member") && L.inconnu.profondeur == 1 && L.inconnu.nom.isEmpty()) {
        // Its own name, to name it by.
        QString nom, valeur;
        for (int i = 1; i <= nombre && i < a.size(); ++i) {
            if (a[i].Nom == QLatin1String("name"))
                nom = a[i].Valeur;
            else if (a[i].Nom == QLatin1String("value"))
                valeur = a[i].Valeur;
        }
        // Tested after the loop because the two attributes may come in either order.
        if (nom == QLatin1String("name"))
            L.inconnu.nom = valeur;
    }
}

void niveau1(Lecture& L, const QString& balise, const QList<NomValeur>& a, int nombre, bool fermee)
{
    if (balise == QLatin1String("member")) {
        for (int i = 1; i <= nombre && i < a.size(); ++i) {
            if (a[i].Nom == QLatin1String("name"))
                L.membreCrib = a[i].Valeur;
            else if (a[i].Nom != QLatin1String("value") && a[i].Nom != QLatin1String("unique_id"))
                journal("Mot clé inconnu lecture fichier xml Niveau 1 member FeatureCAM :", a[i].Nom);
        }
    } else if (balise == QLatin1String("/member")) {
        L.membreCrib.clear();
    } else if (balise == QLatin1String("object")) {
        for (int i = 1; i <= nombre && i < a.size(); ++i) {
            if (a[i].Nom == QLatin1String("unique_id"))
                continue;
            if (a[i].Nom != QLatin1String("type")) {
                journal("Mot clé inconnu lecture fichier xml FeatureCAM :", a[i].Nom);
                continue;
            }
            // Only the "type" attribute decides what the object becomes, and the level changes
            // here, before the next piece is read.
            const QString& t = a[i].Valeur;
            bool fait = false;
            for (const ObjetOutil& o : ObjetsOutil) {
                if (t == QLatin1String(o.type)) {
                    nouvelOutil(L, t, o.technologie);
                    fait = true;
                    break;
                }
            }
            if (fait)
                continue;
            if (t == QLatin1String("tool_holder_obj")) {
                nouveauComposant(L);
            } else if (t == QLatin1String("tool_list_obj")) {
                // Level 0 ignores the contents of the tool list; the walk enters level 1 again
                // only at a tag whose type is tool_crib_obj.
                L.niveau = 0;
            } else {
                journal("Type Object  inconnu lecture fichier xml FeatureCAM :", t);
                L.inconnu.type = t;
                L.inconnu.nom.clear();
                L.inconnu.ligne = L.ligne;
                L.inconnu.profondeur = 1;
                // A self-closed object will have no closing tag to wait for, so it is recorded at
                // once and the level stays 1.
                if (fermee)
                    objetLaisse(L);
                else
                    L.niveau = NiveauObjetInconnu;
            }
        }
    } else {
        journal("Mot clé inconnu lecture fichier xml niveau 1 FeatureCAM :", balise);
    }
}

// Levels 3, 5, 6 and 7: attribute lists, walked and checked, never stored.
void listeAttributs(Lecture& L, const QString& balise, const QList<NomValeur>& a, int nombre)
{
    // Copied because the loop below changes L.niveau; the tests and messages must keep using the
    // level the tag was met at.
    const int n = L.niveau;
    if (balise == QLatin1String("object")) {
        if (n == 6 || n == 7)
            return;
        for (int i = 1; i <= nombre && i < a.size(); ++i) {
            if (a[i].Nom == QLatin1String("type")) {
                const QString& t = a[i].Valeur;
                if (t == QLatin1String("alist_obj") && n == 3)
                    L.niveau = 5;
                else if (t == QLatin1String("float_attr_obj"))
                    L.niveau = 6;
                else if (t == QLatin1String("string_attr_obj"))
                    L.niveau = 7;
                else
                    journal(n == 3 ? "Mot clé inconnu object Type niveau  3 fichier xml FeatureCAM :"
                                   : "Mot clé inconnu object Type niveau 5 fichier xml FeatureCAM :",
                            t);
            } else if (a[i].Nom != QLatin1String("unique_id")) {
                journal(n == 3 ? "Mot clé inconnu object niveau 3 fichier xml FeatureCAM :"
                               : "Mot clé inconnu object niveau 5 fichier xml FeatureCAM :",
                        a[i].Nom);
            }
        }
        return;
    }
    if (balise == QLatin1String("member")) {
        lireMembre(L, a, nombre,
                   n == 3 ? "Mot clé inconnu object type fichier xml FeatureCAM :"
                          : "Mot clé inconnu object type comp fichier xml FeatureCAM :");
        if (n == 6 || n == 7) {
            // Inside a single attribute only its name and value members are expected. Others are
            // logged and nothing is stored either way.
            if (L.nom != QLatin1String("attr_nm") && L.nom != QLatin1String("val"))
                journal("Mot clé inconnu niveau 6 fichier xml FeatureCAM :", L.nom);
        } else if (!MembresListe.contains(L.nom)) {
            journal(n == 3 ? "Mot clé inconnu def outil niveau sup fichier xml FeatureCAM :"
                           : "Mot clé inconnu niveau 5 fichier xml FeatureCAM :",
                    L.nom);
        }
        return;
    }
    if (balise == QLatin1String("/object")) {
        // One step out: 6 and 7 return to 5, 5 to 3, and 3 to the tool at 2. A tool's
        // attribute_list holding an alist_obj with one float attribute goes 2, 3, 5, 6, then back
        // 5, 3, and its closing member tag ends at 2.
        L.niveau = n == 3 ? 2 : n == 5 ? 3 : 5;
        return;
    }
    if (balise == QLatin1String("/member") && n == 3) {
        L.niveau = 2;
        return;
    }
    if (balise == QLatin1String("/member") && n == 5)
        return;
    static const char* messages[] = {"Mot clé inconnu object type fichier xml Niveau 3 FeatureCAM :",
                                     "Mot clé inconnu object type fichier xml Niveau 5 FeatureCAM :",
                                     "Mot clé inconnu object type fichier xml Niveau 6 FeatureCAM :",
                                     "Mot clé inconnu object type fichier xml Niveau 7 FeatureCAM :"};
    journal(messages[n == 3 ? 0 : n == 5 ? 1 : n == 6 ? 2 : 3], balise);
}

void piece(Lecture& L, const QString& texte)
{
    int nombre = 0;
    QList<NomValeur> a;
    bool fermee = false;
    const QString balise = Commun_XML::Decompose_Balise(texte, nombre, a, fermee);
    switch (L.niveau) {
    case -1:
        // Everything ahead of the root element, such as the XML declaration, is passed over
        // without a log line.
        if (balise == QLatin1String("root"))
            L.niveau = 0;
        return;
    case 0:
        for (int i = 1; i <= nombre && i < a.size(); ++i) {
            const QString& n = a[i].Nom;
            if (n == QLatin1String("type")) {
                if (a[i].Valeur == QLatin1String("tool_crib_obj"))
                    L.niveau = 1;
            } else if (n != QLatin1String("name") && n != QLatin1String("unique_id") && n != QLatin1String("value")) {
                journal("Mot clé inconnu lecture fichier xml niveau 0 FeatureCAM :", n);
            }
        }
        return;
    case 1:
        niveau1(L, balise, a, nombre, fermee);
        return;
    case NiveauObjetInconnu:
        objetInconnu(L, balise, a, nombre, fermee);
        return;
    case 2:
        if (balise == QLatin1String("object")) {
            L.niveau = 3;
        } else if (balise == QLatin1String("member")) {
            lireMembre(L, a, nombre, "Mot clé inconnu object type fichier xml FeatureCAM :");
            membreOutil(L);
        } else if (balise == QLatin1String("/object")) {
            // Scaling waits for the closing tag, when all members including "measure" have been
            // read. It must run once per tool, since a second run would multiply the lengths
            // again.
            Echelle_Outil(model::library().Cutters[L.outil], L.facteur);
            L.facteur = 1;
            L.niveau = 1;
        } else if (balise != QLatin1String("/member")) {
            journal("Mot clé inconnu object type fichier xml Niveau 2 FeatureCAM :", balise);
        }
        return;
    case 4:
        if (balise == QLatin1String("object"))
            return;
        if (balise == QLatin1String("member")) {
            lireMembre(L, a, nombre, "Mot clé inconnu object type comp fichier xml FeatureCAM :");
            membrePorteOutil(L);
        } else if (balise == QLatin1String("/object")) {
            Profil_Porte_Outil(model::library().Holders[L.composant], L.porte, L.facteur);
            L.facteur = 1;
            L.niveau = 1;
        } else {
            journal("Mot clé inconnu object type fichier xml Niveau 4 FeatureCAM :", balise);
        }
        return;
    default:
        listeAttributs(L, balise, a, nombre);
    }
}

// Seven significant digits hide the float's rounding tail: 12.7f is 12.69999981 as a double but
// prints as "12.7".
QString court(float v) { return QString::number(double(v), 'g', 7); }

} // namespace

QString Type_Outil_FeatureCAM(const QString& type)
{
    for (const TypeOutil& t : TypesOutil)
        if (type == QLatin1String(t.type))
            return QString::fromLatin1(t.mot);
    journal("Type outil Featurecam inconnue ", type);
    return QString();
}

// Multiplies the lengths in place and leaves the angles alone. The factor is passed by reference,
// and a 0 is set to 1 in the caller's variable as well.
void Echelle_Outil(Cutter& c, double& facteur)
{
    if (facteur == 0)
        facteur = 1;
    const float f = float(facteur);
    for (float Cutter::*champ : {&Cutter::Length, &Cutter::Diameter, &Cutter::CutEdgeLen, &Cutter::CornerRad,
                                 &Cutter::ChamferLen, &Cutter::CoreDiam, &Cutter::CoreDepth, &Cutter::ShankDiam,
                                 &Cutter::TotalLen, &Cutter::PointDiam})
        c.*champ *= f;
    // Fallbacks come after the scaling because lround tests the scaled value: a diameter of 0.25
    // inch is 6.35 by now and is copied to the shank, while unscaled it would round to 0. A scaled
    // value below 0.5 is not copied.
    if (c.TotalLen == 0 && std::lround(c.Length) != 0)
        c.TotalLen = c.Length;
    if (c.ShankDiam == 0 && std::lround(c.Diameter) != 0)
        c.ShankDiam = c.Diameter;
}

// Takes the dimensions by value, so the scaling stays local, while the lengths held in the Holder
// are changed in place. Call it once per holder.
void Profil_Porte_Outil(Holder& h, ValeursPorteOutil v, double facteur)
{
    const double f = facteur == 0 ? 1 : facteur;
    v.diametreCollet *= f;
    v.longueurCollet *= f;
    v.longueurCorps *= f;
    v.diametreEtage *= f;
    v.longueurPointe *= f;
    v.diametrePointe *= f;
    h.Length = float(h.Length * f);
    h.CpDn.MinDiam = float(h.CpDn.MinDiam * f);
    h.CpDn.MaxDiam = float(h.CpDn.MaxDiam * f);
    // Built after the scaling, so the name shows the converted limits.
    h.CpDn.Name = QStringLiteral("Clamp(") + court(h.CpDn.MinDiam) + QStringLiteral("-") + court(h.CpDn.MaxDiam) +
                  QStringLiteral(")");
    const double L = v.longueurCorps, Lr = v.longueurCollet, Lt = v.longueurPointe;
    const double rt = v.diametrePointe / 2, rs = v.diametreEtage / 2, rr = v.diametreCollet / 2;
    QList<std::pair<double, double>> points;
    // Half outline as radius and height, from the tip at 0 to the top at L. With tip 20 by 30,
    // step 40, ridge 50 by 20 and body 100 it runs (0,0) (10,0) (10,30) (20,30) (20,80) (25,80)
    // (25,100) (0,100). Form 2 with a cone from the tip drops the point (10,30), so the edge
    // slopes from (10,0) to (20,30).
    if (v.forme == 1 || (v.forme == 2 && !v.coneDepuisPointe))
        points = {{0, 0}, {rt, 0}, {rt, Lt}, {rs, Lt}, {rs, L - Lr}, {rr, L - Lr}, {rr, L}, {0, L}};
    else if (v.forme == 2)
        points = {{0, 0}, {rt, 0}, {rs, Lt}, {rs, L - Lr}, {rr, L - Lr}, {rr, L}, {0, L}};
    if (!points.isEmpty()) {
        h.Profil.clear();
        for (const auto& p : points) {
            ProfilPoint q;
            q.X = float(p.first);
            q.Y = float(p.second);
            q.Kind = QStringLiteral("C");
            h.Profil.append(q);
        }
        // Must follow the list: the count is stored beside it and is not updated by append.
        h.NbProfil = h.Profil.count();
    }
    // The upper coupling is set for each holder, even one that got no outline. It uses the scaled
    // ridge diameter and the name, which is known by the closing tag.
    h.CpUp.Type = QStringLiteral("FORM");
    h.CpUp.Diam = float(v.diametreCollet);
    h.CpUp.Name = Fonction::Texte_Avant_Premier(h.Ident, QStringLiteral(","));
}

int Lecture_FeatureCAM_XML(const QString& chemin)
{
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile())
        return 4;
    QByteArray donnees;
    QString erreur;
    if (!textlines::readFile(chemin, donnees, &erreur)) {
        ModuleGeneral::Message_Statut(erreur);
        return 4;
    }
    // A tag may run over several lines: the whole text is cut at ">".
    QString texte = QString::fromUtf8(donnees);
    // Where the lines end, so that a value is named with its line.
    QList<qsizetype> finsLignes;
    // Recorded before the line ends are blanked out. The replacements below swap one character for
    // one, so these positions stay valid in the changed text.
    for (qsizetype i = texte.indexOf(QLatin1Char('\n')); i >= 0; i = texte.indexOf(QLatin1Char('\n'), i + 1))
        finsLignes.append(i);
    texte.replace(QLatin1Char('\r'), QLatin1Char(' '));
    texte.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const CompteRendu::Avant debut = CompteRendu::Noter();
    ModuleGeneral::LignesIgnorees ignorees;
    ModuleGeneral::NombresFichier nombres(ignorees, chemin);
    Lecture L(ignorees);
    L.nombres = &nombres;
    int resultat = 0;
    // The library when the last whole tool or holder ended: what a cut file
    // keeps.
    model::ComptesLibrairie entiers = model::Noter_Comptes();
    try {
        // A position in the text, which hides the outer debut inside this block. The outer one is
        // the library snapshot used again after the loop.
        qsizetype debut = 0;
        qsizetype finsAvant = 0;
        while (true) {
            const qsizetype fin = texte.indexOf(QLatin1Char('>'), debut);
            if (fin < 0)
                break;
            // The line of the piece's tag: past its leading blanks.
            qsizetype tag = texte.indexOf(QLatin1Char('<'), debut);
            // When no "<" lies before the ">", the line is taken from the start of the piece.
            if (tag < 0 || tag > fin)
                tag = debut;
            while (finsAvant < finsLignes.size() && finsLignes[finsAvant] < tag)
                ++finsAvant;
            L.ligne = int(finsAvant) + 1;
            ++L.piece;
            piece(L, texte.mid(debut, fin - debut + 1));
            debut = fin + 1;
            // At level 1 or below no tool or holder is open, so the library holds only finished
            // entries and can serve as the point to cut back to.
            if (L.niveau <= 1)
                entiers = model::Noter_Comptes();
        }
        // A file that stops before its elements close keeps its whole tools
        // and holders only; the caller says it is cut.
        CompteRendu::Couper_Si_Ouvert(chemin, donnees, entiers);
    } catch (const vb::RuntimeError& e) {
        // This position is the piece count, not a line. The error also jumps over
        // Couper_Si_Ouvert, so what was added so far is not cut back here.
        ignorees.noter(L.piece, Ressource::Lire_Texte(20762).arg(L.piece).arg(e.description()));
        resultat = 4;
    }
    const bool rien = resultat == 0 && CompteRendu::Rien_Ajoute(debut);
    // Objects left out are listed ahead of the refused numbers. A file that added nothing still
    // passes true here when it had such objects, since the message then has something to tell.
    ignorees.conclure(chemin, L.laisses + nombres.refus(), resultat == 0 && (!rien || !L.laisses.isEmpty()));
    if (rien)
        CompteRendu::Conclure(debut, chemin);
    return resultat;
}

} // namespace LECTURE_FEATURECAM_XML

#include "formats/iso13399/lecture_iso13399_import.h"

#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/nombres_lecture.h"
#include "core/settings.h"
#include "core/vb.h"
#include "formats/iso13399/lecture_isostep.h"
#include "formats/iso13399/lecture_isostep_decodeur.h"
#include "formats/iso13399/lecture_isostep_decodeurs.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"

#include <QHash>
#include <QSet>

#include <cmath>
#include <initializer_list>

namespace LECTURE_ISO13399 {

namespace {

const QString Assemblage = QStringLiteral("assembly");
const QString ClasseFraise = QStringLiteral("71E01A05D27A8"); // end mills

// Kinds of items the library does not take, named in the read's box.
constexpr int TexteTournageLaisse = 22615;
constexpr int TexteInsertLaisse = 22616;

// What a read's elements keep from pass 3 to its end.
struct Etat_Import {
    // The rank of the length an assembly holds: its protruding length (3)
    // before its functional length (2), before its overall length (1).
    QHash<const Tool*, int> rangLongueur;
    // The assemblies made from a stack of items, whose lengths are worked
    // out from their stack once every value is read.
    QList<int> piles;
};
Etat_Import& etatImport()
{
    static Etat_Import e;
    return e;
}

// An assembly's gauge length: the length its writer measures it by, from
// its spindle-side reference to the cutter's tip (protruding or
// functional length), not its overall length, which counts a shank or a
// taper above that reference.
void Longueur_Assemblage(Tool& t, float v, int rang)
{
    int& r = etatImport().rangLongueur[&t];
    if (rang < r)
        return;
    r = rang;
    t.Length = v;
}

void Noter(const QString& message)
{
    ModuleGeneral::Message_Statut(message);
}

// What one property value brings to a map.
struct Valeurs {
    QString propriete;  // property code
    QString classe;     // class code
    QString nomValeur;  // value name
    float nombre = 0;
    QString texte;
    float v = 0;        // the value stored
    bool pouces = false; // the value was given in inches (converted to millimetres)
};

// A unit of inches: the library holds millimetres, and the element the unit
// its file gave.
bool Unite_Pouce(const QString& unite)
{
    const QString u = unite.trimmed().toLower();
    return u == QLatin1String("inch") || u == QLatin1String("in") || u == QLatin1String("inches");
}

Valeurs Lire_Valeurs(const PROPERTY_VALUE_ASSOCIATION& p)
{
    const auto& r = p.describing_property_value;
    Valeurs x;
    x.propriete = r.definition.plib_reference.code;
    x.classe = r.definition.plib_reference.name_scope.code;
    x.nomValeur = r.specified_value.value_name;
    x.nombre = r.specified_value.value;
    x.texte = r.specified_value.Value_specification;
    x.v = Valeur(p);
    if (Unite_Pouce(r.specified_value.Unit_component)) {
        x.pouces = true;
        x.nombre = float(double(x.nombre) * 25.4);
        x.v = float(double(x.v) * 25.4);
    }
    return x;
}

// The one form of the maps' messages: lead text, the code between double
// quotes, an apostrophe; a property code is followed by its value name.
void Noter_Classe(const QString& tete, const Valeurs& x)
{
    Noter(tete + QLatin1Char('"') + x.classe + QStringLiteral("\"'"));
}

// A count: the value rounded as it always was (halves to even); a fraction
// is named in the read's box with the whole number taken.
int Entier_Nomme(const Valeurs& x)
{
    const int n = vb::CInt(x.v);
    if (double(n) != double(x.v))
        if (ModuleGeneral::NombresLecture* nombres = LECTURE_ISOSTEP::Nombres_Lecture())
            nombres->arrondir(QString::number(double(x.v), 'g', 9), n, 0, x.nomValeur);
    return n;
}

void Noter_Propriete(const QString& tete, const Valeurs& x)
{
    Noter(tete + QLatin1Char('"') + x.propriete + QStringLiteral("\"'") + QStringLiteral(" -> ") + x.nomValeur);
}

// One map: what the class codes and the property codes do to element n.
// Codes of the passed-over lists map to an empty action.
template <class Action>
struct Carte {
    QString debug;           // lead text of the InfoDebug line
    QString classeInconnue;  // lead text of an unknown class code
    QString proprieteInconnue;
    QHash<QString, Action> classes;
    QHash<QString, Action> proprietes;
};

template <class Action>
void Ajouter(QHash<QString, Action>& table, std::initializer_list<const char*> codes, Action a)
{
    for (const char* c : codes)
        table.insert(QString::fromLatin1(c), a);
}

template <class Action>
void Passer(QHash<QString, Action>& table, std::initializer_list<const char*> codes)
{
    Ajouter<Action>(table, codes, nullptr);
}

// Runs the map's action for the class code, then for the property code; a
// code the map does not hold is logged and otherwise ignored.
template <class Action, class... Args>
void Appliquer(const Carte<Action>& carte, const Valeurs& x, Args&... args)
{
    if (settings().InfoDebug)
        Noter_Propriete(carte.debug, x);
    const auto c = carte.classes.constFind(x.classe);
    if (c == carte.classes.cend())
        Noter_Classe(carte.classeInconnue, x);
    else if (*c)
        (*c)(x, args...);
    const auto p = carte.proprietes.constFind(x.propriete);
    if (p == carte.proprietes.cend())
        Noter_Propriete(carte.proprieteInconnue, x);
    else if (*p)
        (*p)(x, args...);
}

// --- Assemblies ------------------------------------------------------------

using ActionAssemblage = void (*)(const Valeurs&, Tool&);

// The assembly's cutter, or none.
Cutter* Fraise_De(const Tool& t)
{
    ToolListe& lib = Librairie();
    return t.CutterIndex > 0 && t.CutterIndex <= lib.Cutters.count() ? &lib.Cutters[t.CutterIndex] : nullptr;
}

const Carte<ActionAssemblage>& Carte_Assemblage()
{
    static const Carte<ActionAssemblage> carte = [] {
        Carte<ActionAssemblage> m;
        m.debug = QStringLiteral("Traitement Property_Value_Assembly ");
        m.classeInconnue = QStringLiteral("Assembly Class de reference CASE ");
        m.proprieteInconnue = QStringLiteral("ASSEMBLY CASE ");
        Ajouter<ActionAssemblage>(m.classes, {"71E01A05D27A8"}, [](const Valeurs&, Tool& t) {
            if (Cutter* c = Fraise_De(t)) {
                c->NumType = 2;
                c->Type = QStringLiteral("ENDCUTTER");
            }
        });
        Passer(m.classes, {"", "71DF8C3C065EB", "71ED6E3F268C6", "71ED6E3E9AECB", "71ED6E3F84723", "71DD6C8A9985E",
                           "71DF8C3FD03AF", "71ED88419A97C", "71E01A0A5355D", "71DD700C151B5", "71EF0BC00EF7A"});
        Ajouter<ActionAssemblage>(m.proprietes, {"71DCD394BB20E"},
                                  [](const Valeurs& x, Tool& t) { Longueur_Assemblage(t, x.v, 3); });
        Ajouter<ActionAssemblage>(m.proprietes, {"71DCD39338974"},
                                  [](const Valeurs& x, Tool& t) { Longueur_Assemblage(t, x.v, 2); });
        Ajouter<ActionAssemblage>(m.proprietes, {"71D078EB7C086"},
                                  [](const Valeurs& x, Tool& t) { Longueur_Assemblage(t, x.v, 1); });
        Ajouter<ActionAssemblage>(m.proprietes, {"71CF29872F0AB"}, [](const Valeurs& x, Tool& t) {
            if (Cutter* c = Fraise_De(t))
                c->RotDir = x.texte;
        });
        // A property of another library: only these value names are known.
        Ajouter<ActionAssemblage>(m.proprietes, {""}, [](const Valeurs& x, Tool&) {
            static const QSet<QString> connus = {"LTA", "OHN", "PRODFAM", "WT", "WTA", "TCPD",
                                                 "Index", "TCL", "THL", "LGTA", "TPRIGP"};
            if (!connus.contains(x.nomValeur))
                Noter_Propriete(QStringLiteral("ASSEMBLY EXTERNAL_LIBRARY_REFERENCE CASE "), x);
        });
        Passer(m.proprietes,
               {"71CF2985DCED3", "71CED03C97AAB", "71ED6E4AE850B", "71ED6E4F42626", "71ED6E4A7EFBA", "71ED6E4F7A8CF",
                "71ED6E4B254E5", "71ED6E4FA83F6", "71CF2985FC5FC", "71CF2992BDBCC", "71EBB33490FDA", "71DCCFF75E485",
                "71DCCFEBB883E", "71D084653E57F", "71DD6C8ACA503", "71D084656CE32", "71D0846556288", "71D07576C0558",
                "71DCCC27DEF53", "71EBBE6A5BF09", "71EBBE664BCBD", "71EBBE668A8F3", "71E02C5C2EED3", "71CEAEC08D4B0",
                "71EBBAA3BCA70", "71EAC48EC5DE0", "71D1A69F60053", "71EBDBF130AE6", "71D102AE3B252", "71EBDBF5060E6"});
        return m;
    }();
    return carte;
}

// --- Components ------------------------------------------------------------

// The coupling that the coupling properties fill is chosen by the class code
// of the same value.
struct Composant {
    Holder& h;
    Coupling* c;
};
using ActionComposant = void (*)(const Valeurs&, Composant&);

const Carte<ActionComposant>& Carte_Composant()
{
    static const Carte<ActionComposant> carte = [] {
        Carte<ActionComposant> m;
        m.debug = QStringLiteral("Traitement Property_Value_Component ");
        m.classeInconnue = QStringLiteral("Component Class de reference CASE ");
        m.proprieteInconnue = QStringLiteral("COMP CASE ");
        Ajouter<ActionComposant>(m.classes, {"71EAD3871D313"}, [](const Valeurs&, Composant& k) {
            k.h.NumTyp = 1;
            k.h.Type = QStringLiteral("BASICHOLDER");
        });
        Ajouter<ActionComposant>(m.classes, {"71F8F4B5348DB"}, [](const Valeurs&, Composant& k) {
            k.h.CpDn.Type = QStringLiteral("FORM");
            k.c = &k.h.CpDn;
        });
        Ajouter<ActionComposant>(m.classes, {"71F8F4ADDFD29"}, [](const Valeurs&, Composant& k) {
            k.h.CpDn.Type = QStringLiteral("CLAMP");
            k.c = &k.h.CpDn;
        });
        Ajouter<ActionComposant>(m.classes, {"71EF224A59B6E"},
                                 [](const Valeurs&, Composant& k) { k.h.CpUp.Type = QStringLiteral("FORM"); });
        Passer(m.classes, {"", "71DF8C3C065EB", "71EF0804EB914", "71ED6E3F268C6", "71ED6E3E9AECB", "71ED6E3F84723",
                           "71ED88419A97C", "71ED8841BA543", "71EF224979825", "71EBAB85BB5FA", "71EF224948944",
                           "71EF224379DA9", "71F8F4AD0A9D3", "71EF0BC00EF7A", "71EC61E726811", "71F8F4B5B212B"});
        Ajouter<ActionComposant>(m.proprietes, {"71CED03C97AAB"},
                                 [](const Valeurs& x, Composant& k) { k.h.Weight = x.v; });
        // The protruding length is the holder's gauge length, from its
        // spindle-side reference to its tool end (an ER32 collet chuck of
        // protruding length 100: 100 long). Its body length is the length
        // of its body alone: the gauge only of a holder that gives no
        // protruding length.
        Ajouter<ActionComposant>(m.proprietes, {"71DCD394BB20E"},
                                 [](const Valeurs& x, Composant& k) { k.h.Length = x.v; });
        Ajouter<ActionComposant>(m.proprietes, {"71ED6AA478A3D"}, [](const Valeurs& x, Composant& k) {
            if (k.h.Length == 0)
                k.h.Length = x.v;
        });
        Ajouter<ActionComposant>(m.proprietes, {"71D078EB7C086"},
                                 [](const Valeurs& x, Composant& k) { k.h.TotalLen = x.v; });
        // The machine-side connection diameter: the diameter of the coupling
        // the holder is clamped by (HSK A63: 63); it bounds the tool side
        // only where the file gives no range of its own.
        Ajouter<ActionComposant>(m.proprietes, {"71EBDBF5060E6"}, [](const Valeurs& x, Composant& k) {
            const bool plageOutil = k.h.CpDn.MinDiam != 0 || k.h.CpDn.MaxDiam != 0;
            k.c->MaxDiam = x.v;
            if (k.c == &k.h.CpUp && k.h.CpUp.Diam == 0)
                k.h.CpUp.Diam = x.v;
            if (!plageOutil)
                k.h.CpDn.MinDiam = x.v;
        });
        // The tool-side connection's range (an ER32 collet: 2 to 20).
        Ajouter<ActionComposant>(m.proprietes, {"72807E3576AAE"},
                                 [](const Valeurs& x, Composant& k) { k.h.CpDn.MinDiam = x.v; });
        Ajouter<ActionComposant>(m.proprietes, {"72807E35DE582"},
                                 [](const Valeurs& x, Composant& k) { k.h.CpDn.MaxDiam = x.v; });
        Ajouter<ActionComposant>(m.proprietes, {"71EBBE32903BD"},
                                 [](const Valeurs& x, Composant& k) { k.c->Type = x.texte; });
        Ajouter<ActionComposant>(m.proprietes, {"71FC193318002"},
                                 [](const Valeurs& x, Composant& k) { k.c->Name = x.texte; });
        // The body diameter is the body's, not a coupling's: a collet
        // chuck's body of 50 is neither its HSK 63 nor its collet.
        Ajouter<ActionComposant>(m.proprietes, {"71ED6A9AF7D1D"}, nullptr);
        Ajouter<ActionComposant>(m.proprietes, {"71DF153A691F2"},
                                 [](const Valeurs& x, Composant& k) { k.h.MaxSpindleSpeed = x.v; });
        Passer(m.proprietes,
               {"71CF2985DCED3", "71D087D97FCE3", "71EBDBF130AE6", "71ED6E16D5978", "71ED6E4AE850B", "71ED6E4F42626",
                "71ED6E4A7EFBA", "71ED6E4F7A8CF", "71ED6E4B254E5", "71ED6E4FA83F6", "71EBBE668A8F3", "71EBBE664BCBD",
                "71EBBE66AA8A3", "71ED6E54B15C4", "71EBB339ED2BD", "71EBAF896BE9A", "71CF2985FC5FC", "71EAC472BD116",
                "71E01D92C41E8", "71DCD39338974", "71EAC0CAB861F", "71CED03D70452", "71D078FBF6C68",
                "71D102AE3B252", "71EBC1E1074AB", "71EAC478A4164", "71D102AE8A5A9", "71DF153B14F02", "71CF29872F0AB",
                "71DF1523224D8", "71CF29869CA0F", "71EBAF85006BD", ""});
        return m;
    }();
    return carte;
}

// --- Cutters ---------------------------------------------------------------

using ActionOutil = void (*)(const Valeurs&, Cutter&);

// A cutting item's class gives its kind: a drill written with its class
// comes back a drill, with its point, not an end mill.
template <int Type>
void typer(const Valeurs&, Cutter& c)
{
    c.NumType = Type;
    c.Type = AA_Module_Conversion::Nom_Type_Outil(Type);
    c.TypeTool = AA_Module_Conversion::Calcul_TypeTool(Type);
}

const Carte<ActionOutil>& Carte_Outil()
{
    static const Carte<ActionOutil> carte = [] {
        Carte<ActionOutil> m;
        m.debug = QStringLiteral("Traitement Property_Value_Tool ");
        m.classeInconnue = QStringLiteral("OUTIL Class de reference CASE ");
        m.proprieteInconnue = QStringLiteral("OUTIL CASE ");
        Ajouter<ActionOutil>(m.classes, {"71E01A05D27A8"}, [](const Valeurs&, Cutter& c) {
            c.NumType = 2;
            c.Type = QStringLiteral("ENDCUTTER");
        });
        Ajouter<ActionOutil>(m.classes, {"71EF07E083383"}, typer<4>);
        Ajouter<ActionOutil>(m.classes, {"71E01A073CA28"}, typer<5>);
        Ajouter<ActionOutil>(m.classes, {"71E01A069566C"}, typer<7>);
        Ajouter<ActionOutil>(m.classes, {"71E01A0A5355D"}, typer<9>);
        Ajouter<ActionOutil>(m.classes, {"71E01A07BC535"}, typer<10>);
        Ajouter<ActionOutil>(m.classes, {"71E01A0E9CBA9"}, typer<11>);
        Ajouter<ActionOutil>(m.classes, {"71E01A067F73C"}, typer<13>);
        Ajouter<ActionOutil>(m.classes, {"71E01A06BF88D"}, typer<21>);
        Ajouter<ActionOutil>(m.classes, {"71E01A05B627B"}, typer<22>);
        Ajouter<ActionOutil>(m.classes, {"71E01A065F635"}, typer<25>);
        Ajouter<ActionOutil>(m.classes, {"71EF07E037025"}, typer<27>);
        Passer(m.classes, {"", "71DF8C3C065EB", "71F8F4B5348DB", "71ED6E3F268C6", "71ED6E3E9AECB", "71ED6E3F84723",
                           "71DD6C8A9985E", "71ED6A7959A34", "71DF8C3FD03AF", "71DD6C8B42A9E", "71DD6C870BCCA",
                           "71EF224379DA9", "71DD700BC8BE2", "71DD7014BF2A1", "71EBAB85BB5FA", "71D0808DA853B",
                           "71DD700C151B5", "71F8F4B5B212B"});
        auto& p = m.proprietes;
        Ajouter<ActionOutil>(p, {"71CED03C97AAB"}, [](const Valeurs& x, Cutter& c) { c.Weight = x.v; });
        Ajouter<ActionOutil>(p, {"71DCD394BB20E", "71DCD39338974"}, [](const Valeurs& x, Cutter& c) { c.Length = x.v; });
        Ajouter<ActionOutil>(p, {"71EBAF896BE9A"}, [](const Valeurs& x, Cutter& c) {
            if (c.Length == 0)
                c.Length = x.v;
        });
        Ajouter<ActionOutil>(p, {"71D084653E57F"}, [](const Valeurs& x, Cutter& c) {
            c.Diameter = x.v;
            if (c.ShankDiam == 0)
                c.ShankDiam = x.v;
        });
        Ajouter<ActionOutil>(p, {"71CF29862B277"}, [](const Valeurs& x, Cutter& c) { c.ShankDiam = x.v; });
        Ajouter<ActionOutil>(p, {"71EBDBF5060E6"}, [](const Valeurs& x, Cutter& c) {
            if (x.nombre != 0)
                c.ShankDiam = x.v;
        });
        Ajouter<ActionOutil>(p, {"71DCCC27DEF53", "71D07576C0558"}, [](const Valeurs& x, Cutter& c) { c.CutEdgeLen = x.v; });
        Ajouter<ActionOutil>(p, {"71EBB33490FDA", "71CF2992BDBCC"}, [](const Valeurs& x, Cutter& c) { c.UseableLen = x.v; });
        Ajouter<ActionOutil>(p, {"71D078EB7C086"}, [](const Valeurs& x, Cutter& c) { c.TotalLen = x.v; });
        Ajouter<ActionOutil>(p, {"71DCCFEBB883E", "71DCCFF75E485"},
                             [](const Valeurs& x, Cutter& c) { c.EdgeNr = Entier_Nomme(x); });
        Ajouter<ActionOutil>(p, {"71DD6C8ACA503"}, [](const Valeurs& x, Cutter& c) { c.CornerRad = x.v; });
        Ajouter<ActionOutil>(p, {"71DF1538632D9"}, [](const Valeurs& x, Cutter& c) { c.PlungeAng = x.v; });
        Ajouter<ActionOutil>(p, {"71DCCC4FEF366"}, [](const Valeurs& x, Cutter& c) { c.PointAng = x.v; });
        Ajouter<ActionOutil>(p, {"71DF153A691F2"}, [](const Valeurs& x, Cutter& c) { c.MaxSpindleSpeed = x.v; });
        Ajouter<ActionOutil>(p, {"71FC193318002", "71D102AE3B252"}, [](const Valeurs& x, Cutter& c) { c.CpUp.Name = x.texte; });
        Ajouter<ActionOutil>(p, {"71D1A69F60053"}, [](const Valeurs& x, Cutter& c) { c.ThreadType = x.texte; });
        Ajouter<ActionOutil>(p, {"71CEAEC08D4B0"}, [](const Valeurs& x, Cutter& c) { c.Pitch = x.v; });
        Passer(p, {"", "71CF2985DCED3", "71EBBE32903BD", "71EBDBF130AE6", "71ED6E16D5978", "71ED6E54B15C4",
                   "71EBB339ED2BD", "71ED6E4AE850B", "71ED6E4F42626", "71ED6E4A7EFBA", "71ED6E4F7A8CF", "71ED6E4B254E5",
                   "71ED6E4FA83F6", "71CF2985FC5FC", "71CF29872F0AB", "71EAC472BD116", "71D078F683C9B", "71D078F77616B",
                   "71DCCFEC20115", "71DF1523224D8", "71D078FBF6C68", "71CF298870946", "71FC06ABEA7D3", "71D1A6A16E6ED",
                   "71EE070696F08", "71DCCC5A4FD18", "71E02C5C2EED3", "71DF154901E44", "71EBAF85006BD"});
        Passer(p, {"71EAC48EC5DE0", "71CF2998A1609", "71CF29990C41F", "71DCCFF654756", "71CE7A86A4264", "71DD701175021",
                   "71EAC478A4164", "71CF29869CA0F", "71CED03D70452", "71E019EBAE1B1", "71DF152D8CF7D", "71D084656CE32",
                   "71CE7AA1998FF", "71CED04867743", "71DF1538E7378", "71DCD00239812", "71DF8C52B8926", "71D0808F8F719",
                   "71D075754F8A3", "71CE7A97711B8", "71DF153B14F02", "71DD70308D3E3", "71CE7A9936610", "71CF298FDE0EF",
                   "71CE7A9F5308C", "71CEAEBF2A69F", "71DF153B4ABCD", "71DCCC62CD9EE", "71DF153FA5F85", "71EBBAA3BCA70",
                   "71CEAEC02FEBD", "71E033FCBB61C"});
        return m;
    }();
    return carte;
}

} // namespace

namespace {

// The leading number of a value's text, as a Single; a leading number no
// Single holds ("1e39 mm") counts as none.
bool Nombre_Du_Texte(const QString& texte, float& nombre)
{
    nombre = float(vb::Val(texte));
    return std::isfinite(nombre);
}

} // namespace

float Valeur(const PROPERTY_VALUE_ASSOCIATION& p)
{
    const LECTURE_ISOSTEP::SPECIFIED_VALUE& s = p.describing_property_value.specified_value;
    if (s.value == 0) {
        float t = 0;
        if (Nombre_Du_Texte(s.Value_specification, t) && t > 0)
            return t;
    }
    return s.value;
}

// An element whose file gives a length in inches is an inch element.
void Property_Value_Assembly(int assemblage, const PROPERTY_VALUE_ASSOCIATION& p)
{
    const Valeurs x = Lire_Valeurs(p);
    Tool& t = Librairie().Tools[assemblage];
    Appliquer(Carte_Assemblage(), x, t);
    if (x.pouces)
        t.Unit = QStringLiteral("IN");
}

void Property_Value_Component(int composant, const PROPERTY_VALUE_ASSOCIATION& p)
{
    const Valeurs x = Lire_Valeurs(p);
    Holder& h = Librairie().Holders[composant];
    Composant k{h, &h.CpUp};
    Appliquer(Carte_Composant(), x, k);
    if (x.pouces)
        h.Unit = QStringLiteral("IN");
}

void Property_Value_Tool(int outil, const PROPERTY_VALUE_ASSOCIATION& p)
{
    const Valeurs x = Lire_Valeurs(p);
    Cutter& c = Librairie().Cutters[outil];
    Appliquer(Carte_Outil(), x, c);
    if (x.pouces)
        c.Unit = QStringLiteral("IN");
}

namespace {

// The first attributes of an instance text, as views into it: the text
// between its first "(" and its last ")", cut at the commas outside
// parentheses and apostrophes, as the decoders cut it. This pass looks at a
// few attributes of every association, so it keeps no copy of them.
struct Attributs {
    static constexpr int Gardes = 4;
    QStringView vues[Gardes];
    int nombre = 0; // every attribute, also those past the ones kept
    QStringView operator[](int i) const { return vues[i]; }
};

Attributs Lire_Attributs(QStringView texte)
{
    Attributs a;
    const qsizetype fin = texte.lastIndexOf(QLatin1Char(')'));
    if (fin < 0)
        return a;
    QStringView t = texte.left(fin);
    const qsizetype debut = t.indexOf(QLatin1Char('('));
    if (debut >= 0)
        t = t.mid(debut + 1);
    t = t.trimmed();
    if (t.isEmpty())
        return a;
    const auto garder = [&](QStringView vue) {
        if (a.nombre < Attributs::Gardes)
            a.vues[a.nombre] = vue;
        ++a.nombre;
    };
    qsizetype depuis = 0;
    LECTURE_ISOSTEP::Virgules(t, [&](qsizetype i) {
        garder(t.mid(depuis, i - depuis));
        depuis = i + 1;
    });
    garder(t.mid(depuis));
    return a;
}

qint64 Reference(QStringView texte)
{
    const QStringView t = texte.trimmed();
    return t.startsWith(QLatin1Char('#')) ? LECTURE_ISOSTEP::Nombre_En_Tete(t.mid(1)) : 0;
}

const QLatin1String CodeAngleArete("71D078F683C9B");
const QLatin1String CodeDiametre("71D084653E57F");

// The text between the first and last apostrophes of a value, as
// Valeur_Texte gives it but with a doubled apostrophe left doubled: enough
// to compare it with a code, which holds none.
QStringView Code_Texte(QStringView valeur)
{
    const QStringView t = valeur.trimmed();
    if (t == QLatin1String("'/NULL'") || t == QLatin1String("$") || t == QLatin1String("'/IGNORE'"))
        return {};
    const qsizetype premier = t.indexOf(QLatin1Char('\''));
    if (premier < 0)
        return {};
    const qsizetype dernier = t.lastIndexOf(QLatin1Char('\''));
    return premier == dernier ? t.left(premier) : t.mid(premier + 1, dernier - premier - 1);
}

// How the file's items stand together, read before any element is made: the
// stacks (an assembly definition and the item instances it is made of, each
// tied to it by an ASSEMBLY_ASSOCIATION, a stack possibly inside another)
// and the property codes each item's values carry.
struct Structure {
    QHash<int, int> parent;               // item -> the item of the stack it is part of
    QHash<int, QList<int>> membres;       // stack item -> its items, in file order
    // The two property codes that tell a turning tool, by item.
    struct Proprietes {
        bool angleArete = false; // tool cutting edge angle
        bool diametre = false;   // cutting diameter
    };
    QHash<int, Proprietes> proprietes;
};

Structure Lire_Structure(const Lecture& l)
{
    Structure s;
    for (int i = 1; i <= l.instances.Nombre(); ++i) {
        const QString& texte = l.instances[i].Texte;
        const QStringView nom = LECTURE_ISOSTEP::Vue_Nom_Entite(texte);
        if (nom == QLatin1String("ASSEMBLY_ASSOCIATION")) {
            const Attributs a = Lire_Attributs(texte);
            if (a.nombre < 3)
                continue;
            const QString instance = l.instances.Recherche_Id(Reference(a[1]));
            if (LECTURE_ISOSTEP::Vue_Nom_Entite(instance) != QLatin1String("ITEM_INSTANCE"))
                continue;
            const Attributs ai = Lire_Attributs(instance);
            if (ai.nombre == 0)
                continue;
            const int membre = l.Recherche_Item_Definition(Reference(ai[0]));
            const int pile = l.Recherche_Item_Definition(Reference(a[2]));
            if (membre == 0 || pile == 0 || membre == pile || s.parent.contains(membre))
                continue;
            s.parent.insert(membre, pile);
            s.membres[pile].append(membre);
        } else if (nom == QLatin1String("PROPERTY_VALUE_ASSOCIATION")) {
            const Attributs a = Lire_Attributs(texte);
            if (a.nombre < 3)
                continue;
            const int k = l.Recherche_Item_Definition(Reference(a[1]));
            const QString representation = l.instances.Recherche_Id(Reference(a[2]));
            const Attributs ar = Lire_Attributs(representation);
            if (k == 0 || ar.nombre == 0)
                continue;
            const QString propriete = l.instances.Recherche_Id(Reference(ar[0]));
            const Attributs ap = Lire_Attributs(propriete);
            if (ap.nombre < 4)
                continue;
            const QString reference = l.instances.Recherche_Id(Reference(ap[3]));
            if (LECTURE_ISOSTEP::Vue_Nom_Entite(reference) != QLatin1String("PLIB_PROPERTY_REFERENCE"))
                continue;
            const Attributs r = Lire_Attributs(reference);
            if (r.nombre == 0)
                continue;
            Structure::Proprietes& p = s.proprietes[k];
            const QStringView code = Code_Texte(r[0]);
            p.angleArete = p.angleArete || code == CodeAngleArete;
            p.diametre = p.diametre || code == CodeDiametre;
        }
    }
    return s;
}

// A tool item that gives a tool cutting edge angle and no cutting diameter
// is a turning or boring tool carrying an insert (a Capto turning holder):
// no end mill, whatever its classification says.
bool Outil_Tournage(const Structure& s, int k)
{
    const Structure::Proprietes p = s.proprietes.value(k);
    return p.angleArete && !p.diametre;
}

// The components and cutters made from the items of a stack and of the
// stacks inside it, in file order.
void Elements_Pile(const Lecture& l, const Structure& s, int pile, QList<int>& composants, QList<int>& outils,
                   int profondeur = 0)
{
    if (profondeur > 32)
        return;
    for (int m : s.membres.value(pile)) {
        if (s.membres.contains(m))
            Elements_Pile(l, s, m, composants, outils, profondeur + 1);
        if (l.items[m].Num_Comp != 0)
            composants << l.items[m].Num_Comp;
        if (l.items[m].Num_Tool != 0)
            outils << l.items[m].Num_Tool;
    }
}

} // namespace

void Elements(Lecture& l)
{
    ToolListe& lib = Librairie();
    etatImport() = Etat_Import();
    const Structure s = Lire_Structure(l);
    for (int k = 1; k <= l.items.count(); ++k) {
        Item_Lu& it = l.items[k];
        // An item of a stack is made for the stack's assembly, not listed.
        const bool membre = s.parent.contains(k);
        const bool pile = s.membres.contains(k);
        bool dansAssemblage = false;
        for (const SPECIFIC_ITEM_CLASSIFICATION& c : it.item.classifications)
            dansAssemblage = dansAssemblage || c.classification_name == Assemblage;
        // A stack is an assembly whether or not it is classified so
        // (MachiningCloud writes its "design assembly" of an extension and
        // its end mill without that classification).
        if (pile && !membre && !dansAssemblage) {
            Tool t;
            t.Ident = it.item.name;
            t.Unit = QStringLiteral("MM");
            it.Num_Assm = lib.addTool(t);
        }
        // A cutter made before the item's assembly, waiting for it.
        int enAttente = 0;
        for (const SPECIFIC_ITEM_CLASSIFICATION& c : it.item.classifications) {
            const QString& nom = c.classification_name;
            // The file's lengths are millimetres (its UNIT entity): the
            // elements say so, as those of every other import do, until a
            // value given in inches makes them inch elements.
            if (nom == Assemblage) {
                // A stack inside another is part of the outer assembly.
                if (membre || it.Num_Assm != 0)
                    continue;
                Tool t;
                t.Ident = it.item.name;
                t.Unit = QStringLiteral("MM");
                it.Num_Assm = lib.addTool(t);
                if (enAttente != 0) {
                    lib.Tools[it.Num_Assm].CutterIndex = enAttente;
                    enAttente = 0;
                }
            } else if (nom == QLatin1String("adaptive item")) {
                Holder h;
                h.Ident = it.item.name;
                h.Unit = QStringLiteral("MM");
                h.NumTyp = 1;
                h.Type = QStringLiteral("BASICHOLDER");
                if (membre) {
                    h.AssemblyOnly = 1;
                    it.Num_Comp = lib.addHolder(h);
                } else {
                    it.Num_Comp = lib.addListedHolder(h);
                }
            } else if (nom == QLatin1String("tool item")) {
                if (Outil_Tournage(s, k)) {
                    CompteRendu::Laisser(Ressource::MyLoadResString(TexteTournageLaisse));
                    continue;
                }
                Cutter f;
                f.Ident = it.item.name;
                f.Unit = QStringLiteral("MM");
                f.NumType = 2;
                f.Type = QStringLiteral("ENDCUTTER");
                // The assembly's cutter when it can be one; any other is
                // listed on its own. The cutter of a stack takes its own
                // values.
                if (membre) {
                    f.AssemblyOnly = 1;
                    it.Num_Tool = lib.addCutter(f);
                } else if (dansAssemblage && it.Num_Assm != 0 && lib.Tools[it.Num_Assm].CutterIndex == 0) {
                    lib.Tools[it.Num_Assm].CutterIndex = lib.addCutter(f);
                } else if (dansAssemblage && it.Num_Assm == 0 && enAttente == 0) {
                    enAttente = lib.addCutter(f);
                } else {
                    it.Num_Tool = lib.addListedCutter(f);
                }
            } else if (nom == QLatin1String("cutting item")) {
                CompteRendu::Laisser(Ressource::MyLoadResString(TexteInsertLaisse));
            } else if (nom != QLatin1String("accessory item") && nom != QLatin1String("assembly item") &&
                       nom != QLatin1String("cutting tool") && nom != QLatin1String("detail")) {
                Noter(QStringLiteral("Lecture Fichier STP13399 SPECIFIC_ITEM_CLASSIFICATION Inconnue : ") + nom);
            }
        }
    }
    // Each stack's assembly takes the cutter and the components of its items,
    // whatever order the file gives its classifications in: the file lists a
    // stack from the spindle, the assembly holds it cutter side first.
    for (int k = 1; k <= l.items.count(); ++k) {
        const Item_Lu& it = l.items[k];
        if (s.parent.contains(k) || !s.membres.contains(k) || it.Num_Assm == 0)
            continue;
        QList<int> composants, outils;
        Elements_Pile(l, s, k, composants, outils);
        Tool& t = lib.Tools[it.Num_Assm];
        for (int c : outils) {
            if (t.CutterIndex == 0) {
                t.CutterIndex = c;
                continue;
            }
            // A second cutter in one stack stands on its own.
            lib.Cutters[c].AssemblyOnly = 0;
            lib.Tool_Ind.append(c);
            lib.NB_Tool_Ind = lib.Tool_Ind.count();
        }
        for (qsizetype i = composants.size() - 1; i >= 0; --i)
            t.HolderList.append(composants[i]);
        t.NbHolder = t.HolderList.count();
        etatImport().piles << it.Num_Assm;
    }
}

// An assembly made from a stack: its holders' length is the sum of theirs,
// and its cutter stands out by what its gauge length leaves; a stack that
// gives no gauge length of its own has that of its parts.
void Fin(Lecture&)
{
    ToolListe& lib = Librairie();
    for (int a : etatImport().piles) {
        Tool& t = lib.Tools[a];
        float pile = 0;
        for (int h : t.HolderList)
            if (lib.Holders.valid(h))
                pile += lib.Holders[h].Length;
        const Cutter* c = lib.Cutters.valid(t.CutterIndex) ? &lib.Cutters[t.CutterIndex] : nullptr;
        if (c)
            t.NumType = c->NumType;
        if (t.NbHolder > 0)
            t.LengthToolHolder = pile;
        if (t.Length == 0)
            t.Length = pile + (c ? c->Length : 0.0f);
        if (c && t.Length > pile)
            t.LengthOutPut = t.Length - pile;
    }
    etatImport() = Etat_Import();
}

void Valeur_Propriete(Lecture& l, const QString& texte)
{
    const PROPERTY_VALUE_ASSOCIATION p = LECTURE_ISOSTEP::Decode_PROPERTY_VALUE_ASSOCIATION(l.instances, texte);
    const int k = l.Recherche_Item_Definition(p.described_element);
    if (k == 0) {
        Noter(QStringLiteral("Lecture_fichier_STP13399 PROPERTY_VALUE_ASSOCIATION non trouvé"));
        return;
    }
    const Item_Lu& it = l.items[k];
    // A text whose leading number is beyond a Single gives no value: said
    // once in the read's report, whichever elements the item made.
    const LECTURE_ISOSTEP::SPECIFIED_VALUE& s = p.describing_property_value.specified_value;
    float t = 0;
    if (s.value == 0 && !Nombre_Du_Texte(s.Value_specification, t)) {
        if (ModuleGeneral::NombresLecture* nombres = LECTURE_ISOSTEP::Nombres_Lecture()) {
            Fonction::Nombre_Lu lu;
            lu.etat = Fonction::Nombre_Lu::Hors_Limites;
            nombres->refuser(lu, 0, s.value_name, s.Value_specification);
        }
    }
    // A whole-number field (the flute count) that the value overflows: the
    // conversion fails before the field is changed; the value is left out
    // and named, and the read goes on.
    const auto appliquer = [&](void (*carte)(int, const PROPERTY_VALUE_ASSOCIATION&), int element) {
        try {
            carte(element, p);
        } catch (const vb::RuntimeError& e) {
            if (e.number() != vb::Overflow)
                throw;
            if (ModuleGeneral::NombresLecture* nombres = LECTURE_ISOSTEP::Nombres_Lecture()) {
                Fonction::Nombre_Lu lu;
                lu.etat = Fonction::Nombre_Lu::Hors_Limites;
                nombres->refuser(lu, 0, s.value_name, QString::number(double(Valeur(p)), 'g', 9));
            }
        }
    };
    if (it.Num_Assm != 0)
        appliquer(Property_Value_Assembly, it.Num_Assm);
    if (it.Num_Comp != 0)
        appliquer(Property_Value_Component, it.Num_Comp);
    if (it.Num_Tool != 0)
        appliquer(Property_Value_Tool, it.Num_Tool);
}

void Installer_Import()
{
    import().elements = Elements;
    import().valeurPropriete = Valeur_Propriete;
    import().fin = Fin;
}

} // namespace LECTURE_ISO13399

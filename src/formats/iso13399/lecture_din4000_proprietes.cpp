// What a DIN 4000 property does to a cutter: the names every class knows,
// then per class (NSM) its own names, as tables; and the description tables
// that type a tool item or a component.

#include "formats/iso13399/lecture_din4000.h"

#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/places.h"
#include "core/vb.h"
#include "formats/iso13399/lecture_toolassemblies.h"
#include "formats/iso13399/lecture_toolassemblies_codes.h"
#include "model/aa_module_conversion.h"
#include "model/cutter.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace LECTURE_XML_DIN4000 {

namespace {

// A property's effect: the cutter, the text and the text read as a number.
using Effet = void (*)(Cutter&, const QString&, float);

struct Regle {
    std::vector<const char*> noms;
    Effet effet; // nullptr: known, nothing done
};

QHash<QString, Effet> indexer(std::initializer_list<Regle> regles)
{
    QHash<QString, Effet> h;
    for (const Regle& r : regles)
        for (const char* n : r.noms)
            h.insert(QString::fromLatin1(n), r.effet);
    return h;
}

void diametre(Cutter& c, const QString&, float v)
{
    c.Diameter = v;
    if (c.ShankDiam == 0)
        c.ShankDiam = v;
}

// The names every class knows, tested first.
const QHash<QString, Effet>& Communs()
{
    static const QHash<QString, Effet> h = indexer({
        {{"J21"}, [](Cutter& c, const QString& t, float) { c.Ident = t; }},
        {{"J22"},
         [](Cutter& c, const QString& t, float) {
             c.Type = Type_Outil_Depuis_Description(Famille_Outil_J22(t));
             c.NumType = AA_Module_Conversion::Code_Type_Outil(c.Type);
         }},
        {{"A11"},
         [](Cutter& c, const QString&, float v) {
             if (c.Diameter == 0)
                 c.Diameter = v;
         }},
        // B2 is the cutting edge's length, B3 the usable length (how deep
        // the cutter reaches); B4 gives the usable length only where B3 does
        // not.
        {{"B2"}, [](Cutter& c, const QString&, float v) { c.CutEdgeLen = v; }},
        {{"B3"}, [](Cutter& c, const QString&, float v) { c.UseableLen = v; }},
        {{"B4"},
         [](Cutter& c, const QString&, float v) {
             if (c.UseableLen == 0)
                 c.UseableLen = v;
             c.Length = v;
         }},
        {{"B5"}, [](Cutter& c, const QString&, float v) { c.TotalLen = v; }},
        // B6 gives the cutting edge only where B2 does not: a full-radius
        // mill's B6 of 0, a barrel mill's or a thread mill's longer B6 never
        // replace it. It is the flutes' length, never the length out of the
        // holder (a mill reaching 10.188 by B3 with flutes of 3.175).
        {{"B6"},
         [](Cutter& c, const QString&, float v) {
             if (c.CutEdgeLen == 0)
                 c.CutEdgeLen = v;
         }},
        // G2 is the corner chamfer's width (a chamfer of 0,1 on an end
        // mill's corner).
        {{"G2"}, [](Cutter& c, const QString&, float v) { c.ChamferLen = v; }},
        {{"C2"}, [](Cutter& c, const QString&, float v) { c.CpUp.Diam = v / 10; }},
        // C3 is the shank diameter: it replaces the cutting diameter that A1
        // gave the shank when the file says nothing of it (a Ø3 cutter on a
        // Ø6 shank).
        {{"C3"}, [](Cutter& c, const QString&, float v) { c.ShankDiam = v; }},
        // G1 is the corner radius, the ball radius of a ball-nose cutter.
        {{"G1"}, [](Cutter& c, const QString&, float v) { c.CornerRad = v; }},
        // G4 is the radius of a ball or full-radius cutter; a corner radius
        // G1 gives stays.
        {{"G4"},
         [](Cutter& c, const QString&, float v) {
             if (c.CornerRad == 0)
                 c.CornerRad = v;
         }},
        // F21 is the number of cutting edges.
        {{"F21"}, [](Cutter& c, const QString&, float v) { c.EdgeNr = vb::CInt(double(v)); }},
        {{"D7"}, [](Cutter& c, const QString&, float v) { c.Weight = v; }},
        // E1 is the full point angle, as PointAng is everywhere in the program.
        {{"E1"}, [](Cutter& c, const QString&, float v) { c.PointAng = v; }},
        {{"F1"}, [](Cutter& c, const QString& t, float) { c.RotDir = t; }},
        // A clamping coupling whose characters 4 to 6 give the diameter
        // ("..016.." gives 16).
        {{"J6"},
         [](Cutter& c, const QString& t, float) {
             Coupling k;
             k.Type = QStringLiteral("CLAMP");
             k.Name = t;
             k.Diam = float(vb::Val(t.mid(3, 3)));
             c.CpUp = k;
         }},
        {{"J3",  "NSM", "BLD", "A12", "B7",  "B71", "C11", "C12", "C14", "C15", "C16",
          "C31", "C4",  "D1",  "D2",  "D3",  "D4",  "D6",  "D11", "DIM", "E2",  "E3",  "E4",  "E5",
          "F2",  "F22", "F3",  "F4",  "F8",  "F71", "G7",  "H3",  "H4",  "H5",
          "H11", "H21", "H22", "J1",  "J7",  "J8",  "J11", "J20", "J61", "Has3D"},
         nullptr},
    });
    return h;
}

// The count of inserts sets the size of the insert list, so that every
// counted insert exists.
void nombrePlaquettes(Cutter& c, const QString&, float v)
{
    const int n = std::max(0, vb::CInt(double(v)));
    c.Insert.resize(n);
    c.NbInsert = n;
}

// The insert's name goes to the first insert, made when there is none.
void nomPlaquette(Cutter& c, const QString& t, float)
{
    if (c.Insert.isEmpty())
        c.Insert.append(Insert());
    c.Insert[1].ID = t;
    c.NbInsert = c.Insert.count();
}

struct Classe {
    const char* nsm;
    QHash<QString, Effet> noms;
};

const std::vector<Classe>& Classes()
{
    static const std::vector<Classe> v = {
        // A cutter of class 82 that gives no A1 (a thread mill) gives its
        // diameter as A2; the reader applies A2 only then.
        {"DIN4000-82", indexer({{{"A1", "A2"}, diametre}})},
        {"DIN4000-87", indexer({{{"A1"}, diametre}, {{"J441", "J44", "J41"}, nullptr}})},
        {"DIN4000-88",
         indexer({{{"A1"}, [](Cutter& c, const QString&, float v) { c.PointDiam = v; }},
                  {{"A2"}, diametre},
                  {{"F24"}, [](Cutter& c, const QString&, float v) { c.EdgeNr = vb::CInt(double(v)); }},
                  {{"G13"}, nombrePlaquettes},
                  {{"J42"}, nomPlaquette},
                  {{"J441", "J44", "J41", "LOC", "A3", "A4", "A5", "BLDA", "F23", "AME_LPR", "J24"}, nullptr}})},
        {"DIN4000-89", {}},
    };
    return v;
}

} // namespace

bool Classe_Lue(const QString& nsm)
{
    for (const Classe& k : Classes())
        if (nsm == QLatin1String(k.nsm) && !k.noms.isEmpty())
            return true;
    return false;
}

QString Propriete_Diametre(const QString& nsm)
{
    if (nsm == QLatin1String("DIN4000-82"))
        return QStringLiteral("A1, A2");
    return nsm == QLatin1String("DIN4000-88") ? QStringLiteral("A2") : QStringLiteral("A1");
}

QString Propriete_Remplacee(const QString& nsm, const QString& nom)
{
    if (nsm == QLatin1String("DIN4000-82") && nom == QLatin1String("A2"))
        return QStringLiteral("A1");
    return {};
}

Regle_Propriete Regle_De(const QString& nsm, const QString& nom)
{
    Regle_Propriete r;
    r.forme = nom == QLatin1String("BLD");
    r.classeLue = Classe_Lue(nsm);
    r.remplace = Propriete_Remplacee(nsm, nom);
    // The names whose value is a text; every other one takes a number.
    static const QSet<QString> textes = {QStringLiteral("J21"), QStringLiteral("J22"), QStringLiteral("F1"),
                                         QStringLiteral("J6"), QStringLiteral("J42")};
    r.texte = textes.contains(nom);
    r.compte = nom == QLatin1String("F24") || nom == QLatin1String("F21") || nom == QLatin1String("G13");
    const auto chercher = [&](const QHash<QString, Effet>& table) {
        const auto it = table.constFind(nom);
        if (it == table.cend())
            return false;
        r.connue = true;
        r.effet = *it;
        return true;
    };
    if (chercher(Communs()))
        return r;
    for (const Classe& k : Classes()) {
        if (nsm == QLatin1String(k.nsm)) {
            chercher(k.noms);
            break;
        }
    }
    return r;
}

int Appliquer_Regle(const Regle_Propriete& regle, Cutter& c, const QString& nsm, const QString& nom,
                    const QString& valeur, Fonction::Nombre_Lu* refus, std::optional<int>* arrondi)
{
    if (!regle.connue) {
        const bool classeConnue = std::any_of(Classes().begin(), Classes().end(),
                                              [&](const Classe& k) { return nsm == QLatin1String(k.nsm); });
        if (classeConnue)
            ModuleGeneral::Message_Statut(QStringLiteral("Paramètre DIN inconnue UpdateToolDin4000 (") + nsm +
                                          QStringLiteral(") : ") + nom);
        else
            ModuleGeneral::Message_Statut(QStringLiteral("Norme DIN inconnue UpdateToolDin4000 : ") + nsm);
        return 0;
    }
    if (!regle.effet)
        return -1;
    // Most tool makers write a decimal comma ("31,3", "1.234,5"); a value
    // that is not wholly a number, or that no Single holds, is not taken:
    // a cut one ("1,5mm" as 1.5) or an infinite one would be a wrong tool.
    Fonction::Nombre_Lu lu;
    if (!regle.texte) {
        lu = Fonction::Lire_Nombre_Simple(valeur);
        if (lu.etat != Fonction::Nombre_Lu::Nombre && lu.etat != Fonction::Nombre_Lu::Vide) {
            if (refus)
                *refus = lu;
            return 1;
        }
    }
    // A whole-number field (edges, inserts) that the value overflows: the
    // conversion fails before anything is changed.
    try {
        regle.effet(c, valeur, float(lu.valeur));
    } catch (const vb::RuntimeError&) {
        if (refus)
            refus->etat = Fonction::Nombre_Lu::Hors_Limites;
        return 1;
    }
    // The count taken from a fraction, for the reader to name.
    if (arrondi && regle.compte) {
        const double x = double(float(lu.valeur));
        if (std::nearbyint(x) != x)
            *arrondi = nom == QLatin1String("G13") ? c.NbInsert : c.EdgeNr;
    }
    return -1;
}

int UpdateToolDin4000(Cutter& c, const QString& nsm, const QString& nom, const QString& valeur,
                      Fonction::Nombre_Lu* refus, std::optional<int>* arrondi)
{
    return Appliquer_Regle(Regle_De(nsm, nom), c, nsm, nom, valeur, refus, arrondi);
}

QString Type_Depuis_Forme(const QString& nsm, const QString& bld)
{
    // The basic forms of each class, by their picture number (0 and the
    // pictures that name no type of the program: "").
    // Class 80: taps and forming taps, slim or reinforced shank, whatever
    // their hand (a left-hand tap is a tap).
    static const char* const taps[] = {"", "TAPCUTTER", "TAPCUTTER", "TAPCUTTER", "TAPCUTTER"};
    // Class 81: solid drill, step drill, core drill (none), counterbore,
    // countersink, spot drill, centre drill, shell core drill (none), shell
    // counterbore and countersink, shell step counterbore (none), single-lip
    // deep-hole drill, core cutter, back counterbore, step counterbore
    // (none), single-lip step drill, bell countersink (none).
    static const char* const forets[] = {"",
                                         "TWISTCUTTER",
                                         "STEPCUTTER",
                                         "",
                                         "COUNTERBORECUTTER",
                                         "COUNTERBORECUTTER",
                                         "SPOTCUTTER",
                                         "CENTERCUTTER",
                                         "",
                                         "COUNTERBORECUTTER",
                                         "COUNTERBORECUTTER",
                                         "",
                                         "GUNDRILL",
                                         "",
                                         "",
                                         "",
                                         "GUNDRILL",
                                         ""};
    // Class 82: 8 (concave rounding) and 11 (gouges) have no type of their
    // own here.
    static const char* const fraises[] = {"",           "ENDCUTTER",    "ENDCUTTER",  "BURRCUTTER", "DOVETAILCUTTER",
                                          "TSLOTCUTTER", "SPHERECUTTER", "CONECUTTER", "",           "BURRCUTTER",
                                          "THREADCUTTER", "",            "THREADCUTTER"};
    std::span<const char* const> types;
    if (nsm == QLatin1String("DIN4000-80"))
        types = taps;
    else if (nsm == QLatin1String("DIN4000-81"))
        types = forets;
    else if (nsm == QLatin1String("DIN4000-82"))
        types = fraises;
    else
        return {};
    // The picture's number, after any class prefix ("82-6", "82_6").
    qsizetype debut = bld.size();
    while (debut > 0 && bld[debut - 1].isDigit())
        --debut;
    bool ok = false;
    const int bild = bld.mid(debut).toInt(&ok);
    if (!ok || bild < 1 || bild >= int(types.size()))
        return {};
    return QLatin1String(types[size_t(bild)]);
}

QString Famille_Outil_J22(const QString& texte)
{
    static const char* const familles[] = {"SOLID CARBIDE SHOULDER MILLING CUTTERS",
                                           "SOLID CARBIDE HIGH FEED MILLING CUTTERS", "ROUND INSERT MILLING CUTTERS",
                                           "OCTAGONAL FACE MILLING CUTTERS"};
    const QString t = texte.toUpper();
    for (const char* f : familles)
        if (t.contains(QLatin1String(f)))
            return QLatin1String(f);
    return {};
}

QString Type_Outil_Depuis_Description(const QString& description)
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> h = LECTURE_TOOLASSEMBLIES::Table_Types_Outil();
        h.remove(QStringLiteral("SINGLE ROW, ROUNDED END MILL"));
        h.remove(QStringLiteral("SPOT FACING END MILL"));
        for (const QString& d : {QStringLiteral("SCHAFTFRÄSER"), QStringLiteral("SOLID CARBIDE SHOULDER MILLING CUTTERS"),
                                 QStringLiteral("ROUND INSERT MILLING CUTTERS")})
            h.insert(d, QStringLiteral("ENDCUTTER"));
        h.insert(QStringLiteral("SOLID CARBIDE HIGH FEED MILLING CUTTERS"), QStringLiteral("HIGHSPEEDCUTTER"));
        h.insert(QStringLiteral("OCTAGONAL FACE MILLING CUTTERS"), QStringLiteral("FACEMILL"));
        return h;
    }();
    return LECTURE_TOOLASSEMBLIES::Chercher_Description(table, description, "SPHERECUTTER",
                                                       "Conversion Type ToolItem ", QStringLiteral("DIN4000"));
}

QString Type_Composant_Depuis_Description(const QString& description)
{
    return LECTURE_TOOLASSEMBLIES::Type_Composant_Depuis_Description(description, QStringLiteral("DIN4000"));
}

QString Fichier_Codes_DIN4000() { return places::cnfPath(QStringLiteral("DIN4000code.txt")); }

void Enregistrer_Code_DIN4000(const QString& section, const QString& cle, const QString& nom, const QString& valeur)
{
    LECTURE_TOOLASSEMBLIES::Enregistrer_Premier_Code(Fichier_Codes_DIN4000(), section, cle,
                                                     nom + QLatin1Char(';') + valeur);
}

} // namespace LECTURE_XML_DIN4000

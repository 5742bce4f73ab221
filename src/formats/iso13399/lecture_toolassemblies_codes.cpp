/*
 * Sorts the property codes and parameter names of a tool-assembly file and stores their values in
 * cutters, holders, inserts, assemblies and cutting data. A lookup table per kind of item, built
 * on first use, ties each code to a small action, and the result tells the reader whether the name
 * was applied, merely accepted or unknown. What cannot go straight into its final field waits in
 * the value and coupling structures the caller passes from one property to the next. For a
 * component, Stocker_Accouplements must therefore run after its last property. The end of the code
 * turns descriptions into type keywords and keeps a first sample of each code in an ini file.
 */
#include "formats/iso13399/lecture_toolassemblies_codes.h"

#include "core/basregistry.h"
#include "core/cp1252.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/places.h"
#include "core/vb.h"

#include <QHash>
#include <QSet>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

namespace LECTURE_TOOLASSEMBLIES {

namespace {

// One row of a table: several codes that share the same action. The codes stay plain literals here
// and become QString keys when Table_Codes is built.
template <typename Action>
struct Ligne_Table {
    std::vector<const char*> codes;
    Action action;
};

// The actions of a table by code, and the codes accepted without action.
template <typename Action>
struct Table_Codes {
    // Built with insert, so if a code stood in two rows the later row would replace the earlier
    // one.
    QHash<QString, Action> actions;
    // Consulted only once the search in actions has failed; a code put in both would run its
    // action.
    QSet<QString> acceptes;

    Table_Codes(std::initializer_list<Ligne_Table<Action>> lignes, std::initializer_list<const char*> autres)
    {
        for (const auto& l : lignes)
            for (const char* c : l.codes)
                actions.insert(QString::fromLatin1(c), l.action);
        for (const char* c : autres)
            acceptes.insert(QString::fromLatin1(c));
    }
    // The pointer leads into the hash itself and holds only while the table is unchanged, which
    // the static const tables below ensure. Null means no action, not an unknown code: the
    // accepted codes have none either.
    const Action* action(const QString& code) const
    {
        const auto it = actions.constFind(code);
        return it == actions.cend() ? nullptr : &it.value();
    }
};

QSet<QString> ensemble(std::initializer_list<const char*> codes)
{
    QSet<QString> s;
    for (const char* c : codes)
        s.insert(QString::fromLatin1(c));
    return s;
}

// A count: rounded as it always was (halves to even), a fraction marked for
// the reader to name.
int entier(const Nombre_Propriete& v)
{
    // Goes through float first, so the fraction is judged at the precision of the stored values:
    // 2.5 gives 2 and is marked, 4 gives 4 and is not.
    const double lu = double(float(v));
    const int n = vb::CInt(lu);
    if (double(n) != lu) {
        // v is a const reference, yet the mark has to reach the caller: the actions return
        // nothing, so the property itself carries back the fact and the number kept.
        v.arrondi = true;
        v.pris = n;
    }
    return n;
}
// Whether a size rounds to a whole number other than 0, whatever its size.
bool nonNul(float v) { return std::nearbyint(double(v)) != 0; }

using ActionOutil = std::function<void(const Propriete&, Cutter&, Valeurs_Outil&, Accouplements&)>;
using ActionComposant = std::function<void(const Propriete&, Holder&, Valeurs_Composant&, Accouplements&)>;
using ActionPlaquette = std::function<void(const Propriete&, Cutter&, Insert&)>;

// Zero stands for "not set yet". A code written through here is a fallback: it fills an empty
// field but never replaces a value. With DC_1 = 8 then DC_2 = 10 the diameter stays 8, while a
// later DC = 12, assigned directly, still replaces it. A fallback value of 0 leaves the field open
// to the next one.
void siNul(float& champ, float v)
{
    if (champ == 0)
        champ = v;
}

// Actions for a cutter's codes. Direct assignments let the last code read win, siNul ones give way
// to what is already there, so changing one for the other changes the result for some file orders.
// Values in v are kept beside the cutter's own fields for use once the properties are read. For
// the point angle, KAPR = 45 gives (90 - 45) * 2 = 90 and PSIR = 45 gives 2 * 45 = 90, but only
// KAPR replaces an angle already set.
const Table_Codes<ActionOutil>& Table_Outil()
{
    using P = const Propriete&;
    using C = Cutter&;
    using V = Valeurs_Outil&;
    using A = Accouplements&;
    static const Table_Codes<ActionOutil> t(
        {
            {{"DC"}, [](P p, C c, V v, A) { v.DC = c.Diameter = p.v; }},
            {{"DCX", "DCX_1"}, [](P p, C, V v, A) { v.DCX = p.v; }},
            {{"DCN"}, [](P p, C, V v, A) { v.DCN = p.v; }},
            {{"DN"}, [](P p, C, V v, A) { v.DN = p.v; }},
            {{"LS"}, [](P p, C, V v, A) { v.LS = p.v; }},
            {{"LUX"}, [](P p, C c, V v, A) { v.LUX = c.UseableLen = p.v; }},
            {{"RE"}, [](P p, C c, V v, A) { v.RE = c.CornerRad = p.v; }},
            {{"PRFRAD"}, [](P p, C, V v, A) { v.PRFRAD = p.v; }},
            {{"APMX"}, [](P p, C c, V v, A) { v.APMX = p.v; siNul(c.CutEdgeLen, p.v); }},
            {{"OAL"}, [](P p, C c, V v, A) { v.OAL = c.TotalLen = p.v; }},
            {{"LTA"}, [](P p, C c, V, A) { c.Length = p.v; }},
            {{"LF"}, [](P p, C, V v, A) { v.LF = p.v; }},
            {{"LCF"}, [](P p, C, V v, A) { v.LCF = p.v; }},
            {{"LH"}, [](P p, C, V v, A) { v.LH = p.v; }},
            {{"DHUB"}, [](P p, C, V v, A) { v.DHUB = p.v; }},
            {{"DCON"}, [](P p, C c, V v, A a) {
                 // One diameter serves three places: the kept shank value, the cutter's shank and
                 // the machine-side coupling. DMM below fills the first two only and leaves the
                 // coupling alone.
                 v.Queue = c.ShankDiam = a.Machine.Diam = p.v;
                 a.Machine.Type = QStringLiteral("COMBI");
             }},
            {{"DMM"}, [](P p, C c, V v, A) { v.Queue = c.ShankDiam = p.v; }},
            {{"CZCMS"}, [](P p, C, V v, A a) {
                 // The code's number is ten times the diameter: 200 gives 20. It replaces the kept
                 // shank value, but a coupling diameter already given by DCON stays; a DCON read
                 // afterwards replaces both.
                 v.Queue = p.v / 10;
                 siNul(a.Machine.Diam, p.v / 10);
                 a.Machine.Type = QStringLiteral("COMBI");
             }},
            {{"CCFMS", "THSZMS"}, [](P p, C, V, A a) {
                 // FORM is set only when no type is there, whereas DCON and CZCMS set COMBI
                 // unconditionally. COMBI therefore wins whichever of these codes comes first.
                 a.Machine.Name = p.texte;
                 if (a.Machine.Type.isEmpty())
                     a.Machine.Type = QStringLiteral("FORM");
             }},
            {{"CCMS"}, [](P p, C c, V, A) { c.CpUp.Name = p.texte; }},
            {{"LSCN"}, [](P p, C c, V, A) { c.CpUp.MinLen = c.MinClampUp = p.v; }},
            {{"UST"}, [](P p, C c, V, A) { c.Unit = vb::CStr(double(p.v)); }},
            {{"HAND", "FHH"}, [](P p, C c, V, A) {
                 // Compared exactly, capitals included; another text leaves the direction as it
                 // was, though the code still counts as applied.
                 if (p.texte == QLatin1String("RIGHT"))
                     c.RotDir = QStringLiteral("R");
                 else if (p.texte == QLatin1String("LEFT"))
                     c.RotDir = QStringLiteral("L");
             }},
            {{"NOF", "NT", "CEDC"}, [](P p, C c, V, A) { c.EdgeNr = entier(p.v); }},
            {{"SIG"}, [](P p, C c, V, A) { c.PointAng = p.v; }},
            {{"PSIR"}, [](P p, C c, V, A) { siNul(c.PointAng, 2 * p.v); }},
            {{"PNA"}, [](P p, C c, V, A) { siNul(c.PointAng, p.v); }},
            {{"KAPR"}, [](P p, C c, V, A) { c.PointAng = (90 - p.v) * 2; }},
            {{"KCH"}, [](P p, C c, V, A) { c.ChamferAng = p.v; }},
            {{"CSP"}, [](P p, C c, V, A) {
                 // Only "Y" has an effect. Another text does not clear the flag, unlike the same
                 // code in the component table, which then writes 0.
                 if (p.texte == QLatin1String("Y"))
                     c.Cooling = 1;
             }},
            {{"RMPX", "RMPX_1"}, [](P p, C c, V, A) { c.PlungeAng = p.v; }},
            {{"RPMX"}, [](P p, C c, V, A) { c.MaxSpindleSpeed = p.v; }},
            {{"WT"}, [](P p, C c, V, A) { c.Weight = p.v; }},
            {{"BD", "BDX"}, [](P p, C c, V, A) { siNul(c.ShankDiam, p.v); }},
            {{"TD"}, [](P p, C c, V, A) { c.Diameter = p.v; }},
            {{"DC_1", "DC_2", "DC_3", "DC_4", "DC_5", "DC_6"}, [](P p, C c, V, A) { siNul(c.Diameter, p.v); }},
            {{"THL", "LE"}, [](P p, C c, V, A) { c.CutEdgeLen = p.v; }},
            {{"INSL", "THLGTH"}, [](P p, C c, V, A) { siNul(c.CutEdgeLen, p.v); }},
            {{"APMX_1"}, [](P p, C c, V, A) { siNul(c.UseableLen, p.v); }},
            {{"LU"}, [](P p, C c, V, A) { c.UseableLen = p.v; }},
            {{"LPR", "LPR_1"}, [](P p, C c, V, A) { siNul(c.Length, p.v); }},
            {{"TDZ", "THFT", "THFT_1"}, [](P p, C c, V, A) { c.ThreadType = p.texte; }},
            {{"TP"}, [](P p, C c, V, A) { c.Pitch = p.v; }},
            {{"TCPD"}, [](P p, C c, V, A) { c.PointDiam = p.v; }},
            {{"TCDH"}, [](P p, C c, V, A) { c.ReamerTol = p.texte; }},
        },
        {"LSCMS", "GRADE", "L", "CDSC", "FHP", "DF", "CCTMS", "PL", "FW", "ADJBY", "DCP", "FHA", "NCE", "TSYC",
         "MILTTY", "BMC", "CPDN", "ZNC", "ZEFF", "TCDMM", "CND", "DIX", "SC", "DMIN", "GAMMF", "GAMMP", "GAMF",
         "GAMP", "HF", "IIC", "EPSR", "CEATC", "QTC", "WF", "CXD", "MIIA", "MTPA", "CICT", "CICT_1", "ZNF", "IFS",
         "TQ", "ZADJ", "ZEFP", "MTP", "MTPB", "MIID", "FDC", "GEP", "ULDR", "NOS", "DRSYC", "COATN", "DMMUD",
         "DMMLD", "GRDMFG", "LN", "TCS", "TDFR", "TDIN", "TTP", "TCTR", "TTPID", "TPI", "GRDPRIO", "BDRED", "GAMO",
         "LAMS", "B", "H", "GAMMO", "GPP", "CRW", "ADJRG", "DCB", "TMINS", "AZ", "DRVS", "MIID_1", "CHW", "LBX",
         "CTP", "DHLD", "DHUD", "LDC", "DAXX", "ZNP", "CDX", "DCON_1", "DCONMS", "KAP", "DCD", "DCSFMS", "KWW",
         "TPN", "TPX", "INSD"});
    return t;
}

// BD_n stands for the numbered body diameters after the first (BD_2,
// BD_3 ...), which files may also write literally.
bool estBD_n(const QString& code)
{
    // The literal placeholder is tested first, since its "n" would fail the number conversion
    // below.
    if (code == QLatin1String("BD_n"))
        return true;
    // At least one character must follow the prefix, which also keeps front() below from being
    // called on an empty string.
    if (!code.startsWith(QLatin1String("BD_")) || code.size() < 4)
        return false;
    bool ok = false;
    const int n = code.mid(3).toInt(&ok);
    // toInt alone would take a sign, as in "BD_+2", hence the digit test. BD_1 fails n >= 2 and
    // goes on to the component table, where it is accepted without action.
    return ok && n >= 2 && code.mid(3).front().isDigit();
}

// Actions for a component's codes, most of which fill one of its two couplings: Machine, later
// stored as CpUp, or Piece, later stored as CpDn. Several codes write the same diameter directly,
// so the last one read decides. The numbered body diameters are absent because Propriete_Composant
// takes them before looking here.
const Table_Codes<ActionComposant>& Table_Composant()
{
    using P = const Propriete&;
    using H = Holder&;
    using V = Valeurs_Composant&;
    using A = Accouplements&;
    static const Table_Codes<ActionComposant> t(
        {
            {{"DCON", "DCON_1"}, [](P p, H, V v, A a) {
                 // Both codes share one counter, so the order of arrival decides the side, not the
                 // code. DCON = 40 then DCON_1 = 20 gives Machine 40 and Piece 20; in the reverse
                 // order the sides are exchanged. A third one is counted and dropped. The counter
                 // has to start at 0 for each component.
                 ++v.NbDCON;
                 if (v.NbDCON == 1)
                     a.Machine.Diam = p.v;
                 else if (v.NbDCON == 2)
                     a.Piece.Diam = p.v;
             }},
            {{"DCONMS", "DMM"}, [](P p, H, V, A a) { a.Machine.Diam = p.v; }},
            {{"CZCMS"}, [](P p, H, V v, A a) { a.Machine.Diam = v.CZCMS = p.v / 10; }},
            {{"CCMS", "CCFMS"}, [](P p, H, V, A a) { a.Machine.Name = p.texte; }},
            {{"DCONWS", "DCB"}, [](P p, H, V, A a) { a.Piece.Diam = p.v; }},
            {{"CZCWS"}, [](P p, H, V, A a) { a.Piece.Diam = p.v / 10; }},
            {{"CCFWS"}, [](P p, H, V, A a) { a.Piece.Name = p.texte; }},
            {{"CCWS"}, [](P p, H, V, A a) {
                 // Names the coupling as CCFWS does, but also settles its type, which
                 // Stocker_Accouplements then keeps instead of its FORM default.
                 a.Piece.Name = p.texte;
                 a.Piece.Type = QStringLiteral("CLAMP");
             }},
            {{"DCBX"}, [](P p, H, V, A a) { a.Piece.MaxDiam = p.v; }},
            {{"DCBN"}, [](P p, H, V, A a) { a.Piece.MinDiam = p.v; }},
            {{"LSCN"}, [](P p, H, V, A a) { a.Piece.MinLen = p.v; }},
            {{"CBDP"}, [](P p, H, V, A a) { a.Piece.MaxLen = p.v; }},
            {{"LPR", "LPR_1"}, [](P p, H h, V, A) { h.Length = p.v; }},
            {{"LTA"}, [](P p, H h, V, A) { siNul(h.Length, p.v); }},
            {{"OAL"}, [](P p, H h, V, A) { h.TotalLen = p.v; }},
            {{"BTED"}, [](P p, H, V v, A) { v.BTED = p.v; }},
            {{"LB_1"}, [](P p, H, V v, A) { v.LB_1 = p.v; }},
            {{"LB_2"}, [](P p, H, V v, A) { v.LB_2 = p.v; }},
            {{"CSP"}, [](P p, H h, V, A) { h.Cooling = p.texte == QLatin1String("Y") ? 1 : 0; }},
            {{"WT"}, [](P p, H h, V, A) { h.Weight = p.v; }},
            {{"RPMX"}, [](P p, H h, V, A) { h.MaxSpindleSpeed = p.v; }},
        },
        {"LU", "LU_1", "LF", "CCTMS", "CCTWS", "BHTA", "HAND", "ADJRG", "FLGT", "LBX", "BLQ", "UST", "DCP", "LIN",
         "DIX", "UNNO", "DLN", "TQ", "TQ_1", "HF", "DTAX", "LCOMP", "LTENS", "CP", "THID", "DBC", "THID_n", "H",
         "LFA", "DRVS", "LFS", "BD", "BD_1", "CRNT", "DCX", "GRDMFG", "KAP", "KAPR", "DHUB", "LB", "LSC", "CEDC"});
    return t;
}

// Actions for an insert's codes. Some also write to the cutter that carries the insert, mostly as
// fallbacks, but OAL and DC replace the cutter's cutting edge length and diameter outright. With
// several inserts on one cutter, the last such value stays.
const Table_Codes<ActionPlaquette>& Table_Plaquette()
{
    using P = const Propriete&;
    using C = Cutter&;
    using I = Insert&;
    static const Table_Codes<ActionPlaquette> t(
        {
            {{"CECC"}, [](P p, C, I i) { i.EdgeType = p.texte; }},
            {{"AN"}, [](P p, C, I i) { i.SideAngle = p.v; }},
            {{"CB"}, [](P p, C, I i) { i.NbBit = entier(p.v); }},
            {{"IC"}, [](P p, C c, I i) {
                 // Half the diameter serves as the cutter's corner radius when it has none: 12
                 // gives 6. A radius already set is kept.
                 i.ICDiameter = p.v;
                 siNul(c.CornerRad, p.v / 2);
             }},
            {{"EPSR"}, [](P p, C, I i) { i.Angle = p.v; }},
            {{"IH"}, [](P p, C, I i) { i.CuttingDirection = p.texte; }},
            {{"L", "INSL"}, [](P p, C, I i) { i.EdgeLength = p.v; }},
            {{"CBAC"}, [](P p, C, I i) {
                 // A lone dash is taken as "no value" and leaves the field untouched; TCINS below
                 // follows the same rule.
                 if (p.texte != QLatin1String("-"))
                     i.SectionType = p.texte;
             }},
            {{"RE"}, [](P p, C, I i) { i.CornerRadius = p.v; }},
            {{"S"}, [](P p, C, I i) { i.Thickness = p.v; }},
            {{"TCINS"}, [](P p, C, I i) {
                 if (p.texte != QLatin1String("-"))
                     i.Tolerance = p.texte;
             }},
            {{"SC"}, [](P p, C, I i) { i.Type = p.texte; }},
            {{"W1"}, [](P p, C, I i) { i.Width = p.v; }},
            {{"OAL"}, [](P p, C c, I) { c.CutEdgeLen = p.v; }},
            {{"SIG"}, [](P p, C c, I) { siNul(c.PointAng, p.v); }},
            {{"DC"}, [](P p, C c, I) { c.Diameter = p.v; }},
            {{"CEDC"}, [](P p, C c, I) {
                 // The test comes before the conversion so that a fraction is marked as rounded
                 // only when its count is really taken. A cutter that already has its number of
                 // edges ignores the code.
                 if (c.EdgeNr == 0)
                     c.EdgeNr = entier(p.v);
             }},
        },
        {"IFS", "CBMD", "D1", "M", "INSD", "TCE", "WEP", "GRDMFG", "UST", "GRDPRIO", "BS", "BSR", "KRINS", "PSIRINS",
         "GAN", "ANN", "PFS", "PAR", "AS", "GRADE", "COATN", "TC", "BCH", "CDI", "HAND", "SSC", "APMX", "APMX_1",
         "DCON", "FHA", "NOF", "KAP", "KAPR", "KCH", "LE"});
    return t;
}

// Common path of the three tables: the action first, then the accepted list. Applique says that an
// action ran, not that a field changed, since many actions leave a filled field or an unexpected
// text alone. The extra arguments go on by reference, and their number and types must match the
// table's action.
template <typename Action, typename... Args>
Code Appliquer(const Table_Codes<Action>& t, const Propriete& p, Args&... args)
{
    if (const Action* a = t.action(p.code)) {
        (*a)(p, args...);
        return Code::Applique;
    }
    return t.acceptes.contains(p.code) ? Code::Accepte : Code::Inconnu;
}

// A list of names with, for the accented ones, their twice-encoded form.
QSet<QString> noms(std::initializer_list<const char*> simples, std::initializer_list<const char*> aussiDeuxFois)
{
    // Read as UTF-8, unlike the codes of ensemble, because parameter names carry accents.
    QSet<QString> s;
    for (const char* n : simples)
        s.insert(QString::fromUtf8(n));
    for (const char* n : aussiDeuxFois) {
        s.insert(QString::fromUtf8(n));
        // Both spellings are entered, so "Matériau" is found as well when the file holds
        // "MatÃ©riau".
        s.insert(Encode_Deux_Fois(QString::fromUtf8(n)));
    }
    return s;
}

// One row of a description table: the descriptions that all lead to the same keyword.
struct Ligne_Description {
    std::vector<const char*> descriptions;
    const char* mot;
};

// The first row holding a description wins, the opposite of Table_Codes, so the order of rows
// matters if a description is repeated. Keys must be written in capitals, as Chercher_Description
// searches with the text put in capitals.
QHash<QString, QString> table_descriptions(std::initializer_list<Ligne_Description> lignes)
{
    QHash<QString, QString> h;
    for (const Ligne_Description& l : lignes)
        for (const char* d : l.descriptions)
            if (!h.contains(QString::fromLatin1(d)))
                h.insert(QString::fromLatin1(d), QString::fromLatin1(l.mot));
    return h;
}

} // namespace

// v and a have to be the same objects for all the properties of one cutter: the actions test what
// earlier codes left there.
Code Propriete_Outil(const Propriete& p, Cutter& c, Valeurs_Outil& v, Accouplements& a)
{
    return Appliquer(Table_Outil(), p, c, v, a);
}

// v and a are to be kept across one component's properties and renewed for the next, otherwise the
// DCON count and the body diameter flag would carry over.
Code Propriete_Composant(const Propriete& p, Holder& h, Valeurs_Composant& v, Accouplements& a)
{
    if (estBD_n(p.code)) {
        // The first numbered diameter read is kept: BD_2 = 40 then BD_3 = 50 leaves 40. A flag is
        // used rather than a test for 0, so a first value of 0 counts too. The later ones are
        // still reported as applied.
        if (!v.BD_n_lu) {
            v.BD_n = p.v;
            v.BD_n_lu = true;
        }
        return Code::Applique;
    }
    return Appliquer(Table_Composant(), p, h, v, a);
}

// Settles the coupling types and copies both couplings into the holder, replacing the whole of
// CpUp and CpDn. It belongs after the last property, since a code read later would change only a.
// The defaults are written into a as well, so the caller sees the final types there.
void Stocker_Accouplements(Holder& h, Accouplements& a)
{
    if (a.Machine.Type.isEmpty())
        a.Machine.Type = QStringLiteral("FORM");
    if (a.Piece.Type.isEmpty())
        a.Piece.Type = QStringLiteral("FORM");
    // A clamping range makes the workpiece side a clamp whatever type it had, hence its place
    // after the default. The diameters are rounded for the test: 0.4 counts as none, 0.6 as a
    // range.
    if (nonNul(a.Piece.MaxDiam) || nonNul(a.Piece.MinDiam))
        a.Piece.Type = QStringLiteral("CLAMP");
    h.CpUp = a.Machine;
    h.CpDn = a.Piece;
}

// i may be null when there is no insert to fill. The code is then only classified, with the same
// answer as otherwise, and nothing is written, not even the values meant for the cutter.
Code Propriete_Plaquette(const Propriete& p, Cutter& c, Insert* i)
{
    const Table_Codes<ActionPlaquette>& t = Table_Plaquette();
    if (i == nullptr)
        return t.action(p.code) ? Code::Applique : t.acceptes.contains(p.code) ? Code::Accepte : Code::Inconnu;
    return Appliquer(t, p, c, *i);
}

// A yes or no is enough here because a collet or sleeve creates no object: its values have nowhere
// to go, and the answer only separates known codes from new ones.
bool Propriete_Douille_Connue(const QString& code)
{
    static const QSet<QString> codes =
        ensemble({"CZCMS", "CCFMS", "CCTMS", "CZCWS", "CCFWS", "CCTWS", "DCBX", "DCBN", "DCB", "DCONWS", "TA2",
                  "TA1", "LSC", "BD", "OAL", "COLST", "SZID", "TL", "CSP", "DGUI", "LGUI", "WT", "DCON", "DCON_1",
                  "HAND", "LF", "LPR", "LS", "UST", "DRVS", "DCONMS", "KAP", "KAPR"});
    return codes.contains(code);
}

// LTA takes precedence over OAL in either order: LTA = 120 then OAL = 100 keeps 120, and OAL = 100
// then LTA = 120 ends at 120 too. LPR fills the output length only while it is 0. Names known but
// not stored return Accepte and leave the assembly unchanged.
Code Mesure_Assemblage(const QString& nom, float v, Tool& t)
{
    if (nom == QLatin1String("LTA"))
        t.Length = v;
    else if (nom == QLatin1String("OAL"))
        siNul(t.Length, v);
    else if (nom == QLatin1String("LPR"))
        siNul(t.LengthOutPut, v);
    else if (nom == QLatin1String("LU"))
        t.UseableLen = v;
    else
        return ensemble({"DC", "APMX", "LF", "BD", "DCONMS", "DCONWS"}).contains(nom) ? Code::Accepte : Code::Inconnu;
    return Code::Applique;
}

// Names are compared exactly, and the set is built once, on the first call.
bool Systeme_Coordonnees_Connu(const QString& nom)
{
    static const QSet<QString> s = [] {
        QSet<QString> r = ensemble({"MCS", "PCS", "CRP", "CSW", "CIP", "CUT"});
        // Adds CSW1_1 to CSW1_10, both ends included.
        for (int i = 1; i <= 10; ++i)
            r.insert(QStringLiteral("CSW1_") + QString::number(i));
        return r;
    }();
    return s.contains(nom);
}

namespace {
// A number parameter's text read whole (0 when it is none).
float nombre(const QString& t) { return float(Fonction::Lire_Nombre_Simple(t).valeur); }
// A feed rate or a spindle speed is stored as a whole number of 32 bits:
// its text read whole, rounded.
int entier(const QString& t) { return vb::CLng(double(nombre(t))); }
// Tells whether entier can round the value into 32 bits. The passage through float matters at the
// edge: 2147483647 becomes 2147483648 as a float and is refused. A value that is not a number
// fails both comparisons and is refused as well.
bool tientEnEntier(double v)
{
    const double r = std::nearbyint(double(float(v)));
    return r >= -2147483648.0 && r <= 2147483647.0;
}
} // namespace

// Stores one cutting parameter by its name. refuse and arrondi may be null; they are set when
// needed and never cleared, so the caller must reset them before each call. A refused value still
// returns Applique, because the name is known and only its text is not usable: refuse is the one
// sign that nothing was stored.
Code Parametre_Coupe(const QString& nom, const QString& texte, CutParam& p, bool* refuse, std::optional<int>* arrondi)
{
    // The number parameters take their text read whole.
    using Champ = std::function<void(CutParam&, const QString&)>;
    // Names are compared exactly, capitals included, which is why "Feed per Tooth" and "Feed Per
    // Tooth" both appear. Built once, on the first call.
    static const QHash<QString, Champ> champs = [] {
        QHash<QString, Champ> h;
        auto ajouter = [&h](const QSet<QString>& n, const Champ& f) {
            for (const QString& x : n)
                h.insert(x, f);
        };
        ajouter(noms({"Material", "Materiál"}, {"Matériau"}), [](CutParam& c, const QString& t) { c.WorkMat = t; });
        ajouter(noms({"Operation"}, {}), [](CutParam& c, const QString& t) { c.WorkGroup = t; });
        ajouter(noms({"Axial Depth of Cut", "Depth of Cut"}, {}),
                [](CutParam& c, const QString& t) { c.AP = nombre(t); });
        ajouter(noms({"Radial Width of Cut"}, {}), [](CutParam& c, const QString& t) { c.AE = nombre(t); });
        ajouter(noms({"Feed per Tooth", "Feed Per Tooth", "Avance par dent"}, {}),
                [](CutParam& c, const QString& t) { c.Fz = nombre(t); });
        ajouter(noms({"Cutting Speed", "Vitesse de coupe"}, {}),
                [](CutParam& c, const QString& t) { c.Vc = nombre(t); });
        ajouter(noms({"Feed Rate", "Vitesse d'avance"}, {}), [](CutParam& c, const QString& t) { c.F1 = entier(t); });
        ajouter(noms({"Spindle Speed", "Vitesse de la broche"}, {}),
                [](CutParam& c, const QString& t) { c.S = entier(t); });
        return h;
    }();
    static const QSet<QString> acceptes = [] {
        // Names expected in these files whose values are not kept; listing them here keeps them
        // from being reported as unknown.
        QSet<QString> s = noms({"Material Removal Rate", "Feed per Revolution", "Avance",
                                "Number of Effective Inserts/Flutes", "Number of Effective Inserts / Flutes",
                                "Power at Tool", "Torque at Tool", "Coolant", "Penetration Rate",
                                "Workpiece Diameter", "Application", "Nombre de plaquettes/goujures effectives",
                                "Temps d'usinage", "Cutting Condition", "Depth of Hole", "Cutting Diameter",
                                "Machine", "Spindle", ""},
                               {"Débit-copeau", "Puissance à l'outil", "Couple à l'outil"});
        s.insert(Encode_Deux_Fois(QString::fromUtf8("Vitesse de pénétration")));
        return s;
    }();
    const auto it = champs.constFind(nom);
    if (it != champs.cend()) {
        // These parameters take their text as it is and must skip the number check, or a material
        // name would be refused. A new text parameter has to be added here as well as to champs.
        static const QSet<QString> textes = noms({"Material", "Materiál", "Operation"}, {"Matériau"});
        // The parameters stored as whole numbers: they alone need the range check and the rounding
        // report. A new one has to be listed here too.
        static const QSet<QString> entiers =
            noms({"Feed Rate", "Vitesse d'avance", "Spindle Speed", "Vitesse de la broche"}, {});
        if (!textes.contains(nom)) {
            // Checked before the action runs, because the action cannot report a failure: nombre
            // would turn an unreadable text into 0. An empty text is let through, while a readable
            // number too large for 32 bits is refused for the whole-number fields.
            const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Simple(texte);
            if ((!lu.ok() && lu.etat != Fonction::Nombre_Lu::Vide) ||
                (lu.ok() && entiers.contains(nom) && !tientEnEntier(lu.valeur))) {
                if (refuse)
                    *refuse = true;
                // Leaves before the action, so the field keeps the value it had.
                return Code::Applique;
            }
        }
        it.value()(p, texte);
        // Reports the number kept when rounding changed it: "1250.6" is stored as 1251 and arrondi
        // receives 1251, while "1250" leaves it alone. Both sides of the comparison start from the
        // float, so digits lost to float precision are not reported.
        if (arrondi && entiers.contains(nom)) {
            const double lu = double(nombre(texte));
            if (const int pris = entier(texte); double(pris) != lu)
                *arrondi = pris;
        }
        return Code::Applique;
    }
    return acceptes.contains(nom) ? Code::Accepte : Code::Inconnu;
}

// Only recognises the name; no value is stored. Capitals count, as the list mixes forms such as
// "Ae" and "ap".
bool Parametre_Usinage_Connu(const QString& nom)
{
    static const QSet<QString> s =
        ensemble({"Unit", "Material", "Dp", "Rp", "Rm", "Cs", "Cb", "Rg", "Wc", "Aw", "Wi", "Vp", "Qw",
                  "FType", "SBType", "Sf", "Wf", "Lf", "Dh", "Lh", "Hb", "At", "Ae", "Qf", "Ql", "Fo", "Dn",
                  "Pi", "Pc", "Or", "Lu", "Rc", "Ar", "Lp", "ap", "BEType", "BEDiam", "ShHeight", "ShWidth",
                  "Clamp", "HTool", "CC", "TMD", "Wip", "Db", "Lb", "Ax", "Ds", "Ws", "Ls", "Ts"});
    return s.contains(nom);
}

// Takes the UTF-8 bytes of the text for Windows-1252 characters, as happens when a file is encoded
// twice: "é" is the two bytes C3 A9, which read back as "Ã©". Plain ASCII text comes out
// unchanged.
QString Encode_Deux_Fois(const QString& texte) { return Cp1252::decode(texte.toUtf8()); }

// The description is put in capitals but not trimmed, so a leading space makes another key, as
// with " T-SLOT END MILL". An unknown description is not an error: it is shown on the status line
// in capitals, after the message and the vendor word, and the fallback keyword is returned.
QString Chercher_Description(const QHash<QString, QString>& table, const QString& description, const char* repli,
                             const char* message, const QString& vendeur)
{
    const QString d = description.toUpper();
    const auto it = table.constFind(d);
    if (it != table.cend())
        return it.value();
    ModuleGeneral::Message_Statut(QLatin1String(message) + vendeur + QStringLiteral(" xml inconnu : ") + d);
    return QLatin1String(repli);
}

// The table lives until the program ends, so the reference may be kept. Its right-hand words are
// the type keywords handed back to the reader; several descriptions may share one.
const QHash<QString, QString>& Table_Types_Outil()
{
    static const QHash<QString, QString> table = table_descriptions({
        {{"BALL-NOSED END MILL"}, "SPHERECUTTER"},
        {{"SINGLE ROW, ROUNDED END MILL"}, "ENDCUTTER"},
        {{"CONICBALLCUTTER", "CONICFLATCUTTER"}, "CONECUTTER"},
        {{"CONEMILL", "DIE END MILL"}, "CONICBULLNOSECUTTER"},
        {{"THREADMILL", "THREAD END MILL"}, "THREADCUTTER"},
        {{"CENTERDRILL"}, "CENTERCUTTER"},
        {{"SPOTTINGDRILL", "SPOT DRILL"}, "SPOTCUTTER"},
        {{"TWIST DRILL"}, "TWISTCUTTER"},
        {{"BURRCUTTER", "SINGLE ROW NON-CENTRE CUTTING V-GROOVE END MILL"}, "BURRCUTTER"},
        {{"SCREWING TAP WITH REINFORCED SHANK", "SCREWING TAP WITH OFFSET SHANK"}, "TAPCUTTER"},
        {{"CYLINDRICAL REAMER", "REAMER"}, "REAMERCUTTER"},
        {{"BORINGCUTTER"}, "BORINGCUTTER"},
        {{"SPECIALCUTTER"}, "SPECIALCUTTER"},
        {{"STEPCUTTER"}, "STEPCUTTER"},
        {{"CONVEXMILLINGCUTTER", "FULL SIDE SLOT MILLING CUTTER", "LOLIPOPCUTTER"}, "SIDECUTTER"},
        {{"3DCUTTER"}, "3DCUTTER"},
        {{"TOUCHPROBE"}, "TOUCHPROBE"},
        {{"7PARAMETERCUTTER"}, "7PARAMETERCUTTER"},
        {{"10PARAMETERCUTTER"}, "10PARAMETERCUTTER"},
        {{"FACE COUNTERSINKING TOOL", "COUNTERBORECUTTER"}, "COUNTERBORECUTTER"},
        {{"T-SLOT END MILL", " T-SLOT END MILL"}, "TSLOTCUTTER"},
        {{"DOVETAILCUTTER"}, "DOVETAILCUTTER"},
        {{"HIGHFEEDCUTTER", "HIGHSPEEDCUTTER"}, "HIGHSPEEDCUTTER"},
        {{"FLATDRILL", "GUNDRILL"}, "GUNDRILL"},
        {{"FREEFORMCUTTER"}, "FREEFORMCUTTER"},
        {{"FACE MILLING CUTTER", "SPOT FACING END MILL", "SHOULDER MILLING CUTTER"}, "FACEMILL"},
        {{"CENTRE CUTTING END MILL", "END MILL, NON-CENTRE CUTTING, SINGLE ROW", "NON CENTRE CUTTING END MILL"},
         "FLATMILL"},
        {{"TWIST DRILL FOR INDEXABLE INSERTS", "TWIST DRILLS FOR DRILLING BLADES AND DRILLING INSERTS"},
         "INSERTDRILL"},
        {{"REVDRILLCUTTER"}, "REVDRILLCUTTER"},
        {{"BARRELCUTTER"}, "BARRELCUTTER"},
        {{"LASERBEAM"}, "LASERBEAM"},
        {{"LASERBEAM3D"}, "LASERBEAM3D"},
        {{"RHOMBIC INSERT"}, "ISOTURNING"},
        {{""}, ""},
    });
    return table;
}

// An unknown description gives SPHERECUTTER after the status message, so the caller cannot tell
// this fallback from a real match by the result alone.
QString Type_Outil_Depuis_Description(const QString& description, const QString& vendeur)
{
    return Chercher_Description(Table_Types_Outil(), description, "SPHERECUTTER", "Conversion Type ToolItem ", vendeur);
}

// Works as Type_Outil_Depuis_Description does, with BASICHOLDER as its fallback. One key contains
// "&AMP;": it matches a description whose "&amp;" entity is still undecoded when it arrives here,
// because the search puts it in capitals.
QString Type_Composant_Depuis_Description(const QString& description, const QString& vendeur)
{
    static const QHash<QString, QString> table = table_descriptions({
        {{"HYDRAULIC CHUCK", "SCREW-ON ADAPTER", "ER COLLET CHUCK", "HYDRAULIC CHUCK-SLIM LINE", "MILLING CHUCK",
          "RC TAP CHUCK ADAPTER-T &AMP; C", "WHISTLE NOTCH ADAPTER", "COMBI SHELL ADAPTER",
          "CONVERTER, ROTATIONALLY SYMMETRIC"},
         "BASICHOLDER"},
        {{"BORING HEAD ADAPTER", "BORING BAR ADAPTER", "KM MODULAR ADAPTER", "EXTENDER"}, "INTERHOLDER"},
        {{"SHRINK FIT ADAPTER", "RC TAP ADAPTER", "END MILL ADAPTER", "CONVERTER, STATIONARY"}, "TOOLHOLDER"},
        {{"4"}, "3DCOMP"},
        {{""}, "BASICHOLDER"},
    });
    return Chercher_Description(table, description, "BASICHOLDER", "Conversion Type AdaptiveItem ", vendeur);
}

// Keeps the first text written under a key: one already holding something is left alone, so
// reading more files adds new codes without altering the samples recorded before.
void Enregistrer_Premier_Code(const QString& fichier, const QString& section, const QString& cle,
                              const QString& texte)
{
    if (!basRegistry::ReadIniString(section, cle, fichier).isEmpty())
        return;
    QString t = texte; // the writer drops its brackets in place
    basRegistry::WriteIniString(section, cle, t, fichier);
}

QString Fichier_Codes_BSU() { return places::cnfPath(QStringLiteral("BSUcode.txt")); }

// The group is the section and the code the key, so a code met in two groups is recorded once in
// each. A name DC, a description X and a value 10 give "DC;X;10". The two separators are written
// even when the parts are empty, so the entry is never empty and counts as recorded next time.
void Enregistrer_Code_BSU(const QString& code, const QString& groupe, const QString& nom,
                          const QString& description, const QString& valeur)
{
    Enregistrer_Premier_Code(Fichier_Codes_BSU(), groupe, code,
                             nom + QLatin1Char(';') + description + QLatin1Char(';') + valeur);
}

} // namespace LECTURE_TOOLASSEMBLIES

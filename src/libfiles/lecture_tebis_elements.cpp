// The element blocks of a TXF file: the heads that create cutters, turning
// tools and components, and the keyword tables of the cutter, component,
// step, edge and turning-holder levels.

#include "libfiles/lecture_tebis.h"

#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/vb.h"
#include "libfiles/aa_module_conversion_txf.h"
#include "libfiles/lecture_tebis_interne.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/aa_module_conversion_vocabulary.h"

#include <QHash>
#include <QSet>

#include <cmath>
#include <functional>

namespace LECTURE_TEBIS {

using namespace interne;

namespace {

// Turns a keyword list into a set; the callers keep the result in a function-local static, so each
// list is converted once and looked up for every line after that.
QSet<QString> ensemble(std::initializer_list<const char*> mots)
{
    QSet<QString> s;
    for (const char* m : mots)
        s.insert(QString::fromLatin1(m));
    return s;
}

// Unlike Texte_Apres_Deux_Points this also drops the leading white space, but trailing white space
// stays: "Unit : mm" gives "mm". A line without ':' gives an empty text, which then overwrites the
// field it is meant for.
QString apresDeuxPoints(const QString& ligne)
{
    const qsizetype i = ligne.lastIndexOf(QLatin1Char(':'));
    QString t = i < 0 ? QString() : ligne.mid(i + 1);
    qsizetype j = 0;
    while (j < t.size() && t[j].isSpace())
        ++j;
    return t.mid(j);
}

float nombre(const Lecteur& L) { return float(Valeur_Ligne(L.ligne)); }
// Rounds the number after the last ':' to an integer and takes a line without ':' as 0.
// Entier_Ligne is the strict variant, which raises on a text that is not a number, so exchanging
// the two changes which lines are reported.
int entierArrondi(const Lecteur& L)
{
    const qsizetype i = L.ligne.lastIndexOf(QLatin1Char(':'));
    return vb::CInt(i < 0 ? 0.0 : Nombre_TXF(QStringView(L.ligne).mid(i + 1), Limite16));
}
// The trim is needed because Nom_Ligne returns an unquoted value as it stands, with the blank that
// follows the ':'.
QString nom(const Lecteur& L) { return Nom_Ligne(L.ligne).trimmed(); }
double date(const Lecteur& L) { return LECTURE_XML::Lire_Date(Texte_Entre_Quotes(L.ligne).trimmed()); }

// Each comment line goes on a new line below what is already there. The remark starts as the
// second name of the head line, so a head with 'carbide' and one comment 'long' gives "carbide", a
// line break, then "long".
void ajouterRemarque(QString& remarque, const Lecteur& L)
{
    remarque = remarque + QStringLiteral("\r\n") + Texte_Entre_Quotes(L.ligne);
}

// Insert 1 of a turning insert; a cutter without one cannot take the line.
Insert& insert1(Cutter& c)
{
    // The throw makes the reader leave out and report the line instead of writing outside the
    // array. Both the count and the array are tested because they are kept separately.
    if (c.NbInsert < 1 || !c.Insert.valid(1))
        throw vb::RuntimeError(vb::SubscriptOutOfRange, QStringLiteral("Mot clé de plaquette sans plaquette"));
    return c.Insert[1];
}

// The test without a throw, for lines such as CUTEDGELEN and CORNERRAD that also fill a field of
// the cutter itself: a missing insert must not make the whole line fail there.
bool aInsert(const Cutter& c) { return c.NbInsert >= 1 && c.Insert.valid(1); }

// ---- Contour points -------------------------------------------------------------------

enum class Contour { CorpsOutil, CoupeOutil, Arete, Composant };

// Appends one contour point to a profile and keeps nb equal to the array's count. The source
// decides which corrections apply: the cutter body is shifted by L.decalage, a component's points
// can be marked, and the rule for negative X differs. A dropped point leaves both the array and nb
// as they were.
void ajouterPoint(Lecteur& L, VBArray<ProfilPoint>& pts, int& nb, Contour source)
{
    ProfilPoint p = Point_Contour_Ligne(L.ligne);
    // L.decalage is set by the CUTEDGELEN line of a cutter of type 12, so that line has to come
    // before the body points it shifts. With a cutting length of 30, a body point written at Y 30
    // is stored at Y 0.
    if (source == Contour::CorpsOutil)
        p.Y += L.decalage;
    // The mark depends on the component's length read so far, so the LENGTH line has to come
    // before the contour: with Length 50 a point at Y 60 is marked and one at Y 50 is not.
    if (source == Contour::Composant && p.Y > L.composant().Length)
        p.Mark = QStringLiteral("C");
    // Points left of the axis are dropped for bodies and components. A cutting profile keeps them
    // when they are arc centres (M or NM), since the centre of a large radius can lie beyond the
    // axis; points of an edge block are all kept.
    if (p.X < 0) {
        const bool centre = p.Kind == QLatin1String("M") || p.Kind == QLatin1String("NM");
        if (source == Contour::CorpsOutil || source == Contour::Composant ||
            (source == Contour::CoupeOutil && !centre))
            return;
    }
    // Brings the array back to the counted points before appending, so that entries beyond nb do
    // not end up in the middle of the profile.
    pts.resize(nb < 0 ? 0 : std::min(nb, pts.count()));
    // A profile has to start on the axis. When the first point has X 10 and Y 0, a copy at X 0, Y
    // 0 goes in before it; an X that rounds to 0, such as 0.4, counts as being on the axis
    // already.
    if (pts.count() == 0 && vb::Round(double(p.X), 0) != 0) {
        ProfilPoint axe = p;
        axe.X = 0;
        pts.append(axe);
    }
    pts.append(p);
    nb = pts.count();
}

// The file gives an arc by its start, centre and end only: Tebis takes the
// arc of less than half a turn between them. Its direction is set on the
// centre as the other formats of the program read it, so that an arc that
// turns clockwise is written clockwise again (VERICUT, PowerMill); a half
// circle, whose direction the three points leave open, keeps none.
void sensDesArcs(VBArray<ProfilPoint>& pts, int nb)
{
    // The smaller of the two counts keeps the loop inside the array when nb and the storage
    // differ.
    const int n = std::min(nb, pts.count());
    // The array counts from 1 and a centre needs a point on each side, so the first and the last
    // point are not looked at.
    for (int i = 2; i < n; ++i) {
        ProfilPoint& c = pts[i];
        // A direction that is already set is kept, and points that are not arc centres are passed
        // over.
        if (!c.ArcDir.isEmpty() || (c.Kind != QLatin1String("M") && c.Kind != QLatin1String("NM") &&
                                    c.Kind != QLatin1String("MC")))
            continue;
        const ProfilPoint& a = pts[i - 1];
        const ProfilPoint& b = pts[i + 1];
        const double ax = double(a.X) - c.X, ay = double(a.Y) - c.Y;
        const double bx = double(b.X) - c.X, by = double(b.Y) - c.Y;
        // Cross product of the vectors from the centre to the start and to the end. With the
        // centre at 0,0, the start at 1,0 and the end at 0,-1 it is 1 * -1 - 0 * 0 = -1: negative,
        // so the arc turns clockwise.
        const double produit = ax * by - ay * bx;
        // The limit is scaled by both radii, which makes it a limit on the sine of the angle,
        // whatever the size of the arc. A half circle has a sine near 0 and stays without
        // direction, as does a counter-clockwise arc.
        if (produit < -1e-6 * std::hypot(ax, ay) * std::hypot(bx, by))
            c.ArcDir = QStringLiteral("CW");
    }
}

// ---- Element heads ----------------------------------------------------------------------

const QSet<QString>& fraisesA()
{
    // Heads whose type, code and technology come from the table in Definir_Type_Outil. BARRELMILL
    // belongs to the same rule but is not in the set: Tete_Element and Outil_De_Tete each test it
    // beside the set, so a change to the rule has to reach both.
    static const QSet<QString> s = ensemble({"SPHEREMILL", "ENDMILL", "FACEMILL", "THREADMILL", "TORUSMILL",
                                             "FACINGDRILL", "CONEMILL", "SIDEMILL", "INSERTMILL", "RADIUSMILL",
                                             "BALLPROBE", "CONTOURMILL"});
    return s;
}
const QSet<QString>& foretsA()
{
    // The drill heads of the same rule. DEEPDRILL is tested beside this set in the same two
    // places.
    static const QSet<QString> s = ensemble({"CENTERDRILL", "BORINGDRILL", "SINKDRILL", "GUNDRILL", "INSERTDRILL",
                                             "REAMERDRILL", "TWISTDRILL", "STEPDRILL", "TAPDRILL", "SPOTDRILL",
                                             "REVBORINGDRILL", "REVSINKDRILL", "REVTWISTDRILL"});
    return s;
}
const QSet<QString>& fraisesB()
{
    // Heads that go through regleB with technology 0. SPECIALCUTTER follows the same rule and is
    // tested beside the set.
    static const QSet<QString> s =
        ensemble({"ENDCUTTER", "SPHERECUTTER", "THREADCUTTER", "CONECUTTER", "SIDECUTTER"});
    return s;
}
const QSet<QString>& foretsB()
{
    // Heads that go through regleB with technology 1 and a feed per tooth. Moving a keyword
    // between this set and foretsA changes how its feed is taken, not just its type.
    static const QSet<QString> s = ensemble({"TWISTCUTTER", "TAPCUTTER", "BORINGCUTTER", "SPOTCUTTER", "REAMCUTTER",
                                             "REAMERCUTTER", "CENTERCUTTER", "BURRCUTTER", "STEPCUTTER"});
    return s;
}
const QSet<QString>& plaquettes()
{
    static const QSet<QString> s = ensemble({"THREADINSERT", "PROFILEINSERT", "CINSERT", "DINSERT", "EINSERT",
                                             "RINSERT", "SINSERT", "TINSERT", "VINSERT", "WINSERT", "GROINSERT"});
    return s;
}
// The type keywords of the vocabulary, which the writer writes as held for
// the types the format has no head of its own for (turning tools, plunge
// cutters ...): what it writes must read back.
bool typeDuVocabulaire(const QString& k)
{
    // The comparison is exact, so k has to be in upper case, as Mot_Cle_Ligne delivers it.
    for (const auto& r : AA_Module_Conversion::toolTypeTable())
        if (k == QLatin1String(r.keyword))
            return true;
    return false;
}
const QSet<QString>& portePlaquettes()
{
    // LATHEFREEHOLDER is left out on purpose: Tete_Element accepts it inside an assembly, while at
    // the file level a free lathe holder is a refused element.
    static const QSet<QString> s =
        ensemble({"LATHEEXTISOHOLDER", "LATHEINTISOHOLDER", "LATHEEXTTHREADHOLDER", "LATHEINTTHREADHOLDER",
                  "LATHEINTGROHOLDER", "LATHEEXTGROHOLDER"});
    return s;
}
const QSet<QString>& composants()
{
    static const QSet<QString> s = ensemble({"TOOLHOLDER", "BASICHOLDER", "INTERHOLDER", "LATHEBASICHOLDER", "LATHEHOLDER", "3DCOMP"});
    return s;
}

// Rule B: type by table 4, code by the vocabulary.
void regleB(Cutter& c, const QString& k)
{
    // The code is looked up from the translated type and not from k, so the type has to be set
    // first.
    c.Type = Type_Outil_Tebis(k);
    c.NumType = AA_Module_Conversion::Code_Type_Outil(c.Type);
}

// Appends the new cutter where it belongs and makes it the element being read.
void creerOutil(Lecteur& L, Cutter c, const QString& premier, const QString& second)
{
    // The stored name is the cleaned one, while L.nomElement below keeps the name as the file has
    // it, because the End line is compared with the file's spelling.
    c.Ident = AA_Module_Conversion::Nettoie_Nom(premier);
    c.Remark = AA_Module_Conversion::TXF_Commentaire_Lu(second);
    c.OriginalFile = L.source;
    // A cutter inside an assembly is stored in the library without a folder, and the assembly
    // refers to it by index. A second cutter head in the same assembly replaces that index.
    if (L.dansAssemblage()) {
        c.AssemblyOnly = 1;
        const int i = L.lib.addCutter(c);
        L.assemblage().CutterIndex = i;
    } else {
        c.AssemblyOnly = 0;
        c.OrigineFolder = L.cheminDossier;
        L.lib.addListedCutter(c);
    }
    L.nomElement = premier;
}

void creerComposant(Lecteur& L, const QString& k, const QString& premier, const QString& second)
{
    Holder h;
    h.Type = Type_Outil_Tebis(k);
    h.NumTyp = AA_Module_Conversion::Code_Type_Composant(h.Type);
    h.Ident = AA_Module_Conversion::Nettoie_Nom(premier);
    h.Remark = AA_Module_Conversion::TXF_Commentaire_Lu(second);
    h.OriginalFile = L.source;
    if (L.dansAssemblage()) {
        h.AssemblyOnly = 1;
        const int i = L.lib.addHolder(h);
        Tool& a = L.assemblage();
        // The list is cut to its counted entries first, so that the new index lands directly
        // behind them and NbHolder again equals the size of the list. Components keep the order in
        // which the file gives them.
        a.HolderList.resize(std::max(0, std::min(a.NbHolder, a.HolderList.count())));
        a.HolderList.append(i);
        a.NbHolder = a.HolderList.count();
    } else {
        h.AssemblyOnly = 0;
        h.OrigineFolder = L.cheminDossier;
        L.lib.addListedHolder(h);
    }
    L.nomElement = premier;
}

} // namespace

namespace interne {

// Tests whether the line opens an element and, if so, creates it and sets the level that receives
// the following lines. When it returns false nothing has been changed, so the caller can try the
// line as something else.
bool Tete_Element(Lecteur& L)
{
    const QString& k = L.motCle;
    const bool assemblage = L.niveau == Assemblage;
    // A barrel mill and a special cutter are also heads inside an assembly:
    // the writer writes them there too.
    const bool fraiseA = fraisesA().contains(k) || k == QLatin1String("BARRELMILL");
    const bool regleA = fraiseA || foretsA().contains(k) || k == QLatin1String("DEEPDRILL");
    const bool regleBFraise = fraisesB().contains(k) || k == QLatin1String("SPECIALCUTTER");
    const bool regleBForet = foretsB().contains(k);
    const bool laser = k == QLatin1String("LASERBEAM") || k == QLatin1String("LASERBEAM3D");
    const bool plaquette = plaquettes().contains(k);
    // A free lathe holder counts as a head here only inside an assembly, where it serves to name
    // the holder of a cutter.
    const bool portePlaquette =
        portePlaquettes().contains(k) || (assemblage && k == QLatin1String("LATHEFREEHOLDER"));
    const bool composant = composants().contains(k);
    if (!(regleA || regleBFraise || regleBForet || laser || plaquette || portePlaquette || composant ||
          typeDuVocabulaire(k)))
        return false;

    QString premier, second;
    Couple_Noms_Ligne(L.ligne, premier, second);

    if (composant) {
        creerComposant(L, k, premier, second);
        L.niveau = Composant;
        return true;
    }
    // The block creates no element of its own. The level changes even when the assembly has no
    // cutter yet, so that the lines of the block are consumed by niveauPorteOutil and not taken
    // for lines of the assembly.
    if (portePlaquette && assemblage) {
        // Only names the lathe holder of the assembly's cutter.
        Tool& a = L.assemblage();
        if (L.lib.Cutters.valid(a.CutterIndex)) {
            Cutter& c = L.lib.Cutters[a.CutterIndex];
            // Technology 2 marks a turning tool; it makes lines such as DIAMETER and CORNERRAD go
            // to the insert as well.
            c.TypeTool = 2;
            c.LatheHolder.ID = premier;
        }
        L.niveau = PorteOutilAssemblage;
        return true;
    }

    Cutter c;
    if (regleA || regleBFraise || regleBForet) {
        // The milling and drilling rules live in Outil_De_Tete, which is also declared in the
        // header, so that a cutter started elsewhere begins the same way.
        c = LECTURE_TEBIS::Outil_De_Tete(k);
    } else if (laser) {
        regleB(c, k);
        c.Usage = 9;
        c.TypeTool = 4;
        c.FzPerTooth = assemblage ? 1 : 0;
    } else if (plaquette) {
        // The order matters: regleB gives the translated type, the insert shape is derived from
        // it, and only then is c.Type replaced by the name that belongs to the code. GROINSERT
        // becomes GROOVING, which gives the shape GROOVING; CINSERT stays CINSERT and gives the
        // shape C.
        regleB(c, k);
        c.NbInsert = 1;
        c.Insert.resize(1);
        c.Insert[1].Type = Forme_Plaquette_Tebis(c.Type);
        c.Insert[1].ID = AA_Module_Conversion::Nettoie_Nom(premier);
        c.Type = AA_Module_Conversion::Nom_Type_Outil(c.NumType);
        c.TypeTool = 2;
    } else if (portePlaquette) { // a turning tool given by its lathe holder, at the file level
        c.Type = k;
        // Code_Type_Outil_Tour derives the code from the holder keyword, and the name of that code
        // then replaces the keyword as type.
        c.NumType = AA_Module_Conversion::Code_Type_Outil_Tour(k);
        c.Type = AA_Module_Conversion::Nom_Type_Outil(c.NumType);
        c.TypeTool = 2;
    } else { // a type keyword of the vocabulary (the insert's form of a turning tool is not in the file)
        c.NumType = AA_Module_Conversion::Code_Type_Outil(k);
        c.Type = AA_Module_Conversion::Nom_Type_Outil(c.NumType);
        c.TypeTool = AA_Module_Conversion::Calcul_TypeTool(c.NumType);
        // Without this insert, the DIAMETER line of such a block would raise in insert1 and be
        // left out.
        if (c.TypeTool == 2) { // a turning tool: its sizes are its insert's
            c.NbInsert = 1;
            c.Insert.resize(1);
        }
    }
    creerOutil(L, c, premier, second);
    // The notes about the previous cutter's lines must go before the first line of this block, or
    // typeDuBloc would judge this cutter by them.
    L.blocOutil = Lecteur::BlocOutil();
    // The head is kept because the type no longer tells it: TORUSMILL and ENDCUTTER both give the
    // type ENDCUTTER, yet only ENDCUTTER is examined again at the end of the block.
    L.blocOutil.tete = k;
    // A turning insert head that is also a type keyword (PROFILEINSERT) is
    // this program's only in its own files.
    L.blocOutil.teteVocabulaire = typeDuVocabulaire(k) && (L.ecritIci || !plaquette);
    // A turning tool given by its holder is read by niveauPorteOutil, whose End does not pass
    // through finOutil; the other cutters are read through tableOutil.
    L.niveau = portePlaquette ? PorteOutilFichier : Outil;
    return true;
}

} // namespace interne

namespace {

// ---- Level tables --------------------------------------------------------------------------

using Action = std::function<void(Lecteur&)>;
using Table = QHash<QString, Action>;

// Stands in the table for keywords that are known but not used, so that they are not reported as
// unknown.
void ignorer(Lecteur&) {}

// The lines that tell apart the kinds written under one head.
void noterLigneOutil(Lecteur& L)
{
    // Records that a line was present, not its value, because typeDuBloc decides by presence: a
    // corner radius of 0 still counts as a corner line. It runs before the keyword's own action,
    // so a CUTTERCONTOUR line with too few parts raises here and adds no point. Lines inside an
    // edge or step block do not come through here.
    Lecteur::BlocOutil& b = L.blocOutil;
    const QString& k = L.motCle;
    auto est = [&k](const char* m) { return k == QLatin1String(m); };
    if (est("CORNERRAD") || est("CORNERRADIUS"))
        b.coin = true;
    else if (est("COREDIAM"))
        b.noyau = true;
    else if (est("POINTDIAM"))
        b.pointe = true;
    else if (est("UPPERRAD"))
        b.rayonHaut = true;
    else if (est("CUTTERNR"))
        b.numeroFraise = true;
    else if (est("EDGE"))
        b.arete = true;
    else if (est("DRILLCUTPARA") || est("DEEPCUTPARA"))
        b.technologie = true;
    else if (est("CUTTERCONTOUR") && Point_Contour_Ligne(L.ligne).Y < 0)
        b.coupeNegative = true;
}

// A dovetail cutter's cutting part: four points, the second on the tip at
// the radius, and usage 1; its flank angle comes back from the third point.
bool queueAronde(Cutter& c)
{
    // All tests come before the one assignment, so a cutter that fails them stays unchanged. Usage
    // 1 comes from USEAGE 4 in the cutter's first edge block, through Usage_Tebis.
    if (c.Usage != 1 || c.NbProfilFF != 4 || c.ProfilFF.count() < 4)
        return false;
    const ProfilPoint& p2 = c.ProfilFF[2];
    const ProfilPoint& p3 = c.ProfilFF[3];
    // The small tolerance allows for the rounding of a radius written as text and held in single
    // precision.
    if (p2.Y != 0 || std::abs(p2.X - c.Diameter / 2) > 0.0005f)
        return false;
    // The angle is that of the flank against the axis: diameter 20, third point at X 5 and cutting
    // length 5 give atan((10 - 5) / 5) = 45 degrees. A cutting length of 0 would divide by zero,
    // so the angle is then left as read.
    if (c.CutEdgeLen > 0)
        c.ChamferAng = float(std::atan(double(c.Diameter / 2 - p3.X) / double(c.CutEdgeLen)) * 180.0 / M_PI);
    return true;
}

// The kind of a cutter whose head the writer uses for several kinds in the
// file's dialect, told by the lines of its block; empty when the head's own
// kind stands. Each kind chosen writes the same block again.
QString typeDuBloc(const Lecteur& L, Cutter& c)
{
    if (!L.ecritIci) // other writers' heads keep their kinds
        return QString();
    // The order of the tests below carries meaning, as a block can fulfil several: for ENDCUTTER
    // the edge sub-block wins over the corner line, and the corner line over the core diameter.
    const Lecteur::BlocOutil& b = L.blocOutil;
    const float v = L.version;
    auto tete = [&b](const char* m) { return b.tete == QLatin1String(m); };
    if (tete("ENDCUTTER")) {
        // This holds for every file version, so it stands before the version tests; queueAronde
        // also sets the flank angle when it recognises its cutter.
        if (b.numeroFraise) // dovetail, 3D, 7- and 10-parameter cutters: their edge sub-block
            return queueAronde(c) ? QStringLiteral("DOVETAILCUTTER") : QStringLiteral("3DCUTTER");
        if (v >= 2.0f && b.arete)
            return QStringLiteral("SPECIALCUTTER");
        // With a corner line, below 2.0 the cutting profile decides; from 2.0 to below 2.2 the
        // block is a high-speed cutter whatever else it holds; from 2.2 the head keeps its kind.
        if (b.coin) // an end cutter below 2.0 (with a cutting profile, a high-speed cutter)
            return v < 2.0f ? (c.NbProfilFF > 0 ? QStringLiteral("HIGHSPEEDCUTTER") : QString())
                   : v < 2.2f ? QStringLiteral("HIGHSPEEDCUTTER") : QString();
        if (b.noyau && v < 2.2f)
            return b.coupeNegative ? QStringLiteral("BARRELCUTTER") : QStringLiteral("FREEFORMCUTTER");
        // The tests above have already returned for a corner line, so what reaches this one below
        // 2.0 without a core diameter has neither of the two.
        if (v < 2.0f && !b.noyau) // face, flat, counterbore ... cutters: no lines of their own
            return QStringLiteral("FLATMILL");
        return QString();
    }
    if (tete("CONTOURMILL")) {
        if (b.coin)
            return QStringLiteral("HIGHSPEEDCUTTER");
        // A free-form cutter writes no point below the tip.
        return b.coupeNegative && v < 4.1f ? QStringLiteral("BARRELCUTTER") : QString();
    }
    if (tete("SIDEMILL")) {
        // A side mill without a corner line is a T-slot cutter in every version. With one, a touch
        // probe is recognised below 2.2 by its upper radius and the absence of a core diameter.
        if (!b.coin)
            return QStringLiteral("TSLOTCUTTER");
        if (!b.noyau && b.rayonHaut && v < 2.2f)
            return QStringLiteral("TOUCHPROBE");
        return QString();
    }
    // The point diameter line is what separates the two cones: a block that has it keeps the kind
    // of its head.
    if (tete("CONEMILL") || tete("CONECUTTER"))
        return b.pointe ? QString() : QStringLiteral("CONICBULLNOSECUTTER");
    if (tete("SPHERECUTTER") && v < 2.0f && b.coin)
        return QStringLiteral("TOUCHPROBE");
    return QString();
}

// A step drill of this program's files written with a second Diameter line
// comes back in the form it was written from: below 2.0 its two steps (the
// dialect writes them as a large diameter, step length and angles; the first
// step's length is not in it), from 2.0 the large diameter, step length and
// angles (written as two steps).
void etagesDuBloc(const Lecteur& L, Cutter& c)
{
    // Code 13 is the step cutter. The DIAMETER action counts its lines only in this program's
    // files, and one Diameter line alone means there is nothing to convert.
    if (!L.ecritIci || c.NumType != 13 || L.blocOutil.diametres < 2)
        return;
    if (L.version < 2.0f) {
        // Rebuilds the two steps from the cutter's own fields. With a cutting length of 50 and a
        // step length of 20, the second step gets the length 30; the first keeps the default
        // length of a new StepDescr.
        c.StepNR = 2;
        c.StepDescr.resize(2);
        c.StepDescr[1] = StepDescr();
        c.StepDescr[1].StepDiam = L.blocOutil.diametre2;
        c.StepDescr[1].StepAng = c.PointAng;
        c.StepDescr[2] = StepDescr();
        c.StepDescr[2].StepDiam = c.LargeDiam;
        c.StepDescr[2].StepLen = c.CutEdgeLen - c.StepLen;
        c.StepDescr[2].StepAng = c.StepAng;
        // The fields can be cleared only now that the steps have been filled from them; left in
        // place, they would describe the same geometry a second time.
        c.LargeDiam = c.StepLen = c.StepAng = c.PointAng = 0;
    } else if (c.StepNR == 2 && c.StepDescr.count() >= 2) {
        // The reverse direction: the large diameter comes from the second Diameter line and the
        // lengths and angles from the two steps, which are cleared last because they are read
        // first. A block with another number of steps is left alone.
        c.LargeDiam = L.blocOutil.diametre2;
        c.StepLen = c.StepDescr[1].StepLen;
        c.PointAng = c.StepDescr[1].StepAng;
        c.StepAng = c.StepDescr[2].StepAng;
        c.StepNR = 0;
        c.StepDescr.clear();
    }
}

void retyper(Lecteur& L, Cutter& c)
{
    etagesDuBloc(L, c);
    const QString t = typeDuBloc(L, c);
    // An empty text means that the kind of the head stands, and an unchanged kind needs no new
    // code, so the technology is not recalculated either.
    if (t.isEmpty() || t == c.Type)
        return;
    c.Type = t;
    c.NumType = AA_Module_Conversion::Code_Type_Outil(t);
    // A DRILLCUTPARA or DEEPCUTPARA line of the block has set the technology itself (1 or -1); the
    // default of the new kind must not replace it.
    if (!L.blocOutil.technologie)
        c.TypeTool = AA_Module_Conversion::Calcul_TypeTool(c.NumType);
}

// Completes the cutter once its whole block is known: kind, closed body profile, arc directions,
// name check, then the level to return to. The profile is closed before sensDesArcs, which needs a
// point after each centre.
void finOutil(Lecteur& L)
{
    Cutter& c = L.outil();
    retyper(L, c);
    // Without the reset the body points of the next cutter would be shifted by this cutter's
    // cutting length.
    L.decalage = 0;
    // A body whose last point is off the axis gets a copy of that point at X 0: an end at 8,100
    // adds 0,100. Profiles of one or two points are left open.
    if (c.NbProfil > 2 && c.Profil.valid(c.NbProfil) && c.Profil[c.NbProfil].X != 0) {
        ProfilPoint p = c.Profil[c.NbProfil];
        p.X = 0;
        c.Profil.resize(c.NbProfil);
        c.NbProfil = c.Profil.append(p);
    }
    sensDesArcs(c.Profil, c.NbProfil);
    sensDesArcs(c.ProfilFF, c.NbProfilFF);
    // The text between the first and the last quote is compared, so a name that itself holds a
    // quote still matches. With the limit below 1 the names are not compared at all.
    if (settings().LimiteErreur > 0 && Texte_Entre_Quotes_Extremes(L.ligne) != L.nomElement)
        Erreur_Fin(L, 6007, L.nomElement);
    L.nomElement.clear();
    L.niveau = L.dansAssemblage() ? Assemblage : Fichier;
    // The element just read becomes the library's selection, and the selections of the other two
    // kinds are cleared.
    L.lib.Sel_Tool = L.lib.NB_Tool;
    L.lib.Sel_Comp = 0;
    L.lib.Sel_Assm = 0;
    // Keeps the cutting data of this cutter for a later <CDN> line, which copies it to the cutter
    // being read then. A cutter without sets leaves the list empty.
    L.setsSauves.clear();
    for (int i = 1; i <= c.NbCutPara && i <= c.Param.count(); ++i)
        L.setsSauves.append(c.Param[i]);
}

void finComposant(Lecteur& L)
{
    Holder& h = L.composant();
    h.Profil.resize(std::max(0, std::min(h.NbProfil, h.Profil.count())));
    h.NbProfil = h.Profil.count();
    // A component of exactly three points gets a fourth on the axis without a look at the third:
    // 0,0 then 20,0 then 20,50 gains 0,50. The last X is then 0, so the next test adds nothing
    // more.
    if (h.NbProfil == 3) {
        ProfilPoint p = h.Profil[3];
        p.X = 0;
        h.NbProfil = h.Profil.append(p);
    }
    if (h.NbProfil > 2 && h.Profil[h.NbProfil].X > 0) {
        ProfilPoint p = h.Profil[h.NbProfil];
        p.X = 0;
        h.NbProfil = h.Profil.append(p);
    }
    sensDesArcs(h.Profil, h.NbProfil);
    if (settings().LimiteErreur > 0 && Texte_Entre_Quotes_Extremes(L.ligne) != L.nomElement)
        Erreur_Fin(L, 6003, L.nomElement);
    L.nomElement.clear();
    if (L.dansAssemblage()) {
        Tool& a = L.assemblage();
        // The component's own length is complete only at its End, hence the sum here. What remains
        // of the assembly length is the projection: length 200 with components of 60 and 40 gives
        // 140, then 100.
        a.LengthToolHolder += h.Length;
        a.LengthOutPut = a.Length - a.LengthToolHolder;
        L.niveau = Assemblage;
    } else {
        L.niveau = Fichier;
    }
    L.lib.Sel_Comp = L.lib.NB_Comp;
    L.lib.Sel_Tool = 0;
    L.lib.Sel_Assm = 0;
}

// Shared by the cutter and edge levels, so sets given inside edge blocks join the cutter's own
// list.
void ajouterSetOutil(Lecteur& L, const CutParam& p)
{
    Cutter& c = L.outil();
    Ajouter_Set(c.Param, c.NbCutPara, p);
}

// Inside an assembly the unit also goes to the assembly, so the last such line decides. Components
// store their unit directly and do not change that of the assembly.
void unite(Lecteur& L, QString& champ)
{
    champ = apresDeuxPoints(L.ligne);
    if (L.dansAssemblage())
        L.assemblage().Unit = champ;
}

// A Single field of the last cutter set from the line's number.
Action nombreOutil(float Cutter::* champ)
{
    // The action holds which field to fill, not which cutter; the cutter is asked for on each
    // call, which lets one static table serve every cutter read.
    return [champ](Lecteur& L) { L.outil().*champ = nombre(L); };
}
Action entierOutil(int Cutter::* champ)
{
    return [champ](Lecteur& L) { L.outil().*champ = entierArrondi(L); };
}

const Table& tableOutil()
{
    // Built on the first use and shared by all readers afterwards, so an action may keep nothing
    // of its own; whatever changes from line to line lives in L.
    static const Table t = [] {
        Table m;
        // CUTTERNR has no value to store, but its presence has already been noted by
        // noterLigneOutil and counts in typeDuBloc.
        for (const char* k : {"TOPLAYER", "COUPLINGUPLAYER", "COUPLINGDNLAYER", "CUTPOSX", "CUTPOSY", "TYPE", "STYLE",
                              "MODE", "THREADDIAM", "TOOTHNR", "PROFILECURVE", "PROFILEGEOM", "ALPHAANG", "HOLDERTYPE",
                              "CUTREFEDGEID", "CUTTERNR", "USEAGE", "SHARPNESSDEPTH", "SCATTERCONELENGTH"})
            m.insert(QString::fromLatin1(k), ignorer);
        // SHAPE and SRFFORM fill the same field, so the later of the two lines stands. Like the
        // other insert keywords, they raise in a cutter without insert.
        m.insert(QStringLiteral("SHAPE"), [](Lecteur& L) { insert1(L.outil()).SectionType = Nom_Ligne(L.ligne); });
        m.insert(QStringLiteral("THICKNESS"), [](Lecteur& L) { insert1(L.outil()).Thickness = nombre(L); });
        m.insert(QStringLiteral("CLEARANG"), [](Lecteur& L) { insert1(L.outil()).SideAngle = nombre(L); });
        m.insert(QStringLiteral("SRFFORM"),
                 [](Lecteur& L) { insert1(L.outil()).SectionType = vb::CStr(Valeur_Ligne(L.ligne)); });
        m.insert(QStringLiteral("CUTTYPE"), [](Lecteur& L) { insert1(L.outil()).EdgeType = Nom_Ligne(L.ligne); });
        m.insert(QStringLiteral("CUTDIR"), [](Lecteur& L) {
            Insert& i = insert1(L.outil());
            const double v = Valeur_Ligne(L.ligne);
            // 0 is left and 1 is right; any other value, such as 2, is neutral. A line without a
            // number reads as 0 and so gives L.
            i.CuttingDirection = v == 0 ? QStringLiteral("L") : v == 1 ? QStringLiteral("R") : QStringLiteral("N");
        });
        m.insert(QStringLiteral("CHAMFER"), [](Lecteur& L) { insert1(L.outil()).ChamferAngle = nombre(L); });
        m.insert(QStringLiteral("TOLERANCE"), [](Lecteur& L) { insert1(L.outil()).Tolerance = Nom_Ligne(L.ligne); });
        m.insert(QStringLiteral("LATHECUTPARA"), [](Lecteur& L) { ajouterSetOutil(L, Lecture_LatheCutPara(L.ligne)); });
        m.insert(QStringLiteral("CODE"), [](Lecteur& L) { L.outil().IDN = nom(L); });
        m.insert(QStringLiteral("COOLING"), entierOutil(&Cutter::Cooling));
        m.insert(QStringLiteral("COMMENT"), [](Lecteur& L) { ajouterRemarque(L.outil().Remark, L); });
        m.insert(QStringLiteral("LENGTH"), nombreOutil(&Cutter::Length));
        m.insert(QStringLiteral("UNIT"), [](Lecteur& L) { unite(L, L.outil().Unit); });
        m.insert(QStringLiteral("ROTDIR"), [](Lecteur& L) { L.outil().RotDir = apresDeuxPoints(L.ligne); });
        m.insert(QStringLiteral("THREADTYPE"),
                 [](Lecteur& L) { L.outil().ThreadType = Texte_Entre_Quotes(apresDeuxPoints(L.ligne)); });
        m.insert(QStringLiteral("PITCH"), nombreOutil(&Cutter::Pitch));
        m.insert(QStringLiteral("DIAMETER"), [](Lecteur& L) {
            Cutter& c = L.outil();
            // A turning tool written under its type keyword (this program's
            // files) keeps its own diameter too.
            // In this program's files a step drill's second Diameter line is
            // the diameter of a step (below 2.0) or its large diameter (from
            // 2.0), not the cutter's.
            if (L.ecritIci && c.NumType == 13 && L.blocOutil.diametres++ > 0) {
                L.blocOutil.diametre2 = nombre(L);
                return;
            }
            // For an ordinary turning insert the value is the inscribed circle of the insert, so
            // the cutter's own diameter stays untouched.
            if (c.TypeTool != 2 || L.blocOutil.teteVocabulaire)
                c.Diameter = nombre(L);
            if (c.TypeTool == 2)
                insert1(c).ICDiameter = nombre(L);
        });
        m.insert(QStringLiteral("SHANKDIAM"), [](Lecteur& L) {
            Cutter& c = L.outil();
            c.ShankDiam = nombre(L);
            if (c.TypeTool == 2)
                c.LatheHolder.ShankDiameter = c.ShankDiam;
        });
        m.insert(QStringLiteral("CUTEDGELEN"), [](Lecteur& L) {
            Cutter& c = L.outil();
            c.CutEdgeLen = nombre(L);
            if (c.TypeTool == 2 && aInsert(c))
                c.Insert[1].EdgeLength = c.CutEdgeLen;
            // Prepares the shift for the CONTOUR lines that follow; finOutil sets it back to 0.
            if (c.NumType == 12)
                L.decalage = -c.CutEdgeLen;
            // Code 16 is the touch probe, whose cutting length may not exceed its diameter:
            // diameter 6 and length 10 give 6. The comparison uses the diameter read so far, so
            // DIAMETER has to come first.
            if (c.NumType == 16 && c.CutEdgeLen > c.Diameter)
                c.CutEdgeLen = c.Diameter;
        });
        m.insert(QStringLiteral("USEABLELEN"), nombreOutil(&Cutter::UseableLen));
        m.insert(QStringLiteral("TOTALLEN"), nombreOutil(&Cutter::TotalLen));
        // Values are stored from index 1, so 20 is both the last index and the largest number of
        // values; a line with more raises and leaves the array as it was.
        m.insert(QStringLiteral("CUTREF"), [](Lecteur& L) { Liste_Valeurs_Ligne(L.ligne, L.outil().CutRef.data(), 20); });
        // The layout of a milling set depends on the file version, which is why the version is
        // passed on here and not for the drilling and turning sets.
        auto mill = [](Lecteur& L) { ajouterSetOutil(L, Lecture_MillCutPara(L.ligne, L.version)); };
        m.insert(QStringLiteral("CUTPARA"), mill);
        m.insert(QStringLiteral("MILLCUTPARA"), mill);
        m.insert(QStringLiteral("DRILLCUTPARA"), [](Lecteur& L) {
            ajouterSetOutil(L, Lecture_DrillCutPara(L.ligne));
            // The cutting data decides the technology, whatever the head said. It is set after the
            // set has been parsed, so a line that raises does not change it.
            L.outil().TypeTool = 1;
        });
        m.insert(QStringLiteral("DEEPCUTPARA"), [](Lecteur& L) {
            ajouterSetOutil(L, Lecture_DeepCutPara(L.ligne));
            // Technology -1 is deep drilling, the same value Definir_Type_Outil gives for
            // DEEPDRILL.
            L.outil().TypeTool = -1;
        });
        m.insert(QStringLiteral("MINCLAMPUP"), nombreOutil(&Cutter::MinClampUp));
        m.insert(QStringLiteral("MAXCLAMPUP"), nombreOutil(&Cutter::MaxClampUp));
        // Entier_Ligne raises on a text that is not a number, so such a line is left out and the
        // flag keeps its value.
        m.insert(QStringLiteral("CONSIDERCLAMPUP"), [](Lecteur& L) { L.outil().ConsiderClampUp = Entier_Ligne(L.ligne); });
        m.insert(QStringLiteral("MINCLAMPDOWN"), nombreOutil(&Cutter::MinClampDown));
        m.insert(QStringLiteral("MAXCLAMPDOWN"), nombreOutil(&Cutter::MaxClampDown));
        m.insert(QStringLiteral("CONSIDERCLAMPDOWN"),
                 [](Lecteur& L) { L.outil().ConsiderClampDown = Entier_Ligne(L.ligne); });
        m.insert(QStringLiteral("TOOLLIFE"), [](Lecteur& L) { L.outil().ToolLife = Entier_Ligne(L.ligne); });
        m.insert(QStringLiteral("NOTICELIFE"), [](Lecteur& L) { L.outil().NoticeLife = Entier_Ligne(L.ligne); });
        m.insert(QStringLiteral("INSERTABLE"), entierOutil(&Cutter::EdgeType));
        m.insert(QStringLiteral("EDGENR"), entierOutil(&Cutter::EdgeNr));
        m.insert(QStringLiteral("CUTMAT"), [](Lecteur& L) { L.outil().CutMat = nom(L); });
        // Outside turning, the upper radius follows the corner radius until it has a value of its
        // own: a corner of 2 gives both 2. An UPPERRAD line wins in either order, except that an
        // earlier value of 0 is replaced. CUTRAD sets the corner radius without any of this.
        auto coin = [](Lecteur& L) {
            Cutter& c = L.outil();
            c.CornerRad = nombre(L);
            if (c.TypeTool == 2) {
                if (aInsert(c))
                    c.Insert[1].CornerRadius = c.CornerRad;
            } else if (c.UpperRad == 0) {
                c.UpperRad = c.CornerRad;
            }
        };
        m.insert(QStringLiteral("CORNERRAD"), coin);
        m.insert(QStringLiteral("CORNERRADIUS"), coin);
        m.insert(QStringLiteral("COUPLINGUP"), [](Lecteur& L) { L.outil().CpUp = Coupling_Ligne(L.ligne); });
        // POINTANG and CUTANG are two spellings for one field; the PIN and DRILL sizes below share
        // theirs in the same way. When a block holds both, the later line stands.
        m.insert(QStringLiteral("POINTANG"), nombreOutil(&Cutter::PointAng));
        m.insert(QStringLiteral("CUTANG"), nombreOutil(&Cutter::PointAng));
        m.insert(QStringLiteral("POINTDIAM"), nombreOutil(&Cutter::PointDiam));
        m.insert(QStringLiteral("COREDIAM"), nombreOutil(&Cutter::CoreDiam));
        m.insert(QStringLiteral("DRILLDIAM"), nombreOutil(&Cutter::DrillDiam));
        m.insert(QStringLiteral("PINDIAM"), nombreOutil(&Cutter::DrillDiam));
        m.insert(QStringLiteral("DRILLLEN"), nombreOutil(&Cutter::DrillLen));
        m.insert(QStringLiteral("PINLEN"), nombreOutil(&Cutter::DrillLen));
        m.insert(QStringLiteral("CHAMFERLEN"), nombreOutil(&Cutter::ChamferLen));
        m.insert(QStringLiteral("DIAML"), nombreOutil(&Cutter::DiamL));
        m.insert(QStringLiteral("DIAMH"), nombreOutil(&Cutter::DiamH));
        m.insert(QStringLiteral("CHAMFERANG"), nombreOutil(&Cutter::ChamferAng));
        m.insert(QStringLiteral("STEPLEN"), nombreOutil(&Cutter::StepLen));
        m.insert(QStringLiteral("STEPANG"), nombreOutil(&Cutter::StepAng));
        m.insert(QStringLiteral("LARGEDIAM"), nombreOutil(&Cutter::LargeDiam));
        m.insert(QStringLiteral("REAMERTOL"),
                 [](Lecteur& L) { L.outil().ReamerTol = Texte_Entre_Quotes(apresDeuxPoints(L.ligne)); });
        m.insert(QStringLiteral("COREDEPTH"), nombreOutil(&Cutter::CoreDepth));
        m.insert(QStringLiteral("PLUNGEANG"), nombreOutil(&Cutter::PlungeAng));
        m.insert(QStringLiteral("CONTOUR"), [](Lecteur& L) {
            Cutter& c = L.outil();
            ajouterPoint(L, c.Profil, c.NbProfil, Contour::CorpsOutil);
        });
        // The cutting profile has an array of its own, apart from the body, and gets no shift.
        m.insert(QStringLiteral("CUTTERCONTOUR"), [](Lecteur& L) {
            Cutter& c = L.outil();
            ajouterPoint(L, c.ProfilFF, c.NbProfilFF, Contour::CoupeOutil);
        });
        m.insert(QStringLiteral("<CDN>"), [](Lecteur& L) {
            // With no saved sets the cutter keeps its own; otherwise the copy replaces them all,
            // including those read earlier in the block.
            if (L.setsSauves.isEmpty())
                return;
            Cutter& c = L.outil();
            c.Param = L.setsSauves;
            c.NbCutPara = c.Param.count();
        });
        m.insert(QStringLiteral("STEP"), [](Lecteur& L) {
            Cutter& c = L.outil();
            const int n = vb::CInt(Nombre_TXF(Texte_Entre_Quotes(L.ligne), Limite16));
            // The array grows to the step number when needed and does not shrink: step '3' after a
            // count of 1 makes room for three, while step '1' after STEPNR 3 leaves the three in
            // place.
            if (c.StepNR < n) {
                c.StepNR = n;
                c.StepDescr.resize(n);
            }
            // The following lines go to niveauEtape, which uses this number as its index, so the
            // array must already be large enough here.
            L.numeroEtape = n;
            L.niveau = Etape;
        });
        m.insert(QStringLiteral("STEPNR"), [](Lecteur& L) {
            Cutter& c = L.outil();
            c.StepNR = entierArrondi(L);
            // Unlike STEP, this sets the exact size and can also shrink the array. The lower limit
            // of 0 guards the resize against a negative number in the file.
            c.StepDescr.resize(std::max(0, c.StepNR));
        });
        m.insert(QStringLiteral("MANDRELLEN"), nombreOutil(&Cutter::MandrelLen));
        m.insert(QStringLiteral("MANDRELDIAM"), nombreOutil(&Cutter::MandrelDiam));
        m.insert(QStringLiteral("POINTLEN"), nombreOutil(&Cutter::PointLen));
        m.insert(QStringLiteral("EXCENTMODE"), entierOutil(&Cutter::ExcentMode));
        m.insert(QStringLiteral("EXCENTDIAM"), nombreOutil(&Cutter::ExcentDiam));
        m.insert(QStringLiteral("EXCENTWIDTH"), nombreOutil(&Cutter::ExcentWidth));
        m.insert(QStringLiteral("EXCENTOFFS"), nombreOutil(&Cutter::ExcentOffs));
        m.insert(QStringLiteral("EXCENTDIR"), nombreOutil(&Cutter::ExcentDir));
        m.insert(QStringLiteral("DIAMMODE"), entierOutil(&Cutter::DiamMode));
        m.insert(QStringLiteral("THEORPOINT"), entierOutil(&Cutter::TheorPoint));
        m.insert(QStringLiteral("CUTRAD"), nombreOutil(&Cutter::CornerRad));
        m.insert(QStringLiteral("EDGE"), [](Lecteur& L) {
            // The edge number matters for one thing: niveauArete takes the usage from edge 1 only.
            L.numeroArete = vb::CInt(Nombre_TXF(Texte_Entre_Quotes(L.ligne), Limite16));
            L.niveau = Arete;
        });
        m.insert(QStringLiteral("TEETHNR"), entierOutil(&Cutter::PitchNr));
        m.insert(QStringLiteral("MTIME"), [](Lecteur& L) { L.outil().MTime = date(L); });
        m.insert(QStringLiteral("END"), finOutil);
        // The line concerns no field of the cutter; it just shows text 1421 on the status line.
        m.insert(QStringLiteral("LIC"),
                 [](Lecteur&) { ModuleGeneral::Message_Statut(Ressource::MyLoadResString(1421)); });
        m.insert(QStringLiteral("LENGTHFOCUS"), nombreOutil(&Cutter::Diameter));
        m.insert(QStringLiteral("WIDTHFOCUS"), nombreOutil(&Cutter::Length));
        m.insert(QStringLiteral("BARRELTYPE"), entierOutil(&Cutter::SubType));
        m.insert(QStringLiteral("BARRELPROFILERADIUS"), nombreOutil(&Cutter::APT_R2));
        m.insert(QStringLiteral("BARRELRADIUSHEIGHT"), nombreOutil(&Cutter::APT_F2));
        m.insert(QStringLiteral("BARRELOVALANGLE"), nombreOutil(&Cutter::APT_B));
        // The three tilt angles share one point: bottom in X, fixed in Y, top in Z. Code that
        // reads UsageBarrelAngle relies on this order.
        m.insert(QStringLiteral("BARRELTOPTILTANG"), [](Lecteur& L) { L.outil().UsageBarrelAngle.Z = nombre(L); });
        m.insert(QStringLiteral("BARRELFIXTILTANG"), [](Lecteur& L) { L.outil().UsageBarrelAngle.Y = nombre(L); });
        m.insert(QStringLiteral("BARRELBOTTOMTILTANG"), [](Lecteur& L) { L.outil().UsageBarrelAngle.X = nombre(L); });
        m.insert(QStringLiteral("UPPERRAD"), nombreOutil(&Cutter::UpperRad));
        // A barrel cutter (code 30) has this field from BARRELPROFILERADIUS, which SIDERAD must
        // not overwrite. The code tested is that of the head: a CONTOURMILL that typeDuBloc turns
        // into a barrel cutter at its End is still 19 here and does take the side radius.
        m.insert(QStringLiteral("SIDERAD"), [](Lecteur& L) {
            if (L.outil().NumType != 30)
                L.outil().APT_R2 = nombre(L);
        });
        return m;
    }();
    return t;
}

void niveauEtape(Lecteur& L)
{
    // STEPLEN and STEPANG exist at the cutter level too, where they fill the cutter's own fields;
    // the level decides which is meant, so a step block needs its End line before the cutter's
    // lines go on.
    const QString& k = L.motCle;
    if (k == QLatin1String("END")) {
        L.niveau = Outil;
        return;
    }
    const bool diam = k == QLatin1String("STEPDIAM");
    const bool longueur = k == QLatin1String("STEPLEN");
    const bool angle = k == QLatin1String("STEPANG");
    if (!(diam || longueur || angle)) {
        L.ignorees.noter(L.numeroLigne, QStringLiteral("Mot clé lecture fichier outil TXF StepDRILL inconnu : ") + k);
        return;
    }
    // The index was set, and the array sized, by the STEP line that opened this block.
    StepDescr& s = L.outil().StepDescr[L.numeroEtape];
    const float v = nombre(L);
    if (diam)
        s.StepDiam = v;
    else if (longueur)
        s.StepLen = v;
    else
        s.StepAng = v;
}

void niveauArete(Lecteur& L)
{
    // Edge blocks have no record of their own; their lines complete the cutter. For most fields
    // the first value wins, so what the cutter's own lines or an earlier edge gave is kept.
    const QString& k = L.motCle;
    Cutter& c = L.outil();
    auto est = [&k](const char* m) { return k == QLatin1String(m); };
    auto siVide = [](QString& champ, const QString& v) {
        if (champ.isEmpty())
            champ = v;
    };
    if (est("CONTOUR")) {
        // The points of all edges follow one another in the one cutting profile, in file order.
        ajouterPoint(L, c.ProfilFF, c.NbProfilFF, Contour::Arete);
    } else if (est("USEAGE")) {
        // The number is converted before the edge is tested, so a value that cannot be converted
        // is reported for any edge, even though just edge 1 supplies the usage.
        const int u = entierArrondi(L);
        if (L.numeroArete == 1)
            c.Usage = Usage_Tebis(u);
    } else if (est("REAMERTOL")) {
        siVide(c.ReamerTol, Texte_Entre_Quotes(apresDeuxPoints(L.ligne)));
    } else if (est("THREADTYPE")) {
        siVide(c.ThreadType, Texte_Entre_Quotes(apresDeuxPoints(L.ligne)));
    } else if (est("PITCH")) {
        if (c.Pitch == 0)
            c.Pitch = nombre(L);
    } else if (est("CHAMFERLEN")) {
        if (c.ChamferLen == 0)
            c.ChamferLen = nombre(L);
    } else if (est("TEETHNR")) {
        const int v = entierArrondi(L);
        if (c.PitchNr == 0)
            c.PitchNr = v;
    } else if (est("EDGENR")) {
        const int v = entierArrondi(L);
        if (c.EdgeNr == 0)
            c.EdgeNr = v;
    } else if (est("ROTDIR")) {
        siVide(c.RotDir, apresDeuxPoints(L.ligne));
    } else if (est("CUTMAT")) {
        siVide(c.CutMat, nom(L));
    } else if (est("MILLCUTPARA")) {
        ajouterSetOutil(L, Lecture_MillCutPara(L.ligne, L.version));
    } else if (est("DRILLCUTPARA")) {
        // Inside an edge block the drilling sets do not change the technology, unlike the same
        // keywords at the cutter level, and noterLigneOutil does not see them.
        ajouterSetOutil(L, Lecture_DrillCutPara(L.ligne));
    } else if (est("DEEPCUTPARA")) {
        ajouterSetOutil(L, Lecture_DeepCutPara(L.ligne));
    } else if (est("THREADDIAM") || est("EXCENTMODE") || est("EXCENTDIAM") || est("EXCENTWIDTH") ||
               est("EXCENTOFFS") || est("EXCENTDIR")) {
        // ignored
    } else if (est("END")) {
        L.niveau = Outil;
    } else {
        L.ignorees.noter(L.numeroLigne, QStringLiteral("Mot clé lecture fichier outil TXF FreeFORM inconnu : ") + k);
    }
}

void niveauPorteOutil(Lecteur& L)
{
    static const QSet<QString> ignores = ensemble(
        {"COUPLINGDN", "TOPLAYER", "COUPLINGUPLAYER", "COUPLINGDNLAYER", "CUTDIR", "HEADWIDTH", "HEADLEN", "CLAMPING",
         "INSERTSHAPE", "HOLDERSHAPE", "CLEARANG", "SHANKHEIGHT", "SHANKWIDTH", "CUTEDGELENID", "CIRCLEDIAM",
         "THICKNESS", "SHANKTYPE", "MANUFACTDIAM", "SHANKDIAM", "INSERTLEN", "WIDTHMIN", "MINCLAMPUP", "MAXCLAMPUP",
         "CONSIDERCLAMPUP", "MINCLAMPDOWN", "MAXCLAMPDOWN", "CONSIDERCLAMPDOWN", "CUTFACTOR", "TYPE"});
    const QString& k = L.motCle;
    auto est = [&k](const char* m) { return k == QLatin1String(m); };
    if (est("END")) {
        // The End of a holder block checks no name and closes no profile; it simply returns to the
        // level the block was opened from.
        L.niveau = L.niveau == PorteOutilAssemblage ? Assemblage : Fichier;
        L.nomElement.clear();
        return;
    }
    if (ignores.contains(k))
        return;
    // Inside an assembly the lines go to the assembly's cutter (none: nowhere).
    Cutter* c = nullptr;
    if (L.niveau == PorteOutilFichier) {
        c = &L.outil();
    } else if (L.lib.Cutters.valid(L.assemblage().CutterIndex)) {
        c = &L.lib.Cutters[L.assemblage().CutterIndex];
    }
    // Receives the values when the assembly has no cutter. The lines are then still converted, so
    // a wrong value is reported as usual, and the result is dropped on return.
    Cutter vide;
    Cutter& o = c ? *c : vide;
    if (est("CODE")) {
        o.IDN = nom(L);
    } else if (est("COOLING")) {
        o.Cooling = entierArrondi(L);
    } else if (est("COMMENT")) {
        ajouterRemarque(o.Remark, L);
    } else if (est("LENGTH")) {
        o.Length = nombre(L);
    } else if (est("UNIT")) {
        // Inside an assembly this still sets the assembly's unit, even when there is no cutter to
        // receive the other lines.
        unite(L, o.Unit);
    } else if (est("MTIME")) {
        o.MTime = date(L);
    } else if (est("TOTALLEN")) {
        o.TotalLen = nombre(L);
    } else if (est("USEABLELEN")) {
        o.UseableLen = nombre(L);
    } else if (est("COUPLINGUP")) {
        o.CpUp = Coupling_Ligne(L.ligne);
    } else {
        L.ignorees.noter(L.numeroLigne, QStringLiteral("Mot clé lecture fichier outil TXF HolderLathe inconnu : ") + k);
    }
}

void niveauComposant(Lecteur& L)
{
    static const QSet<QString> ignores = ensemble(
        {"TOPLAYER", "COUPLINGUPLAYER", "COUPLINGDNLAYER", "TYPE", "WIDTH", "HEIGHT", "STOPWIDTH", "FORM", "BOLTPOSX",
         "BOLTPOSY"});
    const QString& k = L.motCle;
    Holder& h = L.composant();
    auto est = [&k](const char* m) { return k == QLatin1String(m); };
    if (ignores.contains(k))
        return;
    if (est("LENGTH")) {
        // ajouterPoint compares the contour points with this length, so it has to be known before
        // the CONTOUR lines.
        h.Length = nombre(L);
    } else if (est("UNIT")) {
        h.Unit = apresDeuxPoints(L.ligne);
    } else if (est("CONTOUR")) {
        ajouterPoint(L, h.Profil, h.NbProfil, Contour::Composant);
    } else if (est("COUPLINGUP")) {
        h.CpUp = Coupling_Ligne(L.ligne);
    } else if (est("COUPLINGDN")) {
        h.CpDn = Coupling_Ligne(L.ligne);
    } else if (est("COMMENT")) {
        ajouterRemarque(h.Remark, L);
    } else if (est("CODE")) {
        h.IDN = nom(L);
    } else if (est("TOTALLEN")) {
        h.TotalLen = nombre(L);
    } else if (est("COOLING")) {
        h.Cooling = entierArrondi(L);
    } else if (est("MTIME")) {
        h.MTime = date(L);
    } else if (est("MINCLAMPUP")) {
        h.MinClampUp = nombre(L);
    } else if (est("MAXCLAMPUP")) {
        h.MaxClampUp = nombre(L);
    } else if (est("MINCLAMPDOWN")) {
        h.MinClampDown = nombre(L);
    } else if (est("MAXCLAMPDOWN")) {
        h.MaxClampDown = nombre(L);
    } else if (est("CONSIDERCLAMPUP")) {
        h.ConsiderClampUp = Entier_Ligne(L.ligne);
    } else if (est("CONSIDERCLAMPDOWN")) {
        h.ConsiderClampDown = Entier_Ligne(L.ligne);
    } else if (est("END")) {
        finComposant(L);
    } else if (est("CUTFACTOR")) {
        h.CutFactor = Couple_Valeurs_Ligne(L.ligne);
    } else {
        L.ignorees.noter(L.numeroLigne, QStringLiteral("Mot clé lecture fichier outil TXF PORTE-OUTIL inconnu : ") + k);
    }
}

} // namespace

namespace interne {

void Ligne_Element(Lecteur& L)
{
    // Sends a line to the handler of the level that the last head, STEP or EDGE line set. Levels
    // without an element block, such as file and assembly, do nothing here.
    switch (L.niveau) {
    case Outil: {
        // Comes before the table so that keywords which the table ignores are noted as well.
        noterLigneOutil(L);
        const Table& t = tableOutil();
        const auto it = t.constFind(L.motCle);
        if (it != t.constEnd())
            it.value()(L);
        else
            L.ignorees.noter(L.numeroLigne, QStringLiteral("Mot clé lecture fichier outil txf OUTIL inconnu :") +
                                          L.motCle);
        break;
    }
    case Composant: niveauComposant(L); break;
    case Etape: niveauEtape(L); break;
    case Arete: niveauArete(L); break;
    case PorteOutilAssemblage:
    case PorteOutilFichier: niveauPorteOutil(L); break;
    default: break;
    }
}

} // namespace interne

// ---- Element vocabulary ----------------------------------------------------------------------

QString Type_Outil_Tebis(const QString& motCle)
{
    const QString k = motCle.toUpper();
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> m;
        auto ajouter = [&m](std::initializer_list<const char*> mots, const char* resultat) {
            // A null result maps each keyword of the list to itself, so it is known and raises no
            // message.
            for (const char* x : mots)
                m.insert(QString::fromLatin1(x), QString::fromLatin1(resultat ? resultat : x));
        };
        ajouter({"LASERBEAM", "LASERBEAM3D"}, nullptr);
        ajouter({"SPHEREMILL", "SPHERECUTTER"}, "SPHERECUTTER");
        // This differs from Definir_Type_Outil, which makes ENDMILL a FLATMILL. A file's ENDMILL
        // head goes through that function and not through this table.
        ajouter({"ENDMILL", "ENDCUTTER", "TORUSMILL"}, "ENDCUTTER");
        ajouter({"CONEMILL", "CONECUTTER"}, "CONECUTTER");
        ajouter({"THREADMILL", "THREADCUTTER"}, "THREADCUTTER");
        ajouter({"CENTERDRILL", "CENTERCUTTER"}, "CENTERCUTTER");
        ajouter({"SPOTDRILL", "SPOTCUTTER"}, "SPOTCUTTER");
        ajouter({"TWISTDRILL", "TWISTCUTTER"}, "TWISTCUTTER");
        ajouter({"SINKDRILL", "BURRCUTTER"}, "BURRCUTTER");
        ajouter({"TAPDRILL", "TAPCUTTER"}, "TAPCUTTER");
        ajouter({"REAMERDRILL", "REAMERCUTTER"}, "REAMERCUTTER");
        ajouter({"BORINGDRILL", "BORINGCUTTER"}, "BORINGCUTTER");
        ajouter({"SPECIALCUTTER"}, nullptr);
        ajouter({"STEPDRILL", "STEPCUTTER"}, "STEPCUTTER");
        ajouter({"SIDEMILL", "SIDECUTTER"}, "SIDECUTTER");
        ajouter({"3DCUTTER"}, nullptr);
        ajouter({"TOUCHPROBE", "BALLPROBE"}, "TOUCHPROBE");
        ajouter({"FACINGDRILL", "COUNTERBORECUTTER"}, "COUNTERBORECUTTER");
        ajouter({"FACEMILL", "FLATMILL", "INSERTDRILL"}, nullptr);
        ajouter({"GUNDRILL", "DEEPDRILL"}, "GUNDRILL");
        ajouter({"CONESPHEREMILL", "CONICBULLNOSECUTTER"}, "CONICBULLNOSECUTTER");
        ajouter({"TSLOTMILL", "TSLOTCUTTER"}, "TSLOTCUTTER");
        ajouter({"INSERTMILL"}, "FACEMILL");
        ajouter({"RADIUSMILL"}, "COUNTERBORECUTTER");
        ajouter({"REVBORINGDRILL", "REVDRILLCUTTER", "REVSINKDRILL", "REVTWISTDRILL"}, "REVDRILLCUTTER");
        ajouter({"CONTOURMILL"}, "FREEFORMCUTTER");
        ajouter({"BARRELMILL"}, "BARRELCUTTER");
        ajouter({"CINSERT", "DINSERT", "EINSERT", "RINSERT", "SINSERT", "TINSERT", "VINSERT", "WINSERT"}, nullptr);
        ajouter({"GROINSERT"}, "GROOVING");
        ajouter({"PARTING", "PROFILEINSERT"}, nullptr);
        ajouter({"THREADINSERT"}, "THREADING");
        ajouter({"LATHEINTGROHOLDER", "LATHEEXTGROHOLDER", "LATHEEXTISOHOLDER", "LATHEINTISOHOLDER",
                 "LATHEFREEHOLDER", "LATHEEXTTHREADHOLDER", "LATHEINTTHREADHOLDER"},
                nullptr);
        ajouter({"BASICHOLDER", "INTERHOLDER", "TOOLHOLDER", "3DCOMP"}, nullptr);
        ajouter({"LATHEBASICHOLDER", "LATHEHOLDER"}, "LATHEHOLDER");
        return m;
    }();
    const auto it = table.constFind(k);
    if (it != table.constEnd())
        return it.value();
    // An unknown keyword is returned as it was given, not in upper case, so the caller still gets
    // a type to work with.
    ModuleGeneral::Message_Statut(QStringLiteral("Valid Type Tebis inconnu ") + motCle);
    return motCle;
}

Cutter Definir_Type_Outil(const Cutter& outil, const QString& motCle)
{
    struct Ligne {
        std::initializer_list<const char*> mots;
        const char* type;
        int code;
        int techno;
        int usage;  // -99: not set
        int pilote; // -99: not set
    };
    constexpr int N = -99;
    // One row per result: type, code, technology, usage, pilot. GUNDRILL and DEEPDRILL differ only
    // in the technology, and the three REV rows only in the usage, which is why they are rows of
    // their own.
    static const Ligne lignes[] = {
        {{"SPHEREMILL", "SPHERECUTTER"}, "SPHERECUTTER", 1, 0, N, N},
        {{"ENDMILL", "FLATMILL"}, "FLATMILL", 23, 0, N, N},
        {{"TORUSMILL", "ENDCUTTER"}, "ENDCUTTER", 2, 0, N, N},
        {{"CONEMILL", "CONECUTTER"}, "CONECUTTER", 3, 0, N, N},
        {{"THREADMILL", "THREADCUTTER"}, "THREADCUTTER", 4, 0, N, N},
        {{"CENTERDRILL", "CENTERCUTTER"}, "CENTERCUTTER", 5, 1, N, N},
        {{"SPOTDRILL", "SPOTCUTTER"}, "SPOTCUTTER", 6, 1, N, N},
        {{"TWISTDRILL", "TWISTCUTTER"}, "TWISTCUTTER", 7, 1, N, N},
        {{"SINKDRILL", "BURRCUTTER"}, "BURRCUTTER", 8, 1, N, N},
        {{"TAPDRILL", "TAPCUTTER"}, "TAPCUTTER", 9, 1, N, N},
        {{"REAMERDRILL", "REAMERCUTTER"}, "REAMERCUTTER", 10, 1, N, N},
        {{"BORINGDRILL", "BORINGCUTTER"}, "BORINGCUTTER", 11, 1, N, N},
        {{"SPECIALCUTTER"}, "SPECIALCUTTER", 12, 1, N, N},
        {{"STEPDRILL", "STEPCUTTER"}, "STEPCUTTER", 13, 1, N, N},
        {{"SIDEMILL", "SIDECUTTER"}, "SIDECUTTER", 14, 0, N, N},
        {{"3DCUTTER"}, "3DCUTTER", 15, 0, N, N},
        {{"TOUCHPROBE"}, "TOUCHPROBE", 16, 1, N, N},
        {{"7PARAMETERCUTTER"}, "7PARAMETERCUTTER", 17, 0, N, N},
        {{"10PARAMETERCUTTER"}, "10PARAMETERCUTTER", 18, 0, N, N},
        {{"FREEFORMCUTTER"}, "FREEFORMCUTTER", 19, 0, N, N},
        {{"HIGHSPEEDCUTTER"}, "HIGHSPEEDCUTTER", 20, 0, N, N},
        {{"FACINGDRILL", "COUNTERBORECUTTER"}, "COUNTERBORECUTTER", 21, 1, N, N},
        {{"FACEMILL"}, "FACEMILL", 22, 0, N, N},
        {{"INSERTDRILL"}, "INSERTDRILL", 24, 1, N, N},
        {{"GUNDRILL"}, "GUNDRILL", 25, 1, N, N},
        {{"DEEPDRILL"}, "GUNDRILL", 25, -1, N, N},
        {{"CONESPHEREMILL", "CONICBULLNOSECUTTER"}, "CONICBULLNOSECUTTER", 26, 0, N, N},
        {{"TSLOTMILL", "TSLOTCUTTER"}, "TSLOTCUTTER", 27, 0, N, N},
        {{"INSERTMILL"}, "FACEMILL", 22, 0, 1, N},
        {{"RADIUSMILL"}, "COUNTERBORECUTTER", 21, 0, N, 1},
        {{"REVBORINGDRILL", "REVDRILLCUTTER"}, "REVDRILLCUTTER", 28, 1, -3, N},
        {{"REVSINKDRILL"}, "REVDRILLCUTTER", 28, 1, -6, N},
        {{"REVTWISTDRILL"}, "REVDRILLCUTTER", 28, 1, -2, N},
        {{"BALLPROBE"}, "TOUCHPROBE", 16, 0, 0, N},
        {{"CONTOURMILL"}, "FREEFORMCUTTER", 19, 0, 0, N},
        {{"BARRELMILL", "BARRELCUTTER"}, "BARRELCUTTER", 30, 0, 0, N},
        {{"LASERBEAM"}, "LASERBEAM", 37, 4, 9, N},
        {{"LASERBEAM3D"}, "LASERBEAM3D", 38, 4, 9, N},
    };
    Cutter c = outil;
    // With an empty keyword the cutter is classified again from the type it already has.
    const QString k = (motCle.isEmpty() ? outil.Type : motCle).toUpper();
    for (const Ligne& l : lignes) {
        for (const char* m : l.mots) {
            if (k != QLatin1String(m))
                continue;
            c.Type = QString::fromLatin1(l.type);
            c.NumType = l.code;
            c.TypeTool = l.techno;
            // Most rows leave the usage alone, so the copy keeps what the given cutter had.
            if (l.usage != N)
                c.Usage = l.usage;
            if (l.pilote != N)
                c.Pilote = l.pilote;
            return c;
        }
    }
    // Any other keyword becomes a special cutter without a message; name, sizes and usage are kept
    // from the given cutter.
    c.Type = QStringLiteral("SPECIALCUTTER");
    c.NumType = 12;
    c.TypeTool = 1;
    return c;
}

QString Forme_Plaquette_Tebis(const QString& motCle)
{
    const QString k = motCle.toUpper();
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> m;
        // The letter alone is the shape: "V" and "INSERT" make the key VINSERT, whose result is V.
        for (const char* x : {"V", "W", "D", "R", "C", "E", "S", "T"})
            m.insert(QString::fromLatin1(x) + QStringLiteral("INSERT"), QString::fromLatin1(x));
        m.insert(QStringLiteral("GROINSERT"), QStringLiteral("GROOVING"));
        // Translated types are keys as well as the heads, because Tete_Element asks with the type
        // already set by regleB.
        m.insert(QStringLiteral("GROOVING"), QStringLiteral("GROOVING"));
        m.insert(QStringLiteral("PARTING"), QStringLiteral("PARTING"));
        m.insert(QStringLiteral("THREADINSERT"), QStringLiteral("THREADING"));
        m.insert(QStringLiteral("THREADING"), QStringLiteral("THREADING"));
        m.insert(QStringLiteral("PROFILEINSERT"), QStringLiteral("PROFILEINSERT"));
        return m;
    }();
    const auto it = table.constFind(k);
    if (it != table.constEnd())
        return it.value();
    ModuleGeneral::Message_Statut(QStringLiteral("Valid Type Plaquette tournage Tebis inconnu ") + motCle);
    return motCle;
}

int Usage_Tebis(int useage)
{
    switch (useage) {
    case 0: return 2;
    case 1: return 3;
    case 2: return 4;
    case 3: return 5;
    // The one result queueAronde looks for: an edge written with USEAGE 4 becomes usage 1. The
    // numbering of the file and that of the program share no fixed offset, hence the list.
    case 4: return 1;
    case 5: return -2;
    case 6: return -3;
    case 7: return -1;
    default: break;
    }
    ModuleGeneral::Message_Statut(QStringLiteral("Useage Tebis inconnu :") + QString::number(useage));
    // An unknown number is shown and becomes 0, so the line is not left out as a failed conversion
    // would be.
    return 0;
}

ProfilPoint Point_Contour_Ligne(const QString& ligne)
{
    const qsizetype i = ligne.lastIndexOf(QLatin1Char(':'));
    const QStringList parts = (i < 0 ? QString() : ligne.mid(i + 1)).split(QLatin1Char(','));
    if (parts.size() < 3)
        vb::Raise(vb::SubscriptOutOfRange);
    ProfilPoint p;
    // The kind may be quoted or not: " 'M',12.5,3" gives M with X 12.5 and Y 3. Parts after the
    // third are not read.
    p.Kind = parts[0].trimmed().remove(QLatin1Char('\''));
    p.X = float(Nombre_TXF(parts[1]));
    p.Y = float(Nombre_TXF(parts[2]));
    return p;
}

Coupling Coupling_Ligne(const QString& ligne)
{
    Coupling c;
    // The first ':' is used here, not the last, so a coupling name may itself hold a ':'.
    const qsizetype deux = ligne.indexOf(QLatin1Char(':'));
    const QString t = deux < 0 ? QString() : ligne.mid(deux + 1);
    if (t.trimmed().isEmpty()) {
        ModuleGeneral::Message_Statut(Ressource::MyLoadResString(11004));
        return c;
    }
    // The name is the text between the first two single quotes as it stands:
    // a double quote is part of it (a shank of 1").
    const qsizetype q = t.indexOf(QLatin1Char('\''));
    const qsizetype q2 = q < 0 ? -1 : t.indexOf(QLatin1Char('\''), q + 1);
    // Three cases: a closed quoted name, a quoted name whose end is missing, which runs to the end
    // of the text, and no quotes at all.
    c.Name = q < 0 ? Texte_Entre_Quotes(t) : t.mid(q + 1, q2 < 0 ? -1 : q2 - q - 1);
    qsizetype j = 0;
    while (j < c.Name.size() && c.Name[j].isSpace())
        ++j;
    c.Name = c.Name.mid(j);
    QString reste = Fonction::Texte_Apres_Premier(t, QStringLiteral(","));
    // Without a comma there is nothing after the name. The split then gives one empty part, so
    // parts[0] below still exists and the type is empty.
    if (!t.contains(QLatin1Char(',')))
        reste.clear();
    qsizetype r = 0;
    while (r < reste.size() && reste[r].isSpace())
        ++r;
    const QStringList parts = reste.mid(r).split(QLatin1Char(','));
    c.Type = parts[0].trimmed().remove(QLatin1Char('\''));
    // The count excludes the name: "'A',1,63" leaves two parts and sets the diameter to 63, while
    // "'A',1,63,60,66" leaves four and adds the limits 60 and 66. With three parts the lone limit
    // is not used.
    if (parts.size() == 2 || parts.size() == 3) {
        c.Diam = float(Nombre_TXF(parts[1]));
    } else if (parts.size() == 4) {
        c.Diam = float(Nombre_TXF(parts[1]));
        c.MinDiam = float(Nombre_TXF(parts[2]));
        c.MaxDiam = float(Nombre_TXF(parts[3]));
    } else {
        // For any other count the text is reported, but the coupling is still returned with its
        // name and type; the line does not fail.
        ModuleGeneral::Message_Statut(Ressource::MyLoadResString(11003) + ligne);
    }
    return c;
}

void Corrige_Parametres_Barrel(Cutter&) {}

Cutter Outil_De_Tete(const QString& motCle)
{
    const QString k = motCle.toUpper();
    Cutter c;
    if (fraisesA().contains(k) || k == QLatin1String("BARRELMILL") || foretsA().contains(k) ||
        k == QLatin1String("DEEPDRILL")) {
        // The table sets the technology along with the type, so nothing but the feed convention is
        // left to say here.
        c = Definir_Type_Outil(c, k);
        c.FzPerTooth = 0;
    } else if (fraisesB().contains(k) || k == QLatin1String("SPECIALCUTTER")) {
        regleB(c, k);
        // The technology follows the group of the head and not the type: SPECIALCUTTER gets 0
        // here, although Definir_Type_Outil would give it 1.
        c.TypeTool = 0;
        c.FzPerTooth = 0;
    } else if (foretsB().contains(k)) {
        // The older dialect gives a drill's feed per tooth.
        regleB(c, k);
        c.TypeTool = 1;
        c.FzPerTooth = 1;
    } else {
        // The type name is read back from the code, so the two agree even when the keyword is one
        // of several spellings.
        c.NumType = AA_Module_Conversion::Code_Type_Outil(k);
        c.Type = AA_Module_Conversion::Nom_Type_Outil(c.NumType);
        c.TypeTool = AA_Module_Conversion::Calcul_TypeTool(c.NumType);
    }
    return c;
}

} // namespace LECTURE_TEBIS

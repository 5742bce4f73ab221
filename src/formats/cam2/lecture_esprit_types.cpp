// Esprit tool types, inserts, lathe holders and the shank contour: what the
// tool type (110), the insert shape (2535) and the shank form (2520) of an
// operation make of its cutter, read from the operation's other parameters.

#include "formats/cam2/lecture_esprit.h"

#include "core/fonction_geometrie.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/vb.h"
#include "geometry/tournage_opengl.h"
#include "model/cutter.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace LECTURE_Esprit {

float Reel(double v)
{
    // The test comes before the cast because converting a double beyond a float's range is
    // undefined in C++. NaN needs isfinite, since it compares false with any bound. The limit lies
    // just under the largest float, about 3.4028e38, so the few values between the two read 0 as
    // well.
    if (!std::isfinite(v) || std::fabs(v) > 3.4e38)
        return 0;
    return float(v);
}

namespace {

using ModuleGeneral::Message_Statut;

// Takes degrees. A caller that divides by the result must rule out an angle of 0 first, as the
// dovetail and the shank contour do.
double tanDeg(double degres) { return std::tan(degres * Fonction::DegToRad); }

// ---- Letter tables ----------------------------------------------------------------

struct Lettre {
    int valeur;
    const char* lettre;
};

// The letter of a value, or null when the table does not hold it.
const char* lettreDe(std::initializer_list<Lettre> table, double valeur)
{
    // The comparison is exact, so 2.5 finds nothing and the caller decides between a message and a
    // default. The table is passed as a light handle on its static array; no entries are copied.
    for (const Lettre& l : table)
        if (double(l.valeur) == valeur)
            return l.lettre;
    return nullptr;
}

// P reads an absent parameter as 0, so a table with an entry for 0 answers without a message: an
// operation without 817 gets tolerance "C".
const std::initializer_list<Lettre> Tolerances{{0, "C"}, {1, "H"}, {2, "E"}, {3, "G"}, {4, "M"}, {5, "U"}};

const std::initializer_list<Lettre> Sections{{0, "N"},  {1, "R"},  {2, "F"},  {3, "A"},  {4, "M"},
                                             {5, "G"},  {6, "W"},  {7, "T"},  {8, "Q"},  {9, "U"},
                                             {10, "B"}, {11, "H"}, {12, "C"}, {13, "J"}};

// Shapes 8 to 11 leave the insert's shape as it was, without a message.
const std::initializer_list<Lettre> FormesTournage{{1, "S"}, {2, "T"}, {3, "C"},  {4, "D"},  {5, "M"},
                                                   {6, "V"}, {7, "E"}, {12, "R"}, {13, "W"}};

// The lookup goes one way only: 9, 16, 20 and 24 share "E", so the number cannot be found again
// from the letter.
const std::initializer_list<Lettre> Styles{{1, "A"},  {2, "B"},  {3, "Q"},  {4, "J"},  {5, "G"},  {6, "R"},
                                           {7, "T"},  {8, "L"},  {9, "E"},  {10, "D"}, {11, "H"}, {12, "M"},
                                           {13, "P"}, {14, "S"}, {15, "V"}, {16, "E"}, {17, "C"}, {18, "K"},
                                           {20, "E"}, {21, "F"}, {22, "Y"}, {23, "W"}, {24, "E"}};
// Styles that leave the holder's style as it was, without a message.
const std::initializer_list<int> StylesMuets{26, 27, 33, 35, 41, 43};

// Any other clamping value gives "S".
const std::initializer_list<Lettre> Bridages{{1, "S"}, {2, "C"}, {3, "D"}, {4, "N"},
                                             {5, "M"}, {6, "K"}, {7, "W"}, {8, "P"}};

// One relief angle of the lathe holder. valeur is the code in parameter 825, not the angle: code 3
// means 7 degrees and letter "C".
struct Depouille {
    int valeur;
    float angle;
    const char* lettre;
};
const Depouille Depouilles[] = {{0, 0, "N"},  {1, 3, "A"},  {2, 5, "B"},  {3, 7, "C"}, {4, 11, "P"},
                                {5, 15, "D"}, {6, 20, "E"}, {7, 25, "F"}, {8, 30, "G"}};

// Insert shapes of parameter 2535 (and of a face mill).
const std::initializer_list<Lettre> FormesPlaquette{{0, "R"}, {1, "T"}, {2, "S"}, {3, "L"},
                                                    {4, "O"}, {5, "H"}, {6, "O"}, {7, "D"}};

// "<fixed text><n> ' <value text>"
QString messageParametre(const char* texte, int n, const Operation& op)
{
    return QString::fromUtf8(texte) + QString::number(n) + QStringLiteral(" ' ") + op.texte(n);
}

// The first insert, made when the cutter has none.
Insert& premierePlaquette(Cutter& c)
{
    // Safe to repeat: the tool type and parameter 2535 both come through here, so the first makes
    // the insert and the second completes the same one. A count already above 1 is kept.
    if (c.Insert.count() < 1)
        c.Insert.append(Insert());
    if (c.NbInsert < 1)
        c.NbInsert = 1;
    return c.Insert[1];
}

// ---- Tool types -------------------------------------------------------------------

enum class Techno { Fraise, Percage, Tournage };

// One row per value of parameter 110: the code and keyword given to the cutter, its technology,
// and the function that fills its dimensions, null when the type takes nothing more from the other
// parameters.
struct TypeEsprit {
    int p110;
    int code;
    const char* motCle;
    Techno techno;
    void (*champs)(const Operation&, Cutter&, bool&);
};

// Changes the code and the keyword together so that they cannot disagree. TypeTool is left alone:
// a cutter re-typed by its own field function keeps the technology of its table row unless that
// function sets another.
void retyper(Cutter& c, int code, const char* motCle)
{
    c.NumType = code;
    c.Type = QString::fromLatin1(motCle);
}

// The thread count of a tap or thread cutter: the cutting length over the
// pitch. Without a pitch there is no count; the status line says so.
void nombreFilets(const Operation& op, Cutter& c)
{
    // Reads the pitch from the cutter, so the caller must store parameter 1856 there first.
    if (c.Pitch == 0) {
        c.PitchNr = 0;
        Message_Statut(Ressource::Lire_Texte(20645).arg(c.Type));
        return;
    }
    // With a cutting length of 20 and a pitch of 1.5, 13.33 becomes 13 threads.
    c.PitchNr = vb::CInt(double(Reel(op.P(853) / double(c.Pitch))));
}

void centrage(const Operation& op, Cutter& c, bool&)
{
    c.PointAng = Reel(op.P(108));
    // The same number serves different purposes by tool type: 370 is an angle here, but a corner
    // radius for an end mill or a counterbore.
    c.ChamferAng = Reel(op.P(370));
    c.DrillDiam = Reel(op.P(103));
    c.DrillLen = Reel(op.P(399));
    c.Diameter = Reel(op.P(851));
}

void taraud(const Operation& op, Cutter& c, bool&)
{
    c.Diameter = Reel(op.P(851));
    c.Pitch = Reel(op.P(1856));
    nombreFilets(op, c);
    // 108 is taken as the angle to the axis and doubled to the full angle: 30 gives 60.
    c.PointAng = Reel(2 * op.P(108));
}

void alesage(const Operation& op, Cutter& c, bool&)
{
    c.CornerRad = Reel(op.P(370));
    c.DiamL = Reel(op.P(103));
    c.DiamH = Reel(1.5 * op.P(103));
    // Form 0, which an absent 2529 also gives, keeps the boring cutter; form 1 turns it into
    // another type. Both then take the mandrel dimensions, while any other form stops with the
    // three fields above.
    const double forme = op.P(2529);
    if (forme != 0 && forme != 1)
        return;
    if (forme == 1) {
        retyper(c, 28, "REVDRILLCUTTER");
        c.PointAng = 0;
    }
    c.MandrelDiam = Reel(op.P(851));
    c.MandrelLen = Reel(op.P(2522));
    c.PointLen = Reel(op.P(853));
    c.ExcentDiam = Reel(op.P(851));
}

void rayonCoin(const Operation& op, Cutter& c, bool&) { c.CornerRad = Reel(op.P(370)); }

// The face mill's insert; its shape may re-type the cutter.
void surfacage(const Operation& op, Cutter& c, bool&)
{
    c.EdgeType = 1;
    c.CoreDepth = Reel(op.P(2543));
    // Made before the shape is looked up, so a face mill with an unknown 2535 still has its
    // insert, and keeps its face mill type.
    Insert& p = premierePlaquette(c);
    const double forme = op.P(2535);
    const char* lettre = lettreDe(FormesPlaquette, forme);
    if (!lettre) {
        Message_Statut(QStringLiteral("Type de plaquette Esprit inconnue sur faise à surfacer ") + op.texte(2535));
        return;
    }
    p.Type = QString::fromLatin1(lettre);
    // An absent 2535 reads 0 too, and so ends here as an end cutter with the corner radius of
    // 2537.
    if (forme == 0) {
        retyper(c, 2, "ENDCUTTER");
        c.CornerRad = Reel(op.P(2537));
    } else if (forme == 2) {
        c.CornerRad = c.APT_R2 = Reel(op.P(2538));
        // With 103 = 63 and 2537 = 13 the point diameter is 50. Below, 2544 = 45 gives a point
        // angle of 2 * (90 - 45) = 90, and 2544 = 90 gives 0.
        c.PointDiam = Reel(op.P(103) - op.P(2537));
        c.PointAng = Reel(2 * (90 - op.P(2544)));
    }
}

void conique(const Operation& op, Cutter& c, bool&)
{
    c.CornerRad = Reel(op.P(370));
    c.Diameter = Reel(op.P(103));
    c.PointDiam = Reel(op.P(858));
    c.PointAng = Reel(2 * op.P(284));
}

void fraiseForme(const Operation& op, Cutter& c, bool&)
{
    const double forme = op.P(2527);
    // 370 is measured from the end face here, hence the complement: 45 gives a full angle of 90,
    // 30 gives 120. Form 4 uses 370 as it stands instead.
    const float angle = Reel(180 - 2 * op.P(370));
    if (forme == 1) {
        c.PointDiam = 0;
        c.PointAng = angle;
        c.Diameter = Reel(op.P(851));
    } else if (forme == 2) {
        c.PointDiam = Reel(op.P(858));
        c.PointAng = angle;
        c.Diameter = Reel(op.P(851));
    } else if (forme == 3) {
        retyper(c, 21, "COUNTERBORECUTTER");
        c.Diameter = Reel(op.P(851));
        c.PointDiam = Reel(op.P(858));
        c.PointAng = angle;
        c.DrillDiam = Reel(op.P(858));
        c.DrillLen = Reel(op.P(113));
        c.Pilote = 1;
    } else if (forme == 4) {
        retyper(c, 27, "TSLOTCUTTER");
        // The table row has already marked the cutter as a drilling tool before this function
        // runs; the T-slot form puts it back to milling.
        c.TypeTool = 0;
        c.Diameter = Reel(op.P(851));
        c.ShankDiam = Reel(op.P(858));
        c.ChamferAng = Reel(op.P(370));
        // The radial step times the tangent: diameters 20 and 10 with 45 degrees give 5 * 1 = 5.
        c.ChamferLen = Reel(((op.P(851) - op.P(858)) / 2) * tanDeg(op.P(370)));
    }
}

void lamage(const Operation& op, Cutter& c, bool&)
{
    c.DrillDiam = Reel(op.P(103));
    c.DrillLen = Reel(op.P(113) + op.P(370));
    c.CornerRad = Reel(op.P(370));
    c.Diameter = Reel(op.P(2528));
    // Reads back the two fields set above, so it must follow them: a pilot of 10 with a radius of
    // 1 gives 12.
    c.PointDiam = Reel(double(c.DrillDiam) + 2 * double(c.CornerRad));
    c.Pilote = 1;
}

void queueAronde(const Operation& op, Cutter& c, bool&)
{
    c.Diameter = Reel(op.P(103));
    c.CornerRad = Reel(op.P(370));
    c.ChamferAng = Reel(op.P(108));
    // A zero angle has a zero tangent to divide by, so the cutting length then stays as it was.
    // With 103 = 20, 855 = 10 and 45 degrees it is 5.
    if (c.ChamferAng > 0)
        c.CutEdgeLen = Reel(((op.P(103) - op.P(855)) / 2) / tanDeg(c.ChamferAng));
}

void fraiseFiletage(const Operation& op, Cutter& c, bool&)
{
    c.Pitch = Reel(op.P(1856));
    nombreFilets(op, c);
    c.PointAng = Reel(2 * op.P(108));
    const double forme = op.P(2530);
    if (forme == 0) {
        c.Diameter = Reel(op.P(103));
        if (op.P(2531) > 0) {
            // For example, diameter 20, length 10, 30 degrees and pitch 1.5 give 20 - 11.55 - 3 =
            // 5.45.
            c.PointDiam = Reel(double(c.Diameter) - 2 * op.P(853) * tanDeg(op.P(108)) - 2 * op.P(1856));
            c.ChamferLen = c.Pitch;
        }
    } else if (forme == 1) {
        // Replaces the count nombreFilets has just worked out: this form has a single row of
        // teeth.
        c.PitchNr = 1;
        c.ShankDiam = Reel(op.P(851));
        c.Diameter = Reel(op.P(103));
    }
}

void disque(const Operation& op, Cutter& c, bool&)
{
    c.DrillDiam = Reel(op.P(851));
    c.DrillLen = Reel(op.P(2533));
    c.CornerRad = Reel(op.P(370));
    c.UpperRad = Reel(op.P(2534));
    c.Diameter = Reel(op.P(103));
    c.Pilote = 0;
}

void disqueRayons(const Operation& op, Cutter& c, bool&) { c.CornerRad = c.UpperRad = Reel(op.P(370)); }

// ---- Turning tools ----------------------------------------------------------------

void plaquetteTournage(const Operation& op, Cutter& c)
{
    Insert& p = premierePlaquette(c);
    p.SideAngle = Reel(op.P(816));
    if (const char* l = lettreDe(Tolerances, op.P(817)))
        p.Tolerance = QString::fromLatin1(l);
    else
        Message_Statut(messageParametre("Tolerance plaquette inconnue lecture fichier ETL  :", 817, op));
    if (const char* l = lettreDe(Sections, op.P(818)))
        p.SectionType = QString::fromLatin1(l);
    else
        Message_Statut(messageParametre("Forme Section plaquette inconnue lecture fichier ETL  :", 818, op));
    p.Thickness = Reel(op.P(815));
    const double forme = op.P(814);
    if (const char* l = lettreDe(FormesTournage, forme))
        p.Type = QString::fromLatin1(l);
    else if (!(forme >= 8 && forme <= 11 && forme == std::floor(forme)))
        Message_Statut(messageParametre("Forme plaquette inconnue lecture fichier ETL  :", 814, op));
    p.ID = op.texte(811);
    p.CornerRadius = Reel(op.P(437));
    p.Comment = vb::CStr(op.P(872));
    p.Angle = Reel(op.P(414));
    p.EdgeLength = Reel(op.P(840));
    // Only a fallback: a cutting length the cutter already has is kept. It must follow the reading
    // of 840.
    if (c.CutEdgeLen == 0)
        c.CutEdgeLen = p.EdgeLength;
    p.ICDiameter = Reel(op.P(413));
    // The insert type refines the section only when the operation gives it.
    if (!op.present(383) && op.texte(383).isEmpty())
        return;
    // Comes after 818 so that it wins: 818 = 4 gives "M", then 383 = 1 makes it "R". An absent 383
    // would read 0 and force "N", which the return above prevents.
    const double section = op.P(383);
    if (section == 0)
        p.SectionType = QStringLiteral("N");
    else if (section == 1)
        p.SectionType = QStringLiteral("R");
    else
        Message_Statut(messageParametre("Type plaquette inconnue lecture fichier ETL  :", 383, op));
}

void porteOutilTournage(const Operation& op, Cutter& c)
{
    LatheHolder& h = c.LatheHolder;
    // Unlike P, entier throws on a value that is not a number. The exception leaves through
    // Type_Outil with the insert already filled and the holder only in part.
    const int type = op.entier(822);
    if (type == 1) {
        h.Type = 1;
    } else if (type == 10) {
        h.Type = 2;
    } else {
        h.Type = 0;
        Message_Statut(QStringLiteral("Type Holder inconnue lecture fichier ETL  Case ") + QString::number(type) +
                       QStringLiteral(" ' ") + op.texte(820));
    }
    const int style = op.entier(823);
    if (const char* l = lettreDe(Styles, style)) {
        h.Style = QString::fromLatin1(l);
    } else if (std::find(StylesMuets.begin(), StylesMuets.end(), style) == StylesMuets.end()) {
        Message_Statut(QStringLiteral("Style Holder inconnue lecture fichier ETL  case") + QString::number(style) +
                       QStringLiteral(" ' ") + op.texte(820));
    }
    h.LeadAngle = Reel(op.P(819));
    h.ReliefAngle = Reel(op.P(115));
    h.ID = op.texte(820);
    h.Hand = op.P(826) == 2 ? QStringLiteral("L") : QStringLiteral("R");

    if (h.Type == 1) {
        h.A = Reel(op.P(827));
        h.B = Reel(op.P(828));
        h.L = Reel(op.P(829));
        h.D = Reel(op.P(830));
        h.E = Reel(op.P(831));
        h.F = Reel(op.P(832));
        if (c.TotalLen == 0)
            c.TotalLen = h.L;
        if (c.Length == 0)
            c.Length = h.E;
    } else {
        h.B = Reel(op.P(828));
        h.L = Reel(op.P(829));
        h.D = Reel(op.P(830));
        // For these holders 827 is taken off 829 instead of being stored, and A is cleared: 150
        // and 30 give 120.
        h.E = Reel(op.P(829) - op.P(827));
        h.A = 0;
        h.F = Reel(op.P(832));
        if (c.TotalLen == 0)
            c.TotalLen = h.L;
        if (c.Length == 0)
            c.Length = h.E;
    }

    const int depouille = op.entier(825);
    bool connue = false;
    // An unknown code leaves both the angle and its letter as they were, so the two always match
    // each other.
    for (const Depouille& d : Depouilles) {
        if (d.valeur == depouille) {
            h.SideAngle = d.angle;
            h.SideAngleSymbole = QString::fromLatin1(d.lettre);
            connue = true;
        }
    }
    if (!connue)
        Message_Statut(messageParametre("Angle dépouille Holder inconnue lecture fichier ETL  :", 825, op));

    const char* bridage = lettreDe(Bridages, op.entier(824));
    h.ClampStyle = QString::fromLatin1(bridage ? bridage : "S");
    h.ShankDiameter = Reel(op.P(834));
    h.BarType = op.entier(835);
    h.Comment = op.texte(871);
}

void tournageIso(const Operation& op, Cutter& c, bool& maillage)
{
    plaquetteTournage(op, c);
    porteOutilTournage(op, c);
    // Built last, once the insert and the holder are filled. The flag is raised only after the
    // call returns, so an exception leaves the caller's value alone.
    Tournage_OpenGL::Creer_Maillage_Outil_Tournage(c);
    maillage = true;
}

// Each value of 110 stands once, so the order of the rows does not matter. Values without a row,
// such as 15 or 21 to 24, end in the status message of Type_Outil.
const TypeEsprit TypesEsprit[] = {
    {1, 23, "FLATMILL", Techno::Fraise, nullptr},
    {2, 7, "TWISTCUTTER", Techno::Percage, nullptr},
    {3, 5, "CENTERCUTTER", Techno::Percage, centrage},
    {4, 9, "TAPCUTTER", Techno::Percage, taraud},
    {5, 10, "REAMERCUTTER", Techno::Percage, nullptr},
    {6, 11, "BORINGCUTTER", Techno::Percage, alesage},
    {7, 2, "ENDCUTTER", Techno::Fraise, rayonCoin},
    {8, 22, "FACEMILL", Techno::Fraise, surfacage},
    {9, 1, "SPHERECUTTER", Techno::Fraise, nullptr},
    {10, 26, "CONICBULLNOSECUTTER", Techno::Fraise, conique},
    {11, 8, "BURRCUTTER", Techno::Percage, fraiseForme},
    {12, 21, "COUNTERBORECUTTER", Techno::Fraise, lamage},
    {13, 29, "DOVETAILCUTTER", Techno::Fraise, queueAronde},
    {14, 19, "FREEFORMCUTTER", Techno::Fraise, nullptr},
    {16, 32, "ISOTURNING", Techno::Tournage, tournageIso},
    {17, 33, "GROOVING", Techno::Tournage, nullptr},
    {18, 34, "PARTING", Techno::Tournage, nullptr},
    {19, 35, "THREADING", Techno::Tournage, nullptr},
    {20, 4, "THREADCUTTER", Techno::Fraise, fraiseFiletage},
    {25, 14, "SIDECUTTER", Techno::Fraise, disque},
    {26, 14, "SIDECUTTER", Techno::Fraise, disqueRayons},
};

} // namespace

void Type_Outil(const Operation& op, Cutter& c, bool& maillage)
{
    const int valeur = op.entier(110);
    for (const TypeEsprit& t : TypesEsprit) {
        if (t.p110 != valeur)
            continue;
        // Done before the field function runs, which may re-type the cutter or quote its type in a
        // message.
        retyper(c, t.code, t.motCle);
        if (t.techno == Techno::Percage) {
            c.TypeTool = 1;
        } else if (t.techno == Techno::Tournage) {
            c.TypeTool = 2;
            c.EdgeType = 1;
        }
        if (t.champs)
            t.champs(op, c, maillage);
        return;
    }
    Message_Statut(QStringLiteral("Type Outil Esprit non traité :") + QString::number(valeur));
}

void Forme_Plaquette(const Operation& op, Cutter& c)
{
    // Parameters are applied in increasing order, so this runs after the tool type (110) has. It
    // sets the insert's letter only and never re-types the cutter, unlike the face mill's own
    // reading of 2535.
    c.EdgeType = 1;
    Insert& p = premierePlaquette(c);
    if (const char* l = lettreDe(FormesPlaquette, op.P(2535)))
        p.Type = QString::fromLatin1(l);
    else
        Message_Statut(QStringLiteral("Type de plaquette esprit inconnue") + op.texte(2535));
}

void Contour_Queue(const Operation& op, Cutter& c)
{
    const double forme = op.P(2520);
    if (forme != 1 && forme != 2)
        return;
    const double col = op.P(851) / 2;
    const double queue = op.P(2521) / 2;
    // Heights count from the top of the cutting length (853). With 851 = 10, 2521 = 16, 2522 = 40,
    // 853 = 20, 2524 = 45 and 105 = 100, the neck ends at 20, the cone at 20 + 3 = 23 and the
    // shank at 80.
    const double y3 = op.P(2522) - op.P(853);
    double y4 = y3;
    // Without a cone angle the neck meets the shank in a square step, and no division by a zero
    // tangent takes place.
    if (op.P(2524) > 0)
        y4 = y3 + (std::fabs(op.P(851) - op.P(2521)) / 2) / tanDeg(op.P(2524));
    const double y5 = op.P(105) - op.P(853);
    const double points[6][2] = {{0, 0}, {col, 0}, {col, y3}, {queue, y4}, {queue, y5}, {0, y5}};
    // The contour replaces an earlier one. It starts and ends on the axis, and NbProfil must be
    // set again from the list afterwards.
    c.Profil.clear();
    for (const auto& pt : points) {
        ProfilPoint p;
        p.X = Reel(pt[0]);
        p.Y = Reel(pt[1]);
        p.Kind = QStringLiteral("C");
        c.Profil.append(p);
    }
    c.NbProfil = c.Profil.count();
}

} // namespace LECTURE_Esprit

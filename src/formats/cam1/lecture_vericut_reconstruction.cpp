#include "formats/cam1/lecture_vericut_reconstruction.h"

#include "core/fonction_cercle.h"
#include "core/settings.h"
#include "core/vb.h"
#include "model/aa_module_conversion.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/assemblage.h"
#include "model/fonction_gestion_bibliotheque_cone.h"
#include "model/lecture_pluglist_v33.h"
#include "model/library.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace LECTURE_VERICUT {

namespace {

const QString DN = QStringLiteral("VericutDN");
const QString UP = QStringLiteral("VericutUP");

ToolListe& lib() { return Librairie(); }

int nbPoints(const Holder& h) { return std::min(h.NbProfil, h.Profil.count()); }
float X(const Holder& h, int i) { return h.Profil[i].X; }
float Y(const Holder& h, int i) { return h.Profil[i].Y; }

// The height of the upper coupling's cone: the last two profile segments.
float hauteurCone(const Holder& h)
{
    const int n = nbPoints(h);
    return n >= 3 ? std::abs(Y(h, n) - Y(h, n - 2)) : 0.f;
}

bool nul(const Point3D& p) { return p.X == 0 && p.Y == 0 && p.Z == 0; }

// Compared as views: their sizes tell most points apart without a call (an
// outline's points are looked at several times at each holder's end).
bool centre(const ProfilPoint& q)
{
    const QStringView k(q.Kind);
    return k == u"M" || k == u"NM";
}

// The lowest (or the highest) height of an outline's points, arc centres
// left out; 0 without.
float extremeProfil(const Holder& h, bool haut)
{
    float y = 0;
    bool premier = true;
    const int n = nbPoints(h);
    for (int i = 1; i <= n; ++i) {
        const ProfilPoint& q = h.Profil[i];
        if (centre(q))
            continue;
        y = premier ? q.Y : haut ? std::max(y, q.Y) : std::min(y, q.Y);
        premier = false;
    }
    return y;
}
float basProfil(const Holder& h) { return extremeProfil(h, false); }
float hautProfil(const Holder& h) { return extremeProfil(h, true); }

// The largest radius of an outline (arc centres are no points of it).
float rayonMax(const Holder& h) { return float(Rayon_Atteint(h.Profil, nbPoints(h))); }

// Where a part stands in the tool when nothing has placed it yet: its own
// Origin, else the tool's origin (a part without any stands where its
// outline's heights put it).
double basePiece(const Tool& t, const Holder& h) { return nul(h.Origin) ? t.CutterOrigin.Z : h.Origin.Z; }

void classer(Holder& h, const char* type)
{
    h.Type = QLatin1String(type);
    h.NumTyp = AA_Module_Conversion::Code_Type_Composant(h.Type);
}

void remonter(Holder& h, float dy)
{
    for (int i = 1; i <= nbPoints(h); ++i)
        h.Profil[i].Y += dy;
}

// The outlines that started below 0, each put on its lowest point before
// the stack is classed, with the height their first point had.
using Releves = std::map<const Holder*, float>;

// A profile starting below the origin by exactly its gauge length was
// raised to start at 0 (`seulementLongueur`; else by any depth), and takes
// that depth as its length. True when it was.
bool remonterSiSous(Holder& h, bool seulementLongueur, const Releves& releves)
{
    const auto r = releves.find(&h);
    if (r == releves.end())
        return false;
    const float d = std::abs(r->second);
    if (seulementLongueur && h.Length != d)
        return false;
    h.Length = d;
    return true;
}

void plugDuCone(Holder& h)
{
    const int n = nbPoints(h);
    const QString nom = LECTURE_PLUGLIST_V33::Plug_Valide_Composant(hauteurCone(h));
    if (nom.isEmpty())
        return;
    h.CpUp.Name = nom;
    h.CpUp.Type = QStringLiteral("FORM");
    h.CpUp.Diam = 2 * X(h, n - 2);
}




void echangerPositions(Tool& t, int a, int b)
{
    std::swap(t.HolderList[a], t.HolderList[b]);
    if (t.HolderNames.valid(a) && t.HolderNames.valid(b))
        std::swap(t.HolderNames[a], t.HolderNames[b]);
}

void deplacerPosition(Tool& t, int de, int vers)
{
    const int i = t.HolderList[de];
    t.HolderList.removeAt(de);
    t.HolderList.insert(vers, i);
    if (t.HolderNames.valid(de) && vers <= t.HolderNames.count()) {
        const QString n = t.HolderNames[de];
        t.HolderNames.removeAt(de);
        t.HolderNames.insert(vers, n);
    }
}

Holder& composant(const Tool& t, int position) { return lib().Holders[t.HolderList[position]]; }

Tool& outilCourant(const Etat_Vericut& e)
{
    if (!lib().Tools.valid(e.Assemblage))
        throw vb::RuntimeError(vb::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return lib().Tools[e.Assemblage];
}

// The parts of a Holder are written in the Holder's frame: each part's own
// Origin counts from the Origin of the Holder that holds it, whatever its
// sign (a Holder within the Holder added its own when it ended). A part
// without an Origin of its own stands at the Holder's. Gives each part's
// placement in the tool, by stack position (from 1): an Origin that cancels
// the Holder's (a pin drawn from the tool's origin inside a placed Holder)
// stands at 0, not where a part without Origin would.
std::vector<double> placerDansLeHolder(const Etat_Vericut& e, Tool& t)
{
    const Point3D o = e.OrigineHolder;
    std::vector<double> base(size_t(t.HolderList.count()) + 1, 0);
    for (int k = 1; k <= t.HolderList.count(); ++k) {
        Holder& h = composant(t, k);
        base[size_t(k)] = basePiece(t, h);
        if (nul(o) || nul(h.Origin))
            continue;
        h.Origin = Point3D{h.Origin.X + o.X, h.Origin.Y + o.Y, h.Origin.Z + o.Z};
        base[size_t(k)] = h.Origin.Z;
    }
    return base;
}

// Heights closer than this are one height: the files round their numbers
// to a hundredth or so (a neck drawn from 0.99 under a cutter of 40).
constexpr float tolerance = 0.02f;

// True when the outline of a part standing at `z` in the tool lies within
// radius `rayon` wherever it stands below height `fin`: drawn inside the
// cutter there, as the cutter's own neck or shank is drawn over the length
// it shares with the cutting part. A holder's nose around the cutter is
// wider than the cutter. The points weighed are those the file writes: the
// middle point this reader puts on an arc of half a turn or more (between
// its two centre marks) is not one, and an arc the file writes without a
// Direction (a neck's fillet) would otherwise bulge out of the cutter only
// as read.
bool dessineDansLaFraise(const Holder& p, double z, float fin, float rayon)
{
    const int n = nbPoints(p);
    for (int i = 1; i <= n; ++i) {
        if (centre(p.Profil[i]) || (i > 1 && i < n && centre(p.Profil[i - 1]) && centre(p.Profil[i + 1])))
            continue;
        if (z + Y(p, i) < fin - tolerance && X(p, i) > rayon + tolerance)
            return false;
    }
    return true;
}

// The outline of a part standing at `z` from height `fin` of the tool up,
// its heights counted from `fin`: what the part adds above the cutting part
// it was drawn inside. It starts on the axis and at the radius the outline
// has at `fin` (an arc crossing that height is taken as its chord).
VBArray<ProfilPoint> profilAuDessus(const Holder& p, double z, float fin)
{
    VBArray<ProfilPoint> r;
    const int n = nbPoints(p);
    int premier = 0;
    int avant = 0;
    for (int i = 1; i <= n && premier == 0; ++i) {
        if (centre(p.Profil[i]))
            continue;
        if (z + Y(p, i) >= fin)
            premier = i;
        else
            avant = i;
    }
    if (premier == 0)
        return r;
    auto point = [&r](float x, float y) { r.append(ProfilPoint{x, y, QStringLiteral("C"), {}, {}}); };
    const float y1 = float(z + Y(p, premier)) - fin;
    float x0 = X(p, premier);
    if (avant > 0 && y1 > 0) {
        const float ya = float(z + Y(p, avant)) - fin;
        x0 = X(p, avant) + (X(p, premier) - X(p, avant)) * (0 - ya) / (y1 - ya);
    }
    point(0, 0);
    if (x0 > 0 && (y1 > 0 || X(p, premier) != x0))
        point(x0, 0);
    // An arc whose start fell below `fin` is left as its chord.
    int i = premier;
    if (i > 1 && centre(p.Profil[i - 1]) && avant > 0)
        ++i, point(X(p, premier), y1);
    else if (X(p, premier) == 0 && y1 == 0)
        ++i;
    for (; i <= n; ++i) {
        ProfilPoint q = p.Profil[i];
        q.Y = float(z + q.Y) - fin;
        r.append(q);
    }
    return r;
}

// A further piece of the cutter's body, its outline raised by `dy` (where
// it starts above the first piece): the outline goes on without coming back
// to the axis between the two.
void ajouterAuCorps(VBArray<ProfilPoint>& corps, const Holder& piece, float dy)
{
    const int n = corps.count();
    if (n > 0 && corps[n].X == 0 && !centre(corps[n]))
        corps.removeAt(n);
    for (int i = 1; i <= nbPoints(piece); ++i) {
        ProfilPoint q = piece.Profil[i];
        if (i == 1 && q.X == 0 && corps.count() > 0)
            continue;
        q.Y += dy;
        corps.append(q);
    }
}

// The stack put in order of parents: the component the cutter names first,
// then each component followed by its parent.
void ordonnerParParent(Tool& t)
{
    const int n = t.HolderList.count();
    const QString& parentFraise = lib().Cutters.valid(t.CutterIndex) ? lib().Cutters[t.CutterIndex].ParentID
                                                                     : QString();
    if (!parentFraise.isEmpty() && composant(t, 1).Ident != parentFraise) {
        for (int k = 2; k <= n; ++k) {
            if (composant(t, k).Ident == parentFraise) {
                echangerPositions(t, 1, k);
                break;
            }
        }
    }
    for (int j = 1; j < n; ++j) {
        const QString parent = composant(t, j).ParentID;
        if (parent.isEmpty())
            continue;
        for (int k = j + 1; k <= n; ++k) {
            if (composant(t, k).Ident == parent) {
                if (k > j + 1)
                    deplacerPosition(t, k, j + 1);
                break;
            }
        }
    }
}

} // namespace

// A coupling made here; one that already has a name is kept.
void Coupler(Coupling& c, const char* genre, float diametre, const QString& nom, bool avecMax)
{
    if (!c.Name.isEmpty())
        return;
    c.Type = QLatin1String(genre);
    c.Name = nom;
    c.Diam = diametre;
    if (avecMax)
        c.MaxDiam = diametre;
}

void Profil_Quatre_Points(VBArray<ProfilPoint>& p, float bas, float haut, float y0, float y1)
{
    p.clear();
    for (const auto& xy : {std::pair{0.f, y0}, std::pair{bas, y0}, std::pair{haut, y1}, std::pair{0.f, y1}}) {
        ProfilPoint q;
        q.X = xy.first;
        q.Y = xy.second;
        q.Kind = QStringLiteral("C");
        p.append(q);
    }
}

// Removes a component record; every index that named a later one follows it.
void Retirer_Composant(int index, int premierOutil)
{
    ToolListe& l = lib();
    l.Holders.removeAt(index);
    for (int k = std::max(1, premierOutil); k <= l.Tools.count(); ++k)
        for (int& i : l.Tools[k].HolderList)
            if (i > index)
                --i;
    for (int k = l.Comp_Ind.count(); k >= 1; --k) {
        if (l.Comp_Ind[k] == index)
            l.Comp_Ind.removeAt(k);
        else if (l.Comp_Ind[k] > index)
            --l.Comp_Ind[k];
    }
    l.syncCounts();
}

void Retirer_Position(Tool& t, int position)
{
    t.HolderList.removeAt(position);
    if (t.HolderNames.valid(position))
        t.HolderNames.removeAt(position);
    t.NbHolder = t.HolderList.count();
}

void Prendre_Fraise_Lue(Cutter& trouvee, const Cutter& lue)
{
    trouvee.TotalLen += lue.TotalLen;
    if (lue.NbProfil > 0)
        trouvee.CutEdgeLen = trouvee.Length;
    trouvee.Profil = lue.Profil;
    trouvee.NbProfil = trouvee.Profil.count();
    std::copy(lue.CutRef.begin() + 1, lue.CutRef.begin() + 9, trouvee.CutRef.begin() + 1);
}

void Couper_Arc(VBArray<ProfilPoint>& prof, const QString& direction, double rayon)
{
    const int n = prof.count();
    if (n < 3)
        return;
    const bool horaire = direction.compare(QLatin1String("CW"), Qt::CaseInsensitive) == 0;
    const Point3D S{prof[n - 2].X, prof[n - 2].Y, 0};
    const Point3D C{prof[n - 1].X, prof[n - 1].Y, 0};
    const Point3D E{prof[n].X, prof[n].Y, 0};
    const float x = prof[n].X;
    const float y = prof[n].Y;
    Point3D Q{};
    // A numeric direction is the calculator's own; the words are given as
    // the numbers of the same sense, the middle point of a clockwise arc
    // being the other end of the diameter.
    double balayage = 0;
    if (vb::IsNumeric(direction)) {
        balayage = Fonction_Cercle::Angle_Balayage_Arc(direction, S, E, C, rayon, Q);
    } else {
        balayage = Fonction_Cercle::Angle_Balayage_Arc(horaire ? QStringLiteral("-1") : QStringLiteral("1"), S, E, C,
                                                       rayon, Q);
        if (horaire && balayage != 360)
            Q = Point3D{2 * C.X - Q.X, 2 * C.Y - Q.Y, 0};
    }
    if (balayage >= 180) {
        prof[n] = ProfilPoint{float(Q.X), float(Q.Y), QStringLiteral("C"), {}, {}};
        prof.append(ProfilPoint{float(C.X), float(C.Y), QStringLiteral("M"), {}, prof[n - 1].ArcDir});
        prof.append(ProfilPoint{x, y, QStringLiteral("C"), {}, {}});
    }
}

double Etendue_Profil(const VBArray<ProfilPoint>& p, int n, double angle)
{
    // Along the axes the projection is the coordinate itself, exactly.
    auto net = [](double v) { return std::abs(v) < 1e-12 ? 0.0 : v; };
    const double ux = net(std::cos(angle)), uy = net(std::sin(angle));
    double r = -std::numeric_limits<double>::infinity();
    n = std::min(n, p.count());
    for (int i = 1; i <= n; ++i) {
        const ProfilPoint& q = p[i];
        if (!centre(q)) {
            r = std::max(r, q.X * ux + q.Y * uy);
            continue;
        }
        if (i == 1 || i == n || centre(p[i - 1]) || centre(p[i + 1]))
            continue;
        const ProfilPoint &a = p[i - 1], &e = p[i + 1];
        const double dx = double(a.X) - q.X, dy = double(a.Y) - q.Y;
        constexpr double pi = 3.14159265358979323846;
        auto tour = [](double x) { return std::fmod(std::fmod(x, 2 * pi) + 2 * pi, 2 * pi); };
        const double debut = std::atan2(dy, dx), fin = std::atan2(double(e.Y) - q.Y, double(e.X) - q.X);
        const bool horaire = q.ArcDir.compare(QLatin1String("CW"), Qt::CaseInsensitive) == 0;
        const double balayage = horaire ? tour(debut - fin) : tour(fin - debut);
        const double versA = horaire ? tour(debut - angle) : tour(angle - debut);
        if (balayage < pi && versA <= balayage)
            r = std::max(r, q.X * ux + q.Y * uy + std::hypot(dx, dy));
    }
    return r;
}

double Rayon_Atteint(const VBArray<ProfilPoint>& p, int n) { return std::max(0.0, Etendue_Profil(p, n, 0)); }

bool Arc_Court_Horaire(const ProfilPoint& debut, const ProfilPoint& centre, const ProfilPoint& fin)
{
    const double ax = double(debut.X) - centre.X, ay = double(debut.Y) - centre.Y;
    const double bx = double(fin.X) - centre.X, by = double(fin.Y) - centre.Y;
    if (std::hypot(ax, ay) < 1e-9 || std::hypot(bx, by) < 1e-9)
        return false;
    // The sign of the cross product: negative when the end lies clockwise
    // of the start, within half a turn.
    const double vectoriel = ax * by - ay * bx;
    return vectoriel < -1e-9 * std::hypot(ax, ay) * std::hypot(bx, by);
}

void Fin_SOR_Holder(Etat_Vericut&)
{
    Holder& h = lib().Holders.last();
    const int n = nbPoints(h);
    // The outline's height: from its lowest point to its highest, whatever
    // point it starts with (a chuck's outline may start in its bore).
    if (h.TotalLen == 0 && n > 0) {
        float haut = Y(h, 1);
        for (int i = 1; i <= n; ++i)
            if (!centre(h.Profil[i]))
                haut = std::max(haut, Y(h, i));
        h.TotalLen = haut - std::min(basProfil(h), Y(h, 1));
    }
    if (n > 4) {
        plugDuCone(h);
        if (h.Length == 0)
            h.Length = h.TotalLen - hauteurCone(h);
        Fonction_Gestion_Bibliotheque::Marque_Points_Cone(h);
    }
}

void Fin_Sweep_Holder(Etat_Vericut&)
{
    Holder& h = lib().Holders.last();
    const int n = nbPoints(h);
    if (h.Length == 0 && n > 0)
        h.Length = std::abs(Y(h, n));
    if (n > 4)
        plugDuCone(h);
}

void Fin_Cylindre_Cone(Etat_Vericut& e, bool cone)
{
    ToolListe& l = lib();
    Tool& t = outilCourant(e);
    const int index = l.Holders.count();
    const float r = cone ? e.RayonBas : e.Rayon;
    const float rh = cone ? e.RayonHaut : e.Rayon;
    const float h = e.Hauteur;
    // The cutter has one shank: once a part became it, a part that follows
    // in the same Holder is alone in the stack only because the shank left
    // it, and is a holder of its own.
    const bool tigeLue = e.CylindreFusionne || e.ConeFusionne;
    if (!tigeLue && t.NbHolder == 1 && t.HolderList[1] == index && l.Cutters.valid(t.CutterIndex)) {
        // The only part of the holder: the cutter's shank.
        Cutter& f = l.Cutters[t.CutterIndex];
        const float base = f.TotalLen != 0 ? f.TotalLen : f.Length;
        f.TotalLen = base + h;
        f.ShankDiam = 2 * rh;
        const int m = std::min(f.NbProfil, f.Profil.count());
        if (m > 0) {
            f.Profil.resize(m);
            f.Profil[m].X = r;
            for (const float x : {rh, 0.f}) {
                ProfilPoint q;
                q.X = x;
                q.Y = base + h;
                q.Kind = QStringLiteral("C");
                f.Profil.append(q);
            }
        } else {
            Profil_Quatre_Points(f.Profil, r, rh, 0, h);
        }
        f.NbProfil = f.Profil.count();
        Retirer_Position(t, 1);
        Retirer_Composant(index, e.Assemblage);
        (cone ? e.ConeFusionne : e.CylindreFusionne) = true;
        return;
    }
    Holder& p = l.Holders[index];
    Profil_Quatre_Points(p.Profil, r, rh, 0, h);
    p.NbProfil = p.Profil.count();
    p.Length = h;
}

namespace {
void Classer_Pile(Etat_Vericut& e, Tool& t, bool fraise, const Releves& releves);

// A further piece the Holder's end put on the cutter's body, as it was
// read, with the cutter as it was before: the gauge point follows the
// Holder in the file, so whether the piece stands from the gauge point up
// (the spindle side, never the cutter's) is known only once the tool is
// read.
struct Piece_Du_Corps {
    Holder piece;
    double bas = 0; // the height of its lowest point in the tool
    int indexFraise = 0, indexLue = 0;
    Cutter fraise, lue;
};
struct Corps_Du_Outil {
    int assemblage = 0;
    std::vector<Piece_Du_Corps> pieces;
};
Corps_Du_Outil& corpsDifferes()
{
    static Corps_Du_Outil c;
    return c;
}
}

namespace {
// A tool of the turning technology whose inserts stand off the spindle axis,
// turned about that axis, is a boring head: the spindle turns it and its
// inserts cut a bore of twice their radius (the insert's Origin is the
// centre of its corner radius). It enters as a boring cutter of that
// diameter, not as a lathe tool without one. It turns about the axis when
// a part of its holder does (a SOR, a cylinder, a cone), or when the NC
// program drives it by a point on that axis, not by its insert's nose as it
// drives a lathe tool (a one-piece head drawn as one swept body).
void Tete_A_Aleser(const Etat_Vericut& e, Cutter& f, Tool& t)
{
    const bool tourne = e.PieceDeRevolution || (e.PilotesSurAxe > 0 && e.PilotesHorsAxe == 0);
    if (f.TypeTool != 2 || f.Type != QLatin1String("ISOTURNING") || f.NbInsert <= 0 || !tourne)
        return;
    float rayon = 0;
    for (int i = 1; i <= std::min(f.NbInsert, f.Insert.count()); ++i) {
        const Insert& p = f.Insert[i];
        if (!(std::abs(p.Origin.X) > p.CornerRadius))
            return;
        rayon = std::max(rayon, float(std::abs(p.Origin.X)) + p.CornerRadius);
    }
    f.Type = QStringLiteral("BORINGCUTTER");
    f.NumType = AA_Module_Conversion::Code_Type_Outil(f.Type);
    f.TypeTool = AA_Module_Conversion::Calcul_TypeTool(f.NumType);
    f.Diameter = 2 * rayon;
    t.NumType = f.NumType;
}

// Parts drawn wholly inside the cutting part (a core drill's ejector pin in
// its tube): within its radius and ending below its end, they are the
// cutter's own and hold nothing; they leave the stack. (A part reaching the
// cutter's end may still be its shank, whose body the cutter takes.) `bas` and `base` (by stack position)
// follow.
void Retirer_Pieces_Dans_La_Fraise(const Etat_Vericut& e, Tool& t, std::vector<double>& bas, std::vector<double>& base)
{
    ToolListe& l = lib();
    const Cutter& f = l.Cutters[t.CutterIndex];
    const float rayonFraise = f.Diameter / 2;
    if (!(rayonFraise > 0) || !(f.Length > 0))
        return;
    for (int k = t.HolderList.count(); k >= 1; --k) {
        const Holder& q = composant(t, k);
        if (!t.HolderNames.get(k).isEmpty() || nbPoints(q) < 2 || size_t(k) >= bas.size())
            continue;
        const bool dedans = bas[size_t(k)] >= -tolerance &&
                            float(base[size_t(k)] + hautProfil(q)) < f.Length - tolerance &&
                            rayonMax(q) <= rayonFraise + tolerance;
        if (!dedans)
            continue;
        const int index = t.HolderList[k];
        Retirer_Position(t, k);
        bas.erase(bas.begin() + k);
        base.erase(base.begin() + k);
        Retirer_Composant(index, e.Assemblage);
    }
}
} // namespace

namespace {
// The couplings a stack's outlines gave go with the classes they were
// given for: the stack changed, it is classed again. The assembly's length
// is the gauge point read since.
void Classer_A_Nouveau(Etat_Vericut& e, Tool& t)
{
    for (int k = 1; k <= t.HolderList.count(); ++k) {
        Holder& h = composant(t, k);
        for (Coupling* c : {&h.CpDn, &h.CpUp})
            if (c->Name == DN || c->Name == UP)
                *c = Coupling();
    }
    const float longueur = t.Length;
    Classer_Pile(e, t, true, Releves());
    t.Length = longueur;
}

// Nothing standing from the gauge point up is the cutter's: a piece put on
// its body before the gauge point was read goes back to the stack, with
// every piece put on after it, and the cutter is as it was before them.
void Corps_Sous_La_Jauge(Etat_Vericut& e, Tool& t)
{
    ToolListe& l = lib();
    Corps_Du_Outil& c = corpsDifferes();
    if (c.assemblage != e.Assemblage || c.pieces.empty() || !(t.GagePoint.Z > 0) || !l.Cutters.valid(t.CutterIndex))
        return;
    const double jauge = t.GagePoint.Z;
    size_t premier = 0;
    while (premier < c.pieces.size() && c.pieces[premier].bas < jauge - tolerance)
        ++premier;
    if (premier == c.pieces.size())
        return;
    const Piece_Du_Corps& d = c.pieces[premier];
    if (l.Cutters.valid(d.indexLue))
        l.Cutters[d.indexLue] = d.lue;
    if (l.Cutters.valid(d.indexFraise))
        l.Cutters[d.indexFraise] = d.fraise;
    int position = 1;
    for (size_t k = premier; k < c.pieces.size(); ++k) {
        Holder h = c.pieces[k].piece;
        remonter(h, -basProfil(h));
        h.Origin.Z = c.pieces[k].bas;
        const int index = l.addHolder(std::move(h));
        t.HolderList.insert(position, index);
        if (t.HolderNames.count() >= position - 1)
            t.HolderNames.insert(position, QString());
        ++position;
    }
    t.NbHolder = t.HolderList.count();
    Classer_A_Nouveau(e, t);
}
} // namespace

namespace {
// A screw-in head: its body drawn from the cutting part's end up to the
// gauge point, where the head's face meets the shank it screws into, and
// every other part standing from there up. The body below the gauge point
// is the head's own, however many points its outline has (an outline of
// many points is otherwise taken for a holder's): the head stands out of
// the shank by its whole height. The gauge point follows the Holder in the
// file, so this is seen once the tool is read; the rest of the stack is
// classed again without the head's body.
void Tete_Vissee(Etat_Vericut& e, Tool& t)
{
    ToolListe& l = lib();
    const int n = t.HolderList.count();
    if (n < 2 || !l.Cutters.valid(t.CutterIndex) || !(t.GagePoint.Z > 0))
        return;
    Cutter& f = l.Cutters[t.CutterIndex];
    const Holder& q = composant(t, 1);
    // Each part's Origin.Z is now where its lowest point stands, its
    // outline starting at 0.
    const double jauge = t.GagePoint.Z;
    if (f.NbProfil > 0 || q.AssemblyOnly != 1 || !t.HolderNames.get(1).isEmpty() || nbPoints(q) < 2 ||
        std::abs(q.Origin.Z - f.Length) > tolerance || std::abs(q.Origin.Z + hautProfil(q) - jauge) > tolerance)
        return;
    for (int k = 2; k <= n; ++k)
        if (composant(t, k).Origin.Z < jauge - tolerance)
            return;
    const int index = t.HolderList[1];
    float yMax = 0, xMax = 0;
    for (int i = 1; i <= nbPoints(q); ++i) {
        yMax = std::max(yMax, Y(q, i));
        xMax = std::max(xMax, X(q, i));
    }
    f.ColorShank = q.Color;
    f.TotalLen = f.Length + yMax;
    f.Length = f.TotalLen;
    if (xMax > 0)
        f.ShankDiam = 2 * xMax;
    f.Profil = q.Profil;
    f.NbProfil = f.Profil.count();
    Retirer_Position(t, 1);
    Retirer_Composant(index, e.Assemblage);
    Classer_A_Nouveau(e, t);
}
} // namespace

void Fin_Outil(Etat_Vericut& e)
{
    ToolListe& l = lib();
    if (!l.Tools.valid(e.Assemblage))
        return;
    Tool& t = l.Tools[e.Assemblage];
    Corps_Sous_La_Jauge(e, t);
    corpsDifferes() = Corps_Du_Outil();
    // The DrivenPoints follow the Holder: a head that only they show to
    // turn is taken for one once they are read.
    if (!e.PieceDeRevolution && l.Cutters.valid(t.CutterIndex))
        Tete_A_Aleser(e, l.Cutters[t.CutterIndex], t);
    Tete_Vissee(e, t);
}

void Fin_Holder(Etat_Vericut& e)
{
    ToolListe& l = lib();
    Tool& t = outilCourant(e);
    const bool fraise = l.Cutters.valid(t.CutterIndex);
    corpsDifferes() = Corps_Du_Outil{e.Assemblage, {}};

    if (fraise)
        Tete_A_Aleser(e, l.Cutters[t.CutterIndex], t);

    // Each part stands at its placement plus its outline's heights, whatever
    // their sign: its lowest point in the tool is where it meets what it
    // holds. The file may list the parts in any order: they are stacked
    // from the cutter up (the order of parents, when the setting asks for
    // it, comes below).
    std::vector<double> base = placerDansLeHolder(e, t);
    std::vector<double> bas(base.size(), 0);
    for (int k = 1; k <= t.HolderList.count(); ++k)
        bas[size_t(k)] = base[size_t(k)] + basProfil(composant(t, k));
    if (!settings().VericutGestionParentID && t.HolderList.count() >= 2) {
        std::vector<int> ordre(size_t(t.HolderList.count()));
        for (size_t k = 0; k < ordre.size(); ++k)
            ordre[k] = int(k) + 1;
        std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) { return bas[size_t(a)] < bas[size_t(b)]; });
        const VBArray<int> liste = t.HolderList;
        const VBArray<QString> noms = t.HolderNames;
        const std::vector<double> hauteurs = bas;
        const std::vector<double> places = base;
        for (size_t k = 0; k < ordre.size(); ++k) {
            const int de = ordre[k];
            t.HolderList[int(k) + 1] = liste[de];
            if (t.HolderNames.valid(int(k) + 1))
                t.HolderNames[int(k) + 1] = noms.get(de);
            bas[k + 1] = hauteurs[size_t(de)];
            base[k + 1] = places[size_t(de)];
        }
    }

    // A part drawn wholly inside the cutting part is the cutter's own. A
    // first part that starts where the cutter ends is the cutter's shank:
    // placed there by its origin (its own or the Holder's; its outline may
    // reach down into the cutting part), or, placed by nothing, by the
    // heights of its outline. So is a first part drawn from inside the
    // cutting part (no wider than the cutter there, whatever point its
    // outline starts from) up past its end: the cutter's own neck, shank
    // or body, of which only what stands above the cutting part is kept,
    // whatever coupling its top was taken for (a coupling is only guessed
    // from the height of a cone, and a one-piece cutter's shank has one);
    // above the cutting part it may widen (a Morse-taper mill's body under
    // its taper, a shell mill's body). A part that then starts where that
    // shank ends is the shank's next piece (a neck and its shank drawn
    // apart): the cutter's body grows by each. Nothing standing from the
    // gauge point up is the cutter's.
    if (t.NbHolder > 0 && fraise)
        Retirer_Pieces_Dans_La_Fraise(e, t, bas, base);
    const double jauge = t.GagePoint.Z > 0 ? t.GagePoint.Z : std::numeric_limits<double>::infinity();
    if (t.NbHolder > 0 && fraise) {
        const bool fusion = e.CylindreFusionne || e.ConeFusionne;
        double debutCorps = 0;
        float rayonCorps = 0;
        for (bool premiere = true; t.HolderList.count() > 0; premiere = false) {
            Cutter& f = l.Cutters[t.CutterIndex];
            const Holder& q = composant(t, 1);
            const bool place = !nul(q.Origin) || !nul(t.CutterOrigin);
            const float z = float(base[1]);
            // Where the cutter ends: the end of its cutting part when it
            // stands out less than that (its stack over the flutes).
            const float bout = std::max(f.Length, e.FinCoupante);
            const bool parHauteurs = !place && float(bas[1]) == bout;
            const float rayonFraise = f.Diameter / 2;
            // A part placed at the cutter's end whose outline reaches down
            // into it (a neck drawn from inside the cutting part, a shade
            // wider than it) is the cutter's shank all the same.
            const bool auBout = !fusion && z == bout && float(bas[1]) < bout;
            // (A part standing over the flutes from the stick-out up is a
            // holder: only what the cutter's own stick-out holds is looked
            // for inside the cutting part.)
            const bool dedans = premiere && !fusion && t.HolderNames.get(1).isEmpty() && rayonFraise > 0 &&
                                nbPoints(q) > 1 &&
                                float(bas[1]) < f.Length - tolerance &&
                                float(z + hautProfil(q)) > f.Length + tolerance &&
                                dessineDansLaFraise(q, z, f.Length, rayonFraise);
            // A further piece goes on the body, never a holder that meets
            // its end: no wider than half as much again as the body.
            const bool suite = premiere || rayonMax(q) <= 1.5f * rayonCorps;
            // An outline of many points is a holder's, unless the part is
            // named as a shank is (a body drawn in steps, as this program's
            // export names it).
            const bool queueNommee = premiere && q.Ident.compare(QLatin1String("Shank"), Qt::CaseInsensitive) == 0;
            if (bas[1] >= jauge - tolerance ||
                (!dedans && (!(z == bout || parHauteurs) || !suite || fusion ||
                             !t.HolderNames.get(1).isEmpty() || (nbPoints(q) >= 7 && !queueNommee)))) {
                if (premiere && z != f.Length && fusion) {
                    f.Length = z;
                    t.LengthOutPut = z;
                }
                break;
            }
            const int index = t.HolderList[1];
            if (!premiere) {
                Piece_Du_Corps d;
                d.piece = l.Holders[index];
                d.bas = bas[1];
                d.indexFraise = t.CutterIndex;
                d.indexLue = l.Cutters.count();
                d.fraise = l.Cutters[t.CutterIndex];
                d.lue = l.Cutters.last();
                corpsDifferes().pieces.push_back(std::move(d));
            }
            // Taken out whole: the part leaves the library below.
            Holder p = std::move(l.Holders[index]);
            // The body's heights start where the cutting part ends.
            const bool dessous = dedans || auBout;
            const double debut = dessous ? double(bout) : parHauteurs ? bas[1] : double(z);
            if (dessous) {
                p.Profil = profilAuDessus(p, z, bout);
                p.NbProfil = p.Profil.count();
            } else if (parHauteurs) {
                remonter(p, -basProfil(p));
            }
            if (premiere)
                debutCorps = debut;
            rayonCorps = std::max(rayonCorps, rayonMax(p));
            Cutter& lue = l.Cutters.last();
            const double o = std::sqrt(p.Origin.X * p.Origin.X + p.Origin.Y * p.Origin.Y + p.Origin.Z * p.Origin.Z);
            if (lue.CutEdgeLen == 0 && dessous)
                lue.CutEdgeLen = bout;
            else if (lue.CutEdgeLen == 0 && o > 0.5)
                lue.CutEdgeLen = float(std::abs(p.Origin.Z));
            float yMax = 0, xMax = 0;
            for (int i = 1; i <= nbPoints(p); ++i) {
                yMax = std::max(yMax, Y(p, i));
                xMax = std::max(xMax, X(p, i));
            }
            lue.ColorShank = p.Color;
            lue.TotalLen = std::max(lue.Length, e.FinCoupante) + yMax;
            lue.Length = lue.TotalLen;
            if (xMax > 0)
                lue.ShankDiam = 2 * xMax;
            Cutter& g = l.Cutters[t.CutterIndex];
            if (premiere) {
                g.Profil = p.Profil;
            } else {
                ajouterAuCorps(g.Profil, p, float(debut - debutCorps));
            }
            g.NbProfil = g.Profil.count();
            Retirer_Position(t, 1);
            bas.erase(bas.begin() + 1);
            base.erase(base.begin() + 1);
            Retirer_Composant(index, e.Assemblage);
        }
    }
    // An outline that hangs below its origin (a part of a stack, or one of
    // more than three points) or that stands wholly above it (placed by its
    // heights) starts at its lowest point: its heights above what it holds.
    // Once the stack is classed, each part keeps as its origin the height
    // its outline's 0 stands at in the tool: its lowest point (a 7:24
    // holder drawn from its flange face, its nose below it, stands from
    // its nose).
    std::map<int, double> hauteurs;
    Releves releves;
    const int n = t.HolderList.count();
    for (int k = 1; k <= n && size_t(k) < bas.size(); ++k) {
        Holder& h = composant(t, k);
        const float d = basProfil(h);
        const bool sous = nbPoints(h) > 0 && Y(h, 1) < 0 && (n >= 2 || nbPoints(h) > 3);
        if (sous)
            releves[&h] = Y(h, 1);
        if (sous || d > 0) {
            remonter(h, -d);
            // A holder standing alone (no cutter, one part) keeps its
            // placement: it becomes a library component whose gauge length
            // that placement gives.
            const bool seul = sous && !fraise && n == 1;
            hauteurs[t.HolderList[k]] = seul ? base[size_t(k)] : bas[size_t(k)];
        } else {
            hauteurs[t.HolderList[k]] = base[size_t(k)];
        }
    }
    Classer_Pile(e, t, fraise, releves);
    for (const auto& [index, hauteur] : hauteurs)
        l.Holders[index].Origin.Z = hauteur;
}

namespace {

// The classes, couplings and lengths of a stack as its parts' outlines and
// origins give them.
void Classer_Pile(Etat_Vericut& e, Tool& t, bool fraise, const Releves& releves)
{
    ToolListe& l = lib();
    e.CylindreFusionne = e.ConeFusionne = false;
    if (!nul(t.CutterOrigin)) {
        if (t.LengthOutPut == 0)
            t.LengthOutPut = float(t.CutterOrigin.Z);
        if (fraise && l.Cutters[t.CutterIndex].Length == 0)
            l.Cutters[t.CutterIndex].Length = t.LengthOutPut;
    }

    const int n = t.HolderList.count();
    t.NbHolder = n;
    if (n == 1) {
        Holder& h = composant(t, 1);
        classer(h, "BASICHOLDER");
        const int m = nbPoints(h);
        if (m > 3) {
            Coupler(h.CpDn, "COMBI", 2 * X(h, 2), DN, true);
            if (m > 4)
                Coupler(h.CpUp, "FORM", 2 * X(h, m - 2), UP);
            if (!remonterSiSous(h, true, releves) && h.Length == 0)
                h.Length = std::abs(Y(h, m));
            Fonction_Gestion_Bibliotheque::Marque_Points_Cone(h);
        }
        return;
    }
    if (n < 2)
        return;

    if (settings().VericutGestionParentID)
        ordonnerParParent(t);

    // Gauge length from the profile, or from the next part's origin when
    // the upper coupling comes from the profile itself.
    auto longueurProfil = [](const Holder& h, float profil, const Holder* suivant) {
        if (h.CpUp.Name != UP)
            return profil - hauteurCone(h);
        return suivant ? float(std::abs(suivant->Origin.Z - h.Origin.Z)) : profil;
    };

    {
        Holder& h = composant(t, 1);
        classer(h, "TOOLHOLDER");
        const int m = nbPoints(h);
        if (m > 0) {
            if (m > 2)
                Coupler(h.CpDn, "CLAMP", 2 * X(h, 2), DN, true);
            if (m > 4)
                Coupler(h.CpUp, "FORM", 2 * X(h, m - 1), UP);
            if (!remonterSiSous(h, true, releves) && !nul(h.Origin))
                h.Length = longueurProfil(h, std::abs(Y(h, m) - Y(h, 1)), &composant(t, 2));
            if (h.Length == 0)
                h.Length = float(composant(t, 2).Origin.Z - t.LengthOutPut);
        }
    }
    auto formes = [](Holder& h, int m) {
        if (m > 2)
            Coupler(h.CpDn, "FORM", 2 * X(h, 2), DN);
        if (m > 4)
            Coupler(h.CpUp, "FORM", 2 * X(h, m - 1), UP);
    };
    for (int j = 2; j < n; ++j) {
        Holder& h = composant(t, j);
        classer(h, "INTERHOLDER");
        const int m = nbPoints(h);
        if (m > 0) {
            formes(h, m);
            if (!remonterSiSous(h, false, releves) && !nul(h.Origin))
                h.Length = longueurProfil(h, std::abs(Y(h, m)), &composant(t, j + 1));
        }
    }
    Holder& h = composant(t, n);
    if (h.Type.isEmpty())
        classer(h, "BASICHOLDER");
    const int m = nbPoints(h);
    if (m > 0) {
        formes(h, m);
        if (!remonterSiSous(h, false, releves) && !nul(h.Origin) && h.Length == 0)
            h.Length = longueurProfil(h, std::abs(Y(h, m)), nullptr);
        if (!nul(h.Origin)) {
            t.LengthToolHolder = float(h.Origin.Z);
            t.Length = t.LengthToolHolder + t.LengthOutPut;
            Holder& avant = composant(t, n - 1);
            if (avant.Length == 0) {
                const float d = float(h.Origin.Z) - h.Length;
                avant.Length = d > 0 ? d : float(h.Origin.Z);
            }
        }
        Fonction_Gestion_Bibliotheque::Marque_Points_Cone(h);
    }
}

bool Longueurs_Par_Hauteurs(Tool& t)
{
    ToolListe& l = lib();
    const int n = t.HolderList.count();
    if (n == 0 || !l.Cutters.valid(t.CutterIndex))
        return false;
    // Each part's origin is the height its lowest point stands at in the
    // tool: the stack starts where the first part meets the cutter, and each
    // part reaches up to where the next one starts.
    std::vector<double> z(size_t(n) + 1, 0);
    for (int k = 1; k <= n; ++k) {
        z[size_t(k)] = composant(t, k).Origin.Z;
        if (k > 1 && z[size_t(k)] < z[size_t(k) - 1])
            return false;
    }
    const double sortie = z[1];
    if (!(sortie > 0))
        return false;
    const double jauge = t.GagePoint.Z;
    // The file's gauge point is the assembly's gauge length: what is drawn
    // above it is the holder's spindle side (a 7:24 or Morse taper, the
    // thread of a screw-in head, a shank drawn above the head's face), so
    // no part reaches further than it.
    const bool parJauge = jauge >= sortie;
    for (int k = 1; k <= n; ++k) {
        Holder& h = composant(t, k);
        if (h.TotalLen == 0 && nbPoints(h) > 2)
            h.TotalLen = Y(h, nbPoints(h)) - Y(h, 1);
        // A library component keeps its own length: other assemblies hold it.
        if (h.AssemblyOnly == 0)
            continue;
        float longueur = h.Length;
        if (k < n)
            longueur = float((parJauge ? std::min(z[size_t(k) + 1], jauge) : z[size_t(k) + 1]) - z[size_t(k)]);
        else if (parJauge)
            // The last one up to the gauge point: the spindle's reference.
            longueur = float(jauge - z[size_t(k)]);
        longueur = std::max(longueur, 0.f);
        if (longueur != h.Length) {
            h.Length = longueur;
            if (nbPoints(h) > 3)
                Fonction_Gestion_Bibliotheque::Marque_Points_Cone(h);
        }
    }
    const Holder& dernier = composant(t, n);
    t.Length = parJauge ? float(jauge) : float(z[size_t(n)] + std::max(dernier.Length, 0.f));
    t.LengthOutPut = float(sortie);
    t.LengthToolHolder = float(double(t.Length) - sortie);
    Cutter& f = l.Cutters[t.CutterIndex];
    f.Length = t.LengthOutPut;
    f.SettingLen = t.LengthOutPut;
    return true;
}

} // namespace

void Passes_Apres_Lecture(Etat_Vericut& e)
{
    ToolListe& l = lib();
    const int debut = e.Avant.Tools;

    // Tools that hold a cutter alone or one component alone become library
    // elements of their own. They are taken out together at the end: one at
    // a time would move the whole array for each.
    std::vector<std::pair<int, int>> retires;
    std::vector<int> indexRetires;
    for (int i = debut + 1; i <= l.Tools.count(); ++i) {
        Tool& t = l.Tools[i];
        const bool fraise = l.Cutters.valid(t.CutterIndex);
        const int n = t.HolderList.count();
        if (fraise && n > 0) {
            if (t.SettingLen == 0)
                t.SettingLen = t.Length;
            continue;
        }
        if (!fraise && n >= 2)
            continue;
        int devenue = 0;
        if (fraise) {
            devenue = t.CutterIndex;
            Cutter& f = l.Cutters[devenue];
            if (t.Length > 0)
                f.SettingLen = f.Length = t.Length;
            f.AssemblyOnly = 0;
            f.Ident = t.Ident;
            f.Remark = t.Remark;
            f.IDN = t.IDN;
            l.Tool_Ind.append(devenue);
        } else if (n == 1) {
            Holder& h = composant(t, 1);
            h.AssemblyOnly = 0;
            // A tool of one component stands it at its gauge length (as
            // this program writes it): a length within its outline is
            // taken over the one guessed from the outline's top, which is
            // the coupling's cone only for some holders.
            const double jauge = h.Origin.Z;
            if (h.Origin.X == 0 && h.Origin.Y == 0 && jauge > 0.5 && nbPoints(h) > 1 &&
                jauge <= double(h.TotalLen) + 0.001 && float(jauge) != h.Length) {
                h.Length = float(jauge);
                Fonction_Gestion_Bibliotheque::Marque_Points_Cone(h);
            }
            if (!t.Ident.isEmpty())
                h.Ident = t.Ident;
            h.IDN = t.IDN;
            l.Comp_Ind.append(t.HolderList[1]);
        }
        l.syncCounts();
        retires.emplace_back(i, devenue);
        indexRetires.push_back(i);
    }
    if (!retires.empty()) {
        Assemblage::Supprime_Assemblages(indexRetires);
        e.Assemblages_Supprimes(retires);
    }

    for (int i = debut + 1; i <= l.Tools.count(); ++i) {
        Tool& t = l.Tools[i];
        // A cutter named by reference: a library element, the one read
        // giving its body and its total length.
        if (!t.Cutter_Ref.isEmpty()) {
            const int k = AA_Module_Conversion::Index_Outil_Ref_Par_IDN(t.Cutter_Ref);
            if (k > 0) {
                Prendre_Fraise_Lue(l.Cutters[k], l.Cutters.get(t.CutterIndex));
                t.CutterIndex = k;
                t.Cutter_Ref.clear();
            }
        }
        // Components named by reference take the place of the part read.
        for (int j = 1; j <= t.HolderList.count(); ++j) {
            const QString nom = t.HolderNames.get(j);
            if (nom.isEmpty())
                continue;
            const int k = AA_Module_Conversion::Index_Composant_Ref_Par_IDN(nom);
            if (k > 0) {
                l.Holders[k].Origin.Z = composant(t, j).Origin.Z;
                t.HolderList[j] = k;
            }
        }
        const bool fraise = l.Cutters.valid(t.CutterIndex);
        const QString& queue = settings().NameVericutShank;
        if (fraise && !queue.isEmpty() && t.HolderList.count() > 0 && composant(t, 1).Ident == queue) {
            const Holder& h = composant(t, 1);
            Cutter& f = l.Cutters[t.CutterIndex];
            if (t.LengthToolHolder > 0)
                t.LengthToolHolder -= h.Length;
            f.Length += h.Length;
            f.Profil = h.Profil;
            f.NbProfil = f.Profil.count();
            if (h.Solid.NbVertex > 3)
                f.SolidShank = h.Solid;
            Retirer_Position(t, 1);
        }
        const int n = t.HolderList.count();
        if (fraise && Longueurs_Par_Hauteurs(t)) {
            t.NbHolder = n;
            if (t.SettingLen == 0)
                t.SettingLen = t.Length;
            continue;
        }
        const float longueurFraise = fraise ? l.Cutters[t.CutterIndex].Length : 0.f;
        if (t.Length == 0) {
            t.Length = longueurFraise;
            for (int j = 1; j <= n; ++j)
                t.Length += composant(t, j).Length;
        }
        if (t.LengthOutPut == 0 && n > 0) {
            for (int j = 1; j <= n; ++j) {
                Holder& h = composant(t, j);
                if (h.Length == 0) {
                    // The last component reaches from where it stands up
                    // to the gauge point: its origin is its place, not its
                    // length (a stack without outline, above a tap written
                    // without its shank).
                    if (j == n && h.Origin.Z > 0 && t.GagePoint.Z > h.Origin.Z && nbPoints(h) < 2)
                        h.Length = float(t.GagePoint.Z - h.Origin.Z);
                    else if (h.Origin.Z != 0)
                        h.Length = float(h.Origin.Z);
                    else if (t.GagePoint.Z > 0)
                        h.Length = float(t.GagePoint.Z - h.Origin.Z);
                }
                if (h.TotalLen == 0 && nbPoints(h) > 2)
                    h.TotalLen = Y(h, nbPoints(h)) - Y(h, 1);
                t.LengthToolHolder += h.Length;
            }
            t.LengthOutPut = t.Length - t.LengthToolHolder;
            if (fraise && t.LengthOutPut > l.Cutters[t.CutterIndex].Length)
                l.Cutters[t.CutterIndex].Length = t.LengthOutPut;
            if (n == 1 && composant(t, 1).Length != t.LengthToolHolder) {
                if (t.LengthToolHolder > 0.01f)
                    composant(t, 1).Length = t.LengthToolHolder;
                else
                    t.LengthToolHolder = composant(t, 1).Length;
            }
            if (t.LengthOutPut < 0) {
                t.LengthOutPut = float(std::abs(composant(t, 1).Origin.Z));
                t.LengthToolHolder = t.Length - t.LengthOutPut;
                if (n == 1)
                    composant(t, 1).Length = t.LengthToolHolder;
            }
            if (t.LengthOutPut > 0 && fraise) {
                Cutter& f = l.Cutters[t.CutterIndex];
                f.Length = t.LengthOutPut;
                f.SettingLen = t.LengthOutPut;
            }
        }
        t.NbHolder = t.HolderList.count();
    }
}

Reconstruction_Vericut Reconstruction_Complete()
{
    Reconstruction_Vericut r;
    r.Fin_SOR_Holder = Fin_SOR_Holder;
    r.Fin_Sweep_Holder = Fin_Sweep_Holder;
    r.Fin_Cylindre_Cone = Fin_Cylindre_Cone;
    r.Fin_Holder = Fin_Holder;
    r.Fin_Outil = Fin_Outil;
    r.Passes_Apres_Lecture = Passes_Apres_Lecture;
    return r;
}

} // namespace LECTURE_VERICUT

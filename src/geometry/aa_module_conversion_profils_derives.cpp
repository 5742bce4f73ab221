// Outlines that do not come from a cutter's type: body profiles and component
// contours from catalogue dimensions, the outline of a whole assembly, the
// contour of a component taken from its mesh, two measures of an outline, the
// equivalent corner radius, and the dimension checks.

#include "geometry/aa_module_conversion_profils.h"

#include "core/fonction_texte.h"
#include "core/ressource.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "model/library.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace AA_Module_Conversion {

namespace {

// Coordinates are computed in double by the callers and narrowed once, here, to the single
// precision that a profile stores.
ProfilPoint Point(double x, double y, const char* kind = "C")
{
    ProfilPoint p;
    p.X = static_cast<float>(x);
    p.Y = static_cast<float>(y);
    p.Kind = QString::fromLatin1(kind);
    return p;
}

void Remplace(VBArray<ProfilPoint>& profil, int& nb, const std::vector<ProfilPoint>& pts)
{
    // Contents and count are renewed together, since readers of a profile rely on the count kept
    // beside the array.
    profil.clear();
    for (const ProfilPoint& p : pts)
        profil.append(p);
    nb = static_cast<int>(pts.size());
}

// Appends after the points 1 .. nb that the outline holds.
void Ajoute(VBArray<ProfilPoint>& profil, int& nb, const ProfilPoint& p)
{
    // The count decides, not the array's size: entries beyond nb are dropped first, so that the
    // new point lands at index nb + 1.
    profil.resize(nb);
    profil.append(p);
    nb = profil.count();
}

} // namespace

// ---------------------------------------------------------------------------
// Body profiles and component contours.

int Creer_Profil_Corps(Cutter& c)
{
    const double a = c.ShankDiam / 2.0;
    // The body has its own origin at the top of the cutting part, so its height is what remains
    // above it: TotalLen 80 and CutEdgeLen 30 give 50.
    const double h = static_cast<double>(c.TotalLen) - c.CutEdgeLen;
    Remplace(c.Profil, c.NbProfil, {Point(0, 0), Point(a, 0), Point(a, h), Point(0, h)});
    return 1;
}

float Creer_Profil_Composant(Holder& h, float /*a1*/, float /*a2*/, float L1, float /*a4*/, float /*a5*/,
                             float D3, float /*a7*/, float D1, float L2, float D2)
{
    // Points are added behind whatever contour the component already holds, so a caller that wants
    // a fresh one has to empty it beforehand.
    Ajoute(h.Profil, h.NbProfil, Point(0, 0));
    Ajoute(h.Profil, h.NbProfil, Point(D1 / 2.0, 0));
    Ajoute(h.Profil, h.NbProfil, Point(D1 / 2.0, L1));
    if (D2 > 0 && D2 > D1)
        Ajoute(h.Profil, h.NbProfil, Point(D2 / 2.0, L2));
    if (D3 > 0) {
        // The collar starts at the height of the last point, which is L2 when the D2 point was
        // added and L1 otherwise. With D1 40, L1 20, D2 50, L2 30, D3 63 and TotalLen 100, it runs
        // from (31.5, 30) to (31.5, 100) and the result is 100. Without D3 the contour stays open
        // and the result is 30.
        const float y = h.Profil[h.NbProfil].Y;
        Ajoute(h.Profil, h.NbProfil, Point(D3 / 2.0, y));
        Ajoute(h.Profil, h.NbProfil, Point(D3 / 2.0, h.TotalLen));
        Ajoute(h.Profil, h.NbProfil, Point(0, h.TotalLen));
    }
    return h.Profil[h.NbProfil].Y;
}

float Creer_Profil_Corps_Tete(Cutter& c, float& hh, float ls, float lt, float db)
{
    if (hh < 0)
        hh = 0;
    const double a = db > 0 ? db / 2.0 : c.ShankDiam / 2.0;
    const double r = c.Diameter / 2.0;
    c.TaperedShank = 0;
    // With a head height the head is a cylinder followed by a cone down to the body radius at ls.
    // With none, one cone runs from the cutter radius at 0 to the body radius at lt, and ls counts
    // only in the returned value.
    if (hh > 0)
        Remplace(c.Profil, c.NbProfil,
                 {Point(0, 0), Point(r, 0), Point(r, hh), Point(a, ls), Point(a, lt), Point(0, lt)});
    else
        Remplace(c.Profil, c.NbProfil, {Point(0, 0), Point(r, 0), Point(a, lt), Point(0, lt)});
    // Body heights start at the top of the cutting part; adding CutEdgeLen turns ls into a height
    // above the tip, so 25 with a cutting length of 10 gives 35.
    return ls + c.CutEdgeLen;
}

float Creer_Profil_Corps_Col(Cutter& c, float hn, float ls, float lt, float dn)
{
    const double a = dn > 0 ? dn / 2.0 : c.Diameter / 2.0;
    const double s = c.ShankDiam / 2.0;
    c.TaperedShank = 1;
    // Without a neck height the cone toward the shank begins at the bottom of the body. Unlike the
    // head height in Creer_Profil_Corps_Tete, a negative hn is not corrected for the caller.
    if (hn > 0)
        Remplace(c.Profil, c.NbProfil,
                 {Point(0, 0), Point(a, 0), Point(a, hn), Point(s, ls), Point(s, lt), Point(0, lt)});
    else
        Remplace(c.Profil, c.NbProfil, {Point(0, 0), Point(a, 0), Point(s, ls), Point(s, lt), Point(0, lt)});
    return ls + c.CutEdgeLen;
}

// ---------------------------------------------------------------------------
// The outline of a whole assembly.

int Creer_Profil_Assemblage(const Tool& assembly, VBArray<ProfilPoint>& points)
{
    return Creer_Profil_Assemblage(assembly, Librairie().Holders, points);
}

int Creer_Profil_Assemblage(const Tool& assembly, const VBArray<Holder>& holders, VBArray<ProfilPoint>& points)
{
    // The output is emptied before any component is read, so it must not be the Profil of a holder
    // in the list.
    points.clear();
    if (assembly.NbHolder <= 0)
        return 0;
    std::vector<ProfilPoint> out;
    out.push_back(Point(0, 0));
    // Height of the current component's lower reference: the sum of the lengths below it. Lengths
    // 50 and 30 put the third component at 80.
    float offset = 0;
    for (int k = 1; k <= assembly.NbHolder; ++k) {
        const Holder& h = holders.get(assembly.HolderList.get(k));
        if (h.NbProfil > 0) {
            // Length marks where the next component takes over, and the contour is cut there. Type
            // 6 may come without a length, in which case its last point sets the limit.
            float limit = h.Length;
            if (limit == 0 && h.NumTyp == 6)
                limit = h.Profil.get(h.NbProfil).Y;
            // The first and last points are left out because the closing on the axis is redone
            // below; a contour of one or two points therefore contributes nothing itself.
            for (int i = 2; i <= h.NbProfil - 1; ++i) {
                ProfilPoint p = h.Profil.get(i);
                if (p.Mark == QLatin1String("c"))
                    continue;
                if (p.Y < 0)
                    continue;
                // The first point to reach the limit is pulled down to it and ends the component.
                // Its radius is kept, not interpolated: with limit 50 and offset 80, a point (20,
                // 65) becomes (20, 130).
                if (p.Y >= limit) {
                    p.Y = limit + offset;
                    out.push_back(p);
                    break;
                }
                p.Y = p.Y + offset;
                out.push_back(p);
            }
            // Returning to the axis closes the component, so the next one starts from there.
            // Nothing is added if the last point is already on the axis.
            if (std::fabs(out.back().X) > 0.00001f) {
                ProfilPoint axe = out.back();
                axe.X = 0;
                out.push_back(axe);
            }
        } else {
            // A component without a contour becomes a cone or cylinder between its two coupling
            // diameters, set on the last height written. It is not brought back to the axis.
            const float y = out.back().Y;
            out.push_back(Point(h.CpDn.Diam / 2.0, y));
            out.push_back(Point(h.CpUp.Diam / 2.0, static_cast<double>(y) + h.Length));
        }
        offset = offset + h.Length;
    }
    for (const ProfilPoint& p : out)
        points.append(p);
    return points.count();
}

// ---------------------------------------------------------------------------
// The contour of a component from its mesh.

namespace {

struct PointRH {
    double r = 0, h = 0;
};

bool Egaux(const PointRH& a, const PointRH& b)
{
    // Both sides were rounded to two decimals, so distinct values lie about 0.01 apart and this
    // tiny tolerance amounts to equality.
    return std::fabs(a.r - b.r) < 1e-15 && std::fabs(a.h - b.h) < 1e-15;
}

} // namespace

int Creer_Profil_Depuis_Maillage(Holder& h)
{
    const Solid& s = h.Solid;
    // The stored count may exceed the vertices actually present; the smaller number keeps the loop
    // inside the vector.
    const int nbVertex = std::min<int>(s.NbVertex, static_cast<int>(s.Vertex.size()));
    if (nbVertex < 3)
        return 0;

    // Each facet's vertices as (radius, height), without repeats inside a facet.
    std::vector<PointRH> pts;
    const int nbFacet = std::min(s.NbFacet, nbVertex / 3);
    for (int f = 0; f < nbFacet; ++f) {
        std::vector<PointRH> facet;
        for (int k = 0; k < 3; ++k) {
            const Point3D& v = s.Vertex[static_cast<size_t>(3 * f + k)];
            // The component is taken as revolved about Z, so a vertex is reduced to its distance
            // from that axis and its height: (3, 4, 10) becomes radius 5, height 10. Rounding
            // makes the vertices around one circle fall on the same pair.
            const float radius = std::sqrt(static_cast<float>(v.X * v.X + v.Y * v.Y));
            const PointRH p{Fonction::Arrondi_Decimales(radius, 2),
                            Fonction::Arrondi_Decimales(static_cast<float>(v.Z), 2)};
            if (std::none_of(facet.begin(), facet.end(), [&](const PointRH& q) { return Egaux(p, q); }))
                facet.push_back(p);
        }
        pts.insert(pts.end(), facet.begin(), facet.end());
    }
    if (pts.empty())
        return 0;

    // Duplicates must be neighbours for the next pass, which compares each point only with the
    // last one kept. The height order also puts the base first and makes the flatness test a
    // comparison of the two ends.
    std::stable_sort(pts.begin(), pts.end(), [](const PointRH& a, const PointRH& b) {
        if (std::fabs(a.h - b.h) >= 1e-15)
            return a.h < b.h;
        return a.r < b.r;
    });
    std::vector<PointRH> uniq;
    for (const PointRH& p : pts)
        if (uniq.empty() || !Egaux(uniq.back(), p))
            uniq.push_back(p);

    const double h0 = uniq.front().h;
    if (std::fabs(uniq.back().h - h0) < 1e-15)
        return 0; // a flat mesh has no outline

    // The chain starts with every point of the lowest height, in radius order.
    std::vector<PointRH> chain;
    // Index of the last point consumed. Since the list is sorted by height, everything up to it is
    // either in the chain or passed over for good.
    int last = -1;
    const int n = static_cast<int>(uniq.size());
    while (last + 1 < n && std::fabs(uniq[static_cast<size_t>(last + 1)].h - h0) < 1e-15) {
        ++last;
        chain.push_back(uniq[static_cast<size_t>(last)]);
    }
    // Then, search after search, the nearest of the remaining points to the
    // chain's end; points of the candidate's height met on the way are
    // chained in passing; points passed over are dropped.
    while (n - 1 - last >= 2) {
        // A copy, not a reference: the chain may grow during the search, and distances must still
        // be measured from the point where the search began.
        const PointRH end = chain.back();
        double best = 999999;
        int cand = -1;
        float candH = 0;
        for (int i = last + 1; i < n; ++i) {
            const PointRH& p = uniq[static_cast<size_t>(i)];
            const double d = std::hypot(p.r - end.r, p.h - end.h);
            if (d < best) {
                best = d;
                cand = i;
                candH = static_cast<float>(p.h);
            } else if (cand >= 0 && static_cast<float>(p.h) == candH) {
                chain.push_back(uniq[static_cast<size_t>(cand)]);
                cand = i;
            }
        }
        if (cand < 0)
            break;
        chain.push_back(uniq[static_cast<size_t>(cand)]);
        // The candidate lies beyond the former position, so each search moves forward and the loop
        // ends.
        last = cand;
    }

    std::vector<ProfilPoint> contour;
    // The contour starts on the axis, and the chain's heights are then shifted by the lowest one,
    // so the component's base sits at 0 wherever the mesh was placed.
    contour.push_back(Point(0, 0));
    for (const PointRH& p : chain)
        contour.push_back(Point(p.r, p.h - h0));
    Remplace(h.Profil, h.NbProfil, contour);
    return 0;
}

// ---------------------------------------------------------------------------
// Measures.

float Hauteur_Max_Profil(const VBArray<ProfilPoint>& points)
{
    float m = 0;
    // Arc centres count like any other point, so a centre lying higher than the outline would set
    // the result.
    for (const ProfilPoint& p : points)
        m = std::max(m, p.Y);
    return m;
}

float Rayon_Max_Profil(const VBArray<ProfilPoint>& points)
{
    float m = 0;
    for (const ProfilPoint& p : points)
        m = std::max(m, p.X);
    return m;
}

std::optional<double> Calcul_Rayon_Coin_Equivalent(const Cutter& c)
{
    const double R = c.CornerRad, r2 = c.APT_R2;
    const double cc = c.Diameter / 2.0 - c.PointDiam / 2.0;
    const double under = (R - r2) * (R - r2) - (cc - r2) * (cc - r2);
    if (R * R < cc * cc || under < 0)
        return std::nullopt;
    // With CornerRad 10, APT_R2 1, Diameter 10 and PointDiam 0, c is 5 and the result is 10 -
    // sqrt(81 - 16) = 1.94. Profil_HighSpeedCutter stores the same quantity in RadEquiv, but
    // refuses the case where the root is 0, which here returns R.
    const double v = R - std::sqrt(under);
    // NaN dimensions pass the comparisons above, since those are false for NaN; this test stops
    // them.
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

// ---------------------------------------------------------------------------
// Dimension checks.

void Corrige_Parametres_Outil(Cutter& c)
{
    // The core has to fit in the flat left between the corner radii, so this runs after the radius
    // has been limited. Diameter 10 and CornerRad 2 leave 6; a CoreDiam of 8 then becomes 4.8.
    auto coinEtNoyau = [&c]() {
        const float inner = c.Diameter - 2 * c.CornerRad;
        if (c.CoreDiam > inner)
            c.CoreDiam = 0.8f * inner;
    };
    switch (c.NumType) {
    case 2:
        if (c.CornerRad > c.Diameter / 2)
            c.CornerRad = c.Diameter / 2;
        coinEtNoyau();
        break;
    case 3:
        if (c.CornerRad > c.Diameter / 2)
            c.CornerRad = c.Diameter / 2;
        if (c.CoreDiam > c.PointDiam)
            c.CoreDiam = 0.8f * c.PointDiam;
        break;
    case 14:
        if (c.CornerRad > c.Diameter / 2)
            c.CornerRad = c.Diameter / 2;
        if (c.CornerRad > c.CutEdgeLen / 2)
            c.CornerRad = c.CutEdgeLen / 2;
        coinEtNoyau();
        break;
    case 21:
        if (c.CornerRad > 0 && c.DrillDiam == 0)
            c.DrillDiam = c.Diameter - 2 * c.CornerRad;
        // The drill length has to cover the corner: CornerRad 3 with DrillLen 1 gives 4, and a
        // second call then changes nothing.
        if (c.CornerRad > c.DrillLen)
            c.DrillLen = c.CornerRad + c.DrillLen;
        break;
    case 30:
        // Barrel cutters read from a TXF file need no correction.
        break;
    default:
        break;
    }
}

ParameterBoxes& parameterBoxes()
{
    // One shared set of hooks for the whole process, created on first use and returned by
    // reference so that panels can assign to it.
    static ParameterBoxes boxes;
    return boxes;
}

namespace {

void EcritBoite(int box, double value, double f)
{
    // Calling an empty std::function would throw, hence the test. Dividing by f turns the stored
    // value into the unit of the box: 12.7 with f 25.4 is written as 0.5.
    if (parameterBoxes().write)
        parameterBoxes().write(box, vb::CStr(static_cast<float>(value / f)));
}


void Message(int text)
{
    ui::current().messageBox(Ressource::MyLoadResString(text), ui::Buttons::Ok);
}

} // namespace

int Controle_Parametres_Outil(Cutter& c)
{
    // Applied to every type and not counted as a correction.
    if (c.TotalLen == 0)
        c.TotalLen = c.Length;
    const double f = c.Unit.toLower() == QLatin1String("in") ? 25.4 : 1.0;
    int corrections = 0;

    auto coin = [&]() {
        if (c.CornerRad > c.Diameter / 2) {
            Message(1310);
            c.CornerRad = c.Diameter / 2;
            EcritBoite(1, c.CornerRad, f);
            ++corrections;
        }
    };
    auto noyau = [&]() {
        const float inner = c.Diameter - 2 * c.CornerRad;
        if (c.CoreDiam > inner) {
            Message(1311);
            c.CoreDiam = 0.8f * inner;
            EcritBoite(2, c.CoreDiam, f);
            ++corrections;
        }
    };

    switch (c.NumType) {
    case 2:
        coin();
        noyau();
        break;
    case 3:
        coin();
        if (c.CoreDiam > c.PointDiam) {
            Message(1311);
            c.CoreDiam = 0.8f * c.PointDiam;
            EcritBoite(4, c.CoreDiam, f);
            ++corrections;
        }
        break;
    case 14:
        // The order matters, as each limit uses the result of the one before. Diameter 10,
        // CutEdgeLen 6, CornerRad 7 and CoreDiam 8: the radius drops to 5, then to 3, which leaves
        // a flat of 4 and a core of 3.2. That is the maximum of three corrections.
        coin();
        if (c.CornerRad > c.CutEdgeLen / 2) {
            Message(1312);
            c.CornerRad = c.CutEdgeLen / 2;
            EcritBoite(1, c.CornerRad, f);
            ++corrections;
        }
        noyau();
        break;
    case 21:
        // Filled in without a message and without being counted; DrillLen is left alone here,
        // unlike in Corrige_Parametres_Outil.
        if (c.CornerRad > 0 && c.DrillDiam == 0)
            c.DrillDiam = c.Diameter - 2 * c.CornerRad;
        return 0;
    case 24:
        // The range of an insert drill is taken from its boxes; without the
        // panel there is nothing to take and the cutter keeps its values.
        if (parameterBoxes().read) {
            c.DiamL = static_cast<float>(vb::Val(parameterBoxes().read(5)) * f);
            c.DiamH = static_cast<float>(vb::Val(parameterBoxes().read(6)) * f);
        }
        return 0;
    default:
        return 0;
    }
    return corrections;
}

} // namespace AA_Module_Conversion

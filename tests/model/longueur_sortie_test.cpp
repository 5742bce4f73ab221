// How far an assembly's cutter stands out of the stack a writer writes: the
// peer adds the stack back, and must find the assembly's length.
#include <gtest/gtest.h>

#include "model/contour_sans_arcs.h"
#include "model/longueur_sortie.h"
#include "model/toolliste.h"

#include <cmath>
#include <numbers>

namespace {

struct Cas {
    const char* quoi;
    float longueur;      // the assembly's length
    float sortieStockee; // its stored out length (0: none)
    float pile;          // the stack the writer writes
    float outil;         // its cutter's length (0: no cutter)
    float attendu;
};

TEST(LongueurSortie, ThePeerAddingTheStackFindsTheAssemblysLength)
{
    const Cas cas[] = {
        {"stored out length agreeing with the stack", 150, 90, 60, 35, 90},
        {"no out length stored", 150, 0, 60, 35, 90},
        // A stored stack length (80) that is not its components' (60).
        {"out length worked out from another stack", 150, 70, 60, 35, 90},
        // A length typed again without working the out length out again.
        {"length typed again, out length kept", 140, 75, 60, 35, 80},
        {"no stack", 120, 0, 0, 35, 120},
        {"no length: the stored out length", 0, 42, 60, 35, 42},
        {"a length inside the stack: the stored out length", 50, 42, 60, 35, 42},
        {"neither length: the cutter's", 0, 0, 60, 35, 35},
        {"nothing at all", 0, 0, 60, 0, 0},
        {"a negative stack counts as none", 100, 0, -5, 35, 100},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        ToolListe lib;
        Tool a;
        a.Length = c.longueur;
        a.LengthOutPut = c.sortieStockee;
        if (c.outil > 0) {
            Cutter f;
            f.Length = c.outil;
            a.CutterIndex = lib.addCutter(f);
        }
        EXPECT_FLOAT_EQ(model::Longueur_Sortie(lib, a, c.pile), c.attendu);
        if (c.outil > 0 && (c.longueur > 0 || c.sortieStockee > 0)) {
            EXPECT_GT(model::Longueur_Sortie(lib, a, c.pile), 0.0f);
        }
    }
}

TEST(LongueurSortie, TheStackIsItsValidComponentsLengths)
{
    ToolListe lib;
    Holder h;
    h.Length = 60;
    Holder rallonge;
    rallonge.Length = 25.5f;
    Tool a;
    a.HolderList.append(lib.addHolder(h));
    a.HolderList.append(lib.addHolder(rallonge));
    a.HolderList.append(99); // a stack slot naming no component
    a.NbHolder = a.HolderList.count();
    a.Length = 150;
    // Stored stack length of 80: not what is written.
    a.LengthToolHolder = 80;
    EXPECT_FLOAT_EQ(model::Longueur_Pile(lib, a), 85.5f);
    EXPECT_FLOAT_EQ(model::Longueur_Sortie(lib, a), 64.5f);
}

ProfilPoint pt(float x, float y, const char* kind, const char* sens = "")
{
    return ProfilPoint{x, y, QString::fromLatin1(kind), {}, QString::fromLatin1(sens)};
}

// The smallest distance from `centre` to the polyline, over its sections.
double distanceMin(const VBArray<ProfilPoint>& p, double cx, double cy)
{
    double d = 1e300;
    for (int i = 1; i < p.count(); ++i) {
        const double ax = p[i].X, ay = p[i].Y, bx = p[i + 1].X, by = p[i + 1].Y;
        const double vx = bx - ax, vy = by - ay;
        const double l2 = vx * vx + vy * vy;
        double t = l2 > 0 ? ((cx - ax) * vx + (cy - ay) * vy) / l2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        d = std::min(d, std::hypot(ax + t * vx - cx, ay + t * vy - cy));
    }
    return d;
}

double distanceMax(const VBArray<ProfilPoint>& p, double cx, double cy)
{
    double d = 0;
    for (const ProfilPoint& q : p)
        d = std::max(d, std::hypot(q.X - cx, q.Y - cy));
    return d;
}

TEST(ContourSansArcs, AConvexEdgeIsNeverCutAndACoveIsClosedOutward)
{
    // A holder's top corner rounded R5, run up its side then in to the axis
    // (turning left: the solid's side), and a cove R5 in its side (turning
    // right).
    VBArray<ProfilPoint> convexe;
    for (const ProfilPoint& p : {pt(0, 0, "C"), pt(20, 0, "C"), pt(20, 75, "C"), pt(15, 75, "M"), pt(15, 80, "C"),
                                 pt(0, 80, "C")})
        convexe.append(p);
    const VBArray<ProfilPoint> a = model::Contour_Sans_Arcs(convexe);
    for (const ProfilPoint& q : a)
        EXPECT_NE(q.Kind, QStringLiteral("M"));
    // Every section of the arc stays at or outside its radius; the chord of
    // the corner lay 1.46 inside.
    VBArray<ProfilPoint> arc;
    for (int i = 3; i <= a.count() - 1; ++i)
        arc.append(a[i]);
    EXPECT_GT(arc.count(), 10);
    EXPECT_GE(distanceMin(arc, 15, 75), 5.0 - 1e-4);
    EXPECT_LE(distanceMax(arc, 15, 75), 5.0 / std::cos(2.5 * std::numbers::pi / 180) + 1e-4);

    VBArray<ProfilPoint> creux;
    for (const ProfilPoint& p : {pt(0, 0, "C"), pt(20, 0, "C"), pt(20, 30, "C"), pt(20, 35, "M", "CW"),
                                 pt(20, 40, "C"), pt(20, 80, "C"), pt(0, 80, "C")})
        creux.append(p);
    const VBArray<ProfilPoint> b = model::Contour_Sans_Arcs(creux);
    VBArray<ProfilPoint> cove;
    for (int i = 3; i <= b.count() - 2; ++i)
        cove.append(b[i]);
    EXPECT_GT(cove.count(), 30);
    // Into the holder at its half (x 15), never further than the arc, the
    // sections between the arc's points closing it outward.
    double xMin = 1e9;
    for (const ProfilPoint& q : cove) {
        EXPECT_NEAR(std::hypot(q.X - 20.0, q.Y - 35.0), 5.0, 1e-4);
        xMin = std::min(xMin, double(q.X));
    }
    EXPECT_NEAR(xMin, 15.0, 1e-3);
    EXPECT_LE(distanceMax(cove, 20, 35), 5.0 + 1e-4);

    // A centre at an end, or beside another centre, is left out.
    VBArray<ProfilPoint> bords;
    for (const ProfilPoint& p : {pt(0, 0, "M"), pt(10, 0, "C"), pt(10, 5, "NM"), pt(10, 6, "M"), pt(0, 10, "C")})
        bords.append(p);
    const VBArray<ProfilPoint> c = model::Contour_Sans_Arcs(bords);
    ASSERT_EQ(c.count(), 2);
    EXPECT_FLOAT_EQ(c[1].X, 10);
    EXPECT_FLOAT_EQ(c[2].Y, 10);
}

} // namespace

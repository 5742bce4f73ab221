// Cutting profiles built from a cutter's type and dimensions.

#include <gtest/gtest.h>

#include "geometry/aa_module_conversion_profils.h"

#include <cmath>
#include <functional>
#include <vector>

using namespace AA_Module_Conversion;

namespace {

struct Pt {
    double x, y;
    const char* kind;
};

Cutter Make(int type, std::function<void(Cutter&)> dims)
{
    Cutter c;
    c.NumType = type;
    dims(c);
    return c;
}

ProfilPoint PP(float x, float y, const char* kind, const char* mark = "", const char* dir = "")
{
    ProfilPoint p;
    p.X = x;
    p.Y = y;
    p.Kind = QString::fromLatin1(kind);
    p.Mark = QString::fromLatin1(mark);
    p.ArcDir = QString::fromLatin1(dir);
    return p;
}

void SetBody(Cutter& c, const std::vector<ProfilPoint>& pts)
{
    c.Profil.clear();
    for (const auto& p : pts)
        c.Profil.append(p);
    c.NbProfil = static_cast<int>(pts.size());
}

std::string Dump(const Cutter& c)
{
    std::string s;
    for (int i = 1; i <= c.NbProfilFF; ++i) {
        const ProfilPoint& p = c.ProfilFF[i];
        s += "(" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ") " + p.Kind.toStdString() + "\n";
    }
    return s;
}

void ExpectPoints(const Cutter& c, const std::vector<Pt>& want, const std::string& name)
{
    ASSERT_EQ(c.NbProfilFF, static_cast<int>(want.size())) << name << "\n" << Dump(c);
    ASSERT_EQ(c.ProfilFF.count(), c.NbProfilFF) << name;
    for (int i = 0; i < static_cast<int>(want.size()); ++i) {
        const ProfilPoint& p = c.ProfilFF[i + 1];
        EXPECT_NEAR(p.X, want[i].x, 1e-4) << name << " point " << i + 1 << "\n" << Dump(c);
        EXPECT_NEAR(p.Y, want[i].y, 1e-4) << name << " point " << i + 1 << "\n" << Dump(c);
        EXPECT_EQ(p.Kind, QString::fromLatin1(want[i].kind)) << name << " point " << i + 1;
        EXPECT_TRUE(p.Mark.isEmpty() && p.ArcDir.isEmpty()) << name << " point " << i + 1;
    }
}

// Every arc centre lies at the same distance from the arc's two ends, and
// every arc turns less than half a turn counter-clockwise, except the fillet
// under a counterbore's pilot, which turns clockwise.
void ExpectArcsConsistent(const Cutter& c, const std::string& name)
{
    for (int i = 2; i < c.NbProfilFF; ++i) {
        const ProfilPoint& m = c.ProfilFF[i];
        if (m.Kind != "M" && m.Kind != "NM")
            continue;
        const ProfilPoint& a = c.ProfilFF[i - 1];
        const ProfilPoint& b = c.ProfilFF[i + 1];
        const double ra = std::hypot(a.X - m.X, a.Y - m.Y);
        const double rb = std::hypot(b.X - m.X, b.Y - m.Y);
        EXPECT_NEAR(ra, rb, 1e-3) << name << " arc centre " << i << "\n" << Dump(c);
        const double cross = (a.X - m.X) * (b.Y - m.Y) - (a.Y - m.Y) * (b.X - m.X);
        const bool clockwise = c.NumType == 21 && m.Y < 0;
        if (clockwise)
            EXPECT_LT(cross, 1e-6) << name << " arc centre " << i << "\n" << Dump(c);
        else
            EXPECT_GT(cross, -1e-6) << name << " arc centre " << i << "\n" << Dump(c);
    }
}

struct Case {
    const char* name;
    Cutter cutter;
    int withShank;
    std::vector<Pt> points;
};

const double s45 = std::sqrt(0.5);
double tand(double d) { return std::tan(d * M_PI / 180.0); }

std::vector<Case> Cases()
{
    auto endMill = [](double R) {
        return Make(2, [R](Cutter& c) {
            c.Diameter = 10; c.CornerRad = float(R); c.CutEdgeLen = 20; c.ShankDiam = 10; c.TotalLen = 60;
        });
    };
    std::vector<Case> v;
    v.push_back({"end mill D10 R2 with shank", endMill(2), 1,
                 {{0, 0, "C"}, {3, 0, "C"}, {3, 2, "M"}, {5, 2, "C"}, {5, 20, "C"}, {5, 20, "NC"}, {5, 60, "NC"}, {0, 60, "NC"}}});
    v.push_back({"end mill D10 R2 without shank", endMill(2), 0,
                 {{0, 0, "C"}, {3, 0, "C"}, {3, 2, "M"}, {5, 2, "C"}, {5, 20, "C"}, {0, 20, "NC"}}});
    v.push_back({"end mill R0 with shank", endMill(0), 1,
                 {{0, 0, "C"}, {5, 0, "C"}, {5, 20, "C"}, {5, 20, "NC"}, {5, 60, "NC"}, {0, 60, "NC"}}});
    v.push_back({"flat mill and plunge cutter share the end mill", Make(31, [](Cutter& c) { c.Diameter = 8; c.CutEdgeLen = 5; }), 0,
                 {{0, 0, "C"}, {4, 0, "C"}, {4, 5, "C"}, {0, 5, "NC"}}});
    v.push_back({"special cutter is a rectangle whatever withShank", Make(12, [](Cutter& c) {
                     c.Diameter = 10; c.CutEdgeLen = 20; c.ShankDiam = 12; c.TotalLen = 80; }), 1,
                 {{0, 0, "C"}, {5, 0, "C"}, {5, 20, "C"}, {0, 20, "C"}}});
    v.push_back({"sphere with shank", Make(1, [](Cutter& c) {
                     c.Diameter = 10; c.CutEdgeLen = 20; c.ShankDiam = 10; c.TotalLen = 60; }), 1,
                 {{0, 0, "C"}, {0, 5, "M"}, {5, 5, "C"}, {5, 20, "C"}, {5, 20, "NC"}, {5, 60, "NC"}, {0, 60, "NC"}}});
    v.push_back({"thread cutter dp 0 without shank: empty closing kind", Make(4, [](Cutter& c) {
                     c.Diameter = 10; c.CutEdgeLen = 15; c.ChamferLen = 3; c.PointAng = 10; }), 0,
                 {{0, 0, "C"}, {5 - 12 * tand(5), 3, "C"}, {5, 15, "C"}, {0, 15, ""}}});
    v.push_back({"thread cutter with point diameter closes with C", Make(4, [](Cutter& c) {
                     c.Diameter = 10; c.CutEdgeLen = 15; c.ChamferLen = 3; c.PointDiam = 4; }), 0,
                 {{0, 0, "C"}, {2, 0, "C"}, {5, 3, "C"}, {5, 15, "C"}, {0, 15, "C"}}});
    v.push_back({"tap without shank ends on the axis with C", Make(9, [](Cutter& c) {
                     c.Diameter = 10; c.CutEdgeLen = 20; c.ChamferLen = 2; }), 0,
                 {{0, 0, "C"}, {5, 2, "C"}, {5, 20, "C"}, {0, 20, "C"}}});
    auto centre = [] {
        return Make(5, [](Cutter& c) {
            c.Diameter = 10; c.DrillDiam = 4; c.DrillLen = 5; c.PointAng = 120; c.ChamferAng = 90;
            c.CutEdgeLen = 12; c.ShankDiam = 10; c.TotalLen = 50; });
    };
    const std::vector<Pt> centrePts{{0, 0, "C"}, {2, 2 * tand(30), "C"}, {2, 5, "C"}, {5, 8, "C"}, {5, 12, "C"},
                                    {5, 12, "NC"}, {5, 50, "NC"}, {0, 50, "NC"}};
    v.push_back({"centre drill without shank still has its shank", centre(), 0, centrePts});
    v.push_back({"centre drill with shank", centre(), 1, centrePts});
    v.push_back({"reamer without shank", Make(10, [](Cutter& c) {
                     c.Diameter = 10; c.ChamferLen = 0.5f; c.CutEdgeLen = 20; }), 0,
                 {{0, 0, "C"}, {4.5, 0, "C"}, {5, 0.5, "C"}, {5, 20, "C"}, {5, 20, "NC"}, {0, 20, "NC"}}});
    v.push_back({"burr with point diameter, no shank", Make(8, [](Cutter& c) {
                     c.Diameter = 10; c.PointDiam = 2; c.PointAng = 90; c.CutEdgeLen = 15; c.ShankDiam = 6; }), 0,
                 {{0, 0, "C"}, {1, 0, "C"}, {5, 4, "C"}, {5, 15, "C"}, {3, 15, "NC"}, {0, 15, "C"}}});
    v.push_back({"gun drill with shank", Make(25, [](Cutter& c) {
                     c.Diameter = 8; c.PointAng = 140; c.CutEdgeLen = 100; c.ShankDiam = 10; c.TotalLen = 150; }), 1,
                 {{0, 0, "C"}, {4, 4 * tand(20), "C"}, {4, 100, "C"}, {5, 100, "NC"}, {5, 150, "NC"}, {0, 150, "NC"}}});
    v.push_back({"insert drill flat point, no shank", Make(24, [](Cutter& c) {
                     c.Diameter = 20; c.PointAng = 180; c.CutEdgeLen = 50; }), 0,
                 {{0, 0, "C"}, {10, 0, "C"}, {10, 50, "C"}, {10, 50, "NC"}, {0, 50, "NC"}}});
    v.push_back({"boring bar with mandrel and no eccentric diameter", Make(11, [](Cutter& c) {
                     c.Diameter = 20; c.CutEdgeLen = 5; c.PointLen = 10; c.MandrelLen = 40; c.DiamL = 12;
                     c.ShankDiam = 16; c.TotalLen = 100; }), 1,
                 {{0, 0, "C"}, {10, 0, "C"}, {10, 5, "C"}, {10, 10, "NC"}, {6, 10, "NC"}, {6, 40, "NC"},
                  {8, 40, "NC"}, {8, 100, "NC"}, {0, 100, "NC"}}});
    v.push_back({"boring bar without mandrel: shank from the head top", Make(11, [](Cutter& c) {
                     c.Diameter = 20; c.CutEdgeLen = 5; c.ShankDiam = 16; c.TotalLen = 100; }), 1,
                 {{0, 0, "C"}, {10, 0, "C"}, {10, 5, "C"}, {8, 100, "NC"}, {0, 100, "NC"}}});
    v.push_back({"T-slot cutter with chamfers and shank", Make(27, [](Cutter& c) {
                     c.Diameter = 30; c.ChamferAng = 45; c.ChamferLen = 1; c.CutEdgeLen = 8; c.ShankDiam = 12; c.TotalLen = 70; }), 1,
                 {{0, 0, "C"}, {14, 0, "C"}, {15, 1, "C"}, {15, 7, "C"}, {14, 8, "C"}, {6, 8, "C"}, {6, 70, "NC"}, {0, 70, "NC"}}});
    v.push_back({"reverse cutter on a mandrel", Make(28, [](Cutter& c) {
                     c.Diameter = 20; c.MandrelDiam = 8; c.MandrelLen = 30; c.CutEdgeLen = 5; }), 0,
                 {{0, 0, "NC"}, {4, 0, "NC"}, {4, 25, "NC"}, {10, 25, "C"}, {10, 30, "C"}, {0, 30, "C"}}});
    v.push_back({"reverse cutter with point length, flat", Make(28, [](Cutter& c) {
                     c.Diameter = 20; c.PointLen = 6; c.ExcentDiam = 12; c.CutEdgeLen = 4; c.MandrelLen = 30;
                     c.ShankDiam = 16; c.TotalLen = 100; }), 1,
                 {{0, 0, "NC"}, {10, 0, "NC"}, {10, 2, "NC"}, {10, 6, "C"}, {6, 6, "C"}, {6, 36, "NC"},
                  {8, 36, "NC"}, {8, 100, "NC"}, {0, 100, "NC"}}});

    // Shaped cutters.
    v.push_back({"cone A90 dp4 R0", Make(3, [](Cutter& c) {
                     c.Diameter = 10; c.PointAng = 90; c.PointDiam = 4; c.CutEdgeLen = 20; }), 0,
                 {{0, 0, "C"}, {2, 0, "C"}, {5, 3, "C"}, {5, 20, "C"}, {0, 20, "NC"}}});
    v.push_back({"cone R1 dp0 starts with an arc on the axis", Make(3, [](Cutter& c) {
                     c.Diameter = 10; c.PointAng = 90; c.CornerRad = 1; c.CutEdgeLen = 20; }), 0,
                 {{0, 0, "C"}, {0, 1, "M"}, {s45, 1 - s45, "C"}, {5, (5 - s45) + 1 - s45, "C"}, {5, 20, "C"}, {0, 20, "NC"}}});
    v.push_back({"cone with tip diameter and corner radius", Make(22, [](Cutter& c) {
                     c.Diameter = 10; c.PointAng = 90; c.PointDiam = 4; c.CornerRad = 1; c.CutEdgeLen = 20; }), 0,
                 {{0, 0, "C"}, {2 + (1 - s45) - s45, 0, "C"}, {2 + (1 - s45) - s45, 1, "M"}, {2 + (1 - s45), 1 - s45, "C"},
                  {5, 3, "C"}, {5, 20, "C"}, {0, 20, "NC"}}});
    v.push_back({"sharp cone with upper radius", Make(3, [](Cutter& c) {
                     c.Diameter = 10; c.PointAng = 90; c.APT_R2 = 1; c.CutEdgeLen = 20; }), 0,
                 {{0, 0, "C"}, {2, 0, "C"}, {4 + s45, 4 + s45, "C"}, {4, 4 + 2 * s45, "M"}, {5, 4 + 2 * s45, "C"},
                  {5, 20, "C"}, {0, 20, "NC"}}});
    v.push_back({"step drill without steps nor shank", Make(13, [](Cutter&) {}), 0, {{0, 0, "C"}, {0, 0, "NC"}}});
    v.push_back({"step drill with a flat shoulder", Make(13, [](Cutter& c) {
                     c.PointDiam = 4;
                     c.StepDescr.append(StepDescr{6, 0, 10, 90});
                     c.StepDescr.append(StepDescr{10, 0, 5, 0});
                     c.StepNR = 2; }), 0,
                 {{0, 0, "C"}, {2, 0, "C"}, {3, 1, "C"}, {3, 10, "C"}, {5, 10, "C"}, {5, 15, "C"}, {0, 15, "NC"}}});
    v.push_back({"step drill shank wider than the cutter", Make(13, [](Cutter& c) {
                     c.Diameter = 6; c.ShankDiam = 8; c.TotalLen = 60;
                     c.StepDescr.append(StepDescr{6, 0, 10, 180});
                     c.StepNR = 1; }), 1,
                 {{0, 0, "C"}, {3, 0, "C"}, {3, 10, "C"}, {4, 10, "C"}, {4, 60, "NC"}, {0, 60, "NC"}}});
    v.push_back({"side cutter with an idle pilot", Make(14, [](Cutter& c) {
                     c.Diameter = 40; c.DrillDiam = 6; c.DrillLen = 4; c.CutEdgeLen = 10; c.ShankDiam = 20; }), 0,
                 {{0, -4, "NC"}, {3, -4, "NC"}, {3, 0, "NC"}, {20, 0, "C"}, {20, 10, "C"}, {10, 10, "C"}, {0, 10, "C"}}});
    v.push_back({"side cutter with both radii and shank", Make(14, [](Cutter& c) {
                     c.Diameter = 40; c.CornerRad = 1; c.UpperRad = 2; c.CutEdgeLen = 10; c.ShankDiam = 20; c.TotalLen = 60; }), 1,
                 {{0, 0, "C"}, {19, 0, "C"}, {19, 1, "M"}, {20, 1, "C"}, {20, 8, "C"}, {18, 8, "M"}, {18, 10, "C"},
                  {10, 10, "C"}, {10, 60, "NC"}, {0, 60, "NC"}}});
    v.push_back({"APT7 shaped as an end mill", Make(17, [](Cutter& c) {
                     c.Diameter = 10; c.PointAng = 180; c.APT_B = 0; c.CornerRad = 2; c.APT_E = 3; c.APT_F = 2;
                     c.CutEdgeLen = 20; c.ShankDiam = 10; }), 0,
                 {{0, 0, "C"}, {3, 0, "C"}, {3, 2, "M"}, {5, 2, "C"}, {5, 20, "C"}, {5, 20, "NC"}, {0, 20, "C"}}});
    v.push_back({"APT10 with one arc", Make(18, [](Cutter& c) {
                     c.Diameter = 10; c.PointAng = 180; c.APT_B = 0; c.CornerRad = 2; c.APT_E = 3; c.APT_F = 2;
                     c.CutEdgeLen = 20; c.ShankDiam = 10; c.TotalLen = 70; }), 1,
                 {{0, 0, "C"}, {0, 0, "C"}, {3, 0, "C"}, {3, 2, "M"}, {5, 2, "C"}, {5, 2, "C"}, {5, 20, "C"},
                  {5, 20, "C"}, {5, 20, "NC"}, {5, 70, "NC"}, {0, 70, "NC"}}});
    v.push_back({"APT10 with two arcs", Make(18, [](Cutter& c) {
                     c.Diameter = 20; c.PointAng = 180; c.APT_B = 0; c.CornerRad = 8; c.APT_E = 2; c.APT_F = 8;
                     c.APT_R2 = 2; c.APT_E2 = 8; c.APT_F2 = 8; c.CutEdgeLen = 30; c.ShankDiam = 12; }), 0,
                 {{0, 0, "C"}, {0, 0, "C"}, {2, 0, "C"}, {2, 8, "M"}, {10, 8, "C"}, {10, 8, "C"}, {8, 8, "M"},
                  {10, 8, "C"}, {10, 30, "C"}, {10, 30, "C"}, {6, 30, "NC"}, {0, 30, "C"}}});
    {
        const double hs = std::sqrt(45.0), v0 = 8 - hs;
        v.push_back({"high-speed cutter", Make(20, [](Cutter& c) {
                         c.Diameter = 10; c.PointDiam = 4; c.CornerRad = 8; c.APT_R2 = 1; c.CutEdgeLen = 20; }), 0,
                     {{0, 0, "C"}, {2, 0, "C"}, {2, 8, "M"}, {4 + 2.0 / 7, v0 - hs / 7, "C"}, {4, v0, "M"}, {5, v0, "C"},
                      {5, 20, "C"}, {0, 20, "C"}}});
    }
    v.push_back({"counterbore with an idle pilot and no fillet", Make(21, [](Cutter& c) {
                     c.Diameter = 12; c.ShankDiam = 12; c.DrillDiam = 6; c.DrillLen = 5; c.CutEdgeLen = 10; }), 0,
                 {{0, -5, "NC"}, {3, -5, "NC"}, {3, 0, "C"}, {6, 0, "C"}, {6, 10, "C"}, {0, 10, "C"}}});
    v.push_back({"counterbore with a cutting pilot and fillet", Make(21, [](Cutter& c) {
                     c.Diameter = 12; c.ShankDiam = 10; c.DrillDiam = 6; c.DrillLen = 5; c.CornerRad = 1; c.Pilote = 1;
                     c.CutEdgeLen = 10; c.TotalLen = 50; }), 1,
                 {{0, -6, "C"}, {3, -6, "C"}, {3, -1, "C"}, {4, -1, "M"}, {4, 0, "C"}, {6, 0, "C"}, {6, 10, "C"},
                  {5, 10, "NC"}, {5, 50, "NC"}, {0, 50, "NC"}}});
    {
        const double t30 = tand(30), x2 = 10 - (t30 + std::sqrt(t30 * t30 + 1));
        v.push_back({"dovetail with corner radius", Make(29, [](Cutter& c) {
                         c.Diameter = 20; c.CornerRad = 1; c.ChamferAng = 30; c.CutEdgeLen = 5; c.ShankDiam = 8; }), 0,
                     {{0, 0, "C"}, {x2, 0, "C"}, {x2, 1, "M"}, {x2 + std::sqrt(0.75), 1.5, "C"}, {10 - 5 * t30, 5, "C"},
                      {4, 5, "C"}, {0, 5, "C"}}});
    }
    {
        const double xt = std::sqrt(2400.0) - 45; // where the barrel circle crosses y = 0 and y = 20
        v.push_back({"barrel of form 0 reaching L: no (x0, L)", Make(30, [](Cutter& c) {
                         c.Diameter = 10; c.APT_R2 = 50; c.APT_F2 = 10; c.CutEdgeLen = 20; }), 0,
                     {{0, 0, "C"}, {xt, 0, "C"}, {-45, 10, "M"}, {xt, 20, "C"}, {0, 20, "C"}}});
    }
    return v;
}

} // namespace

TEST(Profiles, PointListsByType)
{
    for (Case& k : Cases()) {
        Cutter c = k.cutter;
        ASSERT_EQ(Creer_Profil_Outil(c, k.withShank), 1) << k.name;
        ExpectPoints(c, k.points, k.name);
        ExpectArcsConsistent(c, k.name);
    }
}

TEST(Profiles, ArcsOfTangencyConstructionsCloseUp)
{
    // Constructions whose points are not worth writing out by hand: their arc
    // centres must still be equidistant from both ends.
    // APT shapes whose corner circle touches both flanks: a cone bottom of
    // 170 degrees with a straight side, and a flat bottom with a side leaning
    // out by 5 degrees.
    const double cy = (2 + 6 * std::sin(5 * M_PI / 180)) / std::cos(5 * M_PI / 180);
    const double cx = 8 + (2 * std::sin(5 * M_PI / 180) - 2) / std::cos(5 * M_PI / 180);
    auto cone = [cy](Cutter& c) {
        c.Diameter = 16; c.PointAng = 170; c.APT_B = 0; c.CornerRad = 2; c.APT_E = 6; c.APT_F = float(cy);
        c.CutEdgeLen = 30; c.ShankDiam = 12; };
    auto leaning = [cx](Cutter& c) {
        c.Diameter = 16; c.PointAng = 180; c.APT_B = 10; c.CornerRad = 2; c.APT_E = float(cx); c.APT_F = 2;
        c.CutEdgeLen = 30; c.ShankDiam = 12; };
    std::vector<Cutter> cutters{
        Make(30, [](Cutter& c) { c.Diameter = 10; c.APT_R2 = 50; c.APT_F2 = 10; c.CornerRad = 1; c.CutEdgeLen = 20; }),
        Make(30, [](Cutter& c) { c.Diameter = 10; c.APT_R2 = 30; c.APT_F2 = 12; c.CornerRad = 0.5f; c.SubType = 1; c.CutEdgeLen = 25; }),
        Make(17, cone), Make(18, cone), Make(17, leaning), Make(18, leaning),
        Make(3, [](Cutter& c) { c.Diameter = 12; c.PointAng = 60; c.PointDiam = 2; c.CornerRad = 0.5f; c.APT_R2 = 1.5f; c.CutEdgeLen = 30; }),
    };
    for (Cutter& c : cutters) {
        ASSERT_EQ(Creer_Profil_Outil(c, 0), 1) << c.NumType;
        ExpectArcsConsistent(c, "type " + std::to_string(c.NumType));
    }
}

TEST(Profiles, ExistingProfileAndTurningToolsAreLeftAlone)
{
    Cutter c = Make(2, [](Cutter& c) { c.Diameter = 10; c.CutEdgeLen = 20; });
    c.ProfilFF.append(PP(1, 2, "C"));
    c.NbProfilFF = 1;
    c.Diameter = 50; // dimensions changed since: the profile is still kept
    EXPECT_EQ(Creer_Profil_Outil(c, 1), 2);
    ASSERT_EQ(c.NbProfilFF, 1);
    EXPECT_EQ(c.ProfilFF[1].X, 1.0f);

    for (int type = 32; type <= 35; ++type) {
        Cutter t = Make(type, [](Cutter& c) { c.Diameter = 10; c.CutEdgeLen = 20; });
        EXPECT_EQ(Creer_Profil_Outil(t, 1), 0) << type;
        EXPECT_EQ(t.NbProfilFF, 0);
        EXPECT_EQ(t.ProfilFF.count(), 0);
    }
}

TEST(Profiles, BodyProfileIsAppendedRaisedAndNonCutting)
{
    Cutter c = Make(7, [](Cutter& c) { c.Diameter = 8; c.PointAng = 118; c.CutEdgeLen = 30; c.ShankDiam = 8; c.TotalLen = 90; });
    SetBody(c, {PP(0, 0, "C"), PP(4, 0, "C", "c"), PP(4, 50, "M", "", "CW"), PP(0, 50, "NC")});
    ASSERT_EQ(Creer_Profil_Outil(c, 1), 1);
    ASSERT_EQ(c.NbProfilFF, 6);
    EXPECT_NEAR(c.ProfilFF[2].Y, 4 * tand(31), 1e-4);
    const ProfilPoint& a = c.ProfilFF[4];
    EXPECT_EQ(a.Kind, "NC");
    EXPECT_EQ(a.Mark, "c");
    EXPECT_FLOAT_EQ(a.Y, 30);
    EXPECT_EQ(c.ProfilFF[5].Kind, "M"); // other kinds stay
    EXPECT_EQ(c.ProfilFF[5].ArcDir, "CW");
    EXPECT_FLOAT_EQ(c.ProfilFF[5].Y, 80);
    EXPECT_EQ(c.ProfilFF[6].Kind, "NC");

    // Step drills raise the body by the height of their last step.
    Cutter s = Make(13, [](Cutter& c) { c.StepDescr.append(StepDescr{6, 0, 12, 0}); c.StepNR = 1; });
    SetBody(s, {PP(0, 0, "C"), PP(3, 0, "C"), PP(3, 40, "C")});
    ASSERT_EQ(Creer_Profil_Outil(s, 1), 1);
    ASSERT_EQ(s.NbProfilFF, 5);
    EXPECT_FLOAT_EQ(s.ProfilFF[5].Y, 52);
    EXPECT_EQ(s.ProfilFF[5].Kind, "NC");
}

TEST(Profiles, SideEffectsOnOtherFields)
{
    Cutter b = Make(11, [](Cutter& c) {
        c.Diameter = 20; c.CutEdgeLen = 5; c.PointLen = 10; c.MandrelLen = 40; c.DiamL = 12; c.ShankDiam = 16; c.TotalLen = 100; });
    ASSERT_EQ(Creer_Profil_Outil(b, 1), 1);
    EXPECT_FLOAT_EQ(b.ExcentDiam, 12);

    Cutter h = Make(20, [](Cutter& c) { c.Diameter = 10; c.PointDiam = 4; c.CornerRad = 8; c.APT_R2 = 1; c.CutEdgeLen = 20; });
    ASSERT_EQ(Creer_Profil_Outil(h, 0), 1);
    EXPECT_NEAR(h.RadEquiv, 8 - std::sqrt(45.0), 1e-5);
    const std::optional<double> eq = Calcul_Rayon_Coin_Equivalent(h);
    ASSERT_TRUE(eq.has_value());
    EXPECT_NEAR(*eq, h.RadEquiv, 1e-5);
}

TEST(Profiles, ImpossibleDimensionsGiveMinusOneAndNoProfile)
{
    struct Bad {
        const char* name;
        Cutter cutter;
    };
    std::vector<Bad> bad{
        {"high-speed cutter without corner radius", Make(20, [](Cutter& c) { c.Diameter = 10; c.PointDiam = 4; c.CutEdgeLen = 20; c.RadEquiv = 7; })},
        {"high-speed cutter whose arcs cannot meet", Make(20, [](Cutter& c) { c.Diameter = 10; c.CornerRad = 3; c.APT_R2 = 1; c.RadEquiv = 7; })},
        {"cone of 180 degrees with tip and corner radius", Make(3, [](Cutter& c) { c.Diameter = 10; c.PointAng = 180; c.PointDiam = 4; c.CornerRad = 1; })},
        {"APT7 of zero diameter with a corner radius", Make(17, [](Cutter& c) { c.CornerRad = 1; c.APT_E = 1; c.APT_F = 1; c.CutEdgeLen = 5; })},
        {"APT10 of zero diameter with a corner radius", Make(18, [](Cutter& c) { c.CornerRad = 1; c.APT_E = 1; c.APT_F = 1; c.CutEdgeLen = 5; })},
        {"barrel of zero diameter", Make(30, [](Cutter& c) { c.APT_R2 = 20; c.APT_F2 = 5; c.CutEdgeLen = 10; })},
        {"barrel whose corner centre lies on the barrel's centre", Make(30, [](Cutter& c) {
             // The corner circle's centre coincides with the barrel's: no nearest point.
             c.Diameter = 10; c.APT_R2 = 5; c.APT_F2 = 5; c.CornerRad = 5; c.CutEdgeLen = 10; })},
    };
    for (Bad& k : bad) {
        Cutter c = k.cutter;
        const float radEquiv = c.RadEquiv;
        EXPECT_EQ(Creer_Profil_Outil(c, 1), -1) << k.name << "\n" << Dump(c);
        EXPECT_EQ(c.NbProfilFF, 0) << k.name;
        EXPECT_EQ(c.ProfilFF.count(), 0) << k.name;
        EXPECT_EQ(c.RadEquiv, radEquiv) << k.name;
    }
}

TEST(Profiles, ZeroPointAngleGivesLargeFiniteHeights)
{
    Cutter c = Make(7, [](Cutter& c) { c.Diameter = 8; c.CutEdgeLen = 30; });
    ASSERT_EQ(Creer_Profil_Outil(c, 0), 1);
    ASSERT_EQ(c.NbProfilFF, 4);
    EXPECT_TRUE(std::isfinite(c.ProfilFF[2].Y));
    EXPECT_GT(c.ProfilFF[2].Y, 1e15f);
}

TEST(Profiles, EquivalentCornerRadiusHasNoValueForImpossibleRadii)
{
    // c = D/2 - dp/2 = 3.
    Cutter c = Make(20, [](Cutter& c) { c.Diameter = 10; c.PointDiam = 4; });
    struct Radii {
        float R, r2;
        bool possible;
    };
    for (const Radii& k : {Radii{2, 1, false}, Radii{4, 3.9f, false}, Radii{8, 1, true}, Radii{3, -10, true}}) {
        c.CornerRad = k.R;
        c.APT_R2 = k.r2;
        const std::optional<double> v = Calcul_Rayon_Coin_Equivalent(c);
        ASSERT_EQ(v.has_value(), k.possible) << k.R << " " << k.r2;
        if (v) {
            const double R = k.R, r2 = k.r2;
            EXPECT_NEAR(*v, R - std::sqrt((R - r2) * (R - r2) - (3 - r2) * (3 - r2)), 1e-9);
        }
    }
}

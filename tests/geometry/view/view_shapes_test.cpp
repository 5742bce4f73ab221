// Cutters drawn from their type and dimensions (no cutting profile): one
// case per construction, through the recording back end.

#include <gtest/gtest.h>

#include "core/fonction_texte.h"
#include "core/settings.h"
#include "core/vb.h"
#include "geometry/view/dessin_enregistre.h"
#include "geometry/view/opengl.h"
#include "view_fixtures.h"

#include <cmath>
#include <functional>
#include <numbers>

using OpenGL::DessinEnregistre;
using OpenGL::PieceDessinee;
using namespace viewtest;

namespace {

constexpr double kTol = 1e-4;

double tanD(double a) { return std::tan(a * std::numbers::pi / 180.0); }

QVector3D rgb(int ole)
{
    const Couleur c = Fonction::Couleur_OLE_Vers_RGB(ole);
    return QVector3D(c.R, c.G, c.B);
}

struct Drawn {
    DessinEnregistre d;
    std::vector<PieceDessinee> bands, discs;
};

std::unique_ptr<Drawn> draw(Cutter& c)
{
    auto out = std::make_unique<Drawn>();
    OpenGL::Dessine_Outil(out->d, c, false);
    out->bands = out->d.of(PieceDessinee::Band);
    out->discs = out->d.of(PieceDessinee::Disc);
    return out;
}

// Consecutive bands from `from` to `to` (exclusive) follow one another: each
// starts where the previous ended, in radius and in height.
void expectChained(const std::vector<PieceDessinee>& b, size_t from, size_t to)
{
    ASSERT_LE(to, b.size());
    for (size_t i = from; i + 1 < to; ++i) {
        EXPECT_NEAR(b[i].b, b[i + 1].a, kTol) << "radius between bands " << i << " and " << i + 1;
        EXPECT_NEAR(b[i].z() + b[i].c, b[i + 1].z(), kTol) << "height between bands " << i << " and " << i + 1;
    }
}

// The band of the shank (the last one in the shank colour).
const PieceDessinee& shank(const Drawn& r)
{
    return r.bands.back();
}

class ViewShapes : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        OpenGL::resetVue();
    }
};

TEST_F(ViewShapes, EveryConstructionReturnsToTheTip)
{
    // Whatever the type, a cutter drawn from its tip leaves the origin there.
    for (int type = 0; type <= 38; ++type) {
        Cutter c = cutter(type);
        c.CornerRad = 1;
        c.PointAng = 118;
        c.PointDiam = 2;
        c.ChamferLen = 2;
        c.ChamferAng = 30;
        c.DrillDiam = 4;
        c.DrillLen = 8;
        c.StepLen = 10;
        c.StepAng = 90;
        c.LargeDiam = 14;
        c.APT_R2 = 0;
        if (type == 20) {
            c.CornerRad = 6;
            c.APT_R2 = 1;
        }
        DessinEnregistre d;
        bool stopped = false;
        try {
            OpenGL::Dessine_Outil(d, c, false);
        } catch (const vb::RuntimeError&) {
            stopped = true; // a construction that cannot be computed stops where it is
        }
        EXPECT_NEAR(d.z(), 0.0, 1e-3) << "type " << type;
        EXPECT_EQ(d.depth(), 0) << "type " << type;
        EXPECT_EQ(stopped, type == 18) << "type " << type; // APT 10 circle centred on its bottom line
    }
}

TEST_F(ViewShapes, EndCutterFlatAndTorus)
{
    Cutter c = cutter(2, 10, 30);
    auto r = draw(c);
    EXPECT_DOUBLE_EQ(r->discs[0].a, 0);
    EXPECT_DOUBLE_EQ(r->discs[0].b, 5);
    ASSERT_EQ(r->bands.size(), 2u);
    EXPECT_DOUBLE_EQ(r->bands[0].a, 5);
    EXPECT_DOUBLE_EQ(r->bands[0].c, 30);
    EXPECT_EQ(r->bands[0].colour, rgb(settings().Couleur_Outil));
    // Shoulder ring from the shank to D/2, then the shank.
    EXPECT_NEAR(r->discs[1].z(), 30, kTol);
    EXPECT_DOUBLE_EQ(shank(*r).c, 50);
    EXPECT_EQ(shank(*r).colour, rgb(settings().Couleur_Queue));

    c.CornerRad = 2;
    r = draw(c);
    EXPECT_DOUBLE_EQ(r->discs[0].b, 3);
    ASSERT_EQ(r->bands.size(), 11u); // 9 corner steps, the straight part, the shank
    expectChained(r->bands, 0, 10);
    EXPECT_NEAR(r->bands[9].z(), 2, kTol);
    EXPECT_NEAR(r->bands[9].c, 28, kTol);
}

TEST_F(ViewShapes, SphereCutter)
{
    Cutter c = cutter(1, 10, 5); // D/2 + 0.1 >= Lc: 0.1 smaller
    auto r = draw(c);
    const auto spheres = r->d.of(PieceDessinee::Sphere);
    ASSERT_EQ(spheres.size(), 1u);
    EXPECT_NEAR(spheres[0].a, 4.9, kTol);
    EXPECT_NEAR(spheres[0].z(), 5, kTol);
    Cutter big = cutter(1, 10, 30);
    big.SubType = 1; // no straight cutting band
    r = draw(big);
    EXPECT_NEAR(r->d.of(PieceDessinee::Sphere)[0].a, 5, kTol);
    ASSERT_EQ(r->bands.size(), 1u); // the shank only, from Lc
    EXPECT_DOUBLE_EQ(r->bands[0].a, 5);
    EXPECT_NEAR(r->bands[0].z(), 30, kTol);
    EXPECT_DOUBLE_EQ(r->bands[0].c, 50);
}

TEST_F(ViewShapes, ConeCutterWithRadii)
{
    Cutter c = cutter(3, 20, 30);
    c.PointAng = 90; // flank at 45 degrees
    c.PointDiam = 4;
    auto r = draw(c);
    EXPECT_DOUBLE_EQ(r->discs[0].b, 2);
    EXPECT_NEAR(r->bands[0].c, 8, kTol); // (D - dp)/2 tan 45
    EXPECT_NEAR(r->bands[1].z(), 8, kTol);

    // With a tip radius and an upper radius, the pieces join up to the side.
    c.CornerRad = 2;
    c.APT_R2 = 3;
    r = draw(c);
    const size_t side = r->bands.size() - 2; // straight cutting band
    expectChained(r->bands, 0, side + 1);
    EXPECT_NEAR(r->bands[side].a, 10, kTol);
    EXPECT_NEAR(r->bands[side - 1].b, 10, kTol);

    // Without an angle: a torus end.
    Cutter flat = cutter(22, 20, 30);
    flat.CornerRad = 2;
    r = draw(flat);
    EXPECT_EQ(r->bands.size(), 11u);
}

TEST_F(ViewShapes, ThreadAndTap)
{
    for (int type : {4, 9}) {
        Cutter c = cutter(type, 10, 20);
        c.PointDiam = 6;
        c.ChamferLen = 4;
        c.PointAng = 2;
        auto r = draw(c);
        const double e = 5 - 16 * tanD(1);
        EXPECT_DOUBLE_EQ(r->discs[0].b, 3);
        EXPECT_NEAR(r->bands[0].a, 3, kTol);
        EXPECT_NEAR(r->bands[0].b, e, kTol);
        EXPECT_NEAR(r->bands[0].c, 4, kTol);
        EXPECT_NEAR(r->bands[1].b, 5, kTol);
        EXPECT_NEAR(r->discs[1].z(), 20, kTol);
        EXPECT_NEAR(r->discs[1].b, 5, kTol);
    }
}

TEST_F(ViewShapes, CentreDrillChamferAt90)
{
    Cutter c = cutter(5, 12, 20);
    c.DrillDiam = 4;
    c.DrillLen = 6;
    c.PointAng = 120;
    c.ChamferAng = 90;
    auto r = draw(c);
    const double V = 2 / tanD(60);
    EXPECT_NEAR(r->bands[0].c, V, kTol);
    EXPECT_NEAR(r->bands[1].c, 6 - V, kTol);
    EXPECT_NEAR(r->bands[2].c, 4, kTol); // (D - dd)/2 / tan 45
    EXPECT_NEAR(r->bands[3].z(), 10, kTol);
    EXPECT_NEAR(r->bands[3].c, 10, kTol); // straight up to Lc
}

TEST_F(ViewShapes, DrillsAndReamer)
{
    Cutter drill = cutter(7, 10, 40);
    drill.PointAng = 118;
    auto r = draw(drill);
    EXPECT_DOUBLE_EQ(r->bands[0].a, 0);
    EXPECT_NEAR(r->bands[0].c, 5 / tanD(59), kTol);

    Cutter insert = cutter(24, 20, 40);
    insert.PointAng = 140;
    insert.PointDiam = 4;
    r = draw(insert);
    EXPECT_DOUBLE_EQ(r->discs[0].b, 2);
    EXPECT_NEAR(r->bands[0].c, 8 / tanD(70), kTol);

    Cutter reamer = cutter(10, 10, 40);
    reamer.ChamferLen = 1;
    r = draw(reamer);
    EXPECT_DOUBLE_EQ(r->discs[0].b, 4);
    EXPECT_NEAR(r->bands[0].c, 1, kTol);
    EXPECT_NEAR(r->bands[1].c, 39, kTol);
}

TEST_F(ViewShapes, BoringBarEndsItsOwnDrawing)
{
    Cutter c = cutter(11, 16, 10);
    c.MandrelLen = 20;
    c.PointLen = 40;
    c.ExcentDiam = 12;
    c.ShankDiam = 16;
    c.TotalLen = 100;
    auto r = draw(c);
    ASSERT_EQ(r->bands.size(), 4u);
    EXPECT_NEAR(r->bands[2].z(), 40, kTol); // mandrel
    EXPECT_NEAR(r->bands[2].a, 6, kTol);
    EXPECT_NEAR(r->bands[3].c, 40, kTol);   // shank over Lt - (Lp + Lm)
    EXPECT_EQ(r->bands[3].colour, rgb(settings().Couleur_Queue));

    Cutter plain = cutter(11, 16, 10); // no mandrel: a disc, then as usual
    r = draw(plain);
    EXPECT_EQ(r->bands.size(), 2u);
}

TEST_F(ViewShapes, SpecialAndUntypedCuttersAreStraight)
{
    for (int type : {12, 15, 19, 0}) {
        Cutter c = cutter(type, 10, 30);
        auto r = draw(c);
        ASSERT_EQ(r->bands.size(), 2u) << type;
        EXPECT_DOUBLE_EQ(r->bands[0].a, 5);
        EXPECT_DOUBLE_EQ(r->bands[0].c, 30);
    }
}

TEST_F(ViewShapes, StepDrillWithSteps)
{
    Cutter c = cutter(13, 10, 30);
    c.PointDiam = 0;
    StepDescr s1{6, 0, 10, 0};   // flat shoulder
    StepDescr s2{10, 0, 15, 90}; // chamfer at 90
    c.StepDescr.append(s1);
    c.StepDescr.append(s2);
    c.StepNR = 2;
    auto r = draw(c);
    EXPECT_DOUBLE_EQ(r->discs[0].a, 0);
    EXPECT_DOUBLE_EQ(r->discs[0].b, 3);
    EXPECT_DOUBLE_EQ(r->bands[0].c, 10); // full length of the flat step
    EXPECT_NEAR(r->bands[1].c, 2, kTol); // chamfer (5 - 3) tan 45
    EXPECT_NEAR(r->bands[2].c, 13, kTol);
    EXPECT_NEAR(r->bands[3].z(), 25, kTol);
    EXPECT_NEAR(r->bands[3].c, 5, kTol); // straight band up to Lc

    c.StepNR = 3; // more steps than described: stops at the missing one
    EXPECT_THROW(draw(c), vb::RuntimeError);
}

TEST_F(ViewShapes, TwoDiameterStepDrillWidensAFlatLargeDiameter)
{
    Cutter c = cutter(13, 10, 30);
    c.LargeDiam = 10;
    c.StepLen = 12;
    c.PointAng = 118;
    c.StepAng = 90;
    auto r = draw(c);
    EXPECT_FLOAT_EQ(c.LargeDiam, 10.1f);
    EXPECT_NEAR(r->bands[2].b, 5.05, kTol);
    EXPECT_NEAR(r->bands[3].z() + r->bands[3].c, 30, kTol);
    // The shape reaches Lc: no shoulder ring under the shank.
    EXPECT_TRUE(r->discs.empty());
}

TEST_F(ViewShapes, SideCutterWithPilotAndCorners)
{
    Cutter c = cutter(14, 40, 10);
    c.CornerRad = 1;
    c.UpperRad = 2;
    c.DrillDiam = 8;
    c.DrillLen = 5;
    auto r = draw(c);
    EXPECT_NEAR(r->bands[0].z(), -5, kTol); // pilot below the tip
    EXPECT_EQ(r->bands[0].colour, rgb(settings().Couleur_Queue));
    expectChained(r->bands, 1, 20); // lower corner, side, upper corner
    EXPECT_NEAR(r->bands[19].z() + r->bands[19].c, 10, kTol);
    EXPECT_NEAR(r->bands[19].b, 18, kTol);
    c.Pilote = 1;
    r = draw(c);
    EXPECT_EQ(r->bands[0].colour, rgb(settings().Couleur_Outil));
}

TEST_F(ViewShapes, TouchProbeIsARedBall)
{
    Cutter c = cutter(16, 6, 10);
    c.Color = 255 * 65536; // blue cutting colour: the ball stays red
    auto r = draw(c);
    const auto spheres = r->d.of(PieceDessinee::Sphere);
    ASSERT_EQ(spheres.size(), 1u);
    EXPECT_EQ(spheres[0].colour, QVector3D(1, 0, 0));
    EXPECT_NEAR(spheres[0].z(), 3, kTol);
    ASSERT_EQ(r->bands.size(), 1u);
    EXPECT_NEAR(r->bands[0].c, 77, kTol);
}

TEST_F(ViewShapes, Apt7CornerJoinsBottomAndSide)
{
    Cutter c = cutter(17, 20, 30);
    c.CornerRad = 3;
    c.APT_E = 7;
    c.APT_F = 3;
    c.PointAng = 180;
    c.APT_B = 0;
    auto r = draw(c);
    // Bottom cone (flat here), arc steps, side band up to Lc.
    const size_t side = r->bands.size() - 2;
    EXPECT_NEAR(r->bands[0].b, 7, 1e-3);
    expectChained(r->bands, 0, side + 1);
    EXPECT_NEAR(r->bands[side].a, 10, 1e-3);
    EXPECT_NEAR(r->bands[side].z() + r->bands[side].c, 30, kTol);
}

TEST_F(ViewShapes, Apt10TwoArcs)
{
    Cutter c = cutter(18, 20, 30);
    c.PointAng = 180;
    c.APT_B = 0;
    c.CornerRad = 2; // circle 1 at the tip corner
    c.APT_E = 8;
    c.APT_F = 2;
    c.APT_R2 = 0;
    auto r = draw(c);
    const size_t side = r->bands.size() - 2;
    expectChained(r->bands, 0, side + 1);
    EXPECT_NEAR(r->bands[side].z() + r->bands[side].c, 30, kTol);
    EXPECT_NEAR(r->bands[side - 1].b, 10, 1e-2);
}

TEST_F(ViewShapes, HighSpeedEnd)
{
    Cutter c = cutter(20, 20, 30);
    c.CornerRad = 12; // large radius
    c.APT_R2 = 2;     // small radius
    c.PointDiam = 4;
    auto r = draw(c);
    EXPECT_DOUBLE_EQ(r->discs[0].b, 2);
    const size_t side = r->bands.size() - 2;
    expectChained(r->bands, 0, side + 1);
    EXPECT_NEAR(r->bands[side - 1].b, 10, kTol);
    EXPECT_NEAR(r->bands[side].a, 10, kTol);

    c.APT_R2 = 12; // R <= r: the construction cannot be computed
    EXPECT_THROW(draw(c), vb::RuntimeError);
}

TEST_F(ViewShapes, CounterboreWithFillet)
{
    Cutter c = cutter(21, 20, 30);
    c.DrillDiam = 8;
    c.DrillLen = 6;
    c.CornerRad = 1;
    c.PointDiam = 12;
    c.PointAng = 180; // flat face: no cone height
    auto r = draw(c);
    EXPECT_NEAR(r->bands[0].z(), -6, kTol);
    EXPECT_EQ(r->bands[0].colour, rgb(settings().Couleur_Queue));
    expectChained(r->bands, 1, 10);
    EXPECT_NEAR(r->bands[9].b, 5, kTol);
    EXPECT_EQ(r->bands[1].colour, rgb(settings().Couleur_Outil));
    EXPECT_NEAR(r->d.of(PieceDessinee::Disc)[1].a, 5, kTol);
}

TEST_F(ViewShapes, ConicBullNose)
{
    Cutter c = cutter(26, 20, 30);
    c.CornerRad = 2;
    c.PointAng = 90;
    auto r = draw(c);
    const size_t side = r->bands.size() - 2;
    expectChained(r->bands, 0, side);
    EXPECT_NEAR(r->bands[side - 1].b, 10, kTol);
    const double re = 2 * std::sin(45 * std::numbers::pi / 180);
    EXPECT_NEAR(r->bands[side - 1].c, (10 - re) / tanD(45), kTol);
}

TEST_F(ViewShapes, TSlotShoulder)
{
    Cutter c = cutter(27, 30, 10);
    c.ChamferLen = 2;
    c.ChamferAng = 45;
    auto r = draw(c);
    EXPECT_NEAR(r->discs[0].b, 13, kTol);
    EXPECT_NEAR(r->bands[1].c, 6, kTol);
    EXPECT_NEAR(r->bands[2].b, 13, kTol);
    EXPECT_EQ(r->discs.size(), 1u); // Lc reached: no shoulder ring
}

TEST_F(ViewShapes, ReverseDrillBothForms)
{
    Cutter c = cutter(28, 10, 5);
    c.PointLen = 20;
    c.ExcentDiam = 6;
    c.MandrelLen = 30;
    c.PointAng = 90;
    auto r = draw(c);
    const double v = 2 * tanD(45);
    EXPECT_NEAR(r->bands[0].c, 20 - v, kTol);
    EXPECT_NEAR(r->bands[1].b, 3, kTol);
    EXPECT_EQ(r->bands[1].colour, rgb(settings().Couleur_Outil));
    EXPECT_EQ(r->bands[0].colour, rgb(settings().Couleur_Queue));

    Cutter plain = cutter(28, 10, 5);
    plain.MandrelLen = 30;
    plain.MandrelDiam = 8;
    r = draw(plain);
    ASSERT_EQ(r->bands.size(), 3u);
    EXPECT_NEAR(r->bands[1].z(), 25, kTol);
    EXPECT_NEAR(r->bands[2].c, 50, kTol);
}

TEST_F(ViewShapes, DovetailCornerIsTangentToBottomAndFlank)
{
    Cutter c = cutter(29, 30, 8);
    c.ChamferAng = 30;
    c.CornerRad = 1;
    auto r = draw(c);
    const size_t flank = r->bands.size() - 2;
    expectChained(r->bands, 0, flank + 1);
    EXPECT_NEAR(r->discs[0].b, r->bands[0].a, kTol); // the arc starts at the disc's edge
    EXPECT_NEAR(r->bands[flank].b, 15 - tanD(30) * 8, kTol);
    EXPECT_NEAR(r->bands[flank].z() + r->bands[flank].c, 8, kTol);
    // No corner: a plain cone narrowing upwards.
    Cutter sharp = cutter(29, 30, 8);
    sharp.ChamferAng = 30;
    r = draw(sharp);
    EXPECT_NEAR(r->bands[0].a, 15, kTol);
    EXPECT_NEAR(r->bands[0].b, 15 - tanD(30) * 8, kTol);
}

TEST_F(ViewShapes, BarrelReachesTheDiameter)
{
    Cutter c = cutter(30, 20, 30);
    c.SubType = 1;
    c.APT_R2 = 50; // barrel radius
    c.APT_F2 = 10; // barrel centre height
    c.CornerRad = 1;
    auto r = draw(c);
    const size_t side = r->bands.size() - 2;
    expectChained(r->bands, 0, side + 1);
    EXPECT_NEAR(r->bands[side].a, 10, 1e-2);
    EXPECT_NEAR(r->bands[side].z(), 10, 1e-2);
}

TEST_F(ViewShapes, LaserBeamIsAFlatEnd)
{
    Cutter c = cutter(37, 2, 10);
    c.CornerRad = 1;
    auto r = draw(c);
    EXPECT_DOUBLE_EQ(r->discs[0].b, 1);
    EXPECT_DOUBLE_EQ(r->bands[0].c, 10);
}

} // namespace

#include <gtest/gtest.h>

#include "model/correctionv32_v33.h"
#include "model/library.h"
#include "support/scripted_ui.h"

#include <cmath>
#include <numbers>

using namespace CorrectionV32_V33;

namespace {

Cutter drill(float pointAngle)
{
    Cutter c;
    c.Type = "TWISTCUTTER";
    c.Diameter = 8;
    c.ShankDiam = 8;
    c.PointAng = pointAngle;
    c.CutEdgeLen = 40;
    c.Length = 80;
    return c;
}

} // namespace

TEST(Upgrade, CuttingLengthTakesCornerAndPoint)
{
    // The point angle is still 0 when the point is measured: 40 stays, then 118 is set.
    Cutter a = drill(0);
    Correction_Outil(a);
    EXPECT_FLOAT_EQ(a.CutEdgeLen, 40);
    EXPECT_FLOAT_EQ(a.PointAng, 118);
    EXPECT_EQ(a.RotDir, "R");
    EXPECT_EQ(a.EdgeNr, 2);

    Cutter b = drill(118);
    Correction_Outil(b);
    EXPECT_NEAR(b.CutEdgeLen, 40 + 4 / std::tan(59 * std::numbers::pi / 180), 1e-4);

    Cutter mill;
    mill.Type = "ENDCUTTER";
    mill.Diameter = 10;
    mill.CornerRad = 0.5f;
    mill.CutEdgeLen = 20;
    mill.EdgeNr = 4;
    mill.RotDir = "L";
    Correction_Outil(mill);
    EXPECT_FLOAT_EQ(mill.CutEdgeLen, 20.5f);
    EXPECT_FLOAT_EQ(mill.UseableLen, 0.5f);
    EXPECT_EQ(mill.EdgeNr, 4);
    EXPECT_EQ(mill.RotDir, "L");
    EXPECT_FLOAT_EQ(mill.ShankDiam, 0.1f);
}

TEST(Upgrade, TypeSpecificSteps)
{
    Cutter boring;
    boring.Type = "BORINGCUTTER";
    boring.Diameter = 20;
    boring.ShankDiam = 32;
    boring.Length = 100; // no cutting length: the length
    Correction_Outil(boring);
    EXPECT_FLOAT_EQ(boring.DiamL, 20);
    EXPECT_FLOAT_EQ(boring.DiamH, 32);
    EXPECT_FLOAT_EQ(boring.CutEdgeLen, 100);

    Cutter centre;
    centre.Type = "CENTERCUTTER";
    Correction_Outil(centre);
    EXPECT_FLOAT_EQ(centre.ChamferAng, 45);

    Cutter hs;
    hs.Type = "HIGHSPEEDCUTTER";
    hs.Diameter = 10;
    hs.CornerRad = 1;
    Correction_Outil(hs);
    EXPECT_FLOAT_EQ(hs.APT_R2, 0.5f);
    EXPECT_FLOAT_EQ(hs.APT_E, 4.8f);
    EXPECT_FLOAT_EQ(hs.APT_F, 1);
    EXPECT_FLOAT_EQ(hs.APT_E2, 4.5f);
    EXPECT_FLOAT_EQ(hs.APT_F2, 0.6f);
    EXPECT_FLOAT_EQ(hs.PointDiam, 8.2f);
}

TEST(Upgrade, FeedsBecomeRatiosSpeedAndFeedPerTooth)
{
    Cutter c;
    c.Diameter = 10;
    c.EdgeNr = 2;
    CutParam p;
    p.F1 = 1000;
    p.F2 = 500;
    p.F5 = 250;
    p.S = 5000;
    c.Param.append(p);
    CutParam none; // no feeds: untouched
    none.S = 3000;
    none.Vc = 12;
    c.Param.append(none);
    c.NbCutPara = 2;
    Correction_Outil(c);
    EXPECT_FLOAT_EQ(c.Param[1].Fz, 0.1f);
    EXPECT_NEAR(c.Param[1].Vc, 157.08, 0.001);
    EXPECT_FLOAT_EQ(c.Param[1].Pc_F2, 0.5f);
    EXPECT_FLOAT_EQ(c.Param[1].Pc_F5, 0.25f);
    EXPECT_FLOAT_EQ(c.Param[1].Pc_F9, 0);
    EXPECT_FLOAT_EQ(c.Param[2].Vc, 12);
    EXPECT_FLOAT_EQ(c.Param[2].Fz, 0);
}

TEST(Upgrade, SteppedShankWithoutNeckHeightIsKept)
{
    ScriptedUi ui;
    Cutter c;
    c.Ident = "stepped";
    c.ShankDiam = 6;
    c.CpUp.Type = "CLAMP";
    c.CpUp.Name = "W12";
    c.CpUp.Diam = 12;
    c.CpUp.MinDiam = 12;
    c.CpUp.MaxDiam = 12;
    c.NbProfil = 1;
    c.Profil.append(ProfilPoint{});
    Correction_Outil(c);
    EXPECT_EQ(c.CpUp.Name, "W12");
    EXPECT_FLOAT_EQ(c.ShankDiam, 6);
    EXPECT_EQ(c.NbProfil, 1);
    EXPECT_TRUE(ui.lastStatus().contains("stepped"));
}

TEST(Upgrade, AssemblyDropsEmptySlotsAndFitsItsCutter)
{
    model::reset();
    ToolListe& lib = model::library();
    Cutter c;
    c.Length = 50;
    const int ci = lib.addCutter(c);
    Holder h5, h7;
    h5.Length = 30;
    h7.Length = 45;
    for (int i = 1; i <= 7; ++i)
        lib.addHolder(i == 5 ? h5 : i == 7 ? h7 : Holder{});
    Tool t;
    t.CutterIndex = ci;
    t.Length = 150;
    for (int h : {5, 0, 0, 7})
        t.HolderList.append(h);
    t.NbHolder = 4;
    Correction_Assemblage(t);
    EXPECT_EQ(t.NbHolder, 2);
    ASSERT_EQ(t.HolderList.count(), 2);
    EXPECT_EQ(t.HolderList[1], 5);
    EXPECT_EQ(t.HolderList[2], 7);
    EXPECT_FLOAT_EQ(lib.Cutters[ci].Length, 75);
    model::reset();
}

TEST(Upgrade, ComponentConnectionsFromItsProfile)
{
    Holder h;
    h.Profil.append(ProfilPoint{0, 0, {}, {}, {}});
    h.Profil.append(ProfilPoint{16, 0, {}, {}, {}});
    h.NbProfil = 2;
    h.CpUp.Type = "FORM";
    h.CpUp.Name = "HSK63";
    EXPECT_EQ(Correction_Composant(h), 0);
    EXPECT_EQ(h.CpDn.Type, "CLAMP");
    EXPECT_EQ(h.CpDn.Name, "XX_32");
    EXPECT_FLOAT_EQ(h.CpDn.Diam, 32);
    EXPECT_FLOAT_EQ(h.CpDn.MaxDiam, 30.4f);
    EXPECT_EQ(h.CpUp.Name, "HSK63");

    Holder bare; // no second point: radius 0, never a crash
    Correction_Composant(bare);
    EXPECT_EQ(bare.CpUp.Name, "XX_0");
}

// Placing blocks by inserts, and the extents of selections and drawings.

#include <gtest/gtest.h>

#include "profile_editor/moddrafting.h"

#include "draft_builders.h"

using namespace modDrafting;

namespace {

// Model space plus one block "B" holding a circle of radius 1 at (1, 0), a
// line and a text, all on layer "BL" in red.
Drawings_t WithBlock()
{
    Drawings_t d(2);
    d[0].Name = "ENTITIES";
    d[1].Name = "B";
    DraftArc c;
    c.Center = P(1, 0);
    c.Radius = 1;
    c.EndAngle = 360;
    c.Props.Name = "BL";
    c.Props.Color = 255;
    d[1].Arcs.push_back(c);
    DraftLine l = LineFromCoords(0, 0, 2, 0);
    l.Props.Name = "BL";
    l.Props.Width = 2;
    d[1].Lines.push_back(l);
    DraftText t;
    t.Position = P(1, 1);
    t.Height = 2;
    d[1].Texts.push_back(t);
    return d;
}

DraftInsert Insert(float sx, float sy, float rot, float x, float y)
{
    DraftInsert i;
    i.BlockName = "B";
    i.ScaleX = sx;
    i.ScaleY = sy;
    i.Rotation = rot;
    i.Position = P(x, y);
    i.Props.Name = "INS";
    i.Props.Number = 4;
    i.Props.Color = 65280;
    return i;
}

} // namespace

TEST(Blocks, ScaledInsertTurnsArcsIntoPolyLines)
{
    const Drawings_t d = WithBlock();
    DraftInsert ins = Insert(2, 2, 0, 10, 0);
    Drawings_t r;
    TransformBlock(d, ins, r);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].Name, "B");
    EXPECT_EQ(r[1].Name, "B");
    EXPECT_TRUE(r[0].Arcs.empty());
    ASSERT_EQ(r[0].PolyLines.size(), 1u);
    EXPECT_NEAR(r[0].PolyLines[0].Vertices[0].X, 14, 1e-4); // (2, 0) * 2 + (10, 0)
    EXPECT_EQ(r[0].PolyLines[0].Props.Name, "INS");
    EXPECT_EQ(r[0].PolyLines[0].Props.Color, 255); // keeps its own colour
    EXPECT_NEAR(r[0].Lines[0].P2.X, 14, 1e-5);
    EXPECT_EQ(r[0].Lines[0].Props.Width, 2);
    EXPECT_EQ(r[0].Lines[0].Props.Number, 4);
    EXPECT_FLOAT_EQ(r[0].Texts[0].Height, 2); // height not scaled
}

TEST(Blocks, UnitInsertTurnsArcs)
{
    const Drawings_t d = WithBlock();
    DraftInsert ins = Insert(0, 0, 90, 0, 5); // zero scales read as 1
    Drawings_t r;
    TransformBlock(d, ins, r);
    EXPECT_FLOAT_EQ(ins.ScaleX, 1);
    EXPECT_FLOAT_EQ(ins.ScaleY, 1);
    ASSERT_EQ(r[0].Arcs.size(), 1u);
    EXPECT_TRUE(r[0].PolyLines.empty());
    EXPECT_FLOAT_EQ(r[0].Arcs[0].StartAngle, 90);
    EXPECT_FLOAT_EQ(r[0].Arcs[0].EndAngle, 450);
    EXPECT_NEAR(r[0].Arcs[0].Center.X, 0, 1e-5);
    EXPECT_NEAR(r[0].Arcs[0].Center.Y, 6, 1e-5);
    EXPECT_FLOAT_EQ(r[0].Texts[0].Rotation, 90);

    DraftInsert missing = Insert(1, 1, 0, 0, 0);
    missing.BlockName = "NONE";
    TransformBlock(d, missing, r);
    EXPECT_TRUE(r[0].Lines.empty() && r[0].Arcs.empty() && r[0].Texts.empty());
}

TEST(Blocks, ExplodeInsertAppendsToModelSpace)
{
    Drawings_t d = WithBlock();
    d[0].Inserts.push_back(Insert(1, 1, 0, 3, 0));
    DraftInsert nested = Insert(1, 1, 0, 0, 0);
    nested.BlockName = "B";
    d[1].Inserts.push_back(nested); // a block placing itself is not expanded further
    ExplodeInsert(d, 0, 0);
    EXPECT_EQ(d[0].Lines.size(), 1u);
    EXPECT_EQ(d[0].Arcs.size(), 1u);
    ASSERT_EQ(d[0].Inserts.size(), 1u);
    EXPECT_NEAR(d[0].Inserts[0].Position.X, 3, 1e-5);
}

TEST(Extents, SelectionAndDrawing)
{
    Drawings_t d(1);
    d[0].Lines.push_back(LineFromCoords(0, 0, 100, 50));
    const DraftLine box = GetDrawingExtents(d, 0);
    EXPECT_FLOAT_EQ(box.P1.X, -5);
    EXPECT_FLOAT_EQ(box.P1.Y, -2.5);
    EXPECT_FLOAT_EQ(box.P2.X, 105.25);
    EXPECT_FLOAT_EQ(box.P2.Y, 52.625);

    // Texts never count: alone they give the inverted start box.
    d[0].Texts.resize(2);
    const DraftLine inv = GetSelectionExtents({{"Text", 0}, {"Text", 1}}, d, 0);
    EXPECT_FLOAT_EQ(inv.P1.X, 35200);
    EXPECT_FLOAT_EQ(inv.P1.Y, 35200);
    EXPECT_FLOAT_EQ(inv.P2.X, -35360);
    EXPECT_FLOAT_EQ(inv.P2.Y, -35360);

    // The caller's drawings do not change.
    EXPECT_EQ(d[0].Lines.size(), 1u);
    EXPECT_EQ(d[0].Lines[0].Props.Number, 0);

    const DraftLine none = GetSelectionExtents({}, d, 0);
    EXPECT_FLOAT_EQ(none.P1.X, 0);
    EXPECT_FLOAT_EQ(none.P2.X, 0);
    EXPECT_FLOAT_EQ(GetDrawingExtents(d, 3).P2.X, 0);
}

TEST(Extents, CurvesInsertsAndPointsOnly)
{
    // An arc counts by its polyline, an insert by its placed content.
    Drawings_t d = WithBlock();
    DraftArc a;
    a.Center = P(0, 0);
    a.Radius = 10;
    a.StartAngle = 0;
    a.EndAngle = 90;
    d[0].Arcs.push_back(a);
    d[0].Inserts.push_back(Insert(1, 1, 0, 20, 0)); // circle 20..22, line 20..22
    const DraftLine box = GetDrawingExtents(d, 0);
    const float w = 22.0f, h = 10.0f;
    EXPECT_NEAR(box.P1.X, -w / 20, 1e-4);
    EXPECT_NEAR(box.P1.Y, -1 - (h + 1) / 20, 2e-3); // the circle has no vertex at 270
    EXPECT_NEAR(box.P2.X, 22 + (22 + w / 20) / 20, 1e-4);

    // A drawing without any line once split gives the box of its marked points.
    Drawings_t pts(1);
    pts[0].Points = {P(0, 0), P(10, 20)};
    const DraftLine pb = GetDrawingExtents(pts, 0);
    EXPECT_FLOAT_EQ(pb.P1.X, -0.5f);
    EXPECT_FLOAT_EQ(pb.P2.Y, 21.05f);
    Drawings_t textsOnly(1);
    textsOnly[0].Texts.resize(1);
    const DraftLine tb = GetDrawingExtents(textsOnly, 0);
    EXPECT_FLOAT_EQ(tb.P1.X, 0);
    EXPECT_FLOAT_EQ(tb.P2.X, 0);
}

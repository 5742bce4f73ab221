// Selection routines: window, pick, layers, types, horizontal and small.

#include <gtest/gtest.h>

#include "draft_builders.h"
#include "profile_editor/moddrafting_selection.h"

using namespace modDrafting;

namespace {

// An element's layer travels in Props.Name, so the layer tests set it here.
DraftLine L(float x1, float y1, float x2, float y2, const char* layer = "")
{
    DraftLine l = LineFromCoords(x1, y1, x2, y2);
    l.Props.Name = QString::fromLatin1(layer);
    return l;
}

// Writes the list as text in its own order, {"Line", 2} giving "Line2", so one string comparison
// also checks order and duplicates.
QString Refs(const RefList& r)
{
    QStringList s;
    for (const ElementRef& e : r)
        s << e.Kind + QString::number(e.Index);
    return s.join(' ');
}

// The drawings belong to the fixture and are passed to each routine, but the selection count and
// tolerance live in the shared editor() state, hence the reset on both sides of every test.
class Selection : public ::testing::Test {
protected:
    void SetUp() override
    {
        modDrafting::reset();
        d.resize(1);
        d[0].Name = "0";
    }
    void TearDown() override { modDrafting::reset(); }
    RefList window(float x1, float y1, float x2, float y2)
    {
        RefList r;
        // The selectors write at SelectedCount, not at the end of the list, so a fresh list needs
        // a count of zero.
        editor().SelectedCount = 0;
        SelectWindow(LineFromCoords(x1, y1, x2, y2), d, 0, r);
        return r;
    }
    Drawings_t d;
};

TEST_F(Selection, WindowByKind)
{
    Drawing& g = d[0];
    g.Points = {P(1, 1), P(50, 50)};
    g.Lines = {L(-5, 2, 5, 2), L(20, 20, 30, 30), L(2, 2, 3, 3)};
    // r10 arc whose centre is inside but the window is too small for it,
    // an arc crossing the top side with both ends outside.
    g.Arcs = {Arc(0, 0, 10, 0, 90), Arc(0, -1, 10, 30, 150)};
    DraftPolyLine pl;
    pl.Vertices = {P(1, 4), P(2, 4), P(3, 5), P(4, 5)};
    g.PolyLines = {pl};
    DraftText t;
    t.Position = P(-3, 6);
    t.TextWidth = 4;
    g.Texts = {t};
    // Arc0 stays out because the window's farthest corner (6, 7.5) is only 9.6 from its centre,
    // short of the radius 10. Arc1 meets the top side at X = 5.27. The text starts outside at X =
    // -3, but its width of 4 reaches X = 1.
    const QString expected = "Point0 Line0 Line2 Arc1 PolyLine0 Text0";
    // Corners in any order select the same elements.
    EXPECT_EQ(Refs(window(-2, -2, 6, 7.5f)), expected);
    EXPECT_EQ(Refs(window(6, 7.5f, -2, -2)), expected);
    EXPECT_EQ(Refs(window(-2, 7.5f, 6, -2)), expected);
    EXPECT_EQ(Refs(window(6, -2, -2, 7.5f)), expected);
    EXPECT_EQ(editor().SelectedCount, 6);
}

TEST_F(Selection, WindowUpToTheAxisTakesWhatReachesIt)
{
    d[0].Lines = {L(0.05f, 0, 0.05f, 10), L(-4, 5, 8, 5), L(0.2f, 0, 0.2f, 10), L(0.1f, 3, 6, 3)};
    // Line3 only touches the window, starting exactly on its side at X = 0.1, and still counts;
    // Line2 at 0.2 is beyond it.
    EXPECT_EQ(Refs(window(-100, -100, 0.1f, 110)), "Line0 Line1 Line3");
}

TEST_F(Selection, InsertsAreTestedByTheirPlacedContent)
{
    d.resize(2);
    d[1].Name = "B";
    d[1].Lines = {L(0, 0, 1, 0)};
    DraftInsert near, far;
    near.BlockName = far.BlockName = "B";
    near.ScaleX = near.ScaleY = far.ScaleX = far.ScaleY = 1;
    far.Position = P(100, 100);
    d[0].Inserts = {near, far};
    EXPECT_EQ(Refs(window(-1, -1, 2, 2)), "Insert0");
    EXPECT_EQ(editor().SelectedCount, 1);

    // A block inserting itself (and one inserting the other) ends; the
    // nesting is followed to its depth limit.
    d.resize(3);
    d[1].Inserts = {near};
    d[2].Name = "C";
    DraftInsert c = near;
    c.BlockName = "C";
    d[2].Inserts = {near};
    // Drawing 0 now places only C, so B's line is reached through two levels of inserts.
    d[0].Inserts = {c};
    d[1].Lines = {L(500, 500, 501, 500)};
    // With nothing to find near the origin, no early hit can end the walk through B inside B.
    EXPECT_EQ(Refs(window(-1, -1, 2, 2)), "");
    EXPECT_EQ(Refs(window(499, 499, 502, 502)), "Insert0");
    ElementRef ref;
    DraftPoint hit;
    EXPECT_FALSE(PickElement(0.1, 0.1, d, 0, P(0, 0), ref, hit));
    EXPECT_TRUE(PickElement(0.1, 0.1, d, 0, P(500.5f, 500), ref, hit));
    EXPECT_EQ(ref.Kind, "Insert");
}

TEST_F(Selection, PickFindsWhatCrossesTheBox)
{
    d[0].Points = {P(20, 20)};
    d[0].Lines = {L(0, 0, 0.2f, 0), L(-5, 5, 5, 5)};
    d[0].Arcs = {Arc(10, 0, 3, 0, 180)};
    ElementRef ref;
    DraftPoint hit;
    // 10 pixels of 0.1: a box of 1 x 1 around the point.
    ASSERT_TRUE(PickElement(0.1, 0.1, d, 0, P(1, 5.2f), ref, hit));
    EXPECT_EQ(ref.Kind, "Line");
    EXPECT_EQ(ref.Index, 1);
    // The hit lies on the line at Y = 5, not at the picked Y of 5.2.
    EXPECT_FLOAT_EQ(hit.Y, 5);
    ASSERT_TRUE(PickElement(0.1, 0.1, d, 0, P(10.2f, 3), ref, hit));
    EXPECT_EQ(ref.Kind, "Arc");
    ASSERT_TRUE(PickElement(0.1, 0.1, d, 0, P(20.3f, 19.8f), ref, hit));
    EXPECT_EQ(ref.Kind, "Point");
    // A short line wholly inside the box crosses none of its sides.
    EXPECT_FALSE(PickElement(0.1, 0.1, d, 0, P(0.1f, 0), ref, hit));
    int sides = 0;
    // The callback receives the sides of the pick box, and does so even when nothing is picked.
    PickElement(0.1, 0.1, d, 0, P(0.1f, 0), ref, hit, [&sides](const DraftLine&) { ++sides; });
    EXPECT_EQ(sides, 4);
}

TEST_F(Selection, HorizontalSmallLayersAndTypes)
{
    Drawing& g = d[0];
    g.Lines = {L(0, 0, 10, 0.004f, "NOCUT"), L(0, 0, 10, 0.006f, "CUT"), L(0, 0, 0.09f, 0, "A"),
               L(0, 0, 0, 0.11f, "")};
    g.Arcs = {Arc(0, 0, 5, 0, 360), Arc(0, 0, 0.05f, 10, 80), Arc(0, 0, 5, 10, 10.05f)};
    g.Arcs[0].Props.Name = "NOCUT";
    g.Points = {P(1, 1)};
    g.Texts = {DraftText{}};
    g.Inserts = {DraftInsert{}};
    RefList r;
    editor().SelectedCount = 0;
    // Arc2 counts as horizontal because its ends differ by only about 0.0043 in Y; those of Arc1
    // differ by about 0.04.
    SelectHorizontal(d, 0, r);
    EXPECT_EQ(Refs(r), "Line0 Line2 Arc0 Arc2") << "0.004 yes, 0.006 no; full circle";
    r.clear();
    editor().SelectedCount = 0;
    editor().DTol = 0.1;
    // Arc2 is only about 0.0044 long and is still not small, so length does not decide for arcs;
    // Arc1 has a radius of 0.05.
    SelectSmall(d, 0, r);
    EXPECT_EQ(Refs(r), "Line2 Arc1");
    r.clear();
    editor().SelectedCount = 0;
    SelectOtherLayers(d, 0, r, "NOCUT", "");
    EXPECT_EQ(Refs(r), "Line1 Line2") << "every named layer other than NOCUT";
    // Neither list nor count is cleared here, so the NOCUT elements follow the two already taken.
    SelectLayer("NOCUT", d, 0, r);
    EXPECT_EQ(Refs(r), "Line1 Line2 Line0 Arc0");
    EXPECT_EQ(editor().SelectedCount, 4);
    r.clear();
    editor().SelectedCount = 0;
    SelectOtherTypes(d, 0, r);
    EXPECT_EQ(Refs(r), "Point0 Text0 Insert0");
    // Appending writes from SelectedCount on.
    editor().SelectedCount = 1;
    // Of the three entries only the first is kept; the rest are overwritten and the list grows to
    // four.
    SelectOtherTypes(d, 0, r);
    EXPECT_EQ(Refs(r), "Point0 Point0 Text0 Insert0");
}

} // namespace

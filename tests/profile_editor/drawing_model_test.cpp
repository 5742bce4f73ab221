// The drawing model: deletion with index fix-up, selections, listings,
// layer counts and the element information nodes.

#include <gtest/gtest.h>

#include "profile_editor/moddrafting.h"

using namespace modDrafting;

namespace {

DraftLine LineX(float x)
{
    return LineFromCoords(x, 0, x, 1);
}

std::vector<QString> Describe(const RefList& l)
{
    std::vector<QString> r;
    for (const auto& e : l)
        r.push_back(e.Kind + QLatin1Char(' ') + QString::number(e.Index));
    return r;
}

} // namespace

TEST(DrawingModel, DeleteElementsFixesLaterEntries)
{
    Drawing d;
    for (int i = 0; i < 5; ++i)
        d.Lines.push_back(LineX(float(i)));
    editor().SelectedCount = 4;
    RefList list{{"Line", 3}, {"Line", 1}, {"Line", 3}};
    DeleteElements(list, d);
    // Line 3, then line 1 are gone; the repeated entry became -1 and deleted nothing.
    ASSERT_EQ(d.Lines.size(), 3u);
    EXPECT_EQ(d.Lines[0].P1.X, 0);
    EXPECT_EQ(d.Lines[1].P1.X, 2);
    EXPECT_EQ(d.Lines[2].P1.X, 4);
    EXPECT_EQ(list[2].Index, -1);
    EXPECT_EQ(editor().SelectedCount, 0);

    // Entries of other kinds are untouched; deleting the only element empties the array.
    Drawing one;
    one.Lines.push_back(LineX(0));
    one.Arcs.resize(2);
    RefList l2{{"Line", 0}, {"Arc", 1}, {"Arc", 0}, {"Face", 0}};
    one.Faces.resize(1);
    DeleteElements(l2, one);
    EXPECT_FALSE(HasElements(one.Lines));
    EXPECT_TRUE(one.Arcs.empty());
    EXPECT_EQ(one.Faces.size(), 1u); // faces are never deleted this way
}

TEST(DrawingModel, IndexesBeyondSixteenBits)
{
    Drawing d;
    d.Points.resize(40000);
    d.Points[39999].X = 7;
    RefList list{{"Point", 35000}, {"Point", 39999}};
    DeleteElements(list, d);
    EXPECT_EQ(list[1].Index, 39998);
    ASSERT_EQ(d.Points.size(), 39998u);
    EXPECT_EQ(d.Points.back().X, 0); // the point at 39999 went with the second entry
    EXPECT_EQ(ListElements(d).back().Index, 39997);
}

TEST(DrawingModel, SelectionsAndListing)
{
    RefList dst{{"Arc", 2}, {"Line", 0}};
    AppendSelection({{"Arc", 2}}, dst);
    EXPECT_EQ(Describe(dst), (std::vector<QString>{"Arc 2", "Line 0", "BLANK 2"}));

    RefList refs;
    AddRef(refs, {"", 4});
    AddRef(refs, {"Text", 1});
    EXPECT_EQ(Describe(refs), (std::vector<QString>{"Text 1"}));

    Drawing d;
    d.Texts.resize(1);
    d.Points.resize(2);
    d.Lines.resize(1);
    d.Faces.resize(3);
    EXPECT_EQ(Describe(ListElements(d)), (std::vector<QString>{"Point 0", "Point 1", "Line 0", "Text 0"}));
}

TEST(DrawingModel, CountOnLayerAndFind)
{
    Drawing d;
    DraftArc a;
    a.Props.Name = "CUT";
    d.Arcs.push_back(a);
    DraftPoint p;
    p.Props.Name = "CUT";
    d.Points.push_back(p);
    DraftText t;
    t.Props.Name = "CUT";
    d.Texts.push_back(t);
    DraftLine l;
    l.Props.Name = "cut";
    d.Lines.push_back(l);
    // Points and texts do not count; a name in another case is the same layer.
    EXPECT_EQ(CountOnLayer(d, "CUT"), 2);
    EXPECT_EQ(CountOnLayer(d, "Cut"), 2);
    l.Props.Name = "CUTTER";
    d.Lines.push_back(l);
    EXPECT_EQ(CountOnLayer(d, "CUT"), 2);

    Drawings_t all(3);
    all[0].Name = "ENTITIES";
    all[1].Name = "B1";
    all[2].Name = "B1";
    EXPECT_EQ(FindDrawing(all, "B1"), 1);
    EXPECT_EQ(FindDrawing(all, "b1"), -1);
    EXPECT_EQ(FindDrawing({}, "B1"), -1);
}

TEST(DrawingModel, ElementInfoAndMerge)
{
    Drawings_t d(1);
    d[0].Lines.resize(3);
    d[0].Arcs.resize(1);
    const auto nodes = FillElementInfo(d);
    ASSERT_EQ(nodes.size(), 2);
    EXPECT_EQ(nodes[0], qMakePair(QString("Line"), QString("Line ( 3 )")));
    EXPECT_EQ(nodes[1], qMakePair(QString("Arc"), QString("Arc ( 1 )")));

    Drawings_t dst(1);
    dst[0].Lines.resize(1);
    d[0].Faces.resize(2);
    d[0].Name = "SRC";
    MergeDrawings(d, dst);
    EXPECT_EQ(dst[0].Lines.size(), 4u);
    EXPECT_EQ(dst[0].Arcs.size(), 1u);
    EXPECT_TRUE(dst[0].Faces.empty());
    EXPECT_TRUE(dst[0].Name.isEmpty());
}

TEST(DrawingModel, ResetRestoresDefaults)
{
    Drawings().resize(2);
    DraftLayers().resize(1);
    editor().DTol = 0.004;
    editor().IdOutilEdite = 3;
    reset();
    EXPECT_TRUE(Drawings().empty());
    EXPECT_TRUE(DraftLayers().empty());
    EXPECT_DOUBLE_EQ(editor().DTol, 0.1);
    EXPECT_EQ(editor().IdOutilEdite, 0);
}

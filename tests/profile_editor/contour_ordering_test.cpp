// Ordering sweep, contour building, cut analysis and the offset search.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "draft_builders.h"
#include "profile_editor/moduleselection.h"
#include "profile_editor/sessionediteur.h"
#include "support/scripted_ui.h"

using namespace modDrafting;

namespace {

DraftLine L(float x1, float y1, float x2, float y2, const char* layer = "")
{
    DraftLine l = LineFromCoords(x1, y1, x2, y2);
    l.Props.Name = QString::fromLatin1(layer);
    return l;
}

// Angles are in degrees: A(15, 20, 5, 90, 180) has its ends at (15, 25) and (10, 20).
DraftArc A(float cx, float cy, float r, float s, float e, const char* layer = "")
{
    DraftArc a = Arc(cx, cy, r, s, e);
    a.Props.Name = QString::fromLatin1(layer);
    return a;
}

// An expected contour point. "C" is a point on the contour; "M" is the centre of an arc and stands
// between the arc's two ends.
struct Pt {
    const char* kind;
    float x, y;
};

std::string Text(const VBArray<ContourPoint>& c) { return ::ContourText(c); }

// Must write the same form as ContourText, because contours are compared as strings.
// QString::number keeps six digits, so 10.1f is written as 10.1 and float rounding does not show.
std::string Text(const std::vector<Pt>& v)
{
    std::string s;
    for (const Pt& p : v)
        s += std::string(p.kind) + "(" + QString::number(p.x).toStdString() + "," +
             QString::number(p.y).toStdString() + ") ";
    return s;
}

// The drawing, contour and tolerance live in shared editor state, while the session and the
// scripted message boxes belong to the test object.
class Ordering : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tests also call SetUp themselves between cases to empty the shared state. It leaves s
        // and ui alone, so captions, layer names, counts, the view window and recorded boxes carry
        // over unless set again.
        modDrafting::reset();
        resetSettings();
        Drawings().resize(1);
        Drawings()[0].Name = "0";
        // Ends closer than this count as touching; a gap of exactly 0.1 does not.
        editor().DTol = 0.1;
    }
    void TearDown() override
    {
        modDrafting::reset();
        resetSettings();
    }
    Drawing& g() { return Drawings()[0]; }
    // Zoom to the drawing and order it.
    bool order()
    {
        // The sweep covers only the view window, so without this step elements outside the last
        // view would be left out.
        s.ZoomCentre();
        return s.CmdOrder_Click();
    }
    ScriptedUi ui;
    SessionEditeur s;
};

TEST_F(Ordering, ContoursOfSmallDrawings)
{
    struct Case {
        const char* name;
        std::vector<DraftLine> lines;
        std::vector<DraftArc> arcs;
        std::vector<Pt> contour;
        size_t linesAfter; // the drawing's lines once the connections are added
    };
    // Each contour starts and ends at X = 0, which takes two connecting lines. A single line
    // therefore gives 1 + 2 = 3 lines, a straight link over a gap makes 2 + 2 + 1 = 5, and a step
    // with a corner makes 2 + 2 + 2 = 6. A touching gap adds no line and keeps the first end: Y
    // 10, not 10.09.
    const std::vector<Case> cases = {
        {"single line listed downward", {L(5, 20, 5, 0)}, {},
         {{"C", 0, 0}, {"C", 5, 0}, {"C", 5, 20}, {"C", 0, 20}}, 3},
        {"single line listed upward", {L(5, 0, 5, 20)}, {},
         {{"C", 0, 0}, {"C", 5, 0}, {"C", 5, 20}, {"C", 0, 20}}, 3},
        {"gap of 0.1 is not touching", {L(5, 0, 5, 10), L(5, 10.1f, 5, 20)}, {},
         {{"C", 0, 0}, {"C", 5, 0}, {"C", 5, 10}, {"C", 5, 10.1f}, {"C", 5, 20}, {"C", 0, 20}}, 5},
        {"gap of 0.09 touches", {L(5, 0, 5, 10), L(5, 10.09f, 5, 20)}, {},
         {{"C", 0, 0}, {"C", 5, 0}, {"C", 5, 10}, {"C", 5, 20}, {"C", 0, 20}}, 4},
        {"0.005 in X over 3 in Y: one straight link", {L(10, 0, 10, 5), L(10.005f, 8, 10.005f, 20)}, {},
         {{"C", 0, 0}, {"C", 10, 0}, {"C", 10, 5}, {"C", 10.005f, 8}, {"C", 10.005f, 20}, {"C", 0, 20}}, 5},
        {"step outward: corner at the smaller radius", {L(10, 0, 10, 5), L(12, 8, 12, 20)}, {},
         {{"C", 0, 0}, {"C", 10, 0}, {"C", 10, 5}, {"C", 10, 8}, {"C", 12, 8}, {"C", 12, 20}, {"C", 0, 20}}, 6},
        {"step inward: corner at the smaller radius", {L(12, 0, 12, 5), L(10, 8, 10, 20)}, {},
         {{"C", 0, 0}, {"C", 12, 0}, {"C", 12, 5}, {"C", 10, 5}, {"C", 10, 8}, {"C", 10, 20}, {"C", 0, 20}}, 6},
        {"single arc followed from its lower end", {}, {A(10, 10, 5, 90, 270)},
         {{"C", 0, 5}, {"C", 10, 5}, {"M", 10, 10}, {"C", 10, 15}, {"C", 0, 15}}, 2},
        {"line, fillet, line", {L(10, 0, 10, 20), L(15, 25, 15, 40)}, {A(15, 20, 5, 90, 180)},
         {{"C", 0, 0}, {"C", 10, 0}, {"C", 10, 20}, {"M", 15, 20}, {"C", 15, 25}, {"C", 15, 40}, {"C", 0, 40}},
         4},
    };
    for (const Case& c : cases) {
        // GoogleTest runs SetUp once for the whole test, so each further case has to clear the
        // previous drawing and contour itself.
        SetUp();
        g().Lines = c.lines;
        g().Arcs = c.arcs;
        ASSERT_TRUE(order()) << c.name;
        EXPECT_EQ(Text(editor().Contour), Text(c.contour)) << c.name;
        EXPECT_EQ(g().Lines.size(), c.linesAfter) << c.name;
        EXPECT_EQ(editor().ContourReady, -1) << c.name;
        // Connections are appended after the drawn lines, so the first indices are still the
        // case's own lines. One listed from Y 20 to 0 must have had its ends exchanged.
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_LE(g().Lines[i].P1.Y, g().Lines[i].P2.Y) << c.name << ": stored upward";
    }
}

TEST_F(Ordering, StepConnectionLinesRunFromTheLaterPointToTheEarlier)
{
    Drawing d;
    ContourPoint k;
    // The result is the number of lines added. The corner takes the smaller X, 10, and the Y of
    // the point with the larger X, 8; stepping inward from (12, 5) to (10, 8) it is (10, 5) by the
    // same rule.
    EXPECT_EQ(ModuleSelection::Relier_Points(d, {10, 5, "C"}, {12, 8, "C"}, DraftLayer{}, false, &k), 2);
    EXPECT_EQ(k.X, 10);
    EXPECT_EQ(k.Y, 8);
    ASSERT_EQ(d.Lines.size(), 2u);
    EXPECT_EQ(d.Lines[0].P1.X, 12); // B -> K
    EXPECT_EQ(d.Lines[0].P2.X, 10);
    EXPECT_EQ(d.Lines[0].P2.Y, 8);
    EXPECT_EQ(d.Lines[1].P1.Y, 8); // K -> A
    EXPECT_EQ(d.Lines[1].P2.Y, 5);
    // The straight flag makes every link one line.
    EXPECT_EQ(ModuleSelection::Relier_Points(d, {10, 5, "C"}, {12, 8, "C"}, DraftLayer{}, true), 1);
    EXPECT_EQ(d.Lines.size(), 3u);
}

TEST_F(Ordering, TwelveElementsGiveTheCaptionAndEmptyLayerLeavesItAlone)
{
    for (int i = 0; i < 12; ++i)
        g().Lines.push_back(L(5 + (i % 2) * 0.05f, 2.0f * i, 5 + (i % 2) * 0.05f, 2.0f * i + 2));
    s.Caption = "before";
    ASSERT_TRUE(order());
    EXPECT_EQ(s.Caption, Ressource::Lire_Texte(10205) + "12" + Ressource::Lire_Texte(10206));
    EXPECT_EQ(editor().OrderList.size(), 12u);
    // Ordering leaves one blank entry in the drawing's stored order; the ordered elements are in
    // the editor's OrderList.
    ASSERT_EQ(g().Order.size(), 1u);
    EXPECT_TRUE(g().Order[0].Kind.isEmpty());

    // No line or arc: no contour built, the previous one and the caption stay.
    SetUp();
    g().Texts.push_back(DraftText{});
    // A marker point, to show that the contour is neither rebuilt nor emptied.
    editor().Contour.append({1, 1, "C"});
    s.Caption = "before";
    // Having nothing to order still counts as success, unlike a refused tolerance or an abort,
    // which return false.
    ASSERT_TRUE(order());
    EXPECT_EQ(s.Caption, "before");
    EXPECT_EQ(editor().ContourCount(), 1) << "the previous contour stays";
    EXPECT_EQ(editor().ContourReady, 0);
}

TEST_F(Ordering, TwoPassColoursAndEdgeContour)
{
    for (const bool analyse : {false, true}) {
        SetUp();
        settings().Action_Utilisation_CutNoCut = true;
        settings().Action_Analyse_Cut = analyse;
        s.CutCount = 1;
        s.NoCutCount = 1;
        // Elements of TextLayer end up in Contour and those of TextLayer2 in EdgeContour.
        s.TextLayer = "NOCUT";
        s.TextLayer2 = "CUT";
        g().Lines = {L(3, 0, 3, 10, "CUT"), L(8, 20, 8, 40, "NOCUT"), L(3, 14, 3, 16, "X")};
        ASSERT_TRUE(order());
        // Only the colours of the CUT pass depend on the analysis; the NOCUT line stays green and
        // its links blue either way.
        const int32_t cutColour = analyse ? Yellow : Green;
        const int32_t cutLink = analyse ? Yellow : Blue;
        EXPECT_EQ(g().Lines[0].Props.Color, cutColour);
        EXPECT_EQ(g().Lines[1].Props.Color, Green);
        EXPECT_EQ(g().Lines[2].Props.Number, 0) << "other layers are never taken";
        // Connections: two for each pass.
        ASSERT_EQ(g().Lines.size(), 7u);
        // The CUT pass runs first, so its two links follow the three drawn lines at 3 and 4, and
        // those of the NOCUT pass come at 5 and 6.
        EXPECT_EQ(g().Lines[3].Props.Color, cutLink);
        EXPECT_EQ(g().Lines[4].Props.Color, cutLink);
        EXPECT_EQ(g().Lines[5].Props.Color, Blue);
        EXPECT_EQ(g().Lines[3].Props.Width, 2);
        EXPECT_EQ(Text(editor().EdgeContour), Text({{"C", 0, 0}, {"C", 3, 0}, {"C", 3, 10}, {"C", 0, 10}}));
        EXPECT_EQ(Text(editor().Contour), Text({{"C", 0, 20}, {"C", 8, 20}, {"C", 8, 40}, {"C", 0, 40}}));
        if (analyse) {
            // These are the greatest X and Y of the CUT line alone; the NOCUT line reaches 8 and
            // 40.
            EXPECT_EQ(editor().CutMaxX, 3);
            EXPECT_EQ(editor().CutMaxY, 10);
        }
    }
}

// The connecting lines an ordering adds are made again, not read as drawn
// lines: a second ordering gives the same contour and the same drawing, in
// one pass as in two.
TEST_F(Ordering, OrderingTwiceGivesTheSameContour)
{
    for (const bool twoPass : {false, true}) {
        SetUp();
        SCOPED_TRACE(twoPass);
        settings().Action_Utilisation_CutNoCut = twoPass;
        s.CutCount = twoPass ? 1 : 0;
        s.TextLayer = "NOCUT";
        s.TextLayer2 = "CUT";
        g().Lines = {L(3, 0, 3, 10, "CUT"), L(10, 12, 10, 20, "NOCUT"), L(12, 25, 12, 40, "NOCUT")};
        g().Arcs = {A(15, 20, 5, 90, 180, "NOCUT")};
        ASSERT_TRUE(order());
        const std::string contour = Text(editor().Contour), edge = Text(editor().EdgeContour);
        const size_t lines = g().Lines.size();
        // If the first ordering added no connections, the repeats below would prove nothing.
        ASSERT_GT(lines, 3u) << "connections were added";
        for (int again = 0; again < 2; ++again) {
            // order() zooms again each time, now with the earlier connections in the drawing, so a
            // view changed by them must not alter the result either.
            ASSERT_TRUE(order());
            EXPECT_EQ(Text(editor().Contour), contour);
            EXPECT_EQ(Text(editor().EdgeContour), edge);
            EXPECT_EQ(g().Lines.size(), lines);
        }
    }
}

TEST_F(Ordering, ZoomedViewSweepsOnlyTheWindow)
{
    g().Lines = {L(5, 0, 5, 10), L(6, 30, 6, 40), L(30, 30, 30, 40)};
    s.ViewWindow = LineFromCoords(0, 20, 10, 50);
    ASSERT_TRUE(s.CmdOrder_Click());
    ASSERT_EQ(editor().OrderList.size(), 1u);
    EXPECT_EQ(editor().OrderList[0].Index, 1);
    EXPECT_EQ(g().Lines[0].Props.Number, 0);
    // One unit beyond the right edge is still swept.
    SetUp();
    // With the right edge at 10 the sweep reaches 11, which takes in 10.5 but not 11.5.
    g().Lines = {L(10.5f, 30, 10.5f, 40), L(11.5f, 30, 11.5f, 40)};
    s.ViewWindow = LineFromCoords(0, 20, 10, 50);
    ASSERT_TRUE(s.CmdOrder_Click());
    ASSERT_EQ(editor().OrderList.size(), 1u);
    EXPECT_EQ(editor().OrderList[0].Index, 0);
}

TEST_F(Ordering, BadToleranceIsRefusedAndEscStops)
{
    g().Lines = {L(5, 0, 5, 20)};
    // Zero, negative and very small steps must all be refused before anything is swept.
    for (const double tol : {0.0, -0.1, 1e-6}) {
        // Boxes accumulate in ui, so they are cleared to count only those of this tolerance.
        ui.boxes.clear();
        editor().DTol = tol;
        s.ZoomCentre();
        EXPECT_FALSE(s.CmdOrder_Click()) << tol;
        ASSERT_EQ(ui.boxes.size(), 1u) << tol;
        EXPECT_TRUE(ui.boxes[0].text.contains("DTol")) << ui.boxes[0].text.toStdString();
        EXPECT_EQ(editor().ContourCount(), 0);
        EXPECT_FALSE(s.CmdClean_Click());
    }
    // Esc during the sweep: nothing built, nothing left marked as taken.
    editor().DTol = 0.1;
    int bands = 0;
    // The sweep calls this hook as it goes. The count staying at 60 shows that no further band is
    // swept once the stop is requested.
    s.rappels.LaisserEvenements = [&bands] {
        if (++bands == 60)
            ui::requestAbort();
    };
    EXPECT_FALSE(s.CmdOrder_Click());
    EXPECT_EQ(bands, 60);
    EXPECT_EQ(editor().ContourCount(), 0);
    EXPECT_EQ(g().Lines[0].Props.Number, 0);
    // The hook refers to a local variable while s outlives this function, so it must not stay
    // installed.
    s.rappels.LaisserEvenements = nullptr;
    EXPECT_TRUE(s.CmdOrder_Click()) << "the flag is cleared when the next sweep starts";
    // The line's two ends plus the two points at X = 0.
    EXPECT_EQ(editor().ContourCount(), 4);
}

TEST_F(Ordering, ChainFromStoredOrderAndCutAnalysis)
{
    g().Lines = {L(5, 0, 5, 10)};
    // The arc starts at 180 degrees, (5, 10), where the line ends, and finishes at 90 degrees,
    // (10, 15).
    g().Arcs = {A(10, 10, 5, 180, 90)};
    g().Order = {{"Line", 0}, {"Arc", 0}, {"Text", 0}};
    // The stored order is followed as it stands: no links to X = 0 are added, so the contour
    // starts at (5, 0), and the text entry contributes no point.
    ModuleSelection::Contour_Chaine(Drawings(), 0, Green, 2);
    EXPECT_EQ(Text(editor().Contour), Text({{"C", 5, 0}, {"C", 5, 10}, {"M", 10, 10}, {"C", 10, 15}}));
    EXPECT_EQ(g().Arcs[0].Props.Color, Green);
    EXPECT_EQ(editor().ContourReady, -1);

    RefList list = {{"Line", 0}, {"Arc", 0}};
    ModuleSelection::Analyse_Partie_Coupante(list, Drawings(), 0);
    // 10 and 15 are the coordinates of the arc's end point. With one arc in the list, the greatest
    // and smallest radius are both 5.
    EXPECT_FLOAT_EQ(editor().CutMaxX, 10);
    EXPECT_FLOAT_EQ(editor().CutMaxY, 15);
    EXPECT_FLOAT_EQ(editor().CutMaxRadius, 5);
    EXPECT_FLOAT_EQ(editor().CutMinRadius, 5);
}

TEST_F(Ordering, OffsetSearch)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> texts; // text, layer
        // 0 means the case has no lines at all.
        float lineX;
        const char* result;
        QStringList list;
    };
    // The list starts with the greatest X of the lines, or 0, followed by the numeric texts. A
    // text close to that X wins, as 20.05 does for 20 although 30 is listed before it; otherwise a
    // text value is preferred to the X. The whole text must be a number, so "4 dents L80" is
    // passed over despite its leading digit.
    const std::vector<Case> cases = {
        {"nothing", {}, 0, "0", {"0"}},
        {"comma decimal", {{"12,5", "A"}}, 0, "12.5", {"0", "12.5"}},
        {"letter first adds nothing", {{"R5", "A"}}, 0, "0", {"0"}},
        {"text matching the greatest X", {{"30", "A"}, {"20,05", "A"}}, 20, "20.05", {"20", "30", "20.05"}},
        {"text of layer 2 preferred", {{"8", "2"}, {"30", "A"}}, 0, "8", {"0", "8", "30"}},
        {"greatest X when no text", {{"x", "A"}}, 7.5f, "7.5", {"7.5"}},
        {"a note is not a value", {{"4 dents L80", "A"}, {"12 x 45", "2"}, {"25", "A"}}, 0, "25", {"0", "25"}},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.lineX != 0)
            g().Lines = {L(1, 0, c.lineX, 5, "1"), L(99, 0, 99, 5, "other")};
        for (const auto& [t, layer] : c.texts) {
            DraftText x;
            x.Text = t;
            x.Props.Name = layer;
            g().Texts.push_back(x);
        }
        QStringList list;
        // "2" is the layer whose texts are preferred and "1" the layer whose lines give the
        // greatest X; the line at 99 on another layer must not count.
        EXPECT_EQ(ModuleSelection::RechercheValeur(Drawings(), "2", "1", list), c.result) << c.name;
        EXPECT_EQ(list, c.list) << c.name;
    }
}

} // namespace

// Clean-up of a drawing before ordering: final-profile bands, simplification
// and the two-line trim.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/vb.h"
#include "draft_builders.h"
#include "profile_editor/moduleselection.h"
#include "support/scripted_ui.h"

using namespace modDrafting;

namespace {

DraftLine L(float x1, float y1, float x2, float y2)
{
    return LineFromCoords(x1, y1, x2, y2);
}

std::string Lines(const Drawing& g)
{
    std::string s;
    for (const DraftLine& l : g.Lines)
        s += ("(" + vb::CStr(l.P1.X) + "," + vb::CStr(l.P1.Y) + ")-(" + vb::CStr(l.P2.X) + "," + vb::CStr(l.P2.Y) +
              ") ")
                 .toStdString();
    return s;
}

class Cleanup : public ::testing::Test {
protected:
    void SetUp() override
    {
        modDrafting::reset();
        d.resize(1);
        editor().MinRadius = 4;
    }
    void TearDown() override { modDrafting::reset(); }
    Drawing& g() { return d[0]; }
    Drawings_t d;
    ScriptedUi ui;
};

TEST_F(Cleanup, FinalProfileBandKeepsTheOutermost)
{
    const DraftLine band = LineFromCoords(21, 5.05f, -1, 4.95f); // corners in any order
    // A lone element is kept however far inside it lies.
    g().Lines = {L(1, 0, 1, 10)};
    ModuleSelection::Profil_Final_Bande(band, d, 0, "");
    EXPECT_EQ(g().Lines.size(), 1u);
    // Two lines 0.05 apart are both kept, the one 5 further inside goes,
    // and an arc crossed inside goes too.
    g().Lines = {L(10, 0, 10, 10), L(10.05f, 0, 10.05f, 10), L(5, 0, 5, 10), L(15, 20, 15, 30)};
    g().Arcs = {Arc(0, 5, 3, 270, 90)};
    ModuleSelection::Profil_Final_Bande(band, d, 0, "");
    EXPECT_EQ(Lines(g()), "(10,0)-(10,10) (10.05,0)-(10.05,10) (15,20)-(15,30) ");
    EXPECT_TRUE(g().Arcs.empty());
    // Another layer is left alone.
    g().Lines.push_back(L(2, 0, 2, 10));
    g().Lines.back().Props.Name = "B";
    ModuleSelection::Profil_Final_Bande(band, d, 0, "A");
    EXPECT_EQ(g().Lines.size(), 4u);
}

TEST_F(Cleanup, SimplificationMergesRemovesFilletsAndShortLines)
{
    // Collinear continuations merge; the same lines listed in reverse do not.
    g().Lines = {L(0, 0, 0, 10), L(0, 10, 0, 20), L(0, 20, 0, 30), L(5, 0, 5, 0.004f)};
    ModuleSelection::Simplifier_Contour(d, 0);
    EXPECT_EQ(Lines(g()), "(0,0)-(0,30) ");
    g().Lines = {L(0, 20, 0, 30), L(0, 10, 0, 20), L(0, 0, 0, 10)};
    ModuleSelection::Simplifier_Contour(d, 0);
    EXPECT_EQ(g().Lines.size(), 3u);

    // A fillet of radius 2 between a vertical and a horizontal line becomes
    // the sharp corner; radius 5 stays.
    g().Lines = {L(10, 0, 10, 18), L(12, 20, 30, 20)};
    g().Arcs = {Arc(12, 18, 2, 90, 180)};
    ModuleSelection::Simplifier_Contour(d, 0);
    EXPECT_TRUE(g().Arcs.empty());
    EXPECT_EQ(Lines(g()), "(10,0)-(10,20) (10,20)-(30,20) ");
    g().Lines = {L(10, 0, 10, 15), L(15, 20, 30, 20)};
    g().Arcs = {Arc(15, 15, 5, 90, 180)};
    ModuleSelection::Simplifier_Contour(d, 0);
    EXPECT_EQ(g().Arcs.size(), 1u);
    EXPECT_EQ(Lines(g()), "(10,0)-(10,15) (15,20)-(30,20) ");

    // A 3.5 line goes even when it belongs to the profile, also in a drawing
    // that has no arc.
    g().Arcs.clear();
    g().Lines = {L(10, 0, 10, 20), L(10, 20, 13.5f, 20), L(13.5f, 20, 13.5f, 40)};
    ModuleSelection::Simplifier_Contour(d, 0);
    EXPECT_EQ(Lines(g()), "(10,0)-(10,20) (13.5,20)-(13.5,40) ");
}

TEST_F(Cleanup, TrimTwoLines)
{
    g().Lines = {L(0, 0, 5, 0), L(10, 1, 10, 10), L(0, 5, 5, 5)};
    ModuleSelection::Limiter_Deux_Lignes({{"Line", 0}, {"Line", 1}}, g());
    EXPECT_EQ(Lines(g()), "(0,0)-(10,0) (10,0)-(10,10) (0,5)-(5,5) ");
    // Parallel lines: nothing changes.
    ModuleSelection::Limiter_Deux_Lignes({{"Line", 0}, {"Line", 2}}, g());
    EXPECT_EQ(Lines(g()), "(0,0)-(10,0) (10,0)-(10,10) (0,5)-(5,5) ");
    EXPECT_TRUE(ui.boxes.isEmpty());
    ModuleSelection::Limiter_Deux_Lignes({{"Line", 0}, {"Line", 1}, {"Line", 2}}, g());
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, Ressource::Lire_Texte(10207) + "2)");
    ModuleSelection::Limiter_Deux_Lignes({}, g());
    EXPECT_EQ(ui.boxes.size(), 1) << "an empty selection does nothing";
}

} // namespace

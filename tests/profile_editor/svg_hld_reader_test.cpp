// SVG outlines into the library and the editor's drawing, .hld point chains
// and the shared contour routines.

#include <gtest/gtest.h>

#include "core/settings.h"

#include <QMap>
#include <algorithm>
#include <cmath>
#include "model/library.h"
#include "profile_editor/lecture_svg.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include "draft_builders.h"

namespace {

QString Svg(const char* name)
{
    return testenv::fixture(QStringLiteral("svg/") + name);
}

QString Describe(const VBArray<ProfilPoint>& a, int n)
{
    QStringList s;
    for (int i = 1; i <= n; ++i)
        s << QStringLiteral("(%1,%2)%3").arg(a[i].X).arg(a[i].Y).arg(a[i].Kind);
    return s.join(' ');
}

struct SettingsGuard {
    Settings saved = settings();
    ~SettingsGuard() { settings() = saved; }
};

} // namespace

TEST(SvgReader, NoCutHolderAndFreeFormCutter)
{
    model::reset();
    SettingsGuard guard;
    EXPECT_EQ(LECTURE_SVG::Lecture_SVG(Svg("nocut_holder.svg"), true, 0, 0), 0);
    ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Comp, 1);
    const Holder& h = lib.Holders[1];
    EXPECT_EQ(h.Ident, "nocut_holder");
    EXPECT_EQ(h.Type, "BASICHOLDER");
    EXPECT_EQ(Describe(h.Profil, h.NbProfil), "(0,30)C (5,30)C (5,0)C (0,0)C");
    EXPECT_FLOAT_EQ(h.TotalLen, 30);
    EXPECT_FLOAT_EQ(h.Length, 0);
    EXPECT_EQ(lib.NB_Comp_Ind, 1);

    // A second, cutting group with the cutting flag off: a free-form cutter
    // without cutting contour.
    EXPECT_EQ(LECTURE_SVG::Lecture_SVG(Svg("holder_and_cut.svg"), false, 0, 0), 0);
    ASSERT_EQ(lib.NB_Tool, 1);
    const Cutter& c = lib.Cutters[1];
    EXPECT_EQ(c.Type, "FREEFORMCUTTER");
    EXPECT_EQ(c.NumType, 19);
    EXPECT_EQ(c.NbProfilFF, 0);
    EXPECT_EQ(c.NbProfil, 4);
    EXPECT_EQ(c.OriginalFile, Svg("holder_and_cut.svg"));

    // With the flag: dimensions from the cutting contour.
    EXPECT_EQ(LECTURE_SVG::Lecture_SVG(Svg("holder_and_cut.svg"), true, 0, 0), 0);
    const Cutter& f = lib.Cutters[2];
    EXPECT_EQ(f.NbProfilFF, 4);
    EXPECT_FLOAT_EQ(f.Diameter, 6);
    EXPECT_FLOAT_EQ(f.CutEdgeLen, 10);
    EXPECT_EQ(Describe(f.ProfilFF, f.NbProfilFF), "(0,10)C (3,10)C (3,0)C (0,0)C");
    // The body is measured from the top of the cutting part.
    EXPECT_FLOAT_EQ(f.Profil[1].Y, -10); // 30 - 30 (cut bottom) - 10 (cut top)

    // Into an existing component (mode 3).
    EXPECT_EQ(LECTURE_SVG::Lecture_SVG(Svg("nocut_holder.svg"), false, 3, 1), 0);
    EXPECT_EQ(lib.NB_Comp, 1);
    EXPECT_EQ(lib.Holders[1].NbProfil, 4);
    EXPECT_EQ(LECTURE_SVG::Lecture_SVG(Svg("nocut_holder.svg"), false, 3, 9), 9);

    // The flag without a cutting group: no dimension from the empty contour.
    EXPECT_EQ(LECTURE_SVG::Lecture_SVG(Svg("nocut_holder.svg"), true, 2, 2), 0);
    EXPECT_FLOAT_EQ(lib.Cutters[2].Diameter, 6);
    EXPECT_LT(std::fabs(lib.Cutters[2].TotalLen), 1000);
    model::reset();
}

TEST(SvgReader, ResultsAndLoggedTags)
{
    model::reset();
    ScriptedUi ui;
    EXPECT_EQ(LECTURE_SVG::Lecture_SVG("", true, 0, 0), 1);
    EXPECT_EQ(LECTURE_SVG::Lecture_SVG(Svg("missing.svg"), true, 0, 0), 1);
    EXPECT_EQ(LECTURE_SVG::Lecture_SVG(Svg("bad_header.svg"), true, 0, 0), -1);
    EXPECT_EQ(LECTURE_SVG::Lecture_SVG(Svg("bad_path.svg"), true, 0, 0), 3);
    EXPECT_EQ(LECTURE_SVG::Lecture_SVG(Svg("unknown_tags.svg"), true, 1, 0), 0);
    const QString prefix = QString::fromUtf8("Mot clé inconnu lecture fichier SVG xml  Niveau 1 :");
    int unknown = 0;
    for (const auto& s : ui.status2)
        if (s.startsWith(prefix))
            ++unknown;
    EXPECT_EQ(unknown, 3); // the two halves of the split line, and the circle
    EXPECT_TRUE(ui.status2.contains(prefix + "/circle") || ui.status2.contains(prefix + "circle"));
    EXPECT_EQ(Librairie().NB_Tool, 0); // mode 1 stores nothing
    model::reset();
}

TEST(SvgReader, HighestPointLastIsRead)
{
    model::reset();
    SettingsGuard guard;
    settings().Optim_Profil_GDML = true;
    EXPECT_EQ(LECTURE_SVG::Lecture_SVG(Svg("highest_last.svg"), true, 0, 0), 0);
    ASSERT_EQ(Librairie().NB_Tool, 1);
    const Cutter& c = Librairie().Cutters[1];
    EXPECT_EQ(Describe(c.ProfilFF, c.NbProfilFF), "(0,0)C (5,0)C (5,10)C");
    model::reset();
}

TEST(SvgReader, ContourRoutines)
{
    SettingsGuard guard;
    settings().Optim_Profil_GDML = false;
    // Two axis points at the start: the first goes.
    auto a = Pts({PP(0, 0), PP(0, 5), PP(5, 5), PP(5, 0)});
    int n = 4;
    LECTURE_SVG::Nettoyer_Contour_SVG(n, a);
    EXPECT_EQ(Describe(a, n), "(5,0)C (5,5)C (0,5)C");
    // A run along the axis in the middle is cut out by turning the list.
    auto b = Pts({PP(5, 0), PP(0, 0), PP(0, 9), PP(5, 9), PP(5, 0)});
    n = 5;
    LECTURE_SVG::Nettoyer_Contour_SVG(n, b);
    EXPECT_EQ(Describe(b, n), "(0,0)C (5,0)C (5,9)C (0,9)C");

    auto c = Pts({PP(1, 1), PP(1, 1), PP(2, 2, "M"), PP(2, 2, "M"), PP(3, 3)});
    n = 5;
    LECTURE_GDML::Supprimer_Points_Doubles(n, c);
    EXPECT_EQ(n, 4);
    auto d = Pts({PP(3, 1), PP(4, 5)});
    n = 2;
    LECTURE_SVG::Fermer_Contour_Axe(n, d);
    EXPECT_EQ(Describe(d, n), "(0,1)C (3,1)C (4,5)C (0,5)C");
    LECTURE_GDML::Decaler_Contour_Y(n, d, 2);
    EXPECT_FLOAT_EQ(d[1].Y, 3);
    float x0, x1, y0, y1;
    LECTURE_SVG::Encombrement_Contour(0, d, x0, x1, y0, y1);
    EXPECT_FLOAT_EQ(x0, 999999);
    EXPECT_FLOAT_EQ(y1, -999999);
    EXPECT_FLOAT_EQ(LECTURE_SVG::Y_Maxi_Contour(n, d), 7);
}

TEST(SvgReader, AxisRunRemoval)
{
    struct Case {
        const char* what;
        std::vector<ProfilPoint> in;
        bool changed;
        const char* out;
    };
    const Case cases[] = {
        {"empty", {}, false, ""},
        {"no two axis points in a row", {PP(0, 0), PP(5, 0), PP(5, 5), PP(0, 5)}, false, "(0,0)C (5,0)C (5,5)C (0,5)C"},
        {"first two on the axis", {PP(0, 0), PP(0, 5), PP(5, 5), PP(5, 0), PP(0, 0)}, true,
         "(0,5)C (5,5)C (5,0)C (0,0)C"},
        {"last two on the axis", {PP(5, 0), PP(5, 5), PP(0, 5), PP(0, 0)}, true, "(5,0)C (5,5)C (0,5)C"},
        {"a run inside reopens the outline", {PP(5, 0), PP(0, 0), PP(0, 9), PP(5, 9), PP(5, 0)}, true,
         "(0,9)C (5,9)C (5,0)C (0,0)C"},
        {"within the tolerance of the smallest X", {PP(5, 0), PP(0.0078125f, 0), PP(0, 9), PP(5, 9)}, true,
         "(0,9)C (5,9)C (0.0078125,0)C"},
        {"NC points set the axis but are not on it", {PP(0, 0, "NC"), PP(0, 5, "NC"), PP(1, 5), PP(1, 0)}, false,
         "(0,0)NC (0,5)NC (1,5)C (1,0)C"},
        {"arc centres neither set the axis nor lie on it", {PP(-1, 0, "M"), PP(0, 0), PP(0, 5), PP(5, 5)}, true,
         "(0,5)C (5,5)C (0,0)C"},
    };
    for (const Case& c : cases) {
        std::vector<ProfilPoint> v = c.in;
        EXPECT_EQ(LECTURE_SVG::Retirer_Parcours_Axe(v), c.changed) << c.what;
        VBArray<ProfilPoint> a;
        for (const auto& p : v)
            a.append(p);
        EXPECT_EQ(Describe(a, a.count()), c.out) << c.what;
    }
}

TEST(SvgReader, DrawingAndPointChain)
{
    ScriptedUi ui;
    Drawings_t d;
    DraftLine box;
    ASSERT_TRUE(LECTURE_SVG::Lecture_SVG_Dessin(Svg("arc.svg"), d, box));
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].Name, Svg("arc.svg"));
    ASSERT_EQ(d[0].Arcs.size(), 1u);
    const DraftArc& a = d[0].Arcs[0];
    EXPECT_NEAR(a.Center.X, 0, 1e-4);
    EXPECT_NEAR(a.Center.Y, 0, 1e-4);
    EXPECT_FLOAT_EQ(a.Radius, 10);
    EXPECT_NEAR(a.StartAngle, 0, 1e-3);
    EXPECT_NEAR(a.EndAngle, 90, 1e-3);
    EXPECT_EQ(a.Props.Name, "CUT");
    EXPECT_EQ(a.Props.Color, 65535);
    EXPECT_EQ(d[0].Lines.size(), 1u);
    EXPECT_FLOAT_EQ(box.P2.Y, 20);
    EXPECT_FLOAT_EQ(box.P1.X, 0);

    DraftLine none;
    Drawings_t e(1);
    EXPECT_FALSE(LECTURE_SVG::Lecture_SVG_Dessin(Svg("bad_header.svg"), e, none));

    Drawings_t h;
    DraftLine hb;
    ASSERT_TRUE(ModuleHLD::Lecture_HLD_Dessin(testenv::fixture("hld/chain.hld"), h, hb));
    ASSERT_EQ(h[0].Lines.size(), 2u); // only the first chain
    EXPECT_EQ(h[0].Lines[1].Props.Name, "1");
    EXPECT_FLOAT_EQ(h[0].Lines[0].P2.X, 12.5);
    EXPECT_FLOAT_EQ(hb.P2.X, 12.5);
    EXPECT_FLOAT_EQ(hb.P2.Y, 40);
    EXPECT_FLOAT_EQ(hb.P1.Y, 0);
}

// An SVG of a general-purpose editor: no header of the program's own layout,
// paths with every command (absolute and relative), groups with transforms,
// hidden definitions; what is not read is counted by element.
TEST(SvgReader, GenericDrawingIsRead)
{
    ScriptedUi ui;
    Drawings_t d;
    DraftLine box;
    QMap<QString, int> nonLus;
    ASSERT_TRUE(LECTURE_SVG::Lecture_SVG_Dessin(Svg("generic_paths.svg"), d, box, &nonLus));
    ASSERT_EQ(d.size(), 1u);
    const Drawing& g = d[0];
    // The ball: a quarter circle from (0, 5) to (5, 10) about (0, 10) once
    // moved by the group, counter-clockwise from 270 to 0 degrees.
    ASSERT_GE(g.Arcs.size(), 2u);
    EXPECT_NEAR(g.Arcs[0].Center.X, 0, 1e-4);
    EXPECT_NEAR(g.Arcs[0].Center.Y, 10, 1e-4);
    EXPECT_FLOAT_EQ(g.Arcs[0].Radius, 5);
    EXPECT_NEAR(g.Arcs[0].StartAngle, 270, 1e-3);
    EXPECT_NEAR(std::fmod(g.Arcs[0].EndAngle, 360.f), 0, 1e-3);
    EXPECT_EQ(g.Arcs[0].Props.Name, "CUT");
    // The circle scaled by 2 stays a circle.
    EXPECT_NEAR(g.Arcs[1].Center.X, 60, 1e-4);
    EXPECT_FLOAT_EQ(g.Arcs[1].Radius, 2);
    EXPECT_EQ(g.Arcs[1].EndAngle, 360);
    auto ligne = [&g](float x1, float y1, float x2, float y2) {
        for (const DraftLine& l : g.Lines)
            if (std::fabs(l.P1.X - x1) < 1e-4 && std::fabs(l.P1.Y - y1) < 1e-4 && std::fabs(l.P2.X - x2) < 1e-4 &&
                std::fabs(l.P2.Y - y2) < 1e-4)
                return true;
        return false;
    };
    EXPECT_TRUE(ligne(5, 10, 5, 45));  // V40
    EXPECT_TRUE(ligne(5, 45, 0, 45));  // h-5
    EXPECT_TRUE(ligne(0, 45, 0, 5));   // Z back to the start
    EXPECT_TRUE(ligne(20, 5, 24, 5));  // m, l relative
    EXPECT_FALSE(ligne(0, 0, 99, 99)); // definitions are not drawn
    // The cubic and quadratic curves end where they should, as short lines.
    EXPECT_TRUE(std::any_of(g.Lines.begin(), g.Lines.end(), [](const DraftLine& l) {
        return std::fabs(l.P2.X - 26) < 1e-4 && std::fabs(l.P2.Y - 7) < 1e-4;
    }));
    EXPECT_TRUE(ligne(24, 9, 20, 5)); // z after the quadratic
    EXPECT_EQ(nonLus, (QMap<QString, int>{{"image", 1}, {"path B", 1}, {"text", 1}}));
    EXPECT_FLOAT_EQ(box.P2.Y, 45);
}

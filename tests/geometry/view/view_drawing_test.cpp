// Drawing of cutters, components, assemblies, dimension lines and the paint
// of the selection, through the recording back end.

#include <gtest/gtest.h>

#include "core/fonction_texte.h"
#include "core/settings.h"
#include "core/vb.h"
#include "geometry/view/dessin_enregistre.h"
#include "geometry/view/opengl.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "view_fixtures.h"

#include <cmath>
#include <numbers>

using OpenGL::DessinEnregistre;
using OpenGL::PieceDessinee;
using namespace viewtest;

namespace {

QVector3D rgb(int ole)
{
    const Couleur c = Fonction::Couleur_OLE_Vers_RGB(ole);
    return QVector3D(c.R, c.G, c.B);
}

class ViewDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        OpenGL::resetVue();
        OpenGL::Oublie_Anomalies();
        model::reset();
    }
    void TearDown() override { model::reset(); }
};

TEST_F(ViewDrawing, AngleOfSegments)
{
    struct Case {
        double x1, y1, x2, y2, angle;
    };
    const Case cases[] = {
        {0, 0, 0, 5, 90},   {0, 5, 0, 0, 270}, {0, 0, 0, 0, 270}, {0, 0, 3, 0, 0},     {3, 0, 0, 0, 180},
        {0, 0, 1, 1, 45},   {0, 0, -1, 1, 135}, {0, 0, -1, -1, 225}, {0, 0, 1, -1, 315}, {5, 5, 5 + std::sqrt(3.0), 6, 30},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(OpenGL::Angle_Segment(c.x1, c.y1, c.x2, c.y2), c.angle, 1e-9)
            << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    EXPECT_DOUBLE_EQ(OpenGL::Pente_Segment(1, 0, 1, 4), 3.2e13);
    EXPECT_DOUBLE_EQ(OpenGL::Pente_Segment(1, 4, 1, 0), -3.2e13);
    EXPECT_DOUBLE_EQ(OpenGL::Pente_Segment(0, 0, 2, 1), 0.5);
}

TEST_F(ViewDrawing, CornerArcFromBottomToSideInNineSteps)
{
    // Corner of radius 3 centred at (7, 3): from its bottom (270 around the
    // centre) to its side (0).
    DessinEnregistre d;
    const double h = OpenGL::Dessine_Arc(d, pt(7, 0), pt(7, 3, "M"), pt(10, 3));
    const auto bands = d.of(PieceDessinee::Band);
    ASSERT_EQ(bands.size(), 9u);
    EXPECT_NEAR(h, 3.0, 1e-6);
    EXPECT_NEAR(d.z(), 3.0, 1e-5);
    EXPECT_NEAR(bands.front().a, 7.0, 1e-6);  // starts under the centre
    EXPECT_NEAR(bands.back().b, 10.0, 1e-6);  // ends exactly at the end point
    for (size_t i = 0; i + 1 < bands.size(); ++i) {
        EXPECT_NEAR(bands[i].b, bands[i + 1].a, 1e-6);
        EXPECT_NEAR(bands[i].z() + bands[i].c, bands[i + 1].z(), 1e-5);
        EXPECT_GT(bands[i].c, 0);
    }
}

TEST_F(ViewDrawing, ArcWhoseEndIsNotOnTheStepEndsAtItsEndPoint)
{
    // From 270 to 45 degrees around (0, 0) radius 2: steps to 40, then a short
    // last band to 45 exactly.
    DessinEnregistre d;
    const double r = 2.0;
    const double h = OpenGL::Dessine_Arc(d, pt(0, -2), pt(0, 0, "M"), pt(float(r * std::sqrt(0.5)), float(r * std::sqrt(0.5))));
    const auto bands = d.of(PieceDessinee::Band);
    ASSERT_EQ(bands.size(), 14u);
    EXPECT_NEAR(bands.back().b, r * std::sqrt(0.5), 1e-5);
    EXPECT_NEAR(h, 2 + r * std::sqrt(0.5), 1e-5);
}

TEST_F(ViewDrawing, ArcPassingUnderItsCentreStartsAtItsStartPoint)
{
    // Arcs whose start lies below and nearer the axis than the centre (a lens
    // or dished nose) and that turn under the centre to the outer side: the
    // first band starts at the start point, the last ends at the end point,
    // the bands follow one another and the height climbed is E.Y - S.Y.
    struct Case {
        double startDeg, endDeg;
    };
    const Case cases[] = {{270, 0}, {250, 0}, {243, 10}, {200, 15}, {300, 20}};
    const double cx = 5, cy = 4, r = 3;
    auto at = [&](double deg) {
        const double t = deg * std::numbers::pi / 180.0;
        return pt(float(cx + r * std::cos(t)), float(cy + r * std::sin(t)));
    };
    for (const Case& c : cases) {
        const ProfilPoint S = at(c.startDeg), E = at(c.endDeg);
        DessinEnregistre d;
        const double h = OpenGL::Dessine_Arc(d, S, pt(float(cx), float(cy), "M"), E);
        const auto bands = d.of(PieceDessinee::Band);
        ASSERT_FALSE(bands.empty()) << c.startDeg;
        EXPECT_NEAR(bands.front().a, S.X, 1e-4) << c.startDeg << " -> " << c.endDeg;
        EXPECT_NEAR(bands.back().b, E.X, 1e-4) << c.startDeg << " -> " << c.endDeg;
        EXPECT_NEAR(h, double(E.Y) - double(S.Y), 1e-4) << c.startDeg << " -> " << c.endDeg;
        for (size_t i = 0; i + 1 < bands.size(); ++i)
            EXPECT_NEAR(bands[i].b, bands[i + 1].a, 1e-4) << c.startDeg << " band " << i;
        // The short way round, through the bottom of the circle.
        EXPECT_LE(int(bands.size()), int((360 - c.startDeg + c.endDeg) / 10) + 2) << c.startDeg;
    }
}

TEST_F(ViewDrawing, EndMillFromItsProfileStacksProfileAndShank)
{
    // Cutting profile of an end mill with a corner radius; no body contour.
    Cutter c = cutter(2, 12, 25);
    c.CornerRad = 2;
    const ProfilPoint pts[] = {pt(0, 0), pt(4, 0), pt(4, 2, "M"), pt(6, 2), pt(6, 25), pt(0, 25, "NC")};
    for (const ProfilPoint& p : pts)
        c.ProfilFF.append(p);
    c.NbProfilFF = c.ProfilFF.count();

    DessinEnregistre d;
    OpenGL::Dessine_Outil(d, c, false);
    EXPECT_NEAR(d.z(), 0.0, 1e-5); // back at the tip
    const auto bands = d.of(PieceDessinee::Band);
    // 9 corner steps, the side, the shank (profile ends below the length).
    ASSERT_EQ(bands.size(), 11u);
    EXPECT_NEAR(bands[9].a, 6.0, 1e-6);
    EXPECT_NEAR(bands[9].z(), 2.0, 1e-5);
    EXPECT_NEAR(bands[9].c, 23.0, 1e-5);
    EXPECT_EQ(bands[9].colour, rgb(settings().Couleur_Outil));
    EXPECT_NEAR(bands[10].a, 5.0, 1e-6); // shank radius
    EXPECT_NEAR(bands[10].z(), 25.0, 1e-5);
    EXPECT_NEAR(bands[10].c, 55.0, 1e-5);
    EXPECT_EQ(bands[10].colour, rgb(settings().Couleur_Queue));
    EXPECT_DOUBLE_EQ(OpenGL::vue().RayonVue, 6.0);
    EXPECT_DOUBLE_EQ(OpenGL::vue().LongueurVue, 80.0);
}

TEST_F(ViewDrawing, ProfileWithAPilotBelowTheTipIsDrawnWhereItsHeightsSay)
{
    // A counterbore's cutting profile starts 8 mm below the tip (its pilot).
    Cutter c = cutter(21, 16, 30);
    const ProfilPoint pts[] = {pt(0, -8, "NC"), pt(3, -8, "NC"), pt(3, 0, "NC"), pt(8, 0), pt(8, 30), pt(0, 30)};
    for (const ProfilPoint& p : pts)
        c.ProfilFF.append(p);
    c.NbProfilFF = c.ProfilFF.count();

    DessinEnregistre alone;
    EXPECT_NEAR(OpenGL::Dessine_Profil_Coupe(alone, c), 30.0, 1e-6);
    EXPECT_NEAR(alone.z(), 30.0, 1e-5); // the origin stays on top of the profile
    const auto pilot = alone.of(PieceDessinee::Band);
    ASSERT_EQ(pilot.size(), 2u);
    EXPECT_NEAR(pilot[0].z(), -8.0, 1e-5);
    EXPECT_NEAR(pilot[1].z(), 0.0, 1e-5);

    DessinEnregistre d;
    OpenGL::Dessine_Outil(d, c, false);
    const auto bands = d.of(PieceDessinee::Band);
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_NEAR(bands[0].z(), -8.0, 1e-5);
    // The shank starts at the cutting length and ends at the overall length.
    EXPECT_NEAR(bands[2].z(), 30.0, 1e-5);
    EXPECT_NEAR(bands[2].z() + bands[2].c, 80.0, 1e-5);
}

TEST_F(ViewDrawing, ProfileHoldingTheWholeCutterDrawsNothingAbove)
{
    Cutter c = cutter(2, 10, 30);
    c.Length = 50;
    const ProfilPoint pts[] = {pt(0, 0), pt(5, 0), pt(5, 30), pt(4, 30, "NC"), pt(4, 49.95f, "NC"), pt(0, 49.95f, "NC")};
    for (const ProfilPoint& p : pts)
        c.ProfilFF.append(p);
    c.NbProfilFF = c.ProfilFF.count();
    DessinEnregistre d;
    OpenGL::Dessine_Outil(d, c, false);
    const auto bands = d.of(PieceDessinee::Band);
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[1].colour, rgb(settings().Couleur_Outil_NC)); // a non-cutting segment
    EXPECT_NEAR(d.z(), 0.0, 1e-5);
}

TEST_F(ViewDrawing, CentredCutterHasItsDimensionLines)
{
    Cutter c = cutter(2, 10, 30);
    c.Length = 600;
    c.TotalLen = 600;
    c.Unit = QStringLiteral("IN");
    DessinEnregistre d;
    OpenGL::Dessine_Outil(d, c, true);
    EXPECT_NEAR(d.of(PieceDessinee::Disc).front().z(), -300.0, 1e-4);
    const auto lines = d.of(PieceDessinee::Line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].p1, QVector3D(0, 20, 0));
    EXPECT_EQ(lines[2].p2, QVector3D(0, 20, 600));
    EXPECT_EQ(d.of(PieceDessinee::Triangle).size(), 2u);
    const auto labels = d.of(PieceDessinee::Label);
    ASSERT_EQ(labels.size(), 1u);
    // Inches: 600 / 25.4; horizontal layout: a blank (the empty suffix) in front.
    const QString expected = QStringLiteral(" ") + vb::Format(600 / 25.4, QStringLiteral("# ###.##")) + QStringLiteral(" in");
    EXPECT_EQ(labels[0].text, expected);
    EXPECT_EQ(labels[0].colour, QVector3D(0, 0, 0));
    // Horizontal: the label is shifted along the axis by 3 per character.
    EXPECT_NEAR(labels[0].origin().y(), 25.0, 1e-4);
    EXPECT_NEAR(labels[0].origin().z(), -300 + 300 + 3.0 * expected.size(), 1e-3);
}

TEST_F(ViewDrawing, UprightLayoutPutsTheLabelBesideTheLine)
{
    settings().VueVertical = true;
    DessinEnregistre d;
    OpenGL::Dessine_Cotes(d, QStringLiteral("mm"), 10, 100, 40, QString());
    const auto labels = d.of(PieceDessinee::Label);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, vb::Format(100.0, QStringLiteral("# ###.##")) + QStringLiteral(" mm"));
    EXPECT_NEAR(labels[0].origin().y(), 26.0, 1e-4);
    EXPECT_NEAR(labels[0].origin().z(), 50.0, 1e-4);
    // Projection: its extension line, its line from -20 and four arrow heads.
    const auto lines = d.of(PieceDessinee::Line);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3].p1, QVector3D(0, 0, 40));
    EXPECT_EQ(lines[4].p1, QVector3D(0, 15, -20));
    EXPECT_EQ(d.of(PieceDessinee::Triangle).size(), 4u);
    EXPECT_NEAR(labels[1].origin().z(), -14.0, 1e-4);
}

TEST_F(ViewDrawing, ComponentWithoutContourIsAFrustum)
{
    Holder h = holder("H", 20, 40, 50);
    DessinEnregistre d;
    OpenGL::Dessine_Composant(d, h, 0.5f, 0.5f, 0.25f, false);
    const auto bands = d.of(PieceDessinee::Band);
    const auto discs = d.of(PieceDessinee::Disc);
    ASSERT_EQ(bands.size(), 1u);
    ASSERT_EQ(discs.size(), 2u);
    EXPECT_DOUBLE_EQ(discs[0].b, 10.0);
    EXPECT_DOUBLE_EQ(bands[0].a, 10.0);
    EXPECT_DOUBLE_EQ(bands[0].b, 20.0);
    EXPECT_DOUBLE_EQ(bands[0].c, 50.0);
    EXPECT_NEAR(discs[1].z(), 50.0, 1e-5);
    EXPECT_EQ(bands[0].colour, QVector3D(0.5f, 0.5f, 0.25f));
    EXPECT_NEAR(d.z(), 50.0, 1e-5); // raised by its length for the next one
    EXPECT_DOUBLE_EQ(OpenGL::vue().RayonVue, 20.0);
}

TEST_F(ViewDrawing, ComponentColours)
{
    struct Case {
        const char* type;
        int own;
        QVector3D given, expected;
    };
    const Case cases[] = {
        {"TOOLHOLDER", 0, QVector3D(0.2f, 0.4f, 0.6f), QVector3D(0.2f, 0.4f, 0.6f)},
        {"TOOLHOLDER", 255, QVector3D(0.2f, 0.4f, 0.6f), QVector3D(1, 0, 0)},
        {"TOOLHOLDER", 0, QVector3D(0, 0, 0), QVector3D(0, 0.3f, 0.6f)},
        {"SPINDLE", 255, QVector3D(0.2f, 0.4f, 0.6f), rgb(33023)},
    };
    for (const Case& c : cases) {
        Holder h = holder("H", 20, 40, 50);
        h.Type = QString::fromLatin1(c.type);
        h.Color = c.own;
        DessinEnregistre d;
        OpenGL::Dessine_Composant(d, h, c.given.x(), c.given.y(), c.given.z(), false);
        EXPECT_EQ(d.of(PieceDessinee::Band)[0].colour, c.expected) << c.type << " " << c.own;
    }
}

TEST_F(ViewDrawing, ConeMarkedPointsOfAContourAreInTheConeColour)
{
    const Holder h = holderWithCone();
    DessinEnregistre d;
    OpenGL::Dessine_Composant(d, h, 0.5f, 0.5f, 0.5f, true);
    const auto bands = d.of(PieceDessinee::Band);
    ASSERT_EQ(bands.size(), 4u); // 10->15, 15->30, 30->20 (cone), 20->15 (cone)
    const QVector3D base(0.5f, 0.5f, 0.5f);
    EXPECT_EQ(bands[0].colour, base);
    EXPECT_EQ(bands[1].colour, base);
    EXPECT_EQ(bands[2].colour, rgb(settings().Couleur_Cone));
    EXPECT_EQ(bands[3].colour, rgb(settings().Couleur_Cone));
    EXPECT_NEAR(bands[0].z(), -30.0, 1e-4); // centred on half its length
    EXPECT_NEAR(bands[3].z() + bands[3].c, 30.0, 1e-4);
    EXPECT_DOUBLE_EQ(OpenGL::vue().RayonVue, 30.0);
    EXPECT_EQ(d.of(PieceDessinee::Line).size(), 3u); // dimension lines
    EXPECT_NEAR(d.z(), 30.0, 1e-4);
}

TEST_F(ViewDrawing, UnmarkedPointAfterTheConeReturnsToTheGivenColour)
{
    Holder h = holder("H", 20, 40, 30);
    const ProfilPoint pts[] = {pt(0, 0), pt(10, 0), pt(12, 10, "C", "C"), pt(12, 20), pt(0, 30)};
    for (const ProfilPoint& p : pts)
        h.Profil.append(p);
    h.NbProfil = h.Profil.count();
    DessinEnregistre d;
    OpenGL::Dessine_Composant(d, h, 0.1f, 0.2f, 0.3f, false);
    const auto bands = d.of(PieceDessinee::Band);
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_EQ(bands[0].colour, rgb(settings().Couleur_Cone));
    EXPECT_EQ(bands[1].colour, QVector3D(0.1f, 0.2f, 0.3f));
}

TEST_F(ViewDrawing, EachPointKindOfAContourIsDrawnAsItSays)
{
    // "C", "NC" and unmarked points end straight segments; only "M" and "NM"
    // are arc centres, and a centre with no point after it ends a segment.
    struct Case {
        const char* nom;
        std::vector<ProfilPoint> pts;
        size_t bands;
        double haut;
    };
    const Case cases[] = {
        {"non-cutting holder outline",
         {pt(0, 0, "NC"), pt(16, 0, "NC"), pt(20, 30, "NC"), pt(31.5f, 50, "NC"), pt(0, 50, "NC")}, 2, 50},
        {"unmarked points", {pt(0, 0, ""), pt(10, 0, ""), pt(10, 20, ""), pt(0, 20, "")}, 1, 20},
        {"arc of a non-cutting centre",
         {pt(0, 0), pt(10, 0), pt(10, 10), pt(10, 15, "NM"), pt(15, 15), pt(15, 30), pt(0, 30)}, 11, 30},
        {"centre as the last point", {pt(0, 0), pt(10, 0), pt(10, 10), pt(10, 15, "M")}, 2, 15},
    };
    for (const Case& c : cases) {
        Holder h = holder("H", 20, 40, 50);
        for (const ProfilPoint& p : c.pts)
            h.Profil.append(p);
        h.NbProfil = h.Profil.count();
        DessinEnregistre d;
        ASSERT_NO_THROW(OpenGL::Dessine_Composant(d, h, 0.1f, 0.2f, 0.3f, false)) << c.nom;
        const auto bands = d.of(PieceDessinee::Band);
        EXPECT_EQ(bands.size(), c.bands) << c.nom;
        ASSERT_FALSE(bands.empty()) << c.nom;
        EXPECT_NEAR(bands.back().z() + bands.back().c, c.haut, 1e-4) << c.nom;
        EXPECT_NEAR(d.z(), 50.0, 1e-4) << c.nom; // ready for the next component
    }

    // A body contour of non-cutting points is a shank, not an arc.
    Cutter outil = cutter(2, 10, 20);
    for (const ProfilPoint& p : {pt(5, 0, "NC"), pt(5, 40, "NC"), pt(0, 40, "NC")})
        outil.Profil.append(p);
    outil.NbProfil = outil.Profil.count();
    DessinEnregistre corps;
    OpenGL::Dessine_Corps(corps, outil);
    const auto bandes = corps.of(PieceDessinee::Band);
    ASSERT_EQ(bandes.size(), 1u);
    EXPECT_NEAR(bandes[0].a, 5.0, 1e-6);
    EXPECT_NEAR(bandes[0].c, 40.0, 1e-5);
    EXPECT_NEAR(corps.z(), 0.0, 1e-5);
}

// A library holding an assembly of three components and an end mill.
int addAssembly(float projection, float length)
{
    ToolListe& lib = Librairie();
    Tool t;
    t.Ident = QStringLiteral("A1");
    t.Length = length;
    t.LengthOutPut = projection;
    const float lengths[] = {30, 40, 50};
    for (int i = 0; i < 3; ++i) {
        Holder h = holder("H", 20 + 10 * i, 30 + 10 * i, lengths[i]);
        t.HolderList.append(lib.addHolder(h));
    }
    t.NbHolder = 3;
    Cutter c = cutter(2, 10, 30);
    c.Length = 60;
    c.TotalLen = 60;
    t.CutterIndex = lib.addCutter(c);
    return lib.addTool(t);
}

TEST_F(ViewDrawing, AssemblyStacksItsComponentsAboveTheProjection)
{
    const int a = addAssembly(40, 160);
    DessinEnregistre d;
    OpenGL::Dessine_Assemblage(d, Librairie().Tools[a]);
    const auto bands = d.of(PieceDessinee::Band);
    const QString label = QStringLiteral("Lg= ") + vb::Format(40.0, QStringLiteral("# ###.##")) + QStringLiteral(" mm");
    const double n = label.size();
    // 40 / 160 = 0.25 is not above a quarter: shifted by 2n - L/2.
    const double shift = 2 * n - 80;
    ASSERT_GE(bands.size(), 5u);
    const QVector3D base = rgb(settings().Couleur_Porte_Outil);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(bands[size_t(i)].colour.x(), base.x(), 1e-6);
        EXPECT_NEAR(bands[size_t(i)].colour.y(), base.y() * float(i + 1) / 3.0f, 1e-6);
        EXPECT_NEAR(bands[size_t(i)].colour.z(), base.z(), 1e-6);
    }
    EXPECT_NEAR(bands[0].z(), shift, 1e-4);
    EXPECT_NEAR(bands[1].z(), shift + 30, 1e-4);
    EXPECT_NEAR(bands[2].z(), shift + 70, 1e-4);
    // The cutter's tip stands at the top of the stack minus L.
    EXPECT_NEAR(bands[3].z(), shift + 120 - 160, 1e-4);
    EXPECT_EQ(bands[3].colour, rgb(settings().Couleur_Outil));
    EXPECT_DOUBLE_EQ(OpenGL::vue().LongueurVue, 160.0);
    const auto labels = d.of(PieceDessinee::Label);
    ASSERT_EQ(labels.size(), 2u); // length and projection
    EXPECT_EQ(d.of(PieceDessinee::Line).size(), 5u);
}

TEST_F(ViewDrawing, LongProjectionShiftsByTheProjection)
{
    const int a = addAssembly(60, 160);
    DessinEnregistre d;
    OpenGL::Dessine_Assemblage(d, Librairie().Tools[a]);
    const double n = (QStringLiteral("Lg= ") + vb::Format(60.0, QStringLiteral("# ###.##")) + QStringLiteral(" mm")).size();
    EXPECT_NEAR(d.of(PieceDessinee::Band)[0].z(), 60 - 80 + 2 * n, 1e-4);
}

TEST_F(ViewDrawing, PaintDrawsTheSelectionAndResetsTheExtents)
{
    ScriptedUi ui;
    const int a = addAssembly(40, 160);
    Librairie().Sel_Assm = a;
    OpenGL::vue().RayonVue = 500; // left by an earlier, larger element
    DessinEnregistre d;
    OpenGL::Dessine_Vue(d);
    EXPECT_EQ(d.pieces.front().genre, PieceDessinee::Camera);
    EXPECT_DOUBLE_EQ(OpenGL::vue().RayonVue, 25.0);
    EXPECT_DOUBLE_EQ(OpenGL::vue().LongueurVue, 160.0);
    EXPECT_EQ(d.depth(), 0);
    EXPECT_TRUE(OpenGL::Anomalies_En_Attente().isEmpty());
}

TEST_F(ViewDrawing, AssemblyOfATurningToolShowsOnlyItsMeshes)
{
    const int a = addAssembly(40, 160);
    ToolListe& lib = Librairie();
    Cutter& c = lib.Cutters[lib.Tools[a].CutterIndex];
    c.TypeTool = 2;
    c.NumType = 33; // GROOVING: holder mesh only
    c.LatheHolder.F = 32;
    Solid s;
    s.NbFacet = 1;
    s.NbVertex = 3;
    s.Normal = {{0, 0, 1}, {0, 0, 0}};
    s.Vertex = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}};
    c.SolidShank = s;
    c.SolidCut = s;
    lib.Sel_Assm = a;
    DessinEnregistre d;
    OpenGL::Dessine_Vue(d);
    EXPECT_TRUE(d.of(PieceDessinee::Band).empty());
    EXPECT_EQ(d.of(PieceDessinee::Facet).size(), 1u);
    EXPECT_EQ(d.of(PieceDessinee::Facet)[0].colour, rgb(settings().Couleur_Queue));
    EXPECT_DOUBLE_EQ(OpenGL::vue().RayonVue, 32.0);
    c.NumType = 32; // ISOTURNING: insert and holder
    DessinEnregistre d2;
    OpenGL::Dessine_Vue(d2);
    ASSERT_EQ(d2.of(PieceDessinee::Facet).size(), 2u);
    EXPECT_EQ(d2.of(PieceDessinee::Facet)[0].colour, rgb(settings().Couleur_Outil));
}

TEST_F(ViewDrawing, MeshWhoseCountsExceedItsArraysDrawsWhatItHas)
{
    Solid s;
    s.NbFacet = 3;
    s.NbVertex = 9;
    s.Normal = {{0, 0, 1}};
    s.Vertex = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    DessinEnregistre d;
    OpenGL::Dessine_Maillage(d, s);
    EXPECT_EQ(d.of(PieceDessinee::Facet).size(), 1u);
    EXPECT_EQ(OpenGL::Anomalies_En_Attente().size(), 1);
}

TEST_F(ViewDrawing, IndexOutOfRangeDrawsNothingAndIsReportedOnce)
{
    ScriptedUi ui;
    ToolListe& lib = Librairie();
    lib.Sel_Tool = 7;
    const int a = addAssembly(40, 160);
    lib.Tools[a].HolderList[2] = 99;
    lib.Tools[a].CutterIndex = 55;
    lib.Sel_Assm = a;
    for (int i = 0; i < 3; ++i) {
        DessinEnregistre d;
        OpenGL::Dessine_Vue(d);
        EXPECT_EQ(d.depth(), 0);
        // The assembly shows its two good components, no cutter.
        EXPECT_EQ(d.of(PieceDessinee::Band).size(), 2u);
        OpenGL::Signale_Anomalies();
    }
    ASSERT_EQ(ui.status2.size(), 3); // Sel_Tool, HolderList(2), CutterIndex: once each
    EXPECT_TRUE(ui.status2.filter(QStringLiteral("Sel_Tool = 7")).size() == 1);
    EXPECT_TRUE(ui.status2[0].startsWith(QStringLiteral("ERROR SubRoutine ")));
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(ViewDrawing, FailingElementIsSkippedAndTheNextOneDrawn)
{
    ScriptedUi ui;
    ToolListe& lib = Librairie();
    Cutter bad = cutter(20, 10, 30); // high-speed end with R <= r
    bad.CornerRad = 1;
    bad.APT_R2 = 2;
    lib.Sel_Tool = lib.addCutter(bad);
    lib.Sel_Comp = lib.addHolder(holder("H", 20, 40, 50));
    DessinEnregistre d;
    OpenGL::Dessine_Vue(d);
    EXPECT_EQ(d.depth(), 0);
    EXPECT_EQ(d.of(PieceDessinee::Band).size(), 1u); // the component
    ASSERT_EQ(OpenGL::Anomalies_En_Attente().size(), 1);
    EXPECT_TRUE(OpenGL::Anomalies_En_Attente()[0].contains(QStringLiteral("Dessine_Outil")));
}

} // namespace

#include "formats/iso13399/lecture_iso13399.h"
#include "formats/iso13399/lecture_iso13399_import.h"
#include "support/test_env.h"

namespace {

// A cutter read from an ISO 13399 file is drawn as every other cutter: its
// cutting part and its shank up to the total length, its dimension in mm.
TEST_F(ViewDrawing, AnIso13399CutterIsDrawnLikeAnyOther)
{
    ScriptedUi ui;
    LECTURE_ISO13399::Installer_Import();
    ASSERT_EQ(LECTURE_ISO13399::Lecture_ISO13399(testenv::fixture("iso13399/fraise_2t.p21")), 1);
    ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Tool_Ind, 1);
    lib.Sel_Tool = lib.Tool_Ind[1];
    EXPECT_EQ(lib.Cutters[lib.Sel_Tool].Unit, "MM");
    DessinEnregistre d;
    OpenGL::Dessine_Vue(d);
    double hauteur = 0;
    for (const PieceDessinee& p : d.of(PieceDessinee::Band)) {
        EXPECT_LE(std::max(p.a, p.b), 6.0 + 1e-6);
        hauteur += p.c;
    }
    EXPECT_NEAR(hauteur, 75.0, 1e-3) << "cutting part and shank up to the total length";
    QStringList textes;
    for (const PieceDessinee& p : d.of(PieceDessinee::Label))
        textes << p.text.trimmed();
    EXPECT_EQ(textes, QStringList{"40. mm"});
    EXPECT_TRUE(OpenGL::Anomalies_En_Attente().isEmpty());
}

} // namespace

#include "geometry/aa_module_conversion_profils.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/assemblage.h"

namespace {

// Converting an assembly's first component into its cutter's shank: the
// view draws the converted copy up to its length, shank included, whether
// the component had no contour (the sample library's collets) or one that
// ends off the axis.
TEST_F(ViewDrawing, AConvertedShankIsDrawnUpToTheCuttersLength)
{
    ScriptedUi ui;
    Assemblage::installerProfilCorps([](Cutter& c) { return AA_Module_Conversion::Creer_Profil_Corps(c); });
    struct Case {
        const char* nom;
        bool contour;   // the collet gets an open contour of its own
        float longueur; // the converted cutter's length
    } cases[] = {{"collet without contour", false, 35}, {"collet with an open contour", true, 75}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nom);
        model::reset();
        ASSERT_GT(LECTURE_XML::Lecture_Librairie_XML(testenv::sourcePath(QStringLiteral("cnf/tool.xml")), 1, QString()), 0);
        ToolListe& lib = Librairie();
        int a = 0;
        for (int i = 1; i <= lib.Tools.count() && !a; ++i)
            if (lib.Tools[i].Ident.startsWith(QStringLiteral("T1 ")))
                a = i;
        ASSERT_GT(a, 0);
        const int cutterAvant = lib.Tools[a].CutterIndex;
        ASSERT_FLOAT_EQ(lib.Cutters[cutterAvant].Length, 35);
        ASSERT_FLOAT_EQ(lib.Cutters[cutterAvant].CutEdgeLen, 22);
        if (k.contour) {
            Holder& pince = lib.Holders[lib.Tools[a].HolderList[1]];
            pince.Length = 40;
            for (const ProfilPoint& p : {pt(0, 0), pt(8, 0), pt(8, 30), pt(16, 40)})
                pince.Profil.append(p);
            pince.NbProfil = pince.Profil.count();
        }
        IdAssemblageEdite() = a;
        IdComposantAssemblage() = 1;
        Assemblage::Convertir_En_Queue_Outil();
        const Cutter& c = lib.Cutters[lib.Tools[a].CutterIndex];
        ASSERT_FLOAT_EQ(c.Length, k.longueur);

        Cutter copie = c;
        DessinEnregistre d;
        OpenGL::Dessine_Outil(d, copie, false);
        double haut = 0;
        double queue = 0;
        for (const PieceDessinee& p : d.of(PieceDessinee::Band)) {
            haut = std::max(haut, p.z() + p.c);
            if (p.colour == rgb(settings().Couleur_Queue))
                queue += p.c;
        }
        EXPECT_NEAR(haut, k.longueur, 1e-3) << "drawn up to the cutter's length";
        EXPECT_NEAR(queue, k.longueur - 22, 1e-3) << "the shank above the cutting length";
        EXPECT_NEAR(d.z(), 0.0, 1e-5);
    }
    Assemblage::reset();
}

} // namespace

// Geometry kernel: measures, points on curves, transforms, conversions and
// explode.

#include <gtest/gtest.h>

#include <cmath>

#include "core/fonction_geometrie.h"
#include "profile_editor/moddrafting.h"

#include "draft_builders.h"

using namespace modDrafting;

namespace {

DraftEllipse Ellipse(float f, float a, float s = 0, float e = 360, int16_t segments = 32)
{
    // Foci on the X axis at +-f, semi-major axis a.
    DraftEllipse el;
    el.Focus1 = P(-f, 0);
    el.Focus2 = P(f, 0);
    el.OnCurve = P(a, 0);
    el.StartAngle = s;
    el.EndAngle = e;
    el.Segments = segments;
    return el;
}

} // namespace

TEST(KernelMeasures, AnglesAndSlopes)
{
    struct Case {
        float x2, y2, angle;
    } cases[] = {{0, 0, 270}, {0, 5, 90}, {-3, 0, 180}, {-1, -1, 225}, {1, -1, 315}, {1, 1, 45}, {-1, 1, 135}};
    for (const auto& c : cases)
        EXPECT_NEAR(LineAngle(LineFromCoords(0, 0, c.x2, c.y2)), c.angle, 1e-4) << c.x2 << "," << c.y2;

    EXPECT_FLOAT_EQ(VectorAngle(0, 0), 90);
    EXPECT_NEAR(VectorAngle(-1, 1), 135, 1e-4);
    EXPECT_NEAR(VectorAngle(-1, -1), 225, 1e-4);
    EXPECT_NEAR(VectorAngle(1, -1), 315, 1e-4);

    EXPECT_FLOAT_EQ(LineSlope(LineFromCoords(2, 5, 2, 1)), -3.2e13f);
    EXPECT_FLOAT_EQ(LineSlope(LineFromCoords(2, 5, 2, 5)), -3.2e13f);
    EXPECT_FLOAT_EQ(LineSlope(LineFromCoords(2, 1, 2, 5)), 3.2e13f);
    EXPECT_FLOAT_EQ(LineSlope(LineFromCoords(0, 0, 2, 1)), 0.5f);

    EXPECT_FLOAT_EQ(NormalizeAngle(730), 370);
    EXPECT_FLOAT_EQ(NormalizeAngle(360), 360);
    EXPECT_FLOAT_EQ(NormalizeAngle(-90), 270);

    struct Span {
        float a, s, e;
        bool in;
    } spans[] = {{5, 350, 10, true}, {180, 350, 10, false}, {10, 10, 10, false}, {0, 0, 360, true},
                 {360, 0, 360, true}, {90, 0, 90, true}, {91, 0, 90, false}};
    for (const auto& s : spans)
        EXPECT_EQ(AngleInSpan(s.a, s.s, s.e), s.in) << s.a << " in " << s.s << ".." << s.e;

    EXPECT_FALSE(IsBetween(1, 1, 1, true));
    EXPECT_TRUE(IsBetween(2, 3, 1, false));
    EXPECT_FALSE(IsBetween(3, 3, 1, false));
    EXPECT_TRUE(IsBetween(3, 3, 1, true));
}

TEST(KernelMeasures, Lengths)
{
    EXPECT_NEAR(ArcLength(Arc(0, 0, 1, 350, 10)), Fonction::Pi / 9, 1e-6);
    EXPECT_FLOAT_EQ(ArcLength(Arc(0, 0, 1, 30, 30)), 0);
    EXPECT_NEAR(ArcLength(Arc(0, 0, 2, 0, 360)), 4 * Fonction::Pi, 1e-5);

    EXPECT_FLOAT_EQ(EllipseLength(Ellipse(3, 5, 40, 40)), 0);
    // Circle drawn as an ellipse: 32 chords of a radius-5 circle.
    const double chord = 2 * 5 * std::sin(Fonction::Pi / 32);
    EXPECT_NEAR(EllipseLength(Ellipse(0, 5)), 32 * chord, 1e-3);
    // Ellipse a = 5, b = 4: perimeter about 28.36, chords a little less.
    const float el = EllipseLength(Ellipse(3, 5, 0, 360, 200));
    EXPECT_NEAR(el, 28.36, 0.02);

    DraftPolyLine pl;
    EXPECT_FLOAT_EQ(PolyLineLength(pl), 0);
    pl.Vertices = {P(0, 0), P(3, 4), P(3, 0)};
    EXPECT_FLOAT_EQ(PolyLineLength(pl), 9);
}

TEST(KernelCurves, ArcAndEllipsePoints)
{
    const DraftArc a = Arc(1, 1, 2, 350, 10);
    const DraftPoint in = ArcPoint(a, 5);
    EXPECT_EQ(in.Props.Color, Blue);
    EXPECT_EQ(in.Props.Width, 3);
    const DraftPoint out = ArcPoint(a, 180);
    EXPECT_EQ(out.Props.Color, Red);
    EXPECT_NEAR(out.X, -1, 1e-5);
    EXPECT_NEAR(out.Y, 1, 1e-5);

    // Ellipse a = 5, b = 4 turned by 90 degrees (foci on the Y axis).
    DraftEllipse e = Ellipse(3, 5, 0, 90);
    e.Focus1 = P(0, -3);
    e.Focus2 = P(0, 3);
    e.OnCurve = P(0, 5);
    const DraftPoint p0 = EllipsePoint(e, 0);
    EXPECT_NEAR(p0.X, 0, 1e-5);
    EXPECT_NEAR(p0.Y, 5, 1e-5);
    EXPECT_EQ(p0.Props.Color, Blue);
    const DraftPoint p90 = EllipsePoint(e, 90);
    EXPECT_NEAR(p90.X, -4, 1e-5);
    EXPECT_NEAR(p90.Y, 0, 1e-5);
    const DraftPoint p270 = EllipsePoint(e, 270);
    EXPECT_NEAR(p270.X, 4, 1e-5);
    EXPECT_EQ(p270.Props.Color, Red);
    EXPECT_NEAR(EllipsePointParam(e, p90), 90, 1e-3);
    EXPECT_NEAR(EllipsePointParam(e, EllipsePoint(e, 200)), 200, 1e-3);

    const DraftLine ray = RayLine(90, P(1, 1), 2, true);
    EXPECT_NEAR(ray.P1.Y, -1, 1e-6);
    EXPECT_NEAR(ray.P2.Y, 3, 1e-6);
}

TEST(KernelTransforms, RotateMirrorScale)
{
    // A circle turned by -90 stays a full circle.
    const DraftArc c = RotateArc(Arc(10, 0, 1, 0, 360), P(0, 0), -90);
    EXPECT_FLOAT_EQ(ArcSweep(c), 360);
    EXPECT_FLOAT_EQ(c.StartAngle, 270);
    EXPECT_NEAR(c.Center.X, 0, 1e-5);
    EXPECT_NEAR(c.Center.Y, -10, 1e-5);
    // An ordinary arc keeps its sweep.
    const DraftArc q = RotateArc(Arc(0, 0, 1, 0, 90), P(0, 0), 300);
    EXPECT_FLOAT_EQ(q.StartAngle, 300);
    EXPECT_FLOAT_EQ(q.EndAngle, 30);
    EXPECT_FLOAT_EQ(ArcSweep(q), 90);

    // A point at the centre stays there; rotation keeps Props and Z.
    DraftPoint pc = P(2, 3);
    pc.Z = 4;
    pc.Props.Name = "L";
    const DraftPoint pr = RotatePoint(pc, P(2, 3), 45);
    EXPECT_FLOAT_EQ(pr.X, 2);
    EXPECT_FLOAT_EQ(pr.Y, 3);
    EXPECT_EQ(pr.Props.Name, "L");
    EXPECT_FLOAT_EQ(pr.Z, 4);

    Drawing d;
    d.Arcs.push_back(Arc(5, 1, 2, 0, 90));
    d.Lines.push_back(LineFromCoords(1, 2, 3, 4));
    DraftSpline s;
    s.Points = {P(1, 0), P(2, 0), P(3, 1)};
    d.Splines.push_back(s);
    MirrorElements(d, {{"Arc", 0}, {"Line", 0}, {"Spline", 0}});
    EXPECT_FLOAT_EQ(d.Arcs[0].Center.X, -5);
    EXPECT_FLOAT_EQ(d.Arcs[0].StartAngle, 90);
    EXPECT_FLOAT_EQ(d.Arcs[0].EndAngle, 180);
    EXPECT_FLOAT_EQ(d.Lines[0].P1.X, -1);
    EXPECT_FLOAT_EQ(d.Lines[0].P2.X, -3);
    EXPECT_FLOAT_EQ(d.Splines[0].Points[0].X, 1);

    // Three ellipses, listed out of order, become three scaled polylines
    // about the base point.
    Drawing g;
    g.Ellipses = {Ellipse(0, 1), Ellipse(0, 2), Ellipse(0, 3)};
    g.Lines.push_back(LineFromCoords(1, 1, 2, 1));
    RefList list{{"Ellipse", 2}, {"Line", 0}, {"Ellipse", 0}, {"Ellipse", 1}};
    ScaleElements(g, list, 2, 2, P(1, 1));
    EXPECT_TRUE(g.Ellipses.empty());
    ASSERT_EQ(g.PolyLines.size(), 3u);
    for (const auto& r : list)
        EXPECT_NE(r.Kind, "Ellipse");
    // Equal foci put parameter 0 straight below the centre: vertex 0 of the
    // radius-r circle is (0, -r), scaled about (1, 1) it lands at (-1, -2r - 1).
    // The polylines follow the list's order: radius 3, 1, 2.
    const float expectY[] = {-7, -3, -5};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(g.PolyLines[i].Vertices[0].X, -1, 1e-4);
        EXPECT_NEAR(g.PolyLines[i].Vertices[0].Y, expectY[i], 1e-4);
    }
    EXPECT_FLOAT_EQ(g.Lines[0].P1.X, 1); // the base point stays fixed
    EXPECT_FLOAT_EQ(g.Lines[0].P2.X, 3);

    // Text scale moves the position only; insert scale multiplies its factors.
    DraftText t;
    t.Position = P(2, 2);
    t.Height = 5;
    const DraftText ts = ScaleText(t, 3, 3);
    EXPECT_FLOAT_EQ(ts.Position.X, 6);
    EXPECT_FLOAT_EQ(ts.Height, 5);
}

TEST(KernelTransforms, DrawingMoveAndRotate)
{
    reset();
    Drawings().resize(1);
    Drawing& d = Drawings()[0];
    d.Lines.push_back(LineFromCoords(1, 0, 2, 0));
    d.Texts.resize(1);
    d.Faces.resize(1);
    d.Faces[0].Corners[2] = P(1, 0);
    RotateDrawing(90, 0); // clockwise
    EXPECT_NEAR(d.Lines[0].P2.X, 0, 1e-5);
    EXPECT_NEAR(d.Lines[0].P2.Y, -2, 1e-5);
    EXPECT_FLOAT_EQ(d.Texts[0].Rotation, -90);
    EXPECT_NEAR(d.Faces[0].Corners[2].Y, -1, 1e-5);
    MoveDrawing(0, 1, 2);
    EXPECT_NEAR(d.Lines[0].P2.X, 1, 1e-5);
    EXPECT_NEAR(d.Faces[0].Corners[0].Y, 2, 1e-5);
    MoveDrawing(5, 1, 1); // no such drawing: nothing happens
    reset();
}

TEST(KernelConversions, ArcEllipsePolyLines)
{
    struct Case {
        float s, e;
        size_t vertices;
    } cases[] = {{0, 90, 13}, {0, 20, 4}, {0, 4, 3}, {0, 360, 47}, {350, 10, 4}};
    for (const auto& c : cases) {
        const DraftPolyLine p = ArcToPolyLine(Arc(0, 0, 10, c.s, c.e));
        ASSERT_EQ(p.Vertices.size(), c.vertices) << c.s << ".." << c.e;
        EXPECT_NEAR(p.Vertices.front().X, 10 * std::cos(c.s * Fonction::Pi / 180), 1e-4);
        EXPECT_NEAR(p.Vertices.back().X, p.Vertices[p.Vertices.size() - 2].X, 1e-4);
    }

    // Angles from a damaged file: a negative sweep gives the end vertex alone,
    // one beyond any vertex count gives none (never a huge allocation).
    EXPECT_EQ(ArcToPolyLine(Arc(0, 0, 1, 1000, 10)).Vertices.size(), 1u);
    EXPECT_TRUE(ArcToPolyLine(Arc(0, 0, 1, 0, 1e30f)).Vertices.empty());

    const DraftEllipse e = ArcToEllipse(Arc(3, 4, 2, 0, 90));
    EXPECT_NEAR(e.StartAngle, 90, 1e-3);
    EXPECT_NEAR(e.EndAngle, 180, 1e-3);
    EXPECT_EQ(e.Segments, 32);
    EXPECT_FLOAT_EQ(e.OnCurve.X, 5);
    // The ellipse of an arc traces the arc: parameter 90 is the arc's start.
    const DraftPoint s = EllipsePoint(e, e.StartAngle);
    EXPECT_NEAR(s.X, 5, 1e-4);
    EXPECT_NEAR(s.Y, 4, 1e-4);
    const DraftEllipse full = ArcToEllipse(Arc(0, 0, 1, 0, 360));
    EXPECT_FLOAT_EQ(full.StartAngle, 0);
    EXPECT_FLOAT_EQ(full.EndAngle, 360);

    // Equal parameters or no segments: the start vertex alone, no endless walk.
    EXPECT_EQ(EllipseToPolyLine(Ellipse(3, 5, 30, 30)).Vertices.size(), 1u);
    EXPECT_EQ(EllipseToPolyLine(Ellipse(3, 5, 0, 90, 0)).Vertices.size(), 1u);
    const DraftPolyLine ep = EllipseToPolyLine(Ellipse(3, 5, 0, 90, 4));
    ASSERT_EQ(ep.Vertices.size(), 5u);
    EXPECT_NEAR(ep.Vertices.front().X, 5, 1e-5);
    EXPECT_NEAR(ep.Vertices.back().Y, 4, 1e-5);
}

TEST(KernelConversions, Explode)
{
    Drawing d;
    DraftPolyLine pl;
    pl.Props.Name = "CUT";
    for (int i = 0; i < 5; ++i)
        pl.Vertices.push_back(P(float(i), float(i * i)));
    d.PolyLines.push_back(pl);
    d.Arcs.push_back(Arc(0, 0, 10, 0, 90));
    ExplodeElement(d, {"PolyLine", 0});
    EXPECT_TRUE(d.PolyLines.empty());
    ASSERT_EQ(d.Lines.size(), 4u);
    EXPECT_EQ(d.Lines[3].Props.Name, "CUT");
    EXPECT_FLOAT_EQ(d.Lines[3].P2.Y, 16);

    ExplodeArc(d, 0);
    EXPECT_TRUE(d.Arcs.empty());
    ASSERT_EQ(d.Lines.size(), 16u);
    // The last of the twelve lines runs from the end point to itself.
    EXPECT_NEAR(LineLength(d.Lines.back()), 0, 1e-4);
    EXPECT_NEAR(d.Lines.back().P1.Y, 10, 1e-4);

    LineToPoints(d, 0);
    EXPECT_EQ(d.Lines.size(), 15u);
    ASSERT_EQ(d.Points.size(), 2u);
    EXPECT_EQ(d.Points[0].Props.Name, "CUT");

    // A polyline of one vertex is only removed.
    DraftPolyLine lone;
    lone.Vertices.push_back(P(1, 1));
    d.PolyLines.push_back(lone);
    ExplodePolyLine(d, 0);
    EXPECT_TRUE(d.PolyLines.empty());
    EXPECT_EQ(d.Lines.size(), 15u);
}

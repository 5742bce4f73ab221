// Geometry kernel: crossings and their classes, rectangle tests, three-point
// arcs, division and snap points.

#include <gtest/gtest.h>

#include <cmath>

#include "profile_editor/moddrafting.h"

#include "draft_builders.h"

using namespace modDrafting;

namespace {

DraftLine L(float x1, float y1, float x2, float y2)
{
    return LineFromCoords(x1, y1, x2, y2);
}

DraftPolyLine Poly(std::vector<DraftPoint> v)
{
    DraftPolyLine p;
    p.Vertices = std::move(v);
    return p;
}

struct Expect {
    float x, y;
    int32_t color = 0; // 0: any colour
};

void ExpectPoints(const PointList& got, int last, const std::vector<Expect>& want, const char* what,
                  double tol = 1e-3)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(last, static_cast<int>(want.size()) - 1);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].X, want[i].x, tol) << "point " << i;
        EXPECT_NEAR(got[i].Y, want[i].y, tol) << "point " << i;
        if (want[i].color != 0) {
            EXPECT_EQ(got[i].Props.Color, want[i].color) << "point " << i;
            EXPECT_EQ(got[i].Props.Width, 3);
        }
        EXPECT_TRUE(std::isfinite(got[i].X) && std::isfinite(got[i].Y));
    }
}

} // namespace

TEST(Intersections, LinesAndPointOnLine)
{
    struct Case {
        DraftLine q;
        int code;
        std::vector<Expect> pts;
    } cases[] = {
        {L(5, -5, 5, 5), 3, {{5, 0, Blue}}},
        {L(5, 1, 5, 5), 1, {{5, 0, Red}}},
        {L(20, -5, 20, 5), 2, {{20, 0, Green}}},
        {L(20, 1, 20, 5), 0, {{20, 0, Yellow}}},
        {L(0, 3, 10, 3), -1, {}},
        {L(10, 0, 10, 5), 3, {{10, 0, Blue}}}, // shared end point: bounds included
        {L(3, 3, 3, 3), -1, {}},               // zero length
    };
    const DraftLine base = L(0, 0, 10, 0);
    for (const auto& c : cases) {
        PointList out;
        const int code = IntersectLineLine(base, c.q, out);
        EXPECT_EQ(code, c.code);
        ExpectPoints(out, c.code == -1 ? -1 : 0, c.pts, "line-line");
    }

    struct On {
        float x, y;
        bool on;
    } on[] = {{5, 0.0004f, true}, {5, 0.0006f, false}, {10, 0, true}, {10.0001f, 0, false}, {0, 0, true}};
    for (const auto& o : on)
        EXPECT_EQ(PointOnLine(base, P(o.x, o.y)), o.on) << o.x << "," << o.y;
    EXPECT_FALSE(PointOnLine(L(1, 1, 1, 1), P(1, 1.0001f)));
}

TEST(Intersections, CurvesTable)
{
    PointList out;
    // Line and arc: red outside the span, blue inside; a line above misses.
    ExpectPoints(out, IntersectLineArc(L(-20, 0, 20, 0), Arc(0, 0, 10, 0, 90), out),
                 {{-10, 0, Red}, {10, 0, Blue}}, "line-arc");
    ExpectPoints(out, IntersectLineArc(L(-20, 20, 20, 20), Arc(0, 0, 10, 0, 90), out), {}, "line-arc miss");
    // Off the segment: blue becomes yellow, red becomes green.
    ExpectPoints(out, IntersectLineArc(L(-5, 0, 5, 0), Arc(0, 0, 10, 0, 90), out),
                 {{-10, 0, Green}, {10, 0, Yellow}}, "line-arc beyond");
    // A vertical line keeps its crossings exact.
    ExpectPoints(out, IntersectLineArc(L(6, -20, 6, 20), Arc(0, 0, 10, 0, 360), out),
                 {{6, -8, Blue}, {6, 8, Blue}}, "vertical line-arc");
    ExpectPoints(out, IntersectLineArc(L(6, 20, 6, -20), Arc(0, 0, 10, 0, 360), out),
                 {{6, 8, Blue}, {6, -8, Blue}}, "vertical line-arc downwards");

    ExpectPoints(out, IntersectArcArc(Arc(0, 0, 5, 0, 360), Arc(8, 0, 5, 0, 360), out),
                 {{4, -3, Blue}, {4, 3, Blue}}, "arc-arc");
    ExpectPoints(out, IntersectArcArc(Arc(0, 0, 5, 0, 180), Arc(8, 0, 5, 0, 360), out),
                 {{4, -3, Green}, {4, 3, Blue}}, "arc-arc one span");
    ExpectPoints(out, IntersectArcArc(Arc(0, 0, 5, 0, 360), Arc(0, 0, 3, 0, 360), out), {}, "concentric");
    ExpectPoints(out, IntersectArcArc(Arc(0, 0, 5, 0, 360), Arc(10, 0, 5, 0, 360), out), {{5, 0, Blue}},
                 "tangent");

    // Ellipse a = 5, b = 4 (foci +-3) and a horizontal line through y = 0.
    DraftEllipse e;
    e.Focus1 = P(-3, 0);
    e.Focus2 = P(3, 0);
    e.OnCurve = P(5, 0);
    e.EndAngle = 360;
    e.Segments = 32;
    ExpectPoints(out, IntersectLineEllipse(L(-10, 0, 10, 0), e, out), {{-5, 0, Blue}, {5, 0, Blue}},
                 "line-ellipse");
    ExpectPoints(out, IntersectLineEllipse(L(0, -10, 0, 10), e, out), {{0, -4, Blue}, {0, 4, Blue}},
                 "vertical line-ellipse");
    ExpectPoints(out, IntersectLineEllipse(L(-10, 6, 10, 6), e, out), {}, "line misses ellipse");
    // The circle of radius 4 crosses it where y = +-4 (x = 0) only.
    const int last = IntersectEllipseArc(e, Arc(0, 0, 4, 0, 360), out);
    EXPECT_GE(last, 0);
    for (const auto& p : out)
        EXPECT_NEAR(std::hypot(p.X, p.Y), 4, 0.05);

    // Degenerate elements give no point, never NaN.
    ExpectPoints(out, IntersectLineArc(L(-20, 0, 20, 0), Arc(0, 0, 0, 0, 360), out), {}, "radius 0");
    ExpectPoints(out, IntersectArcArc(Arc(0, 0, 0, 0, 360), Arc(0, 0, 0, 0, 360), out), {}, "two radius 0");
    DraftEllipse flat;
    flat.EndAngle = 360;
    flat.Segments = 32;
    ExpectPoints(out, IntersectLineEllipse(L(-1, 0, 1, 0), flat, out), {}, "ellipse a = 0");
    ExpectPoints(out, IntersectLineArc(L(1, 1, 1, 1), Arc(0, 0, 5, 0, 360), out), {}, "zero-length line");
}

TEST(Intersections, DispatcherAndAll)
{
    Drawing d;
    d.Lines = {L(0, 0, 10, 0), L(10, 0, 0, 10), L(0, 10, 0, 0), L(20, 5, 40, 5)};
    d.Arcs = {Arc(30, 0, 10, 180, 270)}; // the line y = 5 crosses its full circle only
    d.Texts.resize(1);
    d.Points.resize(1);
    PointList out;
    EXPECT_EQ(IntersectElements(d, {"Line", 0}, {"Text", 0}, out), -1);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(IntersectElements(d, {"Point", 0}, {"Line", 0}, out), -1);
    EXPECT_EQ(IntersectElements(d, {"Line", 0}, {"Line", 7}, out), -1);
    EXPECT_EQ(IntersectElements(d, {"Line", 0}, {"Line", 3}, out), -1); // parallel
    EXPECT_EQ(IntersectElements(d, {"Line", 0}, {"Line", 1}, out), 0);

    ExpectPoints(out, IntersectAll(d, {{"Line", 0}, {"Line", 1}, {"Line", 2}}, out, true),
                 {{10, 0, Blue}, {0, 0, Blue}, {0, 10, Blue}}, "triangle");
    ExpectPoints(out, IntersectAll(d, {{"Line", 3}, {"Arc", 0}}, out, true), {}, "outside the span");
    EXPECT_EQ(IntersectAll(d, {{"Line", 3}, {"Arc", 0}}, out, false), 1); // red and green kept without the flag
    // The arc given first goes through the same routine.
    EXPECT_EQ(IntersectElements(d, {"Arc", 0}, {"Line", 3}, out), 1);
}

TEST(Intersections, PolyLinesAndSplines)
{
    PointList out;
    // A crossing on the inner half of the first segment is kept.
    const DraftPolyLine pl = Poly({P(0, 0), P(10, 0), P(10, 10)});
    ExpectPoints(out, IntersectPolyLineLine(pl, L(7, -5, 7, 5), out), {{7, 0, Blue}}, "polyline-line");
    ExpectPoints(out, IntersectPolyLineArc(pl, Arc(10, 0, 3, 0, 360), out), {{7, 0, Blue}, {10, 3, Blue}},
                 "inner half of the end segments");
    // Prolongations: only outward from the first and last vertices.
    const DraftPolyLine bar = Poly({P(0, 0), P(10, 0), P(20, 0)});
    ExpectPoints(out, IntersectPolyLineArc(bar, Arc(-10, 0, 5, 0, 360), out), {{-15, 0, Yellow}, {-5, 0, Yellow}},
                 "before vertex 0");
    ExpectPoints(out, IntersectPolyLineArc(bar, Arc(30, 0, 5, 0, 360), out), {{25, 0, Yellow}, {35, 0, Yellow}},
                 "after the last vertex");
    // A crossing on the first segment's line beyond its other end (inside the
    // polyline's run) is not a prolongation and is dropped.
    const DraftPolyLine hook = Poly({P(0, 0), P(10, 0), P(10, 10), P(0, 10)});
    ExpectPoints(out, IntersectPolyLineArc(hook, Arc(20, 0, 2, 0, 360), out), {}, "not beyond an end");

    // Polyline with polyline: each crossing is found from both sides.
    const DraftPolyLine cross = Poly({P(5, -5), P(5, 5)});
    EXPECT_EQ(IntersectPolyLinePolyLine(pl, cross, out), 1);

}

TEST(Intersections, SplineCrossingsAndProlongations)
{
    // Bezier arch with its apex at (5, 5). The first and last curve segments
    // keep every crossing, on them or on their prolongations.
    DraftSpline s;
    s.Points = {P(0, 0), P(5, 10), P(10, 0)};
    PointList out;
    ASSERT_EQ(IntersectSplineLine(s, L(-100, -10, 100, -10), out), 1);
    for (const auto& p : out) {
        EXPECT_EQ(p.Props.Color, Red); // on the line, off the curve segment
        EXPECT_NEAR(p.Y, -10, 1e-4);
    }
    EXPECT_LT(out[0].X, 0);
    EXPECT_GT(out[1].X, 10);
    EXPECT_NEAR(out[0].X + out[1].X, 10, 1e-3);

    // Through the apex: one genuine crossing, plus the two end prolongations.
    IntersectSplineLine(s, L(5, -20, 5, 20), out);
    int blue = 0;
    for (const auto& p : out)
        if (p.Props.Color == Blue) {
            ++blue;
            EXPECT_NEAR(p.Y, 5, 0.1);
        }
    EXPECT_EQ(blue, 1);
}

TEST(RectangleTests, Boxes)
{
    const DraftLine box = L(0, 0, 10, 10);
    EXPECT_TRUE(PointInBox(box, P(10, 0)));
    EXPECT_FALSE(PointInBox(box, P(10.01f, 0)));
    EXPECT_TRUE(LineCrossesBox(box, L(-5, 5, 5, 5)));
    EXPECT_FALSE(LineCrossesBox(box, L(2, 2, 5, 5)));
    EXPECT_TRUE(LineTouchesBox(box, L(2, 2, 5, 5)));
    EXPECT_FALSE(LineTouchesBox(box, L(20, 2, 25, 5)));
    EXPECT_TRUE(ArcCrossesBox(box, Arc(10, 5, 2, 0, 360)));
    EXPECT_FALSE(ArcCrossesBox(box, Arc(5, 5, 2, 0, 360)));
    DraftSpline sp;
    sp.Points = {P(-5, 5), P(5, 5), P(15, 5)};
    EXPECT_TRUE(SplineInBox(box, sp));

    // Ellipse a = 5, b = 4 centred at (5, 5), turned by 90 degrees.
    DraftEllipse e;
    e.Focus1 = P(5, 2);
    e.Focus2 = P(5, 8);
    e.OnCurve = P(5, 10);
    e.EndAngle = 360;
    e.Segments = 32;
    EXPECT_TRUE(EllipseInBox(box, e));
    // The samples at 45 and 135 (turned: upper left, lower left) stand at
    // y 8.54 and x 2.17.
    EXPECT_FALSE(EllipseInBox(L(0, 0, 10, 8), e));   // the top sticks out
    EXPECT_FALSE(EllipseInBox(L(2.5, 0, 10, 10), e)); // the left sticks out
    EXPECT_TRUE(EllipseCrossesBox(L(0, 0, 10, 9), e));
    // Only samples within the span count.
    DraftEllipse lower = e;
    lower.StartAngle = 180;
    lower.EndAngle = 360; // the half to the right of the centre, once turned
    EXPECT_TRUE(EllipseInBox(L(0, 0, 10, 10), lower));
    EXPECT_TRUE(EllipseInBox(L(4, 0, 10, 10), lower));
    EXPECT_FALSE(EllipseInBox(L(4, 0, 7, 10), lower));
}

TEST(Constructions, ThreePointArcs)
{
    DraftArc a;
    const DraftPoint up[3] = {P(10, 0), P(0, 10), P(-10, 0)};
    ArcThrough3Points(up, a);
    EXPECT_NEAR(a.Center.X, 0, 1e-4);
    EXPECT_NEAR(a.Center.Y, 0, 1e-4);
    EXPECT_NEAR(a.Radius, 10, 1e-4);
    EXPECT_NEAR(a.StartAngle, 0, 1e-3);
    EXPECT_NEAR(a.EndAngle, 180, 1e-3);

    const DraftPoint down[3] = {P(10, 0), P(0, -10), P(-10, 0)};
    ArcThrough3Points(down, a);
    EXPECT_NEAR(a.StartAngle, 180, 1e-3);
    EXPECT_NEAR(a.EndAngle, 0, 1e-3);
    EXPECT_TRUE(AngleInSpan(270, a.StartAngle, a.EndAngle));

    // Collinear points keep the centre the arc held.
    DraftArc kept;
    kept.Center = P(3, 4);
    const DraftPoint line[3] = {P(0, 0), P(1, 0), P(2, 0)};
    DraftPoint c = P(3, 4);
    EXPECT_EQ(CircleCenter3Points(line[0], line[1], line[2], c), -1);
    EXPECT_FLOAT_EQ(c.X, 3);
    ArcThrough3Points(line, kept);
    EXPECT_FLOAT_EQ(kept.Center.X, 3);
    EXPECT_FLOAT_EQ(kept.Radius, 5);
}

TEST(Snaps, EndMidAndEditPoints)
{
    Drawing d;
    d.Lines = {L(0, 0, 10, 0), L(2, 2, 2, 2)};
    d.Points.resize(1);
    d.Texts.resize(1);
    d.Arcs = {Arc(0, 0, 10, 0, 360), Arc(0, 0, 10, 0, 90), Arc(1, 1, 0, 0, 90)};
    d.PolyLines = {Poly({P(0, 0), P(4, 0), P(4, 6)})};
    DraftInsert ins;
    ins.Position = P(7, 8);
    d.Inserts.push_back(ins);
    DraftEllipse e;
    e.Focus1 = P(-3, 0);
    e.Focus2 = P(3, 0);
    e.OnCurve = P(5, 0);
    e.StartAngle = 0;
    e.EndAngle = 180;
    e.Segments = 32;
    d.Ellipses = {e};
    DraftEllipse zero; // semi-major axis 0
    zero.EndAngle = 90;
    zero.Segments = 32;
    d.Ellipses.push_back(zero);

    PointList out;
    ExpectPoints(out, EndMidPoints(d, {"Line", 0}, out), {{0, 0, Blue}, {5, 0, Blue}, {10, 0, Blue}}, "line");
    ExpectPoints(out, EndMidPoints(d, {"Point", 0}, out), {}, "point");
    ExpectPoints(out, EndMidPoints(d, {"Text", 0}, out), {}, "text");
    ExpectPoints(out, EndMidPoints(d, {"Insert", 0}, out), {{7, 8, Blue}}, "insert");
    ExpectPoints(out, EndMidPoints(d, {"Arc", 1}, out),
                 {{10, 0, Blue}, {7.0711f, 7.0711f, Blue}, {0, 10, Blue}}, "quarter arc");
    ExpectPoints(out, EndMidPoints(d, {"PolyLine", 0}, out), {{0, 0, Blue}, {4, 1, Blue}, {4, 6, Blue}},
                 "polyline");
    ExpectPoints(out, EndMidPoints(d, {"Ellipse", 0}, out), {{5, 0, Blue}, {0, 4, Blue}, {-5, 0, Blue}},
                 "half ellipse", 0.01);
    // Degenerate elements: no point rather than NaN.
    ExpectPoints(out, EndMidPoints(d, {"Line", 1}, out), {}, "zero-length line");
    ExpectPoints(out, EndMidPoints(d, {"Arc", 2}, out), {}, "radius 0");
    ExpectPoints(out, EndMidPoints(d, {"Ellipse", 1}, out), {}, "ellipse a = 0");

    ExpectPoints(out, EditPoints(d, {"Arc", 0}, out), {{0, 0, Cyan}, {10, 0, Cyan}, {10, 0, Cyan}}, "circle");
    ExpectPoints(out, EditPoints(d, {"Line", 0}, out), {{0, 0, Cyan}, {10, 0, Cyan}}, "line edit");
    EXPECT_EQ(EditPoints(d, {"Ellipse", 0}, out), 4);
    EXPECT_EQ(EditPoints(d, {"Face", 0}, out), -1);
}

TEST(Snaps, Division)
{
    PointList out;
    // The hint behind q turns the walk around.
    ExpectPoints(out, DivideLine(L(0, 0, 10, 0), P(5, 0), 2, 3, P(0, 0), out), {{5, 0}, {3, 0}, {1, 0}},
                 "line backwards");
    ExpectPoints(out, DivideArc(Arc(0, 0, 10, 0, 360), P(10, 0), 10 * 3.14159265f / 2, 3, P(10, -1), out),
                 {{10, 0}, {0, -10}, {-10, 0}}, "arc backwards");
    // Polyline: forward beyond the last vertex goes straight on.
    const DraftPolyLine pl = Poly({P(0, 0), P(4, 0), P(4, 6)});
    ExpectPoints(out, DividePolyLine(pl, P(0, 0), 4, 5, P(4, 0), out),
                 {{0, 0}, {4, 0}, {4, 4}, {4, 8}, {4, 12}}, "polyline forward");
    // Backwards from the middle of the last segment toward vertex 0, then on
    // past vertex 0.
    ExpectPoints(out, DividePolyLine(pl, P(4, 3), 3, 4, P(4, 0), out), {{4, 3}, {4, 0}, {1, 0}, {-2, 0}},
                 "polyline backwards");
    ExpectPoints(out, DividePolyLine(pl, P(9, 9), 3, 4, P(4, 0), out), {}, "q off the polyline");

    DraftEllipse circle;
    circle.Focus1 = P(0, 0);
    circle.Focus2 = P(0, 0);
    circle.OnCurve = P(5, 0);
    circle.EndAngle = 360;
    circle.Segments = 32;
    const DraftPoint q = EllipsePoint(circle, 90); // (5, 0)
    const DraftPoint far = EllipsePointAtDistance(circle, 90, 5 * 3.14159265 / 2, 1);
    EXPECT_NEAR(std::hypot(far.X, far.Y), 5, 1e-3);
    EXPECT_NEAR(Distance(q, far), 5 * std::sqrt(2.0), 0.01);
}

// Geometry kernel: crossings of lines, arcs, ellipses, polylines and splines,
// the element dispatcher and the rectangle tests.

#include "profile_editor/moddrafting.h"

#include <algorithm>
#include <cmath>

#include "core/vb.h"

namespace modDrafting {

// Every crossing found by the routines below is made here, narrowed to float and given width 3.
// The colour is the result: it tells which of the two elements really holds the point. Blue means
// on both throughout, but the other colours depend on the routine, so a test on Red, Green or
// Yellow must match the routine that made the point.
DraftPoint MarkedPoint(double x, double y, int32_t color)
{
    DraftPoint p;
    p.X = static_cast<float>(x);
    p.Y = static_cast<float>(y);
    p.Props.Color = color;
    p.Props.Width = 3;
    return p;
}

namespace {

// The crossing routines return the index of the last point found, not a count: -1 for none, 0 for
// one point, 1 for two. IntersectLineLine is the exception and returns its own code.
int Last(const PointList& out)
{
    return static_cast<int>(out.size()) - 1;
}

// Blue becomes yellow, anything else green, when the point is off the segment.
void ClassifyOnLine(const DraftLine& line, DraftPoint& p)
{
    if (!PointOnLine(line, p))
        p.Props.Color = p.Props.Color == Blue ? Yellow : Green;
}

// Two-span classification: blue in both, green in one, red in neither.
void ClassifyTwoSpans(DraftPoint& p, bool inFirst, bool inSecond)
{
    p.Props.Color = inFirst ? Blue : Green;
    if (!inSecond)
        p.Props.Color = p.Props.Color == Blue ? Green : Red;
}

bool SameXY(const DraftPoint& a, const DraftPoint& b)
{
    return a.X == b.X && a.Y == b.Y;
}

bool DegenerateLine(const DraftLine& l)
{
    return SameXY(l.P1, l.P2);
}

// Written as a negated comparison so that a NaN radius is refused along with zero and negative
// ones.
bool DegenerateArc(const DraftArc& a)
{
    return !(a.Radius > 0) || !std::isfinite(a.Radius);
}

bool DegenerateEllipse(const DraftEllipse& e)
{
    const double a = EllipseGeometry(e).a;
    return !(a > 0) || !std::isfinite(a);
}

// Segments are numbered from 1: segment k joins v[k - 1] to v[k], so k must stay between 1 and
// v.size() - 1.
DraftLine Segment(const std::vector<DraftPoint>& v, size_t k)
{
    return MakeLine(v[k - 1], v[k]);
}

// True when p lies on the prolongation of the segment beyond its end `from`
// (away from `toward`).
bool Beyond(const DraftPoint& p, const DraftPoint& from, const DraftPoint& toward)
{
    const double dx = double(toward.X) - from.X, dy = double(toward.Y) - from.Y;
    // The sign of the dot product decides. With from (0,0) and toward (10,0), a point at (-2,0)
    // gives -20 and is beyond, while (3,0) gives 30 and is not. A segment of zero length gives 0,
    // hence false.
    return (double(p.X) - from.X) * dx + (double(p.Y) - from.Y) * dy < 0;
}

// Points of a polyline segment's crossing with a curve: on the segment
// always; on the prolongation of the first or last segment only outward.
template <typename Cross>
int PolyLineCurve(const std::vector<DraftPoint>& v, PointList& out, Cross&& cross)
{
    out.clear();
    // Fewer than two vertices give no segment; without this test the unsigned size would wrap
    // round for an empty list.
    const size_t n = v.size() < 2 ? 0 : v.size() - 1;
    PointList pts;
    for (size_t k = 1; k <= n; ++k) {
        cross(Segment(v, k), pts);
        for (const DraftPoint& p : pts) {
            // In the line/curve colours Blue and Red both mean on the segment. Red is kept too, so
            // a crossing with the part of the circle or ellipse outside its drawn span stays in
            // the list, marked as such.
            const bool onSegment = p.Props.Color == Blue || p.Props.Color == Red;
            bool keep = onSegment;
            if (!keep && k == 1 && Beyond(p, v[0], v[1]))
                keep = true;
            if (!keep && k == n && Beyond(p, v[n], v[n - 1]))
                keep = true;
            if (keep)
                out.push_back(p);
        }
    }
    return Last(out);
}

// Spline crossings with a curve: points on the segment, every point of the
// first and last curve segments.
template <typename Cross>
int SplineCurve(const DraftSpline& s, PointList& out, Cross&& cross)
{
    out.clear();
    PointList v;
    SplineCurvePoints(s, v);
    const size_t n = v.size() < 2 ? 0 : v.size() - 1;
    PointList pts;
    for (size_t k = 1; k <= n; ++k) {
        cross(Segment(v, k), pts);
        for (const DraftPoint& p : pts)
            if (p.Props.Color == Blue || p.Props.Color == Red || k == 1 || k == n)
                out.push_back(p);
    }
    return Last(out);
}

} // namespace

// Lays a very short stub through q at right angles to the line and asks whether the two cross.
// IntersectLineLine is used here and not a curve routine, since those call back into this test
// through ClassifyOnLine.
bool PointOnLine(const DraftLine& line, const DraftPoint& q)
{
    // The ends must be accepted here: at an end the distance to the other end equals the length,
    // and the strict comparison at the bottom would refuse it.
    if (SameXY(q, line.P1) || SameXY(q, line.P2))
        return true;
    const DraftLine stub = RayLine(LineAngle(line) + 90.0, q, 0.0005, true);
    PointList pts;
    const int code = IntersectLineLine(line, stub, pts);
    // Code 3 is a crossing within both segments. Code -1, no usable determinant, is also let
    // through and left to the length comparison. A line of zero length fails that comparison, so
    // only its own end point counts as on it.
    if (code != -1 && code != 3)
        return false;
    return LineLength(line) > std::max(Distance(q, line.P1), Distance(q, line.P2));
}

// Returns a code instead of a last index: -1 for parallel, collinear or zero-length lines, with
// out empty; otherwise out holds exactly one point, even when it lies off both segments. Bit 1 of
// the code stands for p and bit 2 for q, so 3 means on both, and swapping the arguments swaps Red
// and Green.
int IntersectLineLine(const DraftLine& p, const DraftLine& q, PointList& out)
{
    out.clear();
    const float d0x = p.P1.X - q.P1.X, d0y = p.P1.Y - q.P1.Y;
    const float d1x = p.P2.X - p.P1.X, d1y = p.P2.Y - p.P1.Y;
    const float d2x = q.P2.X - q.P1.X, d2y = q.P2.Y - q.P1.Y;
    const double den = double(d1x) * d2y - double(d1y) * d2x;
    if (den == 0)
        return -1;
    // t and u are the positions along p and q, 0 at P1 and 1 at P2. For p (0,0)-(10,0) and q
    // (4,-1)-(4,1), den is 20, t is 0.4 and u is 0.5: code 3, a Blue point at (4,0).
    const double t = (double(d2x) * d0y - double(d2y) * d0x) / den;
    const double u = (double(d1x) * d0y - double(d1y) * d0x) / den;
    const int code = (t >= 0 && t <= 1 ? 1 : 0) + (u >= 0 && u <= 1 ? 2 : 0);
    // Indexed by the code: neither, p only, q only, both. Yellow means neither here, whereas
    // ClassifyOnLine gives it to points on the curve only.
    static const int32_t colours[4] = {Yellow, Red, Green, Blue};
    out.push_back(MarkedPoint(p.P1.X + t * d1x, p.P1.Y + t * d1y, colours[code]));
    return code;
}

int IntersectLineArc(const DraftLine& line, const DraftArc& arc, PointList& out)
{
    out.clear();
    if (DegenerateLine(line) || DegenerateArc(arc))
        return -1;
    const double cx = arc.Center.X, cy = arc.Center.Y, r = arc.Radius;
    // With the circle's centre at the origin the equations reduce to y = m*x + k and x^2 + y^2 =
    // r^2; the centre is added back when the points are made.
    const DraftLine moved = MoveLine(line, -arc.Center.X, -arc.Center.Y);
    double x1, y1, x2, y2;
    if (moved.P1.X == moved.P2.X) {
        // Vertical: x is known, y from the circle's equation.
        const double x0 = moved.P1.X;
        if (x0 * x0 > r * r * (1 + 1e-9))
            return -1;
        // The tolerance above lets x0 exceed r by a rounding error; fabs keeps the root real in
        // that case.
        const double h = std::sqrt(std::fabs(r * r - x0 * x0));
        const double first = moved.P2.Y > moved.P1.Y ? -h : h; // the one met first
        x1 = x2 = x0;
        y1 = first;
        y2 = -first;
    } else {
        const double m = LineSlope(moved);
        const double k = double(moved.P1.Y) - m * moved.P1.X;
        // The line misses the circle when its distance |k| / sqrt(1 + m^2)
        // from the centre exceeds the radius; the test is made on the
        // discriminant in double precision, so that a crossing computed a
        // rounding error outside the circle is not lost.
        const double disc = r * r * (1 + m * m) - k * k;
        if (disc < -1e-9 * r * r * (1 + m * m))
            return -1;
        const double D = std::sqrt(std::fabs(disc));
        // The two roots run from smaller to larger x, whatever the direction of the line. With r =
        // 5 and the line y = 3, disc is 16 and D is 4, which gives (-4,3) and (4,3).
        x1 = -(D + k * m) / (1 + m * m);
        y1 = m * x1 + k;
        x2 = (D - k * m) / (1 + m * m);
        y2 = m * x2 + k;
    }
    out.push_back(MarkedPoint(x1 + cx, y1 + cy, Blue));
    const DraftPoint second = MarkedPoint(x2 + cx, y2 + cy, Blue);
    // Compared after narrowing to float, so a tangent line yields one point and a return value of
    // 0.
    if (!SameXY(second, out[0]))
        out.push_back(second);
    for (DraftPoint& p : out) {
        if (!AngleInSpan(PointAngle(arc.Center, p), arc.StartAngle, arc.EndAngle))
            p.Props.Color = Red;
        ClassifyOnLine(line, p);
    }
    return Last(out);
}

int IntersectLineEllipse(const DraftLine& line, const DraftEllipse& e, PointList& out)
{
    out.clear();
    if (DegenerateLine(line) || DegenerateEllipse(e))
        return -1;
    const EllipseAxes g = EllipseGeometry(e);
    const double a = g.a, b = g.b;
    const DraftPoint centre = EllipseCenter(e);
    // Equal foci make a circle, which has no axis direction, so the angle is taken as zero.
    const float theta = SameXY(e.Focus1, e.Focus2) ? 0.0f : PointAngle(e.Focus1, e.Focus2);
    DraftLine moved = line;
    // The line is brought into the ellipse's own frame, long axis along x and centre at the
    // origin. The rotation is about the centre and must come before the shift.
    if (theta != 0)
        moved = RotateLine(moved, centre, -theta);
    moved = MoveLine(moved, -centre.X, -centre.Y);
    const float movedAngle = LineAngle(moved);
    const float diff = std::fabs(theta - LineAngle(line));
    // The comparisons are exact, so the angle between the original line and the axis is tested as
    // well: rotating the float coordinates can leave movedAngle slightly off 90 or 270.
    const bool vertical = movedAngle == 90 || movedAngle == 270 || diff == 90 || diff == 270;
    const double m = LineSlope(moved);
    const double k = double(moved.P1.Y) - m * moved.P1.X;
    const double N = a * a * m * m + b * b;
    // Also stops a slope that is not finite, before it can spread into the roots.
    if (N == 0 || !std::isfinite(N))
        return -1;
    // There is no test for a miss here: fabs makes the root real even when the line passes
    // outside, and the focal check below rejects the false point that results.
    const double R = std::sqrt(std::fabs(a * a * m * m + b * b - k * k));
    double x1, y1, x2, y2;
    if (!vertical) {
        x1 = -a * (b * R + a * k * m) / N;
        y1 = m * x1 + k;
        x2 = a * (b * R - a * k * m) / N;
        y2 = m * x2 + k;
    } else {
        x1 = x2 = moved.P1.X;
        y1 = b * (b * k - a * m * R) / N;
        // A vertical line in this frame meets the ellipse at two heights symmetric about the long
        // axis.
        y2 = -y1;
    }
    auto back = [&](double x, double y) {
        return MarkedPoint(centre.X + RotatedX(float(x), float(y), theta),
                           centre.Y + RotatedY(float(x), float(y), theta), Blue);
    };
    const DraftPoint p1 = back(x1, y1);
    const QString pattern = QStringLiteral("0.000");
    const QString focal = vb::Format(double(Distance(e.Focus1, e.OnCurve)) + Distance(e.Focus2, e.OnCurve), pattern);
    // The sum of the distances to the foci is constant on an ellipse, so p1 is genuine only if its
    // sum agrees to three decimals. With half axes 5 and 3 and the line y = 5, R becomes 4 and p1
    // about (-6.67,5); its sum is about 17.45 against 10, so the line is reported as missing.
    if (vb::Format(double(Distance(e.Focus1, p1)) + Distance(e.Focus2, p1), pattern) != focal)
        return -1;
    out.push_back(p1);
    if (float(x2) != float(x1) || float(y2) != float(y1))
        out.push_back(back(x2, y2));
    for (DraftPoint& p : out) {
        if (!AngleInSpan(EllipsePointParam(e, p), e.StartAngle, e.EndAngle))
            p.Props.Color = Red;
        ClassifyOnLine(line, p);
    }
    return Last(out);
}

int IntersectArcArc(const DraftArc& a1, const DraftArc& a2, PointList& out)
{
    out.clear();
    if (DegenerateArc(a1) || DegenerateArc(a2))
        return -1;
    const double r1 = a1.Radius, r2 = a2.Radius;
    const double D = Distance(a1.Center, a2.Center);
    // Concentric circles, identical ones included, circles too far apart and one circle inside the
    // other have no crossing to report.
    if (D == 0 || D > r1 + r2 || r1 > D + r2 || r2 > D + r1)
        return -1;
    const double x1 = a1.Center.X, y1 = a1.Center.Y, x2 = a2.Center.X, y2 = a2.Center.Y;
    // a is the distance from the first centre to the common chord and h is half that chord. Two
    // radii of 5 with centres (0,0) and (8,0) give a = 4 and h = 3, hence (4,-3) and (4,3).
    const double a = (r1 * r1 - r2 * r2 + D * D) / (2 * D);
    const double h = std::sqrt(std::fabs(r1 * r1 - a * a));
    const double mx = x1 + a * (x2 - x1) / D, my = y1 + a * (y2 - y1) / D;
    out.push_back(MarkedPoint(mx + h * (y2 - y1) / D, my - h * (x2 - x1) / D, Blue));
    // When a equals r1 the half chord is zero and a second point would repeat the first.
    if (a != r1)
        out.push_back(MarkedPoint(mx - h * (y2 - y1) / D, my + h * (x2 - x1) / D, Blue));
    for (DraftPoint& p : out)
        ClassifyTwoSpans(p, AngleInSpan(PointAngle(a1.Center, p), a1.StartAngle, a1.EndAngle),
                         AngleInSpan(PointAngle(a2.Center, p), a2.StartAngle, a2.EndAngle));
    return Last(out);
}

// The two arguments are not treated alike: e1 is walked as chords while e2 keeps its exact
// equation, so the points lie on e2 and only close to e1.
int IntersectEllipseEllipse(const DraftEllipse& e1, const DraftEllipse& e2, PointList& out)
{
    out.clear();
    if (DegenerateEllipse(e1) || DegenerateEllipse(e2))
        return -1;
    // The span of e2 is opened to the full turn so that Blue in the loop depends on the chord
    // alone. The real spans of both ellipses are applied once, at the end.
    DraftEllipse full = e2;
    full.StartAngle = 0;
    full.EndAngle = 360;
    // E1 as a closed polygon of 100 chords; the parameter is accumulated in
    // radians, the first chord joins the point at 0 to itself.
    const float twoPi = static_cast<float>(2 * 3.14159265358979323846);
    const float step = static_cast<float>(3.14159265358979323846 / 50);
    DraftPoint prev = EllipsePoint(e1, 0);
    PointList pts;
    for (float t = 0; t <= twoPi; t += step) {
        const DraftPoint cur = EllipsePoint(e1, t * 180.0 / 3.14159265358979323846);
        // A result of 1 means two distinct points on the chord's infinite line; the Blue test then
        // keeps those within the chord. The zero-length first chord returns -1 and drops out here.
        if (IntersectLineEllipse(MakeLine(prev, cur), full, pts) == 1)
            for (const DraftPoint& p : pts)
                if (p.Props.Color == Blue)
                    out.push_back(p);
        prev = cur;
    }
    for (DraftPoint& p : out)
        ClassifyTwoSpans(p, AngleInSpan(EllipsePointParam(e1, p), e1.StartAngle, e1.EndAngle),
                         AngleInSpan(EllipsePointParam(e2, p), e2.StartAngle, e2.EndAngle));
    return Last(out);
}

int IntersectEllipseArc(const DraftEllipse& e, const DraftArc& a, PointList& out)
{
    out.clear();
    if (DegenerateArc(a))
        return -1;
    // The arc goes second, so it is the ellipse that is cut into chords and the points lie on the
    // arc's circle.
    return IntersectEllipseEllipse(e, ArcToEllipse(a), out);
}

// Keeps only points on both elements, with no prolongation of the end segments as in
// PolyLineCurve. A line through a shared vertex can be listed twice, at t = 1 of one segment and t
// = 0 of the next.
int IntersectPolyLineLine(const DraftPolyLine& p, const DraftLine& l, PointList& out)
{
    out.clear();
    PointList pts;
    for (size_t k = 1; k < p.Vertices.size(); ++k)
        if (IntersectLineLine(Segment(p.Vertices, k), l, pts) == 3)
            out.push_back(pts[0]);
    return Last(out);
}

int IntersectPolyLineArc(const DraftPolyLine& p, const DraftArc& a, PointList& out)
{
    return PolyLineCurve(p.Vertices, out, [&](const DraftLine& s, PointList& pts) { IntersectLineArc(s, a, pts); });
}

int IntersectPolyLineEllipse(const DraftPolyLine& p, const DraftEllipse& e, PointList& out)
{
    return PolyLineCurve(p.Vertices, out,
                         [&](const DraftLine& s, PointList& pts) { IntersectLineEllipse(s, e, pts); });
}

int IntersectPolyLinePolyLine(const DraftPolyLine& p, const DraftPolyLine& q, PointList& out)
{
    out.clear();
    PointList pts;
    for (size_t k = 1; k < p.Vertices.size(); ++k) {
        IntersectPolyLineLine(q, Segment(p.Vertices, k), pts);
        out.insert(out.end(), pts.begin(), pts.end());
    }
    // The same segment pairs are met again with the roles exchanged, so one plain crossing
    // normally gives two equal points and a result of 1. The result must not be read as a number
    // of distinct crossings.
    for (size_t k = 1; k < q.Vertices.size(); ++k) {
        IntersectPolyLineLine(p, Segment(q.Vertices, k), pts);
        out.insert(out.end(), pts.begin(), pts.end());
    }
    return Last(out);
}

int IntersectPolyLineSpline(const DraftPolyLine& p, const DraftSpline& s, PointList& out)
{
    out.clear();
    PointList pts;
    for (size_t k = 1; k < p.Vertices.size(); ++k) {
        // The polyline segment plays the line here, so points on the spline but off that segment
        // are returned as well; only the Blue ones are on both.
        IntersectSplineLine(s, Segment(p.Vertices, k), pts);
        out.insert(out.end(), pts.begin(), pts.end());
    }
    return Last(out);
}

int IntersectSplineLine(const DraftSpline& s, const DraftLine& l, PointList& out)
{
    out.clear();
    PointList v;
    SplineCurvePoints(s, v);
    const size_t n = v.size() < 2 ? 0 : v.size() - 1;
    PointList pts;
    for (size_t k = 1; k <= n; ++k) {
        // Parallel lines leave pts empty, so pts[0] may only be read after this test.
        if (IntersectLineLine(l, Segment(v, k), pts) == -1)
            continue;
        const int32_t c = pts[0].Props.Color;
        // The chord is the second argument, so Green and Blue are the colours for being on it.
        // Swapping the arguments would require Red in place of Green.
        if (c == Green || c == Blue || k == 1 || k == n)
            out.push_back(pts[0]);
    }
    return Last(out);
}

int IntersectSplineArc(const DraftSpline& s, const DraftArc& a, PointList& out)
{
    return SplineCurve(s, out, [&](const DraftLine& seg, PointList& pts) { IntersectLineArc(seg, a, pts); });
}

int IntersectSplineEllipse(const DraftSpline& s, const DraftEllipse& e, PointList& out)
{
    return SplineCurve(s, out, [&](const DraftLine& seg, PointList& pts) { IntersectLineEllipse(seg, e, pts); });
}

int IntersectSplineSpline(const DraftSpline& s1, const DraftSpline& s2, PointList& out)
{
    out.clear();
    PointList v1, v2, pts;
    SplineCurvePoints(s1, v1);
    SplineCurvePoints(s2, v2);
    // Both curves are taken as chords and each pair is tried, so the cost grows with the product
    // of the two point counts. Only crossings within both chords are kept.
    for (size_t i = 1; i < v1.size(); ++i)
        for (size_t j = 1; j < v2.size(); ++j)
            if (IntersectLineLine(Segment(v1, i), Segment(v2, j), pts) == 3)
                out.push_back(pts[0]);
    return Last(out);
}

namespace {

enum class Kind { Other, Line, Arc, Ellipse, Spline, PolyLine };

// Resolves the kind name once and checks the index against the matching list. A negative or too
// large index yields Other, as does a kind without crossing routines.
Kind KindOf(const Drawing& d, const ElementRef& r)
{
    auto in = [&](size_t n) { return r.Index >= 0 && r.Index < static_cast<int>(n); };
    if (r.Kind == QLatin1String("Line"))
        return in(d.Lines.size()) ? Kind::Line : Kind::Other;
    if (r.Kind == QLatin1String("Arc"))
        return in(d.Arcs.size()) ? Kind::Arc : Kind::Other;
    if (r.Kind == QLatin1String("Ellipse"))
        return in(d.Ellipses.size()) ? Kind::Ellipse : Kind::Other;
    if (r.Kind == QLatin1String("Spline"))
        return in(d.Splines.size()) ? Kind::Spline : Kind::Other;
    if (r.Kind == QLatin1String("PolyLine"))
        return in(d.PolyLines.size()) ? Kind::PolyLine : Kind::Other;
    return Kind::Other;
}

// Indexes the lists unchecked, so ka and kb must come from KindOf for the same drawing and the
// same references. Mixed pairs are turned into the argument order that the routine expects.
int Dispatch(const Drawing& d, Kind ka, int ia, Kind kb, int ib, PointList& out)
{
    out.clear();
    switch (ka) {
    case Kind::Line: {
        const DraftLine& A = d.Lines[ia];
        switch (kb) {
        // The code 0 to 3 becomes 0, the last index of the single point, so that this pair reports
        // like the others. Whether the point is on the segments must be read from its colour.
        case Kind::Line: return IntersectLineLine(A, d.Lines[ib], out) == -1 ? -1 : 0;
        case Kind::Arc: return IntersectLineArc(A, d.Arcs[ib], out);
        case Kind::Ellipse: return IntersectLineEllipse(A, d.Ellipses[ib], out);
        case Kind::Spline: return IntersectSplineLine(d.Splines[ib], A, out);
        case Kind::PolyLine: return IntersectPolyLineLine(d.PolyLines[ib], A, out);
        default: return -1;
        }
    }
    case Kind::Arc: {
        const DraftArc& A = d.Arcs[ia];
        switch (kb) {
        case Kind::Line: return IntersectLineArc(d.Lines[ib], A, out);
        case Kind::Arc: return IntersectArcArc(A, d.Arcs[ib], out);
        case Kind::Ellipse: return IntersectEllipseArc(d.Ellipses[ib], A, out);
        case Kind::Spline: return IntersectSplineArc(d.Splines[ib], A, out);
        case Kind::PolyLine: return IntersectPolyLineArc(d.PolyLines[ib], A, out);
        default: return -1;
        }
    }
    case Kind::Ellipse: {
        const DraftEllipse& A = d.Ellipses[ia];
        switch (kb) {
        case Kind::Line: return IntersectLineEllipse(d.Lines[ib], A, out);
        case Kind::Arc: return IntersectEllipseArc(A, d.Arcs[ib], out);
        // The order is reversed: the second element is cut into chords and the points lie on A.
        // The colours do not change, since the classification by two spans is symmetric.
        case Kind::Ellipse: return IntersectEllipseEllipse(d.Ellipses[ib], A, out);
        case Kind::Spline: return IntersectSplineEllipse(d.Splines[ib], A, out);
        case Kind::PolyLine: return IntersectPolyLineEllipse(d.PolyLines[ib], A, out);
        default: return -1;
        }
    }
    case Kind::Spline: {
        const DraftSpline& A = d.Splines[ia];
        switch (kb) {
        case Kind::Line: return IntersectSplineLine(A, d.Lines[ib], out);
        case Kind::Arc: return IntersectSplineArc(A, d.Arcs[ib], out);
        case Kind::Ellipse: return IntersectSplineEllipse(A, d.Ellipses[ib], out);
        case Kind::Spline: return IntersectSplineSpline(A, d.Splines[ib], out);
        case Kind::PolyLine: return IntersectPolyLineSpline(d.PolyLines[ib], A, out);
        default: return -1;
        }
    }
    case Kind::PolyLine: {
        const DraftPolyLine& A = d.PolyLines[ia];
        switch (kb) {
        case Kind::Line: return IntersectPolyLineLine(A, d.Lines[ib], out);
        case Kind::Arc: return IntersectPolyLineArc(A, d.Arcs[ib], out);
        case Kind::Ellipse: return IntersectPolyLineEllipse(A, d.Ellipses[ib], out);
        case Kind::Spline: return IntersectPolyLineSpline(A, d.Splines[ib], out);
        case Kind::PolyLine: return IntersectPolyLinePolyLine(A, d.PolyLines[ib], out);
        default: return -1;
        }
    }
    default: return -1;
    }
}

// Bounding box of an element, used to skip pairs that cannot share a point.
struct Box {
    double x1 = 0, y1 = 0, x2 = -1, y2 = -1;
    // Tells an empty box from a real one; the first added point sets both corners, so the starting
    // coordinates never take part.
    bool valid = false;
    void add(double x, double y)
    {
        if (!valid) {
            x1 = x2 = x;
            y1 = y2 = y;
            valid = true;
            return;
        }
        x1 = std::min(x1, x);
        x2 = std::max(x2, x);
        y1 = std::min(y1, y);
        y2 = std::max(y2, y);
    }
};

Box BoxOf(const Drawing& d, Kind k, int i)
{
    Box b;
    switch (k) {
    case Kind::Line:
        b.add(d.Lines[i].P1.X, d.Lines[i].P1.Y);
        b.add(d.Lines[i].P2.X, d.Lines[i].P2.Y);
        break;
    case Kind::Arc: {
        const DraftArc& a = d.Arcs[i];
        // The box of the full circle, whatever the span. It may be too large, which only costs a
        // needless crossing test; one too small would lose points.
        b.add(double(a.Center.X) - a.Radius, double(a.Center.Y) - a.Radius);
        b.add(double(a.Center.X) + a.Radius, double(a.Center.Y) + a.Radius);
        break;
    }
    case Kind::Ellipse: {
        const EllipseAxes g = EllipseGeometry(d.Ellipses[i]);
        // A square of half side a, the long half axis, encloses the ellipse at any rotation, so
        // the angle is not needed.
        b.add(g.cx - g.a, g.cy - g.a);
        b.add(g.cx + g.a, g.cy + g.a);
        break;
    }
    case Kind::PolyLine:
        for (const auto& v : d.PolyLines[i].Vertices)
            b.add(v.X, v.Y);
        break;
    case Kind::Spline: {
        PointList v;
        // These are the same curve points that the crossing routines join by chords, so the box
        // fits what is actually intersected.
        SplineCurvePoints(d.Splines[i], v);
        for (const auto& p : v)
            b.add(p.X, p.Y);
        break;
    }
    default: break;
    }
    return b;
}

// Answers true whenever it can't decide, because false makes the caller drop the pair. An empty
// box and coordinates that are not finite therefore count as overlapping; with NaN the comparisons
// below would all be false.
bool Overlap(const Box& a, const Box& b, double margin)
{
    if (!a.valid || !b.valid)
        return true;
    if (!std::isfinite(a.x1 + a.x2 + a.y1 + a.y2) || !std::isfinite(b.x1 + b.x2 + b.y1 + b.y2))
        return true;
    return a.x1 - margin <= b.x2 && b.x1 - margin <= a.x2 && a.y1 - margin <= b.y2 && b.y1 - margin <= a.y2;
}

} // namespace

int IntersectElements(const Drawing& d, const ElementRef& a, const ElementRef& b, PointList& out)
{
    out.clear();
    const Kind ka = KindOf(d, a), kb = KindOf(d, b);
    if (ka == Kind::Other || kb == Kind::Other)
        return -1;
    return Dispatch(d, ka, a.Index, kb, b.Index, out);
}

// Tries each pair of the list once and appends its points in list order. With onlyOnBoth only Blue
// points remain; otherwise points on prolongations and outside spans come along too.
int IntersectAll(const Drawing& d, const RefList& list, PointList& out, bool onlyOnBoth)
{
    out.clear();
    const size_t n = list.size();
    std::vector<Kind> kinds(n);
    std::vector<Box> boxes(n);
    for (size_t i = 0; i < n; ++i) {
        kinds[i] = KindOf(d, list[i]);
        // Boxes are built only for onlyOnBoth: points on a prolongation can lie far outside the
        // elements' boxes, so the shortcut would lose them in the other mode.
        if (onlyOnBoth && kinds[i] != Kind::Other)
            boxes[i] = BoxOf(d, kinds[i], list[i].Index);
    }
    PointList pts;
    for (size_t i = 0; i < n; ++i) {
        if (kinds[i] == Kind::Other)
            continue;
        for (size_t j = i + 1; j < n; ++j) {
            if (kinds[j] == Kind::Other)
                continue;
            // A point on both elements lies in both boxes (the segment test
            // allows 0.0005 off the line).
            if (onlyOnBoth && !Overlap(boxes[i], boxes[j], 0.01))
                continue;
            // The return value can be ignored, as a failed pair leaves pts empty.
            Dispatch(d, kinds[i], list[i].Index, kinds[j], list[j].Index, pts);
            for (const DraftPoint& p : pts)
                if (!onlyOnBoth || p.Props.Color == Blue)
                    out.push_back(p);
        }
    }
    return Last(out);
}

// ---------------------------------------------------------------------------
// Rectangle tests.

namespace {

void Edges(const DraftLine& box, DraftLine e[4])
{
    const float x1 = box.P1.X, y1 = box.P1.Y, x2 = box.P2.X, y2 = box.P2.Y;
    e[0] = LineFromCoords(x1, y1, x1, y2);
    e[1] = LineFromCoords(x1, y1, x2, y1);
    e[2] = LineFromCoords(x2, y2, x1, y2);
    e[3] = LineFromCoords(x2, y2, x2, y1);
}

// Relies on Blue meaning on both in the line/line and line/curve routines alike. Only the outline
// is tested, so an element wholly inside the box gives false.
template <typename Cross>
bool AnyEdgeBlue(const DraftLine& box, Cross&& cross)
{
    DraftLine e[4];
    Edges(box, e);
    PointList pts;
    for (const DraftLine& edge : e) {
        cross(edge, pts);
        for (const DraftPoint& p : pts)
            if (p.Props.Color == Blue)
                return true;
    }
    return false;
}

} // namespace

// P1 must hold the smaller coordinates and P2 the larger; with swapped corners the test fails even
// for points between them. The border counts as inside.
bool PointInBox(const DraftLine& box, const DraftPoint& p)
{
    return box.P1.X <= p.X && p.X <= box.P2.X && box.P1.Y <= p.Y && p.Y <= box.P2.Y;
}

bool LineCrossesBox(const DraftLine& box, const DraftLine& l)
{
    return AnyEdgeBlue(box, [&](const DraftLine& e, PointList& pts) { IntersectLineLine(e, l, pts); });
}

bool ArcCrossesBox(const DraftLine& box, const DraftArc& a)
{
    return AnyEdgeBlue(box, [&](const DraftLine& e, PointList& pts) { IntersectLineArc(e, a, pts); });
}

bool EllipseCrossesBox(const DraftLine& box, const DraftEllipse& el)
{
    return AnyEdgeBlue(box, [&](const DraftLine& e, PointList& pts) { IntersectLineEllipse(e, el, pts); });
}

bool LineTouchesBox(const DraftLine& box, const DraftLine& l)
{
    // A segment wholly inside crosses no edge, so its end points are tested as well.
    return LineCrossesBox(box, l) || PointInBox(box, l.P1) || PointInBox(box, l.P2);
}

// One computed curve point inside the box is enough; the chords between the points are not tested.
bool SplineInBox(const DraftLine& box, const DraftSpline& s)
{
    PointList v;
    SplineCurvePoints(s, v);
    for (const DraftPoint& p : v)
        if (PointInBox(box, p))
            return true;
    return false;
}

// Samples four points and compares each with only the two box sides it faces. Points that
// EllipsePoint does not mark Blue are skipped, and if all four are skipped the answer is true.
bool EllipseInBox(const DraftLine& box, const DraftEllipse& e)
{
    const float theta = PointAngle(e.Focus1, e.Focus2);
    for (const float t : {45.0f, 135.0f, 225.0f, 315.0f}) {
        const DraftPoint p = EllipsePoint(e, t);
        if (p.Props.Color != Blue)
            continue;
        // Turns the parameter by the axis angle to find the quadrant on the drawing. With theta =
        // 30, t = 315 gives 345, right and bottom, so the point is held against P2.X and P1.Y.
        // fmod keeps the sign, so a negative result is moved up by a full turn.
        float q = std::fmod(t + theta, 360.0f);
        if (q < 0)
            q += 360;
        const bool right = q < 90 || q >= 270;
        const bool top = q < 180;
        if (right ? p.X > box.P2.X : p.X < box.P1.X)
            return false;
        if (top ? p.Y > box.P2.Y : p.Y < box.P1.Y)
            return false;
    }
    return true;
}

} // namespace modDrafting

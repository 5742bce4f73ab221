// Geometry kernel: three-point constructions, division at equal curve
// spacing, and the snap points of an element.

#include "profile_editor/moddrafting.h"

#include <cmath>

#include "core/fonction_geometrie.h"

namespace modDrafting {

using Fonction::Pi;

namespace {

// Builds circles and arcs from three points and sets out points at equal spacing along lines,
// arcs, ellipses and polylines. Each Divide routine clears its output, starts at q, picks one of
// two directions by asking Backward about the hint point s, and returns the index of the last
// point or -1. Splines are turned into polylines first. EndMidPoints reuses these routines by
// dividing at half the length, while EditPoints collects the defining points of an element
// directly.
DraftPoint Snap(double x, double y, int32_t color = Blue)
{
    return MarkedPoint(x, y, color);
}

// Only the coordinates are taken over; the point is made anew, without the properties of p.
DraftPoint Snap(const DraftPoint& p, int32_t color = Blue)
{
    return Snap(p.X, p.Y, color);
}

// Three points give 2 and an empty list gives -1, so an n of zero or less ends like a failure.
int Last(const PointList& out)
{
    return static_cast<int>(out.size()) - 1;
}

bool Finite(const DraftPoint& p)
{
    return std::isfinite(p.X) && std::isfinite(p.Y);
}

// The walk goes backwards when the hint lies more than 90 degrees away from
// the element's direction at q (the difference is not reduced to +-180).
bool Backward(double direction, const DraftPoint& q, const DraftPoint& s)
{
    // With a direction of 30 and the hint at 200 the difference is 170, so the walk goes
    // backwards; exactly 90 still counts as forward.
    const double d = PointAngle(q, s) - direction;
    return d > 90 || d < -90;
}

} // namespace

// The centre is where the perpendicular bisectors of ab and bc meet. When they give no point, the
// result is -1 and centre keeps its value.
int CircleCenter3Points(const DraftPoint& a, const DraftPoint& b, const DraftPoint& c, DraftPoint& centre)
{
    const DraftLine ab = MakeLine(a, b), bc = MakeLine(b, c);
    const DraftLine b1 = RayLine(LineAngle(ab) + 90.0, LineMidPoint(ab), 50, true);
    const DraftLine b2 = RayLine(LineAngle(bc) + 90.0, LineMidPoint(bc), 50, true);
    PointList pts;
    const int code = IntersectLineLine(b1, b2, pts);
    if (code != -1) {
        // The first point is used whatever its colour, unlike in PickElement, which accepts only
        // blue ones.
        centre.X = pts[0].X;
        centre.Y = pts[0].Y;
    }
    return code;
}

void ArcThrough3Points(const DraftPoint pts[3], DraftArc& arc)
{
    // Starting from the arc's own centre means that it stays in place if no new one is found;
    // radius and angles are then measured around it.
    DraftPoint centre = arc.Center;
    CircleCenter3Points(pts[0], pts[1], pts[2], centre);
    arc.Center.X = centre.X;
    arc.Center.Y = centre.Y;
    arc.Radius = Distance(arc.Center, pts[0]);
    arc.StartAngle = PointAngle(arc.Center, pts[0]);
    arc.EndAngle = PointAngle(arc.Center, pts[2]);
    if (arc.StartAngle > arc.EndAngle)
        arc.EndAngle += 360;
    float through = PointAngle(arc.Center, pts[1]);
    if (arc.StartAngle > through)
        through += 360;
    // With ends 300 and 40, the end becomes 400. A middle point at 350 fits; one at 200 becomes
    // 560, lies outside, and the swap makes the arc run from 400 to 300 through it. Angles above
    // 360 and a start above the end are thus normal results.
    if (!IsBetween(through, arc.StartAngle, arc.EndAngle, true))
        SwapValues(arc.StartAngle, arc.EndAngle);
}

int DivideLine(const DraftLine& l, const DraftPoint& q, double r, int n, const DraftPoint& s, PointList& out)
{
    out.clear();
    // A line without length has no direction to walk in.
    if (l.P1.X == l.P2.X && l.P1.Y == l.P2.Y)
        return -1;
    const double e = LineAngle(l);
    const double sign = Backward(e, q, s) ? -1.0 : 1.0;
    const double c = std::cos(e * Pi / 180), sn = std::sin(e * Pi / 180);
    // i = 0 gives q itself. The points are not held to the line's ends: from (0, 0) at angle 0
    // with r = 2 and n = 3 they are at X 0, 2 and 4, whether or not the line is that long.
    for (int i = 0; i < n; ++i)
        out.push_back(Snap(q.X + sign * i * r * c, q.Y + sign * i * r * sn));
    return Last(out);
}

int DivideArc(const DraftArc& a, const DraftPoint& q, double r, int n, const DraftPoint& s, PointList& out)
{
    out.clear();
    // Written as a negation so that a NaN radius is refused too.
    if (!(a.Radius > 0) || !std::isfinite(a.Radius))
        return -1;
    const double a0 = ArcPointAngle(a, q);
    // The tangent at q, a quarter turn ahead of the radius, is the direction the hint is compared
    // with.
    const double direction = LineAngle(RayLine(a0 + 90, q, 1, false));
    const double sign = Backward(direction, q, s) ? -1.0 : 1.0;
    // Turns a length along the curve into degrees: for radius 10 and r = 15.708, a quarter of the
    // circumference, the step is 90. The arc's own ends do not limit the walk.
    const double step = r / (2 * Pi * a.Radius) * 360;
    for (int i = 0; i < n; ++i)
        out.push_back(Snap(ArcPoint(a, a0 + sign * i * step)));
    return Last(out);
}

// Walks along the curve in parameter steps of 0.001 radian and adds up the chords until they reach
// d. The result can lie up to one step too far, and a d of zero or less gives the starting point.
DraftPoint EllipsePointAtDistance(const DraftEllipse& e, double t, double d, int direction)
{
    const EllipseAxes g = EllipseGeometry(e);
    if (!(g.a > 0))
        return Snap(0, 0);
    const double stepDeg = 0.001 * 180 / Pi * (direction < 0 ? -1 : 1);
    DraftPoint prev = EllipsePoint(e, t);
    double sum = 0;
    // At least 4a per turn: bound the walk so that it always ends.
    const long long maxSteps = static_cast<long long>((d / (4 * g.a) + 2) * 2 * Pi / 0.001) + 10;
    double tt = t;
    // A full turn takes about 6283 steps. For d = 4a the bound is three turns plus 10, that is
    // 18859 steps.
    for (long long i = 0; i < maxSteps && sum < d; ++i) {
        tt += stepDeg;
        // One step is far less than a turn, so a single correction keeps the parameter within 0 to
        // 360.
        if (tt >= 360)
            tt -= 360;
        else if (tt < 0)
            tt += 360;
        const DraftPoint cur = EllipsePoint(e, tt);
        sum += Distance(prev, cur);
        prev = cur;
    }
    return Snap(prev);
}

int DivideEllipse(const DraftEllipse& e, const DraftPoint& q, double r, int n, const DraftPoint& s, PointList& out)
{
    out.clear();
    const EllipseAxes g = EllipseGeometry(e);
    if (!(g.a > 0) || !std::isfinite(g.a))
        return -1;
    const double t0 = EllipsePointParam(e, q);
    const double direction = LineAngle(RayLine(t0 + 90, q, 1, true));
    bool back = Backward(direction, q, s);
    const long orientation = std::lround(PointAngle(e.Focus1, e.Focus2));
    // When the line from Focus1 to Focus2 points to the left or straight up or down, the sense
    // found above is reversed.
    if (orientation >= 90 && orientation <= 270)
        back = !back;
    DraftPoint p = Snap(EllipsePoint(e, t0));
    if (!Finite(p))
        return -1;
    out.push_back(p);
    for (int i = 1; i < n; ++i) {
        // Each point is measured from the one before it, so the small overshoot of each walk adds
        // up over the row.
        p = EllipsePointAtDistance(e, EllipsePointParam(e, p), r, back ? -1 : 1);
        out.push_back(p);
    }
    return Last(out);
}

int DividePolyLine(const DraftPolyLine& pl, const DraftPoint& q, double r, int n, const DraftPoint& s,
                   PointList& out)
{
    out.clear();
    const auto& v = pl.Vertices;
    if (v.size() < 2 || !(PolyLineLength(pl) > 0))
        return -1;
    // The index of the vertex ending the segment that holds q; 0 means none was found. At a shared
    // vertex the earlier segment wins.
    size_t seg = 0;
    for (size_t k = 1; k < v.size(); ++k)
        if (PointOnLine(MakeLine(v[k - 1], v[k]), q)) {
            seg = k;
            break;
        }
    if (seg == 0)
        return -1;
    const bool back = Backward(LineAngle(MakeLine(v[seg - 1], v[seg])), q, s);
    // The path from q toward the end it walks to, and the direction in which
    // it goes on once that end is passed.
    std::vector<DraftPoint> path{q};
    DraftLine beyond;
    if (!back) {
        for (size_t k = seg; k < v.size(); ++k)
            path.push_back(v[k]);
        beyond = MakeLine(v[v.size() - 2], v.back());
    } else {
        // The test comes before the decrement, so the unsigned index stops after 0: seg = 2 adds
        // v[1], then v[0].
        for (size_t k = seg; k-- > 0;)
            path.push_back(v[k]);
        beyond = MakeLine(v[1], v[0]);
    }
    out.push_back(Snap(q));
    double travelled = 0; // length of the path up to path[leg - 1]
    size_t leg = 1;
    for (int i = 1; i < n; ++i) {
        // Measured from q, not from the last point, so rounding does not build up. With q = (4, 0)
        // on (0, 0), (10, 0), (10, 10) and r = 8, the second point uses up 6 on the first leg and
        // lies at (10, 2).
        const double target = i * r;
        while (leg < path.size() && travelled + Distance(path[leg - 1], path[leg]) < target) {
            travelled += Distance(path[leg - 1], path[leg]);
            ++leg;
        }
        if (leg < path.size()) {
            const DraftPoint& a = path[leg - 1];
            const DraftPoint& b = path[leg];
            const double len = Distance(a, b);
            // Repeated vertices make a leg of no length, which must not be divided by.
            const double f = len > 0 ? (target - travelled) / len : 0;
            out.push_back(Snap(a.X + f * (double(b.X) - a.X), a.Y + f * (double(b.Y) - a.Y)));
        } else {
            // Past the last vertex the row goes straight on. In the example above a fourth point,
            // at 24, has 8 left and falls on (10, 18).
            const double e = LineAngle(beyond) * Pi / 180;
            const double rest = target - travelled;
            const DraftPoint& end = path.back();
            out.push_back(Snap(end.X + rest * std::cos(e), end.Y + rest * std::sin(e)));
        }
    }
    return Last(out);
}

int DivideSpline(const DraftSpline& sp, const DraftPoint& q, double r, int n, const DraftPoint& s, PointList& out)
{
    // q has to lie on the converted polyline, otherwise the result is -1.
    return DividePolyLine(SplineToPolyLine(sp), q, r, n, s, out);
}

int EndMidPoints(const Drawing& d, const ElementRef& ref, PointList& out)
{
    out.clear();
    auto in = [&](size_t size) { return ref.Index >= 0 && ref.Index < static_cast<int>(size); };
    if (ref.Kind == QLatin1String("Line") && in(d.Lines.size())) {
        const DraftLine& l = d.Lines[ref.Index];
        // Three points at half the length are start, middle and end; the far end as hint makes the
        // walk go forward.
        return DivideLine(l, l.P1, LineLength(l) / 2.0, 3, l.P2, out);
    }
    if (ref.Kind == QLatin1String("Arc") && in(d.Arcs.size())) {
        const DraftArc& a = d.Arcs[ref.Index];
        // A point one degree past the start serves as the hint, which sends the walk toward
        // growing angles.
        return DivideArc(a, ArcPoint(a, a.StartAngle), ArcLength(a) / 2.0, 3, ArcPoint(a, a.StartAngle + 1.0), out);
    }
    if (ref.Kind == QLatin1String("Ellipse") && in(d.Ellipses.size())) {
        const DraftEllipse& e = d.Ellipses[ref.Index];
        return DivideEllipse(e, EllipsePoint(e, e.StartAngle), EllipseLength(e) / 2.0, 3,
                             EllipsePoint(e, e.StartAngle + 1.0), out);
    }
    if (ref.Kind == QLatin1String("Spline") && in(d.Splines.size())) {
        const DraftSpline& s = d.Splines[ref.Index];
        const DraftPolyLine curve = SplineToPolyLine(s);
        if (s.Points.empty() || curve.Vertices.size() < 2)
            return -1;
        return DividePolyLine(curve, s.Points[0], PolyLineLength(curve) / 2.0, 3, curve.Vertices[1], out);
    }
    if (ref.Kind == QLatin1String("PolyLine") && in(d.PolyLines.size())) {
        const DraftPolyLine& p = d.PolyLines[ref.Index];
        if (p.Vertices.size() < 2)
            return -1;
        return DividePolyLine(p, p.Vertices[0], PolyLineLength(p) / 2.0, 3, p.Vertices[1], out);
    }
    if (ref.Kind == QLatin1String("Insert") && in(d.Inserts.size())) {
        out.push_back(Snap(d.Inserts[ref.Index].Position));
        return 0;
    }
    return -1;
}

int EditPoints(const Drawing& d, const ElementRef& ref, PointList& out)
{
    out.clear();
    auto in = [&](size_t size) { return ref.Index >= 0 && ref.Index < static_cast<int>(size); };
    if (ref.Kind == QLatin1String("Point") && in(d.Points.size())) {
        out.push_back(d.Points[ref.Index]);
    } else if (ref.Kind == QLatin1String("Line") && in(d.Lines.size())) {
        out.push_back(d.Lines[ref.Index].P1);
        out.push_back(d.Lines[ref.Index].P2);
    } else if (ref.Kind == QLatin1String("Arc") && in(d.Arcs.size())) {
        const DraftArc& a = d.Arcs[ref.Index];
        out.push_back(a.Center);
        out.push_back(ArcPoint(a, a.StartAngle));
        out.push_back(ArcPoint(a, a.EndAngle));
    } else if (ref.Kind == QLatin1String("Ellipse") && in(d.Ellipses.size())) {
        const DraftEllipse& e = d.Ellipses[ref.Index];
        out.push_back(e.Focus1);
        out.push_back(e.Focus2);
        out.push_back(e.OnCurve);
        out.push_back(EllipsePoint(e, e.StartAngle));
        out.push_back(EllipsePoint(e, e.EndAngle));
    } else if (ref.Kind == QLatin1String("Spline") && in(d.Splines.size())) {
        out = d.Splines[ref.Index].Points;
    } else if (ref.Kind == QLatin1String("PolyLine") && in(d.PolyLines.size())) {
        out = d.PolyLines[ref.Index].Vertices;
    } else if (ref.Kind == QLatin1String("Text") && in(d.Texts.size())) {
        out.push_back(d.Texts[ref.Index].Position);
    } else if (ref.Kind == QLatin1String("Insert") && in(d.Inserts.size())) {
        out.push_back(d.Inserts[ref.Index].Position);
    }
    // All collected points, including copied spline and polyline vertices, are made anew in cyan,
    // so the element's own point properties do not reach the caller.
    for (DraftPoint& p : out)
        p = Snap(p, Cyan);
    return Last(out);
}

} // namespace modDrafting

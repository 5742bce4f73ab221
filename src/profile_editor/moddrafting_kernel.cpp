// Geometry kernel: measures, points on curves, per-kind transforms,
// drawing-level move/rotate/scale/mirror, conversions and explode.

#include "profile_editor/moddrafting.h"

#include <cmath>

#include "core/fonction_geometrie.h"

namespace modDrafting {

using Fonction::Pi;

namespace {

// Angles are kept in degrees throughout, and the standard trigonometric functions take radians, so
// Rad and Deg wrap each such call.
inline double Rad(double deg) { return deg * Pi / 180.0; }
inline double Deg(double rad) { return rad * 180.0 / Pi; }

// Narrows to float only at the very end, so callers can do their sums in double. Props keep
// whatever a default DraftPoint carries.
DraftPoint Plain(double x, double y)
{
    DraftPoint p;
    p.X = static_cast<float>(x);
    p.Y = static_cast<float>(y);
    return p;
}

// Colours the point by whether it lies on the drawn part of its curve, blue inside the span and
// red outside, so a caller can still receive a point that is off the arc.
DraftPoint Classified(double x, double y, bool inSpan)
{
    DraftPoint p = Plain(x, y);
    p.Props.Color = inSpan ? Blue : Red;
    p.Props.Width = 3;
    return p;
}

// The end of a span read through the crossing-0 rule.
inline float SpanEnd(float start, float end) { return start > end ? end + 360.0f : end; }

// The size is cast to int so that the comparison stays signed; a negative index is turned down by
// the first test.
bool Valid(int index, size_t size) { return index >= 0 && index < static_cast<int>(size); }

} // namespace

// ---------------------------------------------------------------------------
// Measures.

float Distance(const DraftPoint& a, const DraftPoint& b)
{
    return VectorLength(b.X - a.X, b.Y - a.Y);
}

float VectorLength(float x, float y)
{
    // The products are formed in double, since the square of a large float could overflow or lose
    // digits before the root is taken.
    return static_cast<float>(std::sqrt(double(x) * x + double(y) * y));
}

float LineLength(const DraftLine& l)
{
    return Distance(l.P1, l.P2);
}

// A span from 350 to 10 is read as 350 to 370 and gives 20. Equal start and end angles give 0 and
// not a full turn, so a whole circle has to be stored with its ends 360 apart, such as 0 and 360.
float ArcSweep(const DraftArc& a)
{
    return SpanEnd(a.StartAngle, a.EndAngle) - a.StartAngle;
}

float ArcLength(const DraftArc& a)
{
    // Sweep / 360 * 2 * Pi is the sweep in radians, and multiplying by the radius gives the
    // length: 90 degrees at radius 2 gives Pi * 0.5 * 2, about 3.14.
    return static_cast<float>(Pi * (ArcSweep(a) / 360.0 * 2) * a.Radius);
}

// Derives the axes from the two foci and one point on the curve. The focal distances of that point
// add up to 2a, and c is half the distance between the foci. With foci (-3,0) and (3,0) and the
// point (0,4), both distances are 5, so a = 5, c = 3 and b = 4.
EllipseAxes EllipseGeometry(const DraftEllipse& e)
{
    EllipseAxes g;
    const double d1 = Distance(e.Focus1, e.OnCurve);
    const double d2 = Distance(e.Focus2, e.OnCurve);
    g.a = (d1 + d2) / 2;
    g.c = Distance(e.Focus1, e.Focus2) / 2.0;
    const double b2 = g.a * g.a - g.c * g.c;
    // When the point lies on the segment between the foci, or rounding pushes the difference below
    // zero, the ellipse is flat and b becomes 0 instead of the root of a negative number.
    g.b = b2 > 0 ? std::sqrt(b2) : 0.0;
    g.cx = (double(e.Focus1.X) + e.Focus2.X) / 2;
    g.cy = (double(e.Focus1.Y) + e.Focus2.Y) / 2;
    // The tilt is the direction from Focus1 to Focus2. For a circle the foci coincide and
    // PointAngle returns 270, so parameter 0 of a circle points straight down; EllipseOffset and
    // EllipseParamFromAngle both use this same theta and so agree with each other.
    g.theta = PointAngle(e.Focus1, e.Focus2);
    return g;
}

namespace {

// Point of parameter t relative to the centre, in double precision.
void EllipseOffset(const EllipseAxes& g, double t, double& x, double& y)
{
    x = y = 0;
    // A zero semi-axis would be divided by below; the offset stays zero and the point falls on the
    // centre.
    if (g.a <= 0)
        return;
    const double tr = Rad(t);
    const double ct = std::cos(tr);
    // This is the distance from the centre, the root of a² cos² t + b² sin² t with the terms
    // regrouped.
    const double r = std::sqrt((g.a * g.a - g.b * g.b) * ct * ct + g.b * g.b);
    // The arctangent only covers directions within 90 degrees of the major axis, so it cannot tell
    // t from t + 180. The sign s, taken from the cosine, turns the point to the opposite side: at
    // t = 180 the arctangent is 0 and s is -1, which gives -a along the axis.
    const double phi = std::atan(g.b * std::tan(tr) / g.a) + Rad(g.theta);
    const double ac = g.a * ct;
    const double s = ac > 0 ? 1.0 : (ac < 0 ? -1.0 : 0.0);
    x = s * r * std::cos(phi);
    y = s * r * std::sin(phi);
}

} // namespace

// Adds up chords between points spaced evenly in the parameter, so the result is an approximation
// that gets finer with Segments. No segments, a zero major axis or an empty span give 0.
float EllipseLength(const DraftEllipse& e)
{
    const EllipseAxes g = EllipseGeometry(e);
    const float end = SpanEnd(e.StartAngle, e.EndAngle);
    if (e.Segments == 0 || g.a == 0)
        return 0;
    const float step = (end - e.StartAngle) / e.Segments;
    if (step <= 0)
        return 0;
    double total = 0, px = 0, py = 0;
    float t = e.StartAngle, last = t;
    EllipseOffset(g, t, px, py);
    t += step;
    while (t <= end) {
        double x, y;
        EllipseOffset(g, t, x, y);
        total += std::hypot(x - px, y - py);
        px = x;
        py = y;
        last = t;
        t += step;
    }
    // The step is accumulated in float, so the loop may pass the end without landing on it; the
    // remaining chord is then added up to the exact end.
    if (last < end) {
        double x, y;
        EllipseOffset(g, end, x, y);
        total += std::hypot(x - px, y - py);
    }
    return static_cast<float>(total);
}

// Starting at 1 and looking back keeps an empty or single-vertex polyline at length 0, with no
// unsigned subtraction on the size.
float PolyLineLength(const DraftPolyLine& p)
{
    double total = 0;
    for (size_t i = 1; i < p.Vertices.size(); ++i)
        total += Distance(p.Vertices[i - 1], p.Vertices[i]);
    return static_cast<float>(total);
}

// Measures the chords of the sampled curve, so its precision is that of the points
// SplineToPolyLine produces.
float SplineLength(const DraftSpline& s)
{
    return PolyLineLength(SplineToPolyLine(s));
}

float LineSlope(const DraftLine& l)
{
    // A vertical line gets a huge finite slope in place of a division by zero. Two coincident
    // points also come here and take the negative value.
    if (l.P1.X == l.P2.X)
        return l.P2.Y > l.P1.Y ? 3.2e13f : -3.2e13f;
    return (l.P2.Y - l.P1.Y) / (l.P2.X - l.P1.X);
}

// Gives the direction from P1 to P2 in degrees, so swapping the ends turns the result by 180.
// Vertical and horizontal lines are settled first, exactly and without the arctangent. Coincident
// points give 270, which EllipseGeometry relies on for circles.
float LineAngle(const DraftLine& l)
{
    const float x1 = l.P1.X, y1 = l.P1.Y, x2 = l.P2.X, y2 = l.P2.Y;
    if (x1 == x2)
        return y1 < y2 ? 90.0f : 270.0f;
    if (y1 == y2)
        return x1 < x2 ? 0.0f : 180.0f;
    // The arctangent knows only the slope, so the quadrant is restored in steps. From (0,0) to
    // (-1,1) the slope is -1: -45 becomes 315, then 495 because P2 is to the left, and finally
    // 135.
    float a = static_cast<float>(Deg(std::atan(double(LineSlope(l)))));
    if (a < 0)
        a += 360;
    if (x1 > x2 && a != 180)
        a += 180;
    if (a > 360)
        a -= 360;
    return a;
}

float PointAngle(const DraftPoint& a, const DraftPoint& b)
{
    return LineAngle(MakeLine(a, b));
}

// Works like LineAngle for a vector from the origin, but a zero vector gives 90 here and not 270.
// The two are therefore not interchangeable for coincident points.
float VectorAngle(float x, float y)
{
    if (x == 0)
        return y >= 0 ? 90.0f : 270.0f;
    if (y == 0)
        return x >= 0 ? 0.0f : 180.0f;
    double b = Deg(std::atan(double(y) / x));
    if (b < 0)
        b += 360;
    if (x < 0)
        b += 180;
    while (b >= 360)
        b -= 360;
    while (b < 0)
        b += 360;
    return static_cast<float>(b);
}

float ArcPointAngle(const DraftArc& a, const DraftPoint& p)
{
    return PointAngle(a.Center, p);
}

// Corrects by one turn at most: 370 becomes 10 and -30 becomes 330. Exactly 360 is left alone and
// does not become 0, so an arc end at 360 keeps its sweep.
float NormalizeAngle(float angle)
{
    if (angle > 360)
        return angle - 360;
    if (angle < 0)
        return angle + 360;
    return angle;
}

DraftPoint LineMidPoint(const DraftLine& l)
{
    // The coordinates are added in double so that the sum of two large floats keeps its digits
    // before halving.
    return Plain((double(l.P1.X) + l.P2.X) / 2, (double(l.P1.Y) + l.P2.Y) / 2);
}

DraftPoint EllipseCenter(const DraftEllipse& e)
{
    return Plain((double(e.Focus1.X) + e.Focus2.X) / 2, (double(e.Focus1.Y) + e.Focus2.Y) / 2);
}

// The bounds may come in either order. An empty interval contains nothing, not even its own bound
// with inclusive set: 5 between 5 and 5 is false.
bool IsBetween(double v, double a, double b, bool inclusive)
{
    if (a == b)
        return false;
    if (a > b)
        std::swap(a, b);
    return inclusive ? (a <= v && v <= b) : (a < v && v < b);
}

// Unrolls a span that crosses 0 and lifts the angle by a turn when it lies before the start. For
// 350 to 10, the angle 5 becomes 365 and lies within 350 to 370, while 20 becomes 380 and falls
// outside. Both ends count as inside, but a span with equal ends holds no angle.
bool AngleInSpan(float angle, float start, float end)
{
    if (start > end)
        end += 360;
    if (start > angle)
        angle += 360;
    return IsBetween(angle, start, end, true);
}

// Turns the vector in polar form: its length stays and the rotation is added to its own angle.
// RotatedY is the matching sine part, so (1,0) turned by 90 gives (0,1). A zero vector stays zero
// because its length multiplies everything.
float RotatedX(float x, float y, double angle)
{
    return static_cast<float>(VectorLength(x, y) * std::cos(Rad(VectorAngle(x, y) + angle)));
}

float RotatedY(float x, float y, double angle)
{
    return static_cast<float>(VectorLength(x, y) * std::sin(Rad(VectorAngle(x, y) + angle)));
}

// ---------------------------------------------------------------------------
// Points on curves.

DraftPoint ArcPoint(const DraftArc& a, double angle)
{
    // The position is computed for the full circle whatever the span; only the colour says whether
    // the arc covers it.
    return Classified(a.Center.X + a.Radius * std::cos(Rad(angle)), a.Center.Y + a.Radius * std::sin(Rad(angle)),
                      AngleInSpan(static_cast<float>(angle), a.StartAngle, a.EndAngle));
}

// Converts a direction seen from the centre into the ellipse parameter, which differ except on the
// axes or on a circle. With a = 5 and b = 4, a direction 45 degrees from the major axis gives
// atan2(5, 4), a parameter of about 51.3.
float EllipseParamFromAngle(double angle, const DraftEllipse& e)
{
    // The quadrant of the direction decides the quadrant of the parameter.
    // atan2 gives the same value as the arctangent of a tan f / b moved into
    // that quadrant, and stays right on the axes, where tan f is unbounded
    // (a point on the minor axis would otherwise get 270 instead of 90).
    const EllipseAxes g = EllipseGeometry(e);
    // The direction is first measured from the major axis, since the parameter counts from there
    // and not from the X axis.
    double f = Rad(angle - g.theta);
    if (f < 0)
        f += 2 * Pi;
    double o = std::atan2(g.a * std::sin(f), g.b * std::cos(f));
    if (o < 0)
        o += 2 * Pi;
    return static_cast<float>(Deg(o));
}

// Only the direction from the centre to p matters, so p need not lie on the ellipse.
float EllipsePointParam(const DraftEllipse& e, const DraftPoint& p)
{
    return EllipseParamFromAngle(PointAngle(EllipseCenter(e), p), e);
}

DraftPoint EllipsePoint(const DraftEllipse& e, double t)
{
    // Brings 360 back to 0, one turn at most. AngleInSpan lifts the value again when the span
    // starts after it, so 360 still counts as inside a span of 10 to 360.
    if (t >= 360)
        t -= 360;
    const EllipseAxes g = EllipseGeometry(e);
    double x, y;
    EllipseOffset(g, t, x, y);
    return Classified(g.cx + x, g.cy + y, AngleInSpan(static_cast<float>(t), e.StartAngle, e.EndAngle));
}

DraftLine RayLine(double angle, const DraftPoint& p, double length, bool centred)
{
    DraftLine l;
    const double c = std::cos(Rad(angle)), s = std::sin(Rad(angle));
    l.P2 = Plain(p.X + length * c, p.Y + length * s);
    // A centred ray extends by the length to both sides and is therefore twice as long; otherwise
    // it starts at p, whose Props come along with it.
    if (centred)
        l.P1 = Plain(p.X - length * c, p.Y - length * s);
    else
        l.P1 = p;
    return l;
}

// The points bring their own Props, but the line keeps its default ones. Code that needs the style
// of a source element sets l.Props afterwards, as PolyLineIntoLines does.
DraftLine MakeLine(const DraftPoint& a, const DraftPoint& b)
{
    DraftLine l;
    l.P1 = a;
    l.P2 = b;
    return l;
}

DraftLine LineFromCoords(float x1, float y1, float x2, float y2)
{
    DraftLine l;
    l.P1.X = x1;
    l.P1.Y = y1;
    l.P2.X = x2;
    l.P2.Y = y2;
    return l;
}

DraftLine ReverseLine(const DraftLine& l)
{
    DraftLine r = l;
    std::swap(r.P1, r.P2);
    return r;
}

// ---------------------------------------------------------------------------
// Per-kind transforms.

DraftPoint MovePoint(const DraftPoint& p, float dx, float dy)
{
    // The result starts as a copy so that Props and whatever else the element holds survive; the
    // other transforms follow the same pattern and leave their input unchanged.
    DraftPoint r = p;
    r.X = p.X + dx;
    r.Y = p.Y + dy;
    return r;
}

// Positive angles turn counterclockwise with Y pointing up: (2,1) about (1,1) by 90 has the offset
// (1,0), which becomes (0,1), and so ends at (1,2).
DraftPoint RotatePoint(const DraftPoint& p, const DraftPoint& c, double angle)
{
    DraftPoint r = p;
    const float dx = p.X - c.X, dy = p.Y - c.Y;
    r.X = c.X + RotatedX(dx, dy, angle);
    r.Y = c.Y + RotatedY(dx, dy, angle);
    return r;
}

// Scales about the origin, not about a chosen base; ScaleElements makes up for that with a move
// afterwards.
DraftPoint ScalePoint(const DraftPoint& p, float sx, float sy)
{
    DraftPoint r = p;
    r.X = p.X * sx;
    r.Y = p.Y * sy;
    return r;
}

DraftLine MoveLine(const DraftLine& l, float dx, float dy)
{
    DraftLine r = l;
    r.P1 = MovePoint(l.P1, dx, dy);
    r.P2 = MovePoint(l.P2, dx, dy);
    return r;
}

DraftLine RotateLine(const DraftLine& l, const DraftPoint& c, double angle)
{
    DraftLine r = l;
    r.P1 = RotatePoint(l.P1, c, angle);
    r.P2 = RotatePoint(l.P2, c, angle);
    return r;
}

DraftLine ScaleLine(const DraftLine& l, float sx, float sy)
{
    DraftLine r = l;
    r.P1 = ScalePoint(l.P1, sx, sy);
    r.P2 = ScalePoint(l.P2, sx, sy);
    return r;
}

DraftArc MoveArc(const DraftArc& a, float dx, float dy)
{
    DraftArc r = a;
    r.Center = MovePoint(a.Center, dx, dy);
    return r;
}

DraftArc RotateArc(const DraftArc& a, const DraftPoint& c, double angle)
{
    DraftArc r = a;
    r.Center = RotatePoint(a.Center, c, angle);
    // A full circle keeps its ends 360 apart. Normalizing both would collapse it: 0 to 360 turned
    // by 30 would give 30 and 30, a sweep of 0, where this branch gives 30 to 390.
    if (ArcSweep(a) == 360) {
        r.StartAngle = NormalizeAngle(static_cast<float>(a.StartAngle + angle));
        r.EndAngle = r.StartAngle + 360;
    } else {
        // Normalizing the ends separately may leave the start above the end, which the crossing-0
        // rule reads correctly: 300 to 350 turned by 30 becomes 330 to 20, still a sweep of 50.
        r.StartAngle = NormalizeAngle(static_cast<float>(a.StartAngle + angle));
        r.EndAngle = NormalizeAngle(static_cast<float>(a.EndAngle + angle));
    }
    return r;
}

DraftArc ScaleArc(const DraftArc& a, float sx, float sy)
{
    DraftArc r = a;
    r.Center = ScalePoint(a.Center, sx, sy);
    // The arc stays circular with a single radius, which follows sx; sy reaches only the centre.
    r.Radius = a.Radius * sx;
    return r;
}

DraftEllipse MoveEllipse(const DraftEllipse& e, float dx, float dy)
{
    DraftEllipse r = e;
    r.Focus1 = MovePoint(e.Focus1, dx, dy);
    r.Focus2 = MovePoint(e.Focus2, dx, dy);
    r.OnCurve = MovePoint(e.OnCurve, dx, dy);
    return r;
}

// Only the three defining points turn. The start and end angles are parameters counted from the
// focal axis, so with distinct foci they turn along with it and must not be changed as well.
DraftEllipse RotateEllipse(const DraftEllipse& e, const DraftPoint& c, double angle)
{
    DraftEllipse r = e;
    r.Focus1 = RotatePoint(e.Focus1, c, angle);
    r.Focus2 = RotatePoint(e.Focus2, c, angle);
    r.OnCurve = RotatePoint(e.OnCurve, c, angle);
    return r;
}

// Generates a transform that copies the element and replaces each point of one container. The
// parameter list in Args has to name the source src, and the call expression has to use p for the
// current point. Both may contain commas because they sit inside parentheses.
#define TALLEMO_EACH_POINT(Type, field, Name, Args, call)                                                  \
    Type Name Args                                                                                         \
    {                                                                                                      \
        Type r = src;                                                                                      \
        for (auto& p : r.field)                                                                            \
            p = call;                                                                                      \
        return r;                                                                                          \
    }

TALLEMO_EACH_POINT(DraftSpline, Points, MoveSpline, (const DraftSpline& src, float dx, float dy), MovePoint(p, dx, dy))
TALLEMO_EACH_POINT(DraftSpline, Points, RotateSpline, (const DraftSpline& src, const DraftPoint& c, double angle),
                   RotatePoint(p, c, angle))
TALLEMO_EACH_POINT(DraftSpline, Points, ScaleSpline, (const DraftSpline& src, float sx, float sy), ScalePoint(p, sx, sy))
TALLEMO_EACH_POINT(DraftPolyLine, Vertices, MovePolyLine, (const DraftPolyLine& src, float dx, float dy),
                   MovePoint(p, dx, dy))
TALLEMO_EACH_POINT(DraftPolyLine, Vertices, RotatePolyLine,
                   (const DraftPolyLine& src, const DraftPoint& c, double angle), RotatePoint(p, c, angle))
TALLEMO_EACH_POINT(DraftPolyLine, Vertices, ScalePolyLine, (const DraftPolyLine& src, float sx, float sy),
                   ScalePoint(p, sx, sy))
TALLEMO_EACH_POINT(DraftFace, Corners, MoveFace, (const DraftFace& src, float dx, float dy), MovePoint(p, dx, dy))
TALLEMO_EACH_POINT(DraftFace, Corners, RotateFace, (const DraftFace& src, const DraftPoint& c, double angle),
                   RotatePoint(p, c, angle))
TALLEMO_EACH_POINT(DraftFace, Corners, ScaleFace, (const DraftFace& src, float sx, float sy), ScalePoint(p, sx, sy))
#undef TALLEMO_EACH_POINT

DraftText MoveText(const DraftText& t, float dx, float dy)
{
    DraftText r = t;
    r.Position = MovePoint(t.Position, dx, dy);
    return r;
}

DraftText RotateText(const DraftText& t, const DraftPoint& c, double angle)
{
    DraftText r = t;
    r.Position = RotatePoint(t.Position, c, angle);
    // The text turns about its own position as well as moving around c. The angle is added without
    // normalizing, so Rotation can leave the range 0 to 360.
    r.Rotation = static_cast<float>(t.Rotation + angle);
    return r;
}

// Only the position is scaled; the other fields of the text are copied as they are.
DraftText ScaleText(const DraftText& t, float sx, float sy)
{
    DraftText r = t;
    r.Position = ScalePoint(t.Position, sx, sy);
    return r;
}

DraftInsert MoveInsert(const DraftInsert& i, float dx, float dy)
{
    DraftInsert r = i;
    r.Position = MovePoint(i.Position, dx, dy);
    return r;
}

DraftInsert RotateInsert(const DraftInsert& i, const DraftPoint& c, double angle)
{
    DraftInsert r = i;
    r.Position = RotatePoint(i.Position, c, angle);
    r.Rotation = static_cast<float>(i.Rotation + angle);
    return r;
}

DraftInsert ScaleInsert(const DraftInsert& i, float sx, float sy)
{
    DraftInsert r = i;
    r.Position = ScalePoint(i.Position, sx, sy);
    // The new factors multiply those already present, so an insert at ScaleX 2 scaled by 1.5 ends
    // at 3.
    r.ScaleX = i.ScaleX * sx;
    r.ScaleY = i.ScaleY * sy;
    return r;
}

// ---------------------------------------------------------------------------
// Drawing-level operations.

namespace {

// Calls f once per container, each with a different element type, so f has to be a generic
// callable. A kind added to Drawing needs a line here and an overload of both Move and Turn below.
template <typename F>
void ForEachKind(Drawing& g, F&& f)
{
    f(g.Points);
    f(g.Lines);
    f(g.Arcs);
    f(g.Ellipses);
    f(g.Splines);
    f(g.PolyLines);
    f(g.Texts);
    f(g.Faces);
    f(g.Inserts);
}

// One overload name per operation lets the generic lambdas of MoveDrawing and MoveElements pick
// the right transform from the element type.
DraftPoint Move(const DraftPoint& e, float dx, float dy) { return MovePoint(e, dx, dy); }
DraftLine Move(const DraftLine& e, float dx, float dy) { return MoveLine(e, dx, dy); }
DraftArc Move(const DraftArc& e, float dx, float dy) { return MoveArc(e, dx, dy); }
DraftEllipse Move(const DraftEllipse& e, float dx, float dy) { return MoveEllipse(e, dx, dy); }
DraftSpline Move(const DraftSpline& e, float dx, float dy) { return MoveSpline(e, dx, dy); }
DraftPolyLine Move(const DraftPolyLine& e, float dx, float dy) { return MovePolyLine(e, dx, dy); }
DraftText Move(const DraftText& e, float dx, float dy) { return MoveText(e, dx, dy); }
DraftFace Move(const DraftFace& e, float dx, float dy) { return MoveFace(e, dx, dy); }
DraftInsert Move(const DraftInsert& e, float dx, float dy) { return MoveInsert(e, dx, dy); }

// Turn does for rotation what Move does for translation, and is used by RotateDrawing.
DraftPoint Turn(const DraftPoint& e, const DraftPoint& c, double a) { return RotatePoint(e, c, a); }
DraftLine Turn(const DraftLine& e, const DraftPoint& c, double a) { return RotateLine(e, c, a); }
DraftArc Turn(const DraftArc& e, const DraftPoint& c, double a) { return RotateArc(e, c, a); }
DraftEllipse Turn(const DraftEllipse& e, const DraftPoint& c, double a) { return RotateEllipse(e, c, a); }
DraftSpline Turn(const DraftSpline& e, const DraftPoint& c, double a) { return RotateSpline(e, c, a); }
DraftPolyLine Turn(const DraftPolyLine& e, const DraftPoint& c, double a) { return RotatePolyLine(e, c, a); }
DraftText Turn(const DraftText& e, const DraftPoint& c, double a) { return RotateText(e, c, a); }
DraftFace Turn(const DraftFace& e, const DraftPoint& c, double a) { return RotateFace(e, c, a); }
DraftInsert Turn(const DraftInsert& e, const DraftPoint& c, double a) { return RotateInsert(e, c, a); }

// Applies f to the listed element of the drawing; false when the entry names
// no element (an index out of range), true otherwise (unknown kinds, "BLANK"
// included, are skipped).
template <typename F>
bool OnElement(Drawing& g, const ElementRef& r, F&& f)
{
    auto at = [&](auto& a) {
        // The index counts within the container of its own kind, so it is checked against that
        // container's size.
        if (!Valid(r.Index, a.size()))
            return false;
        f(a[r.Index]);
        return true;
    };
    if (r.Kind == QLatin1String("Point"))
        return at(g.Points);
    if (r.Kind == QLatin1String("Line"))
        return at(g.Lines);
    if (r.Kind == QLatin1String("Arc"))
        return at(g.Arcs);
    if (r.Kind == QLatin1String("Ellipse"))
        return at(g.Ellipses);
    if (r.Kind == QLatin1String("Spline"))
        return at(g.Splines);
    if (r.Kind == QLatin1String("PolyLine"))
        return at(g.PolyLines);
    if (r.Kind == QLatin1String("Text"))
        return at(g.Texts);
    if (r.Kind == QLatin1String("Insert"))
        return at(g.Inserts);
    if (r.Kind == QLatin1String("Face"))
        return at(g.Faces);
    return true;
}

} // namespace

// Moves the elements in place through the reference to the stored drawings; an index that matches
// no drawing changes nothing.
void MoveDrawing(int drawing, float dx, float dy)
{
    Drawings_t& d = Drawings();
    if (!Valid(drawing, d.size()))
        return;
    ForEachKind(d[drawing], [&](auto& a) {
        for (auto& e : a)
            e = Move(e, dx, dy);
    });
}

void RotateDrawing(double angle, int drawing)
{
    Drawings_t& d = Drawings();
    if (!Valid(drawing, d.size()))
        return;
    const DraftPoint origin;
    ForEachKind(d[drawing], [&](auto& a) {
        // The sign is reversed, so a positive angle here turns the drawing clockwise with Y up,
        // opposite to RotatePoint.
        for (auto& e : a)
            e = Turn(e, origin, -angle);
    });
}

// Entries before the stopping point stay moved, and an element listed twice moves twice.
void MoveElements(Drawing& d, const RefList& list, float dx, float dy)
{
    for (const ElementRef& r : list)
        if (!OnElement(d, r, [&](auto& e) { e = Move(e, dx, dy); }))
            return; // stops at the first entry that names nothing
}

// Works in three passes: convert listed ellipses, scale about the origin, then move everything
// listed so that base returns to its place. The list is rewritten on the way, so afterwards it
// names the new polylines and can still be used by the caller.
void ScaleElements(Drawing& d, RefList& list, float sx, float sy, const DraftPoint& base)
{
    // Ellipses cannot be scaled as such: each listed ellipse becomes a
    // polyline first, exactly once, and later entries follow the removal.
    for (size_t i = 0; i < list.size(); ++i) {
        ElementRef& r = list[i];
        if (r.Kind != QLatin1String("Ellipse") || !Valid(r.Index, d.Ellipses.size()))
            continue;
        // The old index is kept because r is about to be redirected to the polyline, while the
        // later entries still have to be compared with it.
        const int gone = r.Index;
        d.PolyLines.push_back(EllipseToPolyLine(d.Ellipses[gone]));
        DeleteElement(d, r.Kind, gone);
        r.Kind = QStringLiteral("PolyLine");
        r.Index = static_cast<int>(d.PolyLines.size()) - 1;
        // Entries above the removed ellipse move down by one: with ellipses 0 and 2 listed,
        // converting 0 turns the second entry into 1. Earlier entries need no correction, since
        // their valid ellipses have already become polylines.
        for (size_t j = i + 1; j < list.size(); ++j) {
            ElementRef& e = list[j];
            if (e.Kind != QLatin1String("Ellipse"))
                continue;
            if (e.Index == gone)
                e.Kind = QStringLiteral("BLANK"); // listed twice: already converted
            else if (e.Index > gone)
                --e.Index;
        }
    }
    // No branch for ellipses is needed after the first pass, and entries marked BLANK match
    // nothing and fall through.
    for (const ElementRef& r : list) {
        if (r.Kind == QLatin1String("Point") && Valid(r.Index, d.Points.size()))
            d.Points[r.Index] = ScalePoint(d.Points[r.Index], sx, sy);
        else if (r.Kind == QLatin1String("Line") && Valid(r.Index, d.Lines.size()))
            d.Lines[r.Index] = ScaleLine(d.Lines[r.Index], sx, sy);
        else if (r.Kind == QLatin1String("Arc") && Valid(r.Index, d.Arcs.size()))
            d.Arcs[r.Index] = ScaleArc(d.Arcs[r.Index], sx, sy);
        else if (r.Kind == QLatin1String("Spline") && Valid(r.Index, d.Splines.size()))
            d.Splines[r.Index] = ScaleSpline(d.Splines[r.Index], sx, sy);
        else if (r.Kind == QLatin1String("PolyLine") && Valid(r.Index, d.PolyLines.size()))
            d.PolyLines[r.Index] = ScalePolyLine(d.PolyLines[r.Index], sx, sy);
        else if (r.Kind == QLatin1String("Text") && Valid(r.Index, d.Texts.size()))
            d.Texts[r.Index] = ScaleText(d.Texts[r.Index], sx, sy);
        else if (r.Kind == QLatin1String("Insert") && Valid(r.Index, d.Inserts.size()))
            d.Inserts[r.Index] = ScaleInsert(d.Inserts[r.Index], sx, sy);
        else if (r.Kind == QLatin1String("Face") && Valid(r.Index, d.Faces.size()))
            d.Faces[r.Index] = ScaleFace(d.Faces[r.Index], sx, sy);
    }
    // Scaling carried the base away from the origin, and the move brings it back. With base (10,0)
    // and a factor of 2 it lands on (20,0), so the listed elements move by -10 in X.
    const DraftPoint scaled = ScalePoint(base, sx, sy);
    MoveElements(d, list, base.X - scaled.X, base.Y - scaled.Y);
}

// Mirrors points, lines and arcs across the line X = 0 by negating X; entries of other kinds are
// passed over. An invalid index of a handled kind ends the walk, with earlier entries already
// mirrored.
void MirrorElements(Drawing& d, const RefList& list)
{
    for (const ElementRef& r : list) {
        if (r.Kind == QLatin1String("Point")) {
            if (!Valid(r.Index, d.Points.size()))
                return;
            d.Points[r.Index].X = -d.Points[r.Index].X;
        } else if (r.Kind == QLatin1String("Line")) {
            if (!Valid(r.Index, d.Lines.size()))
                return;
            DraftLine& l = d.Lines[r.Index];
            l.P1.X = -l.P1.X;
            l.P2.X = -l.P2.X;
        } else if (r.Kind == QLatin1String("Arc")) {
            if (!Valid(r.Index, d.Arcs.size()))
                return;
            DraftArc& a = d.Arcs[r.Index];
            a.Center.X = -a.Center.X;
            // Mirroring turns an angle x into 180 - x and reverses the direction of travel, so
            // start and end also swap: 0 to 90 becomes 90 to 180. The old start is saved because
            // it is overwritten before it is used. Results may be negative, but the sweep is kept.
            const float s = a.StartAngle;
            a.StartAngle = 180 - a.EndAngle;
            a.EndAngle = 180 - s;
        }
    }
}

// ---------------------------------------------------------------------------
// Conversions and explode.

DraftPolyLine ArcToPolyLine(const DraftArc& a)
{
    DraftPolyLine p;
    p.Props = a.Props;
    const float end = SpanEnd(a.StartAngle, a.EndAngle);
    const float sweep = end - a.StartAngle;
    // Aims at chords of about 8 degrees: a sweep of 90 gives 11.25, rounded to 11.
    const float steps = std::nearbyint(sweep / 8.0f); // halves to even
    // A sweep beyond the 16-bit count (a corrupt file's angles) gives no vertex.
    if (!std::isfinite(steps) || std::fabs(steps) > 32767)
        return p;
    int n = static_cast<int>(steps);
    // Sweeps of up to 4 degrees round to 0; one chord is the minimum, and it also keeps the
    // division by n below valid.
    if (n == 0)
        n = 1;
    auto vertex = [&](double angle) {
        return Plain(a.Center.X + a.Radius * std::cos(Rad(angle)), a.Center.Y + a.Radius * std::sin(Rad(angle)));
    };
    // A negative sweep (angles stored far apart) gives the end vertex alone.
    if (n > 0)
        p.Vertices.reserve(static_cast<size_t>(n) + 2);
    // Each angle is computed from the start instead of being accumulated, so rounding does not
    // build up. The last pass already reaches the end and the exact end is then stored once more,
    // hence n + 2 vertices: 13 for a sweep of 90.
    for (int i = 0; i <= n; ++i)
        p.Vertices.push_back(vertex(a.StartAngle + double(i) * sweep / n));
    p.Vertices.push_back(vertex(end));
    return p;
}

// Samples the span evenly in the parameter with Segments steps, in the same way as EllipseLength,
// and carries the style over to the polyline.
DraftPolyLine EllipseToPolyLine(const DraftEllipse& e)
{
    DraftPolyLine p;
    p.Props = e.Props;
    const EllipseAxes g = EllipseGeometry(e);
    auto vertex = [&](double t) {
        double x, y;
        EllipseOffset(g, t >= 360 ? t - 360 : t, x, y);
        return Plain(g.cx + x, g.cy + y);
    };
    const float end = SpanEnd(e.StartAngle, e.EndAngle);
    // Zero segments give a zero step instead of a division by zero. The negated comparison that
    // follows also catches a step that is not a number.
    float step = e.Segments > 0 ? (end - e.StartAngle) / e.Segments : 0.0f;
    // A zero step would never advance: the ellipse reduces to its start vertex.
    if (!(step > 0) || !std::isfinite(step)) {
        p.Vertices.push_back(vertex(e.StartAngle));
        return p;
    }
    float t = e.StartAngle, last = t;
    while (t <= end) {
        p.Vertices.push_back(vertex(t));
        last = t;
        t += step;
        if (t == last)
            break; // step lost below float resolution
    }
    // Closes the curve on the exact end when the accumulated steps overshoot it or the loop
    // stopped early.
    if (last < end)
        p.Vertices.push_back(vertex(end));
    return p;
}

DraftPolyLine SplineToPolyLine(const DraftSpline& s)
{
    DraftPolyLine p;
    p.Props = s.Props;
    SplineCurvePoints(s, p.Vertices);
    return p;
}

// Both foci sit on the centre and the curve point lies one radius to the right, which makes both
// semi-axes equal to the radius.
DraftEllipse ArcToEllipse(const DraftArc& a)
{
    DraftEllipse e;
    e.Focus1 = a.Center;
    e.Focus2 = a.Center;
    e.OnCurve = a.Center;
    e.OnCurve.X = a.Center.X + a.Radius;
    e.Segments = 32;
    e.Props = a.Props;
    // The full circle is set directly, because 0 and 360 are the same direction and would convert
    // to the same parameter, leaving an empty span.
    if (a.StartAngle == 0 && a.EndAngle == 360) {
        e.StartAngle = 0;
        e.EndAngle = 360;
    } else {
        // The foci and the curve point must be set before this, as the conversion reads the
        // geometry from e. With coincident foci the parameter runs 90 ahead of the angle, so an
        // arc from 0 to 90 becomes 90 to 180.
        e.StartAngle = EllipseParamFromAngle(a.StartAngle, e);
        e.EndAngle = EllipseParamFromAngle(a.EndAngle, e);
    }
    return e;
}

namespace {

void PolyLineIntoLines(Drawing& d, const DraftPolyLine& p)
{
    // Writing k + 1 < size avoids subtracting from an unsigned size, so an empty polyline yields
    // no lines. Otherwise n vertices give n - 1 lines, each with the style of the whole polyline.
    for (size_t k = 0; k + 1 < p.Vertices.size(); ++k) {
        DraftLine l = MakeLine(p.Vertices[k], p.Vertices[k + 1]);
        l.Props = p.Props;
        d.Lines.push_back(l);
    }
}

} // namespace

void ExplodePolyLine(Drawing& d, int index)
{
    if (!Valid(index, d.PolyLines.size()))
        return;
    const DraftPolyLine p = d.PolyLines[index];
    // The lines are added first and the source is deleted last, because the index refers to it
    // only until the deletion. The other explode functions keep the same order.
    PolyLineIntoLines(d, p);
    DeleteElement(d, QStringLiteral("PolyLine"), index);
}

void ExplodeArc(Drawing& d, int index)
{
    if (!Valid(index, d.Arcs.size()))
        return;
    // The arc is broken into the same chords as ArcToPolyLine gives, without a polyline ever
    // entering the drawing.
    PolyLineIntoLines(d, ArcToPolyLine(d.Arcs[index]));
    DeleteElement(d, QStringLiteral("Arc"), index);
}

void ExplodeEllipse(Drawing& d, int index)
{
    if (!Valid(index, d.Ellipses.size()))
        return;
    PolyLineIntoLines(d, EllipseToPolyLine(d.Ellipses[index]));
    DeleteElement(d, QStringLiteral("Ellipse"), index);
}

void ExplodeSpline(Drawing& d, int index)
{
    if (!Valid(index, d.Splines.size()))
        return;
    PolyLineIntoLines(d, SplineToPolyLine(d.Splines[index]));
    DeleteElement(d, QStringLiteral("Spline"), index);
}

// Kinds other than these four are left as they are. A deletion lowers the higher indexes of the
// same kind, as ScaleElements allows for, so a caller exploding several elements should start from
// the highest index.
void ExplodeElement(Drawing& d, const ElementRef& ref)
{
    if (ref.Kind == QLatin1String("Arc"))
        ExplodeArc(d, ref.Index);
    else if (ref.Kind == QLatin1String("Ellipse"))
        ExplodeEllipse(d, ref.Index);
    else if (ref.Kind == QLatin1String("Spline"))
        ExplodeSpline(d, ref.Index);
    else if (ref.Kind == QLatin1String("PolyLine"))
        ExplodePolyLine(d, ref.Index);
}

void LineToPoints(Drawing& d, int index)
{
    if (!Valid(index, d.Lines.size()))
        return;
    // The line is copied so that its data outlives the deletion below.
    const DraftLine l = d.Lines[index];
    DraftPoint a = l.P1, b = l.P2;
    // The new points take the style of the line and not the one stored with its end points.
    a.Props = l.Props;
    b.Props = l.Props;
    d.Points.push_back(a);
    d.Points.push_back(b);
    DeleteElement(d, QStringLiteral("Line"), index);
}

} // namespace modDrafting

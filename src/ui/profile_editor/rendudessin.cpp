/*
 * Turns drawing elements into point, segment, arc and text calls on a Surface, with Y negated
 * because a surface's Y grows downwards. Preparer() settles filter, colour and pen for the
 * elements other than texts and inserts. DrawDrawing() goes through one drawing kind by kind and
 * hands inserts to DrawInsert(), which places a copy of the block and draws it through
 * DrawPlaced(); that calls DrawInsert() again for nested inserts. Drawing has side effects:
 * DrawArc() and DrawText() store angles, font and text width back into the element.
 */
#include "ui/profile_editor/rendudessin.h"

#include "profile_editor/moddrafting_selection.h"

#include <cmath>
#include <exception>

using namespace modDrafting;

namespace RenduDessin {

namespace {

constexpr double PI = 3.14159265358979323846;

// Applies the filter, the pen and the mode; false when the element is filtered out.
bool Preparer(Surface& s, const DraftLayer& props, int mode, int32_t colour, int width, const QString& filter,
              int32_t& c)
{
    // The test comes first, so a rejected element leaves the surface's pen and mode as they were
    // and c unset; callers must not use c after false.
    if (!filter.isEmpty() && props.Name != filter)
        return false;
    c = colour == -1 ? props.Color : colour;
    const int w = width == 0 ? props.Width : width;
    s.stylo(w <= 0 ? 1 : w, props.Style);
    s.mode(mode);
    return true;
}

// Runs one element's drawing; a failure skips that element.
template <typename F>
void Essayer(F&& f)
{
    // Only exceptions derived from std::exception are swallowed, and whatever the element had
    // already drawn stays on the surface.
    try {
        f();
    } catch (const std::exception&) {
    }
}

int Signe(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

} // namespace

void DrawPoint(Surface& s, const DraftPoint& p, int mode, int32_t colour, int width, const QString& filter)
{
    int32_t c;
    if (Preparer(s, p.Props, mode, colour, width, filter, c))
        s.point(p.X, -p.Y, c);
}

void DrawLine(Surface& s, const DraftLine& l, int mode, int32_t colour, int width, const QString& filter)
{
    int32_t c;
    if (Preparer(s, l.Props, mode, colour, width, filter, c))
        s.segment(l.P1.X, -l.P1.Y, l.P2.X, -l.P2.Y, c);
}

void DrawArc(Surface& s, DraftArc& a, int mode, int32_t colour, int width, const QString& filter)
{
    if (ArcSweep(a) >= 359.9f) {
        // A whole circle stays whole: turned (from 270 to 630), one step
        // of normalising would store it as an arc of no length (270 to
        // 270), and the detection would no longer see a circle.
        a.StartAngle = 0;
        a.EndAngle = 360;
    } else {
        a.StartAngle = NormalizeAngle(a.StartAngle);
        a.EndAngle = NormalizeAngle(a.EndAngle);
    }
    int32_t c;
    // The angles above are stored even when the filter rejects the arc.
    if (!Preparer(s, a.Props, mode, colour, width, filter, c))
        return;
    const double cx = a.Center.X, cy = -a.Center.Y, r = a.Radius;
    const double st = a.StartAngle, e = a.EndAngle;
    // The arc passes through 0, so it is split there: 300 to 40 becomes 300 to 360 and 0 to 40.
    // The two tests drop a piece of no length, as for 360 to 40.
    if (st > e) {
        if (st != 360)
            s.arc(cx, cy, r, st, 360, c);
        if (e != 0)
            s.arc(cx, cy, r, 0, e, c);
        return;
    }
    // The step is the sweep divided by pi. For 0 to 90 it is about 28.65: pieces end at 28.65,
    // 57.30 and 85.94, and the call after the loop draws the rest up to 90. A tiny sweep takes a
    // step of pi degrees, longer than itself, so it is drawn in one call; a step of 0 would keep
    // the loop running for ever.
    double h = (e - st) / PI;
    if (!(h > 0.1))
        h = PI;
    double t = st;
    while (t <= e - h) {
        s.arc(cx, cy, r, t, t + h, c);
        t += h;
    }
    s.arc(cx, cy, r, t, e, c);
}

void DrawEllipse(Surface& s, const DraftEllipse& el, int mode, int32_t colour, int width, const QString& filter)
{
    int32_t c;
    if (!Preparer(s, el.Props, mode, colour, width, filter, c))
        return;
    const double st = el.StartAngle;
    double e = el.EndAngle;
    // An end below the start means passing through 0: 350 to 20 is drawn as 350 to 380.
    if (st > e)
        e += 360;
    if (el.Segments == 0)
        return;
    // For 0 to 360 in 36 segments d is 10 and i runs from 0 to 36. Equal angles give d = 0, and
    // nothing is drawn.
    const double d = (e - st) / el.Segments;
    if (d == 0)
        return;
    const DraftPoint &f1 = el.Focus1, &f2 = el.Focus2, &q = el.OnCurve;
    // The distances from a point of an ellipse to its foci add up to twice the long half-axis a.
    // Foci (-3, 0) and (3, 0) with (0, 4) on the curve give a = 5, cc = 3 and b = 4.
    const double a = (std::hypot(double(q.X) - f1.X, double(q.Y) - f1.Y) +
                      std::hypot(double(q.X) - f2.X, double(q.Y) - f2.Y)) / 2;
    if (a == 0)
        return;
    const double cc = std::hypot(double(f2.X) - f1.X, double(f2.Y) - f1.Y) / 2;
    // Rounding can make the difference slightly negative for a flat ellipse; the 0 keeps the
    // square root from giving NaN.
    const double b = std::sqrt(std::max(0.0, a * a - cc * cc));
    const double theta = PointAngle(f1, f2) * PI / 180;
    const double mx = (double(f1.X) + f2.X) / 2, my = (double(f1.Y) + f2.Y) / 2;
    // Gives the point (a cos A, b sin A) turned by theta, as distance rho and direction phi from
    // the centre. atan() covers only the right half, so the sign of the cosine flips the point for
    // the left one. With a = 5, b = 4 and no tilt, t = 120 gives phi about -54.2 degrees, and the
    // flip brings the point to (-2.5, 3.46).
    auto at = [&](double t, double& x, double& y) {
        const double A = t * PI / 180;
        const double ca = std::cos(A);
        const double rho = std::sqrt((a * a - b * b) * ca * ca + b * b);
        const double phi = std::atan(b * std::tan(A) / a) + theta;
        const int sg = Signe(ca);
        x = mx + sg * rho * std::cos(phi);
        y = my + sg * rho * std::sin(phi);
    };
    // Parameters s + i d, computed without accumulating the step.
    const long long n = static_cast<long long>(std::floor((e - st) / d + 1e-9));
    // The 1e-9 in n keeps the last step when rounding leaves the quotient just under a whole
    // number.
    double px = 0, py = 0, last = st;
    for (long long i = 0; i <= n; ++i) {
        const double t = st + i * d;
        double x, y;
        at(t, x, y);
        if (i == 0)
            s.point(x, -y, c);
        else
            s.segment(px, -py, x, -y, c);
        px = x;
        py = y;
        last = t;
    }
    if (d > 0 ? last < e : last > e) {
        double x, y;
        at(e, x, y);
        s.segment(px, -py, x, -y, c);
    }
}

void DrawSpline(Surface& s, const DraftSpline& sp, int mode, int32_t colour, int width, const QString& filter)
{
    int32_t c;
    if (!Preparer(s, sp.Props, mode, colour, width, filter, c))
        return;
    std::vector<DraftPoint> pts;
    SplineCurvePoints(sp, pts);
    if (pts.empty())
        return;
    if (pts.size() == 1) {
        s.point(pts[0].X, -pts[0].Y, c);
        return;
    }
    for (size_t i = 1; i < pts.size(); ++i)
        s.segment(pts[i - 1].X, -pts[i - 1].Y, pts[i].X, -pts[i].Y, c);
}

void DrawPolyLine(Surface& s, const DraftPolyLine& p, int mode, int32_t colour, int width, const QString& filter)
{
    int32_t c;
    if (!Preparer(s, p.Props, mode, colour, width, filter, c) || p.Vertices.empty())
        return;
    const auto& v = p.Vertices;
    // The first vertex is drawn as a point, so a polyline with a single vertex still shows. The
    // last vertex is not joined to the first.
    s.point(v[0].X, -v[0].Y, c);
    for (size_t i = 1; i < v.size(); ++i)
        s.segment(v[i - 1].X, -v[i - 1].Y, v[i].X, -v[i].Y, c);
}

void DrawText(Surface& s, DraftText& t, int mode, int32_t colour, const QString& filter)
{
    if (!filter.isEmpty() && t.Props.Name != filter)
        return;
    s.mode(mode);
    const int32_t c = colour == -1 ? t.Props.Color : colour;
    if (t.Props.Font.isEmpty())
        t.Props.Font = QStringLiteral("Arial Black");
    Police p;
    p.Face = t.Props.Font;
    p.Escapement = static_cast<int>(std::lround(10.0 * t.Rotation));
    const double tpp = Surface::twipsParPixelY();
    // A point is 20 twips. With 15 twips to the pixel, 12 points give 240 / 15 = 16 pixels of
    // height; the factor 15 in the next line makes the width 12 for the same 12 points.
    p.HauteurPixels = static_cast<int>(std::lround(s.pointsY(t.Height) * 20 / tpp));
    p.LargeurPixels = static_cast<int>(std::lround(s.pointsX(t.Height) * 15 / tpp));
    // The surface takes the top of the text, one height above the element's position: Y = 10 and
    // Height = 5 give -15.
    const double w = s.texte(t.Position.X, -double(t.Position.Y) - t.Height, t.Text, p, c);
    t.TextWidth = static_cast<float>(w);
}

void DrawFace(Surface& s, const DraftFace& f, int mode, int32_t colour, int width, const QString& filter)
{
    int32_t c;
    if (!Preparer(s, f.Props, mode, colour, width, filter, c))
        return;
    const DraftPoint* k = f.Corners;
    s.segment(k[0].X, -k[0].Y, k[1].X, -k[1].Y, c);
    s.segment(k[1].X, -k[1].Y, k[2].X, -k[2].Y, c);
    s.segment(k[2].X, -k[2].Y, k[0].X, -k[0].Y, c);
}

namespace {

// The placed content g of an insert; nested inserts are placed from the
// blocks' own definitions.
void DrawPlaced(Surface& s, Drawing& g, const Drawings_t& blocks, int mode, int32_t colour, int width, int depth)
{
    // In invert mode the placed texts are left out.
    const bool texts = mode != ModeInverse;
    for (auto& e : g.Points)
        Essayer([&] { DrawPoint(s, e, mode, colour, width, QString()); });
    for (auto& e : g.Lines)
        Essayer([&] { DrawLine(s, e, mode, colour, width, QString()); });
    for (auto& e : g.Arcs)
        Essayer([&] { DrawArc(s, e, mode, colour, width, QString()); });
    for (auto& e : g.Ellipses)
        Essayer([&] { DrawEllipse(s, e, mode, colour, width, QString()); });
    for (auto& e : g.Splines)
        Essayer([&] { DrawSpline(s, e, mode, colour, width, QString()); });
    for (auto& e : g.PolyLines)
        Essayer([&] { DrawPolyLine(s, e, mode, colour, width, QString()); });
    if (texts)
        for (auto& e : g.Texts)
            Essayer([&] { DrawText(s, e, mode, colour, QString()); });
    for (auto& e : g.Faces)
        Essayer([&] { DrawFace(s, e, mode, colour, width, QString()); });
    // Only here does the depth grow, which is what stops a block that inserts itself.
    for (auto& e : g.Inserts)
        Essayer([&] { DrawInsert(s, blocks, e, mode, colour, width, depth + 1); });
}

} // namespace

void DrawInsert(Surface& s, const Drawings_t& d, const DraftInsert& i, int mode, int32_t colour, int width, int depth)
{
    if (depth >= MaxInsertDepth)
        return;
    // The element and the blocks stay unchanged: TransformBlock() gets a copy of the insert, and
    // angles and text widths stored while drawing go into placed, which is then dropped.
    DraftInsert copie = i;
    Drawings_t placed;
    TransformBlock(d, copie, placed);
    if (placed.empty())
        return;
    DrawPlaced(s, placed[0], d, mode, colour, width, depth);
}

void DrawDrawing(Surface& s, Drawings_t& d, int drawing, int mode, int32_t colour, int width, const QString& filter,
                 int depth)
{
    if (drawing < 0 || drawing >= static_cast<int>(d.size()))
        return;
    Drawing& g = d[drawing];
    for (auto& e : g.Points)
        Essayer([&] { DrawPoint(s, e, mode, colour, width, filter); });
    for (auto& e : g.Lines)
        Essayer([&] { DrawLine(s, e, mode, colour, width, filter); });
    for (auto& e : g.Arcs)
        Essayer([&] { DrawArc(s, e, mode, colour, width, filter); });
    for (auto& e : g.Ellipses)
        Essayer([&] { DrawEllipse(s, e, mode, colour, width, filter); });
    for (auto& e : g.Splines)
        Essayer([&] { DrawSpline(s, e, mode, colour, width, filter); });
    for (auto& e : g.PolyLines)
        Essayer([&] { DrawPolyLine(s, e, mode, colour, width, filter); });
    for (auto& e : g.Texts)
        Essayer([&] { DrawText(s, e, mode, colour, filter); });
    for (auto& e : g.Faces)
        Essayer([&] { DrawFace(s, e, mode, colour, width, filter); });
    // The filter is not passed on, so inserts appear whichever layer is selected.
    for (auto& e : g.Inserts)
        Essayer([&] { DrawInsert(s, d, e, mode, colour, width, depth); });
}

void DrawPoints(Surface& s, const std::vector<DraftPoint>& points, int mode, int32_t colour, int width,
                const QString& filter)
{
    for (const DraftPoint& p : points)
        DrawPoint(s, p, mode, colour, width, filter);
}

void DrawHighlight(Surface& s, Drawings_t& d, int drawing, const ElementRef& ref, int32_t colour)
{
    if (drawing < 0 || drawing >= static_cast<int>(d.size()))
        return;
    Drawing& g = d[drawing];
    const QString& k = ref.Kind;
    const int i = ref.Index;
    // A reference whose index is out of range matches no branch and ends in the final else,
    // drawing nothing.
    auto dans = [i](const auto& a) { return i >= 0 && i < static_cast<int>(a.size()); };
    const QString none;
    bool drawn = true;
    if (k == QLatin1String("Point") && dans(g.Points))
        DrawPoint(s, g.Points[i], ModeCopie, colour, 0, none);
    else if (k == QLatin1String("Line") && dans(g.Lines))
        DrawLine(s, g.Lines[i], ModeCopie, colour, 0, none);
    else if (k == QLatin1String("Arc") && dans(g.Arcs))
        DrawArc(s, g.Arcs[i], ModeCopie, colour, 0, none);
    else if (k == QLatin1String("Ellipse") && dans(g.Ellipses))
        DrawEllipse(s, g.Ellipses[i], ModeCopie, colour, 0, none);
    else if (k == QLatin1String("Spline") && dans(g.Splines))
        DrawSpline(s, g.Splines[i], ModeCopie, colour, 0, none);
    else if (k == QLatin1String("PolyLine") && dans(g.PolyLines))
        DrawPolyLine(s, g.PolyLines[i], ModeCopie, colour, 0, none);
    else if (k == QLatin1String("Text") && dans(g.Texts))
        DrawText(s, g.Texts[i], ModeCopie, colour, none);
    else if (k == QLatin1String("Face") && dans(g.Faces))
        DrawFace(s, g.Faces[i], ModeCopie, colour, 0, none);
    else if (k == QLatin1String("Insert") && dans(g.Inserts))
        DrawInsert(s, d, g.Inserts[i], ModeCopie, RougeClair, 0);
    else
        drawn = false;
    if (!drawn)
        return;
    std::vector<DraftPoint> pts;
    EditPoints(g, ref, pts);
    DrawPoints(s, pts, ModeCopie, -1, 0, none);
}

} // namespace RenduDessin

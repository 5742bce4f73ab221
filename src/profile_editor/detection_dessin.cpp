// The drawing made ready for the profile detection: blocks, curves, frames,
// repeats and the tool's axis.

#include "profile_editor/detection_dessin.h"

#include <QMap>
#include <QSet>
#include <QRegularExpression>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <climits>
#include <functional>
#include <map>
#include <tuple>

#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/userinterface.h"

using namespace modDrafting;

namespace DetectionDessin {

namespace {

constexpr double PiD = 3.14159265358979323846;

struct P2 {
    double x = 0, y = 0;
};

P2 operator-(P2 a, P2 b) { return {a.x - b.x, a.y - b.y}; }
P2 operator+(P2 a, P2 b) { return {a.x + b.x, a.y + b.y}; }
P2 operator*(double k, P2 a) { return {k * a.x, k * a.y}; }
double Cross(P2 a, P2 b) { return a.x * b.y - a.y * b.x; }
double Dot(P2 a, P2 b) { return a.x * b.x + a.y * b.y; }
double Len(P2 a) { return std::hypot(a.x, a.y); }
P2 Of(const DraftPoint& p) { return {p.X, p.Y}; }

DraftPoint Point(P2 p, const DraftLayer& props)
{
    DraftPoint r;
    r.X = static_cast<float>(p.x);
    r.Y = static_cast<float>(p.y);
    r.Props = props;
    return r;
}

double Angle(P2 v)
{
    double a = std::atan2(v.y, v.x) * 180 / PiD;
    if (a < 0)
        a += 360;
    return a;
}

// ---- Placing blocks ------------------------------------------------------

// x' = a x + b y + tx, y' = c x + d y + ty.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    P2 operator()(P2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    P2 vec(P2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    double det() const { return a * d - b * c; }
    // A turn and one scale (mirrored or not): circles stay circles.
    bool similar() const
    {
        const double s = std::max({std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(d), 1e-12});
        const bool direct = std::fabs(a - d) <= 1e-6 * s && std::fabs(b + c) <= 1e-6 * s;
        const bool mirror = std::fabs(a + d) <= 1e-6 * s && std::fabs(b - c) <= 1e-6 * s;
        return direct || mirror;
    }
    double scale() const { return std::sqrt(std::fabs(det())); }
};

Affine Compose(const Affine& outer, const Affine& inner)
{
    Affine r;
    r.a = outer.a * inner.a + outer.b * inner.c;
    r.b = outer.a * inner.b + outer.b * inner.d;
    r.c = outer.c * inner.a + outer.d * inner.c;
    r.d = outer.c * inner.b + outer.d * inner.d;
    const P2 t = outer({inner.tx, inner.ty});
    r.tx = t.x;
    r.ty = t.y;
    return r;
}

// The placement of an insert: the block's base point to the origin, the
// scales, the turn (counter-clockwise), the position.
Affine OfInsert(const DraftInsert& ins, const Drawing& bloc)
{
    const double sx = ins.ScaleX == 0 ? 1 : ins.ScaleX, sy = ins.ScaleY == 0 ? 1 : ins.ScaleY;
    const double r = ins.Rotation * PiD / 180, co = std::cos(r), si = std::sin(r);
    Affine m;
    m.a = co * sx;
    m.b = -si * sy;
    m.c = si * sx;
    m.d = co * sy;
    const P2 base = m.vec({-double(bloc.BaseX), -double(bloc.BaseY)});
    m.tx = base.x + ins.Position.X;
    m.ty = base.y + ins.Position.Y;
    return m;
}

DraftLayer LayerFor(const DraftLayer& own, const DraftLayer& insert)
{
    if (own.Name != QLatin1String("0") && !own.Name.isEmpty())
        return own;
    DraftLayer p = insert;
    p.Color = own.Color;
    p.Width = own.Width;
    p.Style = own.Style != 0 ? own.Style : insert.Style;
    return p;
}

bool DimensionBlock(const QString& name) { return name.startsWith(QLatin1String("*D")); }

// Blocks nested deeper than this are not placed.
constexpr int ProfondeurBlocs = 16;

void Place(const Drawings_t& d, int bloc, const Affine& m, const DraftLayer& insertLayer, int depth, Drawing& out,
           double tol, QStringList* manquants, QStringList* profonds)
{
    // The block's curves as arcs and lines first: arcs then go through any
    // placement, ellipses and splines never need one.
    Drawing g = d[static_cast<size_t>(bloc)];
    const double s = std::max(m.scale(), 1e-9);
    Suivre_Courbes(g, tol / s);
    for (const DraftPoint& p : g.Points)
        out.Points.push_back(Point(m(Of(p)), LayerFor(p.Props, insertLayer)));
    for (const DraftLine& l : g.Lines) {
        DraftLine n = l;
        n.Props = LayerFor(l.Props, insertLayer);
        n.P1 = Point(m(Of(l.P1)), n.Props);
        n.P2 = Point(m(Of(l.P2)), n.Props);
        out.Lines.push_back(n);
    }
    auto polyline = [&](const std::vector<DraftPoint>& v, const DraftLayer& props) {
        DraftPolyLine p;
        p.Props = LayerFor(props, insertLayer);
        for (const DraftPoint& q : v)
            p.Vertices.push_back(Point(m(Of(q)), p.Props));
        out.PolyLines.push_back(p);
    };
    for (const DraftArc& a : g.Arcs) {
        if (!m.similar()) {
            polyline(ArcToPolyLine(a).Vertices, a.Props);
            continue;
        }
        DraftArc n = a;
        n.Props = LayerFor(a.Props, insertLayer);
        n.Center = Point(m(Of(a.Center)), n.Props);
        n.Radius = static_cast<float>(a.Radius * m.scale());
        auto dir = [&](double deg) {
            const double r = deg * PiD / 180;
            return Angle(m.vec({std::cos(r), std::sin(r)}));
        };
        const bool entier = ArcSweep(a) >= 359.9f;
        if (entier) {
            n.StartAngle = 0;
            n.EndAngle = 360;
        } else if (m.det() < 0) {
            // Mirrored, the arc runs the other way round.
            n.StartAngle = static_cast<float>(dir(a.EndAngle));
            n.EndAngle = static_cast<float>(dir(a.StartAngle));
        } else {
            n.StartAngle = static_cast<float>(dir(a.StartAngle));
            n.EndAngle = static_cast<float>(dir(a.EndAngle));
        }
        out.Arcs.push_back(n);
    }
    // Curves that could not be followed keep their points, placed.
    for (const DraftSpline& sp : g.Splines) {
        DraftSpline n = sp;
        n.Props = LayerFor(sp.Props, insertLayer);
        for (DraftPoint& p : n.Points)
            p = Point(m(Of(p)), p.Props);
        for (DraftPoint& p : n.Control) {
            const float z = p.Z;
            p = Point(m(Of(p)), p.Props);
            p.Z = z;
        }
        out.Splines.push_back(n);
    }
    for (const DraftEllipse& e : g.Ellipses)
        polyline(EllipseToPolyLine(e).Vertices, e.Props);
    for (const DraftPolyLine& p : g.PolyLines)
        polyline(p.Vertices, p.Props);
    for (const DraftText& t : g.Texts) {
        DraftText n = t;
        n.Props = LayerFor(t.Props, insertLayer);
        n.Position = Point(m(Of(t.Position)), n.Props);
        n.Rotation = static_cast<float>(t.Rotation + Angle(m.vec({1, 0})));
        out.Texts.push_back(n);
    }
    for (const DraftInsert& i : g.Inserts) {
        const int b = FindDrawing(d, i.BlockName);
        if (DimensionBlock(i.BlockName))
            continue;
        if (b <= 0) {
            if (manquants && !manquants->contains(i.BlockName))
                manquants->append(i.BlockName);
            continue;
        }
        // A block that holds itself, however deep, is placed a few times
        // only; the block where the placing stopped is named.
        if (depth >= ProfondeurBlocs) {
            if (profonds && !profonds->contains(i.BlockName))
                profonds->append(i.BlockName);
            continue;
        }
        Place(d, b, Compose(m, OfInsert(i, d[static_cast<size_t>(b)])), LayerFor(i.Props, insertLayer), depth + 1,
              out, tol, manquants, profonds);
    }
}

// ---- Following curves -----------------------------------------------------

using Courbe = std::function<P2(double)>;

struct Suivi {
    double tol;
    DraftLayer props;
    Drawing* out;
    bool ok = true;
    // Esc pressed while a long curve was followed.
    bool arret = false;
    int appels = 0;
    // Where the following stands, said on the status line while a long
    // curve is followed: the curve's rank among `total` and its parameters.
    int rang = 0, total = 0;
    double debut = 0, fin = 0;
    // The last line, while the pieces shorter than the tolerance that
    // follow it on from its end stay on one straight line (see AddLine):
    // its start, its end, the direction of its first piece, and the
    // directions from its start that pass within half the tolerance of
    // every end taken in so far (angles from that first direction).
    bool suite = false;
    P2 depart{0, 0}, bout{0, 0}, sens{0, 0};
    double angleMin = 0, angleMax = 0;
    size_t arcsVus = 0;
};

constexpr int TexteProgressionCourbe = 22459;

void AddLine(Suivi& s, P2 a, P2 b)
{
    const double l0 = Len(b - a);
    if (l0 <= 1e-9)
        return;
    // A curve of thousands of control points is followed span by span, and
    // each span gives an element: a spline of 300,000 points would enter as
    // 600,000 lines a few microns long, which everything after the
    // following would have to go through. Pieces shorter than the tolerance
    // that go on from the last line's end in its direction lengthen that
    // line, as long as it stays within half the tolerance of every end it
    // takes in (the piece followed was within the tolerance itself) and
    // shorter than the tolerance: a chain of short lines, which the
    // detection follows again as the curve it draws.
    const double demi = s.tol / 2;
    if (l0 < s.tol && s.suite && !s.out->Lines.empty() && s.out->Arcs.size() == s.arcsVus &&
        Len(a - s.bout) <= 1e-9 && Dot(b - a, s.sens) > 0) {
        const P2 v = b - s.depart;
        const double d = Len(v);
        const double angle = std::atan2(Cross(s.sens, v), Dot(s.sens, v));
        if (d < s.tol && angle >= s.angleMin && angle <= s.angleMax) {
            const double marge = std::asin(std::min(1.0, demi / d));
            s.angleMin = std::max(s.angleMin, angle - marge);
            s.angleMax = std::min(s.angleMax, angle + marge);
            s.bout = b;
            s.out->Lines.back().P2 = Point(b, s.props);
            return;
        }
    }
    DraftLine l;
    l.Props = s.props;
    l.P1 = Point(a, s.props);
    l.P2 = Point(b, s.props);
    s.out->Lines.push_back(l);
    s.suite = l0 < s.tol;
    if (s.suite) {
        s.depart = a;
        s.bout = b;
        s.sens = (1 / l0) * (b - a);
        const double marge = std::asin(std::min(1.0, demi / l0));
        s.angleMin = -marge;
        s.angleMax = marge;
        s.arcsVus = s.out->Arcs.size();
    }
}

// Centre of the circle through three points; false when they are in line.
bool Centre(P2 a, P2 b, P2 c, P2& o)
{
    const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    if (std::fabs(d) < 1e-12)
        return false;
    const double a2 = Dot(a, a), b2 = Dot(b, b), c2 = Dot(c, c);
    o.x = (a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d;
    o.y = (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d;
    return std::isfinite(o.x) && std::isfinite(o.y);
}

void Follow(Suivi& s, const Courbe& f, double t0, double t1, int depth)
{
    if (s.arret)
        return;
    // A curve of thousands of points takes a while: the window stays
    // responsive, and Esc stops the following.
    if ((++s.appels & 1023) == 0) {
        if (s.fin > s.debut && s.rang > 0)
            ModuleGeneral::Message_Statut(Ressource::Lire_Texte(TexteProgressionCourbe)
                                              .arg(s.rang)
                                              .arg(s.total)
                                              .arg(std::lround(100 * (t0 - s.debut) / (s.fin - s.debut))));
        ui::current().letEventsRun();
        if (ui::abortRequested()) {
            s.arret = true;
            s.ok = false;
            return;
        }
    }
    const P2 p0 = f(t0), p1 = f(t1), pm = f((t0 + t1) / 2);
    if (!std::isfinite(p0.x) || !std::isfinite(p0.y) || !std::isfinite(p1.x) || !std::isfinite(p1.y) ||
        !std::isfinite(pm.x) || !std::isfinite(pm.y)) {
        s.ok = false;
        return;
    }
    constexpr int n = 8;
    P2 q[n + 1];
    for (int k = 0; k <= n; ++k)
        q[k] = f(t0 + (t1 - t0) * k / n);
    const P2 chord = p1 - p0;
    const double lc = Len(chord);
    // Straight within the tolerance: one line.
    double dLine = 0;
    for (const P2& p : q)
        dLine = std::max(dLine, lc > 1e-12 ? std::fabs(Cross(chord, p - p0)) / lc : Len(p - p0));
    if (dLine <= s.tol && lc > 1e-12) {
        AddLine(s, p0, p1);
        return;
    }
    // On one circle within the tolerance, and less than a half turn: one arc.
    P2 o;
    if (lc > 1e-12 && Centre(p0, pm, p1, o)) {
        const double r = Len(p0 - o);
        double dArc = 0;
        for (const P2& p : q)
            dArc = std::max(dArc, std::fabs(Len(p - o) - r));
        const double sens = Cross(pm - p0, p1 - p0);
        // Each sample on the same side of the chord as the middle one.
        bool cote = true;
        for (int k = 1; k < n; ++k)
            cote = cote && Cross(q[k] - p0, chord) * Cross(pm - p0, chord) >= 0;
        if (dArc <= s.tol && cote && Dot(pm - o, (0.5 * (p0 + p1)) - o) > 0) {
            DraftArc a;
            a.Props = s.props;
            a.Center = Point(o, s.props);
            a.Radius = static_cast<float>(r);
            // The arc runs counter-clockwise from its start to its end.
            const bool ccw = sens > 0;
            a.StartAngle = static_cast<float>(Angle((ccw ? p0 : p1) - o));
            a.EndAngle = static_cast<float>(Angle((ccw ? p1 : p0) - o));
            s.out->Arcs.push_back(a);
            return;
        }
    }
    if (depth >= 18 || lc <= s.tol / 4) {
        if (depth >= 18 && lc > s.tol)
            s.ok = false;
        AddLine(s, p0, p1);
        return;
    }
    const double tm = (t0 + t1) / 2;
    Follow(s, f, t0, tm, depth + 1);
    Follow(s, f, tm, t1, depth + 1);
}

// A point of a NURBS curve by de Boor's algorithm in homogeneous form.
P2 DeBoor(int p, const std::vector<double>& U, const std::vector<P2>& P, const std::vector<double>& W, double t)
{
    const int n = static_cast<int>(P.size());
    // The knot span of t, found by halving: a long spline is followed at
    // thousands of parameters, and a walk along its knots from the first
    // would make the following grow as the square of its points.
    const auto debut = U.begin() + p + 1, fin = U.begin() + n;
    const int k = debut < fin ? static_cast<int>(std::upper_bound(debut, fin, t) - U.begin()) - 1 : p;
    std::vector<double> x(static_cast<size_t>(p) + 1), y(x.size()), w(x.size());
    for (int j = 0; j <= p; ++j) {
        const size_t i = static_cast<size_t>(j + k - p);
        w[static_cast<size_t>(j)] = W[i];
        x[static_cast<size_t>(j)] = P[i].x * W[i];
        y[static_cast<size_t>(j)] = P[i].y * W[i];
    }
    for (int r = 1; r <= p; ++r)
        for (int j = p; j >= r; --j) {
            const double lo = U[static_cast<size_t>(j + k - p)], hi = U[static_cast<size_t>(j + 1 + k - r)];
            const double a = hi - lo > 0 ? (t - lo) / (hi - lo) : 0;
            const size_t J = static_cast<size_t>(j);
            x[J] = (1 - a) * x[J - 1] + a * x[J];
            y[J] = (1 - a) * y[J - 1] + a * y[J];
            w[J] = (1 - a) * w[J - 1] + a * w[J];
        }
    const double wp = w[static_cast<size_t>(p)];
    if (wp == 0)
        return {std::nan(""), std::nan("")};
    return {x[static_cast<size_t>(p)] / wp, y[static_cast<size_t>(p)] / wp};
}

// Texts of the reasons a curve is not followed.
constexpr int TexteHorsPlan = 21844;
constexpr int TexteNoeuds = 21845;
constexpr int TexteSansPoints = 21846;
constexpr int TexteProgressionCourbes = 21991;

// The curve of a spline over [t0, t1]; empty with the reason when it
// cannot be followed.
bool SplineCourbe(const DraftSpline& s, Courbe& f, double& t0, double& t1, std::vector<double>& cuts, QString& why)
{
    const std::vector<DraftPoint>& ctl = s.Control.empty() && s.FitCount == 0 ? s.Points : s.Control;
    for (const auto* v : {&ctl, &s.Points})
        for (const DraftPoint& p : *v)
            if (std::fabs(p.Z - v->front().Z) > 1e-6 || !std::isfinite(p.Z)) {
                why = Ressource::Lire_Texte(TexteHorsPlan);
                return false;
            }
    const int p = s.Degree;
    const int n = static_cast<int>(ctl.size());
    const bool knotsFit = p >= 1 && n > p && static_cast<int>(s.Knots.size()) == n + p + 1 &&
                          std::is_sorted(s.Knots.begin(), s.Knots.end()) &&
                          s.Knots[static_cast<size_t>(p)] < s.Knots[static_cast<size_t>(n)];
    if (knotsFit) {
        std::vector<P2> P;
        for (const DraftPoint& q : ctl)
            P.push_back(Of(q));
        std::vector<double> W(P.size(), 1.0);
        if (s.Weights.size() == P.size())
            W = s.Weights;
        for (const double w : W)
            if (!(w > 0)) {
                why = Ressource::Lire_Texte(TexteNoeuds);
                return false;
            }
        const std::vector<double> U = s.Knots;
        t0 = U[static_cast<size_t>(p)];
        t1 = U[static_cast<size_t>(n)];
        for (int i = p + 1; i < n; ++i)
            if (U[static_cast<size_t>(i)] > t0 && U[static_cast<size_t>(i)] < t1 &&
                (cuts.empty() || U[static_cast<size_t>(i)] > cuts.back()))
                cuts.push_back(U[static_cast<size_t>(i)]);
        f = [p, U, P, W](double t) { return DeBoor(p, U, P, W, t); };
        return true;
    }
    // Fit points only: a curve through each of them (centripetal
    // Catmull-Rom), one unit of parameter per span.
    if (s.FitCount != 0 && s.Points.size() >= 2) {
        std::vector<P2> F;
        for (const DraftPoint& q : s.Points)
            F.push_back(Of(q));
        const int m = static_cast<int>(F.size());
        t0 = 0;
        t1 = m - 1;
        for (int i = 1; i < m - 1; ++i)
            cuts.push_back(i);
        f = [F, m](double t) {
            int i = std::clamp(static_cast<int>(std::floor(t)), 0, m - 2);
            const double u = t - i;
            const P2 p1 = F[static_cast<size_t>(i)], p2 = F[static_cast<size_t>(i) + 1];
            const P2 p0 = i > 0 ? F[static_cast<size_t>(i) - 1] : p1 + (p1 - p2);
            const P2 p3 = i + 2 < m ? F[static_cast<size_t>(i) + 2] : p2 + (p2 - p1);
            const double u2 = u * u, u3 = u2 * u;
            return 0.5 * ((2 * p1) + u * (p2 - p0) + u2 * (2 * p0 - 5 * p1 + 4 * p2 - p3) +
                          u3 * (-1 * p0 + 3 * p1 - 3 * p2 + p3));
        };
        return true;
    }
    why = Ressource::Lire_Texte(n == 0 && s.Points.empty() ? TexteSansPoints : TexteNoeuds);
    return false;
}

bool EllipseCourbe(const DraftEllipse& e, Courbe& f, double& t0, double& t1, std::vector<double>& cuts, QString& why)
{
    const P2 f1 = Of(e.Focus1), f2 = Of(e.Focus2), on = Of(e.OnCurve);
    const P2 c = 0.5 * (f1 + f2);
    const double a = (Len(on - f1) + Len(on - f2)) / 2;
    const double h = Len(f2 - f1) / 2;
    const double b = std::sqrt(std::max(a * a - h * h, 0.0));
    // A circle drawn as an ellipse has its foci together: the point of the
    // curve the reader keeps lies a quarter turn from its major axis.
    const double theta = h > 1e-9 ? std::atan2(f2.y - f1.y, f2.x - f1.x) : std::atan2(on.y - c.y, on.x - c.x) - PiD / 2;
    if (!(a > 0) || !std::isfinite(a) || !std::isfinite(theta)) {
        why = Ressource::Lire_Texte(TexteSansPoints);
        return false;
    }
    t0 = e.StartAngle;
    t1 = e.EndAngle;
    if (t1 <= t0)
        t1 += 360;
    for (double q = 90 * std::ceil(t0 / 90 + 1e-9); q < t1 - 1e-9; q += 90)
        cuts.push_back(q);
    const P2 u{std::cos(theta), std::sin(theta)}, v{-std::sin(theta), std::cos(theta)};
    f = [c, u, v, a, b](double t) {
        const double r = t * PiD / 180;
        return c + (a * std::cos(r)) * u + (b * std::sin(r)) * v;
    };
    return true;
}

// Arcs that follow each other on one circle become one arc (a circle drawn
// as a spline comes in pieces), short of a whole turn.
void Joindre_Arcs(std::vector<DraftArc>& arcs, double tol)
{
    std::vector<DraftArc> out;
    for (const DraftArc& a : arcs) {
        if (!out.empty()) {
            DraftArc& b = out.back();
            if (std::fabs(a.Radius - b.Radius) <= tol && Distance(a.Center, b.Center) <= tol &&
                ArcSweep(a) + ArcSweep(b) < 359) {
                const auto memeAngle = [](float u, float v) {
                    const float d = std::fabs(NormalizeAngle(u) - NormalizeAngle(v));
                    return d < 1e-3f || d > 360 - 1e-3f;
                };
                if (memeAngle(b.EndAngle, a.StartAngle)) {
                    b.EndAngle = a.EndAngle;
                    continue;
                }
                if (memeAngle(a.EndAngle, b.StartAngle)) {
                    b.StartAngle = a.StartAngle;
                    continue;
                }
            }
        }
        out.push_back(a);
    }
    arcs = out;
}

bool FollowCurve(const Courbe& f, double t0, double t1, const std::vector<double>& cuts, Suivi& s)
{
    std::vector<double> bornes{t0};
    for (const double c : cuts)
        if (c > bornes.back() && c < t1)
            bornes.push_back(c);
    bornes.push_back(t1);
    // Each span at least halved, so that no arc of it turns half a circle.
    for (size_t i = 0; i + 1 < bornes.size(); ++i) {
        const double m = (bornes[i] + bornes[i + 1]) / 2;
        Follow(s, f, bornes[i], m, 1);
        Follow(s, f, m, bornes[i + 1], 1);
    }
    return s.ok;
}

// Removes from `v` the elements `marques` flags, in one pass.
template <typename T>
int EffacerMarques(std::vector<T>& v, const std::vector<char>& marques)
{
    size_t k = 0;
    for (size_t i = 0; i < v.size(); ++i)
        if (!marques[i]) {
            if (k != i)
                v[k] = std::move(v[i]);
            ++k;
        }
    const int n = static_cast<int>(v.size() - k);
    v.resize(k);
    return n;
}

// Removes from `v` the elements at the indexes listed (each once).
template <typename T>
int EffacerIndices(std::vector<T>& v, const std::vector<int>& indices)
{
    std::vector<char> marques(v.size(), 0);
    for (const int i : indices)
        if (i >= 0 && i < static_cast<int>(v.size()))
            marques[size_t(i)] = 1;
    return EffacerMarques(v, marques);
}

// A cell of a grid: the elements that may match one are looked for in the
// cells about it, so that a drawing of a million short lines is searched
// in about as many steps as it has elements, not their square.
struct Cellule {
    int64_t k, x, y;
    bool operator<(const Cellule& o) const { return std::tie(k, x, y) < std::tie(o.k, o.x, o.y); }
    bool operator==(const Cellule& o) const { return k == o.k && x == o.x && y == o.y; }
};

// Cell coordinates stay well within 64 bits: what lies further (or is no
// number) is searched one by one instead.
constexpr double CelluleMax = 1e15;

bool EnCellule(double v, double c, int64_t& out)
{
    const double q = std::floor(v / c);
    if (!std::isfinite(q) || std::fabs(q) > CelluleMax)
        return false;
    out = static_cast<int64_t>(q);
    return true;
}

// Elements filed under cells, sorted once; the members of a cell are read
// by a binary search.
struct Grille {
    std::vector<std::pair<Cellule, int>> cases;
    void trier() { std::sort(cases.begin(), cases.end()); }
    template <typename F>
    void pour(const Cellule& c, F f) const
    {
        auto it = std::lower_bound(cases.begin(), cases.end(), std::pair<Cellule, int>{c, INT_MIN});
        for (; it != cases.end() && it->first == c; ++it)
            f(it->second);
    }
    // Every element of the cell of size `c` holding (x, y) and of the eight
    // cells about it: all those within `c` of the point, when each element
    // was put in the cell of its own point.
    template <typename F>
    void autour(double x, double y, double c, F f) const
    {
        int64_t cx = 0, cy = 0;
        EnCellule(x, c, cx);
        EnCellule(y, c, cy);
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy)
                pour(Cellule{0, cx + dx, cy + dy}, f);
    }
    // Every element of size `k`.
    template <typename F>
    void pourTaille(int64_t k, F f) const
    {
        auto it = std::lower_bound(cases.begin(), cases.end(),
                                   std::pair<Cellule, int>{Cellule{k, INT64_MIN, INT64_MIN}, INT_MIN});
        for (; it != cases.end() && it->first.k == k; ++it)
            f(it->second);
    }
};

// ---- Geometry of the outline ---------------------------------------------------

struct Seg {
    bool arc = false;
    P2 a, b;          // ends
    P2 o;             // centre
    double r = 0, s0 = 0, s1 = 0;
    bool entier = false;
};

std::vector<Seg> Segments(const Drawing& g, const std::vector<bool>* skipLines = nullptr)
{
    std::vector<Seg> out;
    for (size_t i = 0; i < g.Lines.size(); ++i) {
        const DraftLine& l = g.Lines[i];
        if (l.Props.Liaison || (skipLines && (*skipLines)[i]))
            continue;
        Seg s;
        s.a = Of(l.P1);
        s.b = Of(l.P2);
        out.push_back(s);
    }
    for (const DraftArc& a : g.Arcs) {
        Seg s;
        s.arc = true;
        s.o = Of(a.Center);
        s.r = a.Radius;
        s.s0 = a.StartAngle;
        s.s1 = a.EndAngle;
        s.entier = ArcSweep(a) >= 359.9f;
        s.a = Of(ArcPoint(a, a.StartAngle));
        s.b = Of(ArcPoint(a, a.EndAngle));
        out.push_back(s);
    }
    return out;
}

// The points that bound a segment: its ends, and an arc's extreme points
// within its span.
void Bornes(const Seg& s, std::vector<P2>& pts)
{
    pts.push_back(s.a);
    pts.push_back(s.b);
    if (!s.arc)
        return;
    for (const double q : {0.0, 90.0, 180.0, 270.0})
        if (s.entier || AngleInSpan(static_cast<float>(q), static_cast<float>(s.s0), static_cast<float>(s.s1)))
            pts.push_back(s.o + s.r * P2{std::cos(q * PiD / 180), std::sin(q * PiD / 180)});
}

struct Boite {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool vide = true;
    void add(P2 p)
    {
        if (vide) {
            x0 = x1 = p.x;
            y0 = y1 = p.y;
            vide = false;
            return;
        }
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
};

Boite BoiteDe(const std::vector<Seg>& segs)
{
    Boite b;
    std::vector<P2> pts;
    for (const Seg& s : segs)
        Bornes(s, pts);
    for (const P2& p : pts)
        b.add(p);
    return b;
}

bool Proche(P2 a, P2 b, double tol) { return Len(a - b) <= tol; }

// Segment t is segment s mirrored about the vertical line x = c (or the
// horizontal line y = c).
bool EstMiroir(const Seg& s, const Seg& t, bool vertical, double c, double tol)
{
    auto m = [&](P2 p) { return vertical ? P2{2 * c - p.x, p.y} : P2{p.x, 2 * c - p.y}; };
    if (t.arc != s.arc)
        return false;
    if (s.arc) {
        if (std::fabs(t.r - s.r) > tol || !Proche(t.o, m(s.o), tol))
            return false;
        if (s.entier && t.entier)
            return true;
    }
    return (Proche(t.a, m(s.a), tol) && Proche(t.b, m(s.b), tol)) ||
           (Proche(t.a, m(s.b), tol) && Proche(t.b, m(s.a), tol));
}

bool Symetrique(const std::vector<Seg>& segs, bool vertical, double c, double tol)
{
    if (segs.size() < 2)
        return false;
    // The segments filed by the cell of their first end (and an arc by its
    // centre's too): a mirror is looked for about where it would lie, not
    // through the whole drawing.
    Grille grille;
    bool enGrille = tol > 0;
    auto cellule = [h = tol * 1.001](P2 p, int64_t& cx, int64_t& cy) {
        return EnCellule(p.x, h, cx) && EnCellule(p.y, h, cy);
    };
    for (size_t i = 0; i < segs.size() && enGrille; ++i) {
        int64_t cx = 0, cy = 0;
        enGrille = cellule(segs[i].a, cx, cy);
        grille.cases.push_back({{0, cx, cy}, static_cast<int>(i)});
        if (enGrille && segs[i].arc) {
            enGrille = cellule(segs[i].o, cx, cy);
            grille.cases.push_back({{0, cx, cy}, static_cast<int>(i)});
        }
    }
    grille.trier();
    auto m = [&](P2 p) { return vertical ? P2{2 * c - p.x, p.y} : P2{p.x, 2 * c - p.y}; };
    auto miroirPresent = [&](const Seg& s) {
        if (!enGrille)
            return std::any_of(segs.begin(), segs.end(), [&](const Seg& t) { return EstMiroir(s, t, vertical, c, tol); });
        bool trouve = false;
        const P2 ou[3] = {m(s.a), m(s.b), m(s.o)};
        for (int k = 0; k < (s.arc ? 3 : 2) && !trouve; ++k) {
            int64_t cx = 0, cy = 0;
            if (!cellule(ou[k], cx, cy))
                continue;
            for (int64_t dx = -1; dx <= 1 && !trouve; ++dx)
                for (int64_t dy = -1; dy <= 1 && !trouve; ++dy)
                    grille.pour(Cellule{0, cx + dx, cy + dy}, [&](int j) {
                        trouve = trouve || EstMiroir(s, segs[size_t(j)], vertical, c, tol);
                    });
        }
        return trouve;
    };
    // An outline that stays on one side of the line is no whole outline.
    bool gauche = false, droite = false;
    for (const Seg& s : segs) {
        const double u = vertical ? (s.a.x + s.b.x) / 2 : (s.a.y + s.b.y) / 2;
        gauche = gauche || u < c - tol;
        droite = droite || u > c + tol;
        if (!miroirPresent(s))
            return false;
    }
    return gauche && droite;
}

// A union of sets by their representatives.
struct Ensembles {
    std::vector<int> parent;
    explicit Ensembles(size_t n) : parent(n)
    {
        for (size_t i = 0; i < n; ++i)
            parent[i] = static_cast<int>(i);
    }
    int racine(int i)
    {
        while (parent[static_cast<size_t>(i)] != i)
            i = parent[static_cast<size_t>(i)] = parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
        return i;
    }
    void unir(int a, int b) { parent[static_cast<size_t>(racine(a))] = racine(b); }
};

// The lines that carry on one another (end to end, one way, nothing else
// ending where they meet) as one segment each run: a side drawn as two
// lines, or a polyline with a vertex in the middle of a side, mirrors the
// other side drawn as one. A run that bends by more than `tol` anywhere
// (a curve drawn as short lines) stays as drawn; arcs stay as they are.
std::vector<Seg> Alignes_Fusionnes(const std::vector<Seg>& segs, double tol)
{
    const size_t n = segs.size();
    if (n < 2 || !(tol > 0))
        return segs;
    const double h = tol * 1.001;
    Grille grille;
    for (size_t i = 0; i < n; ++i)
        for (int k = 0; k < 2; ++k) {
            const P2 p = k == 0 ? segs[i].a : segs[i].b;
            int64_t cx = 0, cy = 0;
            if (!EnCellule(p.x, h, cx) || !EnCellule(p.y, h, cy))
                return segs;
            grille.cases.push_back({{0, cx, cy}, static_cast<int>(2 * i + size_t(k))});
        }
    grille.trier();
    auto bout = [&](int e) { return e % 2 == 0 ? segs[size_t(e / 2)].a : segs[size_t(e / 2)].b; };
    auto autre = [&](int e) { return e % 2 == 0 ? segs[size_t(e / 2)].b : segs[size_t(e / 2)].a; };
    // Distance of p from the line through a and b.
    auto ecart = [](P2 p, P2 a, P2 b) {
        const double l = Len(b - a);
        return l > 0 ? std::fabs(Cross(b - a, p - a)) / l : Len(p - a);
    };
    Ensembles e(n);
    for (size_t i = 0; i < n; ++i) {
        if (segs[i].arc)
            continue;
        for (int k = 0; k < 2; ++k) {
            const int moi = static_cast<int>(2 * i + size_t(k));
            const P2 p = bout(moi);
            int seul = -1, combien = 0;
            grille.autour(p.x, p.y, h, [&](int j) {
                if (j != moi && Proche(bout(j), p, tol)) {
                    ++combien;
                    seul = j;
                }
            });
            if (combien != 1 || segs[size_t(seul / 2)].arc || size_t(seul / 2) < i)
                continue;
            // The other line carries this one on: its far end beyond the
            // meeting point, on this line's run.
            const P2 a = autre(moi), b = autre(seul);
            if (Dot(p - a, b - p) > 0 && ecart(b, a, p) <= tol && ecart(a, p, b) <= tol)
                e.unir(static_cast<int>(i), seul / 2);
        }
    }
    std::map<int, std::vector<size_t>> runs;
    for (size_t i = 0; i < n; ++i)
        runs[e.racine(static_cast<int>(i))].push_back(i);
    std::vector<Seg> out;
    out.reserve(n);
    for (const auto& [racine, membres] : runs) {
        if (membres.size() == 1) {
            out.push_back(segs[membres.front()]);
            continue;
        }
        // The run's ends: the points farthest apart along it.
        const Seg& s0 = segs[membres.front()];
        const P2 d = s0.b - s0.a;
        const double l = Len(d);
        P2 lo = s0.a, hi = s0.a;
        double tlo = 0, thi = 0;
        for (const size_t m : membres)
            for (const P2 p : {segs[m].a, segs[m].b}) {
                const double t = Dot(p - s0.a, d) / l;
                if (t < tlo) {
                    tlo = t;
                    lo = p;
                }
                if (t > thi) {
                    thi = t;
                    hi = p;
                }
            }
        bool droit = true;
        for (const size_t m : membres)
            droit = droit && ecart(segs[m].a, lo, hi) <= tol && ecart(segs[m].b, lo, hi) <= tol;
        if (!droit) {
            for (const size_t m : membres)
                out.push_back(segs[m]);
            continue;
        }
        Seg s;
        s.a = lo;
        s.b = hi;
        out.push_back(s);
    }
    return out;
}

// The segments in groups whose boxes meet (within tol): the views and the
// separate pieces of a drawing. Each group lists its segments' indexes.
std::vector<std::vector<int>> GroupesQuiSeTouchent(const std::vector<Seg>& segs, double tol)
{
    const size_t n = segs.size();
    std::vector<Boite> boites(n);
    for (size_t i = 0; i < n; ++i)
        boites[i] = BoiteDe({segs[i]});
    Ensembles e(n);
    auto touche = [&](const Boite& a, const Boite& b) {
        return b.x0 <= a.x1 + tol && a.x0 <= b.x1 + tol && b.y0 <= a.y1 + tol && b.y1 >= a.y0 - tol;
    };
    // Boxes sorted by their left side, each against those that start
    // before its right side ends.
    auto balayer = [&](std::vector<int>& ordre) {
        std::sort(ordre.begin(), ordre.end(),
                  [&](int a, int b) { return boites[size_t(a)].x0 < boites[size_t(b)].x0; });
        for (size_t i = 0; i < ordre.size(); ++i) {
            const Boite& a = boites[size_t(ordre[i])];
            for (size_t j = i + 1; j < ordre.size(); ++j) {
                const Boite& b = boites[size_t(ordre[j])];
                if (b.x0 > a.x1 + tol)
                    break;
                if (touche(a, b))
                    e.unir(ordre[i], ordre[j]);
            }
        }
    };
    // Boxes that meet share a cell of a grid (their boxes grown by half
    // the tolerance meet in it): the sweep is made cell by cell, so that a
    // side of a million short lines, all at one X, is not swept as one.
    // The cells are as large as the usual box; a box over many cells (a
    // frame's side) is looked at against every other.
    std::vector<double> tailles;
    tailles.reserve(n);
    for (const Boite& b : boites)
        tailles.push_back(std::max(b.x1 - b.x0, b.y1 - b.y0) + tol);
    double h = tol;
    if (n > 0) {
        std::nth_element(tailles.begin(), tailles.begin() + long(n / 2), tailles.end());
        h = std::max(h, tailles[n / 2]);
    }
    std::vector<std::pair<Cellule, int>> cases;
    std::vector<int> grandes;
    bool enGrille = h > 0 && std::isfinite(h);
    for (size_t i = 0; i < n && enGrille; ++i) {
        const Boite& b = boites[i];
        int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        if (!EnCellule(b.x0 - tol / 2, h, x0) || !EnCellule(b.x1 + tol / 2, h, x1) ||
            !EnCellule(b.y0 - tol / 2, h, y0) || !EnCellule(b.y1 + tol / 2, h, y1)) {
            enGrille = false;
            break;
        }
        if (x1 - x0 > 7 || y1 - y0 > 7 || (x1 - x0 + 1) * (y1 - y0 + 1) > 16) {
            grandes.push_back(static_cast<int>(i));
            continue;
        }
        for (int64_t cx = x0; cx <= x1; ++cx)
            for (int64_t cy = y0; cy <= y1; ++cy)
                cases.push_back({{0, cx, cy}, static_cast<int>(i)});
    }
    if (!enGrille) {
        std::vector<int> ordre(n);
        for (size_t i = 0; i < n; ++i)
            ordre[i] = static_cast<int>(i);
        balayer(ordre);
    } else {
        std::sort(cases.begin(), cases.end());
        std::vector<int> membres;
        for (size_t a = 0; a < cases.size();) {
            size_t b = a;
            membres.clear();
            while (b < cases.size() && cases[b].first == cases[a].first)
                membres.push_back(cases[b++].second);
            balayer(membres);
            a = b;
        }
        for (const int g : grandes)
            for (size_t j = 0; j < n; ++j)
                if (static_cast<int>(j) != g && touche(boites[size_t(g)], boites[j]))
                    e.unir(g, static_cast<int>(j));
    }
    std::vector<std::vector<int>> groupes;
    std::vector<int> groupeDe(n, -1);
    for (size_t i = 0; i < n; ++i) {
        const int r = e.racine(static_cast<int>(i));
        if (groupeDe[size_t(r)] < 0) {
            groupeDe[size_t(r)] = static_cast<int>(groupes.size());
            groupes.emplace_back();
        }
        groupes[size_t(groupeDe[size_t(r)])].push_back(static_cast<int>(i));
    }
    return groupes;
}

bool Horizontale(const DraftLine& l, double tol) { return std::fabs(l.P1.Y - l.P2.Y) <= tol; }
bool Verticale(const DraftLine& l, double tol) { return std::fabs(l.P1.X - l.P2.X) <= tol; }

bool CalqueDAxe(const QString& nom)
{
    const QString n = nom.toUpper();
    for (const char* mot : {"AXE", "AXIS", "CENTER", "CENTRE", "MITTEL", "ASSE"})
        if (n.contains(QLatin1String(mot)))
            return true;
    return false;
}

} // namespace

// ---- Public routines ---------------------------------------------------------

int Eclater_Inserts(Drawings_t& d, int dessin, QStringList* manquants, QStringList* profonds)
{
    if (dessin < 0 || dessin >= static_cast<int>(d.size()))
        return 0;
    int n = 0;
    for (int i = static_cast<int>(d[static_cast<size_t>(dessin)].Inserts.size()) - 1; i >= 0; --i) {
        const DraftInsert ins = d[static_cast<size_t>(dessin)].Inserts[static_cast<size_t>(i)];
        if (DimensionBlock(ins.BlockName))
            continue;
        const int b = FindDrawing(d, ins.BlockName);
        if (b <= 0) {
            if (manquants && !manquants->contains(ins.BlockName))
                manquants->append(ins.BlockName);
            continue;
        }
        Drawing placed;
        Place(d, b, OfInsert(ins, d[static_cast<size_t>(b)]), ins.Props, 0, placed, editor().DTol, manquants,
              profonds);
        Drawing& g = d[static_cast<size_t>(dessin)];
        DeleteElement(g, QStringLiteral("Insert"), i);
        AppendPoints(placed.Points, g.Points);
        AppendLines(placed.Lines, g.Lines);
        AppendArcs(placed.Arcs, g.Arcs);
        AppendSplines(placed.Splines, g.Splines);
        AppendPolyLines(placed.PolyLines, g.PolyLines);
        AppendTexts(placed.Texts, g.Texts);
        ++n;
    }
    return n;
}

namespace {

// Follows each curve of one kind (the last first, as each is deleted) and
// puts the arcs and lines that approximate it in its place; one it cannot
// follow stays and is named in `refus`, with the reason or `texteDefaut`.
template <typename Element, typename VersCourbe>
int suivreGenre(Drawing& g, const std::vector<Element>& elements, const QString& genre, int texteDefaut,
                VersCourbe versCourbe, double tol, QStringList& refus, bool& arret, int& rang, int total)
{
    int n = 0;
    for (int i = static_cast<int>(elements.size()) - 1; i >= 0 && !arret; --i) {
        ++rang;
        if (total > 1)
            ModuleGeneral::Message_Statut(Ressource::Lire_Texte(TexteProgressionCourbes).arg(rang).arg(total));
        const Element e = elements[static_cast<size_t>(i)];
        Courbe f;
        double t0 = 0, t1 = 0;
        std::vector<double> cuts;
        QString why;
        Drawing tmp;
        Suivi suivi{tol, e.Props, &tmp};
        suivi.rang = rang;
        suivi.total = total;
        bool suivie = versCourbe(e, f, t0, t1, cuts, why);
        if (suivie) {
            suivi.debut = t0;
            suivi.fin = t1;
            suivie = FollowCurve(f, t0, t1, cuts, suivi);
        }
        if (suivi.arret) {
            arret = true;
            break;
        }
        if (!suivie) {
            refus.prepend(genre + QLatin1Char(' ') + QString::number(i + 1) + QStringLiteral(" (") +
                          (why.isEmpty() ? Ressource::Lire_Texte(texteDefaut) : why) + QLatin1Char(')'));
            continue;
        }
        DeleteElement(g, genre, i);
        Joindre_Arcs(tmp.Arcs, tol);
        AppendLines(tmp.Lines, g.Lines);
        AppendArcs(tmp.Arcs, g.Arcs);
        ++n;
    }
    return n;
}

} // namespace

QStringList Suivre_Courbes(Drawing& g, double tol, int* suivies, bool* interrompu)
{
    QStringList refus;
    if (!(tol > 0))
        tol = 0.01;
    bool arret = false;
    int rang = 0;
    const int total = static_cast<int>(g.Splines.size() + g.Ellipses.size());
    int n = suivreGenre(g, g.Splines, QStringLiteral("Spline"), TexteNoeuds, SplineCourbe, tol, refus, arret, rang,
                        total);
    if (!arret)
        n += suivreGenre(g, g.Ellipses, QStringLiteral("Ellipse"), TexteSansPoints, EllipseCourbe, tol, refus, arret,
                         rang, total);
    if (suivies)
        *suivies = n;
    if (interrompu)
        *interrompu = arret;
    return refus;
}


int Retirer_Doublons(Drawing& g, double tol, bool memeCalque)
{
    // Lines: the same ends, or lying within a longer line.
    auto dedans = [tol](const DraftLine& courte, const DraftLine& longue) {
        const P2 a = Of(longue.P1), b = Of(longue.P2);
        const P2 ab = b - a;
        const double l = Len(ab);
        if (l <= tol)
            return false;
        // Off it and past its ends by less than the tolerance, and less
        // than a quarter of the shorter line: the next of a side drawn as
        // lines of a hundredth follows it, and one standing across its end
        // meets it; neither lies within it.
        const double marge = std::min(tol, 0.25 * std::min(l, double(LineLength(courte))));
        for (const DraftPoint& q : {courte.P1, courte.P2}) {
            const P2 p = Of(q);
            if (std::fabs(Cross(ab, p - a)) / l > marge)
                return false;
            const double t = Dot(p - a, ab) / (l * l);
            if (t < -marge / l || t > 1 + marge / l)
                return false;
        }
        return true;
    };
    const size_t nl = g.Lines.size();
    // A line that holds another is longer than the tolerance; each is filed
    // by the size of its box (a power of two above it) and the cell of its
    // lower corner, of that size: the lines that could hold a given one lie
    // in the few cells about its own, in the sizes at least its own.
    auto boite = [](const DraftLine& l) {
        return Boite{std::min<double>(l.P1.X, l.P2.X), std::min<double>(l.P1.Y, l.P2.Y),
                     std::max<double>(l.P1.X, l.P2.X), std::max<double>(l.P1.Y, l.P2.Y), false};
    };
    constexpr int tailleMin = -30;
    Grille grille;
    std::vector<int> horsGrille;
    std::vector<int> tailles;
    for (size_t j = 0; j < nl; ++j) {
        const DraftLine& l = g.Lines[j];
        if (l.Props.Liaison || !(Len(Of(l.P2) - Of(l.P1)) > tol))
            continue;
        const Boite b = boite(l);
        const int k = std::max(std::ilogb(std::max(b.x1 - b.x0, b.y1 - b.y0)), tailleMin);
        const double c = std::ldexp(1.0, k + 1);
        int64_t cx = 0, cy = 0;
        if (!EnCellule(b.x0, c, cx) || !EnCellule(b.y0, c, cy)) {
            horsGrille.push_back(static_cast<int>(j));
            continue;
        }
        grille.cases.push_back({{k, cx, cy}, static_cast<int>(j)});
        tailles.push_back(k);
    }
    grille.trier();
    std::sort(tailles.begin(), tailles.end());
    tailles.erase(std::unique(tailles.begin(), tailles.end()), tailles.end());
    std::vector<char> effacee(nl, 0);
    // Of two equal lines the later one goes; the later lines are looked at
    // first, and one gone holds no other.
    auto retiree = [&](int i, int j) {
        if (j == i || effacee[size_t(j)])
            return false;
        const DraftLine& li = g.Lines[size_t(i)];
        const DraftLine& lj = g.Lines[size_t(j)];
        if ((memeCalque && li.Props.Name != lj.Props.Name) || !dedans(li, lj))
            return false;
        return j < i || !dedans(lj, li);
    };
    for (int i = static_cast<int>(nl) - 1; i >= 0; --i) {
        const DraftLine& li = g.Lines[size_t(i)];
        if (li.Props.Liaison)
            continue;
        bool trouve = false;
        for (const int j : horsGrille)
            if ((trouve = retiree(i, j)))
                break;
        const Boite b = boite(li);
        // The ends lie within the margin of the longer line: within its box
        // grown by that margin (and a little for the rounding).
        const double marge = std::min(tol, 0.25 * double(LineLength(li)));
        const double e = 1.5 * std::max(marge, 0.0) +
                         1e-12 * (1 + std::max({std::fabs(b.x0), std::fabs(b.x1), std::fabs(b.y0), std::fabs(b.y1)}));
        const double etendue = std::max(b.x1 - b.x0, b.y1 - b.y0);
        for (size_t t = 0; !trouve && t < tailles.size(); ++t) {
            const int k = tailles[t];
            const double c = std::ldexp(1.0, k + 1);
            if (c + 2 * e < etendue || !std::isfinite(etendue))
                continue; // too small to hold it
            auto voir = [&](int j) { trouve = trouve || retiree(i, j); };
            int64_t x0, x1, y0, y1;
            if (!EnCellule(b.x1 - e - c, c, x0) || !EnCellule(b.x0 + e, c, x1) || !EnCellule(b.y1 - e - c, c, y0) ||
                !EnCellule(b.y0 + e, c, y1) || x1 - x0 > 63 || y1 - y0 > 63 || (x1 - x0 + 1) * (y1 - y0 + 1) > 64) {
                // A margin far wider than the cells (no tolerance, lines
                // far out): every line of that size.
                grille.pourTaille(k, voir);
                continue;
            }
            for (int64_t cx = x0; !trouve && cx <= x1; ++cx)
                for (int64_t cy = y0; !trouve && cy <= y1; ++cy)
                    grille.pour(Cellule{k, cx, cy}, voir);
        }
        if (trouve)
            effacee[size_t(i)] = 1;
    }
    int n = EffacerMarques(g.Lines, effacee);

    // Arcs: the same centre, radius and ends as an earlier one; filed by
    // centre and radius in cells of the tolerance.
    const size_t na = g.Arcs.size();
    std::vector<char> arcEfface(na, 0);
    auto memeArc = [tol, memeCalque](const DraftArc& a, const DraftArc& b) {
        if (std::fabs(a.Radius - b.Radius) > tol || Distance(a.Center, b.Center) > tol ||
            (memeCalque && a.Props.Name != b.Props.Name))
            return false;
        const bool entiers = ArcSweep(a) >= 359.9f && ArcSweep(b) >= 359.9f;
        return entiers || (Distance(ArcPoint(a, a.StartAngle), ArcPoint(b, b.StartAngle)) <= tol &&
                           Distance(ArcPoint(a, a.EndAngle), ArcPoint(b, b.EndAngle)) <= tol);
    };
    const double h = tol * 1.001;
    std::vector<int> arcsHors;
    std::vector<Cellule> cellArc(na);
    std::vector<char> arcEnGrille(na, 0);
    Grille arcs;
    for (size_t j = 0; j < na; ++j) {
        const DraftArc& a = g.Arcs[j];
        int64_t cx, cy, cr;
        if (h > 0 && EnCellule(a.Center.X, h, cx) && EnCellule(a.Center.Y, h, cy) && EnCellule(a.Radius, h, cr)) {
            cellArc[j] = {cr, cx, cy};
            arcEnGrille[j] = 1;
            arcs.cases.push_back({cellArc[j], static_cast<int>(j)});
        } else {
            arcsHors.push_back(static_cast<int>(j));
        }
    }
    arcs.trier();
    for (int i = static_cast<int>(na) - 1; i >= 0; --i) {
        const DraftArc& a = g.Arcs[size_t(i)];
        bool trouve = false;
        auto voir = [&](int j) { trouve = trouve || (j < i && memeArc(a, g.Arcs[size_t(j)])); };
        if (!arcEnGrille[size_t(i)]) {
            for (int j = 0; j < i && !trouve; ++j)
                voir(j);
        } else {
            for (const int j : arcsHors)
                voir(j);
            const Cellule& c = cellArc[size_t(i)];
            for (int64_t dr = -1; dr <= 1 && !trouve; ++dr)
                for (int64_t dx = -1; dx <= 1 && !trouve; ++dx)
                    for (int64_t dy = -1; dy <= 1 && !trouve; ++dy)
                        arcs.pour(Cellule{c.k + dr, c.x + dx, c.y + dy}, voir);
        }
        if (trouve)
            arcEfface[size_t(i)] = 1;
    }
    n += EffacerMarques(g.Arcs, arcEfface);
    return n;
}

int Retirer_Cadre(Drawing& g, double tol)
{
    int total = 0;
    for (int tour = 0; tour < 3; ++tour) {
        const std::vector<Seg> segs = Segments(g);
        const Boite b = BoiteDe(segs);
        if (b.vide)
            break;
        const double w = b.x1 - b.x0, h = b.y1 - b.y0;
        // The lines along the box's sides.
        std::vector<bool> cadre(g.Lines.size(), false);
        std::vector<std::pair<double, double>> cotes[4];
        for (size_t i = 0; i < g.Lines.size(); ++i) {
            const DraftLine& l = g.Lines[i];
            if (l.Props.Liaison)
                continue;
            int k = -1;
            if (Horizontale(l, tol) && std::fabs(l.P1.Y - b.y0) <= tol)
                k = 0;
            else if (Horizontale(l, tol) && std::fabs(l.P1.Y - b.y1) <= tol)
                k = 1;
            else if (Verticale(l, tol) && std::fabs(l.P1.X - b.x0) <= tol)
                k = 2;
            else if (Verticale(l, tol) && std::fabs(l.P1.X - b.x1) <= tol)
                k = 3;
            if (k < 0)
                continue;
            cadre[i] = true;
            const double u = k < 2 ? l.P1.X : l.P1.Y, v = k < 2 ? l.P2.X : l.P2.Y;
            cotes[k].push_back({std::min(u, v), std::max(u, v)});
        }
        // Each side drawn whole.
        bool ferme = true;
        for (int k = 0; k < 4 && ferme; ++k) {
            std::sort(cotes[k].begin(), cotes[k].end());
            double atteint = k < 2 ? b.x0 : b.y0;
            for (const auto& [lo, hi] : cotes[k])
                if (lo <= atteint + tol)
                    atteint = std::max(atteint, hi);
            ferme = atteint >= (k < 2 ? b.x1 : b.y1) - tol;
        }
        if (!ferme)
            break;
        // Something well inside it: a frame, not a tool's outline. What
        // touches the frame (a title block in its corner, the marks of its
        // zones) goes with it.
        std::vector<int> lignesRestantes;
        for (size_t i = 0; i < g.Lines.size(); ++i)
            if (!cadre[i] && !g.Lines[i].Props.Liaison)
                lignesRestantes.push_back(static_cast<int>(i));
        const std::vector<Seg> reste = Segments(g, &cadre);
        if (reste.size() < 3)
            break;
        const double marge = std::max(tol, 0.02 * std::max(w, h));
        std::vector<int> lignesAttachees, arcsAttaches;
        int dedans = 0;
        for (const std::vector<int>& groupe : GroupesQuiSeTouchent(reste, tol)) {
            std::vector<Seg> membres;
            for (const int k : groupe)
                membres.push_back(reste[size_t(k)]);
            const Boite r = BoiteDe(membres);
            const bool attache =
                r.x0 - b.x0 < marge || b.x1 - r.x1 < marge || r.y0 - b.y0 < marge || b.y1 - r.y1 < marge;
            if (!attache) {
                dedans += static_cast<int>(groupe.size());
                continue;
            }
            // Segments are the remaining lines first, then the arcs.
            for (const int k : groupe)
                if (size_t(k) < lignesRestantes.size())
                    lignesAttachees.push_back(lignesRestantes[size_t(k)]);
                else
                    arcsAttaches.push_back(k - static_cast<int>(lignesRestantes.size()));
        }
        if (dedans < 3)
            break;
        for (const int i : lignesAttachees)
            cadre[size_t(i)] = true;
        total += EffacerMarques(g.Lines, std::vector<char>(cadre.begin(), cadre.end()));
        total += EffacerIndices(g.Arcs, arcsAttaches);
    }
    return total;
}

bool Etendue(const Drawing& g, double& x0, double& y0, double& x1, double& y1)
{
    const Boite b = BoiteDe(Segments(g));
    x0 = b.x0;
    y0 = b.y0;
    x1 = b.x1;
    y1 = b.y1;
    return !b.vide;
}

bool Etendue_Outil(const Drawing& g, double& x0, double& y0, double& x1, double& y1)
{
    std::vector<bool> centre(g.Lines.size(), false);
    for (size_t i = 0; i < g.Lines.size(); ++i)
        centre[i] = g.Lines[i].Props.Style == 3 || g.Lines[i].Props.Style == 4;
    const Boite b = BoiteDe(Segments(g, &centre));
    x0 = b.x0;
    y0 = b.y0;
    x1 = b.x1;
    y1 = b.y1;
    return !b.vide;
}

bool Axe_Oblique(const Drawing& g, double* angle)
{
    // The lines' lengths by their direction (half degrees, mod 180°, from
    // the Y axis counter-clockwise); centre lines count too: they run along
    // the axis.
    constexpr int cases = 360;
    std::vector<double> parCase(cases, 0.0);
    double total = 0;
    for (const DraftLine& l : g.Lines) {
        const double dx = double(l.P2.X) - l.P1.X, dy = double(l.P2.Y) - l.P1.Y;
        const double len = std::hypot(dx, dy);
        if (!(len > 0) || !std::isfinite(len))
            continue;
        double a = std::atan2(-dx, dy) * 180 / M_PI; // from +Y, counter-clockwise
        a = std::fmod(a + 360, 180.0);
        parCase[size_t(std::min(cases - 1, int(a * 2)))] += len;
        total += len;
    }
    if (!(total > 0))
        return false;
    // The direction of the longest run, its two neighbours with it.
    int meilleure = 0;
    double plus = -1;
    for (int i = 0; i < cases; ++i) {
        const double v = parCase[size_t(i)] + parCase[size_t((i + 1) % cases)] + parCase[size_t((i + cases - 1) % cases)];
        if (v > plus) {
            plus = v;
            meilleure = i;
        }
    }
    // Most of the outline runs that way (the flanks of a tool), and that
    // way is neither along nor across the page.
    if (plus < 0.4 * total)
        return false;
    double somme = 0, poids = 0;
    for (const DraftLine& l : g.Lines) {
        const double dx = double(l.P2.X) - l.P1.X, dy = double(l.P2.Y) - l.P1.Y;
        const double len = std::hypot(dx, dy);
        if (!(len > 0) || !std::isfinite(len))
            continue;
        double a = std::fmod(std::atan2(-dx, dy) * 180 / M_PI + 360, 180.0);
        double d = a - (meilleure + 0.5) / 2;
        if (d > 90)
            a -= 180;
        else if (d < -90)
            a += 180;
        d = a - (meilleure + 0.5) / 2;
        if (std::fabs(d) <= 1.5) {
            somme += a * len;
            poids += len;
        }
    }
    double a = somme / poids;
    if (a > 90)
        a -= 180;
    if (std::fabs(a) < 1 || std::fabs(std::fabs(a) - 90) < 1)
        return false;
    if (angle)
        *angle = a;
    return true;
}

Axe Axe_Du_Dessin(const Drawing& g, double tol)
{
    Axe axe;
    const std::vector<Seg> tous = Segments(g);
    const Boite b = BoiteDe(tous);
    if (b.vide)
        return axe;
    const double taille = std::max(b.x1 - b.x0, b.y1 - b.y0);
    const double t = std::max(tol, 1e-4 * taille);

    // 1. A centre line: dash-dot, or on an axis layer; straight along X or
    // Y and about as long as the outline; the longest one.
    std::vector<bool> centre(g.Lines.size(), false);
    double meilleure = 0;
    for (size_t i = 0; i < g.Lines.size(); ++i) {
        const DraftLine& l = g.Lines[i];
        const bool trait = l.Props.Style == 3 || l.Props.Style == 4;
        if (l.Props.Liaison || !(trait || CalqueDAxe(l.Props.Name)))
            continue;
        const bool v = Verticale(l, t), h = Horizontale(l, t);
        if (!v && !h)
            continue;
        // A solid line on a layer named like an axis is an axis only when
        // the outline is symmetric about it: outlines drawn on such a layer
        // (some CAD programs put part of a tool there) are no axis.
        if (!trait) {
            std::vector<bool> sauf(g.Lines.size(), false);
            for (size_t j = 0; j < g.Lines.size(); ++j) {
                const DraftLayer& q = g.Lines[j].Props;
                sauf[j] = j == i || q.Style == 3 || q.Style == 4;
            }
            const double c = v ? (l.P1.X + l.P2.X) / 2.0 : (l.P1.Y + l.P2.Y) / 2.0;
            if (!Symetrique(Alignes_Fusionnes(Segments(g, &sauf), t), v, c, t))
                continue;
        }
        centre[i] = true;
        const double len = LineLength(l);
        if (len < 0.5 * (v ? b.y1 - b.y0 : b.x1 - b.x0) || len <= meilleure)
            continue;
        meilleure = len;
        axe.Trouve = true;
        axe.Vertical = v;
        axe.Position = v ? (l.P1.X + l.P2.X) / 2.0 : (l.P1.Y + l.P2.Y) / 2.0;
    }
    if (axe.Trouve)
        return axe;
    const std::vector<Seg> segs = Segments(g, &centre);
    const Boite o = BoiteDe(segs);
    if (o.vide)
        return axe;

    // 2. A whole outline is symmetric about its axis; the reading the
    // rotation asks for (an upright axis) first.
    const double cx = (o.x0 + o.x1) / 2, cy = (o.y0 + o.y1) / 2;
    const std::vector<Seg> droits = Alignes_Fusionnes(segs, t);
    const bool symV = Symetrique(droits, true, cx, t);
    const bool symH = Symetrique(droits, false, cy, t);
    if (symV) {
        axe.Trouve = true;
        axe.Vertical = true;
        axe.Position = cx;
        return axe;
    }

    // 3. A half outline closes on its axis: its two free ends lie on one
    // side of its box, at both ends of that side.
    std::vector<P2> bouts;
    for (const Seg& s : segs)
        if (!s.entier) {
            bouts.push_back(s.a);
            bouts.push_back(s.b);
        }
    std::vector<P2> libres;
    {
        // An end meets an end of another segment; those within reach are
        // looked for in a grid of cells of that reach.
        const double h = t * 1.001;
        Grille grille;
        bool enGrille = true;
        for (size_t i = 0; i < bouts.size() && enGrille; ++i) {
            int64_t cx = 0, cy = 0;
            enGrille = EnCellule(bouts[i].x, h, cx) && EnCellule(bouts[i].y, h, cy);
            grille.cases.push_back({{0, cx, cy}, static_cast<int>(i)});
        }
        grille.trier();
        for (size_t i = 0; i < bouts.size(); ++i) {
            bool lie = false;
            auto voir = [&](size_t j) { lie = lie || (j != i && (j / 2 != i / 2) && Proche(bouts[i], bouts[j], t)); };
            int64_t cx = 0, cy = 0;
            if (enGrille && EnCellule(bouts[i].x, h, cx) && EnCellule(bouts[i].y, h, cy)) {
                for (int64_t dx = -1; dx <= 1 && !lie; ++dx)
                    for (int64_t dy = -1; dy <= 1 && !lie; ++dy)
                        grille.pour(Cellule{0, cx + dx, cy + dy}, [&](int j) { voir(size_t(j)); });
            } else {
                for (size_t j = 0; j < bouts.size() && !lie; ++j)
                    voir(j);
            }
            if (!lie)
                libres.push_back(bouts[i]);
        }
    }
    struct Cote {
        bool vertical;
        double pos;
    };
    const Cote cotes[4] = {{true, o.x0}, {true, o.x1}, {false, o.y0}, {false, o.y1}};
    std::vector<Cote> trouves;
    if (libres.size() == 2) {
        for (const Cote& c : cotes) {
            const double lo = c.vertical ? o.y0 : o.x0, hi = c.vertical ? o.y1 : o.x1;
            const double marge = t + 0.02 * (hi - lo);
            auto sur = [&](P2 p) { return std::fabs((c.vertical ? p.x : p.y) - c.pos) <= t; };
            auto le = [&](P2 p) { return c.vertical ? p.y : p.x; };
            if (!sur(libres[0]) || !sur(libres[1]))
                continue;
            const double u = std::min(le(libres[0]), le(libres[1])), v = std::max(le(libres[0]), le(libres[1]));
            if (u <= lo + marge && v >= hi - marge)
                trouves.push_back(c);
        }
    } else if (libres.empty()) {
        // Closed by lines drawn along the axis: a side drawn whole, by one
        // line or by several end to end (a closed polyline has a vertex
        // wherever a face meets the axis).
        for (const Cote& c : cotes) {
            const double lo = c.vertical ? o.y0 : o.x0, hi = c.vertical ? o.y1 : o.x1;
            std::vector<std::pair<double, double>> le;
            for (const Seg& s : segs) {
                if (s.arc)
                    continue;
                const bool dessus = c.vertical ? std::fabs(s.a.x - c.pos) <= t && std::fabs(s.b.x - c.pos) <= t
                                               : std::fabs(s.a.y - c.pos) <= t && std::fabs(s.b.y - c.pos) <= t;
                if (dessus)
                    le.push_back({c.vertical ? std::min(s.a.y, s.b.y) : std::min(s.a.x, s.b.x),
                                  c.vertical ? std::max(s.a.y, s.b.y) : std::max(s.a.x, s.b.x)});
            }
            std::sort(le.begin(), le.end());
            double atteint = lo;
            for (const auto& [u, v] : le)
                if (u <= atteint + t)
                    atteint = std::max(atteint, v);
            if (!le.empty() && le.front().first <= lo + t && atteint >= hi - t)
                trouves.push_back(c);
        }
    }
    if (symH) {
        // Symmetric across the rotation's axis, as a half outline of a
        // plain cylinder is about its middle: when it is open, its two free
        // ends closing it on an upright side along its length, that side
        // is its axis (a whole tool lying has its end face upright, short).
        for (const Cote& c : trouves)
            if (c.vertical && libres.size() == 2 && o.y1 - o.y0 >= o.x1 - o.x0) {
                axe.Trouve = true;
                axe.Vertical = true;
                axe.Position = c.pos;
                return axe;
            }
        axe.Trouve = true;
        axe.Vertical = false;
        axe.Position = cy;
        return axe;
    }
    if (trouves.empty())
        return axe;
    // The side the rotation asks for when it is one of them; else the
    // longest (a tool is drawn along its axis).
    const Cote* choix = nullptr;
    for (const Cote& c : trouves)
        if (c.vertical && std::fabs(c.pos) <= t)
            choix = &c;
    if (!choix)
        for (const Cote& c : trouves) {
            const double l = c.vertical ? o.y1 - o.y0 : o.x1 - o.x0;
            const double lc = choix ? (choix->vertical ? o.y1 - o.y0 : o.x1 - o.x0) : -1;
            if (l > lc + t || (choix && std::fabs(l - lc) <= t && c.vertical && !choix->vertical))
                choix = &c;
        }
    axe.Trouve = true;
    axe.Vertical = choix->vertical;
    axe.Position = choix->pos;
    return axe;
}

Lecture Lire(const Drawing& g, const Axe& axe)
{
    Lecture r;
    // A centre line runs past the outline at both ends: it is no part of
    // the tool's length or diameter.
    std::vector<bool> centre(g.Lines.size(), false);
    for (size_t i = 0; i < g.Lines.size(); ++i)
        centre[i] = g.Lines[i].Props.Style == 3 || g.Lines[i].Props.Style == 4;
    std::vector<P2> pts;
    for (const Seg& s : Segments(g, &centre))
        Bornes(s, pts);
    if (pts.empty())
        return r;
    double lo = 0, hi = 0, d = 0;
    bool vu = false;
    for (const P2& p : pts) {
        const double along = axe.Vertical ? p.y : p.x;
        const double across = std::fabs((axe.Vertical ? p.x : p.y) - axe.Position);
        lo = vu ? std::min(lo, along) : along;
        hi = vu ? std::max(hi, along) : along;
        d = std::max(d, across);
        vu = true;
    }
    r.Diametre = 2 * d;
    r.Longueur = hi - lo;
    return r;
}

namespace {

// Removes from a kind's array the elements `hors` says, counting them.
template <typename V, typename F>
int RetirerSi(V& v, F hors)
{
    const size_t avant = v.size();
    v.erase(std::remove_if(v.begin(), v.end(), hors), v.end());
    return static_cast<int>(avant - v.size());
}

bool Loin(const DraftPoint& p)
{
    constexpr double limite = 1e7;
    return !std::isfinite(p.X) || !std::isfinite(p.Y) || std::fabs(p.X) > limite || std::fabs(p.Y) > limite;
}

} // namespace

int Retirer_Calques_Caches(Drawing& g, QStringList& calques)
{
    auto cache = [&calques](const auto& e) {
        const DraftLayer& p = e.Props;
        if (!p.Off && !p.Gele)
            return false;
        if (!p.Name.isEmpty() && !calques.contains(p.Name))
            calques << p.Name;
        return true;
    };
    return RetirerSi(g.Points, cache) + RetirerSi(g.Lines, cache) + RetirerSi(g.Arcs, cache) +
           RetirerSi(g.Ellipses, cache) + RetirerSi(g.Splines, cache) + RetirerSi(g.PolyLines, cache) +
           RetirerSi(g.Texts, cache) + RetirerSi(g.Inserts, cache) + RetirerSi(g.Faces, cache);
}

int Retirer_Lointains(Drawing& g)
{
    auto loinArc = [](const DraftArc& a) {
        return Loin(a.Center) || !std::isfinite(a.Radius) || std::fabs(a.Radius) > 1e7;
    };
    auto loinPoints = [](const std::vector<DraftPoint>& v) { return std::any_of(v.begin(), v.end(), Loin); };
    return RetirerSi(g.Points, [](const DraftPoint& p) { return Loin(p); }) +
           RetirerSi(g.Lines, [](const DraftLine& l) { return Loin(l.P1) || Loin(l.P2); }) +
           RetirerSi(g.Arcs, loinArc) +
           RetirerSi(g.Ellipses,
                     [](const DraftEllipse& e) { return Loin(e.Focus1) || Loin(e.Focus2) || Loin(e.OnCurve); }) +
           RetirerSi(g.Splines, [&](const DraftSpline& sp) { return loinPoints(sp.Points) || loinPoints(sp.Control); }) +
           RetirerSi(g.PolyLines, [&](const DraftPolyLine& p) { return loinPoints(p.Vertices); }) +
           RetirerSi(g.Texts, [](const DraftText& t) { return Loin(t.Position); });
}

int Polylignes_Dans_Leur_Plan(Drawing& g, QStringList& refus)
{
    int lues = 0;
    for (size_t i = 0; i < g.PolyLines.size(); ++i) {
        std::vector<DraftPoint>& v = g.PolyLines[i].Vertices;
        if (v.size() < 2)
            continue;
        float x0 = v[0].X, x1 = x0, y0 = v[0].Y, y1 = y0, z0 = v[0].Z, z1 = z0;
        for (const DraftPoint& p : v) {
            x0 = std::min(x0, p.X);
            x1 = std::max(x1, p.X);
            y0 = std::min(y0, p.Y);
            y1 = std::max(y1, p.Y);
            z0 = std::min(z0, p.Z);
            z1 = std::max(z1, p.Z);
        }
        const double t = 1e-6 * std::max({1.0, double(x1) - x0, double(y1) - y0, double(z1) - z0});
        if (double(z1) - z0 <= t)
            continue; // in the drawing's plane
        if (double(y1) - y0 <= t) {
            // A front view (the XZ plane): its X across, its Z up.
            for (DraftPoint& p : v) {
                p.Y = p.Z;
                p.Z = 0;
            }
        } else if (double(x1) - x0 <= t) {
            // A side view (the YZ plane).
            for (DraftPoint& p : v) {
                p.X = p.Y;
                p.Y = p.Z;
                p.Z = 0;
            }
        } else {
            refus << QStringLiteral("PolyLine ") + QString::number(i + 1);
            continue;
        }
        ++lues;
    }
    return lues;
}

namespace {

// The segments close on themselves: they hold a whole circle, or every end
// of one meets an end of another.
bool Ferme(const std::vector<Seg>& segs, const std::vector<int>& membres, double tol)
{
    struct Bout {
        P2 p;
        int seg;
    };
    std::vector<Bout> bouts;
    for (const int k : membres) {
        const Seg& s = segs[static_cast<size_t>(k)];
        // A round tool's end view holds its circle, whatever lines cross it.
        if (s.entier)
            return true;
        bouts.push_back({s.a, k});
        bouts.push_back({s.b, k});
    }
    std::sort(bouts.begin(), bouts.end(), [](const Bout& a, const Bout& b) { return a.p.x < b.p.x; });
    for (size_t i = 0; i < bouts.size(); ++i) {
        bool lie = false;
        for (size_t j = i + 1; j < bouts.size() && bouts[j].p.x - bouts[i].p.x <= tol && !lie; ++j)
            lie = bouts[j].seg != bouts[i].seg && Proche(bouts[i].p, bouts[j].p, tol);
        for (size_t j = i; j-- > 0 && bouts[i].p.x - bouts[j].p.x <= tol && !lie;)
            lie = bouts[j].seg != bouts[i].seg && Proche(bouts[i].p, bouts[j].p, tol);
        if (!lie)
            return false;
    }
    return true;
}

// The group is an end view of a round tool: a whole circle that holds
// every other element of the group (centre lines belong to no group); its
// flutes may be drawn reaching a little past it.
bool VueDeBout(const std::vector<Seg>& segs, const std::vector<int>& membres, double tol)
{
    const Seg* cercle = nullptr;
    for (const int k : membres) {
        const Seg& s = segs[static_cast<size_t>(k)];
        if (s.entier && (!cercle || s.r > cercle->r))
            cercle = &s;
    }
    if (!cercle)
        return false;
    for (const int k : membres) {
        std::vector<P2> pts;
        Bornes(segs[static_cast<size_t>(k)], pts);
        for (const P2& p : pts)
            if (Len(p - cercle->o) > cercle->r + std::max(tol, 0.05 * cercle->r))
                return false;
    }
    return true;
}

} // namespace

int Retirer_Vues_Separees(Drawing& g, double tol, int* vues, int* ecartes)
{
    if (vues)
        *vues = 0;
    if (ecartes)
        *ecartes = 0;
    // The segments and where each comes from: lines first, then arcs.
    std::vector<Seg> segs;
    std::vector<std::pair<bool, int>> origine;
    // Centre lines belong to no view: one drawn through the side view and
    // on through the end view beside it would make the two one view.
    auto centre = [](const DraftLine& l) { return l.Props.Style == 3 || l.Props.Style == 4; };
    for (size_t i = 0; i < g.Lines.size(); ++i)
        if (!g.Lines[i].Props.Liaison && !centre(g.Lines[i])) {
            const DraftLine& l = g.Lines[i];
            Seg s;
            s.a = Of(l.P1);
            s.b = Of(l.P2);
            segs.push_back(s);
            origine.push_back({false, static_cast<int>(i)});
        }
    {
        Drawing arcs;
        arcs.Arcs = g.Arcs;
        const std::vector<Seg> sa = Segments(arcs);
        for (size_t i = 0; i < sa.size(); ++i) {
            segs.push_back(sa[i]);
            origine.push_back({true, static_cast<int>(i)});
        }
    }
    const size_t n = segs.size();
    if (n < 2)
        return 0;
    // Elements whose boxes meet belong to one view.
    const std::vector<std::vector<int>> groupes = GroupesQuiSeTouchent(segs, tol);
    std::vector<int> groupeDe(n, -1);
    for (size_t k = 0; k < groupes.size(); ++k)
        for (const int i : groupes[k])
            groupeDe[size_t(i)] = static_cast<int>(k);
    if (groupes.size() < 2)
        return 0;
    std::vector<Boite> bg(groupes.size());
    for (size_t k = 0; k < groupes.size(); ++k)
        for (const int i : groupes[k]) {
            std::vector<P2> pts;
            Bornes(segs[size_t(i)], pts);
            for (const P2& p : pts)
                bg[k].add(p);
        }
    // An end view (a circle with what lies inside it: the flutes) is never
    // the tool's side view while the drawing has another view.
    std::vector<bool> deBout(groupes.size(), false);
    for (size_t k = 0; k < groupes.size(); ++k)
        deBout[k] = VueDeBout(segs, groupes[k], tol);
    const bool coteVu = std::any_of(deBout.begin(), deBout.end(), [](bool b) { return !b; });
    auto candidat = [&](size_t k) { return !coteVu || !deBout[k]; };
    // The view that holds the axis: one a centre line runs through, the
    // largest of them (a tool's side view is longer than its end view).
    auto boite = [](const Boite& x, double e) {
        DraftLine l;
        l.P1.X = static_cast<float>(x.x0 - e);
        l.P1.Y = static_cast<float>(x.y0 - e);
        l.P2.X = static_cast<float>(x.x1 + e);
        l.P2.Y = static_cast<float>(x.y1 + e);
        return l;
    };
    auto traverse = [&](size_t k) {
        const DraftLine b = boite(bg[k], 0);
        for (const DraftLine& l : g.Lines)
            if (!l.Props.Liaison && centre(l) && LineTouchesBox(b, l))
                return true;
        return false;
    };
    // Two tools drawn side by side on one layer: the one the drawing's
    // origin axis (X = 0) runs through, where the user placed the tool.
    // Of those, the one that holds the origin itself (the tip placed
    // there), rather than a title block or a table the axis also crosses;
    // then a closed outline rather than open strokes (the corner marks of
    // a sheet's frame).
    int principal = -1;
    double taille = -1;
    bool traversee = false, origine0 = false, pointe0 = false, clos = false;
    for (size_t k = 0; k < groupes.size(); ++k) {
        if (!candidat(k))
            continue;
        const double t = std::max(bg[k].x1 - bg[k].x0, bg[k].y1 - bg[k].y0);
        const bool tr = traverse(k), o = bg[k].x0 <= tol && bg[k].x1 >= -tol;
        const bool p0 = o && bg[k].y0 <= tol && bg[k].y1 >= -tol;
        const bool f = Ferme(segs, groupes[k], tol);
        if (std::tie(tr, o, p0, f) > std::tie(traversee, origine0, pointe0, clos) ||
            (std::tie(tr, o, p0, f) == std::tie(traversee, origine0, pointe0, clos) && t > taille)) {
            taille = t;
            traversee = tr;
            origine0 = o;
            pointe0 = p0;
            clos = f;
            principal = static_cast<int>(k);
        }
    }
    const Boite& m = bg[size_t(principal)];
    const double ecart = std::max(tol, 0.01 * std::max(m.x1 - m.x0, m.y1 - m.y0));
    // Far from the view kept: no element of the group comes within a
    // twentieth of the view's size of it (a sheet's frame drawn as corners,
    // a title block or a table beside the tool, a logo). An outline drawn
    // with gaps has them far smaller.
    const double loin = std::max(10 * tol, 0.05 * std::max(m.x1 - m.x0, m.y1 - m.y0));
    const DraftLine proche = boite(m, loin);
    // A drawing ordered before holds the connections the ordering made
    // between the tool's pieces: what they join is the tool's.
    const bool ordonne = std::any_of(g.Lines.begin(), g.Lines.end(), [](const DraftLine& l) { return l.Props.Liaison; });
    auto aLEcart = [&](const std::vector<int>& groupe) {
        if (ordonne)
            return false;
        for (const int i : groupe) {
            if (origine[size_t(i)].first) {
                std::vector<P2> pts;
                Bornes(segs[size_t(i)], pts);
                for (const P2& p : pts)
                    if (p.x >= proche.P1.X && p.x <= proche.P2.X && p.y >= proche.P1.Y && p.y <= proche.P2.Y)
                        return false;
            } else if (LineTouchesBox(proche, g.Lines[size_t(origine[size_t(i)].second)])) {
                return false;
            }
        }
        return true;
    };
    // A view broken to fit the sheet: its parts, each holding a break line,
    // are one view however far apart they are drawn.
    std::vector<bool> rompu(groupes.size(), false);
    {
        const std::vector<int> rupture = Lignes_De_Rupture(g, tol);
        for (size_t i = 0; i < n; ++i)
            if (!origine[i].first && std::binary_search(rupture.begin(), rupture.end(), origine[i].second))
                rompu[size_t(groupeDe[i])] = true;
    }
    std::vector<int> lignes, arcs;
    for (size_t k = 0; k < groupes.size(); ++k) {
        if (static_cast<int>(k) == principal || (rompu[k] && rompu[size_t(principal)]))
            continue;
        const Boite& b = bg[k];
        const bool aPart = b.x0 > m.x1 + ecart || b.x1 < m.x0 - ecart || b.y0 > m.y1 + ecart || b.y1 < m.y0 - ecart;
        // A view is a closed drawing; pieces of the outline drawn with gaps
        // are open and stay for the ordering to join, unless nothing of
        // them comes near the tool.
        const bool vue = aPart && Ferme(segs, groupes[k], tol);
        if (!vue && !aLEcart(groupes[k]))
            continue;
        for (const int i : groupes[k])
            (origine[size_t(i)].first ? arcs : lignes).push_back(origine[size_t(i)].second);
        if (!vue) {
            if (ecartes)
                *ecartes += static_cast<int>(groupes[k].size());
            continue;
        }
        if (vues)
            ++*vues;
        // The view's own centre lines go with it: those across it that do
        // not reach the view kept.
        const DraftLine boiteVue = boite(b, 0), boiteGardee = boite(m, ecart);
        for (size_t i = 0; i < g.Lines.size(); ++i) {
            const DraftLine& l = g.Lines[i];
            if (!l.Props.Liaison && centre(l) && LineTouchesBox(boiteVue, l) && !LineTouchesBox(boiteGardee, l))
                lignes.push_back(static_cast<int>(i));
        }
    }
    std::sort(lignes.begin(), lignes.end());
    lignes.erase(std::unique(lignes.begin(), lignes.end()), lignes.end());
    EffacerIndices(g.Lines, lignes);
    EffacerIndices(g.Arcs, arcs);
    return static_cast<int>(lignes.size() + arcs.size());
}

namespace {

// A piece drawn on a layer of its own: its outline away from the axis
// (X = 0), where it lies along the axis and how far it reaches out.
struct Piece {
    QString nom;
    std::vector<Seg> segs;
    double bas = 0, haut = 0;
    bool cache = true; // drawn in hidden lines only
};

// Hidden edges: dashed or dotted, a hidden line type, or a layer named
// for them (what is not seen of a holder's bore, a tool's shank, a coolant
// channel).
bool CalqueCache(const QString& nom)
{
    const QString n = nom.toUpper();
    for (const char* mot : {"CACHE", "CACHÉ", "HIDDEN", "VERDECK", "NASCOST", "OCULT"})
        if (n.contains(QString::fromUtf8(mot)))
            return true;
    return false;
}

bool TraitCache(const DraftLayer& p) { return p.Style == 1 || p.Style == 2 || p.Cache || CalqueCache(p.Name); }

// The points of a segment, close enough together to tell the radius it
// reaches at any height: a line's ends, an arc's points every few degrees.
void Echantillons(const Seg& s, std::vector<P2>& pts)
{
    pts.push_back(s.a);
    pts.push_back(s.b);
    if (!s.arc)
        return;
    double debut = s.s0, fin = s.entier ? s.s0 + 360 : s.s1;
    if (fin < debut)
        fin += 360;
    constexpr int n = 48;
    for (int i = 1; i < n; ++i) {
        const double q = (debut + (fin - debut) * i / n) * PiD / 180;
        pts.push_back(s.o + s.r * P2{std::cos(q), std::sin(q)});
    }
}

// The farthest the segments reach from the axis between two heights (a
// line crossing a height counts where it crosses); -1 when none lies there.
double RayonEntre(const std::vector<const Seg*>& segs, double y0, double y1)
{
    double r = -1;
    std::vector<P2> pts;
    for (const Seg* s : segs) {
        pts.clear();
        Echantillons(*s, pts);
        for (const P2& p : pts)
            if (p.y >= y0 && p.y <= y1)
                r = std::max(r, std::fabs(p.x));
        if (s->arc || std::fabs(s->b.y - s->a.y) < 1e-12)
            continue;
        for (const double y : {y0, y1}) {
            const double t = (y - s->a.y) / (s->b.y - s->a.y);
            if (t > 0 && t < 1)
                r = std::max(r, std::fabs(s->a.x + t * (s->b.x - s->a.x)));
        }
    }
    return r;
}

} // namespace

namespace {

constexpr int TexteCouleurDePiece = 22706;
constexpr int TextePieceDuCalque = 22707;

// What tells one piece from another: its layer, or on one layer the
// colour the entity was given of its own (a holder and its tool drawn in
// two colours).
QString CleDePiece(const DraftLayer& p, bool parCouleur)
{
    if (!parCouleur)
        return p.Name;
    // A true colour shows over the colour number.
    if (p.CouleurVraie >= 0)
        return Ressource::Lire_Texte(TexteCouleurDePiece)
            .arg(p.Name, QStringLiteral("#%1").arg(p.CouleurVraie, 6, 16, QLatin1Char('0')).toUpper());
    if (p.CouleurPropre <= 0 || p.CouleurPropre >= 256)
        return p.Name;
    return Ressource::Lire_Texte(TexteCouleurDePiece).arg(p.Name).arg(p.CouleurPropre);
}

// The piece each line and arc belongs to, by the key the caller chose.
struct Cles {
    std::vector<QString> lignes, arcs;
};

// On one layer, each outline drawn end to end is a piece: a tool's outline
// and its holder's, drawn each as its own closed or open chain, touch
// only where one ends on the other (a T, not a shared end). The chains are
// numbered on their layer from the first element drawn.
Cles ParChaines(const Drawing& g, double tol)
{
    const size_t nl = g.Lines.size();
    Drawing arcs;
    arcs.Arcs = g.Arcs;
    const std::vector<Seg> sa = Segments(arcs);
    std::vector<P2> bouts;
    for (const DraftLine& l : g.Lines) {
        bouts.push_back(Of(l.P1));
        bouts.push_back(Of(l.P2));
    }
    for (const Seg& x : sa) {
        bouts.push_back(x.a);
        bouts.push_back(x.b);
    }
    const size_t n = nl + sa.size();
    std::vector<size_t> parent(n);
    for (size_t i = 0; i < n; ++i)
        parent[i] = i;
    std::function<size_t(size_t)> racine = [&](size_t i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    auto calque = [&](size_t e) -> const DraftLayer& { return e < nl ? g.Lines[e].Props : g.Arcs[e - nl].Props; };
    // Ends within reach of each other, sorted along X.
    std::vector<size_t> ordre(bouts.size());
    for (size_t i = 0; i < ordre.size(); ++i)
        ordre[i] = i;
    std::sort(ordre.begin(), ordre.end(), [&](size_t a, size_t b) { return bouts[a].x < bouts[b].x; });
    for (size_t i = 0; i < ordre.size(); ++i)
        for (size_t j = i + 1; j < ordre.size() && bouts[ordre[j]].x - bouts[ordre[i]].x <= tol; ++j) {
            const size_t ea = ordre[i] / 2, eb = ordre[j] / 2;
            if (ea != eb && Proche(bouts[ordre[i]], bouts[ordre[j]], tol) &&
                calque(ea).Name == calque(eb).Name && !calque(ea).Liaison && !calque(eb).Liaison)
                parent[racine(ea)] = racine(eb);
        }
    Cles c;
    QMap<size_t, int> numero;
    QMap<QString, int> parCalque;
    auto cle = [&](size_t e) {
        const size_t r = racine(e);
        if (!numero.contains(r))
            numero[r] = ++parCalque[calque(e).Name];
        return Ressource::Lire_Texte(TextePieceDuCalque).arg(calque(e).Name).arg(numero[r]);
    };
    for (size_t i = 0; i < n; ++i)
        (i < nl ? c.lignes : c.arcs).push_back(cle(i));
    return c;
}

QStringList GarderPieces(Drawing& g, bool fraise, double tol, QStringList& autres, const Cles& cles,
                         double saillieMini, bool pinceDemandee, bool* pince);

} // namespace

QStringList Garder_Pieces_Du_Genre(Drawing& g, bool fraise, double tol, QStringList& autres, bool* surUnCalque,
                                   bool* pince)
{
    if (surUnCalque)
        *surUnCalque = false;
    const bool pinceDemandee = !fraise && pince && *pince;
    if (pince)
        *pince = false;
    Cles parCalque, parCouleur;
    for (const DraftLine& l : g.Lines) {
        parCalque.lignes.push_back(l.Props.Name);
        parCouleur.lignes.push_back(CleDePiece(l.Props, true));
    }
    for (const DraftArc& a : g.Arcs) {
        parCalque.arcs.push_back(a.Props.Name);
        parCouleur.arcs.push_back(CleDePiece(a.Props, true));
    }
    if (QStringList gardes = GarderPieces(g, fraise, tol, autres, parCalque, 0, pinceDemandee, pince);
        !gardes.isEmpty())
        return gardes;
    // On one layer, pieces told apart by colour only are pieces as well.
    if (parCouleur.lignes != parCalque.lignes || parCouleur.arcs != parCalque.arcs)
        if (QStringList gardes = GarderPieces(g, fraise, tol, autres, parCouleur, 0, pinceDemandee, pince);
            !gardes.isEmpty())
            return gardes;
    // Drawn with neither: each outline drawn end to end is a piece. A tool
    // so told from its holder stands out of it by at least its diameter (a
    // collet barely out of its nut is the holder's).
    QStringList gardes = GarderPieces(g, fraise, tol, autres, ParChaines(g, tol), 1, pinceDemandee, pince);
    if (surUnCalque)
        *surUnCalque = !gardes.isEmpty();
    return gardes;
}

namespace {

QStringList GarderPieces(Drawing& g, bool fraise, double tol, QStringList& autres, const Cles& cles,
                         double saillieMini, bool pinceDemandee, bool* pince)
{
    autres.clear();
    // The outline's segments by layer: what a layer draws away from the
    // axis. Centre lines, connections, lines on the axis and axis layers
    // draw no piece; dimensions and texts are no lines.
    QMap<QString, std::vector<Seg>> parCalque;
    QMap<QString, bool> visible;
    for (size_t i = 0; i < g.Lines.size(); ++i) {
        const DraftLine& l = g.Lines[i];
        if (l.Props.Liaison || l.Props.Style == 3 || l.Props.Style == 4 || CalqueDAxe(l.Props.Name))
            continue;
        if (std::fabs(l.P1.X) <= tol && std::fabs(l.P2.X) <= tol)
            continue;
        Seg s;
        s.a = Of(l.P1);
        s.b = Of(l.P2);
        parCalque[cles.lignes[i]].push_back(s);
        visible[cles.lignes[i]] |= !TraitCache(l.Props);
    }
    {
        Drawing arcs;
        arcs.Arcs = g.Arcs;
        const std::vector<Seg> sa = Segments(arcs);
        for (size_t i = 0; i < sa.size(); ++i)
            if (!CalqueDAxe(g.Arcs[i].Props.Name)) {
                parCalque[cles.arcs[i]].push_back(sa[i]);
                visible[cles.arcs[i]] |= !TraitCache(g.Arcs[i].Props);
            }
    }
    // A piece has an outline of at least two elements that runs along the
    // axis (a lone line, or lines across the outline, mark a cutting length
    // or lead a note: no piece).
    std::vector<Piece> pieces;
    for (auto it = parCalque.cbegin(); it != parCalque.cend(); ++it) {
        if (it.value().size() < 2)
            continue;
        Piece p;
        p.nom = it.key();
        p.segs = it.value();
        const Boite b = BoiteDe(p.segs);
        p.bas = b.y0;
        p.haut = b.y1;
        p.cache = !visible.value(p.nom);
        if (p.haut - p.bas > tol)
            pieces.push_back(std::move(p));
    }
    if (pieces.size() < 2)
        return {};
    const size_t n = pieces.size();
    auto segsDe = [&](const std::vector<size_t>& membres) {
        std::vector<const Seg*> v;
        for (const size_t k : membres)
            for (const Seg& s : pieces[k].segs)
                v.push_back(&s);
        return v;
    };
    // Lines inside another piece's outline, not reaching out of it at any
    // height (a bore, a coolant channel, a thread drawn inside): edges of
    // that piece, drawn on a layer of their own.
    auto dedans = [&](size_t k, size_t j) {
        const Piece& p = pieces[k];
        const Piece& q = pieces[j];
        if (p.bas < q.bas - tol || p.haut > q.haut + tol)
            return false;
        const std::vector<const Seg*> sq = segsDe({j});
        std::vector<P2> pts;
        for (const Seg& s : p.segs)
            Echantillons(s, pts);
        for (const P2& a : pts) {
            const double r = RayonEntre(sq, a.y - tol, a.y + tol);
            if (r < 0 || std::fabs(a.x) > r + tol)
                return false;
        }
        return true;
    };
    // Hidden lines, and lines inside another piece, are never a piece of
    // their own: they may go with the tool (its shank drawn hidden in the
    // collet) but neither make the drawing an assembly nor stand for its
    // tool.
    std::vector<bool> propre(n, false);
    int propres = 0;
    for (size_t k = 0; k < n; ++k) {
        bool libre = !pieces[k].cache;
        for (size_t j = 0; j < n && libre; ++j)
            libre = j == k || pieces[j].cache || !dedans(k, j);
        propre[k] = libre;
        propres += libre ? 1 : 0;
    }
    if (propres < 2)
        return {};
    // One set of pieces wraps another where, along the length they share,
    // it reaches clearly farther from the axis (a collet about a shank, a
    // holder about its collet); an insert in its pocket and the body that
    // holds it reach about as far, and neither wraps the other.
    auto etendue = [&](const std::vector<size_t>& membres, double& y0, double& y1) {
        y0 = 1e300;
        y1 = -1e300;
        for (const size_t k : membres) {
            y0 = std::min(y0, pieces[k].bas);
            y1 = std::max(y1, pieces[k].haut);
        }
    };
    auto enveloppe = [&](const std::vector<size_t>& a, const std::vector<size_t>& b) {
        double a0, a1, b0, b1;
        etendue(a, a0, a1);
        etendue(b, b0, b1);
        const double y0 = std::max(a0, b0), y1 = std::min(a1, b1);
        if (y1 - y0 <= tol)
            return false;
        const double ra = RayonEntre(segsDe(a), y0, y1), rb = RayonEntre(segsDe(b), y0, y1);
        return ra >= 0 && rb >= 0 && ra > 1.2 * rb + tol;
    };
    // At each end, the piece that reaches it and is the tool's there: the
    // longest of those that start within the one reaching farthest and do
    // not wrap it nor lie in it (an insert drill's body rather than its
    // insert; a face mill rather than the arbor in its bore).
    auto aLaPointe = [&](bool enBas) {
        auto bout = [&](size_t k) { return enBas ? pieces[k].bas : -pieces[k].haut; };
        size_t atteint = 0;
        while (!propre[atteint])
            ++atteint;
        for (size_t k = atteint + 1; k < n; ++k)
            if (propre[k] && (bout(k) < bout(atteint) - tol ||
                              (bout(k) <= bout(atteint) + tol &&
                               pieces[k].haut - pieces[k].bas > pieces[atteint].haut - pieces[atteint].bas)))
                atteint = k;
        size_t choisi = atteint;
        for (size_t k = 0; k < n; ++k) {
            if (k == atteint || !propre[k])
                continue;
            const double b = enBas ? pieces[k].bas : pieces[k].haut;
            if (b < pieces[atteint].bas - tol || b > pieces[atteint].haut + tol)
                continue;
            // Starting where the farthest one ends, it carries it on (a
            // drill's body behind its insert) when it reaches out about as
            // far there; a holder's nose butting on a tool's shank reaches
            // clearly farther, an arbor a shell mill sits on clearly less.
            const Piece& a = pieces[atteint];
            const double l = a.haut - a.bas;
            if (enBas ? b >= a.haut - tol : b <= a.bas + tol) {
                const double rk = enBas ? RayonEntre(segsDe({k}), b, b + l) : RayonEntre(segsDe({k}), b - l, b);
                const double ra = RayonEntre(segsDe({atteint}), a.bas, a.haut);
                if (rk > 1.2 * ra + tol || 1.2 * rk + tol < ra)
                    continue;
            }
            if (enveloppe({k}, {atteint}) || enveloppe({atteint}, {k}))
                continue;
            if (pieces[k].haut - pieces[k].bas > pieces[choisi].haut - pieces[choisi].bas)
                choisi = k;
        }
        return choisi;
    };
    auto enveloppee = [&](size_t t) {
        for (size_t k = 0; k < n; ++k)
            if (k != t && propre[k] && enveloppe({k}, {t}))
                return true;
        return false;
    };
    // The tool is at the end whose piece a holder wraps; when both or
    // neither are, at the lower end, where the rotation puts the tip.
    const size_t enBas = aLaPointe(true), enHaut = aLaPointe(false);
    const bool pointeEnHaut = enveloppee(enHaut) && !enveloppee(enBas);
    std::vector<size_t> outil{pointeEnHaut ? enHaut : enBas};
    std::vector<bool> dansOutil(n, false);
    dansOutil[outil.front()] = true;
    // The tool's other pieces: those that share its length without wrapping
    // it or lying in it, and reach no farther towards the holder, but for
    // its shank drawn hidden inside the holder.
    for (bool ajoute = true; ajoute;) {
        ajoute = false;
        double tb, th;
        etendue(outil, tb, th);
        for (size_t k = 0; k < n; ++k) {
            if (dansOutil[k])
                continue;
            const Piece& p = pieces[k];
            if (std::min(p.haut, th) - std::max(p.bas, tb) <= tol) {
                // Set against the tool's tip (an insert whose edges the
                // body's pocket drew again), reaching out no farther than
                // the tool does over as long a stretch.
                const double l = p.haut - p.bas;
                const bool contre = pointeEnHaut ? std::fabs(p.bas - th) <= tol : std::fabs(p.haut - tb) <= tol;
                std::vector<const Seg*> propres;
                for (const Seg& x : p.segs)
                    propres.push_back(&x);
                const double rt = pointeEnHaut ? RayonEntre(segsDe(outil), th - l, th)
                                               : RayonEntre(segsDe(outil), tb, tb + l);
                if (!contre || rt < 0 || RayonEntre(propres, p.bas, p.haut) > 1.2 * rt + tol)
                    continue;
            } else if ((!p.cache && (pointeEnHaut ? p.bas < tb - tol : p.haut > th + tol)) ||
                       enveloppe({k}, outil) || enveloppe(outil, {k})) {
                continue;
            }
            outil.push_back(k);
            dansOutil[k] = true;
            ajoute = true;
        }
    }
    // Every piece of its own goes with the tool: nothing holds it.
    bool porte = false;
    for (size_t k = 0; k < n; ++k)
        porte = porte || (propre[k] && !dansOutil[k]);
    if (!porte)
        return {};
    // A holder asked of a holder drawn alone with its collet on a layer
    // of its own: the collet, wrapped by the nut and barely out of it, is
    // no tool but the holder's, which is taken whole (a tool stands out of
    // what wraps it by at least its diameter; a face mill wraps its arbor).
    bool outilEnveloppe = false;
    for (size_t k = 0; k < n && !outilEnveloppe; ++k)
        if (!dansOutil[k] && propre[k])
            for (const size_t t : outil)
                outilEnveloppe = outilEnveloppe || enveloppe({k}, {t});
    // Outlines on one layer told apart only by where one ends on another:
    // what tells a holder there is its nose wrapping the tool's shank. Two
    // outlines that merely meet (a side left open by a gap, a neck or a
    // reduced shank drawn as outlines of their own, a broken view's halves,
    // a screw's head) are one tool.
    if (saillieMini > 0 && !outilEnveloppe)
        return {};
    if (!fraise && !pinceDemandee && outilEnveloppe)
        saillieMini = std::max(saillieMini, 1.0);
    if (saillieMini > 0) {
        // How far the tool stands out of what holds it, against its width.
        double tb, th;
        etendue(outil, tb, th);
        double hb = 1e300, hh = -1e300;
        for (size_t k = 0; k < n; ++k)
            if (!dansOutil[k] && propre[k]) {
                hb = std::min(hb, pieces[k].bas);
                hh = std::max(hh, pieces[k].haut);
            }
        const double saillie = pointeEnHaut ? th - hh : hb - tb;
        const double r = RayonEntre(segsDe(outil), tb, th);
        if (!(saillie >= saillieMini * 2 * r))
            return {};
    }
    // A mill is its tool's pieces; a holder every other piece, its collet
    // with it.
    std::vector<bool> garde(n);
    for (size_t k = 0; k < n; ++k)
        garde[k] = dansOutil[k] == fraise;
    // A collet asked: the piece a nut or a body wraps that stands out of
    // them by less than its diameter (a tool stands out farther) and wraps
    // nothing but the tool, if any; one that holds the tool first, then
    // the one nearest the tip. A collet drawn within the holder's outline
    // (flush with its nut) is one when drawn in visible lines about the
    // tool. None drawn: the holder, as for a holder.
    if (pinceDemandee) {
        size_t choisie = n;
        bool tientChoisie = false;
        for (size_t k = 0; k < n; ++k) {
            if (pieces[k].cache)
                continue;
            const Piece& p = pieces[k];
            const double r = RayonEntre(segsDe({k}), p.bas, p.haut);
            bool tenue = false, sortCourte = true;
            for (size_t j = 0; j < n && sortCourte; ++j) {
                if (j == k || !propre[j] || !enveloppe({j}, {k}))
                    continue;
                tenue = true;
                const double saillie = pointeEnHaut ? p.haut - pieces[j].haut : pieces[j].bas - p.bas;
                sortCourte = saillie < 2 * r;
            }
            if (!tenue || !sortCourte)
                continue;
            bool vide = true, tient = false;
            for (size_t j = 0; j < n && vide; ++j) {
                if (j == k || !propre[j] || !enveloppe({k}, {j}))
                    continue;
                if (dansOutil[j] && !dansOutil[k])
                    tient = true;
                else
                    vide = false;
            }
            if (!vide || (!propre[k] && !tient))
                continue;
            const auto pres = [&](size_t a) { return pointeEnHaut ? -pieces[a].haut : pieces[a].bas; };
            if (choisie == n || (tient && !tientChoisie) ||
                (tient == tientChoisie && pres(k) < pres(choisie) - tol)) {
                choisie = k;
                tientChoisie = tient;
            }
        }
        if (choisie < n) {
            for (size_t k = 0; k < n; ++k)
                garde[k] = k == choisie;
            if (pince)
                *pince = true;
        }
    }
    QStringList gardes;
    for (size_t k = 0; k < n; ++k)
        (garde[k] ? gardes : autres) << pieces[k].nom;
    gardes.sort();
    autres.sort();
    const QSet<QString> laisses(autres.begin(), autres.end());
    std::vector<char> lignes(g.Lines.size(), 0), arcsLaisses(g.Arcs.size(), 0);
    for (size_t i = 0; i < g.Lines.size(); ++i) {
        const DraftLine& l = g.Lines[i];
        lignes[i] = !l.Props.Liaison && l.Props.Style != 3 && l.Props.Style != 4 && laisses.contains(cles.lignes[i]);
    }
    for (size_t i = 0; i < g.Arcs.size(); ++i)
        arcsLaisses[i] = !g.Arcs[i].Props.Liaison && laisses.contains(cles.arcs[i]);
    EffacerMarques(g.Lines, lignes);
    EffacerMarques(g.Arcs, arcsLaisses);
    return gardes;
}

} // namespace

int Suivre_Chaines(Drawing& g, double tol, double court)
{
    // The short lines and their ends.
    std::vector<int> courtes;
    for (size_t i = 0; i < g.Lines.size(); ++i)
        if (!g.Lines[i].Props.Liaison && LineLength(g.Lines[i]) < court && LineLength(g.Lines[i]) > 0)
            courtes.push_back(static_cast<int>(i));
    if (courtes.size() < 3)
        return 0;
    const double eps = std::max(1e-4, tol / 100);
    struct Bout {
        P2 p;
        int k; // position in courtes
        int cote;
    };
    std::vector<Bout> bouts;
    for (size_t k = 0; k < courtes.size(); ++k) {
        const DraftLine& l = g.Lines[size_t(courtes[k])];
        bouts.push_back({Of(l.P1), static_cast<int>(k), 0});
        bouts.push_back({Of(l.P2), static_cast<int>(k), 1});
    }
    auto autre = [&](int k, int cote) {
        const DraftLine& l = g.Lines[size_t(courtes[size_t(k)])];
        return Of(cote == 0 ? l.P2 : l.P1);
    };
    // Ends joined when the chain turns little there (a curve drawn as
    // short lines, not a corner or a tooth).
    std::vector<int> lien(bouts.size(), -1);
    std::vector<int> ordre(bouts.size());
    for (size_t i = 0; i < ordre.size(); ++i)
        ordre[i] = static_cast<int>(i);
    std::sort(ordre.begin(), ordre.end(), [&](int a, int b) { return bouts[size_t(a)].p.x < bouts[size_t(b)].p.x; });
    const double cosMax = std::cos(20 * PiD / 180);
    auto convient = [&](const Bout& a, int jb) {
        const Bout& b = bouts[size_t(jb)];
        if (b.k == a.k || !Proche(a.p, b.p, eps))
            return false;
        const P2 u = a.p - autre(a.k, a.cote), v = autre(b.k, b.cote) - b.p;
        // Lines shorter than the tolerance both (a curve exported with
        // a jitter of a hundredth) make no corner the outline keeps,
        // however they turn: the following smooths them within it.
        return Dot(u, v) >= cosMax * Len(u) * Len(v) || (Len(u) < tol && Len(v) < tol);
    };
    auto joint = [&](const Bout& a, int jb) { return lien[size_t(jb)] < 0 && convient(a, jb); };
    // Each end is joined to the nearest end after it in that order that
    // fits (the first of those as near): lines shorter than the reach have
    // several ends within it, and the one the next line starts at is the
    // nearest. Those within reach are found in a grid of cells of that
    // reach (a side of a million lines has them all at one X).
    std::vector<size_t> rang(ordre.size());
    for (size_t i = 0; i < ordre.size(); ++i)
        rang[size_t(ordre[i])] = i;
    Grille grille;
    bool enGrille = true;
    for (size_t i = 0; i < bouts.size() && enGrille; ++i) {
        int64_t cx = 0, cy = 0;
        enGrille = EnCellule(bouts[i].p.x, eps, cx) && EnCellule(bouts[i].p.y, eps, cy);
        grille.cases.push_back({{0, cx, cy}, static_cast<int>(i)});
    }
    grille.trier();
    // Two ends that are each the other's nearest that fits are joined
    // first, whatever their order: where lines are shorter than the reach,
    // a chain's free end has the next line's far end within it, and
    // joining it there would fold the chain back on itself and break it
    // into pieces; the end the next line starts at is the nearest of all.
    {
        std::vector<int> plusProche(bouts.size(), -1);
        for (size_t ia = 0; ia < bouts.size(); ++ia) {
            const Bout& a = bouts[ia];
            double proche = 0;
            auto voir = [&](int jb) {
                if (size_t(jb) == ia)
                    return;
                const double d = Len(bouts[size_t(jb)].p - a.p);
                const int meilleur = plusProche[ia];
                if (meilleur >= 0 && (d > proche || (d == proche && jb > meilleur)))
                    return;
                if (convient(a, jb)) {
                    plusProche[ia] = jb;
                    proche = d;
                }
            };
            if (enGrille) {
                grille.autour(a.p.x, a.p.y, eps, voir);
            } else {
                const size_t r = rang[ia];
                for (size_t j = r + 1; j < ordre.size() && bouts[size_t(ordre[j])].p.x - a.p.x <= eps; ++j)
                    voir(ordre[j]);
                for (size_t j = r; j-- > 0 && a.p.x - bouts[size_t(ordre[j])].p.x <= eps;)
                    voir(ordre[j]);
            }
        }
        for (size_t ia = 0; ia < bouts.size(); ++ia) {
            const int jb = plusProche[ia];
            if (jb >= 0 && plusProche[size_t(jb)] == static_cast<int>(ia) && lien[ia] < 0 && lien[size_t(jb)] < 0) {
                lien[ia] = jb;
                lien[size_t(jb)] = static_cast<int>(ia);
            }
        }
    }
    for (size_t i = 0; i < ordre.size(); ++i) {
        const Bout& a = bouts[size_t(ordre[i])];
        if (lien[size_t(ordre[i])] >= 0)
            continue;
        size_t premier = ordre.size();
        double proche = 0;
        auto candidat = [&](int jb) {
            const size_t r = rang[size_t(jb)];
            if (r <= i || bouts[size_t(jb)].p.x - a.p.x > eps)
                return;
            const double d = Len(bouts[size_t(jb)].p - a.p);
            if (premier < ordre.size() && (d > proche || (d == proche && r > premier)))
                return;
            if (joint(a, jb)) {
                premier = r;
                proche = d;
            }
        };
        if (enGrille) {
            grille.autour(a.p.x, a.p.y, eps, candidat);
        } else {
            for (size_t j = i + 1; j < ordre.size() && bouts[size_t(ordre[j])].p.x - a.p.x <= eps; ++j)
                candidat(ordre[j]);
        }
        if (premier < ordre.size()) {
            lien[size_t(ordre[i])] = ordre[premier];
            lien[size_t(ordre[premier])] = ordre[i];
        }
    }
    std::vector<bool> vu(courtes.size(), false);
    std::vector<int> aRetirer;
    Drawing ajout;
    int chaines = 0;
    auto suivre = [&](int k0, int cote0) {
        // From the end `cote0` of line k0, along the links.
        std::vector<P2> pts;
        std::vector<int> membres;
        int k = k0, entree = cote0;
        pts.push_back(bouts[size_t(2 * k + entree)].p);
        while (k >= 0 && !vu[size_t(k)]) {
            vu[size_t(k)] = true;
            membres.push_back(k);
            const int sortie = 1 - entree;
            pts.push_back(bouts[size_t(2 * k + sortie)].p);
            const int l = lien[size_t(2 * k + sortie)];
            if (l < 0)
                break;
            k = bouts[size_t(l)].k;
            entree = bouts[size_t(l)].cote;
        }
        if (membres.size() < 3)
            return;
        std::vector<double> abs{0};
        for (size_t i = 1; i < pts.size(); ++i)
            abs.push_back(abs.back() + Len(pts[i] - pts[i - 1]));
        const Courbe f = [pts, abs](double t) {
            const size_t i = std::clamp<size_t>(
                static_cast<size_t>(std::upper_bound(abs.begin(), abs.end(), t) - abs.begin()), 1, abs.size() - 1);
            const double d = abs[i] - abs[i - 1];
            const double u = d > 0 ? (t - abs[i - 1]) / d : 0;
            return pts[i - 1] + u * (pts[i] - pts[i - 1]);
        };
        Drawing tmp;
        Suivi s{tol, g.Lines[size_t(courtes[size_t(k0)])].Props, &tmp};
        if (!FollowCurve(f, 0, abs.back(), {}, s))
            return;
        Joindre_Arcs(tmp.Arcs, tol);
        AppendLines(tmp.Lines, ajout.Lines);
        AppendArcs(tmp.Arcs, ajout.Arcs);
        for (const int m : membres)
            aRetirer.push_back(courtes[size_t(m)]);
        ++chaines;
    };
    // Open chains from their free ends, then what is left (closed ones).
    for (size_t k = 0; k < courtes.size(); ++k)
        for (int cote = 0; cote < 2; ++cote)
            if (!vu[k] && lien[2 * k + size_t(cote)] < 0)
                suivre(static_cast<int>(k), cote);
    for (size_t k = 0; k < courtes.size(); ++k)
        if (!vu[k])
            suivre(static_cast<int>(k), 0);
    EffacerIndices(g.Lines, aRetirer);
    AppendLines(ajout.Lines, g.Lines);
    AppendArcs(ajout.Arcs, g.Arcs);
    return chaines;
}

int Boules_Cercles(Drawing& g, double tol)
{
    int n = 0;
    for (DraftArc& a : g.Arcs) {
        if (ArcSweep(a) < 359.9f || std::fabs(a.Center.X) > tol || a.Radius <= tol)
            continue;
        // The outline's flanks end on the circle's widest points: the body
        // stands on that side, the ball is the other half.
        int dessus = 0, dessous = 0;
        for (const DraftLine& l : g.Lines) {
            if (l.Props.Liaison || Horizontale(l, tol))
                continue;
            for (const auto& [p, q] : {std::pair{l.P1, l.P2}, std::pair{l.P2, l.P1}}) {
                const bool surBord = std::fabs(std::fabs(p.X - a.Center.X) - a.Radius) <= tol &&
                                     std::fabs(p.Y - a.Center.Y) <= tol;
                if (!surBord)
                    continue;
                if (q.Y > a.Center.Y + tol)
                    ++dessus;
                else if (q.Y < a.Center.Y - tol)
                    ++dessous;
            }
        }
        if (dessus > 0 && dessous == 0) {
            a.StartAngle = 180;
            a.EndAngle = 360;
        } else if (dessous > 0 && dessus == 0) {
            a.StartAngle = 0;
            a.EndAngle = 180;
        } else {
            continue;
        }
        ++n;
    }
    return n;
}

double Trou_Hors_Axe(const Drawing& g, double tol)
{
    std::vector<Seg> contour;
    for (const Seg& s : Segments(g))
        if (!s.entier && !(!s.arc && std::fabs(s.a.x) <= tol && std::fabs(s.b.x) <= tol))
            contour.push_back(s);
    const Boite b = BoiteDe(contour);
    if (b.vide)
        return 0;
    // The axis is drawn: a centre line, a line on an axis layer, or one
    // on the axis that runs past the outline.
    for (const DraftLine& l : g.Lines)
        if (!l.Props.Liaison && Verticale(l, tol) && std::fabs(l.P1.X) <= tol &&
            (l.Props.Style == 3 || l.Props.Style == 4 || CalqueDAxe(l.Props.Name) ||
             std::min(l.P1.Y, l.P2.Y) < b.y0 - tol || std::max(l.P1.Y, l.P2.Y) > b.y1 + tol))
            return 0;
    // A half outline on the axis: the outline's side on it.
    if (std::fabs(std::min(b.x0, 0.0)) > tol && std::fabs(std::max(b.x1, 0.0)) > tol)
        return 0;
    double trou = 0;
    for (const DraftArc& a : g.Arcs) {
        if (ArcSweep(a) < 359.9f || a.Radius <= tol || std::fabs(a.Center.X) <= a.Radius + tol)
            continue;
        if (a.Center.X - a.Radius < b.x0 - tol || a.Center.X + a.Radius > b.x1 + tol ||
            a.Center.Y - a.Radius < b.y0 - tol || a.Center.Y + a.Radius > b.y1 + tol)
            continue; // not inside the outline's box
        trou = std::max(trou, 2.0 * a.Radius);
    }
    return trou;
}

std::vector<double> Lignes_De_Coupe(const Drawing& g, double tol)
{
    std::vector<double> out;
    const std::vector<Seg> segs = Segments(g);
    const Boite b = BoiteDe(segs);
    if (b.vide)
        return out;
    // The elements filed by the heights they span, in bands as high as the
    // usual element, so that each line across is measured against those
    // about its height (a side of a million lines has as many steps).
    struct {
        double pas = 1;
        Grille grille;
        std::vector<int> longs;
    } hauteurs;
    {
        auto etendue = [](const Seg& s, double& lo, double& hi) {
            lo = s.arc ? s.o.y - s.r : std::min(s.a.y, s.b.y);
            hi = s.arc ? s.o.y + s.r : std::max(s.a.y, s.b.y);
            lo -= 1e-6;
            hi += 1e-6;
        };
        std::vector<double> h;
        for (const Seg& s : segs) {
            double lo, hi;
            etendue(s, lo, hi);
            h.push_back(hi - lo);
        }
        std::nth_element(h.begin(), h.begin() + long(h.size() / 2), h.end());
        hauteurs.pas = std::max(h[h.size() / 2], 1e-3);
        for (size_t k = 0; k < segs.size(); ++k) {
            double lo, hi;
            etendue(segs[k], lo, hi);
            int64_t c0 = 0, c1 = 0;
            if (!EnCellule(lo, hauteurs.pas, c0) || !EnCellule(hi, hauteurs.pas, c1) || c1 - c0 > 16) {
                hauteurs.longs.push_back(static_cast<int>(k));
                continue;
            }
            for (int64_t c = c0; c <= c1; ++c)
                hauteurs.grille.cases.push_back({{0, 0, c}, static_cast<int>(k)});
        }
        hauteurs.grille.trier();
    }
    for (const DraftLine& l : g.Lines) {
        if (l.Props.Liaison || l.Props.Style == 3 || l.Props.Style == 4 || std::fabs(l.P1.Y - l.P2.Y) > 0.005)
            continue;
        const double h = (double(l.P1.Y) + l.P2.Y) / 2;
        if (h <= b.y0 + tol || h >= b.y1 - tol)
            continue;
        // The outline's radius at that height, from the elements that run
        // through it (below and above).
        double r = 0;
        auto rayon = [&](const Seg& s) {
            if (!s.arc) {
                const double ya = std::min(s.a.y, s.b.y), yb = std::max(s.a.y, s.b.y);
                if (yb - ya <= 0.005 || h < ya - 1e-6 || h > yb + 1e-6)
                    return;
                const double k = (h - s.a.y) / (s.b.y - s.a.y);
                r = std::max(r, std::fabs(s.a.x + k * (s.b.x - s.a.x)));
                return;
            }
            const double dy = h - s.o.y;
            if (std::fabs(dy) > s.r)
                return;
            const double dx = std::sqrt(s.r * s.r - dy * dy);
            for (const double x : {s.o.x - dx, s.o.x + dx}) {
                const double ang = Angle(P2{x, h} - s.o);
                if (s.entier || AngleInSpan(static_cast<float>(ang), static_cast<float>(s.s0), static_cast<float>(s.s1)))
                    r = std::max(r, std::fabs(x));
            }
        };
        for (const int k : hauteurs.longs)
            rayon(segs[size_t(k)]);
        int64_t c = 0;
        if (EnCellule(h, hauteurs.pas, c))
            hauteurs.grille.pour(Cellule{0, 0, c}, [&](int k) { rayon(segs[size_t(k)]); });
        if (r <= tol)
            continue;
        const double t = std::max(tol, 0.02 * r);
        const double xa = std::min(l.P1.X, l.P2.X), xb = std::max(l.P1.X, l.P2.X);
        // Across the whole outline, or across its half from the axis.
        const bool travers = (xb >= r - t && (xa <= -r + t || std::fabs(xa) <= t)) ||
                             (xa <= -r + t && std::fabs(xb) <= t);
        if (travers)
            out.push_back(h);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end(), [tol](double a, double c) { return std::fabs(a - c) <= tol; }),
              out.end());
    return out;
}

namespace {

// The first number a dimension's text shows ("%%C10 H7" gives 10).
bool PremierNombre(const QString& texte, double& v)
{
    static const QRegularExpression nombre(QStringLiteral("(\\d+(?:[.,]\\d+)?|[.,]\\d+)"));
    const QRegularExpressionMatch m = nombre.match(texte);
    if (!m.hasMatch())
        return false;
    bool ok = false;
    v = QString(m.captured(1)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok;
}

} // namespace

namespace {

// The number a dimension shows: its text, else its measurement times the
// scale the dimension applies to it (DIMLFAC, when the file tells it), else
// the text of its block; false when it shows none.
bool ValeurDite(const Drawings_t& d, const DraftInsert& ins, double& v)
{
    v = 0;
    bool lu = !ins.TexteCote.isEmpty() && !ins.TexteCote.contains(QLatin1String("<>")) &&
              PremierNombre(ins.TexteCote, v);
    if (!lu && ins.FacteurCote != 0) {
        v = ins.Mesure * std::fabs(ins.FacteurCote);
        lu = true;
    }
    if (!lu) {
        const int b = FindDrawing(d, ins.BlockName);
        if (b > 0)
            for (const DraftText& t : d[static_cast<size_t>(b)].Texts)
                if ((lu = PremierNombre(t.Text, v)))
                    break;
    }
    return lu && v > 0;
}

} // namespace

std::vector<std::pair<double, double>> Cotes_En_Desaccord(const Drawings_t& d, int dessin)
{
    std::vector<std::pair<double, double>> out;
    if (dessin < 0 || dessin >= static_cast<int>(d.size()))
        return out;
    for (const DraftInsert& ins : d[static_cast<size_t>(dessin)].Inserts) {
        double v = 0;
        if (ins.Mesure > 0 && ValeurDite(d, ins, v) && std::fabs(ins.Mesure - v) > 0.01 * v)
            out.push_back({ins.Mesure, v});
    }
    return out;
}

double Echelle_Des_Cotes(const Drawings_t& d, int dessin, double* mesure, double* dit)
{
    if (dessin < 0 || dessin >= static_cast<int>(d.size()))
        return 1;
    double k = 0;
    for (const DraftInsert& ins : d[static_cast<size_t>(dessin)].Inserts) {
        if (!(ins.Mesure > 0))
            continue;
        double v = 0;
        if (!ValeurDite(d, ins, v))
            continue;
        const double r = ins.Mesure / v;
        if (k == 0) {
            k = r;
            if (mesure)
                *mesure = ins.Mesure;
            if (dit)
                *dit = v;
        } else if (std::fabs(r - k) > 0.01 * k) {
            return 1; // the dimensions disagree: no scale told
        }
    }
    return k > 0 && std::fabs(k - 1) > 0.01 ? k : 1;
}

namespace {

// Where a segment crosses the height y (a line's point there, an arc's
// points within its span): their distances from the axis.
void RayonsA(const Seg& s, double y, std::vector<double>& out)
{
    if (!s.arc) {
        const double dy = s.b.y - s.a.y;
        if (std::fabs(dy) < 1e-12 || (y - s.a.y) * (y - s.b.y) > 0)
            return;
        out.push_back(std::fabs(s.a.x + (y - s.a.y) / dy * (s.b.x - s.a.x)));
        return;
    }
    const double h = y - s.o.y;
    if (std::fabs(h) > s.r)
        return;
    const double w = std::sqrt(s.r * s.r - h * h);
    for (const double x : {s.o.x - w, s.o.x + w}) {
        const double q = Angle(P2{x - s.o.x, h});
        if (s.entier || AngleInSpan(static_cast<float>(q), static_cast<float>(s.s0), static_cast<float>(s.s1)))
            out.push_back(std::fabs(x));
    }
}

} // namespace

std::vector<DraftLine> Pointes_Depassees(Drawing& g, double tol, double ecart)
{
    std::vector<DraftLine> gardees;
    const std::vector<Seg> segs = Segments(g);
    const Boite b = BoiteDe(segs);
    if (b.vide || b.y1 - b.y0 <= tol)
        return gardees;
    std::vector<size_t> lignes; // the lines' indexes in g, in the order of segs
    for (size_t i = 0; i < g.Lines.size(); ++i)
        if (!g.Lines[i].Props.Liaison)
            lignes.push_back(i);
    const size_t nl = g.Lines.size();
    std::vector<int> retires;
    // The tip starts on the axis or near it (a point flattened, a central
    // insert whose point stands a little off the axis).
    const double presDeLAxe = std::max(tol, 0.25 * std::max(std::fabs(b.x0), std::fabs(b.x1)));
    for (const bool enBas : {true, false}) {
        const double yBout = enBas ? b.y0 : b.y1;
        for (size_t k = 0; k < lignes.size(); ++k) {
            const size_t i = lignes[k];
            if (i >= nl)
                break;
            // A slanted line from the end, at or near the axis, out into
            // the outline.
            const DraftLine& l = g.Lines[i];
            P2 t = Of(l.P1), f = Of(l.P2);
            if (std::fabs(f.y - yBout) < std::fabs(t.y - yBout))
                std::swap(t, f);
            if (std::fabs(t.y - yBout) > tol || std::fabs(t.x) > presDeLAxe || std::fabs(f.y - t.y) <= tol ||
                std::fabs(f.x) <= std::fabs(t.x) + tol)
                continue;
            // Off the axis, the tip is the line's own, or shared with a
            // flank that runs from it back to the axis (a central insert
            // whose point stands a little off the axis, its other edge cut
            // at the axis): that flank goes with the tip when the tip is
            // kept, the point then flat across the axis. Anything else from
            // there (a side, an arc) makes it a point of another shape.
            std::vector<size_t> flancs;
            if (std::fabs(t.x) > tol) {
                bool autreForme = false;
                for (size_t j = 0; j < segs.size() && !autreForme; ++j) {
                    if (j == k || (!Proche(segs[j].a, t, tol) && !Proche(segs[j].b, t, tol)))
                        continue;
                    const P2 autre = Proche(segs[j].a, t, tol) ? segs[j].b : segs[j].a;
                    autreForme = segs[j].arc || j >= lignes.size() || (std::fabs(autre.x) > tol && autre.x * t.x > 0);
                    if (!autreForme)
                        flancs.push_back(lignes[j]);
                }
                if (autreForme)
                    continue;
            }
            // The heights where what else is drawn may start to reach out
            // farther: its ends, and where it crosses the line.
            const double lo = std::min(t.y, f.y), hi = std::max(t.y, f.y);
            std::vector<double> hauteurs;
            std::vector<P2> pts;
            for (size_t j = 0; j < segs.size(); ++j) {
                if (j == k)
                    continue;
                pts.clear();
                Bornes(segs[j], pts);
                for (const P2& p : pts)
                    if (p.y > lo + tol && p.y < hi - tol)
                        hauteurs.push_back(p.y);
                if (!segs[j].arc) {
                    const P2 u = f - t, v = segs[j].b - segs[j].a;
                    const double d = Cross(u, v);
                    if (std::fabs(d) > 1e-12) {
                        const double a = Cross(segs[j].a - t, v) / d, c = Cross(segs[j].a - t, u) / d;
                        const double y = t.y + a * u.y;
                        if (a > 0 && a < 1 && c >= 0 && c <= 1 && y > lo + tol && y < hi - tol)
                            hauteurs.push_back(y);
                    }
                }
            }
            std::sort(hauteurs.begin(), hauteurs.end(),
                      [&](double a, double c) { return std::fabs(a - t.y) < std::fabs(c - t.y); });
            hauteurs.erase(std::unique(hauteurs.begin(), hauteurs.end()), hauteurs.end());
            // What outreaches a tip does so near it: the first heights from
            // the tip are enough, however many elements the side holds.
            constexpr size_t hauteursMax = 256;
            if (hauteurs.size() > hauteursMax)
                hauteurs.resize(hauteursMax);
            hauteurs.push_back(f.y);
            auto xLigne = [&](double y) { return std::fabs(t.x + (y - t.y) / (f.y - t.y) * (f.x - t.x)); };
            // Between two such heights, whether something else reaches out
            // farther than the line by more than the clean-up keeps.
            auto depassee = [&](double y) {
                std::vector<double> rs;
                for (size_t j = 0; j < segs.size(); ++j)
                    if (j != k)
                        RayonsA(segs[j], y, rs);
                const double x = xLigne(y);
                for (const double r : rs)
                    if (r - x > ecart)
                        return true;
                return false;
            };
            double avant = t.y, coupe = 0;
            bool couper = false;
            for (const double h : hauteurs) {
                if (std::fabs(h - avant) <= 1e-9)
                    continue;
                if (depassee((avant + h) / 2)) {
                    // Outreached from the tip on: no tip of its own.
                    couper = avant != t.y;
                    coupe = avant;
                    break;
                }
                avant = h;
            }
            if (!couper)
                continue;
            const double x = t.x + (coupe - t.y) / (f.y - t.y) * (f.x - t.x);
            DraftLine basse = l, haute = l;
            const DraftPoint m = Point(P2{x, coupe}, l.P1.Props);
            const bool p1Pointe = Of(l.P1).x == t.x && Of(l.P1).y == t.y;
            (p1Pointe ? basse.P2 : basse.P1) = m;
            (p1Pointe ? haute.P1 : haute.P2) = m;
            g.Lines[i] = basse;
            g.Lines.push_back(haute);
            gardees.push_back(basse);
            for (const size_t j : flancs)
                retires.push_back(static_cast<int>(j));
        }
    }
    EffacerIndices(g.Lines, retires);
    return gardees;
}

QString Nom_Unite(int insUnits)
{
    switch (insUnits) {
    case 1: return Ressource::Lire_Texte(21823);
    case 2: return Ressource::Lire_Texte(21824);
    case 4: return Ressource::Lire_Texte(21820);
    case 5: return Ressource::Lire_Texte(21821);
    case 6: return Ressource::Lire_Texte(21822);
    case 8: return Ressource::Lire_Texte(21825);
    case 9: return Ressource::Lire_Texte(21826);
    case 10: return Ressource::Lire_Texte(21827);
    case 13: return Ressource::Lire_Texte(21828);
    case 14: return Ressource::Lire_Texte(21829);
    default: return QStringLiteral("$INSUNITS ") + QString::number(insUnits);
    }
}

} // namespace DetectionDessin

namespace DetectionDessin {

namespace {

// Each point of an outline with the slice of height `h` from `y0` it lies in
// (0 to n): its samples, and along a long line a point in every slice it
// crosses, so that it counts at every height.
template <typename F>
void Points_Par_Tranche(const std::vector<Seg>& segs, double y0, double h, int n, F f)
{
    std::vector<P2> pts;
    for (const Seg& s : segs) {
        pts.clear();
        Echantillons(s, pts);
        if (!s.arc) {
            const int k = std::max(2, static_cast<int>(std::fabs(s.b.y - s.a.y) / h) + 2);
            for (int i = 1; i < k; ++i)
                pts.push_back(s.a + (double(i) / k) * (s.b - s.a));
        }
        for (const P2& p : pts)
            f(p, std::clamp(static_cast<int>((p.y - y0) / h), 0, n));
    }
}

} // namespace

bool Revolution_Asymetrique(const Drawing& g, double tol, double* droite, double* gauche)
{
    // The outline's points, centre lines and connections aside.
    std::vector<bool> centre(g.Lines.size(), false);
    for (size_t i = 0; i < g.Lines.size(); ++i)
        centre[i] = g.Lines[i].Props.Style == 3 || g.Lines[i].Props.Style == 4;
    const std::vector<Seg> segs = Segments(g, &centre);
    const Boite b = BoiteDe(segs);
    if (b.vide || !(b.y1 - b.y0 > tol) || !(b.x1 > tol) || !(b.x0 < -tol))
        return false;
    // How far each side reaches from the axis, height by height.
    constexpr int n = 200;
    const double h = (b.y1 - b.y0) / n;
    std::vector<double> d(n + 1, -1), gch(n + 1, -1);
    Points_Par_Tranche(segs, b.y0, h, n, [&](const P2& p, int i) {
        if (p.x >= 0)
            d[size_t(i)] = std::max(d[size_t(i)], p.x);
        if (p.x <= 0)
            gch[size_t(i)] = std::max(gch[size_t(i)], -p.x);
    });
    // A half outline (nothing drawn on one side but the axis) is no
    // whole one.
    int deuxCotes = 0;
    for (int i = 0; i <= n; ++i)
        deuxCotes += d[size_t(i)] > tol && gch[size_t(i)] > tol ? 1 : 0;
    if (deuxCotes < n / 4)
        return false;
    // The sides reach out differently over a stretch of the length: the
    // body is not one of revolution (a boring bar off its axis).
    const double ecart = std::max(10 * tol, 0.05 * std::max(b.x1, -b.x0));
    int differents = 0;
    double pire = -1;
    for (int i = 0; i <= n; ++i) {
        const double rd = std::max(d[size_t(i)], 0.0), rg = std::max(gch[size_t(i)], 0.0);
        if (std::fabs(rd - rg) <= ecart)
            continue;
        ++differents;
        if (std::fabs(rd - rg) > pire) {
            pire = std::fabs(rd - rg);
            if (droite)
                *droite = rd;
            if (gauche)
                *gauche = rg;
        }
    }
    if (differents > n / 20)
        return true;
    // Or one side alone reaches out farthest, over however short a stretch
    // (a boring bar's insert): the diameter the tool would enter with is
    // drawn on one side only.
    const double dMax = *std::max_element(d.begin(), d.end()), gMax = *std::max_element(gch.begin(), gch.end());
    if (std::fabs(dMax - gMax) > ecart) {
        if (droite)
            *droite = dMax;
        if (gauche)
            *gauche = gMax;
        return true;
    }
    return false;
}

bool Outil_Et_Porte_En_Un(const Drawing& g, double tol, Marche_Porte* marche)
{
    std::vector<bool> centre(g.Lines.size(), false);
    for (size_t i = 0; i < g.Lines.size(); ++i)
        centre[i] = g.Lines[i].Props.Style == 3 || g.Lines[i].Props.Style == 4 || g.Lines[i].Props.Liaison;
    const std::vector<Seg> segs = Segments(g, &centre);
    const Boite b = BoiteDe(segs);
    if (b.vide || !(b.y1 - b.y0 > tol) || !(std::max(b.x1, -b.x0) > tol))
        return false;
    // How far the outline reaches from the axis, height by height, in
    // slices thin enough that a shoulder drawn square lies in one or two.
    constexpr int n = 400;
    const double h = (b.y1 - b.y0) / n;
    std::vector<double> r(n + 1, -1);
    std::vector<P2> tous;
    Points_Par_Tranche(segs, b.y0, h, n, [&](const P2& p, int i) {
        r[size_t(i)] = std::max(r[size_t(i)], std::fabs(p.x));
        tous.push_back(p);
    });
    const auto y = [&](int i) { return b.y0 + i * h; };
    for (int i = 1; i + 3 <= n; ++i) {
        const double r1 = r[size_t(i - 1)];
        if (!(r1 > tol))
            continue;
        // The step: within three slices (about 1 % of the length), to at
        // least 1.75 times the width below it; a chamfer or a cone (a
        // stepped shank's, a step drill's point) rises over many.
        double r2 = -1;
        for (int j = i; j < i + 3; ++j)
            r2 = std::max(r2, r[size_t(j)]);
        if (!(r2 >= 1.75 * r1))
            continue;
        // Below, the part that stands out of the nose by its diameter (not
        // a point's or a ball's first slices); above, a body as long as its
        // nose is wide.
        if (y(i) - b.y0 < 2 * r1)
            continue;
        if (b.y1 - y(i) < 2 * r2)
            return false;
        // Above the step, the widest it reaches (a flange), then the last
        // tenth of the length narrower (a taper or a shank behind it).
        int large = i + 3;
        for (int j = i + 3; j <= n; ++j)
            if (r[size_t(j)] > r[size_t(large)])
                large = j;
        const double rl = r[size_t(large)];
        const int fin = n - n / 10;
        if (!(rl >= 1.25 * r2) || large >= fin)
            return false;
        double somme = 0;
        int comptes = 0;
        for (int j = fin; j <= n; ++j)
            if (r[size_t(j)] >= 0) {
                somme += r[size_t(j)];
                ++comptes;
            }
        if (comptes == 0 || !(somme / comptes <= 0.8 * rl))
            return false;
        if (marche) {
            // The step's own height: the lowest point past the middle of it.
            double ym = y(i + 3);
            for (const P2& p : tous)
                if (p.y >= y(i - 1) && std::fabs(p.x) >= (r1 + r2) / 2)
                    ym = std::min(ym, p.y);
            marche->diametre = 2 * std::max(b.x1, -b.x0);
            marche->longueur = b.y1 - b.y0;
            marche->hauteur = ym - b.y0;
            marche->dessous = 2 * r1;
            // Its width: how far the shoulder at that height reaches.
            double rm = r1;
            for (const P2& p : tous)
                if (std::fabs(p.y - ym) <= tol)
                    rm = std::max(rm, std::fabs(p.x));
            marche->dessus = 2 * rm;
        }
        return true;
    }
    return false;
}

int Retirer_Cotes_Eclatees(Drawing& g, double tol)
{
    // The numbers the texts show, alone or after a diameter or radius sign.
    static const QRegularExpression cote(
        QStringLiteral("^\\s*(?:[\\x{00D8}\\x{00F8}\\x{2300}\\x{2205}R]\\s*)?(\\d+(?:[.,]\\d+)?)\\s*$"));
    struct Nombre {
        P2 p;
        double v, h;
    };
    std::vector<Nombre> nombres;
    for (const DraftText& t : g.Texts) {
        const QRegularExpressionMatch m = cote.match(t.Text);
        bool ok = false;
        const double v = m.hasMatch() ? QString(m.captured(1)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok) : 0;
        if (ok && v > 0)
            nombres.push_back({Of(t.Position), v, std::max(double(t.Height), tol)});
    }
    if (nombres.empty())
        return 0;
    const size_t n = g.Lines.size();
    auto dir = [&](size_t i) { return Of(g.Lines[i].P2) - Of(g.Lines[i].P1); };
    // Distance of p from the segment a-b.
    auto distance = [](P2 p, P2 a, P2 b) {
        const P2 d = b - a;
        const double l2 = Dot(d, d);
        const double t = l2 > 0 ? std::clamp(Dot(p - a, d) / l2, 0.0, 1.0) : 0;
        return Len(p - (a + t * d));
    };
    std::vector<char> marques(n, 0);
    int retirees = 0;
    for (size_t i = 0; i < n; ++i) {
        const DraftLine& l = g.Lines[i];
        if (l.Props.Liaison || marques[i])
            continue;
        const P2 a = Of(l.P1), b = Of(l.P2), d = dir(i);
        const double longueur = Len(d);
        if (!(longueur > 10 * tol))
            continue;
        // The number it shows, written beside it.
        const bool dite = std::any_of(nombres.begin(), nombres.end(), [&](const Nombre& x) {
            return std::fabs(x.v - longueur) <= std::max(0.005 * longueur, tol) && distance(x.p, a, b) <= 3 * x.h + tol;
        });
        if (!dite)
            continue;
        // At each end an extension line across it that runs a little past
        // it (away from what it measures) and on to the outline.
        const P2 u = (1 / longueur) * d;
        auto rappel = [&](P2 p) -> int {
            for (size_t j = 0; j < n; ++j) {
                if (j == i || g.Lines[j].Props.Liaison)
                    continue;
                const P2 e = dir(j);
                const double le = Len(e);
                if (!(le > 0) || std::fabs(Dot(u, e)) > 0.02 * le)
                    continue;
                const P2 e0 = Of(g.Lines[j].P1), e1 = Of(g.Lines[j].P2);
                if (distance(p, e0, e1) > tol)
                    continue;
                const double d0 = Len(p - e0), d1 = Len(p - e1);
                const double depasse = std::min(d0, d1), vers = std::max(d0, d1);
                if (depasse > tol && depasse <= std::max(5.0, 0.15 * longueur) && vers > depasse)
                    return static_cast<int>(j);
            }
            return -1;
        };
        const int ea = rappel(a), eb = rappel(b);
        if (ea < 0 || eb < 0)
            continue;
        marques[i] = marques[size_t(ea)] = marques[size_t(eb)] = 1;
    }
    for (const char m : marques)
        retirees += m ? 1 : 0;
    EffacerMarques(g.Lines, marques);
    return retirees;
}

std::vector<int> Lignes_De_Rupture(const Drawing& g, double tol)
{
    std::vector<int> out;
    const std::vector<Seg> tous = Segments(g);
    const Boite b = BoiteDe(tous);
    if (b.vide)
        return out;
    const double large = b.x1 - b.x0, haut = b.y1 - b.y0;
    const double petit = std::min(large, haut), grand = std::max(large, haut);
    if (!(petit > tol))
        return out;
    // The short lines (a break's teeth are far shorter than the tool) and
    // where their ends meet.
    const size_t n = g.Lines.size();
    std::vector<int> courtes;
    for (size_t i = 0; i < n; ++i) {
        const DraftLine& l = g.Lines[i];
        const double len = LineLength(l);
        if (!l.Props.Liaison && len > tol && len <= 0.1 * grand && l.Props.Style != 3 && l.Props.Style != 4)
            courtes.push_back(static_cast<int>(i));
    }
    if (courtes.size() < 3)
        return out;
    auto bout = [&](int c, int k) { return Of(k == 0 ? g.Lines[size_t(courtes[size_t(c)])].P1 : g.Lines[size_t(courtes[size_t(c)])].P2); };
    const double h = tol * 1.001;
    Grille grille;
    for (size_t c = 0; c < courtes.size(); ++c)
        for (int k = 0; k < 2; ++k) {
            int64_t cx = 0, cy = 0;
            const P2 p = bout(int(c), k);
            if (!EnCellule(p.x, h, cx) || !EnCellule(p.y, h, cy))
                return out;
            grille.cases.push_back({{0, cx, cy}, static_cast<int>(2 * c + size_t(k))});
        }
    grille.trier();
    // Each end's one neighbour among the short lines (-1: none, or more
    // than one).
    std::vector<int> voisin(2 * courtes.size(), -1);
    for (size_t e = 0; e < voisin.size(); ++e) {
        const P2 p = bout(int(e / 2), int(e % 2));
        int combien = 0, seul = -1;
        grille.autour(p.x, p.y, h, [&](int j) {
            if (j / 2 != int(e / 2) && Proche(bout(j / 2, j % 2), p, tol)) {
                ++combien;
                seul = j;
            }
        });
        voisin[e] = combien == 1 ? seul : -1;
    }
    std::vector<bool> vu(courtes.size(), false);
    for (size_t c0 = 0; c0 < courtes.size(); ++c0) {
        if (vu[c0])
            continue;
        // The chain through this line, from one of its ends to the other.
        std::vector<P2> pts;
        std::vector<int> membres;
        int debut = int(c0), entree = 0;
        for (int pas = 0; pas < int(courtes.size()); ++pas) {
            const int v = voisin[size_t(2 * debut + entree)];
            if (v < 0 || v / 2 == int(c0))
                break;
            debut = v / 2;
            entree = 1 - v % 2;
        }
        int c = debut, sortie = entree;
        for (int pas = 0; pas <= int(courtes.size()) && c >= 0 && !vu[size_t(c)]; ++pas) {
            vu[size_t(c)] = true;
            membres.push_back(courtes[size_t(c)]);
            if (pts.empty())
                pts.push_back(bout(c, sortie));
            pts.push_back(bout(c, 1 - sortie));
            const int v = voisin[size_t(2 * c + 1 - sortie)];
            c = v < 0 ? -1 : v / 2;
            sortie = v < 0 ? 0 : v % 2;
        }
        if (membres.size() < 3)
            continue;
        // Turning left and right in turn, sharply, across the outline
        // (along its short side, over most of it): a break line, not a
        // thread's teeth along a side.
        bool alterne = true;
        double signe = 0;
        for (size_t k = 1; k + 1 < pts.size() && alterne; ++k) {
            const P2 u = pts[k] - pts[k - 1], w = pts[k + 1] - pts[k];
            const double x = Cross(u, w) / (Len(u) * Len(w));
            alterne = std::fabs(x) > 0.3 && (signe == 0 || x * signe < 0);
            signe = x;
        }
        const P2 corde = pts.back() - pts.front();
        const bool travers = large <= haut ? std::fabs(corde.x) >= 0.6 * large && std::fabs(corde.y) <= 0.35 * std::fabs(corde.x)
                                           : std::fabs(corde.y) >= 0.6 * haut && std::fabs(corde.x) <= 0.35 * std::fabs(corde.y);
        if (alterne && travers)
            out.insert(out.end(), membres.begin(), membres.end());
    }
    std::sort(out.begin(), out.end());
    return out;
}

int Retirer_Lignes_De_Rupture(Drawing& g, double tol)
{
    return EffacerIndices(g.Lines, Lignes_De_Rupture(g, tol));
}

} // namespace DetectionDessin

// The drawing made ready for the profile detection: blocks, curves, frames,
// repeats and the tool's axis.

#include "profile_editor/detection_dessin.h"

#include <QtMath>
#include <algorithm>
#include <cmath>
#include <functional>

#include "core/ressource.h"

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

void Place(const Drawings_t& d, int bloc, const Affine& m, const DraftLayer& insertLayer, int depth, Drawing& out,
           double tol, QStringList* manquants)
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
        // A block that holds itself, however deep, is placed a few times only.
        if (depth >= 16)
            continue;
        Place(d, b, Compose(m, OfInsert(i, d[static_cast<size_t>(b)])), LayerFor(i.Props, insertLayer), depth + 1,
              out, tol, manquants);
    }
}

// ---- Following curves -----------------------------------------------------

using Courbe = std::function<P2(double)>;

struct Suivi {
    double tol;
    DraftLayer props;
    Drawing* out;
    bool ok = true;
};

void AddLine(Suivi& s, P2 a, P2 b)
{
    if (Len(b - a) <= 1e-9)
        return;
    DraftLine l;
    l.Props = s.props;
    l.P1 = Point(a, s.props);
    l.P2 = Point(b, s.props);
    s.out->Lines.push_back(l);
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
    int k = p;
    while (k < n - 1 && t >= U[static_cast<size_t>(k) + 1])
        ++k;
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

// The segment mirrored about the vertical line x = c (or the horizontal
// line y = c) is in the list.
bool MiroirPresent(const Seg& s, const std::vector<Seg>& all, bool vertical, double c, double tol)
{
    auto m = [&](P2 p) { return vertical ? P2{2 * c - p.x, p.y} : P2{p.x, 2 * c - p.y}; };
    for (const Seg& t : all) {
        if (t.arc != s.arc)
            continue;
        if (s.arc) {
            if (std::fabs(t.r - s.r) > tol || !Proche(t.o, m(s.o), tol))
                continue;
            if (s.entier && t.entier)
                return true;
        }
        if ((Proche(t.a, m(s.a), tol) && Proche(t.b, m(s.b), tol)) ||
            (Proche(t.a, m(s.b), tol) && Proche(t.b, m(s.a), tol)))
            return true;
    }
    return false;
}

bool Symetrique(const std::vector<Seg>& segs, bool vertical, double c, double tol)
{
    if (segs.size() < 2)
        return false;
    // An outline that stays on one side of the line is no whole outline.
    bool gauche = false, droite = false;
    for (const Seg& s : segs) {
        const double u = vertical ? (s.a.x + s.b.x) / 2 : (s.a.y + s.b.y) / 2;
        gauche = gauche || u < c - tol;
        droite = droite || u > c + tol;
        if (!MiroirPresent(s, segs, vertical, c, tol))
            return false;
    }
    return gauche && droite;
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

int Eclater_Inserts(Drawings_t& d, int dessin, QStringList* manquants)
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
        Place(d, b, OfInsert(ins, d[static_cast<size_t>(b)]), ins.Props, 0, placed, editor().DTol, manquants);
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
                VersCourbe versCourbe, double tol, QStringList& refus)
{
    int n = 0;
    for (int i = static_cast<int>(elements.size()) - 1; i >= 0; --i) {
        const Element e = elements[static_cast<size_t>(i)];
        Courbe f;
        double t0 = 0, t1 = 0;
        std::vector<double> cuts;
        QString why;
        Drawing tmp;
        Suivi suivi{tol, e.Props, &tmp};
        if (!versCourbe(e, f, t0, t1, cuts, why) || !FollowCurve(f, t0, t1, cuts, suivi)) {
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

QStringList Suivre_Courbes(Drawing& g, double tol, int* suivies)
{
    QStringList refus;
    if (!(tol > 0))
        tol = 0.01;
    int n = suivreGenre(g, g.Splines, QStringLiteral("Spline"), TexteNoeuds, SplineCourbe, tol, refus);
    n += suivreGenre(g, g.Ellipses, QStringLiteral("Ellipse"), TexteSansPoints, EllipseCourbe, tol, refus);
    if (suivies)
        *suivies = n;
    return refus;
}

int Retirer_Doublons(Drawing& g, double tol)
{
    int n = 0;
    // Lines: the same ends, or lying within a longer line.
    auto dedans = [tol](const DraftLine& courte, const DraftLine& longue) {
        const P2 a = Of(longue.P1), b = Of(longue.P2);
        const P2 ab = b - a;
        const double l = Len(ab);
        if (l <= tol)
            return false;
        for (const DraftPoint& q : {courte.P1, courte.P2}) {
            const P2 p = Of(q);
            if (std::fabs(Cross(ab, p - a)) / l > tol)
                return false;
            const double t = Dot(p - a, ab) / (l * l);
            if (t < -tol / l || t > 1 + tol / l)
                return false;
        }
        return true;
    };
    for (int i = static_cast<int>(g.Lines.size()) - 1; i >= 0; --i) {
        const DraftLine& li = g.Lines[static_cast<size_t>(i)];
        if (li.Props.Liaison)
            continue;
        for (int j = 0; j < static_cast<int>(g.Lines.size()); ++j) {
            if (j == i || g.Lines[static_cast<size_t>(j)].Props.Liaison)
                continue;
            const DraftLine& lj = g.Lines[static_cast<size_t>(j)];
            // Of two equal lines the later one goes.
            const bool egales = dedans(li, lj) && dedans(lj, li);
            if ((egales && j < i) || (!egales && dedans(li, lj))) {
                DeleteElement(g, QStringLiteral("Line"), i);
                ++n;
                break;
            }
        }
    }
    for (int i = static_cast<int>(g.Arcs.size()) - 1; i >= 0; --i) {
        const DraftArc& a = g.Arcs[static_cast<size_t>(i)];
        for (int j = 0; j < i; ++j) {
            const DraftArc& b = g.Arcs[static_cast<size_t>(j)];
            if (std::fabs(a.Radius - b.Radius) > tol || Distance(a.Center, b.Center) > tol)
                continue;
            const bool entiers = ArcSweep(a) >= 359.9f && ArcSweep(b) >= 359.9f;
            if (entiers || (Distance(ArcPoint(a, a.StartAngle), ArcPoint(b, b.StartAngle)) <= tol &&
                            Distance(ArcPoint(a, a.EndAngle), ArcPoint(b, b.EndAngle)) <= tol)) {
                DeleteElement(g, QStringLiteral("Arc"), i);
                ++n;
                break;
            }
        }
    }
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
        // Everything else well inside it: a frame, not a tool's outline.
        const std::vector<Seg> reste = Segments(g, &cadre);
        if (reste.size() < 3)
            break;
        const Boite r = BoiteDe(reste);
        const double marge = std::max(tol, 0.02 * std::max(w, h));
        if (r.x0 - b.x0 < marge || b.x1 - r.x1 < marge || r.y0 - b.y0 < marge || b.y1 - r.y1 < marge)
            break;
        for (int i = static_cast<int>(cadre.size()) - 1; i >= 0; --i)
            if (cadre[static_cast<size_t>(i)]) {
                DeleteElement(g, QStringLiteral("Line"), i);
                ++total;
            }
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
        if (l.Props.Liaison || !(l.Props.Style == 3 || l.Props.Style == 4 || CalqueDAxe(l.Props.Name)))
            continue;
        const bool v = Verticale(l, t), h = Horizontale(l, t);
        if (!v && !h)
            continue;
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
    const bool symV = Symetrique(segs, true, cx, t);
    const bool symH = Symetrique(segs, false, cy, t);
    if (symV || symH) {
        axe.Trouve = true;
        axe.Vertical = symV;
        axe.Position = symV ? cx : cy;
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
    for (size_t i = 0; i < bouts.size(); ++i) {
        bool lie = false;
        for (size_t j = 0; j < bouts.size() && !lie; ++j)
            lie = j != i && (j / 2 != i / 2) && Proche(bouts[i], bouts[j], t);
        if (!lie)
            libres.push_back(bouts[i]);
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
        // Closed by a line drawn along the axis: a side drawn whole by one line.
        for (const Cote& c : cotes) {
            const double lo = c.vertical ? o.y0 : o.x0, hi = c.vertical ? o.y1 : o.x1;
            for (const Seg& s : segs) {
                if (s.arc)
                    continue;
                const bool le = c.vertical ? std::fabs(s.a.x - c.pos) <= t && std::fabs(s.b.x - c.pos) <= t
                                           : std::fabs(s.a.y - c.pos) <= t && std::fabs(s.b.y - c.pos) <= t;
                const double u = c.vertical ? std::min(s.a.y, s.b.y) : std::min(s.a.x, s.b.x);
                const double v = c.vertical ? std::max(s.a.y, s.b.y) : std::max(s.a.x, s.b.x);
                if (le && u <= lo + t && v >= hi - t) {
                    trouves.push_back(c);
                    break;
                }
            }
        }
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
    std::vector<P2> pts;
    for (const Seg& s : Segments(g))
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

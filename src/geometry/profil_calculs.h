#pragma once
// Plane geometry used inside the profile builders only: angles in degrees,
// vector sums, the line/circle intersection and the nearest points of a
// segment or a line. Impossible inputs (a line of zero length) raise the
// division error instead of giving NaN coordinates.
// These follow the program's shared vector and arc routines; they are kept
// here so that the builders' arithmetic (and its failures) stays in one place.

#include "core/point3d.h"
#include "core/vb.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "model/records.h"

namespace profils_detail {

inline constexpr double DegToRad = std::numbers::pi / 180.0;

inline double TanD(double degrees) { return std::tan(degrees * DegToRad); }
inline double SinD(double degrees) { return std::sin(degrees * DegToRad); }
inline double CosD(double degrees) { return std::cos(degrees * DegToRad); }

inline Point3D P2(double x, double y) { return Point3D{x, y, 0.0}; }
inline Point3D Sub(const Point3D& a, const Point3D& b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
inline Point3D AddK(const Point3D& a, const Point3D& d, double k) { return {a.X + k * d.X, a.Y + k * d.Y, a.Z + k * d.Z}; }
inline double Dot(const Point3D& a, const Point3D& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
inline Point3D Unit(const Point3D& a)
{
    const double n = std::sqrt(Dot(a, a));
    if (n == 0.0)
        return {0.0, 0.0, 0.0};
    return {a.X / n, a.Y / n, a.Z / n};
}

[[noreturn]] inline void DivisionByZero()
{
    throw vb::RuntimeError(vb::DivisionByZero, QStringLiteral("Division by zero"));
}

// Checked division (the builders' arithmetic never yields inf or NaN).
inline double Div(double a, double b)
{
    if (b == 0.0)
        DivisionByZero();
    return a / b;
}

// Line (origin, direction) against the circle (centre, radius) in the XY plane:
// 0, 1 (tangent, within the routine's band of 0.01) or 2 points, the second the
// farther along the direction.
inline int IntersectionDroiteCercle(const Point3D& origin, const Point3D& dir, const Point3D& centre,
                                    float radius, Point3D out[2])
{
    const double bx = origin.X - centre.X, by = origin.Y - centre.Y;
    const double e = 2.0 * (bx * dir.X + by * dir.Y);
    const double f = dir.X * dir.X + dir.Y * dir.Y;
    if (f == 0.0)
        DivisionByZero();
    const double r = radius;
    const double g = e * e - 4.0 * f * (bx * bx + by * by - r * r);
    auto at = [&](double t) { return Point3D{centre.X + bx + t * dir.X, centre.Y + by + t * dir.Y, 0.0}; };
    if (g > 0.01) {
        const double sg = std::sqrt(g);
        out[0] = at(-(e + sg) / (2.0 * f));
        out[1] = at(-(e - sg) / (2.0 * f));
        return 2;
    }
    if (g < -0.01)
        return 0;
    out[0] = at(-e / (2.0 * f));
    return 1;
}

// The far intersection (the second of two, or the tangent point); false when
// the line misses the circle.
inline bool IntersectionLointaine(const Point3D& origin, const Point3D& dir, const Point3D& centre,
                                  float radius, Point3D& result)
{
    Point3D pts[2];
    const int n = IntersectionDroiteCercle(origin, dir, centre, radius, pts);
    if (n == 0)
        return false;
    result = pts[n - 1];
    return true;
}

// Foot of the perpendicular from p to the line (origin, direction).
inline Point3D ProjectionPointDroite(const Point3D& p, const Point3D& o, const Point3D& d)
{
    const double t = Div(Dot(d, Sub(p, o)), Dot(d, d));
    return AddK(o, d, t);
}

// Point of the segment (start, vector to its end) nearest to p.
inline Point3D PointProcheSegment(const Point3D& p, const Point3D& o, const Point3D& d)
{
    const double c1 = Dot(d, Sub(p, o));
    if (c1 <= 0.0)
        return o;
    const double c2 = Dot(d, d);
    if (c1 >= c2)
        return AddK(o, d, 1.0);
    return AddK(o, d, c1 / c2);
}

// The outline being written, point after point.
struct Trace {
    std::vector<ProfilPoint> pts;

    void add(double x, double y, const char* kind)
    {
        ProfilPoint p;
        p.X = static_cast<float>(x);
        p.Y = static_cast<float>(y);
        p.Kind = QString::fromLatin1(kind);
        pts.push_back(p);
    }
    void add(const Point3D& p, const char* kind) { add(p.X, p.Y, kind); }
    float lastY() const { return pts.empty() ? 0.0f : pts.back().Y; }
    int size() const { return static_cast<int>(pts.size()); }

    // Straight shank: (Ds/2, L) NC, (Ds/2, Lt) NC, (0, Lt) NC.
    void straightShank(const Cutter& c)
    {
        add(c.ShankDiam / 2.0, c.CutEdgeLen, "NC");
        add(c.ShankDiam / 2.0, c.TotalLen, "NC");
        add(0.0, c.TotalLen, "NC");
    }

    // The body profile's points 2 .. NbProfil, raised by `raise`, cutting
    // points turned non-cutting (other kinds, marks and arc directions kept).
    void body(const Cutter& c, float raise)
    {
        for (int i = 2; i <= c.NbProfil; ++i) {
            ProfilPoint p = c.Profil[i];
            p.Y = p.Y + raise;
            if (p.Kind == QLatin1String("C"))
                p.Kind = QStringLiteral("NC");
            pts.push_back(p);
        }
    }
};

// Replaces the cutter's cutting profile by the trace. A trace holding a
// coordinate that is not a finite number (an impossible construction) raises
// the overflow error and leaves the cutter as it was.
inline void Store(Cutter& c, const Trace& t)
{
    for (const ProfilPoint& p : t.pts)
        if (!std::isfinite(p.X) || !std::isfinite(p.Y))
            throw vb::RuntimeError(vb::Overflow, QStringLiteral("Overflow"));
    c.ProfilFF.clear();
    for (const ProfilPoint& p : t.pts)
        c.ProfilFF.append(p);
    c.NbProfilFF = t.size();
}

} // namespace profils_detail

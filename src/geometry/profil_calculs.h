#pragma once
// Plane geometry used inside the profile builders: angles in degrees and the
// shared vector and arc routines, behind guards that turn a line of zero
// length (an impossible construction) into the division error instead of a
// made-up point, so that the builder stops before it writes anything.

#include "core/fonction_cercle.h"
#include "core/fonction_geometrie.h"
#include "core/point3d.h"
#include "core/vb.h"

#include <QList>
#include <cmath>
#include <vector>

#include "model/records.h"

namespace profils_detail {

using Fonction::DegToRad;

inline double TanD(double degrees) { return std::tan(degrees * DegToRad); }
inline double SinD(double degrees) { return std::sin(degrees * DegToRad); }
inline double CosD(double degrees) { return std::cos(degrees * DegToRad); }

inline Point3D P2(double x, double y) { return Point3D{x, y, 0.0}; }
inline Point3D Sub(const Point3D& a, const Point3D& b) { return Fonction::Difference_Vecteurs(a, b); }
inline Point3D AddK(const Point3D& a, const Point3D& d, double k) { return Fonction::Ajoute_Vecteur_Pondere(a, d, k); }
inline Point3D Unit(const Point3D& a) { return Fonction::Normalise_Vecteur(a); }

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

inline void LigneNonNulle(const Point3D& dir)
{
    if (dir.X * dir.X + dir.Y * dir.Y == 0.0)
        DivisionByZero();
}

// The far intersection of the line (origin, direction) with the circle
// (centre, radius) in the XY plane: the second of two points (the farther
// along the direction), or the tangent point; false when the line misses it.
inline bool IntersectionLointaine(const Point3D& origin, const Point3D& dir, const Point3D& centre,
                                  float radius, Point3D& result)
{
    LigneNonNulle(dir);
    QList<Point3D> pts;
    const int n = Fonction_Cercle::Intersection_Droite_Cercle(origin, dir, centre, radius, pts);
    if (n == 0)
        return false;
    result = pts[n];
    return true;
}

// Foot of the perpendicular from p to the line (origin, direction).
inline Point3D ProjectionPointDroite(const Point3D& p, const Point3D& o, const Point3D& d)
{
    LigneNonNulle(d);
    return Fonction::Projection_Point_Droite(p, o, d);
}

// Point of the segment (start, vector to its end) nearest to p.
inline Point3D PointProcheSegment(const Point3D& p, const Point3D& o, const Point3D& d)
{
    return Fonction_Cercle::Point_Proche_Segment(p, o, d);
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

    // After the cutting part: the body profile raised to the cutting length
    // when the cutter has one, a straight shank otherwise.
    void bodyOrStraightShank(const Cutter& c)
    {
        if (c.NbProfil > 0)
            body(c, c.CutEdgeLen);
        else
            straightShank(c);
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

// Cutting profiles of the shaped cutters: cones with corner radii, step
// drills, side cutters, the APT 7- and 10-parameter cutters, high-speed
// cutters, counterbores, dovetail and barrel cutters. Their points come from
// tangency constructions; every construction that cannot be made for the
// given dimensions raises an error before the profile is touched.

#include "geometry/aa_module_conversion_profils.h"

#include "geometry/ecriture_iges_distance.h"
#include "geometry/profil_calculs.h"

#include <algorithm>

namespace AA_Module_Conversion {

using namespace profils_detail;

namespace {

double FacteurPointe(const Cutter& c) { return TanD(90.0 - c.PointAng / 2.0); }

// The point of the circle (centre, radius) in the XY plane nearest to p.
Point3D PointCercleProche(const Point3D& p, const Point3D& centre, double radius)
{
    Point3D q{};
    ECRITURE_IGES::Distance_Point_Cercle(p, Point3D{0, 0, 1}, centre, radius, q, ECRITURE_IGES::ToleranceAxe);
    return q;
}

// Far intersection of a line with a circle, or the foot of the perpendicular
// from the centre when the line misses it.
Point3D LointaineOuPied(const Point3D& o, const Point3D& d, const Point3D& centre, float radius)
{
    Point3D p{};
    if (IntersectionLointaine(o, d, centre, radius, p))
        return p;
    return ProjectionPointDroite(centre, o, d);
}

// Far intersection, or the point of the segment (o, o + d) nearest to the centre.
Point3D LointaineOuSegment(const Point3D& o, const Point3D& d, const Point3D& centre, float radius)
{
    Point3D p{};
    if (IntersectionLointaine(o, d, centre, radius, p))
        return p;
    return PointProcheSegment(centre, o, d);
}

// Height comparisons against the cutting length are made on the values that
// the profile will hold (single precision).
bool EnDessous(double y, float L) { return L - static_cast<float>(y) > 0.0f; }

} // namespace

int Profil_ConeCutter(Cutter& c, int withShank)
{
    const double D = c.Diameter, dp = c.PointDiam, R = c.CornerRad, r2 = c.APT_R2;
    const double f = 90.0 - c.PointAng / 2.0; // flank angle above the tip plane
    const double u = D / 2.0;
    const double tf = TanD(f);
    double r = 0, t = 0, o = 0, v = 0;
    if (dp != 0) {
        v = (D - dp) / 2.0 * tf;
        if (R != 0) {
            r = R - R * CosD(f);
            t = dp / 2.0 + Div(r, tf);
            o = t - R * SinD(f);
        }
    } else {
        r = R - R * CosD(f);
        t = R * SinD(f);
        o = 0;
        v = (u - t) * tf + r;
    }
    double A2 = 0, E = 0, Dv = 0, B2 = 0;
    if (r2 != 0) {
        A2 = u - r2;
        E = A2 + r2 * SinD(f);
        Dv = v - (u - E) * tf;
        B2 = Dv + r2 * CosD(f);
    }

    Trace tr;
    tr.add(0, 0, "C");
    if (R != 0) {
        if (dp > 0)
            tr.add(o, 0, "C");
        tr.add(o, R, "M");
        tr.add(t, r, "C");
    } else if (dp != 0) {
        tr.add(dp / 2.0, 0, "C");
    } else {
        // A sharp cone: one point on the tip plane before the flank.
        tr.add(std::min(RayonPointeConeVif, u), 0, "C");
    }
    if (r2 == 0) {
        tr.add(u, v, "C");
    } else {
        tr.add(E, Dv, "C");
        if (r2 > 0) {
            tr.add(A2, B2, "M");
            tr.add(u, B2, "C");
        }
    }
    tr.add(u, c.CutEdgeLen, "C");
    if (!withShank)
        tr.add(0, c.CutEdgeLen, "NC");
    else
        tr.bodyOrStraightShank(c);
    Store(c, tr);
    return 1;
}

int Profil_StepCutter(Cutter& c, int withShank)
{
    Trace t;
    t.add(0, 0, "C");
    double cr = 0;
    if (c.PointDiam != 0) {
        t.add(c.PointDiam / 2.0, 0, "C");
        cr = c.PointDiam / 2.0;
    }
    double s = 0;
    for (int i = 1; i <= c.StepNR; ++i) {
        const ::StepDescr& st = c.StepDescr[i];
        const double r = st.StepDiam / 2.0;
        if (st.StepAng == 0)
            t.add(r, t.lastY(), "C"); // a flat shoulder
        else
            t.add(r, s + (r - cr) * TanD(90.0 - st.StepAng / 2.0), "C");
        s = s + st.StepLen;
        t.add(r, s, "C");
        cr = r;
    }
    const float H = t.lastY();
    if (!withShank) {
        t.add(0, H, "NC");
    } else if (c.NbProfil > 0) {
        t.body(c, H);
    } else {
        if (c.ShankDiam / 2.0 != c.Diameter / 2.0)
            t.add(c.ShankDiam / 2.0, H, "C");
        t.add(c.ShankDiam / 2.0, c.TotalLen, "NC");
        t.add(0, c.TotalLen, "NC");
    }
    Store(c, t);
    return 1;
}

int Profil_SideCutter(Cutter& c, int withShank)
{
    Trace t;
    const double r = c.Diameter / 2.0, R = c.CornerRad, ur = c.UpperRad, L = c.CutEdgeLen;
    if (c.DrillDiam == 0) {
        t.add(0, 0, "C");
    } else {
        // A pilot below the cutter; it cuts only when the pilot flag says so.
        const char* k = c.Pilote != 0 ? "C" : "NC";
        t.add(0, -c.DrillLen, k);
        t.add(c.DrillDiam / 2.0, -c.DrillLen, k);
        t.add(c.DrillDiam / 2.0, 0, k);
    }
    if (R == 0) {
        t.add(r, 0, "C");
    } else {
        t.add(r - R, 0, "C");
        t.add(r - R, R, "M");
        t.add(r, R, "C");
    }
    if (ur == 0) {
        t.add(r, L, "C");
    } else {
        t.add(r, L - ur, "C");
        t.add(r - ur, L - ur, "M");
        t.add(r - ur, L, "C");
    }
    t.add(c.ShankDiam / 2.0, L, "C");
    if (withShank) {
        t.add(c.ShankDiam / 2.0, c.TotalLen, "NC");
        t.add(0, c.TotalLen, "NC");
    } else {
        t.add(0, L, "C");
    }
    Store(c, t);
    return 1;
}

namespace {

// The shape shared by the APT cutters: the bottom cone reaches (x0, h1), the
// side flank runs from there to (xs, L).
struct FormeAPT {
    double x0, h1, xs, L;
    Point3D sideOrigin, sideDir;
};

FormeAPT FormeAPTDe(const Cutter& c)
{
    FormeAPT f{};
    f.L = c.CutEdgeLen;
    f.x0 = c.Diameter / 2.0;
    f.h1 = c.PointAng != 0 ? f.x0 * FacteurPointe(c) : 0.0;
    const bool sansFlanc = c.APT_B == -180.0f;
    f.xs = sansFlanc ? f.x0 : f.x0 + (f.L - f.h1) * TanD(c.APT_B / 2.0);
    if (sansFlanc) {
        f.sideOrigin = P2(0, f.L);
        f.sideDir = P2(f.x0, 0);
    } else {
        f.sideOrigin = P2(f.x0, f.h1);
        f.sideDir = P2(f.xs - f.x0, f.L - f.h1);
    }
    return f;
}

void FinAPT(Trace& t, const Cutter& c, int withShank)
{
    if (withShank) {
        t.add(c.ShankDiam / 2.0, c.TotalLen, "NC");
        t.add(0, c.TotalLen, "NC");
    } else {
        t.add(0, c.CutEdgeLen, "C");
    }
}

} // namespace

int Profil_APT7(Cutter& c, int withShank)
{
    const FormeAPT f = FormeAPTDe(c);
    const double R = c.CornerRad;
    Point3D T1 = P2(f.x0, f.h1), T2 = T1;
    if (R != 0) {
        const Point3D C1 = P2(c.APT_E, c.APT_F);
        T1 = LointaineOuSegment(P2(0, 0), P2(f.x0, f.h1), C1, c.CornerRad);
        T2 = LointaineOuSegment(f.sideOrigin, f.sideDir, C1, c.CornerRad);
    }
    Trace t;
    t.add(0, 0, "C");
    t.add(T1, "C");
    if (R != 0) {
        t.add(c.APT_E, c.APT_F, "M");
        t.add(T2, "C");
    }
    if (EnDessous(T2.Y, c.CutEdgeLen))
        t.add(f.xs, f.L, "C");
    t.add(c.ShankDiam / 2.0, f.L, "NC");
    FinAPT(t, c, withShank);
    Store(c, t);
    return 1;
}

int Profil_APT10(Cutter& c, int withShank)
{
    const FormeAPT f = FormeAPTDe(c);
    const double R = c.CornerRad, r2 = c.APT_R2;
    const double m = 90.0 - c.PointAng / 2.0;
    const Point3D C1 = P2(c.APT_E, c.APT_F);
    const Point3D C2 = P2(c.APT_E2, c.APT_F2);
    Point3D T1 = P2(f.x0, f.h1), T2 = T1, T3 = T1, J{};
    double xb = 0;
    if (R != 0) {
        const Point3D bottomDir = P2(f.x0, f.h1);
        const Point3D P = ProjectionPointDroite(C1, P2(0, 0), bottomDir);
        if (P.Y <= C1.Y) {
            T1 = AddK(C1, Unit(Sub(P, C1)), R);
        } else {
            // The centre lies below the bottom flank line: take the point of
            // the circle on the flank's outer normal, the side that faces the
            // flank when the centre is above it.
            const Point3D n = Unit(P2(bottomDir.Y, -bottomDir.X));
            T1 = AddK(C1, n, R);
        }
        if (T1.Y < 0)
            T1 = LointaineOuPied(P2(0, 0), P2(f.x0, 0), C1, c.CornerRad);
        xb = m == 0 ? 0.0 : T1.X - Div(T1.Y, TanD(m));
        if (r2 == 0) {
            const Point3D o = P2(f.x0, (f.x0 - xb) * TanD(m));
            const Point3D d = P2(f.L * SinD(c.APT_B / 2.0), f.L * CosD(c.APT_B / 2.0));
            T2 = LointaineOuPied(o, d, C1, c.CornerRad);
            T3 = T2;
        }
    }
    if (r2 != 0) {
        // Where the two arcs meet: the point of the larger circle nearest to
        // the other circle's centre.
        if (R > r2)
            J = PointCercleProche(C2, C1, R);
        else
            J = PointCercleProche(C1, C2, r2);
        T3 = LointaineOuPied(f.sideOrigin, f.sideDir, C2, c.APT_R2);
    }
    Trace t;
    t.add(0, 0, "C");
    t.add(xb, 0, "C");
    t.add(T1, "C");
    if (R != 0) {
        t.add(C1, "M");
        t.add(r2 == 0 ? T2 : J, "C");
    }
    t.add(r2 != 0 ? J : T3, "C");
    if (r2 != 0) {
        t.add(C2, "M");
        t.add(T3, "C");
    }
    if (EnDessous(T3.Y, c.CutEdgeLen))
        t.add(f.xs, f.L, "C");
    t.add(c.Diameter / 2.0, f.L, "C");
    t.add(c.ShankDiam / 2.0, f.L, "NC");
    FinAPT(t, c, withShank);
    Store(c, t);
    return 1;
}

int Profil_HighSpeedCutter(Cutter& c, int withShank)
{
    const double R = c.CornerRad, r2 = c.APT_R2;
    const double rt = c.PointDiam / 2.0;
    const double e = c.Diameter / 2.0 - rt;
    // The large bottom arc must reach the side arc: otherwise there is no
    // such cutter (square root of a negative number, division by zero).
    if (R * R < e * e || (R - r2) * (R - r2) <= (e - r2) * (e - r2))
        throw vb::RuntimeError(vb::InvalidCall, QStringLiteral("Invalid procedure call or argument"));
    const double s = std::sqrt((R - r2) * (R - r2) - (e - r2) * (e - r2));
    const double w = std::atan((e - r2) / s);
    const double v = R - s; // height of the side arc's centre
    const double h = c.Diameter / 2.0;

    Trace t;
    t.add(0, 0, "C");
    t.add(rt, 0, "C");
    t.add(rt, R, "M");
    t.add(h - r2 + r2 * std::sin(w), v - r2 * std::cos(w), "C");
    t.add(h - r2, v, "M");
    t.add(h, v, "C");
    t.add(h, c.CutEdgeLen, "C");
    if (!withShank) {
        t.add(0, c.CutEdgeLen, "C");
    } else if (c.NbProfil > 0) {
        t.body(c, c.CutEdgeLen);
    } else {
        t.add(c.ShankDiam / 2.0, c.TotalLen, "NC");
        t.add(0, c.TotalLen, "NC");
    }
    Store(c, t);
    c.RadEquiv = static_cast<float>(v);
    return 1;
}

int Profil_CounterboreCutter(Cutter& c, int withShank)
{
    Trace t;
    const double r = c.Diameter / 2.0, R = c.CornerRad, dd = c.DrillDiam, Ld = c.DrillLen;
    if (dd == 0) {
        t.add(0, 0, "C");
    } else {
        const char* k = c.Pilote != 0 ? "C" : "NC";
        t.add(0, -(Ld + R), k);
        t.add(dd / 2.0, -(Ld + R), k);
        if (R == 0) {
            t.add(dd / 2.0, 0, "C");
        } else {
            // Fillet from the pilot to the face (the one clockwise arc).
            t.add(dd / 2.0, -R, k);
            t.add(dd / 2.0 + R, -R, "M");
            t.add(dd / 2.0 + R, 0, "C");
        }
    }
    if (c.PointAng != 0) {
        t.add(c.PointDiam / 2.0, 0, "C");
        t.add(r, (r - c.PointDiam / 2.0) * FacteurPointe(c), "C");
    } else {
        t.add(r, 0, "C");
    }
    t.add(r, c.CutEdgeLen, "C");
    if (c.Diameter != c.ShankDiam)
        t.add(c.ShankDiam / 2.0, c.CutEdgeLen, "NC");
    if (withShank) {
        t.add(c.ShankDiam / 2.0, c.TotalLen, "NC");
        t.add(0, c.TotalLen, "NC");
    } else {
        t.add(0, c.CutEdgeLen, "C");
    }
    Store(c, t);
    return 1;
}

int Profil_DovetailCutter(Cutter& c, int withShank)
{
    Trace t;
    const double r = c.Diameter / 2.0, R = c.CornerRad, L = c.CutEdgeLen, Ca = c.ChamferAng;
    if (R != 0) {
        const double k = R * TanD(Ca);
        const double x2 = r - (k + std::sqrt(k * k + R * R));
        t.add(0, 0, "C");
        t.add(x2, 0, "C");
        t.add(x2, R, "M");
        t.add(x2 + R * CosD(Ca), R + R * SinD(Ca), "C");
    } else {
        t.add(0, 0, "C");
        t.add(r, 0, "C");
    }
    t.add(r - L * TanD(Ca), L, "C");
    t.add(c.ShankDiam / 2.0, L, "C");
    if (withShank) {
        t.add(c.ShankDiam / 2.0, c.TotalLen, "NC");
        t.add(0, c.TotalLen, "NC");
    } else {
        t.add(0, L, "C");
    }
    Store(c, t);
    return 1;
}

int Profil_BarrelCutter(Cutter& c, int withShank)
{
    const double x0 = c.Diameter / 2.0, r2 = c.APT_R2, R = c.CornerRad, L = c.CutEdgeLen;
    const Point3D Cb = P2(x0 - r2, c.APT_F2);
    Point3D Tlow = P2(0, 0), Thigh = P2(x0, 0), C1{}, J{};
    if (r2 != 0) {
        Tlow = LointaineOuPied(P2(0, 0), P2(x0, 0), Cb, c.APT_R2);
        if (c.SubType != 0)
            Thigh = LointaineOuPied(P2(x0, 0), P2(0, L), Cb, c.APT_R2);
        else
            Thigh = LointaineOuPied(P2(0, L), P2(x0, 0), Cb, c.APT_R2);
    }
    if (R != 0) {
        C1 = LointaineOuPied(P2(0, R), P2(x0, 0), Cb, static_cast<float>(r2 - R));
        J = PointCercleProche(C1, Cb, r2);
    }
    Trace t;
    t.add(0, 0, "C");
    if (R == 0) {
        t.add(Tlow, "C");
    } else {
        t.add(C1.X, 0, "C");
        t.add(C1, "M");
        t.add(J, "C");
    }
    if (r2 != 0) {
        t.add(Cb, "M");
        t.add(Thigh, "C");
    }
    if (EnDessous(Thigh.Y, c.CutEdgeLen))
        t.add(x0, L, "C");
    if (withShank)
        t.straightShank(c);
    else
        t.add(0, L, "C");
    Store(c, t);
    return 1;
}

} // namespace AA_Module_Conversion

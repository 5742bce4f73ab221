// Cutters drawn from their type and dimensions (no cutting profile): the
// cutting end of each type, built from bands, discs and spheres from the tip.

#include "geometry/view/opengl.h"
#include "geometry/view/opengl_detail.h"

#include "core/fonction_cercle.h"
#include "core/point3d.h"
#include "core/vb.h"
#include "geometry/ecriture_iges_distance.h"
#include "geometry/profil_calculs.h"

#include <cmath>
#include <numbers>

namespace OpenGL {

using namespace detail;

namespace {

using profils_detail::P2;

// Arc on the circle of centre radius c and radius r, the angle measured from
// the bottom of the circle (0) towards its outer side (90): from t1 to t2 in
// steps of `step` degrees, the last step shortened to end exactly at t2.
// Each step is a band followed by a translation by its height. Returns the
// height climbed.
double arcPas(Dessin& d, double c, double r, double t1, double t2, double step)
{
    // Besides saving work, this lets callers pass a missing radius or coinciding end points
    // without emitting an empty band.
    if (r == 0.0 || t1 == t2)
        return 0.0;
    // The sign of the step follows the direction of travel, so callers give a positive step even
    // when t2 is below t1.
    const double s = t2 > t1 ? std::abs(step) : -std::abs(step);
    double total = 0.0;
    double t = t1;
    for (int guard = 0; guard < 1000; ++guard) {
        double next = t + s;
        // The tolerance makes a step that lands on t2 within rounding the last one. Without it a
        // sliver band could follow.
        const bool last = s > 0 ? next >= t2 - 1e-9 : next <= t2 + 1e-9;
        if (last)
            next = t2;
        // A point at angle t lies r * (1 - cos t) above the bottom of the circle, so the steps add
        // up to r * (cos t1 - cos t2) whatever the step size. With r = 10, going from 0 to 10
        // degrees climbs about 0.15.
        const double dz = r * (cosD(t) - cosD(next));
        d.band(c + r * sinD(t), c + r * sinD(next), dz);
        d.translate(0, 0, dz);
        total += dz;
        t = next;
        if (last)
            break;
    }
    return total;
}

// Angle of the point p on the circle of centre cc, measured as arcPas does.
double angleBas(const Point3D& p, const Point3D& cc)
{
    // Swapping the arguments and negating the height puts zero at the bottom: a point below the
    // centre gives 0, one on the outer side 90, one above 180. Points on the side towards the axis
    // give negative angles.
    return std::atan2(p.X - cc.X, -(p.Y - cc.Y)) * 180.0 / std::numbers::pi;
}

void exige(bool ok)
{
    // Stops the drawing of an element whose construction has no solution. Bands already emitted
    // stay drawn and the origin is not put back here.
    if (!ok)
        vb::Raise(vb::InvalidCall);
}

// Intersection of the line (origin, direction) with a circle: the second of
// two, the only one when tangent, else the point of the segment nearest to
// the centre.
Point3D intersectionOuProche(const Point3D& o, const Point3D& dir, const Point3D& centre, double r)
{
    QList<Point3D> points;
    const int n = Fonction_Cercle::Intersection_Droite_Cercle(o, dir, centre, float(r), points);
    // The count itself is the index, so the last point found is taken and the list must hold an
    // entry before the first point.
    if (n > 0)
        return points[n];
    // The circle misses the line. The returned point then need not lie on the circle, which
    // callers must bear in mind when they turn it into an angle.
    return Fonction_Cercle::Point_Proche_Segment(centre, o, dir);
}

// The end of a boring bar or reverse drill above its cutting part: the
// mandrel, the shank, and the return to the tip.
void boutMandrin(Dessin& d, const Cutter& c)
{
    // Expects the origin at height Lp, the top of the cutting part. Both callers climb exactly
    // that far first.
    const double Lm = c.MandrelLen, De = c.ExcentDiam, Ds = c.ShankDiam;
    const double Lp = c.PointLen, Lt = c.TotalLen;
    d.band(De / 2, De / 2, Lm);
    d.translate(0, 0, Lm);
    d.disc(Ds / 2, De / 2);
    d.band(Ds / 2, Ds / 2, Lt - (Lp + Lm));
    // The shank band was not followed by a translation, so only Lp + Lm has to be undone to stand
    // at the tip again.
    d.translate(0, 0, -(Lp + Lm));
}

} // namespace

double Hauteur_Cone(double delta, double angle)
{
    // The bounds keep the tangent positive and finite. A delta of 5 with 90 degrees gives 5, with
    // 118 degrees about 3. The 0 returned otherwise turns the caller's cone band into a flat ring.
    if (angle > 0.0 && angle < 180.0)
        return delta / tanD(angle / 2.0);
    return 0.0;
}

double Dessine_Bout_Torique(Dessin& d, double D, double r)
{
    if (r == 0.0) {
        d.disc(0, D / 2);
        return 0.0;
    }
    // The flat part ends where the corner arc starts. With D = 20 and r = 3 the disc reaches
    // radius 7, and the arc goes out to 10 while climbing 3. When r = D/2 the disc vanishes and a
    // hemisphere remains.
    d.disc(0, D / 2 - r);
    arcPas(d, D / 2 - r, r, 0, 90, 10);
    return r;
}

double Dessine_Cone_Rayons(Dessin& d, double D, double alpha, double dp, double R, double R2)
{
    // Here alpha is the flank's angle from the horizontal, so ta is the height gained per unit of
    // radius.
    const double ta = tanD(alpha);
    double H0 = (D - dp) / 2 * ta;
    double f = 0.0;
    double e = dp / 2;
    double g = 0.0;
    // Without a flat the tip arc is centred on the axis. The flank leaves it at radius e and
    // height f, which changes the total height H0.
    if (R != 0.0 && dp == 0.0) {
        f = R - R * cosD(alpha);
        e = R * sinD(alpha);
        H0 = (D / 2 - e) * ta + f;
        g = 0.0;
    } else if (R != 0.0) {
        // With a flat, the flank stays on the line through (dp/2, 0) and H0 is unchanged; the arc
        // is fitted between the flat and that line. For dp = 10, alpha = 45 and R = 2: f = 0.586,
        // e = 5.586, and the arc centre g = 4.172.
        f = R - R * cosD(alpha);
        // A horizontal flank would make the division below impossible.
        exige(ta != 0.0);
        e = f / ta + dp / 2;
        g = e - R * sinD(alpha);
    }
    double m = D / 2, o = H0, l = 0.0;
    if (R2 != 0.0) {
        // The upper arc is centred at radius l so that it ends vertically at D/2. It meets the
        // flank at radius m and height o. With D = 20, R2 = 2 and alpha = 45: l = 8, m = 9.414,
        // and o lies 0.586 below H0.
        l = D / 2 - R2;
        m = l + R2 * sinD(alpha);
        o = H0 - (D / 2 - m) * ta;
    }

    double flank = 0.0;
    if (R != 0.0) {
        d.disc(0, g);
        arcPas(d, g, R, 0, alpha, 5);
        // The tip arc has already climbed f, so the flank covers only the rest.
        flank = (R2 != 0.0 ? o : H0) - f;
        d.band(e, m, flank);
    } else {
        d.disc(0, dp / 2);
        flank = R2 != 0.0 ? o : H0;
        d.band(dp / 2, m, flank);
    }
    d.translate(0, 0, flank);

    if (R2 == 0.0)
        return H0;
    // Upper arc, from the flank's tangent point to the outer diameter.
    arcPas(d, l, R2, alpha, 90, 5);
    // From alpha to 90 degrees the upper arc climbs R2 * cos(alpha) above the tangent point.
    return o + R2 * cosD(alpha);
}

double Dessine_Filetage(Dessin& d, double D, double dp, double Lch, double Lc, double A)
{
    // Radius at the top of the chamfer, found by going down the taper from D/2 at height Lc. With
    // D = 10, Lc = 20, Lch = 2 and A = 2 degrees it is 5 - 18 * tan(1), about 4.69. A zero angle
    // gives a straight thread.
    const double e = A != 0.0 ? D / 2 - (Lc - Lch) * tanD(A / 2) : D / 2;
    d.disc(0, dp / 2);
    d.band(dp / 2, e, Lch);
    d.translate(0, 0, Lch);
    d.band(e, D / 2, Lc - Lch);
    d.translate(0, 0, Lc - Lch);
    d.disc(0, D / 2);
    return Lc;
}

double Dessine_Taraud(Dessin& d, double D, double dp, double Lch, double Lc, double A)
{
    // Taps share the contour of the thread cutter, so a change to Dessine_Filetage alters both
    // types.
    return Dessine_Filetage(d, D, dp, Lch, Lc, A);
}

double Dessine_Etages(Dessin& d, int stepNR, const VBArray<StepDescr>& steps, double dp)
{
    // Holds the radius where the previous step ended. With no point diameter it starts at 0 and
    // the first angled step closes to a point.
    double a = dp / 2;
    if (dp != 0.0)
        d.disc(0, a);
    else
        a = 0.0;
    double h = 0.0;
    // Steps are numbered from 1, so the array must be filled up to index stepNR inclusive.
    for (int i = 1; i <= stepNR; ++i) {
        const StepDescr& s = steps[i];
        const double r = s.StepDiam / 2.0;
        double t = 0.0;
        if (s.StepAng == 0) {
            d.disc(a, r);
        } else {
            // Cone height from the included angle: going from radius 3 to 5 at 118 degrees takes 2
            // * tan(31), about 1.2.
            t = (r - a) * tanD(90.0 - s.StepAng / 2.0);
            d.band(a, r, t);
            d.translate(0, 0, t);
        }
        // StepLen includes the cone, so the cylinder gets what is left and each step climbs
        // exactly StepLen.
        d.band(r, r, s.StepLen - t);
        d.translate(0, 0, s.StepLen - t);
        a = r;
        h += s.StepLen;
    }
    return h;
}

double Dessine_APT7(Dessin& d, double D, double R, double E, double F, double A, double B, double h0)
{
    const double r0 = D / 2;
    // Height of the tip cone at radius D/2; an angle of 0 stands for a flat tip. With D = 20 and A
    // = 118 it is 10 * tan(31), about 6.01.
    const double z0 = A != 0.0 ? r0 * tanD(90.0 - A / 2) : 0.0;
    // Radius at the top h0, the flank leaning by B/2 from the axis above z0. A B of -180 keeps the
    // radius at D/2 and, below, makes the arc end on the horizontal line at h0 instead of on a
    // flank.
    const double rt = B != -180.0 ? D / 2 + (h0 - z0) * tanD(B / 2) : D / 2;

    Point3D T1 = P2(r0, z0), T2 = P2(r0, z0);
    const Point3D centre = P2(E, F);
    if (R != 0.0) {
        // The arc starts where the circle cuts the tip line and ends where it cuts the flank.
        // Without a radius both points stay at the corner (r0, z0) and two plain cones result.
        T1 = intersectionOuProche(P2(0, 0), P2(r0, z0), centre, R);
        if (B != -180.0)
            T2 = intersectionOuProche(P2(r0, z0), P2(rt - r0, h0 - z0), centre, R);
        else
            T2 = intersectionOuProche(P2(0, h0), P2(r0, 0), centre, R);
    }

    d.band(0, T1.X, T1.Y);
    d.translate(0, 0, T1.Y);
    // When both points lie on the circle the arc climbs T2.Y - T1.Y, which leaves the origin at
    // T2.Y as the next band expects.
    if (R != 0.0)
        arcPas(d, E, R, angleBas(T1, centre), angleBas(T2, centre), 5);
    // Nothing remains to be drawn when the arc already reaches the top.
    if (h0 - T2.Y > 0) {
        d.band(T2.X, rt, h0 - T2.Y);
        d.translate(0, 0, h0 - T2.Y);
    }
    return h0;
}

double Dessine_APT10(Dessin& d, double D, double R, double E, double F, double A, double B, double h0, double R2,
                     double E2, double F2)
{
    const double r0 = D / 2;
    const double z0 = A != 0.0 ? r0 * tanD(90.0 - A / 2) : 0.0;
    const double rt = B != -180.0 ? D / 2 + (h0 - z0) * tanD(B / 2) : D / 2;
    const Point3D c1 = P2(E, F), c2 = P2(E2, F2);

    Point3D T1 = P2(r0, z0);
    double rtip = 0.0;
    if (R != 0.0) {
        // The tangent point on the tip line is found by going from the centre through the foot of
        // its perpendicular, by the length R.
        const Point3D foot = profils_detail::ProjectionPointDroite(c1, P2(0, 0), P2(r0, z0));
        const Point3D towards = profils_detail::Unit(profils_detail::Sub(foot, c1));
        // A centre lying on the tip line gives no direction to follow.
        exige(towards.X != 0.0 || towards.Y != 0.0);
        T1 = profils_detail::AddK(c1, towards, R);
        // A tangent point below the tip plane is replaced by the point where the circle cuts
        // height 0.
        if (T1.Y < 0.0)
            T1 = intersectionOuProche(P2(0, 0), P2(D / 2, 0), c1, R);
        // Follows the tip slope from T1 down to height 0 to get the radius of the flat. With T1 =
        // (8, 2) and A = 90 it is 6. At 180 degrees the slope is zero, so the division is avoided
        // and rtip stays 0.
        if (A == 0.0)
            rtip = T1.X;
        else if (A != 180.0)
            rtip = T1.X - T1.Y / tanD(90.0 - A / 2);
    }

    Point3D T2 = T1, Tm = T1;
    if (R2 == 0.0) {
        if (R != 0.0) {
            // With a single arc, the flank starts where the tip line drawn from rtip reaches D/2,
            // and leans by B/2 from the axis.
            const Point3D start = P2(D / 2, A != 0.0 ? (D / 2 - rtip) * tanD(90.0 - A / 2) : 0.0);
            T2 = intersectionOuProche(start, P2(h0 * sinD(B / 2), h0 * cosD(B / 2)), c1, R);
        }
    } else {
        // The two arcs meet on the larger circle, at its point nearest to the
        // centre of the smaller.
        const bool firstLarger = R >= R2;
        const Point3D big = firstLarger ? c1 : c2;
        const Point3D small = firstLarger ? c2 : c1;
        const double bigR = firstLarger ? R : R2;
        Point3D nearest{};
        ECRITURE_IGES::Distance_Point_Cercle(small, Point3D{0, 0, 1}, big, bigR, nearest, ECRITURE_IGES::ToleranceAxe);
        // The search reports failure through a marker value in X, which must not be used as a
        // coordinate.
        exige(nearest.X != ECRITURE_IGES::PointIndefini);
        Tm = nearest;
        if (B != -180.0)
            T2 = intersectionOuProche(P2(r0, z0), P2(rt - r0, h0 - z0), c2, R2);
        else
            T2 = intersectionOuProche(P2(0, h0), P2(r0, 0), c2, R2);
    }

    d.disc(0, rtip);
    d.band(rtip, T1.X, T1.Y);
    d.translate(0, 0, T1.Y);
    // The first arc stops at the junction Tm when a second one follows, otherwise at the flank.
    if (R != 0.0)
        arcPas(d, E, R, angleBas(T1, c1), angleBas(R2 != 0.0 ? Tm : T2, c1), 5);
    // If there is no first arc, the second starts straight from T1.
    if (R2 != 0.0)
        arcPas(d, E2, R2, angleBas(R != 0.0 ? Tm : T1, c2), angleBas(T2, c2), 5);
    if (h0 - T2.Y > 0) {
        d.band(T2.X, rt, h0 - T2.Y);
        d.translate(0, 0, h0 - T2.Y);
    }
    return h0;
}

double Dessine_Grande_Vitesse(Dessin& d, double D, double R, double r, double dp)
{
    const double b = dp / 2;
    // Radial distance from the edge of the flat, above which the large arc is centred, to the
    // outer diameter.
    const double c = D / 2 - b;
    // The large radius must exceed the small one for the arcs to meet.
    if (R <= r)
        vb::Raise(vb::InvalidCall);
    // The arcs touch internally, so their centres are R - r apart and c - r apart radially, which
    // gives the sine of the junction angle. With D = 20, dp = 4, R = 15 and r = 2: s = 6/13, beta
    // is about 27.5 degrees and the height about 3.47.
    const double s = (c - r) / (R - r);
    // Written as a negated range so that a NaN is refused too.
    if (!(s >= -1.0 && s <= 1.0))
        vb::Raise(vb::InvalidCall);
    const double beta = std::asin(s) * 180.0 / std::numbers::pi;
    d.disc(0, b);
    double h = arcPas(d, b, R, 0, beta, 5);
    h += arcPas(d, D / 2 - r, r, beta, 90, 5);
    return h;
}

double Dessine_Queue_Aronde(Dessin& d, double D, double Ac, double Lc, double R)
{
    // Ac is measured from the axis and the flank narrows upwards, so this is the radius at height
    // Lc.
    const double haut = D / 2 - tanD(Ac) * Lc;
    if (R == 0.0) {
        d.disc(0, D / 2);
        d.band(D / 2, haut, Lc);
        d.translate(0, 0, Lc);
        return Lc;
    }
    const double t = R * tanD(Ac);
    // Centre of the corner circle, tangent to the bottom and to the flank.
    const double c0 = D / 2 - (t + std::sqrt(t * t + R * R));
    d.disc(0, c0);
    // The arc goes past 90 degrees because the flank leans inwards. In the same example it ends at
    // 135 degrees, at radius 8.293 and height 1.707, exactly on the flank.
    const double arc = arcPas(d, c0, R, 0, 90 + Ac, 10);
    const double reached = c0 + R * sinD(90 + Ac);
    d.band(reached, haut, Lc - arc);
    d.translate(0, 0, Lc - arc);
    return Lc;
}

double Dessine_Tonneau(Dessin& d, int f, double D, double h0, double R, double Rb, double Fb, double& rho)
{
    // Placed so that the large arc bulges out to exactly D/2, at height Fb.
    const Point3D B = P2(D / 2 - Rb, Fb);
    Point3D T1 = P2(0, 0), T2 = P2(D / 2, 0);
    if (Rb != 0.0) {
        T1 = intersectionOuProche(P2(0, 0), P2(D / 2, 0), B, Rb);
        // A non-zero subtype ends the arc on the vertical line at D/2; subtype 0 carries it on to
        // the height h0.
        if (f != 0)
            T2 = intersectionOuProche(P2(D / 2, 0), P2(0, h0), B, Rb);
        else
            T2 = intersectionOuProche(P2(0, h0), P2(D / 2, 0), B, Rb);
    }
    Point3D Cc{};
    const bool coin = R != 0.0 && Rb != 0.0;
    if (coin) {
        // The corner circle rests on the bottom plane, hence the height R, and touches the large
        // arc from inside, hence the distance Rb - R. The line through both centres then gives the
        // contact point T1.
        Cc = intersectionOuProche(P2(0, R), P2(D / 2, 0), B, Rb - R);
        const Point3D u = profils_detail::Unit(profils_detail::Sub(Cc, B));
        exige(u.X != 0.0 || u.Y != 0.0);
        T1 = profils_detail::AddK(B, u, Rb);
    }

    d.disc(0, coin ? Cc.X : T1.X);
    if (coin)
        arcPas(d, Cc.X, R, 0, angleBas(T1, Cc), 5);
    if (Rb != 0.0)
        arcPas(d, B.X, Rb, angleBas(T1, B), angleBas(T2, B), 5);
    // rho tells the caller the radius at the top. With D = 20, Rb = 50, Fb = 10, h0 = 20 and
    // subtype 0 the arc ends at the top at radius 8.99, so the end is closed with a disc and rho
    // is 8.99 instead of 10.
    if (h0 - T2.Y > 0) {
        d.band(T2.X, D / 2, h0 - T2.Y);
        d.translate(0, 0, h0 - T2.Y);
        rho = D / 2;
    } else {
        d.disc(0, T2.X);
        rho = T2.X;
    }
    return h0;
}

namespace detail {

FormeDessinee Dessine_Forme(Dessin& d, Cutter& c, const Couleur& coupe, const Couleur& queue)
{
    // The defaults mean an unmoved origin, a straight band still to come and a shoulder at D/2.
    // Cases that only draw a flat end leave them as they are.
    FormeDessinee out;
    const double D = c.Diameter, Ds = c.ShankDiam, Lc = c.CutEdgeLen, Lt = c.TotalLen;
    const double R = c.CornerRad, A = c.PointAng, Ac = c.ChamferAng, Lch = c.ChamferLen;
    const double dp = c.PointDiam, dd = c.DrillDiam, Ld = c.DrillLen;
    const double Lm = c.MandrelLen, Dm = c.MandrelDiam, Lp = c.PointLen, De = c.ExcentDiam;

    switch (c.NumType) {
    case 1: // SPHERECUTTER
        d.translate(0, 0, D / 2);
        // The radius is cut by 0.1 when the cutting length exceeds D/2 by no more than 0.1. With D
        // = 10, a length of 5 gives 4.9 and a length of 20 gives 5.
        d.sphere(D / 2 + 0.1 >= Lc ? D / 2 - 0.1 : D / 2);
        out.h = D / 2;
        out.sansBande = c.SubType == 1;
        break;
    case 2:
    case 23:
    case 31:
        out.h = Dessine_Bout_Torique(d, D, R);
        break;
    case 3:
    case 22:
        if (A != 0)
            out.h = Dessine_Cone_Rayons(d, D, 90.0 - A / 2, dp, R, c.APT_R2);
        else
            out.h = Dessine_Bout_Torique(d, D, R);
        break;
    case 4:
        out.h = Dessine_Filetage(d, D, dp, Lch, Lc, A);
        break;
    case 9:
        out.h = Dessine_Taraud(d, D, dp, Lch, Lc, A);
        break;
    case 5: { // CENTERCUTTER
        const double V = Hauteur_Cone(dd / 2, A);
        d.band(0, dd / 2, V);
        d.translate(0, 0, V);
        // Ld includes the point, so the pilot cylinder takes only what the cone left.
        d.band(dd / 2, dd / 2, Ld - V);
        d.translate(0, 0, Ld - V);
        // Without a usable chamfer angle the chamfer takes the height of the point.
        const double U = (Ac == 0 || Ac >= 180) ? V : Hauteur_Cone((D - dd) / 2, Ac);
        d.band(dd / 2, D / 2, U);
        d.translate(0, 0, U);
        out.h = Ld + U;
        break;
    }
    case 6:
    case 7: { // SPOTCUTTER, TWISTCUTTER
        const double H = Hauteur_Cone(D / 2, A);
        d.band(0, D / 2, H);
        d.translate(0, 0, H);
        out.h = H;
        break;
    }
    case 8:
    case 24:
    case 25: { // BURRCUTTER, INSERTDRILL, GUNDRILL
        d.disc(0, dp / 2);
        const double H = Hauteur_Cone((D - dp) / 2, A);
        d.band(dp / 2, D / 2, H);
        d.translate(0, 0, H);
        out.h = H;
        break;
    }
    case 10: // REAMERCUTTER
        d.disc(0, D / 2 - Lch);
        // The chamfer is as wide as it is high, so it is drawn at 45 degrees.
        d.band(D / 2 - Lch, D / 2, Lch);
        d.translate(0, 0, Lch);
        out.h = Lch;
        break;
    case 11: // BORINGCUTTER
        if (Lm > 0 && c.NbProfil == 0) {
            d.disc(0, D / 2);
            d.band(D / 2, D / 2, Lc);
            d.translate(0, 0, Lc);
            pose(d, queue);
            d.band(D / 2, D / 2, Lp - Lc);
            d.disc((D - De) / 2, D / 2);
            d.translate(0, 0, Lp - Lc);
            boutMandrin(d, c);
            // boutMandrin has already returned to the tip, so the caller must add neither band nor
            // shank.
            out.fini = true;
        } else {
            d.disc(0, D / 2);
        }
        break;
    case 12: // SPECIALCUTTER
        d.disc(0, D / 2);
        break;
    case 13: // STEPCUTTER
        if (c.StepNR != 0) {
            out.h = Dessine_Etages(d, c.StepNR, c.StepDescr, dp);
        } else {
            // Forces a shoulder wider than the first diameter, 10 becoming at least 10.1. This
            // writes to the caller's cutter, which is why the parameter is not const.
            if (c.LargeDiam <= c.Diameter)
                c.LargeDiam = c.Diameter + 0.1f;
            const double DL = c.LargeDiam, Ls = c.StepLen;
            const double P = Hauteur_Cone(D / 2, A);
            d.band(0, D / 2, P);
            d.translate(0, 0, P);
            d.band(D / 2, D / 2, Ls - P);
            d.translate(0, 0, Ls - P);
            const double O = Hauteur_Cone((DL - D) / 2, c.StepAng);
            d.band(D / 2, DL / 2, O);
            d.translate(0, 0, O);
            // Lc counts from the tip, so the large cylinder gets what the first step and its cone
            // leave.
            d.band(DL / 2, DL / 2, Lc - (Ls + O));
            d.translate(0, 0, Lc - (Ls + O));
            out.h = Lc;
            out.rho = DL / 2;
        }
        break;
    case 14: { // SIDECUTTER
        if (dd != 0) {
            pose(d, c.Pilote != 0 ? coupe : queue);
            // The pilot hangs below the origin. Going down Ld and up again keeps the cutting part,
            // and out.h, measured from its own bottom.
            d.translate(0, 0, -Ld);
            d.disc(0, dd / 2);
            d.band(dd / 2, dd / 2, Ld);
            d.translate(0, 0, Ld);
        }
        pose(d, coupe);
        if (R != 0) {
            const double Ru = c.UpperRad;
            d.disc(0, D / 2 - R);
            arcPas(d, D / 2 - R, R, 0, 90, 10);
            if (Lc - (Ru + R) > 0) {
                d.band(D / 2, D / 2, Lc - (Ru + R));
                d.translate(0, 0, Lc - (Ru + R));
            }
            // Counts down from the full radius to the top, so the corner closes from D/2 to D/2 -
            // Ru while climbing Ru in all.
            for (int n = 90; n >= 10; n -= 10) {
                const double dz = Ru * (cosD(n - 10) - cosD(n));
                d.band(D / 2 - Ru * (1 - sinD(n)), D / 2 - Ru * (1 - sinD(n - 10)), dz);
                d.translate(0, 0, dz);
            }
            out.h = Lc;
            out.rho = D / 2 - Ru;
        } else {
            d.disc(0, D / 2);
        }
        break;
    }
    case 16: // TOUCHPROBE
        d.translate(0, 0, D / 2);
        d.colour(1, 0, 0);
        d.sphere(D / 2);
        pose(d, queue);
        // The stem starts at the centre of the ball, where the origin now stands; hence the length
        // Lt - D/2 in the plain case.
        if (c.NbProfil != 0 || c.SolidShank.NbVertex > 0)
            Dessine_Corps(d, c);
        else
            d.band(Ds / 2, Ds / 2, Lt - D / 2);
        d.translate(0, 0, -D / 2);
        out.fini = true;
        break;
    case 17:
        out.h = Dessine_APT7(d, D, R, c.APT_E, c.APT_F, A, c.APT_B, Lc);
        break;
    case 18:
        out.h = Dessine_APT10(d, D, R, c.APT_E, c.APT_F, A, c.APT_B, Lc, c.APT_R2, c.APT_E2, c.APT_F2);
        break;
    case 19: // FREEFORMCUTTER
        out.h = Dessine_Profil_Coupe(d, c);
        break;
    case 20:
        out.h = Dessine_Grande_Vitesse(d, D, R, c.APT_R2, dp);
        break;
    case 21: { // COUNTERBORECUTTER
        if (c.Pilote == 0)
            pose(d, queue);
        d.translate(0, 0, -Ld);
        d.disc(0, dd / 2);
        if (R != 0) {
            d.band(dd / 2, dd / 2, Ld - R);
            d.translate(0, 0, Ld - R);
            pose(d, coupe);
            // A concave fillet: it leaves the pilot vertically and ends flat at dd/2 + R, climbing
            // R in all and so bringing the origin back to 0. With R = 2 the first step climbs 0.35
            // and widens by 0.03.
            for (int t = 10; t <= 90; t += 10) {
                const double dz = R * (sinD(t) - sinD(t - 10));
                d.band(dd / 2 + R * (1 - cosD(t - 10)), dd / 2 + R * (1 - cosD(t)), dz);
                d.translate(0, 0, dz);
            }
            d.disc(dd / 2 + R, dp / 2);
        } else {
            d.band(dd / 2, dd / 2, Ld);
            d.translate(0, 0, Ld);
            d.disc(dd / 2, dp / 2);
        }
        // Needed for the branch without a fillet, which may still be in the shank colour.
        pose(d, coupe);
        const double N = Hauteur_Cone((D - dp) / 2, A);
        d.band(dp / 2, D / 2, N);
        d.translate(0, 0, N);
        out.h = N;
        break;
    }
    case 26: { // CONICBULLNOSECUTTER
        double re = 0.0, ze = 0.0;
        if (R != 0) {
            // The ball is centred on the axis and stops where its tangent matches the cone. With A
            // = 30, R = 3 and D = 20: fin = 75, re = 2.90, ze = 2.22 and K is about 26.5.
            const double fin = 90.0 - A / 2;
            ze = arcPas(d, 0, R, 0, fin, 5);
            re = R * sinD(fin);
        }
        const double K = (A == 0 || A >= 180) ? 0.0 : (D / 2 - re) / tanD(A / 2);
        d.band(re, D / 2, K);
        d.translate(0, 0, K);
        out.h = ze + K;
        break;
    }
    case 27: { // TSLOTCUTTER
        const double k = tanD(Ac) * Lch;
        d.disc(0, D / 2 - k);
        d.band(D / 2 - k, D / 2, Lch);
        d.translate(0, 0, Lch);
        // The straight band is skipped when the two chamfers use up the whole cutting length.
        if (Lc - 2 * Lch > 0) {
            d.band(D / 2, D / 2, Lc - 2 * Lch);
            d.translate(0, 0, Lc - 2 * Lch);
        }
        d.band(D / 2, D / 2 - k, Lch);
        d.translate(0, 0, Lch);
        out.h = Lc;
        out.rho = D / 2 - Lch;
        break;
    }
    case 28: // REVDRILLCUTTER
        pose(d, queue);
        if (Lp != 0 || De != 0) {
            // Height of the cutting part, which faces upwards and ends at Lp; the body below it
            // gets Lp - v. With D = 20, De = 10 and A = 90 it is 5.
            const double v = A == 0 ? Lc : (D - De) / 2 * tanD(90.0 - A / 2);
            d.disc(0, D / 2);
            d.band(D / 2, D / 2, Lp - v);
            d.translate(0, 0, Lp - v);
            pose(d, coupe);
            if (A == 0) {
                d.band(D / 2, D / 2, Lc);
                d.disc((D - De) / 2, D / 2);
                d.translate(0, 0, Lc);
            } else {
                d.band(D / 2, De / 2, v);
                d.translate(0, 0, v);
            }
            pose(d, queue);
            boutMandrin(d, c);
        } else {
            d.disc(0, Dm / 2);
            // Without these dimensions the cutting part sits at the top of the mandrel, from Lm -
            // Lc to Lm, and the shank runs from there to Lt.
            d.band(Dm / 2, Dm / 2, Lm - Lc);
            d.translate(0, 0, Lm - Lc);
            d.disc(Ds / 2, D / 2);
            pose(d, coupe);
            d.band(D / 2, D / 2, Lc);
            d.translate(0, 0, Lc);
            d.disc(Ds / 2, D / 2);
            pose(d, queue);
            d.band(Ds / 2, Ds / 2, Lt - Lm);
            // Only Lm was climbed, since the shank band did not move the origin.
            d.translate(0, 0, -Lm);
        }
        out.fini = true;
        break;
    case 29: // DOVETAILCUTTER
        out.h = Dessine_Queue_Aronde(d, D, Ac, Lc, R);
        out.rho = D / 2;
        break;
    case 30: { // BARRELCUTTER
        double rho = D / 2;
        out.h = Dessine_Tonneau(d, c.SubType, D, Lc, R, c.APT_R2, c.APT_F2, rho);
        out.rho = rho;
        break;
    }
    case 37:
    case 38: // LASERBEAM, LASERBEAM3D
        // A zero radius reduces the shape to a flat disc of diameter D with no height.
        out.h = Dessine_Bout_Torique(d, D, 0);
        break;
    default: // no type, 3DCUTTER, turning types: nothing
        break;
    }
    return out;
}

} // namespace detail

} // namespace OpenGL

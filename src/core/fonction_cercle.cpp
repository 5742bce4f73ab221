/*
 * Solves arc, circle and line problems on top of the vector helpers of Fonction, writing points
 * through reference parameters and returning a distance, an angle or a count. Cercle_Trois_Points
 * reduces its problem to two bisectors and leaves their meeting point to Intersection_Droites. No
 * state is kept between calls.
 */
#include "core/fonction_cercle.h"

#include <algorithm>
#include <cmath>

#include "core/fonction_geometrie.h"
#include "core/userinterface.h"
#include "core/vb.h"

using namespace Fonction;

namespace Fonction_Cercle {

double Distance_Point_Droite(const Point3D& p, const Point3D& o, const Point3D& d)
{
    double t = 0;
    return Distance_Point_Droite_Param(p, o, d, t);
}

double Distance_Point_Segment(const Point3D& p, const Point3D& o, const Point3D& d)
{
    double t = 0;
    return Distance_Point_Segment_Param(p, o, d, t);
}

// The distance is discarded; the call is made for t, which is a fraction of d, so d must be the
// whole segment and not a unit vector.
Point3D Point_Proche_Segment(const Point3D& p, const Point3D& o, const Point3D& d)
{
    double t = 0;
    Distance_Point_Segment_Param(p, o, d, t);
    return Ajoute_Vecteur_Pondere(o, d, t);
}

void Point_Cercle_Angle(double angleDegres, double rayon, Point3D& point)
{
    const double a = angleDegres * DegToRad;
    point = {rayon * std::cos(a), rayon * std::sin(a), 0};
}

double Angle_Balayage_Arc(const QString& direction, const Point3D& S, const Point3D& E, const Point3D& C,
                          double R, Point3D& Q)
{
    const Point3D axe = direction.toUpper() == QLatin1String("CW") ? Point3D{0, 0, -1} : Point3D{0, 0, 1};

    if (E == S) {
        // A full circle. The middle point of the arc is the point opposite
        // the start, so that a caller inserting it keeps a true circle.
        const Point3D u = Normalise_Vecteur(Difference_Vecteurs(C, S));
        Q = Ajoute_Vecteur_Pondere(C, u, R);
        return 360;
    }

    const Point3D corde = Difference_Vecteurs(E, S);
    // For a counter-clockwise arc about the origin from (1, 0) to (0, 1), the chord (-1, 1, 0) x
    // (0, 0, 1) is (1, 1, 0), which points to the middle of the arc at 45 degrees.
    Q = Ajoute_Vecteur_Pondere(C, Normalise_Vecteur(Produit_Vectoriel(corde, axe)), R);

    if (std::abs(Norme_Vecteur(corde) - 2 * R) <= 0.001)
        return 180;

    // Angle_Vecteur_2D answers in 0..360; the two tests below move the upper half down, so 270
    // becomes -90 and 180 becomes -180.
    double aS = Angle_Vecteur_2D(S.X - C.X, S.Y - C.Y);
    double aE = Angle_Vecteur_2D(E.X - C.X, E.Y - C.Y);
    if (aS >= 180)
        aS -= 360;
    if (aE >= 180)
        aE -= 360;
    return vb::CDbl(direction) == 1 ? aE - aS : aS - aE;
}

int Intersection_Droite_Cercle(const Point3D& origine, const Point3D& direction, const Point3D& centre,
                               float rayon, QList<Point3D>& points)
{
    points = QList<Point3D>(3);
    const Point3D b = Difference_Vecteurs(origine, centre);
    const Point3D& d = direction;
    const double r = rayon;
    const double e = 2 * (b.X * d.X + b.Y * d.Y);
    const double f = d.X * d.X + d.Y * d.Y;
    if (f == 0)
        return 0;
    // Discriminant of f t^2 + e t + (|b|^2 - r^2) = 0. From (-5, 0) along (1, 0) with r = 3 about
    // the origin, e = -10, f = 1 and g = 36, so t is 2 then 8: the points (-3, 0) and (3, 0), in
    // the order met along the direction.
    const double g = e * e - 4 * f * (b.X * b.X + b.Y * b.Y - r * r);
    auto point = [&](double t) {
        return Point3D{centre.X + b.X + t * d.X, centre.Y + b.Y + t * d.Y, 0};
    };
    // Values of g within 0.01 of zero count as tangent. As g grows with the square of the
    // direction's length, so does its sensitivity to this band.
    if (g > 0.01) {
        const double rg = std::sqrt(g);
        points[1] = point(-(e + rg) / (2 * f));
        points[2] = point(-(e - rg) / (2 * f));
        return 2;
    }
    if (g < -0.01)
        return 0;
    points[1] = point(-e / (2 * f));
    return 1;
}

void Centre_Arc_Rayon(const Point3D& P1, const Point3D& P2, double R, const Point3D& n, short cote,
                      Point3D& milieu, Point3D& centre)
{
    milieu = Milieu_Points(P1, P2);
    const Point3D corde = Difference_Vecteurs(P2, P1);
    const Point3D w = Normalise_Vecteur(Produit_Vectoriel(Normalise_Vecteur(corde), n));
    const double demi = Norme_Vecteur(corde) / 2;
    // A chord of 6 and R = 5 give h = 4: from (0, 0) to (6, 0) with n = (0, 0, 1), w is (0, -1, 0)
    // and the centre (3, -4), or (3, 4) when cote is non-zero.
    double h = std::sqrt(std::max(0.0, R * R - demi * demi));
    if (cote != 0)
        h = -h;
    centre = Ajoute_Vecteur_Pondere(milieu, w, h);
}

void Intersection_Droites(const Point3D& P, const Point3D& d1, const Point3D& Q, const Point3D& d2,
                          double& t, Point3D& point, short& drapeau)
{
    // d1 x d2 with its Z component negated; only the magnitudes choose the plane.
    const Point3D n{d1.Y * d2.Z - d1.Z * d2.Y, d1.Z * d2.X - d1.X * d2.Z, d1.Y * d2.X - d1.X * d2.Y};
    if (n.X == 0 && n.Y == 0 && n.Z == 0) {
        t = 0;
        point = Q;
        drapeau = 1;
        return;
    }
    // Crossing P + s d1 = Q + t d2 with d1 removes s and leaves one equation in t per component.
    // The component with the largest divisor is used, to avoid dividing by zero or a tiny number.
    // The lines are not checked to meet: the point returned is on the second one.
    const Point3D w = Difference_Vecteurs(Q, P);
    if (std::abs(n.Z) >= std::abs(n.X) && std::abs(n.Z) >= std::abs(n.Y))
        t = (d1.X * w.Y - d1.Y * w.X) / n.Z;
    else if (std::abs(n.Y) >= std::abs(n.X))
        t = (d1.X * w.Z - d1.Z * w.X) / n.Y;
    else
        t = (d1.Y * w.Z - d1.Z * w.Y) / (d1.Z * d2.Y - d1.Y * d2.Z);
    point = Ajoute_Vecteur_Pondere(Q, d2, t);
    drapeau = 0;
}

void Cercle_Trois_Points(const Point3D& P1, const Point3D& P2, const Point3D& P3, Point3D& centre,
                         Point3D& normale)
{
    // With this order of points, P1, P2, P3 turn counter-clockwise seen from the tip of the
    // normal: (1, 0), (0, 1), (-1, 0) give (0, 0, 1).
    normale = Normale_Triangle(P3, P2, P1);
    const Point3D m1 = Milieu_Points(P1, P2);
    const Point3D m2 = Milieu_Points(P2, P3);
    // A chord crossed with the normal stays in the plane of the circle and is perpendicular to the
    // chord, which makes it the direction of its bisector.
    const Point3D d1 = Produit_Vectoriel(Difference_Vecteurs(P2, P1), normale);
    const Point3D d2 = Produit_Vectoriel(Difference_Vecteurs(P3, P2), normale);
    double t = 0;
    Point3D point;
    short drapeau = 0;
    Intersection_Droites(m1, d1, m2, d2, t, point, drapeau);
    // Aligned points give a zero normal, hence two zero directions, which is how they end up here.
    if (drapeau != 0) {
        ui::msgBox(QStringLiteral("CircleThreePt !"));
        return;
    }
    centre = point;
}

} // namespace Fonction_Cercle

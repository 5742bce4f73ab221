/*
 * Provides the vector algebra, projections, rotations, distances and angles on which other
 * geometry code is built. Lines, half-lines and segments are all given as an origin and a
 * direction, and the parameters returned are multiples of that direction, whatever its length.
 * Point distances clamp one projection, while the six distances between two such components share
 * a single minimiser that differs only by the ranges it is given. Angles are in degrees in some
 * functions and in radians in others, so the unit must be checked at each call. Nothing is kept
 * between calls.
 */
#include "core/fonction_geometrie.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Fonction {

double Produit_Scalaire(const Point3D& a, const Point3D& b)
{
    return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}

// Right-handed: X x Y gives Z, and swapping the arguments reverses the result.
Point3D Produit_Vectoriel(const Point3D& a, const Point3D& b)
{
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

Point3D Difference_Vecteurs(const Point3D& a, const Point3D& b)
{
    return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}

Point3D Soustrait_Vecteur_Pondere(const Point3D& a, const Point3D& b, double k)
{
    return {a.X - k * b.X, a.Y - k * b.Y, a.Z - k * b.Z};
}

Point3D Ajoute_Vecteur_Pondere(const Point3D& a, const Point3D& d, double k)
{
    return {a.X + k * d.X, a.Y + k * d.Y, a.Z + k * d.Z};
}

Point3D Milieu_Points(const Point3D& a, const Point3D& b)
{
    return {(a.X + b.X) / 2, (a.Y + b.Y) / 2, (a.Z + b.Z) / 2};
}

double Norme_Vecteur(const Point3D& a)
{
    return std::sqrt(Produit_Scalaire(a, a));
}

double Distance_Points(const Point3D& a, const Point3D& b)
{
    return Norme_Vecteur(Difference_Vecteurs(a, b));
}

Point3D Normalise_Vecteur(const Point3D& a)
{
    const double n = Norme_Vecteur(a);
    // A vector without a usable length (zero, overflowed or NaN) gives the default point instead
    // of a division that would spread NaN through later results.
    if (n == 0 || !std::isfinite(n))
        return {};
    return {a.X / n, a.Y / n, a.Z / n};
}

// The normal is that of (p - q) x (r - q), so swapping p and r reverses it. Aligned or repeated
// points have a zero product, which Normalise_Vecteur turns into the default point.
Point3D Normale_Triangle(const Point3D& p, const Point3D& q, const Point3D& r)
{
    return Normalise_Vecteur(Produit_Vectoriel(Difference_Vecteurs(p, q), Difference_Vecteurs(r, q)));
}

namespace {

// Parameter of the foot of p on the line (o, d); 0 for a zero direction.
double parametre(const Point3D& p, const Point3D& o, const Point3D& d)
{
    // Dividing by the squared length makes the result a multiple of d: for p = (3, 4), o = (0, 0)
    // and d = (2, 0) it is 6 / 4 = 1.5, and the foot is (3, 0).
    const double dd = Produit_Scalaire(d, d);
    if (dd == 0)
        return 0;
    return Produit_Scalaire(d, Difference_Vecteurs(p, o)) / dd;
}

} // namespace

Point3D Projection_Point_Droite(const Point3D& p, const Point3D& o, const Point3D& d)
{
    return Ajoute_Vecteur_Pondere(o, d, parametre(p, o, d));
}

// Rodrigues' formula, v + sin K v + (1 - cos) K^2 v. The axis k must have length 1, as it is not
// normalised here. Turning (1, 0, 0) by a quarter turn about (0, 0, 1) gives kv = (0, 1, 0) and
// kkv = (-1, 0, 0), whose sum with v is (0, 1, 0).
Point3D Rotation_Vecteur_Axe_Radians(const Point3D& k, double angle, const Point3D& v)
{
    // K v = k x v and K^2 v = k x (k x v).
    const Point3D kv = Produit_Vectoriel(k, v);
    const Point3D kkv = Produit_Vectoriel(k, kv);
    const double s = std::sin(angle);
    const double c = 1 - std::cos(angle);
    return {v.X + s * kv.X + c * kkv.X, v.Y + s * kv.Y + c * kkv.Y, v.Z + s * kv.Z + c * kkv.Z};
}

Point3D Rotation_Vecteur_Axe(const Point3D& k, double angleDegres, const Point3D& v)
{
    return Rotation_Vecteur_Axe_Radians(k, angleDegres * DegToRad, v);
}

namespace {

// Angle between two non-zero vectors in degrees, 0 to 180. The cosine is
// clamped: rounding can push it just past 1 for parallel vectors.
double angleEntre(const Point3D& a, const Point3D& b)
{
    const double na = Norme_Vecteur(a), nb = Norme_Vecteur(b);
    const double c = std::clamp(Produit_Scalaire(a, b) / (na * nb), -1.0, 1.0);
    return std::acos(c) * RadToDeg;
}

bool estNul(const Point3D& a) { return a.X == 0 && a.Y == 0 && a.Z == 0; }

} // namespace

double Angle_Signe_Vecteurs(const Point3D& a, const Point3D& b, const Point3D& n)
{
    // angleEntre divides by both lengths, so zero vectors must be stopped here.
    if (estNul(a) || estNul(b) || a == b)
        return 0;
    // The side of the turn is read from n: from (1, 0, 0) to (0, 1, 0) with n = (0, 0, 1) gives
    // +90, and the reverse order gives -90. Only the sign of the product matters, so n need not
    // have length 1.
    const double signe = Produit_Scalaire(Produit_Vectoriel(a, b), n);
    const int sg = signe > 0 ? 1 : (signe < 0 ? -1 : 0);
    return angleEntre(a, b) * sg;
}

// Measures the change of direction at p2, not the inner angle: three points in a straight run give
// 0, a square corner 90 and a return on the same path 180. Coinciding neighbours have no direction
// and give 0.
double Angle_Trois_Points(const Point3D& p1, const Point3D& p2, const Point3D& p3)
{
    if (p2 == p1 || p2 == p3)
        return 0;
    return angleEntre(Difference_Vecteurs(p1, p2), Difference_Vecteurs(p2, p3));
}

double Distance_Point_Droite_Param(const Point3D& p, const Point3D& o, const Point3D& d, double& t)
{
    t = parametre(p, o, d);
    return Distance_Points(p, Ajoute_Vecteur_Pondere(o, d, t));
}

// Points behind the origin have a negative parameter, which is raised to 0, so their distance is
// measured to the origin itself.
double Distance_Point_Demi_Droite(const Point3D& p, const Point3D& o, const Point3D& d, double& t)
{
    t = std::max(0.0, parametre(p, o, d));
    return Distance_Points(p, Ajoute_Vecteur_Pondere(o, d, t));
}

double Distance_Point_Segment_Param(const Point3D& p, const Point3D& o, const Point3D& d, double& t)
{
    const double num = Produit_Scalaire(d, Difference_Vecteurs(p, o));
    const double dd = Produit_Scalaire(d, d);
    // Comparing before dividing settles both ends without a quotient and also covers a segment of
    // no length. For p = (3, 4), o = (0, 0) and d = (2, 0), num = 6 exceeds dd = 4, so t = 1 and
    // the distance is taken from (2, 0).
    if (num <= 0 || dd == 0)
        t = 0;
    else if (num >= dd)
        t = 1;
    else
        t = num / dd;
    return Distance_Points(p, Ajoute_Vecteur_Pondere(o, d, t));
}

namespace {

constexpr double Infini = std::numeric_limits<double>::infinity();

// Allowed values of one parameter. An infinite end means that the component has no edge on that
// side, and the minimiser then skips it.
struct Plage {
    double min, max;
    double borne(double v) const { return std::clamp(v, min, max); }
};
constexpr Plage Droite{-Infini, Infini};
constexpr Plage DemiDroite{0, Infini};
constexpr Plage Segment{0, 1};

// Minimises |o0 + s d0 - o1 - t d1| over s in p0 and t in p1. The squared
// distance is a convex quadratic in (s, t): its minimum is the free minimum
// when that lies in the ranges, otherwise it lies on an edge of the ranges,
// where the best parameter of the other component is its own clamped
// projection. Every finite edge is tried and the nearest pair kept.
double distanceComposantes(const Point3D& o0, const Point3D& d0, const Plage& p0, const Point3D& o1,
                           const Point3D& d1, const Plage& p1, double& s, double& t)
{
    // With these terms the squared distance is a s^2 + 2 b s t + c t^2 + 2 d s + 2 e t + |w|^2.
    // The formulas below come from setting its two derivatives to zero.
    const Point3D w = Difference_Vecteurs(o0, o1);
    const double a = Produit_Scalaire(d0, d0);
    const double b = -Produit_Scalaire(d0, d1);
    const double c = Produit_Scalaire(d1, d1);
    const double d = Produit_Scalaire(d0, w);
    const double e = -Produit_Scalaire(d1, w);

    auto distance = [&](double ss, double tt) {
        return Distance_Points(Ajoute_Vecteur_Pondere(o0, d0, ss), Ajoute_Vecteur_Pondere(o1, d1, tt));
    };
    // Best s on the first component for a given t, and the reverse.
    auto meilleurS = [&](double tt) { return a == 0 ? p0.borne(0) : p0.borne(-(d + b * tt) / a); };
    auto meilleurT = [&](double ss) { return c == 0 ? p1.borne(0) : p1.borne(-(e + b * ss) / c); };

    const double det = a * c - b * b;
    double meilleure = Infini;
    auto essaie = [&](double ss, double tt) {
        const double dist = distance(ss, tt);
        // The strict comparison keeps the first pair tried on a tie, so the order of the attempts
        // decides which s and t are reported for overlapping parallel components.
        if (dist < meilleure) {
            meilleure = dist;
            s = ss;
            t = tt;
        }
    };

    if (std::abs(det) >= 1e-15) {
        const double s0 = (b * e - c * d) / det;
        const double t0 = (b * d - a * e) / det;
        // A parameter unchanged by the clamp is within its range; both must be, otherwise the
        // edges have to be searched.
        if (p0.borne(s0) == s0 && p1.borne(t0) == t0) {
            s = s0;
            t = t0;
            return distance(s0, t0);
        }
    } else {
        // Parallel: s from the projection of the second origin on the first
        // component, t = 0, both clamped.
        essaie(meilleurS(p1.borne(0)), p1.borne(0));
    }
    // Segments (0, 0) + s (2, 0) and (3, -1) + t (0, 2) have their free minimum at s = 1.5, t =
    // 0.5, outside the first range. The edge s = 0 gives distance 3, s = 1 gives 1 with t = 0.5,
    // and both edges of t give about 1.41, so the result is 1 at s = 1, t = 0.5.
    for (double borne : {p0.min, p0.max})
        if (std::isfinite(borne))
            essaie(borne, meilleurT(borne));
    for (double borne : {p1.min, p1.max})
        if (std::isfinite(borne))
            essaie(meilleurS(borne), borne);
    if (meilleure == Infini) {
        // Two lines crossing at no finite point cannot happen (det != 0 gives
        // the free minimum); this is only reached with non-finite inputs.
        s = t = 0;
        return distance(0, 0);
    }
    return meilleure;
}

} // namespace

double Distance_Droites(const Point3D& o0, const Point3D& d0, const Point3D& o1, const Point3D& d1,
                        double& s, double& t)
{
    return distanceComposantes(o0, d0, Droite, o1, d1, Droite, s, t);
}

double Distance_Droite_Demi_Droite(const Point3D& o0, const Point3D& d0, const Point3D& o1,
                                   const Point3D& d1, double& s, double& t)
{
    return distanceComposantes(o0, d0, Droite, o1, d1, DemiDroite, s, t);
}

double Distance_Droite_Segment(const Point3D& o0, const Point3D& d0, const Point3D& o1, const Point3D& d1,
                               double& s, double& t)
{
    return distanceComposantes(o0, d0, Droite, o1, d1, Segment, s, t);
}

double Distance_Demi_Droites(const Point3D& o0, const Point3D& d0, const Point3D& o1, const Point3D& d1,
                             double& s, double& t)
{
    return distanceComposantes(o0, d0, DemiDroite, o1, d1, DemiDroite, s, t);
}

double Distance_Demi_Droite_Segment(const Point3D& o0, const Point3D& d0, const Point3D& o1,
                                    const Point3D& d1, double& s, double& t)
{
    return distanceComposantes(o0, d0, DemiDroite, o1, d1, Segment, s, t);
}

double Distance_Segments(const Point3D& o0, const Point3D& d0, const Point3D& o1, const Point3D& d1,
                         double& s, double& t)
{
    return distanceComposantes(o0, d0, Segment, o1, d1, Segment, s, t);
}

double Angle_Vecteur_2D(double x, double y)
{
    const double longueur = std::sqrt(x * x + y * y);
    if (longueur == 0 || !std::isfinite(longueur))
        return 0;
    const double a = std::acos(std::clamp(x / longueur, -1.0, 1.0)) * RadToDeg;
    // The arc cosine covers only the upper half plane; a negative y mirrors it, so (0, -1) gives
    // 360 - 90 = 270.
    return y >= 0 ? a : 360 - a;
}

float Angle_Vecteur_2D_Rayon(float x, float y, float longueur)
{
    if (longueur == 0)
        return 0;
    const double c = double(x) / double(longueur);
    if (!std::isfinite(c) || c < -1 || c > 1)
        return 0;
    const double a = std::acos(c) * RadToDeg;
    return float(y >= 0 ? a : 360 - a);
}

// Result in radians, from just above -Pi up to Pi, with 0 for the zero vector. The axes are
// answered first so that no quotient has a zero divisor. (-1, -1) gives -(Pi - Pi / 4) = -3 Pi /
// 4.
double Angle_Polaire(double x, double y)
{
    if (y == 0)
        return x >= 0 ? 0 : Pi;
    if (x == 0)
        return y > 0 ? Pi / 2 : -Pi / 2;
    if (x > 0)
        return std::atan(y / x);
    return (Pi - std::atan(std::abs(y) / std::abs(x))) * (y > 0 ? 1 : -1);
}

double Distance_Points_2D(double x1, double y1, double x2, double y2)
{
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

double Ramene_Angle_Pi(double angle)
{
    // Subtracting turns from an infinite value would never end, so it is returned as it came, like
    // NaN.
    if (!std::isfinite(angle))
        return angle;
    // Whole turns first, so that a huge angle does not loop for ever.
    if (std::abs(angle) > 64 * Pi)
        angle = std::remainder(angle, 2 * Pi);
    // Both ends are kept: Pi and -Pi stay as they are, while 3 Pi / 2 becomes -Pi / 2.
    while (angle > Pi)
        angle -= 2 * Pi;
    while (angle < -Pi)
        angle += 2 * Pi;
    return angle;
}

namespace {

// Inverts a function by scanning 201 steps of 1.8 degrees from 0 to a full turn and returning the
// middle of the first step whose end values enclose the argument. The sine of 0.5 is found in step
// 17, so the answer is 30.6 degrees (in radians) rather than 30. NaN fails both comparisons and
// ends with 0.
template <typename F>
double inverseTable(double valeur, F fonction)
{
    const double pas = Pi / 100;
    for (int i = 0; i <= 200; ++i) {
        const double angle = i * pas;
        const double u = fonction(angle - pas / 2);
        const double v = fonction(angle + pas / 2);
        if (valeur >= std::min(u, v) && valeur <= std::max(u, v))
            return angle;
    }
    return 0;
}

} // namespace

// The scan starts at 0, so -0.5 is found past the half turn, at 210.6 degrees in radians, and not
// as a negative angle.
double Arc_Sinus_Table(double valeur)
{
    return inverseTable(valeur, [](double a) { return std::sin(a); });
}

double Arc_Cosinus_Table(double valeur)
{
    return inverseTable(valeur, [](double a) { return std::cos(a); });
}

double Angle_Direction_Grossier(double x1, double y1, double x2, double y2)
{
    const double dx = x1 - x2, dy = y1 - y2;
    const double longueur = std::sqrt(dx * dx + dy * dy);
    const double u = dx / longueur, v = dy / longueur; // NaN for a zero vector: the tables give 0
    // The cosine leaves two candidates, a and its opposite b; the sine leaves e and its supplement
    // f. The closest pair across the two sets is averaged. From (0, 0) as second point to (3, 4)
    // as first, a and e are both 54 degrees, so the result is 54 where the exact angle is about
    // 53.13.
    const double a = Ramene_Angle_Pi(Arc_Cosinus_Table(u));
    const double b = Ramene_Angle_Pi(2 * Pi - a);
    const double e = Ramene_Angle_Pi(Arc_Sinus_Table(v));
    const double f = Ramene_Angle_Pi(Pi - e);
    const double af = std::abs(a - f), bf = std::abs(b - f), be = std::abs(b - e), ae = std::abs(a - e);
    const double plusPetit = std::min({af, bf, be, ae});
    double angle = 0;
    if (bf == plusPetit)
        angle = (b + f) / 2;
    else if (be == plusPetit)
        angle = (b + e) / 2;
    else if (af == plusPetit)
        angle = (a + f) / 2;
    else if (ae == plusPetit)
        angle = (a + e) / 2;
    return angle * RadToDeg;
}

// Built on the arc tangent of x / sqrt(1 - x^2), whose divisor is zero at 1 and -1, hence the two
// direct answers. Outside that range the result is NaN, which callers have to test for.
double Arc_Sinus(double x)
{
    if (x == 1)
        return Pi / 2;
    if (x == -1)
        return -Pi / 2;
    if (x < -1 || x > 1 || std::isnan(x))
        return std::numeric_limits<double>::quiet_NaN();
    return std::atan(x / std::sqrt(1 - x * x));
}

double Arc_Cosinus(double x)
{
    if (x == 1)
        return 0;
    if (x == -1)
        return Pi;
    if (x < -1 || x > 1 || std::isnan(x))
        return std::numeric_limits<double>::quiet_NaN();
    // The arc cosine is the complement of the arc sine, giving 0 to Pi: for x = 0.5 it is Pi / 2 -
    // Pi / 6 = Pi / 3.
    return Pi / 2 - std::atan(x / std::sqrt(1 - x * x));
}

} // namespace Fonction

#pragma once
// Stateless vector, angle and distance routines of the Fonction module.
// A line, ray or segment is passed as two Point3D in a row: its origin and
// its direction vector (for a segment, from the start to the end, so that
// parameter 0 is the start and 1 the end). Angles are in degrees where the
// name or the comment says so, otherwise in radians; the "2D" routines use X
// and Y only.

#include <numbers>

#include "core/point3d.h"

namespace Fonction {

inline constexpr double Pi = std::numbers::pi; // 4 x arctan(1)
inline constexpr double RadToDeg = 180.0 / Pi;
inline constexpr double DegToRad = Pi / 180.0;

// Vectors.
double Produit_Scalaire(const Point3D& a, const Point3D& b);
Point3D Produit_Vectoriel(const Point3D& a, const Point3D& b);
Point3D Difference_Vecteurs(const Point3D& a, const Point3D& b);                // a - b
Point3D Soustrait_Vecteur_Pondere(const Point3D& a, const Point3D& b, double k); // a - k b
Point3D Ajoute_Vecteur_Pondere(const Point3D& a, const Point3D& d, double k);    // a + k d
Point3D Milieu_Points(const Point3D& a, const Point3D& b);
double Norme_Vecteur(const Point3D& a);
double Distance_Points(const Point3D& a, const Point3D& b);
// a / |a|; a zero vector gives (0, 0, 0).
Point3D Normalise_Vecteur(const Point3D& a);
// Unit normal of (p - q) x (r - q); (0, 0, 0) for a degenerate triangle.
Point3D Normale_Triangle(const Point3D& p, const Point3D& q, const Point3D& r);
// Foot of the perpendicular from p on the line (o, d); d need not be a unit
// vector. A zero direction gives o.
Point3D Projection_Point_Droite(const Point3D& p, const Point3D& o, const Point3D& d);
// v rotated about the axis k (through the origin) by the angle, right-hand
// rule: (I + sin a K + (1 - cos a) K^2) v. The axis is used as given: a
// non-unit axis scales the correction terms.
Point3D Rotation_Vecteur_Axe(const Point3D& k, double angleDegres, const Point3D& v);
Point3D Rotation_Vecteur_Axe_Radians(const Point3D& k, double angle, const Point3D& v);
// Angle between a and b in degrees (0 to 180) times the sign (+1, 0, -1) of
// (a x b).n; 0 when a or b is a zero vector or a equals b.
double Angle_Signe_Vecteurs(const Point3D& a, const Point3D& b, const Point3D& n);
// Turning angle in degrees at p2 of the path p1, p2, p3 (0 straight on);
// 0 when p2 equals p1 or p3.
double Angle_Trois_Points(const Point3D& p1, const Point3D& p2, const Point3D& p3);

// Distance from p to a line, ray or segment (o, d). t gives back the
// parameter of the nearest point (clamped to the component). A zero
// direction counts as the point o (t = 0).
double Distance_Point_Droite_Param(const Point3D& p, const Point3D& o, const Point3D& d, double& t);
double Distance_Point_Demi_Droite(const Point3D& p, const Point3D& o, const Point3D& d, double& t);
double Distance_Point_Segment_Param(const Point3D& p, const Point3D& o, const Point3D& d, double& t);

// Distances between two linear components (origin, direction each); s and t
// give back the parameters of the two closest points. Lines take any
// parameter, rays 0 and above, segments 0 to 1.
double Distance_Droites(const Point3D& o0, const Point3D& d0, const Point3D& o1, const Point3D& d1,
                        double& s, double& t);
double Distance_Droite_Demi_Droite(const Point3D& o0, const Point3D& d0, const Point3D& o1,
                                   const Point3D& d1, double& s, double& t);
double Distance_Droite_Segment(const Point3D& o0, const Point3D& d0, const Point3D& o1, const Point3D& d1,
                               double& s, double& t);
double Distance_Demi_Droites(const Point3D& o0, const Point3D& d0, const Point3D& o1, const Point3D& d1,
                             double& s, double& t);
double Distance_Demi_Droite_Segment(const Point3D& o0, const Point3D& d0, const Point3D& o1,
                                    const Point3D& d1, double& s, double& t);
double Distance_Segments(const Point3D& o0, const Point3D& d0, const Point3D& o1, const Point3D& d1,
                         double& s, double& t);

// Plane angles.
// Direction angle of (x, y) in degrees, 0 to 360; a zero vector gives 0.
double Angle_Vecteur_2D(double x, double y);
// The same with the length given; 0 for a length of 0 or when the
// arithmetic fails (x / length outside -1 to 1).
float Angle_Vecteur_2D_Rayon(float x, float y, float longueur);
// Angle of the point (x, y) in radians, -pi to pi.
double Angle_Polaire(double x, double y);
double Distance_Points_2D(double x1, double y1, double x2, double y2);
// The angle brought into -pi to pi.
double Ramene_Angle_Pi(double angle);
// Coarse inverses on a table of 201 angles 0, pi/100, ... 2 pi; 0 when none fits.
double Arc_Sinus_Table(double valeur);
double Arc_Cosinus_Table(double valeur);
// Direction angle in degrees of (x1 - x2, y1 - y2) from the coarse inverses.
double Angle_Direction_Grossier(double x1, double y1, double x2, double y2);

// Inverse sine and cosine in radians; outside -1 to 1 the result is NaN.
double Arc_Sinus(double x);
double Arc_Cosinus(double x);

} // namespace Fonction

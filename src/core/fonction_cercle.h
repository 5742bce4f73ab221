#pragma once
// Arc and circle routines of the Fonction_Cercle module, in the XY plane
// unless a normal is given, and the distance helpers that the profile readers
// use without the parameter.

#include <QList>
#include <QString>

#include "core/point3d.h"

namespace Fonction_Cercle {

// Distance from p to the line (o, d), and to the segment from o to o + d.
double Distance_Point_Droite(const Point3D& p, const Point3D& o, const Point3D& d);
double Distance_Point_Segment(const Point3D& p, const Point3D& o, const Point3D& d);
// The point of the segment (o, d) nearest to p (o + t d, t clamped to 0..1).
Point3D Point_Proche_Segment(const Point3D& p, const Point3D& o, const Point3D& d);
// (radius cos a, radius sin a, 0) with the angle in degrees.
void Point_Cercle_Angle(double angleDegres, double rayon, Point3D& point);

// Sweep angle in degrees of the arc from S to E about C, and a point Q of
// the arc:
//  - E equal to S: a full circle, 360; Q is the point of the circle opposite S;
//  - chord equal to 2 R within 0.001: 180;
//  - otherwise the difference of the direction angles of S - C and E - C, each
//    brought into -180..180: a_E - a_S when the direction read as a number is
//    1, a_S - a_E otherwise. The difference is not brought back into 0..360
//    (a counter-clockwise arc from 90 to 0 degrees gives -90); callers test
//    for 180 or more.
// Q = C + R unit((E - S) x axis), with the axis (0, 0, -1) when the direction
// in upper case is "CW", else (0, 0, 1): the middle of the arc.
// Reading the direction as a number uses vb::CDbl: a text that is not a
// number ("CW") raises vb::RuntimeError(TypeMismatch) in the general case,
// which ends the calling reader as its error handling says.
double Angle_Balayage_Arc(const QString& direction, const Point3D& S, const Point3D& E, const Point3D& C,
                          double R, Point3D& Q);

// Intersections of the line (origin, direction) with the circle (centre, R)
// in the XY plane: 0, 1 (tangent) or 2. The list is resized to indexes 0..2
// and the points fill it from index 1 with Z = 0. A zero direction gives 0.
int Intersection_Droite_Cercle(const Point3D& origine, const Point3D& direction, const Point3D& centre,
                               float rayon, QList<Point3D>& points);

// Centre of the arc of radius R from P1 to P2 in the plane of normal n:
// M = (P1 + P2) / 2, centre = M + h w with w = unit(unit(P2 - P1) x n) and
// h = sqrt(R^2 - (|P2 - P1| / 2)^2), negated when cote is non-zero. A radius
// below half the chord gives h = 0 (the centre on the chord).
void Centre_Arc_Rayon(const Point3D& P1, const Point3D& P2, double R, const Point3D& n, short cote,
                      Point3D& milieu, Point3D& centre);

// Circle through three points: the normal of the triangle P3, P2, P1 and the
// meeting point of the perpendicular bisectors. Three points on a line show
// "CircleThreePt !" and leave the centre unchanged (the normal is then zero).
void Cercle_Trois_Points(const Point3D& P1, const Point3D& P2, const Point3D& P3, Point3D& centre,
                         Point3D& normale);

// Where the line (P, d1) meets the line (Q, d2): the point Q + t d2 and
// drapeau 0; parallel directions give drapeau 1, t = 0 and the point Q.
void Intersection_Droites(const Point3D& P, const Point3D& d1, const Point3D& Q, const Point3D& d2,
                          double& t, Point3D& point, short& drapeau);

} // namespace Fonction_Cercle

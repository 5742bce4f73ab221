#pragma once
// Distance from a point to a circle in space, shared by the profile builders
// and the profile editor's IGES routines.

#include "core/point3d.h"

namespace ECRITURE_IGES {

// The circle lies in the plane through `centre` with unit normal `normal` and
// has radius `radius`. `nearest` receives the point of the circle nearest to
// `point` (the point projected on the circle's plane, then carried from the
// centre to the radius) and the result is the distance to it.
// When the squared distance of the projection from the centre is below
// `tolerance` (the point lies on the circle's axis) every point of the circle
// is as near: `nearest` is (9e99, 9e99, 9e99) and the result is
// sqrt(radius^2 + h^2), h the height of the point above the plane.
// The profile editor passes its drawing tolerance; the profile builders pass
// ToleranceAxe.
double Distance_Point_Cercle(const Point3D& point, const Point3D& normal, const Point3D& centre,
                             double radius, Point3D& nearest, double tolerance);

inline constexpr double ToleranceAxe = 1e-12;
inline constexpr double PointIndefini = 9e99;

} // namespace ECRITURE_IGES

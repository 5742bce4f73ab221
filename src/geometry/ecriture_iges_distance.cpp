#include "geometry/ecriture_iges_distance.h"

#include <cmath>

namespace ECRITURE_IGES {

double Distance_Point_Cercle(const Point3D& point, const Point3D& normal, const Point3D& centre,
                             double radius, Point3D& nearest, double tolerance)
{
    const Point3D v{point.X - centre.X, point.Y - centre.Y, point.Z - centre.Z};
    const double d = normal.X * v.X + normal.Y * v.Y + normal.Z * v.Z;
    const Point3D w{v.X - d * normal.X, v.Y - d * normal.Y, v.Z - d * normal.Z};
    const double e = w.X * w.X + w.Y * w.Y + w.Z * w.Z;
    // A zero projection cannot be carried to the radius, whatever the
    // tolerance the caller gives.
    if (e >= tolerance && e > 0.0) {
        const double k = radius / std::sqrt(e);
        nearest = Point3D{centre.X + k * w.X, centre.Y + k * w.Y, centre.Z + k * w.Z};
        const double dx = point.X - nearest.X, dy = point.Y - nearest.Y, dz = point.Z - nearest.Z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    nearest = Point3D{PointIndefini, PointIndefini, PointIndefini};
    return std::sqrt(radius * radius + d * d);
}

} // namespace ECRITURE_IGES

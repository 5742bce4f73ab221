#pragma once
// Plane direction and slope of a segment, as the turning-tool profile code
// computes them.

#include "core/point3d.h"

namespace Partage_fonction_avec_tornimo {

// Direction angle in degrees, 0 to 360, of the segment from a to b (X and Y).
// A vertical segment gives 90 upwards and 270 otherwise (also for a = b).
float Angle_Direction_Points(const Point3D& a, const Point3D& b);
// Slope (b.Y - a.Y) / (b.X - a.X) in single precision; a vertical segment
// gives +3.2e13 when b is above a and -3.2e13 otherwise.
float Pente_Points(const Point3D& a, const Point3D& b);

} // namespace Partage_fonction_avec_tornimo

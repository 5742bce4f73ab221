#include "core/partage_fonction_avec_tornimo.h"

#include <cmath>

#include "core/fonction_geometrie.h"

namespace Partage_fonction_avec_tornimo {

float Angle_Direction_Points(const Point3D& a, const Point3D& b)
{
    if (a.X == b.X)
        return a.Y < b.Y ? 90.0f : 270.0f;
    if (a.Y == b.Y)
        return a.X < b.X ? 0.0f : 180.0f;
    const float pente = float((b.Y - a.Y) / (b.X - a.X));
    float angle = float(std::atan(double(pente)) * 180.0 / Fonction::Pi);
    if (angle < 0)
        angle += 360;
    if (a.X > b.X && angle != 180)
        angle += 180;
    if (a.Y > b.Y && angle == 90)
        angle += 180;
    if (angle > 360)
        angle -= 360;
    return angle;
}

float Pente_Points(const Point3D& a, const Point3D& b)
{
    if (a.X == b.X)
        return b.Y > a.Y ? 3.2e13f : -3.2e13f;
    return float((b.Y - a.Y) / (b.X - a.X));
}

} // namespace Partage_fonction_avec_tornimo

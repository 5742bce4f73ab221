#include "geometry/opengl_calculs.h"

#include <cmath>
#include <numbers>

namespace OpenGL {

double Angle_Segment(double x1, double y1, double x2, double y2)
{
    if (x1 == x2)
        return y1 < y2 ? 90.0 : 270.0;
    if (y1 == y2)
        return x1 < x2 ? 0.0 : 180.0;
    double a = std::atan((y2 - y1) / (x2 - x1)) * 180.0 / std::numbers::pi;
    if (a < 0)
        a += 360.0;
    if (x1 > x2 && a != 180.0)
        a += 180.0;
    if (y1 > y2 && a == 90.0)
        a += 180.0;
    if (a > 360.0)
        a -= 360.0;
    return a;
}

double Pente_Segment(double x1, double y1, double x2, double y2)
{
    if (x1 == x2)
        return y2 >= y1 ? 3.2e13 : -3.2e13;
    return (y2 - y1) / (x2 - x1);
}

} // namespace OpenGL

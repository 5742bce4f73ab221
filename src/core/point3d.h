#pragma once
// A point or a vector in space, in millimetres.

struct Point3D {
    double X = 0, Y = 0, Z = 0;
    bool operator==(const Point3D&) const = default;
};

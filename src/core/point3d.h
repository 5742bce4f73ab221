#pragma once
// A point or a vector in space, in millimetres.

struct Point3D { double X, Y, Z; };

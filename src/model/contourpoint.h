#pragma once
// One point of a contour drawn in the profile editor: X the radius, Y the
// height (mm); Kind "C" a vertex of the chain, "M" the centre of the arc that
// runs from the previous point to the next one.

#include <QString>

struct ContourPoint {
    float X = 0;
    float Y = 0;
    QString Kind;
};

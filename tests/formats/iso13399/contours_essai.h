#pragma once
// Contours written as lists of points for the STEP writer tests.

#include "model/holder.h"
#include "model/vbarray.h"

#include <initializer_list>

namespace essai {

struct Pt {
    float x, y;
    const char* kind;
};

inline VBArray<ProfilPoint> contour(std::initializer_list<Pt> points)
{
    VBArray<ProfilPoint> c;
    for (const Pt& p : points) {
        ProfilPoint q;
        q.X = p.x;
        q.Y = p.y;
        q.Kind = QString::fromLatin1(p.kind);
        c.append(q);
    }
    return c;
}

} // namespace essai

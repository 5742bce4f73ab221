#pragma once
// Contours written as lists of points for the STEP writer tests.

#include "core/settings.h"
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

// A component of that name whose outline is the points.
inline Holder composant(const char* ident, std::initializer_list<Pt> points)
{
    Holder h;
    h.Ident = QString::fromUtf8(ident);
    h.Profil = contour(points);
    h.NbProfil = h.Profil.count();
    return h;
}

// The default colours, whatever the registry of the test process holds.
struct CouleursParDefaut {
    CouleursParDefaut()
    {
        settings().Couleur_Outil = 33023;
        settings().Couleur_Queue = 4227200;
        settings().Couleur_Porte_Outil = 8421440;
    }
};

} // namespace essai

#pragma once
// Small elements for the 3D view tests.

#include "model/records.h"

namespace viewtest {

inline ProfilPoint pt(float x, float y, const char* kind = "C", const char* mark = "")
{
    ProfilPoint p;
    p.X = x;
    p.Y = y;
    p.Kind = QString::fromLatin1(kind);
    p.Mark = QString::fromLatin1(mark);
    return p;
}

// A cutter of a type, 10 mm, cutting length 30, overall 80, shank 10.
inline Cutter cutter(int numType, float D = 10, float Lc = 30)
{
    Cutter c;
    c.NumType = numType;
    c.Ident = QStringLiteral("T%1").arg(numType);
    c.Unit = QStringLiteral("MM");
    c.Diameter = D;
    c.CutEdgeLen = Lc;
    c.TotalLen = 80;
    c.Length = 80;
    c.ShankDiam = 10;
    return c;
}

inline Holder holder(const char* ident, float dn, float up, float length)
{
    Holder h;
    h.Ident = QString::fromLatin1(ident);
    h.Type = QStringLiteral("TOOLHOLDER");
    h.Unit = QStringLiteral("MM");
    h.CpDn.Diam = dn;
    h.CpUp.Diam = up;
    h.Length = length;
    return h;
}

// A holder with a revolved contour: a collar, a taper marked "C", a top.
inline Holder holderWithCone()
{
    Holder h = holder("CONE", 20, 40, 60);
    const ProfilPoint pts[] = {
        pt(0, 0), pt(10, 0), pt(15, 10), pt(30, 20), pt(20, 40, "C", "C"), pt(15, 60, "C", "C"), pt(0, 60)};
    for (const ProfilPoint& p : pts)
        h.Profil.append(p);
    h.NbProfil = h.Profil.count();
    return h;
}

} // namespace viewtest

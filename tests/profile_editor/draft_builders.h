#pragma once
// Builders of the records the profile editor tests start from: drawing
// points and arcs, and profile points and their 1-based lists.

#include <QString>
#include <string>
#include <vector>

#include "model/holder.h"
#include "profile_editor/moddrafting.h"

inline DraftPoint P(float x, float y)
{
    DraftPoint p;
    p.X = x;
    p.Y = y;
    return p;
}

inline DraftArc Arc(float cx, float cy, float r, float s, float e)
{
    DraftArc a;
    a.Center = P(cx, cy);
    a.Radius = r;
    a.StartAngle = s;
    a.EndAngle = e;
    return a;
}

inline ProfilPoint PP(float x, float y, const char* kind = "C", const char* mark = "")
{
    ProfilPoint p;
    p.X = x;
    p.Y = y;
    p.Kind = kind;
    p.Mark = mark;
    return p;
}

inline VBArray<ProfilPoint> Pts(const std::vector<ProfilPoint>& v)
{
    VBArray<ProfilPoint> a;
    for (const auto& p : v)
        a.append(p);
    return a;
}

// A contour as text: "C(0,0) M(0,5) ..." (kind, X, Y of each point).
inline std::string ContourText(const VBArray<ContourPoint>& c)
{
    std::string s;
    for (const ContourPoint& p : c)
        s += p.Kind.toStdString() + "(" + QString::number(p.X).toStdString() + "," +
             QString::number(p.Y).toStdString() + ") ";
    return s;
}

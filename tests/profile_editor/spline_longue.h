#pragma once
// A DXF drawing made of one long spline, built in memory.

#include <QByteArray>

#include <algorithm>
#include <cmath>

// The half outline of an end mill D12 x 75 (D10 shank) drawn as one spline
// through `n` points spread along it, on layer "1". Without `compte`, the
// entity leaves out its fit-point count (group 74).
inline QByteArray SplineLongue(int n, bool compte = true)
{
    const double pts[][2] = {{0, 0}, {5, 0}, {5, 40}, {6, 45}, {6, 75}, {0, 75}};
    double total = 0;
    for (int i = 0; i < 5; ++i)
        total += std::hypot(pts[i + 1][0] - pts[i][0], pts[i + 1][1] - pts[i][1]);
    QByteArray d = "0\nSECTION\n2\nENTITIES\n0\nSPLINE\n8\n1\n70\n8\n71\n3\n72\n0\n73\n0\n";
    if (compte)
        d += "74\n" + QByteArray::number(n) + "\n";
    d.reserve(d.size() + qsizetype(n) * 40);
    for (int k = 0; k < n; ++k) {
        double s = total * k / (n - 1);
        int i = 0;
        double l = 0;
        for (;; ++i) {
            l = std::hypot(pts[i + 1][0] - pts[i][0], pts[i + 1][1] - pts[i][1]);
            if (i == 4 || s <= l)
                break;
            s -= l;
        }
        const double t = std::min(s / l, 1.0);
        d += "11\n" + QByteArray::number(pts[i][0] + (pts[i + 1][0] - pts[i][0]) * t, 'f', 6) + "\n21\n" +
             QByteArray::number(pts[i][1] + (pts[i + 1][1] - pts[i][1]) * t, 'f', 6) + "\n31\n0.0\n";
    }
    d += "0\nENDSEC\n0\nEOF\n";
    return d;
}

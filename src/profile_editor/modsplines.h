#pragma once
// Curves through or on a spline's stored points: a natural cubic spline
// through fit points (placed at equal parameter steps) and one Bezier curve
// of degree n on control points.

#include "profile_editor/moddrafting.h"

namespace modSplines {

struct Coefficients {
    // 1-based pieces, 1-based coefficients c1..c4 (index 0 unused).
    std::vector<std::vector<double>> X, Y;
};

void BezierCurve(const std::vector<DraftPoint>& p, std::vector<DraftPoint>& out);
void NaturalSpline(const std::vector<DraftPoint>& p, std::vector<DraftPoint>& out);
Coefficients NaturalSplineCoefficients(const std::vector<DraftPoint>& p, int n);
// 1-based arrays of size k + 1; xOut/yOut are resized to k + 1.
void SolveTridiagonal(const std::vector<double>& sub, const std::vector<double>& diag,
                      const std::vector<double>& sup, const std::vector<double>& rx,
                      const std::vector<double>& ry, int k, std::vector<double>& xOut,
                      std::vector<double>& yOut);
double RangeProduct(int a, int b);

} // namespace modSplines

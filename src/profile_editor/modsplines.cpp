// Spline curve points.

#include "profile_editor/modsplines.h"

#include <algorithm>
#include <cmath>

namespace modSplines {

double RangeProduct(int a, int b)
{
    double p = 1;
    for (int i = b; i <= a; ++i)
        p *= i;
    return p;
}

namespace {

// The curve by de Casteljau's construction: exact, but n * n steps a point.
void BezierDeCasteljau(const std::vector<DraftPoint>& p, std::vector<DraftPoint>& out, int n, int m)
{
    std::vector<double> x(n + 1), y(n + 1), z(n + 1);
    for (int i = 1; i < m; ++i) {
        const double t = static_cast<double>(i) / m;
        for (int j = 0; j <= n; ++j) {
            x[j] = p[j].X;
            y[j] = p[j].Y;
            z[j] = p[j].Z;
        }
        for (int r = 1; r <= n; ++r)
            for (int j = 0; j <= n - r; ++j) {
                x[j] = (1 - t) * x[j] + t * x[j + 1];
                y[j] = (1 - t) * y[j] + t * y[j + 1];
                z[j] = (1 - t) * z[j] + t * z[j + 1];
            }
        out[i].X = static_cast<float>(x[0]);
        out[i].Y = static_cast<float>(y[0]);
        out[i].Z = static_cast<float>(z[0]);
    }
}

// The same curve by the Bernstein sum, only where its weights count:
// around j = n t they fall off as a bell of width about the square root of
// n, and the terms below e^-40 of the greatest are left out. From the
// greatest, each weight is the one beside it times a ratio (no binomial
// coefficient, which overflows a double, and no exponential per term: a
// spline of thousands of points is drawn at every redraw). A point then
// costs the square root of n, not n squared.
void BezierBernstein(const std::vector<DraftPoint>& p, std::vector<DraftPoint>& out, int n, int m)
{
    const double seuil = std::exp(-40.0);
    for (int i = 1; i < m; ++i) {
        const double t = static_cast<double>(i) / m;
        const double q = t / (1 - t);
        const int j0 = std::clamp(static_cast<int>(std::lround(n * t)), 0, n);
        double sw = 0, sx = 0, sy = 0, sz = 0;
        auto ajouter = [&](int j, double w) {
            sw += w;
            sx += w * p[j].X;
            sy += w * p[j].Y;
            sz += w * p[j].Z;
        };
        ajouter(j0, 1);
        // Upwards: w(j + 1) = w(j) (n - j) / (j + 1) t / (1 - t).
        double w = 1;
        for (int j = j0; j < n; ++j) {
            w *= static_cast<double>(n - j) / (j + 1) * q;
            if (w < seuil)
                break;
            ajouter(j + 1, w);
        }
        // Downwards: w(j - 1) = w(j) j / (n - j + 1) (1 - t) / t.
        w = 1;
        for (int j = j0; j > 0; --j) {
            w *= static_cast<double>(j) / (n - j + 1) / q;
            if (w < seuil)
                break;
            ajouter(j - 1, w);
        }
        out[i].X = static_cast<float>(sx / sw);
        out[i].Y = static_cast<float>(sy / sw);
        out[i].Z = static_cast<float>(sz / sw);
    }
}

} // namespace

// The Bezier curve of degree n on all the points, never forming binomial
// coefficients, which overflow a double beyond 170 points.
void BezierCurve(const std::vector<DraftPoint>& p, std::vector<DraftPoint>& out)
{
    if (p.empty() || out.empty())
        return;
    const int n = static_cast<int>(p.size()) - 1;
    const int m = static_cast<int>(out.size()) - 1;
    auto copyXYZ = [](DraftPoint& d, const DraftPoint& s) {
        d.X = s.X;
        d.Y = s.Y;
        d.Z = s.Z;
    };
    copyXYZ(out[0], p[0]);
    if (m == 0)
        return;
    copyXYZ(out[m], p[n]);
    // A short spline keeps the exact construction; a long one (a curve
    // exported as thousands of control points) would take minutes by it.
    if (n <= 64)
        BezierDeCasteljau(p, out, n, m);
    else
        BezierBernstein(p, out, n, m);
}

void SolveTridiagonal(const std::vector<double>& sub, const std::vector<double>& diag,
                      const std::vector<double>& sup, const std::vector<double>& rx,
                      const std::vector<double>& ry, int k, std::vector<double>& xOut,
                      std::vector<double>& yOut)
{
    xOut.assign(k + 1, 0.0);
    yOut.assign(k + 1, 0.0);
    if (k < 1)
        return;
    std::vector<double> gamma(k + 1, 0.0);
    double beta = diag[1];
    if (beta == 0)
        return;
    xOut[1] = rx[1] / beta;
    yOut[1] = ry[1] / beta;
    int solved = 1;
    for (int i = 2; i <= k; ++i) {
        gamma[i] = sup[i - 1] / beta;
        beta = diag[i] - sub[i] * gamma[i];
        if (beta == 0)
            break;
        xOut[i] = (rx[i] - sub[i] * xOut[i - 1]) / beta;
        yOut[i] = (ry[i] - sub[i] * yOut[i - 1]) / beta;
        solved = i;
    }
    for (int i = solved - 1; i >= 1; --i) {
        xOut[i] -= gamma[i + 1] * xOut[i + 1];
        yOut[i] -= gamma[i + 1] * yOut[i + 1];
    }
}

Coefficients NaturalSplineCoefficients(const std::vector<DraftPoint>& p, int n)
{
    Coefficients c;
    if (n < 2 || static_cast<int>(p.size()) < n)
        return c;
    const double h = 1.0 / (n - 1);
    // Second derivatives at the points, zero at both ends.
    std::vector<double> mx(n, 0.0), my(n, 0.0);
    const int k = n - 2;
    if (k >= 1) {
        std::vector<double> sub(k + 1, 1.0), diag(k + 1, 4.0), sup(k + 1, 1.0), rx(k + 1), ry(k + 1);
        for (int i = 1; i <= k; ++i) {
            rx[i] = 6.0 * (double(p[i + 1].X) - 2.0 * p[i].X + p[i - 1].X) / (h * h);
            ry[i] = 6.0 * (double(p[i + 1].Y) - 2.0 * p[i].Y + p[i - 1].Y) / (h * h);
        }
        std::vector<double> sx, sy;
        SolveTridiagonal(sub, diag, sup, rx, ry, k, sx, sy);
        for (int i = 1; i <= k; ++i) {
            mx[i] = sx[i];
            my[i] = sy[i];
        }
    }
    c.X.assign(n, std::vector<double>(5, 0.0));
    c.Y.assign(n, std::vector<double>(5, 0.0));
    auto piece = [h](std::vector<double>& row, const std::vector<double>& m, int j, double pj, double pj1) {
        row[4] = (m[j] - m[j - 1]) / (6 * h);
        row[3] = m[j - 1] / 2;
        row[2] = (pj - pj1) / h - (2 * m[j - 1] + m[j]) * h / 6;
        row[1] = pj1;
    };
    for (int j = 1; j <= n - 1; ++j) {
        piece(c.X[j], mx, j, p[j].X, p[j - 1].X);
        piece(c.Y[j], my, j, p[j].Y, p[j - 1].Y);
    }
    return c;
}

void NaturalSpline(const std::vector<DraftPoint>& p, std::vector<DraftPoint>& out)
{
    if (p.empty() || out.empty())
        return;
    const int n = static_cast<int>(p.size()) - 1;
    const int m = static_cast<int>(out.size()) - 1;
    out[0].X = p[0].X;
    out[0].Y = p[0].Y;
    out[0].Z = p[0].Z;
    if (m == 0)
        return;
    out[m].X = p[n].X;
    out[m].Y = p[n].Y;
    out[m].Z = p[n].Z;
    if (n < 1)
        return;
    const Coefficients c = NaturalSplineCoefficients(p, n + 1);
    for (int i = 1; i < m; ++i) {
        const double u = static_cast<double>(i) / m;
        int k = static_cast<int>(std::floor(u * n)) + 1;
        if (k > n)
            k = n;
        const double a = u - static_cast<double>(k - 1) / n;
        const auto& cx = c.X[k];
        const auto& cy = c.Y[k];
        out[i].X = static_cast<float>(((cx[4] * a + cx[3]) * a + cx[2]) * a + cx[1]);
        out[i].Y = static_cast<float>(((cy[4] * a + cy[3]) * a + cy[2]) * a + cy[1]);
        out[i].Z = 0; // the editor never uses Z
    }
}

} // namespace modSplines

namespace modDrafting {

void SplineCurvePoints(const DraftSpline& s, std::vector<DraftPoint>& out)
{
    out.clear();
    if (s.Points.empty())
        return;
    const int n = static_cast<int>(s.Points.size()) - 1;
    if (n <= 1) {
        DraftPoint p;
        p.X = s.Points[0].X;
        p.Y = s.Points[0].Y;
        p.Z = s.Points[0].Z;
        out.push_back(p);
        return;
    }
    const int m = n >= 20 ? 2 * n + 10 : 15 + n * n;
    out.assign(m + 1, DraftPoint{});
    if (s.FitCount != 0)
        modSplines::NaturalSpline(s.Points, out);
    else
        modSplines::BezierCurve(s.Points, out);
}

} // namespace modDrafting

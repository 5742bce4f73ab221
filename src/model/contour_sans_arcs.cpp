#include "model/contour_sans_arcs.h"

#include <cmath>
#include <numbers>

namespace model {

bool Centre_Arc(const ProfilPoint& p)
{
    return p.Kind == QLatin1String("M") || p.Kind == QLatin1String("NM");
}

VBArray<ProfilPoint> Contour_Sans_Arcs(const VBArray<ProfilPoint>& p)
{
    constexpr double DeuxPi = 2 * std::numbers::pi;
    constexpr double Pas = 5.0 * std::numbers::pi / 180.0;
    const int n = p.count();
    VBArray<ProfilPoint> r;
    for (int k = 1; k <= n; ++k) {
        const ProfilPoint& q = p[k];
        if (!Centre_Arc(q)) {
            r.append(q);
            continue;
        }
        if (k == 1 || k == n || Centre_Arc(p[k - 1]) || Centre_Arc(p[k + 1]))
            continue;
        const ProfilPoint& debut = p[k - 1];
        const ProfilPoint& fin = p[k + 1];
        const double r0 = std::hypot(double(debut.X) - q.X, double(debut.Y) - q.Y);
        const double r1 = std::hypot(double(fin.X) - q.X, double(fin.Y) - q.Y);
        if (!(r0 > 1e-6) || !(r1 > 1e-6))
            continue;
        const double a0 = std::atan2(double(debut.Y) - q.Y, double(debut.X) - q.X);
        const double a1 = std::atan2(double(fin.Y) - q.Y, double(fin.X) - q.X);
        const bool horaire = q.ArcDir == QLatin1String("CW");
        double balayage = horaire ? a0 - a1 : a1 - a0;
        balayage = std::fmod(balayage, DeuxPi);
        if (balayage <= 1e-12)
            balayage += DeuxPi;
        if (horaire)
            balayage = -balayage;
        const int m = std::max(1, int(std::ceil(std::fabs(balayage) / Pas - 1e-9)));
        const double delta = balayage / m;
        if (horaire) {
            // A cove: points on the arc.
            for (int i = 1; i < m; ++i) {
                const double t = double(i) / m;
                const double a = a0 + balayage * t;
                const double rayon = r0 + (r1 - r0) * t;
                ProfilPoint x = fin;
                x.X = float(q.X + rayon * std::cos(a));
                x.Y = float(q.Y + rayon * std::sin(a));
                r.append(x);
            }
            continue;
        }
        // A convex edge: where the tangents at the ends of each step meet,
        // just outside the arc.
        const double dehors = 1.0 / std::cos(delta / 2);
        for (int i = 1; i <= m; ++i) {
            const double t = (i - 0.5) / m;
            const double a = a0 + balayage * t;
            const double rayon = (r0 + (r1 - r0) * t) * dehors;
            ProfilPoint x = fin;
            x.X = float(q.X + rayon * std::cos(a));
            x.Y = float(q.Y + rayon * std::sin(a));
            r.append(x);
        }
    }
    return r;
}

} // namespace model

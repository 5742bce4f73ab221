// Spline curve points: counts, the Bezier curve and the natural cubic spline.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "profile_editor/modsplines.h"

#include "draft_builders.h"

using namespace modDrafting;

namespace {

DraftSpline Spline(std::vector<DraftPoint> pts, int16_t fit)
{
    DraftSpline s;
    s.Points = std::move(pts);
    s.FitCount = fit;
    return s;
}

} // namespace

TEST(Splines, CurvePointCounts)
{
    struct Case {
        int points;
        size_t curve;
    } cases[] = {{1, 1}, {2, 1}, {3, 20}, {4, 25}, {20, 377}, {21, 51}};
    for (const auto& c : cases)
        for (int16_t fit : {0, 1}) {
            std::vector<DraftPoint> pts;
            for (int i = 0; i < c.points; ++i)
                pts.push_back(P(float(i), float(i % 3)));
            std::vector<DraftPoint> out;
            SplineCurvePoints(Spline(pts, fit), out);
            EXPECT_EQ(out.size(), c.curve) << c.points << " points, fit " << fit;
            EXPECT_FLOAT_EQ(out.front().X, 0);
        }
    std::vector<DraftPoint> none;
    SplineCurvePoints(DraftSpline{}, none);
    EXPECT_TRUE(none.empty());
}

TEST(Splines, BezierSquare)
{
    std::vector<DraftPoint> out;
    SplineCurvePoints(Spline({P(0, 0), P(0, 10), P(10, 10), P(10, 0)}, 0), out);
    ASSERT_EQ(out.size(), 25u);
    EXPECT_FLOAT_EQ(out[0].X, 0);
    EXPECT_FLOAT_EQ(out[24].X, 10);
    EXPECT_FLOAT_EQ(out[24].Y, 0);
    EXPECT_NEAR(out[12].X, 5, 1e-5);
    EXPECT_NEAR(out[12].Y, 7.5, 1e-5);
    // t = 1/4: Bernstein weights 27/64, 27/64, 9/64, 1/64.
    const double t = 6.0 / 24, u = 1 - t;
    EXPECT_NEAR(out[6].X, 3 * t * t * u * 10 + t * t * t * 10, 1e-5);
    EXPECT_NEAR(out[6].Y, 3 * t * u * u * 10 + 3 * t * t * u * 10, 1e-5);
}

TEST(Splines, LargeControlSplineKeepsItsPlace)
{
    // Beyond 170 points the binomial coefficients overflow a double; the curve
    // must still lie among its points, far from the origin.
    std::vector<DraftPoint> pts;
    for (int i = 0; i < 300; ++i)
        pts.push_back(P(1000.0f + i, 500.0f + 20.0f * std::sin(i / 10.0f)));
    std::vector<DraftPoint> out;
    SplineCurvePoints(Spline(pts, 0), out);
    ASSERT_EQ(out.size(), 2u * 299 + 10 + 1);
    for (const auto& p : out) {
        EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
        EXPECT_GE(p.X, 1000 - 1e-3);
        EXPECT_LE(p.X, 1299 + 1e-3);
        EXPECT_GT(p.Y, 470);
    }
    EXPECT_NEAR(out[out.size() / 2].X, 1149.5, 0.5); // symmetric in X about the middle
}

// A long control-point spline (a curve exported as thousands of points) is
// computed by the Bernstein sum, not point by point of de Casteljau's
// construction: the curve is the same.
TEST(Splines, LongBezierIsTheSameCurve)
{
    std::vector<DraftPoint> pts;
    for (int i = 0; i < 120; ++i)
        pts.push_back(P(float(i), 5.0f + 3.0f * std::sin(i / 7.0f)));
    std::vector<DraftPoint> out;
    SplineCurvePoints(Spline(pts, 0), out);
    ASSERT_EQ(out.size(), 2u * 119 + 10 + 1);
    const int m = static_cast<int>(out.size()) - 1;
    for (const int i : {1, m / 7, m / 3, m / 2, m - 1}) {
        const long double t = static_cast<long double>(i) / m;
        std::vector<long double> x(pts.size()), y(pts.size());
        for (size_t j = 0; j < pts.size(); ++j) {
            x[j] = pts[j].X;
            y[j] = pts[j].Y;
        }
        for (size_t r = 1; r < pts.size(); ++r)
            for (size_t j = 0; j + r < pts.size(); ++j) {
                x[j] = (1 - t) * x[j] + t * x[j + 1];
                y[j] = (1 - t) * y[j] + t * y[j + 1];
            }
        EXPECT_NEAR(out[size_t(i)].X, double(x[0]), 1e-4) << i;
        EXPECT_NEAR(out[size_t(i)].Y, double(y[0]), 1e-4) << i;
    }
}

TEST(Splines, NaturalSpline)
{
    const std::vector<DraftPoint> pts{P(0, 0), P(10, 10), P(20, 0)};
    const modSplines::Coefficients c = modSplines::NaturalSplineCoefficients(pts, 3);
    ASSERT_EQ(c.Y.size(), 3u);
    EXPECT_NEAR(c.Y[1][4], -40, 1e-9);
    EXPECT_NEAR(c.Y[1][3], 0, 1e-9);
    EXPECT_NEAR(c.Y[1][2], 30, 1e-9);
    EXPECT_NEAR(c.Y[1][1], 0, 1e-9);
    EXPECT_NEAR(c.Y[1][4] * 0.125 + c.Y[1][2] * 0.5, 10, 1e-9); // Y(0.5) is P(1)
    EXPECT_NEAR(c.X[1][2], 20, 1e-9); // X is linear: slope 10 per 0.5

    // Through its ends; the fit points fall on the curve where i/m = k/n.
    std::vector<DraftPoint> out;
    SplineCurvePoints(Spline({P(0, 0), P(10, 10), P(20, 0), P(30, 5), P(40, 0)}, 5), out);
    ASSERT_EQ(out.size(), 32u); // n = 4, m = 31: no interior fit point is hit
    EXPECT_FLOAT_EQ(out.back().X, 40);
    std::vector<DraftPoint> out3;
    SplineCurvePoints(Spline({P(0, 0), P(10, 10), P(20, 0)}, 1), out3); // m = 19
    for (size_t i = 1; i + 1 < out3.size(); ++i)
        EXPECT_FALSE(std::fabs(out3[i].X - 10) < 1e-4 && std::fabs(out3[i].Y - 10) < 1e-4);

    // The same points as control points give another curve, through the ends only.
    std::vector<DraftPoint> bez;
    SplineCurvePoints(Spline({P(0, 0), P(10, 10), P(20, 0)}, 0), bez);
    EXPECT_LT(bez[10].Y, out3[10].Y);

    // Tridiagonal solve of a 2x2 system: [4 1; 1 4] x = (5, 5) -> (1, 1).
    std::vector<double> x, y;
    modSplines::SolveTridiagonal({0, 1, 1}, {0, 4, 4}, {0, 1, 1}, {0, 5, 5}, {0, 10, 10}, 2, x, y);
    EXPECT_NEAR(x[1], 1, 1e-12);
    EXPECT_NEAR(x[2], 1, 1e-12);
    EXPECT_NEAR(y[2], 2, 1e-12);
    EXPECT_DOUBLE_EQ(modSplines::RangeProduct(5, 3), 60);
    EXPECT_DOUBLE_EQ(modSplines::RangeProduct(2, 3), 1);
}

// ---- Following a long spline ------------------------------------------------------------

#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "profile_editor/detection_dessin.h"
#include "support/scripted_ui.h"

namespace {

// A spline of 20,000 control points (degree 3, one knot between each): a
// tool's side, the quarter of a ball R6 and a flank to 80.
DraftSpline LongueSpline()
{
    constexpr int n = 20000;
    DraftSpline s;
    s.Degree = 3;
    for (int i = 0; i < n + 4; ++i)
        s.Knots.push_back(std::clamp(i - 3, 0, n - 3) / double(n - 3));
    const double quart = 3 * M_PI, longueur = quart + 74;
    for (int i = 0; i < n; ++i) {
        const double t = i * longueur / (n - 1);
        DraftPoint p;
        p.X = 6;
        p.Y = static_cast<float>(6 + t - quart);
        if (t < quart) {
            p.X = static_cast<float>(6 * std::cos(-M_PI / 2 + t / 6));
            p.Y = static_cast<float>(6 + 6 * std::sin(-M_PI / 2 + t / 6));
        }
        s.Control.push_back(p);
    }
    s.Points = s.Control;
    return s;
}

// Esc pressed at the n-th time events run.
class EscAu : public ScriptedUi {
public:
    explicit EscAu(int n) : n_(n) {}
    void letEventsRun() override
    {
        if (++eventRuns == n_)
            ui::requestAbort();
    }

private:
    int n_;
};

} // namespace

// One curve of thousands of points says how far its following has come, and
// Esc stops it, the curve left as it was.
TEST(SuiviCourbes, ALongSplineShowsItsProgressAndEscStopsIt)
{
    settings().MYLangId = 1036;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    const QString texte = Ressource::Lire_Texte(22459).arg(1).arg(1).arg(QString());
    const QString debut = texte.left(texte.indexOf(", ") + 1);
    {
        ScriptedUi ui;
        ui::clearAbort();
        Drawing g;
        g.Splines.push_back(LongueSpline());
        int suivies = 0;
        bool interrompu = true;
        EXPECT_TRUE(DetectionDessin::Suivre_Courbes(g, 0.1, &suivies, &interrompu).isEmpty());
        EXPECT_EQ(suivies, 1);
        EXPECT_FALSE(interrompu);
        EXPECT_TRUE(g.Splines.empty());
        const QStringList dits = ui.status1 + ui.status2;
        EXPECT_TRUE(std::any_of(dits.begin(), dits.end(), [&](const QString& t) { return t.startsWith(debut); }))
            << dits.join('|').toStdString();
    }
    {
        EscAu ui(2);
        ui::clearAbort();
        Drawing g;
        g.Splines.push_back(LongueSpline());
        bool interrompu = false;
        DetectionDessin::Suivre_Courbes(g, 0.1, nullptr, &interrompu);
        EXPECT_TRUE(interrompu);
        EXPECT_EQ(g.Splines.size(), 1u);
        EXPECT_TRUE(g.Lines.empty());
        EXPECT_TRUE(g.Arcs.empty());
        ui::clearAbort();
    }
}

#include "profile_editor/sessionediteur.h"

// A spline of thousands of control points is followed span by span: it
// enters as a chain of lines shorter than the tolerance, each end on the
// curve within it, not as two elements a span (which every later step of
// the detection would go through, for minutes, out of reach of Esc).
TEST(SuiviCourbes, ALongSplineEntersAsAShortChainOnTheCurve)
{
    ScriptedUi ui;
    ui::clearAbort();
    Drawing g;
    g.Splines.push_back(LongueSpline());
    EXPECT_TRUE(DetectionDessin::Suivre_Courbes(g, 0.1).isEmpty());
    const size_t elements = g.Lines.size() + g.Arcs.size();
    // The side is 83.4 long: about 834 lines of a tenth; 20,000 spans.
    EXPECT_GT(elements, 0u);
    EXPECT_LT(elements, 2000u);
    // Away from the ball (R6 centred at 0, 6), the flank at X = 6.
    auto ecart = [](double x, double y) {
        return y <= 6 ? std::fabs(std::hypot(x, y - 6) - 6) : std::fabs(x - 6);
    };
    double pire = 0;
    for (const DraftLine& l : g.Lines)
        pire = std::max({pire, ecart(l.P1.X, l.P1.Y), ecart(l.P2.X, l.P2.Y)});
    EXPECT_LE(pire, 0.1);
}

// Through the detection: the long spline's progress is said on the status
// line and Esc while it is followed stops the detection, nothing made;
// without Esc it gives the ball mill drawn.
TEST(SuiviCourbes, EscStopsTheDetectionOfALongSpline)
{
    settings().MYLangId = 1036;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    const QString texte = Ressource::Lire_Texte(22459).arg(1).arg(1).arg(QString());
    const QString debut = texte.left(texte.indexOf(", ") + 1);
    for (const bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "Esc" : "no Esc");
        EscAu ui(esc ? 6 : -1);
        modDrafting::reset();
        Drawings().resize(1);
        Drawings()[0].Splines.push_back(LongueSpline());
        Drawings()[0].Lines.push_back(LineFromCoords(0, 80, 6, 80));
        SessionEditeur s;
        s.OptionType = 3;
        s.ZoomCentre();
        s.CmdFull_Click();
        const QStringList dits = ui.status1 + ui.status2;
        EXPECT_TRUE(std::any_of(dits.begin(), dits.end(), [&](const QString& t) { return t.startsWith(debut); }))
            << dits.join('|').toStdString();
        if (esc) {
            EXPECT_EQ(s.RaisonEchec, Ressource::Lire_Texte(21421));
            EXPECT_EQ(editor().ContourReady, 0);
            EXPECT_EQ(Drawings()[0].Splines.size(), 1u);
        } else {
            ASSERT_EQ(editor().ContourReady, -1) << s.RaisonEchec.toStdString();
            float rayon = 0, haut = 0;
            for (const ContourPoint& p : editor().Contour) {
                rayon = std::max(rayon, p.X);
                haut = std::max(haut, p.Y);
            }
            EXPECT_NEAR(rayon, 6, 0.01);
            EXPECT_NEAR(haut, 80, 0.01);
        }
        ui::clearAbort();
    }
    modDrafting::reset();
}

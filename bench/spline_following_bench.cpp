// A long SPLINE in a drawing, as a CAD export writes a tool's flank: cubic,
// N control points on clamped uniform knots. Measured at 500, 1,000 and
// 2,000 points: following it as arcs and lines ("Détection Profil" does so
// before its sweeps), its curve points (what the window draws and zooms
// on), and the whole "Détection Profil" of a half tool whose flank it is.
// Each should grow about as the number of points. The detection as the
// window runs it, its callbacks installed, at 10,000 and 100,000 fit points.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "profile_editor/detection_dessin.h"
#include "profile_editor/moddrafting.h"
#include "profile_editor/sessionediteur.h"

using namespace modDrafting;

namespace {

// The flank climbs 0.05 a control point and waves 0.5 about the radius 5.
DraftSpline makeSpline(int n)
{
    DraftSpline s;
    s.Degree = 3;
    s.ControlCount = static_cast<int16_t>(n);
    for (int i = 0; i < n; ++i) {
        DraftPoint p;
        p.X = static_cast<float>(5 + 0.5 * std::sin(i * 0.2));
        p.Y = static_cast<float>(i * 0.05);
        s.Points.push_back(p);
    }
    s.Control = s.Points;
    for (int i = 0; i < n + 4; ++i)
        s.Knots.push_back(std::clamp(i - 3, 0, n - 3));
    s.KnotCount = static_cast<int16_t>(s.Knots.size());
    s.Props.Name = QStringLiteral("0");
    return s;
}

// The drawing the detection runs on: the spline as a tool's side, closed by
// its tip and its end, alone in a fresh drawing model.
void dessinerOutil(const DraftSpline& s)
{
    const float haut = s.Points.back().Y;
    modDrafting::reset();
    Drawing g;
    g.Name = QStringLiteral("0");
    g.Splines.push_back(s);
    g.Lines.push_back(LineFromCoords(0, 0, 5, 0));
    g.Lines.push_back(LineFromCoords(5, haut, 0, haut));
    Drawings().push_back(g);
}

void BM_SplineFollowing(benchmark::State& state)
{
    const int n = int(state.range(0));
    const DraftSpline s = makeSpline(n);
    for (auto _ : state) {
        Drawing g;
        g.Splines.push_back(s);
        int suivies = 0;
        benchmark::DoNotOptimize(DetectionDessin::Suivre_Courbes(g, 0.1, &suivies));
        benchmark::DoNotOptimize(g.Arcs.size() + g.Lines.size());
    }
    state.SetComplexityN(n);
}

void BM_SplineCurvePoints(benchmark::State& state)
{
    const int n = int(state.range(0));
    const DraftSpline s = makeSpline(n);
    std::vector<DraftPoint> out;
    for (auto _ : state) {
        SplineCurvePoints(s, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetComplexityN(n);
}

void BM_Detection(benchmark::State& state)
{
    const int n = int(state.range(0));
    const DraftSpline s = makeSpline(n);
    for (auto _ : state) {
        state.PauseTiming();
        dessinerOutil(s);
        SessionEditeur session;
        session.OptionType = 0;
        session.ZoomCentre();
        state.ResumeTiming();
        session.CmdFull_Click();
        benchmark::DoNotOptimize(editor().Contour.count());
    }
    state.SetComplexityN(n);
}

// The same detection as the window runs it: a flank given by N fit points,
// and the window's callbacks installed, each redraw drawing and each snap
// rebuild measuring the splines still in the drawing through their curve
// points. The detection makes them once, at its end, so this grows as the
// headless detection does, up to 100,000 points.
void BM_DetectionInWindow(benchmark::State& state)
{
    const int n = int(state.range(0));
    DraftSpline s = makeSpline(n);
    // A flank 80 long that waves four times, whatever the number of points
    // (a scan of one tool, finer or coarser).
    for (int i = 0; i < n; ++i) {
        s.Points[size_t(i)].X = static_cast<float>(5 + 0.5 * std::sin(8 * M_PI * i / (n - 1)));
        s.Points[size_t(i)].Y = static_cast<float>(80.0 * i / (n - 1));
    }
    s.Control.clear();
    s.Knots.clear();
    s.KnotCount = 0;
    s.ControlCount = 0;
    s.FitCount = static_cast<int16_t>(std::min(n, 32767));
    int64_t points = 0;
    auto courbes = [&points] {
        std::vector<DraftPoint> v;
        for (const DraftSpline& sp : Drawings()[0].Splines) {
            SplineCurvePoints(sp, v);
            points += static_cast<int64_t>(v.size());
        }
    };
    for (auto _ : state) {
        state.PauseTiming();
        dessinerOutil(s);
        SessionEditeur session;
        session.rappels.Redessiner = [&](const QString&) { courbes(); };
        session.rappels.GetSnap = courbes;
        session.OptionType = 0;
        session.ZoomCentre();
        state.ResumeTiming();
        session.CmdFull_Click();
        benchmark::DoNotOptimize(editor().Contour.count());
    }
    state.counters["curve_points"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kAvgIterations);
    state.SetComplexityN(n);
}

} // namespace

BENCHMARK(BM_SplineFollowing)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SplineCurvePoints)->Arg(500)->Arg(1000)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_Detection)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DetectionInWindow)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();

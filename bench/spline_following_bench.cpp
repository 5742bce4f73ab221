// A long SPLINE in a drawing, as a CAD export writes a tool's flank: cubic,
// N control points on clamped uniform knots. Measured at 500, 1,000 and
// 2,000 points: following it as arcs and lines ("Détection Profil" does so
// before its sweeps), its curve points (what the window draws and zooms
// on), and the whole "Détection Profil" of a half tool whose flank it is.
// Each should grow about as the number of points.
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
    const float haut = s.Points.back().Y;
    for (auto _ : state) {
        state.PauseTiming();
        modDrafting::reset();
        Drawing g;
        g.Name = QStringLiteral("0");
        g.Splines.push_back(s);
        g.Lines.push_back(LineFromCoords(0, 0, 5, 0));
        g.Lines.push_back(LineFromCoords(5, haut, 0, haut));
        Drawings().push_back(g);
        SessionEditeur session;
        session.OptionType = 0;
        session.ZoomCentre();
        state.ResumeTiming();
        session.CmdFull_Click();
        benchmark::DoNotOptimize(editor().Contour.count());
    }
    state.SetComplexityN(n);
}

} // namespace

BENCHMARK(BM_SplineFollowing)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SplineCurvePoints)->Arg(500)->Arg(1000)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_Detection)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();

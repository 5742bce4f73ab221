// The profile editor's band sweeps: "Ordonner TXF" (taking elements band by
// band and building the contour) and "Sélection Profile Final" (deleting what
// lies inside the outline), on a generated holder outline 200 mm high made of
// N elements, with the tolerance (band step) of 0.1 and 0.01.
#include <benchmark/benchmark.h>

#include "profile_editor/moddrafting.h"
#include "profile_editor/sessionediteur.h"

using namespace modDrafting;

namespace {

// An outline climbing from Y 0 to 200: short vertical lines alternating with
// small fillet arcs and a step outward every tenth element, and an inner line
// beside every twentieth element for the clean-up to delete.
Drawing makeOutline(int elements)
{
    Drawing d;
    d.Name = QStringLiteral("0");
    const float step = 200.0f / float(elements);
    float x = 10, y = 0;
    for (int i = 0; i < elements; ++i) {
        if (i % 20 == 19) {
            d.Lines.push_back(LineFromCoords(x - 4, y, x - 4, y + step));
        } else if (i % 2 == 1) {
            DraftArc a;
            a.Center.X = x - step / 2;
            a.Center.Y = y + step / 2;
            a.Radius = step / 2;
            a.StartAngle = 270;
            a.EndAngle = 90;
            d.Arcs.push_back(a);
            y += step;
        } else {
            const float nx = i % 10 == 0 ? x + 0.5f : x;
            d.Lines.push_back(LineFromCoords(nx, y, nx, y + step));
            x = nx;
            y += step;
        }
    }
    return d;
}

void Setup(int elements, double tol, SessionEditeur& s)
{
    modDrafting::reset();
    Drawings().push_back(makeOutline(elements));
    editor().DTol = tol;
    s.ViewWindow = LineFromCoords(-1, -1, 20, 201);
}

void BM_Order(benchmark::State& state)
{
    const int n = int(state.range(0));
    const double tol = state.range(1) == 0 ? 0.1 : 0.01;
    for (auto _ : state) {
        state.PauseTiming();
        SessionEditeur s;
        Setup(n, tol, s);
        state.ResumeTiming();
        s.CmdOrder_Click();
        benchmark::DoNotOptimize(editor().Contour.count());
    }
    state.SetLabel(tol == 0.1 ? "DTol 0.1" : "DTol 0.01");
}

void BM_Clean(benchmark::State& state)
{
    const int n = int(state.range(0));
    const double tol = state.range(1) == 0 ? 0.1 : 0.01;
    for (auto _ : state) {
        state.PauseTiming();
        SessionEditeur s;
        Setup(n, tol, s);
        state.ResumeTiming();
        s.CmdClean_Click();
        benchmark::DoNotOptimize(Drawings()[0].Lines.size());
    }
    state.SetLabel(tol == 0.1 ? "DTol 0.1" : "DTol 0.01");
}

} // namespace

BENCHMARK(BM_Order)->ArgsProduct({{1000, 10000}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Clean)->ArgsProduct({{1000, 10000}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();

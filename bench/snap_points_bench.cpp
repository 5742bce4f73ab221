// The profile editor rebuilds its snap list (end and middle points, edit
// points, crossings of every pair) after nearly every mouse release; this
// measures it over generated drawings of lines and arcs.
#include <benchmark/benchmark.h>

#include <cmath>

#include "profile_editor/moddrafting.h"

using namespace modDrafting;

// A tool-profile-like drawing: a staircase of lines with a fillet arc at
// every other corner, plus a few long lines across that cross many elements.
static Drawing makeDrawing(int elements)
{
    Drawing d;
    float x = 0, y = 0;
    for (int i = 0; i < elements; ++i) {
        if (i % 50 == 49) {
            d.Lines.push_back(LineFromCoords(-10, y * 0.5f, x + 10, y * 0.5f + 3));
        } else if (i % 2 == 0) {
            const float nx = x + 2 + (i % 7) * 0.3f;
            d.Lines.push_back(LineFromCoords(x, y, nx, y));
            x = nx;
        } else {
            DraftArc a;
            a.Center.X = x;
            a.Center.Y = y + 1;
            a.Radius = 1;
            a.StartAngle = 270;
            a.EndAngle = 360;
            d.Arcs.push_back(a);
            x += 1;
            y += 1;
            const float ny = y + 1.5f;
            d.Lines.push_back(LineFromCoords(x, y, x, ny));
            y = ny;
            ++i;
        }
    }
    return d;
}

static void BM_IntersectAllOnlyOnBoth(benchmark::State& state)
{
    const Drawing d = makeDrawing(int(state.range(0)));
    const RefList list = ListElements(d);
    PointList out;
    for (auto _ : state) {
        IntersectAll(d, list, out, true);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["elements"] = double(list.size());
    state.counters["crossings"] = double(out.size());
}
BENCHMARK(BM_IntersectAllOnlyOnBoth)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

static void BM_WholeSnapList(benchmark::State& state)
{
    const Drawing d = makeDrawing(int(state.range(0)));
    const RefList list = ListElements(d);
    PointList snaps, pts;
    for (auto _ : state) {
        snaps.clear();
        for (const ElementRef& r : list) {
            EndMidPoints(d, r, pts);
            snaps.insert(snaps.end(), pts.begin(), pts.end());
            EditPoints(d, r, pts);
            snaps.insert(snaps.end(), pts.begin(), pts.end());
        }
        IntersectAll(d, list, pts, true);
        snaps.insert(snaps.end(), pts.begin(), pts.end());
        benchmark::DoNotOptimize(snaps.data());
    }
    state.counters["snaps"] = double(snaps.size());
}
BENCHMARK(BM_WholeSnapList)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

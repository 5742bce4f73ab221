// The profile editor's band sweeps: "Ordonner TXF" (taking elements band by
// band and building the contour) and "Sélection Profile Final" (deleting what
// lies inside the outline), on a generated holder outline 200 mm high made of
// N elements, with the tolerance (band step) of 0.1 and 0.01. And the whole
// import of a DXF end mill whose side is drawn as N tiny lines, or as one
// LWPOLYLINE of N vertices (reading, then "Détection Profil"): it should grow
// about as N, or N log N.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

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

// A Ø12 x 80 end mill's half outline: its tip and its top as single lines,
// its side from (6, 0) to (6, 80) as `n` lines end to end, or as one
// LWPOLYLINE of n + 1 vertices.
QByteArray makeTinyLinesDxf(int n, bool polyline)
{
    QByteArray b = "0\nSECTION\n2\nENTITIES\n"
                   "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n6\n21\n0\n"
                   "0\nLINE\n8\n0\n10\n6\n20\n80\n11\n0\n21\n80\n";
    auto y = [n](int i) { return QByteArray::number(80.0 * i / n, 'f', 7); };
    if (polyline) {
        b += "0\nLWPOLYLINE\n8\n0\n90\n" + QByteArray::number(n + 1) + "\n70\n0\n";
        for (int i = 0; i <= n; ++i)
            b += "10\n6\n20\n" + y(i) + "\n";
    } else {
        for (int i = 0; i < n; ++i)
            b += "0\nLINE\n8\n0\n10\n6\n20\n" + y(i) + "\n11\n6\n21\n" + y(i + 1) + "\n";
    }
    b += "0\nENDSEC\n0\nEOF\n";
    return b;
}

void BM_TinyLinesImport(benchmark::State& state)
{
    const int n = int(state.range(0));
    const bool polyline = state.range(1) == 1;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("side.dxf"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(makeTinyLinesDxf(n, polyline)) < 0) {
            state.SkipWithError("cannot write the drawing");
            return;
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        modDrafting::reset();
        SessionEditeur s;
        state.ResumeTiming();
        s.Charger_dxf(path);
        s.txtRot = QStringLiteral("0");
        s.OptionType = 4;
        s.CmdFull_Click();
        benchmark::DoNotOptimize(editor().Contour.count());
    }
    state.SetLabel(polyline ? "LWPOLYLINE" : "LINE");
    state.SetComplexityN(n);
}

} // namespace

BENCHMARK(BM_TinyLinesImport)
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_Order)->ArgsProduct({{1000, 10000}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Clean)->ArgsProduct({{1000, 10000}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();

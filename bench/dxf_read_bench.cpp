// Reading a DXF drawing into the profile editor's model: generated files of
// lines, arcs and polylines in the model space.
#include <benchmark/benchmark.h>

#include "profile_editor/moddrafting.h"

static QByteArray makeDxf(int entities)
{
    QByteArray b = "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n  0\r\nENDSEC\r\n"
                   "  0\r\nSECTION\r\n  2\r\nTABLES\r\n  0\r\nTABLE\r\n  2\r\nLAYER\r\n 70\r\n2\r\n"
                   "  0\r\nLAYER\r\n  2\r\nCUT\r\n 70\r\n0\r\n 62\r\n1\r\n  6\r\nCONTINUOUS\r\n"
                   "  0\r\nLAYER\r\n  2\r\nNOCUT\r\n 70\r\n0\r\n 62\r\n5\r\n  6\r\nDASHED\r\n"
                   "  0\r\nENDTAB\r\n  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    for (int i = 0; i < entities; ++i) {
        const QByteArray x = QByteArray::number(i * 0.25), y = QByteArray::number(i % 97 * 0.5);
        switch (i % 3) {
        case 0:
            b += "  0\r\nLINE\r\n  8\r\nCUT\r\n 10\r\n" + x + "\r\n 20\r\n" + y + "\r\n 11\r\n" + x +
                 "\r\n 21\r\n12.5\r\n";
            break;
        case 1:
            b += "  0\r\nARC\r\n  8\r\nNOCUT\r\n 10\r\n" + x + "\r\n 20\r\n" + y +
                 "\r\n 40\r\n2.5\r\n 50\r\n30\r\n 51\r\n120\r\n";
            break;
        default:
            b += "  0\r\nPOLYLINE\r\n  8\r\nCUT\r\n 66\r\n1\r\n  0\r\nVERTEX\r\n  8\r\nCUT\r\n 10\r\n" + x +
                 "\r\n 20\r\n0\r\n  0\r\nVERTEX\r\n  8\r\nCUT\r\n 10\r\n" + x + "\r\n 20\r\n" + y +
                 "\r\n  0\r\nSEQEND\r\n";
        }
    }
    b += "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    return b;
}

static void BM_ReadDxf(benchmark::State& state)
{
    const QByteArray data = makeDxf(int(state.range(0)));
    for (auto _ : state) {
        Drawings_t d;
        std::vector<DraftLayer> layers;
        modDrafting::ReadDXFData({}, d, layers, data);
        benchmark::DoNotOptimize(d.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * data.size());
}
BENCHMARK(BM_ReadDxf)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

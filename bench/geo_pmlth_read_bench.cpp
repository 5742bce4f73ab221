// Reading a .geo drawing into the profile editor's model, and a PowerMill
// holder file into the library: generated files of lines and arcs, and of
// holder segments, at two sizes ten times apart (the time per byte stays the
// same when the reads are linear).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "formats/cam2/lecture_powermill.h"
#include "model/library.h"
#include "profile_editor/moddrafting.h"

static QByteArray makeGeo(int records)
{
    QByteArray b = "\"Zoom\"\r\n0,0,100,100\r\n\"LAYERS\"\r\n\"Layer\"\r\n1,\"CUT\"\r\n\"GEO\"\r\n\"D1\"\r\n0\r\n";
    for (int i = 0; i < records; ++i) {
        const QByteArray x = QByteArray::number(i % 1000 * 0.25);
        b += "\"Line\"\r\n" + x + ",0," + x + ",12.5,1,0,1,\"CUT\"\r\n";
        b += "\"Arc\"\r\n" + x + ",5,2.5,30,120,1,0,1,\"CUT\"\r\n";
    }
    return b;
}

static void BM_ReadGeo(benchmark::State& state)
{
    const QByteArray data = makeGeo(int(state.range(0)));
    for (auto _ : state) {
        Drawings_t d;
        DraftLine box;
        modDrafting::ReadGeoData(box, d, data);
        benchmark::DoNotOptimize(d.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * data.size());
}
BENCHMARK(BM_ReadGeo)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

static void BM_ReadPmlth(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/holder.pmlth");
    QByteArray data = "PMLTH\r\n# holder\r\n# segments\r\n";
    for (int i = 0; i < state.range(0); ++i)
        data += QByteArray::number(5 + i % 3) + ' ' + QByteArray::number(40 + 2 * (i % 2)) + " 40\r\n";
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) {
        state.SkipWithError("cannot write the holder file");
        return;
    }
    f.close();
    for (auto _ : state) {
        model::reset();
        LECTURE_PowerMill::Lecture_PMLTH(path, false, -1, 0.0f);
    }
    model::reset();
    state.SetBytesProcessed(int64_t(state.iterations()) * data.size());
}
BENCHMARK(BM_ReadPmlth)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

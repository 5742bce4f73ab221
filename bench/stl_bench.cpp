// STL files: reading a large binary mesh (what the STL import and the
// simulation readers wait for) and writing a large mesh as ASCII (the STL
// export). One generated binary file of 1,000,000 facets (50 MB); facets per
// second are reported as items.
#include <benchmark/benchmark.h>

#include "core/userinterface.h"
#include "geometry/export_stl.h"
#include "geometry/import_stl.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace {

constexpr quint32 NbFacettes = 1000000;

void Float(char* p, float f)
{
    quint32 u;
    std::memcpy(&u, &f, 4);
    qToLittleEndian(u, p);
}

// A binary STL of n facets: a strip of triangles on a wavy surface.
QByteArray Binaire(quint32 n)
{
    QByteArray b(qsizetype(84) + qsizetype(50) * n, '\0');
    std::memcpy(b.data(), "bench", 5);
    qToLittleEndian(n, b.data() + 80);
    char* p = b.data() + 84;
    for (quint32 i = 0; i < n; ++i, p += 50) {
        const float x = float(i % 1000), y = float(i / 1000), z = std::sin(x * 0.01f) * 5.0f;
        const float v[12] = {0, 0, 1, x, y, z, x + 1, y, z + 0.5f, x, y + 1, z - 0.25f};
        for (int k = 0; k < 12; ++k)
            Float(p + 4 * k, v[k]);
    }
    return b;
}

const QString& Fichier()
{
    static const QString path = [] {
        const QString p = QDir::temp().filePath(QStringLiteral("tallemo_stl_bench.stl"));
        QFile f(p);
        if (f.open(QIODevice::WriteOnly))
            f.write(Binaire(NbFacettes));
        return p;
    }();
    return path;
}

void BM_ReadBinaryStl(benchmark::State& state)
{
    const QString& path = Fichier();
    Solid mesh;
    for (auto _ : state) {
        ui::clearAbort();
        Import_STL::LireFichierSTL(path, mesh);
        benchmark::DoNotOptimize(mesh.Vertex.data());
    }
    if (mesh.NbFacet != int(NbFacettes))
        state.SkipWithError("the generated file was not read whole");
    state.SetItemsProcessed(int64_t(state.iterations()) * NbFacettes);
    state.SetBytesProcessed(int64_t(state.iterations()) * (84 + 50 * int64_t(NbFacettes)));
}

void BM_WriteAsciiStl(benchmark::State& state)
{
    Solid mesh;
    Import_STL::LireFichierSTL(Fichier(), mesh);
    const QString out = QDir::temp().filePath(QStringLiteral("tallemo_stl_bench_out.stl"));
    bool ok = true;
    for (auto _ : state)
        ok = Export_STL::SauverSTL(out, mesh) && ok;
    if (!ok)
        state.SkipWithError("the ASCII file was not written");
    state.SetItemsProcessed(int64_t(state.iterations()) * mesh.NbFacet);
    state.counters["file_MB"] = double(QFile(out).size()) / 1e6;
    QFile::remove(out);
}

} // namespace

BENCHMARK(BM_ReadBinaryStl)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteAsciiStl)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QFile::remove(Fichier());
    return 0;
}

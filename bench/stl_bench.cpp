// STL files: reading a large binary mesh (what the STL import and the
// simulation readers wait for) and writing a large mesh as ASCII (the STL
// export). One generated binary file of 1,000,000 facets (50 MB); facets per
// second are reported as items. The yardstick of the import is a plain read of
// the same facets into a vector (one read of the file, twelve floats a facet);
// the import's run prints its ratio to it. The export is run on the first
// 100,000 facets and on all 1,000,000: each prints how far the process's
// resident memory rose above what it held before the write (the high-water
// mark is reset first), which stays the same for both when the text is
// streamed to the file.
#include <benchmark/benchmark.h>

#include "core/userinterface.h"
#include "geometry/export_stl.h"
#include "geometry/import_stl.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>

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

struct FacetteBrute {
    float v[12];
};

// The facets of the file read plainly into a vector: one read, then twelve
// floats a facet.
std::vector<FacetteBrute> LectureSimple(const QString& path)
{
    std::vector<FacetteBrute> facettes;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return facettes;
    const QByteArray b = f.read(f.size());
    if (b.size() < 84)
        return facettes;
    const quint32 n = qFromLittleEndian<quint32>(b.constData() + 80);
    facettes.reserve(n);
    const char* p = b.constData() + 84;
    for (quint32 i = 0; i < n && p + 50 <= b.constData() + b.size(); ++i, p += 50) {
        FacetteBrute fb;
        std::memcpy(fb.v, p, sizeof fb.v);
        facettes.push_back(fb);
    }
    return facettes;
}

double SecondesLectureSimple(const QString& path)
{
    double meilleur = 1e300;
    for (int k = 0; k < 3; ++k) {
        const auto debut = std::chrono::steady_clock::now();
        const auto facettes = LectureSimple(path);
        benchmark::DoNotOptimize(facettes.data());
        meilleur = std::min(meilleur, std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count());
    }
    return meilleur;
}

// A field of /proc/self/status in megabytes ("VmHWM", "VmRSS"), or -1.
double StatutMo(const char* champ)
{
    std::ifstream f("/proc/self/status");
    std::string ligne;
    const std::string cle = std::string(champ) + ":";
    while (std::getline(f, ligne))
        if (ligne.compare(0, cle.size(), cle) == 0)
            return std::stod(ligne.substr(cle.size())) / 1024.0; // kB
    return -1;
}

// Resets the peak resident size to the present one; false where the system
// does not allow it (the figure is then the process's whole peak).
bool RemettrePic()
{
    std::ofstream f("/proc/self/clear_refs");
    f << "5";
    f.flush();
    return bool(f);
}

double PicMemoireMo()
{
    const double hwm = StatutMo("VmHWM");
    if (hwm >= 0)
        return hwm;
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void BM_PlainReadFacets(benchmark::State& state)
{
    const QString& path = Fichier();
    for (auto _ : state) {
        const auto facettes = LectureSimple(path);
        benchmark::DoNotOptimize(facettes.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * NbFacettes);
}

void BM_ReadBinaryStl(benchmark::State& state)
{
    const QString& path = Fichier();
    const double simple = SecondesLectureSimple(path);
    Solid mesh;
    double lecture = 0;
    for (auto _ : state) {
        ui::clearAbort();
        const auto debut = std::chrono::steady_clock::now();
        Import_STL::LireFichierSTL(path, mesh);
        lecture += std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
        benchmark::DoNotOptimize(mesh.Vertex.data());
    }
    if (mesh.NbFacet != int(NbFacettes))
        state.SkipWithError("the generated file was not read whole");
    state.counters["plain_read_ms"] = simple * 1e3;
    if (state.iterations() > 0 && simple > 0)
        state.counters["x_plain_read"] = lecture / double(state.iterations()) / simple;
    state.SetItemsProcessed(int64_t(state.iterations()) * NbFacettes);
    state.SetBytesProcessed(int64_t(state.iterations()) * (84 + 50 * int64_t(NbFacettes)));
}

// The ASCII export of the first range(0) facets of the generated mesh.
void BM_WriteAsciiStl(benchmark::State& state)
{
    Solid mesh;
    Import_STL::LireFichierSTL(Fichier(), mesh);
    const int n = std::min<int>(int(state.range(0)), mesh.NbFacet);
    mesh.Normal.resize(size_t(n));
    mesh.Vertex.resize(size_t(3 * n));
    mesh.Normal.shrink_to_fit();
    mesh.Vertex.shrink_to_fit();
    mesh.NbFacet = n;
    mesh.NbVertex = 3 * n;
    const QString out = QDir::temp().filePath(QStringLiteral("tallemo_stl_bench_out.stl"));
    bool ok = true;
    double croissance = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double avant = StatutMo("VmRSS");
        const bool remis = RemettrePic();
        state.ResumeTiming();
        ok = Export_STL::SauverSTL(out, mesh) && ok;
        state.PauseTiming();
        if (remis && avant >= 0)
            croissance = std::max(croissance, PicMemoireMo() - avant);
        state.ResumeTiming();
    }
    if (!ok)
        state.SkipWithError("the ASCII file was not written");
    state.SetItemsProcessed(int64_t(state.iterations()) * mesh.NbFacet);
    state.counters["facets"] = n;
    state.counters["file_MB"] = double(QFile(out).size()) / 1e6;
    // Resident memory above what the process held before the write.
    state.counters["peak_growth_MB"] = croissance;
    QFile::remove(out);
}

// The import of the ASCII text of the same mesh.
void BM_ReadAsciiStl(benchmark::State& state)
{
    Solid mesh;
    Import_STL::LireFichierSTL(Fichier(), mesh);
    const QString ascii = QDir::temp().filePath(QStringLiteral("tallemo_stl_bench_ascii.stl"));
    if (!Export_STL::SauverSTL(ascii, mesh)) {
        state.SkipWithError("the ASCII file was not written");
        return;
    }
    for (auto _ : state) {
        ui::clearAbort();
        Import_STL::LireFichierSTL(ascii, mesh);
        benchmark::DoNotOptimize(mesh.Vertex.data());
    }
    if (mesh.NbFacet != int(NbFacettes))
        state.SkipWithError("the ASCII file was not read whole");
    state.SetItemsProcessed(int64_t(state.iterations()) * NbFacettes);
    QFile::remove(ascii);
}

} // namespace

BENCHMARK(BM_WriteAsciiStl)->Arg(100000)->Arg(int(NbFacettes))->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PlainReadFacets)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadBinaryStl)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadAsciiStl)->Unit(benchmark::kMillisecond)->Iterations(2);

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

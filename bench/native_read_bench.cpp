// Loading the library: what the user waits for at start-up and at every
// "Ouvrir Lib Outil". The same bytes are also parsed by libxml2 and, when it is
// installed, by pugixml into a tree, as the reference for what a parser alone
// costs; the ratios are printed as counters of the reader's run, so that one
// run shows the read and the parses side by side for 1,000, 10,000 and 100,000
// elements.
#include <benchmark/benchmark.h>

#include "library_generator.h"

#include "core/ressource.h"
#include "core/settings.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <libxml/parser.h>
#ifdef TALLEMO_BENCH_PUGIXML
#include <pugixml.hpp>
#endif

#include <chrono>
#include <malloc.h>

namespace {


// The file of a generated library of n elements, written once per size.
const QByteArray& fichier(int n)
{
    static QHash<int, QByteArray> cache;
    auto it = cache.find(n);
    if (it != cache.end())
        return it.value();
    settings().MYLangId = 1036;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    settings().CreateBakFile = false;
    settings().GestionUID = false;
    libgen::generate(n);
    const QString path = QDir::temp().filePath(QStringLiteral("tallemo_native_read_bench.xml"));
    QByteArray octets;
    if (ECRITURE_XML::Ecriture_Librairie_XML(path, 1) == 0) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            octets = f.readAll();
    }
    QFile::remove(path);
    model::reset();
    return cache.insert(n, octets).value();
}

// Seconds libxml2 takes to build the tree of the bytes (best of three).
double secondesLibxml2(const QByteArray& octets)
{
    double meilleur = 1e300;
    for (int k = 0; k < 3; ++k) {
        const auto debut = std::chrono::steady_clock::now();
        xmlDocPtr doc = xmlReadMemory(octets.constData(), int(octets.size()), "library.xml", "windows-1252",
                                      XML_PARSE_RECOVER | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
        const auto fin = std::chrono::steady_clock::now();
        xmlFreeDoc(doc);
        meilleur = std::min(meilleur, std::chrono::duration<double>(fin - debut).count());
    }
    return meilleur;
}

#ifdef TALLEMO_BENCH_PUGIXML
// pugixml's tree of the bytes, decoded from Windows-1252 as the reader does.
bool parsePugixml(const QByteArray& octets)
{
    pugi::xml_document doc;
    return bool(doc.load_buffer(octets.constData(), size_t(octets.size()), pugi::parse_default,
                                pugi::encoding_latin1));
}

// Seconds pugixml takes to build the tree of the bytes (best of three).
double secondesPugixml(const QByteArray& octets)
{
    double meilleur = 1e300;
    for (int k = 0; k < 3; ++k) {
        const auto debut = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(parsePugixml(octets));
        meilleur = std::min(meilleur, std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count());
    }
    return meilleur;
}
#endif

void BM_LoadNativeLibrary(benchmark::State& state)
{
    const QByteArray& octets = fichier(int(state.range(0)));
    if (octets.isEmpty()) {
        state.SkipWithError("the generated library could not be written");
        return;
    }
    // The completion of the cutting data is part of what the user waits for.
    LECTURE_XML::Services_Par_Defaut();
    const double libxml2 = secondesLibxml2(octets);
#ifdef TALLEMO_BENCH_PUGIXML
    const double pugixml = secondesPugixml(octets);
#endif
    int resultat = 0;
    double lecture = 0;
    for (auto _ : state) {
        state.PauseTiming();
        model::reset();
        state.ResumeTiming();
        const auto debut = std::chrono::steady_clock::now();
        resultat = LECTURE_XML::Lecture_Librairie_XML_Octets(octets, 1, QString());
        lecture += std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    }
    if (resultat <= 0)
        state.SkipWithError("the generated library was not read");
    state.SetBytesProcessed(int64_t(state.iterations()) * octets.size());
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
    state.counters["file_MB"] = double(octets.size()) / 1e6;
    state.counters["libxml2_ms"] = libxml2 * 1e3;
    // How many times the parse alone the whole load takes.
    if (state.iterations() > 0 && libxml2 > 0)
        state.counters["x_libxml2"] = lecture / double(state.iterations()) / libxml2;
#ifdef TALLEMO_BENCH_PUGIXML
    state.counters["pugixml_ms"] = pugixml * 1e3;
    if (state.iterations() > 0 && pugixml > 0)
        state.counters["x_pugixml"] = lecture / double(state.iterations()) / pugixml;
#endif
    model::reset();
}

// libxml2 alone on the same bytes, timed by the benchmark itself.
void BM_Libxml2ParseSameBytes(benchmark::State& state)
{
    const QByteArray& octets = fichier(int(state.range(0)));
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadMemory(octets.constData(), int(octets.size()), "library.xml", "windows-1252",
                                      XML_PARSE_RECOVER | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * octets.size());
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

#ifdef TALLEMO_BENCH_PUGIXML
// pugixml alone on the same bytes, timed by the benchmark itself.
void BM_PugixmlParseSameBytes(benchmark::State& state)
{
    const QByteArray& octets = fichier(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(parsePugixml(octets));
    state.SetBytesProcessed(int64_t(state.iterations()) * octets.size());
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
#endif

} // namespace

BENCHMARK(BM_LoadNativeLibrary)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadNativeLibrary)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Libxml2ParseSameBytes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libxml2ParseSameBytes)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);
#ifdef TALLEMO_BENCH_PUGIXML
BENCHMARK(BM_PugixmlParseSameBytes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlParseSameBytes)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);
#endif

int main(int argc, char** argv)
{
    // Both runs get the same allocator settings. With the defaults, a fresh
    // process hands large blocks back to the system at each free, and
    // libxml2's parse of these files then costs about ten times more in page
    // faults than after one big load; fixed thresholds make the two figures
    // comparable whatever ran before.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

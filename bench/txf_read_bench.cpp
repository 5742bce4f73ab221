// Importing a Tebis TXF library: the files of the writer benchmark (1,000,
// 10,000 and 100,000 generated elements, written here again when missing),
// read into an emptied library; elements per second. The native read of the
// same generated library is timed in the same run: x_native is how many times
// the native read's cost per element the TXF read's is; so is the line split
// of the same bytes (limit_ms, ratio).
#include <benchmark/benchmark.h>

#include "library_generator.h"

#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "libfiles/ecriture_tebis_txf.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "libfiles/lecture_tebis.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"
#include "paired_limit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>

namespace {

// Seconds per element of the native read of the generated library of n
// elements (best of two), or 0 when it cannot be written.
double secondesNativeParElement(int n)
{
    settings().CreateBakFile = false;
    settings().GestionUID = false;
    libgen::generate(n);
    const QString path = QDir::temp().filePath(QStringLiteral("tallemo_txf_read_bench_native.xml"));
    QByteArray octets;
    if (ECRITURE_XML::Ecriture_Librairie_XML(path, 1) == 0)
        textlines::readFile(path, octets);
    QFile::remove(path);
    if (octets.isEmpty())
        return 0;
    double meilleur = 1e300;
    for (int k = 0; k < 2; ++k) {
        const auto debut = std::chrono::steady_clock::now();
        LECTURE_XML::Lecture_Librairie_XML_Octets(octets, 1, QString());
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
        // Elements counted as the TXF run counts them.
        const ToolListe& lib = Librairie();
        const int lus = lib.NB_Tool_Ind + lib.NB_Comp_Ind + lib.NB_Assm;
        if (lus > 0)
            meilleur = std::min(meilleur, s / lus);
    }
    model::reset();
    return meilleur < 1e300 ? meilleur : 0;
}

} // namespace

static void BM_ReadTxfLibrary(benchmark::State& state)
{
    settings().MYLangId = 1036;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    settings().Version_Tebis = 2.3f;
    settings().CreateLogFile = false;
    const QString path = QDir::temp().filePath(QStringLiteral("tallemo_txf_write_bench_%1.txf").arg(state.range(0)));
    if (!QFileInfo::exists(path)) {
        libgen::generate(int(state.range(0)));
        if (ECRITURE_TEBIS_TXF::Ecriture_Librairie_TXF(path) != 0) {
            state.SkipWithError("the library could not be written");
            return;
        }
    }
    const double natif = secondesNativeParElement(int(state.range(0)));
    QByteArray octets;
    textlines::readFile(path, octets);
    int elements = 0;
    double lecture = 0;
    paired::run(state, octets, paired::Limit::Lines, [&] {
        const auto debut = std::chrono::steady_clock::now();
        LECTURE_TEBIS::Lecture_Librairie_TXF_Octets(octets, 1, QString());
        lecture += std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
        const ToolListe& lib = Librairie();
        elements = lib.NB_Tool_Ind + lib.NB_Comp_Ind + lib.NB_Assm;
    }, {}, ':');
    state.SetBytesProcessed(int64_t(state.iterations()) * octets.size());
    state.SetItemsProcessed(int64_t(state.iterations()) * elements);
    state.counters["elements_per_s"] =
        benchmark::Counter(double(elements) * double(state.iterations()), benchmark::Counter::kIsRate);
    if (natif > 0 && elements > 0 && state.iterations() > 0) {
        const double txf = lecture / double(state.iterations()) / elements;
        state.counters["txf_us_per_element"] = txf * 1e6;
        state.counters["native_us_per_element"] = natif * 1e6;
        state.counters["x_native"] = txf / natif;
    }
}
BENCHMARK(BM_ReadTxfLibrary)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTxfLibrary)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();

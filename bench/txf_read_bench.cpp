// Importing a Tebis TXF library: the files of the writer benchmark (1,000,
// 10,000 and 100,000 generated elements, written here again when missing),
// read into an emptied library; elements per second.
#include <benchmark/benchmark.h>

#include "library_generator.h"

#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "libfiles/ecriture_tebis_txf.h"
#include "libfiles/lecture_tebis.h"

#include <QDir>
#include <QFileInfo>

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
    QByteArray octets;
    textlines::readFile(path, octets);
    int elements = 0;
    for (auto _ : state) {
        LECTURE_TEBIS::Lecture_Librairie_TXF_Octets(octets, 1, QString());
        const ToolListe& lib = Librairie();
        elements = lib.NB_Tool_Ind + lib.NB_Comp_Ind + lib.NB_Assm;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * octets.size());
    state.SetItemsProcessed(int64_t(state.iterations()) * elements);
    state.counters["elements_per_s"] =
        benchmark::Counter(double(elements) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadTxfLibrary)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTxfLibrary)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();

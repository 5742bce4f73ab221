// Exporting the library to Tebis: what the user waits for at the TXF export.
#include <benchmark/benchmark.h>

#include "library_generator.h"

#include "core/ressource.h"
#include "core/settings.h"
#include "libfiles/ecriture_tebis_txf.h"

#include <QDir>
#include <QFileInfo>

static void BM_WriteTxfLibrary(benchmark::State& state)
{
    settings().MYLangId = 1036;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    settings().Version_Tebis = 2.3f;
    libgen::generate(int(state.range(0)));
    const QString path = QDir::temp().filePath(QStringLiteral("tallemo_txf_write_bench_%1.txf").arg(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        if (ECRITURE_TEBIS_TXF::Ecriture_Librairie_TXF(path) != 0) {
            state.SkipWithError("the library could not be written");
            break;
        }
        bytes = QFileInfo(path).size();
    }
    // The file stays in the temporary folder for the reading benchmark.
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
    state.counters["file_MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_WriteTxfLibrary)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteTxfLibrary)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();

// Saving the library: what the user waits for at every "Sauver Lib Outil".
#include <benchmark/benchmark.h>

#include "library_generator.h"

#include "core/ressource.h"
#include "core/settings.h"
#include "libfiles/ecriture_xml_librairie.h"

#include <QDir>
#include <QFileInfo>

// Builds a library of the requested size once, before the timed loop, then times repeated full
// writes of it over the same temporary file. The file size taken after each successful write feeds
// the bytes per second and file_MB, and the file is removed at the end.
static void BM_SaveNativeLibrary(benchmark::State& state)
{
    settings().MYLangId = 1036;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    settings().CreateBakFile = false;
    settings().GestionUID = false;
    libgen::generate(int(state.range(0)));
    const QString path = QDir::temp().filePath(QStringLiteral("tallemo_native_write_bench.xml"));
    qint64 bytes = 0;
    for (auto _ : state) {
        if (ECRITURE_XML::Ecriture_Librairie_XML(path, 1) != 0) {
            state.SkipWithError("the library could not be written");
            // SkipWithError does not leave a range-based loop by itself; without the break the
            // remaining iterations would still run.
            break;
        }
        bytes = QFileInfo(path).size();
    }
    QFile::remove(path);
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
    state.counters["file_MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_SaveNativeLibrary)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveNativeLibrary)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();

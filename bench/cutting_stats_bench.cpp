// The cutting-data scan (collection, statistics tree and averages) and the
// search index (collection and tree, cutters and assemblies) of the material
// search dialog, on the generated libraries of 3,000 and 30,000 elements. Each
// iteration starts from an empty dictionary, so the names of the library are
// added to it again, as on the first scan after a start-up.
#include <benchmark/benchmark.h>

#include "core/userinterface.h"
#include "cutting/basematiere.h"
#include "cutting/module_gestion_parametres_stats.h"
#include "library_generator.h"

namespace {

class QuietUi : public ui::HeadlessUserInterface {
public:
    ui::Answer messageBox(const QString&, ui::Buttons, ui::Icon, const QString&) override { return ui::Answer::Ok; }
};

void library(int elements)
{
    static int built = 0;
    if (built != elements) {
        libgen::generate(elements);
        built = elements;
    }
}

void emptyDictionary()
{
    resetDataBaseMat();
    BaseMatiereChargee() = -1; // no file: the scan fills the dictionary from the library
}

void BM_Scan(benchmark::State& state)
{
    library(int(state.range(0)));
    QuietUi quiet;
    ui::install(&quiet);
    for (auto _ : state) {
        state.PauseTiming();
        emptyDictionary();
        state.ResumeTiming();
        const auto r = Module_Gestion_Parametres::Scanner_Conditions();
        benchmark::DoNotOptimize(r.Analyses);
    }
    state.counters["records"] = double(NbStatCondition());
    ui::install(nullptr);
}

void BM_Index(benchmark::State& state)
{
    library(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        emptyDictionary();
        state.ResumeTiming();
        const auto r = Module_Gestion_Parametres::Indexer_Conditions(1, 1);
        benchmark::DoNotOptimize(r.Analyses);
    }
    state.counters["records"] = double(NbStatCondition());
}

BENCHMARK(BM_Scan)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Index)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

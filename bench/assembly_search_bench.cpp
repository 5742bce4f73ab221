// The automatic assembly search on a generated library of 50 cutters and
// 1,000 components (collets, extensions, basic holders, spindles): one
// iteration searches for every cutter at the level. "Full" searches every
// level without the display limit (the work a large library can ask for);
// "Limit30" keeps the default display limit, as the user's search does.
// The counters give the candidates found over the 50 cutters and the limit
// messages that ended a search.
#include <benchmark/benchmark.h>

#include "core/settings.h"
#include "core/userinterface.h"
#include "model/assemblagedetection.h"
#include "support/assemblagedetection_demo.h"
#include "model/library.h"

#include <climits>
#include <sys/resource.h>

namespace {

class CountingUi : public ui::HeadlessUserInterface {
public:
    ui::Answer messageBox(const QString&, ui::Buttons, ui::Icon, const QString&) override
    {
        ++boxes;
        return ui::Answer::Ok;
    }
    int boxes = 0;
};

void searchAll(benchmark::State& state, int limit)
{
    static bool built = false;
    if (!built) {
        AssemblageDetection::Demo::Bibliotheque_Generee(50, 1000, 7);
        built = true;
    }
    CountingUi counting;
    ui::install(&counting);
    settings().Limite_Affichage = limit;
    AssemblageDetection::reset();
    AssemblageDetection::NiveauAssemblage() = int(state.range(0));
    ToolListe& lib = model::library();

    long long candidates = 0;
    for (auto _ : state) {
        candidates = 0;
        counting.boxes = 0;
        for (int c : lib.Tool_Ind) {
            lib.Sel_Tool = c;
            AssemblageDetection::Detecte_Assemblages(lib.Cutters[c]);
            candidates += AssemblageDetection::AssemblagesDetectes().NbAssemblage;
        }
    }
    state.counters["candidates"] = double(candidates);
    state.counters["limit_messages"] = double(counting.boxes);
    ui::install(nullptr);
    AssemblageDetection::reset();
}

void BM_AssemblySearch_Full(benchmark::State& state)
{
    searchAll(state, INT_MAX);
}
void BM_AssemblySearch_Limit30(benchmark::State& state)
{
    searchAll(state, 30);
}

// The search that once exhausted the machine: 5,000 components, level 4,
// no display limit, for the first cutter. The search stops at its memory
// budget; the counters give the candidates kept, why it stopped (7015: the
// budget) and the process's peak resident memory.
void BM_AssemblySearch_Big(benchmark::State& state)
{
    static bool built = false;
    if (!built) {
        AssemblageDetection::Demo::Bibliotheque_Generee(5, 5000, 7);
        built = true;
    }
    CountingUi counting;
    ui::install(&counting);
    settings().Limite_Affichage = INT_MAX;
    AssemblageDetection::reset();
    AssemblageDetection::NiveauAssemblage() = 4;
    ToolListe& lib = model::library();
    lib.Sel_Tool = lib.Tool_Ind.get(1);
    for (auto _ : state)
        AssemblageDetection::Detecte_Assemblages(lib.Cutters.get(lib.Sel_Tool));
    const auto& l = AssemblageDetection::AssemblagesDetectes();
    state.counters["candidates"] = double(l.NbAssemblage);
    state.counters["stopped_by"] = double(l.Arret);
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    state.counters["peak_rss_MiB"] = double(u.ru_maxrss) / 1024.0;
    ui::install(nullptr);
    AssemblageDetection::reset();
}

} // namespace

BENCHMARK(BM_AssemblySearch_Big)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_AssemblySearch_Full)->ArgName("level")->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssemblySearch_Limit30)->ArgName("level")->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

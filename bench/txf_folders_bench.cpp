// Reading a TXF file whose folders nest deep: 1,000 blocks of folders nested
// `depth` levels (names of `name` characters), an element at the bottom of
// each. Folder lines per second; with the cost of a folder line independent
// of the depth, the rate stays flat from 10 to 99 levels.
#include <benchmark/benchmark.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "libfiles/lecture_tebis.h"
#include "model/library.h"

namespace {

QByteArray dossiersImbriques(int depth, int name)
{
    QByteArray f = "Version : 2.3\r\n";
    const QByteArray base(name, 'd');
    for (int bloc = 0; bloc < 1000; ++bloc) {
        for (int i = 0; i < depth; ++i)
            f += "Folder : '" + base + QByteArray::number(i) + "'\r\n";
        f += "EndMill : 'e" + QByteArray::number(bloc) + "', ''\r\n Diameter : 10\r\nEnd : 'e" +
             QByteArray::number(bloc) + "'\r\n";
        for (int i = depth - 1; i >= 0; --i)
            f += "End : '" + base + QByteArray::number(i) + "'\r\n";
    }
    return f;
}

} // namespace

static void BM_ReadTxfNestedFolders(benchmark::State& state)
{
    settings().MYLangId = 1036;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    settings().CreateLogFile = false;
    const int depth = int(state.range(0));
    const QByteArray octets = dossiersImbriques(depth, int(state.range(1)));
    for (auto _ : state)
        LECTURE_TEBIS::Lecture_Librairie_TXF_Octets(octets, 1, QString());
    state.counters["folder_lines_per_s"] =
        benchmark::Counter(double(state.iterations()) * 1000.0 * 2 * depth, benchmark::Counter::kIsRate);
    model::reset();
}
BENCHMARK(BM_ReadTxfNestedFolders)
    ->ArgsProduct({{10, 50, 99}, {8, 200}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

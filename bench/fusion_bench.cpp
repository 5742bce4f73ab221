// Importing a Fusion 360 tool library: a generated library of 1,000, 10,000
// or 100,000 entries, each a cutter with its geometry, a shaft of two
// segments, a holder of two segments and two presets, in Fusion's own member
// order (the unit after the presets). The file is read into an emptied
// library at every run; entries per second are reported as items.
#include <benchmark/benchmark.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "formats/cam2/lecture_fusion360.h"
#include "model/library.h"
#include "une_ligne.h"

#include <QDir>
#include <QFile>

namespace {

QByteArray bibliotheque(int NbEntrees)
{
    QByteArray b = "{\n  \"data\": [\n";
    for (int i = 0; i < NbEntrees; ++i) {
        const int d = 2 + i % 19;
        b += QStringLiteral(
                 "    {\n"
                 "      \"BMC\": \"carbide\",\n"
                 "      \"GRADE\": \"Mill Generic\",\n"
                 "      \"description\": \"Fraise %1 n°%2\",\n"
                 "      \"geometry\": {\n"
                 "        \"CSP\": false,\n"
                 "        \"DC\": %1,\n"
                 "        \"HAND\": true,\n"
                 "        \"LB\": %3,\n"
                 "        \"LCF\": %4,\n"
                 "        \"NOF\": 4,\n"
                 "        \"OAL\": %5,\n"
                 "        \"RE\": 0.5,\n"
                 "        \"SFDM\": %1,\n"
                 "        \"SIG\": 180,\n"
                 "        \"TA\": 0\n"
                 "      },\n"
                 "      \"guid\": \"6d2f%2-8c1a-4b7e-9f00-0a1b2c3d4e5f\",\n"
                 "      \"holder\": {\n"
                 "        \"description\": \"SK40 ER32 %2\",\n"
                 "        \"guid\": \"7e3a%2-8c1a-4b7e-9f00-0a1b2c3d4e5f\",\n"
                 "        \"segments\": [\n"
                 "          {\n"
                 "            \"height\": 20,\n"
                 "            \"lower-diameter\": 42,\n"
                 "            \"upper-diameter\": 42\n"
                 "          },\n"
                 "          {\n"
                 "            \"height\": 30,\n"
                 "            \"lower-diameter\": 50,\n"
                 "            \"upper-diameter\": 63\n"
                 "          }\n"
                 "        ],\n"
                 "        \"type\": \"holder\",\n"
                 "        \"unit\": \"millimeters\",\n"
                 "        \"vendor\": \"Rego-Fix\"\n"
                 "      },\n"
                 "      \"post-process\": {\n"
                 "        \"number\": %6\n"
                 "      },\n"
                 "      \"product-id\": \"R216-%2\",\n"
                 "      \"shaft\": {\n"
                 "        \"segments\": [\n"
                 "          {\n"
                 "            \"height\": 5,\n"
                 "            \"lower-diameter\": %1,\n"
                 "            \"upper-diameter\": %1\n"
                 "          }\n"
                 "        ],\n"
                 "        \"type\": \"shaft\"\n"
                 "      },\n"
                 "      \"start-values\": {\n"
                 "        \"presets\": [\n"
                 "          {\n"
                 "            \"f_z\": 0.05,\n"
                 "            \"n\": 8000,\n"
                 "            \"name\": \"Acier\",\n"
                 "            \"tool-coolant\": \"flood\",\n"
                 "            \"v_f\": 1600,\n"
                 "            \"v_f_plunge\": 400\n"
                 "          },\n"
                 "          {\n"
                 "            \"n\": 6000,\n"
                 "            \"name\": \"Inox\",\n"
                 "            \"v_f\": 1200\n"
                 "          }\n"
                 "        ]\n"
                 "      },\n"
                 "      \"type\": \"flat end mill\",\n"
                 "      \"unit\": \"millimeters\",\n"
                 "      \"vendor\": \"Sandvik\"\n"
                 "    }%7\n")
                 .arg(d)
                 .arg(i)
                 .arg(3 * d + 10)
                 .arg(2 * d)
                 .arg(3 * d + 40)
                 .arg(1 + i % 99)
                 .arg(i + 1 < NbEntrees ? QStringLiteral(",") : QString())
                 .toUtf8();
    }
    b += "  ],\n  \"version\": 15\n}\n";
    return b;
}

} // namespace

// The library as the peer lays it out (one member per line: the layout
// check alone, line by line with memchr), or written on one line (laid out
// one member per line in memory first, each line keeping the file's line).
// Under callgrind the inclusive count of Disposition_Une_Valeur_Par_Ligne is
// the check's share of the read:
//   valgrind --tool=callgrind build/bin/fusion_bench --benchmark_min_time=0.000001
static void BM_ReadFusionLibrary(benchmark::State& state, bool uneLigne)
{
    const int NbEntrees = int(state.range(0));
    settings().MYLangId = 1036;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    settings().CreateLogFile = false;
    const QString path = QDir::temp().filePath(uneLigne ? QStringLiteral("tallemo_fusion_bench_ligne.json")
                                                         : QStringLiteral("tallemo_fusion_bench.json"));
    QByteArray octets = bibliotheque(NbEntrees);
    if (uneLigne)
        octets = bench::surUneLigne(octets);
    if (!textlines::saveFileAtomically(path, octets)) {
        state.SkipWithError("the library could not be written");
        return;
    }
    int lu = 0;
    for (auto _ : state) {
        model::reset();
        lu = LECTURE_FUSION360::Lecture_Fusion360_JSON(path);
    }
    const ToolListe& lib = Librairie();
    if (lu != 0 || lib.NB_Assm != NbEntrees || lib.Tools[NbEntrees].NbCutPara != 2 ||
        lib.Tools[NbEntrees].NbHolder != 1)
        state.SkipWithError("the library was not read whole");
    state.SetItemsProcessed(state.iterations() * NbEntrees);
    model::reset();
    QFile::remove(path);
}
BENCHMARK_CAPTURE(BM_ReadFusionLibrary, indented, false)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadFusionLibrary, one_line, true)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A file of brackets nested `state.range(0)` deep on one line, as a
// malicious or broken file may hold: refused before it is laid out, in time
// and memory that grow with the file, not with the square of its depth.
static void BM_RefuseDeepNesting(benchmark::State& state)
{
    settings().CreateLogFile = false;
    const QString path = QDir::temp().filePath(QStringLiteral("tallemo_fusion_bench_profond.json"));
    const qsizetype n = qsizetype(state.range(0));
    const QByteArray octets = "{\"data\": [" + QByteArray(n, '[') + QByteArray(n, ']') + "]}\n";
    if (!textlines::saveFileAtomically(path, octets)) {
        state.SkipWithError("the file could not be written");
        return;
    }
    int lu = 0;
    for (auto _ : state) {
        model::reset();
        lu = LECTURE_FUSION360::Lecture_Fusion360_JSON(path);
    }
    if (lu != LECTURE_FUSION360::TropProfond)
        state.SkipWithError("the deep file was not refused");
    model::reset();
    QFile::remove(path);
}
BENCHMARK(BM_RefuseDeepNesting)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// The Mastercam tool-library import: a library of 1,000, 10,000 or 100,000
// tools, each of its own name with its holder, one in ten followed by a
// second cutting record under the same name (which joins the tool read
// before); tools per second. Each record looks its name up among the
// cutters read: the largest library shows whether the read stays linear.
#include <benchmark/benchmark.h>

#include "core/places.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "formats/tables/lecture_mastercam.h"
#include "model/library.h"

#include <QByteArray>
#include <QDir>

namespace {

QString fichier(int NbOutils)
{
    const QString home = QDir::temp().filePath(QStringLiteral("tallemo_mastercam_bench"));
    qputenv("TALLEMO_HOME", home.toLocal8Bit());
    places::reset();
    places::ensureProgramFolder();
    settings().CreateLogFile = false;
    QByteArray b = "# Mastercam tool library\r\n#\r\n";
    b.reserve(qsizetype(NbOutils) * 160);
    for (int i = 1; i <= NbOutils; ++i) {
        const QByteArray n = QByteArray::number(i);
        const QByteArray d = QByteArray::number(2 + i % 30);
        const QByteArray nom = "5- EM" + d + "_" + n + "\r\n";
        const QByteArray coupe = "7- " + n + " 15 0 " + d + " 0.5 0 0 0 0 1000 500 0 6000 0 4 0 " + n + "\r\n";
        const QByteArray longueurs = "9- 0 25 40 0 " + d + " 40 60 0 0 0 1\r\n";
        b += "1-TOOL\r\n2- 2\r\n3- fraise " + d + "\r\n" + nom + "6- 'HSK63',FORM,63\r\n" + coupe +
             "8- 0 0 0 0 0 0 0 0\r\n" + longueurs;
        if (i % 10 == 0)
            b += "1-TOOL\r\n2- 2\r\n" + nom + coupe + longueurs;
    }
    const QString f = home + QStringLiteral("/outils_%1.txt").arg(NbOutils);
    textlines::saveFileAtomically(f, b);
    return f;
}

void BM_ImportMastercam(benchmark::State& state)
{
    const int NbOutils = int(state.range(0));
    const QString f = fichier(NbOutils);
    for (auto _ : state) {
        model::reset();
        benchmark::DoNotOptimize(LECTURE_Mastercam::Lecture_Mastercam(f));
        if (model::library().NB_Tool_Ind != NbOutils)
            state.SkipWithError("cutters missing");
    }
    state.counters["tools_per_second"] =
        benchmark::Counter(double(NbOutils) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ImportMastercam)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();

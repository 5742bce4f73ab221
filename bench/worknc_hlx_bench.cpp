// The WorkNC holder library reader (.hlx) over a generated file of n holders,
// n = 5,000 and 20,000: half of them stacks of two components, half a single
// component (which the reader leaves stand-alone), with the connectors their
// components name. Holders per second: a reader that grows as its file does
// keeps the same rate at both sizes.
#include <benchmark/benchmark.h>

#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "formats/cam1/lecture_worknc_hlx.h"
#include "model/library.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

namespace {

QTemporaryDir& dossier()
{
    static QTemporaryDir d(QDir::tempPath() + QStringLiteral("/tallemo-bench-XXXXXX"));
    return d;
}

QByteArray id(const char* genre, int i, int k)
{
    return QByteArray(genre) + '-' + QByteArray::number(i) + '-' + QByteArray::number(k);
}

// The file of n holders, written once.
QString fichier(int n)
{
    static QHash<int, QString> fichiers;
    if (fichiers.contains(n))
        return fichiers.value(n);
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                   "<HolderInfo version=\"1.3.0\">\r\n    <Holders>\r\n";
    auto composants = [](int i) { return i % 2 == 0 ? 2 : 1; };
    for (int i = 0; i < n; ++i) {
        x += "        <Holder id=\"" + id("h", i, 0) + "\" name=\"Porte " + QByteArray::number(i) + "\">\r\n";
        x += "            <Attributes>\r\n                <Attribute name=\"Comment\">banc</Attribute>\r\n"
             "            </Attributes>\r\n            <Components>\r\n";
        for (int k = 1; k <= composants(i); ++k)
            x += "                <Component idref=\"" + id("c", i, k) + "\" />\r\n";
        x += "            </Components>\r\n        </Holder>\r\n";
    }
    x += "    </Holders>\r\n    <Components>\r\n";
    for (int i = 0; i < n; ++i)
        for (int k = 1; k <= composants(i); ++k) {
            x += "        <Component topConnector=\"HSK63A\" id=\"" + id("c", i, k) +
                 (k == 2 ? "\" type=\"extension\"" : "\"") + " bottomConnector=\"ER32\">\r\n";
            x += "             <Attributes>\r\n                 <Attribute name=\"Name\">C" + QByteArray::number(i) +
                 "-" + QByteArray::number(k) + "</Attribute>\r\n             </Attributes>\r\n";
            x += "             <Profile>\r\n"
                 "                <Point x=\"0\" y=\"0\" />\r\n                <Point x=\"16\" y=\"0\" />\r\n"
                 "                <Point x=\"20\" y=\"30\" />\r\n                <Point x=\"31.5\" y=\"60\" />\r\n"
                 "                <Point x=\"0\" y=\"60\" />\r\n             </Profile>\r\n        </Component>\r\n";
        }
    x += "    </Components>\r\n    <Connectors>\r\n";
    for (const char* k : {"HSK63A", "ER32"})
        x += QByteArray("        <Connector group=\"G\" type=\"") + k + "\">\r\n            <Attributes>\r\n"
             "                <Attribute name=\"Name\">" + k + "</Attribute>\r\n            </Attributes>\r\n"
             "        </Connector>\r\n";
    x += "    </Connectors>\r\n</HolderInfo>\r\n";
    const QString chemin = dossier().path() + QStringLiteral("/porte") + QString::number(n) + QStringLiteral(".hlx");
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly))
        f.write(x);
    fichiers.insert(n, chemin);
    return chemin;
}

void preparer()
{
    qputenv("TALLEMO_HOME", QFile::encodeName(dossier().path() + QStringLiteral("/home")));
    places::reset();
    QDir().mkpath(places::cnfPath());
    settings().MYLangId = 1036;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    settings().CreateLogFile = false;
}

} // namespace

static void BM_WorkNCHlxRead(benchmark::State& state)
{
    const int n = int(state.range(0));
    preparer();
    const QString chemin = fichier(n);
    int lus = 0;
    for (auto _ : state) {
        state.PauseTiming();
        model::reset();
        state.ResumeTiming();
        lus = -LECTURE_WORKNC::Lecture_HLX(chemin, false);
    }
    const ToolListe& lib = Librairie();
    if (lib.NB_Assm != n / 2 || lib.NB_Comp_Ind != n / 2 || lus <= 0)
        state.SkipWithError("the file was not read whole");
    state.counters["holders_per_s"] = benchmark::Counter(double(state.iterations()) * n, benchmark::Counter::kIsRate);
    model::reset();
}
BENCHMARK(BM_WorkNCHlxRead)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();

// The CATIA tool tables (the chapter layout and the ObjectPath layout) and
// the Missler element export: files of 1,000, 10,000 and 100,000 cutters
// read into an emptied library, against the line split of the same bytes.
#include <benchmark/benchmark.h>

#include "core/textlines.h"
#include "formats/tables/lecture_catia.h"
#include "formats/tables/lecture_missler.h"
#include "model/library.h"
#include "paired_limit.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace {

QString dossier()
{
    static const QString d = [] {
        const QString p = QDir::temp().filePath(QStringLiteral("tallemo_tables_bench"));
        QDir().mkpath(p);
        return p;
    }();
    return d;
}

// The file `nom` of n rows, made once: its head, then `ligne(i)` per row,
// then its tail.
QString fichier(const QString& nom, int n, const QByteArray& tete, const std::function<QByteArray(int)>& ligne,
                const QByteArray& fin = QByteArray())
{
    const QString p = dossier() + QStringLiteral("/%1_%2").arg(n).arg(nom);
    if (QFile::exists(p))
        return p;
    QByteArray b = tete;
    for (int i = 0; i < n; ++i)
        b += ligne(i);
    b += fin;
    textlines::saveFileAtomically(p, b);
    return p;
}

void mesurer(benchmark::State& state, const QString& p, char separateur, const std::function<void()>& lire)
{
    QByteArray octets;
    textlines::readFile(p, octets);
    paired::run(state, octets, paired::Limit::Lines, lire, [] { model::reset(); }, separateur);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One chapter of end mills after the table of chapters, as CATIA writes it.
void BM_ReadCatiaChapter(benchmark::State& state)
{
    const QByteArray tete = "CHAPTER;Chapitres\r\nResource;Chapter name\r\nResource;Chapter name\r\n"
                            "NC_TOOLS;Outils\r\nMfgEndMillTool;Fraises 2T\r\nEND\r\n\r\n"
                            "ENDCHAPTER;Fraises 2T\r\n"
                            ";MFG_NAME;MFG_NOMINAL_DIAM;MFG_CUT_ANGLE;MFG_VC_ROUGH;MFG_SZ_ROUGH;MFG_COOLNT_SNTX;"
                            "MFG_OVERALL_LGTH\r\n;Name;Nominal diameter;Cutting angle;Vc;fz;Coolant;Length\r\n";
    const QString p = fichier(QStringLiteral("chapter.csv"), int(state.range(0)), tete, [](int i) {
        return QStringLiteral(";E%1;%2 mm;0 deg;%3;0.05;M8;%4 mm\r\n")
            .arg(i)
            .arg(2 + i % 30)
            .arg(100 + i % 50)
            .arg(60 + i % 40)
            .toLatin1();
    }, "END\r\n");
    mesurer(state, p, ';', [&] { benchmark::DoNotOptimize(LECTURE_CATIA::Lecture_CATIA_Chapter(p, true, false)); });
}

void BM_ReadCatiaObjectPath(benchmark::State& state)
{
    const QByteArray tete = "ObjectPath;ObjectType;MFG_NAME;MFG_NOMINAL_DIAM;MFG_TOOL_NAME;MFG_TL_SET_Z\r\n"
                            "Path;Type;Name;Nominal diameter;Tool;Z\r\n"
                            "NC_RESOURCES#NC_TOOLS#MfgEndMillTool;CHAPTER;;;;\r\n";
    const QString p = fichier(QStringLiteral("objectpath.csv"), int(state.range(0)), tete, [](int i) {
        return QStringLiteral("NC_RESOURCES#NC_TOOLS#MfgEndMillTool#T%1;DESCRIPTION;T%1;%2 mm;;\r\n")
            .arg(i)
            .arg(2 + i % 30)
            .toLatin1();
    });
    mesurer(state, p, ';', [&] { benchmark::DoNotOptimize(LECTURE_CATIA::Lecture_CATIA_ObjectPath(p, true, false)); });
}

void BM_ReadMisslerElements(benchmark::State& state)
{
    const QString p = fichier(QStringLiteral("elem.txt"), int(state.range(0)), "#ELEM=Export Missler\r\n", [](int i) {
        const int d = 2 + i % 30;
        return QStringLiteral("AT_MOCN;%1;BALL%1;REF-B%1;x;Ball Nose Mill;x;fraise boule;Tool.Diam=%2;"
                              "Tool.Radius=%3;Tool.UtilLength=%4;Tool.ZProg=%5;Tool.NbCogs=2;Tool.OverLength=3\r\n")
            .arg(i + 1)
            .arg(d)
            .arg(d / 2.0)
            .arg(2 * d)
            .arg(4 * d + 20)
            .toLatin1();
    });
    mesurer(state, p, ';', [&] { benchmark::DoNotOptimize(LECTURE_Missler::Lecture_Missler(p)); });
}

} // namespace

BENCHMARK(BM_ReadCatiaChapter)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCatiaObjectPath)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMisslerElements)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

// Reading an ISO 13399 exchange file: generated files of about 1,000, 10,000
// and 100,000 instances (items of a cutter each, with their names, versions,
// definitions, classification and nine property blocks, as the writer lays
// them out), read by the reader with its decoding and linking passes;
// instances per second.
#include <benchmark/benchmark.h>

#include "core/settings.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "formats/iso13399/lecture_iso13399.h"
#include "paired_limit.h"

#include <QDir>
#include <QFile>

namespace {

// Writes a file of at least n instances (when missing) and returns its path.
QString Fichier(int n)
{
    const QString chemin = QDir::temp().filePath(QStringLiteral("tallemo_iso13399_bench_%1.p21").arg(n));
    if (QFile::exists(chemin))
        return chemin;
    QByteArray t = "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('bench'),'2;1');\r\n"
                   "FILE_SCHEMA (('CUTTING_TOOL_SCHEMA_ARM'));\r\nENDSEC;\r\nDATA;\r\n"
                   "#1=LANGUAGE ($, 'eng');\r\n#10=UNIT('mm');\r\n";
    int instances = 2;
    qint64 id = 100;
    for (int k = 1; instances < n; ++k) {
        const QByteArray item = "T" + QByteArray::number(k).rightJustified(5, '0');
        const qint64 i = id;
        auto ligne = [&](qint64 numero, const QByteArray& texte) {
            t += '#' + QByteArray::number(numero) + '=' + texte + ";\r\n";
            ++instances;
        };
        auto ref = [](qint64 numero) { return '#' + QByteArray::number(numero); };
        ligne(i, "ITEM(" + ref(i + 5) + ",'" + item + "'," + ref(i + 3) + ")");
        ligne(i + 1, "ITEM_VERSION(" + ref(i) + ",$,'" + item + "-A')");
        ligne(i + 2, "ITEM_DEFINITION(()," + ref(i + 1) + ",'" + item + "-A-1',$)");
        ligne(i + 3, "MULTI_LANGUAGE_STRING ((), " + ref(i + 4) + ")");
        ligne(i + 4, "STRING_WITH_LANGUAGE ('Fraise " + QByteArray::number(k) + "', #1)");
        ligne(i + 5, "MULTI_LANGUAGE_STRING ((), " + ref(i + 6) + ")");
        ligne(i + 6, "STRING_WITH_LANGUAGE('milling tool',#1)");
        ligne(i + 7, "SPECIFIC_ITEM_CLASSIFICATION((" + ref(i) + "),'tool item',$)");
        ligne(i + 8, "PLIB_CLASS_REFERENCE('71E01A05D27A8','0112/1///13399__001','001')");
        ligne(i + 9, "GENERAL_CLASSIFICATION(" + ref(i + 8) + ",$,'/IGNORE',$,'/IGNORE')");
        qint64 p = i + 9;
        for (int v = 0; v < 9; ++v) {
            ligne(p + 1, "PLIB_PROPERTY_REFERENCE('71D084653E57F', " + ref(i + 8) + ", '001')");
            ligne(p + 2, "PROPERTY((#10), $, '/IGNORE', " + ref(p + 1) + ", '/IGNORE', '/IGNORE')");
            ligne(p + 3, "NUMERICAL_VALUE('cutting diameter', $, #10, '" + QByteArray::number(v + 1) + "')");
            ligne(p + 4, "PROPERTY_VALUE_REPRESENTATION(" + ref(p + 2) + ",$,$," + ref(p + 3) + ",$)");
            ligne(p + 5, "CLASSIFICATION_ASSOCIATION(" + ref(i + 9) + "," + ref(i + 2) + ",$,$)");
            ligne(p + 6, "PROPERTY_VALUE_ASSOCIATION($," + ref(i + 2) + "," + ref(p + 4) + ",$,$)");
            p += 6;
        }
        id = p + 1;
    }
    t += "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
    textlines::saveFileAtomically(chemin, t);
    return chemin;
}

} // namespace

static void BM_ReadIso13399(benchmark::State& state)
{
    settings().CreateLogFile = false;
    ui::install(nullptr);
    const QString chemin = Fichier(static_cast<int>(state.range(0)));
    QByteArray octets;
    textlines::readFile(chemin, octets);
    int instances = 0;
    bool lu = true;
    paired::run(
        state, octets, paired::Limit::Lines,
        [&] {
            LECTURE_ISO13399::Lecture lecture;
            lu = LECTURE_ISO13399::Lire(chemin, LECTURE_ISO13399::Variante_ISO13399(), lecture) == LECTURE_ISO13399::Lu;
            instances = lecture.instances.Nombre();
            benchmark::DoNotOptimize(lecture.items.count());
        },
        {}, ',');
    if (!lu)
        state.SkipWithError("the generated file was not read");
    state.counters["instances"] = instances;
    state.counters["instances_per_s"] =
        benchmark::Counter(double(instances) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadIso13399)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

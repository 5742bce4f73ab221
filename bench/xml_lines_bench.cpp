// Taking apart the lines of a large library file, as the native reader does
// for every element: the tag and text of value lines, the attributes of
// element lines, with entities to decode.
#include <benchmark/benchmark.h>

#include <QList>
#include <QStringList>

#include "core/commun_xml.h"
#include "core/ecriture_xml.h"
#include "core/lecture_xml.h"

static QStringList makeLines(int elements)
{
    QStringList lines;
    for (int i = 0; i < elements; ++i) {
        lines << QStringLiteral("  <Cutter Name=\"D%1 &#xE9;bauche\" Type=\"ENDMILL\" UID=\"%2\">").arg(i).arg(i * 7);
        lines << ECRITURE_XML::Balise_Texte_Encode("Comment", QString::fromUtf8("Fraise Ø%1 carbure <HSC>").arg(i), 4);
        lines << ECRITURE_XML::Balise_Texte("Diameter", QString::number(i * 0.5), 4);
        lines << QStringLiteral("    <Point X=\"%1\" Y=\"2.5\" Z=\"-3\" />").arg(i);
        lines << QStringLiteral("  </Cutter>");
    }
    return lines;
}

static void BM_ReadValueLines(benchmark::State& state)
{
    const QStringList lines = makeLines(int(state.range(0)));
    for (auto _ : state) {
        qsizetype n = 0;
        QString text;
        for (const QString& l : lines)
            n += LECTURE_XML::Lire_Balise_Valeur(l, text).size() + text.size();
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * lines.size());
}
BENCHMARK(BM_ReadValueLines)->Arg(10000);

static void BM_DecomposeLines(benchmark::State& state)
{
    const QStringList lines = makeLines(int(state.range(0)));
    for (auto _ : state) {
        int total = 0;
        int count = 0;
        bool closed = false;
        QList<NomValeur> pairs;
        for (const QString& l : lines) {
            Commun_XML::Decompose_Balise(l, count, pairs, closed);
            total += count;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * lines.size());
}
BENCHMARK(BM_DecomposeLines)->Arg(10000);

BENCHMARK_MAIN();

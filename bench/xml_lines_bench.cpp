// Taking apart the lines of a large library file, as the native reader does
// for every element: the tag and text of value lines, the attributes of
// element lines, with entities to decode.
#include <benchmark/benchmark.h>

#include <QList>
#include <QStringList>

#include "core/commun_xml.h"
#include "core/ecriture_xml.h"
#include "core/lecture_xml.h"
#include "une_ligne.h"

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

// The layout step that a reader of a peer's XML file runs first, on the same
// library indented (one element per line: the look over the bytes only) and
// on one line (laid out again, with the map to the file's lines): a library
// of value elements (DIN 4000-like) and one of attribute elements
// (OMTDX-like).
static QByteArray makeFile(int tools, bool values)
{
    QByteArray o = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<lib>\r\n";
    for (int i = 0; i < tools; ++i) {
        if (values) {
            o += "  <Tool>\r\n    <Main-Data>\r\n      <PrimaryId>EM-" + QByteArray::number(i) +
                 "</PrimaryId>\r\n    </Main-Data>\r\n    <Properties>\r\n";
            for (int k = 0; k < 8; ++k)
                o += "      <Property-Data>\r\n        <PropertyName>A" + QByteArray::number(k) +
                     "</PropertyName>\r\n        <Value>" + QByteArray::number(i * 0.25 + k) +
                     "</Value>\r\n      </Property-Data>\r\n";
            o += "    </Properties>\r\n  </Tool>\r\n";
        } else {
            o += "  <tool name=\"FRAISE D" + QByteArray::number(i) + "\" type=\"endMill\">\r\n";
            for (int k = 0; k < 10; ++k)
                o += "    <param name=\"p" + QByteArray::number(k) + "\" value=\"" + QByteArray::number(i * 0.5 + k) +
                     "\"/>\r\n";
            o += "    <geometry name=\"Default\" active=\"true\">\r\n      <diameter>12.5</diameter>\r\n"
                 "    </geometry>\r\n  </tool>\r\n";
        }
    }
    return o + "</lib>\r\n";
}

static void BM_Layout(benchmark::State& state, bool values, bool oneLine)
{
    QByteArray file = makeFile(int(state.range(0)), values);
    if (oneLine)
        file = bench::surUneLigne(file);
    for (auto _ : state) {
        textlines::LineReader r = LECTURE_XML::Lecteur_Une_Balise_Par_Ligne(file);
        QByteArrayView line;
        qsizetype n = 0;
        while (r.next(line))
            n += line.size() + r.lineNumber();
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * file.size());
}
BENCHMARK_CAPTURE(BM_Layout, values_indented, true, false)->Arg(1000)->Arg(10000);
BENCHMARK_CAPTURE(BM_Layout, values_one_line, true, true)->Arg(1000)->Arg(10000);
BENCHMARK_CAPTURE(BM_Layout, attributes_indented, false, false)->Arg(1000)->Arg(10000);
BENCHMARK_CAPTURE(BM_Layout, attributes_one_line, false, true)->Arg(1000)->Arg(10000);

BENCHMARK_MAIN();

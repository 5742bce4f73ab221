// Decoding and splitting a large vendor file: the first step of every import.
#include <benchmark/benchmark.h>

#include "core/cp1252.h"
#include "core/textlines.h"

static QByteArray makeFile(int lines)
{
    QByteArray b;
    for (int i = 0; i < lines; ++i)
        b += "    <Diameter>" + QByteArray::number(i * 0.5) + "</Diameter> \xD8\xE9\r\n";
    return b;
}

static void BM_DecodeAndSplit(benchmark::State& state)
{
    const QByteArray data = makeFile(int(state.range(0)));
    for (auto _ : state) {
        textlines::LineReader r(data);
        QByteArray line;
        qsizetype chars = 0;
        while (r.next(line))
            chars += Cp1252::decode(line).size();
        benchmark::DoNotOptimize(chars);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * data.size());
}
BENCHMARK(BM_DecodeAndSplit)->Arg(10000)->Arg(100000);

BENCHMARK_MAIN();

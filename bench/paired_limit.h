#pragma once
// A reader measured against its limit in the same benchmark: the time (or,
// under callgrind, the instructions) the reader takes on a file, and what a
// plain parse of the same bytes takes: pugixml's tree for XML files, the
// program's line splitter for line files (each line made a text and cut at
// the format's separator: the least a line reader does). Counters: reader_ms, limit_ms and
// their ratio.
//
// Under callgrind, the inclusive counts of paired::reader_pass and
// paired::limit_pass are the reader's and the limit's instructions:
//   valgrind --tool=callgrind --callgrind-out-file=out BENCH
//     --benchmark_filter=... --benchmark_min_time=0
//   callgrind_annotate --inclusive=yes out | grep paired::
// (one iteration of each with a minimum time of 0).

#include <benchmark/benchmark.h>

#include "core/textlines.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <chrono>
#include <functional>

#ifdef TALLEMO_BENCH_PUGIXML
#include <pugixml.hpp>
#endif

namespace paired {

enum class Limit { Xml, Lines };

// One run of the reader; kept out of line so that callgrind names it.
[[gnu::noinline]] inline void reader_pass(const std::function<void()>& reader) { reader(); }

// One plain parse of the bytes; kept out of line as the reader's pass.
[[gnu::noinline]] inline size_t limit_pass(const QByteArray& bytes, Limit kind, char separator = ' ')
{
    if (kind == Limit::Xml) {
#ifdef TALLEMO_BENCH_PUGIXML
        pugi::xml_document doc;
        doc.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default, pugi::encoding_latin1);
        return size_t(std::distance(doc.begin(), doc.end()));
#endif
    }
    textlines::LineReader lines(bytes);
    QByteArrayView line;
    size_t n = 0;
    while (lines.next(line))
        n += size_t(QString::fromLatin1(line).split(QLatin1Char(separator)).size());
    return n;
}

inline double seconds(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs the benchmark loop: `prepare` (not timed) before each run of `reader`,
// the limit once per iteration after it. The iteration time is the
// reader's (manual time).
inline void run(benchmark::State& state, const QByteArray& bytes, Limit kind, const std::function<void()>& reader,
                const std::function<void()>& prepare = {}, char separator = ' ')
{
    double readerSeconds = 0, limitSeconds = 0;
    for (auto _ : state) {
        if (prepare)
            prepare();
        const double r = seconds([&] { reader_pass(reader); });
        readerSeconds += r;
        state.SetIterationTime(r);
        limitSeconds += seconds([&] { benchmark::DoNotOptimize(limit_pass(bytes, kind, separator)); });
    }
    const double k = double(std::max<int64_t>(1, state.iterations()));
    state.counters["reader_ms"] = readerSeconds / k * 1e3;
    state.counters["limit_ms"] = limitSeconds / k * 1e3;
    state.counters["ratio"] = limitSeconds > 0 ? readerSeconds / limitSeconds : 0;
    state.counters["MiB"] = double(bytes.size()) / (1 << 20);
}

} // namespace paired

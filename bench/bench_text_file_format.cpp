// Opening and saving a large style sheet: decoding, line splitting and encoding.

#include "core/document/TextFileFormat.h"

#include <benchmark/benchmark.h>

namespace {

// Repeats one CRLF-terminated rule until there are at least `bytes` bytes, so the text may
// overshoot by up to one rule; the selector holds two non-ASCII characters, as single bytes when
// `latin1` is set and as two-byte UTF-8 sequences otherwise.
QByteArray sheet(qsizetype bytes, bool latin1)
{
    // The literal is split after each hex escape so that the following "e" is not read as one more
    // hex digit.
    const QByteArray rule = latin1 ? QByteArray("p.gr\xf6\xdf"
                                                "e { color: #336699; margin: 0 auto; }\r\n")
                                   : QByteArray("p.gr\xc3\xb6\xc3\x9f"
                                                "e { color: #336699; margin: 0 auto; }\r\n");
    QByteArray text;
    while (text.size() < bytes)
        text += rule;
    return text;
}

void decodeUtf8(benchmark::State &state)
{
    const QByteArray bytes = sheet(state.range(0), false);
    for (auto _ : state)
        benchmark::DoNotOptimize(TextFileFormat::decode(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void decodeWindows1252(benchmark::State &state)
{
    // The single-byte form does not make valid UTF-8, so decode cannot take its UTF-8 reading
    // here.
    const QByteArray bytes = sheet(state.range(0), true);
    for (auto _ : state)
        benchmark::DoNotOptimize(TextFileFormat::decode(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void encodeUtf8(benchmark::State &state)
{
    // Decoded once, outside the loop, so that only encoding is timed; `out` is reused from one
    // iteration to the next.
    const auto decoded = TextFileFormat::decode(sheet(state.range(0), false));
    QByteArray out;
    for (auto _ : state) {
        TextFileFormat::encode(decoded.lines, decoded.format, out);
        benchmark::DoNotOptimize(out);
    }
    // Counts the encoded output's size, left by the last iteration, rather than the input's.
    state.SetBytesProcessed(state.iterations() * out.size());
}

} // namespace

// Each runs on 1 << 20 = 1,048,576 bytes of sheet.
BENCHMARK(decodeUtf8)->Arg(1 << 20);
BENCHMARK(decodeWindows1252)->Arg(1 << 20);
BENCHMARK(encodeUtf8)->Arg(1 << 20);
BENCHMARK_MAIN();

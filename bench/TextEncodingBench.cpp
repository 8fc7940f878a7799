// TextEncodingBench.cpp — opening and saving a long script: decoding and encoding a few
// megabytes of mixed Japanese and ASCII text.
#include "platform/TextEncoding.h"

#include <benchmark/benchmark.h>

namespace {
// Builds `lines` identical lines of mixed ASCII and Japanese, each ended by a carriage return; a
// line is 26 characters, so 100000 lines give 2.6 million characters.
String LongScript(std::size_t lines) {
    String text;
    for (std::size_t i = 0; i < lines; ++i) text += U"MOVE ARM 10, 20 ' モーターを回す\r";
    return text;
}

// The bytes are encoded once, outside the timed loop, so only decoding is measured; the rate
// counts encoded bytes.
void BM_DecodeShiftJIS(benchmark::State& state) {
    const std::string bytes =
        Encodings::ShiftJIS().Encode(LongScript(static_cast<std::size_t>(state.range(0)))).bytes;
    for (auto _ : state) benchmark::DoNotOptimize(Encodings::ShiftJIS().Decode(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeShiftJIS)->Arg(1000)->Arg(100000);

// The rate here counts input characters rather than bytes, so it cannot be compared directly with
// the decode rates.
void BM_EncodeShiftJIS(benchmark::State& state) {
    const String text = LongScript(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Encodings::ShiftJIS().Encode(text));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_EncodeShiftJIS)->Arg(1000)->Arg(100000);

// The UTF-8 decode runs only at the large size, beside the Shift JIS decode of the same text.
void BM_DecodeUtf8(benchmark::State& state) {
    const std::string bytes =
        Encodings::UTF8().Encode(LongScript(static_cast<std::size_t>(state.range(0)))).bytes;
    for (auto _ : state) benchmark::DoNotOptimize(Encodings::UTF8().Decode(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeUtf8)->Arg(100000);
} // namespace

// StringsBench.cpp — the UTF-8 boundary crossed by every file read and every XML value.
#include "platform/Strings.h"

#include <benchmark/benchmark.h>

static void BM_Utf8RoundTrip(benchmark::State& state) {
    std::string text;
    while (text.size() < 1'000'000) text += "MOVE(0,X,-45,30) ;モーター ok\r";
    for (auto _ : state) {
        const String wide = ToUtf32(text);
        benchmark::DoNotOptimize(ToUtf8(wide));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Utf8RoundTrip);

// OpenDocumentBench.cpp — the bytes of an opened script made document text: the encoding guess
// and the decode with every break made a CR, for a script in UTF-8 and the same in Shift_JIS (as
// the editor saves it), with a Japanese comment on every tenth line.
#include "app/ZUTAModule.h"

#include <benchmark/benchmark.h>

namespace {

std::string ScriptBytes(std::size_t bytes, const TextEncoding& encoding) {
    String text;
    for (std::size_t i = 0; text.size() < bytes; ++i)
        text += i % 10 == 0 ? U"; ホームポジションを設定\r" : U"MOVE(0,X,X,12,-340,X,0,0,805,X,-1200,X,30)\r";
    return encoding.Encode(text).bytes;
}

void DocumentText(benchmark::State& state, const TextEncoding& encoding) {
    const std::string bytes = ScriptBytes(static_cast<std::size_t>(state.range(0)), encoding);
    for (auto _ : state) benchmark::DoNotOptimize(ZUTAModule::DocumentTextFromBytes(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_DocumentTextFromUtf8(benchmark::State& state) {
    DocumentText(state, Encodings::UTF8());
}
void BM_DocumentTextFromShiftJIS(benchmark::State& state) {
    DocumentText(state, Encodings::ShiftJIS());
}
BENCHMARK(BM_DocumentTextFromUtf8)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentTextFromShiftJIS)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

} // namespace

// TextBench.cpp — the cost of one edit of the document text: typing at a moving caret, and
// single-character inserts and deletes at random places, at 10 k, 1 M and 10 M characters.
// Typing must cost the same at any size; random edits add only the moving of the gap.
#include "text/GapBuffer.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {
String Document(int length) {
    const String line = U"MOVE(0,X,-45,30) ;モーター ok\r";
    String text;
    text.reserve(static_cast<std::size_t>(length));
    while (static_cast<int>(text.size()) < length) text += line;
    text.resize(static_cast<std::size_t>(length));
    return text;
}
} // namespace

// One iteration is one keystroke: bursts of 200 typed characters, each inserted at the caret
// behind the previous one, followed by 200 backspaces, so the document keeps its size.
static void BM_GapBufferTyping(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    GapBuffer buffer;
    buffer.setText(Document(size));
    int caret = size / 3;
    buffer.insert(caret, U""); // opens the gap before timing starts
    int typed = 0;
    bool typing = true;
    for (auto _ : state) {
        if (typing) {
            buffer.insert(caret++, U"a");
            typing = ++typed < 200;
        } else {
            buffer.remove(--caret, 1);
            typing = --typed == 0;
        }
    }
    benchmark::DoNotOptimize(buffer.Length());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GapBufferTyping)->Arg(10'000)->Arg(1'000'000)->Arg(10'000'000);

// One iteration is one edit: an insert of one character at a random place, then a delete of
// one character at another, so the gap travels a third of the document on average.
static void BM_GapBufferRandomEdits(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    GapBuffer buffer;
    buffer.setText(Document(size));
    buffer.insert(0, U""); // opens the gap before timing starts
    std::mt19937 rng(1);
    bool insert = true;
    for (auto _ : state) {
        const int offset = std::uniform_int_distribution<int>(0, buffer.Length() - 1)(rng);
        if (insert)
            buffer.insert(offset, U"b");
        else
            buffer.remove(offset, 1);
        insert = !insert;
    }
    benchmark::DoNotOptimize(buffer.Length());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GapBufferRandomEdits)->Arg(10'000)->Arg(1'000'000)->Arg(10'000'000);

// Typing that never stops: a million characters typed at a caret in a document of the given
// size, so each rebuild of the gap (a copy of the whole text) is paid inside the measurement.
// The gap grows with the document, which keeps the copies at a few characters per keystroke.
static void BM_GapBufferTypingGrowing(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    GapBuffer buffer;
    buffer.setText(Document(size));
    int caret = size / 3;
    for (auto _ : state) buffer.insert(caret++, U"a");
    benchmark::DoNotOptimize(buffer.Length());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GapBufferTypingGrowing)->Arg(10'000)->Arg(1'000'000)->Arg(10'000'000)->Iterations(1'000'000);

// One iteration is a jump and a letter: a character typed at the start of the document, then
// one at its end, as after Ctrl+Home and Ctrl+End. Each edit is far from the one before.
static void BM_GapBufferJumpEdits(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    GapBuffer buffer;
    buffer.setText(Document(size));
    bool atStart = true;
    for (auto _ : state) {
        buffer.insert(atStart ? 0 : buffer.Length(), U"b");
        atStart = !atStart;
    }
    benchmark::DoNotOptimize(buffer.Length());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GapBufferJumpEdits)->Arg(10'000)->Arg(1'000'000)->Arg(10'000'000);

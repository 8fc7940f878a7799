// LineManagerBench.cpp — what the line table costs per keystroke (a letter, Return, Backspace at
// random lines) and per offset look-up on documents of 10 k, 100 k and 1 M lines. Only the table's
// own update is timed: the buffer's gap move before it is the buffer's cost, measured elsewhere.
#include "text/GapBuffer.h"
#include "text/LineManager.h"
#include "text/MessageCenter.h"
#include "text/MessageReceiver.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <random>

namespace {

/// The field's share of a message: it reads the kind code.
class CountingReceiver : public MessageReceiver {
public:
    void receiveMessage(const std::shared_ptr<Message>& message) override { count += message->InfoInt(1); }
    long long count = 0;
};

struct Document {
    std::shared_ptr<GapBuffer> buffer = std::make_shared<GapBuffer>();
    std::shared_ptr<LineManager> table;
    std::shared_ptr<CountingReceiver> receiver = std::make_shared<CountingReceiver>();
};

/// A script of `lines` lines of 12 to 30 characters, made once per size and shared by the cases.
Document& DocumentOf(int lines) {
    static std::map<int, std::unique_ptr<Document>> made;
    auto& doc = made[lines];
    if (!doc) {
        doc = std::make_unique<Document>();
        String text;
        text.reserve(static_cast<std::size_t>(lines) * 24);
        for (int i = 0; i < lines; ++i) {
            text += i % 7 == 0 ? U":LABEL" + Str(i) : U"\tMOVE(" + Str(i % 1000) + U", X, 120)";
            text += U'\r';
        }
        doc->buffer->setText(text);
        doc->table = std::make_shared<LineManager>(doc->buffer, 4);
        MessageCenter::registerForMessage(doc->receiver, doc->table);
        doc->table->setText(doc->buffer->Length());
    }
    return *doc;
}

using Clock = std::chrono::steady_clock;

/// Runs `edit(offset of a random line's middle)` per iteration and times only the table's part,
/// which `edit` returns in seconds.
template <class Edit> void TimeEdits(benchmark::State& state, Edit&& edit) {
    Document& doc = DocumentOf(static_cast<int>(state.range(0)));
    std::mt19937 random(42);
    for (auto _ : state) {
        const int line = std::uniform_int_distribution<int>(0, doc.table->Count() - 2)(random);
        const auto l = doc.table->getLine(line);
        const int offset = l->offset() + (l->length() - l->delimiterLength) / 2;
        state.SetIterationTime(edit(doc, offset));
    }
    state.counters["lines"] = doc.table->Count();
}

double Timed(Document& doc, int offset, int removed, const String& text) {
    doc.buffer->replace(offset, removed, text);
    const auto start = Clock::now();
    doc.table->replace(offset, removed, text);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_LineTable_TypeLetter(benchmark::State& state) {
    TimeEdits(state, [](Document& doc, int offset) { return Timed(doc, offset, 0, U"x"); });
}

void BM_LineTable_TypeReturn(benchmark::State& state) {
    TimeEdits(state, [](Document& doc, int offset) { return Timed(doc, offset, 0, doc.table->lineEnding); });
}

// Backspace in the middle of a line, or over the line break of a line with nothing else left.
void BM_LineTable_Backspace(benchmark::State& state) {
    TimeEdits(state,
              [](Document& doc, int offset) { return Timed(doc, offset > 0 ? offset - 1 : 0, 1, U""); });
}

void BM_LineTable_LineForOffset(benchmark::State& state) {
    Document& doc = DocumentOf(static_cast<int>(state.range(0)));
    std::mt19937 random(7);
    const int length = doc.buffer->Length();
    for (auto _ : state) {
        const int offset = std::uniform_int_distribution<int>(1, length - 1)(random);
        benchmark::DoNotOptimize(doc.table->getLineNumberForOffset(offset, 0));
    }
}

// Splitting a whole document, as opening a file does.
void BM_LineTable_SetText(benchmark::State& state) {
    Document& doc = DocumentOf(static_cast<int>(state.range(0)));
    for (auto _ : state) doc.table->setText(doc.buffer->Length());
    state.counters["lines"] = doc.table->Count();
}

// For comparison: rewriting the offset of every line below a random line, as a table that keeps
// absolute offsets in its lines must do after each keystroke.
void BM_LineTable_EveryLaterOffsetRewritten(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::shared_ptr<TextLine>> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) lines.push_back(std::make_shared<TextLine>(i * 24, 24, 1, 4));
    std::mt19937 random(42);
    for (auto _ : state) {
        const int first = std::uniform_int_distribution<int>(0, count - 1)(random);
        for (int i = first; i < count; ++i)
            lines[static_cast<std::size_t>(i)]->setOffset(lines[static_cast<std::size_t>(i)]->offset() + 1);
    }
}

} // namespace

BENCHMARK(BM_LineTable_TypeLetter)->Arg(10000)->Arg(100000)->Arg(1000000)->UseManualTime()->Iterations(3000);
BENCHMARK(BM_LineTable_TypeReturn)->Arg(10000)->Arg(100000)->Arg(1000000)->UseManualTime()->Iterations(3000);
BENCHMARK(BM_LineTable_Backspace)->Arg(10000)->Arg(100000)->Arg(1000000)->UseManualTime()->Iterations(3000);
BENCHMARK(BM_LineTable_LineForOffset)->Arg(10000)->Arg(100000)->Arg(1000000);
BENCHMARK(BM_LineTable_SetText)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_LineTable_EveryLaterOffsetRewritten)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);

// HighlightBench.cpp — how fast the ZUTA definition colours a long script line by line, each line
// from the context the line above left open, as the background highlighter does after a load.
#include "highlight/HighlightDefinition.h"
#include "platform/FolderItem.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {
/// The shipped definition, found from this file's place in the repository.
HighlightDefinition& ZUTADefinition() {
    static HighlightDefinition definition;
    static const bool loaded = [] {
        const auto path =
            std::filesystem::path(__FILE__).parent_path().parent_path() / "resources" / "ZUTAScript.txt";
        return definition.loadFromXml(FolderItem::FromPath(ToUtf32(path.string())));
    }();
    if (!loaded) throw std::runtime_error("ZUTAScript.txt did not load");
    return definition;
}

/// A script of `count` lines in the sample script's proportions: mostly 25-argument motions,
/// conditional jumps, labels, comments, waits, assignments and blank lines. Each text is what a
/// line hands the walk: its characters, its own CR, and the CR the line appends.
std::vector<String> Script(int count) {
    std::vector<String> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; lines.size() < static_cast<std::size_t>(count); ++i) {
        const String n = Str(i % 760 + 1);
        const String v = Str(100 + i % 26);
        String motion = i % 5 == 0 ? U"Move(" : U"MOVE(";
        for (int a = 0; a < 24; ++a) {
            const bool unchanged = (a >= 1 && a <= 5) && i % 2 == 0;
            motion += unchanged ? String(U"X") : Str((a * 397 + i * 13) % 3603 - 1801);
            motion += U",";
        }
        motion += n + U")";
        const String block[] = {
            U":MOTION" + n,
            motion,
            motion,
            motion,
            U"JUMPIF(V" + v + U",=," + Str(i % 64) + U",MOTION" + n + U")",
            U"; ホームポジションを設定 " + n,
            U"WAIT(" + n + U")",
            U"V" + Str(i % 24 / 10) + Str(i % 10) + U"=V00",
            motion,
            U"JUMP(REMOCONMAIN)",
            U"",
        };
        for (const String& line : block) {
            if (lines.size() == static_cast<std::size_t>(count)) break;
            lines.push_back(line + U"\r\r");
        }
    }
    return lines;
}

std::int64_t Characters(const std::vector<String>& lines) {
    std::int64_t count = 0;
    for (const String& line : lines) count += static_cast<std::int64_t>(line.size());
    return count;
}
} // namespace

static void BM_HighlightZUTAScript(benchmark::State& state) {
    HighlightDefinition& d = ZUTADefinition();
    const std::vector<String> lines = Script(static_cast<int>(state.range(0)));
    SegmentList segments;
    PlaceholderList placeholders;
    std::uint64_t compiles = 0;
    for (auto _ : state) {
        const auto before = RegEx::CompileCount();
        HighlightContext::Ptr open;
        for (const String& line : lines) {
            segments.clear();
            placeholders.clear();
            open = d.highlight(line, segments, placeholders, open);
            benchmark::DoNotOptimize(segments.data());
        }
        compiles += RegEx::CompileCount() - before;
    }
    const auto total = static_cast<std::int64_t>(state.iterations());
    state.SetItemsProcessed(total * static_cast<std::int64_t>(lines.size()));
    state.counters["s/char"] = benchmark::Counter(static_cast<double>(total * Characters(lines)),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["compiles"] = static_cast<double>(compiles);
}
BENCHMARK(BM_HighlightZUTAScript)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The walk as the background highlighter runs it: only the open context and the placeholders are
// kept, no run objects are made (a line makes its runs again when it is painted).
static void BM_HighlightZUTAScriptContextsOnly(benchmark::State& state) {
    HighlightDefinition& d = ZUTADefinition();
    const std::vector<String> lines = Script(static_cast<int>(state.range(0)));
    PlaceholderList placeholders;
    for (auto _ : state) {
        HighlightContext::Ptr open;
        for (const String& line : lines) {
            placeholders.clear();
            open = d.highlightContexts(line, placeholders, open);
            benchmark::DoNotOptimize(open.get());
        }
    }
    const auto total = static_cast<std::int64_t>(state.iterations());
    state.SetItemsProcessed(total * static_cast<std::int64_t>(lines.size()));
    state.counters["s/char"] = benchmark::Counter(static_cast<double>(total * Characters(lines)),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HighlightZUTAScriptContextsOnly)->Arg(100'000)->Unit(benchmark::kMillisecond);

// What a line asks of the definition each time it is highlighted: the walk, both block markers
// and its symbols.
static void BM_HighlightZUTAScriptWithLineQuestions(benchmark::State& state) {
    HighlightDefinition& d = ZUTADefinition();
    const std::vector<String> lines = Script(static_cast<int>(state.range(0)));
    SegmentList segments;
    PlaceholderList placeholders;
    for (auto _ : state) {
        HighlightContext::Ptr open;
        for (const String& line : lines) {
            segments.clear();
            placeholders.clear();
            open = d.highlight(line, segments, placeholders, open);
            const StringView own(line.data(), line.size() - 1);
            benchmark::DoNotOptimize(d.isBlockStart(String(own)));
            benchmark::DoNotOptimize(d.isBlockEnd(String(own)));
            benchmark::DoNotOptimize(d.ScanSymbols(String(own)));
        }
    }
    const auto total = static_cast<std::int64_t>(state.iterations());
    state.SetItemsProcessed(total * static_cast<std::int64_t>(lines.size()));
    state.counters["s/char"] = benchmark::Counter(static_cast<double>(total * Characters(lines)),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HighlightZUTAScriptWithLineQuestions)->Arg(100'000)->Unit(benchmark::kMillisecond);

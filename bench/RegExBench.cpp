// RegExBench.cpp — how fast the regular-expression wrapper walks script text token by token, the
// way the highlighter searches every line with one combined pattern.
#include "platform/RegEx.h"

#include <benchmark/benchmark.h>

namespace {
const String kTokenPattern = U"(\\b(MOVE|WAIT|JUMPIF)\\b)|(;.*)|(:\\w+)|(\\b\\d+\\b)";

/// About 1 MB of script: labels, motion commands with comments, waits and conditional jumps.
std::vector<String> ScriptLines() {
    std::vector<String> lines;
    std::size_t total = 0;
    for (int i = 0; total < 1'000'000; ++i) {
        const String n = Str(i % 97);
        const String block[] = {
            U":LOOP" + n,
            U"MOVE(0,X,-45," + n + U") ;move the arm out",
            U"MOVE(1,Y,30,15)",
            U"WAIT(" + n + U"0) ;モーター settle",
            U"JUMPIF(V12,>,3,LOOP" + n + U")",
        };
        for (const String& line : block) {
            total += line.size() + 1;
            lines.push_back(line);
        }
    }
    return lines;
}

std::size_t CharacterCount(const std::vector<String>& lines) {
    std::size_t count = 0;
    for (const String& line : lines) count += line.size();
    return count;
}
} // namespace

static void BM_RegExTokensPerLine(benchmark::State& state) {
    const std::vector<String> lines = ScriptLines();
    RegEx re;
    re.Options().DotMatchAll = true;
    re.setSearchPattern(kTokenPattern);
    std::size_t matches = 0;
    for (auto _ : state) {
        for (const String& line : lines)
            for (auto m = re.Search(line); m; m = re.Search()) {
                benchmark::DoNotOptimize(m->SubExpressionCount());
                ++matches;
            }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * CharacterCount(lines)));
    state.counters["matches/iteration"] =
        static_cast<double>(matches) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RegExTokensPerLine)->Unit(benchmark::kMillisecond);

// The highlighter sets one object's pattern back to a prepared string before each line; the
// cache must make that cost a lookup, not a compile.
static void BM_RegExPatternSwitchPerLine(benchmark::State& state) {
    const std::vector<String> lines = ScriptLines();
    const String endPattern = U"\\)";
    RegEx re;
    re.Options().DotMatchAll = true;
    for (auto _ : state) {
        for (const String& line : lines) {
            re.setSearchPattern(endPattern);
            benchmark::DoNotOptimize(re.Search(line));
            re.setSearchPattern(kTokenPattern);
            benchmark::DoNotOptimize(re.Search(line));
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * lines.size()));
}
BENCHMARK(BM_RegExPatternSwitchPerLine)->Unit(benchmark::kMillisecond);

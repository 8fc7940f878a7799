// LineHighlighterBench.cpp — background highlighting of a 100,000-line ZUTA script from scratch,
// as after opening a file: how long until the run's end reaches the field (Time; it includes the
// wait for the message queue's tick) and until the thread ends (thread_ms), and how long the main
// thread waits between two of its events meanwhile, which is what typing feels: the longest wait,
// the longest in CPU time of this process, and the 99th and 99.9th percentiles.
#include "highlight/HighlightedField.h"
#include "highlight/LineHighlighter.h"
#include "platform/FolderItem.h"
#include "text/GapBuffer.h"
#include "text/LineManager.h"
#include "text/MessageCenter.h"
#include "text/MessageReceiver.h"
#include "text/ModifiedLineRangeManager.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <QEventLoop>
#include <QTimer>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

/// CPU time of this OS thread, which runs the main thread and the fibers alike: a wait in which
/// the system gave the processor to another process shows as wall time without CPU time.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::shared_ptr<HighlightDefinition> ZUTADefinition() {
    static const auto definition = [] {
        auto d = std::make_shared<HighlightDefinition>();
        const auto path =
            std::filesystem::path(__FILE__).parent_path().parent_path() / "resources" / "ZUTAScript.txt";
        if (!d->loadFromXml(FolderItem::FromPath(ToUtf32(path.string()))))
            throw std::runtime_error("ZUTAScript.txt did not load");
        return d;
    }();
    return definition;
}

/// A script of `count` CR-separated lines in the sample script's proportions: labels, long
/// motions, conditional jumps, comments, waits, assignments and blank lines.
String Script(int count) {
    String text;
    for (int i = 0, lines = 0; lines < count; ++i) {
        const String n = Str(i % 760 + 1);
        String motion = i % 5 == 0 ? U"Move(" : U"MOVE(";
        for (int a = 0; a < 24; ++a) {
            motion += (a >= 1 && a <= 5 && i % 2 == 0) ? String(U"X") : Str((a * 397 + i * 13) % 3603 - 1801);
            motion += U",";
        }
        motion += n + U")";
        const String block[] = {
            String(U":MOTION") + n,
            motion,
            motion,
            String(U"JUMPIF(V") + Str(100 + i % 26) + U",=," + Str(i % 64) + U",MOTION" + n + U")",
            String(U"; ホームポジションを設定 ") + n,
            String(U"WAIT(") + n + U")",
            String(U"V") + Str(i % 24 / 10) + Str(i % 10) + U"=V00",
            motion,
            U"JUMP(REMOCONMAIN)",
            U"",
        };
        for (const String& line : block) {
            if (lines == count) break;
            if (lines > 0) text += U"\r";
            text += line;
            ++lines;
        }
    }
    return text;
}

/// The field's side of a run: it marks each highlighted line for repaint, as the editor does,
/// and notes the end of the run.
class BenchField : public HighlightedField, public MessageReceiver {
public:
    explicit BenchField(std::shared_ptr<LineManager> table) : table(std::move(table)) {}
    bool EnableLineFoldings() override { return false; }
    std::shared_ptr<ModifiedLineRange> VisibleLineRange() override { return visible; }
    void InvalidateLine(int index) override {
        if (index >= static_cast<int>(invalid.size())) invalid.resize(static_cast<std::size_t>(index) + 1);
        if (index >= 0 && !invalid[static_cast<std::size_t>(index)]) {
            invalid[static_cast<std::size_t>(index)] = true;
            ++invalidCount;
        }
    }
    std::shared_ptr<LineManager> lines() override { return table; }
    std::shared_ptr<LineHighlighter> highlighter() override { return nullptr; }
    void receiveMessage(const std::shared_ptr<Message>& message) override {
        if (message->InfoInt(1) == kLineHighlighted) {
            const int first = message->InfoInt(2);
            for (int i = first; i < first + message->InfoInt(3, 1); ++i) InvalidateLine(i);
        }
        if (message->InfoInt(1) == kHighlightingDone) done = true;
    }

    std::shared_ptr<LineManager> table;
    std::shared_ptr<ModifiedLineRange> visible = std::make_shared<ModifiedLineRange>(0, 60);
    std::vector<bool> invalid; /// sized for the whole table up front, as a field's repaint set would be
    std::size_t invalidCount = 0;
    bool done = false;
};

} // namespace

static void BM_BackgroundHighlightZUTAScript(benchmark::State& state) {
    const String text = Script(static_cast<int>(state.range(0)));
    double maxGapMs = 0;
    double threadMs = 0;
    std::vector<double> gaps;
    std::vector<double> cpuGaps;
    for (auto _ : state) {
        state.PauseTiming();
        MessageCenter::ResetForTesting();
        auto buffer = std::make_shared<GapBuffer>();
        buffer->setText(text);
        auto table = std::make_shared<LineManager>(buffer, 4);
        table->setText(buffer->Length());
        auto pending = std::make_shared<ModifiedLineRangeManager>();
        pending->AddRange(std::make_shared<ModifiedLineRange>(0, table->Count()));
        auto field = std::make_shared<BenchField>(table);
        field->invalid.resize(static_cast<std::size_t>(table->Count()));

        // A 0 ms timer stands for the user's events: the gap between two of its ticks is how
        // long a keystroke would wait.
        QTimer ticker;
        ticker.setInterval(0);
        Clock::time_point lastTick;
        double lastCpu = 0;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const auto now = Clock::now();
            const double cpu = ThreadCpuMs();
            gaps.push_back(std::chrono::duration<double, std::milli>(now - lastTick).count());
            cpuGaps.push_back(cpu - lastCpu);
            lastTick = now;
            lastCpu = cpu;
        });
        state.ResumeTiming();

        const auto start = Clock::now();
        auto highlighter = std::make_shared<LineHighlighter>(field, ZUTADefinition(), pending, buffer, table);
        MessageCenter::registerForMessage(field, std::shared_ptr<const LineHighlighter>(highlighter));
        bool finished = false;
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!finished && highlighter->State() == Thread::kStateNotRunning) {
                finished = true;
                threadMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            }
            if (field->done) loop.quit();
        });
        poll.start(1);
        lastTick = Clock::now();
        lastCpu = ThreadCpuMs();
        ticker.start();
        loop.exec();
        ticker.stop();

        state.PauseTiming();
        if (field->invalidCount != static_cast<std::size_t>(table->Count()))
            state.SkipWithError("not every line was highlighted");
        MessageCenter::ResetForTesting();
        state.ResumeTiming();
    }
    std::sort(gaps.begin(), gaps.end());
    if (!gaps.empty()) maxGapMs = gaps.back();
    const auto percentile = [&gaps](double p) {
        return gaps.empty() ? 0.0 : gaps[static_cast<std::size_t>(p * static_cast<double>(gaps.size() - 1))];
    };
    state.counters["lines"] = static_cast<double>(state.range(0));
    state.counters["thread_ms"] = threadMs / static_cast<double>(state.iterations());
    state.counters["max_main_wait_ms"] = maxGapMs;
    state.counters["max_main_wait_cpu_ms"] =
        cpuGaps.empty() ? 0.0 : *std::max_element(cpuGaps.begin(), cpuGaps.end());
    state.counters["p99_main_wait_ms"] = percentile(0.99);
    state.counters["p999_main_wait_ms"] = percentile(0.999);
}
BENCHMARK(BM_BackgroundHighlightZUTAScript)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(3);

// ThreadBench.cpp — what a yield point costs: loops yield once per pass, so this is paid per line,
// per character or per match in the editor's longest walks.
#include "platform/Thread.h"

#include <benchmark/benchmark.h>

#include <memory>

// The common case on the main thread: no background thread exists.
static void BM_MainYieldPointWithoutThreads(benchmark::State& state) {
    for (auto _ : state) Thread::YieldPoint();
}
BENCHMARK(BM_MainYieldPointWithoutThreads);

// Inside a thread whose slice is not used up: a clock read and no switch.
static void BM_ThreadYieldPointWithinSlice(benchmark::State& state) {
    Thread::setSliceMicroseconds(1000 * 1000 * 1000);
    auto thread = std::make_shared<Thread>([&state] {
        for (auto _ : state) Thread::YieldPoint();
    });
    thread->Run();
    while (thread->State() != Thread::kStateNotRunning) Thread::YieldPoint();
    Thread::setSliceMicroseconds(10000);
}
BENCHMARK(BM_ThreadYieldPointWithinSlice);

// A switch into a thread and back, as a main-thread yield point hands out a slice.
static void BM_SwitchToAThreadAndBack(benchmark::State& state) {
    Thread::setSliceMicroseconds(0);
    bool done = false;
    auto thread = std::make_shared<Thread>([&done] {
        while (!done) Thread::YieldPoint();
    });
    thread->Run();
    for (auto _ : state) Thread::YieldPoint();
    done = true;
    while (thread->State() != Thread::kStateNotRunning) Thread::YieldPoint();
    Thread::setSliceMicroseconds(10000);
}
BENCHMARK(BM_SwitchToAThreadAndBack);

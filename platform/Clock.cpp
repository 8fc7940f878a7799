// Clock.cpp — a monotonic clock from program start, with a test override.
#include "platform/Clock.h"

#include <chrono>
#include <optional>

namespace {
using SteadyClock = std::chrono::steady_clock;
// Initialised during static initialisation, before main: that is the program's start.
const SteadyClock::time_point gStart = SteadyClock::now();
std::optional<std::int64_t> gTestMicroseconds;

std::int64_t RealMicroseconds() noexcept {
    return std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - gStart).count();
}
} // namespace

std::int64_t Microseconds() noexcept {
    return gTestMicroseconds ? *gTestMicroseconds : RealMicroseconds();
}

std::int64_t Ticks() noexcept {
    return Microseconds() * 60 / 1000000;
}

void SetTestClock(std::int64_t microseconds) noexcept {
    gTestMicroseconds = microseconds;
}

void AdvanceTestClock(std::int64_t microseconds) noexcept {
    gTestMicroseconds = Microseconds() + microseconds;
}

void ReleaseTestClock() noexcept {
    gTestMicroseconds.reset();
}

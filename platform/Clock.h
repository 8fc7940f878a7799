// Clock.h — the framework's time counters: Ticks (sixtieths of a second) and Microseconds, both
// counted from the start of the program. Tests can stop the clock and move it by hand, so that
// behaviour that depends on elapsed time (undo grouping, double clicks) is checked exactly.
#pragma once
#include <cstdint>

/// Microseconds since the program started.
[[nodiscard]] std::int64_t Microseconds() noexcept;
/// Sixtieths of a second since the program started.
[[nodiscard]] std::int64_t Ticks() noexcept;

/// Stops the clock at `microseconds` since start; Ticks and Microseconds then report it.
void SetTestClock(std::int64_t microseconds) noexcept;
/// Moves a stopped clock on by `microseconds`; stops it at the real time first when it runs.
void AdvanceTestClock(std::int64_t microseconds) noexcept;
/// Lets the clock run again with the real time.
void ReleaseTestClock() noexcept;

// LineYield.h — the points where the line model lets the other cooperative thread run, and the
// scope inside which it must not. Stand-in until the platform's cooperative threads exist: both
// are no-ops, so every call site is already where the switch belongs.
#pragma once

namespace LineYield {

/// FIBERS: becomes Thread::YieldPoint().
inline void Point() noexcept {}

/// FIBERS: becomes the platform's NoYieldScope.
class NoYield {
public:
    NoYield() noexcept {}
    ~NoYield() {}
    NoYield(const NoYield&) = delete; // a scope, not a value
    NoYield& operator=(const NoYield&) = delete;
};

} // namespace LineYield

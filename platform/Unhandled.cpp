// Unhandled.cpp — the single route for uncaught exceptions.
#include "platform/Unhandled.h"

#include "platform/Exceptions.h"

#include <cstdio>
#include <cstdlib>

namespace {
// A function-local static, built on first call, so it exists whenever a handler is set or an error
// reported.
UnhandledExceptionHandler& Handler() {
    static UnhandledExceptionHandler handler;
    return handler;
}

// Rethrows the error to learn its type: a RuntimeException prints its type name and message,
// another standard exception its message, anything else a fixed line.
void PrintAndAbort(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const RuntimeException& e) {
        std::fprintf(stderr, "Unhandled %s: %s\n", e.TypeName(), e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Unhandled exception: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Unhandled exception of unknown type\n");
    }
    std::abort();
}
} // namespace

void SetUnhandledExceptionHandler(UnhandledExceptionHandler handler) { Handler() = std::move(handler); }

void ReportUnhandledException(std::exception_ptr error) noexcept {
    if (!error) return;
    auto& handler = Handler();
    // With no handler installed, the default route runs; PrintAndAbort never returns, so the empty
    // handler is never called.
    if (!handler) PrintAndAbort(error);
    try {
        handler(error);
    } catch (...) {
        // The handler itself failed: there is nowhere further to send it.
        PrintAndAbort(std::current_exception());
    }
}

// Unhandled.h — where every exception that nothing else catches ends up. Event dispatch,
// timers and threads all hand theirs here; the application installs the handler.
#pragma once
#include <exception>
#include <functional>

using UnhandledExceptionHandler = std::function<void(std::exception_ptr)>;

/// Replaces the handler; an empty one restores the default (print and abort).
void SetUnhandledExceptionHandler(UnhandledExceptionHandler handler);
/// Hands `error` to the installed handler. Never throws.
void ReportUnhandledException(std::exception_ptr error) noexcept;

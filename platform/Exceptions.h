// Exceptions.h — the framework's exception classes. A RuntimeException remembers the call
// stack where it was made, because the unhandled-exception dialog shows it.
#pragma once
#include "platform/Strings.h"

#include <exception>
#include <string>
#include <vector>

class RuntimeException : public std::exception {
public:
    explicit RuntimeException(String message = {});
    ~RuntimeException() override = default;

    [[nodiscard]] const String& Message() const noexcept { return mMessage; }
    void setMessage(String message);
    /// One frame per entry, innermost first.
    [[nodiscard]] const std::vector<String>& Stack() const noexcept { return mStack; }
    /// The class name as the unhandled-exception report shows it.
    [[nodiscard]] virtual const char* TypeName() const noexcept { return "RuntimeException"; }
    [[nodiscard]] const char* what() const noexcept override { return mWhat.c_str(); }

private:
    String mMessage;
    std::string mWhat; /// invariant: UTF-8 of mMessage
    std::vector<String> mStack;
};

class NilObjectException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
    [[nodiscard]] const char* TypeName() const noexcept override { return "NilObjectException"; }
};

class OutOfBoundsException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
    [[nodiscard]] const char* TypeName() const noexcept override { return "OutOfBoundsException"; }
};

class FunctionNotFoundException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
    [[nodiscard]] const char* TypeName() const noexcept override { return "FunctionNotFoundException"; }
};

/// Raises NilObjectException when `p` is empty; returns `p` otherwise, for use in expressions.
template <class Ptr> const Ptr& NonNil(const Ptr& p) {
    if (!p) throw NilObjectException();
    return p;
}

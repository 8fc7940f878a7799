// TestApplication.h — the application object of every test binary. Tests watch or claim the
// exceptions that reach the application by setting onUnhandled; an exception nobody expected fails
// the running test instead of quitting the binary.
#pragma once
#include "platform/Application.h"

#include <functional>
#include <gtest/gtest.h>

class TestApplication : public Application {
public:
    using Application::Application;

    [[nodiscard]] static TestApplication& Get() { return *static_cast<TestApplication*>(Instance()); }

    /// Answers UnhandledException while set; its result is passed on.
    std::function<bool(const RuntimeException&)> onUnhandled;

protected:
    bool UnhandledException(const RuntimeException& error) override {
        if (onUnhandled) return onUnhandled(error);
        ADD_FAILURE() << "Unhandled " << error.TypeName() << ": " << error.what();
        return true;
    }
};

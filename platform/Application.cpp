// Application.cpp — exception routing of the application object.
#include "platform/Application.h"

#include "platform/Thread.h"
#include "platform/Unhandled.h"

#include <QThread>
#include <QTimer>

#include <boost/context/fiber.hpp>

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace {
Application* gApplication = nullptr;

std::string Demangled(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                 std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(name);
}

/// Keeps a RuntimeException as it is and describes anything else as one.
template <class Use> bool WithRuntimeException(std::exception_ptr error, Use use) {
    try {
        std::rethrow_exception(error);
    } catch (const RuntimeException& e) {
        return use(e);
    } catch (const std::exception& e) {
        return use(RuntimeException(ToUtf32(Demangled(typeid(e).name()) + ": " + e.what())));
    } catch (...) {
        const std::type_info* type = abi::__cxa_current_exception_type();
        return use(
            RuntimeException(ToUtf32("exception of type " + Demangled(type ? type->name() : "unknown"))));
    }
}
} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    gApplication = this;
    SetUnhandledExceptionHandler([this](std::exception_ptr error) { Deliver(error); });
}

Application::~Application() {
    Thread::KillAll();
    SetUnhandledExceptionHandler({});
    gApplication = nullptr;
}

Application* Application::Instance() noexcept {
    return gApplication;
}

void Application::Quit(int status) {
    if (QThread::currentThread()->loopLevel() == 0) std::exit(status);
    QCoreApplication::exit(status);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const Thread::Killed&) {
        // A killed thread unwinds to here from a handler it was running; the rest of its
        // unwinding starts again outside Qt's dispatch, at its next yield point.
        Thread::KillStoppedAtDispatch();
        return false;
    } catch (const boost::context::detail::forced_unwind&) {
        throw; // a fiber being destroyed must unwind to its start
    } catch (...) {
        ReportUnhandledException(std::current_exception());
        return false;
    }
}

bool Application::UnhandledException(const RuntimeException&) {
    return false;
}

void Application::Deliver(std::exception_ptr error) noexcept {
    if (Thread::Current() != nullptr) {
        // Raised inside a thread (an event handled on its stack): the handler may show a modal
        // dialog, which belongs to the main thread.
        QTimer::singleShot(0, this, [this, error] { Deliver(error); });
        return;
    }
    bool handled = false;
    try {
        handled = WithRuntimeException(error, [this](const RuntimeException& e) {
            if (UnhandledException(e)) return true;
            std::fprintf(stderr, "Unhandled %s: %s\n", e.TypeName(), e.what());
            for (const String& frame : e.Stack()) std::fprintf(stderr, "    %s\n", ToUtf8(frame).c_str());
            return false;
        });
    } catch (...) {
        std::fprintf(stderr, "The unhandled-exception handler failed\n");
    }
    if (!handled) Quit(1);
}

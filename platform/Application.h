// Application.h — the framework's Application: the one QApplication of the program, and the place
// where every exception that nothing else catches ends up, whether it escaped an event handler,
// a Timer's Action or a Thread's body.
#pragma once
#include "platform/Exceptions.h"

#include <QApplication>

#include <exception>

class Application : public QApplication {
    Q_OBJECT

public:
    /// Installs itself as the unhandled-exception handler.
    Application(int& argc, char** argv);
    /// Kills the threads that are still running, so that they unwind while Qt is still there.
    ~Application() override;
    Application(const Application&) = delete; // the one application object
    Application& operator=(const Application&) = delete;

    /// The application object, or nullptr when there is none.
    [[nodiscard]] static Application* Instance() noexcept;

    /// Leaves the event loop with `status` as the program's exit status; when no event loop runs,
    /// ends the process at once.
    static void Quit(int status = 0);

    /// Catches what an event handler lets escape and hands it to UnhandledException, so that no
    /// exception crosses Qt's own code further than the event that raised it.
    bool notify(QObject* receiver, QEvent* event) override;

protected:
    /// Every exception that reaches the application uncaught, on the main thread. An exception
    /// that is not a RuntimeException arrives as one whose message names its type and its what().
    /// Return true when handled: the program goes on. When it returns false (the default) the
    /// exception is printed and the program quits with exit status 1.
    virtual bool UnhandledException(const RuntimeException& error);

private:
    void Deliver(std::exception_ptr error) noexcept;
};

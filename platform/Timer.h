// Timer.h — the framework's timer: a mode (off, once, repeating), a period in milliseconds and
// an Action event, driven by the Qt event loop on the GUI thread.
#pragma once
#include <functional>
#include <memory>

class QTimer;

class Timer {
public:
    static constexpr int kModeOff = 0;
    static constexpr int kModeSingle = 1;
    static constexpr int kModeMultiple = 2;

    Timer();
    virtual ~Timer();
    Timer(const Timer&) = delete; // owns a live QTimer whose callback refers to this object
    Timer& operator=(const Timer&) = delete;

    /// Setting a mode other than off (re)starts the countdown; a single-shot timer
    /// returns to off after it fires.
    [[nodiscard]] int Mode() const noexcept { return mMode; }
    void setMode(int mode);
    /// Milliseconds between firings; changing it while running restarts the countdown.
    [[nodiscard]] int Period() const noexcept { return mPeriod; }
    void setPeriod(int ms);
    /// Starts the countdown of the current period again.
    void Reset();

    /// Raised on every firing; exceptions it lets escape go to the unhandled-exception route.
    std::function<void()> Action;

private:
    void Fire();
    void Arm();

    std::unique_ptr<QTimer> mTimer;
    int mMode = kModeOff;
    int mPeriod = 1000;
};

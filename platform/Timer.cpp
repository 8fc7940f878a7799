// Timer.cpp — Timer over QTimer.
#include "platform/Timer.h"

#include "platform/Unhandled.h"

#include <QTimer>

Timer::Timer() : mTimer(std::make_unique<QTimer>()) {
    QObject::connect(mTimer.get(), &QTimer::timeout, [this] { Fire(); });
}

namespace {
// The timer whose Action is running: deleting a QTimer inside its own timeout signal is
// not allowed, so such a timer's QTimer is handed to the event loop to delete.
const Timer* gFiring = nullptr;
} // namespace

Timer::~Timer() {
    mTimer->stop();
    mTimer->disconnect();
    if (gFiring == this) mTimer.release()->deleteLater();
}

void Timer::setMode(int mode) {
    mMode = (mode == kModeSingle || mode == kModeMultiple) ? mode : kModeOff;
    Arm();
}

void Timer::setPeriod(int ms) {
    mPeriod = ms < 0 ? 0 : ms;
    if (mMode != kModeOff) Arm();
}

void Timer::Reset() {
    if (mMode != kModeOff) Arm();
}

void Timer::Arm() {
    if (mMode == kModeOff) {
        mTimer->stop();
        return;
    }
    mTimer->setSingleShot(mMode == kModeSingle);
    mTimer->start(mPeriod);
}

void Timer::Fire() {
    if (mMode == kModeSingle) mMode = kModeOff;
    if (!Action) return;
    const Timer* outer = gFiring;
    gFiring = this;
    try {
        // Copied: the action may replace itself or destroy this timer.
        const auto action = Action;
        action();
    } catch (...) {
        ReportUnhandledException(std::current_exception());
    }
    gFiring = outer;
}

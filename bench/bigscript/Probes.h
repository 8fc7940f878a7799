// Probes.h — what a benchmark case measures with, the same for both editors: the process's peak
// memory, the longest time the GUI thread kept an event waiting, the end of a widget's paints, the
// time of one key from its press to the end of the repaint it asks for, and the figures a case
// hands back to the run that started it.
#pragma once
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace bigscript {

using Clock = std::chrono::steady_clock;

[[nodiscard]] inline double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

/// Processor time the calling thread has used, in ms: unlike the wall clock it does not count the
/// time other processes on a busy machine take from it.
[[nodiscard]] double ThreadCpuMs();

/// The process's peak resident set so far (VmHWM), in MB.
[[nodiscard]] double PeakRssMb();

/// The `p`-th percentile (0..100) of `samples`, nearest rank; 0 for none.
[[nodiscard]] double Percentile(std::vector<double> samples, double p);

/// Prints one figure for the parent run: `figure NAME VALUE` on standard output.
void Report(const std::string& name, double value);

/// Keeps one posted event in flight and measures how long each waited for delivery: the longest
/// wait is the longest stretch in which the GUI thread handled nothing else, as a user's input
/// would have waited. Waits are counted in the GUI thread's processor time, so that time taken by
/// other processes does not count as the editor's.
class Heartbeat : public QObject {
public:
    /// Starts a new measurement; an event still in flight from an earlier one is not counted.
    void Start();
    void Stop() noexcept { mRunning = false; }
    [[nodiscard]] double LongestMs() const noexcept { return mLongestMs; }

protected:
    void customEvent(QEvent* event) override;

private:
    void Post();

    bool mRunning = false;
    int mGeneration = 0;
    double mLongestMs = 0;
};

/// Watches every paint of the widgets `accepts` picks (an application-wide filter, so paints
/// made while the watched widget is still being built count too). Each paint is delivered from
/// inside the filter so that its end is known; `ready` is asked just before the paint.
class PaintWatch : public QObject {
public:
    PaintWatch(std::function<bool(QWidget&)> accepts, std::function<bool(QWidget&)> ready);
    ~PaintWatch() override;

    /// The end of the first paint for which `ready` held; set once.
    [[nodiscard]] bool SawReadyPaint() const noexcept { return mSawReady; }
    [[nodiscard]] Clock::time_point ReadyPaintEnd() const noexcept { return mReadyEnd; }
    [[nodiscard]] int Paints() const noexcept { return mPaints; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool(QWidget&)> mAccepts;
    std::function<bool(QWidget&)> mReady;
    bool mSawReady = false;
    Clock::time_point mReadyEnd;
    int mPaints = 0;
    bool mInPaint = false;
};

/// With KL_BIGSCRIPT_SHOT=PREFIX set, saves what `window` shows as PREFIX-`name`.png, to look at
/// what a case measured.
void SaveShot(QWidget& window, const char* name);

/// Lets the event loop run for about `ms` milliseconds: timers, the caret's blink, background
/// threads' slices.
void Settle(int ms);

/// Sends the key to `target` as Qt's key events (press and release, with the modifier keys) and
/// delivers the posted events it caused, the repaint among them; returns the milliseconds taken.
double TimedKey(QWidget& target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

} // namespace bigscript

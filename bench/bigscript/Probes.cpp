// Probes.cpp — measuring helpers shared by the editor's and QPlainTextEdit's cases.
#include "Probes.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <time.h>

namespace bigscript {

namespace {

// Registered once at static initialisation, so each BeatEvent carries a type no other event uses.
const QEvent::Type kBeat = static_cast<QEvent::Type>(QEvent::registerEventType());

class BeatEvent : public QEvent {
public:
    BeatEvent(int generation) : QEvent(kBeat), generation(generation) {}
    const int generation;
    // Taken when the event is built, which is just before Post posts it.
    const double postedCpuMs = ThreadCpuMs();
};

} // namespace

double ThreadCpuMs() {
    timespec now{};
    // For example 2 s and 500000000 ns give 2500 ms.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

double PeakRssMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    // Reads key tokens and skips the rest of each line whose key is not VmHWM:. The value is given
    // in kB, so 204800 becomes 200 MB; a file without the key, or no file at all, gives 0.
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

double Percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    // Nearest rank: 5 samples at p 50 give rank ceil(2.5) = 3, the third smallest; p 0 gives rank
    // 0, clamped to 1, the smallest.
    const double rank = std::ceil(p / 100.0 * static_cast<double>(samples.size()));
    const auto index =
        static_cast<std::size_t>(std::clamp(rank, 1.0, static_cast<double>(samples.size()))) - 1;
    return samples[index];
}

void Report(const std::string& name, double value) {
    std::printf("figure %s %.6g\n", name.c_str(), value);
    // Flushed at once so that the parent reads each figure as soon as it is printed.
    std::fflush(stdout);
}

void Heartbeat::Start() {
    // A new generation makes customEvent drop any beat posted before this Start.
    ++mGeneration;
    mLongestMs = 0;
    mRunning = true;
    Post();
}

void Heartbeat::Post() {
    QCoreApplication::postEvent(this, new BeatEvent(mGeneration));
}

void Heartbeat::customEvent(QEvent* event) {
    if (event->type() != kBeat) return;
    const auto* beat = static_cast<BeatEvent*>(event);
    if (!mRunning || beat->generation != mGeneration) return;
    // The wait is the thread's processor time between posting and delivery. Reposting keeps one
    // beat in flight, and after Stop the next beat is dropped, which ends the chain.
    mLongestMs = std::max(mLongestMs, ThreadCpuMs() - beat->postedCpuMs);
    Post();
}

PaintWatch::PaintWatch(std::function<bool(QWidget&)> accepts, std::function<bool(QWidget&)> ready)
    : mAccepts(std::move(accepts)), mReady(std::move(ready)) {
    QCoreApplication::instance()->installEventFilter(this);
}

PaintWatch::~PaintWatch() {
    // The application may already be gone when the watch is destroyed.
    if (auto* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool PaintWatch::eventFilter(QObject* watched, QEvent* event) {
    // mInPaint lets the nested delivery below pass through this filter instead of being caught a
    // second time.
    if (event->type() != QEvent::Paint || mInPaint || !watched->isWidgetType()) return false;
    auto& widget = *static_cast<QWidget*>(watched);
    if (!mAccepts(widget)) return false;
    const bool ready = !mSawReady && mReady(widget);
    // The paint is delivered from here, through the widget's own filters (a scroll area paints its
    // viewport in one) and handler, so that the moment it ends is known.
    mInPaint = true;
    QCoreApplication::sendEvent(&widget, event);
    mInPaint = false;
    ++mPaints;
    if (ready) {
        mSawReady = true;
        mReadyEnd = Clock::now();
    }
    // Returning true tells Qt the paint was handled, so Qt does not deliver it again.
    return true;
}

void SaveShot(QWidget& window, const char* name) {
    const char* prefix = std::getenv("KL_BIGSCRIPT_SHOT");
    if (prefix == nullptr || *prefix == '\0') return;
    window.grab().save(QString::fromUtf8(prefix) + QStringLiteral("-") + QString::fromUtf8(name) +
                       QStringLiteral(".png"));
}

void Settle(int ms) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    // A do-while, so even Settle(0) processes pending events once.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } while (Clock::now() < until);
}

double TimedKey(QWidget& target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    const auto start = Clock::now();
    QTest::keyClick(&target, key, modifiers);
    QCoreApplication::sendPostedEvents();
    return Ms(Clock::now() - start);
}

} // namespace bigscript

// ThreadTest.cpp — cooperative threads: where they switch, how they die, where their errors go,
// and that they may paint.
#include "platform/Thread.h"

#include "support/TestApplication.h"

#include <QPaintEvent>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
using Log = std::vector<std::string>;

/// Every switch at every yield point, so that the order of a log is fixed; threads left over by
/// a failing test are unwound before the next test, and the tests after it get the slices they had.
class ThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The slice is saved here so that TearDown can restore it. A slice of 0 switches at every
        // yield point, which fixes the order of each log.
        mSlice = Thread::SliceMicroseconds();
        Thread::setSliceMicroseconds(0);
    }
    void TearDown() override {
        // Leftover threads are killed before the slice is restored, so none of them runs again
        // under other timing. The unhandled-error hook is cleared because a test's hook captures
        // that test's locals.
        Thread::KillAll();
        Thread::setSliceMicroseconds(mSlice);
        TestApplication::Get().onUnhandled = nullptr;
    }

    static bool WaitUntilFinished(const std::vector<std::shared_ptr<Thread>>& threads) {
        // qWaitFor processes events while it polls, for up to 10000 ms, and returns false on
        // timeout. The cooperative threads run on this same OS thread, so the loop has to spin for
        // them to move on at all.
        return QTest::qWaitFor(
            [&] {
                for (const auto& t : threads)
                    if (t->State() != Thread::kStateNotRunning) return false;
                return true;
            },
            10000);
    }

private:
    int mSlice = 0;
};

/// Writes to the log when destroyed, to show that a killed thread's stack was unwound.
struct Guard {
    // The Guard keeps a reference, so the Log must outlive any thread whose stack holds a Guard.
    Log& log;
    std::string name;
    ~Guard() { log.push_back(name); }
};

std::shared_ptr<Thread> Passes(Log& log, const std::string& name, int count) {
    // The log is captured by reference, and name and count by copy, so the caller's Log must
    // outlive the thread.
    return std::make_shared<Thread>([&log, name, count] {
        for (int i = 0; i < count; ++i) {
            // Nothing between the two entries yields, so no other thread may come between them.
            log.push_back(name + std::to_string(i) + "<");
            log.push_back(name + std::to_string(i) + ">");
            Thread::YieldPoint();
        }
    });
}
} // namespace

TEST_F(ThreadTest, TwoThreadsTakeTurnsAtYieldPoints) {
    Log log;
    auto a = Passes(log, "A", 3);
    auto b = Passes(log, "B", 3);
    a->Run();
    b->Run();
    ASSERT_TRUE(WaitUntilFinished({a, b}));
    // With a slice of 0, each pass ends in a switch, so A and B strictly alternate, starting with
    // A, which was run first.
    EXPECT_EQ(log, (Log{"A0<", "A0>", "B0<", "B0>", "A1<", "A1>", "B1<", "B1>", "A2<", "A2>", "B2<", "B2>"}));
}

TEST_F(ThreadTest, WithLongSlicesAPassIsNeverSplit) {
    // A 2000 µs slice lets a thread pass many yield points before switching. Switches still happen
    // only at yield points, so a "<" and its ">" can never be split.
    Thread::setSliceMicroseconds(2000);
    Log log;
    auto a = Passes(log, "A", 2000);
    auto b = Passes(log, "B", 2000);
    a->Run();
    b->Run();
    ASSERT_TRUE(WaitUntilFinished({a, b}));
    // 2 threads times 2000 passes times 2 entries gives 8000.
    ASSERT_EQ(log.size(), 8000u);
    // Stepping by 2 checks each pair. An even index holds a "<" entry, and the next one holds the
    // same name and number with ">".
    for (std::size_t i = 0; i < log.size(); i += 2) {
        ASSERT_EQ(log[i].back(), '<') << i;
        ASSERT_EQ(log[i + 1], log[i].substr(0, log[i].size() - 1) + ">") << i;
    }
}

TEST_F(ThreadTest, ThreadsRunOnTheGuiThreadAndKnowThemselves) {
    Thread* seen = nullptr;
    Qt::HANDLE osThread = nullptr;
    auto t = std::make_shared<Thread>([&] {
        seen = Thread::Current();
        osThread = QThread::currentThreadId();
    });
    // Current() is null outside any cooperative thread, and a new Thread's priority is 5.
    EXPECT_EQ(Thread::Current(), nullptr);
    EXPECT_EQ(t->Priority(), 5);
    t->Run();
    // The state is already Running right after Run, before the body has had a slice.
    EXPECT_EQ(t->State(), Thread::kStateRunning);
    ASSERT_TRUE(WaitUntilFinished({t}));
    EXPECT_EQ(seen, t.get());
    // The body ran on the test's own OS thread, not on a separate one.
    EXPECT_EQ(osThread, QThread::currentThreadId());
    EXPECT_EQ(Thread::Current(), nullptr);
}

TEST_F(ThreadTest, KillUnwindsAParkedThreadAndRunStartsItAgain) {
    Log log;
    int starts = 0;
    auto t = std::make_shared<Thread>([&] {
        ++starts;
        Guard guard{log, "unwound"};
        for (;;) {
            log.push_back("pass");
            Thread::YieldPoint();
        }
    });
    t->Run();
    // Waiting for two entries makes sure the thread is parked at a yield point inside its loop
    // when Kill comes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.size() >= 2; }));
    // Kill from outside returns only after the stack has unwound. The state is NotRunning and the
    // Guard's entry is already the last one.
    t->Kill();
    EXPECT_EQ(t->State(), Thread::kStateNotRunning);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "unwound");

    t->Run();
    // Run after a Kill starts the body again from the beginning, which the second increment of
    // starts shows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return starts == 2; }));
    t->Kill();
    EXPECT_EQ(t->State(), Thread::kStateNotRunning);
    EXPECT_EQ(log.back(), "unwound");
}

TEST_F(ThreadTest, KillingAThreadThatIsNotRunningDoesNothing) {
    int runs = 0;
    auto t = std::make_shared<Thread>([&] { ++runs; });
    t->Kill(); // never started
    EXPECT_EQ(t->State(), Thread::kStateNotRunning);

    t->Run();
    // A Kill after Run but before the body's first slice cancels the run. Twenty milliseconds of
    // events later, the body still has not run.
    t->Kill(); // started, but its body has not begun
    EXPECT_EQ(t->State(), Thread::kStateNotRunning);
    QTest::qWait(20);
    EXPECT_EQ(runs, 0);

    t->Run();
    ASSERT_TRUE(WaitUntilFinished({t}));
    t->Kill(); // finished
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(t->State(), Thread::kStateNotRunning);
}

TEST_F(ThreadTest, AThreadThatKillsItselfStopsAtItsNextYieldPoint) {
    Log log;
    std::shared_ptr<Thread> t;
    t = std::make_shared<Thread>([&] {
        Guard guard{log, "unwound"};
        log.push_back("before");
        // Killing yourself is deferred. The body carries on to its next yield point, unwinds
        // there, and never logs "never".
        Thread::Current()->Kill();
        log.push_back("goes on until it yields");
        Thread::YieldPoint();
        log.push_back("never");
    });
    t->Run();
    ASSERT_TRUE(WaitUntilFinished({t}));
    EXPECT_EQ(log, (Log{"before", "goes on until it yields", "unwound"}));
}

TEST_F(ThreadTest, AThreadMayKillAnother) {
    Log log;
    auto victim = std::make_shared<Thread>([&] {
        Guard guard{log, "victim unwound"};
        for (;;) Thread::YieldPoint();
    });
    auto killer = std::make_shared<Thread>([&] {
        // Yielding first lets the victim start and park in its loop. Kill then unwinds the victim
        // before returning, so "victim unwound" comes before the killer's own entry.
        Thread::YieldPoint(); // lets the victim start
        victim->Kill();
        log.push_back(victim->State() == Thread::kStateNotRunning ? "victim gone" : "victim alive");
    });
    victim->Run();
    killer->Run();
    ASSERT_TRUE(WaitUntilFinished({victim, killer}));
    EXPECT_EQ(log, (Log{"victim unwound", "victim gone"}));
}

TEST_F(ThreadTest, ARunningThreadKeepsItselfAlive) {
    Log log;
    auto t = Passes(log, "T", 3);
    // The weak_ptr watches the thread without owning it. After reset, only the running thread's
    // hold on itself keeps it alive, and it lets go once its three passes (6 entries) are done.
    const std::weak_ptr<Thread> watch = t;
    t->Run();
    t.reset();
    ASSERT_FALSE(watch.expired());
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.expired(); }));
    EXPECT_EQ(log.size(), 6u);
}

namespace {
/// Like a subclass of the framework's Thread that starts itself when made.
class Worker : public Thread {
public:
    explicit Worker(Log& log) : mLog(log) {
        // The priority is set and Run called in the constructor. The test afterwards sees Running
        // without calling Run itself.
        setPriority(5);
        Run();
    }

protected:
    // Overriding Event_Run supplies the body in place of the callable that the other tests pass to
    // the constructor.
    void Event_Run() override {
        for (int i = 0; i < 3; ++i) {
            mLog.push_back("work" + std::to_string(i));
            YieldPoint();
        }
    }

private:
    Log& mLog;
};
} // namespace

TEST_F(ThreadTest, ASubclassRunsItsEventRun) {
    Log log;
    auto worker = std::make_shared<Worker>(log);
    EXPECT_EQ(worker->State(), Thread::kStateRunning);
    ASSERT_TRUE(WaitUntilFinished({worker}));
    EXPECT_EQ(log, (Log{"work0", "work1", "work2"}));
}

struct ErrorCase {
    std::function<void()> raise;
    std::string message;
    std::string type;
};

TEST_F(ThreadTest, AnExceptionFromTheBodyReachesTheApplicationOnTheMainThread) {
    const ErrorCase cases[] = {
        {[] { throw RuntimeException(U"boom"); }, "boom", "RuntimeException"},
        {[] { throw OutOfBoundsException(U"index 7"); }, "index 7", "OutOfBoundsException"},
        {[] { throw std::runtime_error("plain"); }, "std::runtime_error: plain", "RuntimeException"},
    };
    for (const auto& c : cases) {
        Log log;
        std::string message, type;
        bool reportedOnMain = false;
        TestApplication::Get().onUnhandled = [&](const RuntimeException& e) {
            message = e.what();
            type = e.TypeName();
            // Current() is null inside the hook, so the report is made outside any cooperative
            // thread.
            reportedOnMain = Thread::Current() == nullptr;
            return true;
        };
        auto t = std::make_shared<Thread>([&] {
            Guard guard{log, "unwound"};
            // The throw comes only after one switch, so the error is raised from a resumed slice
            // rather than the first one.
            Thread::YieldPoint();
            c.raise();
        });
        t->Run();
        ASSERT_TRUE(WaitUntilFinished({t}));
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(type, c.type);
        EXPECT_TRUE(reportedOnMain);
        // Exactly one "unwound" entry: the thread's stack was unwound once when its body threw.
        EXPECT_EQ(log, Log{"unwound"});
    }
}

namespace {
class PaintCounter : public QWidget {
public:
    int paints = 0;
    Thread* paintedOn = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        // Records which cooperative thread, if any, was current during the paint.
        paintedOn = Thread::Current();
    }
};
} // namespace

TEST_F(ThreadTest, RepaintFromAThreadPaintsAtOnce) {
    PaintCounter widget;
    widget.resize(120, 80);
    widget.show();
    // Waiting for exposure ensures that repaint really paints, rather than being dropped for a
    // window not yet on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    std::vector<int> paintsAfterEachRepaint;
    auto t = std::make_shared<Thread>([&] {
        for (int i = 0; i < 3; ++i) {
            const int before = widget.paints;
            // repaint paints before it returns, even from a cooperative thread. Each call adds
            // exactly one paint, made while this thread is current.
            widget.repaint();
            paintsAfterEachRepaint.push_back(widget.paints - before);
            Thread::YieldPoint();
        }
    });
    t->Run();
    ASSERT_TRUE(WaitUntilFinished({t}));
    EXPECT_EQ(paintsAfterEachRepaint, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(widget.paintedOn, t.get());
}

TEST_F(ThreadTest, NoYieldScopeKeepsOtherThreadsOut) {
    Log log;
    auto a = std::make_shared<Thread>([&] {
        {
            NoYieldScope outer;
            log.push_back("A0");
            // Inside a NoYieldScope a yield point does not switch.
            Thread::YieldPoint();
            {
                NoYieldScope inner;
                log.push_back("A1");
                // Ending the nested scope does not reopen switching while the outer one is still
                // open. Only after "A3" does B get in, giving A0 to A3, then B0, then A4, then B1.
                Thread::YieldPoint();
            }
            log.push_back("A2");
            Thread::YieldPoint(); // still inside the outer scope
        }
        log.push_back("A3");
        Thread::YieldPoint();
        log.push_back("A4");
    });
    auto b = Passes(log, "B", 2);
    a->Run();
    b->Run();
    ASSERT_TRUE(WaitUntilFinished({a, b}));
    EXPECT_EQ(log, (Log{"A0", "A1", "A2", "A3", "B0<", "B0>", "A4", "B1<", "B1>"}));
}

TEST_F(ThreadTest, AKillWaitsForTheEndOfANoYieldScope) {
    Log log;
    std::shared_ptr<Thread> t;
    t = std::make_shared<Thread>([&] {
        Guard guard{log, "unwound"};
        {
            NoYieldScope scope;
            // A Kill made inside a NoYieldScope waits. The yield point inside the scope does not
            // unwind, the step finishes, and the yield point after the scope unwinds.
            t->Kill();
            Thread::YieldPoint();
            log.push_back("step finished");
        }
        Thread::YieldPoint();
        log.push_back("never");
    });
    t->Run();
    ASSERT_TRUE(WaitUntilFinished({t}));
    EXPECT_EQ(log, (Log{"step finished", "unwound"}));
}

TEST_F(ThreadTest, AMainThreadYieldPointLetsARunnableThreadTakeASlice) {
    Log log;
    auto t = Passes(log, "T", 2);
    t->Run();
    log.push_back("main 1");
    // A yield point on the main thread gives a runnable thread one slice, here T0, before
    // returning.
    Thread::YieldPoint();
    log.push_back("main 2");
    {
        NoYieldScope scope;
        // Inside a NoYieldScope even the main thread's yield point runs no thread, so "main 3"
        // comes straight after "main 2".
        Thread::YieldPoint();
        log.push_back("main 3");
    }
    Thread::YieldPoint();
    log.push_back("main 4");
    EXPECT_EQ(log, (Log{"main 1", "T0<", "T0>", "main 2", "main 3", "T1<", "T1>", "main 4"}));
    // The thread may still need a slice to leave its body after its last yield point.
    ASSERT_TRUE(WaitUntilFinished({t}));
}

TEST_F(ThreadTest, ASleepingThreadSaysSoAndWakesUp) {
    Log log;
    auto t = std::make_shared<Thread>([&] {
        log.push_back("asleep");
        // Sleep is in milliseconds and marks the thread as Sleeping until it wakes.
        Thread::Current()->Sleep(300);
        log.push_back("awake");
    });
    t->Run();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.empty(); }));
    EXPECT_EQ(t->State(), Thread::kStateSleeping);
    t->Sleep(1000); // not the current thread: nothing happens
    ASSERT_TRUE(WaitUntilFinished({t}));
    EXPECT_EQ(log, (Log{"asleep", "awake"}));
}

TEST_F(ThreadTest, KillWakesASleepingThreadToUnwindIt) {
    Log log;
    auto t = std::make_shared<Thread>([&] {
        Guard guard{log, "unwound"};
        // The sleep lasts an hour. Kill must wake the thread and unwind it before returning, or
        // the Guard's entry would be missing.
        Thread::Current()->Sleep(60 * 60 * 1000);
        log.push_back("never");
    });
    t->Run();
    ASSERT_TRUE(QTest::qWaitFor([&] { return t->State() == Thread::kStateSleeping; }));
    t->Kill();
    EXPECT_EQ(t->State(), Thread::kStateNotRunning);
    EXPECT_EQ(log, Log{"unwound"});
}

namespace {
/// A widget whose painting yields until released, or fails.
class SlowPainter : public QWidget {
public:
    // hold keeps a paint yielding, fail makes it throw, and inPaint is true only while the paint
    // is parked.
    bool hold = true;
    bool fail = false;
    bool inPaint = false;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        if (fail) throw RuntimeException(U"paint failed");
        inPaint = true;
        while (hold && Thread::Current() != nullptr) Thread::YieldPoint();
        inPaint = false;
    }
};
} // namespace

TEST_F(ThreadTest, KillingAThreadThatWaitsInsideAPaintLeavesQtIntact) {
    SlowPainter widget;
    widget.resize(100, 60);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    Log log;
    auto t = std::make_shared<Thread>([&] {
        Guard guard{log, "unwound"};
        widget.repaint();
        log.push_back("after the repaint, until the next yield point");
        Thread::YieldPoint();
        log.push_back("never");
    });
    t->Run();
    // Wait until the thread is parked inside paintEvent, that is, inside Qt's paint call.
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget.inPaint; }));
    t->Kill();
    EXPECT_EQ(t->State(), Thread::kStateNotRunning);
    // The killed thread first finished its repaint and went on to its next yield point before
    // unwinding. So the unwinding did not pass through Qt's painting code.
    EXPECT_EQ(log, (Log{"after the repaint, until the next yield point", "unwound"}));

    widget.hold = false;
    const int before = widget.paints;
    // With hold released, a main-thread repaint must still produce exactly one paint. This shows
    // that the interrupted paint left Qt able to paint again.
    widget.repaint();
    EXPECT_EQ(widget.paints, before + 1);
}

TEST_F(ThreadTest, AFailedPaintInsideAThreadIsReportedOnTheMainThread) {
    SlowPainter widget;
    widget.resize(100, 60);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    widget.fail = true;
    std::vector<bool> reportedOnMain;
    // The hook records whether each report came outside any cooperative thread.
    TestApplication::Get().onUnhandled = [&](const RuntimeException& e) {
        EXPECT_STREQ(e.what(), "paint failed");
        reportedOnMain.push_back(Thread::Current() == nullptr);
        return true;
    };
    bool carriedOn = false;
    auto t = std::make_shared<Thread>([&] {
        widget.repaint();
        carriedOn = true;
    });
    t->Run();
    ASSERT_TRUE(WaitUntilFinished({t}));
    // The report can come after the thread has finished, so it is waited for separately.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reportedOnMain.empty(); }));
    // The throw from paintEvent did not end the body. repaint returned normally, and exactly one
    // report reached the main thread.
    EXPECT_TRUE(carriedOn);
    EXPECT_EQ(reportedOnMain, std::vector<bool>{true});
}

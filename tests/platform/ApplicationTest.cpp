// ApplicationTest.cpp — every exception that nothing catches reaches the application's one hook,
// whichever way it came; one that the hook does not claim ends the program with a failure status.
#include "platform/Application.h"

#include "platform/Timer.h"
#include "platform/Unhandled.h"

#include "support/TestApplication.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
// The type name and message of one exception, as the hook saw it.
struct Caught {
    std::string type;
    std::string message;
};

/// Claims every exception and remembers it.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook claims everything by returning true, so no test here ends the program. TearDown
        // clears it again because TestApplication::Get() is shared with the tests outside this
        // fixture.
        TestApplication::Get().onUnhandled = [this](const RuntimeException& e) {
            caught.push_back({e.TypeName(), e.what()});
            return true;
        };
    }
    void TearDown() override { TestApplication::Get().onUnhandled = nullptr; }

    std::vector<Caught> caught;
};

/// An object whose event handler fails.
class Failing : public QObject {
public:
    explicit Failing(std::function<void()> raise) : mRaise(std::move(raise)) {}
    // Only User events run the raising function; every other event goes to QObject as usual. The
    // `return true` is reached only if the function returns, so when it throws, the test expects
    // sendEvent to report false.
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        mRaise();
        return true;
    }

private:
    std::function<void()> mRaise;
};

struct RaiseCase {
    std::function<void()> raise;
    std::string type;
    std::string message;
};
// Application exceptions keep their own type name and message. A standard exception arrives as a
// RuntimeException whose message is prefixed with its type, and a thrown non-exception value (here
// an int) becomes "exception of type int".
const RaiseCase kRaiseCases[] = {
    {[] { throw RuntimeException(U"Oops in a handler"); }, "RuntimeException", "Oops in a handler"},
    {[] { throw NilObjectException(); }, "NilObjectException", ""},
    {[] { throw std::out_of_range("index 9"); }, "RuntimeException", "std::out_of_range: index 9"},
    {[] { throw 42; }, "RuntimeException", "exception of type int"},
};
} // namespace

TEST_F(ApplicationTest, AnExceptionFromAnEventHandlerReachesUnhandledException) {
    for (const auto& c : kRaiseCases) {
        // The list is emptied for each case, so exactly one capture is expected per raise.
        caught.clear();
        Failing receiver(c.raise);
        QEvent event(QEvent::User);
        EXPECT_FALSE(QCoreApplication::sendEvent(&receiver, &event));
        ASSERT_EQ(caught.size(), 1u) << c.message;
        EXPECT_EQ(caught[0].type, c.type);
        EXPECT_EQ(caught[0].message, c.message);
    }
}

TEST_F(ApplicationTest, AnExceptionFromAQueuedCallReachesItAndTheLoopGoesOn) {
    bool after = false;
    // The first queued call throws. The second, 5 ms later, can only set `after` if the loop kept
    // running, and qWaitFor spins the loop until it does.
    QTimer::singleShot(0, [] { throw RuntimeException(U"from the event loop"); });
    QTimer::singleShot(5, [&] { after = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return after; }));
    ASSERT_EQ(caught.size(), 1u);
    EXPECT_EQ(caught[0].message, "from the event loop");
}

TEST_F(ApplicationTest, AnExceptionFromATimerActionReachesIt) {
    Timer timer;
    // One period of 1 ms in single mode fires the action once. qWaitFor runs the loop until the
    // hook has seen its exception.
    timer.Action = [] { throw OutOfBoundsException(U"timer"); };
    timer.setPeriod(1);
    timer.setMode(Timer::kModeSingle);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !caught.empty(); }));
    EXPECT_EQ(caught[0].type, "OutOfBoundsException");
    EXPECT_EQ(caught[0].message, "timer");
}

TEST(ApplicationDeathTest, AnExceptionNobodyClaimsEndsTheProgramWithFailure) {
    // Threadsafe style runs the death test in a freshly started process, so the state shared
    // through TestApplication is set up anew in the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TestApplication::Get().onUnhandled = [](const RuntimeException&) { return false; };
            ReportUnhandledException(std::make_exception_ptr(RuntimeException(U"nobody wanted this")));
        },
        ::testing::ExitedWithCode(1), "Unhandled RuntimeException: nobody wanted this");
}

TEST(ApplicationDeathTest, AnUnclaimedExceptionInTheEventLoopQuitsItWithFailure) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TestApplication::Get().onUnhandled = [](const RuntimeException&) { return false; };
            QTimer::singleShot(0, [] { throw std::logic_error("late"); });
            const int status = QCoreApplication::exec();
            std::fprintf(stderr, "event loop left with %d\n", status);
            std::exit(status);
        },
        ::testing::ExitedWithCode(1), "std::logic_error: late.*event loop left with 1");
}

// Thread.h — the framework's cooperative threads: each Thread is a fiber on the GUI's own OS thread,
// so the main thread and a background thread never run at the same moment and every Qt call stays
// on the GUI thread. A switch happens only at a yield point or when the main thread returns to the
// event loop.
#pragma once
#include <boost/context/fiber.hpp>

#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>

class Application;
class NoYieldScope;

/// A background thread. Subclasses put their work in `Event_Run`; a thread made from a function
/// runs that function instead. Hold threads in a std::shared_ptr: a started thread keeps itself
/// alive until its body has ended or it was killed, so a creator may drop its reference at once.
///
/// Scheduling: while any thread is runnable, the Qt event loop gives one time slice to the next
/// runnable thread (round robin) whenever it has handled the pending events. A slice lasts
/// `SliceMicroseconds() * Priority() / kDefaultPriority`: a higher priority only means a longer
/// slice. A thread gives control back at the first yield point after its slice is used up.
class Thread : public std::enable_shared_from_this<Thread> {
public:
    static constexpr int kStateRunning = 0;    /// started: at work, or parked at a yield point
    static constexpr int kStateWaiting = 1;    /// never reported: there are no semaphores
    static constexpr int kStateSuspended = 2;  /// never reported: threads are not suspended
    static constexpr int kStateSleeping = 3;   /// inside Sleep
    static constexpr int kStateNotRunning = 4; /// never started, finished or killed
    static constexpr int kDefaultPriority = 5;
    /// Painting from a thread needs about 100 KiB; nested dialogs more. The stack is mapped
    /// lazily and ends in a guard page, so an overflow stops with a clean fault.
    static constexpr std::size_t kStackSize = 1024 * 1024;

    /// Thrown at a yield point of a killed thread to unwind its stack. Deliberately not a
    /// std::exception: code inside a thread must not swallow it (no `catch (...)` without rethrow).
    struct Killed {};

    Thread();
    /// A thread whose body is `body` instead of Event_Run.
    explicit Thread(std::function<void()> body);
    /// Destroying a thread that has not finished unwinds it first.
    virtual ~Thread();
    Thread(const Thread&) = delete; // the fiber's stack refers to this object
    Thread& operator=(const Thread&) = delete;

    /// Starts the thread, or starts a finished one again from the beginning of its body. The body
    /// first runs at the next slice; calling Run on a running thread does nothing. Run from a
    /// subclass's constructor is allowed: such a thread holds itself from its first slice on, and
    /// until then its creator's shared_ptr must keep it.
    void Run();
    /// Stops the thread and unwinds its stack, running the destructors on it. A thread parked at a
    /// yield point (or asleep) is unwound before Kill returns, so State is then kNotRunning. A thread
    /// that kills itself goes on until its next yield point and unwinds there. Killing a thread
    /// that has not started or has finished does nothing.
    void Kill();
    /// One of the kState constants.
    [[nodiscard]] int State() const noexcept { return mState; }
    /// Default 5; values below 1 count as 1.
    [[nodiscard]] int Priority() const noexcept { return mPriority; }
    void setPriority(int priority) noexcept { mPriority = priority; }
    /// Called by the thread itself: gives up the processor for at least `ms` milliseconds
    /// (State is kStateSleeping meanwhile). A call from any other context does nothing.
    void Sleep(int ms);

    /// Call once per pass of every loop that is not meant to run to its end without yielding.
    /// In a thread: switches back to the main context when the slice is used up (and unwinds a
    /// killed thread). On the main thread: when the main thread's own slice is used up, lets the
    /// next runnable thread run one slice. Inside a NoYieldScope it does nothing.
    static void YieldPoint();
    /// True when a yield point reached now would give control away (or unwind a killed thread):
    /// lets a thread hand over what it has gathered first. Always false on the main thread.
    [[nodiscard]] static bool YieldDue() noexcept;
    /// The thread whose code is running; nullptr on the main thread.
    [[nodiscard]] static Thread* Current() noexcept;

    /// The slice of a thread of default priority, and of the main thread between two yields that
    /// give a slice away. 0 makes every yield point switch (used by tests for a fixed order).
    [[nodiscard]] static int SliceMicroseconds() noexcept;
    static void setSliceMicroseconds(int microseconds) noexcept;
    /// Kills every started thread, from the main thread; the application does this before it
    /// goes away so that no fiber outlives the objects it works on.
    static void KillAll();

protected:
    /// The thread's body, run on the thread's own stack.
    virtual void Event_Run() {}

private:
    friend class NoYieldScope;
    friend class Application;
    friend class ThreadScheduler;
    using Clock = std::chrono::steady_clock;

    [[nodiscard]] bool IsRunnable(Clock::time_point now) const noexcept;
    void RunSlice();
    void SwitchIn();
    void SwitchOut();
    void ThrowIfKilled();
    void Finish();
    boost::context::fiber Start();
    /// Called by the application's event dispatch when a kill's unwinding reached it: Qt's own
    /// frames are not unwound, so the thread unwinds again from its next yield point.
    static void KillStoppedAtDispatch() noexcept;

    std::function<void()> mBody;
    boost::context::fiber mFiber;  /// the parked fiber; empty before the first slice and while active
    boost::context::fiber mCaller; /// inside the fiber: the context to switch back to
    std::shared_ptr<Thread> mSelf; /// set from Run until the end of the run
    std::exception_ptr mError;     /// what escaped the body, reported once it has ended
    Clock::time_point mSliceEnd{};
    Clock::time_point mWakeAt{};
    int mState = kStateNotRunning;
    int mPriority = kDefaultPriority;
    int mNoYield = 0;      /// open NoYieldScopes of this thread
    bool mStarted = false; /// the fiber exists: the body has begun
    bool mActive = false;  /// its stack is running or has resumed another fiber
    bool mKillRequested = false;
    bool mUnwinding = false; /// Killed is in flight; yield points do nothing until it lands
};

/// While one is alive, yield points of the context that opened it (the current thread, or the main
/// thread) do nothing, so the step it guards finishes without another thread running. Nestable.
class NoYieldScope {
public:
    NoYieldScope() noexcept;
    ~NoYieldScope();
    NoYieldScope(const NoYieldScope&) = delete; // counts one opening in one context
    NoYieldScope& operator=(const NoYieldScope&) = delete;

private:
    int* mCounter;
};

// Thread.cpp — fibers, the yield point and the scheduler that the event loop drives.
#include "platform/Thread.h"

#include "platform/Unhandled.h"

#include <boost/context/protected_fixedsize_stack.hpp>

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <thread>
#include <vector>

namespace {
Thread* gCurrent = nullptr; /// the thread whose stack runs; nullptr for the main thread
int gMainNoYield = 0;       /// open NoYieldScopes of the main thread
// Half the 10 ms a keystroke may wait: a slice ends only at the first yield after it is used up.
int gSliceMicroseconds = 5000;
std::chrono::steady_clock::time_point gMainSliceEnd{};
} // namespace

/// The started threads in start order, and the idle timer that gives them slices. Threads are
/// listed by plain pointer: a thread removes itself when it finishes and when it is destroyed.
class ThreadScheduler {
public:
    static ThreadScheduler& Get() {
        // Never destroyed: threads held by static objects may still deregister at exit.
        static auto* scheduler = new ThreadScheduler;
        return *scheduler;
    }

    void Add(Thread* thread) {
        if (std::find(mThreads.begin(), mThreads.end(), thread) == mThreads.end()) mThreads.push_back(thread);
        Rearm();
    }

    void Remove(Thread* thread) {
        const auto it = std::find(mThreads.begin(), mThreads.end(), thread);
        if (it == mThreads.end()) return;
        const auto index = static_cast<std::size_t>(it - mThreads.begin());
        mThreads.erase(it);
        if (mNext > index) --mNext;
        if (mThreads.empty()) mNext = 0;
    }

    /// The next runnable thread after the one that ran last, or nullptr.
    Thread* Next(Thread::Clock::time_point now) {
        const std::size_t count = mThreads.size();
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t index = (mNext + k) % count;
            Thread* thread = mThreads[index];
            if (thread->IsRunnable(now)) {
                mNext = index + 1;
                return thread;
            }
        }
        return nullptr;
    }

    [[nodiscard]] bool AnyRunnable(Thread::Clock::time_point now) const {
        return std::any_of(mThreads.begin(), mThreads.end(), [now](Thread* t) { return t->IsRunnable(now); });
    }

    [[nodiscard]] bool Empty() const noexcept { return mThreads.empty(); }
    [[nodiscard]] std::vector<Thread*> Snapshot() const { return mThreads; }
    [[nodiscard]] bool Holds(Thread* thread) const {
        return std::find(mThreads.begin(), mThreads.end(), thread) != mThreads.end();
    }

    /// Runs the timer at once while a thread can run, until the first wake-up while all sleep.
    void Rearm() {
        QTimer* timer = EnsureTimer();
        if (timer == nullptr) return;
        const auto now = Thread::Clock::now();
        if (AnyRunnable(now)) {
            timer->start(0);
            return;
        }
        auto wake = Thread::Clock::time_point::max();
        for (Thread* t : mThreads)
            if (t->mState == Thread::kStateSleeping && !t->mActive) wake = std::min(wake, t->mWakeAt);
        if (wake == Thread::Clock::time_point::max()) {
            timer->stop();
            return;
        }
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wake - now).count();
        timer->start(static_cast<int>(std::clamp<long long>(ms, 0, 1000 * 60 * 60)));
    }

    /// One idle pass of the event loop: one slice for one thread.
    void Tick() {
        // A nested event loop inside a thread, or a main-thread step that must not be
        // interrupted, gets no slices handed out from under it.
        if (gCurrent == nullptr && gMainNoYield == 0) {
            if (Thread* thread = Next(Thread::Clock::now())) thread->RunSlice();
        }
        Rearm();
    }

private:
    QTimer* EnsureTimer() {
        if (mTimer) return mTimer;
        QCoreApplication* app = QCoreApplication::instance();
        if (app == nullptr) return nullptr; // without an event loop only main-thread yields drive threads
        mTimer = new QTimer(app);           // goes away with the application
        QObject::connect(mTimer, &QTimer::timeout, [this] { Tick(); });
        return mTimer;
    }

    std::vector<Thread*> mThreads;
    std::size_t mNext = 0; /// round-robin position
    QPointer<QTimer> mTimer;
};

Thread::Thread() = default;

Thread::Thread(std::function<void()> body) : mBody(std::move(body)) {}

Thread::~Thread() {
    // A parked fiber still refers to this object; unwind it while the base part exists. (A
    // subclass's own members are already gone, which is why a started thread keeps itself alive.)
    if (mState != kStateNotRunning && !mActive) Kill();
    ThreadScheduler::Get().Remove(this);
}

void Thread::Run() {
    if (mState != kStateNotRunning) return;
    mState = kStateRunning;
    mKillRequested = false;
    mUnwinding = false;
    mStarted = false;
    mError = nullptr;
    // Empty when Run is called from a subclass's constructor: the first slice takes it then.
    mSelf = weak_from_this().lock();
    ThreadScheduler::Get().Add(this);
}

void Thread::Kill() {
    if (mState == kStateNotRunning) return;
    mKillRequested = true;
    // The running thread, or one whose stack has resumed the one that kills, unwinds when its
    // own code reaches a yield point again.
    if (mActive) return;
    const auto keepAlive = weak_from_this().lock();
    if (!mStarted) {
        Finish();
        return;
    }
    SwitchIn(); // returns when the fiber has unwound to its end
    ThreadScheduler::Get().Rearm();
}

void Thread::Sleep(int ms) {
    if (gCurrent != this) return;
    const auto until = Clock::now() + std::chrono::milliseconds(std::max(ms, 0));
    if (mNoYield > 0) {
        // The step must finish without a switch, so the whole context waits.
        std::this_thread::sleep_until(until);
        return;
    }
    ThrowIfKilled();
    mWakeAt = until;
    mState = kStateSleeping;
    while (!mKillRequested && Clock::now() < mWakeAt) SwitchOut();
    mState = kStateRunning;
    ThrowIfKilled();
}

void Thread::YieldPoint() {
    Thread* thread = gCurrent;
    if (thread != nullptr) {
        if (thread->mNoYield > 0 || thread->mUnwinding) return;
        thread->ThrowIfKilled();
        if (Clock::now() < thread->mSliceEnd) return;
        thread->SwitchOut();
        thread->ThrowIfKilled();
        return;
    }
    auto& scheduler = ThreadScheduler::Get();
    if (gMainNoYield > 0 || scheduler.Empty()) return;
    const auto now = Clock::now();
    if (now < gMainSliceEnd) return;
    if (Thread* next = scheduler.Next(now)) {
        next->RunSlice();
        scheduler.Rearm();
    }
}

bool Thread::YieldDue() noexcept {
    const Thread* thread = gCurrent;
    if (thread == nullptr || thread->mNoYield > 0 || thread->mUnwinding) return false;
    return thread->mKillRequested || Clock::now() >= thread->mSliceEnd;
}

Thread* Thread::Current() noexcept {
    return gCurrent;
}

int Thread::SliceMicroseconds() noexcept {
    return gSliceMicroseconds;
}

void Thread::setSliceMicroseconds(int microseconds) noexcept {
    gSliceMicroseconds = std::max(microseconds, 0);
    gMainSliceEnd = {}; // the main thread's current slice was measured with the old length
}

void Thread::KillAll() {
    if (gCurrent != nullptr) return;
    auto& scheduler = ThreadScheduler::Get();
    // Killing one thread may run destructors that end or destroy others.
    for (Thread* thread : scheduler.Snapshot())
        if (scheduler.Holds(thread)) thread->Kill();
}

bool Thread::IsRunnable(Clock::time_point now) const noexcept {
    if (mActive) return false;
    if (mState == kStateRunning) return true;
    return mState == kStateSleeping && now >= mWakeAt;
}

void Thread::RunSlice() {
    // The owners may drop the thread while it runs; the slice must end on a live object.
    const auto keepAlive = weak_from_this().lock();
    if (!mSelf) mSelf = keepAlive;
    if (!mStarted) {
        mFiber = Start();
        mStarted = true;
    }
    const auto slice = static_cast<long long>(gSliceMicroseconds) * std::max(mPriority, 1) / kDefaultPriority;
    mSliceEnd = Clock::now() + std::chrono::microseconds(slice);
    SwitchIn();
    if (gCurrent == nullptr) gMainSliceEnd = Clock::now() + std::chrono::microseconds(gSliceMicroseconds);
}

namespace {

/// Stacks of finished fibers, kept for the next ones: a highlighter starts a fiber after each
/// edit, and a fresh stack costs a map, page faults on first touch, and an unmap at its end.
class ReusedStacks {
public:
    explicit ReusedStacks(std::size_t size) : mSize(size) {}

    boost::context::stack_context allocate() {
        auto& kept = Kept();
        for (auto it = kept.begin(); it != kept.end(); ++it) {
            if (it->size < mSize) continue;
            const boost::context::stack_context stack = *it;
            kept.erase(it);
            return stack;
        }
        return boost::context::protected_fixedsize_stack(mSize).allocate();
    }

    void deallocate(boost::context::stack_context& stack) noexcept {
        auto& kept = Kept();
        if (kept.size() < kKept) {
            kept.push_back(stack);
            return;
        }
        boost::context::protected_fixedsize_stack(stack.size).deallocate(stack);
    }

private:
    static constexpr std::size_t kKept = 4;
    /// Per system thread: a fiber's stack is freed on the thread that ran it.
    struct Pool {
        std::vector<boost::context::stack_context> stacks;
        ~Pool() {
            for (auto& stack : stacks)
                boost::context::protected_fixedsize_stack(stack.size).deallocate(stack);
        }
    };
    static std::vector<boost::context::stack_context>& Kept() {
        thread_local Pool pool;
        return pool.stacks;
    }
    std::size_t mSize;
};

} // namespace

boost::context::fiber Thread::Start() {
    return boost::context::fiber(std::allocator_arg, ReusedStacks(kStackSize),
                                 [this](boost::context::fiber&& caller) {
                                     mCaller = std::move(caller);
                                     try {
                                         if (mBody)
                                             mBody();
                                         else
                                             Event_Run();
                                     } catch (const boost::context::detail::forced_unwind&) {
                                         throw; // the fiber is being destroyed: Boost finishes it
                                     } catch (const Killed&) {
                                     } catch (...) {
                                         mError = std::current_exception();
                                     }
                                     return std::move(mCaller);
                                 });
}

void Thread::SwitchIn() {
    Thread* const outer = gCurrent;
    gCurrent = this;
    mActive = true;
    mFiber = std::move(mFiber).resume();
    mActive = false;
    gCurrent = outer;
    if (!mFiber) Finish(); // the body has returned
}

void Thread::SwitchOut() {
    mCaller = std::move(mCaller).resume();
}

void Thread::ThrowIfKilled() {
    if (!mKillRequested || mUnwinding) return;
    mUnwinding = true;
    throw Killed();
}

void Thread::Finish() {
    mState = kStateNotRunning;
    mStarted = false;
    mFiber = {};
    mCaller = {};
    ThreadScheduler::Get().Remove(this);
    const std::exception_ptr error = std::exchange(mError, nullptr);
    // Releasing the self reference may destroy this object; every caller holds its own.
    const auto self = std::move(mSelf);
    if (error) ReportUnhandledException(error);
}

void Thread::KillStoppedAtDispatch() noexcept {
    if (gCurrent != nullptr) gCurrent->mUnwinding = false;
}

NoYieldScope::NoYieldScope() noexcept : mCounter(gCurrent != nullptr ? &gCurrent->mNoYield : &gMainNoYield) {
    ++*mCounter;
}

NoYieldScope::~NoYieldScope() {
    --*mCounter;
}

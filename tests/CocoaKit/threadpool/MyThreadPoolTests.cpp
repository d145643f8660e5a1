// The thread pool: the thread limit, the queue's order, removal of waiting items, the delegate's begin and finish,
// and waiting for completion.
#include "MyThreadPool.h"

#include "MyLog.h"
#include "MyPrecondition.h"

#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Items that record the order in which they start and block until released.
class Gate {
public:
    // Matches the pool's plain function signature and casts back to the real types; the argument
    // must hold an int, as number() makes it.
    static void work(void* target, const std::shared_ptr<void>& arg)
    {
        static_cast<Gate*>(target)->run(*std::static_pointer_cast<int>(arg));
    }

    // Runs on a pool thread and keeps it busy until the test lets this id go. The wait gives up
    // the mutex, so other items can start and the test can call release() or open() meanwhile.
    void run(int id)
    {
        std::unique_lock lock(_mutex);
        _started.push_back(id);
        // One condition variable serves both the test waiting for starts and the blocked items, so
        // every waiter is woken to check its own predicate.
        _changed.notify_all();
        // The predicate is tested before sleeping, so a release that comes before the item starts
        // is not lost.
        _changed.wait(lock, [&] { return _open || _released.contains(id); });
        _finished.push_back(id);
        _changed.notify_all();
    }
    void release(int id)
    {
        std::lock_guard lock(_mutex);
        _released.insert(id);
        _changed.notify_all();
    }
    // The gate stays open: items that start later pass through without blocking.
    void open()
    {
        std::lock_guard lock(_mutex);
        _open = true;
        _changed.notify_all();
    }
    // Waits (bounded) until `count` items have started.
    bool waitForStarted(size_t count)
    {
        std::unique_lock lock(_mutex);
        // Returns false after five seconds, so a missing start fails an assertion here.
        return _changed.wait_for(lock, std::chrono::seconds(5), [&] { return _started.size() >= count; });
    }
    // Returns a copy made under the lock, because pool threads may still be appending.
    std::vector<int> started() const
    {
        std::lock_guard lock(_mutex);
        return _started;
    }
    std::vector<int> finished() const
    {
        std::lock_guard lock(_mutex);
        return _finished;
    }

private:
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<int> _started, _finished;
    std::set<int> _released;
    bool _open = false;
};

// Each call allocates a new object, so two calls with the same id give equal values at different
// addresses; the removal test depends on this.
std::shared_ptr<void> number(int id)
{
    return std::make_shared<int>(id);
}

class CountingDelegate : public MyThreadPoolDelegate {
public:
    void threadPoolDidBegin(MyThreadPool&) override { ++began; }
    void threadPoolDidFinish(MyThreadPool&) override { ++finished; }
    // Atomic because the pool's threads make callbacks while the test thread reads the counts.
    std::atomic<int> began {0}, finished {0};
};

void increment(void* target, const std::shared_ptr<void>&)
{
    ++*static_cast<std::atomic<int>*>(target);
}

// The condition is never true, and its text is what the failure test looks for in the log.
void fail(void*, const std::shared_ptr<void>&)
{
    MY_PRECONDITION(1 == 2);
}

} // namespace

TEST(MyThreadPool, MaximumThreadCount)
{
    // Limits below one are raised to one, so a pool can always run something.
    EXPECT_EQ(MyThreadPool(0).maxThreadCount(), 1);
    EXPECT_EQ(MyThreadPool(-3).maxThreadCount(), 1);
    EXPECT_EQ(MyThreadPool(3).maxThreadCount(), 3);
    EXPECT_EQ(MyThreadPool().maxThreadCount(), std::max(QThread::idealThreadCount(), 1));
}

TEST(MyThreadPool, TwoThreadsRunAndTheRestWaitsInOrder)
{
    for (const bool lifo : {false, true}) {
        SCOPED_TRACE(lifo ? "LIFO" : "FIFO");
        // Declared before the pool and so destroyed after it, since pool threads use the gate
        // until the pool is gone.
        Gate gate;
        MyThreadPool pool(2);
        pool.setLifoMode(lifo);
        for (int id = 1; id <= 5; ++id)
            pool.addSelector(&Gate::work, &gate, number(id));
        // The counts are settled only once both threads hold an item and block in the gate.
        ASSERT_TRUE(gate.waitForStarted(2));
        EXPECT_EQ(pool.onGoingSelectorCount(), 2);
        EXPECT_EQ(pool.pendingSelectorCount(), 3);
        EXPECT_EQ(pool.selectorCount(), 5);

        gate.release(1);
        ASSERT_TRUE(gate.waitForStarted(3));
        // With 1 and 2 taken, 3, 4 and 5 wait: LIFO takes 5, FIFO takes 3. The first two entries
        // are not checked, as two threads may record them in either order.
        EXPECT_EQ(gate.started()[2], lifo ? 5 : 3);
        EXPECT_EQ(pool.pendingSelectorCount(), 2);

        // One release at a time, so that one thread takes the next item.
        gate.release(2);
        ASSERT_TRUE(gate.waitForStarted(4));
        // Both modes agree here: FIFO has 4 and 5 left and takes the older, LIFO has 3 and 4 left
        // and takes the newer.
        EXPECT_EQ(gate.started()[3], 4);

        gate.open();
        pool.waitForCompletion();
        EXPECT_EQ(gate.finished().size(), 5u);
        EXPECT_EQ(gate.started().back(), lifo ? 3 : 5);
        EXPECT_EQ(pool.selectorCount(), 0);
        EXPECT_EQ(pool.onGoingSelectorCount(), 0);
    }
}

TEST(MyThreadPool, RemoveAllLeavesRunningItemsToFinish)
{
    Gate gate;
    MyThreadPool pool(2);
    for (int id = 1; id <= 5; ++id)
        pool.addSelector(&Gate::work, &gate, number(id));
    ASSERT_TRUE(gate.waitForStarted(2));
    pool.removeAllSelectors();
    EXPECT_EQ(pool.pendingSelectorCount(), 0);
    // Only the two items blocked in the gate are still counted.
    EXPECT_EQ(pool.selectorCount(), 2);
    gate.open();
    pool.waitForCompletion();
    EXPECT_EQ(gate.finished().size(), 2u);
    EXPECT_EQ(gate.started().size(), 2u);
    EXPECT_EQ(pool.selectorCount(), 0);
}

TEST(MyThreadPool, RemovalMatchesByIdentityAndSparesTheRunningItem)
{
    Gate gate, otherTarget;
    MyThreadPool pool(1);
    const auto running = number(1), b = number(2), c = number(3), d = number(4), equalToB = number(2);
    pool.addSelector(&Gate::work, &gate, running);
    // Item 1 now occupies the only thread, so everything added below stays in the queue while it
    // is examined.
    ASSERT_TRUE(gate.waitForStarted(1));
    pool.addSelector(&Gate::work, &gate, b);
    pool.addSelector(&Gate::work, &gate, c);
    pool.addSelector(&Gate::work, &otherTarget, d);

    EXPECT_TRUE(pool.containsSelector(&Gate::work, &gate, b.get()));
    EXPECT_FALSE(pool.containsSelector(&Gate::work, &gate, equalToB.get())); // an equal argument is another object
    EXPECT_FALSE(pool.containsSelector(&Gate::work, &otherTarget, b.get()));

    pool.removeSelector(&Gate::work, &gate, equalToB.get());
    EXPECT_EQ(pool.pendingSelectorCount(), 3);
    pool.removeSelector(&Gate::work, &gate, b.get());
    EXPECT_EQ(pool.pendingSelectorCount(), 2);
    EXPECT_FALSE(pool.containsSelector(&Gate::work, &gate, b.get()));

    // The running item is not in the queue: naming it removes nothing and it stays counted.
    pool.removeSelector(&Gate::work, &gate, running.get());
    EXPECT_TRUE(pool.containsSelector(&Gate::work, &gate, running.get()));
    // One running item plus c and d waiting.
    EXPECT_EQ(pool.selectorCount(), 3);

    // Selector and target: every waiting item of that target, not those of another.
    pool.removeSelector(&Gate::work, &gate);
    EXPECT_EQ(pool.pendingSelectorCount(), 1);
    EXPECT_TRUE(pool.containsSelector(&Gate::work, &otherTarget, d.get()));

    gate.open();
    // Item 4 blocks on the other gate, so leaving that one shut would keep waitForCompletion from
    // returning.
    otherTarget.open();
    pool.waitForCompletion();
    EXPECT_EQ(gate.finished(), std::vector<int>({1}));
    EXPECT_EQ(otherTarget.finished(), std::vector<int>({4}));
}

TEST(MyThreadPool, DelegateHearsEachBusySpellOnce)
{
    CountingDelegate delegate;
    std::atomic<int> counter {0};
    MyThreadPool pool(1);
    pool.setDelegate(&delegate);
    EXPECT_EQ(pool.delegate(), &delegate);
    pool.addSelector(&increment, &counter);
    // Letting the pool go idle between the two additions is what makes the second one a new busy
    // spell. The checks that follow also need the finish callback to have run before the wait
    // returns.
    pool.waitForCompletion();
    EXPECT_EQ(delegate.began, 1);
    EXPECT_EQ(delegate.finished, 1);
    pool.addSelector(&increment, &counter);
    pool.waitForCompletion();
    EXPECT_EQ(delegate.began, 2);
    EXPECT_EQ(delegate.finished, 2);
    EXPECT_EQ(counter, 2);
}

TEST(MyThreadPool, WaitRightAfterAddingWaitsForTheNewItems)
{
    // Repeated with a fresh pool because the outcome depends on how adding, running and waiting
    // interleave.
    for (int round = 0; round < 20; ++round) {
        std::atomic<int> counter {0};
        MyThreadPool pool(4);
        for (int i = 0; i < 25; ++i)
            pool.addSelector(&increment, &counter);
        pool.waitForCompletion();
        ASSERT_EQ(counter, 25);
    }
}

TEST(MyThreadPool, ItemAddedWhileTheLastThreadEndsStillRuns)
{
    // The delegate hears of the end from the ending thread: an item added right then must get a thread.
    struct AddingDelegate : MyThreadPoolDelegate {
        std::atomic<int> counter {0};
        bool added = false;
        void threadPoolDidBegin(MyThreadPool&) override {}
        void threadPoolDidFinish(MyThreadPool& pool) override
        {
            // exchange returns the old flag, so only the first finish adds an item. Without it
            // every finish would start another spell and the wait might never end.
            if (!std::exchange(added, true))
                pool.addSelector(&increment, &counter);
        }
    } delegate;
    MyThreadPool pool(1);
    pool.setDelegate(&delegate);
    pool.addSelector(&increment, &delegate.counter);
    // Has to cover the item added from the callback as well: 1 + 1 = 2.
    pool.waitForCompletion();
    EXPECT_EQ(delegate.counter, 2);
    EXPECT_EQ(pool.pendingSelectorCount(), 0);
}

TEST(MyThreadPool, FailingItemIsLoggedAndThePoolGoesOn)
{
    MyLogCapture log;
    std::atomic<int> counter {0};
    // With one thread the failing item is taken first, so the increment shows that the pool still
    // works afterwards.
    MyThreadPool pool(1);
    // A null target is fine here because fail() ignores both of its arguments.
    pool.addSelector(&fail, nullptr);
    pool.addSelector(&increment, &counter);
    pool.waitForCompletion();
    EXPECT_EQ(counter, 1);
    EXPECT_TRUE(log.contains(QStringLiteral("Invalid parameter not satisfying: 1 == 2")));
}

TEST(MyThreadPool, DestructionRunsWhatIsLeft)
{
    std::atomic<int> counter {0};
    {
        // The inner scope destroys the pool before the counter is read; nothing waits explicitly,
        // so the destructor has to see all ten items run.
        MyThreadPool pool(1);
        for (int i = 0; i < 10; ++i)
            pool.addSelector(&increment, &counter);
    }
    EXPECT_EQ(counter, 10);
}

TEST(MyThreadPool, ThreadThatCannotStart)
{
    // The factory starts as many threads as it is allowed to, then fails as a system out of threads does.
    std::atomic<int> allowed {0};
    const auto factory = [&](std::function<void()> body) {
        // The old value is compared: with 1 allowed, the first call sees 1 and starts a thread,
        // the next sees 0 and throws. Refused calls push the counter below zero.
        if (allowed-- <= 0)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        return std::thread(std::move(body));
    };

    // No thread of the pool runs: the item is refused and the pool stays idle, so waiting and destruction return.
    {
        MyLogCapture log;
        std::atomic<int> counter {0};
        MyThreadPool pool(2, factory);
        EXPECT_FALSE(pool.addSelector(&increment, &counter));
        EXPECT_EQ(pool.selectorCount(), 0);
        EXPECT_EQ(pool.onGoingSelectorCount(), 0);
        // A null argument identifies the item, which was added without one.
        EXPECT_FALSE(pool.containsSelector(&increment, &counter, nullptr));
        pool.waitForCompletion();
        EXPECT_EQ(counter, 0);
        EXPECT_TRUE(log.contains(QStringLiteral("-[MyThreadPool addSelector:target:arg:] failed to start a thread")));
    }

    // A thread of the pool runs: the item waits for it and runs after the running one.
    {
        Gate gate;
        // Assigned anew, since the refused start above left the count negative.
        allowed = 1;
        MyThreadPool pool(2, factory);
        EXPECT_TRUE(pool.addSelector(&Gate::work, &gate, number(1)));
        ASSERT_TRUE(gate.waitForStarted(1));
        // The limit of two permits another thread but the factory throws, so this item stays
        // queued behind the running one and the call still succeeds.
        EXPECT_TRUE(pool.addSelector(&Gate::work, &gate, number(2)));
        EXPECT_EQ(pool.onGoingSelectorCount(), 1);
        EXPECT_EQ(pool.pendingSelectorCount(), 1);
        gate.open();
        pool.waitForCompletion();
        // The single thread takes the items one after the other, which fixes the order.
        EXPECT_EQ(gate.finished(), (std::vector<int> {1, 2}));
    }
}

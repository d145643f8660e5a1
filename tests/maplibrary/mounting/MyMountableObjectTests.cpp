// The mount state machine: states, notifications and their threads, cancellation and restart, releasing an object
// while it mounts, and the queued hop to the main thread.
#include "MyMountableObject.h"
#include "TestSupport.h"

#include "MyLog.h"
#include "MyPrecondition.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// A mountable object whose slow work can be held at a gate, and that counts its hooks.
class TestMountable : public MyMountableObject {
public:
    // destroyedOn: set to the thread that destroys the object; hooksRun: counts the worker's hooks (perform, finish,
    // cancel); both outlive the object.
    static std::shared_ptr<TestMountable> create(std::atomic<QThread*>* destroyedOn = nullptr,
                                                 std::atomic<int>* hooksRun = nullptr)
    {
        std::shared_ptr<TestMountable> object(new TestMountable());
        object->_destroyedOn = destroyedOn;
        object->_hooksRun = hooksRun;
        return object;
    }
    ~TestMountable() override
    {
        if (_destroyedOn)
            *_destroyedOn = QThread::currentThread();
    }

    // The value that the next mount asked for will publish.
    std::atomic<int> requested {0};
    std::atomic<int> published {-1};
    std::atomic<bool> holdAtGate {false};
    std::atomic<bool> throwInPerform {false};
    QSemaphore entered;
    QSemaphore gate;
    // finishMount() waits at its own gate when asked.
    std::atomic<bool> holdInFinish {false};
    QSemaphore finishing;
    QSemaphore finishGate;

    // Starts a mount on the queue and returns once its work waits at the gate.
    void mountHeldAtGate()
    {
        holdAtGate = true;
        mount(false);
        entered.acquire();
    }

    std::atomic<int> prepareCount {0}, performCount {0}, finishCount {0}, cancelCount {0}, unmountCount {0};
    std::atomic<QThread*> prepareThread {nullptr};
    std::atomic<QThread*> performThread {nullptr};

protected:
    void prepareMount() override
    {
        ++prepareCount;
        prepareThread = QThread::currentThread();
        _prepared = requested;
    }
    void performMount() override
    {
        ++performCount;
        countHook();
        performThread = QThread::currentThread();
        int value;
        {
            std::lock_guard guard(lock());
            value = _prepared;
        }
        entered.release();
        if (holdAtGate)
            gate.acquire();
        if (throwInPerform)
            throw std::runtime_error("broken chart");
        std::lock_guard guard(lock());
        _pending = value;
    }
    void finishMount() override
    {
        ++finishCount;
        countHook();
        published = _pending;
        if (holdInFinish) {
            finishing.release();
            finishGate.acquire();
        }
    }
    void cancelMount() override
    {
        ++cancelCount;
        countHook();
    }
    void performUnmount() override
    {
        ++unmountCount;
        published = -1;
    }

private:
    TestMountable() = default;
    void countHook()
    {
        if (_hooksRun)
            ++*_hooksRun;
    }
    int _prepared = 0;
    int _pending = 0;
    std::atomic<QThread*>* _destroyedOn = nullptr;
    std::atomic<int>* _hooksRun = nullptr;
};

// Every notification as it is posted: the state seen then and the posting thread.
struct NotificationLog {
    struct Entry {
        MyMountState state;
        QThread* thread;
    };
    explicit NotificationLog(MyMountableObject& object)
    {
        QObject::connect(
            &object, &MyMountableObject::mountNotification, &object,
            [this](MyMountableObject* sender) {
                std::lock_guard guard(mutex);
                entries.push_back({sender->mountState(), QThread::currentThread()});
            },
            Qt::DirectConnection);
    }
    std::vector<Entry> snapshot() const
    {
        std::lock_guard guard(mutex);
        return entries;
    }
    size_t count() const { return snapshot().size(); }
    mutable std::mutex mutex;
    std::vector<Entry> entries;
};

QThread* mainThread()
{
    return QCoreApplication::instance()->thread();
}

TEST(MyMountableObject, MountWithWaitRunsEverythingOnTheCallingThreadBeforeReturning)
{
    auto object = TestMountable::create();
    NotificationLog log(*object);
    object->requested = 7;
    object->mount(true);

    EXPECT_EQ(object->mountState(), MyMountStateMounted);
    EXPECT_EQ(object->published, 7);
    EXPECT_EQ(object->performThread, QThread::currentThread());
    const auto entries = log.snapshot();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].state, MyMountStateMounting);
    EXPECT_EQ(entries[1].state, MyMountStateMounted);
    EXPECT_EQ(entries[0].thread, QThread::currentThread());
    EXPECT_EQ(entries[1].thread, QThread::currentThread());
}

TEST(MyMountableObject, BackgroundMountPostsTheStartHereAndTheEndOnTheWorker)
{
    auto object = TestMountable::create();
    NotificationLog log(*object);
    // The worker is held before it can finish, so the end cannot have been posted yet.
    object->mountHeldAtGate();
    // The start is posted before mount() returns, on the caller's thread.
    ASSERT_EQ(log.count(), 1u);
    EXPECT_EQ(log.snapshot()[0].thread, QThread::currentThread());
    object->gate.release();
    ASSERT_TRUE(test::waitUntil([&] { return object->mountState() == MyMountStateMounted && log.count() == 2; }));
    const auto end = log.snapshot()[1];
    EXPECT_EQ(end.state, MyMountStateMounted);
    EXPECT_NE(end.thread, QThread::currentThread());
    EXPECT_EQ(object->performThread, end.thread);
    EXPECT_EQ(object->prepareThread, QThread::currentThread());
}

TEST(MyMountableObject, SecondMountWhileMountingChangesNothing)
{
    auto object = TestMountable::create();
    NotificationLog log(*object);
    object->mountHeldAtGate();
    object->mount(false);
    {
        MyLogCapture capture;
        object->mount(true); // already started: cannot wait
        EXPECT_TRUE(capture.contains("-[MyMountableObject mount:] cannot wait because mount operation is already started"));
    }
    EXPECT_EQ(object->mountState(), MyMountStateMounting);
    object->gate.release();
    ASSERT_TRUE(test::waitUntil([&] { return object->mountState() == MyMountStateMounted && log.count() == 2; }));
    EXPECT_EQ(object->performCount, 1);
    EXPECT_EQ(object->prepareCount, 1);
    EXPECT_EQ(object->finishCount, 1);
}

TEST(MyMountableObject, UnmountThenMountWhileMountingRestartsWithTheNewRequestAndNothingInBetween)
{
    auto object = TestMountable::create();
    NotificationLog log(*object);
    object->requested = 1;
    object->mountHeldAtGate();

    object->unmount(); // cancels the running work
    object->requested = 2;
    object->mount(false); // asks for a restart, prepared here
    EXPECT_EQ(object->prepareThread, QThread::currentThread());
    EXPECT_EQ(object->mountState(), MyMountStateMounting);
    EXPECT_EQ(log.count(), 1u);

    object->holdAtGate = false;
    object->gate.release();
    ASSERT_TRUE(test::waitUntil([&] { return object->mountState() == MyMountStateMounted && log.count() >= 2; }));
    EXPECT_EQ(object->cancelCount, 1);   // the first result was discarded
    EXPECT_EQ(object->finishCount, 1);   // the second was kept
    EXPECT_EQ(object->performCount, 2);
    EXPECT_EQ(object->published, 2);
    const auto entries = log.snapshot();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].state, MyMountStateMounting);
    EXPECT_EQ(entries[1].state, MyMountStateMounted);
}

TEST(MyMountableObject, UnmountWhileMountingEndsUnmountedWithOneNotificationFromTheWorker)
{
    auto object = TestMountable::create();
    NotificationLog log(*object);
    object->mountHeldAtGate();
    object->unmount();
    object->unmount(); // still mounting: nothing more
    EXPECT_EQ(object->mountState(), MyMountStateMounting);
    EXPECT_EQ(log.count(), 1u);

    object->gate.release();
    ASSERT_TRUE(test::waitUntil([&] { return log.count() == 2; }));
    EXPECT_EQ(object->mountState(), MyMountStateUnmounted);
    EXPECT_EQ(log.snapshot()[1].state, MyMountStateUnmounted);
    EXPECT_NE(log.snapshot()[1].thread, QThread::currentThread());
    EXPECT_EQ(object->cancelCount, 1);
    EXPECT_EQ(object->finishCount, 0);
    EXPECT_EQ(object->unmountCount, 0);
    EXPECT_EQ(object->published, -1);
}

TEST(MyMountableObject, AnUnmountAsTheResultsArePublishedWithdrawsThem)
{
    auto object = TestMountable::create();
    object->requested = 7;
    object->holdInFinish = true;
    object->mount(false);
    object->finishing.acquire(); // the results are published, the state not ended yet
    std::thread unmounting([&] { object->unmount(); });
    object->finishGate.release();
    unmounting.join();
    // The unmount comes after the whole end of the mount, never between: it finds the object mounted and withdraws
    // what was published, rather than cancelling a mount whose results would stay.
    EXPECT_EQ(object->mountState(), MyMountStateUnmounted);
    EXPECT_EQ(object->unmountCount, 1);
    EXPECT_EQ(object->cancelCount, 0);
    EXPECT_EQ(object->published, -1);
    MyMountableObject::operationQueue().waitForDone();
}

TEST(MyMountableObject, RestartAskedThenWithdrawnEndsUnmounted)
{
    auto object = TestMountable::create();
    NotificationLog log(*object);
    object->mountHeldAtGate();
    object->unmount();
    object->mount(false);
    object->unmount(); // forgets the restart
    object->gate.release();
    ASSERT_TRUE(test::waitUntil([&] { return log.count() == 2; }));
    EXPECT_EQ(object->mountState(), MyMountStateUnmounted);
    EXPECT_EQ(object->performCount, 1);
}

TEST(MyMountableObject, StateTableOfTheIdleStates)
{
    auto object = TestMountable::create();
    NotificationLog log(*object);

    object->unmount(); // 0 → 0, silent
    EXPECT_EQ(object->mountState(), MyMountStateUnmounted);
    EXPECT_EQ(log.count(), 0u);

    object->requested = 3;
    object->mount(true); // 0 → 1 → 2
    object->mount(true); // 2 → 2, silent
    object->mount(false);
    EXPECT_EQ(log.count(), 2u);
    EXPECT_EQ(object->performCount, 1);

    object->unmount(); // 2 → 0 on this thread, after performUnmount
    EXPECT_EQ(object->mountState(), MyMountStateUnmounted);
    EXPECT_EQ(object->unmountCount, 1);
    EXPECT_EQ(object->published, -1);
    const auto entries = log.snapshot();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2].state, MyMountStateUnmounted);
    EXPECT_EQ(entries[2].thread, QThread::currentThread());

    object->requested = 4; // mounts again after an unmount
    object->mount(true);
    EXPECT_EQ(object->published, 4);
    EXPECT_EQ(log.count(), 5u);
}

TEST(MyMountableObject, ObserversMayCallBackIntoTheObject)
{
    auto object = TestMountable::create();
    std::vector<MyMountState> seen;
    // A handler that takes the object's lock through its accessors and unmounts it: no deadlock, as the
    // notification is sent with the lock released.
    QObject::connect(object.get(), &MyMountableObject::mountNotification, object.get(),
                     [&](MyMountableObject* sender) {
                         seen.push_back(sender->mountState());
                         if (sender->mountState() == MyMountStateMounted)
                             sender->unmount();
                     });
    object->mount(true);
    EXPECT_EQ((std::vector<MyMountState> {MyMountStateMounting, MyMountStateMounted, MyMountStateUnmounted}), seen);
}

TEST(MyMountableObject, FailingWorkIsLoggedAndTheMountStillEnds)
{
    auto object = TestMountable::create();
    object->throwInPerform = true;
    MyLogCapture capture;
    object->mount(false);
    ASSERT_TRUE(test::waitUntil([&] { return object->mountState() == MyMountStateMounted; }));
    EXPECT_TRUE(capture.contains("-[MyMountOperation main] broken chart"));
    EXPECT_EQ(object->finishCount, 1);
}

TEST(MyMountableObject, ObjectReleasedWhileMountingIsDestroyedOnTheMainThread)
{
    std::atomic<QThread*> destroyedOn {nullptr};
    auto object = TestMountable::create(&destroyedOn);
    object->mountHeldAtGate();
    TestMountable* raw = object.get();
    object.reset(); // the running work keeps it alive
    EXPECT_EQ(destroyedOn, nullptr);
    raw->gate.release();
    ASSERT_TRUE(test::waitUntil([&] { return destroyedOn != nullptr; }));
    EXPECT_EQ(destroyedOn, mainThread());
}

TEST(MyMountableObject, WorkQueuedForAnObjectThatIsGoneIsDropped)
{
    // Fill the queue so that the mount cannot start before the object is released.
    QThreadPool& queue = MyMountableObject::operationQueue();
    const int width = queue.maxThreadCount();
    QSemaphore blockers;
    QSemaphore started;
    for (int i = 0; i < width; ++i)
        queue.start([&] {
            started.release();
            blockers.acquire();
        });
    started.acquire(width);

    std::atomic<QThread*> destroyedOn {nullptr};
    std::atomic<int> hooksRun {0};
    auto object = TestMountable::create(&destroyedOn, &hooksRun);
    object->mount(false);
    object.reset();
    EXPECT_EQ(destroyedOn, QThread::currentThread());
    blockers.release(width);
    // The queued work has run, and whatever it handed to this thread has arrived: none of it reached the object.
    ASSERT_TRUE(queue.waitForDone(5000));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(hooksRun, 0);
}

TEST(MyMountableObject, ObservedNotificationsReachTheContextThreadLater)
{
    auto object = TestMountable::create();
    QObject context;
    std::vector<std::pair<MyMountState, QThread*>> calls;
    MyMountableObject::observeMountNotification(object.get(), &context, [&](MyMountableObject* sender) {
        calls.push_back({sender->mountState(), QThread::currentThread()});
    });
    object->mount(false);
    // Queued even from the main thread: nothing is called inside mount().
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(test::waitUntil([&] { return calls.size() == 2; }));
    for (const auto& call : calls)
        EXPECT_EQ(call.second, mainThread());
    EXPECT_EQ(calls.back().first, MyMountStateMounted);
}

TEST(MyMountableObject, NoCallReachesADestroyedContext)
{
    auto object = TestMountable::create();
    object->holdAtGate = true;
    int calls = 0;
    auto context = std::make_unique<QObject>();
    MyMountableObject::observeMountNotification(object.get(), context.get(), [&](MyMountableObject*) { ++calls; });
    object->mount(false);   // the start is queued for the context
    object->entered.acquire();
    context.reset();        // before the queued call runs
    object->gate.release(); // the end is posted on the worker after the context is gone
    ASSERT_TRUE(test::waitUntil([&] { return object->mountState() == MyMountStateMounted; }));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
}

TEST(MyMountableObject, NoCallForAnObjectDestroyedBeforeTheQueuedCallRuns)
{
    auto object = TestMountable::create();
    QObject context;
    int calls = 0;
    MyMountableObject::observeMountNotification(object.get(), &context, [&](MyMountableObject*) { ++calls; });
    object->requested = 1;
    object->mount(true); // two notifications queued
    object.reset();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
}

TEST(MyMountableObject, MountingAnObjectNotOwnedBySharedPointerIsRefused)
{
    struct Plain : MyMountableObject {
    };
    Plain plain;
    EXPECT_THROW(plain.mount(true), MyPreconditionError);
    EXPECT_EQ(plain.mountState(), MyMountStateUnmounted);
}

TEST(MyMountableObject, BaseHooksAskToBeSubclassed)
{
    struct Base : MyMountableObject {
    };
    auto object = std::make_shared<Base>();
    MyLogCapture capture;
    object->mount(true);
    object->unmount();
    EXPECT_TRUE(capture.contains("-[MyMountableObject performMount] should be subclassed"));
    EXPECT_TRUE(capture.contains("-[MyMountableObject performUnmount] should be subclassed"));
}

} // namespace

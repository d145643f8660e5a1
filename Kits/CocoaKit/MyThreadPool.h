#pragma once
// Runs work items on at most a fixed number of threads of its own. Items beyond that number wait in a queue, taken
// first in, first out, or last in, first out in LIFO mode. A thread keeps taking waiting items until the queue is
// empty, then ends; a later item starts a new one. The delegate hears, on a pool thread, when the pool starts
// working and when it stops; any thread may add, remove, count and wait.
//
// The threads are the pool's own: they exist only while there is work, so that the thread count means what it says.
#include "MyThreadPoolEntry.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class MyThreadPool;

class MyThreadPoolDelegate {
public:
    virtual ~MyThreadPoolDelegate() = default;
    // Called on a pool thread while the pool's working count is locked: the pool cannot begin or finish meanwhile.
    virtual void threadPoolDidBegin(MyThreadPool& pool) = 0;
    virtual void threadPoolDidFinish(MyThreadPool& pool) = 0;
};

class MyThreadPool {
public:
    // Starts a thread running the body; throws (as std::thread does) when the system cannot start one.
    using ThreadFactory = std::function<std::thread(std::function<void()> body)>;

    // As many threads as the machine has processors (1 when it does not say).
    MyThreadPool();
    // A count of 0 or less gives 1. Threads come from the factory (std::thread by default).
    explicit MyThreadPool(int maxThreadCount, ThreadFactory threadFactory = nullptr);
    // Waits until every item, waiting or running, has run.
    ~MyThreadPool();
    MyThreadPool(const MyThreadPool&) = delete;
    MyThreadPool& operator=(const MyThreadPool&) = delete;

    // Starts a thread with the item when fewer than the maximum exist, else queues it. When no thread can be started,
    // the item waits for a running thread of the pool; with none running it is refused, after a diagnostic, and the
    // answer is false.
    bool addSelector(MyThreadPoolSelector selector, void* target, std::shared_ptr<void> arg = nullptr);
    // Removal concerns waiting items only: an item already running is left to end, and stays counted until it does.
    void removeSelector(MyThreadPoolSelector selector, const void* target, const void* arg);
    void removeSelector(MyThreadPoolSelector selector, const void* target);
    void removeAllSelectors();

    // An item that matches all three is waiting or running.
    bool containsSelector(MyThreadPoolSelector selector, const void* target, const void* arg) const;
    int selectorCount() const;        // waiting or running
    int pendingSelectorCount() const; // waiting
    int onGoingSelectorCount() const; // the pool's threads, counting those that are ending
    int maxThreadCount() const { return _maxThreadCount; }

    // Blocks until no thread of the pool is left, including those started by items added just before the call.
    void waitForCompletion();

    bool lifoMode() const;
    void setLifoMode(bool lifoMode);
    MyThreadPoolDelegate* delegate() const { return _delegate.load(); }
    // Not owned.
    void setDelegate(MyThreadPoolDelegate* delegate) { _delegate.store(delegate); }

private:
    using Entry = std::shared_ptr<MyThreadPoolEntry>;
    struct Worker {
        std::thread thread;
        bool finished = false; // set by the thread as its last step, under the thread-count lock
    };
    void threadMain(Entry entry, Worker& worker);
    void joinFinishedWorkers(); // with the thread-count lock held
    void removeWaiting(const std::function<bool(const MyThreadPoolEntry&)>& matches);

    const int _maxThreadCount;
    const ThreadFactory _threadFactory;
    std::atomic<MyThreadPoolDelegate*> _delegate {nullptr};

    mutable std::mutex _threadCountLock; // guards the set, the queue, the mode and the thread count
    std::condition_variable _threadCountChanged;
    std::vector<Entry> _set; // waiting or running
    std::deque<Entry> _queue; // waiting, in order of arrival
    bool _lifoMode = false;
    int _threadCount = 0;        // threads that take items
    int _endingThreadCount = 0; // threads that found the queue empty and are telling the delegate
    std::list<Worker> _workers; // running, or ended and not joined yet

    std::mutex _workingThreadCountLock; // never held together with the other
    int _workingThreadCount = 0;
};

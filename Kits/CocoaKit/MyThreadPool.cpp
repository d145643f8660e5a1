/*
 * Hands work items to threads that are started on demand and end when the queue runs dry. Adding
 * an item either starts a thread that carries it or queues it for a running thread to take after
 * its current item; the set holds both kinds until they have run or are removed. Because one lock
 * covers adding, taking and giving up a thread's place, no item is queued behind a thread that has
 * already decided to end. Ended threads are joined by a later add or by the destructor.
 */
#include "MyThreadPool.h"

#include "CocoaKitLog.h"

#include <QThread>
#include <algorithm>
#include <exception>
#include <system_error>

MyThreadPool::MyThreadPool() : MyThreadPool(QThread::idealThreadCount())
{
}

MyThreadPool::MyThreadPool(int maxThreadCount, ThreadFactory threadFactory)
    : _maxThreadCount(std::max(maxThreadCount, 1)),
      _threadFactory(threadFactory ? std::move(threadFactory)
                                   : ThreadFactory([](std::function<void()> body) { return std::thread(std::move(body)); }))
{
}

MyThreadPool::~MyThreadPool()
{
    // When the wait returns, each worker is marked finished, so the join below leaves none behind;
    // destroying a joinable std::thread would end the program.
    waitForCompletion();
    std::lock_guard lock(_threadCountLock);
    joinFinishedWorkers();
}

void MyThreadPool::joinFinishedWorkers()
{
    // A finished thread has let go of the lock and only returns: joining it here is short.
    for (auto it = _workers.begin(); it != _workers.end();) {
        if (it->finished) {
            it->thread.join();
            it = _workers.erase(it);
        } else {
            ++it;
        }
    }
}

bool MyThreadPool::addSelector(MyThreadPoolSelector selector, void* target, std::shared_ptr<void> arg)
{
    auto entry = std::make_shared<MyThreadPoolEntry>(selector, target, std::move(arg));
    std::lock_guard lock(_threadCountLock);
    joinFinishedWorkers();
    _set.push_back(entry);
    // The limit is at least 1, so at the limit some thread is still taking items and will reach
    // this one.
    if (_threadCount == _maxThreadCount) {
        _queue.push_back(entry);
        return true;
    }
    // The new thread needs this lock only once its first item has run.
    ++_threadCount;
    // A list keeps this reference, which the thread also holds, valid while other workers come and
    // go.
    Worker& worker = _workers.emplace_back();
    try {
        // A quick item cannot overtake this assignment: the thread marks its worker finished under
        // the lock held here, so a join finds the thread stored.
        worker.thread = _threadFactory([this, entry, &worker] { threadMain(entry, worker); });
        // A factory may also fail by returning an empty thread; that takes the same path as a
        // throw.
        if (!worker.thread.joinable())
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    } catch (const std::exception& error) {
        // Nothing started: the count and the worker go, or waiting and destruction would wait for them forever.
        --_threadCount;
        _workers.pop_back();
        MyLog(lcCocoaKit, "%s failed to start a thread: %s", "-[MyThreadPool addSelector:target:arg:]", error.what());
        if (_threadCount > 0) {
            // A running thread takes the queue again before it ends (both under this lock).
            _queue.push_back(entry);
            return true;
        }
        // With no thread to take it, the item would otherwise count as waiting forever.
        std::erase(_set, entry);
        return false;
    }
    return true;
}

void MyThreadPool::threadMain(Entry entry, Worker& worker)
{
    {
        std::lock_guard lock(_workingThreadCountLock);
        // Only the thread that raises the count from 0 to 1 reports the beginning, however many
        // start together.
        if (++_workingThreadCount == 1)
            if (MyThreadPoolDelegate* delegate = _delegate.load())
                delegate->threadPoolDidBegin(*this);
    }
    while (entry) {
        try {
            entry->perform();
        } catch (const std::exception& error) {
            MyLog(lcCocoaKit, "%s %s", "-[MyThreadPool threadMain:]", error.what());
        }
        std::lock_guard lock(_threadCountLock);
        // Compares pointers, so if the same work was added twice, only the item that has just run
        // goes.
        std::erase(_set, entry);
        if (_queue.empty()) {
            // Give the place up now, in the same step: an item added from here on starts a thread of its own
            // instead of waiting in the queue for this one, which takes no more.
            entry.reset();
            --_threadCount;
            // Counted apart so that waitForCompletion still blocks while the delegate hears of the
            // finish.
            ++_endingThreadCount;
        } else if (_lifoMode) {
            entry = _queue.back();
            _queue.pop_back();
        } else {
            entry = _queue.front();
            _queue.pop_front();
        }
    }
    {
        std::lock_guard lock(_workingThreadCountLock);
        if (--_workingThreadCount == 0)
            if (MyThreadPoolDelegate* delegate = _delegate.load())
                delegate->threadPoolDidFinish(*this);
    }
    std::lock_guard lock(_threadCountLock);
    --_endingThreadCount;
    worker.finished = true;
    // Notified with the lock held: a waiting destructor cannot go on and destroy the condition
    // variable while it is in use here.
    _threadCountChanged.notify_all();
}

void MyThreadPool::removeWaiting(const std::function<bool(const MyThreadPoolEntry&)>& matches)
{
    // The predicate runs under this lock, so it must not call the pool.
    std::lock_guard lock(_threadCountLock);
    std::deque<Entry> kept;
    for (Entry& entry : _queue) {
        if (matches(*entry))
            std::erase(_set, entry);
        else
            kept.push_back(std::move(entry));
    }
    // The removed items are released before the lock is, so the destructor of an argument must not
    // call back into the pool.
    _queue.swap(kept);
}

void MyThreadPool::removeSelector(MyThreadPoolSelector selector, const void* target, const void* arg)
{
    removeWaiting([&](const MyThreadPoolEntry& e) { return e.matchesWithSelector(selector, target, arg); });
}

void MyThreadPool::removeSelector(MyThreadPoolSelector selector, const void* target)
{
    removeWaiting([&](const MyThreadPoolEntry& e) { return e.matchesWithSelector(selector, target); });
}

void MyThreadPool::removeAllSelectors()
{
    removeWaiting([](const MyThreadPoolEntry&) { return true; });
}

bool MyThreadPool::containsSelector(MyThreadPoolSelector selector, const void* target, const void* arg) const
{
    std::lock_guard lock(_threadCountLock);
    return std::ranges::any_of(_set, [&](const Entry& e) { return e->matchesWithSelector(selector, target, arg); });
}

int MyThreadPool::selectorCount() const
{
    std::lock_guard lock(_threadCountLock);
    return int(_set.size());
}

int MyThreadPool::pendingSelectorCount() const
{
    std::lock_guard lock(_threadCountLock);
    return int(_queue.size());
}

int MyThreadPool::onGoingSelectorCount() const
{
    std::lock_guard lock(_threadCountLock);
    // May exceed the maximum for a moment: with a maximum of 1, a new thread can start while the
    // previous one is still ending, which gives 2.
    return _threadCount + _endingThreadCount;
}

void MyThreadPool::waitForCompletion()
{
    std::unique_lock lock(_threadCountLock);
    // An item or delegate call must not wait here: its own thread is counted, so the wait would
    // never end.
    _threadCountChanged.wait(lock, [this] { return _threadCount == 0 && _endingThreadCount == 0; });
}

bool MyThreadPool::lifoMode() const
{
    std::lock_guard lock(_threadCountLock);
    return _lifoMode;
}

void MyThreadPool::setLifoMode(bool lifoMode)
{
    std::lock_guard lock(_threadCountLock);
    _lifoMode = lifoMode;
}

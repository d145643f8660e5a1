#include "MyThreadPool.h"

#include "CocoaKitLog.h"

#include <QThread>
#include <algorithm>
#include <exception>

MyThreadPool::MyThreadPool() : MyThreadPool(QThread::idealThreadCount())
{
}

MyThreadPool::MyThreadPool(int maxThreadCount) : _maxThreadCount(std::max(maxThreadCount, 1))
{
    // A thread that has given its place back may still be returning to the QThreadPool; the spare room keeps the
    // thread that takes its place from waiting for it.
    _threads.setMaxThreadCount(2 * _maxThreadCount);
}

MyThreadPool::~MyThreadPool()
{
    waitForCompletion();
}

void MyThreadPool::addSelector(MyThreadPoolSelector selector, void* target, std::shared_ptr<void> arg)
{
    auto entry = std::make_shared<MyThreadPoolEntry>(selector, target, std::move(arg));
    bool startThread = false;
    {
        std::lock_guard lock(_threadCountLock);
        if (_threadCount < _maxThreadCount) {
            ++_threadCount;
            startThread = true;
        } else {
            _queue.push_back(entry);
        }
        _set.push_back(entry);
    }
    if (startThread)
        _threads.start([this, entry] { threadMain(entry); });
}

void MyThreadPool::threadMain(Entry entry)
{
    {
        std::lock_guard lock(_workingThreadCountLock);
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
        std::erase(_set, entry);
        if (_queue.empty()) {
            entry.reset();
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
    --_threadCount;
    _threadCountChanged.notify_all();
}

void MyThreadPool::removeWaiting(const std::function<bool(const MyThreadPoolEntry&)>& matches)
{
    std::lock_guard lock(_threadCountLock);
    std::deque<Entry> kept;
    for (Entry& entry : _queue) {
        if (matches(*entry))
            std::erase(_set, entry);
        else
            kept.push_back(std::move(entry));
    }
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
    return _threadCount;
}

void MyThreadPool::waitForCompletion()
{
    std::unique_lock lock(_threadCountLock);
    _threadCountChanged.wait(lock, [this] { return _threadCount == 0; });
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

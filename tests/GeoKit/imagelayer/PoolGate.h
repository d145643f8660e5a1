#pragma once
// Holds a thread pool's only thread until released, so that work queued meanwhile waits in order.
#include <QThreadPool>
#include <condition_variable>
#include <mutex>

class PoolGate {
public:
    // Limits the pool to one thread and occupies it.
    explicit PoolGate(QThreadPool& pool) : _pool(pool), _previousMaximum(pool.maxThreadCount())
    {
        _pool.waitForDone();
        _pool.setMaxThreadCount(1);
        _pool.start([this] {
            std::unique_lock lock(_mutex);
            _running = true;
            _changed.notify_all();
            _changed.wait(lock, [this] { return _released; });
        });
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _running; });
    }
    ~PoolGate()
    {
        release();
        _pool.waitForDone();
        _pool.setMaxThreadCount(_previousMaximum);
    }

    void release()
    {
        std::lock_guard lock(_mutex);
        _released = true;
        _changed.notify_all();
    }

private:
    QThreadPool& _pool;
    const int _previousMaximum;
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _running = false;
    bool _released = false;
};

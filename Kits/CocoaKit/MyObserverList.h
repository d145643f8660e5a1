#pragma once
// A thread-safe list of observers for objects used on several threads (layers, file views), in place of a
// notification centre:
// - addObserver() answers a MyObservation; the observer stays registered while that token lives;
// - notify() calls every live observer, synchronously on the calling thread, over a snapshot of the list, so
//   observers may come and go (and notify again) from inside a call;
// - resetting or destroying the token removes the observer; when another thread is calling it at that moment,
//   the removal waits for that call to end. Once the removal returns, the observer is never called again, so an
//   observer that captures `this` resets its token first thing in its destructor (or declares it last).
// An observer may remove itself from inside its own call. It must not remove an observer that another thread may
// be calling while that thread waits for something this observer holds.
#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace MyObserverListDetail {

struct EntryBase {
    std::recursive_mutex callMutex;
    bool alive = true;

    void cancel()
    {
        std::lock_guard lock(callMutex);
        alive = false;
    }
};

} // namespace MyObserverListDetail

class MyObservation {
public:
    MyObservation() = default;
    explicit MyObservation(std::shared_ptr<MyObserverListDetail::EntryBase> entry) : _entry(std::move(entry)) {}
    MyObservation(MyObservation&& other) noexcept = default;
    MyObservation& operator=(MyObservation&& other) noexcept
    {
        if (this != &other) {
            reset();
            _entry = std::move(other._entry);
        }
        return *this;
    }
    MyObservation(const MyObservation&) = delete;
    MyObservation& operator=(const MyObservation&) = delete;
    ~MyObservation() { reset(); }

    void reset()
    {
        if (_entry) {
            _entry->cancel();
            _entry.reset();
        }
    }
    explicit operator bool() const { return bool(_entry); }

private:
    std::shared_ptr<MyObserverListDetail::EntryBase> _entry;
};

template <typename Notification>
class MyObserverList {
public:
    using Callback = std::function<void(const Notification&)>;

    [[nodiscard]] MyObservation addObserver(Callback callback)
    {
        auto entry = std::make_shared<Entry>();
        entry->callback = std::move(callback);
        std::lock_guard lock(_mutex);
        std::erase_if(_entries, [](const std::weak_ptr<Entry>& e) { return e.expired(); });
        _entries.push_back(entry);
        return MyObservation(entry);
    }

    void notify(const Notification& notification) const
    {
        std::vector<std::shared_ptr<Entry>> snapshot;
        {
            std::lock_guard lock(_mutex);
            snapshot.reserve(_entries.size());
            for (const auto& weak : _entries)
                if (auto entry = weak.lock())
                    snapshot.push_back(std::move(entry));
        }
        for (const auto& entry : snapshot) {
            std::lock_guard lock(entry->callMutex);
            if (entry->alive)
                entry->callback(notification);
        }
    }

private:
    struct Entry : MyObserverListDetail::EntryBase {
        Callback callback;
    };

    mutable std::mutex _mutex;
    std::vector<std::weak_ptr<Entry>> _entries;
};

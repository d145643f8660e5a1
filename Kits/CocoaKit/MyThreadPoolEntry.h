#pragma once
// One work item of a MyThreadPool: a function called with a target and one argument, the C++ form of a message
// sent to an object. Items are compared by identity: the same function, the same target, the same argument object.
#include <memory>

// Called on a pool thread. The target is not owned by the pool; the argument is kept alive until the call ends.
using MyThreadPoolSelector = void (*)(void* target, const std::shared_ptr<void>& arg);

class MyThreadPoolEntry {
public:
    MyThreadPoolEntry(MyThreadPoolSelector selector, void* target, std::shared_ptr<void> arg);

    MyThreadPoolSelector selector() const { return _selector; }
    void* target() const { return _target; }
    const std::shared_ptr<void>& arg() const { return _arg; }

    bool matchesWithSelector(MyThreadPoolSelector selector, const void* target, const void* arg) const;
    bool matchesWithSelector(MyThreadPoolSelector selector, const void* target) const;

    void perform() const { _selector(_target, _arg); }

private:
    const MyThreadPoolSelector _selector;
    void* const _target;
    const std::shared_ptr<void> _arg;
};

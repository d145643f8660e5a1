#pragma once
// One mount of a mountable object, as a unit of work of the mount queue, with a cancelled flag. It keeps only a
// weak reference to its object (the object owns the operation): work queued for an object that is gone is dropped.
#include <atomic>
#include <memory>

class MyMountableObject;

class MyMountOperation {
public:
    explicit MyMountOperation(std::weak_ptr<MyMountableObject> mountableObject);
    MyMountOperation(const MyMountOperation&) = delete;
    MyMountOperation& operator=(const MyMountOperation&) = delete;

    // performMount() without the object's lock, then in one step with it finishMount() or cancelMount() and the
    // end of the mount in the object's state machine.
    void main();
    void cancel() { _cancelled = true; }
    bool isCancelled() const { return _cancelled; }

private:
    const std::weak_ptr<MyMountableObject> _mountableObject;
    std::atomic<bool> _cancelled {false};
};

#pragma once
// Something whose contents are examined and prepared in the background before it can be used (every chart source
// is one). A small state machine: unmounted (0), mounting (1), mounted (2: the last attempt has finished,
// successfully or not; the subclass tells which). The slow work runs on one queue shared by every mountable object.
//
// A mount can be interrupted by unmount() and asked for again while the interrupted work still runs: it then runs
// once more when that work ends, and observers see no state in between.
//
// Threads and locking: every change of the state happens under the object's lock (recursive, so hooks and
// subclasses may take it again). performMount() runs on a worker WITHOUT the lock: a subclass keeps its results
// aside there and publishes them in finishMount() (called with the lock held), and its readers take lock().
//
// Notification: mountNotification(object) is emitted synchronously on the thread that changed the state (the
// caller of mount() or unmount(), or the worker when a mount ends), always with the lock released so that
// observers may call back in. Observers that touch the interface hop to the main thread themselves:
// observeMountNotification() does it through a context object.
//
// Mountable objects live in std::shared_ptr (their subclasses are made by factories): a queued mount keeps only a
// weak reference, holds a strong one while it runs, and hands that back to the main thread for release, so an
// object is never destroyed on a worker.
#include <QObject>
#include <QtGlobal>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class QThreadPool;
class MyMountOperation;

enum MyMountState : int32_t {
    MyMountStateUnmounted = 0,
    MyMountStateMounting = 1,
    MyMountStateMounted = 2,
};

class MyMountableObject : public QObject, public std::enable_shared_from_this<MyMountableObject> {
    Q_OBJECT
public:
    ~MyMountableObject() override;

    // Starts a mount. Unmounted: state 1 and the notification on this thread, then the work runs at once on this
    // thread when `wait`, else on the shared queue. Mounting: asks for a restart when the running work has been
    // cancelled (waiting is then impossible and logged). Mounted: nothing.
    void mount(bool wait);
    // Mounted: performUnmount(), state 0 and the notification. Mounting: cancels the running work (the state stays 1
    // until it ends) and forgets any restart. Unmounted: nothing.
    void unmount();
    MyMountState mountState() const;

    // The one queue of every mount, the platform's default width. Only mount operations go onto it.
    static QThreadPool& operationQueue();

    // Calls `handler` later on the context's thread (a queued call) for each notification of the object. Nothing is
    // called once the context is destroyed, nor for an object destroyed before the call runs.
    static QMetaObject::Connection observeMountNotification(MyMountableObject* object, QObject* context,
                                                            std::function<void(MyMountableObject*)> handler);

signals:
    // MyMountNotification: object = the mountable object; on the thread that changed the state.
    void mountNotification(MyMountableObject* object);

protected:
    MyMountableObject();

    // The subclass's hooks. Lock held except in performMount().
    virtual void prepareMount();   // on the thread that calls mount(), each time it starts a mount or asks a restart
    virtual void performMount();   // worker (or the caller of mount(true)): the slow work
    virtual void finishMount();    // after performMount() when the work was not cancelled
    virtual void cancelMount();    // after performMount() when the work was cancelled
    virtual void performUnmount(); // caller of unmount(), when a mounted object is unmounted

    // Emits the notification synchronously on the current thread.
    void postMountNotification();

    std::recursive_mutex& lock() const { return _mutex; }

private:
    friend class MyMountOperation;
    void queue(const std::shared_ptr<MyMountOperation>& operation);
    void mountOperationWillFinish(MyMountOperation* operation);

    mutable std::recursive_mutex _mutex;
    MyMountState _mountState = MyMountStateUnmounted;
    std::shared_ptr<MyMountOperation> _mountOperation;
    bool _restartOperation = false;
};

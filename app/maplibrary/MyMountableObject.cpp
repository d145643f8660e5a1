#include "MyMountableObject.h"

#include "MapLibraryLog.h"
#include "MyMountOperation.h"
#include "MyPrecondition.h"
#include "MyThreadHandOver.h"

#include <QThreadPool>

MyMountableObject::MyMountableObject() = default;

MyMountableObject::~MyMountableObject()
{
    // A running operation holds the object, so only queued work can be left here: it finds the object gone.
    std::lock_guard lock(_mutex);
    if (_mountOperation)
        _mountOperation->cancel();
    _mountOperation.reset();
}

QThreadPool& MyMountableObject::operationQueue()
{
    // Never destroyed: mounts still running when the program ends are not waited for.
    static QThreadPool* queue = new QThreadPool();
    return *queue;
}

void MyMountableObject::queue(const std::shared_ptr<MyMountOperation>& operation)
{
    MyStartOnPool(operationQueue(), [operation] { operation->main(); });
}

void MyMountableObject::mount(bool wait)
{
    std::shared_ptr<MyMountOperation> started;
    {
        std::lock_guard lock(_mutex);
        switch (_mountState) {
        case MyMountStateUnmounted: {
            std::weak_ptr<MyMountableObject> self = weak_from_this();
            MY_PRECONDITION(!self.expired());
            _mountState = MyMountStateMounting;
            _mountOperation = std::make_shared<MyMountOperation>(std::move(self));
            started = _mountOperation;
            prepareMount();
            break;
        }
        case MyMountStateMounting:
            if (_mountOperation && _mountOperation->isCancelled()) {
                _restartOperation = true;
                // Prepared now, on the caller's thread, rather than on the worker when the restart runs: a
                // subclass reads the settings of the main thread there.
                prepareMount();
            }
            if (wait)
                MyLog(lcMapLibrary, "%s cannot wait because mount operation is already started",
                      "-[MyMountableObject mount:]");
            break;
        case MyMountStateMounted:
            break;
        }
    }
    if (!started)
        return;
    postMountNotification();
    if (wait)
        started->main();
    else
        queue(started);
}

void MyMountableObject::unmount()
{
    bool post = false;
    {
        std::lock_guard lock(_mutex);
        switch (_mountState) {
        case MyMountStateMounting:
            if (_mountOperation)
                _mountOperation->cancel();
            _restartOperation = false;
            break;
        case MyMountStateMounted:
            performUnmount();
            _mountState = MyMountStateUnmounted;
            post = true;
            break;
        case MyMountStateUnmounted:
            break;
        }
    }
    if (post)
        postMountNotification();
}

void MyMountableObject::mountOperationWillFinish(MyMountOperation* operation)
{
    bool post = true;
    {
        std::lock_guard lock(_mutex);
        // The results are published and the state ended in one step: an unmount in between would cancel a mount
        // whose results stay published in an object that ends unmounted.
        const bool cancelled = operation->isCancelled();
        try {
            if (cancelled)
                cancelMount();
            else
                finishMount();
        } catch (const std::exception& error) {
            MyLog(lcMapLibrary, "%s %s", "-[MyMountOperation main]", error.what());
        }
        if (!cancelled) {
            _mountState = MyMountStateMounted;
            _mountOperation.reset();
        } else if (_restartOperation) {
            // Observers last saw state 1, which it stays: nothing is posted.
            _restartOperation = false;
            _mountOperation = std::make_shared<MyMountOperation>(weak_from_this());
            queue(_mountOperation);
            post = false;
        } else {
            _mountState = MyMountStateUnmounted;
            _mountOperation.reset();
        }
    }
    if (post)
        postMountNotification();
}

MyMountState MyMountableObject::mountState() const
{
    std::lock_guard lock(_mutex);
    return _mountState;
}

void MyMountableObject::postMountNotification()
{
    emit mountNotification(this);
}

QMetaObject::Connection MyMountableObject::observeMountNotification(MyMountableObject* object, QObject* context,
                                                                    std::function<void(MyMountableObject*)> handler)
{
    MY_PRECONDITION(object != nullptr && context != nullptr && handler);
    std::weak_ptr<MyMountableObject> weakObject = object->weak_from_this();
    MY_PRECONDITION(!weakObject.expired());
    return connect(
        object, &MyMountableObject::mountNotification, context,
        [weakObject = std::move(weakObject), handler = std::move(handler)](MyMountableObject*) {
            if (const std::shared_ptr<MyMountableObject> strong = weakObject.lock())
                handler(strong.get());
        },
        Qt::QueuedConnection);
}

void MyMountableObject::prepareMount() {}

void MyMountableObject::performMount()
{
    MyLog(lcMapLibrary, "%s should be subclassed", "-[MyMountableObject performMount]");
}

void MyMountableObject::finishMount() {}

void MyMountableObject::cancelMount() {}

void MyMountableObject::performUnmount()
{
    MyLog(lcMapLibrary, "%s should be subclassed", "-[MyMountableObject performUnmount]");
}

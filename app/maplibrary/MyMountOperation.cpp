#include "MyMountOperation.h"

#include "MapLibraryLog.h"
#include "MyMountableObject.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <exception>

namespace {

// Carries a reference to the main thread: a posted event is deleted by the thread that receives it, so the
// reference always ends there (a queued functor could end on either side).
class MyReleaseEvent : public QEvent {
public:
    explicit MyReleaseEvent(std::shared_ptr<MyMountableObject> object)
        : QEvent(eventType())
        , _object(std::move(object))
    {
    }

private:
    static QEvent::Type eventType()
    {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }
    std::shared_ptr<MyMountableObject> _object;
};

// The last reference that a worker holds is released on the main thread, where the object lives.
void releaseOnMainThread(std::shared_ptr<MyMountableObject> object)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || QThread::currentThread() == application->thread())
        return;
    QCoreApplication::postEvent(application, new MyReleaseEvent(std::move(object)));
}

} // namespace

MyMountOperation::MyMountOperation(std::weak_ptr<MyMountableObject> mountableObject)
    : _mountableObject(std::move(mountableObject))
{
}

void MyMountOperation::main()
{
    const char* method = "-[MyMountOperation main]";
    std::shared_ptr<MyMountableObject> object = _mountableObject.lock();
    if (!object)
        return;
    // A failure inside a hook must not leave the object mounting for ever: it is logged and the mount ends.
    try {
        object->performMount();
    } catch (const std::exception& error) {
        MyLog(lcMapLibrary, "%s %s", method, error.what());
    }
    object->mountOperationWillFinish(this);
    releaseOnMainThread(std::move(object));
}

#include "MyMountOperation.h"

#include "MapLibraryLog.h"
#include "MyMountableObject.h"
#include "MyThreadHandOver.h"

#include <QCoreApplication>
#include <QThread>
#include <exception>

namespace {

// The last reference that a worker holds is released on the main thread, where the object lives. The hand-over
// ends the work it carries on the receiving thread, so the reference ends there.
void releaseOnMainThread(std::shared_ptr<MyMountableObject> object)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || QThread::currentThread() == application->thread())
        return;
    MyPostToThreadOf(application, [object = std::move(object)]() mutable { object.reset(); });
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

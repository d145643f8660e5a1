#include "MyThreadHandOver.h"

#include <QMetaObject>
#include <QObject>
#include <QThreadPool>
#include <mutex>

namespace {

// Held while Qt queues a piece of work (its runnable or its event is made then), taken by the work as its first step.
// The work is queued only once the lock is held, so the work's lock always follows the release by its starter.
std::mutex& handOverLock()
{
    static std::mutex lock;
    return lock;
}

void waitForHandOver()
{
    std::lock_guard lock(handOverLock());
}

} // namespace

void MyStartOnPool(QThreadPool& pool, std::function<void()> work)
{
    std::lock_guard lock(handOverLock());
    pool.start([work = std::move(work)] {
        waitForHandOver();
        work();
    });
}

void MyPostToThreadOf(QObject* context, std::function<void()> work)
{
    std::lock_guard lock(handOverLock());
    QMetaObject::invokeMethod(
        context,
        [work = std::move(work)] {
            waitForHandOver();
            work();
        },
        Qt::QueuedConnection);
}

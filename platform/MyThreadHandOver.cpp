#include "MyThreadHandOver.h"

#include "MyQtOwnThreads.h"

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
    MyUncheckedQtStep queueing; // Qt's own queue, ordered by Qt's lock
    pool.start([work = std::move(work)]() mutable {
        MyCheckedWork checked; // our work is checked on Qt's pool threads, Qt's own steps there are not
        waitForHandOver();
        std::function<void()> job = std::move(work); // ends, with what it holds, while still checked
        job();
    });
}

void MyPostToThreadOf(QObject* context, std::function<void()> work)
{
    std::lock_guard lock(handOverLock());
    MyUncheckedQtStep queueing;
    QMetaObject::invokeMethod(
        context,
        [work = std::move(work)]() mutable {
            MyCheckedWork checked;
            waitForHandOver();
            std::function<void()> job = std::move(work);
            job();
        },
        Qt::QueuedConnection);
}

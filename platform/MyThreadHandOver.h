#pragma once
// Work handed to another thread through Qt: started on a thread pool, or queued to the thread of a context object.
//
// Qt orders such a hand-over with its own locks, which wait on futexes that ThreadSanitizer does not see in a Qt
// built without it: the sanitizer would report the work's first reads of what the starting thread made as races.
// These hand the work over while holding a std::mutex that the work takes too before it runs, so that the sanitizer
// sees the order Qt gives: everything the starting thread did before the call happens before the work. The lock is
// held only while Qt queues the work, never while work runs.
#include <functional>

class QObject;
class QThreadPool;

// Starts the work on one of the pool's threads (QThreadPool::start).
void MyStartOnPool(QThreadPool& pool, std::function<void()> work);

// Runs the work later on the context's thread, through its event loop (a queued call); not at all when the context
// is destroyed first.
void MyPostToThreadOf(QObject* context, std::function<void()> work);

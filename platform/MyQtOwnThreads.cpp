#include "MyQtOwnThreads.h"

#if defined(__SANITIZE_THREAD__)

#include <QMetaMethod>
#include <QObject>
#include <QThread>
#include <pthread.h>

extern "C" {
// The sanitizer's annotations: the calling thread's reads and writes go unchecked from a begin to its end.
void AnnotateIgnoreReadsBegin(const char* file, int line);
void AnnotateIgnoreReadsEnd(const char* file, int line);
void AnnotateIgnoreWritesBegin(const char* file, int line);
void AnnotateIgnoreWritesEnd(const char* file, int line);
}

// QtCore's hook on every signal emission (the one QTest's signal dumper uses). QtCore exports it; its declaration
// is in Qt's private headers, which Debian does not ship. Its layout is Qt's, unchanged since Qt 5.
struct QSignalSpyCallbackSet {
    using BeginCallback = void (*)(QObject* caller, int signalOrMethodIndex, void** argv);
    using EndCallback = void (*)(QObject* caller, int signalOrMethodIndex);
    BeginCallback signal_begin_callback;
    BeginCallback slot_begin_callback;
    EndCallback signal_end_callback;
    EndCallback slot_end_callback;
};
void qt_register_signal_spy_callbacks(QSignalSpyCallbackSet* callbackSet);

namespace {

thread_local bool unchecked = false; // a Qt thread, unchecked now (no MyCheckedWork lives on it)
pthread_key_t threadEndKey;
int startedSignalNumber = -1; // QThread::started() as the callback numbers it; set before the callback is registered

void stopChecking()
{
    AnnotateIgnoreReadsBegin(__FILE__, __LINE__);
    AnnotateIgnoreWritesBegin(__FILE__, __LINE__);
}

void resumeChecking()
{
    AnnotateIgnoreWritesEnd(__FILE__, __LINE__);
    AnnotateIgnoreReadsEnd(__FILE__, __LINE__);
}

// A thread's key destructors run after Qt's last step on it and before the sanitizer lets the thread go, which it
// refuses to do for a thread still unchecked.
void onThreadEnd(void*)
{
    if (unchecked) {
        unchecked = false;
        resumeChecking();
    }
}

// The callback numbers a class's signals alone, its bases' first.
int signalNumberOf(const QMetaMethod& signal)
{
    const QMetaObject* metaObject = signal.enclosingMetaObject();
    int number = 0;
    for (int index = 0; index < signal.methodIndex(); ++index)
        number += metaObject->method(index).methodType() == QMetaMethod::Signal ? 1 : 0;
    return number;
}

// A QThread emits started() once on its new thread, before it runs anything. (The main thread's QThread, which
// never starts, emits other signals, such as a change of its name: those must not leave it unchecked.)
void onSignal(QObject* caller, int signalNumber, void**)
{
    if (signalNumber != startedSignalNumber)
        return;
    auto* thread = qobject_cast<QThread*>(caller);
    if (thread == nullptr || thread != QThread::currentThread())
        return;
    pthread_setspecific(threadEndKey, thread);
    unchecked = true;
    stopChecking();
}

} // namespace

void MyLeaveQtOwnThreadsUnchecked()
{
    static QSignalSpyCallbackSet callbacks{onSignal, nullptr, nullptr, nullptr};
    static const bool registered = [] {
        pthread_key_create(&threadEndKey, onThreadEnd);
        startedSignalNumber = signalNumberOf(QMetaMethod::fromSignal(&QThread::started));
        qt_register_signal_spy_callbacks(&callbacks);
        return true;
    }();
    (void)registered;
}

MyCheckedWork::MyCheckedWork()
{
    if (unchecked) {
        unchecked = false;
        _resumed = true;
        resumeChecking();
    }
}

MyCheckedWork::~MyCheckedWork()
{
    if (_resumed) {
        stopChecking();
        unchecked = true;
    }
}

MyUncheckedQtStep::MyUncheckedQtStep()
{
    stopChecking();
}

MyUncheckedQtStep::~MyUncheckedQtStep()
{
    resumeChecking();
}

#else

void MyLeaveQtOwnThreadsUnchecked() {}

MyUncheckedQtStep::MyUncheckedQtStep() = default;

MyUncheckedQtStep::~MyUncheckedQtStep() = default;

MyCheckedWork::MyCheckedWork() = default;

MyCheckedWork::~MyCheckedWork() = default;

#endif

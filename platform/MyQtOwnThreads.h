#pragma once
// Under ThreadSanitizer: what Qt does on the threads it makes is not checked; our work on them is.
//
// Debian's Qt is built without the sanitizer. Its locks, semaphores and wait conditions wait on futexes that the
// sanitizer does not see, so what Qt does on a thread of its own (a pool thread taking the next runnable, a raster
// fill Qt spreads over its global pool, Qt Network's HTTP thread deleting a request it was handed) is reported as
// racing with what Qt did on the thread that handed it over, although Qt orders it. Such reports carry no name to
// suppress them by (Debian's Qt exports none for those frames).
//
// Once MyLeaveQtOwnThreadsUnchecked() has run, every QThread (pool threads included) is unchecked from its start to
// its end, except while a MyCheckedWork lives on it: the work we hand a pool or post to a thread holds one (see
// MyThreadHandOver), so our own code is checked there as on any other thread. Locks and atomics are followed on every
// thread, so the order our hand-overs give is still seen. The main thread and std::threads are checked but for the
// queueing step inside a hand-over (MyUncheckedQtStep). Without the sanitizer all of these do nothing.

// Call once at the start of main, before any QThread starts (the test programs do).
void MyLeaveQtOwnThreadsUnchecked();

// Checks this thread's accesses while it lives, on a Qt thread left unchecked.
class MyCheckedWork {
public:
    MyCheckedWork();
    ~MyCheckedWork();
    MyCheckedWork(const MyCheckedWork&) = delete;
    MyCheckedWork& operator=(const MyCheckedWork&) = delete;

private:
    bool _resumed = false;
};

// Leaves a step of Qt's own unchecked while it lives, on any thread: the queueing inside a hand-over (a pool's queue,
// a thread's posted events), which Qt orders with its own locks.
class MyUncheckedQtStep {
public:
    MyUncheckedQtStep();
    ~MyUncheckedQtStep();
    MyUncheckedQtStep(const MyUncheckedQtStep&) = delete;
    MyUncheckedQtStep& operator=(const MyUncheckedQtStep&) = delete;
};

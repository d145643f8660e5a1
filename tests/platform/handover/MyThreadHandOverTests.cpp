// Work handed to a pool or a queued call reads what its starter made just before, as plain memory. The values are
// checked in any build; the ordering is what ThreadSanitizer judges (make test-tsan): through Qt's own locks
// alone, each of these reads is reported as a race with the starter's writes.
#include "MyThreadHandOver.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace {

struct Made {
    int number = 0;
    std::vector<int> values;
};

// Runs queued calls on this thread until the future is ready (each round blocks until an event arrives).
template <class T>
T waitWhileDeliveringEvents(std::future<T>& future)
{
    while (future.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return future.get();
}

} // namespace

TEST(MyThreadHandOver, WorkOnAPoolSeesWhatItsStarterMade)
{
    // One thread: with more, QThreadPool's own bookkeeping between its threads, wholly inside Qt, is reported too.
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    for (int round = 0; round < 50; ++round) {
        std::vector<std::future<int>> sums;
        for (int task = 0; task < 8; ++task) {
            auto made = std::make_shared<Made>();
            made->number = task;
            made->values.assign(size_t(round + 1), task);
            auto sum = std::make_shared<std::promise<int>>();
            sums.push_back(sum->get_future());
            MyStartOnPool(pool, [made, sum] {
                int total = made->number;
                for (int value : made->values)
                    total += value;
                sum->set_value(total);
            });
        }
        for (int task = 0; task < 8; ++task)
            EXPECT_EQ(sums[size_t(task)].get(), task * (round + 2)) << "round " << round;
    }
}

TEST(MyThreadHandOver, PostedWorkRunsOnTheContextsThreadAndSeesWhatThePosterMade)
{
    QObject context; // lives on this thread
    std::promise<int> result;
    std::future<int> future = result.get_future();
    Made* seen = nullptr;
    std::thread poster([&] { // a thread of our own: under the sanitizer, Qt's own threads go unchecked
        auto made = std::make_shared<Made>();
        made->number = 7;
        made->values = {1, 2, 3};
        MyPostToThreadOf(&context, [made, &seen, &result, &context] {
            EXPECT_EQ(QThread::currentThread(), context.thread());
            seen = made.get();
            result.set_value(made->number + made->values[0] + made->values[1] + made->values[2]);
        });
    });
    EXPECT_EQ(waitWhileDeliveringEvents(future), 13);
    poster.join();
    EXPECT_NE(seen, nullptr);
}

TEST(MyThreadHandOver, WorkPostedToAContextDestroyedFirstNeverRuns)
{
    bool ran = false;
    {
        QObject context;
        MyPostToThreadOf(&context, [&ran] { ran = true; });
    }
    // A later queued call, posted to a living context, runs after anything posted before it.
    QObject marker;
    std::promise<void> markerRan;
    std::future<void> future = markerRan.get_future();
    MyPostToThreadOf(&marker, [&markerRan] { markerRan.set_value(); });
    waitWhileDeliveringEvents(future);
    EXPECT_FALSE(ran);
}

// Under ThreadSanitizer, what Qt does on its own threads goes unchecked, and our work there is checked, as is every
// other thread. Each case runs a race in a child process, ordered only by a QSemaphore (whose futex the sanitizer
// does not see): the child dies with the sanitizer's report, or ends normally when the race is on Qt's side.
#include "MyQtOwnThreads.h"
#include "MyThreadHandOver.h"

#include <QSemaphore>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

// Outside any file's scope, so that the compiler keeps every write to it.
int myQtOwnThreadsRacedOn = 0;

namespace {

#if defined(__SANITIZE_THREAD__)
constexpr bool underThreadSanitizer = true;
#else
constexpr bool underThreadSanitizer = false;
#endif

constexpr int reported = 66; // the exit code the child is given below

// Writes myQtOwnThreadsRacedOn on another thread (started by `start`), then here; the child ends normally if the
// sanitizer let it.
void raceWith(const std::function<void(std::function<void()>)>& start)
{
    QSemaphore written;
    start([&written] {
        myQtOwnThreadsRacedOn = 1;
        written.release();
    });
    written.acquire();
    myQtOwnThreadsRacedOn = 2;
    std::exit(0);
}

void onAPoolThroughOurHandOver(std::function<void()> work)
{
    static QThreadPool pool;
    MyStartOnPool(pool, std::move(work));
}

void onAPoolDirectly(std::function<void()> work)
{
    static QThreadPool pool;
    pool.start(std::move(work));
}

void onAThreadOfOurOwn(std::function<void()> work)
{
    std::thread(std::move(work)).detach();
}

class MyQtOwnThreadsDeathTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!underThreadSanitizer)
            GTEST_SKIP() << "only meaningful under ThreadSanitizer (make test-tsan)";
        GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh child, started with the options below
        const char* options = std::getenv("TSAN_OPTIONS");
        _hadOptions = options != nullptr;
        _savedOptions = options ? options : "";
        setenv("TSAN_OPTIONS", "halt_on_error=1 exitcode=66", 1);
    }
    void TearDown() override
    {
        if (!underThreadSanitizer)
            return;
        if (_hadOptions)
            setenv("TSAN_OPTIONS", _savedOptions.c_str(), 1);
        else
            unsetenv("TSAN_OPTIONS");
    }

private:
    bool _hadOptions = false;
    std::string _savedOptions;
};

} // namespace

TEST_F(MyQtOwnThreadsDeathTest, RacesAreReportedEverywhereButInQtsOwnStepsOnItsThreads)
{
    EXPECT_EXIT(raceWith(onAPoolThroughOurHandOver), testing::ExitedWithCode(reported), "data race")
        << "work we hand a Qt pool is checked";
    EXPECT_EXIT(raceWith(onAThreadOfOurOwn), testing::ExitedWithCode(reported), "data race")
        << "the main thread and our own threads are checked";
    EXPECT_EXIT(raceWith(onAPoolDirectly), testing::ExitedWithCode(0), "")
        << "what runs on a Qt thread outside our hand-overs is Qt's, and not checked";
}

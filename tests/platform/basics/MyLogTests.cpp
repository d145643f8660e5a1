/*
 * Checks logging through a capture that collects messages while it exists, and the text a failed
 * precondition throws.
 */
#include "MyLog.h"
#include "MyPrecondition.h"

#include <gtest/gtest.h>
#include <thread>

TEST(MyLog, CaptureSeesMessagesFromEveryThreadInTheCLocale)
{
    MyLogCapture capture;
    MyLog(lcPlatform, "%s failed to project %s at %.2f", "-[MyLayer draw]", "point", 1.5);
    std::thread worker([] { MyLog(lcPlatform, "%s worker", "f"); });
    // Joined before the messages are read, so the worker's is there and comes second.
    worker.join();
    EXPECT_EQ(capture.messages(),
              QStringList({QStringLiteral("-[MyLayer draw] failed to project point at 1.50"), QStringLiteral("f worker")}));
    EXPECT_EQ(capture.count(QStringLiteral("worker")), 1);
}

TEST(MyLog, DebugMessagesAreOffByDefault)
{
    MyLogCapture capture;
    MyLogDebug(lcPlatform, "%s hidden", "f");
    EXPECT_TRUE(capture.messages().isEmpty());
}

TEST(MyPrecondition, ThrowsWithTheConditionText)
{
    // The parameter's name matters: the macro puts the condition's source text into the error.
    auto check = [](int value) { MY_PRECONDITION(value > 0); };
    EXPECT_NO_THROW(check(1));
    try {
        check(0);
        FAIL();
    } catch (const MyPreconditionError& error) {
        EXPECT_STREQ(error.what(), "Invalid parameter not satisfying: value > 0");
    }
}

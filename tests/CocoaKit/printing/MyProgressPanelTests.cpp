// The progress panel: its fixed layout, a modal run ended by the stop handler or aborted, and changes scheduled from
// another thread.
#include "MyProgressPanel.h"

#include "TestSupport.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <thread>

// Each test builds its own panel on the testing thread and reads the child widgets back. A modal
// run is ended from inside: a zero-delay timer is queued first, then runModal blocks and its event
// loop fires the timer. The returned bool tells the endings apart, true after stopModal and false
// after abortModal or closing. The plain setters act at once, while the perform variants called on
// a worker thread take effect only when the event loop runs.
TEST(MyProgressPanel, LayoutIsFixedAndAlways107High)
{
    MyProgressPanel panel(QRect(40, 60, 500, 300));
    EXPECT_EQ(panel.geometry(), QRect(40, 60, 500, 107));
    MyProgressPanel standard;
    EXPECT_EQ(standard.geometry(), MyProgressPanelDefaultContentRect);
    // Frames given from the panel's bottom edge, in widget coordinates from its top.
    EXPECT_EQ(panel.button()->geometry(), QRect(348, 63, 85, 32));
    // A top y is 107 minus the height minus the distance from the bottom edge: 107 - 17 - 78 = 12.
    EXPECT_EQ(panel.topTextField()->geometry(), QRect(17, 12, 412, 17));
    EXPECT_EQ(panel.bottomTextField()->geometry(), QRect(17, 71, 332, 14));
    EXPECT_EQ(panel.progressIndicator()->geometry(), QRect(18, 37, 410, 20));
    EXPECT_EQ(panel.topTextField()->text(), QStringLiteral("ED_6.BIT"));
    EXPECT_EQ(panel.bottomTextField()->text(), QStringLiteral("File 1/2"));
    EXPECT_TRUE(panel.button()->text().isEmpty());
}

TEST(MyProgressPanel, ProgressValues)
{
    MyProgressPanel panel;
    EXPECT_EQ(panel.progressIndicatorMinValue(), 0);
    EXPECT_EQ(panel.progressIndicatorMaxValue(), 100);
    panel.setProgressIndicatorMaxValue(4);
    panel.incrementProgressIndicator();
    panel.incrementProgressIndicator();
    EXPECT_EQ(panel.progressIndicatorValue(), 2);
    // The widget has its own scale, on which half the range is 500: (2 - 0) / (4 - 0) = 0.5.
    EXPECT_EQ(panel.progressIndicator()->value(), 500);
    panel.setProgressIndicatorMinValue(1);
    panel.setProgressIndicatorValue(2.5);
    // A raised minimum shifts the fraction: (2.5 - 1) / (4 - 1) = 0.5, again 500.
    EXPECT_EQ(panel.progressIndicator()->value(), 500);
}

TEST(MyProgressPanel, StopButtonEndsTheRunThroughTheHandler)
{
    for (const bool stop : {true, false}) {
        MyProgressPanel panel;
        int calls = 0;
        // Must be queued before runModal, which does not return until something ends the run.
        QTimer::singleShot(0, &panel, [&] { panel.button()->click(); });
        const bool stopped = panel.runModal([&](MyProgressPanel& p) {
            ++calls;
            EXPECT_EQ(&p, &panel);
            if (stop)
                p.stopModal();
            else
                p.abortModal();
        });
        EXPECT_EQ(stopped, stop);
        EXPECT_EQ(calls, 1);
    }
}

TEST(MyProgressPanel, ClosingAbortsTheRun)
{
    MyProgressPanel panel;
    QTimer::singleShot(0, &panel, [&] { panel.close(); });
    // The handler does nothing, so the false result can come only from the close.
    EXPECT_FALSE(panel.runModal([](MyProgressPanel&) {}));
}

TEST(MyProgressPanel, ChangesFromAnotherThreadArriveOnTheMainThread)
{
    MyProgressPanel panel;
    std::thread worker([&] {
        panel.performSetTopTextFieldValue(QStringLiteral("France.BIT"));
        panel.performSetBottomTextFieldValue(QStringLiteral("File 2/3"));
        panel.performSetProgressIndicatorMinValue(10);
        panel.performSetProgressIndicatorMaxValue(20);
        // The range is set before the value, and the increment comes last, taking 14 to 15.
        panel.performSetProgressIndicatorValue(14);
        panel.performIncrementProgressIndicator();
    });
    worker.join();
    EXPECT_EQ(panel.topTextField()->text(), QStringLiteral("ED_6.BIT")); // nothing happens before the event loop runs
    // 15 is the result of the worker's last call, so waiting for it lets the checks below see the
    // earlier changes too.
    ASSERT_TRUE(test::waitUntil([&] { return panel.progressIndicatorValue() == 15; }));
    EXPECT_EQ(panel.topTextField()->text(), QStringLiteral("France.BIT"));
    EXPECT_EQ(panel.bottomTextField()->text(), QStringLiteral("File 2/3"));
    EXPECT_EQ(panel.progressIndicatorMinValue(), 10);
    EXPECT_EQ(panel.progressIndicatorMaxValue(), 20);
    EXPECT_EQ(panel.progressIndicator()->value(), 500);
}

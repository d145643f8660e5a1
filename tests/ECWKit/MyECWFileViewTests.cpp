// The file view: the region read for a request, one operation per change of request, overtaken requests skipping
// their read, the coverage rule, the stretched image during a zoom change, stopping, and the library's start and
// stop with the first and last view.
#include "../GeoKit/imagelayer/PoolGate.h"
#include "ECWKitLog.h"
#include "MyECWFileView.h"
#include "RasterFixtures.h"
#include "RenderSupport.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>

using namespace MyNCS;

namespace {

// The count is atomic so that a read's thread may raise it while the test's thread looks at it.
class Delegate : public MyECWFileViewDelegate {
public:
    void fileViewNeedsRefresh(MyECWFileView&) override { ++refreshes; }
    std::atomic<int> refreshes {0};
};

// Each test keeps its view in a local variable, so the view is gone before the delegate and the
// counters that its callbacks use.
class FileViewTest : public ::testing::Test {
protected:
    // 1000 × 800 cells, three bands.
    std::unique_ptr<MyECWFileView> makeView(const fixture::Raster& raster = {1000, 800, 3, 0, {}, "GTiff",
                                                                            {"TILED=YES"}})
    {
        const QString path = _dir.filePath("chart.tif");
        EXPECT_TRUE(fixture::make(path, raster));
        auto view = MyECWFileView::create(path);
        EXPECT_NE(view, nullptr);
        // Handing back null leaves it to the test's own ASSERT to end the test.
        if (!view)
            return view;
        view->setDelegate(&_delegate);
        _observation = view->addObserver([this](const MyECWFileViewNotification& notification) {
            if (notification.name == MyECWFileViewDidStartReadingNotification)
                ++_starts;
            else if (notification.name == MyECWFileViewDidStopReadingNotification)
                ++_stops;
        });
        return view;
    }
    // Idle means as many stops as starts, 0 and 0 included. Tests that check for surplus reads
    // also wait for the operation queue to empty.
    bool waitUntilIdle() { return test::waitUntil([this] { return _starts == _stops; }); }

    QTemporaryDir _dir;
    Delegate _delegate;
    MyObservation _observation;
    std::atomic<int> _starts {0};
    std::atomic<int> _stops {0};
};

// Checks the destination's unit squares against the cells they show at the view's scale; answers the largest
// difference over the three bands.
double worstDifference(const QImage& image, const QRectF& area, const QRectF& bounds, int cells)
{
    double worst = 0;
    // The charts are 1000 cells wide: bounds 500 wide give 0.5 units per cell, so each unit square
    // shows a block of 2 × 2 cells.
    const double scale = bounds.width() / 1000;
    // Samples every seventh unit and stays 2 units inside the area, clear of its edges.
    for (int y = int(area.y()) + 2; y < int(area.y() + area.height()) - 2; y += 7)
        for (int x = int(area.x()) + 2; x < int(area.x() + area.width()) - 2; x += 7) {
            const QRgb pixel = pixelAt(image, area, x, y);
            const int column = int(std::lround((x - bounds.x()) / scale));
            // Destination y grows upwards while fixture rows count from the top, so the block
            // starts at the square's upper edge, y + 1. With bounds at 0 and scale 0.5, y = 102
            // gives 800 - 206 = 594: rows 594 and 595.
            const int rowFromTop = 800 - int(std::lround((y + 1 - bounds.y()) / scale));
            const int channels[] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
            for (int band = 0; band < 3; ++band)
                worst = std::max(worst, std::abs(channels[band] - fixture::blockMean(3, band, column, rowFromTop,
                                                                                      cells, cells)));
        }
    return worst;
}

TEST_F(FileViewTest, ARequestReadsTheCellsUnderTheScope)
{
    // Called bounds (0, 0, 500, 400): scale (0.5, 0.5). Scope (100, 100, 200, 100): columns 200 to 599 and, from
    // the top, rows 400 to 599, into 200 × 100 pixels.
    const auto view = makeView();
    ASSERT_NE(view, nullptr);
    const QRectF bounds(0, 0, 500, 400), scope(100, 100, 200, 100);
    view->setCalledBounds(bounds, scope);
    EXPECT_EQ(view->scale(), QPointF(0.5, 0.5));
    // Data rectangles count rows from the bottom: 200 to 399 there are 400 to 599 from the top.
    EXPECT_EQ(view->convertToDataRect(scope), QRectF(200, 200, 400, 200));
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(_delegate.refreshes, 1);

    const QImage image = render(scope, [&](QPainter& painter) { view->drawRect(painter, scope); });
    // Top-left pixel of the scope: cells (200..201, 400..401 from the top); bottom-right: (598..599, 598..599).
    const QRgb topLeft = pixelAt(image, scope, 100, 199);
    // A drawn channel is a whole number but the mean of four cells may not be, hence the tolerance
    // of 1.
    EXPECT_NEAR(qRed(topLeft), fixture::blockMean(3, 0, 200, 400, 2, 2), 1);
    EXPECT_NEAR(qGreen(topLeft), fixture::blockMean(3, 1, 200, 400, 2, 2), 1);
    const QRgb bottomRight = pixelAt(image, scope, 299, 100);
    EXPECT_NEAR(qRed(bottomRight), fixture::blockMean(3, 0, 598, 598, 2, 2), 1);
    EXPECT_NEAR(qGreen(bottomRight), fixture::blockMean(3, 1, 598, 598, 2, 2), 1);
    EXPECT_LE(worstDifference(image, scope, bounds, 2), 1.0);

    // Outside the scope but inside the file: erased.
    const QRectF wider(90, 100, 220, 100);
    // No new request is made here, so x = 95 lies in the 10-unit strip to the left of what was
    // read.
    const QImage erased = render(wider, [&](QPainter& painter) { view->drawRect(painter, wider); });
    EXPECT_EQ(pixelAt(erased, wider, 95, 150), qRgb(255, 255, 255));
}

// A chart of 16-bit cells draws as its 8-bit equivalent, at one cell per unit and halved.
TEST_F(FileViewTest, SixteenBitCellsDrawAsTheirEightBitValues)
{
    fixture::Raster raster {1000, 800, 3, 0, {}, "GTiff", {"TILED=YES"}};
    raster.type = GDT_UInt16;
    // 255 × 257 = 65535, so this factor stretches the 8-bit range over the full 16 bits.
    raster.scale = 257;
    const auto view = makeView(raster);
    ASSERT_NE(view, nullptr);
    const struct {
        QRectF bounds, scope;
        int cells;
    } zooms[] = {{QRectF(0, 0, 1000, 800), QRectF(300, 200, 200, 100), 1},
                 {QRectF(0, 0, 500, 400), QRectF(100, 100, 200, 100), 2}};
    for (const auto& zoom : zooms) {
        SCOPED_TRACE(zoom.cells);
        view->setCalledBounds(zoom.bounds, zoom.scope);
        // Without this wait the second pass could draw the image of the first zoom, stretched.
        ASSERT_TRUE(waitUntilIdle());
        const QImage image = render(zoom.scope, [&](QPainter& painter) { view->drawRect(painter, zoom.scope); });
        EXPECT_LE(worstDifference(image, zoom.scope, zoom.bounds, zoom.cells), 1.0);
    }
}

// The second call repeats bounds and scope exactly, and must leave the request already made as it
// is.
TEST_F(FileViewTest, IdenticalRequestsQueueOneRead)
{
    const auto view = makeView();
    ASSERT_NE(view, nullptr);
    view->setCalledBounds(QRectF(0, 0, 500, 400), QRectF(0, 0, 100, 100));
    view->setCalledBounds(QRectF(0, 0, 500, 400), QRectF(0, 0, 100, 100));
    ASSERT_TRUE(waitUntilIdle());
    // Lets a second operation, had one been queued, run to its end before the counts are checked.
    view->operationQueue().waitForDone();
    EXPECT_EQ(_starts, 1);
    EXPECT_EQ(_stops, 1);
    EXPECT_EQ(_delegate.refreshes, 1);
}

TEST_F(FileViewTest, OvertakenRequestsSkipTheirRead)
{
    const auto view = makeView();
    ASSERT_NE(view, nullptr);
    {
        // Holds the queue until the block ends, so that all three requests are made before the
        // first operation can run. The first two then find a later scope in place: (0, 0) and
        // (100, 0) share nothing with (300, 200).
        PoolGate gate(view->operationQueue());
        view->setCalledBounds(QRectF(0, 0, 500, 400), QRectF(0, 0, 100, 100));
        view->setCalledBounds(QRectF(0, 0, 500, 400), QRectF(100, 0, 100, 100));
        view->setCalledBounds(QRectF(0, 0, 500, 400), QRectF(300, 200, 150, 150));
    }
    ASSERT_TRUE(waitUntilIdle());
    view->operationQueue().waitForDone();
    EXPECT_EQ(_starts, 1);
    EXPECT_EQ(_stops, 1);
    EXPECT_EQ(_delegate.refreshes, 1); // only the last one read
    const QRectF scope(300, 200, 150, 150);
    const QImage image = render(scope, [&](QPainter& painter) { view->drawRect(painter, scope); });
    EXPECT_LE(worstDifference(image, scope, QRectF(0, 0, 500, 400), 2), 1.0);
}

// Coverage is the share of a read's own scope that the latest request still includes. It follows
// from the requests alone, so each check comes straight after its call, without waiting for any
// read.
TEST_F(FileViewTest, AReadGoesOnWhileTheNewScopeCoversMoreThanHalfOfIts)
{
    const auto view = makeView();
    ASSERT_NE(view, nullptr);
    const QRectF bounds(0, 0, 500, 400), scope(0, 0, 200, 100);
    view->setCalledBounds(bounds, scope);
    EXPECT_TRUE(view->hasGoodCoverageWithBounds(bounds, scope));
    // The two scopes share x from 90 to 200, that is 110 / 200 = 0.55.
    view->setCalledBounds(bounds, QRectF(90, 0, 200, 100)); // 110 of 200 columns still covered
    EXPECT_TRUE(view->hasGoodCoverageWithBounds(bounds, scope));
    view->setCalledBounds(bounds, QRectF(100, 0, 200, 100)); // exactly half: not more than half
    EXPECT_FALSE(view->hasGoodCoverageWithBounds(bounds, scope));
    view->setCalledBounds(bounds, QRectF(300, 300, 100, 100));
    EXPECT_FALSE(view->hasGoodCoverageWithBounds(bounds, scope));
    // Unlike coverage, this asks whether these are the very bounds and scope of the latest
    // request.
    EXPECT_TRUE(view->hasCalledBounds(bounds, QRectF(300, 300, 100, 100)));
    ASSERT_TRUE(waitUntilIdle());
}

TEST_F(FileViewTest, AtAZoomChangeTheLastImageIsStretchedOntoTheCellsItShows)
{
    const auto view = makeView();
    ASSERT_NE(view, nullptr);
    view->setCalledBounds(QRectF(0, 0, 500, 400), QRectF(50, 50, 300, 250)); // half scale
    ASSERT_TRUE(waitUntilIdle());
    // The half-scale image has to be there before the gate closes, or there would be nothing to
    // stretch.
    ASSERT_EQ(_delegate.refreshes, 1);

    // Declared after the view, the gate is destroyed before it, which lets the held read run
    // before the view goes away.
    PoolGate gate(view->operationQueue()); // the read at the new zoom waits
    const QRectF zoomed(0, 0, 1000, 800);   // one destination unit per cell
    view->setCalledBounds(zoomed, QRectF(200, 200, 300, 300));
    const QRectF area(220, 220, 260, 260); // cells 220..479: inside the old image (cells 100..699 by 100..599)
    const QImage image = render(area, [&](QPainter& painter) { view->drawRect(painter, area); });
    // Shown from the half-scale image, each destination unit shows its own cell within a 2 × 2 block.
    double worst = 0;
    // The step of 9 is odd, so samples fall on both halves of the 2 × 2 blocks.
    for (int y = 222; y < 478; y += 9)
        for (int x = 222; x < 478; x += 9) {
            const QRgb pixel = pixelAt(image, area, x, y);
            // At one unit per cell, red is the column and green the row from the top, both modulo
            // 256: y = 222 gives 577 & 0xFF = 65. Averaging two neighbours shifts a value by only
            // 0.5, since blocks start on even cells and none straddles the jump from 255 to 0.
            worst = std::max({worst, std::abs(qRed(pixel) - double(x & 0xFF)),
                              std::abs(qGreen(pixel) - double((800 - y - 1) & 0xFF))});
        }
    EXPECT_LE(worst, 2.0);
}

TEST_F(FileViewTest, StoppedViewsCallNobodyAndReadNoMore)
{
    const auto view = makeView();
    ASSERT_NE(view, nullptr);
    {
        PoolGate gate(view->operationQueue());
        view->setCalledBounds(QRectF(0, 0, 500, 400), QRectF(0, 0, 100, 100));
        // The queued read runs only once stop() has cleared the delegate; stop() then waits for it.
        std::thread releaser([&] {
            // The cleared delegate is the sign, visible from outside, that stop() has begun.
            while (view->delegate() != nullptr)
                std::this_thread::yield();
            gate.release();
        });
        // Blocks this thread until the queued operation ends, so another thread has to open the
        // gate. Opening it before the call could let the read finish while the delegate was still
        // set, and a refresh would be counted.
        view->stop();
        releaser.join();
    }
    EXPECT_EQ(view->delegate(), nullptr);
    EXPECT_EQ(_delegate.refreshes, 0);
    // Observers, unlike the delegate, still hear that the reading ended, so starts and stops stay
    // balanced.
    EXPECT_EQ(_stops, 1);
    // After stop() a request changes nothing: no read starts and the called scope remains the
    // earlier one.
    view->setCalledBounds(QRectF(0, 0, 500, 400), QRectF(10, 10, 100, 100));
    EXPECT_EQ(_starts, 1);
    EXPECT_EQ(view->calledScope(), QRectF(0, 0, 100, 100));
}

// Opening the file directly through the library serves as the probe: it succeeds only while some
// view keeps the library running.
TEST_F(FileViewTest, TheLibraryRunsFromTheFirstViewToTheLast)
{
    const QString path = _dir.filePath("small.tif");
    ASSERT_TRUE(fixture::make(path, {20, 10, 3, 0, {}}));
    NCSFileView* direct = nullptr;
    EXPECT_EQ(NCScbmOpenFileView(path.toUtf8().constData(), &direct), NCS_NOT_INITIALISED);
    {
        auto first = MyECWFileView::create(path);
        auto second = MyECWFileView::create(path);
        ASSERT_NE(first, nullptr);
        // Only the second view is left now, and it alone must keep the library running.
        first.reset();
        ASSERT_EQ(NCScbmOpenFileView(path.toUtf8().constData(), &direct), NCS_SUCCESS);
        // Closed while the second view still lives, because the end of the block destroys that
        // view and stops the library.
        NCScbmCloseFileViewEx(direct, true);
    }
    EXPECT_EQ(NCScbmOpenFileView(path.toUtf8().constData(), &direct), NCS_NOT_INITIALISED);

    MyLogCapture log;
    // A file that can't be opened gives null, and the log carries the library's error number with
    // its text.
    EXPECT_EQ(MyECWFileView::create(_dir.filePath("missing.tif")), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("-[MyECWFileView initWithPath:] failed with NCS error %1 (File not found)")
                                 .arg(int(NCS_FILE_NOT_FOUND))));
}

} // namespace

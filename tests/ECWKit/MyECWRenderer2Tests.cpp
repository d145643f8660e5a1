// The scale-based renderer over a GeoTIFF standing in for an ECW file: the fitting scale and sizes, points to the world
// and back through the file's cells, what it asks the file view to read, and its delegate.
#include "ECWKitLog.h"
#include "MyECWRenderer2.h"
#include "MyPrecondition.h"
#include "RasterFixtures.h"
#include "RenderSupport.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>

namespace {

// 2000 × 1500 cells of 50 m, the top-left corner at (600000, 2500000).
const fixture::Raster chart {2000, 1500, 3, 27572, {600000, 50, 0, 2500000, 0, -50}, "GTiff", {"TILED=YES"}};

class ECWRenderer2Test : public ::testing::Test, protected MyECWRenderer2Delegate {
protected:
    void SetUp() override
    {
        const QString path = _dir.filePath(QStringLiteral("chart.tif"));
        ASSERT_TRUE(fixture::make(path, chart));
        _renderer = MyECWRenderer2::create(path);
        ASSERT_NE(_renderer, nullptr);
        _renderer->setDelegate(this);
    }
    void ecwRendererNeedsRefresh(MyECWRenderer2& renderer) override
    {
        EXPECT_EQ(&renderer, _renderer.get());
        ++_refreshes;
    }

    QTemporaryDir _dir;
    std::unique_ptr<MyECWRenderer2> _renderer;
    std::atomic<int> _refreshes {0};
};

} // namespace

TEST_F(ECWRenderer2Test, CellsToTheWorldAndBack)
{
    // The file view: a file pixel (y up from the file's bottom) to the centre of its cell, a world point to its cell.
    const MyECWFileView& fileView = _renderer->fileView();
    struct Case {
        QPointF cell, world;
    } const cases[] = {
        {{0, 0}, {600025, 2425025}},        // the bottom-left cell
        {{1999, 1499}, {699975, 2499975}},  // the top-right cell
        {{20, 40}, {601025, 2427025}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileView.convertToWorldPoint(c.cell), c.world);
        EXPECT_EQ(fileView.convertFromWorldPoint(c.world), c.cell);
        // Anywhere in the cell gives the cell.
        EXPECT_EQ(fileView.convertFromWorldPoint(c.world + QPointF(24, -24)), c.cell);
    }
    // The renderer's points are cells times the scale.
    _renderer->setScale(QPointF(0.5, 0.25));
    EXPECT_EQ(_renderer->convertToWorldPoint(QPointF(10, 10)), QPointF(601025, 2427025));
    EXPECT_EQ(_renderer->convertFromWorldPoint(QPointF(601025, 2427025)), QPointF(10, 10));
}

TEST_F(ECWRenderer2Test, ScaleAndSizes)
{
    EXPECT_EQ(_renderer->scale(), QPointF(1, 1));
    EXPECT_EQ(_renderer->offscreenInset(), QPointF(500, 500));
    EXPECT_EQ(_renderer->bounds(), QRectF(0, 0, 2000, 1500));
    EXPECT_EQ(_renderer->scaleToFitSize(QSizeF(1001, 3001)), QPointF(0.5, 1)); // never above one
    EXPECT_EQ(_renderer->sizeToFitScale(QPointF(0.5, 0.5)), QSizeF(1000, 750));
    EXPECT_EQ(_renderer->sizeToFitScale(QPointF(0.3333, 0.1)), QSizeF(667, 150)); // rounded up
    EXPECT_EQ(_renderer->boundsWithScale(QPointF(0.7, 0.7)), QRectF(0, 0, 1400, 1050));
    _renderer->setScale(QPointF(0.5, 0.5));
    EXPECT_EQ(_renderer->bounds(), QRectF(0, 0, 1000, 750));
}

TEST_F(ECWRenderer2Test, ReadsTheVisibleAreaAndItsInsetAndTellsTheDelegate)
{
    MyLogCapture log;
    _renderer->setScale(QPointF(0.5, 0.5)); // nothing visible yet: nothing to read
    EXPECT_TRUE(log.contains(QStringLiteral("-[MyECWRenderer2 setupFileView] aborts because _visibleRect is empty")));

    _renderer->setVisibleRect(QRectF(800, 600, 400, 300)); // kept within the bounds (1000 × 750)
    EXPECT_EQ(_renderer->visibleRect(), QRectF(800, 600, 200, 150));
    MyECWFileView& fileView = _renderer->fileView();
    EXPECT_EQ(fileView.calledBounds(), QRectF(0, 0, 1000, 750));
    EXPECT_EQ(fileView.calledScope(), QRectF(300, 100, 700, 650)); // a full inset on each side, within the bounds
    ASSERT_TRUE(test::waitUntil([&] { return _refreshes == 1; }));

    // A scroll by less than half an inset asks for nothing new; the image read is drawn.
    _renderer->setVisibleRect(QRectF(600, 400, 200, 150));
    EXPECT_EQ(fileView.calledScope(), QRectF(300, 100, 700, 650));
    const QRectF area(600, 400, 200, 150);
    const QImage image = render(area, [&](QPainter& painter) { _renderer->drawRect(painter, area); });
    const QRgb pixel = pixelAt(image, area, 700, 500); // cell (1400, 1000), row 499 from the top
    EXPECT_NEAR(qRed(pixel), 1400 % 256, 1);
    EXPECT_NEAR(qGreen(pixel), 499 % 256, 1);

    // A scroll by more asks again.
    _renderer->setVisibleRect(QRectF(100, 100, 200, 150));
    EXPECT_EQ(fileView.calledScope(), QRectF(0, 0, 800, 750));
    ASSERT_TRUE(test::waitUntil([&] { return _refreshes == 2; }));
}

// The raster-plus layer: tiles erased and queued once on a first draw, shown once decoded with the y axis up, loaded
// inline and unloaded by the options, kept only while visible, and cancelled when scrolled away while decoding.
#include "MyBITFile.h"
#include "MyGeoRasterPlusLayer.h"
#include "MyLog.h"
#include "MyPrecondition.h"
#include "MyTIBFile.h"
#include "PoolGate.h"
#include "TestSupport.h"
#include "TileFixtures.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>

using namespace tiles;

namespace {

const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255), yellow = qRgb(255, 255, 0),
           cyan = qRgb(0, 255, 255), magenta = qRgb(255, 0, 255), white = qRgb(255, 255, 255),
           black = qRgb(0, 0, 0);

class RasterPlusTest : public ::testing::Test {
protected:
    // A 50 × 15 raster of 20 × 10 tiles stored from the top row: red, green, blue on top (10 high), yellow, cyan,
    // magenta below (5 high); the last column is 10 wide. Each tile's bottom-left pixel is black.
    void SetUp() override
    {
        const QRgb colours[2][3] = {{red, green, blue}, {yellow, cyan, magenta}};
        std::vector<QByteArray> tileBytes;
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column)
                tileBytes.push_back(pngTile(column < 2 ? 20 : 10, row == 0 ? 10 : 5, colours[row][column]));
        std::vector<uint64_t> offsets;
        const QString bitPath = _dir.filePath(QStringLiteral("chart.bit"));
        ASSERT_TRUE(writeFile(bitPath, bitData(tileBytes, offsets)));
        _tib = std::make_shared<MyTIBFile>(QSizeF(50, 15), QSizeF(20, 10));
        for (int32_t i = 0; i < int32_t(offsets.size()); ++i)
            _tib->setTileOffset(offsets[size_t(i)], i);
        _bitFile = MyBITFile::create(bitPath, _tib);
        ASSERT_NE(_bitFile, nullptr);
        _layer = MyGeoRasterPlusLayer::create(_bitFile);
        _observation = _layer->addObserver([this](const MyGeoLayerNotification& notification) {
            std::lock_guard lock(_mutex);
            _notifiedRects.push_back(notification.rectObj.rect());
            _notifiedOnMainThread = _notifiedOnMainThread || QThread::currentThread() == qApp->thread();
        });
    }
    void TearDown() override
    {
        _observation.reset();
        MyGeoLayer::operationQueue().waitForDone();
    }

    // The layer drawn into a y-up painter as the map view sets it up.
    QImage draw(uint32_t options = 0, QRectF from = QRectF(0, 0, 50, 15), QSize size = QSize(50, 15),
                QRectF visible = QRectF(0, 0, 50, 15))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(qRgb(1, 2, 3));
        QPainter painter(&image);
        painter.translate(0, size.height());
        painter.scale(1, -1);
        _layer->drawInRect(painter, QRectF(QPointF(0, 0), QSizeF(size)), from, visible, options);
        return image;
    }
    std::vector<QRectF> notifiedRects()
    {
        std::lock_guard lock(_mutex);
        return _notifiedRects;
    }

    QTemporaryDir _dir;
    std::shared_ptr<MyTIBFile> _tib;
    std::shared_ptr<MyBITFile> _bitFile;
    std::shared_ptr<MyGeoRasterPlusLayer> _layer;
    MyObservation _observation;
    std::mutex _mutex;
    std::vector<QRectF> _notifiedRects;
    bool _notifiedOnMainThread = false;
};

} // namespace

TEST_F(RasterPlusTest, BoundsReferenceAndProjection)
{
    EXPECT_EQ(_layer->bounds(), QRectF(0, 0, 50, 15));
    EXPECT_EQ(_layer->reference(), MyGeoReference::identityReference());
    EXPECT_EQ(_layer->projection(), MyGeoProjection::jeppesenEuropeProjection());
    // Whatever reference the .grf gives, the projection stays Jeppesen Europe.
    const auto placed = MyGeoRasterPlusLayer::create(_bitFile, MyGeoReference::create(QPointF(100, -100),
                                                                                      QPointF(5e5, 2e6), QPointF(0, 0)));
    EXPECT_EQ(placed->projection(), MyGeoProjection::jeppesenEuropeProjection());
    EXPECT_EQ(placed->convertToWorldPoint(QPointF(1, 1)), QPointF(5e5 + 100, 2e6 - 100));
    EXPECT_THROW(MyGeoRasterPlusLayer::create(nullptr), MyPreconditionError);
    EXPECT_THROW(MyGeoRasterPlusLayer::create(_bitFile, nullptr), MyPreconditionError);
}

TEST_F(RasterPlusTest, FirstDrawErasesAndQueuesEachTileOnce)
{
    {
        PoolGate gate(MyGeoLayer::operationQueue());
        const QImage first = draw();
        EXPECT_EQ(first.pixel(5, 5), white);
        EXPECT_EQ(first.pixel(45, 13), white);
        EXPECT_TRUE(_layer->isLoading());
        draw(); // the same area again before any tile is decoded: nothing queued twice
    }
    ASSERT_TRUE(test::waitUntil([&] { return notifiedRects().size() == 6 && !_layer->isLoading(); }));
    MyGeoLayer::operationQueue().waitForDone();
    std::vector<QRectF> rects = notifiedRects();
    EXPECT_EQ(rects.size(), 6u);
    EXPECT_FALSE(_notifiedOnMainThread);
    std::ranges::sort(rects, [](const QRectF& a, const QRectF& b) {
        return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x());
    });
    EXPECT_EQ(rects.front(), QRectF(0, 0, 20, 5));
    EXPECT_EQ(rects.back(), QRectF(40, 5, 10, 10));
    EXPECT_EQ(_layer->decodedTileCount(), 6);

    // The top row on top, each tile's black corner at its lower left.
    const QImage shown = draw();
    EXPECT_EQ(shown.pixel(5, 2), red);
    EXPECT_EQ(shown.pixel(25, 2), green);
    EXPECT_EQ(shown.pixel(45, 2), blue);
    EXPECT_EQ(shown.pixel(5, 12), yellow);
    EXPECT_EQ(shown.pixel(25, 12), cyan);
    EXPECT_EQ(shown.pixel(45, 12), magenta);
    EXPECT_EQ(shown.pixel(0, 14), black); // bottom-left tile's corner
    EXPECT_EQ(shown.pixel(0, 9), black);  // top-left tile's corner, 5 pixels up
    EXPECT_EQ(shown.pixel(40, 9), black);
}

TEST_F(RasterPlusTest, PartOfTheRasterScaledIntoTheDestination)
{
    draw(MyGeoLayerOptionLoadNow);
    // Layer pixels 15 to 35 across and 0 to 10 up, drawn twice as large.
    const QImage image = draw(0, QRectF(15, 0, 20, 10), QSize(40, 20), QRectF(15, 0, 20, 10));
    EXPECT_EQ(image.pixel(4, 2), red);     // x 17, y 9: top-left tile
    EXPECT_EQ(image.pixel(4, 18), yellow); // x 17, y 1: bottom-left tile
    EXPECT_EQ(image.pixel(30, 2), green);  // x 30, y 9
    EXPECT_EQ(image.pixel(30, 18), cyan);
    EXPECT_EQ(image.pixel(11, 19), black); // x 20.5, y 0.5: the black corner of the bottom middle tile
}

TEST_F(RasterPlusTest, LoadNowAndUnloadAfterDraw)
{
    MyLogCapture log;
    const QImage image = draw(MyGeoLayerOptionLoadNow);
    EXPECT_EQ(image.pixel(5, 2), red);
    EXPECT_EQ(image.pixel(45, 12), magenta);
    EXPECT_TRUE(log.contains(QStringLiteral("-[MyGeoRasterPlusLayer drawInRect:fromRect:visibleRect:options:] loading tiles immediately")));
    EXPECT_EQ(_layer->decodedTileCount(), 6);
    EXPECT_FALSE(_layer->isLoading());
    EXPECT_EQ(notifiedRects().size(), 6u);
    EXPECT_TRUE(_notifiedOnMainThread); // decoded inline, announced on this thread

    // Load now alone keeps the tiles, even outside the visible rectangle; with unload they all go.
    draw(MyGeoLayerOptionLoadNow, QRectF(0, 0, 50, 15), QSize(50, 15), QRectF(0, 0, 1, 1));
    EXPECT_EQ(_layer->decodedTileCount(), 6);
    const QImage once = draw(MyGeoLayerOptionLoadNow | MyGeoLayerOptionUnloadAfterDraw);
    EXPECT_EQ(once.pixel(25, 12), cyan);
    EXPECT_EQ(_layer->decodedTileCount(), 0);
    EXPECT_FALSE(_layer->isLoading());
}

TEST_F(RasterPlusTest, SourceOutsideTheBoundsDrawsNothingButStillOffloads)
{
    draw(MyGeoLayerOptionLoadNow);
    ASSERT_EQ(_layer->decodedTileCount(), 6);
    const QImage image = draw(0, QRectF(100, 100, 10, 10), QSize(10, 10), QRectF(0, 0, 15, 4));
    EXPECT_EQ(image.pixel(5, 5), qRgb(1, 2, 3)); // untouched
    EXPECT_FALSE(_layer->isLoading());
    EXPECT_EQ(_layer->decodedTileCount(), 1); // only the bottom-left tile meets the visible rectangle
}

TEST_F(RasterPlusTest, TileScrolledAwayWhileDecodingIsCancelled)
{
    MyLogCapture log;
    {
        PoolGate gate(MyGeoLayer::operationQueue());
        draw();
        EXPECT_TRUE(_layer->isLoading());
        _layer->offload(QRectF(2, 2, 3, 3)); // only the bottom-left tile stays
    }
    MyGeoLayer::operationQueue().waitForDone();
    EXPECT_FALSE(_layer->isLoading());
    ASSERT_EQ(notifiedRects().size(), 1u);
    EXPECT_EQ(notifiedRects().front(), QRectF(0, 0, 20, 5));
    EXPECT_EQ(_layer->decodedTileCount(), 1);
    EXPECT_EQ(log.count(QStringLiteral("-[MyGeoRasterPlusOperation main] aborts for imageIndex")), 5);
}

TEST_F(RasterPlusTest, TileThatFailsToDecodeIsErasedAndTriedAgain)
{
    MyLogCapture log;
    _tib->setTileOffset(_tib->getTileOffsetAtIndex(0) + 5, 0); // the top-left tile's bytes no longer decode
    const QImage image = draw(MyGeoLayerOptionLoadNow);
    EXPECT_EQ(image.pixel(5, 2), white);
    EXPECT_EQ(image.pixel(25, 2), green);
    EXPECT_EQ(_layer->decodedTileCount(), 5);
    draw(MyGeoLayerOptionLoadNow);
    EXPECT_EQ(log.count(QStringLiteral("failed to create bitmap 0")), 2);
}

TEST_F(RasterPlusTest, SliverPastATileEdgeIsDrawn)
{
    // Above 1:1, a drawn rectangle that ends (or starts) less than one layer pixel past a tile edge: the sliver
    // belongs to the next tile and must be painted from it, not left as it was.
    struct Case {
        QRectF from;
        QSize size; // four destination pixels per layer pixel
        QPoint probe;
        QRgb colour;
    } const cases[] = {
        // x 20.375, y 0.375, past the first column's right edge: the cyan tile's black corner pixel.
        {{0, 0, 20.5, 5.5}, {82, 22}, {81, 20}, black},
        {{0, 0, 21.5, 5.5}, {86, 22}, {85, 20}, cyan}, // x 21.375
        // x 20.375, y 5.375, also past the bottom row's top edge: the green tile's corner, then green.
        {{0, 0, 20.5, 5.5}, {82, 22}, {81, 1}, black},
        {{0, 0, 21.5, 5.5}, {86, 22}, {85, 1}, green},
        {{0, 0, 10, 5.5}, {40, 22}, {5, 1}, red},        // y 5.375
        {{0, 4.5, 10, 3}, {40, 12}, {5, 11}, yellow},    // y 4.625: starts in the bottom row
        {{39.5, 0, 3, 5}, {12, 20}, {1, 10}, cyan},      // x 39.625: starts in the middle column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.probe.x() << ", " << c.probe.y());
        const QImage image = draw(MyGeoLayerOptionLoadNow, c.from, c.size, c.from);
        EXPECT_EQ(image.pixel(c.probe), c.colour);
    }
    // A rectangle that only touches a tile along its edge draws nothing of it and queues nothing for it.
    draw(MyGeoLayerOptionLoadNow | MyGeoLayerOptionUnloadAfterDraw);
    {
        PoolGate gate(MyGeoLayer::operationQueue());
        draw(0, QRectF(0, 0, 20, 5), QSize(20, 5), QRectF(0, 0, 20, 5));
        EXPECT_EQ(_layer->isLoading(), true);
    }
    MyGeoLayer::operationQueue().waitForDone();
    EXPECT_EQ(_layer->decodedTileCount(), 1);
}

TEST_F(RasterPlusTest, DiagnosticDrawing)
{
    MyLogCapture log;
    draw(MyGeoLayerOptionLoadNow, QRectF(0, 0, 20, 5), QSize(20, 5), QRectF(0, 0, 20, 5)); // the bottom-left tile
    log.clear();
    // In layer pixels, without transform: the part of the raster drawn where it lies.
    QImage image(50, 15, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    {
        QPainter painter(&image);
        painter.translate(0, 15);
        painter.scale(1, -1);
        _layer->drawRect2(painter, QRectF(0, 0, 30, 5), QRectF(0, 0, 30, 5), MyGeoLayerOptionLoadNow);
    }
    EXPECT_EQ(image.pixel(5, 12), yellow);
    EXPECT_EQ(image.pixel(25, 12), cyan);
    EXPECT_EQ(image.pixel(35, 12), qRgb(1, 2, 3));
    EXPECT_EQ(log.count(QStringLiteral("-[MyGeoRasterPlusLayer drawRect2:visibleRect:options:] image = <QImage 20x5>")), 2);

    // Decoded tiles green, the others erased, each framed in blue.
    _layer->unloadImageAtIndex(4);
    image.fill(qRgb(1, 2, 3));
    {
        QPainter painter(&image);
        painter.translate(0, 15);
        painter.scale(1, -1);
        _layer->drawDebugRect(painter, QRectF(0, 0, 30, 5));
    }
    EXPECT_EQ(image.pixel(15, 12), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(30, 12), white);
    EXPECT_EQ(image.pixel(0, 12), blue);
    EXPECT_EQ(image.pixel(45, 12), qRgb(1, 2, 3));
}

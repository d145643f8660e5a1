// The ECW layer over a GeoTIFF standing in for an ECW file: reference and projection from the header, drawing at
// several zooms, what a draw requests, overtaken reads giving up, and the layer going away during a read.
#include "ECWKitLog.h"
#include "GatedFileSystem.h"
#include "MyECWLayer.h"
#include "MyGeoScaleLayer.h"
#include "RasterFixtures.h"
#include "RenderSupport.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <thread>

namespace {

constexpr double degrees = std::numbers::pi / 180;

// 2000 × 1500 cells of 50 m in Lambert II étendu.
const fixture::Raster chart {2000, 1500, 3, 27572, {600000, 50, 0, 2500000, 0, -50}, "GTiff", {"TILED=YES"}};

class ECWLayerTest : public ::testing::Test {
protected:
    void TearDown() override { gate::open(); }

    QString file(const QString& name, const fixture::Raster& raster = chart)
    {
        const QString path = _dir.filePath(name);
        EXPECT_TRUE(fixture::make(path, raster));
        return path;
    }
    // The layer, with its notifications and its file view's finished reads counted.
    std::shared_ptr<MyECWLayer> observed(const QString& path)
    {
        auto layer = MyECWLayer::create(path);
        EXPECT_NE(layer, nullptr);
        if (!layer)
            return layer;
        _layerObservation = layer->addObserver([this](const MyGeoLayerNotification&) { ++_notifications; });
        _viewObservation = layer->fileView().addObserver([this](const MyECWFileViewNotification& notification) {
            if (notification.name == MyECWFileViewDidStartReadingNotification)
                ++_starts;
            else
                ++_stops;
        });
        return layer;
    }
    bool waitUntilIdle() { return test::waitUntil([this] { return _starts == _stops; }); }

    QTemporaryDir _dir;
    MyObservation _layerObservation;
    MyObservation _viewObservation;
    std::atomic<int> _notifications {0};
    std::atomic<int> _starts {0};
    std::atomic<int> _stops {0};
};

QImage draw(MyGeoLayer& layer, const QRectF& area, const QRectF& visible)
{
    return render(area, [&](QPainter& painter) { layer.drawInRect(painter, area, area, visible, 0); });
}

// The largest difference between the drawn unit squares and the mean of the cells each shows at the scale (cells
// per unit = 1 / scale), over the three bands of the chart.
double worstDifference(const QImage& image, const QRectF& area, double scale)
{
    const int cells = int(std::lround(1 / scale));
    double worst = 0;
    for (int y = int(area.y()) + 1; y < int(area.y() + area.height()) - 1; y += 5)
        for (int x = int(area.x()) + 1; x < int(area.x() + area.width()) - 1; x += 5) {
            const QRgb pixel = pixelAt(image, area, x, y);
            const int column = x * cells;
            const int rowFromTop = chart.height - (y + 1) * cells;
            const int channels[] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
            for (int band = 0; band < 3; ++band)
                worst = std::max(worst, std::abs(channels[band]
                                                 - fixture::blockMean(3, band, column, rowFromTop, cells, cells)));
        }
    return worst;
}

TEST_F(ECWLayerTest, ReferenceAndProjectionComeFromTheHeader)
{
    // Cell size (2, −2), origin (1000, 5000), 100 cells high: layer pixel (0, 0) is world (1000, 4800).
    const auto layer = MyECWLayer::create(file("small.tif", {300, 100, 3, 27572, {1000, 2, 0, 5000, 0, -2}}));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->bounds(), QRectF(0, 0, 300, 100));
    EXPECT_EQ(layer->convertToWorldPoint(QPointF(0, 0)), QPointF(1000, 4800));
    EXPECT_EQ(layer->convertToWorldPoint(QPointF(300, 100)), QPointF(1600, 5000));
    EXPECT_EQ(layer->projection(), MyGeoProjection::lambert2eProjection());
    EXPECT_EQ(layer->path(), _dir.filePath("small.tif"));

    MyLogCapture log;
    const auto mercator = MyECWLayer::create(file("mercator.tif", {30, 20, 3, 3857, {0, 10, 0, 0, 0, -10}}));
    ASSERT_NE(mercator, nullptr);
    EXPECT_EQ(mercator->projection(), nullptr); // "RAW" "RAW": no projection, no diagnostic
    EXPECT_TRUE(log.messages().isEmpty());
    mercator->setProjection(MyGeoProjection::lambert2Projection());
    EXPECT_EQ(mercator->projection(), MyGeoProjection::lambert2Projection());

    EXPECT_EQ(MyECWLayer::create(_dir.filePath("missing.ecw")), nullptr);
}

TEST_F(ECWLayerTest, HeaderNamesMapToProjections)
{
    const auto lambert2e = MyGeoProjection::lambert2eProjection();
    const auto lambert2 = MyGeoProjection::lambert2Projection();
    const struct {
        const char* datum;
        const char* projection;
        std::shared_ptr<const MyGeoProjection> expected;
        const char* diagnostic;
    } cases[] = {
        {"NTF", "LM2FRANC", lambert2e, nullptr},
        {"NTFPARIS", "LM2FRANC", lambert2e, nullptr},
        {"NTF", "LM1FRA2D", lambert2, nullptr},
        {"NTFPARIS", "LM1FRA2D", lambert2, nullptr},
        {"NTF", "UTM31", nullptr, "-[MyECWLayer computeProjection] unexpected projection UTM31"},
        {"RGF93", "LM2FRANC", nullptr, "-[MyECWLayer computeProjection] unexpected projection LM2FRANC"},
        {"RAW", "RAW", nullptr, nullptr},
        {"RAW", "LM2FRANC", nullptr, "-[MyECWLayer computeProjection] unexpected projection LM2FRANC"},
        {"ntf", "LM2FRANC", nullptr, "-[MyECWLayer computeProjection] unexpected datum ntf"},
        {"WGS84", "GEODETIC", nullptr, "-[MyECWLayer computeProjection] unexpected datum WGS84"},
    };
    for (const auto& c : cases) {
        MyLogCapture log;
        EXPECT_EQ(MyECWLayer::projectionForHeader(c.datum, c.projection), c.expected) << c.datum << " " << c.projection;
        if (c.diagnostic) {
            EXPECT_EQ(log.messages(), QStringList {QString::fromUtf8(c.diagnostic)});
        } else {
            EXPECT_TRUE(log.messages().isEmpty());
        }
    }
}

TEST_F(ECWLayerTest, RGF93ChartsAreInLambert93)
{
    // Lambert-93's origin, and two points computed with PROJ's cs2cs from EPSG:4171 to EPSG:2154.
    const auto projection = MyECWLayer::projectionForHeader("RGF93", "LMFRANC93");
    ASSERT_NE(projection, nullptr);
    const struct {
        double latitude, longitude, x, y;
    } points[] = {{46.5, 3, 700000, 6600000}, {48.8566, 2.3522, 652469.023, 6862035.259},
                  {43.6, 1.44, 574008.364, 6279127.408}};
    for (const auto& p : points) {
        QPointF world;
        ASSERT_TRUE(projection->convertLatitudeLongitudeToPoint(p.latitude * degrees, p.longitude * degrees, world));
        EXPECT_NEAR(world.x(), p.x, 0.002);
        EXPECT_NEAR(world.y(), p.y, 0.002);
    }
    const auto layer = MyECWLayer::create(file("l93.tif", {30, 20, 3, 2154, {700000, 25, 0, 6600000, 0, -25}}));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->projection(), projection);
}

TEST_F(ECWLayerTest, DrawsAtSeveralZooms)
{
    const auto layer = observed(file("chart.tif"));
    ASSERT_NE(layer, nullptr);
    const auto root = MyGeoScaleLayer::create(layer);
    const QRectF area(100, 80, 300, 200);
    int reads = 0;
    for (const double scale : {1.0, 0.5, 0.25}) {
        SCOPED_TRACE(scale);
        root->setScale(QPointF(scale, scale));
        // The first draw shows what the last read gave at the wrong zoom or nothing; the read it asks for
        // announces itself through the tree.
        draw(*root, area, area);
        ++reads;
        ASSERT_TRUE(test::waitUntil([&] { return _notifications == reads; }));
        ASSERT_TRUE(waitUntilIdle());
        EXPECT_LE(worstDifference(draw(*root, area, area), area, scale), 1.0);
    }
    EXPECT_EQ(_notifications, 3);
}

TEST_F(ECWLayerTest, RedrawsAndSmallScrollsRequestNothingNew)
{
    const auto layer = observed(file("chart.tif"));
    ASSERT_NE(layer, nullptr);
    const auto root = MyGeoScaleLayer::create(layer);
    root->setScale(QPointF(0.7, 0.7)); // inexact numbers, as a zoom gives
    const QRectF visible(200, 150, 250, 150);
    draw(*root, visible, visible);
    ASSERT_TRUE(waitUntilIdle());
    const QRectF scope = layer->fileView().calledScope();
    // The visible area plus a full inset (500) on each side, within the file's 1400 × 1050.
    EXPECT_NEAR(scope.x(), 0, 1e-9);
    EXPECT_NEAR(scope.y(), 0, 1e-9);
    EXPECT_NEAR(scope.width(), 950, 1e-9);
    EXPECT_NEAR(scope.height(), 800, 1e-9);

    // Repaints of parts of the view, at the same zoom: nothing new.
    // (Their rectangles carry the file's bounds into the destination with differences in the last bits.)
    for (int i = 0; i < 20; ++i)
        draw(*root, QRectF(200 + 9.37 * i, 150 + 5.11 * i, 13.3 + 3.7 * i, 21.7 + 1.3 * i), visible);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(_starts, 1);
    EXPECT_EQ(_notifications, 1);

    // On a larger file at full scale, scrolling by 200 stays within the read-ahead, by 300 it does not.
    const auto big = MyECWLayer::create(file("big.tif", {3000, 1500, 3, 0, {}, "GTiff", {"TILED=YES"}}));
    ASSERT_NE(big, nullptr);
    const QRectF first(1200, 600, 300, 200);
    draw(*big, first, first);
    const QRectF called = big->fileView().calledScope();
    EXPECT_EQ(called, QRectF(700, 100, 1300, 1200));
    draw(*big, first.translated(200, 0), first.translated(200, 0));
    EXPECT_EQ(big->fileView().calledScope(), called);
    draw(*big, first.translated(300, 0), first.translated(300, 0));
    EXPECT_EQ(big->fileView().calledScope(), QRectF(1000, 100, 1300, 1200));
}

TEST_F(ECWLayerTest, ASmallerOffscreenInsetReadsLessAhead)
{
    const auto layer = MyECWLayer::create(file("big.tif", {3000, 1500, 3, 0, {}, "GTiff", {"TILED=YES"}}));
    ASSERT_NE(layer, nullptr);
    layer->setOffscreenInset(QPointF(100, 100));
    EXPECT_EQ(layer->offscreenInset(), QPointF(100, 100));
    const QRectF first(1200, 600, 300, 200);
    draw(*layer, first, first);
    EXPECT_EQ(layer->fileView().calledScope(), QRectF(1100, 500, 500, 400));
    draw(*layer, first.translated(40, 0), first.translated(40, 0)); // within half an inset: nothing new
    EXPECT_EQ(layer->fileView().calledScope(), QRectF(1100, 500, 500, 400));
    draw(*layer, first.translated(60, 0), first.translated(60, 0));
    EXPECT_EQ(layer->fileView().calledScope(), QRectF(1160, 500, 500, 400));
}

TEST_F(ECWLayerTest, AnEmptyVisibleRectangleRequestsNothing)
{
    const auto layer = observed(file("chart.tif"));
    ASSERT_NE(layer, nullptr);
    MyLogCapture log;
    const QRectF area(0, 0, 100, 100);
    EXPECT_EQ(pixelAt(draw(*layer, area, QRectF(10, 10, 0, 50)), area, 50, 50), qRgb(255, 255, 255));
    EXPECT_TRUE(log.contains(
        QStringLiteral("-[MyECWLayer setupFileViewInRect:fromRect:visibleRect:] aborts because _visibleRect is empty")));
    EXPECT_EQ(_starts, 0);

    draw(*layer, area, area);
    ASSERT_TRUE(test::waitUntil([&] { return _notifications == 1; }));
    // The last image read is still drawn.
    const QRgb pixel = pixelAt(draw(*layer, area, QRectF()), area, 50, 50);
    EXPECT_EQ(qRed(pixel), 50);
    EXPECT_EQ(qGreen(pixel), (1500 - 51) & 0xFF);
}

TEST_F(ECWLayerTest, OutOfSightTheImageIsReleased)
{
    const auto layer = observed(file("chart.tif"));
    ASSERT_NE(layer, nullptr);
    const QRectF area(0, 0, 200, 200);
    draw(*layer, area, area);
    ASSERT_TRUE(test::waitUntil([&] { return _notifications == 1; }));
    ASSERT_TRUE(waitUntilIdle());
    layer->offload(QRectF(1000, 0, 100, 100)); // still on screen
    // Drawn where it was read, so that no new read can replace the kept image before it is drawn.
    EXPECT_NE(pixelAt(draw(*layer, area, area), area, 10, 10), qRgb(255, 255, 255));
    ASSERT_TRUE(waitUntilIdle());
    layer->offload(QRectF(2000, 0, 100, 100)); // touches the right edge only
    EXPECT_EQ(layer->fileView().calledScope(), QRectF(0, 0, 0, 0));
    EXPECT_EQ(pixelAt(draw(*layer, area, QRectF()), area, 10, 10), qRgb(255, 255, 255));
    draw(*layer, area, area); // back in sight: read again
    ASSERT_TRUE(test::waitUntil([&] { return _notifications == 2; }));
}

TEST_F(ECWLayerTest, AReadInProgressWhenTheImageIsReleasedDeliversNothing)
{
    const auto layer = observed(gate::path(file("gated.tif")));
    ASSERT_NE(layer, nullptr);
    gate::close();
    const QRectF area(0, 0, 300, 200);
    draw(*layer, area, area);
    ASSERT_TRUE(gate::waitUntilHeld()); // the read is under way
    layer->offload(QRectF(2100, 0, 100, 100)); // out of sight: released
    // Back in sight before that read ends: the same region is asked for again, so the read given up on would find
    // itself wanted again if the release had not dropped it.
    draw(*layer, area, area);
    gate::open();
    ASSERT_TRUE(waitUntilIdle());
    layer->fileView().operationQueue().waitForDone();
    EXPECT_EQ(_starts, 1);
    EXPECT_EQ(_notifications, 1); // only the read asked for after the release brought an image
    EXPECT_LE(worstDifference(draw(*layer, area, area), area, 1.0), 0.0);
}

TEST_F(ECWLayerTest, OvertakenReadsGiveUp)
{
    const auto layer = observed(gate::path(file("gated.tif")));
    ASSERT_NE(layer, nullptr);
    gate::close();
    const QRectF first(0, 0, 300, 200);
    draw(*layer, first, first);
    ASSERT_TRUE(gate::waitUntilHeld()); // the first read is under way
    const QRectF far(1600, 1200, 300, 200);
    draw(*layer, far, far);
    gate::open();
    ASSERT_TRUE(test::waitUntil([&] { return _notifications >= 1 && _starts == _stops; }));
    layer->fileView().operationQueue().waitForDone();
    EXPECT_EQ(_notifications, 1); // the first read ended without an image
    const QImage image = draw(*layer, far, far);
    EXPECT_LE(worstDifference(image, far, 1.0), 0.0);
}

TEST_F(ECWLayerTest, TheLayerMayGoAwayWhileAReadIsRunning)
{
    auto layer = observed(gate::path(file("gated.tif")));
    ASSERT_NE(layer, nullptr);
    gate::close();
    const QRectF area(0, 0, 300, 200);
    draw(*layer, area, area);
    ASSERT_TRUE(gate::waitUntilHeld());
    // The read goes on only once the layer, going away, has stopped its file view; the file view then waits for it.
    MyECWFileView* view = &layer->fileView();
    std::thread releaser([view] {
        while (view->delegate() != nullptr)
            std::this_thread::yield();
        gate::open();
    });
    layer.reset();
    releaser.join();
    EXPECT_EQ(_notifications, 0);
    EXPECT_EQ(_starts, 1);
}

TEST_F(ECWLayerTest, TwoLayersReadInParallel)
{
    const auto first = observed(file("first.tif"));
    const auto second = MyECWLayer::create(file("second.tif"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    std::atomic<int> secondNotifications {0};
    const MyObservation observation =
        second->addObserver([&](const MyGeoLayerNotification&) { ++secondNotifications; });
    const QRectF a(0, 0, 400, 300), b(1000, 700, 400, 300);
    draw(*first, a, a);
    draw(*second, b, b);
    ASSERT_TRUE(test::waitUntil([&] { return _notifications == 1 && secondNotifications == 1; }));
    EXPECT_LE(worstDifference(draw(*first, a, a), a, 1.0), 0.0);
    EXPECT_LE(worstDifference(draw(*second, b, b), b, 1.0), 0.0);
}

} // namespace

// The image layer: background decoding on the kit's shared pool, the notification, unloading, the race between an
// unload and a pending decode, a failed decode remembered, and the reference found beside the image.
#include "MyGeoImageLayer.h"
#include "MyGeoImageOperation.h"
#include "MyLog.h"
#include "PoolGate.h"
#include "TestSupport.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

namespace {

const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255);

// 40 × 30 pixels: the top half red, the bottom half green, the bottom-left pixel blue.
QImage chartImage()
{
    QImage image(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, y < 15 ? red : green);
    image.setPixel(0, 29, blue);
    return image;
}

// The layer drawn whole into a y-up painter, as the map view sets it up.
QImage drawn(MyGeoLayer& layer, uint32_t options = 0)
{
    const QRectF bounds = layer.bounds();
    QImage target(int(bounds.width()), int(bounds.height()), QImage::Format_RGB32);
    target.fill(qRgb(1, 2, 3));
    QPainter painter(&target);
    painter.translate(0, target.height());
    painter.scale(1, -1);
    layer.drawInRect(painter, bounds, bounds, bounds, options);
    return target;
}

class ImageLayerTest : public ::testing::Test {
protected:
    void TearDown() override { MyGeoLayer::operationQueue().waitForDone(); }

    QString writeImage(const QString& name, const char* format = "TIFF")
    {
        const QString path = _dir.filePath(name);
        EXPECT_TRUE(chartImage().save(path, format));
        return path;
    }
    QString writeText(const QString& name, const QByteArray& text)
    {
        const QString path = _dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    // A layer whose notifications are counted, with the thread of the last one.
    std::shared_ptr<MyGeoImageLayer> observedLayer(const QString& path)
    {
        auto layer = MyGeoImageLayer::create(path);
        EXPECT_NE(layer, nullptr);
        if (layer)
            _observation = layer->addObserver([this](const MyGeoLayerNotification& notification) {
                _notifiedRect = notification.rectObj.rect();
                _notifiedThread = QThread::currentThread();
                ++_notifications;
            });
        return layer;
    }

    QTemporaryDir _dir;
    MyObservation _observation;
    std::atomic<int> _notifications {0};
    QRectF _notifiedRect;
    std::atomic<QThread*> _notifiedThread {nullptr};
};

TEST_F(ImageLayerTest, FirstDrawErasesAndDecodesOnceInTheBackground)
{
    MyLogCapture log;
    const auto layer = observedLayer(writeImage("chart.tif"));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->bounds(), QRectF(0, 0, 40, 30));
    {
        PoolGate gate(MyGeoLayer::operationQueue());
        const QImage first = drawn(*layer);
        EXPECT_EQ(first.pixel(5, 5), white);
        EXPECT_EQ(first.pixel(39, 29), white);
        EXPECT_TRUE(layer->isLoading());
        drawn(*layer); // a second draw before the load ends starts none
        EXPECT_EQ(_notifications, 0);
    }
    ASSERT_TRUE(test::waitUntil([&] { return _notifications == 1 && !layer->isLoading(); }));
    MyGeoLayer::operationQueue().waitForDone();
    EXPECT_EQ(_notifications, 1);
    EXPECT_EQ(_notifiedRect, QRectF(0, 0, 40, 30));
    EXPECT_NE(_notifiedThread.load(), QThread::currentThread());
    EXPECT_FALSE(log.contains(QStringLiteral("ignored")));

    // The image's top row stays on top in the y-up destination.
    const QImage image = drawn(*layer);
    EXPECT_EQ(image.pixel(5, 5), red);
    EXPECT_EQ(image.pixel(5, 25), green);
    EXPECT_EQ(image.pixel(0, 29), blue);
}

TEST_F(ImageLayerTest, LoadNowAndUnloadDecodesInlineAndReleases)
{
    MyLogCapture log;
    const auto layer = observedLayer(writeImage("chart.png", "PNG"));
    ASSERT_NE(layer, nullptr);
    const QImage image = drawn(*layer, MyGeoLayerOptionLoadNow | MyGeoLayerOptionUnloadAfterDraw);
    EXPECT_EQ(image.pixel(5, 5), red);
    EXPECT_EQ(image.pixel(0, 29), blue);
    EXPECT_FALSE(layer->isLoading());
    EXPECT_TRUE(layer->description().endsWith(QStringLiteral("_image=(null)>")));
    EXPECT_EQ(_notifications, 1);
    EXPECT_EQ(_notifiedThread.load(), QThread::currentThread());
    EXPECT_TRUE(log.contains(
        QStringLiteral("-[MyGeoImageLayer drawInRect:fromRect:visibleRect:options:] running loading operation immediatly")));
}

TEST_F(ImageLayerTest, OffloadUnloadsOnlyWhenTheVisibleRectangleMissesTheBounds)
{
    const auto layer = observedLayer(writeImage("chart.tif"));
    ASSERT_NE(layer, nullptr);
    drawn(*layer, MyGeoLayerOptionLoadNow);
    ASSERT_TRUE(layer->description().contains(QStringLiteral("<QImage 40x30>")));
    layer->offload(QRectF(39, 29, 10, 10)); // overlaps one pixel
    EXPECT_TRUE(layer->description().contains(QStringLiteral("<QImage 40x30>")));
    layer->offload(QRectF(40, 0, 10, 10)); // touches the right edge only
    EXPECT_TRUE(layer->description().endsWith(QStringLiteral("_image=(null)>")));
}

TEST_F(ImageLayerTest, UnloadThenDrawWhileTheFirstDecodeIsPendingEndsWithTheImageAndOneNotification)
{
    MyLogCapture log;
    const auto layer = observedLayer(writeImage("chart.tif"));
    ASSERT_NE(layer, nullptr);
    {
        PoolGate gate(MyGeoLayer::operationQueue());
        drawn(*layer);        // first decode queued
        layer->unloadImage(); // cancelled
        EXPECT_FALSE(layer->isLoading());
        drawn(*layer); // second decode queued behind the first
        EXPECT_TRUE(layer->isLoading());
    }
    ASSERT_TRUE(test::waitUntil([&] { return !layer->isLoading(); }));
    MyGeoLayer::operationQueue().waitForDone();
    EXPECT_EQ(_notifications, 1);
    EXPECT_TRUE(log.contains(QStringLiteral("-[MyGeoImageOperation main] aborting decode of")));
    EXPECT_EQ(drawn(*layer).pixel(5, 5), red);
}

TEST_F(ImageLayerTest, ADecodeThatIsNotThePendingOneNeverTakesItsPlace)
{
    MyLogCapture log;
    const auto layer = observedLayer(writeImage("chart.tif"));
    ASSERT_NE(layer, nullptr);
    {
        PoolGate gate(MyGeoLayer::operationQueue());
        drawn(*layer); // the pending decode waits behind the gate
        // A decode cancelled and replaced earlier, finishing now.
        MyGeoImageOperation stale(layer);
        stale.main();
        EXPECT_TRUE(log.contains(QStringLiteral("-[MyGeoImageLayer operationDidLoadImage] ignored")));
        EXPECT_TRUE(layer->isLoading());
        EXPECT_EQ(_notifications, 0);
        EXPECT_EQ(drawn(*layer).pixel(5, 5), white);
    }
    ASSERT_TRUE(test::waitUntil([&] { return _notifications == 1 && !layer->isLoading(); }));
    EXPECT_EQ(drawn(*layer).pixel(5, 5), red);
}

TEST_F(ImageLayerTest, AFailedDecodeIsRememberedUntilUnload)
{
    MyLogCapture log;
    const QString path = writeText("broken.tif", "this is no image");
    const auto layer = MyGeoImageLayer::create(path, MyGeoReference::identityReference(), QSizeF(40, 30));
    const QString failure = QStringLiteral("-[MyGeoImageOperation main] failed to decode image from");
    drawn(*layer);
    ASSERT_TRUE(test::waitUntil([&] { return !layer->isLoading(); }));
    EXPECT_EQ(log.count(failure), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(drawn(*layer).pixel(5, 5), white);
    EXPECT_FALSE(layer->isLoading());
    MyGeoLayer::operationQueue().waitForDone();
    EXPECT_EQ(log.count(failure), 1);

    layer->unloadImage();
    drawn(*layer);
    ASSERT_TRUE(test::waitUntil([&] { return !layer->isLoading(); }));
    EXPECT_EQ(log.count(failure), 2);

    const auto unreadable = MyGeoImageLayer::create(_dir.filePath("missing.tif"), MyGeoReference::identityReference(),
                                                    QSizeF(40, 30));
    drawn(*unreadable, MyGeoLayerOptionLoadNow);
    EXPECT_TRUE(log.contains(QStringLiteral("-[MyGeoImageOperation main] failed to load data from")));
    EXPECT_FALSE(unreadable->isLoading());
}

TEST_F(ImageLayerTest, ReferenceFromTheWorldFileThenTheGrfThenNeither)
{
    // A world file beside an image 30 pixels high: layer pixel (0, 0) is the lower-left corner, world y = F + 30·E.
    // The world file's name differs in case from the image's.
    const QString image = writeImage("Chart.tif");
    writeText("chart.tfw", "0.5\n0\n0\n-0.5\n1000\n2000\n");
    const auto withWorldFile = MyGeoImageLayer::create(image);
    ASSERT_NE(withWorldFile, nullptr);
    EXPECT_EQ(withWorldFile->convertToWorldPoint(QPointF(0, 0)), QPointF(1000, 1985));
    EXPECT_EQ(withWorldFile->convertToWorldPoint(QPointF(2, 30)), QPointF(1001, 2000));

    // No world file, a .grf (equirectangular on a sphere of 1 000 000 m: 10 m per pixel from (30000, 800000)).
    const QString tiePoint = QStringLiteral("<dict><key>tiePointLocation</key><string>%1</string>"
                                            "<key>referenceSpotLatitude</key><real>%2</real>"
                                            "<key>referenceSpotLongitude</key><real>%3</real></dict>");
    const QString grfImage = writeImage("other.tif");
    writeText("OTHER.GRF", QStringLiteral("<plist><dict><key>projectionParams</key><array><string>proj=eqc</string>"
                                          "<string>R=1000000</string></array><key>tiePointArray</key><array>%1%2"
                                          "</array></dict></plist>")
                               .arg(tiePoint.arg("{0, 0}", "0.8", "0.03"), tiePoint.arg("{10, 0}", "0.8", "0.0301"))
                               .toUtf8());
    const auto withGrf = MyGeoImageLayer::create(grfImage);
    ASSERT_NE(withGrf, nullptr);
    const QPointF world = withGrf->convertToWorldPoint(QPointF(20, 10));
    EXPECT_NEAR(world.x(), 30200, 0.01);
    EXPECT_NEAR(world.y(), 800100, 0.01);

    // Neither: pixels are world units.
    MyLogCapture log;
    const QString bare = writeImage("bare.tif");
    const auto withNeither = MyGeoImageLayer::create(bare);
    ASSERT_NE(withNeither, nullptr);
    EXPECT_EQ(withNeither->convertToWorldPoint(QPointF(7, 8)), QPointF(7, 8));
    EXPECT_TRUE(log.contains(QStringLiteral("+[MyGeoImageLayer findImageReference:imageSize:] no .tfw or .grf file for ")
                             + bare));

    // A damaged companion makes no layer.
    const QString damaged = writeImage("damaged.tif");
    writeText("damaged.TFW", "0.5 0 0 -0.5 1000");
    EXPECT_EQ(MyGeoImageLayer::create(damaged), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("+[MyGeoImageLayer findImageReference:imageSize:] failed to parse ")));
    const QString badGrf = writeImage("badgrf.tif");
    writeText("badgrf.grf", "garbage");
    EXPECT_EQ(MyGeoImageLayer::create(badGrf), nullptr);

    // A file that is no image has no size and makes no layer.
    EXPECT_EQ(MyGeoImageLayer::create(writeText("text.tif", "not an image")), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("+[MyGeoImageLayer findImageSize:] did not find any properties in ")));
}

TEST_F(ImageLayerTest, RotatedWorldFilePlacesTheRowsFromTheBottom)
{
    // "0.5 0.25 0.5 -0.5 1000 2000" (A, D, B, E, C, F) beside an image 30 pixels high: layer pixel (x, y) is column x,
    // row 30 - y of the file (gdaltransform gives the same for the file's pixel corners).
    const QString path = writeImage(QStringLiteral("rotated.tif"));
    writeText(QStringLiteral("rotated.TFW"), "0.5\n0.25\n0.5\n-0.5\n1000\n2000\n");
    const auto layer = MyGeoImageLayer::create(path);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->convertToWorldPoint(QPointF(0, 30)), QPointF(1000, 2000)); // the file's top-left corner
    EXPECT_EQ(layer->convertToWorldPoint(QPointF(0, 0)), QPointF(1015, 1985));
    EXPECT_EQ(layer->convertToWorldPoint(QPointF(40, 0)), QPointF(1035, 1995));
}

TEST_F(ImageLayerTest, DebugDrawingShowsWhetherTheImageIsDecoded)
{
    const auto layer = MyGeoImageLayer::create(writeImage(QStringLiteral("chart.tif")));
    ASSERT_NE(layer, nullptr);
    const auto debugDrawn = [&] {
        QImage target(40, 30, QImage::Format_RGB32);
        target.fill(qRgb(1, 2, 3));
        QPainter painter(&target);
        painter.translate(0, 30);
        painter.scale(1, -1);
        layer->drawDebugRect(painter, QRectF(0, 0, 6, 30)); // left of the description, which starts at x 8
        return target;
    };
    EXPECT_EQ(debugDrawn().pixel(4, 15), white);
    EXPECT_EQ(debugDrawn().pixel(1, 15), blue); // the bounds' frame
    drawn(*layer, MyGeoLayerOptionLoadNow);
    EXPECT_EQ(debugDrawn().pixel(4, 15), qRgb(0, 255, 0));
}

} // namespace

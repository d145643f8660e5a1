// What the layers offer for looking at them outside the map: TIFF data of a part, debug outlines, the scale that fits
// a size, and the same rectangle as destination and source.
#include "TestGeoLayer.h"

#include "MyGeoScaleLayer.h"
#include "MyLog.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <limits>

namespace {

const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);

// A 40 × 30 layer whose image is red in its top half (layer y from 15 up) and blue below.
std::shared_ptr<TestGeoLayer> twoColourLayer()
{
    auto layer = TestGeoLayer::create(QRectF(0, 0, 40, 30));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(blue);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 40; ++x)
            image.setPixel(x, y, red);
    layer->image = image;
    return layer;
}

} // namespace

TEST(MyGeoLayerDiagnostics, TiffDataOfAPartDecodedNow)
{
    const auto layer = twoColourLayer();
    struct Case {
        QRectF rect;
        QRectF from; // what the layer was asked to draw
        QSize size;
        QRgb top, bottom;
    } const cases[] = {
        {{0, 0, 0, 0}, {0, 0, 40, 30}, {40, 30}, red, blue},     // the zero rectangle: the whole layer
        {{10, 20, 10, 5}, {10, 20, 10, 5}, {10, 5}, red, red},   // inside the top half
        {{30, -10, 20, 20}, {30, 0, 10, 10}, {10, 10}, blue, blue}, // clipped to the bounds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.x() << ", " << c.rect.y());
        const QByteArray tiff = layer->tiffDataWithRect(c.rect);
        const QImage image = QImage::fromData(tiff, "tiff");
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), c.size);
        EXPECT_EQ(image.pixel(0, 0), c.top);
        EXPECT_EQ(image.pixel(0, image.height() - 1), c.bottom);
        EXPECT_EQ(layer->lastFrom, c.from);
        EXPECT_EQ(layer->lastVisible, c.from);
        EXPECT_EQ(layer->lastIn, QRectF(QPointF(0, 0), c.from.size()));
        EXPECT_EQ(layer->lastOptions, MyGeoLayerOptionLoadNow | MyGeoLayerOptionUnloadAfterDraw);
    }
    MyLogCapture log;
    EXPECT_TRUE(layer->tiffDataWithRect(QRectF(100, 100, 5, 5)).isEmpty());
    EXPECT_EQ(log.messages(), QStringList {QStringLiteral("-[MyGeoLayer tiffDataWithRect:] failed to alloc image of size {0, 0}")});
}

TEST(MyGeoLayerDiagnostics, TiffDataOfAnImpossibleOrTooLargeSizeIsRefused)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const QRectF huge(0, 0, 1e12, 1e12);
    struct Case {
        QRectF bounds, rect;
        const char* size; // refused: the size in the diagnostic; accepted: none
        QSize accepted;
    } const cases[] = {
        {huge, {nan, 0, 10, 10}, "{0, 0}", {}},
        {huge, {0, 0, nan, nan}, "{0, 0}", {}},
        {{0, 0, infinity, infinity}, {0, 0, 0, 0}, "{inf, inf}", {}},
        {huge, {10, 10, -5, -5}, "{0, 0}", {}},
        {huge, {0, 0, 3e9, 16}, "{3000000000, 16}", {}}, // beyond the int range
        {huge, {0, 0, 32769, 16}, "{32769, 16}", {}}, // one side too long
        {huge, {0, 0, 32768, 32768}, "{32768, 32768}", {}}, // 4 GiB
        {huge, {0, 0, 8192, 4096.5}, "{8192, 4096.5}", {}}, // one row over 128 MiB
        {huge, {0, 0, 32768, 8}, nullptr, {32768, 8}},
        {huge, {0, 0, 2048, 2047.5}, nullptr, {2048, 2048}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.width() << " x " << c.rect.height());
        const auto layer = TestGeoLayer::create(c.bounds);
        MyLogCapture log;
        const QByteArray tiff = layer->tiffDataWithRect(c.rect);
        if (c.size) {
            EXPECT_TRUE(tiff.isEmpty());
            const QString diagnostic = QStringLiteral("-[MyGeoLayer tiffDataWithRect:] failed to alloc image of size ");
            EXPECT_EQ(log.messages(), QStringList {diagnostic + QLatin1String(c.size)});
        } else {
            EXPECT_EQ(QImage::fromData(tiff, "tiff").size(), c.accepted);
            EXPECT_TRUE(log.messages().isEmpty());
        }
    }
}

TEST(MyGeoLayerDiagnostics, DebugDrawingOutlinesTheBounds)
{
    // The layer's bounds (0, 0, 40, 30) seen at twice their size from (10, 10): outlined at (-20, -20, 80, 60).
    const auto layer = twoColourLayer();
    const auto root = MyGeoScaleLayer::create(layer);
    root->setScale(QPointF(2, 2));
    const QRgb untouched = qRgb(1, 2, 3);
    QImage canvas(100, 100, QImage::Format_RGB32);
    canvas.fill(untouched);
    {
        QPainter painter(&canvas);
        flipLikeTheMapView(painter, canvas.height());
        root->drawDebugInRect(painter, QRectF(0, 0, 100, 100), QRectF(20, 20, 100, 100));
    }
    // Inside the outline (x below 60, y below 40 from the bottom, rows 60 and down): erased, or the description.
    for (int y = 63; y < 100; ++y)
        for (int x = 0; x < 57; ++x)
            ASSERT_NE(canvas.pixel(x, y), untouched) << x << ", " << y;
    EXPECT_EQ(canvas.pixel(59, 90), blue); // the right edge, 4 wide about x = 60
    EXPECT_EQ(canvas.pixel(30, 59), blue); // the top edge
    EXPECT_EQ(canvas.pixel(70, 90), untouched);
    EXPECT_EQ(canvas.pixel(30, 50), untouched);
}

TEST(MyGeoLayerDiagnostics, ScaleLayerFitsASizeAndDrawsARectangleOntoItself)
{
    const auto layer = twoColourLayer();
    const auto root = MyGeoScaleLayer::create(layer);
    EXPECT_EQ(root->scaleToFitSize(QSizeF(80, 15)), QPointF(2, 0.5));
    EXPECT_EQ(root->scale(), QPointF(1, 1)); // not changed

    const auto empty = MyGeoScaleLayer::create(TestGeoLayer::create(QRectF(0, 0, 0, 30)));
    MyLogCapture log;
    EXPECT_EQ(empty->scaleToFitSize(QSizeF(80, 15)), QPointF(1, 1));
    EXPECT_EQ(log.messages(), QStringList {QStringLiteral("-[MyGeoScaleLayer scaleToFitSize:] sublayer has empty size")});

    root->setScale(QPointF(2, 2));
    QImage canvas(80, 60, QImage::Format_RGB32);
    {
        QPainter painter(&canvas);
        flipLikeTheMapView(painter, canvas.height());
        root->drawRect(painter, QRectF(10, 10, 20, 20), QRectF(0, 0, 80, 60), 0);
    }
    EXPECT_EQ(layer->lastIn, QRectF(10, 10, 20, 20));
    EXPECT_EQ(layer->lastFrom, QRectF(5, 5, 10, 10));
    EXPECT_EQ(layer->lastVisible, QRectF(0, 0, 40, 30));
}

/*
 * Checks that a scale layer presents its sublayer at another size without moving it in the world.
 * Bounds and points are multiplied by the scale on the way out, while rectangles for drawing and
 * offloading are divided by it on the way down to the sublayer. A refused scale must leave the
 * previous one in force.
 */
#include "TestGeoLayer.h"

#include "MyGeoScaleLayer.h"
#include "MyPrecondition.h"
#include "MyRect.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(MyGeoScaleLayer, ScalesBoundsPointsAndReference)
{
    const auto leaf = TestGeoLayer::create(QRectF(0, 0, 1000, 500));
    leaf->_reference = MyGeoReference::create(QPointF(25, 25), QPointF(600000, 2200000), QPointF(0, 0));
    leaf->_projection = MyGeoProjection::lambert2eProjection();
    const auto scaleLayer = MyGeoScaleLayer::create(leaf);
    EXPECT_EQ(scaleLayer->scale(), QPointF(1, 1));
    EXPECT_EQ(scaleLayer->bounds(), QRectF(0, 0, 1000, 500));
    scaleLayer->setScale(QPointF(2, 2));
    EXPECT_EQ(scaleLayer->bounds(), QRectF(0, 0, 2000, 1000));
    EXPECT_EQ(scaleLayer->unscalePoint({200, 100}), QPointF(100, 50));
    EXPECT_EQ(scaleLayer->scalePoint({100, 50}), QPointF(200, 100));
    // Scaling changes only the pixel coordinates: (200, 100) here is the same place as (100, 50)
    // in the leaf.
    EXPECT_EQ(scaleLayer->convertToWorldPoint({200, 100}), leaf->convertToWorldPoint({100, 50}));
    EXPECT_EQ(scaleLayer->convertFromWorldPoint(leaf->convertToWorldPoint({100, 50})), QPointF(200, 100));
    EXPECT_EQ(scaleLayer->projection(), leaf->projection());
    // Two scaled pixels are one leaf pixel, which spans 25 world units.
    EXPECT_EQ(scaleLayer->convertToWorldDistance(2), 25.0f);

    // Zoom out to a scale that does not divide the bounds: the view rounds them outwards.
    scaleLayer->setScale(QPointF(0.3, 0.3));
    const QRectF rounded = MyIntegralRect(scaleLayer->bounds());
    EXPECT_EQ(rounded, QRectF(0, 0, 300, 150));
    leaf->_bounds = QRectF(0, 0, 1001, 501);
    // 1001 * 0.3 = 300.3 and 501 * 0.3 = 150.3, so both sides round up.
    EXPECT_EQ(MyIntegralRect(scaleLayer->bounds()), QRectF(0, 0, 301, 151));
    // Anisotropic scale.
    scaleLayer->setScale(QPointF(0.5, 0.25));
    EXPECT_EQ(scaleLayer->scaleRect(QRectF(10, 10, 5, 5)), QRectF(5, 2.5, 2.5, 1.25));
    EXPECT_EQ(scaleLayer->unscaleRect(QRectF(5, 2.5, 2.5, 1.25)), QRectF(10, 10, 5, 5));
}

TEST(MyGeoScaleLayer, ZeroOrNonFiniteScaleIsRefused)
{
    const auto scaleLayer = MyGeoScaleLayer::create(TestGeoLayer::create(QRectF(0, 0, 10, 10)));
    scaleLayer->setScale(QPointF(2, 3));
    // One bad component is enough for refusal, and -0.0 counts as zero because it compares equal
    // to it.
    for (const QPointF scale : {QPointF(0, 1), QPointF(1, 0), QPointF(-0.0, 1),
                                QPointF(std::numeric_limits<double>::infinity(), 1), QPointF(1, std::nan(""))})
        EXPECT_THROW(scaleLayer->setScale(scale), MyPreconditionError);
    EXPECT_EQ(scaleLayer->scale(), QPointF(2, 3));
    EXPECT_NE(scaleLayer->reference(), nullptr);
}

TEST(MyGeoScaleLayer, DrawingAndOffloadingAskTheSublayerForUnscaledRectangles)
{
    const auto leaf = TestGeoLayer::create(QRectF(0, 0, 1000, 1000));
    leaf->_loading = true;
    const auto scaleLayer = MyGeoScaleLayer::create(leaf);
    scaleLayer->setScale(QPointF(2, 2));
    EXPECT_TRUE(scaleLayer->isLoading());
    QImage canvas(400, 400, QImage::Format_RGB32);
    // Declared after the canvas, so it is destroyed first; a QPainter must not outlive the image
    // it paints on.
    QPainter painter(&canvas);
    scaleLayer->drawInRect(painter, QRectF(0, 0, 400, 400), QRectF(0, 0, 400, 400), QRectF(100, 100, 800, 600),
                           MyGeoLayerOptionLoadNow | MyGeoLayerOptionUnloadAfterDraw);
    // The destination is in painter coordinates and passes through unchanged; only the source and
    // visible rectangles are halved.
    EXPECT_EQ(leaf->lastIn, QRectF(0, 0, 400, 400));
    EXPECT_EQ(leaf->lastFrom, QRectF(0, 0, 200, 200));
    EXPECT_EQ(leaf->lastVisible, QRectF(50, 50, 400, 300));
    // Both option flags combined, handed on as they were given.
    EXPECT_EQ(leaf->lastOptions, 3u);
    scaleLayer->offload(QRectF(100, 100, 800, 600));
    EXPECT_EQ(leaf->lastOffload, QRectF(50, 50, 400, 300));
}

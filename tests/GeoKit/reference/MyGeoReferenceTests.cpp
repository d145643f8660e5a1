#include "MyGeoReference.h"

#include <gtest/gtest.h>

namespace {

void expectPoint(QPointF p, double x, double y)
{
    EXPECT_DOUBLE_EQ(p.x(), x);
    EXPECT_DOUBLE_EQ(p.y(), y);
}

} // namespace

TEST(MyGeoReference, PixelsToWorldAndBack)
{
    // Half a metre per pixel, rows growing downwards, pixel (0, 0) at world (1000, 2000).
    const auto reference = MyGeoReference::create(QPointF(0.5, -0.5), QPointF(1000, 2000), QPointF(0, 0));
    ASSERT_NE(reference, nullptr);
    expectPoint(reference->convertToWorldPoint({0, 0}), 1000, 2000);
    expectPoint(reference->convertToWorldPoint({2, 2}), 1001, 1999);
    expectPoint(reference->convertFromWorldPoint({1001, 1999}), 2, 2);
    EXPECT_EQ(reference->convertToWorldDistance(10), 5.0f);
    EXPECT_EQ(reference->convertFromWorldDistance(5), 10.0f);

    const QRectF world = reference->convertToWorldRect(QRectF(0, 0, 10, 10));
    EXPECT_EQ(world, QRectF(1000, 2000, 5, -5)); // not a bounding box: the height stays negative
    EXPECT_EQ(world.height(), -5);
    EXPECT_EQ(reference->convertFromWorldRect(world), QRectF(0, 0, 10, 10));
    EXPECT_EQ(reference->convertToWorldSize(QSizeF(4, 6)), QSizeF(2, -3));
    EXPECT_EQ(reference->convertFromWorldSize(QSizeF(2, -3)), QSizeF(4, 6));
}

TEST(MyGeoReference, RotationTermsAreTheSystemsOrder)
{
    // world x = A·col + B·row + C, world y = D·col + E·row + F with A=2, D=3, B=5, E=7, C=11, F=13.
    const auto reference = MyGeoReference::create(QPointF(2, 7), QPointF(11, 13), QPointF(3, 5));
    ASSERT_NE(reference, nullptr);
    expectPoint(reference->convertToWorldPoint({1, 10}), 2 * 1 + 5 * 10 + 11, 3 * 1 + 7 * 10 + 13);
    const QPointF back = reference->convertFromWorldPoint({63, 86});
    EXPECT_NEAR(back.x(), 1, 1e-12);
    EXPECT_NEAR(back.y(), 10, 1e-12);
}

TEST(MyGeoReference, FlippedCountsPixelsFromTheOtherEdge)
{
    const auto reference = MyGeoReference::create(QPointF(0.5, -0.5), QPointF(1000, 2000), QPointF(0, 0));
    const auto flipped = MyGeoReference::createFlipped(*reference, 100);
    ASSERT_NE(flipped, nullptr);
    expectPoint(flipped->convertToWorldPoint({0, 0}), 1000, 1950); // the bottom-left corner
    expectPoint(flipped->convertToWorldPoint({0, 100}), 1000, 2000);
    EXPECT_EQ(flipped->toWorldTransform().m22(), 0.5);
}

TEST(MyGeoReference, FlippedKeepsRotationTermsInPlace)
{
    // A world file with rotation terms, "0.5 0.25 0.5 -0.5 1000 2000" (A, D, B, E, C, F), over an image 100 pixels
    // high. Layer pixel (x, y) counted from the bottom is column x, row 100 - y of the file. The world points are
    // gdaltransform's for the same file (which counts from pixel centres: its (col + 0.5, row + 0.5)).
    const auto reference = MyGeoReference::create(QPointF(0.5, -0.5), QPointF(1000, 2000), QPointF(0.25, 0.5));
    ASSERT_NE(reference, nullptr);
    const auto flipped = MyGeoReference::createFlipped(*reference, 100);
    ASSERT_NE(flipped, nullptr);
    struct Case {
        QPointF layerPixel, world;
    } const cases[] = {
        {{0, 100}, {1000, 2000}}, // the file's top-left corner
        {{0, 0}, {1050, 1950}},
        {{0, 40}, {1030, 1970}},
        {{10, 40}, {1035, 1972.5}},
        {{200, 100}, {1100, 2050}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layerPixel.x() << ", " << c.layerPixel.y());
        expectPoint(flipped->convertToWorldPoint(c.layerPixel), c.world.x(), c.world.y());
        const QPointF back = flipped->convertFromWorldPoint(c.world);
        EXPECT_NEAR(back.x(), c.layerPixel.x(), 1e-9);
        EXPECT_NEAR(back.y(), c.layerPixel.y(), 1e-9);
    }
    // Flipping twice gives the file's own mapping back.
    const auto twice = MyGeoReference::createFlipped(*flipped, 100);
    EXPECT_EQ(twice->toWorldTransform(), reference->toWorldTransform());
}

TEST(MyGeoReference, IdentityAndSingular)
{
    const auto identity = MyGeoReference::identityReference();
    EXPECT_EQ(identity, MyGeoReference::identityReference());
    EXPECT_TRUE(identity->toWorldTransform().isIdentity());
    EXPECT_TRUE(identity->fromWorldTransform().isIdentity());
    EXPECT_TRUE(MyGeoReference().toWorldTransform().isIdentity());

    EXPECT_EQ(MyGeoReference::create(QPointF(0, -0.5), QPointF(1000, 2000), QPointF(0, 0)), nullptr);
    EXPECT_EQ(MyGeoReference::create(QTransform(1, 2, 2, 4, 0, 0)), nullptr);
    EXPECT_EQ(MyGeoReference::create(QTransform(1e308, 0, 0, 1e308, 0, 0)), nullptr); // determinant overflows
    // A tiny but regular scale (a world file in degrees) keeps its inverse.
    const auto degrees = MyGeoReference::create(QPointF(1e-7, -1e-7), QPointF(2.5, 48.5), QPointF(0, 0));
    ASSERT_NE(degrees, nullptr);
    const QPointF pixel = degrees->convertFromWorldPoint(degrees->convertToWorldPoint({300, 400}));
    EXPECT_NEAR(pixel.x(), 300, 1e-6);
    EXPECT_NEAR(pixel.y(), 400, 1e-6);
}

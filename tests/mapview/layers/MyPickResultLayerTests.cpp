#include "MapTestScene.h"
#include "MyAirportDatabase.h"
#include "MyNavAidDatabase.h"
#include "MyPickRequest.h"
#include "MyPickResultLayer.h"

#include <gtest/gtest.h>

using namespace maptest;

namespace {

constexpr double w = symbolWidth;

bool isWhite(const QColor& color)
{
    return color.red() == 255 && color.green() == 255 && color.blue() == 255;
}

struct HighlightScene : Scene {
    HighlightScene()
    {
        route = addRoute(*flightData, {{60, 60.5}, {200, 60.5}});
    }

    Canvas renderHighlight()
    {
        Canvas canvas(size);
        QPainter painter(&canvas.image);
        flip(painter, size.height());
        highlight.drawRect(painter, QRectF(QPointF(0, 0), QSizeF(size)));
        return canvas;
    }

    std::shared_ptr<MyRoute> route;
    MyPickResultLayer highlight {layer};
};

bool allWhite(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

} // namespace

// A disc 4 NM across in the airport highlight colour (yellow at alpha 0.5) over its shadow (black at 0.8 × 0.5):
// at its centre white × 0.6, then yellow: (0.8, 0.8, 0.3). The shadow falls below it on screen.
TEST(MyPickResultLayer, DiscOnAWayPoint)
{
    HighlightScene scene;
    const QPointF centre(60, 60.5);
    scene.highlight.setPickResult(
        std::make_shared<MyWayPointPickResult>(3, centre, scene.route->firstWayPoint()));
    const Canvas canvas = scene.renderHighlight();
    const QColor middle = canvas.pixel(centre);
    EXPECT_NEAR(middle.red(), 204, 8);
    EXPECT_NEAR(middle.green(), 204, 8);
    EXPECT_NEAR(middle.blue(), 77, 8);
    EXPECT_TRUE(isWhite(canvas.pixel(centre + QPointF(-w / 2 - 2, 0))));
    EXPECT_TRUE(isWhite(canvas.pixel(centre + QPointF(0, w / 2 + 3))));
    EXPECT_LT(canvas.pixel(centre + QPointF(0, -w / 2 - 3)).red(), 235);
}

// After a zoom the disc keeps 4 NM across and stays on its object.
TEST(MyPickResultLayer, DiscFollowsTheZoom)
{
    HighlightScene scene;
    scene.highlight.setPickResult(
        std::make_shared<MyWayPointPickResult>(0, QPointF(60, 60.5), scene.route->firstWayPoint()));
    scene.renderHighlight();
    scene.scaleLayer->setScale({2, 2});
    scene.layer->geoLayerDidChange();
    scene.highlight.geoLayerDidChange();
    const Canvas canvas = scene.renderHighlight();
    const QPointF centre(120, 121);
    EXPECT_LT(canvas.pixel(centre).blue(), 120);
    EXPECT_LT(canvas.pixel(centre + QPointF(-0.9 * w, 0)).blue(), 200); // radius w at zoom 2
    EXPECT_TRUE(isWhite(canvas.pixel(centre + QPointF(-1.1 * w, 0))));
    EXPECT_TRUE(isWhite(canvas.pixel({60, 60.5 + 0.7 * w}))); // not left at the old place
}

// The same result again keeps what was computed for it; another result, even of the same waypoint, is placed anew.
TEST(MyPickResultLayer, SameResultTwiceChangesNothing)
{
    HighlightScene scene;
    const auto wayPoint = scene.route->firstWayPoint();
    const auto result = std::make_shared<MyWayPointPickResult>(0, QPointF(60, 60.5), wayPoint);
    scene.highlight.setPickResult(result);
    scene.renderHighlight();
    wayPoint->setLatitude(latitudeOfY(200.5));
    scene.highlight.setPickResult(result);
    EXPECT_FALSE(isWhite(scene.renderHighlight().pixel({60, 60.5})));
    scene.highlight.setPickResult(std::make_shared<MyWayPointPickResult>(0, QPointF(60, 200.5), wayPoint));
    const Canvas moved = scene.renderHighlight();
    EXPECT_TRUE(isWhite(moved.pixel({60, 60.5})));
    EXPECT_FALSE(isWhite(moved.pixel({60, 200.5})));
}

TEST(MyPickResultLayer, NothingForNoWhereOrNoResult)
{
    HighlightScene scene;
    EXPECT_TRUE(allWhite(scene.renderHighlight().image));
    scene.highlight.setPickResult(std::make_shared<MyNoWherePickResult>(0, QPointF(100, 100), 0.8, 0.1));
    EXPECT_TRUE(allWhite(scene.renderHighlight().image));
}

// A leg: its line across the whole view, beyond both ends, and the perpendicular through the foot point.
TEST(MyPickResultLayer, LegLineAndPerpendicular)
{
    HighlightScene scene;
    MyPickRequest request(scene.layer);
    request.pickAtPoint({130, 80});
    const MyPickResultPtr leg = request.closestPickResult(false);
    ASSERT_EQ(leg->kind(), MyPickResult::Leg);
    scene.highlight.setPickResult(leg);
    const Canvas canvas = scene.renderHighlight();
    for (QPointF onLine : {QPointF(2, 60.5), QPointF(130, 60.5), QPointF(390, 60.5), QPointF(130, 290)}) {
        const QColor pixel = canvas.pixel(onLine);
        EXPECT_FALSE(isWhite(pixel)) << onLine.x() << ", " << onLine.y();
        EXPECT_LT(pixel.blue() + 60, pixel.red() + pixel.green()) << onLine.x() << ", " << onLine.y(); // yellow
    }
    EXPECT_TRUE(isWhite(canvas.pixel({250, 200})));
    // Dashed blue over the yellow: 8 pixels on, 8 off along the line.
    int bluer = 0;
    for (int x = 200; x < 232; ++x)
        bluer += canvas.pixel({x + 0.5, 60.5}).blue() > 130 ? 1 : 0;
    EXPECT_NEAR(bluer, 16, 3);
    // The pattern starts at the line's far end (index −10, x = −1340): x 1540 to 1548 past it is on, 1548 to 1556
    // off, even though only the part over the drawn rectangle is stroked.
    EXPECT_GT(canvas.pixel({201.5, 60.5}).blue(), 130);
    EXPECT_LT(canvas.pixel({209.5, 60.5}).blue(), 120);
    EXPECT_GT(canvas.pixel({213.5, 60.5}).blue(), 130);
}

// The image of the drawn routes is drawn in bands on several threads, and after a change only where the routes
// changed. Either way it must hold the pixels of one plain drawing of every route in order: each test compares
// the layer's picture with a reference drawn route by route, in one piece, by the drawing functions themselves.
// Qt antialiases a shape cut by the edge of what it draws into a little differently, so the pixels along a band's
// or a redrawn part's edge may differ by a few levels; anything wrong (a symbol missing, doubled, out of order)
// differs by far more.
#include "../layers/MapTestScene.h"
#include "MyColor.h"
#include "MyRouteDrawing.h"

#include <gtest/gtest.h>

using namespace maptest;

namespace {

// Crossing routes over a chart tall enough for several bands, some waypoints selected.
struct CacheScene : Scene {
    CacheScene() : Scene(QSize(600, 450))
    {
        routes.push_back(addRoute(*flightData, {{40, 40}, {300, 400}, {560, 60}, {580, 420}}, 0));
        routes.push_back(addRoute(*flightData, {{20, 220}, {590, 230}}, 1));
        routes.push_back(addRoute(*flightData, {{100, 420}, {150, 100}, {450, 120}, {420, 380}, {200, 300}}, 2));
        routes.push_back(addRoute(*flightData, {{300, 20}, {310, 440}}, 3));
        layer->selectWayPoint(routes[2]->wayPointArray()[2]);
    }

    // Every visible route drawn whole, in order (a route edited live last), over transparency, then laid over the
    // chart.
    Canvas reference(const std::shared_ptr<MyRoute>& drawnLast = nullptr)
    {
        Canvas canvas(size);
        QImage routesImage(size, QImage::Format_ARGB32_Premultiplied);
        routesImage.fill(Qt::transparent);
        {
            QPainter painter(&routesImage);
            flip(painter, size.height());
            const float w = layer->routeHilitPixelWidth();
            MyRouteArray order;
            for (const auto& route : flightData->routeArray())
                if (route != drawnLast)
                    order.push_back(route);
            if (drawnLast)
                order.push_back(drawnLast);
            for (const auto& route : order) {
                if (route->isHidden())
                    continue;
                const QPolygonF& polyline = layer->polylineOfRoute(route);
                const MyRouteFigure figure(polyline, w);
                std::vector<QPointF> handles;
                for (size_t i = 0; i < route->wayPointArray().size(); ++i)
                    if (layer->isSelectedWayPoint(*route->wayPointArray()[i]))
                        handles.push_back(polyline.at(qsizetype(i)));
                MyRouteDrawing::drawRoute(painter, QRect(QPoint(0, 0), size), figure,
                                          MyColor::routeHilitColorForIndex(route->colorIndex()), handles, w);
            }
        }
        QPainter painter(&canvas.image);
        painter.drawImage(0, 0, routesImage);
        return canvas;
    }

    std::vector<std::shared_ptr<MyRoute>> routes;
};

// The largest difference of a channel between the two pictures.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            largest = std::max({largest, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                std::abs(p.blue() - q.blue())});
        }
    return largest;
}

void expectSamePicture(CacheScene& scene, const char* step, const std::shared_ptr<MyRoute>& drawnLast = nullptr)
{
    const Canvas drawn = scene.render();
    const Canvas expected = scene.reference(drawnLast);
    EXPECT_LE(largestDifference(drawn.image, expected.image), 8) << step;
}

} // namespace

TEST(MyRouteCache, BandsGiveThePixelsOfOneDrawing)
{
    CacheScene scene;
    expectSamePicture(scene, "first drawing");
}

// Each change below is drawn only where it happened; the picture stays that of a full drawing.
TEST(MyRouteCache, ChangedPartsAloneAreDrawnAgain)
{
    CacheScene scene;
    scene.render();
    MyFlightDataLayer& layer = *scene.layer;
    const auto& routes = scene.routes;

    layer.selectWayPoint(routes[0]->wayPointArray()[1]);
    expectSamePicture(scene, "selection");
    layer.unselectWayPoint(routes[2]->wayPointArray()[2]);
    expectSamePicture(scene, "unselection");

    // A job moved a waypoint: the controller drops every cached position and polyline.
    const auto moved = routes[2]->wayPointArray()[1];
    moved->setLatitude(latitudeOfY(160));
    moved->setLongitude(longitudeOfX(250));
    layer.clearCache();
    expectSamePicture(scene, "moved waypoint");

    routes[1]->setColorIndex(3);
    layer.clearCache();
    expectSamePicture(scene, "colour");

    routes[3]->setHidden(true);
    layer.clearCache();
    expectSamePicture(scene, "hidden");

    addRoute(*scene.flightData, {{500, 300}, {100, 350}}, 0);
    layer.clearCache();
    expectSamePicture(scene, "route added");

    routes[0]->removeFromFlightData();
    layer.clearCache();
    expectSamePicture(scene, "route removed");

    // A live edit takes its route out of the image; the end of the gesture puts it back.
    layer.moveWayPoint(routes[1]->firstWayPoint(), latitudeOfY(250), longitudeOfX(40));
    expectSamePicture(scene, "live edit", routes[1]);
    layer.clearCache();
    expectSamePicture(scene, "after the gesture");

    // Routes in another order: everything is drawn again.
    std::swap(scene.flightData->routeArray()[0], scene.flightData->routeArray()[1]);
    layer.clearCache();
    expectSamePicture(scene, "reordered");
}

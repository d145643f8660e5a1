#include "MapTestScene.h"
#include "MyDocument.h"
#include "MyLog.h"
#include "MyMoveWayPointJob.h"
#include "MyUndoManager.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace maptest;

namespace {

constexpr double w = symbolWidth;

// Channels 0-255 of a pixel, compared with a hand-computed colour within a tolerance.
::testing::AssertionResult colorNear(const QColor& actual, int red, int green, int blue, int tolerance = 8)
{
    if (std::abs(actual.red() - red) <= tolerance && std::abs(actual.green() - green) <= tolerance
        && std::abs(actual.blue() - blue) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << actual.red() << ", " << actual.green() << ", "
                                         << actual.blue() << "), expected about (" << red << ", " << green << ", "
                                         << blue << ")";
}

bool isWhite(const QColor& color)
{
    return color.red() == 255 && color.green() == 255 && color.blue() == 255;
}

} // namespace

// Over white, inside the band and its shadow's core: white darkened by the shadow (alpha 0.8 × 0.4 = 0.32), then
// the band colour at alpha 0.4: a full channel gives 0.68 × 0.6 + 0.4 = 0.808 (206), an empty one 0.408 (104).
TEST(MyFlightDataLayer, BandsTakeTheColourOfTheirIndex)
{
    Scene scene;
    const double rows[] = {40.5, 110.5, 180.5, 250.5};
    for (unsigned index = 0; index < 4; ++index)
        addRoute(*scene.flightData, {{60, rows[index]}, {340, rows[index]}}, index);
    const Canvas canvas = scene.render();
    const int expected[4][3] = {{206, 104, 104}, {104, 206, 104}, {104, 104, 206}, {206, 206, 104}};
    for (unsigned index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        const QColor band = canvas.pixel({120, rows[index] + w / 4});
        EXPECT_TRUE(colorNear(band, expected[index][0], expected[index][1], expected[index][2]));
    }
}

// The painter is y-up: a route at view y lies at image row height − y, its shadow falls below it on screen (the
// offset (s, −s) in view points) and the track runs black along its middle.
TEST(MyFlightDataLayer, DrawsUpwardsWithTheShadowBelow)
{
    Scene scene;
    addRoute(*scene.flightData, {{60, 200.5}, {340, 200.5}});
    const Canvas canvas = scene.render();
    EXPECT_TRUE(isWhite(canvas.image.pixelColor(120, 300 - 100)));  // where y-down drawing would have put it
    EXPECT_LT(canvas.pixel({120, 200.5}).red(), 60);                 // the track
    EXPECT_TRUE(isWhite(canvas.pixel({120, 200.5 + w / 2 + 2})));   // above the band: no shadow
    EXPECT_LT(canvas.pixel({120, 200.5 - w / 2 - 2}).red(), 235);     // below it: the shadow's soft edge
    EXPECT_TRUE(isWhite(canvas.pixel({120, 200.5 - w / 2 - 8})));   // and nothing further
}

TEST(MyFlightDataLayer, HiddenRoutesAreNeitherDrawnNorSelectable)
{
    Scene scene;
    auto shown = addRoute(*scene.flightData, {{60, 80.5}, {340, 80.5}});
    auto hidden = addRoute(*scene.flightData, {{60, 200.5}, {200, 200.5}, {340, 200.5}}, 2);
    hidden->setHidden(true);
    const Canvas canvas = scene.render();
    EXPECT_FALSE(isWhite(canvas.pixel({120, 80.5 + w / 4})));
    for (double x : {60.0, 120.0, 200.0, 340.0})
        EXPECT_TRUE(isWhite(canvas.pixel({x, 200.5}))) << x;
    EXPECT_EQ(scene.layer->selectableWayPointCount(), 2);
    scene.layer->selectAll();
    EXPECT_EQ(scene.layer->selectedWayPointArray(), shown->wayPointArray());
}

// A selected waypoint gets a disc of diameter 0.75·w in the handle colour (a dark grey at alpha 0.4): probed
// inside the departure circle, clear of the track.
TEST(MyFlightDataLayer, SelectedWayPointsShowTheirHandle)
{
    Scene scene;
    auto route = addRoute(*scene.flightData, {{60, 150.5}, {200, 150.5}, {340, 150.5}});
    const QPointF nearDeparture(60, 150.5 + 0.15 * w);
    const QPointF nearDestination(340, 150.5 + 0.15 * w);
    const Canvas before = scene.render();

    scene.layer->selectWayPoint(route->firstWayPoint());
    const Canvas after = scene.render();
    const QColor plain = before.pixel(nearDeparture);
    const QColor handled = after.pixel(nearDeparture);
    EXPECT_NEAR(handled.redF(), 0.6 * plain.redF() + 0.4 * 0.01, 0.03);
    EXPECT_NEAR(handled.greenF(), 0.6 * plain.greenF() + 0.4 * 0.01, 0.03);
    EXPECT_EQ(after.pixel(nearDestination), before.pixel(nearDestination));
}

// Positions and polylines are projected once and kept: a job that moves a waypoint shows only after the cache is
// dropped, which the map view controller does at each job notification (wired here the same way).
TEST(MyFlightDataLayer, JobsShowOnceTheCacheIsDropped)
{
    MyDocument document;
    Scene scene(QSize(400, 300), document.flightData());
    auto route = addRoute(*scene.flightData, {{60, 100.5}, {340, 100.5}});
    // Along the band, away from the arrowheads at the legs' middles.
    const QPointF oldBand(120, 100.5 + w / 4);
    const QPointF newBand(130, 250.5 + w / 4);
    EXPECT_FALSE(isWhite(scene.render().pixel(oldBand)));

    auto move = [&](const std::shared_ptr<MyWayPoint>& wayPoint, QPointF pixel) {
        auto job = std::make_shared<MyMoveWayPointJob>();
        job->setWayPoint(wayPoint);
        job->setNewLatitude(latitudeOfY(pixel.y()));
        job->setNewLongitude(longitudeOfX(pixel.x()));
        document.runJob(job);
    };
    move(route->firstWayPoint(), {60, 300.5});
    move(route->lastWayPoint(), {340, 100.5});
    Canvas stale = scene.render();
    EXPECT_FALSE(isWhite(stale.pixel(oldBand)));
    EXPECT_TRUE(isWhite(stale.pixel(newBand)));

    QObject::connect(&document, &MyDocument::editJobDidRun, scene.layer.get(), &MyFlightDataLayer::clearCache);
    move(route->lastWayPoint(), {340, 100.5}); // any job
    Canvas fresh = scene.render();
    EXPECT_TRUE(isWhite(fresh.pixel(oldBand)));
    EXPECT_FALSE(isWhite(fresh.pixel(newBand)));

    while (document.undoManager()->canUndo())
        document.undoManager()->undo();
    EXPECT_FALSE(isWhite(scene.render().pixel(oldBand)));
}

TEST(MyFlightDataLayer, LiveEditsDropWhatTheyChange)
{
    Scene scene;
    auto route = addRoute(*scene.flightData, {{60, 100.5}, {200, 100.5}, {340, 100.5}});
    auto other = addRoute(*scene.flightData, {{60, 250.5}, {340, 250.5}}, 1);
    scene.render();

    scene.layer->moveWayPoint(route->lastWayPoint(), latitudeOfY(200.5), longitudeOfX(200));
    EXPECT_EQ(route->lastWayPoint()->latitude(), latitudeOfY(200.5));
    EXPECT_NEAR(scene.layer->locationOfWayPoint(route->lastWayPoint()).y(), 200.5, 1e-6);
    Canvas moved = scene.render();
    EXPECT_FALSE(isWhite(moved.pixel({200 + w / 4, 150})));
    EXPECT_TRUE(isWhite(moved.pixel({300, 100.5})));

    auto middle = route->wayPointArray()[1];
    scene.layer->removeWayPoint(middle);
    EXPECT_EQ(middle->route(), nullptr);
    EXPECT_EQ(scene.layer->polylineOfRoute(route).size(), 2);

    scene.layer->removeRoute(other);
    EXPECT_EQ(other->flightData(), nullptr);
    EXPECT_TRUE(isWhite(scene.render().pixel({120, 250.5 + w / 4})));
}

TEST(MyFlightDataLayer, SymbolWidthIsFourNauticalMilesAndFollowsTheZoom)
{
    Scene scene;
    EXPECT_NEAR(scene.layer->routeHilitPixelWidth(), symbolWidth, 1e-3);
    scene.scaleLayer->setScale({2, 2});
    EXPECT_NEAR(scene.layer->routeHilitPixelWidth(), symbolWidth, 1e-3); // kept until told
    scene.layer->geoLayerDidChange();
    EXPECT_NEAR(scene.layer->routeHilitPixelWidth(), 2 * symbolWidth, 2e-3);
}

TEST(MyFlightDataLayer, FailedConversionsAreLoggedAndReplaced)
{
    Scene scene;
    auto route = addRoute(*scene.flightData, {{60, 100.5}, {340, 100.5}});
    scene.chart->_projection = nullptr;
    MyLogCapture log;
    EXPECT_EQ(scene.layer->routeHilitPixelWidth(), 10.0f);
    EXPECT_EQ(scene.layer->locationOfWayPoint(route->firstWayPoint()), QPointF(0, 0));
    scene.layer->locationOfWayPoint(route->firstWayPoint()); // cached: logged once
    EXPECT_EQ(log.count("failed to convert 4.000000 NM"), 1);
    EXPECT_EQ(log.count("-[MyProjectionCache locationOfWayPoint:] failed to project"), 1);
    scene.render(); // draws at (0, 0), without stopping
}

TEST(MyFlightDataLayer, PositionsOfRecordsAreProjectedAndKept)
{
    Scene scene;
    auto airport = std::make_shared<MyAirportRecord>("LFXX", "Test field", "Test", "P", 100, latitudeOfY(120),
                                                     longitudeOfX(80));
    const QPointF location = scene.layer->locationOfNavAid(airport);
    EXPECT_NEAR(location.x(), 80, 1e-6);
    EXPECT_NEAR(location.y(), 120, 1e-6);
    auto records = std::make_shared<const MyAirportRecordArray>(MyAirportRecordArray {airport, airport});
    const auto& locations = scene.layer->locationsOfAirports(records);
    ASSERT_EQ(locations.size(), 2u);
    EXPECT_NEAR(locations[1].y(), 120, 1e-6);
    EXPECT_EQ(&scene.layer->locationsOfAirports(records), &locations);
}

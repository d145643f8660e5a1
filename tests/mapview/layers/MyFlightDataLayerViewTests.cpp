// The route layer drawn by a real map view in a scroll area: the drawn routes are kept as an image of the visible
// area with a margin, which must follow scrolling, colour and visibility changes made by jobs, and live edits.
#include "MapTestScene.h"
#include "MyMapViewDelegate.h"
#include "MyMapViewV2.h"

#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace maptest;

namespace {

class RouteDrawingDelegate : public MyMapViewDelegate {
public:
    explicit RouteDrawingDelegate(Scene& scene) : _scene(scene) {}
    void mapViewDrawRect(MyMapViewV2&, QPainter& painter, const QRectF& rect) override
    {
        _scene.scaleLayer->drawInRect(painter, rect, rect, rect, 0);
        _scene.layer->drawRect(painter, rect);
    }
    void mapViewMouseUp(MyMapViewV2&, bool) override {}
    void mapViewDidCancel(MyMapViewV2&) override {}
    void mapViewDidEnd(MyMapViewV2&) override {}
    void mapViewDidUpdate(MyMapViewV2&) override {}
    void mapViewDidStart(MyMapViewV2&) override {}
    void mapViewMouseDown(MyMapViewV2&) override {}
    bool mapViewIsMouseInDeadZone(MyMapViewV2&) override { return false; }
    void mapViewMouseLeaved(MyMapViewV2&) override {}
    void mapViewMouseMoved(MyMapViewV2&) override {}
    void mapViewMouseEntered(MyMapViewV2&) override {}

private:
    Scene& _scene;
};

// A 2000 × 1500 chart in a 300 × 200 scroll area.
struct ViewScene {
    ViewScene()
    {
        area.setFrameShape(QFrame::NoFrame);
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.resize(300, 200);
        view = new MyMapViewV2;
        view->resize(2000, 1500);
        view->setBounds(QRectF(0, 0, 2000, 1500));
        area.setWidget(view);
        scene.layer = std::make_shared<MyFlightDataLayer>(scene.flightData, view, scene.scaleLayer);
        view->setDelegate(&delegate);
    }

    // The widget pixel under a view point, as the screen shows it now.
    QColor pixel(QPointF viewPoint)
    {
        const QPoint widgetPoint = view->convertToWidgetPoint(viewPoint).toPoint();
        return view->grab(QRect(widgetPoint, QSize(1, 1))).toImage().pixelColor(0, 0);
    }

    void scrollTo(int x, int y)
    {
        area.horizontalScrollBar()->setValue(x);
        area.verticalScrollBar()->setValue(y);
    }

    Scene scene {QSize(2000, 1500)};
    QScrollArea area;
    MyMapViewV2* view = nullptr;
    RouteDrawingDelegate delegate {scene};
};

bool isWhite(const QColor& color)
{
    return color == QColor(Qt::white);
}

} // namespace

TEST(MyFlightDataLayerInAView, FollowsScrolling)
{
    ViewScene s;
    // Across the whole chart, far beyond what the first visible area and its margin cover.
    addRoute(*s.scene.flightData, {{100, 1400.5}, {1900, 1400.5}});
    s.scrollTo(0, 0); // the top of the chart: view y from 1300 to 1500
    EXPECT_FALSE(isWhite(s.pixel({200, 1400.5 + symbolWidth / 4})));
    s.scrollTo(1600, 0);
    EXPECT_FALSE(isWhite(s.pixel({1800, 1400.5 + symbolWidth / 4})));
    EXPECT_TRUE(isWhite(s.pixel({1800, 1350})));
}

TEST(MyFlightDataLayerInAView, FollowsColourAndVisibilityChanges)
{
    ViewScene s;
    auto route = addRoute(*s.scene.flightData, {{50, 1400.5}, {250, 1400.5}}, 0);
    const QPointF band(100, 1400.5 + symbolWidth / 4);
    QColor before = s.pixel(band);
    EXPECT_GT(before.red(), before.blue() + 60);
    route->setColorIndex(2); // as a colour job does; the controller only asks for a redraw
    QColor after = s.pixel(band);
    EXPECT_GT(after.blue(), after.red() + 60);
    route->setHidden(true);
    EXPECT_TRUE(isWhite(s.pixel(band)));
}

TEST(MyFlightDataLayerInAView, LiveEditsShowAtOnce)
{
    ViewScene s;
    auto route = addRoute(*s.scene.flightData, {{50, 1400.5}, {150, 1400.5}, {250, 1400.5}});
    addRoute(*s.scene.flightData, {{50, 1350.5}, {250, 1350.5}}, 1);
    s.pixel({0, 0});
    s.scene.layer->moveWayPoint(route->wayPointArray()[1], latitudeOfY(1450.5), longitudeOfX(150));
    EXPECT_FALSE(isWhite(s.pixel({150, 1450.5})));
    EXPECT_TRUE(isWhite(s.pixel({150, 1400.5 - symbolWidth / 4 - 3})));
    EXPECT_FALSE(isWhite(s.pixel({100, 1350.5 + symbolWidth / 4}))); // the other route, from the cached image
}

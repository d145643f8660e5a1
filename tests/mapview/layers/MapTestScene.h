/*
 * Turns positions given in chart pixels into waypoints and routes, and wires up the chain that
 * draws them, from the chart through the scale layer to the route layer. Tests add routes to the
 * scene's flight data and then render, which paints chart and routes with one y-up painter into a
 * new image. The layer keeps projected positions between renders, so a waypoint moved directly
 * shows only after the layer's cache is cleared.
 */
#pragma once
// A flight data set over the test chart, with routes placed in chart pixels, and a route layer that draws it.
#include "MapTestChart.h"
#include "MyFlightData.h"
#include "MyFlightDataLayer.h"
#include "MyGeoScaleLayer.h"
#include "MyRoute.h"
#include "MyWayPoint.h"

#include <QPainter>
#include <cmath>
#include <initializer_list>

namespace maptest {

inline std::shared_ptr<MyWayPoint> wayPointAt(QPointF pixel, const QString& name = QStringLiteral("WP"))
{
    return std::make_shared<MyWayPoint>(name, latitudeOfY(pixel.y()), longitudeOfX(pixel.x()));
}

inline std::shared_ptr<MyRoute> addRoute(MyFlightData& flightData, std::initializer_list<QPointF> pixels,
                                         unsigned colorIndex = 0)
{
    auto route = std::make_shared<MyRoute>();
    int n = 0;
    for (const QPointF& pixel : pixels)
        wayPointAt(pixel, QStringLiteral("P%1").arg(n++))->addToRoute(*route);
    route->setColorIndex(colorIndex);
    route->addToFlightData(flightData);
    return route;
}

struct Scene {
    // Passing a document's flight data lets jobs run on that document change the routes this scene
    // draws.
    explicit Scene(QSize size = QSize(400, 300), std::shared_ptr<MyFlightData> data = std::make_shared<MyFlightData>())
        : size(size), flightData(std::move(data)), chart(std::make_shared<ChartLayer>(QSizeF(size))),
          scaleLayer(MyGeoScaleLayer::create(chart)),
          layer(std::make_shared<MyFlightDataLayer>(flightData, nullptr, scaleLayer))
    {
    }

    // The chart, then the routes, into a new image.
    Canvas render()
    {
        Canvas canvas(size);
        QPainter painter(&canvas.image);
        // Must come before both drawing calls, which share the transform: at height 300, view y
        // 200.5 lands at image y 99.5.
        flip(painter, size.height());
        const QRectF rect(QPointF(0, 0), QSizeF(size));
        scaleLayer->drawInRect(painter, rect, rect, rect, 0);
        layer->drawRect(painter, rect);
        return canvas;
    }

    // Members are initialised in this order, whatever the constructor's list says: the scale layer
    // needs the chart, and the route layer needs the flight data and the scale layer.
    QSize size;
    std::shared_ptr<MyFlightData> flightData;
    std::shared_ptr<ChartLayer> chart;
    std::shared_ptr<MyGeoScaleLayer> scaleLayer;
    std::shared_ptr<MyFlightDataLayer> layer;
};

} // namespace maptest

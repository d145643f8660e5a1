#pragma once
// Draws one route's look onto a painter whose transform maps view points to the device: the band's shadow, the
// band, the handles of the selected waypoints and the track, in that order.
//
// Qt blends translucent fills through a thread pool, one dispatch per batch of spans, which makes many small
// translucent fills slow. So the band and its shadow are each built in a scratch image with the Source
// composition (their pieces overlap without darkening and the nested shadow layers replace one another) and laid
// over the device in one blend each; the opaque track is drawn directly, piece by piece.
#include "MyShadow.h"

#include <QColor>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <vector>

class QPainter;

// What a route looks like at one zoom level, built once and kept until the route or the zoom changes.
struct MyRouteFigure {
    // Builds the figure of the polyline (view positions of the waypoints) for the symbol width w.
    MyRouteFigure(QPolygonF polyline, float w);

    QPolygonF polyline;
    std::vector<QPolygonF> bandPieces;
    std::vector<QPainterPath> trackPieces;
    // Everything the figure and its shadow may touch, in view points.
    QRectF bounds;
};

namespace MyRouteDrawing {

// The band's shadow: blur radius 4, black at alpha 0.8, offset (s, −s) with s = max(2, w/10).
MyShadow bandShadow(float w);

// deviceRect: the part of the device (logical coordinates, as the painter's transform gives them) to draw in.
// handles: the view positions of the selected waypoints of the route.
void drawRoute(QPainter& painter, const QRect& deviceRect, const MyRouteFigure& figure, const QColor& bandColor,
               const std::vector<QPointF>& handles, float w);

} // namespace MyRouteDrawing

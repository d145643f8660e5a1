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
#include <QImage>
#include <QTransform>
#include <memory>
#include <optional>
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
    // What each piece and its shadow, or each piece of the track, may touch, in view points: a drawing of part
    // of the view strokes only the pieces that reach it.
    std::vector<QRectF> bandPieceBounds;
    std::vector<QRectF> trackPieceBounds;
    // Everything the figure and its shadow may touch, in view points.
    QRectF bounds;
};

// A route as it is drawn into the routes' image: everything its drawing reads, made beforehand on the main
// thread, so that parts of the image can be drawn on other threads.
struct MyRouteToDraw {
    const void* key; // the route's identity
    std::shared_ptr<const MyRouteFigure> figure;
    QColor bandColor;
    std::vector<QPointF> handles;
};

namespace MyRouteDrawing {

// The band's shadow: blur radius 4, black at alpha 0.8, offset (s, −s) with s = max(2, w/10).
MyShadow bandShadow(float w);

// deviceRect: the part of the device (logical coordinates, as the painter's transform gives them) to draw in.
// handles: the view positions of the selected waypoints of the route.
void drawRoute(QPainter& painter, const QRect& deviceRect, const MyRouteFigure& figure, const QColor& bandColor,
               const std::vector<QPointF>& handles, float w);

// Draws the routes, in order, over the part of the image (device pixels), with the transform from view points to
// the image's logical coordinates; the part must be transparent first. It is cut into horizontal bands drawn at
// the same time on a pool of threads, each symbol that reaches a band drawn there whole and clipped to it. Qt
// antialiases a shape cut by the device's edge a little differently, so a band's edge pixels may differ from one
// drawing of the whole by a few levels, which no eye sees. The caller waits for the end.
void drawRoutesInBands(QImage& image, const QTransform& transform, const std::vector<MyRouteToDraw>& routes, float w,
                       const QRect& part);

// Where two drawings of the same routes differ, in view points: the pieces, handles and routes that changed.
// Nothing when they are the same; none (std::nullopt) when the routes changed order, which changes everything.
std::optional<std::vector<QRectF>> changedAreas(const std::vector<MyRouteToDraw>& before,
                                                const std::vector<MyRouteToDraw>& after, float w);

} // namespace MyRouteDrawing

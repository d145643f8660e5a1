#pragma once
// The geometry of a route's symbols in view points, for a symbol width w (the pixel length of 4 NM).
//
// The band is the polyline stroked with width w, square caps and miter joins. It is handed out in short pieces,
// one per waypoint (from just before the middle of the leg into it to just after the middle of the leg out of it,
// so that each join is whole), because Qt rasterizes one long self-crossing outline far more slowly than many
// short ones. The pieces overlap a little along the legs: they are drawn with a flat cap in a way where overlaps
// cost nothing (an opaque colour, or the Source composition).
//
// The track is the thin line drawn over the band: the departure circle, each leg with its arrowhead, the tick
// across each inner waypoint and the destination square, handed out one leg at a time.
//
// Waypoints may share a position (one dragged onto its neighbour, or imported that way): a symbol without a
// direction then takes the nearest defined one or is left out, so that no coordinate is ever NaN.
#include <QPainterPath>
#include <QPolygonF>
#include <vector>

namespace MyRouteSymbols {

std::vector<QPolygonF> bandPieces(const QPolygonF& points, float w);

// A circle of diameter w/2 around the first point.
void addDeparture(QPainterPath& path, const QPolygonF& points, float w);
// The leg from point i to point i + 1, shortened by 0.05·w at both ends, with an arrowhead of size w/4 at its
// middle; nothing for a leg of zero length.
void addLeg(QPainterPath& path, const QPolygonF& points, int i, float w);
// The tick across point i (an inner point): two strokes along the normal of the mean direction of its two legs,
// from 0.1·w/2 to w/2 on each side.
void addWayPointTick(QPainterPath& path, const QPolygonF& points, int i, float w);
// A square centred on the last point with a corner pointing back along the route, half-diagonal w/4.
void addDestination(QPainterPath& path, const QPolygonF& points, float w);

// The track in drawing order, one piece per leg: the first with the departure, each following one with the tick
// of the waypoint it leaves, the last with the destination.
std::vector<QPainterPath> trackPieces(const QPolygonF& points, float w);

} // namespace MyRouteSymbols

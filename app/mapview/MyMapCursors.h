#pragma once
// The cursors of the map that the platform does not have, each made once from its picture and kept.
#include <QCursor>

// Over a waypoint that a drag moves: four arrows from the hot spot (8, 8) of a 16 × 16 picture.
const QCursor& MyArrowCrossCursor();
// The zoom tool's: a magnifying glass with a plus, hot spot at (0, 0).
const QCursor& MyZoomInCursor();

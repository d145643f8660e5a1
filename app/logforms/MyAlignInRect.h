#pragma once
// Placement of a text of a given size in a cell's rectangle by a form's alignment byte (MyFormAlignment.h):
// left, right or centred, and top, bottom or middle. "Top" is the smaller y in a flipped view (y down) and the
// larger y otherwise. Alignments outside the table centre, with a diagnostic.
#include <QRectF>
#include <QSizeF>
#include <cstdint>

QRectF MyAlignInRect(QSizeF size, uint8_t alignment, bool isFlipped, const QRectF& rect);

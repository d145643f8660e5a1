#pragma once
// Drawing helpers for layers, in a painter whose user space is y-up (see MyGeoLayer.h).
#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

// Fills the rectangle with white, replacing what is there.
void MyEraseRect(QPainter& painter, const QRectF& rect);

// Copies (no blending, full opacity) the part `from` of the image onto `in`. `from` is in the image's layer pixels:
// origin at the image's lower-left corner, y up, so the image's top row stays on top on the y-up destination.
// Negative sizes are drawn as their normalised rectangles.
void MyDrawImageInRect(QPainter& painter, const QImage& image, const QRectF& in, const QRectF& from);

// Diagnostic drawing of layers: a rectangle filled green where pixels are decoded, erased where they are not; a frame
// in blue 4 units wide with the text inside it inset by 8, in the default text attributes.
void MyFillDebugRect(QPainter& painter, const QRectF& rect, bool decoded);
void MyDrawDebugFrame(QPainter& painter, const QRectF& rect, const QString& text);

// The largest side of an image made for a layer's TIFF data.
inline constexpr int MyDebugImageMaximumSide = 32768;
// The most memory such an image may take, at 4 bytes a pixel: 32 Mi pixels, as 8192 x 4096 or a 32768-pixel side by
// 1024. The largest image Qt's readers accept by default (128 MB in Qt 6.4), so that the TIFF can be read back by
// any Qt program; a whole side at a chart's aspect (32768 x 23170 for A-series paper) would take 3 GB.
inline constexpr qint64 MyDebugImageMaximumBytes = 128 * 1024 * 1024;

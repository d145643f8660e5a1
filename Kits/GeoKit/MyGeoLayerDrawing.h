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

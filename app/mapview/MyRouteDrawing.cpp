#include "MyRouteDrawing.h"

#include "MyColor.h"
#include "MyRouteSymbols.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

namespace {

constexpr double shadowBlurRadius = 4;
constexpr double shadowAlpha = 0.8;
// The original platform's default miter limit (10, as a ratio of miter length to line width) in Qt's units
// (distance from the join point in line widths).
constexpr double miterLimit = 5;
constexpr double trackOuterWidth = 5;
constexpr double trackInnerWidth = 1;

QPen bandPen(const QColor& color, double width)
{
    QPen pen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::SvgMiterJoin);
    pen.setMiterLimit(miterLimit);
    return pen;
}

// Runs `paint` on a transparent scratch image over `box` (device coordinates) with the view-to-device transform
// of `painter`, then lays the scratch over the painter's device.
template <typename Paint>
void compose(QPainter& painter, const QRect& box, Paint paint)
{
    const qreal ratio = painter.device()->devicePixelRatio();
    QImage scratch(box.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    scratch.setDevicePixelRatio(ratio);
    scratch.fill(Qt::transparent);
    {
        QPainter scratchPainter(&scratch);
        scratchPainter.setRenderHint(QPainter::Antialiasing);
        scratchPainter.setCompositionMode(QPainter::CompositionMode_Source);
        scratchPainter.setBrush(Qt::NoBrush);
        scratchPainter.setTransform(painter.transform() * QTransform::fromTranslate(-box.x(), -box.y()));
        paint(scratchPainter);
    }
    painter.save();
    painter.resetTransform();
    painter.drawImage(box.topLeft(), scratch);
    painter.restore();
}

} // namespace

MyRouteFigure::MyRouteFigure(QPolygonF points, float w)
    : polyline(std::move(points)), bandPieces(MyRouteSymbols::bandPieces(polyline, w)),
      trackPieces(MyRouteSymbols::trackPieces(polyline, w))
{
    // Far enough for the longest miter, the square caps, the shadow and its blur.
    const MyShadow shadow = MyRouteDrawing::bandShadow(w);
    const double reach = miterLimit * w + std::abs(shadow.offset().x()) + shadowBlurRadius + 2;
    const QRectF box = polyline.boundingRect();
    bounds = box.adjusted(-reach, -reach, reach, reach);
}

MyShadow MyRouteDrawing::bandShadow(float w)
{
    MyShadow shadow(shadowBlurRadius, QColor::fromRgbF(0, 0, 0, float(shadowAlpha)));
    const double s = std::max(2.0, w / 10.0);
    shadow.setOffset(QPointF(s, -s));
    return shadow;
}

void MyRouteDrawing::drawRoute(QPainter& painter, const QRect& deviceRect, const MyRouteFigure& figure,
                               const QColor& bandColor, const std::vector<QPointF>& handles, float w)
{
    const QRect box = painter.transform().mapRect(figure.bounds).toAlignedRect() & deviceRect;
    if (box.isEmpty() || figure.polyline.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    if (!figure.bandPieces.empty()) {
        const MyShadow shadow = bandShadow(w);
        compose(painter, box, [&](QPainter& scratch) {
            scratch.translate(shadow.offset());
            for (int layer = 0; layer < MyShadow::layerCount; ++layer) {
                const double width = w + shadow.layerGrowth(layer);
                if (width <= 0)
                    continue;
                scratch.setPen(bandPen(shadow.coveredColor(layer, bandColor), width));
                for (const QPolygonF& piece : figure.bandPieces)
                    scratch.drawPolyline(piece);
            }
        });
        compose(painter, box, [&](QPainter& scratch) {
            scratch.setPen(bandPen(bandColor, w));
            for (const QPolygonF& piece : figure.bandPieces)
                scratch.drawPolyline(piece);
        });
    }

    // A disc of diameter 0.75·w on each selected waypoint.
    painter.setPen(Qt::NoPen);
    painter.setBrush(MyColor::routeHandleColor());
    for (const QPointF& handle : handles)
        painter.drawEllipse(handle, 0.375 * w, 0.375 * w);

    // The track twice: wide in white, then thin in the track colour.
    painter.setBrush(Qt::NoBrush);
    for (const auto& [color, width] : {std::pair(QColor(Qt::white), trackOuterWidth),
                                       std::pair(MyColor::routeTrackColor(), trackInnerWidth)}) {
        const QPen pen = bandPen(color, width);
        for (const QPainterPath& piece : figure.trackPieces)
            painter.strokePath(piece, pen);
    }
    painter.restore();
}

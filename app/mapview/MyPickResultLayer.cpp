#include "MyPickResultLayer.h"

#include "MapViewLog.h"
#include "MyColor.h"
#include "MyFlightDataLayer.h"
#include "MyMapViewV2.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

constexpr double symbolNauticalMiles = 4;
constexpr double shadowBlurRadius = 4;
constexpr double shadowAlpha = 0.8;
// The line runs this many times its own length beyond its first point on each side, across the whole view.
constexpr double lineReach = 10;
// Beyond the rectangle being drawn, lines are stroked this much further (view points), past the widest pen.
constexpr double lineMargin = 8;

} // namespace

MyPickResultLayer::MyPickResultLayer(std::shared_ptr<MyFlightDataLayer> flightDataLayer)
    : _flightDataLayer(std::move(flightDataLayer))
{
}

void MyPickResultLayer::setPickResult(MyPickResultPtr pickResult)
{
    if (pickResult == _pickResult)
        return;
    _pickResult = std::move(pickResult);
    geoLayerDidChange();
}

void MyPickResultLayer::geoLayerDidChange()
{
    _hilitPixelWidth = 0;
    _dirtyPoint = true;
    _legEquation.reset();
    if (MyMapViewV2* view = _flightDataLayer->view())
        view->setNeedsDisplay();
}

void MyPickResultLayer::drawRect(QPainter& painter, const QRectF& rect)
{
    if (!_pickResult)
        return;
    switch (_pickResult->kind()) {
    case MyPickResult::WayPoint:
    case MyPickResult::NavAid:
        drawPointHilit(painter);
        break;
    case MyPickResult::Leg:
    case MyPickResult::Axis:
        drawLegHilit(painter, rect);
        break;
    case MyPickResult::NoWhere:
        break;
    }
}

float MyPickResultLayer::hilitPixelWidth()
{
    if (_hilitPixelWidth == 0)
        _hilitPixelWidth = _flightDataLayer->convertNmToPixel(symbolNauticalMiles);
    return float(_hilitPixelWidth);
}

void MyPickResultLayer::recomputePoint()
{
    if (!_flightDataLayer->convertLatitudeLongitudeToPoint(_pickResult->latitude(), _pickResult->longitude(), _point)) {
        MyLog(lcMapView, "%s failed to project", "-[MyPickResultLayer recomputePoint]");
        _point = QPointF(0, 0);
    }
    _dirtyPoint = false;
}

void MyPickResultLayer::drawPointHilit(QPainter& painter)
{
    if (_dirtyPoint)
        recomputePoint();
    const double d = hilitPixelWidth();
    if (!_hilitShadow)
        _hilitShadow.emplace(shadowBlurRadius, QColor::fromRgbF(0, 0, 0, float(shadowAlpha)));
    const double s = std::max(2.0, d / 10);
    _hilitShadow->setOffset(QPointF(s, -s));
    const QColor& color = MyColor::airportHilitColor();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    _hilitShadow->fillDisc(painter, _point, d, color);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(_point, d / 2, d / 2);
    painter.restore();
}

void MyPickResultLayer::recomputeLegEquation()
{
    if (const auto* leg = dynamic_cast<const MyLegPickResult*>(_pickResult.get()))
        _legEquation = leg->legEquation();
    else if (const auto* axis = dynamic_cast<const MyAxisPickResult*>(_pickResult.get()))
        _legEquation = axis->axisEquation();
}

void MyPickResultLayer::drawLegHilit(QPainter& painter, const QRectF& rect)
{
    if (!_legEquation)
        recomputeLegEquation();
    if (!_legEquation)
        return;
    strokeLineEquation(painter, *_legEquation, rect);
    strokeLineEquation(painter, _legEquation->perpendicularAtPoint(_pickResult->location()), rect);
}

void MyPickResultLayer::strokeLineEquation(QPainter& painter, const MyLineEquation& line, const QRectF& rect)
{
    // From index −10 to +10; only the part over the rectangle (and a little around it) is stroked, its dashes
    // still counted from the start at −10.
    const QPointF start = line.pointAtIndex(-lineReach);
    const QPointF end = line.pointAtIndex(lineReach);
    const QRectF area = rect.adjusted(-lineMargin, -lineMargin, lineMargin, lineMargin);
    double from = 0;
    double to = 1;
    const QPointF d = end - start;
    const double p[4] = {-d.x(), d.x(), -d.y(), d.y()};
    const double q[4] = {start.x() - area.left(), area.right() - start.x(), start.y() - area.top(),
                         area.bottom() - start.y()};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0)
                return;
        } else if (p[k] < 0) {
            from = std::max(from, q[k] / p[k]);
        } else {
            to = std::min(to, q[k] / p[k]);
        }
    }
    if (!(from < to))
        return;
    QPainterPath path;
    path.moveTo(start + from * d);
    path.lineTo(start + to * d);
    strokePath(painter, path, from * std::hypot(d.x(), d.y()));
}

void MyPickResultLayer::strokePath(QPainter& painter, const QPainterPath& path, double dashPhase)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(path, QPen(QColor::fromRgbF(1, 1, 0, 0.6f), 6, Qt::SolidLine, Qt::FlatCap));
    QPen dashed(QColor::fromRgbF(0, 0, 1, 0.4f), 2, Qt::CustomDashLine, Qt::FlatCap);
    // Qt counts dashes in line widths: 8 pixels on, 8 off.
    dashed.setDashPattern({8.0 / 2, 8.0 / 2});
    dashed.setDashOffset(std::fmod(dashPhase, 16.0) / 2);
    painter.strokePath(path, dashed);
    painter.restore();
}

#include "MyPickResultLayer.h"

#include "MapViewLog.h"
#include "MyColor.h"
#include "MyFlightDataLayer.h"
#include "MyMapViewV2.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

constexpr double symbolNauticalMiles = 4;
constexpr double shadowBlurRadius = 4;
constexpr double shadowAlpha = 0.8;
// The line runs this many times its own length beyond its first point on each side, across the whole view.
constexpr double lineReach = 10;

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

void MyPickResultLayer::drawRect(QPainter& painter, const QRectF&)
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
        drawLegHilit(painter);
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

void MyPickResultLayer::drawLegHilit(QPainter& painter)
{
    if (!_legEquation)
        recomputeLegEquation();
    if (!_legEquation)
        return;
    strokeLineEquation(painter, *_legEquation);
    strokeLineEquation(painter, _legEquation->perpendicularAtPoint(_pickResult->location()));
}

void MyPickResultLayer::strokeLineEquation(QPainter& painter, const MyLineEquation& line)
{
    QPainterPath path;
    path.moveTo(line.pointAtIndex(-lineReach));
    path.lineTo(line.pointAtIndex(lineReach));
    strokePath(painter, path);
}

void MyPickResultLayer::strokePath(QPainter& painter, const QPainterPath& path)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(path, QPen(QColor::fromRgbF(1, 1, 0, 0.6f), 6, Qt::SolidLine, Qt::FlatCap));
    QPen dashed(QColor::fromRgbF(0, 0, 1, 0.4f), 2, Qt::CustomDashLine, Qt::FlatCap);
    // Qt counts dashes in line widths: 8 pixels on, 8 off.
    dashed.setDashPattern({8.0 / 2, 8.0 / 2});
    dashed.setDashOffset(0);
    painter.strokePath(path, dashed);
    painter.restore();
}

/*
 * Draws latitude and longitude lines over another layer by projecting the corners of small cells
 * and joining them with straight strokes. Setup takes the layer's bounds and reference and picks a
 * line spacing from its longitude span. Drawing turns the requested rectangle into a latitude and
 * longitude box, converts that to grid coordinates and walks the cells in it. The projection has
 * to be set before either step, since both stop with a diagnostic without it.
 */
#include "MyGeoProjectedGridLayer.h"

#include "GeoKitLog.h"
#include "MyAffineTransformAdditions.h"
#include "MyAngleText.h"
#include "MyNumberFormat.h"
#include "MyRect.h"

#include <QPainter>
#include <cmath>
#include <numbers>

namespace {

constexpr double degree = std::numbers::pi / 180;

struct StepChoice {
    double minimumSpan; // degrees of longitude
    double majorStep;   // radians
    uint32_t minorCount;
};

// Widest span first, because the search in setupWithLayer stops at the first row that fits: a span
// of 20° passes 90 and 30 and takes the 15° row, where every third grid line is a major one.
constexpr StepChoice stepChoices[] = {
    {90, 90 * degree, 3}, {30, 30 * degree, 3}, {15, 15 * degree, 3}, {3, 3 * degree, 3}, {1, 1 * degree, 2},
};

} // namespace

std::shared_ptr<MyGeoProjectedGridLayer> MyGeoProjectedGridLayer::create()
{
    return std::shared_ptr<MyGeoProjectedGridLayer>(new MyGeoProjectedGridLayer());
}

void MyGeoProjectedGridLayer::setupWithLayer(const MyGeoLayer& layer)
{
    static const char* const method = "-[MyGeoProjectedGridLayer setupWithLayer:]";
    if (!_projection) {
        MyLog(lcGeoKit, "%s aborts because _projection is nil", method);
        return;
    }
    // Bounds and reference change before the conversion is tried, so a layer that cannot be
    // projected still replaces them, while the step and the label style keep their former values.
    _bounds = layer.bounds();
    _reference = layer.reference();
    MyGeoBounds geoBounds = MyZeroGeoBounds;
    if (!convertRectToGeoBounds(_bounds, geoBounds)) {
        MyLog(lcGeoKit, "%s cannot project %s", method, MyUtf8(MyStringFromRect(_bounds)));
        return;
    }
    const double span = (geoBounds.maxlon - geoBounds.minlon) / degree;
    // A third of a degree, since 180 / 540 = 1/3. It stays when no row fits, as for a span under
    // 1°, and makes every tenth grid line a major one.
    _gridMajorStep = std::numbers::pi / 540; // 20'
    _gridMinorCount = 10;
    for (const StepChoice& choice : stepChoices) {
        if (span >= choice.minimumSpan) {
            _gridMajorStep = choice.majorStep;
            _gridMinorCount = choice.minorCount;
            break;
        }
    }
    _textAttributes.font = MyTextAttributes::defaultFont();
    _textAttributes.font.setBold(true);
    _textAttributes.foregroundColor = QColor::fromRgbF(2.0f / 3, 2.0f / 3, 2.0f / 3); // light grey
}

void MyGeoProjectedGridLayer::convertLatitudeLongitudeToGridPoint(double latitude, double longitude,
                                                                  QPointF& gridPoint) const
{
    gridPoint = QPointF(longitude, latitude) / minorStep();
}

void MyGeoProjectedGridLayer::convertGridPointToLatitudeLongitude(QPointF gridPoint, double& latitude,
                                                                  double& longitude) const
{
    latitude = gridPoint.y() * minorStep();
    longitude = gridPoint.x() * minorStep();
}

QString MyGeoProjectedGridLayer::makeGridLabel(double value, bool isMeridian) const
{
    const MyDMS dms = MyDMSFromRadians(value);
    if (!std::isfinite(dms.seconds))
        return QString::fromLatin1(MyInvalidAngleText);
    // Zero lies in neither hemisphere, so the equator and the prime meridian get a blank in place
    // of the letter, which keeps the label's width.
    const bool zero = dms.degrees == 0 && dms.minutes == 0 && dms.seconds == 0;
    const char letter = zero ? ' ' : isMeridian ? (dms.sign < 0 ? 'W' : 'E') : (dms.sign < 0 ? 'S' : 'N');
    const int seconds = int(dms.seconds);
    // The form is chosen from the seconds before truncation. Longitudes take three digits of
    // degrees because they run to 180, latitudes two: 5° 30' prints as E 005°30' on a meridian and
    // N 05°30' on a parallel.
    if (dms.seconds != 0)
        return isMeridian ? MyCFormatQ("%c %03d°%02d'%02d\"", letter, dms.degrees, dms.minutes, seconds)
                          : MyCFormatQ("%c %02d°%02d'%02d\"", letter, dms.degrees, dms.minutes, seconds);
    if (dms.minutes != 0)
        return isMeridian ? MyCFormatQ("%c %03d°%02d'", letter, dms.degrees, dms.minutes)
                          : MyCFormatQ("%c %02d°%02d'", letter, dms.degrees, dms.minutes);
    return isMeridian ? MyCFormatQ("%c %03d°", letter, dms.degrees) : MyCFormatQ("%c %02d°", letter, dms.degrees);
}

void MyGeoProjectedGridLayer::drawInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect,
                                         const QRectF&, uint32_t)
{
    static const char* const method = "-[MyGeoProjectedGridLayer drawInRect:fromRect:visibleRect:options:]";
    const QTransform transform = MyAffineTransformAdditions::transformFromRect(fromRect, inRect);
    if (!_projection) {
        MyLog(lcGeoKit, "%s aborts because _projection is nil", method);
        return;
    }
    MyGeoBounds geoBounds = MyZeroGeoBounds;
    if (!convertRectToGeoBounds(fromRect, geoBounds)) {
        MyLog(lcGeoKit, "%s failed to project %s", method, MyUtf8(MyStringFromRect(fromRect)));
        return;
    }
    QPointF lower;
    QPointF upper;
    convertLatitudeLongitudeToGridPoint(geoBounds.minlat, geoBounds.minlon, lower);
    convertLatitudeLongitudeToGridPoint(geoBounds.maxlat, geoBounds.maxlon, upper);
    if (!isDrawableCellRange(lower, upper, method))
        return;
    int failures = 0;
    // Rounding outwards takes in cells cut by the edge: 4.3 to 6.2 visits 4 to 7, and the cell at
    // 7 draws the line that closes the cell at 6. Going through float absorbs tiny division
    // errors, so 4.9999999999 counts as 5.
    for (double gx = std::floor(float(lower.x())); gx <= std::ceil(float(upper.x())); ++gx)
        for (double gy = std::floor(float(lower.y())); gy <= std::ceil(float(upper.y())); ++gy)
            if (!drawCellAtGridPoint(painter, QPointF(gx, gy), transform))
                ++failures;
    if (failures > 0)
        MyLog(lcGeoKit, "%s failed to draw some vertices", method);
}

bool MyGeoProjectedGridLayer::drawCellAtGridPoint(QPainter& painter, QPointF gridPoint, const QTransform& transform)
{
    const double n = _gridMinorCount;
    // std::remainder measures from the nearest multiple, so it is 0 on major lines on both sides
    // of the origin. With a count of 3, positions -2, 1 and 4 all leave 1; a truncating remainder
    // would give -2 for the first.
    const double rx = std::remainder(gridPoint.x(), n);
    const double ry = std::remainder(gridPoint.y(), n);
    const double m = minorStep();
    double latitude = 0;
    double longitude = 0;
    convertGridPointToLatitudeLongitude(gridPoint, latitude, longitude);
    painter.save();
    // A label goes on a major line, in a cell just past a major crossing, where it starts clear of
    // the crossing. The two results are joined at the end so that a failed bottom edge does not
    // stop the left one from being drawn.
    const bool bottom = drawLineFromLatitude(painter, latitude, longitude, latitude, longitude + m,
                                             ry == 0 && rx == 1, false, transform, ry == 0 ? 3 : 1);
    const bool left = drawLineFromLatitude(painter, latitude, longitude, latitude + m, longitude, rx == 0 && ry == 1,
                                           true, transform, rx == 0 ? 3 : 1);
    painter.restore();
    return bottom && left;
}

bool MyGeoProjectedGridLayer::drawLineFromLatitude(QPainter& painter, double fromLatitude, double fromLongitude,
                                                   double toLatitude, double toLongitude, bool drawValue,
                                                   bool isMeridian, const QTransform& transform, double lineWidth)
{
    QPointF from;
    QPointF to;
    // Both ends are projected before anything is painted, so a failure leaves no partial stroke.
    // The stroke is straight; a curved parallel emerges from many short cell edges.
    if (!convertLatitudeLongitudeToPoint(fromLatitude, fromLongitude, from)
        || !convertLatitudeLongitudeToPoint(toLatitude, toLongitude, to)) {
        MyLog(lcGeoKit, "%s failed to draw from (%s, %s) to (%s, %s)",
              "-[MyGeoProjectedGridLayer drawLineFromLatitude:longitude:toLatitude:longitude:drawValue:isMeridian:transform:]",
              MyUtf8(MyStringFromRadians(false, false, fromLatitude)),
              MyUtf8(MyStringFromRadians(true, false, fromLongitude)),
              MyUtf8(MyStringFromRadians(false, false, toLatitude)),
              MyUtf8(MyStringFromRadians(true, false, toLongitude)));
        return false;
    }
    const QString label = drawValue ? makeGridLabel(isMeridian ? fromLongitude : fromLatitude, isMeridian) : QString();
    strokeLine(painter, transform.map(from), transform.map(to), lineWidth, label);
    return true;
}

QString MyGeoProjectedGridLayer::description() const
{
    return QStringLiteral("<MyGeoProjectedGridLayer: bounds=%1, worldBounds=%2, reference=%3, projection=%4, "
                          "majorStep=%5, minorCount=%6, font=%7>")
        .arg(MyStringFromRect(_bounds), MyStringFromRect(convertToWorldRect(_bounds)), referenceDescription(),
             _projection ? _projection->description() : QStringLiteral("(null)"), MyCFormatQ("%lf", _gridMajorStep),
             MyCFormatQ("%u", _gridMinorCount), _textAttributes.font.toString());
}

/*
 * Draws a world-unit grid by walking the minor cells under the requested rectangle and stroking
 * two edges of each. Coordinates go from layer pixels to world to grid to find the cells, then
 * back from grid to world to layer pixels and through the drawing transform to stroke them. The
 * step, minor count and label format are normally chosen together by setupWithLayer(), and setters
 * called before it are overwritten. The setters refuse values that would break the division by the
 * minor step or the printf call.
 */
#include "MyGeoGridLayer.h"

#include "GeoKitLog.h"
#include "MyAffineTransformAdditions.h"
#include "MyGeometry.h"
#include "MyNumberFormat.h"
#include "MyPrecondition.h"
#include "MyRect.h"

#include <QPainter>
#include <QRegularExpression>
#include <cmath>
#include <numbers>

namespace {

// One double conversion, any "%%" aside: the format is handed to printf with exactly one double.
bool isOneDoubleFormat(const QString& format)
{
    // "%%" is tried first, so in "%%f" the f is plain text. A "*" width is not accepted, since it
    // would take a further argument from printf.
    static const QRegularExpression conversion(QStringLiteral("%(%|[-+ #0]*[0-9]*(\\.[0-9]*)?l?[fFeEgGaA])"));
    qsizetype doubles = 0;
    qsizetype percents = 0; // every "%" of the format must belong to a conversion or to a "%%"
    auto matches = conversion.globalMatch(format);
    while (matches.hasNext()) {
        const auto match = matches.next();
        if (match.captured(1) != QStringLiteral("%"))
            ++doubles;
        percents += match.captured(0).count(QLatin1Char('%'));
    }
    // "%.0f m %%" has one double and 3 of 3 percent signs matched, so it passes. "%d %f" also has
    // one double but only 1 of 2 signs matched, so it is refused.
    return doubles == 1 && percents == format.count(QLatin1Char('%'));
}

struct StepChoice {
    double threshold;
    double majorStep;
    uint32_t minorCount;
    const char* valueFormat;
};

// Must stay in descending order, because the first threshold below the width wins. A width of
// 25000 takes step 10000 with 5 minor cells of 2000; a width of exactly 1000 is not above 1000 and
// takes step 100.
constexpr StepChoice stepChoices[] = {
    {1000000, 1000000, 5, "%.0f"}, {100000, 100000, 5, "%.0f"}, {10000, 10000, 5, "%.0f"},
    {1000, 1000, 5, "%.0f"},       {100, 100, 5, "%.0f"},       {10, 10, 10, "%.1f"},
    {1, 1, 10, "%.2f"},            {0.1, 0.1, 10, "%.3f"},
};

} // namespace

std::shared_ptr<MyGeoGridLayer> MyGeoGridLayer::create()
{
    return std::shared_ptr<MyGeoGridLayer>(new MyGeoGridLayer());
}

// Starts with a reference in place, so the world conversions work before setupWithLayer() is
// called.
MyGeoGridLayer::MyGeoGridLayer() : _reference(MyGeoReference::identityReference())
{
}

MyGeoGridLayer::~MyGeoGridLayer() = default;

void MyGeoGridLayer::setupWithLayer(const MyGeoLayer& layer)
{
    _reference = layer.reference();
    _bounds = layer.bounds();
    const double width = convertToWorldRect(_bounds).width();
    // Kept when no threshold is passed, that is for a width of 0.1 or less, or NaN.
    _gridMajorStep = 0.01;
    _gridMinorCount = 10;
    _valueFormat = QStringLiteral("%.4f");
    for (const StepChoice& choice : stepChoices) {
        if (width > choice.threshold) {
            _gridMajorStep = choice.majorStep;
            _gridMinorCount = choice.minorCount;
            _valueFormat = QString::fromLatin1(choice.valueFormat);
            break;
        }
    }
}

void MyGeoGridLayer::setReference(std::shared_ptr<const MyGeoReference> reference)
{
    MY_PRECONDITION(reference != nullptr);
    _reference = std::move(reference);
}

void MyGeoGridLayer::setGridMajorStep(double step)
{
    MY_PRECONDITION(std::isfinite(step) && step > 0);
    _gridMajorStep = step;
}

void MyGeoGridLayer::setGridMinorCount(uint32_t count)
{
    MY_PRECONDITION(count > 0);
    _gridMinorCount = count;
}

void MyGeoGridLayer::setValueFormat(const QString& valueFormat)
{
    MY_PRECONDITION(isOneDoubleFormat(valueFormat));
    _valueFormat = valueFormat;
}

// With major step 10000 and 5 minor cells the minor step is 2000, so world x 7000 becomes 3.5.
QPointF MyGeoGridLayer::convertToGridPoint(QPointF worldPoint) const
{
    return worldPoint / minorStep();
}

QPointF MyGeoGridLayer::convertFromGridPoint(QPointF gridPoint) const
{
    return gridPoint * minorStep();
}

QString MyGeoGridLayer::makeGridLabel(double value, bool) const
{
    // Single precision holds whole numbers exactly only up to 16777216, so larger coordinates may
    // be rounded in the label. The temporary UTF-8 buffer lives until the full expression ends,
    // long enough for the call.
    return QString::fromStdString(MyCFormat(_valueFormat.toUtf8().constData(), double(float(value))));
}

bool MyGeoGridLayer::isDrawableCellRange(QPointF lower, QPointF upper, const char* method)
{
    // Counts as the loops of drawInRect() do, both ends included: from 0.2 to 2.5 the cells are 0,
    // 1, 2 and 3, and 3 - 0 + 1 = 4. The two must be changed together.
    const double columns = std::ceil(float(upper.x())) - std::floor(float(lower.x())) + 1;
    const double rows = std::ceil(float(upper.y())) - std::floor(float(lower.y())) + 1;
    if (std::isfinite(columns) && std::isfinite(rows) && columns * rows <= maximumCellCount)
        return true;
    MyLog(lcGeoKit, "%s too many cells from %s to %s", method, MyUtf8(MyStringFromPoint(lower)),
          MyUtf8(MyStringFromPoint(upper)));
    return false;
}

void MyGeoGridLayer::drawInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect, const QRectF&,
                                uint32_t)
{
    const QTransform transform = MyAffineTransformAdditions::transformFromRect(fromRect, inRect);
    const QPointF a = convertToGridPoint(convertToWorldPoint(fromRect.topLeft()));
    const QPointF b = convertToGridPoint(
        convertToWorldPoint(QPointF(fromRect.x() + fromRect.width(), fromRect.y() + fromRect.height())));
    // A reference may turn an axis over: the cells run from the smaller coordinate to the larger.
    const QPointF lower(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
    const QPointF upper(std::max(a.x(), b.x()), std::max(a.y(), b.y()));
    if (!isDrawableCellRange(lower, upper, "-[MyGeoGridLayer drawInRect:fromRect:visibleRect:options:]"))
        return;
    // The upper end is included because a cell strokes only its bottom and left edges; the closing
    // lines on the right and top belong to the next cells.
    for (double gx = std::floor(float(lower.x())); gx <= std::ceil(float(upper.x())); ++gx)
        for (double gy = std::floor(float(lower.y())); gy <= std::ceil(float(upper.y())); ++gy)
            drawCellAtGridPoint(painter, QPointF(gx, gy), transform);
}

void MyGeoGridLayer::drawCellAtGridPoint(QPainter& painter, QPointF gridPoint, const QTransform& transform)
{
    const double n = _gridMinorCount;
    // remainder() rounds the quotient to the nearest whole number, ties to even, so results run
    // from -n/2 to n/2. With n = 5, cells 2 and 7 both give 2 and are labelled. With n = 10, cell
    // 5 gives 5 but cell 15 gives -5, so labels come at 5, 25 and so on. With n = 1 every line is
    // major and labelled.
    const double rx = std::remainder(gridPoint.x(), n);
    const double ry = std::remainder(gridPoint.y(), n);
    const double labelled = std::floor(n / 2);
    // strokeLine() changes the pen's width; the restore below gives the caller's pen back.
    painter.save();
    drawLineFromPoint(painter, convertFromGridPoint(gridPoint), convertFromGridPoint(gridPoint + QPointF(1, 0)),
                      ry == 0 && rx == labelled, false, transform, ry == 0 ? 3 : 1);
    drawLineFromPoint(painter, convertFromGridPoint(gridPoint), convertFromGridPoint(gridPoint + QPointF(0, 1)),
                      rx == 0 && ry == labelled, true, transform, rx == 0 ? 3 : 1);
    painter.restore();
}

void MyGeoGridLayer::drawLineFromPoint(QPainter& painter, QPointF from, QPointF to, bool drawValue, bool isMeridian,
                                       const QTransform& transform, double lineWidth)
{
    // A meridian keeps its x along its length and a horizontal line its y, so the start point is
    // enough. An empty label tells strokeLine() to write none.
    const QString label = drawValue ? makeGridLabel(isMeridian ? from.x() : from.y(), isMeridian) : QString();
    strokeLine(painter, transform.map(convertFromWorldPoint(from)), transform.map(convertFromWorldPoint(to)), lineWidth,
               label);
}

void MyGeoGridLayer::strokeLine(QPainter& painter, QPointF from, QPointF to, double width, const QString& label) const
{
    // Neighbouring cells round a shared end to the same pixel centre, so their segments meet
    // without a gap.
    const auto snapped = [](QPointF p) {
        return QPointF(std::round(float(p.x())) + 0.5, std::round(float(p.y())) + 0.5);
    };
    const QPointF start = snapped(from);
    const QPointF end = snapped(to);
    QPen pen = painter.pen();
    pen.setWidthF(width);
    painter.setPen(pen);
    painter.drawLine(start, end);
    if (label.isEmpty())
        return;

    const QPointF v = (end - start) / 2;
    // Both ends fell on the same pixel: there is no direction to normalise and no room for a
    // label.
    if (v.isNull())
        return;
    const QSizeF size = MySizeWithAttributes(label, _textAttributes);
    // The half segment turned a quarter clockwise with y up: (1, 0) becomes (0, -1), which puts
    // the label below.
    const QPointF normal = MyVectorNormalize(QPointF(v.y(), -v.x()));
    // Half the text height plus a gap of 1, so a text 12 high is centred 7 away from the line.
    const double d = 1 + size.height() / 2;
    const float angle = MyVectorAngle(QPointF(0, 1), -d * normal);
    painter.save();
    // The order matters: move to the label's centre, turn there, then step back half the text size
    // so that it turns about its middle.
    painter.translate(start + v + d * normal);
    painter.rotate(angle * 180.0 / std::numbers::pi);
    painter.translate(-size.width() / 2, -size.height() / 2);
    MyDrawStringAtPoint(painter, label, QPointF(0, 0), _textAttributes);
    painter.restore();
}

QString MyGeoGridLayer::referenceDescription() const
{
    if (!_reference)
        return QStringLiteral("(null)");
    const QTransform& t = _reference->toWorldTransform();
    // 17 significant digits are enough to tell any two doubles apart.
    return MyCFormatQ("{%.17g, %.17g, %.17g, %.17g, %.17g, %.17g}", t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy());
}

QString MyGeoGridLayer::description() const
{
    // The texts go into one arg() call, so a percent sign in the value format is not taken for a
    // placeholder.
    return QStringLiteral("<MyGeoGridLayer: bounds=%1, worldBounds=%2, reference=%3, majorStep=%4, minorCount=%5, "
                          "font=%6, valueFormat=%7>")
        .arg(MyStringFromRect(_bounds), MyStringFromRect(convertToWorldRect(_bounds)), referenceDescription(),
             MyCFormatQ("%lf", _gridMajorStep), MyCFormatQ("%u", _gridMinorCount), _textAttributes.font.toString(),
             _valueFormat);
}

void MyGeoGridLayer::test() const
{
    static const char* const method = "-[MyGeoGridLayer test]";
    const QRectF b = bounds();
    const QPointF p(b.x() + b.width(), b.y() + b.height());
    // The last logged point should match the first up to rounding when the reference converts both
    // ways.
    const QPointF wp = convertToWorldPoint(p);
    MyLog(lcGeoKit, "%s p  = %s", method, MyUtf8(MyStringFromPoint(p)));
    MyLog(lcGeoKit, "%s wp = %s", method, MyUtf8(MyStringFromPoint(wp)));
    MyLog(lcGeoKit, "%s p2 = %s", method, MyUtf8(MyStringFromPoint(convertFromWorldPoint(wp))));
}

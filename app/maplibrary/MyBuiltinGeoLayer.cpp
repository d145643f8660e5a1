/*
 * Draws the outline and the aerodromes held by a MyBuiltinSublayer. Each draw derives one
 * transform from the source and destination rectangles, maps the sublayer's paths and points
 * through it, chooses symbol and font sizes from the drawn height, then paints background, outline
 * and aerodromes in that order. Two caches save work: mapped geometry is kept while the transform
 * is unchanged, and laid-out labels are kept while their font sizes are unchanged. Points and
 * labels are matched by index, so both must follow the order of the sublayer's aerodromes.
 */
#include "MyBuiltinGeoLayer.h"

#include "MyAffineTransformAdditions.h"
#include "MyColor.h"
#include "MyRect.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// The colour mixed with black by the level (0 keeps it, 1 is black).
QColor shadowWithLevel(const QColor& color, float level)
{
    // A level of 0.3 keeps 70 percent of each colour channel; alpha is passed on unchanged.
    const float keep = 1.0f - level;
    return QColor::fromRgbF(color.redF() * keep, color.greenF() * keep, color.blueF() * keep, color.alphaF());
}

QFont systemFont(int pixelSize, bool bold)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // QFont does not accept a pixel size below 1.
    font.setPixelSize(std::max(pixelSize, 1));
    font.setBold(bold);
    return font;
}

// Text drawn upright with its top-left corner at the top-left corner of a rectangle of the y-up user space:
// flipped back locally around that corner.
void drawText(QPainter& painter, const QStaticText& text, const QFont& font, const QRectF& rect)
{
    painter.save();
    painter.translate(rect.x(), rect.y() + rect.height());
    painter.scale(1, -1);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Static text is placed by its top-left corner, not by its baseline, so the translated origin
    // is already the right position.
    painter.drawStaticText(QPointF(0, 0), text);
    painter.restore();
}

QStaticText staticText(const QString& text, const QFont& font)
{
    QStaticText result(text);
    // Plain text keeps a name containing markup characters from being read as rich text.
    result.setTextFormat(Qt::PlainText);
    // Laying out here moves the cost out of the draw; it must use the same font as the later
    // drawing, or Qt lays the text out again.
    result.prepare(QTransform(), font);
    return result;
}

} // namespace

std::shared_ptr<MyBuiltinGeoLayer> MyBuiltinGeoLayer::create(const MyWDBData& wdbData,
                                                             const MyAirportRecordArray& airports)
{
    std::shared_ptr<MyBuiltinSublayer> sublayer = MyBuiltinSublayer::create(wdbData, airports);
    // A sublayer that cannot be built yields no layer at all, so an existing layer has complete
    // geometry.
    if (!sublayer)
        return nullptr;
    return std::shared_ptr<MyBuiltinGeoLayer>(new MyBuiltinGeoLayer(std::move(sublayer)));
}

MyBuiltinGeoLayer::MyBuiltinGeoLayer(std::shared_ptr<MyBuiltinSublayer> sublayer)
    : MyGeoScaleLayer(std::move(sublayer))
{
}

std::shared_ptr<MyBuiltinSublayer> MyBuiltinGeoLayer::builtinSublayer() const
{
    // The static cast holds because the only constructor accepts nothing but a MyBuiltinSublayer.
    return std::static_pointer_cast<MyBuiltinSublayer>(sublayer());
}

QRectF MyBuiltinGeoLayer::bounds() const
{
    return MyInsetRect(MyGeoScaleLayer::bounds(), -10, -10);
}

const QSet<QString>& MyBuiltinGeoLayer::leftHandCodeSet()
{
    // LFAT and LFQD appear in both sets; as this one is consulted first, their names go to the
    // left. A code in neither set gets its name below the dot.
    static const QSet<QString> codes {
        "LFAG", "LFAT", "LFBF", "LFBI", "LFBO", "LFBT", "LFCA", "LFCD", "LFCP", "LFCX", "LFCY", "LFDG",
        "LFDK", "LFDP", "LFEJ", "LFEN", "LFEQ", "LFEZ", "LFFE", "LFFR", "LFGI", "LFGK", "LFGM", "LFHO",
        "LFIP", "LFIR", "LFKM", "LFKX", "LFKZ", "LFLM", "LFLY", "LFLZ", "LFME", "LFMH", "LFMI", "LFMY",
        "LFNE", "LFNJ", "LFNP", "LFNR", "LFNT", "LFNX", "LFOH", "LFOT", "LFPB", "LFPF", "LFPH", "LFPT",
        "LFQD", "LFQI", "LFQP", "LFRD", "LFSA", "LFST", "LFSV", "LFSX", "LFTB", "LFTF", "LFXA",
    };
    return codes;
}

const QSet<QString>& MyBuiltinGeoLayer::rightHandCodeSet()
{
    static const QSet<QString> codes {
        "LFAT", "LFBZ", "LFCB", "LFCH", "LFCI", "LFCN", "LFDN", "LFDQ", "LFDT", "LFDX", "LFEF", "LFEK", "LFFK",
        "LFFL", "LFGC", "LFGN", "LFGP", "LFGZ", "LFHX", "LFIT", "LFIX", "LFIY", "LFJA", "LFJL", "LFJV", "LFLB",
        "LFLT", "LFLX", "LFMA", "LFMC", "LFMG", "LFML", "LFMV", "LFNG", "LFNH", "LFNQ", "LFNZ", "LFOU", "LFOW",
        "LFOY", "LFPG", "LFPV", "LFPZ", "LFQD", "LFQM", "LFRC", "LFRZ", "LFSD", "LFSF", "LFSN", "LFxx",
    };
    return codes;
}

void MyBuiltinGeoLayer::drawInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect,
                                   const QRectF& visibleRect, uint32_t)
{
    const QTransform transform = MyAffineTransformAdditions::transformFromRect(fromRect, inRect);
    // A source without area maps onto nothing.
    if (!std::isfinite(transform.m11()) || !std::isfinite(transform.m22()) || !std::isfinite(transform.dx())
        || !std::isfinite(transform.dy()) || transform.m11() == 0 || transform.m22() == 0)
        return;
    // Must run before both drawing steps, which read the arrays and sizes it prepares.
    constructPathAndPointArrays(transform);
    drawBackground(painter, inRect, MyAffineTransformAdditions::transformRect(transform, visibleRect));
    drawAirports(painter, inRect);
}

void MyBuiltinGeoLayer::constructPathAndPointArrays(const QTransform& transform)
{
    const QPointF s = scale();
    // Qt applies the left factor first: sublayer coordinates are scaled by the layer's scale, then
    // mapped into the destination.
    const QTransform m = QTransform::fromScale(s.x(), s.y()) * transform;
    // The comparison covers translation too, so a pan maps the geometry again although the sizes
    // stay the same. It also relies on the sublayer's geometry not changing after creation.
    if (_lastScale && *_lastScale == m)
        return;
    // Has to be set before constructDrawingAttributes, which dereferences it to find the drawn
    // height.
    _lastScale = m;
    const std::shared_ptr<MyBuiltinSublayer> geometry = builtinSublayer();
    _bezierPathArray.clear();
    _bezierPathArray.reserve(geometry->bezierPathArray().size());
    for (const QPainterPath& path : geometry->bezierPathArray())
        _bezierPathArray.push_back(m.map(path));
    _airportPointArray.clear();
    _airportPointArray.reserve(geometry->airportPointArray().size());
    for (const MyAirportPoint& airport : geometry->airportPointArray())
        _airportPointArray.push_back({m.map(airport.point), airport.record});
    constructDrawingAttributes();
}

void MyBuiltinGeoLayer::constructDrawingAttributes()
{
    // H: the outline's height in layer pixels; h: the height it is drawn at.
    const QRectF outline = builtinSublayer()->bounds();
    const float H = float(outline.height());
    // The absolute value keeps the height positive when the mapping flips the y axis.
    const float h = std::fabs(float(MyAffineTransformAdditions::transformRect(*_lastScale, outline).height()));
    // An outline no higher than 1000 pixels is always drawn with the largest sizes.
    const float f = H > 1000.0f ? (std::min(std::max(h, 1000.0f), H) - 1000.0f) / (H - 1000.0f) : 1.0f;
    _drawingAttributes.symbolSize = rintf(15.0f * f + 5.0f);
    const int codeSize = int(rintf(11.0f * f + 9.0f));
    const int nameSize = int(rintf(11.0f * f + 7.0f));
    const std::vector<MyAirportPoint>& airports = builtinSublayer()->airportPointArray();
    // Font sizes are whole pixels, so small zoom steps often leave them unchanged and the labels
    // can stay. The symbol size is set before this return because it may change while the fonts do
    // not.
    if (_labels.size() == airports.size() && _drawingAttributes.codeFont.pixelSize() == codeSize
        && _drawingAttributes.nameFont.pixelSize() == nameSize)
        return;
    _drawingAttributes.codeFont = systemFont(codeSize, true);
    _drawingAttributes.nameFont = systemFont(nameSize, false);
    const QFontMetricsF codeMetrics(_drawingAttributes.codeFont);
    const QFontMetricsF nameMetrics(_drawingAttributes.nameFont);
    _labels.clear();
    _labels.reserve(airports.size());
    for (const MyAirportPoint& airport : airports) {
        const QString& code = airport.record->icaoCode();
        const QString& name = airport.record->shortName();
        // One label is added per aerodrome, without skipping any, since drawAirport looks labels
        // up by the aerodrome's index.
        _labels.push_back({staticText(code, _drawingAttributes.codeFont), staticText(name, _drawingAttributes.nameFont),
                           QSizeF(codeMetrics.horizontalAdvance(code), codeMetrics.height()),
                           QSizeF(nameMetrics.horizontalAdvance(name), nameMetrics.height())});
    }
}

void MyBuiltinGeoLayer::drawBackground(QPainter& painter, const QRectF& rect, const QRectF&) const
{
    painter.save();
    // The grey covers the whole destination, not only its visible part.
    painter.fillRect(rect, MyColor::grayColor1());
    const QColor fill = MyColor::groundColor();
    const QPen stroke(shadowWithLevel(fill, 0.3f), 1.0);
    for (const QPainterPath& path : _bezierPathArray) {
        painter.fillPath(path, fill);
        // Stroked after its own fill, which would otherwise cover the inner half of the line.
        painter.strokePath(path, stroke);
    }
    painter.restore();
}

void MyBuiltinGeoLayer::drawAirports(QPainter& painter, const QRectF& rect) const
{
    for (size_t index = 0; index < _airportPointArray.size(); ++index)
        drawAirport(painter, index, rect);
}

void MyBuiltinGeoLayer::drawAirport(QPainter& painter, size_t index, const QRectF& rect) const
{
    const QPointF location = _airportPointArray[index].point;
    const QString& code = _airportPointArray[index].record->icaoCode();
    const Label& label = _labels[index];
    // Rectangles are y-up: "above" the box is a larger y.
    const double S = _drawingAttributes.symbolSize;
    const QRectF dot(location.x() - S / 2, location.y() - S / 2, S, S);
    // Leaves a gap of 2 between dot and lettering. For a symbol of 10 at (100, 100), the dot spans
    // 95 to 105 and the box 93 to 107: the code starts at y = 107, and a name below ends at y =
    // 93.
    const QRectF box = MyInsetRect(dot, -2, -2);

    const double cw = label.codeSize.width();
    const double ch = label.codeSize.height();
    const QRectF codeRect(box.x() + box.width() / 2 - cw / 2, box.y() + box.height(), cw, ch);

    const double nw = label.nameSize.width();
    const double nh = label.nameSize.height();
    QRectF nameRect;
    // Left and right names are centred vertically on the dot; a left name ends at the box's left
    // edge, a right name starts at its right edge.
    if (leftHandCodeSet().contains(code))
        nameRect = QRectF(box.x() - nw, box.y() + box.height() / 2 - nh / 2, nw, nh);
    else if (rightHandCodeSet().contains(code))
        nameRect = QRectF(box.x() + box.width(), box.y() + box.height() / 2 - nh / 2, nw, nh);
    else
        nameRect = QRectF(box.x() + box.width() / 2 - nw / 2, box.y() - nh, nw, nh);

    // Tests the dot together with both texts, so a label still shows when its dot lies just
    // outside the rectangle.
    if (!MyIntersectsRect(MyUnionRect(MyUnionRect(box, codeRect), nameRect), rect))
        return;
    drawText(painter, label.code, _drawingAttributes.codeFont, codeRect);
    drawText(painter, label.name, _drawingAttributes.nameFont, nameRect);
    QPainterPath circle;
    circle.addEllipse(dot);
    // drawText restores the painter's state, so this is still the brush that the caller set.
    const QBrush& brush = painter.brush();
    painter.fillPath(circle, brush.style() == Qt::NoBrush ? QBrush(Qt::black) : brush);
}

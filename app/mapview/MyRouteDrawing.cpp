#include "MyRouteDrawing.h"

#include "MyColor.h"
#include "MyRouteSymbols.h"
#include "MyThreadHandOver.h"

#include <QImage>
#include <QThreadPool>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <latch>
#include <unordered_map>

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

// A path that shares no data with `path`. A QPainterPath builds the vector form that the paint engine strokes at its
// first stroke and keeps it in its shared data, which implicit copies share too; the bands draw the same figure at
// the same time, and two first strokes of one path on two threads race on that cache (one frees what the other
// reads). A figure's paths are therefore only read, never stroked, by the drawing: reading its elements builds
// nothing, and each drawing strokes copies whose cache is its own and dies with it. (The band pieces are plain
// point lists, which keep no cache.)
QPainterPath unsharedCopy(const QPainterPath& path)
{
    QPainterPath copy;
    copy.addPath(path);
    copy.setFillRule(path.fillRule());
    return copy;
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
    bandPieceBounds.reserve(bandPieces.size());
    for (const QPolygonF& piece : bandPieces)
        bandPieceBounds.push_back(piece.boundingRect().adjusted(-reach, -reach, reach, reach));
    // The wide white pass, its miters and round ends.
    const double trackReach = miterLimit * trackOuterWidth + 2;
    trackPieceBounds.reserve(trackPieces.size());
    for (const QPainterPath& piece : trackPieces)
        trackPieceBounds.push_back(piece.boundingRect().adjusted(-trackReach, -trackReach, trackReach, trackReach));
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
    // The pieces that reach the part drawn; the others would be stroked only to be clipped away.
    const QRectF viewBox = painter.transform().inverted().mapRect(QRectF(box));
    std::vector<size_t> bandPieces;
    for (size_t i = 0; i < figure.bandPieces.size(); ++i)
        if (figure.bandPieceBounds[i].intersects(viewBox))
            bandPieces.push_back(i);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    if (!bandPieces.empty()) {
        const MyShadow shadow = bandShadow(w);
        compose(painter, box, [&](QPainter& scratch) {
            scratch.translate(shadow.offset());
            for (int layer = 0; layer < MyShadow::layerCount; ++layer) {
                const double width = w + shadow.layerGrowth(layer);
                if (width <= 0)
                    continue;
                scratch.setPen(bandPen(shadow.coveredColor(layer, bandColor), width));
                for (size_t i : bandPieces)
                    scratch.drawPolyline(figure.bandPieces[i]);
            }
        });
        compose(painter, box, [&](QPainter& scratch) {
            scratch.setPen(bandPen(bandColor, w));
            for (size_t i : bandPieces)
                scratch.drawPolyline(figure.bandPieces[i]);
        });
    }

    // A disc of diameter 0.75·w on each selected waypoint.
    painter.setPen(Qt::NoPen);
    painter.setBrush(MyColor::routeHandleColor());
    for (const QPointF& handle : handles)
        painter.drawEllipse(handle, 0.375 * w, 0.375 * w);

    // The track twice: wide in white, then thin in the track colour, each piece stroked from this drawing's own
    // copy (see unsharedCopy).
    std::vector<QPainterPath> trackPieces;
    for (size_t i = 0; i < figure.trackPieces.size(); ++i)
        if (figure.trackPieceBounds[i].intersects(viewBox))
            trackPieces.push_back(unsharedCopy(figure.trackPieces[i]));
    painter.setBrush(Qt::NoBrush);
    for (const auto& [color, width] : {std::pair(QColor(Qt::white), trackOuterWidth),
                                       std::pair(MyColor::routeTrackColor(), trackInnerWidth)}) {
        const QPen pen = bandPen(color, width);
        for (const QPainterPath& piece : trackPieces)
            painter.strokePath(piece, pen);
    }
    painter.restore();
}

namespace {

QThreadPool& bandPool()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setObjectName(QStringLiteral("MyRouteDrawing"));
        return p;
    }();
    return *pool;
}

// Bands no thinner than this, so that each is worth a task.
constexpr int minimumBandHeight = 64;

} // namespace

void MyRouteDrawing::drawRoutesInBands(QImage& image, const QTransform& transform, const std::vector<MyRouteToDraw>& routes,
                                       float w, const QRect& part)
{
    const QRect region = part & image.rect();
    if (routes.empty() || region.isEmpty())
        return;
    // The bands are plain images over rows of the image's memory, in device pixels.
    const qreal ratio = image.devicePixelRatio();
    const QTransform toDevice = transform * QTransform::fromScale(ratio, ratio);
    const int threads = std::max(1, bandPool().maxThreadCount());
    const int bandCount = std::clamp(region.height() / minimumBandHeight, 1, threads);
    uchar* const bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const QImage::Format format = image.format();
    auto drawBand = [&](int band) {
        const int top = region.top() + region.height() * band / bandCount;
        const int bottom = region.top() + region.height() * (band + 1) / bandCount;
        QImage strip(bits + top * bytesPerLine, image.width(), bottom - top, bytesPerLine, format);
        QPainter painter(&strip);
        const QRect deviceRect(region.left(), 0, region.width(), bottom - top);
        painter.setClipRect(deviceRect);
        painter.setTransform(toDevice * QTransform::fromTranslate(0, -top));
        for (const MyRouteToDraw& route : routes)
            drawRoute(painter, deviceRect, *route.figure, route.bandColor, route.handles, w);
    };
    std::latch done(bandCount - 1);
    for (int band = 1; band < bandCount; ++band)
        MyStartOnPool(bandPool(), [&drawBand, &done, band] {
            drawBand(band);
            done.count_down();
        });
    drawBand(0);
    done.wait();
}

namespace {

// The handles of one drawing that the other lacks, as rectangles around their discs.
void addChangedHandles(std::vector<QRectF>& areas, const std::vector<QPointF>& a, const std::vector<QPointF>& b, float w)
{
    const double reach = 0.375 * w + 2;
    for (const QPointF& handle : a)
        if (std::find(b.begin(), b.end(), handle) == b.end())
            areas.emplace_back(handle.x() - reach, handle.y() - reach, 2 * reach, 2 * reach);
}

void addChangedRoute(std::vector<QRectF>& areas, const MyRouteToDraw& before, const MyRouteToDraw& after, float w)
{
    const MyRouteFigure& a = *before.figure;
    const MyRouteFigure& b = *after.figure;
    if (before.bandColor != after.bandColor || a.bandPieces.size() != b.bandPieces.size()
        || a.trackPieces.size() != b.trackPieces.size()) {
        areas.push_back(a.bounds);
        areas.push_back(b.bounds);
        return;
    }
    if (&a != &b && a.polyline != b.polyline) {
        for (size_t i = 0; i < a.bandPieces.size(); ++i)
            if (a.bandPieces[i] != b.bandPieces[i]) {
                areas.push_back(a.bandPieceBounds[i]);
                areas.push_back(b.bandPieceBounds[i]);
            }
        for (size_t i = 0; i < a.trackPieces.size(); ++i)
            if (a.trackPieces[i] != b.trackPieces[i]) {
                areas.push_back(a.trackPieceBounds[i]);
                areas.push_back(b.trackPieceBounds[i]);
            }
    }
    addChangedHandles(areas, before.handles, after.handles, w);
    addChangedHandles(areas, after.handles, before.handles, w);
}

} // namespace

std::optional<std::vector<QRectF>> MyRouteDrawing::changedAreas(const std::vector<MyRouteToDraw>& before,
                                                                const std::vector<MyRouteToDraw>& after, float w)
{
    std::unordered_map<const void*, size_t> indexBefore;
    std::unordered_map<const void*, size_t> indexAfter;
    for (size_t i = 0; i < before.size(); ++i)
        indexBefore.emplace(before[i].key, i);
    for (size_t i = 0; i < after.size(); ++i)
        indexAfter.emplace(after[i].key, i);
    std::vector<QRectF> areas;
    // Routes that came or went; those drawn in both must keep their order.
    std::vector<const void*> keptBefore;
    for (const MyRouteToDraw& route : before) {
        if (indexAfter.contains(route.key))
            keptBefore.push_back(route.key);
        else
            areas.push_back(route.figure->bounds);
    }
    size_t kept = 0;
    for (const MyRouteToDraw& route : after) {
        const auto found = indexBefore.find(route.key);
        if (found == indexBefore.end()) {
            areas.push_back(route.figure->bounds);
            continue;
        }
        if (kept >= keptBefore.size() || keptBefore[kept++] != route.key)
            return std::nullopt;
        addChangedRoute(areas, before[found->second], route, w);
    }
    return areas;
}

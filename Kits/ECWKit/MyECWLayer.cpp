/*
 * Turns drawing calls into read requests and places the file on the map. On creation, the header's
 * cell size, origin and names become a reference and a projection. drawInRect() first tells the
 * file view where the file lies and which region is needed, then paints the last image at hand
 * without waiting for the read. When a read yields an image, the queue's thread enters
 * fileViewNeedsRefresh(), whose notification tells listeners that the layer has something new to
 * draw.
 */
#include "MyECWLayer.h"

#include "ECWKitLog.h"
#include "MyAffineTransformAdditions.h"
#include "MyRect.h"

#include <algorithm>
#include <cmath>

using namespace MyAffineTransformAdditions;

namespace {

// Lambert-93 (EPSG:2154), the projection of charts on RGF93.
std::shared_ptr<const MyGeoProjection> lambert93Projection()
{
    static const auto projection = MyGeoProjection::create(
        QStringLiteral("Lambert 93"), 1,
        {QStringLiteral("proj=lcc"), QStringLiteral("lat_1=49"), QStringLiteral("lat_2=44"),
         QStringLiteral("lat_0=46.5"), QStringLiteral("lon_0=3"), QStringLiteral("x_0=700000"),
         QStringLiteral("y_0=6600000"), QStringLiteral("ellps=GRS80"), QStringLiteral("units=m")});
    return projection;
}

// Destination rectangles computed from two drawing calls differ in their last bits; a difference this small must
// not make the file view read the whole screen again.
double tolerance(const QRectF& rect)
{
    // The relative part matters only for large coordinates: a magnitude of 1000 gives about 0.001,
    // one of 1e9 gives 0.002.
    const double magnitude = std::max({std::abs(rect.x()), std::abs(rect.y()), std::abs(rect.width()),
                                       std::abs(rect.height()), 1.0});
    return 1e-3 + magnitude * 1e-12;
}

bool nearlyEqualRects(const QRectF& a, const QRectF& b)
{
    const double e = tolerance(a);
    return std::abs(a.x() - b.x()) <= e && std::abs(a.y() - b.y()) <= e && std::abs(a.width() - b.width()) <= e
        && std::abs(a.height() - b.height()) <= e;
}

bool nearlyContainsRect(const QRectF& outer, const QRectF& inner)
{
    // The called scope is empty before the first request and after releaseImage(), so this answer
    // leads to a read.
    if (MyIsEmptyRect(outer) || MyIsEmptyRect(inner))
        return false;
    const double e = tolerance(outer);
    return inner.x() >= outer.x() - e && inner.y() >= outer.y() - e
        && inner.x() + inner.width() <= outer.x() + outer.width() + e
        && inner.y() + inner.height() <= outer.y() + outer.height() + e;
}

} // namespace

std::shared_ptr<MyECWLayer> MyECWLayer::create(const QString& path)
{
    auto fileView = MyECWFileView::create(path);
    if (!fileView)
        return nullptr;
    return std::shared_ptr<MyECWLayer>(new MyECWLayer(std::move(fileView)));
}

MyECWLayer::MyECWLayer(std::unique_ptr<MyECWFileView> fileView) : _fileView(std::move(fileView))
{
    _fileView->setDelegate(this);
    computeReference();
    const auto& info = _fileView->fileInfo();
    _projection = projectionForHeader(QString::fromUtf8(info.szDatum), QString::fromUtf8(info.szProjection));
}

MyECWLayer::~MyECWLayer()
{
    // _fileView is declared first and so destroyed last; leaving the wait to its own destructor
    // would let a read call back into a layer already partly gone.
    _fileView->stop();
}

void MyECWLayer::computeReference()
{
    const auto& info = _fileView->fileInfo();
    // Cells counted from the top-left corner of the file, then flipped to count the layer's pixels from the bottom.
    const auto fromTop = MyGeoReference::create(QPointF(info.fCellIncrementX, info.fCellIncrementY),
                                                QPointF(info.fOriginX, info.fOriginY), QPointF(0, 0));
    if (fromTop)
        _reference = MyGeoReference::createFlipped(*fromTop, float(bounds().height()));
}

std::shared_ptr<const MyGeoProjection> MyECWLayer::projectionForHeader(const QString& datum, const QString& projection)
{
    static const char* const method = "-[MyECWLayer computeProjection]";
    // Names must match exactly. A known datum with an unknown projection drops out of the chain to
    // the last message, while an unknown datum returns early, so a failure is logged once.
    if (datum == u"NTF" || datum == u"NTFPARIS") {
        if (projection == u"LM2FRANC")
            return MyGeoProjection::lambert2eProjection();
        if (projection == u"LM1FRA2D")
            return MyGeoProjection::lambert2Projection();
    } else if (datum == u"RGF93") {
        if (projection == u"LMFRANC93")
            return lambert93Projection();
    } else if (datum == u"RAW") {
        if (projection == u"RAW")
            return nullptr;
    } else {
        MyLog(lcECWKit, "%s unexpected datum %s", method, MyUtf8(datum));
        return nullptr;
    }
    MyLog(lcECWKit, "%s unexpected projection %s", method, MyUtf8(projection));
    return nullptr;
}

void MyECWLayer::setProjection(std::shared_ptr<const MyGeoProjection> projection)
{
    std::lock_guard lock(_mutex);
    _projection = std::move(projection);
}

std::shared_ptr<const MyGeoProjection> MyECWLayer::projection() const
{
    // The caller gets its own shared pointer, so a projection replaced meanwhile stays alive for
    // it.
    std::lock_guard lock(_mutex);
    return _projection;
}

QRectF MyECWLayer::bounds() const
{
    return QRectF(QPointF(0, 0), _fileView->size());
}

void MyECWLayer::drawInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect,
                            const QRectF& visibleRect, uint32_t)
{
    // The bounds are updated first, so that an image read for an older zoom is stretched to where
    // this call puts the file.
    setupFileViewInRect(inRect, fromRect, visibleRect);
    _fileView->drawRect(painter, inRect);
}

void MyECWLayer::offload(const QRectF& visibleRect)
{
    // Any overlap with the file, however small, keeps the image.
    if (MyIsEmptyRect(MyIntersectionRect(visibleRect, bounds())))
        _fileView->releaseImage();
}

void MyECWLayer::setupFileViewInRect(const QRectF& inRect, const QRectF& fromRect, const QRectF& visibleRect)
{
    if (MyIsEmptyRect(visibleRect)) {
        MyLog(lcECWKit, "%s aborts because _visibleRect is empty",
              "-[MyECWLayer setupFileViewInRect:fromRect:visibleRect:]");
        return;
    }
    const QTransform toDestination = transformFromRect(fromRect, inRect);
    const QRectF fileBounds = transformRect(toDestination, bounds());
    const QRectF visible = transformRect(toDestination, visibleRect);
    // With the default inset of 500 the margin is 250: a visible width of 1000 needs 1500 covered,
    // and a new read asks for 2000, before clipping to the file.
    const double margin = _offscreenInset.x() / 2;
    // Clipped because the stored scope is clipped too; otherwise the containment test below would
    // fail near the file's edges.
    const QRectF scope = MyIntersectionRect(MyInsetRect(visible, -margin, -margin), fileBounds);
    if (MyIsEmptyRect(scope))
        return; // nothing of the file on screen
    // Compares with the region last requested, not with the image at hand, so redraws during a
    // read do not queue it again.
    if (nearlyEqualRects(fileBounds, _fileView->calledBounds()) && nearlyContainsRect(_fileView->calledScope(), scope))
        return;
    // A new read covers a full inset on every side, so scrolling by less than half an inset reads nothing new.
    _fileView->setCalledBounds(fileBounds, MyIntersectionRect(MyInsetRect(scope, -margin, -margin), fileBounds));
}

void MyECWLayer::fileViewNeedsRefresh(MyECWFileView&)
{
    // Posts the whole bounds because the callback does not say which region was read.
    postNotificationWithRect(bounds());
}

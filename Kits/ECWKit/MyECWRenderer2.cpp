/*
 * Turns a scale and a visible rectangle into region requests for a file view. Both setters end in
 * setupFileView, which asks again only when the last requested region no longer covers what is
 * needed; finished reads come back through fileViewNeedsRefresh. The scale goes first, since the
 * visible rectangle is clipped to the bounds it gives.
 */
#include "MyECWRenderer2.h"

#include "ECWKitLog.h"
#include "MyRect.h"

#include <algorithm>
#include <cmath>

std::unique_ptr<MyECWRenderer2> MyECWRenderer2::create(const QString& path)
{
    auto fileView = MyECWFileView::create(path);
    if (!fileView)
        return nullptr;
    // std::make_unique cannot reach the private constructor.
    return std::unique_ptr<MyECWRenderer2>(new MyECWRenderer2(std::move(fileView)));
}

MyECWRenderer2::MyECWRenderer2(std::unique_ptr<MyECWFileView> fileView) : _fileView(std::move(fileView))
{
    _fileView->setDelegate(this);
}

MyECWRenderer2::~MyECWRenderer2()
{
    _fileView->stop();
}

QPointF MyECWRenderer2::convertToWorldPoint(QPointF point) const
{
    return _fileView->convertToWorldPoint(QPointF(point.x() / _scale.x(), point.y() / _scale.y()));
}

QPointF MyECWRenderer2::convertFromWorldPoint(QPointF worldPoint) const
{
    const QPointF cell = _fileView->convertFromWorldPoint(worldPoint);
    return QPointF(cell.x() * _scale.x(), cell.y() * _scale.y());
}

QPointF MyECWRenderer2::scaleToFitSize(QSizeF size) const
{
    const QSizeF file = _fileView->size();
    // The unit taken off leaves room for the rounding up in sizeToFitScale: 1000 cells in a width
    // of 501 give 0.5, then 500.
    return QPointF(std::min(1.0, (size.width() - 1) / file.width()), std::min(1.0, (size.height() - 1) / file.height()));
}

QSizeF MyECWRenderer2::sizeToFitScale(QPointF scale) const
{
    const QSizeF file = _fileView->size();
    return QSizeF(ceilf(float(scale.x() * file.width())), ceilf(float(scale.y() * file.height())));
}

QRectF MyECWRenderer2::boundsWithScale(QPointF scale) const
{
    return QRectF(QPointF(0, 0), sizeToFitScale(scale));
}

QRectF MyECWRenderer2::bounds() const
{
    return boundsWithScale(_scale);
}

void MyECWRenderer2::setScale(QPointF scale)
{
    if (scale == _scale)
        return;
    // The visible rectangle keeps its old coordinates until the caller sets it again for the new
    // scale.
    _scale = scale;
    setupFileView();
}

void MyECWRenderer2::setVisibleRect(const QRectF& visibleRect)
{
    const QRectF kept = MyIntersectionRect(visibleRect, bounds());
    if (MyEqualRects(kept, _visibleRect))
        return;
    _visibleRect = kept;
    setupFileView();
}

void MyECWRenderer2::drawRect(QPainter& painter, const QRectF& rect) const
{
    _fileView->drawRect(painter, rect);
}

void MyECWRenderer2::fileViewNeedsRefresh(MyECWFileView&)
{
    // Loaded once, so a delegate cleared on another thread after the test cannot turn the call
    // into one through null.
    if (MyECWRenderer2Delegate* delegate = _delegate.load())
        delegate->ecwRendererNeedsRefresh(*this);
}

void MyECWRenderer2::setupFileView()
{
    if (MyIsEmptyRect(_visibleRect)) {
        MyLog(lcECWKit, "%s aborts because _visibleRect is empty", "-[MyECWRenderer2 setupFileView]");
        return;
    }
    const QRectF fileBounds = bounds();
    const double margin = _offscreenInset.x() / 2;
    // With an inset of 500, a visible span of 1000 to 2000 well inside the file needs 750 to 2250
    // and requests 500 to 2500; moved by 200 it needs 950 to 2450, still covered.
    const QRectF scope = MyIntersectionRect(MyInsetRect(_visibleRect, -margin, -margin), fileBounds);
    if (MyEqualRects(fileBounds, _fileView->calledBounds())
        && MyEqualRects(MyIntersectionRect(scope, _fileView->calledScope()), scope))
        return;
    // A new read covers a full inset on every side, so scrolling by less than half an inset reads nothing new.
    _fileView->setCalledBounds(fileBounds, MyIntersectionRect(MyInsetRect(scope, -margin, -margin), fileBounds));
}

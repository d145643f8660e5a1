/*
 * Ties a file handle, the latest requested rectangles and the last finished read together, so that
 * drawing does not wait for decoding. setCalledBounds() stores a request and queues a read on the
 * one-thread pool; the read ends in operationDidComplete(), which keeps its image and calls the
 * delegate; drawRect() paints the image held, mapped to the current bounds. One mutex guards what
 * the requesting and queue threads share, and it is released before delegate or observers are
 * called.
 */
#include "MyECWFileView.h"

#include "ECWKitLog.h"
#include "MyAffineTransformAdditions.h"
#include "MyECWOperation.h"
#include "MyGeoLayerDrawing.h"
#include "MyPrecondition.h"
#include "MyRect.h"
#include "MyThreadHandOver.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

using namespace MyNCS;

namespace {

// Living file views; the first starts the library and the last shuts it down.
std::mutex classMutex;
int fileViewCount = 0;

double area(const QRectF& rect)
{
    return MyIsEmptyRect(rect) ? 0.0 : rect.width() * rect.height();
}

} // namespace

// The constructor runs first because it starts the library that the open call needs. When either
// call fails, the unique_ptr destroys the half-built view, which closes a handle if there is one
// and lowers the view count.
std::unique_ptr<MyECWFileView> MyECWFileView::create(const QString& path)
{
    static const char* const method = "-[MyECWFileView initWithPath:]";
    std::unique_ptr<MyECWFileView> view(new MyECWFileView(path));
    NCSError error = NCScbmOpenFileView(path.toUtf8().constData(), &view->_ncsFileView);
    if (error == NCS_SUCCESS)
        error = NCScbmGetViewFileInfoEx(view->_ncsFileView, &view->_ncsFileInfo);
    if (error != NCS_SUCCESS) {
        MyLog(lcECWKit, "%s failed with NCS error %d (%s)", method, int(error), NCSGetErrorText(error));
        return nullptr;
    }
    return view;
}

MyECWFileView::MyECWFileView(const QString& path) : _path(path)
{
    _operationQueue.setMaxThreadCount(1);
    std::lock_guard lock(classMutex);
    // Started under the lock, so a second view cannot go on to open its file before the library is
    // ready.
    if (fileViewCount++ == 0) {
        NCSecwInit();
        NCSecwSetConfig(NCSCFG_TEXTURE_DITHER, true);
    }
}

MyECWFileView::~MyECWFileView()
{
    // Reads use the handle, so they must end before it is closed.
    stop();
    if (_ncsFileView)
        NCScbmCloseFileViewEx(_ncsFileView, true);
    std::lock_guard lock(classMutex);
    if (--fileViewCount == 0)
        NCSecwShutdown();
}

void MyECWFileView::stop()
{
    std::vector<std::shared_ptr<MyECWOperation>> pending;
    {
        std::lock_guard lock(_mutex);
        _stopped = true;
        _delegate = nullptr;
        pending = _pendingOperations;
    }
    for (const auto& operation : pending)
        operation->cancel();
    // Waits without the lock: a read that is ending takes _mutex in operationDidComplete(), so
    // holding it here would deadlock.
    _operationQueue.waitForDone();
}

QPointF MyECWFileView::convertToWorldPoint(QPointF point) const
{
    const auto& info = *_ncsFileInfo;
    // The header counts rows from the other end, hence the flip; the half moves from a cell's
    // corner to its centre. With nSizeY 100, y = 0 lies 99.5 cell heights from fOriginY.
    return QPointF((point.x() + 0.5) * info.fCellIncrementX + info.fOriginX,
                   (double(info.nSizeY) - point.y() - 1 + 0.5) * info.fCellIncrementY + info.fOriginY);
}

QPointF MyECWFileView::convertFromWorldPoint(QPointF worldPoint) const
{
    const auto& info = *_ncsFileInfo;
    MY_PRECONDITION(_ncsFileInfo->fCellIncrementX != 0);
    MY_PRECONDITION(_ncsFileInfo->fCellIncrementY != 0);
    // The floor drops the half cell: 99.5 cell heights become 99, and 100 - 99 - 1 gives y = 0
    // again.
    const float x = floorf(float((worldPoint.x() - info.fOriginX) / info.fCellIncrementX));
    const float y = float(info.nSizeY) - floorf(float((worldPoint.y() - info.fOriginY) / info.fCellIncrementY)) - 1;
    return QPointF(x, y);
}

QSizeF MyECWFileView::size() const
{
    return QSizeF(_ncsFileInfo->nSizeX, _ncsFileInfo->nSizeY);
}

MyECWFileViewDelegate* MyECWFileView::delegate() const
{
    std::lock_guard lock(_mutex);
    return _delegate;
}

void MyECWFileView::setDelegate(MyECWFileViewDelegate* delegate)
{
    std::lock_guard lock(_mutex);
    _delegate = delegate;
}

QRectF MyECWFileView::calledBounds() const
{
    std::lock_guard lock(_mutex);
    return _calledBounds;
}

QRectF MyECWFileView::calledScope() const
{
    std::lock_guard lock(_mutex);
    return _calledScope;
}

QPointF MyECWFileView::scale() const
{
    const QRectF bounds = calledBounds();
    return QPointF(bounds.width() / _ncsFileInfo->nSizeX, bounds.height() / _ncsFileInfo->nSizeY);
}

// Takes the bounds as an argument so that drawRect() converts with the same copy it tested for
// emptiness; a zero width or height would divide by zero. With 1000 cells across a width of 500
// starting at 100, sx is 0.5 and destination x 150 is cell 100.
QRectF MyECWFileView::convertToDataRect(const QRectF& rect, const QRectF& bounds) const
{
    const double sx = bounds.width() / _ncsFileInfo->nSizeX;
    const double sy = bounds.height() / _ncsFileInfo->nSizeY;
    return QRectF((rect.x() - bounds.x()) / sx, (rect.y() - bounds.y()) / sy, rect.width() / sx, rect.height() / sy);
}

QRectF MyECWFileView::convertToDataRect(const QRectF& rect) const
{
    return convertToDataRect(rect, calledBounds());
}

QRectF MyECWFileView::convertFromDataRect(const QRectF& rect) const
{
    const QRectF bounds = calledBounds();
    const double sx = bounds.width() / _ncsFileInfo->nSizeX;
    const double sy = bounds.height() / _ncsFileInfo->nSizeY;
    return QRectF(rect.x() * sx + bounds.x(), rect.y() * sy + bounds.y(), rect.width() * sx, rect.height() * sy);
}

bool MyECWFileView::hasCalledBounds(const QRectF& bounds, const QRectF& scope) const
{
    std::lock_guard lock(_mutex);
    return MyEqualRects(bounds, _calledBounds) && MyEqualRects(scope, _calledScope);
}

bool MyECWFileView::hasGoodCoverageWithBounds(const QRectF&, const QRectF& scope) const
{
    std::lock_guard lock(_mutex);
    const QRectF covered = MyIntersectionRect(scope, _calledScope);
    // Exactly half is not enough: for a 100 by 100 scope, a stored scope of that size shifted
    // sideways by 40 covers 6000 of 10000 and passes, one shifted by 50 covers 5000 and fails.
    return float(area(covered)) > 0.5f * float(area(scope));
}

void MyECWFileView::setCalledBounds(const QRectF& bounds, const QRectF& scope)
{
    int32_t count = 0;
    {
        std::lock_guard lock(_mutex);
        if (_stopped || (MyEqualRects(bounds, _calledBounds) && MyEqualRects(scope, _calledScope)))
            return;
        _calledBounds = bounds;
        _calledScope = scope;
        auto operation = std::make_shared<MyECWOperation>(*this, bounds, scope);
        _pendingOperations.push_back(operation);
        count = ++_operationCount;
        // The captured pointer keeps the operation alive even after releaseImage() drops it from
        // the list. A failed read is already logged inside main(), so this handler is for what the
        // completion calls throw.
        MyStartOnPool(_operationQueue, [operation] {
            try {
                operation->main();
            } catch (const std::exception& error) {
                MyLog(lcECWKit, "%s %s", "-[MyECWOperation main]", error.what());
            }
        });
    }
    // Announces only the step from idle to busy; a request made during a read raises the count to
    // 2 and posts nothing.
    if (count == 1)
        _observers.notify(MyECWFileViewNotification {this, MyECWFileViewDidStartReadingNotification});
}

void MyECWFileView::operationDidComplete(const std::shared_ptr<MyECWOperation>& operation)
{
    const bool hasImage = !operation->image().isNull();
    int32_t count = 0;
    MyECWFileViewDelegate* delegate = nullptr;
    {
        std::lock_guard lock(_mutex);
        // A read that releaseImage() gave up on may still end with an image: keeping it would hold the memory
        // that the release meant to free.
        const bool wanted = std::erase(_pendingOperations, operation) > 0;
        if (hasImage && wanted)
            _completeOperation = operation;
        // Abandoned reads are counted down here too, since releaseImage() leaves the count alone.
        count = --_operationCount;
        delegate = _delegate;
    }
    // stop() clears the delegate and then waits for this call to end, so the delegate is still alive here.
    if (hasImage && delegate)
        delegate->fileViewNeedsRefresh(*this);
    if (count == 0)
        _observers.notify(MyECWFileViewNotification {this, MyECWFileViewDidStopReadingNotification});
}

void MyECWFileView::drawRect(QPainter& painter, const QRectF& rect) const
{
    std::shared_ptr<MyECWOperation> complete;
    QRectF bounds;
    {
        std::lock_guard lock(_mutex);
        // This pointer keeps the image alive if a finished read or releaseImage() replaces it
        // while it is being drawn.
        complete = _completeOperation;
        bounds = _calledBounds;
    }
    if (!complete || MyIsEmptyRect(bounds)) {
        MyEraseRect(painter, rect);
        return;
    }
    // The same cells in the coordinates the image was read for; the image drawn there is carried onto the rectangle.
    const QRectF readRect = complete->convertFromDataRect(convertToDataRect(rect, bounds));
    painter.save();
    // If the bounds were (0, 0, 1000, 1000) at the read and are (0, 0, 2000, 2000) now, the
    // rectangle (500, 500, 200, 200) was (250, 250, 100, 100) then, and the transform enlarges it
    // twofold.
    if (!MyEqualRects(readRect, rect))
        painter.setTransform(MyAffineTransformAdditions::transformFromRect(readRect, rect), true);
    complete->drawRect(painter, readRect);
    painter.restore();
}

void MyECWFileView::releaseImage()
{
    std::vector<std::shared_ptr<MyECWOperation>> abandoned;
    {
        std::lock_guard lock(_mutex);
        _completeOperation.reset();
        // Zero rectangles make a running read obsolete at its next line, and keep the next request
        // from being dropped as a duplicate.
        _calledBounds = MyZeroRect;
        _calledScope = MyZeroRect;
        // Leaving the list is what marks these reads as unwanted for operationDidComplete().
        abandoned.swap(_pendingOperations);
    }
    for (const auto& operation : abandoned)
        operation->cancel();
}

MyObservation MyECWFileView::addObserver(MyObserverList<MyECWFileViewNotification>::Callback observer)
{
    return _observers.addObserver(std::move(observer));
}

/*
 * Draws a tiled chart from the tiles decoded so far and fetches missing ones in the background. An
 * ordinary draw maps the requested rectangle to tile positions, paints or erases those tiles,
 * queues loads for the absent ones and then releases tiles outside the visible rectangle. Two
 * dictionaries keyed by tile index carry the state, one of decoded images and one of pending
 * operations; a tile is in at most one of them, and _mutex guards both. A finished operation comes
 * back through operationDidLoadImage, which moves the tile from pending to decoded and posts its
 * frame.
 */
#include "MyGeoRasterPlusLayer.h"

#include "GeoKitLog.h"
#include "MyAffineTransformAdditions.h"
#include "MyBITFile.h"
#include "MyGeoLayerDrawing.h"
#include "MyGeoRasterPlusOperation.h"
#include "MyPrecondition.h"
#include "MyRect.h"
#include "MyThreadHandOver.h"

#include <QThreadPool>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The tile positions a rectangle of layer pixels meets, kept inside the grid.
struct PositionRange {
    // The default is an empty range, which the early returns below hand back.
    int32_t minX = 0, maxX = -1, minY = 0, maxY = -1;
    bool isEmpty() const { return maxX < minX || maxY < minY; }
};

// Every tile whose frame shares some area with the rectangle, however thin that part: a sliver of a tile left out
// would be neither drawn nor erased. The positions of the corners are found to within one tile (they assume whole
// pixels), then the range is widened by one tile and trimmed to the frames that meet the rectangle.
PositionRange positionsOf(const MyBITInfoFile& info, const QRectF& rect)
{
    PositionRange range;
    if (MyIsEmptyRect(rect) || info.tileIndexCount() <= 0)
        return range;
    const QPointF minPos = info.tilePositionAtPoint(rect.topLeft());
    // The far corner is the last pixel inside: x 0 with width 256 asks for pixel 255, not for 256,
    // which lies outside.
    const QPointF maxPos = info.tilePositionAtPoint(QPointF(rect.x() + rect.width() - 1, rect.y() + rect.height() - 1));
    const double nx = info.tilePositionCount().x();
    const double ny = info.tilePositionCount().y();
    // The comparisons also refuse NaN.
    if (!(std::isfinite(minPos.x()) && std::isfinite(minPos.y()) && std::isfinite(maxPos.x())
          && std::isfinite(maxPos.y()) && nx >= 1 && ny >= 1))
        return range;
    // Clamping precedes the cast because converting a double beyond the int32_t range is
    // undefined; the test that nx and ny are at least 1 gives std::clamp a valid interval.
    const auto clampX = [&](double x) { return int32_t(std::clamp(x, 0.0, nx - 1)); };
    const auto clampY = [&](double y) { return int32_t(std::clamp(y, 0.0, ny - 1)); };
    // min and max allow for a grid whose rows or columns run against the pixel axes. Positions 2
    // and 4 in a grid of 5 widen to 1 and 5, and the clamp brings 5 back to 4.
    range.minX = clampX(std::min(minPos.x(), maxPos.x()) - 1);
    range.maxX = clampX(std::max(minPos.x(), maxPos.x()) + 1);
    range.minY = clampY(std::min(minPos.y(), maxPos.y()) - 1);
    range.maxY = clampY(std::max(minPos.y(), maxPos.y()) + 1);
    const auto meetsX = [&](int32_t px) {
        const QRectF frame = info.tileFrameAtPosition(QPointF(px, 0));
        // Strict comparisons: a frame that merely touches the rectangle's edge shares no area with
        // it. Row 0 stands in for the others, so a column must have the same horizontal extent in
        // all rows.
        return frame.x() < rect.x() + rect.width() && frame.x() + frame.width() > rect.x();
    };
    const auto meetsY = [&](int32_t py) {
        const QRectF frame = info.tileFrameAtPosition(QPointF(0, py));
        return frame.y() < rect.y() + rect.height() && frame.y() + frame.height() > rect.y();
    };
    // If no frame meets the rectangle, minX passes maxX and the range comes out empty.
    while (range.minX <= range.maxX && !meetsX(range.minX))
        ++range.minX;
    while (range.maxX >= range.minX && !meetsX(range.maxX))
        --range.maxX;
    while (range.minY <= range.maxY && !meetsY(range.minY))
        ++range.minY;
    while (range.maxY >= range.minY && !meetsY(range.maxY))
        --range.maxY;
    return range;
}

QString imageText(const QImage& image)
{
    return image.isNull() ? QStringLiteral("(null)") : QStringLiteral("<QImage %1x%2>").arg(image.width()).arg(image.height());
}

} // namespace

std::shared_ptr<MyGeoRasterPlusLayer> MyGeoRasterPlusLayer::create(std::shared_ptr<MyBITFile> bitFile,
                                                                   std::shared_ptr<const MyGeoReference> reference)
{
    MY_PRECONDITION(bitFile != nullptr);
    MY_PRECONDITION(reference != nullptr);
    return std::shared_ptr<MyGeoRasterPlusLayer>(new MyGeoRasterPlusLayer(std::move(bitFile), std::move(reference)));
}

std::shared_ptr<MyGeoRasterPlusLayer> MyGeoRasterPlusLayer::create(std::shared_ptr<MyBITFile> bitFile)
{
    return create(std::move(bitFile), MyGeoReference::identityReference());
}

MyGeoRasterPlusLayer::MyGeoRasterPlusLayer(std::shared_ptr<MyBITFile> bitFile,
                                           std::shared_ptr<const MyGeoReference> reference)
    : _bitFile(std::move(bitFile)), _reference(std::move(reference))
{
}

MyGeoRasterPlusLayer::~MyGeoRasterPlusLayer() = default;

QRectF MyGeoRasterPlusLayer::bounds() const
{
    return QRectF(QPointF(0, 0), _bitFile->infoFile()->size());
}

std::shared_ptr<const MyGeoProjection> MyGeoRasterPlusLayer::projection() const
{
    return MyGeoProjection::jeppesenEuropeProjection();
}

bool MyGeoRasterPlusLayer::isLoading() const
{
    std::lock_guard lock(_mutex);
    return !_operationDictionary.empty();
}

int MyGeoRasterPlusLayer::decodedTileCount() const
{
    std::lock_guard lock(_mutex);
    return int(_imageDictionary.size());
}

QRectF MyGeoRasterPlusLayer::tileFrameAtIndex(int32_t index) const
{
    const MyBITInfoFile& info = *_bitFile->infoFile();
    return info.tileFrameAtPosition(info.convertTileIndexToPosition(index));
}

void MyGeoRasterPlusLayer::drawInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect,
                                      const QRectF& visibleRect, uint32_t options)
{
    drawTiles(painter, MyAffineTransformAdditions::transformFromRect(fromRect, inRect), fromRect, visibleRect, options,
              false);
}

void MyGeoRasterPlusLayer::drawRect2(QPainter& painter, const QRectF& rect, const QRectF& visibleRect, uint32_t options)
{
    drawTiles(painter, QTransform(), rect, visibleRect, options, true);
}

void MyGeoRasterPlusLayer::drawTiles(QPainter& painter, const QTransform& t, const QRectF& fromRect,
                                     const QRectF& visibleRect, uint32_t options, bool logImages)
{
    const MyBITInfoFile& info = *_bitFile->infoFile();
    const bool loadNow = options & MyGeoLayerOptionLoadNow;
    const QRectF source = MyIntersectionRect(fromRect, bounds());
    const PositionRange range = positionsOf(info, source);
    if (!range.isEmpty()) {
        const auto indexAt = [&](int32_t px, int32_t py) { return info.convertTilePositionToIndex(QPointF(px, py)); };
        // Runs before the paint loop, on this thread, so that the tiles decoded here are found by
        // it.
        if (loadNow) {
            MyLog(lcGeoKit, "%s loading tiles immediately", "-[MyGeoRasterPlusLayer drawInRect:fromRect:visibleRect:options:]");
            for (int32_t py = range.minY; py <= range.maxY; ++py)
                for (int32_t px = range.minX; px <= range.maxX; ++px)
                    loadImageAtIndex(indexAt(px, py), true);
        }
        for (int32_t py = range.maxY; py >= range.minY; --py) {
            for (int32_t px = range.minX; px <= range.maxX; ++px) {
                const QRectF frame = info.tileFrameAtPosition(QPointF(px, py));
                const QRectF part = MyIntersectionRect(frame, source);
                if (MyIsEmptyRect(part))
                    continue;
                QImage image;
                {
                    std::lock_guard lock(_mutex);
                    const auto found = _imageDictionary.find(indexAt(px, py));
                    if (found != _imageDictionary.end())
                        image = found->second; // shared: stays valid if the tile is unloaded meanwhile
                }
                if (logImages)
                    MyLog(lcGeoKit, "%s image = %s", "-[MyGeoRasterPlusLayer drawRect2:visibleRect:options:]",
                          MyUtf8(imageText(image)));
                const QRectF destination = MyAffineTransformAdditions::transformRect(t, part);
                // An absent tile is erased so that earlier content does not show through; without
                // loadNow its load is requested below, and a notification follows when the image
                // arrives. The source rectangle is in the tile's own pixels: a part starting at x
                // 300 in a frame starting at 256 reads from 44.
                if (image.isNull())
                    MyEraseRect(painter, destination);
                else
                    MyDrawImageInRect(painter, image, destination, MyOffsetRect(part, -frame.x(), -frame.y()));
            }
        }
        if (!loadNow)
            for (int32_t py = range.maxY; py >= range.minY; --py)
                for (int32_t px = range.minX; px <= range.maxX; ++px)
                    loadImageAtIndex(indexAt(px, py), false);
    }
    // Outside the range test, so a draw that meets no tile still releases old ones. With loadNow
    // the tiles stay, unless the unload flag passes the zero rectangle, which leaves nothing to
    // keep.
    if (!loadNow)
        offload(visibleRect);
    else if (options & MyGeoLayerOptionUnloadAfterDraw)
        offload(MyZeroRect);
}

void MyGeoRasterPlusLayer::drawDebugRect(QPainter& painter, const QRectF& rect) const
{
    const MyBITInfoFile& info = *_bitFile->infoFile();
    const PositionRange range = positionsOf(info, MyIntersectionRect(rect, bounds()));
    if (range.isEmpty())
        return;
    const QString text = description();
    painter.save();
    for (int32_t py = range.minY; py <= range.maxY; ++py) {
        for (int32_t px = range.minX; px <= range.maxX; ++px) {
            const QRectF frame = info.tileFrameAtPosition(QPointF(px, py));
            bool decoded = false;
            {
                std::lock_guard lock(_mutex);
                decoded = _imageDictionary.contains(info.convertTilePositionToIndex(QPointF(px, py)));
            }
            MyFillDebugRect(painter, frame, decoded);
            MyDrawDebugFrame(painter, frame, text);
        }
    }
    painter.restore();
}

void MyGeoRasterPlusLayer::offload(const QRectF& visibleRect)
{
    const QRectF kept = MyIntersectionRect(visibleRect, bounds());
    // Indexes are copied first because unloadImageAtIndex takes _mutex itself and erases from the
    // maps being walked. An index that vanishes in the meantime is simply not found there.
    std::vector<int32_t> indexes;
    {
        std::lock_guard lock(_mutex);
        indexes.reserve(_imageDictionary.size() + _operationDictionary.size());
        for (const auto& entry : _imageDictionary)
            indexes.push_back(entry.first);
        for (const auto& entry : _operationDictionary)
            indexes.push_back(entry.first);
    }
    for (const int32_t index : indexes)
        if (!MyIntersectsRect(tileFrameAtIndex(index), kept))
            unloadImageAtIndex(index);
}

void MyGeoRasterPlusLayer::loadImageAtIndex(int32_t index, bool now)
{
    std::shared_ptr<MyGeoRasterPlusOperation> operation;
    {
        std::lock_guard lock(_mutex);
        // A tile already pending keeps its operation, and the call returns without waiting for it,
        // even with now set.
        if (_imageDictionary.contains(index) || _operationDictionary.contains(index))
            return;
        // Registered before it starts, since operationDidLoadImage drops a result that has no
        // entry here. shared_from_this() needs a layer held by a shared_ptr, as create() returns
        // it.
        operation = std::make_shared<MyGeoRasterPlusOperation>(shared_from_this(), index);
        _operationDictionary.emplace(index, operation);
    }
    if (now) {
        // Called without the lock, since operationDidLoadImage takes it. By the time main()
        // returns the entry must be gone, whether or not an image came out.
        operation->main();
        std::lock_guard lock(_mutex);
        MY_PRECONDITION(!_operationDictionary.contains(index));
        return;
    }
    // The captured shared_ptr keeps the operation alive even if unloading erases its entry. An
    // exception is logged here because it must not escape the pool thread.
    MyStartOnPool(MyGeoLayer::operationQueue(), [operation] {
        try {
            operation->main();
        } catch (const std::exception& error) {
            MyLog(lcGeoKit, "%s %s", "-[MyGeoRasterPlusOperation main]", error.what());
        }
    });
}

void MyGeoRasterPlusLayer::unloadImageAtIndex(int32_t index)
{
    std::lock_guard lock(_mutex);
    if (_imageDictionary.erase(index) > 0) {
        MY_PRECONDITION(!_operationDictionary.contains(index));
        return;
    }
    const auto pending = _operationDictionary.find(index);
    if (pending != _operationDictionary.end()) {
        // The operation may already be running, so erasing its entry as well makes a late result
        // count as foreign in operationDidLoadImage.
        pending->second->cancel();
        _operationDictionary.erase(pending);
    }
}

void MyGeoRasterPlusLayer::operationDidLoadImage(MyGeoRasterPlusOperation& operation)
{
    const int32_t index = operation.imageIndex();
    {
        std::lock_guard lock(_mutex);
        // Cancelled after its own check (unloaded meanwhile): the tile is no longer this operation's.
        const auto pending = _operationDictionary.find(index);
        // The pointer comparison catches a tile that was unloaded and requested again: the entry
        // then belongs to the newer operation and must stay for it.
        if (operation.isCancelled() || pending == _operationDictionary.end() || pending->second.get() != &operation)
            return;
        // Removed before the null check, so a failed decode stops counting as loading and a later
        // draw can try again. Removal and insertion share one lock, so no other thread sees a
        // decoded tile in both dictionaries or in neither.
        _operationDictionary.erase(pending);
        if (operation.image().isNull())
            return;
        _imageDictionary.emplace(index, operation.image());
    }
    // Posted after the lock is released, because an observer may call back into this layer, whose
    // methods take it.
    postNotificationWithRect(tileFrameAtIndex(index));
}

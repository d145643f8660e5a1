#include "MyGeoRasterPlusLayer.h"

#include "GeoKitLog.h"
#include "MyAffineTransformAdditions.h"
#include "MyBITFile.h"
#include "MyGeoLayerDrawing.h"
#include "MyGeoRasterPlusOperation.h"
#include "MyPrecondition.h"
#include "MyRect.h"

#include <QThreadPool>
#include <algorithm>
#include <vector>

namespace {

// The tile positions a rectangle of layer pixels meets, kept inside the grid.
struct PositionRange {
    int32_t minX = 0, maxX = -1, minY = 0, maxY = -1;
    bool isEmpty() const { return maxX < minX || maxY < minY; }
};

PositionRange positionsOf(const MyBITInfoFile& info, const QRectF& rect)
{
    PositionRange range;
    if (MyIsEmptyRect(rect) || info.tileIndexCount() <= 0)
        return range;
    // The upper-right corner less one pixel: a point on the far edge belongs to no tile.
    const QPointF minPos = info.tilePositionAtPoint(rect.topLeft());
    const QPointF maxPos = info.tilePositionAtPoint(QPointF(rect.x() + rect.width() - 1, rect.y() + rect.height() - 1));
    const double nx = info.tilePositionCount().x();
    const double ny = info.tilePositionCount().y();
    // The comparisons also refuse NaN.
    if (!(minPos.x() <= maxPos.x() && minPos.y() <= maxPos.y() && maxPos.x() >= 0 && maxPos.y() >= 0
          && minPos.x() < nx && minPos.y() < ny))
        return range;
    range.minX = int32_t(std::max(minPos.x(), 0.0));
    range.minY = int32_t(std::max(minPos.y(), 0.0));
    range.maxX = int32_t(std::min(maxPos.x(), nx - 1));
    range.maxY = int32_t(std::min(maxPos.y(), ny - 1));
    return range;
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
    const MyBITInfoFile& info = *_bitFile->infoFile();
    const bool loadNow = options & MyGeoLayerOptionLoadNow;
    const QTransform t = MyAffineTransformAdditions::transformFromRect(fromRect, inRect);
    const QRectF source = MyIntersectionRect(fromRect, bounds());
    const PositionRange range = positionsOf(info, source);
    if (!range.isEmpty()) {
        const auto indexAt = [&](int32_t px, int32_t py) { return info.convertTilePositionToIndex(QPointF(px, py)); };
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
                const QRectF destination = MyAffineTransformAdditions::transformRect(t, part);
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
    if (!loadNow)
        offload(visibleRect);
    else if (options & MyGeoLayerOptionUnloadAfterDraw)
        offload(MyZeroRect);
}

void MyGeoRasterPlusLayer::offload(const QRectF& visibleRect)
{
    const QRectF kept = MyIntersectionRect(visibleRect, bounds());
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
        if (_imageDictionary.contains(index) || _operationDictionary.contains(index))
            return;
        operation = std::make_shared<MyGeoRasterPlusOperation>(shared_from_this(), index);
        _operationDictionary.emplace(index, operation);
    }
    if (now) {
        operation->main();
        std::lock_guard lock(_mutex);
        MY_PRECONDITION(!_operationDictionary.contains(index));
        return;
    }
    MyGeoLayer::operationQueue().start([operation] {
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
        if (operation.isCancelled() || pending == _operationDictionary.end() || pending->second.get() != &operation)
            return;
        _operationDictionary.erase(pending);
        if (operation.image().isNull())
            return;
        _imageDictionary.emplace(index, operation.image());
    }
    postNotificationWithRect(tileFrameAtIndex(index));
}

/*
 * Joins several georeferenced sheets into one layer whose pixel space is that of a chosen
 * reference sheet. Each sheet is wrapped in a transform layer that maps its pixels through world
 * units into that space; bounds, drawing, offloading and loading state then go through these
 * wrappers. The mosaic's own reference and projection are those of the reference sheet. A change
 * in a sheet travels back through its wrapper to the mosaic's observers. Choosing another
 * reference sheet rebuilds the wrappers first and the bounds after them.
 */
#include "MyGeoMosaicLayer.h"

#include "MyAffineTransformAdditions.h"
#include "MyGeoTransformLayer.h"
#include "MyPrecondition.h"
#include "MyRect.h"

#include <algorithm>

using namespace MyAffineTransformAdditions;

std::shared_ptr<MyGeoMosaicLayer> MyGeoMosaicLayer::create(std::vector<std::shared_ptr<MyGeoLayer>> sublayerArray)
{
    // Nulls go before the emptiness test, so a list holding only nulls also yields none. The rest
    // of the class relies on at least one sheet and dereferences each without a check.
    std::erase(sublayerArray, nullptr);
    if (sublayerArray.empty())
        return nullptr;
    return std::shared_ptr<MyGeoMosaicLayer>(new MyGeoMosaicLayer(std::move(sublayerArray)));
}

MyGeoMosaicLayer::MyGeoMosaicLayer(std::vector<std::shared_ptr<MyGeoLayer>> sublayerArray)
    : _sublayerArray(std::move(sublayerArray))
{
    // Must precede computeBounds(), which reads the wrappers' bounds.
    buildTransformLayers();
    computeBounds();
}

MyGeoMosaicLayer::~MyGeoMosaicLayer()
{
    // The callbacks hold a plain this, so they are unregistered before the members are destroyed.
    _observations.clear();
}

std::shared_ptr<MyGeoTransformLayer> MyGeoMosaicLayer::newTransformLayerAtIndex(size_t index)
{
    auto transformLayer = MyGeoTransformLayer::create(_sublayerArray[index]);
    // The reference sheet needs no transform, as its pixels are the mosaic's.
    if (index != size_t(_indexOfReferenceImage)) {
        // Sheet pixels to world, then world to the reference sheet's pixels.
        const auto sheetReference = _sublayerArray[index]->reference();
        const auto referenceSheetReference = _sublayerArray[size_t(_indexOfReferenceImage)]->reference();
        // The left factor applies first. If the sheet has 2 world units a pixel from x = 100 and
        // the reference sheet 4 from x = 0, sheet pixel 10 is world 120 and mosaic pixel 30. When
        // either reference is missing, the wrapper keeps the transform it was created with.
        if (sheetReference && referenceSheetReference)
            transformLayer->setTransform(sheetReference->toWorldTransform()
                                         * referenceSheetReference->fromWorldTransform());
    }
    _observations.push_back(transformLayer->addObserver(
        [this](const MyGeoLayerNotification& notification) { layerNotification(notification); }));
    return transformLayer;
}

void MyGeoMosaicLayer::buildTransformLayers()
{
    // Old observations are dropped along with the wrappers they belong to; otherwise each rebuild
    // would add to them.
    _observations.clear();
    _transformLayerArray.clear();
    _transformLayerArray.reserve(_sublayerArray.size());
    for (size_t i = 0; i < _sublayerArray.size(); ++i)
        _transformLayerArray.push_back(newTransformLayerAtIndex(i));
}

void MyGeoMosaicLayer::computeBounds()
{
    QRectF box = MyZeroRect;
    for (const auto& transformLayer : _transformLayerArray)
        box = MyUnionRect(box, transformLayer->bounds());
    _bounds = box;
}

void MyGeoMosaicLayer::setIndexOfReferenceImage(int32_t index)
{
    MY_PRECONDITION(index >= 0 && size_t(index) < _sublayerArray.size());
    if (index == _indexOfReferenceImage)
        return;
    // Set before the rebuild, because newTransformLayerAtIndex() reads it to choose the target
    // space.
    _indexOfReferenceImage = index;
    buildTransformLayers();
    computeBounds();
}

std::shared_ptr<const MyGeoReference> MyGeoMosaicLayer::reference() const
{
    return _sublayerArray[size_t(_indexOfReferenceImage)]->reference();
}

std::shared_ptr<const MyGeoProjection> MyGeoMosaicLayer::projection() const
{
    return _sublayerArray[size_t(_indexOfReferenceImage)]->projection();
}

bool MyGeoMosaicLayer::isLoading() const
{
    return std::any_of(_transformLayerArray.begin(), _transformLayerArray.end(),
                       [](const auto& transformLayer) { return transformLayer->isLoading(); });
}

void MyGeoMosaicLayer::drawInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect,
                                  const QRectF& visibleRect, uint32_t options)
{
    const QTransform toDestination = transformFromRect(fromRect, inRect);
    // Sheets are painted in array order, so where two overlap the later one covers the earlier.
    for (const auto& transformLayer : _transformLayerArray) {
        const QRectF part = MyIntersectionRect(fromRect, transformLayer->bounds());
        if (MyIsEmptyRect(part)) {
            // Gets the visible rectangle, not fromRect: a sheet outside this draw may still be on
            // screen and worth keeping.
            transformLayer->offload(visibleRect);
            continue;
        }
        // Each part goes through the mapping of the whole: with fromRect (0, 0, 200, 100) drawn
        // onto (0, 0, 400, 200), a part at (100, 0, 100, 100) is painted at (200, 0, 200, 200).
        transformLayer->drawInRect(painter, transformRect(toDestination, part), part, visibleRect, options);
    }
}

void MyGeoMosaicLayer::drawDebugInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect)
{
    const QTransform toDestination = transformFromRect(fromRect, inRect);
    for (const auto& transformLayer : _transformLayerArray) {
        const QRectF part = MyIntersectionRect(fromRect, transformLayer->bounds());
        if (!MyIsEmptyRect(part))
            transformLayer->drawDebugInRect(painter, transformRect(toDestination, part), part);
    }
}

void MyGeoMosaicLayer::offload(const QRectF& visibleRect)
{
    for (const auto& transformLayer : _transformLayerArray)
        transformLayer->offload(visibleRect);
}

void MyGeoMosaicLayer::layerNotification(const MyGeoLayerNotification& notification)
{
    // A transform layer's pixels are already the mosaic's.
    postNotificationWithRect(notification.rectObj.rect());
}

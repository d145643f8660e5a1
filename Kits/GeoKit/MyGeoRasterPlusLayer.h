#pragma once
// The chart layer of a tiled raster (a BIT file with its RPL or TIB index). Its pixels are the raster's (bounds
// (0, 0, W, H), y up). Tiles are decoded one by one on the kit's shared pool: a drawing erases the tiles not decoded
// yet and queues them; each decoded tile posts the layer notification with its frame, on the worker thread, and the
// next drawing shows it. Only tiles that meet the visible rectangle stay decoded.
//
// Per tile: absent -> pending (an operation queued or running) -> decoded -> absent when unloaded; unloading a
// pending tile cancels it at once. A tile that fails to decode leaves no trace and is queued again by a later draw.
#include "MyGeoLayer.h"

#include <QImage>
#include <QTransform>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

class MyBITFile;
class MyGeoRasterPlusOperation;

class MyGeoRasterPlusLayer : public MyGeoLayer, public std::enable_shared_from_this<MyGeoRasterPlusLayer> {
public:
    // Preconditions: a BIT file and a reference.
    static std::shared_ptr<MyGeoRasterPlusLayer> create(std::shared_ptr<MyBITFile> bitFile,
                                                        std::shared_ptr<const MyGeoReference> reference);
    // With the identity reference.
    static std::shared_ptr<MyGeoRasterPlusLayer> create(std::shared_ptr<MyBITFile> bitFile);
    ~MyGeoRasterPlusLayer() override;

    const std::shared_ptr<MyBITFile>& bitFile() const { return _bitFile; }

    QRectF bounds() const override;
    std::shared_ptr<const MyGeoReference> reference() const override { return _reference; }
    // Always the Jeppesen Europe projection: these rasters are drawn in it, whatever their .grf says.
    std::shared_ptr<const MyGeoProjection> projection() const override;
    // True while a tile is pending.
    bool isLoading() const override;
    // Draws every tile that meets fromRect, however thin the part it covers.
    void drawInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect, const QRectF& visibleRect,
                    uint32_t options) override;
    // Diagnostics: the drawing in layer pixels (the rectangle as destination and source), logging each tile's image;
    // and each tile that meets the rectangle filled green when decoded (else erased), framed in blue and labelled
    // with the description.
    void drawRect2(QPainter& painter, const QRectF& rect, const QRectF& visibleRect, uint32_t options);
    void drawDebugRect(QPainter& painter, const QRectF& rect) const;
    // Unloads every tile whose frame does not meet the rectangle clipped to the bounds.
    void offload(const QRectF& visibleRect) override;

    // Starts decoding the tile unless it is decoded or pending; `now` decodes on this thread.
    void loadImageAtIndex(int32_t index, bool now);
    // Forgets a decoded tile, or cancels a pending one.
    void unloadImageAtIndex(int32_t index);
    // Called by the tile's operation when it ends without being cancelled.
    void operationDidLoadImage(MyGeoRasterPlusOperation& operation);
    int decodedTileCount() const;

private:
    MyGeoRasterPlusLayer(std::shared_ptr<MyBITFile> bitFile, std::shared_ptr<const MyGeoReference> reference);
    QRectF tileFrameAtIndex(int32_t index) const;
    void drawTiles(QPainter& painter, const QTransform& t, const QRectF& fromRect, const QRectF& visibleRect,
                   uint32_t options, bool logImages);

    const std::shared_ptr<MyBITFile> _bitFile;
    const std::shared_ptr<const MyGeoReference> _reference;
    mutable std::mutex _mutex; // guards both dictionaries; decoding and notifications happen outside it
    std::unordered_map<int32_t, QImage> _imageDictionary;
    std::unordered_map<int32_t, std::shared_ptr<MyGeoRasterPlusOperation>> _operationDictionary;
};

#pragma once
// The leaf layer of one georeferenced image file (a TIFF with a world file, an image of the user's map folder).
// Its pixels are the image's pixels (bounds (0, 0, width, height), y up); its reference comes from a world file or
// a .grf file beside the image. The first draw starts decoding the whole image on the kit's shared pool and erases;
// when the image is ready, the layer posts its notification with the whole bounds, on the worker thread. The decoded
// image is released when the layer scrolls out of sight (offload) or after a draw with options 3.
//
// A file that fails to decode is not tried again at every draw: the failure is remembered until the image is
// unloaded (unloadImage, offload).
#include "MyGeoLayer.h"

#include <QImage>
#include <QSizeF>
#include <mutex>

class MyGeoImageOperation;

class MyGeoImageLayer : public MyGeoLayer, public std::enable_shared_from_this<MyGeoImageLayer> {
public:
    // Size from the file's header, reference from its world file, else its .grf, else the identity (pixels are world
    // units). None when the size is unknown or a world or .grf file cannot be used.
    static std::shared_ptr<MyGeoImageLayer> create(const QString& path);
    // Keeps the three; the file is not read.
    static std::shared_ptr<MyGeoImageLayer> create(const QString& path, std::shared_ptr<const MyGeoReference> reference,
                                                   QSizeF imageSize);
    ~MyGeoImageLayer() override;

    // The reference of an image: its world file ("TFW", rows flipped to the layer's bottom-up pixels), else its .grf,
    // else the identity reference; none when the world or .grf file exists but cannot be used.
    static std::shared_ptr<const MyGeoReference> findImageReference(const QString& path, QSizeF imageSize);
    // The pixel size from the file's header without decoding; the zero size when it has none.
    static QSizeF findImageSize(const QString& path);

    const QString& path() const { return _path; }
    void setProjection(std::shared_ptr<const MyGeoProjection> projection);

    QRectF bounds() const override;
    std::shared_ptr<const MyGeoReference> reference() const override { return _reference; }
    std::shared_ptr<const MyGeoProjection> projection() const override;
    bool isLoading() const override;
    // With MyGeoLayerOptionLoadNow the image is decoded first, on this thread.
    void drawInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect, const QRectF& visibleRect,
                    uint32_t options) override;
    // Unloads the image when the visible rectangle does not meet the bounds.
    void offload(const QRectF& visibleRect) override;
    // "<MyGeoImageLayer: bounds=..., worldBounds=..., path=..., _image=...>"
    QString description() const override;
    // Diagnostic drawing in layer pixels: the rectangle green when the image is decoded (else erased), the bounds
    // framed in blue with the description.
    void drawDebugRect(QPainter& painter, const QRectF& rect) const;

    // Starts a load unless an image, a pending load or a remembered failure exists; `now` decodes on this thread.
    void loadImage(bool now);
    // Releases the image, cancels and forgets the pending load, forgets a failure.
    void unloadImage();
    // Called by the load operation when it ends without being cancelled. Only the pending operation's result is
    // taken: one that was cancelled and replaced meanwhile is ignored.
    void operationDidLoadImage(const MyGeoImageOperation& operation);

private:
    MyGeoImageLayer(const QString& path, std::shared_ptr<const MyGeoReference> reference, QSizeF imageSize);

    const QString _path;
    const std::shared_ptr<const MyGeoReference> _reference;
    const QSizeF _pixelImageSize;
    mutable std::mutex _mutex; // guards what follows; the notification is posted after it is released
    std::shared_ptr<const MyGeoProjection> _projection;
    QImage _image;
    std::shared_ptr<MyGeoImageOperation> _loadOperation;
    bool _loadFailed = false;
};

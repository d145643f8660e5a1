#pragma once
// The leaf layer of one ECW file (or any raster GDAL reads, through our NCS layer). Its pixels are the file's cells
// (bounds (0, 0, width, height), y up); its reference comes from the cell size and origin of the header (layer pixel
// (x, y) is world (originX + incrementX·x, originY + incrementY·(height − y)), a cell corner); its projection from
// the header's datum and projection names.
//
// Drawing asks the file view for the region around the visible area (plus half the off-screen inset on every side,
// a full inset when it has to read again) at the zoom of the drawing call, and draws the last region read. When a
// read completes, the layer posts its notification with the whole bounds on the file view's queue thread.
// Drawing options are not used: the layer never decodes synchronously.
#include "MyECWFileView.h"
#include "MyGeoLayer.h"

#include <mutex>

class MyECWLayer : public MyGeoLayer, private MyECWFileViewDelegate {
public:
    // None when the file cannot be opened.
    static std::shared_ptr<MyECWLayer> create(const QString& path);
    ~MyECWLayer() override; // stops the file view first: no read calls back into a layer being destroyed

    const QString& path() const { return _fileView->path(); }
    MyECWFileView& fileView() const { return *_fileView; }
    QPointF offscreenInset() const { return _offscreenInset; }
    // The margin read ahead around the visible area; set where the layer is drawn (the main thread).
    void setOffscreenInset(QPointF offscreenInset) { _offscreenInset = offscreenInset; }
    void setProjection(std::shared_ptr<const MyGeoProjection> projection);

    QRectF bounds() const override;
    std::shared_ptr<const MyGeoReference> reference() const override { return _reference; }
    std::shared_ptr<const MyGeoProjection> projection() const override;
    void drawInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect, const QRectF& visibleRect,
                    uint32_t options) override;
    // Out of sight, the file view forgets its image.
    void offload(const QRectF& visibleRect) override;

    // The projection that the header's datum and projection names stand for; none, after a diagnostic, for names
    // not known here ("RAW" "RAW" is silent).
    //   "NTF" or "NTFPARIS" with "LM2FRANC": Lambert II étendu; with "LM1FRA2D": Lambert zone II;
    //   "RGF93" with "LMFRANC93": Lambert-93 (on GRS80).
    static std::shared_ptr<const MyGeoProjection> projectionForHeader(const QString& datum, const QString& projection);

private:
    explicit MyECWLayer(std::unique_ptr<MyECWFileView> fileView);
    void fileViewNeedsRefresh(MyECWFileView& fileView) override;
    void computeReference();
    void setupFileViewInRect(const QRectF& inRect, const QRectF& fromRect, const QRectF& visibleRect);

    const std::unique_ptr<MyECWFileView> _fileView;
    QPointF _offscreenInset {500, 500};
    std::shared_ptr<const MyGeoReference> _reference;
    mutable std::mutex _mutex; // the projection may be replaced while other threads read it
    std::shared_ptr<const MyGeoProjection> _projection;
};

#pragma once
// One read of a file view's region, made for the called bounds and scope of the request that queued it, on the
// view's serial queue. It skips reading when a newer request replaced its own, and stops at the next line once the
// view's latest scope overlaps its own by half or less, or when cancelled.
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <atomic>
#include <memory>

class MyECWFileView;
class QPainter;

class MyECWOperation : public std::enable_shared_from_this<MyECWOperation> {
public:
    // The view is not owned: it waits for its operations before it goes away.
    MyECWOperation(MyECWFileView& fileView, const QRectF& bounds, const QRectF& scope);

    // Reads when the view still wants exactly this request, then reports to the view in every case.
    void main();

    void cancel() { _cancelled.store(true); }
    bool isCancelled() const { return _cancelled.load(); }
    // Cancelled, or the view's latest scope covers half of this one or less.
    bool isObsolete() const;

    QRectF bounds() const { return _bounds; }
    QRectF scope() const { return _scope; }
    // Set once by main(); null when nothing was read.
    const QImage& image() const { return _image; }
    // Where the image lies in this operation's destination coordinates: the cells actually read.
    QRectF imageRect() const { return _imageRect; }

    // Destination units per cell, from this operation's bounds; conversions through them.
    QPointF scale() const;
    QRectF convertToDataRect(const QRectF& rect) const;
    QRectF convertFromDataRect(const QRectF& rect) const;

    // Erases the part of the rectangle inside the bounds and draws the image where it covers it (precondition: an
    // image).
    void drawRect(QPainter& painter, const QRectF& rect) const;

private:
    bool constructImage();

    MyECWFileView& _fileView;
    const QRectF _bounds;
    const QRectF _scope;
    std::atomic<bool> _cancelled {false};
    QImage _image;
    QRectF _imageRect {0, 0, 0, 0};
};

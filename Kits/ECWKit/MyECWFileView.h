#pragma once
// One open file of the ECW library (our NCS layer over GDAL) and the region of it that the screen needs, read in the
// background at the resolution the screen needs.
//
// The caller states where the whole file lies in destination coordinates (the called bounds, which give the zoom)
// and which part of the destination must be covered (the called scope: the visible area plus a margin). Each change
// of these two rectangles queues one MyECWOperation on the view's own serial queue (a pool of one thread); an
// operation that was overtaken by a newer request skips reading, and one that is reading stops at the next line once
// the latest request overlaps its scope by half or less. The image of the last operation that produced one stays on
// screen, stretched if the zoom changed since, and the delegate is told, on the queue's thread, when a new one is
// ready. The library is started with the first file view and shut down with the last.
//
// Destination coordinates are y-up (the layer's drawing space); file pixels are cells, x right, y up, origin at the
// lower left of the file.
//
// Before its delegate goes away, stop() the view: queued reads are cancelled, the delegate is cleared, and the call
// returns once no read can call back. The view must not be destroyed from its own queue's thread.
#include "MyNCS.h"
#include "MyObserverList.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QThreadPool>
#include <memory>
#include <mutex>
#include <vector>

class MyECWFileView;
class MyECWOperation;
class QPainter;

class MyECWFileViewDelegate {
public:
    // A read produced a new image; called on the file view's queue thread.
    virtual void fileViewNeedsRefresh(MyECWFileView& fileView) = 0;

protected:
    ~MyECWFileViewDelegate() = default;
};

inline const QString MyECWFileViewDidStartReadingNotification = QStringLiteral("MyECWFileViewDidStartReadingNotification");
inline const QString MyECWFileViewDidStopReadingNotification = QStringLiteral("MyECWFileViewDidStopReadingNotification");

// Posted when the first read is queued (on the requesting thread) and when the last one ends (on the queue's thread).
struct MyECWFileViewNotification {
    MyECWFileView* object;
    QString name; // one of the two names above
};

class MyECWFileView {
public:
    // The open file; none, after a diagnostic, when the library cannot open it.
    static std::unique_ptr<MyECWFileView> create(const QString& path);
    ~MyECWFileView(); // waits for the queued reads

    // Cancels queued and running reads, clears the delegate and waits until none can call back. Requests made
    // afterwards are ignored.
    void stop();

    const QString& path() const { return _path; }
    MyNCS::NCSFileView* ncsFileView() const { return _ncsFileView; }
    const MyNCS::NCSFileViewFileInfoEx& fileInfo() const { return *_ncsFileInfo; }
    QSizeF size() const; // cells
    // File pixel (x right, y up from the bottom of the file) to the world point of its cell's centre, and a world
    // point to the file pixel of the cell that holds it (whole numbers). Precondition of the second: non-zero cell
    // sizes.
    QPointF convertToWorldPoint(QPointF point) const;
    QPointF convertFromWorldPoint(QPointF worldPoint) const;
    QThreadPool& operationQueue() { return _operationQueue; }

    MyECWFileViewDelegate* delegate() const;
    void setDelegate(MyECWFileViewDelegate* delegate); // not owned

    QRectF calledBounds() const;
    QRectF calledScope() const;
    // Destination units per cell, from the called bounds.
    QPointF scale() const;
    // Destination rectangle to file pixels, through the called bounds, and back.
    QRectF convertToDataRect(const QRectF& rect) const;
    QRectF convertFromDataRect(const QRectF& rect) const;

    // Both equal the stored ones exactly.
    bool hasCalledBounds(const QRectF& bounds, const QRectF& scope) const;
    // The stored scope covers more than half of `scope` (the bounds are not consulted).
    bool hasGoodCoverageWithBounds(const QRectF& bounds, const QRectF& scope) const;
    // Stores the two rectangles and queues a read, unless they equal the stored ones.
    void setCalledBounds(const QRectF& bounds, const QRectF& scope);

    // Draws the last image read into the destination rectangle, stretched to where it belongs at the current
    // called bounds; erases the rectangle while there is none.
    void drawRect(QPainter& painter, const QRectF& rect) const;
    // Forgets the image and the called rectangles, so memory does not grow with images no longer shown; the next
    // request reads again.
    void releaseImage();

    // Called by an operation on the queue's thread when it ends.
    void operationDidComplete(const std::shared_ptr<MyECWOperation>& operation);

    [[nodiscard]] MyObservation addObserver(MyObserverList<MyECWFileViewNotification>::Callback observer);

    MyECWFileView(const MyECWFileView&) = delete;
    MyECWFileView& operator=(const MyECWFileView&) = delete;

private:
    explicit MyECWFileView(const QString& path);
    QRectF convertToDataRect(const QRectF& rect, const QRectF& bounds) const;

    const QString _path;
    MyNCS::NCSFileView* _ncsFileView = nullptr;
    MyNCS::NCSFileViewFileInfoEx* _ncsFileInfo = nullptr;
    QThreadPool _operationQueue;
    MyObserverList<MyECWFileViewNotification> _observers;

    mutable std::mutex _mutex; // guards what follows
    MyECWFileViewDelegate* _delegate = nullptr;
    QRectF _calledBounds {0, 0, 0, 0};
    QRectF _calledScope {0, 0, 0, 0};
    std::shared_ptr<MyECWOperation> _completeOperation;
    std::vector<std::shared_ptr<MyECWOperation>> _pendingOperations; // queued or running and still wanted; cancelled on stop or release
    int32_t _operationCount = 0;
    bool _stopped = false;
};

#pragma once
// A scale-based renderer of one ECW file, another way than the ECW layer to show one: the caller sets the scale
// (destination units per cell) and the visible rectangle in the scaled space, whose origin is the file's lower-left
// corner; the renderer asks its file view for the visible area plus half the off-screen inset on every side (a full
// inset when it has to read again) and tells its delegate, on the file view's queue thread, when a new image is
// ready to draw.
//
// Scale, visible rectangle and inset are set on one thread (where the renderer draws).
#include "MyECWFileView.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <atomic>
#include <memory>

class MyECWRenderer2;
class QPainter;

class MyECWRenderer2Delegate {
public:
    virtual void ecwRendererNeedsRefresh(MyECWRenderer2& renderer) = 0;

protected:
    ~MyECWRenderer2Delegate() = default;
};

class MyECWRenderer2 : private MyECWFileViewDelegate {
public:
    // Scale (1, 1), inset (500, 500), no visible rectangle; none when the file cannot be opened.
    static std::unique_ptr<MyECWRenderer2> create(const QString& path);
    ~MyECWRenderer2(); // stops the file view first: no read calls back into a renderer being destroyed

    MyECWFileView& fileView() const { return *_fileView; }
    MyECWRenderer2Delegate* delegate() const { return _delegate.load(); }
    void setDelegate(MyECWRenderer2Delegate* delegate) { _delegate.store(delegate); } // not owned

    // Scaled point to the world point of the cell it shows, and back (through the file view's cell conversions).
    QPointF convertToWorldPoint(QPointF point) const;
    QPointF convertFromWorldPoint(QPointF worldPoint) const;
    // Per axis min(1, (size - 1) / file size): the scale at which the file fits the size, never above one.
    QPointF scaleToFitSize(QSizeF size) const;
    // Per axis the file size times the scale, rounded up (single precision).
    QSizeF sizeToFitScale(QPointF scale) const;
    QRectF boundsWithScale(QPointF scale) const; // origin (0, 0), sizeToFitScale
    QRectF bounds() const;                       // at the current scale

    QPointF scale() const { return _scale; }
    // A change asks the file view for what it needs.
    void setScale(QPointF scale);
    QRectF visibleRect() const { return _visibleRect; }
    // Kept within the bounds; a change asks the file view for what it needs.
    void setVisibleRect(const QRectF& visibleRect);
    QPointF offscreenInset() const { return _offscreenInset; }
    void setOffscreenInset(QPointF offscreenInset) { _offscreenInset = offscreenInset; }

    // The last image read, drawn into the rectangle of the scaled space.
    void drawRect(QPainter& painter, const QRectF& rect) const;

private:
    explicit MyECWRenderer2(std::unique_ptr<MyECWFileView> fileView);
    void fileViewNeedsRefresh(MyECWFileView& fileView) override;
    void setupFileView();

    const std::unique_ptr<MyECWFileView> _fileView;
    QPointF _scale {1, 1};
    QPointF _offscreenInset {500, 500};
    QRectF _visibleRect {0, 0, 0, 0};
    std::atomic<MyECWRenderer2Delegate*> _delegate {nullptr};
};

// The zoomable view inside a scroll area: zoom commands, the focus kept under the same window point, mouse tracking
// with its snap, fitting, the zoom-button frame, menu ticks and the orientation of the delegate's drawing.
#include "MyZoomableView.h"

#include "MyLog.h"
#include "MyPrecondition.h"
#include "MyScrollViewAdditions.h"

#include <QAction>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <memory>

namespace {

class RecordingDelegate : public MyZoomableViewDelegate {
public:
    void zoomableViewDrawRect(MyZoomableView&, QPainter& painter, const QRectF& rect) override
    {
        painter.fillRect(rect, Qt::white);
        painter.fillRect(QRectF(0, 0, 10, 10), Qt::red); // at the view's origin
        drawnRects.push_back(rect);
    }
    bool zoomableViewValidateAction(MyZoomableView&, MyZoomableViewAction action) override
    {
        return action != MyZoomableViewAction::ZoomOut;
    }
    void zoomableViewResetCursorRects(MyZoomableView&) override { ++cursorResets; }
    void zoomableViewWillChangeZoom(MyZoomableView& view) override { willZooms.push_back(view.zoom()); }
    void zoomableViewDidChangeZoom(MyZoomableView& view) override { didZooms.push_back(view.zoom()); }

    std::vector<QRectF> drawnRects;
    std::vector<float> willZooms, didZooms;
    int cursorResets = 0;
};

// A window that is a scroll area showing a 400 x 300 zoomable view, with `content` points of room inside its frame.
struct ScrolledView {
    std::unique_ptr<QScrollArea> scrollArea = std::make_unique<QScrollArea>();
    MyZoomableView* view = new MyZoomableView(QRect(0, 0, 400, 300));
    RecordingDelegate delegate;

    explicit ScrolledView(QSize content = QSize(200, 150))
    {
        scrollArea->setWidget(view);
        const int frame = 2 * scrollArea->frameWidth();
        scrollArea->setGeometry(100, 120, content.width() + frame, content.height() + frame);
        view->setDelegate(&delegate);
        scrollArea->show();
    }

    QPointF windowPointOf(QPointF viewPoint) const
    {
        return view->mapTo(view->window(), view->convertToWidget(viewPoint));
    }
    QMouseEvent mouseEvent(QEvent::Type type, QPointF viewPoint, Qt::MouseButton button = Qt::LeftButton) const
    {
        const QPointF local = view->convertToWidget(viewPoint);
        const QPointF scene = view->mapTo(view->window(), local);
        return QMouseEvent(type, local, scene, view->mapToGlobal(local), button, button, Qt::NoModifier);
    }
};

} // namespace

TEST(MyZoomableView, ZoomCommandsScaleByOneAndAHalf)
{
    ScrolledView s;
    s.view->actionZoomIn();
    s.view->actionZoomIn();
    EXPECT_EQ(s.view->zoom(), 2.25f);
    EXPECT_EQ(s.view->size(), QSize(900, 675));
    EXPECT_EQ(s.view->bounds(), QRectF(0, 0, 900, 675));
    EXPECT_EQ(s.view->unzoomedBounds(), QRectF(0, 0, 400, 300));
    s.view->actionZoomOut();
    EXPECT_EQ(s.view->zoom(), 1.5f);
    EXPECT_EQ(s.view->size(), QSize(600, 450));
    s.view->actionZoomTo1();
    EXPECT_EQ(s.view->zoom(), 1.0f);
    EXPECT_EQ(s.delegate.willZooms, std::vector<float>({1.0f, 1.5f, 2.25f, 1.5f}));
    EXPECT_EQ(s.delegate.didZooms, std::vector<float>({1.5f, 2.25f, 1.5f, 1.0f}));

    // Already there: nothing changes and the delegate hears nothing.
    s.view->actionZoomTo1();
    s.view->setZoom(1.0f);
    EXPECT_EQ(s.delegate.willZooms.size(), 4u);
    EXPECT_EQ(s.delegate.didZooms.size(), 4u);

    EXPECT_THROW(s.view->setZoom(0.0f), MyPreconditionError);
    EXPECT_THROW(s.view->setZoom(-2.0f), MyPreconditionError);
    EXPECT_EQ(s.view->zoom(), 1.0f);
}

TEST(MyZoomableView, TransformsOfPointsSizesAndRectangles)
{
    ScrolledView s;
    s.view->setZoom(4.0f);
    EXPECT_EQ(s.view->zoomPoint(QPointF(1, -2)), QPointF(4, -8));
    EXPECT_EQ(s.view->unzoomPoint(QPointF(4, -8)), QPointF(1, -2));
    EXPECT_EQ(s.view->zoomSize(QSizeF(3, -1)), QSizeF(12, -4));
    EXPECT_EQ(s.view->unzoomSize(QSizeF(12, -4)), QSizeF(3, -1));
    EXPECT_EQ(s.view->zoomRect(QRectF(1, 2, 3, -4)), QRectF(4, 8, 12, -16)); // the sign of a size is kept
    EXPECT_EQ(s.view->unzoomRect(QRectF(4, 8, 12, -16)), QRectF(1, 2, 3, -4));
    EXPECT_EQ(s.view->zoomTransform(), QTransform::fromScale(4, 4));
    EXPECT_EQ(s.view->unzoomTransform(), QTransform::fromScale(0.25, 0.25));
}

TEST(MyZoomableView, FocusStaysUnderTheSameWindowPoint)
{
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "y up");
        ScrolledView s;
        s.view->setFlipped(flipped);
        s.scrollArea->horizontalScrollBar()->setValue(60);
        s.scrollArea->verticalScrollBar()->setValue(50);
        const QRectF visible = s.view->visibleRect();
        EXPECT_EQ(visible.size(), QSizeF(200, 150));
        EXPECT_EQ(visible.x(), 60);
        EXPECT_EQ(visible.y(), flipped ? 50 : 300 - 50 - 150);

        const QPointF focus(visible.x() + 30, visible.y() + 40);
        const QPointF windowFocus = s.windowPointOf(focus);
        s.view->setZoom(2.0f, focus);
        const QPointF after = s.windowPointOf(focus * 2); // the same drawing point at the new zoom
        EXPECT_NEAR(after.x(), windowFocus.x(), 1.0);
        EXPECT_NEAR(after.y(), windowFocus.y(), 1.0);

        // Without a focus point: the centre of the visible rectangle stays the centre.
        const QPointF centre = s.view->visibleRect().center();
        s.view->setZoom(3.0f);
        const QPointF newCentre = s.view->visibleRect().center();
        EXPECT_NEAR(newCentre.x(), centre.x() * 1.5, 1.0);
        EXPECT_NEAR(newCentre.y(), centre.y() * 1.5, 1.0);
    }
}

TEST(MyZoomableView, MouseTrackingSnapsToTheDownPosition)
{
    ScrolledView s;
    s.view->updateMouseLocation(s.mouseEvent(QEvent::MouseButtonPress, QPointF(100, 100)), 4);
    EXPECT_EQ(s.view->currentMouseLocation(), QPointF(100, 100));
    EXPECT_EQ(s.view->downMouseLocation(), QPointF(100, 100));

    // A press 3 points away with a snap distance of 4: current is the previous down, which stays down.
    s.view->updateMouseLocation(s.mouseEvent(QEvent::MouseButtonPress, QPointF(103, 100)), 4);
    EXPECT_EQ(s.view->rawMouseLocation(), QPointF(103, 100));
    EXPECT_EQ(s.view->currentMouseLocation(), QPointF(100, 100));
    EXPECT_EQ(s.view->downMouseLocation(), QPointF(100, 100));

    // Farther than the snap distance: current follows; a move does not change down.
    s.view->updateMouseLocation(s.mouseEvent(QEvent::MouseMove, QPointF(105, 100), Qt::NoButton), 4);
    EXPECT_EQ(s.view->currentMouseLocation(), QPointF(105, 100));
    EXPECT_EQ(s.view->lastMouseLocation(), QPointF(100, 100));
    EXPECT_EQ(s.view->downMouseLocation(), QPointF(100, 100));

    // Without a snap distance nothing snaps, even at the down position's doorstep; a right press is not a down.
    s.view->updateMouseLocation(s.mouseEvent(QEvent::MouseButtonPress, QPointF(100.5, 100), Qt::RightButton));
    EXPECT_EQ(s.view->currentMouseLocation(), QPointF(100.5, 100));
    EXPECT_EQ(s.view->downMouseLocation(), QPointF(100, 100));

    // The positions follow a zoom change.
    s.view->setZoom(2.0f);
    EXPECT_EQ(s.view->currentMouseLocation(), QPointF(201, 200));
    EXPECT_EQ(s.view->lastMouseLocation(), QPointF(210, 200));
    EXPECT_EQ(s.view->downMouseLocation(), QPointF(200, 200));
}

TEST(MyZoomableView, FittingTheScrollArea)
{
    ScrolledView s(QSize(200, 150));
    EXPECT_EQ(s.view->zoomToFitSize(QSizeF(800, 900)), 2.0f);
    EXPECT_EQ(s.view->zoomToFitEnclosingScrollView(), 0.5f);

    QAction fit, one, out;
    EXPECT_TRUE(s.view->validateMenuItem(&one, MyZoomableViewAction::ZoomTo1));
    EXPECT_TRUE(one.isChecked());
    EXPECT_TRUE(s.view->validateMenuItem(&fit, MyZoomableViewAction::ZoomToFit));
    EXPECT_FALSE(fit.isChecked());
    EXPECT_FALSE(s.view->validateMenuItem(&out, MyZoomableViewAction::ZoomOut)); // the delegate's answer
    EXPECT_FALSE(out.isCheckable());

    s.view->actionZoomToFit();
    EXPECT_EQ(s.view->zoom(), 0.5f);
    EXPECT_EQ(s.view->size(), MyScrollViewAdditions::fullContentSize(s.scrollArea.get()));
    s.view->validateMenuItem(&one, MyZoomableViewAction::ZoomTo1);
    s.view->validateMenuItem(&fit, MyZoomableViewAction::ZoomToFit);
    EXPECT_FALSE(one.isChecked());
    EXPECT_TRUE(fit.isChecked());
    const size_t changes = s.delegate.didZooms.size();
    s.view->actionZoomToFit(); // already fitting
    EXPECT_EQ(s.delegate.didZooms.size(), changes);

    // Outside a scroll area the fitting zoom is 1.
    MyZoomableView alone(QRect(0, 0, 40, 30));
    EXPECT_EQ(alone.zoomToFitEnclosingScrollView(), 1.0f);
    QAction noDelegate;
    EXPECT_TRUE(alone.validateMenuItem(&noDelegate, MyZoomableViewAction::ZoomIn));
}

TEST(MyZoomableView, StandardFrameGrowsTheZoomUpToOne)
{
    ScrolledView s;
    const int frame = 2 * s.scrollArea->frameWidth();

    // Plenty of room: the zoom grows from 0.5 to 1, not beyond, and the window shows the whole view.
    s.view->setZoom(0.5f);
    const QRect large = s.view->windowWillUseStandardFrame(QRect(0, 0, 4000, 4000));
    EXPECT_EQ(s.view->zoom(), 1.0f);
    EXPECT_EQ(large, QRect(100, 120, 400 + frame, 300 + frame));

    // At 0.25 the view is 100 x 75: across (201 + frame - (100 + frame) + 100 - 1) / 100 = 2, down far more; the
    // zoom doubles.
    s.view->setZoom(0.25f);
    const QRect twice = s.view->windowWillUseStandardFrame(QRect(0, 0, 201 + frame, 400));
    EXPECT_EQ(s.view->zoom(), 0.5f);
    // The preferred frame at 0.5 (200 wide) runs past the right edge at 201 + frame: moved left to x = 1.
    EXPECT_EQ(twice, QRect(1, 120, 200 + frame, 150 + frame));

    // Too tall for the default frame: its top goes to the default frame's top and it is cut at its bottom.
    s.view->setZoom(1.0f);
    const QRect low = s.view->windowWillUseStandardFrame(QRect(0, 50, 2000, 200));
    EXPECT_EQ(s.view->zoom(), 1.0f);
    EXPECT_EQ(low, QRect(100, 50, 400 + frame, 200));
}

TEST(MyZoomableView, DelegateDrawsInYUpViewPointsUnlessFlipped)
{
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "y up");
        ScrolledView s;
        s.view->setFlipped(flipped);
        const QImage image = s.view->grab().toImage();
        ASSERT_EQ(image.size(), QSize(400, 300));
        const QRgb red = qRgb(255, 0, 0), white = qRgb(255, 255, 255);
        // The view's origin is the lower-left corner, or the upper-left one when flipped.
        EXPECT_EQ(image.pixel(2, 297), flipped ? white : red);
        EXPECT_EQ(image.pixel(2, 2), flipped ? red : white);
        ASSERT_FALSE(s.delegate.drawnRects.empty());
        EXPECT_EQ(s.delegate.drawnRects.back(), QRectF(0, 0, 400, 300));
    }
}

TEST(MyZoomableView, WithoutDelegateTheViewIsErased)
{
    MyLogCapture log;
    MyZoomableView view(QRect(0, 0, 20, 10));
    const QImage image = view.grab().toImage();
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_TRUE(log.contains(QStringLiteral("-[MyZoomableView drawRect:] _delegate is nil")));
}

TEST(MyZoomableView, CursorRectsAreResetWhenTheSizeChanges)
{
    ScrolledView s;
    const int before = s.delegate.cursorResets;
    s.view->setZoom(2.0f);
    EXPECT_GT(s.delegate.cursorResets, before);
}

TEST(MyZoomableView, FittingAnEmptyViewKeepsTheZoom)
{
    ScrolledView s;
    s.view->setUnzoomedFrame(QRectF(0, 0, 0, 0));
    s.view->setUnzoomedBounds(QRectF(0, 0, 0, 0));
    ASSERT_TRUE(s.view->size().isEmpty());
    EXPECT_EQ(s.view->zoomToFitEnclosingScrollView(), 1.0f);
    s.view->actionZoomToFit();
    EXPECT_EQ(s.view->zoom(), 1.0f);
    // The zoom still answers the commands.
    s.view->actionZoomIn();
    EXPECT_EQ(s.view->zoom(), 1.5f);
}

TEST(MyZoomableView, SnappingIsLogged)
{
    ScrolledView s;
    MyLogCapture log;
    s.view->updateMouseLocation(s.mouseEvent(QEvent::MouseButtonPress, QPointF(100, 100)), 4);
    s.view->updateMouseLocation(s.mouseEvent(QEvent::MouseMove, QPointF(102, 100), Qt::NoButton), 4);
    EXPECT_EQ(log.messages(), QStringList {QStringLiteral("-[MyZoomableView updateMouseLocation:snapDistance:] is snapping")});
}

// The zoomable view inside a scroll area: zoom commands, the focus kept under the same window point, mouse tracking
// with its snap, fitting, the zoom-button frame, menu ticks and the orientation of the delegate's drawing.
#include "MyZoomableView.h"

#include "MyLog.h"
#include "MyPrecondition.h"
#include "MyScrollViewAdditions.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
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

// The scroll bar runs from the top of the drawing down, whichever way the view's y axis points.
TEST(MyZoomableView, TheScrollBarRunsFromTheTopOfTheDrawingDown)
{
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "y up");
        ScrolledView s;
        s.view->setFlipped(flipped);
        QScrollBar* bar = s.scrollArea->verticalScrollBar();
        ASSERT_EQ(bar->value(), bar->minimum());
        const double top = flipped ? 0 : 300; // the drawing's top edge in view points
        const QRectF atTop = s.view->visibleRect();
        EXPECT_EQ(flipped ? atTop.top() : atTop.bottom(), top);

        QWidget* viewport = s.scrollArea->viewport();
        const QPoint inside = viewport->rect().center();
        QWheelEvent down(inside, viewport->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &down);
        EXPECT_GT(bar->value(), bar->minimum());
        const QRectF lower = s.view->visibleRect();
        EXPECT_EQ(std::abs(lower.center().y() - atTop.center().y()), bar->value() - bar->minimum());
        EXPECT_EQ(std::abs(flipped ? lower.top() - top : lower.bottom() - top), bar->value() - bar->minimum());

        bar->setValue(bar->maximum());
        const QRectF atBottom = s.view->visibleRect();
        EXPECT_EQ(flipped ? atBottom.bottom() : atBottom.top(), flipped ? 300 : 0);
    }
}

// However many zoom commands are given, the zoom stays finite and positive within its range, and as many steps
// back inside the range return to where they started.
TEST(MyZoomableView, ZoomCommandsStayWithinTheRange)
{
    const float maximum = MyZoomableView::maximumZoom;
    const float minimum = MyZoomableView::minimumZoom;
    EXPECT_GE(maximum, 32.0f);
    EXPECT_LE(minimum, 1 / 32.0f);
    struct Case {
        const char* name;
        float start;
        int steps; // zoom-ins when positive, zoom-outs when negative
        float reached;
        int back; // zoom-outs when positive, zoom-ins when negative, from there
        float end;
    };
    const Case cases[] = {
        {"ten in, ten out", 1, 10, maximum, 10, 1},
        {"ten out, ten in", 1, -10, minimum, -10, 1},
        {"three in from a fitted zoom", 0.5f, 3, 1.6875f, 3, 0.5f},
        // Past the range the commands stop at its ends, and zooming the other way leaves them.
        {"three hundred in", 1, 300, maximum, 10, 1},
        {"three hundred out", 1, -300, minimum, -10, 1},
        {"three hundred in, three hundred out", 1, 300, maximum, 300, minimum},
        {"three hundred in from a fitted zoom", 0.5f, 300, maximum, 11, maximum / 86.49755859375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrolledView s;
        s.view->setZoom(c.start);
        const auto step = [&s, minimum, maximum](int count) {
            for (int i = 0; i < std::abs(count); ++i) {
                if (count > 0)
                    s.view->actionZoomIn();
                else
                    s.view->actionZoomOut();
                ASSERT_TRUE(std::isfinite(s.view->zoom()));
                ASSERT_GE(s.view->zoom(), minimum);
                ASSERT_LE(s.view->zoom(), maximum);
            }
        };
        step(c.steps);
        EXPECT_FLOAT_EQ(s.view->zoom(), c.reached);
        step(-c.back);
        EXPECT_FLOAT_EQ(s.view->zoom(), c.end);
        EXPECT_TRUE(std::isfinite(s.view->unzoomedBounds().width()));
        EXPECT_GT(s.view->size().width(), 0);
    }
}

// Zooms asked for past the range are held at its ends; a zoom of 0 or less stays a broken precondition.
TEST(MyZoomableView, ZoomsPastTheRangeAreHeldAtItsEnds)
{
    ScrolledView s;
    s.view->setZoom(std::numeric_limits<float>::infinity());
    EXPECT_EQ(s.view->zoom(), MyZoomableView::maximumZoom);
    s.view->setZoom(1e-30f);
    EXPECT_EQ(s.view->zoom(), MyZoomableView::minimumZoom);
    EXPECT_THROW(s.view->setZoom(std::numeric_limits<float>::quiet_NaN()), MyPreconditionError);
    EXPECT_EQ(s.view->zoom(), MyZoomableView::minimumZoom);
}

// Fitting into a scroll area with no room, or too little, gives a finite positive zoom: the current one when there
// is no room, the smallest when the room is a speck.
TEST(MyZoomableView, FittingAnEmptyOrTinyScrollArea)
{
    struct Case {
        const char* name;
        QSize areaSize; // the whole scroll area, frame included
        bool keepsZoom;
    };
    const Case cases[] = {
        {"no room at all", QSize(0, 0), true},
        {"no height", QSize(300, 0), true},
        {"frame only", QSize(2, 2), true},
        {"a speck", QSize(8, 8), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrolledView s;
        s.view->setZoom(1.5f);
        s.scrollArea->resize(c.areaSize);
        float fit = 0;
        EXPECT_NO_THROW(fit = s.view->zoomToFitEnclosingScrollView());
        EXPECT_TRUE(std::isfinite(fit));
        EXPECT_GT(fit, 0.0f);
        EXPECT_NO_THROW(s.view->actionZoomToFit());
        EXPECT_EQ(s.view->zoom(), c.keepsZoom ? 1.5f : MyZoomableView::minimumZoom);
        EXPECT_EQ(fit, s.view->zoom());
    }
}

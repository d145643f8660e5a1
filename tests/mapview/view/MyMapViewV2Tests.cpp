#include "MapViewDriver.h"
#include "MyBeep.h"
#include "MyCommandRouter.h"
#include "MyLog.h"
#include "TestSupport.h"

#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

const QPointF a(500, 15700);
const QPointF b(520, 15700);
const QPointF c(540, 15700);

class MyMapViewV2Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        driver.view->setDelegate(&delegate);
        driver.show();
        delegate.takeCalls();
    }

    QStringList calls() { return delegate.takeCalls(); }

    MapViewDriver driver;
    RecordingDelegate delegate;
};

} // namespace

TEST_F(MyMapViewV2Test, ConvertsBetweenWidgetAndViewPointsWithYUp)
{
    MyMapViewV2& view = *driver.view;
    EXPECT_EQ(view.convertFromWidgetPoint({0, 0}), QPointF(400, 15800));
    EXPECT_EQ(view.convertFromWidgetPoint({100, 300}), QPointF(500, 15500));
    EXPECT_EQ(view.convertToWidgetPoint({500, 15500}), QPointF(100, 300));
    EXPECT_EQ(view.visibleRect(), QRectF(400, 15500, 400, 300));
    EXPECT_TRUE(view.mouseInVisibleRect({400, 15800}));  // left and top edges inside
    EXPECT_FALSE(view.mouseInVisibleRect({800, 15700})); // right edge outside
    EXPECT_FALSE(view.mouseInVisibleRect({500, 15500})); // bottom edge outside
    driver.scrollArea->horizontalScrollBar()->setValue(100);
    driver.scrollArea->verticalScrollBar()->setValue(50);
    EXPECT_EQ(view.visibleRect(), QRectF(500, 15450, 400, 300));
}

// The painter is flipped once: what the delegate paints at a view point shows at the matching widget pixel.
TEST_F(MyMapViewV2Test, DelegateDrawsInViewPoints)
{
    QRectF drawn;
    delegate.draw = [&](MyMapViewV2&, QPainter& painter, const QRectF& rect) {
        drawn = rect;
        painter.fillRect(QRectF(500, 15700, 10, 20), Qt::red); // x 100-110, y 80-100 in the widget
    };
    const QImage image = driver.view->grab(QRect(0, 0, 400, 300)).toImage();
    EXPECT_EQ(image.pixelColor(105, 90), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(105, 110), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(105, 75), QColor(Qt::white));
    EXPECT_EQ(drawn, QRectF(400, 15500, 400, 300));
}

TEST_F(MyMapViewV2Test, HoverEntersMovesAndLeaves)
{
    driver.hover(a);
    driver.hover(b);
    driver.hover(c);
    driver.hoverAtWindowPoint(MapViewDriver::outsidePoint());
    driver.hoverAtWindowPoint(MapViewDriver::outsidePoint() + QPoint(5, 5));
    // Coming in, Qt tells the view of the entry, then of the movement: the delegate hears both, as it did when
    // the original platform's tracking area reported them.
    EXPECT_EQ(calls(), QStringList({"entered", "moved", "moved", "moved", "leaved"}));
    driver.hover(b);
    EXPECT_EQ(delegate.points.back(), b);
    EXPECT_EQ(calls().first(), "entered");
}

TEST_F(MyMapViewV2Test, ClickInsideTheDeadZone)
{
    driver.hover(a);
    calls();
    driver.press(a);
    driver.drag(a + QPointF(2, 2));
    driver.release(a + QPointF(2, 2));
    EXPECT_EQ(calls(), QStringList({"down", "up", "moved"}));
    EXPECT_EQ(delegate.deadZoneQuestions, 2); // at the press and at the movement
}

TEST_F(MyMapViewV2Test, PressOutsideTheDeadZoneStartsAtOnce)
{
    delegate.deadZone = [](MyMapViewV2&) { return false; };
    driver.hover(a);
    calls();
    driver.press(a);
    EXPECT_EQ(calls(), QStringList({"down", "start"}));
    EXPECT_NE(driver.view->startEvent(), nullptr);
    driver.drag(b);
    driver.release(b);
    EXPECT_EQ(calls(), QStringList({"update", "end", "up", "moved"}));
    EXPECT_EQ(driver.view->startEvent(), nullptr);
    EXPECT_EQ(driver.view->mouseDownEvent(), nullptr);
}

TEST_F(MyMapViewV2Test, LeavingTheDeadZoneAndComingBack)
{
    driver.hover(a);
    calls();
    driver.press(a);
    driver.drag(b);
    driver.drag(c);
    driver.drag(a + QPointF(1, 0));
    driver.release(a + QPointF(1, 0));
    EXPECT_EQ(calls(), QStringList({"down", "start", "update", "cancel", "up", "moved"}));
}

TEST_F(MyMapViewV2Test, EscapeAbortsThePress)
{
    driver.hover(a);
    driver.press(a);
    driver.drag(b);
    calls();
    driver.keyPress(Qt::Key_Escape);
    driver.drag(c);
    driver.release(c);
    EXPECT_EQ(calls(), QStringList({"cancel", "up aborted", "moved"}));

    driver.press(c); // starts clean
    driver.drag(b);
    driver.release(b);
    EXPECT_EQ(calls(), QStringList({"down", "start", "end", "up", "moved"}));

    driver.keyPress(Qt::Key_Escape); // nothing without a press
    EXPECT_EQ(calls(), QStringList());
}

// Holding or releasing a modifier key evaluates the hover again at once, with the new flags.
TEST_F(MyMapViewV2Test, ModifierKeysSendTheLastEventAgain)
{
    driver.hover(a);
    calls();
    driver.keyPress(Qt::Key_Alt);
    EXPECT_EQ(delegate.points, std::vector<QPointF>({a}));
    EXPECT_EQ(calls(), QStringList({"moved"}));
    EXPECT_TRUE(driver.view->lastModifierFlags() & MyAlternateKeyMask);
    driver.keyRelease(Qt::Key_Alt);
    EXPECT_EQ(calls(), QStringList({"moved"}));
    EXPECT_FALSE(driver.view->lastModifierFlags() & MyAlternateKeyMask);

    driver.press(a);
    driver.drag(b);
    calls();
    driver.keyPress(Qt::Key_Control); // during a drag: an update with Command
    EXPECT_EQ(calls(), QStringList({"update"}));
    EXPECT_TRUE(driver.view->lastModifierFlags() & MyCommandKeyMask);
    driver.release(b);
}

// A delegate that asks for another one from its end call still gets the release and its hover call; then it
// gets the leave call and the new one the enter call.
TEST_F(MyMapViewV2Test, DelegateChangesWaitForTheRelease)
{
    RecordingDelegate next("B:");
    delegate.onCall = [&](MyMapViewV2& view, const QString& call) {
        if (call == "end")
            view.setDelegate(&next);
    };
    driver.hover(a);
    driver.press(a);
    driver.drag(b);
    calls();
    driver.drag(c);
    driver.release(c);
    EXPECT_EQ(calls(), QStringList({"update", "end", "up", "moved", "leaved"}));
    EXPECT_EQ(next.takeCalls(), QStringList({"B:entered"}));
    EXPECT_EQ(driver.view->delegate(), &next);

    driver.hover(a);
    EXPECT_EQ(next.takeCalls(), QStringList({"B:moved"}));
    EXPECT_EQ(calls(), QStringList());
}

TEST_F(MyMapViewV2Test, DelegateChangesAtOnceBetweenPresses)
{
    RecordingDelegate next("B:");
    driver.view->setDelegate(&next); // the mouse is not over the map: no hover calls
    EXPECT_EQ(next.takeCalls(), QStringList());
    driver.hover(a);
    EXPECT_EQ(next.takeCalls(), QStringList({"B:entered", "B:moved"}));
    driver.view->setDelegate(&delegate);
    EXPECT_EQ(next.takeCalls(), QStringList({"B:leaved"}));
    EXPECT_EQ(calls(), QStringList({"entered"}));

    driver.press(a);
    driver.view->setDelegate(&next);
    driver.view->setDelegate(&delegate); // back to the current one before the release: no swap
    driver.release(a);
    EXPECT_EQ(calls(), QStringList({"down", "up", "moved"}));
    EXPECT_EQ(next.takeCalls(), QStringList());
}

TEST_F(MyMapViewV2Test, ADestroyedDelegateIsNeverCalled)
{
    auto doomed = std::make_unique<RecordingDelegate>();
    driver.view->setDelegate(doomed.get());
    driver.hover(a);
    driver.press(a);
    doomed.reset();
    driver.drag(c);
    driver.release(c);
    driver.hover(b);
    EXPECT_EQ(driver.view->delegate(), nullptr);
    driver.view->repaint();
}

// The second press of a quick double click is a press like the first.
TEST_F(MyMapViewV2Test, QuickSecondPressIsAPress)
{
    driver.hover(a);
    calls();
    driver.doubleClick(a);
    EXPECT_EQ(calls(), QStringList({"down", "up", "moved", "down", "up", "moved"}));
}

TEST_F(MyMapViewV2Test, ReleaseOutsideLeaves)
{
    driver.hover(a);
    driver.press(a);
    calls();
    driver.dragToWindowPoint(MapViewDriver::outsidePoint());
    driver.releaseAtWindowPoint(MapViewDriver::outsidePoint());
    EXPECT_EQ(calls(), QStringList({"start", "end", "up", "leaved"}));
    driver.hover(a);
    EXPECT_EQ(calls(), QStringList({"entered", "moved"}));
}

// Scrolling with the wheel or changing the bounds puts another view point under the mouse: the last event is
// handled again there.
TEST_F(MyMapViewV2Test, WheelAndBoundsChangesEvaluateTheMouseAgain)
{
    driver.hover(a);
    calls();
    driver.wheelDown(a);
    const double scrolled = driver.scrollArea->verticalScrollBar()->value();
    EXPECT_GT(scrolled, 0);
    EXPECT_EQ(delegate.points, std::vector<QPointF>({a - QPointF(0, scrolled)}));
    EXPECT_EQ(calls(), QStringList({"moved"}));

    driver.view->setBounds(MapViewDriver::viewBounds.translated(1000, 0));
    EXPECT_EQ(delegate.points, std::vector<QPointF>({a + QPointF(1000, -scrolled)}));
    EXPECT_EQ(calls(), QStringList({"moved"}));
    driver.view->setBounds(MapViewDriver::viewBounds.translated(1000, 0)); // unchanged: nothing
    EXPECT_EQ(calls(), QStringList());
}

// The mouse counts as inside only while the view's window is the main (active) one.
TEST_F(MyMapViewV2Test, ActivationOfTheWindow)
{
    driver.hover(a);
    calls();
    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(calls(), QStringList({"leaved"}));
    driver.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(driver.window.get()));
    EXPECT_EQ(calls(), QStringList({"entered"}));
}

TEST_F(MyMapViewV2Test, DeleteKeys)
{
    int beeps = 0;
    MySetBeepHandler([&] { ++beeps; });
    DeleteResponder responder;
    MyCommandRouter::insertResponder(&responder, driver.view);
    driver.hover(a);
    driver.keyPress(Qt::Key_Backspace);
    driver.keyPress(Qt::Key_Delete);
    EXPECT_EQ(responder.deletions, 2);

    driver.press(a);
    driver.drag(c);
    driver.keyPress(Qt::Key_Delete); // during a drag: a beep, nothing deleted
    driver.release(c);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(responder.deletions, 2);

    MyCommandRouter::removeResponder(&responder);
    MyLogCapture log;
    driver.keyPress(Qt::Key_Delete);
    EXPECT_TRUE(log.contains("-[MyMapViewV2 keyDown:] failed to send delete:"));
    MySetBeepHandler({});
}

// While a drag is held outside the visible area, the view scrolls towards the mouse every 0.1 s and hands the
// drag on at each step, until the mouse comes back.
TEST_F(MyMapViewV2Test, AutoscrollWhileTheDragIsHeldOutside)
{
    QScrollBar* horizontal = driver.scrollArea->horizontalScrollBar();
    horizontal->setValue(400);
    delegate.onCall = [](MyMapViewV2& view, const QString& call) {
        if (call == "start" || call == "update")
            view.toggleAutoscrollTimer(view.convertFromWindowPoint(view.lastEvent()->locationInWindow()));
        else if (call == "end" || call == "cancel")
            view.invalidateAutoscrollTimer();
    };
    const QPointF inside(900, 15700);
    driver.hover(inside);
    driver.press(inside);
    driver.drag(inside + QPointF(10, 0));
    calls();
    driver.dragToWindowPoint(QPoint(80, 150)); // 30 pixels left of the viewport
    EXPECT_TRUE(driver.view->isAutoscrolling());
    ASSERT_TRUE(test::waitUntil([&] { return horizontal->value() <= 400 - 2 * 30; }, 2000));
    // The same window location falls 30 view points further left at each step.
    const std::vector<QPointF> points = delegate.points;
    const QStringList during = calls();
    ASSERT_GE(during.size(), 3);
    EXPECT_EQ(QSet<QString>(during.begin(), during.end()), QSet<QString>({"update"}));
    EXPECT_EQ(points[1].x() - points[2].x(), 30);
    driver.drag(inside);
    EXPECT_FALSE(driver.view->isAutoscrolling());
    const int stoppedAt = horizontal->value();
    QTest::qWait(250);
    EXPECT_EQ(horizontal->value(), stoppedAt);
    driver.release(inside);
}

/*
 * Checks pane layout by putting two plain widgets in a split view, attaching a controller and
 * comparing exact geometries after resizes, minimum changes, collapses and mouse drags. Every
 * expected rectangle follows from one sum: the two panes plus a divider one pixel thick fill the
 * split view, unless it is too small or a pane is collapsed. The controller under test holds one
 * pane's size, left or bottom, and the other pane takes what remains. Each test builds its own
 * split view, sets the minimum and size through the controller, and shows the view before reading
 * any geometry.
 */
#include "MyLRSplitController.h"
#include "MySplitView.h"
#include "MyTBSplitController.h"

#include <QTest>
#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the global
// namespace with QRect; inside the unnamed namespace below it would not be found and failures
// would print raw bytes.
void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << "QRect(" << rect.x() << ", " << rect.y() << ", " << rect.width() << ", " << rect.height() << ")";
}

namespace {

// Members are destroyed in reverse order, so the controller goes before the split view it was
// given. Keep split declared first.
struct LeftRightSplit {
    MySplitView split {true};
    QWidget* left = new QWidget;
    QWidget* right = new QWidget;
    MyLRSplitController controller;

    // The height is fixed at 200, which is why each left/right rectangle below ends in 200.
    LeftRightSplit(int width, int leftWidth, int leftMinimum)
    {
        split.resize(width, 200);
        split.setSubviews(left, right);
        controller.setSplitView(&split);
        controller.setLeftViewMinWidth(leftMinimum);
        controller.setLeftViewWidth(leftWidth);
        // A widget that is not shown gets its resize events only when it shows.
        split.show();
    }
};

} // namespace

TEST(MyLRSplitController, KeepsTheLeftPaneAndGivesTheRestToTheRight)
{
    LeftRightSplit s(300, 120, 100);
    EXPECT_EQ(s.left->geometry(), QRect(0, 0, 120, 200));
    // The divider takes x = 120, so the right pane starts at 121 and gets 300 - 120 - 1 = 179.
    EXPECT_EQ(s.right->geometry(), QRect(121, 0, 179, 200));
    EXPECT_EQ(s.controller.leftView(), s.left);
    EXPECT_EQ(s.controller.rightView(), s.right);

    // Wider: only the right pane grows.
    s.split.resize(500, 200);
    EXPECT_EQ(s.left->geometry(), QRect(0, 0, 120, 200));
    EXPECT_EQ(s.right->geometry(), QRect(121, 0, 379, 200));

    // Too narrow for both: the right pane keeps 20 points and the left one gives way, below its minimum if need be.
    s.split.resize(130, 200);
    // 130 - 20 - 1 = 109, although the left minimum is 100 and its width was 120.
    EXPECT_EQ(s.left->geometry(), QRect(0, 0, 109, 200));
    EXPECT_EQ(s.right->geometry(), QRect(110, 0, 20, 200));
    s.split.resize(10, 200);
    EXPECT_EQ(s.left->width(), 0);
    // Even with the left pane at 0, divider and right pane need 21 points, so in a width of 10 the
    // right pane runs past the edge instead of shrinking.
    EXPECT_EQ(s.right->geometry(), QRect(1, 0, 20, 200));

    // Room again: the left pane comes back to its minimum, not to its former width.
    s.split.resize(300, 200);
    EXPECT_EQ(s.left->geometry(), QRect(0, 0, 100, 200));
    EXPECT_EQ(s.right->geometry(), QRect(101, 0, 199, 200));
}

TEST(MyLRSplitController, MinimumAboveTheWidthWidensTheLeftPane)
{
    LeftRightSplit s(300, 120, 0);
    s.controller.setLeftViewMinWidth(100); // below the width: nothing moves
    EXPECT_EQ(s.left->width(), 120);
    s.controller.setLeftViewMinWidth(150);
    EXPECT_EQ(s.controller.leftViewMinWidth(), 150);
    EXPECT_EQ(s.left->geometry(), QRect(0, 0, 150, 200));
    // Raising the minimum lays out the panes at once, with no resize: 300 - 150 - 1 = 149.
    EXPECT_EQ(s.right->geometry(), QRect(151, 0, 149, 200));
}

TEST(MyLRSplitController, CollapsesOnlyALeftPaneWithAMinimum)
{
    LeftRightSplit s(300, 120, 0);
    // With a minimum of 0 the left pane may not collapse; the same query succeeds once the minimum
    // is 50.
    EXPECT_FALSE(s.controller.splitViewCanCollapseSubview(s.split, s.left));
    s.controller.setLeftViewMinWidth(50);
    EXPECT_TRUE(s.controller.splitViewCanCollapseSubview(s.split, s.left));
    EXPECT_FALSE(s.controller.splitViewCanCollapseSubview(s.split, s.right));
    EXPECT_TRUE(s.controller.splitViewShouldHideDividerAtIndex(s.split, 0));

    s.controller.toggle();
    EXPECT_TRUE(s.controller.isCollapsed());
    EXPECT_TRUE(s.left->isHidden());
    // The divider is hidden along with the left pane, so the right one starts at 0 and gets all
    // 300 points, not 299.
    EXPECT_EQ(s.right->geometry(), QRect(0, 0, 300, 200));
    s.controller.toggle();
    EXPECT_FALSE(s.controller.isCollapsed());
    // Collapsing keeps the former width, 120, unlike squeezing by a narrow window, which brings
    // the pane back at its minimum.
    EXPECT_EQ(s.left->geometry(), QRect(0, 0, 120, 200));
    EXPECT_EQ(s.right->geometry(), QRect(121, 0, 179, 200));
}

// The user drags the divider with the mouse; the left pane never becomes narrower than its minimum.
TEST(MyLRSplitController, DividerDragStopsAtTheMinimum)
{
    LeftRightSplit s(300, 120, 100);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.split));
    // The left pane covers x = 0 to 119, so x = 120 is exactly the divider's pixel.
    QTest::mousePress(&s.split, Qt::LeftButton, {}, QPoint(120, 50));
    QTest::mouseMove(&s.split, QPoint(180, 50));
    EXPECT_EQ(s.left->width(), 180);
    EXPECT_EQ(s.right->geometry(), QRect(181, 0, 119, 200));
    // Still the same drag: x = 40 is below the minimum, so the pane stops at 100.
    QTest::mouseMove(&s.split, QPoint(40, 50));
    QTest::mouseRelease(&s.split, Qt::LeftButton, {}, QPoint(40, 50));
    EXPECT_EQ(s.left->width(), 100);
    // The controller reports the width reached by the drag, no longer the 120 it was given.
    EXPECT_EQ(s.controller.leftViewWidth(), 100);

    // A press away from the divider moves nothing.
    QTest::mousePress(&s.split, Qt::LeftButton, {}, QPoint(250, 50));
    QTest::mouseMove(&s.split, QPoint(200, 50));
    QTest::mouseRelease(&s.split, Qt::LeftButton, {}, QPoint(200, 50));
    EXPECT_EQ(s.left->width(), 100);
}

TEST(MyTBSplitController, KeepsTheBottomPaneBelowTheTopOne)
{
    MySplitView split(false);
    auto* top = new QWidget;
    auto* bottom = new QWidget;
    split.resize(200, 400);
    split.setSubviews(top, bottom);
    MyTBSplitController controller;
    controller.setSplitView(&split);
    controller.setBottomViewMinHeight(60);
    controller.setBottomViewHeight(100);
    split.show();
    EXPECT_EQ(controller.topView(), top);
    EXPECT_EQ(controller.bottomView(), bottom);
    // The bottom pane keeps its 100 points, and the top one gets 400 - 100 - 1 = 299.
    EXPECT_EQ(top->geometry(), QRect(0, 0, 200, 299));
    EXPECT_EQ(bottom->geometry(), QRect(0, 300, 200, 100));
    // The proposed 399 is cut to 339, the furthest divider position that leaves one point for the
    // divider and 60 for the bottom pane.
    EXPECT_EQ(controller.splitViewConstrainMaxCoordinate(split, 399, 0), 400 - 1 - 60);
    EXPECT_TRUE(controller.splitViewCanCollapseSubview(split, bottom));

    split.resize(200, 600);
    EXPECT_EQ(top->geometry(), QRect(0, 0, 200, 499));
    EXPECT_EQ(bottom->geometry(), QRect(0, 500, 200, 100));

    // Collapsed, the top view has the whole split view.
    controller.collapse();
    EXPECT_TRUE(controller.isCollapsed());
    EXPECT_EQ(top->geometry(), QRect(0, 0, 200, 600));
    // Resized while collapsed, the split view must still give the bottom pane its 100 points on
    // return: 500 - 100 - 1 = 399 for the top.
    split.resize(200, 500);
    EXPECT_EQ(top->geometry(), QRect(0, 0, 200, 500));
    controller.uncollapse();
    EXPECT_EQ(top->geometry(), QRect(0, 0, 200, 399));
    EXPECT_EQ(bottom->geometry(), QRect(0, 400, 200, 100));
}

TEST(MyTBSplitController, DividerDragKeepsTheBottomMinimum)
{
    MySplitView split(false);
    auto* top = new QWidget;
    auto* bottom = new QWidget;
    split.resize(200, 400);
    split.setSubviews(top, bottom);
    MyTBSplitController controller;
    controller.setSplitView(&split);
    controller.setBottomViewMinHeight(60);
    controller.setBottomViewHeight(100);
    split.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&split));
    // The top pane covers y = 0 to 298, so y = 299 hits the divider.
    QTest::mousePress(&split, Qt::LeftButton, {}, QPoint(100, 299));
    QTest::mouseMove(&split, QPoint(100, 390));
    QTest::mouseRelease(&split, Qt::LeftButton, {}, QPoint(100, 390));
    // Dragging to 390 would leave the bottom pane 9 points; the divider stops at 400 - 1 - 60 =
    // 339.
    EXPECT_EQ(top->geometry(), QRect(0, 0, 200, 339));
    EXPECT_EQ(bottom->geometry(), QRect(0, 340, 200, 60));
}

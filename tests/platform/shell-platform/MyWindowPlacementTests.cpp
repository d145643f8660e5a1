// Where new windows go: inside the available area with their frame, shrunk when too large, and each document
// window a step down and right of the one in front, starting again at an edge it would pass.
#include "MyWindowPlacement.h"

#include <gtest/gtest.h>

namespace {

const QMargins frame(1, 20, 1, 5); // a window manager's borders and title bar
const QRect screen(0, 0, 1600, 1000);
const QRect belowAPanel(0, 30, 1600, 970);

std::string text(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
        + std::to_string(r.height());
}

} // namespace

TEST(MyWindowPlacement, AFrameIsShrunkThenMovedInsideTheArea)
{
    const struct {
        const char* what;
        QRect geometry;
        QRect area;
        QRect expected;
    } cases[] = {
        {"inside already", {100, 100, 800, 600}, screen, {100, 100, 800, 600}},
        {"from a larger screen", {0, 0, 2400, 1500}, screen, {1, 20, 1598, 975}},
        {"past the bottom right corner", {1500, 900, 600, 450}, screen, {999, 545, 600, 450}},
        {"off the left and the top", {-3000, -200, 700, 500}, screen, {1, 20, 700, 500}},
        {"title bar under a panel", {0, 0, 800, 600}, belowAPanel, {1, 50, 800, 600}},
        {"empty area: left alone", {-50, -50, 800, 600}, QRect(), {-50, -50, 800, 600}},
    };
    for (const auto& c : cases) {
        const QRect fitted = MyWindowPlacement::fitInside(c.geometry, frame, c.area);
        EXPECT_EQ(fitted, c.expected) << c.what << ": " << text(fitted);
        if (!c.area.isEmpty())
            EXPECT_TRUE(c.area.contains(fitted.marginsAdded(frame))) << c.what;
    }
}

TEST(MyWindowPlacement, EachWindowStepsFromTheOneInFrontAndStartsAgainAtAnEdgeItWouldPass)
{
    const struct {
        const char* what;
        QRect front;
        QSize size;
        QRect expected;
    } cases[] = {
        {"down and right", {1, 20, 1000, 700}, {1000, 700}, {25, 44, 1000, 700}},
        {"at the right edge: back to the left, still down", {581, 100, 1000, 700}, {1000, 700}, {1, 124, 1000, 700}},
        {"at the bottom: back to the top, still right", {100, 280, 1000, 700}, {1000, 700}, {124, 20, 1000, 700}},
        {"as large as the area: its top left", {1, 20, 1598, 975}, {2400, 1500}, {1, 20, 1598, 975}},
    };
    for (const auto& c : cases) {
        const QRect next = MyWindowPlacement::cascade(c.front, c.size, frame, screen);
        EXPECT_EQ(next, c.expected) << c.what << ": " << text(next);
    }
}

// The log page pane's vertical scroll bar against the part of the sheet it shows: the thumb at the top of its
// groove shows the top of the form, dragged to the bottom it shows the bottom, and the wheel turned down moves the
// thumb down and the form up.
#include "MyPageViewController.h"
#include "UiFixture.h"

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

using namespace uitest;

namespace {

class PageScrollBarTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        useModel(QStringLiteral("llid.vksv1"));
        page = makePage(makeRoute({10, 20, 15}));
        showWindow();
        controller.setDocument(&document);
        controller.setPageView(pageView);
        controller.setOutlineItem(page);
        QApplication::processEvents();
        bar = scrollArea->verticalScrollBar();
    }

    void TearDown() override
    {
        controller.setOutlineItem(nullptr);
        UiTest::TearDown();
    }

    // The part of the sheet the viewport shows, in the sheet's widget coordinates (y down).
    QRect shownPart() const
    {
        const QWidget* viewport = scrollArea->viewport();
        return QRect(pageView->mapFrom(viewport, QPoint(0, 0)), viewport->size());
    }
    // The form's top and bottom rows, in the sheet's widget coordinates.
    int formTop() const { return pageView->formView()->geometry().top(); }
    int formBottom() const { return pageView->formView()->geometry().bottom(); }

    // Where the style draws a part of the scroll bar, in the bar's coordinates.
    QRect barPart(QStyle::SubControl part) const
    {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.subControls = QStyle::SC_All;
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        option.upsideDown = bar->invertedAppearance();
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
    }
    QRect thumb() const { return barPart(QStyle::SC_ScrollBarSlider); }
    QRect groove() const { return barPart(QStyle::SC_ScrollBarGroove); }

    MyPageViewController controller;
    MyLogPageOutlineItem* page = nullptr;
    QScrollBar* bar = nullptr;
};

TEST_F(PageScrollBarTest, TheThumbAtTheTopShowsTheTopOfTheForm)
{
    ASSERT_TRUE(pageView->formView());
    ASSERT_GT(bar->maximum(), bar->minimum()); // the sheet is taller than the pane
    EXPECT_EQ(bar->value(), bar->minimum());
    EXPECT_TRUE(shownPart().contains(0, formTop()));
    EXPECT_FALSE(shownPart().contains(0, formBottom()));
    EXPECT_EQ(thumb().top(), groove().top());
    EXPECT_LT(thumb().bottom(), groove().bottom());
}

TEST_F(PageScrollBarTest, DraggingTheThumbDownShowsTheBottomOfTheForm)
{
    ASSERT_TRUE(pageView->formView());
    const QPoint grip = thumb().center();
    const int travel = groove().bottom() - thumb().bottom() + 1;
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, grip);
    QTest::mouseMove(bar, grip + QPoint(0, travel / 2));
    const int halfway = bar->value();
    QTest::mouseMove(bar, grip + QPoint(0, travel));
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, grip + QPoint(0, travel));

    EXPECT_GT(halfway, bar->minimum());
    EXPECT_LT(halfway, bar->maximum());
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(thumb().bottom(), groove().bottom());
    EXPECT_TRUE(shownPart().contains(0, formBottom()));
    EXPECT_FALSE(shownPart().contains(0, formTop()));
}

TEST_F(PageScrollBarTest, TheWheelTurnedDownMovesTheThumbDownAndTheFormUp)
{
    ASSERT_TRUE(pageView->formView());
    QWidget* viewport = scrollArea->viewport();
    const QPoint inside = viewport->rect().center();
    const int thumbBefore = thumb().top();
    const int shownBefore = shownPart().top();
    const QPointF formOnScreenBefore = pageView->formView()->mapToGlobal(QPointF(0, 0));

    QWheelEvent down(inside, viewport->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &down);

    EXPECT_GT(bar->value(), bar->minimum());
    EXPECT_GT(thumb().top(), thumbBefore);
    EXPECT_GT(shownPart().top(), shownBefore); // a lower part of the sheet
    EXPECT_LT(pageView->formView()->mapToGlobal(QPointF(0, 0)).y(), formOnScreenBefore.y());
}

} // namespace

// The sheet of a log page: its size at a resolution, its printable area, the quarter turn of a form whose shape
// differs from the paper's, and the form view that a log page item lays over it.
#include "MyDocumentBase.h"
#include "MyEmptyFormDataSource.h"
#include "MyEmptyFormPrintView.h"
#include "MyPageView.h"
#include "TestFormLayout.h"
#include "UiFixture.h"

#include <QPageSize>

using namespace uitest;

namespace {

QPageLayout a4(QMarginsF margins, QPageLayout::Orientation orientation = QPageLayout::Portrait)
{
    return QPageLayout(QPageSize(QPageSize::A4), orientation, margins, QPageLayout::Point);
}

TEST(MyPageViewTest, TheSheetIsThePaperAtTheResolution)
{
    struct Case {
        const char* name;
        QPageLayout printInfo;
        float dpi;
        unsigned orientation;
        QSize size;
        QRectF content; // origin at the lower left
    };
    const QMarginsF quarterInch(18, 18, 18, 18);
    const QMarginsF uneven(10, 20, 30, 40); // left, top, right, bottom
    const Case cases[] = {
        // 595 x 120/72 = 991.7 and 842 x 120/72 = 1403.3, enlarged to whole units. The scale is a float,
        // 1.66666663: the 18-point margin makes 29.9999993 units, which rounds outwards to 29.
        {"A4 on screen", a4(quarterInch), 120, 0, {992, 1404}, {29, 29, 933, 1345}},
        {"A4 in print", a4(quarterInch), 72, 0, {595, 842}, {18, 18, 559, 806}},
        {"A4 turned on screen", a4(quarterInch), 120, 1, {1404, 992}, {29, 29, 1345, 933}},
        // The printable area is 10 from the left and 40 from the bottom, 555 x 782.
        {"uneven margins", a4(uneven), 72, 0, {595, 842}, {10, 40, 555, 782}},
        {"uneven margins turned", a4(uneven), 72, 1, {842, 595}, {20, 10, 782, 555}},
        {"landscape paper", a4(quarterInch, QPageLayout::Landscape), 72, 0, {842, 595}, {18, 18, 806, 559}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MyPageView view;
        EXPECT_TRUE(view.contentRect().isEmpty());
        view.setupWithPrintInfo(c.printInfo, c.dpi, c.orientation);
        EXPECT_EQ(view.size(), c.size);
        EXPECT_EQ(view.contentRect(), c.content);
        EXPECT_EQ(view.orientation(), c.orientation);
        EXPECT_TRUE(view.paperTransform().isIdentity());
    }
}

TEST(MyPageViewTest, SubviewsArePlacedFromTheLowerLeft)
{
    MyPageView view;
    view.setupWithPrintInfo(a4(QMarginsF(10, 20, 30, 40)), 72, 1);
    EXPECT_EQ(view.widgetRectFromViewRect(view.contentRect()), QRectF(20, 30, 782, 555));
}

TEST(MyPageViewTest, ABlankFormWithoutPrintUsesTheSharedPageSetup)
{
    MyEmptyFormPrintView view(TestFormLayout::sharedInstance());
    MyPageRange range;
    EXPECT_TRUE(view.knowsPageRange(range));
    EXPECT_EQ(range.location, 1);
    EXPECT_EQ(range.length, 1);
    EXPECT_EQ(view.rectForPage(1), QRectF(0, 0, 842, 595)); // the shared A4 upright paper, the form turned on it
    MyFormView* form = view.formView();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->dataSource(), &MyEmptyFormDataSource::sharedInstance());
    EXPECT_EQ(form->document(), nullptr);
    // Printed turned on the upright paper: the sheet's top left corner lands at the paper's top right.
    EXPECT_EQ(view.paperTransform().map(QPointF(0, 0)), QPointF(595, 0));
    EXPECT_EQ(view.paperTransform().map(QPointF(842, 595)), QPointF(0, 842));
    EXPECT_EQ(view.rectForPage(1), QRectF(0, 0, 842, 595));
    EXPECT_EQ(view.formView(), form); // made once
}

TEST_F(UiTest, ALogPageLaysItsFormOverThePrintableArea)
{
    useModel(QStringLiteral("llid.vksv3"));
    MyLogPageOutlineItem* item = makePage(makeRoute({10, 20}));
    MyPageView view;
    item->setupView(&view, 72);
    // A4 upright with quarter-inch margins, the form turned: a sheet 842 x 595 with the form 18 from its edges.
    EXPECT_EQ(view.size(), QSize(842, 595));
    EXPECT_EQ(view.orientation(), 1u);
    MyFormView* form = view.formView();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->dataSource(), item);
    EXPECT_EQ(form->document(), &document);
    EXPECT_EQ(&form->formLayout(), document.formLayout());
    EXPECT_EQ(form->x(), 18);
    EXPECT_EQ(form->y() + form->height(), 595 - 18); // its bottom edge stays where the printable area's is
    EXPECT_LE(form->width(), 806);
    EXPECT_GE(form->width(), 805);
    EXPECT_LE(form->height(), 559);

    // Set up again: still one form view, a new one.
    item->setupView(&view, 120);
    EXPECT_EQ(view.findChildren<MyFormView*>(Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_EQ(view.size(), QSize(1404, 992));
    MyFormView* shown = view.formView();
    ASSERT_TRUE(shown);
    EXPECT_NE(shown, form);

    QPointer<MyFormView> watched(shown);
    item->unsetupView(&view);
    EXPECT_EQ(view.formView(), nullptr);
    ASSERT_TRUE(watched); // deleted once control returns to the event loop
    EXPECT_EQ(watched->dataSource(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(watched);
}

} // namespace

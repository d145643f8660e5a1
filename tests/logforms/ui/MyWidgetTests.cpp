// Geometry, colours and in-place editing of the widgets of a form, on a small model laid out at scale 1, so that
// every expected rectangle follows from the model's sizes by hand.
#include "MyAlignInRect.h"
#include "MyBoxWidget.h"
#include "MyColor.h"
#include "MyFieldEditor.h"
#include "MyFieldWidget.h"
#include "MyFormGrid.h"
#include "MyFormView.h"
#include "MyLabelWidget.h"
#include "MyLog.h"
#include "MyRect.h"
#include "MyTextAreaWidget.h"
#include "TestDataSource.h"
#include "TestFormLayout.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace uitest;

namespace {

// An alignment byte holds the vertical side in its high four bits and the horizontal side in its
// low four: 1 is top or left, 2 is bottom or right, 3 is centred.
TEST(MyAlignInRectTest, PlacesBySidesInFlippedAndUnflippedViews)
{
    const QRectF rect(10, 20, 100, 50);
    const QSizeF size(30, 10);
    struct Case {
        uint8_t alignment;
        bool flipped;
        QPointF origin;
    };
    // With the rectangle and size above, right gives x = 10 + 100 - 30 = 80 and centred gives x =
    // 10 + 70 / 2 = 45, y = 20 + 40 / 2 = 40. Bottom gives y = 20 + 50 - 10 = 60 in a flipped view
    // but 20 in an unflipped one, where y grows upwards.
    const Case cases[] = {
        {0x11, true, {10, 20}},  {0x11, false, {10, 60}}, // top is the smaller y only when flipped
        {0x21, true, {10, 60}},  {0x21, false, {10, 20}},  {0x22, true, {80, 60}},
        {0x33, true, {45, 40}},  {0x33, false, {45, 40}},  {0x32, false, {80, 40}},
    };
    MyLogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        SCOPED_TRACE(c.flipped);
        EXPECT_EQ(MyAlignInRect(size, c.alignment, c.flipped, rect), QRectF(c.origin, size));
    }
    // The capture has been open since before the loop, so this shows that the combinations in the
    // table are accepted without a diagnostic.
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(MyAlignInRectTest, AlignmentsOutsideTheTableCentreWithADiagnostic)
{
    MyLogCapture log;
    // Low bits of 0 name no horizontal side, so that axis falls back to the centre; the second
    // call does the same for the vertical axis. The other half of both bytes is 3, centred as
    // well, which is why the two results are equal. The message gives the four bits at fault, not
    // the whole byte.
    EXPECT_EQ(MyAlignInRect({30, 10}, 0x30, true, {10, 20, 100, 50}), QRectF(45, 40, 30, 10));
    EXPECT_EQ(MyAlignInRect({30, 10}, 0x03, true, {10, 20, 100, 50}), QRectF(45, 40, 30, 10));
    EXPECT_EQ(log.messages(), QStringList({QStringLiteral("MyAlignInRect unexpected horizontal alignment 0"),
                                           QStringLiteral("MyAlignInRect unexpected vertical alignment 0")}));
}

TEST(MyWidgetTest, ParagraphAlignmentFromTheHorizontalBits)
{
    MyLogCapture log;
    EXPECT_EQ(MyWidget::textAlignmentFromAlignment(0x31), Qt::AlignLeft);
    EXPECT_EQ(MyWidget::textAlignmentFromAlignment(0x22), Qt::AlignRight);
    EXPECT_EQ(MyWidget::textAlignmentFromAlignment(0x33), Qt::AlignHCenter);
    EXPECT_TRUE(log.messages().isEmpty());
    // Here the fallback for missing horizontal bits is left, where MyAlignInRect centres, and the
    // diagnostic gives the whole byte in decimal: 0x10 is 16.
    EXPECT_EQ(MyWidget::textAlignmentFromAlignment(0x10), Qt::AlignLeft);
    EXPECT_EQ(log.messages(),
              QStringList(QStringLiteral("+[MyWidget textAlignmentFromAlignment:] unexpected alignment 16")));
}

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override { view.setDataSource(&source); }

    // Paints the view straight into an image of its own size, without showing a window, so one
    // unit of the form is one pixel. The image is not filled beforehand: a sampled pixel means
    // something only where the view paints.
    QImage render()
    {
        QImage image(view.size(), QImage::Format_ARGB32);
        QPainter painter(&image);
        view.drawRect(painter, QRectF(view.rect()));
        return image;
    }

    // The pointer belongs to the view's widget array and must not be deleted. It is null for a tag
    // that no field carries, and the tests dereference it directly, so pass a tag that the model
    // has.
    MyFieldWidget* field(const QString& tag)
    {
        for (const auto& widget : view.fieldWidgetArray())
            if (widget->layoutItemTag() == tag)
                return widget.get();
        return nullptr;
    }

    MyTextAreaWidget* notes() { return view.textAreaWidgetArray().front().get(); }

    // The notes' font as the widget must scale it at scale 1: 9 units.
    static QFont notesFont()
    {
        QFont font = MyTextAttr::plain(9).font();
        font.setPixelSize(9);
        return font;
    }

    // The lowest row, from the notes' own bottom row 11 to row 16, whose rows hold the text between the editor's
    // insets (1 unit above and below); row 16 when none does.
    static int rowsNeededBottom(const QString& text)
    {
        // The width is the same whatever the last row is, so the text can be wrapped once, in the
        // largest area, and its height then compared with the shorter ones. The 3 and 1 are the
        // editor's insets at the sides and at top and bottom.
        const QRectF widest = MyInsetRect(TestFormLayout::cellRect('E', 'F', 10, 16), 3, 1);
        const double height = QFontMetricsF(notesFont())
                                  .boundingRect(QRectF(QPointF(), widest.size()),
                                                Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text)
                                  .height();
        for (int bottom = 11; bottom < 16; ++bottom)
            if (TestFormLayout::cellRect('E', 'F', 10, bottom).height() - 2 >= height)
                return bottom;
        return 16;
    }

    // Declared before the view, which is given its address in SetUp: members are destroyed in
    // reverse order, so the source outlives the view that refers to it.
    TestDataSource source;
    MyFormView view {QRectF(0, 0, 784, 560), TestFormLayout::sharedInstance()};
};

TEST_F(WidgetTest, LaysTheModelOnItsGridAtScaleOne)
{
    EXPECT_EQ(view.size(), QSize(784, 560));
    ASSERT_EQ(view.boxWidgetArray().size(), 3u);
    EXPECT_EQ(view.boxWidgetArray()[0]->bounds(), TestFormLayout::cellRect('A', 'A', 1, 2));
    // This box reaches row 20 while the notes stop at row 16 at the latest, so some of its yellow
    // remains below the notes however long their text is. The drawing tests rely on that.
    EXPECT_EQ(view.boxWidgetArray()[2]->bounds(), TestFormLayout::cellRect('E', 'F', 10, 20));
    ASSERT_EQ(view.labelWidgetArray().size(), 1u);
    // The label need only lie within its cell less the insets; its exact size is left open, unlike
    // the boxes and fields, which must fill their cells.
    EXPECT_TRUE(MyContainsRect(MyInsetRect(TestFormLayout::cellRect('C', 'C', 1, 1), 3, 1),
                               view.labelWidgetArray()[0]->bounds()));
    EXPECT_EQ(field(name1)->bounds(), TestFormLayout::cellRect('C', 'C', 4, 4));
}

TEST_F(WidgetTest, FieldLinesSitInTheirCellsByAlignment)
{
    // Left and bottom in the flipped view: the line ends 1 unit above the cell's bottom edge, 3 units in from the
    // left; a field's line is as wide as the cell less its insets.
    const QRectF date = TestFormLayout::cellRect('A', 'A', 4, 4);
    const QRectF line = field(MyTagDate)->textRect();
    EXPECT_DOUBLE_EQ(line.bottom(), date.bottom() - 1);
    EXPECT_DOUBLE_EQ(line.x(), date.x() + 3);
    EXPECT_DOUBLE_EQ(line.width(), date.width() - 6);
    EXPECT_DOUBLE_EQ(line.height(), QFontMetricsF(notesFont()).height());
    // Right and middle: centred vertically.
    const QRectF name = TestFormLayout::cellRect('C', 'C', 4, 4);
    EXPECT_DOUBLE_EQ(field(name1)->textRect().center().y(), name.center().y());
}

TEST_F(WidgetTest, FieldGroundsTellTheDateAndWhatTheUserMayEdit)
{
    // Must be set before rendering, since the picture is taken once and the grounds depend on what
    // is editable at that moment.
    source.editable = {name0};
    const QImage image = render();
    // Samples 2 units in from the field's corner, past the outline and short of the text, which is
    // inset by 3. The view is passed in because the lambda captures only the image. An unknown tag
    // gives an invalid colour, which fails the comparison.
    const auto ground = [&image](const QString& tag, const MyFormView& view) {
        for (const auto& widget : view.fieldWidgetArray())
            if (widget->layoutItemTag() == tag)
                return image.pixelColor((widget->bounds().topLeft() + QPointF(2, 2)).toPoint());
        return QColor();
    };
    // The date is white although it is not in the editable set; the other fields take the first
    // grey when editable and the second when not.
    EXPECT_EQ(ground(MyTagDate, view), QColor(Qt::white));
    EXPECT_EQ(ground(name0, view).rgb(), MyColor::grayColor1().rgb());
    EXPECT_EQ(ground(name1, view).rgb(), MyColor::grayColor2().rgb());
    EXPECT_EQ(ground(heading0, view).rgb(), MyColor::grayColor2().rgb());
    // Outlined in grey on every side; boxes too, and filled with their colour.
    const QRectF date = field(MyTagDate)->bounds();
    EXPECT_EQ(image.pixelColor(QPoint(int(date.x()), int(date.y()) + 10)), QColor(128, 128, 128));
    // A QRectF's right edge is x plus width, one past the last pixel it covers, hence the 1 taken
    // off.
    EXPECT_EQ(image.pixelColor(QPoint(int(date.right()) - 1, int(date.y()) + 10)), QColor(128, 128, 128));
    EXPECT_EQ(image.pixelColor(QPoint(50, 0)), QColor(128, 128, 128));
    EXPECT_EQ(image.pixelColor(QPoint(50, 20)), QColor(255, 255, 0));
}

TEST_F(WidgetTest, ATextAreaWithoutTextDrawsNothingOverTheForm)
{
    const QPoint inside = TestFormLayout::cellRect('E', 'F', 10, 11).center().toPoint();
    EXPECT_EQ(render().pixelColor(inside), QColor(255, 255, 0)); // the box under it shows
    // Nothing tells the view of the new value: it asks its data source again at the next drawing,
    // so changing the values between two renders is enough.
    source.values.insert(MyTagNotesLeft, QStringLiteral("."));
    const QImage image = render();
    EXPECT_EQ(image.pixelColor(inside + QPoint(60, 0)), QColor(Qt::white));
    // Its white stays inside the grid lines around it.
    EXPECT_EQ(image.pixelColor(QPoint(400, 200)), QColor(128, 128, 128));
}

TEST_F(WidgetTest, ATextAreaGrowsByWholeRowsWithinItsRange)
{
    MyTextAreaWidget* area = notes();
    EXPECT_EQ(area->fieldEditorMinRect(), MyInsetRect(TestFormLayout::cellRect('E', 'F', 10, 11), 3, 1));
    EXPECT_EQ(area->fieldEditorMaxRect(), MyInsetRect(TestFormLayout::cellRect('E', 'F', 10, 16), 3, 1));
    EXPECT_EQ(area->fieldEditorRectWithText(std::nullopt), area->fieldEditorMinRect());
    const QStringList texts {QStringLiteral("one line"), QStringLiteral("one\ntwo\nthree"),
                             QStringLiteral("1\n2\n3\n4\n5"), QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12")};
    int previousBottom = 11;
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const int bottom = rowsNeededBottom(text);
        EXPECT_GE(bottom, previousBottom);
        previousBottom = bottom;
        // The text is passed in here and need not be stored yet; the bounds checked below come
        // from the value in the data source, so that must be inserted first.
        EXPECT_EQ(area->fieldEditorRectWithText(text),
                  MyInsetRect(TestFormLayout::cellRect('E', 'F', 10, bottom), 3, 1));
        source.values.insert(MyTagNotesLeft, text);
        EXPECT_EQ(area->bounds(), TestFormLayout::cellRect('E', 'F', 10, bottom));
    }
    EXPECT_EQ(rowsNeededBottom(texts.first()), 11); // never above its own range
    // These last checks are on the samples themselves. One line has to stay at row 11, five have
    // to pass it and twelve have to reach row 16; otherwise the loop could succeed without the
    // area ever growing or reaching its limit.
    EXPECT_GT(rowsNeededBottom(texts[2]), 11);
    EXPECT_EQ(previousBottom, 16); // never below its last row
}

TEST_F(WidgetTest, AnEditedTextAreaGrowsWithItsTextAndHandsItOver)
{
    // Editing is allowed by the data source, so the tag must be made editable before the edit
    // starts.
    source.editable = {MyTagNotesLeft};
    MyTextAreaWidget* area = notes();
    area->startEditing();
    MyFieldEditor* editor = view.fieldEditor();
    ASSERT_EQ(area->fieldEditor(), editor);
    EXPECT_FALSE(editor->isFieldEditor()); // Return types a new line
    EXPECT_EQ(editor->geometry(), area->fieldEditorMinRect().toRect());
    // Negative insets enlarge: the focus ring runs 1 unit outside the whole area, not around the
    // editor, which lies 3 and 1 units inside it.
    EXPECT_EQ(view.focusRect(), MyInsetRect(TestFormLayout::cellRect('E', 'F', 10, 11), -1, -1));

    QTest::keyClicks(editor, QStringLiteral("1"));
    for (const char* line : {"2", "3", "4", "5"}) {
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, QString::fromLatin1(line));
    }
    const QString typed = QStringLiteral("1\n2\n3\n4\n5");
    const int bottom = rowsNeededBottom(typed);
    EXPECT_EQ(editor->toPlainText(), typed);
    // The text has not been handed to the data source yet, so the growth of the editor, the area
    // and the focus ring comes from what is in the editor.
    EXPECT_EQ(editor->geometry(), MyInsetRect(TestFormLayout::cellRect('E', 'F', 10, bottom), 3, 1).toRect());
    EXPECT_EQ(area->bounds(), TestFormLayout::cellRect('E', 'F', 10, bottom));
    EXPECT_EQ(view.focusRect(), MyInsetRect(area->bounds(), -1, -1));
    // While edited its white ground follows the editor, over the yellow box below the text area's own rows.
    const QImage image = render();
    EXPECT_EQ(image.pixelColor(QPoint(450, int(area->bounds().bottom()) - 5)), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(QPoint(450, int(area->bounds().bottom()) + 5)), QColor(255, 255, 0));

    // Ends the edit from code rather than by a key, since Return is text here. The source must
    // receive the text exactly once, and the editor is hidden, not destroyed, so the pointer can
    // still be used below.
    editor->endEditing(MyOtherTextMovement);
    ASSERT_EQ(source.edits.size(), 1u);
    EXPECT_EQ(source.edits[0].first, MyTagNotesLeft);
    EXPECT_EQ(source.edits[0].second, typed);
    EXPECT_FALSE(area->isEdited());
    EXPECT_TRUE(editor->isHidden());
    EXPECT_TRUE(view.focusRect().isEmpty());
}

TEST_F(WidgetTest, AFieldEditorCoversTheLineWithTheValueSelected)
{
    source.editable = {name1};
    // The value has to be in place before the edit starts, because the editor is filled from it at
    // that point.
    source.values.insert(name1, QStringLiteral("LFPN"));
    MyFieldWidget* name = field(name1);
    name->startEditing();
    MyFieldEditor* editor = view.fieldEditor();
    EXPECT_TRUE(editor->isFieldEditor());
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("LFPN"));
    EXPECT_EQ(editor->textCursor().selectedText(), QStringLiteral("LFPN"));
    // The line can have fractional edges while a widget's geometry is in whole units, so the
    // expected rectangle is made integral first.
    EXPECT_EQ(editor->geometry(), MyIntegralRect(name->textRect()).toRect());
    EXPECT_EQ(editor->font().pixelSize(), 9);
    EXPECT_EQ(editor->document()->defaultTextOption().alignment(), Qt::AlignRight);
    EXPECT_EQ(editor->palette().color(QPalette::Base).rgb(), MyColor::grayColor1().rgb());

    // Typing replaces the selection; Return ends the edit with the typed text.
    QTest::keyClicks(editor, QStringLiteral("LFPG"));
    // The same key typed a new line in the text area; with isFieldEditor true it ends the edit and
    // the delegate is released.
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_EQ(source.edits.size(), 1u);
    EXPECT_EQ(source.edits[0].second, QStringLiteral("LFPG"));
    EXPECT_EQ(editor->delegate(), nullptr);
}

TEST_F(WidgetTest, AnEditEndingWithoutDataSourceIsDropped)
{
    source.editable = {name0};
    field(name0)->startEditing();
    QTest::keyClicks(view.fieldEditor(), QStringLiteral("LOST"));
    // The source goes away after typing and before the edit ends, which leaves the editor open
    // with text that has nowhere to go.
    view.setDataSource(nullptr);
    // Opened just before the key, so that the list holds only what ending the edit logs: the
    // reason, then the dropped text itself.
    MyLogCapture log;
    QTest::keyClick(view.fieldEditor(), Qt::Key_Tab);
    EXPECT_TRUE(source.edits.empty());
    EXPECT_EQ(log.messages(),
              QStringList({QStringLiteral("-[MyInputWidget textDidEndEditing:] ignored text editing because data "
                                          "source is nil"),
                           QStringLiteral("-[MyInputWidget textDidEndEditing:] text = LOST")}));
    EXPECT_EQ(view.editedWidget(), nullptr); // nothing is editable any more
}

} // namespace

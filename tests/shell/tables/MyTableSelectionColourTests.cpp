// The route data pane's two tables both show a selection at once; the one that holds the keyboard, which Delete and
// the other commands act on, shows it in the active selection colour, the other in the colour of a selection
// without the keyboard. Driven as the pilot does: clicks, typing in a cell, the Edit menu through the menu bar.
#include "../menus/RouteDataPaneTest.h"
#include "MyCheckPointTableController.h"
#include "MyDataViewController.h"
#include "MyDocument.h"
#include "MyDocumentWindowContents.h"
#include "MyFlightData.h"
#include "MyOutlineViewController.h"
#include "MyRouteTableController.h"
#include "MyTableView.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>
#include <QRegion>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace shelltest;

namespace {

class TableSelectionColourTest : public RouteDataPaneTest {
protected:
    // The colour that most of the row's pixels have, as the table paints it now: its background behind the texts,
    // a cell editor left aside.
    static QColor rowColour(QTableView* table, int row)
    {
        QCoreApplication::processEvents();
        QWidget* viewport = table->viewport();
        const QImage image = viewport->grab().toImage();
        const QRect rect = QRect(0, table->rowViewportPosition(row), viewport->width(), table->rowHeight(row))
                               .intersected(image.rect());
        QRegion editors;
        for (const QWidget* child : viewport->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (child->isVisible())
                editors += child->geometry();
        QHash<QRgb, int> counts;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (!editors.contains(QPoint(x, y)))
                    ++counts[image.pixel(x, y)];
        QRgb most = 0;
        int mostCount = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > mostCount) {
                most = it.key();
                mostCount = it.value();
            }
        return QColor::fromRgb(most);
    }
    // The window takes a palette with colours of its own for a selection without the keyboard, as a platform's
    // theme may give.
    const QColor platformInactiveHighlight {0x8a, 0x9b, 0xac};
    const QColor platformInactiveText {0x10, 0x20, 0x30};
    void usePlatformPalette()
    {
        QPalette platform = window->palette();
        platform.setColor(QPalette::Inactive, QPalette::Highlight, platformInactiveHighlight);
        platform.setColor(QPalette::Inactive, QPalette::HighlightedText, platformInactiveText);
        window->setPalette(platform);
    }

    static QColor highlight(MyTableView* table, QPalette::ColorGroup group)
    {
        return table->selectionPalette().color(group, QPalette::Highlight);
    }

    // The table with the keyboard paints its selected row in the active colour, the other in the inactive one, and
    // the two differ.
    void expectKeyboardShownIn(MyTableView* withKeyboard, int selectedRow, MyTableView* without, int otherSelectedRow)
    {
        EXPECT_NE(highlight(without, QPalette::Inactive).rgb(), highlight(without, QPalette::Active).rgb())
            << "a selection without the keyboard looks like one with it";
        EXPECT_EQ(rowColour(withKeyboard, selectedRow).name(), highlight(withKeyboard, QPalette::Active).name())
            << withKeyboard->objectName().toStdString() << ", which has the keyboard";
        EXPECT_EQ(rowColour(without, otherSelectedRow).name(), highlight(without, QPalette::Inactive).name())
            << without->objectName().toStdString() << ", which has not the keyboard";
    }
};

} // namespace

// A waypoint renamed in its cell, a click on the empty part of the route table, then Edit > Undo: the route and the
// waypoint are selected again, and the route table, whose route Delete would remove, is the one that shows it in
// the active colour. A click in the waypoint table gives it the keyboard, and the colours change sides.
TEST_F(TableSelectionColourTest, OnlyTheTableWithTheKeyboardShowsItsSelectionInTheActiveColour)
{
    clickRow(routeTable(), 0);
    clickRow(wayPointTable(), 1);
    QTest::mouseDClick(wayPointTable()->viewport(), Qt::LeftButton, {}, cellCenter(wayPointTable(), 1));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Voreppe"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(document->flightData()->routeArray()[0]->wayPointArray()[1]->name(), QStringLiteral("Voreppe"));

    const QRect lastRow = routeTable()->visualRect(routeTable()->model()->index(1, 0));
    const QPoint belowTheRows(lastRow.left() + 4, lastRow.bottom() + lastRow.height());
    ASSERT_LT(belowTheRows.y(), routeTable()->viewport()->height());
    QTest::mouseClick(routeTable()->viewport(), Qt::LeftButton, {}, belowTheRows);
    ASSERT_EQ(QApplication::focusWidget(), routeTable());
    ASSERT_TRUE(selectedRows(routeTable()).isEmpty());

    EXPECT_TRUE(chooseEditItem("undo"));
    ASSERT_EQ(document->flightData()->routeArray()[0]->wayPointArray()[1]->name(), QStringLiteral("A2"));
    ASSERT_EQ(selectedRows(routeTable()), QList<int>({0}));
    ASSERT_EQ(selectedRows(wayPointTable()), QList<int>({1}));
    ASSERT_EQ(QApplication::focusWidget(), routeTable());
    {
        SCOPED_TRACE("after Edit > Undo");
        expectKeyboardShownIn(routeTable(), 0, wayPointTable(), 1);
    }

    clickRow(wayPointTable(), 1);
    ASSERT_EQ(QApplication::focusWidget(), wayPointTable());
    ASSERT_EQ(selectedRows(routeTable()), QList<int>({0}));
    {
        SCOPED_TRACE("after a click in the waypoint table");
        expectKeyboardShownIn(wayPointTable(), 1, routeTable(), 0);
    }
}

// The table keeps the active colour while the keyboard is only lent: to its own cell editor, or to the menu bar
// (Alt pressed alone), after which the table's commands still act on it. So with Qt's default palette and with a
// platform's that has its own colour for a selection without the keyboard.
TEST_F(TableSelectionColourTest, AKeyboardLentToTheCellEditorOrTheMenuBarStaysTheTables)
{
    const struct {
        const char* name;
        std::function<void(MyTableView*)> lend;
        std::function<void()> takeBack;
    } lendings[] = {
        {"the cell editor",
         [](MyTableView* table) {
             QTest::keyClick(table, Qt::Key_F2);
             ASSERT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
         },
         [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"the menu bar",
         [this](MyTableView* table) {
             QTest::keyPress(table, Qt::Key_Alt, Qt::AltModifier);
             QTest::keyRelease(table, Qt::Key_Alt, Qt::NoModifier);
             ASSERT_TRUE(QTest::qWaitFor([this] { return window->menuBar()->hasFocus(); }));
         },
         [this] { QTest::keyClick(window->menuBar(), Qt::Key_Escape); }},
    };
    for (const bool platformPalette : {false, true}) {
        SCOPED_TRACE(platformPalette ? "a platform palette" : "Qt's default palette");
        if (platformPalette)
            usePlatformPalette();
        for (const auto& lending : lendings) {
            SCOPED_TRACE(lending.name);
            clickRow(routeTable(), 0);
            clickRow(wayPointTable(), 2);
            ASSERT_NO_FATAL_FAILURE(lending.lend(wayPointTable()));
            expectKeyboardShownIn(wayPointTable(), 2, routeTable(), 0);
            lending.takeBack();
            ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == wayPointTable(); }));
        }
    }
}

// A platform palette that has its own colours for a selection without the keyboard is kept as it is.
TEST_F(TableSelectionColourTest, ThePlatformsColourOfASelectionWithoutTheKeyboardIsKept)
{
    usePlatformPalette();
    for (MyTableView* table : {routeTable(), wayPointTable()}) {
        EXPECT_EQ(highlight(table, QPalette::Inactive).name(), platformInactiveHighlight.name());
        EXPECT_EQ(table->selectionPalette().color(QPalette::Inactive, QPalette::HighlightedText).name(),
                  platformInactiveText.name());
    }
    clickRow(routeTable(), 0);
    clickRow(wayPointTable(), 1);
    expectKeyboardShownIn(wayPointTable(), 1, routeTable(), 0);
}

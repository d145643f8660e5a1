#pragma once
// A document window with one route of four waypoints (A1 to A4) over the built-in map, which has the keyboard;
// the second waypoint's name or coordinates opened for typing in the waypoint table or the log form, as the pilot
// opens them.
#include "../ShellTestFixtures.h"
#include "ApplicationDocumentTest.h"
#include "MyCheckPointTableController.h"
#include "MyDataViewController.h"
#include "MyFieldEditor.h"
#include "MyFormTags.h"
#include "MyFormView.h"
#include "MyInputWidget.h"
#include "MyMapViewControllerV2.h"
#include "MyMapViewV2.h"
#include "MyPageView.h"
#include "MyPageViewController.h"
#include "MyRouteTableController.h"
#include "MyUndoManager.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

namespace shelltest {

class RouteOnMapTest : public ApplicationDocumentTest {
protected:
    static void SetUpTestSuite()
    {
        installAirports();
        mountBuiltinMap();
    }

    void SetUp() override
    {
        ApplicationDocumentTest::SetUp();
        route = makeRoute({"A1", "A2", "A3", "A4"});
        addRoutes();
        ASSERT_NO_FATAL_FAILURE(openWindow());
        ASSERT_TRUE(QTest::qWaitFor([this] { return map()->mapView()->hasFocus(); })) << "the map shows first";
    }
    void TearDown() override
    {
        QCoreApplication::processEvents();
        ApplicationDocumentTest::TearDown();
    }

    // The document's routes before its window opens: the one route by default.
    virtual void addRoutes() { route->addToFlightData(*document->flightData()); }

    MyMapViewControllerV2* map() const { return contents->mapViewController(); }
    QWidget* focus() const { return QApplication::focusWidget(); }
    int undoSteps() const { return document->undoManager()->stack()->count(); }
    QStringList wayPointNames() const
    {
        QStringList names;
        for (const auto& wayPoint : route->wayPointArray())
            names << wayPoint->name();
        return names;
    }

    QTableView* wayPointTable() const
    {
        return contents->dataViewController()->checkPointTableController()->checkPointTableView();
    }
    QTableView* routeTable() const { return contents->dataViewController()->routeTableController()->routeTableView(); }

    // The route data pane shown, with a click on the source list when it is not.
    void showRouteData()
    {
        QTableView* routes = routeTable();
        if (routes->isVisible())
            return;
        ASSERT_NO_FATAL_FAILURE(clickSourceListRow(contents->outlineViewController()->routeTableDataItem()));
        ASSERT_TRUE(QTest::qWaitFor([routes] { return QApplication::focusWidget() == routes; }));
    }

    // A click on the cell, then F2: the cell's editor has the keyboard.
    void editCell(QTableView* table, int row, int column, QLineEdit*& editor)
    {
        clickRow(table, row, {}, column);
        QTest::keyClick(table, Qt::Key_F2);
        editor = qobject_cast<QLineEdit*>(focus());
        ASSERT_TRUE(editor);
    }

    // The route data pane shown, the route's row clicked (the first route by default), then the second waypoint's
    // cell in this column edited.
    void openWayPointCell(int column, QLineEdit*& editor, int routeRow = 0)
    {
        ASSERT_NO_FATAL_FAILURE(showRouteData());
        clickRow(routeTable(), routeRow);
        ASSERT_NO_FATAL_FAILURE(editCell(wayPointTable(), 1, column, editor));
    }

    // The route data pane shown, and the first route's cell in this column edited.
    void openRouteCell(int column, QLineEdit*& editor)
    {
        ASSERT_NO_FATAL_FAILURE(showRouteData());
        ASSERT_NO_FATAL_FAILURE(editCell(routeTable(), 0, column, editor));
    }

    // The first log page shown (with a click on the source list when it is not), and a click in the second
    // waypoint's name: the form's field editor has the keyboard.
    void openLogFormName(MyFormView*& formView, MyFieldEditor*& editor)
    {
        if (!formView || !formView->isVisible()) {
            ASSERT_NO_FATAL_FAILURE(clickSourceListRow(contents->outlineViewController()->pageItems().first()));
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return (formView = contents->pageViewController()->pageView()->formView()) != nullptr; }));
            QCoreApplication::processEvents(); // the page takes the keyboard
        }
        MyInputWidget* field = formView->pickWidgetWithName(MyIndexedTagFromTagAndIndex(MyTagCheckpointName, 1));
        ASSERT_TRUE(field);
        QTest::mouseClick(formView, Qt::LeftButton, {}, field->bounds().center().toPoint());
        editor = formView->fieldEditor();
        ASSERT_TRUE(QTest::qWaitFor([&] { return focus() == editor && formView->editedWidget() == field; }));
    }

    std::shared_ptr<MyRoute> route;
};

} // namespace shelltest

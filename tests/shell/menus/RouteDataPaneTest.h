#pragma once
// A document window with two routes (A1 to A4, B1 and B2) showing its route data pane, the route table with the
// keyboard, driven through the application's menu bar as the pilot does.
#include "../ShellTestFixtures.h"
#include "ApplicationDocumentTest.h"
#include "MenuBarChoice.h"
#include "MyCheckPointTableController.h"
#include "MyDataViewController.h"
#include "MyDocumentWindowContents.h"
#include "MyFlightData.h"
#include "MyOutlineViewController.h"
#include "MyRouteTableController.h"
#include "MyTableView.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

namespace shelltest {

class RouteDataPaneTest : public ApplicationDocumentTest {
protected:
    QMenu* edit = nullptr;

    void SetUp() override
    {
        ApplicationDocumentTest::SetUp();
        makeRoute({"A1", "A2", "A3", "A4"})->addToFlightData(*document->flightData());
        makeRoute({"B1", "B2"})->addToFlightData(*document->flightData());
        ASSERT_NO_FATAL_FAILURE(openWindow());
        edit = menuBarMenu(window, "menu-edit");
        ASSERT_TRUE(edit);
        // The source list's Data item shows the pane.
        ASSERT_NO_FATAL_FAILURE(clickSourceListRow(contents->outlineViewController()->routeTableDataItem()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == routeTable(); }));
    }
    void TearDown() override
    {
        QCoreApplication::processEvents();
        ApplicationDocumentTest::TearDown();
    }

    MyTableView* routeTable() { return contents->dataViewController()->routeTableController()->routeTableView(); }
    MyTableView* wayPointTable()
    {
        return contents->dataViewController()->checkPointTableController()->checkPointTableView();
    }
    bool chooseEditItem(const QByteArray& command) { return chooseFromMenuBar(window, edit, commandItem(edit, command)); }
};

} // namespace shelltest

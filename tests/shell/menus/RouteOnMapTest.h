#pragma once
// A document window with one route of four waypoints (A1 to A4) over the built-in map, which has the keyboard.
#include "../ShellTestFixtures.h"
#include "ApplicationDocumentTest.h"
#include "MyMapViewControllerV2.h"
#include "MyMapViewV2.h"
#include "MyUndoManager.h"

#include <QApplication>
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
        route->addToFlightData(*document->flightData());
        ASSERT_NO_FATAL_FAILURE(openWindow());
        ASSERT_TRUE(QTest::qWaitFor([this] { return map()->mapView()->hasFocus(); })) << "the map shows first";
    }
    void TearDown() override
    {
        QCoreApplication::processEvents();
        ApplicationDocumentTest::TearDown();
    }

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

    std::shared_ptr<MyRoute> route;
};

} // namespace shelltest

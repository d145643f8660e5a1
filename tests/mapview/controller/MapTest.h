#pragma once
// The fixture of the map tests: the application delegate double, the shared airport database with two airports
// (LFXA, listed by the atlas, and EGXX, which is not), the map window, and a beep counter.
#include "MapWindow.h"
#include "MyAirportDatabase.h"
#include "MyBeep.h"
#include "MyFlightData.h"
#include "MyNavAidDatabase.h"
#include "MyRoute.h"
#include "MyWayPoint.h"

#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace maptest {

inline constexpr QPointF atlasAirportPoint {1300, 15850};
inline constexpr QPointF otherAirportPoint {900, 15850};

class MapTest : public ::testing::Test {
protected:
    MapTest()
    {
        MyAirportDatabase::sharedAirportDB()->loadOperationDidComplete(
            {airportAt(QStringLiteral("LFXA"), atlasAirportPoint), airportAt(QStringLiteral("EGXX"), otherAirportPoint)});
        MyNavAidDatabase::sharedNavAidDatabase()->loadOperationDidComplete({});
        appDelegate.reloadAtlas();
        MySetBeepHandler([this] { ++beeps; });
        window = std::make_unique<MapWindow>();
    }
    ~MapTest() override
    {
        window.reset();
        MySetBeepHandler({});
        MyAirportDatabase::sharedAirportDB()->loadOperationDidComplete({});
    }

    MapWindow& w() { return *window; }
    MyMapViewControllerV2& controller() { return window->controller(); }
    MyFlightDataLayer& layer() { return *window->controller().flightDataLayer(); }

    TestAppDelegate appDelegate;
    int beeps = 0;
    std::unique_ptr<MapWindow> window;
};

} // namespace maptest

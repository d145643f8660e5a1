#include "MyFlightData.h"

#include "MyRoute.h"

MyFlightData::MyFlightData()
{
    _routeArray.reserve(5);
}

MyFlightData::~MyFlightData()
{
    // Routes kept alive by an undo step or a selection must not point back to a dead owner.
    for (const auto& route : _routeArray) {
        if (route->flightData() == this)
            route->setFlightData(nullptr);
    }
}

int32_t MyFlightData::numberOfHiddenRoutes() const
{
    int32_t count = 0;
    for (const auto& route : _routeArray) {
        if (route->isHidden())
            ++count;
    }
    return count;
}

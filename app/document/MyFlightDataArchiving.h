#pragma once
// The archived form of the flight data: MyFlightData, MyRoute, MyWayPoint and MyRoutePage, each under its class
// name and its own keys, the back-pointers archived as references to the owner.
#include "MyKeyedArchiveRegistry.h"

class MyFlightData;

// Adds the four classes to a registry.
void MyRegisterFlightDataClasses(MyKeyedArchiveRegistry& registry);

// A registry of the four classes alone: what a flight-data archive may hold.
const MyKeyedArchiveRegistry& MyFlightDataArchiveClasses();

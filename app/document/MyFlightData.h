#pragma once
// The root of a document's flight data: its ordered routes and the document-wide log values.
// Lives on the main thread; changed only through the edit jobs (and, during a map gesture, the interactions).
#include "MyFlightDataTypes.h"

// Tag, in the flight data's dictionary, of the identifier of the document's log-form model.
inline const QString MyFormLayoutIdTag = QStringLiteral("com.vks.ventrel.tag.log.layout.id");

class MyFlightData : public std::enable_shared_from_this<MyFlightData> {
public:
    MyFlightData();
    ~MyFlightData();
    MyFlightData(const MyFlightData&) = delete;
    MyFlightData& operator=(const MyFlightData&) = delete;

    // The live containers. Callers change the route list only through MyRoute::addToFlightData and
    // removeFromFlightData (which keep the back-pointers right); a reader of the archived form fills the list
    // directly and sets each route's back-pointer with MyRoute::setFlightData.
    MyRouteArray& routeArray() { return _routeArray; }
    const MyRouteArray& routeArray() const { return _routeArray; }
    MyValueDictionary& dictionary() { return _dictionary; }
    const MyValueDictionary& dictionary() const { return _dictionary; }

    int32_t numberOfHiddenRoutes() const;

private:
    MyRouteArray _routeArray;
    MyValueDictionary _dictionary;
};

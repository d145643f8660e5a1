#pragma once
// One route: its ordered waypoints, the log pages and log values of both directions (forward and return),
// the mask of wanted logs and the edition flags (hidden, colour). A route has identity: copies of the
// shared_ptr are the "copies" of the route, and it is compared and hashed by pointer.
// Make routes with std::make_shared: adding one to a flight data needs its own shared_ptr.
#include "MyFlightDataTypes.h"

class MyRoute : public std::enable_shared_from_this<MyRoute> {
public:
    static constexpr uint32_t DefaultAssociatedDocuments = 15;
    static constexpr uint32_t ForwardLogMask = 1;
    static constexpr uint32_t BackwardLogMask = 2;

    MyRoute();
    ~MyRoute();
    MyRoute(const MyRoute&) = delete;
    MyRoute& operator=(const MyRoute&) = delete;

    // The live containers. The waypoint and page lists are changed through MyWayPoint::addToRoute,
    // MyRoutePage::addToRoute and their removeFromRoute; a reader of the archived form fills them directly and
    // sets each element's back-pointer itself.
    MyWayPointArray& wayPointArray() { return _wayPointArray; }
    const MyWayPointArray& wayPointArray() const { return _wayPointArray; }
    MyRoutePageArray& forwardPageArray() { return _forwardPageArray; }
    const MyRoutePageArray& forwardPageArray() const { return _forwardPageArray; }
    MyRoutePageArray& backwardPageArray() { return _backwardPageArray; }
    const MyRoutePageArray& backwardPageArray() const { return _backwardPageArray; }
    MyValueDictionary& forwardDictionary() { return _forwardDictionary; }
    const MyValueDictionary& forwardDictionary() const { return _forwardDictionary; }
    MyValueDictionary& backwardDictionary() { return _backwardDictionary; }
    const MyValueDictionary& backwardDictionary() const { return _backwardDictionary; }

    // The owning flight data, null when detached. setFlightData only sets the back-pointer (for readers of the
    // archived form and for the owner's own bookkeeping); use addToFlightData to move a route.
    MyFlightData* flightData() const { return _flightData; }
    void setFlightData(MyFlightData* flightData) { _flightData = flightData; }

    // Bit 0: forward log wanted; bit 1: return log wanted; other bits kept as they are.
    uint32_t associatedDocuments() const { return _associatedDocuments; }
    void setAssociatedDocuments(uint32_t mask) { _associatedDocuments = mask; }

    // Bit 0: hidden; bits 1-2: colour index; other bits kept as they are. setEditionFlags stores all bits
    // (for readers of the archived form).
    uint32_t editionFlags() const { return _editionFlags; }
    void setEditionFlags(uint32_t flags) { _editionFlags = flags; }
    bool isHidden() const;
    void setHidden(bool hidden);
    uint32_t colorIndex() const;
    // 0 to 3; any other value leaves the flags unchanged.
    void setColorIndex(uint32_t colorIndex);

    std::shared_ptr<MyWayPoint> firstWayPoint() const;
    std::shared_ptr<MyWayPoint> lastWayPoint() const;

    // Leaves the current flight data first (so adding to the same one moves the route, the index then counting
    // in the shortened list); an index of MyNotFound, the count or more appends.
    void addToFlightData(MyFlightData& flightData, uint64_t index = MyNotFound);
    void removeFromFlightData();
    uint64_t indexInFlightData() const;

    // "first → last", as menus and tables show the route.
    QString title() const;
    QString description() const;
    // Length in nautical miles, summed in single precision as the logs print it; 0 below two waypoints.
    float distance() const;
    // Whether the other route is this one flown backwards (positions only, compared exactly).
    bool isSymetricWith(const MyRoute& other) const;

private:
    MyWayPointArray _wayPointArray;
    MyRoutePageArray _forwardPageArray;
    MyRoutePageArray _backwardPageArray;
    uint32_t _associatedDocuments = DefaultAssociatedDocuments;
    uint32_t _editionFlags = 0;
    MyValueDictionary _forwardDictionary;
    MyValueDictionary _backwardDictionary;
    MyFlightData* _flightData = nullptr;
};

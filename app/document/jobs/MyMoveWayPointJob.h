/*
 * Carries the target position for one waypoint; since the inverse has the same type, running each
 * returned job in turn alternates between two positions.
 */
#pragma once
// Moves a waypoint (radians); its inverse moves it back.
#include "MyWayPointJob.h"

class MyMoveWayPointJob : public MyWayPointJob {
public:
    double newLatitude() const { return _newLatitude; }
    void setNewLatitude(double latitude) { _newLatitude = latitude; }
    double newLongitude() const { return _newLongitude; }
    void setNewLongitude(double longitude) { _newLongitude = longitude; }

    std::shared_ptr<MyEditJob> run(MyDocument& document) override;

private:
    // Until set, the target is latitude 0, longitude 0.
    double _newLatitude = 0.0;
    double _newLongitude = 0.0;
};

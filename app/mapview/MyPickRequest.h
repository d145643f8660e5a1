#pragma once
// Finds what lies under a point of the map view: the waypoints and legs of the visible routes, the airports and
// navaids of the shared databases and, while a waypoint is dragged, the axis through its neighbours. Every
// candidate nearer than 30 view pixels becomes a result; results are sorted by kind, then distance.
// Positions come from the route layer's caches, so a pick costs distance computations only.
// A request is reused for many picks; each pick replaces the previous results. Main thread only.
#include "MyLineEquation.h"
#include "MyPickResult.h"

#include <QPointF>
#include <memory>
#include <optional>
#include <vector>

class MyFlightDataLayer;
class MyRoute;

class MyPickRequest {
public:
    // Candidates must be nearer than this, in view pixels.
    static constexpr float pickRadius = 30;
    // In short range, the closest result must be at most this far, in view pixels.
    static constexpr float shortRangeRadius = 5;

    // No masked route, axis off, coordinates 0, mouse point (0, 0).
    explicit MyPickRequest(std::shared_ptr<MyFlightDataLayer> flightDataLayer);

    const std::shared_ptr<MyFlightDataLayer>& flightDataLayer() const { return _flightDataLayer; }

    // A route whose waypoints and legs are never picked; none to pick them all.
    void setMaskedRoute(std::shared_ptr<MyRoute> route);
    void setAxisEnabled(bool enabled);
    // The two ends of the axis (radians); projected again at the next axis pick.
    void setAxisLatitude0(double latitude0, double longitude0, double latitude1, double longitude1);

    void pickAtPoint(QPointF point);
    const std::vector<MyPickResultPtr>& pickResultArray() const { return _pickResultArray; }
    // The first result; in short range the first one at most 5 pixels away. The nowhere result (distance 0, at
    // the mouse point and its latitude and longitude) when there is none. Never null.
    MyPickResultPtr closestPickResult(bool shortRange);

private:
    void updateMouseLatitudeLongitude();
    void pickRoute(const std::shared_ptr<MyRoute>& route);
    void pickNavAids();
    void pickAxis();
    void updateAxisEquation();

    std::shared_ptr<MyFlightDataLayer> _flightDataLayer;
    std::shared_ptr<MyRoute> _maskedRoute;
    bool _axisEnabled = false;
    double _axisLatitude0 = 0;
    double _axisLongitude0 = 0;
    double _axisLatitude1 = 0;
    double _axisLongitude1 = 0;
    std::optional<MyLineEquation> _axisEquation;
    QPointF _mousePoint {0, 0};
    double _mouseLatitude = 0;
    double _mouseLongitude = 0;
    std::vector<MyPickResultPtr> _pickResultArray;
    MyPickResultPtr _noWherePickResult;
};

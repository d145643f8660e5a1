#pragma once
// Moving a waypoint (started on a waypoint result) or inserting one (started on a leg result). A click on a
// waypoint only changes the selection (Shift toggles); a drag moves it live, snapping to the waypoints, legs,
// airports and navaids of other routes, to its neighbours and to the straight line between them (the axis),
// and naming it after a named target. A click on a leg inserts an untitled waypoint at the foot point; a drag
// from a leg places the new waypoint where it is released.
//
// The model changes live only between the press and the release, and at the release it is always brought back
// to its state at the press before any job runs, so that each job finds the state it expects and its inverse is
// exact: one move (with the rename in the same undo step), a deletion when the waypoint was dropped onto a
// neighbour (the whole route when only two waypoints remain), or an insertion. Escape leaves no job.
#include "MyInteraction.h"

#include <QString>
#include <memory>

class MyWayPoint;

class MyInsertMoveWayPointInteraction : public MyInteraction {
    Q_OBJECT
public:
    explicit MyInsertMoveWayPointInteraction(MyMapViewControllerV2* mapViewController);
    ~MyInsertMoveWayPointInteraction() override;

    // A waypoint result makes a move, a leg result an insertion.
    void setPickResult(MyPickResultPtr pickResult) { _pickResult = std::move(pickResult); }
    const MyPickResultPtr& pickResult() const { return _pickResult; }
    bool isMoveInteraction() const;
    // Whether the waypoint of the gesture lies exactly on its previous or its next waypoint.
    bool isWayPointCollapsed() const;
    // The click rule: a selected waypoint is unselected with Shift and left as it is without; an unselected one
    // is selected, alone unless Shift is held.
    void updateSelectionWithPickResult(MyMapViewV2& view, const MyWayPointPickResult& pickResult);

    void mapViewMouseEntered(MyMapViewV2& view) override;
    void mapViewMouseMoved(MyMapViewV2& view) override;
    void mapViewMouseLeaved(MyMapViewV2& view) override;
    void mapViewMouseDown(MyMapViewV2& view) override;
    bool mapViewIsMouseInDeadZone(MyMapViewV2& view) override;
    void mapViewDidStart(MyMapViewV2& view) override;
    void mapViewDidUpdate(MyMapViewV2& view) override;
    void mapViewDidEnd(MyMapViewV2& view) override;
    void mapViewDidCancel(MyMapViewV2& view) override;
    void mapViewMouseUp(MyMapViewV2& view, bool aborted) override;

private:
    void mapViewMouseUpMove(MyMapViewV2& view, bool aborted);
    void mapViewMouseUpInsert(MyMapViewV2& view, bool aborted);
    // Puts the waypoint back, live, where and as it was at the press.
    void restoreWayPoint();
    void showPickResult(const MyPickResultPtr& pickResult);

    MyPickResultPtr _pickResult;
    std::shared_ptr<MyWayPoint> _wayPoint;
    double _latitudeBeforeMove = 0;
    double _longitudeBeforeMove = 0;
    QString _nameBeforeMove;
};

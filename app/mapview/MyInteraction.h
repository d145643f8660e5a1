#pragma once
// One kind of mouse gesture on the map, carried out for a tool, which forwards to it the calls of the map view
// (MyMapViewDelegate). An interaction is made once by its tool and reused for every gesture. Its jobs name it as
// their creator, which tells the map view controller that the mouse already knows what changed under it.
//
// Defaults: the hover, press, release and drawing calls do nothing; the dead zone is empty (the gesture starts
// at the press); start, update, end and cancel must be given by the subclass (logged otherwise).
// Main thread only.
#include "MyPickResult.h"

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <memory>

class QPainter;
class MyMapViewControllerV2;
class MyMapViewV2;
class MyPickRequest;

class MyInteraction : public QObject {
    Q_OBJECT
public:
    // The controller is not owned and must be given: every interaction works through it from its first call on
    // (throws MyPreconditionError without one).
    explicit MyInteraction(MyMapViewControllerV2* mapViewController);
    ~MyInteraction() override;
    MyMapViewControllerV2* mapViewController() const { return _mapViewController; }

    // A point of the map view's window in the map view's coordinates.
    QPointF convertFromWindowPoint(QPointF windowPoint) const;
    // Picks in short range (5 pixels) when snapping is off in the controller or Option (Alt) is held.
    bool isShortRangeEnabled(MyMapViewV2& view) const;
    // The class name.
    QString description() const;

    virtual void mapViewMouseEntered(MyMapViewV2& view);
    virtual void mapViewMouseMoved(MyMapViewV2& view);
    virtual void mapViewMouseLeaved(MyMapViewV2& view);
    virtual void mapViewMouseDown(MyMapViewV2& view);
    virtual bool mapViewIsMouseInDeadZone(MyMapViewV2& view);
    virtual void mapViewDidStart(MyMapViewV2& view);
    virtual void mapViewDidUpdate(MyMapViewV2& view);
    virtual void mapViewDidEnd(MyMapViewV2& view);
    virtual void mapViewDidCancel(MyMapViewV2& view);
    virtual void mapViewMouseUp(MyMapViewV2& view, bool aborted);
    virtual void mapViewDrawRect(MyMapViewV2& view, QPainter& painter, const QRectF& rect);

protected:
    // The last event's location in view points; (0, 0) without one.
    static QPointF lastMousePoint(const MyMapViewV2& view);
    // Whether the last event lies nearer than the dead-zone radius (30 pixels, 5 in short range) to the point.
    bool isMouseNear(MyMapViewV2& view, QPointF location) const;
    // The request through which a gesture picks under the mouse, over the controller's present route layer: made
    // when first asked for, and again once the controller has set up a new route layer. Its masked route and axis
    // are the gesture's.
    MyPickRequest& pickRequest();
    // Drops the request, masked route and axis with it (the mouse came or went).
    void resetPickRequest();
    bool hasPickRequest() const { return _pickRequest != nullptr; }

private:
    MyMapViewControllerV2* _mapViewController;
    std::unique_ptr<MyPickRequest> _pickRequest;
};

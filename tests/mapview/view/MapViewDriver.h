#pragma once
// Drives a map view headless with real Qt events, through its window as the windowing system would: a window
// with a side panel and a scroll area (400 × 300, no scroll bars shown) holding a 1000 × 800 map view whose
// bounds start far from (0, 0), as a chart's do. Points are given in view coordinates (y up) unless named
// otherwise. Also a delegate that records the calls it gets.
#include "MyMapViewDelegate.h"
#include "MyMapViewV2.h"

#include <QObject>
#include <QScrollArea>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class RecordingDelegate : public MyMapViewDelegate {
public:
    explicit RecordingDelegate(QString prefix = {}) : _prefix(std::move(prefix)) {}

    // Every call but the dead-zone question, prefixed: "entered", "moved", "leaved", "down", "start", "update",
    // "cancel", "end", "up" or "up aborted".
    QStringList calls;
    // The view point of the last event at each call, in the same order.
    std::vector<QPointF> points;
    int deadZoneQuestions = 0;
    // The answer to the dead-zone question; by default, whether the mouse is within 5 points of the press.
    std::function<bool(MyMapViewV2&)> deadZone;
    // Run after each recorded call, with its name.
    std::function<void(MyMapViewV2&, const QString&)> onCall;
    // What drawing paints: nothing by default.
    std::function<void(MyMapViewV2&, QPainter&, const QRectF&)> draw;

    QStringList takeCalls();

    void mapViewDrawRect(MyMapViewV2& view, QPainter& painter, const QRectF& rect) override;
    void mapViewMouseUp(MyMapViewV2& view, bool aborted) override;
    void mapViewDidCancel(MyMapViewV2& view) override { record(view, "cancel"); }
    void mapViewDidEnd(MyMapViewV2& view) override { record(view, "end"); }
    void mapViewDidUpdate(MyMapViewV2& view) override { record(view, "update"); }
    void mapViewDidStart(MyMapViewV2& view) override { record(view, "start"); }
    void mapViewMouseDown(MyMapViewV2& view) override { record(view, "down"); }
    bool mapViewIsMouseInDeadZone(MyMapViewV2& view) override;
    void mapViewMouseLeaved(MyMapViewV2& view) override { record(view, "leaved"); }
    void mapViewMouseMoved(MyMapViewV2& view) override { record(view, "moved"); }
    void mapViewMouseEntered(MyMapViewV2& view) override { record(view, "entered"); }

private:
    void record(MyMapViewV2& view, const QString& call);
    QString _prefix;
};

// Takes the "deleteSelection" command that the delete keys send along the responder chain.
class DeleteResponder : public QObject {
    Q_OBJECT
public:
    int deletions = 0;
    Q_INVOKABLE void deleteSelection(QObject*) { ++deletions; }
};

class MapViewDriver {
public:
    static constexpr QRectF viewBounds {400, 15000, 1000, 800};

    MapViewDriver();
    ~MapViewDriver();

    // Shows the window, makes it active, gives the view the keyboard focus and puts the mouse outside the map.
    void show();

    QPoint windowPoint(QPointF viewPoint) const;
    // A point of the side panel, outside the map.
    static QPoint outsidePoint() { return QPoint(50, 160); }

    void hover(QPointF viewPoint);
    void hoverAtWindowPoint(QPoint windowPoint);
    void press(QPointF viewPoint, Qt::KeyboardModifiers modifiers = {});
    // A movement with the button held.
    void drag(QPointF viewPoint);
    void dragToWindowPoint(QPoint windowPoint);
    void release(QPointF viewPoint);
    void releaseAtWindowPoint(QPoint windowPoint);
    void doubleClick(QPointF viewPoint);
    void keyPress(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    void keyRelease(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    // One notch of the wheel, downwards (the content moves up).
    void wheelDown(QPointF viewPoint);

    std::unique_ptr<QWidget> window;
    QWidget* side = nullptr;
    QScrollArea* scrollArea = nullptr;
    MyMapViewV2* view = nullptr;
};

#pragma once
// The map tab of the document window. For the chart that the source list selects, it makes the chart source's
// layer tree the chart of the map view, builds the route layer and the pick highlight layer over the document's
// flight data and restores the centre and zoom level last shown for that chart. It owns the three tools and
// switches between them; it carries out the map's commands (zoom, tools, snapping, colours, hiding and showing
// routes, deletion, selection, going to a waypoint, a new route, the web map), each lasting change as an edit job
// run by the document; it fills the footer (what is under the mouse), the status label (selection and route
// counts) and the toolbar's name, latitude and longitude fields (the selected waypoint), and turns edits of those
// fields into jobs; it keeps the view in step with jobs, chart decoding and flight-data reloads.
//
// The map view's coordinates are the scale layer's pixels: the view is sized to the scale layer's bounds rounded
// outwards to whole pixels, and zooming changes the scale layer's scale, never the view's bounds.
//
// The controller joins the command chain right after its map view, so that the commands sent while the map has
// the keyboard focus reach it. Main thread only, except the chart's layer notification, which may come from a
// decoding thread and only hands its rectangle over to the main thread.
#include "MyFlightDataTypes.h"
#include "MyMapViewV2.h"
#include "MyObserverList.h"
#include "MyPickResult.h"
#include "MyViewController.h"

#include <QByteArray>
#include <QMetaObject>
#include <QPointer>
#include <QRectF>
#include <memory>
#include <optional>

class QAction;
class MyAutoModeController;
class MyCreateModeController;
class MyEditJob;
class MyFlightDataLayer;
class MyGeoScaleLayer;
class MyMapOutlineItemBase;
class MyMapOutlineViewSetup;
class MyMapViewDelegate;
class MyModeController;
class MyPickResultLayer;
class MyToolbarSegmentedControl;
class MyWayPoint;
class MyZoomModeController;

class MyMapViewControllerV2 : public MyViewController {
    Q_OBJECT
public:
    // The zoom commands' factor.
    static constexpr float zoomStep = 1.4f;

    explicit MyMapViewControllerV2(QObject* parent = nullptr);
    ~MyMapViewControllerV2() override;

    // Makes the pane's widgets for the window's set-up: the tab item, a scroll area holding the map view.
    QWidget* makeView(QWidget* parent = nullptr);
    MyMapViewV2* mapView() const { return _outletMapView; }
    // Once the outlets are filled: joins the command chain, observes the document, clears the footer and makes
    // the selection tool current.
    void awakeFromNib() override;

    // --- Set-up and saved state ---
    // Whether the item's chart source is mounted with success (the source list shows the status pane otherwise).
    static bool canBeSetupWithOutlineItem(const MyMapOutlineItemBase* item);
    // Shows the item's chart. The item is not owned and must outlive its display (or be replaced first).
    void setupWithOutlineItem(MyMapOutlineItemBase* item);
    MyMapOutlineItemBase* currentOutlineItem() const { return _currentOutlineItem; }
    // The chart's name, the centre of the visible area and the zoom level; nothing before the first set-up.
    std::shared_ptr<MyMapOutlineViewSetup> currentSetup() const;

    // --- For the tools and interactions ---
    const std::shared_ptr<MyGeoScaleLayer>& scaleLayer() const { return _scaleLayer; }
    const std::shared_ptr<MyFlightDataLayer>& flightDataLayer() const { return _flightDataLayer; }
    const std::shared_ptr<MyPickResultLayer>& pickResultLayer() const { return _pickResultLayer; }
    bool isSnapEnabled() const { return _snapEnabled; }
    bool convertPoint(QPointF point, double& latitude, double& longitude) const;
    // The footer describes the pick result (empty for none), or shows any text.
    void updateFooterLabel(const MyPickResultPtr& pickResult);
    void updateFooterLabelWithMessage(const QString& message);
    void activateDefaultModeController();
    // The tool becomes the map view's delegate (at the end of a press when one is held).
    void activateModeController(MyModeController* modeController);
    MyAutoModeController* autoModeController() const { return _autoModeController.get(); }
    MyCreateModeController* createModeController() const { return _createModeController.get(); }
    MyZoomModeController* zoomModeController() const { return _zoomModeController.get(); }
    // 0, 1, 2 for the selection, draw and zoom tools (anything else is logged and answers 0), and back.
    int segmentFromModeController(const MyMapViewDelegate* modeController) const;
    MyModeController* modeControllerFromSegmentedControl(const MyToolbarSegmentedControl* control) const;

    // --- Zoom and position ---
    float zoomLevel() const { return _zoomLevel; }
    // Keeps the centre of the visible area.
    void setZoomLevel(float zoomLevel);
    // Keeps the view point at the same place of the chart, brought to the middle of the visible area.
    void setZoomLevel(float zoomLevel, QPointF centerPoint);
    // The zoom level at which the whole chart fits the scroll area.
    float zoomLevelToFit() const;
    // Scrolls the position (radians) to the middle of the visible area; logs and beeps when it is off the chart's
    // projection.
    void scrollToLatitude(double latitude, double longitude);
    // The same, logging only.
    void scrollCenterToLatitude(double latitude, double longitude);
    // The position at the middle of the visible area; 0, 0 (logged) when it cannot be converted.
    void computeCenterLatitude(double& latitude, double& longitude) const;
    // Beeps when the chart does not contain the waypoint; otherwise scrolls to it and, when asked, selects it alone.
    void gotoWayPoint(const std::shared_ptr<MyWayPoint>& wayPoint, bool selectIt);

    // --- Labels ---
    void updateSelectionLabel();
    // The fields show the one selected waypoint, except a field whose typing for that same waypoint is in progress;
    // the toolbar's items are validated again.
    Q_INVOKABLE void updateToolbarTextFields();
    QString selectionCountLabel() const;
    QString routeCountLabel() const;

    // --- Commands ---
    Q_INVOKABLE void actionActivateSelectionTool(QObject* sender);
    Q_INVOKABLE void actionActivateDrawTool(QObject* sender);
    Q_INVOKABLE void actionActivateZoomTool(QObject* sender);
    // From the toolbar's tool selector: the tool of its selected segment.
    Q_INVOKABLE void actionToolChanged(QObject* sender);
    Q_INVOKABLE void actionZoomIn(QObject* sender);
    Q_INVOKABLE void actionZoomOut(QObject* sender);
    Q_INVOKABLE void actionZoomToFit(QObject* sender);
    Q_INVOKABLE void actionZoomToActualSize(QObject* sender);
    // From the zoom interaction, whose zoomRect is the rectangle to show.
    Q_INVOKABLE void actionZoomToRect(QObject* sender);
    Q_INVOKABLE void actionToggleSnapping(QObject* sender);
    Q_INVOKABLE void actionColor0(QObject* sender);
    Q_INVOKABLE void actionColor1(QObject* sender);
    Q_INVOKABLE void actionColor2(QObject* sender);
    Q_INVOKABLE void actionColor3(QObject* sender);
    Q_INVOKABLE void actionHide(QObject* sender);
    Q_INVOKABLE void actionHideOthers(QObject* sender);
    Q_INVOKABLE void actionShowAll(QObject* sender);
    // The route of the Show/Hide Route menu item, shown when hidden, hidden otherwise.
    Q_INVOKABLE void actionShowHideRoute(QObject* sender);
    // Deletes the selected waypoints (whole routes when all of theirs are selected); beeps when nothing can go.
    Q_INVOKABLE void deleteSelection(QObject* sender);
    Q_INVOKABLE void selectAll(QObject* sender);
    Q_INVOKABLE void actionGoto(QObject* sender);
    Q_INVOKABLE void actionShowNewRouteWindow(QObject* sender);
    // The new-route sheet's confirmation.
    Q_INVOKABLE void actionNewRoute(QObject* sender);
    // Opens the web map at the selected waypoint, or at the centre of the visible area.
    Q_INVOKABLE void actionGoogleMap(QObject* sender);
    Q_INVOKABLE void actionNameChanged(QObject* sender);
    Q_INVOKABLE void actionLatitudeChanged(QObject* sender);
    Q_INVOKABLE void actionLongitudeChanged(QObject* sender);
    Q_INVOKABLE void actionUpdateStandardFrame(QObject* sender);
    Q_INVOKABLE void actionUpdatePreferredResponder(QObject* sender);
    Q_INVOKABLE void actionResetFirstResponder(QObject* sender);

    // --- Validation ---
    // Every item is disabled while a press on the map is held.
    Q_INVOKABLE bool validateMenuItem(QAction* item);
    // The toolbar's name, latitude and longitude items: enabled while exactly one waypoint is selected.
    Q_INVOKABLE bool validateToolbarItem(QAction* item);
    // The toolbar's tool selector shows the present tool.
    void validateToolbarItems();
    bool validateAction(const QByteArray& action) const;

    // --- Observers ---
    void editJobDidRunNotification(const std::shared_ptr<MyEditJob>& job);
    void documentDidLoadFlightData();
    void flightDataLayerNotification();
    // A rectangle of the chart changed (its pixels were decoded): redrawn.
    void viewNeedsDisplayInRect(const QRectF& rect);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isMapTabShown() const;
    void setupViewFrameAndBounds();
    void updateRouteColorIndex(int colorIndex);
    void runHiddenFlagJob(const QString& actionKey, const MyRouteArray& routes, bool hidden);
    void zoomCommandDidRun(bool revalidateToolbar);
    std::shared_ptr<MyWayPoint> singleSelectedWayPoint() const;
    // The waypoint that the toolbar's fields show, which their edits change.
    std::shared_ptr<MyWayPoint> toolbarWayPoint() const;
    void enterToolbarTyping();
    void changeCoordinate(QObject* sender, bool isLongitude);
    void applyPendingCenter();

    QPointer<MyMapViewV2> _outletMapView;
    std::unique_ptr<MyAutoModeController> _autoModeController;
    std::unique_ptr<MyCreateModeController> _createModeController;
    std::unique_ptr<MyZoomModeController> _zoomModeController;
    MyMapOutlineItemBase* _currentOutlineItem = nullptr; // not owned
    std::shared_ptr<MyGeoScaleLayer> _scaleLayer;
    float _zoomLevel = 1.0f;
    bool _snapEnabled = true;
    std::shared_ptr<MyFlightDataLayer> _flightDataLayer;
    QMetaObject::Connection _flightDataLayerConnection;
    std::shared_ptr<MyPickResultLayer> _pickResultLayer;
    QList<QMetaObject::Connection> _documentConnections;
    // A centre asked for while the map is not on screen (its scroll area not laid out): applied when it shows.
    std::optional<std::pair<double, double>> _pendingCenter;
    // The waypoint that the toolbar's fields show: until they show another, what is typed in them is its.
    std::weak_ptr<MyWayPoint> _toolbarWayPoint;
    MyObservation _scaleLayerObservation; // last: reset first, before the members its handler reads
};

/*
 * Builds the map tab and puts one chart at a time into it, with the routes and pick results
 * layered on top. Setting up an item stores the position of the item being left, replaces the
 * layers from the chart upwards, sizes the view and only then scrolls to the new item's position.
 * Afterwards the controller follows the document's jobs and the layers' notifications, refreshing
 * the selection, the picture and what lies under the mouse. The tools are made with the
 * controller, but the default one is activated only once the outlets are in place.
 */
#include "MyMapViewControllerV2.h"

#include "MapViewLog.h"
#include "MyAppDel.h"
#include "MyAutoModeController.h"
#include "MyChangeColorJob.h"
#include "MyChangeHiddenFlagJob.h"
#include "MyCommandRouter.h"
#include "MyCreateModeController.h"
#include "MyFlightDataLayer.h"
#include "MyGeoBounds.h"
#include "MyGeoScaleLayer.h"
#include "MyInsertRouteJob.h"
#include "MyInsertWayPointJob.h"
#include "MyInteraction.h"
#include "MyMapEntry.h"
#include "MyMapOutlineItemBase.h"
#include "MyMapScrollArea.h"
#include "MyMapViewControllerV2Limits.h"
#include "MyMoveWayPointJob.h"
#include "MyOutlineViewSetup.h"
#include "MyPickResultLayer.h"
#include "MyRect.h"
#include "MyRemoveRouteJob.h"
#include "MyRemoveWayPointJob.h"
#include "MyThreadHandOver.h"
#include "MyZoomModeController.h"

#include <QAbstractScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

MyMapViewControllerV2::MyMapViewControllerV2(QObject* parent)
    : MyViewController(parent), _autoModeController(std::make_unique<MyAutoModeController>(this)),
      _createModeController(std::make_unique<MyCreateModeController>(this)),
      _zoomModeController(std::make_unique<MyZoomModeController>(this))
{
}

MyMapViewControllerV2::~MyMapViewControllerV2()
{
    // The observer's callback captures this controller, so the observation ends before anything
    // else is taken down.
    _scaleLayerObservation.reset();
    for (const QMetaObject::Connection& connection : _documentConnections)
        disconnect(connection);
    disconnect(_flightDataLayerConnection);
    // The view may outlive its controller for a moment (Qt deletes children later): it must not call the tools.
    if (_outletMapView)
        _outletMapView->setDelegate(nullptr);
}

QWidget* MyMapViewControllerV2::makeView(QWidget* parent)
{
    auto* tabItem = new QWidget(parent);
    tabItem->setObjectName(QStringLiteral("MyMapView"));
    auto* layout = new QVBoxLayout(tabItem);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scrollArea = new MyMapScrollArea(tabItem);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(false);
    // Scroll bars always shown: the visible area keeps its size whatever the zoom, so that a position scrolled to
    // the middle stays there.
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Made without a parent because setWidget() hands it to the scroll area, which deletes it.
    // _outletMapView only refers to it.
    auto* mapView = new MyMapViewV2;
    scrollArea->setWidget(mapView);
    layout->addWidget(scrollArea);
    _outletMapView = mapView;
    setTabViewItem(tabItem);
    return tabItem;
}

void MyMapViewControllerV2::awakeFromNib()
{
    MyViewController::awakeFromNib();
    if (_outletMapView) {
        MyCommandRouter::insertResponder(this, _outletMapView);
        if (QAbstractScrollArea* area = _outletMapView->enclosingScrollArea())
            area->viewport()->installEventFilter(this);
    }
    // Old connections are dropped first, so that a second call does not make each job arrive
    // twice.
    for (const QMetaObject::Connection& connection : _documentConnections)
        disconnect(connection);
    _documentConnections.clear();
    if (_outletDocument) {
        _documentConnections << connect(_outletDocument, &MyDocument::editJobDidRun, this,
                                        &MyMapViewControllerV2::editJobDidRunNotification)
                             << connect(_outletDocument, &MyDocument::documentDidLoadFlightData, this,
                                        &MyMapViewControllerV2::documentDidLoadFlightData);
    }
    updateFooterLabelWithMessage(QString());
    activateDefaultModeController();
}

// --- Set-up ---

bool MyMapViewControllerV2::canBeSetupWithOutlineItem(const MyMapOutlineItemBase* item)
{
    // A missing item or entry counts as not ready, as does a mounted entry whose last mount
    // failed.
    const MyMapEntry* entry = item ? item->mapEntry().get() : nullptr;
    return entry && entry->mountState() == MyMountStateMounted && entry->lastMountOK();
}

void MyMapViewControllerV2::setupWithOutlineItem(MyMapOutlineItemBase* item)
{
    if (!item)
        return;
    selectTabViewItem(_outletMapView);

    // Must run before the item, zoom and scale layer are replaced below, since the centre and zoom
    // saved here belong to the old chart. When the same item is set up again, the values stored
    // here are read back further down, which keeps the position on screen.
    if (_currentOutlineItem && _scaleLayer) {
        double latitude = 0;
        double longitude = 0;
        computeCenterLatitude(latitude, longitude);
        _currentOutlineItem->setCachedCenterLatitude(latitude);
        _currentOutlineItem->setCachedCenterLongitude(longitude);
        _currentOutlineItem->setCachedZoomLevel(_zoomLevel);
    }
    _currentOutlineItem = item;
    // The cached zoom may come from a file: anything but a finite positive scale shows the chart at full size.
    const float cachedZoom = item->cachedZoomLevel();
    _zoomLevel = std::isfinite(cachedZoom) && cachedZoom > 0 ? cachedZoom : 1.0f;

    // The old layer's observation ends before the layer itself is released and replaced.
    _scaleLayerObservation.reset();
    _scaleLayer = item->mapEntry() ? item->mapEntry()->createGeoLayer() : nullptr;
    if (_scaleLayer) {
        const QSizeF size = _scaleLayer->sublayer()->bounds().size();
        const double largest = std::max(size.width(), size.height());
        // Lowers the zoom until the chart's longer side just fits the largest view size. A side
        // twice the limit at zoom 1 gives 0.5. The test for a positive size also avoids dividing
        // by zero for an empty chart.
        if (largest > 0 && _zoomLevel * largest > largestViewSize)
            _zoomLevel = float(largestViewSize / largest);
        _scaleLayer->setScale(QPointF(_zoomLevel, _zoomLevel));
        _scaleLayerObservation = _scaleLayer->addObserver([this](const MyGeoLayerNotification& notification) {
            // The rectangle is copied out because the posted call runs later, when the
            // notification may be gone. Posting brings the redraw to this controller's thread,
            // whichever thread the layer notifies from.
            const QRectF rect = notification.rectObj.rect();
            MyPostToThreadOf(this, [this, rect] { viewNeedsDisplayInRect(rect); });
        });
    } else {
        MyLog(lcMapView, "%s no layer for %s", "-[MyMapViewControllerV2 setupWithOutlineItem:]", MyUtf8(item->name()));
    }

    // Others may still share the old route layer, so letting go of the pointer does not by itself
    // stop its signals.
    disconnect(_flightDataLayerConnection);
    _flightDataLayer.reset();
    _pickResultLayer.reset();
    // The layers stack: routes need the chart layer and flight data, pick results need the routes.
    // If either is missing, both upper layers stay null and the chart is shown alone. The fresh
    // route layer is also what makes an interaction drop its old pick request.
    if (_scaleLayer && _outletDocument && _outletDocument->flightData()) {
        _flightDataLayer = std::make_shared<MyFlightDataLayer>(_outletDocument->flightData(), _outletMapView, _scaleLayer);
        _flightDataLayerConnection = connect(_flightDataLayer.get(), &MyFlightDataLayer::flightDataLayerNotification,
                                             this, &MyMapViewControllerV2::flightDataLayerNotification);
        _pickResultLayer = std::make_shared<MyPickResultLayer>(_flightDataLayer);
    }

    // Comes before the scrolling below, because the scroll range depends on the size of the view.
    setupViewFrameAndBounds();

    double latitude = item->cachedCenterLatitude();
    double longitude = item->cachedCenterLongitude();
    // Exact comparison works here, since the marker is stored and read back without any
    // arithmetic. An item never shown starts at the home position.
    if (latitude == MyMapOutlineItemBase::noCachedCenter) {
        if (MyAppDel)
            MyAppDel->findHomeLatitude(latitude, longitude);
        else
            MyAppDelegateServices().findHomeLatitude(latitude, longitude);
    }
    if (_scaleLayer) {
        MyGeoBounds geoBounds = MyZeroGeoBounds;
        if (_scaleLayer->convertRectToGeoBounds(_scaleLayer->bounds(), geoBounds)) {
            // A position off this chart, such as a home in another region, is replaced by the
            // centre computed for the view as it now stands. If the bounds cannot be converted,
            // the position is used unchecked.
            if (!MyLatitudeLongitudeInGeoBounds(latitude, longitude, geoBounds))
                computeCenterLatitude(latitude, longitude);
        } else {
            MyLog(lcMapView, "%s failed to convert bounds %s", "-[MyMapViewControllerV2 setupWithOutlineItem:]",
                  MyUtf8(MyStringFromRect(_scaleLayer->bounds())));
        }
        scrollCenterToLatitude(latitude, longitude);
    }

    if (_outletToolbar)
        _outletToolbar->setupTextFieldToolbarItems(this);
    actionResetFirstResponder(this);
    updateSelectionLabel();
    // What lies under the mouse belongs to the new layers.
    if (_outletMapView)
        _outletMapView->handleLastEventAgain();
}

std::shared_ptr<MyMapOutlineViewSetup> MyMapViewControllerV2::currentSetup() const
{
    // Null until a first item has been set up. Centre and zoom are taken from the live view,
    // because the item's cached values are only written when a setup replaces it.
    if (!_currentOutlineItem)
        return nullptr;
    double latitude = 0;
    double longitude = 0;
    computeCenterLatitude(latitude, longitude);
    return std::make_shared<MyMapOutlineViewSetup>(_currentOutlineItem->name(), latitude, longitude, _zoomLevel);
}

void MyMapViewControllerV2::setupViewFrameAndBounds()
{
    if (!_outletMapView)
        return;
    // Without a chart layer the view shrinks to nothing, so no part of the previous chart stays
    // visible.
    const QRectF bounds = _scaleLayer ? MyIntegralRect(_scaleLayer->bounds()) : QRectF(0, 0, 0, 0);
    _outletMapView->resize(bounds.size().toSize());
    _outletMapView->setBounds(bounds);
    _outletMapView->setNeedsDisplay();
}

bool MyMapViewControllerV2::isMapTabShown() const
{
    // Both outlets are checked for null first, so that two missing widgets do not compare as equal
    // and pass for a shown tab.
    return _outletTabView && _outletTabViewItem && _outletTabView->currentWidget() == _outletTabViewItem;
}

// --- Observers ---

void MyMapViewControllerV2::editJobDidRunNotification(const std::shared_ptr<MyEditJob>& job)
{
    MyEditJob* j = job.get();
    if (_flightDataLayer && j) {
        if (dynamic_cast<MyMoveWayPointJob*>(j) || dynamic_cast<MyRemoveWayPointJob*>(j)
            || dynamic_cast<MyRemoveRouteJob*>(j) || dynamic_cast<MyInsertRouteJob*>(j)
            || dynamic_cast<MyInsertWayPointJob*>(j)) {
            // These jobs change which waypoints exist or where they lie, so cached route data is
            // dropped before the selection is reconciled with the flight data.
            _flightDataLayer->clearCache();
            _flightDataLayer->reconcileSelectedWayPointArray();
        } else if (dynamic_cast<MyChangeHiddenFlagJob*>(j)) {
            // Hiding moves no waypoint, so the cache stays, but the selection still has to be
            // reconciled. A colour change below needs just a redraw.
            _flightDataLayer->reconcileSelectedWayPointArray();
            if (_outletMapView)
                _outletMapView->setNeedsDisplay();
        } else if (dynamic_cast<MyChangeColorJob*>(j)) {
            if (_outletMapView)
                _outletMapView->setNeedsDisplay();
        }
    }
    // After a job from elsewhere, such as an undo, another object may lie under a mouse that has
    // not moved, so its last event is replayed. A job made by an interaction is left out, as
    // replaying would feed the event back into the gesture that ran it. A job without a creator is
    // replayed too, because the cast of null gives null.
    if (j && !qobject_cast<MyInteraction*>(j->creator()) && _outletMapView && _outletMapView->lastEvent())
        _outletMapView->handleLastEventAgain();
    if (isMapTabShown())
        updateSelectionLabel();
}

void MyMapViewControllerV2::documentDidLoadFlightData()
{
    // Passing the current item again rebuilds the route layer over the newly loaded flight data,
    // while position and zoom are carried over through the item's cache.
    if (isMapTabShown() && _currentOutlineItem)
        setupWithOutlineItem(_currentOutlineItem);
}

void MyMapViewControllerV2::flightDataLayerNotification()
{
    if (isMapTabShown())
        updateSelectionLabel();
}

void MyMapViewControllerV2::viewNeedsDisplayInRect(const QRectF& rect)
{
    if (_outletMapView)
        _outletMapView->setNeedsDisplayInRect(rect);
}

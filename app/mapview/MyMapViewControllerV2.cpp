#include "MyMapViewControllerV2.h"


#include "MapViewLog.h"
#include "MyAirportRecord.h"
#include "MyAngleText.h"
#include "MyAppDel.h"
#include "MyAtlasStructure.h"
#include "MyAutoModeController.h"
#include "MyBeep.h"
#include "MyChangeColorJob.h"
#include "MyChangeHiddenFlagJob.h"
#include "MyCommandRouter.h"
#include "MyCoordinateFormatter.h"
#include "MyCreateModeController.h"
#include "MyFlightData.h"
#include "MyFlightDataLayer.h"
#include "MyGeoBounds.h"
#include "MyGeoScaleLayer.h"
#include "MyInsertRouteJob.h"
#include "MyInsertWayPointJob.h"
#include "MyInteraction.h"
#include "MyLocalizedString.h"
#include "MyMapEntry.h"
#include "MyMapOutlineItemBase.h"
#include "MyMapViewV2.h"
#include "MyMoveWayPointJob.h"
#include "MyNumberFormat.h"
#include "MyOutlineViewSetup.h"
#include "MyPickResultLayer.h"
#include "MyRect.h"
#include "MyRemoveRouteJob.h"
#include "MyRemoveWayPointJob.h"
#include "MyRenameWayPointJob.h"
#include "MyRoute.h"
#include "MyScrollViewAdditions.h"
#include "MyThreadHandOver.h"
#include "MyToolbarSegmentedControl.h"
#include "MyUndoManager.h"
#include "MyUserDefaults.h"
#include "MyViewAdditions.h"
#include "MyWayPoint.h"
#include "MyWorkspace.h"
#include "MyZoomInteraction.h"
#include "MyZoomModeController.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Beyond this the view would be larger than a widget may be.
constexpr double largestViewSize = 16'000'000;

QString number(int value)
{
    return QString::number(value);
}

// The web map pattern filled in order: "%F" takes the next number (decimal degrees, six decimals, whatever the
// locale), "%@" the label, "%%" is a percent sign; anything else is kept as it is.
QString fillWebMapPattern(const QString& pattern, const std::vector<double>& numbers, const QString& label)
{
    QString result;
    size_t nextNumber = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        const QChar next = i + 1 < pattern.size() ? pattern.at(i + 1) : QChar();
        if (c == QLatin1Char('%') && next == QLatin1Char('F') && nextNumber < numbers.size()) {
            result += MyCFormatQ("%F", numbers[nextNumber++]);
            ++i;
        } else if (c == QLatin1Char('%') && next == QLatin1Char('@')) {
            result += label;
            ++i;
        } else if (c == QLatin1Char('%') && next == QLatin1Char('%')) {
            result += QLatin1Char('%');
            ++i;
        } else {
            result += c;
        }
    }
    return result;
}

double degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

} // namespace

MyMapViewControllerV2::MyMapViewControllerV2(QObject* parent)
    : MyViewController(parent), _autoModeController(std::make_unique<MyAutoModeController>(this)),
      _createModeController(std::make_unique<MyCreateModeController>(this)),
      _zoomModeController(std::make_unique<MyZoomModeController>(this))
{
}

MyMapViewControllerV2::~MyMapViewControllerV2()
{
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
    auto* scrollArea = new QScrollArea(tabItem);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(false);
    // Scroll bars always shown: the visible area keeps its size whatever the zoom, so that a position scrolled to
    // the middle stays there.
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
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
    const MyMapEntry* entry = item ? item->mapEntry().get() : nullptr;
    return entry && entry->mountState() == MyMountStateMounted && entry->lastMountOK();
}

void MyMapViewControllerV2::setupWithOutlineItem(MyMapOutlineItemBase* item)
{
    if (!item)
        return;
    if (_outletTabView && _outletTabViewItem)
        _outletTabView->setCurrentWidget(_outletTabViewItem);
    if (_outletToolbar)
        _outletToolbar->setupTextFieldToolbarItems(this);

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

    _scaleLayerObservation.reset();
    _scaleLayer = item->mapEntry() ? item->mapEntry()->createGeoLayer() : nullptr;
    if (_scaleLayer) {
        const QSizeF size = _scaleLayer->sublayer()->bounds().size();
        const double largest = std::max(size.width(), size.height());
        if (largest > 0 && _zoomLevel * largest > largestViewSize)
            _zoomLevel = float(largestViewSize / largest);
        _scaleLayer->setScale(QPointF(_zoomLevel, _zoomLevel));
        _scaleLayerObservation = _scaleLayer->addObserver([this](const MyGeoLayerNotification& notification) {
            const QRectF rect = notification.rectObj.rect();
            MyPostToThreadOf(this, [this, rect] { viewNeedsDisplayInRect(rect); });
        });
    } else {
        MyLog(lcMapView, "%s no layer for %s", "-[MyMapViewControllerV2 setupWithOutlineItem:]", MyUtf8(item->name()));
    }

    disconnect(_flightDataLayerConnection);
    _flightDataLayer.reset();
    _pickResultLayer.reset();
    if (_scaleLayer && _outletDocument && _outletDocument->flightData()) {
        _flightDataLayer = std::make_shared<MyFlightDataLayer>(_outletDocument->flightData(), _outletMapView, _scaleLayer);
        _flightDataLayerConnection = connect(_flightDataLayer.get(), &MyFlightDataLayer::flightDataLayerNotification,
                                             this, &MyMapViewControllerV2::flightDataLayerNotification);
        _pickResultLayer = std::make_shared<MyPickResultLayer>(_flightDataLayer);
    }

    setupViewFrameAndBounds();

    double latitude = item->cachedCenterLatitude();
    double longitude = item->cachedCenterLongitude();
    if (latitude == MyMapOutlineItemBase::noCachedCenter) {
        if (MyAppDel)
            MyAppDel->findHomeLatitude(latitude, longitude);
        else
            MyAppDelegateServices().findHomeLatitude(latitude, longitude);
    }
    if (_scaleLayer) {
        MyGeoBounds geoBounds = MyZeroGeoBounds;
        if (_scaleLayer->convertRectToGeoBounds(_scaleLayer->bounds(), geoBounds)) {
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
    const QRectF bounds = _scaleLayer ? MyIntegralRect(_scaleLayer->bounds()) : QRectF(0, 0, 0, 0);
    _outletMapView->resize(bounds.size().toSize());
    _outletMapView->setBounds(bounds);
    _outletMapView->setNeedsDisplay();
}

bool MyMapViewControllerV2::isMapTabShown() const
{
    return _outletTabView && _outletTabViewItem && _outletTabView->currentWidget() == _outletTabViewItem;
}

// --- Conversions and labels ---

bool MyMapViewControllerV2::convertPoint(QPointF point, double& latitude, double& longitude) const
{
    return _scaleLayer && _scaleLayer->convertPointToLatitudeLongitude(point, latitude, longitude);
}

void MyMapViewControllerV2::updateFooterLabel(const MyPickResultPtr& pickResult)
{
    if (!pickResult) {
        updateFooterLabelWithMessage(QString());
        return;
    }
    QString text = MyFormatWithObjects(QStringLiteral("%@ - %@"),
                                       {MyLocalizedStringFromRadians(false, pickResult->latitude()),
                                        MyLocalizedStringFromRadians(true, pickResult->longitude())});
    switch (pickResult->kind()) {
    case MyPickResult::Leg: {
        const auto& leg = static_cast<const MyLegPickResult&>(*pickResult);
        text += MyFormatWithObjects(QStringLiteral(" - %@ -> %@"),
                                    {leg.prevWayPoint()->name(), leg.nextWayPoint()->name()});
        break;
    }
    case MyPickResult::WayPoint:
        text += MyFormatWithObjects(QStringLiteral(" - %@"), {pickResult->name()});
        break;
    case MyPickResult::NavAid: {
        const auto& record = static_cast<const MyNavAidPickResult&>(*pickResult).navAidRecord();
        if (const auto* airport = dynamic_cast<const MyAirportRecord*>(record.get())) {
            const MyAtlasStructure* atlas = MyAppDel ? MyAppDel->atlasStructure() : nullptr;
            if (atlas && atlas->itemWithCode(airport->icaoCode()))
                text += MyFormatWithObjects(QStringLiteral(" - %@ (%@)"),
                                            {airport->shortName(),
                                             MyLocalizedString(QStringLiteral("status-label-airport-info"))});
            else
                text += MyFormatWithObjects(QStringLiteral(" - %@"), {airport->shortName()});
        } else {
            text += MyFormatWithObjects(QStringLiteral(" - %@"), {record->name()});
        }
        break;
    }
    case MyPickResult::Axis:
    case MyPickResult::NoWhere:
        break;
    }
    updateFooterLabelWithMessage(text);
}

void MyMapViewControllerV2::updateFooterLabelWithMessage(const QString& message)
{
    if (_outletFooterLabel)
        _outletFooterLabel->setText(message);
}

QString MyMapViewControllerV2::selectionCountLabel() const
{
    const size_t count = _flightDataLayer ? _flightDataLayer->selectedWayPointArray().size() : 0;
    if (count == 0)
        return QString();
    if (count == 1)
        return MyLocalizedString(QStringLiteral("status-label-1-selected-point"));
    return MyFormatWithObjects(MyLocalizedString(QStringLiteral("status-label-n-selected-point")), {number(int(count))});
}

QString MyMapViewControllerV2::routeCountLabel() const
{
    const MyFlightData* flightData = _outletDocument ? _outletDocument->flightData().get() : nullptr;
    const int n = flightData ? int(flightData->routeArray().size()) : 0;
    const int h = flightData ? flightData->numberOfHiddenRoutes() : 0;
    if (n == 0)
        return MyLocalizedString(QStringLiteral("status-label-no-route"));
    if (n == 1)
        return MyLocalizedString(h == 0 ? QStringLiteral("status-label-1-route")
                                        : QStringLiteral("status-label-1-hidden-route"));
    if (h == 0)
        return MyFormatWithObjects(MyLocalizedString(QStringLiteral("status-label-n-route")), {number(n)});
    if (h == 1)
        return MyFormatWithObjects(MyLocalizedString(QStringLiteral("status-label-n-route-1-hidden")), {number(n)});
    return MyFormatWithObjects(MyLocalizedString(QStringLiteral("status-label-n-route-m-hidden")),
                               {number(n), number(h)});
}

void MyMapViewControllerV2::updateSelectionLabel()
{
    if (_outletStatusLabel) {
        const QString selection = selectionCountLabel();
        const QString routes = routeCountLabel();
        _outletStatusLabel->setText(selection.isEmpty()
                                        ? routes
                                        : MyFormatWithObjects(QStringLiteral("%@, %@"), {selection, routes}));
    }
    updateToolbarTextFields();
}

std::shared_ptr<MyWayPoint> MyMapViewControllerV2::singleSelectedWayPoint() const
{
    if (!_flightDataLayer || _flightDataLayer->selectedWayPointArray().size() != 1)
        return nullptr;
    return _flightDataLayer->selectedWayPointArray().front();
}

void MyMapViewControllerV2::updateToolbarTextFields()
{
    if (!_outletToolbar)
        return;
    QLineEdit* name = _outletToolbar->nameTextField();
    QLineEdit* latitude = _outletToolbar->latitudeTextField();
    QLineEdit* longitude = _outletToolbar->longitudeTextField();
    const std::shared_ptr<MyWayPoint> wayPoint = singleSelectedWayPoint();
    auto show = [](QLineEdit* field, const QString& text) {
        if (field && field->text() != text)
            field->setText(text);
    };
    auto coordinateText = [](QLineEdit* field, double value) {
        const auto* formatter = field ? qobject_cast<const MyLatitudeFormatter*>(field->validator()) : nullptr;
        return formatter ? formatter->stringForObjectValue(value) : QString();
    };
    show(name, wayPoint ? wayPoint->name() : QString());
    show(latitude, wayPoint ? coordinateText(latitude, wayPoint->latitude()) : QString());
    show(longitude, wayPoint ? coordinateText(longitude, wayPoint->longitude()) : QString());
}

// --- Tools ---

void MyMapViewControllerV2::activateDefaultModeController()
{
    activateModeController(_autoModeController.get());
}

void MyMapViewControllerV2::activateModeController(MyModeController* modeController)
{
    if (_outletMapView)
        _outletMapView->setDelegate(modeController);
    validateToolbarItems();
}

int MyMapViewControllerV2::segmentFromModeController(const MyMapViewDelegate* modeController) const
{
    if (modeController == _autoModeController.get())
        return 0;
    if (modeController == _createModeController.get())
        return 1;
    if (modeController == _zoomModeController.get())
        return 2;
    MyLog(lcMapView, "%s unexpected tool controller %p", "-[MyMapViewControllerV2 segmentFromModeController:]",
          static_cast<const void*>(modeController));
    return 0;
}

MyModeController* MyMapViewControllerV2::modeControllerFromSegmentedControl(const MyToolbarSegmentedControl* control) const
{
    const int segment = control ? control->selectedSegment() : -1;
    switch (segment) {
    case 0:
        return _autoModeController.get();
    case 1:
        return _createModeController.get();
    case 2:
        return _zoomModeController.get();
    default:
        MyLog(lcMapView, "%s unexpected selected segment %d",
              "-[MyMapViewControllerV2 modeControllerFromSegmentedControl:]", segment);
        return _autoModeController.get();
    }
}

void MyMapViewControllerV2::actionActivateSelectionTool(QObject*)
{
    if (!_outletMapView || _outletMapView->delegate() != _autoModeController.get())
        activateModeController(_autoModeController.get());
}

void MyMapViewControllerV2::actionActivateDrawTool(QObject*)
{
    if (!_outletMapView || _outletMapView->delegate() != _createModeController.get())
        activateModeController(_createModeController.get());
}

void MyMapViewControllerV2::actionActivateZoomTool(QObject*)
{
    if (!_outletMapView || _outletMapView->delegate() != _zoomModeController.get())
        activateModeController(_zoomModeController.get());
}

void MyMapViewControllerV2::actionToolChanged(QObject* sender)
{
    MyModeController* modeController =
        modeControllerFromSegmentedControl(qobject_cast<const MyToolbarSegmentedControl*>(sender));
    if (!_outletMapView || _outletMapView->delegate() != modeController)
        activateModeController(modeController);
}

void MyMapViewControllerV2::actionToggleSnapping(QObject*)
{
    _snapEnabled = !_snapEnabled;
}

// --- Zoom ---

void MyMapViewControllerV2::setZoomLevel(float zoomLevel)
{
    const QPointF center = _outletMapView ? _outletMapView->visibleRect().center() : QPointF();
    setZoomLevel(zoomLevel, center);
}

void MyMapViewControllerV2::setZoomLevel(float zoomLevel, QPointF centerPoint)
{
    if (!std::isfinite(zoomLevel) || zoomLevel <= 0)
        return;
    if (!_scaleLayer || !_outletMapView) {
        _zoomLevel = zoomLevel;
        return;
    }
    const QSizeF chartSize = _scaleLayer->sublayer()->bounds().size();
    const double largest = std::max(chartSize.width(), chartSize.height());
    if (largest > 0 && zoomLevel * largest > largestViewSize)
        zoomLevel = float(largestViewSize / largest);
    // The centre as a fraction of the bounds, the same place of the chart at any scale.
    const QRectF before = _outletMapView->bounds();
    const QPointF normalized(before.width() != 0 ? (centerPoint.x() - before.x()) / before.width() : 0.5,
                             before.height() != 0 ? (centerPoint.y() - before.y()) / before.height() : 0.5);
    _zoomLevel = zoomLevel;
    _scaleLayer->setScale(QPointF(zoomLevel, zoomLevel));
    if (_flightDataLayer)
        _flightDataLayer->geoLayerDidChange();
    if (_pickResultLayer)
        _pickResultLayer->geoLayerDidChange();
    setupViewFrameAndBounds();
    const QRectF after = _outletMapView->bounds();
    _outletMapView->scrollPointToCenter(
        QPointF(after.x() + normalized.x() * after.width(), after.y() + normalized.y() * after.height()));
}

float MyMapViewControllerV2::zoomLevelToFit() const
{
    QAbstractScrollArea* area = _outletMapView ? _outletMapView->enclosingScrollArea() : nullptr;
    if (!_scaleLayer || !area)
        return _zoomLevel;
    const QSize content = MyScrollViewAdditions::fullContentSize(area);
    const QSizeF chart = _scaleLayer->sublayer()->bounds().size();
    if (chart.width() <= 0 || chart.height() <= 0)
        return _zoomLevel;
    return float(std::min(content.width() / chart.width(), content.height() / chart.height()));
}

void MyMapViewControllerV2::zoomCommandDidRun(bool revalidateToolbar)
{
    if (_outletMapView)
        _outletMapView->handleLastEventAgain();
    if (revalidateToolbar)
        validateToolbarItems();
}

void MyMapViewControllerV2::actionZoomIn(QObject*)
{
    setZoomLevel(std::min(1.0f, _zoomLevel * zoomStep));
    zoomCommandDidRun(true);
}

void MyMapViewControllerV2::actionZoomOut(QObject*)
{
    setZoomLevel(_zoomLevel / zoomStep);
    zoomCommandDidRun(false);
}

void MyMapViewControllerV2::actionZoomToFit(QObject*)
{
    setZoomLevel(zoomLevelToFit());
    zoomCommandDidRun(true);
}

void MyMapViewControllerV2::actionZoomToActualSize(QObject*)
{
    if (_zoomLevel != 1.0f)
        setZoomLevel(1.0f);
    zoomCommandDidRun(true);
}

void MyMapViewControllerV2::actionZoomToRect(QObject* sender)
{
    const auto* zoom = qobject_cast<const MyZoomInteraction*>(sender);
    if (!zoom || !_outletMapView)
        return;
    const QRectF r = zoom->zoomRect();
    if (MyIsEmptyRect(r))
        return;
    const QRectF visible = _outletMapView->visibleRect();
    const double factor = std::min(visible.width() / r.width(), visible.height() / r.height());
    setZoomLevel(float(std::min(1.0, _zoomLevel * factor)), r.center());
}

// --- Position ---

void MyMapViewControllerV2::scrollToLatitude(double latitude, double longitude)
{
    QPointF point;
    if (!_scaleLayer || !_scaleLayer->convertLatitudeLongitudeToPoint(latitude, longitude, point)) {
        MyLog(lcMapView, "%s failed to convert (%s, %s) with georenderer %s",
              "-[MyMapViewControllerV2 scrollToLatitude:longitude:]", MyUtf8(MyLocalizedStringFromRadians(false, latitude)),
              MyUtf8(MyLocalizedStringFromRadians(true, longitude)),
              MyUtf8(_scaleLayer ? _scaleLayer->description() : QStringLiteral("(null)")));
        MyBeep();
        return;
    }
    _pendingCenter.reset();
    if (_outletMapView)
        _outletMapView->scrollPointToCenter(point);
}

void MyMapViewControllerV2::scrollCenterToLatitude(double latitude, double longitude)
{
    QPointF point;
    if (!_scaleLayer || !_scaleLayer->convertLatitudeLongitudeToPoint(latitude, longitude, point)) {
        MyLog(lcMapView, "%s failed to convert (%s, %s)", "-[MyMapViewControllerV2 scrollCenterToLatitude:longitude:]",
              MyUtf8(MyStringFromRadians(false, false, latitude)), MyUtf8(MyStringFromRadians(true, false, longitude)));
        return;
    }
    if (!_outletMapView)
        return;
    // A scroll area that is not on screen has no size yet: the centre waits until it shows.
    QAbstractScrollArea* area = _outletMapView->enclosingScrollArea();
    if (area && !area->viewport()->isVisible()) {
        _pendingCenter = std::pair(latitude, longitude);
        return;
    }
    _pendingCenter.reset();
    _outletMapView->scrollPointToCenter(point);
}

void MyMapViewControllerV2::applyPendingCenter()
{
    if (!_pendingCenter)
        return;
    const auto [latitude, longitude] = *_pendingCenter;
    scrollCenterToLatitude(latitude, longitude);
}

bool MyMapViewControllerV2::eventFilter(QObject* watched, QEvent* event)
{
    if (_pendingCenter && (event->type() == QEvent::Show || event->type() == QEvent::Resize)) {
        auto* viewport = qobject_cast<QWidget*>(watched);
        if (viewport && viewport->isVisible())
            QTimer::singleShot(0, this, &MyMapViewControllerV2::applyPendingCenter);
    }
    return MyViewController::eventFilter(watched, event);
}

void MyMapViewControllerV2::computeCenterLatitude(double& latitude, double& longitude) const
{
    if (_pendingCenter) {
        std::tie(latitude, longitude) = *_pendingCenter;
        return;
    }
    const QPointF center = _outletMapView ? _outletMapView->visibleRect().center() : QPointF();
    if (!convertPoint(center, latitude, longitude)) {
        MyLog(lcMapView, "%s failed to convert %s", "-[MyMapViewControllerV2 computeCenterLatitude:longitude:]",
              MyUtf8(MyStringFromPoint(center)));
        latitude = 0;
        longitude = 0;
    }
}

void MyMapViewControllerV2::gotoWayPoint(const std::shared_ptr<MyWayPoint>& wayPoint, bool selectIt)
{
    if (!wayPoint || !_scaleLayer || !_scaleLayer->containsLatitudeLongitude(wayPoint->latitude(), wayPoint->longitude())) {
        MyBeep();
        return;
    }
    scrollToLatitude(wayPoint->latitude(), wayPoint->longitude());
    if (selectIt && _flightDataLayer) {
        _flightDataLayer->unselectAll();
        _flightDataLayer->selectWayPoint(wayPoint);
        updateSelectionLabel();
    }
}

// --- Commands that run jobs ---

void MyMapViewControllerV2::updateRouteColorIndex(int colorIndex)
{
    if (!_flightDataLayer || !_outletDocument)
        return;
    auto job = std::make_shared<MyChangeColorJob>();
    job->setCreator(this);
    job->setActionKey(MyCFormatQ("action-name-color-%d", colorIndex));
    job->setRouteArrayWithSet(_flightDataLayer->selectedRouteSet());
    job->setNewColorIndex(uint32_t(colorIndex));
    _outletDocument->runJob(job);
}

void MyMapViewControllerV2::actionColor0(QObject*)
{
    updateRouteColorIndex(0);
}

void MyMapViewControllerV2::actionColor1(QObject*)
{
    updateRouteColorIndex(1);
}

void MyMapViewControllerV2::actionColor2(QObject*)
{
    updateRouteColorIndex(2);
}

void MyMapViewControllerV2::actionColor3(QObject*)
{
    updateRouteColorIndex(3);
}

void MyMapViewControllerV2::runHiddenFlagJob(const QString& actionKey, const MyRouteArray& routes, bool hidden)
{
    if (!_outletDocument)
        return;
    auto job = std::make_shared<MyChangeHiddenFlagJob>();
    job->setCreator(this);
    job->setActionKey(actionKey);
    job->setRouteArray(routes);
    job->setNewHiddenFlag(hidden);
    _outletDocument->runJob(job);
}

void MyMapViewControllerV2::actionHide(QObject*)
{
    if (!_flightDataLayer)
        return;
    const MyRouteSet selected = _flightDataLayer->selectedRouteSet();
    runHiddenFlagJob(QStringLiteral("action-name-hide"), MyRouteArray(selected.begin(), selected.end()), true);
}

void MyMapViewControllerV2::actionHideOthers(QObject*)
{
    if (!_flightDataLayer)
        return;
    const MyRouteSet selected = _flightDataLayer->selectedRouteSet();
    MyRouteArray others;
    for (const auto& route : _flightDataLayer->flightData()->routeArray())
        if (!route->isHidden() && !selected.contains(route))
            others.push_back(route);
    runHiddenFlagJob(QStringLiteral("action-name-hide-others"), others, true);
}

void MyMapViewControllerV2::actionShowAll(QObject*)
{
    if (!_outletDocument || !_outletDocument->flightData())
        return;
    MyRouteArray hidden;
    for (const auto& route : _outletDocument->flightData()->routeArray())
        if (route->isHidden())
            hidden.push_back(route);
    runHiddenFlagJob(QStringLiteral("action-name-show-all"), hidden, false);
}

void MyMapViewControllerV2::actionShowHideRoute(QObject* sender)
{
    auto* item = qobject_cast<QAction*>(sender);
    const std::shared_ptr<MyRoute> route = MyAppDel && item ? MyAppDel->routeForShowHideRouteMenuItem(item) : nullptr;
    if (!route)
        return;
    const bool hidden = route->isHidden();
    runHiddenFlagJob(hidden ? QStringLiteral("action-name-show") : QStringLiteral("action-name-hide"), {route}, !hidden);
}

void MyMapViewControllerV2::deleteSelection(QObject*)
{
    MyRouteSet routes;
    MyWayPointSet wayPoints;
    if (_flightDataLayer)
        _flightDataLayer->searchDeletableRouteSet(routes, wayPoints);
    if ((routes.empty() && wayPoints.empty()) || !_outletDocument) {
        MyBeep();
        return;
    }
    const QString actionKey = QStringLiteral("action-name-delete-waypoint");
    std::shared_ptr<MyRemoveRouteJob> routeJob;
    std::shared_ptr<MyRemoveWayPointJob> wayPointJob;
    if (!routes.empty()) {
        routeJob = std::make_shared<MyRemoveRouteJob>();
        routeJob->setCreator(this);
        routeJob->setActionKey(actionKey);
        routeJob->setRouteSet(routes);
    }
    if (!wayPoints.empty()) {
        wayPointJob = std::make_shared<MyRemoveWayPointJob>();
        wayPointJob->setCreator(this);
        wayPointJob->setActionKey(actionKey);
        wayPointJob->setWayPointSet(wayPoints);
    }
    if (routeJob && wayPointJob) {
        MyUndoManager* undo = _outletDocument->undoManager();
        undo->beginUndoGrouping();
        _outletDocument->runJob(routeJob);
        _outletDocument->runJob(wayPointJob);
        undo->endUndoGrouping();
        return;
    }
    _outletDocument->runJob(routeJob ? std::shared_ptr<MyEditJob>(routeJob) : std::shared_ptr<MyEditJob>(wayPointJob));
}

void MyMapViewControllerV2::changeCoordinate(QObject* sender, bool isLongitude)
{
    const std::shared_ptr<MyWayPoint> wayPoint = singleSelectedWayPoint();
    auto* field = qobject_cast<QLineEdit*>(sender);
    if (!field && _outletToolbar)
        field = isLongitude ? _outletToolbar->longitudeTextField() : _outletToolbar->latitudeTextField();
    const auto* formatter = field ? qobject_cast<const MyLatitudeFormatter*>(field->validator()) : nullptr;
    if (!wayPoint || !formatter || !_outletDocument)
        return;
    QVariant value;
    if (!formatter->getObjectValue(value, field->text()) || !value.isValid()) {
        // Nothing that reads as an angle: the field shows the waypoint's coordinate again.
        updateToolbarTextFields();
        return;
    }
    const double newValue = value.toDouble();
    const double oldValue = isLongitude ? wayPoint->longitude() : wayPoint->latitude();
    if (newValue == oldValue)
        return;
    auto job = std::make_shared<MyMoveWayPointJob>();
    job->setCreator(this);
    job->setActionKey(isLongitude ? QStringLiteral("action-name-change-longitude")
                                  : QStringLiteral("action-name-change-latitude"));
    job->setWayPoint(wayPoint);
    job->setNewLatitude(isLongitude ? wayPoint->latitude() : newValue);
    job->setNewLongitude(isLongitude ? newValue : wayPoint->longitude());
    _outletDocument->runJob(job);
}

void MyMapViewControllerV2::actionNameChanged(QObject* sender)
{
    const std::shared_ptr<MyWayPoint> wayPoint = singleSelectedWayPoint();
    auto* field = qobject_cast<QLineEdit*>(sender);
    if (!field && _outletToolbar)
        field = _outletToolbar->nameTextField();
    if (!wayPoint || !field || !_outletDocument || field->text() == wayPoint->name())
        return;
    auto job = std::make_shared<MyRenameWayPointJob>();
    job->setCreator(this);
    job->setActionKey(QStringLiteral("action-name-rename-waypoint"));
    job->setWayPoint(wayPoint);
    job->setNewName(field->text());
    _outletDocument->runJob(job);
}

void MyMapViewControllerV2::actionLatitudeChanged(QObject* sender)
{
    changeCoordinate(sender, false);
}

void MyMapViewControllerV2::actionLongitudeChanged(QObject* sender)
{
    changeCoordinate(sender, true);
}

void MyMapViewControllerV2::actionShowNewRouteWindow(QObject*)
{
    if (MyAppDel && _outletDocument && _outletMapView)
        MyAppDel->beginNewRouteSheet(_outletDocument, _outletMapView->window(), "actionNewRoute");
}

void MyMapViewControllerV2::actionNewRoute(QObject*)
{
    const std::shared_ptr<MyRoute> route = MyAppDel && _outletDocument ? MyAppDel->freshNewRoute(_outletDocument) : nullptr;
    if (!route || !_outletDocument || !_outletDocument->flightData()) {
        MyBeep();
        return;
    }
    auto job = std::make_shared<MyInsertRouteJob>();
    job->setCreator(this);
    job->setActionKey(QStringLiteral("action-name-create-route"));
    job->setRoute(route);
    job->setRouteIndex(_outletDocument->flightData()->routeArray().size());
    _outletDocument->runJob(job);
    gotoWayPoint(route->firstWayPoint(), true);
}

// --- Other commands ---

void MyMapViewControllerV2::selectAll(QObject*)
{
    if (_flightDataLayer)
        _flightDataLayer->selectAll();
}

void MyMapViewControllerV2::actionGoto(QObject* sender)
{
    auto* item = qobject_cast<QAction*>(sender);
    const std::shared_ptr<MyWayPoint> wayPoint = MyAppDel && item ? MyAppDel->wayPointForGotoMenuItem(item) : nullptr;
    const bool selectionToolActive = _outletMapView && _outletMapView->delegate() == _autoModeController.get();
    gotoWayPoint(wayPoint, selectionToolActive);
}

void MyMapViewControllerV2::actionGoogleMap(QObject*)
{
    double latitude = 0;
    double longitude = 0;
    QString label;
    if (const std::shared_ptr<MyWayPoint> wayPoint = singleSelectedWayPoint()) {
        latitude = wayPoint->latitude();
        longitude = wayPoint->longitude();
        label = wayPoint->name();
    } else {
        const QPointF center = _outletMapView ? _outletMapView->visibleRect().center() : QPointF();
        if (!convertPoint(center, latitude, longitude)) {
            MyBeep();
            return;
        }
        label = MyLocalizedString(QStringLiteral("center-tag"));
    }
    // Every character of the label outside the unreserved ones is escaped, so that no name can add to the query.
    const QString escaped = QString::fromLatin1(QUrl::toPercentEncoding(label));
    const QString text = fillWebMapPattern(MyGoogleMapsURLPattern(), {degrees(latitude), degrees(longitude)}, escaped);
    const QUrl url = QUrl::fromEncoded(text.toUtf8(), QUrl::StrictMode);
    if (!url.isValid() || !MyWorkspace::shared().openURL(url))
        MyBeep();
}

void MyMapViewControllerV2::actionUpdateStandardFrame(QObject*)
{
    if (!_outletDocument || !_outletMapView)
        return;
    _outletDocument->setStandardFrame(
        MyViewAdditions::windowWillUseStandardFrame(_outletMapView, _outletDocument->standardFrame()));
}

void MyMapViewControllerV2::actionUpdatePreferredResponder(QObject*)
{
    // The map view stands for this controller, which follows it in the command chain: taking the keyboard
    // focus, it ends an edit in progress in the toolbar's fields.
    if (_outletDocument)
        _outletDocument->setPreferredResponder(_outletMapView.data());
}

void MyMapViewControllerV2::actionResetFirstResponder(QObject*)
{
    if (!_outletMapView)
        return;
    QTimer::singleShot(0, _outletMapView, [view = _outletMapView] {
        if (view)
            view->setFocus(Qt::OtherFocusReason);
    });
}

// --- Validation ---

bool MyMapViewControllerV2::validateMenuItem(QAction* item)
{
    if (_outletMapView && _outletMapView->mouseDownEvent())
        return false;
    const QByteArray command = MyCommandRouter::commandOfItem(item);
    const MyMapViewDelegate* tool = _outletMapView ? _outletMapView->delegate() : nullptr;
    auto setState = [item](bool on) {
        item->setCheckable(true);
        item->setChecked(on);
    };
    if (command == "actionActivateSelectionTool") {
        setState(tool == _autoModeController.get());
        return true;
    }
    if (command == "actionActivateDrawTool") {
        setState(tool == _createModeController.get());
        return true;
    }
    if (command == "actionActivateZoomTool") {
        setState(tool == _zoomModeController.get());
        return true;
    }
    if (command.startsWith("actionColor") && command.size() == 12) {
        const int index = command.at(11) - '0';
        setState(_flightDataLayer && _flightDataLayer->selectedColor() == index);
        return _flightDataLayer && !_flightDataLayer->selectedWayPointArray().empty();
    }
    if (command == "actionShowHideRoute") {
        const std::shared_ptr<MyRoute> route = MyAppDel ? MyAppDel->routeForShowHideRouteMenuItem(item) : nullptr;
        setState(route && !route->isHidden());
        return true;
    }
    if (command == "actionToggleSnapping") {
        item->setText(MyLocalizedString(_snapEnabled ? QStringLiteral("menu-item-title-disable-snapping")
                                                     : QStringLiteral("menu-item-title-enable-snapping")));
        return true;
    }
    return validateAction(command);
}

bool MyMapViewControllerV2::validateToolbarItem(QAction* item)
{
    if (!_outletToolbar || !item)
        return true;
    if (item == _outletToolbar->nameToolbarItem())
        return validateAction("actionNameChanged");
    if (item == _outletToolbar->latitudeToolbarItem())
        return validateAction("actionLatitudeChanged");
    if (item == _outletToolbar->longitudeToolbarItem())
        return validateAction("actionLongitudeChanged");
    return true;
}

void MyMapViewControllerV2::validateToolbarItems()
{
    MyToolbarSegmentedControl* control = _outletToolbar ? _outletToolbar->toolSegmentedControl() : nullptr;
    if (control && _outletMapView)
        control->setSelectedSegment(segmentFromModeController(_outletMapView->delegate()));
}

bool MyMapViewControllerV2::validateAction(const QByteArray& action) const
{
    const MyFlightDataLayer* layer = _flightDataLayer.get();
    const size_t selected = layer ? layer->selectedWayPointArray().size() : 0;
    if (action == "deleteSelection")
        return layer && layer->deletableCount() > 0;
    if (action == "selectAll")
        return layer && int(selected) < layer->selectableWayPointCount();
    if (action == "actionZoomToActualSize")
        return _zoomLevel != 1.0f;
    if (action == "actionZoomToFit")
        return _zoomLevel != zoomLevelToFit();
    if (action == "actionZoomIn")
        return _zoomLevel < 1.0f;
    if (action == "actionZoomOut" || action == "actionShowNewRouteWindow" || action == "actionGoogleMap"
        || action == "actionGoto")
        return true;
    if (action == "actionNameChanged" || action == "actionLatitudeChanged" || action == "actionLongitudeChanged")
        return selected == 1;
    if (action == "actionHide")
        return selected > 0;
    if (action == "actionHideOthers") {
        if (!layer)
            return false;
        const size_t routes = layer->selectedRouteSet().size();
        const auto& all = layer->flightData()->routeArray();
        const size_t visible = size_t(std::count_if(all.begin(), all.end(), [](const auto& r) { return !r->isHidden(); }));
        return routes >= 1 && routes < visible;
    }
    if (action == "actionShowAll") {
        const MyFlightData* flightData = _outletDocument ? _outletDocument->flightData().get() : nullptr;
        return flightData && flightData->numberOfHiddenRoutes() > 0;
    }
    MyLog(lcMapView, "%s unexpected action %s", "-[MyMapViewControllerV2 validateAction:]", action.constData());
    return true;
}

// --- Observers ---

void MyMapViewControllerV2::editJobDidRunNotification(const std::shared_ptr<MyEditJob>& job)
{
    MyEditJob* j = job.get();
    if (_flightDataLayer && j) {
        if (dynamic_cast<MyMoveWayPointJob*>(j) || dynamic_cast<MyRemoveWayPointJob*>(j)
            || dynamic_cast<MyRemoveRouteJob*>(j) || dynamic_cast<MyInsertRouteJob*>(j)
            || dynamic_cast<MyInsertWayPointJob*>(j)) {
            _flightDataLayer->clearCache();
            _flightDataLayer->reconcileSelectedWayPointArray();
        } else if (dynamic_cast<MyChangeHiddenFlagJob*>(j)) {
            _flightDataLayer->reconcileSelectedWayPointArray();
            if (_outletMapView)
                _outletMapView->setNeedsDisplay();
        } else if (dynamic_cast<MyChangeColorJob*>(j)) {
            if (_outletMapView)
                _outletMapView->setNeedsDisplay();
        }
    }
    if (j && !qobject_cast<MyInteraction*>(j->creator()) && _outletMapView && _outletMapView->lastEvent())
        _outletMapView->handleLastEventAgain();
    if (isMapTabShown())
        updateSelectionLabel();
}

void MyMapViewControllerV2::documentDidLoadFlightData()
{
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

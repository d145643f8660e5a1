// The map view controller's editing commands, each an edit job run by the document: route colours, hiding and
// showing routes, deletion, the toolbar's name and coordinate fields, a new route.
#include "MyMapViewControllerV2.h"

#include "MyAppDel.h"
#include "MyBeep.h"
#include "MyChangeColorJob.h"
#include "MyChangeHiddenFlagJob.h"
#include "MyCoordinateFormatter.h"
#include "MyFlightData.h"
#include "MyFlightDataLayer.h"
#include "MyInsertRouteJob.h"
#include "MyMoveWayPointJob.h"
#include "MyNumberFormat.h"
#include "MyRemoveRouteJob.h"
#include "MyRemoveWayPointJob.h"
#include "MyRenameWayPointJob.h"
#include "MyRoute.h"
#include "MyUndoManager.h"
#include "MyWayPoint.h"

#include <QAction>
#include <QLineEdit>

// --- Commands that run jobs ---

void MyMapViewControllerV2::updateRouteColorIndex(int colorIndex)
{
    if (!_flightDataLayer || !_outletDocument)
        return;
    auto job = std::make_shared<MyChangeColorJob>();
    job->setCreator(this);
    // The index becomes part of the key: colour 2 runs under "action-name-color-2". A further
    // colour command therefore needs a key of the same pattern.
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

// The one way to a hidden-flag job for hiding, hiding others, showing all and toggling a route.
// The callers choose the routes and the flag; nothing is filtered here, so a caller that wants
// only real changes must leave out the routes already in the wanted state.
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
    // Routes already hidden are left out, so the job holds only routes whose flag really changes.
    // With A selected, B visible and C hidden, the array is just B.
    for (const auto& route : _flightDataLayer->flightData()->routeArray())
        if (!route->isHidden() && !selected.contains(route))
            others.push_back(route);
    runHiddenFlagJob(QStringLiteral("action-name-hide-others"), others, true);
}

void MyMapViewControllerV2::actionShowAll(QObject*)
{
    // The routes come from the document and not from the flight data layer, so this works even
    // when no layer has been built yet. Only the hidden ones go into the job.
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
    // Read once, before the job runs and changes it, so that the key and the new flag agree: a
    // hidden route gives the "show" key with the flag false, a visible one the "hide" key with
    // true.
    const bool hidden = route->isHidden();
    runHiddenFlagJob(hidden ? QStringLiteral("action-name-show") : QStringLiteral("action-name-hide"), {route}, !hidden);
}

// The layer splits the selection into routes that go as a whole and single waypoints, filling both
// sets. Each set that is not empty gets its own job, and the two jobs count as one deletion for
// the user.
void MyMapViewControllerV2::deleteSelection(QObject*)
{
    MyRouteSet routes;
    MyWayPointSet wayPoints;
    if (_flightDataLayer)
        _flightDataLayer->searchDeletableRouteSet(routes, wayPoints);
    // Without a layer both sets are still empty, so that case ends here with the same beep.
    if ((routes.empty() && wayPoints.empty()) || !_outletDocument) {
        MyBeep();
        return;
    }
    // Both jobs carry the same key, so the deletion has one name whether it takes routes,
    // waypoints or both.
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
    // The undo group makes one undo step of the two jobs. Beginning and ending must stay paired
    // around both runs, with no return between them.
    if (routeJob && wayPointJob) {
        MyUndoManager* undo = _outletDocument->undoManager();
        undo->beginUndoGrouping();
        _outletDocument->runJob(routeJob);
        _outletDocument->runJob(wayPointJob);
        undo->endUndoGrouping();
        return;
    }
    // Exactly one job exists here: the beep above dealt with none, the group with both. The casts
    // to the base class are needed because the two pointer types have no common type for the
    // conditional.
    _outletDocument->runJob(routeJob ? std::shared_ptr<MyEditJob>(routeJob) : std::shared_ptr<MyEditJob>(wayPointJob));
}

// Serves both coordinate fields. It finds the waypoint and the field, reads the text through the
// field's own formatter and runs a move job only when the value differs from the stored one.
void MyMapViewControllerV2::changeCoordinate(QObject* sender, bool isLongitude)
{
    // The waypoint the fields show, not simply the selected one: typing can be entered when the
    // selection has already moved on, and must still change the waypoint it was typed for.
    const std::shared_ptr<MyWayPoint> wayPoint = toolbarWayPoint();
    auto* field = qobject_cast<QLineEdit*>(sender);
    // A sender that is not a line edit, such as a menu action or null, stands for the toolbar's
    // own field.
    if (!field && _outletToolbar)
        field = isLongitude ? _outletToolbar->longitudeTextField() : _outletToolbar->latitudeTextField();
    // The longitude field is cast to the latitude formatter as well, so its validator must be of
    // that class or derive from it; otherwise the edit is ignored.
    const auto* formatter = field ? qobject_cast<const MyLatitudeFormatter*>(field->validator()) : nullptr;
    if (!wayPoint || !formatter || !_outletDocument)
        return;
    const double oldValue = isLongitude ? wayPoint->longitude() : wayPoint->latitude();
    // The text shown entered again (Return on an untouched field) is no change, though it reads to the second only.
    if (field->text() == formatter->stringForObjectValue(oldValue))
        return;
    QVariant value;
    if (!formatter->getObjectValue(value, field->text()) || !value.isValid()) {
        // Nothing that reads as an angle: the field shows the waypoint's coordinate again.
        updateToolbarTextFields();
        return;
    }
    const double newValue = value.toDouble();
    // Another spelling of the same angle gets past the text comparison but reads to the stored
    // value; no job is run for it.
    if (newValue == oldValue)
        return;
    auto job = std::make_shared<MyMoveWayPointJob>();
    job->setCreator(this);
    job->setActionKey(isLongitude ? QStringLiteral("action-name-change-longitude")
                                  : QStringLiteral("action-name-change-latitude"));
    job->setWayPoint(wayPoint);
    // The job sets both coordinates, so the one not edited is taken from the waypoint at full
    // precision and not from the other field's rounded text.
    job->setNewLatitude(isLongitude ? wayPoint->latitude() : newValue);
    job->setNewLongitude(isLongitude ? newValue : wayPoint->longitude());
    _outletDocument->runJob(job);
}

void MyMapViewControllerV2::actionNameChanged(QObject* sender)
{
    const std::shared_ptr<MyWayPoint> wayPoint = toolbarWayPoint();
    auto* field = qobject_cast<QLineEdit*>(sender);
    if (!field && _outletToolbar)
        field = _outletToolbar->nameTextField();
    // An unchanged name ends here, so confirming an untouched field runs no job.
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
    // The sheet is given its confirmation command by name. The string must match the invokable
    // method below; the compiler does not check it if that method is renamed.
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
    // The index equal to the count puts the route at the end: with three routes, at 0 to 2, the
    // new one gets index 3.
    job->setRouteIndex(_outletDocument->flightData()->routeArray().size());
    _outletDocument->runJob(job);
    // Only after the job has run is the route part of the flight data, so going to its first
    // waypoint and selecting it must come second.
    gotoWayPoint(route->firstWayPoint(), true);
}

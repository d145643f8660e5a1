/*
 * Feeds the table with the waypoints of one shared route and turns edits into jobs for the
 * document instead of changing waypoints directly. Rows are positions in the route's waypoint
 * array, looked up again through wayPointAtRow when needed, so a row out of range yields nothing.
 * runJob marks a job with this controller as its creator, and editJobDidRun uses that mark to tell
 * its own changes from those made elsewhere. The outlets have to be set before awakeFromNib, which
 * joins the command chain and connects to the document only if they are there.
 */
#include "MyCheckPointTableController.h"

#include "MyBeep.h"
#include "MyCommandRouter.h"
#include "MyCoordinateFormatter.h"
#include "MyDocument.h"
#include "MyLocalizedString.h"
#include "MyMoveWayPointJob.h"
#include "MyRemoveWayPointJob.h"
#include "MyRenameWayPointJob.h"
#include "MyRoute.h"
#include "MyRouteTableController.h"
#include "MyTableModel.h"
#include "MyTableViewAdditions.h"
#include "MyUndoManager.h"
#include "MyWayPoint.h"
#include "MyWayPointArrayJob.h"
#include "MyWayPointJob.h"
#include "ShellLog.h"

#include <QAction>
#include <QTableView>

#include <algorithm>

namespace {

// A coordinate column shows radians as angle text and reads an edited text back; a text that is no angle, or
// no text at all, changes nothing, and the user is told so.
MyTableColumn coordinateColumn(const char* titleKey, const char* refusedKey,
                               std::shared_ptr<MyLatitudeFormatter> formatter)
{
    MyTableColumn column {MyLocalizedString(QString::fromLatin1(titleKey)), MyTableColumn::Kind::Text, true};
    column.refusedText = MyLocalizedString(QString::fromLatin1(refusedKey));
    column.format = [formatter](const QVariant& value) { return formatter->stringForObjectValue(value); };
    column.parse = [formatter](const QString& text) -> std::optional<QVariant> {
        QVariant radians;
        // The empty optional is what the cell editor takes as a refusal, so it shows refusedText
        // instead of passing a value on.
        if (!formatter->getObjectValue(radians, text) || !radians.isValid())
            return std::nullopt;
        return radians;
    };
    return column;
}

} // namespace

MyCheckPointTableController::MyCheckPointTableController(QObject* parent)
    : QObject(parent)
{
}

void MyCheckPointTableController::setCheckPointTableView(MyTableView* tableView)
{
    _outletCheckPointTableView = tableView;
    if (!tableView)
        return;
    // The order has to match the Column enum, because objectValue and setObjectValue choose the
    // property by column number: 0 is the name, 1 the latitude, 2 the longitude.
    QList<MyTableColumn> columns {
        {MyLocalizedString(QStringLiteral("table-column-waypoint-name")), MyTableColumn::Kind::Text, true},
        coordinateColumn("table-column-latitude", "toolbar-field-refused-latitude",
                         std::make_shared<MyLatitudeFormatter>()),
        coordinateColumn("table-column-longitude", "toolbar-field-refused-longitude",
                         std::make_shared<MyLongitudeFormatter>()),
    };
    _model = new MyTableModel(*this, columns, this);
    MyTableViewAdditions::setupEditableTableView(tableView, _model, {NameColumn});
}

void MyCheckPointTableController::setRouteTableController(MyRouteTableController* controller)
{
    _outletRouteTableController = controller;
}

void MyCheckPointTableController::awakeFromNib()
{
    if (_outletCheckPointTableView)
        MyCommandRouter::insertResponder(this, _outletCheckPointTableView);
    if (_outletDocument)
        connect(_outletDocument, &MyDocument::editJobDidRun, this, &MyCheckPointTableController::editJobDidRun);
    setRoute(nullptr);
}

void MyCheckPointTableController::setRoute(const std::shared_ptr<MyRoute>& route)
{
    // Setting the same route again does nothing and keeps the table as it is; when its waypoints
    // have changed, reloadData has to be called.
    if (route == _route)
        return;
    _route = route;
    reloadData();
}

void MyCheckPointTableController::reloadData()
{
    if (_model)
        _model->reloadData();
}

std::shared_ptr<MyWayPoint> MyCheckPointTableController::wayPointAtRow(int row) const
{
    if (!_route || row < 0 || size_t(row) >= _route->wayPointArray().size())
        return nullptr;
    return _route->wayPointArray()[size_t(row)];
}

MyWayPointArray MyCheckPointTableController::selectedWayPoints() const
{
    MyWayPointArray selected;
    for (int row : MyTableViewAdditions::selectedRowNumbers(_outletCheckPointTableView))
        if (std::shared_ptr<MyWayPoint> wayPoint = wayPointAtRow(row))
            selected.push_back(wayPoint);
    return selected;
}

int MyCheckPointTableController::numberOfRows() const
{
    return _route ? int(_route->wayPointArray().size()) : 0;
}

QVariant MyCheckPointTableController::objectValue(int column, int row) const
{
    const std::shared_ptr<MyWayPoint> wayPoint = wayPointAtRow(row);
    if (!wayPoint)
        return {};
    switch (column) {
    case NameColumn:
        return wayPoint->name();
    case LatitudeColumn:
        return wayPoint->latitude();
    case LongitudeColumn:
        return wayPoint->longitude();
    default:
        MyLog(lcShell, "%s unexpected column %d",
              "-[MyCheckPointTableController tableView:objectValueForTableColumn:row:]", column);
        return {};
    }
}

void MyCheckPointTableController::runJob(const std::shared_ptr<MyEditJob>& job, const char* actionKey)
{
    if (!_outletDocument)
        return;
    job->setActionKey(QString::fromLatin1(actionKey));
    // Set before the job runs, as editJobDidRun reads the creator when the document reports the
    // job.
    job->setCreator(this);
    _outletDocument->runJob(job);
}

void MyCheckPointTableController::setObjectValue(const QVariant& value, int column, int row)
{
    const std::shared_ptr<MyWayPoint> wayPoint = wayPointAtRow(row);
    if (!wayPoint)
        return;
    switch (column) {
    case NameColumn: {
        const QString name = value.toString();
        // An empty name is dropped without a job, so the waypoint keeps the one it has.
        if (name.isEmpty())
            return;
        auto job = std::make_shared<MyRenameWayPointJob>();
        job->setWayPoint(wayPoint);
        job->setNewName(name);
        runJob(job, "action-name-rename-waypoint");
        return;
    }
    case LatitudeColumn:
    case LongitudeColumn: {
        if (!value.isValid())
            return;
        auto job = std::make_shared<MyMoveWayPointJob>();
        job->setWayPoint(wayPoint);
        // The job takes both coordinates, so the one not edited is copied from the waypoint:
        // entering latitude 0.5 for a point at 0.3, 1.2 (radians) asks for 0.5, 1.2.
        job->setNewLatitude(column == LatitudeColumn ? value.toDouble() : wayPoint->latitude());
        job->setNewLongitude(column == LongitudeColumn ? value.toDouble() : wayPoint->longitude());
        runJob(job, column == LatitudeColumn ? "action-name-change-latitude" : "action-name-change-longitude");
        return;
    }
    default:
        MyLog(lcShell, "%s unexpected column %d",
              "-[MyCheckPointTableController tableView:setObjectValue:forTableColumn:row:]", column);
    }
}

// Deleting every waypoint deletes the route; a route is never left with a single waypoint.
void MyCheckPointTableController::deleteSelection(QObject* sender)
{
    const MyWayPointArray selected = selectedWayPoints();
    // With five waypoints, selecting three leaves two and runs the job, selecting four leaves one
    // and beeps, and selecting all five hands the command to the route table. Without a route
    // table controller, that last case beeps too.
    const int unselected = numberOfRows() - int(selected.size());
    const bool wholeRoute = !selected.empty() && unselected == 0 && _outletRouteTableController;
    if (!wholeRoute && (selected.empty() || unselected < 2)) {
        MyBeep();
        return;
    }
    // An open cell editor is ended while row numbers still match; after the removal its row could
    // stand for another waypoint.
    if (_outletCheckPointTableView)
        _outletCheckPointTableView->abortEditing();
    if (wholeRoute) {
        _outletRouteTableController->deleteSelection(sender);
        return;
    }
    auto job = std::make_shared<MyRemoveWayPointJob>();
    job->setWayPointSet(MyWayPointSet(selected.begin(), selected.end()));
    runJob(job, "action-name-delete-waypoint");
    // editJobDidRun skips a fresh job of this controller, so the removed rows have to be dropped
    // here.
    reloadData();
}

void MyCheckPointTableController::actionUpdatePreferredResponder(QObject*)
{
    if (_outletDocument)
        _outletDocument->setPreferredResponder(_outletCheckPointTableView);
}

bool MyCheckPointTableController::validateMenuItem(QAction* item)
{
    const QByteArray command = MyCommandRouter::commandOfItem(item);
    if (command == "deleteSelection") {
        const int selected = int(selectedWayPoints().size());
        // Of three waypoints, one or all three can be deleted, but not two, since one would be
        // left.
        return selected > 0 && numberOfRows() - selected != 1;
    }
    MyLog(lcShell, "%s unexpected action %s", "-[MyCheckPointTableController validateMenuItem:]", command.constData());
    return true;
}

void MyCheckPointTableController::updateSelection(const MyWayPointArray& wayPoints)
{
    if (!_outletCheckPointTableView)
        return;
    QItemSelectionModel* selection = _outletCheckPointTableView->selectionModel();
    selection->clearSelection();
    if (wayPoints.empty())
        return;
    // One local copy supplies both the search range and the row offset, so the iterators belong to
    // the same array.
    const MyWayPointArray shown = _route ? _route->wayPointArray() : MyWayPointArray();
    for (const std::shared_ptr<MyWayPoint>& wayPoint : wayPoints) {
        const auto found = std::find(shown.begin(), shown.end(), wayPoint);
        if (!wayPoint || found == shown.end()) {
            MyLog(lcShell, "%s did not found waypoint %s in route %s !",
                  "-[MyCheckPointTableController updateSelection:]", wayPoint ? MyUtf8(wayPoint->description()) : "(null)",
                  _route ? MyUtf8(_route->description()) : "(null)");
            continue;
        }
        const QModelIndex index = _model->index(int(found - shown.begin()), 0);
        selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // NoUpdate moves the current cell without touching the rows selected so far; the last
        // waypoint found ends up current.
        selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    }
}

void MyCheckPointTableController::editJobDidRun(const std::shared_ptr<MyEditJob>& job)
{
    if (!job || !_outletDocument)
        return;
    const MyUndoManager* undo = _outletDocument->undoManager();
    const bool replaying = undo->isUndoing() || undo->isRedoing();
    const bool mine = job->creator() == this;
    // A job just run from here needs no reload at this point; one run elsewhere reloads the table,
    // and only an undone or redone job of this controller goes on to restore the selection.
    if (mine && !replaying)
        return;
    reloadData();
    if (!mine)
        return;
    MyWayPointArray touched;
    if (auto* wayPointJob = dynamic_cast<MyWayPointJob*>(job.get()); wayPointJob && wayPointJob->wayPoint())
        touched = {wayPointJob->wayPoint()};
    else if (auto* arrayJob = dynamic_cast<MyWayPointArrayJob*>(job.get()))
        touched = arrayJob->wayPointArray();
    // The first waypoint's route stands for the whole job. With no waypoint or no route, the
    // result is null and the selection is cleared at the end.
    MyRoute* route = touched.empty() || !touched.front() ? nullptr : touched.front()->route();
    const std::shared_ptr<MyRoute> routePtr = route ? route->shared_from_this() : nullptr;
    // The route comes first, because updateSelection looks the waypoints up in the shown route.
    if (routePtr != _route && _outletRouteTableController)
        _outletRouteTableController->selectRoute(routePtr);
    updateSelection(routePtr ? touched : MyWayPointArray());
}

/*
 * Shows the routes of the document's flight data in a table and turns cell edits, drags and menu
 * commands into edit jobs. A table row is an index into the document's route array and no routes
 * are cached here, so after the array changes reloadData() has to run before rows are used again.
 * Changes go through runJob(), which marks the job with this controller as its creator. By that
 * mark editJobDidRun() tells the controller's own fresh jobs, after which the commands refresh the
 * table themselves, from other jobs and from undo and redo. The selection is passed on to the
 * checkpoint table.
 */
#include "MyRouteTableController.h"

#include "MyAppDel.h"
#include "MyBeep.h"
#include "MyChangeColorJob.h"
#include "MyChangeDocumentMaskJob.h"
#include "MyChangeHiddenFlagJob.h"
#include "MyCheckPointTableController.h"
#include "MyColor.h"
#include "MyCommandRouter.h"
#include "MyDocument.h"
#include "MyFlightData.h"
#include "MyInsertRouteJob.h"
#include "MyLocalizedString.h"
#include "MyNewRouteWindowController.h"
#include "MyNumberFormat.h"
#include "MyPopUpCellDelegate.h"
#include "MyRemoveRouteJob.h"
#include "MyRenameWayPointJob.h"
#include "MyRoute.h"
#include "MyRouteJob.h"
#include "MyRowIndexArchive.h"
#include "MyTableModel.h"
#include "MyTableViewAdditions.h"
#include "MyUndoManager.h"
#include "MyWayPoint.h"
#include "MyWayPointJob.h"
#include "ShellLog.h"

#include <QAction>
#include <QMimeData>
#include <QTableView>

#include <algorithm>

namespace {

QString text(const char* key)
{
    return MyLocalizedString(QString::fromLatin1(key));
}

// The position in the returned list is the column number that objectValue() and setObjectValue()
// switch on, so the order must match the column constants. The position of a pop-up title is
// likewise the cell's value: log flag 0 is forward, 1 is return and 2 is both, and a colour title
// stands at its colour index.
QList<MyTableColumn> routeTableColumns()
{
    MyTableColumn departure {text("table-column-departure"), MyTableColumn::Kind::Text, true};
    MyTableColumn destination {text("table-column-destination"), MyTableColumn::Kind::Text, true};
    MyTableColumn distance {text("table-column-distance")};
    MyTableColumn logFlag {text("table-column-log-flag"), MyTableColumn::Kind::PopUp, true};
    logFlag.popUpTitles = {text("popup-item-forward-log"), text("popup-item-return-log"), text("popup-item-both-logs")};
    MyTableColumn color {text("table-column-color"), MyTableColumn::Kind::PopUp, true};
    color.popUpTitles = {text("popup-item-color-red"), text("popup-item-color-green"), text("popup-item-color-blue"),
                         text("popup-item-color-yellow")};
    for (unsigned index = 0; index < 4; ++index)
        color.popUpImages.append(QIcon(MyColor::routeHilitColorImageForIndex(index)));
    MyTableColumn visibility {text("table-column-visibility"), MyTableColumn::Kind::CheckBox, true};
    return {departure, destination, distance, logFlag, color, visibility};
}

// The colour index that a colour command stands for, -1 for another command.
int32_t colorIndexOfCommand(const QByteArray& command)
{
    // The position in the list is the colour index, so the order matters: "actionColor2" gives 2.
    static const QByteArrayList commands {"actionColor0", "actionColor1", "actionColor2", "actionColor3"};
    return int32_t(commands.indexOf(command));
}

// Turns the waypoint's plain pointer to its route into a shared one, which can be compared with
// the entries of the route array. A waypoint without a route gives null.
std::shared_ptr<MyRoute> routeOfWayPoint(const MyWayPoint& wayPoint)
{
    return wayPoint.route() ? wayPoint.route()->shared_from_this() : nullptr;
}

} // namespace

MyRouteTableController::MyRouteTableController(QObject* parent)
    : QObject(parent)
{
}

// Both views are stored even when the table is null, but then no model is created; that is why
// other methods test the table or the model before using it.
void MyRouteTableController::setRouteTableView(MyTableView* tableView, QWidget* responderView)
{
    _outletRouteTableView = tableView;
    _responderView = responderView;
    if (!tableView)
        return;
    _model = new MyTableModel(*this, routeTableColumns(), this);
    MyTableViewAdditions::setupEditableTableView(tableView, _model, {DepartureColumn, DestinationColumn});
    auto* popUps = new MyPopUpCellDelegate(tableView);
    tableView->setItemDelegateForColumn(LogFlagColumn, popUps);
    tableView->setItemDelegateForColumn(ColorColumn, popUps);
    tableView->setDragEnabled(true);
    tableView->setAcceptDrops(true);
    tableView->setDropIndicatorShown(true);
    // Drops then land between rows instead of on a cell, which gives acceptDrop() an insertion
    // row.
    tableView->setDragDropOverwriteMode(false);
    tableView->setDragDropMode(QAbstractItemView::DragDrop);
    tableView->setDefaultDropAction(Qt::CopyAction);
    // A view gets a new selection model along with a new model, so this connection has to follow
    // the setup call that receives the model.
    connect(tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MyRouteTableController::tableViewSelectionDidChange);
}

void MyRouteTableController::setCheckPointTableController(MyCheckPointTableController* controller)
{
    _outletCheckPointTableController = controller;
}

// Has to run before awakeFromNib(), which puts the icons on the items. An entry may be null and is
// then passed over.
void MyRouteTableController::setColorMenuItems(const std::array<QAction*, 4>& items)
{
    for (size_t index = 0; index < items.size(); ++index)
        _outletColorMenuItems[index] = items[index];
}

// Uses the menu items, the responder view and the document as they are at this moment, so they
// have to be set beforehand: a document that is still null here gets no connections. The final
// reload shows flight data that the document may already hold.
void MyRouteTableController::awakeFromNib()
{
    for (unsigned index = 0; index < 4; ++index)
        if (QAction* item = _outletColorMenuItems[index])
            item->setIcon(QIcon(MyColor::routeHilitColorImageForIndex(index)));
    if (_responderView)
        MyCommandRouter::insertResponder(this, _responderView);
    if (_outletDocument) {
        connect(_outletDocument, &MyDocument::documentDidLoadFlightData, this,
                &MyRouteTableController::documentDidLoadFlightData);
        connect(_outletDocument, &MyDocument::editJobDidRun, this, &MyRouteTableController::editJobDidRun);
    }
    reloadData();
}

const MyRouteArray& MyRouteTableController::routeArray() const
{
    // The method returns a reference, so the empty case needs an array that outlives the call.
    static const MyRouteArray none;
    if (!_outletDocument || !_outletDocument->flightData())
        return none;
    return _outletDocument->flightData()->routeArray();
}

// Asked for every cell that the table shows: reads the routes in place.
std::shared_ptr<MyRoute> MyRouteTableController::routeAtRow(int row) const
{
    const MyRouteArray& routes = routeArray();
    // The sign is tested before the cast, because -1 as a size_t would be a huge number. A row
    // past the end gives null, which callers treat as no route.
    return row >= 0 && size_t(row) < routes.size() ? routes[size_t(row)] : nullptr;
}

// The rows keep their selection by number while the routes may have moved: the waypoint table then shows the
// route now selected.
void MyRouteTableController::reloadData()
{
    if (_model)
        _model->reloadData();
    // When the selected row numbers stay the same no signal needs to come from the view, so the
    // checkpoint table is updated by a direct call.
    tableViewSelectionDidChange();
}

// Rows that no longer have a route are left out, so the result can be shorter than the table's
// selection and holds no null.
MyRouteArray MyRouteTableController::selectedRoutes() const
{
    MyRouteArray selected;
    for (int row : MyTableViewAdditions::selectedRowNumbers(_outletRouteTableView))
        if (std::shared_ptr<MyRoute> route = routeAtRow(row))
            selected.push_back(route);
    return selected;
}

int MyRouteTableController::numberOfRows() const
{
    return int(routeArray().size());
}

// Converts the mask of a route into the row of the log pop-up; setObjectValue() does the reverse.
// A mask with neither bit set is logged and shown as 0, so that the pop-up still has a title to
// show.
int32_t MyRouteTableController::logFlagFromDocumentMask(uint32_t mask)
{
    const bool forward = mask & MyRoute::ForwardLogMask;
    const bool backward = mask & MyRoute::BackwardLogMask;
    if (forward && backward)
        return 2;
    if (forward)
        return 0;
    if (backward)
        return 1;
    MyLog(lcShell, "%s unexpected mask %u", "-[MyRouteTableController tableView:objectValueForTableColumn:row:]", mask);
    return 0;
}

// The type of the result fits the column: text for names and distance, a title index for the two
// pop-ups and a bool for the check box. A row without a route gives an empty QVariant.
QVariant MyRouteTableController::objectValue(int column, int row) const
{
    const std::shared_ptr<MyRoute> route = routeAtRow(row);
    if (!route)
        return {};
    switch (column) {
    case DepartureColumn:
        return route->firstWayPoint() ? route->firstWayPoint()->name() : QString();
    case DestinationColumn:
        return route->lastWayPoint() ? route->lastWayPoint()->name() : QString();
    case DistanceColumn:
        // Shown without decimals, so 12.6 appears as 13.
        return MyCFormatQ("%.0f", double(route->distance()));
    case LogFlagColumn:
        return logFlagFromDocumentMask(route->associatedDocuments());
    case ColorColumn:
        return int(route->colorIndex());
    case VisibilityColumn:
        // The box means visible while the route stores hidden, so the value is inverted here and
        // again in setObjectValue().
        return !route->isHidden();
    default:
        MyLog(lcShell, "%s unexpected column %d", "-[MyRouteTableController tableView:objectValueForTableColumn:row:]",
              column);
        return {};
    }
}

// The key and the creator are set before the document gets the job, because editJobDidRun()
// compares the creator when the job has run. Without a document the job is dropped.
void MyRouteTableController::runJob(const std::shared_ptr<MyEditJob>& job, const char* actionKey)
{
    if (!_outletDocument)
        return;
    job->setActionKey(QString::fromLatin1(actionKey));
    job->setCreator(this);
    _outletDocument->runJob(job);
}

// Translates an edited cell into one job for the route in that row. The route itself is not
// touched here; the change is left to the job, which goes through the document.
void MyRouteTableController::setObjectValue(const QVariant& value, int column, int row)
{
    const std::shared_ptr<MyRoute> route = routeAtRow(row);
    if (!route)
        return;
    switch (column) {
    case DepartureColumn:
    case DestinationColumn: {
        const QString name = value.toString();
        const std::shared_ptr<MyWayPoint> wayPoint =
            column == DepartureColumn ? route->firstWayPoint() : route->lastWayPoint();
        // An empty name leaves the old one in place, and a route without waypoints has nothing to
        // rename.
        if (name.isEmpty() || !wayPoint)
            return;
        auto job = std::make_shared<MyRenameWayPointJob>();
        job->setWayPoint(wayPoint);
        job->setNewName(name);
        runJob(job, column == DepartureColumn ? "action-name-rename-departure" : "action-name-rename-destination");
        return;
    }
    case LogFlagColumn: {
        const int logFlag = value.toInt();
        // Starts with both logs, which is pop-up row 2. Row 0 becomes mask 1 and row 1 becomes
        // mask 2; a number outside 0 to 2 is logged and keeps the starting mask.
        uint32_t mask = 3;
        const char* key = "action-name-both-log";
        if (logFlag == 0) {
            mask = 1;
            key = "action-name-forward-log-only";
        } else if (logFlag == 1) {
            mask = 2;
            key = "action-name-backward-log-only";
        } else if (logFlag != 2) {
            MyLog(lcShell, "%s unexpected logFlagValue %d",
                  "-[MyRouteTableController tableView:setObjectValue:forTableColumn:row:]", logFlag);
        }
        auto job = std::make_shared<MyChangeDocumentMaskJob>();
        job->setRoute(route);
        job->setNewDocumentMask(mask);
        runJob(job, key);
        return;
    }
    case ColorColumn: {
        // Clamped while still signed: -1 becomes 0, where a direct cast would give a huge index,
        // and 7 becomes 3. The same number then completes the action key.
        const uint32_t colorIndex = uint32_t(std::clamp(value.toInt(), 0, 3));
        auto job = std::make_shared<MyChangeColorJob>();
        job->setRoute(route);
        job->setNewColorIndex(colorIndex);
        // The formatted text lives until the end of this statement, which is enough because
        // runJob() copies the key into a QString.
        runJob(job, MyCFormat("action-name-color-%d", int(colorIndex)).c_str());
        return;
    }
    case VisibilityColumn: {
        const bool visible = value.toBool();
        auto job = std::make_shared<MyChangeHiddenFlagJob>();
        job->setRoute(route);
        job->setNewHiddenFlag(!visible);
        runJob(job, visible ? "action-name-show" : "action-name-hide");
        return;
    }
    default:
        MyLog(lcShell, "%s unexpected column %d", "-[MyRouteTableController tableView:setObjectValue:forTableColumn:row:]",
              column);
    }
}

// Stores row numbers, not routes, so the data has a meaning only for the route array as it was
// when the drag began.
QMimeData* MyRouteTableController::writeRows(const QList<int>& rows) const
{
    auto* data = new QMimeData;
    data->setData(MyPrivateTableViewDataType, MyArchivedRowIndexes(rows));
    return data;
}

QStringList MyRouteTableController::acceptedDropTypes() const
{
    return {MyPrivateTableViewDataType};
}

// The dragged routes go, in table order, to the insertion row counted without them; both jobs make one undo
// step.
bool MyRouteTableController::acceptDrop(const QMimeData* data, int row)
{
    const MyRouteArray routes = routeArray();
    // The rows index the routes below without another test, so that code relies on them lying
    // within the count passed here.
    const std::optional<QList<int>> rows =
        MyUnarchivedRowIndexes(data->data(MyPrivateTableViewDataType), int(routes.size()));
    if (!rows || rows->isEmpty() || !_outletDocument)
        return false;
    int insertion = row;
    // Holds shared pointers, which keep the routes alive between the removal and the insertion.
    MyRouteArray moved;
    for (int dragged : *rows) {
        moved.push_back(routes[size_t(dragged)]);
        // Each dragged row above the target moves it up by one once removed. With routes A B C D
        // E, dragging rows 0 and 3 to row 4 lowers the insertion row to 2; B C E remain, the
        // indexes become 2 and 3, and the result is B C A D E.
        if (dragged < row)
            --insertion;
    }
    std::vector<uint64_t> indexes;
    for (size_t i = 0; i < moved.size(); ++i)
        indexes.push_back(uint64_t(insertion) + i);

    MyUndoManager* undo = _outletDocument->undoManager();
    // The method must not return between this call and endUndoGrouping(), or the group would stay
    // open.
    undo->beginUndoGrouping();
    // The removal has to come first, because the insertion indexes are counted in the array
    // without the moved routes.
    auto remove = std::make_shared<MyRemoveRouteJob>();
    remove->setRouteSet(MyRouteSet(moved.begin(), moved.end()));
    runJob(remove, "action-name-reindex-route");
    // editJobDidRun() returns early for this controller's own jobs, so the table is matched to the
    // shorter array here, before the next job lengthens it again.
    reloadData();
    auto insert = std::make_shared<MyInsertRouteJob>();
    insert->setRouteArray(moved);
    insert->setRouteIndexArray(indexes);
    runJob(insert, "action-name-reindex-route");
    reloadData();
    undo->endUndoGrouping();
    return true;
}

void MyRouteTableController::actionShowNewRouteWindow(QObject*)
{
    // The sheet is given the name of the command that follows it, actionNewRoute(), which takes
    // the route from the same window controller.
    if (_newRouteWindowController && _outletRouteTableView)
        _newRouteWindowController->beginSheetForWindow(_outletRouteTableView->window(), "actionNewRoute");
}

void MyRouteTableController::actionNewRoute(QObject*)
{
    const std::shared_ptr<MyRoute> route = _newRouteWindowController ? _newRouteWindowController->freshNewRoute() : nullptr;
    if (!route || !_outletRouteTableView)
        return;
    const QList<int> selected = MyTableViewAdditions::selectedRowNumbers(_outletRouteTableView);
    // With exactly one row selected the new route takes that row and pushes the selected route
    // down. With none or several selected it goes to the end: in a table of five routes, row 2
    // selected gives 2, no selection gives 5.
    const int index = selected.size() == 1 ? selected.first() : numberOfRows();
    auto job = std::make_shared<MyInsertRouteJob>();
    job->setRoute(route);
    job->setRouteIndex(uint64_t(index));
    runJob(job, "action-name-create-route");
    // The model has to know the new row before selectRoute() can select it.
    reloadData();
    selectRoute(route);
}

// Shared by the hide and show commands, which pass only routes whose flag differs from the new
// value. An empty list runs no job and so leaves no undo step without effect.
void MyRouteTableController::changeHiddenFlag(const MyRouteArray& routes, bool hidden, const char* actionKey)
{
    if (routes.empty())
        return;
    auto job = std::make_shared<MyChangeHiddenFlagJob>();
    job->setRouteArray(routes);
    job->setNewHiddenFlag(hidden);
    runJob(job, actionKey);
    reloadData();
}

void MyRouteTableController::actionHide(QObject*)
{
    MyRouteArray visible;
    for (const std::shared_ptr<MyRoute>& route : selectedRoutes())
        if (!route->isHidden())
            visible.push_back(route);
    changeHiddenFlag(visible, true, "action-name-hide");
}

// Works on the visible routes outside the selection; with nothing selected these are all the
// visible routes.
void MyRouteTableController::actionHideOthers(QObject*)
{
    const MyRouteArray selected = selectedRoutes();
    MyRouteArray others;
    for (const std::shared_ptr<MyRoute>& route : routeArray())
        if (!route->isHidden() && std::find(selected.begin(), selected.end(), route) == selected.end())
            others.push_back(route);
    changeHiddenFlag(others, true, "action-name-hide-others");
}

void MyRouteTableController::actionShowAll(QObject*)
{
    MyRouteArray hidden;
    for (const std::shared_ptr<MyRoute>& route : routeArray())
        if (route->isHidden())
            hidden.push_back(route);
    changeHiddenFlag(hidden, false, "action-name-show-all");
}

void MyRouteTableController::actionShowHideRoute(QObject* sender)
{
    // The route belongs to the menu item, not to the table's selection. A sender that is not a
    // QAction becomes null in the cast.
    const std::shared_ptr<MyRoute> route =
        MyAppDel ? MyAppDel->routeForShowHideRouteMenuItem(qobject_cast<QAction*>(sender)) : nullptr;
    if (!route)
        return;
    const bool hide = !route->isHidden();
    changeHiddenFlag({route}, hide, hide ? "action-name-hide" : "action-name-show");
}

// Gives all selected routes one colour in a single job. The index is not clamped here, as the four
// commands below pass 0 to 3.
void MyRouteTableController::changeColor(uint32_t colorIndex)
{
    const MyRouteArray selected = selectedRoutes();
    if (selected.empty())
        return;
    auto job = std::make_shared<MyChangeColorJob>();
    job->setRouteArray(selected);
    job->setNewColorIndex(colorIndex);
    runJob(job, MyCFormat("action-name-color-%d", int(colorIndex)).c_str());
    reloadData();
}

void MyRouteTableController::actionColor0(QObject*)
{
    changeColor(0);
}

void MyRouteTableController::actionColor1(QObject*)
{
    changeColor(1);
}

void MyRouteTableController::actionColor2(QObject*)
{
    changeColor(2);
}

void MyRouteTableController::actionColor3(QObject*)
{
    changeColor(3);
}

void MyRouteTableController::deleteSelection(QObject*)
{
    const MyRouteArray selected = selectedRoutes();
    if (selected.empty()) {
        MyBeep();
        return;
    }
    // An open editor belongs to a row number. Were it to finish after the removal,
    // setObjectValue() would look up that number and could rename a different route.
    if (_outletRouteTableView)
        _outletRouteTableView->abortEditing();
    auto job = std::make_shared<MyRemoveRouteJob>();
    job->setRouteSet(MyRouteSet(selected.begin(), selected.end()));
    runJob(job, "action-name-delete-route");
    reloadData();
    // The reload keeps row numbers selected, so the routes that moved up into the deleted rows
    // would otherwise appear selected.
    updateSelection({});
}

void MyRouteTableController::actionUpdatePreferredResponder(QObject*)
{
    if (_outletDocument)
        _outletDocument->setPreferredResponder(_outletRouteTableView);
}

// Gives the colour that all selected routes share, or -1 when they differ or nothing is selected.
// Colours 2, 2, 2 give 2, while 2, 2, 1 give -1, which matches no colour command and leaves every
// colour item unticked.
int32_t MyRouteTableController::selectionColorIndex() const
{
    int32_t colorIndex = -1;
    bool first = true;
    for (const std::shared_ptr<MyRoute>& route : selectedRoutes()) {
        if (first) {
            colorIndex = int32_t(route->colorIndex());
            first = false;
        } else if (int32_t(route->colorIndex()) != colorIndex) {
            return -1;
        }
    }
    return colorIndex;
}

// Enables a command exactly when its action would find at least one route to change. The
// conditions repeat those in actionHide(), actionHideOthers() and actionShowAll(), so both places
// have to change together.
bool MyRouteTableController::validateHideMenuItem(QAction* item) const
{
    const QByteArray command = MyCommandRouter::commandOfItem(item);
    const MyRouteArray selected = selectedRoutes();
    const auto isSelected = [&selected](const std::shared_ptr<MyRoute>& route) {
        return std::find(selected.begin(), selected.end(), route) != selected.end();
    };
    const MyRouteArray routes = routeArray();
    if (command == "actionHide")
        return std::any_of(selected.begin(), selected.end(), [](const auto& route) { return !route->isHidden(); });
    if (command == "actionHideOthers")
        return std::any_of(routes.begin(), routes.end(),
                           [&](const auto& route) { return !route->isHidden() && !isSelected(route); });
    if (command == "actionShowAll")
        return std::any_of(routes.begin(), routes.end(), [](const auto& route) { return route->isHidden(); });
    MyLog(lcShell, "%s unexpected action %s", "-[MyRouteTableController validateHideMenuItem:]", command.constData());
    return false;
}

// Besides telling whether the item is enabled, this sets the tick of the show/hide and colour
// items. A command it does not know is logged and stays enabled.
bool MyRouteTableController::validateMenuItem(QAction* item)
{
    const QByteArray command = MyCommandRouter::commandOfItem(item);
    if (command == "deleteSelection")
        return !selectedRoutes().empty();
    if (command == "actionShowNewRouteWindow")
        return true;
    if (command == "actionHide" || command == "actionHideOthers" || command == "actionShowAll")
        return validateHideMenuItem(item);
    if (command == "actionShowHideRoute") {
        const std::shared_ptr<MyRoute> route = MyAppDel ? MyAppDel->routeForShowHideRouteMenuItem(item) : nullptr;
        item->setCheckable(true);
        // Ticked means the route is visible; an item without a route is left unticked.
        item->setChecked(route && !route->isHidden());
        return true;
    }
    if (const int32_t colorIndex = colorIndexOfCommand(command); colorIndex >= 0) {
        item->setCheckable(true);
        item->setChecked(selectionColorIndex() == colorIndex);
        return !selectedRoutes().empty();
    }
    MyLog(lcShell, "%s unexpected action %s", "-[MyRouteTableController validateMenuItem:]", command.constData());
    return true;
}

// Replaces the selection with the given routes and shows the last one found in the checkpoint
// table. That differs from a selection made in the view, where several selected routes show none.
// Without a table nothing happens, and an empty list clears both.
void MyRouteTableController::updateSelection(const MyRouteArray& routes)
{
    if (!_outletRouteTableView)
        return;
    QItemSelectionModel* selection = _outletRouteTableView->selectionModel();
    selection->clearSelection();
    const MyRouteArray all = routeArray();
    std::shared_ptr<MyRoute> lastSelected;
    for (const std::shared_ptr<MyRoute>& route : routes) {
        const auto found = std::find(all.begin(), all.end(), route);
        // A route that is no longer in the flight data, for instance after an undo, is logged and
        // skipped while the others are still selected.
        if (!route || found == all.end()) {
            MyLog(lcShell, "%s did not found route %s in flight data !", "-[MyRouteTableController updateSelection:]",
                  route ? MyUtf8(route->description()) : "(null)");
            continue;
        }
        const QModelIndex index = _model->index(int(found - all.begin()), 0);
        selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Moves the current row without touching the selection, so the routes selected in earlier
        // rounds stay selected.
        selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        lastSelected = route;
    }
    // Clearing and selecting above emit selectionChanged, which already sets a route through
    // tableViewSelectionDidChange(). This call comes last so that its choice remains.
    if (_outletCheckPointTableController)
        _outletCheckPointTableController->setRoute(lastSelected);
}

void MyRouteTableController::selectRoute(const std::shared_ptr<MyRoute>& route)
{
    updateSelection(route ? MyRouteArray {route} : MyRouteArray {});
}

void MyRouteTableController::tableViewSelectionDidChange()
{
    if (!_outletCheckPointTableController)
        return;
    const MyRouteArray selected = selectedRoutes();
    // The checkpoint table shows one route at a time, so none or several selected rows empty it.
    _outletCheckPointTableController->setRoute(selected.size() == 1 ? selected.front() : nullptr);
}

// Brings the table up to date after a job that no method here is following up: one created
// elsewhere, or one of its own being undone or redone. In the second case the selection moves to
// what the job concerned, so the user sees what changed.
void MyRouteTableController::editJobDidRun(const std::shared_ptr<MyEditJob>& job)
{
    if (!job || !_outletDocument)
        return;
    const MyUndoManager* undo = _outletDocument->undoManager();
    const bool replaying = undo->isUndoing() || undo->isRedoing();
    const bool mine = job->creator() == this;
    // A fresh job of this controller is still inside the method that started it, which does its
    // own reload and selection.
    if (mine && !replaying)
        return;
    reloadData();
    // After a removal the kept row numbers would stand for other routes, so the selection is
    // cleared whoever created the job.
    if (dynamic_cast<MyRemoveRouteJob*>(job.get()))
        updateSelection({});
    if (!mine)
        return;
    // A waypoint job selects the route that holds the waypoint, or nothing when it has none. The
    // removal is tested before the general route job, so it clears the selection both when undone
    // and when redone.
    if (auto* wayPointJob = dynamic_cast<MyWayPointJob*>(job.get())) {
        const std::shared_ptr<MyRoute> route = wayPointJob->wayPoint() ? routeOfWayPoint(*wayPointJob->wayPoint()) : nullptr;
        selectRoute(route);
    } else if (dynamic_cast<MyRemoveRouteJob*>(job.get())) {
        updateSelection({});
    } else if (auto* routeJob = dynamic_cast<MyRouteJob*>(job.get())) {
        updateSelection(routeJob->routeArray());
    } else {
        updateSelection({});
    }
}

void MyRouteTableController::documentDidLoadFlightData()
{
    // Any row still selected now stands for a route of the new flight data, so the checkpoint
    // table has to follow.
    reloadData();
    tableViewSelectionDidChange();
}

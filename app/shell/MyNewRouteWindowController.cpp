/*
 * Lets the user pick two aerodromes in a sheet and turns the choice into a route. window() builds
 * the dialog on demand and windowDidLoad fills it, so beginSheetForWindow calls window() before it
 * touches an outlet. The buttons and the double click end the dialog through done(), whose
 * finished signal leads to didEndSheet. That sends the stored command with this controller as
 * sender, and the receiver can call freshNewRoute because the selections still stand.
 */
#include "MyNewRouteWindowController.h"

#include "MyAirportTableController.h"
#include "MyBeep.h"
#include "MyCommandRouter.h"
#include "MyFormTags.h"
#include "MyLocalizedString.h"
#include "MyRoute.h"
#include "MyUserDefaults.h"
#include "MyWayPoint.h"
#include "ShellLog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// selectedRows counts rows that are selected across their columns, not single cells. A missing
// table counts as 0, which keeps the OK button disabled.
int selectedRowCount(QTableView* tableView)
{
    return tableView ? int(tableView->selectionModel()->selectedRows().size()) : 0;
}

} // namespace

MyNewRouteWindowController::MyNewRouteWindowController(QObject* parent)
    : QObject(parent)
{
}

MyNewRouteWindowController::~MyNewRouteWindowController()
{
    // The dialog is made without a parent, so it is deleted here. If a window that later became
    // its parent has already deleted it, the QPointer is null and the delete does nothing.
    delete _window;
}

QDialog* MyNewRouteWindowController::window()
{
    if (_window)
        return _window;
    auto* dialog = new QDialog;
    dialog->setObjectName(QStringLiteral("MyNewRouteWindow"));
    dialog->setWindowTitle(MyLocalizedString(QStringLiteral("new-route-window-title")));
    auto* layout = new QVBoxLayout(dialog);
    auto* grid = new QGridLayout;
    // The pointers come back through plain references because the outlets are QPointers, which are
    // filled once both columns exist. The widgets belong to the dialog, the table controllers to
    // the owner passed in.
    const auto addTable = [dialog, grid](int column, const char* labelKey, QTableView*& tableView,
                                         MyAirportTableController*& controller, QObject* owner) {
        auto* label = new QLabel(MyLocalizedString(QString::fromLatin1(labelKey)), dialog);
        auto* filter = new QComboBox(dialog);
        tableView = new QTableView(dialog);
        tableView->setMinimumSize(260, 300);
        controller = new MyAirportTableController(owner);
        controller->setFilterButton(filter);
        controller->setTableView(tableView);
        label->setBuddy(tableView);
        grid->addWidget(label, 0, column);
        grid->addWidget(filter, 1, column);
        grid->addWidget(tableView, 2, column);
    };
    QTableView* departureTable = nullptr;
    QTableView* destinationTable = nullptr;
    MyAirportTableController* departureController = nullptr;
    MyAirportTableController* destinationController = nullptr;
    addTable(0, "new-route-label-departure", departureTable, departureController, this);
    addTable(1, "new-route-label-destination", destinationTable, destinationController, this);
    layout->addLayout(grid);
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* ok = buttons->addButton(MyLocalizedString(QStringLiteral("button-label-create-route")),
                                         QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    ok->setDefault(true);
    layout->addWidget(buttons);

    // Window and outlets have to be set before windowDidLoad, which uses the tables and their
    // controllers without testing them.
    _window = dialog;
    _outletOKButton = ok;
    _outletDepartureTableView = departureTable;
    _outletDestinationTableView = destinationTable;
    _outletDepartureTableController = departureController;
    _outletDestinationTableController = destinationController;
    connect(ok, &QPushButton::clicked, this, [this, ok] { actionOK(ok); });
    connect(cancel, &QPushButton::clicked, this, [this, cancel] { actionCancel(cancel); });
    // Escape and closing the window end it as Cancel does.
    connect(dialog, &QDialog::finished, this, &MyNewRouteWindowController::didEndSheet);
    windowDidLoad();
    return dialog;
}

void MyNewRouteWindowController::windowDidLoad()
{
    for (QTableView* tableView : {_outletDepartureTableView.data(), _outletDestinationTableView.data()}) {
        connect(tableView, &QTableView::doubleClicked, this,
                [this, tableView](const QModelIndex& index) { actionDoubleClick(tableView, index.row()); });
        // A view gets a new selection model whenever a model is set on it, so this connection
        // holds just as long as the table keeps its present model. Replacing the model later would
        // leave the OK button without updates.
        connect(tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &MyNewRouteWindowController::updateOKButton);
    }
    const std::shared_ptr<const MyAirportRecordArray> records = MyAirportDatabase::sharedAirportDB()->recordArray();
    const QString homeCode = MyHomeAirportCode(QStringLiteral("LFLG"));
    for (MyAirportTableController* controller : {_outletDepartureTableController.data(),
                                                 _outletDestinationTableController.data()}) {
        connect(controller, &MyAirportTableController::didClickTableColumn, this,
                &MyNewRouteWindowController::updateOKButton);
        controller->setAirportRecordArray(records);
        controller->reloadData();
        controller->setSortDescriptors({MyAirportTableController::sortDescriptorPrototype(1),
                                        MyAirportTableController::sortDescriptorPrototype(0)});
        controller->presetFilter(homeCode);
    }
    // Drops whatever selection the filling and filtering left, so that the sheet starts with no
    // destination.
    _outletDestinationTableView->clearSelection();
    _outletDepartureTableView->clearSelection();
    // Looked up after sorting and filtering, as both change row numbers. A negative result means
    // that the home airport is not listed, and the departure then stays unselected too.
    const int homeRow = _outletDepartureTableController->indexForAirportCode(homeCode);
    if (homeRow >= 0) {
        _outletDepartureTableView->selectRow(homeRow);
        _outletDepartureTableView->scrollTo(_outletDepartureTableView->model()->index(homeRow, 0));
    }
    // With no destination selected yet, this leaves the button disabled until the user picks one.
    updateOKButton();
}

void MyNewRouteWindowController::beginSheetForWindow(QWidget* parentWindow, const QByteArray& action)
{
    // Kept until didEndSheet, because open() returns at once. The parent is a QPointer and becomes
    // null if that window is deleted in between.
    _action = action;
    _sheetParent = parentWindow;
    QDialog* sheet = window();
    // Flags are passed along because setParent without them would turn the dialog into an ordinary
    // child widget inside the window. Reparenting is skipped when the sheet already belongs to
    // this window.
    if (parentWindow && sheet->parentWidget() != parentWindow)
        sheet->setParent(parentWindow, sheet->windowFlags() | Qt::Sheet);
    sheet->setWindowModality(Qt::WindowModal);
    // The keyboard starts in the departure table, where typing a code or a name finds the aerodrome at once; the
    // first control of the sheet would be the country filter, which takes the letters for a country.
    _outletDepartureTableView->setFocus(Qt::OtherFocusReason);
    sheet->open();
}

MyAirportRecordPtr MyNewRouteWindowController::departureRecord() const
{
    return _outletDepartureTableController ? _outletDepartureTableController->selectedAirportRecord() : nullptr;
}

MyAirportRecordPtr MyNewRouteWindowController::destinationRecord() const
{
    return _outletDestinationTableController ? _outletDestinationTableController->selectedAirportRecord() : nullptr;
}

// Each call builds a separate route, so a caller may change its copy freely. The departure
// waypoint is added before the destination.
std::shared_ptr<MyRoute> MyNewRouteWindowController::freshNewRoute() const
{
    const MyAirportRecordPtr departure = departureRecord();
    const MyAirportRecordPtr destination = destinationRecord();
    if (!departure || !destination)
        return nullptr;
    auto route = std::make_shared<MyRoute>();
    auto first = std::make_shared<MyWayPoint>(departure->shortName(), departure->latitude(), departure->longitude());
    auto last = std::make_shared<MyWayPoint>(destination->shortName(), destination->latitude(), destination->longitude());
    first->addToRoute(*route);
    last->addToRoute(*route);
    // A record with short name Annecy and code LFLP gives "Annecy (LFLP)".
    const QString format = QStringLiteral("%@ (%@)");
    const QString departureText = MyFormatWithObjects(format, {departure->shortName(), departure->icaoCode()});
    const QString destinationText = MyFormatWithObjects(format, {destination->shortName(), destination->icaoCode()});
    route->forwardDictionary().insert(MyTagDepartureName, departureText);
    route->forwardDictionary().insert(MyTagDestinationName, destinationText);
    // The way back swaps the names: for a route from A to B, the forward form has departure A and
    // destination B, the backward form departure B and destination A.
    route->backwardDictionary().insert(MyTagDepartureName, destinationText);
    route->backwardDictionary().insert(MyTagDestinationName, departureText);
    return route;
}

// Two airports, and not the same one twice.
void MyNewRouteWindowController::updateOKButton()
{
    if (!_outletOKButton)
        return;
    // Counting rows first means that the records are looked up just when both tables have a single
    // selection.
    bool enabled = selectedRowCount(_outletDepartureTableView) == 1 && selectedRowCount(_outletDestinationTableView) == 1;
    if (enabled) {
        const MyAirportRecordPtr departure = departureRecord();
        const MyAirportRecordPtr destination = destinationRecord();
        // Airports are compared by code, not by record: LFLG selected in both tables keeps the
        // button disabled.
        enabled = departure && destination && departure->icaoCode() != destination->icaoCode();
    }
    _outletOKButton->setEnabled(enabled);
}

void MyNewRouteWindowController::actionOK(QObject*)
{
    // The value 1 is what didEndSheet tests for; it equals QDialog::Accepted.
    if (_window)
        _window->done(1);
}

void MyNewRouteWindowController::actionCancel(QObject*)
{
    // 0 equals QDialog::Rejected, the code that Escape gives as well.
    if (_window)
        _window->done(0);
}

void MyNewRouteWindowController::actionDoubleClick(QTableView*, int row)
{
    if (row < 0)
        return;
    // The OK button's state stands for the whole check, so a double click in one table while the
    // other has no selection beeps and leaves the sheet open.
    if (_outletOKButton && _outletOKButton->isEnabled())
        actionOK(_outletOKButton);
    else
        MyBeep();
}

void MyNewRouteWindowController::didEndSheet(int returnCode)
{
    if (returnCode != 1)
        return;
    // The command goes out from the window the sheet was shown on. A false result means that
    // nothing took it, and no route is made here in its place.
    if (!MyCommandRouter::sendAction(_action, this, _sheetParent)) {
        MyLog(lcShell, "%s failed to send action", "-[MyNewRouteWindowController sheetDidEnd:returnCode:contextInfo:]");
        MyBeep();
    }
}

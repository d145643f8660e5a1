#pragma once
// The new-route sheet of a document window: a departure and a destination chosen in two airport tables. When the
// user confirms, the sheet sends the command it was given along the command chain of the window (the route table
// or the map view answers it with actionNewRoute), and the receiver asks the sheet for a fresh route between the
// two airports. One sheet per document, made with its window; it keeps its filters, sort order and selections
// between uses. Main thread only.
#include "MyAirportDatabase.h"
#include "MyAirportTableController.h"

#include <QByteArray>
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

#include <memory>

class MyRoute;

class MyNewRouteWindowController : public QObject {
    Q_OBJECT
public:
    explicit MyNewRouteWindowController(QObject* parent = nullptr);
    ~MyNewRouteWindowController() override;

    // The sheet, made (and set up with the airport table as it is then) on first use.
    QDialog* window();
    QPushButton* okButton() const { return _outletOKButton; }
    QTableView* departureTableView() const { return _outletDepartureTableView; }
    QTableView* destinationTableView() const { return _outletDestinationTableView; }
    MyAirportTableController* departureTableController() const { return _outletDepartureTableController; }
    MyAirportTableController* destinationTableController() const { return _outletDestinationTableController; }

    // Shows the sheet on the window; the command is sent when the user confirms.
    void beginSheetForWindow(QWidget* window, const QByteArray& action);

    // A new two-waypoint route between the selected airports. Only while each table has one selected row (as
    // the OK button ensures); null otherwise.
    std::shared_ptr<MyRoute> freshNewRoute() const;
    MyAirportRecordPtr departureRecord() const;
    MyAirportRecordPtr destinationRecord() const;

    // The sheet's buttons and the tables' double click.
    Q_INVOKABLE void actionOK(QObject* sender);
    Q_INVOKABLE void actionCancel(QObject* sender);
    void actionDoubleClick(QTableView* tableView, int row);

private:
    void windowDidLoad();
    void updateOKButton();
    void didEndSheet(int returnCode);

    QPointer<QDialog> _window;
    QPointer<QPushButton> _outletOKButton;
    QPointer<QTableView> _outletDepartureTableView;
    QPointer<QTableView> _outletDestinationTableView;
    QPointer<MyAirportTableController> _outletDepartureTableController;
    QPointer<MyAirportTableController> _outletDestinationTableController;
    QPointer<QWidget> _sheetParent;
    QByteArray _action;
};

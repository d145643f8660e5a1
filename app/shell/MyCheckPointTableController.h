#pragma once
// The waypoint table of the route data pane: the waypoints of the route selected in the route table (name,
// latitude, longitude), renamed and moved in place and deleted, each change one edit job run by the document;
// a route never keeps fewer than two waypoints through this table. It follows the document's jobs to reload
// and, after undo and redo of its own jobs, selects again the waypoints (and their route) that the job touched.
// It joins the command chain right after its table. Main thread only.
#include "MyDocument.h"
#include "MyFlightDataTypes.h"
#include "MyTableDataSource.h"
#include "MyTableView.h"

#include <QObject>
#include <QPointer>

#include <memory>

class MyRouteTableController;
class MyEditJob;
class MyTableModel;
class QAction;

class MyCheckPointTableController : public QObject, public MyTableDataSource {
    Q_OBJECT
public:
    enum Column { NameColumn, LatitudeColumn, LongitudeColumn };

    explicit MyCheckPointTableController(QObject* parent = nullptr);

    void setDocument(MyDocument* document) { _outletDocument = document; }
    MyDocument* document() const { return _outletDocument; }
    void setCheckPointTableView(MyTableView* tableView);
    MyTableView* checkPointTableView() const { return _outletCheckPointTableView; }
    void setRouteTableController(MyRouteTableController* controller);

    void awakeFromNib();

    // The route shown (none shows an empty table); another route than the shown one reloads the table.
    const std::shared_ptr<MyRoute>& route() const { return _route; }
    void setRoute(const std::shared_ptr<MyRoute>& route);
    // Selects the rows of the waypoints in the shown route (one not in it is logged); none clears the selection.
    void updateSelection(const MyWayPointArray& wayPoints);
    MyWayPointArray selectedWayPoints() const;
    void reloadData();

    int numberOfRows() const override;
    QVariant objectValue(int column, int row) const override;
    void setObjectValue(const QVariant& value, int column, int row) override;

    Q_INVOKABLE void deleteSelection(QObject* sender);
    Q_INVOKABLE void actionUpdatePreferredResponder(QObject* sender);
    Q_INVOKABLE bool validateMenuItem(QAction* item);

private:
    std::shared_ptr<MyWayPoint> wayPointAtRow(int row) const;
    void runJob(const std::shared_ptr<MyEditJob>& job, const char* actionKey);
    void editJobDidRun(const std::shared_ptr<MyEditJob>& job);

    QPointer<MyDocument> _outletDocument;
    QPointer<MyTableView> _outletCheckPointTableView;
    QPointer<MyRouteTableController> _outletRouteTableController;
    std::shared_ptr<MyRoute> _route;
    MyTableModel* _model = nullptr;
};

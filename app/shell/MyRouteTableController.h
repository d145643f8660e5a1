#pragma once
// The route table of the route data pane: one row per route of the document (departure, destination, distance,
// wanted logs, colour, visibility), edited in place; routes made with the new-route sheet, hidden, shown,
// recoloured, deleted and reordered by drag and drop, each change one edit job run by the document. It follows
// the document's jobs to reload and, after undo and redo of its own jobs, selects again what the job touched.
// It joins the command chain after the pane's split view, so that it answers the commands sent while either
// table has the keyboard focus. Main thread only.
#include "MyDocument.h"
#include "MyFlightDataTypes.h"
#include "MyNewRouteWindowController.h"
#include "MyTableDataSource.h"
#include "MyTableView.h"

#include <QAction>
#include <QObject>
#include <QPointer>

#include <array>
#include <memory>

class MyCheckPointTableController;
class MyEditJob;
class MyTableModel;

// The pasteboard type of a drag of route rows: a keyed archive of the index set of the dragged rows.
inline const QString MyPrivateTableViewDataType = QStringLiteral("MyPrivateTableViewDataType");

class MyRouteTableController : public QObject, public MyTableDataSource {
    Q_OBJECT
public:
    enum Column { DepartureColumn, DestinationColumn, DistanceColumn, LogFlagColumn, ColorColumn, VisibilityColumn };

    explicit MyRouteTableController(QObject* parent = nullptr);

    // Outlets, filled by the window's set-up.
    void setDocument(MyDocument* document) { _outletDocument = document; }
    MyDocument* document() const { return _outletDocument; }
    // The table (served by this controller) and the view after which the controller joins the command chain.
    void setRouteTableView(MyTableView* tableView, QWidget* responderView);
    MyTableView* routeTableView() const { return _outletRouteTableView; }
    void setCheckPointTableController(MyCheckPointTableController* controller);
    void setNewRouteWindowController(MyNewRouteWindowController* controller) { _newRouteWindowController = controller; }
    // The colour items of the table's contextual menu.
    void setColorMenuItems(const std::array<QAction*, 4>& items);

    void awakeFromNib();

    // Selects the rows of the routes (a route not in the flight data is logged and skipped) and shows the
    // route of the last of them in the waypoint table; none clears the selection.
    void updateSelection(const MyRouteArray& routes);
    void selectRoute(const std::shared_ptr<MyRoute>& route);
    // The routes of the selected rows, in table order.
    MyRouteArray selectedRoutes() const;
    void reloadData();

    // Wanted logs as the log flag column shows them: 0 forward only, 1 return only, 2 both.
    static int32_t logFlagFromDocumentMask(uint32_t mask);

    // Table data source.
    int numberOfRows() const override;
    QVariant objectValue(int column, int row) const override;
    void setObjectValue(const QVariant& value, int column, int row) override;
    QMimeData* writeRows(const QList<int>& rows) const override;
    QStringList acceptedDropTypes() const override;
    bool acceptDrop(const QMimeData* data, int row) override;

    // Commands.
    Q_INVOKABLE void actionShowNewRouteWindow(QObject* sender);
    Q_INVOKABLE void actionNewRoute(QObject* sender);
    Q_INVOKABLE void actionHide(QObject* sender);
    Q_INVOKABLE void actionHideOthers(QObject* sender);
    Q_INVOKABLE void actionShowHideRoute(QObject* sender);
    Q_INVOKABLE void actionShowAll(QObject* sender);
    Q_INVOKABLE void actionColor0(QObject* sender);
    Q_INVOKABLE void actionColor1(QObject* sender);
    Q_INVOKABLE void actionColor2(QObject* sender);
    Q_INVOKABLE void actionColor3(QObject* sender);
    Q_INVOKABLE void deleteSelection(QObject* sender);
    Q_INVOKABLE void actionUpdatePreferredResponder(QObject* sender);
    Q_INVOKABLE bool validateMenuItem(QAction* item);

private:
    // The document's routes in place: a job that runs changes them under the reader.
    const MyRouteArray& routeArray() const;
    std::shared_ptr<MyRoute> routeAtRow(int row) const;
    void runJob(const std::shared_ptr<MyEditJob>& job, const char* actionKey);
    void changeHiddenFlag(const MyRouteArray& routes, bool hidden, const char* actionKey);
    void changeColor(uint32_t colorIndex);
    // The colour of the selected routes, -1 when they differ or none is selected.
    int32_t selectionColorIndex() const;
    bool validateHideMenuItem(QAction* item) const;
    void tableViewSelectionDidChange();
    void editJobDidRun(const std::shared_ptr<MyEditJob>& job);
    void documentDidLoadFlightData();

    QPointer<MyDocument> _outletDocument;
    QPointer<MyTableView> _outletRouteTableView;
    QPointer<QWidget> _responderView;
    std::array<QPointer<QAction>, 4> _outletColorMenuItems;
    QPointer<MyCheckPointTableController> _outletCheckPointTableController;
    QPointer<MyNewRouteWindowController> _newRouteWindowController;
    MyTableModel* _model = nullptr;
};

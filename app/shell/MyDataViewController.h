#pragma once
// The route data pane, shown when the source list's Data item is selected: the route table above the waypoint
// table of the selected route, in a split view. It joins the command chain after the split view (the route table
// controller comes before it there), turns the Delete keys into the Delete command, and tells the document which
// route was shown for the saved window state. Main thread only.
#include "MyCheckPointTableController.h"
#include "MyRouteTableController.h"
#include "MySplitView.h"
#include "MyViewController.h"

#include <QPointer>

#include <memory>

class MyDataOutlineViewSetup;
class MyNewRouteWindowController;
class QAction;

class MyDataViewController : public MyViewController {
    Q_OBJECT
public:
    explicit MyDataViewController(QObject* parent = nullptr);

    // Makes the pane's widgets and its two table controllers for the window's set-up (the sheet is the
    // document's new-route sheet).
    QWidget* makeView(MyNewRouteWindowController* newRouteWindowController, QWidget* parent = nullptr);
    void awakeFromNib() override;

    MySplitView* splitView() const { return _outletSplitView; }
    MyRouteTableController* routeTableController() const { return _outletRouteTableController; }
    MyCheckPointTableController* checkPointTableController() const { return _outletCheckPointTableController; }

    // Shows the pane (sent by the source list's Data item); the route table then takes the keyboard focus.
    void setup();
    // Selects the route at the index (from a saved window state); an index out of range is ignored.
    void selectRouteWithIndex(int32_t index);
    // The route whose waypoints are shown, by its index in the flight data (-1 for none).
    std::shared_ptr<MyDataOutlineViewSetup> currentSetup() const;

    Q_INVOKABLE void actionUpdateStandardFrame(QObject* sender);
    Q_INVOKABLE void actionUpdatePreferredResponder(QObject* sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keyDown(QObject* sender);

    QPointer<MySplitView> _outletSplitView;
    QPointer<MyRouteTableController> _outletRouteTableController;
    QPointer<MyCheckPointTableController> _outletCheckPointTableController;
};

/*
 * Builds and runs the route data pane: a route table and a waypoint table in one split view, each
 * with a controller of its own. makeView creates the widgets and links the two controllers to each
 * other and to the document, so the document has to be set before it; awakeFromNib then joins the
 * command chain and wakes the two controllers. setup shows the pane, while currentSetup turns the
 * shown route into an index and selectRouteWithIndex turns an index back into a selection. Delete
 * keys pass through the event filter into the command chain.
 */
#include "MyDataViewController.h"

#include "MyCheckPointTableController.h"
#include "MyCommandRouter.h"
#include "MyFlightData.h"
#include "MyLocalizedString.h"
#include "MyOutlineViewSetup.h"
#include "MyRoute.h"
#include "MyRouteTableController.h"
#include "MySplitView.h"
#include "MyTableView.h"
#include "ShellLog.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

MyDataViewController::MyDataViewController(QObject* parent)
    : MyViewController(parent)
{
}

QWidget* MyDataViewController::makeView(MyNewRouteWindowController* newRouteWindowController, QWidget* parent)
{
    auto* tabItem = new QWidget(parent);
    tabItem->setObjectName(QStringLiteral("MyDataView"));
    auto* layout = new QVBoxLayout(tabItem);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* split = new MySplitView(false, tabItem);
    auto* routeTable = new MyTableView;
    routeTable->setObjectName(QStringLiteral("MyRouteTable"));
    auto* checkPointTable = new MyTableView;
    checkPointTable->setObjectName(QStringLiteral("MyCheckPointTable"));
    routeTable->resize(400, 240);
    checkPointTable->resize(400, 300);
    split->setSubviews(routeTable, checkPointTable);
    layout->addWidget(split);

    auto* routes = new MyRouteTableController(this);
    auto* checkPoints = new MyCheckPointTableController(this);
    routes->setDocument(_outletDocument);
    routes->setRouteTableView(routeTable, split);
    routes->setCheckPointTableController(checkPoints);
    routes->setNewRouteWindowController(newRouteWindowController);
    checkPoints->setDocument(_outletDocument);
    checkPoints->setCheckPointTableView(checkPointTable);
    checkPoints->setRouteTableController(routes);

    // The route table's contextual menu: the route colours, hiding and showing.
    auto* menu = new QMenu(routeTable);
    std::array<QAction*, 4> colorItems {};
    const char* const colorKeys[] = {"menu-item-color-red", "menu-item-color-green", "menu-item-color-blue",
                                     "menu-item-color-yellow"};
    for (int index = 0; index < 4; ++index) {
        colorItems[size_t(index)] = menu->addAction(MyLocalizedString(QString::fromLatin1(colorKeys[index])));
        // The index ties the colour key, the item's place in colorItems and the command together:
        // 0 is red with actionColor0, 3 is yellow with actionColor3.
        MyCommandRouter::bindAction(colorItems[size_t(index)], QByteArray("actionColor") + QByteArray::number(index));
    }
    menu->addSeparator();
    const std::pair<const char*, QByteArray> others[] = {{"menu-item-hide-route", "actionHide"},
                                                         {"menu-item-hide-other-routes", "actionHideOthers"},
                                                         {"menu-item-show-all-routes", "actionShowAll"}};
    for (const auto& [key, command] : others)
        MyCommandRouter::bindAction(menu->addAction(MyLocalizedString(QString::fromLatin1(key))), command);
    MyCommandRouter::watchMenu(menu);
    routes->setColorMenuItems(colorItems);
    routeTable->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(routeTable, &QWidget::customContextMenuRequested, menu, [menu, routeTable](const QPoint& position) {
        // The table takes the keyboard before the menu opens, so that the focus is in the table
        // its commands are about.
        routeTable->setFocus(Qt::MouseFocusReason);
        // The signal gives the position in the viewport's coordinates, not the table's, as a table
        // view is a scroll area.
        menu->popup(routeTable->viewport()->mapToGlobal(position));
    });

    _outletSplitView = split;
    _outletRouteTableController = routes;
    _outletCheckPointTableController = checkPoints;
    setTabViewItem(tabItem);
    return tabItem;
}

void MyDataViewController::awakeFromNib()
{
    MyViewController::awakeFromNib();
    // The route table controller comes before this one after the split view.
    if (_outletSplitView)
        MyCommandRouter::insertResponder(this, _outletSplitView);
    // The tables would take the Delete keys for a search by typing.
    for (int index : {0, 1})
        if (QWidget* table = _outletSplitView ? _outletSplitView->subview(index) : nullptr)
            table->installEventFilter(this);
    if (_outletRouteTableController)
        _outletRouteTableController->awakeFromNib();
    if (_outletCheckPointTableController)
        _outletCheckPointTableController->awakeFromNib();
}

void MyDataViewController::setup()
{
    QPointer<QTableView> routeTable = _outletRouteTableController ? _outletRouteTableController->routeTableView() : nullptr;
    selectTabViewItem(routeTable);
    if (_outletStatusLabel)
        _outletStatusLabel->clear();
    // The focus is set once control is back in the event loop. By then the table may be gone,
    // hence the QPointer; with this as context, the call is dropped if the controller has been
    // destroyed.
    QTimer::singleShot(0, this, [routeTable] {
        if (routeTable)
            routeTable->setFocus(Qt::OtherFocusReason);
    });
}

void MyDataViewController::selectRouteWithIndex(int32_t index)
{
    if (!_outletDocument || !_outletDocument->flightData() || !_outletRouteTableController)
        return;
    const MyRouteArray& routes = _outletDocument->flightData()->routeArray();
    // Rejects the -1 that currentSetup gives for no route, and an index kept from a time when
    // there were more routes.
    if (index < 0 || size_t(index) >= routes.size())
        return;
    _outletRouteTableController->selectRoute(routes[size_t(index)]);
}

std::shared_ptr<MyDataOutlineViewSetup> MyDataViewController::currentSetup() const
{
    int32_t index = -1;
    // The waypoint table's controller holds the route on show, so it is asked instead of the
    // selection of the route table.
    const std::shared_ptr<MyRoute> route =
        _outletCheckPointTableController ? _outletCheckPointTableController->route() : nullptr;
    if (route && _outletDocument && _outletDocument->flightData()) {
        const MyRouteArray& routes = _outletDocument->flightData()->routeArray();
        // The position in the document's array is kept, so the third route gives 2; a route no
        // longer in the document leaves -1.
        const auto found = std::find(routes.begin(), routes.end(), route);
        if (found != routes.end())
            index = int32_t(found - routes.begin());
    }
    return std::make_shared<MyDataOutlineViewSetup>(index);
}

// The window's zoomed frame is the platform's own for this pane.
void MyDataViewController::actionUpdateStandardFrame(QObject*)
{
}

// The pane itself takes the focus, which ends an edit in progress in either table.
void MyDataViewController::actionUpdatePreferredResponder(QObject*)
{
    if (_outletDocument)
        _outletDocument->setPreferredResponder(_outletTabViewItem);
}

// The Delete keys pressed in a table (not in a cell being edited, which has them) become the Delete command.
bool MyDataViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            // The key is consumed even when no object takes the command, so the table never gets
            // it.
            keyDown(watched);
            return true;
        }
    }
    return MyViewController::eventFilter(watched, event);
}

void MyDataViewController::keyDown(QObject*)
{
    // The command goes through the router rather than to a fixed table, so the receiver found
    // there decides what is deleted; a failure is only logged.
    if (!MyCommandRouter::sendAction("deleteSelection", this))
        MyLog(lcShell, "%s failed to send delete:", "-[MyDataViewController keyDown:]");
}

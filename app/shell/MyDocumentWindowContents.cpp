/*
 * Builds the widgets and controllers of one document window in load, joins them to each other and
 * to the document, and then keeps the toolbar's three text fields in step with the pane in use.
 * Load goes from widgets to pane controllers, then to the source list's controller, which refers
 * to all four panes, then to awakeFromNib and last to the toolbar and event hooks. From then on,
 * signals and an application-wide event filter lead to scheduleToolbarValidation, where a flag and
 * a zero timer fold a burst of requests into one validateToolbarItems run.
 */
#include "MyDocumentWindowContents.h"

#include "MyControlToolbarItem.h"
#include "MyDataViewController.h"
#include "MyDocument.h"
#include "MyLRSplitController.h"
#include "MyMapStatusViewController.h"
#include "MyMapViewControllerV2.h"
#include "MyNewRouteWindowController.h"
#include "MyOutlineView.h"
#include "MyOutlineViewController.h"
#include "MyPageOutlineItem.h"
#include "MyPageView.h"
#include "MyPageViewController.h"
#include "MySplitView.h"
#include "MyTBSplitController.h"
#include "MyToolbar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr double sourceListWidth = 240;
constexpr double sourceListMinimumWidth = 160;
constexpr double wayPointTableHeight = 240;
constexpr double wayPointTableMinimumHeight = 80;

} // namespace

// Relies on the constructor making the window the parent; only direct children are searched, and a
// null window gives null.
MyDocumentWindowContents* MyDocumentWindowContents::of(const QWidget* window)
{
    return window ? window->findChild<MyDocumentWindowContents*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

MyDocumentWindowContents::MyDocumentWindowContents(MyDocument* document, QMainWindow* window)
    : QObject(window)
    , _document(document)
    , _window(window)
{
    setObjectName(QStringLiteral("MyDocumentWindowContents"));
}

MyDocumentWindowContents* MyDocumentWindowContents::load(MyDocument* document, QMainWindow* window)
{
    auto* contents = new MyDocumentWindowContents(document, window);
    // May be null: the toolbar block near the end is then skipped.
    MyToolbar* toolbar = document->toolbar();

    // Source list | (tab view over the footer line).
    auto* central = new QWidget(window);
    auto* centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    auto* lrSplit = new MySplitView(true, central);
    auto* outlineView = new MyOutlineView;
    outlineView->resize(int(sourceListWidth), outlineView->height());
    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    auto* tabView = new QStackedWidget(right);
    tabView->setObjectName(QStringLiteral("MyTabView"));
    auto* footer = new QWidget(right);
    auto* footerLayout = new QHBoxLayout(footer);
    footerLayout->setContentsMargins(8, 2, 8, 3);
    auto* footerLabel = new QLabel(footer);
    auto* statusLabel = new QLabel(footer);
    footerLayout->addWidget(footerLabel, 1);
    footerLayout->addWidget(statusLabel);
    // The stretch of 1 gives spare height to the tab view, so the footer line does not grow with
    // the window.
    rightLayout->addWidget(tabView, 1);
    rightLayout->addWidget(footer);
    lrSplit->setSubviews(outlineView, right);
    centralLayout->addWidget(lrSplit);
    window->setCentralWidget(central);
    contents->_outlineView = outlineView;
    contents->_tabView = tabView;
    contents->_footerLabel = footerLabel;
    contents->_statusLabel = statusLabel;

    // The kept panes give way when the split is too small: the splits start at about the window's size.
    lrSplit->resize(window->size());
    // The split view is set first because setKeptSize does nothing without a kept pane. The
    // minimum of 160 is in force before the width of 240 is laid out.
    auto* lrSplitController = new MyLRSplitController(contents);
    lrSplitController->setSplitView(lrSplit);
    lrSplitController->setLeftViewMinWidth(sourceListMinimumWidth);
    lrSplitController->setLeftViewWidth(sourceListWidth);

    contents->_newRouteWindowController = new MyNewRouteWindowController(contents);

    // Captures by reference, so it must not outlive load. Each pane controller gets these outlets
    // before its makeView or awakeFromNib runs.
    const auto fillOutlets = [&](MyViewController* controller) {
        controller->setDocument(document);
        controller->setToolbar(toolbar);
        controller->setTabView(tabView);
        controller->setFooterLabel(footerLabel);
        controller->setStatusLabel(statusLabel);
    };

    auto* status = new MyMapStatusViewController(contents);
    fillOutlets(status);
    tabView->addWidget(status->makeView(tabView));
    contents->_mapStatusViewController = status;

    auto* data = new MyDataViewController(contents);
    fillOutlets(data);
    tabView->addWidget(data->makeView(contents->_newRouteWindowController, tabView));
    contents->_dataViewController = data;
    // Gives the split a provisional size so that the waypoint table's height fits at once: in a
    // window 700 high the split is 600 high, and the route table gets 360 less the divider. In too
    // small a split the kept pane would be shrunk, and it does not grow back by itself.
    data->splitView()->resize(window->width() - int(sourceListWidth), window->height() - 100);
    auto* tbSplitController = new MyTBSplitController(contents);
    tbSplitController->setSplitView(data->splitView());
    tbSplitController->setBottomViewMinHeight(wayPointTableMinimumHeight);
    tbSplitController->setBottomViewHeight(wayPointTableHeight);

    auto* page = new MyPageViewController(contents);
    fillOutlets(page);
    auto* pageScroll = new QScrollArea(tabView);
    pageScroll->setObjectName(QStringLiteral("MyPageScrollView"));
    pageScroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    pageScroll->setBackgroundRole(QPalette::Dark);
    auto* pageView = new MyPageView;
    pageScroll->setWidget(pageView);
    page->setPageView(pageView);
    // The tab view's page is the scroll area around the page view, so the controller is told about
    // it separately.
    page->setTabViewItem(pageScroll);
    tabView->addWidget(pageScroll);
    contents->_pageViewController = page;

    auto* map = new MyMapViewControllerV2(contents);
    fillOutlets(map);
    tabView->addWidget(map->makeView(tabView));
    contents->_mapViewController = map;

    auto* outline = new MyOutlineViewController(contents);
    outline->setDocument(document);
    outline->setOutlineView(outlineView);
    outline->setMapViewController(map);
    outline->setMapStatusViewController(status);
    outline->setDataViewController(data);
    outline->setPageViewController(page);
    contents->_outlineViewController = outline;

    // Wakes the controllers only when all of them exist and have their outlets. The source list's
    // controller comes after the panes it refers to, and the document receives it already awake.
    status->awakeFromNib();
    data->awakeFromNib();
    page->awakeFromNib();
    map->awakeFromNib();
    outline->awakeFromNib();
    document->setOutlineViewController(outline);

    if (toolbar) {
        // Goes with commands below by index: entry 0 joins the name field to actionNameChanged.
        // The loop's 3 is the length of both arrays.
        const std::pair<QAction*, QLineEdit*> fields[] = {
            {toolbar->nameToolbarItem(), toolbar->nameTextField()},
            {toolbar->latitudeToolbarItem(), toolbar->latitudeTextField()},
            {toolbar->longitudeToolbarItem(), toolbar->longitudeTextField()},
        };
        const QByteArray commands[] = {"actionNameChanged", "actionLatitudeChanged", "actionLongitudeChanged"};
        // The lambda below outlives load, so it holds a guarded pointer and answers null once the
        // toolbar is gone.
        QPointer<MyToolbar> guardedToolbar = toolbar;
        for (int i = 0; i < 3; ++i)
            contents->_toolbarItems.append(new MyControlToolbarItem(
                fields[i].first, fields[i].second, commands[i],
                [guardedToolbar] { return guardedToolbar ? guardedToolbar->textFieldTarget() : nullptr; }, contents));
        connect(toolbar, &MyToolbar::itemsNeedValidation, contents,
                &MyDocumentWindowContents::scheduleToolbarValidation);
    }
    connect(tabView, &QStackedWidget::currentChanged, contents, &MyDocumentWindowContents::scheduleToolbarValidation);
    // On the application object the filter sees the events of every widget, once per open document
    // window, so eventFilter has to stay cheap. Qt drops the filter when the contents are
    // destroyed.
    qApp->installEventFilter(contents);
    // The first pane became current before the connection above was made, so the first check is
    // asked for here.
    contents->scheduleToolbarValidation();
    return contents;
}

void MyDocumentWindowContents::validateToolbarItems()
{
    // Cleared before the loop, so that a request made while an item validates schedules another
    // run and is not lost.
    _toolbarValidationScheduled = false;
    for (MyControlToolbarItem* item : _toolbarItems)
        item->validate();
}

void MyDocumentWindowContents::scheduleToolbarValidation()
{
    if (_toolbarValidationScheduled)
        return;
    _toolbarValidationScheduled = true;
    // Runs when control is back in the event loop: a key release and a pane change handled before
    // then give one check. With this object as context, the timer does nothing if the contents are
    // destroyed first.
    QTimer::singleShot(0, this, &MyDocumentWindowContents::validateToolbarItems);
}

// A click or key in any window (a menu, a sheet, another document's window) may change what this window's pane
// accepts.
bool MyDocumentWindowContents::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The filter runs before the widget handles the event, so checking at once would see the state
    // from before the click took effect; hence the scheduled check.
    if ((type == QEvent::MouseButtonRelease || type == QEvent::KeyRelease) && watched->isWidgetType())
        scheduleToolbarValidation();
    // The base class answers false, so the event goes on to its receiver.
    return QObject::eventFilter(watched, event);
}

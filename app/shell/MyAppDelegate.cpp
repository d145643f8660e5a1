#include "MyAppDelegate.h"

#include "MyAboutWindowController.h"
#include "MyAirportDatabase.h"
#include "MyAtlasStructure.h"
#include "MyAtlasWindowController.h"
#include "MyColor.h"
#include "MyCommandRouter.h"
#include "MyDocument.h"
#include "MyDocumentBase.h"
#include "MyDocumentController.h"
#include "MyQuestionInProgress.h"
#include "MyDocumentFormat.h"
#include "MyDocumentWindowContents.h"
#include "MyEmptyFormPrintView.h"
#include "MyFlightData.h"
#include "MyFormLayout.h"
#include "MyFormLayoutCatalog.h"
#include "MyInsertRouteJob.h"
#include "MyInsertWayPointJob.h"
#include "MyLicenseWindowController.h"
#include "MyLocalizedString.h"
#include "MyMainMenu.h"
#include "MyNavAidDatabase.h"
#include "MyNewRouteWindowController.h"
#include "MyPanelCloser.h"
#include "MyPreferencesOpener.h"
#include "MyPrintOperation.h"
#include "MyPrompt.h"
#include "MyRemoveRouteJob.h"
#include "MyRemoveWayPointJob.h"
#include "MyRenameWayPointJob.h"
#include "MyRoute.h"
#include "MySettings.h"
#include "MySoftwareUpdateController.h"
#include "MyUserDefaults.h"
#include "MyWayPoint.h"
#include "MyWindowPlacement.h"
#include "ShellLog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QTimer>

MyAppDelegate::MyAppDelegate(QObject* parent)
    : QObject(parent)
{
}

MyAppDelegate::~MyAppDelegate()
{
    MyCommandRouter::removeApplicationResponder(this);
    MyCommandRouter::removeApplicationResponder(&MyDocumentController::shared());
    if (MyAppDel == this) {
        MyAppDel = nullptr;
        MyDocumentController::shared().setShouldOpenUntitledDocument({});
    }
    delete _aboutWindowController;
    delete _menus.gotoMenu;
    delete _menus.showHideRouteMenu;
    delete _menus.formLayoutMenu;
    delete _menus.printEmptyFormSubmenu;
    for (const QPointer<QAction>& item : _menus.colorMenuItems)
        delete item;
}

void MyAppDelegate::awakeFromNib()
{
    _mainDocument = nullptr;
    _gotoMenuIsDirty = true;
    _showHideRouteMenuIsDirty = true;
    _atlasStructure = std::make_shared<MyAtlasStructure>();
    makeApplicationMenus();
    for (unsigned index = 0; index < 4; ++index)
        _menus.colorMenuItems[index]->setIcon(QIcon(MyColor::routeHilitColorImageForIndex(index)));
    _formLayoutArray = MyFormLayoutArray();
    makeFormLayoutMenu();
    makePrintEmtyFormMenu();
    if (MyAppDel) {
        MyLog(lcShell, "%s multiple instances created", "-[MyAppDelegate awakeFromNib]");
        return;
    }
    MyAppDel = this;
    registerDocumentTypes();
    MyDocumentController& documents = MyDocumentController::shared();
    documents.setDocumentFactory([] { return new MyDocument; });
    documents.setShouldOpenUntitledDocument([this] { return applicationShouldOpenUntitledFile(); });
    MyCommandRouter::addApplicationResponder(this);
    MyCommandRouter::addApplicationResponder(&documents);
    // The preferences window and the update check answer their menu commands after the delegate.
    auto* preferences = new MyPreferencesOpener(this);
    preferences->setWindowDidLoadHandler([this](QWidget* window) { adoptPanel(window); });
    MyCommandRouter::addApplicationResponder(preferences);
    auto* softwareUpdate = new MySoftwareUpdateController(this);
    softwareUpdate->setWindowDidLoadHandler([this](QWidget* window) { adoptPanel(window); });
    MyCommandRouter::addApplicationResponder(softwareUpdate);
    setSoftwareUpdateStarter([softwareUpdate] { softwareUpdate->startSoftwareUpdateOperation(); });
}

const MyFormLayout* MyAppDelegate::formLayoutForId(const QString& identifier) const
{
    return MyFormLayoutForId(identifier);
}

const MyFormLayout* MyAppDelegate::formLayoutWithTitle(const QString& title) const
{
    return MyFormLayoutWithTitle(title);
}

QString MyAppDelegate::identifierOfFormLayout(const MyFormLayout* formLayout) const
{
    return formLayout ? formLayout->identifier() : QString();
}

const MyFormLayout* MyAppDelegate::fallbackFormLayout() const
{
    return MyFallbackFormLayout();
}

// What the bundle information declared: the three document types, their extensions and roles.
void MyAppDelegate::registerDocumentTypes()
{
    MyDocumentController::shared().setDocumentTypes({
        {MyDocumentFormat::VentrelDocumentType, MyLocalizedString(QStringLiteral("document-type-ventrel")),
         {QStringLiteral("ventrel")}, true},
        {MyDocumentFormat::LumarcDocumentType, MyLocalizedString(QStringLiteral("document-type-lumarc")),
         {QStringLiteral("lumarc")}, false},
        {MyDocumentFormat::GPXDocumentType, MyLocalizedString(QStringLiteral("document-type-gpx")), {QStringLiteral("gpx")},
         false},
    });
}

void MyAppDelegate::launch(const QStringList& paths)
{
    MyDocumentController& documents = MyDocumentController::shared();
    for (const QString& path : paths) {
        std::optional<MyError> error;
        if (!documents.openDocumentWithContentsOfPath(path, error) && error)
            MyPrompt::shared().presentError(nullptr, *error);
    }
    if (paths.isEmpty() && !documents.openUntitledDocument())
        return;
    applicationDidFinishLaunching();
}

bool MyAppDelegate::applicationShouldOpenUntitledFile()
{
    if (MySettings::boolForKey(MyUserDefaultKeyLicenseAccepted))
        return true;
    MyLicenseWindowController license;
    if (license.showWindowModallyAndClose()) {
        MySettings::setBool(MyUserDefaultKeyLicenseAccepted, true);
        return true;
    }
    terminate(nullptr);
    return false;
}

void MyAppDelegate::applicationDidFinishLaunching()
{
    MyAirportDatabase* airports = MyAirportDatabase::sharedAirportDB();
    connect(airports, &MyAirportDatabase::airportDatabaseLoadDidComplete, this,
            &MyAppDelegate::airportDatabaseLoadDidComplete, Qt::UniqueConnection);
    airports->requestLoad();
    MyNavAidDatabase::sharedNavAidDatabase()->requestLoad();
    if (shouldCheckForUpdate())
        startSoftwareUpdateOperation();
}

// Without the airport table no notification comes: no chart source is mounted and the atlas has no charts.
void MyAppDelegate::airportDatabaseLoadDidComplete()
{
    MyAirportDatabase* airports = MyAirportDatabase::sharedAirportDB();
    disconnect(airports, &MyAirportDatabase::airportDatabaseLoadDidComplete, this,
               &MyAppDelegate::airportDatabaseLoadDidComplete);
    if (_chartSourceMounter)
        _chartSourceMounter();
    _atlasStructure->setAirportDatabase(airports);
}

bool MyAppDelegate::shouldCheckForUpdate() const
{
    if (MySettings::boolForKey(MyUserDefaultKeyDoNotCheckForUpdate))
        return false;
    const QDateTime last = MyLastUpdateCheckDate();
    if (!last.isValid())
        return true;
    return computeNextCheckDate(last) <= QDateTime::currentDateTime();
}

QDateTime MyAppDelegate::computeNextCheckDate(const QDateTime& date)
{
    switch (MyUpdateCheckPeriod()) {
    case 0:
        return date.addDays(1);
    case 2:
        return date.addMonths(1);
    default:
        return date.addDays(7);
    }
}

void MyAppDelegate::startSoftwareUpdateOperation()
{
    if (_softwareUpdateStarter)
        _softwareUpdateStarter();
}

void MyAppDelegate::changeMainDocument(MyDocument* document)
{
    if (_mainDocument == document)
        return;
    _mainDocument = document;
    _gotoMenuIsDirty = true;
    _showHideRouteMenuIsDirty = true;
    if (_atlasWindowController)
        _atlasWindowController->setMainDocument(document);
}

MyAtlasWindowController* MyAppDelegate::atlasWindowController()
{
    if (!_atlasWindowController) {
        _atlasWindowController = new MyAtlasWindowController(_atlasStructure, this);
        _atlasWindowController->setMainDocument(_mainDocument);
    }
    return _atlasWindowController;
}

// The application's menus serve whichever window is in front, as the desktop the program comes from has one menu
// bar for all: the atlas window gets the menu bar of the document windows, whose commands (print, zoom, the
// toolbar, quit...) its controller answers.
MyAtlasWindowController* MyAppDelegate::loadedAtlasWindowController()
{
    MyAtlasWindowController* atlas = atlasWindowController();
    if (!atlas->isWindowLoaded()) {
        atlas->loadWindow();
        MyMainMenu::install(atlas->ui().window, &_menus);
    }
    return atlas;
}

// The preferences, about and software update windows have the application's menus too, and close as panels do.
// The menu bar makes a window taller: it is sized and placed again before it first shows.
void MyAppDelegate::adoptPanel(QWidget* window)
{
    MyMainMenu::install(window, &_menus);
    MyPanelCloser::adopt(window);
    window->adjustSize();
    MyWindowPlacement::placeNewWindow(window);
}

void MyAppDelegate::actionShowHideAtlasWindow(QObject*)
{
    if (_atlasStructure->chartItemArray().isEmpty()) {
        MyLog(lcShell, "%s aborted because airport database was not loaded",
              "-[MyAppDelegate actionShowHideAtlasWindow:]");
        return;
    }
    loadedAtlasWindowController()->showWindow();
}

void MyAppDelegate::showAtlasWindowAndDisplayItemWithCode(const QString& code)
{
    MyAtlasWindowController* atlas = loadedAtlasWindowController();
    atlas->showWindow();
    // The window fills its list as it shows: the item is selected on the next pass of the event loop.
    QTimer::singleShot(0, atlas, [atlas, code] { atlas->selectItemWithCode(code); });
}

void MyAppDelegate::beginNewRouteSheet(MyDocument* document, QWidget* window, const QByteArray& command)
{
    MyDocumentWindowContents* contents = document ? MyDocumentWindowContents::of(document->window()) : nullptr;
    if (contents && contents->newRouteWindowController())
        contents->newRouteWindowController()->beginSheetForWindow(window, command);
}

std::shared_ptr<MyRoute> MyAppDelegate::freshNewRoute(MyDocument* document) const
{
    MyDocumentWindowContents* contents = document ? MyDocumentWindowContents::of(document->window()) : nullptr;
    return contents && contents->newRouteWindowController() ? contents->newRouteWindowController()->freshNewRoute()
                                                             : nullptr;
}

void MyAppDelegate::documentDidBecomeMain(MyDocument* document)
{
    changeMainDocument(document);
}

void MyAppDelegate::documentWillResignMain(MyDocument* document)
{
    if (document == _mainDocument)
        changeMainDocument(nullptr);
}

// Only changes that the Goto and Show/Hide Route menus show make them stale.
void MyAppDelegate::documentDidRunJob(MyDocument* document, const std::shared_ptr<MyEditJob>& job)
{
    if (document != _mainDocument || !job)
        return;
    MyEditJob* j = job.get();
    if (dynamic_cast<MyRenameWayPointJob*>(j) || dynamic_cast<MyInsertWayPointJob*>(j)
        || dynamic_cast<MyRemoveWayPointJob*>(j) || dynamic_cast<MyInsertRouteJob*>(j)
        || dynamic_cast<MyRemoveRouteJob*>(j)) {
        _gotoMenuIsDirty = true;
        _showHideRouteMenuIsDirty = true;
    }
}

void MyAppDelegate::findHomeLatitude(double& latitude, double& longitude) const
{
    const QString code = MyHomeAirportCode(QStringLiteral("LFLG"));
    if (MyAirportRecordPtr airport = MyAirportDatabase::sharedAirportDB()->findAirportWithICAOCode(code)) {
        latitude = airport->latitude();
        longitude = airport->longitude();
        return;
    }
    MyAppDelegateServices::findHomeLatitude(latitude, longitude);
}

void MyAppDelegate::loadDocumentWindow(MyDocument* document, QMainWindow* window)
{
    MyMainMenu::install(window, &_menus);
    MyDocumentWindowContents::load(document, window);
}

void MyAppDelegate::actionOpenAboutWindow(QObject*)
{
    if (!_aboutWindowController) {
        _aboutWindowController = new MyAboutWindowController;
        _aboutWindowController->loadWindow();
        adoptPanel(_aboutWindowController->window());
    }
    _aboutWindowController->showWindow();
}

// Quitting first closes every document, asking to save changes, one after another as each question is answered; a
// cancelled question keeps the program running. A question already up anywhere, a document's or the atlas window's,
// is answered first: the quit brings it to the front and stops there, having asked nothing.
void MyAppDelegate::terminate(QObject*)
{
    if (bringQuestionInProgressToFront())
        return;
    const QPointer<MyAppDelegate> self(this);
    MyDocumentController::shared().closeAllDocuments([self](bool allClosed) {
        if (!self || !allClosed || self->bringQuestionInProgressToFront())
            return;
        if (self->_terminateHandler)
            self->_terminateHandler();
        else
            QCoreApplication::quit();
    });
}

// The documents' windows in their order, the one the quit would ask about first in front, then the others.
bool MyAppDelegate::bringQuestionInProgressToFront() const
{
    QList<QWidget*> windows;
    for (const MyDocumentBase* document : MyDocumentController::shared().documents())
        windows.append(document->window());
    for (QWidget* window : QApplication::topLevelWidgets())
        if (!windows.contains(window))
            windows.append(window);
    return MyQuestionInProgress::bringFirstToFront(windows);
}

namespace {

QString text(const char* key)
{
    return MyLocalizedString(QString::fromLatin1(key));
}

// A menu of the main menu whose items send their commands along the command chain; the items are validated
// each time it opens.
QMenu* makeWatchedMenu(const char* titleKey)
{
    auto* menu = new QMenu(text(titleKey));
    MyCommandRouter::watchMenu(menu);
    return menu;
}

QAction* addCommandItem(QMenu* menu, const QString& title, const QByteArray& command)
{
    QAction* item = menu->addAction(title);
    MyCommandRouter::bindAction(item, command);
    return item;
}

// The position of the item in the menu, -1 when it is not there.
int indexOfItem(const QMenu* menu, const QAction* item)
{
    return menu && item ? int(menu->actions().indexOf(item)) : -1;
}

} // namespace

// What the main interface file held: the five menus, made by the code that keeps them.
void MyAppDelegate::makeApplicationMenus()
{
    _menus.gotoMenu = new QMenu(text("menu-goto"));
    _menus.showHideRouteMenu = new QMenu(text("menu-show-hide-route"));
    for (QMenu* menu : {_menus.gotoMenu.data(), _menus.showHideRouteMenu.data()}) {
        // Rebuilt first, then validated.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { menuNeedsUpdate(menu); });
        MyCommandRouter::watchMenu(menu);
    }
    _menus.routeSubmenusNeedUpdate = [delegate = QPointer<MyAppDelegate>(this)] {
        if (!delegate)
            return;
        for (QMenu* menu : {delegate->_menus.gotoMenu.data(), delegate->_menus.showHideRouteMenu.data()}) {
            if (!menu)
                continue;
            delegate->menuNeedsUpdate(menu);
            menu->menuAction()->setEnabled(!menu->isEmpty());
        }
    };
    const char* const colorKeys[] = {"menu-item-color-red", "menu-item-color-green", "menu-item-color-blue",
                                     "menu-item-color-yellow"};
    for (int index = 0; index < 4; ++index) {
        auto* item = new QAction(text(colorKeys[index]));
        MyCommandRouter::bindAction(item, QByteArray("actionColor") + QByteArray::number(index));
        _menus.colorMenuItems[size_t(index)] = item;
    }
    // The models are marked with the main document's before the items are validated: a document that shows no log
    // page (no route yet) has no pane to answer them, and they would keep the marks of another document.
    _menus.formLayoutMenu = new QMenu(text("menu-form-layout"));
    connect(_menus.formLayoutMenu, &QMenu::aboutToShow, this, [this] { formLayoutMenuNeedsUpdate(); });
    MyCommandRouter::watchMenu(_menus.formLayoutMenu);
    _menus.printEmptyFormSubmenu = makeWatchedMenu("menu-print-empty-form");
}

void MyAppDelegate::makeFormLayoutMenu()
{
    for (const MyFormLayout* formLayout : _formLayoutArray)
        addCommandItem(_menus.formLayoutMenu, formLayout->title(), "actionFormLayoutChanged")->setCheckable(true);
}

void MyAppDelegate::formLayoutMenuNeedsUpdate()
{
    const MyFormLayout* shown = _mainDocument ? _mainDocument->formLayout() : nullptr;
    const QList<QAction*> items = _menus.formLayoutMenu->actions();
    for (qsizetype index = 0; index < items.size(); ++index)
        items[index]->setChecked(shown && index < _formLayoutArray.size() && _formLayoutArray[index] == shown);
}

void MyAppDelegate::makePrintEmtyFormMenu()
{
    for (const MyFormLayout* formLayout : _formLayoutArray)
        addCommandItem(_menus.printEmptyFormSubmenu, MyFormatWithObjects(QStringLiteral("%@\u2026"), {formLayout->title()}),
                       "actionPrintEmptyForm");
}

void MyAppDelegate::menuNeedsUpdate(QMenu* menu)
{
    if (menu && menu == _menus.showHideRouteMenu)
        showHideRouteMenuNeedsUpdate();
    else if (menu && menu == _menus.gotoMenu)
        gotoMenuNeedsUpdate();
    else
        MyLog(lcShell, "%s ignored unexpected menu %s", "-[MyAppDelegate menuNeedsUpdate:]",
              menu ? MyUtf8(menu->title()) : "(null)");
}

QAction* MyAppDelegate::makeGotoMenuItemForWayPoint(QMenu* menu, const MyWayPoint& wayPoint)
{
    return addCommandItem(menu, wayPoint.name(), "actionGoto");
}

void MyAppDelegate::populateGotoSubmenu(QMenu* submenu, const MyRoute& route)
{
    for (const std::shared_ptr<MyWayPoint>& wayPoint : route.wayPointArray())
        makeGotoMenuItemForWayPoint(submenu, *wayPoint);
}

QAction* MyAppDelegate::makeGotoSubmenuItemForRoute(const MyRoute& route)
{
    QMenu* submenu = _menus.gotoMenu->addMenu(route.title());
    MyCommandRouter::watchMenu(submenu);
    populateGotoSubmenu(submenu, route);
    return submenu->menuAction();
}

// One item per waypoint of a lone route, else one submenu per route.
void MyAppDelegate::gotoMenuNeedsUpdate()
{
    if (!_gotoMenuIsDirty || !_menus.gotoMenu)
        return;
    for (QMenu* submenu : _menus.gotoMenu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        submenu->deleteLater();
    _menus.gotoMenu->clear();
    if (_mainDocument && _mainDocument->flightData()) {
        const MyRouteArray& routes = _mainDocument->flightData()->routeArray();
        if (routes.size() == 1)
            populateGotoSubmenu(_menus.gotoMenu, *routes.front());
        else
            for (const std::shared_ptr<MyRoute>& route : routes)
                makeGotoSubmenuItemForRoute(*route);
    }
    _gotoMenuIsDirty = false;
}

QAction* MyAppDelegate::makeShowHideMenuItemForRoute(const MyRoute& route)
{
    const std::shared_ptr<MyWayPoint> first = route.firstWayPoint();
    const std::shared_ptr<MyWayPoint> last = route.lastWayPoint();
    const QString title = MyFormatWithObjects(QStringLiteral("%@ \u2192 %@"),
                                              {first ? first->name() : QString(), last ? last->name() : QString()});
    return addCommandItem(_menus.showHideRouteMenu, title, "actionShowHideRoute");
}

void MyAppDelegate::showHideRouteMenuNeedsUpdate()
{
    if (!_showHideRouteMenuIsDirty || !_menus.showHideRouteMenu)
        return;
    _menus.showHideRouteMenu->clear();
    if (_mainDocument && _mainDocument->flightData())
        for (const std::shared_ptr<MyRoute>& route : _mainDocument->flightData()->routeArray())
            makeShowHideMenuItemForRoute(*route);
    _showHideRouteMenuIsDirty = false;
}

std::shared_ptr<MyWayPoint> MyAppDelegate::wayPointForGotoMenuItem(QAction* item) const
{
    if (!_mainDocument || !_mainDocument->flightData() || !item)
        return nullptr;
    const MyRouteArray& routes = _mainDocument->flightData()->routeArray();
    std::shared_ptr<MyRoute> route;
    int index = -1;
    if (routes.size() == 1) {
        route = routes.front();
        index = indexOfItem(_menus.gotoMenu, item);
    } else {
        const QList<QAction*> routeItems = _menus.gotoMenu ? _menus.gotoMenu->actions() : QList<QAction*>();
        for (int routeIndex = 0; routeIndex < routeItems.size() && index < 0; ++routeIndex) {
            index = indexOfItem(routeItems[routeIndex]->menu(), item);
            if (index >= 0 && size_t(routeIndex) < routes.size())
                route = routes[size_t(routeIndex)];
        }
    }
    if (!route || index < 0 || size_t(index) >= route->wayPointArray().size())
        return nullptr;
    return route->wayPointArray()[size_t(index)];
}

std::shared_ptr<MyRoute> MyAppDelegate::routeForShowHideRouteMenuItem(QAction* item) const
{
    const int index = indexOfItem(_menus.showHideRouteMenu, item);
    if (!_mainDocument || !_mainDocument->flightData() || index < 0)
        return nullptr;
    const MyRouteArray& routes = _mainDocument->flightData()->routeArray();
    return size_t(index) < routes.size() ? routes[size_t(index)] : nullptr;
}

int32_t MyAppDelegate::colorIndexFromMenuItem(QAction* item) const
{
    for (int32_t index = 0; index < 4; ++index)
        if (item && item == _menus.colorMenuItems[size_t(index)])
            return index;
    MyLog(lcShell, "%s unexpected menu item %s", "-[MyAppDelegate colorIndexFromMenuItem:]",
          item ? MyUtf8(item->text()) : "(null)");
    return 0;
}

void MyAppDelegate::actionPrintEmptyForm(QObject* sender)
{
    const int index = indexOfItem(_menus.printEmptyFormSubmenu, qobject_cast<QAction*>(sender));
    if (index < 0 || index >= _formLayoutArray.size()) {
        MyLog(lcShell, "%s found no log form for the menu item", "-[MyAppDelegate actionPrintEmptyForm:]");
        return;
    }
    MyEmptyFormPrintView printView(*_formLayoutArray[index]);
    MyPrintOperation operation(printView, MyDocumentBase::sharedPrintInfo());
    operation.runOperationModalForWindow(_mainDocument ? _mainDocument->window() : QApplication::activeWindow());
}

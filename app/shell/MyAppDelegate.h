#pragma once
// The application delegate: owner of everything that is not per document (the log-form model list, the atlas
// structure, the application-wide windows, the tracking of the main document) and the provider of the services
// that the lower layers reach through MyAppDel. Main thread only.
#include "MyAppDel.h"
#include "MyApplicationMenus.h"
#include "MyDocument.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class MyAboutWindowController;
class MyAtlasStructure;
class MyAtlasWindowController;

class MyAppDelegate : public QObject, public MyAppDelegateServices {
    Q_OBJECT
public:
    explicit MyAppDelegate(QObject* parent = nullptr);
    ~MyAppDelegate() override;

    // Once, when the application starts: the delegate becomes MyAppDel (a second one is refused) and makes
    // what it owns; it also declares the document types and joins the command router.
    void awakeFromNib();
    // Opens the files given on the command line, or an untitled document, then finishes launching.
    void launch(const QStringList& paths);
    // Observes the airport table's load, starts the background loads and, when due, the update check.
    void applicationDidFinishLaunching();
    // Before each untitled document: the licence agreement while it has not been accepted. Declining quits.
    bool applicationShouldOpenUntitledFile();

    // Services through MyAppDel.
    QList<const MyFormLayout*> formLayoutArray() const override { return _formLayoutArray; }
    const MyFormLayout* formLayoutForId(const QString& identifier) const override;
    const MyFormLayout* formLayoutWithTitle(const QString& title) const override;
    QString identifierOfFormLayout(const MyFormLayout* formLayout) const override;
    const MyFormLayout* fallbackFormLayout() const override;
    void documentDidBecomeMain(MyDocument* document) override;
    void documentWillResignMain(MyDocument* document) override;
    void documentDidRunJob(MyDocument* document, const std::shared_ptr<MyEditJob>& job) override;
    void findHomeLatitude(double& latitude, double& longitude) const override;
    void loadDocumentWindow(MyDocument* document, QMainWindow* window) override;
    std::shared_ptr<MyWayPoint> wayPointForGotoMenuItem(QAction* item) const override;
    std::shared_ptr<MyRoute> routeForShowHideRouteMenuItem(QAction* item) const override;
    int32_t colorIndexFromMenuItem(QAction* item) const override;

    // The menus that follow the main document, rebuilt when they open after a change that they show.
    const MyApplicationMenus& applicationMenus() const { return _menus; }
    void menuNeedsUpdate(QMenu* menu);

    MyDocument* mainDocument() const { return _mainDocument; }
    MyAtlasStructure* atlasStructure() const override { return _atlasStructure.get(); }
    void showAtlasWindowAndDisplayItemWithCode(const QString& code) override;
    // The document window's new-route sheet.
    void beginNewRouteSheet(MyDocument* document, QWidget* window, const QByteArray& command) override;
    std::shared_ptr<MyRoute> freshNewRoute(MyDocument* document) const override;
    bool gotoMenuIsDirty() const { return _gotoMenuIsDirty; }
    bool showHideRouteMenuIsDirty() const { return _showHideRouteMenuIsDirty; }

    // Update schedule, decided at launch only.
    bool shouldCheckForUpdate() const;
    static QDateTime computeNextCheckDate(const QDateTime& date);

    // Work that other parts of the program provide; until they do, launching does without it.
    void setChartSourceMounter(std::function<void()> mounter) { _chartSourceMounter = std::move(mounter); }
    void setSoftwareUpdateStarter(std::function<void()> starter) { _softwareUpdateStarter = std::move(starter); }
    // What quitting does (the application's quit by default; tests watch it).
    void setTerminateHandler(std::function<void()> handler) { _terminateHandler = std::move(handler); }

    // Menu commands.
    Q_INVOKABLE void actionOpenAboutWindow(QObject* sender);
    Q_INVOKABLE void terminate(QObject* sender);
    // A question up over a window, if any, brought to the front with its window; true when there was one.
    bool bringQuestionInProgressToFront() const;
    // An item of the blank-form submenu: prints an empty form of its model.
    Q_INVOKABLE void actionPrintEmptyForm(QObject* sender);
    // Shows the atlas window, once the airport table has given the atlas its charts.
    Q_INVOKABLE void actionShowHideAtlasWindow(QObject* sender);

private:
    void makeApplicationMenus();
    void makeFormLayoutMenu();
    // Marks the main document's model; none without a main document.
    void formLayoutMenuNeedsUpdate();
    void makePrintEmtyFormMenu();
    void gotoMenuNeedsUpdate();
    void showHideRouteMenuNeedsUpdate();
    QAction* makeGotoMenuItemForWayPoint(QMenu* menu, const MyWayPoint& wayPoint);
    QAction* makeGotoSubmenuItemForRoute(const MyRoute& route);
    void populateGotoSubmenu(QMenu* submenu, const MyRoute& route);
    QAction* makeShowHideMenuItemForRoute(const MyRoute& route);

    void changeMainDocument(MyDocument* document);
    // Made on first use with the atlas structure and the main document, then kept.
    MyAtlasWindowController* atlasWindowController();
    // The same, its window loaded with the application's menu bar.
    MyAtlasWindowController* loadedAtlasWindowController();
    void adoptPanel(QWidget* window);
    void airportDatabaseLoadDidComplete();
    void startSoftwareUpdateOperation();
    void registerDocumentTypes();

    QPointer<MyDocument> _mainDocument;
    bool _gotoMenuIsDirty = true;
    bool _showHideRouteMenuIsDirty = true;
    QList<const MyFormLayout*> _formLayoutArray;
    MyApplicationMenus _menus;
    std::shared_ptr<MyAtlasStructure> _atlasStructure;
    MyAboutWindowController* _aboutWindowController = nullptr;
    MyAtlasWindowController* _atlasWindowController = nullptr; // a child
    std::function<void()> _chartSourceMounter;
    std::function<void()> _softwareUpdateStarter;
    std::function<void()> _terminateHandler;
};

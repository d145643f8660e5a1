#include "MyAppDelegate.h"

#include "MyAboutWindowController.h"
#include "MyAirportDatabase.h"
#include "MyAtlasStructure.h"
#include "MyCommandRouter.h"
#include "MyDocument.h"
#include "MyDocumentController.h"
#include "MyDocumentFormat.h"
#include "MyFormLayout.h"
#include "MyFormLayoutCatalog.h"
#include "MyInsertRouteJob.h"
#include "MyInsertWayPointJob.h"
#include "MyLicenseWindowController.h"
#include "MyLocalizedString.h"
#include "MyMainMenu.h"
#include "MyNavAidDatabase.h"
#include "MyPreferencesOpener.h"
#include "MyPrompt.h"
#include "MyRemoveRouteJob.h"
#include "MyRemoveWayPointJob.h"
#include "MyRenameWayPointJob.h"
#include "MySettings.h"
#include "MySoftwareUpdateController.h"
#include "MyUserDefaults.h"
#include "ShellLog.h"

#include <QCoreApplication>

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
}

void MyAppDelegate::awakeFromNib()
{
    _mainDocument = nullptr;
    _gotoMenuIsDirty = true;
    _showHideRouteMenuIsDirty = true;
    _atlasStructure = std::make_unique<MyAtlasStructure>();
    _formLayoutArray = MyFormLayoutArray();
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
    MyCommandRouter::addApplicationResponder(new MyPreferencesOpener(this));
    auto* softwareUpdate = new MySoftwareUpdateController(this);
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
    MyMainMenu::install(window);
}

void MyAppDelegate::actionOpenAboutWindow(QObject*)
{
    if (!_aboutWindowController)
        _aboutWindowController = new MyAboutWindowController;
    _aboutWindowController->showWindow();
}

// Quitting first closes every document, asking to save changes; a cancelled question keeps the program running.
void MyAppDelegate::terminate(QObject*)
{
    if (!MyDocumentController::shared().closeAllDocuments())
        return;
    if (_terminateHandler)
        _terminateHandler();
    else
        QCoreApplication::quit();
}

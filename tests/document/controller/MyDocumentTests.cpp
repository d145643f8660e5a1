#include "MyAppDel.h"
#include "MyBeep.h"
#include "MyCommandRouter.h"
#include "MyDocument.h"
#include "MyDocumentController.h"
#include "MyDocumentFormat.h"
#include "MyFlightData.h"
#include "MyFlightDataArchiving.h"
#include "MyInsertRouteJob.h"
#include "MyKeyedArchiver.h"
#include "MyLocalizedString.h"
#include "MyLog.h"
#include "MyMoveWayPointJob.h"
#include "MyOutlineItem.h"
#include "MyOutlineViewControllerBase.h"
#include "MyOutlineViewSetup.h"
#include "MyRoute.h"
#include "MyScriptedPrompt.h"
#include "MyToolbar.h"
#include "MyUndoManager.h"
#include "MyUserDefaults.h"
#include "MyWorkspace.h"
#include "MyWayPoint.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace {

// Models are opaque to the document layer: distinct addresses stand for them.
char vksv1, klv;
const MyFormLayout* const modelVKSv1 = reinterpret_cast<const MyFormLayout*>(&vksv1);
const MyFormLayout* const modelKLV = reinterpret_cast<const MyFormLayout*>(&klv);

// The window's source list as the document sees it: it shows the route data with route 0 selected.
class SourceList : public MyOutlineViewControllerBase {
public:
    QStringList calls;
    MyOutlineItem dataItem;
    std::shared_ptr<MyOutlineViewSetup> currentSetup() override { return std::make_shared<MyDataOutlineViewSetup>(0); }
    MyOutlineItem* searchForMapItem(const QString&) override { return nullptr; }
    MyOutlineItem* builtinMapItem() override { return nullptr; }
    void setCachedMapPosition(MyOutlineItem*, double, double, float) override {}
    void selectItem(MyOutlineItem* item) override { calls << (item == &dataItem ? "select data" : "select other"); }
    MyOutlineItem* routeTableDataItem() override { return &dataItem; }
    void selectRouteWithIndex(int32_t index) override { calls << QStringLiteral("route %1").arg(index); }
    QList<MyOutlineItem*> pageItems() override { return {}; }
};

// The application delegate as the document sees it: two models, and a record of what it was told.
class Delegate : public MyAppDelegateServices {
public:
    void loadDocumentWindow(MyDocument* document, QMainWindow*) override
    {
        sourceLists.push_back(std::make_unique<SourceList>());
        document->setOutlineViewController(sourceLists.back().get());
    }
    std::vector<std::unique_ptr<SourceList>> sourceLists;

    QList<const MyFormLayout*> formLayoutArray() const override { return {modelKLV, modelVKSv1}; }
    QString identifierOfFormLayout(const MyFormLayout* model) const override
    {
        return model == modelVKSv1 ? QStringLiteral("llid.vksv1") : QStringLiteral("llid.klv");
    }
    const MyFormLayout* fallbackFormLayout() const override { return modelVKSv1; }
    void documentDidBecomeMain(MyDocument* document) override
    {
        events << QStringLiteral("main ") + document->displayName();
        main = document;
    }
    void documentWillResignMain(MyDocument* document) override
    {
        events << QStringLiteral("resign ") + document->displayName();
        if (main == document)
            main = nullptr;
    }
    void documentDidRunJob(MyDocument*, const std::shared_ptr<MyEditJob>& job) override { jobs.push_back(job); }

    QStringList events;
    MyDocument* main = nullptr;
    std::vector<std::shared_ptr<MyEditJob>> jobs;
};

std::shared_ptr<MyRoute> makeRoute(const QString& from, const QString& to)
{
    auto route = std::make_shared<MyRoute>();
    std::make_shared<MyWayPoint>(from, 0.7892039507941582, 0.10207752055761278)->addToRoute(*route);
    std::make_shared<MyWayPoint>(to, 0.7853981633974483, 0.08726646259971647)->addToRoute(*route);
    return route;
}

std::shared_ptr<MyInsertRouteJob> insertJob(const std::shared_ptr<MyRoute>& route, QObject* creator = nullptr)
{
    auto job = std::make_shared<MyInsertRouteJob>();
    job->setRoute(route);
    job->setRouteIndex(MyNotFound);
    job->setActionKey(QStringLiteral("action-name-create-route"));
    job->setCreator(creator);
    return job;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class MyDocumentTest : public ::testing::Test {
protected:
    Delegate delegate;
    MyScriptedPrompt prompt;
    MyScriptedPrompt::Installed installed {prompt};
    QTemporaryDir folder;

    void SetUp() override
    {
        QSettings().clear();
        MyAppDel = &delegate;
        MyDocumentController& controller = MyDocumentController::shared();
        controller.setDocumentTypes({{MyDocumentFormat::VentrelDocumentType, QStringLiteral("Routes"),
                                      {QStringLiteral("ventrel")}, true},
                                     {MyDocumentFormat::LumarcDocumentType, QStringLiteral("Legacy"),
                                      {QStringLiteral("lumarc")}, false},
                                     {MyDocumentFormat::GPXDocumentType, QStringLiteral("GPX"),
                                      {QStringLiteral("gpx")}, false}});
        controller.setDocumentFactory([] { return new MyDocument; });
        controller.setShouldOpenUntitledDocument({});
    }

    void TearDown() override
    {
        for (MyDocumentBase* document : MyDocumentController::shared().documents())
            document->undoManager()->stack()->setClean();
        MyDocumentController::shared().closeAllDocuments();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MyAppDel = nullptr;
        QSettings().clear();
    }

    MyDocument* untitled() { return static_cast<MyDocument*>(MyDocumentController::shared().openUntitledDocument()); }

    MyDocument* open(const QString& path)
    {
        std::optional<MyError> error;
        auto* document =
            static_cast<MyDocument*>(MyDocumentController::shared().openDocumentWithContentsOfPath(path, error));
        EXPECT_TRUE(document) << (error ? error->localizedDescription.toStdString() : std::string());
        return document;
    }
};

} // namespace

TEST_F(MyDocumentTest, NewDocumentTakesThePreferredModel)
{
    MySetPreferredFormLayout(modelVKSv1);
    MyDocument document;
    EXPECT_EQ(document.flightData()->dictionary().value(MyFormLayoutIdTag), QStringLiteral("llid.vksv1"));
    MyAppDel = nullptr;
    MyDocument withoutModels;
    EXPECT_FALSE(withoutModels.flightData()->dictionary().contains(MyFormLayoutIdTag));
    EXPECT_EQ(withoutModels.formLayout(), nullptr);
}

TEST_F(MyDocumentTest, UnknownModelIsRepairedOnceWithoutAJob)
{
    MyDocument document;
    document.flightData()->dictionary().insert(MyFormLayoutIdTag, QStringLiteral("llid.gone"));
    QSignalSpy changed(&document, &MyDocument::documentDidChangeFormLayout);
    MyLogCapture capture;
    EXPECT_EQ(document.formLayout(), modelVKSv1);
    EXPECT_EQ(document.formLayout(), modelVKSv1);
    EXPECT_EQ(capture.messages(), QStringList({"-[MyDocument formLayout] fixing log layout in document"}));
    EXPECT_EQ(document.flightData()->dictionary().value(MyFormLayoutIdTag), QStringLiteral("llid.vksv1"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(document.isDocumentEdited());

    document.flightData()->dictionary().insert(MyFormLayoutIdTag, QStringLiteral("llid.klv"));
    EXPECT_EQ(document.formLayout(), modelKLV);
}

TEST_F(MyDocumentTest, JobsUndoAndRedoAreAnnouncedAndLabelled)
{
    MyDocument document;
    QObject creator;
    QSignalSpy willRun(&document, &MyDocument::editJobWillRun);
    QSignalSpy didRun(&document, &MyDocument::editJobDidRun);
    const auto route = makeRoute(QStringLiteral("LFLG"), QStringLiteral("LFLS"));
    const auto job = insertJob(route, &creator);

    document.runJob(job);
    EXPECT_EQ(document.flightData()->routeArray(), MyRouteArray({route}));
    EXPECT_EQ(willRun.count(), 1);
    ASSERT_EQ(didRun.count(), 1);
    EXPECT_EQ(didRun[0][0].value<std::shared_ptr<MyEditJob>>(), job);
    ASSERT_EQ(delegate.jobs.size(), 1u);
    EXPECT_EQ(delegate.jobs[0], job);
    EXPECT_TRUE(document.isDocumentEdited());

    QAction undoItem, redoItem;
    MyCommandRouter::bindAction(&undoItem, "undo");
    MyCommandRouter::bindAction(&redoItem, "redo");
    EXPECT_TRUE(document.validateMenuItem(&undoItem));
    EXPECT_EQ(undoItem.text(), MyFormatWithObjects(MyLocalizedString(QStringLiteral("menu-item-title-undo-action")),
                                                   {MyLocalizedString(QStringLiteral("action-name-create-route"))}));
    EXPECT_FALSE(document.validateMenuItem(&redoItem));

    document.undoManager()->undo();
    EXPECT_TRUE(document.flightData()->routeArray().empty());
    EXPECT_EQ(willRun.count(), 1) << "undo announces the run, not the will-run";
    ASSERT_EQ(didRun.count(), 2);
    const auto undone = didRun[1][0].value<std::shared_ptr<MyEditJob>>();
    EXPECT_NE(undone, job);
    EXPECT_EQ(undone->actionKey(), job->actionKey());
    EXPECT_EQ(undone->creator(), &creator);
    EXPECT_FALSE(document.isDocumentEdited());
    EXPECT_TRUE(document.validateMenuItem(&redoItem));
    EXPECT_EQ(redoItem.text(), MyFormatWithObjects(MyLocalizedString(QStringLiteral("menu-item-title-redo-action")),
                                                   {MyLocalizedString(QStringLiteral("action-name-create-route"))}));

    document.undoManager()->redo();
    EXPECT_EQ(document.flightData()->routeArray(), MyRouteArray({route}));
    EXPECT_EQ(willRun.count(), 1);
    EXPECT_EQ(didRun.count(), 3);
    EXPECT_EQ(delegate.jobs.size(), 3u);
}

TEST_F(MyDocumentTest, JobsOfOneEventAreOneUndoStep)
{
    MyDocument document;
    const auto route = makeRoute(QStringLiteral("LFLG"), QStringLiteral("LFLS"));
    document.runJob(insertJob(route));
    QCoreApplication::processEvents();
    auto first = std::make_shared<MyMoveWayPointJob>();
    first->setWayPoint(route->wayPointArray()[0]);
    first->setNewLatitude(0.5);
    first->setNewLongitude(0.1);
    auto second = std::make_shared<MyMoveWayPointJob>();
    second->setWayPoint(route->wayPointArray()[1]);
    second->setNewLatitude(0.6);
    second->setNewLongitude(0.2);
    document.runJob(first);
    document.runJob(second);
    QCoreApplication::processEvents();
    EXPECT_EQ(document.undoManager()->stack()->count(), 2);
    document.undoManager()->undo();
    EXPECT_DOUBLE_EQ(route->wayPointArray()[0]->latitude(), 0.7892039507941582);
    EXPECT_DOUBLE_EQ(route->wayPointArray()[1]->latitude(), 0.7853981633974483);
    EXPECT_EQ(document.flightData()->routeArray().size(), 1u);
}

TEST_F(MyDocumentTest, SavedDocumentReopensWithTheSameRoutes)
{
    MyDocument* document = untitled();
    const auto route = makeRoute(QStringLiteral("LFLG"), QStringLiteral("LFLS"));
    route->setColorIndex(2);
    document->runJob(insertJob(route));
    const QRect screen = document->window()->screen()->availableGeometry();
    const QRect frame(screen.x() + 20, screen.y() + 30, screen.width() / 2, screen.height() / 2);
    document->window()->setGeometry(frame);
    QSignalSpy saved(document, &MyDocument::documentDidSaveFlightData);

    const QString path = folder.filePath(QStringLiteral("Alpes.ventrel"));
    prompt.filesToSave.push_back(path);
    ASSERT_TRUE(document->save());
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(MySaveCount(), 1);
    EXPECT_FALSE(document->isDocumentEdited());
    document->save();
    EXPECT_EQ(saved.count(), 2);
    EXPECT_EQ(MySaveCount(), 2) << "one per save request";
    ASSERT_TRUE(document->tryClose());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    MyDocument* reopened = open(path);
    ASSERT_TRUE(reopened);
    ASSERT_EQ(reopened->flightData()->routeArray().size(), 1u);
    const MyRoute& copy = *reopened->flightData()->routeArray()[0];
    EXPECT_NE(&copy, route.get());
    ASSERT_EQ(copy.wayPointArray().size(), 2u);
    EXPECT_EQ(copy.wayPointArray()[0]->name(), QStringLiteral("LFLG"));
    EXPECT_EQ(copy.wayPointArray()[1]->name(), QStringLiteral("LFLS"));
    EXPECT_DOUBLE_EQ(copy.wayPointArray()[0]->latitude(), 0.7892039507941582);
    EXPECT_EQ(copy.colorIndex(), 2u);
    // The window comes back where it was, showing the same pane.
    ASSERT_TRUE(reopened->windowSetup() != nullptr);
    EXPECT_EQ(reopened->window()->geometry(), frame);
    EXPECT_EQ(delegate.sourceLists.back()->calls, QStringList({"select data", "route 0"}));
}

TEST_F(MyDocumentTest, ImportedDocumentIsSavedAsANewRouteDocument)
{
    MyFlightData legacyFlightData;
    makeRoute(QStringLiteral("LFLG"), QStringLiteral("LFLB"))->addToFlightData(legacyFlightData);
    const struct {
        QString name;
        QString type;
        QByteArray bytes;
    } imports[] = {
        {QStringLiteral("old.lumarc"), MyDocumentFormat::LumarcDocumentType,
         MyKeyedArchiver::archivedData(&legacyFlightData, MyFlightDataArchiveClasses())},
        {QStringLiteral("trip.gpx"), MyDocumentFormat::GPXDocumentType,
         "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\"><rte>"
         "<rtept lat=\"45.218\" lon=\"5.849\"><name>LFLG</name></rtept>"
         "<rtept lat=\"45.638\" lon=\"5.880\"><name>LFLB</name></rtept></rte></gpx>\n"},
    };
    for (const auto& import : imports) {
        const QString source = folder.filePath(import.name);
        {
            QFile file(source);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(import.bytes);
        }
        std::optional<MyError> error;
        auto* document =
            static_cast<MyDocument*>(MyDocumentController::shared().openDocumentWithContentsOfPath(source, error));
        ASSERT_TRUE(document) << (error ? error->localizedRecoverySuggestion.toStdString() : std::string("no error"));
        ASSERT_EQ(document->flightData()->routeArray().size(), 1u);
        EXPECT_EQ(document->fileType(), import.type);

        // Even the source's own name given back to the save dialog makes a new file.
        prompt.filesToSave.push_back(source);
        ASSERT_TRUE(document->save());
        EXPECT_EQ(prompt.suggestedSavePaths.last(),
                  folder.filePath(QFileInfo(import.name).completeBaseName() + QStringLiteral(".ventrel")));
        EXPECT_EQ(fileBytes(source), import.bytes) << import.name.toStdString();
        EXPECT_EQ(document->fileType(), MyDocumentFormat::VentrelDocumentType);
        EXPECT_EQ(document->filePath(), source + QStringLiteral(".ventrel"));
        EXPECT_TRUE(fileBytes(document->filePath()).startsWith("bplist00"));
    }
}

TEST_F(MyDocumentTest, FailedRevertKeepsTheOpenRoutes)
{
    MyDocument* document = untitled();
    const QString path = folder.filePath(QStringLiteral("r.ventrel"));
    prompt.filesToSave.push_back(path);
    ASSERT_TRUE(document->save());
    const auto route = makeRoute(QStringLiteral("LFLG"), QStringLiteral("LFLS"));
    document->runJob(insertJob(route));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a route document");
    }
    QSignalSpy loaded(document, &MyDocument::documentDidLoadFlightData);
    prompt.revertAnswers = {true};
    EXPECT_FALSE(document->revert());
    ASSERT_EQ(prompt.presentedErrors.size(), 1);
    EXPECT_EQ(prompt.presentedErrors[0].code, 0);
    EXPECT_EQ(document->flightData()->routeArray(), MyRouteArray({route}));
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_EQ(loaded.count(), 0);
}

TEST_F(MyDocumentTest, FailedOpenIsAnnouncedAndLeavesNoDocument)
{
    MyDocument document;
    QSignalSpy loaded(&document, &MyDocument::documentDidLoadFlightData);
    std::optional<MyError> error;
    EXPECT_FALSE(document.readFromData("garbage", MyDocumentFormat::VentrelDocumentType, error));
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(document.flightData(), nullptr);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, QStringLiteral("com.vks.ventrel.ErrorDomain"));
}

TEST_F(MyDocumentTest, MainDocumentFollowsTheActiveWindow)
{
    MyDocument* first = untitled();
    MyDocument* second = untitled();
    first->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(first->window()));
    EXPECT_EQ(delegate.main, first);
    second->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(second->window()));
    EXPECT_EQ(delegate.main, second);

    // Closing a window in the background leaves the main document; closing the main one clears it.
    const QString firstName = first->displayName();
    ASSERT_TRUE(first->tryClose());
    EXPECT_EQ(delegate.main, second);
    EXPECT_TRUE(delegate.events.contains(QStringLiteral("resign ") + firstName));
    ASSERT_TRUE(second->tryClose());
    EXPECT_EQ(delegate.main, nullptr);
}

namespace {

// The pane in use, as the document's questions reach it.
class Pane : public QObject {
    Q_OBJECT
public:
    MyDocument* document = nullptr;
    QWidget* focusTarget = nullptr;
    QStringList calls;
    Q_INVOKABLE void actionUpdateStandardFrame(QObject*)
    {
        document->setStandardFrame(document->standardFrame().adjusted(0, 0, -200, 0));
    }
    Q_INVOKABLE void actionUpdatePreferredResponder(QObject*) { document->setPreferredResponder(focusTarget); }
    Q_INVOKABLE void actionLatitudeChanged(QObject* sender)
    {
        calls << QStringLiteral("latitude ") + static_cast<QLineEdit*>(sender)->text();
    }
};

} // namespace

TEST_F(MyDocumentTest, ZoomAsksThePaneForTheFrame)
{
    MyDocument* document = untitled();
    MyLogCapture capture;
    document->performZoom(nullptr);
    EXPECT_EQ(capture.count(QStringLiteral("failed to send actionUpdateStandardFrame")), 1);

    Pane pane;
    pane.document = document;
    MyCommandRouter::insertResponder(&pane, document->window()->centralWidget());
    document->window()->centralWidget()->setFocus();
    const QRect before = document->window()->geometry();
    document->performZoom(nullptr);
    const QRect zoomed = document->window()->geometry();
    EXPECT_EQ(document->standardFrame(), zoomed);
    EXPECT_NE(zoomed, before);
    document->performZoom(nullptr);
    EXPECT_EQ(document->window()->geometry(), before) << "zoom again returns to the user's frame";
}

TEST_F(MyDocumentTest, SaveEndsTheEditInProgressFirst)
{
    MyDocument* document = untitled();
    Pane pane;
    pane.document = document;
    QWidget* paneView = document->window()->centralWidget();
    auto* mapView = new QLineEdit(paneView);
    auto* cellEditor = new QLineEdit(paneView);
    cellEditor->move(0, 40);
    mapView->show();
    cellEditor->show();
    QObject::connect(cellEditor, &QLineEdit::editingFinished, &pane,
                     [&pane, cellEditor] { pane.calls << QStringLiteral("cell ") + cellEditor->text(); });
    pane.focusTarget = mapView;
    MyCommandRouter::insertResponder(&pane, paneView);
    document->toolbar()->setupTextFieldToolbarItems(&pane);
    document->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(document->window()));
    prompt.filesToSave.push_back(folder.filePath(QStringLiteral("edit.ventrel")));

    // An edit in the pane: the pane names the view that takes the focus, which ends the edit.
    cellEditor->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([cellEditor] { return cellEditor->hasFocus(); }));
    QTest::keyClicks(cellEditor, QStringLiteral("120"));
    ASSERT_TRUE(document->save());
    EXPECT_EQ(pane.calls, QStringList({"cell 120"}));
    EXPECT_TRUE(mapView->hasFocus());

    // An edit in a toolbar field, outside every pane: the window takes the focus.
    QLineEdit* latitude = document->toolbar()->latitudeTextField();
    latitude->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([latitude] { return latitude->hasFocus(); }));
    QTest::keyClicks(latitude, QStringLiteral("N 45 13 05"));
    ASSERT_TRUE(document->save());
    EXPECT_EQ(pane.calls, QStringList({"cell 120", "latitude N 45 13 05"}));
    EXPECT_FALSE(latitude->hasFocus());
}

TEST_F(MyDocumentTest, MenuItemsOfTheDocument)
{
    MyDocument* document = untitled();
    QAction toolbarItem, exportItem;
    MyCommandRouter::bindAction(&toolbarItem, "actionToggleToolbarShown");
    MyCommandRouter::bindAction(&exportItem, "actionShowExportToKMLPanel");
    EXPECT_TRUE(document->validateMenuItem(&toolbarItem));
    EXPECT_EQ(toolbarItem.text(), MyLocalizedString(QStringLiteral("menu-item-title-hide-toolbar")));
    document->actionToggleToolbarShown(nullptr);
    document->validateMenuItem(&toolbarItem);
    EXPECT_EQ(toolbarItem.text(), MyLocalizedString(QStringLiteral("menu-item-title-show-toolbar")));

    EXPECT_FALSE(document->validateMenuItem(&exportItem)) << "no route, nothing to export";
    document->runJob(insertJob(makeRoute(QStringLiteral("LFLG"), QStringLiteral("LFLS"))));
    EXPECT_TRUE(document->validateMenuItem(&exportItem));
}

namespace {

// A desktop that may or may not have Google Earth, and records what it is asked to open.
class Workspace : public MyWorkspace {
public:
    bool hasGoogleEarth = false;
    bool openSucceeds = true;
    QStringList opened;
    QString fullPathForApplication(const QString& name) override
    {
        return hasGoogleEarth && name == QStringLiteral("Google Earth") ? QStringLiteral("/opt/google/earth") : QString();
    }
    bool openFile(const QString& path, const QString& application) override
    {
        opened << path + QStringLiteral(" with ") + application;
        return openSucceeds;
    }
};

} // namespace

TEST_F(MyDocumentTest, KMLExportWritesTheRoutesAndOpensThemInGoogleEarthWhenAsked)
{
    Workspace workspace;
    MyWorkspace::setShared(&workspace);
    int beeps = 0;
    MySetBeepHandler([&beeps] { ++beeps; });
    MyDocument* document = untitled();
    document->runJob(insertJob(makeRoute(QStringLiteral("LFLG"), QStringLiteral("LFLS"))));

    // Without Google Earth the check box is off and cannot be ticked.
    prompt.filesToSave.push_back(folder.filePath(QStringLiteral("trip")));
    prompt.saveCheckBoxAnswers.push_back(true);
    document->actionShowExportToKMLPanel(nullptr);
    ASSERT_EQ(prompt.saveCheckBoxes.size(), 1);
    EXPECT_FALSE(prompt.saveCheckBoxes[0].enabled);
    const QByteArray kml = fileBytes(folder.filePath(QStringLiteral("trip.kml")));
    EXPECT_TRUE(kml.contains("<kml xmlns=\"http://www.opengis.net/kml/2.2\">"));
    EXPECT_TRUE(kml.contains("LFLS"));
    EXPECT_TRUE(workspace.opened.isEmpty());

    workspace.hasGoogleEarth = true;
    prompt.filesToSave.push_back(folder.filePath(QStringLiteral("again.kml")));
    prompt.saveCheckBoxAnswers.push_back(true);
    document->actionShowExportToKMLPanel(nullptr);
    EXPECT_TRUE(prompt.saveCheckBoxes[1].enabled);
    EXPECT_EQ(workspace.opened, QStringList({folder.filePath(QStringLiteral("again.kml")) + " with Google Earth"}));
    EXPECT_EQ(beeps, 0);

    MyLogCapture capture;
    workspace.openSucceeds = false;
    document->exportToKmlPanelDidEnd(folder.filePath(QStringLiteral("third.kml")), true);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(capture.count(QStringLiteral("failed to open")), 1);

    document->exportToKmlPanelDidEnd(folder.filePath(QStringLiteral("no/such/folder/x.kml")), false);
    EXPECT_EQ(beeps, 2);
    ASSERT_EQ(prompt.presentedErrors.size(), 1);
    EXPECT_EQ(prompt.presentedErrors[0].code, 4);
    MySetBeepHandler({});
    MyWorkspace::setShared(nullptr);
}

// "trip" typed in the real export dialog names "trip.kml": with that file on disk, the dialog asks about it, and
// No writes nothing.
TEST_F(MyDocumentTest, KMLExportAsksBeforeReplacingTheFileThatTheTypedNameWillWrite)
{
    MyDocument* document = untitled();
    document->runJob(insertJob(makeRoute(QStringLiteral("LFLG"), QStringLiteral("LFLS"))));
    const QString existing = folder.filePath(QStringLiteral("trip.kml"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("older export");
    }
    MyPrompt::setShared(nullptr); // the real dialogs
    QStringList questions;
    bool typed = false;
    bool returned = false; // Return was pressed and what it raised was answered
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            questions << box->text();
            QTest::keyClick(box, Qt::Key_Escape); // No
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (returned) {
                QTest::keyClick(dialog, Qt::Key_Escape);
            } else if (name && !typed) {
                typed = true;
                dialog->setDirectory(folder.path()); // the user goes to the folder
                name->clear();
                QTest::keyClicks(name, QStringLiteral("trip"));
                // From a turn of its own: the question runs an event loop in which this poll must go on.
                QTimer::singleShot(0, name, [&returned, name] {
                    QTest::keyClick(name, Qt::Key_Return);
                    returned = true;
                });
            }
        }
    });
    user.start(10);
    document->actionShowExportToKMLPanel(nullptr);
    user.stop();
    MyPrompt::setShared(&prompt);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(QStringLiteral("trip.kml"))) << questions[0].toStdString();
    EXPECT_EQ(fileBytes(existing), QByteArray("older export"));
}

// A dialog that gives the name without the extension: the export asks itself before "trip.kml" is replaced.
TEST_F(MyDocumentTest, KMLExportAsksItselfWhenOnlyTheAddedExtensionNamesAnExistingFile)
{
    MyDocument* document = untitled();
    document->runJob(insertJob(makeRoute(QStringLiteral("LFLG"), QStringLiteral("LFLS"))));
    const QString existing = folder.filePath(QStringLiteral("trip.kml"));
    for (const bool replace : {false, true}) {
        {
            QFile file(existing);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("older export");
        }
        prompt.filesToSave = {folder.filePath(QStringLiteral("trip"))};
        prompt.replaceAnswers = {replace};
        prompt.replaceQuestions.clear();
        document->actionShowExportToKMLPanel(nullptr);
        EXPECT_EQ(prompt.saveDefaultSuffixes.last(), QStringLiteral("kml"));
        EXPECT_EQ(prompt.replaceQuestions, QStringList({"trip.kml"}));
        EXPECT_EQ(fileBytes(existing).contains("LFLS"), replace);
    }
}

#include "MyDocumentTests.moc"

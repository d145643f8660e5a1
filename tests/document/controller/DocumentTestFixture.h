#pragma once
// The document tests' fixture: a document controller with the three document types, a scripted prompt, a delegate
// that records what the document tells the application, and small route makers.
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
#include "TestSupport.h"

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

namespace documenttest {

// Models are opaque to the document layer: distinct addresses stand for them.
inline char vksv1, klv;
// Only the address matters: the pointer is compared and passed around but must not be
// dereferenced, as there is a single char behind it. Being inline, the variables have the same
// address in every source file that includes this header.
inline const MyFormLayout* const modelVKSv1 = reinterpret_cast<const MyFormLayout*>(&vksv1);
inline const MyFormLayout* const modelKLV = reinterpret_cast<const MyFormLayout*>(&klv);

// The window's source list as the document sees it: it shows the route data with route 0 selected.
class SourceList : public MyOutlineViewControllerBase {
public:
    QStringList calls;
    MyOutlineItem dataItem;
    std::shared_ptr<MyOutlineViewSetup> currentSetup() override { return std::make_shared<MyDataOutlineViewSetup>(0); }
    MyOutlineItem* searchForMapItem(const QString&) override { return nullptr; }
    MyOutlineItem* builtinMapItem() override { return nullptr; }
    void setCachedMapPosition(MyOutlineItem*, double, double, float) override {}
    // Records which kind of item was selected instead of the pointer, so tests can compare plain
    // strings together with the route calls in one ordered list.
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
        // The document receives a plain pointer while the delegate keeps ownership, so a source
        // list stays alive until the fixture is destroyed, after TearDown has closed the
        // documents. Holding them by unique_ptr keeps their addresses stable when the vector
        // grows.
        sourceLists.push_back(std::make_unique<SourceList>());
        document->setOutlineViewController(sourceLists.back().get());
    }
    std::vector<std::unique_ptr<SourceList>> sourceLists;

    QList<const MyFormLayout*> formLayoutArray() const override { return {modelKLV, modelVKSv1}; }
    QString identifierOfFormLayout(const MyFormLayout* model) const override
    {
        // Every pointer other than modelVKSv1 gets the second identifier, null included.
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
        // Cleared only if this document is still the main one. If B becomes main before A resigns,
        // the late call from A must leave B in place.
        if (main == document)
            main = nullptr;
    }
    void documentDidRunJob(MyDocument*, const std::shared_ptr<MyEditJob>& job) override { jobs.push_back(job); }

    QStringList events;
    MyDocument* main = nullptr;
    std::vector<std::shared_ptr<MyEditJob>> jobs;
};

inline std::shared_ptr<MyRoute> makeRoute(const QString& from, const QString& to)
{
    auto route = std::make_shared<MyRoute>();
    // Positions are in radians: the first is N 45 13 05, E 005 50 55, and the second is 45° north
    // and 5° east, as π/4 is 0.7853981633974483.
    std::make_shared<MyWayPoint>(from, 0.7892039507941582, 0.10207752055761278)->addToRoute(*route);
    std::make_shared<MyWayPoint>(to, 0.7853981633974483, 0.08726646259971647)->addToRoute(*route);
    return route;
}

inline std::shared_ptr<MyInsertRouteJob> insertJob(const std::shared_ptr<MyRoute>& route, QObject* creator = nullptr)
{
    auto job = std::make_shared<MyInsertRouteJob>();
    job->setRoute(route);
    // No position is given for the route here; a test that needs a certain place sets the index on
    // the returned job.
    job->setRouteIndex(MyNotFound);
    job->setActionKey(QStringLiteral("action-name-create-route"));
    job->setCreator(creator);
    return job;
}

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty array as an empty file, so a test must
    // check for existence separately if the difference matters.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class MyDocumentTest : public ::testing::Test {
protected:
    Delegate delegate;
    MyScriptedPrompt prompt;
    // Declared after the prompt it refers to, so it is destroyed first and the prompt outlives its
    // installation.
    MyScriptedPrompt::Installed installed {prompt};
    QTemporaryDir folder;

    void SetUp() override
    {
        // Settings left by an earlier test or run could change how documents behave, so they are
        // wiped here and again in TearDown.
        QSettings().clear();
        MyAppDel = &delegate;
        MyDocumentController& controller = MyDocumentController::shared();
        controller.setDocumentTypes({{MyDocumentFormat::VentrelDocumentType, QStringLiteral("Routes"),
                                      {QStringLiteral("ventrel")}, true},
                                     {MyDocumentFormat::LumarcDocumentType, QStringLiteral("Legacy"),
                                      {QStringLiteral("lumarc")}, false},
                                     {MyDocumentFormat::GPXDocumentType, QStringLiteral("GPX"),
                                      {QStringLiteral("gpx")}, false}});
        // The casts in untitled() and open() rely on this factory: they are unchecked, so every
        // document the controller makes has to be a MyDocument.
        controller.setDocumentFactory([] { return new MyDocument; });
        // An empty function removes a hook that an earlier test may have put on the shared
        // controller.
        controller.setShouldOpenUntitledDocument({});
    }

    void TearDown() override
    {
        // Closing comes before MyAppDel is reset, because documents may still report to the
        // delegate as they go, for example when resigning main.
        test::closeAllDocumentsWithoutAsking();
        MyAppDel = nullptr;
        QSettings().clear();
    }

    MyDocument* untitled() { return static_cast<MyDocument*>(MyDocumentController::shared().openUntitledDocument()); }

    MyDocument* open(const QString& path)
    {
        std::optional<MyError> error;
        auto* document =
            static_cast<MyDocument*>(MyDocumentController::shared().openDocumentWithContentsOfPath(path, error));
        // A failed opening is recorded with the error's description but does not stop the test, so
        // the caller may receive null.
        EXPECT_TRUE(document) << (error ? error->localizedDescription.toStdString() : std::string());
        return document;
    }
};

} // namespace documenttest

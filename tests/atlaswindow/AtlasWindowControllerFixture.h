/*
 * Builds a MyAtlasWindowController whose date, airports, files, transfers, sheets and links are
 * all under the test's control. The constructor clears the stored settings, then wires the
 * controller to its doubles before a window is shown. A test usually stores charts, calls open(),
 * acts on the widgets, and reads the outcome through ui(), table(), selected() and listed(). The
 * settings, the beep handler, the shared workspace and the shared sheets are global state, so two
 * of these fixtures must not be alive at once.
 */
#pragma once
// The atlas window controller's fixture: airports around Lyon, an atlas folder and a Documents folder of the test's
// own, sheets the test answers, a transport whose transfers the test ends, a workspace that records the links
// opened. Shared by the window's test files.
#include "AtlasDownloadTestSupport.h"
#include "AtlasWindowTestSupport.h"
#include "MyAtlasDownloadErrors.h"
#include "MyAtlasProgressSheet.h"
#include "MyAtlasTableDataSource.h"
#include "MyAtlasThumbnailView.h"
#include "MyAtlasWindowController.h"
#include "MyAtlasSettings.h"
#include "MyBeep.h"
#include "MyCommandRouter.h"
#include "MyDocument.h"
#include "MyFilterPopUpController.h"
#include "MyFlightData.h"
#include "MyLocalizedString.h"
#include "MyLog.h"
#include "MyRemoveRouteJob.h"
#include "MyRoute.h"
#include "MySettings.h"
#include "MyStringFromByteCount.h"
#include "MyUserDefaults.h"
#include "MyWayPoint.h"
#include "MyWorkspace.h"
#include "TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QToolBar>
#include <gtest/gtest.h>

namespace windowtest {

inline const QDateTime kDuring1305 = atlastest::utc(2013, 4, 10); // cycle "1305" in force, "1306" from 2013-05-02

// Registers itself as the shared workspace for its lifetime. Its destructor resets the
// registration to null, even if another workspace has been registered meanwhile.
class RecordingWorkspace : public MyWorkspace {
public:
    RecordingWorkspace() { MyWorkspace::setShared(this); }
    ~RecordingWorkspace() override { MyWorkspace::setShared(nullptr); }
    bool openURL(const QUrl& url) override
    {
        openedURLs.append(url);
        // The URL is recorded before this result is given, so a test that sets the answer to false
        // still sees what was asked for.
        return answer;
    }
    QList<QUrl> openedURLs;
    bool answer = true;
};

class ControllableFileSystem : public windowtest::SpaceFileSystem {
public:
    std::optional<QList<Entry>> listFolder(const QString& folderPath) const override
    {
        // No list at all means that the folder could not be read, which differs from the empty
        // list of an empty folder. The flag is read at each call, so a test can change it while
        // the window is open.
        if (unreadable)
            return std::nullopt;
        return MyAtlasLocalFileSystem::listFolder(folderPath);
    }
    bool unreadable = false;
};

inline QString text(const char* key)
{
    return MyLocalizedString(QString::fromLatin1(key));
}

inline QString format(const char* key, const QStringList& arguments)
{
    return MyFormatWithObjects(text(key), arguments);
}

} // namespace windowtest

class MyAtlasWindowControllerTest : public ::testing::Test {
protected:
    // LFLG and LFLS share one position, so distance cannot tell them apart. LFPG lies more than
    // three degrees of latitude north of the others, and LFAA alone has the status "R" instead of
    // the default "P".
    MyAtlasWindowControllerTest()
        : MyAtlasWindowControllerTest({{"LFLG", 45.3629, 5.3294},
                                       {"LFLS", 45.3629, 5.3294},
                                       {"LFLB", 45.6381, 5.8803},
                                       {"LFPG", 49.0097, 2.5478},
                                       {"LFAA", 45.5, 5.5, "R"}})
    {
    }
    // The atlas of these aerodromes in place of those around Lyon.
    explicit MyAtlasWindowControllerTest(const std::vector<windowtest::AirportAt>& airports)
        : _now(windowtest::kDuring1305)
        , _database(windowtest::makeDatabase(airports))
        , _structure(std::make_shared<MyAtlasStructure>())
        , _fileSystem(std::make_shared<windowtest::ControllableFileSystem>())
        , _transport(std::make_shared<atlastest::FakeTransport>())
    {
        // Cleared before the controller exists, so that a folder, filter, selection or home left
        // in the settings cannot influence it.
        for (const QString& key : {MyUserDefaultKeyAtlasFolder, MyUserDefaultKeyLastSelectedAtlasFilter,
                                   MyUserDefaultKeyLastSelectedAtlasItem, MyUserDefaultKeyHomeAirportCode})
            MySettings::remove(key);
        // The handler captures this fixture, so the destructor has to remove it before the counter
        // goes away.
        MySetBeepHandler([this] { ++_beeps; });
        // The structure and the controller receive a bare pointer; the fixture keeps the
        // ownership, and the database has to outlive both uses.
        _structure->setAirportDatabase(_database.get());
        _controller = std::make_unique<MyAtlasWindowController>(_structure);
        _controller->setAirportDatabase(_database.get());
        _controller->setFileSystem(_fileSystem);
        _controller->setTransport(_transport);
        _controller->setDocumentsFolder(_documents.path());
    }
    ~MyAtlasWindowControllerTest() override
    {
        // The controller goes first, while the sheets, the workspace and the beep handler it may
        // call still exist. The settings are removed after it, so that nothing it stores on
        // closing remains.
        _controller.reset();
        MySetBeepHandler(nullptr);
        for (const QString& key : {MyUserDefaultKeyAtlasFolder, MyUserDefaultKeyLastSelectedAtlasFilter,
                                   MyUserDefaultKeyLastSelectedAtlasItem, MyUserDefaultKeyHomeAirportCode})
            MySettings::remove(key);
    }

    // Opens the window and lets it finish opening (the audit and the restored selection come a turn later).
    void open()
    {
        _controller->showWindow();
        // The second condition ends the wait for tests that have stored no atlas folder, whose
        // list may stay empty.
        ASSERT_TRUE(test::waitUntil([&] { return !_controller->tableDataSource()->atlasItemArray().isEmpty()
                                                 || MyAtlasFolder(QString()).isEmpty(); }));
        QCoreApplication::processEvents();
    }
    const MyAtlasWindow& ui() const { return _controller->ui(); }
    MyAtlasTableDataSource& table() const { return *_controller->tableDataSource(); }
    // An empty string stands for no selection.
    QString selected() const
    {
        const MyAtlasStructureItemPtr item = table().selectedAtlasStructureItem();
        return item ? item->code() : QString();
    }
    // Codes in the table's row order, so comparing them checks the sorting as well as the
    // filtering.
    QStringList listed() const
    {
        QStringList codes;
        for (const MyAtlasStructureItemPtr& item : table().atlasItemArray())
            codes.append(item->code());
        return codes;
    }

    // The atlas folder, stored, with the given charts of cycle "1305" (or the cycle given) in it.
    void storeAtlas(const QList<std::pair<const char*, int>>& chartsAndPageCounts, const char* cycle = "1305")
    {
        // The pair {"LFLG", 2} gives LFLG_1305.pdf with a recto page of colour (0, 100, 150) and a
        // verso page of colour (30, 100, 150). The red value 30 * i stays within 255 for up to
        // nine pages.
        MySetAtlasFolder(_atlas.path(), nullptr);
        for (const auto& [code, pages] : chartsAndPageCounts) {
            QList<printtest::PageSpec> specs;
            for (int i = 0; i < pages; ++i)
                specs.append({printtest::kA5, i % 2 ? printtest::Margins::Verso : printtest::Margins::Recto,
                              QColor(30 * i, 100, 150)});
            ASSERT_TRUE(printtest::writeChartPdf(_atlas.filePath(QStringLiteral("%1_%2.pdf").arg(code, cycle)), specs));
        }
    }
    void storeWholeAtlas(const char* cycle = "1305")
    {
        // The pairs hold bare pointers into the byte arrays of the codes, which therefore have to
        // live until storeAtlas returns. The list is static, hence the clearing at each call.
        QList<std::pair<const char*, int>> all;
        static QList<QByteArray> codes;
        codes.clear();
        for (const MyAtlasStructureItemPtr& item : _structure->itemArray())
            codes.append(item->code().toLatin1());
        for (const QByteArray& code : std::as_const(codes))
            all.append({code.constData(), 2});
        storeAtlas(all, cycle);
    }
    // Visibility relative to the window: true also while the window itself is not on screen,
    // provided nothing between the two is hidden.
    bool shown(QWidget* widget) const { return widget->isVisibleTo(ui().window); }
    int currentPage() const { return ui().pdfView->pageNavigator()->currentPage(); }

    // Declared first, so the fixed date is in force while the members below are built and
    // destroyed.
    atlastest::ScopedNow _now;
    QTemporaryDir _documents;
    QTemporaryDir _atlas;
    std::unique_ptr<MyAirportDatabase> _database;
    std::shared_ptr<MyAtlasStructure> _structure;
    std::shared_ptr<windowtest::ControllableFileSystem> _fileSystem;
    std::shared_ptr<atlastest::FakeTransport> _transport;
    windowtest::TestSheets _sheets;
    windowtest::RecordingWorkspace _workspace;
    int _beeps = 0;
    // Declared last, so that it would be destroyed before everything it uses.
    std::unique_ptr<MyAtlasWindowController> _controller;
};


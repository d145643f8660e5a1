// Two documents A and B open side by side, A changed; a question of A is up (its "save changes?" question after its
// close button, Revert to Saved's question, the "file changed on disk" question of a save, the new-route sheet), and
// the rest of the program still takes clicks and keys. Whatever the user does meanwhile (quit from B, from the atlas
// window or from the preferences, close B, click A's close button again), A's question is answered first: a quit
// stops there with the question to answer in front, nothing is asked twice, no window goes while its question is up,
// B's own close still asks B, and the files hold what the answers said. Driven with real clicks and keys on the
// application's menus; the real questions answered by a scripted user, from inside their own event loops.
#include "../ShellTestFixtures.h"
#include "../menus/MenuBarChoice.h"
#include "MyAppDelegate.h"
#include "MyAtlasStructure.h"
#include "MyDocument.h"
#include "MyDocumentController.h"
#include "MyDocumentFormat.h"
#include "MyDocumentWindowContents.h"
#include "MyFlightData.h"
#include "MyInsertRouteJob.h"
#include "MyNewRouteWindowController.h"
#include "MySettings.h"
#include "MyWindowSetup.h"
#include "QuestionsOnScreen.h"
#include "TestSupport.h"
#include "UserScript.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

using namespace shelltest;
using namespace questiontest;

namespace {

enum class Question { SaveChanges, Revert, ChangedOnDisk, NewRouteSheet };
enum class Request { None, QuitFromB, QuitFromAtlas, QuitFromPreferences, CloseB, CloseButtonOfA };
// What a file holds at the end: what it held, the document's changes, or what another program wrote meanwhile.
enum class File { Original, Written, Foreign };

// A's file holds one route and A shows two (its change); B the same when it is changed.
struct Row {
    const char* name;
    Request request;
    bool bChanged = false;
    Answer a = Answer::Cancel; // to A's question
    // When B asks its own question (File > Close of B changed): B's answer, whether B answers first, a request made
    // while both questions are up, and one made once A has answered first and its answer waits for B's.
    Answer b = Answer::Cancel;
    bool bFirst = false;
    Request meanwhile = Request::None;
    Request whileAWaits = Request::None;
    // What is left.
    File aFile = File::Original;
    int aRoutes = -1; // -1: A closed
    bool aChanged = false;
    File bFile = File::Original;
    bool bOpen = true;
};

struct Table {
    const char* name;
    Question question;
    std::vector<Row> rows;
};

void PrintTo(const Table& table, std::ostream* out)
{
    *out << table.name;
}

using R = Request;
using An = Answer;

const Table tables[] = {
    {"SaveChanges",
     Question::SaveChanges,
     {
         {.name = "quit from B unchanged, Save", .request = R::QuitFromB, .a = An::Save, .aFile = File::Written},
         {.name = "quit from B changed, Cancel", .request = R::QuitFromB, .bChanged = true, .aRoutes = 2,
          .aChanged = true},
         {.name = "quit from the atlas, Don't Save", .request = R::QuitFromAtlas, .a = An::DontSave},
         {.name = "quit from the preferences, Save", .request = R::QuitFromPreferences, .bChanged = true, .a = An::Save,
          .aFile = File::Written},
         {.name = "close B, A saves first", .request = R::CloseB, .bChanged = true, .a = An::Save, .b = An::DontSave,
          .aFile = File::Written, .bOpen = false},
         {.name = "close B, quit from the atlas, B cancels first", .request = R::CloseB, .bChanged = true,
          .bFirst = true, .meanwhile = R::QuitFromAtlas, .aRoutes = 2, .aChanged = true},
         {.name = "close B, A first, quit from the atlas while A's answer waits", .request = R::CloseB,
          .bChanged = true, .a = An::DontSave, .b = An::Save, .whileAWaits = R::QuitFromAtlas,
          .bFile = File::Written, .bOpen = false},
         {.name = "close B, A first, A's close button while its answer waits", .request = R::CloseB,
          .bChanged = true, .a = An::Save, .whileAWaits = R::CloseButtonOfA, .aFile = File::Written},
         {.name = "A's close button again, Don't Save", .request = R::CloseButtonOfA, .a = An::DontSave},
     }},
    {"Revert",
     Question::Revert,
     {
         {.name = "quit from B changed, Revert", .request = R::QuitFromB, .bChanged = true, .a = An::Confirm,
          .aRoutes = 1},
         {.name = "quit from the atlas, Cancel", .request = R::QuitFromAtlas, .aRoutes = 2, .aChanged = true},
         {.name = "quit from the preferences, Revert", .request = R::QuitFromPreferences, .bChanged = true,
          .a = An::Confirm, .aRoutes = 1},
         {.name = "close B, quit from the preferences, B Don't Save first", .request = R::CloseB, .bChanged = true,
          .a = An::Confirm, .b = An::DontSave, .bFirst = true, .meanwhile = R::QuitFromPreferences, .aRoutes = 1,
          .bOpen = false},
         {.name = "close B, A first, A's close button while its answer waits", .request = R::CloseB,
          .bChanged = true, .a = An::Confirm, .whileAWaits = R::CloseButtonOfA, .aRoutes = 1},
         {.name = "A's close button again, Revert", .request = R::CloseButtonOfA, .a = An::Confirm, .aRoutes = 1},
     }},
    {"ChangedOnDisk",
     Question::ChangedOnDisk,
     {
         {.name = "quit from B unchanged, Overwrite", .request = R::QuitFromB, .a = An::Confirm,
          .aFile = File::Written, .aRoutes = 2},
         {.name = "quit from B changed, Cancel", .request = R::QuitFromB, .bChanged = true, .aFile = File::Foreign,
          .aRoutes = 2, .aChanged = true},
         {.name = "quit from the atlas, Cancel", .request = R::QuitFromAtlas, .aFile = File::Foreign, .aRoutes = 2,
          .aChanged = true},
         {.name = "quit from the preferences, Overwrite", .request = R::QuitFromPreferences, .bChanged = true,
          .a = An::Confirm, .aFile = File::Written, .aRoutes = 2},
         {.name = "close B, A overwrites first", .request = R::CloseB, .bChanged = true, .a = An::Confirm,
          .b = An::Save, .aFile = File::Written, .aRoutes = 2, .bFile = File::Written, .bOpen = false},
         {.name = "close B, quit from the atlas, B cancels first", .request = R::CloseB, .bChanged = true,
          .a = An::Confirm, .bFirst = true, .meanwhile = R::QuitFromAtlas, .aFile = File::Written, .aRoutes = 2},
         {.name = "close B, A first, quit from the preferences while A's answer waits", .request = R::CloseB,
          .bChanged = true, .b = An::DontSave, .whileAWaits = R::QuitFromPreferences, .aFile = File::Foreign,
          .aRoutes = 2, .aChanged = true, .bOpen = false},
         {.name = "A's close button again, Cancel", .request = R::CloseButtonOfA, .aFile = File::Foreign,
          .aRoutes = 2, .aChanged = true},
     }},
    {"NewRouteSheet",
     Question::NewRouteSheet,
     {
         {.name = "quit from B changed, Cancel", .request = R::QuitFromB, .bChanged = true, .aRoutes = 2,
          .aChanged = true},
         {.name = "quit from the atlas, Create Route", .request = R::QuitFromAtlas, .a = An::Confirm, .aRoutes = 3,
          .aChanged = true},
         {.name = "quit from the preferences, Create Route", .request = R::QuitFromPreferences, .bChanged = true,
          .a = An::Confirm, .aRoutes = 3, .aChanged = true},
         {.name = "close B, B Don't Save first", .request = R::CloseB, .bChanged = true, .a = An::Confirm,
          .b = An::DontSave, .bFirst = true, .aRoutes = 3, .aChanged = true, .bOpen = false},
         {.name = "A's close button again, Cancel", .request = R::CloseButtonOfA, .aRoutes = 2, .aChanged = true},
     }},
};

const QByteArray foreignBytes = "written by another program\n";

QString describe(File file)
{
    switch (file) {
    case File::Original:
        return QStringLiteral("as it was");
    case File::Written:
        return QStringLiteral("the document's changes");
    case File::Foreign:
        return QStringLiteral("the other program's bytes");
    }
    return {};
}

// A window or a question, looked up each time a step asks for it.
using Lookup = std::function<QWidget*()>;

class TwoDocumentsTest : public ::testing::Test {
protected:
    std::unique_ptr<MyAppDelegate> delegate;
    int terminations = 0;
    QTemporaryDir folder;
    QPointer<MyDocument> a;
    QPointer<MyDocument> b;
    QPointer<QMainWindow> aWindow;
    QPointer<QMainWindow> bWindow;
    QPointer<QWidget> atlas;
    QPointer<QWidget> preferences;
    QByteArray aOriginal;
    QByteArray bOriginal;
    const Lookup aQuestion = [this] { return questionOver(aWindow); };
    const Lookup bQuestion = [this] { return questionOver(bWindow); };

    static void SetUpTestSuite()
    {
        installAirports();
        mountBuiltinMap();
        // The program goes on when the documents have all closed: it is the quit that this test watches.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void SetUp() override
    {
        QSettings().clear();
        MySettings::setBool(QStringLiteral("LicenseAccepted"), true);
        delegate = std::make_unique<MyAppDelegate>();
        delegate->awakeFromNib();
        delegate->setTerminateHandler([this] { ++terminations; });
        delegate->atlasStructure()->setAirportDatabase(MyAirportDatabase::sharedAirportDB());
    }

    void TearDown() override
    {
        closeDocuments();
        delegate.reset();
        QSettings().clear();
    }

    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name) + ".ventrel"); }

    // A and B from their files, side by side, A changed; the atlas window and the preferences open behind them.
    void openDocuments(bool bChanged)
    {
        terminations = 0;
        aOriginal = writeDocument(path("a"), {"LFLG", "LFLS"});
        bOriginal = writeDocument(path("b"), {"LFLP", "LFLB"});
        a = open(path("a"));
        b = open(path("b"));
        ASSERT_TRUE(a && b);
        aWindow = a->window();
        bWindow = b->window();
        ASSERT_NO_FATAL_FAILURE(change(a));
        if (bChanged) {
            ASSERT_NO_FATAL_FAILURE(change(b));
        }
        if (!atlas || !preferences) {
            ASSERT_NO_FATAL_FAILURE(openPanels());
        }
    }

    // Then what a failed row left behind, so that the next row starts afresh.
    static void closeDocuments()
    {
        test::closeAllDocumentsWithoutAsking();
        MyDocumentController& controller = MyDocumentController::shared();
        while (!controller.documents().isEmpty()) {
            MyDocumentBase* document = controller.documents().constFirst();
            controller.removeDocument(document);
            delete document;
        }
    }

    static QByteArray writeDocument(const QString& path, const QStringList& names)
    {
        MyFlightData flightData;
        makeRoute(names)->addToFlightData(flightData);
        const QByteArray data
            = MyDocumentFormat::dataOfType(MyDocumentFormat::VentrelDocumentType, flightData, MyWindowSetup());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(data) == data.size());
        return data;
    }

    static MyDocument* open(const QString& path)
    {
        std::optional<MyError> error;
        auto* document
            = static_cast<MyDocument*>(MyDocumentController::shared().openDocumentWithContentsOfPath(path, error));
        EXPECT_TRUE(document && QTest::qWaitForWindowExposed(document->window()));
        return document;
    }

    // A change of the document's own: one more route.
    static void change(MyDocument* document)
    {
        auto job = std::make_shared<MyInsertRouteJob>();
        job->setRoute(makeRoute({"LFHU", "LSGS"}, 46.0));
        job->setRouteIndex(document->flightData()->routeArray().size());
        document->runJob(job);
        ASSERT_TRUE(document->isDocumentEdited());
    }

    // Opened from A's window by their keys.
    void openPanels()
    {
        activate(aWindow);
        press(aWindow, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_TRUE(QTest::qWaitFor([this] { return (atlas = visibleWindowNamed("MyAtlasWindow")); }));
        activate(aWindow);
        press(aWindow, Qt::Key_Comma, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([this] { return (preferences = visibleWindowNamed("MyPreferencesWindow")); }));
        activate(aWindow);
    }

    static void activate(QWidget* window)
    {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // The window comes to the front with the keyboard, as the window manager does on a click in it.
    static void activateStep(test::UserScript& user, const QString& what, const Lookup& window)
    {
        user.then(what + " shows", [window] { return window() != nullptr; }, [window] { window()->activateWindow(); })
            .waitFor(what + " has the keyboard", [window] { return isActive(window()); });
    }

    // A key pressed where the keyboard is in the window.
    static void keyStep(test::UserScript& user, const QString& what, const Lookup& window, Qt::Key key,
                        Qt::KeyboardModifiers modifiers)
    {
        user.then(what, [] { return true; }, [window, key, modifiers] { press(window(), key, modifiers); });
    }

    // A menu of the window's menu bar opened with a click, then the item chosen with a click.
    static void chooseStep(test::UserScript& user, QMainWindow* window, const char* menuKey, const char* itemKey)
    {
        QMenu* menu = menuBarMenu(window, menuKey);
        QAction* item = menuItem(menu, itemKey);
        ASSERT_TRUE(menu && item) << itemKey;
        user.then(QString::fromLatin1(menuKey) + " opened", [] { return true; },
                  [window, menu] {
                      QMenuBar* bar = menuBarOf(window);
                      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
                  })
            .then(QString::fromLatin1(itemKey) + " chosen", [menu, item] { return menu->isVisible() && item->isEnabled(); },
                  [menu, item] { QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center()); });
    }

    QWidget* requestWindow(Request request) const
    {
        switch (request) {
        case Request::QuitFromB:
        case Request::CloseB:
            return bWindow;
        case Request::QuitFromAtlas:
            return atlas;
        case Request::QuitFromPreferences:
            return preferences;
        default:
            return aWindow;
        }
    }

    // A's question comes up, and takes the keyboard as the window manager gives it.
    void startQuestion(test::UserScript& user, Question question)
    {
        const Lookup window = [this] { return aWindow.data(); };
        switch (question) {
        case Question::SaveChanges:
            user.then("A's close button", [] { return true; }, [this] { clickCloseButton(aWindow); });
            break;
        case Question::Revert:
            activateStep(user, "A", window);
            ASSERT_NO_FATAL_FAILURE(chooseStep(user, aWindow, "menu-file", "menu-item-revert"));
            break;
        case Question::ChangedOnDisk:
            activateStep(user, "A", window);
            user.then("a.ventrel changed by another program, then Ctrl+S in A", [] { return true; }, [this] {
                QFile file(path("a"));
                EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(foreignBytes) == foreignBytes.size());
                file.close();
                press(aWindow, Qt::Key_S, Qt::ControlModifier);
            });
            break;
        case Question::NewRouteSheet:
            activateStep(user, "A", window);
            keyStep(user, "Ctrl+Shift+N in A", window, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        }
        activateStep(user, "A's question", aQuestion);
    }

    void makeRequest(test::UserScript& user, Request request)
    {
        const Lookup window = [this, request] { return requestWindow(request); };
        switch (request) {
        case Request::None:
            return;
        case Request::QuitFromB:
            activateStep(user, "B", window);
            ASSERT_NO_FATAL_FAILURE(chooseStep(user, bWindow, "menu-file", "menu-item-quit"));
            return;
        case Request::QuitFromAtlas:
            activateStep(user, "the atlas window", window);
            keyStep(user, "Ctrl+Q in the atlas window", window, Qt::Key_Q, Qt::ControlModifier);
            return;
        case Request::QuitFromPreferences:
            activateStep(user, "the preferences", window);
            keyStep(user, "Ctrl+Q in the preferences", window, Qt::Key_Q, Qt::ControlModifier);
            return;
        case Request::CloseB:
            activateStep(user, "B", window);
            keyStep(user, "Ctrl+W in B", window, Qt::Key_W, Qt::ControlModifier);
            return;
        case Request::CloseButtonOfA:
            user.then("A's close button", [] { return true; }, [this] { clickCloseButton(aWindow); });
            return;
        }
    }

    // A request that must wait for the questions up: nothing else is asked, nothing closes, the program goes on, and
    // the question to answer first is in front.
    void expectRefused(test::UserScript& user, const QString& what, const Lookup& first, int questions)
    {
        user.waitFor(what + " refused: " + QString::number(questions) + " question(s) up, the one to answer first in "
                         + "front, nothing closed and the program running",
                     [this, first, questions] {
                         return first() && isActive(first()) && questionsUp() == questions && terminations == 0
                             && isOnScreen(aWindow) && isOnScreen(bWindow);
                     });
    }

    void answer(test::UserScript& user, const QString& who, const Lookup& question, Question kind, Answer answer)
    {
        activateStep(user, who + "'s question", question);
        if (kind == Question::NewRouteSheet && answer == Answer::Confirm) {
            user.then("Grenoble chosen as destination", [] { return true; }, [question] {
                MyDocumentWindowContents* contents = MyDocumentWindowContents::of(windowUnder(question()));
                QTableView* destinations = contents->newRouteWindowController()->destinationTableView();
                const int row = rowShowing(destinations, QStringLiteral("LFLS"));
                ASSERT_GE(row, 0);
                clickRow(destinations, row);
            });
        }
        user.then(who + " answers", [question, answer] { return buttonFor(question(), answer) != nullptr; },
                  [question, answer] { QTest::mouseClick(buttonFor(question(), answer), Qt::LeftButton); });
    }

    // The user's moves for the row, from A's question up to the last answer.
    void play(test::UserScript& user, Question question, const Row& row)
    {
        ASSERT_NO_FATAL_FAILURE(startQuestion(user, question));
        ASSERT_NO_FATAL_FAILURE(makeRequest(user, row.request));
        if (row.request != Request::CloseB) {
            expectRefused(user, "the request", aQuestion, 1);
            answer(user, "A", aQuestion, question, row.a);
            return;
        }
        if (!row.bChanged) {
            user.waitFor("B closes, A's question stays", [this] {
                return !(bWindow && bWindow->isVisible()) && aQuestion() && questionsUp() == 1;
            });
            answer(user, "A", aQuestion, question, row.a);
            return;
        }
        user.waitFor("B asks its own question, A's stays",
                     [this] { return aQuestion() && bQuestion() && questionsUp() == 2 && terminations == 0; });
        if (row.meanwhile != Request::None) {
            // A's answer would return through B's question: B's is the one to answer first. A sheet runs no loop.
            ASSERT_NO_FATAL_FAILURE(makeRequest(user, row.meanwhile));
            expectRefused(user, "while both are up", question == Question::NewRouteSheet ? aQuestion : bQuestion, 2);
        }
        if (row.bFirst) {
            answer(user, "B", bQuestion, Question::SaveChanges, row.b);
            answer(user, "A", aQuestion, question, row.a);
            return;
        }
        answer(user, "A", aQuestion, question, row.a);
        if (row.whileAWaits != Request::None) {
            // A's answer waits for B's: A is still in the middle of its question.
            user.waitFor("A's question answered", [this] { return !aQuestion(); });
            ASSERT_NO_FATAL_FAILURE(makeRequest(user, row.whileAWaits));
            expectRefused(user, "while A's answer waits", bQuestion, 1);
        }
        answer(user, "B", bQuestion, Question::SaveChanges, row.b);
    }

    static bool isOpen(const QPointer<MyDocument>& document)
    {
        return document && MyDocumentController::shared().documents().contains(document.data());
    }

    File fileState(const QString& path, const QByteArray& original) const
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        if (data == original)
            return File::Original;
        if (data == foreignBytes)
            return File::Foreign;
        const MyDocumentReadResult read = MyDocumentFormat::readFromData(data, MyDocumentFormat::VentrelDocumentType, path);
        EXPECT_TRUE(read.flightData);
        EXPECT_EQ(read.flightData ? read.flightData->routeArray().size() : 0u, 2u) << "the changes written";
        return File::Written;
    }

    void expectLeft(const Row& row)
    {
        EXPECT_EQ(terminations, 0) << "the program still runs";
        EXPECT_EQ(describe(fileState(path("a"), aOriginal)), describe(row.aFile)) << "a.ventrel";
        EXPECT_EQ(describe(fileState(path("b"), bOriginal)), describe(row.bFile)) << "b.ventrel";
        EXPECT_EQ(isOpen(a), row.aRoutes >= 0) << "A open";
        if (isOpen(a) && row.aRoutes >= 0) {
            EXPECT_EQ(a->flightData()->routeArray().size(), size_t(row.aRoutes)) << "A's routes";
            EXPECT_EQ(a->isDocumentEdited(), row.aChanged) << "A changed";
        }
        EXPECT_EQ(isOpen(b), row.bOpen) << "B open";
        for (MyDocumentBase* document : MyDocumentController::shared().documents())
            EXPECT_TRUE(isOnScreen(document->window())) << "a document without its window";
    }

    // Quit once more, from a document window left: it asks about each changed document (Don't Save), then quits.
    void quitAskingAboutEachChangedDocument()
    {
        QList<QWidget*> changed; // their windows
        QPointer<QMainWindow> from;
        for (MyDocumentBase* document : MyDocumentController::shared().documents()) {
            if (document->isDocumentEdited())
                changed.append(document->window());
            from = document->window();
        }
        if (!from)
            return;
        QList<QWidget*> asked;
        const auto nextQuestion = [&asked]() -> QWidget* {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (qobject_cast<QMessageBox*>(widget) && widget->isVisible() && !asked.contains(windowUnder(widget)))
                    return widget;
            return nullptr;
        };
        test::UserScript user;
        user.describeStateWith(describeScreen);
        const Lookup window = [from] { return from.data(); };
        activateStep(user, "a document window", window);
        keyStep(user, "Ctrl+Q", window, Qt::Key_Q, Qt::ControlModifier);
        for (qsizetype index = 0; index < changed.size(); ++index)
            user.then(QStringLiteral("a save question"), [nextQuestion] { return nextQuestion() != nullptr; },
                      [nextQuestion, &asked] {
                          QWidget* question = nextQuestion();
                          asked.append(windowUnder(question));
                          QTest::mouseClick(buttonFor(question, Answer::DontSave), Qt::LeftButton);
                      });
        user.waitFor("the program quits", [this] { return terminations == 1; });
        ASSERT_TRUE(user.run()) << user.failure().toStdString();
        EXPECT_EQ(asked.size(), changed.size());
        for (QWidget* window : changed)
            EXPECT_TRUE(asked.contains(window)) << "a changed document was not asked about";
        EXPECT_TRUE(MyDocumentController::shared().documents().isEmpty());
    }
};

class QuestionInProgressTest : public TwoDocumentsTest, public ::testing::WithParamInterface<Table> {};

TEST_P(QuestionInProgressTest, IsAnsweredFirstWhateverTheUserDoesMeanwhile)
{
    const Table& table = GetParam();
    for (const Row& row : table.rows) {
        SCOPED_TRACE(row.name);
        const int failuresBefore = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        ASSERT_NO_FATAL_FAILURE(openDocuments(row.bChanged));
        test::UserScript user;
        user.describeStateWith(describeScreen);
        play(user, table.question, row);
        user.waitFor("no question left", [] { return questionsUp() == 0; });
        EXPECT_TRUE(user.run()) << user.failure().toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        expectLeft(row);
        const bool rowPassed
            = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() == failuresBefore;
        if (rowPassed)
            quitAskingAboutEachChangedDocument();
        closeDocuments();
    }
}

INSTANTIATE_TEST_SUITE_P(Questions, QuestionInProgressTest, ::testing::ValuesIn(tables),
                         [](const ::testing::TestParamInfo<Table>& info) { return std::string(info.param.name); });

// A document opened and changed while a quit asks about another one is asked about in its turn.
TEST_F(TwoDocumentsTest, QuitAsksAboutADocumentOpenedWhileItAsks)
{
    ASSERT_NO_FATAL_FAILURE(openDocuments(false));
    QPointer<MyDocument> c;
    const Lookup cWindow = [&c]() -> QWidget* { return c ? c->window() : nullptr; };
    const Lookup cQuestion = [cWindow] { return questionOver(cWindow()); };
    test::UserScript user;
    user.describeStateWith(describeScreen);
    ASSERT_NO_FATAL_FAILURE(makeRequest(user, Request::QuitFromAtlas));
    user.waitFor("the quit asks about A", [this] { return aQuestion() && questionsUp() == 1; });
    const Lookup bWindowNow = [this] { return bWindow.data(); };
    activateStep(user, "B", bWindowNow);
    keyStep(user, "Ctrl+N in B", bWindowNow, Qt::Key_N, Qt::ControlModifier);
    user.waitFor("a new document C", [&c] {
        const QList<MyDocumentBase*>& documents = MyDocumentController::shared().documents();
        c = documents.size() == 3 ? static_cast<MyDocument*>(documents.last()) : nullptr;
        return c && isOnScreen(c->window());
    });
    activateStep(user, "C", cWindow);
    keyStep(user, "Ctrl+Shift+N in C", cWindow, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    answer(user, "C", cQuestion, Question::NewRouteSheet, Answer::Confirm);
    user.waitFor("C changed", [&c, cQuestion] { return !cQuestion() && c->isDocumentEdited(); });
    answer(user, "A", aQuestion, Question::SaveChanges, Answer::DontSave);
    answer(user, "C", cQuestion, Question::SaveChanges, Answer::DontSave);
    user.waitFor("the program quits", [this] { return terminations == 1; });
    EXPECT_TRUE(user.run()) << user.failure().toStdString();
    EXPECT_TRUE(MyDocumentController::shared().documents().isEmpty());
}

} // namespace

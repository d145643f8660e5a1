/*
 * Drives two open documents through scripted user steps: a question is put up over A, another
 * request is made meanwhile, the questions are answered, and the files and open documents are
 * checked. openDocuments comes first, because it fills the guarded pointers that the other methods
 * read. The step methods then queue work on a test::UserScript, and their lambdas run when the
 * script does, so most of them look windows up at that moment instead of keeping a pointer. Quits
 * are observed through the terminations counter, which the delegate's terminate handler raises.
 */
#pragma once
// Two documents A and B from their files, side by side, A changed, with the atlas window and the preferences open
// behind them; the user's hands on their windows, menus and questions, and what the files hold afterwards.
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

#include "MyMapViewControllerV2.h"
#include "MyRoute.h"
#include "MyToolbar.h"
#include "MyWayPoint.h"

#include <QLineEdit>
#include <QMenuBar>

#include <algorithm>

namespace twodocuments {

using namespace shelltest;
using namespace questiontest;

// QuitAsks: the question that a quit from A asks about A's changes.
enum class Question { SaveChanges, Revert, ChangedOnDisk, NewRouteSheet, QuitAsks };
// What the user asks for while A's question is up; None leaves the question alone. CloseButtonOfA
// aims at the window under the question, where clickCloseButton sends no event if a dialog blocks
// it.
enum class Request { None, QuitFromB, QuitFromAtlas, QuitFromPreferences, CloseB, CloseButtonOfA };
// What a file holds at the end: what it held, the document's changes, or what another program wrote meanwhile.
enum class File { Original, Written, Foreign };

// fileState recognises these bytes by exact comparison, so they must differ from what a document
// writes.
inline const QByteArray foreignBytes = "written by another program\n";

inline QString describe(File file)
{
    switch (file) {
    case File::Original:
        return QStringLiteral("as it was");
    case File::Written:
        return QStringLiteral("the document's changes");
    case File::Foreign:
        return QStringLiteral("the other program's bytes");
    }
    // Reached only by a value outside the enumeration, since each named state returns above.
    return {};
}

// A window or a question, looked up each time a step asks for it.
using Lookup = std::function<QWidget*()>;

// One test may run several rows: openDocuments starts a row and closeDocuments clears it, while
// the delegate, the folder and the two panels stay for the next.
class TwoDocumentsTest : public ::testing::Test {
protected:
    std::unique_ptr<MyAppDelegate> delegate;
    // Stays 0 while a quit is refused and becomes 1 when one goes through; openDocuments sets it
    // back for each row.
    int terminations = 0;
    QTemporaryDir folder;
    // Guarded pointers turn null when the document or window is deleted, so a step or check that
    // runs after a close can test them instead of reading freed memory.
    QPointer<MyDocument> a;
    QPointer<MyDocument> b;
    QPointer<QMainWindow> aWindow;
    QPointer<QMainWindow> bWindow;
    // The panels outlive a row, and openDocuments opens them again only if one of these has become
    // null.
    QPointer<QWidget> atlas;
    QPointer<QWidget> preferences;
    // The exact bytes written before the document was opened, for comparison with the file at the
    // end.
    QByteArray aOriginal;
    QByteArray bOriginal;
    // Gives null while no question is up and also once the window is gone, so a step can poll it
    // before the question exists.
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
        // The order matters: clearing after the licence flag is set would lose it, and both must
        // be done before the delegate is built so that it starts from these settings.
        QSettings().clear();
        MySettings::setBool(QStringLiteral("LicenseAccepted"), true);
        delegate = std::make_unique<MyAppDelegate>();
        delegate->awakeFromNib();
        // The handler just counts, so the test goes on after a quit and can examine what is left.
        delegate->setTerminateHandler([this] { ++terminations; });
        delegate->atlasStructure()->setAirportDatabase(MyAirportDatabase::sharedAirportDB());
    }

    void TearDown() override
    {
        // Documents go while the delegate still exists, and the settings are cleared last so that
        // anything stored on the way does not reach the next test.
        closeDocuments();
        delegate.reset();
        QSettings().clear();
    }

    // path("a") gives a.ventrel in the temporary folder, which is removed together with the
    // fixture.
    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name) + ".ventrel"); }

    // A and B from their files, side by side, A changed; the atlas window and the preferences open behind them.
    void openDocuments(bool bChanged)
    {
        terminations = 0;
        // Each file starts with a single route, the count that fileState later builds on.
        aOriginal = writeDocument(path("a"), {"LFLG", "LFLS"});
        bOriginal = writeDocument(path("b"), {"LFLP", "LFLB"});
        a = open(path("a"));
        b = open(path("b"));
        ASSERT_TRUE(a && b);
        aWindow = a->window();
        bWindow = b->window();
        // A fatal assertion inside a helper returns from that helper alone; the wrapper makes this
        // method stop as well.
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
        // The list is read afresh on each pass because removal shortens it. A document leaves the
        // controller before it is deleted, so the controller does not keep a pointer to a dead
        // object.
        while (!controller.documents().isEmpty()) {
            MyDocumentBase* document = controller.documents().constFirst();
            controller.removeDocument(document);
            delete document;
        }
    }

    // Returns the bytes so that the caller can later tell an untouched file from a rewritten one.
    // The local QFile closes on return, which flushes the data before the document is opened.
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
        // A null document fails the expectation before its window is asked for, and is still
        // returned; openDocuments stops on it.
        EXPECT_TRUE(document && QTest::qWaitForWindowExposed(document->window()));
        return document;
    }

    // A change of the document's own: one more route.
    static void change(MyDocument* document)
    {
        auto job = std::make_shared<MyInsertRouteJob>();
        job->setRoute(makeRoute({"LFHU", "LSGS"}, 46.0));
        // An index equal to the route count appends: with one route from the file, the new one
        // goes in at index 1.
        job->setRouteIndex(document->flightData()->routeArray().size());
        document->runJob(job);
        ASSERT_TRUE(document->isDocumentEdited());
    }

    // Opened from A's window by their keys.
    void openPanels()
    {
        // A gets the keyboard back before each shortcut, since the panel just opened may have
        // taken it, and once more at the end so that a row starts from A.
        activate(aWindow);
        press(aWindow, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        // The single equals sign is intended: each poll stores the lookup's result, and the wait
        // ends when it is not null.
        ASSERT_TRUE(QTest::qWaitFor([this] { return (atlas = visibleWindowNamed("MyAtlasWindow")); }));
        activate(aWindow);
        press(aWindow, Qt::Key_Comma, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([this] { return (preferences = visibleWindowNamed("MyPreferencesWindow")); }));
        activate(aWindow);
    }

    // Acts at once and blocks until the window is active, unlike activateStep, which queues the
    // same thing for a script.
    static void activate(QWidget* window)
    {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // The window comes to the front with the keyboard, as the window manager does on a click in it.
    static void activateStep(test::UserScript& user, const QString& what, const Lookup& window)
    {
        // Two steps, because activation is asynchronous: the request is made once the window
        // shows, and the script goes no further until the window is active. The lookup runs again
        // each time, so the window need not exist when the step is queued.
        user.then(what + " shows", [window] { return window() != nullptr; }, [window] { window()->activateWindow(); })
            .waitFor(what + " has the keyboard", [window] { return isActive(window()); });
    }

    // A key pressed where the keyboard is in the window.
    static void keyStep(test::UserScript& user, const QString& what, const Lookup& window, Qt::Key key,
                        Qt::KeyboardModifiers modifiers)
    {
        // The condition holds at once, so the caller must queue an activateStep first to be sure
        // the window exists and has the keyboard.
        user.then(what, [] { return true; }, [window, key, modifiers] { press(window(), key, modifiers); });
    }

    // A menu of the window's menu bar opened with a click, then the item chosen with a click.
    static void chooseStep(test::UserScript& user, QMainWindow* window, const char* menuKey, const char* itemKey)
    {
        // Menu and item are found while queuing, not while running, so the window must already
        // exist and must outlive these steps. The assertion is the reason callers wrap this call.
        QMenu* menu = menuBarMenu(window, menuKey);
        QAction* item = menuItem(menu, itemKey);
        ASSERT_TRUE(menu && item) << itemKey;
        user.then(QString::fromLatin1(menuKey) + " opened", [] { return true; },
                  [window, menu] {
                      QMenuBar* bar = menuBarOf(window);
                      // The menu's own action is its entry in the bar; the click lands in the
                      // middle of that entry, in the bar's coordinates.
                      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
                  })
            .then(QString::fromLatin1(itemKey) + " chosen", [menu, item] { return menu->isVisible() && item->isEnabled(); },
                  [menu, item] { QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center()); });
    }

    // Called from a lookup while the script runs, so it returns the guarded pointers' current
    // values. None and CloseButtonOfA fall to the default, A's window.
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
            // No activation comes first: the close event is sent straight to the window and does
            // not depend on the keyboard.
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
                // Closing flushes the foreign bytes, so they are in the file before Ctrl+S makes A
                // save over it.
                file.close();
                press(aWindow, Qt::Key_S, Qt::ControlModifier);
            });
            break;
        case Question::NewRouteSheet:
            activateStep(user, "A", window);
            keyStep(user, "Ctrl+Shift+N in A", window, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        case Question::QuitAsks:
            activateStep(user, "A", window);
            keyStep(user, "Ctrl+Q in A", window, Qt::Key_Q, Qt::ControlModifier);
            break;
        }
        // Common to all the questions: the script waits here until the question is over A and
        // active, so whatever is queued next finds it up.
        activateStep(user, "A's question", aQuestion);
    }

    void makeRequest(test::UserScript& user, Request request)
    {
        // Captures the request by value because the lambda outlives this call and runs with the
        // script.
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
    void expectRefused(test::UserScript& user, const QString& what, const Lookup& first, int questions,
                       int openDocuments = 2)
    {
        // All parts must hold in the same poll. With A's question up and Ctrl+Q pressed in B, that
        // means one question, two documents on screen and no termination; a row that has already
        // closed a document passes a smaller openDocuments. The lookup is tested before use
        // because it may give null.
        user.waitFor(what + " refused: " + QString::number(questions) + " question(s) up, the one to answer first in "
                         + "front, nothing closed and the program running",
                     [first, questions, openDocuments, this] {
                         const QList<MyDocumentBase*>& documents = MyDocumentController::shared().documents();
                         return first() && isActive(first()) && questionsUp() == questions && terminations == 0
                             && documents.size() == openDocuments
                             && std::all_of(documents.cbegin(), documents.cend(),
                                            [](MyDocumentBase* document) { return isOnScreen(document->window()); });
                     });
    }

    // A's first waypoint renamed in the toolbar's Name field: a click in the field, the name typed, Return.
    void renameStep(test::UserScript& user, const QString& name)
    {
        const Lookup window = [this] { return aWindow.data(); };
        // The selection has to come before the click, because the next step waits for the Name
        // field to be enabled.
        activateStep(user, "A", window);
        selectFirstWayPointStep(user);
        user.then("a click in the Name field, " + name + " typed and Return",
                  [this] { return a->toolbar()->nameTextField()->isEnabled(); },
                  [this, name] {
                      QLineEdit* field = a->toolbar()->nameTextField();
                      QTest::mouseClick(field, Qt::LeftButton);
                      // Ctrl+A selects the old name so that the typed one replaces it instead of
                      // being added to it; Return then commits the edit.
                      QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                      QTest::keyClicks(field, name);
                      QTest::keyClick(field, Qt::Key_Return);
                  })
            .waitFor("A renamed its waypoint", [this, name] { return hasWayPointNamed(a, name); });
    }

    // A's first waypoint selected alone, as Go To does: the toolbar's fields show it.
    void selectFirstWayPointStep(test::UserScript& user)
    {
        user.then("A's first waypoint selected", [this] { return a != nullptr; }, [this] {
            MyDocumentWindowContents* contents = MyDocumentWindowContents::of(aWindow);
            // Taking the front elements requires a route with a waypoint, which the files from
            // openDocuments provide.
            contents->mapViewController()->gotoWayPoint(a->flightData()->routeArray().front()->wayPointArray().front(),
                                                        true);
            // Refreshes the toolbar right after the selection, so the following steps find its
            // fields up to date.
            contents->validateToolbarItems();
        });
    }

    // Looks through every route, so the waypoint is found wherever it stands. The document must
    // not be null.
    static bool hasWayPointNamed(const MyDocument* document, const QString& name)
    {
        for (const auto& route : document->flightData()->routeArray())
            for (const auto& wayPoint : route->wayPointArray())
                if (wayPoint->name() == name)
                    return true;
        return false;
    }

    // The kind matters just for confirming the new-route sheet, where a destination is picked
    // before the button is clicked; the other answers go straight to the button.
    void answer(test::UserScript& user, const QString& who, const Lookup& question, Question kind, Answer answer)
    {
        activateStep(user, who + "'s question", question);
        if (kind == Question::NewRouteSheet && answer == Answer::Confirm) {
            user.then("Grenoble chosen as destination", [] { return true; }, [question] {
                // The sheet's controller belongs to the contents of the document window
                // underneath, so that window is reached through the question. A fatal assertion
                // here leaves the lambda, not the script.
                MyDocumentWindowContents* contents = MyDocumentWindowContents::of(windowUnder(question()));
                QTableView* destinations = contents->newRouteWindowController()->destinationTableView();
                const int row = rowShowing(destinations, QStringLiteral("LFLS"));
                ASSERT_GE(row, 0);
                clickRow(destinations, row);
            });
        }
        // Waits until the question offers a button for this answer, then looks both up again for
        // the click.
        user.then(who + " answers", [question, answer] { return buttonFor(question(), answer) != nullptr; },
                  [question, answer] { QTest::mouseClick(buttonFor(question(), answer), Qt::LeftButton); });
    }

    // A live pointer is not enough: a document can have left the controller's list and not yet be
    // deleted, and it then counts as closed.
    static bool isOpen(const QPointer<MyDocument>& document)
    {
        return document && MyDocumentController::shared().documents().contains(document.data());
    }

    // Exact matches are tried first, and other contents must read back as a document.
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
        // One route from the file and one inserted by change make two. If reading fails the count
        // is taken as 0, so the check fails without touching a null pointer.
        EXPECT_EQ(read.flightData ? read.flightData->routeArray().size() : 0u, 2u) << "the changes written";
        return File::Written;
    }

    // Quit once more, from a document window left: it asks about each changed document (Don't Save), then quits.
    void quitAskingAboutEachChangedDocument()
    {
        // Collected before the quit, which closes the documents. Afterwards these pointers serve
        // just as addresses to compare and are not dereferenced.
        QList<QWidget*> changed; // their windows
        QPointer<QMainWindow> from;
        for (MyDocumentBase* document : MyDocumentController::shared().documents()) {
            if (document->isDocumentEdited())
                changed.append(document->window());
            // Ends up as the last document's window, though any would do; it stays null when no
            // document is left, and there is then nothing to quit from.
            from = document->window();
        }
        if (!from)
            return;
        QList<QWidget*> asked;
        // Skips boxes over windows already answered, so one that is still closing is not clicked
        // twice. With A and B changed, the first pass may record A's window and the second then
        // finds B's.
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
        // Queues one answer for each changed document. The list of asked windows is captured by
        // reference, which holds because the script runs before this method returns.
        for (qsizetype index = 0; index < changed.size(); ++index)
            user.then(QStringLiteral("a save question"), [nextQuestion] { return nextQuestion() != nullptr; },
                      [nextQuestion, &asked] {
                          QWidget* question = nextQuestion();
                          asked.append(windowUnder(question));
                          QTest::mouseClick(buttonFor(question, Answer::DontSave), Qt::LeftButton);
                      });
        // Exactly one termination is expected, so no quit may have gone through earlier in the
        // row.
        user.waitFor("the program quits", [this] { return terminations == 1; });
        ASSERT_TRUE(user.run()) << user.failure().toStdString();
        // Equal counts, together with each changed window being found below, mean that each was
        // asked about once and no unchanged document was.
        EXPECT_EQ(asked.size(), changed.size());
        for (QWidget* window : changed)
            EXPECT_TRUE(asked.contains(window)) << "a changed document was not asked about";
        EXPECT_TRUE(MyDocumentController::shared().documents().isEmpty());
    }};

} // namespace twodocuments

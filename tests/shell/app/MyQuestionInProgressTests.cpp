// Two documents A and B open side by side, A changed; a question of A is up (its "save changes?" question after its
// close button or a quit, Revert to Saved's question, the "file changed on disk" question of a save, the new-route
// sheet), and the rest of the program still takes clicks and keys. Whatever the user does meanwhile (quit from B, from
// the atlas window or from the preferences, close B, click A's close button again), A's question is answered first:
// a quit stops there with the question to answer in front, nothing is asked twice, no window goes while its question
// is up, and B's own close still asks B. An answer is carried out the moment it is given, even while B's question is
// up: A closes, its file is written, its revert runs, and what the user does in A afterwards stays. The files hold
// what the answers said. Driven with real clicks and keys on the application's menus and the real questions.
#include "MyAtlasWindowSheets.h"
#include "TwoDocumentsTest.h"

#include <vector>

using namespace shelltest;
using namespace questiontest;
using namespace twodocuments;

namespace {

// A's file holds one route and A shows two (its change); B the same when it is changed.
struct Row {
    const char* name;
    Request request;
    bool bChanged = false;
    Answer a = Answer::Cancel; // to A's question
    // When B asks its own question (File > Close of B changed): B's answer, whether B answers first, a request made
    // while both questions are up, and, once A has answered first and its answer is carried out while B's question
    // is still up, a rename in A and a request.
    Answer b = Answer::Cancel;
    bool bFirst = false;
    Request meanwhile = Request::None;
    bool renameInA = false;
    Request afterA = Request::None;
    // What is left.
    File aFile = File::Original;
    int aRoutes = -1; // -1: A closed
    bool aChanged = false;
    File bFile = File::Original;
    bool bOpen = true;
    bool quits = false;
};

const QString renamed = QStringLiteral("EDITED");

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
         {.name = "close B, Don't Save closes A at once, quit from the atlas refused at B's question, B saves",
          .request = R::CloseB, .bChanged = true, .a = An::DontSave, .b = An::Save, .afterA = R::QuitFromAtlas,
          .bFile = File::Written, .bOpen = false},
         {.name = "close B, Save writes and closes A at once, B cancels", .request = R::CloseB, .bChanged = true,
          .a = An::Save, .aFile = File::Written},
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
         {.name = "close B, Revert runs at once, a rename in A stays as B cancels", .request = R::CloseB,
          .bChanged = true, .a = An::Confirm, .renameInA = true, .aRoutes = 1, .aChanged = true},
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
         {.name = "close B, Cancel to A, a rename in A, quit from the preferences refused at B's question",
          .request = R::CloseB, .bChanged = true, .b = An::DontSave, .renameInA = true,
          .afterA = R::QuitFromPreferences, .aFile = File::Foreign, .aRoutes = 2, .aChanged = true, .bOpen = false},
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
         {.name = "close B, Create Route at once, B cancels", .request = R::CloseB, .bChanged = true,
          .a = An::Confirm, .aRoutes = 3, .aChanged = true},
     }},
    {"QuitAsks",
     Question::QuitAsks,
     {
         {.name = "quit from B changed, refused, Cancel", .request = R::QuitFromB, .bChanged = true, .aRoutes = 2,
          .aChanged = true},
         {.name = "close B, Don't Save closes A, the quit stops at B's question, B cancels", .request = R::CloseB,
          .bChanged = true, .a = An::DontSave},
         {.name = "close B, Cancel to A stops the quit, B Don't Save", .request = R::CloseB, .bChanged = true,
          .b = An::DontSave, .aRoutes = 2, .aChanged = true, .bOpen = false},
         {.name = "close B, B Don't Save first, A saves and the quit ends", .request = R::CloseB, .bChanged = true,
          .a = An::Save, .b = An::DontSave, .bFirst = true, .aFile = File::Written, .bOpen = false, .quits = true},
     }},
};

// A's answer closes A: the close question's Save and Don't Save.
bool closesA(Question question, Answer answer)
{
    return (question == Question::SaveChanges || question == Question::QuitAsks) && answer != Answer::Cancel;
}

class QuestionInProgressTest : public TwoDocumentsTest, public ::testing::WithParamInterface<Table> {
protected:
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
            // The quit would ask about A first: A's question is in front.
            ASSERT_NO_FATAL_FAILURE(makeRequest(user, row.meanwhile));
            expectRefused(user, "while both are up", aQuestion, 2);
        }
        if (row.bFirst) {
            answer(user, "B", bQuestion, Question::SaveChanges, row.b);
            answer(user, "A", aQuestion, question, row.a);
            return;
        }
        answer(user, "A", aQuestion, question, row.a);
        user.waitFor("A's answer carried out at once, B's question still up",
                     [this, question, row] { return bQuestion() && questionsUp() == 1 && isCarriedOut(question, row.a); });
        if (row.renameInA)
            renameStep(user, renamed);
        if (row.afterA != Request::None) {
            ASSERT_NO_FATAL_FAILURE(makeRequest(user, row.afterA));
            expectRefused(user, "once A has answered", bQuestion, 1, closesA(question, row.a) ? 1 : 2);
        }
        answer(user, "B", bQuestion, Question::SaveChanges, row.b);
    }

    // What A's answer does, done before anything else is answered.
    bool isCarriedOut(Question question, Answer answer) const
    {
        if (closesA(question, answer))
            return !isOpen(a) && (answer != Answer::Save || fileState(path("a"), aOriginal) == File::Written);
        if (!isOpen(a) || aQuestion())
            return false;
        const bool confirmed = answer == Answer::Confirm;
        switch (question) {
        case Question::Revert:
            return a->flightData()->routeArray().size() == (confirmed ? 1u : 2u) && a->isDocumentEdited() != confirmed;
        case Question::ChangedOnDisk:
            return fileState(path("a"), aOriginal) == (confirmed ? File::Written : File::Foreign);
        case Question::NewRouteSheet:
            return a->flightData()->routeArray().size() == (confirmed ? 3u : 2u);
        default:
            return true;
        }
    }

    void expectLeft(const Row& row)
    {
        EXPECT_EQ(terminations, row.quits ? 1 : 0) << "the program quits, or still runs";
        if (row.renameInA && isOpen(a)) {
            EXPECT_TRUE(hasWayPointNamed(a, renamed)) << "the rename made in A after its answer";
        }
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
};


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

// The second document in the middle of a question stops a quit before anything is asked of the first one.
TEST_F(TwoDocumentsTest, AQuitAsksNothingWhileALaterDocumentIsInAQuestion)
{
    ASSERT_NO_FATAL_FAILURE(openDocuments(true));
    const Lookup bWindowNow = [this] { return bWindow.data(); };
    test::UserScript user;
    user.describeStateWith(describeScreen);
    activateStep(user, "B", bWindowNow);
    ASSERT_NO_FATAL_FAILURE(chooseStep(user, bWindow, "menu-file", "menu-item-revert"));
    activateStep(user, "B's question", bQuestion);
    ASSERT_NO_FATAL_FAILURE(makeRequest(user, Request::QuitFromAtlas));
    expectRefused(user, "the quit", bQuestion, 1);
    answer(user, "B", bQuestion, Question::Revert, Answer::Cancel);
    user.waitFor("no question left", [] { return questionsUp() == 0; });
    EXPECT_TRUE(user.run()) << user.failure().toStdString();
    EXPECT_TRUE(a->isDocumentEdited() && b->isDocumentEdited());
    EXPECT_EQ(terminations, 0);
}

// A close question cancelled while the Name field held typing gives the keyboard back to the field: the typing is
// entered (the question knows of it) and the next keys go on in the field.
TEST_F(TwoDocumentsTest, ACancelledCloseGivesTheKeyboardBackToTheFieldTypedIn)
{
    ASSERT_NO_FATAL_FAILURE(openDocuments(false));
    const Lookup aWindowNow = [this] { return aWindow.data(); };
    QLineEdit* field = a->toolbar()->nameTextField();
    test::UserScript user;
    user.describeStateWith(describeScreen);
    activateStep(user, "A", aWindowNow);
    selectFirstWayPointStep(user);
    user.then("a click in the Name field and XY typed", [field] { return field->isEnabled(); },
              [field] {
                  QTest::mouseClick(field, Qt::LeftButton);
                  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                  QTest::keyClicks(field, QStringLiteral("XY"));
              });
    keyStep(user, "Ctrl+W in A", aWindowNow, Qt::Key_W, Qt::ControlModifier);
    answer(user, "A", aQuestion, Question::SaveChanges, Answer::Cancel);
    user.waitFor("A's question gone", [this] { return !aQuestion(); });
    activateStep(user, "A, as the window manager gives it back", aWindowNow);
    user.then("z typed where the keyboard is", [] { return true; },
              [this] { press(aWindow, Qt::Key_Z, Qt::NoModifier); });
    EXPECT_TRUE(user.run()) << user.failure().toStdString();
    EXPECT_TRUE(hasWayPointNamed(a, QStringLiteral("XY"))) << "the typing entered before the question";
    EXPECT_TRUE(field->hasFocus()) << "the keyboard is back in the Name field";
    EXPECT_EQ(field->text().size(), 3) << "z typed in the field";
    EXPECT_EQ(QString(field->text()).remove(QLatin1Char('z')), QStringLiteral("XY"));
}

// An alert of the atlas window stops a quit from a document window, as a document's question does; its completion
// then runs as answered.
TEST_F(TwoDocumentsTest, AQuitStopsAtTheAtlasWindowsAlert)
{
    ASSERT_NO_FATAL_FAILURE(openDocuments(false));
    int answered = 0;
    MyAtlasWindowSheets::shared().beginAlertSheet(
        atlas, {QStringLiteral("Download the atlas?"), QString(), {QStringLiteral("Download"), QStringLiteral("Cancel")}, 1},
        [&answered](int returnCode) { answered = returnCode; });
    const Lookup alert = [this]() -> QWidget* {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox*>(widget) && widget->isVisible() && windowUnder(widget) == atlas)
                return widget;
        return nullptr;
    };
    const Lookup bWindowNow = [this] { return bWindow.data(); };
    test::UserScript user;
    user.describeStateWith(describeScreen);
    user.waitFor("the atlas window's alert", [alert] { return alert() != nullptr; });
    activateStep(user, "B", bWindowNow);
    keyStep(user, "Ctrl+Q in B", bWindowNow, Qt::Key_Q, Qt::ControlModifier);
    expectRefused(user, "the quit", alert, 1);
    user.then("the alert's Cancel", [alert] { return alert() != nullptr; }, [alert] {
        QTest::mouseClick(qobject_cast<QMessageBox*>(alert())->escapeButton(), Qt::LeftButton);
    });
    user.waitFor("the alert's completion", [&answered] { return answered == MyAlertFirstButtonReturn + 1; });
    EXPECT_TRUE(user.run()) << user.failure().toStdString();
    EXPECT_EQ(terminations, 0);
    EXPECT_EQ(MyDocumentController::shared().documents().size(), 2);
}

} // namespace

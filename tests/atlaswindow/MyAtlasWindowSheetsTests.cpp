// The window-modal sheets of the atlas window answer with the return code of the button pressed.
#include "FileDialogUser.h"
#include "MyAtlasWindowSheets.h"
#include "MySettings.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Each pass opens a sheet, presses one button and compares the code passed to the callback. The
// callback answers later than the press, so the result is awaited and not read at once.
TEST(MyAtlasWindowSheets, anAlertAnswersTheCodeOfItsButtonAndCancelsOnEscape)
{
    QMainWindow window;
    window.show();
    // The last value is the index of the cancel button, counted in the order of the titles: 1 is
    // "Cancel".
    MyAtlasAlert alert {QStringLiteral("Message"), QStringLiteral("Details"),
                        {QStringLiteral("OK"), QStringLiteral("Cancel"), QStringLiteral("Choose")}, 1};
    // A code is 1000 plus the index of the button's title: "Choose" is at index 2 and gives 1002.
    // The empty title stands for Escape, which must give the 1001 of "Cancel".
    for (const auto& [press, expected] : std::vector<std::pair<QString, int>> {{"Choose", 1002}, {"OK", 1000}, {"", 1001}}) {
        // No button answers 0, so 0 can mean "not answered yet" in the wait below.
        int answer = 0;
        MyAtlasWindowSheets::shared().beginAlertSheet(&window, alert, [&](int code) { answer = code; });
        QMessageBox* box = window.findChild<QMessageBox*>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowModality(), Qt::WindowModal);
        EXPECT_EQ(box->text(), "Message");
        EXPECT_EQ(box->informativeText(), "Details");
        if (press.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            // Found by title and not by position, since a message box arranges its buttons as the
            // platform does. A title that matches none presses nothing, and the wait then fails.
            for (QAbstractButton* button : box->buttons())
                if (button->text() == press)
                    QTest::mouseClick(button, Qt::LeftButton);
        }
        ASSERT_TRUE(test::waitUntil([&] { return answer != 0; }));
        EXPECT_EQ(answer, expected) << press.toStdString();
        // The old box has to be gone before the next pass, where findChild could otherwise return
        // it in place of the new one.
        ASSERT_TRUE(test::waitUntil([&] { return window.findChild<QMessageBox*>() == nullptr; }));
    }
}

// Escape and closing reach the box by different events, a key press and a close event, so each of
// the four layouts is tried with both: eight sheets in all.
TEST(MyAtlasWindowSheets, escapeAndClosingAnswerTheCancelButtonOfEveryLayout)
{
    QMainWindow window;
    window.show();
    const struct {
        QStringList titles;
        int cancelButtonIndex;
    } layouts[] = {
        {{"OK", "Cancel", "Choose Folder"}, 1}, // first download
        {{"OK", "Find Folder"}, 0},             // missing folder
        {{"Cancel", "Choose Folder"}, 0},       // folder errors
        {{"Cancel"}, 0},                        // download errors
    };
    for (const auto& layout : layouts) {
        for (const bool escape : {true, false}) {
            // The assertions are shared by all the passes; the trace tells which layout and which
            // way failed.
            SCOPED_TRACE(testing::Message() << layout.titles.join(u',').toStdString() << (escape ? " Escape" : " close"));
            int answer = 0;
            MyAtlasWindowSheets::shared().beginAlertSheet(
                &window, {QStringLiteral("Message"), QString(), layout.titles, layout.cancelButtonIndex},
                [&](int code) { answer = code; });
            QMessageBox* box = window.findChild<QMessageBox*>();
            ASSERT_NE(box, nullptr);
            if (escape)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->close();
            ASSERT_TRUE(test::waitUntil([&] { return answer != 0; }));
            // The first layout expects the second button's code, the other three the first one's,
            // so a fixed cancel code could not pass.
            EXPECT_EQ(answer, MyAlertFirstButtonReturn + layout.cancelButtonIndex);
            ASSERT_TRUE(test::waitUntil([&] { return window.findChild<QMessageBox*>() == nullptr; }));
        }
    }
}

// The choose-folder sheet is Qt's own dialog, as every other file dialog of the program, and starts where an atlas
// folder was last chosen, the Documents folder the first time; a cancelled sheet chooses and remembers nothing.
TEST(MyAtlasWindowSheets, theChooseFolderSheetIsQtsOwnAndStartsWhereAnAtlasFolderWasLastChosen)
{
    test::TemporaryHome home;
    // The setting under which the folder last chosen from is kept. It is removed before the first
    // sheet, which must find nothing remembered, and at the end, so that later tests do not start
    // from it.
    const QString remembered = QStringLiteral("AtlasFolderDialogFolder");
    MySettings::remove(remembered);
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("Charts/Atlas VAC"));
    const QString charts = QFileInfo(folder.filePath(QStringLiteral("Charts"))).absoluteFilePath();
    QMainWindow window;
    window.show();

    // One answer for each sheet: the first picks "Atlas VAC" inside Charts, the two empty ones
    // cancel. The second cancel shows that the first one left the remembered folder alone.
    test::FileDialogUser user({{charts, QStringLiteral("Atlas VAC")}, {}, {}});
    QStringList chosen;
    for (int i = 0; i < 3; ++i) {
        bool answered = false;
        MyAtlasWindowSheets::shared().beginChooseFolderSheet(&window, [&](const QString& path) {
            chosen << path;
            answered = true;
        });
        ASSERT_TRUE(test::waitUntil([&] { return answered; }));
        ASSERT_TRUE(test::waitUntil([&] { return window.findChild<QFileDialog*>() == nullptr; }));
    }
    EXPECT_EQ(user.qtsOwn, QList<bool>(3, true));
    // What is remembered is the folder that holds the chosen one: after "Charts/Atlas VAC" the
    // next sheet starts in Charts.
    EXPECT_EQ(user.startFolders, (QStringList {home.documents(), charts, charts}));
    // A cancelled sheet still calls back, with an empty path, so a caller has to test for that
    // before using it.
    EXPECT_EQ(chosen, (QStringList {QDir(charts).filePath(QStringLiteral("Atlas VAC")), QString(), QString()}));
    MySettings::remove(remembered);
}

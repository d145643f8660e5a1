// The window-modal sheets of the atlas window answer with the return code of the button pressed.
#include "MyAtlasWindowSheets.h"
#include "TestSupport.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(MyAtlasWindowSheets, anAlertAnswersTheCodeOfItsButtonAndCancelsOnEscape)
{
    QMainWindow window;
    window.show();
    MyAtlasAlert alert {QStringLiteral("Message"), QStringLiteral("Details"),
                        {QStringLiteral("OK"), QStringLiteral("Cancel"), QStringLiteral("Choose")}, 1};
    for (const auto& [press, expected] : std::vector<std::pair<QString, int>> {{"Choose", 1002}, {"OK", 1000}, {"", 1001}}) {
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
            for (QAbstractButton* button : box->buttons())
                if (button->text() == press)
                    QTest::mouseClick(button, Qt::LeftButton);
        }
        ASSERT_TRUE(test::waitUntil([&] { return answer != 0; }));
        EXPECT_EQ(answer, expected) << press.toStdString();
        ASSERT_TRUE(test::waitUntil([&] { return window.findChild<QMessageBox*>() == nullptr; }));
    }
}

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
            EXPECT_EQ(answer, MyAlertFirstButtonReturn + layout.cancelButtonIndex);
            ASSERT_TRUE(test::waitUntil([&] { return window.findChild<QMessageBox*>() == nullptr; }));
        }
    }
}

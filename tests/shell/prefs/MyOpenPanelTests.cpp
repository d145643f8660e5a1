/*
 * Makes a small folder on disk and runs the shared open panel over it twice, once typing a file's
 * name and once pressing Escape. The panel carries its title, its folder and the filter that
 * decides what is listed. Each run blocks until its dialog closes, so the action on the dialog is
 * set up first, and what it saw is checked after the run returns.
 */
#include "FileDialogUser.h"
#include "MyOpenPanel.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using test::whenTheDialogLists;

// The desktop's panel lists what the panel's delegate accepts, and gives the chosen file, or nothing on Cancel.
TEST(MyOpenPanelRunner, TheDialogListsWhatTheDelegateAccepts)
{
    QTemporaryDir folder;
    for (const char* name : {"France.ecw", "France.tfw", "notes.txt"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        file.open(QIODevice::WriteOnly);
    }
    QDir().mkpath(folder.filePath(QStringLiteral("Corse")));

    MyOpenPanel panel;
    panel.title = QStringLiteral("Choose a chart");
    panel.message = QStringLiteral("ECW files only");
    panel.directory = folder.path();
    // Folders must pass as well as charts, or Corse would be hidden. Of the four entries made
    // above, France.tfw and notes.txt fail both tests and two remain.
    panel.shouldShowFilename = [](const QString& path) {
        return QFileInfo(path).isDir() || path.endsWith(QLatin1String(".ecw"));
    };

    QStringList listed;
    whenTheDialogLists(QStringLiteral("France.ecw"), [&listed](QFileDialog* dialog, const QStringList& names) {
        listed = names;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Choose a chart"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        QTest::keyClicks(name, QStringLiteral("France.ecw"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    EXPECT_EQ(MyOpenPanelRunner::shared().runModal(panel, nullptr), folder.filePath(QStringLiteral("France.ecw")));
    EXPECT_EQ(listed, (QStringList {QStringLiteral("Corse"), QStringLiteral("France.ecw")}));

    // The action is set up again for the second run, which must give an empty path although the
    // same file is there.
    whenTheDialogLists(QStringLiteral("France.ecw"),
                       [](QFileDialog* dialog, const QStringList&) { QTest::keyClick(dialog, Qt::Key_Escape); });
    EXPECT_EQ(MyOpenPanelRunner::shared().runModal(panel, nullptr), QString());
}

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

namespace {

// Once the dialog shows and its list has loaded, hands it to `act` (which must end the dialog).
void whenTheDialogLists(const QString& expectedName, std::function<void(QFileDialog*, QStringList)> act)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, expectedName, act] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* list = dialog ? dialog->findChild<QListView*>(QStringLiteral("listView")) : nullptr;
        if (!list || !list->model())
            return;
        QStringList names;
        const QModelIndex root = list->rootIndex();
        for (int row = 0; row < list->model()->rowCount(root); ++row)
            names << list->model()->index(row, 0, root).data().toString();
        if (!names.contains(expectedName))
            return;
        poll->stop();
        poll->deleteLater();
        names.sort();
        act(dialog, names);
    });
    poll->start(10);
}

} // namespace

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

    whenTheDialogLists(QStringLiteral("France.ecw"),
                       [](QFileDialog* dialog, const QStringList&) { QTest::keyClick(dialog, Qt::Key_Escape); });
    EXPECT_EQ(MyOpenPanelRunner::shared().runModal(panel, nullptr), QString());
}

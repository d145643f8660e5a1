#pragma once
// What the preferences window tests share: scripted open panels, a watch on a chart source's mount states, a
// pop-up chosen as a user does, and the fixture that opens the window of a fresh program.
#include "../../maplibrary/charts/ChartFixtures.h"
#include "AlertUser.h"
#include "FileDialogUser.h"
#include "MyAirportDatabase.h"
#include "MyAppDelegate.h"
#include "MyCommandRouter.h"
#include "MyFormLayout.h"
#include "MyFileManagerAdditions.h"
#include "MyFormLayoutCatalog.h"
#include "MyLocalizedString.h"
#include "MyLog.h"
#include "MyMapDatabase.h"
#include "MyMapProductEntry.h"
#include "MyPathPopUpButtonController.h"
#include "MyPreferencesOpener.h"
#include "MyPreferencesWindowController.h"
#include "MySettings.h"
#include "MyUserDefaults.h"
#include "TestMounts.h"
#include "TestSupport.h"
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTest>
#include <gtest/gtest.h>
#include <deque>
#include <mutex>

namespace prefs_test {

// Answers open panels from a script (an empty answer is Cancel) and keeps the panels it was shown.
class ScriptedOpenPanelRunner final : public MyOpenPanelRunner {
public:
    std::deque<QString> answers;
    QList<MyOpenPanel> panels;

    QString runModal(const MyOpenPanel& panel, QWidget*) override
    {
        panels << panel;
        if (answers.empty())
            return {};
        const QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// Every state a chart source passes through, as it changes (some changes happen on a mount worker).
class MountWatcher {
public:
    explicit MountWatcher(const std::shared_ptr<MyMapEntry>& entry)
        : _entry(entry)
    {
        _connection = QObject::connect(entry.get(), &MyMountableObject::mountNotification, entry.get(),
                                       [this](MyMountableObject* object) {
                                           std::lock_guard lock(_mutex);
                                           _states << object->mountState();
                                       },
                                       Qt::DirectConnection);
    }
    ~MountWatcher() { QObject::disconnect(_connection); }

    QList<int> takeStates()
    {
        std::lock_guard lock(_mutex);
        return std::exchange(_states, {});
    }
    // Waits for the mount under way to end, then answers every state seen since the last call.
    QList<int> statesOfOneRemount()
    {
        test::waitUntil([this] {
            std::lock_guard lock(_mutex);
            return !_states.isEmpty() && _states.last() == MyMountStateMounted;
        });
        return takeStates();
    }

private:
    std::shared_ptr<MyMapEntry> _entry;
    QMetaObject::Connection _connection;
    std::mutex _mutex;
    QList<int> _states;
};

inline MyAirportRecordArray airports()
{
    auto airport = [](const char* code, const char* name) {
        return std::make_shared<const MyAirportRecord>(QString::fromLatin1(code), QString::fromLatin1(name),
                                                       QString::fromLatin1(name), QStringLiteral("P"), 0, 0.8, 0.1);
    };
    return {airport("LFAA", "Alpha"), airport("LFLP", "Annecy"), airport("LFLG", "Grenoble"),
            airport("LFLS", "Grenoble Isere")};
}

// Picks a pop-up item as a user does: opens the menu, moves to the item and presses Return. The pop-up reports
// the choice even when the item was already selected.
inline void choose(QComboBox* popUp, int index)
{
    popUp->showPopup();
    QAbstractItemView* view = popUp->view();
    ASSERT_TRUE(test::waitUntil([view] { return view->isVisible(); }));
    view->setCurrentIndex(popUp->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
}

inline QStringList itemTexts(const QComboBox* popUp)
{
    QStringList texts;
    for (int i = 0; i < popUp->count(); ++i)
        texts << popUp->itemText(i);
    return texts;
}

class MyPreferencesTest : public ::testing::Test {
protected:
    test::TemporaryHome home;
    ScriptedOpenPanelRunner panels;
    QTemporaryDir folder;
    std::unique_ptr<MyAppDelegate> delegate;

    void SetUp() override
    {
        QSettings().clear();
        MyOpenPanelRunner::setShared(&panels);
        MyAirportDatabase::sharedAirportDB()->loadOperationDidComplete(airports());
        delegate = std::make_unique<MyAppDelegate>();
        delegate->awakeFromNib();
    }

    void TearDown() override
    {
        delegate.reset();
        MyOpenPanelRunner::setShared(nullptr);
        for (const auto& entry : MyMapDatabase::sharedMapDatabase().mapEntryArray())
            entry->unmount();
        MyMountableObject::operationQueue().waitForDone();
        QSettings().clear();
    }

    MyPreferencesWindowController* open()
    {
        EXPECT_TRUE(MyCommandRouter::sendAction("actionOpenPreferences", nullptr));
        auto* opener = delegate->findChild<MyPreferencesOpener*>();
        return opener ? opener->preferencesWindowController() : nullptr;
    }

    QString makeFile(const QString& relativePath)
    {
        const QString path = folder.filePath(relativePath);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("not a chart");
        return path;
    }

    static QString noneItem() { return MyLocalizedString(QStringLiteral("path-popup-item-none")); }
    static QString chooseItem() { return MyLocalizedString(QStringLiteral("path-popup-item-choose")); }
};

} // namespace prefs_test

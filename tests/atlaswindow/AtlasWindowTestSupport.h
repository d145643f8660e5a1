#pragma once
// Doubles and fixtures of the atlas window tests: airports at chosen positions (and names), the sheets answered by
// the test, a print panel that prints to a file, a file system with a chosen amount of free space, chart PDFs.
#include "AtlasTestSupport.h"
#include "MyAirportDatabase.h"
#include "MyAtlasFileSystem.h"
#include "MyAtlasPrintPanel.h"
#include "MyAtlasPrintView.h"
#include "MyAtlasStructure.h"
#include "MyAtlasWindowSheets.h"
#include "MyGeodesy.h"
#include "PrintTestSupport.h"

#include <QDir>
#include <deque>
#include <gtest/gtest.h>
#include <functional>

namespace windowtest {

struct AirportAt {
    const char* code;
    double latitudeDegrees;
    double longitudeDegrees;
    const char* status = "P";
    const char* name = nullptr; // its full and short name; "Full " and "Name " and the code when none
};

inline std::unique_ptr<MyAirportDatabase> makeDatabase(const std::vector<AirportAt>& airports)
{
    MyAirportRecordArray records;
    for (const AirportAt& a : airports)
        records.push_back(std::make_shared<MyAirportRecord>(
            QString::fromLatin1(a.code), a.name ? QString::fromUtf8(a.name) : QStringLiteral("Full ") + a.code,
            a.name ? QString::fromUtf8(a.name) : QStringLiteral("Name ") + a.code, QString::fromLatin1(a.status), 100,
            a.latitudeDegrees * MyDegreesToRadians, a.longitudeDegrees * MyDegreesToRadians));
    return atlastest::databaseWithRecords(std::move(records));
}

// Sheets the test answers: each one shown waits in the queue until answered.
class TestSheets : public MyAtlasWindowSheets {
public:
    TestSheets() { MyAtlasWindowSheets::setShared(this); }
    ~TestSheets() override { MyAtlasWindowSheets::setShared(nullptr); }

    void beginAlertSheet(QWidget*, const MyAtlasAlert& alert, std::function<void(int)> completion) override
    {
        alerts.append(alert);
        pendingAlerts.push_back(std::move(completion));
    }
    void beginChooseFolderSheet(QWidget*, std::function<void(const QString&)> completion) override
    {
        ++folderPanels;
        pendingFolderPanels.push_back(std::move(completion));
    }

    void answerAlert(int code)
    {
        ASSERT_FALSE(pendingAlerts.empty());
        auto completion = std::move(pendingAlerts.front());
        pendingAlerts.pop_front();
        completion(code);
    }
    void answerFolderPanel(const QString& path)
    {
        ASSERT_FALSE(pendingFolderPanels.empty());
        auto completion = std::move(pendingFolderPanels.front());
        pendingFolderPanels.pop_front();
        completion(path);
    }

    QList<MyAtlasAlert> alerts;
    int folderPanels = 0;
    std::deque<std::function<void(int)>> pendingAlerts;
    std::deque<std::function<void(const QString&)>> pendingFolderPanels;
};

// Prints every page to a file without a dialog.
class TestPrintPanel : public MyAtlasPrintPanel {
public:
    explicit TestPrintPanel(QString path)
        : path(std::move(path))
    {
        MyAtlasPrintPanel::setShared(this);
    }
    ~TestPrintPanel() override { MyAtlasPrintPanel::setShared(nullptr); }

    bool runPrintOperation(QWidget*, MyAtlasPrintView& view) override
    {
        ++runs;
        int first = 0, last = 0;
        view.knowsPageRange(first, last);
        pageCount = last;
        title = view.printJobTitle();
        QString error;
        return last >= first && view.printToFile(path, first, last, error);
    }

    QString path;
    int runs = 0;
    int pageCount = -1;
    QString title;
};

// The local file system, with the free space the test chooses.
class SpaceFileSystem : public MyAtlasLocalFileSystem {
public:
    uint64_t freeSpace(const QString&) const override { return space; }
    uint64_t space = 10'000'000'000;
};

} // namespace windowtest

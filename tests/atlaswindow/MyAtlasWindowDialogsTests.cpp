// The atlas window's sheets as the user meets them, through the real dialogs and keys: Escape and closing answer
// every alert's cancel choice, and a progress sheet goes only with its job, stopped as its button stops it.
#include "AtlasWindowControllerFixture.h"

#include <QFileDialog>
#include <QMessageBox>
#include <latch>

using namespace windowtest;

namespace {

enum class Dismissal { Escape, Close };

std::string dismissalName(const testing::TestParamInfo<Dismissal>& info)
{
    return info.param == Dismissal::Escape ? "Escape" : "Close";
}

// Holds every thread of a pool at a gate, so that work queued behind waits until the test releases it.
class PoolGate {
public:
    explicit PoolGate(QThreadPool* pool)
        : _pool(pool)
        , _started(pool->maxThreadCount())
    {
        for (int i = 0; i < pool->maxThreadCount(); ++i)
            pool->start([this] {
                _started.count_down();
                _open.wait();
            });
        _started.wait();
    }
    ~PoolGate()
    {
        release();
        _pool->waitForDone();
    }
    void release()
    {
        if (!_released) {
            _released = true;
            _open.count_down();
        }
    }

private:
    QThreadPool* const _pool;
    std::latch _started;
    std::latch _open {1};
    bool _released = false;
};

} // namespace

// The shared sheets are the real window-modal dialogs.
class MyAtlasWindowDialogsTest : public MyAtlasWindowControllerTest, public testing::WithParamInterface<Dismissal> {
protected:
    MyAtlasWindowDialogsTest() { MyAtlasWindowSheets::setShared(nullptr); }

    // The alert shown over the window, once it is there.
    QMessageBox* alert() const
    {
        QMessageBox* shownAlert = nullptr;
        test::waitUntil([&] {
            for (QMessageBox* box : ui().window->findChildren<QMessageBox*>())
                if (box->isVisible())
                    shownAlert = box;
            return shownAlert != nullptr;
        });
        return shownAlert;
    }
    // Presses Escape in the sheet or closes it, as the parameter says.
    static void dismiss(QWidget* sheet)
    {
        if (GetParam() == Dismissal::Escape)
            QTest::keyClick(sheet, Qt::Key_Escape);
        else
            sheet->close();
    }
    // Dismisses the alert and checks that it answered its cancel choice: the alert goes, and neither a folder
    // panel nor a download follows.
    void dismissAndExpectNothingMore(QMessageBox* box)
    {
        ASSERT_NE(box, nullptr);
        dismiss(box);
        ASSERT_TRUE(test::waitUntil([&] { return ui().window->findChildren<QMessageBox*>().isEmpty(); }));
        EXPECT_EQ(ui().window->findChild<QFileDialog*>(), nullptr);
        EXPECT_EQ(_controller->atlasDownloader(), nullptr);
        EXPECT_TRUE(_transport->started.isEmpty());
    }
    QStringList buttonTitles(QMessageBox* box) const
    {
        QStringList titles;
        for (QAbstractButton* button : box->buttons())
            titles.append(button->text());
        titles.sort();
        return titles;
    }
};

INSTANTIATE_TEST_SUITE_P(EscapeAndClose, MyAtlasWindowDialogsTest, testing::Values(Dismissal::Escape, Dismissal::Close),
                         dismissalName);

TEST_P(MyAtlasWindowDialogsTest, theFirstDownloadSheetCancels)
{
    open();
    QTest::mouseClick(ui().downloadButton, Qt::LeftButton);
    QMessageBox* box = alert();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), text("atlas-alert-first-download-message"));
    EXPECT_EQ(buttonTitles(box).size(), 3);
    dismissAndExpectNothingMore(box);
    EXPECT_TRUE(MyAtlasFolder(QString()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(_controller->proposedAtlasFolder()));
}

TEST_P(MyAtlasWindowDialogsTest, theMissingFolderSheetLeavesTheFolderForgotten)
{
    MySetAtlasFolder(_atlas.filePath(QStringLiteral("gone")), nullptr);
    open();
    QMessageBox* box = alert();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), MyFormatWithObjects(text("atlas-alert-missing-folder-message"), {"gone"}));
    const QStringList expectedButtons = [] {
        QStringList titles {text("button-title-ok"), text("button-title-search-folder")};
        titles.sort();
        return titles;
    }();
    EXPECT_EQ(buttonTitles(box), expectedButtons);
    dismissAndExpectNothingMore(box);
    EXPECT_TRUE(MyAtlasFolder(QString()).isEmpty());
}

TEST_P(MyAtlasWindowDialogsTest, theFolderErrorSheetsCancel)
{
    // A folder whose parent goes away after the window opened cannot be made again (one level only).
    const QString parent = _atlas.filePath(QStringLiteral("parent"));
    const QString folder = QDir(parent).filePath(QStringLiteral("Atlas"));
    ASSERT_TRUE(QDir().mkpath(folder));
    MySetAtlasFolder(folder, nullptr);
    open();
    ASSERT_TRUE(QDir(parent).removeRecursively());
    QTest::mouseClick(ui().downloadButton, Qt::LeftButton);
    QMessageBox* box = alert();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), MyFormatWithObjects(text("atlas-folder-error-create-message"), {"Atlas"}));
    EXPECT_EQ(box->buttons().size(), 2);
    dismissAndExpectNothingMore(box);

    // Not enough space: the same two buttons.
    ASSERT_TRUE(QDir().mkpath(folder));
    _fileSystem->space = 1000;
    MySetAtlasFolder(QString(), nullptr);
    MySetAtlasFolder(folder, nullptr); // a change from elsewhere: audited again
    QTest::mouseClick(ui().downloadButton, Qt::LeftButton);
    box = alert();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), MyFormatWithObjects(text("atlas-folder-error-free-space-message"), {"Atlas"}));
    EXPECT_EQ(box->buttons().size(), 2);
    dismissAndExpectNothingMore(box);
}

TEST_P(MyAtlasWindowDialogsTest, theDownloadSheetStopsItsDownload)
{
    storeAtlas({{"LFLS", 2}});
    open();
    QTest::mouseClick(ui().downloadButton, Qt::LeftButton);
    ASSERT_NE(_controller->atlasDownloader(), nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return ui().downloadWindow->isVisible(); }));
    ASSERT_FALSE(_transport->running.isEmpty());

    dismiss(ui().downloadWindow);
    EXPECT_EQ(_controller->atlasDownloader(), nullptr);
    EXPECT_TRUE(_transport->running.isEmpty());
    EXPECT_FALSE(ui().downloadWindow->isVisible());
    // A stop is no failure: no sheet follows.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ui().window->findChildren<QMessageBox*>().isEmpty());

    // The next download has its sheet again, and its transfers.
    _transport->started.clear();
    QTest::mouseClick(ui().downloadButton, Qt::LeftButton);
    EXPECT_NE(_controller->atlasDownloader(), nullptr);
    EXPECT_TRUE(test::waitUntil([&] { return ui().downloadWindow->isVisible(); }));
    EXPECT_FALSE(_transport->started.isEmpty());
}

TEST_P(MyAtlasWindowDialogsTest, thePrintPreparationSheetCancelsItsPreparation)
{
    storeAtlas({{"LFLS", 2}, {"LFLB", 3}, {"LFAA", 2}});
    open();
    ui().tableView->clearSelection();
    TestPrintPanel panel(_atlas.filePath(QStringLiteral("printed.pdf")));
    {
        // The preparation waits behind the gate: its sheet comes while it has done nothing.
        PoolGate gate(MyAtlasPrintPrimer::operationQueue());
        ui().printToolbarItem->trigger();
        ASSERT_NE(_controller->atlasPrintPrimer(), nullptr);
        ASSERT_TRUE(test::waitUntil([&] { return ui().printPrimingWindow->isVisible(); }));
        EXPECT_EQ(ui().printPrimingWindow->windowModality(), Qt::WindowModal);
        EXPECT_EQ(ui().printPrimingProgressIndicator->maximum(), 3);
        EXPECT_EQ(ui().printPrimingProgressIndicator->value(), 0);
        EXPECT_EQ(ui().printPrimingProgressLabel->text(),
                  MyFormatWithObjects(text("atlas-print-primer-progress-label"), {"0", "3"}));

        dismiss(ui().printPrimingWindow);
        EXPECT_EQ(_controller->atlasPrintPrimer(), nullptr);
        EXPECT_FALSE(ui().printPrimingWindow->isVisible());
    }
    // The cancelled preparation has run out: nothing is printed.
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.runs, 0);
    EXPECT_FALSE(ui().printPrimingWindow->isVisible());

    // Left alone, the sheet ends with its preparation and the print panel follows.
    {
        PoolGate gate(MyAtlasPrintPrimer::operationQueue());
        ui().printToolbarItem->trigger();
        ASSERT_TRUE(test::waitUntil([&] { return ui().printPrimingWindow->isVisible(); }));
        gate.release();
        ASSERT_TRUE(test::waitUntil([&] { return panel.runs == 1; }));
    }
    EXPECT_FALSE(ui().printPrimingWindow->isVisible());
    EXPECT_EQ(panel.pageCount, 4);
}

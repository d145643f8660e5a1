// The print preparation in the background: the pages of the chosen items, the reports to the delegate on the
// main thread, cancellation, and the printed page count.
#include "AtlasTestSupport.h"
#include "MyA4PageNode.h"
#include "MyA5PageNode.h"
#include "MyAtlasPrintPrimer.h"
#include "MyAtlasPrintPrimerOperation.h"
#include "MyAtlasStructure.h"
#include "MyLog.h"
#include "MyPrecondition.h"
#include "PrintTestSupport.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThreadPool>
#include <gtest/gtest.h>

using namespace printtest;

namespace {

// The cycle "1305" is in force.
const QDateTime kDuring1305 = atlastest::utc(2013, 4, 10);

// Notes the callbacks in the order they come and looks at the primer while it reports its end.
// There is no lock: the tests read these fields on the same thread that runs the event loop
// delivering the reports.
class RecordingPrimerDelegate : public MyAtlasPrintPrimerDelegate {
public:
    void organizerDidBegin(MyAtlasPrintPrimer&) override { events.append(QStringLiteral("begin")); }
    void organizerDidProgress(MyAtlasPrintPrimer& primer) override
    {
        // Recorded before the hook runs, so a hook that cancels still leaves its own progress
        // event in the list.
        events.append(QStringLiteral("progress"));
        if (onProgress)
            onProgress(primer);
    }
    void organizerDidComplete(MyAtlasPrintPrimer& primer) override
    {
        events.append(QStringLiteral("complete"));
        sheetsAtCompletion = primer.sheetNodeArray().size();
        cacheAtCompletion = primer.pdfCache() != nullptr;
    }

    QStringList events;
    qsizetype sheetsAtCompletion = -1;
    bool cacheAtCompletion = false;
    std::function<void(MyAtlasPrintPrimer&)> onProgress;
};

// Names a page by the first four characters of its file name and its number: page 1 of
// LFAA_1305.pdf becomes LFAA1. An empty half or a blank side adds nothing.
QStringList pagesOf(const MyPageNode& side)
{
    QStringList pages;
    auto name = [](const MyPdfPageNodePtr& page) {
        return QFileInfo(page->pdfURL().toLocalFile()).baseName().left(4) + QString::number(page->pageNumber());
    };
    if (auto a5 = dynamic_cast<const MyA5PageNode*>(&side)) {
        if (a5->bottomNode())
            pages.append(name(a5->bottomNode()));
        if (a5->topNode())
            pages.append(name(a5->topNode()));
    } else if (auto a4 = dynamic_cast<const MyA4PageNode*>(&side); a4 && a4->pageNode()) {
        pages.append(name(a4->pageNode()));
    }
    return pages;
}

// Every page on the sheets, front then back of each sheet, bottom half first.
QStringList pagesOnSheets(const QList<MySheetNodePtr>& sheets)
{
    QStringList pages;
    for (const MySheetNodePtr& sheet : sheets)
        pages += pagesOf(*sheet->rectoNode()) + pagesOf(*sheet->versoNode());
    return pages;
}

} // namespace

// Gives each test its own directory of charts and a structure with one public aerodrome and three
// restricted ones. The structure keeps the raw database pointer, so _database is declared before
// _structure and destroyed after it.
class MyAtlasPrintPrimerTest : public ::testing::Test {
protected:
    MyAtlasPrintPrimerTest()
        : _now(kDuring1305)
        , _database(atlastest::makeDatabase({{"LFAA", "P"}, {"LFBB", "R"}, {"LFCC", "R"}, {"LFDD", "R"}}))
        , _structure(std::make_shared<MyAtlasStructure>())
    {
        _structure->setAirportDatabase(_database.get());
    }

    void store(const char* code, const QList<PageSpec>& pages)
    {
        EXPECT_TRUE(writeChartPdf(path(code), pages));
    }
    QString path(const char* code) const { return _dir.filePath(QString::fromLatin1(code) + QStringLiteral("_1305.pdf")); }

    std::shared_ptr<MyAtlasAuditReport> audit()
    {
        return std::make_shared<MyAtlasAuditReport>(_dir.path(), _structure);
    }
    MyAtlasStructureItemPtr item(const char* code) const { return _structure->itemWithCode(QString::fromLatin1(code)); }

    // Runs the priming to its end (or until the queue is idle) and lets every report arrive.
    void waitForQueue()
    {
        // Waiting blocks this thread, so reports posted to it meanwhile are still in its event
        // queue when the pool is idle. The first processEvents delivers them, the second what that
        // delivery posted in turn.
        MyAtlasPrintPrimer::operationQueue()->waitForDone(10000);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    atlastest::ScopedNow _now;
    QTemporaryDir _dir;
    std::unique_ptr<MyAirportDatabase> _database;
    std::shared_ptr<MyAtlasStructure> _structure;
};

TEST_F(MyAtlasPrintPrimerTest, primesThePagesOfEachItemAndReportsEachItemThenTheEnd)
{
    // LFAA has a cover page (public aerodrome); the restricted ones do not.
    store("LFAA", {{kA5, Margins::BothBlank, Qt::gray}, {kA5, Margins::Recto, Qt::red}});
    store("LFBB", {{kA5, Margins::Recto, Qt::green}});
    store("LFCC", {{kA5, Margins::Recto, Qt::blue}, {kA5, Margins::Verso, Qt::cyan}, {kA5, Margins::Recto, Qt::yellow}});
    const std::shared_ptr<MyAtlasPrintPrimer> primer = MyAtlasPrintPrimer::create(audit());
    primer->addAtlasItemArray({item("LFAA"), item("LFBB"), item("LFCC")});
    RecordingPrimerDelegate delegate;
    QList<int> doneCounts;
    // doneCount throws when no priming is running, so the state is asked first and -1 stands for a
    // report that came too late.
    delegate.onProgress = [&](MyAtlasPrintPrimer& p) { doneCounts.append(p.isPriming() ? p.doneCount() : -1); };
    primer->requestPrimingWithDelegate(&delegate);
    ASSERT_TRUE(test::waitUntil([&] { return delegate.events.contains(QStringLiteral("complete")); }));

    EXPECT_EQ(delegate.events, QStringList({"begin", "progress", "progress", "progress", "complete"}));
    // Every progress report comes after its item; the count read then may already be further on.
    ASSERT_EQ(doneCounts.size(), 3);
    EXPECT_GE(doneCounts[0], 1);
    EXPECT_TRUE(std::is_sorted(doneCounts.begin(), doneCounts.end()));
    EXPECT_GT(delegate.sheetsAtCompletion, 0);
    EXPECT_TRUE(delegate.cacheAtCompletion);
    EXPECT_FALSE(primer->isPriming());
    // LFAA1 | LFBB0 pair on the first sheet; LFCC0 recto with LFCC1 verso, then LFCC2.
    EXPECT_EQ(pagesOnSheets(primer->sheetNodeArray()), QStringList({"LFAA1", "LFBB0", "LFCC0", "LFCC2", "LFCC1"}));
    // LFCC2 is listed before LFCC1 because it shares the front of the second sheet with LFCC0,
    // while LFCC1 is on the back. Two sheets make four sides; the blank back of the first one
    // counts, as another sheet follows it.
    EXPECT_EQ(primer->pageCount(), 4);
    EXPECT_EQ(primer->pdfCache()->capacity(), 2);
}

TEST_F(MyAtlasPrintPrimerTest, anItemThatCannotBeOpenedIsLoggedAndStillCounts)
{
    store("LFBB", {{kA5, Margins::Recto, Qt::green}});
    store("LFCC", {{kA5, Margins::Recto, Qt::blue}});
    // addAtlasItem refuses an item with no stored chart, so the failure needs a file that exists
    // but cannot be read. It stands between two good charts to show that priming goes on after it.
    QFile garbage(path("LFDD"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("%PDF-1.4\ngarbage\n%%EOF\n");
    garbage.close();
    const std::shared_ptr<MyAtlasPrintPrimer> primer = MyAtlasPrintPrimer::create(audit());
    primer->addAtlasItemArray({item("LFBB"), item("LFDD"), item("LFCC")});
    RecordingPrimerDelegate delegate;
    MyLogCapture capture;
    primer->requestPrimingWithDelegate(&delegate);
    ASSERT_TRUE(test::waitUntil([&] { return delegate.events.contains(QStringLiteral("complete")); }));
    EXPECT_EQ(delegate.events.count(QStringLiteral("progress")), 3);
    EXPECT_TRUE(capture.contains(QStringLiteral("failed to decode ") + path("LFDD")));
    EXPECT_EQ(pagesOnSheets(primer->sheetNodeArray()), QStringList({"LFBB0", "LFCC0"}));
    // With LFDD gone the two rectos share one front, and the back, empty and last, is not counted:
    // 2 - 1 = 1.
    EXPECT_EQ(primer->pageCount(), 1);
}

TEST_F(MyAtlasPrintPrimerTest, nothingIsReportedAfterACancellation)
{
    store("LFBB", {{kA5, Margins::Recto, Qt::green}, {kA5, Margins::Verso, Qt::green}});
    const std::shared_ptr<MyAtlasPrintPrimer> primer = MyAtlasPrintPrimer::create(audit());
    // The same item may be added again and again; ten of them would give nine further progress
    // reports, none of which may arrive after the first one cancels.
    for (int i = 0; i < 10; ++i)
        primer->addAtlasItem(item("LFBB"));
    RecordingPrimerDelegate delegate;
    delegate.onProgress = [](MyAtlasPrintPrimer& p) { p.cancelPriming(); };
    primer->requestPrimingWithDelegate(&delegate);
    ASSERT_TRUE(test::waitUntil([&] { return delegate.events.contains(QStringLiteral("progress")); }));
    // Had a report survived the cancellation, it would be delivered here, before the list is
    // compared.
    waitForQueue();
    EXPECT_EQ(delegate.events, QStringList({"begin", "progress"}));
    EXPECT_TRUE(primer->sheetNodeArray().isEmpty());
    EXPECT_FALSE(primer->pdfCache());
    EXPECT_EQ(primer->pageCount(), 0);
    EXPECT_FALSE(primer->isPriming());
}

TEST_F(MyAtlasPrintPrimerTest, aPrimerDroppedByItsOwnerStaysAliveUntilItsOperationEnds)
{
    store("LFBB", {{kA5, Margins::Recto, Qt::green}});
    std::weak_ptr<MyAtlasPrintPrimer> watched;
    // Declared outside the block so that it outlives both the primer and its operation.
    RecordingPrimerDelegate delegate;
    {
        const std::shared_ptr<MyAtlasPrintPrimer> primer = MyAtlasPrintPrimer::create(audit());
        for (int i = 0; i < 20; ++i)
            primer->addAtlasItem(item("LFBB"));
        primer->requestPrimingWithDelegate(&delegate);
        // The event loop has not run since the request, so the cancellation comes before even the
        // begin report, and the list stays empty.
        primer->cancelPriming();
        // A weak reference does not prolong the primer's life; once the queue is drained it must
        // be expired, which shows that the operation let go of it too.
        watched = primer;
    }
    waitForQueue();
    EXPECT_TRUE(watched.expired());
    EXPECT_TRUE(delegate.events.isEmpty());
}

TEST_F(MyAtlasPrintPrimerTest, checksItsArgumentsAndState)
{
    store("LFBB", {{kA5, Margins::Recto, Qt::green}});
    EXPECT_THROW(MyAtlasPrintPrimer::create(nullptr), MyPreconditionError);
    const std::shared_ptr<MyAtlasPrintPrimer> primer = MyAtlasPrintPrimer::create(audit());
    EXPECT_THROW(primer->addAtlasItem(nullptr), MyPreconditionError);
    EXPECT_THROW(primer->addAtlasItem(item("LFCC")), MyPreconditionError); // nothing stored
    EXPECT_THROW(primer->cancelPriming(), MyPreconditionError);
    EXPECT_THROW(primer->doneCount(), MyPreconditionError);
    // The refused null delegate leaves the primer usable: the same one is started a few lines
    // below.
    EXPECT_THROW(primer->requestPrimingWithDelegate(nullptr), MyPreconditionError);
    EXPECT_THROW(MyAtlasPrintPrimerOperation(nullptr, nullptr), MyPreconditionError);
    RecordingPrimerDelegate delegate;
    primer->addAtlasItem(item("LFBB"));
    primer->requestPrimingWithDelegate(&delegate);
    EXPECT_THROW(primer->requestPrimingWithDelegate(&delegate), MyPreconditionError);
    // The delegate is a local object, so the test waits for the end before leaving its scope.
    ASSERT_TRUE(test::waitUntil([&] { return delegate.events.contains(QStringLiteral("complete")); }));
}

TEST_F(MyAtlasPrintPrimerTest, printsAnOddNumberOfPagesWhenTheLastBackIsEmpty)
{
    const std::shared_ptr<MyAtlasPrintPrimer> primer = MyAtlasPrintPrimer::create(audit());
    auto page = std::make_shared<MyPdfPageNode>(QUrl::fromLocalFile(QStringLiteral("/a.pdf")), 0, kA5, true, false);
    auto full = std::make_shared<MySheetNode>(std::make_shared<MyA4PageNode>(0, page), std::make_shared<MyA4PageNode>(0, page));
    auto halfEmpty = std::make_shared<MySheetNode>(std::make_shared<MyA4PageNode>(0, page),
                                                   std::make_shared<MyA5PageNode>(2, nullptr, nullptr));
    // The sheets are handed over directly, without a background operation. The count is two sides
    // a sheet, less one when the last back is empty: 3 x 2 - 1 = 5. An empty back in the middle
    // still counts, since the next front has to come after it, giving 6.
    primer->operationDidComplete({full, full, halfEmpty});
    EXPECT_EQ(primer->pageCount(), 5);
    primer->operationDidComplete({full, halfEmpty, full});
    EXPECT_EQ(primer->pageCount(), 6);
}

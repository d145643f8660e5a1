/*
 * Checks the report that compares the charts stored in a folder with the items an atlas should
 * have. The fixture fixes the date inside cycle 1305, writes small files into a temporary folder
 * and then calls audit(), which reads the folder as it is at that moment. From the file names the
 * report derives the stored cycles, a state for each item and one for the whole atlas, the expiry
 * date and the usable space; it can also delete superseded files. Files must therefore be written,
 * and file system answers scripted, before audit() is called, since a finished report keeps its
 * own snapshot.
 */
#include "AtlasTestSupport.h"
#include "MyAtlasAuditReport.h"
#include "MyLog.h"
#include "MyPrecondition.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using atlastest::makeDatabase;
using atlastest::utc;

namespace {

// The cycle "1305" is in force: 2013-04-04 to 2013-05-02.
const QDateTime kDuring1305 = utc(2013, 4, 20);

// The real file system, with free space and deletions that a test can script.
class ScriptedFileSystem : public MyAtlasLocalFileSystem {
public:
    uint64_t freeSpace(const QString& path) const override
    {
        // An unset freeBytes falls through to the real disk, so only tests that need an exact sum
        // have to set it.
        return freeBytes ? *freeBytes : MyAtlasLocalFileSystem::freeSpace(path);
    }
    bool removeFile(const QString& path, QString& errorDescription) override
    {
        // Recorded before the outcome is decided, so that refused deletions are counted too and a
        // test can see how often each file was tried.
        removeAttempts.append(QFileInfo(path).fileName());
        if (undeletable.contains(QFileInfo(path).fileName())) {
            errorDescription = QStringLiteral("Operation not permitted");
            return false;
        }
        return MyAtlasLocalFileSystem::removeFile(path, errorDescription);
    }

    std::optional<uint64_t> freeBytes;
    QStringList undeletable;
    QStringList removeAttempts;
};

// The three airports are not the whole structure: it also holds items such as CTL, seven in all,
// which is where the missing counts in the tests come from.
class MyAtlasAuditReportTest : public ::testing::Test {
protected:
    MyAtlasAuditReportTest()
        : _now(kDuring1305)
        , _database(makeDatabase({{"LFLG", "P"}, {"LFMN", "P"}, {"LFYY", "R"}}))
        , _structure(std::make_shared<MyAtlasStructure>(MyAtlasSettings()))
        , _fileSystem(std::make_shared<ScriptedFileSystem>())
    {
        // The structure gets a plain pointer to the database. _database is declared before
        // _structure, so it is destroyed after it.
        _structure->setAirportDatabase(_database.get());
    }

    QString folder() const { return _folder.path(); }

    void write(const QString& name, const QByteArray& content = "%PDF-1.4\n%%EOF\n")
    {
        QFile file(_folder.filePath(name));
        // ASSERT_TRUE leaves only this helper, not the test that called it, and works here because
        // the helper returns void.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(name);
        file.write(content);
    }

    // Every item of the structure stored under the given cycle.
    void storeAll(const QString& cycle)
    {
        for (const MyAtlasStructureItemPtr& item : _structure->itemArray())
            write(item->code() + u'_' + cycle + QStringLiteral(".pdf"));
    }

    // Each call makes a new report, so two calls in one test can see different files or a
    // different current cycle.
    std::unique_ptr<MyAtlasAuditReport> audit() const
    {
        return std::make_unique<MyAtlasAuditReport>(folder(), _structure, _fileSystem);
    }

    // The code must belong to the structure, because the result of the lookup is dereferenced at
    // once.
    const MyAtlasStructureItem& item(const char* code) const { return *_structure->itemWithCode(code); }

    QStringList filesOnDisk() const { return QDir(folder()).entryList(QDir::Files, QDir::Name); }

    atlastest::ScopedNow _now;
    QTemporaryDir _folder;
    std::unique_ptr<MyAirportDatabase> _database;
    std::shared_ptr<MyAtlasStructure> _structure;
    std::shared_ptr<ScriptedFileSystem> _fileSystem;
};

TEST_F(MyAtlasAuditReportTest, StoredCyclesAreSortedAndNamesOfAnyCaseAreKeptAsOnDisk)
{
    write("LFLG_1305.pdf");
    write("lflg_1306.pdf");
    write("LFLG_1304.pdf");
    write("Lfmn_1305.pdf");
    const auto report = audit();
    EXPECT_EQ(report->cycleArrayForAtlasStructureItem(item("LFLG")), QStringList({"1304", "1305", "1306"}));
    EXPECT_EQ(report->latestCycleForAtlasStructureItem(item("LFLG")), QStringLiteral("1306"));
    // The latest path keeps the spelling found on disk. On a file system that tells case apart, a
    // path rebuilt from the code LFLG would not open lflg_1306.pdf.
    EXPECT_EQ(report->latestPathForAtlasStructureItem(item("LFLG")), folder() + QStringLiteral("/lflg_1306.pdf"));
    EXPECT_EQ(report->latestPathForAtlasStructureItem(item("LFMN")), folder() + QStringLiteral("/Lfmn_1305.pdf"));
    EXPECT_TRUE(report->latestCycleForAtlasStructureItem(item("LFYY")).isNull());
    EXPECT_TRUE(report->latestPathForAtlasStructureItem(item("LFYY")).isNull());
    // This method only composes a name from the code and the cycle: no file is spelled
    // LFLG_1306.pdf here.
    EXPECT_EQ(report->pathForAtlasStructureItemCode("LFLG", "1306"), folder() + QStringLiteral("/LFLG_1306.pdf"));
    EXPECT_TRUE(report->ignoreFileArray().isEmpty());
}

TEST_F(MyAtlasAuditReportTest, EntriesThatAreNotItemFilesAreIgnored)
{
    // The code may be in any case but the extension may not. LFLG_1314.pdf has the right shape yet
    // names a cycle that 2013 never had, and LFXX_1305.pdf is well formed but belongs to no item
    // of the structure.
    const QStringList ignored = {
        "LFLG_1305.PDF", "LFLG-1305.pdf", "_1305.pdf",     "LFLG_13051.pdf", "LFLG_1314.pdf", "LFLG_0912.pdf",
        "EBBR_1305.pdf", "notes.txt",     "LFLG_1305.pdf.tmp", "LFLG_1305",   "LFXX_1305.pdf",
    };
    for (const QString& name : ignored)
        write(name);
    ASSERT_TRUE(QDir(folder()).mkdir("LFMN_1305.pdf")); // a sub-folder named like an item file
    write("LFMN_1305.pdf/LFMN_1306.pdf"); // its contents are not looked at
    ASSERT_TRUE(QFile::link(folder() + "/nowhere.pdf", folder() + "/LFYY_1305.pdf")); // a dangling link
    write("elsewhere.bin");
    ASSERT_TRUE(QFile::link(folder() + "/elsewhere.bin", folder() + "/LFLG_1306.pdf")); // a link to a file counts

    const auto report = audit();
    // The folder, the dangling link and the link's target are expected among the ignored entries;
    // the link LFLG_1306.pdf is not, since it leads to a real file. Both lists are sorted because
    // their order is not part of the check.
    QStringList expected = ignored;
    expected << "LFMN_1305.pdf" << "LFYY_1305.pdf" << "elsewhere.bin";
    QStringList actual = report->ignoreFileArray();
    expected.sort();
    actual.sort();
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(report->cycleArrayForAtlasStructureItem(item("LFLG")), QStringList({"1306"}));
    EXPECT_TRUE(report->cycleArrayForAtlasStructureItem(item("LFMN")).isEmpty());
    EXPECT_TRUE(report->cycleArrayForAtlasStructureItem(item("LFYY")).isEmpty());
}

// Three spellings of one chart give a single cycle, and the upper-case file is the one reported
// although it was written second. The other two are logged, not put on the ignore list. The test
// needs a file system that tells case apart, or the three names would be one file.
TEST_F(MyAtlasAuditReportTest, NamesOfOneItemAndCycleThatDifferOnlyInCaseCountOnce)
{
    write("lflg_1305.pdf");
    write("LFLG_1305.pdf");
    write("LfLg_1305.pdf");
    MyLogCapture capture;
    const auto report = audit();
    EXPECT_EQ(report->cycleArrayForAtlasStructureItem(item("LFLG")), QStringList({"1305"}));
    EXPECT_EQ(report->latestPathForAtlasStructureItem(item("LFLG")), folder() + QStringLiteral("/LFLG_1305.pdf"));
    EXPECT_TRUE(capture.contains(QStringLiteral("counted LfLg_1305.pdf once: LFLG_1305.pdf holds the same chart")));
    EXPECT_TRUE(capture.contains(QStringLiteral("counted lflg_1305.pdf once: LFLG_1305.pdf holds the same chart")));
    EXPECT_TRUE(report->ignoreFileArray().isEmpty());
}

// This check looks at the name alone and is given no structure, so X passes as a code although no
// item may carry it. The code comes back in upper case.
TEST(MyAtlasAuditReportName, RecognisesItemFilenames)
{
    const atlastest::ScopedNow now(kDuring1305);
    const struct {
        const char* name;
        const char* code; // null: not an item file
        const char* cycle;
    } cases[] = {
        {"LFLG_1305.pdf", "LFLG", "1305"}, {"lflg_1306.pdf", "LFLG", "1306"}, {"CTL_2014.pdf", "CTL", "2014"},
        {"x_1001.pdf", "X", "1001"},       {"LFLG_1305.PDF", nullptr, nullptr}, {"LFLG_1305.Pdf", nullptr, nullptr},
        {"LFLG-1305.pdf", nullptr, nullptr}, {"_1305.pdf", nullptr, nullptr}, {"LFLG_13051.pdf", nullptr, nullptr},
        {"LFLG_130.pdf", nullptr, nullptr}, {"LFLG_1314.pdf", nullptr, nullptr}, {"LFLG_0912.pdf", nullptr, nullptr},
        {"LFLG_1305", nullptr, nullptr},   {"LFLG_1305.pdf.part", nullptr, nullptr}, {"A_B_1305.pdf", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both outputs start with a leftover value, so the test also proves that they are cleared
        // when the name is refused.
        QString code = QStringLiteral("stale");
        QString cycle = QStringLiteral("stale");
        const bool isItem = MyAtlasAuditReport::isItemFilename(QString::fromLatin1(c.name), code, cycle);
        EXPECT_EQ(isItem, c.code != nullptr);
        EXPECT_EQ(code, c.code ? QString::fromLatin1(c.code) : QString());
        EXPECT_EQ(cycle, c.cycle ? QString::fromLatin1(c.cycle) : QString());
    }
}

TEST_F(MyAtlasAuditReportTest, ItemStateComparesTheLatestStoredCycleWithTheCurrentOne)
{
    write("LFLG_1304.pdf");
    write("LFMN_1303.pdf");
    write("LFMN_1305.pdf");
    write("LFYY_1306.pdf");
    const auto report = audit();
    EXPECT_EQ(report->stateForAtlasStructureItem(item("LFLG")), MyAtlasItemStateExpired);
    EXPECT_EQ(report->stateForAtlasStructureItem(item("LFMN")), MyAtlasItemStateOk);
    EXPECT_EQ(report->stateForAtlasStructureItem(item("LFYY")), MyAtlasItemStateOk); // newer than current
    EXPECT_EQ(report->stateForAtlasStructureItem(item("CTL")), MyAtlasItemStateMissing);
    // Seven items less the three with a file leave four missing. An item with any stored cycle is
    // never missing, only possibly expired, as LFLG is with 1304 against 1305.
    EXPECT_EQ(report->missingCount(), 4);
    EXPECT_EQ(report->expiredCount(), 1);
}

// One missing item is enough to make the atlas incomplete, even when the stored ones are expired.
// Expired needs every item stored and every one out of date; a mix of current and expired items
// counts as incomplete too.
TEST_F(MyAtlasAuditReportTest, AtlasStateTable)
{
    const struct {
        const char* title;
        std::function<void()> fill;
        MyAtlasAuditState state;
    } cases[] = {
        {"empty folder", [] {}, MyAtlasAuditStateEmpty},
        {"only files of no item", [this] { write("notes.txt"); write("EBBR_1305.pdf"); }, MyAtlasAuditStateEmpty},
        {"some items stored", [this] { write("LFLG_1305.pdf"); write("CTL_1305.pdf"); }, MyAtlasAuditStateIncomplete},
        {"some missing, the others expired", [this] { write("LFLG_1304.pdf"); }, MyAtlasAuditStateIncomplete},
        {"all expired", [this] { storeAll("1304"); }, MyAtlasAuditStateExpired},
        {"all stored, one expired", [this] { storeAll("1305"); write("LFLG_1301.pdf"); QFile::remove(folder() + "/LFLG_1305.pdf"); },
         MyAtlasAuditStateIncomplete},
        {"all current or newer", [this] { storeAll("1305"); write("LFLG_1306.pdf"); write("LFMN_1304.pdf"); },
         MyAtlasAuditStateOk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The cases share one temporary folder, so each must start by clearing what the one before
        // it wrote.
        for (const QString& name : QDir(folder()).entryList(QDir::Files))
            QFile::remove(folder() + u'/' + name);
        c.fill();
        EXPECT_EQ(audit()->state(), c.state);
    }
}

// A path that does not exist and a path that is a file both give the unreadable state, distinct
// from empty, while the items still read as missing and there is no valid expiry date.
TEST_F(MyAtlasAuditReportTest, FolderThatCannotBeListedIsNotAnEmptyAtlas)
{
    write("a-file");
    for (const QString& path : {folder() + QStringLiteral("/missing"), folder() + QStringLiteral("/a-file")}) {
        SCOPED_TRACE(qPrintable(path));
        const MyAtlasAuditReport report(path, _structure, _fileSystem);
        EXPECT_EQ(report.state(), MyAtlasAuditStateUnreadable);
        EXPECT_EQ(report.stateForAtlasStructureItem(item("LFLG")), MyAtlasItemStateMissing);
        EXPECT_FALSE(report.expiryDate().isValid());
    }
}

TEST_F(MyAtlasAuditReportTest, ExpiryDateIsTheEndOfTheOldestStoredCycle)
{
    storeAll("1305");
    write("LFMN_1303.pdf"); // superseded, but still the oldest data of the folder
    write("LFLG_1304.pdf");
    // The cycle named "1303" ends when the official AIRAC cycle 1303 takes effect.
    EXPECT_EQ(audit()->expiryDate(), utc(2013, 3, 7));
}

TEST_F(MyAtlasAuditReportTest, AvailableSpaceIsFreeSpacePlusEachItemsLatestFile)
{
    _fileSystem->freeBytes = 1000;
    write("LFLG_1304.pdf", QByteArray(70, 'x'));
    write("LFLG_1305.pdf", QByteArray(30, 'x'));
    write("lfmn_1305.pdf", QByteArray(5, 'x'));
    write("EBBR_1305.pdf", QByteArray(400, 'x'));
    MyLogCapture capture;
    // 1000 free bytes plus 30 for LFLG's latest file and 5 for LFMN's make 1035. The 70 bytes of
    // the older LFLG file and the 400 of a file that belongs to no item are left out.
    EXPECT_EQ(audit()->availableSpace(), 1035u);
    EXPECT_TRUE(capture.contains(QStringLiteral("_availableSpace          = 1035")));
    EXPECT_TRUE(capture.contains(QStringLiteral("[_itemMap count]         = 2")));
    EXPECT_TRUE(capture.contains(QStringLiteral("[_ignoreFileArray count] = 1")));
    // Two of the seven items are stored, so five are missing.
    EXPECT_TRUE(capture.contains(QStringLiteral("_missingCount            = 5")));
    EXPECT_TRUE(capture.contains(QStringLiteral("_expiredCount            = 0")));
}

// Newest means newest in the folder, not current: LFYY_1301.pdf is expired but stays as the item's
// only chart. Both spellings of LFMN 1303 go and both spellings of 1306 stay, and notes.txt is not
// touched.
TEST_F(MyAtlasAuditReportTest, RemovalKeepsOnlyTheNewestCycleOfEachItem)
{
    write("LFLG_1304.pdf");
    write("LFLG_1305.pdf");
    write("lfmn_1303.pdf");
    write("LFMN_1303.pdf");
    write("LFMN_1306.pdf");
    write("lfmn_1306.pdf");
    write("LFYY_1301.pdf");
    write("notes.txt");
    const auto report = audit();
    report->removeObsoleteCyclesFromFolder();
    EXPECT_EQ(filesOnDisk(), QStringList({"LFLG_1305.pdf", "LFMN_1306.pdf", "LFYY_1301.pdf", "lfmn_1306.pdf", "notes.txt"}));
    EXPECT_EQ(report->cycleArrayForAtlasStructureItem(item("LFLG")), QStringList({"1305"}));
    EXPECT_EQ(report->cycleArrayForAtlasStructureItem(item("LFMN")), QStringList({"1306"}));
    // A snapshot: the counts are not recomputed.
    EXPECT_EQ(report->expiredCount(), 1);
}

// The oldest file is tried first and a refusal does not stop the rest: 1302 and 1304 go, 1303
// stays on disk and in the report's list, and 1305 is never tried because it is the newest.
TEST_F(MyAtlasAuditReportTest, FailedDeletionIsLoggedTriedOnceAndKeepsTheFileListed)
{
    write("LFLG_1302.pdf");
    write("LFLG_1303.pdf");
    write("LFLG_1304.pdf");
    write("LFLG_1305.pdf");
    _fileSystem->undeletable = {"LFLG_1303.pdf"};
    const auto report = audit();
    MyLogCapture capture;
    report->removeObsoleteCyclesFromFolder();
    EXPECT_EQ(_fileSystem->removeAttempts, QStringList({"LFLG_1302.pdf", "LFLG_1303.pdf", "LFLG_1304.pdf"}));
    EXPECT_EQ(filesOnDisk(), QStringList({"LFLG_1303.pdf", "LFLG_1305.pdf"}));
    EXPECT_EQ(report->cycleArrayForAtlasStructureItem(item("LFLG")), QStringList({"1303", "1305"}));
    EXPECT_TRUE(capture.contains(QStringLiteral("failed to remove %1/LFLG_1303.pdf").arg(folder())));
    EXPECT_TRUE(capture.contains(QStringLiteral("error = Operation not permitted")));
    EXPECT_TRUE(
        capture.contains(QStringLiteral("-[MyAtlasAuditReport removeObsoleteCyclesFromFolder] failed to remove")));

    // Asking again tries the failing file once more, and still ends.
    _fileSystem->removeAttempts.clear();
    report->removeObsoleteCyclesFromFolder();
    EXPECT_EQ(_fileSystem->removeAttempts, QStringList({"LFLG_1303.pdf"}));
}

TEST_F(MyAtlasAuditReportTest, CurrentCycleIsTakenOnceWhenTheReportIsMade)
{
    write("LFLG_1305.pdf");
    const auto report = audit();
    // On 2013-06-01 the cycle 1307 is in force. The report made earlier still judges by 1305, and
    // only a new one finds the chart expired.
    MyAiracCalendar::sharedInstance().setClock([] { return utc(2013, 6, 1); });
    EXPECT_EQ(report->stateForAtlasStructureItem(item("LFLG")), MyAtlasItemStateOk);
    EXPECT_EQ(audit()->stateForAtlasStructureItem(item("LFLG")), MyAtlasItemStateExpired);
}

TEST_F(MyAtlasAuditReportTest, PreconditionsOnTheInputs)
{
    EXPECT_THROW(MyAtlasAuditReport(folder(), nullptr), MyPreconditionError);
    EXPECT_THROW(MyAtlasAuditReport(QString(), _structure), MyPreconditionError);
    const auto report = audit();
    EXPECT_THROW(report->pathForAtlasStructureItemCode(QString(), "1305"), MyPreconditionError);
    EXPECT_THROW(report->pathForAtlasStructureItemCode("LFLG", QString()), MyPreconditionError);
}

} // namespace

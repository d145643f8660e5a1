// Auditing an atlas folder of 5,000 item files: 1,300 items (4 regulatory documents and 1,296 aerodromes),
// each stored under its current cycle and, for most, under two or three older ones, plus a few other files.
#include "MyAiracCalendar.h"
#include "MyAirportDatabase.h"
#include "MyAtlasAuditReport.h"
#include "MyAtlasStructure.h"

#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTimeZone>
#include <benchmark/benchmark.h>

namespace {

constexpr int kItemFileCount = 5000;

// Fills a database without a table file: each ordered pair of the 36 symbols after LF makes one
// code, so 36 x 36 = 1,296 distinct codes from LFAA to LF99.
std::unique_ptr<MyAirportDatabase> makeDatabase()
{
    // Nothing in this function reads the path; the records are handed over below as if a load had
    // just ended.
    auto database = std::make_unique<MyAirportDatabase>(QStringLiteral("/nonexistent/airports.csv"));
    const QString symbols = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    MyAirportRecordArray records;
    for (const QChar first : symbols)
        for (const QChar second : symbols)
            records.push_back(std::make_shared<MyAirportRecord>(QStringLiteral("LF") + first + second,
                                                                QStringLiteral("Aerodrome"), QStringLiteral("Aerodrome"),
                                                                QStringLiteral("P"), 0, 0.8, 0.1));
    database->loadOperationDidComplete(std::move(records));
    return database;
}

void BM_AuditOf5000ItemFiles(benchmark::State& state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("ventrel.atlaskit.warning=false"));
    MyAiracCalendar& calendar = MyAiracCalendar::sharedInstance();
    const QDateTime now(QDate(2025, 6, 1), QTime(12, 0), QTimeZone::utc());
    // The lambda holds its own copy of the date, so the cycle computed next stays the current one
    // however long the run takes.
    calendar.setClock([now] { return now; });
    const int current = calendar.cycleIndexFromDate(now);

    const auto database = makeDatabase();
    const auto structure = std::make_shared<MyAtlasStructure>(MyAtlasSettings());
    // The structure is given a bare pointer, so the database has to outlive it; declared first, it
    // is destroyed last.
    structure->setAirportDatabase(database.get());
    const QList<MyAtlasStructureItemPtr>& items = structure->itemArray();

    QTemporaryDir folder;
    for (int k = 0; k < kItemFileCount; ++k) {
        const MyAtlasStructureItemPtr& item = items[k % items.size()];
        // Each full pass over the items goes one cycle further back. With 1,300 items, k = 0 to
        // 1299 gets the current cycle and k = 3900 to 4999 the third one before it, so the first
        // 1,100 items have four files and the others three.
        const QString cycle = calendar.cycleFromIndex(current - int(k / items.size()));
        QFile file(folder.filePath(item->code() + u'_' + cycle + QStringLiteral(".pdf")));
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the fixture");
            return;
        }
        file.write("%PDF-1.4\n%%EOF\n");
    }
    for (int k = 0; k < 20; ++k) {
        // Opening for writing is enough to create the file, which stays empty.
        QFile file(folder.filePath(QStringLiteral("notes-%1.txt").arg(k)));
        (void)file.open(QIODevice::WriteOnly);
    }

    for (auto _ : state) {
        const MyAtlasAuditReport report(folder.path(), structure);
        benchmark::DoNotOptimize(report.state());
    }
    state.counters["items"] = double(items.size());
    // The calendar and the filter rules are shared by the whole process, so the fixed clock and
    // the silenced warnings are taken off before another benchmark runs.
    calendar.setClock(nullptr);
    QLoggingCategory::setFilterRules(QString());
}

} // namespace

BENCHMARK(BM_AuditOf5000ItemFiles)->Unit(benchmark::kMillisecond);

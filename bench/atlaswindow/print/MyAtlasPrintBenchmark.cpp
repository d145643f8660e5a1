// Printing 100 aerodrome charts of three A5 pages (cover, recto, verso), as the atlas window does: the
// preparation in the background (each page opened, measured and rendered once for the white test, then the
// pairing and sheet rules), then the imposed sheets written as one PDF.
#include "AtlasTestSupport.h"
#include "MyAtlasPrintPrimer.h"
#include "MyAtlasPrintView.h"
#include "MyAtlasStructure.h"
#include "PrintTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Times the two stages of atlas printing apart: priming a set of chart PDFs, then writing the
// imposed sheets. Both benchmarks share one fixture, built on first use, which holds the database,
// the structure, the chart files and the report. Each priming uses a new primer and runs the event
// loop until the delegate hears of completion. The first benchmark measures that wait, while the
// second primes once before its loop and measures only the writing.
constexpr int kChartCount = 100;

class Delegate : public MyAtlasPrintPrimerDelegate {
public:
    void organizerDidBegin(MyAtlasPrintPrimer&) override {}
    void organizerDidProgress(MyAtlasPrintPrimer&) override {}
    void organizerDidComplete(MyAtlasPrintPrimer&) override { completed = true; }
    // Set once and not reset, so a delegate serves for a single priming.
    bool completed = false;
};

struct Atlas {
    Atlas()
        : now(atlastest::utc(2013, 4, 10))
    {
        QLoggingCategory::setFilterRules(QStringLiteral("ventrel.*=false"));
        std::vector<atlastest::AirportSpec> specs;
        static QList<QByteArray> codes;
        // The number is written in base 36 on two digits: 0 gives LF00, 35 gives LF0Z and 99 gives
        // LF2R, so the 100 codes differ.
        for (int i = 0; i < kChartCount; ++i)
            codes.append(QStringLiteral("LF%1").arg(i, 2, 36, QLatin1Char('0')).toUpper().toLatin1());
        for (const QByteArray& code : std::as_const(codes))
            specs.push_back({code.constData(), "P"});
        database = atlastest::makeDatabase(specs);
        structure = std::make_shared<MyAtlasStructure>();
        structure->setAirportDatabase(database.get());
        using namespace printtest;
        for (const MyAtlasStructureItemPtr& item : structure->chartItemArray())
            writeChartPdf(folder.filePath(item->code() + QStringLiteral("_1305.pdf")),
                          {{kA5, Margins::BothBlank, Qt::gray}, {kA5, Margins::Recto, Qt::red}, {kA5, Margins::Verso, Qt::blue}});
        report = std::make_shared<MyAtlasAuditReport>(folder.path(), structure);
    }

    std::shared_ptr<MyAtlasPrintPrimer> prime() const
    {
        auto primer = MyAtlasPrintPrimer::create(report);
        primer->addAtlasItemArray(structure->chartItemArray());
        // The delegate lives on the stack, which works because this method does not return before
        // completion is reported.
        Delegate delegate;
        primer->requestPrimingWithDelegate(&delegate);
        while (!delegate.completed)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return primer;
    }

    // Declared first, so it exists before the constructor builds anything and is destroyed last.
    atlastest::ScopedNow now;
    QTemporaryDir folder;
    // The structure receives a bare pointer to the database, so this member stands before it and
    // is destroyed after it.
    std::unique_ptr<MyAirportDatabase> database;
    std::shared_ptr<MyAtlasStructure> structure;
    std::shared_ptr<MyAtlasAuditReport> report;
};

Atlas& atlas()
{
    static Atlas shared;
    return shared;
}

void BM_PrimeHundredCharts(benchmark::State& state)
{
    Atlas& a = atlas();
    for (auto _ : state)
        benchmark::DoNotOptimize(a.prime()->pageCount());
    // As a rate, the counter is divided by the elapsed time: 3 iterations in 2 seconds show 150
    // charts per second.
    state.counters["charts/s"] = benchmark::Counter(double(kChartCount) * state.iterations(), benchmark::Counter::kIsRate);
}
// Wall-clock time is used because the preparation runs in the background, where this thread's CPU
// time would miss it.
BENCHMARK(BM_PrimeHundredCharts)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteHundredChartsImposed(benchmark::State& state)
{
    Atlas& a = atlas();
    const std::shared_ptr<MyAtlasPrintPrimer> primer = a.prime();
    MyAtlasPrintView view(primer);
    const QString path = a.folder.filePath(QStringLiteral("printed.pdf"));
    for (auto _ : state) {
        QString error;
        benchmark::DoNotOptimize(view.printToFile(path, 1, primer->pageCount(), error));
    }
    state.counters["pages"] = primer->pageCount();
}
BENCHMARK(BM_WriteHundredChartsImposed)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// Downloading 200 small charts (about 2 KB each) from a local HTTP server, eight transfers at a time, each
// stored by atomic rename in the atlas folder.
#include "MyAiracCalendar.h"
#include "MyAtlasDownloader.h"
#include "TestHttpServer.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTimeZone>
#include <benchmark/benchmark.h>

namespace {

constexpr int kChartCount = 200;

// An item whose answers are fixed when it is made, so the downloader can be run without an atlas
// structure or an airport database.
class Item : public MyAtlasStructureItem {
public:
    Item(QString code, QString pattern)
        : _code(std::move(code))
        , _pattern(std::move(pattern))
    {
    }
    QString code() const override { return _code; }
    QString name() const override { return _code; }
    QString urlPattern() const override { return _pattern; }
    bool ignoreFirstPage() const override { return true; }

private:
    QString _code;
    QString _pattern;
};

// Lets the benchmark wait for the downloader: the finish callback quits the loop that the
// benchmark runs after start(). quit() does nothing to a loop that is not running yet, so the
// finish has to be reported after exec() has begun.
class LoopDelegate : public MyAtlasDownloaderDelegate {
public:
    void atlasDownloader(MyAtlasDownloader&, const MyAtlasStructureItemPtr&) override {}
    void atlasDownloaderDidFinish(MyAtlasDownloader&) override { loop.quit(); }
    QEventLoop loop;
};

void BM_Download200SmallCharts(benchmark::State& state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("ventrel.atlaskit.warning=false"));
    MyAiracCalendar& calendar = MyAiracCalendar::sharedInstance();
    calendar.setClock([] { return QDateTime(QDate(2025, 6, 1), QTime(12, 0), QTimeZone::utc()); });

    TestHttpServer server;
    if (!server.listen()) {
        state.SkipWithError("cannot listen on 127.0.0.1");
        return;
    }
    QList<MyAtlasStructureItemPtr> items;
    for (int i = 0; i < kChartCount; ++i) {
        const QString code = QStringLiteral("LF%1").arg(i, 3, 10, QLatin1Char('0'));
        TestHttpServer::Script chart;
        chart.body = TestHttpServer::pdf(2000);
        server.route(QStringLiteral("/charts/%1.pdf").arg(code).toLatin1(), chart);
        // The route holds the finished code, LF007 for i = 7, while the item carries the pattern;
        // <C> has to be replaced by the item's code for the request to match its route.
        items.append(std::make_shared<Item>(code, server.url(QStringLiteral("/charts/<C>.pdf"))));
    }
    QTemporaryDir folder;

    int failures = 0;
    for (auto _ : state) {
        // The downloader keeps a pointer to the delegate, which is therefore declared first and
        // destroyed last. Both are new in each iteration, while the folder is shared by all of
        // them.
        LoopDelegate delegate;
        MyAtlasDownloader downloader(&delegate, folder.path());
        downloader.addAtlasStructureItemFromArray(items);
        downloader.start();
        delegate.loop.exec();
        // The finish callback says nothing about success, so each transfer's error is counted
        // here; a single one marks the whole benchmark as failed.
        for (const auto& itemDownloader : downloader.itemDownloaderArray())
            failures += itemDownloader->error() ? 1 : 0;
    }
    if (failures > 0)
        state.SkipWithError("some charts failed to download");
    state.counters["charts"] = kChartCount;
    calendar.setClock(nullptr);
    QLoggingCategory::setFilterRules(QString());
}

} // namespace

// Much of a download is spent waiting, which CPU time would leave out, so the wall clock is what
// counts.
BENCHMARK(BM_Download200SmallCharts)->Unit(benchmark::kMillisecond)->UseRealTime();

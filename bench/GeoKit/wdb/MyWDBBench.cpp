// Reading WDB text into points: a synthetic outline file of about 24 MB and the shipped outline of France.
#include "MyWDBData.h"
#include "MyWDBFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

namespace {

// Times the building of MyWDBData from a MyWDBFile, once with a generated file in a temporary
// directory and once with a Qt resource. Both objects are constructed again in each iteration, so
// every pass starts from the path alone. The file size turns the iterations into a byte rate.
void parseSyntheticFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("outline.wdb"));
    {
        std::mt19937 random(11);
        std::uniform_real_distribution<double> lat(41, 51), lon(-5, 9);
        std::string text;
        for (int segment = 0; segment < 1000; ++segment) {
            text += "segment " + std::to_string(segment) + "  rank 1  points 1000\n";
            char line[64];
            for (int i = 0; i < 1000; ++i) {
                // The longest line, such as a tab, 50.999999, a space, -4.999999 and a newline,
                // takes 21 characters, well within the 64.
                snprintf(line, sizeof line, "\t%.6f %.6f\n", lat(random), lon(random));
                text += line;
            }
        }
        // The file is closed at the end of this block, which flushes its buffer before the size is
        // read below.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()))
            state.SkipWithError("cannot write the outline");
    }
    const qint64 size = QFileInfo(path).size();
    for (auto _ : state) {
        MyWDBFile file(path);
        const auto data = MyWDBData::create(&file);
        benchmark::DoNotOptimize(data->points());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
}
BENCHMARK(parseSyntheticFile)->Unit(benchmark::kMillisecond);

void parseShippedFrance(benchmark::State& state)
{
    const qint64 size = QFile(QStringLiteral(":/data/france.wdb")).size();
    for (auto _ : state) {
        MyWDBFile file(QStringLiteral(":/data/france.wdb"));
        const auto data = MyWDBData::create(&file);
        benchmark::DoNotOptimize(data->points());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
}
BENCHMARK(parseShippedFrance)->Unit(benchmark::kMicrosecond);

} // namespace

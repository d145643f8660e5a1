// The size query of an image (pixel size and resolution from the header) on a crafted 64 MB PNG whose header is
// made of tiny private chunks before its pHYs, and on an ordinary PNG of the same pixels; the resolution reader
// alone on both. The files are made when the benchmark starts, in a temporary folder.
#include "MyBitmapImageRepAdditions.h"
#include "MyImageResolution.h"
#include "PngChunks.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>

namespace {

using test::bigEndian32;
using test::pngChunk;

struct Files {
    Files();
    QTemporaryDir dir;
    QString ordinary;
    QString crafted;
};

Files::Files()
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    ordinary = dir.filePath(QStringLiteral("ordinary.png"));
    image.save(ordinary, "png");
    // The ordinary file's chunks with 64 MB of empty private chunks after its signature and IHDR.
    QFile source(ordinary);
    source.open(QIODevice::ReadOnly);
    const QByteArray png = source.readAll();
    constexpr qsizetype signatureAndIhdr = 8 + 25;
    const QByteArray fillers = pngChunk("prVt", QByteArray()).repeated(64 * 1024 * 1024 / 12);
    crafted = dir.filePath(QStringLiteral("crafted.png"));
    QFile craftedFile(crafted);
    craftedFile.open(QIODevice::WriteOnly);
    craftedFile.write(png.left(signatureAndIhdr) + fillers + png.mid(signatureAndIhdr));
}

// Made on first use; the folder goes when the program ends.
const Files& files()
{
    static const Files made;
    return made;
}

void BM_ImageResolution(benchmark::State& state, bool crafted)
{
    const QString path = crafted ? files().crafted : files().ordinary;
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(MyImageResolution(file));
    }
}

void BM_ImageProperties(benchmark::State& state, bool crafted)
{
    const QString path = crafted ? files().crafted : files().ordinary;
    for (auto _ : state)
        benchmark::DoNotOptimize(MyBitmapImageRepAdditions::propertiesOfBitmapImageRep(path, 0));
}

BENCHMARK_CAPTURE(BM_ImageResolution, ordinary, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ImageResolution, crafted64MB, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ImageProperties, ordinary, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ImageProperties, crafted64MB, true)->Unit(benchmark::kMillisecond);

} // namespace

// Copying a chart whose streams qpdf knows how to decode, as the print preparation (the copy the white test
// renders) and the imposed output do: an image of 3,000 x 3,000 pixels (27 MB once decoded) under the filter
// array [/FlateDecode], and a content stream stored unfiltered. Decoded and encoded again, each copy took about a
// hundred times as long as copied as it is, and longer still for larger streams.
#include "MyPDFPageAdditions.h"
#include "MyPdfDocument.h"
#include "MyPdfGraphicsContext.h"
#include "RawStreamChartSupport.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kImageSide = 3000;

class CraftedChart {
public:
    CraftedChart()
    {
        QByteArray pixels(qsizetype(kImageSide) * kImageSide * 3, '\0');
        for (qsizetype i = 0; i < pixels.size(); i += 7)
            pixels[i] = char(i % 251);
        // qCompress puts the decoded length in front of a zlib stream.
        const QByteArray image = qCompress(pixels, 9).mid(4);
        QByteArray content = "q 420 0 0 595 0 0 cm /Im Do Q\n";
        for (int i = 0; i < 20000; ++i)
            content += "0 0 1 rg 100 100 200 200 re f\n";
        ok = folder.isValid()
             && printtest::writeRawStreamChart(path(), {content}, {image, "[/FlateDecode]"}, kImageSide, kImageSide);
    }
    QString path() const { return folder.filePath(QStringLiteral("crafted.pdf")); }

    QTemporaryDir folder;
    bool ok = false;
};

void BM_CopyForTheWhiteTest(benchmark::State& state)
{
    const CraftedChart chart;
    if (!chart.ok)
        return state.SkipWithError("cannot write the chart");
    for (auto _ : state) {
        MyMediaBoxPdfDocument copy(chart.path());
        benchmark::DoNotOptimize(copy.data().size());
    }
}
BENCHMARK(BM_CopyForTheWhiteTest)->Unit(benchmark::kMillisecond);

void BM_CopyIntoTheImposedOutput(benchmark::State& state)
{
    const CraftedChart chart;
    QString error;
    const std::shared_ptr<MyPdfDocument> document = chart.ok ? MyPdfDocument::open(chart.path(), error) : nullptr;
    if (!document)
        return state.SkipWithError("cannot open the chart");
    for (auto _ : state) {
        MyPdfGraphicsContext context;
        context.beginPage(QSizeF(595, 842));
        context.drawPdfPage(*document, 0);
        context.endPage();
        benchmark::DoNotOptimize(context.pdfData(error).size());
    }
}
BENCHMARK(BM_CopyIntoTheImposedOutput)->Unit(benchmark::kMillisecond);

} // namespace

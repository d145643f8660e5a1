// The print view pages through a primed job: fronts and backs of the sheets in order, no last empty back; each
// chart prints as it was drawn, whatever the sheet drew before it.
#include "AtlasWindowTestSupport.h"
#include "MyAtlasPrintPrimer.h"
#include "MyAtlasPrintView.h"
#include "MyPrecondition.h"
#include "RawStreamChartSupport.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace printtest;

namespace {

class Delegate : public MyAtlasPrintPrimerDelegate {
public:
    void organizerDidBegin(MyAtlasPrintPrimer&) override {}
    void organizerDidProgress(MyAtlasPrintPrimer&) override {}
    void organizerDidComplete(MyAtlasPrintPrimer&) override { completed = true; }
    bool completed = false;
};

// The charts of the codes given, stored in the folder, primed for printing in that order.
std::shared_ptr<MyAtlasPrintPrimer> primedJob(const QString& folder, const std::shared_ptr<MyAtlasStructure>& structure,
                                              const QList<const char*>& codes)
{
    const auto primer = MyAtlasPrintPrimer::create(std::make_shared<MyAtlasAuditReport>(folder, structure));
    for (const char* code : codes)
        primer->addAtlasItem(structure->itemWithCode(QString::fromLatin1(code)));
    Delegate delegate;
    primer->requestPrimingWithDelegate(&delegate);
    EXPECT_TRUE(test::waitUntil([&] { return delegate.completed; }));
    return primer;
}

} // namespace

TEST(MyAtlasPrintView, printsFivePagesForThreeSheetsWhoseLastBackIsEmpty)
{
    const atlastest::ScopedNow now(atlastest::utc(2013, 4, 10)); // cycle "1305"
    QTemporaryDir folder;
    const auto database = windowtest::makeDatabase(
        {{"LFAA", 45, 5, "R"}, {"LFBB", 45, 5, "R"}, {"LFCC", 45, 5, "R"}, {"LFDD", 45, 5, "R"}, {"LFEE", 45, 5, "R"}});
    auto structure = std::make_shared<MyAtlasStructure>();
    structure->setAirportDatabase(database.get());
    const QColor colors[5][2] = {{{200, 40, 40}, {120, 20, 20}}, {{40, 160, 40}, {20, 90, 20}},
                                 {{40, 40, 200}, {20, 20, 120}}, {{200, 160, 40}, {120, 90, 20}},
                                 {{160, 40, 160}, {90, 20, 90}}};
    const char* codes[] = {"LFAA", "LFBB", "LFCC", "LFDD", "LFEE"};
    for (int i = 0; i < 5; ++i) {
        QList<PageSpec> pages {{kA5, Margins::Recto, colors[i][0]}};
        if (i < 4)
            pages.append({kA5, Margins::Verso, colors[i][1]});
        ASSERT_TRUE(writeChartPdf(folder.filePath(QString::fromLatin1(codes[i]) + QStringLiteral("_1305.pdf")), pages));
    }
    const auto primer = primedJob(folder.path(), structure, {codes, codes + 5});
    ASSERT_EQ(primer->pageCount(), 5);

    MyAtlasPrintView view(primer);
    EXPECT_TRUE(view.isOpaque());
    EXPECT_EQ(view.currentPage(), -1);
    EXPECT_EQ(view.bounds(), QRectF(0, 0, 595, 842));
    int first = 0, last = 0;
    EXPECT_TRUE(view.knowsPageRange(first, last));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 5);
    EXPECT_EQ(view.rectForPage(3), view.bounds());
    EXPECT_EQ(view.currentPage(), 2);

    const QString output = folder.filePath(QStringLiteral("printed.pdf"));
    QString error;
    ASSERT_TRUE(view.printToFile(output, 1, 5, error)) << error.toStdString();
    ASSERT_EQ(pdfPageCount(output), 5);
    // Bottom halves: the first chart of each sheet; top halves: the second.
    const QColor expectedBottom[5] = {colors[0][0], colors[0][1], colors[2][0], colors[2][1], colors[4][0]};
    const QColor expectedTop[5] = {colors[1][0], colors[1][1], colors[3][0], colors[3][1], Qt::white};
    for (int page = 0; page < 5; ++page) {
        const QImage image = renderPage(output, page);
        EXPECT_TRUE(sameColor(colorAtSheetPoint(image, {297.5, 210}), expectedBottom[page])) << page;
        EXPECT_TRUE(sameColor(colorAtSheetPoint(image, {297.5, 630}), expectedTop[page])) << page;
    }
    // A page range prints only those pages.
    ASSERT_TRUE(view.printToFile(output, 2, 3, error));
    EXPECT_EQ(pdfPageCount(output), 2);
    EXPECT_THROW(view.printToFile(output, 0, 6, error), MyPreconditionError);
}

TEST(MyAtlasPrintView, aChartsTextInTheDefaultColourPrintsBlack)
{
    const atlastest::ScopedNow now(atlastest::utc(2013, 4, 10)); // cycle "1305"
    QTemporaryDir folder;
    const auto database = windowtest::makeDatabase({{"LFAA", 45, 5, "R"}});
    auto structure = std::make_shared<MyAtlasStructure>();
    structure->setAirportDatabase(database.get());
    // Black is PDF's colour until a chart sets one: this text sets none.
    ASSERT_TRUE(writeTextChart(folder.filePath(QStringLiteral("LFAA_1305.pdf")), "BT /F1 72 Tf 60 260 Td (HHHH) Tj ET\n"));
    MyAtlasPrintView view(primedJob(folder.path(), structure, {"LFAA"}));
    int first = 0, last = 0;
    ASSERT_TRUE(view.knowsPageRange(first, last));
    ASSERT_EQ(last, 1);

    const QString output = folder.filePath(QStringLiteral("printed.pdf"));
    QString error;
    ASSERT_TRUE(view.printToFile(output, 1, 1, error)) << error.toStdString();
    const QImage image = renderPage(output, 0);
    ASSERT_FALSE(image.isNull());
    // Four capital letters 72 points high: thousands of pixels, darker than the grey of the cutting line.
    int darkPixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            darkPixels += image.pixelColor(x, y).lightness() < 64;
    EXPECT_GT(darkPixels, 1000);
}

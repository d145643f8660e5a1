// The imposition of chart pages on A4 sheets: page sizes and sides, the transforms, the pairing and sheet rules,
// the document cache, and the printed output as QtPdf renders it.
// qpdf 11 headers warn unless the smart-pointer transition level is chosen: these tests use std::shared_ptr only.
#define POINTERHOLDER_TRANSITION 4
#include "MyA4PageNode.h"
#include "MyA5PageNode.h"
#include "MyAtlasPrintPrimerOperation.h"
#include "MyLog.h"
#include "MyPDFPageAdditions.h"
#include "MyPdfCache.h"
#include "MyPdfDocument.h"
#include "MyPdfGraphicsContext.h"
#include "MyPdfPageNode.h"
#include "MyPrecondition.h"
#include "PrintTestSupport.h"
#include "RawStreamChartSupport.h"

#include <QFileInfo>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

using namespace printtest;

namespace {

// Makes a page node from given values without opening a file, so the placement rules can be tested
// with any mix of size and blank margins. The path need not exist.
MyPdfPageNodePtr node(const char* name, int number, QSizeF size, bool recto, bool verso)
{
    return std::make_shared<MyPdfPageNode>(QUrl::fromLocalFile(QStringLiteral("/charts/%1.pdf").arg(name)), number,
                                           size, recto, verso);
}

QString pageName(const MyPdfPageNodePtr& page)
{
    return page ? QFileInfo(page->pdfURL().toLocalFile()).baseName() + QString::number(page->pageNumber())
                : QStringLiteral("-");
}

// "A5/3 top bottom" or "A4/2 page" for a side.
QString sideLayout(const MyPageNode& side)
{
    if (auto a5 = dynamic_cast<const MyA5PageNode*>(&side))
        return QStringLiteral("A5/%1 %2 %3").arg(a5->orientation()).arg(pageName(a5->topNode()), pageName(a5->bottomNode()));
    auto a4 = dynamic_cast<const MyA4PageNode*>(&side);
    return QStringLiteral("A4/%1 %2").arg(a4->orientation()).arg(pageName(a4->pageNode()));
}

// Writes one text per sheet, front and back joined by a bar, so a whole imposition compares as a
// list of strings.
QStringList layout(const QList<MySheetNodePtr>& sheets)
{
    QStringList result;
    for (const MySheetNodePtr& sheet : sheets)
        result.append(sideLayout(*sheet->rectoNode()) + QStringLiteral(" | ") + sideLayout(*sheet->versoNode()));
    return result;
}

// Runs the two steps in their order: the pages are first paired into recto and verso, then the
// pairs are laid on sheets. Packing is a separate step, tested on its own below.
QList<MySheetNodePtr> impose(const QList<MyPdfPageNodePtr>& pages)
{
    return MyAtlasPrintPrimerOperation::buildSheetNodeArray(MyAtlasPrintPrimerOperation::buildRectoVersoArray(pages));
}

} // namespace

TEST(MyPdfPageNode, fitsTheTwoPaperSizesInclusively)
{
    // The limits read from the table are 440 x 615 for A5 and 850 x 605 for landscape A4, both
    // included. A 420 x 595 page is within both; 440 x 615 fails the second by its height alone. A
    // portrait 595 x 842 page fits neither, as no turn is tried.
    struct Case {
        QSizeF size;
        bool a5;
        bool a4l;
    } cases[] = {
        {{420, 595}, true, true},   {{440, 615}, true, false},  {{441, 615}, false, false},
        {{440, 616}, false, false}, {{850, 605}, false, true},  {{851, 605}, false, false},
        {{850, 606}, false, false}, {{595, 842}, false, false}, {{842, 595}, false, true},
    };
    for (const Case& c : cases) {
        const MyPdfPageNodePtr page = node("x", 0, c.size, true, false);
        EXPECT_EQ(page->fitsA5(), c.a5) << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(page->fitsA4L(), c.a4l) << c.size.width() << "x" << c.size.height();
    }
    // An empty pair fits. A pair fits a size only when both pages do, so one landscape page is
    // enough to rule out A5.
    EXPECT_TRUE(MyRectoVerso().fitsA5());
    EXPECT_FALSE(MyRectoVerso(node("x", 0, {420, 595}, true, false), node("x", 1, {842, 595}, false, true)).fitsA5());
    EXPECT_TRUE(MyRectoVerso(node("x", 0, {420, 595}, true, false), node("x", 1, {842, 595}, false, true)).fitsA4L());
}

TEST(MyPdfPageNode, describesItself)
{
    EXPECT_EQ(node("LFLG", 3, {420, 595}, true, false)->description(), "file:///charts/LFLG.pdf:3:recto=YES:verso=NO");
    EXPECT_EQ(MyA4PageNode(0, nullptr).description(), "A4 (blank)");
    EXPECT_EQ(MyA5PageNode(3, nullptr, nullptr).description(), "2xA5 (Blank,Blank)");
    EXPECT_EQ(MyA5PageNode(3, nullptr, node("A", 0, {420, 595}, false, true)).description(),
              "2xA5 (Blank, file:///charts/A.pdf:0:recto=NO:verso=YES)");
    // A page needs a file, and a sheet needs two sides: a blank side is a node without a page, not
    // a null pointer.
    EXPECT_THROW(MyPdfPageNode(QUrl(), 0, {1, 1}, false, false), MyPreconditionError);
    EXPECT_THROW(MySheetNode(nullptr, std::make_shared<MyA4PageNode>(0, nullptr)), MyPreconditionError);
}

TEST(MyPageNode, transformsFollowTheSheetTable)
{
    // Orientation 3 sends (x, y) to (595 - y, x) and orientation 2 sends it to (y, 840 - x). For
    // the bottom A5 half 840 becomes 420, and for the top half orientation 3 adds 420 to the
    // second value, so (10, 20) goes to (575, 430). The values 9 and -1 leave the point where it
    // is.
    struct Case {
        bool a5;
        int orientation;
        bool top;
        QPointF expected; // where the page point (10, 20) goes
    } cases[] = {
        {false, 0, false, {10, 20}},  {false, 1, false, {605, 860}}, {false, 2, false, {20, 830}},
        {false, 3, false, {575, 10}}, {false, 9, false, {10, 20}},   {true, 0, true, {10, 20}},
        {true, 0, false, {10, 20}},   {true, 1, true, {605, 860}},   {true, 2, true, {20, 830}},
        {true, 2, false, {20, 410}},  {true, 3, true, {575, 430}},   {true, 3, false, {575, 10}},
        {true, -1, true, {10, 20}},
    };
    for (const Case& c : cases) {
        const QTransform t = c.a5 ? MyA5PageNode::transformForOrientation(c.orientation, c.top)
                                  : MyA4PageNode::transformForOrientation(c.orientation);
        EXPECT_EQ(t.map(QPointF(10, 20)), c.expected) << (c.a5 ? "A5 " : "A4 ") << c.orientation << " " << c.top;
    }
}

TEST(MyAtlasImpositionRules, pairsRectoAndVersoPagesAndImposesTwoA5ChartsOnOneSheet)
{
    // The pairs A0/A1 and B0/B1 share a sheet. The first chart takes the bottom half on both
    // sides, so the front and back of a chart stay behind each other; the front uses orientation
    // 3, the back 2.
    const QList<MySheetNodePtr> sheets = impose({node("A", 0, kA5, true, false), node("A", 1, kA5, false, true),
                                                 node("B", 0, kA5, true, false), node("B", 1, kA5, false, true)});
    EXPECT_EQ(layout(sheets), QStringList({"A5/3 B0 A0 | A5/2 B1 A1"}));
}

TEST(MyAtlasImpositionRules, anA5ChartBeforeALandscapeChartTakesASheetOfItsOwn)
{
    // The pair A fits A5 but L does not, so the sheet of A is closed with its top half empty and L
    // starts a new one, filling each side by itself.
    const QList<MySheetNodePtr> sheets
        = impose({node("A", 0, kA5, true, false), node("A", 1, kA5, false, true),
                  node("L", 0, kA4Landscape, true, false), node("L", 1, kA4Landscape, false, true)});
    EXPECT_EQ(layout(sheets), QStringList({"A5/3 - A0 | A5/2 - A1", "A4/3 L0 | A4/2 L1"}));
}

TEST(MyAtlasImpositionRules, threeRectoOnlyChartsTakeTwoSheets)
{
    // A and B fill the front of the first sheet and C starts a second. With no verso pages the
    // backs are still there, as A5 sides with two empty halves.
    const QList<MySheetNodePtr> sheets
        = impose({node("A", 0, kA5, true, false), node("B", 0, kA5, true, false), node("C", 0, kA5, true, false)});
    EXPECT_EQ(layout(sheets), QStringList({"A5/3 B0 A0 | A5/2 - -", "A5/3 - C0 | A5/2 - -"}));
    EXPECT_TRUE(sheets[0]->versoNode()->isEmpty());
    EXPECT_FALSE(sheets[1]->rectoNode()->isEmpty());
}

TEST(MyAtlasImpositionRules, packingKeepsEverySheetInOrderWhileNoPairMerges)
{
    QList<MyPdfPageNodePtr> pages;
    for (const char* name : {"A", "B", "C", "D", "E"})
        pages.append(node(name, 0, kA4Landscape, true, false));
    const QList<MySheetNodePtr> sheets = impose(pages);
    ASSERT_EQ(sheets.size(), 5);
    // Packing tries the sheets two by two: none for 0 or 1, one try for 2, two tries for 5 with
    // the fifth carried over. The count / 2 checked below is the number of tries.
    for (qsizetype count : {0, 1, 2, 5}) {
        SCOPED_TRACE(count);
        MyLogCapture capture;
        const QList<MySheetNodePtr> packed = MyAtlasPrintPrimerOperation::packSheetNodeArray(sheets.first(count));
        EXPECT_EQ(packed, sheets.first(count)); // the same sheets, in order, the odd last one included
        EXPECT_EQ(capture.count(QStringLiteral("-[MySheetNode newSheetByMergingWith:] to be implemented")), count / 2);
    }
    EXPECT_EQ(sheets[0]->newSheetByMergingWith(*sheets[1]), nullptr);
}

TEST(MyAtlasImpositionRules, singularPagesAreLoggedAndPlacedAsTheRulesSay)
{
    // A portrait A4 page gets a sheet of its own, unturned. A page with ink in both margins counts
    // as a recto: before a recto it stays alone, before a verso it takes that page as its back. A
    // leading verso leaves its front half empty, so V0 is at the bottom of the back while A0 goes
    // to the top of the front. A verso that is the only page left becomes a recto, and a page
    // blank on both sides may serve as a back.
    struct Case {
        const char* name;
        QList<MyPdfPageNodePtr> pages;
        QStringList expected;
        QStringList logged;
    } cases[] = {
        {"A4 portrait page",
         {node("P", 0, kA4Portrait, true, false), node("A", 0, kA5, true, false)},
         {"A4/0 P0 | A4/0 -", "A5/3 - A0 | A5/2 - -"},
         {"has singular size {595, 842}"}},
        {"inked page before a recto stays alone",
         {node("N", 0, kA5, false, false), node("A", 0, kA5, true, false)},
         {"A5/3 A0 N0 | A5/2 - -"},
         {"found singular page file:///charts/N.pdf:0"}},
        {"inked page before another page is recto-ified with it",
         {node("N", 0, kA5, false, false), node("B", 0, kA5, false, true)},
         {"A5/3 - N0 | A5/2 - B0"},
         {"found singular page", "recto-ified singular page file:///charts/N.pdf:0"}},
        {"a verso first",
         {node("V", 0, kA5, false, true), node("A", 0, kA5, true, false)},
         {"A5/3 A0 - | A5/2 - V0"},
         {"page file:///charts/V.pdf:0:recto=NO:verso=YES is a verso. Strange..."}},
        {"a lone last verso becomes a recto", {node("V", 0, kA5, false, true)}, {"A5/3 - V0 | A5/2 - -"}, {}},
        {"a recto followed by a page blank on both sides", {node("A", 0, kA5, true, false), node("B", 0, kA5, true, true)},
         {"A5/3 - A0 | A5/2 - B0"}, {}},
        {"nothing", {}, {}, {}},
    };
    for (const Case& c : cases) {
        MyLogCapture capture;
        EXPECT_EQ(layout(impose(c.pages)), c.expected) << c.name;
        for (const QString& text : c.logged)
            EXPECT_TRUE(capture.contains(text)) << c.name << ": " << text.toStdString() << " in "
                                                << capture.messages().join('\n').toStdString();
        // Where no message is expected, silence is part of the rule.
        if (c.logged.isEmpty())
            EXPECT_TRUE(capture.messages().isEmpty()) << c.name;
    }
}

// Writes real charts to a temporary directory. GoogleTest makes a new fixture object for each
// test, so every test has its own directory and equal file names do not collide.
class MyImpositionFiles : public ::testing::Test {
protected:
    QString chart(const QString& name, const QList<PageSpec>& pages)
    {
        const QString path = _dir.filePath(name + QStringLiteral(".pdf"));
        EXPECT_TRUE(writeChartPdf(path, pages));
        return path;
    }

    // Page nodes of every page of the files, white-tested as the print preparation does.
    QList<MyPdfPageNodePtr> pageNodes(const QStringList& paths)
    {
        QList<MyPdfPageNodePtr> nodes;
        for (const QString& path : paths) {
            QString error;
            const std::shared_ptr<MyPdfDocument> document = MyPdfDocument::open(path, error);
            EXPECT_TRUE(document) << error.toStdString();
            // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is
            // recorded above and the file is skipped here before its null document is used.
            if (!document)
                continue;
            MyMediaBoxPdfDocument renderer(path);
            for (int page = 0; page < document->pageCount(); ++page)
                nodes.append(std::make_shared<MyPdfPageNode>(QUrl::fromLocalFile(path), *document, page,
                                                             renderer.document()));
        }
        return nodes;
    }

    QString output() const { return _dir.filePath(QStringLiteral("imposed.pdf")); }

    // A copy of the file whose every page shows only the crop box given (llx, lly, urx, ury).
    QString withCropBox(const QString& path, const QString& name, const QRectF& box)
    {
        const QString copy = _dir.filePath(name + QStringLiteral(".pdf"));
        QPDF pdf;
        pdf.processFile(QFile::encodeName(path).constData());
        // The box comes as lower-left and upper-right corners in PDF coordinates, where y goes up.
        // QRectF calls the smaller y its top, so top() gives the lower edge here: (50, 50) to
        // (370, 545) becomes 50 50 370 545.
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages())
            page.getObjectHandle().replaceKey("/CropBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(
                                                              box.left(), box.top(), box.right(), box.bottom())));
        // The writer keeps the name's pointer, not a copy, until it writes: the bytes must outlive it.
        const QByteArray copyName = QFile::encodeName(copy);
        QPDFWriter writer(pdf, copyName.constData());
        writer.write();
        return copy;
    }

    QTemporaryDir _dir;
};

TEST_F(MyImpositionFiles, theWhiteTestFindsTheBlankMargins)
{
    const QString path = chart("sides", {{kA5, Margins::Recto, Qt::red},
                                         {kA5, Margins::Verso, Qt::green},
                                         {kA5, Margins::BothBlank, Qt::blue},
                                         {kA5, Margins::NoneBlank, Qt::cyan},
                                         {kA4Landscape, Margins::Verso, Qt::yellow},
                                         {QSizeF(60, 60), Margins::BothBlank, Qt::gray}});
    const QList<MyPdfPageNodePtr> nodes = pageNodes({path});
    ASSERT_EQ(nodes.size(), 6);
    // Each pair is recto, then verso, in the order of the pages above. Both flags are set when
    // both margins are blank and neither when both have ink. The 60 x 60 page is expected as
    // neither, although its margins were asked to be blank.
    const bool expected[][2] = {{true, false}, {false, true}, {true, true}, {false, false}, {false, true}, {false, false}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(nodes[i]->isRecto(), expected[i][0]) << nodes[i]->description().toStdString();
        EXPECT_EQ(nodes[i]->isVerso(), expected[i][1]) << nodes[i]->description().toStdString();
        EXPECT_EQ(nodes[i]->pageNumber(), i);
    }
    EXPECT_EQ(nodes[0]->pageSize(), kA5);
    EXPECT_EQ(nodes[4]->pageSize(), kA4Landscape);
}

TEST_F(MyImpositionFiles, theWhiteTestLooksAtTheWholeMediaBoxWhateverTheCropBox)
{
    const QString plain = chart("sides", {{kA5, Margins::Recto, Qt::red}, {kA5, Margins::Verso, Qt::green},
                                          {kA4Landscape, Margins::Recto, Qt::blue}});
    // The crop boxes show the inside of the frame only: drawn stretched, the blank margins would vanish.
    const QString cropped = withCropBox(plain, QStringLiteral("cropped"), QRectF(QPointF(50, 50), QPointF(370, 545)));
    const QString off = withCropBox(plain, QStringLiteral("off"), QRectF(QPointF(100, 0), QPointF(420, 300)));
    QString error;
    // The crop box shrinks what is shown to 320 x 495, yet the page size stays that of the media
    // box.
    ASSERT_EQ(MyPdfDocument::open(cropped, error)->pageSize(0), kA5) << error.toStdString();
    const QList<MyPdfPageNodePtr> nodes = pageNodes({plain, cropped, off});
    ASSERT_EQ(nodes.size(), 9);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(nodes[i]->description().toStdString());
        // The same three pages come three times: recto, verso, landscape recto. Index 4 gives 4 %
        // 3 = 1, the verso of the second file.
        const bool recto = i % 3 != 1;
        EXPECT_EQ(nodes[i]->isRecto(), recto);
        EXPECT_EQ(nodes[i]->isVerso(), !recto);
        EXPECT_EQ(nodes[i]->pageSize(), i % 3 == 2 ? kA4Landscape : kA5);
    }
}

TEST(MyPdfPageNode, whitePixelTestChecksItsArguments)
{
    QImage bitmap(4, 10, QImage::Format_RGBA8888);
    bitmap.fill(Qt::white);
    bitmap.setPixelColor(1, 7, QColor(0, 0, 0, 0)); // transparent counts as white
    // One step below white in a single channel is already ink.
    bitmap.setPixelColor(2, 7, QColor(255, 255, 254));
    EXPECT_TRUE(MyPdfPageNode::testWhitePixelsAtX(1, 0, 10, bitmap));
    EXPECT_FALSE(MyPdfPageNode::testWhitePixelsAtX(2, 0, 10, bitmap));
    EXPECT_TRUE(MyPdfPageNode::testWhitePixelsAtX(2, 0, 7, bitmap)); // the end row is not looked at
    // The range needs at least one row and has to lie within the 10 rows of the bitmap; 5 to 5, -1
    // to 5 and 0 to 11 break that. The RGB888 copy is refused for its format.
    EXPECT_THROW(MyPdfPageNode::testWhitePixelsAtX(1, 5, 5, bitmap), MyPreconditionError);
    EXPECT_THROW(MyPdfPageNode::testWhitePixelsAtX(1, -1, 5, bitmap), MyPreconditionError);
    EXPECT_THROW(MyPdfPageNode::testWhitePixelsAtX(1, 0, 11, bitmap), MyPreconditionError);
    EXPECT_THROW(MyPdfPageNode::testWhitePixelsAtX(1, 0, 5, bitmap.convertToFormat(QImage::Format_RGB888)),
                 MyPreconditionError);
}

TEST_F(MyImpositionFiles, theCacheDropsTheDocumentOpenedFirstAndNeverRetriesAFailure)
{
    const QUrl a = QUrl::fromLocalFile(chart("A", {{kA5, Margins::Recto, Qt::red}}));
    const QUrl b = QUrl::fromLocalFile(chart("B", {{kA5, Margins::Recto, Qt::red}}));
    const QUrl c = QUrl::fromLocalFile(chart("C", {{kA5, Margins::Recto, Qt::red}}));
    // With room for two, opening A, B and C drops A although it was asked for again after B: the
    // order of opening decides, not the last use.
    MyPdfCache cache(2);
    const std::shared_ptr<MyPdfDocument> first = cache.document(a);
    ASSERT_TRUE(first);
    EXPECT_TRUE(cache.document(b));
    EXPECT_EQ(cache.document(a), first); // a hit changes nothing
    EXPECT_TRUE(cache.document(c));
    EXPECT_EQ(cache.pdfURLArray(), QList<QUrl>({b, c}));
    EXPECT_EQ(first->pageCount(), 1); // still valid for its holder

    QFile garbage(_dir.filePath(QStringLiteral("bad.pdf")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("%PDF-1.4\nthis is not a document\n");
    garbage.close();
    MyLogCapture capture;
    const QUrl bad = QUrl::fromLocalFile(garbage.fileName());
    EXPECT_FALSE(cache.document(bad));
    // The failure is remembered, so the second request logs nothing more. It also takes no place
    // in the cache: B and C are still held.
    EXPECT_FALSE(cache.document(bad));
    EXPECT_EQ(capture.count(QStringLiteral("failed to load file://")), 1);
    EXPECT_EQ(cache.pdfURLArray(), QList<QUrl>({b, c}));
}

TEST_F(MyImpositionFiles, twoA5ChartsPrintOnTheTwoHalvesOfBothSidesWithACuttingLineOnTheFront)
{
    const QColor a0(200, 40, 40), a1(40, 160, 40), b0(40, 40, 200), b1(200, 160, 40);
    const QString a = chart("A", {{kA5, Margins::Recto, a0}, {kA5, Margins::Verso, a1}});
    const QString b = chart("B", {{kA5, Margins::Recto, b0}, {kA5, Margins::Verso, b1}});
    const QList<MySheetNodePtr> sheets = impose(pageNodes({a, b}));
    ASSERT_EQ(layout(sheets), QStringList({"A5/3 B0 A0 | A5/2 B1 A1"}));
    MyPdfCache cache(2);
    ASSERT_TRUE(imposeToFile(sheets, 2, cache, output()));
    ASSERT_EQ(pdfPageCount(output()), 2);

    // Four pixels a point make the thin line wide enough to be sampled inside and between its
    // dashes.
    const double scale = 4;
    const QImage front = renderPage(output(), 0, scale);
    ASSERT_EQ(front.size(), QSize(595 * 4, 842 * 4));
    // The first chart's recto fills the bottom half, turned counter-clockwise: its top-left corner is at the
    // bottom-left of the sheet.
    EXPECT_TRUE(sameColor(colorAtSheetPoint(front, {297.5, 210}, scale), a0));
    // The marker is at (70, 525) on an A5 page, 70 points from its top and left edges. Orientation
    // 3 sends it to (595 - 525, 70) = (70, 70), and the top half adds 420, giving (70, 490).
    EXPECT_TRUE(sameColor(colorAtSheetPoint(front, {70, 70}, scale), kMarkerColor));
    EXPECT_TRUE(sameColor(colorAtSheetPoint(front, {297.5, 630}, scale), b0));
    EXPECT_TRUE(sameColor(colorAtSheetPoint(front, {70, 490}, scale), kMarkerColor));
    EXPECT_TRUE(sameColor(colorAtSheetPoint(front, {525, 70}, scale), a0)); // not the marker: the turn is right
    // The dashed line: ink 5 points on from the right edge, then 5 off.
    EXPECT_LT(colorAtSheetPoint(front, {592.5, 420.5}, scale).lightness(), 230);
    EXPECT_GT(colorAtSheetPoint(front, {587.5, 420.5}, scale).lightness(), 250);

    const QImage back = renderPage(output(), 1, scale);
    // Turned clockwise: the first chart's verso at the bottom, its top-left corner at the right.
    EXPECT_TRUE(sameColor(colorAtSheetPoint(back, {297.5, 210}, scale), a1));
    // Orientation 2 sends (70, 525) to (525, 420 - 70) = (525, 350), and on the top half to (525,
    // 840 - 70) = (525, 770).
    EXPECT_TRUE(sameColor(colorAtSheetPoint(back, {525, 350}, scale), kMarkerColor));
    EXPECT_TRUE(sameColor(colorAtSheetPoint(back, {297.5, 630}, scale), b1));
    EXPECT_TRUE(sameColor(colorAtSheetPoint(back, {525, 770}, scale), kMarkerColor));
    EXPECT_GT(colorAtSheetPoint(back, {592.5, 420.5}, scale).lightness(), 250); // no line on the back

    // The pages are copied as drawings, not as pictures.
    const QByteArray bytes = readAll(output());
    EXPECT_TRUE(bytes.contains("/Form"));
    EXPECT_FALSE(bytes.contains("/Image"));
}

TEST_F(MyImpositionFiles, aLandscapeChartIsTurnedBothWaysAndAPortraitA4PageIsPrintedAsItIs)
{
    const QColor a0(200, 40, 40), l0(40, 40, 200), l1(40, 160, 40), p0(200, 160, 40);
    const QString a = chart("A", {{kA5, Margins::Recto, a0}});
    const QString l = chart("L", {{kA4Landscape, Margins::Recto, l0}, {kA4Landscape, Margins::Verso, l1}});
    const QString p = chart("P", {{kA4Portrait, Margins::Recto, p0}});
    const QList<MySheetNodePtr> sheets = impose(pageNodes({a, l, p}));
    // A is alone because L does not fit beside it, and P, fitting neither size, is printed
    // unturned. Three sheets have six sides; the last back is empty, so five are written.
    ASSERT_EQ(layout(sheets), QStringList({"A5/3 - A0 | A5/2 - -", "A4/3 L0 | A4/2 L1", "A4/0 P0 | A4/0 -"}));
    MyPdfCache cache(2);
    ASSERT_TRUE(imposeToFile(sheets, 5, cache, output()));
    ASSERT_EQ(pdfPageCount(output()), 5);

    const QImage sheet1 = renderPage(output(), 0);
    EXPECT_TRUE(sameColor(colorAtSheetPoint(sheet1, {297.5, 210}), a0));
    EXPECT_TRUE(sameColor(colorAtSheetPoint(sheet1, {297.5, 630}), Qt::white)); // the empty top half
    // Output pages go front, back, front, back: index 2 is the front of the second sheet, as the
    // blank back of the first takes index 1.
    const QImage landscapeFront = renderPage(output(), 2);
    EXPECT_TRUE(sameColor(colorAtSheetPoint(landscapeFront, {297.5, 421}), l0));
    EXPECT_TRUE(sameColor(colorAtSheetPoint(landscapeFront, {70, 70}), kMarkerColor));
    const QImage landscapeBack = renderPage(output(), 3);
    // The middle (421, 297.5) of the landscape page goes to height 421 on the front and to 840 -
    // 421 = 419 on the back.
    EXPECT_TRUE(sameColor(colorAtSheetPoint(landscapeBack, {297.5, 419}), l1));
    EXPECT_TRUE(sameColor(colorAtSheetPoint(landscapeBack, {525, 770}), kMarkerColor));
    const QImage portrait = renderPage(output(), 4);
    EXPECT_TRUE(sameColor(colorAtSheetPoint(portrait, {297.5, 421}), p0));
    EXPECT_TRUE(sameColor(colorAtSheetPoint(portrait, {70, 772}), kMarkerColor));
}

TEST_F(MyImpositionFiles, aQuarterTurnedSourcePageIsImposedAsItIsShown)
{
    // A landscape chart stored as a portrait media box shown a quarter turn clockwise.
    const QString path = chart("R", {{kA5, Margins::Recto, QColor(200, 40, 40)}});
    QByteArray bytes = readAll(path);
    ASSERT_TRUE(bytes.contains("/MediaBox"));
    bytes.replace("/MediaBox", "/Rotate 90 /MediaBox");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QString error;
    const std::shared_ptr<MyPdfDocument> document = MyPdfDocument::open(path, error);
    ASSERT_TRUE(document) << error.toStdString();
    // Shown turned, the page has its sides swapped. The transform sends (x, y) to (y, 420 - x), so
    // the marker at (70, 525) comes to (525, 350).
    EXPECT_EQ(document->pageSize(0), QSizeF(595, 420));
    // The page's top-left corner, shown turned, is its bottom-left: the marker lands near the origin.
    EXPECT_EQ(document->pageTransform(0).map(QPointF(70, 525)), QPointF(525, 350));

    MyPdfCache cache(2);
    // Orientation 0 adds no turn, so the marker's place in the output, (525, 350), comes from the
    // page's own rotation alone.
    const auto side = std::make_shared<MyA4PageNode>(
        0, std::make_shared<MyPdfPageNode>(QUrl::fromLocalFile(path), 0, document->pageSize(0), true, false));
    const QList<MySheetNodePtr> sheets {std::make_shared<MySheetNode>(side, std::make_shared<MyA4PageNode>(0, nullptr))};
    ASSERT_TRUE(imposeToFile(sheets, 1, cache, output()));
    const QImage image = renderPage(output(), 0);
    EXPECT_TRUE(sameColor(colorAtSheetPoint(image, {525, 350}), kMarkerColor));
    EXPECT_TRUE(sameColor(colorAtSheetPoint(image, {297.5, 210}), QColor(200, 40, 40)));
}

TEST_F(MyImpositionFiles, theChartsStreamsAreCopiedAsTheyAre)
{
    // An unfiltered content stream and an image under a filter that qpdf would otherwise decode and compress
    // again: a blue square drawn over the page, and a 2 x 2 image of red, green, blue and white pixels.
    const RawStream content {"0 0 1 rg 100 100 200 200 re f q 100 0 0 100 150 350 cm /Im Do Q\n"};
    // Two rows of two pixels, six hexadecimal digits a pixel, ended by the mark the filter
    // requires. The drawing puts the image at 100 x 100 points from (150, 350).
    const RawStream image {"FF0000 00FF00\n0000FF FFFFFF>", "/ASCIIHexDecode"};
    const QString path = _dir.filePath(QStringLiteral("raw.pdf"));
    ASSERT_TRUE(writeRawStreamChart(path, content, image, 2, 2));
    const StoredStreams original = storedStreams(readAll(path), false);
    ASSERT_EQ(original.contentData, content.data.toStdString());
    ASSERT_EQ(original.contentFilter, "null");

    // The copy the white test renders, and still renders.
    MyMediaBoxPdfDocument renderer(path);
    // The stored bytes are compared, not the decoded ones: a stream packed again would look the
    // same on the page and fail here.
    const StoredStreams copied = storedStreams(renderer.data(), false);
    EXPECT_EQ(copied.contentData, original.contentData);
    EXPECT_EQ(copied.contentFilter, "null");
    EXPECT_EQ(copied.imageData, original.imageData);
    EXPECT_EQ(copied.imageFilter, "/ASCIIHexDecode");
    const QImage bitmap = MyPDFPageAdditions::newBitmapImageWithPixelHigh(renderer.document(), 0, kA5, 595);
    ASSERT_FALSE(bitmap.isNull());
    // At 595 pixels for 595 points one pixel is one point. Rows count from the top, so the point
    // (200, 200), inside the square from 100 to 300, is in row 395.
    EXPECT_TRUE(sameColor(bitmap.pixelColor(200, 595 - 200), Qt::blue));

    // The imposed output: the page's drawing becomes a form of its own, its image goes out as it came in.
    QString error;
    const std::shared_ptr<MyPdfDocument> document = MyPdfDocument::open(path, error);
    ASSERT_TRUE(document) << error.toStdString();
    MyPdfGraphicsContext context;
    context.beginPage(QSizeF(595, 842));
    context.drawPdfPage(*document, 0);
    context.endPage();
    const QByteArray imposed = context.pdfData(error);
    // pdfData reports a failure by a null array and a text in error, so the result is checked
    // before its streams are read.
    ASSERT_FALSE(imposed.isNull()) << error.toStdString();
    const StoredStreams printed = storedStreams(imposed, true);
    EXPECT_EQ(printed.imageData, original.imageData);
    EXPECT_EQ(printed.imageFilter, "/ASCIIHexDecode");
}

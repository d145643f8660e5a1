// Printing: the log of a document, one page per log page in their order at 72 dots per inch, and blank forms;
// forms wider than the paper's printable area come out turned a quarter turn. The PDF files are read back with
// QtPdf: page count and size, text, and the colour of a few places of the rendered page.
#include "MyBoxWidget.h"
#include "MyColor.h"
#include "MyDocument.h"
#include "MyDocumentBase.h"
#include "MyEmptyFormPrintView.h"
#include "MyFieldWidget.h"
#include "MyFormTags.h"
#include "MyLabelWidget.h"
#include "MyLocalizedString.h"
#include "MyPagePrintView.h"
#include "MyPrintOperation.h"
#include "MyPrintPanel.h"
#include "TestFormLayout.h"
#include "UiFixture.h"
#include "PdfPrintPanel.h"

#include <QDateTime>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPageSize>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrinter>
#include <QTemporaryDir>

using namespace uitest;

namespace {

using test::PdfPrintPanel;

class PrintingTest : public UiTest {
protected:
    QString pdfPath(const char* name) const { return directory.filePath(QString::fromLatin1(name)); }

    static bool isYellow(QColor c) { return c.red() > 240 && c.green() > 240 && c.blue() < 30; }
    static bool isGrey(QColor c, const QColor& expected)
    {
        return std::abs(c.red() - expected.red()) <= 2 && std::abs(c.green() - expected.green()) <= 2
               && std::abs(c.blue() - expected.blue()) <= 2;
    }

    // The first page rendered at 72 dots per inch: one pixel per point.
    static QImage renderFirstPage(QPdfDocument& pdf)
    {
        return pdf.render(0, pdf.pagePointSize(0).toSize()).convertToFormat(QImage::Format_ARGB32);
    }

    QTemporaryDir directory;
};

TEST_F(PrintingTest, TheLogPrintsEachPageInTheOrderOfTheSourceList)
{
    useModel(QStringLiteral("llid.vksv3"));
    for (const char* prefix : {"CCC", "AAA", "BBB"})
        makePage(makeRoute({10, 20, 15}, QString::fromLatin1(prefix)));
    MyPagePrintView view(pages.pages);
    PdfPrintPanel panel(pdfPath("log.pdf"));
    MyPrintOperation operation(view, document.printInfo());
    ASSERT_TRUE(operation.runOperationModalForWindow(nullptr));
    EXPECT_EQ(panel.shown, 1);
    EXPECT_EQ(panel.paperSize, QSizeF(595, 842));
    EXPECT_EQ(MyPrintOperation::currentOperation(), nullptr);

    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(pdfPath("log.pdf")), QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), 3);
    const QStringList prefixes {QStringLiteral("CCC"), QStringLiteral("AAA"), QStringLiteral("BBB")};
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(pdf.pagePointSize(page), QSizeF(595, 842));
        const QString text = pdf.getAllText(page).text();
        for (const QString& prefix : prefixes)
            EXPECT_EQ(text.contains(prefix + QLatin1String("3")), prefix == prefixes[page]);
    }
    // Heading, distance and time of the first leg: 10 NM due north.
    const QString first = pdf.getAllText(0).text();
    EXPECT_TRUE(first.contains(QStringLiteral("CCC0")));
}

namespace {

// The print panel left on another paper, as the user chooses it there.
class PaperPrintPanel : public PdfPrintPanel {
public:
    PaperPrintPanel(QString path, QPageLayout paper)
        : PdfPrintPanel(std::move(path))
        , _paper(std::move(paper))
    {
    }
    bool runModal(QPrinter& printer, QWidget* window) override
    {
        startPaperSize = printer.pageLayout().fullRect(QPageLayout::Point).size();
        printer.setPageLayout(_paper);
        return PdfPrintPanel::runModal(printer, window);
    }
    QSizeF startPaperSize;

private:
    QPageLayout _paper;
};

// The rectangle of the page's marks (anything not white), in points: the page is rendered at 72 dots per inch.
QRect inkRect(const QImage& page)
{
    QRect ink;
    for (int y = 0; y < page.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x)
            if (qRed(line[x]) < 245 || qGreen(line[x]) < 245 || qBlue(line[x]) < 245)
                ink |= QRect(x, y, 1, 1);
    }
    return ink;
}

} // namespace

// The document's page setup stays A4 upright; the user picks another paper in the print panel. Each page of the
// log, whatever the form's shape, lies whole inside that paper's printable area.
TEST_F(PrintingTest, EveryLogPageLiesWholeInThePrintableAreaOfThePaperChosen)
{
    struct Paper {
        const char* name;
        QPageSize::PageSizeId size;
        QPageLayout::Orientation orientation;
    };
    const Paper papers[] = {{"A4 portrait", QPageSize::A4, QPageLayout::Portrait},
                            {"A4 landscape", QPageSize::A4, QPageLayout::Landscape},
                            {"Letter portrait", QPageSize::Letter, QPageLayout::Portrait},
                            {"Letter landscape", QPageSize::Letter, QPageLayout::Landscape}};
    const QMarginsF margins(18, 18, 18, 18);
    for (const char* model : {"llid.vksv3", "llid.klv"}) {
        pages.pages.clear();
        useModel(QString::fromLatin1(model));
        makePage(makeRoute({10, 20, 15}, QStringLiteral("AAA")));
        makePage(makeRoute({5, 5}, QStringLiteral("BBB")));
        for (const Paper& paper : papers) {
            SCOPED_TRACE(std::string(model) + " on " + paper.name);
            const QPageLayout layout(QPageSize(paper.size), paper.orientation, margins, QPageLayout::Point);
            const QString path = pdfPath("paper.pdf");
            QFile::remove(path);
            PaperPrintPanel panel(path, layout);
            document.setPrintOperation(
                std::make_unique<MyPrintOperation>(std::make_unique<MyPagePrintView>(pages.pages), document.printInfo()));
            document.printDocument(nullptr);
            ASSERT_EQ(panel.shown, 1);
            EXPECT_EQ(panel.startPaperSize, QSizeF(595, 842)) << "the panel starts from the document's page setup";

            QPdfDocument pdf;
            ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
            ASSERT_EQ(pdf.pageCount(), 2);
            const QRectF paperRect = layout.fullRect(QPageLayout::Point);
            const QRectF printable = layout.paintRect(QPageLayout::Point);
            for (int page = 0; page < pdf.pageCount(); ++page) {
                SCOPED_TRACE(page);
                EXPECT_EQ(pdf.pagePointSize(page).toSize(), paperRect.size().toSize());
                const QImage image = pdf.render(page, pdf.pagePointSize(page).toSize()).convertToFormat(QImage::Format_ARGB32);
                const QRect ink = inkRect(image);
                ASSERT_FALSE(ink.isEmpty());
                EXPECT_TRUE(printable.adjusted(-1, -1, 1, 1).contains(QRectF(ink)))
                    << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
                // The form fills the printable area in one direction at least: it is whole, not a piece.
                EXPECT_TRUE(ink.width() >= printable.width() * 0.9 || ink.height() >= printable.height() * 0.9);
            }
        }
    }
    EXPECT_EQ(document.printInfo(), MyDocumentBase::sharedPrintInfo());
}

TEST_F(PrintingTest, ACancelledPanelPrintsNothing)
{
    useModel(QStringLiteral("llid.basic"));
    makePage(makeRoute({10}));
    MyPagePrintView view(pages.pages);
    PdfPrintPanel panel(pdfPath("none.pdf"));
    panel.cancel = true;
    MyPrintOperation operation(view, document.printInfo());
    EXPECT_FALSE(operation.runOperationModalForWindow(nullptr));
    EXPECT_FALSE(QFile::exists(pdfPath("none.pdf")));
}

TEST_F(PrintingTest, AFormWiderThanThePrintableAreaPrintsTurnedClockwise)
{
    // The test model's yellow box is its top left corner: on upright A4 it lands at the paper's top right.
    MyEmptyFormPrintView view(TestFormLayout::sharedInstance());
    PdfPrintPanel panel(pdfPath("turned.pdf"));
    MyPrintOperation operation(view, document.printInfo());
    ASSERT_TRUE(operation.runOperationModalForWindow(nullptr));
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(pdfPath("turned.pdf")), QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), 1);
    EXPECT_EQ(pdf.pagePointSize(0), QSizeF(595, 842));
    const QImage image = renderFirstPage(pdf);
    // A point of the box, on the sheet (842 x 595, y down) that the form is laid out on: turned clockwise, the
    // sheet's (x, y) prints at (595 - y, x); turned the other way it would print at (y, 842 - x).
    ASSERT_TRUE(view.formView());
    const QPoint inBox = view.formView()->geometry().topLeft() + QPoint(50, 20);
    EXPECT_TRUE(isYellow(image.pixelColor(595 - inBox.y(), inBox.x())));
    EXPECT_FALSE(isYellow(image.pixelColor(inBox.y(), 842 - inBox.x())));
    EXPECT_FALSE(isYellow(image.pixelColor(inBox)));
}

TEST_F(PrintingTest, ABlankFormOnLandscapePaperPrintsUpright)
{
    const QPageLayout landscape(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(18, 18, 18, 18),
                                QPageLayout::Point);
    MyEmptyFormPrintView view(TestFormLayout::sharedInstance());
    PdfPrintPanel panel(pdfPath("landscape.pdf"));
    MyPrintOperation operation(view, landscape);
    ASSERT_TRUE(operation.runOperationModalForWindow(nullptr));
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(pdfPath("landscape.pdf")), QPdfDocument::Error::None);
    EXPECT_EQ(pdf.pagePointSize(0), QSizeF(842, 595));
    const QImage image = renderFirstPage(pdf);
    MyFormView* form = view.formView();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->x(), 18);
    EXPECT_TRUE(isYellow(image.pixelColor(form->pos() + QPoint(50, 20))));
    // Every field empty, on the grey of what cannot be edited.
    for (const auto& field : form->fieldWidgetArray()) {
        if (field->layoutItemTag() == MyTagDate)
            continue;
        SCOPED_TRACE(field->layoutItemName().toStdString());
        EXPECT_TRUE(isGrey(image.pixelColor(form->pos() + field->bounds().center().toPoint()), MyColor::grayColor2()));
    }
}

// Labels are measured in the toolkit's own font, which may be wider than the one the forms were drawn for: on
// screen and in print, every label of every model must stay inside each box that it starts in and clear of
// every field, so that no frame line crosses a title and no field hides one.
// Each model laid out on the shared paper, on screen (120 dpi) and in print (72 dpi).
void forEachModelOnScreenAndInPrint(const std::function<void(const MyFormLayout&, MyFormView&)>& check)
{
    const QPageLayout printInfo = MyDocumentBase::sharedPrintInfo();
    for (const MyFormLayout* model : MyFormLayoutArray()) {
        for (const float dpi : {72.0f, 120.0f}) {
            SCOPED_TRACE(model->identifier().toStdString() + " at " + std::to_string(int(dpi)) + " dpi");
            MyPageView page;
            page.setupWithPrintInfo(printInfo, dpi, model->orientationForPrintInfo(printInfo));
            MyFormView form(page.widgetRectFromViewRect(page.contentRect()), *model, &page);
            check(*model, form);
        }
    }
}

TEST(MyLabelFitTest, EveryLabelStaysInsideItsBoxesAndClearOfTheFields)
{
    forEachModelOnScreenAndInPrint([](const MyFormLayout& model, MyFormView& form) {
        for (size_t i = 0; i < form.labelWidgetArray().size(); ++i) {
            const std::string name = model.labelItemArray()[i].text().toStdString();
            // A line of text is measured taller than its ink: only its part inside its own rows, within the
            // frame lines, counts.
            const QRectF cell = form.rectForCell(model.labelItemArray()[i].cellInfo());
            QRectF text = form.labelWidgetArray()[i]->bounds();
            text.setTop(std::max(text.top(), cell.top() + 1));
            text.setBottom(std::min(text.bottom(), cell.bottom() - 1));
            for (const auto& box : form.boxWidgetArray()) {
                const QRectF frame = box->bounds();
                EXPECT_TRUE(frame.contains(text) || !frame.intersects(text)) << name << " crosses the frame of a box";
            }
            for (const auto& field : form.fieldWidgetArray())
                EXPECT_FALSE(field->bounds().intersects(text))
                    << name << " lies under " << field->layoutItemName().toStdString();
        }
    });
}

// The date of the version printed, in the user's short date and time format, shows whole in the date field of
// every model, on screen and in print: no field cuts off its time.
TEST(MyLabelFitTest, TheDateOfTheVersionFitsTheDateFieldOfEveryModel)
{
    const QString date = QLocale().toString(QDateTime(QDate(2026, 12, 28), QTime(22, 22, 22)), QLocale::ShortFormat);
    const QString text = MyFormatWithObjects(MyLocalizedString(QStringLiteral("form-label-date")), {date});
    forEachModelOnScreenAndInPrint([&text](const MyFormLayout&, MyFormView& form) {
        int dates = 0;
        for (const auto& field : form.fieldWidgetArray()) {
            if (field->layoutItemTag() != MyTagDate)
                continue;
            ++dates;
            EXPECT_LE(QFontMetricsF(field->fieldEditorFont()).horizontalAdvance(text), field->textRect().width())
                << text.toStdString();
        }
        EXPECT_EQ(dates, 2);
    });
}

} // namespace

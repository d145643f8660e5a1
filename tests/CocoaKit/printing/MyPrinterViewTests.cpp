// The printer view: its size at a resolution, the tiles and page rectangles, the part of the target each page shows,
// and a real print to PDF with one page per tile.
#include "MyPrinterView.h"

#include "MyPrecondition.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Red down to y 2910, green below it.
class TargetWidget : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, width(), 2910), Qt::red);
        painter.fillRect(QRect(0, 2910, width(), height() - 2910), Qt::green);
    }
};

// Letter paper with half-inch margins: 540 x 720 points to print on.
QPageLayout letterWithMargins()
{
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36),
                       QPageLayout::Point);
}

struct Layout {
    TargetWidget target;
    std::unique_ptr<MyPrinterView> printerView;
    Layout()
    {
        target.resize(2400, 3000);
        printerView = std::make_unique<MyPrinterView>(&target, 300.0f, letterWithMargins());
    }
};

} // namespace

TEST(MyPrinterView, TilesOfNinetySevenPercentOfThePage)
{
    Layout l;
    const MyPrinterView& view = *l.printerView;
    EXPECT_EQ(view.frameSize(), QSizeF(576, 720));
    EXPECT_DOUBLE_EQ(view.tileSize().width(), 523.8);
    EXPECT_DOUBLE_EQ(view.tileSize().height(), 698.4);
    EXPECT_EQ(view.rowCount(), 2);
    EXPECT_EQ(view.colCount(), 2);
    int first = 0, last = 0;
    EXPECT_TRUE(view.knowsPageRange(first, last));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 4);

    const QPointF origin = view.originOfPage(2);
    EXPECT_DOUBLE_EQ(origin.x(), 0);
    EXPECT_DOUBLE_EQ(origin.y(), 698.4);
    EXPECT_DOUBLE_EQ(view.originOfPage(1).x(), 523.8);
    EXPECT_DOUBLE_EQ(view.originOfPage(3).y(), 698.4);
    const QRectF page3 = view.rectForPage(3);
    EXPECT_EQ(page3.size(), QSizeF(540, 720));
    EXPECT_DOUBLE_EQ(page3.y(), 698.4);
    EXPECT_EQ(view.createTargetToPaperTransform(), QTransform::fromScale(0.24, 0.24));
}

TEST(MyPrinterView, Preconditions)
{
    TargetWidget target;
    EXPECT_THROW(MyPrinterView(nullptr, 300, letterWithMargins()), MyPreconditionError);
    EXPECT_THROW(MyPrinterView(&target, 0, letterWithMargins()), MyPreconditionError);
    EXPECT_THROW(MyPrinterView(&target, 72, QPageLayout()), MyPreconditionError);
}

TEST(MyPrinterView, EachPageShowsItsPartOfTheTarget)
{
    Layout l;
    const auto drawPage = [&](int page) {
        QImage image(540, 720, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        const QRectF rect = l.printerView->rectForPage(page);
        painter.translate(-rect.topLeft());
        l.printerView->drawRect(painter, rect);
        return image;
    };
    // Page 1, the top-left tile, covers 0 to 720 points down: red, then green from 2910 × 0.24 = 698.4 on, which is
    // where the tile of page 3 begins (pages overlap by 3 %).
    const QImage first = drawPage(1);
    EXPECT_EQ(first.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(first.pixel(530, 690), qRgb(255, 0, 0));
    EXPECT_EQ(first.pixel(530, 710), qRgb(0, 255, 0));
    // Page 3, below it: the target's last 21.6 points are green, then the target ends.
    const QImage third = drawPage(3);
    EXPECT_EQ(third.pixel(10, 2), qRgb(0, 255, 0));
    EXPECT_EQ(third.pixel(10, 20), qRgb(0, 255, 0));
    EXPECT_EQ(third.pixel(10, 30), qRgb(255, 255, 255));
    // Page 2, right of page 1: the target ends 576 - 523.8 = 52.2 points in.
    const QImage second = drawPage(2);
    EXPECT_EQ(second.pixel(40, 10), qRgb(255, 0, 0));
    EXPECT_EQ(second.pixel(60, 10), qRgb(255, 255, 255));
}

TEST(MyPrinterView, PrintsOnePagePerTile)
{
    Layout l;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tiles.pdf"));
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    ASSERT_TRUE(l.printerView->print(printer));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString pdf = QString::fromLatin1(file.readAll());
    EXPECT_EQ(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 4);

    // A page range prints only its pages.
    const QString rangePath = dir.filePath(QStringLiteral("range.pdf"));
    printer.setOutputFileName(rangePath);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    ASSERT_TRUE(l.printerView->print(printer));
    QFile range(rangePath);
    ASSERT_TRUE(range.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(range.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 2);
}

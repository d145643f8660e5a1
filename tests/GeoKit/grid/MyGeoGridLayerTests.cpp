// The plain grid: its step for the covered width, the IEEE remainder that picks the labelled cells, and a drawing
// read back pixel by pixel (lines through pixel centres, labels below parallels and right of meridians, y up).
#include "MyGeoGridLayer.h"

#include "MyLog.h"
#include "MyPrecondition.h"
#include "TestGeoLayer.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The number of dark pixels (text, not the blue lines) in a rectangle of y-up layer pixels of an image drawn y up.
int darkPixels(const QImage& image, const QRect& yUp)
{
    int count = 0;
    for (int y = yUp.y(); y < yUp.y() + yUp.height(); ++y)
        for (int x = yUp.x(); x < yUp.x() + yUp.width(); ++x) {
            const QColor c = image.pixelColor(x, image.height() - 1 - y);
            count += c.red() < 128 && c.green() < 128 && c.blue() < 128;
        }
    return count;
}

QImage drawn(MyGeoLayer& layer, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    flipLikeTheMapView(painter, size.height());
    painter.setPen(Qt::blue);
    const QRectF rect(QPointF(0, 0), QSizeF(size));
    layer.drawInRect(painter, rect, rect, rect, 0);
    return image;
}

// A covered layer `width` world units wide: 100 pixels of width / 100 units each.
std::shared_ptr<TestGeoLayer> coveredLayer(double width)
{
    auto layer = TestGeoLayer::create(QRectF(0, 0, 100, 50));
    layer->_reference = MyGeoReference::create(QPointF(width / 100, width / 100), QPointF(0, 0), QPointF(0, 0));
    return layer;
}

} // namespace

TEST(MyGeoGridLayer, StepForTheCoveredWidth)
{
    struct Case {
        double width;
        double step;
        uint32_t minorCount;
        const char* format;
    };
    const Case cases[] = {
        {250000, 100000, 5, "%.0f"}, {2e6, 1e6, 5, "%.0f"}, {1000, 100, 5, "%.0f"}, // 1000 is not more than 1000
        {1001, 1000, 5, "%.0f"},     {50, 10, 10, "%.1f"},  {5, 1, 10, "%.2f"},
        {0.5, 0.1, 10, "%.3f"},      {0.05, 0.01, 10, "%.4f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const auto layer = coveredLayer(c.width);
        const auto grid = MyGeoGridLayer::create();
        grid->setupWithLayer(*layer);
        EXPECT_EQ(grid->gridMajorStep(), c.step);
        EXPECT_EQ(grid->gridMinorCount(), c.minorCount);
        EXPECT_EQ(grid->valueFormat(), QString::fromLatin1(c.format));
        EXPECT_EQ(grid->bounds(), layer->bounds());
        EXPECT_EQ(grid->reference(), layer->reference());
    }
}

TEST(MyGeoGridLayer, DefaultsSettersAndLabels)
{
    const auto grid = MyGeoGridLayer::create();
    EXPECT_EQ(grid->gridMajorStep(), 10);
    EXPECT_EQ(grid->gridMinorCount(), 1u);
    EXPECT_EQ(grid->valueFormat(), QStringLiteral("%f"));
    EXPECT_EQ(grid->bounds(), QRectF(0, 0, 0, 0));
    EXPECT_EQ(grid->reference(), MyGeoReference::identityReference());
    EXPECT_EQ(grid->projection(), nullptr);

    grid->setGridMajorStep(100000);
    grid->setGridMinorCount(5);
    EXPECT_EQ(grid->convertToGridPoint(QPointF(40000, -60000)), QPointF(2, -3));
    EXPECT_EQ(grid->convertFromGridPoint(QPointF(2, -3)), QPointF(40000, -60000));

    grid->setValueFormat(QStringLiteral("%.0f"));
    EXPECT_EQ(grid->makeGridLabel(200000, true), QStringLiteral("200000"));
    grid->setValueFormat(QStringLiteral("%.2f%% m"));
    EXPECT_EQ(grid->makeGridLabel(0.1, false), QStringLiteral("0.10% m")); // single precision, then two decimals
    for (const char* bad : {"%s", "%d", "%f %f", "%", "no value", "%n", "%.2Lf"})
        EXPECT_THROW(grid->setValueFormat(QString::fromLatin1(bad)), MyPreconditionError) << bad;
    EXPECT_THROW(grid->setGridMinorCount(0), MyPreconditionError);
    EXPECT_THROW(grid->setGridMajorStep(0), MyPreconditionError);
    EXPECT_THROW(grid->setReference(nullptr), MyPreconditionError);
    EXPECT_TRUE(grid->description().startsWith(QStringLiteral("<MyGeoGridLayer: bounds={{0, 0}, {0, 0}}")));
}

TEST(MyGeoGridLayer, LinesThroughPixelCentresAndLabelledCells)
{
    // 300 × 300 pixels of 0.1 unit: 30 units wide, so a step of 10 units (100 pixels) in 10 minor cells (10 pixels).
    const auto covered = TestGeoLayer::create(QRectF(0, 0, 300, 300));
    covered->_reference = MyGeoReference::create(QPointF(0.1, 0.1), QPointF(0, 0), QPointF(0, 0));
    const auto grid = MyGeoGridLayer::create();
    grid->setupWithLayer(*covered);
    ASSERT_EQ(grid->gridMajorStep(), 10);
    ASSERT_EQ(grid->gridMinorCount(), 10u);
    const QImage image = drawn(*grid, QSize(300, 300));
    const QRgb blue = qRgb(0, 0, 255);
    const auto at = [&](int x, int y) { return image.pixel(x, 299 - y); }; // y up

    // A minor line at 20 pixels is one pixel wide, in the pixel column 20; a major one at 100 is three wide.
    EXPECT_EQ(at(20, 55), blue);
    EXPECT_NE(at(19, 55), blue);
    EXPECT_NE(at(21, 55), blue);
    EXPECT_EQ(at(55, 20), blue);
    EXPECT_NE(at(55, 21), blue);
    EXPECT_EQ(at(99, 35), blue);
    EXPECT_EQ(at(101, 35), blue);
    EXPECT_NE(at(98, 35), blue);

    // Parallels are labelled where the column's remainder by 10 is +5: cells 5 and 25 (x 50 and 250), not 15
    // (remainder -5). The label "10.0" lies below the major parallel at y 100.
    EXPECT_GT(darkPixels(image, QRect(45, 84, 20, 16)), 0);
    EXPECT_GT(darkPixels(image, QRect(245, 84, 20, 16)), 0);
    EXPECT_EQ(darkPixels(image, QRect(145, 84, 20, 16)), 0);
    EXPECT_EQ(darkPixels(image, QRect(45, 101, 20, 16)), 0); // nothing above it
    // Meridians are labelled to their right, in the rows 5 and 25 (y 50 and 250), reading upwards.
    EXPECT_GT(darkPixels(image, QRect(102, 45, 16, 20)), 0);
    EXPECT_EQ(darkPixels(image, QRect(82, 45, 16, 20)), 0);
    EXPECT_EQ(darkPixels(image, QRect(102, 145, 16, 20)), 0);
}

TEST(MyGeoGridLayer, EveryMajorCellLabelledWithFiveMinorCells)
{
    // 250 pixels of 1000 units: a step of 100000 units (100 pixels) in 5 cells of 20 pixels; labelled cells have a
    // remainder of 2 by 5, in every major cell.
    const auto covered = TestGeoLayer::create(QRectF(0, 0, 250, 250));
    covered->_reference = MyGeoReference::create(QPointF(1000, 1000), QPointF(0, 0), QPointF(0, 0));
    const auto grid = MyGeoGridLayer::create();
    grid->setupWithLayer(*covered);
    ASSERT_EQ(grid->gridMajorStep(), 100000);
    const QImage image = drawn(*grid, QSize(250, 250));
    EXPECT_GT(darkPixels(image, QRect(40, 84, 20, 16)), 0);  // "100000" below y 100, cell 2
    EXPECT_GT(darkPixels(image, QRect(140, 84, 20, 16)), 0); // cell 7
    EXPECT_EQ(darkPixels(image, QRect(0, 84, 24, 16)), 0); // the label of cell 2 is centred at x 50
}

TEST(MyGeoGridLayer, TestLogsTheUpperRightCornerBothWays)
{
    const auto grid = MyGeoGridLayer::create();
    grid->setBounds(QRectF(0, 0, 100, 50));
    grid->setReference(MyGeoReference::create(QPointF(2, 2), QPointF(1000, 0), QPointF(0, 0)));
    MyLogCapture log;
    grid->test();
    EXPECT_EQ(log.messages(), (QStringList {QStringLiteral("-[MyGeoGridLayer test] p  = {100, 50}"),
                                            QStringLiteral("-[MyGeoGridLayer test] wp = {1200, 100}"),
                                            QStringLiteral("-[MyGeoGridLayer test] p2 = {100, 50}")}));
}

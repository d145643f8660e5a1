/*
 * Image properties are looked up by file path and zero-based index, and the optional result is
 * then turned into a pixel size or a resolution. The tests write small images to temporary
 * directories, except for a stored two-page TIFF, and compare sizes exactly but resolutions within
 * a tolerance. Failed lookups must give no value and log a message, while property maps lacking a
 * needed key must give a zero size.
 */
#include "MyBitmapImageRepAdditions.h"

#include "MyLog.h"
#include "TestSupport.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace MyBitmapImageRepAdditions;

namespace {
// Prefix of each expected log message, compared character for character.
const char* const method = "+[NSBitmapImageRep(MyBitmapImageRepAdditions) propertiesOfBitmapImageRep:atIndex:]";
}

TEST(MyBitmapImageRepAdditions, PixelSizeOfEachImageInTheFile)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("chart.png"));
    // Unequal sides make a swap of width and height show up.
    QImage(37, 21, QImage::Format_RGB32).save(png);
    const auto properties = propertiesOfBitmapImageRep(png, 0);
    ASSERT_TRUE(properties.has_value());
    EXPECT_EQ(pixelSizeFromImageProperties(*properties), QSizeF(37, 21));

    // A two-page TIFF made by ImageMagick: 5 x 3, then 7 x 4.
    const QString tiff = test::dataPath(QStringLiteral("CocoaKit/two-pages.tif"));
    const auto first = propertiesOfBitmapImageRep(tiff, 0);
    // The pages differ in size, so returning the first page again for index 1 would fail below.
    const auto second = propertiesOfBitmapImageRep(tiff, 1);
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(pixelSizeFromImageProperties(*first), QSizeF(5, 3));
    EXPECT_EQ(pixelSizeFromImageProperties(*second), QSizeF(7, 4));
}

TEST(MyBitmapImageRepAdditions, MissingFileOrImage)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("chart.png"));
    QImage(4, 4, QImage::Format_RGB32).save(png);
    const QString text = dir.filePath(QStringLiteral("notes.png"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an image");
    // Closing flushes the buffered text to disk before the lookup reads the file by its path.
    file.close();
    const QString missing = dir.filePath(QStringLiteral("missing.png"));

    MyLogCapture log;
    EXPECT_FALSE(propertiesOfBitmapImageRep(missing, 0).has_value());
    EXPECT_FALSE(propertiesOfBitmapImageRep(png, 1).has_value());
    EXPECT_FALSE(propertiesOfBitmapImageRep(png, -1).has_value());
    // This file exists despite its unreadable content, so the expected message is the one for a
    // missing image at index 0, not for a failed source.
    EXPECT_FALSE(propertiesOfBitmapImageRep(text, 0).has_value());
    // The whole list is compared, so the four lookups must log one message each, in call order.
    EXPECT_EQ(log.messages(),
              (QStringList {QStringLiteral("%1 failed to create image source from %2").arg(method, missing),
                            QStringLiteral("%1 did not found image at index 1 in %2").arg(method, png),
                            QStringLiteral("%1 did not found image at index -1 in %2").arg(method, png),
                            QStringLiteral("%1 did not found image at index 0 in %2").arg(method, text)}));
}

TEST(MyBitmapImageRepAdditions, PixelSizeNeedsBothKeys)
{
    EXPECT_EQ(pixelSizeFromImageProperties({}), QSizeF(0, 0));
    // A width alone gives zero for both sides, not 10 by 0.
    EXPECT_EQ(pixelSizeFromImageProperties({{MyImagePropertyPixelWidth, 10}}), QSizeF(0, 0));
    // Read in single precision.
    EXPECT_EQ(pixelSizeFromImageProperties({{MyImagePropertyPixelWidth, 16777217}, {MyImagePropertyPixelHeight, 2}}),
              QSizeF(16777216, 2));
}

TEST(MyBitmapImageRepAdditions, ResolutionFromTheHeader)
{
    QTemporaryDir dir;
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(qRound(300 / 0.0254));
    // 150 / 0.0254 is about 5905.5, stored as 5906, which reads back as about 150.01 dpi. The
    // different vertical value also exposes swapped axes.
    image.setDotsPerMeterY(qRound(150 / 0.0254));
    for (const char* format : {"png", "jpg", "tif"}) {
        SCOPED_TRACE(format);
        const QString path = dir.filePath(QStringLiteral("chart.") + QLatin1String(format));
        ASSERT_TRUE(image.save(path, format));
        const auto properties = propertiesOfBitmapImageRep(path, 0);
        ASSERT_TRUE(properties.has_value());
        EXPECT_EQ(pixelSizeFromImageProperties(*properties), QSizeF(8, 6));
        const QSizeF dpi = sizeFromImageProperties(*properties);
        EXPECT_NEAR(dpi.width(), 300, 0.05); // dots per metre are whole numbers
        EXPECT_NEAR(dpi.height(), 150, 0.05);
    }
    // A format whose header is not read for its resolution: no resolution keys.
    const QString bmp = dir.filePath(QStringLiteral("chart.bmp"));
    ASSERT_TRUE(image.save(bmp, "bmp"));
    const auto properties = propertiesOfBitmapImageRep(bmp, 0);
    ASSERT_TRUE(properties.has_value());
    // The lookup itself still succeeds here; just the resolution falls back to zero.
    EXPECT_EQ(sizeFromImageProperties(*properties), QSizeF(0, 0));
    EXPECT_EQ(sizeFromImageProperties({{MyImagePropertyDPIWidth, 72}}), QSizeF(0, 0));
}

/*
 * Checks that six numbers in text become a mapping from pixels to world points, and that the text
 * can be found and loaded from a file beside an image. Most tests pass bytes straight to
 * createWithData and probe the resulting reference with a point or two. Rejected input must give
 * null, and the table of bad inputs also pins the exact log line. The last test goes through real
 * files in a temporary directory.
 */
#include "MyTWFData.h"

#include "MyLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// ASSERT_TRUE needs a void function and, on failure, leaves only this helper, so the calling test
// carries on. The bytes are flushed when the local QFile is destroyed, so callers can read the
// file back at once.
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

const char* const method = "-[MyTWFData newReferenceFromData:]";

} // namespace

TEST(MyTWFData, PlacesPixelZeroAtTheOrigin)
{
    const auto twf = MyTWFData::createWithData("0.5\n0\n0\n-0.5\n1000\n2000\n");
    ASSERT_NE(twf, nullptr);
    EXPECT_EQ(twf->reference()->convertToWorldPoint({0, 0}), QPointF(1000, 2000));
    // x = 1000 + 2 · 0.5 and y = 2000 - 2 · 0.5.
    EXPECT_EQ(twf->reference()->convertToWorldPoint({2, 2}), QPointF(1001, 1999));
    // Blanks of any kind separate the numbers; what follows the sixth is ignored.
    const auto loose = MyTWFData::createWithData("  0.5 0\t0\r\n-0.5   +1000 2000 trailing words");
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->reference()->convertToWorldPoint({2, 2}), QPointF(1001, 1999));
}

TEST(MyTWFData, NumbersAreSinglePrecision)
{
    const auto twf = MyTWFData::createWithData("1 0 0 -1 600000.3 2200000.3");
    ASSERT_NE(twf, nullptr);
    const QPointF origin = twf->reference()->convertToWorldPoint({0, 0});
    // Floats near 600000 are 1/16 apart, so .3 becomes .3125; near 2200000 they are 1/4 apart,
    // giving .25.
    EXPECT_EQ(origin.x(), 600000.3125);
    EXPECT_EQ(origin.y(), 2200000.25);
}

TEST(MyTWFData, MalformedAndSingularFiles)
{
    // The case with a non-ASCII byte has six good numbers before it, yet fails: the whole text
    // must convert before any number is read.
    struct Case {
        QByteArray data;
        QString message;
    } const cases[] = {
        {"0.5 0 0 -0.5 1000", QStringLiteral("%1 failed to parse 0.5 0 0 -0.5 1000").arg(method)},
        {"0.5 0 0 -0,5 1000 2000", QStringLiteral("%1 failed to parse 0.5 0 0 -0,5 1000 2000").arg(method)},
        {"0.5 0 0 -0.5 1000 inf", QStringLiteral("%1 failed to parse 0.5 0 0 -0.5 1000 inf").arg(method)},
        {"0.5 0 0 -0.5 1000 1e99", QStringLiteral("%1 failed to parse 0.5 0 0 -0.5 1000 1e99").arg(method)},
        {"0.5 0 0 +-0.5 1000 2000", QStringLiteral("%1 failed to parse 0.5 0 0 +-0.5 1000 2000").arg(method)},
        {"", QStringLiteral("%1 failed to parse ").arg(method)},
        {"0.5 0 0 -0.5 1000 2000 \xC3\xA9", QStringLiteral("%1 failed to convert data to string").arg(method)},
        {"0 0 0 -0.5 1000 2000", QStringLiteral("%1 transform cannot be inverted in 0 0 0 -0.5 1000 2000").arg(method)},
    };
    for (const Case& c : cases) {
        MyLogCapture log;
        EXPECT_EQ(MyTWFData::createWithData(c.data), nullptr) << c.data.constData();
        // Comparing the whole list also rules out a second message.
        EXPECT_EQ(log.messages(), QStringList {c.message});
    }
}

TEST(MyTWFData, CompanionFileWithoutRegardToCase)
{
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("chart.tif"));
    // None yet: the name the system has always used.
    EXPECT_EQ(MyTWFData::twfPathForFile(image), dir.filePath(QStringLiteral("chart.TFW")));
    write(dir.filePath(QStringLiteral("chart.tfw")), "0.5 0 0 -0.5 1000 2000");
    const QString companion = MyTWFData::twfPathForFile(image);
    // The result carries the spelling found on disk, not the default upper-case suffix.
    EXPECT_EQ(companion, dir.filePath(QStringLiteral("chart.tfw")));
    const auto twf = MyTWFData::createWithContentsOfFile(companion);
    ASSERT_NE(twf, nullptr);
    EXPECT_EQ(twf->reference()->convertToWorldPoint({0, 0}), QPointF(1000, 2000));

    // The dot in the directory name must not be taken for the start of an extension.
    EXPECT_EQ(MyTWFData::twfPathForFile(QStringLiteral("/maps.v2/SWISS")), QStringLiteral("/maps.v2/SWISS.TFW"));
    EXPECT_EQ(MyTWFData::createWithContentsOfFile(dir.filePath(QStringLiteral("missing.tfw"))), nullptr);
    // Far too large to be a world file.
    write(dir.filePath(QStringLiteral("huge.tfw")), "0.5 0 0 -0.5 1000 2000" + QByteArray(100000, ' '));
    EXPECT_EQ(MyTWFData::createWithContentsOfFile(dir.filePath(QStringLiteral("huge.tfw"))), nullptr);
}

/*
 * Checks that a tag and an index join into one string such as "x[3]", and that such a string comes
 * apart into the same two values. A table of texts drives one parameterized test, which runs both
 * parsers on each text and compares their answers and the number of lines they log. Separate tests
 * cover the joining, the round trip over a range of indexes and the full spelling of some tag
 * constants.
 */
#include "MyFormTags.h"

#include "MyLog.h"

#include <gtest/gtest.h>

namespace {

struct IndexedTagCase {
    const char* text;
    std::optional<QString> base; // nothing when the text is no indexed tag
    // -1 stands both for a text that is no indexed tag and for a real "[-1]", so only base tells
    // the two apart.
    int32_t index;
    int logLines; // one from each function when the text ends in "]" without a usable "["
};

class IndexedTagTest : public ::testing::TestWithParam<IndexedTagCase> {};

TEST_P(IndexedTagTest, TakesTheTagApart)
{
    const IndexedTagCase& c = GetParam();
    // Must exist before the two calls below, so that the lines they log are counted.
    MyLogCapture capture;
    EXPECT_EQ(MyTagFromIndexedTag(QString::fromUtf8(c.text)), c.base) << c.text;
    EXPECT_EQ(MyIndexFromIndexedTag(QString::fromUtf8(c.text)), c.index) << c.text;
    EXPECT_EQ(capture.count(QStringLiteral("ignored malformed tag")), c.logLines) << c.text;
    // The count alone would also pass if one function logged twice; these checks show that each
    // one reported the text under its own name.
    if (c.logLines) {
        EXPECT_TRUE(capture.contains(QStringLiteral("MyTagFromIndexedTag ignored malformed tag ") + c.text));
        EXPECT_TRUE(capture.contains(QStringLiteral("MyIndexFromIndexedTag ignored malformed tag ") + c.text));
    }
}

const QString checkpointName = QStringLiteral("com.vks.ventrel.tag.checkpoint.name");
const QString zoneFreq = QStringLiteral("com.vks.ventrel.tag.zone.freq");

// The rows pin down how the number is read: a leading blank or sign is accepted, reading stops at
// the first character that is no digit, and no digits at all give 0. So "[7x]" gives 7 but "[x7]"
// gives 0. Numbers beyond 32 bits stop at the nearest limit instead of wrapping around. A text
// without the final "]" is turned down silently.
INSTANTIATE_TEST_SUITE_P(
    Cases, IndexedTagTest,
    ::testing::Values(IndexedTagCase {"com.vks.ventrel.tag.checkpoint.name[12]", checkpointName, 12, 0},
                      IndexedTagCase {"com.vks.ventrel.tag.checkpoint.name[0]", checkpointName, 0, 0},
                      IndexedTagCase {"com.vks.ventrel.tag.checkpoint.name[-1]", checkpointName, -1, 0},
                      IndexedTagCase {"com.vks.ventrel.tag.date", std::nullopt, -1, 0},
                      IndexedTagCase {"com.vks.ventrel.tag.date]", std::nullopt, -1, 2},
                      IndexedTagCase {"com.vks.ventrel.tag.zone.freq[]", zoneFreq, 0, 0},
                      IndexedTagCase {"com.vks.ventrel.tag.zone.freq[x7]", zoneFreq, 0, 0},
                      IndexedTagCase {"com.vks.ventrel.tag.zone.freq[ 7]", zoneFreq, 7, 0},
                      IndexedTagCase {"com.vks.ventrel.tag.zone.freq[+7]", zoneFreq, 7, 0},
                      IndexedTagCase {"com.vks.ventrel.tag.zone.freq[7x]", zoneFreq, 7, 0},
                      IndexedTagCase {"com.vks.ventrel.tag.zone.freq[99999999999]", zoneFreq, INT32_MAX, 0},
                      IndexedTagCase {"com.vks.ventrel.tag.zone.freq[-99999999999]", zoneFreq, INT32_MIN, 0},
                      IndexedTagCase {"com.vks.ventrel.tag.zone.freq[-2147483648]", zoneFreq, INT32_MIN, 0},
                      IndexedTagCase {"com.vks.ventrel.tag.zone.freq[-]", zoneFreq, 0, 0},
                      // The split is at the last "[" before the final "]".
                      IndexedTagCase {"a[1][2]", QStringLiteral("a[1]"), 2, 0},
                      // Position 0 is never examined.
                      IndexedTagCase {"[3]", std::nullopt, -1, 2},
                      IndexedTagCase {"x[3]", QStringLiteral("x"), 3, 0},
                      IndexedTagCase {"]", std::nullopt, -1, 2},
                      IndexedTagCase {"", std::nullopt, -1, 0}));

TEST(IndexedTag, IsMadeWithoutLeadingZerosAndKeepsTheSign)
{
    EXPECT_EQ(MyIndexedTagFromTagAndIndex(QStringLiteral("com.vks.ventrel.tag.leg.time"), 3),
              QStringLiteral("com.vks.ventrel.tag.leg.time[3]"));
    EXPECT_EQ(MyIndexedTagFromTagAndIndex(QStringLiteral("com.vks.ventrel.tag.leg.time"), -1),
              QStringLiteral("com.vks.ventrel.tag.leg.time[-1]"));
    EXPECT_EQ(MyIndexedTagFromTagAndIndex(MyTagZoneName, 13), QStringLiteral("com.vks.ventrel.tag.zone.name[13]"));
}

TEST(IndexedTag, RoundTripsEveryLineIndex)
{
    // Starts below zero because -1 is also the answer for a failed parse; checking the base as
    // well shows that the tag was really taken apart.
    for (int32_t i = -2; i <= 40; ++i) {
        const QString tag = MyIndexedTagFromTagAndIndex(MyTagLegAltitude, i);
        EXPECT_EQ(MyTagFromIndexedTag(tag), MyTagLegAltitude);
        EXPECT_EQ(MyIndexFromIndexedTag(tag), i);
    }
}

TEST(FormTags, CarryTheCommonPrefix)
{
    EXPECT_EQ(MyTagDepartureName, QStringLiteral("com.vks.ventrel.tag.departure.name"));
    EXPECT_EQ(MyTagFuelClubTotalGal, QStringLiteral("com.vks.ventrel.tag.fuel.club.total.gal"));
    EXPECT_EQ(MyTagLogLayoutId, QStringLiteral("com.vks.ventrel.tag.log.layout.id"));
    // The 15 belongs to the name itself, without brackets, so this is not an indexed tag.
    EXPECT_EQ(MyNameCheckpointName15, QStringLiteral("com.vks.ventrel.tag.checkpoint.name15"));
    EXPECT_EQ(MyTagCheckpointGpsName, QStringLiteral("com.vks.ventrel.tag.checkpoint.gpsname"));
}

} // namespace

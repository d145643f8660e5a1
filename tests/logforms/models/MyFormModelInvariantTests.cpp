// Item counts of every list, and what must hold of every model: cells inside the grid and in order, text areas
// that grow downwards only, tab maps whose names all name fields, and no two fields on one cell but the right
// half's first line, which the two-column forms show twice.
#include "FormModelTestSupport.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using namespace formtest;

// Compares the size of each of the four item lists with a fixed number for each model, then the
// sum over all models. Adding or removing an item in a layout means changing its row here and the
// total below.
TEST(FormModelInvariants, EachListHasItsLength)
{
    // The sizes follow the model name in the order boxes, labels, fields, text areas; the rows
    // below are filled by position. For the club forms each number is written as twice the count
    // of one half.
    struct Counts {
        const char* model;
        size_t boxes, labels, fields, textAreas;
    };
    // The club forms have the same lists in each half.
    const Counts counts[] = {
        {"Basic", 90, 58, 111, 22},           {"VKSv1", 79, 71, 152, 22},
        {"VKSv2", 101, 67, 202, 34},          {"VKSv3", 101, 68, 203, 34},
        {"VKSv3_kn", 101, 68, 203, 34},       {"VKSv3_km", 101, 68, 203, 34},
        {"KLV", 2 * 95, 2 * 78, 2 * 47, 2 * 8}, {"PWX", 2 * 98, 2 * 79, 2 * 47, 2 * 16},
    };
    size_t total = 0;
    for (const Counts& expected : counts) {
        const MyFormLayout& layout = model(expected.model);
        EXPECT_EQ(layout.boxItemArray().size(), expected.boxes) << expected.model;
        EXPECT_EQ(layout.labelItemArray().size(), expected.labels) << expected.model;
        EXPECT_EQ(layout.fieldItemArray().size(), expected.fields) << expected.model;
        EXPECT_EQ(layout.textAreaItemArray().size(), expected.textAreas) << expected.model;
        total += layout.boxItemArray().size() + layout.labelItemArray().size() + layout.fieldItemArray().size()
            + layout.textAreaItemArray().size();
    }
    // The models add up as 281 + 324 + 404 + 3 * 406 + 456 + 480 = 3163, where 281 is Basic's 90 +
    // 58 + 111 + 22.
    EXPECT_EQ(total, 3163u);
}

TEST(FormModelInvariants, EveryCellLiesInsideTheGridInOrder)
{
    for (const Model& entry : models()) {
        const MyFormLayout& layout = *entry.layout;
        // Columns are letters counted from A, so a grid of 23 columns would end at 'A' + 22 = 'W'.
        // The sum is an int and is cast back to the letter's type.
        const int8_t lastColumn = int8_t('A' + columnCount(layout) - 1);
        const int lastRow = rowCount(layout);
        // One check serves all four kinds of item; the text of the item is passed along only to
        // name it in a failure. Both ends of a cell are included, so left equal to right is a cell
        // one column wide and top equal to bottom is one row high.
        auto check = [&](const MyCellInfo& cell, const QString& line) {
            EXPECT_GE(cell.left, 'A') << entry.shortName << ": " << qPrintable(line);
            EXPECT_LE(cell.left, cell.right) << entry.shortName << ": " << qPrintable(line);
            EXPECT_LE(cell.right, lastColumn) << entry.shortName << ": " << qPrintable(line);
            EXPECT_GE(cell.top, 1) << entry.shortName << ": " << qPrintable(line);
            EXPECT_LE(cell.top, cell.bottom) << entry.shortName << ": " << qPrintable(line);
            // Rows count from 1, so the last valid row is the row count itself.
            EXPECT_LE(cell.bottom, lastRow) << entry.shortName << ": " << qPrintable(line);
        };
        for (const MyBoxLayoutItem& item : layout.boxItemArray())
            check(item.cellInfo(), boxLine(item));
        for (const MyLabelLayoutItem& item : layout.labelItemArray())
            check(item.cellInfo(), labelLine(item));
        for (const MyFieldLayoutItem& item : layout.fieldItemArray())
            check(item.cellInfo(), fieldLine(item));
        for (const MyTextAreaLayoutItem& item : layout.textAreaItemArray()) {
            check(item.cellInfo(), textAreaLine(item));
            // A text area may extend from its cell down to lowerMostLevel(). Equal to the cell's
            // bottom means that it has no room to grow; a smaller value would put the limit above
            // its own lower edge.
            EXPECT_GE(item.lowerMostLevel(), item.cellInfo().bottom) << entry.shortName << ": "
                                                                      << qPrintable(textAreaLine(item));
            EXPECT_LE(item.lowerMostLevel(), lastRow) << entry.shortName << ": " << qPrintable(textAreaLine(item));
            // Text areas have no name of their own, unlike fields, where a second field of the
            // same tag needs one.
            EXPECT_EQ(item.name(), item.tag());
        }
    }
}

// The set holds names rather than tags, because the tab maps also use names such as
// checkpoint.name10, which is the tag of no field. A misspelt entry in either map would lead the
// tab order to a field that does not exist.
TEST(FormModelInvariants, EveryTabNameNamesAField)
{
    for (const Model& entry : models()) {
        QSet<QString> names;
        for (const MyFieldLayoutItem& item : entry.layout->fieldItemArray())
            names.insert(item.name());
        // Pointers let one loop run over both maps without copying them.
        for (const auto* map : {&entry.layout->nextNameDictionary(), &entry.layout->prevNameDictionary()}) {
            // An empty map would pass the loop below without a single check.
            EXPECT_FALSE(map->isEmpty()) << entry.shortName;
            for (auto it = map->begin(); it != map->end(); ++it) {
                EXPECT_TRUE(names.contains(it.key())) << entry.shortName << ": " << qPrintable(shortTag(it.key()));
                EXPECT_TRUE(names.contains(it.value())) << entry.shortName << ": "
                                                        << qPrintable(shortTag(it.value()));
            }
        }
    }
}

// Two inclusive ranges meet when each starts no later than the other ends, and cells overlap when
// this holds for columns and rows alike. T-U and U-W meet in U, since T <= W and U <= U; rows
// 10-10 and 11-11 do not, since 11 <= 10 is false. This relies on left <= right and top <= bottom,
// which the grid test checks.
bool overlap(const MyCellInfo& a, const MyCellInfo& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The overlapping pairs are collected and compared as a whole list, so a new overlap fails and so
// does the loss of an expected one.
TEST(FormModelInvariants, NoTwoFieldsShareACellButTheRightHalfsFirstLine)
{
    for (const Model& entry : models()) {
        const auto& fields = entry.layout->fieldItemArray();
        QStringList shared;
        for (size_t i = 0; i < fields.size(); ++i) {
            // Starting at i + 1 takes each pair once and never a field with itself: Basic's 111
            // fields give 111 * 110 / 2 = 6105 pairs. The field earlier in the list is written
            // first, so the expected text also fixes their order.
            for (size_t j = i + 1; j < fields.size(); ++j) {
                if (overlap(fields[i].cellInfo(), fields[j].cellInfo()))
                    shared << fieldLine(fields[i]) + QStringLiteral(" / ") + fieldLine(fields[j]);
            }
        }
        const QString model = QString::fromLatin1(entry.shortName);
        QStringList expected;
        // Both fields show the same tag on the same cell, and the second differs by its name
        // alone. KLV and PWX match no branch and must have no shared cell.
        if (model == u"Basic")
            expected << QStringLiteral("field Q-R 10-10 0x31 plain 10 black checkpoint.name[10] / "
                                       "field Q-R 10-10 0x31 plain 10 black checkpoint.name[10] name=checkpoint.name10");
        else if (model == u"VKSv1")
            expected << QStringLiteral("field Q-R 11-11 0x31 plain 10 black checkpoint.name[10] / "
                                       "field Q-R 11-11 0x31 plain 10 black checkpoint.name[10] name=checkpoint.name10");
        else if (model == u"VKSv2")
            expected << QStringLiteral("field Q-R 13-14 0x31 plain 10 black checkpoint.name[15] / "
                                       "field Q-R 13-14 0x31 plain 10 black checkpoint.name[15] name=checkpoint.name15");
        else if (model.startsWith(u"VKSv3"))
            expected << QStringLiteral("field U-V 13-14 0x31 plain 10 black checkpoint.name[15] / "
                                       "field U-V 13-14 0x31 plain 10 black checkpoint.name[15] name=checkpoint.name15");
        EXPECT_EQ(shared, expected) << entry.shortName;
    }
}

// Each text area is compared with every field and with the text areas after it, so each pair of
// areas is met once. No exception is allowed here. The comparison takes the area's own cell, not
// the rows down to lowerMostLevel().
TEST(FormModelInvariants, NoTextAreaSharesACellWithAFieldOrAnotherTextArea)
{
    for (const Model& entry : models()) {
        const auto& areas = entry.layout->textAreaItemArray();
        for (size_t i = 0; i < areas.size(); ++i) {
            for (const MyFieldLayoutItem& field : entry.layout->fieldItemArray())
                EXPECT_FALSE(overlap(areas[i].cellInfo(), field.cellInfo()))
                    << entry.shortName << ": " << qPrintable(textAreaLine(areas[i])) << " / "
                    << qPrintable(fieldLine(field));
            for (size_t j = i + 1; j < areas.size(); ++j)
                EXPECT_FALSE(overlap(areas[i].cellInfo(), areas[j].cellInfo()))
                    << entry.shortName << ": " << qPrintable(textAreaLine(areas[i])) << " / "
                    << qPrintable(textAreaLine(areas[j]));
        }
    }
}

} // namespace

TEST(FormModelInvariants, NoLabelIsPrintedOverAValue)
{
    // The only labels whose cells reach a value's are version 3's fuel units: left-aligned in T-U, they print
    // within T, while the zone names of U-W start in U.
    for (const Model& entry : models()) {
        QStringList shared;
        // Labels form the outer loop, so the overlaps are listed in label order and the expected
        // lines must follow it.
        for (const MyLabelLayoutItem& label : entry.layout->labelItemArray()) {
            for (const MyFieldLayoutItem& field : entry.layout->fieldItemArray()) {
                if (overlap(label.cellInfo(), field.cellInfo()))
                    shared << cellText(label.cellInfo()) + u' ' + label.text() + QStringLiteral(" / ")
                            + cellText(field.cellInfo()) + u' ' + shortTag(field.tag());
            }
            for (const MyTextAreaLayoutItem& area : entry.layout->textAreaItemArray())
                EXPECT_FALSE(overlap(label.cellInfo(), area.cellInfo()))
                    << entry.shortName << ": " << qPrintable(labelLine(label)) << " / " << qPrintable(textAreaLine(area));
        }
        QStringList expected;
        // The prefix takes in all three models of version 3; for the others the expected list
        // stays empty.
        if (QString::fromLatin1(entry.shortName).startsWith(u"VKSv3")) {
            expected << QStringLiteral("T-U 4-4 form-label-fuel-unit-litre-hour / U-W 4-4 zone.name[7]");
            // Row 4 is written out above because its unit differs. The loop adds rows 5 to 10 with
            // zones 8 to 13, for example "T-U 10-10" against "U-W 10-10 zone.name[13]" for k = 5.
            // The first arg() fills all four %1, the second fills %2.
            for (int k = 0; k <= 5; ++k)
                expected << QStringLiteral("T-U %1-%1 form-label-fuel-unit-litre / U-W %1-%1 zone.name[%2]")
                                .arg(5 + k)
                                .arg(8 + k);
        }
        EXPECT_EQ(shared, expected) << entry.shortName;
    }
}

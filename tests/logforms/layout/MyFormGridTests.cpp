/*
 * Checks how a grid turns two zero-terminated lists of nominal sizes and a target size into
 * whole-point rectangles, and those back into cells. One scale, the smaller of the two directions'
 * ratios, applies to both lists; negative sizes mark elastic columns or rows, which share what is
 * left over. Rectangles are one point larger than the sizes they span, so a 783-point list exactly
 * fits a width of 784. The last constructor argument decides whether y runs down from the top or
 * up from the foot.
 */
#include "MyFormGrid.h"

#include <gtest/gtest.h>

namespace {

const int32_t basicColumns[] = {40, 28, 28, 28, 30, 50, 44, 46, -39, 28, 28, 5,
                                40, 28, 28, 28, 30, 50, 44, 46, -39, 28, 28, 0};
const int32_t basicRows[] = {10, 14, 14, 14, 14, 14, 14, 14, 15, 19, 19, 19, 19, 19, 19, 19, 19,
                             19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 9,  9,  0};
// A grid with one elastic row, as the forms with a notes row have.
const int32_t notesRows[] = {8, 16, 10, 14, 14, 14, 14, 14, 14, 14, -79, 8, 10, 10, 0};

// Takes off the extra point that a cell's rectangle has beyond its size: column A gives a
// rectangle 41 wide for a size of 40.
double columnWidth(const MyFormGrid& grid, char column)
{
    return grid.rectForCell({int8_t(column), int8_t(column), 1, 1}).width() - 1;
}

TEST(FormGrid, FitsItsNominalSizeWithoutChange)
{
    const MyFormGrid grid(basicRows, basicColumns, {784, 560}, true);
    EXPECT_FLOAT_EQ(grid.scaleValue(1), 1.0f);
    const int widths[] = {40, 28, 28, 28, 30, 50, 44, 46, 39, 28, 28, 5, 40, 28, 28, 28, 30, 50, 44, 46, 39, 28, 28};
    for (int i = 0; i < 23; ++i)
        EXPECT_EQ(columnWidth(grid, char('A' + i)), widths[i]) << char('A' + i);
    EXPECT_EQ(grid.frame(), QRectF(0, 0, 784, 560));
    EXPECT_EQ(grid.plainSize(), QSizeF(783, 559));
    EXPECT_EQ(grid.elasticSize(), QSizeF(78, 0));
}

TEST(FormGrid, GivesTheSpareWidthToElasticColumns)
{
    const MyFormGrid flipped(basicRows, basicColumns, {1000, 560}, true);
    EXPECT_FLOAT_EQ(flipped.scaleValue(1), 1.0f);
    EXPECT_EQ(columnWidth(flipped, 'I'), 147);
    EXPECT_EQ(columnWidth(flipped, 'U'), 147);
    EXPECT_EQ(columnWidth(flipped, 'H'), 46);
    EXPECT_EQ(flipped.rectForCell({'I', 'K', 10, 11}), QRectF(294, 123, 204, 39));
    const MyFormGrid upright(basicRows, basicColumns, {1000, 560}, false);
    // Measured from the foot: 559 less the 123 points above row 10 and the 38 of rows 10 and 11
    // leaves 398.
    EXPECT_EQ(upright.rectForCell({'I', 'K', 10, 11}), QRectF(294, 398, 204, 39));
    // Row 1 is at the top of an upright grid: its rectangle ends at the grid's height.
    const QRectF first = upright.rectForCell({'A', 'A', 1, 1});
    EXPECT_EQ(first.y() + first.height() - 1, 559);
}

TEST(FormGrid, ScalesEverySizeDownToWholePoints)
{
    const MyFormGrid grid(basicRows, basicColumns, {1306, 932}, true);
    // The height decides, as 931 / 559 is below 1305 / 783. Scaled sizes are then cut, not rounded
    // to the nearest: 30 becomes 49.96 and ends as 49.
    EXPECT_EQ(grid.scaleValue(1), 1.6654741f);
    const int widths[] = {66, 46, 46, 46, 49, 83, 73, 76, 71, 46, 46, 8};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(columnWidth(grid, char('A' + i)), widths[i]) << char('A' + i);
    // The columns sum to 1304 (the elastic ones take 7 of the 15 spare points each, rounded down); no elastic
    // row: the rows sum to 911 and the last 20 points of height stay empty.
    EXPECT_EQ(grid.frame(), QRectF(0, 0, 1305, 912));
    EXPECT_FLOAT_EQ(grid.scaleValue(6), 6 * 1.6654741f);
}

TEST(FormGrid, GivesTheSpareHeightToElasticRows)
{
    const int32_t columns[] = {100, 0};
    const MyFormGrid grid(notesRows, columns, {101, 300}, true);
    // Nominal height 239, scaling 1: the 60 spare points go to row 11.
    EXPECT_EQ(grid.rectForCell({'A', 'A', 11, 11}).height() - 1, 79 + 60);
    EXPECT_EQ(grid.frame().height(), 300);
}

TEST(FormGrid, FindsColumnsAndRowsNeverOutsideTheGrid)
{
    const MyFormGrid grid(basicRows, basicColumns, {784, 560}, true);
    EXPECT_EQ(grid.columnForX(-10), 'A');
    EXPECT_EQ(grid.columnForX(0), 'A');
    EXPECT_EQ(grid.columnForX(39.9f), 'A');
    // A position on a border belongs to the column after it. Rows do the same: 123, the sum of
    // rows 1 to 9, gives row 10.
    EXPECT_EQ(grid.columnForX(40), 'B');
    EXPECT_EQ(grid.columnForX(5000), 'W');
    EXPECT_EQ(grid.rowForY(-3), 1);
    EXPECT_EQ(grid.rowForY(10), 2);
    EXPECT_EQ(grid.rowForY(123), 10);
    EXPECT_EQ(grid.rowForY(5000), 33);
}

TEST(FormGrid, CellForRectInvertsRectForCell)
{
    const MyCellInfo cells[] = {{'A', 'A', 1, 1}, {'I', 'K', 10, 11}, {'E', 'F', 30, 31}, {'A', 'W', 1, 33},
                                {'U', 'W', 12, 31}, {'L', 'L', 2, 8}};
    for (bool flipped : {true, false}) {
        for (QSizeF size : {QSizeF(784, 560), QSizeF(1000, 560), QSizeF(1306, 932)}) {
            const MyFormGrid grid(basicRows, basicColumns, size, flipped);
            for (const MyCellInfo& cell : cells) {
                // The inverse has to discount the extra point: at the nominal size I-K ends at 294
                // + 96 = 390, while column L already starts at 389.
                EXPECT_EQ(grid.cellForRect(grid.rectForCell(cell)), cell)
                    << char(cell.left) << "-" << char(cell.right) << " " << cell.top << "-" << cell.bottom
                    << (flipped ? " flipped" : " upright") << " " << size.width();
            }
        }
    }
}

TEST(FormGrid, CellForRectClipsToTheGrid)
{
    const MyFormGrid grid(basicRows, basicColumns, {784, 560}, true);
    EXPECT_EQ(grid.cellForRect(QRectF(-50, -50, 2000, 2000)), (MyCellInfo {'A', 'W', 1, 33}));
    // A text area grown by a few points past the foot of row 11 covers row 12.
    const QRectF cell = grid.rectForCell({'I', 'K', 10, 11});
    EXPECT_EQ(cell, QRectF(294, 123, 96, 39));
    const QRectF grown(cell.x(), cell.y(), cell.width(), cell.height() + 6);
    // The foot now lies at 123 + 45 - 1 = 167, and row 12 spans 161 to 180.
    EXPECT_EQ(grid.cellForRect(grown), (MyCellInfo {'I', 'K', 10, 12}));
}

} // namespace

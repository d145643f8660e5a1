/*
 * Sets up the two-rows-per-line form by handing version 1's constructor a row table, an identity
 * and a line geometry. The overrides then place frames, totals and notes, reading the log and foot
 * rows back through lines() so that they follow that geometry. The notes row is a constant of its
 * own and must stay just above legTitleRow.
 */
#include "MyFormLayoutVKSv2.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr auto v2RowSizes = MyFormSizeTable<46>().set(1, 1, 8).set(2, 2, 16).set(3, 3, 10).set(4, 10, 14)
                                .set(11, 11, -79).set(12, 12, 8).set(13, 46, 10).done();

constexpr MyFormIdentity v2Identity {"llid.vksv2", "Modele VKSv2", 31, MyFormLayoutVKSv1::vksColumnSizes,
                                     v2RowSizes.data()};

// The notes row: elastic, so that the notes take what room the view has to spare.
constexpr int32_t notesRow = 11;

} // namespace

MyFormLayoutVKSv2::MyFormLayoutVKSv2()
    : MyFormLayoutVKSv1(v2Identity,
                        Lines {.boundaryLine = 15,
                               .firstRow = 13,
                               .rowsPerLine = 2,
                               .legTitleRow = 12,
                               .lastLogRow = 45,
                               .footRow = 46,
                               .leftDate = {'A', 'D'},
                               .rightDate = {'M', 'P'},
                               .boundaryName = &MyNameCheckpointName15})
{
}

void MyFormLayoutVKSv2::constructLogFrameBoxItems()
{
    // The notes with the leg titles under them, the log lines beside their comments, the foot: product label
    // and an empty frame beside the date.
    for (const MyColumns notes : {MyColumns {'A', 'K'}, MyColumns {'M', 'W'}})
        addBoxItemWithLeft(notes.left, notes.right, notesRow, notesRow + 1, std::nullopt);
    const std::pair<MyColumns, MyColumns> logFrames[] = {{{'A', 'H'}, {'I', 'K'}}, {{'M', 'T'}, {'U', 'W'}}};
    for (const auto& [log, comments] : logFrames) {
        addBoxItemWithLeft(log.left, log.right, lines().firstRow, lines().lastLogRow, std::nullopt);
        addBoxItemWithLeft(comments.left, comments.right, lines().firstRow, lines().lastLogRow, std::nullopt);
    }
    const int32_t foot = lines().footRow;
    for (const MyColumns product : {MyColumns {'I', 'K'}, MyColumns {'U', 'W'}})
        addBoxItemWithLeft(product.left, product.right, foot, foot, std::nullopt);
    for (const MyColumns beside : {MyColumns {'E', 'H'}, MyColumns {'Q', 'T'}})
        addBoxItemWithLeft(beside.left, beside.right, foot, foot, std::nullopt);
}

void MyFormLayoutVKSv2::constructTotalLabelItems()
{
    // No leg leaves the last line of a half, so its leg rows, 44 to 45, are free for the totals.
    // Lines count from the top of each half, hence one index serves both.
    const int32_t b = lines().boundaryLine;
    for (const int8_t total : {'B', 'N'})
        addLabelItemWithLeft(total, total, legTop(b), legBottom(b), 0x32, MyTextAttr::bold(8), u"form-label-total"_s);
}

void MyFormLayoutVKSv2::constructTextAreaItems()
{
    // The notes never grow beyond their own row.
    addTextAreaItemWithTag(MyTagNotesLeft, 'A', 'K', notesRow, notesRow, 0x11, MyTextAttr::plain(8), notesRow);
    addTextAreaItemWithTag(MyTagNotesRight, 'M', 'W', notesRow, notesRow, 0x11, MyTextAttr::plain(8), notesRow);
    // This override replaces version 1's, so without this call the waypoint comments would get no
    // text areas here.
    constructCommentTextAreaItems();
}

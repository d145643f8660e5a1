/*
 * Lays out a log page as two halves side by side, columns A-K and M-W, where a right-half column
 * is the left one plus 12 and no item is placed in L. Boxes, labels, fields and text areas are
 * added by separate methods on the same grid, so a block that moves must be moved in all methods
 * that draw on it. Most log rows come from _lines, while the header and weather rows 1-10 are
 * literals. The names that constructFieldItems gives to fields are the ones
 * constructNextTagDictionary links, so the two must agree.
 */
#include "MyFormLayoutVKSv1.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Rows 1-3 hold the header and the block titles, 4-10 the seven weather, zone or fuel lines, 11-32
// the log and 33 the foot. The sizes add up to 8 + 16 + 10 + 7 x 14 + 22 x 19 + 9 = 559. The table
// needs static storage because v1Identity, and the model's copy of it, point to its data.
constexpr auto v1RowSizes = MyFormSizeTable<33>().set(1, 1, 8).set(2, 2, 16).set(3, 3, 10).set(4, 10, 14)
                                .set(11, 32, 19).set(33, 33, 9).done();

constexpr MyFormIdentity v1Identity {"llid.vksv1", "Modele VKSv1", 21, MyFormLayoutVKSv1::vksColumnSizes,
                                     v1RowSizes.data()};

// The header line of each half: departure, base factor, destination, destination altitude.
struct Header {
    // Column ranges of the titles on row 1. constructFieldItems repeats them as literals for the
    // values on row 2, so change both together.
    MyColumns departure, baseFactor, destination, altitude;
};
constexpr Header headers[] = {{{'A', 'D'}, {'E', 'E'}, {'F', 'H'}, {'I', 'K'}},
                              {{'M', 'P'}, {'Q', 'Q'}, {'R', 'T'}, {'U', 'W'}}};

// Top down on rows 4-10, in the order of the fuel tags in constructFieldItems. Nothing but the row
// ties a title to its value, so reordering one list alone would put values beside the wrong
// titles.
constexpr const char* fuelLabelKeys[] = {"form-label-fuel-flow",       "form-label-fuel-consumed",
                                         "form-label-fuel-reserve-10", "form-label-fuel-reserve-20",
                                         "form-label-fuel-minimum",    "form-label-fuel-taxi",
                                         "form-label-fuel-total"};

} // namespace

// A half prints 11 lines, 0-10 or 10-20, and has 22 log rows for them, 11 to 32, with the foot
// right below on 33. boundaryName is a pointer that is read when the fields and the tab order are
// built, so the string must still exist then.
MyFormLayoutVKSv1::MyFormLayoutVKSv1()
    : MyFormLayoutVKSv1(v1Identity,
                        Lines {.boundaryLine = 10,
                               .firstRow = 11,
                               .rowsPerLine = 1,
                               .legTitleRow = 11,
                               .lastLogRow = 32,
                               .footRow = 33,
                               .leftDate = {'A', 'H'},
                               .rightDate = {'M', 'T'},
                               .boundaryName = &MyNameCheckpointName10})
{
}

// The row numbers in lines must exist in the row table of identity, and the capacity in identity
// must match the boundary line.
MyFormLayoutVKSv1::MyFormLayoutVKSv1(const MyFormIdentity& identity, const Lines& lines)
    : MyFormLayoutVKS(identity)
    , _lines(lines)
{
}

void MyFormLayoutVKSv1::constructBoxItems()
{
    for (const MyColumns header : {MyColumns {'A', 'K'}, MyColumns {'M', 'W'}})
        addBoxItemWithLeft(header.left, header.right, 1, 1, std::nullopt);
    // Weather values, one box per line: departure and destination of the left half, then the right half's.
    for (const MyColumns weather : {MyColumns {'B', 'C'}, MyColumns {'J', 'K'}})
        addBoxItemsOnePerRow(weather, 4, 10, yellow());
    for (int32_t k = 0; k <= 6; ++k)
        addBoxItemWithLeft('V', 'W', 4 + k, 4 + k, yellow());
    // Frames of the weather, zone and fuel blocks.
    addBoxItemWithLeft('A', 'C', 3, 10, std::nullopt);
    // The zone frame starts at D although the names start at E; D has no label or field of its own
    // in these rows.
    addBoxItemWithLeft('D', 'H', 3, 10, std::nullopt);
    addBoxItemWithLeft('I', 'K', 3, 10, std::nullopt);
    // The fuel block stands where the left half has its departure weather, so the right half shows
    // destination weather only.
    for (const MyColumns block : {MyColumns {'M', 'P'}, MyColumns {'Q', 'T'}})
        addBoxItemWithLeft(block.left, block.right, 3, 10, std::nullopt);
    addBoxItemWithLeft('U', 'W', 3, 10, std::nullopt);
    constructLogFrameBoxItems();
    // Times to write in: the actual time of each line beside the estimate of the next one.
    const int32_t b = _lines.boundaryLine;
    for (int32_t k = 0; k <= b - 1; ++k) {
        addBoxItemWithLeft('H', 'H', lineTop(k), lineBottom(k), yellow());
        addBoxItemWithLeft('T', 'T', lineTop(k), lineBottom(k), yellow());
        addBoxItemWithLeft('G', 'G', lineTop(k + 1), lineBottom(k + 1), yellow());
        addBoxItemWithLeft('S', 'S', lineTop(k + 1), lineBottom(k + 1), yellow());
    }
    for (const int8_t actual : {'H', 'T'})
        addBoxItemWithLeft(actual, actual, lineTop(b), lineBottom(b), yellow());
}

// Frames the log and the comments of each half over the full height of the log, then the foot row
// under both. All positions come from _lines, so a form with other rows needs no change here.
void MyFormLayoutVKSv1::constructLogFrameBoxItems()
{
    const std::pair<MyColumns, MyColumns> logFrames[] = {{{'A', 'H'}, {'I', 'K'}}, {{'M', 'T'}, {'U', 'W'}}};
    for (const auto& [log, comments] : logFrames) {
        addBoxItemWithLeft(log.left, log.right, _lines.firstRow, _lines.lastLogRow, std::nullopt);
        addBoxItemWithLeft(comments.left, comments.right, _lines.firstRow, _lines.lastLogRow, std::nullopt);
    }
    for (const auto& [log, comments] : logFrames) {
        addBoxItemWithLeft(log.left, log.right, _lines.footRow, _lines.footRow, std::nullopt);
        addBoxItemWithLeft(comments.left, comments.right, _lines.footRow, _lines.footRow, std::nullopt);
    }
}

void MyFormLayoutVKSv1::constructLabelItems()
{
    for (const Header& half : headers) {
        addLabelItemWithLeft(half.departure.left, half.departure.right, 1, 1, 0x21, MyTextAttr::bold(6),
                             u"form-label-departure"_s);
        addLabelItemWithLeft(half.baseFactor.left, half.baseFactor.right, 1, 1, 0x21, MyTextAttr::bold(6),
                             u"form-label-fb"_s);
        addLabelItemWithLeft(half.destination.left, half.destination.right, 1, 1, 0x21, MyTextAttr::bold(6),
                             u"form-label-destination"_s);
        addLabelItemWithLeft(half.altitude.left, half.altitude.right, 1, 1, 0x21, MyTextAttr::bold(6),
                             u"form-label-dest-altitude"_s);
    }
    // Weather: departure in the left half, destination in each half.
    addLabelItemWithLeft('A', 'C', 3, 3, 0x23, MyTextAttr::bold(6), u"form-label-dep-meteo"_s);
    // The seven keys fill rows 4-10, level with the value boxes in B-C. An eighth key would run
    // into the log, which starts on row 11 in this form.
    addLabelItemsOnePerRow({'A', 'A'}, 4, 0x32, MyTextAttr::bold(8), MyWeatherLabelKeys);
    // Each pair gives the three columns under the block title and the one column of the line
    // titles; the two columns left over are the yellow value boxes J-K and V-W.
    const std::pair<MyColumns, MyColumns> destinationWeather[] = {{{'I', 'K'}, {'I', 'I'}}, {{'U', 'W'}, {'U', 'U'}}};
    for (const auto& [title, lines] : destinationWeather) {
        addLabelItemWithLeft(title.left, title.right, 3, 3, 0x23, MyTextAttr::bold(6), u"form-label-dest-meteo"_s);
        addLabelItemsOnePerRow(lines, 4, 0x32, MyTextAttr::bold(8), MyWeatherLabelKeys);
    }
    // Radio zones of each half.
    const std::pair<MyColumns, int8_t> zones[] = {{{'E', 'G'}, 'H'}, {{'Q', 'S'}, 'T'}};
    for (const auto& [name, freq] : zones) {
        addLabelItemWithLeft(name.left, name.right, 3, 3, 0x21, MyTextAttr::bold(6), u"form-label-zone-name"_s);
        addLabelItemWithLeft(freq, freq, 3, 3, 0x21, MyTextAttr::bold(6), u"form-label-zone-freq"_s);
    }
    // Fuel block of the right half.
    addLabelItemWithLeft('M', 'O', 3, 3, 0x22, MyTextAttr::bold(6), u"form-label-fuel"_s);
    addLabelItemsOnePerRow({'M', 'N'}, 4, 0x32, MyTextAttr::bold(8), fuelLabelKeys);
    // The first fuel line is a flow, in litres per hour; the six below it, rows 5-10, are amounts
    // in litres.
    addLabelItemWithLeft('P', 'P', 4, 4, 0x31, MyTextAttr::plain(8), u"form-label-fuel-unit-litre-hour"_s);
    for (int32_t k = 0; k <= 5; ++k)
        addLabelItemWithLeft('P', 'P', 5 + k, 5 + k, 0x31, MyTextAttr::plain(8), u"form-label-fuel-unit-litre"_s);
    // Titles of the leg values and of the times, in each half.
    const int32_t legTitle = _lines.legTitleRow;
    // Columns are letters, so adding to one steps to the right: from A come heading B, distance C
    // and time D, from M come N, O and P. constructFieldItems puts the leg values in the same
    // columns.
    for (const int8_t altitude : {'A', 'M'}) {
        addLabelItemWithLeft(altitude, altitude, legTitle, legTitle, 0x23, MyTextAttr::bold(6),
                             u"form-label-leg-altitude"_s);
        addLabelItemWithLeft(altitude + 1, altitude + 1, legTitle, legTitle, 0x23, MyTextAttr::bold(6),
                             u"form-label-leg-heading"_s);
        addLabelItemWithLeft(altitude + 2, altitude + 2, legTitle, legTitle, 0x23, MyTextAttr::bold(6),
                             u"form-label-leg-distance-nm"_s);
        addLabelItemWithLeft(altitude + 3, altitude + 3, legTitle, legTitle, 0x23, MyTextAttr::bold(6),
                             u"form-label-leg-time"_s);
    }
    // The estimate column is followed by the actual one, G by H and S by T. Unlike the leg titles,
    // which follow _lines.legTitleRow, these stay on row 12.
    for (const int8_t estimate : {'G', 'S'}) {
        addLabelItemWithLeft(estimate, estimate, 12, 12, 0x23, MyTextAttr::bold(6), u"form-label-checkpoint-eta"_s);
        addLabelItemWithLeft(estimate + 1, estimate + 1, 12, 12, 0x23, MyTextAttr::bold(6),
                             u"form-label-checkpoint-rta"_s);
    }
    constructTotalLabelItems();
    for (const MyColumns foot : {MyColumns {'I', 'K'}, MyColumns {'U', 'W'}})
        addLabelItemWithLeft(foot.left, foot.right, _lines.footRow, _lines.footRow, 0x33, MyTextAttr::plain(6),
                             productLabel());
}

void MyFormLayoutVKSv1::constructTotalLabelItems()
{
    // The total on the leg row after the half's last line, the units of its distance and time on that line.
    const int32_t b = _lines.boundaryLine;
    // No leg leaves the half's last line, so its leg row is free for the totals. From B come the
    // distance title in C and the time title in D, from N those in O and P, right above the total
    // fields.
    for (const int8_t total : {'B', 'N'}) {
        addLabelItemWithLeft(total, total, legTop(b), legBottom(b), 0x32, MyTextAttr::bold(8), u"form-label-total"_s);
        addLabelItemWithLeft(total + 1, total + 1, lineTop(b), lineBottom(b), 0x23, MyTextAttr::bold(6),
                             u"form-label-total-distance-nm"_s);
        addLabelItemWithLeft(total + 2, total + 2, lineTop(b), lineBottom(b), 0x23, MyTextAttr::bold(6),
                             u"form-label-total-time"_s);
    }
}

// Header values appear in both halves, so two fields share one tag, such as MyTagBaseFactor, and
// differ in name. The tab order links names, which is how it can send the left and the right field
// to different places.
void MyFormLayoutVKSv1::constructFieldItems()
{
    addFieldItemWithName(MyNameDepartureNameLeft, MyTagDepartureName, 'A', 'D', 2, 2, 0x31, MyTextAttr::plain(9));
    addFieldItemWithName(MyNameBaseFactorLeft, MyTagBaseFactor, 'E', 'E', 2, 2, 0x32, MyTextAttr::plain(9));
    addFieldItemWithName(MyNameDestinationNameLeft, MyTagDestinationName, 'F', 'H', 2, 2, 0x31,
                         MyTextAttr::plain(9));
    addFieldItemWithName(MyNameDestinationAltitudeLeft, MyTagDestinationAltitude, 'I', 'K', 2, 2, 0x31,
                         MyTextAttr::plain(9));
    addFieldItemWithName(MyNameDepartureNameRight, MyTagDepartureName, 'M', 'P', 2, 2, 0x31, MyTextAttr::plain(9));
    addFieldItemWithName(MyNameBaseFactorRight, MyTagBaseFactor, 'Q', 'Q', 2, 2, 0x32, MyTextAttr::plain(9));
    addFieldItemWithName(MyNameDestinationNameRight, MyTagDestinationName, 'R', 'T', 2, 2, 0x31,
                         MyTextAttr::plain(9));
    addFieldItemWithName(MyNameDestinationAltitudeRight, MyTagDestinationAltitude, 'U', 'W', 2, 2, 0x31,
                         MyTextAttr::plain(9));
    // These fields take their tags as names, so constructNextTagDictionary can refer to the flow
    // and taxi fields by tag. The seven tags land on rows 4-10, level with the titles from
    // fuelLabelKeys.
    addFieldItemsOnePerRow({'O', 'O'}, 4, 0x32, MyTextAttr::plain(9),
                           {MyTagFuelFlow, MyTagFuelRouteConsumption, MyTagFuelRouteReserve, MyTagFuelFinalReserve,
                            MyTagFuelMinimum, MyTagTaxyConsumption, MyTagFuelTotal});
    for (const MyColumns date : {_lines.leftDate, _lines.rightDate})
        addFieldItemWithTag(MyTagDate, date.left, date.right, _lines.footRow, _lines.footRow, 0x33,
                            MyTextAttr::plain(6));
    // Totals of each half, on the leg row after its last line.
    const int32_t b = _lines.boundaryLine;
    struct Totals {
        int8_t distance, time;
        int32_t line;
    };
    for (const Totals half : {Totals {'C', 'D', b}, Totals {'O', 'P', 2 * b}}) {
        addFieldItemWithTag(at(MyTagCheckpointDistanceNm, half.line), half.distance, half.distance, legTop(b),
                            legBottom(b), 0x32, MyTextAttr::plain(9));
        addFieldItemWithTag(at(MyTagCheckpointTime, half.line), half.time, half.time, legTop(b), legBottom(b), 0x32,
                            MyTextAttr::plain(9));
    }
    // Zones 0-6 go to the left half and 7-13 to the right; constructTabOrder counts on this split.
    for (int32_t k = 0; k <= 6; ++k) {
        addFieldItemWithTag(at(MyTagZoneName, k), 'E', 'G', 4 + k, 4 + k, 0x31, MyTextAttr::plain(9));
        addFieldItemWithTag(at(MyTagZoneFreq, k), 'H', 'H', 4 + k, 4 + k, 0x32, MyTextAttr::plain(9));
        addFieldItemWithTag(at(MyTagZoneName, 7 + k), 'Q', 'S', 4 + k, 4 + k, 0x31, MyTextAttr::plain(9));
        addFieldItemWithTag(at(MyTagZoneFreq, 7 + k), 'T', 'T', 4 + k, 4 + k, 0x32, MyTextAttr::plain(9));
    }
    for (int32_t k = 0; k <= b; ++k) {
        addFieldItemWithTag(at(MyTagCheckpointName, k), 'E', 'F', lineTop(k), lineBottom(k), 0x31,
                            MyTextAttr::plain(10));
        addFieldItemWithTag(at(MyTagCheckpointName, b + k), 'Q', 'R', lineTop(k), lineBottom(k), 0x31,
                            MyTextAttr::plain(10));
    }
    // The right half's first line again, under its own name, so that Tab can enter the right half there.
    addFieldItemWithName(*_lines.boundaryName, at(MyTagCheckpointName, b), 'Q', 'R', lineTop(0), lineBottom(0), 0x31,
                         MyTextAttr::plain(10));
    // A half has one leg fewer than lines, so legs are not doubled: 0-9 on the left and 10-19 on
    // the right, 20 legs between 21 lines.
    for (int32_t k = 0; k <= b - 1; ++k) {
        const int32_t top = legTop(k);
        const int32_t bottom = legBottom(k);
        addFieldItemWithTag(at(MyTagLegAltitude, k), 'A', 'A', top, bottom, 0x32, MyTextAttr::plain(10));
        addFieldItemWithTag(at(MyTagLegHeading, k), 'B', 'B', top, bottom, 0x32, MyTextAttr::plain(10));
        addFieldItemWithTag(at(MyTagLegDistanceNm, k), 'C', 'C', top, bottom, 0x32, MyTextAttr::plain(10));
        addFieldItemWithTag(at(MyTagLegTime, k), 'D', 'D', top, bottom, 0x32, MyTextAttr::plain(10));
        addFieldItemWithTag(at(MyTagLegAltitude, b + k), 'M', 'M', top, bottom, 0x32, MyTextAttr::plain(10));
        addFieldItemWithTag(at(MyTagLegHeading, b + k), 'N', 'N', top, bottom, 0x32, MyTextAttr::plain(10));
        addFieldItemWithTag(at(MyTagLegDistanceNm, b + k), 'O', 'O', top, bottom, 0x32, MyTextAttr::plain(10));
        addFieldItemWithTag(at(MyTagLegTime, b + k), 'P', 'P', top, bottom, 0x32, MyTextAttr::plain(10));
    }
}

void MyFormLayoutVKSv1::constructTextAreaItems()
{
    constructCommentTextAreaItems();
}

void MyFormLayoutVKSv1::constructCommentTextAreaItems()
{
    // A comment covers its line and the leg that leaves it, and may grow down to the foot of the log.
    const int32_t b = _lines.boundaryLine;
    // The boundary line's comment is placed in both halves under one tag, like its name. For k = b
    // the area reaches into the row of the totals, which lie in other columns.
    for (int32_t k = 0; k <= b; ++k) {
        addTextAreaItemWithTag(at(MyTagCheckpointComment, k), 'I', 'K', lineTop(k), legTop(k), 0x11,
                               MyTextAttr::plain(8), _lines.lastLogRow);
        addTextAreaItemWithTag(at(MyTagCheckpointComment, b + k), 'U', 'W', lineTop(k), legTop(k), 0x11,
                               MyTextAttr::plain(8), _lines.lastLogRow);
    }
}

void MyFormLayoutVKSv1::constructNextTagDictionary()
{
    constructTabOrder(_lines.boundaryLine, 2 * _lines.boundaryLine, *_lines.boundaryName,
                      {MyTagFuelFlow, MyTagTaxyConsumption});
}

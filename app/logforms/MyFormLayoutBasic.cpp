#include "MyFormLayoutBasic.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

//                                           A   B   C   D   E   F   G   H    I   J   K  L
constexpr int32_t basicColumnSizes[] = {40, 28, 28, 28, 30, 50, 44, 46, -39, 28, 28, 5,
                                        //   M   N   O   P   Q   R   S   T    U   V   W
                                        40, 28, 28, 28, 30, 50, 44, 46, -39, 28, 28, 0};

constexpr auto basicRowSizes = MyFormSizeTable<33>().set(1, 1, 10).set(2, 8, 14).set(9, 9, 15).set(10, 31, 19)
                                   .set(32, 33, 9).done();

constexpr MyFormIdentity basicIdentity {"llid.basic", "Modele Basic", 21, basicColumnSizes, basicRowSizes.data()};

} // namespace

MyFormLayoutBasic::MyFormLayoutBasic()
    : MyFormLayoutModel(basicIdentity)
{
}

// Waypoint line k of the left half lies on row 10 + 2k and the leg that leaves it on row 11 + 2k; the right half
// repeats this for line 10 + k.

void MyFormLayoutBasic::constructBoxItems()
{
    // Landing and take-off times of each half.
    for (const int8_t column : {'G', 'S'}) {
        addBoxItemWithLeft(column, column, 2, 2, yellow());
        addBoxItemWithLeft(column, column, 3, 3, yellow());
    }
    // Weather values, one box per line: left half, then right half.
    for (const MyColumns weather : {MyColumns {'B', 'C'}, MyColumns {'J', 'K'}})
        addBoxItemsOnePerRow(weather, 2, 8, yellow());
    for (const MyColumns weather : {MyColumns {'N', 'O'}, MyColumns {'V', 'W'}})
        addBoxItemsOnePerRow(weather, 2, 8, yellow());
    // Frames of each half: the weather titles and blocks, the log lines beside their comments, the foot.
    const std::pair<MyColumns, MyColumns> weatherFrames[] = {{{'A', 'C'}, {'I', 'K'}}, {{'M', 'O'}, {'U', 'W'}}};
    const std::pair<MyColumns, MyColumns> logFrames[] = {{{'A', 'H'}, {'I', 'K'}}, {{'M', 'T'}, {'U', 'W'}}};
    for (const auto& [weather, destination] : weatherFrames) {
        addBoxItemWithLeft(weather.left, weather.right, 1, 1, std::nullopt);
        addBoxItemWithLeft(destination.left, destination.right, 1, 1, std::nullopt);
    }
    for (const auto& [weather, destination] : weatherFrames) {
        addBoxItemWithLeft(weather.left, weather.right, 2, 8, std::nullopt);
        addBoxItemWithLeft(destination.left, destination.right, 2, 8, std::nullopt);
    }
    for (const auto& [log, comments] : logFrames) {
        addBoxItemWithLeft(log.left, log.right, 10, 31, std::nullopt);
        addBoxItemWithLeft(comments.left, comments.right, 10, 31, std::nullopt);
    }
    for (const auto& [log, comments] : logFrames) {
        addBoxItemWithLeft(log.left, log.right, 33, 33, std::nullopt);
        addBoxItemWithLeft(comments.left, comments.right, 33, 33, std::nullopt);
    }
    // Times to write in: the actual time of each line beside the estimate of the next one.
    for (int32_t k = 0; k <= 9; ++k) {
        addBoxItemWithLeft('H', 'H', 10 + 2 * k, 10 + 2 * k, yellow());
        addBoxItemWithLeft('T', 'T', 10 + 2 * k, 10 + 2 * k, yellow());
        addBoxItemWithLeft('G', 'G', 12 + 2 * k, 12 + 2 * k, yellow());
        addBoxItemWithLeft('S', 'S', 12 + 2 * k, 12 + 2 * k, yellow());
    }
    for (const int8_t column : {'H', 'T'})
        addBoxItemWithLeft(column, column, 30, 30, yellow());
}

void MyFormLayoutBasic::constructLabelItems()
{
    // Times and base factor of each half.
    for (const MyColumns titles : {MyColumns {'E', 'F'}, MyColumns {'Q', 'R'}}) {
        addLabelItemWithLeft(titles.left, titles.right, 2, 2, 0x32, MyTextAttr::bold(8), u"form-label-landing-time"_s);
        addLabelItemWithLeft(titles.left, titles.right, 3, 3, 0x32, MyTextAttr::bold(8), u"form-label-takeoff-time"_s);
        addLabelItemWithLeft(titles.left, titles.right, 5, 5, 0x32, MyTextAttr::bold(8), u"form-label-fb"_s);
    }
    // Weather: departure in the left half, destination beside it and in both blocks of the right half.
    addLabelItemWithLeft('A', 'C', 1, 1, 0x33, MyTextAttr::bold(6), u"form-label-dep-meteo"_s);
    addLabelItemsOnePerRow({'A', 'A'}, 2, 0x32, MyTextAttr::bold(8), MyWeatherLabelKeys);
    struct Weather {
        MyColumns title, lines;
    };
    for (const Weather block : {Weather {{'I', 'K'}, {'I', 'I'}}, Weather {{'M', 'O'}, {'M', 'M'}}}) {
        addLabelItemWithLeft(block.title.left, block.title.right, 1, 1, 0x33, MyTextAttr::bold(6),
                             u"form-label-dest-meteo"_s);
        addLabelItemsOnePerRow(block.lines, 2, 0x32, MyTextAttr::bold(8), MyWeatherLabelKeys);
    }
    addLabelItemWithLeft('U', 'W', 1, 1, 0x33, MyTextAttr::bold(6), u"form-label-dest-meteo"_s);
    addLabelItemsOnePerRow({'U', 'U'}, 2, 0x32, MyTextAttr::bold(8), MyWeatherLabelKeys);
    // Titles of the leg values of each half.
    for (const int8_t altitude : {'A', 'M'}) {
        addLabelItemWithLeft(altitude, altitude, 10, 10, 0x23, MyTextAttr::bold(6), u"form-label-leg-altitude"_s);
        addLabelItemWithLeft(altitude + 1, altitude + 1, 10, 10, 0x23, MyTextAttr::bold(6),
                             u"form-label-leg-heading"_s);
        addLabelItemWithLeft(altitude + 2, altitude + 2, 10, 10, 0x23, MyTextAttr::bold(6),
                             u"form-label-leg-distance-nm"_s);
        addLabelItemWithLeft(altitude + 3, altitude + 3, 10, 10, 0x23, MyTextAttr::bold(6), u"form-label-leg-time"_s);
    }
    // Titles of the estimated and actual times.
    for (const int8_t estimate : {'G', 'S'}) {
        addLabelItemWithLeft(estimate, estimate, 11, 11, 0x23, MyTextAttr::bold(6), u"form-label-checkpoint-eta"_s);
        addLabelItemWithLeft(estimate + 1, estimate + 1, 11, 11, 0x23, MyTextAttr::bold(6),
                             u"form-label-checkpoint-rta"_s);
    }
    // Totals of each half.
    for (const int8_t total : {'B', 'N'}) {
        addLabelItemWithLeft(total, total, 31, 31, 0x32, MyTextAttr::bold(8), u"form-label-total"_s);
        addLabelItemWithLeft(total + 1, total + 1, 30, 30, 0x23, MyTextAttr::bold(6),
                             u"form-label-total-distance-nm"_s);
        addLabelItemWithLeft(total + 2, total + 2, 30, 30, 0x23, MyTextAttr::bold(6), u"form-label-total-time"_s);
    }
    for (const MyColumns foot : {MyColumns {'I', 'K'}, MyColumns {'U', 'W'}})
        addLabelItemWithLeft(foot.left, foot.right, 33, 33, 0x33, MyTextAttr::plain(6), productLabel());
}

void MyFormLayoutBasic::constructFieldItems()
{
    addFieldItemWithName(MyNameBaseFactorLeft, MyTagBaseFactor, 'G', 'G', 5, 5, 0x32, MyTextAttr::plain(9));
    addFieldItemWithName(MyNameBaseFactorRight, MyTagBaseFactor, 'S', 'S', 5, 5, 0x32, MyTextAttr::plain(9));
    for (const MyColumns foot : {MyColumns {'A', 'H'}, MyColumns {'M', 'T'}})
        addFieldItemWithTag(MyTagDate, foot.left, foot.right, 33, 33, 0x33, MyTextAttr::plain(6));
    // Totals of each half, on the leg row after its last line.
    struct Totals {
        int8_t distance, time;
        int32_t line;
    };
    for (const Totals half : {Totals {'C', 'D', 10}, Totals {'O', 'P', 20}}) {
        addFieldItemWithTag(at(MyTagCheckpointDistanceNm, half.line), half.distance, half.distance, 31, 31, 0x32,
                            MyTextAttr::plain(9));
        addFieldItemWithTag(at(MyTagCheckpointTime, half.line), half.time, half.time, 31, 31, 0x32,
                            MyTextAttr::plain(9));
    }
    for (int32_t k = 0; k <= 10; ++k) {
        addFieldItemWithTag(at(MyTagCheckpointName, k), 'E', 'F', 10 + 2 * k, 10 + 2 * k, 0x31, MyTextAttr::plain(10));
        addFieldItemWithTag(at(MyTagCheckpointName, 10 + k), 'Q', 'R', 10 + 2 * k, 10 + 2 * k, 0x31,
                            MyTextAttr::plain(10));
    }
    // The right half's first line again, under its own name, so that Tab can enter the right half there.
    addFieldItemWithName(MyNameCheckpointName10, at(MyTagCheckpointName, 10), 'Q', 'R', 10, 10, 0x31,
                         MyTextAttr::plain(10));
    for (int32_t k = 0; k <= 9; ++k) {
        const int32_t leg = 11 + 2 * k;
        addFieldItemWithTag(at(MyTagLegAltitude, k), 'A', 'A', leg, leg, 0x32, MyTextAttr::plain(10));
        addFieldItemWithTag(at(MyTagLegHeading, k), 'B', 'B', leg, leg, 0x32, MyTextAttr::plain(10));
        addFieldItemWithTag(at(MyTagLegDistanceNm, k), 'C', 'C', leg, leg, 0x32, MyTextAttr::plain(10));
        addFieldItemWithTag(at(MyTagLegTime, k), 'D', 'D', leg, leg, 0x32, MyTextAttr::plain(10));
        addFieldItemWithTag(at(MyTagLegAltitude, 10 + k), 'M', 'M', leg, leg, 0x32, MyTextAttr::plain(10));
        addFieldItemWithTag(at(MyTagLegHeading, 10 + k), 'N', 'N', leg, leg, 0x32, MyTextAttr::plain(10));
        addFieldItemWithTag(at(MyTagLegDistanceNm, 10 + k), 'O', 'O', leg, leg, 0x32, MyTextAttr::plain(10));
        addFieldItemWithTag(at(MyTagLegTime, 10 + k), 'P', 'P', leg, leg, 0x32, MyTextAttr::plain(10));
    }
}

void MyFormLayoutBasic::constructTextAreaItems()
{
    for (int32_t k = 0; k <= 10; ++k) {
        addTextAreaItemWithTag(at(MyTagCheckpointComment, k), 'I', 'K', 10 + 2 * k, 11 + 2 * k, 0x11,
                               MyTextAttr::plain(8), 31);
        addTextAreaItemWithTag(at(MyTagCheckpointComment, 10 + k), 'U', 'W', 10 + 2 * k, 11 + 2 * k, 0x11,
                               MyTextAttr::plain(8), 31);
    }
}

void MyFormLayoutBasic::constructNextTagDictionary()
{
    // Down the left half through each line's name and altitude, into the right half through its own first
    // name field, down to the last line and back to the top; the right half's base factor leads into the right
    // half.
    setName(MyNameBaseFactorLeft, at(MyTagCheckpointName, 0));
    for (int32_t i = 0; i <= 19; ++i) {
        QString name = at(MyTagCheckpointName, i);
        if (i == 10) {
            setName(name, MyNameCheckpointName10);
            name = MyNameCheckpointName10;
        }
        setName(name, at(MyTagLegAltitude, i));
        setName(at(MyTagLegAltitude, i), at(MyTagCheckpointName, i + 1));
    }
    setName(at(MyTagCheckpointName, 20), MyNameBaseFactorLeft);
    setName(MyNameBaseFactorRight, MyNameCheckpointName10);
}

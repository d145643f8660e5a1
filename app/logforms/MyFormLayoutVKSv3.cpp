#include "MyFormLayoutVKSv3.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// A-K the left half (version 2's), L the gap, M-Z the right half: version 2's N, O and P split into N-P, Q-R and
// S-T to place the fuel block, and its V-W joined into Z. I, Y and the notes row 11 are elastic.
//                                        A   B   C   D   E   F   G   H    I   J   K  L
constexpr int32_t v3ColumnSizes[] = {40, 28, 28, 28, 30, 50, 46, 46, -39, 28, 28, 5,
                                     //   M   N   O  P   Q   R   S   T   U   V   W   X    Y   Z
                                     40, 10, 15, 3, 14, 14, 14, 14, 30, 50, 42, 46, -39, 56, 0};

constexpr auto v3RowSizes = MyFormSizeTable<46>().set(1, 1, 8).set(2, 2, 16).set(3, 3, 10).set(4, 10, 14)
                                .set(11, 11, -79).set(12, 12, 8).set(13, 46, 10).done();

constexpr MyFormLayoutVKSv3::Variant baseFactorVariant {.identifier = "llid.vksv3",
                                                        .title = "Modele VKSv3",
                                                        .speedLabelId = "form-label-fb",
                                                        .speedTag = &MyTagBaseFactor,
                                                        .legDistanceLabelId = "form-label-leg-distance-nm",
                                                        .legDistanceTag = &MyTagLegDistanceNm,
                                                        .checkpointDistanceTag = &MyTagCheckpointDistanceNm};

} // namespace

MyFormLayoutVKSv3::MyFormLayoutVKSv3()
    : MyFormLayoutVKSv3(baseFactorVariant)
{
}

MyFormLayoutVKSv3::MyFormLayoutVKSv3(const Variant& variant)
    : MyFormLayoutVKS({variant.identifier, variant.title, 31, v3ColumnSizes, v3RowSizes.data()})
    , _variant(variant)
{
}

// Waypoint line k lies on rows 13 + 2k to 14 + 2k and the leg that leaves it on rows 14 + 2k to 15 + 2k.

void MyFormLayoutVKSv3::constructBoxItems()
{
    addBoxItemWithLeft('A', 'K', 1, 1, std::nullopt);
    addBoxItemWithLeft('M', 'Z', 1, 1, std::nullopt);
    // Weather values, one box per line.
    for (const MyColumns weather : {MyColumns {'B', 'C'}, MyColumns {'J', 'K'}})
        addBoxItemsOnePerRow(weather, 4, 10, yellow());
    for (int32_t k = 0; k <= 6; ++k)
        addBoxItemWithLeft('Z', 'Z', 4 + k, 4 + k, yellow());
    // Frames of the weather, zone and fuel blocks.
    addBoxItemWithLeft('A', 'C', 3, 10, std::nullopt);
    addBoxItemWithLeft('D', 'H', 3, 10, std::nullopt);
    addBoxItemWithLeft('I', 'K', 3, 10, std::nullopt);
    addBoxItemWithLeft('M', 'T', 3, 10, std::nullopt);
    addBoxItemWithLeft('U', 'X', 3, 10, std::nullopt);
    addBoxItemWithLeft('Y', 'Z', 3, 10, std::nullopt);
    // The notes with the leg titles under them, the log lines beside their comments, the foot.
    addBoxItemWithLeft('A', 'K', 11, 12, std::nullopt);
    addBoxItemWithLeft('M', 'Z', 11, 12, std::nullopt);
    addBoxItemWithLeft('A', 'H', 13, 45, std::nullopt);
    addBoxItemWithLeft('I', 'K', 13, 45, std::nullopt);
    addBoxItemWithLeft('M', 'X', 13, 45, std::nullopt);
    addBoxItemWithLeft('Y', 'Z', 13, 45, std::nullopt);
    addBoxItemWithLeft('I', 'K', 46, 46, std::nullopt);
    addBoxItemWithLeft('Y', 'Z', 46, 46, std::nullopt);
    for (const MyColumns beside : {MyColumns {'E', 'H'}, MyColumns {'U', 'X'}})
        addBoxItemWithLeft(beside.left, beside.right, 46, 46, std::nullopt);
    // Times to write in: the actual time of each line beside the estimate of the next one.
    for (int32_t k = 0; k <= 14; ++k) {
        addBoxItemWithLeft('H', 'H', 13 + 2 * k, 14 + 2 * k, yellow());
        addBoxItemWithLeft('X', 'X', 13 + 2 * k, 14 + 2 * k, yellow());
        addBoxItemWithLeft('G', 'G', 15 + 2 * k, 16 + 2 * k, yellow());
        addBoxItemWithLeft('W', 'W', 15 + 2 * k, 16 + 2 * k, yellow());
    }
    for (const int8_t actual : {'H', 'X'})
        addBoxItemWithLeft(actual, actual, 43, 44, yellow());
}

void MyFormLayoutVKSv3::constructLabelItems()
{
    const QString speed = QString::fromLatin1(_variant.speedLabelId);
    addLabelItemWithLeft('A', 'D', 1, 1, 0x21, MyTextAttr::bold(6), u"form-label-departure"_s);
    addLabelItemWithLeft('E', 'E', 1, 1, 0x21, MyTextAttr::bold(6), speed);
    addLabelItemWithLeft('F', 'H', 1, 1, 0x21, MyTextAttr::bold(6), u"form-label-destination"_s);
    addLabelItemWithLeft('I', 'K', 1, 1, 0x21, MyTextAttr::bold(6), u"form-label-dest-altitude"_s);
    addLabelItemWithLeft('M', 'T', 1, 1, 0x21, MyTextAttr::bold(6), u"form-label-departure"_s);
    addLabelItemWithLeft('U', 'U', 1, 1, 0x21, MyTextAttr::bold(6), speed);
    addLabelItemWithLeft('V', 'X', 1, 1, 0x21, MyTextAttr::bold(6), u"form-label-destination"_s);
    addLabelItemWithLeft('Y', 'Z', 1, 1, 0x21, MyTextAttr::bold(6), u"form-label-dest-altitude"_s);
    // Weather: departure in the left half, destination in each half.
    addLabelItemWithLeft('A', 'C', 3, 3, 0x23, MyTextAttr::bold(6), u"form-label-dep-meteo"_s);
    addLabelItemsOnePerRow({'A', 'A'}, 4, 0x32, MyTextAttr::bold(8), MyWeatherLabelKeys);
    addLabelItemWithLeft('I', 'K', 3, 3, 0x23, MyTextAttr::bold(6), u"form-label-dest-meteo"_s);
    addLabelItemsOnePerRow({'I', 'I'}, 4, 0x32, MyTextAttr::bold(8), MyWeatherLabelKeys);
    addLabelItemWithLeft('Y', 'Z', 3, 3, 0x23, MyTextAttr::bold(6), u"form-label-dest-meteo"_s);
    addLabelItemsOnePerRow({'Y', 'Y'}, 4, 0x32, MyTextAttr::bold(8), MyWeatherLabelKeys);
    // Radio zones of each half.
    const std::pair<MyColumns, int8_t> zones[] = {{{'E', 'G'}, 'H'}, {{'U', 'W'}, 'X'}};
    for (const auto& [name, freq] : zones) {
        addLabelItemWithLeft(name.left, name.right, 3, 3, 0x21, MyTextAttr::bold(6), u"form-label-zone-name"_s);
        addLabelItemWithLeft(freq, freq, 3, 3, 0x21, MyTextAttr::bold(6), u"form-label-zone-freq"_s);
    }
    // The club fuel plan: the reserve time is entered in minutes on its own line.
    addLabelItemWithLeft('M', 'Q', 3, 3, 0x22, MyTextAttr::bold(6), u"form-label-fuel"_s);
    addLabelItemsOnePerRow({'M', 'Q'}, 4, 0x32, MyTextAttr::bold(8),
                           {"form-label-fuel-flow", "form-label-fuel-consumed", "form-label-fuel-reserve-10"});
    addLabelItemWithLeft('M', 'M', 7, 7, 0x32, MyTextAttr::bold(8), u"form-label-fuel-reserve-club"_s);
    addLabelItemWithLeft('Q', 'Q', 7, 7, 0x32, MyTextAttr::bold(8), u"form-label-fuel-unit-minute"_s);
    addLabelItemsOnePerRow({'M', 'Q'}, 8, 0x32, MyTextAttr::bold(8),
                           {"form-label-fuel-minimum", "form-label-fuel-taxi", "form-label-fuel-total"});
    addLabelItemWithLeft('T', 'U', 4, 4, 0x31, MyTextAttr::plain(8), u"form-label-fuel-unit-litre-hour"_s);
    for (int32_t k = 0; k <= 5; ++k)
        addLabelItemWithLeft('T', 'U', 5 + k, 5 + k, 0x31, MyTextAttr::plain(8), u"form-label-fuel-unit-litre"_s);
    // Titles of the leg values and of the times.
    const QString legDistance = QString::fromLatin1(_variant.legDistanceLabelId);
    addLabelItemWithLeft('A', 'A', 12, 12, 0x23, MyTextAttr::bold(6), u"form-label-leg-altitude"_s);
    addLabelItemWithLeft('B', 'B', 12, 12, 0x23, MyTextAttr::bold(6), u"form-label-leg-heading"_s);
    addLabelItemWithLeft('C', 'C', 12, 12, 0x23, MyTextAttr::bold(6), legDistance);
    addLabelItemWithLeft('D', 'D', 12, 12, 0x23, MyTextAttr::bold(6), u"form-label-leg-time"_s);
    addLabelItemWithLeft('M', 'M', 12, 12, 0x23, MyTextAttr::bold(6), u"form-label-leg-altitude"_s);
    addLabelItemWithLeft('N', 'P', 12, 12, 0x23, MyTextAttr::bold(6), u"form-label-leg-heading"_s);
    addLabelItemWithLeft('Q', 'R', 12, 12, 0x23, MyTextAttr::bold(6), legDistance);
    addLabelItemWithLeft('S', 'T', 12, 12, 0x23, MyTextAttr::bold(6), u"form-label-leg-time"_s);
    const std::pair<int8_t, int8_t> times[] = {{'G', 'H'}, {'W', 'X'}};
    for (const auto& [estimate, actual] : times) {
        addLabelItemWithLeft(estimate, estimate, 12, 12, 0x23, MyTextAttr::bold(6), u"form-label-checkpoint-eta"_s);
        addLabelItemWithLeft(actual, actual, 12, 12, 0x23, MyTextAttr::bold(6), u"form-label-checkpoint-rta"_s);
    }
    // The totals' titles stand in the heading column, right beside the distance totals.
    addLabelItemWithLeft('B', 'B', 44, 45, 0x32, MyTextAttr::bold(8), u"form-label-total"_s);
    addLabelItemWithLeft('N', 'P', 44, 45, 0x32, MyTextAttr::bold(8), u"form-label-total"_s);
    addLabelItemWithLeft('I', 'K', 46, 46, 0x33, MyTextAttr::plain(6), productLabel());
    addLabelItemWithLeft('Y', 'Z', 46, 46, 0x33, MyTextAttr::plain(6), productLabel());
}

void MyFormLayoutVKSv3::constructFieldItems()
{
    const QString& speed = *_variant.speedTag;
    addFieldItemWithName(MyNameDepartureNameLeft, MyTagDepartureName, 'A', 'D', 2, 2, 0x31, MyTextAttr::plain(9));
    addFieldItemWithName(MyNameBaseFactorLeft, speed, 'E', 'E', 2, 2, 0x32, MyTextAttr::plain(9));
    addFieldItemWithName(MyNameDestinationNameLeft, MyTagDestinationName, 'F', 'H', 2, 2, 0x31,
                         MyTextAttr::plain(9));
    addFieldItemWithName(MyNameDestinationAltitudeLeft, MyTagDestinationAltitude, 'I', 'K', 2, 2, 0x31,
                         MyTextAttr::plain(9));
    addFieldItemWithName(MyNameDepartureNameRight, MyTagDepartureName, 'M', 'T', 2, 2, 0x31, MyTextAttr::plain(9));
    addFieldItemWithName(MyNameBaseFactorRight, speed, 'U', 'U', 2, 2, 0x32, MyTextAttr::plain(9));
    addFieldItemWithName(MyNameDestinationNameRight, MyTagDestinationName, 'V', 'X', 2, 2, 0x31,
                         MyTextAttr::plain(9));
    addFieldItemWithName(MyNameDestinationAltitudeRight, MyTagDestinationAltitude, 'Y', 'Z', 2, 2, 0x31,
                         MyTextAttr::plain(9));
    // The fuel plan.
    addFieldItemsOnePerRow({'R', 'S'}, 4, 0x32, MyTextAttr::plain(9),
                           {MyTagFuelFlow, MyTagFuelRouteConsumption, MyTagFuelRouteReserve});
    addFieldItemWithTag(MyTagFuelClubReserveTime, 'N', 'O', 7, 7, 0x32, MyTextAttr::plain(9));
    addFieldItemsOnePerRow({'R', 'S'}, 7, 0x32, MyTextAttr::plain(9),
                           {MyTagFuelClubReserve, MyTagFuelClubMinimum, MyTagTaxyConsumption, MyTagFuelClubTotal});
    addFieldItemWithTag(MyTagDate, 'A', 'D', 46, 46, 0x33, MyTextAttr::plain(6));
    addFieldItemWithTag(MyTagDate, 'M', 'T', 46, 46, 0x33, MyTextAttr::plain(6));
    // Totals of each half, on the leg rows after its last line.
    const QString& distance = *_variant.checkpointDistanceTag;
    addFieldItemWithTag(at(distance, 15), 'C', 'C', 44, 45, 0x32, MyTextAttr::plain(9));
    addFieldItemWithTag(at(MyTagCheckpointTime, 15), 'D', 'D', 44, 45, 0x32, MyTextAttr::plain(9));
    addFieldItemWithTag(at(distance, 30), 'Q', 'R', 44, 45, 0x32, MyTextAttr::plain(9));
    addFieldItemWithTag(at(MyTagCheckpointTime, 30), 'S', 'T', 44, 45, 0x32, MyTextAttr::plain(9));
    for (int32_t k = 0; k <= 6; ++k) {
        addFieldItemWithTag(at(MyTagZoneName, k), 'E', 'G', 4 + k, 4 + k, 0x31, MyTextAttr::plain(9));
        addFieldItemWithTag(at(MyTagZoneFreq, k), 'H', 'H', 4 + k, 4 + k, 0x32, MyTextAttr::plain(9));
        addFieldItemWithTag(at(MyTagZoneName, 7 + k), 'U', 'W', 4 + k, 4 + k, 0x31, MyTextAttr::plain(9));
        addFieldItemWithTag(at(MyTagZoneFreq, 7 + k), 'X', 'X', 4 + k, 4 + k, 0x32, MyTextAttr::plain(9));
    }
    for (int32_t k = 0; k <= 15; ++k) {
        addFieldItemWithTag(at(MyTagCheckpointName, k), 'E', 'F', 13 + 2 * k, 14 + 2 * k, 0x31, MyTextAttr::plain(10));
        addFieldItemWithTag(at(MyTagCheckpointName, 15 + k), 'U', 'V', 13 + 2 * k, 14 + 2 * k, 0x31,
                            MyTextAttr::plain(10));
    }
    // The right half's first line again, under its own name, so that Tab can enter the right half there.
    addFieldItemWithName(MyNameCheckpointName15, at(MyTagCheckpointName, 15), 'U', 'V', 13, 14, 0x31,
                         MyTextAttr::plain(10));
    const QString& legDistance = *_variant.legDistanceTag;
    for (int32_t k = 0; k <= 14; ++k) {
        const int32_t top = 14 + 2 * k;
        const int32_t bottom = 15 + 2 * k;
        addFieldItemWithTag(at(MyTagLegAltitude, k), 'A', 'A', top, bottom, 0x32, MyTextAttr::plain(10));
        addFieldItemWithTag(at(MyTagLegHeading, k), 'B', 'B', top, bottom, 0x32, MyTextAttr::plain(10));
        addFieldItemWithTag(at(legDistance, k), 'C', 'C', top, bottom, 0x32, MyTextAttr::plain(10));
        addFieldItemWithTag(at(MyTagLegTime, k), 'D', 'D', top, bottom, 0x32, MyTextAttr::plain(10));
        addFieldItemWithTag(at(MyTagLegAltitude, 15 + k), 'M', 'M', top, bottom, 0x32, MyTextAttr::plain(10));
        addFieldItemWithTag(at(MyTagLegHeading, 15 + k), 'N', 'P', top, bottom, 0x32, MyTextAttr::plain(10));
        addFieldItemWithTag(at(legDistance, 15 + k), 'Q', 'R', top, bottom, 0x32, MyTextAttr::plain(10));
        addFieldItemWithTag(at(MyTagLegTime, 15 + k), 'S', 'T', top, bottom, 0x32, MyTextAttr::plain(10));
    }
}

void MyFormLayoutVKSv3::constructTextAreaItems()
{
    // The notes never grow beyond their own row; a comment covers its line and the leg that leaves it.
    addTextAreaItemWithTag(MyTagNotesLeft, 'A', 'K', 11, 11, 0x11, MyTextAttr::plain(8), 11);
    addTextAreaItemWithTag(MyTagNotesRight, 'M', 'Z', 11, 11, 0x11, MyTextAttr::plain(8), 11);
    for (int32_t k = 0; k <= 15; ++k) {
        addTextAreaItemWithTag(at(MyTagCheckpointComment, k), 'I', 'K', 13 + 2 * k, 14 + 2 * k, 0x11,
                               MyTextAttr::plain(8), 45);
        addTextAreaItemWithTag(at(MyTagCheckpointComment, 15 + k), 'Y', 'Z', 13 + 2 * k, 14 + 2 * k, 0x11,
                               MyTextAttr::plain(8), 45);
    }
}

void MyFormLayoutVKSv3::constructNextTagDictionary()
{
    constructTabOrder(15, 30, MyNameCheckpointName15, {MyTagFuelFlow, MyTagFuelClubReserveTime, MyTagTaxyConsumption});
}

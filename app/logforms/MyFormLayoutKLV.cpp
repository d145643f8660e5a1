#include "MyFormLayoutKLV.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A-L the left half, M a narrow gap, N-Y the right half with the left half's sizes; J and W are elastic.
//                                       A   B   C   D   E   F   G   H   I    J   K   L  M
constexpr int32_t klvColumnSizes[] = {40, 28, 28, 28, 39, 25, 25, 40, 40, -40, 28, 28, 5,
                                      //  N   O   P   Q   R   S   T   U   V    W   X   Y
                                      40, 28, 28, 28, 39, 25, 25, 40, 40, -40, 28, 28, 0};

// Rows 11 and 37 are elastic. Waypoint line k of a half (0 to 7) has its name on row 13 + 3k, the titles of the
// leg that leaves it on row 14 + 3k and its values on row 15 + 3k.
constexpr auto klvRowSizes = [] {
    MyFormSizeTable<39> rows;
    rows.set(1, 2, 10).set(3, 10, 14).set(11, 11, -4).set(12, 12, 10).set(13, 13, 19);
    for (int32_t j = 0; j <= 6; ++j)
        rows.set(14 + 3 * j, 14 + 3 * j, 10).set(15 + 3 * j, 16 + 3 * j, 19);
    rows.set(35, 35, 10).set(36, 36, 19).set(37, 37, -4).set(38, 38, 15).set(39, 39, 10);
    return rows.done();
}();

constexpr MyFormIdentity klvIdentity {"llid.klv", "Modele KLV", 15, klvColumnSizes, klvRowSizes.data()};

constexpr const char* klvWeatherLabelKeys[] = {
    "form-label-meteo-info", "form-label-meteo-runway", "form-label-meteo-wind",       "form-label-meteo-clouds",
    "form-label-meteo-qnh",  "form-label-meteo-qfe",    "form-label-meteo-visibility", "form-label-meteo-temp"};

} // namespace

MyTextAttr MyFormLayoutKLV::greyText(int pointSize, bool isBold)
{
    return {isBold, pointSize, MyTextAttr::darkGrayColor()};
}

const int32_t* MyFormLayoutKLV::rowSizeTable()
{
    return klvRowSizes.data();
}

MyFormLayoutKLV::MyFormLayoutKLV()
    : MyFormLayoutKLV(klvIdentity)
{
}

MyFormLayoutKLV::MyFormLayoutKLV(const MyFormIdentity& identity)
    : MyFormLayoutModel(identity)
{
}

int32_t MyFormLayoutKLV::beginHalf(bool isLeft)
{
    setColDelta(isLeft ? 0 : rightHalfColumnShift);
    return isLeft ? 0 : rightHalfLineShift;
}

void MyFormLayoutKLV::endHalf()
{
    setColDelta(0);
}

void MyFormLayoutKLV::constructBoxItems()
{
    constructBoxItems(true);
    constructBoxItems(false);
}

void MyFormLayoutKLV::constructBoxItems(bool isLeft)
{
    beginHalf(isLeft);
    // Take-off and landing times.
    addBoxItemsOnePerRow({'G', 'H'}, 4, 5, yellow());
    // Weather blocks: titles, the line titles, and the values to write in (the last line split in two).
    for (const MyColumns weather : {MyColumns {'A', 'C'}, MyColumns {'J', 'L'}})
        addBoxItemWithLeft(weather.left, weather.right, 2, 2, std::nullopt);
    for (int32_t k = 0; k <= 7; ++k)
        addBoxItemWithLeft('A', 'A', 3 + k, 3 + k, std::nullopt);
    for (int32_t k = 0; k <= 6; ++k)
        addBoxItemWithLeft('B', 'C', 3 + k, 3 + k, yellow());
    for (const int8_t column : {'B', 'C'})
        addBoxItemWithLeft(column, column, 10, 10, yellow());
    for (int32_t k = 0; k <= 7; ++k)
        addBoxItemWithLeft('J', 'J', 3 + k, 3 + k, std::nullopt);
    for (int32_t k = 0; k <= 6; ++k)
        addBoxItemWithLeft('K', 'L', 3 + k, 3 + k, yellow());
    for (const int8_t column : {'K', 'L'})
        addBoxItemWithLeft(column, column, 10, 10, yellow());
    // The waypoint column's title.
    addBoxItemWithLeft('E', 'G', 12, 12, std::nullopt);
    constructLogBoxItems();
    endHalf();
}

void MyFormLayoutKLV::constructLogBoxItems()
{
    addBoxItemWithLeft('H', 'H', 12, 12, std::nullopt);
    addBoxItemWithLeft('H', 'H', 13, 13, yellow());
    constructLineBoxItems();
    addBoxItemWithLeft('J', 'L', 12, 36, std::nullopt);
    constructFootBoxItems();
}

void MyFormLayoutKLV::constructLineBoxItems()
{
    for (int32_t k = 0; k <= 6; ++k) {
        for (const int8_t column : {'A', 'B', 'C', 'D', 'E'})
            addBoxItemWithLeft(column, column, 14 + 3 * k, 14 + 3 * k, std::nullopt);
        // The estimated and actual times of the next line.
        addBoxItemWithLeft('H', 'H', 16 + 3 * k, 16 + 3 * k, yellow());
        addBoxItemWithLeft('I', 'I', 16 + 3 * k, 16 + 3 * k, yellow());
    }
    for (const int8_t column : {'C', 'D'})
        addBoxItemWithLeft(column, column, 35, 35, std::nullopt);
}

void MyFormLayoutKLV::constructFootBoxItems()
{
    addBoxItemWithLeft('A', 'L', 38, 38, std::nullopt);
    addBoxItemWithLeft('J', 'L', 39, 39, std::nullopt);
}

void MyFormLayoutKLV::constructLabelItems()
{
    constructLabelItems(true);
    constructLabelItems(false);
}

void MyFormLayoutKLV::constructLabelItems(bool isLeft)
{
    beginHalf(isLeft);
    constructTitleLabelItems();
    addLabelItemsOnePerRow({'E', 'F'}, 4, 0x32, greyText(8), {"form-label-takeoff-time", "form-label-landing-time"});
    addLabelItemWithLeft('E', 'F', 7, 7, 0x32, greyText(8), u"form-label-fb"_s);
    addLabelItemWithLeft('A', 'C', 2, 2, 0x23, greyText(8), u"form-label-dep-meteo"_s);
    addLabelItemsOnePerRow({'A', 'A'}, 3, 0x31, greyText(8), klvWeatherLabelKeys);
    addLabelItemWithLeft('J', 'L', 2, 2, 0x23, greyText(8), u"form-label-dest-meteo"_s);
    addLabelItemsOnePerRow({'J', 'J'}, 3, 0x31, greyText(8), klvWeatherLabelKeys);
    addLabelItemWithLeft('E', 'G', 12, 12, 0x21, greyText(8), u"form-label-klv-waypoint-title"_s);
    addLabelItemWithLeft('H', 'H', 12, 12, 0x21, greyText(8), u"form-label-klv-time"_s);
    constructCommentTitleLabelItems();
    for (int32_t k = 0; k <= 6; ++k) {
        const int32_t legTitles = 14 + 3 * k;
        addLabelItemWithLeft('A', 'A', legTitles, legTitles, 0x21, greyText(8), u"form-label-leg-altitude"_s);
        addLabelItemWithLeft('B', 'B', legTitles, legTitles, 0x21, greyText(8), u"form-label-leg-heading"_s);
        addLabelItemWithLeft('C', 'C', legTitles, legTitles, 0x21, greyText(8), u"form-label-leg-distance"_s);
        addLabelItemWithLeft('D', 'D', legTitles, legTitles, 0x21, greyText(8), u"form-label-leg-time"_s);
        addLabelItemWithLeft('E', 'E', legTitles, legTitles, 0x21, greyText(8), u"form-label-leg-safety-altitude"_s);
        addLabelItemWithLeft('H', 'H', 15 + 3 * k, 15 + 3 * k, 0x21, greyText(8), u"form-label-checkpoint-eta"_s);
        addLabelItemWithLeft('I', 'I', 15 + 3 * k, 15 + 3 * k, 0x21, greyText(8), u"form-label-checkpoint-rta"_s);
    }
    addLabelItemWithLeft('C', 'C', 35, 35, 0x21, greyText(8), u"form-label-leg-distance"_s);
    addLabelItemWithLeft('D', 'D', 35, 35, 0x21, greyText(8), u"form-label-leg-time"_s);
    addLabelItemWithLeft('B', 'B', 36, 36, 0x32, greyText(8), u"form-label-total"_s);
    addLabelItemWithLeft('A', 'L', 38, 38, 0x33, greyText(10, false), u"form-label-klv-checklist"_s);
    addLabelItemWithLeft('J', 'L', 39, 39, 0x33, greyText(6, false), productLabel());
    endHalf();
}

void MyFormLayoutKLV::constructTitleLabelItems()
{
    addLabelItemWithLeft('E', 'H', 1, 1, 0x33, greyText(8), u"form-label-klv-title"_s);
}

void MyFormLayoutKLV::constructFieldItems()
{
    constructFieldItems(true);
    constructFieldItems(false);
}

void MyFormLayoutKLV::constructFieldItems(bool isLeft)
{
    const int32_t first = beginHalf(isLeft);
    addFieldItemWithName(isLeft ? MyNameBaseFactorLeft : MyNameBaseFactorRight, MyTagBaseFactor, 'G', 'G', 7, 7,
                         0x32, MyTextAttr::plain(9));
    for (int32_t k = 0; k <= 6; ++k) {
        const int32_t leg = 15 + 3 * k;
        addFieldItemWithTag(at(MyTagCheckpointName, first + k), 'E', 'G', 13 + 3 * k, 13 + 3 * k, 0x31,
                            MyTextAttr::plain(10));
        addFieldItemWithTag(at(MyTagLegAltitude, first + k), 'A', 'A', leg, leg, 0x32, MyTextAttr::plain(10));
        addFieldItemWithTag(at(MyTagLegHeading, first + k), 'B', 'B', leg, leg, 0x32, MyTextAttr::plain(10));
        addFieldItemWithTag(at(MyTagLegDistanceNm, first + k), 'C', 'C', leg, leg, 0x32, MyTextAttr::plain(10));
        addFieldItemWithTag(at(MyTagLegTime, first + k), 'D', 'D', leg, leg, 0x32, MyTextAttr::plain(10));
        addFieldItemWithTag(at(MyTagLegSafetyAltitude, first + k), 'E', 'E', leg, leg, 0x32, MyTextAttr::plain(10));
    }
    // The half's last line: in the left half it is also the right half's first, so it takes a name of its own
    // for the tab order.
    const QString last = at(MyTagCheckpointName, first + 7);
    addFieldItemWithName(isLeft ? MyNameCheckpointName10 : last, last, 'E', 'G', 34, 34, 0x31, MyTextAttr::plain(10));
    addFieldItemWithTag(at(MyTagCheckpointDistanceNm, first + 7), 'C', 'C', 36, 36, 0x32, MyTextAttr::plain(9));
    addFieldItemWithTag(at(MyTagCheckpointTime, first + 7), 'D', 'D', 36, 36, 0x32, MyTextAttr::plain(9));
    addFieldItemWithTag(MyTagDate, 'A', 'I', 39, 39, 0x33, MyTextAttr::plain(6));
    endHalf();
}

void MyFormLayoutKLV::constructTextAreaItems()
{
    constructTextAreaItems(true);
    constructTextAreaItems(false);
}

void MyFormLayoutKLV::constructTextAreaItems(bool isLeft)
{
    const int32_t first = beginHalf(isLeft);
    constructCommentTextAreaItems(first);
    endHalf();
}

void MyFormLayoutKLV::constructCommentTextAreaItems(int32_t firstLine)
{
    // A comment beside its line, from the leg that leads to it to the leg that leaves it.
    addTextAreaItemWithTag(at(MyTagCheckpointComment, firstLine), 'J', 'L', 12, 15, 0x11, MyTextAttr::plain(8), 36);
    for (int32_t k = 0; k <= 6; ++k)
        addTextAreaItemWithTag(at(MyTagCheckpointComment, firstLine + 1 + k), 'J', 'L', 16 + 3 * k, 18 + 3 * k, 0x11,
                               MyTextAttr::plain(8), 36);
}

void MyFormLayoutKLV::constructNextTagDictionary()
{
    // From the left base factor through name, altitude and safety altitude of each line, from the foot of the
    // left half to the head of the right half and back; the right base factor leads into the right half.
    setName(MyNameBaseFactorLeft, at(MyTagCheckpointName, 0));
    setName(MyNameBaseFactorRight, at(MyTagCheckpointName, 7));
    for (int32_t i = 0; i <= 13; ++i) {
        setName(at(MyTagCheckpointName, i), at(MyTagLegAltitude, i));
        setName(at(MyTagLegAltitude, i), at(MyTagLegSafetyAltitude, i));
        if (i == 6) {
            setName(at(MyTagLegSafetyAltitude, 6), MyNameCheckpointName10);
            setName(MyNameCheckpointName10, at(MyTagCheckpointName, 7));
        } else {
            setName(at(MyTagLegSafetyAltitude, i), at(MyTagCheckpointName, i + 1));
        }
    }
    setName(at(MyTagCheckpointName, 14), MyNameBaseFactorLeft);
}

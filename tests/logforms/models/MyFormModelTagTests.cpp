// What each model shows, checked against the tag vocabulary and the label-key table of the log forms: the tags of
// its fields and text areas with the line numbers of indexed tags, the names that are not tags, and the keys of
// its labels.
#include "FormModelTestSupport.h"

#include <QMap>
#include <QSet>
#include <gtest/gtest.h>
#include <set>

namespace {

using namespace formtest;

// Model groups as the tables write them.
const QStringList VKS = {"VKSv1", "VKSv2", "VKSv3", "VKSv3_kn", "VKSv3_km"};
// A subset of VKS, for what versions 1 and 2 lack, such as the club reserve.
const QStringList V3 = {"VKSv3", "VKSv3_kn", "VKSv3_km"};
// These lists are only searched with contains(), so their order has no effect, but the spelling
// must match the short names of the models.
const QStringList all = {"Basic", "VKSv1", "VKSv2", "VKSv3", "VKSv3_kn", "VKSv3_km", "KLV", "PWX"};

// One group of models that show a tag on the same lines. A tag has several groups when the forms
// differ in length, as checkpoint.name does with 0-20, 0-30 and 0-14.
struct Shown {
    QStringList models;
    QString lines; // "" for a tag without index, "0-20" for a range, "10,20" for single lines
};

// The tag is written without its prefix, in the form that shortTag() returns.
struct TagRow {
    const char* tag;
    std::vector<Shown> shownBy; // empty: no model shows it
};

// Within a row a model may stand in one group only, because a later group replaces the lines of an
// earlier one. Legs lie between checkpoints, so their ranges end one line sooner: 0-19 for legs
// beside 0-20 for checkpoints. Rows without a group add nothing to the expected map, so a model
// that did show such a tag would fail the comparison.
const TagRow tagTable[] = {
    {"departure.name", {{VKS, ""}}},
    {"destination.name", {{VKS, ""}}},
    {"destination.altitude", {{VKS, ""}}},
    {"base.factor", {{{"Basic", "VKSv1", "VKSv2", "VKSv3", "KLV", "PWX"}, ""}}},
    {"ground.speed.kn", {{{"VKSv3_kn"}, ""}}},
    {"ground.speed.kmh", {{{"VKSv3_km"}, ""}}},
    {"ground.speed.mph", {}},
    {"fuel.flow", {{VKS, ""}}},
    {"fuel.flow.gal", {}},
    {"taxy.consumption", {{VKS, ""}}},
    {"taxy.consumption.gal", {}},
    {"fuel.club.reserve.time", {{V3, ""}}},
    {"zone.name", {{VKS, "0-13"}}},
    {"zone.freq", {{VKS, "0-13"}}},
    {"notes.left", {{{"VKSv2", "VKSv3", "VKSv3_kn", "VKSv3_km"}, ""}}},
    {"notes.right", {{{"VKSv2", "VKSv3", "VKSv3_kn", "VKSv3_km"}, ""}}},
    {"checkpoint.name",
     {{{"Basic", "VKSv1"}, "0-20"}, {{"VKSv2", "VKSv3", "VKSv3_kn", "VKSv3_km"}, "0-30"}, {{"KLV", "PWX"}, "0-14"}}},
    {"checkpoint.comment",
     {{{"Basic", "VKSv1"}, "0-20"}, {{"VKSv2", "VKSv3", "VKSv3_kn", "VKSv3_km"}, "0-30"}, {{"KLV"}, "0-14"}}},
    {"checkpoint.comment.radio", {{{"PWX"}, "0-14"}}},
    {"checkpoint.comment.nav", {{{"PWX"}, "0-14"}}},
    {"checkpoint.gpsname", {}},
    {"leg.altitude",
     {{{"Basic", "VKSv1"}, "0-19"}, {{"VKSv2", "VKSv3", "VKSv3_kn", "VKSv3_km"}, "0-29"}, {{"KLV", "PWX"}, "0-13"}}},
    {"leg.safety.altitude", {{{"KLV", "PWX"}, "0-13"}}},
    {"leg.heading",
     {{{"Basic", "VKSv1"}, "0-19"}, {{"VKSv2", "VKSv3", "VKSv3_kn", "VKSv3_km"}, "0-29"}, {{"KLV", "PWX"}, "0-13"}}},
    {"leg.distance.nm",
     {{{"Basic", "VKSv1"}, "0-19"}, {{"VKSv2", "VKSv3", "VKSv3_kn"}, "0-29"}, {{"KLV", "PWX"}, "0-13"}}},
    {"leg.distance.km", {{{"VKSv3_km"}, "0-29"}}},
    {"leg.distance.mi", {}},
    {"leg.time",
     {{{"Basic", "VKSv1"}, "0-19"}, {{"VKSv2", "VKSv3", "VKSv3_kn", "VKSv3_km"}, "0-29"}, {{"KLV", "PWX"}, "0-13"}}},
    {"checkpoint.distance.nm",
     {{{"Basic", "VKSv1"}, "10,20"}, {{"VKSv2", "VKSv3", "VKSv3_kn"}, "15,30"}, {{"KLV", "PWX"}, "7,14"}}},
    {"checkpoint.distance.km", {{{"VKSv3_km"}, "15,30"}}},
    {"checkpoint.distance.mi", {}},
    {"checkpoint.time",
     {{{"Basic", "VKSv1"}, "10,20"}, {{"VKSv2", "VKSv3", "VKSv3_kn", "VKSv3_km"}, "15,30"}, {{"KLV", "PWX"}, "7,14"}}},
    {"fuel.route.consumption", {{VKS, ""}}},
    {"fuel.route.reserve", {{VKS, ""}}},
    {"fuel.final.reserve", {{{"VKSv1", "VKSv2"}, ""}}},
    {"fuel.minimum", {{{"VKSv1", "VKSv2"}, ""}}},
    {"fuel.total", {{{"VKSv1", "VKSv2"}, ""}}},
    {"fuel.club.reserve", {{V3, ""}}},
    {"fuel.club.minimum", {{V3, ""}}},
    {"fuel.club.total", {{V3, ""}}},
    {"fuel.route.consumption.gal", {}},
    {"fuel.route.reserve.gal", {}},
    {"fuel.final.reserve.gal", {}},
    {"fuel.minimum.gal", {}},
    {"fuel.total.gal", {}},
    {"fuel.club.reserve.gal", {}},
    {"fuel.club.minimum.gal", {}},
    {"fuel.club.total.gal", {}},
    {"date", {{all, ""}}},
};

// "0-20", "10,20" or "" as a set of line numbers (-1 for a tag without index).
std::set<int> linesOf(const QString& text)
{
    if (text.isEmpty())
        return {-1};
    std::set<int> lines;
    for (const QString& part : text.split(u',')) {
        const QStringList range = part.split(u'-');
        const int first = range[0].toInt();
        // A part without a dash is a range of one line. "10,20" gives {10, 20}, while "0-20" gives
        // all 21 lines from 0 to 20, both ends included.
        const int last = range.size() == 2 ? range[1].toInt() : first;
        for (int line = first; line <= last; ++line)
            lines.insert(line);
    }
    return lines;
}

// The set is ordered, so equal sets give equal text whatever order the items came in: {20, 10}
// becomes "10 20", and a tag without index becomes "-1".
QString textOf(const std::set<int>& lines)
{
    QStringList parts;
    for (const int line : lines)
        parts << QString::number(line);
    return parts.join(u' ');
}

// Builds one map from the table and one from the model, each from tag to line numbers, and
// compares them as lists of text. A missing tag, an extra tag and a wrong line all show up as a
// difference. Sets drop repeats, so a tag shown twice on a form counts once here; the number of
// fields is left to the invariant tests.
TEST(FormModelTags, EachModelShowsTheTagsOfTheVocabularyOnTheirLines)
{
    for (const Model& entry : models()) {
        const QString name = QString::fromLatin1(entry.shortName);
        // QMap iterates in key order, so both lists below come out sorted by tag and can be
        // compared entry by entry.
        QMap<QString, std::set<int>> expected;
        for (const TagRow& row : tagTable) {
            for (const Shown& shown : row.shownBy) {
                if (shown.models.contains(name))
                    expected[QString::fromLatin1(row.tag)] = linesOf(shown.lines);
            }
        }
        QMap<QString, std::set<int>> actual;
        // Splits an indexed tag into its base and its line: checkpoint.name[10] adds 10 under
        // checkpoint.name. A tag without index, such as date, has no base and is stored whole with
        // -1, the same mark that linesOf() returns for an empty text.
        auto add = [&](const QString& tag) {
            const std::optional<QString> base = MyTagFromIndexedTag(tag);
            actual[shortTag(base.value_or(tag))].insert(base ? MyIndexFromIndexedTag(tag) : -1);
        };
        for (const MyFieldLayoutItem& item : entry.layout->fieldItemArray())
            add(item.tag());
        for (const MyTextAreaLayoutItem& item : entry.layout->textAreaItemArray())
            add(item.tag());
        // Each entry becomes one line, for example "checkpoint.time: 10 20" for Basic.
        QStringList expectedLines;
        for (auto it = expected.begin(); it != expected.end(); ++it)
            expectedLines << it.key() + QStringLiteral(": ") + textOf(it.value());
        QStringList actualLines;
        for (auto it = actual.begin(); it != actual.end(); ++it)
            actualLines << it.key() + QStringLiteral(": ") + textOf(it.value());
        EXPECT_EQ(actualLines, expectedLines) << entry.shortName;
    }
}

// Keeps names and tags apart: a tag says which value a field shows, a name tells apart the fields
// in the tab order. None of the names listed here may be used as a tag, and a field whose name
// differs from its tag must take its name from this list.
TEST(FormModelTags, OnlyTheTabOrderNamesAreNotTags)
{
    // A new name that is not a tag has to be added here, or the field that carries it fails the
    // last check.
    const QSet<QString> nonTagNames = {MyNameDepartureNameLeft,    MyNameDepartureNameRight,  MyNameDestinationNameLeft,
                                       MyNameDestinationNameRight, MyNameDestinationAltitudeLeft,
                                       MyNameDestinationAltitudeRight, MyNameBaseFactorLeft, MyNameBaseFactorRight,
                                       MyNameCheckpointName10,     MyNameCheckpointName15};
    for (const Model& entry : models()) {
        for (const MyFieldLayoutItem& item : entry.layout->fieldItemArray()) {
            EXPECT_FALSE(nonTagNames.contains(item.tag())) << entry.shortName << ": " << qPrintable(fieldLine(item));
            // The prefix is tested on the tag only; the name is covered either by being equal to
            // it or by the list.
            EXPECT_TRUE(item.tag().startsWith(MyTagPrefix)) << entry.shortName << ": " << qPrintable(fieldLine(item));
            // A name differs from its tag in the right half's first line (Basic, VKSv1 to VKSv3_km) and in the
            // second field of a tag that a form shows twice; the right half of the club forms shows its own
            // line numbers and needs none but base.factor.right.
            if (item.name() != item.tag()) {
                EXPECT_TRUE(nonTagNames.contains(item.name())) << entry.shortName << ": " << qPrintable(fieldLine(item));
            }
        }
    }
}

// Each key of the row is used by each model of the row.
struct KeyRow {
    QStringList keys;
    QStringList models;
};

// A key may reach a model through one row only. The keys found in a model are collected without
// repeats, so a key listed twice for one model would make the expected list longer than the actual
// one.
const KeyRow keyTable[] = {
    {{"form-label-departure", "form-label-destination", "form-label-dest-altitude", "form-label-zone-name",
      "form-label-zone-freq", "form-label-fuel", "form-label-fuel-flow", "form-label-fuel-consumed",
      "form-label-fuel-reserve-10", "form-label-fuel-minimum", "form-label-fuel-taxi", "form-label-fuel-total",
      "form-label-fuel-unit-litre-hour", "form-label-fuel-unit-litre"},
     VKS},
    {{"form-label-fuel-reserve-20"}, {"VKSv1", "VKSv2"}},
    {{"form-label-fuel-reserve-club", "form-label-fuel-unit-minute"}, V3},
    {{"form-label-fb"}, {"Basic", "VKSv1", "VKSv2", "VKSv3", "KLV", "PWX"}},
    {{"form-label-gs-kn"}, {"VKSv3_kn"}},
    {{"form-label-gs-kmh"}, {"VKSv3_km"}},
    {{"form-label-landing-time", "form-label-takeoff-time"}, {"Basic", "KLV", "PWX"}},
    {{"form-label-dep-meteo", "form-label-dest-meteo", "form-label-meteo-info", "form-label-meteo-runway",
      "form-label-meteo-wind", "form-label-meteo-clouds", "form-label-meteo-temp", "form-label-meteo-qnh",
      "form-label-meteo-qfe", "form-label-leg-altitude", "form-label-leg-heading", "form-label-leg-time",
      "form-label-checkpoint-eta", "form-label-checkpoint-rta", "form-label-total"},
     all},
    {{"form-label-meteo-visibility", "form-label-leg-distance", "form-label-leg-safety-altitude",
      "form-label-klv-waypoint-title", "form-label-klv-time", "form-label-klv-checklist"},
     {"KLV", "PWX"}},
    {{"form-label-klv-title"}, {"KLV"}},
    {{"form-label-pwx-radio", "form-label-pwx-nav"}, {"PWX"}},
    {{"form-label-leg-distance-nm"}, {"Basic", "VKSv1", "VKSv2", "VKSv3", "VKSv3_kn"}},
    {{"form-label-leg-distance-km"}, {"VKSv3_km"}},
    {{"form-label-total-distance-nm", "form-label-total-time"}, {"Basic", "VKSv1"}},
};

// Compares the distinct label texts of a model with the keys of the rows that name it, in both
// directions: an unused key in the table fails as well as a label that the table does not know.
TEST(FormModelTags, EachModelUsesTheLabelKeysOfTheTable)
{
    for (const Model& entry : models()) {
        const QString name = QString::fromLatin1(entry.shortName);
        QStringList expected;
        for (const KeyRow& row : keyTable) {
            if (row.models.contains(name))
                expected << row.keys;
        }
        expected.sort();
        // A set, because both halves of a form can carry the same label; how many labels there are
        // is checked by the invariant tests.
        QSet<QString> keys;
        int productLabels = 0;
        for (const MyLabelLayoutItem& item : entry.layout->labelItemArray()) {
            // The product label is counted apart, since its text is not among the keys of the
            // table and would otherwise appear as an extra one.
            if (item.text() == MyFormLayout::productLabel())
                ++productLabels;
            else
                keys.insert(item.text());
        }
        QStringList actual = keys.values();
        // A QSet has no fixed order, so both lists are sorted before they are compared.
        actual.sort();
        EXPECT_EQ(actual, expected) << entry.shortName;
        // The product label at the foot of each half.
        EXPECT_EQ(productLabels, 2) << entry.shortName;
    }
}

} // namespace

// The tab order of one model of each family, walked from its first field and compared with the order the forms
// describe: the main cycle, the side path that joins it, and the previous-name map where two steps lead to one
// field.
#include "FormModelTestSupport.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using namespace formtest;

QString tag(const char* name, int index)
{
    return MyIndexedTagFromTagAndIndex(fullTag(QString::fromLatin1(name)), index);
}

QString name(const char* shortName)
{
    return fullTag(QString::fromLatin1(shortName));
}

// The names met from start on, following the next-name map, up to the first name met twice (included) or the
// first name in stops (included).
QStringList walk(const MyFormLayout& layout, const QString& start, const QSet<QString>& stops = {})
{
    QStringList names {start};
    QSet<QString> seen {start};
    QString current = start;
    while (layout.nextNameDictionary().contains(current)) {
        current = layout.nextNameDictionary().value(current);
        names << current;
        if (seen.contains(current) || stops.contains(current))
            break;
        seen.insert(current);
    }
    return names;
}

QStringList shortNames(const QStringList& names)
{
    QStringList result;
    for (const QString& n : names)
        result << shortTag(n);
    return result;
}

// Every name of the tab maps is on the cycle or on the side path.
void expectEveryStepCovered(const MyFormLayout& layout, const QStringList& cycle, const QStringList& side)
{
    QSet<QString> covered(cycle.begin(), cycle.end());
    covered.unite(QSet<QString>(side.begin(), side.end()));
    for (auto it = layout.nextNameDictionary().begin(); it != layout.nextNameDictionary().end(); ++it)
        EXPECT_TRUE(covered.contains(it.key())) << qPrintable(shortTag(it.key()));
}

TEST(FormModelTabOrder, BasicWalksDownBothHalvesAndBack)
{
    const MyFormLayout& layout = model("Basic");
    // base.factor.left, then name and altitude of each line down the left half, checkpoint.name[10], its second
    // field checkpoint.name10, down the right half to checkpoint.name[20], and back to base.factor.left.
    QStringList expected {name("base.factor.left")};
    for (int i = 0; i <= 19; ++i) {
        expected << tag("checkpoint.name", i);
        if (i == 10)
            expected << name("checkpoint.name10");
        expected << tag("leg.altitude", i);
    }
    expected << tag("checkpoint.name", 20) << name("base.factor.left");
    const QString first = layout.fieldItemArray().front().name();
    EXPECT_EQ(shortTag(first), QStringLiteral("base.factor.left"));
    const QStringList cycle = walk(layout, first);
    EXPECT_EQ(shortNames(cycle), shortNames(expected));

    // base.factor.right leads into the right half.
    const QSet<QString> onCycle(cycle.begin(), cycle.end());
    const QStringList side = walk(layout, name("base.factor.right"), onCycle);
    EXPECT_EQ(shortNames(side), QStringList({"base.factor.right", "checkpoint.name10"}));
    EXPECT_EQ(shortTag(layout.prevNameDictionary().value(name("checkpoint.name10"))), QStringLiteral("base.factor.right"));
    expectEveryStepCovered(layout, cycle, side);
}

void expectVKSTabOrder(const MyFormLayout& layout, int boundary, const char* boundaryName,
                       const QStringList& fuelInputs)
{
    const int last = 2 * boundary;
    // The left header, the left zones, every line of both halves, back to the left header.
    QStringList expected {name("departure.name.left"), name("base.factor.left"), name("destination.name.left"),
                          name("destination.altitude.left")};
    for (int z = 0; z <= 6; ++z)
        expected << tag("zone.name", z) << tag("zone.freq", z);
    for (int i = 0; i <= last - 1; ++i)
        expected << tag("checkpoint.name", i) << tag("leg.altitude", i);
    expected << tag("checkpoint.name", last) << name("departure.name.left");
    const QString first = layout.fieldItemArray().front().name();
    EXPECT_EQ(shortTag(first), QStringLiteral("departure.name.left"));
    const QStringList cycle = walk(layout, first);
    EXPECT_EQ(shortNames(cycle), shortNames(expected));

    // The right header, the fuel inputs and the right zones join the cycle at the right half's first leg.
    QStringList side {name("departure.name.right"), name("base.factor.right"), name("destination.name.right"),
                      name("destination.altitude.right")};
    for (const QString& fuel : fuelInputs)
        side << fullTag(fuel);
    for (int z = 7; z <= 13; ++z)
        side << tag("zone.name", z) << tag("zone.freq", z);
    side << name(boundaryName) << tag("leg.altitude", boundary);
    const QSet<QString> onCycle(cycle.begin(), cycle.end());
    const QStringList sideWalk = walk(layout, name("departure.name.right"), onCycle);
    EXPECT_EQ(shortNames(sideWalk), shortNames(side));
    EXPECT_EQ(layout.prevNameDictionary().value(tag("leg.altitude", boundary)), name(boundaryName));
    expectEveryStepCovered(layout, cycle, sideWalk);
}

TEST(FormModelTabOrder, VersionsOneAndTwoCycleThroughTheLeftHeaderAndEveryLine)
{
    expectVKSTabOrder(model("VKSv1"), 10, "checkpoint.name10", {"fuel.flow", "taxy.consumption"});
    expectVKSTabOrder(model("VKSv2"), 15, "checkpoint.name15", {"fuel.flow", "taxy.consumption"});
    // Tab from checkpoint.name15 goes to the right half's first leg (column M, rows 14-15).
    const MyFormLayout& v2 = model("VKSv2");
    const QString next = v2.nextNameDictionary().value(name("checkpoint.name15"));
    EXPECT_EQ(shortTag(next), QStringLiteral("leg.altitude[15]"));
    EXPECT_EQ(cellText(v2.searchFieldWithTag(next)->cellInfo()), QStringLiteral("M-M 14-15"));
}

TEST(FormModelTabOrder, VersionThreeAddsTheClubReserveTimeToTheSidePath)
{
    expectVKSTabOrder(model("VKSv3_km"), 15, "checkpoint.name15",
                      {"fuel.flow", "fuel.club.reserve.time", "taxy.consumption"});
    // The three models of version 3 share one tab order: the speed fields keep their base-factor names.
    EXPECT_EQ(tabLines(model("VKSv3")), tabLines(model("VKSv3_km")));
    EXPECT_EQ(tabLines(model("VKSv3")), tabLines(model("VKSv3_kn")));
}

TEST(FormModelTabOrder, ClubFormsCycleThroughNameAltitudeAndSafetyAltitude)
{
    for (const char* model_ : {"KLV", "PWX"}) {
        SCOPED_TRACE(model_);
        const MyFormLayout& layout = model(model_);
        // From the left base factor through name, altitude and safety altitude of each line, from the foot of
        // the left half (checkpoint.name10) to the head of the right half (checkpoint.name[7]), down to
        // checkpoint.name[14] and back.
        QStringList expected {name("base.factor.left")};
        for (int i = 0; i <= 13; ++i) {
            expected << tag("checkpoint.name", i) << tag("leg.altitude", i) << tag("leg.safety.altitude", i);
            if (i == 6)
                expected << name("checkpoint.name10");
        }
        expected << tag("checkpoint.name", 14) << name("base.factor.left");
        const QString first = layout.fieldItemArray().front().name();
        EXPECT_EQ(shortTag(first), QStringLiteral("base.factor.left"));
        const QStringList cycle = walk(layout, first);
        EXPECT_EQ(shortNames(cycle), shortNames(expected));

        const QSet<QString> onCycle(cycle.begin(), cycle.end());
        const QStringList side = walk(layout, name("base.factor.right"), onCycle);
        EXPECT_EQ(shortNames(side), QStringList({"base.factor.right", "checkpoint.name[7]"}));
        EXPECT_EQ(layout.prevNameDictionary().value(tag("checkpoint.name", 7)), name("checkpoint.name10"));
        expectEveryStepCovered(layout, cycle, side);
    }
    EXPECT_EQ(tabLines(model("KLV")), tabLines(model("PWX")));
}

} // namespace

// The map database: one instance, four chart sources in the system's order, none mounted by it.
#include "MyBuiltinMapEntry.h"
#include "MyCartabossyMapEntry.h"
#include "MyIGNVFRECWMapEntry.h"
#include "MyMapDatabase.h"
#include "MySwissICAOMapEntry.h"

#include <gtest/gtest.h>

namespace {

// Checks that the shared database is a single object holding the builtin, IGN, Cartabossy and
// Swiss entries at fixed indexes, each the same object that its own accessor returns. Obtaining
// the entries and reading their names must not start a mount.
TEST(MyMapDatabase, FourSourcesInOrderAndNoneMounted)
{
    MyMapDatabase& database = MyMapDatabase::sharedMapDatabase();
    EXPECT_EQ(&database, &MyMapDatabase::sharedMapDatabase());
    const auto entries = database.mapEntryArray();
    // Fatal on a mismatch, since the indexes below would run past the end of a shorter array.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0], database.builtinMapEntry());
    EXPECT_EQ(entries[1], database.ignVFRECWMapEntry());
    EXPECT_EQ(entries[2], database.cartabossyMapEntry());
    EXPECT_EQ(entries[3], database.swissICAOMapEntry());
    EXPECT_NE(std::dynamic_pointer_cast<MyBuiltinMapEntry>(entries[0]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<MyIGNVFRECWMapEntry>(entries[1]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<MyCartabossyMapEntry>(entries[2]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<MySwissICAOMapEntry>(entries[3]), nullptr);
    QStringList names;
    for (const auto& entry : entries) {
        names << entry->name();
        // These entries are shared across the process, so a mount left behind by another test
        // would show up here.
        EXPECT_EQ(entry->mountState(), MyMountStateUnmounted);
    }
    EXPECT_EQ(names, (QStringList {"Aérodromes Français", "France OACI (IGN)", "Cartabossy", "Suisse OACI (SwissTopo)"}));
    EXPECT_EQ(entries[1]->description(), QStringLiteral("MyIGNVFRECWMapEntry: France OACI (IGN), mountState=0, lastMountOK=1"));
}

} // namespace

/*
 * Checks that lookups fall back to the key, with or without a table name, and that objects fill
 * the %@ places of a format.
 */
#include "MyLocalizedString.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(MyLocalizedString, MissingKeyShowsAsItself)
{
    EXPECT_EQ(MyLocalizedString(QStringLiteral("no-such-key")), QStringLiteral("no-such-key"));
    EXPECT_EQ(MyLocalizedString(QStringLiteral("no-such-key"), QStringLiteral("NoSuchTable")), QStringLiteral("no-such-key"));
}

TEST(MyLocalizedString, FormatsObjectsInOrder)
{
    EXPECT_EQ(MyFormatWithObjects(QStringLiteral("%@ needs %@ (100%%)"), {QStringLiteral("A"), QStringLiteral("B")}),
              QStringLiteral("A needs B (100%)"));
    // A place with no object left for it becomes empty text.
    EXPECT_EQ(MyFormatWithObjects(QStringLiteral("%@ and %@"), {QStringLiteral("A")}), QStringLiteral("A and "));
}

TEST(MyLocalizedString, ReadsTablesSplitIntoParts)
{
    EXPECT_EQ(MyLocalizedString(QStringLiteral("test-greeting")), QStringLiteral("Hello %@"));
}

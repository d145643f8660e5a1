/*
 * Checks a look-up that resolves a path against the names present in its folder, ignoring case. A
 * match comes back in the spelling on disk; a path without one, even in a missing folder, comes
 * back unchanged.
 */
#include "MyCompanionFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(MyCompanionFile, FindsTheFileWithoutRegardToCase)
{
    QTemporaryDir dir;
    // Where the file system tells case apart, the last two are separate files, so the exact name
    // has a rival.
    for (const char* name : {"Corse.ECW", "chart[1].tfw", "exact.grf", "EXACT.GRF"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(MyFindFileIgnoringCase(dir.filePath(QStringLiteral("corse.ecw"))), dir.filePath(QStringLiteral("Corse.ECW")));
    // Brackets are part of the name, not a wildcard.
    EXPECT_EQ(MyFindFileIgnoringCase(dir.filePath(QStringLiteral("chart[1].TFW"))),
              dir.filePath(QStringLiteral("chart[1].tfw")));
    EXPECT_EQ(MyFindFileIgnoringCase(dir.filePath(QStringLiteral("exact.grf"))), dir.filePath(QStringLiteral("exact.grf")));
    EXPECT_EQ(MyFindFileIgnoringCase(dir.filePath(QStringLiteral("none.tfw"))), dir.filePath(QStringLiteral("none.tfw")));
    EXPECT_EQ(MyFindFileIgnoringCase(QStringLiteral("/no/such/folder/a.tfw")), QStringLiteral("/no/such/folder/a.tfw"));
}

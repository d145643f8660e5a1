// Each model's text dump, reviewed once against the forms' tables, guards every item against later changes.
// VENTREL_WRITE_FORM_DUMPS=1 rewrites the files instead (review the difference before committing it).
#include "FormModelTestSupport.h"
#include "TestSupport.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

TEST(FormModelDump, EachModelMatchesItsReviewedDump)
{
    const bool write = qEnvironmentVariableIntValue("VENTREL_WRITE_FORM_DUMPS") == 1;
    for (const formtest::Model& entry : formtest::models()) {
        const QString path = test::dataPath(QStringLiteral("logforms/%1.txt").arg(entry.layout->identifier()));
        const QString actual = formtest::dump(*entry.layout);
        if (write) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
            file.write(actual.toUtf8());
            continue;
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
        const QStringList expectedLines = QString::fromUtf8(file.readAll()).split(u'\n');
        const QStringList actualLines = actual.split(u'\n');
        // The first few differing lines tell the story; an inserted item shifts every line after it.
        int reported = 0;
        for (qsizetype i = 0; i < std::min(actualLines.size(), expectedLines.size()) && reported < 5; ++i) {
            if (actualLines[i] != expectedLines[i]) {
                ADD_FAILURE() << entry.shortName << " line " << i + 1 << ": " << qPrintable(actualLines[i])
                              << "\n  reviewed: " << qPrintable(expectedLines[i]);
                ++reported;
            }
        }
        EXPECT_EQ(actualLines.size(), expectedLines.size()) << entry.shortName;
    }
}

} // namespace

// Property lists in both forms, read into QVariant, and the XML writer read back.
#include "MyPropertyList.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

TEST(MyPropertyList, ReadsEveryXmlValueKind)
{
    // The base64 text is split over indented lines, so the reader has to skip white space inside
    // it: AAEC gives the bytes 00 01 02 and /w== gives ff.
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>s</key><string>caf&#233; &lt;x&gt;</string>
	<key>r</key><real>-2.5e3</real>
	<key>i</key><integer>-42</integer>
	<key>t</key><true/>
	<key>f</key><false/>
	<key>d</key><data>
	AAEC
	/w==
	</data>
	<key>date</key><date>2024-03-01T12:00:00Z</date>
	<key>a</key><array><string/><array/><dict/></array>
</dict>
</plist>
)";
    QString reason;
    // Stops the test on failure, because the next line dereferences the result.
    const auto value = MyPropertyList::read(xml, &reason);
    ASSERT_TRUE(value) << reason.toStdString();
    const QVariantMap map = value->toMap();
    EXPECT_EQ(map.value("s"), QVariant(QStringLiteral("café <x>")));
    EXPECT_EQ(map.value("r"), QVariant(-2500.0));
    EXPECT_EQ(map.value("i"), QVariant(qint64(-42)));
    EXPECT_EQ(map.value("t"), QVariant(true));
    EXPECT_EQ(map.value("f"), QVariant(false));
    // The length is given explicitly because the first byte is zero, where a plain C string would
    // end.
    EXPECT_EQ(map.value("d"), QVariant(QByteArray("\x00\x01\x02\xff", 4)));
    EXPECT_EQ(map.value("date").toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC));
    const QVariantList list = map.value("a").toList();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0], QVariant(QString()));
    // The type is checked rather than the content, since toList() on a value of another kind would
    // also come back empty.
    EXPECT_EQ(list[1].typeId(), QMetaType::QVariantList);
    EXPECT_EQ(list[2].typeId(), QMetaType::QVariantMap);
}

TEST(MyPropertyList, WrittenXmlReadsBack)
{
    // Values that a careless writer would damage: an ampersand that needs escaping, a fraction
    // with no exact binary form, an integer beyond 32 bits (1099511627776) and data starting with
    // a zero byte.
    const QVariantMap value {
        {"text", QStringLiteral("a & b")},
        {"real", 0.1},
        {"integer", qint64(1) << 40},
        {"flag", true},
        {"bytes", QByteArray("\x00\x10", 2)},
        {"list", QVariantList {QStringLiteral("x"), 1.5, QVariantMap {{"k", QStringLiteral("v")}}}},
    };
    const auto read = MyPropertyList::read(MyPropertyList::xmlData(value));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, QVariant(value));
}

TEST(MyPropertyList, NestingIsBounded)
{
    // The depth counts the arrays and not the enclosing plist element: exactly maximumDepth of
    // them are accepted, one more is refused. Both texts are properly closed, so only the nesting
    // differs.
    const QByteArray deepEnough = "<plist>" + QByteArray("<array>").repeated(MyPropertyList::maximumDepth)
        + QByteArray("</array>").repeated(MyPropertyList::maximumDepth) + "</plist>";
    EXPECT_TRUE(MyPropertyList::read(deepEnough));
    const QByteArray tooDeep = "<plist>" + QByteArray("<array>").repeated(MyPropertyList::maximumDepth + 1)
        + QByteArray("</array>").repeated(MyPropertyList::maximumDepth + 1) + "</plist>";
    QString reason;
    EXPECT_FALSE(MyPropertyList::read(tooDeep, &reason));
    EXPECT_FALSE(reason.isEmpty());
}

TEST(MyPropertyList, DescribesValuesLikeThePlatform)
{
    EXPECT_EQ(MyPropertyList::describe(QVariant(0.5)), QStringLiteral("0.5"));
    EXPECT_EQ(MyPropertyList::describe(QVariantList {QStringLiteral("a"), qint64(3)}), QStringLiteral("(a, 3)"));
    // Every entry ends with a semicolon and a space, even the last, whereas array items are only
    // separated by commas.
    EXPECT_EQ(MyPropertyList::describe(QVariantMap {{"k", QStringLiteral("v")}}), QStringLiteral("{k = v; }"));
}

} // namespace

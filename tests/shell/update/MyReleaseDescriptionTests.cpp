/*
 * Checks how a release description, a property list in XML or binary form, is read into a
 * dictionary of texts, and which web addresses the update check accepts. Reading is all or nothing
 * for the document as a whole, while single entries that are not texts are dropped without failing
 * it. The address tests go through the application settings, which they clear before and after,
 * because those settings are shared with other tests of the process.
 */
#include "MyReleaseDescription.h"
#include "MySettings.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace {

// The body goes in as it stands, without escaping, so that the cases can place broken or
// unexpected markup inside an otherwise regular property list.
QByteArray xmlPlist(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n"
        + body + "\n</plist>\n";
}

// Written by Python's plistlib (FMT_BINARY) from {'ReleaseNumber': '1.10', 'DownloadURL':
// 'https://downloads.example.net/ventrel/', 'Notes': [1, 2, {'a': True}], 'Build': 37}.
const QByteArray binaryRelease = QByteArray::fromHex(
    "62706c6973743030d4010203040506070d554275696c645b446f776e6c6f616455524c554e6f7465735d52656c656173654e756d6265"
    "7210255f102668747470733a2f2f646f776e6c6f6164732e6578616d706c652e6e65742f76656e7472656c2fa308090a10011002d10b"
    "0c51610954312e3130081117232937396266686a6d6f700000000000000101000000000000000e0000000000000000000000000000"
    "0075");
// Same tool, the array [1, 'x'].
const QByteArray binaryArray = QByteArray::fromHex(
    "62706c6973743030a2010210015178080b0d000000000000010100000000000000030000000000000000000000000000000f");

// A depth of 2 gives two opening tags followed by two closing ones. The tests accept 30 levels
// inside a dictionary and refuse 40, so the reader's bound lies between the two.
QByteArray nestedArrays(int depth)
{
    return QByteArray("<array>").repeated(depth) + QByteArray("</array>").repeated(depth);
}

} // namespace

// Both forms of the format must give the same kind of result: top-level texts by key. Entries
// inside a nested dictionary, such as the one in Notes, do not surface in the result.
TEST(MyReleaseDescription, ReadsTheTextEntriesOfADictionary)
{
    const auto xml = MyReleaseDescription::read(xmlPlist(R"(<dict>
        <key>ReleaseNumber</key><string>1.10</string>
        <key>Notes</key><array><integer>1</integer><dict><key>a</key><true/></dict><data>AAEC</data></array>
        <key>Build</key><integer>37</integer>
        <key>DownloadURL</key><string>https://downloads.example.net/ventrel/</string>
        <key>Empty</key><string/>
    </dict>)"));
    // The result is dereferenced below, so a failed read has to stop the test here.
    ASSERT_TRUE(xml);
    const MyReleaseDictionary expected {{QStringLiteral("ReleaseNumber"), QStringLiteral("1.10")},
                                        {QStringLiteral("DownloadURL"),
                                         QStringLiteral("https://downloads.example.net/ventrel/")},
                                        {QStringLiteral("Empty"), QString()}};
    EXPECT_EQ(*xml, expected) << "values that are not texts are left out";

    const auto binary = MyReleaseDescription::read(binaryRelease);
    ASSERT_TRUE(binary);
    EXPECT_EQ(binary->value(QStringLiteral("ReleaseNumber")), QStringLiteral("1.10"));
    EXPECT_EQ(binary->value(QStringLiteral("DownloadURL")), QStringLiteral("https://downloads.example.net/ventrel/"));
    // Of the four entries Notes and Build are dropped, which leaves the release number and the
    // download address.
    EXPECT_EQ(binary->size(), 2);

    EXPECT_TRUE(MyReleaseDescription::read(xmlPlist("<dict/>"))) << "an empty dictionary is a description";
    EXPECT_TRUE(MyReleaseDescription::read(xmlPlist("<dict><key>Deep</key>" + nestedArrays(30) + "</dict>")));
}

TEST(MyReleaseDescription, RefusesWhatIsNotADictionaryOrTooLarge)
{
    // Each b stands for ten of a and c for ten of b, so the short text expands to 100 copies of a.
    // The regular test documents carry a DOCTYPE too and are accepted, so it is the declarations
    // inside it that matter here.
    const QByteArray billionLaughs = R"(<?xml version="1.0"?>
<!DOCTYPE plist [<!ENTITY a "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
<!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">]>
<plist version="1.0"><dict><key>ReleaseNumber</key><string>&c;</string></dict></plist>)";
    // The spaces alone reach the maximum size, and the comment marks take the padding beyond it. A
    // comment after the root element is legal XML, so the case that uses it can be refused for its
    // size alone.
    const QByteArray padding = "<!--" + QByteArray(MyReleaseDescription::maximumSize, ' ') + "-->";
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"nothing", QByteArray()},
        {"plain text", "ReleaseNumber = 2.0"},
        {"a JSON object", R"({"ReleaseNumber": "2.0"})"},
        {"an HTML error page", "<html><body>Not Found</body></html>"},
        {"an array at the top", xmlPlist("<array><string>2.0</string></array>")},
        {"a text at the top", xmlPlist("<string>2.0</string>")},
        {"a key without value", xmlPlist("<dict><key>ReleaseNumber</key></dict>")},
        {"a value without key", xmlPlist("<dict><string>2.0</string></dict>")},
        {"an unknown element", xmlPlist("<dict><key>A</key><script>x</script></dict>")},
        {"a second top object", xmlPlist("<dict/><dict/>")},
        {"unclosed", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>A</key><string>1"},
        {"markup in a text", xmlPlist("<dict><key>A</key><string>1<b>2</b></string></dict>")},
        {"entity declarations", billionLaughs},
        {"nesting without bound", xmlPlist("<dict><key>Deep</key>" + nestedArrays(40) + "</dict>")},
        {"a release number too long",
         xmlPlist("<dict><key>ReleaseNumber</key><string>" + QByteArray(3000, '9') + "</string></dict>")},
        {"larger than allowed", xmlPlist("<dict><key>ReleaseNumber</key><string>2.0</string></dict>") + padding},
        {"a binary array", binaryArray},
        {"a cut binary file", binaryRelease.left(binaryRelease.size() - 10)},
    };
    // The expectation does not stop the loop, so one run names each case that is wrongly accepted.
    for (const auto& c : cases)
        EXPECT_FALSE(MyReleaseDescription::read(c.bytes)) << c.what;
}

TEST(MyReleaseDescription, OnlyWebPagesAreOpened)
{
    for (const char* url : {"https://example.net/ventrel", "http://127.0.0.1:8080/x?y=1"})
        EXPECT_TRUE(MyReleaseDescription::isWebURL(QUrl(QString::fromLatin1(url)))) << url;
    for (const char* url : {"file:///usr/bin/xterm", "javascript:alert(1)", "ftp://example.net/ventrel",
                            "smb://server/share", "/Ventrel", "https://", "mailto:a@example.net", ""})
        EXPECT_FALSE(MyReleaseDescription::isWebURL(QUrl(QString::fromLatin1(url)))) << url;
}

TEST(MyReleaseDescription, AddressesAreOnTheReleaseServerOfTheSettings)
{
    // A server address left in the settings by another test would make the three addresses below
    // valid.
    QSettings().clear();
    // No release server until one is set.
    EXPECT_FALSE(MyReleaseServerURL().isValid());
    EXPECT_FALSE(MyReleaseFileURL().isValid());
    EXPECT_FALSE(MyDefaultDownloadURL().isValid());

    // The slash at the end of the server address is not doubled when the path is joined to it.
    MySettings::setString(MyUserDefaultKeyReleaseServerURL, QStringLiteral("http://127.0.0.1:8123/"));
    EXPECT_EQ(MyReleaseFileURL(), QUrl(QStringLiteral("http://127.0.0.1:8123/Ventrel/release.plist")));
    EXPECT_EQ(MyDefaultDownloadURL(), QUrl(QStringLiteral("http://127.0.0.1:8123/Ventrel")));

    // The server has to be a bare web address. The entries fail by a foreign scheme, a missing
    // scheme, a path of their own, a query, or having no content.
    for (const char* server : {"ftp://example.net", "file:///tmp", "example.net", "https://example.net/other",
                               "https://example.net/?q=1", ""}) {
        MySettings::setString(MyUserDefaultKeyReleaseServerURL, QString::fromLatin1(server));
        EXPECT_FALSE(MyReleaseFileURL().isValid()) << server;
    }
    QSettings().clear();
}

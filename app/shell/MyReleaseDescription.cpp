/*
 * Turns the bytes of a property list into a flat map of text entries and builds the addresses on
 * the release server from one setting. read() checks the size first, then picks the binary or the
 * XML reader by the header; either gives a complete dictionary or nothing, so a half-read one
 * never reaches the caller. The address functions start from MyReleaseServerURL(), and when the
 * setting is absent or unfit its invalid QUrl passes unchanged through them to the caller.
 */
#include "MyReleaseDescription.h"

#include "MyBinaryPlist.h"
#include "MySettings.h"

#include <QXmlStreamReader>

namespace {

// Bounds the recursion of skipValue(), and with it the stack that nested input can use. The value
// of a top-level key has depth 1, so containers are accepted at depths 1 to 31; at depth 32 only a
// scalar still passes.
constexpr int maximumDepth = 32;

bool isScalarElement(QStringView name)
{
    return name == u"string" || name == u"integer" || name == u"real" || name == u"true" || name == u"false"
        || name == u"date" || name == u"data";
}

// Reads past a value of an ignored key (the reader is on its start element), checking that it is a property-list
// value and does not nest without bound.
bool skipValue(QXmlStreamReader& xml, int depth)
{
    // The view refers to the reader's own data, so it is used only before the reader moves on.
    const QStringView name = xml.name();
    if (isScalarElement(name)) {
        xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        return !xml.hasError();
    }
    if ((name != u"array" && name != u"dict") || depth >= maximumDepth)
        return false;
    // The loop ends at the container's end tag but also on a parse error, hence the check after
    // it. Keys and values are not paired here, since everything read is thrown away.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"key") {
            xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            if (xml.hasError())
                return false;
            continue;
        }
        if (!skipValue(xml, depth + 1))
            return false;
    }
    return !xml.hasError();
}

std::optional<MyReleaseDictionary> readXML(const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    // Entity declarations could expand a small file into a huge text; a property list never needs them.
    while (!xml.atEnd() && !xml.isStartElement()) {
        xml.readNext();
        if (xml.isDTD() && !xml.entityDeclarations().isEmpty())
            return std::nullopt;
    }
    if (xml.hasError() || xml.name() != u"plist" || !xml.readNextStartElement() || xml.name() != u"dict")
        return std::nullopt;
    MyReleaseDictionary dictionary;
    while (xml.readNextStartElement()) {
        if (xml.name() != u"key")
            return std::nullopt;
        const QString key = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        // A key without a value ends here: the reader meets the end of the dictionary instead of a
        // start element.
        if (xml.hasError() || !xml.readNextStartElement())
            return std::nullopt;
        if (xml.name() == u"string") {
            const QString value = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            if (xml.hasError() || value.size() > MyReleaseDescription::maximumValueLength)
                return std::nullopt;
            // A repeated key replaces the earlier entry.
            dictionary.insert(key, value);
        } else if (!skipValue(xml, 1)) {
            return std::nullopt;
        }
    }
    if (xml.hasError())
        return std::nullopt;
    // Only the dictionary may stand in the plist element, and nothing but blanks and comments after it.
    if (xml.readNextStartElement())
        return std::nullopt;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            return std::nullopt;
    }
    // Text after the root element, or input that breaks off, shows up as a reader error.
    if (xml.hasError())
        return std::nullopt;
    return dictionary;
}

// Follows the same rules as readXML(): a value that is not text is skipped, while one overlong
// text refuses the whole list.
std::optional<MyReleaseDictionary> readBinary(const QByteArray& bytes)
{
    const std::optional<MyBinaryPlist> plist = MyBinaryPlist::open(bytes);
    if (!plist || plist->kind(plist->topObject()) != MyBinaryPlist::Kind::Dictionary)
        return std::nullopt;
    const MyBinaryPlist::Ref top = plist->topObject();
    MyReleaseDictionary dictionary;
    for (uint64_t i = 0, count = plist->count(top); i < count; ++i) {
        const MyBinaryPlist::Ref key = plist->key(top, i);
        const MyBinaryPlist::Ref value = plist->value(top, i);
        if (plist->kind(key) != MyBinaryPlist::Kind::String)
            return std::nullopt;
        if (plist->kind(value) != MyBinaryPlist::Kind::String)
            continue;
        const QString text = plist->string(value);
        if (text.size() > MyReleaseDescription::maximumValueLength)
            return std::nullopt;
        dictionary.insert(plist->string(key), text);
    }
    return dictionary;
}

QUrl releaseServerPath(const QString& path)
{
    QUrl url = MyReleaseServerURL();
    // Setting a path on an empty QUrl would make it a valid relative address, so the invalid one
    // is returned untouched.
    if (!url.isValid())
        return url;
    url.setPath(path);
    return url;
}

} // namespace

namespace MyReleaseDescription {

std::optional<MyReleaseDictionary> read(const QByteArray& bytes)
{
    if (bytes.isEmpty() || bytes.size() > maximumSize)
        return std::nullopt;
    if (MyBinaryPlist::hasHeader(bytes))
        return readBinary(bytes);
    return readXML(bytes);
}

bool isWebURL(const QUrl& url)
{
    // QUrl stores the scheme in lower case, so a setting written in capitals matches too.
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}

} // namespace MyReleaseDescription

QUrl MyReleaseServerURL()
{
    if (!MySettings::contains(MyUserDefaultKeyReleaseServerURL))
        return QUrl();
    // Strict mode refuses malformed text, where the default mode would try to repair it.
    const QUrl url(MySettings::stringForKey(MyUserDefaultKeyReleaseServerURL), QUrl::StrictMode);
    // Only the server is taken from the setting: the paths, a query or a fragment would not be ours.
    if (!MyReleaseDescription::isWebURL(url) || !(url.path().isEmpty() || url.path() == u"/") || url.hasQuery()
        || url.hasFragment())
        return QUrl();
    return url;
}

QUrl MyReleaseFileURL()
{
    return releaseServerPath(QStringLiteral("/Ventrel/release.plist"));
}

QUrl MyDefaultDownloadURL()
{
    return releaseServerPath(QStringLiteral("/Ventrel"));
}

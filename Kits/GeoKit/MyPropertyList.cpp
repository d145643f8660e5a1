/*
 * Reads a property list from XML or binary bytes into a tree of QVariants, and turns such a tree
 * back into XML or into a short text. readFile limits how much it loads and passes the bytes to
 * read, which takes the binary path when they carry the binary header and the XML parser
 * otherwise. The XML side is a recursive descent whose methods share the stream reader's current
 * token; the binary side checks the dictionary keys of the whole tree before it builds anything. A
 * failure travels as an empty optional with a reason text.
 */
#include "MyPropertyList.h"

#include "MyBinaryPlist.h"
#include "MyNumberFormat.h"

#include <QDateTime>
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace MyPropertyList {

namespace {

// The reader's current token is the only cursor. nextElement moves it onto a start element, value
// consumes that element up to its end tag, and isEndOf then tells why nextElement stopped. One
// parser serves one document, as parse runs the reader to its end.
class XmlParser {
public:
    explicit XmlParser(const QByteArray& bytes) : _reader(bytes) {}

    // The value may stand inside <plist> or be the root element itself. Depth starts at 1, so the
    // outermost container counts towards maximumDepth.
    std::optional<QVariant> parse(QString& reason)
    {
        if (!nextElement()) {
            reason = error(QStringLiteral("no root element"));
            return std::nullopt;
        }
        std::optional<QVariant> root;
        if (_reader.name() == u"plist") {
            if (!nextElement()) {
                reason = error(QStringLiteral("empty plist"));
                return std::nullopt;
            }
            root = value(1, reason);
            if (root && nextElement()) { // a second value, or anything but the end of <plist>
                reason = QStringLiteral("more than one value in plist");
                return std::nullopt;
            }
        } else {
            root = value(1, reason);
        }
        if (!root)
            return std::nullopt;
        // The reader reports an error only when it gets there, so the rest of the document is read
        // too. A missing end tag or a second root element after a good value thus still refuses
        // the whole text.
        while (!_reader.atEnd())
            _reader.readNext();
        if (_reader.hasError()) {
            reason = error(QString());
            return std::nullopt;
        }
        return root;
    }

private:
    // Advances to the next start element at this level; false at an end element or the end of the document.
    bool nextElement()
    {
        while (!_reader.atEnd()) {
            switch (_reader.readNext()) {
            case QXmlStreamReader::StartElement: return true;
            case QXmlStreamReader::EndElement:
            case QXmlStreamReader::EndDocument:
            case QXmlStreamReader::Invalid: return false;
            // Whitespace between elements is passed over. Other text ends the search with the
            // reader on a Characters token, which isEndOf later tells apart from a proper end tag.
            case QXmlStreamReader::Characters:
                if (!_reader.isWhitespace())
                    return false;
                break;
            default: break;
            }
        }
        return false;
    }

    QString error(const QString& fallback) const
    {
        // A reader error wins over the fallback: malformed XML also makes the parser's own checks
        // fail, and the reader's message names the cause.
        return _reader.hasError() ? QStringLiteral("%1 at line %2").arg(_reader.errorString()).arg(_reader.lineNumber())
                                  : fallback;
    }

    // The value whose start element is current; leaves the reader on its end element.
    std::optional<QVariant> value(int depth, QString& reason)
    {
        const QString name = _reader.name().toString();
        // Sets the reason and yields the empty result in one expression. Callers up the recursion
        // return a nested failure without touching the reason, so it names the innermost element
        // that failed.
        auto fail = [&](const QString& why) -> std::optional<QVariant> {
            reason = error(QStringLiteral("%1 in <%2> at line %3").arg(why, name).arg(_reader.lineNumber()));
            return std::nullopt;
        };
        if (name == u"dict" || name == u"array") {
            // Tested before descending, so hostile nesting cannot exhaust the stack: with a
            // maximum of 32 the 32nd nested container is read and the 33rd refused. Plain values
            // are not counted.
            if (depth > maximumDepth)
                return fail(QStringLiteral("nesting deeper than %1").arg(maximumDepth));
            if (name == u"array") {
                QVariantList list;
                // Each item leaves the reader on its own end tag, so the next call moves to the
                // sibling, or answers false at the end of the array.
                while (nextElement()) {
                    auto item = value(depth + 1, reason);
                    if (!item)
                        return std::nullopt;
                    list.append(*item);
                }
                // nextElement answers false for an end tag, stray text and broken XML alike; only
                // the end tag of this container makes it complete.
                if (!isEndOf(name))
                    return fail(QStringLiteral("unexpected content"));
                return QVariant(list);
            }
            QVariantMap map;
            while (nextElement()) {
                if (_reader.name() != u"key")
                    return fail(QStringLiteral("a value without a key"));
                const QString key = _reader.readElementText();
                if (_reader.hasError())
                    return fail(QStringLiteral("bad key"));
                // For <key>a</key></dict> the search meets the end of the dictionary here, so a
                // key left alone refuses the file instead of being dropped.
                if (!nextElement())
                    return fail(QStringLiteral("a key without a value"));
                auto item = value(depth + 1, reason);
                if (!item)
                    return std::nullopt;
                // insert replaces, so the last value of a repeated key stands. QVariantMap sorts
                // by key, so the order in the file is not kept.
                map.insert(key, *item);
            }
            if (!isEndOf(name))
                return fail(QStringLiteral("unexpected content"));
            return QVariant(map);
        }
        if (name == u"true" || name == u"false") {
            _reader.readElementText(); // must be empty: readElementText fails on child elements
            if (_reader.hasError())
                return fail(QStringLiteral("content"));
            return QVariant(name == u"true");
        }
        // What is left holds text only. readElementText stops on the matching end tag, as the
        // container loops need, and treats a child element as an error.
        const QString text = _reader.readElementText();
        if (_reader.hasError())
            return fail(QStringLiteral("bad content"));
        const std::string utf8 = text.toStdString();
        if (name == u"string")
            return QVariant(text);
        if (name == u"real") {
            double number = 0;
            if (!MyParseDouble(utf8, number))
                return fail(QStringLiteral("not a number"));
            return QVariant(number);
        }
        if (name == u"integer") {
            int64_t number = 0;
            if (!MyParseInt64(utf8, number))
                return fail(QStringLiteral("not an integer"));
            return QVariant(qint64(number));
        }
        if (name == u"data") {
            // Encoded data is often wrapped and indented, and the strict decoder refuses
            // whitespace. simplified turns each run of it into one space and replace removes
            // those: "AA", a line break, a tab and "EC" become "AAEC".
            auto decoded = QByteArray::fromBase64Encoding(text.toLatin1().simplified().replace(' ', ""),
                                                          QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                return fail(QStringLiteral("not base 64"));
            return QVariant(*decoded);
        }
        if (name == u"date") {
            const QDateTime date = QDateTime::fromString(text.trimmed(), Qt::ISODate);
            if (!date.isValid())
                return fail(QStringLiteral("not a date"));
            return QVariant(date);
        }
        // An unknown element is not skipped: it refuses the whole file.
        return fail(QStringLiteral("unknown element"));
    }

    bool isEndOf(const QString& name) const
    {
        return _reader.tokenType() == QXmlStreamReader::EndElement && _reader.name() == name;
    }

    QXmlStreamReader _reader;
};

// The binary reader has checked sizes, references and depth already.
QVariant binaryValue(const MyBinaryPlist& plist, MyBinaryPlist::Ref object)
{
    switch (plist.kind(object)) {
    case MyBinaryPlist::Kind::Boolean: return QVariant(plist.boolean(object));
    case MyBinaryPlist::Kind::Integer: return QVariant(qint64(plist.integer(object)));
    case MyBinaryPlist::Kind::Real: return QVariant(plist.real(object));
    case MyBinaryPlist::Kind::Data: return QVariant(plist.data(object));
    case MyBinaryPlist::Kind::String: return QVariant(plist.string(object));
    // A Uid becomes a qint64 like an ordinary integer, so the two cannot be told apart afterwards.
    case MyBinaryPlist::Kind::Uid: return QVariant(qint64(plist.uid(object)));
    case MyBinaryPlist::Kind::Array: {
        QVariantList list;
        const uint64_t count = plist.count(object);
        for (uint64_t i = 0; i < count; ++i)
            list.append(binaryValue(plist, plist.element(object, i)));
        return QVariant(list);
    }
    case MyBinaryPlist::Kind::Dictionary: {
        QVariantMap map;
        // Keys are read as strings without asking their kind, so binaryKeysAreStrings must have
        // accepted the tree first. As in the XML form, the last of several equal keys stands.
        const uint64_t count = plist.count(object);
        for (uint64_t i = 0; i < count; ++i)
            map.insert(plist.string(plist.key(object, i)), binaryValue(plist, plist.value(object, i)));
        return QVariant(map);
    }
    }
    return QVariant();
}

// Walks the tree before binaryValue builds it. A value that is no container has no keys and
// passes; the first key of another kind, at whatever level, ends the walk with false.
bool binaryKeysAreStrings(const MyBinaryPlist& plist, MyBinaryPlist::Ref object)
{
    const auto kind = plist.kind(object);
    if (kind != MyBinaryPlist::Kind::Array && kind != MyBinaryPlist::Kind::Dictionary)
        return true;
    const uint64_t count = plist.count(object);
    for (uint64_t i = 0; i < count; ++i) {
        if (kind == MyBinaryPlist::Kind::Dictionary) {
            if (plist.kind(plist.key(object, i)) != MyBinaryPlist::Kind::String
                || !binaryKeysAreStrings(plist, plist.value(object, i)))
                return false;
        } else if (!binaryKeysAreStrings(plist, plist.element(object, i))) {
            return false;
        }
    }
    return true;
}

// The counterpart of XmlParser::value, calling itself for nested containers. Dictionaries come out
// in key order because QVariantMap is sorted.
void writeValue(QXmlStreamWriter& writer, const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        writer.writeStartElement(QStringLiteral("dict"));
        const QVariantMap map = value.toMap();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            writer.writeTextElement(QStringLiteral("key"), it.key());
            writeValue(writer, it.value());
        }
        writer.writeEndElement();
        break;
    }
    case QMetaType::QVariantList:
    // toList turns a string list into a list of QVariants, so both kinds share one form and read
    // back as a QVariantList.
    case QMetaType::QStringList: {
        writer.writeStartElement(QStringLiteral("array"));
        for (const QVariant& item : value.toList())
            writeValue(writer, item);
        writer.writeEndElement();
        break;
    }
    case QMetaType::Bool: writer.writeEmptyElement(value.toBool() ? QStringLiteral("true") : QStringLiteral("false")); break;
    case QMetaType::Double:
    case QMetaType::Float:
        // 17 significant digits bring a double back unchanged; 0.1 is written as
        // 0.10000000000000001.
        writer.writeTextElement(QStringLiteral("real"), MyCFormatQ("%.17g", value.toDouble()));
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        writer.writeTextElement(QStringLiteral("integer"), MyCFormatQ("%lld", value.toLongLong()));
        break;
    case QMetaType::QByteArray:
        writer.writeTextElement(QStringLiteral("data"), QString::fromLatin1(value.toByteArray().toBase64()));
        break;
    case QMetaType::QDateTime:
        // In UTC the ISO text ends in Z and names the same instant whatever the time zone of the
        // machine. This format drops fractions of a second.
        writer.writeTextElement(QStringLiteral("date"), value.toDateTime().toUTC().toString(Qt::ISODate));
        break;
    // A type without a case above is written as its text and reads back as a string; an invalid
    // QVariant gives an empty one.
    default: writer.writeTextElement(QStringLiteral("string"), value.toString()); break;
    }
}

} // namespace

std::optional<QVariant> readFile(const QString& path, QString* reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = file.errorString();
        return std::nullopt;
    }
    if (file.size() > maximumSize) {
        if (reason)
            *reason = QStringLiteral("file larger than %1 bytes").arg(maximumSize);
        return std::nullopt;
    }
    // The size seen above may be 0 for a device, or out of date for a growing file, so the read is
    // bounded as well. The one extra byte lets read tell content over the limit from content
    // exactly at it.
    return read(file.read(maximumSize + 1), reason);
}

// Callers may pass bytes that never went through readFile, so the size is checked here again. The
// reason is gathered in a local because the caller's pointer may be null, and it is handed over
// only on failure.
std::optional<QVariant> read(const QByteArray& bytes, QString* reason)
{
    QString why;
    std::optional<QVariant> result;
    if (bytes.size() > maximumSize) {
        why = QStringLiteral("larger than %1 bytes").arg(maximumSize);
    } else if (MyBinaryPlist::hasHeader(bytes)) {
        if (auto plist = MyBinaryPlist::open(bytes, &why)) {
            if (binaryKeysAreStrings(*plist, plist->topObject()))
                result = binaryValue(*plist, plist->topObject());
            else
                why = QStringLiteral("dictionary key that is not a string");
        }
    } else {
        result = XmlParser(bytes).parse(why);
    }
    if (!result && reason)
        *reason = why;
    return result;
}

QByteArray xmlData(const QVariant& value)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(-1); // tabs, as the platform writes
    // XmlParser accepts this frame when the result is read back: it passes over the document type
    // and never looks at attributes.
    writer.writeStartDocument();
    writer.writeDTD(QStringLiteral("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                   "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"));
    writer.writeStartElement(QStringLiteral("plist"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    writeValue(writer, value);
    writer.writeEndElement();
    writer.writeEndDocument();
    return bytes;
}

// Meant for reading only: strings are neither quoted nor escaped, so the text cannot be parsed
// back. A dictionary with a = 1 and b = an array of true and "x" gives {a = 1; b = (1, x); }.
QString describe(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        QString text = QStringLiteral("{");
        const QVariantMap map = value.toMap();
        // The two-argument arg fills both places at once, so a key that contains "%2" is not
        // itself taken for a place to fill.
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            text += QStringLiteral("%1 = %2; ").arg(it.key(), describe(it.value()));
        return text + u'}';
    }
    case QMetaType::QVariantList: {
        QStringList items;
        for (const QVariant& item : value.toList())
            items.append(describe(item));
        return u'(' + items.join(QStringLiteral(", ")) + u')';
    }
    case QMetaType::Double: return MyCFormatQ("%.17g", value.toDouble());
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::LongLong: return MyCFormatQ("%lld", value.toLongLong());
    case QMetaType::QByteArray: return u'<' + QString::fromLatin1(value.toByteArray().toHex()) + u'>';
    default: return value.toString();
    }
}

} // namespace MyPropertyList

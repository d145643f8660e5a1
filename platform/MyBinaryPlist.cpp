/*
 * Reads a binary property list in place, decoding objects from the byte buffer only when asked.
 * The open call checks the trailer, then the bytes of each object, then the nesting of the
 * containers, and gives out a list only when all three pass. The accessors rely on that: they
 * follow offsets, widths and counts without testing them again, so a new object type or a looser
 * check must be matched in them. Objects are named by their index in the offset table, which leads
 * to a marker byte and the payload after it.
 */
#include "MyBinaryPlist.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr uint64_t headerSize = 8;   // "bplist00"
constexpr uint64_t trailerSize = 32; // 6 unused bytes, two sizes, three 64-bit numbers

// The high four bits of an object's marker. The low four bits hold a width or a count, depending
// on the type.
enum : uint8_t {
    typeSimple = 0x0,
    typeInteger = 0x1,
    typeReal = 0x2,
    typeData = 0x4,
    typeAscii = 0x5,
    typeUtf16 = 0x6,
    typeUid = 0x8,
    typeArray = 0xA,
    typeDictionary = 0xD,
};

bool hasCount(uint8_t type)
{
    return type == typeData || type == typeAscii || type == typeUtf16 || type == typeArray || type == typeDictionary;
}

bool isContainer(uint8_t marker)
{
    return (marker >> 4) == typeArray || (marker >> 4) == typeDictionary;
}

// Returns false so that a check can fill in the reason and leave in one statement. UINT64_MAX
// stands for "no particular object", and the text then names none.
bool fail(QString& reason, const char* text, uint64_t object = UINT64_MAX)
{
    reason = QString::fromLatin1(text);
    if (object != UINT64_MAX)
        reason += QStringLiteral(" (object %1)").arg(object);
    return false;
}

} // namespace

bool MyBinaryPlist::hasHeader(const QByteArray& bytes)
{
    return bytes.startsWith("bplist00");
}

std::optional<MyBinaryPlist> MyBinaryPlist::open(const QByteArray& bytes, QString* reason)
{
    MyBinaryPlist plist;
    plist._bytes = bytes;
    // Taken from the list's own QByteArray, not from the parameter, so the pointer stays good for
    // as long as the list holds its bytes.
    plist._data = reinterpret_cast<const unsigned char*>(plist._bytes.constData());
    QString why;
    if (!plist.check(why)) {
        if (reason)
            *reason = why;
        return std::nullopt;
    }
    return plist;
}


// Decodes the marker and finds where the payload starts. A count below 15 sits in the marker
// itself; 15 means that an integer object with the count follows. For example 0x5F 0x10 0x14 is an
// ASCII string: the width is 1, the count 20, and the payload starts 3 bytes after the marker. For
// types without a count the count stays 0 and the caller reads the width from the marker. Bounds
// are not tested here, so the object must have passed checkObject.
MyBinaryPlist::Header MyBinaryPlist::header(Ref object) const
{
    const uint64_t offset = offsetOf(object);
    Header result {bytes()[offset], 0, offset + 1};
    const uint8_t type = result.marker >> 4;
    const uint8_t low = result.marker & 0xF;
    if (hasCount(type)) {
        if (low == 0xF) {
            const unsigned width = 1u << (bytes()[result.payload] & 0xF);
            result.count = readUnsigned(result.payload + 1, width);
            result.payload += 1 + width;
        } else {
            result.count = low;
        }
    }
    return result;
}

// The order matters: each test makes the reads and the arithmetic of the next ones valid.
bool MyBinaryPlist::check(QString& reason)
{
    const uint64_t size = uint64_t(_bytes.size());
    if (_bytes.size() > maximumSize)
        return fail(reason, "file too large for a property list");
    if (!_bytes.startsWith("bplist00"))
        return fail(reason, "not a binary property list");
    // The smallest file is 8 + 1 + 1 + 32 = 42 bytes: header, one object, one offset, trailer.
    // Without this test the subtraction below could wrap around.
    if (size < headerSize + 1 + 1 + trailerSize)
        return fail(reason, "too short for a binary property list");

    const uint64_t trailer = size - trailerSize;
    _offsetSize = bytes()[trailer + 6];
    _refSize = bytes()[trailer + 7];
    _objectCount = readUnsigned(trailer + 8, 8);
    const uint64_t top = readUnsigned(trailer + 16, 8);
    _offsetTable = readUnsigned(trailer + 24, 8);

    // A zero size would also divide by zero below, and readUnsigned is asked for at most 8 bytes
    // at a time.
    if (_offsetSize < 1 || _offsetSize > 8 || _refSize < 1 || _refSize > 8)
        return fail(reason, "invalid offset or reference size in trailer");
    if (_offsetTable <= headerSize || _offsetTable >= trailer)
        return fail(reason, "offset table outside the file");
    // Every object takes at least one byte of its own, so a count above the object area's size is a lie.
    if (_objectCount == 0 || _objectCount > _offsetTable - headerSize)
        return fail(reason, "invalid object count");
    // Divides instead of multiplying, so that a huge count or offset size cannot overflow the
    // comparison.
    if (_objectCount > (trailer - _offsetTable) / _offsetSize)
        return fail(reason, "offset table runs past the trailer");
    if (top >= _objectCount)
        return fail(reason, "top object out of range");
    _topObject = Ref(top);

    // Objects that nothing refers to are checked too. The nesting walk comes last because it reads
    // headers and references without testing them.
    for (uint64_t object = 0; object < _objectCount; ++object) {
        if (!checkObject(Ref(object), reason))
            return false;
    }
    return checkNesting(reason);
}

bool MyBinaryPlist::checkObject(Ref object, QString& reason) const
{
    const uint64_t offset = offsetOf(object);
    // Objects lie between the header and the offset table, so the marker byte can be read once
    // this has passed.
    if (offset < headerSize || offset >= _offsetTable)
        return fail(reason, "object offset outside the object area", object);
    const uint8_t marker = bytes()[offset];
    const uint8_t type = marker >> 4;
    const uint8_t low = marker & 0xF;
    uint64_t payload = offset + 1;
    // Bytes left for this object before the offset table; 0 when the marker is the last byte of
    // the object area.
    uint64_t available = _offsetTable - payload;

    switch (type) {
    case typeSimple:
        // Only false (0x08) and true (0x09) are accepted; kind() relies on this to report every
        // simple object as a boolean.
        if (marker != 0x08 && marker != 0x09)
            return fail(reason, "unsupported object type", object);
        return true;
    case typeInteger: {
        // The width is a power of two: 0 to 4 give 1, 2, 4, 8 or 16 bytes.
        if (low > 4)
            return fail(reason, "invalid integer width", object);
        const uint64_t width = 1u << low;
        if (width > available)
            return fail(reason, "integer runs past the object area", object);
        // The platform writes 16 bytes only for values beyond the signed range: those fit no field of ours.
        if (width == 16 && (readUnsigned(payload, 8) != 0 || readUnsigned(payload + 8, 8) > uint64_t(INT64_MAX)))
            return fail(reason, "integer out of range", object);
        return true;
    }
    case typeReal:
        if (low != 2 && low != 3)
            return fail(reason, "invalid real width", object);
        if ((1u << low) > available)
            return fail(reason, "real runs past the object area", object);
        return true;
    case typeUid: {
        const uint64_t width = low + 1u;
        if (width > available)
            return fail(reason, "reference runs past the object area", object);
        // The width runs from 1 to 16 bytes, but the value must fit 32 bits. With 10 bytes, the
        // first 2 must be zero and the last 8 are read as one number.
        const uint64_t high = width > 8 ? width - 8 : 0;
        for (uint64_t i = 0; i < high; ++i) {
            if (bytes()[payload + i] != 0)
                return fail(reason, "reference out of range", object);
        }
        if (readUnsigned(payload + high, unsigned(width - high)) > UINT32_MAX)
            return fail(reason, "reference out of range", object);
        return true;
    }
    case typeData:
    case typeAscii:
    case typeUtf16:
    case typeArray:
    case typeDictionary:
        break;
    default:
        return fail(reason, "unsupported object type", object);
    }

    uint64_t count = low;
    if (low == 0xF) {
        if (available < 1)
            return fail(reason, "count runs past the object area", object);
        const uint8_t countMarker = bytes()[payload];
        // The count must be an integer object of 1, 2, 4 or 8 bytes, which readUnsigned can take
        // in one call.
        if ((countMarker >> 4) != typeInteger || (countMarker & 0xF) > 3)
            return fail(reason, "invalid count", object);
        const uint64_t width = 1u << (countMarker & 0xF);
        if (available < 1 + width)
            return fail(reason, "count runs past the object area", object);
        count = readUnsigned(payload + 1, unsigned(width));
        payload += 1 + width;
        available -= 1 + width;
    }
    // Compared before any multiplication, so that a huge count cannot wrap around.
    if (count > available)
        return fail(reason, "object runs past the object area", object);
    // The count is in elements, the length in bytes: 5 UTF-16 units take 10 bytes, and 3
    // dictionary pairs with 2-byte references take 2 * 3 * 2 = 12.
    uint64_t length = count;
    if (type == typeUtf16)
        length = 2 * count;
    else if (type == typeArray)
        length = count * _refSize;
    else if (type == typeDictionary)
        length = 2 * count * _refSize;
    if (length > available)
        return fail(reason, "object runs past the object area", object);

    if (type == typeArray || type == typeDictionary) {
        // Covers every reference: the elements of an array, or both the keys and the values of a
        // dictionary.
        for (uint64_t i = 0; i < length / _refSize; ++i) {
            if (readUnsigned(payload + i * _refSize, _refSize) >= _objectCount)
                return fail(reason, "reference to a missing object", object);
        }
    }
    if (type == typeDictionary) {
        for (uint64_t i = 0; i < count; ++i) {
            // The key may come later in the table and not be checked yet, so its offset is tested
            // here before its marker is read.
            const uint64_t keyOffset = offsetOf(reference(payload + i * _refSize));
            if (keyOffset < headerSize || keyOffset >= _offsetTable)
                return fail(reason, "object offset outside the object area", object);
            const uint8_t keyType = bytes()[keyOffset] >> 4;
            if (keyType != typeAscii && keyType != typeUtf16)
                return fail(reason, "dictionary key is not a string", object);
        }
    }
    return true;
}

// Walks the containers reachable from the top object without recursion: a container met again while it is
// being walked is a cycle, and no path may nest deeper than the limit. Each container is walked once; its height
// and the number of nodes it would make in a tree are remembered, so that a container shared by several parents
// is measured from each of them without a second walk. A file that would make a tree far larger than itself
// (a few hundred bytes of arrays that all repeat the next one) is refused as well.
bool MyBinaryPlist::checkNesting(QString& reason) const
{
    if (!isContainer(markerOf(_topObject)))
        return true;
    // The limit grows with the file. Arrays that each hold the next one twice show why it is
    // needed: from a last array of two integers the nodes go 3, 7, 15, doubling at every level
    // while the file grows by a few bytes.
    const uint64_t maximumNodes = 4 * uint64_t(_bytes.size()) + 1024;
    enum : uint8_t { unvisited = 0, walking = 1, doneBase = 2 }; // done: doneBase + height
    std::vector<uint8_t> state(_objectCount, unvisited);
    std::vector<uint32_t> nodes(_objectCount, 0);
    // One container being walked: the next value to visit, the number of values, where their
    // references start, and the height and node count gathered so far.
    struct Frame {
        Ref object;
        uint64_t next;
        uint64_t count;
        uint64_t firstValue;
        int height;
        uint64_t nodes;
    };
    std::vector<Frame> stack;
    // Only the values of a dictionary are visited. Its keys are known to be strings, so they are
    // counted at once and skipped.
    auto push = [&](Ref object) {
        const Header h = header(object);
        const bool dictionary = (h.marker >> 4) == typeDictionary;
        // The container itself and, for a dictionary, one node per key.
        stack.push_back({object, 0, h.count, h.payload + (dictionary ? h.count * _refSize : 0), 1,
                         1 + (dictionary ? h.count : 0)});
        state[object] = walking;
    };
    auto addNodes = [&](Frame& frame, uint64_t count) {
        frame.nodes += count;
        return frame.nodes <= maximumNodes;
    };
    push(_topObject);
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.count) {
            // A copy, because pop_back ends the life of the frame that the reference names.
            const Frame done = frame;
            state[done.object] = uint8_t(doneBase + done.height);
            nodes[done.object] = uint32_t(done.nodes);
            stack.pop_back();
            if (stack.empty())
                break;
            Frame& parent = stack.back();
            // A container without containers inside has height 1, and each parent is at least one
            // higher than its tallest child.
            parent.height = std::max(parent.height, done.height + 1);
            if (!addNodes(parent, done.nodes))
                return fail(reason, "containers expand far beyond the file", parent.object);
            continue;
        }
        const Ref child = reference(frame.firstValue + frame.next * _refSize);
        // Advanced before the child is handled, so that the walk resumes at the next value when it
        // returns to this frame.
        ++frame.next;
        if (!isContainer(markerOf(child))) {
            if (!addNodes(frame, 1))
                return fail(reason, "containers expand far beyond the file", frame.object);
            continue;
        }
        if (state[child] == walking)
            return fail(reason, "container refers to itself", child);
        if (state[child] >= doneBase) {
            const int height = state[child] - doneBase;
            // The stack holds the path down to the parent: with 3 containers on it, a finished
            // child of height 2 reaches depth 5.
            if (int(stack.size()) + height > maximumDepth)
                return fail(reason, "containers nest too deep", child);
            frame.height = std::max(frame.height, height + 1);
            if (!addNodes(frame, nodes[child]))
                return fail(reason, "containers expand far beyond the file", frame.object);
            continue;
        }
        if (int(stack.size()) + 1 > maximumDepth)
            return fail(reason, "containers nest too deep", child);
        // This may move the stack's storage and leave the frame reference dangling, so nothing may
        // use it afterwards.
        push(child);
    }
    return true;
}

MyBinaryPlist::Kind MyBinaryPlist::kind(Ref object) const
{
    switch (markerOf(object) >> 4) {
    case typeSimple: return Kind::Boolean;
    case typeInteger: return Kind::Integer;
    case typeReal: return Kind::Real;
    case typeData: return Kind::Data;
    case typeAscii:
    case typeUtf16: return Kind::String;
    case typeUid: return Kind::Uid;
    case typeArray: return Kind::Array;
    // Only dictionaries are left, since checkObject refuses every type not listed here.
    default: return Kind::Dictionary;
    }
}

int64_t MyBinaryPlist::integer(Ref object) const
{
    const Header h = header(object);
    const unsigned width = 1u << (h.marker & 0xF);
    // A 16-byte integer passed the check only with an empty high half.
    return int64_t(width == 16 ? readUnsigned(h.payload + 8, 8) : readUnsigned(h.payload, width));
}

// The number read has the bit pattern of the float or double; memcpy reinterprets it without
// breaking the aliasing rules.
double MyBinaryPlist::real(Ref object) const
{
    const Header h = header(object);
    if ((h.marker & 0xF) == 2) {
        const uint32_t bits = uint32_t(readUnsigned(h.payload, 4));
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    const uint64_t bits = readUnsigned(h.payload, 8);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool MyBinaryPlist::boolean(Ref object) const
{
    return markerOf(object) == 0x09;
}

uint32_t MyBinaryPlist::uid(Ref object) const
{
    const Header h = header(object);
    const unsigned width = (h.marker & 0xF) + 1u;
    // The bytes skipped in a wide reference are zero and the rest fits 32 bits, as checkObject
    // made sure, so the conversion loses nothing.
    return width > 8 ? uint32_t(readUnsigned(h.payload + width - 8, 8)) : uint32_t(readUnsigned(h.payload, width));
}

QString MyBinaryPlist::string(Ref object) const
{
    const Header h = header(object);
    const char* p = _bytes.constData() + h.payload;
    if ((h.marker >> 4) == typeAscii)
        return QString::fromLatin1(p, qsizetype(h.count));
    QString text(qsizetype(h.count), Qt::Uninitialized);
    QChar* out = text.data();
    // The count is in UTF-16 units, stored high byte first: 0x00 0xE9 becomes U+00E9. A surrogate
    // pair takes two units and is copied as it stands.
    for (uint64_t i = 0; i < h.count; ++i)
        out[i] = QChar(char16_t((uint8_t(p[2 * i]) << 8) | uint8_t(p[2 * i + 1])));
    return text;
}

// Compares without building a QString. The object must be a string: whatever is not ASCII is
// compared as UTF-16, two bytes per unit.
bool MyBinaryPlist::stringEquals(Ref object, std::string_view ascii) const
{
    const uint64_t offset = offsetOf(object);
    const uint8_t marker = _data[offset];
    // The count is in the marker here, so the header need not be decoded. A low half of 15 is
    // excluded because it announces a separate count.
    if (ascii.size() < 0xF && (marker >> 4) == typeAscii && (marker & 0xF) != 0xF) // a short ASCII key
        return (marker & 0xF) == ascii.size() && std::memcmp(_data + offset + 1, ascii.data(), ascii.size()) == 0;
    const Header h = header(object);
    if (h.count != ascii.size())
        return false;
    const unsigned char* p = bytes() + h.payload;
    if ((h.marker >> 4) == typeAscii)
        return std::memcmp(p, ascii.data(), ascii.size()) == 0;
    // A UTF-16 string matches when every unit has a zero high byte and the expected low byte.
    for (size_t i = 0; i < ascii.size(); ++i) {
        if (p[2 * i] != 0 || p[2 * i + 1] != uint8_t(ascii[i]))
            return false;
    }
    return true;
}

// The bytes are copied, so the result does not depend on the list staying alive.
QByteArray MyBinaryPlist::data(Ref object) const
{
    const Header h = header(object);
    return QByteArray(_bytes.constData() + h.payload, qsizetype(h.count));
}

// Gives the payload's offset and the count from one header decoding, whereas element() decodes the
// header at every call.
MyBinaryPlist::Elements MyBinaryPlist::elements(Ref array) const
{
    const Header h = header(array);
    return {h.payload, h.count};
}

// For a dictionary this is the number of pairs, not of references.
uint64_t MyBinaryPlist::count(Ref container) const
{
    return header(container).count;
}

// The index must be below the count; it is not tested here.
MyBinaryPlist::Ref MyBinaryPlist::element(Ref array, uint64_t index) const
{
    return reference(header(array).payload + index * _refSize);
}

MyBinaryPlist::Ref MyBinaryPlist::key(Ref dictionary, uint64_t index) const
{
    return reference(header(dictionary).payload + index * _refSize);
}

MyBinaryPlist::Ref MyBinaryPlist::value(Ref dictionary, uint64_t index) const
{
    const Header h = header(dictionary);
    // All keys come first, then all values in the same order. With 3 pairs and 2-byte references,
    // value 1 is at (3 + 1) * 2 = 8 bytes into the payload.
    return reference(h.payload + (h.count + index) * _refSize);
}

// Searches from the first key, so the first of several equal keys wins.
std::optional<MyBinaryPlist::Ref> MyBinaryPlist::value(Ref dictionary, std::string_view key) const
{
    uint64_t position = 0;
    return value(dictionary, key, position);
}

// Starts at the position and wraps around, so that callers asking for keys in stored order find
// each at the first try. With 3 keys and position 2, looking for key 0 tries 2, then 0, and leaves
// the position at 1. A miss leaves it unchanged. Among equal keys, the position decides which one
// is found.
std::optional<MyBinaryPlist::Ref> MyBinaryPlist::value(Ref dictionary, std::string_view key, uint64_t& position) const
{
    const Header h = header(dictionary);
    // A position at or past the end, as after a hit on the last key or from a larger dictionary,
    // starts again at the first key.
    uint64_t i = position < h.count ? position : 0;
    for (uint64_t tried = 0; tried < h.count; ++tried, i = (i + 1 == h.count ? 0 : i + 1)) {
        if (stringEquals(reference(h.payload + i * _refSize), key)) {
            position = i + 1;
            return reference(h.payload + (h.count + i) * _refSize);
        }
    }
    return std::nullopt;
}

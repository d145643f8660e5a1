/*
 * Encodes leaves into one growing byte buffer and containers into one growing list of object
 * numbers, then lays both out as a finished file. An add call returns the object's number, which
 * later calls use to name it inside a container. Small leaves pass through a hash table, and most
 * references through a table indexed by value, so that equal ones get the number already given.
 * The widths of references and offsets depend on the totals, so container headers and the offset
 * table wait until finish, which changes no state and can run again after further additions.
 */
#include "MyBinaryPlistWriter.h"

#include "MyPrecondition.h"

#include <cstring>

namespace {

template <class Bytes>
void appendBigEndian(Bytes& out, uint64_t value, unsigned width)
{
    // The test comes before the decrement, so the unsigned counter runs from width - 1 down to 0
    // and stops without wrapping.
    for (unsigned i = width; i-- > 0;)
        out.push_back(char(uint8_t(value >> (8 * i))));
}

// Stores the low `width` bytes of the value, most significant first.
inline void storeBigEndian(unsigned char* p, uint64_t value, unsigned width)
{
    // The swaps turn a little-endian host's bytes around. memcpy is used because p can be at any
    // alignment inside the file.
    switch (width) {
    case 1:
        *p = uint8_t(value);
        return;
    case 2:
        p[0] = uint8_t(value >> 8);
        p[1] = uint8_t(value);
        return;
    case 4: {
        const uint32_t bytes = __builtin_bswap32(uint32_t(value));
        std::memcpy(p, &bytes, 4);
        return;
    }
    case 8: {
        const uint64_t bytes = __builtin_bswap64(value);
        std::memcpy(p, &bytes, 8);
        return;
    }
    default:
        for (unsigned i = width; i-- > 0;)
            *p++ = uint8_t(value >> (8 * i));
    }
}

// A number's object: its marker and its big-endian bytes.
std::string_view encodeNumber(unsigned char (&buffer)[9], uint8_t marker, uint64_t value, unsigned width)
{
    // The view returned points into the caller's buffer, so it must be stored before that buffer
    // goes out of scope. Nine bytes hold the marker and the widest number.
    buffer[0] = marker;
    storeBigEndian(buffer + 1, value, width);
    return std::string_view(reinterpret_cast<const char*>(buffer), 1 + width);
}

// Smallest of the widths the platform writes (1, 2, 4 or 8 bytes) that holds the unsigned value.
unsigned widthOf(uint64_t value)
{
    if (value <= 0xFF)
        return 1;
    if (value <= 0xFFFF)
        return 2;
    if (value <= 0xFFFFFFFFull)
        return 4;
    return 8;
}

// Integer markers carry the width as a power of two in their low nibble: 4 bytes give 2, hence
// 0x12.
unsigned log2Width(unsigned width)
{
    return width == 1 ? 0 : width == 2 ? 1 : width == 4 ? 2 : 3;
}

// Counts up to 14 fit in the marker's low nibble; 15 there says that an integer object with the
// real count follows. An ASCII string of 300 characters starts 0x5F 0x11 0x01 0x2C, and one of
// exactly 15 starts 0x5F 0x10 0x0F.
template <class Bytes>
void appendCountedMarker(Bytes& out, uint8_t type, uint64_t count)
{
    if (count < 0xF) {
        out.push_back(char(uint8_t((type << 4) | count)));
        return;
    }
    out.push_back(char(uint8_t((type << 4) | 0xF)));
    const unsigned width = widthOf(count);
    out.push_back(char(uint8_t(0x10 | log2Width(width))));
    appendBigEndian(out, count, width);
}

// Leaves longer than this are rarely repeated and costly to hash: they are written as they come.
constexpr size_t dedupLimit = 256;

size_t hashOf(std::string_view bytes)
{
    return std::hash<std::string_view>()(bytes);
}

} // namespace

std::string_view MyBinaryPlistWriter::leafBytes(Ref ref) const
{
    // The view is good until the next append to _leafBytes, which may move the buffer.
    const Object& object = _objects[ref];
    return std::string_view(_leafBytes).substr(object.start, object.length);
}

MyBinaryPlistWriter::Ref MyBinaryPlistWriter::appendLeaf(std::string_view encoded)
{
    const Ref ref = Ref(_objects.size());
    _objects.push_back({_leafBytes.size(), uint32_t(encoded.size()), 0});
    _leafBytes.append(encoded);
    return ref;
}

void MyBinaryPlistWriter::growLeafTable()
{
    // The size stays a power of two, so that size - 1 works as a mask. A larger mask changes where
    // a leaf belongs, so the slots are hashed again instead of copied; no bytes are compared,
    // since the entries already differ.
    std::vector<Ref> table(_leafTable.empty() ? 1024 : _leafTable.size() * 2, 0);
    const size_t mask = table.size() - 1;
    for (const Ref slot : _leafTable) {
        if (slot == 0)
            continue;
        size_t i = hashOf(leafBytes(slot - 1)) & mask;
        while (table[i] != 0)
            i = (i + 1) & mask;
        table[i] = slot;
    }
    _leafTable = std::move(table);
}

MyBinaryPlistWriter::Ref MyBinaryPlistWriter::addLeaf(std::string_view encoded)
{
    if (encoded.size() > dedupLimit)
        return appendLeaf(encoded);
    // At most half the slots are filled, so probing always meets a free one and ends. The first
    // call also gets its table here, before the mask is taken from its size. With 1024 slots, a
    // call made when 512 leaves are held doubles the table.
    if (2 * (_leafCount + 1) > _leafTable.size())
        growLeafTable();
    const size_t mask = _leafTable.size() - 1;
    size_t i = hashOf(encoded) & mask;
    for (; _leafTable[i] != 0; i = (i + 1) & mask) {
        if (leafBytes(_leafTable[i] - 1) == encoded)
            return _leafTable[i] - 1;
    }
    const Ref ref = appendLeaf(encoded);
    // The probe stopped at this free slot, and appendLeaf leaves the table alone, so i is still
    // right.
    _leafTable[i] = ref + 1;
    ++_leafCount;
    return ref;
}

// Widths below 8 are read back as unsigned, so 200 fits in one byte as 0x10 0xC8, while -1 needs
// all eight.
MyBinaryPlistWriter::Ref MyBinaryPlistWriter::addInteger(int64_t value)
{
    // Negative values are written as 8-byte two's complement, as the platform does.
    const unsigned width = value < 0 ? 8 : widthOf(uint64_t(value));
    unsigned char buffer[9];
    return addLeaf(encodeNumber(buffer, uint8_t(0x10 | log2Width(width)), uint64_t(value), width));
}

// Equality is that of the bit pattern: 0.0 and -0.0 stay two objects. The marker is part of the
// compared bytes, so a float and a double do not merge either.
MyBinaryPlistWriter::Ref MyBinaryPlistWriter::addDouble(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    unsigned char buffer[9];
    return addLeaf(encodeNumber(buffer, 0x23, bits, 8));
}

MyBinaryPlistWriter::Ref MyBinaryPlistWriter::addFloat(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    unsigned char buffer[9];
    return addLeaf(encodeNumber(buffer, 0x22, bits, 4));
}

// The count is in UTF-16 units, so a character outside the basic plane counts as two. Empty text
// stays ASCII and becomes the single byte 0x50.
MyBinaryPlistWriter::Ref MyBinaryPlistWriter::addString(const QString& text)
{
    bool ascii = true;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    _scratch.clear();
    if (ascii) {
        appendCountedMarker(_scratch, 0x5, uint64_t(text.size()));
        for (const QChar c : text)
            _scratch.push_back(char(c.unicode()));
    } else {
        appendCountedMarker(_scratch, 0x6, uint64_t(text.size()));
        for (const QChar c : text)
            appendBigEndian(_scratch, c.unicode(), 2);
    }
    return addLeaf(_scratch);
}

MyBinaryPlistWriter::Ref MyBinaryPlistWriter::addAsciiString(std::string_view text)
{
    _scratch.clear();
    appendCountedMarker(_scratch, 0x5, text.size());
    _scratch.append(text);
    return addLeaf(_scratch);
}

MyBinaryPlistWriter::Ref MyBinaryPlistWriter::addData(const QByteArray& bytes)
{
    // This limit is on the content, while addLeaf's is on the encoded bytes: 253 bytes with their
    // 3-byte header make 256 and are shared, whereas 254 to 256 bytes go through _scratch but are
    // still appended unshared.
    if (size_t(bytes.size()) > dedupLimit) { // a nested archive: straight into place, without a copy on the way
        const Ref ref = Ref(_objects.size());
        const size_t start = _leafBytes.size();
        appendCountedMarker(_leafBytes, 0x4, uint64_t(bytes.size()));
        _leafBytes.append(bytes.constData(), size_t(bytes.size()));
        _objects.push_back({start, uint32_t(_leafBytes.size() - start), 0});
        return ref;
    }
    _scratch.clear();
    appendCountedMarker(_scratch, 0x4, uint64_t(bytes.size()));
    _scratch.append(bytes.constData(), size_t(bytes.size()));
    return addLeaf(_scratch);
}

MyBinaryPlistWriter::Ref MyBinaryPlistWriter::addUid(uint32_t value)
{
    // References of one archive are dense small numbers: a table beats hashing them.
    if (value < _uids.size() && _uids[value] != 0)
        return _uids[value] - 1;
    // The low nibble of a reference's marker is its width less one: 300 is written 0x81 0x01 0x2C.
    const unsigned width = widthOf(value);
    unsigned char buffer[9];
    const std::string_view encoded = encodeNumber(buffer, uint8_t(0x80 | (width - 1)), value, width);
    // The bound keeps one large value from stretching the table to its size; values from 2^24 up
    // are shared through the hash table instead.
    const bool tabled = value < (1u << 24);
    const Ref ref = tabled ? appendLeaf(encoded) : addLeaf(encoded);
    if (tabled) {
        // Growing by half the old size beyond what is needed keeps rising values from resizing at
        // each call: value 100 with 100 entries gives 151.
        if (value >= _uids.size())
            _uids.resize(size_t(value) + 1 + _uids.size() / 2, 0);
        _uids[value] = ref + 1;
    }
    return ref;
}

MyBinaryPlistWriter::Ref MyBinaryPlistWriter::addContainer(uint8_t type, std::span<const Ref> first,
                                                           std::span<const Ref> second)
{
    // Containers are not compared with earlier ones, so equal arrays become separate objects. A
    // dictionary's keys all precede its values, the order in which the file holds them.
    const Ref ref = Ref(_objects.size());
    _objects.push_back({_references.size(), uint32_t(first.size() + second.size()), type});
    _references.insert(_references.end(), first.begin(), first.end());
    _references.insert(_references.end(), second.begin(), second.end());
    return ref;
}

MyBinaryPlistWriter::Ref MyBinaryPlistWriter::addArray(std::span<const Ref> elements)
{
    return addContainer(0xA, elements, {});
}

MyBinaryPlistWriter::Ref MyBinaryPlistWriter::addDictionary(std::span<const Ref> keys, std::span<const Ref> values)
{
    MY_PRECONDITION(keys.size() == values.size());
    return addContainer(0xD, keys, values);
}

QByteArray MyBinaryPlistWriter::finish(Ref top) const
{
    // The width must fit the highest number, not the count: 256 objects still take one byte. The
    // test keeps an empty list from wrapping around.
    const unsigned refSize = widthOf(_objects.size() > 0 ? _objects.size() - 1 : 0);
    // The containers' headers, then the file laid out in one buffer of its exact size.
    std::string headers;
    std::vector<uint32_t> headerEnds; // per container, in object order
    uint64_t objectBytes = 0;
    for (const Object& object : _objects) {
        if (object.containerMarker == 0) {
            objectBytes += object.length;
            continue;
        }
        appendCountedMarker(headers, object.containerMarker,
                            object.containerMarker == 0xD ? object.length / 2 : object.length);
        headerEnds.push_back(uint32_t(headers.size()));
        objectBytes += uint64_t(object.length) * refSize;
    }
    objectBytes += headers.size();
    const uint64_t offsetTable = 8 + objectBytes;
    // The table lies after every object, so a width that holds its offset holds theirs too.
    const unsigned offsetSize = widthOf(offsetTable);
    // Uninitialized memory means that the code below must fill every byte. A lone integer 5 gives
    // 8 + 2 bytes, a one-byte offset table and the 32-byte trailer: 43 in all.
    QByteArray file(qsizetype(offsetTable + _objects.size() * offsetSize + 32), Qt::Uninitialized);
    unsigned char* out = reinterpret_cast<unsigned char*>(file.data());
    unsigned char* table = out + offsetTable;
    auto put = [](unsigned char*& p, uint64_t value, unsigned width) {
        storeBigEndian(p, value, width);
        p += width;
    };
    std::memcpy(out, "bplist00", 8);
    unsigned char* p = out + 8;
    size_t container = 0;
    uint32_t headerStart = 0;
    // Objects and their offsets are written side by side through two pointers. This pass must
    // visit the objects in the same order as the first, because headers are matched to containers
    // by position alone.
    for (const Object& object : _objects) {
        put(table, uint64_t(p - out), offsetSize);
        if (object.containerMarker == 0) {
            std::memcpy(p, _leafBytes.data() + object.start, object.length);
            p += object.length;
            continue;
        }
        const uint32_t headerEnd = headerEnds[container++];
        std::memcpy(p, headers.data() + headerStart, headerEnd - headerStart);
        p += headerEnd - headerStart;
        headerStart = headerEnd;
        for (uint32_t i = 0; i < object.length; ++i)
            put(p, _references[object.start + i], refSize);
    }
    // After the last offset, table points just past the offset table, where the trailer starts: 6
    // zero bytes, 2 widths and 3 numbers of 8 bytes.
    unsigned char* trailer = table;
    std::memset(trailer, 0, 6);
    trailer += 6;
    *trailer++ = uint8_t(offsetSize);
    *trailer++ = uint8_t(refSize);
    put(trailer, _objects.size(), 8);
    put(trailer, top, 8);
    put(trailer, offsetTable, 8);
    return file;
}

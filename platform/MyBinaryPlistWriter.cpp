#include "MyBinaryPlistWriter.h"

#include "MyPrecondition.h"

#include <cstring>

namespace {

void appendBigEndian(std::string& out, uint64_t value, unsigned width)
{
    for (unsigned i = width; i-- > 0;)
        out.push_back(char(uint8_t(value >> (8 * i))));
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

unsigned log2Width(unsigned width)
{
    return width == 1 ? 0 : width == 2 ? 1 : width == 4 ? 2 : 3;
}

} // namespace

void MyBinaryPlistWriter::appendCountedMarker(std::string& out, uint8_t type, uint64_t count) const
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

MyBinaryPlistWriter::Ref MyBinaryPlistWriter::addLeaf(std::string_view encoded)
{
    if (const auto found = _leaves.find(encoded); found != _leaves.end())
        return found->second;
    const Ref ref = Ref(_objects.size());
    _objects.push_back({_leafBytes.size(), uint32_t(encoded.size()), 0});
    _leafBytes.append(encoded);
    _leaves.emplace(std::string(encoded), ref);
    return ref;
}

MyBinaryPlistWriter::Ref MyBinaryPlistWriter::addInteger(int64_t value)
{
    _scratch.clear();
    // Negative values are written as 8-byte two's complement, as the platform does.
    const unsigned width = value < 0 ? 8 : widthOf(uint64_t(value));
    _scratch.push_back(char(uint8_t(0x10 | log2Width(width))));
    appendBigEndian(_scratch, uint64_t(value), width);
    return addLeaf(_scratch);
}

MyBinaryPlistWriter::Ref MyBinaryPlistWriter::addDouble(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    _scratch.clear();
    _scratch.push_back(char(0x23));
    appendBigEndian(_scratch, bits, 8);
    return addLeaf(_scratch);
}

MyBinaryPlistWriter::Ref MyBinaryPlistWriter::addFloat(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    _scratch.clear();
    _scratch.push_back(char(0x22));
    appendBigEndian(_scratch, bits, 4);
    return addLeaf(_scratch);
}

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
    _scratch.clear();
    const unsigned width = widthOf(value);
    _scratch.push_back(char(uint8_t(0x80 | (width - 1))));
    appendBigEndian(_scratch, value, width);
    const Ref ref = addLeaf(_scratch);
    if (value < (1u << 24)) {
        if (value >= _uids.size())
            _uids.resize(size_t(value) + 1 + _uids.size() / 2, 0);
        _uids[value] = ref + 1;
    }
    return ref;
}

MyBinaryPlistWriter::Ref MyBinaryPlistWriter::addContainer(uint8_t type, std::span<const Ref> first,
                                                           std::span<const Ref> second)
{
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
    const unsigned refSize = widthOf(_objects.size() > 0 ? _objects.size() - 1 : 0);
    std::string out;
    out.reserve(_leafBytes.size() + _references.size() * refSize + _objects.size() * 5 + 64);
    out.append("bplist00");
    std::vector<uint64_t> offsets;
    offsets.reserve(_objects.size());
    for (const Object& object : _objects) {
        offsets.push_back(out.size());
        if (object.containerMarker == 0) {
            out.append(_leafBytes, object.start, object.length);
            continue;
        }
        const uint64_t count = object.containerMarker == 0xD ? object.length / 2 : object.length;
        appendCountedMarker(out, object.containerMarker, count);
        for (uint32_t i = 0; i < object.length; ++i)
            appendBigEndian(out, _references[object.start + i], refSize);
    }
    const uint64_t offsetTable = out.size();
    const unsigned offsetSize = widthOf(offsetTable);
    for (const uint64_t offset : offsets)
        appendBigEndian(out, offset, offsetSize);
    out.append(6, '\0');
    out.push_back(char(offsetSize));
    out.push_back(char(refSize));
    appendBigEndian(out, _objects.size(), 8);
    appendBigEndian(out, top, 8);
    appendBigEndian(out, offsetTable, 8);
    return QByteArray(out.data(), qsizetype(out.size()));
}

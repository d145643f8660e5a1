#pragma once
// Writes a binary property list ("bplist00") as the original platform did: integers in the smallest of 1, 2, 4
// and 8 bytes (negative ones in 8), doubles in 8 bytes and floats in 4, ASCII strings as bytes and others as
// UTF-16, equal strings, numbers, references and short data stored once. Objects are added children first; a container
// names the objects it holds by the numbers that adding them returned.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class MyBinaryPlistWriter {
public:
    using Ref = uint32_t;

    Ref addInteger(int64_t value);
    Ref addDouble(double value);
    Ref addFloat(float value);
    Ref addString(const QString& text);
    Ref addAsciiString(std::string_view text); // text known to be 7-bit
    Ref addData(const QByteArray& bytes);
    Ref addUid(uint32_t value);
    Ref addArray(std::span<const Ref> elements);
    Ref addDictionary(std::span<const Ref> keys, std::span<const Ref> values);

    // The finished file, with `top` as its top object.
    QByteArray finish(Ref top) const;

private:
    struct Object {
        uint64_t start;  // in _leafBytes, or in _references for a container
        uint32_t length; // bytes of a leaf; references of a container (two per pair of a dictionary)
        uint8_t containerMarker; // 0 for a leaf, else the container's type in the high nibble
    };
    Ref addLeaf(std::string_view encoded);
    Ref appendLeaf(std::string_view encoded);
    std::string_view leafBytes(Ref ref) const;
    void growLeafTable();
    Ref addContainer(uint8_t type, std::span<const Ref> first, std::span<const Ref> second);

    std::string _leafBytes;
    std::vector<Ref> _references;
    std::vector<Object> _objects;
    // Leaves already written, by the hash of their bytes (open addressing; slot: object + 1, 0 when free).
    std::vector<Ref> _leafTable;
    size_t _leafCount = 0;
    std::vector<Ref> _uids; // uid value -> object + 1 (0: not yet added)
    std::string _scratch;
};

#pragma once
// A read-only view of a binary property list ("bplist00"), checked whole before anything is read from it.
// Documents come from outside: the check refuses a file whose trailer, offset table, object headers, sizes or
// references do not fit its length, whose containers nest too deep, refer to themselves or would expand into a
// tree far larger than the file, or whose object types a keyed archive never holds. Once a file has passed, reading any object is a bounded, allocation-free look-up
// into the bytes (strings and data excepted), and nothing is ever expanded into a tree.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

class MyBinaryPlist {
public:
    using Ref = uint32_t; // index of an object in the offset table

    enum class Kind : uint8_t { Boolean, Integer, Real, Data, String, Uid, Array, Dictionary };

    // Larger files are refused before anything is looked at.
    static constexpr qsizetype maximumSize = 32 * 1024 * 1024;
    // Deepest nesting of arrays and dictionaries that a file may have (a keyed archive needs four levels).
    static constexpr int maximumDepth = 32;

    // True when the bytes begin like a binary property list of the version read here (the check may still
    // refuse them).
    static bool hasHeader(const QByteArray& bytes);

    // Checks the bytes and answers the view, or nothing with the reason in `reason`.
    static std::optional<MyBinaryPlist> open(const QByteArray& bytes, QString* reason = nullptr);

    Ref topObject() const { return _topObject; }
    uint64_t objectCount() const { return _objectCount; }

    Kind kind(Ref object) const;

    // Value of a number, whatever its width: integers of 1, 2 and 4 bytes are unsigned, of 8 bytes signed.
    int64_t integer(Ref object) const;
    double real(Ref object) const;
    bool boolean(Ref object) const;
    uint32_t uid(Ref object) const;

    QString string(Ref object) const;
    bool stringEquals(Ref object, std::string_view ascii) const;
    QByteArray data(Ref object) const;

    // The elements of an array, for repeated access without reading its header again.
    struct Elements {
        uint64_t payload = 0;
        uint64_t count = 0;
    };
    Elements elements(Ref array) const;
    Ref element(const Elements& elements, uint64_t index) const
    {
        return reference(elements.payload + index * _refSize);
    }

    // Number of elements of an array, or of key-value pairs of a dictionary.
    uint64_t count(Ref container) const;
    Ref element(Ref array, uint64_t index) const;
    Ref key(Ref dictionary, uint64_t index) const;
    Ref value(Ref dictionary, uint64_t index) const;
    // The value under an ASCII key, nothing when the dictionary has no such key.
    std::optional<Ref> value(Ref dictionary, std::string_view key) const;
    // Same, searching from `position` onwards (and around), which it then leaves after the key found: reading
    // keys in the order they were written finds each one at the first try.
    std::optional<Ref> value(Ref dictionary, std::string_view key, uint64_t& position) const;

private:
    struct Header {
        uint8_t marker;
        uint64_t count;     // elements, pairs, bytes or UTF-16 units
        uint64_t payload;   // offset of the first byte after the marker and its count
    };

    MyBinaryPlist() = default;
    bool check(QString& reason);
    bool checkObject(Ref object, QString& reason) const;
    bool checkNesting(QString& reason) const;
    uint64_t offsetOf(Ref object) const { return readUnsigned(_offsetTable + uint64_t(object) * _offsetSize, _offsetSize); }
    Header header(Ref object) const;
    uint64_t readUnsigned(uint64_t offset, unsigned width) const
    {
        const unsigned char* p = _data + offset;
        switch (width) { // the widths that writers use, read without a loop
        case 1:
            return p[0];
        case 2:
            return (uint64_t(p[0]) << 8) | p[1];
        case 4: {
            uint32_t value;
            std::memcpy(&value, p, 4);
            return __builtin_bswap32(value);
        }
        case 8: {
            uint64_t value;
            std::memcpy(&value, p, 8);
            return __builtin_bswap64(value);
        }
        default: {
            uint64_t value = 0;
            for (unsigned i = 0; i < width; ++i)
                value = (value << 8) | p[i];
            return value;
        }
        }
    }
    Ref reference(uint64_t offset) const { return Ref(readUnsigned(offset, _refSize)); }
    const unsigned char* bytes() const { return _data; }
    uint8_t markerOf(Ref object) const { return _data[offsetOf(object)]; }

    QByteArray _bytes;
    const unsigned char* _data = nullptr; // _bytes' buffer, shared by every copy of it
    uint64_t _objectCount = 0;
    Ref _topObject = 0;
    uint64_t _offsetTable = 0;
    unsigned _offsetSize = 0;
    unsigned _refSize = 0;
};

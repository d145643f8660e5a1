#pragma once

// Builds PNG files chunk by chunk, for crafted headers in the tests and benchmarks of the resolution reader.
#include <QByteArray>
#include <QtEndian>

#include <cstdint>

namespace test {

inline QByteArray bigEndian32(uint32_t value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian<quint32>(value, bytes.data());
    return bytes;
}

// The CRC of PNG chunks (ISO 3309).
inline uint32_t crc32(const QByteArray& bytes)
{
    uint32_t crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= uchar(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
    }
    return ~crc;
}

inline QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    const QByteArray typeAndData = type + data;
    return bigEndian32(uint32_t(data.size())) + typeAndData + bigEndian32(crc32(typeAndData));
}

} // namespace test

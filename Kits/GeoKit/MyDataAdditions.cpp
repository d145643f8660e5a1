/*
 * Copies unsigned integers out of a byte buffer into the caller's array, converting the wider ones
 * from little-endian to the host's order through one shared template.
 */
#include "MyDataAdditions.h"

#include "MyPrecondition.h"

#include <QtEndian>
#include <cstring>

namespace MyDataAdditions {

namespace {

template <typename T>
void readLittleEndian(const QByteArray& data, qsizetype offset, T* values, qsizetype count)
{
    // The offset is checked first so that the subtraction cannot go negative, and dividing avoids
    // overflow in count * sizeof(T). With 10 bytes, offset 3 and 4-byte values, 7 / 4 allows one
    // value.
    MY_PRECONDITION(offset >= 0 && offset <= data.size() && count >= 0 && count <= (data.size() - offset) / qsizetype(sizeof(T)));
    const char* bytes = data.constData() + offset;
    // qFromLittleEndian reads from unaligned addresses, so the offset need not be a multiple of
    // the value's size.
    for (qsizetype i = 0; i < count; ++i)
        values[i] = qFromLittleEndian<T>(bytes + i * qsizetype(sizeof(T)));
}

} // namespace

void readAtOffset(const QByteArray& data, qsizetype offset, uint8_t* values, qsizetype count)
{
    MY_PRECONDITION(offset >= 0 && offset <= data.size() && count >= 0 && count <= data.size() - offset);
    std::memcpy(values, data.constData() + offset, size_t(count));
}

void readAtOffset(const QByteArray& data, qsizetype offset, uint16_t* values, qsizetype count)
{
    readLittleEndian(data, offset, values, count);
}

void readAtOffset(const QByteArray& data, qsizetype offset, uint32_t* values, qsizetype count)
{
    readLittleEndian(data, offset, values, count);
}

} // namespace MyDataAdditions

#pragma once
// Little-endian integers read out of a byte buffer (the RPL tile index is written that way). The range read must lie
// inside the data (precondition): callers check the length of outside data first.
#include <QByteArray>
#include <cstdint>

namespace MyDataAdditions {

void readAtOffset(const QByteArray& data, qsizetype offset, uint8_t* values, qsizetype count);
void readAtOffset(const QByteArray& data, qsizetype offset, uint16_t* values, qsizetype count = 1);
void readAtOffset(const QByteArray& data, qsizetype offset, uint32_t* values, qsizetype count = 1);

} // namespace MyDataAdditions

#pragma once
// Placement of a text in its cell range: bits 0-1 horizontal, bits 4-5 vertical. Forms combine one of each,
// for example MyAlignmentLeft | MyAlignmentBottom (0x21).
#include <cstdint>

inline constexpr uint8_t MyAlignmentLeft = 0x01;
inline constexpr uint8_t MyAlignmentRight = 0x02;
inline constexpr uint8_t MyAlignmentCenter = 0x03;
inline constexpr uint8_t MyAlignmentTop = 0x10;
inline constexpr uint8_t MyAlignmentBottom = 0x20;
inline constexpr uint8_t MyAlignmentMiddle = 0x30;

inline constexpr uint8_t MyAlignmentHorizontalMask = 0x03;
inline constexpr uint8_t MyAlignmentVerticalMask = 0x30;

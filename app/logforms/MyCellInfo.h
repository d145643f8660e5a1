#pragma once
// An inclusive range of cells of a form grid: columns by letter code ('A' = 65 is the first column),
// rows counted from 1.
#include <cstdint>

struct MyCellInfo {
    int8_t left = 0;
    int8_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;

    bool operator==(const MyCellInfo&) const = default;
};

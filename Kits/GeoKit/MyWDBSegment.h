#pragma once
// One segment of a WDB outline: its number and rank as the file gives them, and the range of its points in the
// data's point buffer (beginIndex to endIndex - 1).
#include <cstdint>

class MyWDBSegment {
public:
    // Throws MyPreconditionError unless 0 <= beginIndex <= endIndex.
    MyWDBSegment(int32_t number, int32_t rank, int32_t beginIndex, int32_t endIndex);

    int32_t number() const { return _number; }
    int32_t rank() const { return _rank; }
    int32_t beginIndex() const { return _beginIndex; }
    int32_t endIndex() const { return _endIndex; }

private:
    int32_t _number;
    int32_t _rank;
    int32_t _beginIndex;
    int32_t _endIndex;
};

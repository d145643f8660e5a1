/*
 * Builds a segment from its file values and refuses a point range that is negative or reversed; an
 * empty range, both indices equal, passes.
 */
#include "MyWDBSegment.h"

#include "MyPrecondition.h"

MyWDBSegment::MyWDBSegment(int32_t number, int32_t rank, int32_t beginIndex, int32_t endIndex)
    : _number(number)
    , _rank(rank)
    , _beginIndex(beginIndex)
    , _endIndex(endIndex)
{
    MY_PRECONDITION(beginIndex >= 0);
    MY_PRECONDITION(endIndex >= beginIndex);
}

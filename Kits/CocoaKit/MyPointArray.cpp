/*
 * Stores points in the shared growable buffer, adding the typed append and the element size that
 * the base class needs to allocate.
 */
#include "MyPointArray.h"

std::unique_ptr<MyPointArray> MyPointArray::create(uint64_t capacity, bool freeMemory)
{
    std::unique_ptr<MyPointArray> array(new MyPointArray(freeMemory));
    if (!array->initWithCapacity(capacity, "-[MyPointArray initWithCapacity:freeMemory:]"))
        return nullptr;
    return array;
}

std::unique_ptr<MyPointArray> MyPointArray::create(uint64_t)
{
    return create(100, true);
}

bool MyPointArray::addValue(QPointF value)
{
    if (!checkCapacity())
        return false;
    values()[_count] = value;
    ++_count;
    return true;
}

bool MyPointArray::byteSizeForCapacity(uint64_t capacity, size_t& byteSize) const
{
    // At 16 bytes a point, 2^60 points overflow a 64-bit size and are refused.
    return !__builtin_mul_overflow(capacity, sizeof(QPointF), &byteSize);
}

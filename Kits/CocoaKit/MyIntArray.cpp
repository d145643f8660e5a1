/*
 * Puts a typed append and a four-byte element size on the shared growable buffer; the factories
 * hand out an array only once its buffer exists.
 */
#include "MyIntArray.h"

std::unique_ptr<MyIntArray> MyIntArray::create(uint64_t capacity, bool freeMemory)
{
    std::unique_ptr<MyIntArray> array(new MyIntArray(freeMemory));
    if (!array->initWithCapacity(capacity, "-[MyIntArray initWithCapacity:freeMemory:]"))
        return nullptr;
    return array;
}

std::unique_ptr<MyIntArray> MyIntArray::create(uint64_t)
{
    return create(100, true);
}

bool MyIntArray::addValue(int32_t value)
{
    if (!checkCapacity())
        return false;
    // values() is read after checkCapacity() because growing may move the buffer.
    values()[_count] = value;
    ++_count;
    return true;
}

bool MyIntArray::byteSizeForCapacity(uint64_t capacity, size_t& byteSize) const
{
    return !__builtin_mul_overflow(capacity, sizeof(int32_t), &byteSize);
}

#pragma once
// A growable buffer of 32-bit signed integers.
#include "MyPrimitiveArray.h"

#include <memory>

class MyIntArray : public MyPrimitiveArray {
public:
    // Room for `capacity` values (at least 1); null when the buffer cannot be allocated.
    // With freeMemory false the buffer read through values() belongs to the caller, who frees it with free().
    static std::unique_ptr<MyIntArray> create(uint64_t capacity, bool freeMemory);
    // Room for 100 values, whatever the hint (callers pass counts that may be 0); the array frees its buffer.
    static std::unique_ptr<MyIntArray> create(uint64_t capacityHint = 100);

    // Appends a value; false (nothing stored) when the buffer cannot grow.
    bool addValue(int32_t value);
    // The first value; valid until addValue() or adjustCapacity() or, when the array frees it, its destruction.
    int32_t* values() const { return static_cast<int32_t*>(_values); }

protected:
    bool byteSizeForCapacity(uint64_t capacity, size_t& byteSize) const override;

private:
    explicit MyIntArray(bool freeMemory) : MyPrimitiveArray(freeMemory) {}
};

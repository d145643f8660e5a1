#pragma once
// A growable, contiguous buffer of fixed-size plain values. Used by one thread at a time.
// The buffer comes from the C allocator so that a caller can take it over (see freeMemory) and free() it later.
#include <cstddef>
#include <cstdint>

class MyPrimitiveArray {
public:
    virtual ~MyPrimitiveArray();
    MyPrimitiveArray(const MyPrimitiveArray&) = delete;
    MyPrimitiveArray& operator=(const MyPrimitiveArray&) = delete;

    uint64_t count() const { return _count; }
    uint64_t capacity() const { return _capacity; }
    // Forgets the values; the buffer and the capacity stay.
    void removeAllValues() { _count = 0; }
    // True when one more value fits, growing the buffer to twice its capacity when needed.
    bool checkCapacity();
    // Shrinks the buffer to the values stored (never below one value), before a caller takes it.
    void adjustCapacity();

protected:
    explicit MyPrimitiveArray(bool freeMemory);
    // Second step of construction, once the element size is known: allocates room for `capacity` values.
    bool initWithCapacity(uint64_t capacity, const char* methodName);
    // The buffer size for `capacity` values; false when it cannot be represented.
    virtual bool byteSizeForCapacity(uint64_t capacity, size_t& byteSize) const = 0;
    bool setupCapacity(uint64_t newCapacity);

    uint64_t _capacity = 0;
    uint64_t _count = 0;
    void* _values = nullptr;
    // When false, whoever read the buffer owns it and frees it with free(); the array leaves it alone.
    bool _freeMemory = true;
};

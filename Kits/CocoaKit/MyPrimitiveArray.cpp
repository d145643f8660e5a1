/*
 * Keeps the values in one C-allocated block that is resized by realloc, with the subclass
 * supplying only the byte size. initWithCapacity() has to succeed first, because checkCapacity()
 * grows by doubling the capacity it finds. Growing and shrinking both go through setupCapacity(),
 * which changes the fields only after the allocation has succeeded.
 */
#include "MyPrimitiveArray.h"

#include "CocoaKitLog.h"
#include "MyPrecondition.h"

#include <cstdlib>
#include <limits>

MyPrimitiveArray::MyPrimitiveArray(bool freeMemory)
    : _freeMemory(freeMemory)
{
}

MyPrimitiveArray::~MyPrimitiveArray()
{
    if (_values != nullptr && _freeMemory)
        std::free(_values);
}

bool MyPrimitiveArray::initWithCapacity(uint64_t capacity, const char* methodName)
{
    MY_PRECONDITION(capacity >= 1);
    // This reaches the virtual byteSizeForCapacity(), so it cannot run in the base constructor,
    // where the subclass's override is not yet in effect.
    if (!setupCapacity(capacity)) {
        MyLog(lcCocoaKit, "%s failed to allocate for %llu values", methodName,
              static_cast<unsigned long long>(capacity));
        return false;
    }
    MY_PRECONDITION((_capacity >= 1) && (_values != NULL));
    return true;
}

bool MyPrimitiveArray::checkCapacity()
{
    MY_PRECONDITION(_count <= _capacity);
    if (_count < _capacity)
        return true;
    // Above half the range, doubling would wrap round to a smaller number.
    if (_capacity > std::numeric_limits<uint64_t>::max() / 2) {
        MyLog(lcCocoaKit, "%s cannot grow beyond %llu values", "-[MyPrimitiveArray checkCapacity]",
              static_cast<unsigned long long>(_capacity));
        return false;
    }
    return setupCapacity(_capacity * 2);
}

void MyPrimitiveArray::adjustCapacity()
{
    // The capacity never drops below one value, so an empty array keeps a buffer and stays usable.
    const uint64_t wanted = _count >= 1 ? _count : 1;
    // With 3 of 100 places used this shrinks to 3. A failed shrink is only logged, as the larger
    // buffer still serves.
    if (wanted < _capacity && !setupCapacity(wanted))
        MyLog(lcCocoaKit, "%s failed to adjust capacity", "-[MyPrimitiveArray adjustCapacity]");
}

bool MyPrimitiveArray::setupCapacity(uint64_t newCapacity)
{
    MY_PRECONDITION(newCapacity >= 1);
    MY_PRECONDITION(newCapacity >= _count);
    size_t newByteSize = 0;
    void* newValues = nullptr;
    if (byteSizeForCapacity(newCapacity, newByteSize)) {
        MY_PRECONDITION(newByteSize >= 1);
        if (_capacity == 0) {
            MY_PRECONDITION(_values == NULL);
            newValues = std::malloc(newByteSize);
        } else {
            MY_PRECONDITION(_values != NULL);
            // A failed realloc keeps the old block, so its result must not go straight into
            // _values.
            newValues = std::realloc(_values, newByteSize);
        }
    }
    if (newValues == nullptr) {
        // A size that overflows is reported like an allocation that failed; the array is left as it was.
        MyLog(lcCocoaKit, "%s failed to allocate %zu bytes for %llu values",
              "-[MyPrimitiveArray setupCapacity:]", newByteSize, static_cast<unsigned long long>(newCapacity));
        return false;
    }
    _values = newValues;
    _capacity = newCapacity;
    return true;
}

#pragma once
// A growable buffer of points (x then y, two doubles each).
#include "MyPrimitiveArray.h"

#include <QPointF>
#include <memory>
#include <type_traits>

static_assert(sizeof(QPointF) == 2 * sizeof(double) && std::is_trivially_copyable_v<QPointF>,
              "points are moved with realloc and handed over as plain pairs of doubles");

class MyPointArray : public MyPrimitiveArray {
public:
    // Room for `capacity` points (at least 1); null when the buffer cannot be allocated.
    // With freeMemory false the buffer read through values() belongs to the caller, who frees it with free().
    static std::unique_ptr<MyPointArray> create(uint64_t capacity, bool freeMemory);
    // Room for 100 points, whatever the hint (callers pass counts that may be 0); the array frees its buffer.
    static std::unique_ptr<MyPointArray> create(uint64_t capacityHint = 100);

    // Appends a point; false (nothing stored) when the buffer cannot grow.
    bool addValue(QPointF value);
    // The first point; valid until addValue() or adjustCapacity() or, when the array frees it, its destruction.
    QPointF* values() const { return static_cast<QPointF*>(_values); }

protected:
    bool byteSizeForCapacity(uint64_t capacity, size_t& byteSize) const override;

private:
    explicit MyPointArray(bool freeMemory) : MyPrimitiveArray(freeMemory) {}
};

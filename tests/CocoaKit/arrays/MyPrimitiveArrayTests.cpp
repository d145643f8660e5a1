/*
 * Checks the growing arrays of integers and of points through their shared behaviour: creation,
 * doubling when full, emptying, shrinking and failed allocation. Values go in at the end, and the
 * buffer is read directly through its pointer, which is fetched again after calls that may resize
 * it. The second argument of create decides whether the array frees that buffer or leaves it to
 * the caller.
 */
#include "MyIntArray.h"
#include "MyLog.h"
#include "MyPointArray.h"
#include "MyPrecondition.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>

TEST(MyPrimitiveArray, DefaultArrayHoldsOneHundredValuesWhateverTheHint)
{
    for (uint64_t hint : {uint64_t(0), uint64_t(1), uint64_t(5000)}) {
        auto array = MyIntArray::create(hint);
        ASSERT_TRUE(array);
        EXPECT_EQ(array->capacity(), 100u);
        EXPECT_EQ(array->count(), 0u);
    }
    EXPECT_EQ(MyPointArray::create()->capacity(), 100u);
}

TEST(MyPrimitiveArray, ZeroCapacityIsRefused)
{
    // An explicit capacity of 0 throws with either memory flag, unlike the hint of 0 above, which
    // is ignored.
    EXPECT_THROW(MyIntArray::create(0, true), MyPreconditionError);
    EXPECT_THROW(MyPointArray::create(0, false), MyPreconditionError);
}

TEST(MyPrimitiveArray, GrowsByDoublingAndKeepsValues)
{
    auto array = MyIntArray::create();
    for (int32_t i = 0; i < 100; ++i)
        ASSERT_TRUE(array->addValue(i * 3 - 7));
    EXPECT_EQ(array->capacity(), 100u);
    ASSERT_TRUE(array->addValue(1000));
    EXPECT_EQ(array->capacity(), 200u);
    EXPECT_EQ(array->count(), 101u);
    for (int32_t i = 0; i < 100; ++i)
        ASSERT_EQ(array->values()[i], i * 3 - 7);
    EXPECT_EQ(array->values()[100], 1000);
    // These bring the count from 101 to 401, so the capacity doubles twice: 200 to 400, then 400
    // to 800.
    for (int32_t i = 0; i < 300; ++i)
        array->addValue(i);
    EXPECT_EQ(array->capacity(), 800u);
}

TEST(MyPrimitiveArray, RemoveAllValuesKeepsCapacityAndRestartsAtZero)
{
    auto array = MyPointArray::create();
    for (int i = 0; i < 150; ++i)
        array->addValue(QPointF(i, -i));
    array->removeAllValues();
    EXPECT_EQ(array->count(), 0u);
    EXPECT_EQ(array->capacity(), 200u);
    array->addValue(QPointF(1.5, 2.5));
    EXPECT_EQ(array->count(), 1u);
    EXPECT_EQ(array->values()[0], QPointF(1.5, 2.5));
}

TEST(MyPrimitiveArray, AdjustCapacityShrinksToTheCount)
{
    auto array = MyPointArray::create(500, true);
    for (int i = 0; i < 7; ++i)
        array->addValue(QPointF(i, i * 0.5));
    array->adjustCapacity();
    EXPECT_EQ(array->capacity(), 7u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(array->values()[i], QPointF(i, i * 0.5));
    // Full after shrinking: the next value grows it again.
    EXPECT_TRUE(array->addValue(QPointF(9, 9)));
    EXPECT_EQ(array->capacity(), 14u);
}

TEST(MyPrimitiveArray, EmptyArrayAdjustingItsCapacityStaysUsable)
{
    auto array = MyIntArray::create(500, true);
    EXPECT_NO_THROW(array->adjustCapacity());
    // The capacity stops at 1, not 0: growth doubles, and doubling 0 would never make room for a
    // value.
    EXPECT_EQ(array->capacity(), 1u);
    ASSERT_NE(array->values(), nullptr);
    EXPECT_TRUE(array->addValue(42));
    EXPECT_TRUE(array->addValue(43));
    EXPECT_EQ(array->capacity(), 2u);
    EXPECT_EQ(array->values()[1], 43);
}

TEST(MyPrimitiveArray, TakenBufferOutlivesTheArray)
{
    QPointF* points = nullptr;
    {
        // Passing false leaves the buffer alive when the array is destroyed; the test then owns it
        // and must release it with std::free.
        auto array = MyPointArray::create(500, false);
        for (int i = 0; i < 600; ++i)
            array->addValue(QPointF(i, 2.0 * i));
        array->adjustCapacity();
        // The pointer is taken only after the last resize, since growing or shrinking may move the
        // buffer.
        points = array->values();
        EXPECT_EQ(array->count(), 600u);
    }
    EXPECT_EQ(points[0], QPointF(0, 0));
    EXPECT_EQ(points[599], QPointF(599, 1198));
    std::free(points);
}

TEST(MyPrimitiveArray, SizesThatCannotBeAllocatedFailCleanly)
{
    // A point is two doubles, 16 bytes, so 2^64 / 8 of them need about 2^65 bytes. The 2^61
    // integers of 4 bytes need 2^63, which still fits.
    MyLogCapture capture;
    // The byte size overflows 64 bits.
    EXPECT_EQ(MyPointArray::create(std::numeric_limits<uint64_t>::max() / 8, true), nullptr);
    // Representable, but more memory than any machine has.
    EXPECT_EQ(MyIntArray::create(uint64_t(1) << 61, true), nullptr);
    EXPECT_EQ(capture.count(QStringLiteral("-[MyPointArray initWithCapacity:freeMemory:] failed to allocate for")), 1);
    EXPECT_EQ(capture.count(QStringLiteral("-[MyIntArray initWithCapacity:freeMemory:] failed to allocate for")), 1);
}

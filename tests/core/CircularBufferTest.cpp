/*
 * Checks core::CircularBuffer, a fixed number of slots read oldest first, by filling small buffers
 * and comparing what is left in them. Most tests build their buffer with Filled and read it back
 * with Items, which iterates without removing anything. The overflow flag divides the cases: with
 * it a full buffer gives up its oldest item, without it a single Put throws. Several tests put
 * more items than there are slots, so that reading, growing and bulk writing are tried after the
 * positions have wrapped.
 */
#include "core/CircularBuffer.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace {

using namespace core;

std::vector<int> Items(const CircularBuffer<int>& buffer) {
    std::vector<int> items;
    for (int item : buffer) items.push_back(item);
    return items;
}

// Items go in one by one through Put, so without overflow a list longer than the capacity would
// throw here, before the test's own checks.
CircularBuffer<int> Filled(int capacity, bool overflow, std::initializer_list<int> items) {
    CircularBuffer<int> buffer(capacity, overflow);
    for (int item : items) buffer.Put(item);
    return buffer;
}

TEST(CircularBufferTest, OverflowDropsTheOldestAndPeeksNameNewestFirst) {
    const auto buffer = Filled(3, true, {1, 2, 3, 4, 5});
    EXPECT_EQ(Items(buffer), (std::vector<int>{3, 4, 5}));
    // The oldest item is the last and the newest the first. The middle of three is one step from
    // either end, so Peek(1) and PeekBack(1) both give 4.
    EXPECT_EQ(buffer.PeekLast(), 3);
    EXPECT_EQ(buffer.PeekFirst(), 5);
    EXPECT_EQ(buffer.Peek(1), 4);
    EXPECT_EQ(buffer.PeekBack(1), 4);
    EXPECT_EQ(buffer.Size(), 3);
    EXPECT_EQ(buffer.ToArray(), (std::vector<int>{3, 4, 5}));
    EXPECT_TRUE(buffer.Contains(4));
    EXPECT_FALSE(buffer.Contains(2));
}

TEST(CircularBufferTest, FullBufferWithoutOverflowRefusesAndKeepsItsItems) {
    auto buffer = Filled(3, false, {1, 2, 3});
    try {
        buffer.Put(4);
        FAIL() << "a full buffer took an item";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Buffer is full.");
    }
    EXPECT_EQ(Items(buffer), (std::vector<int>{1, 2, 3}));
}

TEST(CircularBufferTest, BulkPutTakesWhatFitsOrKeepsTheLastWritten) {
    const std::array<int, 5> source{1, 2, 3, 4, 5};
    // Overflow is off unless asked for. A bulk Put then takes what fits and returns that count, 3
    // of 5, where a single Put into a full buffer throws.
    CircularBuffer<int> strict(3);
    EXPECT_EQ(strict.Put(std::span<const int>(source), 0, 5), 3);
    EXPECT_EQ(Items(strict), (std::vector<int>{1, 2, 3}));

    CircularBuffer<int> overflowing(3, true);
    // The 9 moves the write position off the start before the bulk Put. All five items count as
    // written though three remain, and the 6 that follows must push out the 3, the oldest.
    overflowing.Put(9);
    EXPECT_EQ(overflowing.Put(std::span<const int>(source), 0, 5), 5);
    EXPECT_EQ(Items(overflowing), (std::vector<int>{3, 4, 5}));
    overflowing.Put(6);
    EXPECT_EQ(Items(overflowing), (std::vector<int>{4, 5, 6}));
}

TEST(CircularBufferTest, GettingAcrossTheEndOfTheSlotsKeepsOrder) {
    CircularBuffer<int> buffer(3);
    std::vector<int> out;
    // The buffer first fills at i = 3 and gives 1; each later Put fills it again and gives one
    // more, up to 5 at i = 7. The loop after it drains 6 and 7.
    for (int i = 1; i <= 7; ++i) {
        buffer.Put(i);
        if (buffer.IsFull()) out.push_back(buffer.Get());
    }
    while (!buffer.IsEmpty()) out.push_back(buffer.Get());
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(CircularBufferTest, RaisingTheCapacityOfAWrappedBufferKeepsOrderAndRoom) {
    auto buffer = Filled(3, true, {1, 2, 3, 4, 5});
    // The buffer holds 3, 4, 5 with its positions wrapped, so growing has to keep their order and
    // open the new room after the 5. Then 6 and 7 fit exactly and nothing is dropped.
    buffer.SetCapacity(5);
    buffer.Put(6);
    buffer.Put(7);
    EXPECT_EQ(Items(buffer), (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_THROW(buffer.SetCapacity(4), FArgumentRangeError);
    EXPECT_EQ(buffer.Capacity(), 5);
}

TEST(CircularBufferTest, SkipAndBulkGetTakeAtMostWhatIsThere) {
    auto buffer = Filled(3, true, {1, 2, 3, 4, 5});
    buffer.Skip(2);
    EXPECT_EQ(Items(buffer), (std::vector<int>{5}));
    buffer.Skip(10);
    EXPECT_TRUE(buffer.IsEmpty());

    auto two = Filled(3, false, {7, 8});
    // The result has the length asked for, with value-initialized items after the two that were
    // there.
    EXPECT_EQ(two.Get(4), (std::vector<int>{7, 8, 0, 0}));
    EXPECT_TRUE(two.IsEmpty());
}

TEST(CircularBufferTest, CapacityZeroIsFullAndEmpty) {
    // With no slots, a size of 0 equals the capacity, so both states hold at once. Put throws as
    // on a full buffer; with overflow allowed the item is simply lost.
    CircularBuffer<int> buffer(0);
    EXPECT_TRUE(buffer.IsFull());
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_THROW(buffer.Put(1), std::runtime_error);
    buffer.SetAllowOverflow(true);
    buffer.Put(1);
    EXPECT_TRUE(buffer.IsEmpty());
}

TEST(CircularBufferTest, MisuseFailsWithItsMessageAndLeavesTheBuffer) {
    try {
        CircularBuffer<int> negative(-1);
        FAIL();
    } catch (const FArgumentError& error) {
        EXPECT_STREQ(error.what(), "capacity must be greater than or equal to zero.");
        EXPECT_EQ(error.ParamName(), "capacity");
    }
    CircularBuffer<int> empty(2);
    // The unary plus turns each captureless lambda into a function pointer, giving the list one
    // element type. An empty buffer reports std::logic_error, a full one std::runtime_error, and
    // neither catches the other.
    for (auto peek : {+[](CircularBuffer<int>& b) { b.Get(); }, +[](CircularBuffer<int>& b) { b.PeekFirst(); },
                      +[](CircularBuffer<int>& b) { b.PeekLast(); }, +[](CircularBuffer<int>& b) { b.Peek(0); },
                      +[](CircularBuffer<int>& b) { b.PeekBack(0); }}) {
        try {
            peek(empty);
            FAIL();
        } catch (const std::logic_error& error) {
            EXPECT_STREQ(error.what(), "Buffer is empty.");
        }
    }
    EXPECT_EQ(empty.PeekFirstOrDefault(-3), -3);
    EXPECT_FALSE(empty.Remove(0));

    auto buffer = Filled(3, false, {1, 2});
    std::array<int, 4> target{};
    // Three items are asked of a buffer holding two. The 0 still at the front of the target
    // afterwards shows that the refused copy wrote nothing.
    EXPECT_THROW(buffer.CopyTo(0, std::span<int>(target), 0, 3), FArgumentRangeError);
    buffer.CopyTo(std::span<int>(target), 1);
    EXPECT_EQ(target, (std::array<int, 4>{0, 1, 2, 0}));
    // The buffer holds no 99, yet the call succeeds and takes out the oldest item, 1. On the empty
    // buffer above it returned false.
    EXPECT_TRUE(buffer.Remove(99));
    EXPECT_EQ(Items(buffer), (std::vector<int>{2}));
}

TEST(CircularBufferTest, EnumerationReadsTheLiveSize) {
    auto buffer = Filled(4, false, {1, 2, 3});
    std::vector<int> seen;
    // A range-for calls end() once, before the Put, so the iterator comparison itself must read
    // the current size for the 4 to be visited.
    for (int item : buffer) {
        seen.push_back(item);
        if (item == 1) buffer.Put(4);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace

/*
 * Checks small helpers beside the interface code: rectangle arithmetic, a stable sort, a bounded
 * object pool, ground rectangles and a shared watch object. The pool keeps its counters and its
 * switch in static state, so its fixture zeroes the counters before a test and turns pooling off
 * after it.
 */
#include <gtest/gtest.h>

#include "core/FConfigCore.h"
#include "support/EngineFixture.h"
#include "ui2d/FDebugWatcher.h"
#include "ui2d/FLogLines.h"
#include "ui2d/FMemoryPoolSimple.h"
#include "ui2d/FRect.h"
#include "ui2d/ListExtensions.h"
#include "ui2d/RectExtensions.h"

using engine::Rect;
using ui2d::RectExtensions;

namespace {

TEST(RectExtensionsTest, SharedEdgesIntersectAndDistancesAreZeroInside) {
    const Rect square{0, 0, 10, 10};
    EXPECT_TRUE(RectExtensions::CheckIntersect(square, {10, 0, 5, 5}));
    EXPECT_FALSE(RectExtensions::CheckIntersect(square, {10.5f, 0, 5, 5}));
    // The point lies 3 and 4 beyond the far corner at (10, 10), which gives 5.
    EXPECT_FLOAT_EQ(RectExtensions::DistanceToPoint(square, {13, 14}), 5.0f);
    EXPECT_FLOAT_EQ(RectExtensions::DistanceToPoint(square, {3, 10}), 0.0f);
    // The amount applies to each side, so -1 moves the corner in by 1 and takes 2 off width and
    // height.
    EXPECT_EQ(RectExtensions::CloneWithExpansion(square, -1), (Rect{1, 1, 8, 8}));
    EXPECT_EQ(RectExtensions::CloneAndScaleThenOffset(square, 2, 3, 1, 1), (Rect{1, 1, 20, 30}));
}

TEST(ListExtensionsTest, InsertionSortKeepsEqualsInOrder) {
    std::vector<std::pair<int, char>> list{{3, 'a'}, {1, 'x'}, {3, 'b'}, {2, 'y'}};
    ui2d::ListExtensions::InsertionSort(list, [](const auto& l, const auto& r) { return l.first - r.first; });
    EXPECT_EQ(list, (std::vector<std::pair<int, char>>{{1, 'x'}, {2, 'y'}, {3, 'a'}, {3, 'b'}}));
    EXPECT_EQ(ui2d::ListExtensions::GetLastObject(list).second, 'b');
    std::vector<int> empty;
    EXPECT_THROW(ui2d::ListExtensions::GetLastObject(empty), std::out_of_range);
}

class FMemoryPoolSimpleTest : public ::testing::Test {
protected:
    using Pool = ui2d::FMemoryPoolSimple<int>;
    void SetUp() override { Pool::ResetCounters(); }
    void TearDown() override { core::FConfigCore::PoolFLetterQuad = false; }
};

TEST_F(FMemoryPoolSimpleTest, ReusesFreedObjectsOnlyWhilePoolingIsOn) {
    Pool pool;
    auto item = std::make_unique<int>(7);
    int* address = item.get();
    // The object is kept even while pooling is off, which is why the same address comes back once
    // it is on.
    pool.Free(std::move(item));
    EXPECT_NE(pool.Get().get(), address) << "pooling is off";
    EXPECT_EQ(Pool::GetCount, 0);

    core::FConfigCore::PoolFLetterQuad = true;
    EXPECT_EQ(pool.Get().get(), address);
    EXPECT_EQ(Pool::FoundCount, 1);
    // The pool is empty by now, so this makes a new object. CreateCount is still only 1 because
    // the Get with pooling off was not counted.
    pool.Get();
    EXPECT_EQ(Pool::CreateCount, 1);
}

TEST_F(FMemoryPoolSimpleTest, HoldsAtMostAThousand) {
    Pool pool;
    // The loop runs one time more than the limit, and the last object is turned away and counted
    // in NoFreeCount.
    for (std::size_t i = 0; i <= Pool::cMaxPoolItems; ++i) pool.Free(std::make_unique<int>(0));
    EXPECT_EQ(pool.Size(), Pool::cMaxPoolItems);
    EXPECT_EQ(Pool::NoFreeCount, 1);
    EXPECT_EQ(Pool::MaxCount, 1000);

    FLogLines log;
    pool.Free(nullptr);
    EXPECT_EQ(log.CountContaining("Tried to release null pointer into FMemoryPoolSimple"), 1u);
}

TEST(FRectTest, CornersLieOnTheGround) {
    // Half the size goes to each side of the centre: x is 10 ± 2 and z is 20 ± 3. The heights 5
    // and 9 are ignored.
    const ui2d::FRect rect({10, 5, 20}, {4, 9, 6});
    EXPECT_EQ(rect.MinXMaxZ(), engine::Vector3(8, 0, 23));
    EXPECT_EQ(rect.MaxXMinZ(), engine::Vector3(12, 0, 17));
}

class FDebugWatcherTest : public testing_support::EngineFixture {};

TEST_F(FDebugWatcherTest, MakesOneWatchObject) {
    auto* first = ui2d::FDebugWatcher::GetTarget();
    auto* second = ui2d::FDebugWatcher::GetTarget();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->Go().Name(), "FDebugWatcher");
}

}  // namespace

/*
 * Covers the integer grid point: arithmetic, conversion to and from cell ids, the invalid
 * sentinel, hashing and text. The sentinel runs through the whole type, since failed conversions
 * and failed parses return it instead of throwing, and distances to it report a fixed unreachable
 * value.
 */
#include "math/FPoint2.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

using math::Fix64;
using math::FPoint2;

TEST(FPoint2, GridArithmetic) {
    EXPECT_FLOAT_EQ(FPoint2(3, 4).Magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(FPoint2(0, 0).DistanceTo({3, 4}), 5.0f);
    // The id is x + y * width, here 3 + 2 * 10 = 23. A width of 0 cannot be reversed, so SetFromID
    // makes the point invalid.
    EXPECT_EQ(FPoint2(3, 2).ConvertToID(10), 23);
    FPoint2 p;
    p.SetFromID(23, 10);
    EXPECT_EQ(p, FPoint2(3, 2));
    p.SetFromID(5, 0);
    EXPECT_TRUE(p.IsInvalid());
    EXPECT_EQ(FPoint2(1, 2) + FPoint2(3, -4), FPoint2(4, -2));
    EXPECT_EQ(FPoint2(INT_MAX, 0) + FPoint2(1, 0), FPoint2(INT_MIN, 0));  // wraps
    EXPECT_EQ(2 * FPoint2(3, -4), FPoint2(6, -8));
    // Fixed-point coordinates are floored, not truncated: -0.5 becomes -1.
    EXPECT_EQ(FPoint2(Fix64::Make(2.7), Fix64::Make(-0.5)), FPoint2(2, -1));
    // The smaller of the two axis distances, 3 and 2.
    EXPECT_EQ(FPoint2(1, 5).MinimumCardinalDistance({4, 7}), 2);

    std::vector<FPoint2> neighbours;
    FPoint2::zero.AddCardinalPoints(neighbours);
    // The comparison includes the order of the neighbours, so reordering them breaks this test.
    EXPECT_EQ(neighbours, (std::vector<FPoint2>{{-1, 0}, {0, 1}, {1, 0}, {0, -1}}));
}

TEST(FPoint2, InvalidSentinel) {
    // IsInvalid accepts this point although it differs from the sentinel, and its distance is
    // still measured normally.
    const FPoint2 halfInvalid(INT_MIN, 5);
    EXPECT_TRUE(halfInvalid.IsInvalid());
    EXPECT_FALSE(halfInvalid == FPoint2::invalid);
    EXPECT_EQ(halfInvalid.ManhattanDistanceTo(FPoint2(INT_MIN + 648, 5)), 648);
    EXPECT_EQ(FPoint2::invalid.ManhattanDistanceTo(FPoint2(0, 5)), FPoint2::cUnreachable);
    EXPECT_EQ(FPoint2(0, 5).ManhattanDistanceTo(FPoint2::invalid), FPoint2::cUnreachable);
    EXPECT_EQ(FPoint2::invalid.ManhattanDistanceTo(1, 2), FPoint2::cUnreachable);
    EXPECT_EQ(FPoint2(1, 2).ManhattanDistanceTo(-2, 6), 7);
    FPoint2 p(1, 1);
    p.Invalidate();
    EXPECT_EQ(p, FPoint2::invalid);
}

TEST(FPoint2, IndexerHashAndText) {
    FPoint2 p(3, -4);
    EXPECT_EQ(p[0], 3);
    p[1] = 9;
    EXPECT_EQ(p.y, 9);
    EXPECT_THROW(p[2], std::out_of_range);
    EXPECT_EQ(p, FPoint2(3, 9));
    EXPECT_EQ(FPoint2(1, 2).GetHashCode(), 3);
    // Swapped coordinates share a hash, so the set below relies on the comparer's equality to keep
    // (1, 2) and (2, 1) apart.
    EXPECT_EQ(FPoint2(2, 1).GetHashCode(), 3);
    std::unordered_set<FPoint2, math::FPoint2Comparer, math::FPoint2Comparer> set{{1, 2}, {2, 1}, {1, 2}};
    EXPECT_EQ(set.size(), 2u);

    EXPECT_EQ(FPoint2(3, -4).ToString(), "[3, -4]");
    EXPECT_EQ(FPoint2(3, -4).ToStringSimple(), "3, -4");
    struct Case {
        const char* text;
        FPoint2 expected;
    };
    // Spaces may surround a number but not split it from its sign. One sign is allowed, and
    // numbers too large for int are rejected.
    const Case cases[] = {{"3,4", {3, 4}},
                          {" 3, -4 ", {3, -4}},
                          {"+3,4", {3, 4}},
                          {"+-3,4", FPoint2::invalid},
                          {"3,- 4", FPoint2::invalid},
                          {"3,4,5", FPoint2::invalid},
                          {"3;4", FPoint2::invalid},
                          {"3,", FPoint2::invalid},
                          {"x,4", FPoint2::invalid},
                          {"", FPoint2::invalid},
                          {"99999999999,1", FPoint2::invalid}};
    for (const Case& c : cases) EXPECT_EQ(FPoint2::Parse(c.text), c.expected) << c.text;
}

}  // namespace

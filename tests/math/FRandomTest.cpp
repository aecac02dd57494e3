/*
 * Checks the Mersenne Twister, the range draws built on it and the logging variant. The raw
 * generator is compared with std::mt19937, and the range draws are then tested at their limits by
 * planting a chosen output in the state. Other tests compare copied states to show how much output
 * a call consumed. That amount matters as much as the result, since every later draw from the same
 * source depends on it.
 */
#include "math/FRandom.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/FArgumentError.h"
#include "core/FListExtensions.h"
#include "math/FLoggedRandom.h"

namespace {

using math::Fix64;
using math::FixVector3;
using math::FRandom;
using math::MersenneTwister;

/// Undoes the output tempering, so that a test can plant a chosen output in a generator's state.
std::uint32_t Untemper(std::uint32_t y) {
    // The tempering steps are undone in reverse order. A right shift by 18 cancels itself when
    // repeated, as the second shift moves everything out of 32 bits.
    y ^= y >> 18;
    y ^= (y << 15) & MersenneTwister::TemperingMaskC;
    std::uint32_t x = y;
    // The lowest 7 bits are right from the start, so four passes reach 7 + 4 * 7 = 35 bits, enough
    // for the full word.
    for (int i = 0; i < 4; ++i) x = y ^ ((x << 7) & MersenneTwister::TemperingMaskB);  // 7 more bits each pass
    y = x;
    // Two terms suffice here, since a third would shift by 33.
    y ^= (y >> 11) ^ (y >> 22);
    return y;
}

/// A source whose next output is `output`.
void PlantNextOutput(FRandom& random, std::uint32_t output) {
    std::vector<std::uint32_t> state = random.CopyState();
    state[0] = Untemper(output);
    // The last word is the read position. At 0 the next draw tempers state[0] directly, without
    // first regenerating the block.
    state.back() = 0;
    random.SetState(state);
}

TEST(MersenneTwister, AgreesWithTheStandardGenerator) {
    for (int seed : {5489, 0, 1, 42, 2147483647, -1}) {
        MersenneTwister ours(seed);
        std::mt19937 reference(static_cast<std::uint32_t>(seed));
        // 2000 draws pass the 624-word block more than three times, so the regeneration step is
        // compared too.
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(ours.NextUInt32(), reference()) << "seed " << seed << " draw " << i;
    }
    EXPECT_EQ(MersenneTwister(5489).NextUInt32(), 3499211612u);
}

TEST(MersenneTwister, ScaledDraws) {
    MersenneTwister doubles(5489);
    // The leading digits are the first output of this seed scaled to the unit interval: 3499211612
    // / 2^32 is about 0.8147.
    EXPECT_DOUBLE_EQ(doubles.NextDouble(), 0.8147236863931789);
    MersenneTwister g(7);
    EXPECT_THROW(g.NextUInt32(5, 5), core::FArgumentRangeError);
    EXPECT_THROW(g.Next(-1), core::FArgumentRangeError);
    EXPECT_THROW(g.Next(5, 4), core::FArgumentRangeError);
    // The width of this range, 2^32 - 1, does not fit in a signed 32-bit integer.
    EXPECT_THROW(g.Next(INT32_MIN, INT32_MAX), core::FArgumentRangeError);
    EXPECT_EQ(g.NextUInt32(0u), 0u);
    for (int i = 0; i < 1000; ++i) {
        const double d = g.NextDoublePositive();
        ASSERT_TRUE(d > 0 && d < 1);
        const int n = g.Next(-3, 4);
        ASSERT_TRUE(n >= -3 && n < 4);
    }
    std::uint8_t bytes[16] = {};
    g.NextBytes(bytes);
    EXPECT_NE(std::string(bytes, bytes + 16), std::string(16, '\0'));
    const std::vector<std::uint32_t> tooShort(10);
    EXPECT_THROW(MersenneTwister(tooShort, 0), core::FArgumentError);
}

TEST(FRandom, IntegerRanges) {
    // The first output scaled to ten values is about 8.147, which gives 8.
    EXPECT_EQ(FRandom(5489).RangeInt(0, 9), 8);
    FRandom random(11);
    const std::vector<std::uint32_t> before = random.CopyState();
    EXPECT_EQ(random.RangeInt(3, 3), 3);
    // A maximum one below the minimum still counts as an empty range and returns the minimum. Two
    // below, as in RangeInt(5, 3), throws.
    EXPECT_EQ(random.RangeInt(3, 2), 3);
    EXPECT_EQ(random.RangeIntExclusive(5, 5), 5);
    EXPECT_EQ(random.GetRandomElement(std::vector<int>{42}), 42);
    // An empty list gives the default value of the element type.
    EXPECT_EQ(random.GetRandomElement(std::vector<int>{}), 0);
    EXPECT_EQ(random.CopyState(), before);  // none of these drew
    EXPECT_THROW(random.RangeIntExclusive(5, 4), core::FArgumentRangeError);
    EXPECT_THROW(random.RangeInt(5, 3), core::FArgumentRangeError);
    // The inclusive range would have 2^32 values, one more than a 32-bit count can hold.
    EXPECT_THROW(random.RangeUInt(0, 0xFFFFFFFF), core::FArgumentRangeError);
    for (int i = 0; i < 1000; ++i) {
        const bool coin = random.RandBool();
        const int roll = random.RangeInt(-2, 2);
        ASSERT_TRUE(roll >= -2 && roll <= 2);
        (void)coin;
    }
}

TEST(FRandom, RangeUIntNeverPassesItsMaximum) {
    FRandom random(3);
    PlantNextOutput(random, 0xFFFFFFFF);
    EXPECT_EQ(random.RangeUInt(0, 9), 9u);
    PlantNextOutput(random, 0xFFFFFFFF);
    EXPECT_EQ(random.RangeUInt(100, 100), 100u);
    PlantNextOutput(random, 0);
    EXPECT_EQ(random.RangeUInt(4, 9), 4u);
}

TEST(FRandom, ShuffleStaysInsideTheListAtTheLargestOutput) {
    std::vector<std::string> entries = {"first", "second", "third"};
    // Shuffle draws from the shared generic source, so the output is planted there. The highest
    // pick must land on the last entry, not one past it.
    PlantNextOutput(FRandom::Generic(), 0xFFFFFFFF);
    core::FListExtensions::Shuffle(entries, 1, -1);
    EXPECT_EQ(entries, (std::vector<std::string>{"first", "third", "second"}));
}

TEST(FRandom, RealRanges) {
    FRandom random(3);
    // This is 2^32 - 128, halfway between two floats, and the tie goes up to 2^32. The maximum of
    // RangeFloat can therefore be returned.
    PlantNextOutput(random, 0xFFFFFF80);  // one of the 128 largest: rounds to 2^32 as a float
    EXPECT_EQ(random.RangeFloat(0, 1), 1.0f);
    PlantNextOutput(random, 0xFFFFFFFF);
    EXPECT_LT(random.RangeFix64(Fix64::Zero, Fix64::One), Fix64::One);
    PlantNextOutput(random, 0xFFFFFFFF);
    // The draw uses 31 bits, at most 0x7FFFFFFF. Scaled to the 2^32 raw steps of One, each unit is
    // worth 2, so the largest result is two raw steps below One.
    EXPECT_EQ(random.RangeFix64(Fix64::Zero, Fix64::One), Fix64::FromRaw(2 * 0x7FFFFFFFLL));
    EXPECT_EQ(random.RangeFix64(Fix64::Two, Fix64::Two), Fix64::Two);
    PlantNextOutput(random, 0xFFFFFFFF);
    EXPECT_EQ(random.RangeFix64(Fix64::FromRaw(3), Fix64::Zero), Fix64::Zero);  // crossed bounds reach max
    for (int i = 0; i < 1000; ++i) {
        const double d = random.RangeDouble(-1, 1);
        ASSERT_TRUE(d >= -1 && d <= 1);
    }
}

TEST(FRandom, StateCopiesContinueTheSequence) {
    FRandom a(99);
    a.RangeInt(0, 100);
    FRandom b(1);
    b.SetState(a.CopyState());
    // 700 draws run past the end of a 624-word block, so the copied position has to be right as
    // well as the words.
    for (int i = 0; i < 700; ++i) ASSERT_EQ(a.NextInt(), b.NextInt());
    FRandom c(5);
    c.SetSeed(99);
    FRandom d(99);
    EXPECT_EQ(c.RangeFix64(Fix64::Zero, Fix64::Ten), d.RangeFix64(Fix64::Zero, Fix64::Ten));
    // A state needs its position after the 624 words, so the words alone are refused.
    EXPECT_THROW(c.SetState(std::vector<std::uint32_t>(624)), core::FArgumentError);
}

TEST(FRandom, VectorDraws) {
    FRandom a(8), b(8);
    for (int i = 0; i < 100; ++i) {
        const FixVector3 direction = a.RandomDirectionFixVector3();
        ASSERT_EQ(direction, b.RandomDirectionFixVector3());
        ASSERT_NEAR(static_cast<double>(direction.magnitude()), 1.0, 1e-4);
    }
    a.SetSeed(4);
    const FixVector3 first = a.RandomDirectionFixVector3();
    a.SetSeed(4);
    EXPECT_EQ(a.RandomDirectionFixVector3(), first);

    const std::vector<std::uint32_t> before = a.CopyState();
    // Unlike RangeInt, the fixed-point draw consumes output even when its bounds are equal, one
    // per component.
    EXPECT_EQ(a.RangeFixVector3(Fix64::Half, Fix64::Half), FixVector3(Fix64::Half, Fix64::Half, Fix64::Half));
    b.SetState(before);
    // NextInt accounts for two of the three outputs and the raw draw for the third.
    b.NextInt();  // three outputs were consumed, as by one two-output draw and one more
    b.Generator().NextUInt32();
    EXPECT_EQ(a.CopyState(), b.CopyState());
}

TEST(FRandom, RangeValueFromSeed) {
    // Three cases that do not follow the seeded draw: a minimum of -1 gives zero, while the seed
    // -1 and a range only 10 raw steps wide give the minimum.
    EXPECT_EQ(Fix64::GetRangeValue(7, Fix64::MinusOne, Fix64::Five, false), Fix64::Zero);
    EXPECT_EQ(Fix64::GetRangeValue(-1, Fix64::One, Fix64::Five, false), Fix64::One);
    EXPECT_EQ(Fix64::GetRangeValue(3, Fix64::One, Fix64::One + Fix64::FromRaw(10), false), Fix64::One);
    const Fix64 value = Fix64::GetRangeValue(3, Fix64::One, Fix64::Five, false);
    EXPECT_EQ(value, FRandom(3).RangeFix64(Fix64::One, Fix64::Five));
    EXPECT_EQ(Fix64::GetRangeValue(3, Fix64::One, Fix64::Five, true), Fix64::Round(value));
}

TEST(FLoggedRandom, ReportsEveryDrawWithItsText) {
    std::vector<std::string> lines;
    // The second parameter is auto because the six callbacks receive different value types. One
    // shared list keeps the lines of all types in call order.
    const auto record = [&lines](const std::string& text, auto) { lines.push_back(text); };
    math::FLoggedRandom logged(5489, "Sync", record, record, record, record, record, record);
    FRandom plain(5489);

    EXPECT_EQ(logged.RangeInt(0, 9), plain.RangeInt(0, 9));
    EXPECT_EQ(logged.RangeUInt(1, 6, "dice"), plain.RangeUInt(1, 6));
    EXPECT_EQ(logged.RangeIntExclusive(0, 4, "pick"), plain.RangeIntExclusive(0, 4));
    EXPECT_EQ(logged.RangeFix64(Fix64::Zero, Fix64::Half), plain.RangeFix64(Fix64::Zero, Fix64::Half));
    logged.RangeFloat(0, 1);
    logged.RangeDouble(0, 1);
    logged.NextInt();
    logged.RandBool();
    logged.RangeFixVector3(Fix64::Zero, Fix64::One, "scatter");
    logged.RandomDirectionFixVector3();
    // Composite draws show their parts: RandBool appears as RangeInt [0, 1], RangeFixVector3 as
    // three RangeFix64 lines before its own, and the random direction as two RangeFix64 lines with
    // none of its own.
    const std::vector<std::string> expected = {
        "Sync RangeInt + [0, 9]",
        "Sync RangeUInt [1, 6] -- dice",
        "Sync RangeIntExclusive [0, 4) -- pick",
        "Sync RangeFix64 [0, 0.5]",
        "Sync RangeFloat",
        "Sync RangeDouble",
        "Sync NextInt",
        "Sync RangeInt + [0, 1]",
        "Sync RangeFix64 [0, 1]",
        "Sync RangeFix64 [0, 1]",
        "Sync RangeFix64 [0, 1]",
        "Sync RangeFixVector3 [0, 1] -- scatter",
        "Sync RangeFix64 [0, 6.2831853069365024566650390625]",
        "Sync RangeFix64 [-1, 1]",
    };
    EXPECT_EQ(lines, expected);
    // A null callback is refused at construction, before any draw could try to use it.
    EXPECT_THROW(math::FLoggedRandom(1, "x", nullptr, record, record, record, record, record), core::FArgumentError);
}

}  // namespace

/*
 * Pins the numeric edge cases of the math helpers: clamping, rounding of ties, saturation to the
 * int range, angle wrapping and range mapping. Most cases are direct calls with exact expected
 * results, and tables hold the inputs where one rule has many edges. The last test works on a
 * registry of lerp functions keyed by type, which keeps what is added to it.
 */
#include "math/FMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "math/DivideByZeroError.h"

namespace {

using math::Fix64;
using math::FMath;

TEST(FMath, LerpsAndRounding) {
    EXPECT_EQ(FMath::LerpFloat(0, 10, 1.5f), 10);
    EXPECT_EQ(FMath::LerpFloat(0, 10, -1), 0);
    EXPECT_EQ(FMath::UnclampedLerp(0, 10, 1.5f), 15);
    // Truncates 9.9 to 9, whereas LerpIntRound takes ties to the even neighbour: 2.5 gives 2 and
    // 3.5 gives 4.
    EXPECT_EQ(FMath::LerpInt(0, 10, 0.99f), 9);
    EXPECT_EQ(FMath::LerpIntRound(0, 10, 0.25f), 2);
    EXPECT_EQ(FMath::LerpIntRound(0, 10, 0.35f), 4);
    EXPECT_EQ(FMath::LerpInt(0, INT_MAX, 1), INT_MAX);  // the float rounds up to 2^31 and saturates

    struct Case {
        double value;
        int round, floor;
    };
    // Ties round to even, floor goes towards negative infinity, values beyond int saturate, and
    // NaN becomes 0.
    const Case cases[] = {{2.5, 2, 2},         {3.5, 4, 3},      {-2.5, -2, -3},           {-3.5, -4, -4},
                          {-0.5, 0, -1},       {2.500001, 3, 2}, {1e20, INT_MAX, INT_MAX}, {-1e20, INT_MIN, INT_MIN},
                          {std::nan(""), 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(FMath::RoundToInt(c.value), c.round) << c.value;
        EXPECT_EQ(FMath::FloorToInt(static_cast<float>(c.value)), c.floor) << c.value;
    }
}

TEST(FMath, NormalizedDegreesToRadians) {
    struct Case {
        float degrees, radians;
    };
    // Negative angles wrap upwards, so -90 becomes 270 degrees. Positive full turns give two pi
    // rather than 0, while 0 and -360 give 0.
    const Case cases[] = {{90, 1.5707964f},  {-90, 4.712389f},  {0, 0},          {-360, 0},
                          {360, 6.2831855f}, {720, 6.2831855f}, {450, 1.570796f}};
    for (const Case& c : cases) EXPECT_NEAR(FMath::NormalizedDegreesToRadians(c.degrees), c.radians, 1e-6) << c.degrees;
    const float huge = FMath::NormalizedDegreesToRadians(1e30f);
    EXPECT_TRUE(huge >= 0 && huge <= FMath::cTwoPi);
    EXPECT_EQ(FMath::NormalizedDegreesToRadians(std::numeric_limits<float>::infinity()), 0);
}

TEST(FMath, ShapingAndMapping) {
    EXPECT_EQ(FMath::smoothstep(0.5f), 0.5f);
    EXPECT_EQ(FMath::smoothstep(0, 10, 20), 1);
    EXPECT_EQ(FMath::smoothstep(0, 10, -5), 0);
    EXPECT_EQ(FMath::ManhattanDistance(1, 2, -2, 6), 7);
    EXPECT_EQ(FMath::LinearMapping(5.0f, 0, 10, 100, 200), 150);
    EXPECT_EQ(FMath::LinearMapping(Fix64::Five, Fix64::Zero, Fix64::Ten, Fix64(100), Fix64(200)), Fix64(150));
    // The source range from 2 to 2 has no width to divide by.
    EXPECT_THROW(FMath::LinearMapping(Fix64::One, Fix64::Two, Fix64::Two, Fix64::Zero, Fix64::One),
                 math::DivideByZeroError);
    const auto f = [](double v) { return Fix64::Make(v); };
    // From 0.99 across the wrap to 0.02 is 0.03, within 0.05. The mirrored pair below is just as
    // near but fails, so the argument order matters.
    EXPECT_TRUE(FMath::IsCloseToLoopedNormalizedTime(f(0.02), f(0.99), f(0.05)));
    EXPECT_FALSE(FMath::IsCloseToLoopedNormalizedTime(f(0.98), f(0.01), f(0.05)));
}

TEST(FMath, LerpFunctionRegistry) {
    EXPECT_EQ(FMath::GetLerpFunc<float>()(0, 10, 0.5f), 5);
    EXPECT_EQ(FMath::GetLerpFunc<int>()(0, 10, 0.99f), 9);
    EXPECT_THROW(FMath::GetLerpFunc<double>(), std::out_of_range);
    FMath::AddLerpFunc<std::string>([](std::string a, std::string b, float t) { return t < 0.5f ? a : b; });
    EXPECT_EQ(FMath::GetLerpFunc<std::string>()("a", "b", 0.7f), "b");
    // An empty function is stored like any other: the lookup then returns it instead of throwing.
    FMath::AddLerpFunc<std::string>(nullptr);
    EXPECT_FALSE(FMath::GetLerpFunc<std::string>());
}

}  // namespace

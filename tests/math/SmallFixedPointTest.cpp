/*
 * Pins down the arithmetic of two small fixed-point types: Fix16, where raw 65536 is 1, and Fix8,
 * where raw 16 is 1. Worked values fix the rounding and limit rules, and sweeps compare the
 * results with double precision. The types disagree on errors: dividing by zero or taking the root
 * of a negative number returns a value in Fix16 but throws in Fix8, so code cannot be moved from
 * one to the other unchecked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>
#include <thread>

#include "core/FArgumentError.h"
#include "math/DivideByZeroError.h"
#include "math/Fix16.h"
#include "math/Fix8.h"

namespace {

using math::Fix16;
using math::Fix8;

Fix16 R16(std::int32_t raw) {
    return Fix16::FromRaw(raw);
}
// The cast narrows to eight bits, so raw values must lie in -128..127, that is -8 to 7.9375.
Fix8 R8(int raw) {
    return Fix8::FromRaw(static_cast<std::int8_t>(raw));
}
// A text that fails to parse is reported but does not stop the test; an out-of-range number throws
// from FromDecimal to the caller.
Fix8 Decimal8(const char* text) {
    math::FDecimal d;
    EXPECT_TRUE(math::FDecimal::TryParse(text, d));
    return Fix8::FromDecimal(d);
}

TEST(Fix16, WorkedValues) {
    EXPECT_EQ(Fix16::One * Fix16::One, Fix16::One);
    // Half of one raw step rounds away from zero in both signs, giving 1 and -1 rather than 0.
    EXPECT_EQ(R16(1) * R16(0x8000), R16(1));
    EXPECT_EQ(R16(-1) * R16(0x8000), R16(-1));
    // Plain addition reports overflow through the special value Overflow, while SAdd, SSub and
    // SMul stop at the nearest limit.
    EXPECT_EQ(Fix16::MaxValue + Fix16::One, Fix16::Overflow);
    EXPECT_EQ(Fix16::SAdd(Fix16::MaxValue, Fix16::One), Fix16::MaxValue);
    EXPECT_EQ(Fix16::SSub(Fix16::MinValue + Fix16::One, Fix16::FromInt(2)), Fix16::MinValue);
    EXPECT_EQ(Fix16::One / Fix16::Zero, Fix16::MinValue);
    EXPECT_EQ(Fix16::Sqrt(R16(0x40000)), R16(0x20000));
    // A negative input gives the negated root of its absolute value.
    EXPECT_EQ(Fix16::Sqrt(Fix16::FromInt(-4)), Fix16::FromInt(-2));
    EXPECT_EQ(Fix16::Sin(Fix16::Pi >> 1), Fix16::One);
    // With the bounds swapped, lower 10 and upper 0, the upper bound wins.
    EXPECT_EQ(Fix16::Clamp(Fix16::FromInt(5), Fix16::FromInt(10), Fix16::Zero), Fix16::Zero);
    EXPECT_EQ(Fix16::SMul(Fix16::FromInt(300), Fix16::FromInt(-300)), Fix16::MinValue);
    EXPECT_EQ(Fix16::SMul(Fix16::FromInt(-300), Fix16::FromInt(-300)), Fix16::MaxValue);
    EXPECT_EQ(Fix16::FromInt(7) % Fix16::Zero, Fix16::FromInt(7));
    // The lowest integer modulo -1 is undefined in C++, so this pair needs its own path. Abs of
    // the minimum stays negative because +32768 is out of range.
    EXPECT_EQ(Fix16::MinValue % R16(-1), Fix16::Zero);
    EXPECT_EQ(Fix16::Abs(Fix16::MinValue), Fix16::MinValue);
    EXPECT_EQ(Fix16::Ceil(Fix16::FromDouble(-1.5)), Fix16::FromInt(-1));
    EXPECT_EQ(Fix16::Floor(Fix16::FromDouble(-1.5)), Fix16::FromInt(-2));
    EXPECT_EQ(Fix16::FromDouble(-1.5).ToInt(), -2);
    EXPECT_EQ(Fix16::FromDouble(1e12), Fix16::MaxValue);
    EXPECT_EQ(Fix16::FromFloat(-0.5f / 65536), R16(-1));  // half a step rounds away from zero
    EXPECT_EQ(Fix16::Clz(0), 32);
    EXPECT_EQ(Fix16::Clz(1), 31);
    EXPECT_EQ(Fix16::FromDouble(1.5).ToString(), "1.5");
    EXPECT_EQ(R16(-1).ToString(), "-0.0000152587890625");
    // Only the low five bits of the shift count are used, so 33 shifts by 1 and -8 becomes -4.
    EXPECT_EQ((R16(-8) >> 33).RawValue(), -4);
}

TEST(Fix16, ArithmeticAgreesWithDoublePrecision) {
    // The fixed seed repeats the same inputs on every run. The range keeps products within 22500,
    // below the Fix16 limit, but a divisor under about 0.0046 could overflow a quotient, so a new
    // seed or range may need care.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-150, 150);
    for (int i = 0; i < 2000; ++i) {
        const double a = value(random), b = value(random);
        const Fix16 x = Fix16::FromDouble(a), y = Fix16::FromDouble(b);
        // The reference is computed from the stored, already rounded inputs, so the tolerances
        // measure the operation alone and not the conversion of a and b.
        const double exactX = static_cast<double>(x), exactY = static_cast<double>(y);
        const double step = 1.0 / 65536;
        EXPECT_NEAR(static_cast<double>(x * y), exactX * exactY, step / 2 + 1e-12);
        EXPECT_NEAR(static_cast<double>(x / y), exactX / exactY, step) << a << " " << b;
        EXPECT_NEAR(static_cast<double>(x + y), exactX + exactY, 1e-12);
        EXPECT_NEAR(static_cast<double>(Fix16::Sqrt(Fix16::Abs(x))), std::sqrt(std::abs(exactX)), step);
        // The cubic arc tangent is good to about 0.0102 radian.
        EXPECT_NEAR(static_cast<double>(Fix16::Atan2(y, x)), std::atan2(exactY, exactX), 0.0103) << a << " " << b;
        // Pi itself is rounded, so the sine drifts by a fraction of a step with every turn away from zero.
        const Fix16 angle = Fix16::FromDouble(a / 20);
        const double exactAngle = static_cast<double>(angle);
        EXPECT_NEAR(static_cast<double>(Fix16::Sin(angle)), std::sin(exactAngle), 2 * step) << exactAngle;
        EXPECT_NEAR(static_cast<double>(Fix16::Cos(angle)), std::cos(exactAngle), 2 * step) << exactAngle;
    }
    // The parabola is checked only within about half a turn either side of zero, and with a much
    // wider tolerance than Sin.
    for (double angle = -3.1; angle < 3.1; angle += 0.05)
        EXPECT_NEAR(static_cast<double>(Fix16::SinParabola(Fix16::FromDouble(angle))), std::sin(angle), 0.002);
    EXPECT_NEAR(static_cast<double>(Fix16::Asin(Fix16::FromDouble(0.5))), std::asin(0.5), 0.005);
    EXPECT_NEAR(static_cast<double>(Fix16::Acos(Fix16::FromDouble(-0.3))), std::acos(-0.3), 0.005);
    // An input outside -1..1 gives 0 and raises no error.
    EXPECT_EQ(Fix16::Asin(Fix16::FromDouble(1.5)), Fix16::Zero);
    EXPECT_NEAR(static_cast<double>(Fix16::Tan(Fix16::FromDouble(0.7))), std::tan(0.7), 1e-3);
}

TEST(Fix16, TheArcTangentCacheAnswersRepeatedCalls) {
    // A new thread starts with its own untouched cache; on the test's main thread, earlier Atan2
    // calls could already have filled the entries.
    std::thread fresh([] {
        // The zeroed cache answers Atan2(0, 0) with 0.
        EXPECT_EQ(Fix16::Atan2(Fix16::Zero, Fix16::Zero), Fix16::Zero);
        const Fix16 first = Fix16::Atan2(Fix16::One, Fix16::FromInt(2));
        EXPECT_EQ(Fix16::Atan2(Fix16::One, Fix16::FromInt(2)), first);
    });
    fresh.join();
}

TEST(Fix8, WorkedValues) {
    EXPECT_EQ(Decimal8("0.5").RawValue(), 8);
    EXPECT_EQ(Decimal8("0.03125").RawValue(), 0);  // half a step, to even
    EXPECT_EQ(Decimal8("-8").RawValue(), -128);
    EXPECT_THROW(Decimal8("8"), std::overflow_error);
    // Halves go to the even whole number: 1.5 and 2.5 both become 2. Rounding 7.5 would give 8,
    // which does not fit, so it stops at MaxValue.
    EXPECT_EQ(Fix8::Round(R8(24)), R8(32));
    EXPECT_EQ(Fix8::Round(R8(40)), R8(32));
    EXPECT_EQ(Fix8::Round(R8(-24)), R8(-32));
    EXPECT_EQ(Fix8::Round(R8(120)), Fix8::MaxValue);
    try {
        // The failure line is reached only if Abs returns; the catch is written out because the
        // message is checked too.
        Fix8::Abs(Fix8::MinValue);
        ADD_FAILURE();
    } catch (const std::overflow_error& e) {
        EXPECT_STREQ(e.what(), "Cannot take the absolute value of the minimum value representable.");
    }
    EXPECT_EQ(Fix8::MaxValue + Fix8::One, Fix8::MaxValue);
    EXPECT_EQ(Fix8::MinValue - Fix8::One, Fix8::MinValue);
    // Raw 121 is about 7.56, and its ceiling 8 is out of range, so the result is 7.9375, which is
    // not a whole number.
    EXPECT_EQ(Fix8::Ceiling(R8(121)), Fix8::MaxValue);
    EXPECT_EQ(Fix8::Ceiling(R8(-20)), R8(-16));
    EXPECT_EQ(Fix8::Floor(R8(-20)), R8(-32));
    EXPECT_EQ(R8(48) * R8(48), Fix8::MaxValue);
    EXPECT_EQ(R8(48) * R8(-48), Fix8::MinValue);
    EXPECT_EQ(R8(40) * R8(-8), R8(-20));
    EXPECT_EQ(R8(16) / R8(48), R8(5));  // 1/3 rounds to 5/16
    EXPECT_EQ(R8(-16) / R8(48), R8(-5));
    EXPECT_EQ(R8(100) / R8(2), Fix8::MaxValue);
    EXPECT_THROW(R8(16) / R8(0), math::DivideByZeroError);
    EXPECT_EQ(R8(37) % R8(0), R8(37));
    // The remainder takes the sign of the left operand: -37 is -2 * 16 - 5.
    EXPECT_EQ(R8(-37) % R8(16), R8(-5));
    EXPECT_EQ(Fix8::Sqrt(R8(64)), R8(32));
    // The root of 2 is about 22.6 raw steps and rounds to the nearest, 23, rather than down.
    EXPECT_EQ(Fix8::Sqrt(R8(32)), R8(23));
    EXPECT_THROW(Fix8::Sqrt(R8(-1)), core::FArgumentError);
    EXPECT_EQ(R8(-20).ToString(), "-1.25");
    EXPECT_EQ(Fix8::Precision().ToString(), "0.0625");
    EXPECT_EQ(Fix8::Sign(R8(-3)), -1);
}

TEST(Fix8, SineHoldsOverTheWholeRange) {
    // Eight bits allow a check of all 256 inputs. The tolerance of 0.13 is just over two raw steps
    // of 0.0625.
    for (int raw = -128; raw <= 127; ++raw) {
        const double angle = raw / 16.0;
        EXPECT_NEAR(Fix8::Sin(R8(raw)).RawValue() / 16.0, std::sin(angle), 0.13) << angle;
    }
    EXPECT_EQ(Fix8::Sin(Fix8::PiOver2), Fix8::One);
    EXPECT_EQ(Fix8::Sin(Fix8::Pi), R8(0));
    EXPECT_EQ(Fix8::Sin(R8(-25)), R8(-16));
}

}  // namespace

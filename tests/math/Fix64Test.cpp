/*
 * Tests 64-bit fixed-point arithmetic, in which a raw step is 2^-32, against exact 128-bit integer
 * results, worked constants and the floating-point library. The arithmetic tests run over pairs
 * drawn from one shared operand list and check the rounding rule by inequalities, so they never
 * repeat the algorithm under test. Each operation has its own rule: products round down, quotients
 * round half away from zero, square roots go to the nearest step and integer rounding sends ties
 * to even. Results out of range saturate, except in the fast multiplication, which wraps. The
 * later tests pin the lookup tables, the trigonometry built around them, and the text and JSON
 * forms.
 */
#include "math/Fix64.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <random>
#include <vector>

#include "core/FArgumentError.h"
#include "math/DivideByZeroError.h"

namespace {

using math::Fix64;
using math::Int128;
using math::UInt128;

Fix64 Raw(std::int64_t raw) {
    return Fix64::FromRaw(raw);
}

/// Operands that reach every saturation and sign boundary, plus random ones of every magnitude.
std::vector<std::int64_t> Operands() {
    std::vector<std::int64_t> values = {0,
                                        1,
                                        -1,
                                        2,
                                        -2,
                                        Fix64::ONE,
                                        -Fix64::ONE,
                                        INT64_MAX,
                                        INT64_MIN,
                                        INT64_MAX - 1,
                                        INT64_MIN + 1,
                                        0x80000000,
                                        -0x80000000,
                                        0xFFFFFFFF,
                                        Fix64::ONE + 1,
                                        0x7FFFFFFF00000000,
                                        0x100000000000,
                                        -0x100000000000};
    // The seed is fixed, so repeated calls return the same list. The nested loops rely on that:
    // they call this function again for the inner operand, and a failing pair can be reproduced.
    std::mt19937_64 generator(20261228);
    for (int i = 0; i < 300; ++i) {
        // Picks the bit length first, from 1 to 63, since plain 64-bit random numbers would nearly
        // all be huge. The shift then stays between 63 and 1: it never reaches 64, which would be
        // undefined, and it always clears the top bit, so the magnitude fits a signed value and
        // can be negated.
        const int bits = 1 + static_cast<int>(generator() % 63);
        const std::int64_t magnitude = static_cast<std::int64_t>(generator() >> (64 - bits));
        values.push_back(generator() % 2 ? magnitude : -magnitude);
    }
    return values;
}

// Takes the exact result in 128 bits and cuts it to the 64-bit range. INT64_MAX + 1 still exists
// in the wide type and comes back as INT64_MAX, which is the saturation expected of the operators.
Int128 Clamp64(Int128 v) {
    if (v > Int128(INT64_MAX)) return INT64_MAX;
    if (v < Int128(INT64_MIN)) return INT64_MIN;
    return v;
}

TEST(Fix64, SumAndDifferenceAreExactOrSaturated) {
    for (std::int64_t x : Operands())
        for (std::int64_t y : Operands()) {
            // Widening x before adding makes the whole sum 128 bits wide; a 64-bit sum could
            // overflow before the clamp saw it.
            ASSERT_EQ((Raw(x) + Raw(y)).RawValue(), Clamp64(Int128(x) + y)) << x << " + " << y;
            ASSERT_EQ((Raw(x) - Raw(y)).RawValue(), Clamp64(Int128(x) - y)) << x << " - " << y;
        }
}

TEST(Fix64, ProductIsTheExactProductRoundedDown) {
    for (std::int64_t x : Operands())
        for (std::int64_t y : Operands()) {
            const Int128 exact = Int128(x) * y;  // value x 2^64
            const std::int64_t r = (Raw(x) * Raw(y)).RawValue();
            // A saturated result can't meet the bounds below, so it is skipped, but only when the
            // exact product really reaches that end of the range. A small product wrongly
            // saturated still falls through and fails.
            if (r == INT64_MAX && exact >= Int128(INT64_MAX) * Fix64::ONE) continue;
            // The limit is MIN + 1 because a product anywhere below that step rounds down to MIN
            // or beyond.
            if (r == INT64_MIN && exact < Int128(INT64_MIN + 1) * Fix64::ONE) continue;
            // r x 2^32 <= x y < (r + 1) x 2^32
            ASSERT_LE(Int128(r) * Fix64::ONE, exact) << x << " * " << y;
            ASSERT_GT((Int128(r) + 1) * Fix64::ONE, exact) << x << " * " << y;
        }
}

TEST(Fix64, QuotientIsTheExactQuotientRoundedHalfAway) {
    for (std::int64_t x : Operands())
        for (std::int64_t y : Operands()) {
            if (y == 0) continue;
            const bool negative = (x < 0) != (y < 0);
            // Negating in unsigned 128 bits works for INT64_MIN too, whose magnitude 2^63 has no
            // signed 64-bit form.
            const UInt128 ax = x < 0 ? UInt128(0) - UInt128(Int128(x)) : UInt128(x);
            const UInt128 ay = y < 0 ? UInt128(0) - UInt128(Int128(y)) : UInt128(y);
            const std::int64_t r = (Raw(x) / Raw(y)).RawValue();
            // Twice the scaled dividend: 32 bits of shift for the fixed point and one more for the
            // doubling, which keeps the half-step comparison in whole numbers. The largest
            // magnitude, 2^63, becomes 2^96 and still fits.
            const UInt128 twiceScaled = (ax << 33);
            // Saturation is accepted once the quotient reaches INT64_MAX + 1/2, the point from
            // which rounding half away leaves the positive range. On the negative side the same
            // magnitude rounds to 2^63, which is INT64_MIN itself.
            if (r == (negative ? INT64_MIN : INT64_MAX) && twiceScaled >= (UInt128(INT64_MAX) * 2 + 1) * ay) continue;
            // A quotient of unlike signs may round to 0, which carries no sign, hence the extra
            // test on r.
            ASSERT_EQ(r < 0, negative && r != 0) << x << " / " << y;
            const UInt128 q = r < 0 ? UInt128(0) - UInt128(Int128(r)) : UInt128(r);
            // (2q - 1) |y| <= 2 |x| 2^32 < (2q + 1) |y|
            if (q > 0) {
                // Left out for q = 0, where the unsigned 2q - 1 would wrap to a huge number. A tie
                // shows the rule: raw 1 divided by 2 has |y| = 2^33 and a doubled dividend of
                // 2^33, so q = 1 meets this bound with equality, while q = 0 would fail the strict
                // one below.
                ASSERT_LE((2 * q - 1) * ay, twiceScaled) << x << " / " << y;
            }
            ASSERT_GT((2 * q + 1) * ay, twiceScaled) << x << " / " << y;
        }
}

TEST(Fix64, SquareRootIsExactlyRounded) {
    for (std::int64_t x : Operands()) {
        if (x < 0) continue;
        // The raw root is sqrt(x / 2^32) x 2^32, which equals sqrt(x x 2^32), hence the shift. For
        // raw 1 this gives n = 2^32 and a root of 65536.
        const UInt128 n = UInt128(x) << 32;
        const UInt128 r = static_cast<UInt128>(Fix64::Sqrt(Raw(x)).RawValue());
        // (2r - 1)^2 <= 4n < (2r + 1)^2
        if (r > 0) {
            ASSERT_LE((2 * r - 1) * (2 * r - 1), 4 * n) << x;
        }
        ASSERT_GT((2 * r + 1) * (2 * r + 1), 4 * n) << x;
    }
}

TEST(Fix64, ArithmeticEdgeCases) {
    const Fix64 one = Fix64::One;
    EXPECT_EQ(one * one, one);
    // The exact product is 2^-64, less than one step, and rounds down to 0. With one negative
    // factor, rounding down goes away from zero instead, so the next product is a whole step below
    // zero.
    EXPECT_EQ(Raw(1) * Raw(1), Fix64::Zero);
    EXPECT_EQ(Raw(-1) * Raw(1), Raw(-1));
    EXPECT_EQ(Fix64::MaxValue * Fix64::Two, Fix64::MaxValue);
    EXPECT_EQ(Fix64::MinValue * Fix64::MinValue, Fix64::MaxValue);
    // The range has one more value below zero than above, so this product is exact and stops one
    // step above MinValue.
    EXPECT_EQ(Fix64::MaxValue * Fix64::MinusOne, Raw(-Fix64::MAX_VALUE));
    // 2^32 / 3 is 1431655765.33, which rounds to 1431655765, or 0x55555555.
    EXPECT_EQ(one / Fix64::Three, Raw(0x55555555));
    // Half a step rounds away from zero, on either side.
    EXPECT_EQ(Raw(1) / Fix64::Two, Raw(1));
    EXPECT_EQ(Raw(-1) / Fix64::Two, Raw(-1));
    EXPECT_EQ(Fix64::MinValue / one, Fix64::MinValue);
    // The true quotient is 2^31, one step past MaxValue, so it saturates.
    EXPECT_EQ(Fix64::MinValue / Fix64::MinusOne, Fix64::MaxValue);
    EXPECT_THROW(one / Fix64::Zero, math::DivideByZeroError);
    EXPECT_THROW(one / 0, math::DivideByZeroError);
    EXPECT_THROW(one % Fix64::Zero, math::DivideByZeroError);
    EXPECT_EQ(Fix64::MaxValue + Raw(1), Fix64::MaxValue);
    EXPECT_EQ(Fix64::MinValue - Raw(1), Fix64::MinValue);
    EXPECT_EQ(Fix64::Zero - Fix64::MinValue, Fix64::MaxValue);
    EXPECT_EQ(-Fix64::MinValue, Fix64::MaxValue);
    EXPECT_EQ(Fix64::Abs(Fix64::MinValue), Fix64::MaxValue);
    // The same remainder on plain 64-bit integers is undefined in C++, because its quotient
    // overflows, so this pair needs an answer of its own.
    EXPECT_EQ(Fix64::MinValue % Raw(-1), Fix64::Zero);
    // The remainder takes the sign of the dividend: -7 is -2 x 3 - 1.
    EXPECT_EQ(Raw(-7) % Raw(3), Raw(-1));
    // Twice 2^63 - 1 is 2^64 - 2, whose low 64 bits read as -2.
    EXPECT_EQ(Fix64::FastMul(Fix64::MaxValue, Fix64::Two).RawValue(), -2);  // wraps
    // Only the low 32 bits of the integer survive the scaling, so 0x100000001 becomes 1.
    EXPECT_EQ(Fix64::FromLong(0x100000001).RawValue(), std::int64_t(Fix64::ONE));
    EXPECT_EQ(Fix64::Two * Fix64::Pi, Fix64::TwoPi);
    EXPECT_EQ(Fix64::One / Fix64::FromLong(0x7FFFFFFF), Raw(2));
}

TEST(Fix64, Rounding) {
    const Fix64 quarter = Raw(Fix64::ONE / 4);
    struct Case {
        Fix64 value;
        int floor, ceiling, round;
    };
    // Ties go to the even neighbour: 2.5 gives 2 but 3.5 gives 4, and -2.5 gives -2. The last row
    // lies one raw step above 1.5, which is no longer a tie and goes up.
    const Case cases[] = {
        {Fix64::Two + Fix64::Half, 2, 3, 2},
        {Fix64::Three + Fix64::Half, 3, 4, 4},
        {-(Fix64::Two + Fix64::Half), -3, -2, -2},
        {-Fix64::Half, -1, 0, 0},
        {quarter, 0, 1, 0},
        {Fix64::Five, 5, 5, 5},
        {Fix64::One + Raw(Fix64::ONE / 2 + 1), 1, 2, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fix64::FloorToInt(c.value), c.floor) << c.value.ToString();
        EXPECT_EQ(Fix64::CeilToInt(c.value), c.ceiling) << c.value.ToString();
        EXPECT_EQ(Fix64::RoundToInt(c.value), c.round) << c.value.ToString();
    }
    // The next whole number, 2^31, is out of range, so both calls stay at MaxValue.
    EXPECT_EQ(Fix64::Ceiling(Fix64::MaxValue), Fix64::MaxValue);
    EXPECT_EQ(Fix64::Round(Fix64::MaxValue), Fix64::MaxValue);
    EXPECT_EQ(Fix64::RoundToFloatDisplay(Fix64::Two), "2");
    EXPECT_EQ(Fix64::RoundToFloatDisplay(Fix64::Two + Fix64::Half), "2.5");
    EXPECT_EQ(Fix64::RoundToFloatDisplay(Fix64::Ten), "10");
    // One decimal at most is shown, and here the tie goes up to 0.3; rounding to even would give
    // 0.2.
    EXPECT_EQ(Fix64::RoundToFloatDisplay(Fix64::Make(0.25)), "0.3");
}

TEST(Fix64, ComparisonsAndHelpers) {
    // With the bounds crossed the lower one wins: 5 lies below 10 and becomes 10, while 15 passes
    // that test and is cut to 0 by the upper one.
    EXPECT_EQ(Fix64::Clamp(Fix64::Five, Fix64::Ten, Fix64::Zero), Fix64::Ten);
    EXPECT_EQ(Fix64::Clamp(Fix64(15), Fix64::Ten, Fix64::Zero), Fix64::Zero);
    // A difference equal to the tolerance is not close enough here, yet the comparison with zero
    // below accepts it.
    EXPECT_FALSE(Fix64::One.ApproximatelyEquals(Fix64::One + Fix64::Epsilon, Fix64::Epsilon));
    EXPECT_TRUE(Fix64::Epsilon.ApproximatelyEqualsZero(Fix64::Epsilon));
    EXPECT_EQ(Fix64::CopySign(Fix64::Two, Fix64::MinusOne), -Fix64::Two);
    EXPECT_EQ(Fix64::CopySign(-Fix64::Two, Fix64::Zero), Fix64::Two);
    EXPECT_EQ(Fix64::LerpIntRound(0, 10, Fix64::Half / 2), 2);  // 2.5 to even
    // The integer form limits the fraction to 1 and stops at 10, whereas Lerp on Fix64 values goes
    // on to 20.
    EXPECT_EQ(Fix64::LerpIntRound(0, 10, Fix64::Two), 10);
    EXPECT_EQ(Fix64::Lerp(Fix64::Zero, Fix64::Ten, Fix64::Two), Fix64(20));
    EXPECT_TRUE(Fix64::Half < 1 && Fix64::Half > 0 && Fix64::One >= 1);
    // The hash combines the two 32-bit halves by exclusive or: 5 xor 3 is 6.
    EXPECT_EQ(Raw(0x0000000500000003).GetHashCode(), 6);
    EXPECT_EQ(Fix64::Sign(Raw(-5)), -1);
    EXPECT_EQ(Fix64::SignNoZero(Fix64::Zero), 1);
}

TEST(Fix64, SquareRootEdges) {
    EXPECT_EQ(Fix64::Sqrt(Fix64::Zero), Fix64::Zero);
    EXPECT_EQ(Fix64::Sqrt(Fix64::Four), Fix64::Two);
    EXPECT_EQ(Fix64::Sqrt(Raw(1)), Raw(65536));
    // Caught by hand because EXPECT_THROW would not let the test read the message and the
    // parameter name.
    try {
        Fix64::Sqrt(Raw(-1));
        FAIL() << "no error";
    } catch (const core::FArgumentError& e) {
        EXPECT_STREQ(e.what(), "Negative value passed to Sqrt");
        EXPECT_EQ(e.ParamName(), "x");
    }
    EXPECT_THROW(Fix64::Acos(Fix64::Two), core::FArgumentError);
}

// Near zero the sine and the tangent equal the angle, so first entries of 0, 32768 and 65536 show
// that neighbours lie 32768 raw steps apart. At that spacing 205887 entries cover a quarter turn.
// The sine table must end on exactly ONE, while the tangent, which has no finite value at a right
// angle, ends on the largest raw value.
TEST(Fix64, TablesFollowTheirRule) {
    const std::int64_t* sinLut = Fix64::SinLut();
    const std::int64_t* tanLut = Fix64::TanLut();
    const int last = Fix64::LUT_SIZE - 1;
    EXPECT_EQ(Fix64::LUT_SIZE, 205887);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sinLut[i], 32768 * i);
        EXPECT_EQ(tanLut[i], 32768 * i);
    }
    EXPECT_EQ(sinLut[last - 2], 4294967295);
    EXPECT_EQ(sinLut[last - 1], 4294967295);
    EXPECT_EQ(sinLut[last], 4294967296);
    EXPECT_EQ(tanLut[last - 2], 281473040628293);
    EXPECT_EQ(tanLut[last - 1], 562946081303480);
    EXPECT_EQ(tanLut[last], Fix64::MAX_VALUE);
}

TEST(Fix64, Trigonometry) {
    EXPECT_EQ(Fix64::Sin(Fix64::Zero), Fix64::Zero);
    EXPECT_EQ(Fix64::Sin(Fix64::PiOver2), Fix64::One);
    EXPECT_EQ(Fix64::Sin(-Fix64::PiOver2), Fix64::MinusOne);
    // The angle is a third of PiOver2 in raw steps, and the expected value lies one step below
    // 0.5, so the result is held to the last bit.
    EXPECT_DOUBLE_EQ(static_cast<double>(Fix64::Sin(Raw(2248839617))), 0.49999999976716936);
    EXPECT_EQ(Fix64::Cos(Fix64::Zero), Fix64::One);
    const Fix64 tanRight = Fix64::Tan(Fix64::PiOver2);
    EXPECT_LT(tanRight, Fix64::MaxValue);
    EXPECT_GT(tanRight, Fix64::FromLong(1 << 30));
    EXPECT_DOUBLE_EQ(static_cast<double>(Fix64::Tan(Fix64::PiOver2 / 2)), 0.9999999997671694);

    // Every angle stays inside the tables and near the true value, negative and multi-turn ones included.
    for (std::int64_t raw = -4 * Fix64::PI_TIMES_2; raw <= 4 * Fix64::PI_TIMES_2; raw += 0x1234567) {
        const double angle = static_cast<double>(raw) / 4294967296.0;
        ASSERT_NEAR(static_cast<double>(Fix64::Sin(Raw(raw))), std::sin(angle), 1e-6) << raw;
        ASSERT_NEAR(static_cast<double>(Fix64::Cos(Raw(raw))), std::cos(angle), 1e-6) << raw;
        ASSERT_NEAR(static_cast<double>(Fix64::FastSin(Raw(raw))), std::sin(angle), 1e-4) << raw;
        // Near a right angle the tangent is too steep for a fixed tolerance: at a cosine of 0.05
        // its slope is already 400, so a tiny error in the angle would grow by that factor.
        if (std::fabs(std::cos(angle)) > 0.05) {
            ASSERT_NEAR(static_cast<double>(Fix64::Tan(Raw(raw))), std::tan(angle), 1e-4) << raw;
        }
    }
    // Angles one step beside the quadrant borders, whole turns and both ends of the range, where
    // an index into the tables could run past the end. Tan has no expected value here; the call
    // just has to return.
    for (std::int64_t raw : {Fix64::PI_OVER_2 - 1, Fix64::PI_OVER_2 + 1, Fix64::PI - 1, Fix64::PI_TIMES_2,
                             -Fix64::PI_TIMES_2, Fix64::MAX_VALUE, Fix64::MIN_VALUE}) {
        EXPECT_LE(Fix64::Abs(Fix64::Sin(Raw(raw))), Fix64::One) << raw;
        Fix64::Tan(Raw(raw));
    }

    // On the axes the results are exact, but in between the arc functions are approximations,
    // hence the tolerance of 0.005.
    EXPECT_EQ(Fix64::Atan2(Fix64::Zero, Fix64::Zero), Fix64::Zero);
    EXPECT_EQ(Fix64::Atan2(Fix64::One, Fix64::Zero), Fix64::PiOver2);
    EXPECT_EQ(Fix64::Atan2(Fix64::Zero, Fix64::MinusOne), Fix64::Pi);
    EXPECT_NEAR(static_cast<double>(Fix64::Atan2(Fix64::MinusOne, Fix64::MinusOne)), -3 * M_PI / 4, 0.005);
    EXPECT_EQ(Fix64::Acos(Fix64::Zero), Fix64::PiOver2);
    EXPECT_EQ(Fix64::Acos(Fix64::MinusOne), Fix64::Pi);
    EXPECT_NEAR(static_cast<double>(Fix64::Asin(Fix64::Half)), M_PI / 6, 0.005);
}

TEST(Fix64, ConversionsAndText) {
    // The float nearest 0.1 is 13421773 x 2^-27, which scales to exactly 429496736. The text 0.1
    // is read as a decimal and so must match OneTenth instead.
    EXPECT_EQ(Fix64::Make(0.1f).RawValue(), 429496736);
    Fix64 parsed;
    ASSERT_TRUE(Fix64::TryParse("0.1", parsed));
    EXPECT_EQ(parsed, Fix64::OneTenth);
    // NaN has no place in the range and becomes zero, while values too large in either direction
    // saturate.
    EXPECT_EQ(Fix64::Make(std::nanf("")), Fix64::Zero);
    EXPECT_EQ(Fix64::Make(1e30), Fix64::MaxValue);
    EXPECT_EQ(Fix64::Make(-1e30f), Fix64::MinValue);
    EXPECT_EQ(Fix64::Make(-2.75).RawValue(), -11811160064);
    EXPECT_EQ(static_cast<double>(Fix64::Half), 0.5);

    EXPECT_EQ((Fix64::One + Fix64::Half).ToString(), "1.5");
    EXPECT_EQ((-Fix64::Half).ToString(), "-0.5");
    // The exact expansion has 29 decimals and ends in 5; 28 of them are kept, and the tie goes to
    // the even digit 2.
    EXPECT_EQ(Fix64::Pi.ToString(), "3.1415926534682512283325195312");
    EXPECT_EQ(Fix64::MaxValue.ToString(), "2147483647.9999999997671693563");
    EXPECT_EQ(Fix64::MinValue.ToString(), "-2147483648");
    EXPECT_EQ(Fix64::Precision().ToString(), "0.0000000002328306436538696289");
    EXPECT_EQ(Fix64::Pi.ToString("F2"), "3.14");
    // 1234.5 goes up to 1235, so this format does not send ties to even; the comma is the group
    // separator.
    EXPECT_EQ((Fix64(1234) + Fix64::Half).ToString("N0"), "1,235");
    EXPECT_EQ(Fix64::Two.ToString("F"), "2.00");
    EXPECT_THROW(Fix64::Two.ToString("Q"), std::invalid_argument);

    struct ParseCase {
        const char* text;
        bool ok;
        std::int64_t raw;
    };
    // Spaces around the number, a sign, an exponent and a missing leading zero are accepted. The
    // digits of pi lie 0.52 of a step above PI and still give PI, so extra digits are cut rather
    // than rounded there. Values out of range fail instead of saturating, unlike Make.
    const ParseCase parses[] = {
        {" -1.5 ", true, -3 * Fix64::ONE / 2},
        {"+2", true, 2 * Fix64::ONE},
        {"2.5e1", true, 25 * Fix64::ONE},
        {"250E-2", true, 5 * Fix64::ONE / 2},
        {".5", true, Fix64::ONE / 2},
        {"0.0000000001", true, 0},  // truncated toward zero
        {"3.14159265358979323846264338327950288", true, Fix64::PI},
        {"-0.00000000000000000000000000000000000000001", true, 0},
        {"2147483647.9999999997671693563", true, Fix64::MAX_VALUE},
        {"-2147483648", true, Fix64::MIN_VALUE},
        {"2147483648", false, 0},
        {"1e40", false, 0},
        {"abc", false, 0},
        {"", false, 0},
        {"1.5x", false, 0},
        {"1e", false, 0},
        {"NaN", false, 0},
        {"Infinity", false, 0},
        {"1,5", false, 0},
    };
    for (const ParseCase& p : parses) {
        // Starts at One so that the 0 expected after a failure proves that TryParse overwrites its
        // output.
        Fix64 value = Fix64::One;
        EXPECT_EQ(Fix64::TryParse(p.text, value), p.ok) << p.text;
        EXPECT_EQ(value.RawValue(), p.raw) << p.text;
    }
    EXPECT_EQ(math::Fix64Converter::ConvertFrom(" 3 "), Fix64::Three);
    EXPECT_FALSE(math::Fix64Converter::ConvertFrom("three").has_value());
    EXPECT_TRUE(math::Fix64Converter::CanConvertFrom<std::string>());
    EXPECT_FALSE(math::Fix64Converter::CanConvertFrom<double>());

    // JSON carries the raw integer rather than a decimal, 2^31 for one half, so no digits are lost
    // on the way back.
    nlohmann::json json = Fix64::Half;
    EXPECT_EQ(json.dump(), "2147483648");
    EXPECT_EQ(nlohmann::json::parse("-4294967296").get<Fix64>(), Fix64::MinusOne);
}

}  // namespace

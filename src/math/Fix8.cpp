/*
 * Computes with numbers counted in steps of 1/16 and held in a signed byte. The arithmetic
 * operators widen raw values to int, so intermediate results cannot overflow, and Saturate brings
 * sums, products and quotients back into the byte range. FromDecimal and Abs raise
 * std::overflow_error instead of saturating. Sin runs on the class's own operators, so its
 * intermediate powers round and saturate as well.
 */
#include "math/Fix8.h"

#include <stdexcept>

#include "core/FArgumentError.h"
#include "math/DivideByZeroError.h"
#include "math/FixedPointRoot.h"

namespace math {
namespace {

constexpr int cFractionBits = 4;
constexpr int cOneRaw = 1 << cFractionBits;
constexpr int cMinRaw = -128;
constexpr int cMaxRaw = 127;
/// One step of 1/16 is this many units of 10^-4.
constexpr int cStepIn1e4 = 625;
constexpr int cDecimalDigits = 4;
// Twice the raw value of Pi, so a full turn is 100 steps and the folding in Sin stays consistent
// with Pi and PiOver2.
constexpr int cTwoPiRaw = 2 * 50;
constexpr int cSeriesFifth = 120;
constexpr int cSeriesThird = 6;

Fix8 Saturate(int raw) {
    if (raw > cMaxRaw) return Fix8::MaxValue;
    if (raw < cMinRaw) return Fix8::MinValue;
    return Fix8::FromRaw(static_cast<std::int8_t>(raw));
}

}  // namespace

FDecimal Fix8::Precision() {
    return Fix8::FromRaw(1).ToDecimal();
}

Fix8 Fix8::FromDecimal(const FDecimal& value) {
    // value x 16 = mantissa x 16 / 10^scale, rounded half to even.
    const UInt128 divisor = Pow10(value.scale);
    const UInt128 scaled = value.mantissa * cOneRaw;
    UInt128 q = scaled / divisor;
    const UInt128 r = scaled % divisor;
    // 0.1 gives 16 / 10, quotient 1 and remainder 6; 12 exceeds 10, so it becomes 2 steps, 0.125.
    // An exact half moves only an odd quotient: 0.03125 stays at 0.
    if (r * 2 > divisor || (r * 2 == divisor && q % 2 == 1)) ++q;
    const Int128 raw = value.negative ? -Int128(q) : Int128(q);
    // Checked after rounding: 7.96875 is 127.5 steps, rounds to 128 and raises.
    if (raw < cMinRaw || raw > cMaxRaw)
        throw std::overflow_error("Value was either too large or too small for a Fix8.");
    return FromRaw(static_cast<std::int8_t>(raw));
}

FDecimal Fix8::ToDecimal() const {
    // An int can hold the 128 that MinValue needs; 128 x 625 = 80000 reads as 8.0000.
    const int magnitude = m_rawValue < 0 ? -m_rawValue : m_rawValue;
    return FDecimal::FromScaled(m_rawValue < 0, UInt128(static_cast<unsigned>(magnitude)) * cStepIn1e4, cDecimalDigits);
}

Fix8 operator+(Fix8 x, Fix8 y) {
    return Saturate(x.m_rawValue + y.m_rawValue);
}

Fix8 operator-(Fix8 x, Fix8 y) {
    return Saturate(x.m_rawValue - y.m_rawValue);
}

Fix8 operator*(Fix8 x, Fix8 y) {
    // The shift rounds toward negative infinity, so raw -1 times raw 1 gives -1, not 0.
    return Saturate((x.m_rawValue * y.m_rawValue) >> cFractionBits);
}

Fix8 operator/(Fix8 x, Fix8 y) {
    if (y.m_rawValue == 0) throw DivideByZeroError();
    const int dividend = x.m_rawValue < 0 ? -x.m_rawValue : x.m_rawValue;
    const int divisor = y.m_rawValue < 0 ? -y.m_rawValue : y.m_rawValue;
    // The quotient in half steps, then rounded: (q + 1) >> 1.
    const int halfSteps = (dividend << (cFractionBits + 1)) / divisor;
    // 1.0 / 3.0 is 512 / 48 = 10 half steps, which gives 5 steps, 0.3125. Using magnitudes sends
    // halves away from zero for both signs.
    const int magnitude = (halfSteps + 1) >> 1;
    return Saturate((x.m_rawValue < 0) != (y.m_rawValue < 0) ? -magnitude : magnitude);
}

Fix8 operator%(Fix8 x, Fix8 y) {
    if (y.m_rawValue == 0) return x;
    return Fix8(static_cast<std::int8_t>(x.m_rawValue % y.m_rawValue));
}

Fix8 Fix8::Abs(Fix8 value) {
    if (value == MinValue)
        throw std::overflow_error("Cannot take the absolute value of the minimum value representable.");
    return Fix8(static_cast<std::int8_t>(value.m_rawValue < 0 ? -value.m_rawValue : value.m_rawValue));
}

Fix8 Fix8::Ceiling(Fix8 value) {
    if ((value.m_rawValue & cFractionMask) == 0) return value;
    // Above 7 the next integer does not fit, so 7.5 gives 7.9375.
    return Saturate(Floor(value).m_rawValue + cOneRaw);
}

Fix8 Fix8::Round(Fix8 value) {
    const int fraction = value.m_rawValue & cFractionMask;
    const int floor = Floor(value).m_rawValue;
    constexpr int half = cOneRaw / 2;
    // The fraction counts up from the floor for negative values too: -2.5 has floor -3 and
    // fraction 8, and as -3 is odd it goes up to -2.
    const bool up = fraction > half || (fraction == half && ((floor >> cFractionBits) & 1) != 0);
    return up ? Saturate(floor + cOneRaw) : Fix8(static_cast<std::int8_t>(floor));
}

Fix8 Fix8::Sqrt(Fix8 x) {
    if (x.m_rawValue < 0) throw core::FArgumentError("Negative value passed to Sqrt", "x");
    std::uint32_t num = static_cast<std::uint32_t>(x.m_rawValue);
    std::uint32_t result = 0;
    // The largest power of four a raw value can contain. For zero the loop below ends with bit at
    // 0.
    std::uint32_t bit = 64;
    while (bit > num) bit >>= 2;
    // The integer digits, then two more digits for the four fraction bits.
    AddRootDigits(num, result, bit);
    num <<= cFractionBits;
    result <<= cFractionBits;
    AddRootDigits(num, result, 1u << (cFractionBits - 2));
    // The remainder exceeds the root just when the true root lies past the half step. For 2.0, 32
    // x 16 = 512 has root 22 and remainder 28, so the result is 23, 1.4375.
    if (num > result) ++result;
    return Saturate(static_cast<int>(result));
}

Fix8 Fix8::Sin(Fix8 x) {
    // sin(-x) = -sin(x), sin(x) = sin(x - 2 pi) and sin(x) = sin(pi - x) bring every angle into [0, pi/2].
    int a = x.m_rawValue % cTwoPiRaw;
    if (a > Pi.m_rawValue) a -= cTwoPiRaw;
    if (a < -Pi.m_rawValue) a += cTwoPiRaw;
    const bool negative = a < 0;
    if (negative) a = -a;
    if (a > PiOver2.m_rawValue) a = Pi.m_rawValue - a;

    const Fix8 m = FromRaw(static_cast<std::int8_t>(a));
    // At pi/2 the raw powers are m = 25, m2 = 39, m3 = 60, and m5 saturates at 127; 25 + 1 - 10 =
    // 16 is exactly One.
    const Fix8 m2 = m * m;
    const Fix8 m3 = m2 * m;
    const Fix8 m5 = m3 * m2;
    const Fix8 fifth = FromRaw(static_cast<std::int8_t>(m5.m_rawValue / cSeriesFifth));
    const Fix8 third = FromRaw(static_cast<std::int8_t>(m3.m_rawValue / cSeriesThird));
    const Fix8 value = m + fifth - third;
    return negative ? FromRaw(static_cast<std::int8_t>(-value.m_rawValue)) : value;
}

}  // namespace math

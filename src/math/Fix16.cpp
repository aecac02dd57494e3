/*
 * Implements the 16.16 arithmetic on raw 32-bit integers. The plain operators return the Overflow
 * marker, and the S-forms call them and turn that marker into the bound the operand signs point
 * to. Cos and Tan are built on Sin and its table, while Atan, Asin and Acos end in Atan2 with its
 * per-thread cache.
 */
#include "math/Fix16.h"

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "math/FixedPointRoot.h"

namespace math {
namespace {

constexpr double cOne = 65536.0;
constexpr int cAtanCacheSize = 4096;
// Masking picks a valid slot only while the cache size is a power of two.
constexpr std::uint32_t cAtanHashMask = cAtanCacheSize - 1;
constexpr int cAtanHashShift = 20;
// The arc tangent's cubic: 0.1963 r^3 - 0.9817 r + pi/4.
constexpr Fix16 cAtanCubic = Fix16::FromRaw(12864);
constexpr Fix16 cAtanLinear = Fix16::FromRaw(64336);
/// 5^16: one step of 2^-16 is this many units of 10^-16.
constexpr std::uint64_t cStepIn1e16 = 152587890625ull;
constexpr int cDecimalDigits = 16;

// Built on the first call. The table ends at raw angle 102687, whose sine rounds to 65535; the
// next one would round to 65536, which no longer fits in 16 bits.
const std::vector<std::uint16_t>& SinLut() {
    static const std::vector<std::uint16_t> table = [] {
        std::vector<std::uint16_t> t(Fix16::cSinLutSize);
        for (int i = 0; i < Fix16::cSinLutSize; ++i)
            t[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(std::floor(std::sin(i / cOne) * cOne + 0.5));
        return t;
    }();
    return table;
}

struct AtanCache {
    std::array<Fix16, cAtanCacheSize> x{}, y{}, value{};
};

AtanCache& Cache() {
    thread_local AtanCache cache;
    return cache;
}

template <class F>
Fix16 FromReal(F value) {
    F scaled = value * static_cast<F>(cOne);
    // Adding half before the truncating cast rounds half away from zero: 2.5 raw steps become 3,
    // and -2.5 become -3.
    scaled += scaled >= 0 ? static_cast<F>(0.5) : static_cast<F>(-0.5);
    // NaN and out-of-range values must be caught before the cast, which is undefined for them.
    if (std::isnan(scaled)) return Fix16::Zero;
    if (scaled >= static_cast<F>(std::numeric_limits<std::int32_t>::max())) return Fix16::MaxValue;
    if (scaled <= static_cast<F>(std::numeric_limits<std::int32_t>::min())) return Fix16::MinValue;
    return Fix16::FromRaw(static_cast<std::int32_t>(scaled));
}

Fix16 Saturated(Fix16 result, bool positive) {
    if (result != Fix16::Overflow) return result;
    return positive ? Fix16::MaxValue : Fix16::MinValue;
}

/// The sine of an angle in [0, pi), by the table and its mirror at pi/2.
Fix16 HalfTurnSine(std::int32_t a) {
    // The sine mirrors around pi/2, so raw 204887 reads entry 205887 - 204887 = 1000. Angles
    // between the table's end and pi/2 give One.
    constexpr std::int32_t halfPi = Fix16::Pi.RawValue() >> 1;
    if (a >= halfPi) a = Fix16::Pi.RawValue() - a;
    if (a >= Fix16::cSinLutSize) return Fix16::One;
    return Fix16::FromRaw(SinLut()[static_cast<std::size_t>(a)]);
}

}  // namespace

Fix16 Fix16::FromFloat(float value) {
    return FromReal(value);
}

Fix16 Fix16::FromDouble(double value) {
    return FromReal(value);
}

FDecimal Fix16::ToDecimal() const {
    const std::uint64_t magnitude = m_rawValue < 0
                                        ? 0ull - static_cast<std::uint64_t>(static_cast<std::int64_t>(m_rawValue))
                                        : static_cast<std::uint64_t>(m_rawValue);
    // Since 10^16 is 2^16 x 5^16, the scaling is exact: raw 98304 becomes 1.5 x 10^16 with 16
    // decimals. The product can exceed 64 bits, hence the wider type.
    return FDecimal::FromScaled(m_rawValue < 0, UInt128(magnitude) * cStepIn1e16, cDecimalDigits);
}

// Added as unsigned, because signed overflow is undefined. Only operands of equal sign can
// overflow, and then the sum's sign flips: 30000 + 10000 wraps negative and returns the marker.
Fix16 operator+(Fix16 x, Fix16 y) {
    const Fix16 sum(static_cast<std::uint32_t>(Fix16::Unsigned(x) + Fix16::Unsigned(y)));
    const bool sameSign = (x.m_rawValue < 0) == (y.m_rawValue < 0);
    if (sameSign && (sum.m_rawValue < 0) != (x.m_rawValue < 0)) return Fix16::Overflow;
    return sum;
}

Fix16 operator-(Fix16 x, Fix16 y) {
    const Fix16 difference(static_cast<std::uint32_t>(Fix16::Unsigned(x) - Fix16::Unsigned(y)));
    const bool differentSigns = (x.m_rawValue < 0) != (y.m_rawValue < 0);
    if (differentSigns && (difference.m_rawValue < 0) != (x.m_rawValue < 0)) return Fix16::Overflow;
    return difference;
}

Fix16 operator*(Fix16 x, Fix16 y) {
    std::int64_t product = static_cast<std::int64_t>(x.m_rawValue) * y.m_rawValue;
    // Bits 47 to 63 must all equal the sign, or the result does not fit.
    const std::uint64_t upper = static_cast<std::uint64_t>(product) >> 47;
    constexpr std::uint64_t cAllOnes = (1ull << 17) - 1;
    if (product < 0) {
        if (upper != cAllOnes) return Fix16::Overflow;
        // Makes exact halves round away from zero for negative products as well: -32768 is half a
        // raw step and gives -1, where without the decrement it would give 0.
        product -= 1;
    } else if (upper != 0) {
        return Fix16::Overflow;
    }
    // Rounding up from the largest value wraps to the raw value of MinValue, which is the Overflow
    // marker itself.
    const std::int64_t rounded = (product >> 16) + ((product >> 15) & 1);
    return Fix16(static_cast<std::uint32_t>(static_cast<std::uint64_t>(rounded)));
}

// Long division on the magnitudes, with the sign restored at the end. The quotient carries 17
// fraction bits, one more than needed, for rounding. For 1 / 3 it reaches 43690, and (43690 + 1)
// >> 1 gives raw 21845, about 0.33333.
Fix16 operator/(Fix16 x, Fix16 y) {
    if (y.m_rawValue == 0) return Fix16::MinValue;
    std::uint32_t remainder = x.m_rawValue < 0 ? 0u - Fix16::Unsigned(x) : Fix16::Unsigned(x);
    std::uint32_t divider = y.m_rawValue < 0 ? 0u - Fix16::Unsigned(y) : Fix16::Unsigned(y);
    std::uint32_t quotient = 0;
    int bitPos = 17;

    // Kick-start a divider too large for the loop below.
    if (divider >= 0x100000u) {
        // The shifted divider is rounded up, so the estimate can't exceed the true quotient and
        // the remainder can't drop below zero.
        const std::uint32_t shiftedDiv = (divider >> 17) + 1;
        quotient = remainder / shiftedDiv;
        remainder -= static_cast<std::uint32_t>((static_cast<std::uint64_t>(quotient) * divider) >> 17);
    }
    // Dropping four zero bits from the divider is the same as moving the quotient four places,
    // which bitPos records.
    while ((divider & 0xFu) == 0 && bitPos >= 4) {
        divider >>= 4;
        bitPos -= 4;
    }
    while (remainder != 0 && bitPos >= 0) {
        const int shift = std::min(Fix16::Clz(remainder), bitPos);
        remainder <<= shift;
        bitPos -= shift;
        const std::uint32_t div = remainder / divider;
        remainder %= divider;
        quotient += div << bitPos;
        // Quotient bits that the shift by bitPos pushes out of 32 bits mean the result doesn't
        // fit.
        if ((div & ~(0xFFFFFFFFu >> bitPos)) != 0) return Fix16::Overflow;
        remainder <<= 1;
        --bitPos;
    }
    Fix16 result(static_cast<std::uint32_t>((quotient + 1) >> 1));
    if ((x.m_rawValue < 0) != (y.m_rawValue < 0)) {
        if (result == Fix16::MinValue) return Fix16::Overflow;
        result = -result;
    }
    return result;
}

Fix16 operator%(Fix16 x, Fix16 y) {
    if (y.m_rawValue == 0) return x;
    // Dividing the smallest integer by -1 overflows in the machine division, so this divisor is
    // answered beforehand.
    if (y.m_rawValue == -1) return Fix16::Zero;
    return Fix16(x.m_rawValue % y.m_rawValue);
}

Fix16 Fix16::SAdd(Fix16 a, Fix16 b) {
    return Saturated(a + b, a.m_rawValue > 0);
}

Fix16 Fix16::SSub(Fix16 a, Fix16 b) {
    return Saturated(a - b, a.m_rawValue > 0);
}

Fix16 Fix16::SMul(Fix16 a, Fix16 b) {
    return Saturated(a * b, (a.m_rawValue >= 0) == (b.m_rawValue >= 0));
}

Fix16 Fix16::SDiv(Fix16 a, Fix16 b) {
    // A zero divisor also yields the marker, so 5 / 0 saturates to MaxValue and -5 / 0 to
    // MinValue. Tan relies on this where the cosine is zero.
    return Saturated(a / b, (a.m_rawValue >= 0) == (b.m_rawValue >= 0));
}

Fix16 Fix16::Ceil(Fix16 x) {
    const Fix16 floor = Floor(x);
    if ((Unsigned(x) & 0xFFFFu) == 0) return floor;
    return Fix16(static_cast<std::uint32_t>(Unsigned(floor) + Unsigned(One)));
}

Fix16 Fix16::Sqrt(Fix16 x) {
    const bool negative = x.m_rawValue < 0;
    std::uint32_t num = negative ? 0u - Unsigned(x) : Unsigned(x);
    std::uint32_t result = 0;
    std::uint32_t bit = num < (1u << 20) ? 1u << 18 : 1u << 30;
    while (bit > num) bit >>= 2;
    // Two passes keep the arithmetic in 32 bits: the integer digits, then the fraction digits.
    AddRootDigits(num, result, bit);
    if (num >= 0x10000u) {
        // Too large to shift: carry half a step by hand.
        num = ((num - result) << 16) - 0x8000u;
        result = (result << 16) + 0x8000u;
    } else {
        num <<= 16;
        result <<= 16;
    }
    AddRootDigits(num, result, 0x4000u);
    // Rounds to nearest: num is now the remainder, and (root + 1/2)^2 exceeds root^2 by root +
    // 1/4, so a remainder above the root means the next step is closer.
    if (num > result) ++result;
    const Fix16 root(result);
    return negative ? -root : root;
}

Fix16 Fix16::SinParabola(Fix16 inAngle) {
    const Fix16 r = FourDivPi * inAngle + (FourDivPi2 * inAngle) * Abs(inAngle);
    // The first parabola is exact at 0 and the quarter turns, where the correction vanishes. In
    // between it corrects the curve: at pi/6 the parabola gives about 0.556 and the correction
    // brings it to about 0.5.
    return r + X4CorrectionComponent * (r * Abs(r) - r);
}

Fix16 Fix16::Sin(Fix16 inAngle) {
    const Fix16 twoPi = FromRaw(Pi.m_rawValue * 2);
    Fix16 a = FromRaw(inAngle.m_rawValue % twoPi.m_rawValue);
    // The remainder keeps the angle's sign, so negative angles are lifted by a full turn. For
    // -pi/2, raw -102943 becomes 308831, falls in the second half-turn and gives -One.
    if (a.m_rawValue < 0) a = a + twoPi;
    if (a < Pi) return HalfTurnSine(a.m_rawValue);
    return -HalfTurnSine((a - Pi).m_rawValue);
}

Fix16 Fix16::Cos(Fix16 x) {
    return Sin(x + (Pi >> 1));
}

Fix16 Fix16::Tan(Fix16 x) {
    return SDiv(Sin(x), Cos(x));
}

Fix16 Fix16::Atan2(Fix16 inY, Fix16 inX) {
    const std::uint32_t mixed = Unsigned(inX) ^ Unsigned(inY);
    const std::uint32_t hash =
        (mixed ^ static_cast<std::uint32_t>(static_cast<std::int32_t>(mixed) >> cAtanHashShift)) & cAtanHashMask;
    AtanCache& cache = Cache();
    // Both arguments are compared, so two pairs sharing a slot replace each other instead of
    // returning a wrong answer.
    if (cache.x[hash] == inX && cache.y[hash] == inY) return cache.value[hash];

    const Fix16 ay = Abs(inY);
    Fix16 r, base;
    if (inX.m_rawValue >= 0) {
        // Each branch keeps the ratio between -1 and 1, where the cubic fits. Equal positive x and
        // y give ratio 0 and exactly pi/4.
        r = (inX - ay) / (inX + ay);
        base = PiDiv4;
    } else {
        r = (inX + ay) / (ay - inX);
        base = ThreePiDiv4;
    }
    Fix16 angle = cAtanCubic * (r * r * r) - cAtanLinear * r + base;
    if (inY.m_rawValue < 0) angle = -angle;
    cache.x[hash] = inX;
    cache.y[hash] = inY;
    cache.value[hash] = angle;
    return angle;
}

Fix16 Fix16::Atan(Fix16 x) {
    return Atan2(x, One);
}

Fix16 Fix16::Asin(Fix16 x) {
    if (Abs(x) > One) return Zero;
    return Atan(x / Sqrt(One - x * x));
}

Fix16 Fix16::Acos(Fix16 x) {
    // Asin gives zero outside [-1, 1], so such input comes back as pi/2.
    return (Pi >> 1) - Asin(x);
}

int Fix16::Clz(std::uint32_t x) {
    return std::countl_zero(x);
}

}  // namespace math

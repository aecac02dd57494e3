/*
 * Implements fixed-point arithmetic with 32 fraction bits. Add, subtract, multiply and divide
 * saturate at the ends of the range, while a zero divisor throws. FromDecimal reports values that
 * don't fit by throwing, which TryParse turns into false. The table-based functions fold the angle
 * first and then look it up in tables built from double arithmetic on first use; Asin and Acos go
 * through Sqrt and Atan2.
 */
#include "math/Fix64.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "core/FArgumentError.h"
#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "math/DivideByZeroError.h"
#include "math/FloatText.h"

namespace math {
namespace {

constexpr double cTwoTo32 = 4294967296.0;
constexpr double cTwoTo63 = 9223372036854775808.0;
// The low bits measure the distance above the floor for negative values too: -1.25 has floor -2
// and fraction 0.75.
constexpr std::int64_t cFractionMask = Fix64::ONE - 1;
constexpr std::int64_t cHalfRaw = Fix64::ONE / 2;
// atan(z) ~ z / (1 + 0.28 z^2); 0.28 as the decimal form converts it.
constexpr Fix64 cAtanK = Fix64::FromRaw(0x47AE147A);
constexpr int cFloatDisplayDigits = 1;

// Takes a value already multiplied by 2^32 and truncates it toward zero. NaN and the range ends
// are handled first because casting them to an integer is undefined.
template <class F>
Fix64 FromFloating(F product) {
    if (std::isnan(product)) return Fix64::Zero;
    if (product >= static_cast<F>(cTwoTo63)) return Fix64::MaxValue;
    if (product <= -static_cast<F>(cTwoTo63)) return Fix64::MinValue;
    return Fix64::FromRaw(static_cast<std::int64_t>(product));
}

Fix64 SaturateMagnitude(UInt128 magnitude, bool negative) {
    // A negative magnitude of exactly 2^63 also takes this exit, and MinValue is then the exact
    // answer.
    if (magnitude > UInt128(Fix64::MAX_VALUE)) return negative ? Fix64::MinValue : Fix64::MaxValue;
    const auto value = static_cast<std::int64_t>(magnitude);
    return Fix64::FromRaw(negative ? -value : value);
}

UInt128 Magnitude(std::int64_t raw) {
    // Widening before the negation gives the smallest raw value its true magnitude of 2^63, which
    // a signed 64-bit integer can't hold.
    return raw < 0 ? UInt128(0) - UInt128(Int128(raw)) : UInt128(raw);
}

/// Floor of the square root of a 128-bit integer, digit by digit.
UInt128 IntegerSqrt(UInt128 n) {
    UInt128 result = 0;
    UInt128 bit = UInt128(1) << 126;
    while (bit > n) bit >>= 2;
    while (bit != 0) {
        // For n = 10 the first fitting bit is 4, leaving 6 and result 4; then bit 1 fits, since 6
        // >= 5, leaving 1 and result 3. What remains in n is the difference to the square.
        if (n >= result + bit) {
            n -= result + bit;
            result = (result >> 1) + bit;
        } else {
            result >>= 1;
        }
        bit >>= 2;
    }
    return result;
}

std::vector<std::int64_t> BuildLut(bool tangent) {
    constexpr int cLastIndex = Fix64::LUT_SIZE - 1;
    std::vector<std::int64_t> table(Fix64::LUT_SIZE);
    for (int i = 0; i < Fix64::LUT_SIZE; ++i) {
        // The first entry is angle 0 and the last is pi/2, both included, hence the division by
        // the last index.
        const double angle = i * M_PI * 0.5 / cLastIndex;
        if (!tangent) {
            table[i] = static_cast<std::int64_t>(std::sin(angle) * cTwoTo32);
            continue;
        }
        const double scaled = std::tan(angle) * cTwoTo32;
        // The tangent near pi/2 outgrows 64 bits or may turn negative through rounding, so such
        // entries hold the largest value.
        const bool unrepresentable = i == cLastIndex || scaled < 0 || scaled >= cTwoTo63;
        table[i] = unrepresentable ? Fix64::MAX_VALUE : static_cast<std::int64_t>(scaled);
    }
    return table;
}

/// The angle folded into the first quadrant, with the flips that restore its sign and mirror.
struct QuarterAngle {
    std::int64_t c;
    bool flipHorizontal;
    bool flipVertical;
};

QuarterAngle ReduceToQuarter(std::int64_t raw) {
    std::int64_t c2 = raw % Fix64::PI_TIMES_2;
    // A negative whole number of turns leaves c2 at PI_TIMES_2 itself, so the half-turn below may
    // have to be subtracted more than once.
    if (raw < 0) c2 += Fix64::PI_TIMES_2;
    const bool flipVertical = c2 >= Fix64::PI;
    std::int64_t cPi = c2;
    while (cPi >= Fix64::PI) cPi -= Fix64::PI;
    const bool flipHorizontal = cPi >= Fix64::PI_OVER_2;
    // For 5/4 pi the result is pi/4 with only the vertical flip. For 3/4 pi it is also pi/4,
    // measured from pi/2, with the horizontal flip telling the caller to read the table from its
    // far end.
    return {flipHorizontal ? cPi - Fix64::PI_OVER_2 : cPi, flipHorizontal, flipVertical};
}

/// The table position of a first-quadrant angle: the nearest index and how far past it the angle lies.
struct LutPosition {
    int index;
    Fix64 error;
};

LutPosition LocateInLut(std::int64_t c) {
    const Fix64 rawIndex = Fix64::FastMul(Fix64::FromRaw(c), Fix64::LutInterval);
    const Fix64 roundedIndex = Fix64::Round(rawIndex);
    // The error is in index units, at most one half either way: position 10.75 gives index 11 and
    // error -0.25.
    return {static_cast<int>(roundedIndex.ToLong()), Fix64::FromRaw(rawIndex.RawValue() - roundedIndex.RawValue())};
}

}  // namespace

FDecimal Fix64::Precision() {
    return Fix64::FromRaw(1).ToDecimal();
}

Fix64 Fix64::Make(float value) {
    return FromFloating(value * static_cast<float>(cTwoTo32));
}

Fix64 Fix64::Make(double value) {
    return FromFloating(value * cTwoTo32);
}

Fix64 Fix64::FromDecimal(const FDecimal& value) {
    // The decimal product d x 2^32 first rounds to a 96-bit mantissa, then truncates to an integer.
    UInt128 product = value.mantissa << FRACTIONAL_PLACES;
    int scale = value.scale;
    if (product >= FDecimal::cMantissaLimit) {
        int drop = 0;
        UInt128 rounded = product;
        do {
            ++drop;
            const UInt128 divisor = Pow10(drop);
            // Each attempt divides the unrounded product again, so the value is rounded to even
            // only once, however many digits are dropped.
            rounded = product / divisor;
            const UInt128 remainder = product % divisor;
            const UInt128 half = divisor / 2;
            if (remainder > half || (remainder == half && (rounded & 1) != 0)) ++rounded;
        } while (rounded >= FDecimal::cMantissaLimit);
        // More digits dropped than the scale holds means the integer part alone exceeds the
        // mantissa, far beyond the range.
        if (drop > scale) throw std::overflow_error("Value was either too large or too small for a Fix64.");
        product = rounded;
        scale -= drop;
    }
    // Truncates toward zero. For 1.5, mantissa 15 and scale 1 give 15 x 2^32 / 10 = 6442450944.
    const UInt128 magnitude = product / Pow10(scale);
    const UInt128 limit = value.negative ? UInt128(MAX_VALUE) + 1 : UInt128(MAX_VALUE);
    if (magnitude > limit) throw std::overflow_error("Value was either too large or too small for a Fix64.");
    return FromRaw(static_cast<std::int64_t>(value.negative ? UInt128(0) - magnitude : magnitude));
}

FDecimal Fix64::ToDecimal() const {
    const UInt128 magnitude = Magnitude(mRawValue);
    const UInt128 integerPart = magnitude >> FRACTIONAL_PLACES;
    // The fraction's exact digits: fraction / 2^32 = fraction x 5^32 / 10^32.
    constexpr int cExactDigits = 32;
    UInt128 fiveTo32 = 1;
    for (int i = 0; i < cExactDigits; ++i) fiveTo32 *= 5;
    const UInt128 fractionDigits = (magnitude & UInt128(cFractionMask)) * fiveTo32;

    FDecimal result;
    result.negative = mRawValue < 0;
    // Tries the most decimals first and settles for the first scale whose mantissa fits. Every try
    // rounds the exact digits afresh, so no rounding builds on another.
    for (int scale = FDecimal::cMaxScale; scale >= 0; --scale) {
        const UInt128 divisor = Pow10(cExactDigits - scale);
        UInt128 fraction = fractionDigits / divisor;
        const UInt128 remainder = fractionDigits % divisor;
        const UInt128 half = divisor / 2;
        if (remainder > half || (remainder == half && (fraction & 1) != 0)) ++fraction;
        const UInt128 mantissa = integerPart * Pow10(scale) + fraction;
        if (mantissa >= FDecimal::cMantissaLimit) continue;
        result.mantissa = mantissa;
        result.scale = scale;
        break;
    }
    while (result.scale > 0 && result.mantissa % 10 == 0) {
        result.mantissa /= 10;
        --result.scale;
    }
    if (result.mantissa == 0) result.negative = false;
    return result;
}

Fix64 operator+(Fix64 x, Fix64 y) {
    const Fix64 sum = Fix64::FastAdd(x, y);
    // The sign bit survives only when x and y have equal signs and the sum's differs. The sign of
    // x then tells which end was passed.
    const bool overflowed = ((~(x.mRawValue ^ y.mRawValue) & (x.mRawValue ^ sum.mRawValue)) & Fix64::MIN_VALUE) != 0;
    if (overflowed) return x.mRawValue > 0 ? Fix64::MaxValue : Fix64::MinValue;
    return sum;
}

Fix64 operator-(Fix64 x, Fix64 y) {
    const Fix64 diff = Fix64::FastSub(x, y);
    const bool overflowed = (((x.mRawValue ^ y.mRawValue) & (x.mRawValue ^ diff.mRawValue)) & Fix64::MIN_VALUE) != 0;
    // Zero counts as positive here, because Zero - MinValue overflows upward.
    if (overflowed) return x.mRawValue >= 0 ? Fix64::MaxValue : Fix64::MinValue;
    return diff;
}

// Rounding down is not symmetric: raw 1 times one half gives 0, but raw -1 times one half gives
// raw -1.
Fix64 operator*(Fix64 x, Fix64 y) {
    // The exact product, shifted arithmetically: rounds toward minus infinity.
    const Int128 product = (Int128(x.mRawValue) * Int128(y.mRawValue)) >> Fix64::FRACTIONAL_PLACES;
    if (product > Int128(Fix64::MAX_VALUE)) return Fix64::MaxValue;
    if (product < Int128(Fix64::MIN_VALUE)) return Fix64::MinValue;
    return Fix64::FromRaw(static_cast<std::int64_t>(product));
}

// Rounds like operator* but keeps only the low 64 bits, so an oversized product wraps instead of
// saturating.
Fix64 Fix64::FastMul(Fix64 x, Fix64 y) {
    const Int128 product = (Int128(x.mRawValue) * Int128(y.mRawValue)) >> FRACTIONAL_PLACES;
    return FromRaw(static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<UInt128>(product))));
}

Fix64 operator/(Fix64 x, Fix64 y) {
    if (y.mRawValue == 0) throw DivideByZeroError();
    const UInt128 divisor = Magnitude(y.mRawValue);
    const UInt128 dividend = Magnitude(x.mRawValue) << Fix64::FRACTIONAL_PLACES;
    // Twice the quotient, plus one, halved: a remainder of exactly one half rounds away from zero.
    const UInt128 doubled = (dividend << 1) / divisor;
    const bool negative = (x.mRawValue < 0) != (y.mRawValue < 0);
    // Raw 1 divided by 2.0 has a doubled quotient of 1, and (1 + 1) >> 1 gives raw 1: the half
    // went away from zero.
    return SaturateMagnitude((doubled + 1) >> 1, negative);
}

Fix64 operator%(Fix64 x, Fix64 y) {
    if (y.mRawValue == 0) throw DivideByZeroError();
    // This one pair would overflow in the machine division. FastMod tests only the divisor, with
    // the same result, since every remainder by raw -1 is zero.
    if (x.mRawValue == Fix64::MIN_VALUE && y.mRawValue == -1) return Fix64::Zero;
    return Fix64::FromRaw(x.mRawValue % y.mRawValue);
}

Fix64 Fix64::FastMod(Fix64 x, Fix64 y) {
    if (y.mRawValue == 0) throw DivideByZeroError();
    if (y.mRawValue == -1) return Zero;
    return FromRaw(x.mRawValue % y.mRawValue);
}

Fix64 Fix64::Ceiling(Fix64 x) {
    const bool hasFraction = (x.mRawValue & cFractionMask) != 0;
    return hasFraction ? Floor(x) + One : x;
}

Fix64 Fix64::Round(Fix64 x) {
    const std::int64_t fraction = x.mRawValue & cFractionMask;
    const Fix64 integral = Floor(x);
    if (fraction < cHalfRaw) return integral;
    if (fraction > cHalfRaw) return integral + One;
    // The lowest integer bit decides a tie: 2.5 gives 2, 3.5 gives 4 and -2.5, with floor -3,
    // gives -2.
    const bool even = (integral.mRawValue & ONE) == 0;
    return even ? integral : integral + One;
}

std::string Fix64::RoundToFloatDisplay(Fix64 x) {
    // The decimal point stops the zero-stripping, so 10.0 becomes 10 and not 1. The point itself
    // goes in a second pass.
    std::string text = FormatFixed(static_cast<float>(x), cFloatDisplayDigits);
    while (!text.empty() && text.back() == '0') text.pop_back();
    while (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

Fix64 Fix64::CopySign(Fix64 copyTo, Fix64 copyFrom) {
    return Abs(copyTo) * (copyFrom < Zero ? MinusOne : One);
}

int Fix64::LerpIntRound(int a, int b, Fix64 t) {
    // Subtracting as unsigned makes a span too wide for int wrap, where signed subtraction would
    // be undefined.
    const int span = static_cast<int>(static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(a));
    return RoundToInt(a + span * Clamp01(t));
}

Fix64 Fix64::Sqrt(Fix64 x) {
    if (x.mRawValue < 0) throw core::FArgumentError("Negative value passed to Sqrt", "x");
    // The nearest integer to sqrt(raw x 2^32); the root is never exactly half-way.
    const UInt128 n = UInt128(x.mRawValue) << FRACTIONAL_PLACES;
    const UInt128 root = IntegerSqrt(n);
    // (root + 1/2)^2 is root^2 + root + 1/4, so a remainder above root puts the next integer
    // closer.
    const bool roundUp = n - root * root > root;
    return FromRaw(static_cast<std::int64_t>(roundUp ? root + 1 : root));
}

Fix64 Fix64::Sin(Fix64 x) {
    const QuarterAngle q = ReduceToQuarter(x.mRawValue);
    const LutPosition at = LocateInLut(q.c);
    const int step = Sign(at.error);
    const std::int64_t* lut = SinLut();
    const int mirrored = LUT_SIZE - 1 - at.index;
    const std::int64_t nearest = q.flipHorizontal ? lut[mirrored] : lut[at.index];
    // The neighbour lies on the side the error points to; in the mirrored half the table runs
    // backwards, so the step is reversed.
    const std::int64_t second = q.flipHorizontal ? lut[mirrored - step] : lut[at.index + step];
    const std::int64_t difference = nearest - second;
    const std::int64_t delta = FastMul(at.error, FromRaw(difference < 0 ? -difference : difference)).mRawValue;
    // The delta keeps the error's sign. With nearest 100, second 96 and error -0.25 it is -1,
    // giving 99. In the mirrored half the sine falls as the angle grows, hence the subtraction.
    const std::int64_t value = q.flipHorizontal ? nearest - delta : nearest + delta;
    return FromRaw(q.flipVertical ? -value : value);
}

Fix64 Fix64::FastSin(Fix64 x) {
    const QuarterAngle q = ReduceToQuarter(x.mRawValue);
    constexpr int cIndexShift = 15;
    // Takes one entry without interpolating, so angles within the same 2^15 raw steps share a
    // value. The minimum keeps the index inside the table.
    const auto index = std::min<std::uint32_t>(static_cast<std::uint32_t>(q.c >> cIndexShift), LUT_SIZE - 1);
    const std::int64_t value = q.flipHorizontal ? SinLut()[LUT_SIZE - 1 - index] : SinLut()[index];
    return FromRaw(q.flipVertical ? -value : value);
}

Fix64 Fix64::Cos(Fix64 x) {
    // A positive angle is moved back by three quarter-turns instead of forward by one. Both name
    // the same direction, but the sum can't overflow near the top of the range.
    const std::int64_t shifted = x.mRawValue > 0 ? x.mRawValue - (PI + PI_OVER_2) : x.mRawValue + PI_OVER_2;
    return Sin(FromRaw(shifted));
}

Fix64 Fix64::FastCos(Fix64 x) {
    const std::int64_t shifted = x.mRawValue > 0 ? x.mRawValue - (PI + PI_OVER_2) : x.mRawValue + PI_OVER_2;
    return FastSin(FromRaw(shifted));
}

Fix64 Fix64::Tan(Fix64 x) {
    std::int64_t c = x.mRawValue % PI;
    bool flip = false;
    if (c < 0) {
        flip = true;
        c = -c;
    }
    // Uses tan(pi - c) = -tan(c): 3/4 pi becomes pi/4 with the sign flipped. A negative angle has
    // already flipped it once, so the two can cancel.
    if (c > PI_OVER_2) {
        flip = !flip;
        c = PI - c;
    }
    const LutPosition at = LocateInLut(c);
    const std::int64_t* lut = TanLut();
    const std::int64_t nearest = lut[at.index];
    const std::int64_t second = lut[at.index + Sign(at.error)];
    const std::int64_t difference = nearest - second;
    const std::int64_t value =
        nearest + FastMul(at.error, FromRaw(difference < 0 ? -difference : difference)).mRawValue;
    return FromRaw(flip ? -value : value);
}

Fix64 Fix64::Atan2(Fix64 y, Fix64 x) {
    // Handled before the division, which throws for a zero x.
    if (x.mRawValue == 0) {
        if (y.mRawValue > 0) return PiOver2;
        if (y.mRawValue == 0) return Zero;
        return -PiOver2;
    }
    const Fix64 z = y / x;
    const Fix64 denominator = One + (cAtanK * z) * z;
    // The denominator saturates for a very steep ratio, where the angle is practically a quarter
    // turn.
    if (denominator == MaxValue) return y < Zero ? -PiOver2 : PiOver2;
    if (Abs(z) < One) {
        const Fix64 atan = z / denominator;
        if (x < Zero) return y < Zero ? atan - Pi : atan + Pi;
        return atan;
    }
    // The form for |z| >= 1. For y = x = 1 it gives 1.5708 - 1 / 1.28, about 0.7896, against the
    // exact 0.7854. Subtracting pi for a negative y is right whatever the sign of x.
    const Fix64 atan = PiOver2 - z / (z * z + cAtanK);
    return y < Zero ? atan - Pi : atan;
}

Fix64 Fix64::Asin(Fix64 x) {
    // At x = 1 the root is zero and Atan2 returns exactly PiOver2. Outside [-1, 1] the argument of
    // Sqrt is negative, so it throws core::FArgumentError; Acos does the same.
    return Atan2(x, Sqrt(One - x * x));
}

Fix64 Fix64::Acos(Fix64 x) {
    return Atan2(Sqrt(One - x * x), x);
}

void Fix64::BinWrite(core::FBinWriter& writer) const {
    writer.Write(*this);
}

void Fix64::BinRead(core::FBinReader& reader) {
    *this = reader.ReadFix64();
}

bool Fix64::TryParse(std::string_view text, Fix64& result, NumberStyles styles) {
    result = Zero;
    FDecimal value;
    if (!FDecimal::TryParse(text, value, styles)) return false;
    try {
        // Text can be a valid decimal and still not fit: 3000000000 throws here and comes back as
        // false, with result still Zero.
        result = FromDecimal(value);
    } catch (const std::overflow_error&) {
        return false;
    }
    return true;
}

const std::int64_t* Fix64::SinLut() {
    // Initialised once, even with several threads calling. The table is never resized, so the
    // returned pointer stays valid.
    static const std::vector<std::int64_t> table = BuildLut(false);
    return table.data();
}

const std::int64_t* Fix64::TanLut() {
    static const std::vector<std::int64_t> table = BuildLut(true);
    return table.data();
}

std::optional<Fix64> Fix64Converter::ConvertFrom(std::string_view text) {
    Fix64 value;
    if (!Fix64::TryParse(text, value, NumberStyles::Float)) return std::nullopt;
    return value;
}

}  // namespace math

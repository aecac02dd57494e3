#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "math/ChunkStreamsFwd.h"
#include "math/FDecimal.h"

namespace math {

/// The game's deterministic real number: 32 integer and 32 fraction bits in one signed 64-bit raw value. Positions,
/// directions and the seconds of timed actions compute with it so that every device gets the same result. +, -, *,
/// / and unary - saturate at MinValue and MaxValue; floating point enters only through the explicit conversions.
class Fix64 {
public:
    static constexpr std::int64_t MAX_VALUE = INT64_MAX;
    static constexpr std::int64_t MIN_VALUE = INT64_MIN;
    static constexpr int NUM_BITS = 64;
    static constexpr int FRACTIONAL_PLACES = 32;
    static constexpr std::int64_t ONE = std::int64_t(1) << FRACTIONAL_PLACES;
    static constexpr std::int64_t PI_TIMES_2 = 0x6487ED511;
    static constexpr std::int64_t PI = 0x3243F6A88;
    static constexpr std::int64_t PI_OVER_2 = 0x1921FB544;
    static constexpr int LUT_SIZE = static_cast<int>(PI_OVER_2 >> 15);

    static const Fix64 MaxValue, MinValue, One, Two, Three, Four, Five, Ten, MinusOne, Zero, Half, OneThird, OneTenth,
        TwoTenths, Epsilon, EpsilonSqr, Pi, TwoPi, PiOver2, PiTimes2, PiInv, PiOver2Inv, Rad2Deg, Deg2Rad, LutInterval;
    /// The step 2^-32 as a decimal rounded to 28 fraction digits.
    static FDecimal Precision();

    constexpr Fix64() = default;
    constexpr explicit Fix64(int value) : mRawValue(std::int64_t(value) * ONE) {}
    static constexpr Fix64 FromRaw(std::int64_t rawValue) {
        Fix64 f;
        f.mRawValue = rawValue;
        return f;
    }
    /// The integer shifted into place; bits that do not fit are lost.
    static constexpr Fix64 FromLong(std::int64_t value) {
        return FromRaw(static_cast<std::int64_t>(static_cast<std::uint64_t>(value) << FRACTIONAL_PLACES));
    }
    /// Truncates toward zero; NaN gives zero and values out of range saturate.
    static Fix64 Make(float value);
    static Fix64 Make(double value);
    /// raw = d x 2^32 truncated toward zero; raises std::overflow_error outside the range.
    static Fix64 FromDecimal(const FDecimal& value);

    constexpr std::int64_t RawValue() const { return mRawValue; }
    /// The floor.
    constexpr std::int64_t ToLong() const { return mRawValue >> FRACTIONAL_PLACES; }
    explicit operator float() const { return static_cast<float>(mRawValue) * cInverseOneFloat; }
    explicit operator double() const { return static_cast<double>(mRawValue) * cInverseOneDouble; }
    /// raw / 2^32 rounded to the nearest decimal of at most 28 fraction digits, trailing zeros dropped.
    FDecimal ToDecimal() const;

    // Saturating arithmetic.
    friend Fix64 operator+(Fix64 x, Fix64 y);
    friend Fix64 operator-(Fix64 x, Fix64 y);
    friend Fix64 operator*(Fix64 x, Fix64 y);
    /// Rounds to nearest, halves away from zero; a zero divisor raises DivideByZeroError.
    friend Fix64 operator/(Fix64 x, Fix64 y);
    /// Remainder of the raw values with the dividend's sign; a zero divisor raises DivideByZeroError.
    friend Fix64 operator%(Fix64 x, Fix64 y);
    friend constexpr Fix64 operator-(Fix64 x) { return FromRaw(x.mRawValue == MIN_VALUE ? MAX_VALUE : -x.mRawValue); }

    friend Fix64 operator+(Fix64 x, int y) { return x + Fix64(y); }
    friend Fix64 operator+(int x, Fix64 y) { return Fix64(x) + y; }
    friend Fix64 operator-(Fix64 x, int y) { return x - Fix64(y); }
    friend Fix64 operator-(int x, Fix64 y) { return Fix64(x) - y; }
    friend Fix64 operator*(Fix64 x, int y) { return x * Fix64(y); }
    friend Fix64 operator*(int x, Fix64 y) { return Fix64(x) * y; }
    friend Fix64 operator/(Fix64 x, int y) { return x / Fix64(y); }
    friend Fix64 operator/(int x, Fix64 y) { return Fix64(x) / y; }
    friend Fix64 operator%(Fix64 x, int y) { return x % Fix64(y); }
    Fix64& operator+=(Fix64 y) { return *this = *this + y; }
    Fix64& operator-=(Fix64 y) { return *this = *this - y; }
    Fix64& operator*=(Fix64 y) { return *this = *this * y; }
    Fix64& operator/=(Fix64 y) { return *this = *this / y; }

    // Wrapping forms for hot paths that know their operands cannot overflow.
    static constexpr Fix64 FastAdd(Fix64 x, Fix64 y) {
        return FromRaw(static_cast<std::int64_t>(static_cast<std::uint64_t>(x.mRawValue) + y.mRawValue));
    }
    static constexpr Fix64 FastSub(Fix64 x, Fix64 y) {
        return FromRaw(static_cast<std::int64_t>(static_cast<std::uint64_t>(x.mRawValue) - y.mRawValue));
    }
    static Fix64 FastMul(Fix64 x, Fix64 y);
    static Fix64 FastMod(Fix64 x, Fix64 y);

    // The spline value operations.
    Fix64 Add(Fix64 b) const { return *this + b; }
    Fix64 Subtract(Fix64 b) const { return *this - b; }
    Fix64 MultiplyScalar(Fix64 a) const { return *this * a; }
    /// The raw value as a little-endian signed 64-bit integer.
    void BinWrite(core::FBinWriter& writer) const;
    void BinRead(core::FBinReader& reader);

    friend constexpr bool operator==(Fix64 x, Fix64 y) { return x.mRawValue == y.mRawValue; }
    friend constexpr std::strong_ordering operator<=>(Fix64 x, Fix64 y) { return x.mRawValue <=> y.mRawValue; }
    friend constexpr std::strong_ordering operator<=>(Fix64 x, int y) { return x <=> Fix64(y); }
    friend constexpr bool operator==(Fix64 x, int y) { return x == Fix64(y); }
    constexpr int CompareTo(Fix64 other) const {
        return mRawValue < other.mRawValue ? -1 : (mRawValue > other.mRawValue ? 1 : 0);
    }
    constexpr int GetHashCode() const {
        return static_cast<int>(static_cast<std::uint32_t>(mRawValue) ^ static_cast<std::uint32_t>(mRawValue >> 32));
    }

    // Rounding.
    static constexpr Fix64 Floor(Fix64 x) { return FromRaw(x.mRawValue & cIntegerMask); }
    static Fix64 Ceiling(Fix64 x);
    /// Nearest integer; an exact half goes to the even one.
    static Fix64 Round(Fix64 x);
    static int FloorToInt(Fix64 x) { return HighInt(Floor(x)); }
    static int CeilToInt(Fix64 x) { return HighInt(Ceiling(x)); }
    static int RoundToInt(Fix64 x) { return HighInt(Round(x)); }
    /// The value as a float with one fraction digit, trailing zeros and point removed: 2, 2.5, 10.
    static std::string RoundToFloatDisplay(Fix64 x);

    static constexpr Fix64 Abs(Fix64 x) {
        return x.mRawValue == MIN_VALUE ? MaxValue : FromRaw(x.mRawValue < 0 ? -x.mRawValue : x.mRawValue);
    }
    static constexpr Fix64 FastAbs(Fix64 x) {
        return FromRaw(static_cast<std::int64_t>(x.mRawValue < 0 ? 0 - static_cast<std::uint64_t>(x.mRawValue)
                                                                 : static_cast<std::uint64_t>(x.mRawValue)));
    }
    static constexpr int Sign(Fix64 x) { return x.mRawValue < 0 ? -1 : (x.mRawValue > 0 ? 1 : 0); }
    static constexpr int SignNoZero(Fix64 x) { return x.mRawValue < 0 ? -1 : 1; }
    constexpr bool IsNegative() const { return mRawValue < 0; }
    static Fix64 CopySign(Fix64 copyTo, Fix64 copyFrom);
    static constexpr Fix64 Max(Fix64 a, Fix64 b) { return a > b ? a : b; }
    static constexpr Fix64 Min(Fix64 a, Fix64 b) { return a < b ? a : b; }
    /// With crossed bounds the lower bound wins for values at or below it.
    static constexpr Fix64 Clamp(Fix64 v, Fix64 minV, Fix64 maxV) { return v <= minV ? minV : (v < maxV ? v : maxV); }
    constexpr Fix64 Clamp(Fix64 minV, Fix64 maxV) const { return Clamp(*this, minV, maxV); }
    static constexpr Fix64 Clamp01(Fix64 x);
    /// t is not clamped.
    static Fix64 Lerp(Fix64 from, Fix64 to, Fix64 t) { return from + (to - from) * t; }
    static int LerpIntRound(int a, int b, Fix64 t);
    /// Strictly closer than epsilon.
    bool ApproximatelyEquals(Fix64 x, Fix64 epsilon) const { return Abs(*this - x) < epsilon; }
    /// Within epsilon, both ends included.
    bool ApproximatelyEqualsZero(Fix64 epsilon) const { return -epsilon <= *this && *this <= epsilon; }

    /// Exactly rounded; a negative value raises core::FArgumentError("Negative value passed to Sqrt", "x").
    static Fix64 Sqrt(Fix64 x);
    /// Interpolated between the two nearest table entries.
    static Fix64 Sin(Fix64 x);
    /// The nearest table entry, without interpolation.
    static Fix64 FastSin(Fix64 x);
    static Fix64 Cos(Fix64 x);
    static Fix64 FastCos(Fix64 x);
    static Fix64 Tan(Fix64 x);
    /// Accurate to about 0.005 radian.
    static Fix64 Atan2(Fix64 y, Fix64 x);
    static Fix64 Asin(Fix64 x);
    static Fix64 Acos(Fix64 x);

    /// One reproducible value in [min, max) from a seed; Zero for a negative min, min for a negative seed or max or
    /// a range narrower than Epsilon.
    static Fix64 GetRangeValue(int seed, Fix64 min, Fix64 max, bool round);

    /// The decimal form, such as 1.5, -0.5 or 3.1415926534682512283325195312.
    std::string ToString() const { return ToDecimal().ToString(); }
    /// The decimal form printed with a numeric format ("G", "F2", "N0").
    std::string ToString(std::string_view format) const { return ToDecimal().ToString(format); }
    /// Reads decimal text (truncated toward zero); false with Zero for malformed or out-of-range text.
    static bool TryParse(std::string_view text, Fix64& result, NumberStyles styles = NumberStyles::Float);

    /// The sine and tangent tables, LUT_SIZE entries each, built on first use.
    static const std::int64_t* SinLut();
    static const std::int64_t* TanLut();

private:
    static constexpr std::int64_t cIntegerMask = ~(ONE - 1);
    static constexpr float cInverseOneFloat = 1.0f / 4294967296.0f;
    static constexpr double cInverseOneDouble = 1.0 / 4294967296.0;

    static constexpr int HighInt(Fix64 x) { return static_cast<int>(x.mRawValue >> FRACTIONAL_PLACES); }

    std::int64_t mRawValue = 0;
};

inline constexpr Fix64 Fix64::MaxValue = Fix64::FromRaw(MAX_VALUE);
inline constexpr Fix64 Fix64::MinValue = Fix64::FromRaw(MIN_VALUE);
inline constexpr Fix64 Fix64::One = Fix64::FromRaw(ONE);
inline constexpr Fix64 Fix64::Two = Fix64::FromRaw(2 * ONE);
inline constexpr Fix64 Fix64::Three = Fix64::FromRaw(3 * ONE);
inline constexpr Fix64 Fix64::Four = Fix64::FromRaw(4 * ONE);
inline constexpr Fix64 Fix64::Five = Fix64::FromRaw(5 * ONE);
inline constexpr Fix64 Fix64::Ten = Fix64::FromRaw(10 * ONE);
inline constexpr Fix64 Fix64::MinusOne = Fix64::FromRaw(-ONE);
inline constexpr Fix64 Fix64::Zero = Fix64::FromRaw(0);
inline constexpr Fix64 Fix64::Half = Fix64::FromRaw(0x80000000);
inline constexpr Fix64 Fix64::OneThird = Fix64::FromRaw(0x55555555);
inline constexpr Fix64 Fix64::OneTenth = Fix64::FromRaw(0x19999999);
inline constexpr Fix64 Fix64::TwoTenths = Fix64::FromRaw(0x33333333);
inline constexpr Fix64 Fix64::Epsilon = Fix64::FromRaw(0x68DB8);
inline constexpr Fix64 Fix64::EpsilonSqr = Fix64::FromRaw(0x2A);
inline constexpr Fix64 Fix64::Pi = Fix64::FromRaw(PI);
inline constexpr Fix64 Fix64::TwoPi = Fix64::FromRaw(0x6487ED510);
inline constexpr Fix64 Fix64::PiOver2 = Fix64::FromRaw(PI_OVER_2);
inline constexpr Fix64 Fix64::PiTimes2 = Fix64::FromRaw(PI_TIMES_2);
inline constexpr Fix64 Fix64::PiInv = Fix64::FromRaw(0x517CC1B7);
inline constexpr Fix64 Fix64::PiOver2Inv = Fix64::FromRaw(0xA2F9836E);
inline constexpr Fix64 Fix64::Rad2Deg = Fix64::FromRaw(0x394BB834C7);
inline constexpr Fix64 Fix64::Deg2Rad = Fix64::FromRaw(0x477D1A8);
inline constexpr Fix64 Fix64::LutInterval = Fix64::FromRaw(0x1FFFF19349798);

constexpr Fix64 Fix64::Clamp01(Fix64 x) {
    return Clamp(x, Zero, One);
}

/// Converts text to Fix64 wherever values are converted by type, such as console command parameters.
struct Fix64Converter {
    /// Only text converts.
    template <class Source>
    static constexpr bool CanConvertFrom() {
        return std::is_convertible_v<Source, std::string_view>;
    }
    /// Invariant-culture decimal text with white space, sign, point and exponent; no value when it cannot be read.
    static std::optional<Fix64> ConvertFrom(std::string_view text);
};

// The JSON form of a Fix64 is its raw integer, for any of the project's JSON types.
template <class Json>
void to_json(Json& json, const Fix64& value) {
    json = value.RawValue();
}
template <class Json>
void from_json(const Json& json, Fix64& value) {
    value = Fix64::FromRaw(json.template get<std::int64_t>());
}

}  // namespace math

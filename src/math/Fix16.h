#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "math/FDecimal.h"

namespace math {

/// A small fixed-point number: 16 integer and 16 fraction bits in a signed 32-bit raw value, for data that must
/// stay small. Unlike Fix64 its plain operators report overflow by returning the Overflow marker (equal to
/// MinValue); the S-forms saturate instead.
class Fix16 {
public:
    static const Fix16 One, Zero, Pi, E, MaxValue, MinValue, Overflow, FourDivPi, FourDivPi2, X4CorrectionComponent,
        PiDiv4, ThreePiDiv4;
    /// Sines of the raw angles below this are in the table; the rest up to pi/2 is One.
    static constexpr int cSinLutSize = 102688;

    constexpr Fix16() = default;
    constexpr explicit Fix16(std::int32_t rawValue) : m_rawValue(rawValue) {}
    constexpr explicit Fix16(std::uint32_t rawValue) : m_rawValue(static_cast<std::int32_t>(rawValue)) {}
    static constexpr Fix16 FromRaw(std::int32_t rawValue) { return Fix16(rawValue); }
    /// value x 65536, wrapping.
    static constexpr Fix16 FromInt(int value) {
        return Fix16(static_cast<std::int32_t>(static_cast<std::uint32_t>(value) << 16));
    }
    /// Rounded half away from zero; values out of range saturate.
    static Fix16 FromFloat(float value);
    static Fix16 FromDouble(double value);

    constexpr std::int32_t RawValue() const { return m_rawValue; }
    /// The floor.
    constexpr int ToInt() const { return m_rawValue >> 16; }
    explicit operator float() const { return static_cast<float>(m_rawValue) / 65536.0f; }
    explicit operator double() const { return static_cast<double>(m_rawValue) / 65536.0; }
    FDecimal ToDecimal() const;

    friend Fix16 operator+(Fix16 x, Fix16 y);
    friend Fix16 operator-(Fix16 x, Fix16 y);
    friend Fix16 operator*(Fix16 x, Fix16 y);
    /// A zero divisor gives MinValue.
    friend Fix16 operator/(Fix16 x, Fix16 y);
    /// Remainder of the raw values; a zero divisor gives x, a divisor of raw -1 gives zero.
    friend Fix16 operator%(Fix16 x, Fix16 y);
    friend constexpr Fix16 operator-(Fix16 x) { return Fix16(static_cast<std::uint32_t>(0u - Unsigned(x))); }
    friend constexpr Fix16 operator<<(Fix16 x, int shift) {
        return Fix16(static_cast<std::uint32_t>(Unsigned(x) << (shift & 31)));
    }
    friend constexpr Fix16 operator>>(Fix16 x, int shift) { return Fix16(x.m_rawValue >> (shift & 31)); }
    Fix16& operator++() { return *this = *this + One; }
    Fix16& operator--() { return *this = *this - One; }

    static Fix16 SAdd(Fix16 a, Fix16 b);
    static Fix16 SSub(Fix16 a, Fix16 b);
    static Fix16 SMul(Fix16 a, Fix16 b);
    static Fix16 SDiv(Fix16 a, Fix16 b);

    friend constexpr bool operator==(Fix16 x, Fix16 y) = default;
    friend constexpr std::strong_ordering operator<=>(Fix16 x, Fix16 y) { return x.m_rawValue <=> y.m_rawValue; }
    constexpr int GetHashCode() const { return m_rawValue; }

    /// Wrapping: MinValue stays.
    static constexpr Fix16 Abs(Fix16 x) { return x.m_rawValue < 0 ? -x : x; }
    static constexpr Fix16 Floor(Fix16 x) { return Fix16(static_cast<std::uint32_t>(Unsigned(x) & 0xFFFF0000u)); }
    static Fix16 Ceil(Fix16 x);
    static constexpr Fix16 Min(Fix16 a, Fix16 b) { return a < b ? a : b; }
    static constexpr Fix16 Max(Fix16 a, Fix16 b) { return a > b ? a : b; }
    /// The upper bound wins when the bounds cross.
    static constexpr Fix16 Clamp(Fix16 x, Fix16 min, Fix16 max) { return Min(Max(x, min), max); }

    /// The root of |x|, negated for a negative x.
    static Fix16 Sqrt(Fix16 x);
    /// A table-free sine for -pi to pi.
    static Fix16 SinParabola(Fix16 inAngle);
    static Fix16 Sin(Fix16 inAngle);
    static Fix16 Cos(Fix16 x);
    static Fix16 Tan(Fix16 x);
    /// Remembers its last 4096 answers per thread, so it suits one caller thread at a time.
    static Fix16 Atan2(Fix16 inY, Fix16 inX);
    static Fix16 Atan(Fix16 x);
    /// Zero outside [-1, 1].
    static Fix16 Asin(Fix16 x);
    static Fix16 Acos(Fix16 x);
    static int Clz(std::uint32_t x);

    /// The exact decimal value, such as 1.5 or -0.0000152587890625.
    std::string ToString() const { return ToDecimal().ToString(); }

private:
    static constexpr std::uint32_t Unsigned(Fix16 x) { return static_cast<std::uint32_t>(x.m_rawValue); }

    std::int32_t m_rawValue = 0;
};

inline constexpr Fix16 Fix16::One{std::int32_t{0x10000}};
inline constexpr Fix16 Fix16::Zero{std::int32_t{0}};
inline constexpr Fix16 Fix16::Pi{std::int32_t{205887}};
inline constexpr Fix16 Fix16::E{std::int32_t{178145}};
inline constexpr Fix16 Fix16::MaxValue{std::int32_t{0x7FFFFFFF}};
inline constexpr Fix16 Fix16::MinValue{std::int32_t{INT32_MIN}};
inline constexpr Fix16 Fix16::Overflow{std::int32_t{INT32_MIN}};
inline constexpr Fix16 Fix16::FourDivPi{std::int32_t{83443}};
inline constexpr Fix16 Fix16::FourDivPi2{std::int32_t{-26560}};
inline constexpr Fix16 Fix16::X4CorrectionComponent{std::int32_t{14746}};
inline constexpr Fix16 Fix16::PiDiv4{std::int32_t{51471}};
inline constexpr Fix16 Fix16::ThreePiDiv4{std::int32_t{154415}};

}  // namespace math

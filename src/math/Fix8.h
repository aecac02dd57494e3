#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "math/FDecimal.h"

namespace math {

/// The smallest fixed-point number: 4 integer and 4 fraction bits in a signed byte, -8 to 7.9375. Its arithmetic
/// saturates.
class Fix8 {
public:
    static const Fix8 One, MinValue, MaxValue, Pi, PiOver2, PiInv, PiOver2Inv;
    /// One step, 0.0625.
    static FDecimal Precision();

    constexpr Fix8() = default;
    constexpr explicit Fix8(std::int8_t rawValue) : m_rawValue(rawValue) {}
    static constexpr Fix8 FromRaw(std::int8_t rawValue) { return Fix8(rawValue); }
    /// Rounded half to even; raises std::overflow_error outside the range.
    static Fix8 FromDecimal(const FDecimal& value);

    constexpr std::int8_t RawValue() const { return m_rawValue; }
    FDecimal ToDecimal() const;

    friend Fix8 operator+(Fix8 x, Fix8 y);
    friend Fix8 operator-(Fix8 x, Fix8 y);
    /// Rounded down, as Fix64 rounds.
    friend Fix8 operator*(Fix8 x, Fix8 y);
    /// Rounded to nearest, halves away from zero; a zero divisor raises DivideByZeroError.
    friend Fix8 operator/(Fix8 x, Fix8 y);
    /// Remainder of the raw values; a zero divisor gives x.
    friend Fix8 operator%(Fix8 x, Fix8 y);

    friend constexpr bool operator==(Fix8 x, Fix8 y) = default;
    friend constexpr std::strong_ordering operator<=>(Fix8 x, Fix8 y) { return x.m_rawValue <=> y.m_rawValue; }
    constexpr int GetHashCode() const { return m_rawValue; }

    /// Raises std::overflow_error for MinValue.
    static Fix8 Abs(Fix8 value);
    static constexpr Fix8 Floor(Fix8 value) {
        return Fix8(static_cast<std::int8_t>(value.m_rawValue & ~cFractionMask));
    }
    static Fix8 Ceiling(Fix8 value);
    /// Halves go to the even integer.
    static Fix8 Round(Fix8 value);
    static constexpr int Sign(Fix8 value) { return value.m_rawValue < 0 ? -1 : (value.m_rawValue > 0 ? 1 : 0); }
    /// Raises core::FArgumentError("Negative value passed to Sqrt", "x") for a negative x.
    static Fix8 Sqrt(Fix8 x);
    /// Folded into [-pi/2, pi/2] by the sine's symmetries, then a series to the fifth power.
    static Fix8 Sin(Fix8 x);

    /// The exact decimal value, such as 1.5 or -0.0625.
    std::string ToString() const { return ToDecimal().ToString(); }

private:
    static constexpr int cFractionMask = 0xF;

    std::int8_t m_rawValue = 0;
};

inline constexpr Fix8 Fix8::One{std::int8_t{16}};
inline constexpr Fix8 Fix8::MinValue{std::int8_t{-128}};
inline constexpr Fix8 Fix8::MaxValue{std::int8_t{127}};
inline constexpr Fix8 Fix8::Pi{std::int8_t{50}};
inline constexpr Fix8 Fix8::PiOver2{std::int8_t{25}};
inline constexpr Fix8 Fix8::PiInv{std::int8_t{5}};
inline constexpr Fix8 Fix8::PiOver2Inv{std::int8_t{10}};

}  // namespace math

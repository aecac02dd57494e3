#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace math {

__extension__ typedef unsigned __int128 UInt128;
__extension__ typedef __int128 Int128;

/// Which parts of a number's text a parse accepts.
enum class NumberStyles : unsigned {
    None = 0,
    AllowLeadingWhite = 1,
    AllowTrailingWhite = 2,
    AllowLeadingSign = 4,
    AllowDecimalPoint = 32,
    AllowExponent = 128,
    Float = AllowLeadingWhite | AllowTrailingWhite | AllowLeadingSign | AllowDecimalPoint | AllowExponent,
};

constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) {
    return static_cast<NumberStyles>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasStyle(NumberStyles styles, NumberStyles flag) {
    return (static_cast<unsigned>(styles) & static_cast<unsigned>(flag)) != 0;
}

/// The exact decimal number through which fixed-point values become text and text becomes fixed point: a mantissa
/// below 2^96, a sign and a power-of-ten scale of at most 28 fraction digits. Text is in the invariant culture.
struct FDecimal {
    static constexpr int cMaxScale = 28;
    static constexpr UInt128 cMantissaLimit = UInt128(1) << 96;

    UInt128 mantissa = 0;
    int scale = 0;
    bool negative = false;

    /// Reads a decimal number; digits beyond the 96-bit mantissa or the 28th fraction digit round half to even.
    /// False for malformed text and for values too large for the mantissa.
    static bool TryParse(std::string_view text, FDecimal& result, NumberStyles styles = NumberStyles::Float);

    /// The shortest text that holds every digit of the scale, such as 1.5, -0.5 or 3.1415926534682512283325195312.
    std::string ToString() const;
    /// The text for a numeric format: "G" (or empty), "F" or "N" with an optional digit count (two by default).
    /// Fixed forms round half away from zero. Any other format raises std::invalid_argument.
    std::string ToString(std::string_view format) const;

    bool IsZero() const { return mantissa == 0; }

    /// mantissa / 10^scale with its trailing zero digits dropped; zero is never negative.
    static FDecimal FromScaled(bool negative, UInt128 mantissa, int scale);
};

/// Powers of ten as 128-bit integers, up to 10^38.
UInt128 Pow10(int exponent);
/// Decimal digits of an unsigned 128-bit integer.
std::string ToDigits(UInt128 value);

}  // namespace math

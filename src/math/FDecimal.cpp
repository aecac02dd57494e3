/*
 * Converts between decimal text and a sign, a 128-bit mantissa and a power-of-ten scale. Parsing
 * gathers the significant digits as a string with a running exponent and only then fits them to
 * the mantissa and scale limits, so rounding sees every digit that was written. Printing turns the
 * mantissa into a digit string and places the point by counting from the right. The two directions
 * round differently: parsing takes halves to even, the fixed formats take them away from zero.
 */
#include "math/FDecimal.h"

#include <algorithm>
#include <stdexcept>

namespace math {
namespace {

constexpr int cMaxPow10 = 38;
// More significant digits than this can never fit the 96-bit mantissa (10^29 > 2^96).
constexpr int cMaxMantissaDigits = 29;
constexpr int cDefaultFixedDigits = 2;
constexpr int cGroupSize = 3;

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

/// The value of digits[0, count) with the rest rounded half to even.
UInt128 RoundedPrefix(const std::string& digits, std::size_t count) {
    UInt128 value = 0;
    for (std::size_t i = 0; i < count; ++i) value = value * 10 + UInt128(digits[i] - '0');
    if (count >= digits.size()) return value;
    const int first = digits[count] - '0';
    // Sticky tells an exact half from anything above it: with two digits kept, 125 becomes 12 and
    // 135 becomes 14, but 1251 becomes 13.
    const bool sticky = digits.find_first_not_of('0', count + 1) != std::string::npos;
    const bool odd = (value & 1) != 0;
    if (first > 5 || (first == 5 && (sticky || odd))) ++value;
    return value;
}

/// Rounds digits (no sign, no point) to keep `keep` digits, half away from zero; may lengthen by one digit.
std::string RoundDigitsHalfAway(std::string digits, std::size_t keep) {
    if (keep >= digits.size()) return digits;
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (!up) return digits;
    // Carries the round-up leftwards through nines: 999 kept to two digits turns into 00 here, and
    // the 1 put in front after the loop makes it 100.
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    return "1" + digits;
}

std::string GroupThousands(const std::string& integerDigits) {
    std::string grouped;
    const std::size_t n = integerDigits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % cGroupSize == 0) grouped += ',';
        grouped += integerDigits[i];
    }
    return grouped;
}

}  // namespace

UInt128 Pow10(int exponent) {
    // 10^38 is the last power of ten below 2^128; the next one would wrap round silently.
    if (exponent < 0 || exponent > cMaxPow10) throw std::out_of_range("Pow10 exponent");
    UInt128 value = 1;
    for (int i = 0; i < exponent; ++i) value *= 10;
    return value;
}

std::string ToDigits(UInt128 value) {
    if (value == 0) return "0";
    std::string digits;
    while (value != 0) {
        digits += static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    }
    std::reverse(digits.begin(), digits.end());
    return digits;
}

bool FDecimal::TryParse(std::string_view text, FDecimal& result, NumberStyles styles) {
    result = FDecimal{};
    std::size_t pos = 0;
    const std::size_t end = text.size();
    if (HasStyle(styles, NumberStyles::AllowLeadingWhite))
        while (pos < end && IsWhite(text[pos])) ++pos;
    bool negative = false;
    if (HasStyle(styles, NumberStyles::AllowLeadingSign) && pos < end && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }

    // Significant digits without leading zeros; the value is digits x 10^exponent.
    std::string digits;
    long long exponent = 0;
    bool anyDigit = false;
    for (; pos < end && IsDigit(text[pos]); ++pos) {
        anyDigit = true;
        if (!digits.empty() || text[pos] != '0') digits += text[pos];
    }
    if (HasStyle(styles, NumberStyles::AllowDecimalPoint) && pos < end && text[pos] == '.') {
        for (++pos; pos < end && IsDigit(text[pos]); ++pos) {
            anyDigit = true;
            --exponent;
            // Zeros ahead of the first significant digit are not stored, yet each has lowered the
            // exponent: 0.05 ends as digits 5 with exponent -2.
            if (!digits.empty() || text[pos] != '0') digits += text[pos];
        }
    }
    if (!anyDigit) return false;

    if (HasStyle(styles, NumberStyles::AllowExponent) && pos < end && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < end && (text[pos] == '+' || text[pos] == '-')) negativeExponent = text[pos++] == '-';
        if (pos >= end || !IsDigit(text[pos])) return false;
        long long written = 0;
        // The cap is applied after each digit, so written cannot overflow however long the
        // exponent is.
        constexpr long long cExponentCap = 1'000'000'000;
        for (; pos < end && IsDigit(text[pos]); ++pos)
            written = std::min(written * 10 + (text[pos] - '0'), cExponentCap);
        exponent += negativeExponent ? -written : written;
    }
    if (HasStyle(styles, NumberStyles::AllowTrailingWhite))
        while (pos < end && IsWhite(text[pos])) ++pos;
    // Anything left over, including a part whose style flag is off, makes the whole text
    // malformed.
    if (pos != end) return false;

    if (digits.empty()) return true;  // zero, whatever its exponent
    result.negative = negative;

    // Remove trailing zeros into the exponent so that they cost no mantissa room.
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    const long long len = static_cast<long long>(digits.size());
    if (exponent >= 0) {
        // Tested before multiplying: 29 digits in all keep the product below 10^29, which fits
        // UInt128, and keep Pow10's argument in range. The exact limit follows.
        if (len + exponent > cMaxMantissaDigits) return false;
        const UInt128 value = RoundedPrefix(digits, digits.size()) * Pow10(static_cast<int>(exponent));
        if (value >= cMantissaLimit) return false;
        result.mantissa = value;
        return true;
    }
    // Drop fraction digits until the scale and the mantissa fit.
    const long long scale = -exponent;
    long long drop = std::max({0LL, scale - cMaxScale, len - cMaxMantissaDigits});
    // 1e-30 has one digit but must drop two, so it cannot reach the 28th place even by rounding.
    // With drop equal to len it still can: 6e-29 becomes 1e-28.
    if (drop > len) {
        result = FDecimal{};  // rounds to zero below the last fraction digit
        return true;
    }
    // A 29-digit value may still reach 2^96, and then one more digit goes. Each pass rounds the
    // full digits afresh, because rounding a rounded value could create a false half.
    // 7.9228162514264337593543950336 is 2^96 at scale 28, so it ends at scale 27 with 4 as its
    // last digit.
    for (;; ++drop) {
        // Dropping more digits than the scale holds would remove integer digits, so the number is
        // too large.
        if (drop > scale) return false;
        const UInt128 value = RoundedPrefix(digits, static_cast<std::size_t>(len - drop));
        if (value < cMantissaLimit) {
            result.mantissa = value;
            result.scale = static_cast<int>(scale - drop);
            if (value == 0) result = FDecimal{};
            return true;
        }
    }
}

std::string FDecimal::ToString() const {
    std::string digits = ToDigits(mantissa);
    if (scale > 0) {
        // Pads until a digit stands before the point: mantissa 5 with scale 1 becomes 05, then
        // 0.5.
        if (digits.size() <= static_cast<std::size_t>(scale)) digits.insert(0, scale + 1 - digits.size(), '0');
        digits.insert(digits.size() - scale, ".");
    }
    return (negative && mantissa != 0 ? "-" : "") + digits;
}

std::string FDecimal::ToString(std::string_view format) const {
    if (format.empty() || format == "G" || format == "g") return ToString();
    const char kind = format[0];
    if (kind != 'F' && kind != 'f' && kind != 'N' && kind != 'n')
        throw std::invalid_argument("Unsupported numeric format: " + std::string(format));
    int fractionDigits = cDefaultFixedDigits;
    if (format.size() > 1) {
        fractionDigits = 0;
        for (char c : format.substr(1)) {
            if (!IsDigit(c)) throw std::invalid_argument("Unsupported numeric format: " + std::string(format));
            // Counts above 99 are clamped, not refused: F200 prints 99 fraction digits.
            fractionDigits = std::min(fractionDigits * 10 + (c - '0'), 99);
        }
    }

    std::string digits = ToDigits(mantissa);
    if (digits.size() <= static_cast<std::size_t>(scale)) digits.insert(0, scale + 1 - digits.size(), '0');
    const std::size_t integerCount = digits.size() - scale;
    if (fractionDigits < scale) {
        digits = RoundDigitsHalfAway(digits, integerCount + fractionDigits);
    } else {
        digits.append(fractionDigits - scale, '0');
    }
    // Counted from the right because rounding may have added a digit: 9.99 as F1 goes from 999 to
    // 100, which splits into 10 and 0.
    const std::size_t roundedIntegerCount = digits.size() - fractionDigits;
    std::string integerPart = digits.substr(0, roundedIntegerCount);
    const std::string fractionPart = digits.substr(roundedIntegerCount);
    if (kind == 'N' || kind == 'n') integerPart = GroupThousands(integerPart);

    // The sign depends on the rounded digits: -0.004 as F2 prints 0.00 without a minus.
    const bool showsNonZero = digits.find_first_not_of('0') != std::string::npos;
    std::string text = (negative && showsNonZero ? "-" : "") + integerPart;
    if (fractionDigits > 0) text += "." + fractionPart;
    return text;
}

FDecimal FDecimal::FromScaled(bool negative, UInt128 mantissa, int scale) {
    FDecimal d;
    d.mantissa = mantissa;
    d.scale = scale;
    // Stops at scale 0, so integer zeros stay: 1500 with scale 3 becomes 15 with scale 1, but with
    // scale 0 it is kept.
    while (d.scale > 0 && d.mantissa % 10 == 0) {
        d.mantissa /= 10;
        --d.scale;
    }
    d.negative = negative && d.mantissa != 0;
    return d;
}

}  // namespace math

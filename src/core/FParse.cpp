/*
 * Reads numbers, booleans and date-times from text without depending on culture. Numbers go
 * through Scan, which splits the text into an FDecimalText. From there the integer readers compute
 * an exact value with WholeMagnitude, while the floating-point readers hand the Canonical text to
 * the C library. The TryParse methods report success and leave the default in value on failure;
 * the Parse methods wrap them and return only the value.
 */
#include "core/FParse.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace core {

namespace {

// An exponent beyond this makes every non-zero value overflow every type read here.
constexpr long long cExponentLimit = 100000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads digits with "," skipped after the first digit.
void ScanDigits(std::string_view text, std::size_t& pos, std::string& digits) {
    // The separator test looks at the digits gathered so far, so a comma is accepted anywhere
    // after the first one, whatever the group size: 1,,5 reads 15 and a trailing comma is
    // swallowed.
    while (pos < text.size()) {
        const char c = text[pos];
        if (IsDigit(c)) {
            digits += c;
        } else if (c != ',' || digits.empty()) {
            break;
        }
        ++pos;
    }
}

// Takes sign, digits, fraction and exponent in that order, and fails if anything is left over. For
// example, -1,234.50e-3 gives negative, digits 123450, fractionDigits 2 and exponent -3.
std::optional<FDecimalText> Scan(std::string_view text, bool allowPoint) {
    text = FParse::Trim(text);
    FDecimalText out;
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) out.negative = text[pos++] == '-';
    // A group separator may not open the number, even after digits were read elsewhere.
    if (pos < text.size() && text[pos] == ',') return std::nullopt;
    ScanDigits(text, pos, out.digits);
    const std::size_t integerDigits = out.digits.size();
    if (allowPoint && pos < text.size() && text[pos] == '.') {
        // Commas are not skipped after the point, so 1.2,3 stops at the comma and fails the final
        // length check.
        ++pos;
        while (pos < text.size() && IsDigit(text[pos])) out.digits += text[pos++];
        out.fractionDigits = static_cast<int>(out.digits.size() - integerDigits);
    }
    // One digit on either side of the point is enough: 5. and .5 pass, while a lone sign or point
    // fails.
    if (out.digits.empty()) return std::nullopt;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negativeExponent = text[pos++] == '-';
        if (pos >= text.size() || !IsDigit(text[pos])) return std::nullopt;
        long long exponent = 0;
        while (pos < text.size() && IsDigit(text[pos])) {
            // Capping at each step keeps exponent from overflowing however many digits are
            // written, and the loop still consumes them all.
            exponent = std::min(exponent * 10 + (text[pos++] - '0'), cExponentLimit);
        }
        out.exponent = negativeExponent ? -exponent : exponent;
    }
    if (pos != text.size()) return std::nullopt;
    return out;
}

// The exact whole value of a decimal text, when it is whole and fits in 64 unsigned bits (sign aside).
std::optional<unsigned __int128> WholeMagnitude(const FDecimalText& number) {
    // Works on a copy of the digits, with scale as the power of ten to apply to them. For 2.50e1
    // the digits are 250 and the scale is 1 - 2 = -1; dropping one zero leaves 25 at scale 0, so
    // the result is 25.
    std::string digits = number.digits;
    long long scale = number.exponent - number.fractionDigits;
    // Trailing zeros of a negative scale are no fraction.
    while (scale < 0 && !digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++scale;
    }
    // Zero is settled before the scale is looked at, because 0e-5 runs out of digits with the
    // scale still negative and is a whole number all the same. An empty digit string counts as
    // zero here too.
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    if (zero) return 0;
    if (scale < 0) return std::nullopt;
    // The limit is 2^64, one above the largest uint64, and a value equal to it passes, so callers
    // must still check their own range. Testing after every step keeps the 128-bit value from
    // wrapping and ends the scale loop early when the exponent is huge.
    constexpr unsigned __int128 cLimit = static_cast<unsigned __int128>(std::numeric_limits<std::uint64_t>::max()) + 1;
    unsigned __int128 value = 0;
    for (char c : digits) {
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > cLimit) return std::nullopt;
    }
    for (long long i = 0; i < scale; ++i) {
        value *= 10;
        if (value > cLimit) return std::nullopt;
    }
    return value;
}

std::optional<double> ToDouble(std::string_view text) {
    const auto number = Scan(text, true);
    if (!number) {
        // The special names are tried only once the number grammar has failed. They must match
        // exactly, capitals included, and +Infinity is not among them.
        const auto trimmed = FParse::Trim(text);
        if (trimmed == "NaN") return std::numeric_limits<double>::quiet_NaN();
        if (trimmed == "Infinity") return std::numeric_limits<double>::infinity();
        if (trimmed == "-Infinity") return -std::numeric_limits<double>::infinity();
        return std::nullopt;
    }
    // Rebuilt in the C locale's own form, so strtod does the correctly rounded conversion.
    const double value = std::strtod(number->Canonical().c_str(), nullptr);
    // strtod returns infinity on overflow, so a written number that is too large counts as a
    // failure, unlike the word Infinity.
    if (std::isinf(value)) return std::nullopt;
    return value;
}

template <class I>
bool TryParseInteger(std::string_view text, I& value, I defaultValue) {
    // The default is stored first, so each early return below leaves it in place.
    value = defaultValue;
    // A point is refused but an exponent is not: 1e3 reads 1000 and 10e-1 reads 1, while 1.0
    // fails.
    const auto number = Scan(text, false);
    if (!number) return false;
    const auto magnitude = WholeMagnitude(*number);
    if (!magnitude) return false;
    if (number->negative) {
        // The negative side reaches one further than the positive: for int32 the limit is
        // 2147483648 against 2147483647. The negation is done in 128 bits because the minimum has
        // no positive counterpart in its own type.
        const unsigned __int128 limit =
            static_cast<unsigned __int128>(-(static_cast<__int128>(std::numeric_limits<I>::min())));
        if (*magnitude > limit) return false;
        value = static_cast<I>(-static_cast<__int128>(*magnitude));
    } else {
        if (*magnitude > static_cast<unsigned __int128>(std::numeric_limits<I>::max())) return false;
        value = static_cast<I>(*magnitude);
    }
    return true;
}

}  // namespace

std::string FDecimalText::Canonical() const {
    // Relies on fractionDigits not exceeding the number of digits, which Scan ensures. With no
    // integer digits a 0 is written, so .5 becomes 0.5.
    const std::size_t integerDigits = digits.size() - static_cast<std::size_t>(fractionDigits);
    std::string text = negative ? "-" : "";
    text += integerDigits ? digits.substr(0, integerDigits) : "0";
    if (fractionDigits) text += "." + digits.substr(integerDigits);
    if (exponent) text += "e" + std::to_string(exponent);
    return text;
}

bool FParse::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: tolower is undefined for a negative char, which bytes above 127 can be.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string_view FParse::Trim(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<FDecimalText> FParse::ScanReal(std::string_view text) {
    return Scan(text, true);
}

bool FParse::TryParseDouble(std::string_view text, double& value, double defaultValue) {
    const auto parsed = ToDouble(text);
    // The default also replaces a number that overflowed, not just malformed text.
    value = parsed.value_or(defaultValue);
    return parsed.has_value();
}

bool FParse::TryParseFloat(std::string_view text, float& value, float defaultValue) {
    value = defaultValue;
    const auto trimmed = Trim(text);
    const auto number = Scan(text, true);
    if (!number) {
        double special = 0;
        // Scan has already refused the text, so only NaN, Infinity and -Infinity can succeed here.
        if (!TryParseDouble(trimmed, special)) return false;
        value = static_cast<float>(special);
        return true;
    }
    // Straight from the decimal text, so that the float is correctly rounded rather than rounded twice.
    const float parsed = std::strtof(number->Canonical().c_str(), nullptr);
    // value still holds the default at this point. 1e39 ends here, although TryParseDouble accepts
    // it.
    if (std::isinf(parsed)) return false;
    value = parsed;
    return true;
}

bool FParse::TryParseInt(std::string_view text, std::int32_t& value, std::int32_t defaultValue) {
    return TryParseInteger(text, value, defaultValue);
}

bool FParse::TryParseLong(std::string_view text, std::int64_t& value, std::int64_t defaultValue) {
    return TryParseInteger(text, value, defaultValue);
}

bool FParse::TryParseUlong(std::string_view text, std::uint64_t& value, std::uint64_t defaultValue) {
    value = defaultValue;
    const auto number = Scan(text, false);
    if (!number) return false;
    const auto magnitude = WholeMagnitude(*number);
    // The comparison is needed because WholeMagnitude lets 2^64 through: 18446744073709551616 must
    // fail here.
    if (!magnitude || *magnitude > std::numeric_limits<std::uint64_t>::max()) return false;
    // Only zero may carry a minus sign.
    if (number->negative && *magnitude != 0) return false;
    value = static_cast<std::uint64_t>(*magnitude);
    return true;
}

bool FParse::TryParseBool(std::string_view text, bool& value, bool defaultValue) {
    value = defaultValue;
    const auto trimmed = Trim(text);
    // The comma expression stores the parsed flag and then returns true for success, so the text
    // false gives value false and result true.
    if (FParse::EqualsIgnoreCase(trimmed, "true")) return value = true, true;
    if (FParse::EqualsIgnoreCase(trimmed, "false")) return value = false, true;
    // A plain integer: optional sign and digits, nothing else.
    std::size_t pos = 0;
    // Scan is not used, as it would let commas and exponents in. By this stricter rule +1 and 01
    // are true, -0 is false, and 2 and -1 fail.
    bool negative = false;
    if (pos < trimmed.size() && (trimmed[pos] == '+' || trimmed[pos] == '-')) negative = trimmed[pos++] == '-';
    if (pos == trimmed.size()) return false;
    int number = 0;
    for (; pos < trimmed.size(); ++pos) {
        if (!IsDigit(trimmed[pos])) return false;
        // Capping at 10 prevents overflow on long digit runs. Once there the number stays at 10,
        // so it can't be mistaken for 0 or 1.
        number = std::min(number * 10 + (trimmed[pos] - '0'), 10);
    }
    if (number == 0) return value = false, true;
    if (number == 1 && !negative) return value = true, true;
    return false;
}

bool FParse::TryParseDateTime(std::string_view text, FDateTime& value, FDateTime defaultValue) {
    const auto parsed = FDateTime::Parse(text);
    value = parsed.value_or(defaultValue);
    return parsed.has_value();
}

bool FParse::TryParseGridComponent(std::string_view text, std::int32_t& value, std::int32_t defaultValue) {
    value = defaultValue;
    const auto number = Scan(text, true);
    if (!number) return false;
    const auto magnitude = WholeMagnitude(*number);
    if (!magnitude) return false;
    // The sign is applied in 128 bits because a magnitude of up to 2^64 has no negative in 64
    // bits.
    const __int128 signedValue = number->negative ? -static_cast<__int128>(*magnitude) : *magnitude;
    if (signedValue < std::numeric_limits<std::int32_t>::min() ||
        signedValue > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(signedValue);
    return true;
}

float FParse::ParseFloat(std::string_view text, float d) {
    float v;
    // v needs no starting value, since the TryParse method writes it on every path; the Parse
    // methods below rely on the same. With the result dropped, a caller can't tell a default from
    // a value that was read.
    TryParseFloat(text, v, d);
    return v;
}
double FParse::ParseDouble(std::string_view text, double d) {
    double v;
    TryParseDouble(text, v, d);
    return v;
}
std::int32_t FParse::ParseInt(std::string_view text, std::int32_t d) {
    std::int32_t v;
    TryParseInt(text, v, d);
    return v;
}
std::int64_t FParse::ParseLong(std::string_view text, std::int64_t d) {
    std::int64_t v;
    TryParseLong(text, v, d);
    return v;
}
std::uint64_t FParse::ParseUlong(std::string_view text, std::uint64_t d) {
    std::uint64_t v;
    TryParseUlong(text, v, d);
    return v;
}
bool FParse::ParseBool(std::string_view text, bool d) {
    bool v;
    TryParseBool(text, v, d);
    return v;
}
FDateTime FParse::ParseDateTime(std::string_view text, FDateTime d) {
    FDateTime v;
    TryParseDateTime(text, v, d);
    return v;
}

}  // namespace core

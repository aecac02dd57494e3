/*
 * Fills the numbered placeholders of a format string and writes numbers with a culture's group and
 * decimal separators. Format walks the text once, copies what is literal, and hands each
 * placeholder's argument with its format code to FormatArg, which takes the integer, real or
 * string path by the type the variant holds. Fixed-decimal and pattern output meet in ToFixed and
 * Join, so rounding, the minus sign and the separators are settled there. Nothing is kept between
 * calls, and a bad format leaves by FFormatError instead of as partly filled text.
 */
#include "text/FLocFormat.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace text {
namespace {

constexpr int cDefaultDecimals = 2;
constexpr std::size_t cGroupDigits = 3;
constexpr int cMaxPrecision = 99;

// Counts from the right: a separator goes before digit i when the digits from i on are a multiple
// of three. For "1234567" that holds at i = 1 (6 left) and i = 4 (3 left), giving 1,234,567 with a
// comma.
std::string Grouped(const std::string& digits, const std::string& separator) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % cGroupDigits == 0) out += separator;
        out.push_back(digits[i]);
    }
    return out;
}

// Reads the number after a format letter. With no digits the fallback applies, so "F" means two
// decimals and "D" no padding; a number above 99 throws.
int Precision(std::string_view digits, int fallback) {
    if (digits.empty()) return fallback;
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c))) throw FFormatError("Format specifier was invalid.");
    const int n = std::atoi(std::string(digits).c_str());
    if (n > cMaxPrecision) throw FFormatError("Precision specifier is out of range.");
    return n;
}

/// A number with a fixed count of decimals, split into its integer digits and its fraction digits.
struct Fixed {
    bool negative = false;
    std::string integer;
    std::string fraction;
};

// Rounds by formatting the absolute value as text and splitting it at the point. With 0 decimals
// there is no point and the fraction stays empty.
Fixed ToFixed(double value, int decimals) {
    const std::string text = fmt::format("{:.{}f}", std::fabs(value), decimals);
    const std::size_t point = text.find('.');
    Fixed fixed;
    fixed.integer = text.substr(0, point);
    if (point != std::string::npos) fixed.fraction = text.substr(point + 1);
    // A value that rounds to zero loses its sign: -0.004 with two decimals becomes 0.00, not
    // -0.00.
    const bool zero = fixed.integer.find_first_not_of('0') == std::string::npos &&
                      fixed.fraction.find_first_not_of('0') == std::string::npos;
    fixed.negative = value < 0 && !zero;
    return fixed;
}

std::string Join(const Fixed& fixed, bool group, const FCulture& culture) {
    std::string out = fixed.negative ? "-" : "";
    out += group ? Grouped(fixed.integer, culture.groupSeparator) : fixed.integer;
    if (!fixed.fraction.empty()) out += culture.decimalSeparator + fixed.fraction;
    return out;
}

std::string CustomPattern(double value, std::string_view pattern, const FCulture& culture) {
    const std::size_t first = pattern.find_first_of("0#");
    const std::size_t last = pattern.find_last_of("0#");
    if (first == std::string_view::npos) return std::string(pattern);
    const std::string_view prefix = pattern.substr(0, first);
    const std::string_view suffix = pattern.substr(last + 1);
    const std::string_view body = pattern.substr(first, last - first + 1);
    const std::size_t point = body.find('.');
    const std::string_view integerPart = body.substr(0, point);
    const std::string_view fractionPart = point == std::string_view::npos ? "" : body.substr(point + 1);

    int minInteger = 0, minDecimals = 0, maxDecimals = 0;
    for (char c : integerPart) minInteger += c == '0';
    for (char c : fractionPart) {
        minDecimals += c == '0';
        maxDecimals += c == '0' || c == '#';
    }
    Fixed fixed = ToFixed(value, maxDecimals);
    // The value was rounded once to the most decimals allowed; zeros beyond the required decimals
    // are dropped here.
    while (static_cast<int>(fixed.fraction.size()) > minDecimals && fixed.fraction.back() == '0')
        fixed.fraction.pop_back();
    // Leading zeros all go first, even the lone one of 0.5, and the required ones return: "#.0"
    // gives .5 and "00.0" gives 00.5. The padding must come before Join so that it is grouped as
    // well.
    fixed.integer.erase(0, fixed.integer.find_first_not_of('0'));
    if (static_cast<int>(fixed.integer.size()) < minInteger)
        fixed.integer.insert(0, static_cast<std::size_t>(minInteger) - fixed.integer.size(), '0');
    const bool group = integerPart.find(',') != std::string_view::npos;
    return std::string(prefix) + Join(fixed, group, culture) + std::string(suffix);
}

std::string FormatInteger(std::int64_t value, std::string_view formatCode, const FCulture& culture) {
    if (formatCode.empty()) return std::to_string(value);
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(formatCode[0])));
    const std::string_view digits = formatCode.substr(1);
    // A letter followed by nothing but digits is a standard format; the rest is read as a pattern.
    // "0" and "00" look standard too, so the check for unknown letters lets '0' and '#' through to
    // CustomPattern.
    const bool standard = digits.find_first_not_of("0123456789") == std::string_view::npos;
    if (standard && kind == 'D') {
        const int width = Precision(digits, 0);
        // The width counts digits and not the sign: D3 turns -7 into -007. Negating after the cast
        // to unsigned keeps the lowest 64-bit value from overflowing.
        const std::string magnitude = fmt::format(
            "{:0{}}", value < 0 ? -static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value), width);
        return (value < 0 ? "-" : "") + magnitude;
    }
    if (standard && kind == 'X') {
        // A negative value is written as its 64-bit two's complement, so -1 gives sixteen f
        // digits. The case of the format letter sets the case of the digits.
        const std::string hex = fmt::format("{:0{}x}", static_cast<std::uint64_t>(value), Precision(digits, 0));
        return formatCode[0] == 'X' ? fmt::format("{:0{}X}", static_cast<std::uint64_t>(value), Precision(digits, 0))
                                    : hex;
    }
    if (standard && (kind == 'F' || kind == 'N'))
        return Join(ToFixed(static_cast<double>(value), Precision(digits, cDefaultDecimals)), kind == 'N', culture);
    if (standard && kind != '0' && kind != '#') throw FFormatError("Format specifier was invalid.");
    return CustomPattern(static_cast<double>(value), formatCode, culture);
}

// Takes the same route as FormatInteger but knows no D or X, which throw on a real value. Without
// a format code the number is written in the shortest form that reads back the same.
std::string FormatReal(double value, std::string_view formatCode, const FCulture& culture) {
    if (formatCode.empty()) {
        std::string text = fmt::format("{}", value);
        for (char& c : text)
            if (c == '.') c = culture.decimalSeparator;
        return text;
    }
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(formatCode[0])));
    const std::string_view digits = formatCode.substr(1);
    const bool standard = digits.find_first_not_of("0123456789") == std::string_view::npos;
    if (standard && (kind == 'F' || kind == 'N'))
        return Join(ToFixed(value, Precision(digits, cDefaultDecimals)), kind == 'N', culture);
    if (standard && kind != '0' && kind != '#') throw FFormatError("Format specifier was invalid.");
    return CustomPattern(value, formatCode, culture);
}

// A format code has no effect on a string, so {0:D2} prints a text argument unchanged.
std::string FormatArg(const FFormatArg& arg, std::string_view formatCode, const FCulture& culture) {
    if (const auto* i = std::get_if<std::int64_t>(&arg)) return FormatInteger(*i, formatCode, culture);
    if (const auto* d = std::get_if<double>(&arg)) return FormatReal(*d, formatCode, culture);
    return std::get<std::string>(arg);
}

// Returns the position after the digits. At least one digit is required and no sign or space is
// accepted, so "{}" and "{ 0}" throw.
std::size_t ReadNumber(std::string_view s, std::size_t at, int& value) {
    const std::size_t start = at;
    value = 0;
    while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at]))) value = value * 10 + (s[at++] - '0');
    if (at == start) throw FFormatError("Input string was not in a correct format.");
    return at;
}

}  // namespace

// For "{0,-5:D2}|" and the argument 7, index 0, alignment -5 and code D2 give "07", which is
// padded on the right to width five before the bar is copied. Arguments that no placeholder names
// are ignored.
std::string FLocFormat::Format(std::string_view format, const std::vector<FFormatArg>& args, const FCulture& culture) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out.push_back('}');
                ++i;
                continue;
            }
            throw FFormatError("Input string was not in a correct format.");
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        // Tested before a placeholder is read, so "{{0}}" comes out as {0}.
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        int index = 0;
        std::size_t at = ReadNumber(format, i + 1, index);
        int alignment = 0;
        if (at < format.size() && format[at] == ',') {
            const bool left = at + 1 < format.size() && format[at + 1] == '-';
            at = ReadNumber(format, at + 1 + (left ? 1 : 0), alignment);
            if (left) alignment = -alignment;
        }
        std::string_view formatCode;
        if (at < format.size() && format[at] == ':') {
            // The format code runs to the first '}', so it cannot contain one itself.
            const std::size_t close = format.find('}', at);
            if (close == std::string_view::npos) throw FFormatError("Input string was not in a correct format.");
            formatCode = format.substr(at + 1, close - at - 1);
            at = close;
        }
        if (at >= format.size() || format[at] != '}') throw FFormatError("Input string was not in a correct format.");
        if (index >= static_cast<int>(args.size()))
            throw FFormatError(
                "Index (zero based) must be greater than or equal to zero and less than the size of "
                "the argument list.");
        std::string value = FormatArg(args[static_cast<std::size_t>(index)], formatCode, culture);
        const std::size_t width = static_cast<std::size_t>(std::abs(alignment));
        // Alignment pads but does not cut: a value wider than the field is kept whole.
        if (value.size() < width) {
            if (alignment > 0)
                value.insert(0, width - value.size(), ' ');
            else
                value.append(width - value.size(), ' ');
        }
        out += value;
        // Stops on the closing brace, which the loop's own step then passes.
        i = at;
    }
    return out;
}

}  // namespace text

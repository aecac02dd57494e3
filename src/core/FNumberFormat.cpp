/*
 * Writes floating-point numbers as text from their rounded significant digits. General, Exact and
 * Shortest all end in Layout, which picks plain or exponent notation and places the point itself.
 * Exact and Shortest also read their text back with strtof to learn whether enough digits were
 * kept.
 */
#include "core/FNumberFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace core {

namespace {
// 0.0001 is written plainly, 0.00001 as 1E-05.
constexpr int cLowestPlainExponent = -4;
}  // namespace

std::string FNumberFormat::General(double value, int significantDigits) {
    return Layout(value, significantDigits, significantDigits);
}

std::string FNumberFormat::Layout(double value, int significantDigits, int exponentLimit) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    // Scientific text gives the rounded digits and the decimal exponent in one step.
    const std::string scientific = fmt::format("{:.{}e}", value, significantDigits - 1);
    const auto ePos = scientific.find('e');
    // The exponent is that of the rounded number: 9999999.6 at seven digits becomes 1.000000e+07,
    // so General gives 1E+07.
    const int exponent = std::atoi(scientific.c_str() + ePos + 1);
    const bool negative = scientific[0] == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < ePos; ++i)
        if (scientific[i] != '.') digits += scientific[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent < cLowestPlainExponent || exponent >= exponentLimit) {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out;
    }
    if (exponent < 0) {
        // For 0.0025 the digits are 25 and the exponent -3, so two zeros follow the point.
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        return out;
    }
    const auto integerDigits = static_cast<std::size_t>(exponent + 1);
    if (digits.size() <= integerDigits) {
        // Puts back zeros stripped above: 1200 has digits 12 and four integer places, so two zeros
        // are added.
        out += digits + std::string(integerDigits - digits.size(), '0');
    } else {
        out += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
    }
    return out;
}

std::string FNumberFormat::Exact(float value) {
    std::string text = General(value, cShortDigits);
    if (std::isfinite(value) && std::strtof(text.c_str(), nullptr) != value) text = General(value, cRoundTripDigits);
    return text;
}

std::string FNumberFormat::Shortest(float value) {
    // The exponent form starts at seven digits before the point, or later when the digits themselves are more.
    for (int digits = 1; std::isfinite(value) && digits < cRoundTripDigits; ++digits) {
        std::string text = Layout(value, digits, std::max(digits, cShortDigits));
        if (std::strtof(text.c_str(), nullptr) == value) return text;
    }
    // Nine significant digits are enough for any finite float to read back unchanged. NaN and the
    // infinities skip the loop and get their names from Layout.
    return Layout(value, cRoundTripDigits, cRoundTripDigits);
}

}  // namespace core

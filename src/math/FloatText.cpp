/*
 * Turns a double into decimal text by printing it in full, cutting the digits and carrying the
 * rounding through the characters.
 */
#include "math/FloatText.h"

#include <fmt/format.h>

#include <cmath>

namespace math {

std::string FormatFixed(double value, int fractionDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // Enough digits to hold a float's value exactly, then rounded by hand, since printf rounds halves to even.
    constexpr int cExactDigits = 160;
    std::string digits = fmt::format("{:.{}f}", std::fabs(value), cExactDigits);
    const std::size_t point = digits.find('.');
    const std::size_t keep = point + 1 + fractionDigits;
    // The first dropped digit decides: 0.125 at two digits drops a 5 and becomes 0.13.
    const bool up = digits[keep] >= '5';
    digits.resize(fractionDigits > 0 ? keep : point);
    if (up) {
        std::size_t i = digits.size();
        while (i-- > 0) {
            if (digits[i] == '.') continue;
            if (digits[i] != '9') {
                ++digits[i];
                break;
            }
            digits[i] = '0';
        }
        // i has wrapped to npos only if every digit was a 9: 9.99 at one digit goes from 9.9 to
        // 0.0, then 10.0.
        if (i == std::string::npos) digits.insert(0, "1");
    }
    // A negative value that rounds to zero loses its sign: -0.04 at one digit gives 0.0.
    const bool nonZero = digits.find_first_not_of("0.") != std::string::npos;
    return (value < 0 && nonZero ? "-" : "") + digits;
}

}  // namespace math

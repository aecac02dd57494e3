#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/FDateTime.h"

namespace core {

/// An invariant-culture decimal number as written in data: its digits without group separators, the position of the
/// decimal point among them and the exponent. Fixed-point readers build their exact values from this.
struct FDecimalText {
    bool negative = false;
    std::string digits;      // integer digits followed by fraction digits, no separators
    int fractionDigits = 0;  // how many of the digits follow the decimal point
    long long exponent = 0;  // the power of ten written after "e"

    /// The same number in the C locale\'s own form, such as -1234.50e-3.
    std::string Canonical() const;
};

/// Invariant-culture parsing of numbers, booleans and date-times from data text. "." is the decimal point, "," after
/// the first digit is skipped (so 1,5 reads fifteen). Absent, empty or malformed text yields the default.
class FParse {
public:
    /// Scans the real-number grammar; none when the text is not in it.
    static std::optional<FDecimalText> ScanReal(std::string_view text);

    static bool TryParseFloat(std::string_view text, float& value, float defaultValue = 0.0f);
    static bool TryParseDouble(std::string_view text, double& value, double defaultValue = 0.0);
    static bool TryParseInt(std::string_view text, std::int32_t& value, std::int32_t defaultValue = 0);
    static bool TryParseLong(std::string_view text, std::int64_t& value, std::int64_t defaultValue = 0);
    static bool TryParseUlong(std::string_view text, std::uint64_t& value, std::uint64_t defaultValue = 0);
    static bool TryParseBool(std::string_view text, bool& value, bool defaultValue = false);
    static bool TryParseDateTime(std::string_view text, FDateTime& value, FDateTime defaultValue = {});
    /// A whole number in the int32 range written in the real-number grammar (3, 3.0 and 3e0 read three).
    static bool TryParseGridComponent(std::string_view text, std::int32_t& value, std::int32_t defaultValue = 0);

    static float ParseFloat(std::string_view text, float defaultValue = 0.0f);
    static double ParseDouble(std::string_view text, double defaultValue = 0.0);
    static std::int32_t ParseInt(std::string_view text, std::int32_t defaultValue = 0);
    static std::int64_t ParseLong(std::string_view text, std::int64_t defaultValue = 0);
    static std::uint64_t ParseUlong(std::string_view text, std::uint64_t defaultValue = 0);
    static bool ParseBool(std::string_view text, bool defaultValue = false);
    static FDateTime ParseDateTime(std::string_view text, FDateTime defaultValue = {});

    // Absent text always fails.
    template <class T>
    static bool TryParse(const std::optional<std::string>& text, T& value, T defaultValue) {
        if (!text) {
            value = defaultValue;
            return false;
        }
        return TryParseAny(std::string_view(*text), value, defaultValue);
    }

    static bool IsWhiteSpace(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }
    static std::string_view Trim(std::string_view text);
    /// Equal letter for letter, ignoring the case of ASCII letters.
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);

private:
    static bool TryParseAny(std::string_view t, float& v, float d) { return TryParseFloat(t, v, d); }
    static bool TryParseAny(std::string_view t, double& v, double d) { return TryParseDouble(t, v, d); }
    static bool TryParseAny(std::string_view t, std::int32_t& v, std::int32_t d) { return TryParseInt(t, v, d); }
    static bool TryParseAny(std::string_view t, std::int64_t& v, std::int64_t d) { return TryParseLong(t, v, d); }
    static bool TryParseAny(std::string_view t, std::uint64_t& v, std::uint64_t d) { return TryParseUlong(t, v, d); }
    static bool TryParseAny(std::string_view t, bool& v, bool d) { return TryParseBool(t, v, d); }
    static bool TryParseAny(std::string_view t, FDateTime& v, FDateTime d) { return TryParseDateTime(t, v, d); }
};

}  // namespace core

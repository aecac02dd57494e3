#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace core {

/// Converts invariant-culture text to a value of type V, for look-ups over untyped values and typed parameters.
/// Integers are decimal with an optional sign, floats decimal with "." and an optional exponent, booleans "true" or
/// "false" in any case; white space around the text is allowed. Text that does not read whole gives no value.
/// Other value types specialise this template beside their own code.
template <class V>
struct FValueConverter;

namespace detail {
inline std::string_view TrimForConversion(std::string_view text) {
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

template <class V>
std::optional<V> NumberFromText(std::string_view text) {
    text = TrimForConversion(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    V value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
}  // namespace detail

template <class V>
requires(std::is_arithmetic_v<V> && !std::same_as<V, bool>) struct FValueConverter<V> {
    static std::optional<V> FromText(std::string_view text) { return detail::NumberFromText<V>(text); }
};

template <>
struct FValueConverter<bool> {
    static std::optional<bool> FromText(std::string_view text) {
        text = detail::TrimForConversion(text);
        const auto equalsIgnoringCase = [text](std::string_view word) {
            return std::equal(text.begin(), text.end(), word.begin(), word.end(),
                              [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
        };
        if (equalsIgnoringCase("true")) return true;
        if (equalsIgnoringCase("false")) return false;
        return std::nullopt;
    }
};

template <>
struct FValueConverter<std::string> {
    static std::optional<std::string> FromText(std::string_view text) { return std::string(text); }
};

template <class V>
concept FConvertibleFromText = requires(std::string_view text) {
    { FValueConverter<V>::FromText(text) } -> std::same_as<std::optional<V>>;
};

}  // namespace core

#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "text/FCulture.h"

namespace text {

/// One argument of a string-table format.
using FFormatArg = std::variant<std::int64_t, double, std::string>;

/// A format that cannot be applied: a bad placeholder, an index with no argument, a number format that does not
/// fit its argument.
class FFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The one formatter of string-table texts: placeholders {index[,alignment][:format]}, with "{{" and "}}" for
/// braces. Formats are D<n> (at least n digits), F<n> and N<n> (n decimals, N with group separators), or a
/// pattern of '0', '#', ',' and '.' such as "0.0" or "#,##0".
class FLocFormat {
public:
    static std::string Format(std::string_view format, const std::vector<FFormatArg>& args, const FCulture& culture);

    template <class T>
    static FFormatArg Arg(T value) {
        if constexpr (std::is_same_v<T, bool>)
            return std::string(value ? "True" : "False");
        else if constexpr (std::is_integral_v<T>)
            return static_cast<std::int64_t>(value);
        else if constexpr (std::is_floating_point_v<T>)
            return static_cast<double>(value);
        else
            return std::string(value);
    }
};

}  // namespace text

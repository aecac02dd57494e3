#pragma once

#include <optional>
#include <string>

namespace text {

/// The number conventions of a language and region that player-visible texts are formatted with.
struct FCulture {
    std::string name;
    char decimalSeparator = '.';
    std::string groupSeparator = ",";

    static FCulture Invariant() { return {}; }
    /// The culture of a locale name such as "en-US", "pt-BR" or "zh-Hans-CN"; none for a name that is not one.
    static std::optional<FCulture> FromName(const std::string& name);
};

}  // namespace text

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui2d {

/// The platform's secure key store. The desktop has none: it answers that it is unavailable, finds nothing and
/// keeps nothing, so the save files stay in the data folder.
struct FKeychain {
    static bool Available() { return false; }
    static std::optional<std::string> GetString(std::string_view, bool) { return std::nullopt; }
    static std::optional<std::vector<unsigned char>> GetBytes(std::string_view) { return std::nullopt; }
    static void SetString(std::string_view, std::string_view, bool) {}
    static void SetBytes(std::string_view, const std::vector<unsigned char>&) {}
};

}  // namespace ui2d

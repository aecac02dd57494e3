#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The values one unit keeps across visits (a lever's position, a chest's state), as key and value pairs in a
/// save slot, found by the unit's identifier.
struct SavedUnitInfoDesc {
    std::vector<std::string> Keys;
    std::vector<std::string> Values;
    std::string UnitIdentifier;

    /// Replaces the value of the first equal key, or appends the pair.
    void Set(std::string_view keyLookup, std::string value);
    /// The value of the first equal key; none when the key is absent.
    std::optional<std::string> GetValue(std::string_view keyLookup) const;

    bool operator==(const SavedUnitInfoDesc&) const = default;
};

}  // namespace game

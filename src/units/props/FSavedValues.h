#pragma once

#include <optional>
#include <string_view>

namespace game {

class FUnit;

/// Reads the small values that puzzle pieces and containers keep in the save slot. A save may hold text that is
/// not what the key wants (an edited file, an older format): such a value is logged against the unit and reads as
/// absent, like a missing one.
class FSavedValues {
public:
    /// "True" or "False" in any letter case, blanks around allowed.
    static std::optional<bool> Flag(const FUnit& unit, std::string_view key);
    /// A whole decimal number.
    static std::optional<int> Number(const FUnit& unit, std::string_view key);
};

}  // namespace game

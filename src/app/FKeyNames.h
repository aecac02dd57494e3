#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Key.h"

namespace game {

/// Keys by the names binding files write them with: the names of the keyboard enumeration ("A", "Digit0", "F1",
/// "Escape", "LeftShift", "None", ...).
class FKeyNames {
public:
    /// The key of that exact name, or none.
    static std::optional<engine::Key> FromName(std::string_view name);
    static std::string Name(engine::Key key);
};

}  // namespace game

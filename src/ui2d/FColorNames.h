#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Math.h"

namespace ui2d {

/// The game's table of named colours ("UITitle", "UIBetterStat", ...), read from a data file of hexadecimal
/// colours, that text, widgets and HUD pages colour themselves by; also the small colour-markup strings of labels.
class FColorNames {
public:
    FColorNames() = default;

    /// Reads every child of the XML asset's root as a colour (attributes "Name" and "Hex"); a later file replaces
    /// earlier entries of the same name. Also points the text layer's colour look-up at this table.
    static void AddColorsXml(std::string_view filename);
    static void Set(std::string_view name, engine::Color color);
    static void Set(std::string_view name, std::string_view hex);
    /// The entry of that name; opaque white, with a warning, when there is none.
    static engine::Color Get(std::string_view name);

    /// Makes label markup's `<color name=...>` read from this table.
    static void InstallTextHost();
    /// Empties the table (tests and a fresh start).
    static void Clear();

    static std::string ColorizeWithColorName(std::string_view text, std::string_view colorName);
    static std::string ColorizeWithHex(std::string_view text, std::string_view hex);
    /// " (+2)" in the better-stat colour, " (-2)" in the worse-stat colour, nothing when the values are equal.
    static std::string CreateCompareStringDelta(int currentValue, int defaultValue);
    /// The current value followed by its delta.
    static std::string CreateCompareString(int currentValue, int defaultValue);

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    static inline std::unordered_map<std::string, engine::Color, NameHash, std::equal_to<>> mColors;
};

}  // namespace ui2d

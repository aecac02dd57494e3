#pragma once

#include <string_view>

#include "engine/Math.h"

namespace text {

/// Colours written as hexadecimal text in data and markup: "RRGGBB" or "RRGGBBAA", with or without a leading '#'.
class HexColor {
public:
    /// Black for text that is not such a colour: a bad digit must not end the game.
    static engine::Color Parse(std::string_view hex);
};

}  // namespace text

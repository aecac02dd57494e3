#pragma once

#include <string_view>

namespace engine {
class Shader;
}

namespace game {

/// The two shaders a unit's sprite swaps between: its normal look, and the flat silhouette in its vertex colour
/// that a hit flashes it to. Made on first use, so that they also come back after the shader registry is cleared.
class FWorldShaders {
public:
    static constexpr std::string_view cDefault = "Sprites/Default";
    static constexpr std::string_view cFlash = "GUI/Text Shader";

    /// The shader of that name, made when it is one of the two above and missing; otherwise as registered.
    static engine::Shader* Find(std::string_view name);
};

}  // namespace game

#pragma once

#include <string_view>

namespace engine {
class Shader;
}

namespace game {

/// The two shaders a unit's sprite swaps between: its normal look (the engine's sprite shader), and the flat
/// silhouette in its vertex colour that a hit flashes it to. The flash is made on first use, so that it also comes
/// back after the shader registry is cleared.
class FWorldShaders {
public:
    static constexpr std::string_view cDefault = "Engine/Sprite";
    static constexpr std::string_view cFlash = "GUI/Text Shader";

    /// The shader of that name; the flash is made when it is missing.
    static engine::Shader* Find(std::string_view name);
};

}  // namespace game

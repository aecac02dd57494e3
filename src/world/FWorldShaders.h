#pragma once

#include <string_view>

namespace engine {
class Shader;
}

namespace game {

/// The two shaders a unit's sprite swaps between: its normal look (the engine's sprite shader), and the flat
/// silhouette in its vertex colour that a hit flashes it to; and the block picture that the world camera dissolves
/// into when the player dies. The world's own shaders are made on first use, so that they also come back after the
/// shader registry is cleared.
class FWorldShaders {
public:
    static constexpr std::string_view cDefault = "Engine/Sprite";
    static constexpr std::string_view cFlash = "GUI/Text Shader";
    static constexpr std::string_view cPixelate = "Meridian/Pixelate";

    /// The shader of that name; the flash and the pixelation are made when they are missing.
    static engine::Shader* Find(std::string_view name);
};

}  // namespace game

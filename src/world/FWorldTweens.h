#pragma once

#include <string_view>

namespace game {

/// The tweenable properties the world animates by name: a sprite's colour and the camera's zoom. Registered by
/// the first caller that needs them.
class FWorldTweens {
public:
    static constexpr std::string_view cSpriteColor = "color";
    static constexpr std::string_view cCameraOrthographicSize = "CameraOrthographicSize";

    static void Register();
};

}  // namespace game

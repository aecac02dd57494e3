#pragma once

#include <functional>
#include <string>

namespace ui2d {

/// What atlases need to know of the screen and the game, set by the 2D framework's driver when it picks its
/// resolution level: the file suffix of the level's textures, how many points one texture pixel is, whether the
/// graphics device samples texel corners, and whether a game is running (some atlases stay loaded in menus).
struct FAtlasResolution {
    static inline std::string ResourceSuffix = "HD";
    static inline float ResourceScaleInverse = 1.0f;
    static inline bool NeedHalfTexelOffset = false;
    static inline std::function<bool()> IsInAGame;

    static bool InAGame() { return IsInAGame && IsInAGame(); }
};

}  // namespace ui2d

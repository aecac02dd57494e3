#pragma once

#include "engine/Math.h"

namespace game {

/// The size, zoom limits and scroll bounds of the world-map overlay.
class WorldMapParams {
public:
    float Width = 0;
    float Height = 0;
    float MinScale = 0;
    float MaxScale = 0;
    float ScaleInterval = 0;
    engine::Rect Bounds;
};

}  // namespace game

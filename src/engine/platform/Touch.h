#pragma once

#include <cstdint>

#include "engine/Math.h"

namespace engine {

enum class TouchPhase : std::int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

/// One finger on the glass in this frame. The left mouse button plays finger 0.
struct Touch {
    std::int32_t fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    /// Pixels from the bottom-left corner, y up.
    Vector2 position{0.0f};
    /// Movement since the previous frame, in pixels.
    Vector2 deltaPosition{0.0f};
    std::int32_t tapCount = 1;
};

}  // namespace engine

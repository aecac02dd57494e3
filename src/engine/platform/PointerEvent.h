#pragma once

#include "engine/Math.h"

namespace engine {

/// A mouse event as immediate-mode interface code sees it, in the order it happened within the frame.
struct PointerEvent {
    enum class Type { Press, Release, Drag, EnterWindow, LeaveWindow };

    Type type = Type::Press;
    /// 0 left, 1 right, 2 middle; -1 for entering and leaving.
    int button = -1;
    /// Pixels from the top-left corner, y down, as such code counts.
    Vector2 position{0.0f};
};

}  // namespace engine

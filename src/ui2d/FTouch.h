#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/platform/Touch.h"

namespace ui2d {

using TouchPhase = engine::TouchPhase;

/// One finger's state in one frame, as the interface's touch receivers see it. Always passed by value.
struct FTouch {
    /// Touches made from the mouse have no device finger: they carry this as their button.
    static constexpr std::int32_t cDeviceTouchButton = -1;

    /// Finger 0 is the one a receiver can capture; touches made from the mouse are finger 0 too.
    std::int32_t FingerId = 0;
    /// The mouse button (0, 1 or 2) a mouse touch came from; cDeviceTouchButton for a finger.
    std::int32_t ButtonID = cDeviceTouchButton;
    /// Points from the screen origin.
    engine::Vector2 Position{0.0f};
    /// Pixels from the bottom-left corner, y up.
    engine::Vector2 RawPosition{0.0f};
    std::int32_t TapCount = 1;
    TouchPhase Phase = TouchPhase::Began;

    /// For logs: finger, button, phase, both positions and the tap count.
    std::string ToString() const;
    static std::string_view PhaseName(TouchPhase phase);
};

}  // namespace ui2d

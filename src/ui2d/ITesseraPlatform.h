#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/platform/PointerEvent.h"
#include "engine/platform/Touch.h"

namespace ui2d {

/// Device orientations; the first four are the ones the interface can be laid out for.
enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitFlipped = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6
};

/// What the interface's driver asks of the window, the keyboard and the device each frame. The platform layer
/// supplies it; tests supply their own.
class ITesseraPlatform {
public:
    virtual ~ITesseraPlatform() = default;

    /// The screen or window size in pixels.
    virtual engine::Vector2 PixelSize() const = 0;
    /// The physical orientation of the device.
    virtual ScreenOrientation DeviceOrientation() const = 0;
    /// The orientation the engine currently draws in.
    virtual ScreenOrientation EngineOrientation() const = 0;
    virtual bool IsFullScreen() const = 0;
    /// Asks for a windowed size in pixels.
    virtual void SetWindowedResolution(int width, int height) = 0;

    /// Text typed this frame, UTF-16.
    virtual std::u16string TypedText() const = 0;
    virtual bool TabWentDown() const = 0;
    virtual bool EscapeWentDown() const = 0;
    /// Whether Shift was held as Tab went down this frame, as the press itself reports (Shift may be let go in the
    /// same frame).
    virtual bool ShiftHeldWithTab() const = 0;
    /// The mouse position in pixels from the bottom left.
    virtual engine::Vector2 MousePosition() const = 0;

    // Touches and the mouse as touches. A platform without them reports none.
    /// This frame's fingers, in the device's order, positions in pixels from the bottom left.
    virtual std::vector<engine::Touch> Touches() const { return {}; }
    virtual void SetMultiTouchEnabled(bool /*enabled*/) {}
    virtual bool MouseButtonHeld(int /*button*/) const { return false; }
    virtual bool MouseButtonWentDown(int /*button*/) const { return false; }
    virtual bool MouseButtonWentUp(int /*button*/) const { return false; }
    /// How far the mouse wheel turned this frame: positive away from the user, 0 without a wheel.
    virtual float MouseWheel() const { return 0.0f; }
    /// This frame's mouse presses, releases, drags and window crossings, in order.
    virtual std::vector<engine::PointerEvent> PointerEvents() const { return {}; }
};

}  // namespace ui2d

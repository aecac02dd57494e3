#pragma once

namespace ui2d {

/// Something on a page that looks at the frame's input itself (keys, held touches) rather than through touch
/// colliders. The HUD walks these from its top page down each frame until one consumes the input.
class FInputHandlerInterface {
public:
    /// True when the input was consumed, so that nothing below sees it.
    virtual bool HandleInput(float deltaTime) = 0;

protected:
    ~FInputHandlerInterface() = default;
};

}  // namespace ui2d

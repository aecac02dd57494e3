#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/Camera.h"

namespace ui2d {

/// Keeps the interface camera's drawing inside one rectangle of the screen: the viewport shrinks to the rectangle
/// and the projection is corrected so that what shows inside it is exactly what the full-screen camera would show
/// there.
class FScissorRect final : public engine::Component {
public:
    /// In fractions of the screen.
    const engine::Rect& scissorRect() const { return mScissorRect; }
    void SetScissorRectValue(const engine::Rect& rect);

    static void SetScissorRect(engine::Camera& camera, engine::Rect rect);

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FScissorRect() = default;

    engine::Rect mScissorRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace ui2d

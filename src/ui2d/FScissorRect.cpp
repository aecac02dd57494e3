/*
 * Confines a camera to a rectangle: the rectangle is cut to the screen, the viewport shrinks to
 * it, and the full-screen projection is enlarged and shifted to match.
 */
#include "ui2d/FScissorRect.h"

#include <glm/gtc/matrix_transform.hpp>

namespace ui2d {

void FScissorRect::SetScissorRectValue(const engine::Rect& rect) {
    mScissorRect = rect;
    if (auto* camera = Owner() ? Owner()->GetComponent<engine::Camera>() : nullptr) SetScissorRect(*camera, rect);
}

void FScissorRect::SetScissorRect(engine::Camera& camera, engine::Rect r) {
    // Moving the left edge to 0 also takes the cut part off the width: x -0.1 with width 0.5
    // becomes 0 and 0.4.
    if (r.x < 0.0f) {
        r.width += r.x;
        r.x = 0.0f;
    }
    if (r.y < 0.0f) {
        r.height += r.y;
        r.y = 0.0f;
    }
    r.width = std::min(1.0f - r.x, r.width);
    r.height = std::min(1.0f - r.y, r.height);

    // The projection is rebuilt under the full viewport first, so a correction from an earlier
    // call is not applied twice.
    camera.SetViewportRect({0.0f, 0.0f, 1.0f, 1.0f});
    camera.ResetProjectionMatrix();
    const engine::Matrix4 projection = camera.ProjectionMatrix();
    camera.SetViewportRect(r);
    // An empty rectangle shows nothing; nodes under it were culled before they drew.
    if (r.width <= 0.0f || r.height <= 0.0f) return;

    // For x 0.25 and width 0.5, the left edge at -0.5 in clip space becomes -0.5 * 2 + 1 - 1 = -1,
    // and the right edge at 0.5 becomes 1.
    const engine::Matrix4 scale = glm::scale(engine::Matrix4(1.0f), {1.0f / r.width, 1.0f / r.height, 1.0f});
    const engine::Matrix4 a =
        glm::translate(engine::Matrix4(1.0f), {1.0f / r.width - 1.0f, 1.0f / r.height - 1.0f, 0.0f}) * scale;
    const engine::Matrix4 b =
        glm::translate(engine::Matrix4(1.0f), {-2.0f * r.x / r.width, -2.0f * r.y / r.height, 0.0f});
    camera.SetProjectionMatrix(b * a * projection);
}

}  // namespace ui2d

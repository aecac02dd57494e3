#pragma once

#include "engine/GameObject.h"

namespace engine {
class Camera;
}

namespace ui2d {

/// Sits on the interface's helper camera: once that camera has drawn, after the world's, it starts the
/// interface's render pass, so the whole 2D scene lands on top.
class TesseraRender final : public engine::Component {
public:
    void Awake() override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    TesseraRender() = default;

    void OnCameraRendered(engine::Camera* camera);
};

}  // namespace ui2d

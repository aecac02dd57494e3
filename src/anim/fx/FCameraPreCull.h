#pragma once

#include "engine/GameObject.h"
#include "engine/Signal.h"

namespace engine {
class Camera;
}

namespace game {

/// Sits on a camera: just before the camera picks what it draws, the position-only attachments take this
/// camera's offsets and every beam it sees turns to face it.
class FCameraPreCull final : public engine::Component {
public:
    static void RegisterFactory();
    /// Run first at every pre-cull, with the camera: where the position-only attachments apply their camera
    /// offsets.
    static engine::Signal<engine::Camera*>& CameraOffsets();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FCameraPreCull() = default;

    void OnPreCull(engine::Camera* camera);
};

}  // namespace game

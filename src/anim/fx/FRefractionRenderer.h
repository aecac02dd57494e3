#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/render/CommandBuffer.h"

namespace engine {
class Camera;
class Shader;
}  // namespace engine

namespace game {

class FRefractHelper;

/// The two command buffers that one camera runs for refraction.
struct FRefractCameraEntry {
    engine::Ref<engine::CommandBuffer> Capture;
    engine::Ref<engine::CommandBuffer> Render;
};

/// Draws the refracting objects of a camera's frame last: each time the camera renders, a copy of the frame and
/// a blurred copy are made for their shaders ("_GrabUnblurredTexture", "_GrabBlurTexture"), and then every
/// registered refracting tree is drawn over the frame.
class FRefractionRenderer final : public engine::Component {
public:
    /// After the camera has drawn everything.
    static constexpr engine::CameraEvent cCameraEvent = engine::CameraEvent::AfterEverything;
    static constexpr const char* cBlurShaderName = "Hidden/Blur";

    static void AddHelper(FRefractHelper* helper);
    static void RemoveHelper(FRefractHelper* helper);
    /// The enabled helpers, in the order they registered.
    static std::vector<FRefractHelper*> RefractHelpers();

    /// Records the camera's buffers again (making and attaching them the first time).
    void SetupCommandBuffers(engine::Camera* cam);
    /// The buffers of a camera, or null when it has none.
    const FRefractCameraEntry* EntryFor(const engine::Camera* cam) const;

    static void RegisterFactory();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FRefractionRenderer() = default;

    struct CameraBuffers {
        engine::Weak<engine::Camera> camera;
        FRefractCameraEntry entry;
    };

    FRefractCameraEntry* FindEntry(const engine::Camera* cam);
    void OnWillRender(engine::Camera* camera);
    void Cleanup();
    void RecordCapture(engine::CommandBuffer& capture, engine::Camera& cam);
    static void RecordRender(engine::CommandBuffer& render);

    engine::Ref<engine::Shader> mBlurShader;
    engine::Ref<engine::Material> mMaterial;
    std::vector<CameraBuffers> mCameras;
};

}  // namespace game

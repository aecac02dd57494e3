#pragma once

#include <vector>

#include "anim/fx/FDecal.h"
#include "engine/GameObject.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Mesh.h"

namespace engine {
class Camera;
}

namespace game {

/// Draws the scene's decals into a camera's G-buffer before lighting, one buffer per camera that renders with
/// it. The engine's forward drawing of a 2D game has no G-buffer: the buffer it attaches draws nothing, and what
/// it would draw is kept as a recording of steps, read by tests and tools.
class FDecalRenderer final : public engine::Component {
public:
    /// The surfaces of a G-buffer.
    enum class GBuffer { Diffuse = 0, Specular = 1, Normals = 2 };

    /// One recorded step.
    struct Step {
        enum class Op { CopyNormals, SetTargets, DrawDecal, ReleaseNormals };
        Op op;
        std::vector<GBuffer> targets;
        engine::Weak<Decal> decal;
        engine::Matrix4 model{1.0f};
    };

    engine::Ref<engine::Mesh> m_CubeMesh;

    void SetupCommandBuffers(engine::Camera* cam);
    /// The camera's buffer ("Deferred decals"), or null.
    engine::CommandBuffer* BufferFor(const engine::Camera* cam) const;
    /// What the camera's buffer was last asked to do.
    const std::vector<Step>* RecordingFor(const engine::Camera* cam) const;

    static void RegisterFactory();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FDecalRenderer() = default;

    struct CameraBuffer {
        engine::Weak<engine::Camera> camera;
        engine::Ref<engine::CommandBuffer> buffer;
        std::vector<Step> steps;
    };

    void OnWillRender(engine::Camera* camera);
    void Cleanup();
    static void Record(std::vector<Step>& steps);

    std::vector<CameraBuffer> m_Cameras;
};

}  // namespace game

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Renderer;

/// Where in a camera's render its command buffers run.
enum class CameraEvent {
    BeforeForwardOpaque,  ///< after clearing, before anything is drawn
    AfterForwardOpaque,   ///< after the opaque queues, before the transparent ones
    AfterEverything,      ///< after everything is drawn, before the camera's post effect
};

/// What a blit reads or writes: the picture the camera is drawing, a temporary target by name, or a texture.
struct RenderTargetRef {
    static RenderTargetRef CameraTarget() { return {}; }
    static RenderTargetRef Temporary(std::string name) { return {std::move(name), nullptr}; }
    static RenderTargetRef Of(Texture* texture) { return {{}, texture}; }

    std::string temporary;
    Texture* texture = nullptr;
    bool IsCameraTarget() const { return temporary.empty() && !texture; }
};

/// A list of drawing steps that a camera runs at a fixed point of its render: take a temporary target, copy
/// (blit) pictures between the camera's target, temporary targets and textures, hand a target to every shader as
/// a global texture or vector, draw a renderer through another material. Effects that need what is already drawn
/// (refraction, distortion) are built from these.
class CommandBuffer final : public Object {
public:
    static constexpr int cCameraSize = -1;

    static Ref<CommandBuffer> Create(std::string name = {});

    const std::string& Name() const { return mName; }
    /// A render target of that name for the steps that follow; a size of cCameraSize takes the camera's target
    /// size. Taking a name that is held already keeps it when the size agrees.
    void GetTemporaryRT(std::string name, int width = cCameraSize, int height = cCameraSize);
    void ReleaseTemporaryRT(std::string name);
    /// Copies `source` over the whole of `destination`, through `material` (its "_MainTex" is the source) or
    /// straight when it is null. A blit into the camera's target covers its drawn viewport.
    void Blit(RenderTargetRef source, RenderTargetRef destination, Material* material = nullptr);
    /// Every shader reads the temporary target as the global texture `name`.
    void SetGlobalTexture(std::string name, std::string temporary);
    /// Every shader reads `value` as the global vector `name` from this step on.
    void SetGlobalVector(std::string name, Vector4 value);
    /// Draws what the renderer draws now, through `material` instead of its own, as the camera sees it. The
    /// engine's renderers have one sub-mesh each, so any other sub-mesh draws nothing.
    void DrawRenderer(Renderer* renderer, Material* material, int subMeshIndex = 0);
    void Clear();
    std::size_t CommandCount() const { return mCommands.size(); }

    /// A temporary target that some buffer holds now, or null.
    static RenderTexture* TemporaryTarget(std::string_view name);
    /// Drops every temporary target: for shut-down and between tests.
    static void ReleaseTemporaryTargets();

    /// For the engine's cameras: what the camera is drawing into while the buffer runs.
    struct CameraState {
        std::uint32_t framebuffer = 0;
        Vector2Int targetSize{0, 0};
        RectInt viewport;
        RectInt clip;
        Matrix4 view{1.0f};
        Matrix4 projection{1.0f};
    };
    void Execute(const CameraState& camera);

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    explicit CommandBuffer(std::string name) : mName(std::move(name)) {}
    struct Command;
    void RunBlit(const Command& command, const CameraState& camera);

    void RunDraw(const Command& command, const CameraState& camera);

    enum class Kind { GetTemporary, ReleaseTemporary, Blit, SetGlobalTexture, SetGlobalVector, DrawRenderer };
    struct Command {
        Command(Kind k, std::string n = {}) : kind(k), name(std::move(n)) {}
        Kind kind;
        std::string name;
        Vector2Int size{0, 0};
        RenderTargetRef source;
        RenderTargetRef destination;
        Ref<Texture> heldTexture;
        Ref<Material> material;
        Vector4 vector{0.0f};
        Weak<Renderer> renderer;
    };

    std::string mName;
    std::vector<Command> mCommands;
    Ref<Material> mCopyMaterial;
};

}  // namespace engine

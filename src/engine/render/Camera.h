#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Signal.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class CameraClear {
    SolidColor,  ///< colour and depth
    Depth,       ///< depth only: draws over what earlier cameras drew
    Nothing,
};

/// A view of the scene: the world's camera, the 2D framework's cameras, a room picture's camera. It looks along
/// its object's +z with y up. Enabled cameras draw every frame in depth order; Render() draws one on demand,
/// also while it is disabled or its object inactive. It draws the renderers whose object's layer is in its
/// culling mask, into its viewport (fractions of the target; it may reach past the target, and is then clipped
/// for drawing and picking but reported as it was set). The view fits the part that is drawn: the projection and
/// the conversions between the world and the screen take the clipped viewport, so that the camera's position
/// stays the centre of what shows.
class Camera final : public Component {
public:
    static constexpr std::uint32_t cEverything = 0xFFFFFFFFu;

    bool Orthographic() const { return mSettings.orthographic; }
    void SetOrthographic(bool orthographic) { mSettings.orthographic = orthographic; }
    /// Half the view's height in world units.
    float OrthographicSize() const { return mSettings.orthographicSize; }
    void SetOrthographicSize(float size) { mSettings.orthographicSize = size; }
    /// Vertical field of view in degrees.
    float FieldOfView() const { return mSettings.fieldOfView; }
    void SetFieldOfView(float degrees) { mSettings.fieldOfView = degrees; }
    float NearClip() const { return mSettings.near; }
    void SetNearClip(float distance) { mSettings.near = distance; }
    float FarClip() const { return mSettings.far; }
    void SetFarClip(float distance) { mSettings.far = distance; }

    /// Cameras draw from the lowest depth up.
    float Depth() const { return mSettings.depth; }
    void SetDepth(float depth) { mSettings.depth = depth; }
    std::uint32_t CullingMask() const { return mSettings.cullingMask; }
    void SetCullingMask(std::uint32_t mask) { mSettings.cullingMask = mask; }
    bool DrawsLayer(int layer) const;

    CameraClear ClearFlags() const { return mSettings.clear; }
    void SetClearFlags(CameraClear clear) { mSettings.clear = clear; }
    Color BackgroundColor() const { return mSettings.background; }
    void SetBackgroundColor(Color color) { mSettings.background = color; }

    /// The viewport as set, in fractions of the target.
    const Rect& ViewportRect() const { return mSettings.viewport; }
    void SetViewportRect(const Rect& viewport) { mSettings.viewport = viewport; }
    /// The viewport in target pixels, unclipped.
    Rect FullPixelRect() const;
    /// The part of the viewport inside the target, in pixels: what is drawn and what picking accepts.
    Rect PixelRect() const;
    /// Whether a target pixel position (from the bottom left) falls inside the drawn viewport.
    bool ContainsScreenPoint(Vector2 pixel) const;
    /// Width over height of the drawn part of the viewport (of the viewport as set while none of it is drawn).
    float Aspect() const;

    /// Draws into this texture instead of the screen; null for the screen.
    RenderTexture* TargetTexture() const { return mSettings.target.Get(); }
    void SetTargetTexture(RenderTexture* target) { mSettings.target = target; }
    /// Size of what the camera draws into, in pixels.
    Vector2Int TargetSize() const;

    /// A post effect: the camera draws into a texture of its own, and that is copied to the target through this
    /// material, whose "_MainTex" is the drawn picture. Null for none.
    Material* PostEffect() const { return mSettings.postEffect.Get(); }
    void SetPostEffect(Material* material) { mSettings.postEffect = material; }

    /// The projection: the one set by SetProjectionMatrix, else one made from the settings and Aspect().
    Matrix4 ProjectionMatrix() const;
    void SetProjectionMatrix(const Matrix4& projection) { mSettings.customProjection = projection; }
    void ResetProjectionMatrix() { mSettings.customProjection.reset(); }
    bool HasCustomProjection() const { return mSettings.customProjection.has_value(); }
    /// World to view space (view space looks along -z, as GL does).
    Matrix4 WorldToCameraMatrix() const;

    /// A world point as target pixels from the bottom left, with z the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// Target pixels (x, y) and a distance in front of the camera (z) back to a world point.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// The same with viewport fractions instead of pixels.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

    /// Takes every setting of another camera (projection, depth, mask, clearing, viewport, target, post
    /// effect); its post-render handlers stay its own.
    void CopySettingsFrom(const Camera& other);

    /// Draws now, whether enabled or not; then raises PostRender. Without a display only PostRender runs.
    void Render();
    /// Raised after each render of this camera, with the camera; a handler may render other cameras.
    Signal<Camera*>& PostRender() { return mPostRender; }
    /// Raised just before each render of this camera, with the camera.
    Signal<Camera*>& PreRender() { return mPreRender; }
    /// Raised before PreRender, before the camera picks what it draws: the place to move or rebuild what this
    /// camera is to see (camera-facing geometry).
    Signal<Camera*>& PreCull() { return mPreCull; }

    /// Runs the buffer at that point of every render of this camera (in the order added; a buffer added twice
    /// at one point runs once).
    void AddCommandBuffer(CameraEvent event, CommandBuffer* buffer);
    void RemoveCommandBuffer(CameraEvent event, CommandBuffer* buffer);
    void RemoveCommandBuffers(CameraEvent event);
    std::vector<CommandBuffer*> GetCommandBuffers(CameraEvent event) const;

    /// Draw calls of this camera's last render (neighbouring quads of one material and texture make one).
    int LastDrawCount() const { return mLastDrawCount; }

    /// Every enabled camera whose object is active, in depth order (equal depths: oldest first), each rendered.
    static void RenderAll();
    /// Live cameras, oldest first.
    static const std::vector<Camera*>& All();
    /// The camera drawing right now, or null.
    static Camera* Current();

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    Camera();
    ~Camera() override;
    void Draw();
    /// What the view is fitted to: the drawn part of the viewport, or the whole of it while none of it is drawn.
    Rect ViewPixelRect() const;
    /// Runs the buffers of the event; true when there were any.
    bool RunCommandBuffers(CameraEvent event, const CommandBuffer::CameraState& state);

    // Everything CopySettingsFrom takes.
    struct Settings {
        bool orthographic = true;
        float orthographicSize = 5.0f;
        float fieldOfView = 60.0f;
        float near = 0.3f;
        float far = 1000.0f;
        float depth = 0.0f;
        std::uint32_t cullingMask = cEverything;
        CameraClear clear = CameraClear::SolidColor;
        Color background{0.0f, 0.0f, 0.0f, 1.0f};
        Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};
        std::optional<Matrix4> customProjection;
        Ref<RenderTexture> target;
        Ref<Material> postEffect;
    };

    Settings mSettings;
    Ref<RenderTexture> mPostSource;
    /// The main light's shadow map, kept while this camera draws lit things that a caster can shadow.
    Ref<RenderTexture> mShadowMap;
    Signal<Camera*> mPostRender;
    Signal<Camera*> mPreRender;
    Signal<Camera*> mPreCull;
    static constexpr int cCameraEventCount = static_cast<int>(CameraEvent::AfterEverything) + 1;
    std::vector<Ref<CommandBuffer>> mCommandBuffers[cCameraEventCount];
    int mLastDrawCount = 0;
};

}  // namespace engine

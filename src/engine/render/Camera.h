#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Signal.h"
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
/// for drawing and picking but reported as it was set).
class Camera final : public Component {
public:
    static constexpr std::uint32_t cEverything = 0xFFFFFFFFu;

    bool Orthographic() const { return mOrthographic; }
    void SetOrthographic(bool orthographic) { mOrthographic = orthographic; }
    /// Half the view's height in world units.
    float OrthographicSize() const { return mOrthographicSize; }
    void SetOrthographicSize(float size) { mOrthographicSize = size; }
    /// Vertical field of view in degrees.
    float FieldOfView() const { return mFieldOfView; }
    void SetFieldOfView(float degrees) { mFieldOfView = degrees; }
    float NearClip() const { return mNear; }
    void SetNearClip(float distance) { mNear = distance; }
    float FarClip() const { return mFar; }
    void SetFarClip(float distance) { mFar = distance; }

    /// Cameras draw from the lowest depth up.
    float Depth() const { return mDepth; }
    void SetDepth(float depth) { mDepth = depth; }
    std::uint32_t CullingMask() const { return mCullingMask; }
    void SetCullingMask(std::uint32_t mask) { mCullingMask = mask; }
    bool DrawsLayer(int layer) const;

    CameraClear ClearFlags() const { return mClear; }
    void SetClearFlags(CameraClear clear) { mClear = clear; }
    Color BackgroundColor() const { return mBackground; }
    void SetBackgroundColor(Color color) { mBackground = color; }

    /// The viewport as set, in fractions of the target.
    const Rect& ViewportRect() const { return mViewport; }
    void SetViewportRect(const Rect& viewport) { mViewport = viewport; }
    /// The viewport in target pixels, unclipped.
    Rect FullPixelRect() const;
    /// The part of the viewport inside the target, in pixels: what is drawn and what picking accepts.
    Rect PixelRect() const;
    /// Whether a target pixel position (from the bottom left) falls inside the drawn viewport.
    bool ContainsScreenPoint(Vector2 pixel) const;
    /// Width over height of the viewport as set.
    float Aspect() const;

    /// Draws into this texture instead of the screen; null for the screen.
    RenderTexture* TargetTexture() const { return mTarget.Get(); }
    void SetTargetTexture(RenderTexture* target) { mTarget = target; }
    /// Size of what the camera draws into, in pixels.
    Vector2Int TargetSize() const;

    /// A post effect: the camera draws into a texture of its own, and that is copied to the target through this
    /// material, whose "_MainTex" is the drawn picture. Null for none.
    Material* PostEffect() const { return mPostEffect.Get(); }
    void SetPostEffect(Material* material) { mPostEffect = material; }

    /// The projection: the one set by SetProjectionMatrix, else one made from the settings and Aspect().
    Matrix4 ProjectionMatrix() const;
    void SetProjectionMatrix(const Matrix4& projection) { mCustomProjection = projection; }
    void ResetProjectionMatrix() { mCustomProjection.reset(); }
    bool HasCustomProjection() const { return mCustomProjection.has_value(); }
    /// World to view space (view space looks along -z, as GL does).
    Matrix4 WorldToCameraMatrix() const;

    /// A world point as target pixels from the bottom left, with z the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// Target pixels (x, y) and a distance in front of the camera (z) back to a world point.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// The same with viewport fractions instead of pixels.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

    /// Draws now, whether enabled or not; then raises PostRender. Without a display only PostRender runs.
    void Render();
    /// Raised after each render of this camera, with the camera; a handler may render other cameras.
    Signal<Camera*>& PostRender() { return mPostRender; }
    /// Raised just before each render of this camera, with the camera.
    Signal<Camera*>& PreRender() { return mPreRender; }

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

    bool mOrthographic = true;
    float mOrthographicSize = 5.0f;
    float mFieldOfView = 60.0f;
    float mNear = 0.3f;
    float mFar = 1000.0f;
    float mDepth = 0.0f;
    std::uint32_t mCullingMask = cEverything;
    CameraClear mClear = CameraClear::SolidColor;
    Color mBackground{0.0f, 0.0f, 0.0f, 1.0f};
    Rect mViewport{0.0f, 0.0f, 1.0f, 1.0f};
    std::optional<Matrix4> mCustomProjection;
    Ref<RenderTexture> mTarget;
    Ref<Material> mPostEffect;
    Ref<RenderTexture> mPostSource;
    Signal<Camera*> mPostRender;
    Signal<Camera*> mPreRender;
    int mLastDrawCount = 0;
};

}  // namespace engine

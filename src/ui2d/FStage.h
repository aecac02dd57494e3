#pragma once

#include <memory>
#include <vector>

#include "engine/Math.h"
#include "ui2d/FNode.h"

namespace ui2d {

class FRenderer;

/// The placement applied to every render layer of a stage at once.
struct FStageTransform {
    engine::Vector3 Position{0.0f};
    engine::Quaternion Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 LocalScale{1.0f};
};

/// The root of one drawing stage ("World2", "UI", "Debug"): nodes below it are placed relative to it, and its own
/// transform moves, scales and turns the whole stage, for instance to follow a node.
class FStage final : public FNode {
public:
    static constexpr int cFramesBetweenFullDepthUpdates = 60;
    static constexpr float cRadiansToDegrees = 57.29578f;

    static inline bool DoFullDepthUpdate = false;

    std::string_view ClassName() const override { return "FStage"; }

    int NextNodeDepth = 0;
    int Index = -1;
    /// Takes the next depth number of a renumbering pass.
    int TakeNextDepth() { return NextNodeDepth++; }

    void HandleAddedToTessera();
    void HandleRemovedFromTessera();
    /// The drawing order below the stage changed: the next redraw renumbers depths.
    void HandleFacetsChanged() { mNeedsDepthUpdate = true; }
    void HandleUpdateTextures() { mNeedsTextureUpdate = true; }
    bool NeedsDepthUpdate() const { return mNeedsDepthUpdate; }
    bool NeedsTextureUpdate() const { return mNeedsTextureUpdate; }
    void DeferNodeRedraw(FNode* node);
    /// The stage's pool of render layers, made on first use.
    FRenderer& Renderer();

    const FMatrix& Matrix() override { return mIdentityMatrix; }
    const FMatrix& ConcatenatedMatrix() override { return mIdentityMatrix; }
    const FMatrix& InverseConcatenatedMatrix() override { return mIdentityMatrix; }
    const FMatrix& ScreenConcatenatedMatrix() override { return FNode::Matrix(); }
    const FMatrix& ScreenInverseConcatenatedMatrix() override { return mScreenInverse; }
    const FMatrix& ScreenMatrix() { return FNode::Matrix(); }

    /// Stage scale must be uniform: these are refused with an error; use SetScale.
    void SetScaleX(float value) override;
    void SetScaleY(float value) override;

    void UpdateDepthMatrixAlpha(bool shouldForceDirty, bool shouldUpdateDepth) override;
    void Redraw(bool shouldForceDirty, bool shouldUpdateDepth) override;
    void SelfResizeExtents() override;

    void Follow(FNode* target, bool shouldFollowScale, bool shouldFollowRotation);
    void Unfollow(FNode* targetToUnfollow, bool shouldResetPosition);
    FNode* FollowTarget() const { return mFollowTarget.Get(); }
    void CenterOn(engine::Vector2 globalPosition);
    void ResetPosition();
    void UpdateFollow();
    void LateUpdate() {}
    FStageTransform Transform() const { return mTransform; }
    /// The stage's own matrix changed since its layers last took it.
    bool RendererNeedsTransformChange() const { return mDoesRendererNeedTransformChange; }

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FStage(std::string name);
    ~FStage() override;
    void OnMade() override;
    void MoveToShow(engine::Vector2 point);

    bool mNeedsDepthUpdate = false;
    bool mNeedsTextureUpdate = false;
    FMatrix mIdentityMatrix;
    FMatrix mScreenInverse;
    bool mDoesRendererNeedTransformChange = false;
    FStageTransform mTransform;
    FMatrix mFollowMatrix;
    engine::Weak<FNode> mFollowTarget;
    bool mShouldFollowScale = false;
    bool mShouldFollowRotation = false;
    std::vector<engine::Weak<FNode>> mDeferredRedrawNodes;
    std::unique_ptr<FRenderer> mRenderer;
    int mFrameTillFullDepthUpdate = cFramesBetweenFullDepthUpdates;
};

}  // namespace ui2d

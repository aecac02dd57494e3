/*
 * Redraws one stage: it follows its target, renumbers depths if the order changed, redraws the
 * children and then the deferred nodes. Nodes below are given an identity matrix, while the
 * stage's real placement goes to the renderer's layers as a single transform.
 * UpdateDepthMatrixAlpha notes a changed matrix, and the end of Redraw passes it on. Requests for
 * new depths or textures are flags that wait for the next Redraw.
 */
#include "ui2d/FStage.h"

#include <glm/gtc/quaternion.hpp>

#include "core/FLog.h"
#include "ui2d/FCameraBatch.h"
#include "ui2d/FRenderer.h"
#include "ui2d/FTouchManager.h"
#include "ui2d/Tessera.h"

namespace ui2d {

FStage::FStage(std::string name) : FNode(std::move(name)) {}

// Defined here because destroying the unique_ptr needs the full FRenderer type, which the header
// only declares.
FStage::~FStage() = default;

FRenderer& FStage::Renderer() {
    if (!mRenderer) mRenderer = std::make_unique<FRenderer>(*this);
    return *mRenderer;
}

void FStage::OnMade() {
    FNode::OnMade();
    AssignStage(this);
    // The special matrices exist from the start: a stage hands them to every node below it.
    FNode::InverseConcatenatedMatrix();
    SetExtentsToScreen();
}

void FStage::HandleAddedToTessera() {
    HandleAddedToStage();
    if (FScreen* screen = Tessera::Screen()) screen->AddSignalResize(this, &FNode::MarkDirtyRecursive);
}

void FStage::HandleRemovedFromTessera() {
    HandleRemovedFromStage();
    // Tests the pointer instead of calling Renderer(), which would make a renderer just to clear
    // it.
    if (mRenderer) mRenderer->Clear();
    if (FScreen* screen = Tessera::Screen()) screen->RemoveSignalResize(this, &FNode::MarkDirtyRecursive);
}

void FStage::DeferNodeRedraw(FNode* node) {
    // Held weakly: a node destroyed before its turn is skipped by the loop in Redraw.
    if (node) mDeferredRedrawNodes.emplace_back(node);
}

void FStage::SetScaleX(float) {
    core::FLog::Error("Stage scale must be uniform! Use stage.scale instead");
}
void FStage::SetScaleY(float) {
    core::FLog::Error("Stage scale must be uniform! Use stage.scale instead");
}

void FStage::UpdateDepthMatrixAlpha(bool shouldForceDirty, bool shouldUpdateDepth) {
    // In a renumbering pass the stage takes its number before its children take theirs.
    if (shouldUpdateDepth) SetDepth(TakeNextDepth());
    if (MatrixIsDirty() || shouldForceDirty) {
        SetMatrixIsDirty(false);
        const engine::Vector2 position = Position();
        MutableMatrix().SetScaleThenRotate(position.x, position.y, ScaleX(), ScaleY(), Rotation() * -cDegreesToRadians);
        // FNode::Matrix() is named in full because the stage's own Matrix() returns the identity.
        MutableConcatenatedMatrix().CopyValues(FNode::Matrix());
        mScreenInverse.InvertAndCopyValues(FNode::Matrix());
        mDoesRendererNeedTransformChange = true;
    }
    if (AlphaIsDirty() || shouldForceDirty) {
        SetAlphaIsDirty(false);
        SetConcatenatedTint(Alpha(), Color());
    }
}

void FStage::Redraw(bool shouldForceDirty, bool shouldUpdateDepth) {
    UpdateFollow();
    DoFullDepthUpdate = false;
    // The counter starts at 60, so the flag is first true on the 60th redraw and then on every
    // 60th after it. The flag is static and shared by all stages, hence the reset at each redraw.
    if (--mFrameTillFullDepthUpdate <= 0) {
        mFrameTillFullDepthUpdate = cFramesBetweenFullDepthUpdates;
        DoFullDepthUpdate = true;
    }
    // Before anything draws: a clipped batch is rendered in the middle of the redraw.
    if (std::exchange(mNeedsTextureUpdate, false)) Renderer().UpdateLayerTextures();
    // Cleared before the children redraw, so a change of order reported while they draw is kept
    // for the next redraw.
    const bool renumber = std::exchange(mNeedsDepthUpdate, false);
    if (renumber) {
        // Each stage numbers from its own multiple of the span: the stage with Index 2 starts at
        // twice cStageDepthSpan.
        NextNodeDepth = Index * Tessera::cStageDepthSpan;
        shouldUpdateDepth = true;
        shouldForceDirty = true;
        // Colliders take their depth as their default touch priority.
        if (FTouchManager* touches = Tessera::TouchManager()) touches->HandleDepthChange();
    }
    // Read now because UpdateDepthMatrixAlpha clears the flag; the children still need it to
    // redraw with the new alpha.
    const bool alphaWasDirty = AlphaIsDirty();
    FCameraBatch::SetCurrentRenderStage(this);
    FRenderer& renderer = Renderer();
    if (renderer.TopLayer()) renderer.CloseCurrentLayer();
    if (renumber) renderer.StartRender();
    UpdateDepthMatrixAlpha(shouldForceDirty, shouldUpdateDepth);
    const auto children = Children();
    for (const auto& child : children) {
        if (child->Dirty()) child->ResizeConstraintsInGraph();
        // A hidden child only lets go of the geometry it drew while it showed.
        child->Redraw(shouldForceDirty || alphaWasDirty, shouldUpdateDepth);
    }
    // The list is swapped out first, so a node deferred again during the loop waits for the next
    // redraw and does not disturb the iteration.
    const auto deferred = std::exchange(mDeferredRedrawNodes, {});
    for (const auto& node : deferred)
        if (FNode* live = node.Get()) live->DeferredRedraw(shouldForceDirty || alphaWasDirty, shouldUpdateDepth);
    if (renumber)
        renderer.EndRender();
    else
        renderer.CloseCurrentLayer();
    // Comes after the drawing, when the layers of this redraw have been closed. ScaleX serves for
    // all axes because the stage's scale is uniform.
    if (mDoesRendererNeedTransformChange) {
        mDoesRendererNeedTransformChange = false;
        const engine::Vector2 position = Position();
        mTransform.Position = {position.x, position.y, 0.0f};
        mTransform.Rotation = glm::angleAxis(glm::radians(Rotation()), engine::Vector3(0.0f, 0.0f, -1.0f));
        mTransform.LocalScale = engine::Vector3(ScaleX());
        renderer.UpdateLayerTransforms();
    }
}

void FStage::SelfResizeExtents() {
    SetExtentsToScreen();
    SetPosition(CachedExtents().Center());
}

void FStage::Follow(FNode* target, bool shouldFollowScale, bool shouldFollowRotation) {
    mFollowTarget = target;
    mShouldFollowScale = shouldFollowScale;
    mShouldFollowRotation = shouldFollowRotation;
}

void FStage::Unfollow(FNode* targetToUnfollow, bool shouldResetPosition) {
    // A null target ends any following; a node that is not the current target changes nothing, not
    // even the position.
    if (targetToUnfollow && targetToUnfollow != mFollowTarget.Get()) return;
    mFollowTarget = nullptr;
    if (shouldResetPosition) ResetPosition();
}

void FStage::MoveToShow(engine::Vector2 point) {
    // The matrix has no translation, so it gives the point's offset from the stage's origin, and
    // the negated offset brings the point to zero. At scale 2 without rotation, (30, 10) becomes
    // (60, 20) and the stage moves to (-60, -20).
    mFollowMatrix.SetScaleThenRotate(0.0f, 0.0f, ScaleX(), ScaleY(), Rotation() * -cDegreesToRadians);
    const engine::Vector2 moved = mFollowMatrix.GetNewTransformedVector(point);
    SetPosition(-moved);
}

void FStage::CenterOn(engine::Vector2 globalPosition) {
    // Following must end first, or the next Redraw would move the stage back to its target.
    mFollowTarget = nullptr;
    MoveToShow(GlobalToLocal(globalPosition));
}

void FStage::ResetPosition() {
    const engine::Vector2 position = Position();
    if (position.x == 0 && position.y == 0 && Rotation() == 0 && ScaleX() == 1 && ScaleY() == 1) return;
    SetPosition({0.0f, 0.0f});
    SetScale(1.0f);
    SetRotation(0.0f);
    SetMatrixDirty();
}

void FStage::UpdateFollow() {
    FNode* target = mFollowTarget.Get();
    if (!target) return;
    if (!target->OnStage()) {
        // A target that left the stage is dropped for good; the stage stays where it was.
        mFollowTarget = nullptr;
        return;
    }
    const FMatrix& targetMatrix = target->ConcatenatedMatrix();
    // A target scaled to nothing cannot be followed in scale: the stage keeps its own.
    if (mShouldFollowScale && targetMatrix.GetScaleX() > 0.0f) SetScale(1.0f / targetMatrix.GetScaleX());
    if (mShouldFollowRotation) SetRotation(targetMatrix.GetRotation() * cRadiansToDegrees);
    // Must come last, since MoveToShow works with the scale and rotation just set. A target at
    // scale 2 gives the stage 0.5, so it shows at its natural size.
    MoveToShow({targetMatrix.tx, targetMatrix.ty});
}

}  // namespace ui2d

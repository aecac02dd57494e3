// Root motion: a node's quads stay in their layer while it moves, and the layer is moved after it.
#include <algorithm>

#include "engine/Time.h"
#include "ui2d/FNode.h"
#include "ui2d/FRenderLayer.h"

namespace ui2d {

namespace {

int ThisFrame() {
    return static_cast<int>(engine::Time::FrameCount());
}

/// Whether another node's quads in the layer need it somewhere else than `rootPosition`.
bool HoldsOtherRootPosition(const FRenderLayer& layer, const FNode& node, engine::Vector3 rootPosition) {
    return std::any_of(layer.Tracking().begin(), layer.Tracking().end(), [&](const auto& tracking) {
        FNode* other = tracking->mNode.Get();
        return other && other != &node && other->RootMotionOffsetNow() != rootPosition;
    });
}

}  // namespace

void FNode::SetRootMotionRecursive() {
    SetRootMotionRecursive(nullptr);
}

void FNode::SetRootMotionRecursive(FNode* refMotion) {
    if (!RootMotionEnabled) return;
    UseRootMotion = true;
    // A node does not follow itself: its own moves count already.
    if (refMotion && refMotion != this && !mMotionParentRef) mMotionParentRef = refMotion;
    // Quads written before are rewritten, so that the start is taken where they are.
    mRenderLayerDirty = true;
    for (const auto& child : mChildNodes) child->SetRootMotionRecursive(refMotion);
}

void FNode::SetRootMotionDirtyRecursive() {
    RootPositionDirty = true;
    for (const auto& child : mChildNodes) child->SetRootMotionDirtyRecursive();
}

void FNode::RecordRootStart() {
    RootInitialPos = mPosition;
    RootInitialPosSet = true;
    if (const FNode* motionParent = MotionParent()) ParentRootInitialPos = motionParent->mPosition;
}

engine::Vector3 FNode::RootPositionNow() const {
    // Without a start, nothing has moved since the quads were written.
    if (!RootInitialPosSet) return engine::Vector3(0.0f);
    engine::Vector2 moved = mPosition - RootInitialPos;
    if (const FNode* motionParent = MotionParent()) moved += motionParent->mPosition - ParentRootInitialPos;
    return {moved, 0.0f};
}

engine::Vector3 FNode::RootMotionOffsetNow() const {
    return UseRootMotion ? RootPositionNow() : engine::Vector3(0.0f);
}

engine::Vector3 FNode::CalcRootPosition() {
    if (!UseRootMotion) return engine::Vector3(0.0f);
    if (!RootPositionDirty) return mLastRootMotionPosition;
    return RootPositionNow();
}

bool FNode::RootMotionNeedsRewrite(const std::vector<FRenderLayer*>& layers) {
    if (!UseRootMotion) return false;
    const engine::Vector3 rootPosition = CalcRootPosition();
    bool rewrite = false;
    for (FRenderLayer* layer : layers) {
        if (!layer) continue;
        // A layer shared with nodes that stand elsewhere cannot move for this one alone, whichever of them is
        // drawn first in the frame.
        const bool takenThisFrame =
            layer->LastFrameAccessed == ThisFrame() && layer->RootMotionPosition != rootPosition;
        if (RootPositionDirty && (takenThisFrame || HoldsOtherRootPosition(*layer, *this, rootPosition)))
            rewrite = true;
        layer->LastFrameAccessed = ThisFrame();
    }
    return rewrite;
}

void FNode::RestartRootMotion(const std::vector<FRenderLayer*>& layers) {
    if (!UseRootMotion) return;
    for (FRenderLayer* layer : layers)
        if (layer && !HoldsOtherRootPosition(*layer, *this, engine::Vector3(0.0f))) layer->TempClearRootPosition();
    RecordRootStart();
    RootPositionDirty = true;
}

void FNode::MoveRootMotionLayers(const std::vector<FRenderLayer*>& layers) {
    if (!UseRootMotion || !RootInitialPosSet || !RootPositionDirty) return;
    if (std::none_of(layers.begin(), layers.end(), [](const FRenderLayer* layer) { return layer; })) return;
    // Worked out now: quads just written stand where the node is.
    const engine::Vector3 rootPosition = RootPositionNow();
    RootPositionDirty = false;
    for (FRenderLayer* layer : layers)
        if (layer) layer->SetRootPosition(rootPosition);
    mLastRootMotionPosition = rootPosition;
}

}  // namespace ui2d

// The redraw pass of a node: clipping, culling, the drawing hooks and the spans its geometry holds in layers.
#include <algorithm>

#include "engine/Time.h"
#include "math/FMath.h"
#include "ui2d/FCameraBatch.h"
#include "ui2d/FNode.h"
#include "ui2d/FRenderLayerSpriteAtlas.h"
#include "ui2d/FRenderer.h"
#include "ui2d/FStage.h"
#include "ui2d/Tessera.h"

namespace ui2d {

namespace {

// Compares squared lengths, which spares the square root.
bool Near(engine::Vector2 a, engine::Vector2 b) {
    const engine::Vector2 d = a - b;
    return glm::dot(d, d) < FNode::cSameValueDistanceSquared;
}

}  // namespace

bool FNode::IsOutside(const engine::Rect& clip, engine::Vector2 min, engine::Vector2 max) {
    // A clip with practically no area shows nothing, so whatever is tested against it counts as
    // outside.
    if (clip.width < math::FMath::Epsilon || clip.height < math::FMath::Epsilon) return true;
    // The comparisons are strict: a node that starts at 100 where the clip ends at 100 still
    // counts as inside and is drawn.
    return clip.XMax() < min.x || clip.x > max.x || clip.YMax() < min.y || clip.y > max.y;
}

FRenderLayer* FNode::GetLastRenderLayer() const {
    return mLastRenderLayer.Get();
}
void FNode::SetLastRenderLayer(FRenderLayer* layer) {
    mLastRenderLayer = layer;
}

void FNode::Redraw(bool shouldForceDirty, bool shouldUpdateDepth) {
    // The stage itself draws at once even when marked, since it would otherwise put itself on its
    // own deferred list.
    if (DeferRedraw && Stage() && Stage() != this) {
        Stage()->DeferNodeRedraw(this);
        return;
    }
    RedrawNode(shouldForceDirty, shouldUpdateDepth);
}

void FNode::RedrawNode(bool shouldForceDirty, bool shouldUpdateDepth) {
    if (!mVisible) {
        const bool changed = std::exchange(mChangedToInvis, false);
        // Both flags are consumed here, so a hidden subtree gives up its geometry on the first
        // pass that finds it hidden and later passes cost almost nothing.
        if (std::exchange(mDrawnVisible, false) || changed) ClearTrackingRecursive();
        // A move or tint above a hidden subtree passes it by: shown again, it rebuilds from where it now is.
        if (shouldForceDirty) {
            mMatrixIsDirty = true;
            mAlphaIsDirty = true;
        }
        return;
    }
    mDrawnVisible = true;
    // A child added while this runs waits for the next frame.
    const std::size_t childCount = mChildNodes.size();
    // Settles the children's layout before the clip test, which may include their extents, and
    // before they draw.
    for (std::size_t i = 0; i < childCount; ++i)
        if (mChildNodes[i]->Dirty()) mChildNodes[i]->ResizeConstraintsInGraph();

    engine::Rect clipRect;
    const bool clipActive = FCameraBatch::GetTopClippingRect(clipRect);
    // Copied before the steps below can change the marks. The children are forced by these copies,
    // so a mark raised only for root motion does not make them rebuild.
    const bool wasMatrixDirty = mMatrixIsDirty;
    const bool wasAlphaDirty = mAlphaIsDirty;
    RedrawPrep(shouldForceDirty, shouldUpdateDepth, wasMatrixDirty, wasAlphaDirty);

    const bool rootMoved = UseRootMotion && RootPositionDirty;
    // The parent was redrawn before this node in this frame, so its mark is this frame's.
    const FNode* parent = Parent();
    // A parent's move shifts this node on screen even when its own matrix is clean, so the mark
    // passes down from level to level.
    mMovedThisRedraw = wasMatrixDirty || rootMoved || (parent && parent->mMovedThisRedraw);
    const bool oldCached = CachedClippingInfo;
    const bool oldParentClip = mParentClippingCashed;
    // A move under root motion rebuilds the matrices without marking them dirty, so that the quads stay; the
    // children's layers move too.
    bool childrenRootMoved = false;
    if (wasMatrixDirty || shouldForceDirty || rootMoved) {
        CachedClippingInfo = false;
        mParentClippingCashed = false;
        mExtentsCalculatedLastFrame = false;
        if (wasMatrixDirty) {
            UpdateMatrix();
        } else if (rootMoved) {
            // The mark is raised just for the rebuild; wasMatrixDirty stays false, and the rest of
            // the pass still treats this as a root move.
            mMatrixIsDirty = true;
            UpdateMatrix();
            childrenRootMoved = true;
        }
    }

    engine::Vector2 min{0.0f};
    engine::Vector2 max{0.0f};
    if (ClipToExtents || clipActive) {
        // A steady result lets the next frame skip the computation, but never once the node has moved on screen.
        const bool steady = mClippingSteadyLastFrame && !mMovedThisRedraw;
        if (CachedClippingInfo || (oldCached && mExtentsCalculatedLastFrame) || steady) {
            // Steadiness is good for one reuse. If the node is forced every frame, the next pass
            // computes again and must find the same box before another one may be skipped.
            mClippingSteadyLastFrame = false;
            mExtentsCalculatedLastFrame = false;
            CachedClippingInfo = true;
        } else {
            CalculateExtentsInScreenSpace(min, max, true);
            // The new box has to be compared before it overwrites the cached one.
            if (Near(min, CachedMinClip) && Near(max, CachedMaxClip)) mClippingSteadyLastFrame = true;
            CachedMinClip = min;
            CachedMaxClip = max;
            CachedClippingInfo = true;
            mExtentsCalculatedLastFrame = true;
        }
        // Both branches leave the box in the cache, so the tests below use the same values
        // whichever way was taken.
        min = CachedMinClip;
        max = CachedMaxClip;
    }

    if (clipActive && IsOutside(clipRect, min, max)) {
        // This update walks the whole subtree, so it is not repeated while the marks show it was
        // already done; a move or a forced pass clears mParentClippingCashed and lets it run
        // again.
        if (!oldParentClip && !mClippingDepthUpdatedLastFrame) {
            RecursiveUpdateDepthMatrixAlphaAndForceDirty(shouldForceDirty, shouldUpdateDepth);
            mParentClippingCashed = true;
            mClippingDepthUpdatedLastFrame = true;
        } else {
            mClippingDepthUpdatedLastFrame = false;
        }
        // What lies outside the clip must not stay behind in a shared layer, where it would show as a ghost.
        ClearTrackingRecursive();
        // Leaves before StartRedraw, so there is no StopRedraw to match.
        return;
    }

    if (ClipToExtents)
        FCameraBatch::StartRedraw(this, min.x, min.y, max.x, max.y);
    else
        FCameraBatch::StartRedraw(this);
    UpdateDepthMatrixAlpha(shouldForceDirty, shouldUpdateDepth);
    RedrawInternal(shouldForceDirty, shouldUpdateDepth, wasMatrixDirty, wasAlphaDirty);

    const bool childForce = shouldForceDirty || wasMatrixDirty || wasAlphaDirty;
    // The second bound covers children removed while the loop runs.
    for (std::size_t i = 0; i < childCount && i < mChildNodes.size(); ++i) {
        // The reference keeps the child alive through its own redraw, even if that takes it out of
        // the list.
        engine::Ref<FNode> child = mChildNodes[i];
        // Passes the root move down, so that a child under root motion takes the same path one
        // level below.
        if (childrenRootMoved) child->RootPositionDirty = true;
        // A child outside root motion has no layer to move: it writes its quads again.
        const bool forceChild = childForce || (childrenRootMoved && !child->UseRootMotion);
        child->Redraw(forceChild, shouldUpdateDepth);
    }
    RootPositionDirty = false;
    // The argument mirrors the choice made at StartRedraw, so that a clip is ended only if one was
    // begun.
    FCameraBatch::StopRedraw(ClipToExtents);
}

// A node at x 10 with width 40 spans -10 to 30 in its parent's space, and the parent's transform
// then takes both corners to global space.
void FNode::CalculateExtentsInScreenSpace(engine::Vector2& min, engine::Vector2& max, bool applyOffset) {
    const engine::Rect extents = Extents();
    const engine::Vector2 position = Position();
    const engine::Vector2 half{extents.width * 0.5f, extents.height * 0.5f};
    min = position - half;
    max = position + half;
    if (FNode* parent = Parent()) {
        min = parent->LocalToGlobal(min);
        max = parent->LocalToGlobal(max);
    }
    if (applyOffset) {
        if (const FScreen* screen = Tessera::Screen()) {
            // Moves the origin from the middle of the screen to its corner: on a screen 800 wide,
            // x 0 becomes 400.
            const engine::Vector2 offset{screen->Width * 0.5f, screen->Height * 0.5f};
            min += offset;
            max += offset;
        }
    }
    if (!UseChildExtents) return;
    for (const auto& child : mChildNodes) {
        engine::Vector2 childMin, childMax;
        // The children return boxes in the same space with the same offset, so they can be merged
        // without further conversion.
        child->CalculateExtentsInScreenSpace(childMin, childMax, applyOffset);
        min = glm::min(min, childMin);
        max = glm::max(max, childMax);
    }
}

// Node and layer share one record of the span, so either can find it from its own side.
void FNode::NewRLTracking(FRenderLayer* layer, int vertOffset, int indexOffset, int numTris, int numVerts) {
    auto tracking = std::make_shared<FRLTracking>();
    tracking->mNode = this;
    tracking->mLayer = layer;
    // Notes which generation of the layer the span belongs to; ClearRenderLayerTracking leaves the
    // layer alone if it has since changed.
    tracking->mLayerGeneration = layer->Generation();
    tracking->mStartingVert = vertOffset;
    tracking->mStartingIndex = indexOffset;
    tracking->mNumTris = numTris;
    tracking->mNumVerts = numVerts;
    mRenderLayerTracking.push_back(tracking);
    layer->AddTracking(std::move(tracking));
}

void FNode::ClearRenderLayerTracking(bool forceRenderLayerUpdate) {
    // The list is emptied before the loop, because RemoveTrackingReference edits the same member
    // and must not disturb the iteration.
    for (const auto& tracking : std::exchange(mRenderLayerTracking, {})) {
        FRenderLayer* layer = tracking->mLayer.Get();
        if (layer && tracking->mLayerGeneration == layer->Generation())
            RemoveFromOldRenderLayer(*tracking, forceRenderLayerUpdate);
    }
}

void FNode::ClearTrackingRecursive() {
    // Read first, since the next call empties the list.
    const bool hadGeometry = !mRenderLayerTracking.empty();
    ClearRenderLayerTracking(false);
    if (hadGeometry) {
        // The node writes its quads again when it is next drawn, wherever that puts them.
        mRenderLayerDirty = true;
        if (FRenderLayer* layer = GetLastRenderLayer()) {
            layer->RemoveBoundNode(this);
            FStage* stage = Stage();
            // The last node to leave hands the layer back to the renderer. Without a stage there
            // is no renderer to give it to.
            if (layer->BoundNodeCount() == 0 && stage) stage->Renderer().ReleaseLiveLayer(layer, false);
        }
        mLastRenderLayer = nullptr;
    }
    for (const auto& child : mChildNodes)
        if (child) child->ClearTrackingRecursive();
}

void FNode::RemoveFromOldRenderLayer(const FRLTracking& tracking, bool forceRenderLayerUpdate) {
    auto* layer = dynamic_cast<FRenderLayerSpriteAtlas*>(tracking.mLayer.Get());
    if (!layer) return;
    layer->RemoveByTracking(tracking);
    // Without the force flag the mesh is not updated here, so several removals need not rebuild it
    // each time.
    if (forceRenderLayerUpdate) layer->UpdateLayerMeshIfNeeded();
}

void FNode::RemoveTrackingReference(const FRLTracking& tracking) {
    // The layer is compared before the record is erased, since erasing may drop its last owner and
    // leave the argument dangling.
    if (GetLastRenderLayer() == tracking.mLayer.Get()) mLastRenderLayer = nullptr;
    std::erase_if(mRenderLayerTracking, [&](const auto& record) { return record.get() == &tracking; });
}

// The node joins the new layer before leaving the old one. If both are the same it must not be
// removed, or it would lose the binding just made.
void FNode::Bookkeeping(FRenderLayer* prevLayer, FRenderLayer* renderLayer) {
    if (renderLayer) renderLayer->AddBoundNode(this);
    if (!prevLayer || prevLayer == renderLayer) return;
    prevLayer->RemoveBoundNode(this);
    FStage* stage = Stage();
    if (prevLayer->BoundNodeCount() == 0 && stage) stage->Renderer().ReleaseLiveLayer(prevLayer, false);
}

void FNode::Bookkeeping1(FRenderLayer* /*prevLayer*/, FRenderLayer* /*renderLayer*/) {
    ClearRenderLayerTracking(false);
}

bool FNode::DetectRenderLayerClosed() const {
    const FRenderLayer* layer = GetLastRenderLayer();
    // The layer counts as closed only during the frame stamped on it; in the next frame the same
    // stamp no longer matches.
    return layer && layer->VirtualCloseFrame == static_cast<int>(engine::Time::FrameCount());
}

void FNode::SetSiblingLayersSortingDirty() {
    FNode* parent = Parent();
    if (!parent) return;
    // Siblings that have not drawn into a layer are passed over, and this node's own layer is
    // marked only if a sibling shares it.
    for (const auto& sibling : parent->mChildNodes)
        if (sibling.Get() != this)
            if (FRenderLayer* layer = sibling->GetLastRenderLayer()) layer->SetBoundNodeSortingDirty();
}

void FNode::DisableRenderLayerSharingRecursive(bool value) {
    NoRenderLayerSharing = value;
    for (const auto& child : mChildNodes) child->DisableRenderLayerSharingRecursive(value);
}

void FNode::OnDestroy() {
    // Spans go before the binding, so the layer no longer holds this node's geometry when it may
    // be released below.
    ClearRenderLayerTracking(false);
    FRenderLayer* layer = GetLastRenderLayer();
    FStage* stage = Stage();
    if (!layer || !stage) return;
    layer->RemoveBoundNode(this);
    if (layer->BoundNodeCount() == 0) stage->Renderer().ReleaseLiveLayer(layer, false);
    mLastRenderLayer = nullptr;
}

}  // namespace ui2d

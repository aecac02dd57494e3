/*
 * Ties one slot of the drawing order to an engine object and records who draws in it. The object
 * stays inactive until AddToWorld, and UpdateTransform places it from the stage plus the root
 * motion offset. Nodes are linked to the layer twice, by weak bound entries and by shared tracking
 * records; Destroy lets go of both before it drops the object.
 */
#include "ui2d/FRenderLayer.h"

#include <fmt/format.h>

#include <algorithm>

#include "ui2d/FNode.h"
#include "ui2d/FStage.h"
#include "ui2d/Tessera.h"

namespace ui2d {

FRenderLayer::FRenderLayer(FStage* stage, std::string name) : mStage(stage) {
    engine::GameObject* parent = Tessera::Instance() ? Tessera::Instance()->Owner() : nullptr;
    mGameObject = engine::GameObject::Create(std::move(name), parent);
    mGameObject->SetLayer(cRestingCameraLayer);
    mGameObject->SetActive(false);
}

std::string FRenderLayer::StageName() const {
    const FStage* stage = mStage.Get();
    return stage ? stage->Name : std::string();
}

std::string FRenderLayer::ComputeName() const {
    if (!IsActive()) return fmt::format("FRenderLayer X ({})", StageName());
    return fmt::format("FRenderLayer {} ({})", mDepth, StageName());
}

const std::string& FRenderLayer::Name() const {
    return mGameObject->Name();
}

void FRenderLayer::DebugSetObjectName(std::string name) {
    mGameObject->SetName(std::move(name));
}

void FRenderLayer::UpdateName() {
    std::string nodes;
    for (const auto& node : mBoundNodes)
        if (const FNode* live = node.Get()) nodes += live->Name;
    // The limit covers the node names alone, not the part from ComputeName. The test matters
    // because resize would pad a shorter string with null characters.
    if (nodes.size() > cBoundNamesLength) nodes.resize(cBoundNamesLength);
    DebugSetObjectName(ComputeName() + nodes);
}

void FRenderLayer::SetDepth(int depth) {
    if (depth == mDepth) return;
    mDepth = depth;
    UpdateRenderQueue();
}

bool FRenderLayer::IsActive() const {
    return mGameObject && !mGameObject->IsDestroyed() && mGameObject->ActiveSelf();
}

// May run twice: the flag guards the records, and the null check guards the object.
void FRenderLayer::Destroy() {
    if (!Destroyed) {
        ClearRLTracking();
        mBoundNodes.clear();
    }
    Destroyed = true;
    if (mGameObject) mGameObject->Destroy();
    mGameObject = nullptr;
}

void FRenderLayer::UpdateTransform() {
    FStage* stage = Stage();
    if (!stage || !mGameObject) return;
    const FStageTransform transform = stage->Transform();
    // A point of the stage's own space goes through its scale and turn, as the quads do.
    const engine::Vector3 offset = transform.Rotation * (transform.LocalScale * mObjectOffset);
    // With a scale of 0.01 on each axis and no turn, an offset of 100 along x puts the object 1
    // unit from the stage.
    mGameObject->SetLocalPosition(transform.Position + offset);
    mGameObject->SetLocalRotation(transform.Rotation);
    mGameObject->SetLocalScale(transform.LocalScale);
}

void FRenderLayer::SetRootPosition(engine::Vector3 pos) {
    RootMotionPosition = pos;
    mObjectOffset = pos;
    UpdateTransform();
}

// RootMotionPosition stays as it was, so the renderer's sharing test still compares against the
// real motion.
void FRenderLayer::TempClearRootPosition() {
    mObjectOffset = engine::Vector3(0.0f);
    UpdateTransform();
}

void FRenderLayer::ResetRootMotion() {
    UseRootMotion = false;
    RootMotionPosition = engine::Vector3(0.0f);
    TempClearRootPosition();
}

void FRenderLayer::AddToWorld() {
    if (mGameObject) mGameObject->SetActive(true);
}

// Clear empties a layer of engine objects; an atlas layer does not override it and keeps its
// streams.
void FRenderLayer::RemoveFromWorld() {
    if (mGameObject) mGameObject->SetActive(false);
    Clear();
}

void FRenderLayer::SetCameraLayer(int layer) {
    if (mGameObject) mGameObject->SetLayer(layer);
}

void FRenderLayer::SetLayerDirty() {
    for (const auto& bound : mBoundNodes)
        if (FNode* node = bound.Get()) node->SetRenderLayerDirty(true);
}

// Several edits marked since the last upload cost a single upload here.
void FRenderLayer::UpdateLayerMeshIfNeeded() {
    if (!mLayerMeshDirty) return;
    mLayerMeshDirty = false;
    UpdateLayerMesh();
}

bool FRenderLayer::CanRLShare() const {
    if (mRenderLayerTracking.size() != 1) return true;
    const FNode* node = mRenderLayerTracking.front()->mNode.Get();
    return !(node && node->NoRenderLayerSharing);
}

void FRenderLayer::ClearRLTracking() {
    // The list is emptied before the nodes are told, so a node that looks back at the layer finds
    // no records, while the local copy keeps them alive through the loop.
    const auto tracking = std::exchange(mRenderLayerTracking, {});
    for (const auto& record : tracking)
        if (FNode* node = record->mNode.Get()) node->RemoveTrackingReference(*record);
}

void FRenderLayer::AddBoundNode(FNode* node) {
    if (!HasBoundNode(node)) mBoundNodes.emplace_back(node);
}

void FRenderLayer::RemoveBoundNode(FNode* node) {
    // Entries whose node is gone are swept out too.
    std::erase_if(mBoundNodes, [&](const engine::Weak<FNode>& bound) { return bound.Get() == node || !bound; });
}

bool FRenderLayer::HasBoundNode(const FNode* node) const {
    return std::any_of(mBoundNodes.begin(), mBoundNodes.end(),
                       [&](const engine::Weak<FNode>& bound) { return bound.Get() == node; });
}

void FRenderLayer::SetBoundNodeSortingDirty() {
    // Set before the recursion: layers that share nodes may lead back here, and the flag ends the
    // cycle.
    SortingDirty = true;
    for (const auto& bound : mBoundNodes) {
        FNode* node = bound.Get();
        FRenderLayer* other = node ? node->GetLastRenderLayer() : nullptr;
        if (other && other != this && !other->SortingDirty) other->SetBoundNodeSortingDirty();
    }
}

}  // namespace ui2d

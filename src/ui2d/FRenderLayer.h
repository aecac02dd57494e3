#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "ui2d/FRLTracking.h"

namespace ui2d {

class FNode;
class FStage;

/// One slot of a stage's drawing order: an engine object that the interface camera draws while its batch is
/// rendered. Nodes bind to the layer that holds their geometry; layers are pooled by their stage's renderer.
class FRenderLayer : public engine::Object {
public:
    /// Camera layer of a layer at rest, and of one in the batch being rendered.
    static constexpr int cRestingCameraLayer = 31;
    static constexpr int cRenderingCameraLayer = 30;
    static constexpr int cBaseRenderQueue = 3000;
    /// How much of its bound nodes' names a layer's object name carries.
    static constexpr std::size_t cBoundNamesLength = 60;

    FStage* Stage() const { return mStage.Get(); }
    int Depth() const { return mDepth; }
    void SetDepth(int depth);
    bool IsOpen() const { return mOpen; }
    bool IsActive() const;
    engine::GameObject* GetRenderGO() const { return mGameObject.Get(); }
    int Generation() const { return mGeneration; }
    void AdvanceGeneration() { ++mGeneration; }

    int BatchIndex = 0;
    bool Destroyed = false;
    int LastFrameEdited = -1;
    int LastFrameRendered = -1;
    int LastFrameAccessed = -1;
    bool IsInOldList = false;
    bool SortingDirty = false;
    bool ShouldSortByZ = false;
    /// Frame in which another layer joined the camera batch after this one.
    int VirtualCloseFrame = -1;
    /// The layer's quads were written for nodes under root motion, which move the layer instead of writing again.
    bool UseRootMotion = false;
    /// Where those nodes have moved since, in stage points: the layer's object stands that far from the stage.
    engine::Vector3 RootMotionPosition{0.0f};
    void SetRootPosition(engine::Vector3 pos);
    /// Puts the object back where the stage is, keeping the position.
    void TempClearRootPosition();
    /// A layer taken for other content forgets where root motion had moved it.
    void ResetRootMotion();

    virtual bool IsSpriteAtlasLayer() const { return false; }
    virtual int NumDepthsUsed() const { return 1; }
    virtual void UpdateRenderQueue() {}
    virtual void Destroy();
    /// Places the layer's object where its stage is.
    virtual void UpdateTransform();
    virtual void UpdateTexture() {}
    virtual void UpdateTextureIfNeeded() {}
    virtual void AddToWorld();
    virtual void RemoveFromWorld();
    virtual void Clear() {}
    virtual void Open() {}
    /// Opens the layer for a bake into 3D objects, outside every camera batch.
    virtual void Open3D() {}
    virtual void Close() {}
    virtual void SetCameraLayer(int layer);
    virtual void UpdateLayerMesh() {}
    /// The layer's object name for inspection: its depth (X while at rest) and stage, and what it draws.
    virtual std::string ComputeName() const;

    const std::string& Name() const;
    void DebugSetObjectName(std::string name);
    /// Names the object after the layer and the nodes bound to it.
    void UpdateName();

    /// Every bound node writes its geometry again at its next redraw.
    void SetLayerDirty();
    void SetLayerMeshDirty() { mLayerMeshDirty = true; }
    bool LayerMeshDirty() const { return mLayerMeshDirty; }
    void UpdateLayerMeshIfNeeded();
    /// False only when the one node tracked here refuses to share its layer.
    bool CanRLShare() const;

    // Geometry spans and bound nodes.
    const std::vector<std::shared_ptr<FRLTracking>>& Tracking() const { return mRenderLayerTracking; }
    void AddTracking(std::shared_ptr<FRLTracking> tracking) { mRenderLayerTracking.push_back(std::move(tracking)); }
    void ClearRLTracking();
    void AddBoundNode(FNode* node);
    void RemoveBoundNode(FNode* node);
    bool HasBoundNode(const FNode* node) const;
    int BoundNodeCount() const { return static_cast<int>(mBoundNodes.size()); }
    void ClearBoundNodes() { mBoundNodes.clear(); }
    void SetBoundNodeSortingDirty();

protected:
    explicit FRenderLayer(FStage* stage, std::string name);

    std::string StageName() const;

    engine::Ref<engine::GameObject> mGameObject;
    engine::Weak<FStage> mStage;
    int mDepth = -1;
    bool mOpen = false;
    int mGeneration = 0;
    bool mLayerMeshDirty = false;
    std::vector<engine::Weak<FNode>> mBoundNodes;
    std::vector<std::shared_ptr<FRLTracking>> mRenderLayerTracking;
    /// How far the object stands from the stage now.
    engine::Vector3 mObjectOffset{0.0f};
};

}  // namespace ui2d

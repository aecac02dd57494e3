#pragma once

#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "ui2d/FRenderLayerGameObjects.h"
#include "ui2d/FRenderLayerSpriteAtlas.h"

namespace text {
class F3DTracker;
}

namespace ui2d {

class FStage;

/// A stage's pool of render layers: it hands each drawing node the layer to append its quads to, so that
/// neighbours in drawing order that use one atlas and shader share one mesh, and keeps layers that fall out of use
/// for later requests of the same kind.
class FRenderer final {
public:
    static constexpr int kMaxOldLayers = 50;
    /// A layer not rendered for more frames than this, and holding no geometry, goes back to the pool.
    static constexpr int cUnrenderedFramesBeforeRelease = 10;
    static constexpr int cUnrenderedFramesBeforeDebugName = 3;

    explicit FRenderer(FStage& stage) : mStage(&stage) {}
    ~FRenderer();
    FRenderer(const FRenderer&) = delete;
    FRenderer& operator=(const FRenderer&) = delete;

    /// The layer to append numberOfVerticesNeeded vertices to; true when it is another layer than the open top one.
    bool GetRenderLayerSpriteAtlas(FRenderLayerSpriteAtlas*& layer, bool noRenderLayerSharing, FAtlas* atlas,
                                   FShader* shader, int numberOfVerticesNeeded, bool supportUV2_3_4, bool shouldSortByZ,
                                   bool useRootMotion = false, engine::Vector3 rootMotionPos = engine::Vector3(0.0f));
    /// A layer for a node baked into 3D objects, opened outside the camera batches: the recycle tracker's layer at
    /// recycleCounter when it has one with room, else a new one that the stage does not pool.
    FRenderLayerSpriteAtlas* Get3DFacetRenderLayer(FAtlas* atlas, FShader* shader, int numberOfVerticesNeeded,
                                                   bool usingUV2_3_4, text::F3DTracker* recycleTracker,
                                                   int recycleCounter);
    /// Layers made and reused by bakes into 3D objects since the counters were last cleared.
    static inline int NewLayers = 0;
    static inline int ReusedLayers = 0;
    static void ClearStats();
    /// Logs the text with both counters, to the engine console too.
    static void PrintStats(std::string_view text);
    /// The slot for the next engine-object node: the open one, else one taken again or made.
    void GetRenderLayerGameObjects(FRenderLayerGameObjects*& layer);
    /// A node whose geometry did not change keeps its layer in the camera batch.
    void HackUpdateCameraRenderLayer(FRenderLayer* layer);
    void ReleaseLiveLayer(FRenderLayer* layer, bool destroy);
    void CloseCurrentLayer();
    /// Bracket a redraw that renumbers depths.
    void StartRender();
    void EndRender();
    void UpdateLayerTransforms();
    void UpdateLayerTextures();
    void CleanUnRenderedLayers();
    void UnlinkAtlases(const std::vector<FAtlas*>& unloaded);
    void Clear();
    void DestroyOldLayers();
    static FShader* GetDefaultShader() { return FShader::Normal(); }
    /// Renames the objects of the listed layers that have not been rendered for a few frames after what they
    /// still track, under the given prefix.
    static void DebugListNames(const std::vector<engine::Ref<FRenderLayer>>& layers, std::string_view debug);

    const std::vector<engine::Ref<FRenderLayer>>& AllLayers() const { return mAllLayers; }
    const std::vector<engine::Ref<FRenderLayer>>& LiveLayers() const { return mLiveLayers; }
    const std::vector<engine::Ref<FRenderLayer>>& OldLayers() const { return mOldLayers; }
    FRenderLayer* TopLayer() const { return mTopLayer.Get(); }

    /// The batch index of the layer that last joined the current camera batch; a change marks it dirty.
    static int VirtualBatchIndex() { return sVirtualBatchIndex; }
    static void SetVirtualBatchIndex(int index) {
        if (index != sVirtualBatchIndex) sVirtualBatchIndexDirty = true;
        sVirtualBatchIndex = index;
    }

private:
    FRenderLayerSpriteAtlas* CreateRenderLayerSpriteAtlas(int batchIndex, FAtlas* atlas, FShader* shader,
                                                          bool usingUV2_3_4);
    void Recycle(FRenderLayer& layer);

    FStage* mStage;
    std::vector<engine::Ref<FRenderLayer>> mAllLayers;
    std::vector<engine::Ref<FRenderLayer>> mLiveLayers;
    std::vector<engine::Ref<FRenderLayer>> mPreviousLiveLayers;
    std::vector<engine::Ref<FRenderLayer>> mOldLayers;
    std::vector<engine::Ref<FRenderLayer>> mCachedLayers;
    engine::Weak<FRenderLayer> mTopLayer;
    static inline bool sVirtualBatchIndexDirty = false;
    static inline int sVirtualBatchIndex = -1;
};

}  // namespace ui2d

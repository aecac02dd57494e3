/*
 * Hands nodes the layers they write to and reuses layers between redraws. mAllLayers holds the
 * stage's pool, while the other lists say where a layer stands: live, live before this pass, or
 * resting. StartRender sets the live layers aside, the Get calls bring layers into use, and
 * EndRender decides about those left over. mTopLayer is the one being filled; CloseCurrentLayer
 * closes it before another takes its place, which uploads an atlas layer's mesh. Layers for 3D
 * bakes stay out of the lists.
 */
#include "ui2d/FRenderer.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/FLog.h"
#include "engine/Time.h"
#include "text/F3DTracker.h"
#include "ui2d/FCameraBatch.h"
#include "ui2d/FStage.h"

namespace ui2d {

namespace {

using LayerList = std::vector<engine::Ref<FRenderLayer>>;

void Remove(LayerList& list, const FRenderLayer* layer) {
    std::erase_if(list, [&](const engine::Ref<FRenderLayer>& entry) { return entry.Get() == layer; });
}

int ThisFrame() {
    return static_cast<int>(engine::Time::FrameCount());
}

}  // namespace

FRenderer::~FRenderer() {
    Clear();
}

// Returns true when another layer was opened for the caller, false when the quads go on in the top
// layer.
bool FRenderer::GetRenderLayerSpriteAtlas(FRenderLayerSpriteAtlas*& layer, bool noRenderLayerSharing, FAtlas* atlas,
                                          FShader* shader, int numberOfVerticesNeeded, bool supportUV2_3_4,
                                          bool shouldSortByZ, bool useRootMotion, engine::Vector3 rootMotionPos) {
    const int batchIndex = FRenderLayerSpriteAtlas::ComputeBatchIndex(*shader, *atlas);
    auto* top = dynamic_cast<FRenderLayerSpriteAtlas*>(mTopLayer.Get());
    // A layer under root motion moves as a whole, so only quads that move alike share it.
    const bool sameMotion =
        top && top->UseRootMotion == useRootMotion && (!useRootMotion || top->RootMotionPosition == rootMotionPos);
    // Quads appended to the top layer are drawn where that layer lies in the batch. Once any other layer has joined
    // the batch after it, even one of the same atlas and shader, new quads belong above that layer and the top
    // layer's earlier ones below it: they take a new layer.
    const bool lastInBatch = !sVirtualBatchIndexDirty && FCameraBatch::IsLastCameraRenderLayer(top);
    // Every term must hold for the quads to join. As to size, 65530 vertices plus 4 stay below
    // 65536 and fit, while 65530 plus 8 do not.
    const bool keepTop = top && top->IsOpen() && top->CanRLShare() && top->BatchIndex == batchIndex && lastInBatch &&
                         sameMotion && top->CanFitVertices(numberOfVerticesNeeded) &&
                         top->UsingUV2_3_4() == supportUV2_3_4 && top->ShouldSortByZ == shouldSortByZ &&
                         !top->Destroyed && !top->IsInOldList;
    if (!keepTop || noRenderLayerSharing) {
        CloseCurrentLayer();
        top = CreateRenderLayerSpriteAtlas(batchIndex, atlas, shader, supportUV2_3_4);
        mTopLayer = top;
        sVirtualBatchIndex = batchIndex;
        sVirtualBatchIndexDirty = false;
        // Set after the layer was recycled, which turns root motion off; the next call compares
        // against these values.
        top->ShouldSortByZ = shouldSortByZ;
        top->UseRootMotion = useRootMotion;
        // Open joins the camera batch by itself, so a layer that is already open has to be added
        // here.
        if (top->IsOpen())
            FCameraBatch::AddCurrentCameraRenderLayer(top);
        else
            top->Open();
        top->LastFrameEdited = ThisFrame();
        layer = top;
        return true;
    }
    if (!top->IsActive()) top->AddToWorld();
    FCameraBatch::AddCurrentCameraRenderLayer(top);
    top->LastFrameEdited = ThisFrame();
    if (!top->IsOpen()) top->Open();
    layer = top;
    return false;
}

FRenderLayerSpriteAtlas* FRenderer::CreateRenderLayerSpriteAtlas(int batchIndex, FAtlas* atlas, FShader* shader,
                                                                 bool usingUV2_3_4) {
    // A resting layer fits if its batch index and its extra streams match, for then it was made
    // for this atlas and shader. The one longest at rest is tried first.
    for (auto at = mOldLayers.begin(); at != mOldLayers.end(); ++at) {
        auto* old = dynamic_cast<FRenderLayerSpriteAtlas*>(at->Get());
        if (!old || old->BatchIndex != batchIndex || old->UsingUV2_3_4() != usingUV2_3_4) continue;
        engine::Ref<FRenderLayer> keep = *at;
        mOldLayers.erase(at);
        old->IsInOldList = false;
        mLiveLayers.push_back(keep);
        Recycle(*old);
        return old;
    }
    engine::Ref<FRenderLayerSpriteAtlas> created = FRenderLayerSpriteAtlas::Create(mStage, atlas, shader, usingUV2_3_4);
    mLiveLayers.emplace_back(created.Get());
    mAllLayers.emplace_back(created.Get());
    Recycle(*created);
    return created.Get();
}

// Wipes what tied the layer to its last content. Depth -1 makes any later depth from 0 up count as
// a change, so SetDepth passes it on to UpdateRenderQueue.
void FRenderer::Recycle(FRenderLayer& layer) {
    layer.AddToWorld();
    layer.AdvanceGeneration();
    layer.ClearRLTracking();
    layer.ClearBoundNodes();
    layer.SetDepth(-1);
    layer.ResetRootMotion();
}

// Takes the layer at the given place of the tracker when there is one, so a repeated bake reuses
// its meshes. A new layer enters none of the lists, so Clear, UpdateLayerTransforms and
// CleanUnRenderedLayers do not reach it.
FRenderLayerSpriteAtlas* FRenderer::Get3DFacetRenderLayer(FAtlas* atlas, FShader* shader, int numberOfVerticesNeeded,
                                                          bool usingUV2_3_4, text::F3DTracker* recycleTracker,
                                                          int recycleCounter) {
    FRenderLayerSpriteAtlas* recycled = recycleTracker ? recycleTracker->GetFacetLayerByIndex(recycleCounter) : nullptr;
    if (recycled && !recycled->Destroyed) {
        recycled->AddToWorld();
        // Empties the streams, so the size test below weighs only the vertices asked for.
        recycled->Open3D();
        // The node in the recycled place may draw another picture now.
        recycled->Retarget(atlas, shader, usingUV2_3_4);
        if (recycled->CanFitVertices(numberOfVerticesNeeded)) {
            ++ReusedLayers;
            return recycled;
        }
    }
    ++NewLayers;
    // The tracker that the baking node hands it to keeps it; until then the frame does.
    engine::Ref<FRenderLayerSpriteAtlas> created = FRenderLayerSpriteAtlas::Create(mStage, atlas, shader, usingUV2_3_4);
    created->AddToWorld();
    created->Open3D();
    return created.Get();
}

void FRenderer::ClearStats() {
    NewLayers = 0;
    ReusedLayers = 0;
}

void FRenderer::PrintStats(std::string_view text) {
    constexpr bool cToEngineConsole = true;
    core::FLog::Log(fmt::format("{}  newlayers:{}  reusedlayers:{}", text, NewLayers, ReusedLayers), cToEngineConsole);
}

void FRenderer::GetRenderLayerGameObjects(FRenderLayerGameObjects*& layer) {
    if (auto* top = dynamic_cast<FRenderLayerGameObjects*>(mTopLayer.Get()); top && !top->Destroyed) {
        layer = top;
        return;
    }
    CloseCurrentLayer();
    engine::Ref<FRenderLayer> taken;
    auto takeFrom = [&](LayerList& list) {
        auto at = std::find_if(list.begin(), list.end(), [](const auto& entry) {
            return dynamic_cast<FRenderLayerGameObjects*>(entry.Get()) && !entry->Destroyed;
        });
        if (at == list.end()) return false;
        taken = *at;
        list.erase(at);
        return true;
    };
    // A layer from before this pass comes first, then a resting one; only when neither exists is
    // one made.
    if (!takeFrom(mPreviousLiveLayers) && !takeFrom(mCachedLayers)) {
        taken = FRenderLayerGameObjects::Create(mStage).Get();
        mAllLayers.push_back(taken);
    }
    taken->Clear();
    taken->AddToWorld();
    mLiveLayers.push_back(taken);
    mTopLayer = taken.Get();
    taken->Open();
    layer = static_cast<FRenderLayerGameObjects*>(taken.Get());
}

void FRenderer::HackUpdateCameraRenderLayer(FRenderLayer* layer) {
    if (!layer || layer->Destroyed) return;
    if (!layer->IsActive()) layer->AddToWorld();
    FCameraBatch::AddCurrentCameraRenderLayer(layer);
}

void FRenderer::ReleaseLiveLayer(FRenderLayer* layer, bool destroy) {
    if (!layer || layer->Destroyed) return;
    engine::Ref<FRenderLayer> keep(layer);
    // Has to precede ClearBoundNodes, or no node would learn that its geometry must be written
    // again.
    layer->SetLayerDirty();
    Remove(mLiveLayers, layer);
    if (mTopLayer.Get() == layer) {
        if (layer->IsOpen()) layer->Close();
        mTopLayer = nullptr;
    }
    if (destroy) {
        Remove(mAllLayers, layer);
        FCameraBatch::RemoveCurrentCameraRenderLayer(layer);
        layer->Destroy();
        return;
    }
    // A second release must not enter the layer twice.
    if (layer->IsInOldList) return;
    layer->IsInOldList = true;
    mOldLayers.push_back(keep);
    layer->AdvanceGeneration();
    layer->RemoveFromWorld();
    layer->ClearRLTracking();
    layer->ClearBoundNodes();
    FCameraBatch::RemoveCurrentCameraRenderLayer(layer);
    // One layer enters per call, so dropping one from the front, the longest at rest, restores the
    // limit.
    if (static_cast<int>(mOldLayers.size()) > kMaxOldLayers) {
        engine::Ref<FRenderLayer> oldest = mOldLayers.front();
        mOldLayers.erase(mOldLayers.begin());
        Remove(mAllLayers, oldest.Get());
        oldest->Destroy();
    }
}

void FRenderer::CloseCurrentLayer() {
    if (FRenderLayer* top = mTopLayer.Get(); top && top->IsOpen()) top->Close();
    mTopLayer = nullptr;
}

void FRenderer::StartRender() {
    // Until EndRender, GetRenderLayerGameObjects can take layers back out of this list.
    mPreviousLiveLayers = std::exchange(mLiveLayers, {});
    mTopLayer = nullptr;
}

void FRenderer::EndRender() {
    // Layers that no node took again during the renumbering keep their place only while nodes remain bound.
    for (const auto& layer : std::exchange(mPreviousLiveLayers, {})) {
        if (layer->Destroyed) continue;
        // These rest in the cache, from which GetRenderLayerGameObjects takes them again.
        if (dynamic_cast<FRenderLayerGameObjects*>(layer.Get())) {
            layer->RemoveFromWorld();
            mCachedLayers.push_back(layer);
        } else if (layer->BoundNodeCount() > 0 || !layer->Tracking().empty()) {
            mLiveLayers.push_back(layer);
        } else {
            // Still in mAllLayers, where CleanUnRenderedLayers can find it and move it to the old
            // layers.
            layer->RemoveFromWorld();
        }
    }
    CloseCurrentLayer();
}

void FRenderer::UpdateLayerTransforms() {
    // Covers resting layers as well, so one taken up again already stands where the stage is.
    for (const auto& layer : mAllLayers) layer->UpdateTransform();
}

void FRenderer::UpdateLayerTextures() {
    for (const auto& layer : mAllLayers) layer->UpdateTexture();
}

void FRenderer::CleanUnRenderedLayers() {
    mTopLayer = nullptr;
    const int frame = ThisFrame();
    // A copy, because ReleaseLiveLayer may drop the oldest resting layer from mAllLayers during
    // the walk.
    const LayerList layers = mAllLayers;
    for (auto at = layers.rbegin(); at != layers.rend(); ++at) {
        FRenderLayer& layer = **at;
        // A layer with tracking records is spared however long it went undrawn, since nodes still
        // have geometry in it.
        if (layer.IsSpriteAtlasLayer() && frame - layer.LastFrameRendered > cUnrenderedFramesBeforeRelease &&
            !layer.IsInOldList && layer.Tracking().empty())
            ReleaseLiveLayer(&layer, false);
    }
}

void FRenderer::UnlinkAtlases(const std::vector<FAtlas*>& unloaded) {
    for (auto at = mAllLayers.rbegin(); at != mAllLayers.rend(); ++at)
        if (auto* sprite = dynamic_cast<FRenderLayerSpriteAtlas*>(at->Get())) sprite->UnlinkAtlases(unloaded);
}

void FRenderer::Clear() {
    // The member is emptied first, so code reached through Destroy meets an empty list, while the
    // temporary keeps the layers alive until the loop ends.
    for (const auto& layer : std::exchange(mAllLayers, {})) {
        FCameraBatch::RemoveCurrentCameraRenderLayer(layer.Get());
        layer->Destroy();
    }
    mLiveLayers.clear();
    mPreviousLiveLayers.clear();
    mOldLayers.clear();
    mCachedLayers.clear();
    mTopLayer = nullptr;
}

void FRenderer::DebugListNames(const std::vector<engine::Ref<FRenderLayer>>& layers, std::string_view debug) {
    const auto frame = static_cast<int>(engine::Time::FrameCount());
    for (const auto& layer : layers) {
        if (frame - layer->LastFrameRendered <= cUnrenderedFramesBeforeDebugName) continue;
        // With debug text "old", an inactive layer without records is named old_inactive_0.
        layer->DebugSetObjectName(
            fmt::format("{}{}{}", debug, layer->IsActive() ? "_active_" : "_inactive_", layer->Tracking().size()));
    }
}

// Frees both kinds of resting layer and leaves live ones alone. Each also leaves mAllLayers, or
// later walks over that list would meet destroyed layers.
void FRenderer::DestroyOldLayers() {
    LayerList resting = std::exchange(mOldLayers, {});
    for (auto& layer : std::exchange(mCachedLayers, {})) resting.push_back(std::move(layer));
    for (const auto& layer : resting) {
        Remove(mAllLayers, layer.Get());
        layer->Destroy();
    }
}

}  // namespace ui2d

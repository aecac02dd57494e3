/*
 * Orders engine objects among the quads by giving each node its own render queue: the base, plus
 * the layer's depth, plus the node's place in the list. Open empties the list and joins the camera
 * batch, Add then fills it, and UpdateRenderQueue repeats the sums when the depth changes.
 */
#include "ui2d/FRenderLayerGameObjects.h"

#include <algorithm>

#include "ui2d/FCameraBatch.h"
#include "ui2d/FGameObjectNode.h"
#include "ui2d/FStage.h"

namespace ui2d {

engine::Ref<FRenderLayerGameObjects> FRenderLayerGameObjects::Create(FStage* stage) {
    return engine::Make<FRenderLayerGameObjects>(stage);
}

FRenderLayerGameObjects::FRenderLayerGameObjects(FStage* stage)
    : FRenderLayer(stage, "FRenderLayer (" + (stage ? stage->Name : std::string()) + ") (GameObjects)") {
    UpdateTransform();
}

void FRenderLayerGameObjects::UpdateRenderQueue() {
    // At depth 4 the node at index 2 gets 3000 + 4 + 2 = 3006; an entry whose node is gone still
    // takes up its index.
    for (std::size_t i = 0; i < mGameObjectNodes.size(); ++i)
        if (FGameObjectNode* node = mGameObjectNodes[i].Get())
            UpdateObjectRenderQueue(*node, static_cast<int>(i), cRestingCameraLayer);
}

void FRenderLayerGameObjects::Open() {
    mOpen = true;
    mGameObjectNodes.clear();
    // The list is empty by now, so only the layer's own object needs the camera layer.
    FRenderLayer::SetCameraLayer(cRestingCameraLayer);
    FCameraBatch::AddCurrentCameraRenderLayer(this);
}

void FRenderLayerGameObjects::SetCameraLayer(int layer) {
    FRenderLayer::SetCameraLayer(layer);
    for (const auto& entry : mGameObjectNodes)
        if (FGameObjectNode* node = entry.Get()) node->SetCameraLayer(layer);
}

void FRenderLayerGameObjects::Add(FGameObjectNode* node, engine::Color color, engine::Color tintColor) {
    if (!node) return;
    const bool present = std::any_of(mGameObjectNodes.begin(), mGameObjectNodes.end(),
                                     [&](const auto& entry) { return entry.Get() == node; });
    // Adding a node again keeps its place and only sets its queue and colours anew.
    if (!present) mGameObjectNodes.emplace_back(node);
    int index = 0;
    while (mGameObjectNodes[static_cast<std::size_t>(index)].Get() != node) ++index;
    node->SetMaterialMisc(cBaseRenderQueue + mDepth + index, color, tintColor, cRestingCameraLayer);
}

void FRenderLayerGameObjects::UpdateObjectRenderQueue(FGameObjectNode& node, int index, int newLayer) {
    node.SetMaterialMisc(cBaseRenderQueue + mDepth + index, node.MainColor(), node.TintColor(), newLayer);
}

}  // namespace ui2d

#pragma once

#include <vector>

#include "engine/Math.h"
#include "ui2d/FRenderLayer.h"

namespace ui2d {

class FGameObjectNode;

/// A slot of the drawing order for engine objects shown among the interface's quads: each node in it takes one
/// depth, so that its object's materials draw after the layers before it and before those after.
class FRenderLayerGameObjects final : public FRenderLayer {
public:
    static engine::Ref<FRenderLayerGameObjects> Create(FStage* stage);

    int NumDepthsUsed() const override { return static_cast<int>(mGameObjectNodes.size()); }
    void UpdateRenderQueue() override;
    std::string ComputeName() const override { return FRenderLayer::ComputeName() + " (GameObjects)"; }
    void Clear() override { mGameObjectNodes.clear(); }
    void Open() override;
    void Close() override { mOpen = false; }
    void SetCameraLayer(int layer) override;

    /// Orders the node in this slot with its colour and tint.
    void Add(FGameObjectNode* node, engine::Color color, engine::Color tintColor);
    void UpdateObjectRenderQueue(FGameObjectNode& node, int index, int newLayer);
    const std::vector<engine::Weak<FGameObjectNode>>& Nodes() const { return mGameObjectNodes; }

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    explicit FRenderLayerGameObjects(FStage* stage);

    std::vector<engine::Weak<FGameObjectNode>> mGameObjectNodes;
};

}  // namespace ui2d

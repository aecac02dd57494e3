#pragma once

#include <string>
#include <string_view>

#include "ui2d/FAtlasElement.h"
#include "ui2d/FNode.h"
#include "ui2d/FShader.h"

namespace ui2d {

class FRenderLayerSpriteAtlas;

/// A node that draws one atlas element with one shader: the base of sprites, sliced sprites, lines and glyph
/// runs. It writes its vertices into a render layer of its stage at each redraw that changed it.
class FDrawableNode : public FNode {
public:
    virtual void Init(FAtlasElement* element, int numberOfVerticesNeeded);
    FAtlasElement* Element() const { return mElement.Get(); }
    /// A different element; raises std::invalid_argument for null or when no element was set before.
    void SetElement(FAtlasElement* element);
    std::string ElementName() const { return mElement ? mElement->Name : std::string(); }
    void SetElementByName(std::string_view elementName);
    FShader* Shader() const { return mShader.Get(); }
    void SetShader(FShader* shader) { mShader = shader; }
    int NumberOfVerticesNeeded() const { return mNumberOfVerticesNeeded; }

    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;

protected:
    using FNode::FNode;

    virtual void HandleElementChanged() {}
    virtual void PopulateRenderLayer() {}
    /// Asks the stage for a layer with room for this node's vertices, in its atlas and shader (and, with
    /// `withRootMotion`, the node's root motion), and clears the spans the node wrote before; null off stage or
    /// without an element.
    FRenderLayerSpriteAtlas* TakeRenderLayer(bool withRootMotion = false);
    /// Binds the node to the layer it wrote into.
    void FinishRenderLayer(FRenderLayerSpriteAtlas* layer, FRenderLayer* previous);
    /// For a bake into 3D objects: a layer of the node's own in its atlas and shader, the one its tracker holds
    /// from an earlier bake where it can be; null without a stage or an element.
    FRenderLayerSpriteAtlas* Take3DFacetLayer();
    /// Shows what the node wrote into its baked layer, and hands the layer to the tracker; the layer's object.
    static engine::GameObject* HandBakedLayerTo(text::F3DTracker& tracker, FRenderLayerSpriteAtlas& layer);
    /// Writes the geometry again when it changed or the node's layer closed before its turn in this frame (the
    /// order on screen changed); otherwise only keeps the layer in this frame's batch. Under root motion a move
    /// moves the layer instead.
    void WriteIfChanged(bool meshDirty);
    /// The scale that stretches `size` to `value`, into `scale`; false when it is unchanged, or when a picture of
    /// no size cannot be stretched (it keeps its scale and draws nothing).
    static bool StretchTo(float value, float size, float& scale);
    /// Colour and additive tint of every vertex the node writes.
    engine::Color VertexColor() const;
    engine::Vector4 VertexTint() const;

    engine::Ref<FAtlasElement> mElement;
    engine::Ref<FShader> mShader;
    int mNumberOfVerticesNeeded = 0;
};

}  // namespace ui2d

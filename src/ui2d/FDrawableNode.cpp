/*
 * Links a node that draws one atlas element to the render layers of its stage. WriteIfChanged
 * decides at each redraw whether the geometry must be written again; if so, a subclass's
 * PopulateRenderLayer does it, with TakeRenderLayer before its vertices and FinishRenderLayer
 * after them. Changes of atlas and of stage membership are reported to the stage through
 * HandleFacetsChanged.
 */
#include "ui2d/FDrawableNode.h"

#include <cmath>
#include <stdexcept>

#include "math/FMath.h"
#include "text/F3DTracker.h"
#include "ui2d/FAtlasManager.h"
#include "ui2d/FRenderLayerSpriteAtlas.h"
#include "ui2d/FRenderer.h"
#include "ui2d/FStage.h"

namespace ui2d {

void FDrawableNode::Init(FAtlasElement* element, int numberOfVerticesNeeded) {
    mElement = element;
    // A shader set before Init is kept; the default only fills a gap.
    if (!mShader) mShader = FShader::DefaultShader();
    mNumberOfVerticesNeeded = numberOfVerticesNeeded;
    HandleElementChanged();
}

void FDrawableNode::SetElement(FAtlasElement* element) {
    if (element == mElement.Get()) return;
    if (!mElement) throw std::invalid_argument("a drawing node's element is set before it is changed: " + Name);
    if (!element) throw std::invalid_argument("a drawing node's element cannot become null: " + Name);
    // Compared before mElement is overwritten, since the old atlas is reachable only through it.
    // Two elements of one atlas need no notice to the stage.
    const bool otherAtlas = element->Atlas.Get() != mElement->Atlas.Get();
    mElement = element;
    if (otherAtlas && Stage()) Stage()->HandleFacetsChanged();
    HandleElementChanged();
}

void FDrawableNode::SetElementByName(std::string_view elementName) {
    SetElement(FAtlasManager::Shared().GetElementWithName(elementName, false));
}

void FDrawableNode::HandleAddedToStage() {
    // Read before the base call, which may change it, so that the stage hears only of a real
    // change from off to on.
    const bool wasOnStage = OnStage();
    FNode::HandleAddedToStage();
    if (!wasOnStage && Stage()) Stage()->HandleFacetsChanged();
}

void FDrawableNode::HandleRemovedFromStage() {
    // The stage is fetched before the base call too, as the node may no longer know it afterwards.
    FStage* stage = Stage();
    const bool wasOnStage = OnStage();
    FNode::HandleRemovedFromStage();
    if (wasOnStage && stage) stage->HandleFacetsChanged();
}

FRenderLayerSpriteAtlas* FDrawableNode::TakeRenderLayer(bool withRootMotion) {
    FStage* stage = Stage();
    FAtlas* atlas = mElement ? mElement->Atlas.Get() : nullptr;
    if (!stage || !OnStage() || !atlas || !mShader) return nullptr;
    FRenderLayerSpriteAtlas* layer = nullptr;
    stage->Renderer().GetRenderLayerSpriteAtlas(layer, NoRenderLayerSharing, atlas, mShader.Get(),
                                                mNumberOfVerticesNeeded, false, Parent() && Parent()->ShouldSortByZ(),
                                                withRootMotion && UseRootMotion, LastRootMotionPosition());
    Bookkeeping1(GetLastRenderLayer(), layer);
    return layer;
}

void FDrawableNode::FinishRenderLayer(FRenderLayerSpriteAtlas* layer, FRenderLayer* previous) {
    SetLastRenderLayer(layer);
    Bookkeeping(previous, layer);
}

FRenderLayerSpriteAtlas* FDrawableNode::Take3DFacetLayer() {
    RecycleCounter = 0;
    FStage* stage = Stage();
    FAtlas* atlas = mElement ? mElement->Atlas.Get() : nullptr;
    if (!stage || !atlas || !mShader) return nullptr;
    constexpr bool cNoGlyphStreams = false;
    return stage->Renderer().Get3DFacetRenderLayer(atlas, mShader.Get(), mNumberOfVerticesNeeded, cNoGlyphStreams,
                                                   RecycleRef.Get(), RecycleCounter);
}

engine::GameObject* FDrawableNode::HandBakedLayerTo(text::F3DTracker& tracker, FRenderLayerSpriteAtlas& layer) {
    engine::GameObject& object = layer.ShowBakedMesh();
    tracker.AddRenderLayer(object, layer);
    return &object;
}

void FDrawableNode::WriteIfChanged(bool meshDirty) {
    if (UseRootMotion && RootMotionNeedsRewrite({GetLastRenderLayer()})) meshDirty = true;
    // DetectRenderLayerClosed stands first so that it runs on every call, even when the mesh is
    // already known to be dirty.
    if (!DetectRenderLayerClosed() && !meshDirty && !RenderLayerDirty()) {
        if (FStage* stage = Stage()) stage->Renderer().HackUpdateCameraRenderLayer(GetLastRenderLayer());
    } else {
        // Cleared before the geometry is written, so a change flagged during PopulateRenderLayer
        // is kept for the next call.
        SetRenderLayerDirty(false);
        if (UseRootMotion) RestartRootMotion({GetLastRenderLayer()});
        PopulateRenderLayer();
        // The layer is asked for again because PopulateRenderLayer may have bound the node to
        // another one.
        if (FRenderLayer* layer = GetLastRenderLayer(); layer && UseRootMotion) layer->UpdateLayerMeshIfNeeded();
    }
    if (UseRootMotion) MoveRootMotionLayers({GetLastRenderLayer()});
}

bool FDrawableNode::StretchTo(float value, float size, float& scale) {
    if (std::abs(size) < math::FMath::Epsilon) return false;
    // A size of 200 stretched to 50 gives 0.25; asking for 50 again finds the same scale and
    // returns false, so the caller can skip a rewrite.
    const float wanted = value / size;
    if (wanted == scale) return false;
    scale = wanted;
    return true;
}

engine::Color FDrawableNode::VertexColor() const {
    engine::Color color = ConcatenatedColor();
    // The node's alpha multiplies the colour's own: 0.5 and 0.5 give 0.25.
    color.a *= ConcatenatedAlpha();
    return color;
}

engine::Vector4 FDrawableNode::VertexTint() const {
    const engine::Color tint = ConcatenatedAdditiveTintColor();
    return {tint.r, tint.g, tint.b, tint.a};
}

}  // namespace ui2d

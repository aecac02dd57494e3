// How a label redraws: it rebuilds its glyphs when asked to and writes them into the render layers of its stage.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/FConfigCore.h"
#include "core/FLog.h"
#include "engine/Time.h"
#include "text/F3DTracker.h"
#include "text/FFontShaders.h"
#include "text/FLabel.h"
#include "text/FLoc.h"
#include "text/Utf16.h"
#include "ui2d/FAtlas.h"
#include "ui2d/FRenderLayerSpriteAtlas.h"
#include "ui2d/FRenderer.h"
#include "ui2d/FStage.h"

namespace text {
namespace {

using engine::Vector2;
using engine::Vector4;

// Emit appends this many entries to each stream it has for every quad. PopulateFromGeomCache
// divides by it to get the quad count back, so 48 cached vertices mean 12 quads.
constexpr int cVertsPerQuad = 4;
constexpr int cTrianglesPerQuad = 2;
/// How far the glyph's texture rectangle is widened, as a share of its width, so that filtering at its edge is
/// not cut.
constexpr float cMaskWidening = 0.0009f * 12.5f;
/// Image quads in layers that carry the glyph streams: a mask over the whole page and no outline.
constexpr Vector2 cNoMaskMin{0.0f, 0.0f};
constexpr Vector2 cNoMaskMax{1.0f, 1.0f};
constexpr Vector4 cNoOutline{0.0f};

// Zero counts as positive, so the result is never 0 and a texture corner level with the glyph's
// centre still gets moved.
float SignOf(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

// A glyph with an empty texture rectangle yields a zero vector here instead of a division by zero.
Vector2 UnitOrZero(Vector2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 0.0f ? v / length : Vector2(0.0f);
}

// Compares the squared length with the node's threshold, so differences too small to matter count
// as zero.
bool NonZero(Vector4 v) {
    return glm::dot(v, v) >= ui2d::FNode::cSameValueDistanceSquared;
}

/// The matrix a quad is drawn with: the label's, after the quad's own rotation about the middle of its bottom
/// edge raised by the glyph's top offset.
ui2d::FMatrix QuadMatrix(const FLetterQuad& quad, const ui2d::FMatrix& local) {
    if (quad.rotation == 0.0f) return local;
    const float offsetY = quad.charInfo ? quad.charInfo->offsetY : 0.0f;
    // The pivot is in the label's own units. With bottom corners at (10, 0) and (20, 0) and a top
    // offset of 5 it is (15, 5).
    const Vector2 c{(quad.bottomLeft.x + quad.bottomRight.x) * 0.5f,
                    offsetY + (quad.bottomLeft.y + quad.bottomRight.y) * 0.5f};
    ui2d::FMatrix m;
    // The pivot has to be at the origin before the rotation and back in place after it. The
    // label's matrix comes last, so the quad turns in label space before it is scaled and placed.
    m.Translate(-c);
    m.Rotate(quad.rotation * ui2d::FNode::cDegreesToRadians);
    m.Translate(c);
    m.Concat(local);
    return m;
}

}  // namespace

/// Where a label's glyph vertices go: a render layer's streams, or a cache entry's. The extra streams are null
/// for sinks without them.
struct FLabel::Emit {
    // The sink only refers to its target's vectors and appends to them. It must not outlive the
    // layer or cache entry, and a caller that needs the first new vertex must note the count
    // beforehand.
    std::vector<engine::Vector3>& positions;
    std::vector<Vector2>& uvs;
    std::vector<engine::Color>& colors;
    std::vector<Vector4>& colors2;
    std::vector<Vector2>* uv2;
    std::vector<Vector2>* uv3;
    std::vector<Vector4>* uv4;

    void Position(const ui2d::FMatrix& m, Vector2 p) { positions.push_back(m.GetVector3FromLocalVector2(p, 0.0f)); }

    /// One quad: a plain one for sprite glyphs and images, a widened one for dynamic glyphs.
    void Quad(const FLetterQuad& quad, const ui2d::FMatrix& local, Vector2 o, float margin, Vector4 a, bool dynamic,
              engine::Color color, Vector4 tint) {
        const ui2d::FMatrix m = QuadMatrix(quad, local);
        // Images inside a dynamic label also take the plain path: they have no outline to make
        // room for.
        if (!dynamic || quad.IsImage) {
            // Corners go top left, top right, bottom right, bottom left. The texture coordinates
            // and the widened path keep the same order, so entry i of each stream describes the
            // same vertex.
            for (Vector2 corner : {quad.topLeft, quad.topRight, quad.bottomRight, quad.bottomLeft})
                Position(m, o + corner);
            uvs.insert(uvs.end(), {quad.uvTopLeft, quad.uvTopRight, quad.uvBottomRight, quad.uvBottomLeft});
            // Every stream of a layer holds one entry per vertex, whatever the quad.
            if (uv2) uv2->insert(uv2->end(), cVertsPerQuad, cNoMaskMin);
            if (uv3) uv3->insert(uv3->end(), cVertsPerQuad, cNoMaskMax);
            if (uv4) uv4->insert(uv4->end(), cVertsPerQuad, cNoOutline);
        } else {
            WidenedGlyph(quad, m, o, margin, a);
        }
        colors.insert(colors.end(), cVertsPerQuad, color);
        colors2.insert(colors2.end(), cVertsPerQuad, tint);
    }

    // Grows the quad by F points on each side and its texture rectangle by the matching amount, so
    // the glyph keeps its size on screen. With F = 3 a 20 by 30 glyph gets a 26 by 36 quad. uv2
    // and uv3 carry the nearly original rectangle, which marks where the glyph's own texels end
    // inside the larger quad.
    void WidenedGlyph(const FLetterQuad& quad, const ui2d::FMatrix& m, Vector2 o, float F, Vector4 a) {
        const Vector2 TL = quad.topLeft, TR = quad.topRight, BR = quad.bottomRight, BL = quad.bottomLeft;
        const Vector2 uTL = quad.uvTopLeft, uTR = quad.uvTopRight, uBR = quad.uvBottomRight, uBL = quad.uvBottomLeft;
        // A glyph can lie flipped or turned in the page, so its top left corner need not have the
        // smallest coordinates.
        const float uMin = std::min(uTL.x, uBR.x), uMax = std::max(uTL.x, uBR.x);
        const float vMin = std::min(uTL.y, uBR.y), vMax = std::max(uTL.y, uBR.y);
        // The share is 0.01125, so a rectangle 0.1 wide is widened by 0.001125 on each side. The
        // same amount is used vertically.
        const float e = (uMax - uMin) * cMaskWidening;
        if (uv2) uv2->insert(uv2->end(), cVertsPerQuad, Vector2(uMin - e, vMin - e));
        if (uv3) uv3->insert(uv3->end(), cVertsPerQuad, Vector2(uMax + e, vMax + e));

        // Y grows upwards here: the top corners add F and the bottom corners subtract it.
        Position(m, {o.x + TL.x - F, o.y + TL.y + F});
        Position(m, {o.x + TR.x + F, o.y + TR.y + F});
        Position(m, {o.x + BR.x + F, o.y + BR.y - F});
        Position(m, {o.x + BL.x - F, o.y + BL.y - F});

        // Texture units per point across and up the glyph; a glyph of no size has none.
        const float width = TR.x - TL.x;
        const float height = TR.y - BL.y;
        // K is texture units per point along u, and L is how many times larger the step along v
        // is. A 20 by 40 glyph spanning 0.1 by 0.4 of the page has K = 0.005 and L = 0.01 / 0.005
        // = 2, so a margin of 3 moves u by 0.015 and v by 0.03.
        float K = width != 0.0f ? (uTR.x - uTL.x) / width : 0.0f;
        float L = K > 0.0f && height != 0.0f ? std::abs(((uTR.y - uBL.y) / height) / K) : 1.0f;
        // When v falls along the top edge, the glyph lies turned in the page: its width runs along
        // v and its height along u. K is then taken from the height and L from the width, so that
        // K still belongs to u and K * L to v.
        if (SignOf(uTR.y - uTL.y) < 0.0f && uTR.y != uTL.y) {
            const float turned = width != 0.0f ? std::abs(uTR.y - uTL.y) / width : 0.0f;
            K = height != 0.0f ? std::abs(uTR.x - uBR.x) / height : 0.0f;
            if (turned > 0.0f && K != 0.0f) L = std::abs(turned / K);
        }

        // Unit directions in the page: d1 points to the glyph's left and d2 to its top. They
        // follow the glyph however it lies in the page.
        const Vector2 d1 = UnitOrZero(uTL - uTR);
        const Vector2 d2 = UnitOrZero(uTR - uBR);
        // A missing or zero scale counts as 1, because the directions are divided by it.
        const float scaleMult =
            quad.charInfo && quad.charInfo->DynamicScaleMult != 0.0f ? quad.charInfo->DynamicScaleMult : 1.0f;
        const float outlineMult = quad.charInfo && quad.charInfo->mFont ? quad.charInfo->mFont->mOutlineMult : 1.0f;
        // The length of the directions carries the outline strength. An adjustment of 1, a font
        // multiplier of 2 and a glyph scale of 4 give a length of 0.5.
        const Vector4 directions = Vector4(d1.x, d1.y, d2.x, d2.y) * (1.0f / scaleMult) * (a.w * outlineMult);
        if (uv4) uv4->insert(uv4->end(), cVertsPerQuad, directions);

        // Each corner moves away from the centre in texture space, so flipped and turned glyphs
        // need no case of their own. With the centre at u = 0.25 and K * F = 0.015, a corner at
        // 0.2 goes to 0.185.
        const Vector2 c = (uTL + uTR + uBR + uBL) * 0.25f;
        for (Vector2 X : {uTL, uTR, uBR, uBL})
            uvs.push_back({X.x + K * F * SignOf(X.x - c.x), X.y + K * F * L * SignOf(X.y - c.y)});
    }
};

// ---- Redraw ----

void FLabel::RedrawPrep(bool shouldForceDirty, bool shouldUpdateDepth, bool wasMatrixDirty, bool wasAlphaDirty) {
    // While the counter runs, each redraw forces a new layout and has the parent redo its label
    // formatting. The count drops by one each time, so the rebuilding ends by itself.
    if (mInValidationCounter > 0) {
        if (DebugMe)
            core::FLog::Warning(
                fmt::format("{} invalidate: {} frame: {}", Name, mInValidationCounter, engine::Time::FrameCount()));
        --mInValidationCounter;
        mDoesTextNeedUpdate = true;
        if (ui2d::FNode* parent = Parent()) parent->ReComputeLabelFormatting();
    }
    // The last value is stored only when a change passes the threshold. A held override therefore
    // causes one rebuild, while a slow drift adds up until it is noticed.
    if (NonZero(aTuneVisualAdjustments - aTuneVisualAdjustmentsLast)) {
        aTuneVisualAdjustmentsLast = aTuneVisualAdjustments;
        mDoesTextNeedUpdate = true;
    }
    // Cleared before the layout below, so a failure recorded during that layout survives and
    // brings another attempt at the next redraw.
    if (mFailureToGetChar) {
        mFailureToGetChar = false;
        mDoesTextNeedUpdate = true;
    }
    if (!mShader) UpdateShader();
    // A label without any font shows nothing; it is laid out once one is set.
    if (mDoesTextNeedUpdate && mBaseFont) {
        // The font must be asked for the characters before the quads are built, since the quads
        // take their texture coordinates from the font's page.
        if (mBaseFont->IsDynamic())
            mBaseFont->WrappedRequestCharactersInTexture(ToUtf16(mRawText), mDynamicFontSize, mDynamicFontStyle);
        CreateTextQuads();
    }
    if (shouldForceDirty || shouldUpdateDepth || wasAlphaDirty || wasMatrixDirty) mMeshIsDirty = true;
    if (wasMatrixDirty && UseRootMotion) RootPositionDirty = true;
    // These two run after the layout, so flags it raises are served in the same redraw.
    if (mDoesJustificationNeedUpdate) UpdateJustification();
    if (mDoesLocalPositionNeedUpdate) UpdateLocalPosition();
}

void FLabel::RedrawInternal(bool /*shouldForceDirty*/, bool /*shouldUpdateDepth*/, bool wasMatrixDirty,
                            bool /*wasAlphaDirty*/) {
    if (wasMatrixDirty) mMeshIsDirty = true;
    if (UseRootMotion) {
        if (RootMotionNeedsRewrite(LastRenderLayers())) mMeshIsDirty = true;
        mPreCalculatedRootMotionPosition = CalcRootPosition();
    }
    // The cheap path needs clean glyphs, no request to rewrite the layers, and layers that still
    // belong to the label. A label that holds no layers passes the last test.
    if (!mMeshIsDirty && !RenderLayerDirty() && LastLayersStillOurs()) {
        // Unchanged: the layers only keep their place in this frame's batch.
        if (ui2d::FStage* stage = Stage())
            for (const DrawnLayer& drawn : mLastRenderLayers)
                stage->Renderer().HackUpdateCameraRenderLayer(drawn.layer.Get());
    } else {
        SetRenderLayerDirty(false);
        if (UseRootMotion) {
            // This must come before the population, which replaces the list of layers: here
            // LastRenderLayers gives the old ones, and after PopulateRenderLayer the new ones.
            RestartRootMotion(LastRenderLayers());
            // Glyphs written now stand where the label is: their layers are not moved by the way it came.
            mPreCalculatedRootMotionPosition = CalcRootPosition();
        }
        PopulateRenderLayer();
        if (UseRootMotion)
            for (ui2d::FRenderLayer* layer : LastRenderLayers()) layer->UpdateLayerMeshIfNeeded();
    }
    if (UseRootMotion) MoveRootMotionLayers(LastRenderLayers());
}

bool FLabel::LastLayersStillOurs() const {
    if (mLastRenderLayers.empty()) return true;
    for (const DrawnLayer& drawn : mLastRenderLayers) {
        const ui2d::FRenderLayer* layer = drawn.layer.Get();
        // A layer recorded with generation 3 that now reports 4 has been through the pool, so its
        // contents are no longer this label's and the glyphs must be written again.
        if (!layer || layer->Destroyed || layer->IsInOldList || layer->Generation() != drawn.generation) return false;
    }
    // A layer closed before this label's turn means the order on screen changed: the label writes itself again.
    return mLastRenderLayers.front().layer->VirtualCloseFrame != static_cast<int>(engine::Time::FrameCount());
}

bool FLabel::CanPopulate() const {
    return OnStage() && mTotalNumberOfFacetsNeeded > 0 && mBaseFont && mBaseFont->element();
}

void FLabel::PopulateRenderLayer() {
    if (!OnStage()) return;
    if (CanPopulate() && core::FConfigCore::LabelGeomCache) {
        // The cache holds glyphs in label space without the parent's colour. A label that only
        // moved or faded reuses them and pays just for PopulateFromGeomCache.
        if (mGeomCache.IsDirty) UpdateGeomCache();
        PopulateFromGeomCache();
        return;
    }
    // Also without glyphs: a label whose text went away must take its old glyphs out of the layers.
    PopulateRenderLayerDirect();
}

Vector4 FLabel::VisualAdjustment(Vector2& offset) const {
    offset = Vector2(0.0f);
    // Sprite fonts keep this default: no offset and factors of 1, so the margin computed from z
    // and w stays at cOutlineMargin.
    Vector4 a{0.0f, 0.0f, 1.0f, 1.0f};
    if (!mBaseFont || !mBaseFont->IsDynamic()) return a;
    const float p = PointSize();
    // An adjustment for this exact size lookup wins; otherwise the font-wide one is used.
    if (!mBaseFont->TryGetVisualAdjustmentsBySize(p, a)) a = mBaseFont->mDynamicOffsetAdjustment;
    // A tuning override with no outline scale stands for "as the font has it".
    if (NonZero(aTuneVisualAdjustments) && aTuneVisualAdjustments.w > 0.0f) a = aTuneVisualAdjustments;
    // The offset is scaled by the point size and again by the reference size. At 24 points an
    // adjustment of 12 gives 24/48 * 12/48 = 0.125.
    offset = {(p / cAdjustmentReferenceSize) * (a.x / cAdjustmentReferenceSize),
              (p / cAdjustmentReferenceSize) * (a.y / cAdjustmentReferenceSize)};
    return a;
}

engine::Color FLabel::BaseColor() const {
    // The label's own Color() is not read here. Callers multiply this value by each glyph group's
    // colour.
    if (const ui2d::FNode* parent = Parent()) {
        engine::Color color = parent->ConcatenatedColor();
        color.a *= ConcatenatedAlpha();
        return color;
    }
    return {1.0f, 1.0f, 1.0f, ConcatenatedAlpha()};
}

Vector4 FLabel::TintVector() const {
    const engine::Color tint = ConcatenatedAdditiveTintColor();
    return {tint.r, tint.g, tint.b, tint.a};
}

void FLabel::WalkGlyphs(const std::function<void(const FLetterQuadGroup&, int, bool)>& visit) const {
    // The quad limit is one budget spent across lines and groups in order: with a limit of 5 and
    // groups of 3 and 4 quads, the visits get 3 and 2. Empty groups are passed over, so a visit
    // never gets a count of 0.
    if (mLetterQuadLines.empty() || mMaxQuads <= 0) return;
    const bool backwards = FLoc::IsRightToLeft;
    int remaining = mMaxQuads;
    for (const auto& line : mLetterQuadLines) {
        for (const auto& group : line->LetterQuadGroups) {
            if (remaining <= 0) break;
            if (group->Quads.empty()) continue;
            const int n = std::min(remaining, static_cast<int>(group->Quads.size()));
            visit(*group, n, backwards);
            remaining -= n;
        }
        if (remaining < 1) break;
    }
}

namespace {

/// The first n quads of a group in drawing order: right-to-left text is drawn from its end, so that a growing
/// count reveals it in reading order.
template <class F>
void ForQuads(const FLetterQuadGroup& group, int n, bool backwards, F&& each) {
    // The caller must keep n within the group's size, as WalkGlyphs does. For 5 quads and n = 2
    // the backward order takes indices 4 and 3.
    const int count = static_cast<int>(group.Quads.size());
    for (int k = 0; k < n; ++k) each(*group.Quads[static_cast<std::size_t>(backwards ? count - 1 - k : k)]);
}

}  // namespace

ui2d::FRenderLayerSpriteAtlas* FLabel::TakeLayer(const ui2d::FAtlas* atlas, FFontShader shader, int quads,
                                                 std::vector<DrawnLayer>& previous, int& start) {
    ui2d::FStage* stage = Stage();
    if (!stage || !atlas) return nullptr;
    if (mLabelMaking3D) return TakeBakeLayer(*stage, atlas, shader, quads, start);
    ui2d::FRenderLayerSpriteAtlas* layer = nullptr;
    // Layers only read the atlas; the renderer's interface is not const.
    stage->Renderer().GetRenderLayerSpriteAtlas(
        layer, NoRenderLayerSharing, const_cast<ui2d::FAtlas*>(atlas), FFontShaders::Get(shader), quads * cVertsPerQuad,
        mIsDynamic, Parent() && Parent()->ShouldSortByZ(), UseRootMotion, mPreCalculatedRootMotionPosition);
    if (!layer) return nullptr;
    // Neighbouring runs that land in the same layer share one record.
    if (mLastRenderLayers.empty() || mLastRenderLayers.back().layer.Get() != layer)
        mLastRenderLayers.push_back({layer, layer->Generation()});
    // A layer in use again is struck from the previous list, so the ReleaseLayers call that ends
    // the population lets go only of layers no longer drawn into.
    std::erase_if(previous, [&](const DrawnLayer& drawn) { return drawn.layer.Get() == layer; });
    PrePass(*this, *layer);
    // The start is read before anything is appended, and the tracked span is fixed here. The
    // caller must then write exactly the quads it asked for: 3 quads after 40 vertices fill 40 to
    // 51.
    start = layer->VertexCount();
    NewRLTracking(layer, start, layer->IndexCount(), cTrianglesPerQuad * quads, cVertsPerQuad * quads);
    SetMaterialValues(*layer);
    return layer;
}

ui2d::FRenderLayerSpriteAtlas* FLabel::TakeBakeLayer(ui2d::FStage& stage, const ui2d::FAtlas* atlas, FFontShader shader,
                                                     int quads, int& start) {
    ui2d::FRenderLayerSpriteAtlas* layer =
        stage.Renderer().Get3DFacetRenderLayer(const_cast<ui2d::FAtlas*>(atlas), FFontShaders::Get(shader),
                                               quads * cVertsPerQuad, mIsDynamic, RecycleRef.Get(), RecycleCounter);
    // The counter advances with each layer, pairing the runs of this bake in order with the layers
    // of an earlier one.
    ++RecycleCounter;
    // Baked layers are not bound to the label or listed in mLastRenderLayers; this reference is
    // what the label holds them by.
    tempRenderLayers.emplace_back(layer);
    start = layer->VertexCount();
    SetMaterialValues(*layer);
    return layer;
}

engine::GameObject* FLabel::Make3DInternal(F3DTracker& tracker) {
    RecycleCounter = 0;
    tempRenderLayers.clear();
    // With the flag set, the usual population runs but TakeLayer diverts to TakeBakeLayer. Nothing
    // is then struck from the previous list, so the label's 2D layers are all released at the end
    // of it.
    mLabelMaking3D = true;
    PopulateRenderLayer();
    mLabelMaking3D = false;
    for (const auto& layer : tempRenderLayers) tracker.AddRenderLayer(layer->ShowBakedMesh(), *layer);
    // Layers of an earlier bake beyond those taken now would go on showing glyphs the text no longer has.
    tracker.EmptyRenderLayersFrom(RecycleCounter);
    return nullptr;
}

bool FLabel::BeginPopulation(std::vector<DrawnLayer>& previous) {
    // The member list is emptied here and refilled by TakeLayer. The caller owns the old list and
    // must pass it to ReleaseLayers once writing is done.
    previous = std::exchange(mLastRenderLayers, {});
    ClearRenderLayerTracking(false);
    if (!CanPopulate()) {
        // Layers the label no longer draws into let go of it, so that they can return to the pool.
        ReleaseLayers(previous);
        return false;
    }
    // Only reached when there are glyphs to write. The early return above leaves a dirty mesh
    // dirty, so later redraws try again.
    mMeshIsDirty = false;
    return true;
}

void FLabel::SetMaterialValues(ui2d::FRenderLayerSpriteAtlas& layer) const {
    if (!mBaseFont) return;
    // The layer remembers the values it was given, and the material is touched only when one of
    // them changed.
    const bool shadowChanged = layer.LogMaterialValue("_ShadowColor", mBaseFont->ShadowColor);
    const bool outlineChanged = layer.LogMaterialValue("_OutlineColor", mBaseFont->OutlineColor);
    // A baked layer draws with a material of its own, which its tracker ranks.
    engine::Material* material = mLabelMaking3D ? layer.GetUniqueMaterial() : layer.GetSharedMaterial();
    if (!material) return;
    if (shadowChanged) material->SetVector("_ShadowColor", mBaseFont->ShadowColor);
    if (outlineChanged) material->SetVector("_OutlineColor", mBaseFont->OutlineColor);
}

void FLabel::PrePass(FLabel& label, ui2d::FRenderLayer& layer) {
    // A label with several runs in one layer is bound once, which matches the single removal in
    // PostPass.
    if (!layer.HasBoundNode(&label)) layer.AddBoundNode(&label);
}

void FLabel::PostPass(FLabel& label, ui2d::FRenderLayer& layer) {
    layer.RemoveBoundNode(&label);
    ui2d::FStage* stage = label.Stage();
    // A layer shared with other labels stays alive until the last of them lets go.
    if (layer.BoundNodeCount() == 0 && stage) stage->Renderer().ReleaseLiveLayer(&layer, false);
}

void FLabel::ReleaseLayers(std::vector<DrawnLayer>& layers) {
    // The list is emptied before the first layer is let go, so the label no longer refers to
    // layers being released.
    for (const DrawnLayer& drawn : std::exchange(layers, {})) {
        ui2d::FRenderLayer* layer = drawn.layer.Get();
        // A layer that went back to the pool since is no longer the label's to let go of.
        if (layer && !layer->Destroyed && layer->Generation() == drawn.generation) PostPass(*this, *layer);
    }
}

std::vector<ui2d::FRenderLayer*> FLabel::LastRenderLayers() const {
    std::vector<ui2d::FRenderLayer*> layers;
    // Layers that no longer exist are left out, so the result can be shorter than the recorded
    // list.
    for (const DrawnLayer& drawn : mLastRenderLayers)
        if (ui2d::FRenderLayer* layer = drawn.layer.Get()) layers.push_back(layer);
    return layers;
}

void FLabel::PopulateRenderLayerDirect() {
    Vector2 o;
    const Vector4 a = VisualAdjustment(o);
    std::vector<DrawnLayer> previous;
    if (!BeginPopulation(previous)) return;
    const Vector4 tint = TintVector();
    const engine::Color base = BaseColor();
    const float margin = a.w * a.z * cOutlineMargin;
    WalkGlyphs([&](const FLetterQuadGroup& group, int n, bool backwards) {
        int start = 0;
        ui2d::FRenderLayerSpriteAtlas* layer = TakeLayer(group.Atlas, group.Shader, n, previous, start);
        // Leaves only this run undrawn; the walk goes on with the next group.
        if (!layer) return;
        const engine::Color color = base * group.Color;
        const bool streams = layer->UsingUV2_3_4();
        Emit sink{layer->mVertices,
                  layer->mUVs,
                  layer->mColors,
                  layer->mColors2,
                  streams ? &layer->mUV2 : nullptr,
                  streams ? &layer->mUV3 : nullptr,
                  streams ? &layer->mUV4 : nullptr};
        ForQuads(group, n, backwards, [&](const FLetterQuad& quad) {
            sink.Quad(quad, mLocalConcatenatedMatrix, o, margin, a, mIsDynamic, color, tint);
        });
        // The quads are indexed from the start vertex, so this must follow the writing of their
        // vertices.
        layer->AddSimpleQuadList(start);
        layer->SetLayerMeshDirty();
    });
    ReleaseLayers(previous);
}

void FLabel::UpdateGeomCache() {
    mMeshIsDirty = false;
    // The quad limit, the offset and the margin are all baked into the entries, so a change to any
    // of them needs the cache marked dirty again.
    mGeomCache.Clear();
    Vector2 o;
    const Vector4 a = VisualAdjustment(o);
    const float margin = a.w * a.z * cOutlineMargin;
    const ui2d::FMatrix identity;
    WalkGlyphs([&](const FLetterQuadGroup& group, int n, bool backwards) {
        // Groups with the same atlas and shader append to one entry, which later takes a single
        // layer run.
        FLabelGeomCacheEntry& entry = mGeomCache.GetOrCreateEntry(group.Atlas, group.Shader);
        Emit sink{entry.Vertices,
                  entry.UVs,
                  entry.Colors,
                  entry.Colors2,
                  mIsDynamic ? &entry.UV2 : nullptr,
                  mIsDynamic ? &entry.UV3 : nullptr,
                  mIsDynamic ? &entry.UV4 : nullptr};
        ForQuads(group, n, backwards, [&](const FLetterQuad& quad) {
            // The identity matrix and the bare group colour keep the entry independent of where
            // the label stands. The zero tint only fills the stream: PopulateFromGeomCache writes
            // the current tint instead.
            sink.Quad(quad, identity, o, margin, a, mIsDynamic, group.Color, Vector4(0.0f));
        });
    });
    mGeomCache.IsDirty = false;
}

void FLabel::PopulateFromGeomCache() {
    std::vector<DrawnLayer> previous;
    if (!BeginPopulation(previous)) return;
    const Vector4 tint = TintVector();
    const engine::Color base = BaseColor();
    for (const auto& [key, entry] : mGeomCache.Entries) {
        const int n = entry.VertexCount() / cVertsPerQuad;
        if (n == 0) continue;
        int start = 0;
        ui2d::FRenderLayerSpriteAtlas* layer = TakeLayer(key.first, key.second, n, previous, start);
        if (!layer) continue;
        // A quad's own rotation is already in the cached position, so only the label's matrix is
        // applied now.
        for (const engine::Vector3& vertex : entry.Vertices)
            layer->mVertices.push_back(mLocalConcatenatedMatrix.GetVector3FromLocalVector2({vertex.x, vertex.y}, 0));
        layer->mUVs.insert(layer->mUVs.end(), entry.UVs.begin(), entry.UVs.end());
        for (const engine::Color& color : entry.Colors) layer->mColors.push_back(base * color);
        layer->mColors2.insert(layer->mColors2.end(), entry.Vertices.size(), tint);
        if (layer->UsingUV2_3_4()) {
            // Entries of a sprite label have no extra streams, yet its layer may carry them.
            // Neutral values then keep those streams level with the vertices.
            const bool has = entry.UV2.size() == entry.Vertices.size();
            const auto count = entry.Vertices.size();
            if (has) {
                layer->mUV2.insert(layer->mUV2.end(), entry.UV2.begin(), entry.UV2.end());
                layer->mUV3.insert(layer->mUV3.end(), entry.UV3.begin(), entry.UV3.end());
                layer->mUV4.insert(layer->mUV4.end(), entry.UV4.begin(), entry.UV4.end());
            } else {
                layer->mUV2.insert(layer->mUV2.end(), count, cNoMaskMin);
                layer->mUV3.insert(layer->mUV3.end(), count, cNoMaskMax);
                layer->mUV4.insert(layer->mUV4.end(), count, cNoOutline);
            }
        }
        layer->AddSimpleQuadList(start);
        layer->SetLayerMeshDirty();
    }
    ReleaseLayers(previous);
}

void FLabel::ForceUpdateUVs() {
    // Sprite glyphs do not depend on a rebuilt page. Dynamic ones are written straight to the
    // layers, past the geometry cache even when it is switched on.
    if (!mIsDynamic) return;
    CreateTextQuads();
    PopulateRenderLayerDirect();
}

void FLabel::UpdateLocalMatrix() {
    // Glyph vertices go through this matrix rather than the node's own, which is how the local
    // scale reaches them.
    mLocalConcatenatedMatrix.PreScale(mLocalScale.x, mLocalScale.y, ConcatenatedMatrix());
}

void FLabel::HandleAddedToStage() {
    // Read before the base call, which can change the answer, so the stage is told only when the
    // label really joins it.
    const bool wasOnStage = OnStage();
    FNode::HandleAddedToStage();
    mMeshIsDirty = true;
    if (!wasOnStage)
        if (ui2d::FStage* stage = Stage()) stage->HandleFacetsChanged();
}

void FLabel::HandleRemovedFromStage() {
    // The stage is taken and the layers are released before the base call, because PostPass needs
    // Stage() to hand an empty layer back to the renderer.
    ui2d::FStage* stage = Stage();
    const bool wasOnStage = OnStage();
    ClearRenderLayerTracking(false);
    ReleaseLayers(mLastRenderLayers);
    FNode::HandleRemovedFromStage();
    mMeshIsDirty = true;
    if (wasOnStage && stage) stage->HandleFacetsChanged();
}

}  // namespace text

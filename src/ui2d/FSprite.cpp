/*
 * Shows one atlas element as a quad of four vertices appended to a render layer. The size shown is
 * the picture's untrimmed size times a local scale, and that scale joins the mirror signs in a
 * matrix of the sprite's own, so the corner positions stay unscaled. Changes raise dirty flags
 * that RedrawInternal settles in order: element, matrix, corners, then the write. WriteQuad serves
 * both the stage's layers and the 3D path.
 */
#include "ui2d/FSprite.h"

#include <cmath>

#include "math/FMath.h"
#include "ui2d/FAtlasManager.h"
#include "ui2d/FRenderLayerSpriteAtlas.h"
#include "ui2d/FRenderer.h"
#include "ui2d/FStage.h"

namespace ui2d {

FSprite::FSprite(std::string name) : FDrawableNode(std::move(name)) {}

FSprite::FSprite(std::string name, std::string_view elementName) : FDrawableNode(std::move(name)) {
    SetSprite(elementName);
}

void FSprite::SetSprite(std::string_view elementName) {
    FAtlasElement* element = FAtlasManager::Shared().GetElementWithName(elementName, false);
    if (!element || element == mElement.Get()) return;
    Init(element, cQuadVertices);
    SetAlphaIsDirty(true);
    // Done at once, not left to the next redraw, because Width and Height read mTextureRect and
    // must answer for the new picture straight away.
    UpdateLocalVertices();
}

float FSprite::Width() {
    return mLocalScale.x * mTextureRect.width;
}
float FSprite::Height() {
    return mLocalScale.y * mTextureRect.height;
}

void FSprite::SetWidth(float value) {
    // The scale reaches the vertices through the matrix, so a changed width dirties the matrix and
    // not the corner positions.
    if (StretchTo(value, mTextureRect.width, mLocalScale.x)) SetMatrixDirty();
}

void FSprite::SetHeight(float value) {
    if (StretchTo(value, mTextureRect.height, mLocalScale.y)) SetMatrixDirty();
}

void FSprite::FlipSprite(bool x, bool y) {
    // The signs are kept apart from mLocalScale, so mirroring does not turn Width or Height
    // negative.
    mFlipScale = {x ? -1.0f : 1.0f, y ? -1.0f : 1.0f};
}

void FSprite::AllocateCustomUVs() {
    if (!mCustomUVs) mCustomUVs.emplace();
}

void FSprite::SetCustomUVsByPercent(engine::Vector2 min, engine::Vector2 max) {
    if (!mElement) return;
    AllocateCustomUVs();
    const FAtlasElement& e = *mElement;
    const engine::Vector2 base = e.uvBottomLeft;
    auto& uv = *mCustomUVs;
    if (!e.IsRotated) {
        const float u = e.uvBottomRight.x - base.x;
        const float v = e.uvTopLeft.y - base.y;
        // With base (0.2, 0.4), u 0.2, v 0.1, min (0, 0) and max (0.5, 1), the top edge runs from
        // (0.2, 0.5) to (0.3, 0.5) and the bottom from (0.2, 0.4) to (0.3, 0.4): the left half.
        uv = {engine::Vector2{base.x + min.x * u, base.y + max.y * v},
              {base.x + max.x * u, base.y + max.y * v},
              {base.x + max.x * u, base.y + min.y * v},
              {base.x + min.x * u, base.y + min.y * v}};
    } else {
        // A rotated element lies on its side in the atlas: the picture's height runs along u and
        // its width along v. So min.x and max.x scale v here, and the y fractions scale u.
        const float u = e.uvTopLeft.x - base.x;
        const float v = e.uvBottomRight.y - base.y;
        uv = {engine::Vector2{base.x + max.y * u, base.y + min.x * v},
              {base.x + max.y * u, base.y + max.x * v},
              {base.x + min.y * u, base.y + max.x * v},
              {base.x + min.y * u, base.y + min.x * v}};
    }
}

bool FSprite::ContainsPoint(engine::Vector2 point) {
    const engine::Vector2 local = GlobalToLocal(point);
    // The test uses the trimmed rectangle, edges included, so a point in the cut-off margin of the
    // picture misses.
    return local.x >= mLocalRect.x && local.x <= mLocalRect.XMax() && local.y >= mLocalRect.y &&
           local.y <= mLocalRect.YMax();
}

void FSprite::UpdateLocalMatrix() {
    mLocalConcatenatedMatrix.PreScale(mFlipScale.x * mLocalScale.x, mFlipScale.y * mLocalScale.y, ConcatenatedMatrix());
}

void FSprite::SelfResizeExtents() {
    if (!HasConstraints() || !CalculateExtents()) return;
    const engine::Rect& extents = CachedExtents();
    // The quad is centred on its origin, so the centre of the extents is the position that makes
    // it cover them.
    SetPosition(extents.Center());
    SetWidth(extents.width);
    SetHeight(extents.height);
}

void FSprite::HandleElementChanged() {
    mLocalVerticesAreDirty = true;
    // A docked sprite fills its extents whatever its picture: its stretch is relative to the picture's size, so
    // a picture of another size is stretched anew to the size shown.
    if (!HasConstraints() || mTextureRect.width <= 0.0f || mTextureRect.height <= 0.0f) return;
    // The shown size must be read before UpdateLocalVertices replaces mTextureRect. A picture 64
    // wide at scale 2 shows 128; if the new one is 32 wide, its scale has to become 4 to keep
    // that.
    const float width = Width();
    const float height = Height();
    UpdateLocalVertices();
    SetWidth(width);
    SetHeight(height);
}

void FSprite::UpdateLocalVertices() {
    mLocalVerticesAreDirty = false;
    mMeshIsDirty = true;
    if (!mElement) return;
    const engine::Vector2 size = mElement->SourceSize;
    const engine::Rect& source = mElement->SourceRect;
    mTextureRect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    // SourceRect counts y down from the top, local space counts it up. For a size of 100 x 80 and
    // a source of (10, 5, 60, 50), the drawn rectangle starts at x = -50 + 10 = -40 and y = -40 +
    // (80 - 5 - 50) = -15.
    mLocalRect = {mTextureRect.x + source.x, mTextureRect.y + (mTextureRect.height - source.y - source.height),
                  source.width, source.height};
    const float x = mLocalRect.x, y = mLocalRect.y, w = mLocalRect.width, h = mLocalRect.height;
    mLocalVertices = {engine::Vector2{x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}};
}

void FSprite::RedrawInternal(bool shouldForceDirty, bool shouldUpdateDepth, bool wasMatrixDirty, bool wasAlphaDirty) {
    // Checked first, so that corners made stale by a changed element are rebuilt in this same
    // redraw.
    if (mElement && mElement->Redraw()) HandleElementChanged();
    // Under root motion a move leaves the matrix clean; a turn or a scale is written again like any change.
    if (shouldForceDirty || shouldUpdateDepth || wasAlphaDirty || wasMatrixDirty) mMeshIsDirty = true;
    if (wasMatrixDirty && UseRootMotion) RootPositionDirty = true;
    if (wasMatrixDirty || shouldForceDirty) UpdateLocalMatrix();
    if (mLocalVerticesAreDirty) UpdateLocalVertices();

    // Must come last: UpdateLocalVertices raises mMeshIsDirty too.
    WriteIfChanged(mMeshIsDirty);
}

void FSprite::PopulateRenderLayer() {
    // Read before a layer is taken, since FinishRenderLayer needs both the former layer and the
    // new one.
    FRenderLayer* previous = GetLastRenderLayer();
    FRenderLayerSpriteAtlas* layer = TakeRenderLayer(true);
    if (!layer) return;
    WriteQuad(*layer);
    FinishRenderLayer(layer, previous);
}

void FSprite::WriteQuad(FRenderLayerSpriteAtlas& layer) {
    mMeshIsDirty = false;
    // Taken before anything is appended: the tracked span and the quad's indices both start here.
    // An element must be set, as its coordinates are read even when custom ones replace them.
    const int first = layer.VertexCount();
    NewRLTracking(&layer, first, layer.IndexCount(), 2, cQuadVertices);
    const std::array<engine::Vector2, 4> elementUVs = {mElement->uvTopLeft, mElement->uvTopRight,
                                                       mElement->uvBottomRight, mElement->uvBottomLeft};
    const auto& uvs = mCustomUVs ? *mCustomUVs : elementUVs;
    const engine::Color color = VertexColor();
    const engine::Vector4 tint = VertexTint();
    for (int i = 0; i < cQuadVertices; ++i) {
        layer.mVertices.push_back(mLocalConcatenatedMatrix.GetVector3FromLocalVector2(mLocalVertices[i], 0.0f));
        layer.mUVs.push_back(uvs[i]);
        layer.mColors.push_back(color);
        layer.mColors2.push_back(tint);
    }
    layer.AddSimpleQuadList(first, cQuadVertices);
    layer.SetLayerMeshDirty();
}

engine::GameObject* FSprite::Make3DInternal(text::F3DTracker& tracker) {
    if (mElement && mElement->Redraw()) HandleElementChanged();
    FRenderLayerSpriteAtlas* layer = Take3DFacetLayer();
    if (!layer) return nullptr;
    // This path does not pass through RedrawInternal, so the corners are rebuilt here whatever the
    // flag says.
    UpdateLocalVertices();
    // Off stage no quad is written, yet the layer is still handed to the tracker.
    if (OnStage()) WriteQuad(*layer);
    return HandBakedLayerTo(tracker, *layer);
}

}  // namespace ui2d

/*
 * Draws an atlas element as a grid of four by four points, so that its borders keep their
 * thickness while the middle stretches. ComputeGrid divides borders and trimmed margins by the
 * sprite's scale, and the local matrix multiplies the scale back in when WriteGrid transforms the
 * points. Setters mostly just mark what is stale; RedrawInternal then renews the matrix and the
 * grid before the mesh is written. The index lists, the positions and the texture coordinates
 * share one numbering of the points, column * 4 + row from the bottom left, and must change
 * together.
 */
#include "ui2d/FSlicedSprite.h"

#include <cmath>
#include <span>

#include "math/FMath.h"
#include "ui2d/FAtlasManager.h"
#include "ui2d/FRenderLayerSpriteAtlas.h"
#include "ui2d/FRenderer.h"
#include "ui2d/FStage.h"

namespace ui2d {

// Four entries make one quad, going bottom left, top left, top right, bottom right: 0, 1, 5, 4 is
// the bottom left corner piece. The nine pieces follow column by column.
const std::array<int, 36> FSlicedSprite::cIndexListFull = {0, 1, 5,  4,  1, 2,  6,  5,  2,  3,  7,  6,
                                                           4, 5, 9,  8,  5, 6,  10, 9,  6,  7,  11, 10,
                                                           8, 9, 13, 12, 9, 10, 14, 13, 10, 11, 15, 14};
// The same pieces without the centre quad 5, 6, 10, 9.
const std::array<int, 32> FSlicedSprite::cIndexListBorderOnly = {
    0, 1, 5, 4, 1, 2, 6, 5, 2, 3, 7, 6, 4, 5, 9, 8, 6, 7, 11, 10, 8, 9, 13, 12, 9, 10, 14, 13, 10, 11, 15, 14};
const std::array<int, 4> FSlicedSprite::cIndexListCenterOnly = {5, 6, 10, 9};

namespace {
constexpr int cColumns = 4;
bool Degenerate(float value) {
    return std::abs(value) < math::FMath::Epsilon;
}
}  // namespace

FSlicedSprite::FSlicedSprite(std::string name) : FDrawableNode(std::move(name)) {}

FSlicedSprite::FSlicedSprite(std::string name, std::string_view elementName, float border)
    : FDrawableNode(std::move(name)) {
    SetSprite(elementName, border);
}

FSlicedSprite::FSlicedSprite(std::string name, std::string_view elementName, float borderLeft, float borderTop,
                             float borderRight, float borderBottom)
    : FDrawableNode(std::move(name)) {
    SetSprite(elementName, borderLeft, borderTop, borderRight, borderBottom);
}

void FSlicedSprite::SetSprite(FAtlasElement* element, float borderLeft, float borderTop, float borderRight,
                              float borderBottom) {
    // A null element leaves the sprite as it was, borders included.
    if (!element) return;
    Init(element, cMaxVertices);
    const engine::Vector4 own = element->BorderSize;
    // A negative border takes the element's own value, while 0 asks for no border on that side.
    mBorderLeft = borderLeft < 0.0f ? own.x : borderLeft;
    mBorderTop = borderTop < 0.0f ? own.y : borderTop;
    mBorderRight = borderRight < 0.0f ? own.z : borderRight;
    mBorderBottom = borderBottom < 0.0f ? own.w : borderBottom;
    const float epsilon = math::FMath::Epsilon;
    // One side with a thickness is enough to show the border. With none, the inner grid lines fall
    // on the outer edges, so the centre quad alone covers the whole sprite. Both show flags are
    // set anew here, so SetShowBorder and SetShowInterior must come after SetSprite to last.
    mShowBorder = !(mBorderLeft < epsilon && mBorderTop < epsilon && mBorderRight < epsilon && mBorderBottom < epsilon);
    mShowInterior = element->ShowSlicedInterior;
    mAreLocalVerticesDirty = true;
    SetAlphaIsDirty(true);
    // Done at once, not at the next redraw, because Width and Height read the mTextureRect it
    // fills.
    UpdateLocalVertices();
    MarkDirtyRecursive();
}

void FSlicedSprite::SetSprite(std::string_view elementName, float borderLeft, float borderTop, float borderRight,
                              float borderBottom) {
    SetSprite(FAtlasManager::Shared().GetElementWithName(elementName, false), borderLeft, borderTop, borderRight,
              borderBottom);
}

// The size is not stored: it is the scale times the element's untrimmed size, so a texture 50 wide
// at scale 4 is 200 wide.
float FSlicedSprite::Width() {
    return mLocalScale.x * mTextureRect.width;
}
float FSlicedSprite::Height() {
    return mLocalScale.y * mTextureRect.height;
}

// A new width changes the scale, and with it the grid. The matrix mark is enough for both, since
// RedrawInternal rebuilds the grid whenever the matrix was dirty.
void FSlicedSprite::SetWidth(float value) {
    if (StretchTo(value, mTextureRect.width, mLocalScale.x)) SetMatrixDirty();
}

void FSlicedSprite::SetHeight(float value) {
    if (StretchTo(value, mTextureRect.height, mLocalScale.y)) SetMatrixDirty();
}

void FSlicedSprite::SetAnchorX(float value) {
    if (value == mAnchorX) return;
    mAnchorX = value;
    // The anchor enters through the origin of mTextureRect, so the new value shows once the grid
    // is rebuilt.
    mAreLocalVerticesDirty = true;
}

void FSlicedSprite::SetAnchorY(float value) {
    if (value == mAnchorY) return;
    mAnchorY = value;
    mAreLocalVerticesDirty = true;
}

void FSlicedSprite::SetShowInterior(bool value) {
    mShowInterior = value;
    mAreLocalVerticesDirty = true;
}

void FSlicedSprite::SetShowBorder(bool value) {
    mShowBorder = value;
    mAreLocalVerticesDirty = true;
}

void FSlicedSprite::SetSlicedUVs(bool value) {
    mSlicedUVs = value;
    mAreLocalVerticesDirty = true;
}

void FSlicedSprite::FlipSprite(bool x, bool y) {
    mFlipX = x;
    mFlipY = y;
    mAreLocalVerticesDirty = true;
}

// Puts the sprite's scale in front of the node's matrix. The grid has already divided its borders
// by that scale, so the two must use the same value or the borders change thickness.
void FSlicedSprite::UpdateLocalMatrix() {
    mLocalConcatenatedMatrix.PreScale(mLocalScale.x, mLocalScale.y, ConcatenatedMatrix());
}

void FSlicedSprite::SelfResizeExtents() {
    // Without constraints, or when no extents can be computed, position and size stay as they are.
    if (!HasConstraints() || !CalculateExtents()) return;
    const engine::Rect& extents = CachedExtents();
    SetPosition(extents.Center());
    // With SetHack the sprite is moved to the extents but keeps its size.
    if (SetHack) return;
    SetWidth(extents.width);
    SetHeight(extents.height);
}

// Looks at the two flags alone; whether the grid can be drawn at all is tested in DrawnIndices.
std::span<const int> FSlicedSprite::IndexList() const {
    if (mShowInterior && mShowBorder) return cIndexListFull;
    if (mShowInterior) return cIndexListCenterOnly;
    if (mShowBorder) return cIndexListBorderOnly;
    return {};
}

void FSlicedSprite::UpdateLocalVertices() {
    mAreLocalVerticesDirty = false;
    mIsMeshDirty = true;
    // Set before ComputeGrid, which resets it to 0 when the scale is degenerate. The count is 36
    // for the full sprite, 32 for the border and 4 for the centre.
    mNumberOfVerticesNeeded = static_cast<int>(IndexList().size());
    if (!mElement) return;
    ComputeGrid();
}

void FSlicedSprite::ComputeGrid() {
    const engine::Vector2 size = mElement->SourceSize;
    const engine::Rect& s = mElement->SourceRect;
    const float sx = mLocalScale.x;
    const float sy = mLocalScale.y;
    // An anchor of 0.5 on a width of 100 makes x run from -50 to 50. This comes before the exit
    // for a zero scale, as Width and Height need the rectangle at any scale.
    mTextureRect = {-mAnchorX * size.x, -mAnchorY * size.y, size.x, size.y};
    // A scale of zero would divide by zero: the sprite then has no grid and draws nothing.
    if (Degenerate(sx) || Degenerate(sy)) {
        mNumberOfVerticesNeeded = 0;
        return;
    }
    const float tx = mTextureRect.x;
    const float ty = mTextureRect.y;
    // SourceRect is the trimmed picture within the untrimmed size, with y counted down from the
    // top. Its margins are divided by the scale to stay constant: with x from -50, a margin of 8
    // and scale 2, left is -46, drawn at -92, which is 8 inside the edge at -100.
    const float left = tx + s.x / sx;
    const float right = tx + size.x - (size.x - s.width - s.x) / sx;
    const float bottom = ty + (size.y - s.height - s.y) / sy;
    const float top = ty + size.y - s.y / sy;
    mLocalRect = {left, bottom, s.width, s.height};

    // A flip mirrors the picture, so each border thickness moves to the opposite side with it.
    const float borderLeft = mFlipX ? mBorderRight : mBorderLeft;
    const float borderRight = mFlipX ? mBorderLeft : mBorderRight;
    const float borderTop = mFlipY ? mBorderBottom : mBorderTop;
    const float borderBottom = mFlipY ? mBorderTop : mBorderBottom;
    // A border of 10 at scale 4 is 2.5 here and 10 again once the matrix is applied.
    const std::array<float, 4> xs = {left, left + borderLeft / sx, right - borderRight / sx, right};
    const std::array<float, 4> ys = {bottom, bottom + borderBottom / sy, top - borderTop / sy, top};
    for (int c = 0; c < cColumns; ++c)
        for (int r = 0; r < cColumns; ++r) mLocalVertices[std::size_t(c * cColumns + r)] = {xs[c], ys[r]};
    // FlipUVs swaps the coordinates that ComputeUVs writes, so the order of the two calls matters.
    ComputeUVs(left, bottom);
    FlipUVs();
}

// Works from the element's corners along the picture's own right and up directions, so an element
// stored rotated in the atlas needs no separate case.
void FSlicedSprite::ComputeUVs(float left, float bottom) {
    const FAtlasElement& e = *mElement;
    const engine::Vector2 b = e.uvBottomLeft;
    const engine::Vector2 up = e.uvTopLeft - b;
    const engine::Vector2 right = e.uvBottomRight - b;
    if (!mSlicedUVs) {
        const engine::Rect& s = e.SourceRect;
        // An empty side counts as 1 to avoid a division by zero.
        const float w = Degenerate(s.width) ? 1.0f : s.width;
        const float h = Degenerate(s.height) ? 1.0f : s.height;
        for (std::size_t i = 0; i < mUVs.size(); ++i) {
            const engine::Vector2 p = mLocalVertices[i];
            // Unsliced, a point takes the texture at its share of the picture, so borders stretch
            // along with the middle.
            mUVs[i] = b + right * ((p.x - left) / w) + up * ((p.y - bottom) / h);
        }
        return;
    }
    const engine::Vector2 size = e.SourceSize;
    // Borders become shares of the untrimmed size: 10 of 50 is 0.2 of the way across. The
    // unflipped borders are used here, because FlipUVs mirrors the result afterwards.
    const float l = Degenerate(size.x) ? 0.0f : mBorderLeft / size.x;
    const float r = Degenerate(size.x) ? 0.0f : mBorderRight / size.x;
    const float t = Degenerate(size.y) ? 0.0f : mBorderTop / size.y;
    const float bo = Degenerate(size.y) ? 0.0f : mBorderBottom / size.y;
    const engine::Vector2 tl = e.uvTopLeft, tr = e.uvTopRight, br = e.uvBottomRight;
    const std::array<engine::Vector2, 4> bottoms = {b, b + right * l, br - right * r, br};
    const std::array<engine::Vector2, 4> tops = {tl, tl + right * l, tr - right * r, tr};
    for (int c = 0; c < cColumns; ++c) {
        auto at = [&](int row) -> engine::Vector2& { return mUVs[std::size_t(c * cColumns + row)]; };
        at(0) = bottoms[std::size_t(c)];
        at(1) = bottoms[std::size_t(c)] + up * bo;
        // Row 1 is measured up from the bottom edge and row 2 down from the top, so each keeps its
        // own border whatever lies between.
        at(2) = tops[std::size_t(c)] - up * t;
        at(3) = tops[std::size_t(c)];
    }
}

void FSlicedSprite::FlipUVs() {
    const bool rotated = mElement->IsRotated;
    if (mFlipX) {
        // Half the points suffice, as a full pass would swap each pair back. Point 1 pairs with
        // 14, in the opposite column and also the opposite row; the row does not matter, since
        // only the component that runs across the picture is swapped. In a rotated element that
        // component is y.
        for (int k = 0; k < cGridPoints / 2; ++k) {
            engine::Vector2& a = mUVs[std::size_t(k)];
            engine::Vector2& b = mUVs[std::size_t(cGridPoints - 1 - k)];
            if (rotated)
                std::swap(a.y, b.y);
            else
                std::swap(a.x, b.x);
        }
    }
    if (mFlipY) {
        for (int c = 0; c < cColumns; ++c) {
            // Rows swap within their column, 0 with 3 and 1 with 2, on the component that runs up
            // the picture: x when rotated, else y.
            for (auto [r1, r2] : {std::pair{0, 3}, std::pair{1, 2}}) {
                engine::Vector2& a = mUVs[std::size_t(c * cColumns + r1)];
                engine::Vector2& b = mUVs[std::size_t(c * cColumns + r2)];
                if (rotated)
                    std::swap(a.x, b.x);
                else
                    std::swap(a.y, b.y);
            }
        }
    }
}

void FSlicedSprite::RedrawInternal(bool shouldForceDirty, bool shouldUpdateDepth, bool wasMatrixDirty,
                                   bool wasAlphaDirty) {
    if (shouldForceDirty || shouldUpdateDepth || wasAlphaDirty || wasMatrixDirty) mIsMeshDirty = true;
    if (wasMatrixDirty || shouldForceDirty) UpdateLocalMatrix();
    // The grid depends on the scale.
    if (wasMatrixDirty || mAreLocalVerticesDirty) UpdateLocalVertices();

    // Comes last, because UpdateLocalVertices may have set the flag just above.
    WriteIfChanged(mIsMeshDirty);
}

std::span<const int> FSlicedSprite::DrawnIndices() const {
    // A count of 0 from a degenerate scale overrules the show flags, so a stale grid is not drawn.
    return mNumberOfVerticesNeeded > 0 ? IndexList() : std::span<const int>();
}

void FSlicedSprite::PopulateRenderLayer() {
    mIsMeshDirty = false;
    const std::span<const int> indices = DrawnIndices();
    if (indices.empty()) {
        // Nothing to draw: what the sprite drew before goes, its children's stays.
        FNode::OnDestroy();
        return;
    }
    // Read before TakeRenderLayer, so that FinishRenderLayer can be given the layer used up to
    // now.
    FRenderLayer* previous = GetLastRenderLayer();
    FRenderLayerSpriteAtlas* layer = TakeRenderLayer();
    if (!layer) return;
    WriteGrid(*layer, indices);
    FinishRenderLayer(layer, previous);
}

void FSlicedSprite::WriteGrid(FRenderLayerSpriteAtlas& layer, std::span<const int> indices) {
    mIsMeshDirty = false;
    if (indices.empty()) return;
    // Taken before anything is appended: the tracking record and the quad list both start at this
    // vertex.
    const int first = layer.VertexCount();
    const int count = static_cast<int>(indices.size());
    // Two triangles for each quad: 36 corners are 9 quads and 18 triangles.
    NewRLTracking(&layer, first, layer.IndexCount(), count / cPieceVertices * 2, count);
    std::array<engine::Vector3, cGridPoints> transformed;
    for (std::size_t i = 0; i < transformed.size(); ++i)
        transformed[i] = mLocalConcatenatedMatrix.GetVector3FromLocalVector2(mLocalVertices[i], 0.0f);
    const engine::Color color = VertexColor();
    const engine::Vector4 tint = VertexTint();
    // Quads do not share vertices, so a grid point is written once for each piece that touches it.
    // The four arrays must grow in step, one entry each per corner.
    for (int index : indices) {
        layer.mVertices.push_back(transformed[std::size_t(index)]);
        layer.mUVs.push_back(mUVs[std::size_t(index)]);
        layer.mColors.push_back(color);
        layer.mColors2.push_back(tint);
    }
    layer.AddSimpleQuadList(first, count);
    layer.SetLayerMeshDirty();
}

engine::GameObject* FSlicedSprite::Make3DInternal(text::F3DTracker& tracker) {
    FRenderLayerSpriteAtlas* layer = Take3DFacetLayer();
    if (!layer) return nullptr;
    UpdateLocalVertices();
    // Off the stage nothing is written, and the layer is handed over as it was taken.
    if (OnStage()) WriteGrid(*layer, DrawnIndices());
    return HandBakedLayerTo(tracker, *layer);
}

}  // namespace ui2d

/*
 * Builds coloured quads for two kinds of node, a line through points and a gradient between colour
 * stops, and writes them to a sprite atlas layer. Both keep local vertices that are rebuilt only
 * when marked dirty, and tell the stage when the number of vertices changes. The line rebuilds in
 * its redraw preparation, the gradient on the update signal it listens to while on stage.
 * Redrawing then marks the mesh for writing when the matrix or depth changed, and
 * PopulateRenderLayer sends the vertices through the shared quad writer.
 */
#include "ui2d/FLineNode.h"

#include <cmath>

#include "core/FAssert.h"
#include "math/FMath.h"
#include "ui2d/FAtlasManager.h"
#include "ui2d/FRenderLayerSpriteAtlas.h"
#include "ui2d/FStage.h"
#include "ui2d/Tessera.h"

namespace ui2d {

using engine::Vector2;

namespace {

constexpr int cQuadVertices = 4;
constexpr int cQuadTriangles = 2;

Vector2 Normalised(Vector2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // A zero-length vector stays zero instead of being divided by zero, so two equal points in a
    // row yield no NaN vertices.
    return length > 0.0f ? v / length : Vector2(0.0f);
}

/// The unit normal to the left of the way from a to b.
Vector2 LeftNormal(Vector2 a, Vector2 b) {
    // From (0, 0) to (10, 0) this gives (0, 10), normalised to (0, 1).
    return Normalised({a.y - b.y, b.x - a.x});
}

/// Writes quads of a drawing node: its vertices through its concatenated matrix, the centre of its element, and
/// each vertex's colour tinted by the node's.
void WriteQuads(FDrawableNode& node, FRenderLayerSpriteAtlas& layer, const std::vector<Vector2>& vertices,
                const std::vector<engine::Color>& colors, engine::Color tint, engine::Vector4 additive) {
    // The node must have an element, and there must be at least one colour for each vertex;
    // neither is checked here.
    const FAtlasElement& element = *node.Element();
    // Every vertex samples the same point of the element, so differences in colour across a quad
    // come from the vertex colours alone.
    const Vector2 centre = (element.uvBottomLeft + element.uvTopRight) * 0.5f;
    // Taken before anything is appended, because the tracking record and the quad indices both
    // start from this position. With 8 vertices the record covers 4 triangles.
    const int first = layer.VertexCount();
    const int count = static_cast<int>(vertices.size());
    node.NewRLTracking(&layer, first, layer.IndexCount(), count / cQuadVertices * cQuadTriangles, count);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        layer.mVertices.push_back(node.ConcatenatedMatrix().GetVector3FromLocalVector2(vertices[i], 0.0f));
        layer.mUVs.push_back(centre);
        layer.mColors2.push_back(additive);
        layer.mColors.push_back(colors[i] * tint);
    }
    layer.AddSimpleQuadList(first, count);
    layer.SetLayerMeshDirty();
}

}  // namespace

// ---- Lines ----

FLineNode::FLineNode(float lineWidth) : mLineWidth(lineWidth) {
    Init(FAtlasManager::Shared().GetElementWithName(cWhiteElement, false), 0);
}

void FLineNode::SetPoints(std::vector<Vector2> points) {
    mPoints = std::move(points);
    mAreLocalVerticesDirty = true;
}

void FLineNode::SetColors(std::vector<engine::Color> colors) {
    mColors = std::move(colors);
    mAreLocalVerticesDirty = true;
}

void FLineNode::AddPoint(Vector2 point, engine::Color color) {
    mPoints.push_back(point);
    mColors.push_back(color);
}

// Gives the offset, per unit of half width, at the end of segment i, which must have a point after
// it. At a corner it lies along the mitre, lengthened so that both segments keep their width. For
// (0, 0), (10, 0), (10, 10) the mitre is (-0.707, 0.707), its cosine with the normal is 0.707 and
// the scale 1.414, so the result is (-1, 1).
Vector2 FLineNode::JointAfter(std::size_t i) const {
    const Vector2 a = mPoints[i], b = mPoints[i + 1];
    // The path ends at this point, so there is no next segment to join and the plain normal
    // squares off the end.
    if (i + 2 == mPoints.size()) return LeftNormal(a, b);
    const Vector2 d1 = Normalised(b - a), d2 = Normalised(mPoints[i + 2] - b);
    const Vector2 sum = d1 + d2;
    const float length = std::sqrt(sum.x * sum.x + sum.y * sum.y);
    // The path turns straight back: the corner has no mitre, and the segment's own normal stands in.
    if (length <= math::FMath::Epsilon) return {-d1.y, d1.x};
    const Vector2 t = sum / length;
    const Vector2 mitre{-t.y, t.x};
    const Vector2 normal = LeftNormal(a, b);
    const float cosine = mitre.x * normal.x + mitre.y * normal.y;
    // The sharper the turn, the smaller the cosine and the longer the mitre; the cap stops a near
    // reversal from throwing out a very long spike.
    const float scale = cosine < cMinMitreCosine ? cMaxMitreScale : 1.0f / cosine;
    return mitre * scale;
}

void FLineNode::UpdateLocalVertices() {
    mIsMeshDirty = true;
    mAreLocalVerticesDirty = false;
    mLocalVertices.clear();
    // A single point has no segment, and the code below reads the first two points without
    // checking.
    if (mPoints.size() < 2) {
        mNumberOfVerticesNeeded = 0;
        return;
    }
    // One quad per segment: 3 points need 4 * 3 - 4 = 8 vertices.
    mNumberOfVerticesNeeded = static_cast<int>(cQuadVertices * mPoints.size() - cQuadVertices);
    const float w = mLineWidth / 2;
    Vector2 joint = LeftNormal(mPoints[0], mPoints[1]);
    for (std::size_t i = 0; i + 1 < mPoints.size(); ++i) {
        const Vector2 next = JointAfter(i);
        // Each quad runs start right, start left, end left, end right. The end offset is carried
        // over as the next quad's start offset, so neighbouring segments share their corner
        // vertices and leave no gap at a bend.
        mLocalVertices.insert(mLocalVertices.end(), {mPoints[i] - w * joint, mPoints[i] + w * joint,
                                                     mPoints[i + 1] + w * next, mPoints[i + 1] - w * next});
        joint = next;
    }
}

void FLineNode::RedrawPrep(bool /*shouldForceDirty*/, bool /*shouldUpdateDepth*/, bool /*wasMatrixDirty*/,
                           bool /*wasAlphaDirty*/) {
    if (!mAreLocalVerticesDirty) return;
    // The old count is kept because the rebuild replaces it; the stage is told only if the number
    // differs, not when points merely move.
    const int before = mNumberOfVerticesNeeded;
    UpdateLocalVertices();
    if (before != mNumberOfVerticesNeeded && Stage()) Stage()->HandleFacetsChanged();
}

void FLineNode::RedrawInternal(bool shouldForceDirty, bool shouldUpdateDepth, bool wasMatrixDirty,
                               bool /*wasAlphaDirty*/) {
    // Vertices are written to the layer already transformed by the node's matrix, so a moved node
    // must be written again even though its local vertices are unchanged.
    if (shouldForceDirty || wasMatrixDirty || shouldUpdateDepth) mIsMeshDirty = true;
    WriteIfChanged(mIsMeshDirty);
}

void FLineNode::PopulateRenderLayer() {
    if (!OnStage()) return;
    mIsMeshDirty = false;
    // Surplus colours are accepted and ignored; too few would make the loop below read past the
    // end of the list.
    const bool colored = mColors.size() >= mPoints.size();
    core::FAssert::That(colored, "FLineNode has fewer colours than points");
    if (!colored || mLocalVertices.empty()) {
        // Nothing to draw: what the line drew before goes.
        ClearRenderLayerTracking(true);
        return;
    }
    // Read before a layer is taken, since taking one may change which layer counts as the last;
    // FinishRenderLayer needs both.
    FRenderLayer* previous = GetLastRenderLayer();
    FRenderLayerSpriteAtlas* layer = TakeRenderLayer();
    if (!layer) return;
    std::vector<engine::Color> colors;
    colors.reserve(mLocalVertices.size());
    // Follows the vertex order of UpdateLocalVertices, two at the start and two at the end of each
    // segment. Colours A, B, C become A A B B, then B B C C.
    for (std::size_t k = 0; k + 1 < mPoints.size(); ++k)
        colors.insert(colors.end(), {mColors[k], mColors[k], mColors[k + 1], mColors[k + 1]});
    WriteQuads(*this, *layer, mLocalVertices, colors, VertexColor(), VertexTint());
    FinishRenderLayer(layer, previous);
}

// ---- Gradients ----

FGradientNode::FGradientNode(bool isVertical) : mIsVertical(isVertical) {
    Init(FAtlasManager::Shared().GetElementWithName(FLineNode::cWhiteElement, false), cQuadVertices);
}

void FGradientNode::SetWidth(float value) {
    if (value == mWidth) return;
    mWidth = value;
    Invalidate();
}

void FGradientNode::SetHeight(float value) {
    if (value == mHeight) return;
    mHeight = value;
    Invalidate();
}

// Stops are used in the order they are added, without sorting. The location is a fraction of the
// width or height, counted from the left or the bottom.
void FGradientNode::AddPoint(float location, engine::Color color) {
    mPoints.emplace_back(location, color);
    Invalidate();
}

void FGradientNode::ClearPoints() {
    mPoints.clear();
    Invalidate();
}

void FGradientNode::HandleAddedToStage() {
    FDrawableNode::HandleAddedToStage();
    // The subscription is matched by the removal in HandleRemovedFromStage, so the signal does not
    // keep calling a node that has left the stage.
    Tessera::AddSignalUpdate(this, &FGradientNode::HandleUpdate);
}

void FGradientNode::HandleRemovedFromStage() {
    FDrawableNode::HandleRemovedFromStage();
    Tessera::RemoveSignalUpdate(this, &FGradientNode::HandleUpdate);
}

void FGradientNode::HandleUpdate() {
    FDrawableNode::HandleUpdate();
    // Several changes between two updates cost a single rebuild, because the setters only mark the
    // vertices.
    if (!mAreLocalVerticesDirty) return;
    const int before = mNumberOfVerticesNeeded;
    UpdateLocalVertices();
    if (before != mNumberOfVerticesNeeded && Stage()) Stage()->HandleFacetsChanged();
}

void FGradientNode::SelfResizeExtents() {
    if (!HasConstraints() || !CalculateExtents()) return;
    SetPosition(CachedExtents().Center());
    SetWidth(CachedExtents().width);
    SetHeight(CachedExtents().height);
}

void FGradientNode::UpdateLocalVertices() {
    mIsMeshDirty = true;
    mAreLocalVerticesDirty = false;
    mLocalVertices.clear();
    mLocalColors.clear();
    // With no stops the count below would underflow. A single stop passes through and gives 4 - 4
    // = 0 vertices, as the loop does not run.
    if (mPoints.empty()) {
        mNumberOfVerticesNeeded = 0;
        return;
    }
    mNumberOfVerticesNeeded = static_cast<int>(cQuadVertices * mPoints.size() - cQuadVertices);
    const float left = -mWidth / 2, right = mWidth / 2, bottom = -mHeight / 2, top = mHeight / 2;
    for (std::size_t k = 0; k + 1 < mPoints.size(); ++k) {
        const FGradientPoint& from = mPoints[k];
        const FGradientPoint& to = mPoints[k + 1];
        if (mIsVertical) {
            // With a height of 100, a location of 0.25 lies at -50 + 100 * 0.25 = -25. Nothing is
            // drawn before the first stop or after the last, so stops at 0.2 and 0.8 leave both
            // ends empty.
            const float y0 = bottom + (top - bottom) * from.Location, y1 = bottom + (top - bottom) * to.Location;
            mLocalVertices.insert(mLocalVertices.end(), {{left, y0}, {left, y1}, {right, y1}, {right, y0}});
            mLocalColors.insert(mLocalColors.end(), {from.Color, to.Color, to.Color, from.Color});
        } else {
            const float x0 = left + (right - left) * from.Location, x1 = left + (right - left) * to.Location;
            mLocalVertices.insert(mLocalVertices.end(), {{x0, bottom}, {x0, top}, {x1, top}, {x1, bottom}});
            // The vertices run bottom left, top left, top right, bottom right, so here the first
            // two take the left stop's colour; in the vertical case the first and last share the
            // lower one.
            mLocalColors.insert(mLocalColors.end(), {from.Color, from.Color, to.Color, to.Color});
        }
    }
}

void FGradientNode::RedrawInternal(bool shouldForceDirty, bool shouldUpdateDepth, bool wasMatrixDirty,
                                   bool /*wasAlphaDirty*/) {
    if (shouldForceDirty || wasMatrixDirty || shouldUpdateDepth) mIsMeshDirty = true;
    WriteIfChanged(mIsMeshDirty);
}

void FGradientNode::PopulateRenderLayer() {
    if (!OnStage()) return;
    mIsMeshDirty = false;
    // Also reached with a single stop; clearing the tracking removes what an earlier, longer
    // gradient had drawn.
    if (mLocalVertices.empty()) {
        ClearRenderLayerTracking(true);
        return;
    }
    FRenderLayer* previous = GetLastRenderLayer();
    FRenderLayerSpriteAtlas* layer = TakeRenderLayer();
    if (!layer) return;
    WriteQuads(*this, *layer, mLocalVertices, mLocalColors, VertexColor(), VertexTint());
    FinishRenderLayer(layer, previous);
}

}  // namespace ui2d

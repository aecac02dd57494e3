/*
 * Builds, queries and stores a binary tree of boxes over the triangles of a mesh. The constructor
 * splits any triangle list at the median centroid, while InitHeightfield halves a rectangle of
 * grid cells; both end in MakeLeaf, which stores the leaf's indices and reports progress to the
 * mesh. Nodes hold vertex indices and not vertices, so a query needs the vertex array the tree was
 * built from. A ray query carries one distance down the tree, which shrinks with each nearer hit
 * and prunes the boxes tested later.
 */
#include "math/FFixAABBNode.h"

#include <algorithm>
#include <numeric>

#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "core/FListExtensions.h"
#include "math/FFixAABBTreeMesh.h"
#include "math/FMathUtil.h"

namespace math {
namespace {

constexpr int cIndicesPerTriangle = 3;
constexpr int cTrianglesPerCell = 2;
constexpr FAxis cCandidateAxes[] = {FAxis::X, FAxis::Y, FAxis::Z};

// No bounds check here, unlike VertexAt: the indices must already lie within vertices.
FixVector3 TriangleCentroid(std::span<const FixVector3> vertices, std::span<const int> indices, int triangle) {
    const std::size_t first = static_cast<std::size_t>(triangle) * cIndicesPerTriangle;
    return FMathUtil::TriangleCentroid(vertices[static_cast<std::size_t>(indices[first])],
                                       vertices[static_cast<std::size_t>(indices[first + 1])],
                                       vertices[static_cast<std::size_t>(indices[first + 2])]);
}

void AppendTriangles(std::span<const int> indices, std::span<const int> triangles, std::vector<int>& out) {
    out.clear();
    out.reserve(triangles.size() * cIndicesPerTriangle);
    for (int triangle : triangles) {
        const auto first = indices.begin() + static_cast<std::ptrdiff_t>(triangle) * cIndicesPerTriangle;
        out.insert(out.end(), first, first + cIndicesPerTriangle);
    }
}

const FixVector3& VertexAt(std::span<const FixVector3> vertices, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= vertices.size())
        throw std::out_of_range("A triangle index lies outside the vertices.");
    return vertices[static_cast<std::size_t>(index)];
}

}  // namespace

// The box is computed only when the caller passes none; the recursion hands down the child boxes
// that the split has already measured. A split needs at least two triangles, so both halves get at
// least one, and each whole triangle goes to exactly one side.
FFixAABBNode::FFixAABBNode(FFixAABBTreeMesh& mesh, std::span<const FixVector3> vertices, std::vector<int> indices,
                           int maxLeafTriangles, int maxTreeDepth, int depth, const std::optional<FFixAABB>& aabb)
    : AABB(aabb ? *aabb : GetAABB(vertices, indices)) {
    Fix64 length;
    AABB.GetLongestAxis(length);
    const int n = static_cast<int>(indices.size()) / cIndicesPerTriangle;
    // A single triangle cannot be split into two boxes, whatever the limit.
    if (depth >= maxTreeDepth || n <= maxLeafTriangles || n <= 1 || length < Fix64::Epsilon) {
        MakeLeaf(mesh, std::move(indices));
        return;
    }

    std::vector<int> triList(static_cast<std::size_t>(n));
    std::iota(triList.begin(), triList.end(), 0);
    std::vector<int> leftIndices, rightIndices;
    FFixAABB leftAABB, rightAABB;
    if (mesh.SimpleXZSplit()) {
        // The axis follows the depth alone, X on even levels and Z on odd ones, and no costs are
        // compared.
        GetSplitForAxis(depth % 2 == 0 ? FAxis::X : FAxis::Z, triList, vertices, indices, leftIndices, rightIndices,
                        leftAABB, rightAABB);
    } else {
        Fix64 bestCost = Fix64::MaxValue;
        bool haveBest = false;
        for (FAxis axis : cCandidateAxes) {
            std::vector<int> l, r;
            FFixAABB lBox, rBox;
            GetSplitForAxis(axis, triList, vertices, indices, l, r, lBox, rBox);
            // A smaller total volume means tighter boxes, which fewer rays enter. Flat boxes cost
            // 0 whatever their area, and on such ties the strict comparison keeps the earlier
            // axis.
            const Fix64 cost = lBox.GetVolume() + rBox.GetVolume();
            // haveBest lets the first axis in even at a cost of MaxValue; without it both lists
            // could stay empty.
            if (!haveBest || cost < bestCost) {
                haveBest = true;
                bestCost = cost;
                leftIndices = std::move(l);
                rightIndices = std::move(r);
                leftAABB = lBox;
                rightAABB = rBox;
            }
        }
    }
    Left = std::make_unique<FFixAABBNode>(mesh, vertices, std::move(leftIndices), maxLeafTriangles, maxTreeDepth,
                                          depth + 1, leftAABB);
    Right = std::make_unique<FFixAABBNode>(mesh, vertices, std::move(rightIndices), maxLeafTriangles, maxTreeDepth,
                                           depth + 1, rightAABB);
}

std::unique_ptr<FFixAABBNode> FFixAABBNode::CreateFromBinReader(core::FBinReader& reader) {
    auto node = std::make_unique<FFixAABBNode>();
    node->BinRead(reader);
    return node;
}

void FFixAABBNode::MakeLeaf(FFixAABBTreeMesh& mesh, std::vector<int> indices) {
    const int count = static_cast<int>(indices.size());
    Indices = std::move(indices);
    // Progress is counted in indices, so a leaf of four triangles reports 12.
    mesh.NodeProgress(count);
}

// Start and end count cells, with the end excluded, while vertexCountX is the length of a full
// vertex row and stays the same through the recursion. Only leaves look at the vertices; a
// parent's box is joined from its children's and so must be set after them.
void FFixAABBNode::InitHeightfield(FFixAABBTreeMesh& mesh, std::span<const FixVector3> vertices, int vertexCountX,
                                   int vertexCountZ, Fix64 tileSizeX, Fix64 tileSizeZ, int startX, int startZ, int endX,
                                   int endZ, int maxLeafTriangles, int maxTreeDepth, int depth) {
    const int cellsX = endX - startX;
    const int cellsZ = endZ - startZ;
    if (maxLeafTriangles >= cTrianglesPerCell * cellsX * cellsZ || depth >= maxTreeDepth) {
        AABB = FFixAABB(FixVector3::MaxValue, FixVector3::MinValue);
        std::vector<int> indices;
        indices.reserve(static_cast<std::size_t>(std::max(0, 6 * cellsX * cellsZ)));
        for (int z = startZ; z < endZ; ++z) {
            for (int x = startX; x < endX; ++x) {
                // Here a and b are corners of the cell on rows z and z + 1. With 4 vertices per
                // row, cell (1, 2) has a = 9 and b = 13, which gives the triangles 9, 13, 14 and
                // 9, 14, 10.
                const int a = x + vertexCountX * z;
                const int b = x + vertexCountX * (z + 1);
                indices.insert(indices.end(), {a, b, b + 1, a, b + 1, a + 1});
            }
        }
        // The ends are included because n cells have n + 1 vertices along a side. VertexAt thereby
        // also checks the range of the indices just written, before the leaf is made.
        for (int z = startZ; z <= endZ; ++z)
            for (int x = startX; x <= endX; ++x) AABB.Include(VertexAt(vertices, x + vertexCountX * z));
        MakeLeaf(mesh, std::move(indices));
        return;
    }

    // The longer side is halved; the left half takes the extra cell of an odd count.
    int leftEndX = endX, leftEndZ = endZ, rightStartX = startX, rightStartZ = startZ;
    if (cellsZ < cellsX) {
        // Five cells from 0 split into 0..3 and 3..5. Both halves use the vertices of column 3, so
        // no gap opens between their boxes.
        leftEndX = rightStartX = startX + (cellsX + 1) / 2;
    } else {
        leftEndZ = rightStartZ = startZ + (cellsZ + 1) / 2;
    }
    Left = std::make_unique<FFixAABBNode>();
    Left->InitHeightfield(mesh, vertices, vertexCountX, vertexCountZ, tileSizeX, tileSizeZ, startX, startZ, leftEndX,
                          leftEndZ, maxLeafTriangles, maxTreeDepth, depth + 1);
    Right = std::make_unique<FFixAABBNode>();
    Right->InitHeightfield(mesh, vertices, vertexCountX, vertexCountZ, tileSizeX, tileSizeZ, rightStartX, rightStartZ,
                           endX, endZ, maxLeafTriangles, maxTreeDepth, depth + 1);
    AABB = FFixAABB(Left->AABB, Right->AABB);
}

void FFixAABBNode::GetSplitForAxis(FAxis splitAxis, std::vector<int>& triList, std::span<const FixVector3> vertices,
                                   std::span<const int> indices, std::vector<int>& leftIndices,
                                   std::vector<int>& rightIndices, FFixAABB& leftAABB, FFixAABB& rightAABB) const {
    const int k = static_cast<int>(triList.size()) / 2;
    const auto byCentroid = [&](int a, int b) {
        return TriangleCentroid(vertices, indices, a).CompareAxis(splitAxis, TriangleCentroid(vertices, indices, b));
    };
    // A full sort is not needed: the k smallest centroids must come first, but the order within
    // each half does not matter. triList is rearranged in place and stays a permutation of the
    // same triangles, so the next axis can reuse it.
    core::FListExtensions::QuickSelect(triList, k, byCentroid);
    const std::span<const int> all(triList);
    AppendTriangles(indices, all.first(static_cast<std::size_t>(k)), leftIndices);
    AppendTriangles(indices, all.subspan(static_cast<std::size_t>(k)), rightIndices);
    // The boxes cover whole triangles and not just centroids, so the halves may overlap and a ray
    // may have to visit both.
    leftAABB = GetAABB(vertices, leftIndices);
    rightAABB = GetAABB(vertices, rightIndices);
}

FFixAABB FFixAABBNode::GetAABB(std::span<const FixVector3> vertices, std::span<const int> indices) {
    if (indices.empty()) return FFixAABB();
    FFixAABB box(VertexAt(vertices, indices[0]));
    for (std::size_t i = 1; i < indices.size(); ++i) box.Include(VertexAt(vertices, indices[i]));
    return box;
}

int FFixAABBNode::GetMaxDepth(int depth) const {
    // A missing child counts as this node's own depth: a root called with 0 that holds two leaves
    // returns 1.
    const int left = Left ? Left->GetMaxDepth(depth + 1) : depth;
    const int right = Right ? Right->GetMaxDepth(depth + 1) : depth;
    return std::max(left, right);
}

// On entry t is the farthest distance of interest, on return the nearest hit; without a hit it is
// unchanged. With t at 10 and a left hit at 4, a right child whose box starts at 6 is skipped.
bool FFixAABBNode::RayIntersect(std::span<const FixVector3> vertices, const FixVector3& rayOrigin,
                                const FixVector3& rayDirectionNormalized, Fix64& t) const {
    Fix64 tNear;
    if (!AABB.RayIntersect(rayOrigin, rayDirectionNormalized, tNear) || tNear > t) return false;

    bool hit = false;
    // The right child is pruned against what the left one found.
    if (Left) hit = Left->RayIntersect(vertices, rayOrigin, rayDirectionNormalized, t);
    // The call stands before the || so that it always runs; the other way round, a hit on the left
    // would hide a nearer triangle on the right.
    if (Right) hit = Right->RayIntersect(vertices, rayOrigin, rayDirectionNormalized, t) || hit;
    if (Indices) {
        const std::vector<int>& tri = *Indices;
        for (std::size_t i = 0; i + 2 < tri.size(); i += cIndicesPerTriangle) {
            Fix64 tt = Fix64::Zero;
            const bool triangleHit =
                FMathUtil::RayIntersectTriangle(rayOrigin, rayDirectionNormalized, VertexAt(vertices, tri[i]),
                                                VertexAt(vertices, tri[i + 1]), VertexAt(vertices, tri[i + 2]), tt);
            // Equal distances keep the earlier triangle.
            if (triangleHit && tt < t) {
                t = tt;
                hit = true;
            }
        }
    }
    return hit;
}

// Writes depth first: box, index count, indices, then for each child a flag followed by its whole
// subtree. BinRead depends on this exact order.
void FFixAABBNode::BinWrite(core::FBinWriter& writer) const {
    AABB.BinWrite(writer);
    const std::vector<int> none;
    const std::vector<int>& indices = Indices ? *Indices : none;
    writer.Write(static_cast<std::int32_t>(indices.size()));
    for (int index : indices) writer.Write(static_cast<std::int32_t>(index));
    writer.Write(Left != nullptr);
    if (Left) Left->BinWrite(writer);
    writer.Write(Right != nullptr);
    if (Right) Right->BinWrite(writer);
}

void FFixAABBNode::BinRead(core::FBinReader& reader) {
    AABB.BinRead(reader);
    const std::int32_t count = reader.ReadInt();
    // Old indices and children are cleared, so a node that is read again keeps nothing of its
    // former tree. A count of zero leaves Indices unset.
    Indices.reset();
    if (count > 0) {
        std::vector<int> indices;
        for (std::int32_t i = 0; i < count; ++i) indices.push_back(reader.ReadInt());
        Indices = std::move(indices);
    }
    Left.reset();
    Right.reset();
    if (reader.ReadBool()) Left = CreateFromBinReader(reader);
    if (reader.ReadBool()) Right = CreateFromBinReader(reader);
}

}  // namespace math

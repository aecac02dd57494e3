#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "math/ChunkStreamsFwd.h"
#include "math/FFixAABB.h"

namespace math {

class FFixAABBTreeMesh;

/// One node of the AABB tree: a box and either two children or, in a leaf, its triangles as three vertex
/// indices each.
class FFixAABBNode {
public:
    /// An empty node, for the height-field build and for reading.
    FFixAABBNode() = default;
    /// Builds the subtree over a triangle list by median splits; only the root computes its own box.
    FFixAABBNode(FFixAABBTreeMesh& mesh, std::span<const FixVector3> vertices, std::vector<int> indices,
                 int maxLeafTriangles, int maxTreeDepth, int depth, const std::optional<FFixAABB>& aabb);

    static std::unique_ptr<FFixAABBNode> CreateFromBinReader(core::FBinReader& reader);

    /// Builds the subtree over the grid cells [startX, endX) x [startZ, endZ).
    void InitHeightfield(FFixAABBTreeMesh& mesh, std::span<const FixVector3> vertices, int vertexCountX,
                         int vertexCountZ, Fix64 tileSizeX, Fix64 tileSizeZ, int startX, int startZ, int endX, int endZ,
                         int maxLeafTriangles, int maxTreeDepth, int depth);

    /// The median split by centroid along one axis; triList is reordered in place.
    void GetSplitForAxis(FAxis splitAxis, std::vector<int>& triList, std::span<const FixVector3> vertices,
                         std::span<const int> indices, std::vector<int>& leftIndices, std::vector<int>& rightIndices,
                         FFixAABB& leftAABB, FFixAABB& rightAABB) const;
    /// The bounds of the referenced vertices; the zero box for no indices. An index outside the vertices raises
    /// std::out_of_range.
    static FFixAABB GetAABB(std::span<const FixVector3> vertices, std::span<const int> indices);
    int GetMaxDepth(int depth) const;

    /// The nearest hit below this node, closer than t; t is lowered to it.
    bool RayIntersect(std::span<const FixVector3> vertices, const FixVector3& rayOrigin,
                      const FixVector3& rayDirectionNormalized, Fix64& t) const;

    /// Pre-order: the box, the indices, then each child behind a presence flag.
    void BinWrite(core::FBinWriter& writer) const;
    void BinRead(core::FBinReader& reader);

    FFixAABB AABB;
    std::unique_ptr<FFixAABBNode> Left;
    std::unique_ptr<FFixAABBNode> Right;
    std::optional<std::vector<int>> Indices;

private:
    void MakeLeaf(FFixAABBTreeMesh& mesh, std::vector<int> indices);
};

}  // namespace math

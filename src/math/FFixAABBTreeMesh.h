#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "math/FFixAABBNode.h"
#include "math/FFixTransform.h"

namespace math {

/// A bounding-volume hierarchy over a triangle mesh in fixed point, built once from a triangle list or a regular
/// height field, that finds where a ray first hits the mesh, the same on every device.
class FFixAABBTreeMesh {
public:
    /// Gets the share of the build done so far, 0 to 1.
    using ProgressCallback = std::function<void(float)>;

    FFixAABBTreeMesh() = default;
    FFixAABBTreeMesh(std::vector<FixVector3> vertices, std::vector<int> indices, int maxLeafTriangles, int maxTreeDepth,
                     bool simpleXZSplit, ProgressCallback progressCallback);
    static std::unique_ptr<FFixAABBTreeMesh> Create(std::vector<FixVector3> vertices, std::vector<int> indices,
                                                    int maxLeafTriangles, int maxTreeDepth, bool simpleXZSplit,
                                                    ProgressCallback progressCallback);
    /// vertexCountX x vertexCountZ vertices, vertex (x, z) at x + vertexCountX * z; two triangles per cell.
    static std::unique_ptr<FFixAABBTreeMesh> CreateFromHeightfield(std::vector<FixVector3> vertices, int vertexCountX,
                                                                   int vertexCountZ, Fix64 tileSizeX, Fix64 tileSizeZ,
                                                                   int maxLeafTriangles, int maxTreeDepth,
                                                                   ProgressCallback progressCallback);
    static std::unique_ptr<FFixAABBTreeMesh> CreateFromBinReader(core::FBinReader& reader);

    /// Builds from a triangle list, three indices per triangle. With simpleXZSplit the levels split alternately
    /// along x and z; otherwise each split takes the axis whose halves have the least volume.
    void Init(std::vector<FixVector3> vertices, std::vector<int> indices, int maxLeafTriangles, int maxTreeDepth,
              bool simpleXZSplit, ProgressCallback progressCallback);
    void InitHeightfield(std::vector<FixVector3> vertices, int vertexCountX, int vertexCountZ, Fix64 tileSizeX,
                         Fix64 tileSizeZ, int maxLeafTriangles, int maxTreeDepth, ProgressCallback progressCallback);
    /// Counts a finished leaf's indices towards the progress.
    void NodeProgress(int indexCount);

    const std::vector<FixVector3>& Vertices() const { return mVertices; }
    const FFixAABBNode* Root() const { return mRoot.get(); }
    bool SimpleXZSplit() const { return mSimpleXZSplit; }

    /// The nearest hit's ray parameter.
    bool RayIntersect(const FixVector3& rayOrigin, const FixVector3& rayDirectionNormalized, Fix64& t) const;
    /// The nearest hit point.
    bool RayIntersect(const FixVector3& rayOrigin, const FixVector3& rayDirectionNormalized,
                      FixVector3& intersectionPoint) const;
    /// A world-space ray against the mesh placed by localToWorld. A singular matrix makes the inverse zero and the
    /// query raise DivideByZeroError.
    bool RayIntersect(const FixMatrix4x4& localToWorld, const FixVector3& rayOrigin,
                      const FixVector3& rayDirectionNormalized, FixVector3& intersectionPoint) const;
    bool RayIntersect(const FFixTransform& transform, const FixVector3& rayOrigin,
                      const FixVector3& rayDirectionNormalized, FixVector3& intersectionPoint) const;
    bool RayIntersect(const FixVector3& pos, const FixQuaternion& rotation, const FixVector3& scale,
                      const FixVector3& rayOrigin, const FixVector3& rayDirectionNormalized,
                      FixVector3& intersectionPoint) const;

    /// The vertices, then the nodes in pre-order. A tree without a root writes an empty node, which reads back
    /// as a leaf without triangles.
    void BinWrite(core::FBinWriter& writer) const;
    void BinRead(core::FBinReader& reader);

private:
    std::vector<FixVector3> mVertices;
    std::unique_ptr<FFixAABBNode> mRoot;
    ProgressCallback mProgressCallback;
    int mIndexCount = 0;
    int mIndicesAdded = 0;
    bool mSimpleXZSplit = false;
};

}  // namespace math

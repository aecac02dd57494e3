/*
 * Owns the vertex array and root node of a bounding-box tree and passes builds, ray queries and
 * serialization on to the nodes. Nodes hold only vertex indices, so builds, queries and writing
 * all depend on the vertices stored here staying paired with the root. A build stores the vertices
 * first, then creates the root, whose recursion reports finished leaves back through NodeProgress.
 * The ray overloads funnel into the one that yields a ray parameter; the others turn that into a
 * point or move the ray into mesh space first.
 */
#include "math/FFixAABBTreeMesh.h"

#include "core/FBinReader.h"
#include "core/FBinWriter.h"

namespace math {
namespace {

constexpr int cIndicesPerCell = 6;

}  // namespace

FFixAABBTreeMesh::FFixAABBTreeMesh(std::vector<FixVector3> vertices, std::vector<int> indices, int maxLeafTriangles,
                                   int maxTreeDepth, bool simpleXZSplit, ProgressCallback progressCallback) {
    Init(std::move(vertices), std::move(indices), maxLeafTriangles, maxTreeDepth, simpleXZSplit,
         std::move(progressCallback));
}

std::unique_ptr<FFixAABBTreeMesh> FFixAABBTreeMesh::Create(std::vector<FixVector3> vertices, std::vector<int> indices,
                                                           int maxLeafTriangles, int maxTreeDepth, bool simpleXZSplit,
                                                           ProgressCallback progressCallback) {
    return std::make_unique<FFixAABBTreeMesh>(std::move(vertices), std::move(indices), maxLeafTriangles, maxTreeDepth,
                                              simpleXZSplit, std::move(progressCallback));
}

std::unique_ptr<FFixAABBTreeMesh> FFixAABBTreeMesh::CreateFromHeightfield(std::vector<FixVector3> vertices,
                                                                          int vertexCountX, int vertexCountZ,
                                                                          Fix64 tileSizeX, Fix64 tileSizeZ,
                                                                          int maxLeafTriangles, int maxTreeDepth,
                                                                          ProgressCallback progressCallback) {
    auto tree = std::make_unique<FFixAABBTreeMesh>();
    tree->InitHeightfield(std::move(vertices), vertexCountX, vertexCountZ, tileSizeX, tileSizeZ, maxLeafTriangles,
                          maxTreeDepth, std::move(progressCallback));
    return tree;
}

std::unique_ptr<FFixAABBTreeMesh> FFixAABBTreeMesh::CreateFromBinReader(core::FBinReader& reader) {
    auto tree = std::make_unique<FFixAABBTreeMesh>();
    tree->BinRead(reader);
    return tree;
}

// The order matters: the root's constructor receives this mesh and a view of mVertices, so the
// vertices, callback, counters and split mode must be in place before it runs.
void FFixAABBTreeMesh::Init(std::vector<FixVector3> vertices, std::vector<int> indices, int maxLeafTriangles,
                            int maxTreeDepth, bool simpleXZSplit, ProgressCallback progressCallback) {
    mVertices = std::move(vertices);
    mProgressCallback = std::move(progressCallback);
    // Taken before the list is moved into the root, which would leave nothing dependable to count.
    mIndexCount = static_cast<int>(indices.size());
    mIndicesAdded = 0;
    mSimpleXZSplit = simpleXZSplit;
    // Depth 0 and no box mark this node as the root, so it computes its own bounds.
    mRoot = std::make_unique<FFixAABBNode>(*this, mVertices, std::move(indices), maxLeafTriangles, maxTreeDepth, 0,
                                           std::nullopt);
    // Progress is reported only during a build; clearing the callback also releases whatever it
    // captured.
    mProgressCallback = nullptr;
}

void FFixAABBTreeMesh::InitHeightfield(std::vector<FixVector3> vertices, int vertexCountX, int vertexCountZ,
                                       Fix64 tileSizeX, Fix64 tileSizeZ, int maxLeafTriangles, int maxTreeDepth,
                                       ProgressCallback progressCallback) {
    mVertices = std::move(vertices);
    mProgressCallback = std::move(progressCallback);
    mIndicesAdded = 0;
    // A grid has one cell fewer than vertices along each axis: 3 x 3 vertices give 2 x 2 cells and
    // 6 * 2 * 2 = 24 indices.
    mIndexCount = cIndicesPerCell * (vertexCountX - 1) * (vertexCountZ - 1);
    mRoot = std::make_unique<FFixAABBNode>();
    // The cell range is half open, so the vertex count less one is the end along each axis, not
    // the last cell.
    mRoot->InitHeightfield(*this, mVertices, vertexCountX, vertexCountZ, tileSizeX, tileSizeZ, 0, 0, vertexCountX - 1,
                           vertexCountZ - 1, maxLeafTriangles, maxTreeDepth, 0);
    mProgressCallback = nullptr;
}

// Without a callback nothing is counted. Otherwise the running sum is divided by the total set at
// the start of the build: with 24 indices, a first leaf of 6 reports 0.25.
void FFixAABBTreeMesh::NodeProgress(int indexCount) {
    if (!mProgressCallback) return;
    mIndicesAdded += indexCount;
    mProgressCallback(static_cast<float>(mIndicesAdded) / static_cast<float>(mIndexCount));
}

bool FFixAABBTreeMesh::RayIntersect(const FixVector3& rayOrigin, const FixVector3& rayDirectionNormalized,
                                    Fix64& t) const {
    if (!mRoot) return false;
    // The nodes accept only hits closer than t, so the search starts from the largest value and
    // ignores what the caller passed in. After a miss t holds this limit, not a distance; without
    // a root it is left untouched.
    t = Fix64::MaxValue;
    return mRoot->RayIntersect(mVertices, rayOrigin, rayDirectionNormalized, t);
}

bool FFixAABBTreeMesh::RayIntersect(const FixVector3& rayOrigin, const FixVector3& rayDirectionNormalized,
                                    FixVector3& intersectionPoint) const {
    Fix64 t = Fix64::Zero;
    // The Fix64 third argument selects the overload that returns the ray parameter. On a miss
    // intersectionPoint keeps its old value.
    if (!RayIntersect(rayOrigin, rayDirectionNormalized, t)) return false;
    intersectionPoint = rayOrigin + t * rayDirectionNormalized;
    return true;
}

// Moves the ray into mesh space rather than moving every vertex into the world. An affine map
// keeps the order of points along a line, so the nearest local hit is also the nearest in the
// world.
bool FFixAABBTreeMesh::RayIntersect(const FixMatrix4x4& localToWorld, const FixVector3& rayOrigin,
                                    const FixVector3& rayDirectionNormalized, FixVector3& intersectionPoint) const {
    const FixMatrix4x4 inv = localToWorld.inverse();
    // The local direction keeps its length, so that t is measured in local units.
    const FixVector3 localOrigin = inv.MultiplyPoint(rayOrigin);
    // A direction is transformed without the translation, unlike the origin above.
    const FixVector3 localDirection = inv.MultiplyVector(rayDirectionNormalized);
    FixVector3 localHit;
    if (!RayIntersect(localOrigin, localDirection, localHit)) return false;
    intersectionPoint = localToWorld.MultiplyPoint(localHit);
    return true;
}

bool FFixAABBTreeMesh::RayIntersect(const FFixTransform& transform, const FixVector3& rayOrigin,
                                    const FixVector3& rayDirectionNormalized, FixVector3& intersectionPoint) const {
    return RayIntersect(transform.Matrix(), rayOrigin, rayDirectionNormalized, intersectionPoint);
}

bool FFixAABBTreeMesh::RayIntersect(const FixVector3& pos, const FixQuaternion& rotation, const FixVector3& scale,
                                    const FixVector3& rayOrigin, const FixVector3& rayDirectionNormalized,
                                    FixVector3& intersectionPoint) const {
    return RayIntersect(FixMatrix4x4::TRS(pos, rotation, scale), rayOrigin, rayDirectionNormalized, intersectionPoint);
}

void FFixAABBTreeMesh::BinWrite(core::FBinWriter& writer) const {
    writer.Write(static_cast<std::int32_t>(mVertices.size()));
    for (const FixVector3& v : mVertices) v.BinWrite(writer);
    if (mRoot) {
        mRoot->BinWrite(writer);
    } else {
        // Keeps the layout the same with or without a root, so that BinRead can expect a node
        // after the vertices every time.
        FFixAABBNode().BinWrite(writer);
    }
}

void FFixAABBTreeMesh::BinRead(core::FBinReader& reader) {
    const std::int32_t count = reader.ReadInt();
    // Read into a local first: if a read throws, the mesh keeps its former vertices and root
    // together.
    std::vector<FixVector3> vertices;
    for (std::int32_t i = 0; i < count; ++i) {
        FixVector3 v;
        v.BinRead(reader);
        // The vector grows as vertices arrive, so a wrong count does not reserve a huge block up
        // front. A count of zero or less reads none.
        vertices.push_back(v);
    }
    mRoot = FFixAABBNode::CreateFromBinReader(reader);
    mVertices = std::move(vertices);
}

}  // namespace math

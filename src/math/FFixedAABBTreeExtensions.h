#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/Math.h"
#include "math/FFixAABBTreeMesh.h"

namespace engine {
class Mesh;
}

namespace math {

/// Where the tree's inspection drawing goes: wire boxes and lines in the mesh's space.
class IGizmoDrawing {
public:
    virtual ~IGizmoDrawing() = default;
    virtual void DrawWireCube(const engine::Vector3& center, const engine::Vector3& size, engine::Color color) = 0;
    virtual void DrawLine(const engine::Vector3& from, const engine::Vector3& to, engine::Color color) = 0;
};

/// Tools-side helpers of the AABB tree: building one from an engine mesh, and drawing one for inspection.
struct FFixedAABBTreeExtensions {
    /// Nothing, with an error logged, for a missing mesh or one without whole triangles.
    static std::unique_ptr<FFixAABBTreeMesh> CreateFromMesh(const engine::Mesh* mesh, int maxLeafTriangles,
                                                            int maxTreeDepth,
                                                            FFixAABBTreeMesh::ProgressCallback progressCallback);
    /// The same over vertex positions and the triangle index lists of several sub-meshes, joined in order.
    static std::unique_ptr<FFixAABBTreeMesh> CreateFromMesh(std::span<const engine::Vector3> positions,
                                                            std::span<const std::vector<std::uint32_t>> subMeshes,
                                                            int maxLeafTriangles, int maxTreeDepth,
                                                            FFixAABBTreeMesh::ProgressCallback progressCallback);

    /// Every box, darker and more transparent the deeper it lies, and the triangles of the leaves in red.
    static void DrawGizmos(const FFixAABBTreeMesh& m, IGizmoDrawing& drawing);
    static void DrawGizmos(const FFixAABBNode& n, std::span<const FixVector3> vertices, int maxDepth, int depth,
                           IGizmoDrawing& drawing);
};

}  // namespace math

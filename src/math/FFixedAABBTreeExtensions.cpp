/*
 * Bridges the engine's float meshes and the fixed-point tree. Building checks the index lists,
 * converts positions, joins the lists into one and hands both to the tree. Drawing goes the other
 * way: it walks the nodes recursively and turns boxes and leaf triangles back into float
 * coordinates for the drawing interface.
 */
#include "math/FFixedAABBTreeExtensions.h"

#include <string>

#include "core/FLog.h"
#include "engine/render/Mesh.h"
#include "math/FFixedPointHelpers.h"

namespace math {
namespace {

constexpr std::size_t cIndicesPerTriangle = 3;
constexpr engine::Color cBoxColor{0, 0, 1, 1};
constexpr engine::Color cTriangleColor{1, 0, 0, 1};

}  // namespace

std::unique_ptr<FFixAABBTreeMesh> FFixedAABBTreeExtensions::CreateFromMesh(
    const engine::Mesh* mesh, int maxLeafTriangles, int maxTreeDepth,
    FFixAABBTreeMesh::ProgressCallback progressCallback) {
    // Must come before the mesh is read below; callers have to expect a null tree.
    if (mesh == nullptr) {
        core::FLog::KilnError("Mesh is null!");
        return nullptr;
    }
    // The engine's mesh is a single sub-mesh.
    const std::vector<std::uint32_t> subMeshes[] = {mesh->Triangles()};
    return CreateFromMesh(mesh->Vertices(), subMeshes, maxLeafTriangles, maxTreeDepth, std::move(progressCallback));
}

std::unique_ptr<FFixAABBTreeMesh> FFixedAABBTreeExtensions::CreateFromMesh(
    std::span<const engine::Vector3> positions, std::span<const std::vector<std::uint32_t>> subMeshes,
    int maxLeafTriangles, int maxTreeDepth, FFixAABBTreeMesh::ProgressCallback progressCallback) {
    std::size_t total = 0;
    for (const auto& list : subMeshes) total += list.size();
    // The sum covers lists that are present but empty as well as no lists at all.
    if (subMeshes.empty() || total < cIndicesPerTriangle) {
        core::FLog::KilnError("No triangles in mesh!");
        return nullptr;
    }
    // A total of 7, for example, would leave one index over after two triangles, so no tree is
    // built.
    if (total % cIndicesPerTriangle != 0) {
        core::FLog::KilnError("Bad number of indices in mesh! Should be divisible by 3, but got: " +
                              std::to_string(total));
        return nullptr;
    }
    std::vector<FixVector3> vertices;
    vertices.reserve(positions.size());
    for (const engine::Vector3& p : positions) vertices.push_back(FFixedPointHelpers::ToFixVector3(p));
    std::vector<int> indices;
    indices.reserve(total);
    // The lists are joined without any offset, so the indices of each sub-mesh must refer to the
    // shared positions array.
    for (const auto& list : subMeshes)
        for (std::uint32_t index : list) indices.push_back(static_cast<int>(index));
    // The false turns off the alternating x and z split, so each split picks its axis by volume.
    return FFixAABBTreeMesh::Create(std::move(vertices), std::move(indices), maxLeafTriangles, maxTreeDepth, false,
                                    std::move(progressCallback));
}

void FFixedAABBTreeExtensions::DrawGizmos(const FFixAABBTreeMesh& m, IGizmoDrawing& drawing) {
    if (m.Root() == nullptr) return;
    // The depth of the whole tree is found once and passed down, so that all nodes fade on the
    // same scale.
    DrawGizmos(*m.Root(), m.Vertices(), m.Root()->GetMaxDepth(0), 0, drawing);
}

void FFixedAABBTreeExtensions::DrawGizmos(const FFixAABBNode& n, std::span<const FixVector3> vertices, int maxDepth,
                                          int depth, IGizmoDrawing& drawing) {
    // The root gets 1 and deeper nodes less: with maxDepth 4, a node at depth 1 gets 3 / 4 = 0.75.
    // A tree of a single node has maxDepth 0 and takes full colour instead of dividing by zero.
    const float f = maxDepth <= 0 ? 1.0f : static_cast<float>(maxDepth - depth) / static_cast<float>(maxDepth);
    drawing.DrawWireCube(FFixedPointHelpers::ToVector3(n.AABB.GetCenter()),
                         FFixedPointHelpers::ToVector3(n.AABB.GetSize()), cBoxColor * f);
    // Only leaves carry indices; for other nodes just the box is drawn before descending.
    if (n.Indices) {
        const std::vector<int>& tri = *n.Indices;
        const auto at = [&](std::size_t i) {
            return FFixedPointHelpers::ToVector3(vertices[static_cast<std::size_t>(tri[i])]);
        };
        for (std::size_t i = 0; i + 2 < tri.size(); i += cIndicesPerTriangle) {
            drawing.DrawLine(at(i), at(i + 1), cTriangleColor);
            drawing.DrawLine(at(i + 1), at(i + 2), cTriangleColor);
            drawing.DrawLine(at(i + 2), at(i), cTriangleColor);
        }
    }
    if (n.Left) DrawGizmos(*n.Left, vertices, maxDepth, depth + 1, drawing);
    if (n.Right) DrawGizmos(*n.Right, vertices, maxDepth, depth + 1, drawing);
}

}  // namespace math

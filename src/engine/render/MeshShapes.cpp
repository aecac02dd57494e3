/*
 * Generates solids as indexed triangle meshes. Sphere lays out a grid of vertices, ring by ring
 * from the +y pole to the -y pole, then joins neighbouring grid points with two triangles per
 * cell; the index arithmetic depends on that row order. Named maps a template's name to a solid.
 */
#include "engine/render/MeshShapes.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float cRadius = 0.5f;
constexpr int cFewestRings = 2;
constexpr int cFewestSegments = 3;

}  // namespace

Ref<Mesh> MeshShapes::Sphere(int rings, int segments) {
    // Fewer rings or segments would enclose no volume, so smaller requests, zero and negative ones
    // included, are raised to the minimum, and no division below is by zero.
    rings = std::max(rings, cFewestRings);
    segments = std::max(segments, cFewestSegments);
    const float pi = std::acos(-1.0f);

    // One more column than segments: the seam has its vertices twice, at u 0 and u 1.
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    for (int ring = 0; ring <= rings; ++ring) {
        const float v = static_cast<float>(ring) / static_cast<float>(rings);
        const float polar = v * pi;
        for (int segment = 0; segment <= segments; ++segment) {
            const float u = static_cast<float>(segment) / static_cast<float>(segments);
            const float around = u * 2.0f * pi;
            const Vector3 normal{std::sin(polar) * std::cos(around), std::cos(polar),
                                 std::sin(polar) * std::sin(around)};
            normals.push_back(normal);
            positions.push_back(normal * cRadius);
            uvs.push_back({u, 1.0f - v});
        }
    }

    std::vector<std::uint32_t> triangles;
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t ring = 0; ring < static_cast<std::uint32_t>(rings); ++ring) {
        for (std::uint32_t segment = 0; segment < static_cast<std::uint32_t>(segments); ++segment) {
            // With 24 segments a row has 25 vertices: ring 1, segment 2 gives top 27 and bottom
            // 52, so the triangles are 27, 28, 52 and 28, 53, 52.
            const std::uint32_t top = ring * columns + segment;
            const std::uint32_t bottom = top + columns;
            triangles.insert(triangles.end(), {top, top + 1, bottom, top + 1, bottom + 1, bottom});
        }
    }

    Ref<Mesh> mesh = Mesh::Create();
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(0, std::move(uvs));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

Ref<Mesh> MeshShapes::Named(std::string_view name) {
    if (name == cSphereName) return Sphere();
    return nullptr;
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"

namespace game {

/// The streams of a mesh laid on a surface (a ground decal, a cutout), written into the mesh in one go.
struct FSurfaceMesh {
    /// A flat surface's normal and tangent in its object's space: up, and along -x.
    static constexpr engine::Vector3 cUp{0.0f, 1.0f, 0.0f};
    static constexpr engine::Vector4 cTangent{-1.0f, 0.0f, 0.0f, -1.0f};

    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals;
    std::vector<engine::Vector4> tangents;
    std::vector<engine::Vector2> uvs;
    std::vector<std::uint32_t> triangles;

    /// Gives every vertex the flat normal and tangent.
    void Flat() {
        normals.assign(vertices.size(), cUp);
        tangents.assign(vertices.size(), cTangent);
    }
    /// Replaces what the mesh held.
    void WriteTo(engine::Mesh& mesh) {
        mesh.Clear();
        mesh.SetVertices(std::move(vertices));
        mesh.SetNormals(std::move(normals));
        mesh.SetTangents(std::move(tangents));
        mesh.SetUV(0, std::move(uvs));
        mesh.SetTriangles(std::move(triangles));
        mesh.RecalculateBounds();
    }
};

}  // namespace game

#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Vertex.h"

namespace engine {

class Material;
class Mesh;
class Renderer;
class Texture;

/// What one camera draws in one render: renderers add meshes and quads, the camera sorts and draws them,
/// joining neighbouring quads of one material and texture into a single draw.
class DrawList {
public:
    struct Item {
        Material* material = nullptr;
        /// Stands in for the material's "_MainTex" (a sprite's picture); null keeps the material's.
        Texture* texture = nullptr;
        Mesh* mesh = nullptr;
        /// Whose draw it is, for its lighting settings; null for draws of no renderer.
        const Renderer* renderer = nullptr;
        Matrix4 model{1.0f};
        /// Quads in world space: four vertices each, in the list's quad vertices.
        std::uint32_t firstQuadVertex = 0;
        std::uint32_t quadVertexCount = 0;
        int sortingLayer = 0;
        int sortingOrder = 0;
        Vector3 sortPoint{0.0f};
        // Filled by the camera.
        /// The layer of the renderer's object.
        int layer = 0;
        int queue = 0;
        float distance = 0.0f;
        std::uint32_t sequence = 0;
    };

    void AddMesh(Material* material, Mesh* mesh, const Matrix4& model, int sortingLayer, int sortingOrder);
    /// Adds quads (corners in order around the quad, world space) drawn with one material and texture.
    void AddQuads(Material* material, Texture* texture, const Vertex* vertices, std::uint32_t vertexCount,
                  Vector3 sortPoint, int sortingLayer, int sortingOrder);

    /// The renderer whose draws are added next (the camera sets it around each renderer's AddDraws).
    void SetRenderer(const Renderer* renderer) { mRenderer = renderer; }

    std::vector<Item>& Items() { return mItems; }
    const std::vector<Item>& Items() const { return mItems; }
    const std::vector<Vertex>& QuadVertices() const { return mQuadVertices; }
    void Clear();

private:
    std::vector<Item> mItems;
    std::vector<Vertex> mQuadVertices;
    const Renderer* mRenderer = nullptr;
};

}  // namespace engine

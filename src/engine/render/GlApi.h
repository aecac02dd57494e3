#pragma once
// Internal to the engine's rendering sources, which include <GLES3/gl3.h> themselves: GL's own headers stay out of
// every header, so that no other layer can reach them through this one.

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Vertex.h"

namespace engine {
class Material;
class Mesh;
class Texture;
}  // namespace engine

namespace engine::gl {

/// True while the display's GL context is current.
bool HasContext();
/// Counts the contexts made so far; a GL name made under an older one is gone.
unsigned ContextGeneration();

/// A GL object name tagged with the context it belongs to.
struct Name {
    std::uint32_t id = 0;
    unsigned generation = 0;

    bool Live() const { return id != 0 && HasContext() && generation == ContextGeneration(); }
    void Set(std::uint32_t newId) {
        id = newId;
        generation = ContextGeneration();
    }
    /// Forgets the name, returning it when it still belongs to the current context (so the caller deletes it).
    std::uint32_t Take() {
        const std::uint32_t live = Live() ? id : 0;
        id = 0;
        return live;
    }
};

/// Reads a rectangle (from the bottom left) of the bound framebuffer as RGBA; what lies outside reads
/// transparent black.
std::vector<Color32> ReadBoundPixels(const RectInt& rect, Vector2Int targetSize);

/// The camera's matrices for one render.
struct DrawMatrices {
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
};

/// Draws quads (four corners each, world space) from the shared stream buffer.
void DrawQuads(const Vertex* vertices, std::size_t vertexCount, Material& material, Texture* mainTexture,
               const DrawMatrices& matrices);
void DrawMesh(Mesh& mesh, Material& material, const Matrix4& model, const DrawMatrices& matrices);
/// Forgets the shared buffers of an ended context.
void ResetSharedBuffers();

}  // namespace engine::gl

#pragma once
// Internal to the engine's rendering sources, which include <GLES3/gl3.h> themselves: GL's own headers stay out of
// every header, so that no other layer can reach them through this one.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Vertex.h"

namespace engine {
class Material;
class Mesh;
class Texture;
}  // namespace engine

namespace engine::gl {

struct LitDraw;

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
    /// What a draw with a lit shader is lit by; null draws it with no light at all.
    const LitDraw* lighting = nullptr;
};

/// What a camera knows of its target's depth in one render. While nothing has written depth since the camera
/// cleared it, every fragment passes the depth test (all of them lie within the far plane), so draws that write
/// no depth leave the test out.
struct DepthState {
    bool untouched = false;
};

/// The picture that drawing with the material samples when its fragments are opaque wherever the picture and the
/// vertex colours are (`Shader::SetAlphaFromInputs`, straight or premultiplied alpha, an opaque `_Color`); null
/// for every other material. Such opaque fragments are written as they are, without blending.
Texture* OpaqueInputsPicture(Material& material, Texture* mainTexture);
/// Whether the picture is opaque between the corners' texture coordinates and every corner's alpha is 1.
bool CornersAreOpaque(Texture& picture, std::span<const Vector2> uvs, std::span<const float> alphas);

/// Draws quads (four corners each, world space) from the shared stream buffer. The draws below give runs of
/// opaque triangles (as `CornersAreOpaque` finds them) without blending.
void DrawQuads(const Vertex* vertices, std::size_t vertexCount, Material& material, Texture* mainTexture,
               const DrawMatrices& matrices, DepthState* depth = nullptr);
void DrawMesh(Mesh& mesh, Material& material, const Matrix4& model, const DrawMatrices& matrices,
              DepthState* depth = nullptr);
/// Forgets the shared buffers of an ended context.
void ResetSharedBuffers();

}  // namespace engine::gl

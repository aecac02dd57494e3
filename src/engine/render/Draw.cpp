/*
 * Draws quads and meshes through a material with OpenGL ES. Both draws take the same path: they
 * split the triangles into runs that are known to be opaque or not, apply the material's shader,
 * uniforms, blending and depth state, bind the buffers, set the vertex layout and then draw run by
 * run. Opaque runs skip blending, which changes the cost and not the picture. The quads share one
 * vertex and one index buffer, which are tied to the context's generation and made again when that
 * changes.
 */
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Time.h"
#include "engine/render/GlApi.h"
#include "engine/render/LitDraw.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine::gl {
namespace {

constexpr int cQuadCorners = 4;
constexpr int cQuadIndices = 6;
constexpr std::string_view cScaleOffsetSuffix = "_ST";

// `indexQuads` is how many quads the index buffer covers now, and `generation` is the context that
// the two names belong to. The names mean nothing in another context.
struct SharedBuffers {
    GLuint vertices = 0;
    GLuint indices = 0;
    std::size_t indexQuads = 0;
    unsigned generation = 0;
    Ref<Texture> white;
};

SharedBuffers& Shared() {
    static SharedBuffers buffers;
    return buffers;
}

// What a sampler without a texture reads.
Texture& WhiteTexture() {
    // Made at first use and kept until ResetSharedBuffers. White leaves a colour unchanged when a
    // shader multiplies by it.
    Ref<Texture>& white = Shared().white;
    if (!white) {
        white = Texture::Create(1, 1, TextureFormat::RGBA32, "White");
        white->Fill({255, 255, 255, 255});
    }
    return *white;
}

// Leaves both buffers bound, which the upload, the vertex layout and the indexed draw that follow
// rely on.
void BindSharedBuffers(std::size_t quadCount) {
    SharedBuffers& shared = Shared();
    if (shared.generation != ContextGeneration() || !shared.vertices) {
        // The old names are dropped without deleting them: their context is gone, and the same
        // numbers may name other objects in this one.
        shared.vertices = shared.indices = 0;
        glGenBuffers(1, &shared.vertices);
        glGenBuffers(1, &shared.indices);
        shared.indexQuads = 0;
        shared.generation = ContextGeneration();
    }
    glBindBuffer(GL_ARRAY_BUFFER, shared.vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shared.indices);
    // The indices are the same for every draw, so a list that is long enough is used again and a
    // shorter draw reads just its start.
    if (quadCount <= shared.indexQuads) return;
    // Every quad is two triangles over its four corners; the list only grows.
    std::vector<std::uint32_t> indices;
    indices.reserve(quadCount * cQuadIndices);
    for (std::uint32_t q = 0; q < quadCount; ++q) {
        const std::uint32_t s = q * cQuadCorners;
        // The corners go round the quad and the triangles share the diagonal from the first to the
        // third. The second quad has s = 4 and gives 4, 5, 6 and 4, 6, 7.
        indices.insert(indices.end(), {s, s + 1, s + 2, s, s + 2, s + 3});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_DYNAMIC_DRAW);
    shared.indexQuads = quadCount;
}

// The pointers refer to the buffer bound to GL_ARRAY_BUFFER at the time of the call, so bind the
// vertices first. The locations 0 to 6 are a contract with the shaders' vertex inputs, and a
// change in Vertex's members or their types must be matched here.
void SetVertexLayout() {
    struct Input {
        GLuint location;
        GLint size;
        std::size_t offset;
    };
    static constexpr Input cInputs[] = {
        {0, 3, offsetof(Vertex, position)}, {1, 4, offsetof(Vertex, color)}, {2, 4, offsetof(Vertex, tint)},
        {3, 2, offsetof(Vertex, uv0)},      {4, 2, offsetof(Vertex, uv1)},   {5, 2, offsetof(Vertex, uv2)},
        {6, 4, offsetof(Vertex, uv3)},
    };
    for (const Input& input : cInputs) {
        glEnableVertexAttribArray(input.location);
        glVertexAttribPointer(input.location, input.size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(input.offset));
    }
}

void ApplyBlend(BlendMode blend) {
    if (blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    switch (blend) {
        case BlendMode::Alpha:
            // Alpha has its own factors, so that the target's alpha adds up as coverage. A
            // half-transparent fragment over an opaque target gives 0.5 + 1 * 0.5 = 1; with the
            // colour's factors it would be 0.25 + 0.5 = 0.75 and leave a hole.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        // Light is added to the colour while the target's alpha stays as it was.
        case BlendMode::Additive: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); break;
        case BlendMode::Premultiplied:
            glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Opaque: break;
    }
}

// A lone number goes into x. A texture or a matrix has no vector form and reads as zero.
Vector4 AsVector(const ShaderValue& value) {
    if (const float* f = std::get_if<float>(&value)) return {*f, 0.0f, 0.0f, 0.0f};
    if (const Color* c = std::get_if<Color>(&value)) return {c->r, c->g, c->b, c->a};
    if (const Vector4* v = std::get_if<Vector4>(&value)) return *v;
    return Vector4(0.0f);
}

// A missing value, or one of the wrong kind, still sets the uniform: white for a sampler, the
// identity for a matrix, zeros for the rest. Without this the program would keep what an earlier
// draw had set.
void SetUniform(const Shader::Uniform& uniform, const ShaderValue* value) {
    switch (uniform.type) {
        case GL_SAMPLER_2D: {
            Texture* texture = nullptr;
            if (value)
                if (const Ref<Texture>* ref = std::get_if<Ref<Texture>>(value)) texture = ref->Get();
            if (!texture) texture = &WhiteTexture();
            // The unit is selected before the bind, so that the texture lands on this sampler's
            // own unit and not on the one used last.
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(uniform.textureUnit));
            texture->Bind();
            glUniform1i(uniform.location, uniform.textureUnit);
            return;
        }
        case GL_FLOAT_MAT4: {
            const Matrix4* matrix = value ? std::get_if<Matrix4>(value) : nullptr;
            const Matrix4 m = matrix ? *matrix : Matrix4(1.0f);
            glUniformMatrix4fv(uniform.location, 1, GL_FALSE, &m[0][0]);
            return;
        }
        default: break;
    }
    const Vector4 v = value ? AsVector(*value) : Vector4(0.0f);
    switch (uniform.type) {
        case GL_FLOAT: glUniform1f(uniform.location, v.x); break;
        case GL_FLOAT_VEC2: glUniform2f(uniform.location, v.x, v.y); break;
        case GL_FLOAT_VEC3: glUniform3f(uniform.location, v.x, v.y, v.z); break;
        case GL_FLOAT_VEC4: glUniform4f(uniform.location, v.x, v.y, v.z, v.w); break;
        case GL_INT:
        // The fraction is cut off: 1.9 becomes 1, and a bool given 0.5 becomes false.
        case GL_BOOL: glUniform1i(uniform.location, static_cast<GLint>(v.x)); break;
        default: break;
    }
}

// What the engine itself gives a uniform, when it is one of its own names.
std::optional<ShaderValue> EngineValue(const std::string& name, Texture* mainTexture, const Matrix4& model,
                                       const DrawMatrices& matrices) {
    // Read from right to left: the model matrix takes a vertex to the world, then come the view
    // and the projection.
    if (name == "_MatrixMVP") return matrices.projection * matrices.view * model;
    if (name == "_ObjectToWorld") return model;
    if (name == "_MatrixV") return matrices.view;
    if (name == "_MatrixP") return matrices.projection;
    if (name == "_Time") return Vector4(static_cast<float>(Time::Seconds()), 0.0f, 0.0f, 0.0f);
    if (matrices.lighting)
        if (auto lit = LitValue(name, *matrices.lighting)) return lit;
    // A texture handed to the draw wins over the material's own; with none, the lookup goes on to
    // MaterialValue.
    if (mainTexture && name == Material::cMainTexture) return Ref<Texture>(mainTexture);
    return std::nullopt;
}

// The value a uniform takes when the engine gives none: the material's, the global table's or the shader's default.
const ShaderValue* MaterialValue(Material& material, Shader& shader, std::string_view name) {
    // An entry wins by being there, whatever it holds: one with a null texture is not looked up
    // further, and the sampler reads white. The result points into the tables themselves, so use
    // it before they change.
    const auto& values = material.Values();
    auto found = values.find(name);
    if (found != values.end()) return &found->second;
    if (const ShaderValue* global = Shader::GetGlobal(name)) return global;
    if (const ShaderValue* fallback = shader.Default(name)) return fallback;
    // A texture's scale and offset, "<texture>_ST", is (1, 1, 0, 0) until something sets it.
    static const ShaderValue cUnscaled = Vector4(1.0f, 1.0f, 0.0f, 0.0f);
    return name.ends_with(cScaleOffsetSuffix) ? &cUnscaled : nullptr;
}

// Whether the material moves or scales its main texture's coordinates.
bool MovesMainTexture(Material& material, Shader& shader) {
    const std::string name = std::string(Material::cMainTexture) + std::string(cScaleOffsetSuffix);
    const ShaderValue* scaleOffset = MaterialValue(material, shader, name);
    return scaleOffset && AsVector(*scaleOffset) != Vector4(1.0f, 1.0f, 0.0f, 0.0f);
}

// Uses the material's shader and gives every uniform its value: the engine's own, then the material's, the
// global table's and the shader's default, by name. Opaque fragments are drawn without blending.
bool ApplyMaterial(Material& material, Texture* mainTexture, const Matrix4& model, const DrawMatrices& matrices,
                   bool opaqueFragments, DepthState* depth) {
    // Use has to come before the uniforms, as glUniform calls act on the program in use. On false
    // no state past that point was set, and the callers draw nothing.
    Shader* shader = material.GetShader();
    if (!shader || !shader->Use()) return false;
    for (const auto& [name, uniform] : shader->Uniforms()) {
        if (auto own = EngineValue(name, mainTexture, model, matrices)) {
            SetUniform(uniform, &*own);
            continue;
        }
        SetUniform(uniform, MaterialValue(material, *shader, name));
    }
    // This is the blending of the first run. A draw with a single run needs no other change.
    ApplyBlend(opaqueFragments ? BlendMode::Opaque : material.Blend());
    const bool writesDepth = material.DepthTest() && material.DepthWrite();
    // While nothing has written depth, a material that merely tests can skip the test. One that
    // writes must keep it on even then, because GL writes no depth with the test disabled. Without
    // a DepthState the test is not skipped.
    const bool testsDepth = material.DepthTest() && (writesDepth || !depth || !depth->untouched);
    if (testsDepth) {
        glEnable(GL_DEPTH_TEST);
        // Equal depth passes, so a surface drawn again in the same place shows over the first.
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // From here on, later draws with the same DepthState have depth to test against.
    if (writesDepth && depth) depth->untouched = false;
    glDepthMask(material.DepthWrite() ? GL_TRUE : GL_FALSE);
    glDisable(GL_CULL_FACE);
    return true;
}

}  // namespace

// Finds the picture whose alpha, together with the vertices' alpha, decides whether a fragment is
// opaque. Null means that this cannot be told, and the draw is then blended as the material says.
Texture* OpaqueInputsPicture(Material& material, Texture* mainTexture) {
    const BlendMode blend = material.Blend();
    // In these two modes a source alpha of 1 gives the source times 1 plus the target times 0, the
    // same as no blending. Additive still adds the target at full alpha, so it cannot be skipped.
    if (blend != BlendMode::Alpha && blend != BlendMode::Premultiplied) return nullptr;
    Shader* shader = material.GetShader();
    if (!shader || !shader->AlphaFromInputs()) return nullptr;
    if (shader->HasUniform("_Color")) {
        const ShaderValue* color = MaterialValue(material, *shader, "_Color");
        // Has to be exactly 1: a tint of even 0.99 lets the target show through everywhere.
        if (!color || AsVector(*color).w != 1.0f) return nullptr;
    }
    // Chosen in the same order as the sampler's texture, the draw's own first, so the picture
    // judged is the one drawn.
    Texture* picture = mainTexture;
    if (!picture) {
        const ShaderValue* value = MaterialValue(material, *shader, Material::cMainTexture);
        const Ref<Texture>* held = value ? std::get_if<Ref<Texture>>(value) : nullptr;
        picture = held ? held->Get() : nullptr;
    }
    // Moved coordinates read other texels than the vertices' own: only a wholly opaque picture is known opaque.
    if (picture && !picture->IsOpaque() && MovesMainTexture(material, *shader)) return nullptr;
    return picture;
}

bool CornersAreOpaque(Texture& picture, std::span<const Vector2> uvs, std::span<const float> alphas) {
    // With every corner at exactly 1, the values interpolated between them are 1 too.
    if (!std::all_of(alphas.begin(), alphas.end(), [](float alpha) { return alpha == 1.0f; })) return false;
    if (picture.IsOpaque()) return true;
    if (uvs.empty()) return false;
    // The box around the corners' coordinates covers every texel the shape can reach and often
    // more. Corners at (0.1, 0.6) and (0.3, 0.2) ask about (0.1, 0.2) to (0.3, 0.6). A clear texel
    // in the box but outside the shape costs just a blended draw.
    Vector2 uvMin = uvs.front(), uvMax = uvs.front();
    for (const Vector2 uv : uvs) {
        uvMin = glm::min(uvMin, uv);
        uvMax = glm::max(uvMax, uv);
    }
    return picture.IsOpaqueBetween(uvMin, uvMax);
}

namespace {

/// Triangles in a row of the index list that are all opaque, or all not, and are drawn in one call.
struct Run {
    // Counted in indices, not in bytes or triangles; DrawRuns turns it into a byte offset.
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
    bool opaque = false;
};
/// Beyond this many runs a draw is made in one, blended: an opaque fragment blends to itself.
constexpr std::size_t cMaxRuns = 8;

// Runs follow each other without gaps, so drawing them in turn keeps the triangles' order, on
// which blending depends. Two opaque quads and then a clear one give {0, 12, true} and {12, 6,
// false}.
void AddToRuns(std::vector<Run>& runs, std::size_t indexCount, bool opaque) {
    if (!runs.empty() && runs.back().opaque == opaque) {
        runs.back().indexCount += indexCount;
        return;
    }
    const std::size_t first = runs.empty() ? 0 : runs.back().firstIndex + runs.back().indexCount;
    runs.push_back({first, indexCount, opaque});
}

// Eight runs are kept; a ninth turns the whole draw into one blended run, trading the saved
// blending for fewer draw calls.
std::vector<Run> OneRunUnlessFew(std::vector<Run> runs, std::size_t indexCount) {
    if (runs.size() <= cMaxRuns) return runs;
    return {{0, indexCount, false}};
}

// Needs at least one quad, as the caller reads the first run; DrawQuads returns earlier when there
// is none.
std::vector<Run> QuadRuns(const Vertex* vertices, std::size_t quads, Material& material, Texture* mainTexture) {
    Texture* picture = OpaqueInputsPicture(material, mainTexture);
    if (!picture) return {{0, quads * cQuadIndices, false}};
    std::vector<Run> runs;
    for (std::size_t quad = 0; quad < quads; ++quad) {
        Vector2 uvs[cQuadCorners];
        float alphas[cQuadCorners];
        for (int corner = 0; corner < cQuadCorners; ++corner) {
            uvs[corner] = vertices[quad * cQuadCorners + corner].uv0;
            alphas[corner] = vertices[quad * cQuadCorners + corner].color.a;
        }
        AddToRuns(runs, cQuadIndices, CornersAreOpaque(*picture, uvs, alphas));
    }
    return OneRunUnlessFew(std::move(runs), quads * cQuadIndices);
}

// Returns at least one run, even for a mesh without triangles, because DrawMesh reads the first.
std::vector<Run> MeshRuns(Mesh& mesh, Material& material) {
    const auto indexCount = static_cast<std::size_t>(mesh.IndexCount());
    Texture* picture = OpaqueInputsPicture(material, nullptr);
    const auto& colors = mesh.Colors();
    const auto& uvs = mesh.UV(0);
    const auto count = static_cast<std::size_t>(mesh.VertexCount());
    // A mesh without a colour and a texture coordinate for every vertex is drawn as it is.
    if (!picture || mesh.Topology() != MeshTopology::Triangles || colors.size() != count || uvs.size() != count)
        return {{0, indexCount, false}};
    const auto& indices = mesh.Triangles();
    constexpr std::size_t cTriangleCorners = 3;
    std::vector<Run> runs;
    for (std::size_t first = 0; first + cTriangleCorners <= indices.size(); first += cTriangleCorners) {
        Vector2 corners[cTriangleCorners];
        float alphas[cTriangleCorners];
        bool known = true;
        for (std::size_t corner = 0; corner < cTriangleCorners; ++corner) {
            const std::uint32_t index = indices[first + corner];
            // Once an index points past the vertices, `known` stays false for the triangle: its
            // remaining corners are not looked up, and it counts as not opaque.
            known = known && index < count;
            corners[corner] = known ? uvs[index] : Vector2(0.0f);
            alphas[corner] = known ? colors[index].a : 0.0f;
        }
        AddToRuns(runs, cTriangleCorners, known && CornersAreOpaque(*picture, corners, alphas));
    }
    if (runs.empty()) return {{0, indexCount, false}};
    // Indices past the last whole triangle go with it.
    runs.back().indexCount = indexCount - runs.back().firstIndex;
    return OneRunUnlessFew(std::move(runs), indexCount);
}

// Draws the bound buffers' triangles run by run, opaque runs without blending.
void DrawRuns(GLenum mode, const std::vector<Run>& runs, BlendMode blend) {
    for (const Run& run : runs) {
        // A single run already has its blending from ApplyMaterial.
        if (runs.size() > 1) ApplyBlend(run.opaque ? BlendMode::Opaque : blend);
        // With an index buffer bound, GL takes this pointer as an offset in bytes: a run from
        // index 12 starts at byte 48.
        glDrawElements(mode, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(run.firstIndex * sizeof(std::uint32_t)));
    }
}

}  // namespace

void DrawQuads(const Vertex* vertices, std::size_t vertexCount, Material& material, Texture* mainTexture,
               const DrawMatrices& matrices, DepthState* depth) {
    // Vertices left over after the last whole quad are not drawn: 10 vertices make 2 quads.
    const std::size_t quads = vertexCount / cQuadCorners;
    if (quads == 0) return;
    const std::vector<Run> runs = QuadRuns(vertices, quads, material, mainTexture);
    // The quads have no model matrix of their own, so their positions are already in the space
    // that the view matrix starts from.
    if (!ApplyMaterial(material, mainTexture, Matrix4(1.0f), matrices, runs.front().opaque, depth)) return;
    BindSharedBuffers(quads);
    // Replaces the whole vertex store on each draw, so nothing from the draw before is kept.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads * cQuadCorners * sizeof(Vertex)), vertices,
                 GL_STREAM_DRAW);
    SetVertexLayout();
    DrawRuns(GL_TRIANGLES, runs, material.Blend());
}

void DrawMesh(Mesh& mesh, Material& material, const Matrix4& model, const DrawMatrices& matrices, DepthState* depth) {
    const std::vector<Run> runs = MeshRuns(mesh, material);
    // The runs come first because the blending set here depends on the first one. Either failure
    // leaves the mesh undrawn.
    if (!ApplyMaterial(material, nullptr, model, matrices, runs.front().opaque, depth) || !mesh.BindBuffers()) return;
    SetVertexLayout();
    const bool lit = IsLit(material);
    if (lit) BindNormals(mesh);
    // Lines get one run that is not opaque from MeshRuns, so the material's own blending is
    // already in force.
    if (mesh.Topology() == MeshTopology::Lines)
        glDrawElements(GL_LINES, mesh.IndexCount(), GL_UNSIGNED_INT, nullptr);
    else
        DrawRuns(GL_TRIANGLES, runs, material.Blend());
    // Undoes BindNormals, so that the next draw does not read this mesh's normals.
    if (lit) UseDefaultNormal();
}

void ResetSharedBuffers() {
    SharedBuffers& shared = Shared();
    // Deletes the names only when they were made in the context that is open now; otherwise they
    // could belong to other objects or to none. The state is emptied either way, which also lets
    // go of the white texture.
    if (shared.generation == ContextGeneration() && HasContext() && shared.vertices) {
        glDeleteBuffers(1, &shared.vertices);
        glDeleteBuffers(1, &shared.indices);
    }
    shared = {};
}

}  // namespace engine::gl

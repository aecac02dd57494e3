#include <GLES3/gl3.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/render/GlApi.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine::gl {
namespace {

constexpr int cQuadCorners = 4;
constexpr int cQuadIndices = 6;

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
    Ref<Texture>& white = Shared().white;
    if (!white) {
        white = Texture::Create(1, 1, TextureFormat::RGBA32, "White");
        white->Fill({255, 255, 255, 255});
    }
    return *white;
}

void BindSharedBuffers(std::size_t quadCount) {
    SharedBuffers& shared = Shared();
    if (shared.generation != ContextGeneration() || !shared.vertices) {
        shared.vertices = shared.indices = 0;
        glGenBuffers(1, &shared.vertices);
        glGenBuffers(1, &shared.indices);
        shared.indexQuads = 0;
        shared.generation = ContextGeneration();
    }
    glBindBuffer(GL_ARRAY_BUFFER, shared.vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shared.indices);
    if (quadCount <= shared.indexQuads) return;
    // Every quad is two triangles over its four corners; the list only grows.
    std::vector<std::uint32_t> indices;
    indices.reserve(quadCount * cQuadIndices);
    for (std::uint32_t q = 0; q < quadCount; ++q) {
        const std::uint32_t s = q * cQuadCorners;
        indices.insert(indices.end(), {s, s + 1, s + 2, s, s + 2, s + 3});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_DYNAMIC_DRAW);
    shared.indexQuads = quadCount;
}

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
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); break;
        case BlendMode::Premultiplied:
            glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Opaque: break;
    }
}

Vector4 AsVector(const ShaderValue& value) {
    if (const float* f = std::get_if<float>(&value)) return {*f, 0.0f, 0.0f, 0.0f};
    if (const Color* c = std::get_if<Color>(&value)) return {c->r, c->g, c->b, c->a};
    if (const Vector4* v = std::get_if<Vector4>(&value)) return *v;
    return Vector4(0.0f);
}

void SetUniform(const Shader::Uniform& uniform, const ShaderValue* value) {
    switch (uniform.type) {
        case GL_SAMPLER_2D: {
            Texture* texture = nullptr;
            if (value)
                if (const Ref<Texture>* ref = std::get_if<Ref<Texture>>(value)) texture = ref->Get();
            if (!texture) texture = &WhiteTexture();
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
        case GL_BOOL: glUniform1i(uniform.location, static_cast<GLint>(v.x)); break;
        default: break;
    }
}

// What the engine itself gives a uniform, when it is one of its own names.
std::optional<ShaderValue> EngineValue(const std::string& name, Texture* mainTexture, const Matrix4& model,
                                       const DrawMatrices& matrices) {
    if (name == "_MatrixMVP") return matrices.projection * matrices.view * model;
    if (name == "_ObjectToWorld") return model;
    if (name == "_MatrixV") return matrices.view;
    if (name == "_MatrixP") return matrices.projection;
    if (name == "_Time") return Vector4(static_cast<float>(Time::Seconds()), 0.0f, 0.0f, 0.0f);
    if (mainTexture && name == Material::cMainTexture) return Ref<Texture>(mainTexture);
    return std::nullopt;
}

// Uses the material's shader and gives every uniform its value: the engine's own, then the material's, the
// global table's and the shader's default, by name.
bool ApplyMaterial(Material& material, Texture* mainTexture, const Matrix4& model, const DrawMatrices& matrices) {
    Shader* shader = material.GetShader();
    if (!shader || !shader->Use()) return false;
    const auto& values = material.Values();
    for (const auto& [name, uniform] : shader->Uniforms()) {
        if (auto own = EngineValue(name, mainTexture, model, matrices)) {
            SetUniform(uniform, &*own);
            continue;
        }
        auto found = values.find(name);
        const ShaderValue* value = found != values.end() ? &found->second : Shader::GetGlobal(name);
        SetUniform(uniform, value ? value : shader->Default(name));
    }
    ApplyBlend(material.Blend());
    if (material.DepthTest()) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(material.DepthWrite() ? GL_TRUE : GL_FALSE);
    glDisable(GL_CULL_FACE);
    return true;
}

}  // namespace

void DrawQuads(const Vertex* vertices, std::size_t vertexCount, Material& material, Texture* mainTexture,
               const DrawMatrices& matrices) {
    const std::size_t quads = vertexCount / cQuadCorners;
    if (quads == 0 || !ApplyMaterial(material, mainTexture, Matrix4(1.0f), matrices)) return;
    BindSharedBuffers(quads);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads * cQuadCorners * sizeof(Vertex)), vertices,
                 GL_STREAM_DRAW);
    SetVertexLayout();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * cQuadIndices), GL_UNSIGNED_INT, nullptr);
}

void DrawMesh(Mesh& mesh, Material& material, const Matrix4& model, const DrawMatrices& matrices) {
    if (!ApplyMaterial(material, nullptr, model, matrices) || !mesh.BindBuffers()) return;
    SetVertexLayout();
    const GLenum mode = mesh.Topology() == MeshTopology::Lines ? GL_LINES : GL_TRIANGLES;
    glDrawElements(mode, mesh.IndexCount(), GL_UNSIGNED_INT, nullptr);
}

void ResetSharedBuffers() {
    SharedBuffers& shared = Shared();
    if (shared.generation == ContextGeneration() && HasContext() && shared.vertices) {
        glDeleteBuffers(1, &shared.vertices);
        glDeleteBuffers(1, &shared.indices);
    }
    shared = {};
}

}  // namespace engine::gl

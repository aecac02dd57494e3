/*
 * Keeps mesh streams in main memory and mirrors them into GL buffers on demand. Setters of
 * uploaded data just mark the mesh dirty, and BindBuffers does the upload, so several changes
 * between draws cost one. Buffer names belong to one context generation and are made anew when it
 * changes. Positions decide the vertex count, against which indices and normals are checked, so
 * they should be set first.
 */
#include "engine/render/Mesh.h"

#include <GLES3/gl3.h>

#include "engine/Log.h"
#include "engine/render/GlApi.h"

namespace engine {
namespace {

constexpr std::size_t cTriangleCorners = 3;
constexpr std::size_t cLineEnds = 2;
const std::vector<Vector2> cNoUV;

// Works per vertex, so a stream may also be short: with three colours for four vertices, the
// fourth is white.
template <class T>
T At(const std::vector<T>& stream, std::size_t i, T fallback) {
    return i < stream.size() ? stream[i] : fallback;
}

}  // namespace

Ref<Mesh> Mesh::Create() {
    return Make<Mesh>();
}

Mesh::~Mesh() {
    // Names from an earlier context must not be deleted, since the current one may have given the
    // same numbers to other buffers.
    if (gl::HasContext() && mGeneration == gl::ContextGeneration()) {
        if (mVertexBuffer) glDeleteBuffers(1, &mVertexBuffer);
        if (mIndexBuffer) glDeleteBuffers(1, &mIndexBuffer);
        if (mNormalBuffer) glDeleteBuffers(1, &mNormalBuffer);
    }
}

// The topology and the GL buffers are kept. With no indices left, BindBuffers returns false until
// new ones are set.
void Mesh::Clear() {
    mPositions.clear();
    mColors.clear();
    mTints.clear();
    mUV0.clear();
    mUV1.clear();
    mUV2.clear();
    mUV3.clear();
    mNormals.clear();
    mTangents.clear();
    mBoneWeights.clear();
    mBindPoses.clear();
    mIndices.clear();
    mBounds = {};
    Changed();
}

void Mesh::SetVertices(std::vector<Vector3> positions) {
    mPositions = std::move(positions);
    RecalculateBounds();
    Changed();
}

void Mesh::SetColors(std::vector<Color> colors) {
    mColors = std::move(colors);
    Changed();
}

void Mesh::SetColors32(std::span<const Color32> colors) {
    constexpr float cByte = 255.0f;
    mColors.clear();
    mColors.reserve(colors.size());
    // Maps bytes to 0 to 1: 255 becomes 1 and 51 becomes 0.2.
    for (const Color32& c : colors) mColors.emplace_back(c.r / cByte, c.g / cByte, c.b / cByte, c.a / cByte);
    Changed();
}

void Mesh::SetTints(std::vector<Vector4> tints) {
    mTints = std::move(tints);
    Changed();
}

void Mesh::SetUV(int channel, std::vector<Vector2> uvs) {
    switch (channel) {
        case 0: mUV0 = std::move(uvs); break;
        case 1: mUV1 = std::move(uvs); break;
        case 2: mUV2 = std::move(uvs); break;
        // Returns before Changed, as nothing was stored; set 3 goes through SetUV3.
        default: Log::Error("Mesh: uv set {} takes four floats or does not exist", channel); return;
    }
    Changed();
}

void Mesh::SetUV3(std::vector<Vector4> uvs) {
    mUV3 = std::move(uvs);
    Changed();
}

const std::vector<Vector2>& Mesh::UV(int channel) const {
    switch (channel) {
        case 0: return mUV0;
        case 1: return mUV1;
        case 2: return mUV2;
        // A shared empty vector, since a reference to a temporary would dangle.
        default: return cNoUV;
    }
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices) {
    SetIndices(std::move(indices), MeshTopology::Triangles);
}

void Mesh::SetIndices(std::vector<std::uint32_t> indices, MeshTopology topology) {
    const std::size_t corners = topology == MeshTopology::Lines ? cLineEnds : cTriangleCorners;
    // Drops an incomplete last primitive: eight triangle indices become 8 - 8 % 3 = 6, while lines
    // would keep all eight.
    indices.resize(indices.size() - indices.size() % corners);
    for (std::uint32_t index : indices) {
        // Checked against the positions held now: four vertices allow indices 0 to 3. One bad
        // index empties the list, so the mesh draws nothing.
        if (index >= mPositions.size()) {
            Log::Error("Mesh: index {} past the {} vertices; indices dropped", index, mPositions.size());
            indices.clear();
            break;
        }
    }
    mIndices = std::move(indices);
    mTopology = topology;
    Changed();
}

void Mesh::RecalculateBounds() {
    if (mPositions.empty()) {
        mBounds = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    mBounds.min = mBounds.max = mPositions.front();
    for (const Vector3& p : mPositions) {
        mBounds.min = glm::min(mBounds.min, p);
        mBounds.max = glm::max(mBounds.max, p);
    }
}

std::vector<Vertex> Mesh::Interleave() const {
    std::vector<Vertex> vertices(mPositions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        Vertex& v = vertices[i];
        v.position = mPositions[i];
        v.color = At(mColors, i, Color::White());
        v.tint = At(mTints, i, Vector4(0.0f));
        v.uv0 = At(mUV0, i, Vector2(0.0f));
        v.uv1 = At(mUV1, i, Vector2(0.0f));
        v.uv2 = At(mUV2, i, Vector2(0.0f));
        v.uv3 = At(mUV3, i, Vector4(0.0f));
    }
    return vertices;
}

bool Mesh::BindBuffers() {
    if (!gl::HasContext() || mIndices.empty()) return false;
    // Covers both the first use and a new context. The old names are simply overwritten, as they
    // mean nothing in the new context.
    if (mGeneration != gl::ContextGeneration() || !mVertexBuffer) {
        glGenBuffers(1, &mVertexBuffer);
        glGenBuffers(1, &mIndexBuffer);
        // Zero makes UploadNormals generate a fresh buffer here, and mDirty forces all data up
        // again.
        mNormalBuffer = 0;
        mGeneration = gl::ContextGeneration();
        mDirty = true;
    }
    // Bound even when nothing changed, because the caller draws from these bindings; glBufferData
    // below also writes to whatever is bound.
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
    if (mDirty) {
        const std::vector<Vertex> vertices = Interleave();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                     GL_DYNAMIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mIndices.size() * sizeof(std::uint32_t)),
                     mIndices.data(), GL_DYNAMIC_DRAW);
        UploadNormals();
        mDirty = false;
    }
    return true;
}

// Normals have a buffer of their own, so that the vertex of every unlit draw stays as small as it was.
void Mesh::UploadNormals() {
    // Normals that do not cover every vertex are not uploaded, and an earlier buffer keeps its old
    // contents.
    if (mNormals.size() != mPositions.size() || mNormals.empty()) return;
    if (!mNormalBuffer) glGenBuffers(1, &mNormalBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mNormalBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mNormals.size() * sizeof(Vector3)), mNormals.data(),
                 GL_DYNAMIC_DRAW);
    // Puts the vertex buffer back, so that attribute pointers set after BindBuffers refer to
    // vertices and not normals.
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
}

bool Mesh::BindNormalBuffer() {
    // The sizes are checked again because a buffer can outlast its normals, for instance after
    // Clear or a shorter SetNormals.
    if (!mNormalBuffer || mNormals.size() != mPositions.size() || mNormals.empty()) return false;
    glBindBuffer(GL_ARRAY_BUFFER, mNormalBuffer);
    return true;
}

}  // namespace engine

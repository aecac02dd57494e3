#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/LoadedObjects.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Vertex.h"

namespace engine {

/// Bounds of a mesh in its own space.
struct Bounds {
    Vector3 min{0.0f};
    Vector3 max{0.0f};
    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
};

/// The bones that move one vertex of a skinned mesh and their shares of it: up to four, indices into the mesh's
/// bind poses (and its renderer's bones); shares of zero leave a slot unused.
struct BoneWeight {
    static constexpr std::size_t cMaxBones = 4;
    std::array<int, cMaxBones> bones{};
    std::array<float, cMaxBones> weights{};
};

/// How a mesh's indices join its vertices: three to a triangle, or two to a line segment.
enum class MeshTopology { Triangles, Lines };

/// Triangles that the game rebuilds as it likes: render layers refill theirs every time their geometry changes.
/// Streams are positions, colours, additive tints (the tangent channel), uv0 and the extra uv sets 1, 2 (two
/// floats) and 3 (four floats), one entry per vertex; a stream left empty reads as its default (white, no tint,
/// zero uv). Normals, for lit shaders, go up in a buffer of their own. Indices make triangles, three at a time.
class Mesh final : public Object {
public:
    static Ref<Mesh> Create();

    void Clear();
    void SetVertices(std::vector<Vector3> positions);
    void SetColors(std::vector<Color> colors);
    void SetColors32(std::span<const Color32> colors);
    void SetTints(std::vector<Vector4> tints);
    void SetUV(int channel, std::vector<Vector2> uvs);
    /// uv set 3 holds four floats.
    void SetUV3(std::vector<Vector4> uvs);
    /// Surface directions, one per vertex, uploaded for the lit shaders (a mesh without one for every vertex is
    /// lit as facing the camera). Tangents stay on the mesh for content that bends by them.
    void SetNormals(std::vector<Vector3> normals) {
        mNormals = std::move(normals);
        Changed();
    }
    void SetTangents(std::vector<Vector4> tangents) { mTangents = std::move(tangents); }
    const std::vector<Vector3>& Normals() const { return mNormals; }
    const std::vector<Vector4>& Tangents() const { return mTangents; }
    /// Skinning data, read on the processor by the skinned renderer and never uploaded: one weight entry per
    /// vertex, and per bone the matrix from the mesh's space to that bone's space at the rest pose.
    void SetBoneWeights(std::vector<BoneWeight> weights) { mBoneWeights = std::move(weights); }
    void SetBindPoses(std::vector<Matrix4> bindPoses) { mBindPoses = std::move(bindPoses); }
    const std::vector<BoneWeight>& BoneWeights() const { return mBoneWeights; }
    const std::vector<Matrix4>& BindPoses() const { return mBindPoses; }
    /// Triangles, three indices each; a count that is not a multiple of three drops the rest, and an index
    /// past the vertices drops the whole list (logged).
    void SetTriangles(std::vector<std::uint32_t> indices);
    /// Indices of either topology, checked as SetTriangles checks them; lines take two indices each.
    void SetIndices(std::vector<std::uint32_t> indices, MeshTopology topology);
    MeshTopology Topology() const { return mTopology; }

    const std::vector<Vector3>& Vertices() const { return mPositions; }
    const std::vector<Color>& Colors() const { return mColors; }
    const std::vector<Vector4>& Tints() const { return mTints; }
    const std::vector<Vector2>& UV(int channel) const;
    const std::vector<Vector4>& UV3() const { return mUV3; }
    const std::vector<std::uint32_t>& Triangles() const { return mIndices; }
    int VertexCount() const { return static_cast<int>(mPositions.size()); }
    int IndexCount() const { return static_cast<int>(mIndices.size()); }

    const Bounds& GetBounds() const { return mBounds; }
    void RecalculateBounds();

    /// For the engine's renderer: binds the buffers, uploading changes first; false without a display or
    /// triangles.
    bool BindBuffers();
    /// After BindBuffers: binds the normals as the array buffer; false when the mesh has none for every vertex.
    bool BindNormalBuffer();

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    Mesh() = default;
    ~Mesh() override;
    void Changed() { mDirty = true; }
    std::vector<Vertex> Interleave() const;
    void UploadNormals();

    std::vector<Vector3> mPositions;
    std::vector<Color> mColors;
    std::vector<Vector4> mTints;
    std::vector<Vector2> mUV0, mUV1, mUV2;
    std::vector<Vector4> mUV3;
    std::vector<Vector3> mNormals;
    std::vector<Vector4> mTangents;
    std::vector<BoneWeight> mBoneWeights;
    std::vector<Matrix4> mBindPoses;
    std::vector<std::uint32_t> mIndices;
    Bounds mBounds;
    MeshTopology mTopology = MeshTopology::Triangles;
    bool mDirty = true;
    std::uint32_t mVertexBuffer = 0;
    std::uint32_t mIndexBuffer = 0;
    std::uint32_t mNormalBuffer = 0;
    unsigned mGeneration = 0;

    LoadedObjectEntry mLoaded{LoadedKind::Mesh, this};
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "ui2d/FAtlas.h"
#include "ui2d/FRenderLayer.h"
#include "ui2d/FShader.h"

namespace ui2d {

/// A batch of interface quads from one atlas drawn with one shader: one dynamic mesh that the nodes sharing the
/// layer append to in drawing order, and take their spans out of again when they change or leave.
class FRenderLayerSpriteAtlas final : public FRenderLayer {
public:
    /// A layer holds fewer vertices than this, so that 16-bit indices would do.
    static constexpr int cMaxVertices = 65536;
    static constexpr int cVertsPerQuad = 4;
    static constexpr int cIndicesPerQuad = 6;

    static engine::Ref<FRenderLayerSpriteAtlas> Create(FStage* stage, FAtlas* atlas, FShader* shader,
                                                       bool usingUV2_3_4);

    static int ComputeBatchIndex(const FShader& shader, const FAtlas& atlas);
    /// Mesh uploads since start; an idle frame makes none.
    static inline std::uint64_t UploadCount = 0;

    FAtlas* Atlas() const { return mAtlas.Get(); }
    FShader* Shader() const { return mShader.Get(); }
    bool UsingUV2_3_4() const { return mUsingUV2_3_4; }
    engine::Material* GetSharedMaterial() const { return mMaterial.Get(); }
    /// The renderer's material of this layer alone, made from the shared one on first use; none without a
    /// renderer.
    engine::Material* GetUniqueMaterial();
    engine::Mesh* GetMesh() const { return mMesh.Get(); }

    bool IsSpriteAtlasLayer() const override { return true; }
    void UpdateRenderQueue() override;
    std::string ComputeName() const override;
    void Destroy() override;
    void UpdateTexture() override;
    void UpdateTextureIfNeeded() override;
    void Open() override;
    void Open3D() override;
    void Close() override;
    void UpdateLayerMesh() override;
    /// Uploads the streams now, for a layer baked into a 3D object.
    void BakeMesh3D() { UpdateLayerMesh(); }
    void HackUpdateMeshProperties() { UpdateLayerMesh(); }
    /// Bakes the mesh and shows it on the layer's object, which becomes active; the object.
    engine::GameObject& ShowBakedMesh();
    /// Draws from another atlas or with another shader or streams from now on: a baked layer reused for a node
    /// whose picture changed. Nothing when they are the layer's already.
    void Retarget(FAtlas* atlas, FShader* shader, bool usingUV2_3_4);

    // The streams that nodes append to, one entry per vertex.
    std::vector<engine::Vector3> mVertices;
    std::vector<std::uint32_t> mTriangles;
    std::vector<engine::Vector2> mUVs;
    std::vector<engine::Color> mColors;
    std::vector<engine::Vector4> mColors2;
    // Only in layers made with the extra streams (dynamic glyphs): the glyph's texture rectangle (its lower and
    // upper corner) and the outline's directions.
    std::vector<engine::Vector2> mUV2;
    std::vector<engine::Vector2> mUV3;
    std::vector<engine::Vector4> mUV4;

    int VertexCount() const { return static_cast<int>(mVertices.size()); }
    int IndexCount() const { return static_cast<int>(mTriangles.size()); }
    bool CanFitVertices(int count) const { return VertexCount() + count < cMaxVertices; }
    bool CanFitQuads(int count) const { return CanFitVertices(count * cVertsPerQuad); }
    bool CanFitTriangles(int count) const { return CanFitVertices(count * 3); }
    /// Triangles (s, s+1, s+2) and (s, s+2, s+3) for each four vertices from the first given.
    void AddSimpleQuadList(int startVertIndex, int count);
    void AddSimpleQuadList(int startVertIndex) { AddSimpleQuadList(startVertIndex, VertexCount() - startVertIndex); }
    void AddSimpleTriList(int startVertIndex, int count);

    void RemoveByTracking(const FRLTracking& tracking);
    void RemoveGeometry(int startVert, int verts, int triangleIndex, int numTriangles);
    void RemoveSimpleQuadList(int startVertIndex, int numQuads);
    /// False when the value equals the one set last under the name (the caller need not set it again).
    bool LogMaterialValue(const std::string& name, engine::Vector4 value);
    /// Drops the texture of an atlas that was unloaded.
    void UnlinkAtlases(const std::vector<FAtlas*>& unloaded);

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FRenderLayerSpriteAtlas(FStage* stage, FAtlas* atlas, FShader* shader, bool usingUV2_3_4);
    void ClearStreams();
    /// The material of the atlas's texture and the shader, as the renderer's.
    void ApplyAtlasAndShader();
    engine::Ref<engine::Material> MakeMaterial(engine::Texture* texture) const;

    engine::Weak<FAtlas> mAtlas;
    engine::Ref<FShader> mShader;
    engine::MeshRenderer* mRenderer = nullptr;
    engine::Ref<engine::Mesh> mMesh;
    engine::Ref<engine::Material> mMaterial;
    engine::Weak<engine::Material> mCachedMaterial;
    bool mUsingUV2_3_4 = false;
    std::map<std::string, engine::Vector4> mLastMaterialValues;
    int mAtlasGeneration = 0;
};

}  // namespace ui2d

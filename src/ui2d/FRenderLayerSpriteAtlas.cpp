/*
 * Collects the vertices, colours and texture coordinates of nodes that share one atlas and shader,
 * and uploads them as one mesh. Open or Open3D empties the streams, nodes append to them, and
 * Close uploads; only Open joins the camera batch. A node's span is cut out again through
 * RemoveByTracking, which marks the mesh for a later upload. Streams, triangle indices and
 * tracking records describe the same spans, so a change to one must be carried into the others.
 */
#include "ui2d/FRenderLayerSpriteAtlas.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/FAssert.h"
#include "core/FLog.h"
#include "engine/Time.h"
#include "ui2d/FAtlasManager.h"
#include "ui2d/FCameraBatch.h"
#include "ui2d/FNode.h"
#include "ui2d/FStage.h"
#include "ui2d/FUtil.h"

namespace ui2d {

namespace {
// Shader 12 with atlas 3 gives batch index 30012; two pairs stay apart as long as shader indices
// lie from 0 to 9999.
constexpr int cAtlasBatchStride = 10000;
// Compared with a squared length, so values closer than 0.00001 count as equal.
constexpr float cSameValueDistanceSquared = 1e-10f;
constexpr int cIndicesPerTriangle = 3;

std::string LayerName(FStage* stage) {
    return fmt::format("FRenderLayer ({})", stage ? stage->Name : "");
}

template <class T>
void EraseRange(std::vector<T>& stream, int start, int count) {
    // The extra streams are empty in layers made without them; a stream too short for the span is
    // left alone.
    if (static_cast<int>(stream.size()) < start + count) return;
    stream.erase(stream.begin() + start, stream.begin() + start + count);
}
}  // namespace

engine::Ref<FRenderLayerSpriteAtlas> FRenderLayerSpriteAtlas::Create(FStage* stage, FAtlas* atlas, FShader* shader,
                                                                     bool usingUV2_3_4) {
    return engine::Make<FRenderLayerSpriteAtlas>(stage, atlas, shader, usingUV2_3_4);
}

int FRenderLayerSpriteAtlas::ComputeBatchIndex(const FShader& shader, const FAtlas& atlas) {
    return shader.Index + atlas.Index() * cAtlasBatchStride;
}

FRenderLayerSpriteAtlas::FRenderLayerSpriteAtlas(FStage* stage, FAtlas* atlas, FShader* shader, bool usingUV2_3_4)
    : FRenderLayer(stage, LayerName(stage)), mAtlas(atlas), mShader(shader), mUsingUV2_3_4(usingUV2_3_4) {
    BatchIndex = ComputeBatchIndex(*shader, *atlas);
    mMesh = engine::Mesh::Create();
    mRenderer = mGameObject->AddComponent<engine::MeshRenderer>();
    mRenderer->SetMesh(mMesh.Get());
    ApplyAtlasAndShader();
    UpdateTransform();
}

// A shader without a custom material gets a fresh one. With UpdateCustomMaterialWithAtlas the
// custom material is copied, so that the atlas texture does not land on the shader's own;
// otherwise that very object is used as it is.
void FRenderLayerSpriteAtlas::ApplyAtlasAndShader() {
    FAtlas* atlas = mAtlas.Get();
    bool reloaded = false;
    engine::Texture* texture = atlas ? atlas->GetOrLoadTexture(reloaded) : nullptr;
    if (!mShader->CustomMaterial) {
        mMaterial = MakeMaterial(texture);
    } else if (mShader->UpdateCustomMaterialWithAtlas) {
        mMaterial = engine::Material::Copy(*mShader->CustomMaterial);
        mMaterial->SetMainTexture(texture);
    } else {
        mMaterial = mShader->CustomMaterial;
    }
    mRenderer->SetMaterial(mMaterial.Get());
    mCachedMaterial = nullptr;
    // Values logged for the old material say nothing about the new one, so LogMaterialValue must
    // report the next ones as changed.
    mLastMaterialValues.clear();
    mAtlasGeneration = atlas ? atlas->Generation() : 0;
}

void FRenderLayerSpriteAtlas::Retarget(FAtlas* atlas, FShader* shader, bool usingUV2_3_4) {
    if (!mRenderer || (BatchIndex == ComputeBatchIndex(*shader, *atlas) && mUsingUV2_3_4 == usingUV2_3_4)) return;
    const bool hadOwnMaterial = mCachedMaterial.Get() != nullptr;
    // Read now, since ApplyAtlasAndShader replaces the renderer's material and forgets the cached
    // one.
    const int queue = mRenderer->GetMaterial() ? mRenderer->GetMaterial()->RenderQueueValue() : cBaseRenderQueue;
    mAtlas = atlas;
    mShader = shader;
    mUsingUV2_3_4 = usingUV2_3_4;
    BatchIndex = ComputeBatchIndex(*shader, *atlas);
    ApplyAtlasAndShader();
    // A baked layer keeps its place in the bake's order.
    if (hadOwnMaterial) GetUniqueMaterial()->SetRenderQueue(queue);
}

engine::Ref<engine::Material> FRenderLayerSpriteAtlas::MakeMaterial(engine::Texture* texture) const {
    engine::Ref<engine::Material> material = engine::Material::Create(mShader->Shader.Get());
    material->SetMainTexture(texture);
    // Layers are ordered by their queue alone; what lies below must never hide them.
    material->SetDepthTest(false);
    material->SetDepthWrite(false);
    // A layer not yet placed has depth -1 and starts at the base queue, 3000.
    material->SetRenderQueue(cBaseRenderQueue + std::max(mDepth, 0));
    return material;
}

std::string FRenderLayerSpriteAtlas::ComputeName() const {
    const FAtlas* atlas = mAtlas.Get();
    const std::string atlasName = atlas ? atlas->Name() : std::string();
    const std::string shaderName = mShader ? mShader->Name : std::string();
    if (!IsActive()) return fmt::format("FRenderLayer X ({}) ({} {})", StageName(), atlasName, shaderName);
    return fmt::format("FRenderLayer {} ({}) [{}] ({} {})", mDepth, StageName(), IndexCount() / cIndicesPerTriangle,
                       atlasName, shaderName);
}

void FRenderLayerSpriteAtlas::UpdateRenderQueue() {
    if (mMaterial) mMaterial->SetRenderQueue(cBaseRenderQueue + mDepth);
}

engine::Material* FRenderLayerSpriteAtlas::GetUniqueMaterial() {
    if (!mRenderer) return nullptr;
    if (!mCachedMaterial) mCachedMaterial = mRenderer->InstanceMaterial();
    return mCachedMaterial.Get();
}

engine::GameObject& FRenderLayerSpriteAtlas::ShowBakedMesh() {
    BakeMesh3D();
    FUtil::GetOrCreateComponent<engine::MeshRenderer>(*mGameObject)->SetMesh(mMesh.Get());
    AddToWorld();
    return *mGameObject;
}

// mRenderer is a plain pointer to a component of the object that the base destroys, so it is
// dropped first. The null members also make later calls such as UpdateLayerMesh and Retarget
// return early.
void FRenderLayerSpriteAtlas::Destroy() {
    mCachedMaterial = nullptr;
    mRenderer = nullptr;
    mMesh = nullptr;
    mMaterial = nullptr;
    FRenderLayer::Destroy();
}

void FRenderLayerSpriteAtlas::UpdateTexture() {
    mCachedMaterial = nullptr;
    FAtlas* atlas = Atlas();
    if (!atlas) return;
    mAtlasGeneration = atlas->Generation();
    bool reloaded = false;
    engine::Texture* texture = atlas->GetOrLoadTexture(reloaded);
    if (!texture || mShader->CustomMaterial) return;
    if (mMaterial && mMaterial->MainTexture() == texture) return;
    mMaterial = MakeMaterial(texture);
    if (mRenderer) mRenderer->SetMaterial(mMaterial.Get());
}

// Does nothing while atlas unloading is off. Otherwise a generation that moved on since the last
// look refreshes the texture, and the atlas is stamped with this use either way.
void FRenderLayerSpriteAtlas::UpdateTextureIfNeeded() {
    FAtlas* atlas = Atlas();
    if (!FAtlasManager::AtlasUnloadingEnabled || !atlas) return;
    if (atlas->Generation() != mAtlasGeneration) UpdateTexture();
    atlas->mLastFrameUsed = static_cast<int>(engine::Time::FrameCount());
    atlas->mLastUseTime = static_cast<float>(engine::Time::Seconds());
}

void FRenderLayerSpriteAtlas::ClearStreams() {
    mVertices.clear();
    mTriangles.clear();
    mUVs.clear();
    mColors.clear();
    mColors2.clear();
    mUV2.clear();
    mUV3.clear();
    mUV4.clear();
}

void FRenderLayerSpriteAtlas::Open() {
    // A second Open returns before ClearStreams, so quads already written survive.
    if (mOpen) {
        core::FLog::Error("FRenderLayerSpriteAtlas -- nested open call, which doesn't make sense");
        return;
    }
    mOpen = true;
    ClearStreams();
    SetCameraLayer(cRestingCameraLayer);
    FCameraBatch::AddCurrentCameraRenderLayer(this);
}

void FRenderLayerSpriteAtlas::Open3D() {
    mOpen = true;
    ClearStreams();
}

void FRenderLayerSpriteAtlas::Close() {
    if (!mOpen) {
        core::FLog::Error("FRenderLayerSpriteAtlas -- trying to close when not open");
        return;
    }
    mOpen = false;
    // The upload below covers every change so far; with the flag left set, UpdateLayerMeshIfNeeded
    // would upload the same data again.
    mLayerMeshDirty = false;
    UpdateLayerMesh();
}

void FRenderLayerSpriteAtlas::UpdateLayerMesh() {
    if (!mMesh) return;
    ++UploadCount;
    mMesh->Clear();
    mMesh->SetVertices(mVertices);
    mMesh->SetUV(0, mUVs);
    mMesh->SetColors(mColors);
    mMesh->SetTints(mColors2);
    if (mUsingUV2_3_4) {
        mMesh->SetUV(1, mUV2);
        mMesh->SetUV(2, mUV3);
        mMesh->SetUV3(mUV4);
    }
    mMesh->SetTriangles(mTriangles);
    mMesh->RecalculateBounds();
}

void FRenderLayerSpriteAtlas::AddSimpleQuadList(int startVertIndex, int count) {
    core::FAssert::That(count % cVertsPerQuad == 0, "Vertex count for adding quad is not divisible by four");
    // From vertex 4 with a count of 8, the quads start at 4 and 8 and give 4 5 6, 4 6 7, 8 9 10
    // and 8 10 11.
    for (int s = startVertIndex; s + cVertsPerQuad <= startVertIndex + count; s += cVertsPerQuad) {
        const auto first = static_cast<std::uint32_t>(s);
        mTriangles.insert(mTriangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
}

void FRenderLayerSpriteAtlas::AddSimpleTriList(int startVertIndex, int count) {
    core::FAssert::That(count % 3 == 0, "Vertex count for adding triangles is not divisible by three");
    for (int i = 0; i < count; ++i) mTriangles.push_back(static_cast<std::uint32_t>(startVertIndex + i));
}

// Later records shift down by what the removed span held. With quad spans of 4, 8 and 4 vertices,
// the third starts at vertex 12 and index 18; removing the second, 8 vertices and 4 triangles,
// moves it to vertex 4 and index 6.
void FRenderLayerSpriteAtlas::RemoveByTracking(const FRLTracking& tracking) {
    auto at = std::find_if(mRenderLayerTracking.begin(), mRenderLayerTracking.end(),
                           [&](const auto& record) { return record.get() == &tracking; });
    if (at == mRenderLayerTracking.end()) {
        core::FAssert::Fail("invalid tracking index");
        return;
    }
    if (mRenderLayerTracking.size() == 1) {
        ClearStreams();
    } else {
        RemoveGeometry(tracking.mStartingVert, tracking.mNumVerts, tracking.mStartingIndex, tracking.mNumTris);
    }
    for (auto later = at + 1; later != mRenderLayerTracking.end(); ++later) {
        (*later)->mStartingVert -= tracking.mNumVerts;
        (*later)->mStartingIndex -= 3 * tracking.mNumTris;
    }
    // Erased last, since this may free the record that tracking refers to and that the loop reads.
    mRenderLayerTracking.erase(at);
    SetLayerMeshDirty();
}

void FRenderLayerSpriteAtlas::RemoveGeometry(int startVert, int verts, int triangleIndex, int numTriangles) {
    if (startVert < 0 || startVert + verts > VertexCount()) return;
    EraseRange(mVertices, startVert, verts);
    EraseRange(mUVs, startVert, verts);
    EraseRange(mColors, startVert, verts);
    EraseRange(mColors2, startVert, verts);
    EraseRange(mUV2, startVert, verts);
    EraseRange(mUV3, startVert, verts);
    EraseRange(mUV4, startVert, verts);
    const int indices = 3 * numTriangles;
    if (triangleIndex < 0 || triangleIndex + indices > IndexCount()) return;
    mTriangles.erase(mTriangles.begin() + triangleIndex, mTriangles.begin() + triangleIndex + indices);
    // Triangles behind the cut point at vertices that moved down. After removing the quad at
    // vertex 4, the indices 8 9 10 of the next one become 4 5 6. This relies on spans lying in the
    // same order in the vertices and in the triangles.
    for (auto index = mTriangles.begin() + triangleIndex; index != mTriangles.end(); ++index)
        *index -= static_cast<std::uint32_t>(verts);
}

// Finds the triangles by arithmetic, so all geometry before the start must be plain quads: vertex
// 8 begins quad 2, whose indices start at 12.
void FRenderLayerSpriteAtlas::RemoveSimpleQuadList(int startVertIndex, int numQuads) {
    RemoveGeometry(startVertIndex, numQuads * cVertsPerQuad, startVertIndex / cVertsPerQuad * cIndicesPerQuad,
                   numQuads * 2);
}

bool FRenderLayerSpriteAtlas::LogMaterialValue(const std::string& name, engine::Vector4 value) {
    auto found = mLastMaterialValues.find(name);
    if (found != mLastMaterialValues.end()) {
        const engine::Vector4 d = found->second - value;
        // The stored value stays when a near one is refused, so slow drift adds up and is reported
        // once it passes the threshold.
        if (glm::dot(d, d) < cSameValueDistanceSquared) return false;
    }
    mLastMaterialValues[name] = value;
    return true;
}

void FRenderLayerSpriteAtlas::UnlinkAtlases(const std::vector<FAtlas*>& unloaded) {
    FAtlas* atlas = Atlas();
    // An atlas that has been loaded again since the unloading keeps its texture.
    if (!atlas || atlas->IsLoaded() || std::find(unloaded.begin(), unloaded.end(), atlas) == unloaded.end()) return;
    if (mMaterial) mMaterial->SetMainTexture(nullptr);
}

}  // namespace ui2d

#include "engine/render/SkinnedMeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/MeshCopy.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"

namespace engine {
namespace {

/// The blend of the skin matrices of one vertex; the renderer's own matrix where its shares add up to nothing.
Matrix4 Blend(const BoneWeight& weight, const std::vector<Matrix4>& skin, const Matrix4& rest) {
    Matrix4 blended(0.0f);
    float total = 0.0f;
    for (std::size_t slot = 0; slot < BoneWeight::cMaxBones; ++slot) {
        const float share = weight.weights[slot];
        if (share <= 0.0f) continue;
        const int bone = weight.bones[slot];
        const bool known = bone >= 0 && static_cast<std::size_t>(bone) < skin.size();
        blended += (known ? skin[static_cast<std::size_t>(bone)] : rest) * share;
        total += share;
    }
    // Shares that do not add up to one are scaled to, so that a vertex neither shrinks nor grows.
    return total > 0.0f ? blended / total : rest;
}

}  // namespace

std::vector<GameObject*> SkinnedMeshRenderer::Bones() const {
    std::vector<GameObject*> bones;
    bones.reserve(mBones.size());
    for (const auto& bone : mBones) bones.push_back(bone.Get());
    return bones;
}

void SkinnedMeshRenderer::SetBones(const std::vector<GameObject*>& bones) {
    mBones.assign(bones.begin(), bones.end());
}

bool SkinnedMeshRenderer::Skins() const {
    return mSharedMesh && !mSharedMesh->BindPoses().empty() &&
           mSharedMesh->BoneWeights().size() == mSharedMesh->Vertices().size();
}

std::vector<Matrix4> SkinnedMeshRenderer::SkinMatrices() const {
    const Matrix4& rest = Go().LocalToWorld();
    const auto& bindPoses = mSharedMesh->BindPoses();
    std::vector<Matrix4> skin(bindPoses.size(), rest);
    for (std::size_t i = 0; i < skin.size() && i < mBones.size(); ++i)
        if (const GameObject* bone = mBones[i].Get()) skin[i] = bone->LocalToWorld() * bindPoses[i];
    return skin;
}

void SkinnedMeshRenderer::PoseInWorld(std::vector<Vector3>& positions, std::vector<Vector3>& normals) const {
    const Matrix4& rest = Go().LocalToWorld();
    const std::vector<Matrix4> skin = SkinMatrices();
    const auto& vertices = mSharedMesh->Vertices();
    const auto& weights = mSharedMesh->BoneWeights();
    const auto& restNormals = mSharedMesh->Normals();
    const bool withNormals = restNormals.size() == vertices.size();
    positions.resize(vertices.size());
    normals.resize(withNormals ? vertices.size() : 0);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Matrix4 m = Blend(weights[i], skin, rest);
        positions[i] = Vector3(m * Vector4(vertices[i], 1.0f));
        if (!withNormals) continue;
        const Vector3 turned = glm::mat3(m) * restNormals[i];
        const float length = glm::length(turned);
        normals[i] = length > 0.0f ? turned / length : restNormals[i];
    }
}

void SkinnedMeshRenderer::BakeMesh(Mesh& into) const {
    if (!mSharedMesh) {
        into.Clear();
        return;
    }
    CopyMesh(*mSharedMesh, into);
    into.SetBoneWeights({});
    into.SetBindPoses({});
    if (!Skins()) {
        // The rest shape is in the renderer's space: its scale goes in, as for a posed shape.
        std::vector<Vector3> scaled = mSharedMesh->Vertices();
        for (Vector3& p : scaled) p *= Go().LossyScale();
        into.SetVertices(std::move(scaled));
        return;
    }
    std::vector<Vector3> positions, normals;
    PoseInWorld(positions, normals);
    // World to the renderer's space less its scale: its placement undone.
    const Matrix4 placement = glm::translate(Matrix4(1.0f), Go().Position()) * glm::mat4_cast(Go().Rotation());
    const Matrix4 toBaked = glm::inverse(placement);
    const glm::mat3 turnBack = glm::mat3(toBaked);
    for (Vector3& p : positions) p = Vector3(toBaked * Vector4(p, 1.0f));
    for (Vector3& n : normals) n = turnBack * n;
    into.SetVertices(std::move(positions));
    if (!normals.empty()) into.SetNormals(std::move(normals));
}

void SkinnedMeshRenderer::AddDraws(DrawList& list) {
    if (!mSharedMesh) return;
    if (!Skins()) {
        list.AddMesh(GetMaterial(), mSharedMesh.Get(), Go().LocalToWorld(), SortingLayer(), SortingOrder());
        return;
    }
    if (!mPosed) mPosed = Mesh::Create();
    // Taken whole each time: the shared mesh may have been refilled or swapped since.
    CopyMesh(*mSharedMesh, *mPosed);
    std::vector<Vector3> positions, normals;
    PoseInWorld(positions, normals);
    mPosed->SetVertices(std::move(positions));
    if (!normals.empty()) mPosed->SetNormals(std::move(normals));
    list.AddMesh(GetMaterial(), mPosed.Get(), Matrix4(1.0f), SortingLayer(), SortingOrder());
}

void SkinnedMeshRenderer::RegisterFactory() {
    // {"rootBone": path, "bones": [path, ...]}; the mesh comes from code.
    ComponentFactories::Add("SkinnedMeshRenderer", [](const ComponentFields& fields) -> Ref<Component> {
        auto skin = Make<SkinnedMeshRenderer>();
        skin->SetRootBone(fields.Object("rootBone"));
        skin->SetBones(fields.Objects("bones"));
        return skin;
    });
}

}  // namespace engine

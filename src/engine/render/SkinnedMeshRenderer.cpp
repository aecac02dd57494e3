#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"

namespace engine {

std::vector<GameObject*> SkinnedMeshRenderer::Bones() const {
    std::vector<GameObject*> bones;
    bones.reserve(mBones.size());
    for (const auto& bone : mBones) bones.push_back(bone.Get());
    return bones;
}

void SkinnedMeshRenderer::SetBones(const std::vector<GameObject*>& bones) {
    mBones.assign(bones.begin(), bones.end());
}

void SkinnedMeshRenderer::BakeMesh(Mesh& into) const {
    into.Clear();
    if (!mSharedMesh) return;
    into.SetVertices(mSharedMesh->Vertices());
    into.SetColors(mSharedMesh->Colors());
    into.SetTints(mSharedMesh->Tints());
    for (int channel = 0; channel < 3; ++channel) into.SetUV(channel, mSharedMesh->UV(channel));
    into.SetUV3(mSharedMesh->UV3());
    into.SetTriangles(mSharedMesh->Triangles());
    into.RecalculateBounds();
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

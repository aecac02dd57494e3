#include "anim/fx/FSkeletonRemap.h"

#include <algorithm>

#include "anim/fx/FSkeletonRemapTracker.h"
#include "core/FLog.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/render/MeshCopy.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "ui2d/FUtil.h"

namespace game {

namespace {

/// The name a source bone is looked for by: its own, or the destination override at the same place of the
/// attachment's override list (wrapping round a shorter destination list).
std::string MappedName(const std::string& name, const std::vector<std::string>* attachmentBoneOverrides,
                       const std::vector<std::string>* destinationBoneOverrides) {
    if (!attachmentBoneOverrides || !destinationBoneOverrides || destinationBoneOverrides->empty()) return name;
    auto at = std::find(attachmentBoneOverrides->begin(), attachmentBoneOverrides->end(), name);
    if (at == attachmentBoneOverrides->end()) return name;
    const auto k = static_cast<std::size_t>(at - attachmentBoneOverrides->begin());
    return (*destinationBoneOverrides)[k % destinationBoneOverrides->size()];
}

/// Pieces hung on a clothing bone that are neither bones of the clothing nor named like a host bone move onto
/// the host bone (a root when it did not map). They are gathered first, so that moving them skips none.
void MoveLoosePieces(engine::GameObject& sourceBone, engine::GameObject* mapped,
                     const std::vector<engine::GameObject*>& sourceBones,
                     const std::vector<engine::GameObject*>& hostBones, FSkeletonRemapTracker* tracker) {
    std::vector<engine::GameObject*> pieces;
    for (int i = 0; i < sourceBone.ChildCount(); ++i) {
        engine::GameObject* child = sourceBone.Child(i);
        const bool isBone = std::find(sourceBones.begin(), sourceBones.end(), child) != sourceBones.end();
        if (!isBone && !ui2d::FUtil::FindBone(child->Name(), hostBones)) pieces.push_back(child);
    }
    for (engine::GameObject* piece : pieces) {
        piece->SetParent(mapped);
        if (tracker) tracker->TrackRigidAttachment(*piece, &sourceBone);
    }
}

}  // namespace

FSkeletonRemapInfo FSkeletonRemap::CreateSkeletonRemap(engine::SkinnedMeshRenderer& source,
                                                       engine::SkinnedMeshRenderer& dest,
                                                       FSkeletonRemapTracker* tracker,
                                                       const std::vector<std::string>* attachmentBoneOverrides,
                                                       const std::vector<std::string>* destinationBoneOverrides) {
    if (tracker) tracker->TrackSkin(source);
    const std::vector<engine::GameObject*> hostBones = dest.Bones();
    const std::vector<engine::GameObject*> sourceBones = source.Bones();
    FSkeletonRemapInfo info;
    // A copy of the rest mesh with its weights and bind poses, for the attachment to own and skin on the host.
    info.RemapMesh = engine::Mesh::Create();
    if (engine::Mesh* shared = source.SharedMesh()) engine::CopyMesh(*shared, *info.RemapMesh);
    if (engine::GameObject* root = source.RootBone()) info.RootBone = ui2d::FUtil::FindBone(root->Name(), hostBones);
    for (engine::GameObject* bone : sourceBones) {
        if (!bone) {
            info.BoneList.push_back(nullptr);
            continue;
        }
        const std::string name = MappedName(bone->Name(), attachmentBoneOverrides, destinationBoneOverrides);
        engine::GameObject* mapped = ui2d::FUtil::FindBone(name, hostBones);
        info.BoneList.push_back(mapped);
        if (!mapped)
            core::FLog::Log("could not map bone: " + name + "  in " + source.Go().Name() + " to " + dest.Go().Name());
        MoveLoosePieces(*bone, mapped, sourceBones, hostBones, tracker);
        if (!mapped) continue;
        if (bone->GetComponent<engine::Collider3D>()) {
            engine::GameObject* formerParent = bone->Parent();
            bone->SetParent(mapped);
            bone->SetLocalPosition(engine::Vector3(0.0f));
            bone->SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
            bone->SetLocalScale(engine::Vector3(1.0f));
            bone->SetName("_remap_" + source.Go().Name());
            if (tracker) tracker->TrackRigidAttachment(*bone, formerParent);
        }
        if (tracker) tracker->AddTag(mapped->Name());
    }
    return info;
}

}  // namespace game

/*
 * Hangs a skinned attachment on a host object and rebinds its meshes to the bones of one of the
 * host's skinned meshes. The host mesh comes from an explicit name, from the host's slot data, or
 * failing both from the first skinned mesh found. Both lookups that can fail are done before the
 * attachment is parented, so a refused attachment leaves the host unchanged. The overload taking a
 * prefab name clones the prefab, uses the same path and destroys the clone on failure.
 */
#include "anim/fx/FGameObjectExtensions.h"

#include "anim/fx/FSkeletonRemap.h"
#include "anim/fx/FSkeletonRemapTracker.h"
#include "anim/fx/FSlotBoneNames.h"
#include "core/FLog.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/ObjectTemplate.h"
#include "ui2d/FUtil.h"

namespace game {

namespace {

constexpr std::string_view cNoSkin = "could not find skinned mesh renderer in ";

/// The name of the host's mesh that serves the slot: the slot's own mesh name, else the mesh whose bones hold
/// the slot's first bone; empty when neither says.
std::string DestinationMeshName(engine::GameObject& obj, std::string_view attachToMeshName,
                                std::string_view remapTagName) {
    // An explicit mesh name wins over the slot data and is not checked here; a wrong one shows up
    // when the caller finds no such mesh.
    if (!attachToMeshName.empty()) return std::string(attachToMeshName);
    auto* slots = obj.GetComponent<FSlotBoneNames>();
    if (!slots) return {};
    if (auto mesh = slots->GetSlotMeshName(remapTagName); mesh && !mesh->empty()) return *mesh;
    const std::vector<std::string>* bones = slots->GetBoneNamesForSlot(remapTagName);
    if (!bones || bones->empty()) return {};
    // Only the slot's first bone is tested, and the first mesh that holds it decides. For a slot
    // listing "hand" and "arm", a mesh with "hand" is taken even if it lacks "arm".
    for (auto* skin : obj.GetComponentsInChildren<engine::SkinnedMeshRenderer>())
        if (ui2d::FUtil::FindBone(bones->front(), skin->Bones())) return skin->Go().Name();
    return {};
}

}  // namespace

bool FGameObjectExtensions::AddSkinnedAttachment(engine::GameObject& obj, engine::GameObject& attachmentInstance,
                                                 std::string_view attachToMeshName, std::string_view remapTagName,
                                                 const std::vector<std::string>* destinationBoneOverrides) {
    constexpr bool cIncludeInactive = true;
    // Inactive children count, so an attachment whose meshes are switched off is still accepted.
    if (!attachmentInstance.GetComponentInChildren<engine::SkinnedMeshRenderer>(cIncludeInactive)) {
        core::FLog::KilnError(std::string(cNoSkin) + attachmentInstance.Name());
        return false;
    }
    const std::string meshName = DestinationMeshName(obj, attachToMeshName, remapTagName);
    // An empty name is no error: it means that neither the caller nor the slot data chose a mesh,
    // and the host's first skinned mesh serves.
    auto* dest = meshName.empty()
                     ? GetComponentInChildrenWithInactive<engine::SkinnedMeshRenderer>(obj)
                     : GetComponentInChildrenWithInactive<engine::SkinnedMeshRenderer>(obj, std::string_view(meshName));
    if (!dest) {
        core::FLog::KilnError(std::string(cNoSkin) + obj.Name());
        return false;
    }
    // Stays null unless the attachment has slot data of its own and a tag was given. These names
    // belong to the attachment's side, while destinationBoneOverrides comes from the caller.
    const std::vector<std::string>* attachmentOverrides = nullptr;
    if (auto* slots = attachmentInstance.GetComponent<FSlotBoneNames>(); slots && !remapTagName.empty())
        attachmentOverrides = slots->GetBoneNamesForSlot(remapTagName);
    // From here on the scene is changed and no error return follows.
    AddAttachment(obj, attachmentInstance);
    // One tracker on the attachment serves the remaps of all its meshes, and one that already
    // exists is reused.
    auto* tracker = ui2d::FUtil::GetOrCreateComponent<FSkeletonRemapTracker>(attachmentInstance);
    for (auto* skin : attachmentInstance.GetComponentsInChildren<engine::SkinnedMeshRenderer>()) {
        FSkeletonRemapInfo info =
            FSkeletonRemap::CreateSkeletonRemap(*skin, *dest, tracker, attachmentOverrides, destinationBoneOverrides);
        // Root bone, bone list and mesh come from one remap and have to be set together, because
        // the bone indices in a skinned mesh refer to positions in its bone list.
        skin->SetRootBone(info.RootBone);
        skin->SetBones(info.BoneList);
        skin->SetSharedMesh(info.RemapMesh.Get());
        // The remapped mesh is made for this attachment, so it is registered for cleanup on the
        // attachment and not on the host.
        AddCleanupObject(attachmentInstance, info.RemapMesh.Get());
    }
    return true;
}

engine::GameObject* FGameObjectExtensions::AddSkinnedAttachment(engine::GameObject& obj,
                                                                std::string_view attachmentPrefabName,
                                                                std::string_view attachToMeshName,
                                                                std::string_view remapTagName,
                                                                const std::vector<std::string>* destinationBones) {
    // A missing prefab is reported before anything is created. The caller gets null both here and
    // when attaching fails, and otherwise a plain pointer that carries no ownership.
    engine::ObjectTemplate* prefab = ui2d::FUtil::LoadPrefab(attachmentPrefabName);
    if (!prefab) {
        core::FLog::KilnError("Could not find attachment prefab: " + std::string(attachmentPrefabName));
        return nullptr;
    }
    constexpr engine::Vector3 cOrigin{0.0f};
    engine::Ref<engine::GameObject> clone = Clone(*prefab, cOrigin);
    if (!AddSkinnedAttachment(obj, *clone, attachToMeshName, remapTagName, destinationBones)) {
        // Nobody would own the instance: it goes rather than stand about in the scene.
        clone->Destroy();
        return nullptr;
    }
    return clone.Get();
}

}  // namespace game

/*
 * Records how clothing was attached to a host skeleton and uses those records to turn it into free
 * debris. During remapping, skins and moved pieces are logged here along with the names of the
 * host bones as tags. Detach then gathers the pieces back under this object, bakes the skins into
 * plain meshes, adds physics and removes the tracker itself.
 */
#include "anim/fx/FSkeletonRemapTracker.h"

#include <algorithm>
#include <utility>

#include "anim/fx/FDebrisTracker.h"
#include "anim/fx/FGameObjectExtensions.h"
#include "core/FAssert.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/ComponentFactories.h"
#include "ui2d/FUtil.h"

namespace game {

void FSkeletonRemapTracker::RegisterFactory() {
    engine::ComponentFactories::Add<FSkeletonRemapTracker>("FSkeletonRemapTracker");
}

// Has to be called before the skin is bound to the host, since it stores the root and bones that
// the skin has at that moment.
void FSkeletonRemapTracker::TrackSkin(engine::SkinnedMeshRenderer& skin) {
    FRemapSkinEntry entry;
    entry.Skin = &skin;
    entry.OriginalRootBone = skin.RootBone();
    for (engine::GameObject* bone : skin.Bones()) entry.OriginalBoneList.emplace_back(bone);
    mSkinEntries.push_back(std::move(entry));
}

void FSkeletonRemapTracker::TrackRigidAttachment(engine::GameObject& attachment, engine::GameObject* originalParent) {
    // Keeps one record per piece, found by address.
    for (RigidAttachment& known : mRigidAttachments) {
        if (known.attachment.Get() != &attachment) continue;
        known.originalParent = originalParent;
        return;
    }
    mRigidAttachments.push_back({engine::Weak<engine::GameObject>(&attachment), engine::Weak(originalParent)});
}

bool FSkeletonRemapTracker::HasAnyTag(const std::vector<std::string>& tags) const {
    return std::any_of(tags.begin(), tags.end(), [this](const std::string& tag) { return HasTag(tag); });
}

void FSkeletonRemapTracker::BakeSkin(const FRemapSkinEntry& entry, engine::Vector3 scale) {
    engine::SkinnedMeshRenderer* skin = entry.Skin.Get();
    if (!skin) return;
    auto baked = engine::Mesh::Create();
    skin->BakeMesh(*baked);
    // A mirrored tracker would turn the baked triangles inside out.
    if (scale.x < 0.0f) {
        std::vector<std::uint32_t> triangles = baked->Triangles();
        // Swapping the outer corners reverses the winding, so (0, 1, 2) becomes (2, 1, 0).
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) std::swap(triangles[i], triangles[i + 2]);
        baked->SetTriangles(std::move(triangles));
    }
    engine::GameObject& object = skin->Go();
    // The reciprocal cancels the tracker's scale: under a scale of 2 the object gets 0.5.
    object.SetLocalScale(engine::Vector3(1.0f / scale.x, 1.0f / scale.y, 1.0f / scale.z));
    auto* drawn = object.AddComponent<engine::MeshRenderer>();
    drawn->SetMesh(baked.Get());
    // Material and mesh are handed over before the skin is destroyed, as the material is read from
    // it.
    drawn->SetMaterial(skin->GetMaterial());
    skin->Destroy();
}

void FSkeletonRemapTracker::Detach(engine::GameObject* ignoreCollisionsObject, int newPhysicsLayer,
                                   engine::GameObject* newParent) {
    constexpr bool cKeepWorldPlace = true;
    // Taken before the move, which may fold a mirroring into a turn.
    const engine::Vector3 scale = Go().LossyScale();
    Go().SetParent(newParent, cKeepWorldPlace);
    // Pieces hanging on host bones come back first, so that they fall with the clothing and the
    // recursive collision and layer steps below reach them.
    for (const RigidAttachment& piece : mRigidAttachments)
        if (piece.attachment) piece.attachment->SetParent(&Go(), cKeepWorldPlace);
    for (const FRemapSkinEntry& entry : mSkinEntries) BakeSkin(entry, scale);
    // An existing body is reused; it may have been kinematic while worn, so it is freed
    // explicitly.
    auto* body = ui2d::FUtil::GetOrCreateComponent<engine::Rigidbody3D>(Go());
    body->SetKinematic(false);
    if (ignoreCollisionsObject) FGameObjectExtensions::IgnoreCollisionRecursive(Go(), *ignoreCollisionsObject);
    if (newPhysicsLayer >= 0) FGameObjectExtensions::SetLayerRecursive(Go(), newPhysicsLayer);
    FDebrisTracker::AddItem(Go());
    // Removes only this component, and comes last because the steps above use its records; the
    // object lives on as debris.
    Destroy();
}

void FSkeletonRemapTrackerExtensions::AddSkinnedAttachmentTag(engine::GameObject& obj, std::string_view tag) {
    auto* tracker = obj.GetComponent<FSkeletonRemapTracker>();
    if (!tracker) {
        core::FAssert::Fail("Adding tag to something that isn't an attachment: " + obj.Name());
        return;
    }
    tracker->AddTag(tag);
}

}  // namespace game

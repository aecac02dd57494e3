/*
 * Keeps Refs to materials and other resources in components on a scene object and lets go of them
 * when the component is destroyed. Entries are compared by address, so equal but separate copies
 * are each kept, and null is ignored.
 */
#include "anim/fx/FMaterialCleanup.h"

#include <algorithm>

namespace game {

void FMaterialCleanup::AddMaterial(engine::Material* material) {
    if (!material) return;
    const bool known =
        std::any_of(mMaterials.begin(), mMaterials.end(),
                    [material](const engine::Ref<engine::Material>& held) { return held.Get() == material; });
    if (!known) mMaterials.emplace_back(material);
}

void FCleanupHelper::AddCleanupObject(engine::Object* object) {
    if (!object) return;
    const bool known = std::any_of(mCleanupObjects.begin(), mCleanupObjects.end(),
                                   [object](const engine::Ref<engine::Object>& held) { return held.Get() == object; });
    if (!known) mCleanupObjects.emplace_back(object);
}

// Ends the hold early; an object that is not in the list changes nothing.
void FCleanupHelper::RemoveCleanupObject(engine::Object* object) {
    std::erase_if(mCleanupObjects, [object](const engine::Ref<engine::Object>& held) { return held.Get() == object; });
}

// The component is added even when the material is null, and its list then stays empty.
void FMaterialCleanupHelper::TrackMaterialForCleanup(engine::GameObject& gameObj, engine::Material* material) {
    auto* cleanup = gameObj.GetComponent<FMaterialCleanup>();
    if (!cleanup) cleanup = gameObj.AddComponent<FMaterialCleanup>();
    cleanup->AddMaterial(material);
}

}  // namespace game

/*
 * Makes tinted spheres from a pooled template and keeps a map of items by unit id, which other
 * code fills through Items. A working renderer has to come from Create, as it alone allocates the
 * map; Destroy frees it, and Items returns null from then on. Showing and hiding act on the owner
 * object as a whole, not on single spheres.
 */
#include "debug/tools/FDebugCollisionVolumeRenderer.h"

#include "app/FApp.h"
#include "engine/render/MeshRenderer.h"
#include "world/FLazyPrefabPool.h"

namespace game {

FDebugCollisionVolumeRenderer* FDebugCollisionVolumeRenderer::Create(engine::GameObject& parent,
                                                                     const std::string& name) {
    engine::Ref<engine::GameObject> object = engine::GameObject::Create(name, &parent);
    auto* renderer = object->AddComponent<FDebugCollisionVolumeRenderer>();
    renderer->mItems = std::make_unique<std::map<int, std::unique_ptr<FDebugCollisionVolumeItem>>>();
    renderer->Enable(false);
    return renderer;
}

void FDebugCollisionVolumeRenderer::Enable(bool enable) {
    if (engine::GameObject* object = Owner()) object->SetActive(enable);
}

bool FDebugCollisionVolumeRenderer::IsEnabled() const {
    const engine::GameObject* object = Owner();
    return object && object->ActiveSelf();
}

engine::Ref<engine::GameObject> FDebugCollisionVolumeRenderer::MakeSphereObject(engine::Color color) const {
    if (!FApp::PrefabPool) return nullptr;
    engine::Ref<engine::GameObject> sphere = FApp::PrefabPool->GetObject(cSphereTemplate);
    if (!sphere) return nullptr;
    // A template without a renderer or material still yields a sphere, only untinted.
    if (auto* renderer = sphere->GetComponent<engine::MeshRenderer>(); renderer && renderer->GetMaterial())
        renderer->InstanceMaterial()->SetMainColor(color);
    return sphere;
}

void FDebugCollisionVolumeRenderer::Destroy() {
    // The map is already gone on a second call, so only the owner is looked at again.
    if (mItems) {
        for (auto& [unitID, item] : *mItems) {
            if (item->mVolume) item->mVolume->Destroy();
            item->mVolume = nullptr;
        }
        mItems->clear();
        mItems.reset();
    }
    if (engine::GameObject* object = Owner()) object->Destroy();
}

}  // namespace game

/*
 * Holds two small scene components and their registration. One finds a mesh collider among its
 * object and children on Awake and reassigns its mesh on every Update; the other loads a named
 * scene on Awake.
 */
#include "world/effects/FSceneComponents.h"

#include "engine/physics3d/Collider3D.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/Scene.h"

namespace game {

void FSelectionHack::RegisterFactory() {
    engine::ComponentFactories::Add<FSelectionHack>("FSelectionHack");
}

void FSelectionHack::Awake() {
    constexpr bool cIncludeInactive = true;
    for (auto* collider : Go().GetComponentsInChildren<engine::MeshCollider3D>(cIncludeInactive)) {
        // Inactive children are searched too, but the first collider that is active and enabled at
        // this moment wins; if there is none, Update does nothing.
        if (collider->IsActiveAndEnabled()) {
            mMeshCollider = collider;
            return;
        }
    }
}

void FSelectionHack::Update() {
    engine::MeshCollider3D* collider = mMeshCollider.Get();
    if (!collider) return;
    // Setting the same mesh anew makes the physics read its triangles again.
    engine::Ref<engine::Mesh> mesh(collider->SharedMesh());
    // The local reference holds the mesh while the collider points at none.
    collider->SetSharedMesh(nullptr);
    collider->SetSharedMesh(mesh.Get());
}

void FDependsOnScene::RegisterFactory() {
    engine::ComponentFactories::Add("FDependsOnScene", [](const engine::ComponentFields& fields) {
        auto component = engine::Make<FDependsOnScene>();
        component->SceneName = fields.String("SceneName", "");
        return engine::Ref<engine::Component>(component);
    });
}

void FDependsOnScene::Awake() {
    // Additive mode leaves the scenes already loaded in place.
    engine::Scene::Load(SceneName, engine::SceneLoadMode::Additive);
}

engine::Task FDependsOnScene::EditorLoadScene() {
    co_await engine::NextFrame();
}

}  // namespace game

/*
 * Gathers the rigid bodies of an object tree once, on waking, and switches them between kinematic
 * and free as one group. The bodies are held weakly, so one destroyed later is passed over.
 */
#include "anim/fx/FRagdollHelper.h"

#include <algorithm>

#include "engine/physics3d/Rigidbody3D.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"

namespace game {

void FRagdollHelper::RegisterFactory() {
    // "IgnoreRigidBodies": paths of the objects whose bodies stay as they are.
    engine::ComponentFactories::Add("FRagdollHelper", [](const engine::ComponentFields& fields) {
        auto ragdoll = engine::Make<FRagdollHelper>();
        for (engine::GameObject* object : fields.Objects("IgnoreRigidBodies"))
            ragdoll->IgnoreRigidBodies.emplace_back(object);
        ragdoll->StartKinematic = fields.Bool("StartKinematic", ragdoll->StartKinematic);
        return engine::Ref<engine::Component>(ragdoll);
    });
}

// IgnoreRigidBodies has to be filled before this runs, as the factory does; later changes to it,
// or bodies added to the tree afterwards, have no effect.
void FRagdollHelper::Awake() {
    // Bodies on inactive objects are collected too, so they follow later switches.
    constexpr bool cIncludeInactive = true;
    for (auto* body : Go().GetComponentsInChildren<engine::Rigidbody3D>(cIncludeInactive)) {
        const bool ignored = std::any_of(IgnoreRigidBodies.begin(), IgnoreRigidBodies.end(),
                                         [body](const auto& object) { return object.Get() == body->Owner(); });
        if (!ignored) mBodies.emplace_back(body);
    }
    SetKinematic(StartKinematic);
}

void FRagdollHelper::SetKinematic(bool kinematic) {
    for (const auto& body : mBodies)
        if (body) body->SetKinematic(kinematic);
}

}  // namespace game

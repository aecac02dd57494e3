/*
 * Fires one explosion when the component starts and then destroys the component. Two separate
 * sphere queries around the object do the work: a receiver on an object within DestructibleRadius
 * is told to break, then non-kinematic bodies within Radius are pushed.
 */
#include "world/FExplosionForceInArea.h"

#include <algorithm>
#include <vector>

#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/scene/ComponentFactories.h"
#include "world/FExplosionReceiver.h"

namespace game {

void FExplosionForceInArea::RegisterFactory() {
    engine::ComponentFactories::Add("FExplosionForceInArea", [](const engine::ComponentFields& fields) {
        auto explosion = engine::Make<FExplosionForceInArea>();
        explosion->Radius = fields.Float("Radius", cDefaultRadius);
        explosion->DestructibleRadius = fields.Float("DestructibleRadius", cDefaultDestructibleRadius);
        explosion->Force = fields.Float("Force", cDefaultForce);
        explosion->UpwardsModifier = fields.Float("UpwardsModifier", 1.0f);
        return engine::Ref<engine::Component>(explosion);
    });
}

// The order matters: BlastBodies makes its own query, so it meets the scene as the receivers have
// left it.
void FExplosionForceInArea::Start() {
    BreakDestructibles();
    BlastBodies();
    Destroy();
}

void FExplosionForceInArea::BreakDestructibles() {
    const engine::Vector3 position = Go().Position();
    // An object with several colliders breaks once.
    std::vector<engine::GameObject*> broken;
    for (auto* collider : engine::Physics3D::OverlapSphere(position, DestructibleRadius)) {
        engine::GameObject* object = collider->Owner();
        if (!object || std::find(broken.begin(), broken.end(), object) != broken.end()) continue;
        for (const auto& component : object->Components()) {
            // The receiver interface is not a component type itself, so it is found by casting
            // each component.
            auto* receiver = dynamic_cast<FExplosionReceiver*>(component.Get());
            if (!receiver || component->IsDestroyed()) continue;
            broken.push_back(object);
            // The receiver gets the blast's full Radius, not the smaller distance that selected
            // it: by default 10, though only objects within 3 are reached.
            receiver->NearbyExplosion(position, Radius, Force, false);
            break;
        }
    }
}

void FExplosionForceInArea::BlastBodies() {
    const engine::Vector3 position = Go().Position();
    std::vector<engine::Rigidbody3D*> pushed;
    for (auto* collider : engine::Physics3D::OverlapSphere(position, Radius)) {
        engine::Rigidbody3D* body = collider->AttachedRigidbody();
        if (!body || body->IsKinematic() || std::find(pushed.begin(), pushed.end(), body) != pushed.end()) continue;
        // Without this list a body with two colliders would be pushed twice, with 600 instead of
        // 300.
        pushed.push_back(body);
        body->AddExplosionForce(Force, position, Radius, UpwardsModifier);
    }
}

}  // namespace game

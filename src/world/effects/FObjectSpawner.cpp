/*
 * Throws a random number of pooled objects out from a point, each with a random turn and, if set,
 * a push along the surface normal. DoSpawn settles how many to try and where; SpawnOne fires the
 * named impact effect, takes an object from FApp::PrefabPool, places and pushes it, and hands it
 * to FDebrisTracker. The draws share the generic generator, so changing their order changes what
 * later draws give.
 */
#include "world/effects/FObjectSpawner.h"

#include <nlohmann/json.hpp>

#include "anim/fx/FDebrisTracker.h"
#include "app/FApp.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "math/FRandom.h"
#include "world/FLazyPrefabPool.h"
#include "world/effects/FImpactEffect.h"

namespace game {

void FObjectSpawner::RegisterFactory() {
    engine::ComponentFactories::Add("FObjectSpawner", [](const engine::ComponentFields& fields) {
        auto spawner = engine::Make<FObjectSpawner>();
        spawner->SpawnOnTouch = fields.Bool("SpawnOnTouch", spawner->SpawnOnTouch);
        spawner->ImpactEffectName = fields.String("ImpactEffectName");
        spawner->MinObjectsToSpawn = fields.Int("MinObjectsToSpawn", spawner->MinObjectsToSpawn);
        spawner->MaxObjectsToSpawn = fields.Int("MaxObjectsToSpawn", spawner->MaxObjectsToSpawn);
        for (auto* location : fields.Objects("SpawnLocations")) spawner->SpawnLocations.emplace_back(location);
        const auto& json = fields.Json();
        if (const auto names = json.find("ObjectsToSpawn"); names != json.end() && names->is_array())
            for (const auto& name : *names)
                if (name.is_string()) spawner->ObjectsToSpawn.push_back(name.get<std::string>());
        spawner->ForceAlongNormal = fields.Float("ForceAlongNormal", spawner->ForceAlongNormal);
        return engine::Ref<engine::Component>(spawner);
    });
}

void FObjectSpawner::DoSpawn(engine::Vector3 position, engine::Vector3 normal) {
    // SpawnOne indexes ObjectsToSpawn up to size - 1, so an empty list must stop here.
    if (ObjectsToSpawn.empty() || MaxObjectsToSpawn < MinObjectsToSpawn) return;
    math::FRandom& random = math::FRandom::Generic();
    const int count = random.RangeInt(MinObjectsToSpawn, MaxObjectsToSpawn);
    const engine::Vector3 basePoint = position + normal * cNormalOffset;
    for (int i = 0; i < count; ++i) {
        engine::Vector3 point = basePoint;
        // Spawn locations replace the hit point altogether, while the normal still directs the
        // push.
        if (!SpawnLocations.empty()) {
            const int pick = random.RangeInt(0, static_cast<int>(SpawnLocations.size()) - 1);
            auto* location = SpawnLocations[static_cast<std::size_t>(pick)].Get();
            // A location that no longer exists uses up its turn, so fewer objects than count may
            // appear.
            if (!location) continue;
            point = location->Position();
        }
        SpawnOne(point, normal);
    }
}

void FObjectSpawner::SpawnOne(engine::Vector3 point, engine::Vector3 normal) {
    math::FRandom& random = math::FRandom::Generic();
    // The name is looked up again for each object, and an unknown one is passed over. The effect
    // fires even when the pool then gives no object.
    if (!ImpactEffectName.empty())
        if (auto* effect = FImpactEffectManager::GetImpactEffect(ImpactEffectName))
            effect->SpawnAtPosition(point, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    const std::string& name =
        ObjectsToSpawn[static_cast<std::size_t>(random.RangeInt(0, static_cast<int>(ObjectsToSpawn.size()) - 1))];
    engine::Ref<engine::GameObject> object = FApp::PrefabPool ? FApp::PrefabPool->GetObject(name) : nullptr;
    if (!object) return;
    object->SetPosition(point);
    const math::FixVector3 turn = random.RandomDirectionFixVector3();
    // Each component becomes an angle about its own axis: 0.5 gives half of cFullTurnDegrees, and
    // -0.5 the same angle the other way.
    object->SetRotation(engine::Euler(static_cast<float>(turn.x) * cFullTurnDegrees,
                                      static_cast<float>(turn.y) * cFullTurnDegrees,
                                      static_cast<float>(turn.z) * cFullTurnDegrees));
    // Every body found gets the same impulse, so heavier parts leave more slowly: with a unit
    // normal, a force of 6 changes the speed of a mass of 2 by 3. Zero or less gives no push.
    if (ForceAlongNormal > 0.0f)
        for (auto* body : object->GetComponentsInChildren<engine::Rigidbody3D>(true))
            body->AddForce(normal * ForceAlongNormal, engine::ForceMode3D::Impulse);
    FDebrisTracker::AddItem(*object);
}

}  // namespace game

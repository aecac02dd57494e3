/*
 * Adds up scaled frame time until the delay is reached, then looks the effect up by name, spawns
 * it at the object's current place and rotation, and destroys itself.
 */
#include "world/effects/FSpawnImpactEffect.h"

#include "engine/Time.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "world/effects/FImpactEffect.h"

namespace game {

void FSpawnImpactEffect::RegisterFactory() {
    engine::ComponentFactories::Add("FSpawnImpactEffect", [](const engine::ComponentFields& fields) {
        auto spawn = engine::Make<FSpawnImpactEffect>();
        spawn->Delay = fields.Float("Delay", spawn->Delay);
        spawn->ImpactEffect = fields.String("ImpactEffect");
        return engine::Ref<engine::Component>(spawn);
    });
}

void FSpawnImpactEffect::Update() {
    mElapsed += engine::Time::DeltaTime();
    if (mElapsed < Delay) return;
    if (auto* effect = FImpactEffectManager::GetImpactEffect(ImpactEffect))
        effect->SpawnAtPosition(Go().Position(), Go().Rotation());
    // Reached even when no effect has that name, so the look-up happens once and is not retried
    // every frame.
    Destroy();
}

}  // namespace game

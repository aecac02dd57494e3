/*
 * Spawns a prop through the thrower's world and animates its object with two tweens of equal
 * length, one sideways and one downwards. The downward one ends in PoofAway, which kills the prop.
 */
#include "units/FPropToss.h"

#include "engine/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "math/FRandom.h"
#include "units/FUnit.h"
#include "world/FWorld.h"

namespace game {

FUnit* FPropToss::Toss(FUnit& thrower, const std::string& propName, bool force) {
    FWorld* world = thrower.World();
    if (!world) return nullptr;
    int id = -1;
    if (world->SpawnUnitAtPosition(propName, thrower.TilePosition(), id, force) != FRoom::SpawnUnitResult::Success)
        return nullptr;
    // The id stays -1 unless the spawn fills it in, so it is tested before the lookup.
    FUnit* prop = id >= 0 ? world->GetUnitByID(id) : nullptr;
    engine::GameObject* go = prop ? prop->GO() : nullptr;
    if (!go) return nullptr;
    const engine::Vector3 at = thrower.Position();
    // The start height cancels cDrop: from a thrower at y 3 the prop goes from 3.5 back to 3.
    go->SetPosition({at.x, at.y + cStartHeight, at.z});
    const bool right = math::FRandom::Generic().RandBool();
    // World-update tweens, so that the thing stops while the world's logic is paused.
    engine::TweenEngine::By(go, "PositionX", right ? cSideways : -cSideways, cSeconds)
        ->SetEase(engine::Ease::QuadOut)
        ->SetUpdate(engine::TweenUpdate::Manual);
    engine::TweenEngine::By(go, "PositionY", cDrop, cSeconds)
        ->SetEase(engine::Ease::BounceOut)
        ->SetUpdate(engine::TweenUpdate::Manual)
        ->OnComplete([weakProp = engine::Weak<FUnit>(prop)] { PoofAway(weakProp.Get()); });
    return prop;
}

void FPropToss::PoofAway(FUnit* prop) {
    FWorld* world = prop ? prop->World() : nullptr;
    if (!world) return;
    // The tweens moved the object, so the tile position is brought into line before the effect and
    // the death use the prop.
    prop->SyncTilePosition();
    world->SpawnEffect("PoofEffect", prop, {0, 0}, cPoofSortingOrder);
    prop->Die();
}

}  // namespace game

/*
 * Kills the owner once: marks it dead, plays its death animation or a puff of smoke, and asks the
 * world to remove it. Stop runs the same DoWork, so the guard at its top keeps a second call from
 * repeating the death.
 */
#include "units/actions/FUnitActionDeath.h"

#include "app/FApp.h"
#include "engine/GameObject.h"
#include "units/FUnit.h"
#include "world/FWorld.h"

namespace game {

namespace {

constexpr int cEffectSortingOrder = 200;

}  // namespace

FUnitActionDeath::FUnitActionDeath(int newID, FUnit* owner) : FUnitActionWork(newID, owner, owner) {}

void FUnitActionDeath::DoWork() {
    engine::Ref<FUnit> owner(Owner());
    if (mDed || !owner || !owner->Alive()) return;
    FWorld* world = owner->World();
    owner->SetAlive(false);
    float removalDelay = 0;
    if (owner->PlayAnim("Death", false, std::nullopt, true)) {
        // The body stays for the length of the animation; without one the delay remains 0 and an
        // effect takes its place.
        removalDelay = owner->GetCurrentAnimLength();
        if (world && world->GetUnitByID(owner->ID) == owner.Get()) {
            owner->SetObstructs(false);
            if (engine::GameObject* go = owner->GO())
                if (engine::GameObject* shadow = go->Find("Shadow")) shadow->SetActive(false);
        }
    } else if (world) {
        if (owner->IsTag("EnemyCharacter")) {
            owner->PlaySoundSet("PistolGuard_Death");
            world->SpawnEffect("DeathPoofEffect", owner->Position2(), cEffectSortingOrder);
        } else {
            world->SpawnEffect("PoofEffect", owner->Position2(), cEffectSortingOrder);
        }
    }
    if (world) world->RemoveUnit(owner.Get(), removalDelay);
    mDed = true;
}

}  // namespace game

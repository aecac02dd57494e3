/*
 * Counts hits on a breakable unit and breaks it when the count runs out. An "Attacked" message
 * from a permitted attacker leads to DoOpen, which spends one hit and calls Break at zero; Break
 * changes or removes the unit and schedules its loot, with mHasDroppedLoot limiting that to one
 * drop.
 */
#include "units/props/FUnitAIOpenable.h"

#include "app/FGameUtil.h"
#include "units/FUnit.h"
#include "units/FUnitAIRegistry.h"
#include "world/FWorld.h"

namespace game {

FUnitAIOpenable::FUnitAIOpenable(FUnit* owner) : FUnitAIBase(owner), mNumHitsNeeded(owner ? owner->HP() : 0) {}

void FUnitAIOpenable::RegisterKind() {
    FUnitAIRegistry::Register("FUnitAIOpenable", &FUnitAIRegistry::MakeKind<FUnitAIOpenable>);
}

bool FUnitAIOpenable::ProcessMessage(FUnitMessage& m) {
    FUnitAIBase::ProcessMessage(m);
    if (m.Message != "Attacked") return false;
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    FUnit* attacker = world && m.SenderID >= 0 ? world->GetUnitByID(m.SenderID) : nullptr;
    if (attacker && (attacker->IsPlayer || owner->IsTag("AICanOpen"))) DoOpen(attacker, false);
    return true;
}

void FUnitAIOpenable::DoOpen(FUnit* /*triggeredBy*/, bool force) {
    FUnit* owner = Owner();
    // Hits that land while the previous one is still animating are not counted.
    if (!owner || owner->IsPlayingAnim("Hit")) return;
    const bool takesHitsAfter = owner->IsTag("InputAfterLootDrop");
    // force only gets past a spent count; it does not break the unit at once. With 3 hits needed,
    // a forced call still just leaves 2.
    if (mNumHitsNeeded <= 0 && !takesHitsAfter && !force) return;
    owner->PlayAnim("Hit", false, std::nullopt, true);
    --mNumHitsNeeded;
    if (mNumHitsNeeded > 0) return;
    Break();
}

void FUnitAIOpenable::Break() {
    engine::Ref<FUnit> owner(Owner());
    FWorld* world = owner->World();
    if (owner->IsTag("DespawnOnOpen")) {
        if (world) world->RemoveUnit(owner.Get(), 0);
    } else {
        if (!owner->IsTag("ObstructsAfterOpen")) owner->SetObstructs(false);
        owner->PlayAnim("Death", true, std::nullopt, true);
    }
    // With "InputAfterLootDrop" the count goes below zero and each further hit comes back here, so
    // the flag is what prevents a second drop.
    if (!mHasDroppedLoot) {
        // The drop outlives a unit that vanished at once: it holds the unit until then.
        FGameUtil::DelayExecute(owner->GetCurrentAnimLength(),
                                [owner] { owner->DropLoot(true, math::FPoint2::zero, false); });
        if (!owner->IsTag("InputAfterLootDrop")) owner->SetNonInteractable();
    }
    mHasDroppedLoot = true;
}

}  // namespace game

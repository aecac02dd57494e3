/*
 * Turns a hit into a reaction: ProcessMessage lets the base class see the message first, then
 * aggros, taunts and may shove the sender.
 */
#include "units/enemies/FUnitAIEnemyBruiser.h"

#include "data/FProtoUnit.h"
#include "data/FProtoWeapon.h"
#include "text/FLoc.h"
#include "units/FUnit.h"
#include "units/FUnitAIRegistry.h"
#include "units/actions/FUnitActionStunned.h"
#include "units/actions/FUnitActionWait.h"
#include "world/FWorld.h"

namespace game {

void FUnitAIEnemyBruiser::RegisterKind() {
    FUnitAIRegistry::Register("FUnitAIEnemyBruiser", &FUnitAIRegistry::MakeKind<FUnitAIEnemyBruiser>);
}

bool FUnitAIEnemyBruiser::ProcessMessage(FUnitMessage& m) {
    FUnitAIEnemy::ProcessMessage(m);
    if (m.Message != "Attacked") return false;
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    FUnit* sender = world && m.SenderID >= 0 ? world->GetUnitByID(m.SenderID) : nullptr;
    // An attack without a known sender is refused as well, but draws no reaction.
    if (!sender) return true;
    SetState(EnemyState::AGGROD);
    // A stunned bruiser skips the taunt, since DoTaunt stops all actions and would end the stun
    // early.
    if (!GetHasActionOfType<FUnitActionStunned>()) DoTaunt();
    if (sender->IsPlayer)
        world->SpawnFlyOffText(text::FLoc::GetString("Immune"), owner->Position(),
                               {cImmuneTextOffsetX, cImmuneTextOffsetY});
    // An attacker with no weapon counts as not melee and is not shoved, nor is one whose prototype
    // is immune to knockback.
    const bool melee = sender->Weapon && sender->Weapon->Type == "Melee";
    const bool immune = sender->ProtoUnit && sender->ProtoUnit->ImmuneToKnockback();
    if (melee && !immune) sender->Push(sender->Back(), 1, true, true, false);
    return true;
}

void FUnitAIEnemyBruiser::DoTaunt() {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (!world) return;
    owner->PlayAnim("Taunt", true);
    // The old actions are stopped before the wait is added; the other way round, the wait would be
    // stopped with them.
    StopActions();
    AddAction(engine::Make<FUnitActionWait>(world->GetNextActionID(), owner, cTauntSeconds).Get());
}

}  // namespace game

/*
 * A hit and an interaction take the same path: the trap stops obstructing, refuses further
 * interaction and registers this one, until Reset restores the locked state.
 */
#include "units/enemies/FUnitAIBearTrap.h"

#include "units/FUnit.h"
#include "world/FWorld.h"

namespace game {

bool FUnitAIBearTrap::ProcessMessage(FUnitMessage& m) {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (!world || m.SenderID < 0 || !world->GetUnitByID(m.SenderID)) return false;
    if (m.Message != "Attacked" && m.Message != "Interact") return false;
    owner->SetObstructs(false);
    owner->SetNonInteractable();
    owner->SetIdle("Idle_Closed", true, true);
    owner->PlayAnim("Open", false);
    RegisterInteraction(false);
    return true;
}

void FUnitAIBearTrap::Reset() {
    // The lock is restored before the base reset; without an owner only the base part runs.
    if (FUnit* owner = Owner()) {
        owner->SetIdle("Idle_Locked", true, true);
        owner->SetObstructs(true);
        owner->SetInteractable();
    }
    FUnitAIBase::Reset();
}

}  // namespace game

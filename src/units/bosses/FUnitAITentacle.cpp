#include "units/bosses/FUnitAITentacle.h"

#include "units/FUnit.h"
#include "units/props/FSavedValues.h"

namespace game {

void FUnitAITentacle::Init() {
    FUnitAIBase::Init();
    FUnit* owner = Owner();
    // An unreadable saved value is logged by the reader and counts as absent: the tentacle lives.
    if (owner && FSavedValues::Flag(*owner, cSavedDeadKey).value_or(false)) SetDeadStuff();
}

void FUnitAITentacle::SetDeadStuff() {
    FUnit* owner = Owner();
    if (!owner) return;
    owner->SetObstructs(false);
    owner->SetNonInteractable();
    owner->SetIdle("Idle_Dead", true, true);
}

bool FUnitAITentacle::ProcessMessage(FUnitMessage& m) {
    if (FUnitAIBase::ProcessMessage(m)) return true;
    FUnit* owner = Owner();
    if (m.SenderID < 0 || !owner || m.Message != "DeadFoLife") return false;
    SetDeadStuff();
    owner->PlayAnim("Death", false);
    RegisterInteraction(true);
    owner->SetSavedUnitInfo(cSavedDeadKey, true);
    return false;
}

}  // namespace game

/*
 * Sends the target a single Interact message in the owner's name, and fails if either unit or the
 * target's GO is missing.
 */
#include "units/actions/FUnitActionInteract.h"

#include "units/FUnit.h"

namespace game {

void FUnitActionInteract::DoWork() {
    if (IsFinished()) return;
    engine::Ref<FUnit> target(TargetUnit());
    FUnit* owner = Owner();
    if (!target || !target->GO() || !owner) {
        SetState(States::Fail);
        return;
    }
    FaceTarget();
    FUnitMessage interact{owner->ID, target->ID, "Interact", ""};
    target->ProcessMessage(interact);
    SetState(States::Success);
}

}  // namespace game

/*
 * Runs work on a target unit: Update starts the action if needed and calls DoWork in the same
 * update. An override has to set Success or Fail itself, or it is called again on the next update.
 */
#include "units/actions/FUnitActionWork.h"

#include "units/FUnit.h"

namespace game {

FUnitActionWork::FUnitActionWork(int newID, FUnit* owner, FUnit* targetUnit)
    : FUnitActionBase(newID, owner), mTargetUnit(targetUnit) {}

int FUnitActionWork::TargetID() const {
    FUnit* target = TargetUnit();
    return target ? target->ID : -1;
}

bool FUnitActionWork::Start() {
    // A refused start leaves the state at None, which Update turns into Fail.
    if (!TargetUnit() || !Owner() || mState != States::None) return false;
    mState = States::Work;
    return true;
}

void FUnitActionWork::Update(float /*deltaTime*/) {
    if (IsFinished()) return;
    if (mState == States::None) {
        Start();
        if (mState == States::None) {
            mState = States::Fail;
            return;
        }
    }
    DoWork();
}

void FUnitActionWork::FaceTarget() {
    FUnit* owner = Owner();
    FUnit* target = TargetUnit();
    if (!owner || !target) return;
    owner->SetFacing(FUnit::GetFacingFromDir(target->Position2() - owner->Position2()), false);
}

void FUnitActionWork::DoWork() {
    FaceTarget();
    mState = States::Success;
}

}  // namespace game

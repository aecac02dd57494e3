#include "units/actions/FUnitActionWait.h"

#include "units/FUnit.h"

namespace game {

FUnitActionWait::FUnitActionWait(int newID, FUnit* owner, float waitTime)
    : FUnitActionBase(newID, owner), mWaitTime(waitTime) {}

bool FUnitActionWait::Start() {
    mCompleteTime = Gametime() + mWaitTime;
    mState = States::Wait;
    if (FUnit* owner = Owner()) owner->EnableInput(false);
    return true;
}

void FUnitActionWait::Update(float /*deltaTime*/) {
    if (mState == States::Finished) return;
    if (mState == States::None) Start();
    if (Gametime() > mCompleteTime) Stop();
}

void FUnitActionWait::Stop() {
    mState = States::Finished;
    if (FUnit* owner = Owner()) owner->EnableInput(true);
}

}  // namespace game

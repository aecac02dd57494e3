#include "units/actions/FUnitActionWait.h"

#include "units/FUnit.h"

namespace game {

FUnitActionWait::FUnitActionWait(int newID, FUnit* owner, float waitTime)
    : FUnitActionBase(newID, owner), mWaitTime(waitTime) {}

bool FUnitActionWait::Start() {
    mCompleteTime = Gametime() + mWaitTime;
    mState = States::Wait;
    FUnit* owner = Owner();
    if (owner && !mHoldsInput) {
        owner->EnableInput(false);
        mHoldsInput = true;
    }
    return true;
}

void FUnitActionWait::Update(float /*deltaTime*/) {
    if (mState == States::Finished) return;
    if (mState == States::None) Start();
    if (Gametime() > mCompleteTime) Stop();
}

void FUnitActionWait::Stop() {
    mState = States::Finished;
    // Giving back a disable it never took would end another holder's (a cutscene's, a boss fight's) at once.
    if (!mHoldsInput) return;
    mHoldsInput = false;
    if (FUnit* owner = Owner()) owner->EnableInput(true);
}

}  // namespace game

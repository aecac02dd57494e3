/*
 * Plays a flinch on the owner, makes its AI aggroed and then only waits for the game clock to pass
 * a deadline.
 */
#include "units/actions/FUnitActionHit.h"

#include "units/FUnit.h"
#include "units/FUnitAIBase.h"

namespace game {

FUnitActionHit::FUnitActionHit(int newID, FUnit* owner, float waitTime)
    : FUnitActionBase(newID, owner), mWaitTime(waitTime) {}

bool FUnitActionHit::Start() {
    mCompleteTime = Gametime() + mWaitTime;
    mState = States::Wait;
    if (FUnit* owner = Owner()) {
        owner->PlayAnim("Hit", false, std::nullopt, true);
        if (FUnitAIBase* ai = owner->AI()) ai->BecomeAggroed();
    }
    return true;
}

void FUnitActionHit::Update(float /*deltaTime*/) {
    if (mState == States::Finished) return;
    if (mState == States::None) Start();
    // The comparison is strict, so a wait of 0 still lasts until the clock has moved on.
    if (Gametime() > mCompleteTime) Stop();
}

}  // namespace game

/*
 * Holds an enemy still until a deadline on the game clock. The constructor takes its input and
 * SetState its attention; Stop gives both back, whether it is called directly or through Fail or
 * Success.
 */
#include "units/actions/FUnitActionStunned.h"

#include "units/FUnit.h"
#include "units/FUnitAIEnemy.h"

namespace game {

FUnitActionStunned::FUnitActionStunned(int newID, FUnit* owner, float stunTime)
    : FUnitActionBase(newID, owner), mTotalStunTime(stunTime) {
    if (!owner) return;
    owner->EnableInput(false);
    mHoldsInput = true;
    if (auto* enemy = dynamic_cast<FUnitAIEnemy*>(owner->AI())) mMyAI = enemy;
    mStunTime = Gametime() + stunTime;
    // Without an enemy AI the stun fails at once, and Stop runs first to return the input just
    // taken.
    if (!mMyAI) {
        Stop();
        mState = States::Fail;
    }
}

FUnitAIEnemy* FUnitActionStunned::MyAI() const {
    return dynamic_cast<FUnitAIEnemy*>(mMyAI.Get());
}

bool FUnitActionStunned::Start() {
    SetState(States::Stunned);
    return true;
}

void FUnitActionStunned::SetState(States state) {
    if (state == States::Stunned) {
        // Replaces the deadline from the constructor: a stun of 2 made at 10 but started at 13
        // ends at 15, not 12.
        mStunTime = Gametime() + mTotalStunTime;
        if (FUnitAIEnemy* enemy = MyAI()) enemy->SetPayingAttention(false);
        if (FUnit* owner = Owner()) owner->PlayAnim("Stun", true, std::nullopt, true);
    }
    if (state == States::Fail || state == States::Success) Stop();
    mState = state;
}

void FUnitActionStunned::Stop() {
    FUnit* owner = Owner();
    if (!owner) return;
    if (FUnitAIEnemy* enemy = MyAI()) enemy->SetPayingAttention(true);
    // The input taken when the stun was made is given back once, however often it is stopped.
    if (mHoldsInput) {
        mHoldsInput = false;
        owner->EnableInput(true);
    }
    owner->SetIdle();
}

void FUnitActionStunned::Update(float /*deltaTime*/) {
    if (GetIsFinished()) return;
    if (mState == States::None) Start();
    if (mState == States::Stunned && Gametime() >= mStunTime) SetState(States::Success);
}

}  // namespace game

/*
 * Carries an action through its states and does the timekeeping for its subclasses. Update() adds
 * up the time, clamps it to the length and hands the used part to OnUpdate(), whose false leads to
 * Stop(). A stopped action without a parent then has its owner remove it.
 */
#include "anim/actions/FEntityAction.h"

namespace anim {

using math::Fix64;

namespace {
constexpr float cDeltaTimeThresholdSeconds = 1e-6f;
}

const Fix64 FEntityAction::DeltaTimeThreshhold = Fix64::Make(cDeltaTimeThresholdSeconds);

IEntity* FEntityAction::Target() const {
    // An empty weak reference alone is ambiguous: it may mean a destroyed Object or a target that
    // never was one. The flag tells them apart.
    if (mTargetIsObject && !mTargetLife) return nullptr;
    return mTarget;
}

void FEntityAction::SetTarget(IEntity* target) {
    mTarget = target;
    engine::Object* object = target ? target->EntityObject() : nullptr;
    mTargetIsObject = object != nullptr;
    mTargetLife = object;
    OnSetTarget();
}

void FEntityAction::SetParent(FEntityAction* parent) {
    mParent = parent;
    OnSetParent();
}

void FEntityAction::Start() {
    if (mState == FEntityActionState::Running) return;
    mState = FEntityActionState::Running;
    mElapsed = Fix64::Zero;
    OnStart();
}

Fix64 FEntityAction::Update(Fix64 deltaTime) {
    if (mState != FEntityActionState::Running) return deltaTime;

    const bool determinate = !IndeterminateLength();
    // Taken before the time is added, so the update that first reaches the end still passes
    // children the clamped delta.
    mWasAtDuration = determinate && mElapsed >= mDuration;
    mFullDelta = deltaTime;

    mElapsed += deltaTime;
    Fix64 leftover = Fix64::Zero;
    // With a length of 1.0, 0.9 elapsed and a delta of 0.25, OnUpdate() gets 0.10 and the caller
    // gets 0.15 back.
    if (determinate && mElapsed > mDuration) {
        leftover = mElapsed - mDuration;
        mElapsed = mDuration;
        deltaTime -= leftover;
    }
    if (!OnUpdate(deltaTime)) Stop();
    return leftover;
}

void FEntityAction::Stop() {
    if (mState == FEntityActionState::Stopped) return;
    OnStop();
    mState = FEntityActionState::Stopped;
    if (Parent()) return;
    if (IEntity* owner = Target()) owner->RemoveAction(this);
}

}  // namespace anim

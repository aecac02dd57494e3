/*
 * Starts the animation through the target and then polls the returned handle; the length stays
 * indeterminate, so the base class never clamps it.
 */
#include "anim/actions/FEntityActionPlayAnimType.h"

#include "math/FMath.h"

namespace anim {

void FEntityActionPlayAnimType::OnStart() {
    IEntity* target = Target();
    mAnimState = target ? target->PlayAnimType(mAnimType, mAnimSpeed, mRecursive, mTagResponder) : nullptr;
}

bool FEntityActionPlayAnimType::OnUpdate(Fix64) {
    if (mZeroDuration) return false;
    if (!mAnimState || !mAnimState->Enabled()) return false;
    // A negative speed also falls below the threshold and ends the action here.
    if (!mSpinOnStoppedAnim && mAnimState->Speed() < math::FMath::Epsilon) return false;
    return mAnimState->CurrentTime() < mAnimState->Duration();
}

}  // namespace anim

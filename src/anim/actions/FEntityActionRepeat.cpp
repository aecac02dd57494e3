/*
 * Restarts its child each time it stops, handing unused time to the next cycle.
 */
#include "anim/actions/FEntityActionRepeat.h"

namespace anim {

using math::Fix64;

void FEntityActionRepeat::OnSetTarget() {
    FEntityActionSingleContainer::OnSetTarget();
    if (mRepeatCount <= 0) {
        SetDuration(Infinite);
    } else if (!Child() || Child()->IndeterminateLength()) {
        SetDuration(Indeterminate);
    } else {
        // Three cycles of a 0.5 s child give 1.5 s. The length is read after the base step because
        // some actions learn theirs only when targeted.
        SetDuration(Fix64(mRepeatCount) * Child()->Duration());
    }
}

void FEntityActionRepeat::OnStart() {
    mIteration = 0;
    mCarried = Fix64::Zero;
    if (Child()) Child()->Start();
}

bool FEntityActionRepeat::OnUpdate(Fix64 deltaTime) {
    FEntityAction* child = Child();
    if (!child) return false;
    const Fix64 delta = DeltaForChildren(deltaTime) + mCarried;
    mCarried = Fix64::Zero;

    const Fix64 leftover = child->Update(delta);
    if (child->State() != FEntityActionState::Stopped) return true;

    ++mIteration;
    if (mRepeatCount >= 0 && mIteration >= mRepeatCount) return false;
    child->Start();
    const Fix64 rest = child->Update(leftover);
    // With a 0.5 s child at 0.4, a delta of 1.2 leaves 1.1; the new cycle uses 0.5 and 0.6 is
    // carried. That cycle is counted in the next update, where the stopped child returns its delta
    // untouched.
    if (child->State() == FEntityActionState::Stopped) mCarried = rest;
    return true;
}

}  // namespace anim

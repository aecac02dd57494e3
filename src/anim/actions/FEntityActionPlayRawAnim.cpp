/*
 * Asks the target for the animation's length when targeted, so an enclosing container can add it
 * up before anything starts.
 */
#include "anim/actions/FEntityActionPlayRawAnim.h"

namespace anim {

void FEntityActionPlayRawAnim::OnSetTarget() {
    if (mZeroDuration) return;
    IEntity* target = Target();
    const float length = target ? target->GetAnimLength(mAnimName, mRecursive) : 0.0f;
    SetDuration(Fix64::Make(length));
}

void FEntityActionPlayRawAnim::OnStart() {
    if (IEntity* target = Target()) target->PlayAnim(mAnimName, mRecursive);
}

}  // namespace anim

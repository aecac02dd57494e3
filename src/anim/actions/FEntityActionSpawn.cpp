#include "anim/actions/FEntityActionSpawn.h"

namespace anim {

using math::Fix64;

void FEntityActionSpawn::OnSetTarget() {
    FEntityActionContainer::OnSetTarget();
    Fix64 length = Fix64::Zero;
    for (const auto& child : Children()) {
        if (child->IndeterminateLength()) {
            length = Indeterminate;
            break;
        }
        length = Fix64::Max(length, child->Duration());
    }
    SetDuration(length);
}

void FEntityActionSpawn::OnStart() {
    for (const auto& child : Children()) child->Start();
}

bool FEntityActionSpawn::OnUpdate(Fix64 deltaTime) {
    const Fix64 delta = DeltaForChildren(deltaTime);
    bool allStopped = true;
    for (const auto& child : Children()) {
        child->Update(delta);
        allStopped = allStopped && child->State() == FEntityActionState::Stopped;
    }
    return !allStopped;
}

}  // namespace anim

/*
 * Starts every child in one pass, then gives each the same delta per update; with no children the
 * first update already reports the end.
 */
#include "anim/actions/FEntityActionSpawn.h"

namespace anim {

using math::Fix64;

void FEntityActionSpawn::OnSetTarget() {
    FEntityActionContainer::OnSetTarget();
    SetDuration(ChildrenLength(Fix64::Max));
}

void FEntityActionSpawn::OnStart() {
    for (const auto& child : Children()) child->Start();
}

bool FEntityActionSpawn::OnUpdate(Fix64 deltaTime) {
    const Fix64 delta = DeltaForChildren(deltaTime);
    bool allStopped = true;
    for (const auto& child : Children()) {
        // Updated before the flag is tested, so a child still running never keeps later ones from
        // their step.
        child->Update(delta);
        allStopped = allStopped && child->State() == FEntityActionState::Stopped;
    }
    return !allStopped;
}

}  // namespace anim

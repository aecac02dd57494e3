/*
 * Sets the wait's length once and, while a heeded pause is on, returns the whole delta so that no
 * time elapses.
 */
#include "anim/actions/FEntityActionDelay.h"

namespace anim {

using math::Fix64;

FEntityActionDelay::FEntityActionDelay(float delayTime, bool checkIfPaused) : mCheckIfPaused(checkIfPaused) {
    SetDuration(Fix64::Make(delayTime));
}

Fix64 FEntityActionDelay::Update(Fix64 deltaTime) {
    if (mCheckIfPaused && sPaused) return deltaTime;
    return FEntityAction::Update(deltaTime);
}

}  // namespace anim

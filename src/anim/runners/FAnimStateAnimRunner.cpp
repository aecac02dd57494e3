/*
 * Reads through a weak reference to the engine state: duration, time and speed fall back to 0
 * without one, and Enabled is the query that also logs.
 */
#include "anim/runners/FAnimStateAnimRunner.h"

#include "engine/Log.h"

namespace game {

float FAnimStateAnimRunner::Duration() const {
    return mAnimState ? mAnimState->Length() : 0.0f;
}

float FAnimStateAnimRunner::CurrentTime() const {
    return mAnimState ? mAnimState->Time() : 0.0f;
}

float FAnimStateAnimRunner::Speed() const {
    return mAnimState ? mAnimState->Speed() : 0.0f;
}

bool FAnimStateAnimRunner::Enabled() const {
    if (!mAnimState) {
        engine::Log::Error("AnimState is null why?");
        return false;
    }
    return mAnimState->Enabled();
}

}  // namespace game

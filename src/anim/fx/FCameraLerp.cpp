/*
 * Moves and turns the object it sits on from its present pose to a target over a set time. Both
 * StartLerp overloads store how the move should end, then share Begin, which records the starting
 * pose and restarts the countdown. Update turns the time left into a fraction of the way and
 * applies it to position and rotation until the countdown runs out.
 */
#include "anim/fx/FCameraLerp.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/curves/Motion.h"
#include "engine/scene/ComponentFactories.h"

namespace game {

void FCameraLerp::RegisterFactory() {
    engine::ComponentFactories::Add<FCameraLerp>("FCameraLerp");
}

void FCameraLerp::StartLerp(engine::Vector3 targetPos, engine::Vector3 lookAtPos, float duration, engine::Ease ease) {
    mLookAtPosition = lookAtPos;
    mUseLookAt = true;
    Begin(targetPos, duration, ease);
}

void FCameraLerp::StartLerp(engine::Vector3 targetPos, engine::Quaternion targetRotation, float duration,
                            engine::Ease ease) {
    mTargetRotation = targetRotation;
    mUseLookAt = false;
    Begin(targetPos, duration, ease);
}

void FCameraLerp::Begin(engine::Vector3 targetPos, float duration, engine::Ease ease) {
    mTargetPosition = targetPos;
    mStartPosition = Go().Position();
    mStartRotation = Go().Rotation();
    mDuration = duration;
    mTimeRemaining = duration;
    mEaseFunction = engine::EaseFunctionOf(ease);
    mInterpolating = true;
}

void FCameraLerp::Update() {
    if (!mInterpolating) return;
    mTimeRemaining -= engine::Time::DeltaTime();
    bool ends = false;
    // Pinning the time at zero lets the final frame still be applied, at the end of the curve,
    // before the move stops.
    if (mTimeRemaining < 0.0f) {
        mTimeRemaining = 0.0f;
        ends = true;
    }
    // The ease is applied to the time remaining, so an In ease acts as the mirrored Out ease.
    const float k = mEaseFunction(mTimeRemaining, 0.0f, 1.0f, mDuration);
    // With a linear ease, a duration of 2 and 0.5 left, k is 0.25 and the fraction 0.75.
    const float fraction = std::clamp(1.0f - k, 0.0f, 1.0f);
    const engine::Vector3 position = mStartPosition + (mTargetPosition - mStartPosition) * fraction;
    Go().SetPosition(position);
    if (mUseLookAt) {
        const engine::Quaternion looking = engine::LookRotation(mLookAtPosition - position);
        // This turns from the current rotation rather than the starting one, so the steps compound
        // and the view closes in on the point sooner than the fraction suggests.
        Go().SetRotation(glm::slerp(Go().Rotation(), looking, fraction));
    } else {
        Go().SetRotation(glm::slerp(mStartRotation, mTargetRotation, fraction));
    }
    if (ends) mInterpolating = false;
}

}  // namespace game

/*
 * Produces one wind speed for the whole scene, which other components read through
 * CurrentWindSpeed. The first generator to wake registers itself in sInstance, and only that one
 * updates. Two timers drive it: mGustTimer switches between normal wind and gusts, and
 * mChangeTimer picks a new speed within the present kind. Each pick goes through
 * TransitionToSpeed, and Update then moves CurrentSpeed towards the target in a straight line.
 */
#include "anim/fx/FWindGenerator.h"

#include <algorithm>

#include "core/FAssert.h"
#include "engine/Time.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "math/FRandom.h"

namespace game {

void FWindGenerator::RegisterFactory() {
    engine::ComponentFactories::Add("FWindGenerator", [](const engine::ComponentFields& fields) {
        auto wind = engine::Make<FWindGenerator>();
        auto read = [&fields](const char* key, float& value) { value = fields.Float(key, value); };
        read("MinNormalSpeed", wind->MinNormalSpeed);
        read("MaxNormalSpeed", wind->MaxNormalSpeed);
        read("MinGustSpeed", wind->MinGustSpeed);
        read("MaxGustSpeed", wind->MaxGustSpeed);
        read("MinTimeBeforeVariation", wind->MinTimeBeforeVariation);
        read("MaxTimeBeforeVariation", wind->MaxTimeBeforeVariation);
        read("MinTimeBeforeGust", wind->MinTimeBeforeGust);
        read("MaxTimeBeforeGust", wind->MaxTimeBeforeGust);
        read("MinGustTime", wind->MinGustTime);
        read("MaxGustTime", wind->MaxGustTime);
        read("TransitionTime", wind->TransitionTime);
        return engine::Ref<engine::Component>(wind);
    });
}

// Without a registered generator the wind is still, so readers need no check of their own.
float FWindGenerator::CurrentWindSpeed() {
    FWindGenerator* wind = sInstance.Get();
    return wind ? wind->CurrentSpeed : 0.0f;
}

float FWindGenerator::Draw(float min, float max) {
    return math::FRandom::Generic().RangeFloat(min, max);
}

void FWindGenerator::Awake() {
    if (sInstance) {
        core::FAssert::Fail("Tried to register multiple wind generators");
        return;
    }
    sInstance = this;
    CurrentSpeed = Draw(MinNormalSpeed, MaxNormalSpeed);
    // Start and target are equal, so the first Update holds the drawn speed instead of moving away
    // from it.
    mTransitionToSpeed = CurrentSpeed;
    mChangeTimer = Draw(MinTimeBeforeVariation, MaxTimeBeforeVariation);
    // The first gust comes after a gust's length of normal wind.
    mGustTimer = Draw(MinGustTime, MaxGustTime);
}

void FWindGenerator::OnDestroy() {
    // An extra generator that was never registered leaves the registered one alone.
    if (sInstance.Get() == this) sInstance = nullptr;
}

void FWindGenerator::TransitionToSpeed(float newSpeed) {
    // Starting from the present speed, not the old target, avoids a jump when a new pick
    // interrupts a transition.
    mTransitionFromSpeed = CurrentSpeed;
    mTransitionToSpeed = newSpeed;
    // A gust switch also draws this timer anew, so the variation countdown starts over with each
    // pick.
    mChangeTimer = Draw(MinTimeBeforeVariation, MaxTimeBeforeVariation);
    mTransitionTimer = TransitionTime;
}

void FWindGenerator::PickNormalSpeed() {
    TransitionToSpeed(Draw(MinNormalSpeed, MaxNormalSpeed));
}

void FWindGenerator::PickGustSpeed() {
    TransitionToSpeed(Draw(MinGustSpeed, MaxGustSpeed));
}

void FWindGenerator::UpdateGust(float delta) {
    mGustTimer -= delta;
    if (mGustTimer > 0.0f) return;
    // The kind flips first, and the new timer then tells how long that kind lasts.
    mGust = !mGust;
    if (mGust) {
        PickGustSpeed();
        mGustTimer = Draw(MinGustTime, MaxGustTime);
    } else {
        PickNormalSpeed();
        mGustTimer = Draw(MinTimeBeforeGust, MaxTimeBeforeGust);
    }
}

void FWindGenerator::Update() {
    // Only the registered generator blows.
    if (sInstance.Get() != this) return;
    const float delta = engine::Time::DeltaTime();
    // Runs before the variation check, so that a variation due in the same frame draws from the
    // range of the new kind.
    UpdateGust(delta);
    mChangeTimer -= delta;
    if (mChangeTimer <= 0.0f) {
        if (mGust)
            PickGustSpeed();
        else
            PickNormalSpeed();
    }
    if (mTransitionTimer > 0.0f) {
        mTransitionTimer = std::max(mTransitionTimer - delta, 0.0f);
        // With TransitionTime 2 and 0.5 left the fraction is 0.75, so going from 0.2 to 0.6 gives
        // 0.5. At 0 left it is 1, which lands on the target.
        const float fraction =
            TransitionTime > 0.0f ? std::clamp(1.0f - mTransitionTimer / TransitionTime, 0.0f, 1.0f) : 1.0f;
        CurrentSpeed = mTransitionFromSpeed + (mTransitionToSpeed - mTransitionFromSpeed) * fraction;
    } else {
        // Also the path for a TransitionTime of 0, where the new speed takes effect at once.
        CurrentSpeed = mTransitionToSpeed;
    }
}

}  // namespace game

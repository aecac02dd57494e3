/*
 * Switches the particle systems and trails under its object on and off in turn, each spell lasting
 * a random time. Start picks the first state and draws its length; Update counts it down and flips
 * the state, and each flip draws the next length.
 */
#include "anim/fx/FFXTimer.h"

#include "anim/fx/FGameObjectExtensions.h"
#include "engine/Time.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "math/FRandom.h"

namespace game {

void FFXTimer::RegisterFactory() {
    engine::ComponentFactories::Add("FFXTimer", [](const engine::ComponentFields& fields) {
        auto timer = engine::Make<FFXTimer>();
        timer->MinSecondsBetweenActivations =
            fields.Float("MinSecondsBetweenActivations", timer->MinSecondsBetweenActivations);
        timer->MaxSecondsBetweenActivations =
            fields.Float("MaxSecondsBetweenActivations", timer->MaxSecondsBetweenActivations);
        const int state = fields.Int("StartState", static_cast<int>(timer->StartState));
        // Only 1 and 2 are told apart; 0 and any other number mean Active.
        timer->StartState = state == 1 ? StartStates::Inactive : state == 2 ? StartStates::Random : StartStates::Active;
        timer->MinSecondsActive = fields.Float("MinSecondsActive", timer->MinSecondsActive);
        timer->MaxSecondsActive = fields.Float("MaxSecondsActive", timer->MaxSecondsActive);
        return engine::Ref<engine::Component>(timer);
    });
}

void FFXTimer::Start() {
    switch (StartState) {
        case StartStates::Active: Activate(); break;
        case StartStates::Inactive: Deactivate(); break;
        case StartStates::Random:
            if (math::FRandom::Generic().RandBool())
                Activate();
            else
                Deactivate();
            break;
    }
}

void FFXTimer::Activate() {
    FGameObjectExtensions::PlayParticleSystemsAndTrailsRecursive(Go());
    mIsActive = true;
    mTimeLeft = math::FRandom::Generic().RangeFloat(MinSecondsActive, MaxSecondsActive);
}

// The wait is drawn from the between-activations range, while Activate uses the active range.
void FFXTimer::Deactivate() {
    constexpr float cNoLifetimeCap = -1.0f;
    FGameObjectExtensions::StopParticleSystemsAndTrailsRecursive(Go(), cNoLifetimeCap);
    mIsActive = false;
    mTimeLeft = math::FRandom::Generic().RangeFloat(MinSecondsBetweenActivations, MaxSecondsBetweenActivations);
}

// At most one flip happens per update, and overshoot is not carried over: with 0.01 left and a
// step of 0.03, the new draw replaces the -0.02. A drawn length of 0 flips again at the next
// update.
void FFXTimer::Update() {
    mTimeLeft -= engine::Time::DeltaTime();
    if (mTimeLeft > 0.0f) return;
    if (mIsActive)
        Deactivate();
    else
        Activate();
}

}  // namespace game

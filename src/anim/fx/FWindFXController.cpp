/*
 * Switches a tree's effects and forces with the wind, using two thresholds and a lock timer
 * against flicker. Start enters one of the two states, and Update changes it later. Activate and
 * Deactivate each set the effects, the forces, the flag and the timer together, so that these stay
 * in step.
 */
#include "anim/fx/FWindFXController.h"

#include "anim/fx/FGameObjectExtensions.h"
#include "anim/fx/FWindGenerator.h"
#include "engine/Time.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "world/FForceInArea.h"

namespace game {

void FWindFXController::RegisterFactory() {
    engine::ComponentFactories::Add("FWindFXController", [](const engine::ComponentFields& fields) {
        auto controller = engine::Make<FWindFXController>();
        controller->EnableAboveWindSpeed = fields.Float("EnableAboveWindSpeed", controller->EnableAboveWindSpeed);
        controller->DisableBelowWindSpeed = fields.Float("DisableBelowWindSpeed", controller->DisableBelowWindSpeed);
        controller->MinEnabledTime = fields.Float("MinEnabledTime", controller->MinEnabledTime);
        controller->MinDisabledTime = fields.Float("MinDisabledTime", controller->MinDisabledTime);
        return engine::Ref<engine::Component>(controller);
    });
}

void FWindFXController::Start() {
    // Either branch also starts the lock. A speed between the thresholds, such as 0.6 with the
    // defaults, starts switched off.
    if (FWindGenerator::CurrentWindSpeed() >= EnableAboveWindSpeed)
        Activate();
    else
        Deactivate();
}

void FWindFXController::EnableForces(bool enable) {
    FGameObjectExtensions::ApplyFunctionRecursive(Go(), [enable](engine::GameObject& object) {
        for (auto* force : object.GetComponents<FForceInArea>()) force->SetEnabled(enable);
    });
}

// Does not check the present state: calling it while active plays the effects again and restarts
// the lock.
void FWindFXController::Activate() {
    FGameObjectExtensions::PlayParticleSystemsAndTrailsRecursive(Go());
    EnableForces(true);
    mIsActive = true;
    mStateChangeLockTimer = MinEnabledTime;
}

void FWindFXController::Deactivate() {
    constexpr float cKeepLiveParticles = -1.0f;
    FGameObjectExtensions::StopParticleSystemsAndTrailsRecursive(Go(), cKeepLiveParticles);
    EnableForces(false);
    mIsActive = false;
    mStateChangeLockTimer = MinDisabledTime;
}

void FWindFXController::Update() {
    if (mStateChangeLockTimer > 0.0f) {
        mStateChangeLockTimer -= engine::Time::DeltaTime();
        // The wind is not read while the lock runs, nor in the frame where it runs out.
        return;
    }
    const float speed = FWindGenerator::CurrentWindSpeed();
    // Between the thresholds neither test holds and the state stays: with the defaults, 0.6 keeps
    // running effects on and stopped ones off.
    if (!mIsActive && speed >= EnableAboveWindSpeed)
        Activate();
    else if (mIsActive && speed <= DisableBelowWindSpeed)
        Deactivate();
}

}  // namespace game

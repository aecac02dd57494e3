/*
 * Runs the particle emitters and force areas below its object for a limited time. Activate starts
 * them and sets a countdown, Update runs it down, and Deactivate stops them. Start also
 * deactivates, so an earlier Activate is undone by it.
 */
#include "world/FForceController.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/ComponentFactories.h"
#include "world/FForceInArea.h"

namespace game {

void FForceController::RegisterFactory() {
    engine::ComponentFactories::Add<FForceController>("FForceController");
}

void FForceController::Start() {
    Deactivate();
}

void FForceController::Activate(float activeTime, bool negate) {
    constexpr bool cIncludeInactive = true;
    for (auto* emitter : Go().GetComponentsInChildren<engine::ParticleEmitter>(cIncludeInactive)) {
        emitter->Clear();
        emitter->Play();
    }
    for (auto* area : Go().GetComponentsInChildren<FForceInArea>(cIncludeInactive)) {
        area->SetEnabled(true);
        // Taking the size first keeps repeated calls from flipping the sign: 5 negated becomes -5
        // and stays -5.
        area->Force = negate ? -std::abs(area->Force) : std::abs(area->Force);
    }
    mIsActive = true;
    // A call while active restarts the countdown; a time of zero lasts until the next Update.
    mStateChangeLockTimer = activeTime;
}

void FForceController::Deactivate() {
    constexpr bool cIncludeInactive = true;
    for (auto* emitter : Go().GetComponentsInChildren<engine::ParticleEmitter>(cIncludeInactive)) emitter->Stop();
    for (auto* area : Go().GetComponentsInChildren<FForceInArea>(cIncludeInactive)) area->SetEnabled(false);
    mIsActive = false;
}

void FForceController::Update() {
    if (!mIsActive) return;
    if (mStateChangeLockTimer > 0.0f) mStateChangeLockTimer -= engine::Time::DeltaTime();
    if (!(mStateChangeLockTimer > 0.0f)) Deactivate();
}

}  // namespace game

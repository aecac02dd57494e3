/*
 * Starts, stops and resets the particle emitters of an object tree, and stops or dims its lights.
 * Each operation walks the tree from the object down and skips objects without the component it
 * needs, while still visiting their children. Stopping can also shorten the life of particles
 * already in flight, for which all calls share one static buffer.
 */
#include "anim/fx/FGameObjectExtensions.h"

#include <array>

#include "engine/anim/Animation.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleEmitter.h"

namespace game {

namespace {

// A restarted system is advanced this far, so that its first particles show in the frame it starts.
constexpr float cPrewarmSeconds = 0.005f;

/// The one buffer through which lifetimes are capped, made on first use: capping allocates nothing.
std::array<engine::ParticleEmitter::Particle, FGameObjectExtensions::cParticleLifetimeMaxCount>& ParticleTemp() {
    // The contents survive from one call to the next, so only the entries filled by the latest
    // GetParticles mean anything. Being shared, the buffer must not be used by two threads at
    // once.
    static std::array<engine::ParticleEmitter::Particle, FGameObjectExtensions::cParticleLifetimeMaxCount> buffer;
    return buffer;
}

void NodeFirst(engine::GameObject& obj, const std::function<void(engine::GameObject&)>& function) {
    function(obj);
    for (int i = 0; i < obj.ChildCount(); ++i) NodeFirst(*obj.Child(i), function);
}

// Clearing comes first so that old particles do not mix with the new run, and it makes a repeated
// restart begin empty again. That matters because a nested system is restarted with its parent and
// again when the walk reaches it.
void Restart(engine::ParticleEmitter& system) {
    system.Clear();
    system.Play();
    system.Simulate(cPrewarmSeconds);
}

}  // namespace

void FGameObjectExtensions::PlayParticleSystemsAndTrailsRecursive(engine::GameObject& obj) {
    NodeFirst(obj, [](engine::GameObject& object) {
        auto* system = object.GetComponent<engine::ParticleEmitter>();
        if (!system) return;
        // The system's own children restart with it, as one effect.
        for (auto* part : object.GetComponentsInChildren<engine::ParticleEmitter>(true)) Restart(*part);
        system->Play();
    });
}

void FGameObjectExtensions::StopParticleSystemsAndTrailsRecursive(engine::GameObject& obj, float capParticleLifetime) {
    NodeFirst(obj, [capParticleLifetime](engine::GameObject& object) {
        auto* system = object.GetComponent<engine::ParticleEmitter>();
        if (!system) return;
        system->Stop();
        // A negative cap lets living particles run out their time; a cap of 0 ends the remaining
        // life of each one.
        if (capParticleLifetime < 0.0f || system->Particles().empty()) return;
        auto& buffer = ParticleTemp();
        const int count = system->GetParticles(buffer);
        // Lifetimes are only ever shortened: with a cap of 0.5, a particle with 2 s left drops to
        // 0.5 and one with 0.3 s keeps it. The changes reach the system with the write-back below.
        for (int i = 0; i < count; ++i)
            if (buffer[i].RemainingLifetime() > capParticleLifetime)
                buffer[i].SetRemainingLifetime(capParticleLifetime);
        system->SetParticles(std::span<const engine::ParticleEmitter::Particle>(buffer.data(), count), count);
    });
}

void FGameObjectExtensions::ResetParticleSystemsRecursive(engine::GameObject* obj, bool includeStopped) {
    if (!obj) return;
    NodeFirst(*obj, [includeStopped](engine::GameObject& object) {
        auto* system = object.GetComponent<engine::ParticleEmitter>();
        // Systems that are not playing stay silent unless the caller asks for them as well. Unlike
        // Restart, this does not advance the system after playing.
        if (!system || !(system->IsPlaying() || includeStopped)) return;
        system->Stop();
        system->Clear();
        system->Play();
    });
}

void FGameObjectExtensions::StopLightAnimationsRecursive(engine::GameObject& obj) {
    NodeFirst(obj, [](engine::GameObject& object) {
        // The light and the Animation must sit on the same object; animations on objects without a
        // light keep running.
        if (!object.GetComponent<engine::Light>()) return;
        if (auto* animation = object.GetComponent<engine::Animation>()) animation->Stop();
    });
}

void FGameObjectExtensions::FadeLightRecursive(engine::GameObject& obj, float ratio) {
    NodeFirst(obj, [ratio](engine::GameObject& object) {
        // The factor applies to the current intensity, so calls add up: 2 with ratio 0.5 becomes
        // 1, then 0.5. After a ratio of 0, no later ratio brings the light back.
        for (auto* light : object.GetComponents<engine::Light>()) light->Intensity *= ratio;
    });
}

}  // namespace game

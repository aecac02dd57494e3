#pragma once

#include "engine/LoadedObjects.h"

#include <random>
#include <span>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class Texture;

/// A simple particle effect (sparks, dust, fireworks): particles leave the object's position at a rate, fly
/// straight at a speed in a random direction of the xy plane within a spread, fade through a colour and size
/// over their life, and are drawn as one batch of quads facing the camera's -z.
class ParticleEmitter final : public Renderer {
public:
    struct Particle {
        Vector3 position{0.0f};
        Vector3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;

        float RemainingLifetime() const { return lifetime - age; }
        void SetRemainingLifetime(float seconds) { lifetime = age + seconds; }
    };

    /// Particles per second while playing.
    float Rate() const { return mRate; }
    void SetRate(float perSecond) { mRate = std::max(perSecond, 0.0f); }
    float Lifetime() const { return mLifetime; }
    void SetLifetime(float seconds) { mLifetime = std::max(seconds, 0.0f); }
    /// World units per second.
    float Speed() const { return mSpeed; }
    void SetSpeed(float speed) { mSpeed = speed; }
    /// Directions are drawn from `direction` (degrees from +x, counterclockwise) ± spread / 2.
    void SetDirection(float degrees, float spreadDegrees);
    void SetColorOverLife(Color start, Color end);
    Color ColorAt(float lifeFraction) const;
    /// Size in world units at birth and at death.
    void SetSizeOverLife(float start, float end);
    float SizeAt(float lifeFraction) const;
    void SetTexture(Texture* texture) { mTexture = texture; }
    /// No particle beyond this many lives at once.
    void SetMaxParticles(int count) { mMaxParticles = std::max(count, 0); }
    /// Makes the random directions repeatable.
    void SetSeed(unsigned seed) { mRandom.seed(seed); }

    void Play() { mPlaying = true; }
    /// Stops emitting; living particles play out.
    void Stop() { mPlaying = false; }
    bool IsPlaying() const { return mPlaying; }
    /// Emits `count` particles at once.
    void Emit(int count);
    void Clear() { mParticles.clear(); }
    const std::vector<Particle>& Particles() const { return mParticles; }
    /// Copies up to `out.size()` living particles into `out`; how many.
    int GetParticles(std::span<Particle> out) const;
    /// Overwrites the first `count` living particles with those of `in`; the others are left as they are.
    void SetParticles(std::span<const Particle> in, int count);
    /// How fast its own update runs its simulation: 1 is the frame's scaled time.
    float SimulationSpeed() const { return mSimulationSpeed; }
    void SetSimulationSpeed(float speed) { mSimulationSpeed = speed; }

    /// Advances by `seconds`; the component's update does this with the frame's scaled time.
    void Simulate(float seconds);

    void AddDraws(DrawList& list) override;

protected:
    void Awake() override;
    void Update() override;

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    ParticleEmitter() = default;

    float mSimulationSpeed = 1.0f;
    float mRate = 10.0f;
    float mLifetime = 1.0f;
    float mSpeed = 1.0f;
    float mDirection = 90.0f;
    float mSpread = 360.0f;
    Color mStartColor = Color::White();
    Color mEndColor{1.0f, 1.0f, 1.0f, 0.0f};
    float mStartSize = 0.25f;
    float mEndSize = 0.25f;
    int mMaxParticles = 1000;
    bool mPlaying = true;
    float mEmitDebt = 0.0f;
    Ref<Texture> mTexture;
    std::vector<Particle> mParticles;
    std::mt19937 mRandom{1u};

    LoadedObjectEntry mLoaded{LoadedKind::ParticleEmitter, this};
};

}  // namespace engine

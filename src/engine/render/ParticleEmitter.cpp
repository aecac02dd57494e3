/*
 * Runs a particle effect on the CPU and turns it into quads. Update scales the frame time and
 * passes it to Simulate, which ages and moves the living particles, removes the finished ones and
 * then emits new ones for the time passed. AddDraws reads the same particle vector and builds four
 * vertices per particle, with size and colour taken from its age. Positions are in world space, so
 * particles already emitted don't follow the object.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Ages are sums of frame times; this much drift still counts as the end of a life, so none lasts a frame more.
constexpr float cAgeSlack = 1e-5f;

}  // namespace

void ParticleEmitter::Awake() {
    static constexpr std::string_view cDefaultShader = "Engine/SpriteAdditive";
    if (!GetMaterial()) SetMaterial(Material::Shared(cDefaultShader));
}

void ParticleEmitter::Update() {
    Simulate(Time::DeltaTime() * mSimulationSpeed);
}

int ParticleEmitter::GetParticles(std::span<Particle> out) const {
    const std::size_t count = std::min(out.size(), mParticles.size());
    std::copy_n(mParticles.begin(), count, out.begin());
    return static_cast<int>(count);
}

void ParticleEmitter::SetParticles(std::span<const Particle> in, int count) {
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge
    // unsigned number.
    std::size_t written = std::min(in.size(), static_cast<std::size_t>(std::max(count, 0)));
    written = std::min(written, mParticles.size());
    std::copy_n(in.begin(), written, mParticles.begin());
}

void ParticleEmitter::SetDirection(float degrees, float spreadDegrees) {
    mDirection = degrees;
    mSpread = std::clamp(spreadDegrees, 0.0f, 360.0f);
}

void ParticleEmitter::SetColorOverLife(Color start, Color end) {
    mStartColor = start;
    mEndColor = end;
}

Color ParticleEmitter::ColorAt(float lifeFraction) const {
    return Color::Lerp(mStartColor, mEndColor, lifeFraction);
}

void ParticleEmitter::SetSizeOverLife(float start, float end) {
    mStartSize = std::max(start, 0.0f);
    mEndSize = std::max(end, 0.0f);
}

float ParticleEmitter::SizeAt(float lifeFraction) const {
    const float t = std::clamp(lifeFraction, 0.0f, 1.0f);
    return mStartSize + (mEndSize - mStartSize) * t;
}

void ParticleEmitter::Emit(int count) {
    // Without an owner there is no position to start from, and a lifetime of 0 would give
    // particles that are already over.
    if (!Owner() || mLifetime <= 0.0f) return;
    std::uniform_real_distribution<float> spread(-0.5f, 0.5f);
    const Vector3 origin = Go().Position();
    for (int i = 0; i < count && static_cast<int>(mParticles.size()) < mMaxParticles; ++i) {
        const float offset = spread(mRandom);
        // With direction 90 and spread 60, offsets from -0.5 to 0.5 give angles from 60 to 120
        // degrees.
        const float angle = (mDirection + offset * mSpread) * cDegToRad;
        Particle particle;
        particle.position = origin;
        particle.velocity = Vector3(std::cos(angle), std::sin(angle), 0.0f) * mSpeed;
        particle.lifetime = mLifetime;
        mParticles.push_back(particle);
    }
}

void ParticleEmitter::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    for (Particle& particle : mParticles) {
        particle.age += seconds;
        particle.position += particle.velocity * seconds;
    }
    std::erase_if(mParticles, [](const Particle& particle) { return particle.age + cAgeSlack >= particle.lifetime; });
    if (!mPlaying) return;
    // Whole particles per step; the fraction carries over so that the rate holds over many frames.
    mEmitDebt += mRate * seconds;
    // At rate 10 a step of 0.25 s adds 2.5: two particles leave now and 0.5 stays for the next
    // step. Particles refused by the maximum are not owed later, as the debt is reduced all the
    // same.
    const int due = static_cast<int>(mEmitDebt);
    mEmitDebt -= static_cast<float>(due);
    Emit(due);
}

void ParticleEmitter::AddDraws(DrawList& list) {
    if (mParticles.empty()) return;
    std::vector<Vertex> vertices;
    vertices.reserve(mParticles.size() * 4);
    const Vector2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Particle& particle : mParticles) {
        // SetParticles can bring in a lifetime of 0; such a particle counts as ended, which avoids
        // a division by zero.
        const float life = particle.lifetime > 0.0f ? particle.age / particle.lifetime : 1.0f;
        const float size = SizeAt(life);
        const Color color = ColorAt(life);
        for (int i = 0; i < 4; ++i) {
            Vertex v;
            v.position = particle.position + Vector3(corners[i] * size, 0.0f);
            v.color = color;
            v.uv0 = uvs[i];
            vertices.push_back(v);
        }
    }
    list.AddQuads(GetMaterial(), mTexture.Get(), vertices.data(), static_cast<std::uint32_t>(vertices.size()),
                  Go().Position(), SortingLayer(), SortingOrder());
}

}  // namespace engine

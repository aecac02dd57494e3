/*
 * Steps and draws particle emitters, then compares counts, positions, colours and pixels with
 * values worked out by hand. The simulation tests share one emitter setup, whose rate, lifetime
 * and speed fix the expected numbers. The drawing test adds a camera and reads the screen back.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/render/ParticleEmitter.h"
#include "support/RenderFixture.h"

namespace {

using engine::Color;
using engine::ParticleEmitter;

class ParticleEmitterTest : public testing_support::EngineFixture {
protected:
    ParticleEmitter* MakeEmitter() {
        auto object = engine::GameObject::Create("Sparks");
        object->SetPosition({1.0f, 2.0f, 0.0f});
        auto* emitter = object->AddComponent<ParticleEmitter>();
        emitter->SetRate(10.0f);
        emitter->SetLifetime(1.0f);
        emitter->SetSpeed(2.0f);
        return emitter;
    }
};

TEST_F(ParticleEmitterTest, RateAndLifetimeSetHowManyLive) {
    auto* emitter = MakeEmitter();
    StepFrames(30);  // half a second at 10 a second
    EXPECT_EQ(emitter->Particles().size(), 5u);
    StepFrames(60);  // the first have died by now; the count holds at rate × lifetime
    EXPECT_EQ(emitter->Particles().size(), 10u);

    emitter->Stop();
    // One frame more than the one-second lifetime at 60 frames a second, so even a particle born
    // just before the stop has died.
    StepFrames(61);
    EXPECT_TRUE(emitter->Particles().empty()) << "stopping lets the living ones play out";
}

TEST_F(ParticleEmitterTest, ParticlesFlyAtTheirSpeedWithinTheSpread) {
    auto* emitter = MakeEmitter();
    // With steady emission off, the burst of 20 is all there is, and its particles share one age.
    emitter->SetRate(0.0f);
    emitter->SetDirection(0.0f, 90.0f);
    emitter->SetSeed(7);
    emitter->Emit(20);
    // Half a second at speed 2 carries each particle 1 unit, and all are still within their
    // lifetime.
    emitter->Simulate(0.5f);
    for (const auto& particle : emitter->Particles()) {
        const engine::Vector3 moved = particle.position - engine::Vector3(1.0f, 2.0f, 0.0f);
        EXPECT_NEAR(glm::length(moved), 1.0f, 1e-4f);
        EXPECT_GE(moved.x, std::cos(45.0f * engine::cDegToRad) - 1e-4f) << "within 45 degrees of +x";
    }
    // With 20 alive, a burst of 10 finds room for 5.
    emitter->SetMaxParticles(25);
    emitter->Emit(10);
    EXPECT_EQ(emitter->Particles().size(), 25u);
}

TEST_F(ParticleEmitterTest, ColourAndSizeFollowTheLife) {
    auto* emitter = MakeEmitter();
    emitter->SetColorOverLife({1, 0, 0, 1}, {0, 0, 1, 0});
    emitter->SetSizeOverLife(2.0f, 0.0f);
    EXPECT_EQ(emitter->ColorAt(0.0f), Color(1, 0, 0, 1));
    EXPECT_EQ(emitter->ColorAt(0.5f), Color(0.5f, 0, 0.5f, 0.5f));
    // Past the end of life the end colour holds; nothing is extrapolated.
    EXPECT_EQ(emitter->ColorAt(2.0f), Color(0, 0, 1, 0));
    EXPECT_FLOAT_EQ(emitter->SizeAt(0.25f), 1.5f);
}

class ParticleDrawTest : public testing_support::RenderFixture {};

TEST_F(ParticleDrawTest, ParticlesAreDrawnAsOneBatchOfQuads) {
    auto* camera = MakeCamera();
    auto object = engine::GameObject::Create("Puff");
    auto* emitter = object->AddComponent<ParticleEmitter>();
    emitter->SetRate(0.0f);
    emitter->SetSpeed(0.0f);
    emitter->SetSizeOverLife(0.5f, 0.5f);
    emitter->SetColorOverLife({0, 1, 0, 1}, {0, 1, 0, 1});
    emitter->Emit(3);
    camera->Render();
    EXPECT_EQ(camera->LastDrawCount(), 1);
    const auto pixels = testing_support::CaptureScreen();
    EXPECT_TRUE(testing_support::PixelNear(pixels, 32, 24, {0, 255, 0, 255}));
    // Row 36 is 12 pixels above the centre, past the quad's half height of 8.
    EXPECT_TRUE(testing_support::PixelNear(pixels, 32, 36, {0, 0, 0, 255})) << "half a unit is 16 pixels";
}

}  // namespace

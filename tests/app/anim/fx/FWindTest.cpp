/*
 * Checks the wind generator and the cloth and effect controllers that follow its speed. One
 * generator at a time is the shared instance, and its speed is read through static calls that give
 * 0 when there is none. SteadyWind builds a generator whose own changes are too far off to matter,
 * so each test sets the speed itself and then steps time. Failed asserts are collected in
 * mFailures instead of opening a dialog, which lets tests compare the messages they expect.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "anim/fx/FWindClothController.h"
#include "anim/fx/FWindFXController.h"
#include "anim/fx/FWindGenerator.h"
#include "core/FAssert.h"
#include "engine/physics3d/Cloth.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/ComponentFactories.h"
#include "support/EngineFixture.h"
#include "world/FForceInArea.h"

namespace {

using engine::GameObject;
using game::FWindGenerator;

class FWindTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Answering Ignore lets the code under test carry on after a failed assert. The handler
        // holds a pointer to this fixture, so TearDown has to clear it.
        core::FAssert::ShowAssertDialogHandler = [this](std::string_view message, std::string_view) {
            mFailures.emplace_back(message);
            return static_cast<std::int32_t>(core::FAssert::DialogResult::Ignore);
        };
    }
    void TearDown() override {
        core::FAssert::ShowAssertDialogHandler = nullptr;
        // The handle is dropped while the engine is still up, before the base fixture takes it
        // down.
        mWind = nullptr;
        EngineFixture::TearDown();
    }

    /// A generator that holds one speed: no variation or gust within the test.
    FWindGenerator* SteadyWind(float speed) {
        FWindGenerator::RegisterFactory();
        const auto fields = nlohmann::ordered_json::parse(R"({"MinTimeBeforeVariation": 1000,
            "MaxTimeBeforeVariation": 1000, "MinGustTime": 1000, "MaxGustTime": 1000})");
        mWind = GameObject::Create("Wind");
        // Built through the factory so that the four long times are in place when the generator is
        // attached. The object is held by mWind, and the returned pointer is good for as long as
        // that object lives.
        auto* wind = static_cast<FWindGenerator*>(mWind->AttachComponent(
            (*engine::ComponentFactories::Find("FWindGenerator"))(engine::ComponentFields(fields, nullptr))));
        wind->TransitionToSpeed(speed);
        // With no transition time the new speed is reached on a following frame, so callers step
        // before they read it.
        wind->TransitionTime = 0.0f;
        return wind;
    }

    std::vector<std::string> mFailures;
    engine::Ref<GameObject> mWind;
};

TEST_F(FWindTest, ASpeedChangeMovesInAStraightLineOverTheTransition) {
    FWindGenerator* wind = SteadyWind(0.2f);
    StepFrames(2);
    EXPECT_FLOAT_EQ(FWindGenerator::CurrentWindSpeed(), 0.2f);
    wind->TransitionTime = 1.0f;
    wind->TransitionToSpeed(0.8f);
    // Half of the one-second transition: 0.2 + (0.8 - 0.2) * 0.5 = 0.5. The six further steps go
    // to 1.1 seconds, past the end, where the speed must stay at 0.8.
    for (int i = 0; i < 5; ++i) StepSeconds(0.1);
    EXPECT_NEAR(FWindGenerator::CurrentWindSpeed(), 0.5f, 1e-4f);
    for (int i = 0; i < 6; ++i) StepSeconds(0.1);
    EXPECT_FLOAT_EQ(FWindGenerator::CurrentWindSpeed(), 0.8f);
}

TEST_F(FWindTest, GustsComeAndGoWithinTheirRanges) {
    mWind = GameObject::Create("Wind");
    auto* wind = mWind->AddComponent<FWindGenerator>();
    // The starting speed is picked as the component is added, before a frame has run.
    EXPECT_GE(wind->CurrentSpeed, wind->MinNormalSpeed);
    EXPECT_LE(wind->CurrentSpeed, wind->MaxNormalSpeed);
    wind->TransitionTime = 0.0f;
    bool gusted = false;
    // The first gust comes within a gust's length; it ends within another.
    for (int i = 0; i < 6 * 60; ++i) {
        StepFrames(1);
        if (!wind->IsGusting()) continue;
        gusted = true;
        EXPECT_GE(wind->CurrentSpeed, wind->MinGustSpeed);
    }
    // The speed check above is skipped on calm frames, so without this the test would pass with no
    // gust at all.
    EXPECT_TRUE(gusted);
}

TEST_F(FWindTest, OnlyOneGeneratorBlowsAndTheExtraOneLeavesItAlone) {
    FWindGenerator* first = SteadyWind(0.3f);
    auto extra = GameObject::Create("MoreWind");
    extra->AddComponent<FWindGenerator>();
    EXPECT_EQ(mFailures, std::vector<std::string>{"Tried to register multiple wind generators"});
    EXPECT_EQ(FWindGenerator::Instance(), first);
    // Destroying the extra generator must not clear the instance, because it never became the
    // registered one.
    extra->Destroy();
    StepFrames(1);
    EXPECT_EQ(FWindGenerator::Instance(), first);
    mWind->Destroy();
    StepFrames(1);
    EXPECT_EQ(FWindGenerator::Instance(), nullptr);
    EXPECT_EQ(FWindGenerator::CurrentWindSpeed(), 0.0f);
}

TEST_F(FWindTest, ClothIsPushedByItsCurvesAtTheWindSpeed) {
    auto flag = GameObject::Create("Flag");
    auto* cloth = flag->AddComponent<engine::Cloth>();
    auto* controller = flag->AddComponent<game::FWindClothController>();
    // Both keys have the value 5, so this curve gives 5 at every wind speed, including 0.
    controller->RandomAccelerationY = engine::AnimationCurve::Linear(0.0f, 5.0f, 1.0f, 5.0f);
    StepFrames(1);
    // No generator: the curves at speed 0.
    EXPECT_EQ(cloth->ExternalAcceleration, engine::Vector3(0.0f));
    EXPECT_FLOAT_EQ(cloth->RandomAcceleration.y, 5.0f);
    SteadyWind(0.5f);
    StepFrames(2);
    EXPECT_FLOAT_EQ(cloth->ExternalAcceleration.x, 10.0f);

    auto bare = GameObject::Create("Bare");
    // A weak handle, because the controller destroys itself when its object has no cloth and a
    // plain pointer could not show that.
    engine::Weak<game::FWindClothController> lonely(bare->AddComponent<game::FWindClothController>());
    StepFrames(2);
    EXPECT_FALSE(lonely);
    EXPECT_EQ(mFailures, std::vector<std::string>{"No cloth found for wind cloth controller to control."});
}

TEST_F(FWindTest, EffectsFollowStrongWindButHoldEachStateAWhile) {
    FWindGenerator* wind = SteadyWind(0.75f);
    StepFrames(1);
    auto leaves = GameObject::Create("Leaves");
    auto* particles = leaves->AddComponent<engine::ParticleEmitter>();
    // Stopped by hand, so that the particles found playing later were started by the controller.
    particles->Stop();
    // The force sits on a child object, so the controller has to reach below its own object to
    // switch it.
    auto* push = GameObject::Create("Push", leaves.Get())->AddComponent<game::FForceInArea>();
    push->ApplicationType = game::FForceInArea::ApplicationTypes::ContinuousForce;
    auto* controller = leaves->AddComponent<game::FWindFXController>();
    StepFrames(1);
    EXPECT_TRUE(controller->IsActive());
    EXPECT_TRUE(particles->IsPlaying());
    EXPECT_TRUE(push->Enabled());

    wind->TransitionToSpeed(0.1f);
    // Ten steps make 1.9 seconds, still inside the hold. The next two bring the total to 2.2, by
    // which time the calm wind has switched everything off.
    for (int i = 0; i < 10; ++i) StepSeconds(0.19);
    EXPECT_TRUE(controller->IsActive()) << "held for its enabled time";
    StepSeconds(0.2);
    StepSeconds(0.1);
    EXPECT_FALSE(controller->IsActive());
    EXPECT_FALSE(particles->IsPlaying());
    EXPECT_FALSE(push->Enabled());

    // Between the two thresholds nothing changes.
    wind->TransitionToSpeed(0.6f);
    // Six seconds pass at 0.6 without switching the effect on, although 0.75 did so above.
    for (int i = 0; i < 30; ++i) StepSeconds(0.2);
    EXPECT_FALSE(controller->IsActive());
}

TEST_F(FWindTest, WithoutWindEffectsStartSwitchedOff) {
    auto leaves = GameObject::Create("Leaves");
    auto* particles = leaves->AddComponent<engine::ParticleEmitter>();
    // There is no generator here, so the controller sees a speed of 0 and must switch the emitter
    // off itself.
    auto* controller = leaves->AddComponent<game::FWindFXController>();
    StepFrames(1);
    EXPECT_FALSE(controller->IsActive());
    EXPECT_FALSE(particles->IsPlaying());
}

}  // namespace

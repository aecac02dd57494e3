#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "anim/audio/FImpactSound.h"
#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "app/audio/SoundManagerFixture.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/scene/ObjectTemplate.h"
#include "support/CapturedLog.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::FApp;
using game::FImpactSound;

constexpr float cBallRadius = 0.5f;
constexpr float cFloorTop = 0.0f;
// Short clips, so that a sound is over before the next hit a test makes.
constexpr double cClipSeconds = 0.1;
constexpr int cFramesForASoundToEnd = 15;
constexpr int cMostFramesToLand = 120;

/// Counts the touches its object begins, so that a test can step until a hit has happened.
class HitCounter final : public engine::Component, public engine::CollisionReceiver3D {
public:
    void OnCollisionEnter(const engine::Collision3D&) override { ++hits; }
    int hits = 0;
};

/// A floor, sets "Tap", "Thud" and "Clang" on clips of their own, and the sound manager as the game's.
class ImpactSoundTest : public testing_support::SoundManagerFixture {
protected:
    void SetUp() override {
        SoundManagerFixture::SetUp();
        std::string sets;
        for (const char* name : {"Tap", "Thud", "Clang"}) {
            WriteTone(name, cClipSeconds);
            sets += std::string(R"(<Set Name=")") + name + R"(" MinTimeBetweenPlays="0"><Sound Name=")" + name +
                    R"("/></Set>)";
        }
        Load(sets);
        FApp::SoundManager = std::move(manager);

        auto floor = GameObject::Create("Floor");
        floor->SetPosition({0, cFloorTop - 0.5f, 0});
        floor->AddComponent<engine::BoxCollider3D>()->SetSize({100, 1, 100});
    }
    void TearDown() override {
        FApp::SoundManager.reset();
        SoundManagerFixture::TearDown();
    }

    /// The sets of the players sounding now, told apart by their clips.
    static std::vector<std::string> SoundingSets() {
        std::vector<std::string> sounding;
        auto* pool = GameObject::FindGlobal(game::FSoundManager::cHelpersParentName);
        for (const auto& player : pool->Children()) {
            auto* source = player->GetComponent<game::FAudioHelper>()->Source();
            if (!source->IsPlaying()) continue;
            for (const auto& [name, set] : FApp::SoundManager->SoundSets)
                if (set.Entries.front().Clip.Get() == source->Clip()) sounding.push_back(name);
        }
        return sounding;
    }
    /// Where the one sounding player is.
    static Vector3 SoundingAt() {
        for (const auto& player : GameObject::FindGlobal(game::FSoundManager::cHelpersParentName)->Children())
            if (player->GetComponent<game::FAudioHelper>()->Source()->IsPlaying()) return player->Position();
        return Vector3(std::numeric_limits<float>::quiet_NaN());
    }

    /// Steps until the ball begins a touch; false when it never lands.
    bool Land(const HitCounter& counter) {
        const int before = counter.hits;
        for (int frame = 0; frame < cMostFramesToLand && counter.hits == before; ++frame) StepFrames();
        return counter.hits > before;
    }
};

/// A ball that sounds "Tap" from speed 1, "Thud" from 4 and "Clang" from 10, with no gravity, so that it hits the
/// floor at exactly the speed it is given.
class ImpactSpeedTest : public ImpactSoundTest {
protected:
    void SetUp() override {
        ImpactSoundTest::SetUp();
        engine::Physics3D::SetGravity({0, 0, 0});
        auto go = GameObject::Create("Ball");
        go->AddComponent<engine::SphereCollider3D>()->SetRadius(cBallRadius);
        body = go->AddComponent<engine::Rigidbody3D>();
        counter = go->AddComponent<HitCounter>();
        impact = go->AddComponent<FImpactSound>();
        impact->ImpactSoundInfos = {{1.0f, "Tap"}, {4.0f, "Thud"}, {10.0f, "Clang"}};
        Lift();
        StepFrames();  // the component starts
    }

    /// Puts the ball back a little over the floor, at rest.
    void Lift() {
        body->Go().SetPosition({0, cFloorTop + cBallRadius + cLiftHeight, 0});
        body->SetVelocity({0, 0, 0});
    }
    /// Sends the ball down onto the floor at `speed` and steps until it lands.
    bool HitAt(float speed) {
        Lift();
        body->SetVelocity({0, -speed, 0});
        return Land(*counter);
    }

    static constexpr float cLiftHeight = 0.1f;

    engine::Rigidbody3D* body = nullptr;
    HitCounter* counter = nullptr;
    FImpactSound* impact = nullptr;
};

TEST_F(ImpactSoundTest, TemplateBallsFallingOntoTheFloorSoundTheFastestStepTheyReach) {
    engine::Collider3D::RegisterFactories();
    engine::Rigidbody3D::RegisterFactory();
    FImpactSound::RegisterFactory();
    // The steps come in any order; one without a speed starts at 1.
    WriteAsset("Prefabs/Crate.json", R"({"name": "Crate", "components": [
        {"type": "SphereCollider3D", "fields": {"radius": 0.5}}, {"type": "Rigidbody3D"},
        {"type": "FImpactSound", "fields": {"ImpactSoundInfos": [
            {"MinImpactSpeed": 4, "SoundSetName": "Thud"},
            {"MinImpactSpeed": 10, "SoundSetName": "Clang"},
            {"SoundSetName": "Tap"}]}}]})");
    const auto crate = engine::ObjectTemplate::Load("Prefabs/Crate");
    ASSERT_TRUE(crate);

    struct Drop {
        float height;  // of the crate's bottom over the floor; it lands at about the root of 2 g h
        const char* expectedSet;
    };
    const Drop drops[] = {{6.0f, "Clang"}, {1.5f, "Thud"}, {0.2f, "Tap"}, {0.02f, nullptr}};
    float x = 0.0f;
    for (const auto& drop : drops) {
        SCOPED_TRACE(drop.height);
        x += 3.0f;
        auto go = crate->Instantiate();
        go->SetPosition({x, cFloorTop + cBallRadius + drop.height, 0});
        const auto* counter = go->AddComponent<HitCounter>();
        ASSERT_TRUE(Land(*counter));
        if (drop.expectedSet) {
            EXPECT_EQ(SoundingSets(), std::vector<std::string>{drop.expectedSet});
            EXPECT_NEAR(SoundingAt().x, x, 0.01f) << "at the crate's place";
        } else {
            EXPECT_TRUE(SoundingSets().empty());
        }
        StepFrames(cFramesForASoundToEnd);
        EXPECT_TRUE(SoundingSets().empty()) << "one sound per landing, not one per frame of rest";
        go->Destroy();
    }
}

TEST_F(ImpactSoundTest, StepsThatAreNotAListOfObjectsLeaveTheComponentOut) {
    FImpactSound::RegisterFactory();
    const char* written[] = {R"("ImpactSoundInfos": 4)", R"("ImpactSoundInfos": [4])"};
    for (const char* infos : written) {
        SCOPED_TRACE(infos);
        const auto file =
            WriteAsset("Prefabs/Odd.json", std::string(R"({"name": "Odd", "components": [{"type": "FImpactSound", )") +
                                               R"("fields": {)" + infos + "}}]}");
        const auto odd = engine::ObjectTemplate::LoadFile(file);
        ASSERT_TRUE(odd);
        testing_support::CapturedLog log;
        const auto go = odd->Instantiate();
        EXPECT_FALSE(go->GetComponent<FImpactSound>());
        EXPECT_EQ(log.CountContaining("'ImpactSoundInfos' should"), 1u);
        go->Destroy();
    }
}

TEST_F(ImpactSpeedTest, AStepIsReachedAtItsOwnSpeed) {
    struct Hit {
        float speed;
        const char* expectedSet;
    };
    const Hit hits[] = {{0.99f, nullptr}, {1.0f, "Tap"}, {4.0f, "Thud"}, {9.99f, "Thud"}, {10.0f, "Clang"}};
    for (const auto& hit : hits) {
        SCOPED_TRACE(hit.speed);
        ASSERT_TRUE(HitAt(hit.speed));
        if (hit.expectedSet)
            EXPECT_EQ(SoundingSets(), std::vector<std::string>{hit.expectedSet});
        else
            EXPECT_TRUE(SoundingSets().empty());
        StepFrames(cFramesForASoundToEnd);
    }
}

TEST_F(ImpactSpeedTest, AHitSoonAfterTheLastChosenStepIsSilent) {
    impact->ImpactSoundInfos = {{10.0f, "Clang"}, {4.0f, "Unknown"}};

    ASSERT_TRUE(HitAt(0.5f));
    EXPECT_EQ(impact->LastPlayedTime(), std::numeric_limits<float>::lowest()) << "a soft hit does not count";

    // Quickly after the soft hit, a step with no sound behind it: silent, but it counts as played.
    ASSERT_TRUE(HitAt(5.0f));
    EXPECT_TRUE(SoundingSets().empty());
    const float played = impact->LastPlayedTime();
    EXPECT_NEAR(played, engine::Time::RealSeconds(), 1e-4);

    ASSERT_TRUE(HitAt(12.0f));
    EXPECT_LT(engine::Time::RealSeconds() - played, FImpactSound::cMinSecondsBetweenSounds);
    EXPECT_TRUE(SoundingSets().empty());
    EXPECT_EQ(impact->LastPlayedTime(), played);

    StepFrames(cFramesForASoundToEnd);
    ASSERT_TRUE(HitAt(12.0f));
    EXPECT_EQ(SoundingSets(), std::vector<std::string>{"Clang"});
}

TEST_F(ImpactSpeedTest, WithoutASoundManagerHitsStillCount) {
    FApp::SoundManager.reset();
    ASSERT_TRUE(HitAt(5.0f));
    EXPECT_NEAR(impact->LastPlayedTime(), engine::Time::RealSeconds(), 1e-4);
}

}  // namespace

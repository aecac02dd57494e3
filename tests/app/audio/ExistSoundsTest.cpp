/*
 * Checks sounds that play for as long as something holds them, both plain ones and ones held at
 * places in the world. The tests take and release holds on the set "Hum", step enough frames for
 * fades to finish, then count busy players and measure peaks of the rendered sound. A second group
 * adds a world with an orthographic camera, so that where a place shows in the view decides how
 * loud it is and on which side. There, holds and releases must pair up, since a leftover hold
 * would sound on into the next measurement.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "anim/audio/FAudioHelper.h"
#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "app/FAppWorld.h"
#include "app/FPlayerData.h"
#include "app/audio/SoundManagerFixture.h"

namespace {

using game::FSoundManager;
using namespace testing_support;

constexpr int cFadeFrames = 15;  // a quarter of a second at 60 frames a second

class ExistSoundsTest : public SoundManagerFixture {
protected:
    void SetUp() override {
        SoundManagerFixture::SetUp();
        Load(R"(<Set Name="Hum" Volume="0.5"><Sound Name="A"/></Set>)");
    }
    // Players in use: the fixed size of the pool less those resting in it.
    std::size_t Busy() const { return FSoundManager::cHelperCount - manager->FreeHelperCount(); }
};

TEST_F(ExistSoundsTest, PlaysWhileHeldAtTheSteadyEffectVolume) {
    ASSERT_TRUE(capture->IsOpen());
    manager->PlayExistSound("Hum");
    StepFrames();
    manager->PlayExistSound("Hum");
    EXPECT_EQ(Busy(), 1u);  // one sound, however many holds
    // Two frames beyond the fade give it room to end before the level is measured; the same margin
    // is used after releases.
    StepFrames(cFadeFrames + 2);
    const double full = cToneAmplitude * 0.5 * game::FPlayerData::DefaultEffectVolume;
    EXPECT_NEAR(capture->RenderSeconds(0.1).Peak(cLeft, cSettleFrames), full, 0.01);

    // The sound is already playing and no frame is stepped before the next measurement, so the new
    // effect volume must reach it directly. At 1 it leaves the set's 0.5 as the only factor.
    manager->SetEffectVolume(1.0f);
    EXPECT_NEAR(capture->RenderSeconds(0.1).Peak(cLeft, cSettleFrames), cToneAmplitude * 0.5, 0.005);

    manager->StopExistSound("Hum");
    StepFrames(cFadeFrames + 2);
    // Two holds were taken, so the first stop leaves one and the player stays busy.
    EXPECT_EQ(Busy(), 1u);
    manager->StopExistSound("Hum");
    StepFrames(cFadeFrames + 2);
    EXPECT_EQ(Busy(), 0u);
    EXPECT_LT(capture->RenderSeconds(0.1).Peak(cLeft, cSettleFrames), 0.001f);
}

TEST_F(ExistSoundsTest, ReportsReleasesWithoutHolds) {
    // Nothing holds the set yet, so the plain and the positional release log this message once
    // each.
    manager->StopExistSound("Hum");
    manager->StopExistSoundAtPoint("Hum", engine::Vector3(1.0f));
    EXPECT_EQ(mLog->CountContaining("Tried to remove ref on sound set that had none: Hum"), 2u);

    manager->PlayExistSound("Hum");
    manager->StopExistSound("Hum");
    // One hold, two stops and no frame between them: the second stop gets a message of its own,
    // unlike a stop on a set that was never held.
    manager->StopExistSound("Hum");
    EXPECT_EQ(mLog->CountContaining("Exist sound over-released!"), 1u);
}

TEST_F(ExistSoundsTest, PositionalSoundPlaysWhileAnyPlaceHoldsIt) {
    const engine::Vector3 left(-2.0f, 0.0f, 0.0f);
    const engine::Vector3 right(3.0f, 0.0f, 0.0f);
    manager->PlayExistSoundAtPoint("Hum", left);
    StepFrames();
    manager->PlayExistSoundAtPoint("Hum", right);
    EXPECT_EQ(Busy(), 1u);

    // A place that was never held is reported, and the two real holds stay as they are.
    manager->StopExistSoundAtPoint("Hum", engine::Vector3(9.0f));
    EXPECT_EQ(mLog->CountContaining("PositionalExistSoundEntry.ReleaseRefAtPos - Position not found: "), 1u);
    // The offset of 0.00005 shows that places are matched with a tolerance, so a release need not
    // repeat the exact coordinates. The hold at the right remains and keeps the one player busy.
    manager->StopExistSoundAtPoint("Hum", left + engine::Vector3(0.00005f));
    StepFrames(cFadeFrames + 2);
    EXPECT_EQ(Busy(), 1u);
    manager->StopExistSoundAtPoint("Hum", right);
    StepFrames(cFadeFrames + 2);
    EXPECT_EQ(Busy(), 0u);
}

}  // namespace

namespace {

/// A world that is only its camera: an orthographic view ten units high, centred on the origin.
class CameraOnlyWorld final : public game::FAppWorld {
public:
    void ReleaseStuff() override {}
    void WillResignActive() override {}
    void DelayExecute(float, std::function<void()>) override {}
    engine::Camera* Camera() const override { return camera; }

    // Null until the fixture's SetUp points it at the camera component.
    engine::Camera* camera = nullptr;
};

class PositionalFadeTest : public ExistSoundsTest {
protected:
    // An orthographic size is half the view's height, so the view reaches from y -5 to y 5.
    static constexpr float cHalfHeight = 5.0f;

    void SetUp() override {
        ExistSoundsTest::SetUp();
        auto cameraObject = engine::GameObject::Create("WorldCamera");
        cameraObject->SetPosition(engine::Vector3(0.0f, 0.0f, -10.0f));
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(cHalfHeight);
        auto worldObject = engine::GameObject::Create("World");
        world = worldObject->AddComponent<CameraOnlyWorld>();
        world->camera = camera;
        // Publishes the world, through which its camera is found. The effect volume of 1 set next
        // leaves the set's 0.5 as the only constant factor on the tone.
        game::FApp::World = engine::Weak<game::FAppWorld>(world);
        manager->SetEffectVolume(1.0f);
    }
    void TearDown() override {
        // The world is withdrawn before the base class tears down, so that it can't be reached
        // through FApp from then on.
        game::FApp::World = nullptr;
        ExistSoundsTest::TearDown();
    }

    /// Holds the sound at the places, lets it settle and gives the peaks of the left and right channels.
    std::pair<float, float> HeardAt(const std::vector<engine::Vector3>& places) {
        for (const auto& place : places) manager->PlayExistSoundAtPoint("Hum", place);
        StepFrames(cFadeFrames + 2);
        const auto mix = capture->RenderSeconds(0.1);
        const std::pair<float, float> peaks{mix.Peak(cLeft, cSettleFrames), mix.Peak(cRight, cSettleFrames)};
        // The holds are given back and faded out, so that a test can call this several times and
        // measure from silence each time.
        for (const auto& place : places) manager->StopExistSoundAtPoint("Hum", place);
        StepFrames(cFadeFrames + 2);
        return peaks;
    }
    float HalfWidth() const { return cHalfHeight * world->camera->Aspect(); }

    CameraOnlyWorld* world = nullptr;
};

TEST_F(PositionalFadeTest, APlaceIsHeardByWhereItShowsInTheWorldsCamera) {
    ASSERT_TRUE(capture->IsOpen());
    const auto [centreLeft, centreRight] = HeardAt({engine::Vector3(0.0f)});
    const float full = static_cast<float>(cToneAmplitude) * 0.5f;
    EXPECT_NEAR(centreLeft, centreRight, 0.01f);
    EXPECT_GT(centreLeft, 0.1f * full);

    // Above the view by a quarter of its height: half faded, in the middle.
    const auto [aboveLeft, aboveRight] = HeardAt({engine::Vector3(0.0f, 1.25f * cHalfHeight, 0.0f)});
    // The place is at y 6.25, which is 1.25 past the top edge at 5. Both channels must sink alike,
    // as it is not off to a side.
    EXPECT_NEAR(aboveLeft, 0.5f * centreLeft, 0.05f * full);
    EXPECT_NEAR(aboveLeft, aboveRight, 0.01f);

    // At the right edge: full, leaning right; twice as far out: silent.
    const auto [edgeLeft, edgeRight] = HeardAt({engine::Vector3(HalfWidth(), 0.0f, 0.0f)});
    EXPECT_GT(edgeRight, edgeLeft + 0.1f * full);
    const auto [farLeft, farRight] = HeardAt({engine::Vector3(2.0f * HalfWidth(), 0.0f, 0.0f)});
    EXPECT_LT(std::max(farLeft, farRight), 0.01f * full);
}

TEST_F(PositionalFadeTest, APlaceNearTheCentreOutweighsOnesFartherOut) {
    ASSERT_TRUE(capture->IsOpen());
    const auto [centreLeft, centreRight] = HeardAt({engine::Vector3(0.0f)});
    // A place far off screen beside one at the centre: the centre one counts a hundred times more.
    const auto [bothLeft, bothRight] =
        HeardAt({engine::Vector3(0.0f), engine::Vector3(3.0f * HalfWidth(), 0.0f, 0.0f)});
    // Weighted 100 to 1, the far place can shift an average by only about 1%, within the 2%
    // allowed on the left. The right gets 5%, as the far place lies on that side.
    EXPECT_NEAR(bothLeft, centreLeft, 0.02f * centreLeft + 0.002f);
    EXPECT_NEAR(bothRight, centreRight, 0.05f * centreRight + 0.002f);
}

TEST_F(PositionalFadeTest, WithoutAWorldEveryPlaceIsHeardInTheMiddle) {
    ASSERT_TRUE(capture->IsOpen());
    // SetUp has published the world; without it there is no view to judge the place by, so its
    // distance must not silence it nor its side move it.
    game::FApp::World = nullptr;
    const auto [left, right] = HeardAt({engine::Vector3(100.0f, 0.0f, 0.0f)});
    EXPECT_NEAR(left, right, 0.01f);
    EXPECT_GT(left, 0.01f);
}

}  // namespace

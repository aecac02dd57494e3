/*
 * Checks a light beam built from a start, a middle and an end piece, and a light whose intensity
 * glides between targets. The beam tests load a small corridor world, build beams on the player,
 * call Update to cast the ray, and then read the pieces' positions and scales; Update returns the
 * unit that stopped the beam, or null. The flicker tests step frames and compare the light's
 * intensity, and then a rendered pixel, with values worked out from the glide rate. A beam is a
 * local object while its pieces hang under the owner in the world, so each beam test ends with
 * ReleaseStuff.
 */
#include <gtest/gtest.h>

#include <memory>

#include "anim/fx/FLightBeam.h"
#include "anim/fx/FLightFlicker.h"
#include "anim/sprites/FAnimationController.h"
#include "engine/render/Light.h"
#include "engine/render/Lighting.h"
#include "support/RenderFixture.h"
#include "support/WorldFixture.h"
#include "units/FUnit.h"
#include "world/FWorld.h"

namespace {

using engine::Vector3;
using game::FLightBeam;
using math::FPoint2;

/// A corridor with a wall four tiles right of the player, who faces right; a guard may stand in between.
class FLightBeamTest : public testing_support::WorldFixture {
protected:
    // Prototypes, animation defs and map are all in place before LoadWorld runs. The three states
    // of the LightBeam def are the names the beams ask for. The result is null when loading fails,
    // so tests assert on it before they touch Player().
    game::FWorld* Load(bool withGuard) {
        Prototypes = R"(<ProtoUnit Name="Guard" Prefab="Unit" Visual="Unit" AI="Statue"/>)";
        WriteData("AnimDefs", R"(<Def Name="Unit"><S Type="Idle"><Anim SpriteSheet="idle"/></S></Def>
            <Def Name="LightBeam"><S Type="Start"><Anim SpriteSheet="idle"/></S>
                <S Type="Middle"><Anim SpriteSheet="idle"/></S><S Type="End"><Anim SpriteSheet="idle"/></S></Def>)");
        testing_support::TestMap map;
        // The wall in the middle row is at index 4, so its tile is centred on x = 4 and its near
        // face lies at 4 - 0.5 = 3.5. The solid rows at y = 0 and y = 2 close the corridor above
        // and below the player at (0, 1).
        map.Rows = {"#########", "....#....", "#########"};
        map.Rooms = {{{0, 0}, 9, 3}};
        map.Start = FPoint2(0, 1);
        if (withGuard) map.Units.push_back({"Unit", "Guard", "Guard", FPoint2(2, 1), {}});
        WriteMap(map);
        game::FWorld* world = LoadWorld("Tiny");
        if (world) Player()->SetFacing(game::AnimFacing::RIGHT, true);
        return world;
    }

    static Vector3 At(const game::FAnimationController* piece) { return piece->GO()->Position(); }
};

TEST_F(FLightBeamTest, AFreeBeamReachesItsLengthAndAWallStopsIt) {
    ASSERT_TRUE(Load(false));
    game::FUnit* owner = Player();
    FLightBeam shortBeam(*owner, false, "Start", "Middle", "End", 2.0f);
    ASSERT_TRUE(shortBeam.Start() && shortBeam.Middle() && shortBeam.End());
    EXPECT_EQ(shortBeam.Start()->GO()->Parent(), owner->GO());
    // The end piece is at index 0 because it is the last of the three to be put in front.
    EXPECT_EQ(owner->GO()->Child(0), shortBeam.End()->GO()) << "each piece goes first among the owner's children";
    EXPECT_TRUE(shortBeam.Visible());

    const Vector3 from = owner->Position();
    EXPECT_EQ(shortBeam.Update(0.0f), nullptr);
    // A length of 2 puts the end piece 2.25 from the owner. The middle piece is centred at half of
    // that, 1.125, and scaled to the full 2.25, so it spans the gap between the other two.
    EXPECT_NEAR(At(shortBeam.End()).x, from.x + 2.25f, 1e-4f);
    EXPECT_NEAR(At(shortBeam.Middle()).x, from.x + 1.125f, 1e-4f);
    EXPECT_NEAR(shortBeam.Middle()->GO()->LocalScale().x, 2.25f, 1e-4f);
    EXPECT_FLOAT_EQ(At(shortBeam.End()).z, 0.0f);

    // The wall's tile at x = 4 ends a longer beam at its face, and the offset moves every piece.
    FLightBeam longBeam(*owner, false, "Start", "Middle", "End", 5.0f);
    longBeam.Update(0.0f, engine::Vector2(from.x, from.y), engine::Vector2(0, 0.5f));
    EXPECT_NEAR(At(longBeam.End()).x, 3.5f, 1e-4f);
    EXPECT_NEAR(At(longBeam.End()).y, from.y + 0.5f, 1e-4f);
    EXPECT_NEAR(At(longBeam.Start()).y, from.y + 0.5f, 1e-4f);

    longBeam.SetVisible(false);
    EXPECT_FALSE(longBeam.Visible());
    EXPECT_FALSE(longBeam.Middle()->GO()->ActiveSelf());
    longBeam.ReleaseStuff();
    shortBeam.ReleaseStuff();
    // Release marks the pieces for destruction instead of removing them at once, which is why
    // End() can still be read here.
    EXPECT_TRUE(longBeam.End()->GO()->IsDestroyPending());
}

// The middle piece is one tile long along its sheet: a beam cast up or down lengthens it down the sheet, where
// stretching it across would draw a wide smear.
TEST_F(FLightBeamTest, ABeamCastUpOrDownLengthensItsMiddlePieceAlongItsLength) {
    ASSERT_TRUE(Load(false));
    game::FUnit* owner = Player();
    // LEFT is the counter-case: there the middle piece grows along its local x, for UP and DOWN
    // along its local y.
    for (game::AnimFacing facing : {game::AnimFacing::UP, game::AnimFacing::DOWN, game::AnimFacing::LEFT}) {
        owner->SetFacing(facing, true);
        FLightBeam beam(*owner, false, "Start", "Middle", "End", 5.0f);
        beam.Update(0.0f);
        // Walls cut the vertical beams short of their 5 tiles, so the scale is compared with the
        // measured distance between the end pieces, not with a fixed number.
        const float length = glm::distance(At(beam.Start()), At(beam.End()));
        const bool vertical = facing != game::AnimFacing::LEFT;
        const Vector3 scale = beam.Middle()->GO()->LocalScale();
        EXPECT_GT(length, 0.1f) << static_cast<int>(facing);
        EXPECT_NEAR(vertical ? scale.y : scale.x, length, 1e-4f) << static_cast<int>(facing);
        EXPECT_FLOAT_EQ(vertical ? scale.x : scale.y, 1.0f) << static_cast<int>(facing);
        beam.ReleaseStuff();
    }
}

TEST_F(FLightBeamTest, OnlyABeamThatHitsUnitsStopsAtTheGuardAndNamesHim) {
    ASSERT_TRUE(Load(true));
    game::FUnit* owner = Player();
    StepGameSeconds(0.5f);
    game::FUnit* guard = UnitNamed("Guard");
    ASSERT_TRUE(guard);
    // The guard must obstruct, or the two beams below could end alike and the comparison would say
    // nothing about the flag.
    ASSERT_TRUE(guard->Obstructs());
    // The ray starts at the edge of the owner's own circle, as the sentry's does.
    const engine::Vector2 eye(owner->Position().x + 0.5f, owner->Position().y);

    FLightBeam camera(*owner, false, "Start", "Middle", "End", 5.0f);
    EXPECT_EQ(camera.Update(0.0f, eye), nullptr);
    EXPECT_NEAR(At(camera.End()).x, 3.5f, 1e-4f) << "units do not stop a beam that ignores them";

    FLightBeam sentry(*owner, true, "Start", "Middle", "End", 5.0f);
    EXPECT_EQ(sentry.Update(0.0f, eye), guard);
    // The stop has to fall between the eye at x = 0.5 and the guard's centre at x = 2, well before
    // the wall.
    EXPECT_LT(At(sentry.End()).x, guard->Position().x);
    EXPECT_GT(At(sentry.End()).x, eye.x);
    camera.ReleaseStuff();
    sentry.ReleaseStuff();
}

TEST_F(FLightBeamTest, WithoutItsPiecesABeamDoesNothing) {
    ASSERT_TRUE(Load(false));
    // The LightBeam def has no state called Nope, so the middle piece stays null while the start
    // piece is still made. Update must then return null, and SetVisible must skip the gap and
    // still hide the start piece.
    FLightBeam beam(*Player(), true, "Start", "Nope", "End");
    EXPECT_EQ(beam.Middle(), nullptr);
    EXPECT_EQ(beam.Update(0.0f), nullptr);
    beam.SetVisible(false);
    EXPECT_FALSE(beam.Start()->GO()->ActiveSelf());
    beam.ReleaseStuff();
}

class FLightFlickerTest : public testing_support::EngineFixture {};

TEST_F(FLightFlickerTest, AFlameGlidesToItsTargetsWithinTheRange) {
    auto torch = engine::GameObject::Create("Torch");
    auto* light = torch->AddComponent<engine::Light>();
    light->Intensity = 0.0f;
    auto* flicker = torch->AddComponent<game::FLightFlicker>();
    flicker->LightToControl = light;
    // Equal bounds leave one possible target and one possible duration, which makes the glide
    // predictable.
    flicker->MinIntensity = flicker->MaxIntensity = 1.0f;
    flicker->MinIntensityTime = flicker->MaxIntensityTime = 0.25f;

    StepFrames(1);
    EXPECT_FLOAT_EQ(light->Intensity, 0.0f) << "a glide starts without a change";
    // The rate is the distance to the target over the glide time: (1 - 0) / 0.25 = 4 a second.
    EXPECT_FLOAT_EQ(flicker->IntensityChangeRate, 4.0f);
    // Fifteen frames of 1/60 second make 0.25 seconds, exactly one glide.
    StepFrames(15);
    EXPECT_NEAR(light->Intensity, 1.0f, 1e-4f);
    StepFrames(60);
    EXPECT_NEAR(light->Intensity, 1.0f, 1e-3f) << "a target equal to the intensity holds it";

    flicker->MinIntensity = 0.5f;
    flicker->MaxIntensity = 2.0f;
    // The light starts this stretch at about 1, inside the new bounds, and a glide between two
    // values in the range cannot leave it, so the check holds from the first frame.
    for (int frame = 0; frame < 600; ++frame) {
        StepFrames(1);
        EXPECT_GE(light->Intensity, 0.5f - 1e-3f);
        EXPECT_LE(light->Intensity, 2.0f + 1e-3f);
    }
}

class FLightFlickerPixelsTest : public testing_support::RenderFixture {};

// The flicker's intensity is what a lit surface before the light shows.
TEST_F(FLightFlickerPixelsTest, TheGlideShowsOnALitSurface) {
    engine::Lighting::SetAmbient({0.1f, 0.1f, 0.1f});
    MakeCamera();
    MakeLitQuad({32, 24}, {64, 48});
    auto torch = engine::GameObject::Create("Torch");
    torch->SetPosition(PixelToWorld({32, 24}, -0.5f));
    auto* light = torch->AddComponent<engine::Light>();
    light->Intensity = 0.0f;
    light->Range = 1.0f;
    auto* flicker = torch->AddComponent<game::FLightFlicker>();
    flicker->LightToControl = light;
    flicker->MinIntensity = flicker->MaxIntensity = 0.5f;
    flicker->MinIntensityTime = flicker->MaxIntensityTime = 0.25f;
    const auto brightness = [&] { return RenderAndCapture().At(32, 24).r; };

    StepFrames(1);
    EXPECT_EQ(brightness(), 26) << "the ambient alone";
    StepFrames(6);
    // Six frames of a glide at 2 a second: intensity 0.2, at d = 0.5 of a range of 1, falloff (3/4)^2.
    EXPECT_NEAR(brightness(), std::lround((0.1f + 0.2f * 0.5625f) * 255.0f), 2);
    // Sixteen gliding frames are more than the fifteen that 0.25 seconds takes, so the light has
    // settled at 0.5 and the red channel should be near 97.
    StepFrames(10);
    EXPECT_NEAR(brightness(), std::lround((0.1f + 0.5f * 0.5625f) * 255.0f), 2);
}

}  // namespace

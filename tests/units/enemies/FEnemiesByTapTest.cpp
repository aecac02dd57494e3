#include <gtest/gtest.h>

#include <cstdlib>

#include "units/FUnit.h"
#include "units/enemies/EnemiesFixture.h"
#include "units/enemies/FUnitAIBear.h"
#include "units/props/FUnitAITrigger.h"
#include "world/FWorld.h"

namespace {

using game::FUnit;
using math::FPoint2;

/// The sentry and the bear as the game meets them: the hero, armed with a sword, goes where it is tapped and hits
/// what it is tapped on. The floor has no hole, so a walk along a row is a straight line.
class FEnemiesByTapTest : public testing_support::EnemiesFixture {
protected:
    static constexpr float cWalkSeconds = 4.0f;
    /// The reported player is put back two seconds after it was seen.
    static constexpr float cResetSeconds = 3.0f;

    void SetUp() override {
        EnemiesFixture::SetUp();
        game::FUnitAIBear::RegisterKinds();
        game::FUnitAITrigger::RegisterKind();
        // A switch needs its turning animations; the beams need their pieces.
        WriteData("AnimDefs", R"(<Def Name="Unit"><S Type="Idle"><Anim SpriteSheet="idle"/></S>
                <S Type="Spawn"><Anim SpriteSheet="idle"/></S><S Type="TurnOn"><Anim SpriteSheet="idle"/></S>
                <S Type="TurnOff"><Anim SpriteSheet="idle"/></S></Def>
            <Def Name="LightBeam"><S Type="NewStart"><Anim SpriteSheet="idle"/></S>
                <S Type="NewMiddle"><Anim SpriteSheet="idle"/></S><S Type="NewEnd"><Anim SpriteSheet="idle"/></S></Def>)");
        Prototypes += R"(
            <ProtoUnit Name="Bear" Prefab="Unit" Visual="Unit" AI="Bear" Health="5" Speed="6" Weapon="Sword">
                <Tag Name="Attackable"/><Tag Name="Interactable"/></ProtoUnit>
            <ProtoUnit Name="Bait" Prefab="Unit" Visual="Unit" AI="Trigger">
                <Tag Name="Interactable"/><Tag Name="Attackable"/></ProtoUnit>)";
        map.Rows = {"##########", "#........#", "#........#", "#........#", "#........#", "##########"};
        UseScreen(1334, 750);
    }
    game::FUnitAIBear* BearAI() const { return KindOf<game::FUnitAIBear>(UnitNamed("Bear")); }
};

struct SightCase {
    const char* name;
    FPoint2 tap;
    bool seen;
};

class FSentrySightTest : public FEnemiesByTapTest, public testing::WithParamInterface<SightCase> {};

// The sentry at (8, 2) looks west along row 2; its beam reaches a little over three tiles. The player comes in at
// (1, 4) and is tapped to the east side of the room, through the beam or along the top row out of its sight.
TEST_P(FSentrySightTest, TheSentrySendsBackAPlayerWhoWalksIntoItsBeamAndLetsARouteOutOfSightBy) {
    const SightCase c = GetParam();
    map.Start = FPoint2{1, 4};
    Place("Sentry", "Sentry", {8, 2}, {{"Facing", "LEFT"}});
    ASSERT_NE(Load(), nullptr);
    auto* sentry = KindOf<game::FUnitAIEnemySentry>(UnitNamed("Sentry"));
    ASSERT_NE(sentry, nullptr);
    StepFrames(2);

    EXPECT_TRUE(TapTile(c.tap));
    const bool reported = StepUntil([&] { return sentry->ReportedPlayer(); }, cWalkSeconds);
    EXPECT_EQ(reported, c.seen);
    if (c.seen) {
        EXPECT_FALSE(Player()->InputEnabled()) << "caught";
        StepGameSeconds(cResetSeconds);
        EXPECT_EQ(Player()->TilePosition(), (FPoint2{1, 4})) << "put back where it came in";
    } else {
        EXPECT_EQ(Player()->TilePosition(), c.tap);
    }
    EXPECT_TRUE(Player()->InputEnabled());
    EXPECT_EQ(UnitNamed("Sentry")->HP(), 5);
}

INSTANTIATE_TEST_SUITE_P(Routes, FSentrySightTest,
                         testing::Values(SightCase{"IntoTheBeam", {6, 2}, true},
                                         SightCase{"PastTheBeamsReach", {3, 2}, false},
                                         SightCase{"AlongTheTopRow", {7, 4}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The player comes in beside the sentry, out of its beam, and is tapped onto it.
TEST_F(FEnemiesByTapTest, TheSentryHitByTheTappedPlayerTakesNoDamageAndSendsItBack) {
    map.Start = FPoint2{3, 4};
    Place("Sentry", "Sentry", {5, 4}, {{"Facing", "DOWN"}});
    ASSERT_NE(Load(), nullptr);
    auto* sentry = KindOf<game::FUnitAIEnemySentry>(UnitNamed("Sentry"));
    StepFrames(2);
    ASSERT_FALSE(sentry->ReportedPlayer());

    EXPECT_TRUE(TapTile({5, 4}));
    EXPECT_TRUE(StepUntil([&] { return sentry->ReportedPlayer(); }, cWalkSeconds));
    EXPECT_EQ(UnitNamed("Sentry")->HP(), 5);
    EXPECT_EQ(UnitNamed("Sentry")->Facing, game::AnimFacing::LEFT) << "it turned to the player";
    StepGameSeconds(cResetSeconds);
    EXPECT_EQ(Player()->TilePosition(), (FPoint2{3, 4}));
}

// The bear waits at (1, 3); the bait at (6, 3) calls it when the player hits it and stays set out three seconds.
// The bait is a switch that stands in the way, as one the player can strike must, and faces down, the one way its
// turning is drawn; the bear's sword would break it, were it swiped like anything else in the bear's path.
TEST_F(FEnemiesByTapTest, ABaitSetOutByTapDrawsTheBearWhichEatsThereAndPoofsHomeWhenItRunsOut) {
    map.Start = FPoint2{7, 1};
    Place("Bear", "Bear", {1, 3});
    Place("Bait", "Bait", {6, 3},
          {{"TriggerUnit", "Bear"}, {"TriggerMessage", "Trigger"}, {"ResetTime", "3"}, {"Facing", "DOWN"}});
    ASSERT_NE(Load(), nullptr);
    FUnit* bear = UnitNamed("Bear");
    StepFrames(2);

    EXPECT_TRUE(TapTile({6, 3}));
    EXPECT_TRUE(StepUntil([&] { return BearAI()->Eating(); }, cWalkSeconds));
    EXPECT_EQ(bear->TilePosition(), (FPoint2{6, 3})) << "it charged to the bait";
    StepGameSeconds(4.0f);
    EXPECT_EQ(BearAI()->BaitCount(), 0u);
    EXPECT_EQ(bear->TilePosition(), (FPoint2{1, 3})) << "the bait ran out and the bear went home";

    // Hit by the player it turns on it and takes no damage.
    EXPECT_TRUE(TapTile({1, 3}));
    StepGameSeconds(cWalkSeconds);
    EXPECT_EQ(bear->HP(), 5);
    const FPoint2 beside = Player()->TilePosition();
    EXPECT_EQ(std::abs(beside.x - 1) + std::abs(beside.y - 3), 1) << "the player hit it from beside it";
    EXPECT_EQ(bear->Facing, beside.x > 1   ? game::AnimFacing::RIGHT
                            : beside.y > 3 ? game::AnimFacing::UP
                                           : game::AnimFacing::DOWN)
        << "it turned on the player";
}

}  // namespace

// The lane chase played with the shipped data by taps alone: Cooper's Row, where the ramps carry the rider over the
// mill race and a cask breaks under Garrick's blows, the yard's scene, and the harbour road's chase, where the rider
// dodges what comes down its lane while the road's obstacles wear the steam wagon down to its last point.
#include <set>

#include <gtest/gtest.h>

#include "content/ShippedDataFixture.h"

#include "math/FRandom.h"

#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "data/FProtoUnit.h"
#include "data/FProtoWorld.h"
#include "units/FUnit.h"
#include "units/chase/FUnitAIBikeRamp.h"
#include "units/chase/FUnitAIBossVan.h"
#include "units/chase/FUnitAIBossVanIntro.h"
#include "units/props/FUnitAIOpenable.h"
#include "world/FRoom.h"
#include "world/chase/ChaseTaps.h"
#include "world/chase/FWorldVanChase.h"

namespace content_tests {
namespace {

constexpr int cSeed = 7;

using States = game::FBikeContestant::ContestantStates;

/// The row's alley down into the yard, as a tile of the world (its last row before the yard).
constexpr math::FPoint2 cYardAlley{6, 7};
/// Seconds for a walk across the row, and the coins that a broken cask spills.
constexpr float cRowWalkSeconds = 6.0f;
constexpr int cCaskCoins = 3;
constexpr float cDropAndFloatSeconds = 2.5f;

class ChasePlayTest : public ShippedDataFixture {
protected:
    void SetUp() override {
        ShippedDataFixture::SetUp();
        game::FWorldVanChase::RegisterKind();
        game::FUnitAIBossVanIntro::RegisterKind();
        game::FUnitAIBossVan::RegisterKind();
        game::FUnitAIBikeRamp::RegisterKind();
        game::FUnitAIOpenable::RegisterKind();
        // The draws seeded, so that the play does not hang on what earlier tests drew.
        math::FRandom::Generic().SetSeed(cSeed);
    }
    static game::FWorldVanChase* Chase() { return dynamic_cast<game::FWorldVanChase*>(World()); }
};

TEST_F(ChasePlayTest, TheWagonChaseIsWonByTapsThroughEveryStage) {
    ASSERT_NE(LoadWorld("WagonChase"), nullptr);
    game::FWorldVanChase* chase = Chase();
    ASSERT_NE(chase, nullptr);
    ASSERT_TRUE(StepUntil([&] { return chase->InputEnabled() && chase->NextObstacleSpawn() > 0; }, 12.0f));
    game::FUnit* wagon = chase->VanContestant().Unit();
    ASSERT_NE(wagon, nullptr);
    const int full = wagon->HP();
    const testing_support::ChaseTaps taps{*chase};
    std::set<int> chargedAt;
    std::set<int> firedAt;
    for (int frame = 0; frame < 60 * 300 && !chase->RaceComplete(); ++frame) {
        taps.DodgeByTaps();
        StepFrames(1);
        ASSERT_EQ(Chase(), chase) << "the rider fell at frame " << frame << " with the wagon on " << wagon->HP();
        const States state = chase->VanContestant().State;
        if (state == States::CHARGING) chargedAt.insert(wagon->HP());
        if (state == States::FIRING) firedAt.insert(wagon->HP());
    }
    ASSERT_TRUE(chase->RaceComplete());
    EXPECT_EQ(wagon->HP(), 1);
    EXPECT_GT(full, 8);
    ASSERT_FALSE(chargedAt.empty()) << "it charges once worn";
    EXPECT_LT(*chargedAt.rbegin(), 8);
    ASSERT_FALSE(firedAt.empty()) << "and fires once worn further";
    EXPECT_LT(*firedAt.rbegin(), 5);

    ASSERT_TRUE(StepUntil([&] { return Chase() == nullptr; }, 15.0f)) << "the way on";
    ASSERT_TRUE(StepUntilStarted());
    EXPECT_EQ(World()->ProtoWorld()->Name(), "VesperQuay");
}

// Cooper's Row: Garrick comes in east of the mill race, which nobody wades; a tap on the near ramp puts him on
// Orrin's velocipede, which rides the run-up and leaps over the water onto the tile beyond the far ramp. The yard's
// scene waits until he walks down the alley into it, and leads into the chase on the harbour road, whose road,
// wagon and obstacles are the shipped ones.
TEST_F(ChasePlayTest, TheRampsCarryTheRiderOverTheRaceAndTheYardLeadsIntoTheChase) {
    game::FWorld* lane = LoadWorld("WagonLane");
    ASSERT_NE(lane, nullptr);
    game::FUnit* nearRamp = UnitNamed("EastRamp");
    game::FUnit* farRamp = UnitNamed("WestRamp");
    ASSERT_NE(nearRamp, nullptr);
    ASSERT_NE(farRamp, nullptr);
    const math::FPoint2 landing = farRamp->TilePosition() + farRamp->BackFP2();
    ASSERT_LT(landing.x, farRamp->TilePosition().x) << "the landing lies beyond the far ramp";

    TapTile(landing);
    StepGameSeconds(cRowWalkSeconds);
    EXPECT_GT(Player()->TilePosition().x, nearRamp->TilePosition().x) << "no walk crosses the race";

    TapTile(nearRamp->TilePosition());
    ASSERT_TRUE(
        StepUntil([&] { return Player()->TilePosition() == landing && Player()->InputEnabled(); }, cRowWalkSeconds))
        << "at " << Player()->TilePosition().x << ", " << Player()->TilePosition().y;
    EXPECT_EQ(Player()->ProtoUnit->Name(), "OrrinOnABike");
    EXPECT_EQ(World(), lane);
    EXPECT_NE(World()->CurrentRoom(), UnitNamed("SteamWagonScene")->Room()) << "the wagon waits in the yard";

    TapTile(cYardAlley);
    for (int frame = 0; frame < 60 * 30 && World() == lane; ++frame) StepFrames(1);
    ASSERT_TRUE(StepUntilStarted());
    auto* chase = dynamic_cast<game::FWorldVanChase*>(World());
    ASSERT_NE(chase, nullptr);
    EXPECT_EQ(chase->ProtoWorld()->Name(), "WagonChase");
    EXPECT_EQ(Player()->ProtoUnit->Name(), "OrrinOnABike");
    game::FUnit* wagon = chase->VanContestant().Unit();
    ASSERT_NE(wagon, nullptr);
    EXPECT_EQ(wagon->ProtoUnit->Name(), "SteamWagon");
    for (int lane = 0; lane < game::FWorldVanChase::cLaneCount; ++lane) chase->SpawnObstacleInLane(lane);
    EXPECT_EQ(chase->Obstacles().size(), 3u) << "every lane has things to put in the road";
    EXPECT_EQ(chase->WorldSprites().size(), 2u);
}

// The cask by the way into the row takes Garrick's blows, breaks and spills its coins round itself; broken, it
// stands in nobody's way and takes no more taps.
TEST_F(ChasePlayTest, TheCaskInCoopersRowBreaksUnderGarricksBlowsAndSpillsItsCoins) {
    ASSERT_NE(LoadWorld("WagonLane"), nullptr);
    game::FUnit* cask = UnitNamed("CoopersCask");
    ASSERT_NE(cask, nullptr);
    const int hits = cask->HP();
    ASSERT_GT(hits, 1);
    const int before = game::FApp::PlayerStats->Coins();
    int taps = 0;
    for (; taps < 3 * hits && cask->Interactable(); ++taps) {
        TapTile(cask->TilePosition());
        StepGameSeconds(1.5f);
        if (taps == 0) {
            EXPECT_TRUE(cask->Interactable()) << "one blow does not break it";
        }
    }
    EXPECT_FALSE(cask->Interactable());
    EXPECT_TRUE(cask->IsPlayingAnim("Death"));
    EXPECT_FALSE(cask->Obstructs());
    // The drop comes after the blow; a coin picked up floats over the picker for a second before it goes.
    StepGameSeconds(cDropAndFloatSeconds);
    int coins = 0;
    for (const auto& unit : World()->CurrentRoom()->Units())
        if (unit->ProtoUnit && unit->ProtoUnit->Name() == "Coin") ++coins;
    EXPECT_EQ(coins + game::FApp::PlayerStats->Coins() - before, cCaskCoins) << "lying round it, or picked up already";
}

}  // namespace
}  // namespace content_tests

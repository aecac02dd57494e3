#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "units/FUnit.h"
#include "units/FUnitAIEnemy.h"
#include "units/bosses/FUnitAIBossTentacles.h"
#include "units/bosses/TentacleFixture.h"
#include "world/FRoom.h"
#include "world/FTile.h"
#include "world/FWorld.h"

namespace testing_support {
namespace {

using game::FUnitAIBossTentacles;

class FUnitAIBossTentaclesTest : public TentacleFixture {
protected:
    void SetUp() override {
        TentacleFixture::SetUp();
        // A flash of lamplight with nothing behind it, as a beam's end is to the thing.
        Prototypes += R"(<ProtoUnit Name="Glint" Prefab="Unit" Visual="Unit" Obstructs="false">
            <Tag Name="Emitted"/></ProtoUnit>)";
    }

    /// Plays as a person would: whenever the hero is free and the lever is up, taps the lever, which lights the
    /// lamp onto the thing. The spawn interval at each hit, until the fight is over or the seconds run out.
    std::vector<float> FightByTaps(float seconds) {
        std::vector<float> intervals;
        int stage = 0;
        for (float t = 0; t < seconds && World()->InBossEncounter(); t += cStep) {
            FUnitAIBossTentacles* ai = BossAI();
            if (ai && ai->BossStage() != stage) {
                stage = ai->BossStage();
                intervals.push_back(ai->SpawnInterval());
            }
            game::FUnitAITrigger* lever = Lever();
            if (ai && ai->EncounterStarted() && World()->InputEnabled() && lever && lever->On() &&
                !lever->Transitioning() && PlayerAI() && PlayerAI()->Actions().empty())
                TapTile(cLeverTile);
            StepFrames(1);
        }
        if (BossAI() && BossAI()->BossStage() != stage) intervals.push_back(BossAI()->SpawnInterval());
        return intervals;
    }

    /// A glint of light lands on the tile: a hit when it is one of the thing's.
    void Glint(math::FPoint2 tile) {
        int id = -1;
        World()->SpawnUnitAtPosition("Glint", tile, id, false);
    }

    std::vector<game::FUnit*> UnitsOf(const std::string& proto) const {
        std::vector<game::FUnit*> units;
        for (const auto& unit : World()->CurrentRoom()->Units())
            if (unit && unit->ProtoUnit && unit->ProtoUnit->Name() == proto) units.push_back(unit.Get());
        return units;
    }
};

TEST_F(FUnitAIBossTentaclesTest, IsWonByTapsThroughEveryStage) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(StepUntilFighting());
    EXPECT_TRUE(World()->InBossEncounter());
    EXPECT_TRUE(World()->InputEnabled());
    EXPECT_EQ(Player()->TilePosition(), (math::FPoint2{cBossTile.x, cBossTile.y - 5})) << "the intro's walk";

    const std::vector<float> intervals = FightByTaps(150);

    ASSERT_EQ(intervals.size(), 5u) << "five hits of the lamp";
    float interval = FUnitAIBossTentacles::cDefaultSpawnInterval;
    for (float seen : intervals) {
        interval *= FUnitAIBossTentacles::cSpawnIntervalMultiplier;
        EXPECT_FLOAT_EQ(seen, interval);
    }
    EXPECT_FALSE(World()->InBossEncounter());
    ASSERT_TRUE(StepUntil([this] { return World()->InputEnabled(); }, 4));
    EXPECT_EQ(World()->State(), game::FWorldGameState::RUNNING);
    ASSERT_NE(Boss(), nullptr) << "its body stays";
    EXPECT_TRUE(Boss()->Dying());
    EXPECT_FALSE(Boss()->Interactable());
    // The hero plays on. Tentacles may stand anywhere by now, now and then on every side of him: then a tap on
    // one strikes it; otherwise a tap on a free tile beside him walks there.
    const math::FPoint2 at = Player()->TilePosition();
    const std::vector<int> noIgnores;
    std::optional<math::FPoint2> aside;
    for (const math::FPoint2 step : {math::FPoint2{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        game::FTile* tile = World()->CurrentRoom()->GetTile({at.x + step.x, at.y + step.y});
        if (tile && tile->GetPassable(Player(), &noIgnores, {}, true)) {
            aside = tile->Position();
            break;
        }
    }
    if (aside) {
        ASSERT_TRUE(TapTile(*aside));
        EXPECT_TRUE(StepUntil([&] { return Player()->TilePosition() == *aside; }, 6)) << "the hero walks on";
    } else {
        ASSERT_TRUE(TapTile({at.x - 1, at.y}));
        EXPECT_FALSE(PlayerAI()->Actions().empty()) << "the hero strikes the tentacle beside him";
    }
}

TEST_F(FUnitAIBossTentaclesTest, ShrugsOffBlowsAndIsHitOnBothItsTiles) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(StepUntil([this] { return BossAI() && BossAI()->Initialized(); }, 2));
    Boss()->OnAttacked(Player());
    EXPECT_EQ(Boss()->HP(), 10) << "while it wakes";
    Glint({cBossTile.x + 1, cBossTile.y - 1});

    ASSERT_TRUE(StepUntilFighting());
    EXPECT_EQ(BossAI()->BossStage(), 0) << "a glint before the fight is nothing";
    Boss()->OnAttacked(Player());
    StepFrames(1);
    EXPECT_EQ(Boss()->HP(), 10);
    EXPECT_EQ(BossAI()->BossStage(), 0);

    // Its far tile counts as its own; a second glint in the same frame is no second hit.
    Glint({cBossTile.x + FUnitAIBossTentacles::cSecondTileOffset, cBossTile.y});
    Glint(cBossTile);
    EXPECT_EQ(BossAI()->BossStage(), 1);
    EXPECT_FALSE(World()->InputEnabled());
    StepGameSeconds(0.2f);
    EXPECT_EQ(World()->State(), game::FWorldGameState::LOGIC_PAUSED) << "the world holds still while it reels";
    ASSERT_TRUE(StepUntilFighting());
    EXPECT_EQ(World()->State(), game::FWorldGameState::RUNNING);
    EXPECT_TRUE(World()->InputEnabled());
}

TEST_F(FUnitAIBossTentaclesTest, AHitClearsTheArenaAndCallsUpWaves) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(StepUntilFighting());
    ASSERT_TRUE(StepUntil([this] { return !UnitsOf("BossEgg").empty(); }, 1)) << "the first egg falls at once";
    // The hero waits on the thing's own row.
    Player()->SetTilePosition({8, cBossTile.y}, true);
    Glint(cBossTile);
    ASSERT_TRUE(StepUntilFighting());

    EXPECT_TRUE(UnitsOf("BossEgg").empty() || BossAI()->LastSpawnTime() > 0) << "eggs of before are gone";
    EXPECT_EQ(Player()->TilePosition().y, cBossTile.y - 1) << "moved off the thing's row";
    std::set<std::string> risen;
    for (game::FUnit* tentacle : UnitsOf("Tentacle"))
        if (tentacle->Name != "WestReach" && tentacle->Name != "EastReach") risen.insert(tentacle->Name);
    EXPECT_EQ(risen.size(), 3u) << "three tentacles, each of a name of its own";
    EXPECT_TRUE(UnitsOf("Slug").empty()) << "the first wave's men are not in this arena's data";
    EXPECT_TRUE(BossAI()->LeftTentaclesNeedReset());

    for (int hit = 2; hit <= 4; ++hit) {
        Glint(cBossTile);
        ASSERT_EQ(BossAI()->BossStage(), hit);
        ASSERT_TRUE(StepUntil([this] { return World()->State() == game::FWorldGameState::LOGIC_PAUSED; }, 1));
        ASSERT_TRUE(StepUntil([this] { return World()->State() == game::FWorldGameState::RUNNING; }, 6));
        if (hit < 4) {
            ASSERT_TRUE(StepUntilFighting());
        }
    }
    // The fourth hit's slugs rise facing the hero and hold still a moment before they come on.
    const std::vector<game::FUnit*> slugs = UnitsOf("Slug");
    ASSERT_EQ(slugs.size(), 3u);
    for (game::FUnit* slug : slugs) {
        auto* enemy = dynamic_cast<game::FUnitAIEnemy*>(slug->AI());
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->State, game::FUnitAIEnemy::EnemyState::AGGROD);
        EXPECT_FALSE(enemy->CanLeash);
    }
}

TEST_F(FUnitAIBossTentaclesTest, AnEggWithNowhereToFallWaitsForRoom) {
    // A closet of three tiles: the thing, a tentacle and the hero fill it.
    map.Rows = {"#####", "#...#", "#####"};
    map.Units.clear();
    Place("Deep", "Deep", {1, 1});
    Place("Reach", "Tentacle", {2, 1});
    map.Start = math::FPoint2{3, 1};
    ASSERT_TRUE(Load());
    ASSERT_TRUE(StepUntilFighting());
    StepFrames(3);
    EXPECT_TRUE(UnitsOf("BossEgg").empty());
    EXPECT_FLOAT_EQ(BossAI()->LastSpawnTime(), 0) << "no drop counted";

    World()->CurrentRoom()->RemoveUnitImmediate(UnitNamed("Reach"));
    StepFrames(2);
    ASSERT_EQ(UnitsOf("BossEgg").size(), 1u) << "the next step drops it";
    EXPECT_EQ(UnitsOf("BossEgg").front()->TilePosition(), (math::FPoint2{2, 1}));
}

TEST_F(FUnitAIBossTentaclesTest, CanBeLostAndTriedAgain) {
    game::FApp::PlayerStats->SetHealth(1);
    ASSERT_TRUE(Load());
    ASSERT_TRUE(StepUntilFighting());
    Glint(cBossTile);
    ASSERT_TRUE(StepUntilFighting());
    // The world made after the fall may take the first one's address, so the first is held weakly.
    const engine::Weak<game::FWorld> first(World());
    // An egg lands beside the hero and bursts.
    int eggID = -1;
    World()->SpawnUnitAtPosition("BossEgg", Player()->TilePosition() + math::FPoint2{1, 0}, eggID, false);

    ASSERT_TRUE(StepUntil([&] { return World() && (!first || World() != first.Get()) && BossAI(); }, 15));
    EXPECT_EQ(BossAI()->BossStage(), 0);
    EXPECT_FLOAT_EQ(BossAI()->SpawnInterval(), FUnitAIBossTentacles::cDefaultSpawnInterval);
    ASSERT_TRUE(StepUntilFighting());
    EXPECT_TRUE(World()->InputEnabled());
    ASSERT_TRUE(TapTile(cLeverTile));
    EXPECT_TRUE(StepUntil([this] { return BossAI()->BossStage() == 1; }, 6)) << "the lamp lights again";
}

/// Another world loaded at a moment of the thing's waking (the walk, the surprise, the roar, the bar) or while
/// it reels from a hit with the world's logic held.
class TentacleIntroLeft : public FUnitAIBossTentaclesTest, public ::testing::WithParamInterface<float> {};

TEST_P(TentacleIntroLeft, LeavesTheNextWorldPlayable) {
    TestMap elsewhere;
    elsewhere.Name = "Elsewhere";
    elsewhere.Rows = {"#######", "#.....#", "#.....#", "#.....#", "#######"};
    elsewhere.Start = math::FPoint2{2, 2};
    WriteMap(elsewhere);
    ASSERT_TRUE(Load());
    const float moment = GetParam();
    if (moment < 0) {
        ASSERT_TRUE(StepUntilFighting());
        Glint(cBossTile);
        StepGameSeconds(-moment);
    } else {
        StepGameSeconds(moment);
        ASSERT_FALSE(BossAI()->EncounterStarted());
    }

    ASSERT_NE(LoadWorld("Elsewhere"), nullptr);
    StepGameSeconds(6);
    EXPECT_TRUE(World()->InputEnabled());
    EXPECT_FALSE(World()->InBossEncounter());
    EXPECT_EQ(World()->State(), game::FWorldGameState::RUNNING);
    ASSERT_TRUE(TapTile({4, 2}));
    ASSERT_TRUE(StepUntil([this] { return Player()->TilePosition() == math::FPoint2{4, 2}; }, 3));
}

// Negative moments are seconds after a hit.
INSTANTIATE_TEST_SUITE_P(Moments, TentacleIntroLeft, ::testing::Values(0.5f, 2.0f, 3.2f, 4.5f, 5.6f, -1.0f, -4.0f));

}  // namespace
}  // namespace testing_support

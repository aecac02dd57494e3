#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "units/FUnit.h"
#include "units/bosses/FUnitAIBossScientist.h"
#include "units/bosses/ScientistFixture.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace testing_support {
namespace {

using game::FUnitAIBossScientist;

class FUnitAIBossScientistTest : public ScientistFixture {
protected:
    /// Plays as a person would against a boss who strolls along his row: walks under him, and taps him whenever
    /// he is next to the hero, until he has left or the seconds run out. The boss's HP at each stage change.
    std::vector<std::pair<int, int>> FightByTaps(float seconds) {
        std::vector<std::pair<int, int>> changes;
        int stage = 0;
        for (float t = 0; t < seconds && Boss(); t += cStep) {
            FUnitAIBossScientist* ai = BossAI();
            if (ai && ai->BossStage() != stage) {
                stage = ai->BossStage();
                changes.emplace_back(stage, Boss()->HP());
            }
            if (ai && World()->InputEnabled() && PlayerAI() && PlayerAI()->Actions().empty()) {
                const math::FPoint2 boss = Boss()->TilePosition();
                const math::FPoint2 below{boss.x, boss.y - 1};
                TapTile(Player()->TilePosition() == below ? boss : below);
            }
            StepFrames(1);
        }
        return changes;
    }
};

TEST_F(FUnitAIBossScientistTest, IsWonByTapsThroughEveryStage) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(StepUntilFighting());
    EXPECT_TRUE(World()->InBossEncounter());
    EXPECT_TRUE(World()->InputEnabled());

    const auto changes = FightByTaps(120);

    const std::vector<std::pair<int, int>> expected = {{1, 11}, {2, 6}, {3, 1}};
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(Boss(), nullptr) << "he jumps away once beaten";
    EXPECT_FALSE(World()->InBossEncounter());
    EXPECT_TRUE(World()->InputEnabled());
    ASSERT_NE(Player(), nullptr);
    EXPECT_TRUE(Player()->InputEnabled());
}

TEST_F(FUnitAIBossScientistTest, StagesRaiseTheForceFieldAndSlowTheThrows) {
    Place("Brute", "Brute", {1, 6});
    ASSERT_TRUE(Load());
    game::FUnit* brute = UnitNamed("Brute");
    ASSERT_NE(brute, nullptr);
    ASSERT_TRUE(StepUntilFighting());
    FUnitAIBossScientist* ai = BossAI();
    EXPECT_EQ(Boss()->AnimLayerCount(), 0u);
    EXPECT_FLOAT_EQ(ai->PoolDeathTime(), 1.0f);

    // A big blow from 16 to 6 only reaches the second stage; the third comes with the next hit.
    Boss()->OnAttacked(brute);
    StepFrames(1);
    EXPECT_EQ(ai->BossStage(), 1);
    EXPECT_FALSE(ai->EncounterStarted());
    ASSERT_TRUE(StepUntilFighting());
    EXPECT_EQ(Boss()->AnimLayerCount(), 2u) << "the force field's back and front";

    Boss()->OnAttacked(Player());
    StepFrames(1);
    EXPECT_EQ(ai->BossStage(), 2);
    EXPECT_FLOAT_EQ(ai->PoolDeathTime(), FUnitAIBossScientist::cLaterStageSeconds);
    EXPECT_FLOAT_EQ(ai->TimeBetweenThrows(), FUnitAIBossScientist::cLaterStageSeconds);
    ASSERT_TRUE(StepUntilFighting());
    EXPECT_EQ(Boss()->AnimLayerCount(), 2u) << "renewed";
}

TEST_F(FUnitAIBossScientistTest, RefusesHitsOutsideTheFightAndDeflectsShots) {
    Place("Archer", "Archer", {2, 6});
    ASSERT_TRUE(Load());
    game::FUnit* archer = UnitNamed("Archer");
    ASSERT_NE(archer, nullptr);
    ASSERT_TRUE(StepUntil([this] { return Boss() && BossAI()->Initialized(); }, 1));
    Boss()->OnAttacked(Player());
    StepFrames(1);
    EXPECT_EQ(Boss()->HP(), 16) << "during his drop";

    ASSERT_TRUE(StepUntilFighting());
    Boss()->OnAttacked(archer);
    StepFrames(1);
    EXPECT_EQ(Boss()->HP(), 15) << "a shot hurts him before his force field";

    for (int hp = 15; hp > 11; --hp) Boss()->OnAttacked(Player());
    StepFrames(1);
    ASSERT_EQ(BossAI()->BossStage(), 1);
    Boss()->OnAttacked(Player());
    StepFrames(1);
    EXPECT_EQ(Boss()->HP(), 11) << "during the stage change";

    ASSERT_TRUE(StepUntilFighting());
    for (int shot = 1; shot <= FUnitAIBossScientist::cDeflectsBeforeHint; ++shot) {
        Boss()->OnAttacked(archer);
        EXPECT_EQ(BossAI()->NumHitsWithBram(), shot);
    }
    Boss()->OnAttacked(archer);
    EXPECT_EQ(BossAI()->NumHitsWithBram(), 0) << "the hint is shown and the count starts again";
    StepFrames(1);
    EXPECT_EQ(Boss()->HP(), 11);
}

TEST_F(FUnitAIBossScientistTest, PoolsBurnOnlyThePlayer) {
    Place("Rat", "Rat", {3, 3});
    ASSERT_TRUE(Load());
    ASSERT_TRUE(StepUntilFighting());
    game::FUnit* rat = UnitNamed("Rat");
    ASSERT_NE(rat, nullptr);
    const int heroHP = Player()->HP();

    BossAI()->SpawnSciencePoolImmediate(Player()->TilePosition());
    BossAI()->SpawnSciencePoolImmediate(rat->TilePosition());
    EXPECT_EQ(Player()->HP(), heroHP - 1) << "a pool placed under the player burns at once";
    EXPECT_EQ(rat->HP(), 3);

    // The pools dry up after their time.
    StepGameSeconds(BossAI()->PoolDeathTime() + 0.1f);
    EXPECT_EQ(UnitNamed("SciencePool"), nullptr);
}

TEST_F(FUnitAIBossScientistTest, CounterThrowsAVialAtThePlayer) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(StepUntilFighting());
    const math::FPoint2 heroTile = Player()->TilePosition();
    const int heroHP = Player()->HP();
    Boss()->OnAttacked(Player());

    ASSERT_TRUE(StepUntil([this] { return UnitNamed("ScienceVial") != nullptr; }, 2));
    EXPECT_EQ(BossAI()->TargetPoint(), heroTile);
    ASSERT_TRUE(StepUntil([&] { return Player()->HP() < heroHP; }, 2)) << "the vial lands on the player";
}

TEST_F(FUnitAIBossScientistTest, CanBeLostAndTriedAgain) {
    game::FApp::PlayerStats->SetHealth(1);
    ASSERT_TRUE(Load());
    ASSERT_TRUE(StepUntilFighting());
    // The world made after the fall may take the first one's address, so the first is held weakly.
    const engine::Weak<game::FWorld> first(World());
    Boss()->OnAttacked(Player());
    Boss()->OnAttacked(Player());

    // The counter-throw finishes the hero; the world is built again from the start, with the first character.
    ASSERT_TRUE(StepUntil([&] { return World() && (!first || World() != first.Get()) && BossAI(); }, 15));
    EXPECT_EQ(Boss()->HP(), 16);
    EXPECT_EQ(BossAI()->BossStage(), 0);
    ASSERT_TRUE(StepUntilFighting());
    EXPECT_TRUE(World()->InputEnabled());
    Boss()->OnAttacked(Player());
    StepFrames(1);
    EXPECT_EQ(Boss()->HP(), 15);
    const math::FPoint2 aside{Player()->TilePosition().x + 2, Player()->TilePosition().y};
    ASSERT_TRUE(TapTile(aside));
    EXPECT_TRUE(StepUntil([&] { return Player()->TilePosition() == aside; }, 3)) << "the hero plays on";
}

/// The second alchemist falls where he stands once beaten; his death animation's tag ends the fight.
class SecondScientistTest : public FUnitAIBossScientistTest {
protected:
    std::string BossProto() const override { return std::string(FUnitAIBossScientist::cSecondForm); }
};

TEST_F(SecondScientistTest, DiesInPlaceWhenBeaten) {
    Place("Brute", "Brute", {1, 6});
    ASSERT_TRUE(Load());
    game::FUnit* brute = UnitNamed("Brute");
    ASSERT_TRUE(StepUntilFighting());
    Boss()->OnAttacked(brute);
    StepFrames(1);
    ASSERT_TRUE(StepUntilFighting());
    // Two blows in one frame: only one stage passes.
    Boss()->OnAttacked(Player());
    Boss()->OnAttacked(Player());
    StepFrames(1);
    ASSERT_EQ(BossAI()->BossStage(), 2);
    ASSERT_TRUE(StepUntilFighting());
    for (int blow = 0; blow < 3 && BossAI()->BossStage() < FUnitAIBossScientist::cBeatenStage; ++blow) {
        Boss()->OnAttacked(Player());
        StepFrames(1);
    }
    ASSERT_EQ(BossAI()->BossStage(), FUnitAIBossScientist::cBeatenStage);
    EXPECT_FALSE(World()->InBossEncounter());
    // He falls as soon as he leaves, without the first form's head shake.
    StepGameSeconds(FUnitAIBossScientist::cLeaveDelaySeconds + 0.05f);
    ASSERT_NE(Boss(), nullptr);
    EXPECT_TRUE(Boss()->IsPlayingAnim("Death"));

    float highest = Boss()->Position().y;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (Boss()) highest = std::max(highest, Boss()->Position().y);
            return Boss() == nullptr;
        },
        6));
    EXPECT_TRUE(World()->InputEnabled());
    EXPECT_FLOAT_EQ(highest, static_cast<float>(cBossTile.y)) << "he did not jump away";
}

/// Another world loaded at a moment of the boss's intro: before his drop, while he works his remote, while the
/// fight's start waits.
class ScientistIntroLeft : public FUnitAIBossScientistTest, public ::testing::WithParamInterface<float> {};

TEST_P(ScientistIntroLeft, LeavesTheNextWorldPlayable) {
    TestMap elsewhere;
    elsewhere.Name = "Elsewhere";
    elsewhere.Rows = {"#######", "#.....#", "#.....#", "#.....#", "#######"};
    elsewhere.Start = math::FPoint2{2, 2};
    WriteMap(elsewhere);
    ASSERT_TRUE(Load());
    StepGameSeconds(GetParam());
    ASSERT_NE(Boss(), nullptr);
    ASSERT_FALSE(BossAI()->EncounterStarted());

    ASSERT_NE(LoadWorld("Elsewhere"), nullptr);
    StepGameSeconds(4);
    EXPECT_TRUE(World()->InputEnabled());
    EXPECT_FALSE(World()->InBossEncounter());
    ASSERT_TRUE(TapTile({4, 2}));
    ASSERT_TRUE(StepUntil([this] { return Player()->TilePosition() == math::FPoint2{4, 2}; }, 3));
}

INSTANTIATE_TEST_SUITE_P(Moments, ScientistIntroLeft, ::testing::Values(0.5f, 1.6f, 2.9f));

}  // namespace
}  // namespace testing_support

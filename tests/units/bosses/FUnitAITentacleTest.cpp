#include <gtest/gtest.h>

#include <string>

#include "units/FUnit.h"
#include "units/bosses/FUnitAITentacle.h"
#include "units/bosses/TentacleFixture.h"
#include "world/FWorld.h"

namespace testing_support {
namespace {

using game::FUnitAITentacle;

/// Tentacles in a room of the mere with no boss, where the save slot keeps what happens to them: the group
/// "Reach" stands by the hero's right, and a lone "Stray" beside it.
class FUnitAITentacleTest : public TentacleFixture {
protected:
    void SetUp() override {
        TentacleFixture::SetUp();
        map.Units.clear();
        Place("Reach", "Tentacle", {4, 3});
        Place("Reach", "Tentacle", {5, 3});
        Place("Stray", "Tentacle", {9, 3});
    }
    /// An egg drops by the tile and bursts.
    void Burst(math::FPoint2 tile) {
        int id = -1;
        World()->SpawnUnitAtPosition("BossEgg", tile, id, false);
        StepGameSeconds(2.5f);
    }
    static bool Dead(const game::FUnit& tentacle) {
        return !tentacle.Obstructs() && !tentacle.Interactable() && tentacle.IdleAnim() == "Idle_Dead";
    }
    std::vector<game::FUnit*> Reach() const { return World()->GetUnitsByName("Reach"); }
};

TEST_F(FUnitAITentacleTest, ABurstThatStunsTheWholeGroupKillsItForGood) {
    ASSERT_TRUE(Load());
    StepFrames(2);
    Burst({4, 4});
    for (game::FUnit* tentacle : Reach()) {
        EXPECT_TRUE(Dead(*tentacle)) << tentacle->TilePosition().x;
        EXPECT_TRUE(tentacle->GetSavedUnitInfoBool(FUnitAITentacle::cSavedDeadKey));
    }
    EXPECT_FALSE(Dead(*UnitNamed("Stray")));

    // A full reset gives it a new behaviour, which reads the save again.
    for (game::FUnit* tentacle : Reach()) tentacle->FullReset();
    StepFrames(2);
    for (game::FUnit* tentacle : Reach()) EXPECT_TRUE(Dead(*tentacle));
}

TEST_F(FUnitAITentacleTest, ABurstThatMissesOneOfTheGroupKillsNone) {
    Place("Reach", "Tentacle", {9, 5});
    ASSERT_TRUE(Load());
    StepFrames(2);
    Burst({4, 4});
    for (game::FUnit* tentacle : Reach()) {
        EXPECT_FALSE(Dead(*tentacle));
        EXPECT_TRUE(tentacle->Obstructs());
    }
}

TEST_F(FUnitAITentacleTest, AnUnreadableSavedDeathIsAbsent) {
    ASSERT_TRUE(Load());
    StepFrames(2);
    game::FUnit* stray = UnitNamed("Stray");
    stray->SetSavedUnitInfo(FUnitAITentacle::cSavedDeadKey, std::string_view("drowned"));
    stray->FullReset();
    StepFrames(2);
    EXPECT_FALSE(Dead(*UnitNamed("Stray")));
}

}  // namespace
}  // namespace testing_support

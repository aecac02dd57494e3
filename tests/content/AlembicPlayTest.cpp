// The Brass Alembic's laboratory played with the shipped data: the alchemist strolls along his row behind his
// force field and is beaten by taps alone, one stage at each of his thresholds.
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/ShippedDataFixture.h"

#include "units/bosses/FUnitAIBossScientist.h"

namespace content_tests {
namespace {

class AlembicPlayTest : public ShippedDataFixture {
protected:
    void SetUp() override {
        ShippedDataFixture::SetUp();
        game::FUnitAIBossScientist::RegisterKinds();
        game::FApp::PlayerStats->SetMaxHealth(game::FPlayerStats::cMaximumMaxHealth);
        game::FApp::PlayerStats->SetHealth(game::FPlayerStats::cMaximumMaxHealth);
    }
};

TEST_F(AlembicPlayTest, TheAlchemistIsWonByTapsThroughEveryStage) {
    ASSERT_NE(LoadWorld("Alembic"), nullptr);
    Enter("Room_1", {20, 4});
    game::FUnit* boss = UnitNamed("Alchemist");
    ASSERT_NE(boss, nullptr);
    auto* alchemist = dynamic_cast<game::FUnitAIBossScientist*>(boss->AI());
    ASSERT_NE(alchemist, nullptr);
    ASSERT_TRUE(StepUntil([&] { return alchemist->EncounterStarted() && World()->InputEnabled(); }, 10.0f));
    ASSERT_TRUE(World()->InBossEncounter());

    // As one plays him: walk under him as he strolls, and tap him whenever he is beside the hero.
    std::vector<std::pair<int, int>> changes;
    engine::Weak<game::FUnit> alive(boss);
    int stage = 0;
    for (int frame = 0; frame < 180 * 60 && alive; ++frame) {
        if (alchemist->BossStage() != stage) {
            stage = alchemist->BossStage();
            changes.emplace_back(stage, boss->HP());
        }
        if (World()->InputEnabled() && Player()->AI()->Actions().empty()) {
            const math::FPoint2 at = boss->TilePosition();
            const math::FPoint2 below{at.x, at.y - 1};
            TapTile(Player()->TilePosition() == below ? at : below);
        }
        StepFrames(1);
    }
    const std::vector<std::pair<int, int>> expected = {
        {1, game::FUnitAIBossScientist::cStageOneHP}, {2, game::FUnitAIBossScientist::cStageTwoHP}, {3, 1}};
    EXPECT_EQ(changes, expected);
    EXPECT_FALSE(alive) << "he jumps away once beaten";
    EXPECT_FALSE(World()->InBossEncounter());
    EXPECT_TRUE(StepUntil([&] { return World()->InputEnabled(); }, 4.0f));
}

}  // namespace
}  // namespace content_tests

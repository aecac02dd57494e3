// The Brass Alembic played with the shipped data: the alchemist strolls along his row behind his force field and is
// beaten by taps alone, one stage at each of his thresholds; the still-room's pools take Tamsin to the honey jar in
// the nook and back, and the bottle store above keeps the Alembic's figurine.
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/ShippedDataFixture.h"

#include "data/FDialogueManager.h"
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
        // What a tap says is read from the game's dialogue.
        game::FApp::DialogManager = game::FDialogueManager::CreateFromFile("Data/Dialogue");
    }
    void TearDown() override {
        ShippedDataFixture::TearDown();
        game::FApp::DialogManager.reset();
    }

    /// Taps the pool and steps until the world has come back with the player on `arrival`; whether it did.
    bool DiveThrough(const char* pool, math::FPoint2 arrival) {
        game::FUnit* unit = UnitNamed(pool);
        if (!unit || !TapTile(unit->TilePosition())) return false;
        return StepUntil(
            [&] { return World() && Player() && World()->InputEnabled() && Player()->TilePosition() == arrival; },
            cDiveSeconds);
    }

    /// The jump into a pool, the world coming back and the walk up to it.
    static constexpr float cDiveSeconds = 15.0f;
};

// Only Tamsin dives: Garrick alone is answered by a line, and Garrick who has found her becomes her at a tap and
// comes up in the nook, where the honey jar is, and back out by the nook's own pool.
TEST_F(AlembicPlayTest, TheStillRoomsPoolsTakeTamsinToTheHoneyJarInTheNookAndBack) {
    constexpr math::FPoint2 cBesideThePool{8, 3};
    constexpr math::FPoint2 cInTheNook{1, 1};
    constexpr math::FPoint2 cOutOfTheNook{8, 2};
    ASSERT_NE(LoadWorld("Alembic"), nullptr);
    Enter("Room_0", cBesideThePool);
    game::FUnit* pool = UnitNamed("StillPool");
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(World()->HasDialogue(pool)) << "a tap by anyone but Tamsin says who could dive";
    const game::FWorld* before = World();
    ASSERT_TRUE(TapTile(pool->TilePosition()));
    StepGameSeconds(4.0f);
    EXPECT_EQ(World(), before) << "Garrick does not dive";
    EXPECT_EQ(game::FApp::PlayerStats->CurrentCharacter(), "Garrick");

    game::FApp::PlayerStats->AddCollectible("Tamsin");
    ASSERT_TRUE(DiveThrough("StillPool", cInTheNook));
    EXPECT_EQ(game::FApp::PlayerStats->CurrentCharacter(), "Tamsin");
    game::FUnit* jar = UnitNamed("NookHoneyJar");
    ASSERT_NE(jar, nullptr);
    // Tamsin comes up out of the water before she can be sent on.
    StepGameSeconds(1.0f);
    ASSERT_TRUE(TapTile(jar->TilePosition()));
    EXPECT_TRUE(StepUntil([] { return game::FApp::PlayerStats->HasCollectible("HoneyJar"); }, 6.0f));
    // The jar's fanfare holds the input for a few seconds.
    ASSERT_TRUE(StepUntil([&] { return World()->InputEnabled(); }, 8.0f));
    EXPECT_TRUE(DiveThrough("NookPool", cOutOfTheNook));
}

// The bottle store above the still-room, through the gap in its north wall, keeps the Alembic's figurine.
TEST_F(AlembicPlayTest, TheBottleStoreAboveTheStillRoomKeepsTheFigurine) {
    ASSERT_NE(LoadWorld("Alembic"), nullptr);
    Enter("Room_0", {3, 7});
    game::FUnit* figurine = UnitNamed("StoreFigurine");
    ASSERT_NE(figurine, nullptr);
    EXPECT_TRUE(TapUntilHeld(*figurine, "FigurineAlembic"));
}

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

// The watch-house's drill yard played with the shipped data: the squad springs from its crates and is beaten by
// taps alone through its three stages. Only Ysolde's blows break the constables' shields, so the current
// character is hers once the fight is on (the shipped data has no Ysolde of its own yet; Garrick's unit plays on).
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "content/ShippedDataFixture.h"

#include "units/bosses/FUnitAIBossGuard.h"
#include "units/bosses/FUnitAIBossGuardBrain.h"

namespace content_tests {
namespace {

class WatchHousePlayTest : public ShippedDataFixture {
protected:
    void SetUp() override {
        ShippedDataFixture::SetUp();
        game::FUnitAIBossGuard::RegisterKind();
        game::FUnitAIBossGuardBrain::RegisterKind();
        game::FApp::PlayerStats->SetMaxHealth(game::FPlayerStats::cMaximumMaxHealth);
        game::FApp::PlayerStats->SetHealth(game::FPlayerStats::cMaximumMaxHealth);
    }
    void TearDown() override {
        game::FWorld::ShowDungeonComplete = nullptr;
        ShippedDataFixture::TearDown();
    }
    game::FUnitAIBossGuardBrain* Brain() const {
        game::FUnit* unit = UnitNamed("SquadSergeant");
        return unit ? dynamic_cast<game::FUnitAIBossGuardBrain*>(unit->AI()) : nullptr;
    }
    /// The constable nearest the player who can still be beaten (the last stays at one hit point for the ending).
    game::FUnit* NearestBeatable() const {
        game::FUnit* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        if (game::FUnitAIBossGuardBrain* brain = Brain())
            for (const auto& guard : brain->GuardUnits()) {
                game::FUnit* unit = guard ? guard->Owner() : nullptr;
                if (!unit || unit->HP() <= 1) continue;
                const engine::Vector2 d = unit->Position2() - Player()->Position2();
                const float distance = d.x * d.x + d.y * d.y;
                if (distance < best) best = distance, nearest = unit;
            }
        return nearest;
    }
};

TEST_F(WatchHousePlayTest, TheSquadIsWonByTapsThroughEveryStage) {
    ASSERT_NE(LoadWorld("WatchHouse"), nullptr);
    Enter("Room_1", {16, 3});
    ASSERT_TRUE(StepUntil([&] { return Brain() && Brain()->EncounterStarted() && World()->InputEnabled(); }, 15.0f));
    ASSERT_EQ(Brain()->GuardUnits().size(), 4u);
    game::FApp::PlayerStats->SetCurrentCharacter("Ysolde");
    int pages = 0;
    // The page, closed at once: the world runs on as after its close button.
    game::FWorld::ShowDungeonComplete = [&pages](const std::string&) {
        ++pages;
        World()->UnPause();
    };

    // Four taps a second on the nearest constable that can still fall, as one plays them.
    constexpr float cTapInterval = 0.25f;
    std::vector<std::size_t> squadAtStage;
    int stage = 0;
    for (float t = 0; t < 240.0f && Brain() && World()->InBossEncounter(); t += cTapInterval) {
        if (Brain()->BossStage() != stage) {
            stage = Brain()->BossStage();
            std::size_t standing = 0;
            for (const auto& guard : Brain()->GuardUnits())
                if (guard) ++standing;
            squadAtStage.push_back(standing);
        }
        if (game::FUnit* target = NearestBeatable(); target && World()->InputEnabled()) TapTile(target->TilePosition());
        StepGameSeconds(cTapInterval);
    }
    EXPECT_GE(stage, 3);
    ASSERT_GE(squadAtStage.size(), 2u);
    EXPECT_EQ(squadAtStage[0], 3u) << "the first stage ends with one constable down";
    EXPECT_EQ(squadAtStage[1], 2u) << "the second with two";
    ASSERT_TRUE(StepUntil([&] { return Brain() == nullptr; }, 30.0f)) << "the ending takes the squad away";
    EXPECT_FALSE(World()->InBossEncounter());
    EXPECT_TRUE(StepUntil([&] { return World()->InputEnabled(); }, 5.0f));
    EXPECT_TRUE(Player()->AliveAndWell());

    // The sergeant's Crispel goes to Garrick as his spoils fall, and its fanfare shows the dungeon's page once.
    StepGameSeconds(10.0f);
    EXPECT_TRUE(game::FApp::PlayerStats->HasCollectible("CrispelWatchHouse"));
    EXPECT_EQ(pages, 1);

    // Walked out of and back into, the yard won is no boss room: the camera's glide gives the input back.
    ASSERT_TRUE(WalkByTapsInto("Room_0", {8, 6}));
    ASSERT_TRUE(WalkByTapsInto("Room_1", {16, 6}));
    EXPECT_FALSE(World()->CurrentRoom()->IsBossRoom());
    EXPECT_TRUE(StepUntil([] { return World()->InputEnabled(); }, 3.0f));
    EXPECT_FALSE(World()->InBossEncounter());
}

}  // namespace
}  // namespace content_tests

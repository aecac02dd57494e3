// The drowned chapel played with the shipped data: the lever lights the sea-lamp onto the Undertow five times, and
// Rowenna's flare burns the weed across the side chapel's arch.
#include <gtest/gtest.h>

#include "content/ShippedDataFixture.h"
#include "data/FDialogueManager.h"
#include "units/bosses/FUnitAIBossEgg.h"
#include "units/bosses/FUnitAIBossTentacles.h"
#include "units/props/FUnitAIOpenable.h"
#include "units/props/FUnitEmitter.h"
#include "units/segments/FUnitAILaserSegment.h"

namespace content_tests {
namespace {

class ChapelPlayTest : public ShippedDataFixture {
protected:
    void SetUp() override {
        ShippedDataFixture::SetUp();
        game::FUnitAIBossTentacles::RegisterKinds();
        game::FUnitAIBossEgg::RegisterKinds();
        game::FUnitAILaserSegment::RegisterKind();
        game::FUnitAIOpenable::RegisterKind();
        // What a tap says is read from the game's dialogue.
        game::FApp::DialogManager = game::FDialogueManager::CreateFromFile("Data/Dialogue");
    }
    void TearDown() override {
        ShippedDataFixture::TearDown();
        game::FApp::DialogManager.reset();
    }
    std::vector<game::FUnit*> UnitsOf(const std::string& proto) const {
        std::vector<game::FUnit*> units;
        for (const auto& unit : World()->CurrentRoom()->Units())
            if (unit && unit->ProtoUnit && unit->ProtoUnit->Name() == proto) units.push_back(unit.Get());
        return units;
    }
};

// Every hit calls up three more tentacles between the thing and the lever; were they to stay after its death, they
// could wall Garrick in, away from its loot and the way out.
TEST_F(ChapelPlayTest, TheUndertowFallsToTheLampAndItsTentaclesSinkWithIt) {
    game::FApp::PlayerStats->SetMaxHealth(99);
    game::FApp::PlayerStats->SetHealth(99);
    ASSERT_NE(LoadWorld("DrownedChapel"), nullptr);
    Enter("Room_1", {7, 7});
    auto* boss = dynamic_cast<game::FUnitAIBossTentacles*>(UnitNamed("Undertow")->AI());
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(StepUntil([&] { return boss->EncounterStarted() && World()->InputEnabled(); }, 10.0f));
    game::FUnit* leverUnit = UnitNamed("ChapelLever");
    auto* lever = dynamic_cast<game::FUnitAITrigger*>(leverUnit->AI());
    ASSERT_NE(lever, nullptr);
    for (float t = 0; t < 120 && World()->InBossEncounter(); t += 1.0f / 60.0f) {
        if (boss->EncounterStarted() && World()->InputEnabled() && lever->On() && !lever->Transitioning())
            Player()->SendMessage(leverUnit, "Attacked");
        StepFrames(1);
    }
    ASSERT_EQ(boss->BossStage(), game::FUnitAIBossTentacles::cTotalStages);
    // The Crispel among the loot is taken with its fanfare, which holds input for a few seconds.
    ASSERT_TRUE(StepUntil([&] { return !UnitsOf("Coin").empty() && World()->InputEnabled(); }, 10.0f)) << "its loot";

    EXPECT_TRUE(UnitsOf("Tentacle").empty());
    EXPECT_FALSE(dynamic_cast<game::FUnitEmitter*>(UnitNamed("ChapelLamp"))->On()) << "the way out is dark";
    const std::vector<game::FUnit*> coins = UnitsOf("Coin");
    const math::FPoint2 loot = coins.front()->TilePosition();
    ASSERT_TRUE(TapTile(loot));
    EXPECT_TRUE(StepUntil([&] { return Player()->TilePosition() == loot; }, 8.0f));
    const math::FPoint2 exit{7, 9};
    ASSERT_TRUE(TapTile(exit));
    EXPECT_TRUE(StepUntil([&] { return Player()->TilePosition() == exit; }, 8.0f));
}

// By taps alone: the nest egg beside the lever is burst to sink the tentacles that wall it in, then every tap on
// the lever lights the lamp onto the thing, one stage a hit.
TEST_F(ChapelPlayTest, IsWonByTapsOnTheNestEggAndThenTheLeverThroughEveryStage) {
    game::FApp::PlayerStats->SetMaxHealth(99);
    game::FApp::PlayerStats->SetHealth(99);
    ASSERT_NE(LoadWorld("DrownedChapel"), nullptr);
    Enter("Room_1", {7, 7});
    auto* boss = dynamic_cast<game::FUnitAIBossTentacles*>(UnitNamed("Undertow")->AI());
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(StepUntil([&] { return boss->EncounterStarted() && World()->InputEnabled(); }, 10.0f));
    const auto idle = [&] { return World()->InputEnabled() && Player()->AI()->Actions().empty(); };
    const auto walledIn = [&] {
        for (game::FUnit* tentacle : World()->GetUnitsByName("EastReach"))
            if (tentacle->Obstructs()) return true;
        return false;
    };

    constexpr int cTapEveryFrames = 6;
    const math::FPoint2 egg = UnitNamed("EastEgg")->TilePosition();
    for (int frame = 0; frame < 40 * 60 && walledIn(); ++frame) {
        if (frame % cTapEveryFrames == 0 && idle()) TapTile(egg);
        StepFrames(1);
    }
    ASSERT_FALSE(walledIn()) << "the burst sinks both tentacles by the lever";

    game::FUnit* leverUnit = UnitNamed("ChapelLever");
    auto* lever = dynamic_cast<game::FUnitAITrigger*>(leverUnit->AI());
    std::vector<int> stages;
    const auto noteStage = [&] {
        if (stages.empty() || stages.back() != boss->BossStage()) stages.push_back(boss->BossStage());
    };
    for (int frame = 0; frame < 150 * 60 && World()->InBossEncounter(); ++frame) {
        noteStage();
        if (frame % cTapEveryFrames == 0 && idle() && boss->EncounterStarted() && lever->On() &&
            !lever->Transitioning())
            TapTile(leverUnit->TilePosition());
        StepFrames(1);
    }
    noteStage();
    EXPECT_EQ(stages, (std::vector<int>{0, 1, 2, 3, 4, 5})) << "one stage for each light of the lamp";
    EXPECT_FALSE(World()->InBossEncounter());
    // The Crispel among the loot is taken with its fanfare, which holds input for a few seconds.
    ASSERT_TRUE(StepUntil([&] { return !UnitsOf("Coin").empty() && World()->InputEnabled(); }, 10.0f)) << "its loot";

    // Walked out of and back into, the chapel won is no boss room, though the thing's body lies there still: the
    // camera's glide gives the input back.
    ASSERT_TRUE(WalkByTapsInto("Room_0", {7, 14}));
    ASSERT_TRUE(WalkByTapsInto("Room_1", {7, 8}));
    EXPECT_FALSE(World()->CurrentRoom()->IsBossRoom());
    EXPECT_TRUE(StepUntil([] { return World()->InputEnabled(); }, 3.0f));
    EXPECT_FALSE(World()->InBossEncounter());
}

// The weed across the side chapel's arch holds for Garrick alone, who is told whose flare would burn it; once he has
// found Rowenna, a tap on it makes him her (no one is chosen from the picker in the Hollowmere), her flare burns it
// away, and the chapel's figurine is found inside.
TEST_F(ChapelPlayTest, RowennasFlareBurnsTheWeedAcrossTheSideChapelsArch) {
    // Within a flare's flight of the arch.
    constexpr math::FPoint2 cBesideTheArch{2, 19};
    constexpr math::FPoint2 cArch{1, 21};
    constexpr float cFlareSeconds = 4.0f;
    ASSERT_NE(LoadWorld("DrownedChapel"), nullptr);
    Enter("Room_0", cBesideTheArch);
    const engine::Weak<game::FUnit> weed = UnitNamed("SideChapelWeed");
    ASSERT_TRUE(weed);
    EXPECT_TRUE(World()->HasDialogue(weed.Get())) << "a tap by anyone but Rowenna says whose flare burns it";
    ASSERT_TRUE(TapTile(cArch));
    StepGameSeconds(cFlareSeconds);
    ASSERT_TRUE(weed && weed->Obstructs()) << "Garrick's lamp does not burn it";
    EXPECT_EQ(game::FApp::PlayerStats->CurrentCharacter(), "Garrick");

    game::FApp::PlayerStats->AddCollectible("Rowenna");
    ASSERT_TRUE(TapTile(cArch));
    EXPECT_TRUE(StepUntil([&] { return !weed || !weed->Obstructs(); }, cFlareSeconds)) << "the flare burns it";
    EXPECT_EQ(game::FApp::PlayerStats->CurrentCharacter(), "Rowenna");

    // Through the arch, whose tile is the nave's, into the side chapel, where the camera turns to it.
    ASSERT_TRUE(TapTile(cArch));
    ASSERT_TRUE(StepUntil([&] { return Player()->TilePosition() == cArch; }, cFlareSeconds));
    ASSERT_TRUE(TapTile(cArch + math::FPoint2{0, 1}));
    ASSERT_TRUE(StepUntil([&] { return World()->CurrentRoom() == Room("Room_2"); }, cFlareSeconds));
    game::FUnit* figurine = UnitNamed("SideChapelFigurine");
    ASSERT_NE(figurine, nullptr);
    EXPECT_TRUE(TapUntilHeld(*figurine, "FigurineChapel"));
}

}  // namespace
}  // namespace content_tests

// The drowned chapel played with the shipped data: each of the first four hits on the thing calls up its wave of
// the Company's men, who rise facing the player and come for him.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ShippedDataFixture.h"

#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "units/FUnit.h"
#include "units/FUnitAIEnemy.h"
#include "units/bosses/FUnitAIBossEgg.h"
#include "units/bosses/FUnitAIBossTentacles.h"
#include "units/segments/FUnitAILaserSegment.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace content_tests {
namespace {

/// The intro, and a hit's sequence with the wave's hold, take less than this.
constexpr float cSequenceSeconds = 8.0f;

class ChapelWavesPlayTest : public ShippedDataFixture {
protected:
    void SetUp() override {
        ShippedDataFixture::SetUp();
        game::FUnitAIBossTentacles::RegisterKinds();
        game::FUnitAIBossEgg::RegisterKinds();
        game::FUnitAILaserSegment::RegisterKind();
        game::FApp::PlayerStats->SetMaxHealth(game::FPlayerStats::cMaximumMaxHealth);
    }
};

TEST_F(ChapelWavesPlayTest, EachHitCallsUpItsWaveOfTheCompanysMen) {
    ASSERT_NE(LoadWorld("DrownedChapel"), nullptr);
    Enter("Room_1", {6, 5});
    game::FUnit* boss = UnitNamed("Undertow");
    ASSERT_NE(boss, nullptr);
    auto* thing = dynamic_cast<game::FUnitAIBossTentacles*>(boss->AI());
    ASSERT_NE(thing, nullptr);
    ASSERT_TRUE(StepUntil([&] { return thing->EncounterStarted(); }, cSequenceSeconds));

    game::FRoom* chapel = Room("Room_1");
    for (int stage = 1; stage <= 4; ++stage) {
        std::map<std::string, int> expected;
        for (std::string_view name : game::FUnitAIBossTentacles::cSpawnSets[static_cast<std::size_t>(stage - 1)])
            if (!name.empty()) ++expected[std::string(name)];
        thing->NextBossStage();
        ASSERT_TRUE(StepUntil([&] { return thing->EncounterStarted(); }, cSequenceSeconds)) << "stage " << stage;
        Player()->SetHP(game::FPlayerStats::cMaximumMaxHealth);

        std::map<std::string, int> risen;
        std::vector<game::FUnit*> men;
        for (const auto& unit : chapel->Units()) {
            if (!unit->ProtoUnit || !expected.count(unit->ProtoUnit->Name())) continue;
            ++risen[unit->ProtoUnit->Name()];
            men.push_back(unit.Get());
            auto* enemy = dynamic_cast<game::FUnitAIEnemy*>(unit->AI());
            ASSERT_NE(enemy, nullptr) << unit->Name;
            EXPECT_TRUE(enemy->Aggrod()) << unit->Name << " comes for the player";
            EXPECT_FALSE(enemy->CanLeash) << unit->Name;
        }
        EXPECT_EQ(risen, expected) << "stage " << stage;
        // Each wave is beaten before the next hit.
        for (game::FUnit* man : men) World()->RemoveUnit(man, 0);
    }
}

}  // namespace
}  // namespace content_tests

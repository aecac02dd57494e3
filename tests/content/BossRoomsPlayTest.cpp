// The two boss rooms played with the shipped data: the highwayman's stages are driven by his own animations'
// tags, and the Athenaeum's levers open its great door onto the Company's stand.
#include <algorithm>

#include <gtest/gtest.h>

#include "content/ShippedDataFixture.h"

#include "anim/actions/FDelayedDestroyQueue.h"
#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "data/FLootTableManager.h"
#include "data/FProtoCollectibleManager.h"
#include "data/FProtoWeaponManager.h"
#include "data/FTilesetManager.h"
#include "engine/resources/Resources.h"
#include "support/WorldFixture.h"
#include "ui2d/FUtil.h"
#include "units/FUnit.h"
#include "units/FUnitAIEnemy.h"
#include "units/FUnitAIPlayer.h"
#include "units/FUnitActionMakers.h"
#include "units/FWeaponObj.h"
#include "units/bosses/FUnitAIBossDoor.h"
#include "units/bosses/FUnitAIBossGunman.h"
#include "units/bosses/FUnitAIBossLibrary.h"
#include "units/props/FUnitAICollectible.h"
#include "units/props/FUnitAITrigger.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace content_tests {
namespace {

class BossRoomsPlayTest : public ShippedDataFixture {
protected:
    void SetUp() override {
        ShippedDataFixture::SetUp();
        game::FUnitAIBossGunman::RegisterKind();
        game::FUnitAIBossDoor::RegisterKind();
        game::FUnitAIBossLibrary::RegisterKind();
    }
};

TEST_F(BossRoomsPlayTest, CorridenRisesFightsAndBlowsUpABarricadeWithHisOwnAnimations) {
    ASSERT_NE(LoadWorld("Tollhouse"), nullptr);
    // Beside him, out of his line of fire.
    Enter("Room_1", {7, 3});
    Player()->SetFacing(game::AnimFacing::LEFT, true);
    game::FUnit* boss = UnitNamed("Corriden");
    ASSERT_NE(boss, nullptr);
    auto* gunman = dynamic_cast<game::FUnitAIBossGunman*>(boss->AI());
    ASSERT_NE(gunman, nullptr);
    ASSERT_TRUE(StepUntil([&] { return gunman->EncounterStarted() && World()->InputEnabled(); }, 6.0f));
    EXPECT_TRUE(World()->InBossEncounter());

    boss->SetHP(17);
    boss->OnAttacked(Player(), std::nullopt, false, nullptr);
    ASSERT_TRUE(StepUntil([&] { return gunman->BossStage() == 1; }, 0.5f));
    const math::FPoint2 before = Player()->TilePosition();
    ASSERT_TRUE(StepUntil([&] { return Player()->TilePosition() != before; }, 1.5f)) << "he shoves Garrick off";
    // The shove, the wind-up and the throw each come from a tag of his sheets.
    ASSERT_TRUE(StepUntil([&] { return gunman->ChosenBlocker() != nullptr; }, 2.0f));
    game::FUnit* cover = gunman->ChosenBlocker();
    ASSERT_TRUE(StepUntil([&] { return !cover->Obstructs(); }, 5.0f)) << "the bomb goes off";
    EXPECT_EQ(cover->IdleAnim(), "Idle_Destroyed");
    EXPECT_TRUE(StepUntil([&] { return gunman->EncounterStarted(); }, 3.0f));
}

TEST_F(BossRoomsPlayTest, BothLeversOpenTheGreatDoorAndTheStandIsWonWhenItsMenFall) {
    ASSERT_NE(LoadWorld("Athenaeum"), nullptr);
    StepFrames(2);
    game::FUnit* door = UnitNamed("GreatDoor");
    ASSERT_NE(door, nullptr);
    for (const char* lever : {"WestLever", "EastLever"}) {
        ASSERT_TRUE(door->Obstructs()) << lever;
        Player()->SendMessage(UnitNamed(lever), "Attacked");
        StepGameSeconds(1.0f);
    }
    ASSERT_TRUE(StepUntil([&] { return !door->Obstructs(); }, 6.0f)) << "the door opens through the camera's visit";
    ASSERT_TRUE(StepUntil(
        [&] { return World()->State() == game::FWorld::GameState::RUNNING && World()->InputEnabled(); }, 6.0f))
        << "and the camera comes back";

    Enter("Room_1", {6, 9});
    auto* stand = dynamic_cast<game::FUnitAIBossLibrary*>(UnitNamed("ArchiveWarden")->AI());
    ASSERT_NE(stand, nullptr);
    ASSERT_TRUE(StepUntil([&] { return stand->TotalHealth() > 0 && World()->InputEnabled(); }, 6.0f));
    EXPECT_EQ(stand->EnemyUnits().size(), 3u);
    EXPECT_TRUE(World()->InBossEncounter());
    for (game::FUnit* enemy : stand->EnemyUnits()) World()->RemoveUnit(enemy, 0);
    ASSERT_TRUE(StepUntil([&] { return !World()->InBossEncounter(); }, 3.0f));
    EXPECT_TRUE(StepUntil([&] { return UnitNamed("ArchiveWarden") == nullptr; }, 5.0f));
    // The stand leaves the Crispel it kept behind, for Garrick to take.
    const auto& units = World()->CurrentRoom()->Units();
    const auto crispel = std::find_if(units.begin(), units.end(), [](const auto& unit) {
        return unit->ProtoUnit && unit->ProtoUnit->Name() == "Crispel";
    });
    ASSERT_NE(crispel, units.end());
    EXPECT_EQ((*crispel)->ProtoCollectibleName, "CrispelAthenaeum");
}

}  // namespace
}  // namespace content_tests

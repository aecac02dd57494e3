// The campaign's last chapters: the athenaeum's stand, the drowned chapel, and the lamp room's ending.
#include "play/CampaignSteps.h"

#include <gtest/gtest.h>

#include "hud/FHUD.h"
#include "hud/world/FPageMeridianWorld.h"
#include "units/bosses/FUnitAIBossLibrary.h"
#include "units/bosses/FUnitAIBossTentacles.h"
#include "units/props/FUnitAITrigger.h"

namespace play_tests {

using game::FUnit;
using math::FPoint2;
using testing_support::GameProgram;
using testing_support::PlayDriver;

/// A tile of the athenaeum's stacks, behind the great door.
constexpr FPoint2 cStacks{6, 9};
/// A tile of the drowned chapel, below the nave.
constexpr FPoint2 cChapel{7, 7};

/// Chapter seven, the athenaeum: both levers of the reading hall open the great door, and the stand is won
/// by clicks on the nearest of its men; its Crispel.
void CampaignSteps::TheAthenaeum() {
    ASSERT_NO_FATAL_FAILURE(Play().TakeTheWay("ToAthenaeum", "Athenaeum"));
    // Tamsin's boathook throws the stand's constables back off her.
    ASSERT_NO_FATAL_FAILURE(Play().ChooseCharacter("Tamsin"));
    bool won = false;
    for (int attempt = 0; attempt < cBossTries && !won; ++attempt) ASSERT_NO_FATAL_FAILURE(FaceTheStand(won));
    ASSERT_TRUE(won) << "the stand still holds";
    ASSERT_NO_FATAL_FAILURE(TakeTheCrispel("CrispelAthenaeum"));
    ASSERT_NO_FATAL_FAILURE(Play().ChooseCharacter("Garrick"));
    ASSERT_NO_FATAL_FAILURE(LeaveBy("Vesper"));
}
/// The levers (while the great door is shut), then the stand, by clicks on the nearest of its men. Lost, the
/// game starts the player again in the reading hall, and the player tries again.
void CampaignSteps::FaceTheStand(bool& won) {
    const engine::Weak<game::FWorld> world(GameProgram::World());
    for (const char* name : {"WestLever", "EastLever"}) {
        if (PlayDriver::Opened("GreatDoor")) break;
        auto* lever = dynamic_cast<game::FUnitAITrigger*>(Unit(name)->AI());
        ASSERT_NE(lever, nullptr) << name;
        const bool was = lever->On();
        const FPoint2 at = lever->Owner()->TilePosition();
        ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(at));
        ASSERT_TRUE(ClickUntil([at] { return at; }, [&] { return lever->On() != was; }, 20.0f)) << name;
    }
    ASSERT_TRUE(Game().StepUntil([] { return PlayDriver::Opened("GreatDoor") && Idle(); }, 20.0f));
    // Its behaviour is made anew when the stacks are entered, so it is found once the player is in.
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(cStacks));
    FUnit* warden = Unit("ArchiveWarden");
    ASSERT_NE(warden, nullptr);
    auto* stand = dynamic_cast<game::FUnitAIBossLibrary*>(warden->AI());
    ASSERT_NE(stand, nullptr);
    const engine::Weak<FUnit> standing(warden);
    const auto fell = [&world] { return GameProgram::World() != world.Get(); };
    ASSERT_TRUE(Game().StepUntil([&] { return fell() || (stand->TotalHealth() > 0 && Idle()); }, cIntroSeconds));
    const auto nearest = [&] {
        FUnit* best = nullptr;
        if (!fell())
            for (FUnit* enemy : stand->EnemyUnits())
                if (!best || Distance(*enemy) < Distance(*best)) best = enemy;
        return best ? best->TilePosition() : Player().TilePosition();
    };
    ASSERT_TRUE(ClickUntil(
        nearest, [&] { return fell() || !World().InBossEncounter(); }, cFightSeconds));
    if (fell()) {
        ASSERT_TRUE(Game().WaitForWorld(cFallSeconds));
        return;
    }
    ASSERT_TRUE(Game().StepUntil([&] { return !standing; }, cLeaveSeconds)) << "the stand is taken away";
    won = true;
}

/// Chapter eight, the drowned chapel: Rowenna at the stair's foot and her cloak, the nave, then the thing under
/// the chapel. The nest egg by the lever is
/// burst to sink the tentacles that wall the lever in; then each pull lights the lamp onto the thing.
void CampaignSteps::TheDrownedChapel() {
    ASSERT_NO_FATAL_FAILURE(Play().TakeTheWay("ToQuay", "VesperQuay"));
    ASSERT_NO_FATAL_FAILURE(Play().TakeTheWay("ToMere", "DrownedChapel"));
    ASSERT_NO_FATAL_FAILURE(Play().MeetCompanion("RowennaAtTheDoor", "Rowenna"));
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("RowennaCloak"));
    ASSERT_NO_FATAL_FAILURE(ClearTheRoomOf("NaveEgg"));
    bool won = false;
    for (int attempt = 0; attempt < cBossTries && !won; ++attempt) ASSERT_NO_FATAL_FAILURE(FaceTheUndertow(won));
    ASSERT_TRUE(won) << "the thing under the chapel still stands";
    ASSERT_NO_FATAL_FAILURE(TakeTheCrispel("CrispelChapel"));
    ASSERT_NO_FATAL_FAILURE(LeaveBy("VesperQuay"));
}
/// Lost, the game starts the player again in the nave, and the player tries again.
void CampaignSteps::FaceTheUndertow(bool& won) {
    const engine::Weak<game::FWorld> world(GameProgram::World());
    const auto fell = [&world] { return GameProgram::World() != world.Get(); };
    // Its behaviour is made anew when the chapel is entered, so it is found once the player is in.
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(cChapel));
    FUnit* undertow = Unit("Undertow");
    ASSERT_NE(undertow, nullptr);
    auto* boss = dynamic_cast<game::FUnitAIBossTentacles*>(undertow->AI());
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(Game().StepUntil([&] { return fell() || (boss->EncounterStarted() && Idle()); }, cIntroSeconds));
    const auto walledIn = [] {
        for (FUnit* tentacle : World().GetUnitsByName("EastReach"))
            if (tentacle->Obstructs()) return true;
        return false;
    };
    if (!fell()) {
        const FPoint2 egg = Unit("EastEgg")->TilePosition();
        ASSERT_TRUE(ClickUntil([egg] { return egg; }, [&] { return fell() || !walledIn(); }, 60.0f))
            << "the lever walled in";
    }
    if (!fell()) {
        FUnit* leverUnit = Unit("ChapelLever");
        auto* lever = dynamic_cast<game::FUnitAITrigger*>(leverUnit->AI());
        ASSERT_NE(lever, nullptr);
        const FPoint2 at = leverUnit->TilePosition();
        ASSERT_TRUE(Game().StepUntil(
            [&] {
                if (fell() || !World().InBossEncounter()) return true;
                if (Idle() && boss->EncounterStarted() && lever->On() && !lever->Transitioning()) Game().ClickTile(at);
                return fell() || !World().InBossEncounter();
            },
            cFightSeconds));
    }
    // The last light may come as the player falls.
    if (fell() || Stats().Health() <= 0) {
        ASSERT_TRUE(Game().StepUntil(fell, cFallSeconds));
        ASSERT_TRUE(Game().WaitForWorld(cFallSeconds));
        return;
    }
    won = true;
}

/// The ending, once every Crispel is home: up the stair in the lighthouse's door on the quay, the lens set by a
/// click, the party's lines over the lit harbour, and the title.
void CampaignSteps::TheLampRoom() {
    const FUnit* stair = Unit("LampRoomStair");
    ASSERT_NE(stair, nullptr) << "the stair up stands in the lighthouse door";
    ASSERT_TRUE(Game().WalkUntil(stair->TilePosition(), [] { return PlayDriver::WorldName() == "LampRoom"; }));
    ASSERT_TRUE(Game().WaitForWorld(cSceneSeconds)) << "the chapter's title gives the lamp room back";
    FUnit* lens = Unit("GreatLens");
    ASSERT_NE(lens, nullptr);
    ASSERT_TRUE(Game().WaitForStillView());
    Game().ClickTile(lens->TilePosition());
    ASSERT_TRUE(Game().StepUntil([] { return PlayDriver::WorldPage().DialogueOnScreen(); }, cSceneSeconds));
    ASSERT_NO_FATAL_FAILURE(Play().ClickThroughTheDialogue("the lens"));
    ASSERT_TRUE(Game().StepUntil([] { return PlayDriver::WorldName() == "BasementEnding"; }, cSceneSeconds));
    ASSERT_TRUE(Game().StepUntil([] { return PlayDriver::WorldPage().DialogueOnScreen(); }, cSceneSeconds));
    ASSERT_NO_FATAL_FAILURE(Play().ClickThroughTheDialogue("the party"));
    game::FUIPage* title = PlayDriver::Hud().PageMeridianMainMenu.Get();
    ASSERT_TRUE(Game().StepUntil([title] { return GameProgram::TopPage() == title; }, cSceneSeconds));
    EXPECT_EQ(GameProgram::World(), nullptr);
}
}  // namespace play_tests

// The campaign's last chapters: the athenaeum's stand, the drowned chapel, and the lamp room's ending.
#include "play/CampaignSteps.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "app/FApp.h"
#include "data/FProtoCollectibleManager.h"
#include "hud/FHUD.h"
#include "hud/pages/FPageDungeonComplete.h"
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
/// Where Orrin stands to sling at the gallery's lever: the bank across the pit, south of it.
constexpr FPoint2 cBelowTheLever{0, -3};
/// A tile of the drowned chapel, below the nave.
constexpr FPoint2 cChapel{7, 7};
/// The side chapel's arch, whose tile is the nave's, and the tile two below it, from where a flare flies straight
/// up into the weed (one thrown aslant from beside it misses).
constexpr FPoint2 cArch{1, 21};
constexpr FPoint2 cBelowTheArch{1, 18};
/// Walks up to a foe that keeps its place, and blows at it, before the player gives up.
constexpr int cCloseInTries = 5;
/// Where Rowenna throws from at a foe: two tiles west of it, within her flare's flight.
constexpr FPoint2 cFlareShort{-2, 0};

/// Chapter seven, the athenaeum: the hooped cask by Bram's mallet, the gallery's lever by Orrin's sling and the
/// map room's heart piece (which fills the hearts before the stand) and figurine; both levers of the reading
/// hall open the great door, and the stand is won by clicks on the nearest of its men; its Crispel, and what the
/// Company shelved in the stacks.
void CampaignSteps::TheAthenaeum() {
    // The library's door is past the weir mill's in the row of doors: a walk from the apothecary's cuts the corner
    // through the mill's. Along the street to the library's step first, then up.
    const std::optional<FPoint2> step = PlayDriver::Entry("FromAthenaeum");
    ASSERT_TRUE(step);
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(*step));
    ASSERT_TRUE(Game().WalkTo(*step)) << "the library's step from " << Where();
    ASSERT_NO_FATAL_FAILURE(Play().TakeTheWay("ToAthenaeum", "Athenaeum"));
    ASSERT_NO_FATAL_FAILURE(TheHoopedCask());
    ASSERT_NO_FATAL_FAILURE(TheGalleryAndTheMapRoom());
    // Tamsin's boathook throws the stand's constables back off her.
    ASSERT_NO_FATAL_FAILURE(Play().ChooseCharacter("Tamsin"));
    bool won = false;
    for (int attempt = 0; attempt < cBossTries && !won; ++attempt) ASSERT_NO_FATAL_FAILURE(FaceTheStand(won));
    ASSERT_TRUE(won) << "the stand still holds";
    ASSERT_NO_FATAL_FAILURE(TakeTheCrispel("CrispelAthenaeum"));
    ASSERT_NO_FATAL_FAILURE(PickUpEach({"StacksPouch", "StacksReel"}));
    ASSERT_NO_FATAL_FAILURE(Play().ChooseCharacter("Garrick"));
    ASSERT_NO_FATAL_FAILURE(LeaveBy("Vesper"));
}
/// A click on the cask by anyone who has found Bram makes him the player, and his blows spring it.
void CampaignSteps::TheHoopedCask() {
    const engine::Weak<FUnit> cask(Unit("HoopedCask"));
    ASSERT_TRUE(cask);
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(cask->TilePosition()));
    ASSERT_NO_FATAL_FAILURE(Play().WorkOn("HoopedCask", [&cask] { return !cask || !cask->Obstructs(); }));
    EXPECT_EQ(Stats().CurrentCharacter(), "Bram");
    ASSERT_NO_FATAL_FAILURE(Play().GatherLoot());
}
/// Garrick's thought in the gallery's doorway says whose sling reaches the lever across its pit; Orrin turns it
/// from the bank, which opens the map room below.
void CampaignSteps::TheGalleryAndTheMapRoom() {
    if (const FUnit* hint = Unit("GalleryHint")) {
        // The doorway is beyond the reading hall's view: the hall's tile before it leads through.
        const FPoint2 before = hint->TilePosition() + FPoint2{-1, 0};
        ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(before));
        ASSERT_TRUE(Game().WalkUntil(before, [] { return PlayDriver::WorldPage().DialogueOnScreen(); }))
            << "the gallery's doorway from " << Where();
        ASSERT_NO_FATAL_FAILURE(Play().ClickThroughTheDialogue("the gallery's thought"));
        ASSERT_TRUE(Game().WaitForWorld());
    }
    ASSERT_NO_FATAL_FAILURE(Play().ChooseCharacter("Orrin"));
    auto* lever = dynamic_cast<game::FUnitAITrigger*>(Unit("IslandLever")->AI());
    ASSERT_NE(lever, nullptr);
    const FPoint2 at = lever->Owner()->TilePosition();
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(at));
    ASSERT_TRUE(Game().WalkTo(at + cBelowTheLever));
    const bool was = lever->On();
    ASSERT_TRUE(ClickUntil([at] { return at; }, [&] { return lever->On() != was; }, 20.0f)) << "a pebble turns it";
    ASSERT_TRUE(Game().StepUntil([] { return PlayDriver::Opened("MapRoomDoor") && Idle(); }, cDoorSeconds));
    ASSERT_NO_FATAL_FAILURE(PickUpEach({"MapRoomFigurine", "MapRoomHeart"}));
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
/// the chapel. The nest egg by the lever is burst to sink the tentacles that wall the lever in; then each pull
/// lights the lamp onto the thing. Its Crispel, and the side chapel behind the mere-weed.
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
    ASSERT_NO_FATAL_FAILURE(TheSideChapel());
    ASSERT_NO_FATAL_FAILURE(LeaveBy("VesperQuay"));
}
/// No one is chosen on the picker in the Hollowmere: a click on the weed makes Garrick Rowenna, whose flare burns
/// it; through the arch, the side chapel's slug and its figurine.
void CampaignSteps::TheSideChapel() {
    const engine::Weak<FUnit> weed(Unit("SideChapelWeed"));
    ASSERT_TRUE(weed);
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(cBelowTheArch));
    // From below the arch, in a flare's line; a click from elsewhere changes to Rowenna but throws nothing.
    ASSERT_TRUE(Game().WalkTo(cBelowTheArch));
    ASSERT_TRUE(Game().WaitForStillView());
    const auto target = [] { return Player().TilePosition() == cBelowTheArch ? cArch : cBelowTheArch; };
    ASSERT_TRUE(ClickUntil(
        target, [&weed] { return !weed || !weed->Obstructs(); }, 20.0f))
        << "the flare burns the weed, from " << Where();
    EXPECT_EQ(Stats().CurrentCharacter(), "Rowenna");
    // The slug keeps to its corner, and a flare flies from where Rowenna stands: she goes up to it first.
    if (FUnit* slug = Unit("SideChapelSlug")) {
        const engine::Weak<FUnit> foe(slug);
        const auto down = [&foe] { return !foe || !foe->AliveAndWell(); };
        ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(slug->TilePosition()));
        for (int tries = 0; tries < cCloseInTries && !down(); ++tries) {
            // A click on the foe throws; one on the floor in its row, short of it, walks.
            const FPoint2 inLine = foe->TilePosition() + cFlareShort;
            Game().WalkUntil(inLine, [&] { return down() || Player().TilePosition() == inLine; });
            if (!down()) {
                ASSERT_TRUE(Play().Fight(*foe)) << "the slug felled Rowenna";
            }
        }
        ASSERT_TRUE(down()) << "the side chapel's slug, from " << Where();
    }
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("SideChapelFigurine"));
    ASSERT_NO_FATAL_FAILURE(Play().GatherLoot());
    // The chapel's last find brings its dungeon-complete page a moment later, over the world.
    Game().StepUntil([] { return GameProgram::TopPage() == PlayDriver::Hud().PageDungeonComplete.Get(); },
                     PlayDriver::cActSeconds);
    ASSERT_NO_FATAL_FAILURE(Play().CloseTheDungeonPage());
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
    const std::string missing = MissingCollectibles();
    std::printf("[campaign] after the ending the slot lacks: %s\n", missing.empty() ? "nothing" : missing.c_str());
}

std::string CampaignSteps::Where() {
    if (!GameProgram::World() || !GameProgram::Player()) return "out of the world";
    const FPoint2 at = Player().TilePosition();
    return std::to_string(at.x) + ", " + std::to_string(at.y) + " in " + PlayDriver::WorldName() + " as " +
           Stats().CurrentCharacter() + ", health " + std::to_string(Stats().Health());
}
std::string CampaignSteps::MissingCollectibles() {
    std::string missing;
    for (const auto& [name, collectible] : game::FApp::ProtoCollectibleManager->ProtoCollectibles())
        if (!Stats().HasCollectible(name)) missing += (missing.empty() ? "" : " ") + name;
    return missing;
}

}  // namespace play_tests

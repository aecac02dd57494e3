// The campaign's first steps: the town, a quit and a continue, the quay, the cistern, the watch house and the
// tollhouse.
#include "play/CampaignSteps.h"

#include <gtest/gtest.h>

#include "hud/world/FPageMeridianWorld.h"
#include "units/bosses/FUnitAIBossGuard.h"
#include "units/bosses/FUnitAIBossGuardBrain.h"
#include "units/bosses/FUnitAIBossGunman.h"

namespace play_tests {

using game::FUnit;
using math::FPoint2;
using testing_support::GameProgram;
using testing_support::PlayDriver;

/// A tile of the highwayman's den.
constexpr FPoint2 cDen{6, 5};

/// The square and the lane: their coins, the widow's quest, the lane's heart piece and the shop's figurine.
void CampaignSteps::TheTown() {
    ASSERT_TRUE(Game().PlayFromTitlePage());
    ASSERT_EQ(PlayDriver::WorldName(), "Vesper");
    ASSERT_NO_FATAL_FAILURE(PickUpEach({"Coin0", "Coin1"}));
    ASSERT_NO_FATAL_FAILURE(Play().TalkTo("Pellow"));
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("WickTin"));
    ASSERT_NO_FATAL_FAILURE(Play().TalkTo("Pellow"));
    ASSERT_NO_FATAL_FAILURE(Play().GatherLoot());
    ASSERT_NO_FATAL_FAILURE(PickUpEach({"Coin2", "Coin3", "Coin4", "LaneHeart"}));
    ASSERT_NO_FATAL_FAILURE(Play().Buy("ShopFigurine"));
    EXPECT_TRUE(Stats().HasCollectible("FigurineLighthouse"));
    // Into the lane, a room change, which saves: what the quit drops is only what came after the last save.
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(Unit("Pellow")->TilePosition()));
}
/// Quit to the title, and on again from the slot.
void CampaignSteps::QuitAndContinue() {
    const int coins = Stats().Coins();
    ASSERT_NO_FATAL_FAILURE(Play().QuitToTheTitle());
    ASSERT_EQ(GameProgram::World(), nullptr);
    ASSERT_TRUE(Game().PlayFromTitlePage());
    EXPECT_EQ(Stats().Coins(), coins);
    EXPECT_TRUE(Stats().HasCollectible("FigurineLighthouse"));
}
/// The quay: its coin, and a word with the fishwife.
void CampaignSteps::TheQuay() {
    ASSERT_NO_FATAL_FAILURE(Play().TakeTheWay("ToQuay", "VesperQuay"));
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("QuayCoin"));
    ASSERT_NO_FATAL_FAILURE(Play().TalkTo("Fishwife"));
}
/// Chapter one, the cistern: Corwin and his jacket in the stair hall, the plate hall's rat and block, the
/// gallery's rats and lever, and the sump's finds.
void CampaignSteps::TheCistern() {
    ASSERT_NO_FATAL_FAILURE(Play().TakeTheWay("ToCistern", "Cistern"));
    ASSERT_NO_FATAL_FAILURE(Play().MeetCompanion("CorwinInTheHall", "Corwin"));
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("CorwinJacket"));
    ASSERT_NO_FATAL_FAILURE(ClearTheRoomOf("HallRat"));
    ASSERT_NO_FATAL_FAILURE(Play().PushOnto("HallBlock", Unit("HallPlate")->TilePosition()));
    ASSERT_TRUE(Game().StepUntil([] { return PlayDriver::Opened("PlateDoor"); }, cDoorSeconds));
    ASSERT_NO_FATAL_FAILURE(ClearTheRoomOf("GalleryLever"));
    ASSERT_NO_FATAL_FAILURE(Play().WorkOn("GalleryLever", [] { return PlayDriver::Opened("LeverDoor"); }));
    // The sump east of the gallery: the clockwork rat and a heart piece, whose heart comes before the sluice
    // court.
    ASSERT_NO_FATAL_FAILURE(PickUpEach({"SumpRatFigurine", "SumpHeart"}));
}
/// The sluice court's foes and key card, the strongroom's Crispel and strongbox; up the stair through the
/// harbour at dusk.
void CampaignSteps::TheStrongroom() {
    ASSERT_NO_FATAL_FAILURE(ClearTheRoomOf("SluiceKeyCard"));
    ASSERT_NO_FATAL_FAILURE(Play().GatherLoot());
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("SluiceKeyCard"));
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(Unit("FloorCoin")->TilePosition()));
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("FloorCoin"));
    ASSERT_NO_FATAL_FAILURE(Play().WorkOn("StrongDoor", [] { return PlayDriver::Opened("StrongDoor"); }));
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(Unit("FirstCrispel")->TilePosition()));
    ASSERT_NO_FATAL_FAILURE(TakeTheCrispel("CrispelLighthouse"));
    const int purse = Stats().Coins();
    ASSERT_NO_FATAL_FAILURE(Play().WorkOn("StrongChest", [purse] { return Stats().Coins() > purse; }));
    ASSERT_TRUE(Game().WaitForWorld(60.0f));
    ASSERT_NO_FATAL_FAILURE(Play().GatherLoot());
    const FPoint2 stair = *PlayDriver::Entry("ToQuay");
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(stair));
    ASSERT_TRUE(Game().WalkUntil(stair, [] { return PlayDriver::WorldName() == "HarbourDusk"; }));
    // The harbour at dusk: Garrick's lines, clicked through, before the quay comes back.
    ASSERT_TRUE(Game().StepUntil([] { return PlayDriver::WorldPage().DialogueOnScreen(); }, cSceneSeconds));
    ASSERT_NO_FATAL_FAILURE(Play().ClickThroughTheDialogue("the harbour at dusk"));
    ASSERT_TRUE(Game().StepUntil([] { return PlayDriver::WorldName() == "VesperQuay"; }, cSceneSeconds));
    ASSERT_TRUE(Game().WaitForWorld());
}
/// Chapter two, the watch house: Ysolde and her smock in the guardroom; her hammer breaks the squad's shields,
/// she beats the constables by clicks on the nearest that can still fall, and takes the Crispel they leave.
void CampaignSteps::TheWatchHouse() {
    ASSERT_NO_FATAL_FAILURE(Play().TakeTheWay("ToSquare", "Vesper"));
    ASSERT_NO_FATAL_FAILURE(Play().TakeTheWay("ToWatchHouse", "WatchHouse"));
    ASSERT_NO_FATAL_FAILURE(Play().MeetCompanion("YsoldeInTheGuardroom", "Ysolde"));
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("YsoldeSmock"));
    ASSERT_NO_FATAL_FAILURE(Play().ChooseCharacter("Ysolde"));
    const auto brain = [] {
        FUnit* unit = Unit("SquadSergeant");
        return unit ? dynamic_cast<game::FUnitAIBossGuardBrain*>(unit->AI()) : nullptr;
    };
    ASSERT_NE(brain(), nullptr);
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(Unit("SquadSergeant")->TilePosition()));
    ASSERT_TRUE(Game().StepUntil([&] { return brain() && brain()->EncounterStarted() && Idle(); }, cIntroSeconds));
    const auto nearest = [&]() -> FPoint2 {
        FUnit* best = nullptr;
        for (const auto& guard : brain()->GuardUnits()) {
            FUnit* unit = guard ? guard->Owner() : nullptr;
            if (!unit || unit->HP() <= 1) continue;
            if (!best || Distance(*unit) < Distance(*best)) best = unit;
        }
        return best ? best->TilePosition() : Player().TilePosition();
    };
    ASSERT_TRUE(ClickUntil(
        nearest, [&] { return !brain() || !World().InBossEncounter(); }, cFightSeconds));
    ASSERT_TRUE(Game().StepUntil([&] { return !brain(); }, 40.0f)) << "the squad's ending";
    ASSERT_NO_FATAL_FAILURE(TakeTheCrispel("CrispelWatchHouse"));
    ASSERT_NO_FATAL_FAILURE(Play().ChooseCharacter("Garrick"));
    ASSERT_NO_FATAL_FAILURE(LeaveBy("Vesper"));
}

/// Chapter three, the tollhouse: the yard's rat, then the highwayman, fought from the tile beside him, out of
/// his fan of shots; his Crispel, and Tobren freed in the den with his coat.
void CampaignSteps::TheTollhouse() {
    ASSERT_NO_FATAL_FAILURE(Play().TakeTheWay("ToTollhouse", "Tollhouse"));
    ASSERT_NO_FATAL_FAILURE(ClearTheRoomOf("YardRat"));
    // His behaviour is made anew when his den is entered: he is found once Garrick is in.
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(cDen));
    FUnit* boss = Unit("Corriden");
    ASSERT_NE(boss, nullptr);
    auto* gunman = dynamic_cast<game::FUnitAIBossGunman*>(boss->AI());
    ASSERT_NE(gunman, nullptr);
    const FPoint2 beside = boss->TilePosition() + FPoint2{1, 0};
    ASSERT_TRUE(Game().StepUntil([&] { return gunman->EncounterStarted() && Idle(); }, cIntroSeconds));
    const engine::Weak<FUnit> alive(boss);
    ASSERT_TRUE(ClickUntil([&] { return Player().TilePosition() == beside ? alive->TilePosition() : beside; },
                           [&] { return !alive || !World().InBossEncounter(); }, cFightSeconds));
    // Beaten, he leaves, and drops his Crispel as he goes.
    ASSERT_TRUE(Game().StepUntil([&] { return !alive; }, cLeaveSeconds)) << "he leaves once beaten";
    ASSERT_NO_FATAL_FAILURE(TakeTheCrispel("CrispelTollhouse"));
    // He waits in the den once the Crispel is taken.
    ASSERT_TRUE(Game().StepUntil([] { return Unit("TobrenInTheDen") != nullptr; }, PlayDriver::cActSeconds));
    ASSERT_NO_FATAL_FAILURE(Play().MeetCompanion("TobrenInTheDen", "Tobren"));
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("TobrenCoat"));
    ASSERT_NO_FATAL_FAILURE(LeaveBy("Vesper"));
}

}  // namespace play_tests

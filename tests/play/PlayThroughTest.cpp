// A new player's first game, played from the title page with the mouse (and Escape) on the shipped campaign: the town
// with its quest and shop, the quay, and the cistern below it, where a companion joins and is played; and a game
// left by closing the window.
#include <gtest/gtest.h>

#include <string>

#include "content/LaidOutAssets.h"

#include "app/FApp.h"
#include "app/FChapterTitleObjects.h"
#include "app/FPlayerStats.h"
#include "data/FProtoUnit.h"
#include "data/FProtoWeapon.h"
#include "data/FProtoWorld.h"
#include "engine/GameObject.h"
#include "engine/platform/Key.h"
#include "hud/FHUD.h"
#include "hud/pages/FPageDungeonComplete.h"
#include "hud/pages/FPageWorldMap.h"
#include "hud/world/FPageMeridianWorld.h"
#include "play/ProgramFixture.h"
#include "support/EngineFixture.h"
#include "support/GameProgram.h"
#include "support/PlayDriver.h"
#include "support/TempFolder.h"
#include "text/FFontMesh.h"
#include "units/FUnit.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace play_tests {
namespace {

using game::FWorld;
using math::FPoint2;
using testing_support::GameProgram;
using testing_support::PlayDriver;

/// Widow Pellow's quest for her wick tin, and its reward, which she drops around her.
constexpr int cWickTinQuest = 1;
constexpr int cWickTinReward = 10;
/// A tile of the town's square.
constexpr FPoint2 cSquare{7, 4};
/// The town's way to the quay, and the quay's steps down to the cistern.
constexpr FPoint2 cToQuay{29, 4};
constexpr FPoint2 cToCistern{9, 6};
/// The quay's way back into the square, and the cistern's stairs up to the quay.
constexpr FPoint2 cToSquare{0, 4};
constexpr FPoint2 cCisternStairs{8, 31};
/// The plate hall's plate, and a door's opening.
constexpr FPoint2 cPlate{19, 24};
constexpr float cDoorSeconds = 4.0f;
/// The gallery's lever, the sluice court's key card, and a tile of the cistern's floor, below the strongroom.
constexpr FPoint2 cLever{22, 19};
constexpr FPoint2 cKeyCard{23, 8};
constexpr FPoint2 cFloor{3, 4};
/// The most time a fall and the world's loading again take, and the health Garrick wakes with.
constexpr float cMostSecondsToFall = 120.0f;
constexpr int cHealthAfterAFall = 3;
/// The strongbox's coins, and time for the fanfare of each.
constexpr int cStrongboxCoins = 5;
constexpr float cStrongboxSeconds = 30.0f;
/// Clicks on the sluice court's foes until Garrick falls, in quick succession.
constexpr int cMostClicksToFall = 800;
constexpr float cBlowSeconds = 0.1f;

class PlayThroughTest : public ProgramFixture {
protected:
    /// From the block's west side eastwards, then from its north side down onto the plate, which opens the door
    /// it holds.
    void PushTheBlockOntoThePlate() {
        ASSERT_NO_FATAL_FAILURE(Play().PushOnto("HallBlock", cPlate));
        ASSERT_TRUE(Game().StepUntil([] { return Opened("PlateDoor"); }, cDoorSeconds));
    }
    void PullTheLever() {
        ASSERT_NO_FATAL_FAILURE(Play().WorkOn("GalleryLever", [] { return Opened("LeverDoor"); }));
    }
};

TEST_F(PlayThroughTest, ANewPlayersFirstGameByTheMouse) {
    ASSERT_NO_FATAL_FAILURE(StartTheProgram());

    SCOPED_TRACE("a new game starts in the town");
    ASSERT_TRUE(Game().PlayFromTitlePage());
    EXPECT_EQ(WorldName(), "Vesper");
    ASSERT_NE(GameProgram::Player(), nullptr);
    const FPoint2 start = GameProgram::Player()->TilePosition();
    ASSERT_TRUE(Game().WalkTo({start.x - 3, start.y}));
    const int pocket = Stats().Coins();
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("Coin0"));
    EXPECT_EQ(Stats().Coins(), pocket + 1);

    SCOPED_TRACE("the widow's quest: asked, the tin found in the lane, handed back");
    ASSERT_NO_FATAL_FAILURE(Play().TalkTo("Pellow"));
    EXPECT_TRUE(Stats().HasQuest(cWickTinQuest));
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("WickTin"));
    const int coinsBefore = Stats().Coins();
    ASSERT_NO_FATAL_FAILURE(Play().TalkTo("Pellow"));
    EXPECT_TRUE(Stats().HasCompletedQuest(cWickTinQuest));
    ASSERT_NO_FATAL_FAILURE(Play().GatherLoot());
    EXPECT_EQ(Stats().Coins(), coinsBefore + cWickTinReward);

    SCOPED_TRACE("the shop on the square: a tonic bought");
    const engine::Weak<game::FUnit> tonic(Unit("ShopTonic"));
    ASSERT_TRUE(tonic);
    const int price = tonic->PurchasePrice();
    const int coins = Stats().Coins();
    ASSERT_TRUE(Game().WalkIntoRoom(tonic->Room()));
    ASSERT_NO_FATAL_FAILURE(Play().WorkOn("ShopTonic", [&] { return Stats().Coins() == coins - price; }));
    EXPECT_TRUE(!tonic || !tonic->AliveAndWell());
    ASSERT_TRUE(Game().WaitForWorld());

    SCOPED_TRACE("the map and the inventory, each opened and closed");
    ASSERT_NO_FATAL_FAILURE(
        Play().OpenAndClose(WorldPage().MapButton(), Hud().PageWorldMap.Get(), Hud().PageWorldMap->CloseButton()));
    ASSERT_NO_FATAL_FAILURE(Play().OpenAndClose(WorldPage().InventoryButton(), Hud().PageInventory.Get(),
                                                Hud().PageInventory->CloseButton()));

    SCOPED_TRACE("Escape opens the pause menu over the world, and again closes it");
    Game().PressKey(engine::Key::Escape);
    ASSERT_TRUE(Game().WaitForPage(Hud().PagePause.Get()));
    EXPECT_TRUE(GameProgram::World()->Paused());
    Game().PressKey(engine::Key::Escape);
    ASSERT_TRUE(Game().WaitForPage(Hud().PageMeridianWorld.Get()));
    ASSERT_TRUE(Game().WaitForWorld());

    SCOPED_TRACE("quit to the title and continue");
    ASSERT_NO_FATAL_FAILURE(Play().QuitToTheTitle());
    EXPECT_EQ(GameProgram::World(), nullptr);
    ASSERT_TRUE(Game().PlayFromTitlePage());
    EXPECT_EQ(WorldName(), "Vesper");
    EXPECT_TRUE(Stats().HasCompletedQuest(cWickTinQuest));

    SCOPED_TRACE("along the lane to the quay, a word with the fishwife, and down the steps to the cistern");
    ASSERT_TRUE(Game().WalkIntoRoom(RoomAt(cToQuay)));
    ASSERT_NO_FATAL_FAILURE(Play().TakeTheWayTo(cToQuay, "VesperQuay"));
    ASSERT_NO_FATAL_FAILURE(Play().TalkTo("Fishwife"));
    ASSERT_TRUE(Game().WalkUntil(cToCistern, [] { return WorldName() == "Cistern"; }));
    const auto titleShows = [] {
        const engine::GameObject* camera = game::FChapterTitleObjects::Camera.Get();
        return camera && camera->ActiveSelf();
    };
    ASSERT_TRUE(Game().StepUntil(titleShows, GameProgram::cWorldSeconds)) << "the chapter's title";
    EXPECT_EQ(game::FChapterTitleObjects::Title->Text(), "Chapter One");
    ASSERT_TRUE(Game().WaitForWorld());
    EXPECT_FALSE(titleShows());

    SCOPED_TRACE(
        "Corwin, found in the stair hall, joins; chosen on the character picker, he beats the plate hall's rat");
    ASSERT_NO_FATAL_FAILURE(Play().MeetCompanion("CorwinInTheHall", "Corwin"));
    ASSERT_NO_FATAL_FAILURE(Play().ChooseCharacter("Corwin"));
    ASSERT_NE(GameProgram::Player()->Weapon, nullptr);
    EXPECT_EQ(GameProgram::Player()->Weapon->Name, "SootBrush");
    const float switched = GameProgram::World()->Gametime();
    ASSERT_TRUE(Game().WalkIntoRoom(RoomAt(cPlate)));
    ASSERT_NO_FATAL_FAILURE(Play().DefeatTheRoom());
    EXPECT_EQ(GameProgram::Player()->ProtoUnit->Name(), "Corwin");
    const auto& blow = GameProgram::Player()->MyLastAttack();
    EXPECT_TRUE(blow && blow->Time > switched) << "Corwin struck the rat";

    SCOPED_TRACE("Garrick chosen again, who pushes the block onto the plate, and the door it holds opens");
    ASSERT_NO_FATAL_FAILURE(Play().ChooseCharacter("Garrick"));
    ASSERT_NO_FATAL_FAILURE(PushTheBlockOntoThePlate());

    SCOPED_TRACE("the lever gallery: its rats beaten and its lever pulled, which opens the way down");
    ASSERT_TRUE(Game().WalkIntoRoom(RoomAt(cLever)));
    ASSERT_NO_FATAL_FAILURE(Play().DefeatTheRoom());
    ASSERT_NO_FATAL_FAILURE(PullTheLever());

    SCOPED_TRACE(
        "worn down by the rats, Garrick sets on the sluice court's foes until he falls, and wakes in the "
        "gallery, the room of the last save");
    ASSERT_TRUE(Game().WalkIntoRoom(RoomAt(cKeyCard)));
    const engine::Weak<FWorld> before(GameProgram::World());
    const auto fallen = [&before] { return !before || GameProgram::World() != before.Get(); };
    for (int click = 0; click < cMostClicksToFall && !fallen(); ++click) {
        if (game::FUnit* foe = PlayDriver::NearestFoe()) Game().ClickTowards(foe->TilePosition());
        Game().StepSeconds(cBlowSeconds);
    }
    ASSERT_TRUE(Game().StepUntil(fallen, cMostSecondsToFall)) << "the world is loaded again";
    ASSERT_TRUE(Game().WaitForWorld());
    EXPECT_EQ(WorldName(), "Cistern");
    EXPECT_EQ(GameProgram::World()->CurrentRoom(), RoomAt(cLever)) << "the room of the last save";
    EXPECT_GE(Stats().Health(), cHealthAfterAFall);

    SCOPED_TRACE("up to the town for the heart piece in the lane, which fills Garrick's health, and down again");
    ASSERT_TRUE(Game().WalkIntoRoom(RoomAt(cPlate)));
    ASSERT_TRUE(Game().WalkIntoRoom(RoomAt(cCisternStairs)));
    ASSERT_NO_FATAL_FAILURE(Play().TakeTheWayTo(cCisternStairs, "VesperQuay"));
    ASSERT_NO_FATAL_FAILURE(Play().TakeTheWayTo(cToSquare, "Vesper"));
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("LaneHeart"));
    EXPECT_EQ(Stats().Health(), Stats().MaxHealth());
    ASSERT_NO_FATAL_FAILURE(Play().TakeTheWayTo(cToQuay, "VesperQuay"));
    ASSERT_NO_FATAL_FAILURE(Play().TakeTheWayTo(cToCistern, "Cistern"));
    ASSERT_TRUE(Game().WalkIntoRoom(RoomAt(cPlate)));
    if (!Opened("PlateDoor")) {
        ASSERT_NO_FATAL_FAILURE(PushTheBlockOntoThePlate());
    }
    ASSERT_TRUE(Game().WalkIntoRoom(RoomAt(cLever)));
    if (!Opened("LeverDoor")) {
        ASSERT_NO_FATAL_FAILURE(PullTheLever());
    }

    SCOPED_TRACE("the sluice court cleared: its gate shuts while its foes stand and opens when they fall");
    ASSERT_TRUE(Game().WalkIntoRoom(RoomAt(cKeyCard)));
    ASSERT_NO_FATAL_FAILURE(Play().DefeatTheRoom());
    ASSERT_NO_FATAL_FAILURE(Play().GatherLoot());
    const int cards = Stats().KeyCards();
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("SluiceKeyCard"));
    EXPECT_EQ(Stats().KeyCards(), cards + 1);

    SCOPED_TRACE("the key card unlocks the strongroom, where the first Crispel is taken and the strongbox opened");
    ASSERT_TRUE(Game().WalkIntoRoom(RoomAt(cFloor)));
    ASSERT_NO_FATAL_FAILURE(Play().WorkOn("StrongDoor", [] { return Opened("StrongDoor"); }));
    EXPECT_EQ(Stats().KeyCards(), cards);
    // The first Crispel lies between the door and the strongbox: taking it ends the dungeon, whose page is closed.
    game::FUnit* crispel = Unit("FirstCrispel");
    ASSERT_NE(crispel, nullptr);
    ASSERT_TRUE(Game().WalkIntoRoom(crispel->Room()));
    game::FPageDungeonComplete* complete = Hud().PageDungeonComplete.Get();
    ASSERT_TRUE(Game().WalkUntil(crispel->TilePosition(), [complete] { return GameProgram::TopPage() == complete; }));
    EXPECT_TRUE(Stats().HasCollectible("CrispelLighthouse"));
    ASSERT_TRUE(Game().ClickWhenShown([complete]() -> ui2d::FNode* { return complete->CloseButton(); }));
    ASSERT_TRUE(Game().WaitForWorld());
    const int purse = Stats().Coins();
    // The strongbox's coins come to Garrick one by one, each with its fanfare.
    ASSERT_NO_FATAL_FAILURE(Play().WorkOn("StrongChest", [purse] { return Stats().Coins() > purse; }));
    EXPECT_TRUE(Game().StepUntil([purse] { return Stats().Coins() == purse + cStrongboxCoins; }, cStrongboxSeconds));
}

// Closing the window saves, as a phone's pause does: the next start continues the quest where it was taken.
TEST_F(PlayThroughTest, AGameLeftByClosingTheWindowContinuesAtTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(StartTheProgram());
    ASSERT_TRUE(Game().PlayFromTitlePage());
    ASSERT_NO_FATAL_FAILURE(Play().TalkTo("Pellow"));
    ASSERT_TRUE(Stats().HasQuest(cWickTinQuest));
    // Back into the square, a room change made by the player, which saves.
    ASSERT_TRUE(Game().WalkIntoRoom(GameProgram::World()->GetRoomFromPoint(cSquare, false)));
    Game().Input().CloseWindow();
    Game().Step();
    mGame.reset();

    ASSERT_NO_FATAL_FAILURE(StartTheProgram());
    ASSERT_TRUE(Game().PlayFromTitlePage());
    EXPECT_EQ(WorldName(), "Vesper");
    EXPECT_TRUE(Stats().HasQuest(cWickTinQuest));
    EXPECT_FALSE(Stats().HasCompletedQuest(cWickTinQuest));
}

}  // namespace
}  // namespace play_tests

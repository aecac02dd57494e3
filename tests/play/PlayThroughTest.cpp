// A new player's first game, played from the title page with the mouse (and Escape) on the shipped campaign: the town
// with its quest and shop, the quay, and the cistern below it, where a companion joins and is played; and a game
// left by closing the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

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
#include "hud/pages/FPageCharacterPicker.h"
#include "hud/pages/FPageDungeonComplete.h"
#include "hud/pages/FPageWorldMap.h"
#include "hud/world/FPageMeridianWorld.h"
#include "menus/pages/FPageOkDialog.h"
#include "support/EngineFixture.h"
#include "support/GameProgram.h"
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

/// Time for a walk up to someone and a word, and for a pick-up's fanfare.
constexpr float cActSeconds = 8.0f;
/// The lines of a dialogue box are typed out; more clicks than any dialogue here has lines.
constexpr int cMostDialogueClicks = 12;
constexpr float cLineSeconds = 3.0f;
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
/// The plate hall's plate, a push's walk and shove, and a door's opening.
constexpr FPoint2 cPlate{19, 24};
constexpr int cMostPushes = 8;
constexpr float cPushSeconds = 2.5f;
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
/// What a unit drops is named after it, with this in front.
constexpr std::string_view cLootPrefix = "Loot_";
constexpr int cMostLoot = 30;
/// Clicks on a foe, in quick succession, the most foes in a room, and how long Garrick waits for a foe that comes
/// on before he goes to it.
constexpr int cMostClicksOnAFoe = 100;
constexpr float cBlowSeconds = 0.1f;
constexpr int cMostFoes = 8;
constexpr float cMeetSeconds = 3.0f;
/// Clicks on a lever, a door, a chest or goods: a walk up in steps across the view, and a try or two.
constexpr int cMostWorkClicks = 20;

class PlayThroughTest : public testing_support::EngineFixture {
protected:
    void TearDown() override {
        mGame.reset();
        EngineFixture::TearDown();
    }

    GameProgram& Game() { return *mGame; }
    static game::FHUD& Hud() { return *GameProgram::Hud(); }
    static game::FPageMeridianWorld& WorldPage() {
        return static_cast<game::FPageMeridianWorld&>(*Hud().PageMeridianWorld);
    }
    static game::FUnit* Unit(const std::string& name) {
        FWorld* world = GameProgram::World();
        return world ? world->GetUnitByName(name) : nullptr;
    }
    static std::string WorldName() {
        FWorld* world = GameProgram::World();
        return world && world->ProtoWorld() ? world->ProtoWorld()->Name() : std::string();
    }
    static game::FPlayerStats& Stats() { return *game::FApp::PlayerStats; }

    void StartTheProgram() {
        mGame = std::make_unique<GameProgram>(content_tests::LaidOutAssets(), mData.Path());
        ASSERT_TRUE(Game().WaitForTitlePage());
    }

    /// Clicks the unit and waits for what it says; then clicks through the lines until the box goes.
    void TalkTo(const std::string& name) {
        game::FUnit* unit = Unit(name);
        ASSERT_NE(unit, nullptr) << name;
        ASSERT_TRUE(Game().WalkIntoRoom(unit->Room())) << name;
        ASSERT_TRUE(Game().WaitForStillView());
        Game().ClickTile(unit->TilePosition());
        ASSERT_TRUE(Game().StepUntil([] { return WorldPage().DialogueOnScreen(); }, cActSeconds)) << name;
        ASSERT_NO_FATAL_FAILURE(ClickThroughTheDialogue(name));
    }
    /// A click on the world finishes the line being typed, or turns to the next, until the box goes.
    void ClickThroughTheDialogue(const std::string& who) {
        for (int click = 0; click < cMostDialogueClicks && WorldPage().DialogueOnScreen(); ++click) {
            Game().Click(GameProgram::PixelOf(*WorldPage().WorldCollider()));
            Game().StepSeconds(cLineSeconds);
        }
        ASSERT_TRUE(Game().StepUntil([] { return !WorldPage().DialogueOnScreen(); }, cLineSeconds)) << who;
        ASSERT_TRUE(Game().WaitForWorld());
    }

    /// The world page's change-character button opens the picker; a click on the character's portrait selects them,
    /// and the picker's select button closes it, which makes them the player's unit.
    void ChooseCharacter(const std::string& name) {
        ASSERT_TRUE(Game().ClickWhenShown([]() -> ui2d::FNode* { return WorldPage().ChangeCharacterButton(); }));
        game::FPageCharacterPicker* picker = Hud().PageCharacterPicker.Get();
        ASSERT_TRUE(Game().WaitForPage(picker));
        ASSERT_TRUE(Game().ClickWhenShown([picker, &name]() -> ui2d::FNode* {
            for (const auto& button : picker->Characters())
                if (button->Name == name) return button.Get();
            return nullptr;
        })) << name;
        ASSERT_TRUE(Game().ClickWhenShown([picker]() -> ui2d::FNode* { return picker->CloseButton(); }));
        ASSERT_TRUE(Game().WaitForPage(Hud().PageMeridianWorld.Get()));
        ASSERT_TRUE(Game().WaitForWorld());
        ASSERT_EQ(GameProgram::Player()->ProtoUnit->Name(), name);
        EXPECT_EQ(Stats().CurrentCharacter(), name);
    }

    /// Walks onto the thing and waits until it is taken.
    void PickUp(const std::string& name) {
        game::FUnit* unit = Unit(name);
        ASSERT_NE(unit, nullptr) << name;
        ASSERT_NO_FATAL_FAILURE(PickUp(*unit));
    }
    void PickUp(game::FUnit& unit) {
        const std::string name = unit.Name;
        const engine::Weak<game::FUnit> thing(&unit);
        ASSERT_TRUE(Game().WalkIntoRoom(unit.Room())) << name;
        ASSERT_TRUE(Game().WalkTo(unit.TilePosition())) << name;
        ASSERT_TRUE(Game().StepUntil([&thing] { return !thing || !thing->AliveAndWell(); }, cActSeconds)) << name;
        ASSERT_TRUE(Game().WaitForWorld());
    }

    /// Walks over what was dropped in the room, nearest first, until all of it is taken.
    void GatherLoot() {
        for (int taken = 0; taken < cMostLoot; ++taken) {
            game::FUnit* loot = Nearest([](const game::FUnit& unit) { return unit.Name.starts_with(cLootPrefix); });
            if (!loot) return;
            ASSERT_NO_FATAL_FAILURE(PickUp(*loot));
        }
        FAIL() << "more loot than " << cMostLoot;
    }

    /// Walks onto the entry that leads to another world and waits until that world runs.
    void TakeTheWayTo(FPoint2 entry, const std::string& world) {
        ASSERT_TRUE(Game().WalkUntil(
            entry, [&world] { return WorldName() == world; }, GameProgram::cWalkSeconds))
            << world;
        ASSERT_TRUE(Game().WaitForWorld()) << world;
    }

    /// Clicks the foe until it falls.
    void Defeat(game::FUnit& foe) {
        const std::string name = foe.Name;
        const engine::Weak<game::FUnit> target(&foe);
        const engine::Weak<FWorld> world(GameProgram::World());
        // A foe that comes on is met where Garrick stands: struck as it arrives, it lands no blow first.
        Game().StepUntil([&target] { return !target || target->IsAdjacent(GameProgram::Player()); }, cMeetSeconds);
        for (int click = 0; click < cMostClicksOnAFoe && target && target->AliveAndWell(); ++click) {
            Game().ClickTowards(target->TilePosition());
            Game().StepSeconds(cBlowSeconds);
        }
        ASSERT_EQ(GameProgram::World(), world.Get()) << "Garrick fell to " << name;
        ASSERT_TRUE(!target || !target->AliveAndWell()) << name;
    }
    /// Every foe of the room the player is in, nearest first.
    void DefeatTheRoom() {
        for (int foes = 0; foes < cMostFoes; ++foes) {
            game::FUnit* foe = Nearest([](const game::FUnit& unit) { return unit.IsTag("EnemyCharacter"); });
            if (!foe) return;
            ASSERT_NO_FATAL_FAILURE(Defeat(*foe));
        }
        FAIL() << "more foes than " << cMostFoes;
    }
    /// The unit of the current room nearest to the player that is alive and passes the test, or null.
    template <class Test>
    static game::FUnit* Nearest(const Test& test) {
        game::FUnit* nearest = nullptr;
        int distance = 0;
        const FPoint2 here = GameProgram::Player()->TilePosition();
        for (const auto& unit : GameProgram::World()->CurrentRoom()->Units()) {
            if (!unit->AliveAndWell() || !test(*unit)) continue;
            const int d = std::abs(unit->TilePosition().x - here.x) + std::abs(unit->TilePosition().y - here.y);
            if (!nearest || d < distance) nearest = unit.Get(), distance = d;
        }
        return nearest;
    }
    /// Each click on the block pushes it a tile away from Garrick: from its west side eastwards, then from its north
    /// side down onto the plate, which opens the door it holds.
    void PushTheBlockOntoThePlate() {
        game::FUnit* block = Unit("HallBlock");
        ASSERT_NE(block, nullptr);
        ASSERT_TRUE(Game().WalkTo({block->TilePosition().x - 1, block->TilePosition().y}));
        ASSERT_NO_FATAL_FAILURE(PushTo(*block, {cPlate.x, block->TilePosition().y}));
        ASSERT_TRUE(Game().WalkTo({block->TilePosition().x, block->TilePosition().y + 1}));
        ASSERT_NO_FATAL_FAILURE(PushTo(*block, cPlate));
        ASSERT_TRUE(Game().StepUntil([] { return Opened("PlateDoor"); }, cDoorSeconds));
    }
    /// Clicks the block until it stands on the goal.
    void PushTo(game::FUnit& block, FPoint2 goal) {
        for (int push = 0; push < cMostPushes && block.TilePosition() != goal; ++push) {
            Game().ClickTile(block.TilePosition());
            Game().StepSeconds(cPushSeconds);
        }
        ASSERT_EQ(block.TilePosition(), goal);
    }
    /// A door is out of the way once it is gone or no longer obstructs.
    static bool Opened(const std::string& door) {
        const game::FUnit* unit = Unit(door);
        return !unit || !unit->Obstructs();
    }
    /// Clicks the unit (a lever to pull, a door to unlock, a chest to open, goods to buy), once the view rests,
    /// until `done` holds.
    void WorkOn(const std::string& name, const std::function<bool()>& done) {
        const engine::Weak<FWorld> world(GameProgram::World());
        for (int click = 0; click < cMostWorkClicks && !done(); ++click) {
            game::FUnit* unit = Unit(name);
            ASSERT_NE(unit, nullptr) << name;
            Game().WaitForStillView();
            Game().ClickTowards(unit->TilePosition());
            Game().StepUntil(done, cPushSeconds);
        }
        ASSERT_TRUE(done()) << name;
        ASSERT_EQ(GameProgram::World(), world.Get()) << "Garrick fell at " << name;
    }
    void PullTheLever() {
        ASSERT_NO_FATAL_FAILURE(WorkOn("GalleryLever", [] { return Opened("LeverDoor"); }));
    }
    static game::FRoom* RoomAt(FPoint2 tile) { return GameProgram::World()->GetRoomFromPoint(tile, false); }

    /// Clicks a button of the world page, then the close button of the page it opens.
    void OpenAndClose(ui2d::FUIButton* button, game::FUIPage* page, ui2d::FUIButton* close) {
        ASSERT_TRUE(Game().ClickWhenShown([button]() -> ui2d::FNode* { return button; }));
        ASSERT_TRUE(Game().WaitForPage(page));
        ASSERT_TRUE(Game().ClickWhenShown([close]() -> ui2d::FNode* { return close; }));
        ASSERT_TRUE(Game().WaitForPage(Hud().PageMeridianWorld.Get()));
        ASSERT_TRUE(Game().WaitForWorld());
    }

    /// The pause menu's quit, answered yes: back on the title page.
    void QuitToTheTitle() {
        ASSERT_TRUE(Game().ClickWhenShown([]() -> ui2d::FNode* { return WorldPage().MenuButton(); }));
        ASSERT_TRUE(Game().WaitForPage(Hud().PagePause.Get()));
        ASSERT_TRUE(Game().ClickButton("Pause.QuitButton"));
        ASSERT_TRUE(Game().StepUntil([] { return dynamic_cast<game::FPageOkDialog*>(GameProgram::TopPage()); },
                                     GameProgram::cPageSeconds));
        auto* question = static_cast<game::FPageOkDialog*>(GameProgram::TopPage());
        ASSERT_TRUE(Game().ClickWhenShown([question]() -> ui2d::FNode* { return question->Button0(); }));
        ASSERT_TRUE(Game().WaitForPage(Hud().PageMeridianMainMenu.Get(), GameProgram::cStartSeconds));
    }

    testing_support::TempFolder mData{"player"};
    std::unique_ptr<GameProgram> mGame;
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
    ASSERT_NO_FATAL_FAILURE(PickUp("Coin0"));
    EXPECT_EQ(Stats().Coins(), pocket + 1);

    SCOPED_TRACE("the widow's quest: asked, the tin found in the lane, handed back");
    ASSERT_NO_FATAL_FAILURE(TalkTo("Pellow"));
    EXPECT_TRUE(Stats().HasQuest(cWickTinQuest));
    ASSERT_NO_FATAL_FAILURE(PickUp("WickTin"));
    const int coinsBefore = Stats().Coins();
    ASSERT_NO_FATAL_FAILURE(TalkTo("Pellow"));
    EXPECT_TRUE(Stats().HasCompletedQuest(cWickTinQuest));
    ASSERT_NO_FATAL_FAILURE(GatherLoot());
    EXPECT_EQ(Stats().Coins(), coinsBefore + cWickTinReward);

    SCOPED_TRACE("the shop on the square: a tonic bought");
    const engine::Weak<game::FUnit> tonic(Unit("ShopTonic"));
    ASSERT_TRUE(tonic);
    const int price = tonic->PurchasePrice();
    const int coins = Stats().Coins();
    ASSERT_TRUE(Game().WalkIntoRoom(tonic->Room()));
    ASSERT_NO_FATAL_FAILURE(WorkOn("ShopTonic", [&] { return Stats().Coins() == coins - price; }));
    EXPECT_TRUE(!tonic || !tonic->AliveAndWell());
    ASSERT_TRUE(Game().WaitForWorld());

    SCOPED_TRACE("the map and the inventory, each opened and closed");
    ASSERT_NO_FATAL_FAILURE(
        OpenAndClose(WorldPage().MapButton(), Hud().PageWorldMap.Get(), Hud().PageWorldMap->CloseButton()));
    ASSERT_NO_FATAL_FAILURE(
        OpenAndClose(WorldPage().InventoryButton(), Hud().PageInventory.Get(), Hud().PageInventory->CloseButton()));

    SCOPED_TRACE("Escape opens the pause menu over the world, and again closes it");
    Game().PressKey(engine::Key::Escape);
    ASSERT_TRUE(Game().WaitForPage(Hud().PagePause.Get()));
    EXPECT_TRUE(GameProgram::World()->Paused());
    Game().PressKey(engine::Key::Escape);
    ASSERT_TRUE(Game().WaitForPage(Hud().PageMeridianWorld.Get()));
    ASSERT_TRUE(Game().WaitForWorld());

    SCOPED_TRACE("quit to the title and continue");
    ASSERT_NO_FATAL_FAILURE(QuitToTheTitle());
    EXPECT_EQ(GameProgram::World(), nullptr);
    ASSERT_TRUE(Game().PlayFromTitlePage());
    EXPECT_EQ(WorldName(), "Vesper");
    EXPECT_TRUE(Stats().HasCompletedQuest(cWickTinQuest));

    SCOPED_TRACE("along the lane to the quay, a word with the fishwife, and down the steps to the cistern");
    ASSERT_TRUE(Game().WalkIntoRoom(RoomAt(cToQuay)));
    ASSERT_NO_FATAL_FAILURE(TakeTheWayTo(cToQuay, "VesperQuay"));
    ASSERT_NO_FATAL_FAILURE(TalkTo("Fishwife"));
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
    game::FUnit* waiting = Unit("CorwinInTheHall");
    ASSERT_NE(waiting, nullptr);
    ASSERT_TRUE(Game().WalkUntil(waiting->TilePosition(), [] { return WorldPage().DialogueOnScreen(); }));
    ASSERT_NO_FATAL_FAILURE(ClickThroughTheDialogue("Corwin"));
    EXPECT_TRUE(Stats().HasCollectible("Corwin"));
    ASSERT_NO_FATAL_FAILURE(ChooseCharacter("Corwin"));
    ASSERT_NE(GameProgram::Player()->Weapon, nullptr);
    EXPECT_EQ(GameProgram::Player()->Weapon->Name, "SootBrush");
    const float switched = GameProgram::World()->Gametime();
    ASSERT_TRUE(Game().WalkIntoRoom(RoomAt(cPlate)));
    ASSERT_NO_FATAL_FAILURE(DefeatTheRoom());
    EXPECT_EQ(GameProgram::Player()->ProtoUnit->Name(), "Corwin");
    const auto& blow = GameProgram::Player()->MyLastAttack();
    EXPECT_TRUE(blow && blow->Time > switched) << "Corwin struck the rat";

    SCOPED_TRACE("Garrick chosen again, who pushes the block onto the plate, and the door it holds opens");
    ASSERT_NO_FATAL_FAILURE(ChooseCharacter("Garrick"));
    ASSERT_NO_FATAL_FAILURE(PushTheBlockOntoThePlate());

    SCOPED_TRACE("the lever gallery: its rats beaten and its lever pulled, which opens the way down");
    ASSERT_TRUE(Game().WalkIntoRoom(RoomAt(cLever)));
    ASSERT_NO_FATAL_FAILURE(DefeatTheRoom());
    ASSERT_NO_FATAL_FAILURE(PullTheLever());

    SCOPED_TRACE(
        "worn down by the rats, Garrick sets on the sluice court's foes until he falls, and wakes in the "
        "gallery, the room of the last save");
    ASSERT_TRUE(Game().WalkIntoRoom(RoomAt(cKeyCard)));
    const engine::Weak<FWorld> before(GameProgram::World());
    const auto fallen = [&before] { return !before || GameProgram::World() != before.Get(); };
    for (int click = 0; click < cMostClicksOnAFoe * cMostFoes && !fallen(); ++click) {
        if (game::FUnit* foe = Nearest([](const game::FUnit& unit) { return unit.IsTag("EnemyCharacter"); }))
            Game().ClickTowards(foe->TilePosition());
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
    ASSERT_NO_FATAL_FAILURE(TakeTheWayTo(cCisternStairs, "VesperQuay"));
    ASSERT_NO_FATAL_FAILURE(TakeTheWayTo(cToSquare, "Vesper"));
    ASSERT_NO_FATAL_FAILURE(PickUp("LaneHeart"));
    EXPECT_EQ(Stats().Health(), Stats().MaxHealth());
    ASSERT_NO_FATAL_FAILURE(TakeTheWayTo(cToQuay, "VesperQuay"));
    ASSERT_NO_FATAL_FAILURE(TakeTheWayTo(cToCistern, "Cistern"));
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
    ASSERT_NO_FATAL_FAILURE(DefeatTheRoom());
    ASSERT_NO_FATAL_FAILURE(GatherLoot());
    const int cards = Stats().KeyCards();
    ASSERT_NO_FATAL_FAILURE(PickUp("SluiceKeyCard"));
    EXPECT_EQ(Stats().KeyCards(), cards + 1);

    SCOPED_TRACE("the key card unlocks the strongroom, where the first Crispel is taken and the strongbox opened");
    ASSERT_TRUE(Game().WalkIntoRoom(RoomAt(cFloor)));
    ASSERT_NO_FATAL_FAILURE(WorkOn("StrongDoor", [] { return Opened("StrongDoor"); }));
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
    ASSERT_NO_FATAL_FAILURE(WorkOn("StrongChest", [purse] { return Stats().Coins() > purse; }));
    EXPECT_TRUE(Game().StepUntil([purse] { return Stats().Coins() == purse + cStrongboxCoins; }, cStrongboxSeconds));
}

// Closing the window saves, as a phone's pause does: the next start continues the quest where it was taken.
TEST_F(PlayThroughTest, AGameLeftByClosingTheWindowContinuesAtTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(StartTheProgram());
    ASSERT_TRUE(Game().PlayFromTitlePage());
    ASSERT_NO_FATAL_FAILURE(TalkTo("Pellow"));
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

/*
 * Builds small text maps, loads them as real worlds and checks what the world does as frames pass:
 * rooms, pauses, delays, lookups, failed loads, taps, reveals and the start. A test sets
 * Prototypes and writes its map before calling LoadWorld, which hands back the started world, or
 * null when the load fails. Time moves only when a test steps frames or game seconds. Tests also
 * work through state outside the world, such as FApp::World, FApp::PlayerStats, the
 * ShowDungeonComplete hook and the lists of FRecordingAI, so some empty or reset it themselves.
 */
#include "world/FWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/FGameUtil.h"
#include "app/FPlayerStats.h"
#include "data/FProtoWorld.h"
#include "engine/resources/Resources.h"
#include "hud/FHUD.h"
#include "support/WorldFixture.h"
#include "units/FUnit.h"
#include "world/FRoom.h"
#include "world/FTile.h"

namespace game {
namespace {

using math::FPoint2;
using testing_support::TestMap;

/// Two rooms side by side, each 5 x 3 with walls above and below; the hero starts in the left one.
TestMap TwoRooms() {
    TestMap map;
    map.Rows = {
        "##########",
        "..........",
        "##########",
    };
    // A room is its corner cell, then width and height: the left one covers columns 0 to 4 and the
    // right one 5 to 9. Their floor meets between columns 4 and 5, where no wall stands.
    map.Rooms = {{{0, 0}, 5, 3}, {{5, 0}, 5, 3}};
    map.Start = FPoint2(1, 1);
    return map;
}

class FWorldTest : public testing_support::WorldFixture {};

TEST_F(FWorldTest, AMapLoadsIntoRoomsOfTilesAndStartsWithThePlayerOnTheStartTile) {
    WriteMap(TwoRooms());
    FWorld* world = LoadWorld("tiny");
    ASSERT_NE(world, nullptr) << "the name matches whatever its letter case";
    EXPECT_EQ(world->ProtoWorld()->Name(), "Tiny");
    ASSERT_EQ(world->Rooms().size(), 2u);
    EXPECT_EQ(world->CurrentRoom(), world->Rooms()[0].Get());
    EXPECT_EQ(world->CurrentRoom()->State(), FRoom::RoomStates::Current);
    EXPECT_EQ(world->Rooms()[1]->State(), FRoom::RoomStates::Unvisited);
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->TilePosition(), FPoint2(1, 1));
    EXPECT_EQ(Player()->Room(), world->CurrentRoom());
    EXPECT_EQ(world->State(), FWorld::GameState::RUNNING);
    EXPECT_TRUE(world->InputEnabled());

    // Walls carry a collider named after their cell; floor does not.
    FTile* wall = Tile({3, 0});
    ASSERT_NE(wall, nullptr);
    EXPECT_FALSE(wall->TerrainPassable());
    ASSERT_NE(wall->ColliderObject(), nullptr);
    EXPECT_EQ(wall->ColliderObject()->Name(), "3, 0");
    // The lookups run backwards from a scene object to the tile or unit that owns it, so they must
    // agree with ColliderObject() and GO().
    EXPECT_EQ(world->GetTileFromGO(wall->ColliderObject()), wall);
    EXPECT_EQ(Tile({3, 1})->ColliderObject(), nullptr);
    EXPECT_EQ(world->GetUnitFromGO(Player()->GO()), Player());
}

TEST_F(FWorldTest, ASecondLoadReplacesTheFirstWorld) {
    WriteMap(TwoRooms());
    FWorld* first = LoadWorld("Tiny");
    ASSERT_NE(first, nullptr);
    // The weak handle is taken before the second load because the raw pointer may dangle
    // afterwards; the handle reads null once its world is gone.
    const engine::Weak<FWorld> firstWorld(first);
    ASSERT_NE(LoadWorld("Tiny"), nullptr);
    EXPECT_EQ(firstWorld.Get(), nullptr);
    int worlds = 0;
    // Roots awaiting destruction can still be listed, so they are skipped; otherwise the replaced
    // world could be counted beside the new one.
    for (const auto& root : engine::GameObject::Roots())
        if (!root->IsDestroyed() && !root->IsDestroyPending() && root->Name() == FWorld::cObjectName) ++worlds;
    EXPECT_EQ(worlds, 1);
}

TEST_F(FWorldTest, PausesDoNotNestAndOnlyRunningAndAnimPausedAdvanceGameTime) {
    WriteMap(TwoRooms());
    FWorld* world = LoadWorld("Tiny");
    ASSERT_NE(world, nullptr);

    // The two flags pick the state: (false, false) gives ANIM_PAUSED, (true, false) gives
    // LOGIC_PAUSED, and (true, true) is the full pause that Paused() reports.
    world->Pause(false, false);
    EXPECT_EQ(world->State(), FWorld::GameState::ANIM_PAUSED);
    EXPECT_FALSE(world->Paused());
    const float before = world->Gametime();
    StepFrames(6);
    // Six frames make 0.1 seconds at 60 frames a second; the tolerance absorbs float rounding from
    // summing the steps.
    EXPECT_NEAR(world->Gametime() - before, 0.1f, 1e-4f);

    const double played = FApp::PlayerStats->TotalGameTime();
    world->Pause(true, false);
    world->Pause(true, false);
    EXPECT_EQ(world->State(), FWorld::GameState::LOGIC_PAUSED);
    const float frozen = world->Gametime();
    StepFrames(6);
    // Exact equality is right here, since a frozen clock has nothing added to it and so no
    // rounding.
    EXPECT_EQ(world->Gametime(), frozen);
    EXPECT_GT(FApp::PlayerStats->TotalGameTime(), played) << "play time counts while logic is paused";

    world->Pause(true, true);
    EXPECT_TRUE(world->Paused());
    const double paused = FApp::PlayerStats->TotalGameTime();
    StepFrames(6);
    EXPECT_EQ(FApp::PlayerStats->TotalGameTime(), paused);
    // Three Pause calls came before this, yet one UnPause goes straight to RUNNING: a call
    // replaces the state and keeps no count.
    world->UnPause();
    EXPECT_EQ(world->State(), FWorld::GameState::RUNNING);
}

// Pages that cover the world hold it paused; what the others set meanwhile waits underneath for the last to go.
TEST_F(FWorldTest, HeldPausesGiveBackTheStateTheOthersSetWhenTheLastHolderLetsGo) {
    WriteMap(TwoRooms());
    FWorld* world = LoadWorld("Tiny");
    ASSERT_NE(world, nullptr);
    // Only the addresses of these two matter, as the holders' identities. Both values are 0, but
    // as separate objects they count as two holders.
    const int menu = 0;
    const int map = 0;

    world->Pause(true, false);
    world->HoldPause(&menu);
    // Holding twice under one key counts once: the single release of the menu below drops it
    // entirely, and only the map is left holding.
    world->HoldPause(&menu);
    world->HoldPause(&map);
    world->UnPause();
    EXPECT_TRUE(world->Paused()) << "a held world stays paused whatever else is asked";
    world->ReleasePause(&menu);
    EXPECT_TRUE(world->Paused()) << "one holder is left";
    // This request changes nothing visible while the map still holds. It is the last one made
    // under the hold, so it is the state that comes back at the final release.
    world->Pause(true, false);
    world->ReleasePause(&map);
    EXPECT_EQ(world->State(), FWorld::GameState::LOGIC_PAUSED);
    world->ReleasePause(&map);
    EXPECT_EQ(world->State(), FWorld::GameState::LOGIC_PAUSED) << "letting go twice changes nothing";
    world->UnPause();
    EXPECT_EQ(world->State(), FWorld::GameState::RUNNING);
}

TEST_F(FWorldTest, TheHundredPercentPageWaitsForInputAndRunningLogicThenShowsOnce) {
    WriteMap(TwoRooms());
    FWorld* world = LoadWorld("Tiny");
    ASSERT_NE(world, nullptr);
    std::vector<std::string> shown;
    // The hook is static and captures a local by reference, so it has to be cleared before the
    // test returns; a later call would write into a dead vector.
    FWorld::ShowDungeonComplete = [&shown](const std::string& name) { shown.push_back(name); };
    world->HundredPercent = true;
    Player()->EnableInput(false);
    StepFrames(3);
    EXPECT_TRUE(shown.empty()) << "not while the player has no input";
    Player()->EnableInput(true);
    world->Pause(true, false);
    StepFrames(3);
    EXPECT_TRUE(shown.empty()) << "not while logic is paused";
    world->UnPause();
    StepFrames(3);
    EXPECT_EQ(shown, (std::vector<std::string>{"100%"}));
    // Showing the page uses up the flag, which is why the three further frames do not show it
    // again.
    EXPECT_FALSE(world->HundredPercent);
    StepFrames(3);
    EXPECT_EQ(shown.size(), 1u);
    FWorld::ShowDungeonComplete = nullptr;
}

TEST_F(FWorldTest, DelaysCountGameTimeAndShortOnesRunAtOnce) {
    WriteMap(TwoRooms());
    FWorld* world = LoadWorld("Tiny");
    ASSERT_NE(world, nullptr);
    int calls = 0;
    world->DelayExecute(0.0f, [&calls] { ++calls; });
    // No frame has been stepped yet, so the zero delay must have run inside the DelayExecute call
    // itself.
    EXPECT_EQ(calls, 1);
    world->DelayExecute(0.5f, [&calls] { ++calls; });
    world->Pause(true, true);
    // One second is twice the delay, so the callback would have fired here if paused time counted.
    StepGameSeconds(1.0f);
    EXPECT_EQ(calls, 1) << "a paused world's delays wait";
    world->UnPause();
    // The full half second is still to run after the pause; 0.6 leaves a margin of several frames
    // beyond it.
    StepGameSeconds(0.6f);
    EXPECT_EQ(calls, 2);
}

TEST_F(FWorldTest, IDsCountUpAndLookUpsTryThePlayerFirst) {
    Prototypes = R"(<ProtoUnit Name="Rock" Prefab="Unit" Visual="Unit"/>)";
    TestMap map = TwoRooms();
    // One rock lies in each room: "Hero" at column 3 in the room the player starts in, "Pebble" at
    // column 7 in the room not yet entered.
    map.Units = {{"Unit", "Hero", "Rock", {3, 1}, {}}, {"Unit", "Pebble", "Rock", {7, 1}, {}}};
    WriteMap(map);
    FWorld* world = LoadWorld("Tiny");
    ASSERT_NE(world, nullptr);

    const std::vector<FUnit*> heroes = world->GetUnitsByName("Player");
    ASSERT_EQ(heroes.size(), 1u);
    EXPECT_EQ(heroes[0], Player());
    EXPECT_EQ(world->GetUnitsByName("Hero").size(), 1u) << "a rock of that name is no player";
    FUnit* pebble = world->GetUnitByName("Pebble");
    ASSERT_NE(pebble, nullptr) << "units of rooms not entered are found too";
    EXPECT_EQ(world->GetUnitByID(pebble->ID), pebble);
    EXPECT_EQ(world->GetUnitByID(-1), nullptr);
    // With two rooms the valid indices are 0 and 1, so 2 is the first past the end; both sides of
    // the range give null instead of failing.
    EXPECT_EQ(world->GetRoomByIndex(2), nullptr);
    EXPECT_EQ(world->GetRoomByIndex(-1), nullptr);
    // The flag asks for passable terrain. Cell (6, 0) lies in the second room's bounds but is
    // wall, so it finds the room only when the flag is false.
    EXPECT_EQ(world->GetRoomFromPoint({6, 1}, true), world->Rooms()[1].Get());
    EXPECT_EQ(world->GetRoomFromPoint({6, 0}, true), nullptr) << "a wall is no passable terrain";
    EXPECT_EQ(world->GetRoomFromPoint({6, 0}, false), world->Rooms()[1].Get());

    // Only the step of one is checked, so the test does not depend on how many numbers were drawn
    // before.
    const int next = world->GetNextActionID();
    EXPECT_EQ(world->GetNextActionID(), next + 1);
}

TEST_F(FWorldTest, AnUnknownWorldMakesNoWorldAndSaysSo) {
    WriteMap(TwoRooms());
    EXPECT_EQ(LoadWorld("Nowhere"), nullptr);
    EXPECT_EQ(FApp::World.Get(), nullptr);
    EXPECT_EQ(mLog->CountContaining("could not load the world 'Nowhere'"), 1u);
}

TEST_F(FWorldTest, ADamagedMapMakesNoWorldAndTheLineNamesTheFileAndWhy) {
    WriteMap(TwoRooms());
    const std::filesystem::path map = AssetsFolder() / "Data" / "Maps" / "Tiny.json";
    // The size is read before the loop, because every case alters this same file.
    const std::uintmax_t size = std::filesystem::file_size(map);
    // The largest value of the type cannot be a real length here, so it marks the case that
    // removes the file. That case has to stay last: resize_file throws when the file does not
    // exist.
    constexpr std::uintmax_t cGone = ~std::uintmax_t{0};
    // The reason is the parser's own words where the text breaks off.
    const std::pair<std::uintmax_t, const char*> cases[] = {
        {size / 2, "'Data/Maps/Tiny.json' cannot be read: [json.exception.parse_error"},
        {0, "'Data/Maps/Tiny.json' of world 'Tiny' is empty."},
        {cGone, "'Data/Maps/Tiny.json' of world 'Tiny' is missing."},
    };
    for (auto [cut, why] : cases) {
        if (cut == cGone)
            std::filesystem::remove(map);
        else
            std::filesystem::resize_file(map, cut);
        // Emptying the cache makes the load read the altered file again, and clearing the log
        // keeps the count below to this case's own line.
        engine::Resources::ClearCache();
        mLog->Clear();
        EXPECT_EQ(LoadWorld("Tiny"), nullptr) << why;
        EXPECT_EQ(FApp::World.Get(), nullptr);
        EXPECT_EQ(mLog->CountContaining(std::string("could not load the world 'Tiny'. The map ") + why), 1u) << why;
    }
}

TEST_F(FWorldTest, ASpecialMapTypeWithoutItsClassMakesNoWorld) {
    TestMap map = TwoRooms();
    map.WorldSettings = R"(<SpecialMapType Name="Submarine"/>)";
    WriteMap(map);
    // The world's name and map are sound here, so the special type alone makes the load fail; it
    // does not fall back to a plain world.
    EXPECT_EQ(LoadWorld("Tiny"), nullptr);
    EXPECT_EQ(FApp::World.Get(), nullptr);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(FWorldTest, TapsReachThePlayersBehaviourOnlyWhileTheWorldTakesInput) {
    WriteMap(TwoRooms());
    FWorld* world = LoadWorld("Tiny");
    ASSERT_NE(world, nullptr);
    using testing_support::FRecordingAI;
    EXPECT_TRUE(TapTile({3, 1}));
    ASSERT_EQ(FRecordingAI::Taps.size(), 1u);
    EXPECT_EQ(FRecordingAI::Taps[0], ScreenPointOf({3, 1}));
    EXPECT_TRUE(world->HandleWorldHold(ScreenPointOf({2, 1})));

    world->Pause(true, true);
    EXPECT_FALSE(TapTile({3, 1}));
    world->Pause(true, false);
    EXPECT_TRUE(TapTile({3, 1})) << "only a full pause refuses taps";
    world->UnPause();
    world->SetInputEnabled(false);
    EXPECT_FALSE(TapTile({3, 1}));
    // The three are the first tap, the hold, which lands in the same list, and the tap made while
    // only logic was paused. The two refused taps left no entry.
    EXPECT_EQ(FRecordingAI::Taps.size(), 3u);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

/// Three rooms in a row; the middle one has no open border and no entry, so it has no entrance.
TestMap ThreeRooms() {
    TestMap map;
    map.Rows = {
        "###############",
        ".....#...#.....",
        "###############",
    };
    map.Rooms = {{{0, 0}, 5, 3}, {{5, 0}, 5, 3}, {{10, 0}, 5, 3}};
    map.Start = FPoint2(1, 1);
    // Column 13 lies in the third room, which covers 10 to 14 and is named Room_2 by its index.
    map.Entries = {{"East", {13, 1}, "", -1}};
    return map;
}

TEST_F(FWorldTest, ThePlayerStartsAtTheEntryAskedForElseAtTheSlotsResumeRoomElseAtTheMapsStart) {
    WriteMap(ThreeRooms());
    FPlayerStats& slot = *FApp::PlayerStats;
    slot.SetCurrentWorld("Tiny");
    slot.SetCurrentRoom("Room_2");
    FPlayerStartParams east;
    east.EntryPoint = "East";
    FWorld* world = LoadWorld("Tiny", east);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->CurrentRoom()->Name(), "Room_2");
    // The entry and the resume room are both in Room_2, so the room's name cannot tell which one
    // won; the exact tile can.
    EXPECT_EQ(Player()->TilePosition(), FPoint2(13, 1));
    FApp::DestroyWorld(false);

    world = LoadWorld("Tiny");
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->CurrentRoom()->Name(), "Room_2");
    // The expected tile is asked of the room, through the entrance it recorded as used, so the
    // test does not fix which entrance is picked.
    EXPECT_EQ(Player()->TilePosition(), world->CurrentRoom()->GetEntrance(world->CurrentRoom()->EntranceUsed()));
    FApp::DestroyWorld(false);

    // A resume room with nowhere to stand leaves the map's own start.
    slot.SetCurrentRoom("Room_1");
    world = LoadWorld("Tiny");
    ASSERT_NE(world, nullptr);
    EXPECT_TRUE(world->Rooms()[1]->Entrances().empty());
    EXPECT_EQ(world->CurrentRoom()->Name(), "Room_0");
    EXPECT_EQ(Player()->TilePosition(), FPoint2(1, 1));
}

TEST_F(FWorldTest, ARevealVisitsTheUnitsRoomDeliversTheMessageOnceAndComesBack) {
    Prototypes = R"(<ProtoUnit Name="Gate" Prefab="Unit" Visual="Unit" AI="Recorder"/>)";
    TestMap map = TwoRooms();
    map.Units = {{"Unit", "Gate", "Gate", {7, 1}, {}}};
    WriteMap(map);
    FWorld* world = LoadWorld("Tiny");
    ASSERT_NE(world, nullptr);
    FUnit* gate = UnitNamed("Gate");
    ASSERT_NE(gate, nullptr);
    using testing_support::FRecordingAI;
    // The list is static and may hold messages heard during the load, so it is emptied just before
    // the reveals.
    FRecordingAI::Heard.clear();

    world->TryTriggerReveal(gate, "Trigger");
    // The same request is made twice on purpose: the second is queued behind the first rather than
    // dropped or merged.
    world->TryTriggerReveal(gate, "Trigger");
    EXPECT_FALSE(world->InputEnabled());
    EXPECT_EQ(world->State(), FWorld::GameState::LOGIC_PAUSED);
    // Game time stands still in LOGIC_PAUSED, yet the reveal moves on, so its progress cannot
    // depend on Gametime(). The six seconds stepped later leave room for both reveals and the way
    // back.
    StepGameSeconds(2.5f);
    EXPECT_EQ(world->CurrentRoom(), world->Rooms()[1].Get()) << "the camera visits the gate's room";
    StepGameSeconds(6.0f);
    EXPECT_EQ(world->CurrentRoom(), world->Rooms()[0].Get());
    EXPECT_EQ(world->State(), FWorld::GameState::RUNNING);
    EXPECT_TRUE(world->InputEnabled());
    const auto delivered = std::count_if(FRecordingAI::Heard.begin(), FRecordingAI::Heard.end(), [](const auto& line) {
        return line.starts_with("Gate<-") && line.ends_with(":Trigger");
    });
    EXPECT_EQ(delivered, 2) << "each queued reveal delivers its message";
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(FWorldTest, TheLevelLoadMakesItsWorldThroughTheApplication) {
    WriteMap(TwoRooms());
    LoadWorld("Nowhere");  // writes the prototypes and the catalogue
    FApp::InstallWorldCreation();
    // The hook is filled by InstallWorldCreation, so it is checked before the call below relies on
    // it.
    ASSERT_TRUE(FHUD::CreateWorld);
    FGameUtil::StartCoroutine(FHUD::CreateWorld("Tiny"));
    ASSERT_TRUE(StepUntilStarted());
    EXPECT_EQ(World()->ProtoWorld()->Name(), "Tiny");
    EXPECT_EQ(FApp::World.Get(), World());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(FWorldTest, AWorldDestroyedBeforeItHasStartedTakesItsStartWithIt) {
    WriteMap(TwoRooms());
    LoadWorld("Nowhere");  // writes the prototypes and the catalogue
    // Init is started directly because LoadWorld would step on until the world had started. The
    // coroutine runs at once up to its first wait, so the world already exists on the next line.
    FGameUtil::StartCoroutine(FWorld::Init("Tiny", std::nullopt));
    ASSERT_NE(World(), nullptr);
    EXPECT_EQ(World()->State(), FWorld::GameState::LOGIC_PAUSED) << "the start is waiting";
    StepFrames(1);
    FApp::DestroyWorld(false);
    // Sixty frames, about a second, give a start that outlived its world the time to resume and
    // show itself.
    StepFrames(60);
    EXPECT_EQ(World(), nullptr);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(FWorldTest, AChapterTitleWithoutItsTitleObjectStartsTheWorldAsWithoutOne) {
    WriteMap(TwoRooms());
    FPlayerStartParams chapter;
    // The title asked for is 2, so a chapter still at 0 at the end shows that the number is not
    // recorded merely because it was requested.
    chapter.ShowChapterTitle = 2;
    FWorld* world = LoadWorld("Tiny", chapter);
    ASSERT_NE(world, nullptr) << "the world starts rather than waiting for a title that never ends";
    EXPECT_EQ(world->State(), FWorld::GameState::RUNNING);
    EXPECT_TRUE(world->InputEnabled());
    EXPECT_EQ(FApp::PlayerStats->CurrentChapter(), 0) << "no title shown, no chapter recorded";
}

}  // namespace
}  // namespace game

/*
 * Checks how a room manages its units, doors, picture and tiles, using a corridor split into two
 * rooms. Tests queue spawns and removals or change the room's state, step the world by frames or
 * by game time, and then look at what the room holds. Because queued work is done only as the
 * world steps, the checks before and after a step differ on purpose. Encounter tests follow the
 * doors that a room puts on its entrances, and the last test queries the grid directly.
 */
#include "world/FRoom.h"

#include <gtest/gtest.h>

#include "app/FPlayerStats.h"
#include "data/FProtoCollectibleManager.h"
#include "data/FProtoUnitStartData.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "support/WorldFixture.h"
#include "units/FUnit.h"
#include "world/FTile.h"
#include "world/FWorld.h"

namespace game {
namespace {

using math::FPoint2;
using testing_support::TestMap;

// Rock carries no tag and obstructs by default. Rat's EnemyCharacter tag makes it count as an
// enemy for an encounter, and the door prototype is the one from which the room makes its
// automatic doors, so encounter tests need it.
constexpr std::string_view cPrototypes = R"(
    <ProtoUnit Name="Rock" Prefab="Unit" Visual="Unit"/>
    <ProtoUnit Name="Rat" Prefab="Unit" Visual="Unit"><Tag Name="EnemyCharacter"/></ProtoUnit>
    <ProtoUnit Name="ObjectSchoolDoorEnemyRoom" Prefab="Unit" Visual="Unit"><Tag Name="Door"/></ProtoUnit>)";

// Builds start data that is not in the map. Nothing appears until it is handed to a room, either
// queued through AddUnit or spawned directly through SpawnUnit.
std::shared_ptr<FProtoUnitStartData> StartData(const std::string& name, const std::string& proto, FPoint2 at) {
    auto pusd = std::make_shared<FProtoUnitStartData>();
    pusd->Name = name;
    pusd->ProtoUnit = proto;
    pusd->Position = at;
    return pusd;
}

class FRoomTest : public testing_support::WorldFixture {
protected:
    /// A corridor of two rooms: "Hall" (x 0 to 4) and "Side" (x 5 to 9), open at both ends of each.
    FWorld* LoadHall(std::vector<TestMap::Unit> units = {}, bool encounter = false, std::string settings = "",
                     std::vector<TestMap::Entry> entries = {}) {
        // A test that needs more prototypes sets them before calling this, and they are then kept.
        if (Prototypes.empty()) Prototypes = std::string(cPrototypes);
        TestMap map;
        map.Rows = {"##########", "..........", "##########"};
        // Each room is its lowest left tile, its width and its height, with an optional encounter
        // flag. The order matters, since Hall and Side find their rooms by index.
        map.Rooms = {{{0, 0}, 5, 3, encounter}, {{5, 0}, 5, 3}};
        map.Start = FPoint2(1, 1);
        map.Units = std::move(units);
        map.WorldSettings = std::move(settings);
        map.Entries = std::move(entries);
        WriteMap(map);
        return LoadWorld("Tiny");
    }
    FRoom* Hall() const { return World()->Rooms()[0].Get(); }
    FRoom* Side() const { return World()->Rooms()[1].Get(); }
};

TEST_F(FRoomTest, TimedRemovalsWaitTheirGameTimeAndAUnitGoneAtOnceIsNotRemovedAgain) {
    ASSERT_NE(LoadHall({{"Unit", "Slow", "Rock", {2, 1}, {}},
                        {"Unit", "Quick", "Rock", {3, 1}, {}},
                        {"Unit", "Gone", "Rock", {4, 1}, {}}}),
              nullptr);
    FUnit* slow = UnitNamed("Slow");
    FUnit* quick = UnitNamed("Quick");
    FUnit* gone = UnitNamed("Gone");
    ASSERT_TRUE(slow && quick && gone);
    // Units removed are freed at the end of their frame: the test keeps their IDs.
    const int slowID = slow->ID;
    const int quickID = quick->ID;

    // The three delays differ so that each unit goes at a different moment. The second call for
    // Quick must neither add an entry nor put its removal off to 5 seconds.
    Hall()->RemoveUnit(slow, 1.0f);
    Hall()->RemoveUnit(quick, 0.0f);
    Hall()->RemoveUnit(quick, 5.0f);
    Hall()->RemoveUnit(gone, 0.5f);
    EXPECT_EQ(Hall()->UnitsToRemove().size(), 3u) << "a second removal of the same unit is ignored";
    // An immediate removal also takes the unit's waiting entry out of the queue, so the count
    // falls from 3 to 2 and nothing is left to act on a unit that is gone.
    Hall()->RemoveUnitImmediate(gone);
    EXPECT_EQ(Hall()->UnitsToRemove().size(), 2u) << "the unit that went at once leaves its removal behind";

    StepFrames(1);
    // Lookups go by the saved ID from here on, as the pointer to a removed unit must not be used
    // after its frame.
    EXPECT_EQ(Hall()->GetUnitByID(quickID), nullptr);
    EXPECT_NE(Hall()->GetUnitByID(slowID), nullptr);
    EXPECT_TRUE(Hall()->UnitRemovedThisFrame());
    // Slow was given 1 second, so it is still there after 0.9 and gone after 1.1.
    StepGameSeconds(0.9f);
    EXPECT_NE(Hall()->GetUnitByID(slowID), nullptr);
    StepGameSeconds(0.2f);
    EXPECT_EQ(Hall()->GetUnitByID(slowID), nullptr);
    EXPECT_TRUE(Hall()->UnitsToRemove().empty());
    EXPECT_TRUE(Hall()->UnitRemovedThisFrame()) << "the flag stays set";
}

TEST_F(FRoomTest, AnObstructingUnitWaitsForItsTileAndAResetQueuesEachUnitOnce) {
    ASSERT_NE(LoadHall({{"Unit", "Boulder", "Rock", {2, 1}, {}}}), nullptr);
    const int boulderID = UnitNamed("Boulder")->ID;
    // Late asks for the tile that the boulder holds. Both obstruct, so the spawn fails on each
    // frame and its start data stays in the queue.
    Hall()->AddUnit(StartData("Late", "Rock", {2, 1}));
    StepFrames(2);
    EXPECT_EQ(UnitNamed("Late"), nullptr);
    EXPECT_EQ(Hall()->UnitsToSpawn().size(), 1u) << "a failed spawn stays queued";

    Hall()->ResetRoom();
    // The reset empties the room and rebuilds the queue from the map's own units. Late came from
    // AddUnit, so it is dropped, which is why it is added again further down.
    EXPECT_EQ(Hall()->UnitsToSpawn().size(), 1u) << "only the map's boulder is queued again";
    EXPECT_EQ(Hall()->Units().size(), 0u);
    StepFrames(1);
    ASSERT_NE(UnitNamed("Boulder"), nullptr);
    EXPECT_NE(UnitNamed("Boulder")->ID, boulderID) << "a new unit from the same start data";

    // Moving the boulder to (3, 1) frees (2, 1), and the next frame can place Late there.
    UnitNamed("Boulder")->SetTilePosition({3, 1}, true);
    Hall()->AddUnit(StartData("Late", "Rock", {2, 1}));
    StepFrames(1);
    EXPECT_NE(UnitNamed("Late"), nullptr) << "spawned once the tile was free";
}

TEST_F(FRoomTest, AHeldCollectibleNeverSpawnsAgain) {
    Prototypes = std::string(cPrototypes) + R"(<ProtoUnit Name="Gem" Prefab="Unit" Visual="Unit" AI="Collectible"/>)";
    ASSERT_NE(LoadHall(), nullptr);
    WriteData("ProtoCollectibles", R"(<ProtoCollectible Name="Ruby" DBID="1"/>)");
    // The manager is replaced with one that knows Ruby, so that the gem's start data and the
    // player's collection can refer to it by name.
    FApp::ProtoCollectibleManager = FProtoCollectibleManager::CreateFromFile("Data/ProtoCollectibles");
    auto gem = StartData("Gem", "Gem", {3, 1});
    gem->ProtoCollectible = "Ruby";
    ASSERT_TRUE(FApp::PlayerStats->AddCollectible("Ruby"));
    int id = 0;
    // Ignored means that the spawn was skipped on purpose because the player already holds the
    // collectible. The last argument forces the spawn past that check.
    EXPECT_EQ(Hall()->SpawnUnit(gem, id, false), FRoom::SpawnUnitResult::Ignored);
    EXPECT_EQ(Hall()->SpawnUnit(gem, id, true), FRoom::SpawnUnitResult::Success) << "forced";
    EXPECT_GE(id, 0);
    // An unknown prototype is a Failure, not Ignored, and the ID from the forced spawn is
    // overwritten with -1.
    EXPECT_EQ(Hall()->SpawnUnit(StartData("Nobody", "Unknown", {3, 1}), id, false), FRoom::SpawnUnitResult::Failure);
    EXPECT_EQ(id, -1);
}

TEST_F(FRoomTest, ALeftRoomFadesToHalfCoverOverGameTimeAndComingBackUncoversItAtOnce) {
    ASSERT_NE(LoadHall(), nullptr);
    // The picture has 32 pixels for each of the room's 5 by 3 tiles.
    auto picture = engine::Texture::Create(5 * 32, 3 * 32);
    Hall()->SetTexture(picture.Get());
    ASSERT_TRUE(Hall()->HasTexture());
    EXPECT_FLOAT_EQ(Hall()->RoomSprite()->GetColor().a, 1.0f);

    Hall()->SetRoomState(FRoom::RoomStates::Visited, false, false);
    StepGameSeconds(0.4f);
    // The exact value after 0.4 seconds is left open; it only has to lie between full colour and
    // the final 0.5, which shows that the fade takes time.
    const float halfway = Hall()->RoomSprite()->GetColor().a;
    EXPECT_LT(halfway, 1.0f);
    EXPECT_GT(halfway, 0.5f);
    // A whole second passes while the world is paused, long enough to finish the fade if it ran on
    // real time.
    World()->Pause(true, true);
    StepGameSeconds(1.0f);
    EXPECT_FLOAT_EQ(Hall()->RoomSprite()->GetColor().a, halfway) << "the fade follows game time";
    World()->UnPause();
    // The fade has now had 0.4 + 0.5 = 0.9 seconds of unpaused time and must be complete.
    StepGameSeconds(0.5f);
    EXPECT_FLOAT_EQ(Hall()->RoomSprite()->GetColor().a, 0.5f);

    // Entering the room again first restores full colour, so the second fade starts from 1. It is
    // broken off after 0.2 seconds, and the long step that follows would show a fade that was
    // still running.
    Hall()->SetRoomState(FRoom::RoomStates::Current, false, false);
    Hall()->SetRoomState(FRoom::RoomStates::Visited, false, false);
    StepGameSeconds(0.2f);
    Hall()->SetRoomState(FRoom::RoomStates::Current, false, false);
    EXPECT_FLOAT_EQ(Hall()->RoomSprite()->GetColor().a, 1.0f);
    StepGameSeconds(1.0f);
    EXPECT_FLOAT_EQ(Hall()->RoomSprite()->GetColor().a, 1.0f) << "the stopped fade does not come back";

    Hall()->SetRoomState(FRoom::RoomStates::Unvisited, true, true);
    EXPECT_FALSE(Hall()->Go().ActiveSelf());
    // A fade running when its world goes ends with it.
    Side()->SetRoomState(FRoom::RoomStates::Current, true, true);
    Side()->SetRoomState(FRoom::RoomStates::Visited, false, false);
    // The world goes while Side's fade has just begun. The step afterwards has no expectation of
    // its own: it gives a leftover fade time to run against a room that no longer exists.
    FApp::DestroyWorld(false);
    StepGameSeconds(1.0f);
}

TEST_F(FRoomTest, TheRoomsPictureIsDrawnBelowTheUnitsThatStandOnIt) {
    ASSERT_NE(LoadHall({{"Unit", "Pebble", "Rock", {3, 1}, {}}}), nullptr);
    auto picture = engine::Texture::Create(5 * 32, 3 * 32);
    Hall()->SetTexture(picture.Get());
    FUnit* pebble = World()->GetUnitByName("Pebble");
    ASSERT_NE(pebble, nullptr);
    auto* sprite = pebble->GO()->GetComponentInChildren<engine::SpriteRenderer>(true);
    ASSERT_NE(sprite, nullptr);
    // Sorting orders can only be compared within one sorting layer, so the shared layer is
    // asserted first.
    ASSERT_EQ(sprite->SortingLayer(), Hall()->RoomSprite()->SortingLayer());
    EXPECT_LT(Hall()->RoomSprite()->SortingOrder(), sprite->SortingOrder())
        << "an untagged thing is the first on its tile, at order " << sprite->SortingOrder();
}

TEST_F(FRoomTest, AnEncounterRoomShutsItsBorderEntrancesUntilItsEnemiesAreGone) {
    // The entry at (0, 1) lies on a tile that is also an open border, so that tile is listed as an
    // entrance twice. It must still get a single door.
    ASSERT_NE(LoadHall({{"Unit", "Rat", "Rat", {3, 1}, {}}}, true, "", {{"West", {0, 1}, "", -1}}), nullptr);
    ASSERT_EQ(Hall()->Entrances().front(), FPoint2(0, 1)) << "the entry, then the same tile as an open border";
    StepFrames(1);
    std::vector<FUnit*> doors;
    for (const auto& unit : Hall()->Units())
        if (unit->IsTag("Door")) doors.push_back(unit.Get());
    ASSERT_EQ(doors.size(), 2u) << "one door on each open border tile";
    EXPECT_EQ(doors[0]->Name, "AutoDoor_0");
    EXPECT_EQ(doors[0]->TilePosition(), FPoint2(0, 1));
    // Doors face into the room: the one on the left edge looks right, the other looks left.
    EXPECT_EQ(doors[0]->Facing, AnimFacing::RIGHT);
    EXPECT_EQ(doors[1]->Name, "AutoDoor_1");
    EXPECT_EQ(doors[1]->Facing, AnimFacing::LEFT);
    EXPECT_FALSE(Hall()->RoomEncounterFinished());

    // The doors already went up when the room started, so this second request has to find them and
    // add nothing.
    Hall()->SpawnAndLockAllDoors();
    StepFrames(1);
    int doorCount = 0;
    for (const auto& unit : Hall()->Units()) doorCount += unit->IsTag("Door") ? 1 : 0;
    EXPECT_EQ(doorCount, 2) << "an entrance that has its door gets no second one";

    // The rat is the only enemy, so its removal ends the encounter once the world has stepped.
    World()->RemoveUnit(UnitNamed("Rat"), 0.0f);
    StepFrames(2);
    EXPECT_TRUE(Hall()->RoomEncounterFinished());
}

TEST_F(FRoomTest, LeavingAnUnfinishedEncounterTakesItsDoorsAway) {
    ASSERT_NE(LoadHall({{"Unit", "Rat", "Rat", {3, 1}, {}}}, true), nullptr);
    StepFrames(1);
    Hall()->SetRoomState(FRoom::RoomStates::Visited, false, true);
    // No frame is stepped before this loop, so the doors have to be gone as soon as the state
    // changes.
    for (const auto& unit : Hall()->Units()) EXPECT_FALSE(unit->IsTag("Door")) << unit->Name;
    Hall()->SetRoomState(FRoom::RoomStates::Current, false, true);
    // Returning to the room puts the doors back once the player's entrance is reported complete.
    // Their numbering starts again at 0 and does not go on from the doors taken away.
    Hall()->PlayerEntranceComplete();
    StepFrames(1);
    std::vector<std::string> names;
    for (const auto& unit : Hall()->Units())
        if (unit->IsTag("Door")) names.push_back(unit->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"AutoDoor_0", "AutoDoor_1"})) << "fresh doors, counted from 0";
}

TEST_F(FRoomTest, RoomsOfTheWorldMapPackNeverSwitchOffOrFade) {
    ASSERT_NE(LoadHall({}, false, R"(<LoadData MapPack="WorldMap"/>)"), nullptr);
    EXPECT_FALSE(Hall()->RoomShouldFade());
    EXPECT_EQ(Side()->State(), FRoom::RoomStates::Unvisited);
    // In other packs an unvisited room can be switched off, but here Side stays active although
    // the player has not been there.
    EXPECT_TRUE(Side()->Go().ActiveSelf());
    auto picture = engine::Texture::Create(5 * 32, 3 * 32);
    Hall()->SetTexture(picture.Get());
    Hall()->SetRoomState(FRoom::RoomStates::Visited, false, false);
    // One second would be enough for a normal fade to reach 0.5, so an alpha of 1 shows that none
    // was started.
    StepGameSeconds(1.0f);
    EXPECT_FLOAT_EQ(Hall()->RoomSprite()->GetColor().a, 1.0f);
}

TEST_F(FRoomTest, GridQueriesFollowTheRoomsRowsAndEdges) {
    ASSERT_NE(LoadHall({{"Unit", "Corner", "Rock", {0, 1}, {}}}), nullptr);
    FRoom* hall = Hall();
    const FPoint2 at{2, 1};
    // The two flags limit the search to the point's row and column. With both set only the point's
    // own tile qualifies, so excluding it leaves nothing and the result is null.
    FTile* self = hall->GetClosestOpenTile(at, false, nullptr, true, true, nullptr);
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->Position(), at) << "both axes leave the tile itself";
    const std::vector<FPoint2> excluded{at};
    EXPECT_EQ(hall->GetClosestOpenTile(at, false, nullptr, true, true, &excluded), nullptr);
    // (2, 0) is a wall, and the nearest open tile is the one directly above it.
    EXPECT_EQ(hall->GetClosestOpenTile({2, 0}, false, nullptr, false, false, nullptr)->Position(), FPoint2(2, 1));
    // (1, 1) and (3, 1) are both one step away; (1, 1) comes first in the room's tile order and
    // wins.
    EXPECT_EQ(hall->GetClosestOpenTile(at, false, nullptr, false, false, &excluded)->Position(), FPoint2(1, 1))
        << "ties go to the earliest tile, left first";
    EXPECT_EQ(hall->GetSideUnitIsOn(*UnitNamed("Corner")), AnimFacing::LEFT);
    // The tile exists in the world but belongs to Side, so Hall does not return it.
    EXPECT_EQ(hall->GetTile({5, 1}), nullptr);
    EXPECT_EQ(hall->ClampPoint({-3, 9}), FPoint2(0, 2));
    EXPECT_EQ(hall->GetFlatTileList().size(), 15u);
    // The list runs row by row from the bottom, so a tile's index is y * 5 + x and index 5 is the
    // start of row 1.
    EXPECT_EQ(hall->GetFlatTileList()[5]->Position(), FPoint2(0, 1)) << "bottom row first";
    EXPECT_EQ(hall->GetEntrance(99), FPoint2::invalid);
    EXPECT_EQ(hall->GetClosestEntranceToPoint({3, 1}), FPoint2(4, 1));
}

}  // namespace
}  // namespace game

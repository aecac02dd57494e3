/*
 * Checks how the player gets from room to room and from map to map, and what is saved on the way:
 * walking over edges, entries, doors and death. A test usually puts the player on a tile or calls
 * a transition, then steps game time until the glide, fade or wait has run. PlayerMoveComplete
 * starts edge and entry changes, TryWorldTransition changes maps directly, and RemoveUnit on the
 * player starts the reset after death. The slot in FApp::PlayerStats connects these, since a reset
 * reads from it where to resume. After a change of map the old world pointer serves for
 * comparison, and the new world is fetched through World().
 */
#include <gtest/gtest.h>

#include "anim/fx/Pixelate.h"
#include "app/FPlayerStats.h"
#include "data/FProtoWorld.h"
#include "support/WorldFixture.h"
#include "units/FUnit.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace game {
namespace {

using math::FPoint2;
using testing_support::TestMap;

// Taken from the world's own constant, so the waits below follow if the glide is made longer or
// shorter.
constexpr float cGlide = FWorld::cRoomTransitionTime;

/// Two rooms side by side ("Room_0" x 0 to 4, "Room_1" x 5 to 9); the row of `gap` is a wall where given.
TestMap Corridor(std::string name = "Tiny", int gap = -1) {
    TestMap map;
    map.Name = std::move(name);
    std::string floor = "..........";
    // The gap is an x from 0 to 9 and is not checked against the row's length. At 5 it walls up
    // the first tile of "Room_1", straight across the edge from x 4; a negative value leaves the
    // row open.
    if (gap >= 0) floor[static_cast<std::size_t>(gap)] = '#';
    map.Rows = {"##########", floor, "##########"};
    map.Rooms = {{{0, 0}, 5, 3}, {{5, 0}, 5, 3}};
    map.Start = FPoint2(1, 1);
    return map;
}

class FWorldRoomsTest : public testing_support::WorldFixture {
protected:
    FPlayerStats& Slot() const { return *FApp::PlayerStats; }
    // Puts the player on a tile without finishing a move. Edges and entries are acted on by
    // PlayerMoveComplete, so a test that wants a change of room or map calls that next.
    void PutPlayer(FPoint2 tile) const { Player()->SetTilePosition(tile, true); }
    /// "Tiny" loaded, its entry "Gate" (2, 1) leading to the entry "Mouth" (7, 1) of the map "Cave", and its entry
    /// "Broken" (3, 1) naming the cave without an entry.
    FWorld* LoadTownWithACave() {
        TestMap town = Corridor();
        // The third field is the target, written as map, dot, entry. An empty target, as "Mouth"
        // has below, makes an entry that can be arrived at but leads nowhere.
        town.Entries = {{"Gate", {2, 1}, "Cave.Mouth", -1}, {"Broken", {3, 1}, "Cave", -1}};
        WriteMap(town);
        TestMap cave = Corridor("Cave");
        cave.Entries = {{"Mouth", {7, 1}, "", -1}};
        WriteMap(cave);
        return LoadWorld("Tiny");
    }
};

TEST_F(FWorldRoomsTest, WalkingOntoARoomsEdgeGlidesIntoTheNeighbourAndSavesTheRoomLeft) {
    WriteMap(Corridor());
    FWorld* world = LoadWorld("Tiny");
    ASSERT_NE(world, nullptr);
    FRoom* next = nullptr;
    FPoint2 pos;
    EXPECT_FALSE(world->CanTransitionToNewRoom(next, pos, {2, 1}, true)) << "no edge in the middle of a room";

    PutPlayer({4, 1});
    // A zero point stands for the player's own tile: from (4, 1) the answer is (6, 1), one tile
    // past the edge tile of "Room_1" at x 5. Both the room and the position come back through the
    // first two arguments.
    ASSERT_TRUE(world->CanTransitionToNewRoom(next, pos, FPoint2::zero, true));
    EXPECT_EQ(next, world->Rooms()[1].Get());
    EXPECT_EQ(pos, FPoint2(6, 1)) << "two tiles on from where the player stood";

    // The current room changes within the call, while input stays off and the camera is still on
    // its way. Code that runs during the glide therefore already sees the new room.
    world->PlayerMoveComplete(true);
    EXPECT_EQ(world->CurrentRoom(), world->Rooms()[1].Get());
    EXPECT_EQ(Player()->Room(), world->Rooms()[1].Get());
    EXPECT_FALSE(world->InputEnabled());
    EXPECT_TRUE(world->CameraTweening());
    EXPECT_EQ(Slot().CurrentRoom(), "Room_0") << "the player walked: the room left is saved";
    EXPECT_EQ(world->Rooms()[0]->State(), FRoom::RoomStates::Visited);
    // A tenth of a second over the glide, so the check does not depend on the exact frame in which
    // it ends.
    StepGameSeconds(cGlide + 0.1f);
    EXPECT_TRUE(world->InputEnabled()) << "input returns when the glide ends";
    EXPECT_FALSE(world->CameraTweening());
}

TEST_F(FWorldRoomsTest, AScriptedMoveAcrossAnEdgeChangesRoomWithoutSaving) {
    WriteMap(Corridor());
    FWorld* world = LoadWorld("Tiny");
    ASSERT_NE(world, nullptr);
    PutPlayer({4, 1});
    // False marks a move that the player did not walk. The room changes just the same, but nothing
    // is written to the slot.
    world->PlayerMoveComplete(false);
    EXPECT_EQ(world->CurrentRoom(), world->Rooms()[1].Get());
    EXPECT_EQ(Slot().CurrentRoom(), "");
    // Without a save the list is not emptied, so it holds the starting room as well as the one
    // entered.
    EXPECT_EQ(world->RoomsVisitedSinceLastSave().size(), 2u);
}

TEST_F(FWorldRoomsTest, AnEdgeWhoseNeighbouringTileIsAWallLeadsNowhere) {
    // The landing tile (6, 1) is still floor here; the wall at (5, 1) between is enough to refuse
    // the change.
    WriteMap(Corridor("Tiny", 5));
    FWorld* world = LoadWorld("Tiny");
    ASSERT_NE(world, nullptr);
    PutPlayer({4, 1});
    EXPECT_FALSE(world->CanTransitionToNewRoom());
    world->PlayerMoveComplete(true);
    EXPECT_EQ(world->CurrentRoom(), world->Rooms()[0].Get());
    EXPECT_TRUE(world->InputEnabled());
}

TEST_F(FWorldRoomsTest, AnEntryLeadingToAnotherMapLoadsItAtThatEntryWithTheSamePlayer) {
    FWorld* world = LoadTownWithACave();
    ASSERT_NE(world, nullptr);
    const int id = Player()->ID;

    // The badly formed target comes first, because its failure must leave the player in control
    // and the world usable for the working entry after it.
    PutPlayer({3, 1});
    world->PlayerMoveComplete(true);
    EXPECT_EQ(mLog->CountContaining("Entry Brokenhas LeadsTo property with incorrect formatting."), 1u);
    EXPECT_TRUE(world->InputEnabled()) << "the player stays";

    PutPlayer({2, 1});
    world->PlayerMoveComplete(true);
    EXPECT_FALSE(world->InputEnabled());
    EXPECT_EQ(Slot().CurrentWorld(), "Tiny") << "the map left is saved on the way out";
    // Runs the way out of the old map; StepUntilStarted then waits for the new world, whose
    // loading is not tied to a fixed time.
    StepGameSeconds(0.6f);
    ASSERT_TRUE(StepUntilStarted());
    ASSERT_NE(World(), nullptr);
    EXPECT_EQ(World()->ProtoWorld()->Name(), "Cave");
    // The same ID on both sides of the change shows that the player unit is carried over and not
    // created again.
    EXPECT_EQ(Player()->ID, id);
    EXPECT_EQ(Player()->TilePosition(), FPoint2(7, 1));
    EXPECT_EQ(World()->CurrentRoom(), World()->Rooms()[1].Get());
}

// The slot names the world arrived in from the arrival on: a fall before the first room change there (and a
// continue, which loads the slot's world the same way) comes back to the entry, not to the map left.
TEST_F(FWorldRoomsTest, AMapArrivedInIsTheSlotsFromTheArrivalOn) {
    FWorld* world = LoadTownWithACave();
    ASSERT_NE(world, nullptr);
    PutPlayer({2, 1});
    world->PlayerMoveComplete(true);
    StepGameSeconds(0.6f);
    ASSERT_TRUE(StepUntilStarted());
    ASSERT_EQ(World()->ProtoWorld()->Name(), "Cave");
    EXPECT_EQ(Slot().CurrentWorld(), "Cave");
    EXPECT_EQ(Slot().CurrentRoom(), "Room_1");
    // Visited rooms are kept under the map's name and the room's name with a bar between, so equal
    // room names on different maps do not collide.
    EXPECT_TRUE(Slot().HasVisitedRoom("Cave|Room_1"));

    // Kept to tell a reload from no reload: the map name is "Cave" both before and after the fall,
    // but the world object must be another.
    FWorld* arrived = World();
    arrived->RemoveUnit(Player(), 0.5f);
    StepGameSeconds(1.5f);
    ASSERT_TRUE(StepUntilStarted());
    ASSERT_NE(World(), arrived);
    EXPECT_EQ(World()->ProtoWorld()->Name(), "Cave");
    EXPECT_EQ(World()->CurrentRoom(), World()->Rooms()[1].Get());
    EXPECT_EQ(Player()->TilePosition(), FPoint2(7, 1)) << "on the entry come in by";
}

TEST_F(FWorldRoomsTest, AnEntryOfTheSameMapMovesThePlayerWithoutReloadingAndAnUnknownOneGivesControlBack) {
    TestMap map = Corridor();
    map.Entries = {{"Far", {8, 1}, "", -1}};
    WriteMap(map);
    FWorld* world = LoadWorld("Tiny");
    ASSERT_NE(world, nullptr);

    FPlayerStartParams far;
    far.EntryPoint = "Far";
    // The target is the map already loaded, so the world object stays and the player is moved to
    // (8, 1), which lies in the second room.
    world->TryWorldTransition("Tiny", nullptr, far);
    StepGameSeconds(1.1f);
    EXPECT_EQ(World(), world);
    EXPECT_EQ(world->CurrentRoom(), world->Rooms()[1].Get());
    EXPECT_EQ(Player()->TilePosition(), FPoint2(8, 1));
    EXPECT_EQ(Slot().CurrentRoom(), "Room_0") << "the room left is saved";
    EXPECT_TRUE(world->InputEnabled());

    FPlayerStartParams lost;
    lost.EntryPoint = "Nowhere";
    // The entry is looked for after input has been taken away. The failure has to be logged and
    // input handed back, or the player would be stuck.
    world->TryWorldTransition("Tiny", nullptr, lost);
    StepGameSeconds(1.1f);
    EXPECT_TRUE(world->InputEnabled());
    EXPECT_EQ(mLog->CountContaining("no entry 'Nowhere'"), 1u);

    world->TryWorldTransition("Atlantis", nullptr, far);
    StepGameSeconds(1.1f);
    EXPECT_EQ(World(), world) << "an unknown map is no transition";
}

TEST_F(FWorldRoomsTest, DyingBeforeTheFirstSaveReloadsTheDefaultWorldAfterTheWait) {
    WriteMap(Corridor());
    WriteMap(Corridor("Home"));
    // Nothing has been saved yet, so the slot names no world to go back to and the reset falls
    // back on this one, not on "Tiny", where the player died.
    SetDefaultWorld("Home");
    FWorld* world = LoadWorld("Tiny");
    ASSERT_NE(world, nullptr);
    const int id = Player()->ID;

    // A wait of zero stands for the default wait. At 2.9 seconds it is still running, so the old
    // world is there and the picture is sharp.
    world->RemoveUnit(Player(), 0.0f);
    StepGameSeconds(2.9f);
    EXPECT_EQ(World(), world) << "the default wait is three seconds";
    EXPECT_FALSE(world->InputEnabled());
    Pixelate* blocks = world->CameraPixelate();
    ASSERT_NE(blocks, nullptr);
    EXPECT_EQ(blocks->BlockSize, 1);
    // 3.65 seconds in all: the wait ended at 3 and the dissolve has reached its largest blocks,
    // but the old world has not been replaced yet.
    StepGameSeconds(0.75f);
    EXPECT_EQ(blocks->BlockSize, FWorld::cMaxPixelBlockSize) << "the picture dissolves into blocks";
    StepGameSeconds(0.75f);
    ASSERT_TRUE(StepUntilStarted());
    ASSERT_NE(World(), world);
    EXPECT_EQ(World()->ProtoWorld()->Name(), "Home");
    EXPECT_EQ(Player()->ID, id) << "the same player unit";
    EXPECT_GE(Slot().Health(), 3);
    StepGameSeconds(0.6f);
    // The same component serves both worlds, so the new one has to bring the block size down
    // again; it would otherwise start with the blocks of the death before it.
    EXPECT_EQ(World()->CameraPixelate(), blocks) << "the camera outlives its world";
    EXPECT_EQ(blocks->BlockSize, 1) << "and the next world sharpens it again";
}

TEST_F(FWorldRoomsTest, DyingAfterASaveResetsTheRoomsSinceAndResumesInTheSavedRoom) {
    WriteMap(Corridor());
    FWorld* world = LoadWorld("Tiny");
    ASSERT_NE(world, nullptr);
    PutPlayer({4, 1});
    // Walking out saves "Room_0", the room left, although the player now stands in "Room_1". Dying
    // there must therefore lead back to the first room.
    world->PlayerMoveComplete(true);
    StepGameSeconds(cGlide + 0.1f);
    ASSERT_EQ(Slot().CurrentRoom(), "Room_0");

    world->RemoveUnit(Player(), 1.5f);
    StepGameSeconds(2.5f);
    ASSERT_TRUE(StepUntilStarted());
    ASSERT_NE(World(), world);
    EXPECT_EQ(World()->ProtoWorld()->Name(), "Tiny");
    EXPECT_EQ(World()->CurrentRoom(), World()->Rooms()[0].Get()) << "back in the room of the last save";
}

TEST_F(FWorldRoomsTest, LeavingThroughADoorWalksThePlayerUpToItUnderTheDimmer) {
    Prototypes = R"(<ProtoUnit Name="Gate" Prefab="Unit" Visual="Unit"><Tag Name="Door"/></ProtoUnit>)";
    TestMap map = Corridor();
    map.Units = {{"Door", "Gate", "Gate", {4, 1}, {}}};
    WriteMap(map);
    WriteMap(Corridor("Cave"));
    FWorld* world = LoadWorld("Tiny");
    ASSERT_NE(world, nullptr);
    PutPlayer({1, 1});

    // The door given here is at (4, 1) and the player starts three tiles away. After 0.45 seconds
    // the walk has ended on (3, 1), while the world has not changed yet.
    world->TryWorldTransition("Cave", UnitNamed("Gate"), FPlayerStartParams{});
    StepGameSeconds(0.45f);
    ASSERT_EQ(World(), world);
    EXPECT_EQ(Player()->TilePosition(), FPoint2(3, 1)) << "beside the door, not in it";
}

TEST_F(FWorldRoomsTest, ALockedDoorStartsNoTransitionAndAnOpenOneGivesInputBackWithinTwoSeconds) {
    Prototypes = R"(<ProtoUnit Name="Gate" Prefab="Unit" Visual="Unit"><Tag Name="Door"/></ProtoUnit>)";
    TestMap map = Corridor();
    // The doors differ in the "Locked" property, which makes Locked() true for the first and is
    // left out for the second.
    map.Units = {{"Door", "Locked", "Gate", {4, 1}, {{"Locked", "true"}}}, {"Door", "Open", "Gate", {3, 1}, {}}};
    WriteMap(map);
    FWorld* world = LoadWorld("Tiny");
    ASSERT_NE(world, nullptr);
    FUnit* locked = UnitNamed("Locked");
    FUnit* open = UnitNamed("Open");
    ASSERT_TRUE(locked && open);
    ASSERT_TRUE(locked->Locked());

    world->TryDoorTransition(locked);
    EXPECT_TRUE(world->InputEnabled());
    world->TryDoorTransition(open);
    EXPECT_FALSE(world->InputEnabled());
    // Nothing else follows the opened door in this test, so input can come back through the timer
    // alone.
    StepGameSeconds(2.6f);
    EXPECT_TRUE(world->InputEnabled()) << "the safety timer gave input back";

    // A door opened just before its world goes leaves nothing running behind.
    world->TryDoorTransition(open);
    // At 0.6 seconds the timer from the door is still pending when the world is destroyed. The 2.5
    // seconds after that pass the moment it would have fired; the test fails if it then touches
    // the world that has gone.
    StepGameSeconds(0.6f);
    FApp::DestroyWorld(false);
    StepGameSeconds(2.5f);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(FWorldRoomsTest, APlayerRemovedTwiceIsResetOnce) {
    WriteMap(Corridor());
    FWorld* world = LoadWorld("Tiny");
    ASSERT_NE(world, nullptr);
    world->RemoveUnit(Player(), 0.5f);
    // The second removal comes while the first is still waiting. If it started a reset of its own,
    // another reload would replace the world during the last second stepped below.
    world->RemoveUnit(Player(), 0.5f);
    StepGameSeconds(2.0f);
    ASSERT_TRUE(StepUntilStarted());
    FWorld* reloaded = World();
    ASSERT_NE(reloaded, world);
    StepGameSeconds(1.0f);
    EXPECT_EQ(World(), reloaded) << "no second reload follows";
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(FWorldRoomsTest, AWorldReplacedInTheMiddleOfItsSequencesLeavesNothingRunningOnIt) {
    Prototypes = R"(<ProtoUnit Name="Gate" Prefab="Unit" Visual="Unit" AI="Recorder"/>)";
    TestMap map = Corridor();
    map.Units = {{"Unit", "Gate", "Gate", {7, 1}, {}}};
    map.Entries = {{"Far", {8, 1}, "", -1}};
    WriteMap(map);
    WriteMap(Corridor("Cave"));
    FWorld* world = LoadWorld("Tiny");
    ASSERT_NE(world, nullptr);

    // Starts several timed sequences on one world: a reveal, a door, a change of room state, a
    // delayed call and the player's removal. Together they must all end with the world they were
    // started on.
    world->TryTriggerReveal(UnitNamed("Gate"), "Trigger");
    world->TryDoorTransition(UnitNamed("Gate"));
    world->Rooms()[0]->SetRoomState(FRoom::RoomStates::Visited, false, false);
    world->DelayExecute(1.0f, [] { ADD_FAILURE() << "a delay of a world that has gone ran"; });
    world->RemoveUnit(Player(), 0.2f);
    // Shorter than the 0.2 seconds of the removal, so the reset after death is still pending when
    // the change to "Cave" begins.
    StepGameSeconds(0.1f);

    FPlayerStartParams params;
    world->TryWorldTransition("Cave", nullptr, params);
    StepGameSeconds(0.6f);
    ASSERT_TRUE(StepUntilStarted());
    EXPECT_EQ(World()->ProtoWorld()->Name(), "Cave");
    // Long enough to outlast the delayed call and the removal wait. A reset left over would
    // replace "Cave", and a sequence left over could keep input switched off.
    StepGameSeconds(8.0f);
    EXPECT_EQ(World()->ProtoWorld()->Name(), "Cave") << "nothing of the old world reloaded it";
    EXPECT_TRUE(World()->InputEnabled());
}

}  // namespace
}  // namespace game

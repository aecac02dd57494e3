/*
 * Checks what a tile does with the units and terrain on it: who hears of an arrival, how units are
 * layered, what blocks the way and what a path across it costs. Every test starts from the same
 * loaded row of floor, with two units sharing one tile. Units with a recording AI write what they
 * hear to one shared list, so a test clears it just before the action it examines.
 */
#include "world/FTile.h"

#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "support/WorldFixture.h"
#include "units/FUnit.h"
#include "world/FWorld.h"

namespace game {
namespace {

using math::FPoint2;
using testing_support::FRecordingAI;
using testing_support::TestMap;

// Returns -1000 when the unit has no game object, no "Vis" child or no sprite there. No expected
// order comes near that value, so a missing sprite fails the comparison instead of crashing the
// test.
int SortingOrderOf(const FUnit& unit) {
    const engine::GameObject* vis = unit.GO() ? unit.GO()->Find("Vis") : nullptr;
    const auto* sprite = vis ? vis->GetComponent<engine::SpriteRenderer>() : nullptr;
    return sprite ? sprite->SortingOrder() : -1000;
}

class FTileTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        // The base set-up runs first, and the prototypes are in place before the map is loaded.
        WorldFixture::SetUp();
        Prototypes = R"(
            <ProtoUnit Name="Plate" Prefab="Unit" Visual="Unit" AI="Recorder" Obstructs="false"/>
            <ProtoUnit Name="Box" Prefab="Unit" Visual="Unit" AI="Recorder" AdditionalPathingCost="7"/>
            <ProtoUnit Name="Ghost" Prefab="Unit" Visual="Unit" AI="Recorder"><Tag Name="IgnoreInPather"/></ProtoUnit>
            <ProtoUnit Name="Walker" Prefab="Unit" Visual="Unit" AI="Recorder" SortingOrderAdjust="3"/>)";
        TestMap map;
        map.Rows = {"#####", "....#", "#####"};
        map.Start = FPoint2(0, 1);
        // Plate and Box share (2, 1), which works because Plate does not obstruct. Plate is listed
        // first and so counts as the earlier arrival.
        map.Units = {{"Unit", "Plate", "Plate", {2, 1}, {}},
                     {"Unit", "Box", "Box", {2, 1}, {}},
                     {"Unit", "Ghost", "Ghost", {3, 1}, {}},
                     {"Unit", "Walker", "Walker", {1, 1}, {}}};
        WriteMap(map);
        ASSERT_NE(LoadWorld("Tiny"), nullptr);
    }
};

TEST_F(FTileTest, AnArrivalIsToldToEveryoneOnTheTileInArrivalOrderAndSortsThemByIt) {
    FUnit* walker = UnitNamed("Walker");
    ASSERT_NE(walker, nullptr);
    // Clears what the units heard while the world was loading.
    FRecordingAI::Heard.clear();
    walker->SetTilePosition({2, 1}, true);
    // Each entry reads listener, then the unit that moved, then the event. The walker hears of
    // leaving (1, 1) first; the arrival is then told to Plate, Box and the walker itself, in the
    // order they came.
    const std::vector<std::string> heard{"Walker<-Walker:UnitRemovedFromTile", "Plate<-Walker:UnitAddedToTile",
                                         "Box<-Walker:UnitAddedToTile", "Walker<-Walker:UnitAddedToTile"};
    EXPECT_EQ(FRecordingAI::Heard, heard);
    EXPECT_EQ(SortingOrderOf(*UnitNamed("Plate")), 0 - 1);
    EXPECT_EQ(SortingOrderOf(*UnitNamed("Box")), 1 - 1);
    // The order is the place in the arrival order plus the prototype's adjustment, less 1. Plate
    // gets -1, Box 0 and Walker 2 + 3 - 1 = 4.
    EXPECT_EQ(SortingOrderOf(*walker), 2 + 3 - 1) << "the prototype's adjustment counts";

    FTile* tile = Tile({2, 1});
    FRecordingAI::Heard.clear();
    EXPECT_FALSE(tile->AddUnit(walker)) << "a unit stands on a tile once";
    EXPECT_TRUE(FRecordingAI::Heard.empty());
    EXPECT_EQ(tile->GetTopmostUnit(""), walker);
    EXPECT_EQ(tile->GetTopmostUnit("Nothing"), nullptr);
}

TEST_F(FTileTest, OnlyObstructingUnitsThatThePathfinderMindsBlockATile) {
    FTile* shared = Tile({2, 1});
    FTile* haunted = Tile({3, 1});
    FUnit* box = UnitNamed("Box");
    EXPECT_FALSE(shared->GetPassable());
    // Box is the only obstacle here, so leaving it out, either as the asking unit or by its ID,
    // opens the tile.
    EXPECT_TRUE(shared->GetPassable(box, nullptr)) << "the asking unit never blocks itself";
    const std::vector<int> ignored{box->ID};
    EXPECT_TRUE(shared->GetPassable(nullptr, &ignored));
    // Ghost obstructs by default, but its IgnoreInPather tag takes it out of the question, even
    // when the last argument makes units that do not obstruct count.
    EXPECT_TRUE(haunted->GetPassable());
    EXPECT_TRUE(haunted->GetPassable(nullptr, nullptr, "", true)) << "units the pathfinder ignores never block";
    shared->RemoveUnit(box);
    EXPECT_TRUE(shared->GetPassable());
    EXPECT_FALSE(shared->GetPassable(nullptr, nullptr, "", true)) << "the plate blocks when it is asked about";
    EXPECT_FALSE(Tile({4, 1})->GetPassable()) << "a wall";
}

TEST_F(FTileTest, AUnitOffTheCostListAddsNothingToTheTilesPathCost) {
    FTile* tile = Tile({2, 1});
    FUnit* box = UnitNamed("Box");
    EXPECT_EQ(tile->AdditionalPathingCost(), 7);
    tile->SetUnitAffectsPathingCost(box, false);
    // The repeated call shows that this is a switch and not a counter: a single call with true
    // brings the full 7 back.
    tile->SetUnitAffectsPathingCost(box, false);
    EXPECT_EQ(tile->AdditionalPathingCost(), 0);
    // Recomputing the cost must not bring Box back, since the tile remembers which units count.
    tile->UpdatePathingCost();
    EXPECT_EQ(tile->AdditionalPathingCost(), 0);
    tile->SetUnitAffectsPathingCost(box, true);
    EXPECT_EQ(tile->AdditionalPathingCost(), 7);
}

TEST_F(FTileTest, ACosmeticLayerNarrowsACellButNeverWidensIt) {
    EXPECT_FALSE(engine::Make<FTile>(nullptr, 0, 0)->TerrainPassable()) << "a cell without an entry";
    const FTile* wall = Tile({4, 1});
    const FTile* open = Tile({1, 1});
    // This cell is made by hand at a position outside the map, so changing its layers leaves the
    // loaded world alone.
    auto cell = engine::Make<FTile>(open->ProtoTile(), 9, 9);
    cell->Create(nullptr);
    EXPECT_EQ(cell->ColliderObject(), nullptr);
    cell->AddCosmeticTile(open->ProtoTile());
    EXPECT_TRUE(cell->TerrainPassable());
    // The cell is passable only while its base and its cosmetic layers all are. Adding the wall
    // closes it and gives it a collider object, named after its x and y.
    cell->AddCosmeticTile(wall->ProtoTile());
    EXPECT_FALSE(cell->TerrainPassable());
    ASSERT_NE(cell->ColliderObject(), nullptr);
    EXPECT_EQ(cell->ColliderObject()->Name(), "9, 9");
    auto blocked = engine::Make<FTile>(wall->ProtoTile(), 8, 8);
    blocked->AddCosmeticTile(open->ProtoTile());
    EXPECT_FALSE(blocked->TerrainPassable());
    EXPECT_EQ(open->TileType(), "Stone");
}

}  // namespace
}  // namespace game

/*
 * Moves units along paths, straight at a target and by pushes, and checks that position, tile and
 * tile listing stay in step. Every test loads a small walled map with its placements, then calls
 * the movement methods directly with a chosen speed and time step, so distances can be worked out
 * by hand. The out parameters matter as much as the results: the path index, the distance allowed
 * and the tile where a push ends.
 */
#include <gtest/gtest.h>

#include "data/FProtoWeapon.h"
#include "units/FUnit.h"
#include "units/UnitsFixture.h"
#include "world/FPather.h"
#include "world/FTile.h"
#include "world/FWorld.h"

namespace {

using game::FUnit;
using MoveResult = game::FUnit::FUnitMoveResult;

class FUnitMovementTest : public testing_support::UnitsFixture {
protected:
    void SetUp() override {
        UnitsFixture::SetUp();
        // Walker passes through Ghost by prototype name but is stopped by Rock; all three obstruct
        // by default.
        Prototypes = R"(
            <ProtoUnit Name="Walker" Prefab="Unit" Visual="Unit" AI="Recorder" IgnoreCollisionWithProtoUnit="Ghost">
                <Tag Name="Attackable"/></ProtoUnit>
            <ProtoUnit Name="Rock" Prefab="Unit" Visual="Unit" AI="Recorder"><Tag Name="Attackable"/></ProtoUnit>
            <ProtoUnit Name="Ghost" Prefab="Unit" Visual="Unit" AI="Recorder"/>)";
    }
    // Looks for this very unit, not one of the same kind; a tile off the map counts as not holding
    // it.
    static bool OnTile(const game::FTile* tile, const FUnit* unit) {
        if (!tile) return false;
        for (const auto& standing : tile->Units())
            if (standing.Get() == unit) return true;
        return false;
    }
};

TEST_F(FUnitMovementTest, APathStepSnapsOntoEachWaypointAndSpendsTheRestOnTheNext) {
    Place("Walker", "Walker", {5, 1});
    ASSERT_NE(Load(), nullptr);
    FUnit* walker = UnitNamed("Walker");
    ASSERT_NE(walker, nullptr);
    game::FPath path;
    path.AddWaypoint({5, 1});
    path.AddWaypoint({6, 1});
    path.AddWaypoint({6, 2});

    // Passed both as the waypoint to start from and as the place for the new one, so each step
    // carries on where the last ended.
    int index = 0;
    // Speed 4 and steps of 0.02 s: 0.08 tiles a step.
    for (int step = 0; step < 12; ++step)
        ASSERT_EQ(walker->MoveTowards(&path, index, 4, 0.02f, true, index), MoveResult::Success);
    EXPECT_EQ(index, 1);
    // 12 steps make 0.96 tiles from the first waypoint: 0.04 short of the second.
    EXPECT_NEAR(walker->Position().x, 5.96f, 1e-4f);
    // The 13th step covers 0.08: 0.04 reaches (6, 1) and the other 0.04 goes upward, giving y
    // 1.04. The tile stays (6, 1), since 1.04 rounds to 1.
    walker->MoveTowards(&path, index, 4, 0.02f, true, index);
    EXPECT_EQ(index, 2) << "the step reached the second waypoint and went on";
    EXPECT_FLOAT_EQ(walker->Position().x, 6.0f);
    EXPECT_NEAR(walker->Position().y, 1.04f, 1e-4f);
    EXPECT_EQ(walker->Facing, game::AnimFacing::UP);
    EXPECT_EQ(walker->TilePosition(), (math::FPoint2{6, 1}));
}

TEST_F(FUnitMovementTest, TheTileFollowsTheObjectWithHalvesToEven) {
    Place("Walker", "Walker", {1, 1});
    ASSERT_NE(Load(), nullptr);
    FUnit* walker = UnitNamed("Walker");
    ASSERT_NE(walker, nullptr);
    struct Case {
        float x;
        int tile;
    };
    // 2.5 goes to 2 and 3.5 to 4; rounding halves up would give 3 for the first. The cases run in
    // order, so the unit is moved from tile to tile.
    for (const Case c : {Case{1.49f, 1}, Case{1.51f, 2}, Case{2.5f, 2}, Case{3.5f, 4}}) {
        walker->GO()->SetPosition({c.x, 1, 0});
        walker->SyncTilePosition();
        EXPECT_EQ(walker->TilePosition().x, c.tile) << c.x;
        EXPECT_TRUE(OnTile(Tile({c.tile, 1}), walker)) << c.x;
    }
    EXPECT_FALSE(OnTile(Tile({2, 1}), walker)) << "the tiles it left no longer list it";
    // The last move went from tile 2 straight to 4, so 3 was never visited.
    EXPECT_EQ(walker->LastTilePosition, (math::FPoint2{2, 1}));

    // Taken off first, or the unit would still be listed from before and the check would pass
    // whatever AddToTile did.
    walker->RemoveFromTile();
    walker->AddToTile({0, 0});
    EXPECT_TRUE(OnTile(Tile({4, 1}), walker)) << "(0, 0) stands for the unit's own tile";
}

TEST_F(FUnitMovementTest, AnObstructingUnitStopsAMoveAtItsEdgeUnlessItsKindIsIgnored) {
    Place("Walker", "Walker", {1, 1});
    Place("Rock", "Rock", {3, 1});
    Place("Ghost", "Ghost", {1, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* walker = UnitNamed("Walker");
    ASSERT_NE(walker, nullptr);

    float allowed = 0;
    EXPECT_TRUE(walker->CheckMove({0, 1, 0}, 1.5f, allowed, true)) << "ghosts are passed through";
    EXPECT_FALSE(walker->CheckMove({-1, 0, 0}, 0.5f, allowed, true)) << "the wall at x 0 stops it";

    // The rock's edge is its distance less both radii with their margin: 2 - 2 * (0.4 + 0.05).
    EXPECT_FALSE(walker->CheckMove({1, 0, 0}, 1.2f, allowed, true));
    // 1.1 is less than the 1.2 asked for, so the move is refused but the free part is reported.
    EXPECT_NEAR(allowed, 1.1f, 1e-4f);
    // 72 tiles a second for 1/60 s is the same 1.2. The unit still covers the allowed 1.1, from 1
    // to 2.1, although the result is a collision.
    EXPECT_EQ(walker->MoveTowards(engine::Vector2(3, 1), 72, 1.0f / 60, true), MoveResult::Fail_UnitCollision);
    EXPECT_NEAR(walker->Position().x, 2.1f, 1e-4f);
}

TEST_F(FUnitMovementTest, APushEndsBeforeTheWallAndPassesAUnitWhenAFreeTileFollows) {
    Place("Rock", "Rock", {6, 1});
    Place("Ghost", "Ghost", {3, 3});
    Place("Walker", "Walker", {2, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* rock = UnitNamed("Rock");
    FUnit* walker = UnitNamed("Walker");
    ASSERT_TRUE(rock && walker);
    math::FPoint2 end;
    // Two free tiles lie between the rock and the wall at x 9.
    EXPECT_TRUE(Player()->CanPush(rock, {1, 0}, 3, end));
    // Three tiles would end at 9, in the wall; a push cut short to two still succeeds.
    EXPECT_EQ(end, (math::FPoint2{8, 1}));
    EXPECT_FALSE(Player()->CanPush(rock, {1, 0}, 0, end));

    // The ghost on the first tile is in the way, but the tile after it is free.
    EXPECT_TRUE(Player()->CanPush(walker, {1, 0}, 2, end));
    EXPECT_EQ(end, (math::FPoint2{4, 3}));
}

TEST_F(FUnitMovementTest, ARangedUnitSeesOverAHoleAndAMeleeOneDoesNot) {
    Place("Walker", "Walker", {2, 2});
    Place("Rock", "Rock", {6, 2});
    // Moves the player out of row 2, where it would stand in the line between walker and rock.
    // Like the tile set below, it must be set before Load.
    map.Start = math::FPoint2{1, 4};
    // Holes that nobody can walk into, as the game's tile sets have them.
    WriteAsset("Data/Tilesets/WorldFixtureTiles.json", R"({
        "tiles": {"0": {"image": "Tiles/floor.png"}, "1": {"image": "Tiles/wall.png"}, "2": {"image": "Tiles/hole.png"}},
        "tileproperties": {"0": {"Passable": true}, "1": {"Passable": false}, "2": {"Passable": false, "Hole": true}}})");
    ASSERT_NE(Load(), nullptr);
    FUnit* walker = UnitNamed("Walker");
    FUnit* rock = UnitNamed("Rock");
    ASSERT_TRUE(walker && rock);
    game::FProtoWeapon bow;
    bow.Type = "Ranged";
    game::FProtoWeapon club;
    club.Type = "Melee";
    // The weapons are handed over by address and outlive both checks. Only the weapon changes
    // between them, so its type alone decides whether the hole blocks the view.
    walker->SetWeapon(&bow);
    EXPECT_TRUE(walker->CanSee(rock, true));
    walker->SetWeapon(&club);
    EXPECT_FALSE(walker->CanSee(rock, true));
}

}  // namespace

/*
 * Checks route finding over small maps drawn as text, where the last row given is y 0. Most tests
 * load a map through the fixture, search the loaded world and then read both the result code and
 * the waypoints left in a path that the searches share. They cover stop ranges, diagonal and
 * single-axis steps, walls, costly tiles and units in the way. The last test needs no world and
 * works on paths built by hand.
 */
#include "world/FPather.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/scene/Layers.h"
#include "support/WorldFixture.h"
#include "units/FUnit.h"
#include "world/FPhysicsLayers.h"
#include "world/FWorld.h"

namespace game {
namespace {

using math::FPoint2;
using testing_support::TestMap;
using Result = FPather::PathResult;

class FPatherTest : public testing_support::WorldFixture {
protected:
    /// Loads a one-room map of these rows (top first); the hero stands at `start`.
    FWorld* LoadRows(std::vector<std::string> rows, FPoint2 start = {0, 0}, std::vector<TestMap::Unit> units = {}) {
        // Set before the map is loaded, because the map's units refer to these prototypes by name.
        // Bog does not obstruct and only makes its tile dearer by 100, while Rock keeps the
        // default and blocks.
        Prototypes =
            R"(<ProtoUnit Name="Bog" Prefab="Unit" Visual="Unit" Obstructs="false" AdditionalPathingCost="100"/>
                        <ProtoUnit Name="Rock" Prefab="Unit" Visual="Unit"/>)";
        TestMap map;
        map.Rows = std::move(rows);
        map.Start = start;
        map.Units = std::move(units);
        WriteMap(map);
        return LoadWorld("Tiny");
    }
    // `player` only decides whether the hero or nobody is passed as the walker; the route starts
    // at `from` either way. A range of -1 asks for a route that ends on the goal itself.
    Result Find(FPoint2 from, FPoint2 to, int range = 0, bool player = false, bool singleAxis = false,
                bool checkUnits = false) {
        // Several searches in one test share this path, so it is emptied first and the waypoints
        // read afterwards belong to the latest search.
        path.Clear();
        return World()->FindPath(player ? Player() : nullptr, from, nullptr, to, range, nullptr, path, singleAxis,
                                 checkUnits);
    }
    bool Visits(FPoint2 point) const {
        const auto& points = path.Waypoints();
        return std::find(points.begin(), points.end(), point) != points.end();
    }
    FPath path;
};

TEST_F(FPatherTest, TheStartAsGoalIsInRangeAtStartOrAOnePointRoute) {
    ASSERT_NE(LoadRows({"...", "...", "..."}), nullptr);
    // A range of 0 is already met when start and goal are the same tile, so no route is needed.
    // With -1 the same request yields a route of that single tile.
    EXPECT_EQ(Find({1, 1}, {1, 1}, 0), Result::InRangeAtStart);
    EXPECT_EQ(Find({1, 1}, {1, 1}, -1), Result::Complete);
    EXPECT_EQ(path.Waypoints(), (std::vector<FPoint2>{{1, 1}}));
    EXPECT_EQ(Find({0, 0}, {2, 0}, 1), Result::Complete);
    EXPECT_EQ(path.LastWaypoint(), FPoint2(1, 0)) << "a stop range ends the route that far from the goal";
}

TEST_F(FPatherTest, RoutesStepDiagonallyButNeverBetweenTwoWalls) {
    ASSERT_NE(LoadRows({"...", "...", "..."}), nullptr);
    EXPECT_EQ(Find({0, 0}, {2, 2}, -1), Result::Complete);
    EXPECT_EQ(path.Waypoints(), (std::vector<FPoint2>{{0, 0}, {1, 1}, {2, 2}}));
    EXPECT_EQ(Find({0, 0}, {2, 2}, -1, false, true), Result::Complete);
    // Without diagonals, two tiles across and two up take four steps, which makes five waypoints
    // with the start.
    EXPECT_EQ(path.NumberWaypoints(), 5) << "single-axis routes take no diagonal";
}

TEST_F(FPatherTest, ASingleAxisRouteStopsInTheGoalsRowOrColumnWithinTheStopRange) {
    ASSERT_NE(LoadRows({"....", "....", "....", "...."}), nullptr);
    // Tile (2, 2) is at Manhattan distance 2 from (3, 3) but shares neither its row nor its
    // column, so the route may not stop there. A tile such as (3, 1) meets both conditions.
    EXPECT_EQ(Find({0, 0}, {3, 3}, 2, false, true), Result::Complete);
    const FPoint2 end = path.LastWaypoint();
    EXPECT_TRUE(end.x == 3 || end.y == 3) << "off the goal's lines a single-axis distance never counts as near";
    EXPECT_LE(end.ManhattanDistanceTo({3, 3}), 2);
    for (int i = 1; i < path.NumberWaypoints(); ++i) {
        const FPoint2 a = path.GetWaypoint(i - 1);
        const FPoint2 b = path.GetWaypoint(i);
        EXPECT_TRUE(a.x == b.x || a.y == b.y);
    }
}

TEST_F(FPatherTest, AnObstructingTargetOnTheGoalIsReachedNotAvoided) {
    // The hero stands out of the way: a search without a walker minds every unit but the target.
    ASSERT_NE(LoadRows({".....", ".....", "....."}, {0, 2}, {{"Unit", "Rock", "Rock", {4, 0}, {}}}), nullptr);
    FUnit* rock = UnitNamed("Rock");
    ASSERT_NE(rock, nullptr);
    // These calls go to the world directly because Find passes no target unit. That also means the
    // path has to be cleared by hand between the two searches.
    EXPECT_EQ(World()->FindPath(nullptr, {0, 0}, rock, {4, 0}, 0, nullptr, path, false, true), Result::Complete);
    EXPECT_EQ(path.LastWaypoint(), FPoint2(4, 0)) << "the target does not block its own tile";
    path.Clear();
    EXPECT_EQ(World()->FindPath(Player(), {0, 0}, rock, {4, 0}, 0, nullptr, path, false, true), Result::Complete);
    EXPECT_EQ(path.LastWaypoint(), FPoint2(3, 0)) << "a walker stops where its edge touches the target's";
}

TEST_F(FPatherTest, ACornerBetweenTwoWallsIsNotCut) {
    ASSERT_NE(LoadRows({"#.", ".#"}), nullptr);
    // Row y 0 is ".#" and row y 1 is "#.", so the only step out of (0, 0) is the diagonal between
    // the walls at (1, 0) and (0, 1). The start has nowhere to go, and the result is Fail, not
    // Partial.
    EXPECT_EQ(Find({0, 0}, {1, 1}, -1), Result::Fail);
}

TEST_F(FPatherTest, AnUnreachableGoalGivesTheRouteToTheNearestReachableTile) {
    ASSERT_NE(LoadRows({".....", "...#.", "..#.#", "...#."}), nullptr);
    // The four tiles beside (3, 1) are walls, and its diagonal neighbours touch it only between
    // two of them. The route therefore ends on a diagonal neighbour such as (2, 2), at distance 1
    // + 1 = 2.
    EXPECT_EQ(Find({0, 0}, {3, 1}, -1), Result::Partial);
    EXPECT_EQ(path.FirstWaypoint(), FPoint2(0, 0));
    EXPECT_EQ(path.LastWaypoint().ManhattanDistanceTo({3, 1}), 2) << "every open neighbour of the goal is walled off";
}

TEST_F(FPatherTest, PlayerRoutesKeepOffCostlyTilesUnlessTheyAreTheGoal) {
    ASSERT_NE(LoadRows({".....", "....."}, {0, 0}, {{"Unit", "Bog", "Bog", {2, 0}, {}}}), nullptr);
    // Passing along row 1 takes four steps, as many as the straight line over the bog, so the
    // extra 100 decides against (2, 0). When the bog is the goal itself, the cost does not keep
    // the route from ending there.
    EXPECT_EQ(Find({0, 0}, {4, 0}, -1, true), Result::Complete);
    EXPECT_FALSE(Visits({2, 0}));
    EXPECT_EQ(Find({0, 0}, {2, 0}, -1, true), Result::Complete);
    EXPECT_EQ(path.LastWaypoint(), FPoint2(2, 0));
}

TEST_F(FPatherTest, UnitChecksRouteAroundObstructingUnits) {
    ASSERT_NE(LoadRows({"...", "...", "..."}, {0, 1}, {{"Unit", "Rock", "Rock", {1, 1}, {}}}), nullptr);
    // The hero is passed as the walker because he stands on the start tile, and a search with unit
    // checks but no walker would mind him too.
    EXPECT_EQ(Find({0, 1}, {2, 1}, -1, true, false, true), Result::Complete);
    EXPECT_FALSE(Visits({1, 1}));
    for (int i = 1; i < path.NumberWaypoints(); ++i) {
        const FPoint2 a = path.GetWaypoint(i - 1);
        const FPoint2 b = path.GetWaypoint(i);
        EXPECT_TRUE(a.x == b.x || a.y == b.y) << "every diagonal here would brush the rock";
    }
    EXPECT_EQ(Find({0, 1}, {2, 1}, -1, false, false, false), Result::Complete);
    EXPECT_TRUE(Visits({1, 1})) << "without unit checks the rock is no obstacle";
}

// With the project's layers named, the sweep looks past whatever stands on the ignore-raycast layer; the tile the
// unit stands on still counts as taken.
TEST_F(FPatherTest, TheUnitSweepPassesOverUnitsOnTheIgnoreRaycastLayer) {
    // The layers are named and Init is run before the rock is given its layer by index.
    FPhysicsLayers::NameEngineLayers();
    FPhysicsLayers::Init();
    ASSERT_NE(LoadRows({"...", "...", "..."}, {0, 1}, {{"Unit", "Rock", "Rock", {1, 1}, {}}}), nullptr);
    UnitNamed("Rock")->GO()->SetLayerRecursive(FPhysicsLayers::IgnoreRaycastIndex());
    EXPECT_EQ(Find({0, 1}, {2, 1}, -1, true, false, true), Result::Complete);
    EXPECT_FALSE(Visits({1, 1}));
    // With the rock ignored by the sweep, a diagonal may pass close to it: (0, 1), then (1, 0) or
    // (1, 2), then (2, 1).
    EXPECT_EQ(path.NumberWaypoints(), 3) << "two diagonals past the rock";
    // Layer names outlive the test, so they are cleared and the indexes set up again for the tests
    // that follow.
    engine::Layers::Clear();
    FPhysicsLayers::Init();
}

TEST_F(FPatherTest, SmoothingDropsTheMiddleOfStraightRunsOnly) {
    FPath straight;
    straight.AddWaypoints({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}});
    // (1, 0) and (2, 1) lie inside straight runs and go; (2, 0) stays because the route turns
    // there. The diagonal run below keeps its middle point.
    FPather::SmoothPath(straight);
    EXPECT_EQ(straight.Waypoints(), (std::vector<FPoint2>{{0, 0}, {2, 0}, {2, 2}}));
    FPath diagonal;
    diagonal.AddWaypoints({{0, 0}, {1, 1}, {2, 2}});
    FPather::SmoothPath(diagonal);
    EXPECT_EQ(diagonal.NumberWaypoints(), 3);

    // A negative index counts from the end, so -1 removes (2, 2).
    diagonal.RemoveWaypoint(-1);
    EXPECT_EQ(diagonal.LastWaypoint(), FPoint2(1, 1));
    // An index that reaches back past the front removes the first waypoint, here (0, 0), while
    // reading past the end gives the invalid point.
    diagonal.RemoveWaypoint(-10);
    EXPECT_EQ(diagonal.Waypoints(), (std::vector<FPoint2>{{1, 1}}));
    EXPECT_EQ(diagonal.GetWaypoint(3), FPoint2::invalid);
}

}  // namespace
}  // namespace game

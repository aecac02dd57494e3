/*
 * Checks walking: finding a route, stopping in range of a unit, failing on a block or a dead
 * target, and replanning a given route. A test creates a move through the fixture, gives it a
 * target or path, queues it on the walker's AI and steps frames until it finishes. The move's
 * callbacks raise the fixture's counters, which shows that success and failure are reported once
 * and not again when the queue stops the move. Targets must be set before the move starts, as
 * later calls are refused with a warning.
 */
#include <gtest/gtest.h>

#include "support/CapturedLog.h"
#include "units/FUnit.h"
#include "units/UnitsFixture.h"
#include "units/actions/FUnitActionMove.h"
#include "world/FWorld.h"

namespace {

using game::FUnit;
using game::FUnitActionMove;
using States = game::FUnitActionMove::States;

// Fixture with a walker of speed 4 and a Rock that can be a target or an obstacle. The success and
// failure counters are shared by the moves a test makes through NewMove, so a count covers them
// all together.
class FUnitActionMoveTest : public testing_support::UnitsFixture {
protected:
    void SetUp() override {
        UnitsFixture::SetUp();
        game::FUnitActionMakers::Install();
        Prototypes = R"(
            <ProtoUnit Name="Walker" Prefab="Unit" Visual="Unit" AI="Recorder" Speed="4"/>
            <ProtoUnit Name="Rock" Prefab="Unit" Visual="Unit" AI="Recorder"><Tag Name="Attackable"/></ProtoUnit>)";
    }
    /// A move of the walker, counted by its callbacks.
    engine::Ref<FUnitActionMove> NewMove(FUnit* unit) {
        auto move = engine::Make<FUnitActionMove>(World()->GetNextActionID(), unit);
        // The callbacks capture the fixture, so the counters go on counting whichever move
        // finishes or is stopped.
        move->MoveSuccessAction.push_back([this](FUnit&) { ++successes; });
        move->MoveFailAction.push_back([this](FUnit&) { ++failures; });
        return move;
    }
    /// Steps until the move has finished or the seconds run out.
    void StepUntilFinished(const FUnitActionMove& move, float seconds) {
        // Sixty frames make a second, so 4 seconds allow at most 240 steps. Running out of time
        // isn't reported here; the caller finds out by checking the move's state.
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !move.IsFinished(); ++frame) StepFrames(1);
    }

    int successes = 0;
    int failures = 0;
};

TEST_F(FUnitActionMoveTest, AWalkToATileGoesAroundTheWallAndEndsOnIt) {
    // Puts a wall at index 4 of this row, which is tile (4, 2), right between the walker at (3, 2)
    // and its goal at (5, 2).
    map.Rows[3] = "#...#....#";
    Place("Walker", "Walker", {3, 2});
    ASSERT_NE(Load(), nullptr);
    FUnit* walker = UnitNamed("Walker");
    ASSERT_NE(walker, nullptr);
    auto move = NewMove(walker);
    move->SetTargetPosition({5, 2}, 0, false);
    ASSERT_TRUE(walker->AI()->AddAction(move.Get()));

    bool steppedInWall = false;
    for (int frame = 0; frame < 180 && !move->IsFinished(); ++frame) {
        StepFrames(1);
        // Sampled after each frame and kept once true, because the final position alone wouldn't
        // show a shortcut through the wall.
        steppedInWall |= walker->TilePosition() == math::FPoint2{4, 2};
    }
    EXPECT_EQ(move->State(), States::Success);
    EXPECT_FALSE(steppedInWall);
    EXPECT_EQ(walker->TilePosition(), (math::FPoint2{5, 2}));
    // A straight route needs only its two ends; going round the wall adds at least one bend.
    EXPECT_GE(move->Path().NumberWaypoints(), 3) << "the route bends around the wall";
    // The search for its own route already counts as one. A move that was given its route reaches
    // the same count only after replanning.
    EXPECT_EQ(move->Retries(), 1);
    EXPECT_EQ(successes, 1);
    move->Stop();
    EXPECT_EQ(failures, 0) << "a move that arrived runs no failure when stopped";
    EXPECT_TRUE(Recorder(walker)->worked.empty()) << "a walk to a tile has no unit to work on";
}

TEST_F(FUnitActionMoveTest, ATargetInRangeAtTheStartHandsOverToTheWorkAtOnce) {
    Place("Walker", "Walker", {5, 1});
    Place("Rock", "Rock", {6, 1});
    ASSERT_NE(Load(), nullptr);
    FUnit* walker = UnitNamed("Walker");
    FUnit* rock = UnitNamed("Rock");
    ASSERT_TRUE(walker && rock);
    auto move = NewMove(walker);
    // The rock at (6, 1) is one tile from the walker at (5, 1), which is within the range of 1, so
    // the move succeeds in its first frame without a step.
    move->SetTarget(rock, 1, false);
    ASSERT_TRUE(walker->AI()->AddAction(move.Get()));
    StepFrames(1);
    EXPECT_EQ(move->State(), States::Success);
    // The walker's AI records the units it was handed to work on; reaching a target unit hands
    // that unit over.
    EXPECT_EQ(Recorder(walker)->worked, std::vector<std::string>{"Rock"});
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(walker->TilePosition(), (math::FPoint2{5, 1})) << "nothing was walked";
}

TEST_F(FUnitActionMoveTest, AWalkToAUnitStopsAtItsEdgeAndFailsWhenItDies) {
    Place("Walker", "Walker", {1, 4});
    Place("Rock", "Rock", {7, 4});
    ASSERT_NE(Load(), nullptr);
    FUnit* walker = UnitNamed("Walker");
    FUnit* rock = UnitNamed("Rock");
    ASSERT_TRUE(walker && rock);
    auto move = NewMove(walker);
    move->SetTarget(rock, 1, false);
    walker->AI()->AddAction(move.Get());
    StepUntilFinished(*move, 4);
    EXPECT_EQ(move->State(), States::Success);
    // Range 1 ends the walk short of the rock's own tile at x = 7.
    EXPECT_LT(walker->TilePosition().x, 7);
    EXPECT_EQ(Recorder(walker)->worked, std::vector<std::string>{"Rock"});

    // Takes the walker away from the rock again: at speed 4, ten frames are two thirds of a tile.
    // Together with range 0, this keeps the next move from being in reach at its start.
    auto chase = NewMove(walker);
    chase->SetTargetPosition({1, 1}, 0, false);
    walker->AI()->AddAction(chase.Get());
    StepFrames(10);
    auto doomed = NewMove(walker);
    doomed->SetTarget(rock, 0, false);
    // Clears the unfinished walk, so the next one is at the head of the queue and runs in the
    // coming frame.
    walker->AI()->StopActions();
    walker->AI()->AddAction(doomed.Get());
    // One frame gets the walk under way, so the rock dies during it and not before it.
    StepFrames(1);
    rock->Die();
    StepFrames(1);
    EXPECT_EQ(doomed->State(), States::Fail) << "a target that dies fails the walk";
}

TEST_F(FUnitActionMoveTest, AWalkThatSearchedItsOwnRouteFailsAtTheFirstBlockAndRunsItsFailureOnce) {
    // The rock stands in the walker's row; a search blind to units goes straight through it.
    Place("Walker", "Walker", {1, 1});
    Place("Rock", "Rock", {4, 1});
    ASSERT_NE(Load(), nullptr);
    FUnit* walker = UnitNamed("Walker");
    ASSERT_NE(walker, nullptr);
    auto move = NewMove(walker);
    move->SetTargetPosition({7, 1}, 0, false);
    // Set before the move is queued, so that the search already leaves units out and the route
    // runs straight from (1, 1) to (7, 1) through the rock at (4, 1).
    move->CheckUnits = false;
    walker->AI()->AddAction(move.Get());
    // Three seconds are ample: six tiles at 15 frames each need 90 of the 180 frames, so an
    // unhindered walk would have arrived.
    StepUntilFinished(*move, 3);
    EXPECT_EQ(move->State(), States::Fail);
    // Tile centres lie on whole numbers, so 3.5 is the border between tile 3 and the rock's tile
    // 4.
    EXPECT_LT(walker->Position().x, 3.5f) << "it stopped at the rock";
    EXPECT_EQ(failures, 1) << "on failing, and not again when the queue stops it";
    EXPECT_TRUE(walker->AI()->Actions().empty());
}

TEST_F(FUnitActionMoveTest, AGivenRouteStartsPastTheTileItStandsOnAndReplansOnceTowardItsTarget) {
    Place("Walker", "Walker", {1, 1});
    Place("Rock", "Rock", {4, 1});
    Place("Goal", "Rock", {7, 1});
    ASSERT_NE(Load(), nullptr);
    FUnit* walker = UnitNamed("Walker");
    FUnit* goal = UnitNamed("Goal");
    ASSERT_TRUE(walker && goal);

    game::FPath single;
    single.AddWaypoint({1, 1});
    auto stay = NewMove(walker);
    stay->SetPath(single, nullptr, 0, false);
    // Started by hand, without the queue, so the waypoint index can be read before any frame moves
    // the walker.
    ASSERT_TRUE(stay->Start());
    EXPECT_EQ(stay->CurrentWaypointIndex(), 0) << "a one-waypoint route starts at its only point";

    game::FPath straight;
    straight.AddWaypoint({1, 1});
    // The route ends at (6, 1), one tile from the goal at (7, 1) and so within range 1, but it
    // runs through the rock at (4, 1).
    straight.AddWaypoint({6, 1});
    auto move = NewMove(walker);
    move->SetPath(straight, goal, 1, false);
    ASSERT_TRUE(move->Start());
    EXPECT_EQ(move->CurrentWaypointIndex(), 1) << "the first waypoint is where it stands";
    // Queued although already started; the walk goes on from the waypoint it has.
    walker->AI()->AddAction(move.Get());
    StepUntilFinished(*move, 5);
    EXPECT_EQ(move->State(), States::Success) << "the block by the rock made it search around it";
    // The given route cost no search, so this one is the new search made at the rock.
    EXPECT_EQ(move->Retries(), 1);
    EXPECT_EQ(Recorder(walker)->worked, std::vector<std::string>{"Goal"});
}

TEST_F(FUnitActionMoveTest, SettersAfterTheStartWarnAndAStopBeforeItFailsOnce) {
    Place("Walker", "Walker", {1, 1});
    ASSERT_NE(Load(), nullptr);
    FUnit* walker = UnitNamed("Walker");
    ASSERT_NE(walker, nullptr);
    auto idle = NewMove(walker);
    // Stopping counts as failing even for a move without target or start, but the second stop adds
    // nothing.
    idle->Stop();
    idle->Stop();
    EXPECT_EQ(failures, 1) << "a move never started fails once however often it is stopped";

    auto move = NewMove(walker);
    move->SetTargetPosition({3, 1}, 0, false);
    ASSERT_TRUE(move->Start());
    // Created after the start, so that it captures the warnings of the three refused setters
    // below.
    testing_support::CapturedLog log;
    move->SetTargetPosition({7, 4}, 0, false);
    move->SetTarget(walker, 0, false);
    move->SetPath(game::FPath(), nullptr, 0, false);
    EXPECT_EQ(log.CountContaining("called on Move action out of None state."), 3u);
    // The refused calls changed nothing: the first target tile stands, and the unit ID keeps the
    // -1 of a walk without a target unit.
    EXPECT_EQ(move->TargetTile(), (math::FPoint2{3, 1}));
    EXPECT_EQ(move->TargetID(), -1);
}

TEST_F(FUnitActionMoveTest, AnOverrideSpeedOfZeroWalksAtTheUnitsOwnSpeed) {
    Place("Walker", "Walker", {1, 1});
    ASSERT_NE(Load(), nullptr);
    FUnit* walker = UnitNamed("Walker");
    ASSERT_NE(walker, nullptr);
    for (const float speed : {0.0f, 8.0f}) {
        // Both passes start from the same tile centre, so the distances can be compared.
        walker->SetTilePosition({1, 1}, true);
        walker->SnapToTileCenter();
        auto move = NewMove(walker);
        move->SetTargetPosition({8, 1}, 0, false);
        move->OverrideSpeed = speed;
        walker->AI()->AddAction(move.Get());
        StepFrames(16);
        // Speed 4 covers a tile in 15 frames; speed 8 two.
        EXPECT_NEAR(walker->Position().x, speed > 0 ? 3.0f : 2.0f, 0.15f) << speed;
        // Without this the second pass would queue its move behind the unfinished first one.
        walker->AI()->StopActions();
    }
}

TEST_F(FUnitActionMoveTest, AScriptedWalkOfThePlayerArrivesAndThenRunsItsCompletion) {
    ASSERT_NE(Load(), nullptr);
    FUnit* player = Player();
    ASSERT_NE(player, nullptr);
    bool done = false;
    World()->ForceMovePlayerToPoint({6, 2}, true, [&] { done = true; });
    // Ends as soon as the completion has run, or after 300 frames, five seconds, so a walk that
    // never arrives fails the test instead of hanging it.
    for (int frame = 0; frame < 300 && !done; ++frame) StepFrames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(player->TilePosition(), (math::FPoint2{6, 2}));
}

}  // namespace

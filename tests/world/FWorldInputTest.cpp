/*
 * Exercises a loaded two-room world through its input-facing calls: the move indicator, hit
 * flashes, character swaps, circle queries, path finding and scripted walks. The tests begin by
 * having LoadRooms write a small map and load it, then mix direct calls on the world with stepped
 * frames or game seconds. Stepping matters because flashes, the swap delay and walks run on time,
 * while the indicator and queries can be checked straight after the call. Character tests also
 * read the player's stats, which live outside the world and keep the current and the last
 * character.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "data/FProtoUnit.h"
#include "debug/console/FConsoleCommands.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "support/WorldFixture.h"
#include "units/FUnit.h"
#include "world/FPather.h"
#include "world/FRoom.h"
#include "world/FWorld.h"
#include "world/FWorldShaders.h"

namespace game {
namespace {

using math::FPoint2;
using testing_support::TestMap;

class FWorldInputTest : public testing_support::WorldFixture {
protected:
    /// Two rooms of floor side by side (x 0 to 4 and 5 to 9); the player at (1, 1), a "Crate" at (3, 1).
    FWorld* LoadRooms() {
        // Set before the world is loaded, since the map below names "Crate" as a prototype.
        // "Sidekick" is not placed on the map; its PlayerCharacter tag goes with its use as the
        // character the player swaps to.
        Prototypes = R"(<ProtoUnit Name="Crate" Prefab="Unit" Visual="Unit" AI="None"/>
            <ProtoUnit Name="Sidekick" Prefab="Unit" Visual="Unit" AI="Recorder"><Tag Name="PlayerCharacter"/></ProtoUnit>)";
        TestMap map;
        // The rows at y 0 and 2 are wall, so y 1 is the one walkable row. The scripted walk test
        // relies on this when it sends the player to (1, 2).
        map.Rows = {"##########", "..........", "##########"};
        map.Rooms = {{{0, 0}, 5, 3}, {{5, 0}, 5, 3}};
        map.Start = FPoint2(1, 1);
        map.Units = {{"Unit", "Crate", "Crate", {3, 1}, {}}};
        WriteMap(map);
        return LoadWorld("Tiny");
    }

    // Follows the chain from the unit to the shader on its "Vis" child. A missing link gives an
    // empty name instead of a crash, so a comparison with an expected shader fails as an ordinary
    // test failure.
    static std::string_view VisShader(const FUnit& unit) {
        engine::GameObject* vis = unit.GO() ? unit.GO()->Find("Vis") : nullptr;
        auto* sprite = vis ? vis->GetComponent<engine::SpriteRenderer>() : nullptr;
        engine::Material* material = sprite ? sprite->GetMaterial() : nullptr;
        engine::Shader* shader = material ? material->GetShader() : nullptr;
        return shader ? std::string_view(shader->Name()) : std::string_view();
    }
};

TEST_F(FWorldInputTest, TheIndicatorMarksTheTargetTileUnlessTheMoveCameFromAHold) {
    FWorld* world = LoadRooms();
    ASSERT_NE(world, nullptr);
    FUnit* indicator = world->TileHighlight();
    ASSERT_NE(indicator, nullptr);
    ASSERT_NE(indicator->GO(), nullptr);

    EXPECT_TRUE(world->SetMoveIndicator(FPoint2(2, 1)));
    EXPECT_TRUE(indicator->GO()->ActiveSelf());
    EXPECT_EQ(indicator->TilePosition(), FPoint2(2, 1));
    world->ClearMoveIndicator();
    EXPECT_FALSE(indicator->GO()->ActiveSelf());

    // The hold leaves a note for the next SetMoveIndicator, which accepts the target but shows no
    // mark. That one call uses the note up, so the target (4, 1) set after it is shown again.
    EXPECT_TRUE(world->HandleWorldHold(ScreenPointOf({2, 1})));
    EXPECT_TRUE(world->SetMoveIndicator(FPoint2(2, 1)));
    EXPECT_FALSE(indicator->GO()->ActiveSelf()) << "a hold moves silently";
    EXPECT_TRUE(world->SetMoveIndicator(FPoint2(4, 1)));
    EXPECT_TRUE(indicator->GO()->ActiveSelf()) << "only the next move is silent";
    EXPECT_EQ(indicator->TilePosition(), FPoint2(4, 1));

    EXPECT_TRUE(TapTile({2, 1}));
    EXPECT_FALSE(indicator->GO()->ActiveSelf()) << "a handled tap clears the mark";
}

TEST_F(FWorldInputTest, AHitFlashWaitsOutAFullPauseThenFlashesForFourTenthsOfASecond) {
    FWorld* world = LoadRooms();
    ASSERT_NE(world, nullptr);
    FUnit* crate = UnitNamed("Crate");
    ASSERT_NE(crate, nullptr);
    world->Pause(true, true);
    // Requested while everything is paused, the flash is kept, not dropped: ten frames show
    // nothing, and it starts within two frames of the pause ending.
    world->FlashUnit(crate);
    StepFrames(10);
    EXPECT_NE(VisShader(*crate), FWorldShaders::cFlash);
    world->UnPause();
    StepFrames(2);
    EXPECT_EQ(VisShader(*crate), FWorldShaders::cFlash);
    StepGameSeconds(0.25f);
    EXPECT_EQ(VisShader(*crate), FWorldShaders::cDefault);

    // A marked unit flashes until the mark is cleared, and then looks as before.
    world->SetMoveIndicator(crate);
    StepFrames(2);
    EXPECT_EQ(VisShader(*crate), FWorldShaders::cFlash);
    // A single flash was over after 0.25 seconds above. Still seeing the flash shader after 0.5
    // seconds means the mark starts flashes again and again.
    StepGameSeconds(0.5f);
    EXPECT_EQ(VisShader(*crate), FWorldShaders::cFlash) << "the second flash";
    // Clearing restores the shader at once, without a frame in between. The further second makes
    // sure that no flash already scheduled comes in late.
    world->ClearMoveIndicator();
    EXPECT_EQ(VisShader(*crate), FWorldShaders::cDefault);
    StepGameSeconds(1.0f);
    EXPECT_EQ(VisShader(*crate), FWorldShaders::cDefault);
}

TEST_F(FWorldInputTest, CyclingSwapsToThePreviousCharacterAtMostOnceAQuarterSecond) {
    FWorld* world = LoadRooms();
    ASSERT_NE(world, nullptr);
    // Held by reference, so later reads see what the swaps write into the stats.
    FPlayerStats& slot = *FApp::PlayerStats;
    world->CyclePlayerCharacter();
    EXPECT_EQ(Player()->ProtoUnit->Name(), "Hero") << "no previous character";

    // The lookup here is case-sensitive: "sidekick" finds nothing, "Sidekick" does. The console
    // command in the next test accepts either.
    world->SetPlayerCharacter("sidekick", false);
    EXPECT_EQ(slot.CurrentCharacter(), "Hero") << "unknown names change nothing";
    world->SetPlayerCharacter("Sidekick", false);
    EXPECT_EQ(Player()->ProtoUnit->Name(), "Sidekick");
    EXPECT_EQ(slot.CurrentCharacter(), "Sidekick");
    EXPECT_EQ(slot.LastCharacter(), "Hero");

    // 0.3 seconds is just past the quarter-second limit, so the first press swaps back to "Hero".
    // The second comes at the same moment; had it counted, the player would be "Sidekick" again.
    StepGameSeconds(0.3f);
    world->CyclePlayerCharacter();
    world->CyclePlayerCharacter();
    EXPECT_EQ(Player()->ProtoUnit->Name(), "Hero") << "the second press came too soon";
    // The swap delay counts the world's game time. The second stepped under this pause adds
    // nothing to it, so the press is still too early, and 0.3 seconds after the pause are needed
    // before one works.
    world->Pause(true, false);
    StepGameSeconds(1.0f);
    world->CyclePlayerCharacter();
    EXPECT_EQ(Player()->ProtoUnit->Name(), "Hero") << "game time stands while the logic is paused";
    world->UnPause();
    StepGameSeconds(0.3f);
    world->CyclePlayerCharacter();
    EXPECT_EQ(Player()->ProtoUnit->Name(), "Sidekick");
    EXPECT_EQ(slot.LastCharacter(), "Hero");
}

// The console's command reaches the loaded world as the character picker does, with the name in any case.
TEST_F(FWorldInputTest, TheConsolesCharacterChangeMakesTheHeldCharacterThePlayers) {
    ASSERT_NE(LoadRooms(), nullptr);
    FConsoleCommands::ChangeCharacter("sidekick");
    EXPECT_EQ(Player()->ProtoUnit->Name(), "Sidekick");
    EXPECT_EQ(FApp::PlayerStats->CurrentCharacter(), "Sidekick");
    EXPECT_EQ(FApp::PlayerStats->LastCharacter(), "Hero");

    // Once the world has gone, the command has nothing to change.
    FApp::DestroyWorld(false);
    StepFrames(1);
    FConsoleCommands::ChangeCharacter("Hero");
    // The stats are still there after the world, so the unchanged name shows that the command did
    // nothing.
    EXPECT_EQ(FApp::PlayerStats->CurrentCharacter(), "Sidekick");
}

TEST_F(FWorldInputTest, CircleQueriesFindUnitsUnderTheirCollidersAndPathsStayInTheCurrentRoom) {
    FWorld* world = LoadRooms();
    ASSERT_NE(world, nullptr);
    // Starts with a null entry so that a query which appended without clearing would be noticed.
    std::vector<FUnit*> units{nullptr};
    // The circle covers x 0.9 to 1.5: it touches the player at x 1 and stays clear of the crate at
    // x 3.
    EXPECT_EQ(world->GetUnitsByCircleCast({1.2f, 1.0f}, 0.3f, units), 1);
    ASSERT_EQ(units.size(), 1u) << "the list is emptied first";
    EXPECT_EQ(units[0], Player());
    EXPECT_EQ(world->GetUnitsByCircleCast({6.5f, 1.0f}, 0.3f, units), 0);
    EXPECT_TRUE(units.empty());

    FPath path;
    EXPECT_EQ(world->FindPath(Player(), {1, 1}, nullptr, {2, 1}, 0, nullptr, path, false, false),
              FPather::PathResult::Complete);
    EXPECT_EQ(path.Waypoints().back(), FPoint2(2, 1));
    // The goal lies in the second room while the player is in the first. The same path object is
    // passed again, so the loop below looks at what this second search leaves in it.
    const FPather::PathResult beyond =
        world->FindPath(Player(), {1, 1}, nullptr, {7, 1}, 0, nullptr, path, false, false);
    EXPECT_NE(beyond, FPather::PathResult::Complete) << "the window ends at the room's edge";
    // An unfinished search may still leave waypoints; those must stay within the first room, which
    // ends at x 4. An empty path passes too.
    for (const FPoint2 waypoint : path.Waypoints()) EXPECT_LE(waypoint.x, 4);
}

TEST_F(FWorldInputTest, AScriptedWalkWithoutCollisionsObstructsAgainWhenItEndsEvenIfItFails) {
    FWorld* world = LoadRooms();
    ASSERT_NE(world, nullptr);
    ASSERT_TRUE(Player()->Obstructs());
    int completions = 0;
    // The target is in the wall row, so the walk has to fail, and the callback must still run
    // exactly once. Checking Obstructs inside the callback pins the order: collisions come back
    // first, then the caller is told.
    world->ForceMovePlayerToPoint({1, 2}, false, [&] {
        ++completions;
        EXPECT_TRUE(Player()->Obstructs()) << "obstructing again before the caller hears of it";
    });
    StepGameSeconds(2.0f);
    EXPECT_EQ(completions, 1) << "a wall tile cannot be reached";
    EXPECT_TRUE(Player()->Obstructs());
}

}  // namespace
}  // namespace game

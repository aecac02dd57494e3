/*
 * Checks what the player's character does with taps, held touches and hits. A test picks a screen
 * size and a map, calls Load, then sends screen points through the world or straight to the
 * player's AI. A tap is turned into a tile or a unit, which becomes a target and a queue of
 * actions, and stepping game time carries out the walk and the work at its end. Results are read
 * from the queue, the current target, the player's tile, and health or recorded calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FPlayerStats.h"
#include "engine/render/Camera.h"
#include "units/FUnit.h"
#include "units/PlayerFixture.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace {

using game::FUnit;
using InputResult = game::FUnitAIBase::InputResult;
using math::FPoint2;

class FUnitAIPlayerTest : public testing_support::PlayerFixture {
protected:
    // Grunt can be attacked as well as interacted with, Sign only interacted with, and Bait does
    // not obstruct, so the player can stand on its tile. Tests place these kinds by name before
    // Load.
    void SetUp() override {
        PlayerFixture::SetUp();
        ArmHero("Sword");
        Prototypes = R"(
            <ProtoUnit Name="Garrick" Prefab="Unit" Visual="Unit" AI="Player" Speed="4">
                <Tag Name="PlayerCharacter"/></ProtoUnit>
            <ProtoUnit Name="Grunt" Prefab="Unit" Visual="Unit" AI="Recorder" Health="9" Weapon="Sword">
                <Tag Name="Attackable"/><Tag Name="Interactable"/></ProtoUnit>
            <ProtoUnit Name="Sign" Prefab="Unit" Visual="Unit" AI="Recorder"><Tag Name="Interactable"/></ProtoUnit>
            <ProtoUnit Name="Bait" Prefab="Unit" Visual="Unit" AI="Recorder" Obstructs="false">
                <Tag Name="Interactable"/></ProtoUnit>)";
    }

    /// Two rooms side by side, x 0 to 4 and 5 to 9, open to each other along x 4 and 5; the player at (2, 2).
    void UseTwoRooms() {
        // The three middle rows are open at x 4 and x 5, so the left room has entrances at (4, 1),
        // (4, 2) and (4, 3).
        map.Rows = {"##########", "#........#", "#.........", "#........#", "##########"};
        map.Rooms = {{{0, 0}, 5, 5}, {{5, 0}, 5, 5}};
        map.Start = FPoint2{2, 2};
    }

    /// A tap at a point of the world, as the screen reports it.
    bool TapAt(engine::Vector2 point, bool force = false) {
        // The point is projected with the camera as it stands now, so it has to be worked out anew
        // for each tap once the view has moved.
        const engine::Vector3 screen = World()->Camera()->WorldToScreenPoint({point.x, point.y, 0.0f});
        return World()->HandleWorldTap({screen.x, screen.y, 0.0f}, force);
    }
    // The player's health is kept in PlayerStats, whereas the tests read a grunt's from the unit's
    // own HP.
    int Health() const { return game::FApp::PlayerStats->Health(); }
};

struct ScreenCase {
    const char* name;
    int width;
    int height;
};

class FUnitAIPlayerScreenTest : public FUnitAIPlayerTest, public testing::WithParamInterface<ScreenCase> {};

// A tap anywhere inside a tile, not only on its centre, walks to that tile.
TEST_P(FUnitAIPlayerScreenTest, TheTileUnderThePointerIsTheOneWalkedTo) {
    const ScreenCase c = GetParam();
    UseScreen(c.width, c.height);
    ASSERT_NE(Load(), nullptr);
    engine::Camera* camera = World()->Camera();
    ASSERT_NE(camera, nullptr);
    // Each offset stays below half a tile, so the tile is still the nearest whole point: (5, 3)
    // with (0.4, -0.4) gives (5.4, 2.6), which belongs to (5, 3).
    const std::vector<std::pair<FPoint2, engine::Vector2>> taps = {
        {{5, 3}, {0.4f, -0.4f}}, {{1, 1}, {-0.4f, 0.4f}}, {{3, 4}, {0.0f, 0.45f}}, {{6, 2}, {-0.45f, -0.1f}}};
    for (const auto& [tile, offset] : taps) {
        const engine::Vector2 point{static_cast<float>(tile.x) + offset.x, static_cast<float>(tile.y) + offset.y};
        const engine::Vector3 screen = camera->WorldToScreenPoint({point.x, point.y, 0.0f});
        // The view follows the player, so what is visible changes from tap to tap; a point off the
        // screen could not be tapped and would prove nothing.
        ASSERT_TRUE(camera->ContainsScreenPoint({screen.x, screen.y})) << "tile " << tile.x << "," << tile.y;
        EXPECT_TRUE(TapAt(point));
        // Each walk starts where the last one ended, so it must be over before the next tap. The
        // leg from (5, 3) to (1, 1) covers 4 + 2 = 6 tiles.
        StepGameSeconds(2.5f);
        EXPECT_EQ(Player()->TilePosition(), tile) << c.name;
    }
}

// The width names each case because test names may not hold the colon of "16:9"; the three widths
// differ, so the names are unique. The ratio itself appears in failure messages.
INSTANTIATE_TEST_SUITE_P(Screens, FUnitAIPlayerScreenTest,
                         testing::Values(ScreenCase{"16:9", 1920, 1080}, ScreenCase{"4:3", 1024, 768},
                                         ScreenCase{"20:9", 2400, 1080}),
                         [](const auto& info) { return std::to_string(info.param.width); });

// The view glides after the walking player in the frame's fixed steps, which run before the touches are handed
// out: a tap near a tile's edge is about the tile the player saw under the finger, not its neighbour.
TEST_F(FUnitAIPlayerTest, ATapLandsOnTheTileShownWhenTheCameraHasMovedOnSinceTheFrameWasDrawn) {
    UseScreen(1334, 750);
    ASSERT_NE(Load(), nullptr);
    engine::Camera* camera = World()->Camera();
    ASSERT_NE(camera, nullptr);
    // One frame has to be drawn first, so that there is a view the player has seen and a later
    // camera move can be measured from it.
    StepFrames(1);
    const FPoint2 tile{5, 3};
    const engine::Vector3 seen = camera->WorldToScreenPoint({5.4f, 2.7f, 0.0f});
    // Moved by (0.3, -0.3), the camera now shows (5.7, 2.4) at the same screen point, which would
    // be tile (6, 2). Taking the movement off again gives (5.4, 2.7) and so tile (5, 3).
    camera->Go().SetPosition(camera->Go().Position() + engine::Vector3(0.3f, -0.3f, 0.0f));
    EXPECT_TRUE(World()->HandleWorldTap({seen.x, seen.y, 0.0f}, false));
    EXPECT_EQ(PlayerAI()->GetCurrentTargetTile(), tile);
    StepFrames(1);
    EXPECT_EQ(World()->CameraMovedSinceDrawn(), engine::Vector3(0.0f)) << "a drawn frame is the one seen";
}

TEST_F(FUnitAIPlayerTest, AWallSendsThePlayerToTheClosestOpenTileAndAPointBeyondTheRoomToItsClosestEntrance) {
    UseScreen(1334, 750);
    UseTwoRooms();
    ASSERT_NE(Load(), nullptr);
    EXPECT_TRUE(TapTile({2, 4}));
    EXPECT_EQ(PlayerAI()->GetCurrentTargetTile(), (FPoint2{2, 3})) << "the wall above";
    // No time passes between the two taps, so the player is still at (2, 2) and the second target
    // simply replaces the first. Of the three entrances, (4, 3) is the closest to (8, 3).
    EXPECT_TRUE(TapTile({8, 3}));
    EXPECT_EQ(PlayerAI()->GetCurrentTargetTile(), (FPoint2{4, 3})) << "the other room's tile";
}

TEST_F(FUnitAIPlayerTest, APointBeyondARoomWithoutEntrancesIsNotTaken) {
    UseScreen(1334, 750);
    map.Rows = {"##########", "#...#....#", "#...#....#", "#...#....#", "##########"};
    map.Rooms = {{{0, 0}, 5, 5}, {{5, 0}, 5, 5}};
    map.Start = FPoint2{2, 2};
    ASSERT_NE(Load(), nullptr);
    // Column 4 is wall from top to bottom, so the left room has no open edge tile to offer. The
    // tap is refused rather than turned into a walk to some nearest tile.
    EXPECT_FALSE(TapTile({7, 2}));
    EXPECT_TRUE(Queue().empty());
}

TEST_F(FUnitAIPlayerTest, AUnitOfANeighbouringRoomIsNoTargetAndItsTileIsTreatedAsBeyondTheRoom) {
    UseScreen(1334, 750);
    UseTwoRooms();
    Place("Grunt", "Grunt", {6, 2});
    ASSERT_NE(Load(), nullptr);
    // Without this check the test could pass for the wrong reason, since a grunt in the player's
    // own room would be a proper target.
    ASSERT_NE(UnitNamed("Grunt")->Room(), World()->CurrentRoom());
    EXPECT_TRUE(TapTile({6, 2}));
    EXPECT_EQ(Queue(), std::vector<std::string>{"Move"});
    EXPECT_EQ(PlayerAI()->GetCurrentTargetID(), -1);
    EXPECT_EQ(PlayerAI()->GetCurrentTargetTile(), (FPoint2{4, 2}));
}

TEST_F(FUnitAIPlayerTest, ATapOnAUnitWalksUpAndDoesItsWork) {
    UseScreen(1334, 750);
    Place("Sign", "Sign", {7, 4});
    Place("Grunt", "Grunt", {7, 1});
    ASSERT_NE(Load(), nullptr);
    FUnit* sign = UnitNamed("Sign");
    FUnit* grunt = UnitNamed("Grunt");
    ASSERT_TRUE(sign && grunt);

    EXPECT_TRUE(TapTile({7, 4}));
    StepGameSeconds(3);
    EXPECT_TRUE(Player()->IsAdjacent(sign));
    EXPECT_EQ(Recorder(sign)->Count("Interact"), 1);

    EXPECT_TRUE(TapTile({7, 1}));
    StepGameSeconds(3);
    EXPECT_TRUE(Player()->IsAdjacent(grunt));
    // Grunt is both attackable and interactable, and the lost HP shows that the attack was chosen.
    EXPECT_LT(grunt->HP(), 9);
}

struct TapTargetCase {
    const char* name;
    const char* proto;  ///< the unit tapped; none for bare ground
    FPoint2 tile;
};

class FUnitAIPlayerTapTargetTest : public FUnitAIPlayerTest, public testing::WithParamInterface<TapTargetCase> {};

// The player at (2, 2) is tapped onto a unit, whether it blocks the way or can be stood on, or onto bare ground: the
// walk ends, beside the unit (or on one that does not block) or on the ground tile, and the unit is worked on once.
// The hole at (4, 2) sends the walk to (5, 2) round it.
TEST_P(FUnitAIPlayerTapTargetTest, TheWalkEndsAndTheWorkIsDoneOnce) {
    const TapTargetCase c = GetParam();
    UseScreen(1334, 750);
    if (*c.proto) Place("Target", c.proto, c.tile);
    ASSERT_NE(Load(), nullptr);
    // For bare ground no unit was placed, so the target is null and the checks below look at the
    // tile instead.
    FUnit* target = UnitNamed("Target");

    EXPECT_TRUE(TapTile(c.tile));
    StepGameSeconds(4);
    EXPECT_TRUE(Queue().empty()) << "still walking";
    if (target) {
        EXPECT_TRUE(Player()->IsAdjacent(target) || Player()->TilePosition() == c.tile);
        EXPECT_EQ(Recorder(target)->Count("Interact"), 1);
    } else {
        EXPECT_EQ(Player()->TilePosition(), c.tile);
    }
    // The extra second would show work that is repeated after the queue has run empty, such as a
    // second Interact.
    StepGameSeconds(1);
    EXPECT_TRUE(Queue().empty());
    if (target) {
        EXPECT_EQ(Recorder(target)->Count("Interact"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FUnitAIPlayerTapTargetTest,
                         testing::Values(TapTargetCase{"Obstructing", "Sign", {5, 2}},
                                         TapTargetCase{"NonObstructing", "Bait", {5, 2}},
                                         TapTargetCase{"NonObstructingNextToThePlayer", "Bait", {2, 3}},
                                         TapTargetCase{"Ground", "", {5, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FUnitAIPlayerTest, TappingTheCurrentTargetAgainChangesNothingUnlessForcedAndADyingUnitIsIgnored) {
    UseScreen(1334, 750);
    Place("Grunt", "Grunt", {7, 4});
    Place("Dying", "Grunt", {7, 1});
    ASSERT_NE(Load(), nullptr);
    FUnit* grunt = UnitNamed("Grunt");
    FUnit* dying = UnitNamed("Dying");
    ASSERT_TRUE(grunt && dying);
    const engine::Vector3 screen = ScreenPointOf({7, 4});

    // The AI is called directly here because it tells Handled from Ignored, where the world's own
    // tap call gives only true or false.
    EXPECT_EQ(PlayerAI()->HandleWorldTap(screen, true, false), InputResult::Handled);
    auto* first = PlayerAI()->Actions().front().Get();
    EXPECT_EQ(PlayerAI()->HandleWorldTap(screen, true, false), InputResult::Ignored);
    // The same action object at the head of the queue means the walk was neither stopped nor
    // started afresh.
    EXPECT_EQ(PlayerAI()->Actions().front().Get(), first) << "the approach goes on";
    EXPECT_EQ(PlayerAI()->HandleWorldTap(screen, true, true), InputResult::Handled);
    EXPECT_NE(PlayerAI()->Actions().front().Get(), first) << "a forced tap restarts it";

    dying->Die();
    ASSERT_FALSE(dying->AliveAndWell());
    // The queue is emptied first, so that finding it empty afterwards shows that the tap on the
    // dying unit added nothing.
    PlayerAI()->StopActions();
    EXPECT_EQ(PlayerAI()->HandleWorldTap(ScreenPointOf({7, 1}), true, false), InputResult::Ignored);
    EXPECT_TRUE(Queue().empty());
}

TEST_F(FUnitAIPlayerTest, AHeldTouchOnlyWalksAndNeverPicksTheUnitUnderIt) {
    UseScreen(1334, 750);
    Place("Grunt", "Grunt", {6, 2});
    ASSERT_NE(Load(), nullptr);
    EXPECT_TRUE(World()->HandleWorldHold(ScreenPointOf({6, 2})));
    // A tap on this grunt would have made it the target; the hold takes only its tile, so neither
    // the current nor the last attack target is set.
    EXPECT_EQ(Queue(), std::vector<std::string>{"Move"});
    EXPECT_EQ(PlayerAI()->GetCurrentTargetID(), -1);
    EXPECT_EQ(PlayerAI()->LastAttackTargetID(), -1);
}

TEST_F(FUnitAIPlayerTest, HitsFromTheUnitThePlayerStandsAtAndWorksOnOrWhileInputIsOffDoNoDamage) {
    Place("Grunt", "Grunt", {3, 2});
    Place("Other", "Grunt", {2, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* grunt = UnitNamed("Grunt");
    FUnit* other = UnitNamed("Other");
    ASSERT_TRUE(grunt && other);
    StepGameSeconds(0.5f);  // past the player's short guard after any hit
    // The player already stands next to the grunt, so this makes it the unit being worked on
    // without a walk.
    ASSERT_TRUE(PlayerAI()->DoMoveToPoint(grunt, 1, false));
    const int full = Health();

    // The harmless hit has to come first: a hit that lands starts the guard, and that alone would
    // then explain unchanged health.
    Player()->OnAttacked(grunt);
    EXPECT_EQ(Health(), full) << "the unit it works on, next to it";
    Player()->OnAttacked(other);
    EXPECT_LT(Health(), full) << "a third unit";

    const int hurt = Health();
    // The guard from the last hit has to run out, so that only the disabled input can be what
    // stops the next one.
    StepGameSeconds(1);
    World()->SetInputEnabled(false);
    Player()->OnAttacked(other);
    EXPECT_EQ(Health(), hurt) << "while the world holds the input";
    World()->SetInputEnabled(true);
}

TEST_F(FUnitAIPlayerTest, TheDefaultCharacterDressesForASuitedWorld) {
    // World attributes are part of the map, so they are set before Load.
    map.WorldAttributes = R"(Hollowmere="true")";
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(PlayerAI()->GetAnimName("Walk"), "Walk") << "another character";
    World()->SetPlayerCharacter("Garrick", true);
    // The player is asked for again after the switch, and its prototype is checked, so that the
    // animation name below is Garrick's and not the earlier character's.
    ASSERT_EQ(Player()->ProtoUnit->Name(), "Garrick");
    EXPECT_EQ(PlayerAI()->GetAnimName("Walk"), "Walk_Suited");
}

}  // namespace

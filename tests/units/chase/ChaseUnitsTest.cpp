#include <gtest/gtest.h>

#include <string>

#include "app/FApp.h"
#include "app/FGameUtil.h"
#include "app/FPlayerStats.h"
#include "data/FProtoUnit.h"
#include "data/FProtoWorld.h"
#include "engine/GameObject.h"
#include "units/FUnit.h"
#include "units/FUnitMessage.h"
#include "units/chase/FUnitAIBikeRamp.h"
#include "world/FWorld.h"
#include "world/chase/ChaseFixture.h"

namespace {

using game::FUnit;
using math::FPoint2;

/// The chase's units in the arena: a ramp, the unit it leads to, and the wagon's scene before the chase, with a
/// chase map to lead to and "Other" to walk in.
class ChaseUnitsTest : public testing_support::ChaseFixture {
protected:
    void SetUp() override {
        ChaseFixture::SetUp();
        Prototypes += R"(
            <ProtoUnit Name="Ramp" Prefab="Unit" Visual="Unit" AI="BikeRamp" Obstructs="false">
                <Tag Name="Interactable"/></ProtoUnit>
            <ProtoUnit Name="Post" Prefab="Unit" Visual="Unit" AI="None"/>
            <ProtoUnit Name="WagonScene" Prefab="Unit" Visual="Unit" AI="BossVanIntro" Speed="6"/>)";
        WriteChase(R"(OpponentProtoUnit="Wagon")");
    }

    static std::string MapName() {
        return World() && World()->ProtoWorld() ? World()->ProtoWorld()->Name() : std::string();
    }
    bool Interact(FUnit* unit) {
        game::FUnitMessage interact{Player()->ID, unit->ID, "Interact", ""};
        return unit->AI()->ProcessMessage(interact);
    }
    /// The arena with the wagon's scene in it, whose world leads to the load data's map.
    game::FWorld* LoadScene(const std::string& loadData) {
        map.WorldSettings = "<LoadData " + loadData + "/>";
        Place("Wagon", "WagonScene", {1, 4});
        return Load();
    }
};

// On foot, the player mounts first; it rides to the tile behind the ramp, leaps and lands behind the post,
// seen from the post's facing, with control back.
TEST_F(ChaseUnitsTest, ARampMountsThePlayerAndLeapsItBehindTheUnitItNames) {
    Place("Ramp", "Ramp", {4, 2}, {{"LeadsTo", "Post"}, {"Facing", "RIGHT"}});
    Place("Post", "Post", {7, 4}, {{"Facing", "DOWN"}});
    ASSERT_NE(Load(), nullptr);
    World()->SetPlayerCharacter("Orrin", true);
    ASSERT_TRUE(Interact(UnitNamed("Ramp")));
    EXPECT_EQ(Player()->ProtoUnit->Name(), "OrrinOnABike");
    EXPECT_FALSE(Player()->InputEnabled());
    bool ranUp = false;
    for (int frame = 0; frame < 600 && !Player()->InputEnabled(); ++frame) {
        StepFrames(1);
        ranUp = ranUp || Player()->TilePosition() == FPoint2{3, 2};
    }
    EXPECT_TRUE(ranUp) << "the run-up starts behind the ramp";
    EXPECT_TRUE(Player()->InputEnabled());
    EXPECT_EQ(Player()->TilePosition(), (FPoint2{7, 5})) << "behind the post, not on it";
    EXPECT_TRUE(Player()->Obstructs());

    // Already riding, the prototype stays.
    const game::FProtoUnit* bike = Player()->ProtoUnit;
    ASSERT_TRUE(Interact(UnitNamed("Ramp")));
    EXPECT_EQ(Player()->ProtoUnit, bike);
}

// Walled in, the player cannot start the run-up: control comes back rather than staying off for good.
TEST_F(ChaseUnitsTest, ARunUpThatCannotReachTheRampGivesControlBack) {
    map.Rows = {"##########", "#........#", "##.......#", "#.#~.....#", "##.......#", "##########"};
    map.Start = FPoint2{1, 2};
    Place("Ramp", "Ramp", {5, 3}, {{"LeadsTo", "Post"}, {"Facing", "RIGHT"}});
    Place("Post", "Post", {7, 2});
    ASSERT_NE(Load(), nullptr);
    ASSERT_TRUE(Interact(UnitNamed("Ramp")));
    StepGameSeconds(1.0f);
    EXPECT_TRUE(Player()->InputEnabled());
    EXPECT_EQ(Player()->TilePosition(), (FPoint2{1, 2}));
}

TEST_F(ChaseUnitsTest, ARampNamingNoUnitDoesNothing) {
    Place("Ramp", "Ramp", {4, 2}, {{"LeadsTo", "Nobody"}});
    ASSERT_NE(Load(), nullptr);
    const game::FProtoUnit* before = Player()->ProtoUnit;
    EXPECT_TRUE(Interact(UnitNamed("Ramp")));
    StepGameSeconds(0.5f);
    EXPECT_EQ(Player()->ProtoUnit, before);
    EXPECT_TRUE(Player()->InputEnabled());
}

class ChaseSceneEndTest : public ChaseUnitsTest, public testing::WithParamInterface<std::string> {};

// The scene runs to its end and the world changes to the chase its load data names; without one, the world is
// loaded anew.
TEST_P(ChaseSceneEndTest, TheWagonsSceneLeadsToTheChaseOrReloadsItsWorld) {
    const std::string leadsTo = GetParam();
    game::FWorld* scene = LoadScene(leadsTo.empty() ? "" : "LeadsTo=\"" + leadsTo + "\"");
    ASSERT_NE(scene, nullptr);
    StepGameSeconds(2.0f);
    EXPECT_FALSE(scene->InputEnabled());
    EXPECT_EQ(Player()->ProtoUnit->Name(), "Orrin");
    for (int frame = 0; frame < 60 * 20 && World() == scene; ++frame) StepFrames(1);
    ASSERT_NE(World(), scene);
    ASSERT_TRUE(StepUntilStarted());
    EXPECT_EQ(MapName(), leadsTo.empty() ? "Arena" : "Chase");
    EXPECT_EQ(Player()->ProtoUnit->Name(), "OrrinOnABike");
}

INSTANTIATE_TEST_SUITE_P(Ends, ChaseSceneEndTest, testing::Values("Chase", ""));

// Before Orrin has joined, the scene plays the player as him and on his velocipede, and the slot keeps its own
// character: the world loaded anew at the scene's end gives it back.
TEST_F(ChaseUnitsTest, TheWagonsSceneBeforeOrrinJoinsLeavesTheSlotsCharacter) {
    OrrinNotMetYet();
    game::FWorld* scene = LoadScene("");
    ASSERT_NE(scene, nullptr);
    StepGameSeconds(2.0f);
    EXPECT_EQ(Player()->ProtoUnit->Name(), "Orrin");
    EXPECT_EQ(game::FApp::PlayerStats->CurrentCharacter(), cHero);
    for (int frame = 0; frame < 60 * 20 && World() == scene; ++frame) StepFrames(1);
    ASSERT_NE(World(), scene);
    ASSERT_TRUE(StepUntilStarted());
    EXPECT_EQ(Player()->ProtoUnit->Name(), cHero);
}

// Another world loaded while the wagon drives in ends the scene with its world; the player walks there.
TEST_F(ChaseUnitsTest, AWorldLoadedDuringTheWagonsSceneEndsItAndThePlayerMovesThere) {
    ASSERT_NE(LoadScene(R"(LeadsTo="Chase")"), nullptr);
    StepGameSeconds(3.0f);
    game::FApp::DestroyWorld(false);
    game::FGameUtil::StartCoroutine(game::FWorld::Init("Other", std::nullopt));
    ASSERT_TRUE(StepUntilStarted());
    StepGameSeconds(10.0f);
    EXPECT_EQ(MapName(), "Other");
    EXPECT_TRUE(Player()->InputEnabled());
    const FPoint2 start = Player()->TilePosition();
    EXPECT_TRUE(TapTile(start + FPoint2{2, 0}));
    StepGameSeconds(2.0f);
    EXPECT_EQ(Player()->TilePosition(), (start + FPoint2{2, 0}));
}

}  // namespace

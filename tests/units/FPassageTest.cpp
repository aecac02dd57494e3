/*
 * Checks how a unit that leads to another place moves the player there, and what happens when it
 * cannot. The fixture declares the pool and pipe kinds and writes a second map; LoadWith then
 * places one passage in the arena and loads it. A test either taps the passage's tile or hands its
 * behaviour the interaction message through Use, and stepping frames then lets the leap or the
 * change of world play out.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/FPlayerStats.h"
#include "data/FProtoWorld.h"
#include "support/CapturedLog.h"
#include "units/FPassage.h"
#include "units/FUnit.h"
#include "units/PlayerFixture.h"
#include "world/FTile.h"
#include "world/FWorld.h"

namespace {

using game::FUnit;
using math::FPoint2;

class FPassageTest : public testing_support::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // Pool asks for nothing, GarrickPool and MiraPool each name the character that must be
        // current, and ShutPool asks for a quest on top of Garrick.
        Prototypes = R"(
            <ProtoUnit Name="Garrick" Prefab="Unit" Visual="Unit" AI="Player" Speed="4">
                <Tag Name="PlayerCharacter"/></ProtoUnit>
            <ProtoUnit Name="Pool" Prefab="Unit" Visual="Unit" AI="TamsinPool"><Tag Name="Interactable"/></ProtoUnit>
            <ProtoUnit Name="GarrickPool" Prefab="Unit" Visual="Unit" AI="TamsinPool"><Tag Name="Interactable"/>
                <InteractRequire Type="CurrentCharacter" CharacterName="Garrick"/></ProtoUnit>
            <ProtoUnit Name="ShutPool" Prefab="Unit" Visual="Unit" AI="TamsinPool"><Tag Name="Interactable"/>
                <InteractRequire Type="CurrentCharacter" CharacterName="Garrick"/>
                <InteractRequire Type="HasQuest" DBID="99"/></ProtoUnit>
            <ProtoUnit Name="MiraPool" Prefab="Unit" Visual="Unit" AI="TamsinPool"><Tag Name="Interactable"/>
                <InteractRequire Type="CurrentCharacter" CharacterName="Mira"/></ProtoUnit>
            <ProtoUnit Name="Pipe" Prefab="Unit" Visual="Unit" AI="CorwinPipe"><Tag Name="Interactable"/></ProtoUnit>)";
        testing_support::TestMap other;
        other.Name = "Other";
        other.Rows = {"#######", "#.....#", "#.....#", "#######"};
        other.Start = FPoint2{1, 1};
        // The arrival tile {4, 2} lies inside the walls and differs from the start at {1, 1}, so a
        // player found there came by the entry and not by the default start.
        other.Entries = {{"Arrive", {4, 2}, "", -1}};
        WriteMap(other);
    }

    // Places the passage at {6, 3} and then loads the map, in that order, so that the placement is
    // part of what is loaded. Gives null when loading fails, which callers must check before using
    // the unit.
    FUnit* LoadWith(const std::string& proto, const std::string& leadsTo) {
        Place("Passage", proto, {6, 3}, {{"LeadsTo", leadsTo}});
        return Load() ? UnitNamed("Passage") : nullptr;
    }
    /// The player uses the passage as its interaction does; the behaviour's answer.
    bool Use(FUnit* passage) {
        game::FUnitMessage interact{Player()->ID, passage->ID, "Interact", ""};
        return passage->AI()->ProcessMessage(interact);
    }
    // Empty while there is no world or no map in it, so a loop may poll it during a change of
    // world.
    static std::string MapName() {
        return World() && World()->ProtoWorld() ? World()->ProtoWorld()->Name() : std::string();
    }
};

TEST_F(FPassageTest, APoolCoversItsTileTheOneToTheRightAndTheTwoBelow) {
    FUnit* pool = LoadWith("Pool", "Other.Arrive");
    ASSERT_NE(pool, nullptr);
    StepFrames(1);
    // y grows upwards, so the two tiles below are those at y = 2. The left neighbour {5, 3} must
    // stay free of the pool.
    for (const FPoint2 tile : {FPoint2{6, 3}, FPoint2{7, 3}, FPoint2{6, 2}, FPoint2{7, 2}})
        EXPECT_EQ(Tile(tile)->GetTopmostUnit("Interactable"), pool) << tile.x << "," << tile.y;
    EXPECT_EQ(Tile({5, 3})->GetTopmostUnit("Interactable"), nullptr);
}

TEST_F(FPassageTest, ATapOnAPoolLeapsThePlayerInAndBringsItOutAtTheEntryOfTheOtherMap) {
    UseScreen(1334, 750);
    // The third part of the target does not keep the passage from finding the map and the entry.
    ASSERT_NE(LoadWith("Pool", "Other.Arrive.Ignored"), nullptr);
    EXPECT_TRUE(TapTile({6, 3}));
    // The limit of 600 frames turns a change that never comes into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < 600 && MapName() != "Other"; ++frame) StepFrames(1);
    ASSERT_EQ(MapName(), "Other");
    ASSERT_TRUE(StepUntilStarted());
    EXPECT_EQ(Player()->TilePosition(), (FPoint2{4, 2}));
    EXPECT_TRUE(Player()->GO()->ActiveSelf()) << "the new world shows the player it hid";
    ASSERT_TRUE(World()->StartParams().has_value());
    EXPECT_EQ(World()->StartParams()->PlaySound, "Corwin_Pipe_Out");
}

TEST_F(FPassageTest, APipeChangesTheWorldAtOnce) {
    FUnit* pipe = LoadWith("Pipe", "Other.Arrive");
    ASSERT_NE(pipe, nullptr);
    EXPECT_TRUE(Use(pipe));
    EXPECT_FALSE(World()->InputEnabled()) << "the change has begun";
    for (int frame = 0; frame < 600 && MapName() != "Other"; ++frame) StepFrames(1);
    ASSERT_TRUE(StepUntilStarted());
    EXPECT_EQ(Player()->TilePosition(), (FPoint2{4, 2}));
}

// A passage plays the pipe's sounds going in and coming out unless its placement names its own, as the
// lighthouse's stair does.
TEST_F(FPassageTest, APassageNamesItsOwnSoundsOrPlaysThePipes) {
    Place("Pipe", "Pipe", {2, 3}, {{"LeadsTo", "Other.Arrive"}});
    Place("Stair", "Pipe", {6, 3},
          {{"LeadsTo", "Other.Arrive"}, {"EnterSound", "Stair_Climb"}, {"ArrivalSound", "Stair_Top"}});
    ASSERT_NE(Load(), nullptr);
    const auto pipe = game::FPassage::Read(*UnitNamed("Pipe"), "Pipe");
    const auto stair = game::FPassage::Read(*UnitNamed("Stair"), "Pipe");
    ASSERT_TRUE(pipe && stair);
    EXPECT_EQ(pipe->EnterSound, game::FPassage::cEnterSound);
    EXPECT_EQ(pipe->StartParams.PlaySound, game::FPassage::cArrivalSound);
    EXPECT_EQ(stair->EnterSound, "Stair_Climb");
    EXPECT_EQ(stair->StartParams.PlaySound, "Stair_Top");
}

struct BadTarget {
    const char* proto;
    const char* leadsTo;
    std::size_t warnings;
};

class FPassageBadTargetTest : public FPassageTest, public testing::WithParamInterface<BadTarget> {};

// Nowhere to go: the player stays, seen and in control.
TEST_P(FPassageBadTargetTest, APassageWithoutAWorldToGoToLeavesThePlayerWhereItWas) {
    const BadTarget c = GetParam();
    FUnit* passage = LoadWith(c.proto, c.leadsTo);
    ASSERT_NE(passage, nullptr);
    const FPoint2 start = Player()->TilePosition();
    // Capturing starts after the load, so the count covers just what is logged from the use of the
    // passage onwards.
    testing_support::CapturedLog log;
    EXPECT_TRUE(Use(passage));
    for (int frame = 0; frame < 240; ++frame) StepFrames(1);
    EXPECT_EQ(MapName(), "Arena");
    EXPECT_EQ(log.CountContaining("which is not in the correct format"), c.warnings);
    EXPECT_EQ(Player()->TilePosition(), start);
    EXPECT_TRUE(Player()->GO()->ActiveSelf());
    EXPECT_TRUE(Player()->AI()->InputEnabled());
    EXPECT_TRUE(World()->InputEnabled());
}

// An empty target gives no format warning and one without a dot gives one. The last two are well
// formed but name a map or an entry that does not exist, so the count stays at 0. The index keeps
// the generated names apart, as in Pool0 and Pool1.
INSTANTIATE_TEST_SUITE_P(Targets, FPassageBadTargetTest,
                         testing::Values(BadTarget{"Pool", "", 0}, BadTarget{"Pool", "Other", 1},
                                         BadTarget{"Pipe", "Other", 1}, BadTarget{"Pool", "Nowhere.Arrive", 0},
                                         BadTarget{"Pool", "Arena.Missing", 0}),
                         [](const auto& info) { return info.param.proto + std::to_string(info.index); });

TEST_F(FPassageTest, ALeapEndsWithItsWorld) {
    FUnit* pool = LoadWith("Pool", "Other.Arrive");
    ASSERT_NE(pool, nullptr);
    // The reference keeps the player alive past its world, so that it can still be examined after
    // DestroyWorld.
    engine::Ref<FUnit> player(Player());
    EXPECT_TRUE(Use(pool));
    StepFrames(5);
    game::FApp::DestroyWorld(false);
    for (int frame = 0; frame < 120; ++frame) StepFrames(1);
    EXPECT_EQ(World(), nullptr);
    EXPECT_EQ(player->IdleAnim(), "Idle") << "the leap went no further";
    EXPECT_TRUE(player->GO()->ActiveSelf());
}

TEST_F(FPassageTest, APoolIntoItsOwnMapShowsThePlayerAtTheEntryAndGivesControlBack) {
    map.Entries = {{"Corner", {2, 4}, "", -1}};
    FUnit* pool = LoadWith("Pool", "Arena.Corner");
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(Use(pool));
    // The map's name is Arena before and after, so there is no change of name to wait for and a
    // fixed number of frames is stepped.
    for (int frame = 0; frame < 240; ++frame) StepFrames(1);
    EXPECT_EQ(Player()->TilePosition(), (FPoint2{2, 4}));
    EXPECT_EQ(Player()->Position(), engine::Vector3(2, 4, Player()->Position().z));
    EXPECT_TRUE(Player()->GO()->ActiveSelf());
    EXPECT_TRUE(Player()->AI()->InputEnabled());
}

TEST_F(FPassageTest, APoolForTheDefaultCharacterSwitchesToItUncollected) {
    // With no such map to go to, the player stays here and the switch of character can be seen by
    // itself.
    FUnit* pool = LoadWith("GarrickPool", "Nowhere.Arrive");
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(Use(pool));
    EXPECT_EQ(game::FApp::PlayerStats->CurrentCharacter(), "Garrick");
}

class FPassageRefusedTest : public FPassageTest, public testing::WithParamInterface<const char*> {};

// A character the player cannot become, or one that does not satisfy the pool either: the character stays, and
// the interaction falls through to the unit's own handling.
TEST_P(FPassageRefusedTest, APoolThePlayerMayNotUseIsLeftToItsUnit) {
    // ShutPool is the subtle case: becoming Garrick would meet its first requirement, as
    // GarrickPool shows, but quest 99 would still be lacking, so no switch may happen at all.
    FUnit* pool = LoadWith(GetParam(), "Other.Arrive");
    ASSERT_NE(pool, nullptr);
    EXPECT_FALSE(Use(pool));
    EXPECT_EQ(game::FApp::PlayerStats->CurrentCharacter(), "Hero");
    for (int frame = 0; frame < 120; ++frame) StepFrames(1);
    EXPECT_EQ(MapName(), "Arena");
    EXPECT_TRUE(Player()->GO()->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Pools, FPassageRefusedTest, testing::Values("MiraPool", "ShutPool"));

}  // namespace

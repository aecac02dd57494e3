/*
 * Checks how containers give up their loot: chests opened by an "Interact" message and openables
 * broken by "Attacked" messages. The tests send these messages straight from a unit, so who sent
 * them matters as much as what was sent. Loot comes later than the message, so game time is
 * stepped in turns before looking for it by its name, which joins "Loot", the container's name and
 * the result's name. The openable fixtures build on the chest fixture and add a Pot to its
 * prototypes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/FPlayerStats.h"
#include "data/FProtoUnitStartData.h"
#include "units/props/PropsFixture.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace {

using game::FUnit;
using game::FUnitAIChest;
using game::FUnitAIOpenable;

class FUnitAIChestTest : public testing_support::PropsFixture {
protected:
    void SetUp() override {
        PropsFixture::SetUp();
        // Treasure's result names the Gem unit and carries DBID 1, the same ID as the Ruby
        // collectible loaded below. Pouch leads to a CoinBag, which in turn pays out one Coin.
        LoadLoot(R"(<Table Name="Treasure"><Result Name="Gem" DBID="1"/></Table>
            <Table Name="Pouch"><Result Name="CoinBag"/></Table>
            <Table Name="OneCoin"><Result Name="Coin"/></Table>)");
        LoadCollectibles(R"(<ProtoCollectible Name="Ruby" DBID="1"/>)");
    }
    std::string ExtraPrototypes() const override {
        return R"(
            <ProtoUnit Name="Chest" Prefab="Unit" Visual="Unit" AI="Chest" LootTable="Pouch"/>
            <ProtoUnit Name="CoinBag" Prefab="Unit" Visual="Unit" AI="Collectible" Obstructs="false" LootTable="OneCoin"/>
            <ProtoUnit Name="FarChest" Prefab="Unit" Visual="Unit" AI="Chest" LootTable="Treasure">
                <Tag Name="DontDropLootOnPlayer"/></ProtoUnit>
            <ProtoUnit Name="Gem" Prefab="Unit" Visual="Unit" AI="Collectible" Obstructs="false"/>
            <ProtoUnit Name="Brute" Prefab="Unit" Visual="Unit" AI="Recorder"/>)";
    }
};

TEST_F(FUnitAIChestTest, AChestOpensOnceAndItsLootIsTakenOnThePlayersTileWithAFanfare) {
    Place("Chest", "Chest", {3, 2});
    ASSERT_NE(Load(), nullptr);
    FUnit* chest = UnitNamed("Chest");

    EXPECT_TRUE(Player()->SendMessage(chest, "Interact"));
    EXPECT_TRUE(chest->IsPlayingAnim("Open"));
    // The save is written as soon as the message is handled, while the lid is still opening.
    EXPECT_EQ(Saved(chest, "ChestOpened"), "True");
    // A second interaction while the lid opens gives nothing more.
    StepGameSeconds(cTurnSeconds / 2);
    Player()->SendMessage(chest, "Interact");
    StepGameSeconds(cTurnSeconds);
    StepFrames(3);
    EXPECT_EQ(World()->State(), game::FWorld::GameState::LOGIC_PAUSED) << "the find is held up in a fanfare";
    StepGameSeconds(8.0f);
    EXPECT_EQ(game::FApp::PlayerStats->Coins(), 1) << "one bag, taken once";
    EXPECT_EQ(UnitNamed("Loot_Chest_CoinBag"), nullptr) << "the fanfare's find is gone from the room";

    // The reloaded chest is built anew from its prototype, so its opened idle can only come from
    // the saved value. The old pointer belongs to the destroyed world and has to be looked up
    // again.
    game::FApp::DestroyWorld(false);
    StepFrames(2);
    ASSERT_NE(LoadWorld(map.Name), nullptr);
    chest = UnitNamed("Chest");
    EXPECT_EQ(chest->IdleAnim(), "Idle_Opened");
    // The message is still consumed by an opened chest, so the return value alone does not tell
    // whether it opened.
    EXPECT_TRUE(Player()->SendMessage(chest, "Interact"));
    EXPECT_FALSE(chest->IsPlayingAnim("Open")) << "an opened chest stays open";
}

TEST_F(FUnitAIChestTest, OnlyThePlayerOpensAChestAndLootKeptOffThePlayerStillHasItsFanfare) {
    Place("Chest", "FarChest", {5, 3});
    Place("Brute", "Brute", {6, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* chest = UnitNamed("Chest");
    EXPECT_TRUE(UnitNamed("Brute")->SendMessage(chest, "Interact")) << "taken, without effect";
    EXPECT_FALSE(AIOf<FUnitAIChest>(chest)->Opened());

    // The loot is asked for directly, without opening the chest. No frame is stepped before the
    // queue is read, so the new entry is still waiting to be spawned and is the last one.
    AIOf<FUnitAIChest>(chest)->DoLoot();
    const auto& queued = chest->Room()->UnitsToSpawn();
    ASSERT_FALSE(queued.empty());
    const auto& loot = queued.back();
    EXPECT_TRUE(loot->DoFanfare);
    EXPECT_NE(loot->Position, Player()->TilePosition());
    const auto* dropped = dynamic_cast<const game::FProtoDroppedLootStartData*>(loot.get());
    ASSERT_NE(dropped, nullptr);
    EXPECT_TRUE(dropped->IsDroppedLoot) << "it arcs out as dropped loot does";
}

// One row of the openable test: name becomes the test's suffix, tags is markup inserted into the
// Pot's prototype, byPlayer picks the attacker and breaks is the expected outcome.
struct OpenableCase {
    const char* name;
    const char* tags;
    bool byPlayer;
    bool breaks;
};

class FUnitAIOpenableTest : public FUnitAIChestTest, public testing::WithParamInterface<OpenableCase> {
protected:
    std::string ExtraPrototypes() const override {
        return FUnitAIChestTest::ExtraPrototypes() +
               R"(<ProtoUnit Name="Pot" Prefab="Unit" Visual="Unit" AI="Openable" Health="3" LootTable="Treasure">)" +
               GetParam().tags + "</ProtoUnit>";
    }
};

TEST_P(FUnitAIOpenableTest, AnOpenableBreaksOnItsLastHitAndDropsItsLootAfterTheHit) {
    const OpenableCase& c = GetParam();
    Place("Pot", "Pot", {5, 3});
    Place("Brute", "Brute", {6, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* pot = UnitNamed("Pot");
    FUnit* attacker = c.byPlayer ? Player() : UnitNamed("Brute");

    // The Pot has Health 3, so the third hit is the last. Only the first two are checked inside
    // the loop, because the outcome of the third depends on the case.
    for (int hit = 1; hit <= 3; ++hit) {
        EXPECT_TRUE(attacker->SendMessage(pot, "Attacked")) << "every attack is consumed";
        if (hit < 3) {
            EXPECT_TRUE(pot->Obstructs()) << "intact after hit " << hit;
        }
        // A little more than a turn passes, so each attack has played out before the next one and
        // the last has before the checks.
        StepGameSeconds(cTurnSeconds + 0.1f);
    }
    // This holds in every case, for a broken pot too: Health is only the number of hits needed.
    EXPECT_EQ(pot->HP(), 3) << "hits are counted, not taken off its health";
    // Breaking clears both flags together. A pot that withstood the attacker still blocks its tile
    // and can still be interacted with.
    EXPECT_EQ(!pot->Obstructs(), c.breaks);
    EXPECT_EQ(pot->Interactable(), !c.breaks);
    StepFrames(30);
    EXPECT_EQ(UnitNamed("Loot_Pot_Gem") != nullptr, c.breaks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FUnitAIOpenableTest,
    testing::Values(OpenableCase{"ThePlayer", "", true, true}, OpenableCase{"AnotherUnit", "", false, false},
                    OpenableCase{"AnotherUnitWhenAllowed", R"(<Tag Name="AICanOpen"/>)", false, true}),
    [](const testing::TestParamInfo<OpenableCase>& info) { return std::string(info.param.name); });

class FUnitAIOpenableDespawnTest : public FUnitAIChestTest {
protected:
    std::string ExtraPrototypes() const override {
        return FUnitAIChestTest::ExtraPrototypes() +
               R"(<ProtoUnit Name="Pot" Prefab="Unit" Visual="Unit" AI="Openable" Health="1" LootTable="Treasure">
                    <Tag Name="DespawnOnOpen"/></ProtoUnit>)";
    }
};

TEST_F(FUnitAIOpenableDespawnTest, AnOpenableThatVanishesOnOpeningStillDropsItsLootAfterTheHit) {
    Place("Pot", "Pot", {5, 3});
    ASSERT_NE(Load(), nullptr);
    // With Health 1 the first attack is the last. No pointer to the pot is kept, since it is gone
    // two frames later.
    Player()->SendMessage(UnitNamed("Pot"), "Attacked");
    StepFrames(2);
    EXPECT_EQ(UnitNamed("Pot"), nullptr) << "gone at once";
    EXPECT_EQ(UnitNamed("Loot_Pot_Gem"), nullptr) << "the loot waits for the hit to play out";
    // The pot no longer exists by now, so the pending drop must not depend on it.
    StepGameSeconds(cTurnSeconds + 0.5f);
    EXPECT_NE(UnitNamed("Loot_Pot_Gem"), nullptr);
}

}  // namespace

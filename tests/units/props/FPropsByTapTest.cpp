/*
 * Drives chests, coins and pushable blocks through screen taps alone, so a tap has to pass through
 * the player's behaviour, including any walk, before the prop reacts. Each test sets the screen
 * and loads the map, taps a tile, then steps enough game time for the walk and the effect to
 * finish. The results are read from the coin count and from tile positions.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/FPlayerStats.h"
#include "units/PlayerFixture.h"
#include "units/props/PropsFixture.h"
#include "world/FWorld.h"

namespace {

using game::FUnit;

/// The puzzle pieces and pickups as the game plays them: by taps on the world, through the player's behaviour.
class FPropsByTapTest : public testing_support::PropsFixtureOn<testing_support::PlayerFixture> {
protected:
    void SetUp() override {
        PropsFixtureOn::SetUp();
        // The loot is nested: the chest drops a CoinBag, which is itself a collectible whose own
        // table gives one Coin. One opened chest is therefore worth exactly one coin.
        LoadLoot(R"(<Table Name="Pouch"><Result Name="CoinBag"/></Table>
            <Table Name="OneCoin"><Result Name="Coin"/></Table>)");
    }
    std::string ExtraPrototypes() const override {
        return R"(
            <ProtoUnit Name="Chest" Prefab="Unit" Visual="Unit" AI="Chest" LootTable="Pouch">
                <Tag Name="Interactable"/></ProtoUnit>
            <ProtoUnit Name="CoinBag" Prefab="Unit" Visual="Unit" AI="Collectible" Obstructs="false" LootTable="OneCoin"/>
            <ProtoUnit Name="Coin" Prefab="Unit" Visual="Unit" AI="Collectible" Obstructs="false" LootTable="OneCoin"/>
            <ProtoUnit Name="TapBlock" Prefab="Unit" Visual="Unit" AI="Recorder">
                <Tag Name="Pushable"/><Tag Name="Interactable"/></ProtoUnit>)";
    }
    int Coins() const { return game::FApp::PlayerStats->Coins(); }
};

TEST_F(FPropsByTapTest, TapsOpenAChestWhoseLootIsTakenAtOnceAndPickUpACoin) {
    Place("Chest", "Chest", {2, 1});
    Place("Coin", "Coin", {7, 1});
    UseScreen(1334, 750);
    ASSERT_NE(Load(), nullptr);

    EXPECT_TRUE(TapTile({2, 1}));
    StepGameSeconds(3.0f);
    EXPECT_TRUE(AIOf<game::FUnitAIChest>(UnitNamed("Chest"))->Opened());
    // This time covers the loot's drop and its pickup, with no further tap.
    StepGameSeconds(8.0f);
    EXPECT_EQ(Coins(), 1) << "the chest's bag, taken on the player's tile";

    EXPECT_TRUE(TapTile({7, 1}));
    StepGameSeconds(4.0f);
    // The count runs on from the chest: one coin from the bag and one from the floor.
    EXPECT_EQ(Coins(), 2);
}

TEST_F(FPropsByTapTest, ATapOnABlockPushesItFromBesideItAndAfterTheWalkToIt) {
    // The player starts at (2, 2); the hole at (4, 2) makes the far block's walk go round.
    Place("Near", "TapBlock", {2, 3});
    Place("Far", "TapBlock", {6, 2});
    UseScreen(1334, 750);
    ASSERT_NE(Load(), nullptr);
    FUnit* near = UnitNamed("Near");
    FUnit* far = UnitNamed("Far");

    EXPECT_TRUE(TapTile({2, 3}));
    StepGameSeconds(2.0f);
    EXPECT_EQ(near->TilePosition(), (math::FPoint2{2, 4})) << "pushed away from the player, who stood beside it";
    EXPECT_EQ(Player()->TilePosition(), (math::FPoint2{2, 2}));

    EXPECT_TRUE(TapTile({6, 2}));
    StepGameSeconds(5.0f);
    const math::FPoint2 at = far->TilePosition();
    // The side the player arrives on decides the direction of the push, so each of the four
    // neighbours is accepted. (7, 2) gives 1 + 0 = 1, while a diagonal such as (7, 3) gives 2 and
    // an unmoved block gives 0.
    EXPECT_EQ(std::abs(at.x - 6) + std::abs(at.y - 2), 1) << "one tile on from where it stood";
}

}  // namespace

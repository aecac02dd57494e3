/*
 * Follows collectibles from lying on the floor to being taken, bought, eaten or spoiled. A unit is
 * set on the item's tile and two frames are stepped, after which the item loses its behaviour and
 * floats over its taker for a while before it is removed. Coins are read from the global player
 * stats, which also decide the colour of a price label. Many checks depend on timing, so the steps
 * are chosen to fall on either side of a deadline.
 */
#include <gtest/gtest.h>

#include "anim/actions/FDelayedDestroyQueue.h"
#include "app/FPlayerStats.h"
#include "math/FRandom.h"
#include "support/TesseraFixture.h"
#include "text/FLabel.h"
#include "text/FLabelDropshadow.h"
#include "ui2d/FNode.h"
#include "ui2d/FStage.h"
#include "units/props/PropsFixture.h"
#include "world/FWorld.h"

namespace {

using game::FUnit;

class FUnitAICollectibleTest : public testing_support::PropsFixture {
protected:
    void SetUp() override {
        PropsFixtureOn::SetUp();
        // The world puts its stage for price labels and floating texts into the interface driver.
        anim::FDelayedDestroyQueue::Reset();
        // The queue is global, so it is cleared before it is set up, in case an earlier test left
        // something in it. Both it and the interface driver must be ready before Load creates the
        // world.
        anim::FDelayedDestroyQueue::Init();
        ui2d::Tessera::Create(std::make_unique<testing_support::FakeTesseraPlatform>())
            ->Init(testing_support::GameTesseraParams());
        LoadLoot(R"(<Table Name="OneCoin"><Result Name="Coin"/></Table>)");
    }
    std::string ExtraPrototypes() const override {
        // The enemies differ in one trait each: Brute can walk and be lured, Sloth has no Speed,
        // and Rock is immune to stun. Lamp is the only item with a price.
        return R"(
            <ProtoUnit Name="Coin" Prefab="Unit" Visual="Unit" AI="Collectible" Obstructs="false" LootTable="OneCoin"/>
            <ProtoUnit Name="Lamp" Prefab="Unit" Visual="Unit" AI="Collectible" Obstructs="false" PurchasePrice="10"/>
            <ProtoUnit Name="Treat" Prefab="Unit" Visual="Unit" AI="ChillbarCollectible" Obstructs="false"/>
            <ProtoUnit Name="Brute" Prefab="Unit" Visual="Unit" AI="Enemy" Speed="4">
                <Tag Name="EnemyCharacter"/></ProtoUnit>
            <ProtoUnit Name="Sloth" Prefab="Unit" Visual="Unit" AI="Enemy"><Tag Name="EnemyCharacter"/></ProtoUnit>
            <ProtoUnit Name="Rock" Prefab="Unit" Visual="Unit" AI="Enemy" Speed="4" ImmuneToStun="true">
                <Tag Name="EnemyCharacter"/></ProtoUnit>)";
    }
    void TearDown() override {
        // The base goes first, so that the queue still exists while the fixture is taken down.
        PropsFixtureOn::TearDown();
        anim::FDelayedDestroyQueue::Reset();
    }
    static game::FPlayerStats& Stats() { return *game::FApp::PlayerStats; }
    void Walk(FUnit* unit, math::FPoint2 tile) {
        // The unit is put on the tile directly, without a path. The two frames give the items
        // there time to notice it.
        unit->SetTilePosition(tile, true);
        StepFrames(2);
    }
    int FlyOffTexts() const {
        int count = 0;
        // Only direct children of the stage are counted, by the prefix of their names.
        for (const auto& child : World()->RenderStage()->Children())
            count += child->Name.starts_with("FlyoffText_") ? 1 : 0;
        return count;
    }
    static game::FUnitAIEnemy* Enemy(FUnit* unit) { return AIOf<game::FUnitAIEnemy>(unit); }
};

TEST_F(FUnitAICollectibleTest, ACoinIsTakenByThePlayerNotAnEnemyAndFloatsOverThePlayerUntilItShrinksAway) {
    Place("Coin", "Coin", {4, 3});
    Place("Brute", "Brute", {7, 1});
    ASSERT_NE(Load(), nullptr);
    FUnit* coin = UnitNamed("Coin");
    Walk(UnitNamed("Brute"), {4, 3});
    // The enemy leaves the tile again, so the player comes to a coin with nobody on it.
    Walk(UnitNamed("Brute"), {7, 1});
    EXPECT_EQ(Stats().Coins(), 0) << "an enemy leaves ordinary loot lying";

    Walk(Player(), {4, 3});
    EXPECT_EQ(Stats().Coins(), 1);
    ASSERT_EQ(Player()->FloatyLoots().size(), 1u);
    EXPECT_EQ(coin->AI(), nullptr) << "the floating item has no behaviour left";
    EXPECT_FALSE(coin->Interactable());
    // The coin floats for one second and shrinks for a quarter. At 0.5 s it is still there to be
    // measured; the further second takes it past 1.25 s, so from then on it is looked up by name
    // and not through the old pointer.
    StepGameSeconds(0.5f);
    EXPECT_GT(coin->Position().y, Player()->Position().y + 0.5f) << "it floats over the player's head";
    StepGameSeconds(1.0f);
    EXPECT_EQ(UnitNamed("Coin"), nullptr);
    EXPECT_TRUE(Player()->FloatyLoots().empty());
    EXPECT_EQ(Stats().Coins(), 1);
}

TEST_F(FUnitAICollectibleTest, GoodsAreBoughtOnlyWhenAffordableAndTheirPriceShowsWhetherTheyAre) {
    Place("Lamp", "Lamp", {4, 3});
    // Set before loading, so the label is created with the player one coin short of the price.
    Stats().SetCoins(9);
    ASSERT_NE(Load(), nullptr);
    FUnit* lamp = UnitNamed("Lamp");
    text::FLabelDropshadow* price = lamp->PurchasePriceLabel();
    ASSERT_NE(price, nullptr);
    ASSERT_NE(lamp->UINode(), nullptr);
    EXPECT_EQ(lamp->UINode()->Stage(), World()->RenderStage());
    EXPECT_EQ(price->Text(), "10");
    const engine::Color red{1, 0, 0, 1};
    EXPECT_EQ(price->Label()->Color(), red);
    // No frame is stepped before the check: the colour follows the coin count at once.
    Stats().SetCoins(10);
    EXPECT_EQ(price->Label()->Color(), engine::Color::Black()) << "a coin more and it is affordable";
    Stats().SetCoins(9);

    Walk(Player(), {4, 3});
    EXPECT_EQ(Stats().Coins(), 9);
    EXPECT_NE(UnitNamed("Lamp"), nullptr);
    EXPECT_EQ(FlyOffTexts(), 1) << "it says the player cannot afford it";

    Stats().SetCoins(12);
    // Now the money would do, but a purchase is tried only when a unit steps onto the tile. The
    // player has to leave and come back, and then 12 - 10 leaves 2.
    StepFrames(5);
    EXPECT_EQ(Stats().Coins(), 12) << "standing on it does not try again";
    Walk(Player(), {3, 3});
    Walk(Player(), {4, 3});
    EXPECT_EQ(Stats().Coins(), 2);
    EXPECT_EQ(lamp->PurchasePriceLabel(), nullptr) << "the price goes with the sale";
    EXPECT_EQ(lamp->UINode(), nullptr);
}

TEST_F(FUnitAICollectibleTest, APriceShowsOnlyWhileItsRoomIsTheOneShown) {
    UseTwoRooms();
    Place("Lamp", "Lamp", {15, 2});
    ASSERT_NE(Load(), nullptr);
    FUnit* lamp = UnitNamed("Lamp");
    // The node exists even while the room is hidden. Only its stage tells whether the price is
    // shown.
    ASSERT_NE(lamp->UINode(), nullptr);
    EXPECT_EQ(lamp->UINode()->Stage(), nullptr) << "the lamp's room is not shown";
    World()->ForceChangeCurrentRoom(lamp->Room(), true);
    StepFrames(2);
    EXPECT_EQ(lamp->UINode()->Stage(), World()->RenderStage());
    // The front room is the one shown at the start. Two seconds pass before the check, by which
    // time the room left behind has been hidden.
    World()->ForceChangeCurrentRoom(World()->Rooms().front().Get(), true);
    StepGameSeconds(2.0f);
    EXPECT_EQ(lamp->UINode()->Stage(), nullptr) << "a room left behind hides its units and their prices";
}

TEST_F(FUnitAICollectibleTest, FindsTrailOverThePlayerEachGoingASecondAfterItsPickupAndNobodysDrawsAreDisturbed) {
    for (int i = 0; i < 3; ++i) Place("Coin" + std::to_string(i), "Coin", {3 + i, 3});
    ASSERT_NE(Load(), nullptr);
    std::vector<FUnit*> coins;
    for (int i = 0; i < 3; ++i) coins.push_back(UnitNamed("Coin" + std::to_string(i)));
    // Taken 0.4 s apart; each floats a second and then shrinks for a quarter.
    for (int i = 0; i < 3; ++i) {
        Walk(Player(), {3 + i, 3});
        // Walk has already used two frames, 2/60 s, so they are taken off to keep the pickups 0.4
        // s apart. After the last coin there is no wait, so all three are still floating.
        StepGameSeconds(i < 2 ? 0.4f - 2.0f / 60 : 0.0f);
    }
    ASSERT_EQ(Player()->FloatyLoots().size(), 3u);

    // The cluster draws its spread from a source of its own: the shared one goes on as it would have.
    math::FRandom::Generic().SetSeed(77);
    // Three frames pass with all three coins in the air. A single draw from the shared source
    // would move it on, and its next number would no longer be the first one of a fresh generator
    // with the same seed.
    StepFrames(3);
    math::FRandom expected(77);
    EXPECT_EQ(math::FRandom::Generic().NextInt(), expected.NextInt());

    // Gives one digit per coin in order of pickup, so "011" means that only the first is gone.
    const auto present = [this] {
        std::string names;
        for (int i = 0; i < 3; ++i) names += UnitNamed("Coin" + std::to_string(i)) ? "1" : "0";
        return names;
    };
    EXPECT_EQ(present(), "111");
    StepGameSeconds(0.65f);  // 1.45 s after the first
    EXPECT_EQ(present(), "011");
    // The second coin ends about 0.4 + 1.25 = 1.65 s after the first pickup and the third about
    // 0.8 + 1.25 = 2.05 s after it. Each step of 0.4 s therefore passes exactly one ending.
    StepGameSeconds(0.4f);
    EXPECT_EQ(present(), "001");
    StepGameSeconds(0.4f);
    EXPECT_EQ(present(), "000");
    EXPECT_EQ(Stats().Coins(), 3);
}

TEST_F(FUnitAICollectibleTest, AnEnemyLuredToATreatEatsItAndPaysNoAttentionForTenSeconds) {
    Place("Treat", "Treat", {4, 1});
    Place("Brute", "Brute", {8, 1});
    Place("Rock", "Rock", {8, 4});
    ASSERT_NE(Load(), nullptr);
    FUnit* brute = UnitNamed("Brute");
    StepGameSeconds(0.5f);
    EXPECT_FALSE(Enemy(brute)->PayingAttention()) << "lured";
    EXPECT_TRUE(Enemy(UnitNamed("Rock"))->PayingAttention()) << "what cannot be stunned is never lured";
    // The walk gets at most 180 frames, and the loop ends on the frame the treat is eaten. The ten
    // seconds below are thus counted from the meal and not from the lure.
    for (int frame = 0; frame < 180 && brute->FloatyLoots().empty(); ++frame) StepFrames(1);
    EXPECT_EQ(brute->TilePosition(), (math::FPoint2{4, 1}));
    ASSERT_EQ(brute->FloatyLoots().size(), 1u) << "eaten, it floats over the enemy";
    EXPECT_EQ(UnitNamed("Treat")->AI(), nullptr);
    // 9.5 s is just short of the ten seconds and one more second is just past them.
    StepGameSeconds(9.5f);
    EXPECT_FALSE(Enemy(brute)->PayingAttention());
    StepGameSeconds(1.0f);
    EXPECT_TRUE(Enemy(brute)->PayingAttention());
}

TEST_F(FUnitAICollectibleTest, ATreatNobodyTakesSpoilsAfterEightSecondsAndItsEnemyPaysAttentionAgain) {
    // The lured enemy never gets there: it has no speed.
    Place("Treat", "Treat", {4, 1});
    Place("Sloth", "Sloth", {8, 1});
    ASSERT_NE(Load(), nullptr);
    FUnit* sloth = UnitNamed("Sloth");
    StepGameSeconds(1.0f);
    // The treat remembers whom it lured, even though that enemy cannot move.
    EXPECT_EQ(AIOf<game::FUnitAIChillbarCollectible>(UnitNamed("Treat"))->CalledUnit(), sloth);
    // This makes 7.5 s, when the treat must still be there. The next second passes the
    // eight-second limit, and the enemy is released at once, without the ten seconds that eating
    // would cost.
    StepGameSeconds(6.5f);
    ASSERT_NE(UnitNamed("Treat"), nullptr);
    StepGameSeconds(1.0f);
    EXPECT_EQ(UnitNamed("Treat"), nullptr);
    EXPECT_TRUE(Enemy(sloth)->PayingAttention());
}

}  // namespace

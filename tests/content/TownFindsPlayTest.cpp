// The town's finds played with the shipped data: Mercer's goods are paid for in coins as Garrick steps onto them,
// the brass gull hides behind the quay's crates as a secret the lodestone's lamps point at, and the Cistern's sump,
// off the lever gallery, holds a figurine and a piece of heart. All of them are reached by taps.
#include <string>

#include <gtest/gtest.h>

#include "content/ShippedDataFixture.h"

#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitStartData.h"
#include "units/FUnit.h"
#include "world/FRoom.h"
#include "world/FTile.h"
#include "world/FWorld.h"

namespace content_tests {
namespace {

/// A walk across a room, with the fanfare of a find (about five seconds without input) after it.
constexpr float cFindSeconds = 15.0f;
constexpr float cWalkSeconds = 6.0f;
/// How far south of the shop's goods Garrick waits, clear of them all.
constexpr math::FPoint2 cBeforeTheShop{0, -2};

using TownFindsPlayTest = ShippedDataFixture;

// Garrick walks from below the goods onto them by a tap: short of the price nothing is taken, and once he has it
// all of it goes.
TEST_F(TownFindsPlayTest, MercersGoodsAreBoughtOnlyWithCoinsEnough) {
    struct Goods {
        const char* unit;
        const char* collectible;
        int price;
    };
    for (const Goods& goods : {Goods{"ShopLodestone", "Lodestone", 15}, Goods{"ShopRedCoat", "Outfit000", 20}}) {
        SCOPED_TRACE(goods.unit);
        ASSERT_NE(LoadWorld("Vesper"), nullptr);
        const engine::Weak<game::FUnit> item = UnitNamed(goods.unit);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->PurchasePrice(), goods.price);
        const math::FPoint2 shelf = item->TilePosition();
        const math::FPoint2 before = shelf + cBeforeTheShop;
        Enter("Room_0", before);

        game::FApp::PlayerStats->SetCoins(goods.price - 1);
        ASSERT_TRUE(TapTile(shelf));
        EXPECT_TRUE(StepUntil([&] { return Player()->TilePosition() == shelf; }, cWalkSeconds));
        StepGameSeconds(1.0f);
        EXPECT_FALSE(game::FApp::PlayerStats->HasCollectible(goods.collectible)) << "taken without the coins";
        EXPECT_EQ(game::FApp::PlayerStats->Coins(), goods.price - 1);
        ASSERT_TRUE(item);

        ASSERT_TRUE(TapTile(before));
        ASSERT_TRUE(StepUntil([&] { return Player()->TilePosition() == before; }, cWalkSeconds));
        game::FApp::PlayerStats->SetCoins(goods.price);
        ASSERT_TRUE(TapTile(shelf));
        EXPECT_TRUE(
            StepUntil([&] { return game::FApp::PlayerStats->HasCollectible(goods.collectible); }, cFindSeconds));
        EXPECT_EQ(game::FApp::PlayerStats->Coins(), 0);
    }
}

// The gull's nook opens at one end only: from the quay's start a tap on it takes Garrick round the crates, and its
// find is the secret one. The lamps count it from anywhere in the room, since it carries a collectible.
TEST_F(TownFindsPlayTest, TheGullBehindTheQuaysCratesIsASecretReachedByATap) {
    ASSERT_NE(LoadWorld("VesperQuay"), nullptr);
    const game::FUnit* gull = UnitNamed("CratesGull");
    ASSERT_NE(gull, nullptr);
    const math::FPoint2 nook = gull->TilePosition();
    EXPECT_TRUE(gull->ProtoUnit->IsTag("PlaySecretGet")) << "its fanfare plays the secret jingle";
    bool counted = false;
    for (const auto& start : gull->Room()->ActiveStartDatas())
        counted = counted || (start->IsSecret() && start->Position == nook);
    EXPECT_TRUE(counted) << "the lamps do not see it";
    for (const math::FPoint2 side : {math::FPoint2{0, -1}, math::FPoint2{1, -1}})
        EXPECT_FALSE(Tile(nook + side) && Tile(nook + side)->GetPassable()) << "the crates leave it open from the quay";

    ASSERT_TRUE(TapTile(nook));
    EXPECT_TRUE(StepUntil([] { return game::FApp::PlayerStats->HasCollectible("FigurineGull"); }, cFindSeconds));
}

// A room off the lever gallery's east wall: Garrick walks in from the gallery by taps and takes both of its finds.
TEST_F(TownFindsPlayTest, TheSumpOffTheLeverGalleryHoldsAFigurineAndAPieceOfHeart) {
    // From the gallery's floor through the opening, a tap a tile.
    const math::FPoint2 cWayIn[] = {{24, 14}, {25, 14}, {26, 14}, {27, 14}};
    ASSERT_NE(LoadWorld("Cistern"), nullptr);
    Enter("Room_3", cWayIn[0]);
    for (const math::FPoint2 step : cWayIn) {
        TapTile(step);
        EXPECT_TRUE(StepUntil([&] { return Player()->TilePosition() == step; }, cWalkSeconds)) << step.x;
    }
    ASSERT_TRUE(StepUntil([&] { return World()->CurrentRoom() == Room("Room_6"); }, cWalkSeconds));
    // The room is taller than the view: Garrick comes back to its middle, from where the view takes in either find.
    constexpr math::FPoint2 cMiddle{33, 14};
    for (const char* find : {"SumpRatFigurine", "SumpHeart"}) {
        SCOPED_TRACE(find);
        ASSERT_TRUE(StepUntil([&] { return TapTile(cMiddle); }, cWalkSeconds));
        EXPECT_TRUE(StepUntil([&] { return Player()->TilePosition() == cMiddle; }, cWalkSeconds));
        const game::FUnit* unit = UnitNamed(find);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->Room(), Room("Room_6"));
        const std::string collectible = unit->ProtoCollectibleName;
        ASSERT_TRUE(StepUntil([&] { return TapTile(unit->TilePosition()); }, cWalkSeconds));
        EXPECT_TRUE(StepUntil([&] { return game::FApp::PlayerStats->HasCollectible(collectible); }, cFindSeconds));
    }
}

}  // namespace
}  // namespace content_tests

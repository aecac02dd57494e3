// The shipped worlds played with the shipped data: a new game starts in the town, and the cistern's puzzles are
// wired so that the block on the plate, the lever and the key card each open their door.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ShippedDataFixture.h"

#include "anim/actions/FDelayedDestroyQueue.h"
#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "data/FLootTableManager.h"
#include "data/FProtoCollectibleManager.h"
#include "data/FProtoWeaponManager.h"
#include "data/FProtoWorld.h"
#include "data/FTilesetManager.h"
#include "data/FWorldManager.h"
#include "engine/GameObject.h"
#include "engine/resources/Resources.h"
#include "support/WorldFixture.h"
#include "ui2d/FUtil.h"
#include "units/FUnit.h"
#include "units/FUnitAIEnemy.h"
#include "units/FUnitAIPlayer.h"
#include "units/FUnitActionMakers.h"
#include "units/FWeaponObj.h"
#include "units/actions/FUnitActionAttack.h"
#include "units/props/FUnitAIChest.h"
#include "units/props/FUnitAICollectible.h"
#include "units/props/FUnitAIPressurePlate.h"
#include "units/props/FUnitAITrigger.h"
#include "world/FRoom.h"
#include "world/FTile.h"
#include "world/FWorld.h"

namespace content_tests {
namespace {

/// Time for a door's opening to play and the door to go.
constexpr float cDoorSeconds = 2.0f;
/// Time for a walk of a few tiles and a push, and the most pushes one leg of the block's way takes.
constexpr float cPushSeconds = 2.5f;
constexpr int cMostPushes = 3;
/// The coins of the strongbox's loot table.
constexpr int cStrongboxCoins = 5;
/// Time for the strongbox's opening and the fanfare of each of its coins.
constexpr float cStrongboxSeconds = 30.0f;
/// Taps on a foe, and the time each one's walk and blow take.
constexpr int cMostTapsOnAFoe = 10;
constexpr float cTapSeconds = 0.8f;
/// Coins in Garrick's pocket at the shop, and the time for a walk across a room.
constexpr int cPocketMoney = 20;
constexpr float cWalkSeconds = 4.0f;

class ShippedWorldsPlayTest : public ShippedDataFixture {
protected:
    void SetUp() override {
        ShippedDataFixture::SetUp();
        game::FUnitAIPressurePlate::RegisterKind();
        game::FUnitAIChest::RegisterKind();
    }
    /// Removes every foe of the room, as if each had been beaten.
    void SendFoesAway(const std::string& room) {
        for (const auto& unit : Room(room)->Units())
            if (unit->IsTag("EnemyCharacter")) World()->RemoveUnit(unit.Get(), 0);
    }
    /// The maps that the loaded world's world map lays out, by name.
    static std::vector<std::string> WorldMapMaps() {
        World()->BuildMap();
        std::vector<std::string> names;
        if (engine::GameObject* root = game::FWorld::WorldMapGO())
            for (const auto& child : root->Children())
                if (child->Name() != game::FWorld::cMapArrowName &&
                    child->Name() != game::FWorld::cMapMarkersParentName)
                    names.push_back(child->Name());
        std::sort(names.begin(), names.end());
        return names;
    }
    /// A door is out of the way once it is gone or no longer obstructs.
    bool Opened(const std::string& door) const {
        const game::FUnit* unit = UnitNamed(door);
        return !unit || !unit->Obstructs();
    }
};

// The square with its shop: the price labels over the goods go with the world, which the fixture's count holds.
TEST_F(ShippedWorldsPlayTest, ANewGameStartsInTheTownWithGarrick) {
    game::FWorld* world = LoadWorld("Vesper");
    ASSERT_NE(world, nullptr);
    ASSERT_TRUE(game::FApp::WorldManager->DefaultWorldName);
    EXPECT_EQ(*game::FApp::WorldManager->DefaultWorldName, "Vesper");
    const game::FProtoWorld* quay = game::FApp::WorldManager->GetProtoWorld("VesperQuay");
    ASSERT_NE(quay, nullptr);
    EXPECT_EQ(quay->MapPack(), world->ProtoWorld()->MapPack()) << "the square and the quay are one place";
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->ProtoUnit->Name(), "Garrick");
    for (const char* goods : {"ShopTonic", "ShopFigurine"}) {
        const game::FUnit* unit = UnitNamed(goods);
        ASSERT_NE(unit, nullptr) << goods;
        EXPECT_GT(unit->PurchasePrice(), 0) << goods;
    }
}

TEST_F(ShippedWorldsPlayTest, TapsBuyAtTheSquaresShopAndWalkGarrickIntoTheLane) {
    ASSERT_NE(LoadWorld("Vesper"), nullptr);
    game::FApp::PlayerStats->SetCoins(cPocketMoney);
    const engine::Weak<game::FUnit> tonic = UnitNamed("ShopTonic");
    ASSERT_TRUE(tonic);
    const int price = tonic->PurchasePrice();
    ASSERT_TRUE(TapTile(tonic->TilePosition()));
    StepGameSeconds(cWalkSeconds);
    EXPECT_EQ(game::FApp::PlayerStats->Coins(), cPocketMoney - price);
    EXPECT_TRUE(!tonic || !tonic->AliveAndWell()) << "the tonic was taken";

    // The square's way east: its passable tiles on the room's right edge.
    game::FRoom* square = World()->CurrentRoom();
    ASSERT_EQ(square, Room("Room_0"));
    const int edge = square->X() + square->Width() - 1;
    std::optional<math::FPoint2> exit;
    for (int y = square->Y(); y < square->Y() + square->Height() && !exit; ++y)
        if (const game::FTile* tile = Tile({edge, y}); tile && tile->TerrainPassable()) exit = math::FPoint2{edge, y};
    ASSERT_TRUE(exit);
    for (int tap = 0; tap < cMostTapsOnAFoe && World()->CurrentRoom() == square; ++tap) {
        TapTile(*exit);
        StepGameSeconds(cWalkSeconds);
    }
    EXPECT_EQ(World()->CurrentRoom(), Room("Room_1")) << "Tallow Lane";
}

TEST_F(ShippedWorldsPlayTest, TheBlockPushedOntoThePlateOpensThePlateHallDoor) {
    ASSERT_NE(LoadWorld("Cistern"), nullptr);
    Enter("Room_1", {17, 29});
    game::FUnit* block = UnitNamed("HallBlock");
    ASSERT_NE(block, nullptr);
    ASSERT_FALSE(Opened("PlateDoor"));

    block->Push({1, 0}, 3, true, false, false);
    StepGameSeconds(1.5f);
    EXPECT_EQ(block->TilePosition(), (math::FPoint2{19, 27})) << "three tiles east, in the world's own tiles";
    block->Push({0, -1}, 3, true, false, false);
    StepGameSeconds(1.5f);
    EXPECT_EQ(block->TilePosition(), (math::FPoint2{19, 24})) << "the plate's tile";
    StepGameSeconds(cDoorSeconds);
    EXPECT_TRUE(Opened("PlateDoor"));
}

TEST_F(ShippedWorldsPlayTest, TapsPushTheBlockOntoThePlate) {
    ASSERT_NE(LoadWorld("Cistern"), nullptr);
    Enter("Room_1", {15, 27});
    SendFoesAway("Room_1");
    game::FUnit* block = UnitNamed("HallBlock");
    ASSERT_NE(block, nullptr);
    const math::FPoint2 plate = UnitNamed("HallPlate")->TilePosition();

    // Each tap on the block pushes it a tile away from Garrick, who walks up to it first when he is not beside it.
    const auto pushTo = [&](math::FPoint2 goal) {
        for (int push = 0; push < cMostPushes && block->TilePosition() != goal; ++push) {
            ASSERT_TRUE(TapTile(block->TilePosition()));
            StepGameSeconds(cPushSeconds);
        }
    };
    pushTo({plate.x, 27});
    EXPECT_EQ(block->TilePosition(), (math::FPoint2{plate.x, 27}));
    ASSERT_TRUE(TapTile({plate.x, 28})) << "round to the block's north side";
    StepGameSeconds(cPushSeconds);
    pushTo(plate);
    EXPECT_EQ(block->TilePosition(), plate);
    StepGameSeconds(cDoorSeconds);
    EXPECT_TRUE(Opened("PlateDoor"));
}

TEST_F(ShippedWorldsPlayTest, TapsPullTheLeverUnlockTheStrongDoorAndOpenTheStrongbox) {
    ASSERT_NE(LoadWorld("Cistern"), nullptr);
    Enter("Room_3", {21, 19});
    SendFoesAway("Room_3");
    StepGameSeconds(1.0f);
    ASSERT_TRUE(TapTile(UnitNamed("GalleryLever")->TilePosition()));
    StepGameSeconds(cDoorSeconds + cPushSeconds);
    EXPECT_TRUE(Opened("LeverDoor"));

    Enter("Room_4", {6, 8});
    game::FApp::PlayerStats->SetMaxKeyCards(1);
    game::FApp::PlayerStats->SetKeyCards(1);
    ASSERT_TRUE(TapTile(UnitNamed("StrongDoor")->TilePosition()));
    StepGameSeconds(cDoorSeconds + cPushSeconds);
    EXPECT_EQ(game::FApp::PlayerStats->KeyCards(), 0);
    EXPECT_TRUE(Opened("StrongDoor"));

    Enter("Room_2", {6, 15});
    const int before = game::FApp::PlayerStats->Coins();
    ASSERT_TRUE(TapTile(UnitNamed("StrongChest")->TilePosition()));
    StepGameSeconds(cStrongboxSeconds);
    EXPECT_EQ(game::FApp::PlayerStats->Coins(), before + cStrongboxCoins);
}

TEST_F(ShippedWorldsPlayTest, TheLeverOpensTheWayDownToTheSluiceCourt) {
    ASSERT_NE(LoadWorld("Cistern"), nullptr);
    Enter("Room_3", {21, 19});
    game::FUnit* lever = UnitNamed("GalleryLever");
    ASSERT_NE(lever, nullptr);
    // The gallery's rats are sent away, so that none of them knocks Garrick about while he pulls.
    SendFoesAway("Room_3");
    StepGameSeconds(1.0f);
    ASSERT_FALSE(Opened("LeverDoor"));

    Player()->SendMessage(lever, "Attacked");
    StepGameSeconds(cDoorSeconds);
    EXPECT_TRUE(Opened("LeverDoor"));
}

TEST_F(ShippedWorldsPlayTest, TheStrongroomDoorTakesTheKeyCard) {
    ASSERT_NE(LoadWorld("Cistern"), nullptr);
    Enter("Room_4", {6, 9});
    game::FUnit* door = UnitNamed("StrongDoor");
    ASSERT_NE(door, nullptr);
    EXPECT_FALSE(Room("Room_4")->UnlockDoor(door)) << "no key card yet";

    game::FApp::PlayerStats->SetMaxKeyCards(1);
    game::FApp::PlayerStats->SetKeyCards(1);
    EXPECT_TRUE(Room("Room_4")->UnlockDoor(door));
    EXPECT_EQ(game::FApp::PlayerStats->KeyCards(), 0);
    EXPECT_FALSE(door->Locked());
}

TEST_F(ShippedWorldsPlayTest, TheSluiceCourtShutsWhileItsFoesStandAndOpensWhenTheyFall) {
    ASSERT_NE(LoadWorld("Cistern"), nullptr);
    Enter("Room_5", {19, 9});
    game::FRoom* court = Room("Room_5");
    court->PlayerEntranceComplete();
    StepFrames(2);
    std::vector<game::FUnit*> gates;
    for (const auto& unit : court->Units())
        if (unit->Name.rfind("AutoDoor_", 0) == 0) gates.push_back(unit.Get());
    ASSERT_EQ(gates.size(), 3u) << "the way down from the gallery and the two tiles of the way west";
    for (game::FUnit* gate : gates) {
        EXPECT_EQ(gate->ProtoUnit->Name(), "SluiceGate");
        EXPECT_TRUE(gate->Obstructs());
    }

    SendFoesAway("Room_5");
    StepGameSeconds(cDoorSeconds);
    EXPECT_TRUE(court->RoomEncounterFinished());
    for (const auto& unit : court->Units()) EXPECT_NE(unit->Name.rfind("AutoDoor_", 0), 0u) << unit->Name;
}

TEST_F(ShippedWorldsPlayTest, TheStrongboxOpensAndGarrickTakesItsCoinsWhereHeStands) {
    ASSERT_NE(LoadWorld("Cistern"), nullptr);
    Enter("Room_2", {6, 16});
    game::FUnit* chest = UnitNamed("StrongChest");
    ASSERT_NE(chest, nullptr);
    const int before = game::FApp::PlayerStats->Coins();

    Player()->SendMessage(chest, "Interact");
    StepGameSeconds(cStrongboxSeconds);
    EXPECT_EQ(chest->GetSavedUnitInfo("ChestOpened"), "True");
    EXPECT_EQ(game::FApp::PlayerStats->Coins(), before + cStrongboxCoins);
    for (const auto& unit : Room("Room_2")->Units()) EXPECT_NE(unit->ProtoUnit->Name(), "Coin") << "left lying";
}

// Garrick's pole strikes the tile next to him: a tap on a constable walks him up beside the man, not a tile short of
// him where the swing falls short, and his blows bring the man down.
TEST_F(ShippedWorldsPlayTest, TapsOnAConstableWalkGarrickUpToHimAndTheBlowsLand) {
    ASSERT_NE(LoadWorld("Cistern"), nullptr);
    Enter("Room_5", {19, 9});
    Room("Room_5")->PlayerEntranceComplete();
    StepFrames(2);
    const engine::Weak<game::FUnit> constable = UnitNamed("Constable0");
    ASSERT_TRUE(constable);
    const int health = constable->HP();

    for (int tap = 0; tap < cMostTapsOnAFoe && constable && constable->HP() > 0; ++tap) {
        TapTile(constable->TilePosition());
        StepGameSeconds(cTapSeconds);
    }
    EXPECT_TRUE(!constable || constable->HP() < health) << "no blow landed";
    EXPECT_TRUE(!constable || constable->HP() <= 0) << "the constable still stands";
}

// A blow cut short by a hit before it lands fails, and Garrick's queue is free for the next tap.
TEST_F(ShippedWorldsPlayTest, AnAttackCutShortBeforeItsBlowFailsAndFreesTheQueue) {
    ASSERT_NE(LoadWorld("Cistern"), nullptr);
    Enter("Room_5", {17, 6});
    game::FUnit* constable = UnitNamed("Constable0");
    ASSERT_NE(constable, nullptr);
    const int health = constable->HP();
    game::FUnitAIBase* ai = Player()->AI();
    auto attack =
        engine::Make<game::FUnitActionAttack>(World()->GetNextActionID(), Player(), constable, true, "Attack");
    ASSERT_TRUE(ai->AddAction(attack));
    StepFrames(1);
    ASSERT_TRUE(Player()->IsPlayingAnim("Attack"));
    ASSERT_FALSE(attack->GetIsFinished());

    Player()->PlayAnim("Hit", false, std::nullopt, true);
    StepFrames(3);
    EXPECT_TRUE(attack->IsFailed());
    EXPECT_TRUE(ai->Actions().empty());
    EXPECT_EQ(constable->HP(), health) << "no blow came of it";
}

// The town's world map lays out its square and lane beside the quay; the lane chase is a pack of its own, so its
// two maps are not laid beside the town's.
TEST_F(ShippedWorldsPlayTest, TheTownsWorldMapShowsItsOwnTwoMapsAndTheChaseItsOwn) {
    ASSERT_NE(LoadWorld("Vesper"), nullptr);
    EXPECT_EQ(WorldMapMaps(), (std::vector<std::string>{"Vesper", "VesperQuay"}));
    ASSERT_NE(LoadWorld("WagonLane"), nullptr);
    EXPECT_EQ(WorldMapMaps(), (std::vector<std::string>{"WagonChase", "WagonLane"}));
}

}  // namespace
}  // namespace content_tests

// The weir mill played with the shipped data, by taps alone: its millrace, its lamplight and mirrors, and the
// honey bear of its honey store, each room's puzzle solved as a player would solve it.
#include <gtest/gtest.h>

#include "content/ShippedDataFixture.h"

#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "data/FDialogueManager.h"
#include "data/FProtoUnit.h"
#include "units/FUnit.h"
#include "units/enemies/FUnitAIBear.h"
#include "units/enemies/FUnitAICosmetic.h"
#include "units/enemies/FUnitAIDialogueSpace.h"
#include "units/enemies/FUnitAIHelperArrow.h"
#include "units/enemies/FUnitAINPC.h"
#include "units/props/FUnitAIChest.h"
#include "units/segments/FUnitAIEmitReflector.h"
#include "units/segments/FUnitAILaserSegment.h"
#include "units/segments/FUnitAIWaterSegment.h"
#include "world/FRoom.h"
#include "world/FTile.h"
#include "world/FWorld.h"

namespace content_tests {
namespace {

using math::FPoint2;

/// The map's rows; its plan counts rows from the top, the world from the bottom.
constexpr int cMapRows = 33;
/// Time for a walk across a room, with a push or a blow at its end.
constexpr float cWalkSeconds = 4.0f;
/// A ride through the culvert and its stop.
constexpr float cRideSeconds = 4.0f;
/// How long a crock holds the bear (the map's ResetTime), and a little over.
constexpr float cCrockSeconds = 8.0f;
/// How long the world takes to show a unit off before handing it a message.
constexpr float cRevealSeconds = 6.0f;
/// Time for the strongbox to open and drop its coins.
constexpr float cStrongboxSeconds = 30.0f;

/// A tile named as the plan draws it: columns from the left, rows from the top.
FPoint2 Plan(int x, int row) {
    return {x, cMapRows - 1 - row};
}

class WeirmillPlayTest : public ShippedDataFixture {
protected:
    void SetUp() override {
        ShippedDataFixture::SetUp();
        game::FUnitAIWaterSegment::RegisterKind();
        game::FUnitAILaserSegment::RegisterKind();
        game::FUnitAIEmitReflector::RegisterKind();
        game::FUnitAIBear::RegisterKinds();
        game::FUnitAIHelperArrow::RegisterKind();
        game::FUnitAICosmetic::RegisterKind();
        game::FUnitAIDialogueSpace::RegisterKind();
        game::FUnitAINPC::RegisterKind();
        game::FUnitAIChest::RegisterKind();
        // What a tap says is read from the game's dialogue.
        game::FApp::DialogManager = game::FDialogueManager::CreateFromFile("Data/Dialogue");
        ASSERT_NE(LoadWorld("Weirmill"), nullptr);
    }
    void TearDown() override {
        ShippedDataFixture::TearDown();
        game::FApp::DialogManager.reset();
    }
    /// Whether lamplight shows on the tile: a visible segment of a beam stands there.
    bool Lit(FPoint2 tile) const {
        const game::FTile* found = Tile(tile);
        if (!found) return false;
        for (const auto& unit : found->Units())
            if (unit && unit->Visible() && dynamic_cast<game::FUnitAILaserSegment*>(unit->AI())) return true;
        return false;
    }
    template <class T>
    static T* KindOf(game::FUnit* unit) {
        return unit ? dynamic_cast<T*>(unit->AI()) : nullptr;
    }
    /// Taps the tile and lets the walk, push or blow that it starts play out.
    void Tap(FPoint2 tile, float seconds = cWalkSeconds) {
        ASSERT_TRUE(TapTile(tile)) << tile.x << ", " << tile.y;
        StepGameSeconds(seconds);
    }
};

TEST_F(WeirmillPlayTest, TheHallShowsTheRaceAndTheLampWhereTheyDoNoHarm) {
    // The arrows and Garrick's thought go as he walks over them towards the weir.
    Tap(Plan(11, 3));
    EXPECT_EQ(UnitNamed("HallHint"), nullptr);
    EXPECT_EQ(UnitNamed("HallArrow0"), nullptr);
    EXPECT_NE(UnitNamed("HallArrow1"), nullptr) << "the arrow off his way stays";

    // The race carries whoever steps in onto the dry flags at its end.
    const int health = Player()->HP();
    Tap(Plan(6, 8), cRideSeconds);
    EXPECT_EQ(Player()->TilePosition(), Plan(9, 8));
    // The lamp lights its corner down to the wall, and nothing on his way.
    for (int row : {7, 8, 9}) EXPECT_TRUE(Lit(Plan(4, row))) << row;
    EXPECT_EQ(Player()->HP(), health);

    // The stuffed bear shrugs off a blow; the cog turns for nobody.
    game::FUnit* stuffed = UnitNamed("HallBear");
    ASSERT_NE(stuffed, nullptr);
    const int stuffing = stuffed->HP();
    Tap(stuffed->TilePosition());
    EXPECT_EQ(stuffed->HP(), stuffing);
    EXPECT_NE(UnitNamed("HallCog"), nullptr);
}

TEST_F(WeirmillPlayTest, TheWeirsCulvertTurnsBackWhoeverWadesInUntilALeverTurnsIt) {
    Enter("Room_1", Plan(17, 3));
    Tap(Plan(19, 5), cRideSeconds);
    EXPECT_EQ(Player()->TilePosition(), Plan(19, 3)) << "the race ran north and set him back on the walk";

    Tap(UnitNamed("WeirLeverN")->TilePosition());
    for (game::FUnit* water : World()->GetUnitsByName("Culvert"))
        EXPECT_EQ(KindOf<game::FUnitAIWaterSegment>(water)->FlowDirection(), -1);
    Tap(Plan(19, 4), cRideSeconds);
    EXPECT_EQ(Player()->TilePosition(), Plan(19, 8)) << "it carried him south through the weir";

    // From the south the other lever turns it back, so the way north is never lost.
    Tap(UnitNamed("WeirLeverS")->TilePosition());
    Tap(Plan(19, 7), cRideSeconds);
    EXPECT_EQ(Player()->TilePosition(), Plan(19, 3));
}

TEST_F(WeirmillPlayTest, ACratePushedDownTheSlotCutsTheLampRoomsBeamAndTheWayWestIsClear) {
    Enter("Room_3", Plan(19, 13));
    ASSERT_TRUE(Lit(Plan(15, 16)));
    game::FUnit* crate = UnitNamed("SlotCrate");
    ASSERT_NE(crate, nullptr);
    for (int push = 0; push < 4 && crate->TilePosition() != Plan(17, 16); ++push) Tap(crate->TilePosition());
    EXPECT_EQ(crate->TilePosition(), Plan(17, 16));
    EXPECT_TRUE(Lit(Plan(18, 16))) << "the light still reaches the crate";
    for (int x : {14, 15, 16}) EXPECT_FALSE(Lit(Plan(x, 16))) << x;

    Tap(crate->TilePosition());
    EXPECT_EQ(crate->TilePosition(), Plan(17, 16)) << "the wall under the slot holds it on the beam";

    const int health = Player()->HP();
    Tap(Plan(15, 18));
    EXPECT_EQ(Player()->TilePosition(), Plan(15, 18));
    EXPECT_EQ(Player()->HP(), health);
}

TEST_F(WeirmillPlayTest, TheMirrorRoomsLeverTurnsTheLightOffTheWayOut) {
    Enter("Room_2", Plan(11, 18));
    auto* mirror = KindOf<game::FUnitAIEmitReflector>(UnitNamed("WestMirror"));
    ASSERT_NE(mirror, nullptr);
    for (int x : {2, 6, 11}) EXPECT_TRUE(Lit(Plan(x, 19))) << x;

    Tap(UnitNamed("MirrorLever")->TilePosition());
    EXPECT_EQ(mirror->TotalTurns(), 1);
    for (int x : {2, 6, 11}) EXPECT_FALSE(Lit(Plan(x, 19))) << x;
    EXPECT_TRUE(Lit(Plan(1, 16))) << "the lamp still shines down the wall onto the mirror";

    const int health = Player()->HP();
    Tap(Plan(6, 20));
    EXPECT_EQ(Player()->TilePosition(), Plan(6, 20));
    EXPECT_EQ(Player()->HP(), health);
}

TEST_F(WeirmillPlayTest, CrocksDrawTheHoneyBearOutOfTheHedgeAndTheLastSendsItHome) {
    Enter("Room_4", Plan(6, 23));
    game::FUnit* bear = UnitNamed("Bruin");
    ASSERT_NE(bear, nullptr);
    // The bear's behaviour is made anew when it changes its mind, so it is looked up each time.
    const auto bruin = [&] { return KindOf<game::FUnitAIBear>(bear); };
    ASSERT_NE(bruin(), nullptr);
    const FPoint2 home = bear->TilePosition();

    // The crocks stand empty for Garrick: his blow draws nothing, and his tap is answered by a line.
    Tap(Plan(3, 27), 2.0f);
    game::FUnit* westCrock = UnitNamed("WestCrock");
    ASSERT_NE(westCrock, nullptr);
    Tap(westCrock->TilePosition(), 2.0f);
    EXPECT_EQ(bear->TilePosition(), home);
    EXPECT_FALSE(bruin() && bruin()->Eating()) << "an empty crock draws no bear";
    EXPECT_TRUE(World()->HasDialogue(westCrock)) << "a tap by anyone but Tobren says who fills the crocks";

    // Tobren fills them. Hit from beside it, the crock west of the hedge draws the bear out of the gap along its
    // row; it eats there while the honey lasts, and Tobren slips through behind it.
    game::FApp::PlayerStats->AddCollectible("Tobren");
    World()->SetPlayerCharacter("Tobren", false);
    StepFrames(2);
    Tap(westCrock->TilePosition(), 1.0f);
    ASSERT_TRUE(StepUntil([&] { return bruin() && bruin()->Eating(); }, cWalkSeconds));
    EXPECT_EQ(bear->TilePosition(), Plan(3, 28));
    Tap(Plan(11, 29), 3.0f);
    EXPECT_EQ(Player()->TilePosition(), Plan(11, 29));
    ASSERT_TRUE(StepUntil([&] { return bear->TilePosition() == home && bruin() && !bruin()->Eating(); }, cCrockSeconds))
        << "the honey ran out and the bear went back to its gap";

    // The last crock, east of the hedge: the bear eats and goes to its den for good.
    Tap(UnitNamed("LastCrock")->TilePosition(), 1.0f);
    ASSERT_TRUE(StepUntil([&] { return bruin() && bruin()->OnFinalBait(); }, cWalkSeconds));
    // The world shows the bear off before it goes, which holds the game a few seconds.
    ASSERT_TRUE(StepUntil([&] { return UnitNamed("Bruin") == nullptr; }, cRevealSeconds + cWalkSeconds));
    Tap(Plan(7, 28));
    EXPECT_EQ(Player()->TilePosition(), Plan(7, 28)) << "the gap is free";

    // A blow opens the cupboard's hatch for a while, and the strongbox stands behind it.
    game::FUnit* hatch = UnitNamed("CupboardHatch");
    ASSERT_NE(hatch, nullptr);
    Tap(hatch->TilePosition());
    EXPECT_FALSE(hatch->Obstructs());
    const int coins = game::FApp::PlayerStats->Coins();
    Tap(UnitNamed("StoreChest")->TilePosition(), cStrongboxSeconds);
    EXPECT_GT(game::FApp::PlayerStats->Coins(), coins);
    EXPECT_TRUE(game::FApp::PlayerStats->HasCollectible("SlingPouchMill")) << "the strongbox's sling pouch";
}

// The sack loft under the lamp room, beyond its beam: once the crate cuts the light, the way south leads to the
// mill's figurine.
TEST_F(WeirmillPlayTest, TheSackLoftBeyondTheLampRoomsBeamKeepsTheMillsFigurine) {
    Enter("Room_3", Plan(19, 13));
    game::FUnit* crate = UnitNamed("SlotCrate");
    ASSERT_NE(crate, nullptr);
    for (int push = 0; push < 4 && crate->TilePosition() != Plan(17, 16); ++push) Tap(crate->TilePosition());
    ASSERT_EQ(crate->TilePosition(), Plan(17, 16));
    ASSERT_FALSE(Lit(Plan(16, 16))) << "the beam is cut";
    Tap(Plan(15, 18));
    ASSERT_EQ(Player()->TilePosition(), Plan(15, 18)) << "past the beam";
    game::FUnit* figurine = UnitNamed("LoftFigurine");
    ASSERT_NE(figurine, nullptr);
    EXPECT_TRUE(TapUntilHeld(*figurine, "FigurineWeirmill"));
}

}  // namespace
}  // namespace content_tests

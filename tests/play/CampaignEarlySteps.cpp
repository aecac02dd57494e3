// The campaign's first steps: the town, a quit and a continue, the quay, the cistern, the watch house, the
// tollhouse and the weir mill.
#include "play/CampaignSteps.h"

#include <gtest/gtest.h>

#include <optional>

#include "hud/world/FPageMeridianWorld.h"
#include "units/bosses/FUnitAIBossGuard.h"
#include "units/bosses/FUnitAIBossGuardBrain.h"
#include "units/bosses/FUnitAIBossGunman.h"
#include "units/enemies/FUnitAIBear.h"
#include "units/segments/FUnitAIEmitReflector.h"
#include "units/segments/FUnitAIWaterSegment.h"

namespace play_tests {

using game::FUnit;
using math::FPoint2;
using testing_support::GameProgram;
using testing_support::PlayDriver;

/// What the town, the quay, the cistern, the watch house, the tollhouse and the weir mill hold, all taken on the way.
/// Garrick's red coat (20 coins) is left in the shop: after the lodestone and the figurine these worlds do not hold its
/// price.
constexpr const char* cEarlyFinds[] = {
    "FigurineLighthouse",   "HeartPieceLane",   "WickTin",        "Lodestone",         "Spyglass",
    "FigurineGull",         "Corwin",           "Outfit004",      "FigurineClockRat",  "HeartPieceCistern",
    "CrispelLighthouse",    "Ysolde",           "Outfit002",      "CrispelWatchHouse", "FigurineConstable",
    "HeartPieceWatchHouse", "CrispelTollhouse", "Tobren",         "Outfit005",         "SlingPouchTollhouse",
    "FigurineHighwayman",   "FigurineWeirmill", "SlingPouchMill",
};

/// The weir mill's rows, which its map counts from the top and the world from the bottom.
constexpr int cMillRows = 33;
FPoint2 MillTile(int x, int row) {
    return {x, cMillRows - 1 - row};
}
/// The weir's culvert, on the walks north and south of it, and where a ride through it ends.
const FPoint2 cCulvertNorth = MillTile(19, 4);
const FPoint2 cCulvertSouth = MillTile(19, 7);
const FPoint2 cWeirSouth = MillTile(19, 8);
const FPoint2 cWeirNorth = MillTile(19, 3);
/// The lamp room: the slot's crate pushed down onto the beam's row cuts it west of the slot, where the way south
/// crosses it (column 15).
const FPoint2 cBeamCut = MillTile(17, 16);
const FPoint2 cPastTheBeam = MillTile(15, 18);
const FPoint2 cBeforeTheBeam = MillTile(15, 13);
/// The mirror room's way down into the honey store, once the mirror is turned off it.
const FPoint2 cMirrorRoomWayOut = MillTile(6, 20);
/// The honey store: beside the crock west of the hedge, and beyond the hedge beside the last.
const FPoint2 cByTheWestCrock = MillTile(3, 27);
const FPoint2 cBeyondTheHedge = MillTile(11, 29);
/// A crock's honey and the bear's going home, shown off by the world.
constexpr float cBearSeconds = 20.0f;

/// Where a buyer waits, clear of the shop's goods, from the goods they are after.
constexpr FPoint2 cBeforeTheShop{0, -2};
/// A tile of the highwayman's den.
constexpr FPoint2 cDen{6, 5};

void CampaignSteps::BelowTheGoods(const std::string& goods) {
    // Along the counter a walk would step onto the other goods on the way, and so try to buy them.
    const FUnit* unit = Unit(goods);
    ASSERT_NE(unit, nullptr) << goods;
    ASSERT_LE(unit->PurchasePrice(), Stats().Coins()) << goods;
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(unit->TilePosition()));
    ASSERT_TRUE(Game().WalkTo(unit->TilePosition() + cBeforeTheShop)) << goods;
}
void CampaignSteps::BuyFromBelow(const std::string& goods) {
    ASSERT_NO_FATAL_FAILURE(BelowTheGoods(goods));
    ASSERT_NO_FATAL_FAILURE(Play().Buy(goods));
}
void CampaignSteps::BuyAndHear(const std::string& goods) {
    ASSERT_NO_FATAL_FAILURE(BelowTheGoods(goods));
    const std::string collectible = Unit(goods)->ProtoCollectibleName;
    // The lines come after the find's fanfare and hold the game until they are clicked through.
    ASSERT_NO_FATAL_FAILURE(Play().WorkOn(goods, [&collectible] { return Stats().HasCollectible(collectible); }));
    ASSERT_TRUE(Game().StepUntil([] { return PlayDriver::WorldPage().DialogueOnScreen(); }, cSceneSeconds)) << goods;
    ASSERT_NO_FATAL_FAILURE(Play().ClickThroughTheDialogue(goods));
    ASSERT_TRUE(Game().WaitForWorld()) << goods;
}
void CampaignSteps::TakeWhenHurt(const std::string& tonic) {
    if (Stats().Health() >= Stats().MaxHealth()) return;
    ASSERT_NO_FATAL_FAILURE(Play().PickUp(tonic));
    ASSERT_NO_FATAL_FAILURE(Play().GatherLoot());
}
void CampaignSteps::ThroughThePipe(const std::string& pipe, const std::string& arrival) {
    ASSERT_NE(Unit(pipe), nullptr) << pipe;
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(Unit(pipe)->TilePosition())) << pipe;
    const std::optional<FPoint2> end = PlayDriver::Entry(arrival);
    ASSERT_TRUE(end) << arrival;
    const game::FRoom* there = PlayDriver::RoomAt(*end);
    ASSERT_TRUE(Game().WalkUntil(
        Unit(pipe)->TilePosition(), [there] { return World().CurrentRoom() == there && Idle(); }, cSceneSeconds))
        << pipe;
    EXPECT_EQ(Stats().CurrentCharacter(), "Corwin");
}

/// The square and the lane: the lamplighter's lessons, their coins, the widow's quest, the lane's heart piece and
/// spyglass, and the shop's lodestone, whose lamps point at what is hidden.
void CampaignSteps::TheTown() {
    ASSERT_TRUE(Game().PlayFromTitlePage());
    ASSERT_EQ(PlayDriver::WorldName(), "Vesper");
    ASSERT_NO_FATAL_FAILURE(Play().TalkTo("Lamplighter"));
    ASSERT_NO_FATAL_FAILURE(PickUpEach({"Coin0", "Coin1"}));
    ASSERT_NO_FATAL_FAILURE(Play().TalkTo("Pellow"));
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("WickTin"));
    ASSERT_NO_FATAL_FAILURE(Play().TalkTo("Pellow"));
    ASSERT_NO_FATAL_FAILURE(Play().GatherLoot());
    ASSERT_NO_FATAL_FAILURE(PickUpEach({"Coin2", "Coin3", "Coin4", "LaneHeart", "LaneSpyglass"}));
    // The first coins buy the lodestone; the figurine waits for the dungeons' coins.
    ASSERT_NO_FATAL_FAILURE(BuyAndHear("ShopLodestone"));
    EXPECT_TRUE(Stats().HasCollectible("Lodestone"));
    // Into the lane, a room change, which saves: what the quit drops is only what came after the last save.
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(Unit("Pellow")->TilePosition()));
}
/// Quit to the title, and on again from the slot.
void CampaignSteps::QuitAndContinue() {
    const int coins = Stats().Coins();
    ASSERT_NO_FATAL_FAILURE(Play().QuitToTheTitle());
    ASSERT_EQ(GameProgram::World(), nullptr);
    ASSERT_TRUE(Game().PlayFromTitlePage());
    EXPECT_EQ(Stats().Coins(), coins);
    EXPECT_TRUE(Stats().HasCollectible("Lodestone"));
}
/// The quay: its coin, a word with the fishwife, and the gull behind the fish market's crates that the lodestone's
/// lamps point at.
void CampaignSteps::TheQuay() {
    ASSERT_NO_FATAL_FAILURE(Play().TakeTheWay("ToQuay", "VesperQuay"));
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("QuayCoin"));
    ASSERT_NO_FATAL_FAILURE(Play().TalkTo("Fishwife"));
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("CratesGull"));
}
/// Chapter one, the cistern: Corwin and his jacket in the stair hall, the plate hall's rat and block, the
/// gallery's rats and lever, each room's tonic for the blows its rats landed, and the sump's clockwork rat.
void CampaignSteps::TheCistern() {
    ASSERT_NO_FATAL_FAILURE(Play().TakeTheWay("ToCistern", "Cistern"));
    ASSERT_NO_FATAL_FAILURE(Play().MeetCompanion("CorwinInTheHall", "Corwin"));
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("CorwinJacket"));
    ASSERT_NO_FATAL_FAILURE(ClearTheRoomOf("HallRat"));
    ASSERT_NO_FATAL_FAILURE(TakeWhenHurt("HallTonic"));
    ASSERT_NO_FATAL_FAILURE(Play().PushOnto("HallBlock", Unit("HallPlate")->TilePosition()));
    ASSERT_TRUE(Game().StepUntil([] { return PlayDriver::Opened("PlateDoor"); }, cDoorSeconds));
    ASSERT_NO_FATAL_FAILURE(ClearTheRoomOf("GalleryLever"));
    ASSERT_NO_FATAL_FAILURE(TakeWhenHurt("GalleryTonic"));
    ASSERT_NO_FATAL_FAILURE(Play().WorkOn("GalleryLever", [] { return PlayDriver::Opened("LeverDoor"); }));
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("SumpRatFigurine"));
}
/// The sluice court's foes and key card; the sump's heart piece, kept for the hearts the court costs; the
/// strongroom's Crispel and strongbox; up the stair through the harbour at dusk.
void CampaignSteps::TheStrongroom() {
    ASSERT_NO_FATAL_FAILURE(ClearTheRoomOf("SluiceKeyCard"));
    ASSERT_NO_FATAL_FAILURE(Play().GatherLoot());
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("SluiceKeyCard"));
    // A piece of heart fills every heart: back up through the gallery for the sump's.
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(Unit("SumpHeart")->TilePosition()));
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("SumpHeart"));
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(Unit("FloorCoin")->TilePosition()));
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("FloorCoin"));
    ASSERT_NO_FATAL_FAILURE(Play().WorkOn("StrongDoor", [] { return PlayDriver::Opened("StrongDoor"); }));
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(Unit("FirstCrispel")->TilePosition()));
    ASSERT_NO_FATAL_FAILURE(TakeTheCrispel("CrispelLighthouse"));
    const int purse = Stats().Coins();
    ASSERT_NO_FATAL_FAILURE(Play().WorkOn("StrongChest", [purse] { return Stats().Coins() > purse; }));
    ASSERT_TRUE(Game().WaitForWorld(60.0f));
    ASSERT_NO_FATAL_FAILURE(Play().GatherLoot());
    const FPoint2 stair = *PlayDriver::Entry("ToQuay");
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(stair));
    ASSERT_TRUE(Game().WalkUntil(stair, [] { return PlayDriver::WorldName() == "HarbourDusk"; }));
    // The harbour at dusk: Garrick's lines, clicked through, before the quay comes back.
    ASSERT_TRUE(Game().StepUntil([] { return PlayDriver::WorldPage().DialogueOnScreen(); }, cSceneSeconds));
    ASSERT_NO_FATAL_FAILURE(Play().ClickThroughTheDialogue("the harbour at dusk"));
    ASSERT_TRUE(Game().StepUntil([] { return PlayDriver::WorldName() == "VesperQuay"; }, cSceneSeconds));
    ASSERT_TRUE(Game().WaitForWorld());
}
/// Chapter two, the watch house: Ysolde and her smock in the guardroom; her hammer breaks the squad's shields, she
/// beats the constables by clicks on the nearest that can still fall, and takes the Crispel they leave; then Corwin's
/// pipe down to the tally room and back.
void CampaignSteps::TheWatchHouse() {
    ASSERT_NO_FATAL_FAILURE(Play().TakeTheWay("ToSquare", "Vesper"));
    ASSERT_NO_FATAL_FAILURE(Play().TakeTheWay("ToWatchHouse", "WatchHouse"));
    ASSERT_NO_FATAL_FAILURE(Play().MeetCompanion("YsoldeInTheGuardroom", "Ysolde"));
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("YsoldeSmock"));
    ASSERT_NO_FATAL_FAILURE(Play().ChooseCharacter("Ysolde"));
    const auto brain = [] {
        FUnit* unit = Unit("SquadSergeant");
        return unit ? dynamic_cast<game::FUnitAIBossGuardBrain*>(unit->AI()) : nullptr;
    };
    ASSERT_NE(brain(), nullptr);
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(Unit("SquadSergeant")->TilePosition()));
    ASSERT_TRUE(Game().StepUntil([&] { return brain() && brain()->EncounterStarted() && Idle(); }, cIntroSeconds));
    const auto nearest = [&]() -> FPoint2 {
        FUnit* best = nullptr;
        for (const auto& guard : brain()->GuardUnits()) {
            FUnit* unit = guard ? guard->Owner() : nullptr;
            if (!unit || unit->HP() <= 1) continue;
            if (!best || Distance(*unit) < Distance(*best)) best = unit;
        }
        return best ? best->TilePosition() : Player().TilePosition();
    };
    ASSERT_TRUE(ClickUntil(
        nearest, [&] { return !brain() || !World().InBossEncounter(); }, cFightSeconds));
    ASSERT_TRUE(Game().StepUntil([&] { return !brain(); }, 40.0f)) << "the squad's ending";
    ASSERT_NO_FATAL_FAILURE(TakeTheCrispel("CrispelWatchHouse"));
    // The tally room's heart piece fills the hearts the squad cost.
    ASSERT_NO_FATAL_FAILURE(ThroughThePipe("GuardroomPipe", "FromGuardroom"));
    ASSERT_NO_FATAL_FAILURE(PickUpEach({"TallyFigurine", "TallyHeart"}));
    ASSERT_NO_FATAL_FAILURE(ThroughThePipe("TallyRoomPipe", "FromTallyRoom"));
    ASSERT_NO_FATAL_FAILURE(Play().ChooseCharacter("Garrick"));
    ASSERT_NO_FATAL_FAILURE(LeaveBy("Vesper"));
}

/// Chapter three, the tollhouse: the yard's rat, then the highwayman, fought from the tile beside him, out of
/// his fan of shots; his Crispel, Tobren freed in the den with his coat and honey, the den's sling pouch, and the
/// toll-keeper's lodge off the yard with its rat and figurine.
void CampaignSteps::TheTollhouse() {
    ASSERT_NO_FATAL_FAILURE(Play().TakeTheWay("ToTollhouse", "Tollhouse"));
    ASSERT_NO_FATAL_FAILURE(ClearTheRoomOf("YardRat"));
    // His behaviour is made anew when his den is entered: he is found once Garrick is in.
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(cDen));
    FUnit* boss = Unit("Corriden");
    ASSERT_NE(boss, nullptr);
    auto* gunman = dynamic_cast<game::FUnitAIBossGunman*>(boss->AI());
    ASSERT_NE(gunman, nullptr);
    const FPoint2 beside = boss->TilePosition() + FPoint2{1, 0};
    ASSERT_TRUE(Game().StepUntil([&] { return gunman->EncounterStarted() && Idle(); }, cIntroSeconds));
    const engine::Weak<FUnit> alive(boss);
    ASSERT_TRUE(ClickUntil([&] { return Player().TilePosition() == beside ? alive->TilePosition() : beside; },
                           [&] { return !alive || !World().InBossEncounter(); }, cFightSeconds));
    // Beaten, he leaves, and drops his Crispel as he goes.
    ASSERT_TRUE(Game().StepUntil([&] { return !alive; }, cLeaveSeconds)) << "he leaves once beaten";
    ASSERT_NO_FATAL_FAILURE(TakeTheCrispel("CrispelTollhouse"));
    // He waits in the den once the Crispel is taken.
    ASSERT_TRUE(Game().StepUntil([] { return Unit("TobrenInTheDen") != nullptr; }, PlayDriver::cActSeconds));
    ASSERT_NO_FATAL_FAILURE(Play().MeetCompanion("TobrenInTheDen", "Tobren"));
    ASSERT_NO_FATAL_FAILURE(PickUpEach({"TobrenCoat", "TobrenHoney"}));
    ASSERT_NO_FATAL_FAILURE(Play().GatherLoot());
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("DenPouch"));
    ASSERT_NO_FATAL_FAILURE(ClearTheRoomOf("LodgeRat"));
    ASSERT_NO_FATAL_FAILURE(Play().GatherLoot());
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("LodgeFigurine"));
    ASSERT_NO_FATAL_FAILURE(LeaveBy("Vesper"));
}

/// The weir mill, open once the highwayman's Crispel is held: Garrick's thought in the hall, the weir's lever that
/// turns its culvert, the lamp room's crate pushed onto its beam and the sack loft's figurine beyond, the mirror turned
/// off the way down, and as Tobren the honey bear drawn off by the crocks and the cupboard's strongbox behind the
/// hatch; back over the weir and up to the lane.
void CampaignSteps::TheWeirmill() {
    // On the way, the shop's figurine from the coins of the cistern and the tollhouse.
    ASSERT_NO_FATAL_FAILURE(BuyFromBelow("ShopFigurine"));
    EXPECT_TRUE(Stats().HasCollectible("FigurineLighthouse"));
    ASSERT_NO_FATAL_FAILURE(Play().TakeTheWay("ToWeirmill", "Weirmill"));
    ASSERT_TRUE(
        Game().WalkUntil(Unit("HallHint")->TilePosition(), [] { return PlayDriver::WorldPage().DialogueOnScreen(); }));
    ASSERT_NO_FATAL_FAILURE(Play().ClickThroughTheDialogue("the mill hall's thought"));
    ASSERT_TRUE(Game().WaitForWorld());

    const auto flowing = [](int direction) {
        return [direction] {
            for (FUnit* water : World().GetUnitsByName("Culvert")) {
                const auto* segment = dynamic_cast<game::FUnitAIWaterSegment*>(water->AI());
                if (!segment || segment->FlowDirection() != direction) return false;
            }
            return true;
        };
    };
    constexpr int cSouth = -1;
    constexpr int cNorth = 1;
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(Unit("WeirLeverN")->TilePosition()));
    ASSERT_NO_FATAL_FAILURE(Play().WorkOn("WeirLeverN", flowing(cSouth)));
    ASSERT_TRUE(Game().WalkUntil(cCulvertNorth, [&] { return Player().TilePosition() == cWeirSouth && Idle(); }))
        << "the ride south";

    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(Unit("SlotCrate")->TilePosition()));
    ASSERT_NO_FATAL_FAILURE(Play().PushOnto("SlotCrate", cBeamCut));
    ASSERT_TRUE(Game().WalkTo(cPastTheBeam));
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("LoftFigurine"));

    const engine::Weak<FUnit> mirror(Unit("WestMirror"));
    ASSERT_TRUE(mirror);
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(Unit("MirrorLever")->TilePosition()));
    ASSERT_NO_FATAL_FAILURE(Play().WorkOn("MirrorLever", [&mirror] {
        const auto* glass = mirror ? dynamic_cast<game::FUnitAIEmitReflector*>(mirror->AI()) : nullptr;
        return glass && glass->TotalTurns() > 0;
    }));
    ASSERT_TRUE(Game().WalkTo(cMirrorRoomWayOut));

    // The bear's behaviour is made anew when it changes its mind: it is looked up each time.
    const auto bear = [] {
        FUnit* unit = Unit("Bruin");
        return unit ? dynamic_cast<game::FUnitAIBear*>(unit->AI()) : nullptr;
    };
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(Unit("WestCrock")->TilePosition()));
    ASSERT_NO_FATAL_FAILURE(Play().ChooseCharacter("Tobren"));
    ASSERT_TRUE(Game().WalkTo(cByTheWestCrock));
    ASSERT_NO_FATAL_FAILURE(Play().WorkOn("WestCrock", [&] { return bear() && bear()->Eating(); }));
    // Through the hedge's gap while the bear eats.
    ASSERT_TRUE(Game().WalkTo(cBeyondTheHedge));
    ASSERT_NO_FATAL_FAILURE(Play().WorkOn("LastCrock", [&] { return !bear() || bear()->OnFinalBait(); }));
    ASSERT_TRUE(Game().StepUntil([] { return Unit("Bruin") == nullptr; }, cBearSeconds)) << "the bear goes home";
    ASSERT_TRUE(Game().WaitForWorld());
    ASSERT_NO_FATAL_FAILURE(Play().WorkOn("CupboardHatch", [] { return PlayDriver::Opened("CupboardHatch"); }));
    const int purse = Stats().Coins();
    ASSERT_NO_FATAL_FAILURE(Play().WorkOn("StoreChest", [purse] { return Stats().Coins() > purse; }));
    ASSERT_TRUE(Game().WaitForWorld(60.0f));
    ASSERT_NO_FATAL_FAILURE(Play().GatherLoot());
    EXPECT_TRUE(Stats().HasCollectible("SlingPouchMill"));
    ASSERT_NO_FATAL_FAILURE(Play().ChooseCharacter("Garrick"));

    // Back round the beam on its dark side, and over the weir by the other lever.
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(cPastTheBeam));
    ASSERT_TRUE(Game().WalkTo(cPastTheBeam));
    ASSERT_TRUE(Game().WalkTo(cBeforeTheBeam));
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(Unit("WeirLeverS")->TilePosition()));
    ASSERT_NO_FATAL_FAILURE(Play().WorkOn("WeirLeverS", flowing(cNorth)));
    ASSERT_TRUE(Game().WalkUntil(cCulvertSouth, [&] { return Player().TilePosition() == cWeirNorth && Idle(); }))
        << "the ride north";
    ASSERT_NO_FATAL_FAILURE(LeaveBy("Vesper"));
    ExpectHeld(cEarlyFinds);
}

}  // namespace play_tests

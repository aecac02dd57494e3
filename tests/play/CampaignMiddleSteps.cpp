// The campaign's middle: the gearworks, the chase and the alembic.
#include "play/CampaignSteps.h"

#include <gtest/gtest.h>

#include <optional>

#include "hud/world/FPageMeridianWorld.h"
#include "units/bosses/FUnitAIBossScientist.h"
#include "units/props/FUnitAITrigger.h"
#include "world/chase/FWorldVanChase.h"

namespace play_tests {

using game::FUnit;
using math::FPoint2;
using testing_support::GameProgram;
using testing_support::PlayDriver;

/// The way along the quay to the gearworks' hatch: the hatch is beyond the view from the square's road, and a click
/// at the view's edge on the straight way lands on the cistern's steps.
constexpr FPoint2 cQuayToHatch[] = {{12, 4}, {12, 7}};
/// A tile of the gearworks' rooms on the way back from the watched bridge.
constexpr FPoint2 cOwlery{19, 27};
constexpr FPoint2 cSweepingHall{6, 27};
/// The way through the lantern hall, out of its lanternmen's light: from the bridge's door west along the row, then
/// down the middle to the boiler yard's door (and back so).
constexpr FPoint2 cLanternHallEast{11, 16};
constexpr FPoint2 cLanternHallWay[] = {{6, 16}, {6, 12}};
/// The boiler yard is walked round the ironclad in its middle, out of his reach (two tiles along a row or a
/// column; he strikes for two hearts): from the door down the west side to the bulwark's alcove, along the
/// south side to the oilskin (Tamsin is met up the east wall from there), and from the proving floor back so.
constexpr FPoint2 cYardToAlcove[] = {{4, 6}, {4, 4}, {3, 4}};
constexpr FPoint2 cAlcoveToOilskin[] = {{4, 4}, {6, 3}, {9, 3}};
constexpr FPoint2 cYardWayBack[] = {{9, 3}, {6, 3}, {4, 4}, {4, 6}, {6, 8}};
/// Where the alchemist notices the player, in the middle of his laboratory.
constexpr FPoint2 cLaboratory{20, 4};
/// Beside the still-room's pool, in the view's middle: the pool shows whole from here.
constexpr FPoint2 cBesideTheStillPool{8, 3};
/// The alley down into the cooperage yard, where the wagon waits.
constexpr FPoint2 cYardAlley{6, 7};
/// Every collectible of the gearworks, the chase's end on the quay and the alembic.
constexpr const char* cMiddleFinds[] = {
    "BrassPlate_000", "BrassPlate_001", "BrassPlate_002",  "FigurineGearworks", "HeartPieceGearworks",
    "Tamsin",         "Outfit006",      "Orrin",           "Outfit003",         "CrispelAlembic",
    "Bram",           "Outfit001",      "FigurineAlembic", "HoneyJar",
};
/// The chase, ridden to its end.
constexpr float cChaseSeconds = 300.0f;
/// Long enough for a strongbox's every piece to be taken.
constexpr float cHeapSeconds = 60.0f;

/// Chapter four, the gearworks, walked as a snake: the sweeper of the hall and its plate, the owl, and the watched
/// bridge, whose lever shutters the watcher's eye; the pattern loft beyond the bridge, its figurine and plate; round
/// the lantern hall's light, by its plate, to Tamsin and her oilskin in the boiler yard. There Ysolde breaks the
/// bulwark's shield before the alcove's strongbox, whose heart piece fills the hearts for the proving floor, which
/// she clears too.
void CampaignSteps::TheGearworks() {
    // Mercer's tonic, for the hearts the tollhouse cost: one a visit, as her stall is stocked again only when the
    // square is come back to.
    if (Stats().Health() < Stats().MaxHealth()) {
        ASSERT_NO_FATAL_FAILURE(Play().Buy("ShopTonic"));
    }
    ASSERT_NO_FATAL_FAILURE(Play().TakeTheWay("ToQuay", "VesperQuay"));
    ASSERT_NO_FATAL_FAILURE(WalkAlong(cQuayToHatch));
    ASSERT_NO_FATAL_FAILURE(Play().TakeTheWay("ToGearworks", "Gearworks"));
    ASSERT_NO_FATAL_FAILURE(ClearTheRoomOf("HallSweeper"));
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("HallPlate"));
    ASSERT_NO_FATAL_FAILURE(ClearTheRoomOf("OwleryOwl"));
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(Unit("BridgeLever")->TilePosition()));
    ASSERT_NO_FATAL_FAILURE(Play().WorkOn("BridgeLever", [] {
        auto* lever = dynamic_cast<game::FUnitAITrigger*>(Unit("BridgeLever")->AI());
        return lever && lever->On();
    }));
    ASSERT_NO_FATAL_FAILURE(ClearTheRoomOf("BridgeLever"));
    ASSERT_NO_FATAL_FAILURE(ClearTheRoomOf("LoftSweeper"));
    ASSERT_NO_FATAL_FAILURE(PickUpEach({"LoftFigurine", "LoftPlate"}));
    ASSERT_NO_FATAL_FAILURE(Play().GatherLoot());
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(cLanternHallEast));
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("LanternPlate"));
    ASSERT_NO_FATAL_FAILURE(WalkAlong(cLanternHallWay));
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(Unit("TamsinInTheYard")->TilePosition()));
    // Garrick's thought inside the yard's door, on the bulwark's shield, comes first.
    ASSERT_TRUE(Game().WalkUntil(Unit("YardThought")->TilePosition(),
                                 [] { return PlayDriver::WorldPage().DialogueOnScreen(); }));
    ASSERT_NO_FATAL_FAILURE(Play().ClickThroughTheDialogue("the yard's thought"));
    ASSERT_TRUE(Game().WaitForWorld());
    // The bulwark, fought from the alcove's mouth by Ysolde, whose hammer alone breaks his shield; the
    // strongbox's heart piece fills the hearts.
    ASSERT_NO_FATAL_FAILURE(WalkAlong(cYardToAlcove));
    ASSERT_NO_FATAL_FAILURE(Play().ChooseCharacter("Ysolde"));
    FUnit* bulwark = Unit("AlcoveBulwark");
    ASSERT_NE(bulwark, nullptr);
    ASSERT_NO_FATAL_FAILURE(Play().Defeat(*bulwark));
    ASSERT_NO_FATAL_FAILURE(Play().WorkOn("AlcoveChest", [] {
        return PlayDriver::Nearest([](const FUnit& unit) { return unit.Name.starts_with("Loot_AlcoveChest"); });
    }));
    // What it holds falls onto one tile, and each piece is taken with its fanfare in turn.
    ASSERT_TRUE(Game().WaitForWorld(cHeapSeconds));
    ASSERT_NO_FATAL_FAILURE(Play().GatherLoot());
    ASSERT_TRUE(Stats().HasCollectible("HeartPieceGearworks"));
    // Along the yard's south side to the oilskin and up its east wall to Tamsin.
    ASSERT_NO_FATAL_FAILURE(WalkAlong(cAlcoveToOilskin));
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("TamsinOilskin"));
    ASSERT_NO_FATAL_FAILURE(Play().MeetCompanion("TamsinInTheYard", "Tamsin"));
    // The proving floor's five at once, to Ysolde's hammer, which fells most of them at a blow.
    ASSERT_NO_FATAL_FAILURE(ClearTheRoomOf("FloorPikeman"));
    ASSERT_NO_FATAL_FAILURE(Play().GatherLoot());
    ASSERT_NO_FATAL_FAILURE(Play().ChooseCharacter("Garrick"));
    // Back into the yard by its tonic, round the ironclad and the light and up the stair.
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(cYardWayBack[0]));
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("YardTonic"));
    ASSERT_NO_FATAL_FAILURE(Play().GatherLoot());
    ASSERT_NO_FATAL_FAILURE(WalkAlong(cYardWayBack));
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(cLanternHallWay[1]))
        << Player().TilePosition().x << ", " << Player().TilePosition().y << " health " << Stats().Health();
    ASSERT_TRUE(Game().WalkTo(cLanternHallWay[0]));
    ASSERT_TRUE(Game().WalkTo(cLanternHallEast));
    for (const FPoint2 room : {cOwlery, cSweepingHall}) ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(room));
    ASSERT_NO_FATAL_FAILURE(LeaveBy("VesperQuay"));
}

/// Chapter five, the chase: over the mill race by the near ramp, into the cooperage yard for the lane's scene,
/// then the ride along the harbour street, where a click at a lane's height takes the rider out of the way of
/// what comes down theirs; it ends on the quay, where Orrin and his colours wait.
void CampaignSteps::TheChase() {
    ASSERT_NO_FATAL_FAILURE(Play().TakeTheWay("ToCoopersRow", "WagonLane"));
    // No walk crosses the race: a click on the ramp jumps it, landing beyond the far one.
    const FUnit* farRamp = Unit("WestRamp");
    ASSERT_NE(farRamp, nullptr);
    const FPoint2 landing = farRamp->TilePosition() + farRamp->BackFP2();
    const FPoint2 ramp = Unit("EastRamp")->TilePosition();
    ASSERT_TRUE(ClickUntil([ramp] { return ramp; }, [landing] { return Idle() && Player().TilePosition() == landing; },
                           cSceneSeconds))
        << "at " << Player().TilePosition().x << ", " << Player().TilePosition().y;
    // Down the alley: the yard's scene starts as the rider comes in.
    Game().ClickTile(cYardAlley);
    // The lane's scene: the wagon comes for Orrin, whose lines are clicked through.
    const auto riding = [] { return dynamic_cast<game::FWorldVanChase*>(GameProgram::World()) != nullptr; };
    for (int lines = 0; lines < 8 && !riding(); ++lines) {
        Game().StepUntil([&] { return riding() || PlayDriver::WorldPage().DialogueOnScreen(); }, cSceneSeconds);
        if (PlayDriver::WorldPage().DialogueOnScreen()) {
            ASSERT_NO_FATAL_FAILURE(Play().ClickThroughTheDialogue("the lane's scene"));
        }
    }
    ASSERT_TRUE(riding()) << PlayDriver::WorldName();
    auto* chase = dynamic_cast<game::FWorldVanChase*>(GameProgram::World());
    ASSERT_TRUE(
        Game().StepUntil([&] { return chase->InputEnabled() && chase->NextObstacleSpawn() > 0; }, cSceneSeconds));
    const engine::Weak<game::FWorld> ride(chase);
    const auto ahead = [&](int lane, float behind, float reach) {
        FUnit* rider = chase->PlayerContestant().Unit();
        if (!rider) return false;
        for (const auto& obstacle : chase->Obstacles()) {
            const float dx = obstacle->Position().x - rider->Position().x;
            if (chase->GetCurrentLane(obstacle.Get()) == lane && dx > -behind && dx < reach) return true;
        }
        return false;
    };
    constexpr float cDodgeReach = 1.6f;
    const bool done = Game().StepUntil(
        [&] {
            if (!ride || chase->RaceComplete()) return true;
            const int lane = chase->PlayerContestant().CurrentLane;
            const auto& van = chase->VanContestant();
            // The wagon's charge and its shot come down its own lane, and strike harder than anything in the way.
            const bool charged = (van.State == game::FBikeContestant::ContestantStates::CHARGING ||
                                  van.State == game::FBikeContestant::ContestantStates::FIRING) &&
                                 van.CurrentLane == lane;
            if (!charged && !ahead(lane, 0.0f, cDodgeReach)) return false;
            std::optional<int> way;
            for (const int step : {1, -1}) {
                const int target = lane + step;
                if (target < 0 || target >= game::FWorldVanChase::cLaneCount) continue;
                if (!ahead(target, 1.0f, cDodgeReach + 1.0f)) {
                    way = target;
                    break;
                }
                if (charged && !way) way = target;
            }
            if (way) {
                // At the lane's height, level with the rider.
                engine::Vector3 at = chase->Lanes()[static_cast<std::size_t>(*way)];
                at.x = chase->PlayerContestant().Unit()->Position().x;
                const engine::Vector3 screen = chase->Camera()->WorldToScreenPoint(at);
                Game().Click({screen.x, screen.y});
            }
            return !ride || chase->RaceComplete();
        },
        cChaseSeconds);
    ASSERT_TRUE(done);
    ASSERT_TRUE(ride) << "the rider fell";
    ASSERT_TRUE(Game().StepUntil([] { return PlayDriver::WorldName() == "VesperQuay"; }, cSceneSeconds));
    ASSERT_TRUE(Game().WaitForWorld());
    ASSERT_NO_FATAL_FAILURE(Play().MeetCompanion("OrrinOnTheQuay", "Orrin"));
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("OrrinsColours"));
}

void CampaignSteps::DiveThrough(const std::string& pool, FPoint2 arrival) {
    const FPoint2 at = Unit(pool)->TilePosition();
    ASSERT_TRUE(ClickUntil([at] { return at; }, [arrival] { return Idle() && Player().TilePosition() == arrival; },
                           cSceneSeconds))
        << pool << ": at " << Player().TilePosition().x << ", " << Player().TilePosition().y;
    EXPECT_EQ(Stats().CurrentCharacter(), "Tamsin");
}

/// The still-room's rat to Ysolde's hammer, then the alchemist as Garrick. The chase leaves few hearts, and a fall
/// here wakes the player back in the square with three: the player goes in again.
void CampaignSteps::FaceTheAlchemist(bool& won) {
    if (PlayDriver::WorldName() != "Alembic") {
        ASSERT_NO_FATAL_FAILURE(Play().TakeTheWay("ToAlembic", "Alembic"));
    }
    const engine::Weak<game::FWorld> world(GameProgram::World());
    const auto fell = [&world] { return GameProgram::World() != world.Get(); };
    const auto getUp = [&] {
        ASSERT_TRUE(Game().StepUntil(fell, cFallSeconds));
        ASSERT_TRUE(Game().WaitForWorld(cFallSeconds)) << Where();
    };
    ASSERT_NO_FATAL_FAILURE(Play().ChooseCharacter("Ysolde"));
    if (FUnit* rat = Unit("StillRat")) {
        ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(rat->TilePosition()));
        if (!Play().Fight(*rat)) return getUp();
    }
    ASSERT_NO_FATAL_FAILURE(Play().ChooseCharacter("Garrick"));
    // His behaviour is made anew when his laboratory is entered: he is found once Garrick is in.
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(cLaboratory));
    if (fell()) return getUp();
    FUnit* boss = Unit("Alchemist");
    ASSERT_NE(boss, nullptr) << Where();
    auto* alchemist = dynamic_cast<game::FUnitAIBossScientist*>(boss->AI());
    ASSERT_NE(alchemist, nullptr);
    // He notices Garrick in the middle of the laboratory.
    ASSERT_TRUE(Game().WalkUntil(cLaboratory, [&] { return fell() || alchemist->EncounterStarted(); }));
    if (fell()) return getUp();
    ASSERT_TRUE(Game().StepUntil([&] { return fell() || (alchemist->EncounterStarted() && Idle()); }, cIntroSeconds));
    if (fell()) return getUp();
    const engine::Weak<FUnit> alive(boss);
    const auto target = [&] {
        if (fell() || !alive) return Player().TilePosition();
        const FPoint2 at = alive->TilePosition();
        const FPoint2 below{at.x, at.y - 1};
        return Player().TilePosition() == below ? at : below;
    };
    ASSERT_TRUE(ClickUntil(
        target, [&] { return fell() || !alive || !World().InBossEncounter(); }, cFightSeconds));
    if (fell() || Stats().Health() <= 0) return getUp();
    ASSERT_TRUE(Game().StepUntil([&] { return !alive; }, cLeaveSeconds)) << "he jumps away once beaten";
    won = true;
}

/// Chapter six, the alembic: the still-room's rat, then the alchemist, met from the tile below him as he
/// strolls; his Crispel; Bram in the laboratory's far corner and his apron by its door. Then the bottle store's
/// rat, to Ysolde's hammer, and its figurine, and the honey jar in the nook, reached by Tamsin's pools.
void CampaignSteps::TheAlembic() {
    ASSERT_NO_FATAL_FAILURE(Play().TakeTheWay("ToSquare", "Vesper"));
    // On the way, Garrick's red coat from Mercer's counter, bought with the gearworks' purses.
    ASSERT_NO_FATAL_FAILURE(BuyFromBelow("ShopRedCoat"));
    EXPECT_TRUE(Stats().HasCollectible("Outfit000"));
    bool won = false;
    for (int attempt = 0; attempt < cBossTries && !won; ++attempt) ASSERT_NO_FATAL_FAILURE(FaceTheAlchemist(won));
    ASSERT_TRUE(won) << "the alchemist still stands";
    ASSERT_NO_FATAL_FAILURE(TakeTheCrispel("CrispelAlembic"));
    ASSERT_NO_FATAL_FAILURE(Play().MeetCompanion("BramInTheLab", "Bram"));
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("BramApron"));
    ASSERT_NO_FATAL_FAILURE(Play().ChooseCharacter("Ysolde"));
    ASSERT_NO_FATAL_FAILURE(ClearTheRoomOf("StoreRat"));
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("StoreFigurine"));
    // A click on the still-room's pool makes Tamsin the player, who dives and comes up in the nook; its own pool
    // takes her back out.
    ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(cBesideTheStillPool));
    ASSERT_TRUE(Game().WalkTo(cBesideTheStillPool));
    ASSERT_NO_FATAL_FAILURE(DiveThrough("StillPool", *PlayDriver::Entry("FromStillPool")));
    ASSERT_NO_FATAL_FAILURE(Play().PickUp("NookHoneyJar"));
    ASSERT_NO_FATAL_FAILURE(DiveThrough("NookPool", *PlayDriver::Entry("FromNookPool")));
    ASSERT_NO_FATAL_FAILURE(Play().ChooseCharacter("Garrick"));
    ASSERT_NO_FATAL_FAILURE(LeaveBy("Vesper"));
    for (const char* find : cMiddleFinds) EXPECT_TRUE(Stats().HasCollectible(find)) << "not taken: " << find;
}

}  // namespace play_tests

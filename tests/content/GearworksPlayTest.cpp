// The Gearworks played with the shipped data by taps: each of its foes is met as its room sets it, and the men of
// the drowned chapel's waves, spawned by the names its waves use, fight and fall.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ShippedDataFixture.h"

#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "hud/pages/FPageWorldMap.h"
#include "units/FUnit.h"
#include "units/FUnitAIBase.h"
#include "units/enemies/FUnitAIEnemyBruiser.h"
#include "units/enemies/FUnitAIEnemyCreep.h"
#include "units/enemies/FUnitAIEnemyOwl.h"
#include "units/enemies/FUnitAIEnemySecurityCamera.h"
#include "units/enemies/FUnitAIEnemySentry.h"
#include "units/enemies/FUnitAIShieldGuard.h"
#include "units/props/FUnitAIChest.h"
#include "world/FRoom.h"
#include "world/FTile.h"
#include "world/FWorld.h"

namespace content_tests {
namespace {

/// Taps on a foe before it must be down, and the time each one's walk and blow take.
constexpr int cMostTaps = 24;
constexpr float cTapSeconds = 0.8f;
/// A caught player is seen within this time of stepping into the light, and set back two seconds later behind a
/// fade out and in.
constexpr float cCaughtSeconds = 3.0f;
constexpr float cSetBackSeconds = 5.0f;

class GearworksPlayTest : public ShippedDataFixture {
protected:
    void SetUp() override {
        ShippedDataFixture::SetUp();
        game::FUnitAIEnemyBruiser::RegisterKind();
        game::FUnitAIEnemyCreep::RegisterKind();
        game::FUnitAIEnemyOwl::RegisterKind();
        game::FUnitAIEnemySecurityCamera::RegisterKind();
        game::FUnitAIEnemySentry::RegisterKind();
        game::FUnitAIShieldGuard::RegisterKind();
        game::FUnitAIChest::RegisterKind();
        ASSERT_NE(LoadWorld("Gearworks"), nullptr);
    }

    /// Taps the foe wherever it is until it is down or the taps run out; whether it went down.
    bool FightByTaps(const engine::Weak<game::FUnit>& foe, int taps = cMostTaps) {
        for (int tap = 0; tap < taps && foe && foe->HP() > 0; ++tap) {
            TapTile(foe->TilePosition());
            StepGameSeconds(cTapSeconds);
        }
        return !foe || foe->HP() <= 0;
    }

    bool Caught() const { return Player()->AI() && !Player()->AI()->InputEnabled(); }

    /// Taps the tile and steps until Garrick is caught on his way there or the time is up; whether he was caught.
    bool CaughtWalkingTo(math::FPoint2 tile) {
        TapTile(tile);
        for (float t = 0; t < cCaughtSeconds; t += 1.0f / 60.0f) {
            StepFrames(1);
            if (Caught()) return true;
        }
        return false;
    }
};

TEST_F(GearworksPlayTest, TheSweeperOnItsRoundAndTheSleepingOwlFallToTaps) {
    Enter("Room_0", {6, 29});
    const engine::Weak<game::FUnit> sweeper = UnitNamed("HallSweeper");
    ASSERT_TRUE(sweeper);
    EXPECT_TRUE(FightByTaps(sweeper)) << "the sweeper still stands";

    Enter("Room_1", {14, 26});
    const engine::Weak<game::FUnit> owl = UnitNamed("OwleryOwl");
    ASSERT_TRUE(owl);
    auto* owlAI = dynamic_cast<game::FUnitAIEnemyOwl*>(owl->AI());
    ASSERT_NE(owlAI, nullptr);
    StepGameSeconds(1.0f);
    EXPECT_EQ(owlAI->OwlState(), game::FUnitAIEnemyOwl::OwlStates::Asleep) << "the way in is out of its reach";
    EXPECT_TRUE(FightByTaps(owl)) << "the owl still flies";
}

TEST_F(GearworksPlayTest, TheWatchersEyeSendsGarrickBack) {
    Enter("Room_3", {19, 20});
    auto* eye = dynamic_cast<game::FUnitAIEnemySecurityCamera*>(UnitNamed("BridgeWatcher")->AI());
    ASSERT_NE(eye, nullptr);
    ASSERT_TRUE(eye->Watching());
    // The bridge over the channel is the watched row, one below the watcher.
    ASSERT_TRUE(CaughtWalkingTo({14, 18}));
    EXPECT_TRUE(eye->ReportedPlayer());
    StepGameSeconds(cSetBackSeconds);
    EXPECT_FALSE(Caught()) << "set back and free again";
}

TEST_F(GearworksPlayTest, TheLeverShuttersTheWatchersEyeAndTheWatcherFallsToTaps) {
    Enter("Room_3", {22, 14});
    game::FUnit* lever = UnitNamed("BridgeLever");
    ASSERT_NE(lever, nullptr);
    TapTile(lever->TilePosition());
    StepGameSeconds(2.0f);
    auto* eye = dynamic_cast<game::FUnitAIEnemySecurityCamera*>(UnitNamed("BridgeWatcher")->AI());
    ASSERT_NE(eye, nullptr);
    EXPECT_FALSE(eye->Watching()) << "the lever shutters the watcher's eye";
    TapTile({14, 18});
    StepGameSeconds(4.0f);
    EXPECT_FALSE(Caught());
    EXPECT_EQ(Player()->TilePosition(), (math::FPoint2{14, 18})) << "over the bridge unseen";
    EXPECT_TRUE(FightByTaps(UnitNamed("BridgeWatcher"))) << "the watcher still stands";
}

TEST_F(GearworksPlayTest, ALanternmanSendsBackWhomeverHisLightTouches) {
    Enter("Room_2", {11, 16});
    auto* lantern = dynamic_cast<game::FUnitAIEnemySentry*>(UnitNamed("HallLanternEast")->AI());
    ASSERT_NE(lantern, nullptr);
    ASSERT_TRUE(CaughtWalkingTo({9, 13}));
    EXPECT_TRUE(lantern->ReportedPlayer());
    StepGameSeconds(cSetBackSeconds);
    EXPECT_FALSE(Caught()) << "set back and free again";
}

TEST_F(GearworksPlayTest, TheWayRoundTheLanternmansLightIsSafeAndABlowOnHimGivesGarrickAway) {
    Enter("Room_2", {11, 16});
    // West along the row, then down the middle to the door south.
    TapTile({6, 16});
    StepGameSeconds(2.0f);
    TapTile({6, 12});
    StepGameSeconds(2.0f);
    EXPECT_FALSE(Caught());
    EXPECT_EQ(Player()->TilePosition(), (math::FPoint2{6, 12}));

    game::FUnit* lanternman = UnitNamed("HallLanternEast");
    auto* lantern = dynamic_cast<game::FUnitAIEnemySentry*>(lanternman->AI());
    ASSERT_NE(lantern, nullptr);
    const int health = lanternman->HP();
    TapTile(lanternman->TilePosition());
    for (float t = 0; t < cCaughtSeconds && !lantern->ReportedPlayer(); t += 1.0f / 60.0f) StepFrames(1);
    EXPECT_TRUE(lantern->ReportedPlayer());
    EXPECT_EQ(lanternman->HP(), health) << "no blow harms him";
}

TEST_F(GearworksPlayTest, NoBlowDentsTheIroncladWhoTauntsGarrick) {
    Enter("Room_4", {6, 8});
    game::FUnit* ironclad = UnitNamed("YardIronclad");
    ASSERT_NE(ironclad, nullptr);
    const int health = ironclad->HP();
    TapTile(ironclad->TilePosition());
    bool taunted = false;
    for (float t = 0; t < cCaughtSeconds && !taunted; t += 1.0f / 60.0f) {
        StepFrames(1);
        taunted = ironclad->IsPlayingAnim("Taunt");
    }
    EXPECT_TRUE(taunted) << "a blow makes him taunt";
    EXPECT_FALSE(FightByTaps(ironclad, 4));
    EXPECT_EQ(ironclad->HP(), health);
}

TEST_F(GearworksPlayTest, TheBulwarksShieldTurnsGarricksBlowsAndBreaksUnderYsoldes) {
    Enter("Room_4", {4, 4});
    World()->RemoveUnit(UnitNamed("YardIronclad"), 0);
    const engine::Weak<game::FUnit> bulwark = UnitNamed("AlcoveBulwark");
    ASSERT_TRUE(bulwark);
    auto* shield = dynamic_cast<game::FUnitAIShieldGuard*>(bulwark->AI());
    ASSERT_NE(shield, nullptr);
    const int health = bulwark->HP();
    EXPECT_FALSE(FightByTaps(bulwark, 4));
    EXPECT_EQ(bulwark->HP(), health);
    EXPECT_EQ(shield->ShieldHealth(), 1);

    game::FApp::PlayerStats->SetCurrentCharacter("Ysolde");
    EXPECT_TRUE(FightByTaps(bulwark)) << "with his shield broken he falls";

    // The strongbox he guarded holds the Gearworks' heart piece, taken with its fanfare.
    game::FUnit* chest = UnitNamed("AlcoveChest");
    ASSERT_NE(chest, nullptr);
    ASSERT_TRUE(TapTile(chest->TilePosition()));
    EXPECT_TRUE(StepUntil([] { return game::FApp::PlayerStats->HasCollectible("HeartPieceGearworks"); }, 20.0f));
}

// What a guard loses in a fight, his broken shield or his helmet, plays its breaking and goes instead of lying there
// for good.
TEST_F(GearworksPlayTest, KnockedOffShieldsAndHelmetsPlayTheirBreakingAndGo) {
    constexpr float cBreakingSeconds = 3.0f;
    Enter("Room_4", {4, 4});
    for (const char* prop : {"ShieldGuardShield", "BossGuardShield", "BossGuardHelmet"}) {
        int id = -1;
        EXPECT_EQ(World()->SpawnUnitAtPosition(prop, Player()->TilePosition(), id, true),
                  game::FRoom::SpawnUnitResult::Success);
        game::FUnit* unit = World()->GetUnitByID(id);
        ASSERT_NE(unit, nullptr) << prop;
        unit->Die();
        StepFrames(2);
        EXPECT_TRUE(unit->IsPlayingAnim("Death")) << prop;
        StepGameSeconds(cBreakingSeconds);
        EXPECT_EQ(World()->GetUnitByID(id), nullptr) << prop << " still lies on the floor";
    }
}

// The punched plates lie one in each of three rooms; the world map counts them, and the last one found gives up the
// Company's purse.
TEST_F(GearworksPlayTest, ThePunchedPlatesAreCountedOnTheWorldMapAndTheLastGivesUpThePurse) {
    const auto counted = [this] {
        const auto counters = game::FPageWorldMap::DungeonItemCounters(*World()->ProtoWorld());
        int held = 0;
        for (const std::int32_t dbid : counters.empty() ? std::vector<std::int32_t>{} : counters.front().DBIDs)
            held += game::FApp::PlayerStats->HasCollectible(dbid) ? 1 : 0;
        return std::pair{held, counters.empty() ? 0 : static_cast<int>(counters.front().DBIDs.size())};
    };
    ASSERT_EQ(counted(), (std::pair{0, 3}));
    struct Plate {
        const char* Room;
        const char* Unit;
        math::FPoint2 From;  // where Garrick stands, from the plate's own tile
    };
    int coins = 0;
    int found = 0;
    for (const Plate& plate : {Plate{"Room_0", "HallPlate", {-2, 0}}, Plate{"Room_2", "LanternPlate", {-2, 0}},
                               Plate{"Room_6", "LoftPlate", {-2, -1}}}) {
        SCOPED_TRACE(plate.Unit);
        game::FUnit* unit = UnitNamed(plate.Unit);
        ASSERT_NE(unit, nullptr);
        const math::FPoint2 where = unit->TilePosition();
        Enter(plate.Room, where + plate.From);
        coins = game::FApp::PlayerStats->Coins();
        ASSERT_TRUE(TapTile(where));
        ++found;
        EXPECT_TRUE(StepUntil([&] { return counted().first == found; }, 6.0f));
    }
    EXPECT_EQ(counted(), (std::pair{3, 3}));
    EXPECT_TRUE(StepUntil([&] { return game::FApp::PlayerStats->Coins() > coins; }, 4.0f)) << "the purse";
}

// The pattern loft east of the watched bridge keeps the Gearworks' figurine.
TEST_F(GearworksPlayTest, ThePatternLoftOffTheBridgeRoomKeepsTheFigurine) {
    Enter("Room_3", {22, 13});
    game::FUnit* figurine = UnitNamed("LoftFigurine");
    ASSERT_NE(figurine, nullptr);
    EXPECT_TRUE(TapUntilHeld(*figurine, "FigurineGearworks"));
}

TEST_F(GearworksPlayTest, TheChapelsWaveMenFightAndFallOnTheProvingFloor) {
    Enter("Room_5", {16, 5});
    game::FRoom* floor = Room("Room_5");
    std::vector<game::FUnit*> others;
    for (const auto& unit : floor->Units())
        if (unit->IsTag("EnemyCharacter")) others.push_back(unit.Get());
    for (game::FUnit* unit : others) World()->RemoveUnit(unit, 0);
    StepFrames(2);
    const int garrickHealth = Player()->HP();
    for (const char* name : {"VibroGuard", "PistolGuard", "Trenchcoat", "Wrenchman", "VibroGuard2", "Slug"}) {
        // On the open tile nearest the far side of the floor from Garrick.
        const math::FPoint2 far{Player()->TilePosition().x < 19 ? 23 : 15, 4};
        game::FTile* open = floor->GetClosestFullyOpenTile(far, nullptr, nullptr);
        ASSERT_NE(open, nullptr) << name;
        int id = -1;
        World()->SpawnUnitAtPosition(name, open->Position(), id, false);
        const engine::Weak<game::FUnit> man = World()->GetUnitByID(id);
        ASSERT_TRUE(man) << name;
        ASSERT_NE(man->AI(), nullptr) << name;
        EXPECT_TRUE(FightByTaps(man)) << name << " still stands";
        Player()->SetHP(garrickHealth);
        StepGameSeconds(1.0f);
    }
}

}  // namespace
}  // namespace content_tests

// The Gearworks played with the shipped data by taps: each of its foes is met as its room sets it, and the men of
// the drowned chapel's waves, spawned by the names its waves use, fight and fall.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ShippedDataFixture.h"

#include "app/FApp.h"
#include "app/FPlayerStats.h"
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

    /// Taps the tile and expects Garrick to be caught on his way there, and then set back and free again.
    void ExpectCaughtWalkingTo(math::FPoint2 tile, const char* by) {
        TapTile(tile);
        bool caught = false;
        for (float t = 0; t < cCaughtSeconds && !caught; t += 1.0f / 60.0f) {
            StepFrames(1);
            caught = Caught();
        }
        ASSERT_TRUE(caught) << by << " did not catch Garrick on his way to " << tile.x << "," << tile.y;
        StepGameSeconds(cSetBackSeconds);
        EXPECT_FALSE(Caught()) << "Garrick is set back and free again after " << by << " caught him";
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

TEST_F(GearworksPlayTest, TheWatchersEyeSendsGarrickBackUntilTheLeverShuttersIt) {
    Enter("Room_3", {19, 20});
    const engine::Weak<game::FUnit> watcher = UnitNamed("BridgeWatcher");
    ASSERT_TRUE(watcher);
    auto* eye = dynamic_cast<game::FUnitAIEnemySecurityCamera*>(watcher->AI());
    ASSERT_NE(eye, nullptr);
    ASSERT_TRUE(eye->Watching());
    // The bridge over the channel is the watched row, one below the watcher.
    ExpectCaughtWalkingTo({14, 18}, "the watcher");
    EXPECT_TRUE(eye->ReportedPlayer());

    ASSERT_NE(LoadWorld("Gearworks"), nullptr);
    Enter("Room_3", {22, 14});
    game::FUnit* lever = UnitNamed("BridgeLever");
    ASSERT_NE(lever, nullptr);
    TapTile(lever->TilePosition());
    StepGameSeconds(2.0f);
    auto* shuttered = dynamic_cast<game::FUnitAIEnemySecurityCamera*>(UnitNamed("BridgeWatcher")->AI());
    ASSERT_NE(shuttered, nullptr);
    EXPECT_FALSE(shuttered->Watching()) << "the lever shutters the watcher's eye";
    TapTile({14, 18});
    StepGameSeconds(4.0f);
    EXPECT_FALSE(Caught());
    EXPECT_EQ(Player()->TilePosition(), (math::FPoint2{14, 18})) << "over the bridge unseen";
    EXPECT_TRUE(FightByTaps(UnitNamed("BridgeWatcher"))) << "the watcher still stands";
}

TEST_F(GearworksPlayTest, ALanternmanSendsBackWhomeverHisLightTouchesAndShrugsOffBlows) {
    Enter("Room_2", {11, 16});
    game::FUnit* lanternman = UnitNamed("HallLanternEast");
    ASSERT_NE(lanternman, nullptr);
    ExpectCaughtWalkingTo({9, 13}, "the lanternman's light");

    ASSERT_NE(LoadWorld("Gearworks"), nullptr);
    Enter("Room_2", {11, 16});
    // The way round his light to the door south is safe: west along the row, then down the middle.
    TapTile({6, 16});
    StepGameSeconds(2.0f);
    TapTile({6, 12});
    StepGameSeconds(2.0f);
    EXPECT_FALSE(Caught());
    EXPECT_EQ(Player()->TilePosition(), (math::FPoint2{6, 12}));
    // A blow does him no harm and gives Garrick away.
    lanternman = UnitNamed("HallLanternEast");
    const int health = lanternman->HP();
    TapTile(lanternman->TilePosition());
    StepGameSeconds(cTapSeconds * 4);
    EXPECT_EQ(lanternman->HP(), health);
    EXPECT_TRUE(dynamic_cast<game::FUnitAIEnemySentry*>(lanternman->AI())->ReportedPlayer());
}

TEST_F(GearworksPlayTest, TheIroncladShrugsOffBlowsAndTheBulwarksShieldBreaksOnlyUnderYsolde) {
    Enter("Room_4", {6, 8});
    game::FUnit* ironclad = UnitNamed("YardIronclad");
    ASSERT_NE(ironclad, nullptr);
    const int ironHealth = ironclad->HP();
    EXPECT_FALSE(FightByTaps(ironclad, 4));
    EXPECT_EQ(ironclad->HP(), ironHealth) << "no blow dents him";

    ASSERT_NE(LoadWorld("Gearworks"), nullptr);
    Enter("Room_4", {4, 4});
    World()->RemoveUnit(UnitNamed("YardIronclad"), 0);
    const engine::Weak<game::FUnit> bulwark = UnitNamed("AlcoveBulwark");
    ASSERT_TRUE(bulwark);
    auto* shield = dynamic_cast<game::FUnitAIShieldGuard*>(bulwark->AI());
    ASSERT_NE(shield, nullptr);
    const int health = bulwark->HP();
    EXPECT_FALSE(FightByTaps(bulwark, 4));
    EXPECT_EQ(bulwark->HP(), health) << "his shield turns Garrick's blows";
    EXPECT_EQ(shield->ShieldHealth(), 1);

    game::FApp::PlayerStats->SetCurrentCharacter("Ysolde");
    EXPECT_TRUE(FightByTaps(bulwark)) << "with his shield broken he falls";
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
        int id = -1;
        World()->SpawnUnitAtPosition(name, {21, 4}, id, false);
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

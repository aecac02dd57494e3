// Garrick's companions Orrin, Bram and Rowenna played with the shipped data: when each joins, that each one's own
// weapon brings a constable down by taps, Orrin's pebbles, Corwin's sweep on a dazed foe, the cistern's pool's line
// and Garrick's diving suit in the Hollowmere.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ShippedDataFixture.h"

#include "anim/sprites/FAnimationController.h"
#include "app/FApp.h"
#include "app/FPlayerStartParams.h"
#include "app/FPlayerStats.h"
#include "app/OutfitHandler.h"
#include "data/FDialogueLine.h"
#include "data/FDialogueManager.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitManager.h"
#include "data/FProtoWeapon.h"
#include "data/FProtoWeaponManager.h"
#include "data/FRequirementKinds.h"
#include "engine/render/SpriteSheet.h"
#include "engine/resources/Resources.h"
#include "units/FUnit.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace content_tests {
namespace {

/// Taps on a foe, and the time each one's walk and blow take.
constexpr int cMostTapsOnAFoe = 12;
constexpr float cTapSeconds = 0.8f;
/// Two tiles above the sluice court's first constable, with nothing between: a shot from the room's corner clips
/// the pillar on its way.
constexpr math::FPoint2 cInLineWithTheConstable{16, 8};
/// Pebbles in Orrin's pouch for the loaded sling.
constexpr int cPebbles = 2;
/// The chapter that entering Cooper's Row begins, and the game time a walk up to a companion and the pickup take.
constexpr int cChaseChapter = 5;
constexpr float cJoinSeconds = 4.0f;

class ShippedCompanionsTest : public ShippedDataFixture {
protected:
    void SetUp() override {
        ShippedDataFixture::SetUp();
        // The weapons' and characters' conditions are read as the game reads them, with their kinds known.
        game::FRequirementKinds::RegisterDataKinds();
        game::FApp::ProtoWeaponManager = game::FProtoWeaponManager::CreateFromFile("Data/ProtoWeapons");
    }
    void TearDown() override {
        ShippedDataFixture::TearDown();
        game::OutfitHandler::Reset();
        game::FRequirementKinds::Clear();
    }
    const game::FProtoUnit* Proto(const std::string& name) const {
        return game::FApp::ProtoUnitManager->GetProtoUnit(name, true);
    }
    std::vector<std::string> PlayableNames() const {
        std::vector<std::string> names;
        for (const game::FProtoUnit* unit : game::FApp::ProtoUnitManager->GetProtoUnitsWithTag("PlayerCharacter"))
            names.push_back(unit->Name());
        return names;
    }
};

struct Joining {
    const char* character;
    int collectible;  // the DBID whose finding brings the character
};

TEST_F(ShippedCompanionsTest, EachCompanionJoinsWithWhatBringsThem) {
    ASSERT_NE(LoadWorld("Vesper"), nullptr);
    for (const Joining& joining : {Joining{"Orrin", 401}, Joining{"Bram", 403}, Joining{"Rowenna", 407}}) {
        const game::FProtoUnit* proto = Proto(joining.character);
        ASSERT_NE(proto, nullptr) << joining.character;
        EXPECT_FALSE(proto->CheckUnlockRequirements()) << joining.character << " is met before the find";
        game::FApp::PlayerStats->AddCollectible(joining.collectible);
        EXPECT_TRUE(proto->CheckUnlockRequirements()) << joining.character << " does not join";
    }
    // The velocipede is Orrin riding: the picker and the theater's audience list the characters, not it.
    const std::vector<std::string> playable = PlayableNames();
    for (const char* name : {"Garrick", "Orrin", "Bram", "Rowenna"})
        EXPECT_NE(std::find(playable.begin(), playable.end(), name), playable.end()) << name;
    EXPECT_EQ(std::find(playable.begin(), playable.end(), "OrrinOnABike"), playable.end());
}

// Orrin is found where the harbour road comes back to the quay: not there before the chase is ridden (the
// chapter that Cooper's Row begins), beside the road's end after it, and a tap on him makes him a character.
TEST_F(ShippedCompanionsTest, OrrinWaitsByTheRoadFromCoopersRowOnceTheChaseIsRiddenAndJoinsWhenReached) {
    ASSERT_NE(LoadWorld("VesperQuay"), nullptr);
    EXPECT_EQ(UnitNamed("OrrinOnTheQuay"), nullptr) << "not before the chase";

    game::FApp::PlayerStats->SetCurrentChapter(cChaseChapter);
    game::FPlayerStartParams start;
    start.EntryPoint = "FromCoopersRow";
    ASSERT_NE(LoadWorld("VesperQuay", start), nullptr);
    const game::FUnit* orrin = UnitNamed("OrrinOnTheQuay");
    ASSERT_NE(orrin, nullptr);
    const math::FPoint2 apart = orrin->TilePosition() - Player()->TilePosition();
    EXPECT_LE(std::abs(apart.x) + std::abs(apart.y), 2) << "beside the road's end";
    EXPECT_FALSE(Proto("Orrin")->CheckUnlockRequirements());

    ASSERT_TRUE(TapTile(orrin->TilePosition()));
    EXPECT_TRUE(StepUntil([] { return game::FApp::PlayerStats->HasCollectible("Orrin"); }, cJoinSeconds));
    EXPECT_TRUE(Proto("Orrin")->CheckUnlockRequirements());
}

struct Fighter {
    const char* character;
    const char* weapon;
};

TEST_F(ShippedCompanionsTest, EachCompanionsOwnWeaponBringsAConstableDownByTaps) {
    for (const Fighter& fighter :
         {Fighter{"Orrin", "CourierSling"}, Fighter{"Bram", "CooperMallet"}, Fighter{"Rowenna", "SignalFlare"}}) {
        SCOPED_TRACE(fighter.character);
        ASSERT_NE(LoadWorld("Cistern"), nullptr);
        game::FApp::PlayerStats->SetRocks(0);
        World()->SetPlayerCharacter(fighter.character, true);
        ASSERT_EQ(Player()->ProtoUnit->Name(), fighter.character);
        const game::FProtoWeapon* weapon = Player()->ProtoUnit->GetProtoWeapon();
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->Name, fighter.weapon);
        Enter("Room_5", cInLineWithTheConstable);
        Room("Room_5")->PlayerEntranceComplete();
        StepFrames(2);
        const engine::Weak<game::FUnit> constable = UnitNamed("Constable0");
        ASSERT_TRUE(constable);
        for (int tap = 0; tap < cMostTapsOnAFoe && constable && constable->HP() > 0; ++tap) {
            TapTile(constable->TilePosition());
            StepGameSeconds(cTapSeconds);
        }
        EXPECT_TRUE(!constable || constable->HP() <= 0)
            << "the constable still stands with " << (constable ? constable->HP() : 0);
    }
}

TEST_F(ShippedCompanionsTest, OrrinLoadsHisSlingWhilePebblesLastAndEachShotTakesOne) {
    ASSERT_NE(LoadWorld("Cistern"), nullptr);
    game::FApp::PlayerStats->SetRocks(0);
    World()->SetPlayerCharacter("Orrin", true);
    const game::FProtoUnit* orrin = Player()->ProtoUnit;
    ASSERT_EQ(orrin->Name(), "Orrin");
    ASSERT_EQ(orrin->GetProtoWeapon()->Name, "CourierSling");

    game::FApp::PlayerStats->SetRocks(cPebbles);
    ASSERT_EQ(orrin->GetProtoWeapon()->Name, "LoadedSling");
    Player()->SyncWeaponWithProto();
    Enter("Room_5", cInLineWithTheConstable);
    Room("Room_5")->PlayerEntranceComplete();
    StepFrames(2);
    const engine::Weak<game::FUnit> constable = UnitNamed("Constable0");
    ASSERT_TRUE(constable);
    for (int tap = 0; tap < cMostTapsOnAFoe && game::FApp::PlayerStats->Rocks() > 0; ++tap) {
        TapTile(constable->TilePosition(), true);
        StepGameSeconds(cTapSeconds);
    }
    EXPECT_EQ(game::FApp::PlayerStats->Rocks(), 0);
    EXPECT_EQ(orrin->GetProtoWeapon()->Name, "CourierSling") << "an empty pouch leaves the plain sling";
}

// Corwin's brush dazes; a tap on the foe it has dazed swings his full sweep, which hits twice as hard.
TEST_F(ShippedCompanionsTest, CorwinsNextBlowOnAFoeHisBrushHasDazedIsTheFullSweep) {
    constexpr float cBlowSeconds = 0.6f;
    constexpr float cCooldownSeconds = 0.5f;
    ASSERT_NE(LoadWorld("Cistern"), nullptr);
    World()->SetPlayerCharacter("Corwin", true);
    Enter("Room_5", cInLineWithTheConstable);
    Room("Room_5")->PlayerEntranceComplete();
    StepFrames(2);
    const engine::Weak<game::FUnit> constable = UnitNamed("Constable0");
    ASSERT_TRUE(constable);
    const int health = constable->HP();
    ASSERT_GT(health, 3);
    for (int tap = 0; tap < cMostTapsOnAFoe && constable && constable->HP() == health; ++tap) {
        TapTile(constable->TilePosition());
        StepGameSeconds(cBlowSeconds);
    }
    ASSERT_TRUE(constable);
    EXPECT_EQ(constable->HP(), health - 1) << "the brush";
    EXPECT_EQ(Player()->Weapon->Name, "SootBrush");
    // The brush's cooldown runs out well before its daze does.
    StepGameSeconds(cCooldownSeconds);
    TapTile(constable->TilePosition());
    EXPECT_EQ(Player()->Weapon->Name, "SootSweep");
    EXPECT_TRUE(StepUntil([&] { return !constable || constable->HP() < health - 1; }, cTapSeconds));
    ASSERT_TRUE(constable);
    EXPECT_EQ(constable->HP(), health - 3) << "the sweep on the dazed constable";
}

// At a lever Orrin shoots a plain stone, loaded pebbles or not; at a foe the loaded sling takes over again.
TEST_F(ShippedCompanionsTest, OrrinKeepsHisLoadedPebblesForFoesAndShootsAPlainStoneAtALever) {
    ASSERT_NE(LoadWorld("Cistern"), nullptr);
    World()->SetPlayerCharacter("Orrin", true);
    game::FApp::PlayerStats->SetRocks(cPebbles);
    const game::FProtoUnit* orrin = Player()->ProtoUnit;
    const game::FUnit* lever = UnitNamed("GalleryLever");
    const game::FUnit* constable = UnitNamed("Constable0");
    ASSERT_TRUE(lever && constable);
    Player()->SetLastAttackTarget(lever->ID);
    EXPECT_EQ(orrin->GetProtoWeapon()->Name, "SlingAtALever");
    EXPECT_FALSE(orrin->GetProtoWeapon()->HasAmmoResource());
    Player()->SetLastAttackTarget(constable->ID);
    EXPECT_EQ(orrin->GetProtoWeapon()->Name, "LoadedSling");
}

// The diving pools of the cistern speak to whoever cannot dive them, in any world of its pack and nowhere else.
TEST_F(ShippedCompanionsTest, TheCisternsPoolSaysWhereItLeadsOnlyInTheCistern) {
    const auto dialogues = game::FDialogueManager::CreateFromFile("Data/Dialogue");
    ASSERT_NE(dialogues, nullptr);
    ASSERT_NE(LoadWorld("Cistern"), nullptr);
    const game::FDialogueLine* line = dialogues->GetDialogLine("Cistern", "DivingPool", 0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Line(), "Cistern.PoolHint");
    ASSERT_NE(LoadWorld("Vesper"), nullptr);
    EXPECT_EQ(dialogues->GetDialogLine("Vesper", "DivingPool", 0), nullptr);
}

// A character in the second outfit plays the sheets of its own look: the prototype's figure with the outfit's name.
TEST_F(ShippedCompanionsTest, EachCharacterInTheSecondOutfitShowsThatLook) {
    ASSERT_NE(LoadWorld("Vesper"), nullptr);
    game::OutfitHandler::AddOutfit("OrrinOnABike");
    for (const char* name : {"Garrick", "Orrin", "Bram", "Rowenna"}) {
        SCOPED_TRACE(name);
        game::OutfitHandler::AddOutfit(name);
        game::OutfitHandler::SetCurrentOutfitForCharacter(name);
        World()->SetPlayerCharacter(name, true);
        StepFrames(2);
        ASSERT_NE(Player()->AnimController(), nullptr);
        const std::string look = std::string(name) + "2";
        EXPECT_EQ(Player()->AnimController()->UnitName(), look);
        const auto sheet = engine::Resources::Load<engine::SpriteSheet>("SpriteSheets/" + look + "/IdleDown",
                                                                        engine::ResourceKind::SpriteSheet);
        ASSERT_TRUE(sheet && sheet->Count() > 0) << "the look has no sheets";
    }
    // Orrin's outfit is worn on his velocipede too.
    World()->SetPlayerCharacter("Orrin", true);
    Player()->ChangeProto(game::FApp::ProtoUnitManager->GetProtoUnit("OrrinOnABike", true), true);
    StepFrames(2);
    EXPECT_EQ(Player()->AnimController()->UnitName(), "OrrinOnABike2");
}

TEST_F(ShippedCompanionsTest, GarrickWearsHisDivingSuitInTheHollowmereAndHisCoatInTown) {
    struct Case {
        const char* world;
        const char* idle;
    };
    for (const Case& place : {Case{"DrownedChapel", "Idle_Suited"}, Case{"Vesper", "Idle"}}) {
        SCOPED_TRACE(place.world);
        ASSERT_NE(LoadWorld(place.world), nullptr);
        ASSERT_EQ(Player()->ProtoUnit->Name(), "Garrick");
        Player()->SetIdle();
        StepFrames(2);
        EXPECT_TRUE(Player()->IsPlayingAnim(place.idle));
    }
}

}  // namespace
}  // namespace content_tests

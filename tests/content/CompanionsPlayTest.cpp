// Garrick's companions played with the shipped data: each joins when Garrick reaches the place where they wait,
// and the watch-house squad, whose shields only Ysolde's hammer breaks, holds against Garrick and falls to her.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "content/ShippedDataFixture.h"

#include "anim/sprites/FAnimationController.h"
#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "data/FDialogueLine.h"
#include "data/FDialogueManager.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitManager.h"
#include "data/FProtoWeapon.h"
#include "units/FUnit.h"
#include "units/bosses/FUnitAIBossGuard.h"
#include "units/bosses/FUnitAIBossGuardBrain.h"
#include "units/enemies/FUnitAINPC.h"
#include "units/props/FUnitAIChillbarCollectible.h"
#include "world/FRoom.h"
#include "world/FTile.h"
#include "world/FWorld.h"

namespace content_tests {
namespace {

/// Time for a walk across a room and the fanfare of a companion joining.
constexpr float cJoinSeconds = 12.0f;
/// The squad's intro, and the longest any stage of its fight may take by taps.
constexpr float cIntroSeconds = 12.0f;
constexpr float cStageSeconds = 120.0f;
/// How long Garrick hammers at the squad in vain.
constexpr float cGarrickSeconds = 20.0f;
constexpr float cTapInterval = 0.25f;
/// The ending: the airship, the bear's rescue of the last constable and the loot.
constexpr float cEndingSeconds = 25.0f;

class CompanionsPlayTest : public ShippedDataFixture {
protected:
    void SetUp() override {
        ShippedDataFixture::SetUp();
        game::FUnitAIBossGuard::RegisterKind();
        game::FUnitAIBossGuardBrain::RegisterKind();
        game::FUnitAIChillbarCollectible::RegisterKind();
        game::FUnitAINPC::RegisterKind();
    }
    static const game::FProtoUnit* Character(const std::string& name) {
        return game::FApp::ProtoUnitManager->GetProtoUnit(name);
    }

    game::FUnitAIBossGuardBrain* Brain() const {
        game::FUnit* unit = UnitNamed("SquadSergeant");
        return unit ? dynamic_cast<game::FUnitAIBossGuardBrain*>(unit->AI()) : nullptr;
    }
    std::vector<game::FUnit*> Guards() const {
        std::vector<game::FUnit*> guards;
        if (game::FUnitAIBossGuardBrain* brain = Brain())
            for (const auto& weak : brain->GuardUnits())
                if (weak) guards.push_back(weak->Owner());
        return guards;
    }
    int SquadHealth() const {
        int health = 0;
        for (game::FUnit* guard : Guards()) health += guard->HP();
        return health;
    }
    /// Taps the nearest constable who can still be beaten, four times a second, until the condition holds or the
    /// time runs out. The player's health is kept up: what is tried here is whose blows get through.
    template <class Condition>
    bool FightByTaps(Condition condition, float seconds) {
        for (float t = 0; t < seconds; t += cTapInterval) {
            if (condition()) return true;
            Player()->SetHP(game::FApp::PlayerStats->MaxHealth());
            if (game::FUnit* target = NearestBeatable()) TapTile(target->TilePosition());
            StepGameSeconds(cTapInterval);
        }
        return condition();
    }
    game::FUnit* NearestBeatable() const {
        game::FUnit* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (game::FUnit* guard : Guards()) {
            if (guard->HP() <= 1) continue;
            const engine::Vector2 d = guard->Position2() - Player()->Position2();
            const float distance = d.x * d.x + d.y * d.y;
            if (distance < best) best = distance, nearest = guard;
        }
        return nearest;
    }
};

// Each companion waits where Garrick finds them; reaching them by a tap makes them a character he can become.
TEST_F(CompanionsPlayTest, EachCompanionJoinsWhenGarrickWalksUpToThem) {
    struct Place {
        const char* World;
        const char* Room;
        const char* Unit;
        const char* Character;
    };
    // Tobren is in the highwayman's spoils: he is found once Corriden falls (the boss rooms' play test).
    for (const Place& place :
         {Place{"WatchHouse", "Room_0", "YsoldeInTheGuardroom", "Ysolde"},
          Place{"Cistern", "Room_0", "CorwinInTheHall", "Corwin"},
          Place{"Gearworks", "Room_4", "TamsinInTheYard", "Tamsin"}, Place{"Alembic", "Room_1", "BramInTheLab", "Bram"},
          Place{"DrownedChapel", "Room_0", "RowennaAtTheDoor", "Rowenna"}}) {
        SCOPED_TRACE(place.Character);
        ASSERT_NE(LoadWorld(place.World), nullptr);
        const game::FUnit* waiting = UnitNamed(place.Unit);
        ASSERT_NE(waiting, nullptr);
        const math::FPoint2 where = waiting->TilePosition();
        Enter(place.Room, where + math::FPoint2{-2, 0});
        ASSERT_NE(Character(place.Character), nullptr);
        EXPECT_FALSE(Character(place.Character)->CheckUnlockRequirements()) << "not met yet";

        ASSERT_TRUE(TapTile(where));
        EXPECT_TRUE(StepUntil([&] { return game::FApp::PlayerStats->HasCollectible(place.Character); }, cJoinSeconds));
        EXPECT_TRUE(Character(place.Character)->CheckUnlockRequirements());
        World()->SetPlayerCharacter(place.Character, false);
        EXPECT_EQ(Player()->ProtoUnit->Name(), place.Character);
        EXPECT_EQ(game::FApp::PlayerStats->CurrentCharacter(), place.Character);
        World()->SetPlayerCharacter("Garrick", false);
    }
}

// Once found, a companion waits on the square in their own figure and turns to Garrick, who walks up at a tap, with
// a line of their own; the square holds none of them before. With all of them there, a tap still takes Garrick to every
// door.
TEST_F(CompanionsPlayTest, EachFoundCompanionWaitsOnTheSquareWithALineOfTheirOwn) {
    constexpr float cWalkSeconds = 8.0f;
    constexpr math::FPoint2 cBetweenTwoOfThem{7, 1};
    constexpr int cMostTaps = 3;
    const char* const companions[] = {"Orrin", "Ysolde", "Bram", "Corwin", "Tobren", "Tamsin", "Rowenna"};
    const auto dialogues = game::FDialogueManager::CreateFromFile("Data/Dialogue");
    ASSERT_NE(dialogues, nullptr);
    ASSERT_NE(LoadWorld("Vesper"), nullptr);
    for (const char* name : companions)
        EXPECT_EQ(UnitNamed(std::string("Square") + name), nullptr) << name << " waits before being found";

    for (const char* name : companions) game::FApp::PlayerStats->AddCollectible(name);
    ASSERT_NE(LoadWorld("Vesper"), nullptr);
    for (const char* name : companions) {
        SCOPED_TRACE(name);
        game::FUnit* waiting = UnitNamed(std::string("Square") + name);
        ASSERT_NE(waiting, nullptr);
        EXPECT_EQ(waiting->Room(), Room("Room_0"));
        EXPECT_TRUE(waiting->IsTag("Interactable"));
        ASSERT_NE(waiting->AnimController(), nullptr);
        EXPECT_EQ(waiting->AnimController()->UnitName(), name);
        const game::FDialogueLine* line = dialogues->GetDialogLine("Vesper", waiting->ProtoUnit->Name(), 0);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->Line(), std::string(name) + ".Square");
        EXPECT_EQ(line->Speaker(), name);

        const math::FPoint2 where = waiting->TilePosition();
        Enter("Room_0", where + math::FPoint2{0, 3});
        waiting->SetFacing(game::AnimFacing::DOWN, true);
        ASSERT_TRUE(StepUntil([&] { return TapTile(where); }, cWalkSeconds));
        EXPECT_TRUE(
            StepUntil([&] { return where + waiting->GetFPDirFromFacing() == Player()->TilePosition(); }, cWalkSeconds))
            << "the tap did not reach them";
    }
    for (const char* door : {"LanternHallGate", "WatchHouseGate", "TollhouseGate"}) {
        SCOPED_TRACE(door);
        const game::FUnit* gate = UnitNamed(door);
        ASSERT_NE(gate, nullptr);
        const math::FPoint2 before =
            gate->TilePosition() + (gate->TilePosition().x == 0 ? math::FPoint2{1, 0} : math::FPoint2{0, -1});
        Enter("Room_0", cBetweenTwoOfThem);
        // The lamplighter strolls across the square and may stand in the way: a second tap goes round him.
        for (int tap = 0; tap < cMostTaps && Player()->TilePosition() != before; ++tap) {
            TapTile(before);
            StepUntil([&] { return Player()->TilePosition() == before; }, cWalkSeconds);
        }
        EXPECT_EQ(Player()->TilePosition(), before);
    }
}

// The strongroom's pool and the stair hall's pipe take only Tamsin and Corwin: Garrick, who has found them, becomes
// the one the way asks for at a tap, and comes out where it leads.
TEST_F(CompanionsPlayTest, APoolAndAPipeTakeTheCompanionTheyAskForWhereTheyLead) {
    constexpr float cPassageSeconds = 15.0f;
    struct Way {
        const char* Room;
        const char* Unit;
        math::FPoint2 From;  // where Garrick stands, from the way's own tile
        const char* Character;
        const char* Leads;
    };
    for (const Way& way : {Way{"Room_2", "StrongroomPool", {0, -2}, "Tamsin", "VesperQuay"},
                           Way{"Room_0", "StairHallPipe", {2, 0}, "Corwin", "Vesper"}}) {
        SCOPED_TRACE(way.Unit);
        game::FApp::PlayerStats->AddCollectible(way.Character);
        game::FApp::PlayerStats->SetCurrentCharacter("Garrick");
        ASSERT_NE(LoadWorld("Cistern"), nullptr);
        const game::FUnit* passage = UnitNamed(way.Unit);
        ASSERT_NE(passage, nullptr);
        Enter(way.Room, passage->TilePosition() + way.From);

        ASSERT_TRUE(TapTile(passage->TilePosition()));
        EXPECT_TRUE(StepUntil(
            [&] {
                return World() && Player() && World()->ProtoWorld()->Name() == way.Leads && World()->InputEnabled();
            },
            cPassageSeconds));
        EXPECT_EQ(game::FApp::PlayerStats->CurrentCharacter(), way.Character);
    }
}

// The guardroom's pipe is Corwin's way down into the walled-up tally room, where a figurine and a heart piece lie,
// and its twin brings him back up. Before Corwin is found a tap reads out who would fit, and Garrick stays put.
TEST_F(CompanionsPlayTest, TheGuardroomPipeTakesCorwinDownToTheTallyRoomAndBack) {
    constexpr float cPassageSeconds = 15.0f;
    constexpr float cRefusedSeconds = 3.0f;
    ASSERT_NE(LoadWorld("WatchHouse"), nullptr);
    const game::FUnit* pipe = UnitNamed("GuardroomPipe");
    ASSERT_NE(pipe, nullptr);
    const auto dialogues = game::FDialogueManager::CreateFromFile("Data/Dialogue");
    ASSERT_NE(dialogues, nullptr);
    EXPECT_NE(dialogues->GetDialogLine("WatchHouse", pipe->ProtoUnit->Name(), 0), nullptr)
        << "the line read out to whoever cannot go through";
    Enter("Room_0", pipe->TilePosition() + math::FPoint2{2, 0});
    ASSERT_TRUE(TapTile(pipe->TilePosition()));
    StepGameSeconds(cRefusedSeconds);
    EXPECT_EQ(World()->CurrentRoom(), Room("Room_0"));
    EXPECT_EQ(game::FApp::PlayerStats->CurrentCharacter(), "Garrick");

    game::FApp::PlayerStats->AddCollectible("Corwin");
    const auto through = [&](const char* room) {
        return World()->CurrentRoom() == Room(room) && World()->InputEnabled();
    };
    ASSERT_TRUE(TapTile(pipe->TilePosition()));
    ASSERT_TRUE(StepUntil([&] { return through("Room_2"); }, cPassageSeconds));
    EXPECT_EQ(game::FApp::PlayerStats->CurrentCharacter(), "Corwin");
    for (const char* name : {"TallyFigurine", "TallyHeart"}) {
        SCOPED_TRACE(name);
        const game::FUnit* item = UnitNamed(name);
        ASSERT_NE(item, nullptr);
        const std::string collectible = item->ProtoCollectibleName;
        ASSERT_TRUE(TapTile(item->TilePosition()));
        EXPECT_TRUE(
            StepUntil([&] { return game::FApp::PlayerStats->HasCollectible(collectible) && World()->InputEnabled(); },
                      cJoinSeconds));
    }
    const game::FUnit* back = UnitNamed("TallyRoomPipe");
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(TapTile(back->TilePosition()));
    EXPECT_TRUE(StepUntil([&] { return through("Room_0"); }, cPassageSeconds));
}

// Tobren fights with his dipper whatever honey he carries; readied by his special weapon, a honey treat flies to the
// tile tapped and lies there, and the treats stay readied until the button puts them away.
TEST_F(CompanionsPlayTest, TobrensReadiedTreatLandsWhereTappedAndSpendsOneHoney) {
    constexpr int cHoney = 3;
    constexpr float cThrowSeconds = 1.5f;
    game::FApp::PlayerStats->AddCollectible("Tobren");
    game::FApp::PlayerStats->SetHoney(cHoney);
    // The watch house's guardroom, where no foe comes for the treat.
    ASSERT_NE(LoadWorld("WatchHouse"), nullptr);
    const math::FPoint2 from{6, 8};
    Enter("Room_0", from);
    World()->SetPlayerCharacter("Tobren", false);
    ASSERT_NE(Player()->Weapon, nullptr);
    EXPECT_EQ(Player()->Weapon->Name, "BasicMelee") << "the treats never take the dipper's place by themselves";

    game::FProtoUnit* tobren = game::FApp::ProtoUnitManager->GetProtoUnit("Tobren");
    tobren->SetWeapon("Chillbar");
    Player()->SyncWeaponWithProto();
    ASSERT_EQ(Player()->Weapon->Name, "Chillbar");
    const math::FPoint2 target = from + math::FPoint2{0, -3};
    ASSERT_TRUE(Tile(target) && Tile(target)->TerrainPassable());
    ASSERT_TRUE(TapTile(target));
    StepGameSeconds(cThrowSeconds);
    EXPECT_EQ(Player()->TilePosition(), from) << "a throw, not a walk";
    EXPECT_EQ(game::FApp::PlayerStats->Honey(), cHoney - 1);
    EXPECT_EQ(Player()->Weapon->Name, "Chillbar");
    bool treat = false;
    for (const auto& unit : Room("Room_0")->Units())
        treat = treat || (unit->ProtoUnit->Name() == "ChillbarTreat" && unit->TilePosition() == target);
    EXPECT_TRUE(treat) << "the treat lies where it landed";
}

TEST_F(CompanionsPlayTest, TheSquadShrugsOffGarrickAndFallsToYsoldesHammer) {
    game::FApp::PlayerStats->AddCollectible("Ysolde");
    ASSERT_NE(LoadWorld("WatchHouse"), nullptr);
    Enter("Room_1", UnitNamed("SquadSergeant")->TilePosition() + math::FPoint2{0, -5});
    ASSERT_NE(Brain(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return Brain()->EncounterStarted() && World()->InputEnabled(); }, cIntroSeconds));
    const int health = SquadHealth();
    ASSERT_GT(health, 0);

    const float garrickFrom = World()->Gametime();
    FightByTaps([] { return false; }, cGarrickSeconds);
    const auto& blow = Player()->MyLastAttack();
    ASSERT_TRUE(blow && blow->Time > garrickFrom) << "Garrick struck at the squad";
    EXPECT_EQ(SquadHealth(), health) << "every blow of Garrick's was turned by a shield";
    EXPECT_EQ(Brain()->BossStage(), 0);

    World()->SetPlayerCharacter("Ysolde", false);
    ASSERT_EQ(Player()->ProtoUnit->Name(), "Ysolde");
    ASSERT_NE(Player()->Weapon, nullptr);
    EXPECT_EQ(Player()->Weapon->Name, "ForgeHammer");
    ASSERT_TRUE(FightByTaps([&] { return Brain()->BossStage() == 1; }, cStageSeconds)) << "the first constable";
    ASSERT_TRUE(FightByTaps([&] { return Brain()->BossStage() == 2; }, cStageSeconds)) << "the second";
    ASSERT_TRUE(FightByTaps([&] { return Brain()->BossStage() >= 3; }, cStageSeconds)) << "the last two";
    EXPECT_TRUE(StepUntil([&] { return UnitNamed("SquadSergeant") == nullptr; }, cEndingSeconds));
    EXPECT_FALSE(World()->InBossEncounter());
}

}  // namespace
}  // namespace content_tests

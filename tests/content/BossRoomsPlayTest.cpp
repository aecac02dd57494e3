// The two boss rooms played with the shipped data: the highwayman's stages are driven by his own animations'
// tags, and the Athenaeum's levers open its great door onto the Company's stand.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ShippedDataFixture.h"

#include "anim/actions/FDelayedDestroyQueue.h"
#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "data/FDialogueManager.h"
#include "data/FLootTableManager.h"
#include "data/FProtoCollectibleManager.h"
#include "data/FProtoWeaponManager.h"
#include "data/FTilesetManager.h"
#include "engine/resources/Resources.h"
#include "support/WorldFixture.h"
#include "ui2d/FUtil.h"
#include "units/FUnit.h"
#include "units/FUnitAIEnemy.h"
#include "units/FUnitAIPlayer.h"
#include "units/FUnitActionMakers.h"
#include "units/FWeaponObj.h"
#include "units/bosses/FUnitAIBossDoor.h"
#include "units/bosses/FUnitAIBossGunman.h"
#include "units/bosses/FUnitAIBossLibrary.h"
#include "units/enemies/FUnitAIDialogueSpace.h"
#include "units/props/FUnitAICollectible.h"
#include "units/props/FUnitAIOpenable.h"
#include "units/props/FUnitAITrigger.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace content_tests {
namespace {

class BossRoomsPlayTest : public ShippedDataFixture {
protected:
    void SetUp() override {
        ShippedDataFixture::SetUp();
        game::FUnitAIBossGunman::RegisterKind();
        game::FUnitAIBossDoor::RegisterKind();
        game::FUnitAIBossLibrary::RegisterKind();
        game::FUnitAIDialogueSpace::RegisterKind();
        game::FUnitAIOpenable::RegisterKind();
    }

    /// A thing of that prototype in the current room: what a boss dropped.
    game::FUnit* Dropped(const std::string& proto) const {
        for (const auto& unit : World()->CurrentRoom()->Units())
            if (unit->ProtoUnit && unit->ProtoUnit->Name() == proto) return unit.Get();
        return nullptr;
    }
    /// Taps the thing of that name (or, when none has it, the one of that prototype that a boss dropped) whenever
    /// Garrick stands idle, until it is taken; some pickups' fanfares hold input for a few seconds.
    template <class Taken>
    bool TakeByTaps(const std::string& name, Taken taken) {
        constexpr float cTapSeconds = 0.5f;
        constexpr float cMostSeconds = 20.0f;
        for (float t = 0; t < cMostSeconds && !taken(); t += cTapSeconds) {
            game::FUnit* item = UnitNamed(name);
            if (!item) item = Dropped(name);
            if (item && World()->InputEnabled() && Player()->AI()->Actions().empty()) TapTile(item->TilePosition());
            StepGameSeconds(cTapSeconds);
        }
        return taken();
    }
    static bool Holds(const char* collectible) { return game::FApp::PlayerStats->HasCollectible(collectible); }
    /// The pebbles Orrin's sling holds, as the slot works them out again at the next save.
    static int MaxPebbles() {
        game::FApp::PlayerStats->ApplySpecialEffects();
        return game::FApp::PlayerStats->MaxRocks();
    }
};

/// Pebbles without a pouch, and what each pouch adds.
constexpr int cPebblesWithoutPouches = 25;
constexpr int cPebblesPerPouch = 25;

TEST_F(BossRoomsPlayTest, CorridenRisesFightsAndBlowsUpABarricadeWithHisOwnAnimations) {
    ASSERT_NE(LoadWorld("Tollhouse"), nullptr);
    // Beside him, out of his line of fire.
    Enter("Room_1", {7, 3});
    Player()->SetFacing(game::AnimFacing::LEFT, true);
    game::FUnit* boss = UnitNamed("Corriden");
    ASSERT_NE(boss, nullptr);
    auto* gunman = dynamic_cast<game::FUnitAIBossGunman*>(boss->AI());
    ASSERT_NE(gunman, nullptr);
    ASSERT_TRUE(StepUntil([&] { return gunman->EncounterStarted() && World()->InputEnabled(); }, 6.0f));
    EXPECT_TRUE(World()->InBossEncounter());

    boss->SetHP(17);
    boss->OnAttacked(Player(), std::nullopt, false, nullptr);
    ASSERT_TRUE(StepUntil([&] { return gunman->BossStage() == 1; }, 0.5f));
    const math::FPoint2 before = Player()->TilePosition();
    ASSERT_TRUE(StepUntil([&] { return Player()->TilePosition() != before; }, 1.5f)) << "he shoves Garrick off";
    // The shove, the wind-up and the throw each come from a tag of his sheets.
    ASSERT_TRUE(StepUntil([&] { return gunman->ChosenBlocker() != nullptr; }, 2.0f));
    game::FUnit* cover = gunman->ChosenBlocker();
    ASSERT_TRUE(StepUntil([&] { return !cover->Obstructs(); }, 5.0f)) << "the bomb goes off";
    EXPECT_EQ(cover->IdleAnim(), "Idle_Destroyed");
    EXPECT_TRUE(StepUntil([&] { return gunman->EncounterStarted(); }, 3.0f));
}

// By taps alone: Garrick keeps to the tile beside Corriden, out of his fan of shots, and taps him from there; each
// threshold shoves him off, and he walks back round the blown barricade.
TEST_F(BossRoomsPlayTest, CorridenIsWonByTapsThroughEveryStage) {
    game::FApp::PlayerStats->SetMaxHealth(game::FPlayerStats::cMaximumMaxHealth);
    game::FApp::PlayerStats->SetHealth(game::FPlayerStats::cMaximumMaxHealth);
    ASSERT_NE(LoadWorld("Tollhouse"), nullptr);
    Enter("Room_1", {7, 3});
    game::FUnit* boss = UnitNamed("Corriden");
    ASSERT_NE(boss, nullptr);
    auto* gunman = dynamic_cast<game::FUnitAIBossGunman*>(boss->AI());
    ASSERT_NE(gunman, nullptr);
    ASSERT_TRUE(StepUntil([&] { return gunman->EncounterStarted() && World()->InputEnabled(); }, 6.0f));
    EXPECT_EQ(UnitNamed("TobrenInTheDen"), nullptr) << "not before the highwayman falls";
    const int full = boss->HP();

    constexpr int cTapEveryFrames = 6;
    const math::FPoint2 beside = boss->TilePosition() + math::FPoint2{1, 0};
    engine::Weak<game::FUnit> alive(boss);
    std::vector<int> stageEndHP;
    int stage = 0;
    for (int frame = 0; frame < 240 * 60 && alive && World()->InBossEncounter(); ++frame) {
        StepFrames(1);
        if (!alive) break;
        if (gunman->BossStage() != stage) {
            stage = gunman->BossStage();
            stageEndHP.push_back(boss->HP());
        }
        if (frame % cTapEveryFrames != 0 || !World()->InputEnabled() || !Player()->AI()->Actions().empty()) continue;
        TapTile(Player()->TilePosition() == beside ? boss->TilePosition() : beside);
    }
    EXPECT_GT(full, 16) << "the first stage ends at 16";
    EXPECT_EQ(stageEndHP, (std::vector<int>{16, 11, 6, 1}));
    EXPECT_FALSE(World()->InBossEncounter());
    // The Crispel he drops is taken with its fanfare, which holds input for a few seconds.
    EXPECT_TRUE(StepUntil([&] { return !alive && World()->InputEnabled(); }, 12.0f)) << "he leaves once beaten";

    // Tobren, whom he had robbed, sits tied up in the den with his coat and his honey once the Crispel is taken;
    // Corriden's shot pouch lies in the other corner.
    EXPECT_TRUE(TakeByTaps("Crispel", [] { return Holds("CrispelTollhouse"); }));
    ASSERT_EQ(MaxPebbles(), cPebblesWithoutPouches);
    const int honey = game::FApp::PlayerStats->Honey();
    EXPECT_TRUE(TakeByTaps("TobrenInTheDen", [] { return Holds("Tobren"); }));
    EXPECT_TRUE(TakeByTaps("TobrenCoat", [] { return Holds("Outfit005"); }));
    EXPECT_TRUE(TakeByTaps("TobrenHoney", [&] { return game::FApp::PlayerStats->Honey() > honey; }));
    EXPECT_TRUE(TakeByTaps("DenPouch", [] { return Holds("SlingPouchTollhouse"); }));
    EXPECT_EQ(MaxPebbles(), cPebblesWithoutPouches + cPebblesPerPouch);

    // Walked out of and back into, the den won is no boss room: the camera's glide gives the input back.
    ASSERT_TRUE(WalkByTapsInto("Room_0", {7, 15}));
    ASSERT_TRUE(WalkByTapsInto("Room_1", {7, 8}));
    EXPECT_FALSE(World()->CurrentRoom()->IsBossRoom());
    EXPECT_TRUE(StepUntil([] { return World()->InputEnabled(); }, 3.0f));
    EXPECT_FALSE(World()->InBossEncounter());
}

// The toll-keeper's lodge opens off the yard's east wall; its figurine is reached by taps.
TEST_F(BossRoomsPlayTest, TheLodgeOffTheTollYardHoldsItsFigurine) {
    ASSERT_NE(LoadWorld("Tollhouse"), nullptr);
    StepFrames(2);
    game::FUnit* rat = UnitNamed("LodgeRat");
    ASSERT_NE(rat, nullptr);
    World()->RemoveUnit(rat, 0);
    EXPECT_TRUE(TakeByTaps("LodgeFigurine", [] { return Holds("FigurineHighwayman"); }));
    EXPECT_EQ(World()->CurrentRoom(), Room("Room_2"));
}

TEST_F(BossRoomsPlayTest, BothLeversOpenTheGreatDoorAndTheStandIsWonWhenItsMenFall) {
    ASSERT_NE(LoadWorld("Athenaeum"), nullptr);
    StepFrames(2);
    game::FUnit* door = UnitNamed("GreatDoor");
    ASSERT_NE(door, nullptr);
    for (const char* lever : {"WestLever", "EastLever"}) {
        ASSERT_TRUE(door->Obstructs()) << lever;
        Player()->SendMessage(UnitNamed(lever), "Attacked");
        StepGameSeconds(1.0f);
    }
    ASSERT_TRUE(StepUntil([&] { return !door->Obstructs(); }, 6.0f)) << "the door opens through the camera's visit";
    ASSERT_TRUE(StepUntil(
        [&] { return World()->State() == game::FWorld::GameState::RUNNING && World()->InputEnabled(); }, 6.0f))
        << "and the camera comes back";

    Enter("Room_1", {6, 9});
    auto* stand = dynamic_cast<game::FUnitAIBossLibrary*>(UnitNamed("ArchiveWarden")->AI());
    ASSERT_NE(stand, nullptr);
    ASSERT_TRUE(StepUntil([&] { return stand->TotalHealth() > 0 && World()->InputEnabled(); }, 6.0f));
    EXPECT_EQ(stand->EnemyUnits().size(), 3u);
    EXPECT_TRUE(World()->InBossEncounter());
    for (game::FUnit* enemy : stand->EnemyUnits()) World()->RemoveUnit(enemy, 0);
    ASSERT_TRUE(StepUntil([&] { return !World()->InBossEncounter(); }, 3.0f));
    EXPECT_TRUE(StepUntil([&] { return UnitNamed("ArchiveWarden") == nullptr; }, 5.0f));
    // The stand leaves the Crispel it kept behind, for Garrick to take.
    const auto& units = World()->CurrentRoom()->Units();
    const auto crispel = std::find_if(units.begin(), units.end(), [](const auto& unit) {
        return unit->ProtoUnit && unit->ProtoUnit->Name() == "Crispel";
    });
    ASSERT_NE(crispel, units.end());
    EXPECT_EQ((*crispel)->ProtoCollectibleName, "CrispelAthenaeum");
}

// By taps alone: each lever, then through the great door into the stacks, then at whichever of the stand's men
// is nearest until the bar is empty.
TEST_F(BossRoomsPlayTest, TheAthenaeumIsWonByTapsOnItsLeversAndTheStandsMen) {
    game::FApp::PlayerStats->SetMaxHealth(99);
    game::FApp::PlayerStats->SetHealth(99);
    ASSERT_NE(LoadWorld("Athenaeum"), nullptr);
    StepFrames(2);
    constexpr int cTapEveryFrames = 6;
    const auto idle = [&] { return World()->InputEnabled() && Player()->AI()->Actions().empty(); };
    const auto tapUntil = [&](auto target, auto done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !done(); ++frame) {
            if (frame % cTapEveryFrames == 0 && idle()) TapTile(target());
            StepFrames(1);
        }
        return done();
    };
    game::FUnit* door = UnitNamed("GreatDoor");
    for (const char* name : {"WestLever", "EastLever"}) {
        auto* lever = dynamic_cast<game::FUnitAITrigger*>(UnitNamed(name)->AI());
        const math::FPoint2 at = lever->Owner()->TilePosition();
        const bool wasOn = lever->On();
        ASSERT_TRUE(tapUntil([&] { return at; }, [&] { return lever->On() != wasOn; }, 10.0f)) << name;
    }
    ASSERT_TRUE(StepUntil([&] { return !door->Obstructs() && World()->InputEnabled(); }, 10.0f));

    auto* stand = dynamic_cast<game::FUnitAIBossLibrary*>(UnitNamed("ArchiveWarden")->AI());
    ASSERT_NE(stand, nullptr);
    const math::FPoint2 inside{6, 9};
    ASSERT_TRUE(tapUntil([&] { return inside; }, [&] { return stand->TotalHealth() > 0; }, 10.0f));
    const int full = stand->TotalHealth();
    const std::size_t men = stand->EnemyUnits().size();
    std::vector<int> bar{stand->CurrHealth()};
    const auto nearest = [&] {
        game::FUnit* best = nullptr;
        int bestDistance = 0;
        for (game::FUnit* enemy : stand->EnemyUnits()) {
            const math::FPoint2 d = enemy->TilePosition() - Player()->TilePosition();
            const int distance = std::abs(d.x) + std::abs(d.y);
            if (!best || distance < bestDistance) best = enemy, bestDistance = distance;
        }
        return best ? best->TilePosition() : Player()->TilePosition();
    };
    const auto won = [&] {
        if (stand->CurrHealth() != bar.back()) bar.push_back(stand->CurrHealth());
        return !World()->InBossEncounter();
    };
    ASSERT_TRUE(tapUntil(nearest, won, 120.0f));
    EXPECT_EQ(bar.front(), full);
    EXPECT_EQ(bar.back(), 0);
    EXPECT_TRUE(std::is_sorted(bar.rbegin(), bar.rend())) << "the bar only falls";
    EXPECT_EQ(bar.size(), men + 1) << "once for each man who falls";
    // After the Crispel's fanfare, which holds input for a few seconds.
    EXPECT_TRUE(StepUntil([&] { return UnitNamed("ArchiveWarden") == nullptr && World()->InputEnabled(); }, 12.0f));
    EXPECT_TRUE(Player()->AliveAndWell());

    // The Company had shelved a sling pouch and the lantern reel in the stacks.
    EXPECT_TRUE(TakeByTaps("StacksPouch", [] { return Holds("SlingPouchAthenaeum"); }));
    EXPECT_TRUE(TakeByTaps("StacksReel", [] { return Holds("LanternReel"); }));
    EXPECT_EQ(MaxPebbles(), cPebblesWithoutPouches + cPebblesPerPouch);
}

// The gallery's lever stands where the floor has fallen in all round: Garrick cannot walk out to it, a pebble from
// Orrin's sling flies over the hole and turns it, and the door it opens leads down to the map room's figurine and heart
// piece.
TEST_F(BossRoomsPlayTest, OnlyAShotTurnsTheGalleryLeverWhichOpensTheMapRoom) {
    constexpr float cTrySeconds = 8.0f;
    ASSERT_NE(LoadWorld("Athenaeum"), nullptr);
    StepFrames(2);
    const auto dialogues = game::FDialogueManager::CreateFromFile("Data/Dialogue");
    ASSERT_NE(dialogues, nullptr);
    EXPECT_NE(dialogues->GetDialogLine("Athenaeum", "GalleryHint", 0), nullptr) << "Garrick says what reaches it";
    auto* lever = dynamic_cast<game::FUnitAITrigger*>(UnitNamed("IslandLever")->AI());
    ASSERT_NE(lever, nullptr);
    game::FUnit* door = UnitNamed("MapRoomDoor");
    ASSERT_NE(door, nullptr);
    const math::FPoint2 at = lever->Owner()->TilePosition();
    const bool wasOn = lever->On();
    // Garrick walks in from the reading hall to the bank three tiles south of the lever (rows count up from the
    // bottom); his thought comes in the doorway on his way.
    const math::FPoint2 doorway = UnitNamed("GalleryHint")->TilePosition();
    Enter("Room_0", doorway + math::FPoint2{-2, 0});
    const math::FPoint2 bank = at + math::FPoint2{0, -3};
    const auto walk = [&](math::FPoint2 tile, auto arrived) {
        return TapTile(tile) && StepUntil([&] { return arrived() && World()->InputEnabled(); }, cTrySeconds);
    };
    ASSERT_TRUE(walk(doorway, [&] { return World()->CurrentRoom() == Room("Room_2"); }));
    ASSERT_TRUE(walk(bank, [&] { return Player()->TilePosition() == bank; }));
    EXPECT_EQ(UnitNamed("GalleryHint"), nullptr) << "walked over, it has had its say";
    const auto tapLever = [&](float seconds) {
        for (float t = 0; t < seconds && lever->On() == wasOn; t += 0.5f) {
            if (World()->InputEnabled() && Player()->AI()->Actions().empty()) TapTile(at);
            StepGameSeconds(0.5f);
        }
        return lever->On() != wasOn;
    };
    EXPECT_FALSE(tapLever(cTrySeconds)) << "Garrick's blows do not reach across the hole";
    EXPECT_TRUE(door->Obstructs());

    World()->SetPlayerCharacter("Orrin", false);
    ASSERT_EQ(Player()->ProtoUnit->Name(), "Orrin");
    ASSERT_TRUE(tapLever(cTrySeconds)) << "a pebble does";
    ASSERT_TRUE(StepUntil([&] { return !door->Obstructs() && World()->InputEnabled(); }, cTrySeconds));
    EXPECT_TRUE(TakeByTaps("MapRoomFigurine", [] { return Holds("FigurineArchivist"); }));
    EXPECT_TRUE(TakeByTaps("MapRoomHeart", [] { return Holds("HeartPieceAthenaeum"); }));
    EXPECT_EQ(World()->CurrentRoom(), Room("Room_3"));
}

// The reading hall's hooped cask gives to no blow but Bram's mallet: not to Garrick's lamp pole, nor to Ysolde's
// hammer, which hits as hard, nor to Tamsin's boathook, which throws as far. Each is told whose mallet it wants;
// once Bram is found, a tap makes whoever taps him, and his blows spring it and spill the Company's pay.
TEST_F(BossRoomsPlayTest, OnlyBramsMalletSpringsTheHoopedCask) {
    constexpr float cTrySeconds = 6.0f;
    constexpr float cTapSeconds = 0.5f;
    // What a tap says is read from the game's dialogue, for this test alone.
    game::FApp::DialogManager = game::FDialogueManager::CreateFromFile("Data/Dialogue");
    struct DropDialogue {
        ~DropDialogue() { game::FApp::DialogManager.reset(); }
    } dropDialogue;
    ASSERT_NE(LoadWorld("Athenaeum"), nullptr);
    StepFrames(2);
    const engine::Weak<game::FUnit> cask = UnitNamed("HoopedCask");
    ASSERT_TRUE(cask);
    EXPECT_TRUE(World()->HasDialogue(cask.Get())) << "a tap by anyone but Bram says whose mallet it wants";
    const math::FPoint2 at = cask->TilePosition();
    const auto sprung = [&] { return !cask || !cask->Obstructs(); };
    const auto tapCask = [&](float seconds) {
        for (float t = 0; t < seconds && !sprung(); t += cTapSeconds) {
            if (World()->InputEnabled() && Player()->AI()->Actions().empty()) TapTile(at);
            StepGameSeconds(cTapSeconds);
        }
        return sprung();
    };
    for (const char* who : {"Garrick", "Ysolde", "Tamsin"}) {
        World()->SetPlayerCharacter(who, false);
        EXPECT_FALSE(tapCask(cTrySeconds)) << who;
        EXPECT_EQ(game::FApp::PlayerStats->CurrentCharacter(), who);
    }
    EXPECT_EQ(Dropped("Coin"), nullptr);

    game::FApp::PlayerStats->AddCollectible("Bram");
    World()->SetPlayerCharacter("Garrick", false);
    EXPECT_TRUE(tapCask(cTrySeconds)) << "Bram's mallet springs it";
    EXPECT_EQ(game::FApp::PlayerStats->CurrentCharacter(), "Bram");
    EXPECT_TRUE(StepUntil([&] { return Dropped("Coin") != nullptr; }, cTrySeconds)) << "the Company's pay";
}

}  // namespace
}  // namespace content_tests

/*
 * Checks the rules behind the player's statistics: limits, collectibles, quests, ammunition, loot,
 * completion, and the answers given to markup and data conditions. Tests act on the fixture's
 * Player and see the effects through its getters, a counter on the update action and callbacks put
 * into FGameHooks. Prototypes are written as small XML files and loaded into managers held by
 * FApp, which the statistics look up by name or DBID, so the data must be loaded before the call
 * that needs it.
 */
#include "app/FPlayerStats.h"

#include <gtest/gtest.h>

#include <cmath>

#include "PlayerProgressFixture.h"
#include "data/FLootTableManager.h"
#include "data/FRequirementKinds.h"
#include "text/FLoc.h"

using game::FApp;
using game::FGameHooks;
using game::FPlayerStats;

namespace {

class FPlayerStatsTest : public testing_support::PlayerProgressFixture {
protected:
    // The base set-up must run first because it provides Player. From then on each update
    // notification raises the counter.
    void SetUp() override {
        PlayerProgressFixture::SetUp();
        Player->StatsUpdatedAction.Add(this, "count", [this](game::FPlayerState&) { ++mUpdates; });
    }
    // Each of the four pieces is worth one, so the fourth completes a heart. The Owl is a Tool on
    // purpose, for the loot test that awards it through a Figurine result.
    void LoadHeartsAndFigurines() {
        LoadCollectibles(R"(
            <ProtoCollectible Name="Heart1" DBID="1" Type="HeartPiece" HeartPieces="1"/>
            <ProtoCollectible Name="Heart2" DBID="2" Type="HeartPiece" HeartPieces="1"/>
            <ProtoCollectible Name="Heart3" DBID="3" Type="HeartPiece" HeartPieces="1"/>
            <ProtoCollectible Name="Heart4" DBID="4" Type="HeartPiece" HeartPieces="1"/>
            <ProtoCollectible Name="Owl" DBID="17" Type="Tool"/>
            <ProtoCollectible Name="Frog" DBID="18" Type="Figurine" Permanent="true"/>)");
    }
    // Builds a condition from XML, with Player supplying the kinds that belong to statistics, and
    // evaluates it against the same Player. A condition that cannot be built fails the test and
    // returns false, so an expected false does not hide a misspelt type.
    bool Passes(std::string_view xml) {
        const auto requirement =
            math::FRequirement<FPlayerStats>::CreateFromXml(core::FCoreUtil::LoadXmlString(xml), *Player);
        EXPECT_NE(requirement, nullptr) << xml;
        return requirement && requirement->Evaluate(*Player);
    }

    // Never set back to zero, so a test that calls setters earlier has to compare with a count it
    // took itself.
    int mUpdates = 0;
};

TEST_F(FPlayerStatsTest, ClampedSettersKeepEachValueWithinItsLimit) {
    struct Case {
        void (FPlayerStats::*set)(int);
        int (FPlayerStats::*get)() const;
        int value;
        int expected;
    };
    Player->SetHealth(-3);
    EXPECT_EQ(Player->Health(), 0);
    // A new slot has a maximum of 5, so 50 is cut to 5, just as -3 was raised to 0.
    Player->SetHealth(50);
    EXPECT_EQ(Player->Health(), 5);
    const Case cases[] = {{&FPlayerStats::SetCoins, &FPlayerStats::Coins, 5000, 999},
                          {&FPlayerStats::SetCoins, &FPlayerStats::Coins, -1, 0},
                          {&FPlayerStats::SetKeyCards, &FPlayerStats::KeyCards, 100, 99},
                          {&FPlayerStats::SetRocks, &FPlayerStats::Rocks, 21, 20},
                          {&FPlayerStats::SetHoney, &FPlayerStats::Honey, 51, 50}};
    FPlayerStats& stats = *Player;
    for (const Case& c : cases) {
        (stats.*c.set)(c.value);
        EXPECT_EQ((stats.*c.get)(), c.expected) << c.value;
    }
    // Two health calls and five from the table make 7, so a value that had to be clamped still
    // sends exactly one notification.
    EXPECT_EQ(mUpdates, 7);

    Player->SetCurrentCharacter("Garrick");
    EXPECT_EQ(Player->LastCharacter(), "Garrick") << "setting the same character makes it the last one too";
    // The character being replaced becomes the last one, so after this call Garrick is the last
    // and Bram the current.
    Player->SetCurrentCharacter("Bram");
    EXPECT_EQ(Player->LastCharacter(), "Garrick");
    EXPECT_EQ(Player->CurrentCharacter(), "Bram");
}

TEST_F(FPlayerStatsTest, TheFourthHeartPieceRaisesMaximumAndHealthAndTellsTheWorld) {
    LoadHeartsAndFigurines();
    Player->Init();
    int fills = 0;
    std::vector<float> delays;
    std::vector<std::string> dialogues;
    // The pointer only has to be non-null to count as a loaded world. No FProtoWorld object lies
    // behind it, so nothing reached from this test may read through it.
    const game::FProtoWorld* world = reinterpret_cast<const game::FProtoWorld*>(this);
    FGameHooks::LoadedWorld = [world] { return world; };
    FGameHooks::FillPlayerHealth = [&] { ++fills; };
    // The delayed call runs at once, so its effects are complete before AddCollectible returns and
    // can be checked without a clock.
    FGameHooks::DelayExecute = [&](float seconds, std::function<void()> call) {
        delays.push_back(seconds);
        call();
    };
    FGameHooks::TryShowDialogue = [&](const std::string& unit, const std::string&) { dialogues.push_back(unit); };

    for (const char* piece : {"Heart1", "Heart2", "Heart3"}) EXPECT_TRUE(Player->AddCollectible(piece));
    EXPECT_EQ(Player->MaxHealth(), 5);
    EXPECT_EQ(Player->Health(), 5);
    // Health is lowered first to separate the two effects: the fourth piece lifts the maximum from
    // 5 to 6 and health from 2 to 3. It adds one point rather than filling up, since the fill hook
    // here only counts.
    Player->SetHealth(2);
    // The number is the DBID of Heart4, so lookup by name and by DBID must lead to the same award.
    EXPECT_TRUE(Player->AddCollectible(4));
    EXPECT_EQ(Player->MaxHealth(), 6);
    EXPECT_EQ(Player->Health(), 3);
    EXPECT_EQ(fills, 4) << "each piece fills the player";
    EXPECT_EQ(delays, std::vector<float>(4, 0.1f));
    EXPECT_EQ(dialogues, std::vector<std::string>(4, "4HeartPiecesCollect"));

    // A piece already held, an unknown name and an unknown DBID all return false, and none of them
    // may notify listeners.
    const int updates = mUpdates;
    EXPECT_FALSE(Player->AddCollectible("Heart1")) << "held";
    EXPECT_FALSE(Player->AddCollectible("Nothing"));
    EXPECT_FALSE(Player->AddCollectible(99));
    EXPECT_EQ(mUpdates, updates);
}

TEST_F(FPlayerStatsTest, CollectingEverythingCompletesTheWorldAndPermanentOnesReachThePlayerData) {
    LoadCollectibles(R"(<ProtoCollectible Name="A" DBID="1"/><ProtoCollectible Name="B" DBID="2" Permanent="1"/>)");
    FApp::PlayerData = std::make_unique<game::FPlayerData>();
    int completions = 0;
    FGameHooks::SetHundredPercent = [&] { ++completions; };
    const game::FProtoWorld* world = reinterpret_cast<const game::FProtoWorld*>(this);
    FGameHooks::LoadedWorld = [world] { return world; };

    // One of two collectibles is held after this, so the completion hook stays silent until A is
    // added. B is marked permanent and is therefore also copied to the profile.
    EXPECT_TRUE(Player->AddCollectible("B"));
    EXPECT_EQ(FApp::PlayerData->PermanentUnlocks, std::vector<std::string>{"B"});
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(Player->AddCollectible("A"));
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(Player->GetPercentComplete(), 100);

    // A new slot of the profile gets its permanent unlocks when it becomes current.
    Player->Init();
    // Init starts from a new state, so A is lost and only the permanent B returns from the
    // profile.
    EXPECT_EQ(Player->Collectibles(), std::vector<std::string>{"B"});
}

TEST_F(FPlayerStatsTest, SpecialEffectsRecomputeTheAmmunitionLimits) {
    LoadCollectibles(R"(<ProtoCollectible Name="P1" DBID="425"/><ProtoCollectible Name="P2" DBID="421"/>
        <ProtoCollectible Name="Jar" DBID="428"/>)");
    Player->Init();
    EXPECT_EQ(Player->MaxRocks(), 25);
    EXPECT_EQ(Player->MaxHoney(), 50);
    // The list is written directly, bypassing AddCollectible, so the limits stay as they are until
    // ApplySpecialEffects is called.
    Player->CurrentPlayerState()->Collectibles = {"P1", "P2", "Jar"};
    Player->SetRocks(70);
    Player->ApplySpecialEffects();
    // With both pouches held the limit goes from 25 to 75, and the jar takes honey from 50 to 100.
    EXPECT_EQ(Player->MaxRocks(), 75);
    EXPECT_EQ(Player->MaxHoney(), 100);
    Player->CurrentPlayerState()->Collectibles.clear();
    // Set again while the limit is still 75, because the earlier 70 was cut to the 25 in force
    // then. The order matters: after the next recompute, SetRocks would no longer accept 70.
    Player->SetRocks(70);
    Player->ApplySpecialEffects();
    EXPECT_EQ(Player->MaxRocks(), 25);
    EXPECT_EQ(Player->Rocks(), 70) << "a lower limit does not take rocks away";
}

TEST_F(FPlayerStatsTest, QuestsStartAndCompleteOnce) {
    WriteData("ProtoQuests", R"(<ProtoQuest Name="Q" DBID="7" Reward="Reward"/>
        <ProtoQuest Name="Locked" DBID="8"><Require Type="HasQuest" DBID="99"/></ProtoQuest>)");
    FApp::ProtoQuestManager = game::FProtoQuestManager::CreateFromFile("Data/ProtoQuests");
    // A failed completion must clear the output, so that a caller does not hand out the reward
    // left from an earlier quest.
    std::string loot = "stale";
    EXPECT_FALSE(Player->CompleteQuest(7, loot)) << "not current";
    EXPECT_EQ(loot, "");
    // With false as the second argument the quest does not have to be current, only known and with
    // its conditions met.
    EXPECT_TRUE(Player->CanCompleteQuest(7, false));
    EXPECT_TRUE(Player->StartQuest(7));
    EXPECT_FALSE(Player->StartQuest(7));
    // Quest 8 can be started although its requirement does not hold; the requirement is tested on
    // completion.
    EXPECT_TRUE(Player->StartQuest(8));
    EXPECT_FALSE(Player->CompleteQuest(8, loot)) << "its conditions fail";
    EXPECT_FALSE(Player->CanCompleteQuest(42, false)) << "unknown";
    EXPECT_TRUE(Player->CompleteQuest(7, loot));
    EXPECT_EQ(loot, "Reward");
    EXPECT_FALSE(Player->HasQuest(7));
    EXPECT_TRUE(Player->HasCompletedQuest(7));
    // Completing removes the quest from the current ones, yet the completed list keeps it from
    // being started again.
    EXPECT_FALSE(Player->CanStartQuest(7));
}

TEST_F(FPlayerStatsTest, AmmunitionIsTakenOnlyWhenThereIsEnough) {
    Player->SetRocks(2);
    // Asking for 3 with 2 held takes nothing at all, not the 2 that are there.
    EXPECT_FALSE(Player->UseAmmoAmount("Rock", 3));
    EXPECT_EQ(Player->GetAmmoAmount("Rock"), 2);
    EXPECT_TRUE(Player->UseAmmoAmount("Rock", 2));
    EXPECT_EQ(Player->Rocks(), 0);
    // Arrow is not a counted kind, so its use succeeds for any amount and its count reads -1.
    // Callers must not take that for a real quantity.
    EXPECT_TRUE(Player->UseAmmoAmount("Arrow", 100));
    EXPECT_EQ(Player->GetAmmoAmount("Arrow"), -1);
    EXPECT_EQ(Player->GetAmmoAmount("Rocks"), -1) << "the ammunition is Rock, the loot Rocks";
}

TEST_F(FPlayerStatsTest, LootResultsApplyByName) {
    LoadHeartsAndFigurines();
    Player->Init();
    Player->SetHealth(1);
    std::vector<int> hitPoints;
    FGameHooks::SetPlayerHitPoints = [&](int hp) { hitPoints.push_back(hp); };
    const game::FProtoWorld* world = reinterpret_cast<const game::FProtoWorld*>(this);
    FGameHooks::LoadedWorld = [world] { return world; };

    // The first five names add one each. Rock, Bogus and the empty name do nothing, which shows in
    // the rocks going from 10 to 11 and not to 12.
    for (const char* name : {"Coin", "KeyCard", "Health", "Rocks", "Honey", "Rock", "Bogus", ""})
        Player->EvaluateLoot({name, -1});
    EXPECT_EQ(Player->Coins(), 1);
    EXPECT_EQ(Player->KeyCards(), 1);
    EXPECT_EQ(Player->Health(), 2);
    // The hook receives the new total of 2, not the one point gained, and is called only for the
    // health result.
    EXPECT_EQ(hitPoints, std::vector<int>{2});
    EXPECT_EQ(Player->Rocks(), 11);
    EXPECT_EQ(Player->Honey(), 1);

    // A DBID of -1 names no collectible, so the figurine result awards nothing.
    Player->EvaluateLoot({"Figurine", -1});
    EXPECT_TRUE(Player->Collectibles().empty());
    Player->EvaluateLoot({"Figurine", 17});
    EXPECT_TRUE(Player->HasCollectible("Owl")) << "the DBID decides, whatever the collectible's type";

    // A count of 3 with a single possible result gives three coins whatever is rolled, so the 1
    // held becomes 4.
    WriteData("Loot", R"(<Table Name="Purse" Count="3"><Result Name="Coin"/></Table>)");
    FApp::LootTableManager = std::make_unique<game::FLootTableManager>();
    ASSERT_TRUE(FApp::LootTableManager->AddLootTables("Data/Loot"));
    Player->RollAndApplyLootTable(FApp::LootTableManager->GetLootTable("Purse"));
    EXPECT_EQ(Player->Coins(), 4);
    EXPECT_TRUE(Player->RollLootTable(nullptr).empty());
}

TEST_F(FPlayerStatsTest, PercentCompleteIsZeroWithoutPrototypesAndLosesOnlyAWholeZeroFraction) {
    EXPECT_EQ(Player->GetPercentComplete(), 0) << "no table";
    // An empty table would make this a division by zero, which for floats can give NaN and not an
    // error, so the result is checked for both NaN and 0.
    LoadCollectibles("");
    Player->CurrentPlayerState()->Collectibles = {"Stale"};
    const float empty = Player->GetPercentComplete();
    EXPECT_FALSE(std::isnan(empty));
    EXPECT_EQ(empty, 0);

    // The second format holds fixed text with 1.0 and 2.00 in it, to show that the trimming works
    // on the whole finished string and not only on the number.
    text::FLoc::LoadStringsXml(core::FCoreUtil::LoadXmlString(R"(<Strings>
        <String name="PercentCompleteFormat">{0:0.0}%</String>
        <String name="PercentCompleteFormatSingleLine">{0:0.00} % 1.0 of 2.00</String></Strings>)"));
    struct Case {
        int held;
        int prototypes;
        bool singleLine;
        std::string expected;
    };
    // 3 of 25 formats as 12.0 and loses its fraction, while 1 of 8 keeps 12.5. 241 of 2000 gives
    // 12.05, whose zero must stay because a 5 follows it.
    for (const Case& c : {Case{3, 25, false, "12%"}, Case{1, 8, false, "12.5%"},
                          Case{241, 2000, true, "12.05 % 1 of 2"}, Case{0, 8, false, "0%"}}) {
        std::string body;
        for (int i = 0; i < c.prototypes; ++i) body += "<ProtoCollectible Name=\"C" + std::to_string(i) + "\"/>";
        LoadCollectibles(body);
        std::vector<std::string>& held = Player->CurrentPlayerState()->Collectibles;
        held.clear();
        for (int i = 0; i < c.held; ++i) held.push_back("C" + std::to_string(i));
        EXPECT_EQ(Player->GetPercentCompleteString(c.singleLine), c.expected) << c.held << " of " << c.prototypes;
    }
    // The strings are shared by the whole process, so they are reset to keep these formats out of
    // later tests.
    text::FLoc::Reset();
}

TEST_F(FPlayerStatsTest, MarkupAnswersFromTheApplicationsStatistics) {
    LoadUnits(R"(<ProtoUnit Name="Garrick" Prefab="P" Weapon="Sling"/>)");
    WriteData("ProtoWeapons", R"(<ProtoWeapon Name="Sling" Prefab="P" Damage="3"/>)");
    FApp::ProtoWeaponManager = game::FProtoWeaponManager::CreateFromFile("Data/ProtoWeapons");
    const auto parse = [](std::string_view xml) {
        return text::FLoc::ParseSpecialTag(core::FCoreUtil::LoadXmlString(xml));
    };
    Player->SetCurrentCharacter("Tamsin");
    {
        // A second set of statistics, with another character, lives only inside this block. The
        // answer must stay Tamsin while it exists and, as checked after the block, once it has
        // been destroyed.
        game::FPlayerStats other;
        other.Init();
        other.SetCurrentCharacter("Bram");
        EXPECT_EQ(parse("<CurrentCharacter/>"), "Tamsin") << "statistics read from other files never answer";
    }
    EXPECT_EQ(parse("<CurrentCharacter/>"), "Tamsin");
    // The answer is found in two steps: the unit Garrick names the weapon Sling, and Sling has
    // damage 3. Names match by exact case, so garrick finds nothing.
    EXPECT_EQ(parse(R"(<CharacterStat CharacterName="Garrick" StatName="WeaponDamage"/>)"), "3");
    EXPECT_EQ(parse(R"(<CharacterStat CharacterName="garrick" StatName="WeaponDamage"/>)"), std::nullopt);
    EXPECT_EQ(parse(R"(<CharacterStat CharacterName="Garrick" StatName="Speed"/>)"), std::nullopt);
    EXPECT_EQ(parse("<Other/>"), std::nullopt);
}

TEST_F(FPlayerStatsTest, ConditionsReadTheStatisticsPropertiesByName) {
    // The kinds used below must be registered before any XML is turned into a condition.
    game::FRequirementKinds::RegisterDataKinds();
    Player->SetCoins(10);
    EXPECT_TRUE(Passes(R"(<R Type="ResourceCount" ResourceName="Coins" Op="GTE" Value="10"/>)"));
    Player->SetCoins(9);
    EXPECT_FALSE(Passes(R"(<R Type="ResourceCount" ResourceName="Coins" Op="GTE" Value="10"/>)"));
    // Variable takes the right-hand side from another property, so this compares 9 coins with a
    // maximum of 9.
    Player->SetMaxCoins(9);
    EXPECT_TRUE(Passes(R"(<R Type="ResourceCount" ResourceName="Coins" Variable="MaxCoins" Op="EQ"/>)"));
    EXPECT_TRUE(Passes(R"(<R Type="ResourceCount" ResourceName="SaveType" Op="EQ" Value="0"/>)"));
    EXPECT_FALSE(Passes(R"(<R Type="ResourceCount" ResourceName="CurrentCharacter" Op="EQ" Value="0"/>)"))
        << "a text property makes no count";
    // Negate does not turn this into a pass: a property that makes no count fails the condition
    // outright, before any inversion.
    EXPECT_FALSE(Passes(R"(<R Type="ResourceCount" ResourceName="CurrentCharacter" Op="EQ" Value="0" Negate="1"/>)"));
    // An unknown resource name behaves differently from a text property: it reads as 0, so
    // comparing it with 0 passes.
    EXPECT_TRUE(Passes(R"(<R Type="ResourceCount" ResourceName="Nothing" Op="EQ" Value="0"/>)"));
    EXPECT_TRUE(Passes(R"(<R Type="CurrentCharacter" CharacterName="Garrick"/>)"));
    EXPECT_EQ(Player->AllocateRequirementForXmlElement(core::FCoreUtil::LoadXmlString(R"(<R Type="inmappack"/>)")),
              nullptr);
}

}  // namespace

/*
 * Tests how loot tables roll: counts, weighted choices, conditions, includes and duplicate names.
 * A typical test writes tables as XML, loads them into the manager held by FApp, and compares the
 * names that a roll gives, in order. Conditions read the flags in Stats when a table is evaluated,
 * so one load can be rolled under different flags. Where the draw matters, a scripted generator
 * replaces the seeded one.
 */
#include "data/FLootTableManager.h"

#include <gtest/gtest.h>

#include <map>

#include "support/GameDataFixture.h"

using game::FApp;
using game::FLootDescRef;
using game::FLootTableManager;

namespace {

/// Hands out a fixed sequence of draws, and counts them.
class ScriptedRandom final : public math::FRandom {
public:
    explicit ScriptedRandom(std::vector<int> draws) : FRandom(1), mDraws(std::move(draws)) {}
    // Equal bounds leave one possible answer, so they use up no scripted draw, but the call is
    // still counted. After the script runs out, the lower bound is returned. Scripted values are
    // not checked against the bounds.
    int RangeInt(int minInclusive, int maxInclusive, std::string_view) override {
        ++Calls;
        if (minInclusive == maxInclusive) return minInclusive;
        return mNext < mDraws.size() ? mDraws[mNext++] : minInclusive;
    }
    int Calls = 0;

private:
    std::vector<int> mDraws;
    std::size_t mNext = 0;
};

class FLootTableManagerTest : public testing_support::GameDataFixture {
protected:
    FLootTableManager& Load(std::string_view body) {
        WriteData("Loot", body);
        // The new manager must be in FApp before a roll, since Roll looks its table up there. It
        // replaces the previous one, so a reference from an earlier Load no longer holds.
        FApp::LootTableManager = std::make_unique<FLootTableManager>();
        EXPECT_TRUE(FApp::LootTableManager->AddLootTables("Data/Loot"));
        return *FApp::LootTableManager;
    }
    std::vector<std::string> Roll(std::string_view table, math::FRandom& random) {
        std::vector<FLootDescRef> results;
        // The table has to exist: GetLootTable gives null for an unknown name, and the result is
        // used at once.
        FApp::LootTableManager->GetLootTable(table)->Evaluate(*Stats, results, random);
        std::vector<std::string> names;
        for (const FLootDescRef& result : results) names.push_back(result ? result->Name : "<null>");
        return names;
    }
    std::vector<std::string> Roll(std::string_view table) {
        math::FRandom random(7);
        return Roll(table, random);
    }
};

using Names = std::vector<std::string>;

TEST_F(FLootTableManagerTest, CountsRepeatNodes) {
    // Count on a table repeats its whole list in order, 3 times 2 entries here, while a count on a
    // Result repeats that one entry.
    Load(R"(
        <Table Name="Three" Count="3"><Result Name="Coin"/><LootDesc Name="Rocks"/></Table>
        <Table Name="Min"><Result Name="Coin" MinCount="2"/></Table>
        <Table Name="Max"><Result Name="Coin" MaxCount="2"/></Table>
        <Table Name="Zero"><Result Name="Coin" Count="0"/></Table>)");
    EXPECT_EQ(Roll("Three"), (Names{"Coin", "Rocks", "Coin", "Rocks", "Coin", "Rocks"}));
    EXPECT_EQ(Roll("Min"), (Names{"Coin", "Coin"}));
    EXPECT_EQ(Roll("Max"), (Names{"Coin", "Coin"}));
    EXPECT_EQ(Roll("Zero"), Names{});
}

TEST_F(FLootTableManagerTest, SwappedBoundsDrawBetweenThem) {
    Load(R"(<Table Name="T"><Result Name="Coin" MinCount="3" MaxCount="1"/></Table>)");
    std::map<std::size_t, int> seen;
    // One generator serves the 200 rolls; the overload that makes a new one with a fixed seed
    // would give the same size each time.
    math::FRandom random(3);
    for (int roll = 0; roll < 200; ++roll) ++seen[Roll("T", random).size()];
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen.contains(1) && seen.contains(2) && seen.contains(3));
}

TEST_F(FLootTableManagerTest, AnOrPicksByWeightAmongPassingChildren) {
    Load(R"(<Table Name="T"><Or><Result Name="A"/><Result Name="B" Weight="0"/><Result Name="C" Weight="3"/>
        </Or></Table>)");
    // Draws 0..3 over weights 1, 0, 3: the first takes 0, the last takes 1 to 3, the zero weight none.
    for (const auto& [draw, expected] : std::vector<std::pair<int, std::string>>{{0, "A"}, {1, "C"}, {3, "C"}}) {
        // The counts have equal bounds and take nothing from the script, so its single draw goes
        // to the choice by weight.
        ScriptedRandom random({draw});
        EXPECT_EQ(Roll("T", random), Names{expected}) << draw;
    }
}

TEST_F(FLootTableManagerTest, BlankChoicesAndFailedConditionsYieldNothing) {
    // An unknown condition type is dropped and leaves its Coin free, and the unknown Junk element
    // is passed over.
    Load(R"(
        <Table Name="Blank"><Or><Empty/></Or><Empty/></Table>
        <Table Name="Gated"><Or><Result Name="A"><Require Type="Flag" Flag="a"/></Result>
            <Result Name="B"><Require Type="Flag" Flag="b"/></Result></Or></Table>
        <Table Name="Unknown"><Result Name="Coin"><Require Type="Nope"/></Result><Junk/><Require Type="Nope"/>
        </Table>)");
    EXPECT_EQ(Roll("Blank"), Names{}) << "no null results reach the caller";
    ScriptedRandom random({});
    EXPECT_EQ(Roll("Gated", random), Names{});
    EXPECT_EQ(random.Calls, 2) << "the table's count and the Or's count, but no choice";
    Stats->Flags = {"b"};
    EXPECT_EQ(Roll("Gated"), Names{"B"});
    EXPECT_EQ(Roll("Unknown"), Names{"Coin"});
}

TEST_F(FLootTableManagerTest, IncludesUseTheOtherTablesOwnRules) {
    // Gems brings its own Count of 2 and Secret its own condition into Chest; the unknown table
    // and the Include without a name add nothing.
    Load(R"(
        <Table Name="Gems" Count="2"><Result Name="Gem" DBID="5"/></Table>
        <Table Name="Secret"><Require Type="Flag" Flag="secret"/><Result Name="Key"/></Table>
        <Table Name="Chest"><Include LootTable="Gems"/><Include LootTable="Secret"/><Include LootTable="Gone"/>
            <Include/></Table>
        <Table Name="Purse"><Result Name="Coin"/><Include LootTable="Purse"/></Table>)");
    EXPECT_EQ(Roll("Chest"), (Names{"Gem", "Gem"}));
    EXPECT_EQ(Roll("Purse"), Names{"Coin"}) << "a table that includes itself is entered once";
    EXPECT_EQ(mLog->CountContaining("\"Purse\" includes itself"), 1u);
    Stats->Flags = {"secret"};
    EXPECT_EQ(Roll("Chest"), (Names{"Gem", "Gem", "Key"}));

    // Roll returns names, so comparing the pointers needs a direct call. As both entries are one
    // object, a change through one shows in the other.
    std::vector<FLootDescRef> results;
    math::FRandom random(1);
    FApp::LootTableManager->GetLootTable("Gems")->Evaluate(*Stats, results, random);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0], results[1]) << "one shared result per element";
    EXPECT_EQ(results[0]->DBID, 5);
}

TEST_F(FLootTableManagerTest, TheFirstTableOfANameStays) {
    // The elements are called T here, so a table is not recognised by its element name. Two tables
    // remain: the first A and the one without a name.
    auto& loot = Load(R"(<T Name="A"><Result Name="First"/></T><!-- note --><T Name="A"><Result Name="Second"/></T>
        <T><Result Name="Nameless"/></T>)");
    EXPECT_EQ(loot.LootTables().size(), 2u);
    EXPECT_EQ(Roll("A"), Names{"First"});
    EXPECT_EQ(Roll(""), Names{"Nameless"});
    EXPECT_EQ(mLog->CountContaining("Duplicate loot table name: A"), 1u);
    EXPECT_EQ(loot.GetLootTable("Missing"), nullptr);
    EXPECT_EQ(loot.GetRootNode("Missing"), nullptr);
}

TEST_F(FLootTableManagerTest, AMissingFileGivesNoTables) {
    FLootTableManager loot;
    EXPECT_FALSE(loot.AddLootTables("Data/Loot"));
    EXPECT_TRUE(loot.LootTables().empty());
}

TEST_F(FLootTableManagerTest, ConditionsNeedPlayerStatistics) {
    // The statistics have to go before the load, because conditions are made at that time;
    // Evaluate later gets its own set as an argument.
    DropPlayerStats();
    auto& loot = Load(R"(<T Name="A"><Result Name="Coin"><Require Type="Flag" Flag="x" Negate="true"/></Result></T>)");
    std::vector<FLootDescRef> results;
    math::FRandom random(1);
    auto stats = testing_support::FTestPlayerStats();
    loot.GetLootTable("A")->Evaluate(stats, results, random);
    EXPECT_EQ(results.size(), 1u) << "made without statistics, the condition is dropped and the result is free";
}

}  // namespace

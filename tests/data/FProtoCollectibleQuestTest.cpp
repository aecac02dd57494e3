/*
 * Tests the tables of collectibles and quests: look-ups by name, number and type, texts,
 * conditions and timed reminders. A helper writes the XML, has CreateFromFile parse it, and stores
 * the manager in FApp; the test then asks the returned reference. Quest conditions are judged
 * against Stats at the time of the check, so flags can change between checks. Reminders hold a
 * countdown that a check moves on, so the order and number of calls matter.
 */
#include <gtest/gtest.h>

#include "data/FProtoCollectibleManager.h"
#include "data/FProtoQuestManager.h"
#include "support/GameDataFixture.h"

using game::FApp;
using game::FProtoCollectible;
using game::FProtoCollectibleManager;
using game::FProtoQuestManager;

namespace {

class FProtoCollectibleQuestTest : public testing_support::GameDataFixture {
protected:
    const FProtoCollectibleManager& LoadCollectibles(std::string_view body) {
        WriteData("ProtoCollectibles", body);
        // The returned reference belongs to the manager in FApp and ends with the next load.
        FApp::ProtoCollectibleManager = FProtoCollectibleManager::CreateFromFile("Data/ProtoCollectibles");
        return *FApp::ProtoCollectibleManager;
    }
    FProtoQuestManager& LoadQuests(std::string_view body) {
        WriteData("ProtoQuests", body);
        FApp::ProtoQuestManager = FProtoQuestManager::CreateFromFile("Data/ProtoQuests");
        return *FApp::ProtoQuestManager;
    }
};

TEST_F(FProtoCollectibleQuestTest, CollectiblesByNameNumberAndType) {
    const auto& collectibles = LoadCollectibles(R"(
        <ProtoCollectible Name="Hammer" Type="Tool" DBID="4" HeartPieces="2" Permanent="true"/>
        <ProtoCollectible Name="Spoon" Type="tool" DBID="4"/>
        <ProtoCollectible Name="Plain"/>
        <ProtoCollectible Type="Film" DBID="9"/>)");
    const FProtoCollectible* hammer = collectibles.GetProtoCollectible("Hammer");
    ASSERT_NE(hammer, nullptr);
    EXPECT_EQ(hammer->Type(), FProtoCollectible::Types::Tool);
    // Pins the number behind Tool, so that a reordered enum is noticed.
    EXPECT_EQ(static_cast<int>(hammer->Type()), 9);
    EXPECT_EQ(hammer->NumberHeartPieces(), 2);
    EXPECT_TRUE(hammer->Permanent());
    // Type names compare with case: tool is not Tool, and an unmatched type becomes None. That is
    // why the Tool count below is 1.
    EXPECT_EQ(collectibles.GetProtoCollectible("Spoon")->Type(), FProtoCollectible::Types::None);
    EXPECT_EQ(collectibles.GetProtoCollectible("Plain")->Type(), FProtoCollectible::Types::None);

    EXPECT_EQ(collectibles.GetProtoCollectibleByDBID(4), hammer) << "the first of a number wins";
    EXPECT_EQ(collectibles.GetProtoCollectibleByDBID(-1), nullptr) << "even though Plain has -1";
    EXPECT_EQ(collectibles.GetProtoCollectibleByDBID(9)->Name(), "") << "found by number, not by its empty name";
    EXPECT_EQ(collectibles.GetProtoCollectible(""), nullptr);
    EXPECT_EQ(collectibles.GetNumberProtoCollectibleOfType(FProtoCollectible::Types::Tool), 1);
    EXPECT_EQ(collectibles.GetNumberProtoCollectibleOfType(FProtoCollectible::Types::Outfit), 0);
}

TEST_F(FProtoCollectibleQuestTest, NamesWithNumbers) {
    // Numbers are padded to three digits, longer ones are not cut, and the minus sign does not
    // count as a digit: 7, 1234 and -7 give 007, 1234 and -007.
    EXPECT_EQ(FProtoCollectibleManager::GetProtoCollectibleName("Figurine", 7), "Figurine007");
    EXPECT_EQ(FProtoCollectibleManager::GetProtoCollectibleName("Figurine", 1234), "Figurine1234");
    EXPECT_EQ(FProtoCollectibleManager::GetProtoCollectibleName("Figurine", -7), "Figurine-007");
}

TEST_F(FProtoCollectibleQuestTest, TextsComeFromTheStringTables) {
    game::FDataText::LookUpQuietly = [](std::string_view id) {
        return id == "Collectible.Hammer.Name" ? std::string("Hammer of Dawn") : std::string();
    };
    const auto& collectibles = LoadCollectibles(R"(<ProtoCollectible Name="Hammer"/>)");
    EXPECT_EQ(collectibles.GetProtoCollectible("Hammer")->VisibleName(), "Hammer of Dawn");
    EXPECT_EQ(collectibles.GetProtoCollectible("Hammer")->Details(), "");
    auto& quests = LoadQuests(R"(<ProtoQuest Name="Bridge"/>)");
    // The hook has no text for this id, yet the id comes back, so the caller gets a key and not a
    // finished text.
    EXPECT_EQ(quests.GetProtoQuest("Bridge")->CollectedDialogue(), "Quest.Bridge.Collected");
}

TEST_F(FProtoCollectibleQuestTest, MissingFilesAreOneErrorLineEach) {
    // A failed load still returns a manager, an empty one, so the result can be used without a
    // null check.
    EXPECT_TRUE(FProtoCollectibleManager::CreateFromFile("Data/ProtoCollectibles")->ProtoCollectibles().empty());
    EXPECT_TRUE(FProtoQuestManager::CreateFromFile("Data/ProtoQuests")->ProtoQuests().empty());
    EXPECT_EQ(mLog->CountContaining("Failed to parse ProtoCollectibles file."), 1u);
    EXPECT_EQ(mLog->CountContaining("Failed to parse ProtoQuests file."), 1u);
}

TEST_F(FProtoCollectibleQuestTest, QuestsAndTheirConditions) {
    auto& quests = LoadQuests(R"(
        <ProtoQuest Name="Bridge" DBID="3" Reward="BridgeLoot" Icon="Plank">
            <Require Type="Flag" Flag="planks"/><Require Type="Nope"/></ProtoQuest>
        <ProtoQuest Name="Easy" DBID="3"/>)");
    game::FProtoQuest* bridge = quests.GetProtoQuest("Bridge");
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->LootTable(), "BridgeLoot");
    EXPECT_EQ(bridge->Icon(), "Plank");
    EXPECT_EQ(quests.GetProtoQuestByDBID(3), bridge);
    EXPECT_EQ(quests.GetProtoQuestByDBID(-1), nullptr);
    // The unknown condition type is dropped, so it cannot block the quest for good.
    EXPECT_EQ(bridge->Requirements().Requirements().size(), 1u);
    EXPECT_FALSE(bridge->CheckRequirements());
    Stats->Flags = {"planks"};
    EXPECT_TRUE(bridge->CheckRequirements());
    EXPECT_TRUE(quests.GetProtoQuest("Easy")->CheckRequirements());
    DropPlayerStats();
    // Easy has no conditions and still fails, because without player statistics the check answers
    // false.
    EXPECT_FALSE(quests.GetProtoQuest("Easy")->CheckRequirements());
}

TEST_F(FProtoCollectibleQuestTest, TheQuestOfAnItem) {
    auto& quests = LoadQuests(R"(
        <ProtoQuest Name="None" DBID="1"/>
        <ProtoQuest Name="Other" DBID="2"><Require Type="Collectible" DBID="8"/></ProtoQuest>
        <ProtoQuest Name="Lost" DBID="3"><Require Type="HasQuest" DBID="5"/>
            <Require Type="Collectible" DBID="5" Negate="true"/></ProtoQuest>)");
    // The number is that of the wanted item and not of the quest: 5 finds Lost, whose own DBID is
    // 3.
    EXPECT_EQ(quests.GetProtoQuestRequiresItemDBID(5), quests.GetProtoQuest("Lost"));
    EXPECT_EQ(quests.GetProtoQuestRequiresItemDBID(8), quests.GetProtoQuest("Other"));
    EXPECT_EQ(quests.GetProtoQuestRequiresItemDBID(6), nullptr);
    EXPECT_EQ(quests.GetProtoQuestRequiresItemDBID(-1), nullptr);
}

TEST_F(FProtoCollectibleQuestTest, RemindersAreDueEveryNthCheck) {
    // Two of the five reminders are kept. One needs a WaitTime of at least 0 and something to
    // show, a dialogue or a map marker.
    auto& quests = LoadQuests(R"(<ProtoQuest Name="Q">
        <Reminder WaitTime="0" Dialogue="Nag"/>
        <Reminder WaitTime="3" MapMarker="Cave"/>
        <Reminder WaitTime="-1" Dialogue="Never"/>
        <Reminder WaitTime="2"/>
        <Reminder Dialogue="NoTime"/></ProtoQuest>)");
    auto& reminders = quests.GetProtoQuest("Q")->Reminders();
    ASSERT_EQ(reminders.size(), 2u);
    for (int check = 0; check < 3; ++check) EXPECT_TRUE(reminders[0].CheckWaitTime()) << check;

    // A wait of 3 fails twice and is due the third time, then starts again from 3.
    game::QuestReminder& cave = reminders[1];
    EXPECT_FALSE(cave.CheckWaitTime());
    EXPECT_FALSE(cave.CheckWaitTime());
    EXPECT_TRUE(cave.CheckWaitTime());
    EXPECT_FALSE(cave.CheckWaitTime());
    EXPECT_FALSE(cave.CheckWaitTime());
    EXPECT_TRUE(cave.CheckWaitTime());
    // Once revealed, the marker stays revealed, and reading it still counts down.
    EXPECT_TRUE(cave.MapMarkerRevealed());
    // The due check put the countdown back to 3, and the one read of the marker took it to 2.
    EXPECT_EQ(cave.WaitTime(), 2);
}

TEST_F(FProtoCollectibleQuestTest, TheMarkerIsHiddenUntilItsFirstDueCheck) {
    auto& quests = LoadQuests(R"(<ProtoQuest Name="Q"><Reminder WaitTime="2" MapMarker="Cave"/></ProtoQuest>)");
    game::QuestReminder& cave = quests.GetProtoQuest("Q")->Reminders()[0];
    // Reading the marker is itself a check: 2 goes to 1 and it stays hidden, 1 goes to 0 and it is
    // revealed. The third read is within a new countdown, but the marker remains shown.
    EXPECT_FALSE(cave.MapMarkerRevealed());
    EXPECT_TRUE(cave.MapMarkerRevealed());
    EXPECT_TRUE(cave.MapMarkerRevealed());
}

}  // namespace

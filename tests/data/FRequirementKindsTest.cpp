#include "data/FRequirementKinds.h"

#include <gtest/gtest.h>

#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "core/FCoreUtil.h"
#include "data/FRequirementCollectible.h"
#include "data/FRequirementQuest.h"
#include "data/FRequirementResourceCount.h"
#include "support/GameDataFixture.h"

using game::FApp;
using game::FPlayerStatsRequirement;

namespace {

class FRequirementKindsTest : public testing_support::GameDataFixture {
protected:
    /// The condition an element makes through the player statistics, or null.
    std::unique_ptr<math::FRequirement<game::FPlayerStats>> Make(std::string_view xml) {
        return math::FRequirement<game::FPlayerStats>::CreateFromXml(core::FCoreUtil::LoadXmlString(xml), *Stats);
    }
    bool Passes(std::string_view xml) {
        const auto requirement = Make(xml);
        EXPECT_NE(requirement, nullptr) << xml;
        return requirement && requirement->Evaluate(*Stats);
    }
};

TEST_F(FRequirementKindsTest, KindsAreChosenByTheirExactName) {
    EXPECT_NE(Make(R"(<Require Type="HasQuest"/>)"), nullptr);
    EXPECT_EQ(Make(R"(<Require Type="hasquest"/>)"), nullptr);
    EXPECT_EQ(Make(R"(<Require/>)"), nullptr);
    EXPECT_EQ(Make(R"(<Require Type="ResourceCount" Op="gte"/>)"), nullptr);
    EXPECT_EQ(Make(R"(<Require Type="ResourceCount"/>)"), nullptr);
    game::FRequirementKinds::Clear();
    EXPECT_EQ(Make(R"(<Require Type="HasQuest"/>)"), nullptr) << "the table is what the application fills";

    using game::FPlayerStatsRequirement;
    const auto own = [](std::string_view xml) {
        return FPlayerStatsRequirement::AllocateRequirementForXmlElement(core::FCoreUtil::LoadXmlString(xml));
    };
    EXPECT_NE(dynamic_cast<game::FRequirementCurrentCharacter*>(own(R"(<R Type="CurrentCharacter"/>)").get()), nullptr);
    EXPECT_EQ(own(R"(<R Type="HasQuest"/>)"), nullptr);
}

TEST_F(FRequirementKindsTest, Quests) {
    Stats->CurrentQuests = {1};
    Stats->CompletedQuests = {2};
    EXPECT_TRUE(Passes(R"(<R Type="HasQuest" DBID="1"/>)"));
    EXPECT_FALSE(Passes(R"(<R Type="HasQuest" DBID="2"/>)"));
    EXPECT_TRUE(Passes(R"(<R Type="HasQuest" DBID="2" Negate="true"/>)"));
    EXPECT_FALSE(Passes(R"(<R Type="CanStartQuest" DBID="1"/>)"));
    EXPECT_FALSE(Passes(R"(<R Type="CanStartQuest" DBID="2"/>)"));
    EXPECT_TRUE(Passes(R"(<R Type="CanStartQuest" DBID="3"/>)"));
}

TEST_F(FRequirementKindsTest, QuestsThatNeedEachOtherEndTheirEvaluation) {
    WriteData("ProtoQuests", R"(
        <ProtoQuest Name="A" DBID="1"><Require Type="CanCompleteQuest" DBID="2"/></ProtoQuest>
        <ProtoQuest Name="B" DBID="2"><Require Type="CanCompleteQuest" DBID="1"/></ProtoQuest>
        <ProtoQuest Name="C" DBID="3"><Require Type="CanCompleteQuest" DBID="4" MustHaveQuest="false"/></ProtoQuest>
        <ProtoQuest Name="D" DBID="4"/>)");
    FApp::ProtoQuestManager = game::FProtoQuestManager::CreateFromFile("Data/ProtoQuests");
    Stats->CurrentQuests = {1, 2, 3};
    EXPECT_FALSE(FApp::ProtoQuestManager->GetProtoQuest("A")->CheckRequirements());
    EXPECT_FALSE(Passes(R"(<R Type="CanCompleteQuest" DBID="2"/>)"));
    EXPECT_TRUE(FApp::ProtoQuestManager->GetProtoQuest("C")->CheckRequirements()) << "D need not be held";
    EXPECT_FALSE(Passes(R"(<R Type="CanCompleteQuest" DBID="4"/>)"));
    Stats->CompletedQuests = {4};
    EXPECT_FALSE(Passes(R"(<R Type="CanCompleteQuest" DBID="4" MustHaveQuest="false"/>)"));
    EXPECT_FALSE(Passes(R"(<R Type="CanCompleteQuest" DBID="99" MustHaveQuest="false"/>)"));
}

TEST_F(FRequirementKindsTest, Collectibles) {
    WriteData("ProtoCollectibles", R"(<ProtoCollectible Name="Hat" DBID="1"/><ProtoCollectible Name="Cap" DBID="2"/>)");
    FApp::ProtoCollectibleManager = game::FProtoCollectibleManager::CreateFromFile("Data/ProtoCollectibles");
    Stats->CollectibleNames = {"Hat"};
    EXPECT_TRUE(Passes(R"(<R Type="Collectible" DBID="1"/>)"));
    EXPECT_FALSE(Passes(R"(<R Type="Collectible" DBID="1" FailIfCollected="true"/>)"));
    EXPECT_FALSE(Passes(R"(<R Type="Collectible" DBID="7"/>)"));
    EXPECT_FALSE(Passes(R"(<R Type="Collectible"/>)"));
    EXPECT_TRUE(Passes(R"(<R Type="Collectible" FailIfCollected="1"/>)"));
    Stats->CollectibleNames = {"Hat", "Cap"};
    EXPECT_TRUE(Passes(R"(<R Type="Collectible"/>)"));
}

TEST_F(FRequirementKindsTest, TheCurrentCharacterNamesItself) {
    Stats->Character = "";
    EXPECT_TRUE(Passes(R"(<R Type="CurrentCharacter"/>)"));
    Stats->Character = "Mira";
    EXPECT_TRUE(Passes(R"(<R Type="CurrentCharacter" CharacterName="Mira"/>)"));
    EXPECT_FALSE(Passes(R"(<R Type="CurrentCharacter" CharacterName="mira"/>)"));
    const auto requirement = Make(R"(<R Type="CurrentCharacter" CharacterName="Rex"/>)");
    EXPECT_EQ(static_cast<const FPlayerStatsRequirement&>(*requirement).RequiredCharacter(), "Rex");
}

TEST_F(FRequirementKindsTest, ResourceCountsCompareByOperator) {
    Stats->Integers = {{"Coins", 10}, {"MaxCoins", 12}};
    Stats->TextProperties = {"CurrentCharacter"};
    struct Case {
        int coins;
        const char* xml;
        bool passes;
    };
    const Case cases[] = {
        {10, R"(<R Type="ResourceCount" ResourceName="Coins" Op="GTE" Value="10"/>)", true},
        {9, R"(<R Type="ResourceCount" ResourceName="Coins" Op="GTE" Value="10"/>)", false},
        {2, R"(<R Type="ResourceCount" ResourceName="Coins" Op="BET" Value="2" Value2="4"/>)", true},
        {4, R"(<R Type="ResourceCount" ResourceName="Coins" Op="BET" Value="2" Value2="4"/>)", true},
        {5, R"(<R Type="ResourceCount" ResourceName="Coins" Op="BET" Value="2" Value2="4"/>)", false},
        {1, R"(<R Type="ResourceCount" ResourceName="Coins" Op="NBT" Value="2" Value2="4"/>)", true},
        {3, R"(<R Type="ResourceCount" ResourceName="Coins" Op="NBT" Value="2" Value2="4"/>)", false},
        {3, R"(<R Type="ResourceCount" ResourceName="Coins" Op="BET" Value="4" Value2="2"/>)", false},
        {3, R"(<R Type="ResourceCount" ResourceName="Coins" Op="None"/>)", false},
        {3, R"(<R Type="ResourceCount" ResourceName="Coins" Op="None" Negate="true"/>)", false},
        {3, R"(<R Type="ResourceCount" ResourceName="Coins" Op="EQ" Value="3" Negate="true"/>)", false},
        {3, R"(<R Type="ResourceCount" ResourceName="Nothing" Op="EQ" Value="0"/>)", true},
        {3, R"(<R Type="ResourceCount" ResourceName="CurrentCharacter" Op="NEQ" Value="5" Negate="1"/>)", false},
        {12, R"(<R Type="ResourceCount" ResourceName="Coins" Variable="MaxCoins" Op="EQ"/>)", true},
        {11, R"(<R Type="ResourceCount" ResourceName="Coins" Variable="MaxCoins" Op="EQ"/>)", false},
    };
    for (const Case& c : cases) {
        Stats->Integers["Coins"] = c.coins;
        EXPECT_EQ(Passes(c.xml), c.passes) << c.xml << " at " << c.coins;
    }

    const auto atMaximum = Make(R"(<R Type="ResourceCount" ResourceName="Coins" Variable="MaxCoins" Op="EQ"/>)");
    atMaximum->Evaluate(*Stats);
    EXPECT_EQ(static_cast<const game::FRequirementResourceCount&>(*atMaximum).Value1, 12);
}

TEST_F(FRequirementKindsTest, CopiesTakeOnlyTheirOwnKind) {
    const auto count = Make(R"(<R Type="ResourceCount" ResourceName="Coins" Variable="V" Op="LT" Value="3"/>)");
    const auto copy = count->CreateDeepCopy();
    const auto& copied = static_cast<const game::FRequirementResourceCount&>(*copy);
    EXPECT_EQ(copied.ResourceName, "Coins");
    EXPECT_EQ(copied.Variable, "V");
    EXPECT_EQ(copied.Value1, 3);
    EXPECT_EQ(copied.Operator, math::MathOperator::LT);

    game::FRequirementHasQuest quest;
    quest.DBID = 4;
    const auto negated = Make(R"(<R Type="CurrentCharacter" Negate="true"/>)");
    EXPECT_FALSE(quest.DeepCopy(*negated));
    EXPECT_TRUE(quest.Negate);
    EXPECT_EQ(quest.DBID, 4);
}

TEST_F(FRequirementKindsTest, SavedStateReadsBack) {
    const auto original = Make(R"(<R Type="CanCompleteQuest" DBID="6" MustHaveQuest="false" Negate="1"/>)");
    const auto counted = Make(R"(<R Type="ResourceCount" ResourceName="Coins" Op="NBT" Value="1" Value2="9"/>)");
    core::FBinWriter writer;
    original->SaveInternal(writer);
    counted->SaveInternal(writer);

    core::FBinReader reader(*writer.GetBytes());
    game::FRequirementCanCompleteQuest quest;
    game::FRequirementResourceCount count;
    quest.LoadInternal(reader);
    count.LoadInternal(reader);
    EXPECT_TRUE(quest.Negate);
    EXPECT_EQ(quest.DBID, 6);
    EXPECT_FALSE(quest.MustHaveQuest);
    EXPECT_EQ(count.Operator, math::MathOperator::NBT);
    EXPECT_EQ(count.Value2, 9);
    EXPECT_EQ(count.ResourceName, "Coins");
}

}  // namespace

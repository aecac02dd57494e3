/*
 * Checks the conditions that XML elements place on the player statistics. An element's Type
 * attribute picks the kind, CreateFromXml builds the condition and Evaluate answers against the
 * fixture's Stats, so a test arranges Stats, the FApp managers or the FGameHooks callbacks before
 * it evaluates. Other tests copy conditions or send them through the binary writer and reader,
 * where loads must follow the order of the saves. A second fixture supplies the loaded world
 * through a hook and clears the hooks after each of its tests.
 */
#include "data/FRequirementKinds.h"

#include <gtest/gtest.h>

#include "app/FGameHooks.h"
#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "core/FCoreUtil.h"
#include "data/FProtoUnitManager.h"
#include "data/FProtoWorld.h"
#include "data/FRequirementCollectible.h"
#include "data/FRequirementMapPack.h"
#include "data/FRequirementPlayerAttackTarget.h"
#include "data/FRequirementQuest.h"
#include "data/FRequirementResourceCount.h"
#include "support/GameDataFixture.h"

using game::FApp;
using game::FPlayerStatsRequirement;

namespace {

// Stats comes from the base fixture and serves both as the context for creating a condition and as
// the subject it is evaluated on, so a change to Stats between two calls shows in the second
// result.
class FRequirementKindsTest : public testing_support::GameDataFixture {
protected:
    /// The condition an element makes through the player statistics, or null.
    std::unique_ptr<math::FRequirement<game::FPlayerStats>> Make(std::string_view xml) {
        return math::FRequirement<game::FPlayerStats>::CreateFromXml(core::FCoreUtil::LoadXmlString(xml), *Stats);
    }
    // A null condition records a test failure and then counts as false, so EXPECT_FALSE around an
    // element that could not be created still fails the test instead of passing by accident.
    bool Passes(std::string_view xml) {
        const auto requirement = Make(xml);
        EXPECT_NE(requirement, nullptr) << xml;
        return requirement && requirement->Evaluate(*Stats);
    }
};

TEST_F(FRequirementKindsTest, KindsAreChosenByTheirExactName) {
    EXPECT_NE(Make(R"(<Require Type="HasQuest"/>)"), nullptr);
    // The name differs from the one above only in case and still gives null, as does an element
    // with no Type at all.
    EXPECT_EQ(Make(R"(<Require Type="hasquest"/>)"), nullptr);
    EXPECT_EQ(Make(R"(<Require/>)"), nullptr);
    // The kind is known here but the operator is not usable: "gte" in lower case and a missing Op
    // both stop the creation, so no condition with a default operator comes out.
    EXPECT_EQ(Make(R"(<Require Type="ResourceCount" Op="gte"/>)"), nullptr);
    EXPECT_EQ(Make(R"(<Require Type="ResourceCount"/>)"), nullptr);
    // Clearing empties the shared table of kinds, so the element that succeeded at the start of
    // the test now gives null. Checks that need the table have to stand above this call.
    game::FRequirementKinds::Clear();
    EXPECT_EQ(Make(R"(<Require Type="HasQuest"/>)"), nullptr) << "the table is what the application fills";

    using game::FPlayerStatsRequirement;
    // CurrentCharacter is still created after the table was cleared, so this factory does not
    // depend on the table for it, whereas HasQuest gives null here.
    const auto own = [](std::string_view xml) {
        return FPlayerStatsRequirement::AllocateRequirementForXmlElement(core::FCoreUtil::LoadXmlString(xml));
    };
    EXPECT_NE(dynamic_cast<game::FRequirementCurrentCharacter*>(own(R"(<R Type="CurrentCharacter"/>)").get()), nullptr);
    EXPECT_EQ(own(R"(<R Type="HasQuest"/>)"), nullptr);
}

TEST_F(FRequirementKindsTest, Quests) {
    // Quest 1 is held, quest 2 is done and quest 3 is neither. HasQuest therefore passes for 1
    // alone, and CanStartQuest for 3 alone, since a quest that is held or completed cannot be
    // started.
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
    // A and B each demand that the other can be completed, so following the requirements one after
    // another would recurse without end. The evaluation has to break the circle, and both A and B
    // then come out false.
    WriteData("ProtoQuests", R"(
        <ProtoQuest Name="A" DBID="1"><Require Type="CanCompleteQuest" DBID="2"/></ProtoQuest>
        <ProtoQuest Name="B" DBID="2"><Require Type="CanCompleteQuest" DBID="1"/></ProtoQuest>
        <ProtoQuest Name="C" DBID="3"><Require Type="CanCompleteQuest" DBID="4" MustHaveQuest="false"/></ProtoQuest>
        <ProtoQuest Name="D" DBID="4"/>)");
    FApp::ProtoQuestManager = game::FProtoQuestManager::CreateFromFile("Data/ProtoQuests");
    Stats->CurrentQuests = {1, 2, 3};
    EXPECT_FALSE(FApp::ProtoQuestManager->GetProtoQuest("A")->CheckRequirements());
    EXPECT_FALSE(Passes(R"(<R Type="CanCompleteQuest" DBID="2"/>)"));
    // Quest 4 is missing from CurrentQuests. C's condition waives that with MustHaveQuest="false",
    // while the next check leaves the attribute out and fails, so holding the quest is required by
    // default.
    EXPECT_TRUE(FApp::ProtoQuestManager->GetProtoQuest("C")->CheckRequirements()) << "D need not be held";
    EXPECT_FALSE(Passes(R"(<R Type="CanCompleteQuest" DBID="4"/>)"));
    // Once quest 4 is completed it can't be completed again, even without the need to hold it. An
    // id with no quest behind it, such as 99, fails as well.
    Stats->CompletedQuests = {4};
    EXPECT_FALSE(Passes(R"(<R Type="CanCompleteQuest" DBID="4" MustHaveQuest="false"/>)"));
    EXPECT_FALSE(Passes(R"(<R Type="CanCompleteQuest" DBID="99" MustHaveQuest="false"/>)"));
}

TEST_F(FRequirementKindsTest, Collectibles) {
    WriteData("ProtoCollectibles", R"(<ProtoCollectible Name="Hat" DBID="1"/><ProtoCollectible Name="Cap" DBID="2"/>)");
    FApp::ProtoCollectibleManager = game::FProtoCollectibleManager::CreateFromFile("Data/ProtoCollectibles");
    Stats->CollectibleNames = {"Hat"};
    // Stats keeps names while the condition gives a DBID, so id 1 has to be resolved to "Hat"
    // through the manager loaded above. Id 7 belongs to no collectible and fails.
    EXPECT_TRUE(Passes(R"(<R Type="Collectible" DBID="1"/>)"));
    EXPECT_FALSE(Passes(R"(<R Type="Collectible" DBID="1" FailIfCollected="true"/>)"));
    EXPECT_FALSE(Passes(R"(<R Type="Collectible" DBID="7"/>)"));
    // Without a DBID the condition is about the whole set. One of two collectibles is held, so it
    // fails here, passes with FailIfCollected, and passes plainly once "Cap" is added below.
    EXPECT_FALSE(Passes(R"(<R Type="Collectible"/>)"));
    EXPECT_TRUE(Passes(R"(<R Type="Collectible" FailIfCollected="1"/>)"));
    Stats->CollectibleNames = {"Hat", "Cap"};
    EXPECT_TRUE(Passes(R"(<R Type="Collectible"/>)"));
}

TEST_F(FRequirementKindsTest, TheCurrentCharacterNamesItself) {
    // A condition without CharacterName matches when the statistics hold no character either.
    Stats->Character = "";
    EXPECT_TRUE(Passes(R"(<R Type="CurrentCharacter"/>)"));
    Stats->Character = "Mira";
    EXPECT_TRUE(Passes(R"(<R Type="CurrentCharacter" CharacterName="Mira"/>)"));
    EXPECT_FALSE(Passes(R"(<R Type="CurrentCharacter" CharacterName="mira"/>)"));
    // The required name is readable without an evaluation. Stats still holds "Mira", so "Rex" can
    // only have come from the element.
    const auto requirement = Make(R"(<R Type="CurrentCharacter" CharacterName="Rex"/>)");
    EXPECT_EQ(static_cast<const FPlayerStatsRequirement&>(*requirement).RequiredCharacter(), "Rex");
}

TEST_F(FRequirementKindsTest, ResourceCountsCompareByOperator) {
    // MaxCoins is here for the rows that compare against a Variable instead of a fixed Value.
    Stats->Integers = {{"Coins", 10}, {"MaxCoins", 12}};
    Stats->TextProperties = {"CurrentCharacter"};
    struct Case {
        int coins;
        const char* xml;
        bool passes;
    };
    // BET includes both bounds, so 2 and 4 pass for 2 to 4 and 5 fails; NBT is its opposite.
    // Bounds in the wrong order are not swapped: 3 fails for 4 to 2. Op "None" fails with and
    // without Negate, so negation does not turn it into a pass. A name without a stored integer
    // counts as 0, which is why "Nothing" equals 0.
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
        // Only Coins changes from row to row. MaxCoins stays at 12, so the Variable rows pass at
        // 12 coins and fail at 11.
        Stats->Integers["Coins"] = c.coins;
        EXPECT_EQ(Passes(c.xml), c.passes) << c.xml << " at " << c.coins;
    }

    const auto atMaximum = Make(R"(<R Type="ResourceCount" ResourceName="Coins" Variable="MaxCoins" Op="EQ"/>)");
    // Evaluating stores the variable's current value in Value1, so the call has to come before the
    // check. The element gives no Value, and the 12 can only be that of MaxCoins.
    atMaximum->Evaluate(*Stats);
    EXPECT_EQ(static_cast<const game::FRequirementResourceCount&>(*atMaximum).Value1, 12);
}

TEST_F(FRequirementKindsTest, CopiesTakeOnlyTheirOwnKind) {
    const auto count = Make(R"(<R Type="ResourceCount" ResourceName="Coins" Variable="V" Op="LT" Value="3"/>)");
    const auto copy = count->CreateDeepCopy();
    // CreateDeepCopy hands back the base type. The cast is unchecked and relies on the copy being
    // of the same kind as its source.
    const auto& copied = static_cast<const game::FRequirementResourceCount&>(*copy);
    EXPECT_EQ(copied.ResourceName, "Coins");
    EXPECT_EQ(copied.Variable, "V");
    EXPECT_EQ(copied.Value1, 3);
    EXPECT_EQ(copied.Operator, math::MathOperator::LT);

    game::FRequirementHasQuest quest;
    quest.DBID = 4;
    const auto negated = Make(R"(<R Type="CurrentCharacter" Negate="true"/>)");
    // The source is of another kind, so DeepCopy returns false and DBID keeps its 4, but the
    // shared Negate flag has been taken over. A false result therefore does not mean that the
    // target is unchanged.
    EXPECT_FALSE(quest.DeepCopy(*negated));
    EXPECT_TRUE(quest.Negate);
    EXPECT_EQ(quest.DBID, 4);
}

TEST_F(FRequirementKindsTest, SavedStateReadsBack) {
    const auto original = Make(R"(<R Type="CanCompleteQuest" DBID="6" MustHaveQuest="false" Negate="1"/>)");
    const auto counted = Make(R"(<R Type="ResourceCount" ResourceName="Coins" Op="NBT" Value="1" Value2="9"/>)");
    core::FBinWriter writer;
    // Two kinds are saved back to back into one writer, which leaves it to the reading side to
    // know which kind comes next.
    original->SaveInternal(writer);
    counted->SaveInternal(writer);

    core::FBinReader reader(*writer.GetBytes());
    game::FRequirementCanCompleteQuest quest;
    game::FRequirementResourceCount count;
    // The test picks the types itself and loads in the order of the saves. The second load starts
    // where the first one stopped, so a field read too many or too few in quest would spoil the
    // values of count.
    quest.LoadInternal(reader);
    count.LoadInternal(reader);
    EXPECT_TRUE(quest.Negate);
    EXPECT_EQ(quest.DBID, 6);
    EXPECT_FALSE(quest.MustHaveQuest);
    EXPECT_EQ(count.Operator, math::MathOperator::NBT);
    EXPECT_EQ(count.Value2, 9);
    EXPECT_EQ(count.ResourceName, "Coins");
}

/// The world's conditions, with the loaded world and the player's last target given through the hooks.
class FWorldRequirementKindsTest : public FRequirementKindsTest {
protected:
    // The hooks are global and hold lambdas that refer to a test's local variables. Those locals
    // are gone by now, so the hooks are reset before a later test could call them.
    void TearDown() override {
        game::FGameHooks::Reset();
        FRequirementKindsTest::TearDown();
    }
    // The lambda keeps a reference, not a copy, so the world passed in must outlive the
    // evaluations that follow. A further call replaces the world entered before.
    void Enter(const game::FProtoWorld& world) {
        game::FGameHooks::LoadedWorld = [&world] { return &world; };
    }
};

TEST_F(FWorldRequirementKindsTest, MapPackComparesTheLoadedWorldsPack) {
    const char* inHills = R"(<R Type="InMapPack" MapPack="Hills"/>)";
    // No world has been entered yet. The condition is then false instead of failing to evaluate,
    // and its negation is true.
    EXPECT_FALSE(Passes(inHills)) << "the menus";
    EXPECT_TRUE(Passes(R"(<R Type="InMapPack" MapPack="Hills" Negate="true"/>)"));
    game::FProtoWorld cave;
    // The three worlds separate pack from name. Cave names the pack Hills in its LoadData, Hills
    // names none and is matched by its own name, and Sea matches in neither way.
    cave.LoadXml(core::FCoreUtil::LoadXmlString(R"(<World Name="Cave"><LoadData MapPack="Hills"/></World>)"), 0);
    game::FProtoWorld hills;
    hills.LoadXml(core::FCoreUtil::LoadXmlString(R"(<World Name="Hills"/>)"), 1);
    game::FProtoWorld sea;
    sea.LoadXml(core::FCoreUtil::LoadXmlString(R"(<World Name="Sea"/>)"), 2);
    Enter(cave);
    EXPECT_TRUE(Passes(inHills));
    // Pack names are compared with their case, so "hills" does not match the pack "Hills" of the
    // cave.
    EXPECT_FALSE(Passes(R"(<R Type="InMapPack" MapPack="hills"/>)"));
    Enter(hills);
    EXPECT_TRUE(Passes(inHills)) << "a world without a pack is its own";
    Enter(sea);
    EXPECT_FALSE(Passes(inHills));
}

TEST_F(FWorldRequirementKindsTest, AttackTargetKindsAskForThePlayersLastTarget) {
    WriteData("ProtoUnits", R"(<ProtoUnit Name="Rat" Prefab="P"><Tag Name="Vermin"/></ProtoUnit>)");
    FApp::ProtoUnitManager = game::FProtoUnitManager::CreateFromFile("Data/ProtoUnits");
    const char* vermin = R"(<R Type="PlayerAttackTargetIsTag" Tag="Vermin"/>)";
    const char* stunned = R"(<R Type="PlayerAttackTargetStunned"/>)";
    const game::FProtoUnit* target = nullptr;
    bool isStunned = true;
    // Both hooks capture their variable by reference, so assigning target or isStunned later
    // changes what the next evaluation sees without setting the hook again.
    game::FGameHooks::PlayerAttackTarget = [&target] { return target; };
    game::FGameHooks::PlayerAttackTargetStunned = [&isStunned] { return isStunned; };
    // The stun hook already answers true, yet both conditions fail while no world is loaded. A
    // loaded world is thus a precondition for them, and Negate turns that failure into a pass.
    EXPECT_FALSE(Passes(vermin)) << "no world";
    EXPECT_FALSE(Passes(stunned));
    EXPECT_TRUE(Passes(R"(<R Type="PlayerAttackTargetStunned" Negate="1"/>)"));

    game::FProtoWorld world;
    Enter(world);
    // The world is there now but the target hook returns null, which a tag condition has to answer
    // with false.
    EXPECT_FALSE(Passes(vermin)) << "no target";
    target = FApp::ProtoUnitManager->GetProtoUnit("Rat");
    // The tag is looked up on the unit the hook returns: Rat carries "Vermin" and not "Boss".
    EXPECT_TRUE(Passes(vermin));
    EXPECT_FALSE(Passes(R"(<R Type="PlayerAttackTargetIsTag" Tag="Boss"/>)"));
    EXPECT_TRUE(Passes(stunned));
    isStunned = false;
    EXPECT_FALSE(Passes(stunned));
}

TEST_F(FWorldRequirementKindsTest, WorldKindsCopyAndSaveTheirFields) {
    const auto pack = Make(R"(<R Type="InMapPack" MapPack="Hills" Negate="1"/>)");
    const auto tag = Make(R"(<R Type="PlayerAttackTargetIsTag" Tag="Vermin"/>)");
    const auto stunned = Make(R"(<R Type="PlayerAttackTargetStunned" Negate="1"/>)");
    core::FBinWriter writer;
    // The three kinds share one stream, so the loads below have to run in this same order: pack,
    // tag, stunned.
    for (const auto* requirement : {pack.get(), tag.get(), stunned.get()}) requirement->SaveInternal(writer);
    core::FBinReader reader(*writer.GetBytes());
    game::FRequirementMapPack loadedPack;
    game::FRequirementPlayerAttackTargetIsTag loadedTag;
    game::FRequirementPlayerAttackTargetStunned loadedStunned;
    loadedPack.LoadInternal(reader);
    loadedTag.LoadInternal(reader);
    loadedStunned.LoadInternal(reader);
    EXPECT_TRUE(loadedPack.Negate);
    EXPECT_EQ(loadedPack.MapPack, "Hills");
    EXPECT_EQ(loadedTag.Tag, "Vermin");
    // This value is the last one read, so it depends on the two loads before it having stopped at
    // the right byte.
    EXPECT_TRUE(loadedStunned.Negate);

    const auto copy = pack->CreateDeepCopy();
    // A cast to a reference throws std::bad_cast when the kind is wrong, so a copy of another kind
    // fails the test here.
    EXPECT_EQ(dynamic_cast<game::FRequirementMapPack&>(*copy).MapPack, "Hills");
    game::FRequirementPlayerAttackTargetIsTag other;
    // As with the quest kinds, a refused copy still takes over Negate from the source, while the
    // kind's own Tag stays as it was.
    EXPECT_FALSE(other.DeepCopy(*pack));
    EXPECT_TRUE(other.Negate);
    EXPECT_EQ(other.Tag, "");
}

}  // namespace

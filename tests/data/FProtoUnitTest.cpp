/*
 * Tests the unit prototypes: which XML entries are accepted, how attributes become defaults and
 * derived values, and how questions about tags, weapons and conditions are answered. Load returns
 * a manager owned by the test, and the prototype pointers taken from it are good as long as it
 * lives. Weapons go into FApp instead, as a prototype knows its weapons by name and looks them up
 * there. Names are registered as tags while prototypes load, so a rejected entry can still occupy
 * a name.
 */
#include "data/FProtoUnitManager.h"

#include <gtest/gtest.h>

#include "data/FProtoWeaponManager.h"
#include "support/GameDataFixture.h"

using game::FApp;
using game::FProtoUnit;
using game::FProtoUnitManager;
using game::FTagManager;

namespace {

class FProtoUnitTest : public testing_support::GameDataFixture {
protected:
    std::unique_ptr<FProtoUnitManager> Load(std::string_view body) {
        WriteData("ProtoUnits", body);
        return FProtoUnitManager::CreateFromFile("Data/ProtoUnits");
    }
    void LoadWeapons(std::string_view body) {
        WriteData("ProtoWeapons", body);
        FApp::ProtoWeaponManager = game::FProtoWeaponManager::CreateFromFile("Data/ProtoWeapons");
    }
};

TEST_F(FProtoUnitTest, FailedPrototypesAreSkippedAndKeepTheirIds) {
    // Seven ProtoUnit elements use the ids 0 to 6, the rejected ones included, while Other uses
    // none; so Door, the seventh, gets 6.
    const auto units = Load(R"(
        <ProtoUnit Name="Hero" Prefab="P"/>
        <ProtoUnit Prefab="P"/>
        <ProtoUnit Name="Hero" Prefab="Again"/>
        <ProtoUnit Name="All" Prefab="P"/>
        <ProtoUnit Name="Ghost"/>
        <ProtoUnit Name="Ghost" Prefab="P"/>
        <Other Name="Stray" Prefab="P"/>
        <ProtoUnit Name="Door" Prefab="P"/>)");
    ASSERT_EQ(units->ProtoUnits().size(), 2u);
    EXPECT_EQ(units->GetProtoUnit("Hero")->ID(), 0);
    EXPECT_EQ(units->GetProtoUnit("Hero")->PrefabName(), "P");
    EXPECT_EQ(units->GetProtoUnit("Door")->ID(), 6);
    EXPECT_EQ(units->GetProtoUnit("Ghost"), nullptr);
    EXPECT_EQ(mLog->CountContaining("FProtoUnit::LoadXml: Failed, no Name."), 1u);
    EXPECT_EQ(mLog->CountContaining("BaseTag of 'Hero' is already defined."), 1u);
    // No entry before it is called All: that tag exists from the start, so the name is taken.
    EXPECT_EQ(mLog->CountContaining("BaseTag of 'All' is already defined."), 1u);
    EXPECT_EQ(mLog->CountContaining("'Ghost' failed, no PrefabName."), 1u);
    // The first Ghost fails for want of a prefab, but only after its name was registered as a tag;
    // the second then fails as a duplicate.
    EXPECT_EQ(mLog->CountContaining("BaseTag of 'Ghost' is already defined."), 1u);
}

TEST_F(FProtoUnitTest, DefaultsAndDerivedValues) {
    const auto units = Load(R"(
        <ProtoUnit Name="Plain" Prefab="P" Visual=""/>
        <ProtoUnit Name="Shop" Prefab="P" Visual="ShopAnim" PurchasePrice="5" AdditionalPathingCost="3"
            Health="bad" Speed="2.5" CharacterSkin="Vendor" IgnoreCollisionWithProtoUnit="A,,B" Obstructs="0"/>
        <ProtoUnit Name="Free" Prefab="P" PurchasePrice="-2" AdditionalPathingCost="3"
            IgnoreCollisionWithProtoUnit=",A"/>)");
    const FProtoUnit* plain = units->GetProtoUnit("Plain");
    EXPECT_EQ(plain->VisualName(), "Plain");
    EXPECT_EQ(plain->LeashDistance(), 7);
    EXPECT_TRUE(plain->Obstructs());
    EXPECT_TRUE(plain->BlocksProjectiles());
    EXPECT_EQ(plain->DamageTakenModifier(), 1);
    EXPECT_EQ(plain->SpeedModifier(), 1);
    EXPECT_EQ(plain->DisplayName(), "Plain");
    EXPECT_TRUE(plain->IgnoreCollisionWithProtoUnits().empty());

    const FProtoUnit* shop = units->GetProtoUnit("Shop");
    EXPECT_EQ(shop->VisualName(), "ShopAnim");
    // The price of 5 adds 10 to the written cost of 3; Free, with a price of -2, keeps its 3.
    EXPECT_EQ(shop->AdditionalPathingCost(), 13);
    // An unreadable number becomes 0 and does not reject the prototype.
    EXPECT_EQ(shop->Health(), 0);
    EXPECT_FLOAT_EQ(shop->Speed(), 2.5f);
    // CharacterSkin goes before the name as display name; Plain has no skin and shows its own
    // name.
    EXPECT_EQ(shop->DisplayName(), "Vendor");
    EXPECT_FALSE(shop->Obstructs());
    // Empty pieces are kept here: A,,B gives three entries and the middle one is empty.
    EXPECT_EQ(shop->IgnoreCollisionWithProtoUnits(), (std::vector<std::string>{"A", "", "B"}));

    const FProtoUnit* free = units->GetProtoUnit("Free");
    EXPECT_EQ(free->AdditionalPathingCost(), 3);
    EXPECT_EQ(free->IgnoreCollisionWithProtoUnits(), (std::vector<std::string>{"", "A"}));
}

TEST_F(FProtoUnitTest, TagsOfAPrototype) {
    // A prototype gets its own name and All as tags without asking; Tag elements add to these or,
    // with Remove, take away.
    const auto units = Load(R"(
        <ProtoUnit Name="Ogre" Prefab="P"><Tag Name="Boss" ClassTag="true"/><Tag Name="Enemy"/></ProtoUnit>
        <ProtoUnit Name="Rock" Prefab="P"><Tag Name="All" Remove="true"/><Tag Name="Boss" Remove="1" ClassTag="1"/>
        </ProtoUnit>)");
    const FProtoUnit* ogre = units->GetProtoUnit("Ogre");
    EXPECT_EQ(ogre->BaseTagID(), FTagManager::GetTagID("Ogre"));
    EXPECT_EQ(ogre->ClassTagID(), FTagManager::GetTagID("Boss"));
    EXPECT_TRUE(ogre->IsTag("Ogre"));
    EXPECT_TRUE(ogre->IsTag("All"));
    EXPECT_TRUE(ogre->IsTag("Boss"));
    EXPECT_FALSE(ogre->IsTag("Unheard"));
    // The list some mixes an unknown tag with a present one, so HasAllTags fails and HasAnyTag
    // passes. An empty list passes the first and fails the second.
    const std::vector<std::string> both{"Boss", "Enemy"}, some{"Nope", "Enemy"}, none;
    EXPECT_TRUE(ogre->HasAllTags(both));
    EXPECT_FALSE(ogre->HasAllTags(some));
    EXPECT_TRUE(ogre->HasAllTags(none));
    EXPECT_TRUE(ogre->HasAnyTag(some));
    EXPECT_FALSE(ogre->HasAnyTag(none));

    const FProtoUnit* rock = units->GetProtoUnit("Rock");
    EXPECT_FALSE(rock->IsTag("All"));
    EXPECT_FALSE(rock->IsTag("Boss"));
    EXPECT_EQ(rock->ClassTagID(), FTagManager::GetTagID("Boss")) << "a removed tag can still be the class tag";

    const auto all = units->GetProtoUnitsWithTag("All");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], ogre);
    EXPECT_TRUE(units->GetProtoUnitsWithTag("Missing").empty());
}

TEST_F(FProtoUnitTest, LookUpByNameWithAndWithoutCase) {
    const auto units = Load(R"(<ProtoUnit Name="Door" Prefab="P"/>)");
    EXPECT_EQ(units->GetProtoUnit("door"), nullptr);
    // The second argument turns case off; left out, the name must match exactly.
    EXPECT_EQ(units->GetProtoUnit("door", false), units->GetProtoUnit("Door"));
    EXPECT_EQ(units->GetProtoUnit("", false), nullptr);
}

TEST_F(FProtoUnitTest, TheLastPassingAlternateWeaponIsChosen) {
    LoadWeapons(R"(<ProtoWeapon Name="Stick" Prefab="P"/>
        <ProtoWeapon Name="Sword" Prefab="P"><Require Type="Flag" Flag="sword"/></ProtoWeapon>
        <ProtoWeapon Name="Axe" Prefab="P"><Require Type="Flag" Flag="axe"/></ProtoWeapon>)");
    const auto units = Load(R"(
        <ProtoUnit Name="Hero" Prefab="P" Weapon="Stick">
            <AlternateWeapon Name="Sword"/><AlternateWeapon Name="Lance"/><AlternateWeapon Name="Axe"/>
            <AlternateWeapon Name="Sword"/></ProtoUnit>
        <ProtoUnit Name="Bare" Prefab="P"><AlternateWeapon Name="Axe"/></ProtoUnit>)");
    FProtoUnit* hero = units->GetProtoUnit("Hero");
    // Lance names no loaded weapon and the second Sword repeats an entry, so both are left out.
    EXPECT_EQ(hero->AlternateWeapons(), (std::vector<std::string>{"Sword", "Axe"}));
    EXPECT_EQ(hero->GetProtoWeapon()->Name, "Stick");
    Stats->Flags = {"sword"};
    EXPECT_EQ(hero->GetProtoWeapon()->Name, "Sword");
    Stats->Flags = {"sword", "axe"};
    // Both conditions hold now and the later entry wins, so the XML lists the alternates in rising
    // order of preference.
    EXPECT_EQ(hero->GetProtoWeapon()->Name, "Axe");

    const FProtoUnit* bare = units->GetProtoUnit("Bare");
    Stats->Flags = {};
    // No base weapon and no passing alternate gives null, which callers have to expect.
    EXPECT_EQ(bare->GetProtoWeapon(), nullptr);

    // The prototype is shared: a switch holds for every unit made from it.
    hero->SetWeapon("Sword");
    // With the flags gone, Sword's own condition fails, yet it is still returned: the base weapon
    // is used without a check.
    Stats->Flags = {};
    EXPECT_EQ(units->GetProtoUnit("Hero")->GetProtoWeapon()->Name, "Sword");
}

TEST_F(FProtoUnitTest, ConditionListsAndTheRequiredCharacter) {
    const auto units = Load(R"(
        <ProtoUnit Name="Gate" Prefab="P">
            <SpawnRequire Type="Flag" Flag="spawn"/>
            <InteractRequire Type="Flag" Flag="talk"/>
            <InteractRequire Type="Flag" Flag="talk" Character="Mira"/>
            <UnlockRequire Type="Flag" Flag="open" Negate="true"/>
            <UnlockRequire Type="Unknown"/>
        </ProtoUnit>
        <ProtoUnit Name="Plain" Prefab="P"/>)");
    const FProtoUnit* gate = units->GetProtoUnit("Gate");
    const FProtoUnit* plain = units->GetProtoUnit("Plain");
    EXPECT_FALSE(gate->CheckSpawnRequirements());
    EXPECT_FALSE(gate->CheckInteractRequirements());
    // The negated condition passes while open is not set; setting it below turns the answer round.
    // The condition of unknown type is dropped and does not block.
    EXPECT_TRUE(gate->CheckUnlockRequirements());
    Stats->Flags = {"spawn", "talk", "open"};
    EXPECT_TRUE(gate->CheckSpawnRequirements());
    EXPECT_TRUE(gate->CheckInteractRequirements());
    EXPECT_FALSE(gate->CheckUnlockRequirements());
    EXPECT_EQ(gate->UnlockRequirements().Requirements().size(), 1u);
    // The first InteractRequire names no character, so the search goes on to the one that does.
    EXPECT_EQ(gate->GetInteractRequirementsRequiredCharacter(), "Mira");
    EXPECT_EQ(plain->GetInteractRequirementsRequiredCharacter(), "");
    EXPECT_TRUE(plain->CheckSpawnRequirements());

    DropPlayerStats();
    // Plain has no spawn conditions, but without player statistics the check answers false.
    EXPECT_FALSE(plain->CheckSpawnRequirements());
}

TEST_F(FProtoUnitTest, AMissingFileIsOneErrorLine) {
    const auto units = FProtoUnitManager::CreateFromFile("Data/ProtoUnits");
    EXPECT_TRUE(units->ProtoUnits().empty());
    EXPECT_EQ(mLog->CountContaining("Failed to parse ProtoUnits file 'Data/ProtoUnits'."), 1u);
    EXPECT_EQ(units->GetProtoUnit("Any"), nullptr);
}

TEST_F(FProtoUnitTest, ADeepCopyTakesANewIdAndLeavesTheConditions) {
    const auto units =
        Load(R"(<ProtoUnit Name="Gate" Prefab="P" Health="4"><SpawnRequire Type="Flag" Flag="x"/></ProtoUnit>)");
    // The caller chooses the id. Fields and tags are copied, the conditions are not, so the copy
    // of Gate has no spawn condition left to meet.
    const auto copy = units->GetProtoUnit("Gate")->DeepCopy(40);
    EXPECT_EQ(copy->ID(), 40);
    EXPECT_EQ(copy->Name(), "Gate");
    EXPECT_EQ(copy->Health(), 4);
    EXPECT_TRUE(copy->IsTag("Gate"));
    EXPECT_TRUE(copy->SpawnRequirements().Empty());
}

}  // namespace

/*
 * Checks how FProtoWeaponManager turns weapon XML into a lookup table: which defaults fill absent
 * or unreadable attributes, what stops a load, and when a weapon's conditions pass. The tests
 * write or parse small documents, load them, then inspect the resulting weapons and the messages
 * counted in the fixture's log. The condition test also changes the fixture's player statistics
 * between checks, since the answer depends on them at call time.
 */
#include "data/FProtoWeaponManager.h"

#include <gtest/gtest.h>

#include "core/FCoreUtil.h"
#include "support/GameDataFixture.h"

using game::FProtoWeaponManager;

namespace {

class FProtoWeaponTest : public testing_support::GameDataFixture {
protected:
    // The file must be written before CreateFromFile, which reads it by path. Callers pass
    // ProtoWeapon elements without a root element around them.
    std::unique_ptr<FProtoWeaponManager> Load(std::string_view body) {
        WriteData("ProtoWeapons", body);
        return FProtoWeaponManager::CreateFromFile("Data/ProtoWeapons");
    }
};

TEST_F(FProtoWeaponTest, DefaultsAndReadValues) {
    const auto weapons = Load(R"(
        <ProtoWeapon Name="Sword" Prefab="SwordPrefab"/>
        <Note/>
        <ProtoWeapon Name="Bow" Visual="BowAnim" Prefab="BowPrefab" Cooldown="0.5" Type="Ranged" Knockback="2"
            Damage="3" Range="6" Speed="9" SingleAxis="1" AmmoResource="Rock" ImpactFX="Splat" CritChance="12.5"
            CritMultiplier="2.5" AttackSpeedMultiplier="1.25" StunTime="bad" OnlyDamageTarget="true"/>)");
    const game::FProtoWeapon* sword = weapons->GetProtoWeapon("Sword");
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->Visual, "Sword");
    EXPECT_EQ(sword->Damage, 1);
    EXPECT_EQ(sword->CritMultiplier, 1);
    EXPECT_EQ(sword->AttackSpeedMultiplier, 1);
    EXPECT_FALSE(sword->HasAmmoResource());
    EXPECT_EQ(sword->ImpactFX, "RockImpact") << "the burst every blow lands with";

    const game::FProtoWeapon* bow = weapons->GetProtoWeapon("Bow");
    ASSERT_NE(bow, nullptr);
    EXPECT_EQ(bow->Visual, "BowAnim");
    EXPECT_EQ(bow->PrefabName, "BowPrefab");
    EXPECT_FLOAT_EQ(bow->Cooldown, 0.5f);
    EXPECT_EQ(bow->Type, "Ranged");
    EXPECT_EQ(bow->Knockback, 2);
    EXPECT_EQ(bow->Damage, 3);
    EXPECT_EQ(bow->Range, 6);
    EXPECT_EQ(bow->Speed, 9);
    EXPECT_TRUE(bow->SingleAxis);
    EXPECT_TRUE(bow->HasAmmoResource());
    EXPECT_FLOAT_EQ(bow->CritChance, 12.5f);
    EXPECT_EQ(bow->CritMultiplier, 1) << "a fraction is no whole number";
    EXPECT_FLOAT_EQ(bow->AttackSpeedMultiplier, 1.25f);
    // An unreadable number leaves the default, here 0 for "bad", and the load goes on.
    EXPECT_EQ(bow->StunTime, 0);
    EXPECT_TRUE(bow->OnlyDamageTarget);

    EXPECT_EQ(weapons->GetProtoWeapon(""), nullptr);
    EXPECT_EQ(weapons->GetProtoWeapon("sword"), nullptr);
    // Neither the unreadable values nor the failed lookups above may be reported as a problem.
    EXPECT_EQ(mLog->Problems(), 0u);
}

TEST_F(FProtoWeaponTest, ABadWeaponStopsTheLoad) {
    WriteData("ProtoWeapons", R"(<ProtoWeapon Name="A" Prefab="P"/><ProtoWeapon Name="B" Prefab="P"/>
        <ProtoWeapon Name="C"/><ProtoWeapon Name="D" Prefab="P"/>)");
    FProtoWeaponManager weapons;
    EXPECT_FALSE(weapons.LoadXml("Data/ProtoWeapons"));
    // A and B were stored before C failed and stay in the table; D comes after C and is not
    // reached.
    EXPECT_EQ(weapons.ProtoWeapons().size(), 2u);
    EXPECT_EQ(weapons.GetProtoWeapon("D"), nullptr);
    EXPECT_EQ(mLog->CountContaining("ProtoWeapon 'C' missing PrefabName."), 1u);

    FProtoWeaponManager unnamed;
    EXPECT_FALSE(unnamed.LoadXml(core::FCoreUtil::LoadXmlString(R"(<R><ProtoWeapon Prefab="P"/></R>)")));
    EXPECT_EQ(mLog->CountContaining("ProtoWeapon missing Name."), 1u);
}

TEST_F(FProtoWeaponTest, AMissingFileLeavesAnEmptyTable) {
    // The factory hands back a manager even when nothing could be read, so a failed load shows in
    // the empty table and the log, not in a null pointer.
    const auto weapons = FProtoWeaponManager::CreateFromFile("Data/ProtoWeapons");
    EXPECT_TRUE(weapons->ProtoWeapons().empty());
    EXPECT_EQ(mLog->CountContaining("Failed to parse Resources file."), 1u);
}

TEST_F(FProtoWeaponTest, ARepeatedNameKeepsTheFirst) {
    const auto weapons = Load(R"(<ProtoWeapon Name="A" Prefab="First"/><ProtoWeapon Name="A" Prefab="Second"/>)");
    EXPECT_EQ(weapons->GetProtoWeapon("A")->PrefabName, "First");
    EXPECT_EQ(weapons->ProtoWeapons().size(), 1u);
}

TEST_F(FProtoWeaponTest, ConditionsKeepOnlyPlayerStateKindsAndNeedStatistics) {
    const auto weapons = Load(R"(
        <ProtoWeapon Name="Free" Prefab="P"><Require Type="Unknown"/><Require Type="Foreign"/>
            <Require Type="Broken"/></ProtoWeapon>
        <ProtoWeapon Name="Gated" Prefab="P"><Require Type="Flag" Flag="a"/><Require Type="Flag" Flag="b"/>
        </ProtoWeapon>)");
    const game::FProtoWeapon* free = weapons->GetProtoWeapon("Free");
    const game::FProtoWeapon* gated = weapons->GetProtoWeapon("Gated");
    // None of the three kinds is kept as a condition, and an empty set passes.
    EXPECT_TRUE(free->Requirements().Empty());
    EXPECT_TRUE(free->CheckRequirements());
    EXPECT_FALSE(gated->CheckRequirements());
    Stats->Flags = {"a"};
    // One flag of the two is not enough: all conditions of a weapon must hold.
    EXPECT_FALSE(gated->CheckRequirements());
    Stats->Flags = {"a", "b"};
    EXPECT_TRUE(gated->CheckRequirements());
    DropPlayerStats();
    // Without player statistics the check fails even for a weapon that has no conditions.
    EXPECT_FALSE(free->CheckRequirements());
}

}  // namespace

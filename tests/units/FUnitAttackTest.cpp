/*
 * Checks a unit's attack from the call to the end of the weapon object it creates. Attack either
 * returns a new object built from the weapon's template or null when cooldown, target tile or
 * ammunition forbid it. The object then lives by itself: it waits where it was made, hits a unit
 * that comes into it, and goes away on a hit or when its time is up.
 */
#include <gtest/gtest.h>

#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "data/FProtoWeapon.h"
#include "ui2d/FUtil.h"
#include "units/FUnit.h"
#include "units/FWeaponObj.h"
#include "units/UnitsFixture.h"
#include "world/FWorld.h"

namespace {

using game::FUnit;

// Fixture with a melee sword and the template it needs. The sword's PrefabName must match the
// template's file name, and the component type in the JSON must be registered before the template
// is loaded.
class FUnitAttackTest : public testing_support::UnitsFixture {
protected:
    void SetUp() override {
        UnitsFixture::SetUp();
        game::FWeaponObj::RegisterFactory();
        // ExistTime and CollideRadius decide the tests below: a swing lasts half a second and
        // reaches 0.3 around its position.
        WriteAsset("Prefabs/Weapons/Swing.json", R"({"name": "Swing",
            "components": [{"type": "FWeaponObj", "fields": {"ExistTime": 0.5, "CollideRadius": 0.3}}]})");
        Prototypes = R"(
            <ProtoUnit Name="Fighter" Prefab="Unit" Visual="Unit" AI="Recorder"/>
            <ProtoUnit Name="Target" Prefab="Unit" Visual="Unit" AI="Recorder" Health="9">
                <Tag Name="Attackable"/></ProtoUnit>)";
        sword.Name = "Sword";
        sword.PrefabName = "Swing";
        sword.Type = "Melee";
        sword.Damage = 2;
        sword.Range = 1;
        sword.Cooldown = 1.0f;
    }
    void TearDown() override {
        // The weapon's template stays in the template cache until it is emptied.
        ui2d::FUtil::ClearPrefabCache();
        UnitsFixture::TearDown();
    }

    // A member and not a local, so the pointer passed to SetWeapon stays valid for the whole test.
    game::FProtoWeapon sword;
};

TEST_F(FUnitAttackTest, ASecondAttackWithinTheCooldownMakesNothingAndSpendsNoAmmunition) {
    Place("Fighter", "Fighter", {5, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* fighter = UnitNamed("Fighter");
    ASSERT_NE(fighter, nullptr);
    sword.AmmoResource = "Rock";
    game::FApp::PlayerStats->SetMaxRocks(5);
    // Two rocks allow two attacks: the count goes 2, 1, 0, and refused attacks leave it alone.
    game::FApp::PlayerStats->SetRocks(2);
    fighter->SetWeapon(&sword);

    EXPECT_NE(fighter->Attack(nullptr, {6, 3}), nullptr);
    EXPECT_EQ(game::FApp::PlayerStats->Rocks(), 1);
    EXPECT_EQ(fighter->Attack(nullptr, {6, 3}), nullptr);
    EXPECT_EQ(game::FApp::PlayerStats->Rocks(), 1);
    EXPECT_EQ(fighter->Attack(nullptr, math::FPoint2::zero), nullptr) << "(0, 0) is no tile";
    StepGameSeconds(1.1f);
    EXPECT_NE(fighter->Attack(nullptr, {6, 3}), nullptr);
    EXPECT_EQ(game::FApp::PlayerStats->Rocks(), 0);
    StepGameSeconds(1.1f);
    // The cooldown has passed again, so the missing rock is the reason for the refusal.
    EXPECT_EQ(fighter->Attack(nullptr, {6, 3}), nullptr) << "out of ammunition";
}

TEST_F(FUnitAttackTest, AMeleeSwingWaitsInPlaceAndHitsTheFirstUnitThatWalksIntoIt) {
    Place("Fighter", "Fighter", {5, 3});
    Place("Target", "Target", {7, 1});
    ASSERT_NE(Load(), nullptr);
    FUnit* fighter = UnitNamed("Fighter");
    FUnit* target = UnitNamed("Target");
    ASSERT_TRUE(fighter && target);
    fighter->SetWeapon(&sword);
    game::FWeaponObj* swing = fighter->Attack(nullptr, {6, 3});
    ASSERT_NE(swing, nullptr);
    // Keeps the game object readable after the swing is destroyed; the plain swing pointer must
    // not be used by then.
    engine::Ref<engine::GameObject> swingGO(&swing->Go());
    EXPECT_EQ(swingGO->Position(), engine::Vector3(6, 3, 0)) << "one tile ahead of the attacker";
    // Three frames are 0.05 of the swing's 0.5 seconds, so it must still be there, with the target
    // untouched at (7, 1).
    StepFrames(3);
    EXPECT_FALSE(swingGO->IsDestroyed());
    EXPECT_EQ(target->HP(), 9);

    target->GO()->SetPosition({6, 3, 0});
    // The line above moves only the game object; this brings the unit's tile in line with it.
    target->SyncTilePosition();
    StepFrames(2);
    // Health 9 less the sword's damage of 2.
    EXPECT_EQ(target->HP(), 7);
    // Either state will do, since destruction may be marked first and carried out later.
    EXPECT_TRUE(swingGO->IsDestroyed() || swingGO->IsDestroyPending());
}

TEST_F(FUnitAttackTest, ASwingWithNothingInReachEndsWithItsTime) {
    Place("Fighter", "Fighter", {5, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* fighter = UnitNamed("Fighter");
    ASSERT_NE(fighter, nullptr);
    fighter->SetWeapon(&sword);
    game::FWeaponObj* swing = fighter->Attack(nullptr, {6, 3});
    ASSERT_NE(swing, nullptr);
    engine::Ref<engine::GameObject> swingGO(&swing->Go());
    // Stops at 0.4 seconds, short of the 0.5 the swing lasts; the next step reaches 0.6.
    StepGameSeconds(0.4f);
    EXPECT_FALSE(swingGO->IsDestroyed());
    StepGameSeconds(0.2f);
    EXPECT_TRUE(swingGO->IsDestroyed());
}

}  // namespace

#pragma once

#include <string>

#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "units/FUnit.h"
#include "units/PlayerFixture.h"
#include "units/enemies/FUnitAIEnemyBruiser.h"
#include "units/enemies/FUnitAIEnemyCreep.h"
#include "units/enemies/FUnitAIEnemyOwl.h"
#include "units/enemies/FUnitAIEnemySecurityCamera.h"
#include "units/enemies/FUnitAIEnemySentry.h"
#include "units/enemies/FUnitAIShieldGuard.h"

namespace testing_support {

/// The arena of the units tests with the hero armed with a sword, every enemy kind registered, and a prototype of
/// each kind named after it ("Bruiser", "Creep", "Owl", "Camera", "Sentry", "ShieldGuard"), plus an attackable
/// "Crate" with no behaviour of its own, and the shield guard's "ShieldGuardShield". "Shove" is a melee weapon whose
/// hit knocks one tile back; "Talon" reaches two tiles.
class EnemiesFixture : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        game::FUnitAIEnemyBruiser::RegisterKind();
        game::FUnitAIEnemyCreep::RegisterKind();
        game::FUnitAIEnemyOwl::RegisterKind();
        game::FUnitAIEnemySecurityCamera::RegisterKind();
        game::FUnitAIEnemySentry::RegisterKind();
        game::FUnitAIShieldGuard::RegisterKind();
        // The weapons file read by the base fixture is cached by now: these are written under a name of their own.
        WriteData("EnemyWeapons", R"(
            <ProtoWeapon Name="Sword" Prefab="Swing" Type="Melee" Range="0" Damage="1" Cooldown="0.5"/>
            <ProtoWeapon Name="Bow" Prefab="Swing" Type="Ranged" Range="6" Damage="1"/>
            <ProtoWeapon Name="Shove" Prefab="Swing" Type="Melee" Range="0" Damage="1" Knockback="1"/>
            <ProtoWeapon Name="Talon" Prefab="Swing" Type="Melee" Range="2" Damage="1"/>)");
        game::FApp::ProtoWeaponManager = game::FProtoWeaponManager::CreateFromFile("Data/EnemyWeapons");
        // The pieces of the camera's and the sentry's beams.
        WriteData("AnimDefs", R"(<Def Name="Unit"><S Type="Idle"><Anim SpriteSheet="idle"/></S>
                <S Type="Spawn"><Anim SpriteSheet="idle"/></S></Def>
            <Def Name="LightBeam"><S Type="Start"><Anim SpriteSheet="idle"/></S>
                <S Type="Middle"><Anim SpriteSheet="idle"/></S><S Type="End"><Anim SpriteSheet="idle"/></S>
                <S Type="NewStart"><Anim SpriteSheet="idle"/></S><S Type="NewMiddle"><Anim SpriteSheet="idle"/></S>
                <S Type="NewEnd"><Anim SpriteSheet="idle"/></S></Def>)");
        ArmHero("Sword");
        Prototypes = R"(
            <ProtoUnit Name="Bruiser" Prefab="Unit" Visual="Unit" AI="EnemyBruiser" Health="5" Speed="4">
                <Tag Name="Attackable"/></ProtoUnit>
            <ProtoUnit Name="Creep" Prefab="Unit" Visual="Unit" AI="EnemyCreep" Health="5" Speed="4" Weapon="Shove">
                <Tag Name="Attackable"/></ProtoUnit>
            <ProtoUnit Name="Owl" Prefab="Unit" Visual="Unit" AI="EnemyOwl" Health="5" Speed="8" Weapon="Talon"
                LeashDistance="4"><Tag Name="Attackable"/></ProtoUnit>
            <ProtoUnit Name="Camera" Prefab="Unit" Visual="Unit" AI="EnemySecurityCamera" Obstructs="false"/>
            <ProtoUnit Name="Sentry" Prefab="Unit" Visual="Unit" AI="EnemySentry" Health="5" Speed="4">
                <Tag Name="Attackable"/><Tag Name="Interactable"/></ProtoUnit>
            <ProtoUnit Name="ShieldGuard" Prefab="Unit" Visual="Unit" AI="ShieldGuard" Health="5" Speed="4">
                <Tag Name="Attackable"/></ProtoUnit>
            <ProtoUnit Name="Crate" Prefab="Unit" Visual="Unit" AI="Recorder"><Tag Name="Attackable"/></ProtoUnit>
            <ProtoUnit Name="ShieldGuardShield" Prefab="Unit" Visual="Unit" AI="Recorder" Health="1"
                Obstructs="false"/>)";
    }

    template <class T>
    static T* KindOf(game::FUnit* unit) {
        return unit ? dynamic_cast<T*>(unit->AI()) : nullptr;
    }
    static game::FPlayerStats& Stats() { return *game::FApp::PlayerStats; }
    /// Steps until the condition holds or the seconds run out; whether it held.
    template <class Condition>
    bool StepUntil(Condition condition, float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            if (condition()) return true;
            StepFrames(1);
        }
        return condition();
    }
};

}  // namespace testing_support

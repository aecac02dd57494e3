#pragma once

#include <string>

#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "data/FProtoWeaponManager.h"
#include "units/FUnit.h"
#include "units/bosses/BossFixture.h"
#include "units/bosses/FUnitAIBossEgg.h"
#include "units/bosses/FUnitAIBossTentacles.h"
#include "units/props/FUnitAITrigger.h"
#include "units/segments/FUnitAILaserSegment.h"
#include "world/FWorld.h"

namespace testing_support {

/// The drowned chapel in small: a walled room of 11 by 9 tiles with the thing "Deep" in the top row (its second
/// tile three to the right), the hero (armed with a sword, at full health) on the bottom row, a lamp on the left
/// wall of the top row that shines right along it onto the thing once lit, and the lever that lights and darkens
/// it. The thing's start data names the lever as its machinery and the two tentacles of each bottom corner as its
/// groups. Every animation lasts a quarter second.
class TentacleFixture : public BossFixture {
protected:
    static constexpr math::FPoint2 cBossTile{4, 9};
    static constexpr math::FPoint2 cLampTile{1, 9};
    static constexpr math::FPoint2 cLeverTile{10, 3};
    static constexpr math::FPoint2 cHeroTile{6, 1};

    void SetUp() override {
        BossFixture::SetUp();
        game::FUnitAIBossTentacles::RegisterKinds();
        game::FUnitAIBossEgg::RegisterKinds();
        game::FUnitAITrigger::RegisterKind();
        game::FUnitAILaserSegment::RegisterKind();
        HeroAttributes = R"(Weapon="Sword")";
        // The weapons file read by the base fixture is cached by now: these are written under a name of their own.
        WriteData("MereWeapons", R"(
            <ProtoWeapon Name="Sword" Prefab="Swing" Type="Melee" Range="0" Damage="1" Cooldown="0.5"/>
            <ProtoWeapon Name="EggBlast" Prefab="Swing" Type="Melee" Range="0" Damage="1"/>)");
        game::FApp::ProtoWeaponManager = game::FProtoWeaponManager::CreateFromFile("Data/MereWeapons");
        map.Name = "Chapel";
        map.Rows = {"#############", "#...........#", "#...........#", "#...........#",
                    "#...........#", "#...........#", "#...........#", "#...........#",
                    "#...........#", "#...........#", "#############"};
        map.Start = cHeroTile;
        Place("Deep", "Deep", cBossTile,
              {{"TriggerUnit", "Lever"}, {"BottomLeft_Tentacle", "WestReach"}, {"BottomRight_Tentacle", "EastReach"}});
        Place("Lamp", "Lamp", cLampTile, {{"Facing", "RIGHT"}, {"StartOff", "true"}});
        Place("Lever", "Lever", cLeverTile, {{"TriggerUnit", "Lamp"}, {"TriggerMessage", "Trigger"}});
        Place("WestReach", "Tentacle", {1, 2});
        Place("WestReach", "Tentacle", {2, 2});
        Place("EastReach", "Tentacle", {11, 2});
        // A new start after a death plays the first character.
        Prototypes = R"(
            <ProtoUnit Name="Garrick" Prefab="Unit" Visual="Unit" AI="Player" Speed="4" Weapon="Sword">
                <Tag Name="PlayerCharacter"/><Tag Name="Attackable"/></ProtoUnit>
            <ProtoUnit Name="Deep" Prefab="Unit" Visual="Deep" AI="BossTentacles" Health="10" ImmuneToKnockback="true">
                <Tag Name="Attackable"/><Tag Name="Interactable"/><Tag Name="NoKill"/><Tag Name="Stationary"/>
                </ProtoUnit>
            <ProtoUnit Name="Tentacle" Prefab="Unit" Visual="Unit" AI="Tentacle"><Tag Name="Destructible"/></ProtoUnit>
            <ProtoUnit Name="BossEgg" Prefab="Unit" Visual="Unit" AI="BossEgg" Weapon="EggBlast" Health="3">
                <Tag Name="Attackable"/></ProtoUnit>
            <ProtoUnit Name="Lamp" Prefab="Unit" Visual="Unit" AI="Recorder" EmitUnit="Beam"><Tag Name="Emitter"/>
                </ProtoUnit>
            <ProtoUnit Name="Beam" Prefab="Unit" Visual="Unit" AI="LaserSegment" Obstructs="false">
                <Tag Name="Emitted"/></ProtoUnit>
            <ProtoUnit Name="Lever" Prefab="Unit" Visual="Unit" AI="Trigger">
                <Tag Name="Attackable"/><Tag Name="Interactable"/><Tag Name="Stationary"/></ProtoUnit>
            <ProtoUnit Name="Slug" Prefab="Unit" Visual="Unit" AI="Enemy" Health="2">
                <Tag Name="EnemyCharacter"/><Tag Name="Attackable"/></ProtoUnit>)";
        WriteAnimations();
        game::FPlayerStats& stats = *game::FApp::PlayerStats;
        stats.SetMaxHealth(game::FPlayerStats::cMaximumMaxHealth);
        stats.SetHealth(stats.MaxHealth());
    }

    game::FUnit* Boss() const { return UnitNamed("Deep"); }
    game::FUnitAIBossTentacles* BossAI() const {
        game::FUnit* boss = Boss();
        return boss ? dynamic_cast<game::FUnitAIBossTentacles*>(boss->AI()) : nullptr;
    }
    game::FUnitAITrigger* Lever() const {
        game::FUnit* lever = UnitNamed("Lever");
        return lever ? dynamic_cast<game::FUnitAITrigger*>(lever->AI()) : nullptr;
    }
    bool StepUntilFighting(float seconds = 10) {
        return StepUntil([this] { return BossAI() && BossAI()->EncounterStarted(); }, seconds);
    }

private:
    void WriteAnimations() {
        for (const char* def : {"Unit", "Deep"}) WriteSheet(def, "quarter", 3);
        std::string deep = Set("Dormant") + Set("Dying") + Set("Dead");
        for (int stage = 1; stage <= 6; ++stage)
            for (const char* staged : {"Intro", "Attack", "Idle", "Hit"})
                deep += Set(staged + ("0" + std::to_string(stage)));
        WriteData("AnimDefs", "<Def Name=\"Unit\">" + Set("Idle") + Set("Spawn") + Set("TurnOn") + Set("TurnOff") +
                                  Set("Hit") + Set("Idle_Off") + Set("Idle_Start") + Set("End") + Set("EndFull") +
                                  Set("Pulse") + Set("Idle01") + Set("Idle03") + Set("Explosion") + Set("Death") +
                                  Set("Idle_Dead") + Set("Stunned_Start") + Set("Stunned_Idle") + Set("Stunned_End") +
                                  "</Def><Def Name=\"Deep\">" + deep + "</Def>");
    }
};

}  // namespace testing_support

#pragma once

#include <string>

#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "units/FUnit.h"
#include "units/bosses/BossFixture.h"
#include "units/bosses/FUnitAIBossScientist.h"
#include "units/props/FUnitAITrigger.h"
#include "world/FWorld.h"

namespace testing_support {

/// The alchemist's laboratory: a walled room of 11 by 7 tiles with the boss "Scientist" at the top row's middle,
/// the hero (armed with a sword, at full health) three rows below him, and a switch of the room's machinery. Every
/// animation of the boss lasts a quarter second; the tags of his remote, throw, jump and death animations send the
/// messages that drive the fight, as the game's content does. "Elsewhere" is a second map to go to.
class ScientistFixture : public BossFixture {
protected:
    static constexpr math::FPoint2 cBossTile{6, 7};
    static constexpr math::FPoint2 cHeroTile{6, 4};

    void SetUp() override {
        BossFixture::SetUp();
        game::FUnitAIBossScientist::RegisterKinds();
        game::FUnitAITrigger::RegisterKind();
        HeroAttributes = R"(Weapon="Sword")";
        // The weapons file read by the base fixture is cached by now: these are written under a name of their own.
        WriteData("LabWeapons", R"(
            <ProtoWeapon Name="Sword" Prefab="Swing" Type="Melee" Range="0" Damage="1" Cooldown="0.5"/>
            <ProtoWeapon Name="Bow" Prefab="Swing" Type="Ranged" Range="6" Damage="1" Speed="4"/>
            <ProtoWeapon Name="Hammer" Prefab="Swing" Type="Melee" Range="0" Damage="10"/>)");
        game::FApp::ProtoWeaponManager = game::FProtoWeaponManager::CreateFromFile("Data/LabWeapons");
        map.Name = "Laboratory";
        map.Rows = {"#############", "#...........#", "#...........#", "#...........#", "#...........#",
                    "#...........#", "#...........#", "#...........#", "#############"};
        map.Start = cHeroTile;
        Place("Scientist", BossProto(), cBossTile, {{"TriggerUnit", "LabSwitch"}});
        Place("LabSwitch", "Switch", {1, 1});
        // A new start after a death plays the first character.
        Prototypes = R"(
            <ProtoUnit Name="Garrick" Prefab="Unit" Visual="Unit" AI="Player" Speed="4" Weapon="Sword">
                <Tag Name="PlayerCharacter"/><Tag Name="Attackable"/></ProtoUnit>
            <ProtoUnit Name="BossScientist" Prefab="Unit" Visual="Scientist" AI="BossScientist" Health="16"
                Speed="1.5" ImmuneToKnockback="true"><Tag Name="Attackable"/><Tag Name="Interactable"/><Tag Name="EnemyCharacter"/></ProtoUnit>
            <ProtoUnit Name="BossScientist2" Prefab="Unit" Visual="Scientist" AI="BossScientist" Health="16"
                Speed="1.5" ImmuneToKnockback="true"><Tag Name="Attackable"/><Tag Name="Interactable"/><Tag Name="EnemyCharacter"/></ProtoUnit>
            <ProtoUnit Name="ScienceVial" Prefab="Unit" Visual="Vial" Obstructs="false" Speed="8"/>
            <ProtoUnit Name="SciencePool" Prefab="Unit" Visual="Vial" AI="SciencePool" Obstructs="false"/>
            <ProtoUnit Name="Switch" Prefab="Unit" Visual="Unit" AI="Trigger"/>
            <ProtoUnit Name="Archer" Prefab="Unit" Visual="Unit" AI="Recorder" Weapon="Bow"/>
            <ProtoUnit Name="Brute" Prefab="Unit" Visual="Unit" AI="Recorder" Weapon="Hammer"/>
            <ProtoUnit Name="Rat" Prefab="Unit" Visual="Unit" AI="Recorder" Health="3"><Tag Name="Attackable"/>
                </ProtoUnit>)";
        WriteAnimations();
        game::FPlayerStats& stats = *game::FApp::PlayerStats;
        stats.SetMaxHealth(game::FPlayerStats::cMaximumMaxHealth);
        stats.SetHealth(stats.MaxHealth());
    }

    virtual std::string BossProto() const { return "BossScientist"; }

    game::FUnit* Boss() const { return UnitNamed("Scientist"); }
    game::FUnitAIBossScientist* BossAI() const {
        game::FUnit* boss = Boss();
        return boss ? dynamic_cast<game::FUnitAIBossScientist*>(boss->AI()) : nullptr;
    }
    bool StepUntilFighting(float seconds = 8) {
        return StepUntil([this] { return BossAI() && BossAI()->EncounterStarted(); }, seconds);
    }

private:
    void WriteAnimations() {
        for (const char* def : {"Unit", "Scientist", "Vial", "BossScientist"}) WriteSheet(def, "quarter", 3);
        std::string scientist = Set("Idle") + Set("Jump_Loop") + Set("Jump_Land") + Set("Taunt") + Set("BeatUp") +
                                Set("HeadShake") + Set("Jump_Start", Tag("JumpOffscreen")) +
                                Set("Death", Tag("DeathComplete"));
        for (int stage = 0; stage < 4; ++stage) {
            const std::string n = "0" + std::to_string(stage);
            for (const char* plain :
                 {"Walk", "Remote_Start", "Remote_Loop", "Hit", "Enrage", "Push", "Throw_WindUp", "Throw_WindUp_Loop"})
                scientist += Set(plain + n);
            scientist += Set("Remote_End" + n, Tag("StartEncounter")) + Set("Throw" + n, Tag("SpawnVial", 0));
        }
        WriteData("AnimDefs", "<Def Name=\"Unit\">" + Set("Idle") + Set("Spawn") + Set("TurnOn") + Set("TurnOff") +
                                  Set("Hit") + "</Def><Def Name=\"Scientist\">" + scientist +
                                  "</Def><Def Name=\"Vial\">" + Set("Idle") + Set("Impact") +
                                  "</Def><Def Name=\"BossScientist\">" + Set("ForceField_Back") +
                                  Set("ForceField_Front") + "</Def>");
    }
};

}  // namespace testing_support

#pragma once

#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "data/FProtoWeaponManager.h"
#include "engine/render/Texture.h"
#include "units/FUnit.h"
#include "units/PlayerFixture.h"
#include "units/bosses/FUnitAIBossGunman.h"

namespace testing_support {

/// The highwayman's arena, played by the hero with a sword: a walled room of 11 by 8 floor tiles, the boss
/// ("Highwayman", 20 hit points) at (6, 7) facing down, three cover blocks named "GunmanCover" on row 5 at x 3, 6
/// and 9, and the player at (6, 2). The look "Unit" carries the boss's stage animations with the tags that drive
/// them: a sweep ("Attack01".."Attack04") resets the fan and fires three shots in two seconds, the push sends "Push"
/// and the throw "SpawnGrenade"; those three last half a second. "Pistol" shoots ten tiles for 1 damage, "Popgun" the
/// same for none.
class BossRoomsFixture : public PlayerFixture {
protected:
    static constexpr math::FPoint2 cBossTile{6, 7};
    static constexpr math::FPoint2 cPlayerTile{6, 2};
    static constexpr int cBossHealth = 20;
    /// The intro: a second before it starts, then the sound, the rise and the reveal.
    static constexpr float cIntroSeconds = 4.4f;

    void SetUp() override {
        PlayerFixture::SetUp();
        UseScreen(1334, 750);
        game::FUnitAIBossGunman::RegisterKind();
        WriteData("BossWeapons", R"(
            <ProtoWeapon Name="Sword" Prefab="Swing" Type="Melee" Range="0" Damage="1" Cooldown="0.5"/>
            <ProtoWeapon Name="Pistol" Prefab="Shot" Type="Ranged" Range="10" Damage="1" Speed="12"/>
            <ProtoWeapon Name="Popgun" Prefab="Shot" Type="Ranged" Range="10" Damage="0" Speed="12"/>)");
        WriteAsset("Prefabs/Weapons/Shot.json", R"({"name": "Shot",
            "components": [{"type": "FWeaponObj", "fields": {"ExistTime": 1.5, "CollideRadius": 0.15}}]})");
        game::FApp::ProtoWeaponManager = game::FProtoWeaponManager::CreateFromFile("Data/BossWeapons");
        ArmHero("Sword");
        WriteSheet("idle", 1);
        WriteSheet("half", cHalfSecondFrames);
        WriteSheet("sweep", cSweepFrames);
        std::string sets;
        for (const char* type : {"Idle", "Spawn", "Spawn_Idle", "Death", "Idle_Destroyed", "Landed", "Hit"})
            sets += Set(type, "idle", "");
        for (int stage = 1; stage <= game::FUnitAIBossGunman::cBeatenStage; ++stage) {
            const std::string n = "0" + std::to_string(stage);
            sets += Set("Idle" + n, "idle", "") + Set("Hit" + n, "idle", "") + Set("WindUp" + n, "idle", "");
            sets += Set("Attack" + n, "sweep",
                        Tag(0, "ResetFireCounter") + Tag(3, "Fire") + Tag(11, "Fire") + Tag(19, "Fire"));
            sets += Set("Throw" + n, "half", Tag(2, "SpawnGrenade"));
        }
        sets += Set("Push", "half", Tag(2, "Push"));
        WriteData("AnimDefs", "<Def Name=\"Unit\">" + sets + "</Def>");
        map.Name = "Hideout";
        map.Rows = {"#############", "#...........#", "#...........#", "#...........#", "#...........#",
                    "#...........#", "#...........#", "#...........#", "#...........#", "#############"};
        map.Start = cPlayerTile;
    }

    /// The boss and three covers, the player with that many hit points.
    game::FWorld* LoadArena(int playerHealth, bool covers = true) {
        Place("Highwayman", "Highwayman", cBossTile);
        if (covers)
            for (int x : {3, 6, 9}) Place("GunmanCover", "Cover", {x, 5});
        Prototypes = R"(
            <ProtoUnit Name="Highwayman" Prefab="Unit" Visual="Unit" AI="BossGunman" Health="20" Weapon=")" +
                     BossWeapon + R"(">
                <Tag Name="Attackable"/><Tag Name="Interactable"/><Tag Name="NoKill"/><Tag Name="Stationary"/>
            </ProtoUnit>
            <ProtoUnit Name="Cover" Prefab="Unit" Visual="Unit"/>
            <ProtoUnit Name="BossSewerGrenade" Prefab="Unit" Visual="Unit" AI="None" Obstructs="false"/>)";
        game::FApp::PlayerStats->SetMaxHealth(playerHealth);
        game::FApp::PlayerStats->SetHealth(playerHealth);
        return Load();
    }

    /// A blow of the hero's sword, as its swing delivers it.
    void HitBoss() { Boss()->OnAttacked(Player(), std::nullopt, false, nullptr); }

    game::FUnit* Boss() const { return UnitNamed("Highwayman"); }
    game::FUnitAIBossGunman* Gunman() const {
        game::FUnit* boss = Boss();
        return boss ? dynamic_cast<game::FUnitAIBossGunman*>(boss->AI()) : nullptr;
    }
    template <class Condition>
    bool StepUntil(Condition condition, float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            if (condition()) return true;
            StepFrames(1);
        }
        return condition();
    }
    /// Whether the unit stands within the boss's firing cone.
    static bool InCone(const game::FUnit& boss, const game::FUnit& unit) {
        const engine::Vector2 d = unit.Position2() - boss.Position2();
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        const engine::Vector2 f = boss.Forward();
        return length > 0 && (d.x * f.x + d.y * f.y) / length > 0.6f;
    }

    std::string BossWeapon = "Pistol";

private:
    static constexpr int cHalfSecondFrames = 6;
    static constexpr int cSweepFrames = 24;
    static constexpr int cCell = 4;

    static std::string Tag(int frame, const std::string& message) {
        return "<Tag Type=\"ProcessMessage\" Frame=\"" + std::to_string(frame) + "\" Name=\"" + message + "\"/>";
    }
    /// A set with the same entry for every facing, as the boss turns.
    static std::string Set(const std::string& type, const std::string& sheet, const std::string& tags) {
        std::string set = "<S Type=\"" + type + "\" FPS=\"12\">";
        for (const char* facing : {"LEFT", "UP", "RIGHT", "DOWN"})
            set += "<Anim SpriteSheet=\"" + sheet + "\" Facing=\"" + facing + "\">" + tags + "</Anim>";
        return set + "</S>";
    }
    void WriteSheet(std::string_view sheet, int frames) const {
        const std::string base = "SpriteSheets/Unit/" + std::string(sheet);
        WriteAsset(base + ".json", R"({"cellWidth": 4, "cellHeight": 4})");
        auto texture = engine::Texture::Create(frames * cCell, cCell);
        const auto png = texture->EncodeToPng();
        std::ofstream(AssetsFolder() / (base + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
};

}  // namespace testing_support

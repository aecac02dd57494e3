#pragma once

#include <algorithm>
#include <limits>
#include <string>

#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "units/FUnit.h"
#include "units/PlayerFixture.h"
#include "units/bosses/FUnitAIBossGuard.h"
#include "units/bosses/FUnitAIBossGuardBrain.h"
#include "world/FWorld.h"

namespace testing_support {

/// The watch-house arena: a walled floor of 19 by 13 tiles with the squad's director in the middle (10, 7), four
/// constables on the ring of posts around it (indices 0 to 3 at (10, 10), (13, 7), (10, 4), (7, 7)) and the
/// player, Ysolde with a sword, coming in at (10, 2). Garrick is there too: a lost fight goes back to the slot's
/// last save, whose character is the first one. The director's patrol points, where the squad lines up
/// for its second stage, are (7, 10), (13, 10), (7, 4) and (13, 4) once `LoadArena` has run. The props of the ending
/// exist unless a test leaves them out.
class BossGuardFixture : public PlayerFixture {
protected:
    static constexpr math::FPoint2 cCentre{10, 7};
    static constexpr float cIntroSeconds = 10.0f;

    void SetUp() override {
        PlayerFixture::SetUp();
        game::FUnitAIBossGuard::RegisterKind();
        game::FUnitAIBossGuardBrain::RegisterKind();
        map.Name = "WatchArena";
        map.Rows.assign(15, "#" + std::string(19, '.') + "#");
        map.Rows.front() = map.Rows.back() = std::string(21, '#');
        map.Start = math::FPoint2{10, 2};
        Place("Brain", "BossGuardBrain", cCentre);
        const math::FPoint2 posts[] = {{10, 10}, {13, 7}, {10, 4}, {7, 7}};
        for (int i = 0; i < 4; ++i) Place("BossGuard", "BossGuard", posts[i], {{"GuardIndex", std::to_string(i)}});
        ArmHero("Sword");
        game::FApp::PlayerStats->SetCurrentCharacter("Ysolde");
    }

    /// The prototypes, written before the load: the ending's bear only when `withBear`.
    void WriteSquad(bool withBear = true, bool withCutsceneAnims = true) {
        Prototypes = R"(
            <ProtoUnit Name="Ysolde" Prefab="Unit" Visual="Unit" AI="Player" Speed="4" Weapon="Sword">
                <Tag Name="Attackable"/><Tag Name="PlayerCharacter"/></ProtoUnit>
            <ProtoUnit Name="Garrick" Prefab="Unit" Visual="Unit" AI="Player" Speed="4" Weapon="Sword">
                <Tag Name="Attackable"/><Tag Name="PlayerCharacter"/></ProtoUnit>
            <ProtoUnit Name="BossGuard" Prefab="Unit" Visual="Unit" AI="BossGuard" Health="3" Speed="4"
                Weapon="Sword"><Tag Name="Attackable"/><Tag Name="Interactable"/><Tag Name="NoKill"/></ProtoUnit>
            <ProtoUnit Name="BossGuardBrain" Prefab="Unit" Visual="Unit" AI="BossGuardBrain" Obstructs="false"/>
            <ProtoUnit Name="BossGuardShield" Prefab="Unit" Visual="Unit" Obstructs="false"/>
            <ProtoUnit Name="BossGuardHelmet" Prefab="Unit" Visual="Unit" Obstructs="false"/>)";
        if (withBear) Prototypes += R"(<ProtoUnit Name="Bear" Prefab="Unit" Visual="Unit" AI="Recorder" Speed="2"/>)";
        std::string defs = R"(<Def Name="Unit"><S Type="Idle"><Anim SpriteSheet="idle"/></S>
                <S Type="Spawn"><Anim SpriteSheet="idle"/></S></Def>)";
        if (withCutsceneAnims)
            defs += R"(<Def Name="BossGuardHelicopter"><S Type="Play"><Anim SpriteSheet="idle"/></S></Def>
                <Def Name="BossGuardRope"><S Type="Drop"><Anim SpriteSheet="idle"/></S></Def>)";
        WriteData("AnimDefs", defs);
    }

    /// Loads the arena; the director is given its patrol points, which test maps cannot name.
    game::FWorld* LoadArena() {
        game::FWorld* world = Load();
        if (Brain()) Brain()->PatrolPoints() = {cCentre, {7, 10}, {13, 10}, {7, 4}, {13, 4}};
        return world;
    }

    game::FUnitAIBossGuardBrain* Brain() const {
        game::FUnit* unit = UnitNamed("Brain");
        return unit ? dynamic_cast<game::FUnitAIBossGuardBrain*>(unit->AI()) : nullptr;
    }
    /// The guards still in the fight, in their order.
    std::vector<game::FUnitAIBossGuard*> Guards() const {
        std::vector<game::FUnitAIBossGuard*> guards;
        if (game::FUnitAIBossGuardBrain* brain = Brain())
            for (const auto& weak : brain->GuardUnits())
                if (weak) guards.push_back(weak.Get());
        return guards;
    }
    /// Steps until the condition holds or the seconds run out; whether it held.
    template <class Condition>
    bool StepUntil(Condition condition, float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            if (condition()) return true;
            StepFrames(1);
        }
        return condition();
    }
    static game::FPlayerStats& Slot() { return *game::FApp::PlayerStats; }
    bool FightRunning() const { return Brain() && Brain()->EncounterStarted(); }

    /// Taps the nearest guard that can still be beaten, four times a second, until the condition holds or the
    /// seconds run out; whether it held.
    template <class Condition>
    bool FightByTaps(Condition condition, float seconds) {
        constexpr float cTapInterval = 0.25f;
        for (float t = 0; t < seconds; t += cTapInterval) {
            if (condition()) return true;
            if (game::FUnitAIBossGuard* target = NearestBeatable()) TapTile(target->Owner()->TilePosition());
            StepGameSeconds(cTapInterval);
        }
        return condition();
    }
    game::FUnitAIBossGuard* NearestBeatable() const {
        game::FUnit* player = Player();
        game::FUnitAIBossGuard* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (game::FUnitAIBossGuard* guard : Guards()) {
            game::FUnit* unit = guard->Owner();
            if (!player || unit->HP() <= 1) continue;
            const engine::Vector2 d = unit->Position2() - player->Position2();
            const float distance = d.x * d.x + d.y * d.y;
            if (distance < best) best = distance, nearest = guard;
        }
        return nearest;
    }
};

}  // namespace testing_support

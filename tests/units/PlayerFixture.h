#pragma once

#include <memory>
#include <string>
#include <vector>

#include "anim/actions/FDelayedDestroyQueue.h"
#include "app/FApp.h"
#include "data/FProtoWeaponManager.h"
#include "engine/render/Display.h"
#include "support/TesseraFixture.h"
#include "ui2d/FUtil.h"
#include "ui2d/Tessera.h"
#include "units/FUnitAIEnemy.h"
#include "units/FUnitAIPlayer.h"
#include "units/FWeaponObj.h"
#include "units/UnitsFixture.h"
#include "units/actions/FUnitActionAttack.h"
#include "units/actions/FUnitActionInteract.h"
#include "units/actions/FUnitActionMove.h"
#include "units/actions/FUnitActionOpenDoor.h"
#include "units/actions/FUnitActionPushObject.h"

namespace testing_support {

/// A units test played as the game plays: the hero has the player's behaviour and the "Attackable" tag, the
/// enemy and passage kinds are registered, and weapons are on hand by name ("Sword" melee that reaches the next tile,
/// "Bow" ranged aiming freely, "Spear" ranged of range 4 along one axis, "Mortar" that can shoot the ground, "Sling"
/// that needs rocks).
class PlayerFixture : public UnitsFixture {
protected:
    void SetUp() override {
        UnitsFixture::SetUp();
        game::FUnitActionMakers::Install();
        game::FUnitAIEnemy::RegisterKind();
        game::FUnitAIPlayer::RegisterKinds();
        game::FWeaponObj::RegisterFactory();
        // Units whose edges meet their neighbours' (0.45 and the edge margin make half a tile), so that units
        // on neighbouring tiles are adjacent and a reach of 0 is the next tile.
        WriteAsset("Prefabs/Unit.json", R"({"name": "Unit",
            "components": [{"type": "CircleCollider2D", "fields": {"radius": 0.45}}],
            "children": [{"name": "Vis", "components": [{"type": "SpriteRenderer"}]}]})");
        HeroAI = "Player";
        HeroChildren = R"(<Tag Name="Attackable"/>)";
        WriteAsset("Prefabs/Weapons/Swing.json", R"({"name": "Swing",
            "components": [{"type": "FWeaponObj", "fields": {"ExistTime": 0.3, "CollideRadius": 0.3}}]})");
        WriteData("ProtoWeapons", R"(
            <ProtoWeapon Name="Sword" Prefab="Swing" Type="Melee" Range="0" Damage="1" Cooldown="0.5"/>
            <ProtoWeapon Name="Bow" Prefab="Swing" Type="Ranged" Range="6" Damage="1"/>
            <ProtoWeapon Name="Spear" Prefab="Swing" Type="Ranged" Range="4" SingleAxis="true" Damage="1"/>
            <ProtoWeapon Name="Mortar" Prefab="Swing" Type="Ranged" Range="6" CanTargetGround="true"/>
            <ProtoWeapon Name="Sling" Prefab="Swing" Type="Ranged" Range="6" AmmoResource="Rock"/>)");
        game::FApp::ProtoWeaponManager = game::FProtoWeaponManager::CreateFromFile("Data/ProtoWeapons");
        mDisplaySize = engine::Display::Size();
    }
    void TearDown() override {
        // The weapon's template stays in the template cache until it is emptied.
        ui2d::FUtil::ClearPrefabCache();
        UnitsFixture::TearDown();
        // Nodes the interface let go of in the last frame (a fly-off text that had risen) wait in the queue.
        anim::FDelayedDestroyQueue::Reset();
        game::FApp::ProtoWeaponManager.reset();
        engine::Display::SetWindowSize(mDisplaySize.x, mDisplaySize.y);
    }

    void ArmHero(const std::string& weapon) { HeroAttributes = "Weapon=\"" + weapon + "\""; }

    /// A screen of that many pixels, with the interface driver on it, before the world loads: the world's camera
    /// and its fly-off texts follow it. The interface's nodes are let go of through the delayed-disposal queue, as
    /// in the game.
    void UseScreen(int width, int height) {
        anim::FDelayedDestroyQueue::Reset();
        anim::FDelayedDestroyQueue::Init();
        engine::Display::SetWindowSize(width, height);
        auto platform = std::make_unique<FakeTesseraPlatform>();
        platform->pixelSize = {static_cast<float>(width), static_cast<float>(height)};
        ui2d::Tessera::Create(std::move(platform))->Init(GameTesseraParams());
    }

    game::FUnitAIBase* PlayerAI() const { return Player() ? Player()->AI() : nullptr; }

    /// What the player's queue holds now, from the head: "Move", "Attack", "Interact", "OpenDoor", "Push" or
    /// "Other".
    std::vector<std::string> Queue() const {
        std::vector<std::string> names;
        if (!PlayerAI()) return names;
        for (const auto& action : PlayerAI()->Actions()) names.push_back(NameOf(action.Get()));
        return names;
    }
    static std::string NameOf(const game::FUnitActionBase* action) {
        if (dynamic_cast<const game::FUnitActionMove*>(action)) return "Move";
        if (dynamic_cast<const game::FUnitActionAttack*>(action)) return "Attack";
        if (dynamic_cast<const game::FUnitActionInteract*>(action)) return "Interact";
        if (dynamic_cast<const game::FUnitActionOpenDoor*>(action)) return "OpenDoor";
        if (dynamic_cast<const game::FUnitActionPushObject*>(action)) return "Push";
        return "Other";
    }

    engine::Vector2Int mDisplaySize{0, 0};
};

}  // namespace testing_support

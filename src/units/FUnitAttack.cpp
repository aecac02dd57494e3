/*
 * Turns a unit's current attack action into a weapon object in the world. Target and tile are read
 * from the action the unit's AI is running; Attack then checks cooldown and ammo, instantiates the
 * weapon's prefab and fills in its owner, target and motion. On the following frame
 * CleanupAfterAttack switches weapons where the data asks for it and finishes the action. Weapon
 * is a cached pointer to the prototype's weapon, so SyncWeaponWithProto has to follow a change
 * made there.
 */
#include "app/FApp.h"
#include "app/FGameUtil.h"
#include "app/FPlayerStats.h"
#include "data/FProtoUnit.h"
#include "data/FProtoWeapon.h"
#include "data/FProtoWeaponManager.h"
#include "engine/scene/ObjectTemplate.h"
#include "ui2d/FUtil.h"
#include "units/FUnit.h"
#include "units/FUnitAIBase.h"
#include "units/FWeaponObj.h"

#include "anim/sprites/FAnimationController.h"
#include "units/actions/FUnitActionAttack.h"
#include "world/FWorld.h"
#include "world/IWorldPage.h"

namespace game {

namespace {

constexpr std::string_view cWeaponTemplateFolder = "Prefabs/Weapons/";

// A zero vector stays zero, since dividing by its length would give NaN components.
engine::Vector2 Normalised(engine::Vector2 v) {
    const float length = glm::length(v);
    return length > 0 ? v / length : engine::Vector2(0, 0);
}

// Null also when the AI is running some other kind of action.
FUnitActionAttack* CurrentAttack(const FUnitAIBase* ai) {
    return ai ? dynamic_cast<FUnitActionAttack*>(ai->GetCurrentAction()) : nullptr;
}

}  // namespace

FUnit* FUnit::AttackTarget() const {
    const FUnitActionAttack* attack = CurrentAttack(mAI.Get());
    FWorld* world = World();
    if (!attack || !world || attack->TargetID() < 0) return nullptr;
    return world->GetUnitByID(attack->TargetID());
}

// Gives a tile only while the attack has no target unit, so unit and tile do not compete in
// Attack.
math::FPoint2 FUnit::AttackPosition() const {
    const FUnitActionAttack* attack = CurrentAttack(mAI.Get());
    if (!attack || attack->TargetUnit()) return math::FPoint2::invalid;
    return attack->TargetTile();
}

void FUnit::SetLastAttackTarget(int targetID) {
    if (mAI) mAI->SetLastAttackTarget(targetID);
}

// Asks without paying; UseWeaponAmmo takes the ammo when the attack is made.
bool FUnit::CanAttackWithWeapon() const {
    const FProtoWeapon* weapon = ProtoUnit ? ProtoUnit->GetProtoWeapon() : nullptr;
    if (!weapon) return false;
    if (!weapon->HasAmmoResource()) return true;
    return FApp::PlayerStats && FApp::PlayerStats->GetAmmoAmount(weapon->AmmoResource) > 0;
}

bool FUnit::UseWeaponAmmo() {
    if (!Weapon || !Weapon->HasAmmoResource()) return true;
    return FApp::PlayerStats && FApp::PlayerStats->UseAmmoAmount(Weapon->AmmoResource, 1);
}

void FUnit::SyncWeaponWithProto() {
    Weapon = ProtoUnit ? ProtoUnit->GetProtoWeapon() : nullptr;
}

void FUnit::StunAttackTarget() {
    Attack(AttackTarget());
}

// Null means that no weapon object was made; no cleanup is then scheduled, and the running action
// is not finished from here.
FWeaponObj* FUnit::Attack(FUnit* target, math::FPoint2 position) {
    const FProtoWeapon* weapon = Weapon;
    FWorld* world = World();
    if (!weapon || !world) return nullptr;
    if (!target) target = AttackTarget();
    // A zero position counts as not given, and so does an invalid one below.
    if (position == math::FPoint2::zero) position = AttackPosition();
    const bool hasPosition = position != math::FPoint2::invalid && position != math::FPoint2::zero;
    if (!target && !hasPosition) return nullptr;

    const float now = world->Gametime();
    // Tested before ammo is paid, so a refused attack costs nothing: with a Cooldown of 0.5 and a
    // last attack at 10.0, a call at 10.3 returns here.
    if (mMyLastAttack && now - mMyLastAttack->Time < weapon->Cooldown) return nullptr;
    if (!UseWeaponAmmo()) return nullptr;
    mMyLastAttack = FUnitAttackDesc{target ? target->ID : 0, now};

    engine::ObjectTemplate* prefab = ui2d::FUtil::LoadPrefab(std::string(cWeaponTemplateFolder) + weapon->PrefabName);
    if (!prefab) return nullptr;

    const engine::Vector2 aim =
        target ? target->Position2() : engine::Vector2(static_cast<float>(position.x), static_cast<float>(position.y));
    const engine::Vector2 own = Position2();
    engine::Vector2 dir = Normalised(aim - own);
    if (weapon->SingleAxis && glm::length(dir) > 0) dir = Forward();

    engine::Ref<engine::GameObject> go = prefab->Instantiate();
    FWeaponObj* obj = go ? go->GetComponent<FWeaponObj>() : nullptr;
    if (!obj) obj = go ? go->AddComponent<FWeaponObj>() : nullptr;
    if (!obj) return nullptr;
    obj->Owner = this;
    obj->ProtoWeapon = weapon;
    obj->Target = target;
    obj->StunTime = weapon->StunTime;

    if (weapon->Type == "Melee") {
        // One unit of length from the owner along dir: from (3, 4) towards (6, 8), dir is (0.6,
        // 0.8) and the object starts at (3.6, 4.8).
        go->SetPosition({own.x + dir.x, own.y + dir.y, 0});
    } else if (weapon->Type == "Ranged") {
        go->SetPosition(Position());
        if (!weapon->SingleAxis) dir = Normalised(aim - own);
        obj->MoveVector = dir * static_cast<float>(weapon->Speed);
        const bool lands = weapon->CanTargetGround || hasPosition;
        obj->LandPosition = lands ? aim : engine::Vector2(0, 0);
    }

    // Held weakly because the unit may be gone by the next frame.
    engine::Weak<FUnit> self(this);
    FGameUtil::ExecuteNextFrame([self] {
        if (FUnit* unit = self.Get()) unit->CleanupAfterAttack();
    });
    return obj;
}

void FUnit::CleanupAfterAttack() {
    const FProtoWeapon* used = Weapon;
    if (used && !used->SwitchToWeaponAfterUse.empty() && ProtoUnit && FApp::ProtoWeaponManager &&
        FApp::ProtoWeaponManager->GetProtoWeapon(used->SwitchToWeaponAfterUse)) {
        // The prototype is shared: every unit of it switches.
        ProtoUnit->SetWeapon(used->SwitchToWeaponAfterUse);
        SyncWeaponWithProto();
        if (IWorldPage* page = FWorld::WorldPage()) page->SyncSpecialWeaponButton();
    }
    if (FUnitActionAttack* attack = CurrentAttack(mAI.Get())) attack->Finish();
}

}  // namespace game

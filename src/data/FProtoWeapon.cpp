/*
 * Turns one XML element into a weapon prototype. The constructor runs Init, so LoadXml starts from
 * a full set of defaults and lays the element's attributes over them. Name and Prefab are the two
 * required values; loading stops at the first that is missing, with the fields read so far left in
 * place. The conditions are gathered last and later answer CheckRequirements.
 */
#include "data/FProtoWeapon.h"

#include "core/FLog.h"
#include "core/FXmlElementExtensions.h"

namespace game {

using core::FXmlElementExtensions;

// Can be called again to reuse the object, so a field added to the class needs its line here too,
// or a second call would keep its old value.
void FProtoWeapon::Init() {
    Name.clear();
    Visual.clear();
    PrefabName.clear();
    Cooldown = 0;
    Type.clear();
    Knockback = 0;
    Damage = cDefaultDamage;
    Range = 0;
    Speed = 0;
    Sound.clear();
    SingleAxis = false;
    AmmoResource.clear();
    ImpactFX = std::string(cDefaultImpactFX);
    CanTargetGround = false;
    AttackAnimOverride.clear();
    OnlyDamageTarget = false;
    ChargeRange = 0;
    SwitchToWeaponAfterUse.clear();
    StunTime = 0;
    CritChance = 0;
    CritMultiplier = cDefaultCritMultiplier;
    AttackSpeedMultiplier = cDefaultAttackSpeedMultiplier;
    IconOverride.clear();
}

// Text attributes pass the field's present value as the fallback, so a new weapon without an
// ImpactFX attribute keeps "RockImpact".
bool FProtoWeapon::LoadXml(const core::FXmlElement& root) {
    Name = FXmlElementExtensions::GetAttrib(root, "Name", Name);
    if (Name.empty()) {
        core::FLog::KilnError("ProtoWeapon missing Name.");
        return false;
    }
    Visual = FXmlElementExtensions::GetAttrib(root, "Visual", Visual);
    // Must follow the Name check: a weapon named "Axe" without a Visual gets the visual "Axe", not
    // an empty one.
    if (Visual.empty()) Visual = Name;
    PrefabName = FXmlElementExtensions::GetAttrib(root, "Prefab", PrefabName);
    if (PrefabName.empty()) {
        core::FLog::KilnError("ProtoWeapon '" + Name + "' missing PrefabName.");
        return false;
    }
    FXmlElementExtensions::TryGetAttrib(root, "Cooldown", Cooldown);
    Type = FXmlElementExtensions::GetAttrib(root, "Type", Type);
    FXmlElementExtensions::TryGetAttrib(root, "Knockback", Knockback);
    FXmlElementExtensions::TryGetAttrib(root, "Damage", Damage);
    Sound = FXmlElementExtensions::GetAttrib(root, "Sound", Sound);
    FXmlElementExtensions::TryGetAttrib(root, "Range", Range);
    FXmlElementExtensions::TryGetAttrib(root, "Speed", Speed);
    FXmlElementExtensions::TryGetAttrib(root, "SingleAxis", SingleAxis);
    AmmoResource = FXmlElementExtensions::GetAttrib(root, "AmmoResource", AmmoResource);
    ImpactFX = FXmlElementExtensions::GetAttrib(root, "ImpactFX", ImpactFX);
    FXmlElementExtensions::TryGetAttrib(root, "CanTargetGround", CanTargetGround);
    AttackAnimOverride = FXmlElementExtensions::GetAttrib(root, "AttackAnimOverride", AttackAnimOverride);
    FXmlElementExtensions::TryGetAttrib(root, "OnlyDamageTarget", OnlyDamageTarget);
    FXmlElementExtensions::TryGetAttrib(root, "ChargeRange", ChargeRange);
    SwitchToWeaponAfterUse = FXmlElementExtensions::GetAttrib(root, "SwitchToWeaponAfterUse", SwitchToWeaponAfterUse);
    FXmlElementExtensions::TryGetAttrib(root, "StunTime", StunTime);
    FXmlElementExtensions::TryGetAttrib(root, "CritChance", CritChance);
    FXmlElementExtensions::TryGetAttrib(root, "CritMultiplier", CritMultiplier);
    FXmlElementExtensions::TryGetAttrib(root, "AttackSpeedMultiplier", AttackSpeedMultiplier);
    IconOverride = FXmlElementExtensions::GetAttrib(root, "IconOverride", IconOverride);
    // Conditions add up: three Require children give three AddFromXml calls on the same list.
    for (const core::FXmlElement& child : FXmlElementExtensions::Elements(root, "Require"))
        mRequirements.AddFromXml(child);
    return true;
}

}  // namespace game

#pragma once

#include <string>
#include <string_view>

#include "core/FXmlElement.h"
#include "data/FRequirementList.h"

namespace game {

/// One way of attacking: the object that strikes or flies, its timing, damage, reach and effects. Read-only once
/// loaded; a unit prototype names its default and alternate weapons, and a weapon's conditions decide whether an
/// alternate replaces the default.
class FProtoWeapon {
public:
    FProtoWeapon() { Init(); }

    /// Every field but the conditions back to its default.
    void Init();
    /// False, with one error line, when the element has no Name or no Prefab.
    bool LoadXml(const core::FXmlElement& root);
    /// False without player statistics; otherwise every condition must pass.
    bool CheckRequirements() const { return mRequirements.CheckAll(); }

    bool HasAmmoResource() const { return !AmmoResource.empty(); }
    const FRequirementList& Requirements() const { return mRequirements; }

    static constexpr int cDefaultDamage = 1;
    /// The burst of grit a blow lands with when its weapon names none of its own.
    static constexpr std::string_view cDefaultImpactFX = "RockImpact";
    static constexpr int cDefaultCritMultiplier = 1;
    static constexpr float cDefaultAttackSpeedMultiplier = 1;

    std::string Name;
    /// The animation definition played on the weapon object; the weapon's name when the data gives none.
    std::string Visual;
    /// The object template, under "Prefabs/Weapons/".
    std::string PrefabName;
    float Cooldown = 0;
    /// "Melee" or "Ranged" to the units; any other text is neither.
    std::string Type;
    int Knockback = 0;
    /// 0 or less makes the attack harmless.
    int Damage = cDefaultDamage;
    int Range = 0;
    int Speed = 0;
    std::string Sound;
    bool SingleAxis = false;
    /// Spent one per attack; empty means unlimited.
    std::string AmmoResource;
    /// A unit prototype spawned at the impact, else an animation definition played there.
    std::string ImpactFX{cDefaultImpactFX};
    bool CanTargetGround = false;
    std::string AttackAnimOverride;
    bool OnlyDamageTarget = false;
    /// Tiles before the target over which a rushing owner dashes; 0 for no dash.
    int ChargeRange = 0;
    std::string SwitchToWeaponAfterUse;
    float StunTime = 0;
    /// In percent.
    float CritChance = 0;
    int CritMultiplier = cDefaultCritMultiplier;
    float AttackSpeedMultiplier = cDefaultAttackSpeedMultiplier;
    std::string IconOverride;

private:
    FRequirementList mRequirements;
};

}  // namespace game

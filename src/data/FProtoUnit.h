#pragma once

#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/FXmlElement.h"
#include "data/FRequirementList.h"

namespace game {

class FProtoWeapon;

/// What every object of the world is made from: a player character, an enemy, a door, a chest, a plate. A named
/// record read once from "Data/ProtoUnits"; the units read its template, visual, speed, health, weapon, tags and
/// conditions while they live.
///
/// Only the loader and four setters change a prototype. The prototype is shared by all units made from it, so a
/// character switching weapons switches them for every unit of that prototype.
class FProtoUnit {
public:
    static constexpr int cDefaultLeashDistance = 7;
    /// Added to the path cost of a unit that is for sale, so that paths avoid shop items.
    static constexpr int cForSalePathingCost = 10;

    FProtoUnit() { Init(); }

    /// Every field back to its default, the tag set empty and the condition lists absent.
    void Init();
    /// False, with one error line, when the element has no Name, a Name that is already a tag, or no Prefab.
    bool LoadXml(const core::FXmlElement& root, int newID);
    /// A copy under a new ID sharing the tags' values; the condition lists are left absent.
    std::unique_ptr<FProtoUnit> DeepCopy(int newID) const;
    /// Called on every prototype once the whole file is read.
    void PostLoadFixup() {}

    /// CharacterSkin when set, else Name.
    const std::string& DisplayName() const { return mCharacterSkin.empty() ? mName : mCharacterSkin; }
    bool IsTag(int id) const { return mTags.contains(id); }
    /// False for a tag that no prototype or tag file has named.
    bool IsTag(std::string_view tag) const;
    bool HasAllTags(std::span<const std::string> tags) const;
    bool HasAnyTag(std::span<const std::string> tags) const;

    /// False without player statistics; true with no conditions; otherwise every condition must pass.
    bool CheckSpawnRequirements() const { return mSpawnRequirements.CheckAll(); }
    bool CheckInteractRequirements() const { return mInteractRequirements.CheckAll(); }
    bool CheckUnlockRequirements() const { return mUnlockRequirements.CheckAll(); }
    /// The first character that an interact condition asks for; "" when none does.
    std::string GetInteractRequirementsRequiredCharacter() const;

    /// The last alternate weapon whose conditions pass, else the default weapon; null when that has no prototype.
    const FProtoWeapon* GetProtoWeapon() const;

    void SetWeapon(std::string name) { mWeapon = std::move(name); }
    void SetDamageTakenModifier(float dmgTaken) { mDamageTakenModifier = dmgTaken; }
    void SetSpeedModifier(float speed) { mSpeedModifier = speed; }
    void SetWalkAnimOverride(std::string anim) { mWalkAnimOverride = std::move(anim); }

    int ID() const { return mID; }
    const std::string& Name() const { return mName; }
    int BaseTagID() const { return mBaseTagID; }
    const std::set<int>& Tags() const { return mTags; }
    int ClassTagID() const { return mClassTagID; }
    const std::string& PrefabName() const { return mPrefabName; }
    const std::string& VisualName() const { return mVisualName; }
    const std::string& CharacterSkin() const { return mCharacterSkin; }
    float Speed() const { return mSpeed; }
    /// The behaviour kind: the behaviour class is "FUnitAI" followed by it; "None" means no behaviour.
    const std::string& AIType() const { return mAIType; }
    int LeashDistance() const { return mLeashDistance; }
    /// 0 for a unit that cannot be killed.
    int Health() const { return mHealth; }
    const std::string& Weapon() const { return mWeapon; }
    const std::string& LootTable() const { return mLootTable; }
    bool ResetOnDeath() const { return mResetOnDeath; }
    bool Obstructs() const { return mObstructs; }
    bool ImmuneToKnockback() const { return mImmuneToKnockback; }
    bool ImmuneToStun() const { return mImmuneToStun; }
    int PurchasePrice() const { return mPurchasePrice; }
    const std::string& EmitUnit() const { return mEmitUnit; }
    bool KeycardUnlockable() const { return mKeycardUnlockable; }
    int AdditionalPathingCost() const { return mAdditionalPathingCost; }
    bool BlocksProjectiles() const { return mBlocksProjectiles; }
    bool NoWorldTint() const { return mNoWorldTint; }
    float MinPatrolPointPause() const { return mMinPatrolPointPause; }
    float MaxPatrolPointPause() const { return mMaxPatrolPointPause; }
    float DamageTakenModifier() const { return mDamageTakenModifier; }
    float SpeedModifier() const { return mSpeedModifier; }
    const std::string& WalkAnimOverride() const { return mWalkAnimOverride; }
    /// Prototype names whose units this one passes through; empty pieces of the data's list are kept.
    const std::vector<std::string>& IgnoreCollisionWithProtoUnits() const { return mIgnoreCollisionWithProtoUnits; }
    int SortingOrderAdjust() const { return mSortingOrderAdjust; }
    const std::vector<std::string>& AlternateWeapons() const { return mAlternateWeapons; }
    const FRequirementList& SpawnRequirements() const { return mSpawnRequirements; }
    const FRequirementList& InteractRequirements() const { return mInteractRequirements; }
    const FRequirementList& UnlockRequirements() const { return mUnlockRequirements; }

private:
    void ReadAttributes(const core::FXmlElement& root);
    void ReadChild(const core::FXmlElement& child);
    void ReadTag(const core::FXmlElement& tag);

    int mID;
    std::string mName;
    int mBaseTagID;
    std::set<int> mTags;
    int mClassTagID;
    std::string mPrefabName;
    std::string mVisualName;
    std::string mCharacterSkin;
    float mSpeed;
    std::string mAIType;
    int mLeashDistance;
    int mHealth;
    std::string mWeapon;
    std::string mLootTable;
    bool mResetOnDeath;
    bool mObstructs;
    bool mImmuneToKnockback;
    bool mImmuneToStun;
    int mPurchasePrice;
    std::string mEmitUnit;
    bool mKeycardUnlockable;
    int mAdditionalPathingCost;
    bool mBlocksProjectiles;
    bool mNoWorldTint;
    float mMinPatrolPointPause;
    float mMaxPatrolPointPause;
    float mDamageTakenModifier;
    float mSpeedModifier;
    std::string mWalkAnimOverride;
    std::vector<std::string> mIgnoreCollisionWithProtoUnits;
    int mSortingOrderAdjust;
    std::vector<std::string> mAlternateWeapons;
    FRequirementList mSpawnRequirements;
    FRequirementList mInteractRequirements;
    FRequirementList mUnlockRequirements;
};

}  // namespace game

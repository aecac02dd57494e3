/*
 * Reads a unit prototype from XML, copies it under a new ID, and answers questions about its tags,
 * its required character and its present weapon. Loading settles the name and its tag first, then
 * the prefab, then the remaining attributes, and the children last. Tags are kept as IDs from the
 * shared FTagManager, so loading one prototype affects which names later ones may take. Alternate
 * weapons are checked against the application's weapon table during loading and looked up there
 * again when a weapon is chosen.
 */
#include "data/FProtoUnit.h"

#include <algorithm>

#include "app/FApp.h"
#include "core/FLog.h"
#include "core/FXmlElementExtensions.h"
#include "data/FProtoWeaponManager.h"
#include "data/FTagManager.h"

namespace game {

using core::FXmlElementExtensions;

namespace {

/// Every piece between commas, empty ones included and none trimmed.
std::vector<std::string> SplitAtCommas(std::string_view text) {
    // "a,,b" gives "a", "" and "b", and an empty text gives one empty piece. A space after a comma
    // stays part of the next piece.
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t comma = text.find(','); comma != std::string_view::npos; comma = text.find(',', start)) {
        pieces.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

}  // namespace

// Puts the fields back to their starting values. The loader uses the present value of a field as
// the default for a missing attribute, so whatever is left in an object before loading shows
// through in the result.
void FProtoUnit::Init() {
    mID = -1;
    mName.clear();
    mBaseTagID = -1;
    mTags.clear();
    mClassTagID = -1;
    mPrefabName.clear();
    mVisualName.clear();
    mCharacterSkin.clear();
    mSpeed = 0;
    mAIType.clear();
    mLeashDistance = cDefaultLeashDistance;
    mHealth = 0;
    mWeapon.clear();
    mLootTable.clear();
    mResetOnDeath = false;
    // Obstructing units and projectiles being blocked are the normal case, so the data names only
    // the exceptions; the two modifiers below start at 1 for the same reason.
    mObstructs = true;
    mImmuneToKnockback = false;
    mImmuneToStun = false;
    mPurchasePrice = 0;
    mEmitUnit.clear();
    mKeycardUnlockable = false;
    mAdditionalPathingCost = 0;
    mBlocksProjectiles = true;
    mNoWorldTint = false;
    mMinPatrolPointPause = 0;
    mMaxPatrolPointPause = 0;
    mDamageTakenModifier = 1;
    mSpeedModifier = 1;
    mWalkAnimOverride.clear();
    mIgnoreCollisionWithProtoUnits.clear();
    mSortingOrderAdjust = 0;
    mAlternateWeapons.clear();
    mSpawnRequirements = {};
    mInteractRequirements = {};
    mUnlockRequirements = {};
}

// Fails without a name, with a name already in use as a tag, or without a prefab. Since a
// successful load registers the name, loading the same element a second time is refused.
bool FProtoUnit::LoadXml(const core::FXmlElement& root, int newID) {
    mID = newID;
    mName = FXmlElementExtensions::GetAttrib(root, "Name", mName);
    if (mName.empty()) {
        core::FLog::Error("FProtoUnit::LoadXml: Failed, no Name.");
        return false;
    }
    // The name is the prototype's base tag, so it may name no earlier prototype nor any other tag.
    if (FTagManager::GetTagID(mName) >= 0) {
        core::FLog::Error("FProtoUnit::LoadXml: Error, BaseTag of '" + mName + "' is already defined.");
        return false;
    }
    // Registers the name only after the check above; the other way round, each prototype would
    // find its own name taken.
    mBaseTagID = FTagManager::GetOrCreateTagID(mName);
    mTags.insert(mBaseTagID);
    // Both built-in tags go in before the children are read, so a Tag child with Remove can still
    // take either of them out.
    mTags.insert(FTagManager::AllTagID);

    mPrefabName = FXmlElementExtensions::GetAttrib(root, "Prefab", mPrefabName);
    if (mPrefabName.empty()) {
        core::FLog::Error("FProtoUnit::LoadXml: '" + mName + "' failed, no PrefabName.");
        return false;
    }
    ReadAttributes(root);
    for (const core::FXmlElement& child : FXmlElementExtensions::Elements(root)) ReadChild(child);
    return true;
}

void FProtoUnit::ReadAttributes(const core::FXmlElement& root) {
    mVisualName = FXmlElementExtensions::GetAttrib(root, "Visual", mVisualName);
    // Without a Visual attribute the unit's own name serves, so the visual name is not empty after
    // loading.
    if (mVisualName.empty()) mVisualName = mName;
    mCharacterSkin = FXmlElementExtensions::GetAttrib(root, "CharacterSkin", mCharacterSkin);
    FXmlElementExtensions::TryGetAttrib(root, "Speed", mSpeed);
    mAIType = FXmlElementExtensions::GetAttrib(root, "AI", mAIType);
    FXmlElementExtensions::TryGetAttrib(root, "LeashDistance", mLeashDistance);
    FXmlElementExtensions::TryGetAttrib(root, "Health", mHealth);
    mWeapon = FXmlElementExtensions::GetAttrib(root, "Weapon", mWeapon);
    mLootTable = FXmlElementExtensions::GetAttrib(root, "LootTable", mLootTable);
    FXmlElementExtensions::TryGetAttrib(root, "ResetOnDeath", mResetOnDeath);
    FXmlElementExtensions::TryGetAttrib(root, "Obstructs", mObstructs);
    FXmlElementExtensions::TryGetAttrib(root, "ImmuneToKnockback", mImmuneToKnockback);
    FXmlElementExtensions::TryGetAttrib(root, "ImmuneToStun", mImmuneToStun);
    FXmlElementExtensions::TryGetAttrib(root, "PurchasePrice", mPurchasePrice);
    mEmitUnit = FXmlElementExtensions::GetAttrib(root, "EmitUnit", mEmitUnit);
    FXmlElementExtensions::TryGetAttrib(root, "KeycardUnlockable", mKeycardUnlockable);
    FXmlElementExtensions::TryGetAttrib(root, "AdditionalPathingCost", mAdditionalPathingCost);
    // Has to follow the reading of both price and cost: the surcharge is added to the cost from
    // the data, not put in its place. A cost of 3 with a price of 10 becomes 3 plus
    // cForSalePathingCost; a price of 0 leaves it at 3.
    if (mPurchasePrice > 0) mAdditionalPathingCost += cForSalePathingCost;
    FXmlElementExtensions::TryGetAttrib(root, "BlocksProjectiles", mBlocksProjectiles);
    FXmlElementExtensions::TryGetAttrib(root, "NoWorldTint", mNoWorldTint);
    FXmlElementExtensions::TryGetAttrib(root, "MinPatrolPointPause", mMinPatrolPointPause);
    FXmlElementExtensions::TryGetAttrib(root, "MaxPatrolPointPause", mMaxPatrolPointPause);
    FXmlElementExtensions::TryGetAttrib(root, "DamageTakenModifier", mDamageTakenModifier);
    FXmlElementExtensions::TryGetAttrib(root, "SpeedModifier", mSpeedModifier);
    mWalkAnimOverride = FXmlElementExtensions::GetAttrib(root, "WalkAnimOverride", mWalkAnimOverride);
    // A present attribute replaces the whole list, while an absent one keeps it.
    if (const auto ignore = FXmlElementExtensions::GetAttrib(root, "IgnoreCollisionWithProtoUnit"))
        mIgnoreCollisionWithProtoUnits = SplitAtCommas(*ignore);
    FXmlElementExtensions::TryGetAttrib(root, "SortingOrderAdjust", mSortingOrderAdjust);
}

void FProtoUnit::ReadChild(const core::FXmlElement& child) {
    const std::string_view name = child.Name();
    if (name == "Tag") {
        ReadTag(child);
    } else if (name == "SpawnRequire") {
        mSpawnRequirements.AddFromXml(child);
    } else if (name == "InteractRequire") {
        mInteractRequirements.AddFromXml(child);
    } else if (name == "UnlockRequire") {
        mUnlockRequirements.AddFromXml(child);
    } else if (name == "AlternateWeapon") {
        const std::string weaponName = FXmlElementExtensions::GetAttrib(child, "Name", "");
        const FProtoWeaponManager* weapons = FApp::ProtoWeaponManager.get();
        // The weapon table must be filled before units are loaded: with no table, or with a name
        // it does not know, the alternate is dropped silently.
        const bool known = weapons && weapons->GetProtoWeapon(weaponName);
        const bool repeated =
            std::find(mAlternateWeapons.begin(), mAlternateWeapons.end(), weaponName) != mAlternateWeapons.end();
        // Order is kept because GetProtoWeapon lets later entries win. For a repeated name the
        // first place counts.
        if (known && !repeated) mAlternateWeapons.push_back(weaponName);
    }
}

void FProtoUnit::ReadTag(const core::FXmlElement& tag) {
    const std::string name = FXmlElementExtensions::GetAttrib(tag, "Name", "");
    const bool remove = FXmlElementExtensions::GetAttrib(tag, "Remove", false);
    const bool classTag = FXmlElementExtensions::GetAttrib(tag, "ClassTag", false);
    // Creates the tag if it is new, even for a removal. From then on the name is taken, so a
    // prototype of that name loaded later is refused; units must come before others that use their
    // names as tags.
    const int id = FTagManager::GetOrCreateTagID(name);
    if (remove)
        mTags.erase(id);
    else
        mTags.insert(id);
    // With several class tags the last one read stays.
    if (classTag) mClassTagID = id;
}

// Fills the copy field by field instead of loading it again, which would fail because the name is
// already a tag. The copy keeps the name and base tag of its source, so only the ID tells the two
// apart by identity.
std::unique_ptr<FProtoUnit> FProtoUnit::DeepCopy(int newID) const {
    auto copy = std::make_unique<FProtoUnit>();
    copy->mID = newID;
    copy->mName = mName;
    copy->mBaseTagID = mBaseTagID;
    copy->mTags = mTags;
    copy->mClassTagID = mClassTagID;
    copy->mPrefabName = mPrefabName;
    copy->mVisualName = mVisualName;
    copy->mCharacterSkin = mCharacterSkin;
    copy->mSpeed = mSpeed;
    copy->mAIType = mAIType;
    copy->mLeashDistance = mLeashDistance;
    copy->mHealth = mHealth;
    copy->mWeapon = mWeapon;
    copy->mLootTable = mLootTable;
    copy->mResetOnDeath = mResetOnDeath;
    copy->mObstructs = mObstructs;
    copy->mImmuneToKnockback = mImmuneToKnockback;
    copy->mImmuneToStun = mImmuneToStun;
    copy->mPurchasePrice = mPurchasePrice;
    copy->mEmitUnit = mEmitUnit;
    copy->mKeycardUnlockable = mKeycardUnlockable;
    copy->mAdditionalPathingCost = mAdditionalPathingCost;
    copy->mBlocksProjectiles = mBlocksProjectiles;
    copy->mNoWorldTint = mNoWorldTint;
    copy->mMinPatrolPointPause = mMinPatrolPointPause;
    copy->mMaxPatrolPointPause = mMaxPatrolPointPause;
    copy->mDamageTakenModifier = mDamageTakenModifier;
    copy->mSpeedModifier = mSpeedModifier;
    copy->mWalkAnimOverride = mWalkAnimOverride;
    copy->mIgnoreCollisionWithProtoUnits = mIgnoreCollisionWithProtoUnits;
    copy->mSortingOrderAdjust = mSortingOrderAdjust;
    copy->mAlternateWeapons = mAlternateWeapons;
    return copy;
}

bool FProtoUnit::IsTag(std::string_view tag) const {
    return IsTag(FTagManager::GetTagID(tag));
}

bool FProtoUnit::HasAllTags(std::span<const std::string> tags) const {
    // An empty list passes here, since no tag is missing, but fails in HasAnyTag, where none is
    // found.
    return std::all_of(tags.begin(), tags.end(), [this](const std::string& tag) { return IsTag(tag); });
}

bool FProtoUnit::HasAnyTag(std::span<const std::string> tags) const {
    return std::any_of(tags.begin(), tags.end(), [this](const std::string& tag) { return IsTag(tag); });
}

std::string FProtoUnit::GetInteractRequirementsRequiredCharacter() const {
    for (const auto& requirement : mInteractRequirements.Requirements()) {
        // The kinds that ask for no character answer "", so the first condition that names one
        // decides.
        std::string character = requirement->RequiredCharacter();
        if (!character.empty()) return character;
    }
    return "";
}

const FProtoWeapon* FProtoUnit::GetProtoWeapon() const {
    const FProtoWeaponManager* weapons = FApp::ProtoWeaponManager.get();
    if (!weapons) return nullptr;
    // Starts from the standard weapon, which remains the choice when no alternate passes. The view
    // refers to strings owned by this prototype, so it stays valid through the loop.
    std::string_view chosen = mWeapon;
    for (const std::string& alternate : mAlternateWeapons) {
        const FProtoWeapon* weapon = weapons->GetProtoWeapon(alternate);
        // There is no early exit, so the last passing alternate wins. With Sword as standard and
        // Bow, then Wand as alternates, both passing gives Wand, and only Bow passing gives Bow.
        if (weapon && weapon->CheckRequirements()) chosen = alternate;
    }
    // The standard weapon's own conditions are not checked here, so a caller that cares about them
    // must ask the returned weapon.
    return weapons->GetProtoWeapon(chosen);
}

}  // namespace game

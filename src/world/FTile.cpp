/*
 * Keeps one floor cell's ground, its units in arrival order and the sum of their path costs, and
 * answers whether the cell can be walked on. The ground drives the physics box: Create and
 * AddCosmeticTile both go through SyncBoxCollider, which makes or destroys the object that
 * SetTileColor later paints. Create has to run before AddCosmeticTile, because it stores the
 * parent under which that object is made. Changes to the unit list recompute the cost from
 * scratch, and messages about them go out over a copy of the list.
 */
#include "world/FTile.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/FLog.h"
#include "data/FProtoTile.h"
#include "data/FProtoUnit.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/tween/TweenEngine.h"
#include "units/FUnit.h"
#include "units/FUnitMessage.h"
#include "world/FWorld.h"
#include "world/FWorldTweens.h"

namespace game {

namespace {

constexpr float cTileColliderDepth = 0.1f;
constexpr float cColorTweenSeconds = 0.2f;
constexpr std::string_view cIgnoreInPather = "IgnoreInPather";
// Kept as a std::string at file scope because TileType returns a reference, which has to outlive
// the call.
const std::string cDefaultTileType = "Tile";

// Builds a new message for each recipient, so nothing one unit does to it can reach the next.
void Deliver(FUnit& recipient, std::string_view message, int senderID) {
    FUnitMessage m;
    m.SenderID = senderID;
    m.RecipientID = recipient.ID;
    m.Message = std::string(message);
    recipient.ProcessMessage(m);
}

}  // namespace

FTile::FTile() = default;

FTile::FTile(const FProtoTile* proto, int x, int y) : mPosition(x, y), mProtoTile(proto) {
    if (!proto) return;
    mTerrainPassable = proto->Passable();
    mHole = proto->Hole();
}

FTile::~FTile() = default;

void FTile::Create(engine::GameObject* worldGO) {
    // A cell without an entry is impassable by default, so going on to SyncBoxCollider would give
    // it a box.
    if (!mProtoTile) {
        core::FLog::Error("FTile::Create called on tile " + mPosition.ToString() +
                          " with invalid proto tile or invalid sprite.");
        return;
    }
    mWorldGO = worldGO;
    SyncBoxCollider();
}

void FTile::AddCosmeticTile(const FProtoTile* proto) {
    if (!proto) return;
    if (!proto->Passable() && mTerrainPassable) {
        mTerrainPassable = false;
        SyncBoxCollider();
    }
    if (proto->Hole()) mHole = true;
}

// Brings the collider object in line with mTerrainPassable and can be called repeatedly: an
// existing object and box are reused, missing ones are made.
void FTile::SyncBoxCollider() {
    if (mTerrainPassable) {
        if (engine::GameObject* go = mGO.Get()) go->Destroy();
        // Cleared at once, so a later call makes a new object instead of reusing the destroyed
        // one.
        mGO = nullptr;
        return;
    }
    if (!mGO) {
        // The name is data: cell (3, 7) becomes "3, 7", which FWorld::GetTileFromGO parses back
        // into a position. Change the format only together with that parsing.
        auto go = engine::GameObject::Create(fmt::format("{0}, {1}", mPosition.x, mPosition.y), mWorldGO.Get());
        go->SetPosition({static_cast<float>(mPosition.x), static_cast<float>(mPosition.y), cTileColliderDepth});
        const int layer = engine::Layers::IndexOf(cTileLayerName);
        go->SetLayer(layer >= 0 ? layer : 0);
        mGO = go.Get();
    }
    auto* box = mGO->GetComponent<engine::BoxCollider2D>();
    if (!box) box = mGO->AddComponent<engine::BoxCollider2D>();
    box->SetSize({1.0f, 1.0f});
}

bool FTile::AddUnit(FUnit* unit) {
    if (!unit) return false;
    if (std::any_of(mUnits.begin(), mUnits.end(), [unit](const auto& u) { return u.Get() == unit; })) return false;
    mUnits.emplace_back(unit);
    // Done before the messages go out, so a handler that reads the cost finds the newcomer's share
    // in it.
    UpdatePathingCost();
    // Messages may move units on or off this tile: walk a copy.
    const std::vector<engine::Ref<FUnit>> units = mUnits;
    for (std::size_t i = 0; i < units.size(); ++i) {
        FUnit& other = *units[i];
        Deliver(other, "UnitAddedToTile", unit->ID);
        const int adjust = other.ProtoUnit ? other.ProtoUnit->SortingOrderAdjust() : 0;
        // Each arrival renumbers every unit in the copy. A player in third place without a
        // prototype adjustment gets 2 + 100 + 0 - 1 = 101, an enemy in first place 0 + 50 + 0 - 1
        // = 49. Removal does not renumber.
        other.SetSortingOrder(static_cast<int>(i) + GetSortingOrderOffset(other) + adjust + cBaseSortingOrder);
    }
    if (unit->IsPlayer)
        if (FWorld* world = unit->World()) world->PlayerPositionChanged();
    return true;
}

bool FTile::RemoveUnit(FUnit* unit) {
    const auto found = std::find_if(mUnits.begin(), mUnits.end(), [unit](const auto& u) { return u.Get() == unit; });
    if (!unit || found == mUnits.end()) return false;
    const std::vector<engine::Ref<FUnit>> units = mUnits;
    // The unit is still in mUnits and in the path cost while these messages run.
    for (const auto& other : units) Deliver(*other, "UnitRemovedFromTile", unit->ID);
    // Searches again instead of erasing `found`, since a handler may have changed mUnits and made
    // that iterator invalid.
    std::erase_if(mUnits, [unit](const auto& u) { return u.Get() == unit; });
    UpdatePathingCost();
    return true;
}

// Drops the given unit alone; the others stay, with their sorting orders unchanged.
void FTile::DropUnitSilently(FUnit* unit) {
    std::erase_if(mUnits, [unit](const auto& u) { return u.Get() == unit; });
    UpdatePathingCost();
}

void FTile::SendMessageToAllUnits(const std::string& message, int senderID) {
    // The copy fixes who is addressed: a unit that arrives during delivery misses this message,
    // one that leaves still gets it.
    const std::vector<engine::Ref<FUnit>> units = mUnits;
    for (const auto& unit : units) Deliver(*unit, message, senderID);
}

bool FTile::GetPassable() const {
    return GetPassable(nullptr, nullptr, {}, false);
}

bool FTile::GetPassable(std::string_view tagToIgnore) const {
    return GetPassable(nullptr, nullptr, tagToIgnore, false);
}

bool FTile::GetPassable(const FUnit* unit, const std::vector<int>* ignoreUnits) const {
    return GetPassable(unit, ignoreUnits, {}, false);
}

// The other overloads end here. Terrain is tested first, so no ignore option opens impassable
// ground. Holes play no part in the answer; a caller that cares has to ask Hole() as well.
bool FTile::GetPassable(const FUnit* unit, const std::vector<int>* ignoreUnits, std::string_view tagToIgnore,
                        bool includeNonObstructingUnits) const {
    if (!mTerrainPassable) return false;
    for (const auto& other : mUnits) {
        if (other.Get() == unit) continue;
        if (!other->Obstructs() && !includeNonObstructingUnits) continue;
        if (ignoreUnits && std::find(ignoreUnits->begin(), ignoreUnits->end(), other->ID) != ignoreUnits->end())
            continue;
        if (!tagToIgnore.empty() && other->IsTag(tagToIgnore)) continue;
        // Applies in every overload, even when non-obstructing units are included.
        if (other->IsTag(cIgnoreInPather)) continue;
        return false;
    }
    return true;
}

FUnit* FTile::GetTopmostUnit(std::string_view tag) const {
    if (mUnits.empty()) return nullptr;
    if (tag.empty()) return mUnits.back().Get();
    // Topmost means latest arrival, not highest sorting order. If a player came first and an enemy
    // second, their orders are 0 + 100 - 1 = 99 and 1 + 50 - 1 = 50, yet an empty tag yields the
    // enemy.
    for (auto it = mUnits.rbegin(); it != mUnits.rend(); ++it)
        if ((*it)->IsTag(tag)) return it->Get();
    return nullptr;
}

int FTile::PathingCostOf(const FUnit& unit) const {
    return unit.ProtoUnit ? unit.ProtoUnit->AdditionalPathingCost() : 0;
}

// Adjusts the sum directly, without looking at the exclusion list or mUnits; the next
// UpdatePathingCost overwrites the result.
void FTile::AddPathingCost(const FUnit* unit) {
    if (unit) mAdditionalPathingCost += PathingCostOf(*unit);
}

void FTile::SubtractPathingCost(const FUnit* unit) {
    if (unit) mAdditionalPathingCost -= PathingCostOf(*unit);
}

// Units costing 60 and 50 sum to 110, past cSoftImpassableThreshold although neither reaches it
// alone. With the second one excluded the sum is 60.
void FTile::UpdatePathingCost() {
    mAdditionalPathingCost = 0;
    for (const auto& unit : mUnits) {
        const bool ignored = std::find(mUnitsNotAffectingPathingCost.begin(), mUnitsNotAffectingPathingCost.end(),
                                       unit->ID) != mUnitsNotAffectingPathingCost.end();
        if (!ignored) mAdditionalPathingCost += PathingCostOf(*unit);
    }
}

// Exclusions are held by unit ID and are not cleared when the unit leaves, so they apply again if
// it returns to this tile.
void FTile::SetUnitAffectsPathingCost(const FUnit* unit, bool affects) {
    if (!unit) return;
    auto& list = mUnitsNotAffectingPathingCost;
    const auto found = std::find(list.begin(), list.end(), unit->ID);
    if (affects && found != list.end()) list.erase(found);
    if (!affects && found == list.end()) list.push_back(unit->ID);
    UpdatePathingCost();
}

// The first match wins: a player that also bears a character tag still gets the player's offset.
int FTile::GetSortingOrderOffset(const FUnit& unit) {
    if (unit.IsPlayer) return cPlayerSortOrder;
    if (unit.IsTag("FriendlyCharacter")) return cFriendlyUnitSortOrder;
    if (unit.IsTag("EnemyCharacter")) return cEnemyUnitSortOrder;
    if (unit.IsTag("Emitted")) return cEmittedUnitSortOrder;
    return 0;
}

void FTile::SetTileColor(engine::Color color, bool includeUnits, bool animate) {
    engine::GameObject* go = mGO.Get();
    if (!go) return;
    for (engine::SpriteRenderer* sprite : go->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        if (!animate) {
            sprite->SetColor(color);
            continue;
        }
        FWorldTweens::Register();
        // Ends a fade still running on this sprite, so that two tweens do not write its colour at
        // once.
        engine::TweenEngine::KillTweensOf(sprite);
        // Manual tweens advance through the StepManual call in FWorld::AdvanceClock, so the fade
        // stands still while the world's clock does.
        engine::TweenEngine::To(sprite, FWorldTweens::cSpriteColor, color, cColorTweenSeconds)
            ->SetUpdate(engine::TweenUpdate::Manual);
    }
    if (!includeUnits) return;
    const std::vector<engine::Ref<FUnit>> units = mUnits;
    for (const auto& unit : units) {
        if (!unit->GO()) break;
        unit->SetColor({color.r, color.g, color.b, color.a}, animate, false, cColorTweenSeconds);
    }
}

const std::string& FTile::TileType() const {
    return mProtoTile ? mProtoTile->TileType() : cDefaultTileType;
}

}  // namespace game

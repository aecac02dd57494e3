#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "math/FPoint2.h"

namespace game {

class FProtoTile;
class FUnit;

/// One cell of a room's floor: whether the ground lets anyone walk on it or is a hole, who stands on it in the
/// order they arrived, and how much those units make the pathfinder avoid it. Impassable ground carries a small
/// physics box named after the cell ("x, y"), which blocks moves and lets casts find the tile again.
class FTile final : public engine::Object {
public:
    /// An extra path cost at or above this keeps player paths off the tile unless it is their goal.
    static constexpr int cSoftImpassableThreshold = 100;
    /// Sorting order of effects drawn over the units.
    static constexpr int cFXSortOrder = 200;
    /// Sorting offsets by kind of unit, added to a unit's place in the tile's arrival order.
    static constexpr int cPlayerSortOrder = 100;
    static constexpr int cFriendlyUnitSortOrder = 75;
    static constexpr int cEnemyUnitSortOrder = 50;
    static constexpr int cEmittedUnitSortOrder = -50;
    /// Base sorting order of every tile.
    static constexpr int cBaseSortingOrder = -1;
    /// Name of the engine layer of the tiles' colliders.
    static constexpr std::string_view cTileLayerName = "Tile";

    /// A cell without ground: invalid position, impassable, no collider.
    FTile();
    /// A cell of that tile-set entry at a world tile point; passability and hole from the entry (both false
    /// without one).
    FTile(const FProtoTile* proto, int x, int y);
    ~FTile() override;

    /// Places the tile under its room's object and makes its collider when impassable; logs an error without a
    /// tile-set entry.
    void Create(engine::GameObject* worldGO);
    /// A cosmetic layer's tile on this cell can only make it impassable or a hole, never the reverse.
    void AddCosmeticTile(const FProtoTile* proto);

    /// Appends the unit and tells every unit on the tile, the newcomer included; false when it stands here
    /// already.
    bool AddUnit(FUnit* unit);
    /// Tells every unit on the tile, the leaving one included, then removes it; false when it is not here.
    bool RemoveUnit(FUnit* unit);
    /// Forgets every unit at once, without messages: for a unit that outlives its world.
    void DropUnitSilently(FUnit* unit);
    /// Sends the text from that sender to each unit on the tile, in arrival order.
    void SendMessageToAllUnits(const std::string& message, int senderID);

    /// Whether a unit may walk here: the ground lets it and no obstructing unit blocks, other than the asking
    /// unit, units of the ignored IDs, units bearing the ignored tag and units tagged "IgnoreInPather".
    /// Non-obstructing units block only when included.
    bool GetPassable() const;
    bool GetPassable(std::string_view tagToIgnore) const;
    bool GetPassable(const FUnit* unit, const std::vector<int>* ignoreUnits) const;
    bool GetPassable(const FUnit* unit, const std::vector<int>* ignoreUnits, std::string_view tagToIgnore,
                     bool includeNonObstructingUnits) const;

    /// The last arrival bearing the tag (any tag when empty); null when none.
    FUnit* GetTopmostUnit(std::string_view tag) const;

    /// Path cost bookkeeping of the units' prototypes' extra costs.
    void AddPathingCost(const FUnit* unit);
    void SubtractPathingCost(const FUnit* unit);
    void UpdatePathingCost();
    /// Takes the unit's cost off the tile's sum, or puts it back.
    void SetUnitAffectsPathingCost(const FUnit* unit, bool affects);

    /// The sorting offset of a unit by its kind: player, friend, enemy, emitted, other.
    static int GetSortingOrderOffset(const FUnit& unit);

    /// Colours the tile's sprites, and with `includeUnits` the units on it; nothing without a collider object.
    /// Animated colours follow the world's clock.
    void SetTileColor(engine::Color color, bool includeUnits, bool animate);

    math::FPoint2 Position() const { return mPosition; }
    const FProtoTile* ProtoTile() const { return mProtoTile; }
    bool TerrainPassable() const { return mTerrainPassable; }
    bool Hole() const { return mHole; }
    /// The surface kind that names footstep sounds: the entry's, "Tile" without one.
    const std::string& TileType() const;
    const std::vector<engine::Ref<FUnit>>& Units() const { return mUnits; }
    int AdditionalPathingCost() const { return mAdditionalPathingCost; }
    int SortingOrder() const { return cBaseSortingOrder; }
    /// The collider object; null while the ground is passable.
    engine::GameObject* ColliderObject() const { return mGO.Get(); }

private:
    void SyncBoxCollider();
    int PathingCostOf(const FUnit& unit) const;

    math::FPoint2 mPosition = math::FPoint2::invalid;
    const FProtoTile* mProtoTile = nullptr;
    bool mTerrainPassable = false;
    bool mHole = false;
    std::vector<engine::Ref<FUnit>> mUnits;
    std::vector<int> mUnitsNotAffectingPathingCost;
    engine::Weak<engine::GameObject> mWorldGO;
    engine::Weak<engine::GameObject> mGO;
    int mAdditionalPathingCost = 0;
};

}  // namespace game

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/FEntryData.h"
#include "data/FPointData.h"
#include "data/FProtoUnitStartData.h"
#include "engine/Math.h"

namespace game {

/// A grid of tile ids indexed by row, then column, row 0 at the bottom; -1 is an empty cell.
using TileLayer = std::vector<std::vector<int>>;

/// One room of a world's map: its tiles, and everything placed in it. The camera keeps to one room at a time,
/// and encounter rooms shut their doors until their enemies are beaten.
class FProtoRoom {
public:
    FProtoRoom(std::string name, engine::Rect bounds) : mName(std::move(name)), mBounds(bounds) {}

    /// The first unit of that exact name; null when none.
    FProtoUnitStartData* GetUnitStartData(std::string_view name) const;
    /// The first named point of that exact name; null when none.
    const FPointData* GetPointData(std::string_view name) const;
    /// The first unit whose prototype bears the "Boss" tag; null when none.
    FProtoUnitStartData* GetBossStartData() const;
    bool IsBossRoom() const { return GetBossStartData() != nullptr; }

    const std::string& Name() const { return mName; }
    /// Columns x to x + width - 1, rows y to y + height - 1.
    const engine::Rect& Bounds() const { return mBounds; }
    bool EnemyEncounterRoom() const { return mEnemyEncounterRoom; }
    const std::string& EnemyEncounterDoorOverride() const { return mEnemyEncounterDoorOverride; }
    const std::optional<std::string>& AreaName() const { return mAreaName; }
    /// The room's slice of the world's tiles, counted from its bottom-left corner.
    const TileLayer& TileMap() const { return mTileMap; }

    std::vector<std::shared_ptr<FProtoUnitStartData>>& ProtoUnitStartDatas() { return mProtoUnitStartDatas; }
    const std::vector<std::shared_ptr<FProtoUnitStartData>>& ProtoUnitStartDatas() const {
        return mProtoUnitStartDatas;
    }
    std::vector<std::shared_ptr<FProtoDoorStartData>>& ProtoDoorStartDatas() { return mProtoDoorStartDatas; }
    const std::vector<std::shared_ptr<FProtoDoorStartData>>& ProtoDoorStartDatas() const {
        return mProtoDoorStartDatas;
    }
    std::vector<FEntryData>& EntryDatas() { return mEntryDatas; }
    const std::vector<FEntryData>& EntryDatas() const { return mEntryDatas; }
    std::vector<FPointData>& PointDatas() { return mPointDatas; }
    const std::vector<FPointData>& PointDatas() const { return mPointDatas; }

    /// The room's slice of each further tile layer, in layer order.
    std::vector<TileLayer> CosmeticTileLayers;

private:
    friend class FProtoWorld;

    std::string mName;
    engine::Rect mBounds;
    bool mEnemyEncounterRoom = false;
    std::string mEnemyEncounterDoorOverride;
    TileLayer mTileMap;
    std::optional<std::string> mAreaName;
    std::vector<std::shared_ptr<FProtoUnitStartData>> mProtoUnitStartDatas;
    std::vector<std::shared_ptr<FProtoDoorStartData>> mProtoDoorStartDatas;
    std::vector<FEntryData> mEntryDatas;
    std::vector<FPointData> mPointDatas;
};

}  // namespace game

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "anim/defs/AnimFacing.h"
#include "app/FPersistentRoom.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Task.h"
#include "math/FPoint2.h"
#include "units/FUnitMessage.h"

namespace engine {
class SpriteRenderer;
class Texture;
}  // namespace engine

namespace game {

class FProtoDoorStartData;
class FProtoRoom;
class FProtoUnitStartData;
class FProtoWorld;
class FTile;
class FUnit;
class FWorld;

/// One rectangle of a map that the camera shows at a time: its floor of tiles, the units that live in it, those
/// waiting to appear or to go, and whether the player has seen it. Only the room the player is in runs its units.
/// An enemy-encounter room shuts its border entrances with doors while enemies remain.
class FRoom final : public engine::Component, public FPersistentRoom {
public:
    enum class RoomStates { Unvisited = 0, Visited = 1, Current = 2 };
    enum class SpawnUnitResult { None = 0, Success = 1, Failure = 2, Ignored = 3 };

    /// The child object under which the room's units are placed.
    static constexpr std::string_view cUnitHolderName = "Unit_Holder";
    /// Pixels of a room picture per tile.
    static constexpr float cPixelsPerTile = 32.0f;
    /// The room's picture is drawn first in its sorting layer, below any unit whatever its order.
    static constexpr int cRoomPictureSortingOrder = -32768;
    /// A room left while the player lives fades to half cover over this long.
    static constexpr float cLeaveFadeSeconds = 0.75f;
    static constexpr float cVisitedCoverAlpha = 0.5f;
    /// Rooms of this map pack never fade or switch off.
    static constexpr std::string_view cWorldMapPack = "WorldMap";
    /// Door prototype of the doors an encounter closes, unless the room names another.
    static constexpr std::string_view cDefaultEncounterDoor = "ObjectSchoolDoorEnemyRoom";
    static constexpr std::string_view cAutoDoorPrefix = "AutoDoor_";
    /// Entrances this far or farther from the player never count as the one used.
    static constexpr float cFarEntranceDistance = 2000.0f;
    /// How far the tile shading reaches, in tiles, and the darkest shade's share of the base colour.
    static constexpr float cVisibilityRange = 8.0f;
    static constexpr float cDarkShade = 0.1f;

    ~FRoom() override;

    // Creation and loading.
    /// Sets the room up from its map room under the world's object: bounds, saved entrance, holder, tiles, units.
    void Create(const FProtoRoom& protoRoom, FWorld& world, int id);
    /// Builds the tile grid and the entrance list.
    void LoadTiles();
    /// Queues the map's units, the saved run-time units and the doors that the save slot says still stand.
    void LoadUnits();

    // State and picture.
    void SetRoomState(RoomStates state, bool force, bool immediate);
    /// Makes the room current; with `resetEnemies` its enemies start afresh.
    void PlayerEnteredRoom(bool resetEnemies);
    /// Carries out pending removals, becomes visited and ends an unfinished boss fight as lost.
    void PlayerLeftRoom();
    /// Lays the room's picture over its tiles, 32 pixels to the tile.
    void SetTexture(engine::Texture* texture);
    bool HasTexture() const;
    /// 0 shows the picture fully, 1 hides it and switches the room off; nothing without a picture.
    void SetCoverAlpha(float alpha);
    /// Shows or hides the units' holder; hiding queues the removal of units no longer well.
    void ShowUnits(bool show);
    /// Every unit places its screen node over itself again; the world calls it while its camera tweens.
    void SyncUnitUINodes();

    // Update and spawning.
    /// The room's step: due removals, a spawn pass, the encounter check, then every unit's update.
    void DoUpdate(float deltaTime);
    /// Queues start data to be spawned by the next update.
    void AddUnit(std::shared_ptr<FProtoUnitStartData> pusd);
    void AddDoor(std::shared_ptr<FProtoDoorStartData> pdsd);
    /// Makes the unit of that start data at once, unless (without `force`) it must wait or never appear.
    SpawnUnitResult SpawnUnit(std::shared_ptr<FProtoUnitStartData> pusd, int& newID, bool force);
    /// Spawns the first queued start data that does not fail; false when none could be.
    bool SpawnSingleUnit();
    bool HasSpawnedUnits() const { return mTimesSpawned > 0; }

    // Removal.
    /// Queues the unit's removal after that many seconds of game time; ignored for strangers and repeats.
    void RemoveUnit(FUnit* unit, float delay);
    void RemoveUnitImmediate(FUnit* unit);
    void RemovePendingUnits();
    /// Makes a unit from the record with the world's next ID, under the room's object with no outfit, and adds it
    /// to the room's units without the spawn checks; null without a world.
    FUnit* MakeStagedUnit(const std::shared_ptr<FProtoUnitStartData>& pusd);
    void ClearUnits();
    /// Releases every unit without touching the lists; the world's teardown.
    void Release();

    // Resets.
    void ResetRoom();
    /// Removes the unit and queues its start data again; false for a stranger or a unit without start data.
    bool ResetUnit(FUnit* unit);
    /// Puts the player on the entrance it used last (the first for an index out of range).
    void ResetPlayerPos();
    void UnitWaitingForReset(const FUnit& unit);
    void UnitHasBeenReset(const FUnit& unit);

    // Look-ups over the room's units, in list order; null when nothing matches.
    FUnit* GetUnitByID(int id) const;
    FUnit* GetUnitFromGO(const engine::GameObject* go) const;
    FUnit* GetUnitFromStartData(const FProtoUnitStartData* pusd) const;
    /// These first make sure the room has spawned when its map names such a unit.
    FUnit* GetUnitByName(std::string_view name);
    std::vector<FUnit*> GetUnitsByName(std::string_view name);
    FUnit* GetUnitByUniqueID(std::string_view uniqueID);
    void EnsureUnitIsReady(std::string_view name);
    void EnsureUnitIsReadyByUniqueID(std::string_view uniqueID);
    bool HasUnit(std::string_view name) const;
    bool HasUnitByUniqueID(std::string_view uniqueID) const;

    // Tile-grid queries, in world tile points.
    FTile* GetTile(math::FPoint2 point) const;
    bool ContainsFPoint(math::FPoint2 point) const;
    math::FPoint2 ClampPoint(math::FPoint2 point) const;
    math::FPoint2 GetRandomPoint() const;
    /// The border the unit's tile lies on; corners answer left, then down.
    AnimFacing GetSideUnitIsOn(const FUnit& unit) const;
    /// The tiles with ground, bottom row first, left to right.
    std::vector<FTile*> GetFlatTileList() const;
    /// The nearest tile (earliest on ties) that is passable for `ignoreUnit` with `fullPassableCheck`, else
    /// whose ground is passable, limited to the position's row or column when asked; null when none.
    FTile* GetClosestOpenTile(math::FPoint2 position, bool fullPassableCheck, const FUnit* ignoreUnit, bool onlyHorz,
                              bool onlyVert, const std::vector<math::FPoint2>* excludePoints) const;
    /// The same over tiles where nobody stands but `ignoreUnit` and units the pathfinder ignores.
    FTile* GetClosestFullyOpenTile(math::FPoint2 position, const FUnit* ignoreUnit,
                                   const std::vector<math::FPoint2>* excludePoints) const;
    FTile* GetTileFromGO(const engine::GameObject* go) const;
    void SetAllTileColor(engine::Color color);
    /// Shades the tiles darker with their distance from the player.
    void SyncTileVisibility();

    // Entrances.
    math::FPoint2 GetEntrance(int index) const;
    /// The stored entrance index when it names an entrance, else 0.
    int EntranceUsed() const;
    math::FPoint2 GetClosestEntranceToPoint(math::FPoint2 point) const;
    /// The player has finished coming in: start the encounter, remember the entrance.
    void PlayerEntranceComplete();
    void SaveEntranceUsed();
    const std::vector<math::FPoint2>& Entrances() const { return mEntrances; }

    // Encounter and doors.
    /// The map room has a boss and the save slot says it lives.
    bool IsBossRoom() const;
    void CheckStartRoomEvents();
    void SpawnAndLockAllDoors();
    void CheckRoomEvents();
    void CompleteEnemyEncounter();
    void CheckResetRoomEvents();
    void OpenAllDoors(bool animate);
    /// Spends a key card on a key-card door; false while the encounter runs or without a card.
    bool UnlockDoor(FUnit* door);
    bool RoomEncounterFinished() const { return mRoomEncounterFinished; }

    // FPersistentRoom.
    const FProtoWorld& ProtoWorld() const override;
    const FProtoRoom& ProtoRoom() const override { return *mProtoRoom; }
    int CurrentEntranceIndex() const override { return EntranceUsed(); }
    bool HasUnitAliveAndWell(std::string_view unitIdentifier) const override;
    bool IsBossRoomWithLivingBoss() const override { return IsBossRoom(); }

    int ID() const { return mID; }
    FWorld* World() const { return mWorld.Get(); }
    const std::string& Name() const;
    int X() const { return mX; }
    int Y() const { return mY; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    RoomStates State() const { return mState; }
    const std::vector<engine::Ref<FUnit>>& Units() const { return mUnits; }
    const std::vector<FUnitToRemove>& UnitsToRemove() const { return mUnitsToRemove; }
    const std::vector<std::shared_ptr<FProtoUnitStartData>>& UnitsToSpawn() const { return mUnitsToSpawn; }
    const std::vector<std::shared_ptr<FProtoUnitStartData>>& ActiveStartDatas() const { return mActiveStartDatas; }
    const std::vector<int>& UnitsWaitingForReset() const { return mUnitsWaitingForReset; }
    engine::SpriteRenderer* RoomSprite() const { return mRoomSprite.Get(); }
    engine::GameObject* UnitHolder() const { return mUnitHolder.Get(); }
    bool RoomShouldFade() const { return mRoomShouldFade; }
    bool UnitRemovedThisFrame() const { return mUnitRemovedThisFrame; }
    int TimesSpawned() const { return mTimesSpawned; }

    void OnDestroy() override;

private:
    engine::Task FadeRoom(float delay);
    void AddActiveStartData(const std::shared_ptr<FProtoUnitStartData>& pusd);
    void RemoveActiveStartData(const FProtoUnitStartData* pusd);
    bool HasUnitWithStartData(const FProtoUnitStartData* pusd) const;
    void SpawnPass();
    void RemoveDueUnits();
    void UpdateUnits(float deltaTime);
    void LoadTileCell(int row, int column, const void* tileset);
    bool HasDoorAt(math::FPoint2 point) const;
    void StopFade();
    engine::Ref<FUnit> MakeUnit(const std::shared_ptr<FProtoUnitStartData>& pusd, int id);

    int mID = -1;
    engine::Weak<FWorld> mWorld;
    const FProtoRoom* mProtoRoom = nullptr;
    int mX = 0;
    int mY = 0;
    int mHeight = 0;
    int mWidth = 0;
    RoomStates mState = RoomStates::Unvisited;
    std::vector<std::vector<engine::Ref<FTile>>> mMap;
    std::vector<engine::Ref<FUnit>> mUnits;
    std::vector<FUnitToRemove> mUnitsToRemove;
    std::vector<std::shared_ptr<FProtoUnitStartData>> mUnitsToSpawn;
    std::vector<math::FPoint2> mEntrances;
    std::vector<std::shared_ptr<FProtoUnitStartData>> mActiveStartDatas;
    int mEntranceUsed = -1;
    engine::TaskHandle mFadeRoomRoutine;
    bool mRoomEncounterFinished = false;
    bool mUnitRemovedThisFrame = false;
    engine::Weak<engine::GameObject> mUnitHolder;
    std::vector<int> mUnitsWaitingForReset;
    int mTimesSpawned = 0;
    bool mRoomShouldFade = true;
    engine::Weak<engine::SpriteRenderer> mRoomSprite;
};

}  // namespace game

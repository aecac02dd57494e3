// A room's creation from its map room, its tile-grid queries, its entrances and its enemy encounter.

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "core/FLog.h"
#include "data/FProtoRoom.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitStartData.h"
#include "data/FProtoWorld.h"
#include "data/FTilesetManager.h"
#include "math/FRandom.h"
#include "units/FUnit.h"
#include "units/props/FUnitEmitter.h"
#include "world/FRoom.h"
#include "world/FTile.h"
#include "world/FWorld.h"
#include "world/FWorldUtil.h"

namespace game {

namespace {

// Builds a room from its map record and answers questions about its grid, entrances and encounter.
// Create stores the bounds, then LoadTiles fills mMap and mEntrances and LoadUnits queues start
// data for the room's update to spawn. Grid queries take world tile points and subtract the room's
// corner to index mMap, whose cells may be null. An encounter starts when the player has finished
// entering, closes border entrances with locked doors, and completes when a step that follows a
// due removal finds no enemy left; mRoomEncounterFinished then holds until the room is reset.
constexpr std::string_view cEntryFrontTag = "Entry_Front";
constexpr std::string_view cDoorTag = "Door";
constexpr std::string_view cEnemyTag = "EnemyCharacter";

// Straight-line distance in tiles: from (0, 0) to (3, 4) it is 5.
float Distance(math::FPoint2 a, math::FPoint2 b) {
    return std::hypot(static_cast<float>(a.x - b.x), static_cast<float>(a.y - b.y));
}

// A null list excludes nothing.
bool Excluded(math::FPoint2 point, const std::vector<math::FPoint2>* excludePoints) {
    return excludePoints && std::find(excludePoints->begin(), excludePoints->end(), point) != excludePoints->end();
}

}  // namespace

// Creation and loading.

void FRoom::Create(const FProtoRoom& protoRoom, FWorld& world, int id) {
    mID = id;
    // Kept as a plain pointer, so the map room must outlive this room.
    mProtoRoom = &protoRoom;
    mWorld = &world;
    const engine::Rect& bounds = protoRoom.Bounds();
    mX = static_cast<int>(bounds.x);
    mY = static_cast<int>(bounds.y);
    mWidth = static_cast<int>(bounds.width);
    mHeight = static_cast<int>(bounds.height);
    // Restores the entrance saved for this room; without a saved record the index stays at -1.
    if (const FPlayerStats* stats = FApp::PlayerStats.get())
        if (const SavedRoomDesc* desc =
                stats->GetRoomDesc(FPlayerStats::GetRoomIdentifier(protoRoom.Name(), world.ProtoWorld()->Name())))
            mEntranceUsed = desc->EntranceUsed;
    Go().SetParent(world.Owner());
    Go().SetLocalPosition({static_cast<float>(mX), static_cast<float>(mY), 0.0f});
    auto holder = engine::GameObject::Create(std::string(cUnitHolderName), &Go());
    mUnitHolder = holder.Get();
    mTimesSpawned = 0;
    mRoomShouldFade = world.ProtoWorld()->MapPack() != cWorldMapPack;
    // The fields above must be set by now: loading reads the map room, the world's tileset and the
    // bounds.
    LoadTiles();
    LoadUnits();
}

void FRoom::LoadTiles() {
    // The order of this list matters, because mEntranceUsed is an index into it that is also read
    // from the save. Map entries come first, then units and doors with the front-entry tag, then
    // passable border tiles as the grid is built. A change of order makes saved indices mean other
    // entrances.
    mEntrances.clear();
    for (const FEntryData& entry : mProtoRoom->EntryDatas()) mEntrances.push_back(entry.Position);
    auto addFrontEntrance = [this](const FProtoUnitStartData& pusd) {
        const FProtoUnit* proto = pusd.GetProtoUnit();
        // The entrance is the tile in front of the unit, one step along its facing, not the tile
        // it stands on.
        if (proto && proto->IsTag(cEntryFrontTag))
            mEntrances.push_back(pusd.Position + FUnit::GetFPDirFromFacing(pusd.Facing));
    };
    bool scanning = true;
    for (const auto& pusd : mProtoRoom->ProtoUnitStartDatas()) {
        if (!pusd || !pusd->ProtoUnit) {
            scanning = false;
            break;
        }
        addFrontEntrance(*pusd);
    }
    if (scanning)
        for (const auto& pdsd : mProtoRoom->ProtoDoorStartDatas()) {
            if (!pdsd || !pdsd->ProtoUnit) break;
            addFrontEntrance(*pdsd);
        }

    mMap.clear();
    const FTilesetManager::Tileset* tileset = FTilesetManager::GetTileset(mWorld->ProtoWorld()->Tileset());
    // Without a tileset mMap stays empty, which GetTile checks for; the entrances gathered so far
    // remain.
    if (!tileset) return;
    mMap.assign(static_cast<std::size_t>(mHeight), std::vector<engine::Ref<FTile>>(static_cast<std::size_t>(mWidth)));
    for (int r = 0; r < mHeight; ++r)
        for (int c = 0; c < mWidth; ++c) LoadTileCell(r, c, tileset);
}

void FRoom::LoadTileCell(int r, int c, const void* tilesetData) {
    const auto& tileset = *static_cast<const FTilesetManager::Tileset*>(tilesetData);
    const int key = FWorldUtil::LayerCell(mProtoRoom->TileMap(), r, c);
    // A negative key marks a cell without ground: it stays null in mMap, and GetFlatTileList
    // leaves it out.
    if (key < 0) return;
    const auto found = tileset.find(key);
    const std::string cell = std::to_string(c) + ", " + std::to_string(r);
    if (found == tileset.end()) {
        // An unknown key is logged and costs just this cell; the rest of the room still loads.
        core::FLog::Error("Invalid ProtoTile Key=" + std::to_string(key) + " at [" + cell + "].");
        return;
    }
    // The tile gets world coordinates but is stored by local ones: in a room at (20, 10), row 2
    // and column 3 make the tile at (23, 12), kept in mMap[2][3].
    auto tile = engine::Make<FTile>(&found->second, mX + c, mY + r);
    tile->Create(&Go());
    for (const TileLayer& layer : mProtoRoom->CosmeticTileLayers) {
        const int cosmetic = FWorldUtil::LayerCell(layer, r, c);
        if (cosmetic < 0) continue;
        const auto entry = tileset.find(cosmetic);
        if (entry == tileset.end()) {
            core::FLog::Error("Invalid ProtoTile Key for cosmetic tile =" + std::to_string(cosmetic) + " at [" + cell +
                              "].");
            continue;
        }
        tile->AddCosmeticTile(&entry->second);
    }
    const bool border = c == 0 || c == mWidth - 1 || r == 0 || r == mHeight - 1;
    // No check for duplicates, so a point may be listed twice if the map also names it as an
    // entry. This has to come before the move below, which gives the tile away.
    if (border && tile->TerrainPassable()) mEntrances.push_back(tile->Position());
    mMap[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = std::move(tile);
}

bool FRoom::HasUnitWithStartData(const FProtoUnitStartData* pusd) const {
    return GetUnitFromStartData(pusd) != nullptr;
}

void FRoom::LoadUnits() {
    const FPlayerStats* stats = FApp::PlayerStats.get();
    // Without player stats there is no save to ask, so every unit counts as alive.
    auto alive = [this, stats](const FProtoUnitStartData& pusd) { return !stats || stats->IsUnitAlive(pusd, *this); };
    for (const auto& pusd : mProtoRoom->ProtoUnitStartDatas()) {
        if (!pusd) continue;
        const FProtoUnit* proto = pusd->GetProtoUnit();
        const bool resets = proto && proto->ResetOnDeath();
        // A unit whose prototype resets on death comes back even when the save says it is dead.
        // Saved run-time units and doors below get no such exception.
        if (!alive(*pusd) && !resets) continue;
        // Checks spawned units only, not the queue, so calling LoadUnits twice before a spawn pass
        // would queue the same data twice.
        if (!HasUnitWithStartData(pusd.get())) AddUnit(pusd);
    }
    if (stats)
        for (const auto& pusd : stats->GetSpawnedUnitsForRoom(*this))
            if (pusd && alive(*pusd) && !HasUnitWithStartData(pusd.get())) AddUnit(pusd);
    for (const auto& pdsd : mProtoRoom->ProtoDoorStartDatas())
        if (pdsd && alive(*pdsd) && !HasUnitWithStartData(pdsd.get())) AddDoor(pdsd);
}

engine::Ref<FUnit> FRoom::MakeUnit(const std::shared_ptr<FProtoUnitStartData>& pusd, int id) {
    // A prototype that names a unit to emit is an emitter, which keeps that unit alive in front of it.
    const FProtoUnit* proto = pusd ? pusd->GetProtoUnit() : nullptr;
    if (proto && !proto->EmitUnit().empty()) return engine::Make<FUnitEmitter>(this, pusd, id);
    return engine::Make<FUnit>(this, pusd, id);
}

// Goes around the queue: the unit is not entered in the active start data, no spawn pass is
// counted, and it is not moved under the unit holder here as SpawnUnit does.
FUnit* FRoom::MakeStagedUnit(const std::shared_ptr<FProtoUnitStartData>& pusd) {
    FWorld* world = mWorld.Get();
    if (!pusd || !world) return nullptr;
    engine::Ref<FUnit> unit = MakeUnit(pusd, world->GetNextUnitID());
    unit->Create(&Go(), "");
    mUnits.push_back(unit);
    return unit.Get();
}

// Tile-grid queries.

FTile* FRoom::GetTile(math::FPoint2 point) const {
    // Null means outside the room, no grid loaded or a cell without ground; callers have to allow
    // for all three.
    if (!ContainsFPoint(point) || mMap.empty()) return nullptr;
    return mMap[static_cast<std::size_t>(point.y - mY)][static_cast<std::size_t>(point.x - mX)].Get();
}

bool FRoom::ContainsFPoint(math::FPoint2 point) const {
    // The far edges are outside: a room at x 20 with width 10 holds 20 to 29, not 30.
    return point.x >= mX && point.x < mX + mWidth && point.y >= mY && point.y < mY + mHeight;
}

math::FPoint2 FRoom::ClampPoint(math::FPoint2 point) const {
    // Needs a room at least one tile wide and high, as std::clamp requires its lower bound not to
    // exceed the upper. With x 20 and width 10, a point at 35 becomes 29.
    return {std::clamp(point.x, mX, mX + mWidth - 1), std::clamp(point.y, mY, mY + mHeight - 1)};
}

// Does not consult mMap, so the point may lie on a cell without a tile.
math::FPoint2 FRoom::GetRandomPoint() const {
    const int x = math::FRandom::Generic().RangeInt(mX, mX + mWidth - 1);
    const int y = math::FRandom::Generic().RangeInt(mY, mY + mHeight - 1);
    return {x, y};
}

AnimFacing FRoom::GetSideUnitIsOn(const FUnit& unit) const {
    const math::FPoint2 p = unit.TilePosition();
    // The order of the tests settles corners and narrow rooms: in a room one tile wide each tile
    // answers LEFT, since the right border is the same column.
    if (p.x == mX) return AnimFacing::LEFT;
    if (p.y == mY) return AnimFacing::DOWN;
    if (p.x == mX + mWidth - 1) return AnimFacing::RIGHT;
    if (p.y == mY + mHeight - 1) return AnimFacing::UP;
    return AnimFacing::NONE;
}

std::vector<FTile*> FRoom::GetFlatTileList() const {
    std::vector<FTile*> tiles;
    for (const auto& row : mMap)
        for (const auto& tile : row)
            if (tile) tiles.push_back(tile.Get());
    return tiles;
}

FTile* FRoom::GetClosestOpenTile(math::FPoint2 position, bool fullPassableCheck, const FUnit* ignoreUnit, bool onlyHorz,
                                 bool onlyVert, const std::vector<math::FPoint2>* excludePoints) const {
    const std::vector<int> noIgnores;
    FTile* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (FTile* tile : GetFlatTileList()) {
        const math::FPoint2 p = tile->Position();
        if (Excluded(p, excludePoints)) continue;
        // With both flags set, only the tile at the position itself can pass.
        if (onlyHorz && p.y != position.y) continue;
        if (onlyVert && p.x != position.x) continue;
        const bool open = fullPassableCheck ? tile->GetPassable(ignoreUnit, &noIgnores) : tile->TerrainPassable();
        if (!open) continue;
        const float distance = Distance(p, position);
        // Strictly less, so on equal distances the tile found earlier, lower and then further
        // left, is kept.
        if (distance < bestDistance) {
            best = tile;
            bestDistance = distance;
        }
    }
    return best;
}

FTile* FRoom::GetClosestFullyOpenTile(math::FPoint2 position, const FUnit* ignoreUnit,
                                      const std::vector<math::FPoint2>* excludePoints) const {
    const std::vector<int> noIgnores;
    FTile* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (FTile* tile : GetFlatTileList()) {
        if (Excluded(tile->Position(), excludePoints)) continue;
        if (!tile->GetPassable(ignoreUnit, &noIgnores, {}, true)) continue;
        const float distance = Distance(tile->Position(), position);
        if (distance < bestDistance) {
            best = tile;
            bestDistance = distance;
        }
    }
    return best;
}

FTile* FRoom::GetTileFromGO(const engine::GameObject* go) const {
    if (!go) return nullptr;
    // Relies on tile objects being named after their world point; a name that does not parse gives
    // null, as does a point outside the room.
    const math::FPoint2 point = math::FPoint2::Parse(go->Name());
    if (point == math::FPoint2::invalid) return nullptr;
    return GetTile(point);
}

void FRoom::SetAllTileColor(engine::Color color) {
    for (FTile* tile : GetFlatTileList()) tile->SetTileColor(color, false, false);
}

void FRoom::SyncTileVisibility() {
    FWorld* world = mWorld.Get();
    FUnit* player = FWorld::Player.Get();
    if (!world || !player) return;
    const engine::Color base = FWorldUtil::TintOf(*world->ProtoWorld());
    // Alpha is left at full strength, so shading changes the colour and not the transparency.
    const engine::Color dark{base.r * cDarkShade, base.g * cDarkShade, base.b * cDarkShade, base.a};
    for (FTile* tile : GetFlatTileList()) {
        // The share grows evenly up to 8 tiles and then stays at 1. For a base channel of 1.0, a
        // tile 4 tiles away has t 0.5 and gets 0.55; from 8 tiles on it gets 0.1.
        const float t = std::clamp(Distance(tile->Position(), player->TilePosition()) / cVisibilityRange, 0.0f, 1.0f);
        const engine::Color shade{base.r + (dark.r - base.r) * t, base.g + (dark.g - base.g) * t,
                                  base.b + (dark.b - base.b) * t, base.a + (dark.a - base.a) * t};
        tile->SetTileColor(shade, true, true);
    }
}

// Entrances.

math::FPoint2 FRoom::GetEntrance(int index) const {
    if (index < 0 || index >= static_cast<int>(mEntrances.size())) return math::FPoint2::invalid;
    return mEntrances[static_cast<std::size_t>(index)];
}

int FRoom::EntranceUsed() const {
    // Gives 0 even when the room has no entrances; GetEntrance(0) then answers with the invalid
    // point.
    return mEntranceUsed >= 0 && mEntranceUsed < static_cast<int>(mEntrances.size()) ? mEntranceUsed : 0;
}

// Has no distance limit, unlike SaveEntranceUsed, so the result is invalid only when there are no
// entrances to compare.
math::FPoint2 FRoom::GetClosestEntranceToPoint(math::FPoint2 point) const {
    math::FPoint2 best = math::FPoint2::invalid;
    float bestDistance = std::numeric_limits<float>::max();
    for (const math::FPoint2 entrance : mEntrances) {
        const float distance = Distance(entrance, point);
        if (distance < bestDistance) {
            best = entrance;
            bestDistance = distance;
        }
    }
    return best;
}

void FRoom::PlayerEntranceComplete() {
    CheckStartRoomEvents();
    SaveEntranceUsed();
}

void FRoom::SaveEntranceUsed() {
    // While the boss lives, the first entrance stored is kept, so later calls do not move the
    // place ResetPlayerPos returns the player to.
    if (IsBossRoom() && mEntranceUsed >= 0) return;
    FUnit* player = FWorld::Player.Get();
    int best = 0;
    // Starting at the limit rules out entrances 2000 or more tiles away. If none is nearer, or
    // there is no player, entrance 0 is stored.
    float bestDistance = cFarEntranceDistance;
    for (std::size_t i = 0; player && i < mEntrances.size(); ++i) {
        const float distance = Distance(mEntrances[i], player->TilePosition());
        if (distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    mEntranceUsed = best;
}

// Encounter and doors.

bool FRoom::IsBossRoom() const {
    if (!mProtoRoom) return false;
    const FProtoUnitStartData* boss = mProtoRoom->GetBossStartData();
    if (!boss) return false;
    const FPlayerStats* stats = FApp::PlayerStats.get();
    // Turns false once the save reports the boss dead, and with it the special handling in
    // SaveEntranceUsed, PlayerLeftRoom and CheckResetRoomEvents stops. Without stats the boss
    // counts as alive.
    return !stats || stats->IsUnitAlive(*boss, *this);
}

void FRoom::CheckStartRoomEvents() {
    if (!mProtoRoom->EnemyEncounterRoom() || mRoomEncounterFinished) return;
    // Counts spawned units only, so the room must have had its spawn pass before this runs. A room
    // found empty of enemies is marked finished at once, without the sound or the door opening of
    // a won encounter.
    const bool enemies =
        std::any_of(mUnits.begin(), mUnits.end(), [](const auto& unit) { return unit->IsTag(cEnemyTag); });
    if (enemies)
        SpawnAndLockAllDoors();
    else
        mRoomEncounterFinished = true;
}

bool FRoom::HasDoorAt(math::FPoint2 point) const {
    // Covers doors that are queued but not yet spawned. It also stops a second door when the same
    // entrance is listed twice, because AddDoor makes the first one active straight away.
    for (const auto& pusd : mActiveStartDatas) {
        const FProtoUnit* proto = pusd->GetProtoUnit();
        if (pusd->Position == point && proto && proto->IsTag(cDoorTag)) return true;
    }
    // The tile is asked as well, to catch a door now standing here whose start data names another
    // position.
    const FTile* tile = GetTile(point);
    return tile && tile->GetTopmostUnit(cDoorTag) != nullptr;
}

void FRoom::SpawnAndLockAllDoors() {
    int counter = 0;
    for (const math::FPoint2 entrance : mEntrances) {
        const bool onBorder =
            entrance.x == mX || entrance.x == mX + mWidth - 1 || entrance.y == mY || entrance.y == mY + mHeight - 1;
        // Entrances in front of tagged units can lie inside the room or beyond it; those get no
        // door, nor does a cell without a tile.
        if (!onBorder || !GetTile(entrance) || HasDoorAt(entrance)) continue;
        auto door = std::make_shared<FProtoDoorStartData>();
        // The counter rises only for doors that are made, so skipped entrances leave no gap:
        // AutoDoor_0, AutoDoor_1 and so on.
        door->Name = std::string(cAutoDoorPrefix) + std::to_string(counter++);
        door->Position = entrance;
        const std::string& override = mProtoRoom->EnemyEncounterDoorOverride();
        door->ProtoUnit = override.empty() ? std::string(cDefaultEncounterDoor) : override;
        // Locked is what OpenAllDoors looks for when the encounter ends or is called off.
        door->Locked = true;
        door->CloseOnSpawn = true;
        // Doors face into the room. The sides are tested before bottom and top, so a door in the
        // lower left corner faces right, not up.
        if (entrance.x == mX)
            door->Facing = AnimFacing::RIGHT;
        else if (entrance.x == mX + mWidth - 1)
            door->Facing = AnimFacing::LEFT;
        else if (entrance.y == mY)
            door->Facing = AnimFacing::UP;
        else
            door->Facing = AnimFacing::DOWN;
        // Only queued here: the door appears in a later spawn pass, and if its prototype
        // obstructs, it waits while something blocks the tile.
        AddDoor(std::move(door));
    }
}

void FRoom::CheckRoomEvents() {
    // Needs a removal to have come due, so a room whose enemies have not spawned yet does not
    // count as won merely because it is empty.
    if (!mUnitRemovedThisFrame || mRoomEncounterFinished || !mProtoRoom->EnemyEncounterRoom()) return;
    const bool enemies =
        std::any_of(mUnits.begin(), mUnits.end(), [](const auto& unit) { return unit->IsTag(cEnemyTag); });
    if (!enemies) CompleteEnemyEncounter();
}

void FRoom::CompleteEnemyEncounter() {
    // Keeps CheckRoomEvents from completing the encounter again, lets UnlockDoor work, and stops
    // CheckResetRoomEvents from removing the doors on later visits.
    mRoomEncounterFinished = true;
    if (FWorld* world = mWorld.Get()) world->PlaySecretGet(false);
    OpenAllDoors(true);
}

// Called on entering and leaving. An unfinished encounter loses its locked doors without
// animation, so the player can get in; CheckStartRoomEvents puts doors up again after the entrance
// if enemies remain. Rooms with a living boss keep theirs.
void FRoom::CheckResetRoomEvents() {
    if (mRoomEncounterFinished || !mProtoRoom->EnemyEncounterRoom() || IsBossRoom()) return;
    OpenAllDoors(false);
}

void FRoom::OpenAllDoors(bool animate) {
    // A copy, because RemoveUnitImmediate erases from mUnits during the loop.
    const std::vector<engine::Ref<FUnit>> units = mUnits;
    for (auto it = units.rbegin(); it != units.rend(); ++it) {
        FUnit* unit = it->Get();
        // The lock alone decides: a locked door placed by the map is treated like one the
        // encounter made.
        if (!unit->Locked()) continue;
        if (animate)
            unit->OpenDoor(true);
        else
            RemoveUnitImmediate(unit);
    }
}

bool FRoom::UnlockDoor(FUnit* door) {
    if (!door) return false;
    if (mProtoRoom->EnemyEncounterRoom() && !mRoomEncounterFinished) return false;
    if (!door->ProtoUnit || !door->ProtoUnit->KeycardUnlockable()) return false;
    FPlayerStats* stats = FApp::PlayerStats.get();
    if (!stats || stats->KeyCards() <= 0) return false;
    // The card is spent only after every refusal above has been passed, so a failed attempt costs
    // nothing.
    stats->SetKeyCards(stats->KeyCards() - 1);
    door->SetDoorLocked(false);
    const auto* doorData = dynamic_cast<const FProtoDoorStartData*>(door->StartData().get());
    // Recorded only for doors whose start data asks for it; other doors are unlocked without being
    // added to the player's record here.
    if (doorData && doorData->UnlockPersists) stats->AddUnlockedDoor(door->Name);
    return true;
}

}  // namespace game

/*
 * Moves progress between the slot list and the working copy, in memory, and turns the list into
 * text and back. Loading runs through SwitchSaveSlot and Reset, which replace the working copy
 * with a copy of the stored slot. Saving runs the other way in SavePlayerState: rooms and their
 * units are recorded into the working copy first, then the whole copy overwrites the slot. Text
 * identifiers built from world, room, unit name and position tie the visited rooms, dead units and
 * saved unit values together, so recording and lookup must build them through the same functions.
 */
#include <algorithm>

#include <fmt/format.h>

#include "app/FApp.h"
#include "app/FGameHooks.h"
#include "app/FPersistentRoom.h"
#include "app/FPlayerData.h"
#include "app/FPlayerStateXml.h"
#include "app/FPlayerStats.h"
#include "app/OutfitHandler.h"
#include "core/FLog.h"
#include "data/FDialogueManager.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitStartData.h"
#include "data/FProtoWorld.h"
#include "data/FWorldManager.h"

namespace game {

namespace {

// Loading a slot with health at or below the first value raises it to the second, so play never
// resumes almost dead.
constexpr int cLowHealth = 2;
constexpr int cRecoveredHealth = 3;

template <class List, class Value>
bool Contains(const List& list, const Value& value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

template <class Value>
void AppendOnce(std::vector<Value>& list, const Value& value) {
    if (!Contains(list, value)) list.push_back(value);
}

/// Only the application's statistics speak to the dialogue manager, which keeps its positions in them.
bool IsApplicationStats(const FPlayerStats* stats) {
    // Compares addresses: a second statistics object, such as one used for save recovery, must not
    // load its positions into the shared dialogue manager or receive them from it.
    return stats == FApp::PlayerStats.get();
}

}  // namespace

// False after FullWipePlayerState, where the index is 0 and the list is empty. Code that indexes
// the list with mCurrentSaveSlot has to ask this first.
bool FPlayerStats::CurrentIndexInList() const {
    return mCurrentSaveSlot >= 0 && mCurrentSaveSlot < static_cast<int>(mSavedPlayerStates.size());
}

// Slots.

void FPlayerStats::AddSaveSlot(int saveType) {
    FPlayerState slot;
    slot.SaveType = saveType;
    mSavedPlayerStates.push_back(std::move(slot));
}

// Copies the stored slot, so unsaved progress of the working copy is not included. The copy goes
// to the end, which leaves the existing indexes and the current slot as they were.
void FPlayerStats::DuplicateSave(int slot) {
    if (slot < 0 || slot >= static_cast<int>(mSavedPlayerStates.size())) return;
    FPlayerState copy(mSavedPlayerStates[static_cast<std::size_t>(slot)]);
    mSavedPlayerStates.push_back(std::move(copy));
}

void FPlayerStats::DeleteSaveSlot(int slot) {
    if (slot < 0 || slot >= static_cast<int>(mSavedPlayerStates.size())) return;
    // Later slots move down by one, so the old current index may now name another slot; switching
    // to slot 0 below settles that and reloads the working copy, dropping unsaved progress.
    mSavedPlayerStates.erase(mSavedPlayerStates.begin() + slot);
    if (mSavedPlayerStates.empty()) {
        mPendingSaveRooms.clear();
        mCurrentPlayerState.reset();
        return;
    }
    SwitchSaveSlot(0);
}

bool FPlayerStats::SwitchSaveSlot(int slot) {
    if (slot < 0 || slot > static_cast<int>(mSavedPlayerStates.size())) return false;
    // With two slots stored, asking for slot 2 appends one and plays on it, while slot 3 was
    // already refused above.
    if (slot == static_cast<int>(mSavedPlayerStates.size())) AddSaveSlot(static_cast<int>(SaveTypes::NORMAL));
    // Rooms waiting for a save belong to the slot played so far.
    mPendingSaveRooms.clear();
    // Must precede Reset, which picks the slot to load by this index.
    mCurrentSaveSlot = slot;
    Reset();
    return true;
}

bool FPlayerStats::SwitchToFirstSaveSlotOfType(int saveType) {
    const auto found = std::find_if(mSavedPlayerStates.begin(), mSavedPlayerStates.end(),
                                    [saveType](const FPlayerState& slot) { return slot.SaveType == saveType; });
    // Unlike SwitchSaveSlot with the count, a missing type creates no slot and leaves the current
    // one in play.
    if (found == mSavedPlayerStates.end()) return false;
    return SwitchSaveSlot(static_cast<int>(found - mSavedPlayerStates.begin()));
}

void FPlayerStats::FullWipePlayerState() {
    mSavedPlayerStates.clear();
    mPendingSaveRooms.clear();
    // With the list empty, index 0 makes the next SavePlayerState append the working copy, which
    // then is slot 0 and current again.
    mCurrentSaveSlot = 0;
}

void FPlayerStats::WipePlayerState() {
    Reset();
    if (!CurrentIndexInList()) return;
    const auto index = static_cast<std::size_t>(mCurrentSaveSlot);
    mSavedPlayerStates[index] = FPlayerState();
    // The new slot's values are played on as they stand: unlike a reload, no special effects are applied.
    mCurrentPlayerState = std::make_unique<FPlayerState>(mSavedPlayerStates[index]);
    // Reset loaded the dialogue positions of the old slot, so they are read again from the new
    // working copy.
    if (FApp::DialogManager && IsApplicationStats(this)) FApp::DialogManager->LoadDialogueIndices();
}

void FPlayerStats::Reset() {
    if (!CurrentIndexInList()) return;
    // The working copy is a separate object, so play never alters the stored slot directly. It
    // must be in place before the dialogue manager, the health check and the event below read it.
    SetCurrentPlayerState(
        std::make_unique<FPlayerState>(mSavedPlayerStates[static_cast<std::size_t>(mCurrentSaveSlot)]));
    if (FApp::DialogManager && IsApplicationStats(this)) FApp::DialogManager->LoadDialogueIndices();
    CheckLoadedPlayerState();
    TryCallStatsUpdated();
}

void FPlayerStats::CheckLoadedPlayerState() {
    // A slot stored with health 1 is played with 3, limited by MaxHealth; a stored 3 stays as it
    // is. Only the working copy changes, so the slot keeps 1 until the next save.
    if (Health() <= cLowHealth) SetHealth(cRecoveredHealth);
}

// Saving.

void FPlayerStats::SavePlayerState(FPersistentRoom* currentRoom, bool savePlayerData) {
    if (!CanSaveState() || !mCurrentPlayerState) return;
    // Without a room the pending ones are not recorded and go on waiting, yet the working copy is
    // still written back. A NoSave world leaves before anything is recorded or copied.
    if (currentRoom) {
        if (currentRoom->ProtoWorld().NoSave()) return;
        AddPendingSaveRoom(currentRoom);
        // Recording a room never adds pending rooms, but a copy keeps the walk safe whatever it calls.
        const std::vector<FPersistentRoom*> pending = std::move(mPendingSaveRooms);
        mPendingSaveRooms.clear();
        for (FPersistentRoom* room : pending) SaveRoom(*room, true);
    }
    // These three steps change the working copy, so they have to come before it is copied;
    // anything set later would miss this save.
    ApplySpecialEffects();
    mCurrentPlayerState->SerializedOutfits = OutfitHandler::Serialize();
    if (FApp::DialogManager && IsApplicationStats(this)) FApp::DialogManager->SaveDialogueIndices();

    FPlayerState copy(*mCurrentPlayerState);
    if (CurrentIndexInList())
        mSavedPlayerStates[static_cast<std::size_t>(mCurrentSaveSlot)] = std::move(copy);
    else
        mSavedPlayerStates.push_back(std::move(copy));

    // The slot list is up to date by now in either case; the flag only decides whether the player
    // data is saved as well.
    if (savePlayerData && FApp::PlayerData) {
        FApp::PlayerData->Save();
        if (FGameHooks::CheckAuth) FGameHooks::CheckAuth(false);
    }
}

void FPlayerStats::AddPendingSaveRoom(FPersistentRoom* room) {
    // Holds plain pointers without owning them, so a room must outlive its wait or be dropped
    // through ClearPendingSaveRooms. A room added twice is recorded once.
    if (room) AppendOnce(mPendingSaveRooms, room);
}

void FPlayerStats::HardSaveRoom(FPersistentRoom& room, bool saveUnitStates) {
    SaveRoom(room, saveUnitStates);
}

// Even without unit states the room counts as visited afterwards, and the resume point may move.
// From then on IsUnitAlive consults the dead units for this room.
void FPlayerStats::SaveRoom(FPersistentRoom& room, bool saveUnitStates) {
    if (!mCurrentPlayerState) return;
    if (saveUnitStates) SaveUnitStates(room);
    const std::string id = GetRoomIdentifier(room);
    std::vector<SavedRoomDesc>& visited = mCurrentPlayerState->VisitedRooms;
    // The entrance 0 is a placeholder: the loop below sets the real one, for a new entry as for a
    // room visited before.
    if (!HasVisitedRoom(id)) visited.push_back({id, 0});
    for (SavedRoomDesc& desc : visited)
        if (desc.ID == id) desc.EntranceUsed = room.CurrentEntranceIndex();
    MoveResumePoint(room);
}

// Needs a working copy, which SaveRoom has checked. It runs for each recorded room, so the last
// one that moves the point decides where play resumes.
void FPlayerStats::MoveResumePoint(const FPersistentRoom& room) {
    const FProtoWorld& world = room.ProtoWorld();
    const FProtoWorld* resumeWorld =
        FApp::WorldManager ? FApp::WorldManager->GetProtoWorld(mCurrentPlayerState->CurrentWorld) : nullptr;
    // A classic slot resumes at the start of its map pack until the player enters another pack.
    const bool keepsResumePoint =
        SaveType() == SaveTypes::CLASSIC && resumeWorld && resumeWorld->MapPack() == world.MapPack();
    // An unknown resume world compares as no pack at all, so even a classic slot then takes this
    // room.
    if (keepsResumePoint) return;
    mCurrentPlayerState->CurrentRoom = room.ProtoRoom().Name();
    mCurrentPlayerState->CurrentWorld = world.Name();
}

// Placed units and doors are recorded when the world saves all unit states or their prototype has
// the tag; units spawned during play are recorded without that test.
void FPlayerStats::SaveUnitStates(FPersistentRoom& room) {
    const bool everyUnit = room.ProtoWorld().SaveUnitStates();
    const auto recorded = [everyUnit](const FProtoUnitStartData& unit) {
        if (everyUnit) return true;
        const FProtoUnit* proto = unit.GetProtoUnit();
        return proto && proto->IsTag(std::string_view("ForceSaveState"));
    };
    for (const auto& unit : room.ProtoRoom().ProtoUnitStartDatas())
        if (unit && recorded(*unit)) SaveUnitState(*unit, room);
    for (const auto& unit : GetSpawnedUnitsForRoom(room))
        if (unit) SaveUnitState(*unit, room);
    for (const auto& door : room.ProtoRoom().ProtoDoorStartDatas())
        if (door && recorded(*door)) SaveUnitState(*door, room);
}

// A unit missing from the room at save time is taken as dead. DeadUnits keeps it away for good,
// since IsUnitAlive reads only that list; the temporary list does not affect that answer.
void FPlayerStats::SaveUnitState(const FProtoUnitStartData& unit, FPersistentRoom& room) {
    const std::string id = GetUnitIdentifier(unit, room);
    if (room.HasUnitAliveAndWell(id)) return;
    const FProtoUnit* proto = unit.GetProtoUnit();
    // A unit whose spawn conditions fail may be missing because it never appeared, so it is not
    // marked as dead for good.
    bool staysDead = proto && proto->CheckSpawnRequirements() && !Contains(mCurrentPlayerState->DeadUnits, id);
    const bool respawningEnemy = SaveType() == SaveTypes::CLASSIC && !room.ProtoRoom().EnemyEncounterRoom() && proto &&
                                 proto->IsTag(std::string_view("EnemyCharacter"));
    // In a classic slot, an enemy killed outside an encounter room comes back unless it carries
    // this tag. Other units, and enemies of encounter rooms, keep the result above.
    if (staysDead && respawningEnemy) staysDead = proto->IsTag(std::string_view("NoRespawnInClassic"));
    if (staysDead)
        mCurrentPlayerState->DeadUnits.push_back(id);
    else
        AppendOnce(mCurrentPlayerState->TemporarilyDeadUnits, id);
}

// Text form.

std::string FPlayerStats::Serialize() const {
    core::FLog::Log("SAVEDATALOGGING: Serializing playerstats.");
    std::string text = FPlayerStateXml::Write(mSavedPlayerStates);
    core::FLog::Log("SAVEDATALOGGING: Serialize complete, returning playerstats string.");
    return text;
}

void FPlayerStats::Deserialize(const std::string& xmlStr) {
    // Empty text leaves both the slots and HadOutOfDateSaves as they were, whereas text that fails
    // to read has already reset the flag.
    if (xmlStr.empty()) return;
    HadOutOfDateSaves = false;
    core::FLog::Log("SAVEDATALOGGING: Deserializing player stats.");
    FPlayerStateXml::ReadResult read = FPlayerStateXml::Read(xmlStr);
    if (!read.slots) {
        core::FLog::Log("SAVEDATALOGGING: Serializer cannot deserialize playerstats!! Raw text: " + xmlStr);
        return;
    }
    std::vector<FPlayerState> kept;
    for (FPlayerState& slot : *read.slots) {
        // Only lower versions are dropped, and the loop goes on with the remaining slots.
        if (slot.SaveVersion < cCurrentSaveVersion) {
            HadOutOfDateSaves = true;
            core::FLog::Log("SAVEDATALOGGING: Out of date saves detected. Exiting.");
            continue;
        }
        // The label counts kept slots: if the first of two is dropped, the second is labelled
        // "slot 0", its index in the new list.
        slot.BringIntoRange(fmt::format("slot {}", kept.size()));
        kept.push_back(std::move(slot));
    }
    // The list is replaced only once every slot has been handled. The working copy is not touched,
    // so a Reset or a slot switch is needed to play on what was read.
    mSavedPlayerStates = std::move(kept);
    mCurrentSaveSlot = 0;
}

// Rooms and units.

std::string FPlayerStats::GetRoomIdentifier(const FPersistentRoom& room) {
    return GetRoomIdentifier(room.ProtoRoom().Name(), room.ProtoWorld().Name());
}

std::string FPlayerStats::GetRoomIdentifier(std::string_view room, std::string_view world) {
    // Room "Cave" in world "Forest" gives "Forest|Cave": the world comes first although it is the
    // second argument. Saved slots hold these texts, so another format would no longer match their
    // entries.
    return std::string(world) + "|" + std::string(room);
}

std::string FPlayerStats::GetUnitIdentifier(const FProtoUnitStartData& unit, const FPersistentRoom& room) {
    return GetUnitIdentifier(unit, room.ProtoRoom().Name(), room.ProtoWorld().Name());
}

std::string FPlayerStats::GetUnitIdentifier(const FProtoUnitStartData& unit, std::string_view room,
                                            std::string_view world) {
    // The start position tells units of the same name apart. Moving or renaming a unit in the data
    // gives it a new identifier, and its recorded death or values no longer apply.
    return GetRoomIdentifier(room, world) + "|" + unit.Name + "|" + unit.Position.ToStringSimple();
}

bool FPlayerStats::HasVisitedRoom(const FPersistentRoom& room) const {
    return HasVisitedRoom(GetRoomIdentifier(room));
}

bool FPlayerStats::HasVisitedRoom(std::string_view roomIdentifier) const {
    return GetRoomDesc(roomIdentifier) != nullptr;
}

SavedRoomDesc* FPlayerStats::GetRoomDesc(std::string_view roomIdentifier) const {
    if (!mCurrentPlayerState) return nullptr;
    // The pointer leads into the VisitedRooms vector, so it must not be kept across a SaveRoom,
    // which may add an entry, or a change of working copy.
    for (SavedRoomDesc& desc : mCurrentPlayerState->VisitedRooms)
        if (desc.ID == roomIdentifier) return &desc;
    return nullptr;
}

bool FPlayerStats::IsUnitAlive(const FProtoUnitStartData& pusd, const FPersistentRoom& room) const {
    return IsUnitAlive(pusd, room.ProtoRoom().Name(), room.ProtoWorld().Name());
}

bool FPlayerStats::IsUnitAlive(const FProtoUnitStartData& pusd, std::string_view room, std::string_view world) const {
    if (!HasVisitedRoom(GetRoomIdentifier(room, world))) return true;
    return !Contains(Current().DeadUnits, GetUnitIdentifier(pusd, room, world));
}

void FPlayerStats::AddSpawnedUnit(std::shared_ptr<FProtoUnitStartData> pusd) {
    if (!pusd || !mCurrentPlayerState) return;
    // Built from the record's own room and world, as no room object is at hand. Two records with
    // equal name, place and position count as one.
    const std::string id = GetUnitIdentifier(*pusd, pusd->Room, pusd->World);
    const bool known = std::any_of(
        mCurrentPlayerState->SpawnedUnits.begin(), mCurrentPlayerState->SpawnedUnits.end(),
        [&id](const auto& unit) { return unit && GetUnitIdentifier(*unit, unit->Room, unit->World) == id; });
    if (!known) mCurrentPlayerState->SpawnedUnits.push_back(std::move(pusd));
}

std::vector<std::shared_ptr<FProtoUnitStartData>> FPlayerStats::GetSpawnedUnitsForRoom(
    const FPersistentRoom& room) const {
    std::vector<std::shared_ptr<FProtoUnitStartData>> units;
    for (const auto& unit : Current().SpawnedUnits)
        if (unit && unit->World == room.ProtoWorld().Name() && unit->Room == room.ProtoRoom().Name())
            units.push_back(unit);
    return units;
}

std::optional<std::string> FPlayerStats::GetSavedUnitInfo(const FProtoUnitStartData& unit, const FPersistentRoom* room,
                                                          std::string_view key) const {
    if (!ShouldSaveUnitInfo(room) || !mCurrentPlayerState) return "";
    // Without a room, the unit's own Room and World form the identifier; they must name the same
    // place for values stored with a room to be found.
    const std::string id = room ? GetUnitIdentifier(unit, *room) : GetUnitIdentifier(unit, unit.Room, unit.World);
    for (const SavedUnitInfoDesc& info : mCurrentPlayerState->SavedUnitInfo)
        if (info.UnitIdentifier == id) return info.GetValue(key);
    return "";
}

void FPlayerStats::SetSavedUnitInfo(const FProtoUnitStartData& unit, const FPersistentRoom* room, std::string_view key,
                                    std::string value) {
    if (!ShouldSaveUnitInfo(room) || !mCurrentPlayerState) return;
    const std::string id = room ? GetUnitIdentifier(unit, *room) : GetUnitIdentifier(unit, unit.Room, unit.World);
    std::vector<SavedUnitInfoDesc>& infos = mCurrentPlayerState->SavedUnitInfo;
    auto info = std::find_if(infos.begin(), infos.end(),
                             [&id](const SavedUnitInfoDesc& desc) { return desc.UnitIdentifier == id; });
    if (info == infos.end()) {
        infos.push_back({});
        // Appending may move the vector's storage and invalidate the iterator, so it is taken anew
        // from the end.
        info = infos.end() - 1;
        info->UnitIdentifier = id;
    }
    info->Set(key, std::move(value));
}

bool FPlayerStats::ShouldSaveUnitInfo(const FPersistentRoom* room) {
    // No room counts as allowed. While the boss lives, values are neither read nor written, so an
    // unfinished fight leaves none behind.
    return !(room && room->IsBossRoomWithLivingBoss());
}

void FPlayerStats::AddUnlockedDoor(std::string_view doorName) {
    const FProtoWorld* world = FGameHooks::World();
    if (!mCurrentPlayerState || !world) return;
    // Door "Gate" in world "Forest" is stored as "Forest_Gate", which keeps equal door names of
    // different worlds apart.
    AppendOnce(mCurrentPlayerState->UnlockedDoors, world->Name() + "_" + std::string(doorName));
}

}  // namespace game

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/FPlayerState.h"
#include "core/FXmlElement.h"
#include "data/FLootDesc.h"
#include "engine/Signal.h"
#include "math/FRequirement.h"

namespace game {

class FLootTable;
class FPersistentRoom;
class FProtoUnitStartData;

/// The player's progression: the save slots, which one is current, and the working copy of it on which the
/// whole game plays. Everything the game shows or changes during play is read from and written to the working
/// copy, which goes back into the slot list only when the game saves. It also makes the data's conditions by
/// their Type attribute and answers the statistics markup of localised texts.
///
/// The statistics of other player-data files (save recovery) are short-lived objects of their own that are
/// never made current.
class FPlayerStats : public math::IRequirementManager<FPlayerStats> {
public:
    enum class SaveTypes : int { NORMAL = 0, CLASSIC = 1 };

    static constexpr int cCurrentSaveVersion = FPlayerState::cCurrentSaveVersion;
    static constexpr int cHeartPiecesPerHeart = 4;
    static constexpr int cStartingHearts = 5;
    static constexpr int cHitpointsPerHeart = 1;
    /// The most maximum health a save is read with.
    static constexpr int cMaximumMaxHealth = cHitpointsPerHeart * 16;

    FPlayerStats();
    ~FPlayerStats() override;
    FPlayerStats(const FPlayerStats&) = delete;
    FPlayerStats& operator=(const FPlayerStats&) = delete;

    // Life cycle.

    /// Empties the slot list and makes a fresh working copy.
    void Init();
    /// Makes the state the working copy; a state re-applies the collectibles' special effects.
    void SetCurrentPlayerState(std::unique_ptr<FPlayerState> state);
    FPlayerState* CurrentPlayerState() const { return mCurrentPlayerState.get(); }
    const std::vector<FPlayerState>& SavedPlayerStates() const { return mSavedPlayerStates; }
    int CurrentSaveSlot() const { return mCurrentSaveSlot; }

    /// Raised with the working copy after the changes that the interface shows; a handler is held once.
    engine::Signal<FPlayerState&> StatsUpdatedAction;
    void TryCallStatsUpdated();

    // Values of the working copy. Without one they read as a new slot's and setting them does nothing.

    SaveTypes SaveType() const;
    void SetSaveType(SaveTypes type);
    /// Play time of the stored current slot (0 when the index lies outside the list); the setter writes the
    /// stored slot and the working copy, so that time reaches the slot without a save.
    double TotalGameTime() const;
    void SetTotalGameTime(double seconds);
    int MaxHealth() const;
    void SetMaxHealth(int value);
    int Health() const;
    /// Limited to 0..MaxHealth; `updatePlayer` has no effect.
    void SetHealth(int value, bool updatePlayer = false);
    int MaxCoins() const;
    void SetMaxCoins(int value);
    int Coins() const;
    void SetCoins(int value);
    int MaxKeyCards() const;
    void SetMaxKeyCards(int value);
    int KeyCards() const;
    void SetKeyCards(int value);
    int MaxRocks() const;
    void SetMaxRocks(int value);
    int Rocks() const;
    void SetRocks(int value);
    int MaxHoney() const;
    void SetMaxHoney(int value);
    int Honey() const;
    void SetHoney(int value);
    int CurrentChapter() const;
    void SetCurrentChapter(int value);
    virtual std::string CurrentCharacter() const;
    /// Remembers the character in use as the last one first.
    void SetCurrentCharacter(std::string name);
    std::string LastCharacter() const;
    void SetLastCharacter(std::string name);
    std::string CurrentWorld() const;
    void SetCurrentWorld(std::string name);
    std::string CurrentRoom() const;
    void SetCurrentRoom(std::string name);
    bool IsAtMaxHealth() const { return Health() >= MaxHealth(); }
    /// Held collectibles of the Figurine type.
    int NumberOfFigurines() const;
    /// False while the loaded world runs a boss encounter.
    static bool CanSaveState();

    /// The names of the working copy's collectibles; empty without one.
    virtual const std::vector<std::string>& Collectibles() const;
    virtual const std::vector<std::string>& DialogueIndices() const;
    virtual void SetDialogueIndices(std::vector<std::string> indices);

    /// What a public property holds, looked up by its name as data files write it.
    struct PropertyValue {
        /// False when no public property has that name.
        bool exists = false;
        /// Set when the property holds a 32-bit integer (an enumeration reads as its value); none for a text,
        /// list, flag or fraction.
        std::optional<int> integer;
    };
    virtual PropertyValue GetProperty(std::string_view name) const;

    // Collectibles.

    bool HasCollectible(std::string_view collectibleName) const;
    /// A collectible of that number exists and its name is among the slot's collectibles.
    virtual bool HasCollectible(int dbid) const;
    /// False for an empty, unknown or held name; otherwise adds it with its effects (heart pieces, permanent
    /// unlocks, analytics, completion) and raises the event.
    bool AddCollectible(const std::string& collectibleName);
    bool AddCollectible(int dbid);
    int GetNumberHeartPieceCollectibles() const;
    /// MaxHealth from the heart pieces held: (pieces + 20) / 4 hearts; Health stays.
    void CalculateMaximumHealth();
    /// The ammunition limits that collectibles raise, and the permanent unlocks of the profile.
    void ApplySpecialEffects();

    // Quests.

    /// The quest is neither completed nor current.
    virtual bool CanStartQuest(int questDBID) const;
    bool StartQuest(int questDBID);
    /// The working copy's current quests hold the quest.
    virtual bool HasQuest(int questDBID) const;
    bool HasCompletedQuest(int questDBID) const;
    /// False when completed, or when `mustHaveQuest` and not current; otherwise the quest's own conditions decide
    /// (false for an unknown quest).
    virtual bool CanCompleteQuest(int questDBID, bool mustHaveQuest) const;
    /// Moves a current quest that can complete to the completed ones and names its reward table, which the
    /// caller rolls; `loottable` is "" otherwise.
    bool CompleteQuest(int questDBID, std::string& loottable);

    // Ammunition: "Rock", "Honey" and "Coin".

    /// -1 for any other name.
    int GetAmmoAmount(std::string_view ammoName) const;
    /// False, taking nothing, when the stock is short; true and nothing taken for any other name.
    bool UseAmmoAmount(std::string_view ammoName, int amount);

    // Loot.

    std::vector<FLootDescRef> RollLootTable(const FLootTable* lootTable) const;
    void RollAndApplyLootTable(const FLootTable* lootTable);
    void EvaluateLoot(const FLootDesc& lootDesc);

    // Percentage complete of the working copy.

    float GetPercentComplete() const;
    std::string GetPercentCompleteString(bool singleLine) const;

    /// The statistics markup of localised texts: "CurrentCharacter", and "CharacterStat" with a CharacterName
    /// and the StatName "WeaponDamage"; none for anything else.
    std::optional<std::string> ParseSpecialXMLTag(const core::FXmlElement& node) const;

    /// A fresh condition of the kind the element's Type names exactly; null for a missing or unknown Type.
    std::unique_ptr<math::FRequirement<FPlayerStats>> AllocateRequirementForXmlElement(
        const core::FXmlElement& element) override;

    // Save slots.

    void AddSaveSlot(int saveType);
    void DuplicateSave(int slot);
    /// Appends a slot taken from elsewhere (the saves of another player-data file); the current slot stays.
    void AppendSaveSlot(const FPlayerState& slot) { mSavedPlayerStates.push_back(slot); }
    /// Removes the slot; slot 0 then becomes current, or the working copy null when none is left.
    void DeleteSaveSlot(int slot);
    /// False for a negative index or one above the count; the count itself first appends a NORMAL slot.
    bool SwitchSaveSlot(int slot);
    bool SwitchToFirstSaveSlotOfType(int saveType);
    /// Empties the slot list; the working copy stays.
    void FullWipePlayerState();
    /// Reloads the working copy, then puts a new slot in place of the current one and plays on it.
    void WipePlayerState();
    /// Makes a copy of the stored current slot the working copy, discarding what was not saved. Nothing when the
    /// current index lies past the list.
    void Reset();

    /// Writes the working copy back into the slot list, recording the pending rooms and `currentRoom` first,
    /// and marks the player data for saving when `savePlayerData`. Skipped in a boss encounter, and in a world
    /// whose prototype says NoSave.
    void SavePlayerState(FPersistentRoom* currentRoom, bool savePlayerData);
    /// The room is recorded at the next save.
    void AddPendingSaveRoom(FPersistentRoom* room);
    /// Forgets the rooms waiting for a save: the world calls this when it ends, so that no room of it reaches a
    /// later save.
    void ClearPendingSaveRooms() { mPendingSaveRooms.clear(); }
    const std::vector<FPersistentRoom*>& PendingSaveRooms() const { return mPendingSaveRooms; }
    /// Records one room now, without writing the working copy back.
    void HardSaveRoom(FPersistentRoom& room, bool saveUnitStates);

    /// The slot list in its text form.
    std::string Serialize() const;
    /// Replaces the slot list from its text form, dropping slots of older versions, with slot 0 current. A text
    /// that does not parse, is no slot array or holds values that do not convert changes nothing.
    void Deserialize(const std::string& xmlStr);
    /// Slots of an older version were dropped by the last read.
    bool HadOutOfDateSaves = false;
    /// A free name, not used by the game.
    std::string Name;

    // Rooms and units of the working copy.

    static std::string GetRoomIdentifier(const FPersistentRoom& room);
    static std::string GetRoomIdentifier(std::string_view room, std::string_view world);
    /// "world|room|name|x, y".
    static std::string GetUnitIdentifier(const FProtoUnitStartData& unit, const FPersistentRoom& room);
    static std::string GetUnitIdentifier(const FProtoUnitStartData& unit, std::string_view room,
                                         std::string_view world);
    bool HasVisitedRoom(const FPersistentRoom& room) const;
    bool HasVisitedRoom(std::string_view roomIdentifier) const;
    SavedRoomDesc* GetRoomDesc(std::string_view roomIdentifier) const;
    /// True in a room never visited; otherwise unless the unit is among the dead units.
    bool IsUnitAlive(const FProtoUnitStartData& pusd, const FPersistentRoom& room) const;
    bool IsUnitAlive(const FProtoUnitStartData& pusd, std::string_view room, std::string_view world) const;
    /// Appends the record unless one of the same identifier is there.
    void AddSpawnedUnit(std::shared_ptr<FProtoUnitStartData> pusd);
    std::vector<std::shared_ptr<FProtoUnitStartData>> GetSpawnedUnitsForRoom(const FPersistentRoom& room) const;
    /// "" when the unit may not keep values or has none; none when the key is absent.
    std::optional<std::string> GetSavedUnitInfo(const FProtoUnitStartData& unit, const FPersistentRoom* room,
                                                std::string_view key) const;
    void SetSavedUnitInfo(const FProtoUnitStartData& unit, const FPersistentRoom* room, std::string_view key,
                          std::string value);
    /// False in a boss room whose boss still lives.
    static bool ShouldSaveUnitInfo(const FPersistentRoom* room);
    /// Records the door of the loaded world by its name once, as "world_door".
    void AddUnlockedDoor(std::string_view doorName);

private:
    void SaveRoom(FPersistentRoom& room, bool saveUnitStates);
    void SaveUnitStates(FPersistentRoom& room);
    void SaveUnitState(const FProtoUnitStartData& unit, FPersistentRoom& room);
    void MoveResumePoint(const FPersistentRoom& room);
    bool CurrentIndexInList() const;
    void CheckLoadedPlayerState();
    /// Sets a count of the working copy limited to 0..its maximum, then raises the event.
    void SetClamped(int FPlayerState::*count, int FPlayerState::*maximum, int value);
    /// Sets a field of the working copy, raising the event when `notify`.
    template <class T>
    void SetField(T FPlayerState::*field, T value, bool notify) {
        if (!mCurrentPlayerState) return;
        (*mCurrentPlayerState).*field = std::move(value);
        if (notify) TryCallStatsUpdated();
    }
    /// The working copy, or a new slot's values to read when there is none.
    const FPlayerState& Current() const;

    std::unique_ptr<FPlayerState> mCurrentPlayerState;
    std::vector<FPersistentRoom*> mPendingSaveRooms;
    std::vector<FPlayerState> mSavedPlayerStates;
    int mCurrentSaveSlot = 0;
};

}  // namespace game

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/SavedRoomDesc.h"
#include "app/SavedUnitInfoDesc.h"

namespace game {

class FProtoUnitStartData;

/// One save slot: a playthrough's values, collectibles, quests, the world and room to resume in, the rooms
/// visited, the units that stay dead or were spawned during play, unlocked doors, per-unit values, dialogue
/// positions and outfits. The player statistics play on a copy of the current one.
class FPlayerState {
public:
    /// The format of a new slot; slots below it are dropped when read.
    static constexpr int cCurrentSaveVersion = 6;
    static constexpr int cStartingHealth = 5;
    static constexpr int cStartingMaxCoins = 999;
    static constexpr int cStartingMaxKeyCards = 99;
    static constexpr int cStartingMaxRocks = 20;
    static constexpr int cStartingRocks = 10;
    static constexpr int cStartingMaxHoney = 50;
    /// The most play time the clock shows: five figures of hours.
    static constexpr double cLongestPlayTimeSeconds = 99999.0 * 3600.0;

    FPlayerState() = default;
    /// A copy of every field: lists of their own, the same spawned-unit records, and no temporarily dead units.
    FPlayerState(const FPlayerState& other);
    FPlayerState& operator=(const FPlayerState& other);
    FPlayerState(FPlayerState&&) = default;
    FPlayerState& operator=(FPlayerState&&) = default;

    /// Held collectibles against collectible prototypes, 0 to 100; 0 without the table or with an empty one.
    float GetPercentComplete() const;
    /// The localised percentage text, a whole ".0" fraction removed (12.0 reads 12, 12.05 stays).
    std::string GetPercentCompleteString(bool singleLine) const;
    /// Brings read values back into the ranges play keeps them in (maximum health from a new slot's up to what heart
    /// pieces can give, a limit below zero back to a new slot's, the coin and key-card limits at most a new slot's,
    /// health and the counts from 0 up to their limits, play time from 0 to what the clock shows), with a warning that
    /// names the slot, the value, what was read and what it became. Everything else stays as read: a slot with a
    /// maximum health below zero would otherwise die again at every restart.
    void BringIntoRange(std::string_view slotName);

    /// The outfit text; none until the first save stores it.
    std::optional<std::string> SerializedOutfits;
    int SaveVersion = cCurrentSaveVersion;
    int SaveType = 0;
    double TotalGameTime = 0;
    int MaxHealth = cStartingHealth;
    int Health = cStartingHealth;
    int MaxCoins = cStartingMaxCoins;
    int Coins = 0;
    int MaxKeyCards = cStartingMaxKeyCards;
    int KeyCards = 0;
    /// Names of held collectibles, in the order collected.
    std::vector<std::string> Collectibles;
    std::string CurrentCharacter = "Garrick";
    std::string LastCharacter;
    int MaxRocks = cStartingMaxRocks;
    int Rocks = cStartingRocks;
    int MaxHoney = cStartingMaxHoney;
    int Honey = 0;
    int CurrentChapter = 0;
    /// World prototype and room to resume in; "" before the game has started.
    std::string CurrentWorld;
    std::string CurrentRoom;
    std::vector<std::string> UnlockedDoors;
    std::vector<int> CurrentQuests;
    std::vector<int> CompletedQuests;
    std::vector<std::string> DeadUnits;
    /// Units made during play that persist, shared with the units made from them.
    std::vector<std::shared_ptr<FProtoUnitStartData>> SpawnedUnits;
    /// Units gone without staying dead; only the working copy ever holds any.
    std::vector<std::string> TemporarilyDeadUnits;
    std::vector<SavedRoomDesc> VisitedRooms;
    /// "key|count" texts of the dialogue manager.
    std::vector<std::string> DialogueIndices;
    std::vector<SavedUnitInfoDesc> SavedUnitInfo;
};

}  // namespace game

/*
 * Keeps the player's running statistics on a working copy of a save slot and applies the rules of
 * play to it. Reads of the slot's values mostly go through Current(), which falls back to a new
 * slot's values when there is no working copy, while the clamped count setters do nothing then.
 * Those setters raise the stats-updated action, whose handlers may take the working copy away.
 * Making a slot current recalculates the rock and honey limits and adds permanent unlocks. Tables,
 * player data and world effects come from application-wide objects and hooks, many of them tested
 * before use because they may be absent.
 */
#include "app/FPlayerStats.h"

#include <algorithm>

#include "app/FApp.h"
#include "app/FGameHooks.h"
#include "app/FPlayerData.h"
#include "core/FEnum.h"
#include "core/FXmlElementExtensions.h"
#include "data/FLootTable.h"
#include "data/FProtoCollectibleManager.h"
#include "data/FProtoQuestManager.h"
#include "data/FProtoUnitManager.h"
#include "data/FProtoWeapon.h"
#include "data/FRequirementKinds.h"
#include "math/FRandom.h"
#include "text/FLoc.h"

namespace game {

namespace {

/// The one markup resolver of the statistics, installed once for every statistics object: it answers from the
/// application's statistics only, so that those read from other files never speak for the player.
const char cMarkupKey[] = "PlayerStats";
const int cMarkupOwner = 0;

// The limit before any pouch: a new slot's 20 gives way to 25 once the slot becomes current and
// the collectible table is there.
constexpr int cStartingMaxRocks = 25;
constexpr int cRocksPerPouch = 25;
/// The collectibles that each raise the rock limit, in the order they are counted.
constexpr int cRockPouchDBIDs[] = {425, 421, 420};
constexpr int cStartingMaxHoney = 50;
constexpr int cHoneyPerJar = 50;
constexpr int cHoneyJarDBID = 428;
constexpr float cHeartDialogueDelaySeconds = 0.1f;
const char cHeartDialogueUnit[] = "4HeartPiecesCollect";

template <class List, class Value>
bool Contains(const List& list, const Value& value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// A static object, so the reference that Current() returns stays valid.
const FPlayerState& NewSlotValues() {
    static const FPlayerState values;
    return values;
}

}  // namespace

FPlayerStats::FPlayerStats() {
    // The resolver captures nothing and looks the statistics up at each call, so it does not
    // depend on this object staying alive.
    text::FLoc::AddSpecialXMLNodeFunc(&cMarkupOwner, cMarkupKey,
                                      [](const core::FXmlElement& node) -> std::optional<std::string> {
                                          const FPlayerStats* stats = FApp::PlayerStats.get();
                                          return stats ? stats->ParseSpecialXMLTag(node) : std::nullopt;
                                      });
}

FPlayerStats::~FPlayerStats() = default;

void FPlayerStats::Init() {
    FullWipePlayerState();
    SetCurrentPlayerState(std::make_unique<FPlayerState>());
}

// The old working copy is destroyed here, so references from Collectibles() or DialogueIndices()
// must not be kept across the call. Null is accepted and leaves no working copy.
void FPlayerStats::SetCurrentPlayerState(std::unique_ptr<FPlayerState> state) {
    mCurrentPlayerState = std::move(state);
    if (!mCurrentPlayerState) return;
    // Comes before the analytics hook, so that the hook finds the recalculated limits and the
    // added unlocks.
    ApplySpecialEffects();
    if (FGameHooks::AnalyticsSync) FGameHooks::AnalyticsSync();
}

// Handlers get a reference to the working copy itself; code that goes on after this call has to
// test mCurrentPlayerState again.
void FPlayerStats::TryCallStatsUpdated() {
    if (mCurrentPlayerState && !StatsUpdatedAction.Empty()) StatsUpdatedAction.Raise(*mCurrentPlayerState);
}

const FPlayerState& FPlayerStats::Current() const {
    return mCurrentPlayerState ? *mCurrentPlayerState : NewSlotValues();
}

// Values.

void FPlayerStats::SetClamped(int FPlayerState::*count, int FPlayerState::*maximum, int value) {
    if (!mCurrentPlayerState) return;
    // The upper limit first, so that a negative maximum still gives 0.
    (*mCurrentPlayerState).*count = std::max(std::min(value, (*mCurrentPlayerState).*maximum), 0);
    // Raised even when clamping leaves the value as it was.
    TryCallStatsUpdated();
}

FPlayerStats::SaveTypes FPlayerStats::SaveType() const {
    return static_cast<SaveTypes>(Current().SaveType);
}
void FPlayerStats::SetSaveType(SaveTypes type) {
    if (mCurrentPlayerState) mCurrentPlayerState->SaveType = static_cast<int>(type);
}

// Read from the saved slot and not from the working copy; 0 when the current index is outside the
// list.
double FPlayerStats::TotalGameTime() const {
    return CurrentIndexInList() ? mSavedPlayerStates[static_cast<std::size_t>(mCurrentSaveSlot)].TotalGameTime : 0;
}
// Writes the saved slot first and then the working copy, so that the two agree; without a valid
// slot index neither changes.
void FPlayerStats::SetTotalGameTime(double seconds) {
    if (!CurrentIndexInList()) return;
    mSavedPlayerStates[static_cast<std::size_t>(mCurrentSaveSlot)].TotalGameTime = seconds;
    if (mCurrentPlayerState) mCurrentPlayerState->TotalGameTime = seconds;
}

int FPlayerStats::MaxHealth() const {
    return Current().MaxHealth;
}
void FPlayerStats::SetMaxHealth(int value) {
    SetField(&FPlayerState::MaxHealth, value, true);
}
int FPlayerStats::Health() const {
    return Current().Health;
}
void FPlayerStats::SetHealth(int value, bool /*updatePlayer*/) {
    SetClamped(&FPlayerState::Health, &FPlayerState::MaxHealth, value);
}
int FPlayerStats::MaxCoins() const {
    return Current().MaxCoins;
}
void FPlayerStats::SetMaxCoins(int value) {
    SetField(&FPlayerState::MaxCoins, value, false);
}
int FPlayerStats::Coins() const {
    return Current().Coins;
}
void FPlayerStats::SetCoins(int value) {
    SetClamped(&FPlayerState::Coins, &FPlayerState::MaxCoins, value);
}
int FPlayerStats::MaxKeyCards() const {
    return Current().MaxKeyCards;
}
void FPlayerStats::SetMaxKeyCards(int value) {
    SetField(&FPlayerState::MaxKeyCards, value, false);
}
int FPlayerStats::KeyCards() const {
    return Current().KeyCards;
}
void FPlayerStats::SetKeyCards(int value) {
    SetClamped(&FPlayerState::KeyCards, &FPlayerState::MaxKeyCards, value);
}
int FPlayerStats::MaxRocks() const {
    return Current().MaxRocks;
}
void FPlayerStats::SetMaxRocks(int value) {
    SetField(&FPlayerState::MaxRocks, value, true);
}
int FPlayerStats::Rocks() const {
    return Current().Rocks;
}
void FPlayerStats::SetRocks(int value) {
    SetClamped(&FPlayerState::Rocks, &FPlayerState::MaxRocks, value);
}
int FPlayerStats::MaxHoney() const {
    return Current().MaxHoney;
}
void FPlayerStats::SetMaxHoney(int value) {
    SetField(&FPlayerState::MaxHoney, value, false);
}
int FPlayerStats::Honey() const {
    return Current().Honey;
}
void FPlayerStats::SetHoney(int value) {
    SetClamped(&FPlayerState::Honey, &FPlayerState::MaxHoney, value);
}
int FPlayerStats::CurrentChapter() const {
    return Current().CurrentChapter;
}
void FPlayerStats::SetCurrentChapter(int value) {
    SetField(&FPlayerState::CurrentChapter, value, false);
}
std::string FPlayerStats::CurrentCharacter() const {
    return Current().CurrentCharacter;
}
void FPlayerStats::SetCurrentCharacter(std::string name) {
    if (!mCurrentPlayerState) return;
    // Has to come first, since the next line overwrites the name it keeps. Setting the same
    // character twice makes both names equal.
    mCurrentPlayerState->LastCharacter = mCurrentPlayerState->CurrentCharacter;
    mCurrentPlayerState->CurrentCharacter = std::move(name);
    TryCallStatsUpdated();
}
std::string FPlayerStats::LastCharacter() const {
    return Current().LastCharacter;
}
void FPlayerStats::SetLastCharacter(std::string name) {
    SetField(&FPlayerState::LastCharacter, std::move(name), false);
}
std::string FPlayerStats::CurrentWorld() const {
    return Current().CurrentWorld;
}
void FPlayerStats::SetCurrentWorld(std::string name) {
    SetField(&FPlayerState::CurrentWorld, std::move(name), false);
}
std::string FPlayerStats::CurrentRoom() const {
    return Current().CurrentRoom;
}
void FPlayerStats::SetCurrentRoom(std::string name) {
    SetField(&FPlayerState::CurrentRoom, std::move(name), false);
}

int FPlayerStats::NumberOfFigurines() const {
    const FProtoCollectibleManager* collectibles = FApp::ProtoCollectibleManager.get();
    if (!collectibles) return 0;
    return static_cast<int>(std::count_if(Collectibles().begin(), Collectibles().end(), [&](const std::string& name) {
        const FProtoCollectible* collectible = collectibles->GetProtoCollectible(name);
        return collectible && collectible->Type() == FProtoCollectible::Types::Figurine;
    }));
}

// Without a world or without the hook, saving is allowed; the encounter is asked about only while
// a world exists.
bool FPlayerStats::CanSaveState() {
    return !(FGameHooks::World() && FGameHooks::InBossEncounter && FGameHooks::InBossEncounter());
}

const std::vector<std::string>& FPlayerStats::Collectibles() const {
    return Current().Collectibles;
}
const std::vector<std::string>& FPlayerStats::DialogueIndices() const {
    return Current().DialogueIndices;
}
void FPlayerStats::SetDialogueIndices(std::vector<std::string> indices) {
    if (mCurrentPlayerState) mCurrentPlayerState->DialogueIndices = std::move(indices);
}

// Tells three cases apart: a known property with its integer, a known property without one, and an
// unknown name, which gives a default result. NumberOfFigurines is counted afresh on each request.
FPlayerStats::PropertyValue FPlayerStats::GetProperty(std::string_view name) const {
    struct IntegerProperty {
        std::string_view name;
        int (FPlayerStats::*read)() const;
    };
    static const IntegerProperty cIntegers[] = {
        {"MaxHealth", &FPlayerStats::MaxHealth},
        {"Health", &FPlayerStats::Health},
        {"MaxCoins", &FPlayerStats::MaxCoins},
        {"Coins", &FPlayerStats::Coins},
        {"MaxKeyCards", &FPlayerStats::MaxKeyCards},
        {"KeyCards", &FPlayerStats::KeyCards},
        {"MaxRocks", &FPlayerStats::MaxRocks},
        {"Rocks", &FPlayerStats::Rocks},
        {"MaxHoney", &FPlayerStats::MaxHoney},
        {"Honey", &FPlayerStats::Honey},
        {"CurrentChapter", &FPlayerStats::CurrentChapter},
        {"NumberOfFigurines", &FPlayerStats::NumberOfFigurines},
        {"CurrentSaveSlot", &FPlayerStats::CurrentSaveSlot},
    };
    // The other public properties, which hold no 32-bit integer.
    static const std::string_view cOthers[] = {
        "Name",          "TotalGameTime",        "CurrentCharacter",  "LastCharacter",
        "CurrentWorld",  "CurrentRoom",          "UnlockedDoors",     "Collectibles",
        "DeadUnits",     "TemporarilyDeadUnits", "CurrentQuests",     "CompletedQuests",
        "VisitedRooms",  "SavedUnitInfo",        "SpawnedUnits",      "DialogueIndices",
        "IsAtMaxHealth", "CurrentPlayerState",   "SavedPlayerStates", "HadOutOfDateSaves",
        "CanSaveState",
    };
    if (name == "SaveType") return {true, static_cast<int>(SaveType())};
    for (const IntegerProperty& property : cIntegers)
        if (property.name == name) return {true, (this->*property.read)()};
    if (Contains(cOthers, name)) return {true, std::nullopt};
    return {};
}

// Collectibles.

bool FPlayerStats::HasCollectible(std::string_view collectibleName) const {
    const FProtoCollectibleManager* collectibles = FApp::ProtoCollectibleManager.get();
    return collectibles && collectibles->GetProtoCollectible(collectibleName) &&
           Contains(Collectibles(), collectibleName);
}

bool FPlayerStats::HasCollectible(int dbid) const {
    const FProtoCollectibleManager* collectibles = FApp::ProtoCollectibleManager.get();
    // The slot stores names, so the number is first turned into a name.
    const FProtoCollectible* collectible = collectibles ? collectibles->GetProtoCollectibleByDBID(dbid) : nullptr;
    return collectible && Contains(Collectibles(), collectible->Name());
}

// Returns true only when the name was newly added; an empty name, one without a prototype or one
// already held changes nothing. The order below matters: the name is stored first, the effects
// follow, and the check for completion comes last.
bool FPlayerStats::AddCollectible(const std::string& collectibleName) {
    const FProtoCollectibleManager* collectibles = FApp::ProtoCollectibleManager.get();
    if (!mCurrentPlayerState || collectibleName.empty() || !collectibles) return false;
    const FProtoCollectible* collectible = collectibles->GetProtoCollectible(collectibleName);
    if (!collectible || Contains(mCurrentPlayerState->Collectibles, collectibleName)) return false;

    const std::size_t heldBefore = mCurrentPlayerState->Collectibles.size();
    const std::size_t prototypes = collectibles->ProtoCollectibles().size();
    mCurrentPlayerState->Collectibles.push_back(collectibleName);

    if (collectible->NumberHeartPieces() > 0) {
        const int maxBefore = MaxHealth();
        // Counts the pieces in the held list, so the new name must already be in it.
        CalculateMaximumHealth();
        // The new maximum is in place by now, so the gain is not clamped away: if the maximum goes
        // from 5 to 6, a health of 3 becomes 4.
        if (MaxHealth() > maxBefore) SetHealth(Health() + (MaxHealth() - maxBefore));
        if (FGameHooks::World()) {
            if (FGameHooks::FillPlayerHealth) FGameHooks::FillPlayerHealth();
            // Both hooks are tested now, because the delayed call uses TryShowDialogue without
            // another test.
            if (FGameHooks::DelayExecute && FGameHooks::TryShowDialogue)
                FGameHooks::DelayExecute(cHeartDialogueDelaySeconds,
                                         [] { FGameHooks::TryShowDialogue(cHeartDialogueUnit, ""); });
        }
    }
    // Goes to the player data, whose PermanentUnlocks ApplySpecialEffects adds to a slot that
    // becomes current.
    if (collectible->Permanent() && FApp::PlayerData) FApp::PlayerData->AddPermanentUnlock(collectibleName);
    if (FGameHooks::TrySendAnalytics) FGameHooks::TrySendAnalytics();
    TryCallStatsUpdated();

    // The working copy may have gone with a handler above; then there is nothing left to complete.
    const bool completesNow =
        mCurrentPlayerState && heldBefore != prototypes && mCurrentPlayerState->Collectibles.size() == prototypes;
    // With 120 prototypes, going from 119 held to 120 passes; a slot that was already full is not
    // announced again.
    if (completesNow && FGameHooks::World() && FGameHooks::SetHundredPercent) FGameHooks::SetHundredPercent();
    return true;
}

bool FPlayerStats::AddCollectible(int dbid) {
    const FProtoCollectibleManager* collectibles = FApp::ProtoCollectibleManager.get();
    const FProtoCollectible* collectible = collectibles ? collectibles->GetProtoCollectibleByDBID(dbid) : nullptr;
    return collectible && AddCollectible(collectible->Name());
}

int FPlayerStats::GetNumberHeartPieceCollectibles() const {
    const FProtoCollectibleManager* collectibles = FApp::ProtoCollectibleManager.get();
    if (!collectibles) return 0;
    int pieces = 0;
    for (const std::string& name : Collectibles())
        if (const FProtoCollectible* collectible = collectibles->GetProtoCollectible(name))
            pieces += collectible->NumberHeartPieces();
    return pieces;
}

// Starting hearts are turned into pieces so that one division covers both. The integer division
// drops an unfinished heart, so a piece raises the maximum only when it completes one; multiplying
// first would give part hearts. The result is built from the held list and constants, so repeated
// calls agree.
void FPlayerStats::CalculateMaximumHealth() {
    const int pieces = GetNumberHeartPieceCollectibles() + cHeartPiecesPerHeart * cStartingHearts;
    SetMaxHealth(pieces / cHeartPiecesPerHeart * cHitpointsPerHeart);
}

// Starts from the base limits and not from the stored ones, so running it again does not add the
// same pouch twice. Two pouches give 25 + 25 + 25 = 75 rocks, three give 100; the jar takes honey
// from 50 to 100.
void FPlayerStats::ApplySpecialEffects() {
    if (!FApp::ProtoCollectibleManager || !mCurrentPlayerState) return;
    SetMaxRocks(cStartingMaxRocks);
    for (const int pouch : cRockPouchDBIDs)
        if (HasCollectible(pouch)) SetMaxRocks(MaxRocks() + cRocksPerPouch);
    SetMaxHoney(cStartingMaxHoney + (HasCollectible(cHoneyJarDBID) ? cHoneyPerJar : 0));
    if (FApp::PlayerData) {
        // A copy: adding a permanent collectible may append to the list.
        const std::vector<std::string> unlocks = FApp::PlayerData->PermanentUnlocks;
        // Unlocks already held are refused as duplicates. Since a handler may remove the working
        // copy on the way, it matters that AddCollectible tests for it at each call.
        for (const std::string& name : unlocks) AddCollectible(name);
    }
}

// Quests.

bool FPlayerStats::CanStartQuest(int questDBID) const {
    // Keeps a quest from being taken up twice or again after completion. Without a working copy
    // the answer comes from a new slot's empty lists and is true, yet StartQuest still refuses.
    return !Contains(Current().CompletedQuests, questDBID) && !Contains(Current().CurrentQuests, questDBID);
}

bool FPlayerStats::StartQuest(int questDBID) {
    if (!mCurrentPlayerState || !CanStartQuest(questDBID)) return false;
    mCurrentPlayerState->CurrentQuests.push_back(questDBID);
    TryCallStatsUpdated();
    return true;
}

bool FPlayerStats::HasQuest(int questDBID) const {
    return Contains(Current().CurrentQuests, questDBID);
}

bool FPlayerStats::HasCompletedQuest(int questDBID) const {
    return Contains(Current().CompletedQuests, questDBID);
}

bool FPlayerStats::CanCompleteQuest(int questDBID, bool mustHaveQuest) const {
    // With mustHaveQuest false, a quest that was never started can pass, as long as its
    // requirements hold.
    if (HasCompletedQuest(questDBID) || (mustHaveQuest && !HasQuest(questDBID))) return false;
    const FProtoQuestManager* quests = FApp::ProtoQuestManager.get();
    const FProtoQuest* quest = quests ? quests->GetProtoQuestByDBID(questDBID) : nullptr;
    return quest && quest->CheckRequirements();
}

// Moves the quest from current to completed and hands back its loot table's text; nothing is
// rolled here. The output is cleared first, so a refusal leaves it empty.
bool FPlayerStats::CompleteQuest(int questDBID, std::string& loottable) {
    loottable.clear();
    if (!mCurrentPlayerState || !CanCompleteQuest(questDBID, true)) return false;
    const FProtoQuest* quest = FApp::ProtoQuestManager->GetProtoQuestByDBID(questDBID);
    if (!quest) return false;
    loottable = quest->LootTable();
    std::erase(mCurrentPlayerState->CurrentQuests, questDBID);
    mCurrentPlayerState->CompletedQuests.push_back(questDBID);
    return true;
}

// Ammunition.

int FPlayerStats::GetAmmoAmount(std::string_view ammoName) const {
    if (ammoName == "Rock") return Rocks();
    if (ammoName == "Honey") return Honey();
    if (ammoName == "Coin") return Coins();
    // -1 marks a name that has no stock, where 0 means a stock that is empty.
    return -1;
}

// Spends the whole amount or nothing: with 3 rocks, using 5 fails and leaves 3, using 2 leaves 1.
bool FPlayerStats::UseAmmoAmount(std::string_view ammoName, int amount) {
    using Setter = void (FPlayerStats::*)(int);
    Setter set = nullptr;
    if (ammoName == "Rock") set = &FPlayerStats::SetRocks;
    if (ammoName == "Honey") set = &FPlayerStats::SetHoney;
    if (ammoName == "Coin") set = &FPlayerStats::SetCoins;
    // Ammunition without a stock cannot run out, so its use succeeds and takes nothing.
    if (!set) return true;
    const int stock = GetAmmoAmount(ammoName);
    if (stock < amount) return false;
    (this->*set)(stock - amount);
    return true;
}

// Loot.

std::vector<FLootDescRef> FPlayerStats::RollLootTable(const FLootTable* lootTable) const {
    std::vector<FLootDescRef> results;
    if (!lootTable || !FApp::PlayerStats) return results;
    // Evaluated against the application's statistics, which need not be this object; the drops
    // land in results.
    lootTable->Evaluate(*FApp::PlayerStats, results, math::FRandom::Generic());
    return results;
}

void FPlayerStats::RollAndApplyLootTable(const FLootTable* lootTable) {
    // The range expression is evaluated once, so the roll is finished before the first drop is
    // applied and the drops cannot influence it. Empty references are skipped.
    for (const FLootDescRef& loot : RollLootTable(lootTable))
        if (loot) EvaluateLoot(*loot);
}

void FPlayerStats::EvaluateLoot(const FLootDesc& lootDesc) {
    const std::string& name = lootDesc.Name;
    if (name == "Coin") {
        SetCoins(Coins() + 1);
    } else if (name == "KeyCard") {
        SetKeyCards(KeyCards() + 1);
    } else if (name == "Health") {
        SetHealth(Health() + 1);
        // Health() is read back after clamping, so at full health the hook gets the maximum and
        // not one more.
        if (FGameHooks::World() && FGameHooks::SetPlayerHitPoints) FGameHooks::SetPlayerHitPoints(Health());
    } else if (name == "Rocks") {
        SetRocks(Rocks() + 1);
    } else if (name == "Honey") {
        SetHoney(Honey() + 1);
    } else {
        // Other names have to match a collectible kind, but the parsed kind is only a gate: the
        // DBID picks the collectible. An unknown name or a negative DBID drops the loot without a
        // message.
        FProtoCollectible::Types type{};
        if (!name.empty() && core::FEnum::TryParse(name, type) && lootDesc.DBID >= 0) AddCollectible(lootDesc.DBID);
    }
}

// Percentage and markup.

float FPlayerStats::GetPercentComplete() const {
    return Current().GetPercentComplete();
}

std::string FPlayerStats::GetPercentCompleteString(bool singleLine) const {
    return Current().GetPercentCompleteString(singleLine);
}

// An empty result means that the tag is not one of these or cannot be answered, as with a missing
// attribute, unit or weapon. WeaponDamage is the one stat answered here.
std::optional<std::string> FPlayerStats::ParseSpecialXMLTag(const core::FXmlElement& node) const {
    if (!node.IsElement()) return std::nullopt;
    if (node.Name() == "CurrentCharacter") return CurrentCharacter();
    if (node.Name() != "CharacterStat") return std::nullopt;
    const std::string character = core::FXmlElementExtensions::GetAttrib(node, "CharacterName", "");
    const std::string stat = core::FXmlElementExtensions::GetAttrib(node, "StatName", "");
    if (character.empty() || stat.empty() || !FApp::ProtoUnitManager) return std::nullopt;
    const FProtoUnit* unit = FApp::ProtoUnitManager->GetProtoUnit(character);
    if (!unit || stat != "WeaponDamage") return std::nullopt;
    const FProtoWeapon* weapon = unit->GetProtoWeapon();
    return weapon ? std::optional<std::string>(std::to_string(weapon->Damage)) : std::nullopt;
}

std::unique_ptr<math::FRequirement<FPlayerStats>> FPlayerStats::AllocateRequirementForXmlElement(
    const core::FXmlElement& element) {
    return FRequirementKinds::Allocate(element);
}

}  // namespace game

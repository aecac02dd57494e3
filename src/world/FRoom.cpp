// A room's states and picture, its step, spawning, removal, resets and unit look-ups.

#include "world/FRoom.h"

#include <algorithm>

#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitStartData.h"
#include "data/FProtoWorld.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "units/FUnit.h"
#include "units/FUnitAIBase.h"
#include "world/FTile.h"
#include "world/FWorld.h"
#include "world/FWorldUtil.h"

namespace game {

namespace {

// Runs a room from state changes to unit lifetime. Start data waits in mUnitsToSpawn until
// SpawnPass turns it into units in mUnits; RemoveUnit puts units in mUnitsToRemove, and they leave
// once their delay has run out or RemovePendingUnits forces them out. DoUpdate drives this in a
// fixed order, and also runs with a step of 0 to fill a room before it is shown or searched.
// SetRoomState decides what is visible and starts or stops the fade. Unit calls can change these
// lists, so several loops walk copies or re-check their bounds.
constexpr std::string_view cCollectibleAI = "Collectible";
constexpr std::string_view cPlayerCharacterTag = "PlayerCharacter";
constexpr std::string_view cEnemyTag = "EnemyCharacter";

}  // namespace

FRoom::~FRoom() = default;

// The static empty string gives the returned reference something lasting to point at before Create
// has set mProtoRoom.
const std::string& FRoom::Name() const {
    static const std::string none;
    return mProtoRoom ? mProtoRoom->Name() : none;
}

// Needs a living world: unlike SpawnUnit or RemoveDueUnits, it dereferences mWorld without a
// check.
const FProtoWorld& FRoom::ProtoWorld() const {
    return *mWorld->ProtoWorld();
}

void FRoom::OnDestroy() {
    // The fade runs on the room: it ends here with it.
    StopFade();
}

void FRoom::StopFade() {
    mFadeRoomRoutine.Stop();
    mFadeRoomRoutine = {};
}

// State and picture.

void FRoom::SetRoomState(RoomStates state, bool force, bool immediate) {
    // Setting the same state again does nothing unless forced, so a running fade is not restarted.
    // ResetRoom forces it because the room may already be unvisited and still need its units
    // spawned again.
    if (state == mState && !force) return;
    const RoomStates previous = mState;
    mState = state;
    // Any earlier fade ends before the new state acts; otherwise a leave fade could darken and
    // hide a room that has just become current again.
    StopFade();
    switch (state) {
        case RoomStates::Unvisited:
            // The units are spawned before the room is switched off, so an unvisited room already
            // holds them for look-ups and for the moment the player enters.
            if (!HasSpawnedUnits()) DoUpdate(0.0f);
            if (mRoomShouldFade) Go().SetActive(false);
            ShowUnits(false);
            // Returns rather than breaks, so CheckResetRoomEvents, which may remove locked doors,
            // does not run for an unvisited room.
            return;
        case RoomStates::Visited: {
            if (!HasSpawnedUnits()) DoUpdate(0.0f);
            Go().SetActive(true);
            // Only a room the player has just walked out of fades over 0.75 seconds. Coming from
            // Unvisited, or with `immediate`, the delay is 0: FadeRoom skips its loop and goes
            // straight to the final cover.
            const float delay = previous == RoomStates::Current && !immediate ? cLeaveFadeSeconds : 0.0f;
            mFadeRoomRoutine = StartTask(FadeRoom(delay));
            break;
        }
        case RoomStates::Current:
            Go().SetActive(true);
            SetCoverAlpha(0.0f);
            ShowUnits(true);
            break;
    }
    CheckResetRoomEvents();
}

// Raises the cover from 0 to cVisitedCoverAlpha over `delay` seconds of game time, then hides the
// units. They stay shown until the end, so their screen nodes are synced on the way.
engine::Task FRoom::FadeRoom(float delay) {
    FWorld* world = mWorld.Get();
    const float endTime = (world ? world->Gametime() : 0.0f) + delay;
    while (mWorld && mWorld->Gametime() < endTime) {
        co_await engine::NextFrame();
        co_await engine::NextFrame();
        // The world may have gone while the task was waiting, and the lines below read its clock.
        if (!mWorld) co_return;
        SyncUnitUINodes();
        if (mRoomShouldFade) {
            // With a delay of 0.75 and 0.25 seconds left, share is 1 - 0.25 / 0.75, about 0.67, so
            // the cover is about 0.33. A delay of 0 never gets here, as the loop condition fails
            // at once, so there is no division by zero.
            const float share = std::clamp(1.0f - (endTime - mWorld->Gametime()) / delay, 0.0f, 1.0f);
            SetCoverAlpha(cVisitedCoverAlpha * share);
        }
    }
    // Sets the exact end value, since the last frame inside the loop can fall short of it.
    if (mRoomShouldFade) SetCoverAlpha(cVisitedCoverAlpha);
    ShowUnits(false);
}

void FRoom::PlayerEnteredRoom(bool resetEnemies) {
    SetRoomState(RoomStates::Current, false, false);
    if (!resetEnemies) return;
    // The boss starts afresh with the enemies, enemy or not: a fight walked out of has ended, and only the boss's
    // intro gives back the input that the camera's glide into a boss room leaves off.
    const FProtoUnitStartData* boss = IsBossRoom() ? mProtoRoom->GetBossStartData() : nullptr;
    // Holds its own references, so a reset that changes mUnits cannot upset the loop or free a
    // unit in the middle of its call.
    const std::vector<engine::Ref<FUnit>> units = mUnits;
    for (const auto& unit : units) {
        const bool isBoss = boss && unit->StartData().get() == boss && unit->AliveAndWell();
        if (unit->IsTag(cEnemyTag) || isBoss) unit->FullReset();
    }
}

void FRoom::PlayerLeftRoom() {
    // Removals still waiting are carried out now, whatever delay they have left.
    RemovePendingUnits();
    // A dead player makes the change immediate, so the room takes its visited cover without the
    // leave fade. With no player at all the fade runs.
    const bool playerDead = FWorld::Player && FWorld::Player->HP() <= 0;
    SetRoomState(RoomStates::Visited, false, playerDead);
    if (IsBossRoom() && !mRoomEncounterFinished)
        if (FWorld* world = mWorld.Get()) world->EndBossEncounter(false);
}

void FRoom::SetTexture(engine::Texture* texture) {
    if (!texture) return;
    auto* sprite = Go().GetComponent<engine::SpriteRenderer>();
    if (!sprite) sprite = Go().AddComponent<engine::SpriteRenderer>();
    // Puts the object's origin half a tile in from the picture's lower left corner. For a room 10
    // tiles wide with a 320 pixel picture, the pivot is 0.05, which is 16 pixels or half of a 32
    // pixel tile. The lower limit of 1 avoids dividing by zero in a room without size.
    const engine::Vector2 pivot{0.5f / static_cast<float>(std::max(mWidth, 1)),
                                0.5f / static_cast<float>(std::max(mHeight, 1))};
    const engine::Rect whole{0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    sprite->SetSprite(engine::Sprite::Create(texture, whole, pivot, cPixelsPerTile).Get());
    // Under everything that stands in the room: a unit's order on its tile starts below 0.
    sprite->SetSortingOrder(cRoomPictureSortingOrder);
    mRoomSprite = sprite;
    // A picture may arrive after the state was set, when SetCoverAlpha had no sprite to act on, so
    // the cover for the present state is applied here.
    if (mState == RoomStates::Unvisited) SetCoverAlpha(1.0f);
    if (mState == RoomStates::Visited) SetCoverAlpha(cVisitedCoverAlpha);
}

bool FRoom::HasTexture() const {
    return mRoomSprite && mRoomSprite->GetSprite();
}

void FRoom::SetCoverAlpha(float alpha) {
    engine::SpriteRenderer* sprite = mRoomSprite.Get();
    if (!sprite) return;
    engine::Color color = sprite->GetColor();
    // Cover is the reverse of the sprite's own alpha: a cover of 0.5 leaves the picture half
    // opaque and the room active, while a cover of 1 gives alpha 0 and switches the whole room
    // object off.
    color.a = 1.0f - alpha;
    sprite->SetColor(color);
    Go().SetActive(1.0f - alpha > 0.0f);
}

void FRoom::ShowUnits(bool show) {
    const std::vector<engine::Ref<FUnit>> units = mUnits;
    for (const auto& unit : units) {
        unit->ShowUINode(show);
        // Only queues the unit with no delay; it goes in the next DoUpdate or RemovePendingUnits,
        // so mUnits does not change during this loop.
        if (!show && !unit->AliveAndWell()) RemoveUnit(unit.Get(), 0.0f);
    }
    if (engine::GameObject* holder = mUnitHolder.Get()) holder->SetActive(show);
}

void FRoom::SyncUnitUINodes() {
    const std::vector<engine::Ref<FUnit>> units = mUnits;
    for (const auto& unit : units) unit->SyncUINode(true);
}

// Update and spawning.

void FRoom::DoUpdate(float deltaTime) {
    // The order matters. Removals come first so that the encounter check sees who has gone, and
    // spawning comes before it so that enemies which can appear now are counted. Units spawned in
    // this step also get their first update in it.
    RemoveDueUnits();
    SpawnPass();
    CheckRoomEvents();
    UpdateUnits(deltaTime);
}

void FRoom::RemoveDueUnits() {
    FWorld* world = mWorld.Get();
    const float now = world ? world->Gametime() : 0.0f;
    // Walks backwards so that erasing an entry leaves the lower indices valid.
    for (int i = static_cast<int>(mUnitsToRemove.size()) - 1; i >= 0; --i) {
        // Removing one unit may drop further entries from this list, so the index is tested again
        // before use.
        if (i >= static_cast<int>(mUnitsToRemove.size())) continue;
        // Copied, because the entry is erased before its unit is used.
        const FUnitToRemove entry = mUnitsToRemove[static_cast<std::size_t>(i)];
        if (now - entry.Time < entry.Delay) continue;
        mUnitsToRemove.erase(mUnitsToRemove.begin() + i);
        if (entry.Unit) RemoveUnitImmediate(entry.Unit.Get());
        // Lets CheckRoomEvents look for remaining enemies. A direct RemoveUnitImmediate does not
        // set it.
        mUnitRemovedThisFrame = true;
    }
}

void FRoom::SpawnPass() {
    // Spawning makes units whose start may queue more start data: try what was queued when the pass began.
    const std::vector<std::shared_ptr<FProtoUnitStartData>> queued = mUnitsToSpawn;
    for (const auto& pusd : queued) {
        int newID = -1;
        // Failure leaves the start data queued for another try in the next pass; Success and
        // Ignored both take it off the queue.
        if (SpawnUnit(pusd, newID, false) == SpawnUnitResult::Failure) continue;
        // Searched again in the live queue, which may have changed while the unit was being made.
        const auto found = std::find(mUnitsToSpawn.begin(), mUnitsToSpawn.end(), pusd);
        if (found != mUnitsToSpawn.end()) mUnitsToSpawn.erase(found);
    }
    // Counts passes, not units: after one pass HasSpawnedUnits is true even if nothing could
    // appear.
    ++mTimesSpawned;
}

void FRoom::UpdateUnits(float deltaTime) {
    // Uses an index and reads the size each turn, because an update may add units, which are then
    // updated too, or remove some. The local reference keeps the unit alive if it removes itself.
    for (std::size_t i = 0; i < mUnits.size(); ++i) {
        engine::Ref<FUnit> unit = mUnits[i];
        unit->Update(deltaTime);
    }
}

void FRoom::AddActiveStartData(const std::shared_ptr<FProtoUnitStartData>& pusd) {
    if (std::find(mActiveStartDatas.begin(), mActiveStartDatas.end(), pusd) == mActiveStartDatas.end())
        mActiveStartDatas.push_back(pusd);
}

void FRoom::RemoveActiveStartData(const FProtoUnitStartData* pusd) {
    std::erase_if(mActiveStartDatas, [pusd](const auto& active) { return active.get() == pusd; });
}

void FRoom::AddUnit(std::shared_ptr<FProtoUnitStartData> pusd) {
    if (!pusd) return;
    mUnitsToSpawn.push_back(pusd);
    // Start data counts as active from the moment it is queued, which lets HasDoorAt find a door
    // that has not spawned yet.
    AddActiveStartData(pusd);
}

void FRoom::AddDoor(std::shared_ptr<FProtoDoorStartData> pdsd) {
    AddUnit(std::move(pdsd));
}

FRoom::SpawnUnitResult FRoom::SpawnUnit(std::shared_ptr<FProtoUnitStartData> pusd, int& newID, bool force) {
    newID = -1;
    FWorld* world = mWorld.Get();
    if (!pusd || !world) return SpawnUnitResult::Failure;
    FProtoUnit* proto = pusd->GetProtoUnit();
    if (!force) {
        FPlayerStats* stats = FApp::PlayerStats.get();
        // A collectible the player already owns is Ignored rather than a Failure, so it is dropped
        // from the queue instead of being tried again in each pass.
        if (!pusd->ProtoCollectible.empty() && proto && proto->AIType() == cCollectibleAI && stats &&
            stats->HasCollectible(pusd->ProtoCollectible))
            return SpawnUnitResult::Ignored;
        if (!pusd->ProtoUnit || !proto || !proto->CheckSpawnRequirements()) return SpawnUnitResult::Failure;
        if (proto->Obstructs() && !proto->IsTag(cPlayerCharacterTag)) {
            const FTile* tile = GetTile(pusd->Position);
            // Passable ground on a tile that is not passable means something is in the way, so an
            // obstructing unit waits for it to clear. Impassable ground does not hold the spawn
            // back, and the player's character is exempt.
            if (tile && tile->TerrainPassable() && !tile->GetPassable(nullptr, nullptr))
                return SpawnUnitResult::Failure;
        }
    }
    // The ID is taken after the checks, so a failed try does not use one up.
    const int id = world->GetNextUnitID();
    engine::Ref<FUnit> unit = MakeUnit(pusd, id);
    mUnits.push_back(unit);
    unit->Create(&Go(), "");
    unit->SetTilePosition(unit->TilePosition(), true);
    if (engine::GameObject* go = unit->GO())
        if (engine::GameObject* holder = mUnitHolder.Get()) go->SetParent(holder, true);
    if (const auto* door = dynamic_cast<const FProtoDoorStartData*>(pusd.get())) {
        if (door->CloseOnSpawn) unit->PlayAnim("Close", false, std::nullopt, true);
        const FPlayerStats* stats = FApp::PlayerStats.get();
        if (const FPlayerState* state = stats ? stats->CurrentPlayerState() : nullptr) {
            // A door "Gate" in a world "School" is looked up as "School_Gate"; if the player's
            // state lists it, the door appears unlocked.
            const std::string key = world->ProtoWorld()->Name() + "_" + door->Name;
            const auto& doors = state->UnlockedDoors;
            if (std::find(doors.begin(), doors.end(), key) != doors.end()) unit->SetDoorLocked(false);
        }
    }
    newID = id;
    return SpawnUnitResult::Success;
}

bool FRoom::SpawnSingleUnit() {
    for (std::size_t i = 0; i < mUnitsToSpawn.size(); ++i) {
        const auto pusd = mUnitsToSpawn[i];
        int newID = -1;
        if (SpawnUnit(pusd, newID, false) == SpawnUnitResult::Failure) continue;
        const auto found = std::find(mUnitsToSpawn.begin(), mUnitsToSpawn.end(), pusd);
        if (found != mUnitsToSpawn.end()) mUnitsToSpawn.erase(found);
        return true;
    }
    return false;
}

// Removal.

void FRoom::RemoveUnit(FUnit* unit, float delay) {
    if (!unit) return;
    const bool inRoom = std::any_of(mUnits.begin(), mUnits.end(), [unit](const auto& u) { return u.Get() == unit; });
    const bool pending = std::any_of(mUnitsToRemove.begin(), mUnitsToRemove.end(),
                                     [unit](const FUnitToRemove& entry) { return entry.Unit.Get() == unit; });
    // The first request wins: asking again for a unit already waiting does not change its delay.
    if (!inRoom || pending) return;
    FWorld* world = mWorld.Get();
    mUnitsToRemove.push_back({engine::Ref<FUnit>(unit), delay, world ? world->Gametime() : 0.0f});
}

void FRoom::RemoveUnitImmediate(FUnit* unit) {
    if (!unit) return;
    // Erasing the unit from mUnits may drop the last other reference, and its start data is still
    // read afterwards.
    engine::Ref<FUnit> keep(unit);
    // A unit that goes at once must not be removed a second time by a removal still waiting for it.
    std::erase_if(mUnitsToRemove, [unit](const FUnitToRemove& entry) { return entry.Unit.Get() == unit; });
    unit->RemoveFromTile();
    unit->Release();
    std::erase_if(mUnits, [unit](const auto& u) { return u.Get() == unit; });
    RemoveActiveStartData(unit->StartData().get());
}

void FRoom::RemovePendingUnits() {
    // Works on a copy because RemoveUnitImmediate erases entries from mUnitsToRemove.
    const std::vector<FUnitToRemove> pending = mUnitsToRemove;
    for (const FUnitToRemove& entry : pending) {
        if (!entry.Unit) break;
        RemoveUnitImmediate(entry.Unit.Get());
    }
    mUnitsToRemove.clear();
}

// Ends because each call takes the last unit out of mUnits; an empty reference in that list would
// make it loop forever.
void FRoom::ClearUnits() {
    while (!mUnits.empty()) RemoveUnitImmediate(mUnits.back().Get());
}

void FRoom::Release() {
    const std::vector<engine::Ref<FUnit>> units = mUnits;
    for (const auto& unit : units) unit->Release();
}

// Resets.

void FRoom::ResetRoom() {
    // Must come before LoadUnits, which skips start data that still has a unit in the room.
    ClearUnits();
    // Start data still waiting to spawn would be queued twice.
    mUnitsToSpawn.clear();
    mUnitsToRemove.clear();
    LoadUnits();
    ResetPlayerPos();
    mRoomEncounterFinished = false;
    // Back to 0 so that HasSpawnedUnits is false and the forced Unvisited state below spawns the
    // units at once. In the current room they appear with the next DoUpdate instead.
    mTimesSpawned = 0;
    if (mState != RoomStates::Current) SetRoomState(RoomStates::Unvisited, true, false);
}

bool FRoom::ResetUnit(FUnit* unit) {
    if (!unit || !GetUnitByID(unit->ID) || !unit->StartData()) return false;
    // The start data is held here before the unit goes, so it can be queued again after the
    // removal.
    const auto pusd = unit->StartData();
    RemoveUnitImmediate(unit);
    AddUnit(pusd);
    return true;
}

void FRoom::ResetPlayerPos() {
    FUnit* player = FWorld::Player.Get();
    if (!player) return;
    if (FUnitAIBase* ai = player->AI()) ai->StopActions();
    if (mEntrances.empty()) return;
    // The index is -1 until an entrance has been saved, and a loaded one may not fit the list;
    // both fall back to the first entrance.
    int index = mEntranceUsed;
    if (index < 0 || index >= static_cast<int>(mEntrances.size())) index = 0;
    const math::FPoint2 entrance = mEntrances[static_cast<std::size_t>(index)];
    if (engine::GameObject* go = player->GO()) {
        // The depth is kept, as an entrance only has x and y.
        const float depth = go->Position().z;
        go->SetPosition({static_cast<float>(entrance.x), static_cast<float>(entrance.y), depth});
    }
    // The object was moved directly, so the unit's tile position has to be brought into line with
    // it.
    player->SyncTilePosition();
}

void FRoom::UnitWaitingForReset(const FUnit& unit) {
    if (std::find(mUnitsWaitingForReset.begin(), mUnitsWaitingForReset.end(), unit.ID) == mUnitsWaitingForReset.end())
        mUnitsWaitingForReset.push_back(unit.ID);
}

void FRoom::UnitHasBeenReset(const FUnit& unit) {
    std::erase(mUnitsWaitingForReset, unit.ID);
}

// Look-ups.

FUnit* FRoom::GetUnitByID(int id) const {
    for (const auto& unit : mUnits)
        if (unit->ID == id) return unit.Get();
    return nullptr;
}

FUnit* FRoom::GetUnitFromGO(const engine::GameObject* go) const {
    int id = 0;
    return FWorldUtil::ParseUnitID(go, id) ? GetUnitByID(id) : nullptr;
}

FUnit* FRoom::GetUnitFromStartData(const FProtoUnitStartData* pusd) const {
    for (const auto& unit : mUnits)
        if (unit->StartData().get() == pusd) return unit.Get();
    return nullptr;
}

// Not a plain read: it may run a whole DoUpdate with a step of 0, which spawns and updates units,
// if the room has not had a spawn pass.
FUnit* FRoom::GetUnitByName(std::string_view name) {
    EnsureUnitIsReady(name);
    for (const auto& unit : mUnits)
        if (unit->Name == name) return unit.Get();
    return nullptr;
}

std::vector<FUnit*> FRoom::GetUnitsByName(std::string_view name) {
    EnsureUnitIsReady(name);
    std::vector<FUnit*> found;
    for (const auto& unit : mUnits)
        if (unit->Name == name) found.push_back(unit.Get());
    return found;
}

FUnit* FRoom::GetUnitByUniqueID(std::string_view uniqueID) {
    EnsureUnitIsReadyByUniqueID(uniqueID);
    for (const auto& unit : mUnits)
        if (unit->UniqueID() == uniqueID) return unit.Get();
    return nullptr;
}

void FRoom::EnsureUnitIsReady(std::string_view name) {
    if (!HasSpawnedUnits() && HasUnit(name)) DoUpdate(0.0f);
}

void FRoom::EnsureUnitIsReadyByUniqueID(std::string_view uniqueID) {
    if (!HasSpawnedUnits() && HasUnitByUniqueID(uniqueID)) DoUpdate(0.0f);
}

// Asks the map's unit list, not mUnits, so it can answer before anything has spawned. Units added
// at run time and doors are not covered.
bool FRoom::HasUnit(std::string_view name) const {
    if (!mProtoRoom) return false;
    const auto& datas = mProtoRoom->ProtoUnitStartDatas();
    return std::any_of(datas.begin(), datas.end(), [name](const auto& pusd) { return pusd && pusd->Name == name; });
}

bool FRoom::HasUnitByUniqueID(std::string_view uniqueID) const {
    if (!mProtoRoom) return false;
    for (const auto& pusd : mProtoRoom->ProtoUnitStartDatas())
        if (pusd && FPlayerStats::GetUnitIdentifier(*pusd, *this) == uniqueID) return true;
    return false;
}

// Looks at spawned units only; one that is still queued counts as absent.
bool FRoom::HasUnitAliveAndWell(std::string_view unitIdentifier) const {
    for (const auto& unit : mUnits)
        if (unit->StartData() && unit->AliveAndWell() &&
            FPlayerStats::GetUnitIdentifier(*unit->StartData(), *this) == unitIdentifier)
            return true;
    return false;
}

}  // namespace game

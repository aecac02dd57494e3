// The world's state, clock, fixed step and look-ups.

#include "world/FWorld.h"

#include <algorithm>

#include "anim/audio/FSoundManager.h"
#include "anim/sprites/FAnimationController.h"
#include "anim/sprites/FAnimationManager.h"
#include "app/FApp.h"
#include "app/FGameHooks.h"
#include "app/FPlayerStats.h"
#include "core/FLog.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitStartData.h"
#include "data/FProtoWorld.h"
#include "engine/Time.h"
#include "engine/platform/Screen.h"
#include "engine/tween/TweenEngine.h"
#include "hud/FHUD.h"
#include "math/FMath.h"
#include "ui2d/FNode.h"
#include "ui2d/FStage.h"
#include "units/FUnit.h"
#include "units/FUnitAIBase.h"
#include "units/actions/FUnitActionStunned.h"
#include "world/FTile.h"
#include "world/FWorldUtil.h"
#include "world/IWorldPage.h"

namespace game {

namespace {

constexpr int cPixelBlockDivisor = 5;
constexpr int cDefaultMaxPixelBlockSize = 80;
constexpr float cCameraGlideRate = 7.0f;
constexpr std::string_view cDumpIndent = "  ";
constexpr std::string_view cHundredPercentName = "100%";

}  // namespace

int FWorld::cMaxPixelBlockSize = cDefaultMaxPixelBlockSize;
// Static, so the player unit is shared across worlds; OnDestroy detaches it instead of ending it.
engine::Ref<FUnit> FWorld::Player;

FWorld::FWorld() = default;
FWorld::~FWorld() = default;

void FWorld::ResetStatics() {
    // Release has to come before the reference is cleared, as the pointer is gone afterwards.
    if (FUnit* player = Player.Get()) player->Release();
    Player = nullptr;
    sWorldMapGO = nullptr;
    sMapArrow = nullptr;
    sWorldMapParams.reset();
    cMaxPixelBlockSize = cDefaultMaxPixelBlockSize;
    IWorldPage::TouchHoldInterval = 0.2f;
}

// Null both when there is no world and when the app's world is of another type, so callers have to
// test the result.
FWorld* FWorld::Current() {
    return dynamic_cast<FWorld*>(FApp::World.Get());
}

IWorldPage* FWorld::WorldPage() {
    FHUD* hud = FApp::HUD.Get();
    return hud ? dynamic_cast<IWorldPage*>(hud->PageMeridianWorld.Get()) : nullptr;
}

void FWorld::OnMade() {
    FAppWorld::OnMade();
    InstallHooks();
}

void FWorld::Start() {
    // Pixels, not points: the pixelation works on the screen's pixels.
    cMaxPixelBlockSize = engine::Screen::Height() / cPixelBlockDivisor;
}

// State.

void FWorld::Pause(bool logic, bool anims) {
    // Only the wished-for state is recorded here. While someone holds the pause it has no visible
    // effect, but it is kept for the moment the last holder lets go.
    if (logic && anims)
        mUnheldState = GameState::PAUSED;
    else if (logic)
        mUnheldState = GameState::LOGIC_PAUSED;
    else
        mUnheldState = GameState::ANIM_PAUSED;
    ApplyPauseHolds();
}

// Does not drop any holders: the world stays PAUSED until each of them has called ReleasePause.
void FWorld::UnPause() {
    mUnheldState = GameState::RUNNING;
    ApplyPauseHolds();
}

void FWorld::HoldPause(const void* holder) {
    // A holder is listed once however often it asks, so holds do not nest: two HoldPause calls
    // from the same holder are undone by one ReleasePause.
    if (std::find(mPauseHolders.begin(), mPauseHolders.end(), holder) == mPauseHolders.end())
        mPauseHolders.push_back(holder);
    ApplyPauseHolds();
}

void FWorld::ReleasePause(const void* holder) {
    std::erase(mPauseHolders, holder);
    ApplyPauseHolds();
}

// Derives mState from the holders and the wished-for state, and has to run after either changes.
// If Pause(true, false) is called during a hold, mState stays PAUSED, then becomes LOGIC_PAUSED
// once the list is empty.
void FWorld::ApplyPauseHolds() {
    mState = mPauseHolders.empty() ? mUnheldState : GameState::PAUSED;
}

// The fixed step.

void FWorld::FixedUpdate() {
    // The player, the highlight and the room are stepped in every state, since only the clock is
    // gated here. They run before AdvanceClock and so still see the previous step's mGametime.
    const float dt = engine::Time::FixedDeltaTime();
    if (FUnit* player = Player.Get()) player->Update(dt);
    if (FUnit* indicator = mTileHighlight.Get()) indicator->Update(dt);
    if (FRoom* room = CurrentRoom()) room->DoUpdate(dt);
    GlideWorldMap(dt);
    if (mState != GameState::PAUSED) AdvanceClock(dt);
    UpdateEffects(dt);
    GlideCamera(dt);
}

// Not called while PAUSED. LOGIC_PAUSED freezes the game time and the manual tweens, yet the total
// play time in the statistics goes on counting; ANIM_PAUSED stops neither.
void FWorld::AdvanceClock(float dt) {
    if (mState != GameState::LOGIC_PAUSED) {
        mGametime += dt;
        engine::TweenEngine::StepManual(dt);
        const bool playerInput = Player && Player->InputEnabled();
        // The flag is set through a hook at any moment, but the announcement waits until both the
        // world and the player accept input. Clearing it first keeps the announcement from
        // repeating on the next step.
        if (HundredPercent && mInputEnabled && playerInput) {
            HundredPercent = false;
            if (ShowDungeonComplete) ShowDungeonComplete(std::string(cHundredPercentName));
            if (FApp::SoundManager) FApp::SoundManager->PlaySoundSet(cFanfare);
        }
    }
    if (FPlayerStats* stats = FApp::PlayerStats.get()) stats->SetTotalGameTime(stats->TotalGameTime() + dt);
}

void FWorld::GlideCamera(float dt) {
    engine::Camera* camera = mCamera.Get();
    if (!camera) return;
    if (mCameraTweening) {
        // A scripted tween moves the camera: the units' screen nodes follow it.
        if (FRoom* room = CurrentRoom()) room->SyncUnitUINodes();
        return;
    }
    engine::GameObject& go = camera->Go();
    // Moves a share of the remaining distance each step, so the camera slows as it nears its goal.
    // With dt = 0.02 the share is 0.14: from 10 units away it moves 1.4 and leaves 8.6. The clamp
    // keeps a step longer than 1/7 second from overshooting.
    const float share = std::clamp(cCameraGlideRate * dt, 0.0f, 1.0f);
    const engine::Vector3 p = go.Position();
    go.SetPosition(p + (mCurrentCenterPoint - p) * share);
}

void FWorld::LateUpdate() {
    // Skipped during a scripted tween, so that the position the tween has set is left alone.
    if (!mCameraTweening) SetCameraPosition(false, nullptr);
    // Nothing moves the camera between here and the drawing of the frame.
    if (const engine::Camera* camera = mCamera.Get()) mDrawnCameraPosition = camera->Go().Position();
}

void FWorld::UpdateEffects(float dt) {
    // Runs from the end, so erasing entry i shifts only entries that have already been updated.
    for (int i = static_cast<int>(mActiveEffects.size()) - 1; i >= 0; --i) {
        // A copy of the reference, not a reference into the vector, which would dangle if Update
        // caused an effect to be added and the storage to move.
        engine::Ref<FAnimationController> effect = mActiveEffects[static_cast<std::size_t>(i)];
        effect->Update(dt);
        if (effect->IsAnimating()) continue;
        if (engine::GameObject* go = effect->GO()) go->Destroy();
        mActiveEffects.erase(mActiveEffects.begin() + i);
    }
}

// Look-ups.

FUnit* FWorld::GetUnitByID(int id) const {
    // Negative IDs stand for no unit, like the -1 that SpawnUnitAtPosition sets at its start.
    if (id < 0) return nullptr;
    if (Player && Player->ID == id) return Player.Get();
    if (FRoom* room = CurrentRoom())
        if (FUnit* unit = room->GetUnitByID(id)) return unit;
    // The current room was tried first as the likeliest place; it comes round again here, which
    // costs time but cannot change the answer.
    for (const auto& room : mRooms)
        if (room)
            if (FUnit* unit = room->GetUnitByID(id)) return unit;
    return nullptr;
}

FUnit* FWorld::GetUnitByName(std::string_view name) const {
    if (Player && Player->Name == name) return Player.Get();
    if (FRoom* room = CurrentRoom())
        if (FUnit* unit = room->GetUnitByName(name)) return unit;
    for (const auto& room : mRooms)
        if (room)
            if (FUnit* unit = room->GetUnitByName(name)) return unit;
    return nullptr;
}

std::vector<FUnit*> FWorld::GetUnitsByName(std::string_view name) const {
    // A player of that name is returned alone: units in the rooms that share the name are not
    // gathered then.
    if (Player && Player->Name == name) return {Player.Get()};
    std::vector<FUnit*> units;
    for (const auto& room : mRooms) {
        if (!room) continue;
        const std::vector<FUnit*> found = room->GetUnitsByName(name);
        units.insert(units.end(), found.begin(), found.end());
    }
    return units;
}

FUnit* FWorld::GetUnitFromGO(const engine::GameObject* go) const {
    int id = 0;
    return FWorldUtil::ParseUnitID(go, id) ? GetUnitByID(id) : nullptr;
}

FTile* FWorld::GetTileFromGO(const engine::GameObject* go) const {
    if (!go) return nullptr;
    // Reverses the naming in FTile::SyncBoxCollider: "3, 7" leads to the tile at (3, 7). Only the
    // name is examined, so any object named like a cell resolves to that cell's tile.
    const math::FPoint2 point = math::FPoint2::Parse(go->Name());
    return point == math::FPoint2::invalid ? nullptr : GetTile(point);
}

FTile* FWorld::GetTile(math::FPoint2 position) const {
    // Where rooms overlap, the current room's tile wins, then that of the first room in the list.
    if (FRoom* room = CurrentRoom())
        if (FTile* tile = room->GetTile(position)) return tile;
    for (const auto& room : mRooms)
        if (room)
            if (FTile* tile = room->GetTile(position)) return tile;
    return nullptr;
}

FRoom* FWorld::GetRoomByID(int id) const {
    if (id < 0) return nullptr;
    for (const auto& room : mRooms)
        if (room && room->ID() == id) return room.Get();
    return nullptr;
}

FRoom* FWorld::GetRoomByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(mRooms.size())) return nullptr;
    return mRooms[static_cast<std::size_t>(index)].Get();
}

FRoom* FWorld::GetRoomFromPoint(math::FPoint2 point, bool requirePassableTerrain) const {
    // Goes strictly by list order, without favouring the current room. If rooms 0 and 1 both
    // contain the point and room 0 has a wall there, asking for passable terrain yields room 1,
    // otherwise room 0.
    for (const auto& room : mRooms) {
        if (!room) {
            core::FLog::Error("Room is null in GetRoomFromPoint!!!");
            continue;
        }
        if (!room->ContainsFPoint(point)) continue;
        if (!requirePassableTerrain) return room.Get();
        const FTile* tile = room->GetTile(point);
        if (tile && tile->TerrainPassable()) return room.Get();
    }
    return nullptr;
}

// Units.

void FWorld::RemoveUnit(FUnit* unit, float delay) {
    if (!unit) return;
    // The player is not taken out of a room here; its removal starts the reset task instead.
    if (unit == Player.Get()) {
        // The player is removed once: a second removal while the world reloads would build two worlds.
        if (mResetPlayerRoutine) return;
        // Zero and negative delays both select the default wait.
        const float wait = delay > 0.0f ? delay : cDefaultPlayerResetWait;
        mResetPlayerRoutine = StartTask(ResetPlayer(wait));
        // The handle is kept twice: mResetPlayerRoutine blocks a second reset, while the entry in
        // mTasks lets OnDestroy stop the task.
        mTasks.push_back(mResetPlayerRoutine);
        return;
    }
    FRoom* holder = nullptr;
    // The pointer is compared as well as the ID, so a different unit that carries the same ID is
    // not removed by mistake. A unit found in no room is left alone.
    if (FRoom* room = CurrentRoom(); room && room->GetUnitByID(unit->ID) == unit) holder = room;
    for (std::size_t i = 0; !holder && i < mRooms.size(); ++i)
        if (mRooms[i] && mRooms[i]->GetUnitByID(unit->ID) == unit) holder = mRooms[i].Get();
    if (holder) holder->RemoveUnit(unit, delay);
}

FRoom::SpawnUnitResult FWorld::SpawnUnitAtPosition(const std::string& unitName, math::FPoint2 pos, int& unitID,
                                                   bool force) {
    // Set before the first return, so a caller never reads a stale ID when there is no current
    // room.
    unitID = -1;
    FRoom* room = CurrentRoom();
    if (!room) return FRoom::SpawnUnitResult::Failure;
    auto pusd = std::make_shared<FProtoUnitStartData>();
    pusd->Name = unitName;
    pusd->ProtoUnit = unitName;
    pusd->Position = pos;
    pusd->Facing = AnimFacing::DOWN;
    return room->SpawnUnit(std::move(pusd), unitID, force);
}

// Other operations.

void FWorld::DelayExecute(float delaySeconds, std::function<void()> action) {
    // Calling an empty std::function would throw, so it is turned away before it can reach the
    // task.
    if (!action) return;
    // Short, zero and negative delays run the action at once, before DelayExecute returns; callers
    // have to be ready for its effects by then.
    if (delaySeconds < math::FMath::Epsilon) {
        action();
        return;
    }
    // The due time is on the game clock: a 3 second delay asked for at mGametime 12 falls due at
    // 15, and time spent with the clock stopped does not count.
    StartTask(DelayTask(mGametime + delaySeconds, std::move(action)));
}

// The action is taken by value so that it lives in the coroutine's frame; a reference would dangle
// once DelayExecute has returned.
engine::Task FWorld::DelayTask(float end, std::function<void()> action) {
    while (mGametime < end) co_await engine::NextFrame();
    action();
}

void FWorld::WillResignActive() {
    FHUD* hud = FApp::HUD.Get();
    IWorldPage* page = WorldPage();
    // The menu opens only when the world page is on top, so another page being shown is not
    // interrupted.
    if (hud && page && hud->TopPage() == hud->PageMeridianWorld.Get()) page->ShowPauseMenu();
}

void FWorld::Dump() const {
    FRoom* room = CurrentRoom();
    if (!room) {
        core::FLog::Log("MeridianWorld: No current room.");
        return;
    }
    core::FLog::Log("MeridianWorld: DUMP:");
    if (Player) Player->Dump(cDumpIndent);
    for (const auto& unit : room->Units()) unit->Dump(cDumpIndent);
}

// Hooks for the rest of the game.

void FWorld::InstallHooks() {
    // The hooks are global and can outlast this world, so they capture a weak reference and test
    // it on every call. Afterwards they answer null or false, or do nothing.
    engine::Weak<FWorld> self(this);
    FAnimatorWorld::SetLookup([self]() -> IAnimatorWorld* { return self.Get(); });
    FGameHooks::LoadedWorld = [self]() -> const FProtoWorld* { return self ? self->ProtoWorld() : nullptr; };
    FGameHooks::InBossEncounter = [self] { return self && self->InBossEncounter(); };
    FGameHooks::SetHundredPercent = [self] {
        if (self) self->HundredPercent = true;
    };
    FGameHooks::SetPlayerHitPoints = [](int hitPoints) {
        // Needs no world, because Player is static.
        if (Player) Player->SetHP(hitPoints);
    };
    FGameHooks::FillPlayerHealth = [self] {
        if (self) self->FillPlayerHealth();
    };
    FGameHooks::TryShowDialogue = [self](const std::string& unitName, const std::string& worldName) {
        // The hook takes the unit's name first, the method the world's; both are strings, so the
        // compiler would not notice a swap.
        if (self) self->TryShowDialogue(worldName, unitName, nullptr);
    };
    FGameHooks::SetPlayerCharacter = [self](const FProtoUnit& prototype, bool force) {
        if (self) self->SetPlayerCharacter(prototype.Name(), force);
    };
    FGameHooks::PlayerAttackTarget = [self]() -> const FProtoUnit* {
        FUnitAIBase* ai = Player ? Player->AI() : nullptr;
        // The target is looked up by ID on each call, so one that has since left the world gives
        // null instead of a dangling pointer.
        FUnit* target = self && ai ? self->GetUnitByID(ai->LastAttackTargetID()) : nullptr;
        return target ? target->ProtoUnit : nullptr;
    };
    FGameHooks::PlayerAttackTargetStunned = [self] {
        FUnitAIBase* ai = Player ? Player->AI() : nullptr;
        FUnit* target = self && ai ? self->GetUnitByID(ai->LastAttackTargetID()) : nullptr;
        FUnitAIBase* targetAI = target ? target->AI() : nullptr;
        return targetAI && targetAI->GetHasActionOfType<FUnitActionStunned>();
    };
}

// Mirrors InstallHooks: a hook added there has to be cleared here too.
void FWorld::UninstallHooks() {
    FAnimatorWorld::SetLookup(nullptr);
    FGameHooks::LoadedWorld = nullptr;
    FGameHooks::InBossEncounter = nullptr;
    FGameHooks::SetHundredPercent = nullptr;
    FGameHooks::SetPlayerHitPoints = nullptr;
    FGameHooks::FillPlayerHealth = nullptr;
    FGameHooks::TryShowDialogue = nullptr;
    FGameHooks::SetPlayerCharacter = nullptr;
    FGameHooks::PlayerAttackTarget = nullptr;
    FGameHooks::PlayerAttackTargetStunned = nullptr;
}

void FWorld::OnDestroy() {
    // Everything the world started ends with it; the player unit outlives it, detached.
    for (const engine::TaskHandle& task : mTasks) task.Stop();
    mTasks.clear();
    // Stopped separately, through its own handle.
    mDoorTransitionSafetyRoutine.Stop();
    DetachPlayerFromWorld();
    // A newer world may have installed its hooks before this one is destroyed. The lookup then
    // answers with that world, and clearing the hooks here would cut it off.
    if (FAnimatorWorld::Current() == this) UninstallHooks();
    // The world's units have gone with it; their cached animations need not stay.
    FAnimationManager::ClearLeastUsedUnits();
}

}  // namespace game

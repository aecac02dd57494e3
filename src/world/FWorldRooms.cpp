// Moving between rooms, through doors and to other maps, and recovering when the player dies or is caught.

#include "app/FApp.h"
#include "app/FGameUtil.h"
#include "app/FPlayerStats.h"
#include "core/FLog.h"
#include "data/FEntryData.h"
#include "data/FProtoRoom.h"
#include "data/FProtoUnit.h"
#include "data/FProtoWorld.h"
#include "data/FWorldManager.h"
#include "units/FUnit.h"
#include "units/FUnitAIBase.h"
#include "world/FTile.h"
#include "world/FWorld.h"
#include "world/IWorldPage.h"

namespace game {

namespace {

constexpr float cResetPixelPause = 0.25f;

FPlayerStats* Stats() {
    return FApp::PlayerStats.get();
}

// Init is started through FGameUtil and not as a task of the world, because callers have just had
// that world destroyed.
void StartWorldOnRelay(std::string worldName, std::optional<FPlayerStartParams> startParams) {
    FGameUtil::StartCoroutine(FWorld::Init(std::move(worldName), std::move(startParams)));
}

}  // namespace

// Makes a room the current one: the old room is left, the state saved, the player moved over and
// the camera sent after it. A null room changes nothing. Setting the same room again skips the
// leaving but still runs the entrance.
void FWorld::SetCurrentRoom(FRoom* newRoom, bool shouldSave, bool animateCamera) {
    if (!newRoom) return;
    FUnit* player = Player.Get();
    FRoom* current = CurrentRoom();
    if (current && current->ID() != newRoom->ID()) {
        if (player) player->RemoveFromTile();
        current->PlayerLeftRoom();
    }
    if (shouldSave) {
        // The save names the room being left, so it must come before mCurrentRoom changes.
        if (FPlayerStats* stats = Stats()) stats->SavePlayerState(current, true);
        // The list restarts at a save and takes in the new room just below. ResetPlayer resets the
        // rooms on it, that is, those entered since the last save.
        mRoomsVisitedSinceLastSave.clear();
    }
    // Walking back and forth between two rooms without saving lists each of them once.
    const bool listed = std::any_of(mRoomsVisitedSinceLastSave.begin(), mRoomsVisitedSinceLastSave.end(),
                                    [newRoom](const auto& room) { return room.Get() == newRoom; });
    if (!listed) mRoomsVisitedSinceLastSave.emplace_back(newRoom);

    mCurrentRoom = newRoom;
    if (player) {
        player->SetRoom(newRoom);
        player->SyncTilePosition();
        // Leaving the old room took the player off its tile; when that tile is the one it stands on still (it
        // crossed the border onto it), nothing above puts it back, and whatever lands there would not find it.
        if (player->TilesOccupying().empty()) player->AddToTile(player->TilePosition());
    }
    if (FUnit* indicator = mTileHighlight.Get()) indicator->SetRoom(newRoom);
    newRoom->PlayerEnteredRoom(shouldSave);

    SyncCameraExtents(-1.0f);
    // The callback may run after the world has gone, so it holds a weak reference and does nothing
    // then.
    engine::Weak<FWorld> self(this);
    SetCameraPosition(animateCamera, [self](engine::TweenBase* tween) {
        if (self) self->RoomTransitionComplete(tween);
    });
    if (!animateCamera)
        if (engine::Camera* camera = mCamera.Get()) camera->Go().SetPosition(mCurrentCenterPoint);
    if (IWorldPage* page = WorldPage()) page->RoomChanged();
    TintWorld(mBaseTileTint, false);
}

void FWorld::RoomTransitionComplete(engine::TweenBase* tween) {
    CameraMoveComplete(tween);
    if (FRoom* room = CurrentRoom()) room->PlayerEntranceComplete();
}

// Decides what follows a finished step: an entry on the tile that leads to another map comes
// first, then a change of room across the border.
void FWorld::PlayerMoveComplete(bool playerInControl) {
    ClearMoveIndicator();
    // Raised before the checks below, so a walk through a door is reported as finished even while
    // the camera is moving.
    mPlayerMoveCompleteAction.Raise();
    if (mCameraTweening) return;
    FUnit* player = Player.Get();
    FRoom* room = CurrentRoom();
    if (!player || !room) return;

    for (const FEntryData& entry : room->ProtoRoom().EntryDatas()) {
        if (entry.Position != player->TilePosition()) continue;
        // An entry that leads nowhere ends the search but still allows the change of room below.
        if (entry.LeadsTo.empty()) break;
        // "Cave.Door.2" splits into the map "Cave" and the entry "Door".
        const std::size_t dot = entry.LeadsTo.find('.');
        if (dot != std::string::npos) {
            FPlayerStartParams params;
            params.EntryPoint = entry.LeadsTo.substr(dot + 1);
            // A further point starts a third part that the entry name does not take.
            params.EntryPoint = params.EntryPoint.substr(0, params.EntryPoint.find('.'));
            params.ShowChapterTitle = entry.ShowChapterTitle;
            TryWorldTransition(entry.LeadsTo.substr(0, dot), nullptr, params);
            return;
        }
        core::FLog::Warning("Entry " + entry.Name +
                            "has LeadsTo property with incorrect formatting. Expected {Door Name}.{Target Unit "
                            "Name} received : " +
                            entry.LeadsTo);
        break;
    }

    FRoom* next = nullptr;
    math::FPoint2 pos;
    if (!CanTransitionToNewRoom(next, pos, math::FPoint2::zero, true)) return;
    mInputEnabled = false;
    // Ends what the unit was doing, so that it doesn't compete with the forced step into the next
    // room.
    if (FUnitAIBase* ai = player->AI()) ai->StopActions();
    SetCurrentRoom(next, playerInControl, true);
    ForceMovePlayerToPoint(pos, false, nullptr);
}

// Looks for a room across the border the player stands at. A playerPos of zero means the player's
// own tile. The two outputs are meaningful only when the result is true.
bool FWorld::CanTransitionToNewRoom(FRoom*& newRoom, math::FPoint2& newPlayerPos, math::FPoint2 playerPos,
                                    bool requirePassableTerrain) const {
    newRoom = nullptr;
    newPlayerPos = math::FPoint2::zero;
    FRoom* r = CurrentRoom();
    if (playerPos == math::FPoint2::zero && Player) playerPos = Player->TilePosition();
    if (!r) return false;
    math::FPoint2 step = math::FPoint2::zero;
    auto tryEdge = [&](bool onEdge, math::FPoint2 edgeStep) {
        // The first edge with a room behind it wins. In a corner the neighbour to the side is
        // therefore preferred, and the one above or below is used when there is none.
        if (newRoom || !onEdge) return;
        step = edgeStep;
        newPlayerPos = playerPos + step;
        newRoom = GetRoomFromPoint(newPlayerPos, requirePassableTerrain);
    };
    tryEdge(playerPos.x == r->X(), {-1, 0});
    tryEdge(playerPos.x == r->X() + r->Width() - 1, {1, 0});
    tryEdge(playerPos.y == r->Y(), {0, -1});
    tryEdge(playerPos.y == r->Y() + r->Height() - 1, {0, 1});
    // The second step carries the player past the border tile. In a room with x from 0 to 9, a
    // player at 9 finds the neighbour through tile 10 and is sent to 11.
    newPlayerPos = newPlayerPos + step;
    return newRoom != nullptr;
}

bool FWorld::CanTransitionToNewRoom() const {
    FRoom* room = nullptr;
    math::FPoint2 pos;
    return CanTransitionToNewRoom(room, pos, math::FPoint2::zero, true);
}

// Doors.

void FWorld::TryDoorTransition(FUnit* door) {
    if (!door || !Player || door->Locked()) return;
    mTasks.push_back(StartTask(DoDoorTransition(engine::Weak<FUnit>(door))));
}

// Walks the player onto the door with the input off. The walk ends in DoorTransitionFinished,
// called by the completed move or by the timer, whichever is first.
engine::Task FWorld::DoDoorTransition(engine::Weak<FUnit> door) {
    mInputEnabled = false;
    co_await engine::WaitSeconds{cDoorWalkDelay};
    // The timer runs on the world, so that it ends with it rather than touching a world that has gone.
    mDoorTransitionSafetyRoutine = StartTask(DoDoorTransitionSafetyTimer(engine::Weak<FWorld>(this)));
    // The handler is in place before the move starts, so even a move that completes at once is
    // noticed. If the door vanished during the wait, no move starts and the timer gives the input
    // back.
    mPlayerMoveCompleteAction.Add(this, &FWorld::DoorTransitionFinished);
    if (FUnit* target = door.Get()) ForceMovePlayerToPoint(target->TilePosition(), true, nullptr);
}

engine::Task FWorld::DoDoorTransitionSafetyTimer(engine::Weak<FWorld> world) {
    co_await engine::WaitSeconds{cDoorSafetySeconds};
    if (FWorld* self = world.Get()) self->DoorTransitionFinished();
}

// Undoes both ways of being called, so the one that comes second doesn't switch the input on in
// the middle of something else.
void FWorld::DoorTransitionFinished() {
    mInputEnabled = true;
    mPlayerMoveCompleteAction.Remove(this, &FWorld::DoorTransitionFinished);
    if (mDoorTransitionSafetyRoutine) mDoorTransitionSafetyRoutine.Stop();
    mDoorTransitionSafetyRoutine = {};
}

// Other maps and entries.

void FWorld::TryWorldTransition(const std::string& mapName, FUnit* door, FPlayerStartParams startParams) {
    const FWorldManager* catalogue = FApp::WorldManager.get();
    // A map the catalogue doesn't know is ignored, before the input is taken or the page dimmed.
    if (!catalogue || catalogue->ProtoWorlds().find(mapName) == catalogue->ProtoWorlds().end()) return;
    mTasks.push_back(StartTask(DoWorldTransition(mapName, engine::Weak<FUnit>(door), std::move(startParams))));
}

// The name and the parameters are taken by value because the coroutine outlives the call:
// PlayerMoveComplete passes a temporary name. The door is weak, as it may vanish before it is
// used.
engine::Task FWorld::DoWorldTransition(std::string mapName, engine::Weak<FUnit> door, FPlayerStartParams startParams) {
    if (FPlayerStats* stats = Stats()) stats->SavePlayerState(CurrentRoom(), true);
    mInputEnabled = false;
    if (FUnit* target = door.Get()) WalkPlayerToUnit(*target);
    DimPage(1.0f, cDimSeconds);
    co_await engine::WaitSeconds{cDimSeconds};

    // Another map needs a new world, which gets the start parameters. Within the same map the
    // player is just moved while the page is dark.
    if (!mProtoWorld || mapName != mProtoWorld->Name()) {
        FApp::DestroyWorld(false);
        StartWorldOnRelay(mapName, startParams);
        co_return;
    }
    mStartParams = startParams;
    FRoom* room = nullptr;
    math::FPoint2 tile = math::FPoint2::invalid;
    FindTransitionTarget(startParams, room, tile);
    if (!room) {
        // Nowhere to go within this map: give the player the screen and the controls back where it stands.
        core::FLog::Warning("FWorld::DoWorldTransition: no entry '" + startParams.EntryPoint + "' in " + mapName + ".");
        DimPage(0.0f, cDimSeconds);
        mInputEnabled = true;
        co_return;
    }
    // The position isn't reset here because the tile of the entry is set right after.
    if (room != CurrentRoom()) ForceChangeCurrentRoom(room, false);
    if (FUnit* player = Player.Get()) player->SetTilePosition(tile, true);
    if (FRoom* current = CurrentRoom()) current->PlayerEntranceComplete();
    PlayStartSound();
    DimPage(0.0f, cDimSeconds);
    if (FUnitAIBase* ai = Player ? Player->AI() : nullptr) ai->StopActions();
    // The controls come back once the page is bright again.
    co_await engine::WaitSeconds{cDimSeconds};
    mInputEnabled = true;
}

// Searches by entry name when one is given, otherwise for the room saved in the stats, provided
// the save belongs to this map. Without a match the outputs keep the caller's values, and a null
// room is how the caller learns of it.
void FWorld::FindTransitionTarget(const FPlayerStartParams& startParams, FRoom*& room, math::FPoint2& tile) const {
    const FPlayerStats* stats = Stats();
    for (const auto& candidate : mRooms) {
        if (!candidate) continue;
        if (!startParams.EntryPoint.empty()) {
            // The search goes on after a hit, so with a repeated name the last entry counts.
            for (const FEntryData& entry : candidate->ProtoRoom().EntryDatas())
                if (entry.Name == startParams.EntryPoint) {
                    room = candidate.Get();
                    tile = entry.Position;
                }
            continue;
        }
        if (stats && !stats->CurrentRoom().empty() && stats->CurrentWorld() == mProtoWorld->Name() &&
            candidate->Name() == stats->CurrentRoom()) {
            room = candidate.Get();
            tile = candidate->GetEntrance(candidate->EntranceUsed());
        }
    }
}

void FWorld::ForceChangeCurrentRoom(FRoom* room, bool setPlayerPos) {
    SetCurrentRoom(room, true, false);
    if (FUnit* player = Player.Get()) SetPlayerCharacter(player->ProtoUnit, false);
    SetupPlayer();
    // Placing the player comes after SetupPlayer, the same order as in DoResetPlayerNoSwitchRooms.
    if (setPlayerPos && room) room->ResetPlayerPos();
}

// Death and capture.

engine::Task FWorld::ResetPlayer(float waitTime) {
    mInputEnabled = false;
    co_await engine::WaitSeconds{waitTime};
    PixelateCamera(cMaxPixelBlockSize);
    co_await engine::WaitSeconds{cResetPixelPause};
    DimPage(1.0f, cDimSeconds);
    if (FPlayerStats* stats = Stats()) stats->Reset();
    co_await engine::WaitSeconds{cDimSeconds};

    if (mBossEncounter) EndBossEncounter(false);
    // A copy is walked, so the loop isn't disturbed if resetting a room changes the list.
    const std::vector<engine::Weak<FRoom>> visited = mRoomsVisitedSinceLastSave;
    for (const auto& room : visited)
        if (FRoom* r = room.Get()) r->ResetRoom();
    // Settled before the world is destroyed, because the last fallback reads mProtoWorld. It is
    // read after the reset of the stats, so it names the world they hold then.
    std::string resumeWorld = Stats() ? Stats()->CurrentWorld() : std::string();
    // A player who dies before the first save has no resume world: the game's first world takes it in.
    if (resumeWorld.empty() && FApp::WorldManager && FApp::WorldManager->DefaultWorldName)
        resumeWorld = *FApp::WorldManager->DefaultWorldName;
    if (resumeWorld.empty() && mProtoWorld) resumeWorld = mProtoWorld->Name();
    FApp::DestroyWorld(false);
    StartWorldOnRelay(resumeWorld, std::nullopt);
}

void FWorld::ResetPlayerNoSwitchRooms() {
    mTasks.push_back(StartTask(DoResetPlayerNoSwitchRooms()));
}

// Restarts the current room behind a dark page without rebuilding the world, unlike ResetPlayer,
// which destroys it and starts another.
engine::Task FWorld::DoResetPlayerNoSwitchRooms() {
    mInputEnabled = false;
    if (IWorldPage* page = WorldPage()) page->ShowBossHealth(false);
    DimPage(1.0f, cDimSeconds);
    co_await engine::WaitSeconds{cDimSeconds};

    FRoom* room = CurrentRoom();
    // The room is saved before the stats are reset and before the room itself is, so the save
    // records it as it was when the player was caught.
    if (FPlayerStats* stats = Stats(); stats && room) stats->HardSaveRoom(*room, false);
    if (FPlayerStats* stats = Stats()) stats->Reset();
    if (room) room->ResetRoom();
    SetupPlayer();
    if (room) room->ResetPlayerPos();
    DimPage(0.0f, cDimSeconds);
    co_await engine::WaitSeconds{cDimSeconds};

    // The room is fetched again because the current one may have changed during the wait.
    if (FRoom* current = CurrentRoom()) current->PlayerEntranceComplete();
    mInputEnabled = true;
    // The player has an input switch of its own besides the world's flag, and both are turned on.
    if (FUnit* player = Player.Get()) player->EnableInput(true);
}

}  // namespace game

// Taps and holds on the world, the move indicator, hit flashes, path searches, circle queries and the player's
// character.

#include <algorithm>

#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitManager.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "units/FUnit.h"
#include "units/FUnitAIBase.h"
#include "units/FUnitActionBase.h"
#include "units/FUnitActionMakers.h"
#include "world/FTile.h"
#include "world/FWorld.h"
#include "world/FWorldShaders.h"
#include "world/IWorldPage.h"

namespace game {

namespace {

// Passes taps and holds on the world to the player's AI, and keeps one marker for where the player
// is heading: a tile highlight or a flashing unit. A hold sets mSilentMove so that the next tile
// marker is suppressed, and the marker setter uses the flag up. Flashes and forced moves run as
// tasks over several frames, so they hold units and actions weakly and look at them again after
// each wait. The path search, circle queries and character changes are called directly and finish
// within the call.
constexpr std::string_view cFlashShader = FWorldShaders::cFlash;
constexpr std::string_view cDefaultShader = FWorldShaders::cDefault;
constexpr std::string_view cVisName = "Vis";
constexpr float cFlashSeconds = 0.2f;
constexpr float cCharacterCycleInterval = 0.25f;
constexpr std::string_view cPoofEffect = "PoofEffect";
constexpr std::string_view cCharacterTag = "PlayerCharacter";

// Swaps the shader on the sprite of the unit's "Vis" child. Each link may be missing, a null unit
// included, and then nothing changes, which is why the flash tasks can pass a unit that has gone
// while they waited.
void SetVisShader(FUnit* unit, std::string_view shaderName) {
    engine::GameObject* go = unit ? unit->GO() : nullptr;
    engine::GameObject* vis = go ? go->Find(cVisName) : nullptr;
    auto* sprite = vis ? vis->GetComponent<engine::SpriteRenderer>() : nullptr;
    engine::Shader* shader = FWorldShaders::Find(shaderName);
    if (!sprite || !shader) return;
    if (engine::Material* material = sprite->InstanceMaterial()) material->SetShader(shader);
}

}  // namespace

// Only PAUSED is refused here; ANIM_PAUSED still lets input through. A true result also guarantees
// a player with an AI, which the tap and hold handlers dereference without another check.
bool FWorld::CanTakeInput() const {
    if (!mInputEnabled || mState == GameState::PAUSED) return false;
    FUnit* player = Player.Get();
    return player && player->AliveAndWell() && player->AI();
}

bool FWorld::HandleWorldTap(engine::Vector3 screenPos, bool force) {
    if (!CanTakeInput()) return false;
    // Cleared before the AI sees the tap, since a hold may have left the flag set without any
    // marker call to use it up.
    mSilentMove = false;
    if (Player->AI()->HandleWorldTap(screenPos, true, force) != FUnitAIBase::InputResult::Handled) return false;
    // A tap the AI reports as Handled leaves no marker behind; with any other result the marker
    // stays as it is and the caller gets false.
    ClearMoveIndicator();
    return true;
}

bool FWorld::HandleWorldHold(engine::Vector3 screenPos) {
    if (!CanTakeInput()) return false;
    mSilentMove = true;
    if (Player->AI()->HandleWorldTap(screenPos, false, false) != FUnitAIBase::InputResult::Handled) return false;
    ClearMoveIndicator();
    return true;
}

bool FWorld::SetMoveIndicator(math::FPoint2 point) {
    ClearMoveIndicator();
    // A silent move still removes the old marker above, but draws no new one. The flag covers one
    // call, so the next move is marked again unless another hold sets it.
    if (mSilentMove) {
        mSilentMove = false;
        return true;
    }
    FTile* tile = GetTile(point);
    mPlayerCurrentMoveIndicator = tile;
    FUnit* indicator = mTileHighlight.Get();
    // A point outside the tiles leaves no marker at all, as the old one is already cleared and the
    // stored tile is null.
    if (!tile || !indicator) return true;
    if (engine::GameObject* go = indicator->GO())
        go->SetPosition({static_cast<float>(tile->Position().x), static_cast<float>(tile->Position().y), 0.0f});
    indicator->SyncTilePosition();
    indicator->SetVisible(true);
    indicator->PlayAnim("Spawn", false, 0, true);
    return true;
}

bool FWorld::SetMoveIndicator(FUnit* unit) {
    mPlayerCurrentUnitIndicator = unit;
    // The handle is kept so that ClearMoveIndicator can stop the flashing, which otherwise goes on
    // for as long as the unit is marked and exists.
    mPlayerCurrentUnitFlashRoutine = StartTask(FlashMarkedUnit());
    return true;
}

engine::Task FWorld::FlashMarkedUnit() {
    while (mPlayerCurrentUnitIndicator) {
        auto flash = DoFlashUnit(mPlayerCurrentUnitIndicator);
        co_await flash;
    }
}

// Clears one kind of marker per call, the tile before the unit. The tile highlight is one reused
// unit, so it is hidden rather than destroyed.
void FWorld::ClearMoveIndicator() {
    if (mPlayerCurrentMoveIndicator) {
        mPlayerCurrentMoveIndicator = nullptr;
        if (FUnit* indicator = mTileHighlight.Get()) indicator->SetVisible(false);
        return;
    }
    FUnit* marked = mPlayerCurrentUnitIndicator.Get();
    if (!marked || !marked->GO()) return;
    mPlayerCurrentUnitFlashRoutine.Stop();
    // The routine may have been stopped while the flash shader was on, and it will not reach its
    // own line that restores the default, so that is done here.
    SetVisShader(marked, cDefaultShader);
    mPlayerCurrentUnitFlashRoutine = {};
    mPlayerCurrentUnitIndicator = nullptr;
}

void FWorld::FlashUnit(FUnit* unit) {
    if (unit) StartTask(DoFlashUnit(engine::Weak<FUnit>(unit)));
}

// One flash is 0.2 seconds lit and 0.2 seconds normal, so a marked unit blinks every 0.4 seconds.
// The trailing wait is what separates the flashes when FlashMarkedUnit runs them back to back. A
// pause delays the start of a flash, but is not looked at again once it has begun.
engine::Task FWorld::DoFlashUnit(engine::Weak<FUnit> unit) {
    while (mState == GameState::PAUSED || mState == GameState::ANIM_PAUSED) co_await engine::NextFrame();
    if (!unit || !unit->GO() || !unit->GO()->Find(cVisName)) co_return;
    SetVisShader(unit.Get(), cFlashShader);
    co_await engine::WaitSeconds{cFlashSeconds};
    SetVisShader(unit.Get(), cDefaultShader);
    co_await engine::WaitSeconds{cFlashSeconds};
}

void FWorld::ResetUnitShader(FUnit* unit) {
    SetVisShader(unit, cDefaultShader);
}

FPather::PathResult FWorld::FindPath(FUnit* unit, math::FPoint2 startPosition, FUnit* targetUnit,
                                     math::FPoint2 goalPosition, int range, const std::vector<int>* ignoreUnits,
                                     FPath& resultPath, bool singleAxis, bool checkUnits) {
    FPather* pather = mPather.get();
    if (!pather) return FPather::PathResult::Fail;
    const math::FPoint2 window{cPathWindowX, cPathWindowY};
    // The search is limited to a window around the start, cut down to the current room when there
    // is one. A goal outside that box is not brought into it; the box alone is clamped.
    math::FPoint2 minTile = startPosition - window;
    math::FPoint2 maxTile = startPosition + window;
    if (FRoom* room = CurrentRoom()) {
        minTile = room->ClampPoint(minTile);
        maxTile = room->ClampPoint(maxTile);
    }
    resultPath.Clear();
    // The pather is shared by all searches of this world, so what the last one left is cleared
    // before this one's ignored units are added. Adding them first would lose them.
    pather->CleanUp();
    if (ignoreUnits) pather->AddIgnoreUnits(*ignoreUnits, false);
    return pather->FindPath(startPosition, goalPosition, unit, targetUnit, resultPath, range, false, minTile, maxTile,
                            singleAxis, checkUnits);
}

int FWorld::GetUnitsByCircleCast(engine::Vector2 pos, float radius, std::vector<FUnit*>& unitsHit) {
    unitsHit.clear();
    // Both circle queries fill the same member buffer, so the hits are copied into the caller's
    // list before another query overwrites them. The list gets one entry per matching collider: an
    // owner with two solid colliders in the circle appears twice.
    const int count = engine::Physics2D::OverlapCircle(pos, radius, mCollidersHit);
    for (int i = 0; i < count; ++i) {
        engine::Collider2D* collider = mCollidersHit[static_cast<std::size_t>(i)];
        if (!collider || collider->IsTrigger()) continue;
        if (FUnit* unit = GetUnitFromGO(collider->Owner())) unitsHit.push_back(unit);
    }
    return static_cast<int>(unitsHit.size());
}

int FWorld::GetTilesByCircleCast(engine::Vector2 pos, float radius, std::vector<FTile*>& tilesHit,
                                 bool onlyObstructing) {
    tilesHit.clear();
    const int count = engine::Physics2D::OverlapCircle(pos, radius, mCollidersHit);
    for (int i = 0; i < count; ++i) {
        engine::Collider2D* collider = mCollidersHit[static_cast<std::size_t>(i)];
        // Triggers count as tiles unless onlyObstructing is set, whereas the unit query above
        // always skips them.
        if (!collider || (onlyObstructing && collider->IsTrigger())) continue;
        if (FTile* tile = GetTileFromGO(collider->Owner())) tilesHit.push_back(tile);
    }
    return static_cast<int>(tilesHit.size());
}

void FWorld::SetPlayerCharacter(FProtoUnit* proto, bool force) {
    FUnit* player = Player.Get();
    if (!player) return;
    player->ChangeProto(proto, force);
    FPlayerStats* stats = FApp::PlayerStats.get();
    if (proto && stats && stats->CurrentCharacter() != proto->DisplayName()) stats->SetCurrentCharacter(proto->Name());
    if (IWorldPage* page = WorldPage()) page->SyncSpecialWeaponButton();
}

void FWorld::SetPlayerCharacter(const std::string& protoName, bool force) {
    FProtoUnit* proto = FApp::ProtoUnitManager ? FApp::ProtoUnitManager->GetProtoUnit(protoName, true) : nullptr;
    if (proto) SetPlayerCharacter(proto, force);
}

void FWorld::PlayPlayerAs(const std::string& protoName, bool force) {
    FProtoUnit* proto = FApp::ProtoUnitManager ? FApp::ProtoUnitManager->GetProtoUnit(protoName, true) : nullptr;
    FUnit* player = Player.Get();
    if (!proto || !player) return;
    // Only an unlocked proto tagged as a player character goes through SetPlayerCharacter and so
    // reaches the saved stats. Anything else changes the player's figure alone, and the stats go
    // on naming the character chosen before.
    if (proto->IsTag(cCharacterTag) && proto->CheckUnlockRequirements()) {
        SetPlayerCharacter(proto, force);
        return;
    }
    player->ChangeProto(proto, force);
    if (IWorldPage* page = WorldPage()) page->PlayerFigureChanged();
}

void FWorld::CyclePlayerCharacter() {
    FPlayerStats* stats = FApp::PlayerStats.get();
    if (!stats || stats->LastCharacter().empty()) return;
    // With a last switch at 10.0, a request at 10.2 is dropped and one at 10.3 goes through; a gap
    // of exactly 0.25 is still too short. The time is stored before the lookup, so a name that
    // finds no proto also starts the wait.
    if (mGametime - mLastCharacterCycle <= cCharacterCycleInterval) return;
    mLastCharacterCycle = mGametime;
    FProtoUnit* previous =
        FApp::ProtoUnitManager ? FApp::ProtoUnitManager->GetProtoUnit(stats->LastCharacter(), true) : nullptr;
    if (!previous) return;
    SetPlayerCharacter(previous, true);
    if (FUnit* player = Player.Get()) {
        const engine::Vector3 p = player->Position();
        SpawnEffect(std::string(cPoofEffect), {p.x, p.y}, FTile::cFXSortOrder);
    }
}

}  // namespace game

namespace game {

// Without a player or an AI nothing happens, and moveCompleteAction is not called. A move that
// cannot be made or queued still goes on to FinishForcedMove with a null action, which ends at
// once, restores the collision and runs the callback.
void FWorld::ForceMovePlayerToPoint(math::FPoint2 point, bool checkCollision, Action moveCompleteAction) {
    FUnit* player = Player.Get();
    FUnitAIBase* ai = player ? player->AI() : nullptr;
    if (!ai) return;
    // FinishForcedMove turns this back on under the same checkCollision value, so the two must be
    // changed together.
    if (!checkCollision) player->SetObstructs(false);
    engine::Ref<FUnitActionBase> move;
    if (FUnitActionMakers::MakeMove)
        move = FUnitActionMakers::MakeMove(GetNextActionID(), *player, point, checkCollision, checkCollision);
    const bool queued = move && ai->AddAction(move.Get());
    // Success and failure end the same way: the action has left the queue.
    mTasks.push_back(StartTask(FinishForcedMove(engine::Weak<FUnitActionBase>(queued ? move.Get() : nullptr),
                                                checkCollision, std::move(moveCompleteAction))));
}

engine::Task FWorld::FinishForcedMove(engine::Weak<FUnitActionBase> move, bool checkCollision,
                                      Action moveCompleteAction) {
    // The move counts as over when the action is destroyed, has left the AI's queue, or the player
    // or its AI is gone. The queue is read afresh each frame, as other actions may come and go in
    // it.
    auto inQueue = [move] {
        FUnitAIBase* ai = Player ? Player->AI() : nullptr;
        if (!move || !ai) return false;
        const auto& actions = ai->Actions();
        return std::any_of(actions.begin(), actions.end(), [&move](const auto& a) { return a.Get() == move.Get(); });
    };
    while (inQueue()) co_await engine::NextFrame();
    if (!checkCollision && Player) Player->SetObstructs(true);
    if (moveCompleteAction) moveCompleteAction();
}

void FWorld::WalkPlayerToUnit(FUnit& target) {
    FUnit* player = Player.Get();
    FUnitAIBase* ai = player ? player->AI() : nullptr;
    // Up to the unit rather than onto its tile, which a door holds: a path there would find no way in.
    if (ai) ai->DoMoveToPoint(&target, 0, false);
}

}  // namespace game

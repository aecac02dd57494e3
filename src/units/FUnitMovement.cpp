/*
 * Moves a unit in the world and keeps two records of its place in step: the object's continuous
 * position and the tile it is registered on. Both MoveTowards overloads ask CheckMove whether the
 * end of the step is clear, shift the object, then call SyncTilePosition, which leaves the old
 * tiles and joins the new one. Pushing works in whole tiles: CanPush finds the end tile and Push
 * hands it to the AI as a knockback action. Sight, adjacency and facing queries read the same two
 * records, and path and push queries start from the tile, so it has to be current before they run.
 */
#include <algorithm>
#include <cmath>

#include "anim/sprites/FAnimationController.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitStartData.h"
#include "data/FProtoWeapon.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "units/FUnit.h"
#include "units/FUnitAIBase.h"
#include "units/FUnitActionBase.h"
#include "units/FUnitActionMakers.h"
#include "units/actions/FUnitActionWait.h"
#include "world/FPather.h"
#include "world/FRoom.h"
#include "world/FTile.h"
#include "world/FWorld.h"

namespace game {

namespace {

constexpr float cTolerance = FUnitAIBase::cMoveTolerance;
/// Units whose centre lies less than this ahead of the probe are behind the mover's front and do not stop it.
constexpr float cAheadOfProbe = 0.5f;
constexpr float cTileProbeRadius = 0.4f;
constexpr float cPushProbeRadius = 0.2f;
// Added to the radius before it is doubled, so it takes 0.1 off the distance between two units in
// all.
constexpr float cEdgeRadiusMargin = 0.05f;
/// What a single-axis edge distance reports for a point off both axes: not reachable along one.
constexpr float cOffAxisDistance = 1000.0f;
constexpr float cPostKnockbackWait = 0.5f;
// On a unit-length direction, 0.5 is the cosine of 60 degrees, so a component passes when the
// direction lies less than 60 degrees from that axis.
constexpr float cDirectionThreshold = 0.5f;

engine::Vector2 Flat(engine::Vector3 v) {
    return {v.x, v.y};
}

// A zero vector comes back as zero instead of dividing by zero, so two units at the same point
// give no direction rather than NaN.
engine::Vector2 Normalised(engine::Vector2 v) {
    const float length = glm::length(v);
    return length > 0 ? v / length : engine::Vector2(0, 0);
}

engine::Vector2 PointOf(math::FPoint2 p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

// Each axis is judged alone, so diagonals are possible: (0.7, 0.7) gives a step of (1, 1), while
// (0.9, 0.4) gives (1, 0). Exactly 0.5 still counts as no step.
int SignStep(float component) {
    if (std::fabs(component) <= cDirectionThreshold) return 0;
    return component > 0 ? 1 : -1;
}

}  // namespace

// ---- Tiles ----

void FUnit::SetTilePosition(math::FPoint2 newPosition, bool force) {
    // Nothing is re-registered while the unit stays within one tile. With force it leaves and
    // rejoins even the same tile, and the object is also put on the tile's centre with its z kept.
    if (newPosition == mTilePosition && !force) return;
    // Has to come before the assignment below, because it saves the old mTilePosition as
    // LastTilePosition.
    RemoveFromTile();
    mTilePosition = newPosition;
    AddToTile();
    if (force && mGO) {
        const engine::Vector3 at = mGO->Position();
        mGO->SetPosition({static_cast<float>(newPosition.x), static_cast<float>(newPosition.y), at.z});
    }
}

void FUnit::SyncTilePosition() {
    if (!mGO) return;
    SetTilePosition(FPoint2Extensions::ToFPoint2(Flat(mGO->Position())), false);
}

void FUnit::RemoveFromTile() {
    LastTilePosition = mTilePosition;
    // A copy: the tiles' messages may move this unit again.
    const std::vector<engine::Weak<FTile>> tiles = std::move(mTilesOccupying);
    // The member list is empty before any tile is told, so an entry added from within RemoveUnit
    // is not wiped afterwards.
    mTilesOccupying.clear();
    for (const auto& weakTile : tiles)
        if (FTile* tile = weakTile.Get()) tile->RemoveUnit(this);
}

void FUnit::AddToTile(math::FPoint2 position) {
    // Zero stands for "the unit's own tile", so tile (0, 0) is reached here only when the unit
    // itself is on it.
    if (position == math::FPoint2::zero) position = mTilePosition;
    FRoom* room = Room();
    FTile* tile = room ? room->GetTile(position) : nullptr;
    // Without a room or a tile at that point the unit is registered nowhere new, and
    // mCurrentTileType keeps its last value.
    if (!tile) return;
    const bool already = std::any_of(mTilesOccupying.begin(), mTilesOccupying.end(),
                                     [tile](const engine::Weak<FTile>& t) { return t.Get() == tile; });
    if (!already) mTilesOccupying.emplace_back(tile);
    mCurrentTileType = tile->TileType();
    tile->AddUnit(this);
}

engine::Vector2 FUnit::LastTilePositionVector() const {
    return PointOf(LastTilePosition);
}

void FUnit::SetRoom(FRoom* room) {
    // A null room is ignored, so the unit keeps its former room and world. Otherwise the world is
    // taken from the room, which keeps the two consistent.
    if (!room) return;
    mRoom = room;
    mWorld = room->World();
    // The room's own object, not its unit holder: hiding the room's units must not hide the player.
    if (mGO && room->Owner()) mGO->SetParent(room->Owner(), true);
}

// ---- Positions ----

engine::Vector3 FUnit::Position() const {
    // Until there is an object the tile coordinates serve as the position; one tile is one world
    // unit, with the tile's centre at its whole-number coordinates.
    if (mGO) return mGO->Position();
    return {static_cast<float>(mTilePosition.x), static_cast<float>(mTilePosition.y), 0};
}

engine::Vector2 FUnit::Position2() const {
    return Flat(Position());
}

engine::Vector2 FUnit::CenterPoint() const {
    const engine::CircleCollider2D* collider = Collider();
    return collider ? collider->WorldCenter() : engine::Vector2(0, 0);
}

float FUnit::DistanceFromTileCenter() const {
    return glm::length(Position2() - PointOf(mTilePosition));
}

void FUnit::SnapToTileCenter() {
    PutObjectAt(PointOf(mTilePosition));
}

void FUnit::PutObjectAt(engine::Vector2 point) {
    if (!mGO) return;
    mGO->SetPosition({point.x, point.y, mGO->Position().z});
}

void FUnit::MoveObjectBy(engine::Vector2 delta) {
    if (!mGO) return;
    mGO->SetPosition(mGO->Position() + engine::Vector3(delta.x, delta.y, 0));
}

float FUnit::Speed() const {
    return ProtoUnit ? ProtoUnit->Speed() * ProtoUnit->SpeedModifier() : 1.0f;
}
float FUnit::SpeedModifier() const {
    return ProtoUnit ? ProtoUnit->SpeedModifier() : 1.0f;
}
float FUnit::DamageTakenModifier() const {
    return ProtoUnit ? ProtoUnit->DamageTakenModifier() : 1.0f;
}

// ---- Movement ----

FUnit::FUnitMoveResult FUnit::MoveTowards(const FPath* path, int currentWaypointIndex, float movementSpeed,
                                          float deltaTime, bool setAnimation, int& newWaypointIndex) {
    // Set before the checks, so the caller gets a usable index even on failure. On success it may
    // equal the number of waypoints, which means the path is finished; passing that value back in
    // fails.
    newWaypointIndex = currentWaypointIndex;
    if (!mGO || !path || currentWaypointIndex >= path->NumberWaypoints() || currentWaypointIndex < 0)
        return FUnitMoveResult::Fail_Generic;
    float step = movementSpeed * deltaTime;
    // A step of no length, such as a frame with no elapsed time, is a success that moves nothing
    // and plays no footstep.
    if (step <= 0) return FUnitMoveResult::Success;

    FUnitMoveResult result = FUnitMoveResult::Success;
    // True means the step is already settled, by a collision, at a waypoint or at the path's end.
    // Only a step that stops between waypoints goes on to the footstep and the tile update.
    if (MoveStepAlongPath(*path, step, newWaypointIndex, setAnimation, result)) return result;
    TryFootstep();
    SyncTilePosition();
    return FUnitMoveResult::Success;
}

bool FUnit::MoveStepAlongPath(const FPath& path, float& step, int& index, bool setAnimation, FUnitMoveResult& result) {
    const int count = path.NumberWaypoints();
    while (true) {
        const engine::Vector2 waypoint = PointOf(path.GetWaypoint(index));
        const engine::Vector2 toWaypoint = waypoint - Position2();
        const float d = glm::length(toWaypoint);
        // Already at the waypoint: it is ticked off without using up any of the step. The count
        // must be tested before looping, since GetWaypoint is called with the index at the top.
        if (d < cTolerance) {
            mGO->SetPosition({waypoint.x, waypoint.y, 0});
            SyncTilePosition();
            if (++index >= count) return true;
            continue;
        }
        const float moveLength = std::min(step, d);
        const engine::Vector2 dir = toWaypoint / d;
        float allowed = 0;
        // Only units are probed here; terrain is left to the path. The straight-line overload has
        // no path to rely on and asks for tiles as well.
        if (!CheckMove({dir.x, dir.y, 0}, moveLength, allowed, false)) {
            MoveObjectBy(dir * allowed);
            result = FUnitMoveResult::Fail_UnitCollision;
            return true;
        }
        MoveObjectBy(dir * moveLength);
        if (setAnimation) SetFacing(GetFacingFromDir(dir));
        const float after = glm::length(waypoint - Position2());
        // Being farther away than before means the waypoint was passed. Snapping in both cases
        // keeps small errors from adding up from one waypoint to the next.
        if (after > d || after < cTolerance) {
            mGO->SetPosition({waypoint.x, waypoint.y, 0});
            SyncTilePosition();
            ++index;
            step -= moveLength;
            if (step <= 0 || index >= count) return true;
            continue;
        }
        return false;
    }
}

// Heads straight for a point with no path. The step is capped at the remaining distance, and
// arrival within the tolerance puts the unit exactly on the target.
FUnit::FUnitMoveResult FUnit::MoveTowards(engine::Vector2 targetPoint, float movementSpeed, float deltaTime,
                                          bool setAnimation) {
    if (!mGO) return FUnitMoveResult::Fail_Generic;
    const engine::Vector2 toPoint = targetPoint - Position2();
    const float d = glm::length(toPoint);
    const float moveLength = std::min(d, movementSpeed * deltaTime);
    const engine::Vector2 dir = Normalised(toPoint);
    float allowed = 0;
    if (!CheckMove({dir.x, dir.y, 0}, moveLength, allowed, true)) {
        MoveObjectBy(dir * allowed);
        return FUnitMoveResult::Fail_UnitCollision;
    }
    MoveObjectBy(dir * moveLength);
    if (setAnimation) SetFacing(GetFacingFromDir(dir));
    const float after = glm::length(targetPoint - Position2());
    if (after > d || after < cTolerance) mGO->SetPosition({targetPoint.x, targetPoint.y, 0});
    TryFootstep();
    SyncTilePosition();
    return FUnitMoveResult::Success;
}

void FUnit::TryFootstep() {
    FWorld* world = World();
    if (!world || !ProtoUnit) return;
    // Limits footsteps by game time, not by distance walked. The sound's name joins the
    // prototype's name to the tile type stored by AddToTile, so it follows the tile last joined.
    if (world->Gametime() - mLastFootstepTime < cTimeBetweenFootsteps) return;
    PlaySoundSet(ProtoUnit->Name() + "_" + mCurrentTileType);
    mLastFootstepTime = world->Gametime();
}

// Works one way: only this unit's own list is read, so the other unit may still be stopped by this
// one.
bool FUnit::IgnoresCollisionWith(const FUnit& other) const {
    if (!ProtoUnit || !other.ProtoUnit) return false;
    const auto& names = ProtoUnit->IgnoreCollisionWithProtoUnits();
    return std::find(names.begin(), names.end(), other.ProtoUnit->Name()) != names.end();
}

// Returns true when the move may go ahead in full. A unit that does not obstruct passes through
// units and tiles alike, and without a world there is nothing to hit.
bool FUnit::CheckMove(engine::Vector3 direction, float desiredDistance, float& actualDistance, bool checkTiles) {
    actualDistance = desiredDistance;
    FWorld* world = World();
    if (!mGO) return false;
    if (!mObstructs) return true;
    if (!world) return true;

    const engine::Vector2 dir = Flat(direction);
    // Only the circle at the end of the step is tested, not the way there, so the check relies on
    // steps being short.
    const engine::Vector2 probe = Position2() + dir * desiredDistance;
    // A buffer shared with CanPush, so its contents hold only until the next query. The loop below
    // returns directly after calling the AI and does not read the list again.
    mUnitsHit.clear();
    world->GetUnitsByCircleCast(probe, cDefaultUnitRadius, mUnitsHit);
    for (FUnit* other : mUnitsHit) {
        if (!other || other == this || IgnoresCollisionWith(*other)) continue;
        // A player hit a moment ago can be walked through.
        if (other->IsPlayer && world->Gametime() <= other->mLastTimeAttacked + cAttackedCooldown) continue;
        // Measures how far the other's centre lies ahead along the direction. Moving right with
        // the probe at (2, 0), a centre at (2.4, 0) gives 0.4 and is passed over, while (2.6, 0)
        // gives 0.6 and counts. This lets a unit step away from one it already overlaps.
        if (glm::dot(dir, other->CenterPoint() - probe) < cAheadOfProbe) continue;
        actualDistance = DistanceToUnitEdge(other, false);
        if (!other->Obstructs()) return true;
        // The AI decides whether the contact blocks: its true means blocked. A unit without an AI
        // is stopped by anything that obstructs.
        return mAI ? !mAI->CollidedWithUnit(other) : false;
    }
    if (!checkTiles) return true;

    mTilesHit.clear();
    world->GetTilesByCircleCast(probe, cTileProbeRadius, mTilesHit, true);
    for (FTile* tile : mTilesHit) {
        const engine::Vector2 centre = PointOf(tile->Position());
        if (glm::dot(dir, centre - probe) >= cAheadOfProbe) {
            actualDistance = glm::length(centre - probe) - 1.0f;
            return false;
        }
    }
    return true;
}

bool FUnit::CollidedWithUnit(FUnit* otherUnit) {
    if (!otherUnit || otherUnit == this || !otherUnit->Obstructs()) return false;
    return mAI ? mAI->CollidedWithUnit(otherUnit) : true;
}

// Changes the flag and the colliders together. Without an object only the flag is stored.
void FUnit::SetObstructs(bool v) {
    mObstructs = v;
    if (!mGO) return;
    for (auto* collider : mGO->GetComponentsInChildren<engine::Collider2D>(true)) collider->SetEnabled(v);
}

void FUnit::ResetObstructs() {
    SetObstructs(ProtoUnit ? ProtoUnit->Obstructs() : true);
}

// ---- Distances and sight ----

float FUnit::DistanceToUnitEdge(const FUnit* other, bool singleAxis) const {
    if (!other) return 0;
    engine::Vector3 pos = other->Position();
    // The other's collider radius stands for both units, since the overload below subtracts it
    // twice. With a radius of 0.45 the sum is 0.5, so units one tile apart are at distance 0 and
    // IsAdjacent holds. Overlapping units give a negative distance.
    float radius = cEdgeRadiusMargin;
    if (const engine::CircleCollider2D* collider = other->Collider()) {
        pos += engine::Vector3(collider->Offset().x, collider->Offset().y, 0);
        radius += collider->Radius();
    }
    return DistanceToUnitEdge(pos, singleAxis, radius);
}

float FUnit::DistanceToUnitEdge(engine::Vector3 pos, bool singleAxis, float radius) const {
    const engine::Vector2 own = Position2();
    const float distance = glm::length(Flat(pos) - own) - 2 * radius;
    // From (0, 0) with radius 0.5, a point at (0, 3) gives 2, but (2, 3) differs on both axes and
    // gives 1000. Units that already touch skip this test, so a diagonal contact keeps its real
    // distance.
    if (singleAxis && distance > cTolerance && std::fabs(pos.x - own.x) > cTolerance &&
        std::fabs(pos.y - own.y) > cTolerance)
        return cOffAxisDistance;
    return distance;
}

bool FUnit::IsAdjacent(const FUnit* other) const {
    return DistanceToUnitEdge(other, false) < cTolerance;
}

bool FUnit::CanPath(engine::Vector3 position) {
    return CanPath(math::FPoint2{static_cast<int>(position.x), static_cast<int>(position.y)}, false);
}

// Runs a full path search from the unit's tile and throws the path away, keeping only the verdict.
// A path that stops short counts only if the caller accepts partial ones.
bool FUnit::CanPath(math::FPoint2 position, bool partialOk) {
    FWorld* world = World();
    if (!world) return false;
    FPath path;
    const FPather::PathResult result =
        world->FindPath(this, mTilePosition, nullptr, position, 0, nullptr, path, false, true);
    switch (result) {
        case FPather::PathResult::Complete:
        case FPather::PathResult::InRangeAtStart: return true;
        case FPather::PathResult::Partial: return partialOk;
        default: return false;
    }
}

bool FUnit::CanSee(FUnit* other, bool checkUnits) {
    FWorld* world = World();
    if (!other || !world) return false;
    const engine::Vector2 from = Position2();
    const engine::Vector2 toOther = other->Position2() - from;
    const float distance = glm::length(toOther);
    // Sweeps a circle of unit size, not a thin ray, so a gap too narrow for that circle blocks the
    // view. Hits are judged in the order the cast returns them, and reaching the target before a
    // blocker settles the answer.
    const int count =
        engine::Physics2D::CircleCast(from, cDefaultUnitRadius, Normalised(toOther), distance, mRaycastHits);
    const bool ranged = Weapon && Weapon->Type == "Ranged";
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit2D& hit = mRaycastHits[static_cast<std::size_t>(i)];
        if (!hit.collider || !hit.collider->Owner() || hit.IsTrigger()) continue;
        if (hit.collider == Collider()) continue;
        engine::GameObject* go = hit.collider->Owner();
        if (FUnit* unit = world->GetUnitFromGO(go)) {
            if (unit == other) return true;
            if (unit == this) continue;
            if (checkUnits && unit->Obstructs() && unit->ProtoUnit && unit->ProtoUnit->BlocksProjectiles())
                return false;
            continue;
        }
        if (FTile* tile = world->GetTileFromGO(go)) {
            // The target's own tile does not hide it, even when that tile is impassable.
            if (tile->TerrainPassable() || tile->Position() == other->TilePosition()) continue;
            // Holes stop sight for other units, but not for one with a ranged weapon.
            if (ranged && tile->Hole()) continue;
            return false;
        }
    }
    return true;
}

// ---- Pushing ----

void FUnit::Push(engine::Vector2 dir, int numTiles, bool /*interrupt*/, bool forceKnockback, bool playHitAnim) {
    if (IsTag("Stationary")) return;
    // Comes before the knockback is added, so that the new actions are not stopped along with the
    // old ones.
    if (mAI) mAI->StopActions();
    // An immune unit gets distance 0, which makes CanPush leave endPoint on its own tile: the
    // knockback action is still made, but it goes nowhere.
    const int distance = ProtoUnit && ProtoUnit->ImmuneToKnockback() && !forceKnockback ? 0 : numTiles;
    math::FPoint2 endPoint = mTilePosition;
    // The result is ignored on purpose of the end tile: CanPush sets endPoint before any of its
    // refusals apart from a null target.
    CanPush(this, dir, distance, endPoint);

    FWorld* world = World();
    if (!mAI || !world) return;
    if (FUnitActionMakers::MakeKnockback)
        if (auto knockback = FUnitActionMakers::MakeKnockback(world->GetNextActionID(), *this, endPoint, playHitAnim))
            mAI->AddAction(knockback);
    if (IsTag("EnemyCharacter") || IsPlayer)
        mAI->AddAction(engine::Make<FUnitActionWait>(world->GetNextActionID(), this, cPostKnockbackWait));
}

bool FUnit::CanPush(FUnit* targetUnit, engine::Vector2 dir, int numTiles) {
    math::FPoint2 endPoint;
    return CanPush(targetUnit, dir, numTiles, endPoint);
}

// Walks outward tile by tile. A target on (3, 3) pushed right by 2, with (4, 3) free and a wall at
// (5, 3), ends on (4, 3) and gives true; with a wall at (4, 3), endPoint stays (3, 3) and the
// answer is false.
bool FUnit::CanPush(FUnit* targetUnit, engine::Vector2 dir, int numTiles, math::FPoint2& endPoint) {
    if (!targetUnit) return false;
    const math::FPoint2 step{SignStep(dir.x), SignStep(dir.y)};
    endPoint = targetUnit->TilePosition();
    // A call made while another check is running on this unit is refused, as both would use the
    // same hit buffer.
    if (mCheckingCanPush || targetUnit->IsTag("Stationary")) return false;
    if (!targetUnit->IsTag("Pushable") && !targetUnit->IsTag("Attackable")) return false;
    if (numTiles <= 0) return false;

    mCheckingCanPush = true;
    FRoom* room = Room();
    FWorld* world = World();
    FRoom* current = world ? world->CurrentRoom() : nullptr;
    bool anyFree = false;
    for (int i = 1; i <= numTiles; ++i) {
        const math::FPoint2 point = targetUnit->TilePosition() + math::FPoint2{step.x * i, step.y * i};
        // The room's edge and impassable terrain end the walk at the last tile reached. These are
        // breaks, not returns, because the flag must be cleared after the loop or later checks
        // would all be refused.
        if (!room || !room->ContainsFPoint(point)) break;
        FTile* tile = current ? current->GetTile(point) : nullptr;
        if (!tile || !tile->TerrainPassable()) break;

        mUnitsHit.clear();
        world->GetUnitsByCircleCast(PointOf(point), cPushProbeRadius, mUnitsHit);
        FUnit* blocker = nullptr;
        for (FUnit* unit : mUnitsHit)
            if (unit && unit != this && unit != targetUnit && unit->Obstructs() &&
                unit->TilePosition() != mTilePosition)
                blocker = unit;
        // A blocked tile can still become the end point, but it does not count as free, so a push
        // with nothing but blocked tiles answers false.
        endPoint = blocker ? blocker->TilePosition() : point;
        if (!blocker) anyFree = true;
    }
    mCheckingCanPush = false;
    return anyFree && endPoint != targetUnit->TilePosition();
}

// ---- Facing ----

AnimFacing FUnit::GetFacingFromDir(engine::Vector2 dir) {
    // The horizontal axis is tested first and wins on diagonals: (3, 4) becomes (0.6, 0.8) and
    // gives RIGHT although y is larger, while (1, 3) gives UP. A zero direction falls through to
    // DOWN.
    const engine::Vector2 n = Normalised(dir);
    if (n.x > cDirectionThreshold) return AnimFacing::RIGHT;
    if (n.x < -cDirectionThreshold) return AnimFacing::LEFT;
    if (n.y > cDirectionThreshold) return AnimFacing::UP;
    return AnimFacing::DOWN;
}

// An unchanged facing is dropped early; force sends it to the controller again. The value is
// stored even when there is no controller yet.
void FUnit::SetFacing(AnimFacing facing, bool force) {
    if (facing == Facing && !force) return;
    Facing = facing;
    if (mAnimController) mAnimController->SetFacing(facing, force);
    for (const auto& [key, layer] : mAnimLayers) layer->SetFacing(facing, false);
}

void FUnit::FacePosition(engine::Vector2 position) {
    SetFacing(GetFacingFromDir(position - Position2()), false);
}

void FUnit::FacePosition(math::FPoint2 tile) {
    FacePosition(PointOf(tile));
}

engine::Vector2 FUnit::GetDirFromFacing(AnimFacing facing) {
    switch (facing) {
        case AnimFacing::LEFT: return {-1, 0};
        case AnimFacing::UP: return {0, 1};
        case AnimFacing::RIGHT: return {1, 0};
        case AnimFacing::DOWN: return {0, -1};
        default: return {0, 0};
    }
}

engine::Vector2 FUnit::Forward() const {
    return GetDirFromFacing(Facing);
}
// A quarter turn counter-clockwise with y pointing up: facing RIGHT, (1, 0) becomes (0, 1). Right
// turns the other way.
engine::Vector2 FUnit::Left() const {
    return {-Forward().y, Forward().x};
}
engine::Vector2 FUnit::Right() const {
    return {Forward().y, -Forward().x};
}
engine::Vector2 FUnit::Back() const {
    return -Forward();
}
math::FPoint2 FUnit::ForwardFP2() const {
    return FPoint2Extensions::ToFPoint2(Forward());
}
math::FPoint2 FUnit::LeftFP2() const {
    return FPoint2Extensions::ToFPoint2(Left());
}
math::FPoint2 FUnit::RightFP2() const {
    return FPoint2Extensions::ToFPoint2(Right());
}
math::FPoint2 FUnit::BackFP2() const {
    return FPoint2Extensions::ToFPoint2(Back());
}

math::FPoint2 FUnit::GetFPDirFromFacing(AnimFacing facing) {
    const engine::Vector2 dir = GetDirFromFacing(facing);
    return {static_cast<int>(dir.x), static_cast<int>(dir.y)};
}

// The offset is not normalised, so the result is a distance along the facing, not a cosine. Facing
// RIGHT, a unit 3 to the right and 2 up gives 3; one behind gives a negative value.
float FUnit::DotToUnit(const FUnit* u) const {
    if (!u) return 0;
    return glm::dot(Forward(), u->Position2() - Position2());
}

// Uses tiles rather than object positions, so movement within a tile does not change the
// direction. Units on the same tile give zero.
engine::Vector2 FUnit::GetTileDirectionToUnit(const FUnit* other) const {
    if (!other) return {0, 0};
    return Normalised(PointOf(other->TilePosition()) - PointOf(mTilePosition));
}

}  // namespace game

/*
 * Walks a unit along a tile path, one step per Update, and settles as Success or Fail. A setter
 * has to supply a route or goal before Start, because the setters are refused once the state has
 * left None. Start goes straight to Move when there is a route and through SearchPath when there
 * is none. SetState is the hub: it resolves a search into a real state, then does that state's
 * entry work, such as the walk animation, the handover to the AI and the callbacks. Update may
 * send the move back to Path, with mRetries and mRetryCap limiting the searches.
 */
#include "units/actions/FUnitActionMove.h"

#include <cmath>

#include "anim/sprites/FAnimationController.h"
#include "core/FLog.h"
#include "data/FProtoWeapon.h"
#include "math/FRandom.h"
#include "units/FUnit.h"
#include "units/FUnitAIBase.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace game {

FUnitActionMove::FUnitActionMove(int newID, FUnit* owner) : FUnitActionBase(newID, owner) {}

void FUnitActionMove::SetPath(const FPath& path, FUnit* targetUnit, float targetRange, bool singleAxis) {
    if (mState != States::None) {
        core::FLog::Warning("SetPath called on Move action out of None state.");
        return;
    }
    mPath = path;
    if (targetUnit) {
        mTargetUnitID = targetUnit->ID;
        mTargetRange = targetRange;
    }
    // The given route costs no search, so a walk that gets blocked still has one search to spend.
    mRetryCap = 1;
    mSingleAxis = singleAxis;
}

void FUnitActionMove::SetTarget(FUnit* targetUnit, float targetRange, bool singleAxis) {
    if (mState != States::None) {
        core::FLog::Warning("SetTarget called on Move action out of None state.");
        return;
    }
    if (!targetUnit) return;
    mTargetUnitID = targetUnit->ID;
    mTargetRange = targetRange;
    // The search made at start uses up this one try, so a later blocked step fails the move
    // instead of searching again.
    mRetryCap = 1;
    mSingleAxis = singleAxis;
}

void FUnitActionMove::SetTargetPosition(math::FPoint2 targetPosition, float targetRange, bool singleAxis) {
    if (mState != States::None) {
        core::FLog::Warning("SetTargetPosition called on Move action out of None state.");
        return;
    }
    mTargetPosition = targetPosition;
    mTargetRange = targetRange;
    mRetryCap = 1;
    mSingleAxis = singleAxis;
}

void FUnitActionMove::SetStraightPath(math::FPoint2 point) {
    FUnit* owner = Owner();
    FPath straight;
    if (owner) straight.AddWaypoint(owner->TilePosition());
    straight.AddWaypoint(point);
    // No target is set here. If none was set before, a blocked step leads to a search without a
    // goal, which fails.
    SetPath(straight, nullptr, 0, false);
}

bool FUnitActionMove::IsInRange(FUnit* targetUnit) {
    FUnit* owner = Owner();
    if (!owner || !targetUnit) return false;
    // Being near is not enough: a target within range but out of sight keeps the unit walking.
    return owner->DistanceToUnitEdge(targetUnit, mSingleAxis) <= mTargetRange + FUnitAIBase::cMoveTolerance &&
           owner->CanSee(targetUnit, CheckUnits);
}

bool FUnitActionMove::Start() {
    if (!Owner() || mState != States::None) return false;
    SetState(mPath.NumberWaypoints() > 0 ? States::Move : States::Path);
    return true;
}

FUnitActionMove::States FUnitActionMove::SearchPath() {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    // A negative cap means no limit; otherwise mRetries counts the searches already used.
    if (!world || (mRetryCap >= 0 && mRetries >= mRetryCap)) return States::Fail;
    ++mRetries;
    mPath.Clear();
    FUnit* target = world->GetUnitByID(mTargetUnitID);
    math::FPoint2 goal = mTargetPosition;
    // An explicit target tile wins over the tile of the target unit.
    if (goal == math::FPoint2::invalid && target) goal = target->TilePosition();
    if (goal == math::FPoint2::invalid) return States::Fail;
    // The search takes whole tiles, so a range of 1.5 is passed on as 1, the stricter value.
    const auto range = static_cast<int>(std::floor(mTargetRange));
    switch (world->FindPath(owner, owner->TilePosition(), target, goal, range, &IgnoreUnits, mPath, mSingleAxis,
                            CheckUnits)) {
        // A partial route is walked as well, and reaching its last waypoint counts as Success in
        // Update even though the goal itself was not reached.
        case FPather::PathResult::Partial:
        case FPather::PathResult::Complete: return States::Move;
        case FPather::PathResult::InRangeAtStart: return States::Success;
        default: return States::Fail;
    }
}

void FUnitActionMove::EnterMove() {
    FUnit* owner = Owner();
    // If the route begins on the tile the unit stands on, as SetStraightPath builds it, walking
    // starts at index 1, so the unit does not first go back to that tile. A route of a single
    // waypoint keeps index 0.
    const bool onFirst = mPath.NumberWaypoints() > 1 && owner->TilePosition() == mPath.FirstWaypoint();
    mCurrentWaypointIndex = onFirst ? 1 : 0;
    const std::string walk = OverrideWalkAnim.empty() ? std::string("Walk") : OverrideWalkAnim;
    // A walk animation that is already playing is kept, so a new route in mid-walk does not
    // restart it.
    mPlayingWalkAnim = owner->IsPlayingAnim(walk) || owner->PlayAnim(walk, true, std::nullopt, true);
    FWorld* world = owner->World();
    // The indicator is set only while both the world and the player's AI accept input.
    // mOwnsMoveTarget records the result, and Stop clears the indicator only if this move owns it.
    if (owner->IsPlayer && world && world->InputEnabled() && owner->AI() && owner->AI()->InputEnabled()) {
        FUnit* target = mTargetUnitID >= 0 && owner->Room() ? owner->Room()->GetUnitByID(mTargetUnitID) : nullptr;
        if (mTargetUnitID < 0)
            mOwnsMoveTarget = world->SetMoveIndicator(mPath.LastWaypoint());
        else if (target)
            mOwnsMoveTarget = world->SetMoveIndicator(target);
    }
}

void FUnitActionMove::TellPlayerMoveComplete() {
    FUnit* owner = Owner();
    if (owner->IsPlayer && owner->World())
        owner->World()->PlayerMoveComplete(owner->AI() ? owner->AI()->InputEnabled() : true);
}

void FUnitActionMove::RunCallbacks(const std::vector<Callback>& callbacks) {
    FUnit* owner = Owner();
    // A callback may end the owner's world; the list is copied so that it outlives the action.
    const std::vector<Callback> copy = callbacks;
    for (const Callback& callback : copy)
        if (callback && owner) callback(*owner);
}

// SearchPath returns Move, Success or Fail but never Path, so the loop below makes at most one
// search per call. Without an owner the state is merely recorded and no callbacks run.
void FUnitActionMove::SetState(States state) {
    FUnit* owner = Owner();
    while (state == States::Path) state = SearchPath();
    if (!owner) {
        mState = state;
        return;
    }
    switch (state) {
        case States::Move: EnterMove(); break;
        case States::Fail:
            if (FAnimationController* anim = owner->AnimController()) anim->EndCurrentLoop();
            RunCallbacks(MoveFailAction);
            TellPlayerMoveComplete();
            break;
        case States::Success:
            if (mPlayingWalkAnim)
                if (FAnimationController* anim = owner->AnimController()) anim->StopCurrentAnimation();
            // The handover to the AI comes before the success callbacks, so they run after the
            // work at the target has been requested.
            if (mTargetUnitID >= 0)
                if (FUnitAIBase* ai = owner->AI(); ai && owner->World())
                    ai->DoWork(owner->World()->GetUnitByID(mTargetUnitID));
            RunCallbacks(MoveSuccessAction);
            TellPlayerMoveComplete();
            break;
        default: break;
    }
    // Written last, so callbacks and the AI's work still see this move as unfinished while they
    // run.
    mState = state;
}

void FUnitActionMove::SpawnDashDust(FUnit& unit) {
    FWorld* world = unit.World();
    if (!world) return;
    math::FRandom& random = math::FRandom::Generic();
    const float dx = random.RangeFloat(-cTrailJitter, cTrailJitter);
    const float dy = random.RangeFloat(-cTrailJitter, cTrailJitter);
    const engine::Vector3 at = unit.Position();
    world->SpawnEffect(cDefaultAttackRushParticle, engine::Vector2(at.x + dx, at.y + dy), cTrailSortingOrder);
}

void FUnitActionMove::SpawnTrail() {
    FUnit* owner = Owner();
    FWorld* world = owner->World();
    // With an interval of 0.05 and the last puff at 10.00, the next one comes in the first step at
    // or after 10.05.
    if (TrailParticle.empty() || !world || world->Gametime() < mLastParticleSpawn + ParticleSpawnInterval) return;
    SpawnDashDust(*owner);
    mLastParticleSpawn = world->Gametime();
}

void FUnitActionMove::Update(float deltaTime) {
    if (GetIsFinished()) return;
    if (mState == States::None) {
        Start();
        if (mState == States::None) {
            SetState(States::Fail);
            return;
        }
        // The search at start may settle the move at once: already in range gives Success, no
        // route gives Fail.
        if (GetIsFinished()) return;
    }
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (!world) {
        SetState(States::Fail);
        return;
    }
    FUnit* target = world->GetUnitByID(mTargetUnitID);
    if (target) {
        if (target->Dying() || !target->Alive()) {
            SetState(States::Fail);
            return;
        }
        // Tested before the step, so the walk ends as soon as the target is in range and leaves
        // the remaining waypoints unused.
        if (IsInRange(target)) {
            SetState(States::Success);
            return;
        }
    }
    const int count = mPath.NumberWaypoints();
    if (mCurrentWaypointIndex < 0 || mCurrentWaypointIndex >= count) {
        SetState(States::Fail);
        return;
    }
    float speed = OverrideSpeed > 0 ? OverrideSpeed : owner->Speed();
    // The waypoints left are compared with the charge range. With 8 waypoints and a range of 3,
    // index 4 leaves 4 and keeps the normal speed; index 5 leaves 3 and starts the rush.
    if (IsAttackRush && owner->Weapon && owner->Weapon->ChargeRange > 0 &&
        owner->Weapon->ChargeRange >= count - mCurrentWaypointIndex) {
        TrailParticle = cDefaultAttackRushParticle;
        speed *= cAttackRushSpeedFactor;
    }
    int newIndex = mCurrentWaypointIndex;
    const auto result = owner->MoveTowards(&mPath, mCurrentWaypointIndex, speed, deltaTime, SetAnimation, newIndex);
    if (result != FUnit::FUnitMoveResult::Success) {
        // The target is looked up afresh after the step. If the unit was blocked but is close
        // enough by now, that counts as arrival and no retry is spent.
        target = world->GetUnitByID(mTargetUnitID);
        if (target && IsInRange(target))
            SetState(States::Success);
        else
            SetState(mRetries < mRetryCap ? States::Path : States::Fail);
        return;
    }
    SpawnTrail();
    const int previous = mCurrentWaypointIndex;
    mCurrentWaypointIndex = newIndex;
    if (newIndex < 0) {
        SetState(States::Fail);
        return;
    }
    if (newIndex >= count) {
        SetState(States::Success);
        return;
    }
    if (newIndex == previous) return;
    if (!owner->IsPlayer && PathfindAtEveryWaypoint && mTargetUnitID >= 1) {
        FUnit* chased = world->GetUnitByID(mTargetUnitID);
        if (chased && chased->TilePosition() == mPath.LastWaypoint()) {
            // Offsets the increment in SearchPath, so this new search does not use up a retry: 1
            // goes to 0 here and back to 1 there.
            --mRetries;
            SetState(States::Path);
        }
    }
}

void FUnitActionMove::Stop() {
    if (mStopped) return;
    mStopped = true;
    FUnit* owner = Owner();
    if (!owner) return;
    if (owner->IsPlayer && mOwnsMoveTarget && owner->World()) owner->World()->ClearMoveIndicator();
    if (FAnimationController* anim = owner->AnimController()) anim->EndCurrentLoop();
    // A move that failed has told its callers already; the queue stops it right after, and a second run would
    // give back an input or report an arrival twice.
    if (mState != States::Success && mState != States::Fail) RunCallbacks(MoveFailAction);
}

}  // namespace game

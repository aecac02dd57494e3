/*
 * Drives a hostile unit between idling, chasing and going home. Each Update first settles the
 * state: a calm enemy checks whether the player is close enough to aggro, an aggroed one whether
 * it has strayed past its leash. It then refills an empty queue with an idle action and hands over
 * to the base step, so the new action already runs in the same step. Leash and MoveToNextWaypoint
 * queue the walk back to the route or spawn point.
 */
#include "units/FUnitAIEnemy.h"

#include <cstdlib>
#include <vector>

#include "data/FProtoUnit.h"
#include "data/FProtoWeapon.h"
#include "units/FUnit.h"
#include "units/FUnitAIRegistry.h"
#include "units/actions/FUnitActionEnemyIdle.h"
#include "world/FTile.h"
#include "world/FWorld.h"

namespace game {

namespace {

int Manhattan(math::FPoint2 a, math::FPoint2 b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

}  // namespace

FUnitAIEnemy::FUnitAIEnemy(FUnit* owner) : FUnitAIBase(owner) {}

void FUnitAIEnemy::RegisterKind() {
    FUnitAIRegistry::Register("FUnitAIEnemy", &FUnitAIRegistry::MakeKind<FUnitAIEnemy>);
}

void FUnitAIEnemy::Init() {
    FUnitAIBase::Init();
    if (FUnit* owner = Owner(); owner && owner->IsTag("AutoAggro")) SetState(EnemyState::AGGROD);
}

void FUnitAIEnemy::SetState(EnemyState state) {
    // Shown on the change only, so repeated calls such as bumps during a chase stay quiet.
    if (state == EnemyState::AGGROD && State != EnemyState::AGGROD)
        if (FUnit* owner = Owner()) owner->ShowEmote("Surprise", false, cSurpriseOffsetX, cSurpriseOffsetY);
    State = state;
}

void FUnitAIEnemy::SetPayingAttention(bool paying) {
    mPayingAttention = paying;
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (FTile* tile = world ? world->GetTile(owner->TilePosition()) : nullptr)
        tile->SendMessageToAllUnits(paying ? "UnitOnTileUnStunned" : "UnitOnTileStunned", owner->ID);
}

bool FUnitAIEnemy::PlayerClose(FUnit& player) {
    FUnit* owner = Owner();
    const FProtoWeapon* weapon = owner->Weapon;
    // A weapon of range 3 notices the player up to 3.2 tiles away, an unarmed enemy up to 1.2.
    const float reach = weapon ? static_cast<float>(weapon->Range) + cWeaponAggroMargin : cUnarmedAggroReach;
    const bool singleAxis = weapon && weapon->SingleAxis;
    if (owner->DistanceToUnitEdge(&player, singleAxis) > reach || !owner->CanSee(&player, false) ||
        State == EnemyState::LEASHING)
        return false;
    if (mMustFaceTargetToAggro) {
        const engine::Vector2 toPlayer = player.Position2() - owner->Position2();
        // A player beside the enemy gives zero and one behind it a negative value, so both are
        // refused.
        if (glm::dot(owner->GetDirFromFacing(), toPlayer) < cFacingAggroDot) return false;
    }
    return true;
}

bool FUnitAIEnemy::StrayedTooFar() const {
    FUnit* owner = Owner();
    const int leash = owner->ProtoUnit ? owner->ProtoUnit->LeashDistance() : FProtoUnit::cDefaultLeashDistance;
    const math::FPoint2 here = owner->TilePosition();
    // Distance counts steps along both axes: with a leash of 5, a spawn point of (2, 2) and the
    // enemy at (5, 4), 3 + 2 = 5 already strays. With patrol points the spawn point no longer
    // matters, and being near one of them is enough.
    if (PatrolPoints().empty()) return Manhattan(SpawnPoint(), here) >= leash;
    for (const math::FPoint2 point : PatrolPoints())
        if (Manhattan(point, here) < leash) return false;
    return true;
}

void FUnitAIEnemy::Update(float deltaTime) {
    FUnit* owner = Owner();
    if (!owner) return;
    if (SpawnPoint() == math::FPoint2::invalid) SetSpawnPoint(owner->TilePosition());
    if (mPayingAttention) {
        FUnit* player = FWorld::Player.Get();
        if (State != EnemyState::AGGROD) {
            const bool hasMove = GetHasMoveAction();
            // Only a walking or idling enemy aggroes here, so an action such as an attack is not
            // cut short.
            if (mShouldAggro && player && owner->IsOnScreen() && (hasMove || GetHasIdleAction()) &&
                PlayerClose(*player)) {
                SetState(EnemyState::AGGROD);
                // A queue holding only the idle action keeps it: its evaluation later in this step starts the
                // chase.
                if (hasMove) StopActions();
            }
        } else if (StrayedTooFar()) {
            Leash();
        }
    } else if (State == EnemyState::AGGROD) {
        mPayingAttention = true;
    }
    if (Actions().empty()) AddIdleAction(deltaTime);
    FUnitAIBase::Update(deltaTime);
}

void FUnitAIEnemy::AddIdleAction(float /*deltaTime*/) {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (world) AddAction(engine::Make<FUnitActionEnemyIdleBase>(world->GetNextActionID(), owner).Get());
}

void FUnitAIEnemy::Leash() {
    if (!CanLeash) return;
    if ((GetHasMoveAction() || GetHasIdleAction()) && InputEnabled()) StopActions();
    // PlayerClose refuses while this state holds, so the walk back is not broken off by the sight
    // of the player.
    State = EnemyState::LEASHING;
    MoveToNextWaypoint();
}

bool FUnitAIEnemy::MoveToNextWaypoint() {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (!world) return false;
    math::FPoint2 goal = SpawnPoint();
    if (const int next = FindNextPatrolPointIndex(true, false); next >= 0) {
        CurrentPatrolPointIndex = next;
        goal = PatrolPoints()[static_cast<std::size_t>(next)];
    }
    if (goal == math::FPoint2::invalid) return false;
    std::vector<int> ignore;
    if (FWorld::Player) ignore.push_back(FWorld::Player->ID);
    DoMoveToPoint(goal, 0, false, true, true, {}, -1, std::move(ignore), nullptr, nullptr);
    return true;
}

bool FUnitAIEnemy::CollidedWithUnit(FUnit* other) {
    if (other) {
        // A bump also turns a leashing enemy back on the player, which sight alone does not.
        if (other->IsPlayer && State != EnemyState::AGGROD) SetState(EnemyState::AGGROD);
        FUnitAIBase::CollidedWithUnit(other);
    }
    return true;
}

}  // namespace game

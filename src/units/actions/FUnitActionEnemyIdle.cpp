/*
 * Decides what an enemy does next while it idles, and runs the timed attack. Update starts the
 * idle action on its first call and asks the virtual Evaluate until that returns true, which ends
 * the action. The base version patrols, leashes or works on the player according to the AI's
 * state; the creep version waits out a pause and walks to its next patrol point. The interval
 * attack charges up, then queues an attack and a wait.
 */
#include "units/actions/FUnitActionEnemyIdle.h"

#include "anim/defs/FAnimDefManager.h"
#include "anim/sprites/FAnimationController.h"
#include "anim/sprites/FAnimator.h"
#include "data/FProtoUnit.h"
#include "math/FRandom.h"
#include "units/FUnit.h"
#include "units/FUnitAIEnemy.h"
#include "units/actions/FUnitActionAttack.h"
#include "units/actions/FUnitActionWait.h"
#include "world/FWorld.h"

namespace game {

FUnitActionEnemyIdleBase::FUnitActionEnemyIdleBase(int newID, FUnit* owner)
    : FUnitActionBase(newID, owner), mMyAI(owner ? owner->AI() : nullptr) {}

int FUnitActionEnemyIdleBase::AttackAnimType() {
    // Type numbers are handed out anew whenever the definitions are read again.
    if (sAttackAnimGeneration != FAnimDefManager::Generation()) {
        sAttackAnimType = FAnimDefManager::GetAnimTypeID("Attack");
        sAttackAnimGeneration = FAnimDefManager::Generation();
    }
    return sAttackAnimType;
}

FUnitAIEnemy* FUnitActionEnemyIdleBase::MyAI() const {
    return dynamic_cast<FUnitAIEnemy*>(mMyAI.Get());
}

bool FUnitActionEnemyIdleBase::Start() {
    mState = mMyAI ? States::Evaluate : States::Finished;
    return mState == States::Evaluate;
}

void FUnitActionEnemyIdleBase::Update(float /*deltaTime*/) {
    if (mState == States::Finished) return;
    if (mState == States::None) Start();
    if (mState == States::Evaluate && Evaluate()) mState = States::Finished;
}

bool FUnitActionEnemyIdleBase::Evaluate() {
    if (mState == States::Finished) return true;
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    FUnit* player = FWorld::Player.Get();
    FUnitAIEnemy* ai = MyAI();
    // Returning false keeps the idle action going, so it looks again on the next update until
    // there is a player to act on.
    if (!world || !player || !player->AliveAndWell() || !player->Interactable() || !ai) return false;
    // A leash still set when the idle action runs is cleared, so the enemy goes on to its
    // waypoints in this same call.
    if (ai->State == FUnitAIEnemy::EnemyState::LEASHING) ai->State = FUnitAIEnemy::EnemyState::IDLE;
    if (ai->State == FUnitAIEnemy::EnemyState::IDLE) return ai->MoveToNextWaypoint();

    // After the fourth counted failure the count is 4, above cMaxWorkFails of 3, and the next
    // evaluation leashes. The count belongs to this action, so a new idle action starts from 0.
    if (mWorkFailCount > cMaxWorkFails) {
        ai->Leash();
        return true;
    }
    FAnimationController* anim = owner->AnimController();
    const int attack = AttackAnimType();
    // An attack animation still playing ends the idle action without asking for work or counting a
    // failure.
    if (attack >= 0 && anim && anim->IsAnimating() && anim->Animator() && anim->Animator()->CurrentAnimTypeID == attack)
        return true;
    if (ai->DoWork(player)) return true;
    // Work that fails while the attack is on cooldown is not counted, so waiting for the cooldown
    // does not lead to a leash.
    if (!ai->GetActionTypeOnCooldown(typeid(FUnitActionAttack))) ++mWorkFailCount;
    return false;
}

FUnitActionEnemyIdleCreep::FUnitActionEnemyIdleCreep(int newID, FUnit* owner, bool reverse)
    : FUnitActionEnemyIdleBase(newID, owner), mReverse(reverse) {
    // Away from a patrol point the creep may set off at once. On one, if created at time 20 with a
    // pause of 1 to 3, it sets off between 21 and 23.
    mPatrolPointSwitchTime = Gametime();
    FUnitAIBase* ai = owner ? owner->AI() : nullptr;
    if (ai && ai->IsOnPatrolPoint() && owner->ProtoUnit)
        mPatrolPointSwitchTime += math::FRandom::Generic().RangeFloat(owner->ProtoUnit->MinPatrolPointPause(),
                                                                      owner->ProtoUnit->MaxPatrolPointPause());
}

bool FUnitActionEnemyIdleCreep::Evaluate() {
    if (mState == States::Finished) return true;
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    FUnitAIBase* ai = owner ? owner->AI() : nullptr;
    if (!world || !ai || Gametime() < mPatrolPointSwitchTime) return false;
    const int next = ai->FindNextPatrolPointIndex(false, mReverse);
    // Without a next point the creep stays idle and asks again on the next update.
    if (next < 0) return false;
    // From here on the index names the point being walked to, not the one last reached.
    ai->CurrentPatrolPointIndex = next;
    ai->DoMoveToPoint(ai->PatrolPoints()[static_cast<std::size_t>(next)], 0, false, false, true, {}, -1, {}, nullptr,
                      nullptr);
    return true;
}

FUnitActionEnemyAttackInterval::FUnitActionEnemyAttackInterval(int newID, FUnit* owner, FUnit* targetUnit,
                                                               float intervalTime)
    : FUnitActionWork(newID, owner, targetUnit), mIntervalTime(intervalTime) {}

bool FUnitActionEnemyAttackInterval::Start() {
    // The interval is used twice: with 2 seconds the charge-up lasts 2, then the attack is queued,
    // followed by a wait of 2.
    mCompleteTime = Gametime() + mIntervalTime;
    const bool started = FUnitActionWork::Start();
    if (FUnit* owner = Owner(); started && owner) owner->PlayAnim("AttackCharge", true, std::nullopt, true);
    FaceTarget();
    return started;
}

void FUnitActionEnemyAttackInterval::DoWork() {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    FUnitAIBase* ai = owner ? owner->AI() : nullptr;
    if (!world || !ai || Gametime() <= mCompleteTime) return;
    // Queuing an interrupting action may drop this one from the queue; the reference keeps it
    // alive until its state is set.
    engine::Ref<FUnitActionEnemyAttackInterval> keep(this);
    // Start has already faced the target, so the attack is told not to turn the owner again.
    auto attack = engine::Make<FUnitActionAttack>(world->GetNextActionID(), owner, TargetUnit(), false, "Attack");
    attack->DoesInterrupt = true;
    ai->AddAction(attack.Get());
    ai->AddAction(engine::Make<FUnitActionWait>(world->GetNextActionID(), owner, mIntervalTime).Get());
    SetState(States::Success);
}

}  // namespace game

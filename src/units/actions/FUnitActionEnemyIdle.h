#pragma once

#include <cstdint>

#include "engine/Object.h"
#include "units/FUnitActionBase.h"
#include "units/actions/FUnitActionWork.h"

namespace game {

class FUnitAIEnemy;

/// What an enemy does while nothing else is queued: looks again every step, walks its patrol, chases and
/// attacks the player once aggroed, and leashes after failing too often to reach it. It ends as soon as it
/// queued something behind itself.
class FUnitActionEnemyIdleBase : public FUnitActionBase {
public:
    enum class States : std::int32_t { None = 0, Evaluate = 1, Finished = 2 };

    /// Attempts on the player without any approach after which the enemy gives up and leashes.
    static constexpr int cMaxWorkFails = 3;

    FUnitActionEnemyIdleBase(int newID, FUnit* owner);

    bool IsIdle() const override { return true; }
    bool GetIsSuccessful() const override { return true; }
    bool GetIsFinished() const override { return mState == States::Finished; }
    bool Start() override;
    void Update(float deltaTime) override;
    /// Whether the idle action is done.
    virtual bool Evaluate();

    States State() const { return mState; }
    int WorkFailCount() const { return mWorkFailCount; }

protected:
    FUnitAIEnemy* MyAI() const;
    States mState = States::None;

private:
    /// The "Attack" type's number in the definitions now in force; -1 when they have none.
    static int AttackAnimType();

    static inline int sAttackAnimType = -1;
    /// The definitions' generation the number was read from.
    static inline int sAttackAnimGeneration = -1;
    engine::Weak<FUnitAIBase> mMyAI;
    int mWorkFailCount = 0;
};

/// A creep's idle: it walks its patrol points in turn, pausing at each, and never chases.
class FUnitActionEnemyIdleCreep : public FUnitActionEnemyIdleBase {
public:
    FUnitActionEnemyIdleCreep(int newID, FUnit* owner, bool reverse);

    bool Evaluate() override;
    bool CollidedWithUnit(FUnit* /*other*/) override { return false; }
    float PatrolPointSwitchTime() const { return mPatrolPointSwitchTime; }

private:
    float mPatrolPointSwitchTime = 0;
    bool mReverse = false;
};

/// Charges up and attacks its target at a steady beat.
class FUnitActionEnemyAttackInterval : public FUnitActionWork {
public:
    FUnitActionEnemyAttackInterval(int newID, FUnit* owner, FUnit* targetUnit, float intervalTime);

    bool IsAttack() const override { return true; }
    bool Start() override;
    void DoWork() override;

private:
    float mCompleteTime = 0;
    float mIntervalTime = 0;
};

}  // namespace game

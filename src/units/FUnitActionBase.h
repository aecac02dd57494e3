#pragma once

#include <optional>

#include "engine/Object.h"
#include "math/FPoint2.h"

namespace game {

class FUnit;
class FUnitAIBase;

/// One step of a unit's plan: walk somewhere, attack, open a door, wait, die. Behaviours queue actions and run
/// the head every fixed step until it reports an end; each concrete action keeps a small state of its own.
class FUnitActionBase : public engine::Object {
public:
    FUnitActionBase(int newID, FUnit* owner);
    ~FUnitActionBase() override;

    /// The unit the action is aimed at; -1 for none.
    virtual int TargetID() const { return -1; }
    /// The tile the action is aimed at; invalid for none.
    virtual math::FPoint2 TargetTile() const { return math::FPoint2::invalid; }
    virtual bool IsAttack() const { return false; }
    virtual bool IsMove() const { return false; }
    virtual bool IsIdle() const { return false; }
    virtual bool GetIsFailed() const { return false; }
    virtual bool GetIsSuccessful() const { return false; }
    virtual bool GetIsFinished() const { return false; }
    virtual bool Start() { return false; }
    /// Undoes what the action began; called also on actions that never started.
    virtual void Stop() {}
    virtual void Update(float /*deltaTime*/) {}
    /// Told when the owner bumps into a unit; the behaviour does not use the answer.
    virtual bool CollidedWithUnit(FUnit* /*other*/) { return false; }
    /// Seconds a stun has left; none for actions that are not stuns. A hit on a stunned unit stuns it again for
    /// what was left.
    virtual std::optional<float> StunTimeLeft() const { return std::nullopt; }

    bool IsFailed() const { return GetIsFailed(); }
    bool IsSuccessful() const { return GetIsSuccessful(); }
    bool IsFinished() const { return GetIsFinished(); }

    FUnit* Owner() const { return mOwner.Get(); }
    /// The owner's behaviour, or null.
    FUnitAIBase* OwnerAI() const;

    int ID = -1;
    /// Queuing an interrupting action discards the whole queue first.
    bool DoesInterrupt = false;

protected:
    /// The owner's world game time; 0 without a world.
    float Gametime() const;

private:
    engine::Weak<FUnit> mOwner;
};

}  // namespace game

#pragma once

#include <cstdint>

#include "engine/Object.h"
#include "units/FUnitActionBase.h"

namespace game {

/// An action that acts once on a target unit: face it, hit it, talk to it, open it. Fails when its target or owner
/// is gone at the start.
class FUnitActionWork : public FUnitActionBase {
public:
    enum class States : std::int32_t { None = 0, Work = 1, Fail = 2, Success = 3 };

    FUnitActionWork(int newID, FUnit* owner, FUnit* targetUnit);

    int TargetID() const override;
    bool GetIsFailed() const override { return mState == States::Fail; }
    bool GetIsSuccessful() const override { return mState == States::Success; }
    bool GetIsFinished() const override { return mState == States::Fail || mState == States::Success; }
    bool Start() override;
    void Update(float deltaTime) override;
    /// Runs every update until it sets a final state; the base faces the target and succeeds.
    virtual void DoWork();

    States State() const { return mState; }
    void SetState(States state) { mState = state; }
    FUnit* TargetUnit() const { return mTargetUnit.Get(); }

protected:
    /// The owner turns toward the target's object.
    void FaceTarget();

private:
    States mState = States::None;
    engine::Weak<FUnit> mTargetUnit;
};

}  // namespace game

#pragma once

#include <cstdint>

#include "units/FUnitActionBase.h"

namespace game {

/// The unit stands still for a while with its input off: the pause after a knockback, between enemy attacks.
class FUnitActionWait : public FUnitActionBase {
public:
    enum class States : std::int32_t { None = 0, Wait = 1, Finished = 2 };

    FUnitActionWait(int newID, FUnit* owner, float waitTime);

    bool GetIsSuccessful() const override { return true; }
    bool GetIsFinished() const override { return mState == States::Finished; }
    bool Start() override;
    /// Ends the wait and gives back the input it took; a wait that never started took none.
    void Stop() override;
    void Update(float deltaTime) override;

    States State() const { return mState; }
    void SetState(States state) { mState = state; }
    float WaitTime() const { return mWaitTime; }

private:
    float mCompleteTime = 0;
    float mWaitTime = 0;
    States mState = States::None;
    /// The disable of the owner's input that this wait holds.
    bool mHoldsInput = false;
};

}  // namespace game

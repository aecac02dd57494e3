#pragma once

#include <cstdint>

#include "units/FUnitActionBase.h"

namespace game {

/// The unit flinches for a while, playing its hit animation; input is left alone.
class FUnitActionHit : public FUnitActionBase {
public:
    enum class States : std::int32_t { None = 0, Wait = 1, Finished = 2 };

    FUnitActionHit(int newID, FUnit* owner, float waitTime);

    bool GetIsSuccessful() const override { return true; }
    bool GetIsFinished() const override { return mState == States::Finished; }
    bool Start() override;
    void Stop() override { mState = States::Finished; }
    void Update(float deltaTime) override;

    States State() const { return mState; }
    void SetState(States state) { mState = state; }

private:
    float mCompleteTime = 0;
    float mWaitTime = 0;
    States mState = States::None;
};

}  // namespace game

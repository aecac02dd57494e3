#pragma once

#include <cstdint>
#include <optional>

#include "engine/Object.h"
#include "units/FUnitActionBase.h"

namespace game {

class FUnitAIEnemy;

/// An enemy frozen for a while: it stops watching its surroundings, takes no input and shows its stun; only
/// enemies can be stunned. The time counts from the moment the stun begins, not from when it was queued.
class FUnitActionStunned : public FUnitActionBase {
public:
    enum class States : std::int32_t { None = 0, Stunned = 1, Fail = 2, Success = 3 };

    FUnitActionStunned(int newID, FUnit* owner, float stunTime);

    bool Start() override;
    void Update(float deltaTime) override;
    /// The enemy watches again, gets its input back and idles.
    void Stop() override;
    void SetState(States state);

    bool GetIsFailed() const override { return mState == States::Fail; }
    bool GetIsSuccessful() const override { return mState == States::Success; }
    bool GetIsFinished() const override { return mState == States::Fail || mState == States::Success; }
    std::optional<float> StunTimeLeft() const override { return TimeRemaining(); }
    float TimeRemaining() const { return mStunTime - Gametime(); }
    States State() const { return mState; }

private:
    FUnitAIEnemy* MyAI() const;

    States mState = States::None;
    float mStunTime = 0;
    float mTotalStunTime = 0;
    engine::Weak<FUnitAIBase> mMyAI;
    bool mHoldsInput = false;
};

}  // namespace game

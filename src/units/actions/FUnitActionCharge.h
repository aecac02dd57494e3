#pragma once

#include <cstdint>

#include "engine/Math.h"
#include "engine/Object.h"
#include "units/FUnitActionBase.h"

namespace game {

/// A melee attacker's dash at its target, raising dust, that ends in its attack animation; the blow itself is
/// dealt by that animation's tags.
class FUnitActionCharge : public FUnitActionBase {
public:
    enum class States : std::int32_t { None = 0, Move = 1, Fail = 2, Success = 3 };

    static constexpr float cDustSpawnInterval = 0.05f;
    static constexpr float cChargeSpeed = 15.0f;

    FUnitActionCharge(int newID, FUnit* owner, FUnit* target, engine::Vector2 targetPoint);

    bool Start() override;
    void Update(float deltaTime) override;
    /// Ends the dash; a dash that already ended swings again.
    void Stop() override;
    /// Ends the dash at the unit, which blocks.
    bool CollidedWithUnit(FUnit* other) override;
    void SetState(States state);

    bool GetIsFailed() const override { return mState == States::Fail; }
    bool GetIsSuccessful() const override { return mState == States::Success; }
    bool GetIsFinished() const override { return mState == States::Fail || mState == States::Success; }
    States State() const { return mState; }

private:
    void StartSlide();
    void StopSlide();

    States mState = States::None;
    engine::Vector2 mTargetPoint;
    engine::Weak<FUnit> mTargetUnit;
    float mLastDustSpawn = 0;
    bool mHoldsInput = false;
};

}  // namespace game

#pragma once

#include <cstdint>

#include "engine/Math.h"
#include "units/FUnitActionBase.h"

namespace game {

/// A hit or pushed unit slides by force to an end tile, fast and without turning, and shoves whoever it runs
/// into as far as it was itself sent. The unit's input stays off from the moment the slide is made until it ends.
class FUnitActionKnockback : public FUnitActionBase {
public:
    enum class States : std::int32_t { None = 0, Move = 1, Fail = 2, Success = 3 };

    static constexpr float cSlideSpeed = 15.0f;
    /// Blocked steps after which the slide ends where it stands.
    static constexpr int cMaxBlockedSteps = 4;
    /// Within this of its end the slide shoves nobody.
    static constexpr float cNoShoveDistance = 0.2f;
    /// How far ahead (dot of the unnormalised vectors) a unit must be to be shoved.
    static constexpr float cShoveAheadDot = 0.5f;
    /// A change of direction at least this large (squared) means the slide went past its end.
    static constexpr float cOvershootEpsilon = 1e-10f;

    FUnitActionKnockback(int newID, FUnit* owner, math::FPoint2 endPoint, bool playHitAnimation);

    bool Start() override;
    void Update(float deltaTime) override;
    /// Ends the slide whatever the state.
    void Stop() override;
    /// Blocks always; shoves the first unit ahead once.
    bool CollidedWithUnit(FUnit* other) override;
    /// Ends the slide one tile on from where the unit stands, toward the old end.
    void ShortCircuit();
    void SetState(States state);

    math::FPoint2 TargetTile() const override { return mEndPoint; }
    bool GetIsFailed() const override { return mState == States::Fail; }
    bool GetIsSuccessful() const override { return mState == States::Success; }
    bool GetIsFinished() const override { return mState == States::Fail || mState == States::Success; }
    engine::Vector2 Direction() const { return mDirection; }
    States State() const { return mState; }

private:
    void StartSlide();
    void StopSlide();

    States mState = States::None;
    math::FPoint2 mEndPoint;
    bool mCollidedThisSegment = false;
    int mPushDist = 0;
    int mNumFails = 0;
    engine::Vector2 mDirection{0, 0};
    math::FPoint2 mStartPoint;
    bool mPlayHitAnimation = true;
    bool mHoldsInput = false;
};

}  // namespace game
